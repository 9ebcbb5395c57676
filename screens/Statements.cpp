#include "screens/ScreenStatements.h"

#include "platform/db/StatementResource.h"

#include <QStringList>

static void loadScreenStatements()
{
    // The statements live in a static library: their registration must be pulled in by hand.
    Q_INIT_RESOURCE(sql_screens);
}

namespace korva::screens {

QString statementText(const QString &name)
{
    loadScreenStatements();
    return db::statementResource(QStringLiteral(":/sql/screens/") + name + QStringLiteral(".sql"));
}

QString statementLine(const QString &name)
{
    return statementText(name).split(u'\n').join(QString());
}

} // namespace korva::screens
