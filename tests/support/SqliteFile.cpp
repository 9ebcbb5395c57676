#include "tests/support/SqliteFile.h"

#include <sqlite3.h>

namespace korva::test {

bool runOnFile(const QString &path, const QByteArray &statement)
{
    return errorOnFile(path, statement).isEmpty();
}

QString errorOnFile(const QString &path, const QByteArray &statement)
{
    sqlite3 *db = nullptr;
    QString error;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK ||
        sqlite3_exec(db, statement.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    sqlite3_close(db);
    return error;
}

int countOnFile(const QString &path, const QByteArray &from)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *count = nullptr;
    const QByteArray text = "SELECT COUNT(*) FROM " + from;
    int rows = -1;
    if (sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, text.constData(), -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
        rows = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
}

} // namespace korva::test
