#include "devices/ConfiguracaoGs1.h"
#include "tests/support/TestEnvironment.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QByteArray variaveis[] = {"KORVA_BARCODE_GS1", "KORVA_BARCODE_GS1BOXNUMBER",
                                "KORVA_BARCODE_GS1FACTORYCODE", "KORVA_BARCODE_GS1WEIGHTTOLERANCE"};

} // namespace

class ConfiguracaoGs1Test final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void readsTheGs1SettingsAndNamesABadValue_data();
    void readsTheGs1SettingsAndNamesABadValue();
};

void ConfiguracaoGs1Test::initTestCase()
{
    // No site file: only the variables of each case count.
    qputenv("KORVA_SETTINGS", "/nonexistent/korva.ini");
}

void ConfiguracaoGs1Test::cleanup()
{
    for (const QByteArray &variavel : variaveis)
        qunsetenv(variavel.constData());
}

void ConfiguracaoGs1Test::readsTheGs1SettingsAndNamesABadValue_data()
{
    QTest::addColumn<QStringList>("valores"); // mode, box AI, factory AI, tolerance; null: unset
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("fabrica");
    QTest::addColumn<double>("tolerancia");
    QTest::addColumn<QString>("erro");

    const int automatico = int(ConfiguracaoGs1::Modo::Automatico);
    const int sempre = int(ConfiguracaoGs1::Modo::Sempre);
    const int nunca = int(ConfiguracaoGs1::Modo::Nunca);
    QTest::newRow("defaults") << QStringList{QString(), QString(), QString(), QString()}
                              << automatico << u"21"_s << QString() << 0.005 << QString();
    QTest::newRow("every setting given") << QStringList{u"always"_s, u"250"_s, u"7030"_s, u"0.02"_s}
                                         << sempre << u"250"_s << u"7030"_s << 0.02 << QString();
    QTest::newRow("mode in capitals, blanks around")
        << QStringList{u" NEVER "_s, QString(), QString(), QString()} << nunca << u"21"_s
        << QString() << 0.005 << QString();
    QTest::newRow("zero tolerance") << QStringList{QString(), QString(), QString(), u"0"_s}
                                    << automatico << u"21"_s << QString() << 0.0 << QString();
    QTest::newRow("unknown mode") << QStringList{u"sometimes"_s, QString(), QString(), QString()}
                                  << automatico << u"21"_s << QString() << 0.005
                                  << u"barcode/gs1 is \"sometimes\""_s;
    QTest::newRow("box AI of one digit")
        << QStringList{QString(), u"2"_s, QString(), QString()} << automatico << u"21"_s
        << QString() << 0.005 << u"barcode/gs1BoxNumber is \"2\""_s;
    QTest::newRow("empty box AI") << QStringList{QString(), u""_s, QString(), QString()}
                                  << automatico << u"21"_s << QString() << 0.005
                                  << u"barcode/gs1BoxNumber is \"\""_s;
    QTest::newRow("factory AI with letters")
        << QStringList{QString(), QString(), u"AI10"_s, QString()} << automatico << u"21"_s
        << QString() << 0.005 << u"barcode/gs1FactoryCode is \"AI10\""_s;
    QTest::newRow("tolerance with a decimal comma")
        << QStringList{QString(), QString(), QString(), u"0,005"_s} << automatico << u"21"_s
        << QString() << 0.005 << u"barcode/gs1WeightTolerance is \"0,005\""_s;
    QTest::newRow("negative tolerance")
        << QStringList{QString(), QString(), QString(), u"-1"_s} << automatico << u"21"_s
        << QString() << 0.005 << u"barcode/gs1WeightTolerance is \"-1\""_s;
}

void ConfiguracaoGs1Test::readsTheGs1SettingsAndNamesABadValue()
{
    QFETCH(QStringList, valores);
    QFETCH(int, modo);
    QFETCH(QString, caixa);
    QFETCH(QString, fabrica);
    QFETCH(double, tolerancia);
    QFETCH(QString, erro);
    for (int i = 0; i < valores.size(); ++i) {
        if (!valores.at(i).isNull())
            qputenv(variaveis[i].constData(), valores.at(i).toUtf8());
    }

    const ConfiguracaoGs1 configuracao = CarregarConfiguracaoGs1();

    QCOMPARE(int(configuracao.modo), modo);
    QCOMPARE(configuracao.aiNumeroCaixa, caixa);
    QCOMPARE(configuracao.aiCodigoFabrica, fabrica);
    QCOMPARE(configuracao.toleranciaPeso, tolerancia);
    if (erro.isEmpty())
        QCOMPARE(configuracao.erro, QString());
    else
        QVERIFY2(configuracao.erro.contains(erro), qPrintable(configuracao.erro));
}

KORVA_TEST_MAIN(ConfiguracaoGs1Test)
#include "tst_configuracaogs1.moc"
