#pragma once

#include "platform/db/StatementResource.h"

namespace korva::screens {

// The error and inconsistency screens' statements, ":/sql/screens/<name>.sql".
const db::StatementFolder &statements();

} // namespace korva::screens
