#pragma once

#include "platform/db/Connection.h"

#include <QSqlDatabase>

namespace korva::db {

// A connection through a Qt SQL driver (QOCI, QODBC, ...); statements are sent as written.
class QtSqlConnection final : public Connection
{
public:
    // SERVER NAME is the driver's database name (the Oracle service or the ODBC source).
    QtSqlConnection(const QString &driver, const QStringList &params);
    ~QtSqlConnection() override;

    std::unique_ptr<Statement> prepare(const QString &text) override;
    void close() override;
    bool isOpen() const override;

private:
    QString m_connectionName;
    QSqlDatabase m_db;
};

} // namespace korva::db
