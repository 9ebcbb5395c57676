#include "hostdb/generator/Gs1Label.h"

#include <cmath>

namespace hostdb {

namespace {

const QChar groupSeparator(0x1D);

QString yymmdd(const QString &date)
{
    return date.mid(2, 2) + date.mid(5, 2) + date.mid(8, 2);
}

QChar checkDigit(const QString &digits)
{
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digits.at(i).digitValue() * weight;
        weight = 4 - weight;
    }
    return QChar(u'0' + (10 - sum % 10) % 10);
}

} // namespace

QString Gs1Label::gtinOf(qint64 productCode)
{
    const QString digits =
        QStringLiteral("1789") + QStringLiteral("%1").arg(productCode, 9, 10, QLatin1Char('0'));
    return digits + checkDigit(digits);
}

QString Gs1Label::print() const
{
    const QString weight =
        QStringLiteral("%1").arg(std::llround(netWeight * 100), 6, 10, QLatin1Char('0'));
    return QStringLiteral("]C101") + gtinOf(productCode) + QStringLiteral("3102") + weight +
           QStringLiteral("11") + yymmdd(productionDate) + QStringLiteral("17") +
           yymmdd(expiryDate) + QStringLiteral("10") + lot +
           (separatorAfterLot ? QString(groupSeparator) : QString()) + QStringLiteral("21") +
           boxNumber;
}

} // namespace hostdb
