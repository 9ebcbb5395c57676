#include "host/HostProgram.h"

#include "host/HostDatabase.h"
#include "host/HostWindow.h"
#include "host/ModuleLoader.h"
#include "host/Preflight.h"
#include "host/ReaderProcess.h"
#include "host/ScriptedInquiry.h"
#include "host/ScriptedSearch.h"
#include "host/TerminationSignals.h"
#include "host/VirtualReader.h"
#include "host/WindowedReaderSteps.h"
#include "platform/db/Database.h"
#include "platform/db/Session.h"
#include "platform/display/WindowPicture.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

namespace {

void printLine(FILE *stream, const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// The module's active language, read from its language dispatcher beside Data_Base.
int moduleLanguage()
{
    const korva::db::Database *database1 =
        korva::db::Session::defaultSession().findDatabase(QStringLiteral("Data_Base"));
    const QObject *dispatcher =
        database1 && database1->parent()
            ? database1->parent()->findChild<QObject *>(QStringLiteral("siLangDispatcher_Main"))
            : nullptr;
    return dispatcher ? dispatcher->property("activeLanguage").toInt() : 0;
}

constexpr int pictureTimeoutMs = 3000;
constexpr int readerGapPixels = 8;

} // namespace

HostProgram::HostProgram(const HostOptions &options) : m_options(options) {}

HostProgram::~HostProgram() = default;

int HostProgram::run()
{
    const TerminationSignals signals;
    try {
        m_database = std::make_unique<HostDatabase>(
            m_options.databasePath,
            m_options.check ? HostDatabase::Missing::Refuse : HostDatabase::Missing::Create);
        m_module = std::make_unique<ModuleLoader>(
            m_options.modulePath.isEmpty() ? ModuleLoader::defaultPath() : m_options.modulePath);
        if (!m_options.check)
            startSession();
        // In the window the reader is a program of its own, started beside it.
        const std::unique_ptr<VirtualReader> reader =
            m_options.headless ? VirtualReader::fromOptions(m_options) : nullptr;
        const int code = m_options.check      ? runCheck()
                         : m_options.headless ? runHeadless(reader.get())
                                              : runWindow();
        m_module->libExit();
        m_module.reset();
        return code;
    } catch (const TerminationSignals::Stopped &stopped) {
        printLine(stderr, QStringLiteral("korva-host: ") + QString::fromUtf8(stopped.what()));
        m_module.reset();
        return 128 + TerminationSignals::received();
    } catch (const std::exception &error) {
        printLine(stderr, QStringLiteral("korva-host: ") + QString::fromUtf8(error.what()));
        return 1;
    }
}

void HostProgram::startSession()
{
    m_database->setCompany(m_options.company);
    handOver();
}

void HostProgram::handOver()
{
    m_database->writeHandOver(
        m_database->handOverParameters(m_options.language, m_options.company));
    m_module->dbSync(m_database->handle());
}

QString HostProgram::summary()
{
    return QStringLiteral("DBSync ok language=%1 company=%2")
        .arg(moduleLanguage())
        .arg(m_database->currentCompany());
}

int HostProgram::runHeadless(VirtualReader *reader)
{
    printLine(stdout, summary());
    bool sawError = false;
    if (!m_options.scans.isEmpty() || !m_options.readerSteps.isEmpty()) {
        ScriptedInquiry inquiry(*m_module, m_options.screenshotsFolder, stdout);
        inquiry.run(m_options.scans, m_options.readerSteps, reader);
        sawError = inquiry.sawErrorWindow();
    }
    if (m_options.search) {
        ScriptedSearch search(*m_options.search, m_options.screenshotsFolder, stdout);
        search.run();
        sawError = sawError || search.sawErrorWindow();
    }
    TerminationSignals::stopIfReceived();
    if (!m_options.screenshotsFolder.isEmpty()) {
        HostWindow window(*m_module, [this] { handOver(); });
        window.setStatus(summary());
        window.show();
        writeScreenshot(&window, QStringLiteral("host"));
    }
    if (sawError)
        printLine(stderr, QStringLiteral("korva-host: the module's error window came up"));
    return sawError ? 1 : 0;
}

int HostProgram::runCheck()
{
    // A failed hand-over is one finding among the others: the statements are then checked on
    // the host's own connection, the same session the module would have been handed.
    Preflight preflight(stdout, HostDatabase::alias());
    if (preflight.check(QStringLiteral("hand-over and DBSync"), [this] { startSession(); }))
        preflight.setAlias(QStringLiteral("Data_Base"));
    return preflight.run();
}

int HostProgram::runWindow()
{
    HostWindow window(*m_module, [this] { handOver(); });
    window.setStatus(summary() + QStringLiteral("\n") + m_database->path());
    window.show();
    std::unique_ptr<ReaderProcess> reader;
    std::unique_ptr<WindowedReaderSteps> steps;
    if (VirtualReader::isAskedFor(m_options)) {
        // A device beside the program: on the right of the host's window, never over its menu.
        reader = std::make_unique<ReaderProcess>(
            QDir::currentPath(), window.frameGeometry().topRight() + QPoint(readerGapPixels, 0));
        steps = std::make_unique<WindowedReaderSteps>(
            [&reader](const ReaderStep &step) { return reader->play(step); },
            m_options.readerSteps);
    }
    return QApplication::exec();
}

void HostProgram::writeScreenshot(QWidget *window, const QString &name) const
{
    const QDir folder(m_options.screenshotsFolder);
    if (!folder.mkpath(QStringLiteral(".")))
        throw std::runtime_error("Cannot create " + folder.path().toStdString());
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    korva::display::waitUntilExposed(window, pictureTimeoutMs);
    const QImage shown = korva::display::settledPictures(window, {}, pictureTimeoutMs).shown;
    if (!shown.save(path))
        throw std::runtime_error("Cannot write " + path.toStdString());
}
