#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>

namespace korva::db {

class DataSource;
class Query;

// A read-only table over the data set of a data source for grids. Rows are fetched from the
// query in batches as the view scrolls; it resets when the data set opens, closes or changes.
class QueryTableModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QueryTableModel)

public:
    struct Column
    {
        QString fieldName;
        QString caption; // the field name when empty
    };

    // Gets a failure of fetching more rows, which cannot leave fetchMore() towards the view.
    using FetchErrorHandler = std::function<void(const std::exception &error)>;

    explicit QueryTableModel(QObject *parent = nullptr);
    ~QueryTableModel() override;

    DataSource *dataSource() const;
    void setDataSource(DataSource *source);
    // The columns shown; by default every field of the query, in its order.
    void setColumns(const QList<Column> &columns);
    QList<Column> columns() const;
    void setBatchSize(int rows);
    void setFetchErrorHandler(FetchErrorHandler handler);
    // The field of a column, or an empty name.
    QString fieldName(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // DisplayRole: the field's display text; EditRole: its value; TextAlignmentRole: numbers right.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    Query *query() const;
    int fieldIndex(int column) const;
    void followDataSet();
    void showFetchedRows();
    void reset();
    void fetchAfterChange();

    QPointer<DataSource> m_source;
    QList<Column> m_columns;
    QList<int> m_fieldIndexes;
    int m_rows = 0;
    int m_batchSize = 256;
    bool m_changing = false;
    bool m_fetchQueued = false;
    FetchErrorHandler m_onFetchError;
    QList<QMetaObject::Connection> m_connections;
    QMetaObject::Connection m_rowsConnection;
};

} // namespace korva::db
