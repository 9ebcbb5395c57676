#pragma once

#include "platform/display/VirtualDisplay.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QTest>

namespace korva::test {

// Points the test at the display: the xcb platform on it, or offscreen when it did not start (the
// tests then skip). Call after prepareEnvironment() and before the QApplication is made.
void useDisplay(const display::VirtualDisplay &display);
// After the QApplication is made: a steady caret, so a capture and a render agree on it.
void prepareDisplayApplication();
// Empty while the tests run on a real X server; else why not.
QString displayMissing();

} // namespace korva::test

// Skips the test, saying why, when no X server could be started.
#define KORVA_REQUIRE_DISPLAY()                                                                    \
    do {                                                                                           \
        if (!korva::test::displayMissing().isEmpty())                                              \
            QSKIP(qPrintable(QStringLiteral("no X display: ") + korva::test::displayMissing()));   \
    } while (false)

// KORVA_TEST_MAIN for the real-display tests: a private Xvfb for the whole run.
#define KORVA_DISPLAY_TEST_MAIN(TestClass)                                                         \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        korva::test::prepareEnvironment();                                                         \
        const korva::display::VirtualDisplay display;                                              \
        korva::test::useDisplay(display);                                                          \
        QApplication app(argc, argv);                                                              \
        korva::test::prepareApplication();                                                         \
        korva::test::prepareDisplayApplication();                                                  \
        korva::test::ModalWatchdog watchdog;                                                       \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
