#include "tests/hostdb/standin/StandInTestSupport.h"

#include "hostdb/generator/DataGenerator.h"
#include "hostdb/generator/LabelLayout.h"
#include "hostdb/standin/StandInStatement.h"
#include "labels/gs1/LeituraGs1.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using namespace standin::test;

namespace {

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Every row of every host table, in key order, as one digest.
QByteArray contentDigest(hostdb::StandInSession &session)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QStringList &table :
         sqliteRows(session, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                            "AND name NOT LIKE 'standin%' ORDER BY name"))) {
        for (const QStringList &r :
             sqliteRows(session, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(table[0])))
            hash.addData(r.join(QLatin1Char('\t')).toUtf8());
    }
    return hash.result();
}

// The box number as the screen cuts it from a reading, for company 1 (no factory code).
QString cut(const QString &reading)
{
    if (korva::gs1::TemIdentificadorSimbologiaGs1(reading)) {
        const korva::gs1::LeituraGs1 label =
            korva::gs1::LeituraGs1::ler(korva::gs1::SemIdentificadorSimbologia(reading), 2026);
        const korva::gs1::ElementoGs1 *serial = label.elemento(u"21");
        return serial ? serial->valor : QString();
    }
    for (const hostdb::LabelLayout &layout : hostdb::LabelLayout::plantLayouts()) {
        if (layout.length != reading.size())
            continue;
        for (const auto &item : layout.items)
            if (item.name == QLatin1String("NUMERO_CAIXA")) {
                const QString number = reading.mid(item.position - 1, item.digits);
                return number.size() == item.digits ? number : QString();
            }
    }
    return QString();
}

const QSet<QString> &boxTables()
{
    static const QSet<QString> tables = {QStringLiteral("korva_pcp__lote_entrada"),
                                         QStringLiteral("korva_pcp__lote_entrada_estorno"),
                                         QStringLiteral("korva_pcp__enderecamento_caixa"),
                                         QStringLiteral("korva_pec__pesagem_desossa"),
                                         QStringLiteral("korva_pcp__quarteio"),
                                         QStringLiteral("korva_ven__item_pedido_lote"),
                                         QStringLiteral("korva_ven__item_recepcao_produto"),
                                         QStringLiteral("korva_pcp__hist_bloqueio_lote_entrada"),
                                         QStringLiteral("korva_pcp__historico_anomalia_quartos"),
                                         QStringLiteral("korva_pcp__inventario_canceladas"),
                                         QStringLiteral("korva_pcp__transformacao_produto_item")};
    return tables;
}

// "korva_pcp__lote_entrada AS l" and "korva_pcp__lote_entrada l" in a translated text.
QHash<QString, QString> tablesByAlias(const QString &sql)
{
    static const QRegularExpression reference(
        QStringLiteral("\\b(\\w+__\\w+)\\b\\s+(?:AS\\s+)?\\\"?(\\w+)\\\"?"),
        QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> tables;
    for (auto it = reference.globalMatch(sql); it.hasNext();) {
        const auto match = it.next();
        tables.insert(match.captured(2), match.captured(1).toLower());
    }
    return tables;
}

} // namespace

class GeneratorTest : public QObject
{
    Q_OBJECT

private:
    TempDatabase m_first;
    TempDatabase m_second;
    QList<hostdb::BarcodeSample> m_samples;

private Q_SLOTS:
    void initTestCase()
    {
        m_samples = hostdb::DataGenerator::create(m_first.path(), m_first.credentials(), {});
    }

    void theSameSeedGivesTheSameData()
    {
        hostdb::DataGenerator::create(m_second.path(), m_second.credentials(), {});
        auto first = m_first.open();
        auto second = m_second.open();
        QCOMPARE(contentDigest(*first), contentDigest(*second));
    }

    void anotherSeedGivesOtherData()
    {
        hostdb::DataGenerator::Options options;
        options.seed = 2;
        hostdb::DataGenerator::create(m_second.path(), m_second.credentials(), options);
        auto first = m_first.open();
        auto second = m_second.open();
        QVERIFY(contentDigest(*first) != contentDigest(*second));
    }

    void theModulesOwnFailuresAreExplained_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shown");
        const QString noPrinter = u("Nenhuma impressora está instalada neste computador. Instale "
                                    "uma ou informe outra na configuração report/printer.");
        const QString printer = u("A impressora da configuração report/printer não está "
                                  "instalada neste computador.");
        const QString damaged = u("Banco de dados indisponível ou danificado. Contate o suporte.");
        const QString reader = u("Não foi possível ler as configurações do leitor (PORT.INI). "
                                 "Verifique o arquivo; a leitura pode ser informada manualmente.");
        const QString lost =
            u("A conexão com o banco de dados foi perdida. Feche a tela e abra-a novamente.");
        QTest::newRow("no printer") << u("No printer is installed") << noPrinter;
        QTest::newRow("printer missing")
            << u("The printer \"Expedicao\" is not installed") << printer;
        QTest::newRow("PDF folder missing")
            << u("The folder of the PDF file \"/nowhere/r.pdf\" does not exist")
            << u("A pasta do arquivo PDF da configuração report/pdf não existe ou não pode ser "
                 "gravada.");
        QTest::newRow("database locked")
            << u("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired")
            << u("Registro em uso por outro usuário. Tente novamente em instantes.");
        const QString diskFull = u("Não há espaço em disco para gravar no banco de dados. "
                                   "Libere espaço no disco do servidor do banco de dados (ou "
                                   "avise o suporte) e tente novamente; nada do que falhou foi "
                                   "gravado.");
        QTest::newRow("table's tablespace full")
            << u("ORA-01653: unable to extend table KORVA.KORVA_SESSION by 128 in tablespace "
                 "USERS")
            << diskFull;
        QTest::newRow("index's tablespace full")
            << u("ORA-01654: unable to extend index KORVA.PK_X by 128 in tablespace USERS")
            << diskFull;
        QTest::newRow("temporary tablespace full")
            << u("ORA-01652: unable to extend temp segment by 128 in tablespace TEMP") << diskFull;
        QTest::newRow("database damaged or missing")
            << u("ORA-01034: ORACLE not available") << damaged;
        QTest::newRow("reader settings unreadable") << u("PORT.INI: Permission denied") << reader;
        QTest::newRow("reader settings found in another case")
            << u("/plant/port.ini: not a regular file") << reader;
        QTest::newRow("connection lost by the server")
            << u("ORA-03113: end-of-file on communication channel") << lost;
        QTest::newRow("connection lost") << u("ORA-03114: not connected to ORACLE") << lost;
        QTest::newRow("connection lost under a screen")
            << u("Database 'Data_Base' has lost its connection") << lost;
    }

    void theModulesOwnFailuresAreExplained()
    {
        QFETCH(QString, raw);
        QFETCH(QString, shown);
        auto session = m_first.open();
        QCOMPARE(oracleRows(*session, u("select korva.pkg_erro.mensagem_erro(:1) M from dual"),
                            {{u("1"), raw}}),
                 QList<QStringList>{{shown}});
    }

    void everyLayoutHasAReading()
    {
        QSet<int> lengths;
        for (const auto &sample : m_samples)
            lengths.insert(int(sample.code.size()));
        for (const auto &layout : hostdb::LabelLayout::plantLayouts())
            QVERIFY2(lengths.contains(layout.length), qPrintable(QString::number(layout.length)));
    }

    void theSampleReadingsSayWhatTheScreenShows()
    {
        auto session = m_first.open();
        const QString lookup = statementText(QStringLiteral("labels/sql/Q_LoteEntrada.sql"));
        const QString history = statementText(QStringLiteral("labels/sql/Q_Operacoes.sql"));
        for (const auto &sample : m_samples) {
            const QString number = cut(sample.code);
            QCOMPARE(number, sample.boxNumber);
            if (number.isEmpty()) {
                QVERIFY(sample.expected == u("Código de barra inválido !") ||
                        sample.expected == u("Códio de Barras não parametrizado!"));
                continue;
            }
            const auto found = oracleRows(*session, lookup, {{u("numero_caixa"), number}});
            if (sample.expected == u("Caixa não localizada !")) {
                QVERIFY(found.isEmpty());
                continue;
            }
            QVERIFY2(!found.isEmpty(), qPrintable(sample.code));
            const auto rows = oracleRows(*session, history, {{u("NUMERO_CAIXA"), number}});
            QVERIFY(!rows.isEmpty());
            QCOMPARE(rows.first().at(9), sample.expected);
        }
    }

    void theSampleFileHasOneReadingALine()
    {
        const QString text = hostdb::BarcodeSample::fileText(m_samples);
        int readings = 0;
        for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1Char('#')))
                continue;
            QCOMPARE(line.count(QLatin1Char('\t')), 2);
            ++readings;
        }
        QCOMPARE(readings, m_samples.size());
    }

    void everyBoxLookupUsesAnIndex_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("lookup") << u("labels/sql/Q_LoteEntrada.sql");
        QTest::newRow("history") << u("labels/sql/Q_Operacoes.sql");
        QTest::newRow("traceability") << u("labels/sql/Q_LoteEntradaDetalhe.sql");
        QTest::newRow("addresses") << u("labels/sql/Q_Enderecamento.sql");
    }

    void everyBoxLookupUsesAnIndex()
    {
        QFETCH(QString, file);
        auto session = m_first.open();
        hostdb::StandInStatement statement(*session, statementText(file));
        for (const auto &step : statement.translation().steps) {
            const QHash<QString, QString> tables = tablesByAlias(step.sql);
            QSqlQuery plan(session->connection());
            QVERIFY(plan.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + step.sql));
            for (qsizetype i = 0; i < step.bindNames.size(); ++i)
                plan.addBindValue(QStringLiteral("1"));
            QVERIFY(plan.exec());
            int boxNumberSearches = 0;
            while (plan.next()) {
                const QString detail = plan.value(3).toString();
                boxNumberSearches += detail.contains(QLatin1String("__numero_caixa")) ? 1 : 0;
                if (!detail.startsWith(QLatin1String("SCAN ")))
                    continue;
                const QString alias = detail.section(QLatin1Char(' '), 1, 1);
                // A full scan is fine for the small registers, never for the box tables.
                QVERIFY2(!boxTables().contains(tables.value(alias, alias)), qPrintable(detail));
            }
            // Each filter by box number starts from the box number index.
            QCOMPARE(boxNumberSearches, int(step.bindNames.count(QStringLiteral("NUMERO_CAIXA"))));
        }
    }
};

QTEST_GUILESS_MAIN(GeneratorTest)
#include "tst_generator.moc"
