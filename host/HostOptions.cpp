#include "host/HostOptions.h"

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
                                               "of the backend database/backend names."),
                                QStringLiteral("FILE")};
    QCommandLineOption module{QStringLiteral("module"),
                              QStringLiteral("The module library (default: libkorva_etiqueta.so "
                                             "beside the program or in ../lib)."),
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

    Parser()
    {
        parser.setApplicationDescription(
            QStringLiteral("Demo host: opens the stand-in database, hands it over to the module "
                           "and offers the module's screens."));
        parser.addHelpOption();
        parser.addOptions({headless, database, module, language, company, scan, screenshots,
                           virtualReader, readerScan, readerUnplug, readerPlug});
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

void readOptions(const Parser &p, HostOptions &options)
{
    options.headless = p.parser.isSet(p.headless);
    options.databasePath = p.parser.isSet(p.database) ? p.parser.value(p.database)
                                                      : HostOptions::defaultDatabasePath();
    options.modulePath = p.parser.value(p.module);
    options.scans = p.parser.values(p.scan);
    options.screenshotsFolder = p.parser.value(p.screenshots);
    options.virtualReader = p.parser.isSet(p.virtualReader);
    options.readerSteps = readerSteps(p);
    if (!readNumber(p.parser.value(p.language), options.language))
        options.error = QStringLiteral("--language needs a whole number");
    else if (!readNumber(p.parser.value(p.company), options.company))
        options.error = QStringLiteral("--company needs a whole number");
}

} // namespace

HostOptions HostOptions::parse(const QStringList &arguments)
{
    HostOptions options;
    Parser p;
    if (!p.parser.parse(arguments)) {
        options.error = p.parser.errorText();
        return options;
    }
    if (p.parser.isSet(QStringLiteral("help"))) {
        options.information = p.parser.helpText();
        return options;
    }
    if (!p.parser.positionalArguments().isEmpty()) {
        options.error =
            QStringLiteral("Unexpected argument: ") + p.parser.positionalArguments().first();
        return options;
    }
    readOptions(p, options);
    return options;
}

QString HostOptions::defaultDatabasePath()
{
    return QDir::current().filePath(QStringLiteral("korva-demo.db"));
}
