#pragma once

#include <QString>
#include <QVariant>

namespace korva {

// Site settings of the module and the stand-in: an INI file plus environment overrides.
// The file is $KORVA_SETTINGS, else korva.ini in the user's configuration folder. A key
// "group/name" is overridden by the variable KORVA_GROUP_NAME (upper case, '/' as '_').
class Settings
{
public:
    static QVariant value(const QString &key, const QVariant &defaultValue = {});
    static QString text(const QString &key, const QString &defaultValue = {});
    // The file in use, whether it exists or not.
    static QString filePath();
    static QString environmentName(const QString &key);
};

} // namespace korva
