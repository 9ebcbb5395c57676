#pragma once

#include "platform/sqltext/OracleError.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <sqlite3.h>

namespace hostdb::runtime {

// How the runtime functions read their SQLite arguments and give their results, as Oracle
// converts values implicitly.

// Raised inside a function to return NULL from it.
struct NullResult
{
};

using Values = sqlite3_value **;

bool isNull(sqlite3_value *value);
bool isInteger(sqlite3_value *value);
// Kept as INTEGER or REAL.
bool isNumeric(sqlite3_value *value);
// A value as Oracle converts it to text; empty for NULL.
QString textOf(sqlite3_value *value);
// Throws ORA-01722 for a text that is no number.
double numberOf(sqlite3_value *value);
std::optional<QDateTime> dateOf(sqlite3_value *value);
// Throws ORA-01861 for a value that is no date.
QDateTime requiredDate(sqlite3_value *value);
qint64 integerOf(sqlite3_value *value);
// Throws NullResult when any argument is NULL, as most of Oracle's functions answer NULL then.
void requireValues(int argc, Values argv);
void resultText(sqlite3_context *context, const QString &text);
void resultDate(sqlite3_context *context, const QDateTime &date);
// The error as SQLite's, carrying the Oracle message.
void resultError(sqlite3_context *context, const std::exception &error);

using Body = void (*)(sqlite3_context *, int, Values);

// Every helper runs through here: errors become SQLite errors carrying the Oracle message.
template <Body body> void guarded(sqlite3_context *context, int argc, Values argv)
{
    try {
        body(context, argc, argv);
    } catch (const NullResult &) {
        sqlite3_result_null(context);
    } catch (const std::exception &error) {
        resultError(context, error);
    }
}

} // namespace hostdb::runtime
