#include "host/VirtualReader.h"

#include "host/HostOptions.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// The first line of every PORT.INI this class writes; others are never touched.
const QByteArray ownMark = "; Written by the demo host's virtual reader";

bool isOwnPortIni(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readLine().startsWith(ownMark);
}

} // namespace

VirtualReader::VirtualReader(QWidget *parent)
    : QWidget(parent), m_status(new QLabel(this)), m_code(new QLineEdit(this))
{
    setObjectName(QStringLiteral("VirtualReader"));
    setWindowTitle(QStringLiteral("Leitor virtual"));
    m_code->setObjectName(QStringLiteral("edtCodigo"));
    m_code->setPlaceholderText(QStringLiteral("Código de barras + Enter"));
    auto *menuBar = new QMenuBar(this);
    QMenu *menu = menuBar->addMenu(QStringLiteral("&Leitor"));
    m_unplug = menu->addAction(QStringLiteral("&Desconectar"), this, &VirtualReader::unplug);
    m_unplug->setObjectName(QStringLiteral("actDesconectar"));
    m_plug = menu->addAction(QStringLiteral("&Conectar"), this, &VirtualReader::plug);
    m_plug->setObjectName(QStringLiteral("actConectar"));
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_status);
    layout->addWidget(m_code);
    connect(m_code, &QLineEdit::returnPressed, this, &VirtualReader::sendTyped);
    showState();
}

VirtualReader::~VirtualReader()
{
    if (!m_portIniPath.isEmpty() && isOwnPortIni(m_portIniPath))
        QFile::remove(m_portIniPath);
}

std::unique_ptr<VirtualReader> VirtualReader::startIn(const QString &directory, QString &error)
{
    auto reader = std::make_unique<VirtualReader>();
    if (!reader->start(directory)) {
        error = reader->errorString();
        return nullptr;
    }
    return reader;
}

std::unique_ptr<VirtualReader> VirtualReader::fromOptions(const HostOptions &options)
{
    if (!isAskedFor(options))
        return nullptr;
    QString error;
    std::unique_ptr<VirtualReader> reader = startIn(QDir::currentPath(), error);
    if (!reader)
        throw std::runtime_error(error.toStdString());
    return reader;
}

bool VirtualReader::isAskedFor(const HostOptions &options)
{
    if (!options.virtualReader && options.readerSteps.isEmpty())
        return false;
    // The stand-in's workstation with a serial reader, unless the operator chose one.
    if (qEnvironmentVariableIsEmpty("ClientName"))
        qputenv("ClientName", "EXPEDICAO01");
    return true;
}

bool VirtualReader::start(const QString &directory)
{
    if (!m_linkFolder.isValid()) {
        m_error = QStringLiteral("The virtual reader has no folder for its device name: ") +
                  m_linkFolder.errorString();
        return false;
    }
    auto terminal =
        std::make_unique<korva::PluggableTerminal>(m_linkFolder.filePath(QStringLiteral("leitor")));
    if (!terminal->isPlugged()) {
        m_error =
            QStringLiteral("The virtual reader has no pseudo-terminal: ") + terminal->errorString();
        return false;
    }
    m_terminal = std::move(terminal);
    if (!writePortIni(QDir(directory).filePath(QStringLiteral("PORT.INI")))) {
        m_terminal.reset();
        return false;
    }
    showState();
    return true;
}

QString VirtualReader::devicePath() const
{
    return m_terminal ? m_terminal->linkPath() : QString();
}

bool VirtualReader::writePortIni(const QString &path)
{
    if (QFile::exists(path) && !isOwnPortIni(path)) {
        m_error = path + QStringLiteral(" belongs to the site; the virtual reader leaves it alone");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    const QByteArray text = ownMark +
                            "; it is rewritten by the next run and removed at exit.\r\n"
                            "[ComPort2]\r\nPort=" +
                            QFile::encodeName(devicePath()) +
                            "\r\nBaudRate=9600\r\nDataBits=8\r\nParity=None\r\nStopBits=1\r\n"
                            "FlowControl=None\r\n";
    if (file.write(text) != text.size() || !file.flush()) {
        m_error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    m_portIniPath = path;
    return true;
}

bool VirtualReader::scan(const QString &code)
{
    // barcodes.txt and the typed codes write the GS a GS1 reader sends for FNC1 as {GS}.
    const QByteArray bytes = code.toLatin1().replace("{GS}", "\x1d").append("\r\n");
    return m_terminal && m_terminal->write(bytes);
}

void VirtualReader::unplug()
{
    if (m_terminal)
        m_terminal->unplug();
    showState();
}

bool VirtualReader::plug()
{
    const bool plugged = m_terminal && m_terminal->plug();
    if (m_terminal && !plugged)
        m_error = m_terminal->errorString();
    showState();
    return plugged;
}

bool VirtualReader::isPlugged() const
{
    return m_terminal && m_terminal->isPlugged();
}

bool VirtualReader::play(const ReaderStep &step)
{
    switch (step.kind) {
    case ReaderStep::Kind::Unplug:
        unplug();
        return true;
    case ReaderStep::Kind::Plug:
        return plug();
    case ReaderStep::Kind::Scan:
        break;
    }
    return scan(step.code);
}

void VirtualReader::playLater(const QList<ReaderStep> &steps, int intervalMs)
{
    for (int i = 0; i < steps.size(); ++i) {
        const ReaderStep &step = steps.at(i);
        QTimer::singleShot(intervalMs * (i + 1), this, [this, step] { play(step); });
    }
}

void VirtualReader::showState()
{
    const bool started = m_terminal != nullptr;
    m_unplug->setEnabled(started && isPlugged());
    m_plug->setEnabled(started && !isPlugged());
    if (!started)
        m_status->setText(QString());
    else
        m_status->setText(QStringLiteral("Porta: ") + devicePath() +
                          (isPlugged() ? QString() : QStringLiteral(" (desconectado)")));
}

void VirtualReader::sendTyped()
{
    if (scan(m_code->text()))
        m_code->clear();
}
