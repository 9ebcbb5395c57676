#include "platform/db/StatementResource.h"

#include <QFile>

#include <stdexcept>

namespace korva::db {

QString statementResource(const QString &resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::logic_error("missing statement resource " + resourcePath.toStdString());
    return QString::fromUtf8(file.readAll());
}

} // namespace korva::db
