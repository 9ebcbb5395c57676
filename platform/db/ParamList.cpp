/*
 * Keeps a statement's parameters in a vector, searched in order by name without regard to case.
 */
#include "platform/db/ParamList.h"

#include "platform/db/DatabaseError.h"

namespace korva::db {

Param *ParamList::find(const QString &name)
{
    for (Param &param : m_params)
        if (param.name().compare(name, Qt::CaseInsensitive) == 0)
            return &param;
    return nullptr;
}

const Param *ParamList::find(const QString &name) const
{
    // The cast is harmless because the other overload changes nothing; it only returns a pointer
    // that may be written through.
    return const_cast<ParamList *>(this)->find(name);
}

Param &ParamList::byName(const QString &name)
{
    if (Param *param = find(name))
        return *param;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

void ParamList::setNames(const QStringList &names)
{
    std::vector<Param> rebuilt;
    rebuilt.reserve(std::size_t(names.size()));
    for (const QString &name : names) {
        // The old list must stay in place until the loop ends, since each name is looked up in it.
        // The whole parameter is copied, direction and assigned flag included. Pointers and
        // references from find(), at() or byName() do not survive the replacement below.
        const Param *old = find(name);
        rebuilt.push_back(old ? *old : Param(name));
    }
    m_params = std::move(rebuilt);
}

QStringList ParamList::names() const
{
    QStringList result;
    for (const Param &param : m_params)
        result << param.name();
    return result;
}

} // namespace korva::db
