#include "labels/PainelOperacaoDelegate.h"

#include "labels/PainelOperacao.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Fonts.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

QFont fonteDoTexto(const PainelOperacao::Texto &texto, const QFont &fonteDaLista)
{
    if (texto.pixelsNegrito == 0)
        return fonteDaLista;
    return korva::ui::pixelFont(u"MS Sans Serif"_s, texto.pixelsNegrito,
                                korva::ui::FontStyle::Bold);
}

} // namespace

PainelOperacaoDelegate::PainelOperacaoDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QSize PainelOperacaoDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return PainelOperacao::tamanho;
}

QString PainelOperacaoDelegate::textoDoCampo(const QModelIndex &index, const QString &campo)
{
    const QAbstractItemModel *modelo = index.model();
    if (!modelo)
        return {};
    for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
        const QString nome = modelo->headerData(coluna, Qt::Horizontal).toString();
        if (nome.compare(campo, Qt::CaseInsensitive) == 0)
            return index.siblingAtColumn(coluna).data(Qt::DisplayRole).toString();
    }
    return {};
}

QString PainelOperacaoDelegate::textoDoControle(const QModelIndex &index,
                                                const QString &nomeControle)
{
    for (const PainelOperacao::Texto &texto : PainelOperacao::textos()) {
        if (texto.nome == nomeControle)
            return textoDoCampo(index, texto.campo);
    }
    return {};
}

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
        painter->drawRect(painel.adjusted(2, 2, -3, -3));
    }
}

void PainelOperacaoDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const QRect painel(option.rect.topLeft(), PainelOperacao::tamanho);
    painter->save();
    painter->setClipRect(painel);
    painter->fillRect(painel, option.palette.color(QPalette::Window));
    const QRect topo = PainelOperacao::barras().constFirst().area.translated(painel.topLeft());
    for (const PainelOperacao::Barra &barra : PainelOperacao::barras())
        painter->fillRect(barra.area.translated(painel.topLeft()).intersected(topo), barra.cor);
    for (const PainelOperacao::Texto &texto : PainelOperacao::textos()) {
        const QRect area = texto.area.translated(painel.topLeft());
        painter->save();
        painter->setClipRect(area.intersected(painel));
        painter->setFont(fonteDoTexto(texto, option.font));
        painter->setPen(texto.pixelsNegrito ? korva::ui::clWhite()
                                            : option.palette.color(QPalette::WindowText));
        const int quebra = texto.quebraLinha ? Qt::TextWordWrap : Qt::TextSingleLine;
        painter->drawText(area, int(texto.alinhamento) | quebra, textoDoCampo(index, texto.campo));
        painter->restore();
    }
    pintarMoldura(painter, option, painel);
    painter->restore();
}
