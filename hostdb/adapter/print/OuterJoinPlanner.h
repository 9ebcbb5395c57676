#pragma once

#include <QString>
#include <QStringList>
#include <set>
#include <vector>

namespace hostdb::sql {

// Orders the sources of a block with (+) joins so that every LEFT JOIN follows what it joins to.
class OuterJoinPlanner
{
public:
    struct Step
    {
        int source = -1;
        bool leftJoin = false;
        QStringList on; // join conditions of a LEFT JOIN
    };

    explicit OuterJoinPlanner(int sourceCount) : m_optional(sourceCount) {}

    // A condition whose (+) columns belong to `outerSource`, referring also to `others`.
    void addJoinCondition(int outerSource, const std::set<int> &others, const QString &sql);
    // Throws ORA-01416 when optional sources join to each other in a cycle.
    std::vector<Step> plan() const;
    // Conditions of an optional source that ended up first and joins to nothing.
    QStringList conditionsForWhere() const { return m_leftoverConditions; }

private:
    struct Optional
    {
        bool isOptional = false;
        std::set<int> parents;
        QStringList on;
    };

    std::vector<Optional> m_optional;
    mutable QStringList m_leftoverConditions;
};

} // namespace hostdb::sql
