#include "hostdb/standin/PreparedSql.h"

#include "hostdb/standin/ResultValue.h"
#include "hostdb/standin/SqliteErrors.h"

#include <sqlite3.h>

namespace hostdb {

PreparedSql::PreparedSql(sqlite3 *db, const QString &sql) : m_db(db)
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                           &m_statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        fail();
    }
}

PreparedSql::~PreparedSql()
{
    finalize();
}

void PreparedSql::fail() const
{
    throw SqliteErrors::lastFailure(m_db);
}

void PreparedSql::bind(int position, const QVariant &value)
{
    if (!m_statement)
        return;
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_statement, position);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(m_statement, position, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_statement, position, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob(m_statement, position, bytes.constData(), int(bytes.size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QString text = value.toString();
            rc = sqlite3_bind_text16(m_statement, position, text.utf16(),
                                     int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        fail();
}

bool PreparedSql::step()
{
    if (!m_statement)
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    SqliteErrors::noteFailedStep(m_statement);
    fail();
}

int PreparedSql::changes() const
{
    return sqlite3_changes(m_db);
}

void PreparedSql::reset()
{
    if (!m_statement)
        return;
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

void PreparedSql::finalize()
{
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
}

// As SQLite's own Qt driver reads a column, so that typing it gives what it gave. Text is read
// as the UTF-8 it is stored in: SQLite's own UTF-16 conversion costs several times Qt's.
QVariant PreparedSql::raw(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
    }
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    default:
        return {};
    }
}

QVariant PreparedSql::value(int column, ColumnType type) const
{
    if (!m_statement)
        return {};
    return ResultValue::typed(raw(column), type);
}

} // namespace hostdb
