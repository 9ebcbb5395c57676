#pragma once

#include "platform/db/Forward.h"
#include "platform/report/DataPipeline.h"

#include <QPointer>

namespace korva::report {

// The rows of a data source's query, walked on the query itself so that the report and the
// controls on the same source see the same rows; fields read as their display texts.
class DataSourcePipeline final : public DataPipeline
{
public:
    explicit DataSourcePipeline(db::DataSource *source);

    void first() override;
    bool eof() const override;
    void next() override;
    QVariant value(const QString &fieldName) const override;

private:
    QPointer<db::DataSource> m_source;
};

} // namespace korva::report
