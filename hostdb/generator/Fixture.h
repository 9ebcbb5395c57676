#pragma once

#include "hostdb/generator/DatabaseWriter.h"
#include "hostdb/standin/Credentials.h"

#include <QString>
#include <memory>

namespace hostdb {

// Stand-in files for tests. Each call replaces the file at the path.
class Fixture
{
public:
    // Only the schema and the accounts; add rows with the writer, then call finish().
    static std::unique_ptr<DatabaseWriter> createEmpty(const QString &path,
                                                       const Credentials &credentials);
    // The small generated data set (400 boxes), written in well under a second.
    static void createSmall(const QString &path, const Credentials &credentials);
};

} // namespace hostdb
