#include "hostdb/adapter/values/DateLanguage.h"

#include "platform/sqltext/OracleError.h"

#include <QRegularExpression>
#include <algorithm>

namespace hostdb {

namespace {

qsizetype longest(const QStringList &names)
{
    qsizetype width = 0;
    for (const QString &name : names)
        width = std::max(width, name.size());
    return width;
}

} // namespace

DateLanguage::DateLanguage(QStringList months, QStringList days)
    : m_months(std::move(months)), m_days(std::move(days)), m_monthWidth(longest(m_months)),
      m_dayWidth(longest(m_days))
{
}

const DateLanguage &DateLanguage::english()
{
    static const DateLanguage language(
        {QStringLiteral("JANUARY"), QStringLiteral("FEBRUARY"), QStringLiteral("MARCH"),
         QStringLiteral("APRIL"), QStringLiteral("MAY"), QStringLiteral("JUNE"),
         QStringLiteral("JULY"), QStringLiteral("AUGUST"), QStringLiteral("SEPTEMBER"),
         QStringLiteral("OCTOBER"), QStringLiteral("NOVEMBER"), QStringLiteral("DECEMBER")},
        {QStringLiteral("MONDAY"), QStringLiteral("TUESDAY"), QStringLiteral("WEDNESDAY"),
         QStringLiteral("THURSDAY"), QStringLiteral("FRIDAY"), QStringLiteral("SATURDAY"),
         QStringLiteral("SUNDAY")});
    return language;
}

const DateLanguage *DateLanguage::named(const QString &nlsLanguage)
{
    const QString name = nlsLanguage.simplified().toUpper();
    if (name == QLatin1String("AMERICAN") || name == QLatin1String("ENGLISH"))
        return &english();
    if (name == QLatin1String("BRAZILIAN PORTUGUESE") || name == QLatin1String("PORTUGUESE")) {
        static const DateLanguage language(
            {QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
             QStringLiteral("ABRIL"), QStringLiteral("MAIO"), QStringLiteral("JUNHO"),
             QStringLiteral("JULHO"), QStringLiteral("AGOSTO"), QStringLiteral("SETEMBRO"),
             QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO")},
            {QStringLiteral("SEGUNDA-FEIRA"), QStringLiteral("TERÇA-FEIRA"),
             QStringLiteral("QUARTA-FEIRA"), QStringLiteral("QUINTA-FEIRA"),
             QStringLiteral("SEXTA-FEIRA"), QStringLiteral("SÁBADO"), QStringLiteral("DOMINGO")});
        return &language;
    }
    return nullptr;
}

const DateLanguage &DateLanguage::ofSession(const QString &nlsLanguage)
{
    const DateLanguage *language = named(nlsLanguage);
    return language ? *language : english();
}

const DateLanguage &DateLanguage::ofParameter(const QString &parameter)
{
    static const QRegularExpression form(
        QStringLiteral("^\\s*NLS_DATE_LANGUAGE\\s*=\\s*('?)([A-Z ]+)\\1\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(parameter);
    if (!match.hasMatch())
        throw OracleError(12702, QStringLiteral("invalid NLS parameter string used in SQL "
                                                "function"));
    if (const DateLanguage *language = named(match.captured(2)))
        return *language;
    throw OracleError(900, QStringLiteral("invalid SQL statement: NLS_DATE_LANGUAGE %1 is not "
                                          "supported by the stand-in")
                               .arg(match.captured(2).simplified().toUpper()));
}

} // namespace hostdb
