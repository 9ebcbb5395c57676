#pragma once

#include "platform/db/StatementResource.h"

namespace korva::labels {

// The inquiry screens' statements, ":/sql/labels/<name>.sql".
const db::StatementFolder &statements();

} // namespace korva::labels
