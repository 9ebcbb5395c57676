#include "hostdb/standin/SqliteCatalog.h"

#include "hostdb/standin/SqliteStatement.h"
#include "hostdb/standin/StoredObjects.h"

#include <QCryptographicHash>
#include <QMutex>
#include <QRegularExpression>
#include <QtEndian>

namespace hostdb {

namespace {

const QString separator = QStringLiteral("__");

QString tableKey(const QString &schema, const QString &table)
{
    return schema.toUpper() + QLatin1Char('.') + table.toUpper();
}

// Identifies a schema by the text that created it, so that equal schemas share translations.
// "VARCHAR2(30)" and "CHAR(1)" hold 30 and 1 characters.
std::optional<int> lengthOfDeclaration(const QString &declaredType)
{
    static const QRegularExpression sized(QStringLiteral("^N?(VAR)?CHAR2?\\s*\\((\\d+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = sized.match(declaredType.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(2).toInt();
}

// "NUMBER(10,3)" keeps 10 digits, 3 of them after the point; "INTEGER" is NUMBER(38).
Catalog::Column numberOfDeclaration(const QString &declaredType)
{
    static const QRegularExpression sized(
        QStringLiteral("^NUMBER\\s*\\(\\s*(\\d+)\\s*(?:,\\s*(-?\\d+)\\s*)?\\)"),
        QRegularExpression::CaseInsensitiveOption);
    Catalog::Column column;
    const QString type = declaredType.trimmed().toUpper();
    if (type == QLatin1String("INTEGER") || type == QLatin1String("INT") ||
        type == QLatin1String("SMALLINT")) {
        column.precision = 38;
        return column;
    }
    const QRegularExpressionMatch match = sized.match(type);
    if (match.hasMatch()) {
        column.precision = match.captured(1).toInt();
        column.scale = match.captured(2).toInt();
    }
    return column;
}

QByteArray schemaFingerprint(sqlite3 *db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    SqliteStatement tables(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type IN "
                                              "('table', 'view') ORDER BY name"));
    while (tables.step()) {
        hash.addData(tables.text(0).toUtf8());
        hash.addData(tables.text(1).toUtf8());
    }
    for (const auto &[name, routine] : StoredObjects::routines())
        hash.addData(name.toUtf8());
    return hash.result();
}

} // namespace

std::shared_ptr<const SqliteCatalog> SqliteCatalog::forDatabase(sqlite3 *db)
{
    static QMutex mutex;
    static QHash<QByteArray, std::weak_ptr<const SqliteCatalog>> shared;
    const QByteArray fingerprint = schemaFingerprint(db);
    QMutexLocker lock(&mutex);
    if (auto existing = shared.value(fingerprint).lock())
        return existing;
    const auto identity = qFromBigEndian<quint64>(fingerprint.constData());
    std::shared_ptr<const SqliteCatalog> catalog(new SqliteCatalog(db, identity));
    shared.insert(fingerprint, catalog);
    return catalog;
}

SqliteCatalog::SqliteCatalog(sqlite3 *db, quint64 identity) : m_identity(identity)
{
    // A view in a host schema reads as a table does.
    SqliteStatement tables(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type IN "
                                              "('table', 'view') AND name LIKE '%\\_\\_%' "
                                              "ESCAPE '\\' AND name NOT "
                                              "LIKE 'standin\\_\\_%' ESCAPE '\\'"));
    while (tables.step()) {
        const QString name = tables.text(0);
        const int split = name.indexOf(separator);
        const QString key = tableKey(name.left(split), name.mid(split + separator.size()));
        SqliteStatement info(
            db, QStringLiteral("SELECT name, type, \"notnull\" FROM pragma_table_info(?)"));
        info.bind(1, name);
        QStringList columnNames;
        while (info.step()) {
            const QString column = info.text(0).toUpper();
            columnNames.append(column);
            Column declared = numberOfDeclaration(info.text(1));
            declared.type = typeOfDeclaration(info.text(1));
            declared.length = lengthOfDeclaration(info.text(1));
            declared.notNull = info.text(2) == QLatin1String("1");
            m_columnInfo.insert(key + QLatin1Char('.') + column, declared);
        }
        m_columns.insert(key, columnNames);
    }
    for (const auto &[routineName, signature] : StoredObjects::routines())
        m_routines.insert(routineName, signature);
}

QStringList SqliteCatalog::columns(const QString &schema, const QString &table) const
{
    return m_columns.value(tableKey(schema, table));
}

std::optional<Catalog::Column>
SqliteCatalog::tableColumn(const QString &schema, const QString &table, const QString &column) const
{
    const auto found =
        m_columnInfo.constFind(tableKey(schema, table) + QLatin1Char('.') + column.toUpper());
    if (found == m_columnInfo.constEnd())
        return std::nullopt;
    return *found;
}

std::optional<Catalog::Routine> SqliteCatalog::routine(const QString &qualifiedName) const
{
    const auto found = m_routines.constFind(qualifiedName.toUpper());
    if (found == m_routines.constEnd())
        return std::nullopt;
    return *found;
}

ColumnType SqliteCatalog::typeOfDeclaration(const QString &declaredType)
{
    const QString type = declaredType.toUpper();
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB")) ||
        type.contains(QLatin1String("TEXT")))
        return ColumnType::Text;
    if (type.startsWith(QLatin1String("DATE")) || type.startsWith(QLatin1String("TIMESTAMP")))
        return ColumnType::Date;
    if (type.startsWith(QLatin1String("NUMBER")) || type.contains(QLatin1String("INT")) ||
        type.contains(QLatin1String("NUM")) || type.contains(QLatin1String("REAL")) ||
        type.contains(QLatin1String("FLOAT")))
        return ColumnType::Number;
    return ColumnType::Unknown;
}

} // namespace hostdb
