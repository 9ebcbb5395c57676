#pragma once

#include "platform/ui/Form.h"

#include <memory>

namespace korva::ui {

// Disposes a form, with its destroy step, when its holder goes, also on an error.
struct FormDisposer
{
    void operator()(Form *form) const { form->dispose(); }
};

// A form held for one use.
template <typename T> using SingleUseForm = std::unique_ptr<T, FormDisposer>;

} // namespace korva::ui
