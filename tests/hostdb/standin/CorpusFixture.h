#pragma once

namespace hostdb {
class DatabaseWriter;
}

namespace standin::test {

// A hand-made plant whose statement results are known row by row (see tst_corpus.cpp).
// Boxes: 000000101 (active and reversed records, shipped for storage), 000000102 (own quarter,
// consumed and disqualified, no label date), 000000103/104/106 and 000000105 (third-party quarters
// with and without an entered invoice), 000000108 (integrated), 000000109 (offal), 000000110
// (blocked, then unblocked with no flag).
class CorpusFixture
{
public:
    static void write(hostdb::DatabaseWriter &writer);
};

} // namespace standin::test
