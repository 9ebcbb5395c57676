#include "labels/GradeConsulta.h"
#include "labels/U_ConsultaEtiquetaEnderecamento.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"
#include "tests/labels/GridText.h"
#include "tests/labels/WrittenPlant.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/Rendering.h"
#include "tests/support/TestEnvironment.h"

#include <QTest>

using namespace Qt::StringLiterals;
using korva::test::ModalAnswer;

namespace {

QDateTime onDay(int dia, int hora, int minuto)
{
    return QDateTime(QDate(2026, 3, dia), QTime(hora, minuto));
}

void writePlant(WrittenPlant &planta)
{
    auto inserir = [&](const char *tabela, const QVariantMap &linha) {
        planta.insert(QString::fromLatin1(tabela), linha);
    };
    inserir("KORVA_MAT.CAMARA", {{u"ID_CAMARA"_s, 1}, {u"DESCRICAO"_s, u"CÂMARA 01"_s}});
    inserir("KORVA_MAT.CAMARA", {{u"ID_CAMARA"_s, 2}, {u"DESCRICAO"_s, u"CÂMARA 02"_s}});
    const QList<std::tuple<int, int, QString>> enderecos{
        {11, 2, u"RUA A - 03"_s}, {12, 2, u"RUA B - 07"_s}, {40, 1, u"RUA C - 12"_s}};
    for (const auto &[id, camara, descricao] : enderecos)
        inserir("KORVA_MAT.ENDERECO_ALMOXARIFADO", {{u"ID_ENDERECO_ALMOXARIFADO"_s, id},
                                                    {u"ID_CAMARA"_s, camara},
                                                    {u"DESCRICAO"_s, descricao}});
    for (int caixa : {1000, 1001})
        inserir("KORVA_PCP.LOTE_ENTRADA",
                {{u"ID_LOTE_ENTRADA"_s, caixa}, {u"ID_ENDERECO_ALMOXARIFADO"_s, 40}});
    // Written out of date order; entry 13 has neither an address of its key nor a chamber.
    const QList<QVariantMap> entradas{
        {{u"ID_ENDERECAMENTO_CAIXA"_s, 13},
         {u"DATA"_s, onDay(14, 16, 45)},
         {u"USUARIO"_s, u"pedro"_s}},
        {{u"ID_ENDERECAMENTO_CAIXA"_s, 11},
         {u"DATA"_s, onDay(12, 10, 0)},
         {u"DATA_SAIDA"_s, onDay(13, 7, 30)},
         {u"ID_CAMARA"_s, 1},
         {u"USUARIO"_s, u"joao"_s}},
        {{u"ID_ENDERECAMENTO_CAIXA"_s, 12},
         {u"DATA"_s, onDay(10, 9, 0)},
         {u"DATA_SAIDA"_s, onDay(11, 18, 0)},
         {u"USUARIO"_s, u"maria"_s}},
    };
    for (QVariantMap entrada : entradas) {
        entrada.insert(u"ID_LOTE_ENTRADA"_s, 1000);
        inserir("KORVA_PCP.ENDERECAMENTO_CAIXA", entrada);
    }
    inserir("KORVA_PCP.ENDERECAMENTO_CAIXA", {{u"ID_ENDERECAMENTO_CAIXA"_s, 14},
                                              {u"ID_LOTE_ENTRADA"_s, 1001},
                                              {u"DATA"_s, onDay(9, 8, 0)},
                                              {u"USUARIO"_s, u"outra caixa"_s}});
}

} // namespace

class EnderecamentoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void listsTheEntriesOldestFirstWithTheirExitDates();
};

void EnderecamentoTest::initTestCase()
{
    korva::db::FormatSettings &formatos = korva::db::FormatSettings::global();
    formatos.decimalSeparator = u',';
    formatos.thousandSeparator = u'.';
    formatos.shortDateFormat = u"dd/mm/yyyy"_s;
    formatos.longTimeFormat = u"hh:nn:ss"_s;
}

void EnderecamentoTest::listsTheEntriesOldestFirstWithTheirExitDates()
{
    WrittenPlant planta;
    writePlant(planta);
    planta.open();

    // As the inquiry screen opens it.
    auto *tela = korva::ui::Form::create<TF_ConsultaEtiquetaEnderecamento>(nullptr);
    tela->Q_Enderecamento->paramByName(u"id_lote_entrada"_s).setAsFloat(1000);
    tela->Q_Enderecamento->open();

    bool assentou = false;
    QString titulo;
    QStringList colunas;
    QStringList linhas;
    ModalAnswer resposta(
        ModalAnswer::byObjectName(u"F_ConsultaEtiquetaEnderecamento"_s), [&](QWidget *janela) {
            auto *grade = janela->findChild<GradeConsulta *>(u"cxGrid1"_s);
            assentou = waitForTheGridToSettle(janela, grade);
            titulo = janela->windowTitle();
            colunas = columnCaptions(grade);
            linhas = rowTexts(grade);
            korva::test::renderToPng(
                janela, korva::test::renderPath(u"TF_ConsultaEtiquetaEnderecamento"_s));
            QTest::keyClick(grade, Qt::Key_Escape);
        });
    tela->showModal();
    KORVA_VERIFY_ANSWERED(resposta);
    tela->dispose();

    QVERIFY(assentou);
    QCOMPARE(titulo, u"Movimentação de Endereçamento"_s);
    QCOMPARE(colunas, (QStringList{u"Data Entrada"_s, u"Data Saída"_s, u"Câmara"_s, u"Endereço"_s,
                                   u"Usuário"_s}));
    QCOMPARE(linhas,
             (QStringList{
                 u"10/03/2026 09:00:00 | 11/03/2026 18:00:00 | CÂMARA 02 | RUA B - 07 | maria"_s,
                 u"12/03/2026 10:00:00 | 13/03/2026 07:30:00 | CÂMARA 01 | RUA A - 03 | joao"_s,
                 u"14/03/2026 16:45:00 |  |  | RUA C - 12 | pedro"_s}));
}

KORVA_TEST_MAIN(EnderecamentoTest)

#include "tst_enderecamento.moc"
