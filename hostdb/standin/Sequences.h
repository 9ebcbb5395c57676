#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace hostdb {

struct SessionState;

// Oracle's sequences on the stand-in: each one's definition and last number in the file, so that
// every session and process takes the next one; CURRVAL in the session's state. The functions
// run as stored code, with the file's write lock of the statement that calls them.
class Sequences
{
public:
    static void prepareFile(sqlite3 *db);
    // A sequence of Oracle's defaults from `startWith`, for a file being generated.
    static void define(sqlite3 *db, const QString &owner, const QString &name, qint64 startWith);
    // Counts the statements the session begins, so that NEXTVAL advances once per row of a run.
    static void countStatements(sqlite3 *db, SessionState *state);

    static void create(SessionState &state, sqlite3_context *context, sqlite3_value **values);
    static void drop(SessionState &state, sqlite3_context *context, sqlite3_value **values);
    static void check(SessionState &state, sqlite3_context *context, sqlite3_value **values);
    static void next(SessionState &state, sqlite3_context *context, sqlite3_value **values);
    static void current(SessionState &state, sqlite3_context *context, sqlite3_value **values);
};

} // namespace hostdb
