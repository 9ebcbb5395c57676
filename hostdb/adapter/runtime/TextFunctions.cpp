#include "hostdb/adapter/runtime/TextFunctions.h"

#include "hostdb/adapter/values/OracleText.h"

namespace hostdb::runtime {

namespace {

void concat(sqlite3_context *context, int argc, Values argv)
{
    QString out;
    for (int i = 0; i < argc; ++i)
        out += textOf(argv[i]);
    if (out.size() > qsizetype(4 * 32767))
        throw OracleText::tooLong();
    resultText(context, out);
}

void like(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    std::optional<QChar> escape;
    if (argc > 2) {
        const QString text = textOf(argv[2]);
        if (text.size() != 1)
            throw OracleError(1425, QStringLiteral("escape character must be character string of "
                                                   "length 1"));
        escape = text.at(0);
    }
    sqlite3_result_int(context, OracleText::like(textOf(argv[0]), textOf(argv[1]), escape) ? 1 : 0);
}

void upper(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    resultText(context, textOf(argv[0]).toUpper());
}

void lower(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    resultText(context, textOf(argv[0]).toLower());
}

void initcap(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    resultText(context, OracleText::initcap(textOf(argv[0])));
}

void substr(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    std::optional<double> length;
    if (argc > 2)
        length = numberOf(argv[2]);
    const std::optional<QString> part =
        OracleText::substr(textOf(argv[0]), numberOf(argv[1]), length);
    resultText(context, part.value_or(QString()));
}

void trimBoth(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    resultText(context, OracleText::trim(textOf(argv[0]), QStringLiteral(" "), true, true));
}

void trimSide(sqlite3_context *context, int argc, Values argv, bool leading)
{
    requireValues(argc, argv);
    const QString set = argc > 1 ? textOf(argv[1]) : QStringLiteral(" ");
    resultText(context, OracleText::trim(textOf(argv[0]), set, leading, !leading));
}

void ltrim(sqlite3_context *context, int argc, Values argv)
{
    trimSide(context, argc, argv, true);
}

void rtrim(sqlite3_context *context, int argc, Values argv)
{
    trimSide(context, argc, argv, false);
}

void replace(sqlite3_context *context, int argc, Values argv)
{
    if (isNull(argv[0]))
        throw NullResult();
    resultText(context, OracleText::replace(textOf(argv[0]), textOf(argv[1]),
                                            argc > 2 ? textOf(argv[2]) : QString()));
}

void pad(sqlite3_context *context, int argc, Values argv, bool left)
{
    requireValues(argc, argv);
    const QString fill = argc > 2 ? textOf(argv[2]) : QStringLiteral(" ");
    resultText(context, OracleText::pad(textOf(argv[0]), integerOf(argv[1]), fill, left));
}

void lpad(sqlite3_context *context, int argc, Values argv)
{
    pad(context, argc, argv, true);
}

void rpad(sqlite3_context *context, int argc, Values argv)
{
    pad(context, argc, argv, false);
}

void instr(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const qint64 position = argc > 2 ? integerOf(argv[2]) : 1;
    const qint64 occurrence = argc > 3 ? integerOf(argv[3]) : 1;
    sqlite3_result_int64(context,
                         OracleText::instr(textOf(argv[0]), textOf(argv[1]), position, occurrence));
}

void length(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    sqlite3_result_int64(context, textOf(argv[0]).size());
}

void chr(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const qint64 code = integerOf(argv[0]);
    if (code < 1 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        throw NullResult();
    const auto codePoint = char32_t(code);
    resultText(context, QString::fromUcs4(&codePoint, 1));
}

void translate(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QString from = textOf(argv[1]);
    const QString to = textOf(argv[2]);
    QString out;
    for (const QChar c : textOf(argv[0])) {
        const qsizetype at = from.indexOf(c);
        if (at < 0)
            out.append(c);
        else if (at < to.size())
            out.append(to.at(at));
    }
    resultText(context, out);
}

// ora_trim_from(side, set, text): the set is one character.
void trimFrom(sqlite3_context *context, int argc, Values argv)
{
    requireValues(argc, argv);
    const QString side = textOf(argv[0]);
    const QString set = textOf(argv[1]);
    if (set.size() != 1)
        throw OracleError(30001, QStringLiteral("trim set should have only one character"));
    resultText(context, OracleText::trim(textOf(argv[2]), set, side != QLatin1String("TRAILING"),
                                         side != QLatin1String("LEADING")));
}

const ScalarFunction functions[] = {
    {"ora_concat", -1, guarded<concat>},      {"ora_like", 2, guarded<like>},
    {"ora_like", 3, guarded<like>},           {"ora_upper", 1, guarded<upper>},
    {"ora_lower", 1, guarded<lower>},         {"ora_initcap", 1, guarded<initcap>},
    {"ora_substr", 2, guarded<substr>},       {"ora_substr", 3, guarded<substr>},
    {"ora_trim", 1, guarded<trimBoth>},       {"ora_ltrim", 1, guarded<ltrim>},
    {"ora_ltrim", 2, guarded<ltrim>},         {"ora_rtrim", 1, guarded<rtrim>},
    {"ora_rtrim", 2, guarded<rtrim>},         {"ora_replace", 2, guarded<replace>},
    {"ora_replace", 3, guarded<replace>},     {"ora_lpad", 2, guarded<lpad>},
    {"ora_lpad", 3, guarded<lpad>},           {"ora_rpad", 2, guarded<rpad>},
    {"ora_rpad", 3, guarded<rpad>},           {"ora_instr", 2, guarded<instr>},
    {"ora_instr", 3, guarded<instr>},         {"ora_instr", 4, guarded<instr>},
    {"ora_length", 1, guarded<length>},       {"ora_chr", 1, guarded<chr>},
    {"ora_translate", 3, guarded<translate>}, {"ora_trim_from", 3, guarded<trimFrom>},
};

} // namespace

std::span<const ScalarFunction> textFunctions()
{
    return functions;
}

} // namespace hostdb::runtime
