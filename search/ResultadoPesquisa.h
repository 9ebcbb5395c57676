#pragma once

#include "platform/db/Forward.h"

#include <QVariant>

// The value of a field of the query's current row by its 0-based number; null without a current
// row. A number outside the result's fields throws std::out_of_range.
QVariant ValorDoCampo(korva::db::Query &query, int indice);
