#pragma once

#include "platform/db/FieldType.h"
#include "platform/db/ParamDirection.h"

#include <QString>
#include <QVariant>

namespace korva::db {

// One statement on a backend connection: bind by name, run, then read rows forward.
class Statement
{
public:
    virtual ~Statement() = default;

    virtual void bind(const QString &name, const QVariant &value, FieldType type,
                      ParamDirection direction) = 0;
    virtual void execute() = 0;
    // After execute(), the value of a bind bound as an output: what the statement assigned it.
    virtual QVariant boundValue(const QString &name) const = 0;
    virtual int rowsAffected() const = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual FieldType columnType(int column) const = 0;
    virtual bool next() = 0;
    virtual QVariant value(int column) const = 0;
    // Lets go of the rows not read; the statement can then be bound and run again.
    virtual void finish() = 0;
};

} // namespace korva::db
