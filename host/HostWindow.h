#pragma once

#include <QMainWindow>
#include <functional>

class QLabel;
class ModuleLoader;
struct ModuleScreen;

// The demo host's main window: menus with the module's screens, its search dialogs, its error
// window and report, and a new hand-over.
class HostWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HostWindow)

public:
    using HandOver = std::function<void()>;

    HostWindow(ModuleLoader &module, HandOver handOver);

    void setStatus(const QString &text);

protected:
    // The host ends with its main window, whatever other windows are open.
    void closeEvent(QCloseEvent *event) override;

private:
    void addScreenEntries(class QMenu *menu);
    // The module's search dialogs, each with a sample query over the demo data; the status shows
    // what the dialog returned.
    void addSearchEntries(class QMenu *menu);
    // The module's error window with a translated database error, and its accounting
    // inconsistency report, each brought up on the demo data.
    void addErrorEntries(class QMenu *menu);
    void failInModule(const QString &statement);
    void openScreen(const ModuleScreen &screen);
    // Runs a call into the module; a failure is shown, as the host shows its own.
    void callModule(const std::function<void()> &call);

    ModuleLoader &m_module;
    HandOver m_handOver;
    QLabel *m_status;
};
