#include "hostdb/generator/Schema.h"

#include "hostdb/standin/SqliteStatement.h"

#include <QFile>
#include <stdexcept>

namespace hostdb {

namespace {

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing resource " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

} // namespace

void Schema::createTables(sqlite3 *db)
{
    SqliteStatement::execScript(db, resourceText(QStringLiteral(":/hostdb/schema.sql")));
}

void Schema::createIndexes(sqlite3 *db)
{
    SqliteStatement::execScript(db, resourceText(QStringLiteral(":/hostdb/indexes.sql")));
}

} // namespace hostdb
