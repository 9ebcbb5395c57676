#pragma once

#include <QByteArray>
#include <QString>

namespace korva::test {

// A stand-in or server file read and changed by SQLite itself, beside the program under test.

// Whether the statement ran.
bool runOnFile(const QString &path, const QByteArray &statement);
// What SQLite said when the statement did not run; empty when it ran.
QString errorOnFile(const QString &path, const QByteArray &statement);
// SELECT COUNT(*) FROM `from` (a table, with a WHERE clause when wanted); -1 when it fails.
int countOnFile(const QString &path, const QByteArray &from);

} // namespace korva::test
