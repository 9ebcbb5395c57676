#pragma once

#include "platform/db/FieldType.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace korva::db {

class Query;

// A result column of an open query, read at the query's current row (or at any fetched row).
// Fields live from the query's opening to its closing.
class Field
{
public:
    Field(Query &query, int index, const QString &name, FieldType type);

    QString fieldName() const { return m_name; }
    int index() const { return m_index; }
    FieldType dataType() const { return m_type; }

    // Null as well when the query has no current row.
    bool isNull() const;
    QVariant value() const;
    // Conversions as the module reads them; a null value reads as "", 0 or a null date-time.
    // A value that cannot be converted throws DatabaseError.
    QString asString() const;
    double asFloat() const;
    qint32 asInteger() const;
    QDateTime asDateTime() const;

    QString displayFormat() const { return m_displayFormat; }
    // Applies to numbers and date-times; the query tells its data sources that the text changed.
    void setDisplayFormat(const QString &picture);
    // The value as shown: by the display format when there is one, else as asString().
    QString displayText() const;

    QVariant valueAt(int row) const;
    QString displayTextAt(int row) const;

private:
    QString textOf(const QVariant &value, bool display) const;

    Query &m_query;
    int m_index;
    QString m_name;
    FieldType m_type;
    QString m_displayFormat;
};

} // namespace korva::db
