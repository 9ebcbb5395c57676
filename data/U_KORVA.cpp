/*
 * Looks up the company, the server clock and the workstation name, and collects the host's
 * connection parameters. The database routines each load a statement into a local query through
 * prepare, run it and convert the fields they need. The station name needs no database:
 * GetNomeEstacao gathers two candidates and NomeEstacao chooses between them.
 */
#include "data/U_KORVA.h"

#include "data/Statements.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QSysInfo>

namespace {

using korva::db::Query;

const QString dataBase = QStringLiteral("Data_Base");

// The computer name as the operating system reports it into a buffer of 16 characters.
constexpr qsizetype computerNameLength = 15;

void prepare(Query &query, const QString &alias, const QString &statement)
{
    query.setDatabaseName(alias);
    query.setSql(korva::data::statements().text(statement));
}

// Blanks and control characters, as the platform's trimming removes them.
QString trimmedOfControls(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start).unicode() <= 0x20)
        ++start;
    // The `end > start` test stops this scan on text made only of blanks, which gives an empty
    // result.
    while (end > start && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(start, end - start);
}

// Length and the excluded names are tested on the trimmed text, the two unwanted characters on the
// whole value. "PC1" is too short; "PC01" passes.
bool usableClientName(const QString &value)
{
    const QString trimmed = trimmedOfControls(value);
    return !trimmed.isEmpty() && trimmed != QLatin1String("Console") &&
           trimmed != QLatin1String("MS Sans Serif") && trimmed.size() >= 4 &&
           !value.contains(QLatin1Char('?')) && !value.contains(QChar(0x00FF));
}

} // namespace

QString MaiusculasAscii(const QString &texto)
{
    QString result = texto;
    for (QChar &c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return result;
}

QString GetNomeEmpresa(double codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    Query query;
    prepare(query, dataBase, QStringLiteral("GetNomeEmpresa"));
    query.paramByName(korva::data::nomes::GetNomeEmpresa::empresa).setAsFloat(codigoEmpresa);
    query.open();
    return MaiusculasAscii(query.fieldByName(korva::data::nomes::GetNomeEmpresa::nome).asString());
}

QVariant GetEmpresa()
{
    Query query;
    prepare(query, dataBase, QStringLiteral("GetEmpresa"));
    query.open();
    return QVariant::fromValue<qint32>(
        query.fieldByName(korva::data::nomes::GetEmpresa::empresa).asInteger());
}

QDateTime GetDataHoraServidor()
{
    Query query;
    prepare(query, dataBase, QStringLiteral("GetDataHoraServidor"));
    query.open();
    return query.fieldByName(korva::data::nomes::GetDataHoraServidor::data).asDateTime();
}

QString NomeEstacao(const QString &clientName, const QString &computerName)
{
    // Only the computer name is cut: "ESTACAO-PESAGEM-01" becomes "ESTACAO-PESAGEM", 15
    // characters.
    const QString name =
        usableClientName(clientName) ? clientName : computerName.left(computerNameLength);
    return MaiusculasAscii(name);
}

QString GetNomeEstacao()
{
    // An unset variable reads as an empty string, which is not usable, so the computer name is
    // taken.
    return NomeEstacao(qEnvironmentVariable("ClientName"), QSysInfo::machineHostName());
}

QString GetParametrosBDE()
{
    Query query;
    prepare(query, QStringLiteral("data_base"), QStringLiteral("GetParametrosBDE"));
    query.open();
    QString text;
    for (; !query.eof(); query.next()) {
        QString name = query.fieldByName(QStringLiteral("name")).asString();
        // Removes the marker wherever it stands: "*BDE*SERVER NAME" becomes "SERVER NAME".
        name.remove(QStringLiteral("*BDE*"));
        text += name + QLatin1Char('=') + query.fieldByName(QStringLiteral("c_value")).asString() +
                QStringLiteral("\r\n");
    }
    // The same query is reused, so the rows must be fully read into `text` before the delete
    // replaces the statement. An exception while reading skips the delete.
    prepare(query, QStringLiteral("data_base"), QStringLiteral("GetParametrosBDEDelete"));
    query.execute();
    return text;
}
