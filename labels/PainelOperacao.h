#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// The record panel of one history row: its size, its two bars and its texts, in panel pixels.
namespace PainelOperacao {

inline constexpr QSize tamanho{556, 185};

struct Barra
{
    QString nome;
    QRect area;
    QColor cor;
};

struct Texto
{
    QString nome;
    QRect area;
    QString campo;
    // 0 for the list's own font, else a bold white text of that pixel height.
    int pixelsNegrito;
    Qt::Alignment alinhamento;
    bool quebraLinha;
};

// pnlTopo, then pnlOrdem inside it.
const QList<Barra> &barras();
// DBText1, txtData, txtOperacao, DBText2, then the six detail lines.
const QList<Texto> &textos();

} // namespace PainelOperacao
