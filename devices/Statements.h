#pragma once

#include "platform/db/StatementResource.h"

namespace korva::devices {

// The peripheral settings' statements, ":/sql/devices/<name>.sql".
const db::StatementFolder &statements();

} // namespace korva::devices
