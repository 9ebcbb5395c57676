#include "hostdb/standin/PasswordHash.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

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
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password.toUtf8());
    mac.addData(salt);
    mac.addData(QByteArray::fromHex("00000001"));
    QByteArray block = mac.result();
    QByteArray result = block;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(block);
        block = mac.result();
        for (int k = 0; k < result.size(); ++k)
            result[k] = char(result[k] ^ block[k]);
    }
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
