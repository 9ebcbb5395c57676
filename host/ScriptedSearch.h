#pragma once

#include "host/SearchScript.h"

#include <QString>

#include <cstdio>

class QAbstractItemView;
class QWidget;

// A headless search in one of the module's dialogs, as a person would make it: once the dialog
// is up, prints what its grid shows, picks the operator and case mode, types the word and presses
// Enter, prints the grid again, ticks the rows, answers OK or Cancela; then prints what the
// dialog returned as "result: VALUE" lines. Any other window that comes up is printed as
// "window: TITLE: TEXT" and answered.
class ScriptedSearch
{
public:
    ScriptedSearch(SearchScript script, QString screenshotsFolder, FILE *out);

    // Throws std::runtime_error when the dialog does not come up or cannot be opened.
    void run();
    // Whether the module's error window came up (it is printed and answered); the run then ends
    // in failure.
    bool sawErrorWindow() const { return m_sawErrorWindow; }

private:
    void act(QWidget *dialog);
    void giveUp(QWidget *dialog, int timesSeen) const;
    void printGrid(QWidget *dialog, const QString &heading) const;
    void chooseOperatorAndCase(QWidget *dialog) const;
    void typeWord(QWidget *dialog) const;
    void tickRows(QWidget *dialog) const;
    void writePicture(QWidget *dialog, const QString &name) const;
    void print(const QString &line) const;

    SearchScript m_script;
    QString m_screenshotsFolder;
    FILE *m_out;
    bool m_sawErrorWindow = false;
};
