#include "labels/gs1/IdentificadoresGs1.h"
#include "labels/gs1/LeituraGs1.h"
#include "tests/support/TestEnvironment.h"

#include <QHash>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace korva::gs1;

namespace {

constexpr int anoReferencia = 2027;

// Test inputs write the GS separator as "|", which no character set of the table holds.
QString withGs(QString texto)
{
    return texto.replace(u'|', QChar(separadorGs));
}

QString elementsAsText(const LeituraGs1 &leitura)
{
    QStringList partes;
    for (const ElementoGs1 &elemento : leitura.elementos())
        partes << u"("_s + elemento.ai + u")"_s + elemento.valor;
    return partes.join(u' ');
}

} // namespace

class LeituraGs1Test final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aValidReadingGivesItsElements_data();
    void aValidReadingGivesItsElements();
    void anInvalidReadingGivesNoElementsAndSaysWhy_data();
    void anInvalidReadingGivesNoElementsAndSaysWhy();
    void theTableHasTheStandardsLengthsAndSeparators_data();
    void theTableHasTheStandardsLengthsAndSeparators();
    void noAiOfTheTableIsRepeatedOrBeginsAnother();
    void eachAiTakesAValueOfItsLongestFormAndNoLonger();
    void theSymbologyIdentifierTellsAGs1Reading_data();
    void theSymbologyIdentifierTellsAGs1Reading();
    void twoDigitYearsFallFromFortyNineBehindToFiftyAhead_data();
    void twoDigitYearsFallFromFortyNineBehindToFiftyAhead();
    void numericAisGiveTheirDecimalValue_data();
    void numericAisGiveTheirDecimalValue();
    void dateAisGiveTheirDate_data();
    void dateAisGiveTheirDate();
};

void LeituraGs1Test::aValidReadingGivesItsElements_data()
{
    QTest::addColumn<QString>("dados");
    QTest::addColumn<QString>("elementos");

    QTest::newRow("GTIN, net weight, dates, lot, serial")
        << u"01178912345678923102001984112601051726040010L0001|21001000015"_s
        << u"(01)17891234567892 (3102)001984 (11)260105 (17)260400 (10)L0001 (21)001000015"_s;
    QTest::newRow("variable field last, no separator")
        << u"0117891234567892211234"_s << u"(01)17891234567892 (21)1234"_s;
    QTest::newRow("separator after a fixed field is ignored")
        << u"01178912345678923102001984|21ABC"_s << u"(01)17891234567892 (3102)001984 (21)ABC"_s;
    QTest::newRow("separator ending the reading") << u"10LOT7|"_s << u"(10)LOT7"_s;
    QTest::newRow("SSCC") << u"00378912345678900006"_s << u"(00)378912345678900006"_s;
    QTest::newRow("weight in pounds") << u"3202004374"_s << u"(3202)004374"_s;
    QTest::newRow("day 00 of an expiry") << u"17270200"_s << u"(17)270200"_s;
    QTest::newRow("29 February of a leap year") << u"11280229"_s << u"(11)280229"_s;
    QTest::newRow("lot with every symbol of CSET 82")
        << u"10!\"%&'()*+,-./:;<=>?|21Az_09"_s << u"(10)!\"%&'()*+,-./:;<=>? (21)Az_09"_s;
    QTest::newRow("amount with ISO currency") << u"39129861234"_s << u"(3912)9861234"_s;
    QTest::newRow("GDTI without and with its serial")
        << u"2537891234500007|2537891234500007"_s << u"(253)7891234500007"_s;
    QTest::newRow("GDTI with serial") << u"2537891234500007ABC"_s << u"(253)7891234500007ABC"_s;
    QTest::newRow("two countries of initial processing") << u"423076032"_s << u"(423)076032"_s;
    QTest::newRow("negative temperature") << u"4333001250-"_s << u"(4333)001250-"_s;
    QTest::newRow("production time with minutes") << u"80082601051230"_s << u"(8008)2601051230"_s;
    QTest::newRow("birth sequence") << u"72581/2"_s << u"(7258)1/2"_s;
    QTest::newRow("CSET 39 component identifier") << u"8010#-/09AZ"_s << u"(8010)#-/09AZ"_s;
    QTest::newRow("CSET 64 digital signature") << u"8030Az09-_"_s << u"(8030)Az09-_"_s;
    QTest::newRow("harvest date range") << u"7007260101260131"_s << u"(7007)260101260131"_s;
    QTest::newRow("GRAI") << u"800307891234500007X1"_s << u"(8003)07891234500007X1"_s;
    QTest::newRow("same element twice with the same value") << u"2112|2112"_s << u"(21)12"_s;
    QTest::newRow("internal AI") << u"99any-thing"_s << u"(99)any-thing"_s;
    QTest::newRow("missing GS: the lot takes what follows")
        << u"10L000121001000015"_s << u"(10)L000121001000015"_s;

    QString longa;
    for (int i = 0; i < 625; ++i)
        longa += u"0117891234567892"_s;
    QTest::newRow("10,000 characters of one repeated element") << longa << u"(01)17891234567892"_s;
}

void LeituraGs1Test::aValidReadingGivesItsElements()
{
    QFETCH(QString, dados);
    QFETCH(QString, elementos);
    const LeituraGs1 leitura = LeituraGs1::ler(withGs(dados), anoReferencia);
    QVERIFY2(leitura.valida(), qPrintable(leitura.erro()));
    QCOMPARE(elementsAsText(leitura), elementos);
}

void LeituraGs1Test::anInvalidReadingGivesNoElementsAndSaysWhy_data()
{
    QTest::addColumn<QString>("dados");
    QTest::addColumn<QString>("erro");

    QTest::newRow("empty") << QString() << u"no element"_s;
    QTest::newRow("wrong GTIN check digit") << u"0117891234567893"_s << u"(01): check failed"_s;
    QTest::newRow("wrong SSCC check digit") << u"00378912345678900007"_s << u"(00): check failed"_s;
    QTest::newRow("wrong GLN check digit") << u"4107891234500004"_s << u"(410): check failed"_s;
    QTest::newRow("letter in a weight") << u"31020019A4"_s << u"(3102): character not allowed"_s;
    QTest::newRow("letter in a GTIN") << u"011789123456789X"_s << u"(01): character not allowed"_s;
    QTest::newRow("GS inside a GTIN") << u"0117891|34567892"_s << u"(01): character not allowed"_s;
    QTest::newRow("unknown AI") << u"2312345"_s << u"unknown application identifier at 1"_s;
    QTest::newRow("unknown AI after a valid one")
        << u"0117891234567892041"_s << u"unknown application identifier at 17"_s;
    QTest::newRow("AI digits only") << u"21"_s << u"(21): field too short"_s;
    QTest::newRow("half an AI") << u"3"_s << u"unknown application identifier at 1"_s;
    QTest::newRow("GTIN cut short") << u"01178912345678"_s << u"(01): field too short"_s;
    QTest::newRow("lot of 21 characters")
        << u"10ABCDEFGHIJKLMNOPQRSTU"_s << u"(10): field too long"_s;
    QTest::newRow("serial over-long because the GS is missing")
        << u"21001000015ABCDEFGHIJK3102001984"_s << u"(21): field too long"_s;
    QTest::newRow("fixed field that needs a GS, without it")
        << u"800512345621ABC"_s << u"(8005): field too long"_s;
    QTest::newRow("month 13") << u"11261301"_s << u"(11): check failed"_s;
    QTest::newRow("day 32") << u"17260132"_s << u"(17): check failed"_s;
    QTest::newRow("30 February") << u"17260230"_s << u"(17): check failed"_s;
    QTest::newRow("29 February of a common year") << u"17270229"_s << u"(17): check failed"_s;
    QTest::newRow("day 00 where a whole date is needed")
        << u"7006260100"_s << u"(7006): check failed"_s;
    QTest::newRow("hour 24") << u"7003260105"
                                "2400"_s
                             << u"(7003): check failed"_s;
    QTest::newRow("odd minutes and seconds") << u"8008260105123"_s << u"(8008): check failed"_s;
    QTest::newRow("empty element between two GS") << u"10A||21B"_s << u"empty element at 5"_s;
    QTest::newRow("reading that starts with GS")
        << u"|21B"_s << u"unknown application identifier at 1"_s;
    QTest::newRow("serial twice, two values")
        << u"2112|2113"_s << u"(21) twice with different values"_s;
    QTest::newRow("blank in a lot") << u"10L 1"_s << u"(10): character not allowed"_s;
    QTest::newRow("character outside Latin-1")
        << u"10L\u20ac1"_s << u"(10): character not allowed"_s;
    QTest::newRow("control character in a serial")
        << u"21A\x01"_s << u"(21): character not allowed"_s;
    QTest::newRow("lower case in CSET 39") << u"8010abc"_s << u"(8010): character not allowed"_s;
    QTest::newRow("padding in CSET 64") << u"8030AAA="_s << u"(8030): character not allowed"_s;
    QTest::newRow("temperature sign other than minus")
        << u"4333001250+"_s << u"(4333): check failed"_s;
    QTest::newRow("one country and a half") << u"42307603"_s << u"(423): field too short"_s;
    QTest::newRow("10,000 characters of one lot")
        << u"10"_s + QString(9998, u'A') << u"(10): field too long"_s;
}

void LeituraGs1Test::anInvalidReadingGivesNoElementsAndSaysWhy()
{
    QFETCH(QString, dados);
    QFETCH(QString, erro);
    const LeituraGs1 leitura = LeituraGs1::ler(withGs(dados), anoReferencia);
    QVERIFY(!leitura.valida());
    QVERIFY(leitura.elementos().isEmpty());
    QVERIFY2(leitura.erro().contains(erro), qPrintable(leitura.erro()));
}

void LeituraGs1Test::theTableHasTheStandardsLengthsAndSeparators_data()
{
    // The GS1 General Specifications' list of AI prefixes whose data have a predefined length,
    // with that length: only these need no FNC1 after them.
    QTest::addColumn<QString>("prefixo");
    QTest::addColumn<int>("comprimento");
    const QList<std::pair<const char *, int>> predefinidos{
        {"00", 18}, {"01", 14}, {"02", 14}, {"03", 14}, {"04", 16}, {"11", 6}, {"12", 6}, {"13", 6},
        {"14", 6},  {"15", 6},  {"16", 6},  {"17", 6},  {"18", 6},  {"19", 6}, {"20", 2}, {"31", 6},
        {"32", 6},  {"33", 6},  {"34", 6},  {"35", 6},  {"36", 6},  {"41", 13}};
    for (const IdentificadorGs1 &identificador : IdentificadoresGs1()) {
        int comprimento = 0;
        for (const auto &[prefixo, tamanho] : predefinidos) {
            if (identificador.ai.startsWith(QLatin1StringView(prefixo)))
                comprimento = tamanho;
        }
        QTest::newRow(qPrintable(identificador.ai)) << identificador.ai << comprimento;
    }
}

void LeituraGs1Test::theTableHasTheStandardsLengthsAndSeparators()
{
    QFETCH(QString, prefixo);
    QFETCH(int, comprimento);
    const IdentificadorGs1 *identificador = IdentificadorGs1De(prefixo);
    QVERIFY(identificador);
    QCOMPARE(identificador->exigeSeparador, comprimento == 0);
    if (comprimento > 0)
        QCOMPARE(identificador->comprimentoMaximo(), comprimento);
    QVERIFY(identificador->ai.size() >= 2 && identificador->ai.size() <= 4);
    QVERIFY(!identificador->titulo.isEmpty());
    QVERIFY(identificador->comprimentoMaximo() <= 90);
}

void LeituraGs1Test::noAiOfTheTableIsRepeatedOrBeginsAnother()
{
    QSet<QString> ais;
    for (const IdentificadorGs1 &identificador : IdentificadoresGs1()) {
        QVERIFY2(!ais.contains(identificador.ai), qPrintable(identificador.ai));
        ais.insert(identificador.ai);
    }
    // No AI is the beginning of another: the first digits of a reading name one AI at most.
    for (const QString &ai : ais) {
        for (qsizetype digitos = 2; digitos < ai.size(); ++digitos)
            QVERIFY2(!ais.contains(ai.first(digitos)), qPrintable(ai));
    }
    QCOMPARE(IdentificadoresGs1().size(), 536);
    QCOMPARE(IdentificadorGs1De(u"3102")->casasDecimais, 2);
    QCOMPARE(IdentificadorGs1De(u"3929")->casasDecimais, 9);
    QCOMPARE(IdentificadorGs1De(u"21")->casasDecimais, -1);
}

// Each AI takes a value of its longest form, built from its own format, and none one longer.
void LeituraGs1Test::eachAiTakesAValueOfItsLongestFormAndNoLonger()
{
    for (const IdentificadorGs1 &identificador : IdentificadoresGs1()) {
        QString valor;
        for (const Componente &parte : identificador.componentes) {
            // A value each check takes; other parts are zeros, which every character set holds.
            static const QHash<Verificacao, QString> exemplos{
                {Verificacao::Data, u"260105"_s},
                {Verificacao::DataDiaZero, u"260105"_s},
                {Verificacao::DataHora, u"26010512"_s},
                {Verificacao::DataCompleta, u"20260105"_s},
                {Verificacao::HoraMinuto, u"1234"_s},
                {Verificacao::MinutoSegundo, u"1234"_s},
                {Verificacao::Zero, u"0"_s},
                {Verificacao::Hifen, u"-"_s},
                {Verificacao::Barra, u"/"_s}};
            valor += exemplos.value(parte.verificacao, QString(parte.maximo, u'0'));
        }
        const QString elemento = identificador.ai + valor;
        const LeituraGs1 leitura = LeituraGs1::ler(elemento, anoReferencia);
        QVERIFY2(leitura.valida(), qPrintable(identificador.ai + u": "_s + leitura.erro()));
        QCOMPARE(leitura.elementos().size(), 1);
        if (identificador.exigeSeparador)
            QVERIFY2(!LeituraGs1::ler(QString(elemento + u'0'), anoReferencia).valida(),
                     qPrintable(identificador.ai));
    }
}

void LeituraGs1Test::theSymbologyIdentifierTellsAGs1Reading_data()
{
    QTest::addColumn<QString>("leitura");
    QTest::addColumn<bool>("gs1");
    QTest::addColumn<QString>("dados");

    QTest::newRow("GS1-128") << u"]C10117891234567892"_s << true << u"0117891234567892"_s;
    QTest::newRow("GS1 DataMatrix") << u"]d221ABC"_s << true << u"21ABC"_s;
    QTest::newRow("GS1 QR Code") << u"]Q321ABC"_s << true << u"21ABC"_s;
    QTest::newRow("GS1 DataBar") << u"]e021ABC"_s << true << u"21ABC"_s;
    QTest::newRow("GS1 DotCode") << u"]J121ABC"_s << true << u"21ABC"_s;
    QTest::newRow("plain Code 128") << u"]C0123456"_s << false << u"]C0123456"_s;
    QTest::newRow("identifier in lower case") << u"]c121ABC"_s << false << u"]c121ABC"_s;
    QTest::newRow("positional label")
        << u"101070198400100000100126010"_s << false << u"101070198400100000100126010"_s;
    QTest::newRow("identifier alone") << u"]C1"_s << true << QString();
}

void LeituraGs1Test::theSymbologyIdentifierTellsAGs1Reading()
{
    QFETCH(QString, leitura);
    QFETCH(bool, gs1);
    QFETCH(QString, dados);
    QCOMPARE(TemIdentificadorSimbologiaGs1(leitura), gs1);
    QCOMPARE(SemIdentificadorSimbologia(leitura).toString(), dados);
}

void LeituraGs1Test::twoDigitYearsFallFromFortyNineBehindToFiftyAhead_data()
{
    QTest::addColumn<int>("doisDigitos");
    QTest::addColumn<int>("referencia");
    QTest::addColumn<int>("ano");

    QTest::newRow("this year") << 27 << 2027 << 2027;
    QTest::newRow("50 years ahead") << 77 << 2027 << 2077;
    QTest::newRow("51 ahead is 49 behind") << 78 << 2027 << 1978;
    QTest::newRow("early in the century") << 0 << 2027 << 2000;
    QTest::newRow("next century") << 10 << 2060 << 2110;
    QTest::newRow("49 behind in the next century") << 11 << 2060 << 2011;
    QTest::newRow("end of a century") << 99 << 2001 << 1999;
}

void LeituraGs1Test::twoDigitYearsFallFromFortyNineBehindToFiftyAhead()
{
    QFETCH(int, doisDigitos);
    QFETCH(int, referencia);
    QFETCH(int, ano);
    QCOMPARE(AnoGs1(doisDigitos, referencia), ano);
}

void LeituraGs1Test::numericAisGiveTheirDecimalValue_data()
{
    QTest::addColumn<QString>("dados");
    QTest::addColumn<QString>("ai");
    QTest::addColumn<double>("numero");

    QTest::newRow("kilograms, 2 decimals") << u"3102001984"_s << u"3102"_s << 19.84;
    QTest::newRow("kilograms, no decimal") << u"3100000020"_s << u"3100"_s << 20.0;
    QTest::newRow("kilograms, 5 decimals") << u"3105123456"_s << u"3105"_s << 1.23456;
    QTest::newRow("pounds") << u"3202004374"_s << u"3202"_s << 43.74;
    QTest::newRow("amount after the currency") << u"39129861234"_s << u"3912"_s << 12.34;
}

void LeituraGs1Test::numericAisGiveTheirDecimalValue()
{
    QFETCH(QString, dados);
    QFETCH(QString, ai);
    QFETCH(double, numero);
    const LeituraGs1 leitura = LeituraGs1::ler(dados, anoReferencia);
    QVERIFY2(leitura.valida(), qPrintable(leitura.erro()));
    const std::optional<double> valor = leitura.elemento(ai)->numero();
    QVERIFY(valor);
    QCOMPARE(*valor, numero);
    QVERIFY(!LeituraGs1::ler(u"21123"_s, anoReferencia).elemento(u"21")->numero());
}

void LeituraGs1Test::dateAisGiveTheirDate_data()
{
    QTest::addColumn<QString>("dados");
    QTest::addColumn<QString>("ai");
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("dia");

    QTest::newRow("production date") << u"11260105"_s << u"11"_s << 2026 << 1 << 5;
    QTest::newRow("expiry without day") << u"17270200"_s << u"17"_s << 2027 << 2 << 0;
    QTest::newRow("date of the last century") << u"15990101"_s << u"15"_s << 1999 << 1 << 1;
    QTest::newRow("production time") << u"800826010512"_s << u"8008"_s << 2026 << 1 << 5;
}

void LeituraGs1Test::dateAisGiveTheirDate()
{
    QFETCH(QString, dados);
    QFETCH(QString, ai);
    QFETCH(int, ano);
    QFETCH(int, mes);
    QFETCH(int, dia);
    const LeituraGs1 leitura = LeituraGs1::ler(dados, anoReferencia);
    QVERIFY2(leitura.valida(), qPrintable(leitura.erro()));
    const std::optional<DataGs1> data = leitura.elemento(ai)->data(anoReferencia);
    QVERIFY(data);
    QCOMPARE(*data, (DataGs1{ano, mes, dia}));
    QVERIFY(!LeituraGs1::ler(u"21123"_s, anoReferencia).elemento(u"21")->data(anoReferencia));
}

KORVA_TEST_MAIN(LeituraGs1Test)
#include "tst_leiturags1.moc"
