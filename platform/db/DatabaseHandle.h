#pragma once

#include <cstdint>

namespace korva::db {

// What a host passes to identify one of its open databases: an opaque token issued by the
// session that opened the database, never an address. 0 is no database.
using DatabaseHandle = std::uintptr_t;

} // namespace korva::db
