#include "platform/ui/Bevel.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ModuleApplication.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"
#include "screens/C_Form5.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/Rendering.h"
#include "tests/support/TestEnvironment.h"

#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <memory>

using namespace korva::ui;
using namespace korva::test;
using namespace Qt::StringLiterals;

namespace {

// A screen with one control of every kind the Enter key treats differently.
class EntryScreen : public TF_Single_Form5
{
public:
    explicit EntryScreen(QWidget *owner = nullptr) : TF_Single_Form5(owner)
    {
        setObjectName(u"F_EntryScreen"_s);
        setCaption(u"Entrada"_s);
        setClientSize(600, 400);
        for (int i = 0; i < 3; ++i) {
            auto *edit = new QLineEdit(this);
            edit->setObjectName(u"edt%1"_s.arg(i));
            edit->setGeometry(10, 50 + 30 * i, 150, 22);
            edits.append(edit);
        }
        memo = new QPlainTextEdit(this);
        memo->setObjectName(u"memo"_s);
        memo->setGeometry(200, 50, 150, 80);
        model.setColumnCount(3);
        model.setRowCount(2);
        grid = new DataGrid(this, u"grid"_s);
        grid->setModel(&model);
        grid->setGeometry(10, 150, 300, 100);
        view = new GridView(this, u"view"_s);
        view->setModel(&model);
        view->setGeometry(320, 150, 260, 100);
        setTabOrder(edits[0], edits[1]);
        setTabOrder(edits[1], edits[2]);
        setTabOrder(edits[2], memo);
        setTabOrder(memo, grid);
        setTabOrder(grid, view);
    }

    QList<QLineEdit *> edits;
    QPlainTextEdit *memo;
    QStandardItemModel model;
    DataGrid *grid;
    GridView *view;
};

// A screen whose exit button has a clean-up of its own before the base's close.
class ScreenWithOwnExit : public TF_Single_Form5
{
public:
    using TF_Single_Form5::TF_Single_Form5;

    void B_SairClick(QObject *Sender) override
    {
        ++ownExitClicks;
        if (closeAfterwards)
            TF_Single_Form5::B_SairClick(Sender);
    }

    int ownExitClicks = 0;
    bool closeAfterwards = false;
};

// A descendant that chains to the base create step, which lets waiting messages run first.
class ScreenCreatedAfterWaitingMessages : public TF_Single_Form5
{
public:
    explicit ScreenCreatedAfterWaitingMessages(QWidget *owner, const bool *waitingMessageRan)
        : TF_Single_Form5(owner), m_waitingMessageRan(waitingMessageRan)
    {
    }

    void FormCreate(QObject *Sender) override
    {
        TF_Single_Form5::FormCreate(Sender);
        sawWaitingMessage = *m_waitingMessageRan;
    }

    bool sawWaitingMessage = false;

private:
    const bool *m_waitingMessageRan;
};

QString geometryText(const QWidget *widget)
{
    const QRect r = widget->geometry();
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

template <typename T> std::unique_ptr<T> shownScreen()
{
    std::unique_ptr<T> screen(Form::create<T>(nullptr));
    screen->showNonModal();
    if (!QTest::qWaitForWindowActive(screen.get()))
        qWarning("the screen did not become active");
    return screen;
}

} // namespace

class BaseFormsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frameHasItsToolBarStrip();
    void singleScreenAddsExitButtonAndMenu();
    void enterInSingleLineFieldMovesToNextField_data();
    void enterInSingleLineFieldMovesToNextField();
    void enterInMultiLineTextInsertsLineBreak();
    void enterInClassicGridAdvancesColumnAndReachesGrid_data();
    void enterInClassicGridAdvancesColumnAndReachesGrid();
    void enterInGridViewLeavesFocusThere();
    void escapeRunsTheScreensOwnExitHandler();
    void escapeAndAltSCloseAModalScreenWithCancel_data();
    void escapeAndAltSCloseAModalScreenWithCancel();
    void exitHidesANonModalScreen();
    void createStepRunsAfterWaitingMessages();
    void rendersTheBaseScreen();
};

void BaseFormsTest::frameHasItsToolBarStrip()
{
    std::unique_ptr<TF_Global_Form5> frame(Form::create<TF_Global_Form5>(nullptr));
    QCOMPARE(frame->caption(), u"<Inserir um Título>"_s);
    QCOMPARE(frame->clientSize(), QSize(398, 210));
    QCOMPARE(frame->borderStyle(), BorderStyle::Single);
    QCOMPARE(frame->position(), FormPosition::ScreenCenter);
    QCOMPARE(frame->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(QFontInfo(frame->font()).family(), u"Liberation Sans"_s);
    frame->showNonModal();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));

    QCOMPARE(geometryText(frame->Panel_ToolBar), u"0,0 398x37"_s);
    QCOMPARE(geometryText(frame->Panel_TopToolBar), u"0,0 398x5"_s);
    QCOMPARE(geometryText(frame->ToolBar1), u"0,5 398x30"_s);
    QCOMPARE(geometryText(frame->Bevel_Panel), u"0,34 398x3"_s);
    QCOMPARE(frame->Bevel_Panel->shape(), BevelShape::BottomLine);
    QCOMPARE(frame->ToolBar1->buttonWidth(), 70);
    QCOMPARE(frame->ToolBar1->buttonHeight(), 26);
    QCOMPARE(frame->Panel_Separator_1->size(), QSize(1, 26));
    QCOMPARE(frame->Panel_ToolBar->color(), QColor(Qt::white));
}

void BaseFormsTest::singleScreenAddsExitButtonAndMenu()
{
    auto screen = shownScreen<TF_Single_Form5>();
    QCOMPARE(screen->borderStyle(), BorderStyle::Sizeable);
    QCOMPARE(screen->borderIcons(), BorderIcon::SystemMenu | BorderIcon::Minimize);
    QVERIFY(screen->keyPreview());
    QCOMPARE(screen->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(geometryText(screen->B_Sair), u"1,2 65x26"_s);
    QCOMPARE(screen->B_Sair->caption(), u"&Sair"_s);
    QCOMPARE(screen->B_Sair->toolTip(), u"Fechar a tela"_s);
    QCOMPARE(screen->B_Sair->numGlyphs(), 2);
    QVERIFY(screen->B_Sair->font().bold());
    QCOMPARE(screen->B_Sair->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    QCOMPARE(PopupMenu::of(screen.get()), screen->PopupMenu3);
    QCOMPARE(PopupMenu::shortcutOf(screen->Sair1), QKeySequence(Qt::Key_Escape));
}

void BaseFormsTest::enterInSingleLineFieldMovesToNextField_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("expectedFocus");
    QTest::newRow("first field") << 0 << u"edt1"_s;
    QTest::newRow("middle field") << 1 << u"edt2"_s;
    QTest::newRow("last field of the tab order wraps") << -1 << u"edt0"_s;
}

void BaseFormsTest::enterInSingleLineFieldMovesToNextField()
{
    QFETCH(int, from);
    QFETCH(QString, expectedFocus);
    auto screen = shownScreen<EntryScreen>();
    if (from < 0) {
        // The last control of the tab order is the grid view; make an edit the last one.
        screen->memo->setEnabled(false);
        screen->grid->setEnabled(false);
        screen->view->setEnabled(false);
        from = 2;
    }
    QLineEdit *edit = screen->edits[from];
    edit->setFocus();
    edit->setText(u"abc"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(screen->focusWidget()->objectName(), expectedFocus);
    QCOMPARE(edit->text(), u"abc"_s);
}

void BaseFormsTest::enterInMultiLineTextInsertsLineBreak()
{
    auto screen = shownScreen<EntryScreen>();
    screen->memo->setFocus();
    QTest::keyClicks(screen->memo, u"um"_s);
    QTest::keyClick(screen->memo, Qt::Key_Return);
    QTest::keyClicks(screen->memo, u"dois"_s);
    QCOMPARE(screen->memo->toPlainText(), u"um\ndois"_s);
    QCOMPARE(screen->focusWidget(), screen->memo);
}

void BaseFormsTest::enterInClassicGridAdvancesColumnAndReachesGrid_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("expected");
    QTest::newRow("first column") << 0 << 1;
    QTest::newRow("last of three wraps to the first") << 2 << 0;
}

void BaseFormsTest::enterInClassicGridAdvancesColumnAndReachesGrid()
{
    QFETCH(int, selected);
    QFETCH(int, expected);
    auto screen = shownScreen<EntryScreen>();
    screen->grid->setFocus();
    screen->grid->setSelectedIndex(selected);
    QSignalSpy activated(screen->grid, &QAbstractItemView::activated);
    QTest::keyClick(screen->grid, Qt::Key_Return);
    QCOMPARE(screen->grid->selectedIndex(), expected);
    QCOMPARE(activated.size(), 1);
    QCOMPARE(screen->focusWidget(), screen->grid);
}

void BaseFormsTest::enterInGridViewLeavesFocusThere()
{
    auto screen = shownScreen<EntryScreen>();
    screen->view->setFocus();
    screen->view->setCurrentIndex(screen->model.index(0, 0));
    QSignalSpy activated(screen->view, &QAbstractItemView::activated);
    QTest::keyClick(screen->view, Qt::Key_Return);
    QCOMPARE(screen->focusWidget(), screen->view);
    QCOMPARE(activated.size(), 1);
}

void BaseFormsTest::escapeRunsTheScreensOwnExitHandler()
{
    auto screen = shownScreen<ScreenWithOwnExit>();
    auto *edit = new QLineEdit(screen.get());
    edit->setGeometry(10, 50, 100, 22);
    edit->show();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(screen->ownExitClicks, 1);
    QVERIFY(screen->isVisible());
}

void BaseFormsTest::escapeAndAltSCloseAModalScreenWithCancel_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Alt+S") << (Qt::AltModifier | Qt::Key_S).toCombined();
}

void BaseFormsTest::escapeAndAltSCloseAModalScreenWithCancel()
{
    QFETCH(int, key);
    std::unique_ptr<ScreenWithOwnExit> screen(Form::create<ScreenWithOwnExit>(nullptr));
    screen->setObjectName(u"F_Modal"_s);
    screen->closeAfterwards = true;
    ModalAnswer answer(ModalAnswer::byObjectName(u"F_Modal"_s), ModalAnswer::pressKeys({key}));
    QCOMPARE(screen->showModal(), mrCancel);
    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(screen->ownExitClicks, 1);
}

void BaseFormsTest::exitHidesANonModalScreen()
{
    auto screen = shownScreen<TF_Single_Form5>();
    QTest::mouseClick(screen->B_Sair, Qt::LeftButton);
    QVERIFY(!screen->isVisible());
}

void BaseFormsTest::createStepRunsAfterWaitingMessages()
{
    bool waitingMessageRan = false;
    QMetaObject::invokeMethod(
        this, [&waitingMessageRan] { waitingMessageRan = true; }, Qt::QueuedConnection);
    std::unique_ptr<ScreenCreatedAfterWaitingMessages> screen(
        Form::create<ScreenCreatedAfterWaitingMessages>(nullptr, &waitingMessageRan));
    QVERIFY(screen->sawWaitingMessage);
}

void BaseFormsTest::rendersTheBaseScreen()
{
    std::unique_ptr<TF_Single_Form5> screen(Form::create<TF_Single_Form5>(nullptr));
    const QString path = renderPath(u"TF_Single_Form5"_s);
    QVERIFY(renderToPng(screen.get(), path));
    const QImage image(path);
    QCOMPARE(image.size(), QSize(398, 210));
    // The strip is white, the body button-face.
    QCOMPARE(image.pixelColor(300, 20), QColor(Qt::white));
    QCOMPARE(image.pixelColor(200, 150), QColor(240, 240, 240));
}

KORVA_TEST_MAIN(BaseFormsTest)
#include "tst_baseforms.moc"
