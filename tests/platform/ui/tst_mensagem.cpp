#include "labels/U_ImpressaoEtiquetasMensagem.h"
#include "platform/sound/SoundMonitor.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/Rendering.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

using namespace korva::ui;
using namespace korva::test;
using namespace korva::sound;
using namespace Qt::StringLiterals;

namespace {

const QString boxName = u"F_ImpressaoEtiquetasMensagem"_s;

// How a caller sets the box up before showing it: with "Sim"/"Não" or with "OK" alone.
void chooseButtons(TF_ImpressaoEtiquetasMensagem *box, bool yesNo)
{
    box->Label1->setCaption(yesNo ? u"Confirma?"_s : QString());
    box->Panel1->setCaption(u"Caixa 000123 não encontrada!"_s);
    box->SpeedButton1->setVisible(!yesNo);
    box->SpeedButton2->setVisible(yesNo);
    box->SpeedButton3->setVisible(yesNo);
}

// Shows the box with "OK" alone and clicks it; what went wrong with the answer, empty when
// nothing did.
QString showAndClickOk(TF_ImpressaoEtiquetasMensagem *box)
{
    chooseButtons(box, false);
    ModalAnswer answer(ModalAnswer::byObjectName(boxName), ModalAnswer::clickButton(u"OK"_s));
    box->showModal();
    return answer.failure();
}

} // namespace

class MensagemTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void focusGoesToFirstVisibleButton_data();
    void focusGoesToFirstVisibleButton();
    void eachShowPlaysTheErrorSoundAgain();
    void withoutTheSoundFileEachShowBeepsOnce();
    void callersConventionShowsOnlyOk();
    void sharedReferenceClearsWhenTheBoxGoes();
    void rendersTheBox();

private:
    std::unique_ptr<TF_ImpressaoEtiquetasMensagem> makeBox();

    QTemporaryDir m_folder;
    QString m_soundPath;
};

void MensagemTest::init()
{
    SoundMonitor::reset();
    m_soundPath = m_folder.filePath(u"Erro.wav"_s);
    qputenv("KORVA_SOUND_ERROR", m_soundPath.toLocal8Bit());
}

void MensagemTest::cleanup()
{
    QFile::remove(m_soundPath);
    qunsetenv("KORVA_SOUND_ERROR");
}

std::unique_ptr<TF_ImpressaoEtiquetasMensagem> MensagemTest::makeBox()
{
    return std::unique_ptr<TF_ImpressaoEtiquetasMensagem>(
        Form::create<TF_ImpressaoEtiquetasMensagem>(nullptr));
}

void MensagemTest::answers_data()
{
    QTest::addColumn<bool>("yesNo");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<int>("modalResult");
    const QList<int> none;
    QTest::newRow("Esc with Não hidden")
        << false << QList<int>{Qt::Key_Escape} << QString() << 7 << int(mrCancel);
    QTest::newRow("Enter on OK") << false << QList<int>{Qt::Key_Return} << QString() << 1
                                 << int(mrOk);
    QTest::newRow("Space on OK") << false << QList<int>{Qt::Key_Space} << QString() << 1
                                 << int(mrOk);
    QTest::newRow("Alt+O") << false << QList<int>{(Qt::AltModifier | Qt::Key_O).toCombined()}
                           << QString() << 1 << int(mrOk);
    QTest::newRow("click OK") << false << none << u"SpeedButton1"_s << 1 << int(mrOk);
    QTest::newRow("click Sim") << true << none << u"SpeedButton2"_s << 6 << int(mrOk);
    QTest::newRow("click Não") << true << none << u"SpeedButton3"_s << 7 << int(mrCancel);
    QTest::newRow("Esc with Não shown")
        << true << QList<int>{Qt::Key_Escape} << QString() << 7 << int(mrCancel);
}

void MensagemTest::answers()
{
    QFETCH(bool, yesNo);
    QFETCH(QList<int>, keys);
    QFETCH(QString, button);
    QFETCH(int, resultado);
    QFETCH(int, modalResult);
    auto box = makeBox();
    chooseButtons(box.get(), yesNo);
    ModalAnswer answer(ModalAnswer::byObjectName(boxName), button.isEmpty()
                                                               ? ModalAnswer::pressKeys(keys)
                                                               : ModalAnswer::clickButton(button));
    QCOMPARE(int(box->showModal()), modalResult);
    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(box->resultado, resultado);
    QCOMPARE(answer.seenText(), u"Caixa 000123 não encontrada!"_s);
}

void MensagemTest::focusGoesToFirstVisibleButton_data()
{
    QTest::addColumn<bool>("yesNo");
    QTest::addColumn<QString>("focused");
    QTest::newRow("OK alone") << false << u"SpeedButton1"_s;
    QTest::newRow("Sim and Não") << true << u"SpeedButton2"_s;
}

void MensagemTest::focusGoesToFirstVisibleButton()
{
    QFETCH(bool, yesNo);
    QFETCH(QString, focused);
    auto box = makeBox();
    // A previous use answered "Não", which leaves no active control behind.
    chooseButtons(box.get(), true);
    ModalAnswer first(ModalAnswer::byObjectName(boxName), ModalAnswer::clickButton(u"&Não"_s));
    box->showModal();
    KORVA_VERIFY_ANSWERED(first);

    chooseButtons(box.get(), yesNo);
    QString focusedName;
    ModalAnswer second(ModalAnswer::byObjectName(boxName), [&focusedName](QWidget *window) {
        QTRY_VERIFY(window->focusWidget());
        focusedName = window->focusWidget()->objectName();
        window->findChild<QWidget *>(u"SpeedButton3"_s)->isVisible()
            ? QTest::keyClick(window->focusWidget(), Qt::Key_Escape)
            : QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    });
    box->showModal();
    KORVA_VERIFY_ANSWERED(second);
    QCOMPARE(focusedName, focused);
}

void MensagemTest::eachShowPlaysTheErrorSoundAgain()
{
    QFile sound(m_soundPath);
    QVERIFY(sound.open(QIODevice::WriteOnly));
    sound.write("RIFF");
    sound.close();
    auto box = makeBox();
    for (int show = 1; show <= 2; ++show) {
        const QString failure = showAndClickOk(box.get());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(SoundMonitor::plays(), show);
    }
    QVERIFY(box->PlayerErro->isEnabled());
}

void MensagemTest::withoutTheSoundFileEachShowBeepsOnce()
{
    auto box = makeBox();
    for (int show = 1; show <= 2; ++show) {
        const QString failure = showAndClickOk(box.get());
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(SoundMonitor::beeps(), show);
    }
    QCOMPARE(SoundMonitor::plays(), 0);
    QVERIFY(!box->PlayerErro->isEnabled());
}

void MensagemTest::callersConventionShowsOnlyOk()
{
    auto box = makeBox();
    chooseButtons(box.get(), true);
    bool onlyOkVisible = false;
    QString title = u"not read"_s;
    ModalAnswer answer(ModalAnswer::byObjectName(boxName), [&](QWidget *window) {
        auto *dialog = static_cast<TF_ImpressaoEtiquetasMensagem *>(window);
        onlyOkVisible = dialog->SpeedButton1->isVisible() && !dialog->SpeedButton2->isVisible() &&
                        !dialog->SpeedButton3->isVisible();
        title = dialog->Label1->caption();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(box->MostrarAviso(u"Etiqueta sem Histórico de Endereçamento!"_s), mrOk);
    KORVA_VERIFY_ANSWERED(answer);
    QCOMPARE(answer.seenText(), u"Etiqueta sem Histórico de Endereçamento!"_s);
    QVERIFY(onlyOkVisible);
    QCOMPARE(title, QString());
    QCOMPARE(box->resultado, 1);
}

void MensagemTest::sharedReferenceClearsWhenTheBoxGoes()
{
    Form owner;
    F_ImpressaoEtiquetasMensagem = Form::create<TF_ImpressaoEtiquetasMensagem>(&owner);
    QCOMPARE(F_ImpressaoEtiquetasMensagem->parent(), &owner);
    F_ImpressaoEtiquetasMensagem->dispose();
    QVERIFY(!F_ImpressaoEtiquetasMensagem);
}

void MensagemTest::rendersTheBox()
{
    auto box = makeBox();
    chooseButtons(box.get(), false);
    box->Label1->setCaption(u"Leitura inválida"_s);
    const QString path = renderPath(u"TF_ImpressaoEtiquetasMensagem"_s);
    QVERIFY(renderToPng(box.get(), path));
    const QImage image(path);
    QCOMPARE(image.size(), QSize(896, 130));
}

KORVA_TEST_MAIN(MensagemTest)
#include "tst_mensagem.moc"
