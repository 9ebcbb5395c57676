#include "data/SessaoOracle.h"

#include "data/DataStatements.h"
#include "platform/db/Database.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Query.h"
#include "platform/settings/Settings.h"

#include <stdexcept>

namespace {

constexpr double empresaSemParametro = 1;

bool podeIrSemAspas(const QString &senha)
{
    for (const QChar c : senha)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_') &&
            c != QLatin1Char('$') && c != QLatin1Char('#'))
            return false;
    return true;
}

} // namespace

double EmpresaPadrao(const QString &texto)
{
    return korva::db::format::textToFloat(texto, korva::db::FormatSettings::global())
        .value_or(empresaSemParametro);
}

QString ComandoHabilitarPapel(const QString &senha)
{
    // The password is part of the statement text: only what Oracle takes as an unquoted password
    // may go there, so that no setting can change what the statement does.
    if (senha.isEmpty())
        throw std::runtime_error("The setting role/password is not set");
    if (!podeIrSemAspas(senha))
        throw std::runtime_error(
            "The setting role/password may hold only letters, digits, '_', '$' and '#'");
    return QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY ") + senha;
}

void PrepararSessaoOracle(korva::db::Database &connection, const QString &alias,
                          const QString &empresaStatement)
{
    const QString senha = korva::Settings::text(QStringLiteral("role/password"));
    connection.addSecret(senha);
    korva::db::Query query;
    query.setDatabaseName(alias);
    query.setSql(ComandoHabilitarPapel(senha));
    query.execute();
    query.setSql(korva::data::statementText(QStringLiteral("SetNlsParameters")));
    query.execute();
    query.setSql(korva::data::statementText(empresaStatement));
    query.paramByName(QStringLiteral("empresa"))
        .setAsFloat(EmpresaPadrao(connection.paramValue(QStringLiteral("DEFAULT COMPANY"))));
    query.execute();
}
