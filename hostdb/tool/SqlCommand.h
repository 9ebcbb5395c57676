#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QTextStream>
#include <exception>

namespace hostdb {
class StandInSession;
}

// Runs a script of Oracle statements and PL/SQL blocks in a new stand-in session and prints each
// result: the columns with their types, then the rows tab-separated, NULL as "NULL".
class SqlCommand
{
public:
    struct Request
    {
        QString databasePath;
        QString statement;
        QList<QPair<QString, QString>> binds;
        QString user; // empty: the settings' user and password
        QString password;
    };

    SqlCommand(QTextStream &out, QTextStream &err);
    int run(const Request &request);

private:
    void runStatement(hostdb::StandInSession &session, const QString &text,
                      const QList<QPair<QString, QString>> &binds);
    void report(const Request &request, const std::exception &error);

    QTextStream &m_out;
    QTextStream &m_err;
};
