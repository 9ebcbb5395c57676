#pragma once

#include <QString>

class QWidget;

// How a scripted run tells of a modal window and answers it, as a person reading it would.
namespace modal_windows {

// A message box's text; the reading message box's message; any other window's title, then the
// text it shows.
QString textOf(QWidget *window);
// Presses its OK button, or closes it when it has none.
void answer(QWidget *window);
// The module's error window, which a scripted run does not expect.
bool isErrorWindow(const QWidget *window);

} // namespace modal_windows
