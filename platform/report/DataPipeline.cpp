#include "platform/report/DataPipeline.h"

namespace korva::report {

DataPipeline::~DataPipeline() = default;

} // namespace korva::report
