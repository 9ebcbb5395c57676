#pragma once

#include <QStringList>
#include <QTextStream>

// The commands of korva-hostdb: "create" writes a data set, "sql" runs one statement.
class ToolCommands
{
public:
    ToolCommands(QTextStream &out, QTextStream &err);

    // Returns the process exit status.
    int run(const QStringList &arguments);

private:
    int create(const QStringList &arguments);
    int sql(const QStringList &arguments);
    int usage();

    QTextStream &m_out;
    QTextStream &m_err;
};
