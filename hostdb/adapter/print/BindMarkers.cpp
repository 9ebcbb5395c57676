#include "hostdb/adapter/print/BindMarkers.h"

#include "hostdb/adapter/sqlite/SqliteText.h"

namespace hostdb::sql {

using sqlite_text::bindClose;
using sqlite_text::bindOpen;

QString BindMarkers::marker(const QString &name)
{
    m_names.append(name);
    return bindOpen + QString::number(m_names.size() - 1) + bindClose;
}

SqliteStep BindMarkers::step(const QString &sql) const
{
    SqliteStep step;
    step.sql.reserve(sql.size());
    for (int i = 0; i < sql.size(); ++i) {
        if (sql.at(i) != bindOpen) {
            step.sql.append(sql.at(i));
            continue;
        }
        const int close = sql.indexOf(bindClose, i);
        const int index = sql.mid(i + 1, close - i - 1).toInt();
        step.bindNames.append(m_names.at(index).toUpper());
        step.sql.append(u'?');
        i = close;
    }
    return step;
}

} // namespace hostdb::sql
