#pragma once

#include <QString>
#include <QVariant>

namespace korva::report {

// The rows a report prints, walked once from the first to the last.
class DataPipeline
{
public:
    virtual ~DataPipeline();

    virtual void first() = 0;
    virtual bool eof() const = 0;
    virtual void next() = 0;
    // The current row's value of a field (names compared without regard to case); null when the
    // field does not exist.
    virtual QVariant value(const QString &fieldName) const = 0;
};

} // namespace korva::report
