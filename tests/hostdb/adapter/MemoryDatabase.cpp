#include "MemoryDatabase.h"

#include "hostdb/adapter/OracleAdapter.h"

#include <QLocale>
#include <sqlite3.h>
#include <stdexcept>

namespace {

void bindValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull() ||
        (value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
        sqlite3_bind_null(statement, index);
    } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
        sqlite3_bind_int64(statement, index, value.toLongLong());
    } else if (value.typeId() == QMetaType::Double) {
        sqlite3_bind_double(statement, index, value.toDouble());
    } else {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
}

QString cellText(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return QStringLiteral("NULL");
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return QString::number(sqlite3_column_double(statement, column), 'g',
                               QLocale::FloatingPointShortest);
    default:
        return QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
            sqlite3_column_bytes(statement, column));
    }
}

} // namespace

MemoryDatabase::MemoryDatabase(const TestCatalog &catalog) : m_catalog(catalog)
{
    sqlite3_open(":memory:", &m_db);
    hostdb::installRuntimeFunctions(m_db);
    catalog.install(m_db);
}

MemoryDatabase::~MemoryDatabase()
{
    sqlite3_close(m_db);
}

void MemoryDatabase::exec(const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "failed";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

QStringList MemoryDatabase::run(const hostdb::Translation &translation, const QVariantMap &binds)
{
    QVariantMap byName;
    for (auto it = binds.constBegin(); it != binds.constEnd(); ++it)
        byName.insert(it.key().toUpper(), it.value());
    QStringList rows;
    for (const hostdb::SqliteStep &step : translation.steps) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, step.sql.toUtf8().constData(), -1, &statement, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        for (int i = 0; i < step.bindNames.size(); ++i)
            bindValue(statement, i + 1, byName.value(step.bindNames[i]));
        rows.clear();
        int result = SQLITE_ROW;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            QStringList cells;
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                cells.append(cellText(statement, c));
            rows.append(cells.join(u'|'));
        }
        const std::string message = sqlite3_errmsg(m_db);
        sqlite3_finalize(statement);
        if (result != SQLITE_DONE)
            throw std::runtime_error(message);
    }
    return rows;
}

QStringList MemoryDatabase::rowsOf(const QString &sql)
{
    hostdb::Translation plain;
    plain.steps.push_back({sql, {}});
    return run(plain);
}

QStringList MemoryDatabase::query(const QString &oracleText, const QVariantMap &binds)
{
    return run(*hostdb::translate(oracleText, m_catalog), binds);
}
