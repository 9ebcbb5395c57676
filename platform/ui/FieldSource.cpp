#include "platform/ui/FieldSource.h"

namespace korva::ui {

FieldSource::~FieldSource() = default;

} // namespace korva::ui
