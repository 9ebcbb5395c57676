/*
 * Reads SQL texts from the program's Qt resources, registering them first, and returns them either
 * whole or as one line.
 */
#include "platform/db/StatementResource.h"

#include <QFile>
#include <QStringList>

#include <stdexcept>
#include <utility>

namespace korva::db {

StatementFolder::StatementFolder(QString folder, void (*registration)())
    : m_folder(std::move(folder)), m_registration(registration)
{
}

QString StatementFolder::text(const QString &name) const
{
    m_registration();
    const QString path = QStringLiteral(":/sql/") + m_folder + u'/' + name + QStringLiteral(".sql");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::logic_error("missing statement resource " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

QString StatementFolder::line(const QString &name) const
{
    // Each line must bring its own spacing: "BEGIN" followed by "x;" on the next line becomes
    // "BEGINx;".
    return text(name).split(u'\n').join(QString());
}

} // namespace korva::db
