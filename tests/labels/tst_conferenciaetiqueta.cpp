#include "labels/ConferenciaEtiqueta.h"
#include "labels/gs1/LeituraGs1.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr double tolerancia = 0.005;
constexpr int anoReferencia = 2027;

// The box of the cases: 19.840 kg, produced 5 January 2026, expiring 5 April 2026, lot L0001.
CaixaNoSistema theCasesBox()
{
    return CaixaNoSistema{19.84, QDateTime(QDate(2026, 1, 5), QTime(6, 0, 22)),
                          QDateTime(QDate(2026, 4, 5), QTime(6, 0, 22)),
                          u"L0001 - Lote de produção de 2026-01-05"_s};
}

korva::db::FormatSettings formatOf(const QString &local)
{
    korva::db::FormatSettings formato = korva::db::FormatSettings::fromLocale(QLocale(local));
    formato.shortDateFormat = u"dd/mm/yyyy"_s;
    return formato;
}

} // namespace

class ConferenciaEtiquetaTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachLabelItemThatDiffersFromTheSystemIsListed_data();
    void eachLabelItemThatDiffersFromTheSystemIsListed();
    void aBoxWithoutValuesInTheSystemShowsThemEmpty();
    void theMessageJoinsTheDifferencesAfterItsLead();
};

void ConferenciaEtiquetaTest::eachLabelItemThatDiffersFromTheSystemIsListed_data()
{
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("etiqueta");
    QTest::addColumn<QStringList>("esperadas");

    const QString igual = u"3102001984"
                          "11260105"
                          "17260405"
                          "10L0001"_s;
    for (const QString &local : {u"C"_s, u"pt_BR"_s}) {
        const bool br = local == u"pt_BR"_s;
        const auto peso = [br](const char *c, const char *ptBr) {
            return QString::fromUtf8(br ? ptBr : c);
        };
        const auto linha = [&](const char *nome) -> QTestData & {
            return QTest::newRow(qPrintable(local + u": "_s + QString::fromUtf8(nome))) << local;
        };
        linha("all items as the system has them") << igual << QStringList();
        linha("only the box number") << u"21001000002"_s << QStringList();
        linha("weight 10 g less") << u"3102001983"_s
                                  << QStringList{u"Peso Líquido "_s + peso("19.830", "19,830") +
                                                 u" na etiqueta, "_s + peso("19.840", "19,840") +
                                                 u" no sistema"_s};
        linha("weight 5 g more is within the tolerance") << u"3103019845"_s << QStringList();
        linha("weight 6 g more is beyond it")
            << u"3103019846"_s
            << QStringList{u"Peso Líquido "_s + peso("19.846", "19,846") + u" na etiqueta, "_s +
                           peso("19.840", "19,840") + u" no sistema"_s};
        linha("weight in pounds that matches") << u"3202004374"_s << QStringList();
        linha("weight in pounds that does not")
            << u"3202004400"_s
            << QStringList{u"Peso Líquido "_s + peso("44.00 lb (19.958)", "44,00 lb (19,958)") +
                           u" na etiqueta, "_s + peso("19.840", "19,840") + u" no sistema"_s};
        linha("thousands") << u"3100012345"_s
                           << QStringList{u"Peso Líquido "_s + peso("12,345.000", "12.345,000") +
                                          u" na etiqueta, "_s + peso("19.840", "19,840") +
                                          u" no sistema"_s};
        linha("production date a day before")
            << u"11260104"_s
            << QStringList{u"Data Produção 04/01/2026 na etiqueta, 05/01/2026 no sistema"_s};
        linha("expiry date a day after")
            << u"17260406"_s
            << QStringList{u"Data Validade 06/04/2026 na etiqueta, 05/04/2026 no sistema"_s};
        linha("expiry month without day, same month") << u"17260400"_s << QStringList();
        linha("expiry month without day, another month")
            << u"17260500"_s
            << QStringList{u"Data Validade 05/2026 na etiqueta, 05/04/2026 no sistema"_s};
        linha("best before stands in for a missing expiry")
            << u"15260407"_s
            << QStringList{u"Data Validade 07/04/2026 na etiqueta, 05/04/2026 no sistema"_s};
        linha("expiry is checked before best before") << u"1526040717260405"_s << QStringList();
        linha("another lot") << u"10L0002"_s
                             << QStringList{u"Lote L0002 na etiqueta, L0001 no sistema"_s};
        linha("lot differing only in case")
            << u"10l0001"_s << QStringList{u"Lote l0001 na etiqueta, L0001 no sistema"_s};
        linha("weight and expiry, in the order of the screen")
            << u"1726040631020019851126010510L0001"_s
            << QStringList{u"Peso Líquido "_s + peso("19.850", "19,850") + u" na etiqueta, "_s +
                               peso("19.840", "19,840") + u" no sistema"_s,
                           u"Data Validade 06/04/2026 na etiqueta, 05/04/2026 no sistema"_s};
    }
}

void ConferenciaEtiquetaTest::eachLabelItemThatDiffersFromTheSystemIsListed()
{
    QFETCH(QString, local);
    QFETCH(QString, etiqueta);
    QFETCH(QStringList, esperadas);
    const korva::gs1::LeituraGs1 leitura = korva::gs1::LeituraGs1::ler(etiqueta, anoReferencia);
    QVERIFY2(leitura.valida(), qPrintable(leitura.erro()));
    QCOMPARE(
        DivergenciasEtiqueta(leitura, theCasesBox(), tolerancia, anoReferencia, formatOf(local)),
        esperadas);
}

void ConferenciaEtiquetaTest::aBoxWithoutValuesInTheSystemShowsThemEmpty()
{
    const korva::gs1::LeituraGs1 leitura = korva::gs1::LeituraGs1::ler(u"3102001984"
                                                                       "11260105"
                                                                       "17260405"
                                                                       "10L0001"_s,
                                                                       anoReferencia);
    QCOMPARE(DivergenciasEtiqueta(leitura,
                                  CaixaNoSistema{QVariant(), QVariant(), QVariant(), u" - "_s},
                                  tolerancia, anoReferencia, formatOf(u"pt_BR"_s)),
             (QStringList{u"Peso Líquido 19,840 na etiqueta, vazio no sistema"_s,
                          u"Data Produção 05/01/2026 na etiqueta, vazio no sistema"_s,
                          u"Data Validade 05/04/2026 na etiqueta, vazio no sistema"_s,
                          u"Lote L0001 na etiqueta, vazio no sistema"_s}));
}

void ConferenciaEtiquetaTest::theMessageJoinsTheDifferencesAfterItsLead()
{
    QCOMPARE(MensagemDivergencia({u"Peso Líquido 19,840 na etiqueta, 19,850 no sistema"_s}),
             u"Etiqueta diverge do sistema: Peso Líquido 19,840 na etiqueta, 19,850 no sistema"_s);
    QCOMPARE(MensagemDivergencia({u"A"_s, u"B"_s}), u"Etiqueta diverge do sistema: A; B"_s);
}

KORVA_TEST_MAIN(ConferenciaEtiquetaTest)
#include "tst_conferenciaetiqueta.moc"
