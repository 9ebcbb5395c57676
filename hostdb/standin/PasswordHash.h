#pragma once

#include <QByteArray>
#include <QString>

namespace hostdb {

// Salted PBKDF2-HMAC-SHA256 hashes for the stand-in's login and role passwords.
class PasswordHash
{
public:
    // Current guidance for PBKDF2-HMAC-SHA256 (OWASP).
    static constexpr int defaultIterations = 600000;
    // For test fixtures only, which log in many times; a hash keeps the count it was made with.
    static constexpr int fixtureIterations = 1000;

    static QByteArray newSalt();
    static QByteArray derive(const QString &password, const QByteArray &salt, int iterations);
    // Compares in constant time.
    static bool matches(const QString &password, const QByteArray &salt, int iterations,
                        const QByteArray &expectedHash);
};

} // namespace hostdb
