#include "platform/db/BindNames.h"

#include "platform/sqltext/SqlLexer.h"

namespace korva::db {

QStringList bindNames(const QString &text)
{
    using hostdb::sql::SqlToken;
    QStringList names;
    for (const SqlToken &token : hostdb::sql::SqlLexer::tokenizeLeniently(text)) {
        if (token.kind == SqlToken::Kind::Bind && !names.contains(token.text, Qt::CaseInsensitive))
            names << token.text;
    }
    return names;
}

} // namespace korva::db
