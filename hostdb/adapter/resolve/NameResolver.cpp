#include "hostdb/adapter/resolve/NameResolver.h"

#include "hostdb/adapter/resolve/OracleFunctionNames.h"
#include "hostdb/adapter/sqlite/SqliteText.h"
#include "platform/sqltext/OracleError.h"

namespace hostdb::sql {

namespace {

bool isWord(const Identifier &name, QLatin1String word)
{
    return !name.quoted && name.name == word;
}

} // namespace

QString dottedName(const std::vector<Identifier> &parts)
{
    QStringList names;
    for (const Identifier &part : parts)
        names.append(part.name);
    return names.join(u'.');
}

void invalidIdentifier(const std::vector<Identifier> &parts)
{
    QStringList quoted;
    for (const Identifier &part : parts)
        quoted.append(u'"' + part.name + u'"');
    throw OracleError(904, quoted.join(u'.') + QLatin1String(": invalid identifier"));
}

NameResolver::Resolved NameResolver::resolve(const std::vector<Identifier> &parts,
                                             const QueryScope *scope) const
{
    Resolved result;
    std::optional<QueryScope::ColumnMatch> match;
    if (parts.size() == 1) {
        const Identifier &name = parts[0];
        if (isWord(name, QLatin1String("ROWNUM"))) {
            result.kind = Resolved::Kind::Rownum;
            return result;
        }
        if (isWord(name, QLatin1String("SYSDATE")) || isWord(name, QLatin1String("CURRENT_DATE")) ||
            isWord(name, QLatin1String("SYSTIMESTAMP"))) {
            result.kind = Resolved::Kind::Sysdate;
            return result;
        }
        if (scope)
            match = scope->findColumn(name);
        if (!match && scope && isWord(name, QLatin1String("ROWID"))) {
            const auto &sources = scope->sources();
            if (sources.size() == 1 && sources.front().isTable)
                return {Resolved::Kind::Rowid, scope, 0, -1, {}, ColumnType::Text};
        }
    } else if (parts.size() <= 3 && scope) {
        const std::optional<QueryScope::ColumnMatch> owner =
            parts.size() == 2 ? scope->findSource(parts[0]) : scope->findTable(parts[0], parts[1]);
        if (owner) {
            const Source &source = owner->scope->sources()[owner->source];
            const int column = columnIndex(source, parts.back());
            if (column >= 0 && source.usingColumns.contains(parts.back().name))
                throw OracleError(
                    25154, QStringLiteral("column part of USING clause cannot have qualifier"));
            if (column >= 0)
                return {Resolved::Kind::Column, owner->scope, owner->source, column, {},
                        source.types[column]};
            if (source.isTable && isWord(parts.back(), QLatin1String("ROWID")))
                return {Resolved::Kind::Rowid, owner->scope, owner->source, -1, {},
                        ColumnType::Text};
            invalidIdentifier(parts);
        }
    }
    if (match) {
        const Source &source = match->scope->sources()[match->source];
        return {Resolved::Kind::Column, match->scope, match->source,
                match->column,          {},           source.types[match->column]};
    }
    if (parts.size() == 1) {
        if (const std::optional<Catalog::Variable> variable = m_catalog.variable(parts[0].name))
            return {Resolved::Kind::Variable, nullptr, -1, -1, variable->bindName, variable->type};
    }
    if (std::optional<Resolved> routine = resolveRoutine(parts, 0, true); routine)
        return *routine;
    if (parts.size() == 1 && !parts[0].quoted && OracleFunctionNames::isNiladic(parts[0].name))
        unsupported(QStringLiteral("the function ") + parts[0].name);
    invalidIdentifier(parts);
}

QStringList NameResolver::routineCandidates(const QString &written, int parts,
                                            const Catalog &catalog)
{
    const QString inDefaultSchema = catalog.defaultSchema() + u'.' + written;
    // Oracle's own functions without a schema live in SYS.STANDARD.
    if (parts == 1)
        return {inDefaultSchema, QStringLiteral("SYS.STANDARD.") + written};
    if (parts == 2)
        return {written, inDefaultSchema};
    if (parts == 3)
        return {written};
    return {};
}

std::optional<NameResolver::Resolved>
NameResolver::resolveRoutine(const std::vector<Identifier> &parts, int arguments, bool inSql) const
{
    const QString written = dottedName(parts);
    for (const QString &candidate : routineCandidates(written, int(parts.size()), m_catalog)) {
        const std::optional<Catalog::Routine> routine = m_catalog.routine(candidate);
        if (!routine)
            continue;
        if (routine->isFunction != inSql) {
            if (inSql)
                invalidIdentifier(parts);
            throw OracleError(6550, QStringLiteral("line 1, column 7:\nPLS-00221: '%1' is not a "
                                                   "procedure or is undefined")
                                        .arg(parts.back().name));
        }
        if (arguments < routine->minArguments || arguments > routine->maxArguments)
            throw OracleError(inSql ? 6553 : 6550,
                              QStringLiteral("PLS-306: wrong number or types of arguments in call "
                                             "to '%1'")
                                  .arg(parts.back().name));
        Resolved resolved;
        resolved.kind = Resolved::Kind::Routine;
        resolved.routine = sqliteRoutineName(candidate);
        resolved.parameters = routine->parameterNames;
        resolved.type = routine->returnType;
        return resolved;
    }
    if (inSql)
        return std::nullopt;
    throw OracleError(6550, QStringLiteral("line 1, column 7:\nPLS-00201: identifier '%1' must be "
                                           "declared")
                                .arg(written));
}

SequenceName NameResolver::sequenceName(const std::vector<Identifier> &parts) const
{
    if (parts.empty() || parts.size() > 2)
        throw OracleError(2289, QStringLiteral("sequence does not exist"));
    return {parts.size() == 2 ? parts.front().name : m_catalog.defaultSchema(), parts.back().name};
}

Source NameResolver::tableSource(const TableRef &ref) const
{
    Source source;
    source.name = ref.table;
    const bool dual = ref.table.name == QLatin1String("DUAL") &&
                      (ref.schema.name.isEmpty() || ref.schema.name == QLatin1String("SYS"));
    if (dual) {
        source.columns = {QStringLiteral("DUMMY")};
        source.types = {ColumnType::Text};
        return source;
    }
    source.isTable = true;
    source.schema = ref.schema;
    if (source.schema.name.isEmpty())
        source.schema.name = m_catalog.defaultSchema();
    source.table = ref.table;
    source.columns = m_catalog.columns(source.schema.name, source.table.name);
    if (source.columns.isEmpty())
        throw OracleError(942, QStringLiteral("table or view does not exist"));
    for (const QString &column : source.columns) {
        const Catalog::Column found =
            m_catalog.tableColumn(source.schema.name, source.table.name, column)
                .value_or(Catalog::Column{});
        source.types.push_back(found.type);
        source.declared.push_back(found);
    }
    return source;
}

std::vector<NameResolver::StarColumn> NameResolver::starColumns(const SelectItem &item,
                                                                const QueryScope &scope) const
{
    std::vector<int> chosen;
    const auto &sources = scope.sources();
    if (item.starQualifier.empty()) {
        for (std::size_t i = 0; i < sources.size(); ++i)
            chosen.push_back(int(i));
    } else {
        std::optional<QueryScope::ColumnMatch> match;
        if (item.starQualifier.size() == 1)
            match = scope.findSource(item.starQualifier[0]);
        else if (item.starQualifier.size() == 2)
            match = scope.findTable(item.starQualifier[0], item.starQualifier[1]);
        if (!match || match->scope != &scope)
            invalidIdentifier(item.starQualifier);
        chosen.push_back(match->source);
    }
    // A bare * lists the columns joined through USING once, in USING order, ahead of the others.
    const bool bare = item.starQualifier.empty();
    std::vector<StarColumn> joined;
    std::vector<StarColumn> columns;
    for (int index : chosen) {
        const Source &source = sources[index];
        for (int c = 0; c < source.columns.size(); ++c) {
            const QString &name = source.columns[c];
            if (source.columns.count(name) > 1)
                throw OracleError(918, QStringLiteral("column ambiguously defined"));
            if (!bare || !source.usingColumns.contains(name))
                columns.push_back({index, c});
        }
        if (!bare)
            continue;
        for (const QString &name : source.usingColumns) {
            if (!source.mergedColumns.contains(name))
                joined.push_back({index, int(source.columns.indexOf(name))});
        }
    }
    joined.insert(joined.end(), columns.begin(), columns.end());
    return joined;
}

} // namespace hostdb::sql
