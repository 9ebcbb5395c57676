#include "TestCatalog.h"

#include <QFile>
#include <QTextStream>
#include <sqlite3.h>
#include <stdexcept>

using hostdb::ColumnType;

namespace {

ColumnType typeFromLetter(const QString &letter)
{
    if (letter == QLatin1String("N"))
        return ColumnType::Number;
    if (letter == QLatin1String("D"))
        return ColumnType::Date;
    if (letter == QLatin1String("T"))
        return ColumnType::Text;
    return ColumnType::Unknown;
}

QString sourceFile(const QString &name)
{
    return QString::fromLocal8Bit(qgetenv("KORVA_SOURCE_DIR")) +
           QLatin1String("/tests/hostdb/adapter/") + name;
}

void doubled(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        sqlite3_result_null(context);
    else
        sqlite3_result_double(context, 2 * sqlite3_value_double(argv[0]));
}

void fixedDate(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_text(context, "2024-02-29 13:14:15", -1, SQLITE_STATIC);
}

void record(sqlite3_context *context, int, sqlite3_value **argv)
{
    sqlite3 *db = sqlite3_context_db_handle(context);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO korva__parametro VALUES ('GRAVA', ?)", -1, &statement,
                       nullptr);
    sqlite3_bind_value(statement, 1, argv[0]);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
    sqlite3_result_null(context);
}

void nothing(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_null(context);
}

} // namespace

TestCatalog::TestCatalog()
{
    load(sourceFile(QStringLiteral("construct-catalog.txt")));
    load(sourceFile(QStringLiteral("corpus-catalog.txt")));
}

void TestCatalog::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + path.toStdString());
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (fields.isEmpty() || fields[0].startsWith(u'#'))
            continue;
        if (fields[0] == QLatin1String("ROUTINE")) {
            m_routines.insert(fields[1],
                              {fields[2] == QLatin1String("F"), typeFromLetter(fields[3]),
                               fields[4].toInt(), fields[5].toInt()});
            continue;
        }
        m_columns[fields[0]].append(fields[1]);
        m_types.insert(fields[0] + u'.' + fields[1], typeFromLetter(fields[2]));
        if (fields.size() > 3)
            m_lengths.insert(fields[0] + u'.' + fields[1], fields[3].toInt());
    }
}

QStringList TestCatalog::columns(const QString &schema, const QString &table) const
{
    return m_columns.value(schema + u'.' + table);
}

std::optional<hostdb::Catalog::Column>
TestCatalog::tableColumn(const QString &schema, const QString &table, const QString &column) const
{
    const auto it = m_types.constFind(schema + u'.' + table + u'.' + column);
    if (it == m_types.constEnd())
        return std::nullopt;
    const QString key = schema + u'.' + table + u'.' + column;
    return Column{*it, m_lengths.contains(key) ? std::optional<int>(m_lengths.value(key))
                                               : std::nullopt};
}

std::optional<hostdb::Catalog::Routine> TestCatalog::routine(const QString &qualifiedName) const
{
    const auto it = m_routines.constFind(qualifiedName);
    if (it == m_routines.constEnd())
        return std::nullopt;
    return *it;
}

void TestCatalog::install(sqlite3 *db) const
{
    for (auto it = m_columns.constBegin(); it != m_columns.constEnd(); ++it) {
        const int dot = int(it.key().indexOf(u'.'));
        QStringList columns;
        for (const QString &column : it.value()) {
            const ColumnType type = m_types.value(it.key() + u'.' + column);
            columns.append(u'"' + column + u'"' +
                           QLatin1String(type == ColumnType::Number ? " NUMERIC" : " TEXT"));
        }
        const QString sql =
            QStringLiteral("CREATE TABLE \"%1\" (%2)")
                .arg(hostdb::sqliteTableName(it.key().left(dot), it.key().mid(dot + 1)),
                     columns.join(QLatin1String(", ")));
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    for (auto it = m_routines.constBegin(); it != m_routines.constEnd(); ++it) {
        const QByteArray name = hostdb::sqliteRoutineName(it.key()).toUtf8();
        auto body = nothing;
        if (it.key() == QLatin1String("TST.PKG.DOBRO"))
            body = doubled;
        else if (it.key() == QLatin1String("TST.PKG.AGORA"))
            body = fixedDate;
        else if (it.key() == QLatin1String("TST.GRAVA"))
            body = record;
        sqlite3_create_function_v2(db, name.constData(), -1, SQLITE_UTF8, nullptr, body, nullptr,
                                   nullptr, nullptr);
    }
    sqlite3_create_function_v2(db, "korva__set_role", 2, SQLITE_UTF8, nullptr, nothing, nullptr,
                               nullptr, nullptr);
}
