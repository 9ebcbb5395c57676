#include "hostdb/adapter/parse/LiteralBounds.h"

#include "platform/sqltext/OracleError.h"

namespace hostdb::sql {

namespace {

// A literal of no more characters than this fits whatever they are: three bytes at most each.
bool surelyWithin(const SqlToken &token, qsizetype limit)
{
    return token.text.size() * 3 <= limit;
}

[[noreturn]] void refuse(const QString &text, const SqlToken &token, qsizetype limit)
{
    if (limit < plsqlLiteralBytes)
        throw OracleError(1704, QStringLiteral("string literal too long"));
    const qsizetype lineStart = text.lastIndexOf(u'\n', qMax(0, token.begin - 1)) + 1;
    const qsizetype line = text.first(lineStart).count(u'\n') + 1;
    throw OracleError(6550,
                      QStringLiteral("line %1, column %2:\nPLS-00172: string literal too long")
                          .arg(line)
                          .arg(token.begin - lineStart + 1));
}

} // namespace

void checkLiteralBounds(const QString &text, const std::vector<SqlToken> &tokens, qsizetype limit)
{
    for (const SqlToken &token : tokens)
        if (token.kind == SqlToken::Kind::String && !surelyWithin(token, limit) &&
            token.text.toUtf8().size() > limit)
            refuse(text, token, limit);
}

} // namespace hostdb::sql
