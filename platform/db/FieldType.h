#pragma once

namespace korva::db {

// The type of a field or a parameter as the module reads or binds it.
enum class FieldType
{
    Unknown,
    String,
    Float,
    Integer,
    DateTime
};

} // namespace korva::db
