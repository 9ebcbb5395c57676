#pragma once

#include "platform/db/Connection.h"

#include <memory>

namespace hostdb {

class StandInSession;

// A connection to the host database stand-in; statements go through its Oracle dialect adapter.
class StandInConnection final : public korva::db::Connection
{
public:
    // SERVER NAME is the stand-in's file.
    explicit StandInConnection(const QStringList &params);
    ~StandInConnection() override;

    std::unique_ptr<korva::db::Statement> prepare(const QString &text) override;
    void close() override;
    bool isOpen() const override;
    // Statements keep their translation and prepared SQLite statement between runs.
    bool reusesStatements() const override { return true; }

private:
    std::unique_ptr<StandInSession> m_session;
    bool m_open = false;
};

} // namespace hostdb
