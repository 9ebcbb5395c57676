#include "platform/ui/ControlEvents.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModuleApplication.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>
#include <stdexcept>

using namespace korva::ui;
using namespace korva::test;
using namespace Qt::StringLiterals;

namespace {

// A small screen: two edits and an OK button whose click ends the modal loop with mrOk.
class SampleForm : public Form
{
public:
    explicit SampleForm(QWidget *owner = nullptr, QStringList *journal = nullptr)
        : Form(owner), m_journal(journal)
    {
        setObjectName(u"SampleForm"_s);
        setCaption(u"Amostra"_s);
        setClientSize(300, 120);
        first = new QLineEdit(this);
        first->setObjectName(u"first"_s);
        first->setGeometry(10, 10, 120, 22);
        second = new QLineEdit(this);
        second->setObjectName(u"second"_s);
        second->setGeometry(10, 40, 120, 22);
        okButton = new QPushButton(u"&OK"_s, this);
        okButton->setObjectName(u"okButton"_s);
        okButton->setGeometry(10, 80, 80, 26);
        korva::ui::connect(okButton, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
        setOnCreate([this](QObject *) { note(u"create"_s); });
        setOnShow([this](QObject *) { note(u"show"_s); });
        setOnDestroy([this](QObject *) { note(u"destroy "_s + objectName()); });
    }

    void note(const QString &entry)
    {
        if (m_journal)
            m_journal->append(entry);
    }

    QLineEdit *first;
    QLineEdit *second;
    QPushButton *okButton;

private:
    QStringList *m_journal;
};

struct HookCall
{
    QObject *sender = nullptr;
    QString message;
    int count = 0;
};

} // namespace

class FormTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void exceptionInClickHandlerReachesHookWithSender();
    void exceptionWithoutHookIsShownInErrorBox();
    void exceptionOfTheHookItselfIsShownInErrorBox();
    void unknownExceptionIsReportedToo();

    void createHandleOnce();
    void createFormRunsCreateStepAndApplicationDisposesNewestFirst();
    void formDisposedEarlyIsNotDisposedAgain();
    void ownedFormsAreDisposedWithTheirOwner();
    void releaseRunsDestroyStepLater();

    void showModalReturnsTheResultSet();
    void closeOnModalFormEndsWithCancel();
    void closeQueryAndCloseStepCanKeepModalFormOpen_data();
    void closeQueryAndCloseStepCanKeepModalFormOpen();
    void showModalOnVisibleFormFails();
    void showStepFailureLeavesShowModalAndShowsNothing();
    void showStepChoosingTheAnswerEndsAtOnce();
    void nonModalClose_data();
    void nonModalClose();
    void escapeDoesNotCloseAPlainForm();

    void keyOrderIsMenuPreviewControlThenCharacter();
    void previewCanSwallowKeys_data();
    void previewCanSwallowKeys();
    void enterOnFocusedPushButtonClicksIt();
    void shortcutGoesToNearestMenuThatHasIt_data();
    void shortcutGoesToNearestMenuThatHasIt();
    void bothEnterKeysReachAnEnterShortcut_data();
    void bothEnterKeysReachAnEnterShortcut();
    void exitRunsOnFocusMovesButNotForModalWindows();

private:
    std::unique_ptr<ModuleApplication> m_application;
};

void FormTest::init()
{
    m_application = std::make_unique<ModuleApplication>();
}

void FormTest::cleanup()
{
    m_application.reset();
}

void FormTest::exceptionInClickHandlerReachesHookWithSender()
{
    HookCall call;
    m_application->setOnException([&call](QObject *sender, const std::exception &error) {
        call.sender = sender;
        call.message = QString::fromUtf8(error.what());
        ++call.count;
    });
    SpeedButton button(nullptr, u"B_Falha"_s);
    int clicksAfterThrow = 0;
    korva::ui::connect(&button, &SpeedButton::clicked, &button, [&clicksAfterThrow](QObject *) {
        if (clicksAfterThrow++ == 0)
            throw std::runtime_error("ORA-00942: table or view does not exist");
    });

    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(call.count, 1);
    QCOMPARE(call.sender, &button);
    QCOMPARE(call.message, u"ORA-00942: table or view does not exist"_s);

    // The program goes on: the next click runs the handler normally.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicksAfterThrow, 2);
    QCOMPARE(call.count, 1);
}

void FormTest::exceptionWithoutHookIsShownInErrorBox()
{
    ModalAnswer answer(ModalAnswer::messageBox(), ModalAnswer::clickButton(u"OK"_s));
    QObject sender;
    const bool completed = guard(&sender, [] { throw std::runtime_error("Falha na leitura"); });
    QVERIFY(!completed);
    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(answer.seenText(), u"Falha na leitura"_s);
    QCOMPARE(answer.seenTitle(), u"Erro"_s);
}

void FormTest::exceptionOfTheHookItselfIsShownInErrorBox()
{
    m_application->setOnException([](QObject *, const std::exception &) {
        throw std::runtime_error("ORA-03113: end-of-file on communication channel");
    });
    ModalAnswer answer(ModalAnswer::messageBox(), ModalAnswer::pressKeys({Qt::Key_Return}));
    QObject sender;
    guard(&sender, [] { throw std::runtime_error("first"); });
    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(answer.seenText(), u"ORA-03113: end-of-file on communication channel"_s);
}

void FormTest::unknownExceptionIsReportedToo()
{
    QString message;
    m_application->setOnException([&message](QObject *, const std::exception &error) {
        message = QString::fromUtf8(error.what());
    });
    QObject sender;
    guard(&sender, [] { throw 42; });
    QCOMPARE(message, u"Unknown exception"_s);
}

void FormTest::createHandleOnce()
{
    QVERIFY(!m_application->handleAllocated());
    m_application->createHandle();
    QWidget *window = m_application->handle();
    QVERIFY(window);
    m_application->createHandle();
    QCOMPARE(m_application->handle(), window);
    QVERIFY(!window->isVisible());
}

void FormTest::createFormRunsCreateStepAndApplicationDisposesNewestFirst()
{
    QStringList journal;
    auto *older = m_application->createForm<SampleForm>(&journal);
    older->setObjectName(u"older"_s);
    auto *newer = m_application->createForm<SampleForm>(&journal);
    newer->setObjectName(u"newer"_s);
    QCOMPARE(journal, QStringList({u"create"_s, u"create"_s}));
    QVERIFY(m_application->owns(older));
    QVERIFY(!older->parent());

    m_application.reset();
    QCOMPARE(journal.mid(2), QStringList({u"destroy newer"_s, u"destroy older"_s}));
}

void FormTest::formDisposedEarlyIsNotDisposedAgain()
{
    QStringList journal;
    auto *form = m_application->createForm<SampleForm>(&journal);
    form->dispose();
    m_application.reset();
    QCOMPARE(journal, QStringList({u"create"_s, u"destroy SampleForm"_s}));
}

void FormTest::ownedFormsAreDisposedWithTheirOwner()
{
    QStringList journal;
    auto *owner = Form::create<SampleForm>(nullptr, &journal);
    owner->setObjectName(u"owner"_s);
    auto *owned = Form::create<SampleForm>(owner, &journal);
    owned->setObjectName(u"owned"_s);
    QVERIFY(owned->isWindow());
    owner->dispose();
    QCOMPARE(journal.mid(2), QStringList({u"destroy owner"_s, u"destroy owned"_s}));
}

void FormTest::releaseRunsDestroyStepLater()
{
    QStringList journal;
    QPointer<SampleForm> form = Form::create<SampleForm>(nullptr, &journal);
    form->release();
    QVERIFY(form);
    QCOMPARE(journal.size(), 1);
    QTRY_VERIFY(!form);
    QCOMPARE(journal.last(), u"destroy SampleForm"_s);
}

void FormTest::showModalReturnsTheResultSet()
{
    QStringList journal;
    std::unique_ptr<SampleForm> form(Form::create<SampleForm>(nullptr, &journal));
    ModalAnswer answer(ModalAnswer::byObjectName(u"SampleForm"_s),
                       ModalAnswer::clickButton(u"okButton"_s));
    QCOMPARE(form->showModal(), mrOk);
    KORVA_VERIFY_ANSWERED(answer);
    QVERIFY(!form->isVisible());
    QVERIFY(!form->isShownModal());
    QCOMPARE(journal, QStringList({u"create"_s, u"show"_s}));
}

void FormTest::closeOnModalFormEndsWithCancel()
{
    std::unique_ptr<SampleForm> form(Form::create<SampleForm>(nullptr));
    ModalAnswer answer(ModalAnswer::byObjectName(u"SampleForm"_s),
                       [](QWidget *window) { window->close(); });
    QCOMPARE(form->showModal(), mrCancel);
    KORVA_VERIFY_ANSWERED(answer);
}

void FormTest::closeQueryAndCloseStepCanKeepModalFormOpen_data()
{
    QTest::addColumn<bool>("refuseInCloseQuery");
    QTest::newRow("close query says no") << true;
    QTest::newRow("close step says none") << false;
}

void FormTest::closeQueryAndCloseStepCanKeepModalFormOpen()
{
    QFETCH(bool, refuseInCloseQuery);
    std::unique_ptr<SampleForm> form(Form::create<SampleForm>(nullptr));
    int refusals = 0;
    if (refuseInCloseQuery) {
        form->setOnCloseQuery(
            [&refusals](QObject *, bool &canClose) { canClose = refusals++ > 0; });
    } else {
        form->setOnClose([&refusals](QObject *, CloseAction &action) {
            if (refusals++ == 0)
                action = CloseAction::None;
        });
    }
    bool stillOpenAfterFirstClick = false;
    ModalAnswer answer(ModalAnswer::byObjectName(u"SampleForm"_s), [&](QWidget *window) {
        auto *button = window->findChild<QPushButton *>(u"okButton"_s);
        QTest::mouseClick(button, Qt::LeftButton);
        stillOpenAfterFirstClick = window->isVisible();
        QTest::mouseClick(button, Qt::LeftButton);
    });
    QCOMPARE(form->showModal(), mrOk);
    KORVA_VERIFY_ANSWERED(answer);
    QVERIFY(stillOpenAfterFirstClick);
    QCOMPARE(refusals, 2);
}

void FormTest::showModalOnVisibleFormFails()
{
    std::unique_ptr<SampleForm> form(Form::create<SampleForm>(nullptr));
    form->showNonModal();
    QVERIFY_THROWS_EXCEPTION(std::logic_error, form->showModal());
    QVERIFY(form->isVisible());
}

void FormTest::showStepFailureLeavesShowModalAndShowsNothing()
{
    std::unique_ptr<SampleForm> form(Form::create<SampleForm>(nullptr));
    form->setOnShow([](QObject *) { throw std::runtime_error("no company"); });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, form->showModal());
    QVERIFY(!form->isVisible());
    QVERIFY(!form->isShownModal());
}

void FormTest::showStepChoosingTheAnswerEndsAtOnce()
{
    std::unique_ptr<SampleForm> form(Form::create<SampleForm>(nullptr));
    form->setOnShow([&form](QObject *) { form->setModalResult(mrIgnore); });
    ModalAnswer noWindowExpected(ModalAnswer::anyModal(), ModalAnswer::doNothing(), 200);
    QCOMPARE(form->showModal(), mrIgnore);
    QVERIFY(!form->isVisible());
    QTRY_COMPARE(noWindowExpected.failure(), u"no modal window came within 200 ms"_s);
}

void FormTest::nonModalClose_data()
{
    QTest::addColumn<CloseAction>("action");
    QTest::addColumn<bool>("canClose");
    QTest::addColumn<bool>("visibleAfter");
    QTest::addColumn<bool>("aliveAfter");
    QTest::newRow("hide") << CloseAction::Hide << true << false << true;
    QTest::newRow("none") << CloseAction::None << true << true << true;
    QTest::newRow("free") << CloseAction::Free << true << false << false;
    QTest::newRow("refused by close query") << CloseAction::Free << false << true << true;
}

void FormTest::nonModalClose()
{
    QFETCH(CloseAction, action);
    QFETCH(bool, canClose);
    QFETCH(bool, visibleAfter);
    QFETCH(bool, aliveAfter);
    QStringList journal;
    QPointer<SampleForm> form = Form::create<SampleForm>(nullptr, &journal);
    form->setOnCloseQuery([canClose](QObject *, bool &answer) { answer = canClose; });
    form->setOnClose([action](QObject *, CloseAction &chosen) { chosen = action; });
    form->showNonModal();
    QVERIFY(QTest::qWaitForWindowExposed(form));

    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(bool(form), aliveAfter);
    if (form) {
        QCOMPARE(form->isVisible(), visibleAfter);
        form->dispose();
    } else {
        QCOMPARE(journal.last(), u"destroy SampleForm"_s);
    }
}

void FormTest::escapeDoesNotCloseAPlainForm()
{
    std::unique_ptr<SampleForm> form(Form::create<SampleForm>(nullptr));
    form->showNonModal();
    form->first->setFocus();
    QTest::keyClick(form->first, Qt::Key_Escape);
    QVERIFY(form->isVisible());
}

void FormTest::keyOrderIsMenuPreviewControlThenCharacter()
{
    std::unique_ptr<SampleForm> form(Form::create<SampleForm>(nullptr));
    QStringList order;
    form->setKeyPreview(true);
    form->setOnKeyDown([&order](QObject *, int &key, Qt::KeyboardModifiers) {
        order << u"form down %1"_s.arg(key == Qt::Key_A);
    });
    form->setOnKeyPress([&order](QObject *, QChar &key) { order << u"form press "_s + key; });
    ControlEvents *events = ControlEvents::of(form->first);
    events->setOnKeyDown([&order](QObject *sender, int &, Qt::KeyboardModifiers) {
        order << u"control down "_s + sender->objectName();
    });
    events->setOnKeyPress([&order](QObject *, QChar &key) { order << u"control press "_s + key; });
    form->showNonModal();
    form->first->setFocus();

    QTest::keyClick(form->first, Qt::Key_A);
    QCOMPARE(order, QStringList({u"form down 1"_s, u"control down first"_s, u"form press a"_s,
                                 u"control press a"_s}));
    QCOMPARE(form->first->text(), u"a"_s);
}

void FormTest::previewCanSwallowKeys_data()
{
    QTest::addColumn<bool>("swallowInKeyDown");
    QTest::addColumn<bool>("swallowInKeyPress");
    QTest::addColumn<QString>("textAfter");
    QTest::newRow("nothing swallowed") << false << false << u"x"_s;
    QTest::newRow("key down swallowed") << true << false << QString();
    QTest::newRow("character swallowed") << false << true << QString();
}

void FormTest::previewCanSwallowKeys()
{
    QFETCH(bool, swallowInKeyDown);
    QFETCH(bool, swallowInKeyPress);
    QFETCH(QString, textAfter);
    std::unique_ptr<SampleForm> form(Form::create<SampleForm>(nullptr));
    form->setKeyPreview(true);
    form->setOnKeyDown([=](QObject *, int &key, Qt::KeyboardModifiers) {
        if (swallowInKeyDown)
            key = 0;
    });
    form->setOnKeyPress([=](QObject *, QChar &key) {
        if (swallowInKeyPress)
            key = QChar();
    });
    form->showNonModal();
    form->first->setFocus();
    QTest::keyClick(form->first, Qt::Key_X);
    QCOMPARE(form->first->text(), textAfter);
}

void FormTest::enterOnFocusedPushButtonClicksIt()
{
    std::unique_ptr<SampleForm> form(Form::create<SampleForm>(nullptr));
    form->setKeyPreview(true);
    bool previewSawEnter = false;
    form->setOnKeyPress([&previewSawEnter](QObject *, QChar &key) {
        previewSawEnter = key == u'\r';
        key = QChar();
    });
    QSignalSpy clicks(form->okButton, &QPushButton::clicked);
    form->showNonModal();
    form->okButton->setFocus();
    QTest::keyClick(form->okButton, Qt::Key_Return);
    QCOMPARE(clicks.size(), 1);
    QVERIFY(!previewSawEnter);
}

void FormTest::shortcutGoesToNearestMenuThatHasIt_data()
{
    QTest::addColumn<bool>("innerItemHidden");
    QTest::addColumn<bool>("innerItemDisabled");
    QTest::addColumn<QString>("expected");
    QTest::newRow("control's menu first") << false << false << u"inner"_s;
    QTest::newRow("hidden item keeps its shortcut") << true << false << u"inner"_s;
    QTest::newRow("disabled item lets it through to the window's") << false << true << u"outer"_s;
}

void FormTest::shortcutGoesToNearestMenuThatHasIt()
{
    QFETCH(bool, innerItemHidden);
    QFETCH(bool, innerItemDisabled);
    QFETCH(QString, expected);
    std::unique_ptr<SampleForm> form(Form::create<SampleForm>(nullptr));
    QStringList triggered;
    auto *outer = new PopupMenu(form.get(), u"outer"_s);
    QAction *outerItem = outer->addItem(u"outerItem"_s, u"&Sair"_s, QKeySequence(Qt::Key_Escape));
    outer->attachTo(form.get());
    auto *inner = new PopupMenu(form.get(), u"inner"_s);
    QAction *innerItem = inner->addItem(u"innerItem"_s, u"&Não"_s, QKeySequence(Qt::Key_Escape));
    inner->attachTo(form->first);
    innerItem->setVisible(!innerItemHidden);
    innerItem->setEnabled(!innerItemDisabled);
    korva::ui::connect(outerItem, &QAction::triggered, form.get(),
                       [&triggered] { triggered << u"outer"_s; });
    korva::ui::connect(innerItem, &QAction::triggered, form.get(),
                       [&triggered] { triggered << u"inner"_s; });
    form->showNonModal();
    form->first->setFocus();

    QTest::keyClick(form->first, Qt::Key_Escape);
    QCOMPARE(triggered, QStringList{expected});

    // From a control without a menu, the window's menu answers.
    triggered.clear();
    form->second->setFocus();
    QTest::keyClick(form->second, Qt::Key_Escape);
    QCOMPARE(triggered, QStringList{u"outer"_s});
}

void FormTest::bothEnterKeysReachAnEnterShortcut_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("main Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void FormTest::bothEnterKeysReachAnEnterShortcut()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    std::unique_ptr<SampleForm> form(Form::create<SampleForm>(nullptr));
    auto *menu = new PopupMenu(form.get(), u"PopupMenu1"_s);
    QAction *close = menu->addItem(u"Fechar1"_s, u"Fechar"_s, QKeySequence(Qt::Key_Return));
    menu->attachTo(form->first);
    QSignalSpy triggered(close, &QAction::triggered);
    form->showNonModal();
    form->first->setFocus();
    QTest::keyClick(form->first, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(triggered.size(), 1);
}

void FormTest::exitRunsOnFocusMovesButNotForModalWindows()
{
    std::unique_ptr<SampleForm> form(Form::create<SampleForm>(nullptr));
    int exits = 0;
    ControlEvents::of(form->first)->setOnExit([&exits](QObject *) { ++exits; });
    form->showNonModal();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->first->setFocus();

    std::unique_ptr<SampleForm> box(Form::create<SampleForm>(nullptr));
    box->setObjectName(u"box"_s);
    ModalAnswer answer(ModalAnswer::byObjectName(u"box"_s),
                       ModalAnswer::clickButton(u"okButton"_s));
    box->showModal();
    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(exits, 0);

    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->first, Qt::Key_Tab);
    QCOMPARE(form->focusWidget(), form->second);
    QCOMPARE(exits, 1);
}

KORVA_TEST_MAIN(FormTest)
#include "tst_form.moc"
