#include "hostdb/generator/Fixture.h"
#include "hostdb/standin/Credentials.h"
#include "hostdb/standin/LocalZoneRules.h"
#include "hostdb/tool/SqlCommand.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <future>

// Oracle statements in the forms ERP screens write, run through the stand-in's shell command in
// this one process, each in a session of its own on the small data set: each runs, or is refused
// with a named Oracle error or as not supported by the stand-in; none crashes, hangs or ends in an
// internal error.
class ErpStatementsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void statementsRunOrAreRefusedByName_data();
    void statementsRunOrAreRefusedByName();
    void cleanupTestCase();

private:
    struct Outcome
    {
        int exitCode = 0;
        QString out;
        QString err;
    };

    Outcome run(const SqlCommand::Request &request) const;

    QString database() const { return m_dir.filePath(QStringLiteral("erp.db")); }

    QTemporaryDir m_dir;
    // The login the shell takes from the settings by default.
    const hostdb::Credentials m_credentials =
        hostdb::Credentials::random(QStringLiteral("korva$admin"));
    int m_ran = 0;
    int m_oracleErrors = 0;
    int m_notSupported = 0;
};

ErpStatementsTest::Outcome ErpStatementsTest::run(const SqlCommand::Request &request) const
{
    // On a thread of its own, so that a statement that never ends is named before the process
    // is ended; a crash ends the run at the statement's row.
    auto running = std::async(std::launch::async, [request] {
        Outcome outcome;
        {
            QTextStream out(&outcome.out);
            QTextStream err(&outcome.err);
            outcome.exitCode = SqlCommand(out, err).run(request);
        }
        return outcome;
    });
    // A statement still running after this long is taken for a hang.
    if (running.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        qFatal("hung: %s", qPrintable(request.statement));
    return running.get();
}

void ErpStatementsTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    hostdb::LocalZoneRules::readOnce();
    // No site settings of the machine running the test.
    qputenv("KORVA_SETTINGS", m_dir.filePath(QStringLiteral("none.ini")).toUtf8());
    QVERIFY_THROWS_NO_EXCEPTION(hostdb::Fixture::createSmall(database(), m_credentials));
}

void ErpStatementsTest::statementsRunOrAreRefusedByName_data()
{
    QTest::addColumn<QString>("statement");
    QFile file(qEnvironmentVariable("KORVA_SOURCE_DIR") +
               QStringLiteral("/tests/hostdb/adapter/erp-statements.sql"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // Statements end with a line holding only '/', as SQL*Plus reads them.
    const QStringList statements =
        QString::fromUtf8(file.readAll())
            .split(QRegularExpression(QStringLiteral("\\n/\\n")), Qt::SkipEmptyParts);
    int line = 1;
    for (const QString &statement : statements) {
        if (!statement.trimmed().isEmpty())
            QTest::newRow(qPrintable(QStringLiteral("line %1").arg(line))) << statement.trimmed();
        line += int(statement.count(u'\n')) + 2;
    }
}

void ErpStatementsTest::statementsRunOrAreRefusedByName()
{
    QFETCH(QString, statement);
    SqlCommand::Request request;
    request.databasePath = database();
    request.user = m_credentials.user;
    request.password = m_credentials.password;
    request.statement = statement;
    if (statement.contains(QLatin1String(":empresa")))
        request.binds.append({QStringLiteral("empresa"), QStringLiteral("1")});
    const Outcome outcome = run(request);
    if (outcome.exitCode == 0) {
        ++m_ran;
        return;
    }
    static const QRegularExpression named(QStringLiteral("^ORA-(\\d{5}): "));
    const QRegularExpressionMatch match = named.match(outcome.err);
    QVERIFY2(match.hasMatch(), qPrintable(outcome.err));
    QVERIFY2(match.captured(1) != QLatin1String("00600"), qPrintable(outcome.err));
    if (outcome.err.contains(QLatin1String("not supported by the stand-in")))
        ++m_notSupported;
    else
        ++m_oracleErrors;
    qInfo("%s", qPrintable(outcome.err.trimmed()));
}

void ErpStatementsTest::cleanupTestCase()
{
    qInfo("ran %d, Oracle error %d, not supported %d", m_ran, m_oracleErrors, m_notSupported);
}

QTEST_GUILESS_MAIN(ErpStatementsTest)
#include "tst_erpstatements.moc"
