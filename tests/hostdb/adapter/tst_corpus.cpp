#include "MemoryDatabase.h"
#include "TestCatalog.h"

#include "hostdb/adapter/OracleAdapter.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

using hostdb::Translation;

namespace {

QString sourceDir()
{
    return QString::fromLocal8Bit(qgetenv("KORVA_SOURCE_DIR"));
}

QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The module's statement files, by name; the device item form is built as the module builds it.
QMap<QString, QString> moduleStatements()
{
    QMap<QString, QString> statements;
    const QStringList folders = {QStringLiteral("data/sql"), QStringLiteral("screens/sql"),
                                 QStringLiteral("labels/sql"), QStringLiteral("devices/sql")};
    for (const QString &folder : folders) {
        const QDir dir(sourceDir() + u'/' + folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files))
            statements.insert(name.chopped(4), readText(dir.filePath(name)));
    }
    const QString itemLine =
        statements.take(QStringLiteral("CarregarParametrizacaoPerifericoItem"));
    const QString defaultForm =
        statements.value(QStringLiteral("CarregarParametrizacaoPeriferico"));
    if (!itemLine.isEmpty() && !defaultForm.isEmpty()) {
        QStringList lines = defaultForm.split(u'\n');
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        lines = lines.mid(0, lines.size() - 2);
        lines.append(itemLine);
        statements.insert(QStringLiteral("CarregarParametrizacaoPerifericoItem"),
                          lines.join(u'\n'));
    }
    return statements;
}

} // namespace

// Every statement the module sends, and the texts its search dialogs build around a query.
class CorpusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void statementsTranslateAndRun_data();
    void statementsTranslateAndRun();
    void dialogFormsAroundQueries_data();
    void dialogFormsAroundQueries();
    void resultColumnsOfTheScreens_data();
    void resultColumnsOfTheScreens();
    void repeatedColumnKeepsItsName();
    void boxHistoryNumbersEventsOldestFirst();
    void boxLookupPutsAnUndatedLabelFirst();
    void deviceParametersKeepOracleJoins_data();
    void deviceParametersKeepOracleJoins();
    void barcodeLayoutMatchesAnEmptyColumnName_data();
    void barcodeLayoutMatchesAnEmptyColumnName();

private:
    void translateAndRun(const QString &text);

    TestCatalog m_catalog;
    QMap<QString, QString> m_statements;
};

void CorpusTest::initTestCase()
{
    m_statements = moduleStatements();
    if (m_statements.size() < 16)
        QSKIP("the module's statement files are not all there yet");
}

void CorpusTest::translateAndRun(const QString &text)
{
    try {
        const auto translation = hostdb::translate(text, m_catalog);
        MemoryDatabase db(m_catalog);
        db.run(*translation);
    } catch (const std::exception &error) {
        QFAIL(error.what());
    }
}

void CorpusTest::statementsTranslateAndRun_data()
{
    QTest::addColumn<QString>("text");
    for (auto it = m_statements.constBegin(); it != m_statements.constEnd(); ++it) {
        QTest::newRow(qPrintable(it.key())) << it.value();
        // The accounting blocks are sent with their lines joined.
        if (it.value().startsWith(QLatin1String("BEGIN")) && it.value().contains(u'\n'))
            QTest::newRow(qPrintable(it.key() + QLatin1String(" as one line")))
                << it.value().split(u'\n').join(QString());
    }
    QTest::newRow("SetEmpresa in capitals")
        << QStringLiteral("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:EMPRESA); END;");
    QTest::newRow("SET ROLE") << QStringLiteral(
        "SET ROLE KORVA_USER IDENTIFIED BY ABCDEFGHIJKLMNOPQRSTUVWXYZ123");
}

void CorpusTest::statementsTranslateAndRun()
{
    QFETCH(QString, text);
    translateAndRun(text);
}

void CorpusTest::dialogFormsAroundQueries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("repeatedNames");
    for (auto it = m_statements.constBegin(); it != m_statements.constEnd(); ++it) {
        const QString sql = it.value();
        if (!sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
            continue;
        const auto translation = hostdb::translate(sql, m_catalog);
        const QString field = translation->columnNames.value(0);
        // Oracle refuses * over a query whose result names repeat (the device parameters).
        QStringList names = translation->columnNames;
        const bool repeated = names.removeDuplicates() > 0;
        const QString name = it.key();
        const QString wrapped = QStringLiteral("SELECT * FROM (\n") + sql +
                                QLatin1String("\n)\n/* Clausula WHERE */\n");
        QTest::newRow(qPrintable(name + QLatin1String(" D1")))
            << wrapped + QLatin1String("/* Clausula ORDER BY */\nORDER BY \"") + field + u'"'
            << repeated;
        QTest::newRow(qPrintable(name + QLatin1String(" D2")))
            << wrapped + QLatin1String("WHERE Upper(\"") + field +
                   QLatin1String("\") LIKE :Palavra\n/* Clausula ORDER BY */\n")
            << repeated;
        QTest::newRow(qPrintable(name + QLatin1String(" D3")))
            << wrapped + QLatin1String("WHERE \"") + field +
                   QLatin1String("\" >= :Palavra\n/* Clausula ORDER BY */\nORDER BY \"") + field +
                   u'"'
            << repeated;
        const QString based = QStringLiteral("SELECT T.*  FROM (\n") + sql +
                              QLatin1String("\n) T \n/* Clausula WHERE */\n");
        QTest::newRow(qPrintable(name + QLatin1String(" D6")))
            << based + QLatin1String("/* Clausula ORDER BY */\n") << repeated;
        QTest::newRow(qPrintable(name + QLatin1String(" D7")))
            << based + QLatin1String("WHERE Lower(\"") + field +
                   QLatin1String("\") LIKE :Palavra\n/* Clausula ORDER BY */\n AND 1 = 1 ")
            << repeated;
    }
}

void CorpusTest::dialogFormsAroundQueries()
{
    QFETCH(QString, text);
    QFETCH(bool, repeatedNames);
    if (repeatedNames) {
        QVERIFY_THROWS_EXCEPTION(hostdb::OracleError, hostdb::translate(text, m_catalog));
        return;
    }
    translateAndRun(text);
    const auto translation = hostdb::translate(text, m_catalog);
    QVERIFY(translation->steps.back().sql.contains(QLatin1String("/* Clausula ORDER BY */")));
}

void CorpusTest::resultColumnsOfTheScreens_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("dateColumns");

    QTest::newRow("server time") << u"GetDataHoraServidor"_s << QStringList{u"Data"_s} << u"Data"_s;
    QTest::newRow("company") << u"GetEmpresa"_s << QStringList{u"EMPRESA"_s} << QString();
    QTest::newRow("message translation")
        << u"MensagemErro"_s << QStringList{u"MENSAGEM"_s} << QString();
    QTest::newRow("traceability") << u"Q_LoteEntradaDetalhe"_s
                                  << QStringList{u"DATA_ABATE"_s, u"LOTE_RECEPCAO"_s,
                                                 u"PROCEDENCIA"_s, u"PESO"_s}
                                  << u"DATA_ABATE"_s;
    QTest::newRow("address history")
        << u"Q_Enderecamento"_s
        << QStringList{u"DATA_ENTRADA"_s, u"DATA_SAIDA"_s, u"DESCRICAO_CAMARA"_s,
                       u"DESCRICAO_ENDERECO"_s, u"USUARIO"_s}
        << u"DATA_ENTRADA,DATA_SAIDA"_s;
    QTest::newRow("box history")
        << u"Q_Operacoes"_s
        << QStringList{u"OPERACAO"_s,          u"DATA_OPERACAO"_s, u"LINHA_1"_s, u"LINHA_2"_s,
                       u"LINHA_3"_s,           u"LINHA_4"_s,       u"LINHA_5"_s, u"LINHA_6"_s,
                       u"ID_LOTE_ENTRADA"_s,   u"STATUS"_s,        u"COR"_s,     u"PESO_OPERACAO"_s,
                       u"SEQUENCIA_OPERACAO"_s}
        << u"DATA_OPERACAO"_s;
}

// The device parameters select one column twice; both keep their name, as Oracle reports them.
void CorpusTest::repeatedColumnKeepsItsName()
{
    const auto translation =
        hostdb::translate(m_statements.value(u"CarregarParametrizacaoPeriferico"_s), m_catalog);
    QCOMPARE(translation->columnNames.count(u"ID_PARAMETRO_BALANCA_ITEM"_s), 2);
}

void CorpusTest::resultColumnsOfTheScreens()
{
    QFETCH(QString, statement);
    QFETCH(QStringList, names);
    QFETCH(QString, dateColumns);
    const auto translation = hostdb::translate(m_statements.value(statement), m_catalog);
    QCOMPARE(translation->columnNames, names);
    QStringList dates;
    for (std::size_t i = 0; i < translation->columnTypes.size(); ++i) {
        if (translation->columnTypes[i] == hostdb::ColumnType::Date)
            dates.append(translation->columnNames[int(i)]);
    }
    QCOMPARE(dates.join(u','), dateColumns);
}

// The history's sequence follows the event date with an undated event last, so it is the newest;
// captions stay when the value beside them is missing.
void CorpusTest::boxHistoryNumbersEventsOldestFirst()
{
    MemoryDatabase db(m_catalog);
    try {
        db.exec(u"INSERT INTO korva_mat__almoxarifado (CODIGO_ALMOXARIFADO) VALUES (7);"
                "INSERT INTO korva_pcp__lote_entrada (ID_LOTE_ENTRADA, NUMERO_CAIXA, DATA_ETIQUETA,"
                " USUARIO_CRIACAO, PESO, CODIGO_ALMOXARIFADO) VALUES"
                " (1, '000123', '2024-01-02 10:00:00', 'ana', 12.5, 7),"
                " (2, '000123', NULL, NULL, NULL, 7),"
                " (3, '000123', '2023-12-31 08:00:00', 'bob', 0.5, 7),"
                " (4, '000124', '2023-01-01 00:00:00', 'eva', 1, 7)"_s);
        const QStringList rows =
            db.query(m_statements.value(u"Q_Operacoes"_s), {{u"NUMERO_CAIXA"_s, u"000123"_s}});
        const QString fixed = u"| | | | |"_s;
        QCOMPARE(rows, (QStringList{u"Integração|NULL|Usuário Importação: |Almoxarifado: 7 - "_s +
                                        fixed + u"2|Integrada|0| Kg|3"_s,
                                    u"Integração|2024-01-02 10:00:00|Usuário Importação: ana|"
                                    "Almoxarifado: 7 - "_s +
                                        fixed + u"1|Integrada|0|12.50 Kg|2"_s,
                                    u"Integração|2023-12-31 08:00:00|Usuário Importação: bob|"
                                    "Almoxarifado: 7 - "_s +
                                        fixed + u"3|Integrada|0|.50 Kg|1"_s}));
    } catch (const std::exception &error) {
        QFAIL(error.what());
    }
}

// The lookup sorts the label date's text descending, NULL first, so a reversed record without a
// label date becomes the current row; missing optional rows leave captions and NULLs.
void CorpusTest::boxLookupPutsAnUndatedLabelFirst()
{
    MemoryDatabase db(m_catalog);
    try {
        db.exec(
            u"INSERT INTO korva_mat__material (CODIGO_MATERIAL) VALUES (1);"
            "INSERT INTO korva_ven__produto (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, "
            "CODIGO_PRODUTO, DESCRICAO) VALUES (5, 1, '55', 'Picanha');"
            "INSERT INTO korva_mat__almoxarifado (CODIGO_ALMOXARIFADO, NOME) VALUES (7, 'Central');"
            "INSERT INTO korva_pcp__lote_entrada (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
            "SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, DATA_ETIQUETA, SEGUNDA_VIA) VALUES "
            "(1, 'B1', 5, 7, '2024-03-05 10:00:00', 1);"
            "INSERT INTO korva_pcp__lote_entrada_estorno (ID_LOTE_ENTRADA, NUMERO_CAIXA, "
            "SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO, DATA_ESTORNO, ID_MOTIVO_ESTORNO) VALUES "
            "(2, 'B1', 5, 7, '2024-03-06 11:12:13', 4)"_s);
        const auto translation =
            hostdb::translate(m_statements.value(u"Q_LoteEntrada"_s), m_catalog);
        const QStringList rows = db.run(*translation, {{u"numero_caixa"_s, u"B1"_s}});
        QCOMPARE(rows.size(), 2);
        const auto cell = [&](int row, const char *column) {
            return rows[row].split(u'|').value(
                int(translation->columnNames.indexOf(QLatin1String(column))));
        };
        QCOMPARE(cell(0, "ID_LOTE_ENTRADA"), u"2"_s);
        QCOMPARE(cell(0, "DATA_ETIQUETA"), u"NULL"_s);
        QCOMPARE(cell(0, "DATA_ESTORNO"), u"2024-03-06 00:00:00"_s);
        QCOMPARE(cell(0, "MOTIVO_ESTORNO"), u"4 - "_s);
        QCOMPARE(cell(0, "NUMERO_LOTE"), u" - "_s);
        QCOMPARE(cell(0, "SEGUNDA_VIA"), u"NULL"_s);
        QCOMPARE(cell(1, "ID_LOTE_ENTRADA"), u"1"_s);
        QCOMPARE(cell(1, "DATA_ETIQUETA"), u"05/03/2024 10:00:00"_s);
        QCOMPARE(cell(1, "USUARIO_ESTORNO"), u"NULL"_s);
        QCOMPARE(cell(1, "SEGUNDA_VIA"), u"2ª VIA"_s);
        QCOMPARE(cell(1, "DESCRICAO"), u"55 - Picanha"_s);
        QCOMPARE(cell(1, "ALMOXARIFADO"), u"7 - Central"_s);
        QCOMPARE(cell(1, "SIGLA"), u"NULL"_s);
    } catch (const std::exception &error) {
        QFAIL(error.what());
    }
}

void CorpusTest::deviceParametersKeepOracleJoins_data()
{
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("rows");

    const QString defaultForm = u"CarregarParametrizacaoPeriferico"_s;
    const QString itemForm = u"CarregarParametrizacaoPerifericoItem"_s;
    QTest::newRow("header without items, default form") << QString() << defaultForm << 0 << 1;
    QTest::newRow("header without items, item form") << QString() << itemForm << 7 << 0;
    QTest::newRow("default item") << u"(7, 10, 1, NULL)"_s << defaultForm << 0 << 1;
    QTest::newRow("item without a flag counts as default")
        << u"(7, 10, NULL, NULL)"_s << defaultForm << 0 << 1;
    QTest::newRow("only items that are not default")
        << u"(7, 10, 0, NULL)"_s << defaultForm << 0 << 0;
    QTest::newRow("the item asked for")
        << u"(7, 10, 0, NULL), (8, 10, 1, NULL)"_s << itemForm << 7 << 1;
}

// The scale parameters: NVL(PBI.PADRAO, 1) = 1 filters after the outer join, while the item
// form's plain condition on the item makes the join inner.
void CorpusTest::deviceParametersKeepOracleJoins()
{
    QFETCH(QString, items);
    QFETCH(QString, statement);
    QFETCH(int, item);
    QFETCH(int, rows);
    MemoryDatabase db(m_catalog);
    try {
        db.exec(u"INSERT INTO korva_pcp__parametro_balanca (ID_PARAMETRO_BALANCA, ESTACAO, "
                "CODIGO_EMPRESA) VALUES (10, 'EST01', 1)"_s);
        if (!items.isEmpty())
            db.exec(u"INSERT INTO korva_pcp__parametro_balanca_item (ID_PARAMETRO_BALANCA_ITEM, "
                    "ID_PARAMETRO_BALANCA, PADRAO, ID_BALANCA) VALUES "_s +
                    items);
        const QStringList found = db.query(
            m_statements.value(statement),
            {{u"NOME_ESTACAO"_s, u"EST01"_s}, {u"CODIGO_EMPRESA"_s, 1}, {u"ITEM_BALANCA"_s, item}});
        QCOMPARE(found.size(), rows);
    } catch (const std::exception &error) {
        QFAIL(error.what());
    }
}

void CorpusTest::barcodeLayoutMatchesAnEmptyColumnName_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("positions");

    QTest::newRow("empty name: every item with a column")
        << QString() << QStringList{u"1"_s, u"5"_s};
    QTest::newRow("a name: its item") << u"CAIXA"_s << QStringList{u"5"_s};
    QTest::newRow("a name in other case: nothing") << u"caixa"_s << QStringList();
}

void CorpusTest::barcodeLayoutMatchesAnEmptyColumnName()
{
    QFETCH(QString, column);
    QFETCH(QStringList, positions);
    MemoryDatabase db(m_catalog);
    try {
        db.exec(
            u"INSERT INTO korva_pcp__parametro_codigo_barras (ID_PARAMETRO_CODIGO_BARRAS, "
            "CAMPO_CHAVE) VALUES (3, 1);"
            "INSERT INTO korva_pcp__item_parametro_codigo_barras (ID_PARAMETRO_CODIGO_BARRAS, "
            "COLUNA_RELACIONADA, POSICAO) VALUES (3, 'PESO', 1), (3, 'CAIXA', 5), (3, NULL, 9)"_s);
        const auto translation =
            hostdb::translate(m_statements.value(u"Q_ParametoCodigoBarras"_s), m_catalog);
        const int position = int(translation->columnNames.indexOf(u"POSICAO"_s));
        QStringList found;
        for (const QString &row :
             db.run(*translation, {{u"campo_chave"_s, 1.0}, {u"coluna_relacionada"_s, column}}))
            found.append(row.split(u'|').value(position));
        found.sort();
        QCOMPARE(found, positions);
    } catch (const std::exception &error) {
        QFAIL(error.what());
    }
}

QTEST_GUILESS_MAIN(CorpusTest)
#include "tst_corpus.moc"
