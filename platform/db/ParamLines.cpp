/*
 * Looks up values in a list of name=value lines.
 */
#include "platform/db/ParamLines.h"

namespace korva::db {

namespace {

const QString *findLine(const QStringList &lines, const QString &name)
{
    // The name ends at the first '=', so in "A=b=c" the value is "b=c". A line without '=' is all
    // name, with an empty value. The pointer returned is into the caller's list.
    for (const QString &line : lines)
        if (line.section(QLatin1Char('='), 0, 0).compare(name, Qt::CaseInsensitive) == 0)
            return &line;
    return nullptr;
}

} // namespace

QString paramLineValue(const QStringList &lines, const QString &name)
{
    const QString *line = findLine(lines, name);
    return line ? line->section(QLatin1Char('='), 1) : QString();
}

bool hasParamLine(const QStringList &lines, const QString &name)
{
    return findLine(lines, name) != nullptr;
}

} // namespace korva::db
