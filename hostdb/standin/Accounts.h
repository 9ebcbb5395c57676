#pragma once

#include <QString>
#include <optional>

struct sqlite3;

namespace hostdb {

// Logins and role passwords of the stand-in, kept as salted hashes in its own table.
class Accounts
{
public:
    enum class RoleCheck
    {
        Granted,
        WrongPassword,
        NoSuchRole
    };

    explicit Accounts(sqlite3 *db);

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
};

} // namespace hostdb
