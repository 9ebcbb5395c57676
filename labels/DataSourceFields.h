#pragma once

#include "platform/ui/FieldSource.h"

#include <QPointer>

namespace korva::db {
class DataSource;
}

// What data-aware controls read from a data source: the display text of its current row.
class DataSourceFields final : public korva::ui::FieldSource
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DataSourceFields)

public:
    DataSourceFields(QObject *parent, korva::db::DataSource *dataSource);
    ~DataSourceFields() override;

    QString displayText(const QString &fieldName) const override;

private:
    QPointer<korva::db::DataSource> m_dataSource;
};
