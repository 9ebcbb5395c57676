#include "host/HostOptions.h"

#include "platform/settings/Settings.h"

#include <QCommandLineParser>
#include <QDir>

namespace {

// Options are added here, one line each, and read back in readOptions().
struct Parser
{
    QCommandLineParser parser;
    QCommandLineOption headless{QStringLiteral("headless"),
                                QStringLiteral("Runs without a window: hands over, calls DBSync, "
                                               "prints the result and exits.")};
    QCommandLineOption database{QStringLiteral("db"),
                                QStringLiteral("The database: the stand-in's file (created with a "
                                               "small demo data set when missing), or the server "
                                               "of the backend database/backend names (default: "
                                               "database/serverName, else korva-demo.db)."),
                                QStringLiteral("FILE")};
    QCommandLineOption module{
        QStringLiteral("module"),
        QStringLiteral("The module library (default: libkorva_etiqueta.so "
                       "beside the program, in ../lib or where it was installed)."),
        QStringLiteral("FILE")};
    QCommandLineOption language{QStringLiteral("language"),
                                QStringLiteral("The LANGUAGE handed over: 1 Portuguese, 2 Spanish, "
                                               "3 English."),
                                QStringLiteral("N"), QStringLiteral("1")};
    QCommandLineOption company{QStringLiteral("company"),
                               QStringLiteral("The DEFAULT COMPANY handed over and made current."),
                               QStringLiteral("N"), QStringLiteral("1")};
    QCommandLineOption scan{QStringLiteral("scan"),
                            QStringLiteral("A barcode to read in the label inquiry (repeatable)."),
                            QStringLiteral("CODE")};
    QCommandLineOption screenshots{QStringLiteral("screenshots"),
                                   QStringLiteral("Writes pictures of the windows into DIR."),
                                   QStringLiteral("DIR")};
    QCommandLineOption virtualReader{
        QStringLiteral("virtual-reader"),
        QStringLiteral("Plays a serial barcode reader on a pseudo-terminal and writes PORT.INI "
                       "for it in the working directory.")};
    QCommandLineOption readerScan{
        QStringLiteral("reader-scan"),
        QStringLiteral("A barcode the virtual reader sends (repeatable): one a second in the "
                       "window; headless, each once the one before it was handled."),
        QStringLiteral("CODE")};
    QCommandLineOption readerUnplug{
        QStringLiteral("reader-unplug"),
        QStringLiteral("Pulls the virtual reader out, at this place among the --reader-scan "
                       "steps.")};
    QCommandLineOption readerPlug{
        QStringLiteral("reader-plug"),
        QStringLiteral("Puts the virtual reader back, at this place among the --reader-scan "
                       "steps.")};

    QCommandLineOption search{
        QStringLiteral("search"),
        QStringLiteral("Headless: a scripted search in the dialog of this instance name "
                       "(F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, "
                       "F_PesquisaGlobal5Report), by default with its menu's sample query."),
        QStringLiteral("DIALOG")};
    QCommandLineOption searchSql{QStringLiteral("search-sql"),
                                 QStringLiteral("The SQL the dialog is opened with."),
                                 QStringLiteral("SQL")};
    QCommandLineOption resultField{QStringLiteral("result-field"),
                                   QStringLiteral("Open's ResultField (the record's for the "
                                                  "multi-select dialog, 0-based there)."),
                                   QStringLiteral("N")};
    QCommandLineOption defaultField{QStringLiteral("default-field"),
                                    QStringLiteral("Open's DefaultField."), QStringLiteral("N")};
    QCommandLineOption defaultOperator{QStringLiteral("default-operator"),
                                       QStringLiteral("Open's DefaultOperator."),
                                       QStringLiteral("N")};
    QCommandLineOption style{QStringLiteral("style"),
                             QStringLiteral("word (the search row, default) or single; the first "
                                            "generation's WordSearch."),
                             QStringLiteral("STYLE")};
    QCommandLineOption orderField{QStringLiteral("order-field"),
                                  QStringLiteral("The grid generation's OrderField; empty for "
                                                 "none."),
                                  QStringLiteral("NAME")};
    QCommandLineOption multiple{QStringLiteral("multiple"),
                                QStringLiteral("Multi-select dialog: utilizaMultiplasSelecao on "
                                               "(--single-selection turns it off).")};
    QCommandLineOption singleSelection{QStringLiteral("single-selection"),
                                       QStringLiteral("Multi-select dialog: one row only.")};
    QCommandLineOption activeField{QStringLiteral("active-field"),
                                   QStringLiteral("Multi-select dialog: nomeCampoAtivo."),
                                   QStringLiteral("NAME")};
    QCommandLineOption hideActiveBoxes{QStringLiteral("hide-active-boxes"),
                                       QStringLiteral("Multi-select dialog: "
                                                      "EscondeCheckAtivoInativo.")};
    QCommandLineOption word{QStringLiteral("word"),
                            QStringLiteral("The word typed in the search box, then Enter."),
                            QStringLiteral("TEXT")};
    QCommandLineOption searchOperator{QStringLiteral("operator"),
                                      QStringLiteral("The operator chosen (Contendo, Iniciado, "
                                                     "Finalizado, =, <, <=, >, >=, <>)."),
                                      QStringLiteral("OP")};
    QCommandLineOption caseMode{QStringLiteral("case"),
                                QStringLiteral("The case mode: upper, lower or exact."),
                                QStringLiteral("MODE")};
    QCommandLineOption mark{QStringLiteral("mark"),
                            QStringLiteral("Multi-select dialog: ticks row N of the grid, "
                                           "1-based (repeatable)."),
                            QStringLiteral("N")};
    QCommandLineOption markAll{QStringLiteral("mark-all"),
                               QStringLiteral("Multi-select dialog: Selecionar Todos.")};
    QCommandLineOption check{
        QStringLiteral("check"),
        QStringLiteral("Checks, after the hand-over and without writing, that the database "
                       "answers every statement of the module; exits with 0 when all pass.")};
    QCommandLineOption version{QStringLiteral("version"),
                               QStringLiteral("Prints the version and exits.")};
    QCommandLineOption cancel{QStringLiteral("cancel"),
                              QStringLiteral("Answers the dialog with Cancela instead of OK.")};

    Parser()
    {
        parser.setApplicationDescription(QStringLiteral(
            "Demo host: opens the stand-in database, hands it over to the module and offers the "
            "module's screens.\n\n"
            "  korva-host [--db FILE] [--language N] [--company N] [--module FILE]\n"
            "             [--virtual-reader [--reader-scan CODE | --reader-unplug | "
            "--reader-plug]...]\n"
            "  korva-host --headless [--db FILE] [--scan CODE]... [--screenshots DIR]\n"
            "             [--reader-scan CODE | --reader-unplug | --reader-plug]...\n"
            "  korva-host --headless [--db FILE] --search DIALOG [search options]\n"
            "  korva-host --check [--db FILE]\n"
            "  korva-host --version"));
        parser.addHelpOption();
        parser.addOption(version);
        parser.addOption(check);
        parser.addOptions({headless,     database,
                           module,       language,
                           company,      scan,
                           screenshots,  virtualReader,
                           readerScan,   readerUnplug,
                           readerPlug,   search,
                           searchSql,    resultField,
                           defaultField, defaultOperator,
                           style,        orderField,
                           multiple,     singleSelection,
                           activeField,  hideActiveBoxes,
                           word,         searchOperator,
                           caseMode,     mark,
                           markAll,      cancel});
    }
};

bool readNumber(const QString &text, int &number)
{
    bool ok = false;
    number = text.toInt(&ok);
    return ok;
}

// The parser keeps the order of the options it found, and each option's values in order.
QList<ReaderStep> readerSteps(const Parser &p)
{
    QList<ReaderStep> steps;
    const QStringList codes = p.parser.values(p.readerScan);
    qsizetype nextCode = 0;
    for (const QString &name : p.parser.optionNames()) {
        if (p.readerScan.names().contains(name) && nextCode < codes.size())
            steps.append({ReaderStep::Kind::Scan, codes.at(nextCode++)});
        else if (p.readerUnplug.names().contains(name))
            steps.append({ReaderStep::Kind::Unplug, QString()});
        else if (p.readerPlug.names().contains(name))
            steps.append({ReaderStep::Kind::Plug, QString()});
    }
    return steps;
}

// Replaces the number when the option is given; false when its value is not a whole number.
bool readOptionalNumber(const Parser &p, const QCommandLineOption &option, int &number)
{
    return !p.parser.isSet(option) || readNumber(p.parser.value(option), number);
}

QString readSearchCall(const Parser &p, SearchCall &call)
{
    if (p.parser.isSet(p.searchSql))
        call.sql = p.parser.value(p.searchSql);
    if (!readOptionalNumber(p, p.resultField, call.resultField) ||
        !readOptionalNumber(p, p.defaultField, call.defaultField) ||
        !readOptionalNumber(p, p.defaultOperator, call.defaultOperator))
        return QStringLiteral("--result-field, --default-field and --default-operator need "
                              "whole numbers");
    const QString style = p.parser.value(p.style);
    if (!style.isEmpty() && style != QStringLiteral("word") && style != QStringLiteral("single"))
        return QStringLiteral("--style is word or single");
    if (!style.isEmpty())
        call.wordSearch = style == QStringLiteral("word");
    if (p.parser.isSet(p.orderField))
        call.orderField = p.parser.value(p.orderField);
    if (p.parser.isSet(p.multiple) || p.parser.isSet(p.singleSelection))
        call.multipleSelection = !p.parser.isSet(p.singleSelection);
    if (p.parser.isSet(p.activeField))
        call.activeField = p.parser.value(p.activeField);
    call.hideActiveBoxes = call.hideActiveBoxes || p.parser.isSet(p.hideActiveBoxes);
    return {};
}

QString readSearch(const Parser &p, std::optional<SearchScript> &search)
{
    if (!p.parser.isSet(p.search))
        return {};
    const SearchCall *sample = searchSample(p.parser.value(p.search));
    if (!sample) {
        QStringList dialogs;
        for (const SearchCall &each : searchSamples())
            dialogs << each.dialog;
        return QStringLiteral("--search names no dialog: %1 (the dialogs are %2)")
            .arg(p.parser.value(p.search), dialogs.join(QStringLiteral(", ")));
    }
    SearchScript script;
    script.call = *sample;
    if (QString error = readSearchCall(p, script.call); !error.isEmpty())
        return error;
    script.typesWord = p.parser.isSet(p.word);
    script.word = p.parser.value(p.word);
    script.operatorText = p.parser.value(p.searchOperator);
    script.caseMode = p.parser.value(p.caseMode);
    if (!script.caseMode.isEmpty() &&
        !QStringList{QStringLiteral("upper"), QStringLiteral("lower"), QStringLiteral("exact")}
             .contains(script.caseMode))
        return QStringLiteral("--case is upper, lower or exact");
    for (const QString &mark : p.parser.values(p.mark)) {
        int row = 0;
        if (!readNumber(mark, row))
            return QStringLiteral("--mark needs a whole number");
        script.marks.append(row);
    }
    script.markAll = p.parser.isSet(p.markAll);
    script.accept = !p.parser.isSet(p.cancel);
    search = script;
    return {};
}

constexpr int lastLanguage = 3;
const QString seeHelp = QStringLiteral(" (korva-host --help lists the options)");

// Options that only make sense beside another one: each line names them and what they need.
QString misfit(const Parser &p)
{
    const bool searching = p.parser.isSet(p.search);
    const QString dialog = p.parser.value(p.search).toLower();
    const bool multiSelect = dialog == QStringLiteral("f_pesquisaglobal5report");
    const struct
    {
        QList<const QCommandLineOption *> options;
        bool fits;
        const char *needs;
    } rules[] = {
        // The preflight only checks: nothing to read, show or search.
        {{&p.scan, &p.screenshots, &p.search, &p.virtualReader, &p.readerScan, &p.readerUnplug,
          &p.readerPlug},
         !p.parser.isSet(p.check),
         "no --check"},
        {{&p.scan, &p.screenshots, &p.search}, p.parser.isSet(p.headless), "--headless"},
        {{&p.searchSql, &p.resultField, &p.defaultField, &p.defaultOperator, &p.style,
          &p.orderField, &p.multiple, &p.singleSelection, &p.activeField, &p.hideActiveBoxes,
          &p.word, &p.searchOperator, &p.caseMode, &p.mark, &p.markAll, &p.cancel},
         searching,
         "--search DIALOG"},
        {{&p.multiple, &p.singleSelection, &p.activeField, &p.hideActiveBoxes, &p.mark, &p.markAll},
         !searching || multiSelect,
         "the multi-select dialog (--search F_PesquisaGlobal5Report)"},
        {{&p.orderField},
         !searching || dialog == QStringLiteral("f_pesquisaglobal5"),
         "the grid dialog (--search F_PesquisaGlobal5)"},
        {{&p.style}, !searching || !multiSelect, "a dialog with a search style"},
        {{&p.multiple}, !p.parser.isSet(p.singleSelection), "no --single-selection"},
        {{&p.word},
         p.parser.value(p.style) != QStringLiteral("single"),
         "the search row (--style word)"},
    };
    for (const auto &rule : rules) {
        for (const QCommandLineOption *option : rule.options) {
            if (!rule.fits && p.parser.isSet(*option))
                return QStringLiteral("--%1 needs %2")
                    .arg(option->names().constFirst(), QLatin1String(rule.needs));
        }
    }
    return {};
}

void readOptions(const Parser &p, HostOptions &options)
{
    options.check = p.parser.isSet(p.check);
    options.headless = p.parser.isSet(p.headless) || options.check;
    options.databasePath = p.parser.isSet(p.database) ? p.parser.value(p.database)
                                                      : HostOptions::defaultDatabasePath();
    options.modulePath = p.parser.value(p.module);
    options.scans = p.parser.values(p.scan);
    options.screenshotsFolder = p.parser.value(p.screenshots);
    options.virtualReader = p.parser.isSet(p.virtualReader);
    options.readerSteps = readerSteps(p);
    if (!readNumber(p.parser.value(p.language), options.language))
        options.error = QStringLiteral("--language needs a whole number");
    else if (options.language < 1 || options.language > lastLanguage)
        options.error = QStringLiteral("--language is 1 (Portuguese), 2 (Spanish) or 3 (English)");
    else if (!readNumber(p.parser.value(p.company), options.company))
        options.error = QStringLiteral("--company needs a whole number");
    else
        options.error = readSearch(p, options.search);
}

} // namespace

HostOptions HostOptions::parse(const QStringList &arguments)
{
    HostOptions options;
    Parser p;
    if (!p.parser.parse(arguments)) {
        options.error = p.parser.errorText() + seeHelp;
        return options;
    }
    if (p.parser.isSet(QStringLiteral("help"))) {
        // Without an application object yet, Qt does not know the program's name.
        options.information = p.parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                          QStringLiteral("korva-host"));
        return options;
    }
    if (p.parser.isSet(p.version)) {
        options.information = QStringLiteral("korva-host " KORVA_VERSION "\n");
        return options;
    }
    if (!p.parser.positionalArguments().isEmpty()) {
        options.error = QStringLiteral("Unexpected argument: ") +
                        p.parser.positionalArguments().first() + seeHelp;
        return options;
    }
    options.error = misfit(p);
    if (options.error.isEmpty())
        readOptions(p, options);
    return options;
}

QString HostOptions::defaultDatabasePath()
{
    QString server = korva::Settings::text(QStringLiteral("database/serverName"));
    if (!server.isEmpty())
        return server;
    return QDir::current().filePath(QStringLiteral("korva-demo.db"));
}
