/*
 * Turns numbers, dates and day counts into text or values and back, and compares each result with
 * a fixed expectation. The checks come in pairs: Qt Test calls the _data method first to fill a
 * table, then runs the method of the same name once for each row, which fetches its columns by
 * name. Separators and the short date reach the conversions through a FormatSettings argument, so
 * the rows set up no global settings.
 */
#include "platform/db/DayCount.h"
#include "platform/db/DisplayFormat.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace korva::db;

namespace {

FormatSettings brazilian()
{
    // Only the two separators differ from the defaults. Pictures keep comma for groups and point
    // for decimals, so 1234.5 through "##,###,##0.000" still comes out as 1.234,500.
    FormatSettings settings;
    settings.decimalSeparator = u',';
    settings.thousandSeparator = u'.';
    return settings;
}

// The defaults have to supply more than separators: the date tests pass these settings too and
// expect a day-first short date, with 07/03/2026 read as 7 March.
FormatSettings english()
{
    return FormatSettings{};
}

} // namespace

class DisplayFormatTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberPictures_data();
    void numberPictures();
    void plainNumberText_data();
    void plainNumberText();
    void datePictures_data();
    void datePictures();
    void readsFloatsStrictly_data();
    void readsFloatsStrictly();
    void readsIntegersStrictly_data();
    void readsIntegersStrictly();
    void readsDatesByShortFormat_data();
    void readsDatesByShortFormat();
    void dayCountsRoundTrip_data();
    void dayCountsRoundTrip();
};

void DisplayFormatTest::numberPictures_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("brazilianSeparators");
    QTest::addColumn<QString>("expected");

    const QString weight = u"##,###,##0.000"_s;
    QTest::newRow("weight, thousands, pt-BR") << 1234.5 << weight << true << u"1.234,500"_s;
    QTest::newRow("weight, millions, pt-BR") << 12345678.9 << weight << true << u"12.345.678,900"_s;
    QTest::newRow("weight, below one") << 0.25 << weight << true << u"0,250"_s;
    QTest::newRow("weight, zero") << 0.0 << weight << true << u"0,000"_s;
    QTest::newRow("weight, negative") << -1500.0 << weight << true << u"-1.500,000"_s;
    // The double nearest to 1.0005 lies slightly below the half, so rounding its exact binary
    // value would give 1.000. The expected 1.001 needs rounding that works on decimal digits.
    QTest::newRow("weight, rounds half up") << 1.0005 << weight << false << u"1.001"_s;
    QTest::newRow("weight, en separators") << 1234567.0 << weight << false << u"1,234,567.000"_s;
    // The picture has eight integer places but the value has ten digits. The extra digits are kept
    // and grouped by three as well, not cut off.
    QTest::newRow("weight, beyond the picture")
        << 1234567890.0 << weight << false << u"1,234,567,890.000"_s;
    QTest::newRow("optional decimals trimmed") << 2.5 << u"0.##"_s << false << u"2.5"_s;
    QTest::newRow("optional decimals gone") << 2.0 << u"0.##"_s << false << u"2"_s;
    // With no 0 in the picture, a zero value has no digit to show, and the separator goes with it.
    QTest::newRow("hashes only, zero") << 0.0 << u"#.##"_s << false << u""_s;
    QTest::newRow("leading zeros") << 42.0 << u"00000"_s << false << u"00042"_s;
    QTest::newRow("grouping without decimals")
        << 9876543.0 << u"#,##0"_s << false << u"9,876,543"_s;
    QTest::newRow("quoted suffix") << 12.5 << u"0.0 'kg'"_s << true << u"12,5 kg"_s;
    // Semicolons split a picture into sections for positive, negative and zero values. The
    // negative section gets the magnitude, so -3 becomes (3.00) with no minus sign of its own.
    QTest::newRow("negative section") << -3.0 << u"0.00;(0.00)"_s << false << u"(3.00)"_s;
    QTest::newRow("zero section") << 0.0 << u"0.00;(0.00);'nada'"_s << false << u"nada"_s;
    // The sign has to be decided after rounding: -0.0001 has no digit left at two decimals, and
    // -0.00 would fail here.
    QTest::newRow("tiny negative rounds to zero") << -0.0001 << u"0.00"_s << false << u"0.00"_s;
    // 12345 is 1.2345 times ten to the fourth, cut to two decimals by the picture. E+ writes the
    // plus sign and two zeros pad the exponent to 04.
    QTest::newRow("scientific") << 12345.0 << u"0.00E+00"_s << false << u"1.23E+04"_s;
    QTest::newRow("scientific negative exponent") << 0.00123 << u"0.0E-0"_s << false << u"1.2E-3"_s;
}

void DisplayFormatTest::numberPictures()
{
    QFETCH(double, value);
    QFETCH(QString, picture);
    QFETCH(bool, brazilianSeparators);
    QFETCH(QString, expected);
    QCOMPARE(format::formatFloat(value, picture, brazilianSeparators ? brazilian() : english()),
             expected);
}

void DisplayFormatTest::plainNumberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole") << 3.0 << u"3"_s;
    QTest::newRow("fraction") << 1234.5 << u"1234,5"_s;
    // Plain text stops at fifteen significant digits, which hides the binary noise a double shows
    // in its last places.
    QTest::newRow("fifteen digits") << 1.0 / 3.0 << u"0,333333333333333"_s;
    QTest::newRow("large") << 1e20 << u"1E20"_s;
    QTest::newRow("small") << 1e-7 << u"1E-7"_s;
}

void DisplayFormatTest::plainNumberText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(format::floatToText(value, brazilian()), expected);
    // An empty picture must give the same text as floatToText, so both calls share one expected
    // column.
    QCOMPARE(format::formatFloat(value, QString(), brazilian()), expected);
}

void DisplayFormatTest::datePictures_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("expected");

    const QDateTime afternoon(QDate(2026, 3, 7), QTime(14, 5, 9));
    const QDateTime midnight(QDate(2026, 3, 7), QTime(0, 0));
    QTest::newRow("short date") << afternoon << u"dd/mm/yyyy"_s << u"07/03/2026"_s;
    // Directly after the hours, mm means minutes, giving 14:05. In the row above the same letters
    // mean the month; a fixed meaning would print 14:03 here.
    QTest::newRow("minutes after hours") << afternoon << u"hh:mm"_s << u"14:05"_s;
    QTest::newRow("n is minutes") << afternoon << u"d/m/yy h:n:s"_s << u"7/3/26 14:5:9"_s;
    QTest::newRow("date and time")
        << afternoon << u"dd/mm/yyyy hh:nn:ss"_s << u"07/03/2026 14:05:09"_s;
    // The picture c writes the short date and adds the time only when it is not midnight, as the
    // next row shows.
    QTest::newRow("c with time") << afternoon << u"c"_s << u"07/03/2026 14:05:09"_s;
    QTest::newRow("c at midnight") << midnight << u"c"_s << u"07/03/2026"_s;
    QTest::newRow("quoted text") << afternoon << u"'dia' dd"_s << u"dia 07"_s;
    // An am/pm mark anywhere in the picture changes how the earlier hh is written: 14 becomes 02.
    QTest::newRow("twelve hours") << afternoon << u"hh:nn am/pm"_s << u"02:05 pm"_s;
    QTest::newRow("invalid date") << QDateTime() << u"dd/mm/yyyy"_s << u""_s;
}

void DisplayFormatTest::datePictures()
{
    QFETCH(QDateTime, value);
    QFETCH(QString, picture);
    QFETCH(QString, expected);
    QCOMPARE(format::formatDateTime(value, picture, english()), expected);
}

void DisplayFormatTest::readsFloatsStrictly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("expected");

    QTest::newRow("integer") << u"3"_s << true << 3.0;
    QTest::newRow("module separator") << u"2,5"_s << true << 2.5;
    QTest::newRow("blanks around") << u"  7 "_s << true << 7.0;
    QTest::newRow("signed exponent") << u"-1,5E2"_s << true << -150.0;
    // The point is the thousand separator in these settings. It must be refused in input, since
    // skipping it as a group mark would turn 2.5 into 25.
    QTest::newRow("other separator") << u"2.5"_s << false << 0.0;
    QTest::newRow("empty") << u""_s << false << 0.0;
    QTest::newRow("letters") << u"abc"_s << false << 0.0;
    QTest::newRow("trailing letter") << u"3x"_s << false << 0.0;
    QTest::newRow("lone separator") << u","_s << false << 0.0;
    QTest::newRow("bare exponent") << u"1E"_s << false << 0.0;
    // Unicode counts this character as a digit, so a reader that relies on QChar::isDigit would
    // let it through.
    QTest::newRow("arabic digits") << u"\u0663"_s << false << 0.0;
}

void DisplayFormatTest::readsFloatsStrictly()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, expected);
    const auto value = format::textToFloat(text, brazilian());
    QCOMPARE(value.has_value(), valid);
    // An empty optional may not be dereferenced; the expected value of a refused row is only a
    // filler.
    if (valid)
        QCOMPARE(*value, expected);
}

void DisplayFormatTest::readsIntegersStrictly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("expected");

    QTest::newRow("two") << u"2"_s << true << 2;
    QTest::newRow("negative") << u"-17"_s << true << -17;
    QTest::newRow("leading blanks") << u"  3"_s << true << 3;
    QTest::newRow("largest") << u"2147483647"_s << true << 2147483647;
    // The smallest int is built by subtraction because 2147483648 alone does not fit an int, and
    // the cast keeps the type that the column was declared with.
    QTest::newRow("smallest") << u"-2147483648"_s << true << int(-2147483647 - 1);
    QTest::newRow("overflow") << u"2147483648"_s << false << 0;
    QTest::newRow("huge") << u"99999999999999999999"_s << false << 0;
    // Blanks are accepted in front of an integer but not behind it, while the float reader above
    // accepts both.
    QTest::newRow("trailing blank") << u"3 "_s << false << 0;
    QTest::newRow("decimal") << u"2.0"_s << false << 0;
    QTest::newRow("empty") << u""_s << false << 0;
    QTest::newRow("sign only") << u"-"_s << false << 0;
    QTest::newRow("word") << u"two"_s << false << 0;
}

void DisplayFormatTest::readsIntegersStrictly()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, expected);
    const auto value = format::textToInteger(text);
    QCOMPARE(value.has_value(), valid);
    if (valid)
        QCOMPARE(*value, expected);
}

void DisplayFormatTest::readsDatesByShortFormat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");

    QTest::newRow("date") << u"07/03/2026"_s << QDateTime(QDate(2026, 3, 7), QTime(0, 0));
    QTest::newRow("date and time")
        << u"07/03/2026 14:05:09"_s << QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9));
    QTest::newRow("without seconds")
        << u"7/3/2026 14:05"_s << QDateTime(QDate(2026, 3, 7), QTime(14, 5));
    // A day outside the month is refused, not rolled over to 3 March.
    QTest::newRow("no such day") << u"31/02/2026"_s << QDateTime();
    QTest::newRow("not a date") << u"yesterday"_s << QDateTime();
    QTest::newRow("bad hour") << u"07/03/2026 25:00"_s << QDateTime();
}

void DisplayFormatTest::readsDatesByShortFormat()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const auto value = format::textToDateTime(text, english());
    // A refusal is folded into an invalid QDateTime, so a single column can describe both
    // outcomes.
    QCOMPARE(value.value_or(QDateTime()), expected);
}

void DisplayFormatTest::dayCountsRoundTrip_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<double>("days");

    // Day zero is 30 December 1899. Noon on 1 January 1900 is two days and a half later, hence 2.5
    // in the next row.
    QTest::newRow("epoch") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
    QTest::newRow("noon") << QDateTime(QDate(1900, 1, 1), QTime(12, 0)) << 2.5;
    // Three hours are 3/24 of a day, 0.125, which a double holds exactly.
    QTest::newRow("three hours") << QDateTime(QDate(2026, 1, 1), QTime(3, 0)) << 46023.125;
}

void DisplayFormatTest::dayCountsRoundTrip()
{
    QFETCH(QDateTime, value);
    QFETCH(double, days);
    QCOMPARE(toDayCount(value), days);
    QCOMPARE(fromDayCount(days), value);
}

QTEST_GUILESS_MAIN(DisplayFormatTest)
#include "tst_displayformat.moc"
