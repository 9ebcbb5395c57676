/*
 * Creates a temporary database file with random credentials and supplies the parameter lines that
 * open it.
 */
#include "tests/platform/db/StandInFile.h"

#include "hostdb/backend/StandInBackend.h"
#include "hostdb/generator/Fixture.h"

namespace korva::test {

// m_dir is declared first, so the folder exists when m_path is built.
StandInFile::StandInFile(const Rows &rows)
    : m_credentials(hostdb::Credentials::random()),
      m_path(m_dir.filePath(QStringLiteral("host.db")))
{
    hostdb::StandInBackend::install();
    auto writer = hostdb::Fixture::createEmpty(m_path, m_credentials);
    if (rows)
        rows(*writer);
    // Comes last, after the caller's rows are in.
    writer->finish();
}

QStringList StandInFile::connectionParams() const
{
    return {QStringLiteral("SERVER NAME=") + m_path,
            QStringLiteral("USER NAME=") + m_credentials.user,
            QStringLiteral("PASSWORD=") + m_credentials.password};
}

} // namespace korva::test
