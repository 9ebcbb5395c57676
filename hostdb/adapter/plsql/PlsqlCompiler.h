#pragma once

#include "hostdb/adapter/plsql/BlockCatalog.h"
#include "hostdb/adapter/plsql/PlsqlBlock.h"

namespace hostdb::plsql {

// Completes a parsed block: variables get slots and types (%TYPE from the catalog), and every
// expression and SQL statement its SQLite translation; throws OracleError as Oracle's compiler
// refuses the block (ORA-06550), before anything of it runs.
class PlsqlCompiler
{
public:
    static Program compile(Block block, const Catalog &catalog);

private:
    explicit PlsqlCompiler(const Catalog &catalog) : m_catalog(catalog) {}

    void compileBlock(Block &block);
    void compileStatements(std::vector<Statement> &statements);
    void compileStatement(Statement &statement);
    void compileFor(Statement &statement);
    void returningTargets(Statement &statement);
    QString positionalCall(const Statement &statement) const;
    void compileHandler(Handler &handler);
    int declare(const Declaration &declaration);
    Slot declaredSlot(const Declaration &declaration) const;
    void resolveTarget(Target &target, ColumnType from, int line);
    std::shared_ptr<const Translation> expression(const QString &text, int line);
    std::shared_ptr<const Translation> condition(const QString &text, int line);
    std::shared_ptr<const Translation> sql(const QString &text, int line, bool procedural);
    std::shared_ptr<const Translation> conversion(const Slot &slot, ColumnType from, int line);
    void noteBinds(const Translation &translation);

    BlockCatalog m_catalog;
    Program m_program;
    int m_handlerDepth = 0;
    int m_loopDepth = 0;
};

} // namespace hostdb::plsql
