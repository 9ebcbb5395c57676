#include "hostdb/adapter/PlsqlParser.h"

#include "hostdb/sqltext/OracleError.h"
#include "hostdb/sqltext/SqlLexer.h"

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
    PlsqlParser parser(text, sql::SqlLexer::tokenize(text));
    Block result = parser.block();
    parser.expectSymbol(QLatin1String(";"));
    if (parser.peek().kind != Kind::End)
        parser.fail(parser.peek());
    return result;
}

// Tokens ---------------------------------------------------------------------------------------

const PlsqlParser::Token &PlsqlParser::peek(int ahead) const
{
    return m_tokens[std::min(m_pos + std::size_t(ahead), m_tokens.size() - 1)];
}

const PlsqlParser::Token &PlsqlParser::advance()
{
    const Token &token = m_tokens[m_pos];
    if (m_pos + 1 < m_tokens.size())
        ++m_pos;
    return token;
}

bool PlsqlParser::acceptWord(QLatin1String word)
{
    if (!peek().isWord(word))
        return false;
    advance();
    return true;
}

void PlsqlParser::expectWord(QLatin1String word)
{
    if (!acceptWord(word))
        fail(peek(), word);
}

void PlsqlParser::expectSymbol(QLatin1String symbol)
{
    if (!peek().isSymbol(symbol))
        fail(peek(), symbol);
    advance();
}

QString PlsqlParser::name()
{
    const Token &token = peek();
    if (token.kind == Kind::QuotedIdentifier)
        return advance().text;
    if (token.kind != Kind::Identifier)
        fail(token, QStringLiteral("an identifier"));
    return advance().text.toUpper();
}

int PlsqlParser::lineOf(const Token &token) const
{
    return int(m_text.left(token.begin).count(u'\n')) + 1;
}

void PlsqlParser::fail(const Token &token, const QString &expecting) const
{
    const int lineStart = int(m_text.lastIndexOf(u'\n', token.begin - 1)) + 1;
    const QString symbol = token.kind == Kind::End ? QStringLiteral("end-of-file") : token.text;
    QString message = QStringLiteral("line %1, column %2:\nPLS-00103: Encountered the symbol "
                                     "\"%3\"")
                          .arg(lineOf(token))
                          .arg(token.begin - lineStart + 1)
                          .arg(symbol.toUpper());
    if (!expecting.isEmpty())
        message += QLatin1String(" when expecting ") + expecting;
    throw OracleError(6550, message);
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
    const int begin = m_tokens[first].begin;
    const int stop = end < m_tokens.size() ? m_tokens[end].begin : int(m_text.size());
    return m_text.mid(begin, stop - begin).trimmed();
}

// What was read since the token at first; nothing read is a syntax error where reading stopped.
QString PlsqlParser::textReadSince(std::size_t first) const
{
    if (m_pos == first)
        fail(peek());
    return textOf(first, m_pos);
}

// ".." of a range; the lexer reads "1..10" as 1, '.', .10.
bool PlsqlParser::rangeDotsAt(std::size_t index) const
{
    if (index + 1 >= m_tokens.size() || !m_tokens[index].isSymbol(QLatin1String(".")))
        return false;
    const Token &next = m_tokens[index + 1];
    return next.begin == m_tokens[index].end && next.text.startsWith(u'.');
}

QString PlsqlParser::expressionUpTo(std::initializer_list<QLatin1String> stopWords)
{
    const std::size_t first = m_pos;
    int parentheses = 0;
    int cases = 0;
    for (;; advance()) {
        const Token &token = peek();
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
        else if (parentheses <= 0 && cases == 0) {
            const bool stop = token.isSymbol(QLatin1String(";")) || rangeDotsAt(m_pos) ||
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
    if (acceptWord(QLatin1String("DECLARE")))
        declarations(result);
    expectWord(QLatin1String("BEGIN"));
    result.body = statements({QLatin1String("EXCEPTION"), QLatin1String("END")});
    if (acceptWord(QLatin1String("EXCEPTION"))) {
        while (peek().isWord(QLatin1String("WHEN")))
            result.handlers.push_back(handler());
        if (result.handlers.empty())
            fail(peek(), QStringLiteral("WHEN"));
    }
    expectWord(QLatin1String("END"));
    if (peek().kind == Kind::Identifier && !peek().isWord(QLatin1String("END")))
        advance(); // END label
    --m_depth;
    return result;
}

void PlsqlParser::declarations(Block &block)
{
    while (!peek().isWord(QLatin1String("BEGIN"))) {
        if (peek().kind == Kind::End)
            fail(peek(), QStringLiteral("BEGIN"));
        block.declarations.push_back(declaration());
    }
}

Declaration PlsqlParser::declaration()
{
    const Token &first = peek();
    if (first.kind == Kind::Identifier && unsupportedDeclarations().contains(first.text.toUpper()))
        unsupported(first.text.toUpper() + QLatin1String(" declaration"));
    Declaration result;
    result.line = lineOf(first);
    result.name = name();
    result.constant = acceptWord(QLatin1String("CONSTANT"));
    declaredType(result);
    if (acceptWord(QLatin1String("NOT"))) {
        expectWord(QLatin1String("NULL"));
        unsupported(QStringLiteral("a NOT NULL variable"));
    }
    if (peek().isSymbol(QLatin1String(":=")) || peek().isWord(QLatin1String("DEFAULT"))) {
        advance();
        result.initial = expressionUpTo({});
    } else if (result.constant) {
        fail(peek(), QStringLiteral(":="));
    }
    expectSymbol(QLatin1String(";"));
    return result;
}

void PlsqlParser::declaredType(Declaration &declaration)
{
    const std::size_t start = m_pos;
    std::vector<QString> parts{name()};
    while (peek().isSymbol(QLatin1String("."))) {
        advance();
        parts.push_back(name());
    }
    if (peek().isSymbol(QLatin1String("%"))) {
        advance();
        if (acceptWord(QLatin1String("ROWTYPE")))
            unsupported(QStringLiteral("%ROWTYPE"));
        expectWord(QLatin1String("TYPE"));
        declaration.typeOf = parts;
        return;
    }
    if (parts.size() > 1)
        fail(m_tokens[start], QStringLiteral("a type"));
    declaration.typeName = parts.front();
    if (declaration.typeName == QLatin1String("EXCEPTION"))
        unsupported(QStringLiteral("a user-defined exception"));
    if (!peek().isSymbol(QLatin1String("(")))
        return;
    advance();
    QStringList sizes;
    while (!peek().isSymbol(QLatin1String(")"))) {
        const Token &token = advance();
        if (token.kind == Kind::End)
            fail(token, QStringLiteral(")"));
        if (token.kind == Kind::Number)
            sizes.append(token.text);
    }
    advance();
    if (!sizes.isEmpty())
        declaration.length = sizes.front().toInt();
    if (sizes.size() > 1)
        declaration.scale = sizes[1].toInt();
}

std::vector<Statement> PlsqlParser::statements(std::initializer_list<QLatin1String> stopWords)
{
    std::vector<Statement> result;
    for (;;) {
        const Token &token = peek();
        const bool stop = std::any_of(stopWords.begin(), stopWords.end(),
                                      [&](QLatin1String word) { return token.isWord(word); });
        if (stop)
            break;
        if (token.kind == Kind::End)
            fail(token, QStringLiteral("END"));
        result.push_back(statement());
    }
    if (result.empty())
        fail(peek(), QStringLiteral("a statement"));
    return result;
}

Statement PlsqlParser::statement()
{
    const Token &first = peek();
    const int line = lineOf(first);
    Statement result;
    if (first.isWord(QLatin1String("NULL")) && peek(1).isSymbol(QLatin1String(";"))) {
        advance();
        advance();
        result.kind = Statement::Kind::Null;
    } else if (first.isWord(QLatin1String("IF"))) {
        result = ifStatement();
    } else if (first.isWord(QLatin1String("FOR"))) {
        result = forLoop();
    } else if (first.isWord(QLatin1String("LOOP")) || first.isWord(QLatin1String("WHILE"))) {
        result = loop();
    } else if (first.isWord(QLatin1String("EXIT"))) {
        result.kind = Statement::Kind::Exit;
        advance();
        if (acceptWord(QLatin1String("WHEN")))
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
    } else if (first.kind == Kind::Bind || peek(1).isSymbol(QLatin1String(":="))) {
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
    advance();
    for (;;) {
        result.texts.append(expressionUpTo({QLatin1String("THEN")}));
        expectWord(QLatin1String("THEN"));
        result.bodies.push_back(
            statements({QLatin1String("ELSIF"), QLatin1String("ELSE"), QLatin1String("END")}));
        if (!acceptWord(QLatin1String("ELSIF")))
            break;
    }
    if (acceptWord(QLatin1String("ELSE")))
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
    advance();
    result.loopIndex = name();
    expectWord(QLatin1String("IN"));
    result.reverse = acceptWord(QLatin1String("REVERSE"));
    if (peek().isSymbol(QLatin1String("(")) && peek(1).isWord(QLatin1String("SELECT")))
        unsupported(QStringLiteral("a cursor FOR loop"));
    result.texts.append(expressionUpTo({QLatin1String("LOOP")}));
    if (!rangeDotsAt(m_pos))
        fail(peek(), QStringLiteral(".."));
    const int highBegin = peek().begin + 2;
    advance();
    expressionUpTo({QLatin1String("LOOP")});
    result.texts.append(m_text.mid(highBegin, peek().begin - highBegin).trimmed());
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
    if (acceptWord(QLatin1String("WHILE")))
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
    const std::size_t first = m_pos;
    advance();
    expressionUpTo({QLatin1String("INTO"), QLatin1String("FROM")});
    if (!peek().isWord(QLatin1String("INTO")))
        throw OracleError(6550, QStringLiteral("line %1, column %2:\nPLS-00428: an INTO clause "
                                               "is expected in this SELECT statement")
                                    .arg(lineOf(m_tokens[first]))
                                    .arg(m_tokens[first].begin + 1));
    const QString head = textOf(first, m_pos);
    advance();
    if (peek().isWord(QLatin1String("BULK")))
        unsupported(QStringLiteral("BULK COLLECT"));
    result.targets.push_back(target());
    while (peek().isSymbol(QLatin1String(","))) {
        advance();
        result.targets.push_back(target());
    }
    const std::size_t tail = m_pos;
    expressionUpTo({});
    result.texts.append(head + u' ' + textOf(tail, m_pos));
    expectSymbol(QLatin1String(";"));
    return result;
}

Target PlsqlParser::target()
{
    Target result;
    if (peek().kind == Kind::Bind) {
        result.bind = true;
        result.name = advance().text.toUpper();
        return result;
    }
    result.name = name();
    if (peek().isSymbol(QLatin1String(".")) || peek().isSymbol(QLatin1String("(")))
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
    advance();
    if (!peek().isSymbol(QLatin1String(";")))
        result.exceptionName = name();
    expectSymbol(QLatin1String(";"));
    return result;
}

// name(a => 1, ...) up to the ';' of the statement.
bool PlsqlParser::namedArgumentsAhead() const
{
    for (std::size_t i = m_pos; i < m_tokens.size(); ++i) {
        if (m_tokens[i].isSymbol(QLatin1String(";")))
            return false;
        if (m_tokens[i].isSymbol(QLatin1String("=>")))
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
    while (peek().isSymbol(QLatin1String("."))) {
        advance();
        result.routine.append(name());
    }
    expectSymbol(QLatin1String("("));
    for (;;) {
        QString parameter;
        if (peek(1).isSymbol(QLatin1String("=>"))) {
            parameter = name();
            advance();
        }
        result.argumentNames.append(parameter);
        result.texts.append(argumentUpTo());
        if (!peek().isSymbol(QLatin1String(",")))
            break;
        advance();
    }
    expectSymbol(QLatin1String(")"));
    expectSymbol(QLatin1String(";"));
    return result;
}

// One argument of a call: up to the ',' or ')' outside its own parentheses.
QString PlsqlParser::argumentUpTo()
{
    const std::size_t first = m_pos;
    int parentheses = 0;
    for (;; advance()) {
        const Token &token = peek();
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
    } while (acceptWord(QLatin1String("OR")));
    expectWord(QLatin1String("THEN"));
    result.body = statements({QLatin1String("WHEN"), QLatin1String("END")});
    return result;
}

} // namespace hostdb::plsql
