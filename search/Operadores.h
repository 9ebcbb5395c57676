#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How the first generation offers a pattern: a radio button of its search row.
struct ModoPrimeiraGeracao
{
    QString botao;
    QString legenda;
    QString dica;
};

// One operator of the search rows: the caption its list shows, the comparison that follows the
// field expression, the pattern bound around the typed word, and where each generation offers
// it. Adding an operator is adding a row to Operadores().
struct OperadorPesquisa
{
    QString legenda;
    QString comparacao;
    QString antesDaPalavra;
    QString depoisDaPalavra;
    // 1-based places in the second and in the grid generations' lists.
    int naSegundaGeracao;
    int naGrade;
    // An empty button name: the first generation does not offer it.
    ModoPrimeiraGeracao primeiraGeracao;

    QString padrao(const QString &palavra) const;
};

enum class ListaOperadores
{
    SegundaGeracao,
    Grade
};

const QList<OperadorPesquisa> &Operadores();
// The captions of a generation's operator list, in its order.
QStringList LegendasOperadores(ListaOperadores lista);
// The operator with that caption, or null.
const OperadorPesquisa *OperadorPorLegenda(const QString &legenda);
// The first generation's modes, in the order its search row shows them.
QList<const OperadorPesquisa *> OperadoresDaPrimeiraGeracao();
