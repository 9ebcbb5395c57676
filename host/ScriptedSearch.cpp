#include "host/ScriptedSearch.h"

#include "host/ModalWindows.h"
#include "host/SearchDialogs.h"
#include "host/TerminationSignals.h"
#include "platform/ui/GridView.h"
#include "platform/ui/SpeedButton.h"
#include "search/GradeRelatorio.h"
#include "search/ModeloMarcacao.h"
#include "search/Operadores.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

#include <stdexcept>

namespace {

constexpr int rowsPrinted = 20;
constexpr int pollMs = 20;

QAbstractItemView *gridOf(QWidget *dialog)
{
    for (const char *name : {"DBGrid1", "cxGrid1"}) {
        if (auto *grid = dialog->findChild<QAbstractItemView *>(QString::fromLatin1(name)))
            return grid;
    }
    throw std::runtime_error("The dialog has no grid");
}

QString cellText(const QModelIndex &cell)
{
    const QVariant check = cell.data(Qt::CheckStateRole);
    if (check.isValid())
        return check.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    return cell.data(Qt::DisplayRole).toString();
}

void pressEnter(QWidget *control)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(control, &press);
    QApplication::sendEvent(control, &release);
}

QString radioOf(const QString &dialog, const QString &operatorText, const QString &caseMode)
{
    if (dialog == QStringLiteral("F_PesquisaGlobal")) {
        if (operatorText.isEmpty())
            return {};
        const OperadorPesquisa *modo = OperadorPorLegenda(operatorText);
        if (!modo || modo->primeiraGeracao.botao.isEmpty())
            modo = OperadoresDaPrimeiraGeracao().constFirst();
        return modo->primeiraGeracao.botao;
    }
    if (caseMode == QStringLiteral("lower"))
        return QStringLiteral("RadioMinuscula");
    if (caseMode == QStringLiteral("exact"))
        return QStringLiteral("RadioIdentico");
    return caseMode.isEmpty() ? QString() : QStringLiteral("RadioMaiuscula");
}

} // namespace

ScriptedSearch::ScriptedSearch(SearchScript script, QString screenshotsFolder, FILE *out)
    : m_script(std::move(script)), m_screenshotsFolder(std::move(screenshotsFolder)), m_out(out)
{
}

void ScriptedSearch::run()
{
    int timesSeen = 0;
    std::string failure;
    // The dialog is acted on from this timer; it does not fire again while it acts, so the
    // windows the dialog brings up meanwhile are answered by a second one.
    QTimer dialogPoll;
    dialogPoll.setInterval(pollMs);
    QObject::connect(&dialogPoll, &QTimer::timeout, &dialogPoll, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->objectName() != m_script.call.dialog)
            return;
        // Nothing may leave into the dialog's event loop: the failure is kept for later.
        try {
            ++timesSeen;
            if (timesSeen == 1)
                act(modal);
            else
                giveUp(modal, timesSeen);
        } catch (const std::exception &error) {
            failure = error.what();
            modal->close();
        }
    });
    QTimer windowPoll;
    windowPoll.setInterval(pollMs);
    QObject::connect(&windowPoll, &QTimer::timeout, &windowPoll, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->objectName() == m_script.call.dialog)
            return;
        print(QStringLiteral("window: ") + modal_windows::textOf(modal));
        m_sawErrorWindow = m_sawErrorWindow || modal_windows::isErrorWindow(modal);
        modal_windows::answer(modal);
    });
    dialogPoll.start();
    windowPoll.start();
    const QStringList result = openSearch(m_script.call);
    TerminationSignals::stopIfReceived();
    if (!failure.empty())
        throw std::runtime_error(failure);
    if (timesSeen == 0)
        throw std::runtime_error("The dialog " + m_script.call.dialog.toStdString() +
                                 " did not come up");
    for (const QString &line : result)
        print(QStringLiteral("result: ") + line);
}

// The dialog stayed open after it was answered (its query failed, say): a person then cancels it,
// and closes it if even that does not end it.
void ScriptedSearch::giveUp(QWidget *dialog, int timesSeen) const
{
    auto *cancel = dialog->findChild<korva::ui::SpeedButton *>(QStringLiteral("B_Cancela"));
    if (timesSeen == 2 && cancel && cancel->isVisible()) {
        print(QStringLiteral("the dialog stayed open: Cancela"));
        cancel->click();
    } else {
        print(QStringLiteral("the dialog stayed open: closed"));
        dialog->close();
    }
}

void ScriptedSearch::act(QWidget *dialog)
{
    const QPointer<QWidget> alive(dialog);
    printGrid(dialog, QStringLiteral("rows after opening:"));
    writePicture(dialog, QStringLiteral("opening"));
    chooseOperatorAndCase(dialog);
    if (m_script.typesWord) {
        typeWord(dialog);
        if (!alive || !alive->isVisible())
            return;
        printGrid(dialog, QStringLiteral("rows after searching \"") + m_script.word +
                              QStringLiteral("\":"));
        writePicture(dialog, QStringLiteral("search"));
    }
    tickRows(dialog);
    if (!alive || !alive->isVisible())
        return;
    if (!m_script.marks.isEmpty() || m_script.markAll)
        writePicture(dialog, QStringLiteral("marked"));
    const QString button = m_script.accept ? QStringLiteral("B_OK") : QStringLiteral("B_Cancela");
    if (auto *answer = dialog->findChild<korva::ui::SpeedButton *>(button))
        answer->click();
}

void ScriptedSearch::printGrid(QWidget *dialog, const QString &heading) const
{
    QAbstractItemView *grid = gridOf(dialog);
    QAbstractItemModel *model = grid->model();
    while (model->rowCount() < rowsPrinted && model->canFetchMore({})) {
        const int before = model->rowCount();
        model->fetchMore({});
        if (model->rowCount() == before)
            break;
    }
    print(heading);
    auto *table = qobject_cast<QTableView *>(grid);
    for (int row = 0; row < qMin(rowsPrinted, model->rowCount()); ++row) {
        QStringList fields;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (!table || !table->isColumnHidden(column))
                fields << cellText(model->index(row, column));
        }
        print(fields.join(QLatin1Char('\t')));
    }
    if (model->rowCount() == 0 && qobject_cast<korva::ui::GridView *>(grid))
        print(korva::ui::GridView::noDataText());
}

void ScriptedSearch::chooseOperatorAndCase(QWidget *dialog) const
{
    auto *operators = dialog->findChild<QComboBox *>(QStringLiteral("ComboBox2"));
    if (operators && !m_script.operatorText.isEmpty()) {
        const int index = operators->findText(m_script.operatorText);
        if (index < 0)
            throw std::runtime_error("The dialog has no operator " +
                                     m_script.operatorText.toStdString());
        operators->setCurrentIndex(index);
    }
    const QString radio = radioOf(m_script.call.dialog, m_script.operatorText, m_script.caseMode);
    if (auto *button = dialog->findChild<QRadioButton *>(radio))
        button->click();
}

void ScriptedSearch::typeWord(QWidget *dialog) const
{
    auto *word = dialog->findChild<QLineEdit *>(QStringLiteral("Word_Search"));
    if (!word || !word->isVisibleTo(dialog))
        throw std::runtime_error("The dialog offers no search row");
    word->setFocus();
    word->setText(m_script.word);
    pressEnter(word);
}

void ScriptedSearch::tickRows(QWidget *dialog) const
{
    auto *grid = dialog->findChild<GradeRelatorio *>();
    if (!grid) {
        if (!m_script.marks.isEmpty() || m_script.markAll)
            throw std::runtime_error("Only the multi-select dialog ticks rows");
        return;
    }
    if (m_script.markAll)
        dialog->findChild<korva::ui::SpeedButton *>(QStringLiteral("b_SelecionarTodos"))->click();
    for (int mark : m_script.marks) {
        if (mark < 1 || mark > grid->linhasExibidas())
            throw std::runtime_error("No row " + std::to_string(mark) + " to tick");
        grid->marcacao()->inverte(grid->linhaDaConsulta(mark - 1));
    }
}

void ScriptedSearch::writePicture(QWidget *dialog, const QString &name) const
{
    if (m_screenshotsFolder.isEmpty())
        return;
    const QDir folder(m_screenshotsFolder);
    if (!folder.mkpath(QStringLiteral(".")))
        throw std::runtime_error("Cannot create " + folder.path().toStdString());
    const QString path =
        folder.filePath(m_script.call.dialog + QLatin1Char('-') + name + QStringLiteral(".png"));
    if (!dialog->grab().save(path))
        throw std::runtime_error("Cannot write " + path.toStdString());
}

void ScriptedSearch::print(const QString &line) const
{
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), m_out);
    std::fflush(m_out);
}
