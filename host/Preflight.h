#pragma once

#include "platform/db/Forward.h"

#include <QString>
#include <cstdio>
#include <functional>

struct ModuleStatement;

// The plant's check of its database: the role the module enables and every statement of the
// module, each query run with binds that select nothing and everything else only compiled, so
// nothing is written. One line a check, `ok` or the error as the error window translates it,
// then a summary.
class Preflight
{
public:
    // The checks run, and their errors are translated, on the connection of `alias`.
    Preflight(FILE *out, const QString &alias);

    void setAlias(const QString &alias) { m_alias = alias; }
    // Runs one step as a check of its own; whether it passed.
    bool check(const QString &name, const std::function<void()> &step);
    // The role and every statement, then the summary; 0 when every check passed, else 1.
    int run();

private:
    void checkRole();
    void checkStatement(const ModuleStatement &statement);
    // The message as the error window translates it, with the raw message when they differ.
    QString translated(const QString &message) const;
    void prepare(korva::db::Query &query, const QString &text) const;
    void report(const QString &name, const QString &failure);

    FILE *m_out;
    QString m_alias;
    int m_passed = 0;
    int m_failed = 0;
};
