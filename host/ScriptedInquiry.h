#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>

class ModuleLoader;
class QWidget;

// A headless session at the label inquiry, as an operator would have it: opens the screen through
// its export, types each code into the code field and presses Enter, answers the message box with
// OK, then prints what the screen shows. It knows the screen only by its controls' names.
class ScriptedInquiry
{
public:
    ScriptedInquiry(ModuleLoader &module, QString screenshotsFolder, FILE *out);

    // Throws std::runtime_error when the screen does not come up or lacks its controls.
    void run(const QStringList &codes);

private:
    QWidget *openInquiry();
    // Types the code and presses Enter; returns the text of the message box if one came up.
    QString read(QWidget *inquiry, const QString &code, const QString &screenshot);
    // Runs the action, answering with OK every modal window it brings up over behind (pictured
    // with it when a screenshot name is given); returns what they said.
    QString answeringModals(QWidget *behind, const QString &screenshot,
                            const std::function<void()> &action) const;
    void printScreen(QWidget *inquiry) const;
    void writePicture(QWidget *window, QWidget *messageBox, const QString &name) const;
    void print(const QString &line) const;

    ModuleLoader &m_module;
    QString m_screenshotsFolder;
    FILE *m_out;
};
