#include "hostdb/adapter/OracleAdapter.h"

#include "hostdb/adapter/TranslationCache.h"
#include "hostdb/adapter/parse/SqlParser.h"
#include "hostdb/adapter/print/SqlitePrinter.h"

namespace hostdb {

std::shared_ptr<const Translation> translate(const QString &oracleText, const Catalog &catalog)
{
    return TranslationCache::instance().find(
        catalog.identity(), oracleText, [&] { return translateUncached(oracleText, catalog); });
}

std::shared_ptr<const Translation> translateUncached(const QString &oracleText,
                                                     const Catalog &catalog)
{
    const sql::Statement statement = sql::SqlParser::parse(oracleText, catalog.procedural());
    sql::SqlitePrinter printer(catalog, oracleText);
    return std::make_shared<const Translation>(printer.translate(statement));
}

} // namespace hostdb
