#pragma once

#include "hostdb/standin/Credentials.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <functional>
#include <memory>

// A stand-in host database with the module's connection and error window in place, and a screen
// whose button runs whatever handler a test gives it, as the module's screens run theirs.
class ErrorsHost
{
public:
    // Companies 1 and 2, the message translations of the data set, no pending posting; the
    // module's connection logs in with the credentials.
    explicit ErrorsHost(hostdb::Credentials credentials = hostdb::Credentials::random());
    // The module's connection opened with these parameters on the backend the settings name, with
    // nothing written to the server.
    explicit ErrorsHost(const QStringList &connectionParams);
    ~ErrorsHost();

    // Clicks the screen's button; the handler runs guarded, so its exception reaches the hook.
    void clickWith(std::function<void()> handler);
    void throwInScreen(const QString &message);
    void runInScreen(const QString &oracleStatement);
    // The on-line posting of the current company, which fails with "CTB_ONLINE" when any
    // pending entry has an error.
    void postAccounting();
    // Moves the server's clock that many seconds from the workstation's, by the stand-in's call.
    void moveServerClock(qint64 seconds);

    // Straight to the stand-in file, for arranging rows and faults.
    void sqlite(const QString &statement);
    int count(const QString &sqliteTable);
    void addPending(int id, int company, const QString &key, const QString &kind,
                    const QString &document, const QVariant &error, const QDateTime &date);

    korva::ui::SpeedButton *button() const { return m_button; }

private:
    void createDatabase();
    void startApplication();
    void openConnection(const QStringList &params);
    void createScreen();

    QTemporaryDir m_folder;
    QString m_path;
    hostdb::Credentials m_credentials;
    std::unique_ptr<korva::ui::ModuleApplication> m_application;
    std::unique_ptr<korva::db::Database> m_database;
    korva::ui::Form *m_screen = nullptr;
    korva::ui::SpeedButton *m_button = nullptr;
    std::function<void()> m_handler;
};
