#include "platform/settings/Settings.h"

#include <QSettings>
#include <QStandardPaths>

namespace korva {

QString Settings::filePath()
{
    QString explicitPath = qEnvironmentVariable("KORVA_SETTINGS");
    if (!explicitPath.isEmpty())
        return explicitPath;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/korva/korva.ini");
}

QString Settings::environmentName(const QString &key)
{
    QString name = QStringLiteral("KORVA_") + key.toUpper();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return name;
}

QVariant Settings::value(const QString &key, const QVariant &defaultValue)
{
    const QByteArray variable = environmentName(key).toLatin1();
    if (qEnvironmentVariableIsSet(variable.constData()))
        return qEnvironmentVariable(variable.constData());
    const QSettings file(filePath(), QSettings::IniFormat);
    return file.value(key, defaultValue);
}

QString Settings::text(const QString &key, const QString &defaultValue)
{
    return value(key, defaultValue).toString();
}

} // namespace korva
