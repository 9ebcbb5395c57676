/*
 * Draws a model row as a fixed-size panel straight from the layout tables, with no child widgets.
 * Painting goes from background to bars, texts and frame, and each text finds its model column by
 * comparing the field name with the headers. textoDoControle uses the same lookup, so a caller can
 * read by control name the string that is painted.
 */
#include "labels/PainelOperacaoDelegate.h"

#include "labels/PainelOperacao.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Fonts.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// Made once: building a font for every text of every panel shows in the time of a reading.
const QFont &fonteNegrita(int pixels)
{
    static const QFont dezesseis =
        korva::ui::pixelFont(u"MS Sans Serif"_s, 16, korva::ui::FontStyle::Bold);
    static const QFont treze =
        korva::ui::pixelFont(u"MS Sans Serif"_s, 13, korva::ui::FontStyle::Bold);
    // Any size other than 16 gets the 13-pixel font, so a new size in the text table needs its own
    // font here.
    return pixels == 16 ? dezesseis : treze;
}

// Returns the first column whose header equals the field name in any letter case, so DATA_OPERACAO
// also finds Data_Operacao; -1 means there is none.
int colunaDoCampo(const QAbstractItemModel *modelo, const QString &campo)
{
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
        if (modelo->headerData(coluna, Qt::Horizontal)
                .toString()
                .compare(campo, Qt::CaseInsensitive) == 0)
            return coluna;
    }
    return -1;
}

QString textoNaColuna(const QModelIndex &index, int coluna)
{
    // A field the model lacks shows as empty text.
    return coluna < 0 ? QString() : index.siblingAtColumn(coluna).data(Qt::DisplayRole).toString();
}

} // namespace

PainelOperacaoDelegate::PainelOperacaoDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QSize PainelOperacaoDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return PainelOperacao::tamanho;
}

QString PainelOperacaoDelegate::textoDoControle(const QModelIndex &index,
                                                const QString &nomeControle)
{
    for (const PainelOperacao::Texto &texto : PainelOperacao::textos()) {
        // An invalid index has no model, and the column lookup would dereference the null pointer.
        if (texto.nome == nomeControle && index.model())
            return textoNaColuna(index, colunaDoCampo(index.model(), texto.campo));
    }
    return {};
}

// Light lines at the top and left and dark ones at the bottom and right make the panel look
// raised. The dark lines come last and so take the two corners they share with the light ones.
void PainelOperacaoDelegate::pintarMoldura(QPainter *painter, const QStyleOptionViewItem &option,
                                           const QRect &painel)
{
    const QPalette &paleta = option.palette;
    painter->setPen(paleta.color(QPalette::Light));
    painter->drawLine(painel.topLeft(), painel.topRight());
    painter->drawLine(painel.topLeft(), painel.bottomLeft());
    painter->setPen(paleta.color(QPalette::Dark));
    painter->drawLine(painel.bottomLeft(), painel.bottomRight());
    painter->drawLine(painel.topRight(), painel.bottomRight());
    if (option.state & QStyle::State_HasFocus) {
        QPen pontilhado(paleta.color(QPalette::WindowText), 1, Qt::DotLine);
        painter->setPen(pontilhado);
        // A one-pixel pen makes drawRect cover one pixel more than the rectangle's width and
        // height, so -3 leaves the same two free pixels at the right and bottom as 2 does at the
        // left and top.
        painter->drawRect(painel.adjusted(2, 2, -3, -3));
    }
}

void PainelOperacaoDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    // The size comes from the layout and not from the option, so a wider row does not stretch the
    // panel.
    const QRect painel(option.rect.topLeft(), PainelOperacao::tamanho);
    // The clip, font and pen set below must not carry over to the next row the view paints.
    painter->save();
    painter->setClipRect(painel);
    painter->fillRect(painel, option.palette.color(QPalette::Window));
    const QRect topo = PainelOperacao::barras().constFirst().area.translated(painel.topLeft());
    for (const PainelOperacao::Barra &barra : PainelOperacao::barras())
        painter->fillRect(barra.area.translated(painel.topLeft()).intersected(topo), barra.cor);
    for (const PainelOperacao::Texto &texto : PainelOperacao::textos()) {
        const bool negrito = texto.pixelsNegrito != 0;
        painter->setFont(negrito ? fonteNegrita(texto.pixelsNegrito) : option.font);
        painter->setPen(negrito ? korva::ui::clWhite()
                                : option.palette.color(QPalette::WindowText));
        const int quebra = texto.quebraLinha ? Qt::TextWordWrap : Qt::TextSingleLine;
        // drawText clips to the text's own rectangle.
        painter->drawText(texto.area.translated(painel.topLeft()), int(texto.alinhamento) | quebra,
                          textoNaColuna(index, colunaDoCampo(index.model(), texto.campo)));
    }
    pintarMoldura(painter, option, painel);
    painter->restore();
}
