#include "hostdb/generator/DataGenerator.h"
#include "hostdb/standin/Credentials.h"
#include "labels/U_ConsultaEtiqueta.h"
#include "labels/U_ImpressaoEtiquetasMensagem.h"
#include "platform/db/Database.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/serial/PluggableTerminal.h"
#include "platform/serial/PseudoTerminal.h"
#include "platform/serial/SerialPort.h"
#include "platform/serial/SerialPortError.h"
#include "platform/sound/SoundMonitor.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Label.h"
#include "platform/ui/ModuleApplication.h"
#include "platform/ui/Panel.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UnreadableFile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <memory>

using namespace Qt::StringLiterals;
using korva::test::ModalAnswer;

namespace {

const QString messageBoxName = u"F_ImpressaoEtiquetasMensagem"_s;
const QString openFailure = u"Não foi possível iniciar o leitor na porta: "_s;
const QString unplugged = u"Leitor desconectado da porta: "_s;
// Long enough for a few attempts at reopening a reader that is back.
constexpr int reopenWaitMs = 10000;
// A reading is over once nothing has moved for this long: no byte left at the device, no packet,
// sound or failure, no window up.
constexpr int readingIdleMs = 1000;
constexpr int readingLimitMs = 5000;

double processSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

int soundsHeard()
{
    return korva::sound::SoundMonitor::plays() + korva::sound::SoundMonitor::beeps();
}

QString panelText(QWidget *messageBox)
{
    return messageBox->findChild<korva::ui::Panel *>(u"Panel1"_s)->caption();
}

// Waits while the event loop runs until the condition holds; false when it never does.
template <typename Condition> bool waitFor(Condition condition, int limitMs = 5000)
{
    for (int waited = 0; waited < limitMs && !condition(); waited += 10)
        QTest::qWait(10);
    return condition();
}

} // namespace

// Checks of what a reading did, made as soon as it is over: a reader that goes wrong fails its case
// about a second after the reading instead of at the end of a timeout.
#define KORVA_COMPARE_AFTER_READING(actual, expected)                                              \
    do {                                                                                           \
        afterReading([&] { return (actual) == (expected); });                                      \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
#define KORVA_VERIFY_AFTER_READING(condition)                                                      \
    do {                                                                                           \
        afterReading([&] { return bool(condition); });                                             \
        QVERIFY(condition);                                                                        \
    } while (false)

// The inquiry screen on a workstation with a serial reader, the reader being a pseudo-terminal.
class LeitorConsultaTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void readsABoxFromTheReader_data();
    void readsABoxFromTheReader();
    void readsTwoCodesOfOneWriteInOrder();
    void aCodeTypedAfterAReadingReplacesIt();
    void tellsOfALengthWithoutLayout();
    void readsGs1LabelsWithTheirGsBytes_data();
    void readsGs1LabelsWithTheirGsBytes();
    void readsGs1LabelsByTheLayoutsWhenToldNever();
    void addsTheFactoryCodeOfAGs1LabelWhenTheCompanyPrintsIt_data();
    void addsTheFactoryCodeOfAGs1LabelWhenTheCompanyPrintsIt();
    void reportsUnusableGs1SettingsOnlyForGs1Labels();
    void dropsNoiseOverTheLimitWithTheCodeGluedToIt();
    void reportsAPortThatCannotBeOpenedOnceAndLetsTheOperatorType_data();
    void reportsAPortThatCannotBeOpenedOnceAndLetsTheOperatorType();
    void purgesWhatArrivesWhileAReadingsMessageIsUp();
    void takesNoBoxFromTheRestOfAReadingThePurgeCut();
    void replacesTheTextOfAMessageOpenedByTyping();
    void closesThePortOnExit_data();
    void closesThePortOnExit();
    void sendsAFailingReadingToErrorReportingAndReadsOn();
    void tellsOfAnUnpluggedReaderOnceAndTakesItBack();
    void takesAReaderPluggedInAfterTheScreenOpened();
    void closedByItsFrameReleasesThePortForTheNextInquiry();
    void sendsAnUnreadablePortIniToErrorReporting_data();
    void sendsAnUnreadablePortIniToErrorReporting();

private:
    void writePortIni(const QByteArray &port);
    void openScreen();
    // The screen opened on the test's terminal, as PORT.INI names it.
    void openScreenOnTheTerminal();
    // A reader behind a stable name, as the site's setting for COM7 gives it.
    std::unique_ptr<korva::PluggableTerminal> pluggableReaderOnCom7();
    korva::SerialPort *port() const { return control<korva::SerialPort>(u"ComPort2"_s); }
    void closeByFrame();
    void send(const QByteArray &bytes);
    hostdb::BarcodeSample sample(const QString &expected) const;
    hostdb::BarcodeSample sampleAbout(const QString &comment) const;
    template <typename T> T *control(const QString &name) const
    {
        T *found = m_screen->findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    QString codeField() const { return control<QLineEdit>(u"edtCodBar"_s)->text(); }
    QString status() const { return control<korva::ui::DBText>(u"txtStatus"_s)->caption(); }
    void typeCode(const QString &code);
    // Runs the event loop until the condition holds or the reading is over; a window up holds the
    // reading, unless it is the one the caller is answering.
    template <typename Condition>
    void afterReading(Condition condition, const QWidget *answering = nullptr);
    QList<int> readingProgress() const;

    QTemporaryDir m_dir;
    QString m_original;
    QString m_file;
    hostdb::Credentials m_credentials = hostdb::Credentials::random();
    QList<hostdb::BarcodeSample> m_samples;
    std::unique_ptr<korva::ui::ModuleApplication> m_application;
    QStringList m_failures;
    std::unique_ptr<korva::db::Database> m_database;
    std::unique_ptr<korva::PseudoTerminal> m_terminal;
    korva::PluggableTerminal *m_pluggable = nullptr;
    QPointer<TF_ConsultaEtiqueta> m_screen;
    int m_packetsHandled = 0;
};

template <typename Condition>
void LeitorConsultaTest::afterReading(Condition condition, const QWidget *answering)
{
    QElapsedTimer total;
    total.start();
    QElapsedTimer idle;
    idle.start();
    QList<int> progress = readingProgress();
    while (!condition() && total.elapsed() < readingLimitMs) {
        QTest::qWait(10);
        const QList<int> now = readingProgress();
        const QWidget *modal = QApplication::activeModalWidget();
        if (now != progress || (modal && modal != answering)) {
            progress = now;
            idle.restart();
        } else if (idle.elapsed() >= readingIdleMs) {
            return;
        }
    }
}

QList<int> LeitorConsultaTest::readingProgress() const
{
    return {m_terminal ? m_terminal->pendingAtDevice() : 0,
            m_pluggable ? m_pluggable->pendingAtDevice() : 0, m_packetsHandled, soundsHeard(),
            int(m_failures.size())};
}

void LeitorConsultaTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_original = m_dir.filePath(u"original.db"_s);
    m_file = m_dir.filePath(u"host.db"_s);
    m_samples = hostdb::DataGenerator::create(m_original, m_credentials, {});
    korva::db::FormatSettings::global().shortDateFormat = u"dd/mm/yyyy"_s;
    // The stand-in's workstation with a serial reader.
    qputenv("ClientName", "EXPEDICAO01");
    QVERIFY(QDir::setCurrent(m_dir.path()));
    m_application = std::make_unique<korva::ui::ModuleApplication>();
    m_application->setOnException([this](QObject *, const std::exception &error) {
        m_failures.append(QString::fromUtf8(error.what()));
    });
}

void LeitorConsultaTest::init()
{
    QFile::remove(m_file);
    QVERIFY(QFile::copy(m_original, m_file));
    m_database = std::make_unique<korva::db::Database>();
    m_database->setAlias(u"Data_Base"_s);
    m_database->setLoginPrompt(false);
    m_database->setParams({u"SERVER NAME="_s + m_file, u"USER NAME="_s + m_credentials.user,
                           u"PASSWORD="_s + m_credentials.password});
    m_database->open();
    korva::db::Query company;
    company.setDatabaseName(u"Data_Base"_s);
    company.setSql(u"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"_s);
    company.execute();
    m_terminal = std::make_unique<korva::PseudoTerminal>();
    QVERIFY2(m_terminal->isValid(), qPrintable(m_terminal->errorString()));
    korva::sound::SoundMonitor::reset();
    m_failures.clear();
}

void LeitorConsultaTest::cleanup()
{
    if (m_screen)
        m_screen->dispose();
    m_database.reset();
    m_terminal.reset();
    m_pluggable = nullptr;
    QFile::remove(u"PORT.INI"_s);
    QDir().rmdir(u"PORT.INI"_s);
    qunsetenv("KORVA_SERIAL_COM1");
    qunsetenv("KORVA_SERIAL_COM7");
    qunsetenv("KORVA_BARCODE_GS1");
    qunsetenv("KORVA_BARCODE_GS1BOXNUMBER");
    qunsetenv("KORVA_BARCODE_GS1FACTORYCODE");
}

void LeitorConsultaTest::writePortIni(const QByteArray &port)
{
    QFile file(u"PORT.INI"_s);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[ComPort2]\r\nPort=" + port + "\r\nBaudRate=9600\r\n");
}

void LeitorConsultaTest::openScreen()
{
    m_screen = korva::ui::Form::create<TF_ConsultaEtiqueta>(nullptr);
    connect(port(), &korva::SerialPort::packetHandled, this, [this] { ++m_packetsHandled; });
    m_screen->showNonModal();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen));
}

void LeitorConsultaTest::openScreenOnTheTerminal()
{
    writePortIni(QFile::encodeName(m_terminal->devicePath()));
    openScreen();
}

std::unique_ptr<korva::PluggableTerminal> LeitorConsultaTest::pluggableReaderOnCom7()
{
    auto reader = std::make_unique<korva::PluggableTerminal>(m_dir.filePath(u"by-id-reader"_s));
    qputenv("KORVA_SERIAL_COM7", QFile::encodeName(reader->linkPath()));
    writePortIni("COM7");
    m_pluggable = reader.get();
    return reader;
}

// What the window system sends when the operator closes the window by its title bar.
void LeitorConsultaTest::closeByFrame()
{
    QCloseEvent close;
    QCoreApplication::sendEvent(m_screen->windowHandle(), &close);
}

void LeitorConsultaTest::send(const QByteArray &bytes)
{
    QVERIFY(m_terminal->write(bytes));
}

hostdb::BarcodeSample LeitorConsultaTest::sample(const QString &expected) const
{
    for (const hostdb::BarcodeSample &item : m_samples) {
        if (item.expected == expected)
            return item;
    }
    qFatal("no sample reading that gives %s", qPrintable(expected));
}

hostdb::BarcodeSample LeitorConsultaTest::sampleAbout(const QString &comment) const
{
    for (const hostdb::BarcodeSample &item : m_samples) {
        if (item.comment.contains(comment))
            return item;
    }
    qFatal("no sample reading about %s", qPrintable(comment));
}

void LeitorConsultaTest::typeCode(const QString &code)
{
    auto *field = control<QLineEdit>(u"edtCodBar"_s);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClicks(field, code);
    QTest::keyClick(field, Qt::Key_Return);
}

void LeitorConsultaTest::readsABoxFromTheReader_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("splitWrite");

    QTest::newRow("one line") << QByteArray() << QByteArray() << false;
    QTest::newRow("blanks and control characters around")
        << QByteArray("  \x02") << QByteArray("\x03\t ") << false;
    QTest::newRow("line in two writes") << QByteArray() << QByteArray() << true;
}

void LeitorConsultaTest::readsABoxFromTheReader()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(bool, splitWrite);
    const hostdb::BarcodeSample box = sample(u"Produzida"_s);
    openScreenOnTheTerminal();
    const QByteArray line = before + box.code.toLatin1() + after + "\r\n";

    if (splitWrite) {
        send(line.first(5));
        QTest::qWait(50);
        send(line.sliced(5));
    } else {
        send(line);
    }

    KORVA_COMPARE_AFTER_READING(codeField(), box.boxNumber);
    QCOMPARE(status(), u"Produzida"_s);
    QCOMPARE(soundsHeard(), 1);
    auto *manual = control<korva::ui::CheckBox>(u"cbCodBarManual"_s);
    QVERIFY(manual->isEnabled());
    QVERIFY(!manual->isChecked());
    QVERIFY(!F_ImpressaoEtiquetasMensagem->isVisible());
}

void LeitorConsultaTest::readsTwoCodesOfOneWriteInOrder()
{
    const hostdb::BarcodeSample first = sample(u"Vendida"_s);
    const hostdb::BarcodeSample second = sample(u"Bloqueada"_s);
    openScreenOnTheTerminal();

    send(first.code.toLatin1() + "\r\n" + second.code.toLatin1() + "\r\n");

    KORVA_COMPARE_AFTER_READING(soundsHeard(), 2);
    QCOMPARE(codeField(), second.boxNumber);
    QCOMPARE(status(), u"Bloqueada"_s);
}

// The reading comes while the field has the focus, so nothing but the screen selects its text.
void LeitorConsultaTest::aCodeTypedAfterAReadingReplacesIt()
{
    const hostdb::BarcodeSample read = sample(u"Produzida"_s);
    const hostdb::BarcodeSample typed = sample(u"Vendida"_s);
    openScreenOnTheTerminal();
    auto *manual = control<korva::ui::CheckBox>(u"cbCodBarManual"_s);
    QTest::mouseClick(manual, Qt::LeftButton, {}, QPoint(6, manual->height() / 2));
    auto *field = control<QLineEdit>(u"edtCodBar"_s);
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(field->hasFocus());

    send(read.code.toLatin1() + "\r\n");

    KORVA_COMPARE_AFTER_READING(codeField(), read.boxNumber);
    QVERIFY(field->hasFocus());
    QCOMPARE(field->selectedText(), read.boxNumber);
    QTest::keyClicks(field, typed.code);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(codeField(), typed.boxNumber);
    QCOMPARE(status(), u"Vendida"_s);
}

void LeitorConsultaTest::tellsOfALengthWithoutLayout()
{
    const hostdb::BarcodeSample noLayout = sample(u"Códio de Barras não parametrizado!"_s);
    openScreenOnTheTerminal();
    ModalAnswer answer(ModalAnswer::messageBox(), ModalAnswer::clickButton(u"OK"_s));

    send(noLayout.code.toLatin1() + "\r\n");

    KORVA_VERIFY_AFTER_READING(!answer.seenText().isEmpty());
    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(answer.seenText(), u"Códio de Barras não parametrizado!"_s);
    QCOMPARE(codeField(), QString());
    QCOMPARE(soundsHeard(), 0);
}

void LeitorConsultaTest::readsGs1LabelsWithTheirGsBytes_data()
{
    QTest::addColumn<QString>("about");
    QTest::addColumn<QString>("gs1Setting");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shownStatus");

    const korva::db::FormatSettings &format = korva::db::FormatSettings::global();
    const QString decimal(format.decimalSeparator);
    QTest::newRow("as the system knows it") << u"GS1-128 label of a box in stock"_s << QString()
                                            << QString() << QString() << u"Produzida"_s;
    QTest::newRow("another weight")
        << u"net weight 10 g above"_s << QString() << u"Caixa 001000002 localizada"_s
        << u"Etiqueta diverge do sistema: Peso Líquido 19"_s + decimal + u"850 na etiqueta, 19"_s +
               decimal + u"840 no sistema"_s
        << u"Vendida"_s;
    QTest::newRow("another expiry date")
        << u"expiry date a day after"_s << QString() << u"Caixa 001000006 localizada"_s
        << u"Etiqueta diverge do sistema: Data Validade 06/04/2026 na etiqueta, 05/04/2026 no "
           "sistema"_s
        << u"Bloqueada"_s;
    QTest::newRow("separator missing after the lot")
        << u"without the separator after its lot"_s << QString() << QString()
        << u"Código de barra inválido !"_s << QString();
    QTest::newRow("always GS1, label as the system knows it")
        << u"GS1-128 label of an unblocked box"_s << u"always"_s << QString() << QString()
        << u"Desbloqueada"_s;
}

// The virtual reader of a plant: a scanner that sends ]C1 before a GS1-128 code and GS for FNC1.
void LeitorConsultaTest::readsGs1LabelsWithTheirGsBytes()
{
    QFETCH(QString, about);
    QFETCH(QString, gs1Setting);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, shownStatus);
    const hostdb::BarcodeSample label = sampleAbout(about);
    QVERIFY(label.code.contains(QChar(0x1D)) || about.contains(u"without the separator"_s));
    if (!gs1Setting.isEmpty())
        qputenv("KORVA_BARCODE_GS1", gs1Setting.toUtf8());
    openScreenOnTheTerminal();
    QString seenTitle;
    std::unique_ptr<ModalAnswer> answer;
    if (!message.isEmpty())
        answer = std::make_unique<ModalAnswer>(
            ModalAnswer::byObjectName(messageBoxName), [&](QWidget *box) {
                seenTitle = box->findChild<korva::ui::Label *>(u"Label1"_s)->caption();
                ModalAnswer::clickButton(u"SpeedButton1"_s)(box);
            });

    send(label.code.toLatin1() + "\r\n");

    KORVA_COMPARE_AFTER_READING(soundsHeard(), 1);
    if (answer) {
        KORVA_VERIFY_AFTER_READING(!answer->seenText().isEmpty());
        KORVA_VERIFY_ANSWERED(*answer);
        QCOMPARE(answer->seenText(), message);
        QCOMPARE(seenTitle, title);
    }
    QVERIFY(!F_ImpressaoEtiquetasMensagem->isVisible());
    QCOMPARE(codeField(), label.boxNumber);
    QCOMPARE(status(), shownStatus);
}

void LeitorConsultaTest::readsGs1LabelsByTheLayoutsWhenToldNever()
{
    const hostdb::BarcodeSample label = sampleAbout(u"GS1-128 label of a box in stock"_s);
    qputenv("KORVA_BARCODE_GS1", "never");
    openScreenOnTheTerminal();
    ModalAnswer answer(ModalAnswer::messageBox(), ModalAnswer::clickButton(u"OK"_s));

    send(label.code.toLatin1() + "\r\n");

    KORVA_VERIFY_AFTER_READING(!answer.seenText().isEmpty());
    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(answer.seenText(), u"Códio de Barras não parametrizado!"_s);
    QCOMPARE(codeField(), QString());
}

void LeitorConsultaTest::addsTheFactoryCodeOfAGs1LabelWhenTheCompanyPrintsIt_data()
{
    QTest::addColumn<bool>("companyPrints");
    QTest::addColumn<QString>("factoryAi");
    QTest::addColumn<QString>("boxNumber");
    QTest::addColumn<QString>("message");

    QTest::newRow("company prints it, AI set") << true << u"91"_s << u"001000001001"_s << QString();
    QTest::newRow("company prints it, no AI set: the box number alone")
        << true << QString() << QString() << u"Caixa não localizada !"_s;
    QTest::newRow("company does not print it") << false << u"91"_s << u"001000001"_s << QString();
}

void LeitorConsultaTest::addsTheFactoryCodeOfAGs1LabelWhenTheCompanyPrintsIt()
{
    QFETCH(bool, companyPrints);
    QFETCH(QString, factoryAi);
    QFETCH(QString, boxNumber);
    QFETCH(QString, message);
    const hostdb::BarcodeSample label = sampleAbout(u"GS1-128 label of a box in stock"_s);
    QCOMPARE(label.boxNumber, u"001000001"_s);
    if (companyPrints) {
        for (const QString &statement :
             {u"update korva_pcp.parametro_numero_etiqueta set imprime_empresa = 1 "
              "where codigo_empresa = 1"_s,
              u"update korva_pcp.lote_entrada set numero_caixa = '001000001001' "
              "where numero_caixa = '001000001'"_s}) {
            korva::db::Query update;
            update.setDatabaseName(u"Data_Base"_s);
            update.setSql(statement);
            update.execute();
        }
    }
    if (!factoryAi.isEmpty())
        qputenv("KORVA_BARCODE_GS1FACTORYCODE", factoryAi.toUtf8());
    openScreenOnTheTerminal();
    std::unique_ptr<ModalAnswer> answer;
    if (!message.isEmpty())
        answer = std::make_unique<ModalAnswer>(ModalAnswer::byObjectName(messageBoxName),
                                               ModalAnswer::clickButton(u"SpeedButton1"_s));

    send(label.code.toLatin1() + "\x1d"
                                 "91001\r\n");

    QTRY_COMPARE(soundsHeard(), 1);
    if (answer) {
        QTRY_VERIFY(!answer->seenText().isEmpty());
        KORVA_VERIFY_ANSWERED(*answer);
        QCOMPARE(answer->seenText(), message);
    } else {
        QCOMPARE(status(), u"Produzida"_s);
    }
    QCOMPARE(codeField(), boxNumber);
}

void LeitorConsultaTest::reportsUnusableGs1SettingsOnlyForGs1Labels()
{
    const hostdb::BarcodeSample label = sampleAbout(u"GS1-128 label of a box in stock"_s);
    const hostdb::BarcodeSample positional = sample(u"Vendida"_s);
    qputenv("KORVA_BARCODE_GS1BOXNUMBER", "serial");
    openScreenOnTheTerminal();

    send(positional.code.toLatin1() + "\r\n");
    KORVA_COMPARE_AFTER_READING(codeField(), positional.boxNumber);
    send(label.code.toLatin1() + "\r\n");

    KORVA_COMPARE_AFTER_READING(m_failures.size(), 1);
    QVERIFY2(m_failures.first().contains(u"barcode/gs1BoxNumber is \"serial\""_s),
             qPrintable(m_failures.first()));
    QCOMPARE(codeField(), positional.boxNumber);
    QCOMPARE(status(), u"Vendida"_s);
}

void LeitorConsultaTest::dropsNoiseOverTheLimitWithTheCodeGluedToIt()
{
    const hostdb::BarcodeSample glued = sample(u"Vendida"_s);
    const hostdb::BarcodeSample next = sample(u"Produzida"_s);
    openScreenOnTheTerminal();

    send(QByteArray(1024, '7') + glued.code.toLatin1() + "\r\n" + next.code.toLatin1() + "\r\n");

    KORVA_COMPARE_AFTER_READING(codeField(), next.boxNumber);
    QCOMPARE(status(), u"Produzida"_s);
    // The success of the next reading only: no word of the noise, no reading of its tail.
    QCOMPARE(soundsHeard(), 1);
    QVERIFY(!F_ImpressaoEtiquetasMensagem->isVisible());
}

void LeitorConsultaTest::reportsAPortThatCannotBeOpenedOnceAndLetsTheOperatorType_data()
{
    QTest::addColumn<QByteArray>("portIni");
    QTest::addColumn<QString>("portShown");

    QTest::newRow("device that does not exist")
        << QByteArray("/dev/korva-no-reader") << u"/dev/korva-no-reader"_s;
    QTest::newRow("COM name mapped to a missing device") << QByteArray("COM7") << u"COM7"_s;
    QTest::newRow("no PORT.INI: COM1") << QByteArray() << u"COM1"_s;
}

void LeitorConsultaTest::reportsAPortThatCannotBeOpenedOnceAndLetsTheOperatorType()
{
    QFETCH(QByteArray, portIni);
    QFETCH(QString, portShown);
    qputenv("KORVA_SERIAL_COM1", "/dev/korva-no-reader");
    qputenv("KORVA_SERIAL_COM7", "/dev/korva-no-reader");
    if (!portIni.isEmpty())
        writePortIni(portIni);
    const hostdb::BarcodeSample box = sample(u"Produzida"_s);
    ModalAnswer answer(ModalAnswer::byObjectName(messageBoxName),
                       ModalAnswer::clickButton(u"SpeedButton1"_s));

    openScreen();

    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(answer.seenText(), openFailure + portShown);
    QCOMPARE(soundsHeard(), 1);
    auto *manual = control<korva::ui::CheckBox>(u"cbCodBarManual"_s);
    QVERIFY(manual->isEnabled());
    QVERIFY(!control<QLineEdit>(u"edtCodBar"_s)->isEnabled());
    QTest::mouseClick(manual, Qt::LeftButton, {}, QPoint(6, manual->height() / 2));
    QVERIFY(manual->isChecked());
    typeCode(box.code);
    QCOMPARE(codeField(), box.boxNumber);
    QCOMPARE(soundsHeard(), 2);
    QVERIFY(!F_ImpressaoEtiquetasMensagem->isVisible());
}

void LeitorConsultaTest::purgesWhatArrivesWhileAReadingsMessageIsUp()
{
    const hostdb::BarcodeSample missing = sample(u"Caixa não localizada !"_s);
    const hostdb::BarcodeSample whileUp = sample(u"Vendida"_s);
    const hostdb::BarcodeSample afterwards = sample(u"Produzida"_s);
    openScreenOnTheTerminal();
    const QByteArray sentWhileUp = whileUp.code.toLatin1() + "\r\n";
    int pendingWhileUp = -1;
    ModalAnswer answer(ModalAnswer::byObjectName(messageBoxName), [&](QWidget *box) {
        m_terminal->write(sentWhileUp);
        waitFor([&] { return m_terminal->pendingAtDevice() == sentWhileUp.size(); });
        pendingWhileUp = m_terminal->pendingAtDevice();
        ModalAnswer::clickButton(u"SpeedButton1"_s)(box);
    });

    send(missing.code.toLatin1() + "\r\n");
    KORVA_VERIFY_AFTER_READING(answer.ok());
    KORVA_COMPARE_AFTER_READING(m_terminal->pendingAtDevice(), 0);
    send(afterwards.code.toLatin1() + "\r\n");

    KORVA_COMPARE_AFTER_READING(codeField(), afterwards.boxNumber);
    QCOMPARE(answer.seenText(), u"Caixa não localizada !"_s);
    QCOMPARE(pendingWhileUp, int(sentWhileUp.size()));
    QCOMPARE(status(), u"Produzida"_s);
    // The error sound of the message and the success of the last reading, nothing between.
    QCOMPARE(soundsHeard(), 2);
}

// The purge cuts a reading that was arriving while a message was up; the rest of it ends like a
// whole label of a shorter layout, and a box read from it would be one nobody scanned.
void LeitorConsultaTest::takesNoBoxFromTheRestOfAReadingThePurgeCut()
{
    const hostdb::BarcodeSample missing = sample(u"Caixa não localizada !"_s);
    const QByteArray cutStart = sample(u"Vendida"_s).code.toLatin1().first(18);
    const hostdb::BarcodeSample restLikeALabel = sample(u"Bloqueada"_s);
    const hostdb::BarcodeSample afterwards = sample(u"Produzida"_s);
    openScreenOnTheTerminal();
    QStringList shown;
    connect(control<QLineEdit>(u"edtCodBar"_s), &QLineEdit::textChanged, this,
            [&shown](const QString &text) { shown.append(text); });
    ModalAnswer answer(ModalAnswer::byObjectName(messageBoxName), [&](QWidget *box) {
        m_terminal->write(cutStart);
        waitFor([&] { return m_terminal->pendingAtDevice() == cutStart.size(); });
        ModalAnswer::clickButton(u"SpeedButton1"_s)(box);
    });

    send(missing.code.toLatin1() + "\r\n");
    KORVA_VERIFY_AFTER_READING(answer.ok());
    KORVA_COMPARE_AFTER_READING(m_terminal->pendingAtDevice(), 0);
    send(restLikeALabel.code.toLatin1() + "\r\n" + afterwards.code.toLatin1() + "\r\n");

    KORVA_COMPARE_AFTER_READING(codeField(), afterwards.boxNumber);
    QVERIFY2(!shown.contains(restLikeALabel.boxNumber), qPrintable(shown.join(u", "_s)));
    QCOMPARE(status(), u"Produzida"_s);
    QCOMPARE(soundsHeard(), 2);
}

void LeitorConsultaTest::replacesTheTextOfAMessageOpenedByTyping()
{
    const hostdb::BarcodeSample invalid = sample(u"Código de barra inválido !"_s);
    const hostdb::BarcodeSample missing = sample(u"Caixa não localizada !"_s);
    openScreenOnTheTerminal();
    auto *manual = control<korva::ui::CheckBox>(u"cbCodBarManual"_s);
    QTest::mouseClick(manual, Qt::LeftButton, {}, QPoint(6, manual->height() / 2));
    QString textWhileUp;
    ModalAnswer answer(ModalAnswer::byObjectName(messageBoxName), [&](QWidget *box) {
        m_terminal->write(QByteArray(missing.code.toLatin1() + "\r\n"));
        afterReading([&] { return panelText(box) != u"Código de barra inválido !"_s; }, box);
        textWhileUp = panelText(box);
        ModalAnswer::clickButton(u"SpeedButton1"_s)(box);
    });

    typeCode(invalid.code);

    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(answer.seenText(), u"Código de barra inválido !"_s);
    QCOMPARE(textWhileUp, u"Caixa não localizada !"_s);
    QCOMPARE(soundsHeard(), 1);
    QVERIFY(!F_ImpressaoEtiquetasMensagem->isVisible());
    QCOMPARE(codeField(), QString());
}

void LeitorConsultaTest::closesThePortOnExit_data()
{
    QTest::addColumn<int>("key");

    QTest::newRow("F10") << int(Qt::Key_F10);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("destroyed without exit") << 0;
}

void LeitorConsultaTest::closesThePortOnExit()
{
    QFETCH(int, key);
    openScreenOnTheTerminal();
    auto *port = m_screen->findChild<korva::SerialPort *>(u"ComPort2"_s);
    QVERIFY(port && port->isOpen());

    if (key != 0) {
        QTest::keyClick(m_screen, Qt::Key(key));
        QVERIFY(waitFor([&] { return !m_screen || !m_screen->isVisible(); }));
    } else {
        m_screen->dispose();
    }

    korva::SerialPort other;
    korva::PortSettings settings;
    settings.port = m_terminal->devicePath();
    other.setSettings(settings);
    other.open();
    QVERIFY(other.isOpen());
}

void LeitorConsultaTest::sendsAFailingReadingToErrorReportingAndReadsOn()
{
    const hostdb::BarcodeSample box = sample(u"Produzida"_s);
    openScreenOnTheTerminal();
    korva::db::Query *layouts = m_screen->Q_ParametoCodigoBarras;
    const QStringList statement = layouts->sql();
    layouts->setSql(u"select * from korva_pcp.tabela_que_sumiu where campo_chave = :campo_chave "
                    "and coluna_relacionada = :coluna_relacionada"_s);

    send(box.code.toLatin1() + "\r\n");
    KORVA_COMPARE_AFTER_READING(m_failures.size(), 1);
    send(box.code.toLatin1() + "\r\n");
    KORVA_COMPARE_AFTER_READING(m_failures.size(), 2);
    layouts->setSql(statement);
    send(box.code.toLatin1() + "\r\n");

    KORVA_COMPARE_AFTER_READING(codeField(), box.boxNumber);
    QVERIFY2(m_failures.first().contains(u"ORA-00942"_s), qPrintable(m_failures.first()));
    QCOMPARE(m_failures.size(), 2);
}

void LeitorConsultaTest::tellsOfAnUnpluggedReaderOnceAndTakesItBack()
{
    const auto reader = pluggableReaderOnCom7();
    QVERIFY2(reader->isPlugged(), qPrintable(reader->errorString()));
    openScreen();
    QVERIFY(port()->isOpen());
    ModalAnswer answer(ModalAnswer::byObjectName(messageBoxName),
                       ModalAnswer::clickButton(u"SpeedButton1"_s));

    reader->unplug();
    QVERIFY(waitFor([&] { return !answer.seenText().isEmpty(); }));

    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(answer.seenText(), unplugged + u"COM7"_s);
    const double cpuBefore = processSeconds();
    QTest::qWait(5000);
    const double cpuSpent = processSeconds() - cpuBefore;
    // A reader thread spinning on the hang-up would take the whole five seconds.
    QVERIFY2(cpuSpent < 1.0, qPrintable(QString::number(cpuSpent)));
    QCOMPARE(soundsHeard(), 1);
    auto *manual = control<korva::ui::CheckBox>(u"cbCodBarManual"_s);
    QVERIFY(manual->isEnabled());

    QVERIFY(reader->plug());
    QVERIFY(waitFor([&] { return port()->isOpen(); }, reopenWaitMs));
    const hostdb::BarcodeSample box = sample(u"Produzida"_s);
    QVERIFY(reader->write(QByteArray(box.code.toLatin1() + "\r\n")));

    KORVA_COMPARE_AFTER_READING(codeField(), box.boxNumber);
    QCOMPARE(status(), u"Produzida"_s);
    QCOMPARE(soundsHeard(), 2);
    QVERIFY(!F_ImpressaoEtiquetasMensagem->isVisible());
}

void LeitorConsultaTest::takesAReaderPluggedInAfterTheScreenOpened()
{
    const auto reader = pluggableReaderOnCom7();
    reader->unplug();
    ModalAnswer answer(ModalAnswer::byObjectName(messageBoxName),
                       ModalAnswer::clickButton(u"SpeedButton1"_s));
    openScreen();
    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(answer.seenText(), openFailure + u"COM7"_s);

    QVERIFY(reader->plug());

    QVERIFY(waitFor([&] { return port()->isOpen(); }, reopenWaitMs));
    const hostdb::BarcodeSample box = sample(u"Vendida"_s);
    QVERIFY(reader->write(QByteArray(box.code.toLatin1() + "\r\n")));
    KORVA_COMPARE_AFTER_READING(codeField(), box.boxNumber);
    // The message at show and the reading: no word when the reader came.
    QCOMPARE(soundsHeard(), 2);
}

void LeitorConsultaTest::closedByItsFrameReleasesThePortForTheNextInquiry()
{
    openScreenOnTheTerminal();
    QPointer<TF_ConsultaEtiqueta> first = m_screen;
    QVERIFY(port()->isOpen());
    const hostdb::BarcodeSample box = sample(u"Produzida"_s);

    closeByFrame();

    QVERIFY(first && !first->isVisible());
    QVERIFY(!port()->isOpen());
    QVERIFY(!port()->isReopening());
    QVERIFY(!first->PlayerOK->isOpen());
    // Hidden, it takes no reading, even one that reaches it.
    first->ProcessarLeituraLeitor(box.code);
    QCOMPARE(codeField(), QString());
    QVERIFY(!F_ImpressaoEtiquetasMensagem || !F_ImpressaoEtiquetasMensagem->isVisible());

    openScreen();
    QVERIFY(port()->isOpen());
    send(box.code.toLatin1() + "\r\n");
    KORVA_COMPARE_AFTER_READING(codeField(), box.boxNumber);
    QCOMPARE(soundsHeard(), 1);
    QCOMPARE(first->edtCodBar->text(), QString());
    first->dispose();
}

void LeitorConsultaTest::sendsAnUnreadablePortIniToErrorReporting_data()
{
    addUnreadableFileRows();
}

void LeitorConsultaTest::sendsAnUnreadablePortIniToErrorReporting()
{
    QFETCH(QString, kind);
    QVERIFY(makeUnreadableFile(kind, u"PORT.INI"_s));

    openScreen();

    QCOMPARE(m_failures.size(), 1);
    QVERIFY2(m_failures.first().contains(u"PORT.INI"_s), qPrintable(m_failures.first()));
    QVERIFY(m_screen->isVisible());
    QVERIFY(!m_screen->findChild<korva::SerialPort *>(u"ComPort2"_s)->isOpen());
    QVERIFY(control<korva::ui::CheckBox>(u"cbCodBarManual"_s)->isEnabled());
}

KORVA_TEST_MAIN(LeitorConsultaTest)
#include "tst_leitorconsulta.moc"
