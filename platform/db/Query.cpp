/*
 * Runs a statement and keeps its fetched rows in memory, with a current row moving over them.
 * open() runs the statement, builds the fields and fetches one row; later moves fetch more only
 * when they pass the rows already held. close() drops the result, and execute() runs a statement
 * without keeping one, reading the output parameters back. A finished statement may wait in idle
 * for the next run, as long as the text and the connection stay the same.
 */
#include "platform/db/Query.h"

#include "platform/db/BindNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"
#include "platform/db/Statement.h"

#include <QPointer>

namespace korva::db {

struct Query::Private
{
    Session *session = nullptr;
    QString databaseName;
    QStringList sql;
    QString text;
    ParamList params;
    Handler afterOpen;
    Handler afterClose;

    bool active = false;
    // Turns null by itself when the database object is deleted, which is why close() and the
    // destructor test it.
    QPointer<Database> database;
    std::shared_ptr<Connection> connection;
    std::unique_ptr<Statement> statement;
    // The statement of the last run, finished, for the next run of the same text.
    std::unique_ptr<Statement> idle;
    // Weak, so that a waiting statement does not keep its connection alive.
    std::weak_ptr<Connection> idleOn;
    std::vector<std::unique_ptr<Field>> fields;
    // The fetched rows one after the other, a value per field each.
    std::vector<QVariant> values;
    int rowCount = 0;
    bool allFetched = false;
    int current = -1;
    bool eof = true;
    bool bof = true;
    int rowsAffected = -1;
};

Query::Query(QObject *parent, Session *session) : QObject(parent), d(std::make_unique<Private>())
{
    d->session = session ? session : &Session::defaultSession();
}

Query::~Query()
{
    // Handlers belong to objects that may be going away with this query.
    d->afterClose = nullptr;
    // close() is not used here, so no closed() signal is sent during destruction.
    releaseStatement();
    if (d->database)
        d->database->removeDataSet(this);
}

QString Query::databaseName() const
{
    return d->databaseName;
}

void Query::setDatabaseName(const QString &alias)
{
    close();
    d->databaseName = alias;
}

Database &Query::database() const
{
    // Looked up by name at each call, so a database registered after the name was set is still
    // found.
    Database *database = d->session->findDatabase(d->databaseName);
    if (!database)
        throw DatabaseError(QStringLiteral("Database '%1' not found").arg(d->databaseName));
    return *database;
}

QStringList Query::sql() const
{
    return d->sql;
}

void Query::setSql(const QStringList &lines)
{
    // The result on hand belongs to the old text, so it goes first. The idle statement was
    // prepared from that text and is dropped below, while parameters whose names remain keep their
    // values.
    close();
    d->sql = lines;
    d->text = lines.join(QLatin1Char('\n'));
    d->idle.reset();
    d->params.setNames(bindNames(d->text));
}

void Query::setSql(const QString &text)
{
    setSql(text.split(QLatin1Char('\n')));
}

void Query::addSql(const QString &line)
{
    setSql(d->sql + QStringList{line});
}

void Query::clearSql()
{
    setSql(QStringList());
}

QString Query::text() const
{
    return d->text;
}

ParamList &Query::params()
{
    return d->params;
}

Param &Query::paramByName(const QString &name)
{
    return d->params.byName(name);
}

void Query::open()
{
    if (d->active)
        return;
    // The fields must exist before the first fetch, because fetchOne() stores one value per field.
    runStatement(true);
    for (int i = 0; i < d->statement->columnCount(); ++i)
        d->fields.push_back(std::make_unique<Field>(*this, i, d->statement->columnName(i),
                                                    d->statement->columnType(i)));
    try {
        fetchOne();
    } catch (const DatabaseError &) {
        // The query is not active yet, so close() would do nothing; the half-built result is
        // dropped directly and no signal is sent.
        discardResult();
        throw;
    }
    d->active = true;
    d->database->addDataSet(this);
    // With rows, the query starts on row 0 with bof set; an empty result has no current row and
    // sets both bof and eof.
    d->current = d->rowCount == 0 ? -1 : 0;
    d->eof = d->rowCount == 0;
    d->bof = true;
    Q_EMIT opened();
    if (d->afterOpen)
        d->afterOpen(this);
}

void Query::close()
{
    if (!d->active)
        return;
    // Cleared first, so that a nested close() from a slot or handler returns at once. By the time
    // closed() is sent the fields and rows are gone.
    d->active = false;
    if (d->database)
        d->database->removeDataSet(this);
    discardResult();
    Q_EMIT closed();
    if (d->afterClose)
        d->afterClose(this);
}

void Query::execute()
{
    close();
    runStatement(false);
    // The row count and the outputs must be read while the statement is still held; releasing it
    // finishes or destroys it.
    d->rowsAffected = d->statement->rowsAffected();
    readOutputs();
    releaseStatement();
    d->database = nullptr;
}

bool Query::isActive() const
{
    return d->active;
}

int Query::rowsAffected() const
{
    return d->rowsAffected;
}

void Query::first()
{
    if (!d->active)
        return;
    d->eof = d->rowCount == 0;
    d->bof = true;
    setCurrentRow(d->rowCount == 0 ? -1 : 0);
}

void Query::next()
{
    if (!d->active)
        return;
    d->bof = false;
    // Past the end the current row stays put and only eof changes: with 3 rows, next() on row 2
    // leaves recordNumber() at 2.
    if (!moveTo(d->current + 1))
        d->eof = true;
}

void Query::prior()
{
    if (!d->active)
        return;
    d->eof = false;
    if (d->current <= 0) {
        d->bof = true;
        return;
    }
    setCurrentRow(d->current - 1);
}

void Query::last()
{
    if (!d->active)
        return;
    // Brings the whole result into memory, with a signal per batch: 2500 rows come as 1024, 1024
    // and 452, and the fourth call returns 0.
    while (fetchRows(1024) > 0) {
    }
    d->eof = true;
    d->bof = d->rowCount == 0;
    setCurrentRow(d->rowCount - 1);
}

bool Query::eof() const
{
    return d->eof;
}

bool Query::bof() const
{
    return d->bof;
}

bool Query::isEmpty() const
{
    // One row is fetched on opening, so no rows here means that the result is empty, not that
    // fetching has yet to start. A closed query is empty too.
    return d->rowCount == 0;
}

int Query::recordNumber() const
{
    return d->current;
}

bool Query::moveTo(int row)
{
    if (!d->active || row < 0)
        return false;
    // Fetches just enough: with 10 rows held, row 12 needs 12 + 1 - 10 = 3 more. If the result
    // ends sooner, the current row is left alone.
    if (row >= fetchedRowCount())
        fetchRows(row + 1 - fetchedRowCount());
    if (row >= fetchedRowCount())
        return false;
    d->eof = false;
    setCurrentRow(row);
    return true;
}

int Query::fetchedRowCount() const
{
    return d->rowCount;
}

bool Query::allRowsFetched() const
{
    return d->allFetched;
}

int Query::fetchRows(int count)
{
    const int before = fetchedRowCount();
    for (int i = 0; i < count && fetchOne(); ++i) {
    }
    const int after = fetchedRowCount();
    // One signal covers the batch, with both ends included: 50 rows added to 100 are announced as
    // 100 to 149.
    if (after > before)
        Q_EMIT rowsFetched(before, after - 1);
    return after - before;
}

QVariant Query::value(int row, int column) const
{
    // Out-of-range positions give an invalid value instead of an error; this is how a field reads
    // as null when there is no current row.
    if (row < 0 || row >= fetchedRowCount() || column < 0 || column >= fieldCount())
        return {};
    // Rows lie end to end: with 3 fields, row 2, column 1 is at 2 * 3 + 1 = 7.
    return d->values[std::size_t(row) * d->fields.size() + std::size_t(column)];
}

int Query::fieldCount() const
{
    return int(d->fields.size());
}

Field &Query::field(int index)
{
    if (index < 0 || index >= fieldCount())
        throw DatabaseError(QStringLiteral("Field index out of range"));
    // The reference lasts only until the result is discarded, since the query owns its fields.
    return *d->fields[std::size_t(index)];
}

Field *Query::findField(const QString &name)
{
    // When columns share a name, the first one wins.
    for (const auto &field : d->fields)
        if (field->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

Field &Query::fieldByName(const QString &name)
{
    if (Field *field = findField(name))
        return *field;
    throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList Query::fieldNames() const
{
    QStringList names;
    for (const auto &field : d->fields)
        names << field->fieldName();
    return names;
}

void Query::setAfterOpen(Handler handler)
{
    d->afterOpen = std::move(handler);
}

void Query::setAfterClose(Handler handler)
{
    d->afterClose = std::move(handler);
}

void Query::runStatement(bool expectRows)
{
    Database &db = database();
    // Checked before a connection is asked for. Parameters that are only outputs may be
    // unassigned, as the statement fills them.
    for (int i = 0; i < d->params.count(); ++i)
        if (!d->params.at(i).isAssigned() && d->params.at(i).direction() != ParamDirection::Output)
            throw DatabaseError(
                QStringLiteral("No value for parameter '%1'").arg(d->params.at(i).name()));
    std::shared_ptr<Connection> connection = db.connection();
    try {
        // A waiting statement saves the prepare. It is taken out of idle, so if this run fails it
        // is destroyed and the next run prepares afresh.
        d->statement = idleStatementOn(connection);
        if (!d->statement)
            d->statement = connection->prepare(d->text);
        // All parameters are bound on each run, because a reused statement would otherwise go on
        // with its earlier values.
        for (int i = 0; i < d->params.count(); ++i) {
            const Param &param = d->params.at(i);
            d->statement->bind(param.name(), param.value(), param.dataType(), param.direction());
        }
        d->statement->execute();
        if (expectRows && d->statement->columnCount() == 0)
            throw DatabaseError(QStringLiteral("The statement returns no rows to open"));
    } catch (const DatabaseError &) {
        d->statement.reset();
        throw;
    }
    d->connection = std::move(connection);
    d->database = &db;
}

void Query::readOutputs()
{
    for (int i = 0; i < d->params.count(); ++i) {
        Param &param = d->params.at(i);
        // setValue() keeps a declared type, so an output stays what the caller declared it to be.
        if (param.direction() != ParamDirection::Input)
            param.setValue(d->statement->boundValue(param.name()));
    }
}

void Query::releaseStatement()
{
    // The statement goes before the connection it runs on.
    retireStatement();
    d->connection.reset();
}

void Query::retireStatement()
{
    // Also called when the last row has been read, with the query still open. A later call then
    // finds no statement and leaves the idle one as it is.
    if (d->statement && d->connection && d->connection->reusesStatements()) {
        d->statement->finish();
        d->idle = std::move(d->statement);
        d->idleOn = d->connection;
    }
    d->statement.reset();
}

std::unique_ptr<Statement> Query::idleStatementOn(const std::shared_ptr<Connection> &connection)
{
    // Moved out in either case, so a statement that belongs to another or a closed connection is
    // destroyed on return.
    std::unique_ptr<Statement> idle = std::move(d->idle);
    if (idle && d->idleOn.lock() == connection && connection->isOpen())
        return idle;
    return nullptr;
}

void Query::discardResult()
{
    releaseStatement();
    d->fields.clear();
    // Small results leave their storage to the next open; large ones give it back.
    constexpr std::size_t keptValues = 4096;
    // clear() alone would keep the capacity. The limit counts values, not rows: with 8 columns it
    // is 512 rows.
    if (d->values.capacity() > keptValues)
        std::vector<QVariant>().swap(d->values);
    else
        d->values.clear();
    d->rowCount = 0;
    d->allFetched = false;
    d->current = -1;
    d->eof = d->bof = true;
    d->database = nullptr;
}

bool Query::fetchOne()
{
    if (d->allFetched || !d->statement)
        return false;
    bool more = false;
    try {
        more = d->statement->next();
    } catch (const DatabaseError &) {
        // After a failure the result counts as fully fetched, so the broken statement is neither
        // asked again nor kept for reuse.
        d->allFetched = true;
        d->statement.reset();
        throw;
    }
    if (!more) {
        d->allFetched = true;
        retireStatement();
        return false;
    }
    const std::size_t rowStart = d->values.size();
    try {
        for (int i = 0; i < fieldCount(); ++i)
            d->values.push_back(d->statement->value(i));
    } catch (...) {
        // A half-read row is cut off again, because value() relies on whole rows: if the third of
        // 3 columns fails, the two values already stored are removed.
        d->values.resize(rowStart);
        throw;
    }
    ++d->rowCount;
    return true;
}

void Query::setCurrentRow(int row)
{
    // Signals only real moves. Callers set their bof and eof changes first, so slots see flags
    // that match the new row.
    if (row == d->current)
        return;
    d->current = row;
    Q_EMIT currentRowChanged();
}

} // namespace korva::db
