/*
 * Checks how a serial byte stream is cut into text packets at an end marker. Chunks go in through
 * feed, which returns the packets that chunk completes, while the unfinished rest stays readable
 * through held. Beyond the cutting itself, the tests pin down the length limit and two ways of
 * dropping input: clear forgets the place in the stream, discard keeps following it so that the
 * next whole packet comes out right. Each test run builds its own collector, so no state passes
 * from row to row.
 */
#include "platform/serial/PacketCollector.h"

#include <QTest>

using namespace korva;
using namespace Qt::StringLiterals;

using Chunks = QList<QByteArray>;

class PacketCollectorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the slots by name: the one ending in _data fills a table, and the other runs
    // once per row.
    void splitsIntoPackets_data();
    void splitsIntoPackets();
    void dropsARunOverTheLimitWhole_data();
    void dropsARunOverTheLimitWhole();
    void holdsNoMoreThanTheLimitAndAMarker_data();
    void holdsNoMoreThanTheLimitAndAMarker();
    void clearingForgetsWhatIsHeld();
    void discardingKeepsThePlaceInTheStream_data();
    void discardingKeepsThePlaceInTheStream();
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
    // The two halves of the marker arrive in different chunks and must still be seen as one. The 5
    // after it opens the next packet and stays held.
    QTest::newRow("code and marker split over chunks")
        << crlf << Chunks{"12", "34\r", "\n5"} << QStringList{QStringLiteral("1234")}
        << QStringLiteral("5");
    QTest::newRow("carriage return only is no marker")
        << crlf << Chunks{"111\r222\r"} << QStringList{} << QStringLiteral("111\r222\r");
    QTest::newRow("line feed then carriage return is no marker")
        << crlf << Chunks{"111\n\r"} << QStringList{} << QStringLiteral("111\n\r");
    // A marker with nothing before it completes an empty packet, so the two leading markers give
    // two empty strings before A.
    QTest::newRow("empty packet between markers")
        << crlf << Chunks{"\r\n\r\nA\r\n"} << QStringList{QString(), QString(), QStringLiteral("A")}
        << QString();
    // The literal is broken after \x02 because a hex escape takes in every hex digit that follows
    // it, here 123. The length 10 counts seven characters of text, the blank before the marker,
    // and the marker's two.
    QTest::newRow("blanks and control characters kept") << crlf
                                                        << Chunks{QByteArray(" \x02"
                                                                             "123\t\x03 \r\n",
                                                                             10)}
                                                        << QStringList{QStringLiteral(" \x02"
                                                                                      "123\t\x03 ")}
                                                        << QString();
    // The explicit lengths carry the data past the null byte, where a plain C string would end.
    // The break before the 2 keeps \0 from being read together with it as an octal escape.
    QTest::newRow("null bytes are characters") << crlf
                                               << Chunks{QByteArray("1\0"
                                                                    "2\r\n",
                                                                    5)}
                                               << QStringList{QStringView(u"1\0"
                                                                          "2",
                                                                          3)
                                                                  .toString()}
                                               << QString();
    // Bytes above 0x7F are taken one by one, as in Latin-1: 0xE7 becomes U+00E7. A UTF-8 decoder
    // would reject this sequence.
    QTest::newRow("each byte is the character of its code")
        << crlf << Chunks{"\xE7\xFF\x80\r\n"} << QStringList{QStringLiteral("\u00E7\u00FF\u0080")}
        << QString();
    QTest::newRow("marker compared case-sensitively") << QStringLiteral("END") << Chunks{"AendBEND"}
                                                      << QStringList{QStringLiteral("Aend"
                                                                                    "B")}
                                                      << QString();
    // After x, a, a the third a breaks the match begun at the first one, but the last two can
    // still start a marker. The search must fall back by one character, not start afresh, to find
    // aab at the end and leave xa.
    QTest::newRow("marker overlapping itself") << QStringLiteral("aab") << Chunks{"xaaab"}
                                               << QStringList{QStringLiteral("xa")} << QString();
    // With an empty marker no input ends a packet, so everything fed stays held, line end
    // included.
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

void PacketCollectorTest::dropsARunOverTheLimitWhole_data()
{
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<QStringList>("packets");

    // Exactly the limit: a run of 1024 characters is still delivered, and one more makes it too
    // long.
    const QByteArray x1024(1024, 'x');
    QTest::newRow("1023 characters are a reading")
        << Chunks{QByteArray(1023, 'x') + "\r\n"} << QStringList{QString(1023, u'x')};
    QTest::newRow("1024 characters are a reading")
        << Chunks{x1024 + "\r\n"} << QStringList{QString(1024, u'x')};
    // After the first chunk 1025 characters are waiting, but the last may be half a marker. It
    // must not count towards the limit until the next byte settles what it is.
    QTest::newRow("1024 characters, the marker split at the limit")
        << Chunks{x1024 + "\r", "\nNEXT\r\n"} << QStringList{QString(1024, u'x'), u"NEXT"_s};
    QTest::newRow("1025 characters are dropped")
        << Chunks{QByteArray(1025, 'x') + "\r\nNEXT\r\n"} << QStringList{u"NEXT"_s};
    // The run before the marker is 1024 + 10 = 1034 characters, so the good code at its end is
    // lost too. The same code on a line of its own is delivered.
    QTest::newRow("noise glued to a code goes with it")
        << Chunks{x1024 + "0012345678\r\n", "0012345678\r\n"} << QStringList{u"0012345678"_s};
    // The limit is passed in the second chunk, at 1400 characters. From there on the collector
    // must still recognise a marker split over two chunks, or it would drop NEXT as well.
    QTest::newRow("long run over many chunks, its marker split")
        << Chunks{QByteArray(700, 'x'), QByteArray(700, 'x'), "CODE\r", "\n", "NEXT\r\n"}
        << QStringList{u"NEXT"_s};
    // A lone carriage return is ordinary text, so 103 times 10 characters make one run of 1030.
    // LAST belongs to that run and goes with it.
    QTest::newRow("carriage returns only, then a line end")
        << Chunks{QByteArray("123456789\r").repeated(103), "LAST\r\nNEXT\r\n"}
        << QStringList{u"NEXT"_s};
}

void PacketCollectorTest::dropsARunOverTheLimitWhole()
{
    QFETCH(Chunks, chunks);
    QFETCH(QStringList, packets);
    PacketCollector collector;
    collector.setEndMarker(u"\r\n"_s);

    QStringList received;
    for (const QByteArray &chunk : chunks)
        received += collector.feed(chunk);

    QCOMPARE(received, packets);
    // The rows end with a complete marker, so neither a reading nor a dropped run may leave text
    // behind.
    QCOMPARE(collector.held(), QString());
}

void PacketCollectorTest::holdsNoMoreThanTheLimitAndAMarker_data()
{
    QTest::addColumn<QString>("marker");

    QTest::newRow("line end") << u"\r\n"_s;
    QTest::newRow("no marker") << QString();
}

void PacketCollectorTest::holdsNoMoreThanTheLimitAndAMarker()
{
    QFETCH(QString, marker);
    PacketCollector collector;
    collector.setEndMarker(marker);

    // The peak is taken after each of the 100 chunks, since a look at the end alone could miss a
    // larger value in between.
    qsizetype mostHeld = 0;
    for (int i = 0; i < 100; ++i) {
        collector.feed(QByteArray(1000, 'x'));
        mostHeld = qMax(mostHeld, collector.held().size());
    }

    // Besides the limit, a marker that lacks its last character may be waiting: one character for
    // a line end. Without the lower bound of 0 an empty marker would give -1 and tighten the
    // limit.
    QVERIFY2(mostHeld <= collector.maxHeld() + qMax<qsizetype>(0, marker.size() - 1),
             QByteArray::number(mostHeld));
}

void PacketCollectorTest::clearingForgetsWhatIsHeld()
{
    PacketCollector collector;
    collector.setEndMarker(QStringLiteral("\r\n"));
    collector.feed("half a co");
    // The run now stands at 2009 characters, past the limit. So clear has to end the dropping as
    // well as empty the text, or the following "de" would vanish as the tail of the long run.
    collector.feed(QByteArray(2000, 'x'));

    collector.clear();

    QCOMPARE(collector.feed("de\r\n"), QStringList{QStringLiteral("de")});
}

void PacketCollectorTest::discardingKeepsThePlaceInTheStream_data()
{
    // The bytes in held are fed first, thrownAway goes to discard, and after is fed last. Only the
    // packets completed by that last feed are compared.
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<QByteArray>("thrownAway");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("packets");

    const QStringList next{u"NEXT"_s};
    QTest::newRow("whole packets")
        << QByteArray() << QByteArray("A\r\nB\r\n") << QByteArray("NEXT\r\n") << next;
    // B began among the discarded bytes, so C is the tail of a damaged packet and must be dropped
    // up to its marker.
    QTest::newRow("start of a packet")
        << QByteArray() << QByteArray("A\r\nB") << QByteArray("C\r\nNEXT\r\n") << next;
    QTest::newRow("rest of what is held")
        << QByteArray("A") << QByteArray("B\r\n") << QByteArray("NEXT\r\n") << next;
    QTest::newRow("middle of what is held")
        << QByteArray("A") << QByteArray("B") << QByteArray("C\r\nNEXT\r\n") << next;
    // The discarded carriage return and the line feed fed later together form the marker. Without
    // that, the search for the end of A would run on and swallow NEXT.
    QTest::newRow("half a marker")
        << QByteArray("A") << QByteArray("\r") << QByteArray("\nNEXT\r\n") << next;
    // Blanks and control characters lost before a packet's first visible character do not damage
    // it, so NEXT is delivered.
    QTest::newRow("leading blanks and control characters only")
        << QByteArray() << QByteArray("A\r\n \x02") << QByteArray("NEXT\r\n") << next;
    // Once A is held, a lost blank counts as part of the packet. Delivering AB would pass off a
    // changed text as a reading.
    QTest::newRow("a blank inside a packet")
        << QByteArray("A") << QByteArray(" ") << QByteArray("B\r\nNEXT\r\n") << next;
    QTest::newRow("nothing") << QByteArray("A") << QByteArray() << QByteArray("B\r\nNEXT\r\n")
                             << QStringList{u"AB"_s, u"NEXT"_s};
    // The discarded bytes end the long run and begin a new packet with A, whose rest B is
    // therefore dropped.
    QTest::newRow("inside an over-long run")
        << QByteArray(2000, 'x') << QByteArray("x\r\nA") << QByteArray("B\r\nNEXT\r\n") << next;
}

void PacketCollectorTest::discardingKeepsThePlaceInTheStream()
{
    QFETCH(QByteArray, held);
    QFETCH(QByteArray, thrownAway);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, packets);
    PacketCollector collector;
    collector.setEndMarker(QStringLiteral("\r\n"));
    // The held bytes must not complete a packet themselves, or the row would not start in the
    // middle of one.
    QVERIFY(collector.feed(held).isEmpty());

    collector.discard(thrownAway);

    QCOMPARE(collector.feed(after), packets);
}

QTEST_GUILESS_MAIN(PacketCollectorTest)
#include "tst_packetcollector.moc"
