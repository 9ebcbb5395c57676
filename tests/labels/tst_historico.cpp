#include "labels/PainelOperacao.h"
#include "labels/PainelOperacaoDelegate.h"
#include "labels/StatusOperacao.h"
#include "platform/ui/Fonts.h"

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTest>

using namespace Qt::StringLiterals;

class HistoricoTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void statusCodePicksThePanelColour_data();
    void statusCodePicksThePanelColour();
    void panelTextsComeFromTheirFieldsInAnyCase_data();
    void panelTextsComeFromTheirFieldsInAnyCase();
    void aMissingFieldLeavesItsTextEmpty();
    void barsArePaintedInTheirGreys_data();
    void barsArePaintedInTheirGreys();
    void onlyLineSixWrapsOntoASecondLine_data();
    void onlyLineSixWrapsOntoASecondLine();

private:
    static QStandardItemModel *modelWithOneRow(QObject *parent, const QStringList &campos,
                                               const QStringList &valores);
    static QImage paintPanel(const QModelIndex &index);
    static int darkPixels(const QImage &imagem, const QRect &area);
};

QStandardItemModel *HistoricoTest::modelWithOneRow(QObject *parent, const QStringList &campos,
                                                   const QStringList &valores)
{
    auto *modelo = new QStandardItemModel(1, int(campos.size()), parent);
    modelo->setHorizontalHeaderLabels(campos);
    for (int coluna = 0; coluna < valores.size(); ++coluna)
        modelo->setData(modelo->index(0, coluna), valores.at(coluna));
    return modelo;
}

QImage HistoricoTest::paintPanel(const QModelIndex &index)
{
    QImage imagem(PainelOperacao::tamanho, QImage::Format_RGB32);
    imagem.fill(Qt::magenta);
    QPainter painter(&imagem);
    QStyleOptionViewItem opcao;
    opcao.rect = QRect(QPoint(0, 0), PainelOperacao::tamanho);
    opcao.palette.setColor(QPalette::Window, QColor(212, 208, 200));
    opcao.palette.setColor(QPalette::WindowText, Qt::black);
    opcao.font = korva::ui::pointFont(u"MS Sans Serif"_s, 8);
    PainelOperacaoDelegate delegate;
    delegate.paint(&painter, opcao, index);
    return imagem;
}

int HistoricoTest::darkPixels(const QImage &imagem, const QRect &area)
{
    int escuros = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            escuros += qGray(imagem.pixel(x, y)) < 100 ? 1 : 0;
    }
    return escuros;
}

void HistoricoTest::initTestCase()
{
    korva::ui::installFontSubstitutions();
}

void HistoricoTest::statusCodePicksThePanelColour_data()
{
    QTest::addColumn<QVariant>("cor");
    QTest::addColumn<QColor>("esperada");

    const QColor verde(0, 128, 0), vermelho(255, 0, 0), cinza(128, 128, 128);
    QTest::newRow("0 is green") << QVariant(0) << verde;
    QTest::newRow("1 is red") << QVariant(1) << vermelho;
    QTest::newRow("2 is grey") << QVariant(2) << cinza;
    QTest::newRow("an unknown code is grey") << QVariant(7) << cinza;
    QTest::newRow("a negative code is grey") << QVariant(-1) << cinza;
    QTest::newRow("a float code") << QVariant(1.0) << vermelho;
    QTest::newRow("missing counts as 0") << QVariant() << verde;
    QTest::newRow("text that is no number counts as 0") << QVariant(u"x"_s) << verde;
}

void HistoricoTest::statusCodePicksThePanelColour()
{
    QFETCH(QVariant, cor);
    QFETCH(QColor, esperada);
    QCOMPARE(CorPainelStatus(CodigoCorStatus(cor)), esperada);
}

void HistoricoTest::panelTextsComeFromTheirFieldsInAnyCase_data()
{
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("texto");

    QTest::newRow("sequence") << u"DBText1"_s << u"3"_s;
    QTest::newRow("date") << u"txtData"_s << u"20/12/2026 10:15:00"_s;
    QTest::newRow("operation") << u"txtOperacao"_s << u"Faturamento"_s;
    QTest::newRow("weight") << u"DBText2"_s << u"20.50 Kg"_s;
    QTest::newRow("line 1") << u"txtLinha1"_s << u"Nota Fiscal: NF - 10 - Série: 1"_s;
    QTest::newRow("line 4") << u"txtLinha4"_s << u"Pedido Nro: 55"_s;
    QTest::newRow("line 6") << u"txtLinha6"_s << u" "_s;
    QTest::newRow("not a control") << u"txtStatus"_s << QString();
}

void HistoricoTest::panelTextsComeFromTheirFieldsInAnyCase()
{
    QFETCH(QString, controle);
    QFETCH(QString, texto);

    // Field names as the statement returns them, in its order and in mixed case.
    const QStringList campos{
        u"OPERACAO"_s,          u"DATA_OPERACAO"_s, u"LINHA_1"_s, u"LINHA_2"_s,
        u"LINHA_3"_s,           u"LINHA_4"_s,       u"LINHA_5"_s, u"LINHA_6"_s,
        u"ID_LOTE_ENTRADA"_s,   u"status"_s,        u"cor"_s,     u"peso_operacao"_s,
        u"SEQUENCIA_OPERACAO"_s};
    const QStringList valores{u"Faturamento"_s,
                              u"20/12/2026 10:15:00"_s,
                              u"Nota Fiscal: NF - 10 - Série: 1"_s,
                              u"Categoria: 1 - Venda"_s,
                              u"Cliente: 9 - Cliente"_s,
                              u"Pedido Nro: 55"_s,
                              u" "_s,
                              u" "_s,
                              u"1001"_s,
                              u"Vendida"_s,
                              u"2"_s,
                              u"20.50 Kg"_s,
                              u"3"_s};
    QStandardItemModel *modelo = modelWithOneRow(this, campos, valores);
    QCOMPARE(PainelOperacaoDelegate::textoDoControle(modelo->index(0, 0), controle), texto);
}

void HistoricoTest::aMissingFieldLeavesItsTextEmpty()
{
    QStandardItemModel *modelo = modelWithOneRow(this, {u"OPERACAO"_s}, {u"Produção"_s});
    QCOMPARE(PainelOperacaoDelegate::textoDoControle(modelo->index(0, 0), u"DBText2"_s), QString());
    QCOMPARE(PainelOperacaoDelegate::textoDoControle(QModelIndex(), u"txtOperacao"_s), QString());
}

void HistoricoTest::barsArePaintedInTheirGreys_data()
{
    QTest::addColumn<QPoint>("ponto");
    QTest::addColumn<QColor>("cor");

    QTest::newRow("top bar") << QPoint(300, 1) << QColor(174, 174, 174);
    QTest::newRow("top bar, last row") << QPoint(300, 28) << QColor(174, 174, 174);
    QTest::newRow("sequence box") << QPoint(10, 1) << QColor(111, 111, 111);
    QTest::newRow("sequence box ends at x 46") << QPoint(46, 28) << QColor(111, 111, 111);
    QTest::newRow("top bar right of the sequence box") << QPoint(47, 28) << QColor(174, 174, 174);
    QTest::newRow("the sequence box does not leave the bar")
        << QPoint(10, 29) << QColor(212, 208, 200);
    QTest::newRow("panel body") << QPoint(20, 170) << QColor(212, 208, 200);
}

void HistoricoTest::barsArePaintedInTheirGreys()
{
    QFETCH(QPoint, ponto);
    QFETCH(QColor, cor);

    QStandardItemModel *modelo = modelWithOneRow(this, {u"OPERACAO"_s}, {QString()});
    const QImage imagem = paintPanel(modelo->index(0, 0));
    QCOMPARE(QColor(imagem.pixel(ponto)), cor);
}

void HistoricoTest::onlyLineSixWrapsOntoASecondLine_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("segundaLinhaPintada");

    QTest::newRow("line 6 wraps") << u"LINHA_6"_s << true;
    QTest::newRow("line 5 stays on one line") << u"LINHA_5"_s << false;
}

void HistoricoTest::onlyLineSixWrapsOntoASecondLine()
{
    QFETCH(QString, campo);
    QFETCH(bool, segundaLinhaPintada);

    const QString longo =
        u"Motivo Desbloqueio: 12 - "_s + u"liberado pela qualidade "_s.repeated(6);
    QStandardItemModel *modelo = modelWithOneRow(this, {campo}, {longo});
    const QImage imagem = paintPanel(modelo->index(0, 0));
    const QRect area = campo == u"LINHA_6"_s ? QRect(48, 127, 498, 34) : QRect(48, 105, 498, 17);
    const QRect primeira(area.left(), area.top(), area.width(), 16);
    const QRect abaixo(area.left(), area.top() + 17, area.width(), 17);
    QVERIFY(darkPixels(imagem, primeira) > 0);
    QCOMPARE(darkPixels(imagem, abaixo) > 0, segundaLinhaPintada);
}

QTEST_MAIN(HistoricoTest)
#include "tst_historico.moc"
