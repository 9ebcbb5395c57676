#pragma once

#include "hostdb/adapter/plsql/PlsqlBlock.h"
#include "platform/sqltext/OracleError.h"

#include <QHash>
#include <QVariant>
#include <memory>
#include <vector>

namespace hostdb {

class PreparedSql;
class StandInSession;

// Runs a compiled PL/SQL block on a session: its variables, control flow and exception handlers
// here, its SQL through the session's prepared statements. Out binds are written into `binds`.
class BlockRunner
{
public:
    BlockRunner(StandInSession &session, const plsql::Program &program,
                QHash<QString, QVariant> &binds);

    // Throws the OracleError no handler of the block took.
    void run();

private:
    void runBlock(const plsql::Block &block);
    void handle(const plsql::Handler &handler, const OracleError &error);
    void runStatements(const std::vector<plsql::Statement> &statements);
    void runStatement(const plsql::Statement &statement);
    void dispatch(const plsql::Statement &statement);
    void runIf(const plsql::Statement &statement);
    void runFor(const plsql::Statement &statement);
    void runLoop(const plsql::Statement &statement);
    bool runRound(const std::vector<plsql::Statement> &body);
    bool isTrue(const Translation &condition);
    void runSelectInto(const plsql::Statement &statement);
    void runSql(const Translation &translation);
    void runReturning(const plsql::Statement &statement);
    void setRowCount(int rows);
    void reraise(const plsql::Statement &statement) const;
    void store(const plsql::Target &target, QVariant value);
    QVariant converted(const Translation &conversion, const QVariant &value);
    void checkFits(const plsql::Slot &slot, const QVariant &value) const;
    QVariant evaluate(const Translation &translation);
    std::shared_ptr<PreparedSql> open(const SqliteStep &step, bool &hasRow);
    QVariant bindValue(const QString &name) const;
    void countStatement();

    StandInSession &m_session;
    const plsql::Program &m_program;
    QHash<QString, QVariant> &m_binds;
    std::vector<QVariant> m_values;
    QVariant m_converting;
    std::vector<OracleError> m_handling;
    qint64 m_executed = 0;
    int m_raisedLine = 0;   // of the statement the error being passed out was raised in
    bool m_exiting = false; // an EXIT is leaving the innermost loop
};

} // namespace hostdb
