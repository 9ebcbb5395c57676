#pragma once

#include "hostdb/adapter/model/TransactionControl.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The syntax tree of an Oracle statement, as the parser builds it and the printer reads it.
namespace hostdb::sql {

struct Query;
struct Window;

// An identifier as Oracle compares it: unquoted names upper-cased, quoted ones as written.
struct Identifier
{
    QString name;
    bool quoted = false;
};

struct Expr
{
    enum class Kind
    {
        Name,   // parts: column, alias.column, schema.table.column, routine, ROWNUM...
        String, // text
        Number, // text
        Null,
        Bind,       // text: the name as written
        Star,       // the * of COUNT(*)
        Unary,      // text: "-", "+", "NOT"; args[0]
        Binary,     // text: operator; args[0], args[1]
        Call,       // parts: function name; args; distinct
        Case,       // operand (simple form), args: when, then pairs; elseExpr
        Subquery,   // query
        Exists,     // query
        In,         // args[0] IN (args[1..]) or IN (query)
        Between,    // args[0] BETWEEN args[1] AND args[2]
        Like,       // args[0] LIKE args[1] [ESCAPE args[2]]
        IsNull,     // args[0] IS [NOT] NULL
        Quantified, // args[0] op ANY/ALL (query) or (args[1..]); text: op
        List,       // (args...), a row value before IN
    };

    Kind kind = Kind::Null;
    QString text;
    std::vector<Identifier> parts;
    std::vector<std::unique_ptr<Expr>> args;
    QStringList argumentNames; // a call naming arguments: one per argument, empty if positional
    std::unique_ptr<Expr> operand;
    std::unique_ptr<Expr> elseExpr;
    std::unique_ptr<Query> query;
    std::unique_ptr<Window> window;      // an analytic call's OVER (...)
    std::unique_ptr<Window> withinGroup; // LISTAGG's WITHIN GROUP (ORDER BY ...)
    bool negated = false;                // NOT IN, NOT LIKE, NOT BETWEEN, IS NOT NULL, NOT EXISTS
    bool distinct = false;               // COUNT(DISTINCT x)
    bool all = false;                    // op ALL, not ANY
    bool outerMarker = false;            // column(+)
    int begin = 0;                       // span in the statement text
    int end = 0;
    int height = 1; // levels of operands below and including this node
    // A chain of one associative operator (+, *, ||, AND, OR) is one level however long: its
    // operands, counted here at its head, are printed side by side.
    int terms = 1;
};

struct SelectItem
{
    std::unique_ptr<Expr> expr;            // null for * and alias.*
    std::vector<Identifier> starQualifier; // alias.* or schema.table.*; empty for a bare *
    bool star = false;
    Identifier alias;
    bool hasAlias = false;
};

struct TableRef
{
    enum class Join
    {
        Comma,
        Inner,
        Left,
        Right,
        Full,
        Cross
    };

    Identifier schema; // empty name: none written
    Identifier table;
    std::unique_ptr<Query> derived;
    Identifier alias;
    bool hasAlias = false;
    Join join = Join::Comma;
    std::unique_ptr<Expr> on;
    std::vector<Identifier> usingColumns; // JOIN ... USING (a, b) instead of ON
};

struct OrderItem
{
    enum class Nulls
    {
        Default,
        First,
        Last
    };

    std::unique_ptr<Expr> expr;
    bool descending = false;
    Nulls nulls = Nulls::Default;
};

// One end of a ROWS or RANGE frame.
struct FrameBound
{
    enum class Kind
    {
        UnboundedPreceding,
        Preceding,
        CurrentRow,
        Following,
        UnboundedFollowing
    };

    Kind kind = Kind::CurrentRow;
    std::unique_ptr<Expr> offset; // Preceding and Following
};

struct Window
{
    std::vector<std::unique_ptr<Expr>> partitionBy;
    std::vector<OrderItem> orderBy;
    QString frameUnit;             // "ROWS" or "RANGE"; empty without a frame
    std::vector<FrameBound> frame; // its start, then its end when written with BETWEEN
};

struct SelectBlock
{
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<TableRef> from;
    std::unique_ptr<Expr> where;
    std::vector<std::unique_ptr<Expr>> groupBy;
    std::unique_ptr<Expr> having;
    QStringList comments;
};

struct CommonTable
{
    Identifier name;
    std::vector<Identifier> columns; // empty: the query's own names
    std::unique_ptr<Query> query;
};

// One SELECT or a compound of them; the WITH and the ORDER BY belong to the whole.
struct Query
{
    std::vector<CommonTable> with;
    std::vector<std::unique_ptr<SelectBlock>> blocks;
    QStringList setOperators; // between blocks: "UNION", "UNION ALL", "MINUS", "INTERSECT"
    std::vector<OrderItem> orderBy;
    std::unique_ptr<Expr> offset; // OFFSET n ROWS
    std::unique_ptr<Expr> fetch;  // FETCH FIRST n ROWS ONLY
    int height = 1;               // levels of expressions and sub-queries below and including it
};

struct Assignment
{
    Identifier column;
    std::vector<Identifier> columns; // SET (a, b) = (sub-query); empty for one column
    std::unique_ptr<Expr> value;
};

// CREATE SEQUENCE's options as written, signed integer texts; empty where not written.
struct SequenceOptions
{
    QString startWith;
    QString incrementBy;
    QString minValue;
    QString maxValue;
    QString cache; // "0" for NOCACHE
    bool cycle = false;
};

// MERGE's source, condition and the optional parts of its two clauses; the UPDATE's SET is the
// statement's assignments, the INSERT's columns and values its own.
struct MergeClauses
{
    TableRef source;
    std::unique_ptr<Expr> on;
    bool matched = false; // WHEN MATCHED THEN UPDATE
    std::unique_ptr<Expr> updateWhere;
    std::unique_ptr<Expr> deleteWhere;
    bool notMatched = false; // WHEN NOT MATCHED THEN INSERT
    std::unique_ptr<Expr> insertWhere;
};

// A key of CREATE INDEX: a column, or UPPER or LOWER of one, as the function-based indexes of
// case-folding searches have it.
struct IndexKey
{
    QString function; // empty, UPPER or LOWER
    Identifier column;
    bool descending = false;
};

struct IndexDefinition
{
    bool unique = false;
    TableRef table;
    std::vector<IndexKey> keys;
};

struct Statement
{
    enum class Kind
    {
        Select,
        Insert,
        Update,
        Delete,
        Call,
        Block,
        SetRole,
        Transaction,
        CreateSequence,
        DropSequence,
        CreateIndex,
        Merge,
        Null
    };

    Kind kind = Kind::Null;
    std::unique_ptr<Query> query; // Select; Insert from a query
    TableRef target; // Insert, Update, Delete, Merge; the sequence of Create/DropSequence
    std::vector<Identifier> insertColumns;
    std::vector<std::unique_ptr<Expr>> values;
    std::vector<Assignment> assignments;
    std::unique_ptr<Expr> where;
    std::vector<Identifier> routine; // Call
    std::vector<std::unique_ptr<Expr>> arguments;
    bool hasArgumentList = false;
    std::vector<Statement> body; // Block
    QStringList roles;           // SetRole, with their passwords (empty: none)
    QStringList passwords;
    QStringList comments;
    QStringList bindNames;                                 // every bind in the order written
    TransactionControl control = TransactionControl::None; // Transaction
    QString savepoint;
    SequenceOptions sequence;
    IndexDefinition index; // CreateIndex, whose name is target
    MergeClauses merge;
    // The sequences the statement takes NEXTVAL of, as written before ".NEXTVAL": its CURRVAL of
    // them gives the row's new number.
    std::vector<std::vector<Identifier>> nextvalSequences;
    std::vector<std::unique_ptr<Expr>> returning; // Insert, Update, Delete: RETURNING ... INTO
    QStringList returningInto;                    // a bind as ":NAME"
};

} // namespace hostdb::sql
