#pragma once

namespace korva::db {

// Which way a parameter's value goes: to the server, back from it (`:name := ...` in a PL/SQL
// block, RETURNING ... INTO :name), or both.
enum class ParamDirection
{
    Input,
    Output,
    InputOutput
};

} // namespace korva::db
