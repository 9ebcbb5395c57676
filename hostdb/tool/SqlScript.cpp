#include "hostdb/tool/SqlScript.h"

#include <QRegularExpression>

QStringList SqlScript::statements(const QString &script)
{
    QStringList result;
    QStringList lines;
    bool inQuote = false;
    bool inComment = false;
    const auto finish = [&](bool dropSemicolon) {
        QString text = lines.join(u'\n').trimmed();
        lines.clear();
        if (dropSemicolon)
            text.truncate(text.lastIndexOf(u';'));
        if (!text.trimmed().isEmpty())
            result.append(text.trimmed());
    };
    for (const QString &line : script.split(u'\n')) {
        if (!inQuote && !inComment && line.trimmed() == QLatin1String("/")) {
            finish(false);
            continue;
        }
        lines.append(line);
        const bool semicolon = endsWithSemicolon(line, inQuote, inComment);
        if (semicolon && !startsPlsqlUnit(lines.join(u'\n')))
            finish(true);
    }
    finish(false);
    return result;
}

bool SqlScript::startsPlsqlUnit(const QString &text)
{
    static const QRegularExpression unit(
        QStringLiteral("^\\s*(DECLARE|BEGIN|CREATE\\s+(OR\\s+REPLACE\\s+)?((NON)?EDITIONABLE\\s+)?"
                       "(PACKAGE|PROCEDURE|FUNCTION|TRIGGER|TYPE))\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return unit.match(text).hasMatch();
}

bool SqlScript::endsWithSemicolon(const QString &line, bool &inQuote, bool &inComment)
{
    QChar last;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        const QChar next = i + 1 < line.size() ? line.at(i + 1) : QChar();
        if (inComment) {
            if (c == u'*' && next == u'/') {
                inComment = false;
                ++i;
            }
        } else if (inQuote) {
            inQuote = c != u'\'';
            last = c;
        } else if (c == u'-' && next == u'-') {
            break;
        } else if (c == u'/' && next == u'*') {
            inComment = true;
            ++i;
        } else if (c == u'\'') {
            inQuote = true;
            last = c;
        } else if (!c.isSpace()) {
            last = c;
        }
    }
    return !inQuote && !inComment && last == u';';
}
