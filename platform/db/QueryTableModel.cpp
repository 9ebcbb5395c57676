/*
 * Presents the rows of a data source's query as a Qt table that grows as the view asks for more.
 * The values stay in the query; the model keeps the number of rows it has announced and a map from
 * its columns to the query's fields. Opening, closing or changing the data set ends in reset(),
 * which rebuilds both, while newly fetched rows pass through showFetchedRows(), which announces
 * the difference. m_changing is set while either notifies the views, and a fetch requested in that
 * time is put off to the event loop.
 */
#include "platform/db/QueryTableModel.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <utility>

namespace korva::db {

QueryTableModel::QueryTableModel(QObject *parent) : QAbstractTableModel(parent) {}

QueryTableModel::~QueryTableModel() = default;

DataSource *QueryTableModel::dataSource() const
{
    return m_source;
}

void QueryTableModel::setDataSource(DataSource *source)
{
    // Without this the previous source, if it still lives, would go on resetting a model that no
    // longer shows it.
    for (const QMetaObject::Connection &connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_source = source;
    if (source) {
        m_connections << connect(source, &DataSource::dataSetOpened, this, &QueryTableModel::reset)
                      << connect(source, &DataSource::dataSetClosed, this, &QueryTableModel::reset)
                      << connect(source, &DataSource::dataSetChanged, this,
                                 &QueryTableModel::followDataSet);
    }
    followDataSet();
}

void QueryTableModel::setColumns(const QList<Column> &columns)
{
    m_columns = columns;
    reset();
}

QList<QueryTableModel::Column> QueryTableModel::columns() const
{
    return m_columns;
}

void QueryTableModel::setBatchSize(int rows)
{
    // At least one row, so that a fetch can always make progress: 0 or -5 becomes 1.
    m_batchSize = std::max(1, rows);
}

void QueryTableModel::setFetchErrorHandler(FetchErrorHandler handler)
{
    m_onFetchError = std::move(handler);
}

QString QueryTableModel::fieldName(int column) const
{
    Query *q = query();
    const int index = fieldIndex(column);
    // With the query closed the map is empty, so a configured column still answers with its
    // configured name.
    if (!q || index < 0)
        return column >= 0 && column < m_columns.size() ? m_columns.at(column).fieldName
                                                        : QString();
    return q->field(index).fieldName();
}

int QueryTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int QueryTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Configured columns count even while the query is closed; without them the count comes from
    // the map and drops to 0.
    return m_columns.isEmpty() ? int(m_fieldIndexes.size()) : int(m_columns.size());
}

QVariant QueryTableModel::data(const QModelIndex &index, int role) const
{
    Query *q = query();
    const int field = fieldIndex(index.column());
    // Rows are checked against m_rows, not the query's count, because the query may already hold
    // rows the views have not been told of.
    if (!q || !index.isValid() || field < 0 || index.row() >= m_rows)
        return {};
    const Field &f = q->field(field);
    switch (role) {
    case Qt::DisplayRole:
        return f.displayTextAt(index.row());
    case Qt::EditRole:
        return f.valueAt(index.row());
    case Qt::TextAlignmentRole:
        if (f.dataType() == FieldType::Float || f.dataType() == FieldType::Integer)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section >= 0 && section < m_columns.size() && !m_columns.at(section).caption.isEmpty())
        return m_columns.at(section).caption;
    return fieldName(section);
}

Qt::ItemFlags QueryTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool QueryTableModel::canFetchMore(const QModelIndex &parent) const
{
    Query *q = query();
    if (parent.isValid() || !q || !q->isActive())
        return false;
    // True also when the query has rows not yet announced, even if nothing is left to fetch.
    return m_rows < q->fetchedRowCount() || !q->allRowsFetched();
}

void QueryTableModel::fetchMore(const QModelIndex &parent)
{
    Query *q = query();
    if (parent.isValid() || !q || !q->isActive())
        return;
    if (m_changing) {
        fetchAfterChange();
        return;
    }
    try {
        q->fetchRows(m_batchSize);
    } catch (const std::exception &error) {
        if (m_onFetchError)
            m_onFetchError(error);
    }
    // Runs after a failure too, so rows that came before the error are shown. If rowsFetched has
    // already announced them, this call finds nothing new.
    showFetchedRows();
}

void QueryTableModel::fetchAfterChange()
{
    // A view asks for more as it lays out what a reset or an insertion gave it, and does not ask
    // again: a request lost here leaves the view with the rows the query opened with. It is served
    // before the view paints, whose requests come at a lower priority.
    if (std::exchange(m_fetchQueued, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before fetching: the insertion below can make the view ask again, and that
            // request must be able to queue its own call.
            m_fetchQueued = false;
            // The query may have been closed or read to its end since the call was queued.
            if (canFetchMore({}))
                fetchMore({});
        },
        Qt::QueuedConnection);
}

Query *QueryTableModel::query() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

int QueryTableModel::fieldIndex(int column) const
{
    return column >= 0 && column < m_fieldIndexes.size() ? m_fieldIndexes.at(column) : -1;
}

// Moves the rowsFetched connection to the data set the source has now, then rebuilds, since row
// count and field indexes of the former query mean nothing for the new one.
void QueryTableModel::followDataSet()
{
    if (m_rowsConnection)
        disconnect(m_rowsConnection);
    if (Query *q = query())
        m_rowsConnection = connect(q, &Query::rowsFetched, this, &QueryTableModel::showFetchedRows);
    reset();
}

void QueryTableModel::showFetchedRows()
{
    Query *q = query();
    const int fetched = q && q->isActive() ? q->fetchedRowCount() : 0;
    // Makes repeated calls harmless: with 256 rows announced and 512 fetched, rows 256 to 511 are
    // inserted, and a second call returns here.
    if (fetched <= m_rows)
        return;
    m_changing = true;
    beginInsertRows({}, m_rows, fetched - 1);
    m_rows = fetched;
    endInsertRows();
    m_changing = false;
}

void QueryTableModel::reset()
{
    m_changing = true;
    beginResetModel();
    m_rows = 0;
    m_fieldIndexes.clear();
    Query *q = query();
    if (q && q->isActive()) {
        if (m_columns.isEmpty()) {
            for (int i = 0; i < q->fieldCount(); ++i)
                m_fieldIndexes << i;
        } else {
            for (const Column &column : m_columns) {
                const Field *field = q->findField(column.fieldName);
                // A column whose field is missing keeps its place with -1, so later columns stay
                // aligned with m_columns; data() returns nothing for it.
                m_fieldIndexes << (field ? field->index() : -1);
            }
        }
        // Rows the query has fetched before the reset are shown at once; further ones come through
        // fetchMore().
        m_rows = q->fetchedRowCount();
    }
    endResetModel();
    m_changing = false;
}

} // namespace korva::db
