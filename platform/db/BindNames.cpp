#include "platform/db/BindNames.h"

namespace korva::db {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') ||
           c == QLatin1Char('#');
}

// The position just after a literal, identifier or comment that starts at `pos`, or `pos`.
qsizetype skipNonCode(const QString &text, qsizetype pos)
{
    const QChar c = text.at(pos);
    const QChar next = pos + 1 < text.size() ? text.at(pos + 1) : QChar();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        qsizetype end = pos + 1;
        while (end < text.size()) {
            if (text.at(end) == c) {
                if (c == QLatin1Char('\'') && end + 1 < text.size() && text.at(end + 1) == c) {
                    end += 2;
                    continue;
                }
                return end + 1;
            }
            ++end;
        }
        return text.size();
    }
    if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), pos);
        return end < 0 ? text.size() : end;
    }
    if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
        const qsizetype end = text.indexOf(QLatin1String("*/"), pos + 2);
        return end < 0 ? text.size() : end + 2;
    }
    return pos;
}

} // namespace

QStringList bindNames(const QString &text)
{
    QStringList names;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype skipped = skipNonCode(text, pos);
        if (skipped != pos) {
            pos = skipped;
            continue;
        }
        if (text.at(pos) != QLatin1Char(':')) {
            ++pos;
            continue;
        }
        qsizetype end = pos + 1;
        while (end < text.size() && isNameChar(text.at(end)))
            ++end;
        const QString name = text.mid(pos + 1, end - pos - 1);
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
        pos = end;
    }
    return names;
}

} // namespace korva::db
