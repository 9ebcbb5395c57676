#pragma once

#include "platform/db/StatementResource.h"

namespace korva::data {

// The data module's statements, ":/sql/data/<name>.sql".
const db::StatementFolder &statements();

} // namespace korva::data
