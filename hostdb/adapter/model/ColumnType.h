#pragma once

// Oracle-like type of a result column or expression, as a caller reads it.
namespace hostdb {

enum class ColumnType
{
    Unknown,
    Text,
    Number,
    Date
};

} // namespace hostdb
