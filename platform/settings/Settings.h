#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace korva {

// Site settings of the module and the stand-in: an INI file plus environment overrides.
// The file is $KORVA_SETTINGS, else the first korva/korva.ini that exists in the user's
// configuration folder, in each folder of $XDG_CONFIG_DIRS, then in /etc. A key "group/name" is
// overridden by the variable KORVA_GROUP_NAME (upper case, '/' as '_').
class Settings
{
public:
    static QVariant value(const QString &key, const QVariant &defaultValue = {});
    static QString text(const QString &key, const QString &defaultValue = {});
    // The key's text; throws std::runtime_error naming the key, its variable and the file when
    // it is empty.
    static QString requiredText(const QString &key);
    // The file in use, whether it exists or not: without any, the user's.
    static QString filePath();
    // Where the file is looked for, in order, when $KORVA_SETTINGS is not set.
    static QStringList searchedFiles();
    static QString environmentName(const QString &key);
    // Without $KORVA_SETTINGS and without the user's file, a korva.ini of the user's own beside
    // `databasePath` (the demo's) becomes the file in use. Returns the file in use.
    static QString adoptFileBeside(const QString &databasePath);
};

} // namespace korva
