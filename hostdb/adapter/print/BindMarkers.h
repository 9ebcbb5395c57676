#pragma once

#include "hostdb/adapter/model/Translation.h"

#include <QString>
#include <QStringList>

namespace hostdb::sql {

// The binds of one statement in the order their markers were printed; a finished step has a '?'
// for each marker, taking its bind.
class BindMarkers
{
public:
    // The marker of `name` in printed text, a new one at each use.
    QString marker(const QString &name);
    SqliteStep step(const QString &sql) const;

private:
    QStringList m_names;
};

} // namespace hostdb::sql
