#include "hostdb/adapter/runtime/ListaggRows.h"

#include "hostdb/adapter/values/OracleText.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace hostdb::runtime {

ListaggRows::ListaggRows(int argc, Values argv) : m_delimiter(textOf(argv[1]))
{
    for (int i = 3; i < argc; i += 2)
        m_orders.push_back(sqlite3_value_int(argv[i]));
}

ListaggRows::~ListaggRows()
{
    for (const Row &row : m_rows)
        freeKeys(row);
}

void ListaggRows::add(int argc, Values argv)
{
    if (isNull(argv[0]))
        return;
    Row row{{}, textOf(argv[0])};
    for (int i = 2; i < argc; i += 2)
        row.keys.push_back(sqlite3_value_dup(argv[i]));
    m_rows.push_back(std::move(row));
}

void ListaggRows::removeFirst()
{
    freeKeys(m_rows.front());
    m_rows.erase(m_rows.begin());
}

void ListaggRows::freeKeys(const Row &row)
{
    for (sqlite3_value *key : row.keys)
        sqlite3_value_free(key);
}

int ListaggRows::compareKeys(sqlite3_value *a, sqlite3_value *b, int order)
{
    const bool aNull = isNull(a);
    const bool bNull = isNull(b);
    if (aNull || bNull) {
        const int nullsFirst = (order & 2) != 0 ? -1 : 1;
        return aNull == bNull ? 0 : (aNull ? nullsFirst : -nullsFirst);
    }
    int result = 0;
    if (isNumeric(a) && isNumeric(b)) {
        const double x = sqlite3_value_double(a);
        const double y = sqlite3_value_double(b);
        result = x < y ? -1 : (x > y ? 1 : 0);
    } else if (isNumeric(a) != isNumeric(b)) {
        result = isNumeric(a) ? -1 : 1;
    } else {
        const QByteArrayView x(sqlite3_value_text(a), sqlite3_value_bytes(a));
        const QByteArrayView y(sqlite3_value_text(b), sqlite3_value_bytes(b));
        result = x.compare(y);
    }
    return (order & 1) != 0 ? -result : result;
}

std::vector<const ListaggRows::Row *> ListaggRows::sortedRows() const
{
    std::vector<const Row *> sorted;
    for (const Row &row : m_rows)
        sorted.push_back(&row);
    std::stable_sort(sorted.begin(), sorted.end(), [this](const Row *a, const Row *b) {
        for (std::size_t k = 0; k < a->keys.size(); ++k) {
            if (const int c = compareKeys(a->keys[k], b->keys[k], m_orders[k]); c != 0)
                return c < 0;
        }
        return false;
    });
    return sorted;
}

void ListaggRows::result(sqlite3_context *context, bool distinct) const
{
    QStringList values;
    QSet<QString> seen;
    for (const Row *row : sortedRows()) {
        if (distinct && seen.contains(row->value))
            continue;
        seen.insert(row->value);
        values.append(row->value);
    }
    const QString joined = values.join(m_delimiter);
    if (values.isEmpty())
        sqlite3_result_null(context);
    else if (joined.toUtf8().size() > 4000)
        resultError(context, OracleText::tooLong());
    else
        resultText(context, joined);
}

} // namespace hostdb::runtime
