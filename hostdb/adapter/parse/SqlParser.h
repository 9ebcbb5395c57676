#pragma once

#include "hostdb/adapter/parse/ExpressionParser.h"
#include "hostdb/adapter/parse/QueryParser.h"
#include "hostdb/adapter/parse/SqlCursor.h"

namespace hostdb::sql {

// Recursive-descent parser of the Oracle SQL and PL/SQL the module sends: reads the statements,
// leaving queries and expressions to their parsers on one shared cursor; throws OracleError.
class SqlParser
{
public:
    // `procedural`: the text is a PL/SQL block's own expression, whose literals are PL/SQL's.
    static Statement parse(const QString &text, bool procedural = false);

private:
    // Each of the parsers is bound to the others before any reads.
    explicit SqlParser(std::vector<SqlToken> tokens)
        : m_cursor(std::move(tokens)), m_queries(m_cursor, m_expressions),
          m_expressions(m_cursor, m_queries)
    {
    }

    Statement statement();
    Statement setRole();
    Statement transactionControl();
    Statement block();
    Statement blockStatement();
    Statement createSequence();
    QString sequenceNumber();
    Statement dropSequence();
    Statement createIndex();
    IndexKey indexKey();
    Statement call();
    Statement insert();
    void intoTarget(Statement &result);
    void writtenTable(Statement &result);
    void insertColumns(Statement &result);
    void valueList(Statement &result);
    Statement update();
    void setClause(Statement &result);
    Statement merge();
    void whenMatched(Statement &result);
    void whenNotMatched(Statement &result);
    Statement deleteStatement();
    bool dmlAhead() const;
    // "CREATE TABLE", "GRANT": an Oracle statement the stand-in does not run; empty for none.
    QString oracleStatementAhead() const;
    Statement dml();
    void returning(Statement &statement);

    SqlCursor m_cursor;
    QueryParser m_queries;
    ExpressionParser m_expressions;
};

} // namespace hostdb::sql
