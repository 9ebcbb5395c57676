#pragma once

#include "hostdb/adapter/parse/SqlCursor.h"
#include "hostdb/adapter/parse/SubqueryReader.h"

namespace hostdb::sql {

class ExpressionParser;

// Reads Oracle queries: WITH, SELECT blocks and their compounds, FROM lists and joins, ORDER BY
// and row limits, leaving their expressions to the expression parser.
class QueryParser : public SubqueryReader
{
public:
    QueryParser(SqlCursor &cursor, ExpressionParser &expressions)
        : m_cursor(cursor), m_expressions(expressions)
    {
    }

    std::unique_ptr<Query> query() override;
    // A table or a parenthesized query, with its alias.
    TableRef tableReference();
    // [schema.]table, as FROM and the DML statements name their tables.
    TableRef tableName();
    bool optionalAlias(Identifier &alias, bool allowAs);
    // FOR UPDATE [OF ...] [WAIT n | NOWAIT | SKIP LOCKED], read and left out.
    void forUpdate();

private:
    std::unique_ptr<SelectBlock> queryTerm();
    std::unique_ptr<SelectBlock> selectBlock();
    void commonTables(Query &result);
    void rowLimits(Query &query);
    bool rowLimitAhead() const;
    SelectItem selectItem();
    bool starAhead() const;
    void fromList(SelectBlock &block);
    bool joinAhead(TableRef::Join &join);
    std::vector<Identifier> usingList();
    static void sealQuery(Query &query);

    SqlCursor &m_cursor;
    ExpressionParser &m_expressions;
};

} // namespace hostdb::sql
