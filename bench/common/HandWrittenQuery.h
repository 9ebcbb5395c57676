#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// A hand-written SQLite statement on a raw handle, prepared once and run again for each value of
// its one named parameter: the physical limit the stand-in's reading path is measured against.
// Each column is read through the C API by its storage type, text into a QString as a Qt program
// needs it, and nothing else is done with the row.
class HandWrittenQuery
{
public:
    // `parameter` is the name bound with each run, colon included. Throws when SQLite refuses it.
    HandWrittenQuery(sqlite3 *handle, const QString &text, const QString &parameter);
    ~HandWrittenQuery();
    HandWrittenQuery(const HandWrittenQuery &) = delete;
    HandWrittenQuery &operator=(const HandWrittenQuery &) = delete;

    // Binds the value, steps through every row and reads every column; returns the rows read.
    int run(const QString &value);
    // A sum over what was read, so that the reading cannot be optimised away.
    qint64 checksum() const { return m_checksum; }

private:
    void readRow();

    sqlite3 *m_handle;
    sqlite3_stmt *m_statement = nullptr;
    int m_parameter = 0;
    int m_columns = 0;
    qint64 m_checksum = 0;
};
