#pragma once

#include "hostdb/standin/PasswordHash.h"

#include <QString>

namespace hostdb {

// The login and the role password a new stand-in file is created with. They are stored hashed.
struct Credentials
{
    QString user;
    QString password;
    QString rolePassword;
    // The work factor of the file's password hashes.
    int hashIterations = PasswordHash::defaultIterations;

    // From database/userName, database/password and role/password of the site settings; throws
    // std::runtime_error naming the setting when a password is missing.
    static Credentials fromSettings();
    // Fresh random passwords, for tests: hashed with the cheap fixture work factor, since
    // tests log in many times.
    static Credentials random(const QString &user = QStringLiteral("KORVA_TEST"));
};

} // namespace hostdb
