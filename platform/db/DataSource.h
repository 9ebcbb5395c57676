#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace korva::db {

class Query;

// What data-aware controls and grid models follow: a query's state and current row.
class DataSource : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataSource)

public:
    explicit DataSource(QObject *parent = nullptr, Query *dataSet = nullptr);
    ~DataSource() override;

    Query *dataSet() const;
    void setDataSet(Query *dataSet);
    // Whether the data set is open.
    bool isActive() const;
    // The display text of a field of the current row; empty when the data set is closed, has no
    // current row or no such field.
    QString displayText(const QString &fieldName) const;

Q_SIGNALS:
    void dataSetOpened();
    void dataSetClosed();
    void dataSetChanged();
    // The current row, its texts or the data set's state changed.
    void recordChanged();

private:
    QPointer<Query> m_dataSet;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace korva::db
