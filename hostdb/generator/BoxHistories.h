#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace hostdb {

class DatabaseWriter;
class DeterministicRandom;
class PlantCalendar;
class TableWriter;

// The boxes of the data set with everything that happened to them. Box i follows story i % 20, so
// every kind of operation of the history occurs, in every size of the set.
class BoxHistories
{
public:
    enum class Story
    {
        Produced,
        Stored,
        Sold,
        SoldWithoutElectronicInvoice,
        SentToStorage,
        Unblocked,
        Blocked,
        ReceivedWithInvoice,
        ReceivedWithoutInvoice,
        ReceivedCancelledInvoice,
        Returned,
        Requisitioned,
        CancelledByInventory,
        Cancelled,
        QuarterConsumed,
        QuarterDisqualified,
        Integrated,
        Reclassified,
        Reversed,
        Excluded,
    };
    static constexpr int storyCount = 20;

    struct Example
    {
        QString boxNumber;
        qint64 productCode = 0;
        double netWeight = 0;
        QString productionDate;
        QString status;        // of the newest operation
        QString slaughterDate; // empty when none; the lookup shows it as the production date
        QString expiryDate;
        QString lot; // the lot's number, empty when the box has none
    };

    BoxHistories(DatabaseWriter &writer, const PlantCalendar &calendar, DeterministicRandom &random,
                 qint64 boxCount);
    ~BoxHistories();

    void write();
    std::optional<Example> example(Story story) const;

private:
    struct Box;
    struct Order;
    struct Reception;
    struct Writers;

    void writeBox(qint64 index);
    Box newBox(qint64 index, Story story, const QString &classificacao);
    void schedule(Box &box, qint64 timingIndex) const;
    void insert(const Box &box);
    void insertReversed(const Box &box, const QVariant &motivo, const QVariant &estornoDate,
                        const QVariant &boletim, const QVariant &recepcao);
    void store(Box &box, int movements);
    void ship(Box &box, Order &order, bool forStorage);
    void block(const Box &box, bool unblock);
    void receive(Box &box, Reception &reception);
    void consumeInBoning(Box &box, int day, int line);
    void quarter(Box &box);
    void disqualify(const Box &box, int motives);
    void returnToPlant(const Box &original);
    void requisition(Box &box);
    void cancelByInventory(Box &box);
    void reclassify(const Box &box);
    void reverse(Box &box);
    void exclude(const Box &box);
    void pallet(Box &box);
    void remember(const Box &box, const QString &status);

    const PlantCalendar &m_calendar;
    DeterministicRandom &m_random;
    qint64 m_boxCount;
    std::unique_ptr<Writers> m_tables;
    std::unique_ptr<Order> m_sale;
    std::unique_ptr<Order> m_saleWithoutElectronicInvoice;
    std::unique_ptr<Order> m_storage;
    std::unique_ptr<Reception> m_withInvoice;
    std::unique_ptr<Reception> m_withoutInvoice;
    std::unique_ptr<Reception> m_cancelledInvoice;
    QHash<QString, qint64> m_ids;
    QSet<qint64> m_pallets;
    QSet<qint64> m_inventories;
    QSet<qint64> m_inventoryProducts;
    QHash<int, Example> m_examples;

    qint64 nextId(const QString &table);
};

} // namespace hostdb
