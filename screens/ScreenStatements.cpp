#include "screens/ScreenStatements.h"

#include <QFile>
#include <QStringList>

#include <stdexcept>

static void loadScreenStatements()
{
    // The statements live in a static library: their registration must be pulled in by hand.
    Q_INIT_RESOURCE(sql_screens);
}

namespace korva::screens {

QString statementText(const QString &name)
{
    loadScreenStatements();
    QFile file(QStringLiteral(":/sql/screens/") + name + QStringLiteral(".sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::logic_error("missing statement " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

QString statementLine(const QString &name)
{
    return statementText(name).split(u'\n').join(QString());
}

} // namespace korva::screens
