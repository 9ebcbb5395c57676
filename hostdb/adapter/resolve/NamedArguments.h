#pragma once

#include <QStringList>
#include <vector>

namespace hostdb::sql {

// Puts the arguments of a call that names some of them in the places of the routine's
// parameters, as Oracle's named notation does.
class NamedArguments
{
public:
    enum class Fault
    {
        None,
        PositionalAfterNamed, // PLS-00312
        WrongArguments        // PLS-00306: an unknown or repeated name, or a gap
    };

    // For each parameter up to the last one given, the index of its argument in `names` (one
    // per argument, empty for a positional one).
    static Fault order(const QStringList &names, const QStringList &parameters,
                       std::vector<qsizetype> &positions);
};

} // namespace hostdb::sql
