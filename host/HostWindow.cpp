#include "host/HostWindow.h"

#include "host/ModuleLoader.h"
#include "host/ModuleScreens.h"
#include "host/SearchDialogs.h"
#include "host/SearchSamples.h"
#include "platform/db/Query.h"
#include "platform/ui/ModuleApplication.h"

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

    QMenu *errors = menuBar()->addMenu(QStringLiteral("&Erros"));
    errors->setObjectName(QStringLiteral("menuErros"));
    addErrorEntries(errors);
}

void HostWindow::addErrorEntries(QMenu *menu)
{
    // Each runs a statement on the module's connection that fails on the demo data, and hands
    // the failure to the module's error handling, as a failure inside a screen would reach it.
    const struct
    {
        const char *name;
        QString caption;
        QString statement;
    } entries[] = {
        {"actionErroBanco", QStringLiteral("Erro do banco de dados (traduzido)"),
         QStringLiteral("select * from korva_pcp.tabela_que_nao_existe")},
        {"actionInconsistencias", QStringLiteral("Contabilização com inconsistências (relatório)"),
         QStringLiteral("BEGIN KORVA_FIS.PKG_CONTABILIZACAO.CONTABILIZA; END;")},
    };
    for (const auto &entry : entries) {
        QAction *action = menu->addAction(entry.caption);
        action->setObjectName(QLatin1String(entry.name));
        const QString statement = entry.statement;
        connect(action, &QAction::triggered, this, [this, statement] { failInModule(statement); });
    }
}

void HostWindow::failInModule(const QString &statement)
{
    korva::ui::ModuleApplication *module = korva::ui::ModuleApplication::instance();
    if (!module) {
        QMessageBox::critical(this, windowTitle(), QStringLiteral("The module is not loaded"));
        return;
    }
    try {
        korva::db::Query query;
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setSql(statement);
        query.execute();
        setStatus(QStringLiteral("The statement did not fail: ") + statement);
    } catch (const std::exception &error) {
        module->handleException(this, error);
    }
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
