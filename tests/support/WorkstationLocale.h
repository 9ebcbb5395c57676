#pragma once

#include "platform/db/FormatSettings.h"

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>

namespace korva::test {

// A workstation's locale while it lives: Qt's default locale and the separators and formats the
// data layer takes from it (the module's own short date format stays); the earlier ones come back
// after.
class WorkstationLocale
{
public:
    explicit WorkstationLocale(const QLocale &locale);
    ~WorkstationLocale();
    WorkstationLocale(const WorkstationLocale &) = delete;
    WorkstationLocale &operator=(const WorkstationLocale &) = delete;

private:
    QLocale m_locale;
    db::FormatSettings m_settings;
};

// A locale a screen is checked in; `own` is the process's own, taken as the module finds it.
struct CheckedLocale
{
    QByteArray name;
    QLocale locale;
    bool own = false;
};
// Brazilian Portuguese and C, and the process's locale when it is one of them ("pt_BR.UTF-8" where
// the suite runs as the plants do).
QList<CheckedLocale> checkedLocales();

// A number written with Brazilian separators ("12.345,678"), written with the locale's instead.
QString inSeparatorsOf(const QString &brazilian, const QLocale &locale);

} // namespace korva::test
