#pragma once

#include "tests/support/ModalWatchdog.h"

#include <QApplication>
#include <QTest>

namespace korva::test {

// Offscreen platform, isolated standard paths, no settings file of the developer. Call before the
// QApplication is made.
void prepareEnvironment();
// After the QApplication is made: the font substitutions of the screens, and the stand-in as a
// backend of the data-access layer.
void prepareApplication();

} // namespace korva::test

// QTEST_MAIN for the module's tests, with the environment above and a watchdog on modal windows
// that no answer expects.
#define KORVA_TEST_MAIN(TestClass)                                                                 \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        korva::test::prepareEnvironment();                                                         \
        QApplication app(argc, argv);                                                              \
        korva::test::prepareApplication();                                                         \
        korva::test::ModalWatchdog watchdog;                                                       \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
