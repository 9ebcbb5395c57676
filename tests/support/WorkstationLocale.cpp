#include "tests/support/WorkstationLocale.h"

namespace korva::test {

WorkstationLocale::WorkstationLocale(const QLocale &locale)
    : m_settings(db::FormatSettings::global())
{
    QLocale::setDefault(locale);
    db::FormatSettings settings = db::FormatSettings::fromLocale(locale);
    settings.shortDateFormat = m_settings.shortDateFormat;
    db::FormatSettings::global() = settings;
}

WorkstationLocale::~WorkstationLocale()
{
    QLocale::setDefault(m_locale);
    db::FormatSettings::global() = m_settings;
}

QList<CheckedLocale> checkedLocales()
{
    QList<CheckedLocale> locales{{"pt_BR", QLocale(QLocale::Portuguese, QLocale::Brazil)},
                                 {"C", QLocale::c()}};
    const QLocale own = QLocale::system();
    for (const CheckedLocale &checked : QList<CheckedLocale>(locales)) {
        if (checked.locale.name() == own.name())
            locales.append({"the process's own, " + checked.name, own, true});
    }
    return locales;
}

QString inSeparatorsOf(const QString &brazilian, const QLocale &locale)
{
    QString text;
    for (const QChar c : brazilian) {
        if (c == QLatin1Char('.'))
            text += locale.groupSeparator();
        else if (c == QLatin1Char(','))
            text += locale.decimalPoint();
        else
            text += c;
    }
    return text;
}

} // namespace korva::test
