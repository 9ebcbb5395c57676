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
    // The file in use, whether it exists or not: without any, the user's.
    static QString filePath();
    // Where the file is looked for, in order, when $KORVA_SETTINGS is not set.
    static QStringList searchedFiles();
    static QString environmentName(const QString &key);
};

} // namespace korva
