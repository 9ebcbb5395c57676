#include "ErrorsHost.h"
#include "WindowSpy.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/Guard.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "screens/U_Erro.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/Rendering.h"
#include "tests/support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>
#include <stdexcept>

using korva::test::ModalAnswer;

namespace {

const QString kTranslatedMissingTable =
    QStringLiteral("Tabela ou visão inexistente no banco de dados.\nContate o suporte.");

ModalAnswer::Match errorWindowWithMessage(const QString &technicalMessage)
{
    return [technicalMessage](QWidget *window) {
        return window == F_Erro && F_Erro->sMensagemTecnica == technicalMessage;
    };
}

void clickOk(QWidget *)
{
    QTest::mouseClick(F_Erro->SpeedButton1, Qt::LeftButton);
}

// Opens the message area's context menu with the mouse and clicks one of its items.
void chooseFromContextMenu(QAction *item)
{
    QPlainTextEdit *memo = F_Erro->Memo1;
    const QPoint inside(20, 20);
    QContextMenuEvent request(QContextMenuEvent::Mouse, inside, memo->mapToGlobal(inside));
    QApplication::sendEvent(memo->viewport(), &request);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu == F_Erro->PopupMenu1);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

QString clipboardLines(const QString &shown, const QString &technical)
{
    return QStringLiteral("****** Mensagem Exibida ******\n") + shown +
           QStringLiteral("\n\n****** Mensagem Técnica ******\n") + technical + u'\n';
}

} // namespace

class ErroTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void markerChoosesTheBranch_data();
    void markerChoosesTheBranch();
    void databaseErrorIsShownTranslatedAndKeptRaw();
    void nullTranslationShowsNothingAndCopiesTheFiveLines();
    void secondErrorReplacesMessageAndTechnicalText();
    void windowCloses_data();
    void windowCloses();
    void errorWhileTheWindowIsUpComesAfterIt();
    void failedTranslationLeavesTheWindowShut();
    void renders();

private:
    void showAndClose(const QString &message);

    std::unique_ptr<ErrorsHost> m_host;
};

void ErroTest::init()
{
    m_host = std::make_unique<ErrorsHost>();
}

void ErroTest::cleanup()
{
    m_host.reset();
}

void ErroTest::showAndClose(const QString &message)
{
    ModalAnswer answer(errorWindowWithMessage(message), clickOk);
    m_host->throwInScreen(message);
    KORVA_VERIFY_ANSWERED(answer);
}

void ErroTest::markerChoosesTheBranch_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("accounting");
    QTest::addColumn<QString>("shown");
    QTest::newRow("marker after other text")
        << QStringLiteral("ORA-20001: lançamento recusado CTB_ONLINE (lote 7)") << true
        << QString();
    QTest::newRow("marker alone") << QStringLiteral("CTB_ONLINE") << true << QString();
    QTest::newRow("marker in lower case") << QStringLiteral("ORA-20001: ctb_online recusado")
                                          << false << QStringLiteral("Falha na contabilização.");
    QTest::newRow("marker in mixed case")
        << QStringLiteral("ORA-20001: Ctb_Online recusado") << false << QString();
    QTest::newRow("marker with a blank") << QStringLiteral("CTB ONLINE") << false << QString();
}

void ErroTest::markerChoosesTheBranch()
{
    QFETCH(QString, message);
    QFETCH(bool, accounting);
    QFETCH(QString, shown);
    F_Erro->sMensagemTecnica = QStringLiteral("anterior");
    WindowSpy spy;
    if (accounting) {
        m_host->throwInScreen(message);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(spy.shown("TF_Erro"), 0);
        QCOMPARE(spy.released("TF_ProcessarContabilizacaoInconsistencia"), 1);
        QCOMPARE(F_Erro->sMensagemTecnica, QStringLiteral("anterior"));
    } else {
        QString seen;
        ModalAnswer answer(errorWindowWithMessage(message), [&](QWidget *window) {
            seen = F_Erro->Memo1->toPlainText();
            clickOk(window);
        });
        m_host->throwInScreen(message);
        KORVA_VERIFY_ANSWERED(answer);
        QCOMPARE(seen, shown);
        QCOMPARE(spy.shown("TF_ProcessarContabilizacaoInconsistencia"), 0);
        QCOMPARE(F_Erro->sMensagemTecnica, message);
    }
}

void ErroTest::databaseErrorIsShownTranslatedAndKeptRaw()
{
    QString seen;
    ModalAnswer answer(ModalAnswer::byObjectName(QStringLiteral("F_Erro")), [&](QWidget *window) {
        seen = F_Erro->Memo1->toPlainText();
        clickOk(window);
    });
    m_host->runInScreen(QStringLiteral("select nome from korva.tabela_que_nao_existe"));
    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(seen, kTranslatedMissingTable);
    QVERIFY2(F_Erro->sMensagemTecnica.startsWith(QStringLiteral("ORA-00942")),
             qPrintable(F_Erro->sMensagemTecnica));
    QCOMPARE(answer.seenTitle(), QStringLiteral("Mensagem"));
}

void ErroTest::nullTranslationShowsNothingAndCopiesTheFiveLines()
{
    const QString message = QStringLiteral("Falha sem tradução nº 17");
    QString seen = QStringLiteral("not read");
    ModalAnswer answer(errorWindowWithMessage(message), [&](QWidget *) {
        seen = F_Erro->Memo1->toPlainText();
        chooseFromContextMenu(F_Erro->Copiarinformaestcnicas1);
        QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
    });
    m_host->throwInScreen(message);
    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(seen, QString());
    QCOMPARE(korva::ui::Clipboard::text(), clipboardLines(QString(), message));
}

void ErroTest::secondErrorReplacesMessageAndTechnicalText()
{
    showAndClose(QStringLiteral("ORA-20001: ctb_online primeira"));
    QCOMPARE(F_Erro->Memo1->toPlainText(), QStringLiteral("Falha na contabilização."));

    QString copied;
    ModalAnswer answer(ModalAnswer::byObjectName(QStringLiteral("F_Erro")), [&](QWidget *window) {
        chooseFromContextMenu(F_Erro->Copiarinformaestcnicas1);
        copied = korva::ui::Clipboard::text();
        clickOk(window);
    });
    m_host->runInScreen(QStringLiteral("select * from korva.outra_tabela_inexistente"));
    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(F_Erro->Memo1->toPlainText(), kTranslatedMissingTable);
    QVERIFY(F_Erro->sMensagemTecnica.startsWith(QStringLiteral("ORA-00942")));
    QCOMPARE(copied, clipboardLines(kTranslatedMissingTable, F_Erro->sMensagemTecnica));
}

void ErroTest::windowCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter in the message area") << QStringLiteral("enter");
    QTest::newRow("click on OK") << QStringLiteral("click");
    QTest::newRow("Alt+O") << QStringLiteral("alt");
    QTest::newRow("Fechar in the context menu") << QStringLiteral("menu");
}

void ErroTest::windowCloses()
{
    QFETCH(QString, how);
    const QString message = QStringLiteral("ORA-01400: valor obrigatório");
    bool memoHadFocus = false;
    ModalAnswer answer(errorWindowWithMessage(message), [&](QWidget *window) {
        memoHadFocus = window->focusWidget() == F_Erro->Memo1;
        if (how == u"enter")
            QTest::keyClick(F_Erro->Memo1, Qt::Key_Return);
        else if (how == u"click")
            clickOk(window);
        else if (how == u"alt") {
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::keyClick(F_Erro->Memo1, Qt::Key_O, Qt::AltModifier);
        } else
            chooseFromContextMenu(F_Erro->Fechar1);
    });
    m_host->throwInScreen(message);
    KORVA_VERIFY_ANSWERED(answer);
    QVERIFY(memoHadFocus);
    QVERIFY(!F_Erro->isVisible());
    QCOMPARE(F_Erro->modalResult(), korva::ui::mrOk);
}

void ErroTest::errorWhileTheWindowIsUpComesAfterIt()
{
    const QString first = QStringLiteral("primeiro erro");
    const QString second = QStringLiteral("ORA-20001: ctb_online segundo erro");
    std::unique_ptr<ModalAnswer> secondAnswer;
    QString secondSeen;
    ModalAnswer firstAnswer(errorWindowWithMessage(first), [&](QWidget *window) {
        // A timer or a reader packet of another screen failing while the window is up.
        korva::ui::guard(nullptr, [&] { throw std::runtime_error(second.toStdString()); });
        QCOMPARE(F_Erro->sMensagemTecnica, first);
        secondAnswer =
            std::make_unique<ModalAnswer>(errorWindowWithMessage(second), [&](QWidget *again) {
                secondSeen = F_Erro->Memo1->toPlainText();
                clickOk(again);
            });
        clickOk(window);
    });
    m_host->throwInScreen(first);
    KORVA_VERIFY_ANSWERED(firstAnswer);
    QVERIFY(secondAnswer);
    KORVA_VERIFY_ANSWERED(*secondAnswer);
    QCOMPARE(secondSeen, QStringLiteral("Falha na contabilização."));
    QCOMPARE(F_Erro->sMensagemTecnica, second);
}

void ErroTest::failedTranslationLeavesTheWindowShut()
{
    showAndClose(QStringLiteral("ORA-20001: ctb_online antes"));
    m_host->sqlite(QStringLiteral("ALTER TABLE korva__erro_traducao RENAME TO guardada"));

    WindowSpy spy;
    const QString message = QStringLiteral("erro durante a queda");
    ModalAnswer failure(ModalAnswer::byObjectName(QStringLiteral("MessageDialog")),
                        ModalAnswer::clickButton(QStringLiteral("OK")));
    m_host->throwInScreen(message);
    KORVA_VERIFY_ANSWERED(failure);
    QCOMPARE(spy.shown("TF_Erro"), 0);
    QCOMPARE(F_Erro->Memo1->toPlainText(), QStringLiteral("Falha na contabilização."));
    QCOMPARE(F_Erro->sMensagemTecnica, message);
    QVERIFY2(!failure.seenText().isEmpty(), "the failure was shown without a text");

    // The window is not left in a state that refuses the next error.
    m_host->sqlite(QStringLiteral("ALTER TABLE guardada RENAME TO korva__erro_traducao"));
    showAndClose(QStringLiteral("depois da queda"));
    QCOMPARE(F_Erro->Memo1->toPlainText(), QString());
}

void ErroTest::renders()
{
    ModalAnswer answer(ModalAnswer::byObjectName(QStringLiteral("F_Erro")), [&](QWidget *window) {
        QVERIFY(
            korva::test::renderToPng(window, korva::test::renderPath(QStringLiteral("TF_Erro"))));
        clickOk(window);
    });
    m_host->runInScreen(QStringLiteral("select * from korva.tabela_que_nao_existe"));
    KORVA_VERIFY_ANSWERED(answer);
}

KORVA_TEST_MAIN(ErroTest)
#include "tst_erro.moc"
