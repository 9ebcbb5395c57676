#include "host/ScriptedInquiry.h"

#include "host/InquiryPort.h"
#include "host/ModalWindows.h"
#include "host/ModuleLoader.h"
#include "host/TerminationSignals.h"
#include "host/VirtualReader.h"
#include "platform/display/WindowPicture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

namespace {

const QString inquiryName = QStringLiteral("F_ConsultaEtiqueta");
// Long enough for a slow machine's window system to catch up with a reading.
constexpr int pictureTimeoutMs = 3000;

QWidget *visibleWindow(const QString &objectName)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == objectName && window->isVisible())
            return window;
    }
    return nullptr;
}

template <typename T> T *control(QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        throw std::runtime_error("The inquiry has no control " + name.toStdString());
    return found;
}

// What a history panel tells of its event, in the order its top bar shows them, then its status.
const QStringList historyFields{QStringLiteral("SEQUENCIA_OPERACAO"),
                                QStringLiteral("DATA_OPERACAO"), QStringLiteral("OPERACAO"),
                                QStringLiteral("PESO_OPERACAO"), QStringLiteral("STATUS")};

// Long enough for the screen to handle a reading, or to find its reader back.
constexpr int readerStepTimeoutMs = 15000;

// Runs the event loop until `done` holds, checked whenever the port says something and every
// tenth of a second; false when the time runs out.
bool waitForPort(QObject *port, const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QObject::connect(port, SIGNAL(openChanged(bool)), &check, SLOT(start()));
    QObject::connect(port, SIGNAL(packetHandled()), &check, SLOT(start()));
    QTimer expiry;
    expiry.setSingleShot(true);
    QObject::connect(&expiry, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start(100);
    expiry.start(readerStepTimeoutMs);
    if (!done())
        loop.exec();
    return done();
}

bool isBlank(const QImage &picture, const QRect &area)
{
    const QRgb first = picture.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (picture.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

// The history panels the picture of the inquiry shows: the list's rows whose place on it is not
// blank.
int panelsShown(const QWidget *inquiry, const QAbstractItemView *history, const QImage &shown)
{
    const QRect visible = history->viewport()->rect();
    const QRect inside = shown.rect();
    int panels = 0;
    for (int row = 0; row < history->model()->rowCount(); ++row) {
        const QRect place =
            history->visualRect(history->model()->index(row, 0)).intersected(visible);
        const QRect onPicture =
            QRect(history->viewport()->mapTo(inquiry, place.topLeft()), place.size())
                .intersected(inside);
        if (!onPicture.isEmpty() && !isBlank(shown, onPicture))
            ++panels;
    }
    return panels;
}

// A code as one line: control characters as \r, \n, \t or \xNN.
QString printable(const QString &code)
{
    QString line;
    for (const QChar character : code) {
        if (character == u'\r')
            line += QStringLiteral("\\r");
        else if (character == u'\n')
            line += QStringLiteral("\\n");
        else if (character == u'\t')
            line += QStringLiteral("\\t");
        else if (character.unicode() < 0x20 || character.unicode() == 0x7f)
            line += QStringLiteral("\\x%1").arg(character.unicode(), 2, 16, QLatin1Char('0'));
        else
            line += character;
    }
    return line;
}

void sendKey(QWidget *target, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

} // namespace

ScriptedInquiry::ScriptedInquiry(ModuleLoader &module, QString screenshotsFolder, FILE *out)
    : m_module(module), m_screenshotsFolder(std::move(screenshotsFolder)), m_out(out)
{
}

void ScriptedInquiry::run(const QStringList &codes, const QList<ReaderStep> &readerSteps,
                          VirtualReader *reader)
{
    QWidget *inquiry = openInquiry();
    int number = 0;
    for (const QString &code : codes) {
        TerminationSignals::stopIfReceived();
        ++number;
        print(QStringLiteral("reading %1: %2").arg(number).arg(printable(code)));
        const QString message = read(inquiry, code, QStringLiteral("leitura-%1").arg(number));
        printReading(inquiry, number, message);
    }
    for (const ReaderStep &step : readerSteps) {
        TerminationSignals::stopIfReceived();
        if (!reader)
            throw std::runtime_error("Reader steps need the virtual reader");
        if (step.kind == ReaderStep::Kind::Scan) {
            ++number;
            print(QStringLiteral("reading %1: %2").arg(number).arg(printable(step.code)));
        } else {
            print(step.kind == ReaderStep::Kind::Unplug ? QStringLiteral("reader unplugged")
                                                        : QStringLiteral("reader plugged"));
        }
        const QString message =
            playReaderStep(inquiry, *reader, step, QStringLiteral("leitura-%1").arg(number));
        if (step.kind == ReaderStep::Kind::Scan)
            printReading(inquiry, number, message);
        else if (!message.isEmpty())
            print(QStringLiteral("  message: ") + message);
    }
}

void ScriptedInquiry::printReading(QWidget *inquiry, int number, const QString &message)
{
    if (!message.isEmpty())
        print(QStringLiteral("  message: ") + message);
    const korva::display::WindowPictures pictures =
        korva::display::settledPictures(inquiry, {}, pictureTimeoutMs);
    printScreen(inquiry, pictures);
    printDisplay(pictures);
    writePicture(pictures, QStringLiteral("leitura-%1").arg(number));
}

QString ScriptedInquiry::playReaderStep(QWidget *inquiry, VirtualReader &reader,
                                        const ReaderStep &step, const QString &screenshot)
{
    auto *port = inquiry->findChild<QObject *>(QStringLiteral("ComPort2"));
    if (!port)
        throw std::runtime_error("The inquiry has no reader port");
    const auto isOpen = [port] { return inquiry_port::isOpen(port); };
    bool cameAbout = false;
    QString message = answeringModals(inquiry, screenshot + QStringLiteral("-mensagem"), [&] {
        switch (step.kind) {
        case ReaderStep::Kind::Unplug:
            reader.unplug();
            cameAbout = waitForPort(port, [&] { return !isOpen(); });
            break;
        case ReaderStep::Kind::Plug:
            cameAbout = reader.plug() && waitForPort(port, isOpen);
            break;
        case ReaderStep::Kind::Scan: {
            if (!isOpen())
                throw std::runtime_error("The inquiry's reader is not open");
            const int handled = inquiry_port::packetsHandled(port);
            cameAbout = reader.scan(step.code) && waitForPort(port, [&] {
                            return inquiry_port::packetsHandled(port) > handled;
                        });
            break;
        }
        }
    });
    if (!cameAbout)
        throw std::runtime_error(step.kind == ReaderStep::Kind::Scan
                                     ? "The reading did not reach the inquiry"
                                     : "The inquiry's reader did not follow the reader step");
    return message;
}

QWidget *ScriptedInquiry::openInquiry()
{
    const auto open =
        reinterpret_cast<ExFConsultaEtiquetaFunction>(m_module.symbol("Ex_F_ConsultaEtiqueta"));
    if (!open)
        throw std::runtime_error("The module has no export Ex_F_ConsultaEtiqueta");
    // Showing may report a reader that cannot be opened, modally.
    const QString message = answeringModals(nullptr, QString(), [&] { open(0, 0); });
    if (!message.isEmpty())
        print(QStringLiteral("opening: ") + message);
    QApplication::processEvents();
    QWidget *inquiry = visibleWindow(inquiryName);
    if (!inquiry)
        throw std::runtime_error("The label inquiry did not come up");
    return inquiry;
}

QString ScriptedInquiry::read(QWidget *inquiry, const QString &code, const QString &screenshot)
{
    auto *field = control<QLineEdit>(inquiry, QStringLiteral("edtCodBar"));
    // On a workstation with a reader the operator ticks "Informar Manualmente" to type.
    auto *manual = control<QAbstractButton>(inquiry, QStringLiteral("cbCodBarManual"));
    if (!field->isEnabled() && manual->isEnabled() && !manual->isChecked())
        manual->click();
    if (!field->isEnabled() || field->isReadOnly())
        throw std::runtime_error("The code field does not take typing on this workstation");
    field->setFocus();
    field->selectAll();
    // A code may bring up a window before it is whole (a carriage return inside it, say).
    return answeringModals(inquiry, screenshot + QStringLiteral("-mensagem"), [&] {
        sendKey(field, Qt::Key_Delete, QString());
        for (const QChar character : code)
            sendKey(field, int(character.toUpper().unicode()), QString(character));
        sendKey(field, Qt::Key_Return, QStringLiteral("\r"));
    });
}

QString ScriptedInquiry::answeringModals(QWidget *behind, const QString &screenshot,
                                         const std::function<void()> &action)
{
    // Modal windows come up inside the action: a timer answers them from their loops, with OK.
    QStringList messages;
    QString failure;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == behind || !modal->isVisible())
            return;
        messages << modal_windows::textOf(modal);
        m_sawErrorWindow = m_sawErrorWindow || modal_windows::isErrorWindow(modal);
        try {
            if (behind && !screenshot.isEmpty() && !m_screenshotsFolder.isEmpty()) {
                const korva::display::WindowPictures pictures =
                    korva::display::settledPictures(behind, {modal}, pictureTimeoutMs);
                printDisplay(pictures);
                writePicture(pictures, screenshot);
            }
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
        modal_windows::answer(modal);
    });
    poll.start();
    action();
    poll.stop();
    TerminationSignals::stopIfReceived();
    QApplication::processEvents();
    // No event loop runs between typed readings, and only one deletes what the screens gave to
    // deleteLater: without this, every reading's objects would stay until the host ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
    return messages.join(QStringLiteral(" | "));
}

void ScriptedInquiry::printScreen(QWidget *inquiry,
                                  const korva::display::WindowPictures &pictures) const
{
    auto *details = control<QWidget>(inquiry, QStringLiteral("cxGroupBox4"));
    QList<QLabel *> captions;
    for (QLabel *label : details->findChildren<QLabel *>()) {
        if (label->buddy())
            captions << label;
    }
    std::sort(captions.begin(), captions.end(),
              [](const QLabel *a, const QLabel *b) { return a->y() < b->y(); });
    for (const QLabel *caption : captions) {
        const auto *value = qobject_cast<const QLabel *>(caption->buddy());
        print(QStringLiteral("  ") + caption->text() + QStringLiteral(": ") +
              (value ? value->text() : QString()));
    }
    auto *history = control<QAbstractItemView>(inquiry, QStringLiteral("ctrlgrdOperacao"));
    const QImage &seen = pictures.shown.isNull() ? pictures.rendered : pictures.shown;
    print(QStringLiteral("  history panels: %1").arg(panelsShown(inquiry, history, seen)));
    printHistory(history->model());
}

void ScriptedInquiry::printHistory(QAbstractItemModel *history) const
{
    // As a person scrolling to the end of the list: every event, not only those fetched so far.
    while (history->canFetchMore({})) {
        const int before = history->rowCount();
        history->fetchMore({});
        if (history->rowCount() == before)
            break;
    }
    QList<int> columns;
    for (const QString &field : historyFields) {
        for (int column = 0; column < history->columnCount(); ++column) {
            if (history->headerData(column, Qt::Horizontal)
                    .toString()
                    .compare(field, Qt::CaseInsensitive) == 0)
                columns << column;
        }
    }
    for (int row = 0; row < history->rowCount(); ++row) {
        QStringList texts;
        for (int column : columns)
            texts << history->index(row, column).data(Qt::DisplayRole).toString();
        print(QStringLiteral("  history event: ") + texts.join(QLatin1Char('\t')));
    }
    print(QStringLiteral("  history events: %1").arg(history->rowCount()));
}

void ScriptedInquiry::printDisplay(const korva::display::WindowPictures &pictures) const
{
    if (pictures.shown.isNull())
        print(QStringLiteral("  display: the window system shows nothing of the window"));
    else if (!pictures.difference.isNoise())
        print(QStringLiteral("  display: differs from a full render in %1 pixels")
                  .arg(pictures.difference.pixels));
}

void ScriptedInquiry::writePicture(const korva::display::WindowPictures &pictures,
                                   const QString &name) const
{
    if (m_screenshotsFolder.isEmpty())
        return;
    const QDir folder(m_screenshotsFolder);
    if (!folder.mkpath(QStringLiteral(".")))
        throw std::runtime_error("Cannot create " + folder.path().toStdString());
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const QImage &picture = pictures.shown.isNull() ? pictures.rendered : pictures.shown;
    if (!picture.save(path))
        throw std::runtime_error("Cannot write " + path.toStdString());
    // What the widgets would have shown, beside a picture that shows something else.
    const QString render = folder.filePath(name + QStringLiteral("-render.png"));
    if (!pictures.difference.isNoise() && !pictures.rendered.save(render))
        throw std::runtime_error("Cannot write " + render.toStdString());
}

void ScriptedInquiry::print(const QString &line) const
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), m_out);
    std::fflush(m_out);
}
