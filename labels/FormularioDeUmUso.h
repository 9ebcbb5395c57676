#pragma once

#include "platform/ui/Form.h"

#include <memory>

// A form held for one use: disposed, with its destroy step, when the holder goes, also on an error.
struct DescartarFormulario
{
    void operator()(korva::ui::Form *formulario) const { formulario->dispose(); }
};
template <typename T> using FormularioDeUmUso = std::unique_ptr<T, DescartarFormulario>;
