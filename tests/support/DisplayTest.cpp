#include "tests/support/DisplayTest.h"

using namespace Qt::StringLiterals;

namespace korva::test {

namespace {

QString &missingReason()
{
    static QString reason;
    return reason;
}

} // namespace

void useDisplay(const display::VirtualDisplay &display)
{
    if (display.isRunning()) {
        display.useForQt();
        return;
    }
    missingReason() = display.failure();
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

void prepareDisplayApplication()
{
    // A blinking caret would show in one picture and not in the other.
    QApplication::setCursorFlashTime(0);
}

QString displayMissing()
{
    return missingReason();
}

} // namespace korva::test
