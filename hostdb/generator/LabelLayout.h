#pragma once

#include <QList>
#include <QString>

namespace hostdb {

// A barcode layout of the data set: its length and where each item sits, as the layout tables
// store it, and the text of a label printed with it.
struct LabelLayout
{
    struct Item
    {
        QString name; // NUMERO_CAIXA, CODIGO_FABRICA, CODIGO_PRODUTO, PESO_LIQUIDO, DATA_PRODUCAO
        int position = 1;
        int digits = 0;
    };
    struct Label
    {
        QString boxNumber; // the nine digits of the box, without the factory code
        QString factoryCode;
        qint64 productCode = 0;
        double netWeight = 0;
        QString productionDate; // 'YYYY-MM-DD ...'
    };

    qint64 id = 0;
    int length = 0;
    QList<Item> items;

    static QList<LabelLayout> plantLayouts();
    QString print(const Label &label) const;
};

} // namespace hostdb
