#pragma once

#include <QList>
#include <QString>

// One statement the module sends, as it sends it, named after its statement file.
struct ModuleStatement
{
    QString name; // "folder/File"
    QString text;
    // A query is run; anything else (a PL/SQL block, DML) is only compiled, so nothing is written.
    bool query = false;
};

// Every fixed statement of the module's screens and routines, from their own statement files.
QList<ModuleStatement> moduleStatements();

// `statement` inside a PL/SQL block that compiles it, resolving every name and right it needs,
// and never runs it.
QString compiledOnly(const QString &statement);
