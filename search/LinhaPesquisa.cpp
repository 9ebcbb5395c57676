#include "search/LinhaPesquisa.h"

#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "search/CursorAmpulheta.h"
#include "search/Predicado.h"
#include "search/ResultadoPesquisa.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRect>

using namespace Qt::StringLiterals;

namespace LinhaPesquisa {

QComboBox *CriaLista(QWidget *parent, const QString &nome, const QRect &area)
{
    auto *lista = new QComboBox(parent);
    lista->setObjectName(nome);
    lista->setEditable(false);
    lista->setGeometry(area);
    return lista;
}

void AplicaFiltro(korva::db::Query &query, QStringList linhas, const QString &campo,
                  const QString &operador, const QString &palavra, TextoPesquisa::ModoCaixa modo,
                  const std::optional<QString> &linhaFinal)
{
    const PredicadoPesquisa predicado =
        MontaPredicado(operador, TextoPesquisa::ValorPorModo(palavra, modo));
    TextoPesquisa::InsereWhere(linhas,
                               TextoPesquisa::LinhaWhere(campo, modo, predicado.comparacao));
    if (linhaFinal)
        linhas.append(*linhaFinal);
    query.setSql(linhas);
    query.paramByName(QString::fromUtf16(NomeParametroPesquisa)).setAsString(predicado.padrao);
}

void PreencheCampos(QComboBox &lista, const QStringList &campos, int campoPadrao, bool semRowid)
{
    lista.clear();
    lista.addItems(campos);
    qsizetype posicaoRowid = -1;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        if (campos.at(i).toUpper() == u"ROWID"_s)
            posicaoRowid = i;
    }
    lista.setCurrentIndex(campoPadrao - 1);
    if (semRowid && posicaoRowid >= 0)
        lista.removeItem(int(posicaoRowid));
}

void OfereceLinha(const ControlesDaLinha &linha, bool oferecida, const QStringList &campos,
                  int campoPadrao, int operadorPadrao, bool semRowid)
{
    linha.painel->setVisible(oferecida);
    linha.botao->setVisible(oferecida);
    linha.itemDeMenu->setEnabled(oferecida);
    if (!oferecida)
        return;
    PreencheCampos(*linha.campos, campos, campoPadrao, semRowid);
    linha.operadores->setCurrentIndex(operadorPadrao - 1);
}

QVariant EscolheValor(korva::ui::Form &dialogo, korva::db::Query &query, int campo)
{
    const bool aceito = dialogo.showModal() == korva::ui::mrOk;
    QVariant resultado = aceito ? ValorDoCampo(query, campo - 1) : QVariant();
    query.close();
    return resultado;
}

QVariant AbreEEscolhe(korva::ui::Form &dialogo, korva::db::Query &query,
                      const ControlesDaLinha &linha, const Abertura &abertura)
{
    query.close();
    query.setSql(abertura.texto);
    query.open();
    OfereceLinha(linha, abertura.oferecida, query.fieldNames(), abertura.campoPadrao,
                 abertura.operadorPadrao, abertura.semRowid);
    return EscolheValor(dialogo, query, abertura.campoResultado);
}

void PesquisaNaConsulta(korva::db::Query &query, const QComboBox &campos,
                        const QComboBox &operadores, const QLineEdit &palavra,
                        TextoPesquisa::ModoCaixa modo)
{
    const CursorAmpulheta ampulheta;
    AplicaFiltro(query, query.sql(), campos.currentText(), operadores.currentText(), palavra.text(),
                 modo);
    query.open();
}

void OrdenaPorTitulo(korva::db::Query &query, const QString &campo)
{
    const CursorAmpulheta ampulheta;
    QStringList linhas = query.sql();
    TextoPesquisa::OrdenaPorCampo(linhas, campo);
    query.setSql(linhas);
    query.open();
}

bool TemExatamenteUmaLinha(korva::db::Query &query)
{
    query.first();
    if (query.eof())
        return false;
    const bool maisDeUma = query.moveTo(1);
    query.first();
    return !maisDeUma;
}

} // namespace LinhaPesquisa
