#pragma once

struct sqlite3;

namespace hostdb {

// The host's tables and indexes in a stand-in file. Indexes are separate so that a bulk load can
// create them afterwards; they include the function-based indexes of the searched fields.
class Schema
{
public:
    static void createTables(sqlite3 *db);
    static void createIndexes(sqlite3 *db);
};

} // namespace hostdb
