/*
 * Shows a data source's rows in a styled table that keeps its columns fitted to the visible width.
 * The model brings the rows, and its resets and insertions drive the fitting of columns and the
 * choice of the current row. Changes of the viewport's size fit the columns again. The column list
 * kept here supplies the designed widths, while the model receives only fields and titles.
 */
#include "labels/GradeConsulta.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Guard.h"

#include <QEvent>
#include <QHeaderView>

using namespace Qt::StringLiterals;

namespace {

const QColor linhaAlternada(241, 240, 237);
const QColor fundoSelecao(10, 36, 106);

} // namespace

GradeConsulta::GradeConsulta(QWidget *parent, const QString &name, const QString &nomeVisao)
    : GridView(parent, name), m_modelo(new korva::db::QueryTableModel(this))
{
    m_modelo->setObjectName(nomeVisao);
    // Rows are fetched while the view scrolls, outside any call a caller could guard, so a failure
    // is handed to the common exception handling here.
    m_modelo->setFetchErrorHandler(
        [this](const std::exception &erro) { korva::ui::handleException(this, erro); });
    // Comes before the handlers below: Qt runs slots in the order of connection, so the view's own
    // reset, which clears the current index, is over when focarRegistroAtual sets it.
    setModel(m_modelo);
    aplicarEstilo();
    korva::ui::connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] {
        ajustarColunas();
        focarRegistroAtual();
    });
    // An opening data set may show its first rows only after the reset.
    korva::ui::connect(m_modelo, &QAbstractItemModel::rowsInserted, this, [this] {
        // Only a grid without a current row is moved, so rows that arrive during scrolling do not
        // pull the operator's selection back.
        if (!currentIndex().isValid())
            focarRegistroAtual();
    });
}

void GradeConsulta::aplicarEstilo()
{
    setFont(korva::ui::pixelFont(u"Tahoma"_s, 13));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setWordWrap(false);
    // The columns are made to fill the viewport exactly, so there is nothing to scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette cores = palette();
    cores.setColor(QPalette::Base, Qt::white);
    cores.setColor(QPalette::AlternateBase, linhaAlternada);
    cores.setColor(QPalette::Text, Qt::black);
    // Both groups get the same colours, so the selected row looks the same when the grid loses the
    // focus.
    for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive}) {
        cores.setColor(grupo, QPalette::Highlight, fundoSelecao);
        cores.setColor(grupo, QPalette::HighlightedText, Qt::white);
    }
    setPalette(cores);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    // Takes the metrics of the font set above, so the font has to be set first; the 6 pixels are
    // room around the text.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void GradeConsulta::focarRegistroAtual()
{
    const korva::db::Query *query =
        m_modelo->dataSource() ? m_modelo->dataSource()->dataSet() : nullptr;
    // Without a data source or data set the number is -1 and the current index stays. A record
    // beyond the rows the model has so far is skipped too; a later insertion tries again while no
    // row is current.
    const int registro = query ? query->recordNumber() : -1;
    if (registro >= 0 && registro < m_modelo->rowCount())
        setCurrentIndex(m_modelo->index(registro, 0));
}

void GradeConsulta::setDataSource(korva::db::DataSource *source)
{
    m_modelo->setDataSource(source);
}

void GradeConsulta::setColunas(const QList<Coluna> &colunas)
{
    // Stored before the model gets its columns, so that a reset raised by that call would already
    // find the new widths.
    m_colunas = colunas;
    QList<korva::db::QueryTableModel::Column> doModelo;
    for (const Coluna &coluna : colunas)
        doModelo.append({coluna.campo, coluna.titulo});
    m_modelo->setColumns(doModelo);
}

// The position found counts in m_colunas, whose order is also that of the model's columns. With a
// repeated name the first one wins.
int GradeConsulta::indiceColuna(const QString &nome) const
{
    for (int i = 0; i < m_colunas.size(); ++i) {
        if (m_colunas.at(i).nome == nome)
            return i;
    }
    return -1;
}

bool GradeConsulta::viewportEvent(QEvent *event)
{
    // The viewport narrows when the vertical scroll bar comes, not only when the grid resizes.
    if (event->type() == QEvent::Resize)
        ajustarColunas();
    return GridView::viewportEvent(event);
}

// Designed widths of 100, 200 and 100 add up to 400. In a viewport of 350 the first two get 87 and
// 175 by whole division, and the last gets the remaining 88.
void GradeConsulta::ajustarColunas()
{
    int projetado = 0;
    for (const Coluna &coluna : m_colunas)
        projetado += coluna.largura;
    const int disponivel = viewport()->width();
    // With no columns set there is nothing to share out and the total would be a zero divisor; a
    // viewport without width would shrink the columns to nothing.
    if (projetado <= 0 || disponivel <= 0)
        return;
    // Each column keeps its share of the designed total; the last one takes the rounding.
    int usado = 0;
    for (int i = 0; i < m_colunas.size(); ++i) {
        const bool ultima = i == m_colunas.size() - 1;
        const int largura =
            ultima ? disponivel - usado : m_colunas.at(i).largura * disponivel / projetado;
        horizontalHeader()->resizeSection(i, largura);
        usado += largura;
    }
}
