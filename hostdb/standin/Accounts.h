#pragma once

#include "hostdb/standin/PasswordHash.h"

#include <QString>
#include <optional>

struct sqlite3;

namespace hostdb {

// Logins and role passwords of the stand-in, kept as salted hashes in its own table, each with the
// work factor it was hashed with.
class Accounts
{
public:
    enum class RoleCheck
    {
        Granted,
        WrongPassword,
        NoSuchRole
    };

    // New hashes take `hashIterations`; checks use each hash's own.
    explicit Accounts(sqlite3 *db, int hashIterations = PasswordHash::defaultIterations);

    void addUser(const QString &name, const QString &password, bool requiresRole = false);
    void setRolePassword(const QString &role, const QString &password);

    // Whether the user needs a role to read the host's tables; nullopt for a wrong user or
    // password.
    std::optional<bool> checkUser(const QString &name, const QString &password) const;
    RoleCheck checkRole(const QString &role, const QString &password) const;

private:
    void store(const QString &kind, const QString &name, const QString &password,
               bool requiresRole);
    struct Entry;
    std::optional<Entry> find(const QString &kind, const QString &name) const;

    sqlite3 *m_db;
    int m_hashIterations;
};

} // namespace hostdb
