#include "hostdb/generator/DatabaseWriter.h"

#include "hostdb/adapter/model/Catalog.h"
#include "hostdb/generator/Schema.h"
#include "hostdb/generator/TableWriter.h"
#include "hostdb/standin/Accounts.h"
#include "hostdb/standin/Sequences.h"
#include "hostdb/standin/SqliteStatement.h"

#include <QFile>
#include <sqlite3.h>
#include <stdexcept>

namespace hostdb {

namespace {

void removeDatabaseFiles(const QString &path)
{
    for (const QString &suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(path + suffix);
}

// The file holds the password hashes: readable by its owner only. SQLite gives its journal files
// the same permissions.
void createOwnerOnlyFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw std::runtime_error("cannot create " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}

} // namespace

DatabaseWriter::DatabaseWriter(const QString &path, const Credentials &credentials)
    : m_path(path), m_hashIterations(credentials.hashIterations)
{
    if (credentials.password.isEmpty() || credentials.rolePassword.isEmpty())
        throw std::invalid_argument("a stand-in file needs a login password and a role password");
    removeDatabaseFiles(path);
    createOwnerOnlyFile(path);
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw std::runtime_error("cannot create " + path.toStdString() + ": " + message);
    }
    SqliteStatement::execScript(m_db, QStringLiteral("PRAGMA journal_mode = OFF; PRAGMA "
                                                     "synchronous = OFF; BEGIN"));
    Schema::createTables(m_db);
    accounts().addUser(credentials.user, credentials.password);
    accounts().setRolePassword(QStringLiteral("KORVA_USER"), credentials.rolePassword);
}

Accounts DatabaseWriter::accounts() const
{
    return Accounts(m_db, m_hashIterations);
}

DatabaseWriter::~DatabaseWriter()
{
    sqlite3_close(m_db);
    if (!m_finished)
        removeDatabaseFiles(m_path);
}

void DatabaseWriter::insert(const QString &qualifiedTable, const QVariantMap &row)
{
    TableWriter writer(m_db, qualifiedTable, row.keys());
    writer.row(row.values());
}

void DatabaseWriter::exec(const QString &sql)
{
    SqliteStatement::execScript(m_db, sql);
}

void DatabaseWriter::createSequence(const QString &owner, const QString &name,
                                    const QString &qualifiedTable, const QString &column)
{
    const QString table =
        sqliteTableName(qualifiedTable.section(u'.', 0, 0), qualifiedTable.section(u'.', 1, 1));
    SqliteStatement largest(
        m_db, QStringLiteral("SELECT coalesce(max(\"%1\"), 0) FROM \"%2\"").arg(column, table));
    largest.step();
    Sequences::define(m_db, owner, name, largest.integer(0) + 1);
}

void DatabaseWriter::finish()
{
    SqliteStatement::execScript(m_db, QStringLiteral("COMMIT"));
    Schema::createIndexes(m_db);
    SqliteStatement::execScript(m_db, QStringLiteral("ANALYZE; PRAGMA journal_mode = WAL"));
    m_finished = true;
}

} // namespace hostdb
