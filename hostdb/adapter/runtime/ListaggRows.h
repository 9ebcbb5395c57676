#pragma once

#include "hostdb/adapter/runtime/FunctionArguments.h"

#include <QString>
#include <vector>

namespace hostdb::runtime {

// The rows LISTAGG keeps for its group or window, from the calls ora_listagg(value, delimiter,
// key, order, ...), where each order is 1 for descending plus 2 for nulls first. NULL values
// are left out; rows leave the window in the order they came.
class ListaggRows
{
public:
    // The delimiter and orders of the group's first call.
    ListaggRows(int argc, Values argv);
    ~ListaggRows();
    ListaggRows(const ListaggRows &) = delete;
    ListaggRows &operator=(const ListaggRows &) = delete;

    void add(int argc, Values argv);
    void removeFirst();
    bool isEmpty() const { return m_rows.empty(); }
    // The values kept, in their order, each once when `distinct`; ORA-01489 beyond 4,000 bytes.
    void result(sqlite3_context *context, bool distinct) const;

private:
    struct Row
    {
        std::vector<sqlite3_value *> keys;
        QString value;
    };

    static void freeKeys(const Row &row);
    static int compareKeys(sqlite3_value *a, sqlite3_value *b, int order);
    std::vector<const Row *> sortedRows() const;

    std::vector<Row> m_rows;
    std::vector<int> m_orders;
    QString m_delimiter;
};

} // namespace hostdb::runtime
