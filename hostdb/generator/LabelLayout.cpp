#include "hostdb/generator/LabelLayout.h"

#include <cmath>

namespace hostdb {

namespace {

QString digitsOf(const QString &value, int count)
{
    return value.right(count).rightJustified(count, QLatin1Char('0'));
}

QString itemText(const LabelLayout::Item &item, const LabelLayout::Label &label)
{
    if (item.name == QLatin1String("NUMERO_CAIXA"))
        return digitsOf(label.boxNumber, item.digits);
    if (item.name == QLatin1String("CODIGO_FABRICA"))
        return digitsOf(label.factoryCode, item.digits);
    if (item.name == QLatin1String("CODIGO_PRODUTO"))
        return digitsOf(QString::number(label.productCode), item.digits);
    if (item.name == QLatin1String("PESO_LIQUIDO"))
        return digitsOf(QString::number(std::llround(label.netWeight * 100)), item.digits);
    const QString date = label.productionDate;
    return digitsOf(date.mid(2, 2) + date.mid(5, 2) + date.mid(8, 2), item.digits);
}

LabelLayout::Item item(const char *name, int position, int digits)
{
    return LabelLayout::Item{QLatin1String(name), position, digits};
}

} // namespace

QList<LabelLayout> LabelLayout::plantLayouts()
{
    return {
        {1,
         30,
         {item("CODIGO_PRODUTO", 1, 5), item("PESO_LIQUIDO", 6, 5), item("NUMERO_CAIXA", 11, 9),
          item("CODIGO_FABRICA", 20, 3), item("DATA_PRODUCAO", 23, 6)}},
        {2,
         44,
         {item("CODIGO_PRODUTO", 3, 14), item("NUMERO_CAIXA", 19, 9), item("CODIGO_FABRICA", 28, 3),
          item("DATA_PRODUCAO", 33, 6), item("PESO_LIQUIDO", 39, 6)}},
        {3,
         20,
         {item("CODIGO_PRODUTO", 1, 5), item("NUMERO_CAIXA", 6, 9), item("PESO_LIQUIDO", 15, 6)}},
        {4, 12, {item("NUMERO_CAIXA", 1, 9), item("CODIGO_FABRICA", 10, 3)}},
        // A discontinued label whose box number item runs past its length.
        {5, 16, {item("CODIGO_PRODUTO", 1, 5), item("NUMERO_CAIXA", 10, 9)}},
    };
}

QString LabelLayout::print(const Label &label) const
{
    QString text(length, QLatin1Char('0'));
    for (const Item &entry : items) {
        const QString value = itemText(entry, label);
        for (int i = 0; i < entry.digits && entry.position - 1 + i < length; ++i)
            text[entry.position - 1 + i] = value[i];
    }
    return text;
}

} // namespace hostdb
