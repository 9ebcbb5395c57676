#pragma once

#include "platform/sqltext/OracleError.h"

#include <QString>
#include <optional>

namespace hostdb {

// Oracle's character functions where SQLite's differ (positions count from 1, '' is NULL).
class OracleText
{
public:
    // LIKE, case-sensitive; throws OracleError for a bad escape.
    static bool like(const QString &text, const QString &pattern,
                     const std::optional<QChar> &escape);
    static QString initcap(const QString &text);
    // SOUNDEX: the first letter and three digits of how the English letters after it sound;
    // empty for a text without a letter A to Z.
    static QString soundex(const QString &text);
    static std::optional<QString> substr(const QString &text, double position,
                                         std::optional<double> length);
    static qint64 instr(const QString &text, const QString &search, qint64 position,
                        qint64 occurrence);
    static QString pad(const QString &text, qint64 length, const QString &fill, bool left);
    // REPLACE, refused (ORA-01489) while it is built once it grows as appendWithin refuses.
    static QString replace(const QString &text, const QString &search, const QString &replacement);
    // Appends `part` to `out`; ORA-01489 when `out` would outgrow both Oracle's longest text and
    // the `source` it is made from (a CLOB may be longer).
    static void appendWithin(QString &out, QStringView part, const QString &source);
    static QString trim(const QString &text, const QString &set, bool leading, bool trailing);
    // ORA-01489, for a text that grows past what Oracle gives.
    static OracleError tooLong();
};

} // namespace hostdb
