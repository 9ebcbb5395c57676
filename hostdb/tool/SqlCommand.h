#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QTextStream>

// Runs one Oracle statement or PL/SQL block in a new stand-in session and prints its result:
// the columns with their types, then the rows tab-separated, NULL as "NULL".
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
    QTextStream &m_out;
    QTextStream &m_err;
};
