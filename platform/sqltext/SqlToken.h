#pragma once

#include <QString>
#include <QStringList>

namespace hostdb::sql {

// One lexical unit of an Oracle statement, with the comments written just before it.
struct SqlToken
{
    enum class Kind
    {
        Identifier,
        QuotedIdentifier,
        String,
        Number,
        Bind,
        Symbol,
        End
    };

    Kind kind = Kind::End;
    QString text;  // identifiers as written, literals unescaped, binds without ':'
    int begin = 0; // offsets into the statement text
    int end = 0;
    QStringList comments; // "/* .. */" and "-- ..\n" exactly as written

    bool isSymbol(QLatin1String symbol) const { return kind == Kind::Symbol && text == symbol; }
    // Case-insensitive match of an unquoted word.
    bool isWord(QLatin1String word) const
    {
        return kind == Kind::Identifier && text.compare(word, Qt::CaseInsensitive) == 0;
    }
};

} // namespace hostdb::sql
