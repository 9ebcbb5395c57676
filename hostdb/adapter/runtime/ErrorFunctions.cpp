#include "hostdb/adapter/runtime/ErrorFunctions.h"

#include "hostdb/adapter/values/DecimalValue.h"

#include <algorithm>

namespace hostdb::runtime {

namespace {

// ora_store_text(x, most, column): x as Oracle's text of it, when a column of `most`
// characters (0: unbounded) takes it.
void storeText(sqlite3_context *context, int, Values argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = textOf(argv[0]);
    const qint64 most = integerOf(argv[1]);
    if (most > 0 && text.size() > most)
        throw OracleError(12899, QStringLiteral("value too large for column %1 (actual: %2, "
                                                "maximum: %3)")
                                     .arg(textOf(argv[2]))
                                     .arg(text.size())
                                     .arg(most));
    if (isNumeric(argv[0]))
        resultText(context, text);
    else
        sqlite3_result_value(context, argv[0]);
}

// A NUMBER(p, s) column keeps p - s digits before the point.
void checkPrecision(const OracleNumber &number, qint64 precision, qint64 scale)
{
    const OracleNumber limit = *OracleNumber::fromText(
        QStringLiteral("1E%1").arg(std::clamp<qint64>(precision - scale, -130, 130)));
    if (!((number.sign() < 0 ? -number : number) < limit))
        throw OracleError(1438, QStringLiteral("value larger than specified precision allowed "
                                               "for this column"));
}

// ora_store_number(x [, precision, scale]): x as a NUMBER column keeps it, rounded to its scale;
// a text is read as a number (ORA-01722). A column keeps 15 significant digits.
void storeNumber(sqlite3_context *context, int argc, Values argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    if (argc == 1 && isNumeric(argv[0])) {
        sqlite3_result_value(context, argv[0]);
        return;
    }
    OracleNumber number = DecimalValue::read(argv[0]);
    if (argc == 3) {
        number = number.rounded(int(std::clamp<qint64>(integerOf(argv[2]), -130, 130)));
        checkPrecision(number, integerOf(argv[1]), integerOf(argv[2]));
    }
    if (number.significantDigits() > 15)
        throw OracleError(900, QStringLiteral("invalid SQL statement: a NUMBER of more than 15 "
                                              "significant digits in a column is not supported "
                                              "by the stand-in"));
    DecimalValue::result(context, number);
}

// ora_not_null_update(x, column): an UPDATE's value for a NOT NULL column.
void notNullUpdate(sqlite3_context *context, int, Values argv)
{
    if (isNull(argv[0]))
        throw OracleError(1407, QStringLiteral("cannot update (%1) to NULL").arg(textOf(argv[1])));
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
    {"ora_store_text", 3, 3, guarded<storeText>},
    {"ora_store_number", 1, 1, guarded<storeNumber>},
    {"ora_store_number", 3, 3, guarded<storeNumber>},
    {"ora_not_null_update", 2, 2, guarded<notNullUpdate>},
    {"ora_raise_application_error", 2, 2, guarded<raiseApplicationError>},
    {"ora_unstable_rows", 1, 1, guarded<unstableRows>},
};

} // namespace

std::span<const ScalarFunction> errorFunctions()
{
    return functions;
}

} // namespace hostdb::runtime
