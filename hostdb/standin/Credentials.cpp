#include "hostdb/standin/Credentials.h"

#include "platform/settings/Settings.h"

#include <QRandomGenerator>
#include <stdexcept>

namespace hostdb {

namespace {

QString required(const QString &key)
{
    QString value = korva::Settings::text(key);
    if (value.isEmpty())
        throw std::runtime_error(
            QStringLiteral("the setting %1 is not set (variable %2 or the "
                           "settings file %3)")
                .arg(key, korva::Settings::environmentName(key), korva::Settings::filePath())
                .toStdString());
    return value;
}

// Starts with a letter, so that SET ROLE ... IDENTIFIED BY takes it without quotes.
QString randomPassword()
{
    static const QLatin1String alphabet("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    constexpr int letters = 24;
    QString password;
    for (int i = 0; i < 24; ++i) {
        const int choices = i == 0 ? letters : int(alphabet.size());
        password.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(choices)]));
    }
    return password;
}

} // namespace

Credentials Credentials::fromSettings()
{
    return Credentials{
        korva::Settings::text(QStringLiteral("database/userName"), QStringLiteral("korva$admin")),
        required(QStringLiteral("database/password")), required(QStringLiteral("role/password"))};
}

Credentials Credentials::random(const QString &user)
{
    return Credentials{user, randomPassword(), randomPassword(), PasswordHash::fixtureIterations};
}

} // namespace hostdb
