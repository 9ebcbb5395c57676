#include "hostdb/tool/ToolCommands.h"

#include "hostdb/generator/DataGenerator.h"
#include "hostdb/tool/SqlCommand.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

// The value after option "name" at position i, advancing i; throws when it is missing.
QString optionValue(const QStringList &arguments, qsizetype &i)
{
    if (i + 1 >= arguments.size())
        throw std::invalid_argument("option " + arguments[i].toStdString() + " needs a value");
    return arguments[++i];
}

hostdb::DataGenerator::Size sizeOf(const QString &text)
{
    if (text == QLatin1String("small"))
        return hostdb::DataGenerator::Size::Small;
    if (text == QLatin1String("large"))
        return hostdb::DataGenerator::Size::Large;
    throw std::invalid_argument("--size is small or large, not " + text.toStdString());
}

quint64 seedOf(const QString &text)
{
    bool ok = false;
    const quint64 seed = text.toULongLong(&ok);
    if (!ok)
        throw std::invalid_argument("--seed needs a whole number, not " + text.toStdString());
    return seed;
}

void writeSamples(const QString &databasePath, const QList<hostdb::BarcodeSample> &samples)
{
    const QString path =
        QFileInfo(databasePath).absoluteDir().filePath(QStringLiteral("barcodes.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    file.write(hostdb::BarcodeSample::fileText(samples).toUtf8());
}

QPair<QString, QString> bindOf(const QString &text)
{
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals <= 0)
        throw std::invalid_argument("--bind needs NAME=VALUE, not " + text.toStdString());
    return {text.left(equals), text.mid(equals + 1)};
}

// Far beyond any statement of the module; what goes further is not read at all.
constexpr qint64 statementBytes = qint64(1) << 20;

QString readStatement()
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw std::runtime_error("cannot read the statement from standard input");
    QByteArray bytes;
    while (bytes.size() <= statementBytes) {
        const QByteArray chunk = input.read(statementBytes + 1 - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (bytes.size() > statementBytes)
        throw std::invalid_argument("the statement on standard input is longer than " +
                                    std::to_string(statementBytes) + " bytes");
    QString text = QString::fromUtf8(bytes);
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    if (text.trimmed().isEmpty())
        throw std::invalid_argument("no statement on standard input");
    return text;
}

const QString helpText = QStringLiteral(
    "usage: korva-hostdb create --size small|large --out DB [--seed N]\n"
    "       korva-hostdb sql DB [--bind NAME=VALUE]... [--user U] < statement\n"
    "       korva-hostdb --version | --help\n"
    "\n"
    "The stand-in database of the host: an SQLite file laid out as the host's schemas.\n"
    "\n"
    "create   writes a new stand-in file DB (replacing one at that path) with a generated\n"
    "         plant, and barcodes.txt with sample codes beside it.\n"
    "  --size small|large  400 boxes over 20 days, or 1,000,000 boxes over a year\n"
    "  --out DB            the file to write\n"
    "  --seed N            the data set's seed (default 1): the same seed, the same data\n"
    "\n"
    "sql      runs the statements and blocks read from standard input, in order, in one new\n"
    "         session on DB, separated as SQL*Plus does (';' at a line's end, '/' alone on a\n"
    "         line); prints each one's columns (NAME TYPE) and rows tab-separated, NULL for\n"
    "         null, or \"rows affected: N\". An error goes to standard error as Oracle writes\n"
    "         it and the next statement runs (exit status 1).\n"
    "  --bind NAME=VALUE   a bind variable's value, as text (a date as YYYY-MM-DD HH:MM:SS)\n"
    "  --user U            log in as U with the settings' password; without it, the\n"
    "                      settings' login\n"
    "\n"
    "Settings (from $KORVA_SETTINGS, else ~/.config/korva/korva.ini, else a korva.ini of your\n"
    "own beside DB; each overridden by its variable):\n"
    "  database/userName   KORVA_DATABASE_USERNAME   the login (default korva$admin)\n"
    "  database/password   KORVA_DATABASE_PASSWORD   its password (create and sql; never\n"
    "                                                taken on the command line)\n"
    "  role/password       KORVA_ROLE_PASSWORD       the password of role KORVA_USER (create)\n"
    "  standin/clockOffset KORVA_STANDIN_CLOCKOFFSET seconds the server's clock is ahead\n"
    "\n"
    "Exit status: 0 done, 1 a failure (printed), 2 unusable arguments.\n");

} // namespace

ToolCommands::ToolCommands(QTextStream &out, QTextStream &err) : m_out(out), m_err(err) {}

int ToolCommands::run(const QStringList &arguments)
{
    try {
        if (arguments.value(1) == QLatin1String("create"))
            return create(arguments.mid(2));
        if (arguments.value(1) == QLatin1String("sql"))
            return sql(arguments.mid(2));
        if (arguments.value(1) == QLatin1String("--version")) {
            m_out << "korva-hostdb " KORVA_VERSION "\n";
            return 0;
        }
        if (QStringList{QStringLiteral("--help"), QStringLiteral("-h"), QStringLiteral("help")}
                .contains(arguments.value(1))) {
            m_out << helpText;
            return 0;
        }
        return usage();
    } catch (const std::invalid_argument &error) {
        m_err << "korva-hostdb: " << QString::fromUtf8(error.what()) << '\n';
        return 2;
    } catch (const std::exception &error) {
        m_err << "korva-hostdb: " << QString::fromUtf8(error.what()) << '\n';
        return 1;
    }
}

int ToolCommands::create(const QStringList &arguments)
{
    hostdb::DataGenerator::Options options;
    QString out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &option = arguments[i];
        if (option == QLatin1String("--size"))
            options.size = sizeOf(optionValue(arguments, i));
        else if (option == QLatin1String("--out"))
            out = optionValue(arguments, i);
        else if (option == QLatin1String("--seed"))
            options.seed = seedOf(optionValue(arguments, i));
        else
            throw std::invalid_argument("unknown option " + option.toStdString());
    }
    if (out.isEmpty())
        throw std::invalid_argument("create needs --out DB");
    korva::Settings::adoptFileBeside(out);
    QElapsedTimer timer;
    timer.start();
    const auto samples =
        hostdb::DataGenerator::create(out, hostdb::Credentials::fromSettings(), options);
    writeSamples(out, samples);
    m_out << "created " << out << " with " << hostdb::DataGenerator::boxCountOf(options)
          << " boxes in " << timer.elapsed() / 1000.0 << " s\n";
    return 0;
}

int ToolCommands::sql(const QStringList &arguments)
{
    SqlCommand::Request request;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--bind"))
            request.binds.append(bindOf(optionValue(arguments, i)));
        else if (argument == QLatin1String("--user"))
            request.user = optionValue(arguments, i);
        else if (argument == QLatin1String("--password"))
            throw std::invalid_argument(
                "--password is not taken, as every user of the machine sees a command's "
                "arguments: set KORVA_DATABASE_PASSWORD or database/password in the settings file");
        else if (request.databasePath.isEmpty() && !argument.startsWith(QLatin1String("--")))
            request.databasePath = argument;
        else
            throw std::invalid_argument("unknown argument " + argument.toStdString());
    }
    if (request.databasePath.isEmpty())
        throw std::invalid_argument("sql needs the database file");
    korva::Settings::adoptFileBeside(request.databasePath);
    if (!request.user.isEmpty())
        request.password = korva::Settings::requiredText(QStringLiteral("database/password"));
    request.statement = readStatement();
    return SqlCommand(m_out, m_err).run(request);
}

int ToolCommands::usage()
{
    m_err << helpText.section(QLatin1Char('\n'), 0, 2) << '\n'
          << "korva-hostdb --help describes the commands, their options and settings.\n";
    return 2;
}
