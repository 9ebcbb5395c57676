#include "hostdb/adapter/sqlite/SqliteLimits.h"

#include <QRegularExpression>
#include <iterator>

namespace hostdb {

namespace {

struct Limit
{
    const char *reported; // how SQLite's message begins
    const char *what;     // %1: the first number of the message
};

// As SQLite 3 words them; each number is SQLite's bound as the build sets it.
constexpr Limit limits[] = {
    {"at most ", "a join of more than %1 tables"},
    {"too many FROM clause terms", "a FROM clause of more than %1 tables"},
    {"too many columns", "a query of more than 2000 columns"},
    {"too many terms in compound SELECT",
     "a compound of more than 500 queries (UNION, INTERSECT, MINUS)"},
    {"Expression tree is too large", "an expression more than %1 levels deep"},
    {"parser stack overflow", "a statement nested this deeply"},
    {"too many SQL variables", "a statement of this many bind values"},
    {"too many arguments on function", "a call of more than 127 arguments"},
    {"too many references to", "more than %1 references to one column"},
    {"LIKE or GLOB pattern too complex", "a LIKE pattern this long"},
    {"too many terms in ORDER BY", "an ORDER BY of this many terms"},
    {"too many terms in GROUP BY", "a GROUP BY of this many terms"},
    {"too many terms in PARTITION BY", "a PARTITION BY of this many terms"},
};

} // namespace

std::optional<OracleError> sqliteLimitRefusal(const QString &sqliteMessage)
{
    const auto found = std::find_if(std::begin(limits), std::end(limits), [&](const Limit &limit) {
        return sqliteMessage.startsWith(QLatin1String(limit.reported), Qt::CaseInsensitive);
    });
    if (found == std::end(limits))
        return std::nullopt;
    static const QRegularExpression number(QStringLiteral("\\d+"));
    QString what = QString::fromUtf8(found->what);
    if (what.contains(QLatin1String("%1")))
        what = what.arg(number.match(sqliteMessage).captured());
    return OracleError(
        900,
        QStringLiteral("invalid SQL statement: %1 is not supported by the stand-in").arg(what));
}

} // namespace hostdb
