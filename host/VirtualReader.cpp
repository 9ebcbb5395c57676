#include "host/VirtualReader.h"

#include "host/HostOptions.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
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
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_code);
    connect(m_code, &QLineEdit::returnPressed, this, &VirtualReader::sendTyped);
}

VirtualReader::~VirtualReader()
{
    if (!m_portIniPath.isEmpty() && isOwnPortIni(m_portIniPath))
        QFile::remove(m_portIniPath);
}

std::unique_ptr<VirtualReader> VirtualReader::startIn(const QString &directory,
                                                      const QStringList &scans, QString &error)
{
    auto reader = std::make_unique<VirtualReader>();
    if (!reader->start(directory)) {
        error = reader->errorString();
        return nullptr;
    }
    reader->scanLater(scans, 1000);
    return reader;
}

std::unique_ptr<VirtualReader> VirtualReader::fromOptions(const HostOptions &options)
{
    if (!options.virtualReader && options.readerScans.isEmpty())
        return nullptr;
    // The stand-in's workstation with a serial reader, unless the operator chose one.
    if (qEnvironmentVariableIsEmpty("ClientName"))
        qputenv("ClientName", "EXPEDICAO01");
    QString error;
    std::unique_ptr<VirtualReader> reader =
        startIn(QDir::currentPath(), options.readerScans, error);
    if (!reader)
        throw std::runtime_error(error.toStdString());
    if (!options.headless)
        reader->show();
    return reader;
}

bool VirtualReader::start(const QString &directory)
{
    auto terminal = std::make_unique<korva::PseudoTerminal>();
    if (!terminal->isValid()) {
        m_error =
            QStringLiteral("The virtual reader has no pseudo-terminal: ") + terminal->errorString();
        return false;
    }
    m_terminal = std::move(terminal);
    if (!writePortIni(QDir(directory).filePath(QStringLiteral("PORT.INI")))) {
        m_terminal.reset();
        return false;
    }
    m_status->setText(QStringLiteral("Porta: ") + devicePath());
    return true;
}

QString VirtualReader::devicePath() const
{
    return m_terminal ? m_terminal->devicePath() : QString();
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
    return m_terminal && m_terminal->write(QByteArray(code.toLatin1() + "\r\n"));
}

void VirtualReader::scanLater(const QStringList &codes, int intervalMs)
{
    for (int i = 0; i < codes.size(); ++i) {
        const QString code = codes.at(i);
        QTimer::singleShot(intervalMs * (i + 1), this, [this, code] { scan(code); });
    }
}

void VirtualReader::sendTyped()
{
    if (scan(m_code->text()))
        m_code->clear();
}
