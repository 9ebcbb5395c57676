#include "platform/ui/BandedScrollBar.h"
#include "platform/ui/Button.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DockLayout.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/KeyNames.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/ScreenCursor.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/TestEnvironment.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

using namespace korva::ui;
using namespace korva::test;
using namespace Qt::StringLiterals;

namespace {

// A record source whose current record the test moves by hand.
class FakeRecord final : public QObject
{
    Q_OBJECT

public:
    QString displayText(const QString &fieldName) const { return m_values.value(fieldName); }
    void moveTo(QHash<QString, QString> values)
    {
        m_values = std::move(values);
        Q_EMIT recordChanged();
    }

Q_SIGNALS:
    void recordChanged();

private:
    QHash<QString, QString> m_values;
};

QString geometryText(const QWidget *widget)
{
    const QRect r = widget->geometry();
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A control of the kind a disabled-look row names, with a caption, on `screen`.
QWidget *captionedControl(const QString &kind, QWidget *screen)
{
    if (kind.endsWith(u"speed button"_s)) {
        auto *button = new SpeedButton(screen, u"B_DetalhesEtiqueta"_s);
        button->setCaption(u"Detalhes"_s);
        button->setFlat(kind.startsWith(u"flat"_s));
        return button;
    }
    if (kind == u"button"_s) {
        auto *button = new Button(screen, u"B_Ok"_s);
        button->setCaption(u"Detalhes"_s);
        return button;
    }
    auto *box = new CheckBox(screen, u"cbCodBarManual"_s);
    box->setText(u"Informar Manualmente"_s);
    box->setChecked(true);
    return box;
}

} // namespace

class ControlsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkBoxClickRunsForUserAndCode_data();
    void checkBoxClickRunsForUserAndCode();
    void radioButtonCheckedByCodeClicks();
    void speedButtonClick_data();
    void speedButtonClick();
    void speedButtonGlyphStripGivesNormalAndDisabledPictures();
    void disabledControlsAreGreyedWithAnEmbossedCaption_data();
    void disabledControlsAreGreyedWithAnEmbossedCaption();
    void repaintingADisabledControlLeavesThePixmapCacheAlone_data();
    void repaintingADisabledControlLeavesThePixmapCacheAlone();
    void dockedAndAnchoredChildrenFollowTheirParent();
    void panelChildrenDockInsideBevelsAndBorder();
    void toolBarPlacesItemsSideBySide();
    void dataTextFollowsTheCurrentRecord();
    void screenCursorOverridesAndRestores();
    void clipboardKeepsTheText();
    void messageDialogShowsExactText_data();
    void messageDialogShowsExactText();
    void windowsFontsMapToInstalledFonts_data();
    void windowsFontsMapToInstalledFonts();
    void bandedScrollBarLooksLikeQtsOwn_data();
    void bandedScrollBarLooksLikeQtsOwn();
    void keysAreNamedAsTheKeyboardsPrintThem_data();
    void keysAreNamedAsTheKeyboardsPrintThem();
};

void ControlsTest::keysAreNamedAsTheKeyboardsPrintThem_data()
{
    QTest::addColumn<QKeySequence>("teclas");
    QTest::addColumn<QString>("idioma");
    QTest::addColumn<QString>("texto");
    QTest::newRow("Enter, not Return")
        << QKeySequence(Qt::Key_Return) << u"Portuguese"_s << u"Enter"_s;
    QTest::newRow("keypad Enter") << QKeySequence(Qt::Key_Enter) << u"English"_s << u"Enter"_s;
    QTest::newRow("Esc") << QKeySequence(Qt::Key_Escape) << u"Spanish"_s << u"Esc"_s;
    QTest::newRow("a function key") << QKeySequence(Qt::Key_F3) << u"Portuguese"_s << u"F3"_s;
    QTest::newRow("Space in Portuguese")
        << QKeySequence(Qt::Key_Space) << u"Portuguese"_s << u"Espaço"_s;
    QTest::newRow("Space in Spanish")
        << QKeySequence(Qt::Key_Space) << u"Spanish"_s << u"Espacio"_s;
    QTest::newRow("Delete in Spanish") << QKeySequence(Qt::Key_Delete) << u"Spanish"_s << u"Supr"_s;
    QTest::newRow("modifiers before the key")
        << QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Delete) << u"Portuguese"_s
        << u"Ctrl+Shift+Del"_s;
    QTest::newRow("no language: the English names")
        << QKeySequence(Qt::Key_Space) << QString() << u"Space"_s;
}

void ControlsTest::keysAreNamedAsTheKeyboardsPrintThem()
{
    QFETCH(QKeySequence, teclas);
    QFETCH(QString, idioma);
    QTEST(korva::ui::keySequenceText(teclas, idioma), "texto");
}

void ControlsTest::checkBoxClickRunsForUserAndCode_data()
{
    QTest::addColumn<bool>("byUser");
    QTest::addColumn<bool>("initiallyChecked");
    QTest::addColumn<bool>("setTo");
    QTest::addColumn<int>("clicks");
    QTest::newRow("user ticks") << true << false << true << 1;
    QTest::newRow("code ticks") << false << false << true << 1;
    QTest::newRow("code unticks") << false << true << false << 1;
    QTest::newRow("code sets the same state") << false << true << true << 0;
}

void ControlsTest::checkBoxClickRunsForUserAndCode()
{
    QFETCH(bool, byUser);
    QFETCH(bool, initiallyChecked);
    QFETCH(bool, setTo);
    QFETCH(int, clicks);
    CheckBox box(nullptr, u"cbCodBarManual"_s);
    box.setText(u"Informar Manualmente"_s);
    box.resize(160, 20);
    box.setChecked(initiallyChecked);
    QSignalSpy spy(&box, &QAbstractButton::clicked);
    if (byUser)
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, 10));
    else
        box.setChecked(setTo);
    QCOMPARE(box.isChecked(), setTo);
    QCOMPARE(spy.size(), clicks);
}

void ControlsTest::radioButtonCheckedByCodeClicks()
{
    QWidget group;
    RadioButton first(&group, u"first"_s);
    RadioButton second(&group, u"second"_s);
    first.setChecked(true);
    QSignalSpy firstClicks(&first, &QAbstractButton::clicked);
    QSignalSpy secondClicks(&second, &QAbstractButton::clicked);
    second.setChecked(true);
    QVERIFY(!first.isChecked());
    QCOMPARE(secondClicks.size(), 1);
    QCOMPARE(firstClicks.size(), 0);
}

void ControlsTest::speedButtonClick_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("byAltKey");
    QTest::addColumn<int>("clicks");
    QTest::newRow("code clicks an enabled button") << true << false << 1;
    QTest::newRow("code clicks a disabled button") << false << false << 1;
    QTest::newRow("Alt+letter clicks at once") << true << true << 1;
    QTest::newRow("Alt+letter leaves a disabled button") << false << true << 0;
}

void ControlsTest::speedButtonClick()
{
    QFETCH(bool, enabled);
    QFETCH(bool, byAltKey);
    QFETCH(int, clicks);
    QWidget window;
    window.resize(200, 60);
    auto *button = new SpeedButton(&window, u"btnLocalizar"_s);
    button->setCaption(u"<F9> &Localizar"_s);
    button->setGeometry(0, 0, 95, 22);
    button->setEnabled(enabled);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QSignalSpy spy(button, &QAbstractButton::clicked);
    if (byAltKey)
        QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
    else
        button->click();
    QCOMPARE(spy.size(), clicks);
}

void ControlsTest::speedButtonGlyphStripGivesNormalAndDisabledPictures()
{
    QPixmap strip(32, 16);
    QPainter painter(&strip);
    painter.fillRect(0, 0, 16, 16, Qt::red);
    painter.fillRect(16, 0, 16, 16, Qt::blue);
    painter.end();
    SpeedButton button(nullptr, u"B_Sair"_s);
    button.setNumGlyphs(2);
    button.setGlyph(strip);
    QCOMPARE(button.iconSize(), QSize(16, 16));
    QCOMPARE(button.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    const QImage normal = button.icon().pixmap(16, 16, QIcon::Normal).toImage();
    const QImage disabled = button.icon().pixmap(16, 16, QIcon::Disabled).toImage();
    QCOMPARE(normal.pixelColor(8, 8), QColor(Qt::red));
    QCOMPARE(disabled.pixelColor(8, 8), QColor(Qt::blue));
}

void ControlsTest::disabledControlsAreGreyedWithAnEmbossedCaption_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("flat speed button") << u"flat speed button"_s;
    QTest::newRow("speed button") << u"speed button"_s;
    QTest::newRow("button") << u"button"_s;
    QTest::newRow("ticked check box") << u"check box"_s;
}

void ControlsTest::disabledControlsAreGreyedWithAnEmbossedCaption()
{
    QFETCH(QString, kind);
    QWidget screen;
    setBackgroundColor(&screen, systemColor(SystemColor::clBtnFace));
    screen.resize(200, 60);
    QColor captionColor = clNavy();
    QWidget *control = captionedControl(kind, &screen);
    if (kind == u"check box"_s)
        captionColor = clBlack();
    setTextColor(control, captionColor);
    control->setGeometry(10, 10, 180, 24);
    control->setFont(pointFont(u"MS Sans Serif"_s, 10, FontStyle::Bold));
    const QImage enabled = control->grab().toImage();
    control->setEnabled(false);
    const QImage disabled = control->grab().toImage();

    QVERIFY(disabled != enabled);
    const auto count = [&](const QColor &color) {
        int pixels = 0;
        for (int y = 0; y < disabled.height(); ++y)
            for (int x = 0; x < disabled.width(); ++x)
                pixels += disabled.pixelColor(x, y).rgb() == color.rgb() ? 1 : 0;
        return pixels;
    };
    // Where the enabled control shows its face, the embossed caption is whiter than that face.
    int highlighted = 0;
    for (int y = 0; y < disabled.height(); ++y)
        for (int x = 0; x < disabled.width(); ++x) {
            const int face = qGray(enabled.pixel(x, y));
            highlighted += face > 200 && qGray(disabled.pixel(x, y)) > face + 6 ? 1 : 0;
        }
    // Neither caption nor tick in the enabled colour; the caption in shadow over highlight.
    QCOMPARE(count(captionColor), 0);
    QVERIFY(count(systemColor(SystemColor::clBtnShadow)) > 20);
    QVERIFY2(highlighted > 20, qPrintable(QString::number(highlighted)));
}

void ControlsTest::repaintingADisabledControlLeavesThePixmapCacheAlone_data()
{
    disabledControlsAreGreyedWithAnEmbossedCaption_data();
}

// A screen repaints its disabled controls on every reading: each paint adding to Qt's pixmap
// cache would grow the process by a picture a reading until the cache's limit.
void ControlsTest::repaintingADisabledControlLeavesThePixmapCacheAlone()
{
    QFETCH(QString, kind);
    QWidget screen;
    screen.resize(200, 60);
    QWidget *control = captionedControl(kind, &screen);
    control->setGeometry(10, 10, 180, 24);
    control->setEnabled(false);
    control->grab();
    const int limit = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(64);
    QPixmap sentinel(8, 8);
    sentinel.fill(Qt::red);
    const QPixmapCache::Key key = QPixmapCache::insert(sentinel);
    for (int paint = 0; paint < 300; ++paint)
        control->grab();
    QPixmap found;
    const bool kept = QPixmapCache::find(key, &found);
    QPixmapCache::setCacheLimit(limit);
    QVERIFY(kept);
}

void ControlsTest::dockedAndAnchoredChildrenFollowTheirParent()
{
    QWidget parent;
    parent.resize(400, 300);
    auto *top = new QWidget(&parent);
    top->resize(10, 37);
    auto *bottom = new QWidget(&parent);
    bottom->resize(10, 20);
    auto *right = new QWidget(&parent);
    right->resize(100, 10);
    auto *client = new QWidget(&parent);
    auto *anchored = new QWidget(&parent);
    anchored->setGeometry(10, 100, 50, 60);
    DockLayout::dock(top, Dock::Top);
    DockLayout::dock(bottom, Dock::Bottom);
    DockLayout::dock(right, Dock::Right);
    DockLayout::dock(client, Dock::Client);
    DockLayout::anchor(anchored, Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);

    parent.resize(500, 400);
    parent.layout()->activate();
    QCOMPARE(geometryText(top), u"0,0 500x37"_s);
    QCOMPARE(geometryText(bottom), u"0,380 500x20"_s);
    QCOMPARE(geometryText(right), u"400,37 100x343"_s);
    QCOMPARE(geometryText(client), u"0,37 400x343"_s);
    QCOMPARE(geometryText(anchored), u"10,100 50x160"_s);
}

void ControlsTest::panelChildrenDockInsideBevelsAndBorder()
{
    Panel panel(nullptr, u"Panel1"_s);
    panel.resize(200, 100);
    panel.setBevelInner(BevelCut::Lowered);
    panel.setBorderWidth(4);
    auto *child = new QWidget(&panel);
    DockLayout::dock(child, Dock::Client);
    panel.layout()->activate();
    QCOMPARE(geometryText(child), u"6,6 188x88"_s);
}

void ControlsTest::toolBarPlacesItemsSideBySide()
{
    ToolBar bar(nullptr, u"ToolBar1"_s);
    bar.resize(400, 30);
    bar.setButtonHeight(26);
    auto *separator = new QWidget;
    separator->resize(1, 10);
    auto *exit = new SpeedButton(nullptr, u"B_Sair"_s);
    exit->resize(65, 10);
    bar.addControl(separator);
    bar.addControl(exit);
    QWidget *divider = bar.addDivider(u"ToolButton1"_s, 8);
    QCOMPARE(geometryText(exit), u"1,2 65x26"_s);
    QCOMPARE(geometryText(divider), u"66,2 8x26"_s);

    bar.setButtonHeight(22);
    QCOMPARE(exit->height(), 22);
    QCOMPARE(bar.controls().size(), 3);
}

void ControlsTest::dataTextFollowsTheCurrentRecord()
{
    FakeRecord record;
    DBText text(nullptr, u"txtProduto"_s);
    record.moveTo({{u"DESCRICAO"_s, u"1010 - PICANHA"_s}});
    text.bind(&record, u"DESCRICAO"_s);
    QCOMPARE(text.text(), u"1010 - PICANHA"_s);
    record.moveTo({});
    QCOMPARE(text.text(), QString());
    record.moveTo({{u"DESCRICAO"_s, u"2020 - ALCATRA"_s}});
    QCOMPARE(text.text(), u"2020 - ALCATRA"_s);

    FakeRecord other;
    other.moveTo({{u"DESCRICAO"_s, u"3030 - COSTELA"_s}});
    text.bind(&other, u"DESCRICAO"_s);
    record.moveTo({{u"DESCRICAO"_s, u"ignored"_s}});
    QCOMPARE(text.text(), u"3030 - COSTELA"_s);
}

void ControlsTest::screenCursorOverridesAndRestores()
{
    QCOMPARE(ScreenCursor::current(), Cursor::Default);
    ScreenCursor::set(Cursor::HandPoint);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    ScreenCursor::set(Cursor::HourGlass);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ScreenCursor::set(Cursor::Default);
    QVERIFY(!QGuiApplication::overrideCursor());
    ScreenCursor::set(Cursor::Default);
    QCOMPARE(ScreenCursor::current(), Cursor::Default);
}

void ControlsTest::clipboardKeepsTheText()
{
    const QString text = u"****** Mensagem Exibida ******\r\nlinha\r\n"_s;
    Clipboard::setText(text);
    QCOMPARE(Clipboard::text(), text);
}

void ControlsTest::messageDialogShowsExactText_data()
{
    QTest::addColumn<MessageDialog::Kind>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("information") << MessageDialog::Kind::Information << u"Informação"_s;
    QTest::newRow("warning") << MessageDialog::Kind::Warning << u"Aviso"_s;
    QTest::newRow("error") << MessageDialog::Kind::Error << u"Erro"_s;
}

void ControlsTest::messageDialogShowsExactText()
{
    QFETCH(MessageDialog::Kind, kind);
    QFETCH(QString, title);
    const QString text = u"Data/hora do servidor é muito diferente do computador local."_s;
    ModalAnswer answer(ModalAnswer::byObjectName(u"MessageDialog"_s),
                       ModalAnswer::clickButton(u"OK"_s));
    QCOMPARE(MessageDialog::show(kind, text), mrOk);
    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(answer.seenText(), text);
    QCOMPARE(answer.seenTitle(), title);
}

void ControlsTest::windowsFontsMapToInstalledFonts_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("installed");
    QTest::newRow("MS Sans Serif") << u"MS Sans Serif"_s << u"Liberation Sans"_s;
    QTest::newRow("Arial") << u"Arial"_s << u"Liberation Sans"_s;
    QTest::newRow("Arial Narrow") << u"Arial Narrow"_s << u"Liberation Sans Narrow"_s;
    QTest::newRow("Tahoma") << u"Tahoma"_s << u"Liberation Sans"_s;
    QTest::newRow("Verdana") << u"Verdana"_s << u"DejaVu Sans"_s;
    QTest::newRow("Times New Roman") << u"Times New Roman"_s << u"Liberation Serif"_s;
}

void ControlsTest::windowsFontsMapToInstalledFonts()
{
    QFETCH(QString, family);
    QFETCH(QString, installed);
    const QFontInfo byPoints(pointFont(family, 8, FontStyle::Bold));
    QCOMPARE(byPoints.family(), installed);
    QVERIFY(byPoints.bold());
    const QFontInfo byPixels(pixelFont(family, 21));
    QCOMPARE(byPixels.family(), installed);
    QCOMPARE(byPixels.pixelSize(), 21);
}

void ControlsTest::bandedScrollBarLooksLikeQtsOwn_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("long list at the top") << 20 << 0 << 553 << true;
    QTest::newRow("long list halfway") << 20 << 9 << 553 << true;
    QTest::newRow("long list at the bottom") << 20 << 20 << 553 << true;
    QTest::newRow("nothing to scroll") << 0 << 0 << 553 << true;
    QTest::newRow("shorter than a band") << 3 << 1 << 50 << true;
    QTest::newRow("disabled") << 20 << 5 << 300 << false;
}

void ControlsTest::bandedScrollBarLooksLikeQtsOwn()
{
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, height);
    QFETCH(bool, enabled);
    std::unique_ptr<QStyle> classic(QStyleFactory::create(u"Windows"_s));
    QVERIFY(classic);
    BandedScrollBar banded(Qt::Vertical);
    QScrollBar plain(Qt::Vertical);
    for (QScrollBar *bar : {static_cast<QScrollBar *>(&banded), &plain}) {
        bar->setStyle(classic.get());
        bar->setRange(0, maximum);
        bar->setPageStep(3);
        bar->setValue(value);
        bar->setEnabled(enabled);
        bar->resize(16, height);
    }
    QCOMPARE(banded.grab().toImage(), plain.grab().toImage());
}

KORVA_TEST_MAIN(ControlsTest)
#include "tst_controls.moc"
