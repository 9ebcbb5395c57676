#include "hostdb/standin/PasswordHash.h"

#include <QRandomGenerator>

#include <openssl/evp.h>
#include <stdexcept>

namespace hostdb {

QByteArray PasswordHash::newSalt()
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          salt.size() / int(sizeof(quint32)));
    return salt;
}

QByteArray PasswordHash::derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray secret = password.toUtf8();
    QByteArray result(32, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), int(result.size()),
                          reinterpret_cast<unsigned char *>(result.data())) != 1)
        throw std::runtime_error("the password hash could not be computed");
    return result;
}

bool PasswordHash::matches(const QString &password, const QByteArray &salt, int iterations,
                           const QByteArray &expectedHash)
{
    const QByteArray actual = derive(password, salt, iterations);
    if (actual.size() != expectedHash.size())
        return false;
    char difference = 0;
    for (int k = 0; k < actual.size(); ++k)
        difference = char(difference | (actual[k] ^ expectedHash[k]));
    return difference == 0;
}

} // namespace hostdb
