#pragma once

#include "hostdb/adapter/values/DateLanguage.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace hostdb {

// Oracle's conversions between dates, numbers and text, on the stand-in's representations
// (dates as 'YYYY-MM-DD HH:MM:SS'). Failures throw OracleError.
class OracleFormat
{
public:
    // The session's date format for implicit conversions.
    static QString sessionDateFormat();

    static std::optional<QDateTime> parseStoredDate(const QString &text);
    static QString storedDate(const QDateTime &dateTime);

    // A number as Oracle writes it without a format: 5, .5, -1.25.
    static QString numberText(double value);
    static std::optional<double> parseNumber(const QString &text);

    // Month and day names are the language's.
    static QString formatDate(const QDateTime &dateTime, const QString &model,
                              const DateLanguage &language = DateLanguage::english());
    // G and D write `characters`, the decimal character then the group separator.
    static QString formatNumber(double value, const QString &model,
                                const QString &characters = QStringLiteral(".,"));
    // TO_NUMBER's text read in a model: the number's plain text; ORA-01722 when it does not fit.
    static QString parseNumberInModel(const QString &text, const QString &model,
                                      const QString &characters = QStringLiteral(".,"));
    // The characters of "NLS_NUMERIC_CHARACTERS = ',.'" (ORA-12702 for another parameter).
    static QString numericCharacters(const QString &parameter);
    // Also takes a date's stored text, as binds carry dates.
    static QDateTime parseDate(const QString &text, const QString &model,
                               const DateLanguage &language = DateLanguage::english());
    // Only as the model reads it.
    static QDateTime parseDateInModel(const QString &text, const QString &model,
                                      const DateLanguage &language = DateLanguage::english());

    static QDateTime truncateDate(const QDateTime &dateTime, const QString &model);
    static QDateTime roundDate(const QDateTime &dateTime, const QString &model);
    static QDateTime addDays(const QDateTime &dateTime, double days);
    static QDateTime addMonths(const QDateTime &dateTime, int months);
};

} // namespace hostdb
