#include "platform/settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <stdexcept>

#include <unistd.h>

namespace korva {

namespace {

const QString fileInFolder = QStringLiteral("/korva/korva.ini");

// The system-wide folders: $XDG_CONFIG_DIRS (its default when unset or empty), then /etc, where
// a plant's IT configures every workstation at once.
QStringList systemFolders()
{
    QStringList folders = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    if (folders.isEmpty())
        folders << QStringLiteral("/etc/xdg");
    folders << QStringLiteral("/etc");
    return folders;
}

} // namespace

QStringList Settings::searchedFiles()
{
    QStringList files{QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      fileInFolder};
    for (const QString &folder : systemFolders())
        files << folder + fileInFolder;
    files.removeDuplicates();
    return files;
}

QString Settings::filePath()
{
    QString explicitPath = qEnvironmentVariable("KORVA_SETTINGS");
    if (!explicitPath.isEmpty())
        return explicitPath;
    const QStringList files = searchedFiles();
    for (const QString &file : files) {
        if (QFileInfo(file).isFile())
            return file;
    }
    return files.first();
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

QString Settings::requiredText(const QString &key)
{
    QString value = text(key);
    if (value.isEmpty())
        throw std::runtime_error(QStringLiteral("the setting %1 is not set (variable %2 or the "
                                                "settings file %3)")
                                     .arg(key, environmentName(key), filePath())
                                     .toStdString());
    return value;
}

QString Settings::adoptFileBeside(const QString &databasePath)
{
    if (!qEnvironmentVariableIsSet("KORVA_SETTINGS") && !QFileInfo::exists(filePath())) {
        const QFileInfo beside(
            QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("korva.ini")));
        // It holds passwords: only a file of the user's own, that nobody else may read.
        const auto othersMay = QFileDevice::ReadGroup | QFileDevice::ReadOther |
                               QFileDevice::WriteGroup | QFileDevice::WriteOther;
        if (beside.isFile() && beside.ownerId() == ::geteuid() &&
            !(beside.permissions() & othersMay))
            qputenv("KORVA_SETTINGS", QFile::encodeName(beside.absoluteFilePath()));
    }
    return filePath();
}

} // namespace korva
