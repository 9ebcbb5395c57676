#pragma once

#include "platform/db/FieldType.h"
#include "platform/db/ParamDirection.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace korva::db {

// A named parameter of a query with its declared type and value.
class Param
{
public:
    explicit Param(const QString &name = {});

    QString name() const { return m_name; }
    FieldType dataType() const { return m_dataType; }
    void setDataType(FieldType type);
    QVariant value() const { return m_value; }
    ParamDirection direction() const { return m_direction; }
    // An output parameter takes the value the statement gave it when its query is executed.
    void setDirection(ParamDirection direction) { m_direction = direction; }
    // An unassigned parameter has no value and no type; opening its query fails, unless it is
    // only an output.
    bool isAssigned() const { return m_assigned; }
    bool isNull() const;
    void clear();

    void setAsString(const QString &value);
    void setAsFloat(double value);
    void setAsInteger(qint32 value);
    void setAsDateTime(const QDateTime &value);
    // The value's day, its time of day dropped.
    void setAsDate(const QDateTime &value);
    // Sets the value keeping the declared type (or deducing it when there is none).
    void setValue(const QVariant &value);

    QString asString() const;
    double asFloat() const;

private:
    QString m_name;
    FieldType m_dataType = FieldType::Unknown;
    ParamDirection m_direction = ParamDirection::Input;
    QVariant m_value;
    bool m_assigned = false;
};

} // namespace korva::db
