/*
 * Lists accounting inconsistencies in a grid and prints them as a report. One query feeds both,
 * through a data source that the grid's model and the report's pipeline share. The constructor
 * builds the button, the grid and the report before it opens the query, so the opening already
 * updates the row count in the footer. FormCreate prepares the company and period texts, and these
 * are copied into the report's header just before printing, so it has to run before the first
 * print.
 */
#include "screens/U_ProcessarContabilizacaoInconsistencia.h"

#include "data/U_KORVA.h"
#include "platform/db/DataSource.h"
#include "platform/db/DisplayFormat.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DockLayout.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Guard.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"
#include "screens/Statements.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace korva;
using report::BandKind;
using report::ReportElement;

namespace {

namespace colunas = screens::nomes::Q_Inconsistencia;

// One grid column: the query field, its heading and its width in pixels. The order of kColunas is
// the order on the screen.
struct Coluna
{
    QString campo;
    QString titulo;
    int largura;
};

// The last column takes the rest of the grid's width.
const QList<Coluna> kColunas{
    {colunas::codigoEmpresa, QStringLiteral("Empresa"), 76},
    {colunas::data, QStringLiteral("Data"), 74},
    {colunas::chave, QStringLiteral("Chave"), 69},
    {colunas::especie, QStringLiteral("Espécie"), 126},
    {colunas::documento, QStringLiteral("Documento"), 146},
    {colunas::descricao, QStringLiteral("Descrição"), 0},
};

// The grid library's Office 2003 look: blue-grey headers and footer, light grid lines.
const QString kAparenciaDaGrade =
    QStringLiteral("QTableView { gridline-color: #c5d2e6; selection-background-color: #316ac5;"
                   " selection-color: white; }"
                   "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                   " stop:0 #f4f8fd, stop:1 #c3d5ee); border: 0px; border-right: 1px solid #9eb6ce;"
                   " border-bottom: 1px solid #9eb6ce; padding: 2px; }");
const QString kAparenciaDoRodape =
    QStringLiteral("background: #dde7f5; border-top: 1px solid #9eb6ce;");

QFont arial(double pontos, ui::FontStyles estilos = {})
{
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPointSizeF(pontos);
    ui::setFontStyles(fonte, estilos);
    return fonte;
}

// Follows the global short date format, so changing that setting changes the report's period text
// too.
QString dataCurta(const QDateTime &momento)
{
    const db::FormatSettings &formato = db::FormatSettings::global();
    return db::format::formatDateTime(momento, formato.shortDateFormat, formato);
}

// Places one line of fixed text, 3.7 high, measured from the band's top left corner in the units
// of the page setup.
ReportElement texto(const QString &nome, const QString &conteudo, double esquerda, double topo,
                    double largura, const QFont &fonte, Qt::Alignment alinhamento = Qt::AlignLeft)
{
    return ReportElement::text(nome, conteudo, QRectF(esquerda, topo, largura, 3.7), fonte,
                               alinhamento);
}

// Takes the left and right edges, not a width: 13.2 and 30.2 make a field 17.0 wide. The element
// is named after its field, so CHAVE becomes "ppDBCHAVE".
ReportElement campo(const QString &nomeDoCampo, double esquerda, double direita,
                    Qt::Alignment alinhamento = Qt::AlignLeft)
{
    return ReportElement::field(QStringLiteral("ppDB") + nomeDoCampo, nomeDoCampo,
                                QRectF(esquerda, 0, direita - esquerda, 3.7), arial(8),
                                alinhamento);
}

// The zero height makes the rectangle a horizontal line.
ReportElement linhaHorizontal(const QString &nome, double topo)
{
    return ReportElement::line(nome, QRectF(0, topo, 202.1, 0));
}

// Builds the part repeated at the top of each page: title, company, period and column headings.
// The headings start at 33.3 and are 3.7 high, so they end at 37.0, between the lines at 32.8 and
// 37.3.
void montarCabecalho(report::ReportBand &cabecalho)
{
    cabecalho.setHeight(38.1);
    cabecalho.add(texto(QStringLiteral("ppLabelTitulo"),
                        QStringLiteral("Relação Inconsistências Contabilização"), 99.7, 11.4, 97.2,
                        arial(14, ui::FontStyle::Bold), Qt::AlignRight));
    cabecalho.add(linhaHorizontal(QStringLiteral("ppLineTitulo"), 18.3));
    const QFont italico = arial(9, ui::FontStyle::Italic);
    cabecalho.add(texto(QStringLiteral("ppLabelEmpresa"), QStringLiteral("Empresa:"), 0.8, 20.6,
                        14.0, italico));
    // The dash is a placeholder that RelatorioBeforePrint overwrites. montarRelatorio finds this
    // element and pplbPeriodo by name, so the names must match there.
    cabecalho.add(
        texto(QStringLiteral("pplbEmpresa"), QStringLiteral("-"), 15.6, 20.6, 113.2, italico));
    cabecalho.add(texto(QStringLiteral("ppLabelPeriodo"), QStringLiteral("Período:"), 2.1, 25.4,
                        13.0, italico));
    cabecalho.add(
        texto(QStringLiteral("pplbPeriodo"), QStringLiteral("-"), 15.6, 25.4, 67.7, italico));
    cabecalho.add(linhaHorizontal(QStringLiteral("ppLineColunasTopo"), 32.8));
    // These left edges are typed by hand and not taken from montarDetalhe, so moving a column
    // means changing both. "Chave" starts at 40.2, well right of its field's left edge of 31.0,
    // because that field is right-aligned and ends at 48.4.
    const QList<QPair<QString, double>> titulos{
        {QStringLiteral("Empresa"), 0.8},    {QStringLiteral("Data"), 13.2},
        {QStringLiteral("Chave"), 40.2},     {QStringLiteral("Espécie"), 49.5},
        {QStringLiteral("Documento"), 86.5}, {QStringLiteral("Descrição"), 108.0}};
    for (const auto &[titulo, esquerda] : titulos) {
        cabecalho.add(texto(QStringLiteral("ppLabelColuna") + titulo, titulo, esquerda, 33.3, 20.0,
                            arial(8)));
    }
    cabecalho.add(linhaHorizontal(QStringLiteral("ppLineColunasBase"), 37.3));
}

void montarDetalhe(report::ReportBand &detalhe)
{
    detalhe.setHeight(3.7);
    // The band starts one text line high; stretching gives room to a memo that runs over several
    // lines.
    detalhe.setStretches(true);
    detalhe.add(campo(colunas::codigoEmpresa, 0.5, 11.6, Qt::AlignRight));
    detalhe.add(campo(colunas::data, 13.2, 30.2));
    detalhe.add(campo(colunas::chave, 31.0, 48.4, Qt::AlignRight));
    detalhe.add(campo(colunas::especie, 49.2, 85.2));
    detalhe.add(campo(colunas::documento, 86.5, 107.2));
    // The report prints DESCRICAO_ERRO here, while the grid's "Descrição" column shows DESCRICAO.
    detalhe.add(ReportElement::memo(QStringLiteral("ppDBMemoDescricaoErro"), colunas::descricaoErro,
                                    QRectF(108.0, 0, 85.5, 3.7), arial(8)));
}

void montarRodape(report::ReportBand &rodape)
{
    rodape.setHeight(5.0);
    rodape.add(linhaHorizontal(QStringLiteral("ppLineRodape"), 0));
    const QFont fonte = arial(9);
    rodape.add(texto(QStringLiteral("ppLabelSistema"),
                     QStringLiteral("Korva - Sistemas Corporativos - RB"), 0, 0.5, 80.0, fonte));
    // The label ends at 138.4 + 15.0 = 153.4, just before the print date at 153.7.
    rodape.add(texto(QStringLiteral("ppLabelEmissao"), QStringLiteral("Emissão:"), 138.4, 0.5, 15.0,
                     fonte));
    rodape.add(ReportElement::systemVariable(QStringLiteral("ppSystemVariableData"),
                                             report::SystemVariable::PrintDate,
                                             QRectF(153.7, 0.5, 24.0, 3.7), fonte));
    rodape.add(
        texto(QStringLiteral("ppLabelPagina"), QStringLiteral("Pag.:"), 178.9, 0.5, 10.0, fonte));
    // Right-aligned against the right margin, growing leftwards with the number.
    rodape.add(ReportElement::systemVariable(QStringLiteral("ppSystemVariablePagina"),
                                             report::SystemVariable::PageNumber,
                                             QRectF(195.0, 0.5, 2.4, 3.7), fonte, Qt::AlignRight));
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *owner)
    : TF_Single_Form5(owner), Q_Inconsistencia(new db::Query(this)),
      DS_Inconsistencia(new db::DataSource(this, Q_Inconsistencia)), Q_Relatorio(DS_Inconsistencia)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setCaption(QStringLiteral("Inconsistências Contábeis"));
    setClientSize(885, 560);
    // Replaces the set chosen by the base class in order to add the maximize button.
    setBorderIcons(ui::BorderIcon::SystemMenu | ui::BorderIcon::Minimize |
                   ui::BorderIcon::Maximize);
    // The base constructors have already filled ToolBar1, so the divider and the print button land
    // to the right of B_Sair.
    criarBotaoImprime();
    criarGrade();
    montarRelatorio();

    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    Q_Inconsistencia->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Inconsistencia->setSql(screens::statements().text(QStringLiteral("Q_Inconsistencia")));
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    // Opened last: the SQL must be set by then, and the model and the footer's signal connections
    // must exist to take notice of the opening.
    Q_Inconsistencia->open();
}

// The children are deleted later, by the base destructors, when this class's part of the object is
// already gone. A lambda that ran then would use members that no longer exist.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // The query closes as the children go; the total must not follow it then.
    QObject::disconnect(DS_Inconsistencia, nullptr, cxGrid1Total, nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::criarBotaoImprime()
{
    ToolButton1 = ToolBar1->addDivider(QStringLiteral("ToolButton1"), 8);
    B_Imprime = new ui::SpeedButton(ToolBar1, QStringLiteral("B_Imprime"));
    B_Imprime->setCaption(QStringLiteral("&Imprime"));
    B_Imprime->setHint(QStringLiteral("Imprimir o relatório"));
    B_Imprime->setFlat(true);
    B_Imprime->setFont(ui::pointFont(QStringLiteral("MS Sans Serif"), 8, ui::FontStyle::Bold));
    ui::setTextColor(B_Imprime, ui::clNavy());
    B_Imprime->resize(65, 26);
    ToolBar1->addControl(B_Imprime);
    ui::connect(B_Imprime, &ui::SpeedButton::clicked, this,
                &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);
}

// Builds a container with two stacked parts: the table view, which takes the free height, and a
// footer 20 pixels high that holds the row count. The container fills the room left under the tool
// bar.
void TF_ProcessarContabilizacaoInconsistencia::criarGrade()
{
    cxGrid1 = new QWidget(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    ui::DockLayout::dock(cxGrid1, ui::Dock::Client);
    auto *layout = new QVBoxLayout(cxGrid1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    cxGrid1DBTableView1 = new ui::GridView(cxGrid1, QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setStyleSheet(kAparenciaDaGrade);
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1DBTableView1->verticalHeader()->hide();
    cxGrid1DBTableView1->verticalHeader()->setDefaultSectionSize(18);
    cxGrid1DBTableView1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGrid1DBTableView1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1DBTableView1->setWordWrap(false);
    layout->addWidget(cxGrid1DBTableView1);

    cxGrid1Model = new db::QueryTableModel(cxGrid1DBTableView1);
    // Hides the namespace alias of the same name for the rest of this method.
    QList<db::QueryTableModel::Column> colunas;
    for (const Coluna &coluna : kColunas)
        colunas.append({coluna.campo, coluna.titulo});
    cxGrid1Model->setColumns(colunas);
    cxGrid1Model->setDataSource(DS_Inconsistencia);
    cxGrid1DBTableView1->setModel(cxGrid1Model);
    // Has to follow setModel(), since the header has no sections to resize before the model
    // supplies the columns. The loop stops one short, so the 0 given for the last column is not
    // applied.
    for (int i = 0; i + 1 < kColunas.size(); ++i)
        cxGrid1DBTableView1->horizontalHeader()->resizeSection(i, kColunas[i].largura);

    auto *rodape = new QWidget(cxGrid1);
    rodape->setObjectName(QStringLiteral("cxGrid1Footer"));
    rodape->setFixedHeight(20);
    rodape->setAttribute(Qt::WA_StyledBackground);
    rodape->setStyleSheet(kAparenciaDoRodape);
    cxGrid1Total = new QLabel(rodape);
    cxGrid1Total->setObjectName(QStringLiteral("cxGrid1DBTableView1CODIGO_EMPRESA_Total"));
    // The footer's style sheet has no selector, so its children inherit it; this stops the label
    // from drawing a second border and background.
    cxGrid1Total->setStyleSheet(QStringLiteral("border: 0px; background: transparent;"));
    cxGrid1Total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(rodape);

    QHeaderView *cabecalho = cxGrid1DBTableView1->horizontalHeader();
    // The label is the context object, so these connections end when it is destroyed. Resizing a
    // column or scrolling sideways moves the "Empresa" column, and the count must move with it.
    QObject::connect(cabecalho, &QHeaderView::sectionResized, cxGrid1Total,
                     [this] { posicionarTotal(); });
    QObject::connect(cxGrid1DBTableView1->horizontalScrollBar(), &QScrollBar::valueChanged,
                     cxGrid1Total, [this] { posicionarTotal(); });
    // Both signals have the same signature, so one loop connects them: opening counts the rows,
    // closing sets the count back to 0.
    for (auto sinal : {&db::DataSource::dataSetOpened, &db::DataSource::dataSetClosed})
        QObject::connect(DS_Inconsistencia, sinal, cxGrid1Total, [this] { atualizarTotal(); });
    posicionarTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::montarRelatorio()
{
    report::PageSetup &pagina = Relatorio.pageSetup();
    // The width between the margins is 210.1 - 6.35 - 6.35 = 197.4, which is where the page number
    // in montarRodape ends (195.0 + 2.4). Changing the paper or the margins means moving that
    // element too.
    pagina.paperWidth = 210.1;
    pagina.paperHeight = 296.9;
    pagina.marginTop = 6.35;
    pagina.marginLeft = 6.35;
    pagina.marginRight = 6.35;
    pagina.marginBottom = 19.05;
    montarCabecalho(Relatorio.band(BandKind::PageHeader));
    montarDetalhe(Relatorio.band(BandKind::Detail));
    montarRodape(Relatorio.band(BandKind::PageFooter));
    // Looked up only after montarCabecalho has added them to the header band.
    pplbEmpresa = Relatorio.element(QStringLiteral("pplbEmpresa"));
    pplbPeriodo = Relatorio.element(QStringLiteral("pplbPeriodo"));
    Relatorio.setPipeline(&Q_Relatorio);
    Relatorio.setOnBeforePrint([this] { RelatorioBeforePrint(this); });
}

// Counts the rows of the open query and writes the footer text; a closed query counts as 0.
void TF_ProcessarContabilizacaoInconsistencia::atualizarTotal()
{
    int linhas = 0;
    if (Q_Inconsistencia->isActive()) {
        // Rows arrive in batches, so the fetched count is the total only after the last one: 600
        // rows take batches of 256, 256 and 88. The test for a batch of 0 ends the loop if no more
        // rows come. The whole result is therefore fetched as soon as the query opens.
        while (!Q_Inconsistencia->allRowsFetched() && Q_Inconsistencia->fetchRows(256) > 0) {
        }
        linhas = Q_Inconsistencia->fetchedRowCount();
    }
    const db::FormatSettings &formato = db::FormatSettings::global();
    cxGrid1Total->setText(db::format::formatFloat(linhas, QStringLiteral("Total:,0"), formato));
    // Opening or closing can also change the header, so the label is placed again.
    posicionarTotal();
}

void TF_ProcessarContabilizacaoInconsistencia::posicionarTotal()
{
    // The count sits under the "Empresa" column, wherever the view has scrolled it.
    const QHeaderView *cabecalho = cxGrid1DBTableView1->horizontalHeader();
    // The section position already includes scrolling but counts from inside the view's frame, so
    // the frame width is added. This works because the view and the footer share a left edge in a
    // layout without margins, and the vertical header is hidden.
    const int esquerda = cxGrid1DBTableView1->frameWidth() + cabecalho->sectionViewportPosition(0);
    // Leaves 3 pixels free on each side, so a column 76 wide gives a label 70 wide. At top 2 and
    // height 16, it is centred in the footer's 20 pixels.
    cxGrid1Total->setGeometry(esquerda + 3, 2, cabecalho->sectionSize(0) - 6, 16);
}

// Overrides the base handler and calls it first. TF_Erro also calls this method directly, so that
// an exception from the lookups below reaches its own catch.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject *Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = GetNomeEmpresa(GetEmpresa().toDouble());
    // Both ends of the period are read from the server's clock, not this machine's, at the time
    // the screen is created.
    const QString inicio = dataCurta(GetDataHoraServidor());
    const QString fim = dataCurta(GetDataHoraServidor());
    sPeriodoContabil = inicio + QStringLiteral(" a ") + fim;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject *)
{
    // Uses the query already open for the grid; RelatorioBeforePrint fills in the header texts
    // through the callback set in montarRelatorio.
    Relatorio.print();
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject *)
{
    // Done at print time because the report is built in the constructor, before FormCreate has
    // worked out these texts.
    pplbEmpresa->setText(sEmpresaContabil);
    pplbPeriodo->setText(sPeriodoContabil);
}
