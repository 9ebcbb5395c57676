#pragma once

#include "hostdb/generator/DatabaseWriter.h"
#include "hostdb/standin/Credentials.h"
#include "hostdb/standin/StandInSession.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

namespace hostdb {
class StandInStatement;
}

namespace standin::test {

// A stand-in file in a fresh temporary folder, with random credentials.
class TempDatabase
{
public:
    TempDatabase();
    QString path() const { return m_path; }
    const hostdb::Credentials &credentials() const { return m_credentials; }
    std::unique_ptr<hostdb::StandInSession> open() const;
    // Creates the file with one company, 1 "Korva"; the writer adds the test's own rows.
    std::unique_ptr<hostdb::DatabaseWriter> createWithCompany() const;
    // Runs work(session, index) for `count` sessions at once, each opened in a thread of its
    // own; the Oracle error each one stopped on, empty where none.
    std::vector<QString>
    concurrently(int count, const std::function<void(hostdb::StandInSession &, int)> &work) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
    hostdb::Credentials m_credentials;
};

// The module's statement text as the screens load it, from the source tree: "labels/sql/X.sql".
QString statementText(const QString &relativePath);
// A hand-written SQLite equivalent from the reference folder.
QString referenceText(const QString &fileName);

// A value as one comparable string: NULL, integers without decimals, dates as ISO text.
QString canonical(const QVariant &value);

// Runs an Oracle statement through the stand-in and returns every row, values canonical.
QList<QStringList> oracleRows(hostdb::StandInSession &session, const QString &text,
                              const QVariantMap &binds = {});
// Runs plain SQLite text with named parameters on the session's connection.
QList<QStringList> sqliteRows(hostdb::StandInSession &session, const QString &text,
                              const QVariantMap &binds = {});
// The rows of the named columns only, each joined by " | ".
QStringList pick(hostdb::StandInStatement &statement, const QStringList &columns);
QString oracleMessage(hostdb::StandInSession &session, const QString &text,
                      const QVariantMap &binds = {});

} // namespace standin::test
