/*
 * Reads a field by number after checking it against the result; the error counts from 1, so index
 * 4 is reported as field number 5.
 */
#include "search/ResultadoPesquisa.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <stdexcept>
#include <string>

QVariant ValorDoCampo(korva::db::Query &query, int indice)
{
    if (indice < 0 || indice >= query.fieldCount())
        throw std::out_of_range("Field number " + std::to_string(indice + 1) +
                                " is outside the result's " + std::to_string(query.fieldCount()) +
                                " fields");
    return query.field(indice).value();
}
