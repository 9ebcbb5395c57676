#include "HandWrittenQuery.h"

#include <sqlite3.h>
#include <stdexcept>

namespace {

std::runtime_error sqliteError(sqlite3 *handle)
{
    return std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(handle));
}

} // namespace

HandWrittenQuery::HandWrittenQuery(sqlite3 *handle, const QString &text, const QString &parameter)
    : m_handle(handle)
{
    const QByteArray utf8 = text.toUtf8();
    if (sqlite3_prepare_v3(handle, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                           &m_statement, nullptr) != SQLITE_OK)
        throw sqliteError(handle);
    m_parameter = sqlite3_bind_parameter_index(m_statement, parameter.toUtf8().constData());
    if (m_parameter == 0)
        throw std::runtime_error("no parameter " + parameter.toStdString());
    m_columns = sqlite3_column_count(m_statement);
}

HandWrittenQuery::~HandWrittenQuery()
{
    sqlite3_finalize(m_statement);
}

int HandWrittenQuery::run(const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    sqlite3_reset(m_statement);
    sqlite3_bind_text(m_statement, m_parameter, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    int rows = 0;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(m_statement)) == SQLITE_ROW) {
        readRow();
        ++rows;
    }
    if (step != SQLITE_DONE)
        throw sqliteError(m_handle);
    sqlite3_reset(m_statement);
    return rows;
}

void HandWrittenQuery::readRow()
{
    for (int c = 0; c < m_columns; ++c) {
        switch (sqlite3_column_type(m_statement, c)) {
        case SQLITE_INTEGER:
            m_checksum += sqlite3_column_int64(m_statement, c);
            break;
        case SQLITE_FLOAT:
            m_checksum += qint64(sqlite3_column_double(m_statement, c));
            break;
        case SQLITE_TEXT: {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, c));
            m_checksum += QString::fromUtf8(text, sqlite3_column_bytes(m_statement, c)).size();
            break;
        }
        default:
            break;
        }
    }
}
