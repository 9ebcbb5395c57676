#include "platform/settings/Settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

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

} // namespace korva
