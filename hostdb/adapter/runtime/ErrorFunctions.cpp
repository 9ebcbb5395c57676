#include "hostdb/adapter/runtime/ErrorFunctions.h"

#include "hostdb/adapter/values/DecimalValue.h"

namespace hostdb::runtime {

namespace {

// ora_fit_column(text, most, column): the text as a column of `most` characters takes it.
void fitColumn(sqlite3_context *context, int, Values argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = textOf(argv[0]);
    const qint64 most = integerOf(argv[1]);
    if (text.size() > most)
        throw OracleError(12899, QStringLiteral("value too large for column %1 (actual: %2, "
                                                "maximum: %3)")
                                     .arg(textOf(argv[2]))
                                     .arg(text.size())
                                     .arg(most));
    sqlite3_result_value(context, argv[0]);
}

// ora_fit_number(x): x as a NUMBER column keeps it; a column keeps 15 significant digits.
void fitNumber(sqlite3_context *context, int, Values argv)
{
    if (DecimalValue::isWide(argv[0]))
        throw OracleError(900, QStringLiteral("invalid SQL statement: a NUMBER of more than 15 "
                                              "significant digits in a column is not supported "
                                              "by the stand-in"));
    sqlite3_result_value(context, argv[0]);
}

// RAISE_APPLICATION_ERROR(-20nnn, text): ORA-20nnn with the caller's text.
void raiseApplicationError(sqlite3_context *, int, Values argv)
{
    const qint64 code = isNull(argv[0]) ? 0 : integerOf(argv[0]);
    if (code < -20999 || code > -20000)
        throw OracleError(21000, QStringLiteral("error number argument to "
                                                "raise_application_error of %1 is out of range")
                                     .arg(code));
    throw OracleError(int(-code), textOf(argv[1]));
}

// MERGE's refusal of a target row that several source rows match.
void unstableRows(sqlite3_context *, int, Values)
{
    throw OracleError(30926, QStringLiteral("unable to get a stable set of rows in the source "
                                            "tables"));
}

const ScalarFunction functions[] = {
    {"ora_fit_column", 3, 3, guarded<fitColumn>},
    {"ora_fit_number", 1, 1, guarded<fitNumber>},
    {"ora_raise_application_error", 2, 2, guarded<raiseApplicationError>},
    {"ora_unstable_rows", 1, 1, guarded<unstableRows>},
};

} // namespace

std::span<const ScalarFunction> errorFunctions()
{
    return functions;
}

} // namespace hostdb::runtime
