#pragma once

#include <QString>

class QWidget;

namespace korva::test {

// Renders the widget (shown or not) into a PNG file; returns false when it cannot be written.
bool renderToPng(QWidget *widget, const QString &path);
// $KORVA_RENDER_DIR/<name>.png, else $KORVA_BINARY_DIR/renders/<name>.png (the test's own folder
// when unset), so that two runs side by side keep their pictures apart; the folder is created.
QString renderPath(const QString &name);

} // namespace korva::test
