#include "host/HostWindow.h"

#include "host/ModuleLoader.h"
#include "host/ModuleScreens.h"
#include "host/SearchDialogs.h"
#include "host/SearchSamples.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

HostWindow::HostWindow(ModuleLoader &module, HandOver handOver)
    : m_module(module), m_handOver(std::move(handOver)), m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("HostWindow"));
    setWindowTitle(QStringLiteral("Korva ERP (demo host)"));
    resize(640, 360);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    setCentralWidget(m_status);

    QMenu *file = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    file->setObjectName(QStringLiteral("menuArquivo"));
    QAction *sync = file->addAction(QStringLiteral("&Sincronizar (DBSync)"));
    sync->setObjectName(QStringLiteral("actionDBSync"));
    connect(sync, &QAction::triggered, this, [this] { callModule(m_handOver); });
    file->addSeparator();
    QAction *quit = file->addAction(QStringLiteral("Sai&r"));
    quit->setObjectName(QStringLiteral("actionSair"));
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu *screens = menuBar()->addMenu(QStringLiteral("&Módulo"));
    screens->setObjectName(QStringLiteral("menuModulo"));
    addScreenEntries(screens);

    QMenu *searches = menuBar()->addMenu(QStringLiteral("&Pesquisas"));
    searches->setObjectName(QStringLiteral("menuPesquisas"));
    addSearchEntries(searches);
}

void HostWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    // quit() would ask every window first, and a screen of the module may say no: the host ends
    // whatever is open, and the module then gets its LibExit.
    QCoreApplication::exit(0);
}

void HostWindow::setStatus(const QString &text)
{
    m_status->setText(text);
}

void HostWindow::addScreenEntries(QMenu *menu)
{
    for (const ModuleScreen &screen : moduleScreens()) {
        QAction *action = menu->addAction(screen.caption);
        action->setObjectName(QString::fromLatin1(screen.exportName) +
                              (screen.modal ? QStringLiteral("_modal") : QString()));
        action->setEnabled(m_module.symbol(screen.exportName) != nullptr);
        connect(action, &QAction::triggered, this, [this, screen] { openScreen(screen); });
    }
}

void HostWindow::addSearchEntries(QMenu *menu)
{
    for (const SearchCall &sample : searchSamples()) {
        QAction *action = menu->addAction(sample.caption);
        action->setObjectName(QStringLiteral("action") + sample.dialog);
        connect(action, &QAction::triggered, this, [this, sample] {
            callModule([&] {
                setStatus(sample.dialog + QStringLiteral(": ") +
                          openSearch(sample).join(QStringLiteral(", ")));
            });
        });
    }
}

void HostWindow::openScreen(const ModuleScreen &screen)
{
    const auto open =
        reinterpret_cast<ExFConsultaEtiquetaFunction>(m_module.symbol(screen.exportName));
    if (open)
        callModule([&] { open(0, screen.modal ? 1 : 0); });
}

void HostWindow::callModule(const std::function<void()> &call)
{
    try {
        call();
    } catch (const std::exception &error) {
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(error.what()));
    }
}
