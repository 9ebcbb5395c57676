#include "hostdb/standin/Accounts.h"

#include "hostdb/standin/PasswordHash.h"
#include "hostdb/standin/SqliteStatement.h"

namespace hostdb {

namespace {

const QString userKind = QStringLiteral("USER");
const QString roleKind = QStringLiteral("ROLE");

} // namespace

struct Accounts::Entry
{
    QByteArray salt;
    QByteArray hash;
    int iterations = 0;
    bool requiresRole = false;
};

Accounts::Accounts(sqlite3 *db, int hashIterations) : m_db(db), m_hashIterations(hashIterations) {}

void Accounts::addUser(const QString &name, const QString &password, bool requiresRole)
{
    store(userKind, name, password, requiresRole);
}

void Accounts::setRolePassword(const QString &role, const QString &password)
{
    store(roleKind, role, password, false);
}

std::optional<bool> Accounts::checkUser(const QString &name, const QString &password) const
{
    const auto entry = find(userKind, name);
    if (!entry || !PasswordHash::matches(password, entry->salt, entry->iterations, entry->hash))
        return std::nullopt;
    return entry->requiresRole;
}

Accounts::RoleCheck Accounts::checkRole(const QString &role, const QString &password) const
{
    const auto entry = find(roleKind, role);
    if (!entry)
        return RoleCheck::NoSuchRole;
    return PasswordHash::matches(password, entry->salt, entry->iterations, entry->hash)
               ? RoleCheck::Granted
               : RoleCheck::WrongPassword;
}

void Accounts::store(const QString &kind, const QString &name, const QString &password,
                     bool requiresRole)
{
    const QByteArray salt = PasswordHash::newSalt();
    const int iterations = m_hashIterations;
    SqliteStatement insert(m_db, QStringLiteral("INSERT OR REPLACE INTO standin__account (KIND, "
                                                "NAME, SALT, HASH, ITERATIONS, REQUIRES_ROLE) "
                                                "VALUES (?, ?, ?, ?, ?, ?)"));
    insert.bind(1, kind);
    insert.bind(2, name.toUpper());
    insert.bind(3, QString::fromLatin1(salt.toHex()));
    insert.bind(4, QString::fromLatin1(PasswordHash::derive(password, salt, iterations).toHex()));
    insert.bind(5, iterations);
    insert.bind(6, requiresRole ? 1 : 0);
    insert.run();
}

std::optional<Accounts::Entry> Accounts::find(const QString &kind, const QString &name) const
{
    SqliteStatement query(m_db, QStringLiteral("SELECT SALT, HASH, ITERATIONS, REQUIRES_ROLE FROM "
                                               "standin__account WHERE KIND = ? AND NAME = ?"));
    query.bind(1, kind);
    query.bind(2, name.toUpper());
    if (!query.step())
        return std::nullopt;
    return Entry{QByteArray::fromHex(query.text(0).toLatin1()),
                 QByteArray::fromHex(query.text(1).toLatin1()), int(query.integer(2)),
                 query.integer(3) == 1};
}

} // namespace hostdb
