#pragma once

#include "hostdb/adapter/model/SqlTree.h"

#include <QString>
#include <vector>

namespace hostdb {

// A sequence by its owner and name, as Oracle compares them.
struct SequenceName
{
    QString owner;
    QString name;

    bool operator==(const SequenceName &) const = default;
};

// The calls that carry Oracle's sequences to the stand-in's functions, which keep each
// sequence's numbers in the file and its CURRVAL in the session.
class SequenceSql
{
public:
    static QString nextFunction();
    static QString currentFunction();
    static QString checkFunction();
    static QString createFunction();
    static QString dropFunction();

    // NEXTVAL, taken once for each value of rowKey in a run of the statement.
    static QString nextValue(const SequenceName &sequence, const QString &rowKey);
    static QString currentValue(const SequenceName &sequence);
    // ORA-02289 unless every one of them exists, whether or not a row reads them.
    static QString check(const std::vector<SequenceName> &sequences);
    static QString create(const SequenceName &sequence, const sql::SequenceOptions &options);
    static QString drop(const SequenceName &sequence);
};

} // namespace hostdb
