#include "hostdb/adapter/runtime/DateFunctions.h"

#include "hostdb/adapter/runtime/SessionValues.h"
#include "hostdb/adapter/values/DecimalValue.h"
#include "hostdb/adapter/values/OracleFormat.h"

#include <QHash>
#include <cstdlib>

namespace hostdb::runtime {

namespace {

void sysdate(sqlite3_context *context, int, Values)
{
    resultDate(context, (*static_cast<const ServerClock *>(sqlite3_user_data(context)))());
}

// The language of the call's NLS parameter, else the session's.
const DateLanguage &dateLanguage(sqlite3_context *context, int argc, Values argv, int parameter)
{
    if (argc > parameter)
        return DateLanguage::ofParameter(textOf(argv[parameter]));
    return DateLanguage::ofSession(
        (*static_cast<const SessionLanguage *>(sqlite3_user_data(context)))());
}

// ora_to_char(value, kind [, model [, nls]]); kind is what the translator knew: 'D', 'N', 'T'
// or '?'.
void toChar(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QString kind = textOf(argv[1]);
    sqlite3_value *value = argv[0];
    std::optional<QDateTime> date;
    if (!isNumeric(value) && kind != QLatin1String("N") && kind != QLatin1String("T"))
        date = dateOf(value);
    if (kind == QLatin1String("D") && !date)
        date = requiredDate(value);
    if (date) {
        const QString model = argc > 2 ? textOf(argv[2]) : OracleFormat::sessionDateFormat();
        resultText(context,
                   OracleFormat::formatDate(*date, model, dateLanguage(context, argc, argv, 3)));
        return;
    }
    if (argc < 3) {
        resultText(context, textOf(value));
        return;
    }
    const QString characters =
        argc > 3 ? OracleFormat::numericCharacters(textOf(argv[3])) : QStringLiteral(".,");
    resultText(context, OracleFormat::formatNumber(numberOf(value), textOf(argv[2]), characters));
}

void toDate(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QString model = argc > 1 ? textOf(argv[1]) : OracleFormat::sessionDateFormat();
    resultDate(context, OracleFormat::parseDate(textOf(argv[0]), model,
                                                dateLanguage(context, argc, argv, 2)));
}

// ora_text_to_date(text [, model [, nls]]): TO_DATE of a text, read in the model alone.
void textToDate(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QString model = argc > 1 ? textOf(argv[1]) : OracleFormat::sessionDateFormat();
    resultDate(context, OracleFormat::parseDateInModel(textOf(argv[0]), model,
                                                       dateLanguage(context, argc, argv, 2)));
}

// ora_store_date(x [, 'T']): x as a DATE column takes it; a text in the session's format, or
// (without 'T', when x may be a bind) a date's stored text.
void storeDate(sqlite3_context *context, int argc, Values argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(context);
        return;
    }
    if (isNumeric(argv[0]))
        throw OracleError(932, QStringLiteral("inconsistent datatypes: expected DATE got NUMBER"));
    const QString text = textOf(argv[0]);
    const DateLanguage &language = dateLanguage(context, 0, argv, 0);
    resultDate(
        context,
        argc > 1 ? OracleFormat::parseDateInModel(text, OracleFormat::sessionDateFormat(), language)
                 : OracleFormat::parseDate(text, OracleFormat::sessionDateFormat(), language));
}

void addMonths(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const qint64 months = integerOf(argv[1]);
    if (std::llabs(months) > 120000)
        throw OracleError(1841, QStringLiteral("(full) year must be between -4713 and +9999, and "
                                               "not be 0"));
    resultDate(context, OracleFormat::addMonths(requiredDate(argv[0]), int(months)));
}

void lastDay(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QDateTime date = requiredDate(argv[0]);
    const QDate day(date.date().year(), date.date().month(), date.date().daysInMonth());
    resultDate(context, QDateTime(day, date.time(), Qt::UTC));
}

// ora_extract(field, date)
void extract(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QString field = textOf(argv[0]);
    const QDateTime date = requiredDate(argv[1]);
    static const QHash<QString, int (*)(const QDateTime &)> fields = {
        {QStringLiteral("YEAR"), [](const QDateTime &d) { return d.date().year(); }},
        {QStringLiteral("MONTH"), [](const QDateTime &d) { return d.date().month(); }},
        {QStringLiteral("DAY"), [](const QDateTime &d) { return d.date().day(); }},
        {QStringLiteral("HOUR"), [](const QDateTime &d) { return d.time().hour(); }},
        {QStringLiteral("MINUTE"), [](const QDateTime &d) { return d.time().minute(); }},
        {QStringLiteral("SECOND"), [](const QDateTime &d) { return d.time().second(); }},
    };
    const auto it = fields.constFind(field);
    if (it == fields.constEnd())
        throw OracleError(30076, QStringLiteral("invalid extract field for extract source"));
    sqlite3_result_int(context, (*it)(date));
}

bool lastDayOfMonth(const QDate &date)
{
    return date.day() == date.daysInMonth();
}

// Whole months when the days of month match or both are last days, else by a 31-day month.
void monthsBetween(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QDateTime later = requiredDate(argv[0]);
    const QDateTime earlier = requiredDate(argv[1]);
    const QDate a = later.date();
    const QDate b = earlier.date();
    const qint64 months = qint64(a.year() - b.year()) * 12 + (a.month() - b.month());
    if (a.day() == b.day() || (lastDayOfMonth(a) && lastDayOfMonth(b))) {
        sqlite3_result_int64(context, months);
        return;
    }
    const qint64 seconds =
        qint64(a.day() - b.day()) * 86400 +
        (later.time().msecsSinceStartOfDay() - earlier.time().msecsSinceStartOfDay()) / 1000;
    DecimalValue::result(context, OracleNumber(months) +
                                      OracleNumber(seconds) / OracleNumber(qint64(31 * 86400)));
}

// Day names in the languages the plants' sessions use, full and abbreviated; Monday is 1.
int weekday(const QString &name)
{
    static const QHash<QString, int> days = [] {
        QHash<QString, int> table;
        const char *const english[] = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                       "FRIDAY", "SATURDAY", "SUNDAY"};
        const char *const portuguese[] = {"SEGUNDA-FEIRA", "TERÇA-FEIRA", "QUARTA-FEIRA",
                                          "QUINTA-FEIRA",  "SEXTA-FEIRA", "SÁBADO",
                                          "DOMINGO"};
        for (int day = 0; day < 7; ++day) {
            for (const QString &name :
                 {QString::fromUtf8(english[day]), QString::fromUtf8(portuguese[day])}) {
                table.insert(name, day + 1);
                table.insert(name.left(3), day + 1);
            }
        }
        return table;
    }();
    // Whatever follows a day's abbreviation is ignored.
    const QString written = name.trimmed().toUpper();
    return days.value(written, days.value(written.left(3), 0));
}

void nextDay(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QDateTime date = requiredDate(argv[0]);
    const int wanted = weekday(textOf(argv[1]));
    if (wanted == 0)
        throw OracleError(1846, QStringLiteral("not a valid day of the week"));
    int ahead = (wanted - date.date().dayOfWeek() + 7) % 7;
    if (ahead == 0)
        ahead = 7;
    resultDate(context, date.addDays(ahead));
}

const ScalarFunction sysdateRow{"ora_sysdate", 0, 0, guarded<sysdate>};

const ScalarFunction conversions[] = {
    {"ora_store_date", 1, 2, guarded<storeDate>, true},
    {"ora_text_to_date", 1, 3, guarded<textToDate>, true},
};

} // namespace

const ScalarFunction oraAddMonths{"ora_add_months", 2, 2, guarded<addMonths>};
const ScalarFunction oraLastDay{"ora_last_day", 1, 1, guarded<lastDay>};
const ScalarFunction oraExtract{"ora_extract", 2, 2, guarded<extract>};
const ScalarFunction oraMonthsBetween{"ora_months_between", 2, 2, guarded<monthsBetween>};
const ScalarFunction oraNextDay{"ora_next_day", 2, 2, guarded<nextDay>};
const ScalarFunction oraToChar{"ora_to_char", 2, 4, guarded<toChar>, true};
const ScalarFunction oraToDate{"ora_to_date", 1, 3, guarded<toDate>, true};

const ScalarFunction &sysdateFunction()
{
    return sysdateRow;
}

std::span<const ScalarFunction> dateConversions()
{
    return conversions;
}

} // namespace hostdb::runtime
