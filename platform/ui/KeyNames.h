#pragma once

#include <QKeySequence>
#include <QString>

namespace korva::ui {

// A key sequence as the module's menus show it in a language named as the language dispatcher
// names it ("Portuguese", "Spanish", "English"): with the names printed on the plants' keyboards
// ("Enter", "Esc", "Del"), not Qt's ("Return", "Delete"). A language without names of its own
// gets the English ones.
QString keySequenceText(const QKeySequence &keys, const QString &language);

} // namespace korva::ui
