/*
 * Relays the signals of one query, which can be exchanged or destroyed, to whatever follows this
 * object. setDataSet wires the query's signals to the source's own, while isActive and displayText
 * read the query when asked. The query is not owned: the QPointer turns null when it dies, and the
 * readers then answer as for a closed one.
 */
#include "platform/db/DataSource.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace korva::db {

DataSource::DataSource(QObject *parent, Query *dataSet) : QObject(parent)
{
    setDataSet(dataSet);
}

DataSource::~DataSource() = default;

Query *DataSource::dataSet() const
{
    return m_dataSet;
}

void DataSource::setDataSet(Query *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    // Without this the old query would go on reporting through the source after being replaced.
    for (const QMetaObject::Connection &connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        const auto recordChanged = [this] { Q_EMIT this->recordChanged(); };
        // Slots run in the order they are connected, so dataSetOpened and dataSetClosed reach
        // followers before recordChanged does.
        m_connections << connect(dataSet, &Query::opened, this, &DataSource::dataSetOpened)
                      << connect(dataSet, &Query::closed, this, &DataSource::dataSetClosed)
                      << connect(dataSet, &Query::opened, this, recordChanged)
                      << connect(dataSet, &Query::closed, this, recordChanged)
                      << connect(dataSet, &Query::currentRowChanged, this, recordChanged)
                      << connect(dataSet, &Query::displayChanged, this, recordChanged)
                      << connect(dataSet, &QObject::destroyed, this, [this] {
                             // The QPointer is already null when destroyed is emitted, so
                             // followers that ask for dataSet() now get null.
                             Q_EMIT dataSetChanged();
                             Q_EMIT this->recordChanged();
                         });
    }
    Q_EMIT dataSetChanged();
    Q_EMIT recordChanged();
}

bool DataSource::isActive() const
{
    return m_dataSet && m_dataSet->isActive();
}

QString DataSource::displayText(const QString &fieldName) const
{
    if (!isActive() || m_dataSet->recordNumber() < 0)
        return {};
    const Field *field = m_dataSet->findField(fieldName);
    return field ? field->displayText() : QString();
}

} // namespace korva::db
