#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace hostdb {

// A SQLite savepoint: what ran after it is undone unless it is released.
class Savepoint
{
public:
    Savepoint(const QSqlDatabase &db, const QString &name);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    void release();

private:
    QSqlQuery m_query;
    QString m_name;
    bool m_released = false;
};

} // namespace hostdb
