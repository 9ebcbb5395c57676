#pragma once

#include <QString>
#include <QStringList>

// A script's statements as SQL*Plus separates them: an SQL statement ends with ';' at the end
// of a line, a PL/SQL unit (a block, CREATE PACKAGE ...) with a line holding only '/', which
// also ends an SQL statement written without ';'.
class SqlScript
{
public:
    static QStringList statements(const QString &script);

private:
    static bool startsPlsqlUnit(const QString &text);
    // Whether the line, read after `inQuote`/`inComment`, ends with ';' outside text and comments.
    static bool endsWithSemicolon(const QString &line, bool &inQuote, bool &inComment);
};
