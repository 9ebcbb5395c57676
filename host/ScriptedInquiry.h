#pragma once

#include "host/ReaderStep.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>

class ModuleLoader;
class QAbstractItemModel;
class QObject;
class QWidget;
class VirtualReader;

namespace korva::display {
struct WindowPictures;
}

// A headless session at the label inquiry, as an operator would have it: opens the screen through
// its export, types each code into the code field and presses Enter, answers the message box with
// OK, then prints what the screen shows. Then the virtual reader's steps, each waited for: a code
// until the screen has handled it, printed as a typed one; pulling the reader out until the screen
// has told of it; putting it back until the screen has it again. It knows the screen only by the
// names of its controls and of its port. What it prints of the history and the pictures it writes
// are what the window system shows; every event of the history is printed, one line each.
class ScriptedInquiry
{
public:
    ScriptedInquiry(ModuleLoader &module, QString screenshotsFolder, FILE *out);

    // Throws std::runtime_error when the screen does not come up or lacks its controls, or when a
    // reader step does not come about; `reader` is needed only for reader steps.
    void run(const QStringList &codes, const QList<ReaderStep> &readerSteps, VirtualReader *reader);
    // Whether the module's error window came up: the run then ends in failure.
    bool sawErrorWindow() const { return m_sawErrorWindow; }

private:
    QWidget *openInquiry();
    // Types the code and presses Enter; returns the text of the message box if one came up.
    QString read(QWidget *inquiry, const QString &code, const QString &screenshot);
    // Plays the step and waits until the screen's port shows its effect; returns what modal
    // windows said meanwhile.
    QString playReaderStep(QWidget *inquiry, VirtualReader &reader, const ReaderStep &step,
                           const QString &screenshot);
    void printReading(QWidget *inquiry, int number, const QString &message);
    // Runs the action, answering with OK every modal window it brings up over behind (pictured
    // with it when a screenshot name is given); returns what they said.
    QString answeringModals(QWidget *behind, const QString &screenshot,
                            const std::function<void()> &action);
    void printScreen(QWidget *inquiry, const korva::display::WindowPictures &pictures) const;
    // One line an event of the history list, then their count.
    void printHistory(QAbstractItemModel *history) const;
    // Says when the window system shows something else than the widgets render.
    void printDisplay(const korva::display::WindowPictures &pictures) const;
    void writePicture(const korva::display::WindowPictures &pictures, const QString &name) const;
    void print(const QString &line) const;

    ModuleLoader &m_module;
    QString m_screenshotsFolder;
    FILE *m_out;
    bool m_sawErrorWindow = false;
};
