#include "hostdb/adapter/parse/SqlParser.h"

#include "hostdb/adapter/parse/LiteralBounds.h"
#include "platform/sqltext/SqlLexer.h"

namespace hostdb::sql {

namespace {

using Kind = SqlToken::Kind;

} // namespace

Statement SqlParser::parse(const QString &text, bool procedural)
{
    std::vector<SqlToken> tokens = SqlLexer::tokenize(text);
    const bool block = tokens.front().isWord(QLatin1String("BEGIN")) ||
                       tokens.front().isWord(QLatin1String("DECLARE"));
    checkLiteralBounds(text, tokens, procedural || block ? plsqlLiteralBytes : sqlLiteralBytes);
    SqlParser parser(std::move(tokens));
    return parser.statement();
}

Statement SqlParser::statement()
{
    Statement result;
    QStringList comments;
    m_cursor.setCommentSink(&comments);
    const SqlToken &first = m_cursor.peek();
    if (first.isWord(QLatin1String("SELECT")) || first.isSymbol(QLatin1String("(")) ||
        first.isWord(QLatin1String("WITH"))) {
        result.kind = Statement::Kind::Select;
        result.query = m_queries.query();
        m_queries.forUpdate();
    } else if (first.isWord(QLatin1String("COMMIT")) || first.isWord(QLatin1String("ROLLBACK")) ||
               first.isWord(QLatin1String("SAVEPOINT"))) {
        result = transactionControl();
    } else if (dmlAhead()) {
        result = dml();
    } else if (first.isWord(QLatin1String("BEGIN"))) {
        return block();
    } else if (first.isWord(QLatin1String("SET")) &&
               m_cursor.peek(1).isWord(QLatin1String("ROLE"))) {
        return setRole();
    } else if (first.isWord(QLatin1String("DECLARE"))) {
        m_cursor.fail(
            900, QStringLiteral("invalid SQL statement: DECLARE blocks are not supported by the "
                                "stand-in"));
    } else if (first.isWord(QLatin1String("CREATE")) &&
               m_cursor.peek(1).isWord(QLatin1String("SEQUENCE"))) {
        result = createSequence();
    } else if (first.isWord(QLatin1String("DROP")) &&
               m_cursor.peek(1).isWord(QLatin1String("SEQUENCE"))) {
        result = dropSequence();
    } else if (first.isWord(QLatin1String("CREATE")) &&
               (m_cursor.peek(1).isWord(QLatin1String("INDEX")) ||
                (m_cursor.peek(1).isWord(QLatin1String("UNIQUE")) &&
                 m_cursor.peek(2).isWord(QLatin1String("INDEX"))))) {
        result = createIndex();
    } else if (const QString other = oracleStatementAhead(); !other.isEmpty()) {
        m_cursor.fail(900, QStringLiteral("invalid SQL statement: %1 is not supported by the "
                                          "stand-in")
                               .arg(other));
    } else {
        m_cursor.fail(900, QStringLiteral("invalid SQL statement"));
    }
    if (m_cursor.peek().isSymbol(QLatin1String(";")))
        m_cursor.fail(911, QStringLiteral("invalid character"));
    if (m_cursor.peek().kind != Kind::End)
        m_cursor.failAtCurrent();
    comments.append(m_cursor.peek().comments);
    if (result.query)
        result.query->blocks.front()->comments.append(comments);
    else
        result.comments = comments;
    result.bindNames = m_cursor.bindNames();
    result.nextvalSequences = m_cursor.takeNextvalSequences();
    return result;
}

QString SqlParser::oracleStatementAhead() const
{
    static const QStringList verbs = {
        QStringLiteral("CREATE"),   QStringLiteral("ALTER"),     QStringLiteral("DROP"),
        QStringLiteral("TRUNCATE"), QStringLiteral("GRANT"),     QStringLiteral("REVOKE"),
        QStringLiteral("COMMENT"),  QStringLiteral("RENAME"),    QStringLiteral("ANALYZE"),
        QStringLiteral("AUDIT"),    QStringLiteral("NOAUDIT"),   QStringLiteral("LOCK"),
        QStringLiteral("EXPLAIN"),  QStringLiteral("FLASHBACK"), QStringLiteral("PURGE"),
        QStringLiteral("SET"),      QStringLiteral("ASSOCIATE"), QStringLiteral("DISASSOCIATE"),
        QStringLiteral("CALL"),     QStringLiteral("ADMINISTER")};
    // Words between the verb and the kind of object, left out of the name.
    static const QStringList modifiers = {
        QStringLiteral("OR"),          QStringLiteral("REPLACE"),
        QStringLiteral("EDITIONABLE"), QStringLiteral("NONEDITIONABLE"),
        QStringLiteral("GLOBAL"),      QStringLiteral("PRIVATE"),
        QStringLiteral("TEMPORARY"),   QStringLiteral("PUBLIC"),
        QStringLiteral("UNIQUE"),      QStringLiteral("BITMAP"),
        QStringLiteral("FORCE"),       QStringLiteral("NOFORCE")};
    const SqlToken &first = m_cursor.peek();
    QString verb = first.kind == Kind::Identifier ? first.text.toUpper() : QString();
    if (!verbs.contains(verb))
        return {};
    const bool withKind = verb == QLatin1String("CREATE") || verb == QLatin1String("ALTER") ||
                          verb == QLatin1String("DROP") || verb == QLatin1String("TRUNCATE") ||
                          verb == QLatin1String("LOCK") || verb == QLatin1String("SET");
    if (!withKind)
        return verb;
    int ahead = 1;
    while (m_cursor.peek(ahead).kind == Kind::Identifier &&
           modifiers.contains(m_cursor.peek(ahead).text.toUpper()))
        ++ahead;
    const SqlToken &kind = m_cursor.peek(ahead);
    if (kind.kind != Kind::Identifier)
        return {};
    QString name = verb + u' ' + kind.text.toUpper();
    const SqlToken &next = m_cursor.peek(ahead + 1);
    if (next.isWord(QLatin1String("BODY")) ||
        (kind.isWord(QLatin1String("MATERIALIZED")) && next.kind == Kind::Identifier) ||
        (kind.isWord(QLatin1String("DATABASE")) && next.isWord(QLatin1String("LINK"))))
        name += u' ' + next.text.toUpper();
    return name;
}

// COMMIT [WORK], ROLLBACK [WORK] [TO [SAVEPOINT] name], SAVEPOINT name.
Statement SqlParser::transactionControl()
{
    Statement result;
    result.kind = Statement::Kind::Transaction;
    const SqlToken &first = m_cursor.advance();
    if (first.isWord(QLatin1String("SAVEPOINT"))) {
        result.control = TransactionControl::Savepoint;
        result.savepoint = m_cursor.identifier(931, QStringLiteral("missing identifier")).name;
        return result;
    }
    const bool commit = first.isWord(QLatin1String("COMMIT"));
    m_cursor.acceptWord(QLatin1String("WORK"));
    result.control = commit ? TransactionControl::Commit : TransactionControl::Rollback;
    if (!commit && m_cursor.acceptWord(QLatin1String("TO"))) {
        m_cursor.acceptWord(QLatin1String("SAVEPOINT"));
        result.control = TransactionControl::RollbackTo;
        result.savepoint =
            m_cursor.identifier(2181, QStringLiteral("invalid option to ROLLBACK WORK")).name;
    }
    return result;
}

// SET ROLE r [IDENTIFIED BY p] [, ...]. No message here may quote the text: it holds a password.
Statement SqlParser::setRole()
{
    Statement result;
    result.kind = Statement::Kind::SetRole;
    m_cursor.setCommentSink(nullptr);
    m_cursor.advance();
    m_cursor.advance();
    do {
        const SqlToken &role = m_cursor.peek();
        if (role.kind != Kind::Identifier && role.kind != Kind::QuotedIdentifier)
            m_cursor.fail(922, QStringLiteral("missing or invalid option"));
        result.roles.append(m_cursor.takeIdentifier().name);
        QString password;
        if (m_cursor.acceptWord(QLatin1String("IDENTIFIED"))) {
            m_cursor.expectWord(QLatin1String("BY"), 922,
                                QStringLiteral("missing or invalid option"));
            const SqlToken &secret = m_cursor.peek();
            if (secret.kind != Kind::Identifier && secret.kind != Kind::QuotedIdentifier &&
                secret.kind != Kind::Number)
                m_cursor.fail(988, QStringLiteral("missing or invalid password(s)"));
            password = m_cursor.advance().text;
        }
        result.passwords.append(password);
    } while (m_cursor.acceptSymbol(QLatin1String(",")));
    if (m_cursor.peek().kind != Kind::End)
        m_cursor.fail(922, QStringLiteral("missing or invalid option"));
    return result;
}

Statement SqlParser::block()
{
    Statement result;
    result.kind = Statement::Kind::Block;
    m_cursor.setCommentSink(&result.comments);
    m_cursor.advance();
    while (!m_cursor.peek().isWord(QLatin1String("END"))) {
        if (m_cursor.peek().kind == Kind::End)
            m_cursor.fail(
                6550, TokenCursor::encountered(m_cursor.peek(), 1, m_cursor.peek().begin + 1, {}));
        result.body.push_back(blockStatement());
    }
    result.bindNames = m_cursor.bindNames();
    if (result.body.empty())
        m_cursor.fail(6550,
                      TokenCursor::encountered(m_cursor.peek(), 1, m_cursor.peek().begin + 1, {}));
    m_cursor.advance();
    if (!m_cursor.acceptSymbol(QLatin1String(";")))
        m_cursor.fail(6550, TokenCursor::encountered(m_cursor.peek(), 1, m_cursor.lastEnd() + 1,
                                                     QStringLiteral("\";\"")));
    if (m_cursor.peek().kind != Kind::End)
        m_cursor.fail(6550,
                      TokenCursor::encountered(m_cursor.peek(), 1, m_cursor.peek().begin + 1, {}));
    return result;
}

Statement SqlParser::blockStatement()
{
    Statement result;
    const SqlToken &first = m_cursor.peek();
    if (first.isWord(QLatin1String("NULL"))) {
        m_cursor.advance();
        result.kind = Statement::Kind::Null;
    } else if (dmlAhead()) {
        result = dml();
    } else if (first.kind == Kind::Identifier && !SqlCursor::isReserved(first)) {
        result = call();
    } else {
        m_cursor.fail(6550,
                      QStringLiteral("line 1, column %1:\nPLS-00103: Encountered an unsupported "
                                     "statement in the block")
                          .arg(first.begin + 1));
    }
    if (!m_cursor.acceptSymbol(QLatin1String(";")))
        m_cursor.fail(6550, TokenCursor::encountered(m_cursor.peek(), 1, m_cursor.peek().begin + 1,
                                                     QStringLiteral("\";\"")));
    result.nextvalSequences = m_cursor.takeNextvalSequences();
    return result;
}

// CREATE SEQUENCE name [START WITH n] [INCREMENT BY n] [MINVALUE n] [MAXVALUE n] [CACHE n] ...
Statement SqlParser::createSequence()
{
    Statement result;
    result.kind = Statement::Kind::CreateSequence;
    m_cursor.advance();
    m_cursor.advance();
    result.target = m_queries.tableName();
    SequenceOptions &options = result.sequence;
    while (m_cursor.peek().kind == Kind::Identifier) {
        if (m_cursor.acceptWord(QLatin1String("START"))) {
            m_cursor.expectWord(QLatin1String("WITH"), 905, QStringLiteral("missing keyword"));
            options.startWith = sequenceNumber();
        } else if (m_cursor.acceptWord(QLatin1String("INCREMENT"))) {
            m_cursor.expectWord(QLatin1String("BY"), 924, QStringLiteral("missing BY keyword"));
            options.incrementBy = sequenceNumber();
        } else if (m_cursor.acceptWord(QLatin1String("MINVALUE"))) {
            options.minValue = sequenceNumber();
        } else if (m_cursor.acceptWord(QLatin1String("MAXVALUE"))) {
            options.maxValue = sequenceNumber();
        } else if (m_cursor.acceptWord(QLatin1String("NOMINVALUE"))) {
            options.minValue.clear();
        } else if (m_cursor.acceptWord(QLatin1String("NOMAXVALUE"))) {
            options.maxValue.clear();
        } else if (m_cursor.acceptWord(QLatin1String("CACHE"))) {
            options.cache = sequenceNumber();
            if (options.cache.toLongLong() < 2)
                m_cursor.fail(
                    4010, QStringLiteral("the number of values to CACHE must be greater than 1"));
        } else if (m_cursor.acceptWord(QLatin1String("NOCACHE"))) {
            options.cache = QStringLiteral("0");
        } else if (m_cursor.acceptWord(QLatin1String("CYCLE"))) {
            options.cycle = true;
        } else if (m_cursor.acceptWord(QLatin1String("NOCYCLE"))) {
            options.cycle = false;
        } else if (!m_cursor.acceptWord(QLatin1String("ORDER")) &&
                   !m_cursor.acceptWord(QLatin1String("NOORDER"))) {
            m_cursor.failAtCurrent();
        }
    }
    return result;
}

// CREATE [UNIQUE] INDEX name ON table (key [ASC | DESC], ...); a key is a column or UPPER or
// LOWER of one.
Statement SqlParser::createIndex()
{
    Statement result;
    result.kind = Statement::Kind::CreateIndex;
    m_cursor.advance();
    result.index.unique = m_cursor.acceptWord(QLatin1String("UNIQUE"));
    m_cursor.advance();
    result.target = m_queries.tableName();
    m_cursor.expectWord(QLatin1String("ON"), 969, QStringLiteral("missing ON keyword"));
    result.index.table = m_queries.tableName();
    m_cursor.expectSymbol(QLatin1String("("), 906, QStringLiteral("missing left parenthesis"));
    do {
        result.index.keys.push_back(indexKey());
    } while (m_cursor.acceptSymbol(QLatin1String(",")));
    m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
    return result;
}

IndexKey SqlParser::indexKey()
{
    IndexKey key;
    const Identifier first = m_cursor.identifier(904, QStringLiteral("invalid identifier"));
    if (m_cursor.acceptSymbol(QLatin1String("("))) {
        if (first.quoted ||
            (first.name != QLatin1String("UPPER") && first.name != QLatin1String("LOWER")))
            m_cursor.fail(900, QStringLiteral("invalid SQL statement: the stand-in indexes columns "
                                              "and UPPER or LOWER of a column only"));
        key.function = first.name;
        key.column = m_cursor.identifier(904, QStringLiteral("invalid identifier"));
        m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
    } else {
        key.column = first;
    }
    if (!m_cursor.acceptWord(QLatin1String("ASC")))
        key.descending = m_cursor.acceptWord(QLatin1String("DESC"));
    return key;
}

// A whole number, signed, as the options of a sequence take it.
QString SqlParser::sequenceNumber()
{
    const QString sign = m_cursor.acceptAnySymbol({QLatin1String("-"), QLatin1String("+")});
    if (m_cursor.peek().kind != Kind::Number)
        m_cursor.fail(1722, QStringLiteral("invalid number"));
    const QString digits = m_cursor.advance().text;
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
        m_cursor.fail(1722, QStringLiteral("invalid number"));
    return (sign == QLatin1String("-") ? sign : QString()) + digits;
}

Statement SqlParser::dropSequence()
{
    Statement result;
    result.kind = Statement::Kind::DropSequence;
    m_cursor.advance();
    m_cursor.advance();
    result.target = m_queries.tableName();
    return result;
}

bool SqlParser::dmlAhead() const
{
    const SqlToken &first = m_cursor.peek();
    return first.isWord(QLatin1String("INSERT")) || first.isWord(QLatin1String("UPDATE")) ||
           first.isWord(QLatin1String("DELETE")) || first.isWord(QLatin1String("MERGE"));
}

// The same statements stand alone and inside a block.
Statement SqlParser::dml()
{
    if (m_cursor.peek().isWord(QLatin1String("MERGE")))
        return merge();
    Statement result = m_cursor.peek().isWord(QLatin1String("INSERT"))   ? insert()
                       : m_cursor.peek().isWord(QLatin1String("UPDATE")) ? update()
                                                                         : deleteStatement();
    returning(result);
    return result;
}

// RETURNING expr, ... INTO target, ...: a target is a bind or a PL/SQL variable.
void SqlParser::returning(Statement &statement)
{
    if (!m_cursor.acceptWord(QLatin1String("RETURNING")) &&
        !m_cursor.acceptWord(QLatin1String("RETURN")))
        return;
    do {
        statement.returning.push_back(m_expressions.expression());
    } while (m_cursor.acceptSymbol(QLatin1String(",")));
    if (m_cursor.peek().isWord(QLatin1String("BULK")))
        m_cursor.fail(900,
                      QStringLiteral("invalid SQL statement: RETURNING ... BULK COLLECT is not "
                                     "supported by the stand-in"));
    m_cursor.expectWord(QLatin1String("INTO"), 925, QStringLiteral("missing INTO keyword"));
    do {
        const bool bind = m_cursor.peek().kind == Kind::Bind;
        const QString name =
            bind ? m_cursor.advance().text.toUpper()
                 : m_cursor.identifier(904, QStringLiteral("invalid identifier")).name;
        statement.returningInto.append(bind ? u':' + name : name);
    } while (m_cursor.acceptSymbol(QLatin1String(",")));
    const auto values = qsizetype(statement.returning.size());
    if (statement.returningInto.size() < values)
        m_cursor.fail(947, QStringLiteral("not enough values"));
    if (statement.returningInto.size() > values)
        m_cursor.fail(913, QStringLiteral("too many values"));
}

Statement SqlParser::call()
{
    Statement result;
    result.kind = Statement::Kind::Call;
    result.routine = m_cursor.qualifiedName();
    if (m_cursor.acceptSymbol(QLatin1String("("))) {
        result.hasArgumentList = true;
        if (!m_cursor.peek().isSymbol(QLatin1String(")"))) {
            do {
                result.arguments.push_back(m_expressions.expression());
            } while (m_cursor.acceptSymbol(QLatin1String(",")));
        }
        m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
    }
    return result;
}

Statement SqlParser::insert()
{
    Statement result;
    result.kind = Statement::Kind::Insert;
    intoTarget(result);
    insertColumns(result);
    if (m_cursor.acceptWord(QLatin1String("VALUES"))) {
        valueList(result);
    } else if (m_cursor.peek().isWord(QLatin1String("SELECT")) ||
               m_cursor.peek().isWord(QLatin1String("WITH")) ||
               m_cursor.peek().isSymbol(QLatin1String("("))) {
        result.query = m_queries.query();
    } else {
        m_cursor.fail(926, QStringLiteral("missing VALUES keyword"));
    }
    return result;
}

// INTO t [alias] after INSERT or MERGE.
void SqlParser::intoTarget(Statement &result)
{
    m_cursor.advance();
    m_cursor.expectWord(QLatin1String("INTO"), 925, QStringLiteral("missing INTO keyword"));
    writtenTable(result);
}

// The table a DML statement writes, with its alias.
void SqlParser::writtenTable(Statement &result)
{
    result.target = m_queries.tableName();
    result.target.hasAlias = m_queries.optionalAlias(result.target.alias, false);
}

// (a, t.b), as INSERT and MERGE name the columns they fill.
void SqlParser::insertColumns(Statement &result)
{
    if (!m_cursor.acceptSymbol(QLatin1String("(")))
        return;
    do {
        result.insertColumns.push_back(m_cursor.qualifiedName().back());
    } while (m_cursor.acceptSymbol(QLatin1String(",")));
    m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
}

void SqlParser::valueList(Statement &result)
{
    m_cursor.expectSymbol(QLatin1String("("), 906, QStringLiteral("missing left parenthesis"));
    do {
        result.values.push_back(m_expressions.expression());
    } while (m_cursor.acceptSymbol(QLatin1String(",")));
    m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
}

Statement SqlParser::update()
{
    Statement result;
    result.kind = Statement::Kind::Update;
    m_cursor.advance();
    writtenTable(result);
    setClause(result);
    if (m_cursor.acceptWord(QLatin1String("WHERE")))
        result.where = m_expressions.expression();
    return result;
}

void SqlParser::setClause(Statement &result)
{
    m_cursor.expectWord(QLatin1String("SET"), 971, QStringLiteral("missing SET keyword"));
    do {
        Assignment assignment;
        if (m_cursor.acceptSymbol(QLatin1String("("))) {
            do {
                assignment.columns.push_back(m_cursor.qualifiedName().back());
            } while (m_cursor.acceptSymbol(QLatin1String(",")));
            m_cursor.expectSymbol(QLatin1String(")"), 907,
                                  QStringLiteral("missing right parenthesis"));
            m_cursor.expectSymbol(QLatin1String("="), 927, QStringLiteral("missing equal sign"));
            if (!m_cursor.peek().isSymbol(QLatin1String("(")) ||
                !m_cursor.peek(1).isWord(QLatin1String("SELECT")))
                m_cursor.fail(936, QStringLiteral("missing expression"));
        } else {
            std::vector<Identifier> name = m_cursor.qualifiedName();
            assignment.column = name.back();
            if (name.size() > 2)
                m_cursor.fail(904, QStringLiteral("invalid identifier"));
            m_cursor.expectSymbol(QLatin1String("="), 927, QStringLiteral("missing equal sign"));
        }
        assignment.value = m_expressions.expression();
        result.assignments.push_back(std::move(assignment));
    } while (m_cursor.acceptSymbol(QLatin1String(",")));
}

// MERGE INTO t [alias] USING source [alias] ON (condition) [WHEN MATCHED THEN UPDATE SET ...
// [WHERE ...] [DELETE WHERE ...]] [WHEN NOT MATCHED THEN INSERT [(columns)] VALUES (...)
// [WHERE ...]]
Statement SqlParser::merge()
{
    Statement result;
    result.kind = Statement::Kind::Merge;
    intoTarget(result);
    m_cursor.expectWord(QLatin1String("USING"), 905, QStringLiteral("missing keyword"));
    MergeClauses &merge = result.merge;
    merge.source = m_queries.tableReference();
    m_cursor.expectWord(QLatin1String("ON"), 969, QStringLiteral("missing ON keyword"));
    m_cursor.expectSymbol(QLatin1String("("), 906, QStringLiteral("missing left parenthesis"));
    merge.on = m_expressions.expression();
    m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
    if (m_cursor.peek().isWord(QLatin1String("WHEN")) &&
        m_cursor.peek(1).isWord(QLatin1String("MATCHED")))
        whenMatched(result);
    if (m_cursor.peek().isWord(QLatin1String("WHEN")))
        whenNotMatched(result);
    if (!merge.matched && !merge.notMatched)
        m_cursor.fail(905, QStringLiteral("missing keyword"));
    return result;
}

void SqlParser::whenMatched(Statement &result)
{
    m_cursor.advance();
    m_cursor.advance();
    m_cursor.expectWord(QLatin1String("THEN"), 905, QStringLiteral("missing keyword"));
    m_cursor.expectWord(QLatin1String("UPDATE"), 905, QStringLiteral("missing keyword"));
    setClause(result);
    MergeClauses &merge = result.merge;
    merge.matched = true;
    if (m_cursor.acceptWord(QLatin1String("WHERE")))
        merge.updateWhere = m_expressions.expression();
    if (m_cursor.acceptWord(QLatin1String("DELETE"))) {
        m_cursor.expectWord(QLatin1String("WHERE"), 905, QStringLiteral("missing keyword"));
        merge.deleteWhere = m_expressions.expression();
    }
}

void SqlParser::whenNotMatched(Statement &result)
{
    m_cursor.advance();
    m_cursor.expectWord(QLatin1String("NOT"), 905, QStringLiteral("missing keyword"));
    m_cursor.expectWord(QLatin1String("MATCHED"), 905, QStringLiteral("missing keyword"));
    m_cursor.expectWord(QLatin1String("THEN"), 905, QStringLiteral("missing keyword"));
    m_cursor.expectWord(QLatin1String("INSERT"), 905, QStringLiteral("missing keyword"));
    insertColumns(result);
    m_cursor.expectWord(QLatin1String("VALUES"), 926, QStringLiteral("missing VALUES keyword"));
    valueList(result);
    MergeClauses &merge = result.merge;
    merge.notMatched = true;
    if (m_cursor.acceptWord(QLatin1String("WHERE")))
        merge.insertWhere = m_expressions.expression();
}

Statement SqlParser::deleteStatement()
{
    Statement result;
    result.kind = Statement::Kind::Delete;
    m_cursor.advance();
    m_cursor.acceptWord(QLatin1String("FROM"));
    writtenTable(result);
    if (m_cursor.acceptWord(QLatin1String("WHERE")))
        result.where = m_expressions.expression();
    return result;
}

} // namespace hostdb::sql
