#include "tests/support/ModalAnswer.h"
#include "tests/support/TestEnvironment.h"

#include "data/U_Datamodule_Library.h"
#include "module/ModuleLifecycle.h"
#include "platform/db/Database.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Session.h"
#include "platform/ui/Guard.h"
#include "platform/ui/KeyRouter.h"
#include "platform/ui/ModuleApplication.h"
#include "screens/U_Erro.h"
#include "tests/platform/db/StandInFile.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using korva::test::ModalAnswer;

namespace {

// Looks only at direct children of the application and compares meta-object addresses, so an
// object of a class derived from KeyRouter would not count.
bool keyRouterInstalled()
{
    for (QObject *child : QCoreApplication::instance()->children())
        if (child->metaObject() == &korva::ui::KeyRouter::staticMetaObject)
            return true;
    return false;
}

// Throws inside guard, as a failing event handler would, so the error reaches whichever display is
// in force. The display is modal, so a ModalAnswer must be waiting before this is called.
void raiseInAHandler(const char *message)
{
    korva::ui::guard(nullptr, [message] { throw std::runtime_error(message); });
}

} // namespace

class LifecycleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void loadCreatesTheObjectsAndTheDateFormat();
    void handlerErrorsGoToTheErrorWindowAfterDbSync();
    void releaseClearsEachVariableBeforeItsObject();
    void errorsAfterReleaseGetTheDefaultDisplay();
    void unloadLeavesNothingOfTheModuleBehind();
    void lines_data();
    void lines();
    void languages_data();
    void languages();

private:
    // Declared before m_host so that default destruction also drops the database before the file
    // it has open.
    std::unique_ptr<korva::test::StandInFile> m_file;
    std::unique_ptr<korva::db::Database> m_host;
};

void LifecycleTest::init()
{
    m_file = std::make_unique<korva::test::StandInFile>();
    m_host = std::make_unique<korva::db::Database>();
    m_host->setAlias(u"HostDb"_s);
    m_host->setParams(m_file->connectionParams());
    m_host->open();
    ModuleLifecycle::load();
}

void LifecycleTest::cleanup()
{
    // Runs even after tests that have already released or unloaded the module, so unload has to
    // accept being called again.
    ModuleLifecycle::unload();
    m_host.reset();
    m_file.reset();
}

void LifecycleTest::loadCreatesTheObjectsAndTheDateFormat()
{
    QVERIFY(F_Erro);
    QVERIFY(!F_Erro->isVisible());
    QVERIFY(DataModule_Library);
    auto &application = ModuleLifecycle::application();
    QVERIFY(application.owns(F_Erro));
    QVERIFY(application.owns(DataModule_Library));
    // Loading neither creates the application handle nor installs an error handler nor connects
    // Database1. The handle appears only with synchronize, as the next test checks.
    QVERIFY(!application.handleAllocated());
    QVERIFY(!application.hasOnException());
    QVERIFY(!DataModule_Library->Database1->isConnected());
    QCOMPARE(korva::db::FormatSettings::global().shortDateFormat, u"dd/mm/yyyy"_s);
}

void LifecycleTest::handlerErrorsGoToTheErrorWindowAfterDbSync()
{
    {
        // Before synchronize an error lands in a plain message box. The block ends this answer's
        // life before the second one is set up for the error window.
        ModalAnswer answer(ModalAnswer::messageBox(), ModalAnswer::clickButton(u"OK"_s));
        raiseInAHandler("before the hand-over");
        KORVA_VERIFY_ANSWERED(answer);
        QCOMPARE(answer.seenText(), u"before the hand-over"_s);
    }
    ModuleLifecycle::synchronize(m_host->handle());
    QVERIFY(ModuleLifecycle::application().handleAllocated());
    ModalAnswer answer(ModalAnswer::byObjectName(u"F_Erro"_s),
                       ModalAnswer::clickButton(u"SpeedButton1"_s));
    raiseInAHandler("Falha na leitura");
    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(F_Erro->sMensagemTecnica, u"Falha na leitura"_s);
}

void LifecycleTest::releaseClearsEachVariableBeforeItsObject()
{
    QStringList seen;
    // The lambda runs while F_Erro is being destroyed and records the globals at that moment. A
    // variable still set there would let other code reach a half-destroyed object. The text also
    // proves the order: the error window goes while the data module is still alive.
    connect(F_Erro, &QObject::destroyed, this, [&] {
        seen << u"F_Erro, variable %1, data module %2"_s.arg(
            F_Erro ? u"set"_s : u"clear"_s, DataModule_Library ? u"alive"_s : u"gone"_s);
    });
    connect(DataModule_Library, &QObject::destroyed, this, [&] {
        seen << u"DataModule_Library, variable %1"_s.arg(DataModule_Library ? u"set"_s
                                                                            : u"clear"_s);
    });
    ModuleLifecycle::release();
    QCOMPARE(seen, (QStringList{u"F_Erro, variable clear, data module alive"_s,
                                u"DataModule_Library, variable clear"_s}));
    // The module's alias leaves the default session along with its data module, while the host's
    // own connection stays open.
    QVERIFY(!korva::db::Session::defaultSession().findDatabase(u"Data_Base"_s));
    QVERIFY(m_host->isConnected());
    // A second release finds nothing left to free and must pass quietly.
    ModuleLifecycle::release();
}

void LifecycleTest::errorsAfterReleaseGetTheDefaultDisplay()
{
    // Synchronizing first puts the error window in charge, so the message box seen below shows
    // that release handed display back to the default.
    ModuleLifecycle::synchronize(m_host->handle());
    ModuleLifecycle::release();
    ModalAnswer answer(ModalAnswer::messageBox(), ModalAnswer::clickButton(u"OK"_s));
    raiseInAHandler("after the release");
    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(answer.seenText(), u"after the release"_s);
}

void LifecycleTest::unloadLeavesNothingOfTheModuleBehind()
{
    QVERIFY(keyRouterInstalled());
    // A form released for later deletion, as one-use screens are, goes before the code does.
    auto *released = new korva::ui::Form(nullptr);
    // QPointer turns null when the form is destroyed, which makes the deferred deletion observable
    // after unload.
    QPointer<korva::ui::Form> watch = released;
    released->release();
    ModuleLifecycle::unload();
    QVERIFY(!keyRouterInstalled());
    QVERIFY(!watch);
    QVERIFY(!F_Erro);
    QVERIFY(!DataModule_Library);
    QVERIFY(!korva::db::Session::defaultSession().findDatabase(u"Data_Base"_s));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, ModuleLifecycle::synchronize(m_host->handle()));
}

void LifecycleTest::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    // Empty text gives no lines, whereas a lone break gives one empty line. A break ends a line
    // rather than separating two, so a final one adds nothing.
    QTest::newRow("empty") << u""_s << QStringList{};
    QTest::newRow("one line") << u"LANGUAGE=2\r\n"_s << QStringList{u"LANGUAGE=2"_s};
    QTest::newRow("two lines") << u"A=1\r\nB=2\r\n"_s << QStringList{u"A=1"_s, u"B=2"_s};
    QTest::newRow("no final break") << u"A=1\r\nB=2"_s << QStringList{u"A=1"_s, u"B=2"_s};
    // A bare line feed splits as well: the value x ends there and y becomes a line of its own.
    QTest::newRow("value with a line feed") << u"A=x\ny\r\n"_s << QStringList{u"A=x"_s, u"y"_s};
    QTest::newRow("lone break") << u"\r\n"_s << QStringList{u""_s};
}

void LifecycleTest::lines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(ModuleLifecycle::linesOf(text), lines);
}

void LifecycleTest::languages_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("language");

    // Text that does not convert falls back to language 1. A leading blank is accepted, a trailing
    // one is not, so " 3" gives 3 but "3 " gives 1.
    QTest::newRow("two") << u"2"_s << 2;
    QTest::newRow("leading blank") << u" 3"_s << 3;
    QTest::newRow("trailing blank") << u"3 "_s << 1;
    QTest::newRow("empty") << u""_s << 1;
    QTest::newRow("word") << u"English"_s << 1;
    // 99999999999 exceeds the 32-bit maximum of 2147483647 and takes the fallback instead of
    // wrapping round.
    QTest::newRow("too large") << u"99999999999"_s << 1;
}

void LifecycleTest::languages()
{
    QFETCH(QString, value);
    QFETCH(int, language);
    QCOMPARE(ModuleLifecycle::languageOf(value), language);
}

KORVA_TEST_MAIN(LifecycleTest)
#include "tst_lifecycle.moc"
