#include "labels/CorteCodigoBarras.h"

#include <QTest>

using namespace Qt::StringLiterals;

class CorteCodigoBarrasTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trimsBlanksAndControlCharactersAtBothEnds_data();
    void trimsBlanksAndControlCharactersAtBothEnds();
    void cutsTheBoxNumberOnlyWhenTheReadingHoldsAllOfIt_data();
    void cutsTheBoxNumberOnlyWhenTheReadingHoldsAllOfIt();
    void boxNumberDigitsAddTheFactoryCodeOnlyWhenPrinted_data();
    void boxNumberDigitsAddTheFactoryCodeOnlyWhenPrinted();
    void readsLayoutNumbersAsClampedWholeNumbers_data();
    void readsLayoutNumbersAsClampedWholeNumbers();
};

void CorteCodigoBarrasTest::trimsBlanksAndControlCharactersAtBothEnds_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("nothing to trim") << u"123"_s << u"123"_s;
    QTest::newRow("blanks both ends") << u"  123 "_s << u"123"_s;
    QTest::newRow("reader line end") << u"123\r\n"_s << u"123"_s;
    QTest::newRow("control characters") << u"\x01\t123\x1f\x00"_s << u"123"_s;
    QTest::newRow("inner blanks kept") << u" 12 3 "_s << u"12 3"_s;
    QTest::newRow("only blanks") << u" \r\n "_s << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("code 33 is kept") << u"!12!"_s << u"!12!"_s;
    QTest::newRow("non-breaking space is kept") << u"\u00a0"
                                                   "12"_s
                                                << u"\u00a0"
                                                   "12"_s;
}

void CorteCodigoBarrasTest::trimsBlanksAndControlCharactersAtBothEnds()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(AparaLeitura(texto), esperado);
}

void CorteCodigoBarrasTest::cutsTheBoxNumberOnlyWhenTheReadingHoldsAllOfIt_data()
{
    QTest::addColumn<QString>("leitura");
    QTest::addColumn<qint64>("posicao");
    QTest::addColumn<qint64>("quantidade");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("numero");

    const QString trinta = u"ABCDEFGHIJ123456789XYZ00000000"_s;
    QTest::newRow("box item in the middle") << trinta << 11LL << 9LL << true << u"123456789"_s;
    QTest::newRow("box item with factory code")
        << trinta << 11LL << 12LL << true << u"123456789XYZ"_s;
    QTest::newRow("whole reading") << trinta << 1LL << 30LL << true << trinta;
    QTest::newRow("ends on the last character") << trinta << 29LL << 2LL << true << u"00"_s;
    QTest::newRow("one past the end") << trinta << 29LL << 3LL << false << QString();
    QTest::newRow("reading shorter than the item")
        << u"ABCDEFGHIJ1234"_s << 11LL << 9LL << false << QString();
    QTest::newRow("position zero counts as one") << trinta << 0LL << 3LL << true << u"ABC"_s;
    QTest::newRow("negative position counts as one") << trinta << -5LL << 3LL << true << u"ABC"_s;
    QTest::newRow("position past the end, no digits") << trinta << 31LL << 0LL << true << QString();
    QTest::newRow("position past the end") << trinta << 31LL << 1LL << false << QString();
    QTest::newRow("no layout") << trinta << 0LL << 0LL << true << QString();
    QTest::newRow("negative count") << trinta << 1LL << -1LL << false << QString();
    QTest::newRow("empty reading, no digits") << QString() << 1LL << 0LL << true << QString();
    QTest::newRow("empty reading") << QString() << 1LL << 1LL << false << QString();
    QTest::newRow("huge position") << trinta << 1000000000LL << 5LL << false << QString();
    QTest::newRow("huge count") << trinta << 1LL << 1000000000LL << false << QString();
    QTest::newRow("accented characters count once")
        << u"ÇÃO12345"_s << 2LL << 4LL << true << u"ÃO12"_s;
}

void CorteCodigoBarrasTest::cutsTheBoxNumberOnlyWhenTheReadingHoldsAllOfIt()
{
    QFETCH(QString, leitura);
    QFETCH(qint64, posicao);
    QFETCH(qint64, quantidade);
    QFETCH(bool, valido);
    QFETCH(QString, numero);

    const std::optional<QString> corte = CortarNumeroCaixa(leitura, posicao, quantidade);
    QCOMPARE(corte.has_value(), valido);
    if (valido) {
        QCOMPARE(*corte, numero);
        QCOMPARE(corte->size(), quantidade);
    }
}

void CorteCodigoBarrasTest::boxNumberDigitsAddTheFactoryCodeOnlyWhenPrinted_data()
{
    QTest::addColumn<qint64>("caixa");
    QTest::addColumn<bool>("imprimeEmpresa");
    QTest::addColumn<qint64>("fabrica");
    QTest::addColumn<qint64>("esperado");

    QTest::newRow("factory code not printed") << 9LL << false << 3LL << 9LL;
    QTest::newRow("factory code printed") << 9LL << true << 3LL << 12LL;
    QTest::newRow("printed, layout without factory item") << 9LL << true << 0LL << 9LL;
    QTest::newRow("no box item") << 0LL << true << 3LL << 3LL;
}

void CorteCodigoBarrasTest::boxNumberDigitsAddTheFactoryCodeOnlyWhenPrinted()
{
    QFETCH(qint64, caixa);
    QFETCH(bool, imprimeEmpresa);
    QFETCH(qint64, fabrica);
    QFETCH(qint64, esperado);
    QCOMPARE(DigitosNumeroCaixa(caixa, imprimeEmpresa, fabrica), esperado);
}

void CorteCodigoBarrasTest::readsLayoutNumbersAsClampedWholeNumbers_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<qint64>("esperado");

    QTest::newRow("integer") << QVariant(9) << 9LL;
    QTest::newRow("float") << QVariant(11.0) << 11LL;
    QTest::newRow("number as text") << QVariant(u"12"_s) << 12LL;
    QTest::newRow("null") << QVariant() << 0LL;
    QTest::newRow("typed null") << QVariant(QMetaType::fromType<double>()) << 0LL;
    QTest::newRow("not a number") << QVariant(u"x"_s) << 0LL;
    QTest::newRow("huge") << QVariant(1.0e300) << 1000000000LL;
    QTest::newRow("huge negative") << QVariant(-1.0e300) << -1000000000LL;
    QTest::newRow("nan") << QVariant(qQNaN()) << 0LL;
}

void CorteCodigoBarrasTest::readsLayoutNumbersAsClampedWholeNumbers()
{
    QFETCH(QVariant, valor);
    QFETCH(qint64, esperado);
    QCOMPARE(InteiroDoCampo(valor), esperado);
}

QTEST_GUILESS_MAIN(CorteCodigoBarrasTest)
#include "tst_corte.moc"
