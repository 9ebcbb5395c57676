#include "tests/support/DisplayCapture.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/XInput.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;
namespace xinput = korva::test::xinput;

namespace {

// Paints its colour; a colour changed without a repaint shows only in a full render.
class Swatch final : public QWidget
{
public:
    QColor color = Qt::darkGreen;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), color); }
};

std::unique_ptr<QWidget> shownWindow(QWidget *content, const QRect &place)
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->addWidget(new QLabel(u"Histórico — 3 panels"_s, window.get()));
    layout->addWidget(content);
    window->setGeometry(place);
    window->show();
    return window;
}

} // namespace

// The real-display helpers themselves: a capture agrees with a render, a stale display is caught,
// real clicks arrive.
class DisplayCaptureTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { KORVA_REQUIRE_DISPLAY(); }
    void aPaintedWindowMatchesItsFullRender();
    void aWindowChangedWithoutARepaintIsCaught();
    void aWindowOnTopIsPartOfWhatIsCompared();
    void aClickThroughTheServerReachesTheButton();
};

void DisplayCaptureTest::aPaintedWindowMatchesItsFullRender()
{
    const auto window = shownWindow(new Swatch, QRect(50, 50, 300, 200));
    KORVA_VERIFY_DISPLAYED(window.get(), u"capture-matches"_s);
}

void DisplayCaptureTest::aWindowChangedWithoutARepaintIsCaught()
{
    auto *swatch = new Swatch;
    const auto window = shownWindow(swatch, QRect(50, 50, 300, 200));
    KORVA_VERIFY_DISPLAYED(window.get(), u"capture-before"_s);
    swatch->color = Qt::darkRed;
    const QString mismatch = korva::test::displayMismatch(window.get(), u"capture-stale"_s);
    QVERIFY2(mismatch.contains(u"differs from a full render"_s), qPrintable(mismatch));
}

void DisplayCaptureTest::aWindowOnTopIsPartOfWhatIsCompared()
{
    const auto under = shownWindow(new Swatch, QRect(50, 50, 400, 300));
    auto *blue = new Swatch;
    blue->color = Qt::darkBlue;
    const auto over = shownWindow(blue, QRect(150, 120, 200, 120));
    QVERIFY(QTest::qWaitForWindowExposed(over.get()));
    KORVA_VERIFY_DISPLAYED(under.get(), u"capture-covered"_s, {over.get()});
    QVERIFY(!korva::test::displayMismatch(under.get(), u"capture-covered-without-the-top-one"_s)
                 .isEmpty());
}

void DisplayCaptureTest::aClickThroughTheServerReachesTheButton()
{
    auto *button = new QPushButton(u"OK"_s);
    const auto window = shownWindow(button, QRect(50, 50, 200, 100));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QSignalSpy clicks(button, &QPushButton::clicked);
    KORVA_XINPUT(click(button));
    QTRY_COMPARE(clicks.count(), 1);
}

KORVA_DISPLAY_TEST_MAIN(DisplayCaptureTest)
#include "tst_capture.moc"
