#pragma once

#include <cstdint>

// Whether a search dialog offers its search row.
enum pgStyle : std::uint8_t
{
    pgSingle = 0,
    pgWordSearch = 1
};
