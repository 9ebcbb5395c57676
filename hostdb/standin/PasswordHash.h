#pragma once

#include <QByteArray>
#include <QString>

namespace hostdb {

// Salted PBKDF2-HMAC-SHA256 hashes for the stand-in's login and role passwords.
class PasswordHash
{
public:
    static constexpr int defaultIterations = 10000;

    static QByteArray newSalt();
    static QByteArray derive(const QString &password, const QByteArray &salt, int iterations);
    // Compares in constant time.
    static bool matches(const QString &password, const QByteArray &salt, int iterations,
                        const QByteArray &expectedHash);
};

} // namespace hostdb
