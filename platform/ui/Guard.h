#pragma once

#include "platform/guard/Guard.h"

// The guard under the form library's namespace, where the screens connect their handlers.
namespace korva::ui {

using korva::connect;
using korva::guard;
using korva::handleException;

} // namespace korva::ui
