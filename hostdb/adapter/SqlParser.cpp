#include "hostdb/adapter/SqlParser.h"

#include "hostdb/sqltext/OracleError.h"
#include "hostdb/sqltext/SqlLexer.h"

#include <QSet>
#include <utility>

namespace hostdb::sql {

namespace {

constexpr int maxNesting = 120;
// Operator chains are parsed in loops; their height is bounded here instead.
constexpr int maxHeight = 250;

using Kind = SqlToken::Kind;

const QSet<QString> &reservedWords()
{
    static const QSet<QString> words = {
        QStringLiteral("ALL"),       QStringLiteral("AND"),     QStringLiteral("AS"),
        QStringLiteral("ASC"),       QStringLiteral("BETWEEN"), QStringLiteral("BY"),
        QStringLiteral("CASE"),      QStringLiteral("CONNECT"), QStringLiteral("CROSS"),
        QStringLiteral("DELETE"),    QStringLiteral("DESC"),    QStringLiteral("DISTINCT"),
        QStringLiteral("ELSE"),      QStringLiteral("END"),     QStringLiteral("ESCAPE"),
        QStringLiteral("EXISTS"),    QStringLiteral("FOR"),     QStringLiteral("FROM"),
        QStringLiteral("FULL"),      QStringLiteral("GROUP"),   QStringLiteral("HAVING"),
        QStringLiteral("IN"),        QStringLiteral("INNER"),   QStringLiteral("INSERT"),
        QStringLiteral("INTERSECT"), QStringLiteral("INTO"),    QStringLiteral("IS"),
        QStringLiteral("JOIN"),      QStringLiteral("LEFT"),    QStringLiteral("LIKE"),
        QStringLiteral("MINUS"),     QStringLiteral("NATURAL"), QStringLiteral("NOT"),
        QStringLiteral("NULL"),      QStringLiteral("NULLS"),   QStringLiteral("ON"),
        QStringLiteral("OR"),        QStringLiteral("ORDER"),   QStringLiteral("OUTER"),
        QStringLiteral("PRIOR"),     QStringLiteral("RIGHT"),   QStringLiteral("SELECT"),
        QStringLiteral("SET"),       QStringLiteral("START"),   QStringLiteral("THEN"),
        QStringLiteral("UNION"),     QStringLiteral("UNIQUE"),  QStringLiteral("UPDATE"),
        QStringLiteral("USING"),     QStringLiteral("VALUES"),  QStringLiteral("WHEN"),
        QStringLiteral("WHERE"),     QStringLiteral("WITH"),
    };
    return words;
}

Identifier toIdentifier(const SqlToken &token)
{
    if (token.kind == Kind::QuotedIdentifier)
        return {token.text, true};
    return {token.text.toUpper(), false};
}

std::unique_ptr<Expr> makeExpr(Expr::Kind kind, int begin, int end)
{
    auto expr = std::make_unique<Expr>();
    expr->kind = kind;
    expr->begin = begin;
    expr->end = end;
    return expr;
}

} // namespace

Statement SqlParser::parse(const QString &text)
{
    SqlParser parser(SqlLexer::tokenize(text));
    return parser.statement();
}

const SqlToken &SqlParser::peek(int ahead) const
{
    const std::size_t index = std::min(m_pos + ahead, m_tokens.size() - 1);
    return m_tokens[index];
}

const SqlToken &SqlParser::advance()
{
    const SqlToken &token = m_tokens[m_pos];
    if (m_comments)
        m_comments->append(token.comments);
    if (token.kind == Kind::Bind)
        m_bindNames.append(token.text);
    if (m_pos + 1 < m_tokens.size())
        ++m_pos;
    return token;
}

int SqlParser::lastEnd() const
{
    return m_pos == 0 ? 0 : m_tokens[m_pos - 1].end;
}

bool SqlParser::acceptWord(QLatin1String word)
{
    if (!peek().isWord(word))
        return false;
    advance();
    return true;
}

bool SqlParser::acceptSymbol(QLatin1String symbol)
{
    if (!peek().isSymbol(symbol))
        return false;
    advance();
    return true;
}

QString SqlParser::acceptAnySymbol(std::initializer_list<QLatin1String> symbols)
{
    for (QLatin1String symbol : symbols) {
        if (acceptSymbol(symbol))
            return symbol;
    }
    return {};
}

void SqlParser::expectWord(QLatin1String word, int code, const QString &message)
{
    if (!acceptWord(word))
        fail(code, message);
}

void SqlParser::expectSymbol(QLatin1String symbol, int code, const QString &message)
{
    if (!acceptSymbol(symbol))
        fail(code, message);
}

void SqlParser::fail(int code, const QString &message) const
{
    throw OracleError(code, message);
}

void SqlParser::failAtCurrent() const
{
    if (peek().kind == Kind::End)
        fail(921, QStringLiteral("unexpected end of SQL command"));
    fail(933, QStringLiteral("SQL command not properly ended"));
}

bool SqlParser::isReserved(const SqlToken &token) const
{
    return token.kind == Kind::Identifier && reservedWords().contains(token.text.toUpper());
}

Identifier SqlParser::identifier(int code, const QString &message)
{
    const SqlToken &token = peek();
    if ((token.kind != Kind::Identifier && token.kind != Kind::QuotedIdentifier) ||
        isReserved(token))
        fail(code, message);
    return toIdentifier(advance());
}

std::vector<Identifier> SqlParser::qualifiedName()
{
    std::vector<Identifier> parts;
    parts.push_back(identifier(904, QStringLiteral("invalid identifier")));
    while (peek().isSymbol(QLatin1String(".")) && peek(1).kind != Kind::Symbol) {
        advance();
        parts.push_back(identifier(904, QStringLiteral("invalid identifier")));
    }
    return parts;
}

// Statements -----------------------------------------------------------------------------------

Statement SqlParser::statement()
{
    Statement result;
    QStringList comments;
    m_comments = &comments;
    const SqlToken &first = peek();
    if (first.isWord(QLatin1String("SELECT")) || first.isSymbol(QLatin1String("(")) ||
        first.isWord(QLatin1String("WITH"))) {
        result.kind = Statement::Kind::Select;
        result.query = query();
        forUpdate();
    } else if (first.isWord(QLatin1String("COMMIT")) || first.isWord(QLatin1String("ROLLBACK")) ||
               first.isWord(QLatin1String("SAVEPOINT"))) {
        result = transactionControl();
    } else if (dmlAhead()) {
        result = dml();
    } else if (first.isWord(QLatin1String("BEGIN"))) {
        return block();
    } else if (first.isWord(QLatin1String("SET")) && peek(1).isWord(QLatin1String("ROLE"))) {
        return setRole();
    } else if (first.isWord(QLatin1String("DECLARE"))) {
        fail(900, QStringLiteral("invalid SQL statement: DECLARE blocks are not supported by the "
                                 "stand-in"));
    } else if (first.isWord(QLatin1String("CREATE")) && peek(1).isWord(QLatin1String("SEQUENCE"))) {
        result = createSequence();
    } else if (first.isWord(QLatin1String("DROP")) && peek(1).isWord(QLatin1String("SEQUENCE"))) {
        result = dropSequence();
    } else {
        fail(900, QStringLiteral("invalid SQL statement"));
    }
    if (peek().isSymbol(QLatin1String(";")))
        fail(911, QStringLiteral("invalid character"));
    if (peek().kind != Kind::End)
        failAtCurrent();
    comments.append(peek().comments);
    if (result.query)
        result.query->blocks.front()->comments.append(comments);
    else
        result.comments = comments;
    result.bindNames = m_bindNames;
    result.nextvalSequences = std::exchange(m_nextvalSequences, {});
    return result;
}

// COMMIT [WORK], ROLLBACK [WORK] [TO [SAVEPOINT] name], SAVEPOINT name.
Statement SqlParser::transactionControl()
{
    Statement result;
    result.kind = Statement::Kind::Transaction;
    const SqlToken &first = advance();
    if (first.isWord(QLatin1String("SAVEPOINT"))) {
        result.control = TransactionControl::Savepoint;
        result.savepoint = identifier(931, QStringLiteral("missing identifier")).name;
        return result;
    }
    const bool commit = first.isWord(QLatin1String("COMMIT"));
    acceptWord(QLatin1String("WORK"));
    result.control = commit ? TransactionControl::Commit : TransactionControl::Rollback;
    if (!commit && acceptWord(QLatin1String("TO"))) {
        acceptWord(QLatin1String("SAVEPOINT"));
        result.control = TransactionControl::RollbackTo;
        result.savepoint = identifier(2181, QStringLiteral("invalid option to ROLLBACK WORK")).name;
    }
    return result;
}

// SET ROLE r [IDENTIFIED BY p] [, ...]. No message here may quote the text: it holds a password.
Statement SqlParser::setRole()
{
    Statement result;
    result.kind = Statement::Kind::SetRole;
    m_comments = nullptr;
    advance();
    advance();
    do {
        const SqlToken &role = peek();
        if (role.kind != Kind::Identifier && role.kind != Kind::QuotedIdentifier)
            fail(922, QStringLiteral("missing or invalid option"));
        result.roles.append(toIdentifier(advance()).name);
        QString password;
        if (acceptWord(QLatin1String("IDENTIFIED"))) {
            expectWord(QLatin1String("BY"), 922, QStringLiteral("missing or invalid option"));
            const SqlToken &secret = peek();
            if (secret.kind != Kind::Identifier && secret.kind != Kind::QuotedIdentifier &&
                secret.kind != Kind::Number)
                fail(988, QStringLiteral("missing or invalid password(s)"));
            password = advance().text;
        }
        result.passwords.append(password);
    } while (acceptSymbol(QLatin1String(",")));
    if (peek().kind != Kind::End)
        fail(922, QStringLiteral("missing or invalid option"));
    return result;
}

Statement SqlParser::block()
{
    Statement result;
    result.kind = Statement::Kind::Block;
    m_comments = &result.comments;
    advance();
    while (!peek().isWord(QLatin1String("END"))) {
        if (peek().kind == Kind::End)
            fail(6550, QStringLiteral("line 1, column %1:\nPLS-00103: Encountered the symbol "
                                      "\"end-of-file\"")
                           .arg(peek().begin + 1));
        result.body.push_back(blockStatement());
    }
    result.bindNames = m_bindNames;
    if (result.body.empty())
        fail(6550, QStringLiteral("line 1, column %1:\nPLS-00103: Encountered the symbol \"END\"")
                       .arg(peek().begin + 1));
    advance();
    expectSymbol(QLatin1String(";"), 6550,
                 QStringLiteral("line 1, column %1:\nPLS-00103: Encountered the symbol "
                                "\"end-of-file\" when expecting \";\"")
                     .arg(lastEnd() + 1));
    if (peek().kind != Kind::End)
        fail(6550, QStringLiteral("line 1, column %1:\nPLS-00103: Encountered the symbol after "
                                  "the end of the block")
                       .arg(peek().begin + 1));
    return result;
}

Statement SqlParser::blockStatement()
{
    Statement result;
    const SqlToken &first = peek();
    if (first.isWord(QLatin1String("NULL"))) {
        advance();
        result.kind = Statement::Kind::Null;
    } else if (dmlAhead()) {
        result = dml();
    } else if (first.kind == Kind::Identifier && !isReserved(first)) {
        result = call();
    } else {
        fail(6550, QStringLiteral("line 1, column %1:\nPLS-00103: Encountered an unsupported "
                                  "statement in the block")
                       .arg(first.begin + 1));
    }
    if (!acceptSymbol(QLatin1String(";")))
        fail(6550, QStringLiteral("line 1, column %1:\nPLS-00103: Encountered the symbol when "
                                  "expecting \";\"")
                       .arg(peek().begin + 1));
    result.nextvalSequences = std::exchange(m_nextvalSequences, {});
    return result;
}

// CREATE SEQUENCE name [START WITH n] [INCREMENT BY n] [MINVALUE n] [MAXVALUE n] [CACHE n] ...
Statement SqlParser::createSequence()
{
    Statement result;
    result.kind = Statement::Kind::CreateSequence;
    advance();
    advance();
    result.target = tableName();
    SequenceOptions &options = result.sequence;
    while (peek().kind == Kind::Identifier) {
        if (acceptWord(QLatin1String("START"))) {
            expectWord(QLatin1String("WITH"), 905, QStringLiteral("missing keyword"));
            options.startWith = sequenceNumber();
        } else if (acceptWord(QLatin1String("INCREMENT"))) {
            expectWord(QLatin1String("BY"), 924, QStringLiteral("missing BY keyword"));
            options.incrementBy = sequenceNumber();
        } else if (acceptWord(QLatin1String("MINVALUE"))) {
            options.minValue = sequenceNumber();
        } else if (acceptWord(QLatin1String("MAXVALUE"))) {
            options.maxValue = sequenceNumber();
        } else if (acceptWord(QLatin1String("NOMINVALUE"))) {
            options.minValue.clear();
        } else if (acceptWord(QLatin1String("NOMAXVALUE"))) {
            options.maxValue.clear();
        } else if (acceptWord(QLatin1String("CACHE"))) {
            options.cache = sequenceNumber();
            if (options.cache.toLongLong() < 2)
                fail(4010, QStringLiteral("the number of values to CACHE must be greater than 1"));
        } else if (acceptWord(QLatin1String("NOCACHE"))) {
            options.cache = QStringLiteral("0");
        } else if (acceptWord(QLatin1String("CYCLE"))) {
            options.cycle = true;
        } else if (acceptWord(QLatin1String("NOCYCLE"))) {
            options.cycle = false;
        } else if (!acceptWord(QLatin1String("ORDER")) && !acceptWord(QLatin1String("NOORDER"))) {
            failAtCurrent();
        }
    }
    return result;
}

// A whole number, signed, as the options of a sequence take it.
QString SqlParser::sequenceNumber()
{
    const QString sign = acceptAnySymbol({QLatin1String("-"), QLatin1String("+")});
    if (peek().kind != Kind::Number)
        fail(1722, QStringLiteral("invalid number"));
    const QString digits = advance().text;
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
        fail(1722, QStringLiteral("invalid number"));
    return (sign == QLatin1String("-") ? sign : QString()) + digits;
}

Statement SqlParser::dropSequence()
{
    Statement result;
    result.kind = Statement::Kind::DropSequence;
    advance();
    advance();
    result.target = tableName();
    return result;
}

bool SqlParser::dmlAhead() const
{
    const SqlToken &first = peek();
    return first.isWord(QLatin1String("INSERT")) || first.isWord(QLatin1String("UPDATE")) ||
           first.isWord(QLatin1String("DELETE")) || first.isWord(QLatin1String("MERGE"));
}

// The same statements stand alone and inside a block.
Statement SqlParser::dml()
{
    if (peek().isWord(QLatin1String("MERGE")))
        return merge();
    Statement result = peek().isWord(QLatin1String("INSERT"))   ? insert()
                       : peek().isWord(QLatin1String("UPDATE")) ? update()
                                                                : deleteStatement();
    returning(result);
    return result;
}

// RETURNING expr, ... INTO target, ...: a target is a bind or a PL/SQL variable.
void SqlParser::returning(Statement &statement)
{
    if (!acceptWord(QLatin1String("RETURNING")) && !acceptWord(QLatin1String("RETURN")))
        return;
    do {
        statement.returning.push_back(expression());
    } while (acceptSymbol(QLatin1String(",")));
    if (peek().isWord(QLatin1String("BULK")))
        fail(900, QStringLiteral("invalid SQL statement: RETURNING ... BULK COLLECT is not "
                                 "supported by the stand-in"));
    expectWord(QLatin1String("INTO"), 925, QStringLiteral("missing INTO keyword"));
    do {
        const bool bind = peek().kind == Kind::Bind;
        const QString name = bind ? advance().text.toUpper()
                                  : identifier(904, QStringLiteral("invalid identifier")).name;
        statement.returningInto.append(bind ? u':' + name : name);
    } while (acceptSymbol(QLatin1String(",")));
    const auto values = qsizetype(statement.returning.size());
    if (statement.returningInto.size() < values)
        fail(947, QStringLiteral("not enough values"));
    if (statement.returningInto.size() > values)
        fail(913, QStringLiteral("too many values"));
}

Statement SqlParser::call()
{
    Statement result;
    result.kind = Statement::Kind::Call;
    result.routine = qualifiedName();
    if (acceptSymbol(QLatin1String("("))) {
        result.hasArgumentList = true;
        if (!peek().isSymbol(QLatin1String(")"))) {
            do {
                result.arguments.push_back(expression());
            } while (acceptSymbol(QLatin1String(",")));
        }
        expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
    }
    return result;
}

Statement SqlParser::insert()
{
    Statement result;
    result.kind = Statement::Kind::Insert;
    advance();
    expectWord(QLatin1String("INTO"), 925, QStringLiteral("missing INTO keyword"));
    result.target = tableName();
    result.target.hasAlias = optionalAlias(result.target.alias, false);
    insertColumns(result);
    if (acceptWord(QLatin1String("VALUES"))) {
        valueList(result);
    } else if (peek().isWord(QLatin1String("SELECT")) || peek().isWord(QLatin1String("WITH")) ||
               peek().isSymbol(QLatin1String("("))) {
        result.query = query();
    } else {
        fail(926, QStringLiteral("missing VALUES keyword"));
    }
    return result;
}

// (a, t.b), as INSERT and MERGE name the columns they fill.
void SqlParser::insertColumns(Statement &result)
{
    if (!acceptSymbol(QLatin1String("(")))
        return;
    do {
        result.insertColumns.push_back(qualifiedName().back());
    } while (acceptSymbol(QLatin1String(",")));
    expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
}

void SqlParser::valueList(Statement &result)
{
    expectSymbol(QLatin1String("("), 906, QStringLiteral("missing left parenthesis"));
    do {
        result.values.push_back(expression());
    } while (acceptSymbol(QLatin1String(",")));
    expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
}

Statement SqlParser::update()
{
    Statement result;
    result.kind = Statement::Kind::Update;
    advance();
    result.target = tableName();
    result.target.hasAlias = optionalAlias(result.target.alias, false);
    setClause(result);
    if (acceptWord(QLatin1String("WHERE")))
        result.where = expression();
    return result;
}

void SqlParser::setClause(Statement &result)
{
    expectWord(QLatin1String("SET"), 971, QStringLiteral("missing SET keyword"));
    do {
        Assignment assignment;
        if (acceptSymbol(QLatin1String("("))) {
            do {
                assignment.columns.push_back(qualifiedName().back());
            } while (acceptSymbol(QLatin1String(",")));
            expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
            expectSymbol(QLatin1String("="), 927, QStringLiteral("missing equal sign"));
            if (!peek().isSymbol(QLatin1String("(")) || !peek(1).isWord(QLatin1String("SELECT")))
                fail(936, QStringLiteral("missing expression"));
        } else {
            std::vector<Identifier> name = qualifiedName();
            assignment.column = name.back();
            if (name.size() > 2)
                fail(904, QStringLiteral("invalid identifier"));
            expectSymbol(QLatin1String("="), 927, QStringLiteral("missing equal sign"));
        }
        assignment.value = expression();
        result.assignments.push_back(std::move(assignment));
    } while (acceptSymbol(QLatin1String(",")));
}

// MERGE INTO t [alias] USING source [alias] ON (condition) [WHEN MATCHED THEN UPDATE SET ...
// [WHERE ...] [DELETE WHERE ...]] [WHEN NOT MATCHED THEN INSERT [(columns)] VALUES (...)
// [WHERE ...]]
Statement SqlParser::merge()
{
    Statement result;
    result.kind = Statement::Kind::Merge;
    advance();
    expectWord(QLatin1String("INTO"), 925, QStringLiteral("missing INTO keyword"));
    result.target = tableName();
    result.target.hasAlias = optionalAlias(result.target.alias, false);
    expectWord(QLatin1String("USING"), 905, QStringLiteral("missing keyword"));
    MergeClauses &merge = result.merge;
    merge.source = tableReference();
    expectWord(QLatin1String("ON"), 969, QStringLiteral("missing ON keyword"));
    expectSymbol(QLatin1String("("), 906, QStringLiteral("missing left parenthesis"));
    merge.on = expression();
    expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
    if (peek().isWord(QLatin1String("WHEN")) && peek(1).isWord(QLatin1String("MATCHED")))
        whenMatched(result);
    if (peek().isWord(QLatin1String("WHEN")))
        whenNotMatched(result);
    if (!merge.matched && !merge.notMatched)
        fail(905, QStringLiteral("missing keyword"));
    return result;
}

void SqlParser::whenMatched(Statement &result)
{
    advance();
    advance();
    expectWord(QLatin1String("THEN"), 905, QStringLiteral("missing keyword"));
    expectWord(QLatin1String("UPDATE"), 905, QStringLiteral("missing keyword"));
    setClause(result);
    MergeClauses &merge = result.merge;
    merge.matched = true;
    if (acceptWord(QLatin1String("WHERE")))
        merge.updateWhere = expression();
    if (acceptWord(QLatin1String("DELETE"))) {
        expectWord(QLatin1String("WHERE"), 905, QStringLiteral("missing keyword"));
        merge.deleteWhere = expression();
    }
}

void SqlParser::whenNotMatched(Statement &result)
{
    advance();
    expectWord(QLatin1String("NOT"), 905, QStringLiteral("missing keyword"));
    expectWord(QLatin1String("MATCHED"), 905, QStringLiteral("missing keyword"));
    expectWord(QLatin1String("THEN"), 905, QStringLiteral("missing keyword"));
    expectWord(QLatin1String("INSERT"), 905, QStringLiteral("missing keyword"));
    insertColumns(result);
    expectWord(QLatin1String("VALUES"), 926, QStringLiteral("missing VALUES keyword"));
    valueList(result);
    MergeClauses &merge = result.merge;
    merge.notMatched = true;
    if (acceptWord(QLatin1String("WHERE")))
        merge.insertWhere = expression();
}

Statement SqlParser::deleteStatement()
{
    Statement result;
    result.kind = Statement::Kind::Delete;
    advance();
    acceptWord(QLatin1String("FROM"));
    result.target = tableName();
    result.target.hasAlias = optionalAlias(result.target.alias, false);
    if (acceptWord(QLatin1String("WHERE")))
        result.where = expression();
    return result;
}

// Queries --------------------------------------------------------------------------------------

std::unique_ptr<Query> SqlParser::query()
{
    if (++m_depth > maxNesting)
        fail(900, QStringLiteral("invalid SQL statement: nested too deeply"));
    auto result = std::make_unique<Query>();
    if (acceptWord(QLatin1String("WITH")))
        commonTables(*result);
    result->blocks.push_back(queryTerm());
    QStringList *outerComments = m_comments;
    m_comments = &result->blocks.front()->comments;
    for (;;) {
        QString op;
        if (acceptWord(QLatin1String("UNION")))
            op = acceptWord(QLatin1String("ALL")) ? QStringLiteral("UNION ALL")
                                                  : QStringLiteral("UNION");
        else if (acceptWord(QLatin1String("MINUS")))
            op = QStringLiteral("MINUS");
        else if (acceptWord(QLatin1String("INTERSECT")))
            op = QStringLiteral("INTERSECT");
        else
            break;
        result->setOperators.append(op);
        result->blocks.push_back(queryTerm());
        m_comments = &result->blocks.front()->comments;
    }
    if (peek().isWord(QLatin1String("ORDER")))
        orderBy(*result);
    rowLimits(*result);
    sealQuery(*result);
    m_comments = outerComments;
    --m_depth;
    return result;
}

// A parenthesized query used as a branch becomes SELECT * FROM (query).
std::unique_ptr<SelectBlock> SqlParser::queryTerm()
{
    if (peek().isSymbol(QLatin1String("("))) {
        advance();
        std::unique_ptr<Query> inner = query();
        expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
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
    if (!peek().isWord(QLatin1String("SELECT")))
        fail(928, QStringLiteral("missing SELECT keyword"));
    return selectBlock();
}

std::unique_ptr<SelectBlock> SqlParser::selectBlock()
{
    auto block = std::make_unique<SelectBlock>();
    QStringList *outerComments = m_comments;
    m_comments = &block->comments;
    advance();
    if (acceptWord(QLatin1String("DISTINCT")) || acceptWord(QLatin1String("UNIQUE")))
        block->distinct = true;
    else
        acceptWord(QLatin1String("ALL"));
    do {
        block->items.push_back(selectItem());
    } while (acceptSymbol(QLatin1String(",")));
    if (!acceptWord(QLatin1String("FROM")))
        fail(923, QStringLiteral("FROM keyword not found where expected"));
    fromList(*block);
    if (acceptWord(QLatin1String("WHERE")))
        block->where = expression();
    if (peek().isWord(QLatin1String("CONNECT")) || peek().isWord(QLatin1String("START")))
        fail(900, QStringLiteral("invalid SQL statement: hierarchical queries are not supported by "
                                 "the stand-in"));
    if (acceptWord(QLatin1String("GROUP"))) {
        expectWord(QLatin1String("BY"), 924, QStringLiteral("missing BY keyword"));
        do {
            block->groupBy.push_back(expression());
        } while (acceptSymbol(QLatin1String(",")));
    }
    if (acceptWord(QLatin1String("HAVING")))
        block->having = expression();
    m_comments = outerComments;
    return block;
}

void SqlParser::orderBy(Query &query)
{
    advance();
    expectWord(QLatin1String("BY"), 924, QStringLiteral("missing BY keyword"));
    do {
        OrderItem item;
        item.expr = expression();
        if (acceptWord(QLatin1String("DESC")))
            item.descending = true;
        else
            acceptWord(QLatin1String("ASC"));
        if (acceptWord(QLatin1String("NULLS"))) {
            if (acceptWord(QLatin1String("FIRST")))
                item.nulls = OrderItem::Nulls::First;
            else if (acceptWord(QLatin1String("LAST")))
                item.nulls = OrderItem::Nulls::Last;
            else
                fail(905, QStringLiteral("missing keyword"));
        }
        query.orderBy.push_back(std::move(item));
    } while (acceptSymbol(QLatin1String(",")));
}

// WITH name [(columns)] AS (query), ...
void SqlParser::commonTables(Query &result)
{
    if (peek().isWord(QLatin1String("RECURSIVE")) || peek().isWord(QLatin1String("FUNCTION")))
        fail(900, QStringLiteral("invalid SQL statement: WITH %1 is not supported by the stand-in")
                      .arg(peek().text.toUpper()));
    do {
        CommonTable table;
        table.name = identifier(903, QStringLiteral("invalid table name"));
        if (acceptSymbol(QLatin1String("("))) {
            do {
                table.columns.push_back(identifier(904, QStringLiteral("invalid identifier")));
            } while (acceptSymbol(QLatin1String(",")));
            expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
        }
        expectWord(QLatin1String("AS"), 905, QStringLiteral("missing keyword"));
        expectSymbol(QLatin1String("("), 906, QStringLiteral("missing left parenthesis"));
        table.query = query();
        expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
        if (peek().isWord(QLatin1String("SEARCH")) || peek().isWord(QLatin1String("CYCLE")))
            fail(900, QStringLiteral("invalid SQL statement: recursive WITH is not supported by "
                                     "the stand-in"));
        result.with.push_back(std::move(table));
    } while (acceptSymbol(QLatin1String(",")));
}

// OVER ([PARTITION BY expr, ...] [ORDER BY ...]) after an analytic call.
void SqlParser::window(Expr &call)
{
    advance();
    expectSymbol(QLatin1String("("), 906, QStringLiteral("missing left parenthesis"));
    call.window = std::make_unique<Window>();
    if (acceptWord(QLatin1String("PARTITION"))) {
        expectWord(QLatin1String("BY"), 924, QStringLiteral("missing BY keyword"));
        do {
            call.window->partitionBy.push_back(expression());
        } while (acceptSymbol(QLatin1String(",")));
    }
    if (peek().isWord(QLatin1String("ORDER"))) {
        Query ordering;
        orderBy(ordering);
        call.window->orderBy = std::move(ordering.orderBy);
    }
    if (peek().isWord(QLatin1String("ROWS")) || peek().isWord(QLatin1String("RANGE")))
        windowFrame(*call.window);
    expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
}

// ROWS|RANGE bound, or ROWS|RANGE BETWEEN bound AND bound.
void SqlParser::windowFrame(Window &window)
{
    window.frameUnit = peek().text.toUpper();
    advance();
    const bool between = acceptWord(QLatin1String("BETWEEN"));
    window.frame.push_back(frameBound());
    if (!between)
        return;
    expectWord(QLatin1String("AND"), 905, QStringLiteral("missing keyword"));
    window.frame.push_back(frameBound());
}

FrameBound SqlParser::frameBound()
{
    FrameBound bound;
    if (acceptWord(QLatin1String("CURRENT"))) {
        expectWord(QLatin1String("ROW"), 905, QStringLiteral("missing keyword"));
        return bound;
    }
    const bool unbounded = acceptWord(QLatin1String("UNBOUNDED"));
    if (!unbounded)
        bound.offset = expression();
    if (acceptWord(QLatin1String("PRECEDING"))) {
        bound.kind = unbounded ? FrameBound::Kind::UnboundedPreceding : FrameBound::Kind::Preceding;
        return bound;
    }
    expectWord(QLatin1String("FOLLOWING"), 905, QStringLiteral("missing keyword"));
    bound.kind = unbounded ? FrameBound::Kind::UnboundedFollowing : FrameBound::Kind::Following;
    return bound;
}

void SqlParser::withinGroup(Expr &call)
{
    if (!acceptWord(QLatin1String("WITHIN")))
        fail(2000, QStringLiteral("missing WITHIN keyword"));
    expectWord(QLatin1String("GROUP"), 905, QStringLiteral("missing keyword"));
    expectSymbol(QLatin1String("("), 906, QStringLiteral("missing left parenthesis"));
    if (!peek().isWord(QLatin1String("ORDER")))
        fail(905, QStringLiteral("missing keyword"));
    Query ordering;
    orderBy(ordering);
    call.withinGroup = std::make_unique<Window>();
    call.withinGroup->orderBy = std::move(ordering.orderBy);
    expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
    if (!peek().isWord(QLatin1String("OVER")))
        return;
    window(call);
    // LISTAGG's window is a partition only.
    if (!call.window->orderBy.empty() || !call.window->frameUnit.isEmpty())
        fail(907, QStringLiteral("missing right parenthesis"));
}

// OFFSET n ROWS and FETCH FIRST n ROWS ONLY, after the ORDER BY.
void SqlParser::rowLimits(Query &query)
{
    const auto rows = [this] {
        if (!acceptWord(QLatin1String("ROWS")))
            expectWord(QLatin1String("ROW"), 905, QStringLiteral("missing keyword"));
    };
    if (acceptWord(QLatin1String("OFFSET"))) {
        query.offset = expression();
        rows();
    }
    if (acceptWord(QLatin1String("FETCH"))) {
        if (!acceptWord(QLatin1String("FIRST")))
            expectWord(QLatin1String("NEXT"), 905, QStringLiteral("missing keyword"));
        query.fetch = expression();
        rows();
        if (peek().isWord(QLatin1String("PERCENT")) || peek().isWord(QLatin1String("WITH")))
            fail(900, QStringLiteral("invalid SQL statement: FETCH %1 is not supported by the "
                                     "stand-in")
                          .arg(peek().text.toUpper()));
        expectWord(QLatin1String("ONLY"), 905, QStringLiteral("missing keyword"));
    }
}

// FOR UPDATE locks nothing more in the stand-in: a change takes the whole file's write lock.
void SqlParser::forUpdate()
{
    if (!acceptWord(QLatin1String("FOR")))
        return;
    expectWord(QLatin1String("UPDATE"), 905, QStringLiteral("missing keyword"));
    if (acceptWord(QLatin1String("OF"))) {
        do {
            qualifiedName();
        } while (acceptSymbol(QLatin1String(",")));
    }
    if (acceptWord(QLatin1String("WAIT")))
        expression();
    else if (acceptWord(QLatin1String("SKIP")))
        expectWord(QLatin1String("LOCKED"), 905, QStringLiteral("missing keyword"));
    else
        acceptWord(QLatin1String("NOWAIT"));
}

bool SqlParser::starAhead() const
{
    for (int ahead = 0;; ahead += 2) {
        const SqlToken &token = peek(ahead);
        if (token.isSymbol(QLatin1String("*")))
            return true;
        if (token.kind != Kind::Identifier && token.kind != Kind::QuotedIdentifier)
            return false;
        if (!peek(ahead + 1).isSymbol(QLatin1String(".")))
            return false;
    }
}

SelectItem SqlParser::selectItem()
{
    SelectItem item;
    if (starAhead()) {
        while (!peek().isSymbol(QLatin1String("*"))) {
            item.starQualifier.push_back(toIdentifier(advance()));
            advance();
        }
        advance();
        item.star = true;
        return item;
    }
    item.expr = expression();
    item.hasAlias = optionalAlias(item.alias, true);
    return item;
}

bool SqlParser::optionalAlias(Identifier &alias, bool allowAs)
{
    if (allowAs && acceptWord(QLatin1String("AS"))) {
        alias = identifier(923, QStringLiteral("FROM keyword not found where expected"));
        return true;
    }
    const SqlToken &token = peek();
    if (token.kind == Kind::QuotedIdentifier ||
        (token.kind == Kind::Identifier && !isReserved(token) && !rowLimitAhead())) {
        alias = toIdentifier(advance());
        return true;
    }
    return false;
}

// OFFSET and FETCH are no reserved words: they start the row limits only where these follow.
bool SqlParser::rowLimitAhead() const
{
    if (peek().isWord(QLatin1String("FETCH")))
        return peek(1).isWord(QLatin1String("FIRST")) || peek(1).isWord(QLatin1String("NEXT"));
    if (peek().isWord(QLatin1String("OFFSET")))
        return peek(2).isWord(QLatin1String("ROW")) || peek(2).isWord(QLatin1String("ROWS"));
    return false;
}

void SqlParser::fromList(SelectBlock &block)
{
    do {
        block.from.push_back(tableReference());
        TableRef::Join join;
        while (joinAhead(join)) {
            TableRef joined = tableReference();
            joined.join = join;
            if (join != TableRef::Join::Cross) {
                if (acceptWord(QLatin1String("USING"))) {
                    joined.usingColumns = usingList();
                } else {
                    expectWord(QLatin1String("ON"), 905, QStringLiteral("missing keyword"));
                    joined.on = expression();
                }
            }
            block.from.push_back(std::move(joined));
        }
    } while (acceptSymbol(QLatin1String(",")));
}

std::vector<Identifier> SqlParser::usingList()
{
    expectSymbol(QLatin1String("("), 906, QStringLiteral("missing left parenthesis"));
    std::vector<Identifier> columns;
    do {
        columns.push_back(identifier(904, QStringLiteral("invalid identifier")));
    } while (acceptSymbol(QLatin1String(",")));
    expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
    return columns;
}

bool SqlParser::joinAhead(TableRef::Join &join)
{
    if (peek().isWord(QLatin1String("NATURAL")) || peek().isWord(QLatin1String("USING")))
        fail(900, QStringLiteral("invalid SQL statement: NATURAL joins are not supported"));
    if (acceptWord(QLatin1String("JOIN"))) {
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
        if (acceptWord(form.word)) {
            if (form.join != TableRef::Join::Inner && form.join != TableRef::Join::Cross)
                acceptWord(QLatin1String("OUTER"));
            expectWord(QLatin1String("JOIN"), 905, QStringLiteral("missing keyword"));
            join = form.join;
            return true;
        }
    }
    return false;
}

TableRef SqlParser::tableReference()
{
    TableRef ref;
    if (peek().isSymbol(QLatin1String("("))) {
        advance();
        ref.derived = query();
        expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
    } else {
        ref = tableName();
    }
    ref.hasAlias = optionalAlias(ref.alias, false);
    return ref;
}

TableRef SqlParser::tableName()
{
    TableRef ref;
    const SqlToken &token = peek();
    if ((token.kind != Kind::Identifier && token.kind != Kind::QuotedIdentifier) ||
        isReserved(token))
        fail(903, QStringLiteral("invalid table name"));
    ref.table = toIdentifier(advance());
    if (acceptSymbol(QLatin1String("."))) {
        ref.schema = ref.table;
        ref.table = identifier(903, QStringLiteral("invalid table name"));
    }
    if (peek().isSymbol(QLatin1String("@")) || peek().isSymbol(QLatin1String(".")))
        fail(903, QStringLiteral("invalid table name"));
    return ref;
}

// Expressions ----------------------------------------------------------------------------------

std::unique_ptr<Expr> SqlParser::expression()
{
    if (++m_depth > maxNesting)
        fail(900, QStringLiteral("invalid SQL statement: nested too deeply"));
    auto result = orExpression();
    --m_depth;
    return result;
}

std::unique_ptr<Expr> SqlParser::binary(const QString &op, std::unique_ptr<Expr> left,
                                        std::unique_ptr<Expr> right)
{
    auto expr = makeExpr(Expr::Kind::Binary, left->begin, right->end);
    expr->text = op;
    expr->args.push_back(std::move(left));
    expr->args.push_back(std::move(right));
    return sealed(std::move(expr));
}

std::unique_ptr<Expr> SqlParser::orExpression()
{
    auto left = andExpression();
    while (acceptWord(QLatin1String("OR")))
        left = binary(QStringLiteral("OR"), std::move(left), andExpression());
    return left;
}

std::unique_ptr<Expr> SqlParser::andExpression()
{
    auto left = notExpression();
    while (acceptWord(QLatin1String("AND")))
        left = binary(QStringLiteral("AND"), std::move(left), notExpression());
    return left;
}

std::unique_ptr<Expr> SqlParser::notExpression()
{
    if (!peek().isWord(QLatin1String("NOT")) || peek(1).isWord(QLatin1String("EXISTS")))
        return comparison();
    const int begin = advance().begin;
    if (++m_depth > maxNesting)
        fail(900, QStringLiteral("invalid SQL statement: nested too deeply"));
    auto operand = notExpression();
    --m_depth;
    auto expr = makeExpr(Expr::Kind::Unary, begin, operand->end);
    expr->text = QStringLiteral("NOT");
    expr->args.push_back(std::move(operand));
    return sealed(std::move(expr));
}

std::unique_ptr<Expr> SqlParser::comparison()
{
    auto left = additive();
    static const QLatin1String operators[] = {
        QLatin1String("="),  QLatin1String("<>"), QLatin1String("!="),
        QLatin1String("^="), QLatin1String("~="), QLatin1String("<="),
        QLatin1String(">="), QLatin1String("<"),  QLatin1String(">")};
    for (const QLatin1String &op : operators) {
        if (acceptSymbol(op)) {
            const bool notEqual =
                op == QLatin1String("!=") || op == QLatin1String("^=") || op == QLatin1String("~=");
            const QString written = notEqual ? QStringLiteral("<>") : QString(op);
            if (peek().isWord(QLatin1String("ANY")) || peek().isWord(QLatin1String("ALL")) ||
                peek().isWord(QLatin1String("SOME")))
                return quantified(written, std::move(left));
            return binary(written, std::move(left), additive());
        }
    }
    bool negated = false;
    if (peek().isWord(QLatin1String("NOT")) &&
        (peek(1).isWord(QLatin1String("IN")) || peek(1).isWord(QLatin1String("LIKE")) ||
         peek(1).isWord(QLatin1String("BETWEEN")))) {
        advance();
        negated = true;
    }
    return predicateTail(std::move(left), negated);
}

std::unique_ptr<Expr> SqlParser::predicateTail(std::unique_ptr<Expr> left, bool negated)
{
    const int begin = left->begin;
    if (acceptWord(QLatin1String("IS"))) {
        auto expr = makeExpr(Expr::Kind::IsNull, begin, 0);
        expr->negated = acceptWord(QLatin1String("NOT"));
        expectWord(QLatin1String("NULL"), 908, QStringLiteral("missing NULL keyword"));
        expr->end = lastEnd();
        expr->args.push_back(std::move(left));
        return sealed(std::move(expr));
    }
    if (acceptWord(QLatin1String("LIKE"))) {
        auto expr = makeExpr(Expr::Kind::Like, begin, 0);
        expr->negated = negated;
        expr->args.push_back(std::move(left));
        expr->args.push_back(additive());
        if (acceptWord(QLatin1String("ESCAPE")))
            expr->args.push_back(additive());
        expr->end = lastEnd();
        return sealed(std::move(expr));
    }
    if (acceptWord(QLatin1String("BETWEEN"))) {
        auto expr = makeExpr(Expr::Kind::Between, begin, 0);
        expr->negated = negated;
        expr->args.push_back(std::move(left));
        expr->args.push_back(additive());
        expectWord(QLatin1String("AND"), 905, QStringLiteral("missing keyword"));
        expr->args.push_back(additive());
        expr->end = lastEnd();
        return sealed(std::move(expr));
    }
    if (acceptWord(QLatin1String("IN"))) {
        auto expr = makeExpr(Expr::Kind::In, begin, 0);
        expr->negated = negated;
        expr->args.push_back(std::move(left));
        comparedValues(*expr);
        return sealed(std::move(expr));
    }
    if (negated)
        fail(905, QStringLiteral("missing keyword"));
    return left;
}

std::unique_ptr<Expr> SqlParser::additive()
{
    auto left = multiplicative();
    for (;;) {
        const QString op =
            acceptAnySymbol({QLatin1String("+"), QLatin1String("-"), QLatin1String("||")});
        if (op.isEmpty())
            return left;
        left = binary(op, std::move(left), multiplicative());
    }
}

std::unique_ptr<Expr> SqlParser::multiplicative()
{
    auto left = unary();
    for (;;) {
        const QString op = acceptAnySymbol({QLatin1String("*"), QLatin1String("/")});
        if (op.isEmpty())
            return left;
        left = binary(op, std::move(left), unary());
    }
}

std::unique_ptr<Expr> SqlParser::unary()
{
    if (peek().isSymbol(QLatin1String("-")) || peek().isSymbol(QLatin1String("+"))) {
        const SqlToken &sign = advance();
        if (++m_depth > maxNesting)
            fail(900, QStringLiteral("invalid SQL statement: nested too deeply"));
        auto operand = unary();
        --m_depth;
        auto expr = makeExpr(Expr::Kind::Unary, sign.begin, operand->end);
        expr->text = sign.text;
        expr->args.push_back(std::move(operand));
        return sealed(std::move(expr));
    }
    return primary();
}

std::unique_ptr<Expr> SqlParser::primary()
{
    const SqlToken &token = peek();
    const int begin = token.begin;
    switch (token.kind) {
    case Kind::String: {
        auto expr = makeExpr(Expr::Kind::String, begin, token.end);
        expr->text = advance().text;
        return expr;
    }
    case Kind::Number: {
        auto expr = makeExpr(Expr::Kind::Number, begin, token.end);
        expr->text = advance().text;
        return expr;
    }
    case Kind::Bind: {
        auto expr = makeExpr(Expr::Kind::Bind, begin, token.end);
        expr->text = advance().text;
        return expr;
    }
    case Kind::Symbol:
        if (token.isSymbol(QLatin1String("(")))
            return parenthesized(begin);
        fail(936, QStringLiteral("missing expression"));
    case Kind::End:
        fail(936, QStringLiteral("missing expression"));
    default:
        break;
    }
    if (token.isWord(QLatin1String("NULL"))) {
        advance();
        return makeExpr(Expr::Kind::Null, begin, lastEnd());
    }
    if (token.isWord(QLatin1String("CASE")))
        return caseExpression(begin);
    if (token.isWord(QLatin1String("EXISTS")) ||
        (token.isWord(QLatin1String("NOT")) && peek(1).isWord(QLatin1String("EXISTS")))) {
        const bool negated = token.isWord(QLatin1String("NOT"));
        if (negated)
            advance();
        advance();
        expectSymbol(QLatin1String("("), 906, QStringLiteral("missing left parenthesis"));
        auto expr = makeExpr(Expr::Kind::Exists, begin, 0);
        expr->negated = negated;
        expr->query = query();
        expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
        expr->end = lastEnd();
        return sealed(std::move(expr));
    }
    if ((token.isWord(QLatin1String("DATE")) || token.isWord(QLatin1String("TIMESTAMP"))) &&
        peek(1).kind == Kind::String) {
        auto expr = makeExpr(Expr::Kind::Call, begin, 0);
        expr->parts = {{advance().text.toUpper() + QLatin1String(" LITERAL"), false}};
        auto literal = makeExpr(Expr::Kind::String, peek().begin, peek().end);
        literal->text = advance().text;
        expr->args.push_back(std::move(literal));
        expr->end = lastEnd();
        return expr;
    }
    if (isReserved(token))
        fail(936, QStringLiteral("missing expression"));
    return nameOrCall(begin);
}

// left op ANY (query), left op ALL (a, b, ...)
std::unique_ptr<Expr> SqlParser::quantified(const QString &op, std::unique_ptr<Expr> left)
{
    auto expr = makeExpr(Expr::Kind::Quantified, left->begin, 0);
    expr->text = op;
    expr->all = advance().isWord(QLatin1String("ALL"));
    expr->args.push_back(std::move(left));
    comparedValues(*expr);
    return sealed(std::move(expr));
}

// "(query)" or "(a, b, ...)": what IN and ANY/ALL compare the left side with.
void SqlParser::comparedValues(Expr &expr)
{
    expectSymbol(QLatin1String("("), 906, QStringLiteral("missing left parenthesis"));
    if (peek().isWord(QLatin1String("SELECT"))) {
        expr.query = query();
    } else {
        do {
            expr.args.push_back(expression());
        } while (acceptSymbol(QLatin1String(",")));
    }
    expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
    expr.end = lastEnd();
}

std::unique_ptr<Expr> SqlParser::parenthesized(int begin)
{
    advance();
    if (peek().isWord(QLatin1String("SELECT"))) {
        auto expr = makeExpr(Expr::Kind::Subquery, begin, 0);
        expr->query = query();
        expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
        expr->end = lastEnd();
        return sealed(std::move(expr));
    }
    auto inner = expression();
    if (peek().isSymbol(QLatin1String(","))) {
        auto list = makeExpr(Expr::Kind::List, begin, 0);
        list->args.push_back(std::move(inner));
        while (acceptSymbol(QLatin1String(",")))
            list->args.push_back(expression());
        expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
        list->end = lastEnd();
        return sealed(std::move(list));
    }
    expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
    inner->begin = begin;
    inner->end = lastEnd();
    return inner;
}

std::unique_ptr<Expr> SqlParser::caseExpression(int begin)
{
    advance();
    auto expr = makeExpr(Expr::Kind::Case, begin, 0);
    if (!peek().isWord(QLatin1String("WHEN")))
        expr->operand = expression();
    while (acceptWord(QLatin1String("WHEN"))) {
        expr->args.push_back(expression());
        expectWord(QLatin1String("THEN"), 905, QStringLiteral("missing keyword"));
        expr->args.push_back(expression());
    }
    if (expr->args.empty())
        fail(905, QStringLiteral("missing keyword"));
    if (acceptWord(QLatin1String("ELSE")))
        expr->elseExpr = expression();
    expectWord(QLatin1String("END"), 905, QStringLiteral("missing keyword"));
    expr->end = lastEnd();
    return sealed(std::move(expr));
}

std::unique_ptr<Expr> SqlParser::nameOrCall(int begin)
{
    auto expr = makeExpr(Expr::Kind::Name, begin, 0);
    expr->parts = qualifiedName();
    if (peek().isSymbol(QLatin1String("(")) && peek(1).isSymbol(QLatin1String("+")) &&
        peek(2).isSymbol(QLatin1String(")"))) {
        advance();
        advance();
        advance();
        expr->outerMarker = true;
    } else if (peek().isSymbol(QLatin1String("("))) {
        expr->kind = Expr::Kind::Call;
        arguments(*expr);
        if (expr->parts.size() == 1 && !expr->parts[0].quoted &&
            expr->parts[0].name == QLatin1String("LISTAGG"))
            withinGroup(*expr);
        if (peek().isWord(QLatin1String("OVER")))
            window(*expr);
        else if (peek().isWord(QLatin1String("WITHIN")))
            fail(900, QStringLiteral("invalid SQL statement: WITHIN GROUP is not supported by the "
                                     "stand-in"));
    }
    noteNextval(*expr);
    expr->end = lastEnd();
    return sealed(std::move(expr));
}

void SqlParser::noteNextval(const Expr &name)
{
    const auto &parts = name.parts;
    if (name.kind == Expr::Kind::Name && parts.size() > 1 && !parts.back().quoted &&
        parts.back().name == QLatin1String("NEXTVAL"))
        m_nextvalSequences.emplace_back(parts.begin(), parts.end() - 1);
}

std::unique_ptr<Expr> SqlParser::sealed(std::unique_ptr<Expr> expr) const
{
    int below = 0;
    for (const auto &arg : expr->args)
        below = std::max(below, arg->height);
    if (expr->operand)
        below = std::max(below, expr->operand->height);
    if (expr->elseExpr)
        below = std::max(below, expr->elseExpr->height);
    if (expr->query)
        below = std::max(below, expr->query->height);
    if (expr->window) {
        for (const auto &part : expr->window->partitionBy)
            below = std::max(below, part->height);
        for (const OrderItem &item : expr->window->orderBy)
            below = std::max(below, item.expr->height);
    }
    if (expr->withinGroup) {
        for (const OrderItem &item : expr->withinGroup->orderBy)
            below = std::max(below, item.expr->height);
    }
    expr->height = below + 1;
    if (expr->height > maxHeight)
        fail(900, QStringLiteral("invalid SQL statement: nested too deeply"));
    return expr;
}

// The translation descends through a sub-query into its expressions: their heights add up.
void SqlParser::sealQuery(Query &query) const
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
    if (query.height > maxHeight)
        fail(900, QStringLiteral("invalid SQL statement: nested too deeply"));
}

// A word written as a text argument, as the special forms pass their keywords on.
std::unique_ptr<Expr> SqlParser::keyword(const QString &word) const
{
    auto expr = makeExpr(Expr::Kind::String, peek().begin, peek().begin);
    expr->text = word;
    return expr;
}

// EXTRACT(YEAR FROM d), TRIM(LEADING c FROM s) and CAST(x AS type): their words become text
// arguments in front of the values.
bool SqlParser::specialForm(Expr &call)
{
    if (call.parts.size() != 1 || call.parts[0].quoted)
        return false;
    const QString &name = call.parts[0].name;
    if (name == QLatin1String("EXTRACT")) {
        call.args.push_back(keyword(identifier(936, QStringLiteral("missing expression")).name));
        expectWord(QLatin1String("FROM"), 923,
                   QStringLiteral("FROM keyword not found where expected"));
        call.args.push_back(expression());
        return true;
    }
    if (name == QLatin1String("CAST")) {
        call.args.push_back(expression());
        expectWord(QLatin1String("AS"), 905, QStringLiteral("missing keyword"));
        QString type = identifier(902, QStringLiteral("invalid datatype")).name;
        if (acceptSymbol(QLatin1String("("))) {
            while (!peek().isSymbol(QLatin1String(")")) && peek().kind != Kind::End)
                advance();
            expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
        }
        call.args.insert(call.args.begin(), keyword(type));
        return true;
    }
    if (name != QLatin1String("TRIM"))
        return false;
    QString side;
    for (const char *word : {"LEADING", "TRAILING", "BOTH"}) {
        if (acceptWord(QLatin1String(word)))
            side = QLatin1String(word);
    }
    std::unique_ptr<Expr> set;
    if (!peek().isWord(QLatin1String("FROM")))
        set = expression();
    if (!acceptWord(QLatin1String("FROM"))) {
        if (!side.isEmpty() || !set)
            fail(923, QStringLiteral("FROM keyword not found where expected"));
        call.args.push_back(std::move(set));
        return true;
    }
    call.parts[0].name = QStringLiteral("TRIM FROM");
    call.args.push_back(keyword(side.isEmpty() ? QStringLiteral("BOTH") : side));
    call.args.push_back(set ? std::move(set) : keyword(QStringLiteral(" ")));
    call.args.push_back(expression());
    return true;
}

// "name =>" ahead of an argument, taken; empty for a positional argument.
QString SqlParser::argumentName()
{
    if (peek().kind != Kind::Identifier || !peek(1).isSymbol(QLatin1String("=>")))
        return {};
    QString name = advance().text.toUpper();
    advance();
    return name;
}

void SqlParser::arguments(Expr &call)
{
    advance();
    if (acceptSymbol(QLatin1String(")")))
        return;
    if (specialForm(call)) {
        expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
        return;
    }
    if (peek().isSymbol(QLatin1String("*"))) {
        call.args.push_back(makeExpr(Expr::Kind::Star, peek().begin, peek().end));
        advance();
    } else {
        if (acceptWord(QLatin1String("DISTINCT")) || acceptWord(QLatin1String("UNIQUE")))
            call.distinct = true;
        else
            acceptWord(QLatin1String("ALL"));
        do {
            call.argumentNames.append(argumentName());
            call.args.push_back(expression());
        } while (acceptSymbol(QLatin1String(",")));
        if (call.argumentNames.join(QString()).isEmpty())
            call.argumentNames.clear();
    }
    expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
}

} // namespace hostdb::sql
