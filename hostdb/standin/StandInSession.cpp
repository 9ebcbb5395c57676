#include "hostdb/standin/StandInSession.h"

#include "hostdb/adapter/OracleAdapter.h"
#include "hostdb/standin/Accounts.h"
#include "hostdb/standin/PreparedSql.h"
#include "hostdb/standin/Sequences.h"
#include "hostdb/standin/SessionState.h"
#include "hostdb/standin/SessionTransaction.h"
#include "hostdb/standin/SqliteCatalog.h"
#include "hostdb/standin/SqliteErrors.h"
#include "hostdb/standin/SqliteStatement.h"
#include "hostdb/standin/StoredObjects.h"
#include "platform/settings/Settings.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <vector>

namespace hostdb {

namespace {

QString uniqueConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("korva-standin-%1").arg(counter.fetchAndAddRelaxed(1));
}

bool startsWith(const char *text, const char *prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The stand-in's own tables are invisible to statements; the host's tables need the role for a
// user without direct privileges.
int authorize(void *data, int action, const char *first, const char *, const char *, const char *)
{
    const auto *state = static_cast<const SessionState *>(data);
    if (state->internalAccess > 0)
        return SQLITE_OK;
    if (action != SQLITE_READ && action != SQLITE_INSERT && action != SQLITE_UPDATE &&
        action != SQLITE_DELETE)
        return SQLITE_OK;
    if (!first || startsWith(first, "sqlite_"))
        return SQLITE_OK;
    if (startsWith(first, "standin__"))
        return SQLITE_DENY;
    return state->mayReadHostTables() ? SQLITE_OK : SQLITE_DENY;
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw OracleError(1034, QStringLiteral("ORACLE not available"));
    return *static_cast<sqlite3 *const *>(handle.data());
}

// Whether the file starts as an SQLite database does; an empty file does not.
bool isDatabaseFile(const QString &path)
{
    static const QByteArray header("SQLite format 3", 16);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(header.size()) == header;
}

// Read before anything is written: another program's database stays as it is.
bool holdsStandInAccounts(QSqlDatabase &db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = "
                                   "'standin__account'")))
        throw SqliteErrors::lastFailure(sqliteHandle(db));
    return query.next();
}

void execPragmas(QSqlDatabase &db)
{
    QSqlQuery query(db);
    const QString busyTimeout =
        QStringLiteral("PRAGMA busy_timeout = %1").arg(SessionTransaction::busyTimeoutMs);
    for (const QString &pragma : {QStringLiteral("PRAGMA foreign_keys = ON"), busyTimeout,
                                  QStringLiteral("PRAGMA journal_mode = WAL"),
                                  QStringLiteral("PRAGMA synchronous = NORMAL")}) {
        if (!query.exec(pragma))
            throw SqliteErrors::lastFailure(sqliteHandle(db));
    }
}

} // namespace

constexpr qsizetype preparedQueryLimit = 64;

struct StandInSession::Private
{
    QString connectionName;
    QSqlDatabase db;
    sqlite3 *handle = nullptr;
    std::shared_ptr<const SqliteCatalog> catalog;
    SessionState state;
    std::unique_ptr<SessionTransaction> transaction;
    // Idle statements by SQLite text. Looked through rather than hashed: the text comes from a
    // cached translation, the same storage on every run, and hashing the long ones cost more
    // than the rest of a short statement's run.
    struct IdleStatements
    {
        QString sqliteText;
        QList<std::shared_ptr<PreparedSql>> statements;
        bool holds(const QString &text) const
        {
            return sqliteText.size() == text.size() &&
                   (sqliteText.constData() == text.constData() || sqliteText == text);
        }
    };
    std::vector<IdleStatements> idleStatements;

    IdleStatements *idleFor(const QString &text)
    {
        const auto it = std::find_if(idleStatements.begin(), idleStatements.end(),
                                     [&](const IdleStatements &idle) { return idle.holds(text); });
        return it == idleStatements.end() ? nullptr : &*it;
    }
    std::vector<std::weak_ptr<PreparedSql>> preparedStatements;
    std::shared_ptr<const void> alive = std::make_shared<int>(0);
    int keptRowsTables = 0;
    QStringList idleKeptRows;
    QStringList undroppedKeptRows;

    ~Private()
    {
        idleStatements.clear();
        for (const std::weak_ptr<PreparedSql> &prepared : preparedStatements)
            if (const auto statement = prepared.lock())
                statement->finalize();
        if (db.isValid()) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
        }
    }

    void connect(const QString &path)
    {
        if (!QFileInfo(path).isFile())
            throw OracleError(12154, QStringLiteral("TNS:could not resolve the connect "
                                                    "identifier specified"));
        // SQLite would write a database header into an empty file.
        if (!isDatabaseFile(path))
            throw OracleError(1034, QStringLiteral("ORACLE not available"));
        connectionName = uniqueConnectionName();
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        if (!db.open())
            throw OracleError(1034, QStringLiteral("ORACLE not available"));
        handle = sqliteHandle(db);
        if (!holdsStandInAccounts(db))
            throw OracleError(1034, QStringLiteral("ORACLE not available"));
        transaction = std::make_unique<SessionTransaction>(handle);
        execPragmas(db);
    }

    void logIn(const QString &user, const QString &password)
    {
        std::optional<bool> requiresRole;
        try {
            requiresRole = Accounts(handle).checkUser(user, password);
        } catch (const std::exception &) {
            throw OracleError(1034, QStringLiteral("ORACLE not available"));
        }
        if (!requiresRole)
            throw OracleError(1017, QStringLiteral("invalid username/password; logon denied"));
        state.db = handle;
        state.user = user.toUpper();
        state.requiresRole = *requiresRole;
    }
};

StandInSession::StandInSession() : d(std::make_unique<Private>()) {}

StandInSession::~StandInSession() = default;

std::unique_ptr<StandInSession> StandInSession::open(const QString &databasePath,
                                                     const QString &user, const QString &password)
{
    std::unique_ptr<StandInSession> session(new StandInSession);
    Private &p = *session->d;
    p.connect(databasePath);
    p.logIn(user, password);
    StandInClock::prepareFile(p.handle);
    Sequences::prepareFile(p.handle);
    p.state.clockOffsetSetting = StandInClock::settingOffset();
    installRuntimeFunctions(p.handle, StoredObjects::serverClock(&p.state),
                            StoredObjects::sessionLanguage(&p.state));
    StoredObjects::install(p.handle, &p.state);
    Sequences::countStatements(p.handle, &p.state);
    p.catalog = SqliteCatalog::forDatabase(p.handle);
    sqlite3_set_authorizer(p.handle, authorize, &p.state);
    sqlite3_update_hook(p.handle, SqliteErrors::noteChange, nullptr);
    return session;
}

std::unique_ptr<StandInSession> StandInSession::openWithSettings(const QString &databasePath)
{
    return open(
        databasePath,
        korva::Settings::text(QStringLiteral("database/userName"), QStringLiteral("korva$admin")),
        korva::Settings::requiredText(QStringLiteral("database/password")));
}

QSqlDatabase StandInSession::connection() const
{
    return d->db;
}

sqlite3 *StandInSession::handle() const
{
    return d->handle;
}

const Catalog &StandInSession::catalog() const
{
    return *d->catalog;
}

SessionState &StandInSession::state()
{
    return d->state;
}

QString StandInSession::user() const
{
    return d->state.user;
}

std::shared_ptr<PreparedSql> StandInSession::prepared(const QString &sqliteText)
{
    auto *idle = d->idleFor(sqliteText);
    if (idle && !idle->statements.isEmpty())
        return idle->statements.takeLast();
    auto statement = std::make_shared<PreparedSql>(d->handle, sqliteText);
    std::erase_if(d->preparedStatements, [](const auto &known) { return known.expired(); });
    d->preparedStatements.push_back(statement);
    return statement;
}

QString StandInSession::keptRowsTable()
{
    if (!d->idleKeptRows.isEmpty())
        return d->idleKeptRows.takeLast();
    return QStringLiteral("temp.\"korva$numbered%1\"").arg(++d->keptRowsTables);
}

void StandInSession::dropKeptRows(const QString &table)
{
    const auto dropped = [this](const QString &name) {
        const QString sql = QStringLiteral("DROP TABLE IF EXISTS ") + name;
        try {
            std::shared_ptr<PreparedSql> drop = prepared(sql);
            drop->step();
            recycle(sql, std::move(drop));
            return true;
        } catch (const OracleError &) {
            return false;
        }
    };
    d->undroppedKeptRows.removeIf(dropped);
    if (!d->undroppedKeptRows.contains(table) && !dropped(table))
        d->undroppedKeptRows.append(table);
}

void StandInSession::returnKeptRowsTable(const QString &table)
{
    if (!d->undroppedKeptRows.contains(table))
        d->idleKeptRows.append(table);
}

void StandInSession::recycle(const QString &sqliteText, std::shared_ptr<PreparedSql> statement)
{
    statement->reset();
    auto *idle = d->idleFor(sqliteText);
    if (!idle) {
        if (qsizetype(d->idleStatements.size()) >= preparedQueryLimit)
            d->idleStatements.clear();
        idle = &d->idleStatements.emplace_back();
        idle->sqliteText = sqliteText;
    }
    if (idle->statements.size() < 2)
        idle->statements.append(std::move(statement));
}

std::weak_ptr<const void> StandInSession::lifetime() const
{
    return d->alive;
}

void StandInSession::beginTransaction()
{
    d->transaction->begin();
}

void StandInSession::commit()
{
    d->transaction->commit();
}

void StandInSession::rollback()
{
    d->transaction->rollback();
}

SessionTransaction &StandInSession::transaction()
{
    return *d->transaction;
}

} // namespace hostdb
