/*
 * Provokes failures in the loaded module library and then searches error texts, log lines and
 * files for the passwords involved. One test sets the environment, records Qt messages, and works
 * through a wrong role password, two bad statements, a wrong user password and a bad handle. The
 * library has to be gone before the searches start, so that what it logs or writes while shutting
 * down is covered too.
 */
#include "tests/support/Failure.h"
#include "tests/support/TestEnvironment.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "tests/module/ModuleLibrary.h"
#include "tests/platform/db/StandInFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <memory>

using namespace Qt::StringLiterals;
using korva::db::Database;
using korva::db::Query;
using korva::test::failureOf;

namespace {

// Kept at file scope because a Qt message handler is a plain function and cannot carry state of
// its own.
QStringList s_logLines;
QtMessageHandler s_previousHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    s_logLines << message;
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

// Returns the failure's text, or an empty string if the query opened.
QString openOnDataBase(const QString &text)
{
    return failureOf([&] {
        Query q;
        q.setDatabaseName(u"Data_Base"_s);
        q.setSql(text);
        q.open();
    });
}

// Every file under the folder, read whole.
QList<std::pair<QString, QByteArray>> filesUnder(const QString &folder)
{
    QList<std::pair<QString, QByteArray>> files;
    // Hidden files and subfolders are included, so output cannot escape the search by its name or
    // depth.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            files.append({file.fileName(), file.readAll()});
    }
    return files;
}

} // namespace

class SecretsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passwordsAppearInNoLogErrorOrFile();
};

void SecretsTest::passwordsAppearInNoLogErrorOrFile()
{
    korva::test::StandInFile file;
    const QString userPassword = file.credentials().password;
    const QString rolePassword = file.credentials().rolePassword;
    // Each wrong password ends with the right one, so a leak of the wrong one also trips the
    // search for the right one.
    const QString wrongRolePassword = u"WRONGROLE"_s + rolePassword;
    const QString wrongUserPassword = u"WRONGUSER"_s + userPassword;
    const QString workingFolder = QDir::currentPath();
    // Files written under a relative path now land in the folder that is searched at the end.
    QDir::setCurrent(file.folder());
    qputenv("KORVA_DATABASE_SERVERNAME", file.path().toLocal8Bit());
    qputenv("KORVA_DATABASE_USERNAME", file.credentials().user.toLocal8Bit());
    qputenv("KORVA_DATABASE_PASSWORD", userPassword.toLocal8Bit());
    qputenv("KORVA_ROLE_PASSWORD", wrongRolePassword.toLocal8Bit());
    s_previousHandler = qInstallMessageHandler(recordMessage);

    QStringList errors;
    {
        korva::test::ModuleLibrary module;
        QVERIFY2(module.isLoaded(), qPrintable(module.error()));
        Database *database1 = korva::db::Session::defaultSession().findDatabase(u"Data_Base"_s);
        errors << openOnDataBase(u"select 1 X from dual"_s);
        // A connection may remain after the failed open. Closing it makes the next query connect
        // again, with the correct role password now in the environment.
        database1->close();
        qputenv("KORVA_ROLE_PASSWORD", rolePassword.toLocal8Bit());
        errors << openOnDataBase(u"select RAZAO_SOCIAL from KORVA_FIS.NOWHERE"_s);
        // The statement carries the password as a literal and breaks off after "from", so an error
        // that quoted the statement would expose it.
        errors << openOnDataBase(u"select '"_s + rolePassword + u"' from"_s);
        database1->close();
        const QStringList params = database1->params();
        QStringList wrongParams = params;
        wrongParams.replaceInStrings(u"PASSWORD="_s + userPassword,
                                     u"PASSWORD="_s + wrongUserPassword);
        database1->setParams(wrongParams);
        errors << openOnDataBase(u"select 1 X from dual"_s);

        Database host;
        host.setAlias(u"HostDb"_s);
        host.setParams(file.connectionParams());
        host.open();
        Query handOver;
        handOver.setDatabaseName(u"HostDb"_s);
        // Leaves a language value in the host's session, so dbSync runs with hand-over data
        // present.
        handOver.setSql(u"insert into korva.korva_session (name, n_value, c_value) "
                        "values ('*BDE*LANGUAGE', 1, '2')"_s);
        handOver.execute();
        module.dbSync(host.handle());
        errors << failureOf([&] { module.dbSync(0xbad); });
        module.libExit();
    }
    // Restored only after the block has destroyed the module, so messages from its unloading are
    // recorded as well.
    qInstallMessageHandler(s_previousHandler);
    QDir::setCurrent(workingFolder);

    // Five attempts were appended and empty results are dropped, so a size of 5 proves that each
    // one failed with a message. Without this, a step that unexpectedly succeeded would leave the
    // search with less to check.
    errors.removeAll(QString());
    QCOMPARE(errors.size(), 5);
    const QStringList secrets{userPassword, rolePassword, wrongRolePassword, wrongUserPassword};
    for (const QString &secret : secrets) {
        for (const QString &error : std::as_const(errors))
            QVERIFY2(!error.contains(secret), qPrintable(u"error: "_s + error));
        for (const QString &line : std::as_const(s_logLines))
            QVERIFY2(!line.contains(secret), qPrintable(u"log: "_s + line));
        for (const auto &[name, content] : filesUnder(file.folder()))
            QVERIFY2(!content.contains(secret.toUtf8()), qPrintable(u"file: "_s + name));
    }
}

KORVA_TEST_MAIN(SecretsTest)
#include "tst_secrets.moc"
