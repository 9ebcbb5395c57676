#pragma once

#include "platform/db/Database.h"

#include <QList>
#include <QPair>
#include <QString>

// The host's own connection to the host database, in the process's default session, through the
// backend the site setting database/backend names, and its half of the hand-over: the connection
// parameters written into the session table.
class HostDatabase
{
public:
    using Parameters = QList<QPair<QString, QString>>;

    enum class Missing
    {
        Create,
        Refuse
    };

    // Logs in to `server` with database/userName and database/password of the site settings. On
    // the stand-in, `server` is its file; a missing one is first created with the small demo
    // data set and its sample readings (barcodes.txt) by korva-hostdb, found beside the program,
    // or refused.
    explicit HostDatabase(const QString &server, Missing missing = Missing::Create);

    korva::db::DatabaseHandle handle() const;
    // The alias of the host's own connection.
    static QString alias();
    QString path() const { return m_path; }

    // The parameters the host hands over. The password stays out: the module reads its own from
    // the settings when it needs a connection of its own.
    Parameters handOverParameters(int language, int company) const;
    // Replaces the host's hand-over rows with these, in their order.
    void writeHandOver(const Parameters &parameters);
    // Hand-over rows still in the session table.
    int handOverRowsLeft();
    void setCompany(int company);
    int currentCompany();

    static void createDemoData(const QString &path);

private:
    void execute(const QString &statement);

    QString m_path;
    korva::db::Database m_database;
};
