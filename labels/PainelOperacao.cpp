/*
 * Holds the fixed layout of the record panel as two tables, one of filled bars and one of texts,
 * which the delegate walks in order when it paints. Positions are relative to the panel's top left
 * corner, and each text names the data field it shows. Both tables are built on the first call and
 * then shared by reference.
 */
#include "labels/PainelOperacao.h"

using namespace Qt::StringLiterals;

namespace PainelOperacao {

const QList<Barra> &barras()
{
    // The order matters: the delegate takes the first bar as the area that cuts the others.
    static const QList<Barra> lista{
        {u"pnlTopo"_s, QRect(0, 0, tamanho.width(), 29), QColor(174, 174, 174)},
        // 30 high inside the 29-pixel bar, so the bar's edge cuts it.
        {u"pnlOrdem"_s, QRect(1, 0, 46, 29), QColor(111, 111, 111)},
    };
    return lista;
}

const QList<Texto> &textos()
{
    constexpr auto esquerda = Qt::AlignLeft | Qt::AlignTop;
    // Only the last text wraps; its 34 pixels are twice the height of the other detail lines.
    static const QList<Texto> lista{
        {u"DBText1"_s, QRect(1, 4, 47, 24), u"SEQUENCIA_OPERACAO"_s, 16,
         Qt::AlignHCenter | Qt::AlignTop, false},
        {u"txtData"_s, QRect(52, 4, 140, 24), u"DATA_OPERACAO"_s, 13, esquerda, false},
        {u"txtOperacao"_s, QRect(198, 4, 236, 24), u"OPERACAO"_s, 13, esquerda, false},
        {u"DBText2"_s, QRect(392, 4, 159, 24), u"PESO_OPERACAO"_s, 13,
         Qt::AlignRight | Qt::AlignTop, false},
        {u"txtLinha1"_s, QRect(48, 41, 250, 17), u"LINHA_1"_s, 0, esquerda, false},
        {u"txtLinha4"_s, QRect(360, 42, 185, 17), u"LINHA_4"_s, 0, esquerda, false},
        {u"txtLinha2"_s, QRect(48, 62, 438, 17), u"LINHA_2"_s, 0, esquerda, false},
        {u"txtLinha3"_s, QRect(48, 84, 438, 17), u"LINHA_3"_s, 0, esquerda, false},
        {u"txtLinha5"_s, QRect(48, 105, 498, 17), u"LINHA_5"_s, 0, esquerda, false},
        {u"txtLinha6"_s, QRect(48, 127, 498, 34), u"LINHA_6"_s, 0, esquerda, true},
    };
    return lista;
}

} // namespace PainelOperacao
