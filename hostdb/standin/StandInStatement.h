#pragma once

#include "hostdb/adapter/model/ColumnType.h"
#include "hostdb/adapter/model/Translation.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace hostdb {

class StandInSession;

// One Oracle statement run on a stand-in session through the dialect adapter. Rows are fetched
// one at a time, as the caller asks for them. Every failure is an OracleError.
class StandInStatement
{
public:
    StandInStatement(StandInSession &session, const QString &oracleText);
    ~StandInStatement();

    const Translation &translation() const;
    // Distinct bind names as first written in the text.
    QStringList parameterNames() const;
    // Names are matched without regard to case; an empty string or a null variant binds NULL.
    void bind(const QString &name, const QVariant &value);

    // A bind's value, after execute() the one a block assigned it (:name := ...).
    QVariant boundValue(const QString &name) const;
    // Runs it; a missing bind is ORA-01008.
    void execute();
    int rowsAffected() const;

    // Query results, valid after execute().
    int columnCount() const;
    QString columnName(int column) const;
    ColumnType columnType(int column) const;
    // Moves to the next row; false at the end.
    bool next();
    // Text as QString, Number as qlonglong or double, Date as QDateTime; NULL as a null QVariant.
    QVariant value(int column) const;
    // Lets go of the rows not read; execute() may run it again.
    void finish();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace hostdb
