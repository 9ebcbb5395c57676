#include "hostdb/adapter/parse/ExpressionParser.h"

namespace hostdb::sql {

namespace {

using Kind = SqlToken::Kind;

std::unique_ptr<Expr> makeExpr(Expr::Kind kind, int begin, int end)
{
    auto expr = std::make_unique<Expr>();
    expr->kind = kind;
    expr->begin = begin;
    expr->end = end;
    return expr;
}

} // namespace

std::unique_ptr<Expr> ExpressionParser::expression()
{
    m_cursor.enter();
    auto result = orExpression();
    m_cursor.leave();
    return result;
}

bool ExpressionParser::isCondition(const Expr &expr)
{
    switch (expr.kind) {
    case Expr::Kind::Exists:
    case Expr::Kind::In:
    case Expr::Kind::Between:
    case Expr::Kind::Like:
    case Expr::Kind::IsNull:
    case Expr::Kind::Quantified:
        return true;
    case Expr::Kind::Unary:
        return expr.text == QLatin1String("NOT");
    case Expr::Kind::Binary: {
        static const QStringList conditions = {
            QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<="),  QStringLiteral(">="),
            QStringLiteral("<"), QStringLiteral(">"),  QStringLiteral("AND"), QStringLiteral("OR")};
        return conditions.contains(expr.text);
    }
    default:
        return false;
    }
}

std::vector<OrderItem> ExpressionParser::orderBy()
{
    std::vector<OrderItem> items;
    m_cursor.advance();
    m_cursor.expectWord(QLatin1String("BY"), 924, QStringLiteral("missing BY keyword"));
    do {
        OrderItem item;
        item.expr = expression();
        if (m_cursor.acceptWord(QLatin1String("DESC")))
            item.descending = true;
        else
            m_cursor.acceptWord(QLatin1String("ASC"));
        if (m_cursor.acceptWord(QLatin1String("NULLS"))) {
            if (m_cursor.acceptWord(QLatin1String("FIRST")))
                item.nulls = OrderItem::Nulls::First;
            else if (m_cursor.acceptWord(QLatin1String("LAST")))
                item.nulls = OrderItem::Nulls::Last;
            else
                m_cursor.fail(905, QStringLiteral("missing keyword"));
        }
        items.push_back(std::move(item));
    } while (m_cursor.acceptSymbol(QLatin1String(",")));
    return items;
}

std::unique_ptr<Expr> ExpressionParser::binary(const QString &op, std::unique_ptr<Expr> left,
                                               std::unique_ptr<Expr> right)
{
    auto expr = makeExpr(Expr::Kind::Binary, left->begin, right->end);
    expr->text = op;
    expr->args.push_back(std::move(left));
    expr->args.push_back(std::move(right));
    return sealed(std::move(expr));
}

std::unique_ptr<Expr> ExpressionParser::orExpression()
{
    auto left = andExpression();
    while (m_cursor.acceptWord(QLatin1String("OR")))
        left = binary(QStringLiteral("OR"), std::move(left), andExpression());
    return left;
}

std::unique_ptr<Expr> ExpressionParser::andExpression()
{
    auto left = notExpression();
    while (m_cursor.acceptWord(QLatin1String("AND")))
        left = binary(QStringLiteral("AND"), std::move(left), notExpression());
    return left;
}

std::unique_ptr<Expr> ExpressionParser::notExpression()
{
    if (!m_cursor.peek().isWord(QLatin1String("NOT")) ||
        m_cursor.peek(1).isWord(QLatin1String("EXISTS")))
        return comparison();
    const int begin = m_cursor.advance().begin;
    m_cursor.enter();
    auto operand = notExpression();
    m_cursor.leave();
    auto expr = makeExpr(Expr::Kind::Unary, begin, operand->end);
    expr->text = QStringLiteral("NOT");
    expr->args.push_back(std::move(operand));
    return sealed(std::move(expr));
}

std::unique_ptr<Expr> ExpressionParser::comparison()
{
    auto left = additive();
    static const QLatin1String operators[] = {
        QLatin1String("="),  QLatin1String("<>"), QLatin1String("!="),
        QLatin1String("^="), QLatin1String("~="), QLatin1String("<="),
        QLatin1String(">="), QLatin1String("<"),  QLatin1String(">")};
    for (const QLatin1String &op : operators) {
        if (m_cursor.acceptSymbol(op)) {
            const bool notEqual =
                op == QLatin1String("!=") || op == QLatin1String("^=") || op == QLatin1String("~=");
            const QString written = notEqual ? QStringLiteral("<>") : QString(op);
            if (m_cursor.peek().isWord(QLatin1String("ANY")) ||
                m_cursor.peek().isWord(QLatin1String("ALL")) ||
                m_cursor.peek().isWord(QLatin1String("SOME")))
                return quantified(written, std::move(left));
            return binary(written, std::move(left), additive());
        }
    }
    bool negated = false;
    if (m_cursor.peek().isWord(QLatin1String("NOT")) &&
        (m_cursor.peek(1).isWord(QLatin1String("IN")) ||
         m_cursor.peek(1).isWord(QLatin1String("LIKE")) ||
         m_cursor.peek(1).isWord(QLatin1String("BETWEEN")))) {
        m_cursor.advance();
        negated = true;
    }
    return predicateTail(std::move(left), negated);
}

std::unique_ptr<Expr> ExpressionParser::predicateTail(std::unique_ptr<Expr> left, bool negated)
{
    const int begin = left->begin;
    if (m_cursor.acceptWord(QLatin1String("IS"))) {
        auto expr = makeExpr(Expr::Kind::IsNull, begin, 0);
        expr->negated = m_cursor.acceptWord(QLatin1String("NOT"));
        m_cursor.expectWord(QLatin1String("NULL"), 908, QStringLiteral("missing NULL keyword"));
        expr->end = m_cursor.lastEnd();
        expr->args.push_back(std::move(left));
        return sealed(std::move(expr));
    }
    if (m_cursor.acceptWord(QLatin1String("LIKE"))) {
        auto expr = makeExpr(Expr::Kind::Like, begin, 0);
        expr->negated = negated;
        expr->args.push_back(std::move(left));
        expr->args.push_back(additive());
        if (m_cursor.acceptWord(QLatin1String("ESCAPE")))
            expr->args.push_back(additive());
        expr->end = m_cursor.lastEnd();
        return sealed(std::move(expr));
    }
    if (m_cursor.acceptWord(QLatin1String("BETWEEN"))) {
        auto expr = makeExpr(Expr::Kind::Between, begin, 0);
        expr->negated = negated;
        expr->args.push_back(std::move(left));
        expr->args.push_back(additive());
        m_cursor.expectWord(QLatin1String("AND"), 905, QStringLiteral("missing keyword"));
        expr->args.push_back(additive());
        expr->end = m_cursor.lastEnd();
        return sealed(std::move(expr));
    }
    if (m_cursor.acceptWord(QLatin1String("IN"))) {
        auto expr = makeExpr(Expr::Kind::In, begin, 0);
        expr->negated = negated;
        expr->args.push_back(std::move(left));
        comparedValues(*expr);
        return sealed(std::move(expr));
    }
    if (negated)
        m_cursor.fail(905, QStringLiteral("missing keyword"));
    return left;
}

// left op ANY (query), left op ALL (a, b, ...)
std::unique_ptr<Expr> ExpressionParser::quantified(const QString &op, std::unique_ptr<Expr> left)
{
    auto expr = makeExpr(Expr::Kind::Quantified, left->begin, 0);
    expr->text = op;
    expr->all = m_cursor.advance().isWord(QLatin1String("ALL"));
    expr->args.push_back(std::move(left));
    comparedValues(*expr);
    return sealed(std::move(expr));
}

// "(query)" or "(a, b, ...)": what IN and ANY/ALL compare the left side with.
void ExpressionParser::comparedValues(Expr &expr)
{
    m_cursor.expectSymbol(QLatin1String("("), 906, QStringLiteral("missing left parenthesis"));
    if (m_cursor.peek().isWord(QLatin1String("SELECT"))) {
        expr.query = m_subqueries.query();
    } else {
        do {
            expr.args.push_back(expression());
        } while (m_cursor.acceptSymbol(QLatin1String(",")));
    }
    m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
    expr.end = m_cursor.lastEnd();
}

std::unique_ptr<Expr> ExpressionParser::additive()
{
    auto left = multiplicative();
    for (;;) {
        const QString op =
            m_cursor.acceptAnySymbol({QLatin1String("+"), QLatin1String("-"), QLatin1String("||")});
        if (op.isEmpty())
            return left;
        left = binary(op, std::move(left), multiplicative());
    }
}

std::unique_ptr<Expr> ExpressionParser::multiplicative()
{
    auto left = unary();
    for (;;) {
        const QString op = m_cursor.acceptAnySymbol({QLatin1String("*"), QLatin1String("/")});
        if (op.isEmpty())
            return left;
        left = binary(op, std::move(left), unary());
    }
}

std::unique_ptr<Expr> ExpressionParser::unary()
{
    if (m_cursor.peek().isSymbol(QLatin1String("-")) ||
        m_cursor.peek().isSymbol(QLatin1String("+"))) {
        const SqlToken &sign = m_cursor.advance();
        m_cursor.enter();
        auto operand = unary();
        m_cursor.leave();
        auto expr = makeExpr(Expr::Kind::Unary, sign.begin, operand->end);
        expr->text = sign.text;
        expr->args.push_back(std::move(operand));
        return sealed(std::move(expr));
    }
    return primary();
}

std::unique_ptr<Expr> ExpressionParser::primary()
{
    const SqlToken &token = m_cursor.peek();
    const int begin = token.begin;
    switch (token.kind) {
    case Kind::String: {
        auto expr = makeExpr(Expr::Kind::String, begin, token.end);
        expr->text = m_cursor.advance().text;
        return expr;
    }
    case Kind::Number: {
        auto expr = makeExpr(Expr::Kind::Number, begin, token.end);
        expr->text = m_cursor.advance().text;
        return expr;
    }
    case Kind::Bind: {
        auto expr = makeExpr(Expr::Kind::Bind, begin, token.end);
        expr->text = m_cursor.advance().text;
        return expr;
    }
    case Kind::Symbol:
        if (token.isSymbol(QLatin1String("(")))
            return parenthesized(begin);
        m_cursor.fail(936, QStringLiteral("missing expression"));
    case Kind::End:
        m_cursor.fail(936, QStringLiteral("missing expression"));
    default:
        break;
    }
    if (token.isWord(QLatin1String("NULL"))) {
        m_cursor.advance();
        return makeExpr(Expr::Kind::Null, begin, m_cursor.lastEnd());
    }
    if (token.isWord(QLatin1String("CASE")))
        return caseExpression(begin);
    if (token.isWord(QLatin1String("EXISTS")) ||
        (token.isWord(QLatin1String("NOT")) && m_cursor.peek(1).isWord(QLatin1String("EXISTS"))))
        return exists(begin);
    if ((token.isWord(QLatin1String("DATE")) || token.isWord(QLatin1String("TIMESTAMP"))) &&
        m_cursor.peek(1).kind == Kind::String)
        return datetimeLiteral(begin);
    if (SqlCursor::isReserved(token))
        m_cursor.fail(936, QStringLiteral("missing expression"));
    return nameOrCall(begin);
}

// [NOT] EXISTS (query)
std::unique_ptr<Expr> ExpressionParser::exists(int begin)
{
    const bool negated = m_cursor.peek().isWord(QLatin1String("NOT"));
    if (negated)
        m_cursor.advance();
    m_cursor.advance();
    m_cursor.expectSymbol(QLatin1String("("), 906, QStringLiteral("missing left parenthesis"));
    auto expr = makeExpr(Expr::Kind::Exists, begin, 0);
    expr->negated = negated;
    expr->query = m_subqueries.query();
    m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
    expr->end = m_cursor.lastEnd();
    return sealed(std::move(expr));
}

// DATE '...' and TIMESTAMP '...', a call of their fixed format.
std::unique_ptr<Expr> ExpressionParser::datetimeLiteral(int begin)
{
    auto expr = makeExpr(Expr::Kind::Call, begin, 0);
    expr->parts = {{m_cursor.advance().text.toUpper() + QLatin1String(" LITERAL"), false}};
    auto literal = makeExpr(Expr::Kind::String, m_cursor.peek().begin, m_cursor.peek().end);
    literal->text = m_cursor.advance().text;
    expr->args.push_back(std::move(literal));
    expr->end = m_cursor.lastEnd();
    return expr;
}

std::unique_ptr<Expr> ExpressionParser::parenthesized(int begin)
{
    m_cursor.advance();
    if (m_cursor.peek().isWord(QLatin1String("SELECT"))) {
        auto expr = makeExpr(Expr::Kind::Subquery, begin, 0);
        expr->query = m_subqueries.query();
        m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
        expr->end = m_cursor.lastEnd();
        return sealed(std::move(expr));
    }
    auto inner = expression();
    if (m_cursor.peek().isSymbol(QLatin1String(","))) {
        auto list = makeExpr(Expr::Kind::List, begin, 0);
        list->args.push_back(std::move(inner));
        while (m_cursor.acceptSymbol(QLatin1String(",")))
            list->args.push_back(expression());
        m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
        list->end = m_cursor.lastEnd();
        return sealed(std::move(list));
    }
    m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
    inner->begin = begin;
    inner->end = m_cursor.lastEnd();
    return inner;
}

std::unique_ptr<Expr> ExpressionParser::caseExpression(int begin)
{
    m_cursor.advance();
    auto expr = makeExpr(Expr::Kind::Case, begin, 0);
    if (!m_cursor.peek().isWord(QLatin1String("WHEN")))
        expr->operand = expression();
    while (m_cursor.acceptWord(QLatin1String("WHEN"))) {
        expr->args.push_back(expression());
        m_cursor.expectWord(QLatin1String("THEN"), 905, QStringLiteral("missing keyword"));
        expr->args.push_back(expression());
    }
    if (expr->args.empty())
        m_cursor.fail(905, QStringLiteral("missing keyword"));
    if (m_cursor.acceptWord(QLatin1String("ELSE")))
        expr->elseExpr = expression();
    m_cursor.expectWord(QLatin1String("END"), 905, QStringLiteral("missing keyword"));
    expr->end = m_cursor.lastEnd();
    return sealed(std::move(expr));
}

std::unique_ptr<Expr> ExpressionParser::nameOrCall(int begin)
{
    auto expr = makeExpr(Expr::Kind::Name, begin, 0);
    expr->parts = m_cursor.qualifiedName();
    if (m_cursor.peek().isSymbol(QLatin1String("(")) &&
        m_cursor.peek(1).isSymbol(QLatin1String("+")) &&
        m_cursor.peek(2).isSymbol(QLatin1String(")"))) {
        m_cursor.advance();
        m_cursor.advance();
        m_cursor.advance();
        expr->outerMarker = true;
    } else if (m_cursor.peek().isSymbol(QLatin1String("("))) {
        expr->kind = Expr::Kind::Call;
        arguments(*expr);
        if (expr->parts.size() == 1 && !expr->parts[0].quoted &&
            expr->parts[0].name == QLatin1String("LISTAGG"))
            withinGroup(*expr);
        if (m_cursor.peek().isWord(QLatin1String("OVER")))
            window(*expr);
        else if (m_cursor.peek().isWord(QLatin1String("WITHIN")))
            m_cursor.fail(
                900, QStringLiteral("invalid SQL statement: WITHIN GROUP is not supported by the "
                                    "stand-in"));
    }
    noteNextval(*expr);
    expr->end = m_cursor.lastEnd();
    return sealed(std::move(expr));
}

// The operators whose chains the printer writes side by side.
bool ExpressionParser::isChainOperator(const QString &op)
{
    return op == QLatin1String("+") || op == QLatin1String("*") || op == QLatin1String("||") ||
           op == QLatin1String("AND") || op == QLatin1String("OR");
}

void ExpressionParser::noteNextval(const Expr &name)
{
    const auto &parts = name.parts;
    if (name.kind == Expr::Kind::Name && parts.size() > 1 && !parts.back().quoted &&
        parts.back().name == QLatin1String("NEXTVAL"))
        m_cursor.noteNextval(std::vector<Identifier>(parts.begin(), parts.end() - 1));
}

std::unique_ptr<Expr> ExpressionParser::sealed(std::unique_ptr<Expr> expr)
{
    int below = 0;
    const bool chain = expr->kind == Expr::Kind::Binary && isChainOperator(expr->text);
    int terms = 0;
    for (const auto &arg : expr->args) {
        const bool continued = chain && arg->kind == Expr::Kind::Binary && arg->text == expr->text;
        below = std::max(below, continued ? arg->height - 1 : arg->height);
        terms += continued ? arg->terms : 1;
    }
    if (chain) {
        expr->terms = terms;
        SqlCursor::checkTerms(terms);
    }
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
    SqlCursor::checkHeight(expr->height);
    return expr;
}

// A word written as a text argument, as the special forms pass their keywords on.
std::unique_ptr<Expr> ExpressionParser::keyword(const QString &word) const
{
    auto expr = makeExpr(Expr::Kind::String, m_cursor.peek().begin, m_cursor.peek().begin);
    expr->text = word;
    return expr;
}

// EXTRACT(YEAR FROM d), TRIM(LEADING c FROM s) and CAST(x AS type): their words become text
// arguments in front of the values.
bool ExpressionParser::specialForm(Expr &call)
{
    if (call.parts.size() != 1 || call.parts[0].quoted)
        return false;
    const QString &name = call.parts[0].name;
    if (name == QLatin1String("EXTRACT")) {
        call.args.push_back(
            keyword(m_cursor.identifier(936, QStringLiteral("missing expression")).name));
        m_cursor.expectWord(QLatin1String("FROM"), 923,
                            QStringLiteral("FROM keyword not found where expected"));
        call.args.push_back(expression());
        return true;
    }
    if (name == QLatin1String("CAST")) {
        castForm(call);
        return true;
    }
    if (name != QLatin1String("TRIM"))
        return false;
    trimForm(call);
    return true;
}

// CAST(x AS type[(size)]): the type, its size left out, before the value.
void ExpressionParser::castForm(Expr &call)
{
    call.args.push_back(expression());
    m_cursor.expectWord(QLatin1String("AS"), 905, QStringLiteral("missing keyword"));
    QString type = m_cursor.identifier(902, QStringLiteral("invalid datatype")).name;
    if (m_cursor.acceptSymbol(QLatin1String("("))) {
        while (!m_cursor.peek().isSymbol(QLatin1String(")")) && m_cursor.peek().kind != Kind::End)
            m_cursor.advance();
        m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
    }
    call.args.insert(call.args.begin(), keyword(type));
}

// TRIM(s), or TRIM([LEADING|TRAILING|BOTH] [c] FROM s) as the call "TRIM FROM"(side, c, s).
void ExpressionParser::trimForm(Expr &call)
{
    QString side;
    for (const char *word : {"LEADING", "TRAILING", "BOTH"}) {
        if (m_cursor.acceptWord(QLatin1String(word)))
            side = QLatin1String(word);
    }
    std::unique_ptr<Expr> set;
    if (!m_cursor.peek().isWord(QLatin1String("FROM")))
        set = expression();
    if (!m_cursor.acceptWord(QLatin1String("FROM"))) {
        if (!side.isEmpty() || !set)
            m_cursor.fail(923, QStringLiteral("FROM keyword not found where expected"));
        call.args.push_back(std::move(set));
        return;
    }
    call.parts[0].name = QStringLiteral("TRIM FROM");
    call.args.push_back(keyword(side.isEmpty() ? QStringLiteral("BOTH") : side));
    call.args.push_back(set ? std::move(set) : keyword(QStringLiteral(" ")));
    call.args.push_back(expression());
}

// "name =>" ahead of an argument, taken; empty for a positional argument.
QString ExpressionParser::argumentName()
{
    if (m_cursor.peek().kind != Kind::Identifier || !m_cursor.peek(1).isSymbol(QLatin1String("=>")))
        return {};
    QString name = m_cursor.advance().text.toUpper();
    m_cursor.advance();
    return name;
}

void ExpressionParser::arguments(Expr &call)
{
    m_cursor.advance();
    if (m_cursor.acceptSymbol(QLatin1String(")")))
        return;
    if (specialForm(call)) {
        m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
        return;
    }
    if (m_cursor.peek().isSymbol(QLatin1String("*"))) {
        call.args.push_back(makeExpr(Expr::Kind::Star, m_cursor.peek().begin, m_cursor.peek().end));
        m_cursor.advance();
    } else {
        if (m_cursor.acceptWord(QLatin1String("DISTINCT")) ||
            m_cursor.acceptWord(QLatin1String("UNIQUE")))
            call.distinct = true;
        else
            m_cursor.acceptWord(QLatin1String("ALL"));
        do {
            call.argumentNames.append(argumentName());
            call.args.push_back(expression());
        } while (m_cursor.acceptSymbol(QLatin1String(",")));
        if (call.argumentNames.join(QString()).isEmpty())
            call.argumentNames.clear();
    }
    m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
}

// OVER ([PARTITION BY expr, ...] [ORDER BY ...]) after an analytic call.
void ExpressionParser::window(Expr &call)
{
    m_cursor.advance();
    m_cursor.expectSymbol(QLatin1String("("), 906, QStringLiteral("missing left parenthesis"));
    call.window = std::make_unique<Window>();
    if (m_cursor.acceptWord(QLatin1String("PARTITION"))) {
        m_cursor.expectWord(QLatin1String("BY"), 924, QStringLiteral("missing BY keyword"));
        do {
            call.window->partitionBy.push_back(expression());
        } while (m_cursor.acceptSymbol(QLatin1String(",")));
    }
    if (m_cursor.peek().isWord(QLatin1String("ORDER"))) {
        call.window->orderBy = orderBy();
    }
    if (m_cursor.peek().isWord(QLatin1String("ROWS")) ||
        m_cursor.peek().isWord(QLatin1String("RANGE")))
        windowFrame(*call.window);
    m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
}

// ROWS|RANGE bound, or ROWS|RANGE BETWEEN bound AND bound.
void ExpressionParser::windowFrame(Window &window)
{
    window.frameUnit = m_cursor.peek().text.toUpper();
    m_cursor.advance();
    const bool between = m_cursor.acceptWord(QLatin1String("BETWEEN"));
    window.frame.push_back(frameBound());
    if (!between)
        return;
    m_cursor.expectWord(QLatin1String("AND"), 905, QStringLiteral("missing keyword"));
    window.frame.push_back(frameBound());
}

FrameBound ExpressionParser::frameBound()
{
    FrameBound bound;
    if (m_cursor.acceptWord(QLatin1String("CURRENT"))) {
        m_cursor.expectWord(QLatin1String("ROW"), 905, QStringLiteral("missing keyword"));
        return bound;
    }
    const bool unbounded = m_cursor.acceptWord(QLatin1String("UNBOUNDED"));
    if (!unbounded)
        bound.offset = expression();
    if (m_cursor.acceptWord(QLatin1String("PRECEDING"))) {
        bound.kind = unbounded ? FrameBound::Kind::UnboundedPreceding : FrameBound::Kind::Preceding;
        return bound;
    }
    m_cursor.expectWord(QLatin1String("FOLLOWING"), 905, QStringLiteral("missing keyword"));
    bound.kind = unbounded ? FrameBound::Kind::UnboundedFollowing : FrameBound::Kind::Following;
    return bound;
}

void ExpressionParser::withinGroup(Expr &call)
{
    if (!m_cursor.acceptWord(QLatin1String("WITHIN")))
        m_cursor.fail(2000, QStringLiteral("missing WITHIN keyword"));
    m_cursor.expectWord(QLatin1String("GROUP"), 905, QStringLiteral("missing keyword"));
    m_cursor.expectSymbol(QLatin1String("("), 906, QStringLiteral("missing left parenthesis"));
    if (!m_cursor.peek().isWord(QLatin1String("ORDER")))
        m_cursor.fail(905, QStringLiteral("missing keyword"));
    std::vector<OrderItem> ordering = orderBy();
    call.withinGroup = std::make_unique<Window>();
    call.withinGroup->orderBy = std::move(ordering);
    m_cursor.expectSymbol(QLatin1String(")"), 907, QStringLiteral("missing right parenthesis"));
    if (!m_cursor.peek().isWord(QLatin1String("OVER")))
        return;
    window(call);
    // LISTAGG's window is a partition only.
    if (!call.window->orderBy.empty() || !call.window->frameUnit.isEmpty())
        m_cursor.fail(907, QStringLiteral("missing right parenthesis"));
}

} // namespace hostdb::sql
