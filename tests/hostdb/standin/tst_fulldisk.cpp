#include "StandInTestSupport.h"

#include "hostdb/generator/Fixture.h"
#include "hostdb/standin/Credentials.h"
#include "platform/sqltext/OracleError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace standin::test;
using namespace Qt::StringLiterals;

namespace {

// A stand-in file on storage that runs out: a page limit SQLite keeps, or a small file system
// of its own that a filler file fills up.
class FullStorage
{
public:
    explicit FullStorage(bool fileSystem) : m_credentials(hostdb::Credentials::random())
    {
        if (fileSystem)
            mountSmallFileSystem();
        m_path = m_dir.filePath(u"korva.db"_s);
        auto writer = hostdb::Fixture::createEmpty(m_path, m_credentials);
        writer->insert(u"KORVA_FIS.EMPRESA"_s,
                       {{u"CODIGO_EMPRESA"_s, 1}, {u"RAZAO_SOCIAL"_s, u"Korva"_s}});
        writer->finish();
    }
    ~FullStorage()
    {
        m_session.reset();
        if (m_mounted)
            umount2(qPrintable(m_dir.path()), MNT_DETACH);
    }
    FullStorage(const FullStorage &) = delete;
    FullStorage &operator=(const FullStorage &) = delete;

    QString skipReason() const { return m_skipReason; }
    QString path() const { return m_path; }
    QString user() const { return m_credentials.user; }
    QString password() const { return m_credentials.password; }

    hostdb::StandInSession &session()
    {
        if (!m_session)
            m_session =
                hostdb::StandInSession::open(m_path, m_credentials.user, m_credentials.password);
        return *m_session;
    }

    // Leaves room for a few pages only; `opened`: with this session's files already made.
    void fill(bool opened = true)
    {
        if (!m_mounted) {
            const QString pages = sqliteRows(session(), u"PRAGMA page_count"_s).value(0).value(0);
            sqliteRows(session(), u"PRAGMA max_page_count = "_s + pages);
            return;
        }
        if (opened)
            session();
        struct statvfs space = {};
        QCOMPARE(statvfs(qPrintable(m_dir.path()), &space), 0);
        QFile filler(m_dir.filePath(u"filler"_s));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const qint64 free = qint64(space.f_bavail) * qint64(space.f_frsize);
        QVERIFY(filler.resize(0));
        const QByteArray block(4096, 'f');
        for (qint64 left = free - 3 * 4096; left > 0; left -= block.size())
            if (filler.write(block) != block.size())
                break;
    }

    // Gives the space back.
    void free()
    {
        if (m_mounted)
            QVERIFY(QFile::remove(m_dir.filePath(u"filler"_s)));
        else
            sqliteRows(session(), u"PRAGMA max_page_count = 1073741823"_s);
    }

    // What another session reads of the file.
    QString check() const
    {
        auto other =
            hostdb::StandInSession::open(m_path, m_credentials.user, m_credentials.password);
        return sqliteRows(*other, u"PRAGMA integrity_check"_s).value(0).value(0) + u' ' +
               oracleRows(*other, u"select count(*) from korva_fis.inconsistencia_contabilizacao"_s)
                   .value(0)
                   .value(0);
    }

private:
    void mountSmallFileSystem()
    {
        if (geteuid() != 0) {
            m_skipReason = u"mounting a small file system needs root"_s;
            return;
        }
        if (mount("tmpfs", qPrintable(m_dir.path()), "tmpfs", MS_NOSUID | MS_NODEV,
                  "size=16m,mode=0700") != 0) {
            m_skipReason = u"this machine does not let a test mount a file system: %1"_s.arg(
                QString::fromLocal8Bit(strerror(errno)));
            return;
        }
        m_mounted = true;
    }

    QTemporaryDir m_dir;
    hostdb::Credentials m_credentials;
    QString m_path;
    QString m_skipReason;
    bool m_mounted = false;
    std::unique_ptr<hostdb::StandInSession> m_session;
};

// A row too wide for the pages left, of company `code`.
QString wideInsert(const QString &code)
{
    return u"insert into korva_fis.inconsistencia_contabilizacao (id_inconsistencia, "
           "descricao_erro) values (%1, rpad('x', 4000, 'x'))"_s.arg(code);
}

} // namespace

// A full disk is Oracle's full tablespace for whatever writes, and corrupts nothing: what was
// committed stays, the failed statement leaves nothing, and writing works again once there is room.
class FullDiskTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFullDiskIsAFullTablespace_data()
    {
        QTest::addColumn<bool>("fileSystem");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString full =
            u"ORA-01653: unable to extend table KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO by 128 in "
            "tablespace USERS"_s;
        // Each attempt its own companies: %1 is the attempt.
        const QString block = u"BEGIN\n  FOR i IN 1..50 LOOP\n    "_s +
                              wideInsert(u"%1 * 100 + i"_s) + u";\n  END LOOP;\nEND;"_s;
        for (const bool fileSystem : {false, true}) {
            const char *storage = fileSystem ? "file system" : "page limit";
            QTest::addRow("%s, statement", storage) << fileSystem << wideInsert(u"%1"_s) << full;
            QTest::addRow("%s, block", storage) << fileSystem << block << full;
        }
    }

    void aFullDiskIsAFullTablespace()
    {
        QFETCH(bool, fileSystem);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        FullStorage storage(fileSystem);
        if (!storage.skipReason().isEmpty())
            QSKIP(qPrintable(storage.skipReason()));
        storage.fill();
        QString message;
        for (int attempt = 0; attempt < 200 && message.isEmpty(); ++attempt) {
            const QString outcome = oracleMessage(storage.session(), text.arg(100 + attempt));
            if (outcome != QLatin1String("no error"))
                message = outcome;
        }
        QVERIFY2(message.startsWith(expected), qPrintable(message));
        const QString held = storage.check();
        QVERIFY2(held.startsWith(u"ok "_s), qPrintable(held));
        storage.free();
        QCOMPARE(oracleMessage(storage.session(), wideInsert(u"1000000"_s)), u"no error"_s);
        QCOMPARE(storage.check(), u"ok "_s + QString::number(held.section(u' ', 1).toInt() + 1));
    }

    // The host's start-up on a full disk: the session opens, or fails, as a full tablespace,
    // whether another session had made the journal's files or none had.
    void aSessionStartsOnAFullDiskAsOnAFullTablespace_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("expected");
        QTest::newRow("another session open") << true
                                              << u"ORA-01653: unable to extend table "
                                                 "KORVA.KORVA_SESSION by 128 in tablespace USERS"_s;
        QTest::newRow("none open")
            << false << u"ORA-01652: unable to extend temp segment by 128 in tablespace TEMP"_s;
    }

    void aSessionStartsOnAFullDiskAsOnAFullTablespace()
    {
        QFETCH(bool, opened);
        QFETCH(QString, expected);
        FullStorage storage(true);
        if (!storage.skipReason().isEmpty())
            QSKIP(qPrintable(storage.skipReason()));
        storage.fill(opened);
        QString message = u"no error"_s;
        try {
            auto session =
                hostdb::StandInSession::open(storage.path(), storage.user(), storage.password());
            for (int i = 0; i < 500 && message == QLatin1String("no error"); ++i)
                message =
                    oracleMessage(*session, u"insert into korva.korva_session (n_value, "
                                            "c_value) values (%1, rpad('x', 255, 'x'))"_s.arg(i));
        } catch (const hostdb::OracleError &error) {
            message = error.message();
        }
        QCOMPARE(message, expected);
        storage.free();
        QVERIFY2(storage.check().startsWith(u"ok "_s), qPrintable(storage.check()));
    }
};

QTEST_GUILESS_MAIN(FullDiskTest)
#include "tst_fulldisk.moc"
