/*
 * Passes a data source's record changes and display texts on to the controls. The QPointer turns
 * null when the source is destroyed, and the texts are then empty.
 */
#include "labels/DataSourceFields.h"

#include "platform/db/DataSource.h"

DataSourceFields::DataSourceFields(QObject *parent, korva::db::DataSource *dataSource)
    : FieldSource(parent), m_dataSource(dataSource)
{
    connect(dataSource, &korva::db::DataSource::recordChanged, this,
            &DataSourceFields::recordChanged);
}

DataSourceFields::~DataSourceFields() = default;

QString DataSourceFields::displayText(const QString &fieldName) const
{
    return m_dataSource ? m_dataSource->displayText(fieldName) : QString();
}
