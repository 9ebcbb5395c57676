#include "tests/support/TestEnvironment.h"

#include "hostdb/backend/StandInBackend.h"
#include "platform/ui/Fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace korva::test {

void prepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    // A settings file that does not exist, so the developer's own settings never leak in.
    if (qEnvironmentVariableIsEmpty("KORVA_SETTINGS")) {
        const QString none = QDir::tempPath() + u"/korva-tests-no-settings.ini"_s;
        qputenv("KORVA_SETTINGS", none.toLocal8Bit());
    }
}

void prepareApplication()
{
    korva::ui::installFontSubstitutions();
    hostdb::StandInBackend::install();
}

} // namespace korva::test
