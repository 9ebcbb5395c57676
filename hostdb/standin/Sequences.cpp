#include "hostdb/standin/Sequences.h"

#include "hostdb/adapter/model/Catalog.h"
#include "hostdb/adapter/runtime/FunctionArguments.h"
#include "hostdb/adapter/values/DecimalValue.h"
#include "hostdb/standin/SessionState.h"
#include "hostdb/standin/SqliteStatement.h"
#include "platform/sqltext/OracleError.h"

#include <cmath>
#include <limits>
#include <optional>
#include <sqlite3.h>

namespace hostdb {

namespace {

constexpr qint64 highest = std::numeric_limits<qint64>::max();
constexpr qint64 lowest = std::numeric_limits<qint64>::min();
constexpr qint64 defaultCache = 20;

const QString whereNamed = QStringLiteral(" WHERE SEQUENCE_OWNER = ?1 AND SEQUENCE_NAME = ?2");

struct Named
{
    QString owner;
    QString name;

    QString key() const { return owner + u'.' + name; }
};

Named namedBy(sqlite3_value **values)
{
    return {runtime::textOf(values[0]), runtime::textOf(values[1])};
}

void bindName(SqliteStatement &statement, const Named &sequence)
{
    statement.bind(1, sequence.owner);
    statement.bind(2, sequence.name);
}

[[noreturn]] void noSuchSequence()
{
    throw OracleError(2289, QStringLiteral("sequence does not exist"));
}

// An option's whole number; Oracle's limits beyond 64 bits are taken as the widest here.
std::optional<qint64> wholeNumber(sqlite3_value *value)
{
    if (runtime::isNull(value))
        return std::nullopt;
    const OracleNumber number = DecimalValue::read(value);
    if (!number.isIntegral())
        throw OracleError(1722, QStringLiteral("invalid number"));
    return number.toInt64().value_or(number.sign() < 0 ? lowest : highest);
}

bool exists(sqlite3 *db, const Named &sequence)
{
    SqliteStatement found(db, QStringLiteral("SELECT 1 FROM standin__sequence") + whereNamed);
    bindName(found, sequence);
    return found.step();
}

bool nameInUse(sqlite3 *db, const Named &sequence)
{
    SqliteStatement table(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN "
                                             "('table', 'view') AND name = ?"));
    table.bind(1, sqliteTableName(sequence.owner, sequence.name));
    return table.step() || exists(db, sequence);
}

struct Definition
{
    qint64 start = 1;
    qint64 increment = 1;
    qint64 minValue = 1;
    qint64 maxValue = highest;
    qint64 cache = defaultCache;
    bool cycle = false;
};

void insertDefinition(sqlite3 *db, const Named &sequence, const Definition &definition)
{
    SqliteStatement insert(db, QStringLiteral("INSERT INTO standin__sequence (SEQUENCE_OWNER, "
                                              "SEQUENCE_NAME, START_WITH, INCREMENT_BY, MIN_VALUE, "
                                              "MAX_VALUE, CACHE_SIZE, CYCLE_FLAG) VALUES (?, ?, ?, "
                                              "?, ?, ?, ?, ?)"));
    bindName(insert, sequence);
    insert.bind(3, definition.start);
    insert.bind(4, definition.increment);
    insert.bind(5, definition.minValue);
    insert.bind(6, definition.maxValue);
    insert.bind(7, definition.cache);
    insert.bind(8, int(definition.cycle));
    insert.run();
}

// Oracle's defaults and checks of CREATE SEQUENCE; values are start, increment, minimum,
// maximum, cache and cycle.
Definition definitionOf(sqlite3_value **values)
{
    Definition definition;
    definition.increment = wholeNumber(values[1]).value_or(1);
    if (definition.increment == 0)
        throw OracleError(4002, QStringLiteral("INCREMENT must be a non-zero integer"));
    const bool ascending = definition.increment > 0;
    definition.minValue = wholeNumber(values[2]).value_or(ascending ? 1 : lowest);
    definition.maxValue = wholeNumber(values[3]).value_or(ascending ? highest : -1);
    if (definition.minValue >= definition.maxValue)
        throw OracleError(4004, QStringLiteral("MINVALUE must be less than MAXVALUE"));
    definition.start =
        wholeNumber(values[0]).value_or(ascending ? definition.minValue : definition.maxValue);
    if (definition.start < definition.minValue)
        throw OracleError(4006, QStringLiteral("START WITH cannot be less than MINVALUE"));
    if (definition.start > definition.maxValue)
        throw OracleError(4008, QStringLiteral("START WITH cannot be more than MAXVALUE"));
    definition.cache = wholeNumber(values[4]).value_or(defaultCache);
    definition.cycle = sqlite3_value_int(values[5]) != 0;
    const double oneCycle = std::ceil((double(definition.maxValue) - double(definition.minValue)) /
                                      std::fabs(double(definition.increment)));
    if (definition.cycle && double(definition.cache) > oneCycle)
        throw OracleError(4013, QStringLiteral("number to CACHE must be less than one cycle"));
    return definition;
}

// Taken in one statement, so that no other session reads the same last number in between; a
// sequence at its end without CYCLE is left as it is.
const QString advanceSql = QStringLiteral(
    "UPDATE standin__sequence SET LAST_NUMBER = CASE WHEN LAST_NUMBER IS NULL THEN START_WITH "
    "WHEN INCREMENT_BY > 0 AND LAST_NUMBER <= MAX_VALUE - INCREMENT_BY THEN LAST_NUMBER + "
    "INCREMENT_BY WHEN INCREMENT_BY < 0 AND LAST_NUMBER >= MIN_VALUE - INCREMENT_BY THEN "
    "LAST_NUMBER + INCREMENT_BY WHEN INCREMENT_BY > 0 THEN MIN_VALUE ELSE MAX_VALUE END WHERE "
    "SEQUENCE_OWNER = ?1 AND SEQUENCE_NAME = ?2 AND (CYCLE_FLAG <> 0 OR LAST_NUMBER IS NULL OR "
    "(INCREMENT_BY > 0 AND LAST_NUMBER <= MAX_VALUE - INCREMENT_BY) OR (INCREMENT_BY < 0 AND "
    "LAST_NUMBER >= MIN_VALUE - INCREMENT_BY)) RETURNING LAST_NUMBER");

[[noreturn]] void pastTheEnd(sqlite3 *db, const Named &sequence)
{
    SqliteStatement read(db,
                         QStringLiteral("SELECT INCREMENT_BY FROM standin__sequence") + whereNamed);
    bindName(read, sequence);
    if (!read.step())
        noSuchSequence();
    throw OracleError(8004, QStringLiteral("sequence %1.NEXTVAL %2 and cannot be instantiated")
                                .arg(sequence.name, read.integer(0) > 0
                                                        ? QLatin1String("exceeds MAXVALUE")
                                                        : QLatin1String("goes below MINVALUE")));
}

qint64 advance(sqlite3 *db, const Named &sequence)
{
    SqliteStatement update(db, advanceSql);
    bindName(update, sequence);
    if (!update.step())
        pastTheEnd(db, sequence);
    const qint64 next = update.integer(0);
    update.run();
    return next;
}

int countStatement(unsigned, void *data, void *, void *)
{
    auto *state = static_cast<SessionState *>(data);
    if (state->internalAccess == 0)
        ++state->statementRuns;
    return 0;
}

} // namespace

void Sequences::prepareFile(sqlite3 *db)
{
    SqliteStatement present(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' "
                                               "AND name = 'standin__sequence'"));
    if (present.step())
        return;
    // LAST_NUMBER is the last number taken; NULL until the first NEXTVAL.
    SqliteStatement::execScript(
        db, QStringLiteral("CREATE TABLE IF NOT EXISTS standin__sequence (SEQUENCE_OWNER TEXT NOT "
                           "NULL, SEQUENCE_NAME TEXT NOT NULL, START_WITH INTEGER NOT NULL, "
                           "INCREMENT_BY INTEGER NOT NULL, MIN_VALUE INTEGER NOT NULL, MAX_VALUE "
                           "INTEGER NOT NULL, CACHE_SIZE INTEGER NOT NULL, CYCLE_FLAG INTEGER NOT "
                           "NULL, LAST_NUMBER INTEGER, PRIMARY KEY (SEQUENCE_OWNER, "
                           "SEQUENCE_NAME))"));
}

void Sequences::countStatements(sqlite3 *db, SessionState *state)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, countStatement, state);
}

void Sequences::create(SessionState &state, sqlite3_context *context, sqlite3_value **values)
{
    const Named sequence = namedBy(values);
    const Definition definition = definitionOf(values + 2);
    if (nameInUse(state.db, sequence))
        throw OracleError(955, QStringLiteral("name is already used by an existing object"));
    insertDefinition(state.db, sequence, definition);
    sqlite3_result_null(context);
}

void Sequences::define(sqlite3 *db, const QString &owner, const QString &name, qint64 startWith)
{
    prepareFile(db);
    Definition definition;
    definition.start = startWith;
    insertDefinition(db, {owner.toUpper(), name.toUpper()}, definition);
}

void Sequences::drop(SessionState &state, sqlite3_context *context, sqlite3_value **values)
{
    const Named sequence = namedBy(values);
    SqliteStatement remove(state.db, QStringLiteral("DELETE FROM standin__sequence") + whereNamed);
    bindName(remove, sequence);
    remove.run();
    if (sqlite3_changes(state.db) == 0)
        noSuchSequence();
    state.sequences.remove(sequence.key());
    sqlite3_result_null(context);
}

// Written, not read: the statement takes the file's write lock before it reads anything, so
// that no other session's change can make its NEXTVAL wait in vain for the lock.
void Sequences::check(SessionState &state, sqlite3_context *context, sqlite3_value **values)
{
    SqliteStatement touch(state.db, QStringLiteral("UPDATE standin__sequence SET LAST_NUMBER = "
                                                   "LAST_NUMBER") +
                                        whereNamed);
    bindName(touch, namedBy(values));
    touch.run();
    if (sqlite3_changes(state.db) == 0)
        noSuchSequence();
    sqlite3_result_null(context);
}

// The references of one row share its number: the row is known by its key in this run.
void Sequences::next(SessionState &state, sqlite3_context *context, sqlite3_value **values)
{
    const Named sequence = namedBy(values);
    const qint64 rowKey = sqlite3_value_int64(values[2]);
    const auto taken = state.sequences.constFind(sequence.key());
    if (taken != state.sequences.constEnd() && taken->run == state.statementRuns &&
        taken->rowKey == rowKey) {
        sqlite3_result_int64(context, taken->value);
        return;
    }
    const qint64 value = advance(state.db, sequence);
    state.sequences.insert(sequence.key(), {value, state.statementRuns, rowKey});
    sqlite3_result_int64(context, value);
}

void Sequences::current(SessionState &state, sqlite3_context *context, sqlite3_value **values)
{
    const Named sequence = namedBy(values);
    const auto taken = state.sequences.constFind(sequence.key());
    if (taken == state.sequences.constEnd())
        throw OracleError(8002, QStringLiteral("sequence %1.CURRVAL is not yet defined in this "
                                               "session")
                                    .arg(sequence.name));
    sqlite3_result_int64(context, taken->value);
}

} // namespace hostdb
