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
    {"ora_concat", -1, -1, guarded<concat>},
    {"ora_like", 2, 3, guarded<like>},
};

} // namespace

const ScalarFunction oraUpper{"ora_upper", 1, 1, guarded<upper>};
const ScalarFunction oraLower{"ora_lower", 1, 1, guarded<lower>};
const ScalarFunction oraInitcap{"ora_initcap", 1, 1, guarded<initcap>};
const ScalarFunction oraSubstr{"ora_substr", 2, 3, guarded<substr>};
const ScalarFunction oraTrim{"ora_trim", 1, 1, guarded<trimBoth>};
const ScalarFunction oraLtrim{"ora_ltrim", 1, 2, guarded<ltrim>};
const ScalarFunction oraRtrim{"ora_rtrim", 1, 2, guarded<rtrim>};
const ScalarFunction oraReplace{"ora_replace", 2, 3, guarded<replace>};
const ScalarFunction oraLpad{"ora_lpad", 2, 3, guarded<lpad>};
const ScalarFunction oraRpad{"ora_rpad", 2, 3, guarded<rpad>};
const ScalarFunction oraInstr{"ora_instr", 2, 4, guarded<instr>};
const ScalarFunction oraLength{"ora_length", 1, 1, guarded<length>};
const ScalarFunction oraChr{"ora_chr", 1, 1, guarded<chr>};
const ScalarFunction oraTranslate{"ora_translate", 3, 3, guarded<translate>};
const ScalarFunction oraTrimFrom{"ora_trim_from", 3, 3, guarded<trimFrom>};

std::span<const ScalarFunction> textFunctions()
{
    return functions;
}

} // namespace hostdb::runtime
