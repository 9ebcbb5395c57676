#include "hostdb/adapter/resolve/NamedArguments.h"

namespace hostdb::sql {

NamedArguments::Fault NamedArguments::order(const QStringList &names, const QStringList &parameters,
                                            std::vector<qsizetype> &positions)
{
    positions.assign(std::size_t(std::max(parameters.size(), names.size())), -1);
    qsizetype given = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].isEmpty() && i > 0 && !names[i - 1].isEmpty())
            return Fault::PositionalAfterNamed;
        const qsizetype position = names[i].isEmpty() ? i : parameters.indexOf(names[i]);
        if (position < 0 || positions[std::size_t(position)] >= 0)
            return Fault::WrongArguments;
        positions[std::size_t(position)] = i;
        given = std::max(given, position + 1);
    }
    positions.resize(std::size_t(given));
    const bool gap = std::find(positions.begin(), positions.end(), -1) != positions.end();
    return gap ? Fault::WrongArguments : Fault::None;
}

} // namespace hostdb::sql
