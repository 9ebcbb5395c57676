#include "host/ModalWindows.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace {

const QString readingMessageName = QStringLiteral("F_ImpressaoEtiquetasMensagem");

// What a window shows besides its buttons: its text boxes, else its labels.
QString shownText(const QWidget *window)
{
    QStringList texts;
    for (const QPlainTextEdit *box : window->findChildren<QPlainTextEdit *>()) {
        if (box->isVisibleTo(window))
            texts << box->toPlainText();
    }
    if (texts.isEmpty()) {
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (label->isVisibleTo(window) && !label->text().isEmpty())
                texts << label->text();
        }
    }
    return texts.join(QLatin1Char(' ')).simplified();
}

} // namespace

namespace modal_windows {

QString textOf(QWidget *window)
{
    if (window->objectName() == readingMessageName) {
        const QWidget *panel = window->findChild<QWidget *>(QStringLiteral("Panel1"));
        return panel ? panel->property("caption").toString() : QString();
    }
    if (const auto *box = qobject_cast<const QMessageBox *>(window))
        return box->text();
    return window->windowTitle() + QStringLiteral(": ") + shownText(window);
}

void answer(QWidget *window)
{
    // The module's windows name their one button so; a standard box has its own.
    QAbstractButton *ok = nullptr;
    for (const QString &name : {QStringLiteral("OK"), QStringLiteral("SpeedButton1")}) {
        if (!ok)
            ok = window->findChild<QAbstractButton *>(name);
    }
    if (auto *box = qobject_cast<QMessageBox *>(window); box && !ok)
        ok = box->button(QMessageBox::Ok);
    if (ok && ok->isVisible())
        ok->click();
    else
        window->close();
}

bool isErrorWindow(const QWidget *window)
{
    return window->objectName() == QStringLiteral("F_Erro");
}

} // namespace modal_windows
