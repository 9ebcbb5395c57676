#include "platform/report/DataSourcePipeline.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

namespace korva::report {

namespace {

db::Query *openQuery(const db::DataSource *source)
{
    db::Query *query = source ? source->dataSet() : nullptr;
    return query && query->isActive() ? query : nullptr;
}

} // namespace

DataSourcePipeline::DataSourcePipeline(db::DataSource *source) : m_source(source) {}

void DataSourcePipeline::first()
{
    if (db::Query *query = openQuery(m_source))
        query->first();
}

bool DataSourcePipeline::eof() const
{
    const db::Query *query = openQuery(m_source);
    return !query || query->isEmpty() || query->eof();
}

void DataSourcePipeline::next()
{
    if (db::Query *query = openQuery(m_source))
        query->next();
}

QVariant DataSourcePipeline::value(const QString &fieldName) const
{
    db::Query *query = openQuery(m_source);
    const db::Field *field = query ? query->findField(fieldName) : nullptr;
    return field ? QVariant(field->displayText()) : QVariant();
}

} // namespace korva::report
