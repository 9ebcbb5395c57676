#include "tests/support/Rendering.h"

#include <QCoreApplication>
#include <QDir>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace korva::test {

bool renderToPng(QWidget *widget, const QString &path)
{
    widget->ensurePolished();
    QCoreApplication::sendPostedEvents();
    if (QLayout *layout = widget->layout())
        layout->activate();
    return widget->grab().save(path, "PNG");
}

QString renderPath(const QString &name)
{
    QString folder = qEnvironmentVariable("KORVA_RENDER_DIR");
    if (folder.isEmpty()) {
        const QString base = qEnvironmentVariable("KORVA_BINARY_DIR");
        folder = (base.isEmpty() ? QCoreApplication::applicationDirPath() : base) + u"/renders"_s;
    }
    QDir().mkpath(folder);
    return folder + u'/' + name + u".png"_s;
}

} // namespace korva::test
