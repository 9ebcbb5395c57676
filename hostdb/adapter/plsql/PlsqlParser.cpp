#include "hostdb/adapter/plsql/PlsqlParser.h"

#include "hostdb/adapter/parse/LiteralBounds.h"
#include "platform/sqltext/OracleError.h"
#include "platform/sqltext/SqlLexer.h"

namespace hostdb::plsql {

namespace {

// Deeper nesting of IF, FOR and blocks is refused before it costs stack.
constexpr int maxNesting = 32;

using Kind = sql::SqlToken::Kind;

const QStringList &unsupportedStatements()
{
    static const QStringList words = {
        QStringLiteral("WHILE"),  QStringLiteral("LOOP"),     QStringLiteral("EXIT"),
        QStringLiteral("CASE"),   QStringLiteral("GOTO"),     QStringLiteral("OPEN"),
        QStringLiteral("FETCH"),  QStringLiteral("CLOSE"),    QStringLiteral("EXECUTE"),
        QStringLiteral("RETURN"), QStringLiteral("CONTINUE"), QStringLiteral("FORALL"),
        QStringLiteral("PIPE"),
    };
    return words;
}

bool isTransactionControl(const sql::SqlToken &token)
{
    return token.isWord(QLatin1String("COMMIT")) || token.isWord(QLatin1String("ROLLBACK")) ||
           token.isWord(QLatin1String("SAVEPOINT"));
}

const QStringList &unsupportedDeclarations()
{
    static const QStringList words = {
        QStringLiteral("CURSOR"), QStringLiteral("TYPE"),      QStringLiteral("SUBTYPE"),
        QStringLiteral("PRAGMA"), QStringLiteral("PROCEDURE"), QStringLiteral("FUNCTION"),
    };
    return words;
}

} // namespace

bool PlsqlParser::isBlock(const QString &text)
{
    const std::vector<Token> tokens = sql::SqlLexer::tokenize(text);
    return tokens.front().isWord(QLatin1String("DECLARE")) ||
           tokens.front().isWord(QLatin1String("BEGIN"));
}

Block PlsqlParser::parse(const QString &text)
{
    std::vector<Token> tokens = sql::SqlLexer::tokenize(text);
    sql::checkLiteralBounds(text, tokens, sql::plsqlLiteralBytes);
    PlsqlParser parser(text, std::move(tokens));
    Block result = parser.block();
    parser.expectSymbol(QLatin1String(";"));
    if (parser.m_cursor.peek().kind != Kind::End)
        parser.fail(parser.m_cursor.peek());
    return result;
}

// Tokens ---------------------------------------------------------------------------------------

void PlsqlParser::expectWord(QLatin1String word)
{
    if (!m_cursor.acceptWord(word))
        fail(m_cursor.peek(), word);
}

void PlsqlParser::expectSymbol(QLatin1String symbol)
{
    if (!m_cursor.acceptSymbol(symbol))
        fail(m_cursor.peek(), u'"' + symbol + u'"');
}

QString PlsqlParser::name()
{
    const Token &token = m_cursor.peek();
    if (token.kind == Kind::QuotedIdentifier)
        return m_cursor.advance().text;
    if (token.kind != Kind::Identifier)
        fail(token, QStringLiteral("an identifier"));
    return m_cursor.advance().text.toUpper();
}

int PlsqlParser::lineOf(const Token &token) const
{
    return int(m_text.left(token.begin).count(u'\n')) + 1;
}

void PlsqlParser::fail(const Token &token, const QString &expecting) const
{
    const int lineStart = int(m_text.lastIndexOf(u'\n', token.begin - 1)) + 1;
    throw OracleError(6550, sql::TokenCursor::encountered(token, lineOf(token),
                                                          token.begin - lineStart + 1, expecting));
}

void PlsqlParser::unsupported(const QString &what) const
{
    throw OracleError(900, QStringLiteral("invalid SQL statement: %1 in a PL/SQL block is not "
                                          "supported by the stand-in")
                               .arg(what));
}

void PlsqlParser::enter()
{
    if (m_depth >= maxNesting)
        unsupported(QStringLiteral("nesting deeper than %1 levels").arg(maxNesting));
}

QString PlsqlParser::textOf(std::size_t first, std::size_t end) const
{
    const int begin = m_cursor.at(first).begin;
    const int stop = end < m_cursor.size() ? m_cursor.at(end).begin : int(m_text.size());
    return m_text.mid(begin, stop - begin).trimmed();
}

// What was read since the token at first; nothing read is a syntax error where reading stopped.
QString PlsqlParser::textReadSince(std::size_t first) const
{
    if (m_cursor.position() == first)
        fail(m_cursor.peek());
    return textOf(first, m_cursor.position());
}

// ".." of a range; the lexer reads "1..10" as 1, '.', .10.
bool PlsqlParser::rangeDotsAt(std::size_t index) const
{
    if (index + 1 >= m_cursor.size() || !m_cursor.at(index).isSymbol(QLatin1String(".")))
        return false;
    const Token &next = m_cursor.at(index + 1);
    return next.begin == m_cursor.at(index).end && next.text.startsWith(u'.');
}

QString PlsqlParser::expressionUpTo(std::initializer_list<QLatin1String> stopWords)
{
    const std::size_t first = m_cursor.position();
    int parentheses = 0;
    int cases = 0;
    for (;; m_cursor.advance()) {
        const Token &token = m_cursor.peek();
        if (token.kind == Kind::End)
            fail(token);
        if (token.isSymbol(QLatin1String("("))) {
            ++parentheses;
            continue;
        }
        if (token.isSymbol(QLatin1String(")"))) {
            --parentheses;
            continue;
        }
        if (token.isWord(QLatin1String("CASE")))
            ++cases;
        else if (token.isWord(QLatin1String("END")) && cases > 0)
            --cases;
        else if (token.isWord(QLatin1String("END")) && parentheses <= 0)
            fail(token,
                 stopWords.size() == 0 ? QStringLiteral("\";\"") : QString(*stopWords.begin()));
        else if (parentheses <= 0 && cases == 0) {
            const bool stop = token.isSymbol(QLatin1String(";")) ||
                              rangeDotsAt(m_cursor.position()) ||
                              std::any_of(stopWords.begin(), stopWords.end(),
                                          [&](QLatin1String word) { return token.isWord(word); });
            if (stop)
                break;
        }
    }
    return textReadSince(first);
}

// Blocks ---------------------------------------------------------------------------------------

Block PlsqlParser::block()
{
    enter();
    ++m_depth;
    Block result;
    if (m_cursor.acceptWord(QLatin1String("DECLARE")))
        declarations(result);
    expectWord(QLatin1String("BEGIN"));
    result.body = statements({QLatin1String("EXCEPTION"), QLatin1String("END")});
    if (m_cursor.acceptWord(QLatin1String("EXCEPTION"))) {
        while (m_cursor.peek().isWord(QLatin1String("WHEN")))
            result.handlers.push_back(handler());
        if (result.handlers.empty())
            fail(m_cursor.peek(), QStringLiteral("WHEN"));
    }
    expectWord(QLatin1String("END"));
    if (m_cursor.peek().kind == Kind::Identifier && !m_cursor.peek().isWord(QLatin1String("END")))
        m_cursor.advance(); // END label
    --m_depth;
    return result;
}

void PlsqlParser::declarations(Block &block)
{
    while (!m_cursor.peek().isWord(QLatin1String("BEGIN"))) {
        if (m_cursor.peek().kind == Kind::End)
            fail(m_cursor.peek(), QStringLiteral("BEGIN"));
        block.declarations.push_back(declaration());
    }
}

Declaration PlsqlParser::declaration()
{
    const Token &first = m_cursor.peek();
    if (first.kind == Kind::Identifier && unsupportedDeclarations().contains(first.text.toUpper()))
        unsupported(first.text.toUpper() + QLatin1String(" declaration"));
    Declaration result;
    result.line = lineOf(first);
    result.name = name();
    result.constant = m_cursor.acceptWord(QLatin1String("CONSTANT"));
    declaredType(result);
    if (m_cursor.acceptWord(QLatin1String("NOT"))) {
        expectWord(QLatin1String("NULL"));
        unsupported(QStringLiteral("a NOT NULL variable"));
    }
    if (m_cursor.peek().isSymbol(QLatin1String(":=")) ||
        m_cursor.peek().isWord(QLatin1String("DEFAULT"))) {
        m_cursor.advance();
        result.initial = expressionUpTo({});
    } else if (result.constant) {
        fail(m_cursor.peek(), QStringLiteral(":="));
    }
    expectSymbol(QLatin1String(";"));
    return result;
}

void PlsqlParser::declaredType(Declaration &declaration)
{
    const std::size_t start = m_cursor.position();
    std::vector<QString> parts{name()};
    while (m_cursor.peek().isSymbol(QLatin1String("."))) {
        m_cursor.advance();
        parts.push_back(name());
    }
    if (m_cursor.peek().isSymbol(QLatin1String("%"))) {
        m_cursor.advance();
        if (m_cursor.acceptWord(QLatin1String("ROWTYPE")))
            unsupported(QStringLiteral("%ROWTYPE"));
        expectWord(QLatin1String("TYPE"));
        declaration.typeOf = parts;
        return;
    }
    if (parts.size() > 1)
        fail(m_cursor.at(start), QStringLiteral("a type"));
    declaration.typeName = parts.front();
    if (declaration.typeName == QLatin1String("EXCEPTION"))
        unsupported(QStringLiteral("a user-defined exception"));
    if (!m_cursor.peek().isSymbol(QLatin1String("(")))
        return;
    m_cursor.advance();
    QStringList sizes;
    while (!m_cursor.peek().isSymbol(QLatin1String(")"))) {
        const Token &token = m_cursor.advance();
        if (token.kind == Kind::End)
            fail(token, QStringLiteral(")"));
        if (token.kind == Kind::Number)
            sizes.append(token.text);
    }
    m_cursor.advance();
    if (!sizes.isEmpty())
        declaration.length = sizes.front().toInt();
    if (sizes.size() > 1)
        declaration.scale = sizes[1].toInt();
}

std::vector<Statement> PlsqlParser::statements(std::initializer_list<QLatin1String> stopWords)
{
    std::vector<Statement> result;
    for (;;) {
        const Token &token = m_cursor.peek();
        const bool stop = std::any_of(stopWords.begin(), stopWords.end(),
                                      [&](QLatin1String word) { return token.isWord(word); });
        if (stop)
            break;
        if (token.kind == Kind::End)
            fail(token, QStringLiteral("END"));
        result.push_back(statement());
    }
    if (result.empty())
        fail(m_cursor.peek(), QStringLiteral("a statement"));
    return result;
}

Statement PlsqlParser::statement()
{
    const Token &first = m_cursor.peek();
    const int line = lineOf(first);
    Statement result;
    if (first.isWord(QLatin1String("NULL"))) {
        m_cursor.advance();
        expectSymbol(QLatin1String(";"));
        result.kind = Statement::Kind::Null;
    } else if (first.isWord(QLatin1String("IF"))) {
        result = ifStatement();
    } else if (first.isWord(QLatin1String("FOR"))) {
        result = forLoop();
    } else if (first.isWord(QLatin1String("LOOP")) || first.isWord(QLatin1String("WHILE"))) {
        result = loop();
    } else if (first.isWord(QLatin1String("EXIT"))) {
        result.kind = Statement::Kind::Exit;
        m_cursor.advance();
        if (m_cursor.acceptWord(QLatin1String("WHEN")))
            result.texts.append(expressionUpTo({}));
        expectSymbol(QLatin1String(";"));
    } else if (first.isWord(QLatin1String("BEGIN")) || first.isWord(QLatin1String("DECLARE"))) {
        result.kind = Statement::Kind::Block;
        result.block = std::make_shared<Block>(block());
        expectSymbol(QLatin1String(";"));
    } else if (first.isWord(QLatin1String("SELECT")) || first.isWord(QLatin1String("WITH"))) {
        result = selectInto();
    } else if (first.isWord(QLatin1String("RAISE"))) {
        result = raise();
    } else if (isTransactionControl(first)) {
        result = sqlUpToSemicolon(Statement::Kind::Transaction);
    } else if (first.kind == Kind::Bind || m_cursor.peek(1).isSymbol(QLatin1String(":="))) {
        result = assignment();
    } else if (first.kind == Kind::Identifier &&
               unsupportedStatements().contains(first.text.toUpper())) {
        unsupported(first.text.toUpper() + QLatin1String(" statement"));
    } else if (first.kind == Kind::Identifier || first.kind == Kind::QuotedIdentifier) {
        result = namedArgumentsAhead() ? namedCall() : sqlUpToSemicolon(Statement::Kind::Sql);
    } else {
        fail(first);
    }
    result.line = line;
    return result;
}

Statement PlsqlParser::ifStatement()
{
    enter();
    ++m_depth;
    Statement result;
    result.kind = Statement::Kind::If;
    m_cursor.advance();
    for (;;) {
        result.texts.append(expressionUpTo({QLatin1String("THEN")}));
        expectWord(QLatin1String("THEN"));
        result.bodies.push_back(
            statements({QLatin1String("ELSIF"), QLatin1String("ELSE"), QLatin1String("END")}));
        if (!m_cursor.acceptWord(QLatin1String("ELSIF")))
            break;
    }
    if (m_cursor.acceptWord(QLatin1String("ELSE")))
        result.bodies.push_back(statements({QLatin1String("END")}));
    expectWord(QLatin1String("END"));
    expectWord(QLatin1String("IF"));
    expectSymbol(QLatin1String(";"));
    --m_depth;
    return result;
}

Statement PlsqlParser::forLoop()
{
    enter();
    ++m_depth;
    Statement result;
    result.kind = Statement::Kind::For;
    m_cursor.advance();
    result.loopIndex = name();
    expectWord(QLatin1String("IN"));
    result.reverse = m_cursor.acceptWord(QLatin1String("REVERSE"));
    if (m_cursor.peek().isSymbol(QLatin1String("(")) &&
        m_cursor.peek(1).isWord(QLatin1String("SELECT")))
        unsupported(QStringLiteral("a cursor FOR loop"));
    result.texts.append(expressionUpTo({QLatin1String("LOOP")}));
    if (!rangeDotsAt(m_cursor.position()))
        fail(m_cursor.peek(), QStringLiteral(".."));
    const int highBegin = m_cursor.peek().begin + 2;
    m_cursor.advance();
    expressionUpTo({QLatin1String("LOOP")});
    result.texts.append(m_text.mid(highBegin, m_cursor.peek().begin - highBegin).trimmed());
    loopBody(result);
    --m_depth;
    return result;
}

// [WHILE condition] LOOP ... END LOOP;
Statement PlsqlParser::loop()
{
    enter();
    ++m_depth;
    Statement result;
    result.kind = Statement::Kind::Loop;
    if (m_cursor.acceptWord(QLatin1String("WHILE")))
        result.texts.append(expressionUpTo({QLatin1String("LOOP")}));
    loopBody(result);
    --m_depth;
    return result;
}

// LOOP ... END LOOP; closing a FOR or WHILE loop as well as a bare one.
void PlsqlParser::loopBody(Statement &loop)
{
    expectWord(QLatin1String("LOOP"));
    loop.bodies.push_back(statements({QLatin1String("END")}));
    expectWord(QLatin1String("END"));
    expectWord(QLatin1String("LOOP"));
    expectSymbol(QLatin1String(";"));
}

// SELECT items INTO targets FROM ...: the query is kept without its INTO.
Statement PlsqlParser::selectInto()
{
    Statement result;
    result.kind = Statement::Kind::SelectInto;
    const std::size_t first = m_cursor.position();
    m_cursor.advance();
    expressionUpTo({QLatin1String("INTO"), QLatin1String("FROM")});
    if (!m_cursor.peek().isWord(QLatin1String("INTO")))
        throw OracleError(6550, QStringLiteral("line %1, column %2:\nPLS-00428: an INTO clause "
                                               "is expected in this SELECT statement")
                                    .arg(lineOf(m_cursor.at(first)))
                                    .arg(m_cursor.at(first).begin + 1));
    const QString head = textOf(first, m_cursor.position());
    m_cursor.advance();
    if (m_cursor.peek().isWord(QLatin1String("BULK")))
        unsupported(QStringLiteral("BULK COLLECT"));
    result.targets.push_back(target());
    while (m_cursor.peek().isSymbol(QLatin1String(","))) {
        m_cursor.advance();
        result.targets.push_back(target());
    }
    const std::size_t tail = m_cursor.position();
    expressionUpTo({});
    result.texts.append(head + u' ' + textOf(tail, m_cursor.position()));
    expectSymbol(QLatin1String(";"));
    return result;
}

Target PlsqlParser::target()
{
    Target result;
    if (m_cursor.peek().kind == Kind::Bind) {
        result.bind = true;
        result.name = m_cursor.advance().text.toUpper();
        return result;
    }
    result.name = name();
    if (m_cursor.peek().isSymbol(QLatin1String(".")) ||
        m_cursor.peek().isSymbol(QLatin1String("(")))
        unsupported(QStringLiteral("a record or collection"));
    return result;
}

Statement PlsqlParser::assignment()
{
    Statement result;
    result.kind = Statement::Kind::Assign;
    result.targets.push_back(target());
    expectSymbol(QLatin1String(":="));
    result.texts.append(expressionUpTo({}));
    expectSymbol(QLatin1String(";"));
    return result;
}

// RAISE [name]; RAISE_APPLICATION_ERROR is a call like the others.
Statement PlsqlParser::raise()
{
    Statement result;
    result.kind = Statement::Kind::Reraise;
    m_cursor.advance();
    if (!m_cursor.peek().isSymbol(QLatin1String(";")))
        result.exceptionName = name();
    expectSymbol(QLatin1String(";"));
    return result;
}

// name(a => 1, ...) up to the ';' of the statement.
bool PlsqlParser::namedArgumentsAhead() const
{
    for (std::size_t i = m_cursor.position(); i < m_cursor.size(); ++i) {
        if (m_cursor.at(i).isSymbol(QLatin1String(";")))
            return false;
        if (m_cursor.at(i).isSymbol(QLatin1String("=>")))
            return true;
    }
    return false;
}

// A call whose arguments are named: each argument's text, with its name or an empty one.
Statement PlsqlParser::namedCall()
{
    Statement result;
    result.kind = Statement::Kind::Sql;
    result.routine.append(name());
    while (m_cursor.peek().isSymbol(QLatin1String("."))) {
        m_cursor.advance();
        result.routine.append(name());
    }
    expectSymbol(QLatin1String("("));
    for (;;) {
        QString parameter;
        if (m_cursor.peek(1).isSymbol(QLatin1String("=>"))) {
            parameter = name();
            m_cursor.advance();
        }
        result.argumentNames.append(parameter);
        result.texts.append(argumentUpTo());
        if (!m_cursor.peek().isSymbol(QLatin1String(",")))
            break;
        m_cursor.advance();
    }
    expectSymbol(QLatin1String(")"));
    expectSymbol(QLatin1String(";"));
    return result;
}

// One argument of a call: up to the ',' or ')' outside its own parentheses.
QString PlsqlParser::argumentUpTo()
{
    const std::size_t first = m_cursor.position();
    int parentheses = 0;
    for (;; m_cursor.advance()) {
        const Token &token = m_cursor.peek();
        if (token.kind == Kind::End || token.isSymbol(QLatin1String(";")))
            fail(token, QStringLiteral(")"));
        if (parentheses == 0 &&
            (token.isSymbol(QLatin1String(",")) || token.isSymbol(QLatin1String(")"))))
            break;
        if (token.isSymbol(QLatin1String("(")))
            ++parentheses;
        else if (token.isSymbol(QLatin1String(")")))
            --parentheses;
    }
    return textReadSince(first);
}

Statement PlsqlParser::sqlUpToSemicolon(Statement::Kind kind)
{
    Statement result;
    result.kind = kind;
    result.texts.append(expressionUpTo({}));
    expectSymbol(QLatin1String(";"));
    return result;
}

Handler PlsqlParser::handler()
{
    Handler result;
    expectWord(QLatin1String("WHEN"));
    do {
        const QString exception = name();
        if (exception == QLatin1String("OTHERS"))
            result.others = true;
        result.names.append(exception);
    } while (m_cursor.acceptWord(QLatin1String("OR")));
    expectWord(QLatin1String("THEN"));
    result.body = statements({QLatin1String("WHEN"), QLatin1String("END")});
    return result;
}

} // namespace hostdb::plsql
