/*
 * Builds one small database with the korva-hostdb program, then starts that program again for each
 * statement in erp-statements.sql and sorts the results by exit code and error text. initTestCase
 * must succeed first, because the rows open the file it creates. run() does the process work for
 * both and hands back an Outcome, which the test reads in a fixed order: hang, crash, exit code,
 * message. Three counters add up over the rows and are printed at the end.
 */
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Oracle statements in the forms ERP screens write, run through the stand-in's shell: each
// runs, or is refused with a named Oracle error or as not supported by the stand-in; none
// crashes, hangs or ends in an internal error.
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
        // Stays false when the process could not be started, so callers reject that case as well
        // as a timeout.
        bool finished = false;
        bool crashed = false;
        int exitCode = 0;
        QString out;
        QString err;
    };

    Outcome run(const QStringList &arguments, const QString &input) const;

    QTemporaryDir m_dir;
    int m_ran = 0;
    int m_oracleErrors = 0;
    int m_notSupported = 0;
};

ErpStatementsTest::Outcome ErpStatementsTest::run(const QStringList &arguments,
                                                  const QString &input) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A path in the temporary directory that this test never writes. Together with the removal of
    // any inherited user name below, it keeps the machine's own setup out of the child process.
    environment.insert(QStringLiteral("KORVA_SETTINGS"),
                       m_dir.filePath(QStringLiteral("none.ini")));
    environment.insert(QStringLiteral("KORVA_DATABASE_PASSWORD"), QStringLiteral("Erp-Teste-51"));
    environment.insert(QStringLiteral("KORVA_ROLE_PASSWORD"), QStringLiteral("Papel-Teste-52"));
    environment.remove(QStringLiteral("KORVA_DATABASE_USERNAME"));
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("KORVA_BINARY_DIR") + QStringLiteral("/bin/korva-hostdb"),
                  arguments);
    Outcome outcome;
    if (!process.waitForStarted())
        return outcome;
    process.write(input.toUtf8());
    // Signals end of input; a program that reads standard input to its end would otherwise wait
    // until the time limit.
    process.closeWriteChannel();
    // A statement still running after this long is taken for a hang.
    outcome.finished = process.waitForFinished(60000);
    if (!outcome.finished) {
        // Killing makes exitStatus() report a crash too, so callers must test finished before
        // crashed.
        process.kill();
        process.waitForFinished();
    }
    outcome.crashed = process.exitStatus() == QProcess::CrashExit;
    outcome.exitCode = process.exitCode();
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

void ErpStatementsTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const Outcome created =
        run({QStringLiteral("create"), QStringLiteral("--size"), QStringLiteral("small"),
             QStringLiteral("--out"), m_dir.filePath(QStringLiteral("erp.db"))},
            {});
    QVERIFY2(created.finished && created.exitCode == 0, qPrintable(created.err));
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
    QStringList arguments{QStringLiteral("sql"), m_dir.filePath(QStringLiteral("erp.db"))};
    // The bind is passed just to statements that mention it, and the match is case-sensitive.
    if (statement.contains(QLatin1String(":empresa")))
        arguments << QStringLiteral("--bind") << QStringLiteral("empresa=1");
    const Outcome outcome = run(arguments, statement);
    QVERIFY2(outcome.finished, "hung");
    QVERIFY2(!outcome.crashed, qPrintable(outcome.err));
    if (outcome.exitCode == 0) {
        ++m_ran;
        return;
    }
    // The anchor is the start of the whole error output, so text printed before the code fails the
    // row.
    static const QRegularExpression named(QStringLiteral("^ORA-(\\d{5}): "));
    const QRegularExpressionMatch match = named.match(outcome.err);
    QVERIFY2(match.hasMatch(), qPrintable(outcome.err));
    // ORA-00600 is Oracle's internal error: it has the right form but does not count as a refusal.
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
