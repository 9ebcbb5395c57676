#include "hostdb/generator/DataGenerator.h"

#include "hostdb/generator/BoxHistories.h"
#include "hostdb/generator/DatabaseWriter.h"
#include "hostdb/generator/DeterministicRandom.h"
#include "hostdb/generator/Gs1Label.h"
#include "hostdb/generator/PlantCalendar.h"
#include "hostdb/generator/ReferenceData.h"

#include <QDate>

namespace hostdb {

namespace {

using Story = BoxHistories::Story;

const QString notFound = QString::fromUtf8("Caixa não localizada !");
const QString invalidReading = QString::fromUtf8("Código de barra inválido !");
const QString noLayout = QString::fromUtf8("Códio de Barras não parametrizado!");

LabelLayout layout(qint64 id)
{
    for (const LabelLayout &l : ReferenceData::layouts())
        if (l.id == id)
            return l;
    return {};
}

LabelLayout::Label labelOf(const BoxHistories::Example &example)
{
    return LabelLayout::Label{example.boxNumber, QStringLiteral("001"), example.productCode,
                              example.netWeight, example.productionDate};
}

void addReading(QList<BarcodeSample> &samples, const BoxHistories &boxes, qint64 layoutId,
                Story story, const QString &comment)
{
    const auto example = boxes.example(story);
    if (!example)
        return;
    samples.append(BarcodeSample{layout(layoutId).print(labelOf(*example)), example->boxNumber,
                                 example->status, comment});
}

Gs1Label gs1LabelOf(const BoxHistories::Example &example)
{
    return Gs1Label{example.productCode,
                    example.netWeight,
                    example.slaughterDate.isEmpty() ? example.productionDate
                                                    : example.slaughterDate,
                    example.expiryDate,
                    example.lot,
                    example.boxNumber};
}

// GS1-128 labels of some boxes: as the system knows them, one printed with another weight, one
// with another expiry date, and one without the separator after its lot.
void addGs1Readings(QList<BarcodeSample> &samples, const BoxHistories &boxes)
{
    const auto add = [&](Story story, const QString &comment, auto &&misprint) {
        const auto example = boxes.example(story);
        if (!example)
            return;
        Gs1Label label = gs1LabelOf(*example);
        const bool readable = misprint(label);
        samples.append(BarcodeSample{label.print(), readable ? example->boxNumber : QString(),
                                     readable ? example->status : invalidReading, comment});
    };
    const auto asPrinted = [](Gs1Label &) { return true; };
    add(Story::Stored, QStringLiteral("GS1-128 label of a box in stock, as the system knows it"),
        asPrinted);
    add(Story::Unblocked,
        QStringLiteral("GS1-128 label of an unblocked box, as the system knows it"), asPrinted);
    add(Story::Sold,
        QStringLiteral("GS1-128 label with a net weight 10 g above the system's: the box is "
                       "shown and the screen says \"Etiqueta diverge do sistema: Peso Líquido "
                       "...\""),
        [](Gs1Label &label) {
            label.netWeight += 0.01;
            return true;
        });
    add(Story::Blocked,
        QStringLiteral("GS1-128 label with an expiry date a day after the system's: the box is "
                       "shown and the screen says \"Etiqueta diverge do sistema: Data Validade "
                       "...\""),
        [](Gs1Label &label) {
            QDate expiry = QDate::fromString(label.expiryDate.left(10), Qt::ISODate).addDays(1);
            label.expiryDate = expiry.toString(Qt::ISODate);
            return true;
        });
    add(Story::Returned,
        QStringLiteral("GS1-128 label printed without the separator after its lot: the lot takes "
                       "the serial number in, the box number is missing"),
        [](Gs1Label &label) {
            label.separatorAfterLot = false;
            return false;
        });
}

QList<BarcodeSample> samplesOf(const BoxHistories &boxes)
{
    QList<BarcodeSample> samples;
    addReading(samples, boxes, 1, Story::Sold,
               QStringLiteral("layout of 30 characters with factory code: a sold box"));
    addReading(samples, boxes, 2, Story::Produced,
               QStringLiteral("layout of 44 characters with factory code: a box in stock"));
    addReading(samples, boxes, 3, Story::Unblocked,
               QStringLiteral("layout of 20 characters without factory code: an unblocked box"));
    addReading(samples, boxes, 4, Story::Blocked,
               QStringLiteral("layout of 12 characters: a blocked box"));
    addReading(samples, boxes, 1, Story::SentToStorage,
               QStringLiteral("a box sent for storage one second after its invoice"));
    addReading(samples, boxes, 1, Story::Returned,
               QStringLiteral("a box returned by the customer: two records, one number"));
    addReading(samples, boxes, 1, Story::Reversed,
               QStringLiteral("a reversed box labelled again under the same number"));
    const LabelLayout::Label unknown{QStringLiteral("999999999"), QStringLiteral("001"), 10101,
                                     12.5, QStringLiteral("2026-01-05 08:00:00")};
    samples.append(BarcodeSample{layout(1).print(unknown), QStringLiteral("999999999"), notFound,
                                 QStringLiteral("a valid reading of a box that does not exist")});
    const LabelLayout::Label shortLabel{QStringLiteral("001000001"), QStringLiteral("001"), 10101,
                                        12.5, QStringLiteral("2026-01-05 08:00:00")};
    samples.append(BarcodeSample{layout(5).print(shortLabel), QString(), invalidReading,
                                 QStringLiteral("too short for its layout: the box number item "
                                                "runs past the end of the reading")});
    samples.append(
        BarcodeSample{QStringLiteral("1234567"), QString(), noLayout,
                      QStringLiteral("no layout of 7 characters (typed, the screen says \"") +
                          notFound + QStringLiteral("\")")});
    addGs1Readings(samples, boxes);
    return samples;
}

} // namespace

qint64 DataGenerator::boxCountOf(const Options &options)
{
    if (options.boxCount > 0)
        return options.boxCount;
    return options.size == Size::Large ? 1000000 : 400;
}

QList<BarcodeSample> DataGenerator::create(const QString &path, const Credentials &credentials,
                                           const Options &options)
{
    const qint64 boxCount = boxCountOf(options);
    const PlantCalendar calendar(options.size == Size::Large ? 365 : 20);
    DeterministicRandom random(options.seed);
    DatabaseWriter writer(path, credentials);
    ReferenceData(writer, calendar).write();
    BoxHistories boxes(writer, calendar, random, boxCount);
    boxes.write();
    // For scripts that try NEXTVAL and CURRVAL: the next box's id.
    writer.createSequence(QStringLiteral("KORVA_PCP"), QStringLiteral("SEQ_LOTE_ENTRADA"),
                          QStringLiteral("KORVA_PCP.LOTE_ENTRADA"),
                          QStringLiteral("ID_LOTE_ENTRADA"));
    writer.finish();
    return samplesOf(boxes);
}

} // namespace hostdb
