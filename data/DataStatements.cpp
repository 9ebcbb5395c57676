#include "data/DataStatements.h"

#include <QFile>

#include <stdexcept>

static void loadDataStatements()
{
    // The statements live in a static library: their registration must be pulled in by hand.
    Q_INIT_RESOURCE(sql_data);
}

namespace korva::data {

QString statementText(const QString &name)
{
    loadDataStatements();
    QFile file(QStringLiteral(":/sql/data/") + name + QStringLiteral(".sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::logic_error("missing statement " + name.toStdString());
    return QString::fromUtf8(file.readAll());
}

} // namespace korva::data
