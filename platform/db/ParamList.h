#pragma once

#include "platform/db/Param.h"

#include <QStringList>
#include <vector>

namespace korva::db {

// The distinct parameters of a statement, in the order their names first occur.
class ParamList
{
public:
    int count() const { return int(m_params.size()); }
    Param &at(int index) { return m_params.at(std::size_t(index)); }
    const Param &at(int index) const { return m_params.at(std::size_t(index)); }
    // Without regard to case; nullptr when there is none.
    Param *find(const QString &name);
    const Param *find(const QString &name) const;
    // Throws DatabaseError "Parameter 'name' not found".
    Param &byName(const QString &name);
    // Rebuilds the list for new names; parameters whose name stays keep type and value.
    void setNames(const QStringList &names);
    QStringList names() const;

private:
    std::vector<Param> m_params;
};

} // namespace korva::db
