#pragma once

#include "hostdb/generator/LabelLayout.h"

#include <QList>
#include <QString>

namespace hostdb {

class DatabaseWriter;
class DeterministicRandom;
class PlantCalendar;

// The plant's registers that the boxes refer to: companies, warehouses, cold rooms and addresses,
// products, production tables, slaughter lots, customers, suppliers, reasons, barcode layouts,
// workstation devices, error translations and pending accounting postings.
class ReferenceData
{
public:
    struct Product
    {
        qint64 sequencial;
        qint64 codigo;
        QString descricao;
        QString classificacao; // CSO boneless, CCO bone-in quarter, MIU offal
        qint64 almoxarifado;
    };

    enum Line
    {
        BoningOne = 1,
        BoningTwo = 2,
        Offal = 3,
        Quartering = 4
    };

    static constexpr int lotsPerDay = 2;
    static constexpr int animalsPerLot = 8;
    static constexpr int addressesPerRoom = 24;
    static constexpr int rooms = 6;
    static constexpr int customers = 40;
    static constexpr int suppliers = 12;

    ReferenceData(DatabaseWriter &writer, const PlantCalendar &calendar);
    void write();

    static const QList<Product> &products(const QString &classificacao);
    static qint64 tabelaPcp(int day, Line line) { return qint64(day + 1) * 10 + line; }
    static qint64 parametroLote(int day) { return day + 1; }
    static QString numeroLote(int day)
    {
        return QStringLiteral("L%1").arg(day + 1, 4, 10, QLatin1Char('0'));
    }
    static qint64 loteAbate(int day, int sequence) { return qint64(day + 1) * 10 + sequence; }
    static qint64 registroAbate(int day, int sequence, int animal)
    {
        return loteAbate(day, sequence) * 100 + animal;
    }
    static qint64 address(int index) { return index % (addressesPerRoom * rooms) + 1; }
    static qint64 roomOfAddress(qint64 address) { return (address - 1) / addressesPerRoom + 1; }
    static qint64 customer(int index) { return 2001 + index % customers; }
    static qint64 supplierEntity(int index) { return 1 + index % suppliers; }
    static qint64 customerEntity(int index) { return 101 + index % customers; }
    static qint64 supplier(int index) { return 4001 + index % suppliers; }
    static QList<LabelLayout> layouts() { return LabelLayout::plantLayouts(); }

private:
    void writeCompanies();
    void writeWarehouses();
    void writeProducts();
    void writeProductionTables();
    void writeSlaughter();
    void writePartners();
    void writeReasons();
    void writeLayouts();
    void writeWorkstations();
    void writeErrorTranslations();
    void writePendingPostings();

    DatabaseWriter &m_writer;
    const PlantCalendar &m_calendar;
};

} // namespace hostdb
