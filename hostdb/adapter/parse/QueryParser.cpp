#include "hostdb/adapter/parse/QueryParser.h"

#include "hostdb/adapter/parse/ExpressionParser.h"

namespace hostdb::sql {

namespace {

using Kind = SqlToken::Kind;

} // namespace

std::unique_ptr<Query> QueryParser::query()
{
    m_cursor.enter();
    auto result = std::make_unique<Query>();
    if (m_cursor.acceptWord(QLatin1String("WITH")))
        commonTables(*result);
    result->blocks.push_back(queryTerm());
    QStringList *outerComments = m_cursor.commentSink();
    m_cursor.setCommentSink(&result->blocks.front()->comments);
    for (;;) {
        QString op;
        if (m_cursor.acceptWord(QLatin1String("UNION")))
            op = m_cursor.acceptWord(QLatin1String("ALL")) ? QStringLiteral("UNION ALL")
                                                           : QStringLiteral("UNION");
        else if (m_cursor.acceptWord(QLatin1String("MINUS")))
            op = QStringLiteral("MINUS");
        else if (m_cursor.acceptWord(QLatin1String("INTERSECT")))
            op = QStringLiteral("INTERSECT");
        else
            break;
        result->setOperators.append(op);
        result->blocks.push_back(queryTerm());
        m_cursor.setCommentSink(&result->blocks.front()->comments);
    }
    if (m_cursor.peek().isWord(QLatin1String("ORDER")))
        result->orderBy = m_expressions.orderBy();
    rowLimits(*result);
    sealQuery(*result);
    m_cursor.setCommentSink(outerComments);
    m_cursor.leave();
    return result;
}

// A parenthesized query used as a branch becomes SELECT * FROM (query).
std::unique_ptr<SelectBlock> QueryParser::queryTerm()
{
    if (m_cursor.peek().isSymbol(QLatin1String("("))) {
        m_cursor.advance();
        std::unique_ptr<Query> inner = query();
        m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
        if (inner->blocks.size() == 1 && inner->orderBy.empty())
            return std::move(inner->blocks.front());
        auto wrapper = std::make_unique<SelectBlock>();
        SelectItem star;
        star.star = true;
        wrapper->items.push_back(std::move(star));
        TableRef source;
        source.derived = std::move(inner);
        wrapper->from.push_back(std::move(source));
        return wrapper;
    }
    if (!m_cursor.peek().isWord(QLatin1String("SELECT")))
        m_cursor.fail(928, QStringLiteral("missing SELECT keyword"));
    return selectBlock();
}

std::unique_ptr<SelectBlock> QueryParser::selectBlock()
{
    auto block = std::make_unique<SelectBlock>();
    QStringList *outerComments = m_cursor.commentSink();
    m_cursor.setCommentSink(&block->comments);
    m_cursor.advance();
    if (m_cursor.acceptWord(QLatin1String("DISTINCT")) ||
        m_cursor.acceptWord(QLatin1String("UNIQUE")))
        block->distinct = true;
    else
        m_cursor.acceptWord(QLatin1String("ALL"));
    do {
        block->items.push_back(selectItem());
    } while (m_cursor.acceptSymbol(QLatin1String(",")));
    if (!m_cursor.acceptWord(QLatin1String("FROM")))
        m_cursor.fail(923, QStringLiteral("FROM keyword not found where expected"));
    fromList(*block);
    if (m_cursor.acceptWord(QLatin1String("WHERE")))
        block->where = m_expressions.expression();
    if (m_cursor.peek().isWord(QLatin1String("CONNECT")) ||
        m_cursor.peek().isWord(QLatin1String("START")))
        m_cursor.fail(
            900, QStringLiteral("invalid SQL statement: hierarchical queries are not supported by "
                                "the stand-in"));
    if (m_cursor.acceptWord(QLatin1String("GROUP"))) {
        m_cursor.expectWord(QLatin1String("BY"), 924, QStringLiteral("missing BY keyword"));
        do {
            block->groupBy.push_back(m_expressions.expression());
        } while (m_cursor.acceptSymbol(QLatin1String(",")));
    }
    if (m_cursor.acceptWord(QLatin1String("HAVING")))
        block->having = m_expressions.expression();
    m_cursor.setCommentSink(outerComments);
    return block;
}

// WITH name [(columns)] AS (query), ...
void QueryParser::commonTables(Query &result)
{
    if (m_cursor.peek().isWord(QLatin1String("RECURSIVE")) ||
        m_cursor.peek().isWord(QLatin1String("FUNCTION")))
        m_cursor.fail(
            900, QStringLiteral("invalid SQL statement: WITH %1 is not supported by the stand-in")
                     .arg(m_cursor.peek().text.toUpper()));
    do {
        CommonTable table;
        table.name = m_cursor.identifier(903, QStringLiteral("invalid table name"));
        if (m_cursor.acceptSymbol(QLatin1String("("))) {
            do {
                table.columns.push_back(
                    m_cursor.identifier(904, QStringLiteral("invalid identifier")));
            } while (m_cursor.acceptSymbol(QLatin1String(",")));
            m_cursor.expectSymbol(QLatin1String(")"), 907,
                                  QStringLiteral("missing right parenthesis"));
        }
        m_cursor.expectWord(QLatin1String("AS"), 905, QStringLiteral("missing keyword"));
        m_cursor.expectSymbol(QLatin1String("("), 906, QStringLiteral("missing left parenthesis"));
        table.query = query();
        m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
        if (m_cursor.peek().isWord(QLatin1String("SEARCH")) ||
            m_cursor.peek().isWord(QLatin1String("CYCLE")))
            m_cursor.fail(
                900, QStringLiteral("invalid SQL statement: recursive WITH is not supported by "
                                    "the stand-in"));
        result.with.push_back(std::move(table));
    } while (m_cursor.acceptSymbol(QLatin1String(",")));
}

// OFFSET n ROWS and FETCH FIRST n ROWS ONLY, after the ORDER BY.
void QueryParser::rowLimits(Query &query)
{
    const auto rows = [this] {
        if (!m_cursor.acceptWord(QLatin1String("ROWS")))
            m_cursor.expectWord(QLatin1String("ROW"), 905, QStringLiteral("missing keyword"));
    };
    if (m_cursor.acceptWord(QLatin1String("OFFSET"))) {
        query.offset = m_expressions.expression();
        rows();
    }
    if (m_cursor.acceptWord(QLatin1String("FETCH"))) {
        if (!m_cursor.acceptWord(QLatin1String("FIRST")))
            m_cursor.expectWord(QLatin1String("NEXT"), 905, QStringLiteral("missing keyword"));
        query.fetch = m_expressions.expression();
        rows();
        if (m_cursor.peek().isWord(QLatin1String("PERCENT")) ||
            m_cursor.peek().isWord(QLatin1String("WITH")))
            m_cursor.fail(900,
                          QStringLiteral("invalid SQL statement: FETCH %1 is not supported by the "
                                         "stand-in")
                              .arg(m_cursor.peek().text.toUpper()));
        m_cursor.expectWord(QLatin1String("ONLY"), 905, QStringLiteral("missing keyword"));
    }
}

// FOR UPDATE locks nothing more in the stand-in: a change takes the whole file's write lock.
void QueryParser::forUpdate()
{
    if (!m_cursor.acceptWord(QLatin1String("FOR")))
        return;
    m_cursor.expectWord(QLatin1String("UPDATE"), 905, QStringLiteral("missing keyword"));
    if (m_cursor.acceptWord(QLatin1String("OF"))) {
        do {
            m_cursor.qualifiedName();
        } while (m_cursor.acceptSymbol(QLatin1String(",")));
    }
    if (m_cursor.acceptWord(QLatin1String("WAIT")))
        m_expressions.expression();
    else if (m_cursor.acceptWord(QLatin1String("SKIP")))
        m_cursor.expectWord(QLatin1String("LOCKED"), 905, QStringLiteral("missing keyword"));
    else
        m_cursor.acceptWord(QLatin1String("NOWAIT"));
}

bool QueryParser::starAhead() const
{
    for (int ahead = 0;; ahead += 2) {
        const SqlToken &token = m_cursor.peek(ahead);
        if (token.isSymbol(QLatin1String("*")))
            return true;
        if (token.kind != Kind::Identifier && token.kind != Kind::QuotedIdentifier)
            return false;
        if (!m_cursor.peek(ahead + 1).isSymbol(QLatin1String(".")))
            return false;
    }
}

SelectItem QueryParser::selectItem()
{
    SelectItem item;
    if (starAhead()) {
        while (!m_cursor.peek().isSymbol(QLatin1String("*"))) {
            item.starQualifier.push_back(m_cursor.takeIdentifier());
            m_cursor.advance();
        }
        m_cursor.advance();
        item.star = true;
        return item;
    }
    item.expr = m_expressions.expression();
    if (ExpressionParser::isCondition(*item.expr))
        m_cursor.fail(923, QStringLiteral("FROM keyword not found where expected"));
    item.hasAlias = optionalAlias(item.alias, true);
    return item;
}

bool QueryParser::optionalAlias(Identifier &alias, bool allowAs)
{
    if (allowAs && m_cursor.acceptWord(QLatin1String("AS"))) {
        alias = m_cursor.identifier(923, QStringLiteral("FROM keyword not found where expected"));
        return true;
    }
    const SqlToken &token = m_cursor.peek();
    if (token.kind == Kind::QuotedIdentifier ||
        (token.kind == Kind::Identifier && !SqlCursor::isReserved(token) && !rowLimitAhead())) {
        alias = m_cursor.takeIdentifier();
        return true;
    }
    return false;
}

// OFFSET and FETCH are no reserved words: they start the row limits only where these follow.
bool QueryParser::rowLimitAhead() const
{
    if (m_cursor.peek().isWord(QLatin1String("FETCH")))
        return m_cursor.peek(1).isWord(QLatin1String("FIRST")) ||
               m_cursor.peek(1).isWord(QLatin1String("NEXT"));
    if (m_cursor.peek().isWord(QLatin1String("OFFSET")))
        return m_cursor.peek(2).isWord(QLatin1String("ROW")) ||
               m_cursor.peek(2).isWord(QLatin1String("ROWS"));
    return false;
}

void QueryParser::fromList(SelectBlock &block)
{
    do {
        block.from.push_back(tableReference());
        TableRef::Join join;
        while (joinAhead(join)) {
            TableRef joined = tableReference();
            joined.join = join;
            if (join != TableRef::Join::Cross) {
                if (m_cursor.acceptWord(QLatin1String("USING"))) {
                    joined.usingColumns = usingList();
                } else {
                    m_cursor.expectWord(QLatin1String("ON"), 905,
                                        QStringLiteral("missing keyword"));
                    joined.on = m_expressions.expression();
                }
            }
            block.from.push_back(std::move(joined));
        }
    } while (m_cursor.acceptSymbol(QLatin1String(",")));
}

std::vector<Identifier> QueryParser::usingList()
{
    m_cursor.expectSymbol(QLatin1String("("), 906, QStringLiteral("missing left parenthesis"));
    std::vector<Identifier> columns;
    do {
        columns.push_back(m_cursor.identifier(904, QStringLiteral("invalid identifier")));
    } while (m_cursor.acceptSymbol(QLatin1String(",")));
    m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
    return columns;
}

bool QueryParser::joinAhead(TableRef::Join &join)
{
    if (m_cursor.peek().isWord(QLatin1String("NATURAL")) ||
        m_cursor.peek().isWord(QLatin1String("USING")))
        m_cursor.fail(
            900, QStringLiteral("invalid SQL statement: a NATURAL join is not supported by the "
                                "stand-in"));
    if (m_cursor.acceptWord(QLatin1String("JOIN"))) {
        join = TableRef::Join::Inner;
        return true;
    }
    struct Form
    {
        QLatin1String word;
        TableRef::Join join;
    };
    static const Form forms[] = {{QLatin1String("INNER"), TableRef::Join::Inner},
                                 {QLatin1String("LEFT"), TableRef::Join::Left},
                                 {QLatin1String("RIGHT"), TableRef::Join::Right},
                                 {QLatin1String("FULL"), TableRef::Join::Full},
                                 {QLatin1String("CROSS"), TableRef::Join::Cross}};
    for (const Form &form : forms) {
        if (m_cursor.acceptWord(form.word)) {
            if (form.join != TableRef::Join::Inner && form.join != TableRef::Join::Cross)
                m_cursor.acceptWord(QLatin1String("OUTER"));
            m_cursor.expectWord(QLatin1String("JOIN"), 905, QStringLiteral("missing keyword"));
            join = form.join;
            return true;
        }
    }
    return false;
}

TableRef QueryParser::tableReference()
{
    TableRef ref;
    if (m_cursor.peek().isSymbol(QLatin1String("("))) {
        m_cursor.advance();
        ref.derived = query();
        m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
    } else {
        ref = tableName();
    }
    ref.hasAlias = optionalAlias(ref.alias, false);
    return ref;
}

TableRef QueryParser::tableName()
{
    TableRef ref;
    const SqlToken &token = m_cursor.peek();
    if ((token.kind != Kind::Identifier && token.kind != Kind::QuotedIdentifier) ||
        SqlCursor::isReserved(token))
        m_cursor.fail(903, QStringLiteral("invalid table name"));
    ref.table = m_cursor.takeIdentifier();
    if (m_cursor.acceptSymbol(QLatin1String("."))) {
        ref.schema = ref.table;
        ref.table = m_cursor.identifier(903, QStringLiteral("invalid table name"));
    }
    if (m_cursor.peek().isSymbol(QLatin1String("@")) ||
        m_cursor.peek().isSymbol(QLatin1String(".")))
        m_cursor.fail(903, QStringLiteral("invalid table name"));
    return ref;
}

// The translation descends through a sub-query into its expressions: their heights add up.
void QueryParser::sealQuery(Query &query)
{
    int below = 0;
    const auto reach = [&below](const std::unique_ptr<Expr> &expr) {
        if (expr)
            below = std::max(below, expr->height);
    };
    for (const auto &block : query.blocks) {
        for (const SelectItem &item : block->items)
            reach(item.expr);
        for (const TableRef &ref : block->from) {
            reach(ref.on);
            if (ref.derived)
                below = std::max(below, ref.derived->height);
        }
        reach(block->where);
        for (const auto &group : block->groupBy)
            reach(group);
        reach(block->having);
    }
    for (const OrderItem &item : query.orderBy)
        reach(item.expr);
    for (const CommonTable &table : query.with)
        below = std::max(below, table.query->height);
    reach(query.offset);
    reach(query.fetch);
    query.height = below + 1;
    SqlCursor::checkHeight(query.height);
}

} // namespace hostdb::sql
