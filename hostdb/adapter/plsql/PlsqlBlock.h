#pragma once

#include "hostdb/adapter/model/ColumnType.h"
#include "hostdb/adapter/model/Translation.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// A PL/SQL anonymous block as the parser reads it and the compiler completes it: its SQL and
// expressions as Oracle text, then as translations that read the block's variables as binds.
namespace hostdb::plsql {

struct Block;

// Where a value goes: a variable of the block (slot) or a bind of the caller.
struct Target
{
    QString name; // upper case; a bind without ':'
    bool bind = false;
    int slot = -1;
    std::shared_ptr<const Translation> conversion; // to the variable's type; null when none
};

struct Declaration
{
    QString name;
    QString typeName;            // NUMBER, VARCHAR2, DATE, INTEGER...; empty with %TYPE
    std::vector<QString> typeOf; // the column or variable of a %TYPE
    std::optional<int> length;   // VARCHAR2(n), NUMBER(n)
    int scale = 0;               // NUMBER(n, scale)
    QString initial;             // := or DEFAULT expression; empty when none
    bool constant = false;
    int line = 1;
};

struct Statement
{
    enum class Kind
    {
        Null,
        Assign,      // targets[0] := texts[0]
        If,          // texts: conditions; bodies: one per condition, then ELSE's when present
        For,         // slot: the index; texts[0], texts[1]: bounds; bodies[0]
        Loop,        // bodies[0], until an EXIT; WHILE: texts[0], tested before each round
        Exit,        // leaves the innermost loop; EXIT WHEN: texts[0]
        SelectInto,  // texts[0]: the query without INTO; targets
        Sql,         // texts[0]: DML or a call, run as it is; or a call of routine with the
                     // arguments texts named by argumentNames; targets: RETURNING's INTO
        Transaction, // texts[0]: COMMIT, ROLLBACK, SAVEPOINT or ROLLBACK TO
        Reraise,     // RAISE [name]: exceptionName, or the one being handled
        Block
    };

    Kind kind = Kind::Null;
    int line = 1;
    QStringList texts;
    std::vector<Target> targets;
    std::vector<std::vector<Statement>> bodies;
    QStringList routine;
    QStringList argumentNames; // empty for a positional one
    QString loopIndex;
    bool reverse = false;
    QString exceptionName;
    std::shared_ptr<Block> block;
    std::vector<std::shared_ptr<const Translation>> compiled; // one per text
    int slot = -1;
    int exceptionCode = 0;
};

struct Handler
{
    QStringList names; // NO_DATA_FOUND, TOO_MANY_ROWS, OTHERS...
    std::vector<int> codes;
    bool others = false;
    std::vector<Statement> body;
};

struct Block
{
    std::vector<Declaration> declarations;
    std::vector<Statement> initializers; // the declarations' assignments, once compiled
    std::vector<Statement> body;
    std::vector<Handler> handlers;
};

// One variable of a compiled block.
struct Slot
{
    QString name;
    ColumnType type = ColumnType::Unknown;
    std::optional<int> length; // characters of a text, digits of a number
    bool integer = false;      // rounded to `scale` decimal places
    bool readOnly = false;     // a FOR index or a CONSTANT
    int scale = 0;
};

struct Program
{
    Block main;
    std::vector<Slot> slots;
    QStringList parameterNames; // the caller's binds, as first written
    int sqlcodeSlot = -1;
    int sqlerrmSlot = -1;
    int rowcountSlot = -1; // SQL%ROWCOUNT: rows of the last SQL statement
};

} // namespace hostdb::plsql
