#include "hostdb/adapter/plsql/PlsqlCompiler.h"

#include "hostdb/adapter/OracleAdapter.h"
#include "hostdb/adapter/resolve/NameResolver.h"
#include "hostdb/adapter/resolve/NamedArguments.h"
#include "platform/sqltext/OracleError.h"
#include "platform/sqltext/SqlLexer.h"

#include <QRegularExpression>

namespace hostdb::plsql {

namespace {

[[noreturn]] void refuse(int line, const QString &message)
{
    throw OracleError(6550, QStringLiteral("line %1, column 1:\n%2").arg(line).arg(message));
}

[[noreturn]] void undeclared(int line, const QString &name)
{
    refuse(line, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name));
}

// Oracle's predefined exceptions, by the error each one stands for.
int exceptionCode(const QString &name)
{
    static const QHash<QString, int> codes = {
        {QStringLiteral("NO_DATA_FOUND"), 1403},  {QStringLiteral("TOO_MANY_ROWS"), 1422},
        {QStringLiteral("ZERO_DIVIDE"), 1476},    {QStringLiteral("VALUE_ERROR"), 6502},
        {QStringLiteral("INVALID_NUMBER"), 1722}, {QStringLiteral("DUP_VAL_ON_INDEX"), 1},
    };
    return codes.value(name, 0);
}

std::optional<Slot> builtinType(const QString &name)
{
    Slot slot;
    if (name == QLatin1String("NUMBER") || name == QLatin1String("FLOAT")) {
        slot.type = ColumnType::Number;
    } else if (name == QLatin1String("INTEGER") || name == QLatin1String("PLS_INTEGER") ||
               name == QLatin1String("BINARY_INTEGER") || name == QLatin1String("SMALLINT") ||
               name == QLatin1String("INT")) {
        slot.type = ColumnType::Number;
        slot.integer = true;
    } else if (name == QLatin1String("VARCHAR2") || name == QLatin1String("VARCHAR") ||
               name == QLatin1String("NVARCHAR2") || name == QLatin1String("CLOB")) {
        slot.type = ColumnType::Text;
    } else if (name == QLatin1String("DATE")) {
        slot.type = ColumnType::Date;
    } else {
        return std::nullopt;
    }
    return slot;
}

// What SQL%attribute reads, in terms of the hidden variable SQL%ROWCOUNT (NULL before the first
// SQL statement, so that FOUND and NOTFOUND are NULL then too).
QString cursorAttribute(const QString &attribute)
{
    if (attribute == QLatin1String("ROWCOUNT"))
        return QStringLiteral("\"SQL%ROWCOUNT\"");
    if (attribute == QLatin1String("FOUND"))
        return QStringLiteral("(\"SQL%ROWCOUNT\" > 0)");
    if (attribute == QLatin1String("NOTFOUND"))
        return QStringLiteral("(\"SQL%ROWCOUNT\" = 0)");
    if (attribute == QLatin1String("ISOPEN"))
        return QStringLiteral("(1 = 0)");
    return {};
}

QString withCursorAttributes(const QString &text)
{
    if (!text.contains(u'%'))
        return text;
    const std::vector<sql::SqlToken> tokens = sql::SqlLexer::tokenize(text);
    QString result;
    int copied = 0;
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
        if (!tokens[i].isWord(QLatin1String("SQL")) || !tokens[i + 1].isSymbol(QLatin1String("%")))
            continue;
        const QString replacement = cursorAttribute(tokens[i + 2].text.toUpper());
        if (replacement.isEmpty())
            continue;
        result += text.mid(copied, tokens[i].begin - copied) + replacement;
        copied = tokens[i + 2].end;
        i += 2;
    }
    return result + text.mid(copied);
}

} // namespace

Program PlsqlCompiler::compile(Block block, const Catalog &catalog)
{
    PlsqlCompiler compiler(catalog);
    Program &program = compiler.m_program;
    program.slots.push_back({QStringLiteral("SQLCODE"), ColumnType::Number, {}, true, true});
    program.slots.push_back({QStringLiteral("SQLERRM"), ColumnType::Text, {}, false, true});
    program.slots.push_back({QStringLiteral("SQL%ROWCOUNT"), ColumnType::Number, {}, true, true});
    program.sqlcodeSlot = 0;
    program.sqlerrmSlot = 1;
    program.rowcountSlot = 2;
    compiler.m_catalog.push(QStringLiteral("SQLCODE"), 0, ColumnType::Number);
    compiler.m_catalog.push(QStringLiteral("SQLERRM"), 1, ColumnType::Text);
    compiler.m_catalog.push(QStringLiteral("SQL%ROWCOUNT"), 2, ColumnType::Number);
    compiler.m_catalog.setHidden({0, 1, 2});
    program.main = std::move(block);
    compiler.compileBlock(program.main);
    return std::move(compiler.m_program);
}

void PlsqlCompiler::compileBlock(Block &block)
{
    const std::size_t outer = m_catalog.visible();
    for (const Declaration &declaration : block.declarations) {
        const int slot = declare(declaration);
        Statement initializer;
        initializer.kind = Statement::Kind::Assign;
        initializer.line = declaration.line;
        Target target;
        target.name = declaration.name;
        target.slot = slot;
        initializer.targets.push_back(target);
        if (!declaration.initial.isEmpty()) {
            initializer.texts.append(declaration.initial);
            // The variable is read-only only after its own initial value.
            const bool readOnly = m_program.slots[std::size_t(slot)].readOnly;
            m_program.slots[std::size_t(slot)].readOnly = false;
            compileStatement(initializer);
            m_program.slots[std::size_t(slot)].readOnly = readOnly;
        }
        block.initializers.push_back(std::move(initializer));
        m_catalog.push(declaration.name, slot, m_program.slots[std::size_t(slot)].type);
    }
    compileStatements(block.body);
    for (Handler &handler : block.handlers)
        compileHandler(handler);
    m_catalog.pop(outer);
}

void PlsqlCompiler::compileHandler(Handler &handler)
{
    for (const QString &name : handler.names) {
        if (name == QLatin1String("OTHERS"))
            continue;
        const int code = exceptionCode(name);
        if (code == 0)
            undeclared(1, name);
        handler.codes.push_back(code);
    }
    ++m_handlerDepth;
    compileStatements(handler.body);
    --m_handlerDepth;
}

int PlsqlCompiler::declare(const Declaration &declaration)
{
    m_program.slots.push_back(declaredSlot(declaration));
    return int(m_program.slots.size()) - 1;
}

Slot PlsqlCompiler::declaredSlot(const Declaration &declaration) const
{
    Slot slot;
    if (declaration.typeOf.size() == 1) {
        const int of = m_catalog.slotOf(declaration.typeOf.front());
        if (of < 0)
            undeclared(declaration.line, declaration.typeOf.front());
        slot = m_program.slots[std::size_t(of)];
    } else if (!declaration.typeOf.empty()) {
        const auto &parts = declaration.typeOf;
        const QString schema = parts.size() == 3 ? parts[0] : m_catalog.defaultSchema();
        const QString &table = parts[parts.size() - 2];
        const std::optional<Catalog::Column> column =
            m_catalog.tableColumn(schema, table, parts.back());
        if (parts.size() > 3 || !column)
            undeclared(declaration.line, QStringList(parts.begin(), parts.end()).join(u'.'));
        slot.type = column->type;
        slot.length = column->length;
    } else {
        const std::optional<Slot> builtin = builtinType(declaration.typeName);
        if (!builtin) {
            if (declaration.typeName == QLatin1String("BOOLEAN") ||
                declaration.typeName == QLatin1String("CHAR"))
                throw OracleError(900, QStringLiteral("invalid SQL statement: %1 variables are "
                                                      "not supported by the stand-in")
                                           .arg(declaration.typeName));
            undeclared(declaration.line, declaration.typeName);
        }
        slot = *builtin;
        slot.length = declaration.length;
        if (slot.type == ColumnType::Number && slot.length) {
            slot.integer = true;
            slot.scale = declaration.scale;
        }
        if (slot.type == ColumnType::Text && !slot.length &&
            declaration.typeName != QLatin1String("CLOB"))
            refuse(declaration.line,
                   QStringLiteral("PLS-00215: String length constraints must be in range "
                                  "(1 .. 32767)"));
    }
    slot.name = declaration.name;
    slot.readOnly = declaration.constant;
    return slot;
}

void PlsqlCompiler::compileStatements(std::vector<Statement> &statements)
{
    for (Statement &statement : statements)
        compileStatement(statement);
}

void PlsqlCompiler::compileStatement(Statement &statement)
{
    switch (statement.kind) {
    case Statement::Kind::Null:
        return;
    case Statement::Kind::Assign: {
        statement.compiled.push_back(expression(statement.texts[0], statement.line));
        resolveTarget(statement.targets[0], statement.compiled[0]->columnTypes[0], statement.line);
        return;
    }
    case Statement::Kind::If:
        for (const QString &text : statement.texts)
            statement.compiled.push_back(condition(text, statement.line));
        for (auto &body : statement.bodies)
            compileStatements(body);
        return;
    case Statement::Kind::Loop:
        for (const QString &text : statement.texts)
            statement.compiled.push_back(condition(text, statement.line));
        ++m_loopDepth;
        compileStatements(statement.bodies[0]);
        --m_loopDepth;
        return;
    case Statement::Kind::Exit:
        if (m_loopDepth == 0)
            refuse(statement.line, QStringLiteral("PLS-00376: illegal EXIT statement; it must "
                                                  "appear inside a loop"));
        for (const QString &text : statement.texts)
            statement.compiled.push_back(condition(text, statement.line));
        return;
    case Statement::Kind::For:
        compileFor(statement);
        return;
    case Statement::Kind::SelectInto: {
        statement.compiled.push_back(sql(statement.texts[0], statement.line, false));
        const Translation &query = *statement.compiled[0];
        if (query.kind != Translation::Kind::Query)
            refuse(statement.line, QStringLiteral("PLS-00428: an INTO clause is expected in "
                                                  "this SELECT statement"));
        if (query.columnTypes.size() != statement.targets.size())
            refuse(statement.line, query.columnTypes.size() < statement.targets.size()
                                       ? QStringLiteral("PL/SQL: ORA-00947: not enough values")
                                       : QStringLiteral("PL/SQL: ORA-00913: too many values"));
        for (std::size_t i = 0; i < statement.targets.size(); ++i)
            resolveTarget(statement.targets[i], query.columnTypes[i], statement.line);
        return;
    }
    case Statement::Kind::Sql: {
        if (!statement.argumentNames.empty()) {
            statement.compiled.push_back(
                sql(QStringLiteral("BEGIN ") + positionalCall(statement) + QLatin1String("; END;"),
                    statement.line, true));
            return;
        }
        const QString &text = statement.texts[0];
        const bool isDml = text.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive) ||
                           text.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive) ||
                           text.startsWith(QLatin1String("DELETE"), Qt::CaseInsensitive) ||
                           text.startsWith(QLatin1String("MERGE"), Qt::CaseInsensitive);
        statement.compiled.push_back(
            sql(isDml ? text : QStringLiteral("BEGIN ") + text + QLatin1String("; END;"),
                statement.line, !isDml));
        returningTargets(statement);
        return;
    }
    case Statement::Kind::Transaction:
        statement.compiled.push_back(sql(statement.texts[0], statement.line, false));
        return;
    case Statement::Kind::Reraise:
        if (statement.exceptionName.isEmpty()) {
            if (m_handlerDepth == 0)
                refuse(statement.line, QStringLiteral("PLS-00367: a RAISE statement with no "
                                                      "exception name must be inside an "
                                                      "exception handler"));
            return;
        }
        statement.exceptionCode = exceptionCode(statement.exceptionName);
        if (statement.exceptionCode == 0)
            undeclared(statement.line, statement.exceptionName);
        return;
    case Statement::Kind::Block:
        compileBlock(*statement.block);
        return;
    }
}

// The variables and binds of RETURNING ... INTO.
void PlsqlCompiler::returningTargets(Statement &statement)
{
    const Translation &dml = *statement.compiled[0];
    for (qsizetype i = 0; i < dml.returningInto.size(); ++i) {
        Target target;
        target.bind = dml.returningInto[i].startsWith(u':');
        target.name = target.bind ? dml.returningInto[i].mid(1) : dml.returningInto[i];
        resolveTarget(target, dml.columnTypes[std::size_t(i)], statement.line);
        statement.targets.push_back(std::move(target));
    }
}

// The call with its named arguments put in the places of their parameters.
QString PlsqlCompiler::positionalCall(const Statement &statement) const
{
    const QString written = statement.routine.join(u'.');
    std::optional<Catalog::Routine> routine;
    for (const QString &candidate :
         sql::NameResolver::routineCandidates(written, int(statement.routine.size()), m_catalog)) {
        routine = m_catalog.routine(candidate);
        if (routine)
            break;
    }
    QStringList quoted;
    static const QRegularExpression plainName(QStringLiteral("^[A-Z][A-Z0-9_$#]*$"));
    for (const QString &part : statement.routine)
        quoted.append(plainName.match(part).hasMatch() ? part : u'"' + part + u'"');
    // The translator says what an unknown routine is.
    if (!routine)
        return quoted.join(u'.') + u'(' + statement.texts.join(QLatin1String(", ")) + u')';
    std::vector<qsizetype> positions;
    switch (
        sql::NamedArguments::order(statement.argumentNames, routine->parameterNames, positions)) {
    case sql::NamedArguments::Fault::PositionalAfterNamed:
        refuse(statement.line, QStringLiteral("PLS-00312: a positional parameter association may "
                                              "not follow a named association"));
    case sql::NamedArguments::Fault::WrongArguments:
        refuse(statement.line, QStringLiteral("PLS-00306: wrong number or types of arguments in "
                                              "call to '%1'")
                                   .arg(statement.routine.back()));
    case sql::NamedArguments::Fault::None:
        break;
    }
    QStringList arguments;
    for (const qsizetype position : positions)
        arguments.append(statement.texts[position]);
    return quoted.join(u'.') + u'(' + arguments.join(QLatin1String(", ")) + u')';
}

void PlsqlCompiler::compileFor(Statement &statement)
{
    statement.compiled.push_back(expression(statement.texts[0], statement.line));
    statement.compiled.push_back(expression(statement.texts[1], statement.line));
    Slot index{statement.loopIndex, ColumnType::Number, {}, true, true};
    m_program.slots.push_back(index);
    statement.slot = int(m_program.slots.size()) - 1;
    const std::size_t outer = m_catalog.visible();
    m_catalog.push(statement.loopIndex, statement.slot, ColumnType::Number);
    ++m_loopDepth;
    compileStatements(statement.bodies[0]);
    --m_loopDepth;
    m_catalog.pop(outer);
}

void PlsqlCompiler::resolveTarget(Target &target, ColumnType from, int line)
{
    if (target.bind) {
        if (!m_program.parameterNames.contains(target.name))
            m_program.parameterNames.append(target.name);
        return;
    }
    if (target.slot < 0)
        target.slot = m_catalog.slotOf(target.name);
    if (target.slot < 0)
        undeclared(line, target.name);
    const Slot &slot = m_program.slots[std::size_t(target.slot)];
    if (slot.readOnly)
        refuse(line, QStringLiteral("PLS-00363: expression '%1' cannot be used as an "
                                    "assignment target")
                         .arg(target.name));
    target.conversion = conversion(slot, from, line);
}

// 1 when the condition is true; 0 when it is false or NULL.
std::shared_ptr<const Translation> PlsqlCompiler::condition(const QString &text, int line)
{
    return sql(QStringLiteral("SELECT CASE WHEN ") + text +
                   QLatin1String(" THEN 1 ELSE 0 END FROM DUAL"),
               line, true);
}

std::shared_ptr<const Translation> PlsqlCompiler::expression(const QString &text, int line)
{
    std::shared_ptr<const Translation> result =
        sql(QStringLiteral("SELECT ") + text + QLatin1String(" FROM DUAL"), line, true);
    if (result->columnTypes.size() != 1)
        refuse(line, QStringLiteral("PLS-00103: Encountered the symbol \",\""));
    return result;
}

// Errors of the SQL inside are reported, as Oracle's compiler reports them, for the block.
std::shared_ptr<const Translation> PlsqlCompiler::sql(const QString &text, int line,
                                                      bool procedural)
{
    m_catalog.setInSql(!procedural);
    try {
        std::shared_ptr<const Translation> result =
            translate(withCursorAttributes(text), m_catalog);
        noteBinds(*result);
        return result;
    } catch (const OracleError &error) {
        if (error.code() == 900 || error.code() == 6550)
            throw;
        refuse(line, QStringLiteral("PL/SQL: ") + error.message());
    }
}

void PlsqlCompiler::noteBinds(const Translation &translation)
{
    for (const QString &name : translation.parameterNames)
        if (!m_program.parameterNames.contains(name, Qt::CaseInsensitive))
            m_program.parameterNames.append(name);
}

// What Oracle converts implicitly on assignment, written as the SQL functions that do it.
std::shared_ptr<const Translation> PlsqlCompiler::conversion(const Slot &slot, ColumnType from,
                                                             int line)
{
    const bool number = slot.type == ColumnType::Number;
    if ((number && from == ColumnType::Date) ||
        (slot.type == ColumnType::Date && from == ColumnType::Number))
        refuse(line, QStringLiteral("PLS-00382: expression is of wrong type"));
    QString function;
    if (slot.type == ColumnType::Text && (from == ColumnType::Number || from == ColumnType::Date))
        function = QStringLiteral("TO_CHAR(%1)");
    else if (number && slot.integer)
        function = (from == ColumnType::Number ? QStringLiteral("ROUND(%1, ")
                                               : QStringLiteral("ROUND(TO_NUMBER(%1), ")) +
                   QString::number(slot.scale) + u')';
    else if (number && from != ColumnType::Number)
        function = QStringLiteral("TO_NUMBER(%1)");
    else if (slot.type == ColumnType::Date && from == ColumnType::Text)
        function = QStringLiteral("TO_DATE(%1)");
    if (function.isEmpty())
        return nullptr;
    m_catalog.setValueType(from);
    const QString value = u'"' + BlockCatalog::valueName() + u'"';
    std::shared_ptr<const Translation> result = sql(
        QStringLiteral("SELECT ") + function.arg(value) + QLatin1String(" FROM DUAL"), line, true);
    m_catalog.setValueType(ColumnType::Unknown);
    return result;
}

} // namespace hostdb::plsql
