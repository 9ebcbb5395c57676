#include "search/C_PesquisaGlobal5Report.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DockLayout.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "search/BarraPesquisa.h"
#include "search/CursorAmpulheta.h"
#include "search/GlifosMarcacao.h"
#include "search/GradeRelatorio.h"
#include "search/LinhaPesquisa.h"
#include "search/ModeloMarcacao.h"
#include "search/Operadores.h"
#include "search/TextoPesquisa.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <stdexcept>

using namespace korva::ui;
using namespace Qt::StringLiterals;

TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

namespace {

const QString campoSelecao = u"SEL"_s;
const QString palavraAtivo = u"ATIVO"_s;

Panel *painel(QWidget *parent, const QString &nome)
{
    auto *p = new Panel(parent, nome);
    p->setBevelOuter(BevelCut::None);
    return p;
}

CheckBox *caixa(QWidget *parent, const QString &nome, const QString &legenda, int x)
{
    auto *c = new CheckBox(parent, nome);
    c->setText(legenda);
    c->setGeometry(x, 2, 80, 17);
    return c;
}

SpeedButton *botaoMarcacao(Panel *parent, const QString &nome, const QString &dica,
                           const QPixmap &glifo, int x)
{
    auto *b = new SpeedButton(parent, nome);
    b->setFlat(true);
    b->setGlyph(glifo);
    b->setHint(dica);
    b->setGeometry(x, -1, 28, 27);
    return b;
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *owner)
    : Form(owner), ControlesPesquisaPorCampo(*this, u"&Localizar"_s, u"Localizar"_s),
      B_Localiza(Panel_ToolBar->B_Localiza), B_Tabela(Panel_ToolBar->B_Tabela),
      Panel1(painel(this, u"Panel1"_s)), Panel4(painel(Panel1, u"Panel4"_s)),
      Panel3(painel(Panel1, u"Panel3"_s)), Panel5(painel(Panel4, u"Panel5"_s)),
      ComboBox1(LinhaPesquisa::CriaLista(Panel5, u"ComboBox1"_s, QRect(6, 7, 130, 21))),
      ComboBox2(LinhaPesquisa::CriaLista(Panel5, u"ComboBox2"_s, QRect(140, 7, 84, 21))),
      Word_Search(new QLineEdit(Panel5)), pnlAtivo(painel(Panel4, u"pnlAtivo"_s)),
      chkAtivos(caixa(pnlAtivo, u"chkAtivos"_s, u"Ativos"_s, 8)),
      chkInativos(caixa(pnlAtivo, u"chkInativos"_s, u"Inativos"_s, 90)),
      cxGrid1(new GradeRelatorio(this, DataSource1)),
      pnlMultiplasSelecao(painel(this, u"pnlMultiplasSelecao"_s)),
      b_SelecionarTodos(botaoMarcacao(pnlMultiplasSelecao, u"b_SelecionarTodos"_s,
                                      u"Selecionar Todos"_s, GlifoSelecionarTodos(), 2)),
      b_DesmarcarTodos(botaoMarcacao(pnlMultiplasSelecao, u"b_DesmarcarTodos"_s,
                                     u"Desmarcar Todos"_s, GlifoDesmarcarTodos(), 31)),
      b_InverterSelecao(botaoMarcacao(pnlMultiplasSelecao, u"b_InverterSelecao"_s,
                                      u"Inverter Seleção"_s, GlifoInverterSelecao(), 60))
{
    criaBotoesCaixa(Panel3, QPoint(4, 3), true);
    preparaJanela(u"F_PesquisaGlobal5Report"_s, QSize(526, 380), FormPosition::ScreenCenter);

    Panel1->resize(width(), 57);
    DockLayout::dock(Panel1, Dock::Top);
    Panel3->resize(87, 57);
    DockLayout::dock(Panel3, Dock::Right);
    DockLayout::dock(Panel4, Dock::Client);
    Panel5->resize(width() - 87, 35);
    DockLayout::dock(Panel5, Dock::Top);
    DockLayout::dock(pnlAtivo, Dock::Client);
    Word_Search->setObjectName(u"Word_Search"_s);
    Word_Search->setGeometry(228, 7, 205, 21);
    DockLayout::anchor(Word_Search, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    ComboBox2->addItems(LegendasOperadores(ListaOperadores::Grade));
    chkAtivos->setChecked(true);
    pnlMultiplasSelecao->resize(width(), 25);
    DockLayout::dock(pnlMultiplasSelecao, Dock::Bottom);
    DockLayout::dock(cxGrid1, Dock::Client);

    PopupMenu1->attachTo(this);
    PopupMenu2->attachTo(Word_Search);

    korva::ui::connect(B_Localiza, &SpeedButton::clicked, this,
                       &TF_PesquisaGlobal5Report::B_LocalizaClick);
    korva::ui::connect(Pesquisar1, &QAction::triggered, this, [this] { B_Localiza->click(); });
    korva::ui::connect(Localizar1, &QAction::triggered, this,
                       &TF_PesquisaGlobal5Report::Localizar1Click);
    korva::ui::connect(Word_Search, &QLineEdit::textChanged, this,
                       &TF_PesquisaGlobal5Report::Word_SearchChange);
    korva::ui::connect(chkAtivos, &CheckBox::clicked, this,
                       &TF_PesquisaGlobal5Report::chkAtivosClick);
    korva::ui::connect(chkInativos, &CheckBox::clicked, this,
                       &TF_PesquisaGlobal5Report::chkAtivosClick);
    korva::ui::connect(b_SelecionarTodos, &SpeedButton::clicked, this,
                       &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    korva::ui::connect(b_DesmarcarTodos, &SpeedButton::clicked, this,
                       &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    korva::ui::connect(b_InverterSelecao, &SpeedButton::clicked, this,
                       &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    korva::ui::connect(cxGrid1, &GradeRelatorio::linhaDuplamenteClicada, this,
                       &TF_PesquisaGlobal5Report::cxGrid1DblClick);
    setOnShow([this](QObject *sender) { FormShow(sender); });
    LimpaParametros();
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open()
{
    try {
        const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multipla);
        cxGrid1->setColumnHidden(ModeloMarcacao::colunaSelecao, !multipla);
        if (parametrosPesquisa.nomeCampoAtivo.isEmpty() &&
            parametrosPesquisa.Sql.toUpper().contains(palavraAtivo))
            parametrosPesquisa.nomeCampoAtivo = palavraAtivo;
        m_ativoMostrado = !parametrosPesquisa.nomeCampoAtivo.isEmpty();
        pnlAtivo->setVisible(m_ativoMostrado);
        chkAtivos->setVisible(!parametrosPesquisa.EscondeCheckAtivoInativo);
        chkInativos->setVisible(!parametrosPesquisa.EscondeCheckAtivoInativo);
        cxGrid1->setDestacaInativos(m_ativoMostrado);
        MontaSqlBase();
        preparaGrade();
    } catch (const std::exception &) {
        LimpaParametros();
        return nullptr;
    }
    std::unique_ptr<QStringList> lista;
    if (showModal() == mrOk) {
        lista = std::make_unique<QStringList>();
        try {
            preencheResultado(*lista);
        } catch (const std::exception &) {
            // The caller gets what was filled before the failure.
        }
    }
    LimpaParametros();
    Query->close();
    return lista;
}

void TF_PesquisaGlobal5Report::MontaSqlBase()
{
    Query->close();
    Query->setSql(TextoPesquisa::TextoBaseRelatorio(parametrosPesquisa.Sql));
    Query->open();
}

void TF_PesquisaGlobal5Report::LimpaParametros()
{
    parametrosPesquisa = TParametrosPesquisa();
}

void TF_PesquisaGlobal5Report::preparaGrade()
{
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    B_Localiza->show();
    Panel1->show();
    Pesquisar1->setEnabled(true);
    const QStringList campos = Query->fieldNames();
    ComboBox1->clear();
    ComboBox1->addItems(campos);
    int posicaoAtivo = -1;
    int posicaoSelecao = -1;
    QStringList porColuna(GradeRelatorio::colunas);
    if (m_ativoMostrado)
        porColuna[GradeRelatorio::colunaAtivo] = parametrosPesquisa.nomeCampoAtivo;
    for (int i = 0; i < campos.size(); ++i) {
        const QString nome = campos.at(i).toUpper();
        if (nome == parametrosPesquisa.nomeCampoAtivo)
            posicaoAtivo = i;
        if (multipla && nome == campoSelecao)
            posicaoSelecao = i;
        const int coluna = multipla ? i : i + 1;
        if (coluna >= GradeRelatorio::colunas)
            throw std::runtime_error("The query has more columns than the grid offers");
        porColuna[coluna] = campos.at(i);
    }
    cxGrid1->vinculaCampos(porColuna);
    cxGrid1->marcacao()->setMarcavel(multipla);
    if (posicaoAtivo >= 0) {
        ComboBox1->removeItem(posicaoAtivo);
        if (posicaoSelecao > posicaoAtivo)
            --posicaoSelecao;
    }
    const int c = ComboBox1->count() + (multipla ? 0 : 1);
    for (int coluna = 0; coluna < GradeRelatorio::colunaAtivo; ++coluna) {
        if (coluna >= c)
            cxGrid1->setColumnHidden(coluna, true);
        else if (!porColuna.at(coluna).isEmpty())
            cxGrid1->setColumnHidden(coluna, false);
    }
    cxGrid1->setLarguraAutomatica(ComboBox1->count() <= 3);
    if (posicaoSelecao >= 0)
        ComboBox1->removeItem(posicaoSelecao);
    ComboBox1->setCurrentIndex(parametrosPesquisa.DefaultField.toInt() - 1);
    ComboBox2->setCurrentIndex(parametrosPesquisa.DefaultOperator.toInt() - 1);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject *)
{
    pesquisa(true);
}

void TF_PesquisaGlobal5Report::Word_SearchChange(QObject *)
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5Report::Localizar1Click(QObject *)
{
    B_Localiza->click();
    cxGrid1->setFocus();
}

void TF_PesquisaGlobal5Report::chkAtivosClick(QObject *)
{
    pesquisa(true);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject *)
{
    marcaLinhas(Marcacao::Todas);
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject *)
{
    marcaLinhas(Marcacao::Nenhuma);
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject *)
{
    marcaLinhas(Marcacao::Inverte);
}

void TF_PesquisaGlobal5Report::cxGrid1DblClick(int linha)
{
    if (Query->isEmpty())
        return;
    if (parametrosPesquisa.utilizaMultiplasSelecao)
        cxGrid1->marcacao()->marca(linha, true);
    B_OK->click();
}

void TF_PesquisaGlobal5Report::FormShow(QObject *)
{
    setActiveControl(Word_Search);
    Word_Search->selectAll();
    {
        const QSignalBlocker semPesquisaAtivos(chkAtivos);
        const QSignalBlocker semPesquisaInativos(chkInativos);
        chkAtivos->setChecked(true);
        chkInativos->setChecked(false);
    }
    guard(this, [this] { pesquisa(false); });
}

void TF_PesquisaGlobal5Report::pesquisa(bool aceitaLinhaUnica)
{
    if (m_ativoMostrado && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        MessageDialog::information(u"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"_s);
        return;
    }
    const CursorAmpulheta ampulheta;
    Query->close();
    std::optional<QString> filtroAtivo;
    if (m_ativoMostrado)
        filtroAtivo = TextoPesquisa::LinhaFiltroAtivo(
            parametrosPesquisa.nomeCampoAtivo, chkAtivos->isChecked(), chkInativos->isChecked());
    LinhaPesquisa::AplicaFiltro(*Query, TextoPesquisa::TextoBaseRelatorio(parametrosPesquisa.Sql),
                                ComboBox1->currentText(), ComboBox2->currentText(),
                                Word_Search->text(), modoCaixa(), filtroAtivo);
    Query->open();
    if (aceitaLinhaUnica && LinhaPesquisa::TemExatamenteUmaLinha(*Query))
        B_OK->click();
}

void TF_PesquisaGlobal5Report::marcaLinhas(Marcacao marcacao)
{
    if (Query->isEmpty())
        return;
    ModeloMarcacao *marcas = cxGrid1->marcacao();
    const int atual = cxGrid1->linhaAtual();
    marcas->buscaTodas();
    for (int exibida = 0; exibida < cxGrid1->linhasExibidas(); ++exibida) {
        const int linha = cxGrid1->linhaDaConsulta(exibida);
        const bool marcada = marcacao == Marcacao::Todas ||
                             (marcacao == Marcacao::Inverte && !marcas->marcado(linha));
        marcas->marca(linha, marcada);
    }
    cxGrid1->setLinhaAtual(atual);
}

void TF_PesquisaGlobal5Report::preencheResultado(QStringList &lista)
{
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        // No current row reads as an empty text in each field, so a caller may index the list.
        const int atual = cxGrid1->linhaAtual();
        if (Query->isEmpty())
            lista.append(QStringList(Query->fieldCount()));
        else
            lista.append(camposDaLinha(atual >= 0 ? atual : Query->recordNumber()));
        return;
    }
    if (LinhaPesquisa::TemExatamenteUmaLinha(*Query)) {
        lista.append(camposDaLinha(0));
        return;
    }
    const int campo = parametrosPesquisa.ResultField.toInt();
    if (campo < 0 || campo >= Query->fieldCount())
        throw std::out_of_range("ResultField is outside the result's fields");
    ModeloMarcacao *marcas = cxGrid1->marcacao();
    marcas->buscaTodas();
    for (int linha = 0; linha < Query->fetchedRowCount(); ++linha) {
        if (marcas->marcado(linha))
            lista.append(Query->field(campo).displayTextAt(linha));
    }
}

QStringList TF_PesquisaGlobal5Report::camposDaLinha(int linha) const
{
    QStringList campos;
    const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
    for (int i = 0; i < Query->fieldCount(); ++i) {
        const bool selecao = multipla && i == ModeloMarcacao::colunaSelecao;
        campos.append(selecao ? (cxGrid1->marcacao()->marcado(linha) ? u"1"_s : u"0"_s)
                              : Query->field(i).displayTextAt(linha));
    }
    return campos;
}
