#include "hostdb/adapter/sqlite/SequenceSql.h"

#include "hostdb/adapter/sqlite/SqliteText.h"

namespace hostdb {

namespace {

using sql::sqlite_text::quoteLiteral;

QString arguments(const SequenceName &sequence)
{
    return quoteLiteral(sequence.owner) + QLatin1String(", ") + quoteLiteral(sequence.name);
}

// A whole number as written; one wider than 64 bits goes as text, which the stand-in clamps.
QString option(const QString &number)
{
    if (number.isEmpty())
        return QStringLiteral("NULL");
    bool fits = false;
    number.toLongLong(&fits);
    return fits ? number : quoteLiteral(number);
}

} // namespace

QString SequenceSql::nextFunction()
{
    return QStringLiteral("standin_sequence_next");
}

QString SequenceSql::currentFunction()
{
    return QStringLiteral("standin_sequence_current");
}

QString SequenceSql::checkFunction()
{
    return QStringLiteral("standin_sequence_check");
}

QString SequenceSql::createFunction()
{
    return QStringLiteral("standin_sequence_create");
}

QString SequenceSql::dropFunction()
{
    return QStringLiteral("standin_sequence_drop");
}

QString SequenceSql::nextValue(const SequenceName &sequence, const QString &rowKey)
{
    return nextFunction() + u'(' + arguments(sequence) + QLatin1String(", ") + rowKey + u')';
}

QString SequenceSql::currentValue(const SequenceName &sequence)
{
    return currentFunction() + u'(' + arguments(sequence) + u')';
}

QString SequenceSql::check(const std::vector<SequenceName> &sequences)
{
    QStringList calls;
    for (const SequenceName &sequence : sequences)
        calls.append(checkFunction() + u'(' + arguments(sequence) + u')');
    return QStringLiteral("SELECT ") + calls.join(QLatin1String(", "));
}

QString SequenceSql::create(const SequenceName &sequence, const sql::SequenceOptions &options)
{
    const QStringList values = {arguments(sequence),
                                option(options.startWith),
                                option(options.incrementBy),
                                option(options.minValue),
                                option(options.maxValue),
                                option(options.cache),
                                QString::number(int(options.cycle))};
    return QStringLiteral("SELECT ") + createFunction() + u'(' + values.join(QLatin1String(", ")) +
           u')';
}

QString SequenceSql::drop(const SequenceName &sequence)
{
    return QStringLiteral("SELECT ") + dropFunction() + u'(' + arguments(sequence) + u')';
}

} // namespace hostdb
