#pragma once

#include <QString>
#include <QStringList>

namespace korva::db {

// The value of the first name=value line whose name matches without regard to case.
QString paramLineValue(const QStringList &lines, const QString &name);
bool hasParamLine(const QStringList &lines, const QString &name);

} // namespace korva::db
