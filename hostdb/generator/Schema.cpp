#include "hostdb/generator/Schema.h"

#include "hostdb/adapter/OracleAdapter.h"
#include "hostdb/standin/SqliteCatalog.h"
#include "hostdb/standin/SqliteStatement.h"

#include <QFile>
#include <stdexcept>

namespace hostdb {

namespace {

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing resource " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

} // namespace

void Schema::createTables(sqlite3 *db)
{
    SqliteStatement::execScript(db, resourceText(QStringLiteral(":/hostdb/schema.sql")));
}

void Schema::createIndexes(sqlite3 *db)
{
    SqliteStatement::execScript(db, resourceText(QStringLiteral(":/hostdb/indexes.sql")));
    // The function-based indexes a plant's DBA creates for the search dialogs' usual fields,
    // written as Oracle writes them and made by the adapter, so that the searches' own
    // Upper("COLUMN") meets them; the file's later writers carry the runtime they call.
    installRuntimeFunctions(db);
    const auto catalog = SqliteCatalog::forDatabase(db);
    for (const QString &index : {
             QStringLiteral("CREATE INDEX korva_pcp.lote_entrada__upper_numero_caixa "
                            "ON korva_pcp.lote_entrada (UPPER(numero_caixa))"),
             QStringLiteral("CREATE INDEX korva_ven.produto__upper_descricao "
                            "ON korva_ven.produto (UPPER(descricao))"),
         }) {
        for (const SqliteStep &step : translate(index, *catalog)->steps)
            SqliteStatement::execScript(db, step.sql);
    }
}

} // namespace hostdb
