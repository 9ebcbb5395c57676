#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <cstdio>

struct ModuleStatement;

// The plant's check of its database: the role the module enables and every statement of the
// module, each query run with binds that select nothing and everything else only compiled, so
// nothing is written. One line a check, then a summary.
class Preflight
{
public:
    explicit Preflight(FILE *out);

    // Prints the line of a check made elsewhere; an empty failure is a pass.
    void report(const QString &name, const QString &failure);
    // Runs the checks on the connection of `alias`; 0 when every check, reported ones
    // included, passed, else 1.
    int run(const QString &alias);

private:
    void checkRole();
    // Empty when the statement passed, else the database's error.
    QString failureOf(const ModuleStatement &statement) const;
    // The message as the error window translates it, with the raw message when they differ.
    QString translated(const QString &message) const;
    void prepare(korva::db::Query &query, const QString &text) const;

    FILE *m_out;
    QString m_alias;
    int m_passed = 0;
    int m_failed = 0;
};
