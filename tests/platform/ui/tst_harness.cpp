#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/ModalWatchdog.h"
#include "tests/support/Rendering.h"
#include "tests/support/TestEnvironment.h"

#include <QImage>
#include <QLineEdit>
#include <QMessageBox>

#include <memory>

using namespace korva::ui;
using namespace korva::test;
using namespace Qt::StringLiterals;

class HarnessTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noModalWindowIsAFailureNotAHang();
    void windowLeftOpenByTheActionIsClosedByForce();
    void unexpectedWindowIsClosedByForce();
    void windowNoAnswerExpectsFailsTheTestAndIsClosed_data();
    void windowNoAnswerExpectsFailsTheTestAndIsClosed();
    void activeMessageTextReadsBoxesAndPanels();
    void rendersAWidgetThatWasNeverShown();
};

void HarnessTest::noModalWindowIsAFailureNotAHang()
{
    ModalAnswer answer(ModalAnswer::anyModal(), ModalAnswer::doNothing(), 100);
    QVERIFY(!answer.ok());
    QTRY_VERIFY(answer.failure().contains(u"within 100 ms"_s));
}

void HarnessTest::windowLeftOpenByTheActionIsClosedByForce()
{
    Form form;
    form.setObjectName(u"stubborn"_s);
    ModalAnswer answer(ModalAnswer::byObjectName(u"stubborn"_s), ModalAnswer::doNothing());
    QCOMPARE(form.showModal(), mrNone);
    QVERIFY(!answer.ok());
    QCOMPARE(answer.failure(), u"the modal window stayed open after the answer"_s);
}

void HarnessTest::unexpectedWindowIsClosedByForce()
{
    QMessageBox box(QMessageBox::Warning, u"Aviso"_s, u"inesperado"_s, QMessageBox::Ok);
    ModalAnswer answer(ModalAnswer::byObjectName(u"another"_s), ModalAnswer::doNothing(), 100);
    box.exec();
    QVERIFY(!answer.ok());
    QVERIFY2(answer.failure().contains(u"inesperado"_s), qPrintable(answer.failure()));
}

void HarnessTest::windowNoAnswerExpectsFailsTheTestAndIsClosed_data()
{
    QTest::addColumn<bool>("answerForAnotherWindow");
    QTest::newRow("no answer") << false;
    QTest::newRow("an answer waiting for another window") << true;
}

void HarnessTest::windowNoAnswerExpectsFailsTheTestAndIsClosed()
{
    QFETCH(bool, answerForAnotherWindow);
    QVERIFY(ModalWatchdog::instance());
    std::unique_ptr<ModalAnswer> other;
    if (answerForAnotherWindow)
        other = std::make_unique<ModalAnswer>(ModalAnswer::byObjectName(u"another"_s),
                                              ModalAnswer::doNothing(), 60000);
    QWidget screen;
    auto *field = new QLineEdit(&screen);
    screen.show();
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    field->setFocus();
    QMessageBox box(QMessageBox::Warning, u"Aviso"_s, u"ninguém responde"_s, QMessageBox::Ok,
                    &screen);

    QEXPECT_FAIL("", "the watchdog fails the test that left the box waiting", Continue);
    box.exec();

    QVERIFY(!box.isVisible());
    QCOMPARE(ModalWatchdog::instance()->lastReport(),
             u"a modal window no answer expected came: QMessageBox \"Aviso\" ninguém responde"_s);
    QCOMPARE(QApplication::focusWidget(), field);
}

void HarnessTest::activeMessageTextReadsBoxesAndPanels()
{
    QCOMPARE(activeMessageText(), QString());
    QString seenInBox;
    QMessageBox box(QMessageBox::Information, u"Informação"_s, u"Caixa 123"_s, QMessageBox::Ok);
    ModalAnswer boxAnswer(ModalAnswer::messageBox(), [&seenInBox](QWidget *window) {
        seenInBox = activeMessageText();
        window->close();
    });
    box.exec();
    KORVA_VERIFY_ANSWERED(boxAnswer);
    QCOMPARE(seenInBox, u"Caixa 123"_s);

    Form form;
    auto *panel = new Panel(&form, u"Panel1"_s);
    panel->setCaption(u"Etiqueta sem Histórico de Endereçamento!"_s);
    ModalAnswer formAnswer(ModalAnswer::anyModal(), [](QWidget *window) { window->close(); });
    form.showModal();
    KORVA_VERIFY_ANSWERED(formAnswer);
    QCOMPARE(formAnswer.seenText(), u"Etiqueta sem Histórico de Endereçamento!"_s);
}

void HarnessTest::rendersAWidgetThatWasNeverShown()
{
    Panel panel(nullptr, u"Panel1"_s);
    panel.resize(120, 40);
    panel.setColor(Qt::white);
    panel.setCaption(u"Sair"_s);
    const QString path = renderPath(u"harness_panel"_s);
    QVERIFY(renderToPng(&panel, path));
    const QImage image(path);
    QCOMPARE(image.size(), QSize(120, 40));
    QCOMPARE(image.pixelColor(60, 3), QColor(Qt::white));
}

KORVA_TEST_MAIN(HarnessTest)
#include "tst_harness.moc"
