#include "hostdb/adapter/print/OuterJoinPlanner.h"

#include "platform/sqltext/OracleError.h"

#include <algorithm>

namespace hostdb::sql {

void OuterJoinPlanner::addJoinCondition(int outerSource, const std::set<int> &others,
                                        const QString &sql)
{
    Optional &entry = m_optional[outerSource];
    entry.isOptional = true;
    for (int other : others) {
        if (other != outerSource)
            entry.parents.insert(other);
    }
    entry.on.append(sql);
}

std::vector<OuterJoinPlanner::Step> OuterJoinPlanner::plan() const
{
    m_leftoverConditions.clear();
    const int count = int(m_optional.size());
    std::vector<Step> steps;
    std::vector<bool> placed(count, false);
    for (int i = 0; i < count; ++i) {
        if (!m_optional[i].isOptional) {
            steps.push_back({i, false, {}});
            placed[i] = true;
        }
    }
    for (int remaining = count - int(steps.size()); remaining > 0; --remaining) {
        int next = -1;
        for (int i = 0; i < count && next < 0; ++i) {
            const Optional &entry = m_optional[i];
            if (placed[i] || !entry.isOptional)
                continue;
            const bool ready = std::all_of(entry.parents.begin(), entry.parents.end(),
                                           [&](int parent) { return placed[parent]; });
            if (ready)
                next = i;
        }
        if (next < 0)
            throw OracleError(1416,
                              QStringLiteral("two tables cannot be outer-joined to each other"));
        placed[next] = true;
        if (steps.empty()) {
            // Joined to nothing: Oracle applies its conditions as plain filters.
            steps.push_back({next, false, {}});
            m_leftoverConditions.append(m_optional[next].on);
        } else {
            steps.push_back({next, true, m_optional[next].on});
        }
    }
    return steps;
}

} // namespace hostdb::sql
