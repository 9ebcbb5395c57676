#include "platform/serial/PacketCollector.h"

#include <QTest>

using namespace korva;

using Chunks = QList<QByteArray>;

class PacketCollectorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitsIntoPackets_data();
    void splitsIntoPackets();
    void dropsARunThatReachesTheLimit_data();
    void dropsARunThatReachesTheLimit();
    void clearingForgetsWhatIsHeld();
};

void PacketCollectorTest::splitsIntoPackets_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<QStringList>("packets");
    QTest::addColumn<QString>("held");

    const QString crlf = QStringLiteral("\r\n");
    QTest::newRow("one line") << crlf << Chunks{"0012345678\r\n"}
                              << QStringList{QStringLiteral("0012345678")} << QString();
    QTest::newRow("two codes in one chunk")
        << crlf << Chunks{"111\r\n222\r\n"}
        << QStringList{QStringLiteral("111"), QStringLiteral("222")} << QString();
    QTest::newRow("code and marker split over chunks")
        << crlf << Chunks{"12", "34\r", "\n5"} << QStringList{QStringLiteral("1234")}
        << QStringLiteral("5");
    QTest::newRow("carriage return only is no marker")
        << crlf << Chunks{"111\r222\r"} << QStringList{} << QStringLiteral("111\r222\r");
    QTest::newRow("line feed then carriage return is no marker")
        << crlf << Chunks{"111\n\r"} << QStringList{} << QStringLiteral("111\n\r");
    QTest::newRow("empty packet between markers")
        << crlf << Chunks{"\r\n\r\nA\r\n"} << QStringList{QString(), QString(), QStringLiteral("A")}
        << QString();
    QTest::newRow("blanks and control characters kept") << crlf
                                                        << Chunks{QByteArray(" \x02"
                                                                             "123\t\x03 \r\n",
                                                                             10)}
                                                        << QStringList{QStringLiteral(" \x02"
                                                                                      "123\t\x03 ")}
                                                        << QString();
    QTest::newRow("null bytes are characters") << crlf
                                               << Chunks{QByteArray("1\0"
                                                                    "2\r\n",
                                                                    5)}
                                               << QStringList{QStringView(u"1\0"
                                                                          "2",
                                                                          3)
                                                                  .toString()}
                                               << QString();
    QTest::newRow("each byte is the character of its code")
        << crlf << Chunks{"\xE7\xFF\x80\r\n"} << QStringList{QStringLiteral("\u00E7\u00FF\u0080")}
        << QString();
    QTest::newRow("marker compared case-sensitively") << QStringLiteral("END") << Chunks{"AendBEND"}
                                                      << QStringList{QStringLiteral("Aend"
                                                                                    "B")}
                                                      << QString();
    QTest::newRow("marker overlapping itself") << QStringLiteral("aab") << Chunks{"xaaab"}
                                               << QStringList{QStringLiteral("xa")} << QString();
    QTest::newRow("no marker completes nothing")
        << QString() << Chunks{"123\r\n"} << QStringList{} << QStringLiteral("123\r\n");
}

void PacketCollectorTest::splitsIntoPackets()
{
    QFETCH(QString, marker);
    QFETCH(Chunks, chunks);
    QFETCH(QStringList, packets);
    QFETCH(QString, held);
    PacketCollector collector;
    collector.setEndMarker(marker);

    QStringList received;
    for (const QByteArray &chunk : chunks)
        received += collector.feed(chunk);

    QCOMPARE(received, packets);
    QCOMPARE(collector.held(), held);
}

void PacketCollectorTest::dropsARunThatReachesTheLimit_data()
{
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<QStringList>("packets");
    QTest::addColumn<int>("heldSize");

    const QByteArray crOnly = QByteArray("123456789\r").repeated(103);
    QTest::newRow("1023 characters are held")
        << Chunks{QByteArray(1023, 'x')} << QStringList{} << 1023;
    QTest::newRow("the 1024th drops them")
        << Chunks{QByteArray(1023, 'x'), "x"} << QStringList{} << 0;
    QTest::newRow("carriage returns only, 1030 characters")
        << Chunks{crOnly} << QStringList{} << 1030 - 1024;
    QTest::newRow("packet of 1022 with its marker fits")
        << Chunks{QByteArray(1022, 'x') + "\r\n"} << QStringList{QString(1022, u'x')} << 0;
    QTest::newRow("packet of 1023 does not")
        << Chunks{QByteArray(1023, 'x') + "\r\n"} << QStringList{} << 1;
    QTest::newRow("reading after a dropped run is whole")
        << Chunks{QByteArray(1024, 'x') + "0012345678\r\n"}
        << QStringList{QStringLiteral("0012345678")} << 0;
    QTest::newRow("long run in one chunk leaves its tail")
        << Chunks{QByteArray(1500, 'x') + "CODE\r\n"}
        << QStringList{QString(1500 - 1024, u'x') + QStringLiteral("CODE")} << 0;
}

void PacketCollectorTest::dropsARunThatReachesTheLimit()
{
    QFETCH(Chunks, chunks);
    QFETCH(QStringList, packets);
    QFETCH(int, heldSize);
    PacketCollector collector;
    collector.setEndMarker(QStringLiteral("\r\n"));

    QStringList received;
    for (const QByteArray &chunk : chunks)
        received += collector.feed(chunk);

    QCOMPARE(received, packets);
    QCOMPARE(collector.held().size(), heldSize);
}

void PacketCollectorTest::clearingForgetsWhatIsHeld()
{
    PacketCollector collector;
    collector.setEndMarker(QStringLiteral("\r\n"));
    collector.feed("half a co");

    collector.clear();

    QCOMPARE(collector.feed("de\r\n"), QStringList{QStringLiteral("de")});
}

QTEST_GUILESS_MAIN(PacketCollectorTest)
#include "tst_packetcollector.moc"
