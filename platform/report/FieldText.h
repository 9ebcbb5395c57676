#pragma once

#include <QString>
#include <QVariant>

namespace korva::report {

// How a field's value reads on paper: dates by dateFormat (with the time only when it is not
// midnight), whole numbers without decimals, null as nothing.
QString fieldText(const QVariant &value, const QString &dateFormat);

} // namespace korva::report
