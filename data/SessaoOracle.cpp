#include "data/SessaoOracle.h"

#include "data/Statements.h"
#include "platform/db/Database.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/Query.h"
#include "platform/settings/Settings.h"

#include <stdexcept>

namespace {

constexpr double empresaSemParametro = 1;

// A quoted password ends at the next double quote, and Oracle takes no control characters in it.
bool podeIrEntreAspas(const QString &senha)
{
    for (const QChar c : senha)
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control)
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
    // The password is part of the statement text. Quoted, and refused when it could end the
    // quotes, no setting can change what the statement does.
    if (senha.isEmpty())
        throw std::runtime_error("The setting role/password is not set");
    if (!podeIrEntreAspas(senha))
        throw std::runtime_error(
            "The setting role/password may not hold double quotes or control characters");
    return QStringLiteral("SET ROLE KORVA_USER IDENTIFIED BY \"") + senha + QLatin1Char('"');
}

void PrepararSessaoOracle(korva::db::Database &connection, const QString &alias,
                          const QString &empresaStatement)
{
    const QString senha = korva::Settings::text(QStringLiteral("role/password"));
    korva::db::Query query;
    query.setDatabaseName(alias);
    query.setSql(ComandoHabilitarPapel(senha));
    query.execute();
    query.setSql(korva::data::statements().text(QStringLiteral("SetNlsParameters")));
    query.execute();
    query.setSql(korva::data::statements().text(empresaStatement));
    query.paramByName(korva::data::nomes::SetEmpresa::empresa)
        .setAsFloat(EmpresaPadrao(connection.paramValue(QStringLiteral("DEFAULT COMPANY"))));
    query.execute();
}
