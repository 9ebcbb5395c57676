#include "hostdb/standin/Credentials.h"

#include "platform/settings/Settings.h"

#include <QRandomGenerator>
#include <stdexcept>

namespace hostdb {

namespace {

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
        korva::Settings::requiredText(QStringLiteral("database/password")),
        korva::Settings::requiredText(QStringLiteral("role/password"))};
}

Credentials Credentials::random(const QString &user)
{
    return Credentials{user, randomPassword(), randomPassword(), PasswordHash::fixtureIterations};
}

} // namespace hostdb
