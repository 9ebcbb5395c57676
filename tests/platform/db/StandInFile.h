#pragma once

#include "hostdb/standin/Credentials.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace hostdb {
class DatabaseWriter;
}

namespace korva::test {

// A stand-in database file in a temporary folder, with fresh random credentials and the rows a
// test writes into it; the stand-in installed as a backend of the data-access layer.
class StandInFile
{
public:
    using Rows = std::function<void(hostdb::DatabaseWriter &writer)>;

    explicit StandInFile(const Rows &rows = {});

    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    const hostdb::Credentials &credentials() const { return m_credentials; }
    // SERVER NAME, USER NAME and PASSWORD lines that open it.
    QStringList connectionParams() const;

private:
    QTemporaryDir m_dir;
    hostdb::Credentials m_credentials;
    QString m_path;
};

} // namespace korva::test
