#include "hostdb/adapter/print/SqlitePrinter.h"

#include "hostdb/adapter/print/IndexPrinter.h"
#include "hostdb/adapter/sqlite/SqliteText.h"

#include <algorithm>

namespace hostdb::sql {

using sqlite_text::quoteLiteral;

SqlitePrinter::SqlitePrinter(const Catalog &catalog, const QString &text)
    : m_resolver(catalog), m_sequences(m_resolver),
      m_queries(m_resolver, text, m_binds, m_sequences),
      m_dml(m_resolver, m_binds, m_sequences, m_queries),
      m_merge(m_resolver, m_binds, m_queries, m_dml)
{
}

Translation SqlitePrinter::translate(const Statement &statement)
{
    Translation translation = statementTranslation(statement);
    m_sequences.addCheck(translation);
    for (const QString &name : statement.bindNames) {
        const bool known = std::any_of(
            translation.parameterNames.begin(), translation.parameterNames.end(),
            [&](const QString &seen) { return seen.compare(name, Qt::CaseInsensitive) == 0; });
        if (!known)
            translation.parameterNames.append(name);
    }
    return translation;
}

Translation SqlitePrinter::statementTranslation(const Statement &statement)
{
    Translation translation;
    switch (statement.kind) {
    case Statement::Kind::Select:
        return queryTranslation(statement);
    case Statement::Kind::Insert:
    case Statement::Kind::Update:
    case Statement::Kind::Delete:
    case Statement::Kind::Merge:
        return dmlTranslation(statement);
    case Statement::Kind::CreateSequence:
    case Statement::Kind::DropSequence:
        translation.kind = Translation::Kind::Dml;
        translation.steps.push_back(m_binds.step(m_sequences.definitionSql(statement)));
        break;
    case Statement::Kind::CreateIndex:
        translation.kind = Translation::Kind::Dml;
        translation.steps.push_back(m_binds.step(indexDefinitionSql(statement, m_resolver)));
        break;
    case Statement::Kind::Block:
        return blockTranslation(statement);
    case Statement::Kind::SetRole:
        return roleTranslation(statement);
    case Statement::Kind::Transaction:
        translation.kind = Translation::Kind::Transaction;
        translation.control = statement.control;
        translation.savepoint = statement.savepoint;
        break;
    case Statement::Kind::Call:
    case Statement::Kind::Null:
        unsupported(QStringLiteral("this statement"));
    }
    return translation;
}

Translation SqlitePrinter::queryTranslation(const Statement &statement)
{
    Translation translation;
    m_sequences.startStatement(statement);
    m_sequences.allowNextvalIn(*statement.query);
    const QueryInfo info = m_queries.printQuery(*statement.query, nullptr, false);
    translation.kind = Translation::Kind::Query;
    if (m_sequences.readsSequences())
        m_sequences.addNumberedRows(info.sql, m_binds, translation);
    else
        translation.steps.push_back(m_binds.step(info.sql));
    translation.columnNames = info.names;
    translation.columnTypes = info.types;
    return translation;
}

Translation SqlitePrinter::dmlTranslation(const Statement &statement)
{
    Translation translation;
    translation.kind = Translation::Kind::Dml;
    m_sequences.startStatement(statement);
    if (statement.kind == Statement::Kind::Merge) {
        m_merge.appendMerge(statement, translation.steps);
        return translation;
    }
    translation.steps.push_back(m_dml.dmlStep(statement));
    translation.columnTypes = m_dml.returningTypes();
    translation.returningInto = statement.returningInto;
    return translation;
}

Translation SqlitePrinter::blockTranslation(const Statement &statement)
{
    Translation translation;
    translation.kind = Translation::Kind::Block;
    for (std::size_t i = 0; i < statement.body.size(); ++i) {
        const Statement &inner = statement.body[i];
        m_sequences.startStatement(inner);
        if (inner.kind == Statement::Kind::Call)
            translation.steps.push_back(m_dml.callStep(inner));
        else if (inner.kind == Statement::Kind::Merge)
            m_merge.appendMerge(inner, translation.steps);
        else if (!inner.returning.empty())
            unsupported(QStringLiteral("RETURNING in a list of calls"));
        else if (inner.kind != Statement::Kind::Null)
            translation.steps.push_back(m_dml.dmlStep(inner));
        translation.stepStatements.resize(translation.steps.size(), int(i));
    }
    return translation;
}

Translation SqlitePrinter::roleTranslation(const Statement &statement)
{
    Translation translation;
    translation.kind = Translation::Kind::SetRole;
    for (int i = 0; i < statement.roles.size(); ++i) {
        const QString password = statement.passwords[i].isEmpty()
                                     ? QStringLiteral("NULL")
                                     : quoteLiteral(statement.passwords[i]);
        translation.steps.push_back(m_binds.step(QStringLiteral("SELECT korva__set_role(") +
                                                 quoteLiteral(statement.roles[i]) +
                                                 QLatin1String(", ") + password + u')'));
    }
    return translation;
}

} // namespace hostdb::sql
