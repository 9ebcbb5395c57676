#include "search/C_PesquisaGlobal5.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"
#include "platform/ui/DockLayout.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "search/BarraPesquisa.h"
#include "search/GradePesquisa.h"
#include "search/LinhaPesquisa.h"
#include "search/Operadores.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

using namespace korva::ui;
using namespace Qt::StringLiterals;

TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *owner)
    : Form(owner), ControlesPesquisaPorCampo(*this, u"&Localizar"_s, u"Localizar"_s),
      B_Localiza(Panel_ToolBar->B_Localiza), B_Tabela(Panel_ToolBar->B_Tabela),
      Panel1(new Panel(this, u"Panel1"_s)),
      ComboBox1(LinhaPesquisa::CriaLista(Panel1, u"ComboBox1"_s, QRect(8, 6, 145, 21))),
      ComboBox2(LinhaPesquisa::CriaLista(Panel1, u"ComboBox2"_s, QRect(158, 6, 90, 21))),
      Word_Search(new QLineEdit(Panel1)), DBGrid1(new GradePesquisa(this, DataSource1))
{
    criaBotoesCaixa(Panel1, QPoint(8, 32), false);
    preparaJanela(u"F_PesquisaGlobal5"_s, QSize(540, 438), FormPosition::Designed);

    Panel1->resize(width(), 54);
    DockLayout::dock(Panel1, Dock::Top);
    Word_Search->setObjectName(u"Word_Search"_s);
    Word_Search->setGeometry(252, 6, 280, 21);
    ComboBox2->addItems(LegendasOperadores(ListaOperadores::Grade));
    DockLayout::dock(DBGrid1, Dock::Client);

    Query->setAfterOpen([this](korva::db::Query *) { QueryAfterOpen(); });
    PopupMenu1->attachTo(this);
    PopupMenu1->attachTo(DBGrid1);
    PopupMenu2->attachTo(Word_Search);

    korva::ui::connect(B_Localiza, &SpeedButton::clicked, this,
                       &TF_PesquisaGlobal5::B_LocalizaClick);
    korva::ui::connect(Pesquisar1, &QAction::triggered, this, [this] { B_Localiza->click(); });
    korva::ui::connect(Localizar1, &QAction::triggered, this, &TF_PesquisaGlobal5::Localizar1Click);
    korva::ui::connect(Word_Search, &QLineEdit::textChanged, this,
                       &TF_PesquisaGlobal5::Word_SearchChange);
    korva::ui::connect(DBGrid1, &GradePesquisa::linhaDuplamenteClicada, this,
                       [this] { B_OK->click(); });
    korva::ui::connect(DBGrid1, &GradePesquisa::tituloClicado, this,
                       &TF_PesquisaGlobal5::DBGrid1TitleClick);
    setOnShow([this](QObject *sender) { FormShow(sender); });
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, qint32 ResultField, qint32 DefaultField,
                                  qint32 DefaultOperator, pgStyle Style, const QString &OrderField)
{
    m_pesquisaOferecida = Style == pgWordSearch;
    return LinhaPesquisa::AbreEEscolhe(
        *this, *Query, {Panel1, B_Localiza, Pesquisar1, ComboBox1, ComboBox2},
        {TextoPesquisa::TextoBase(SQL, OrderField), m_pesquisaOferecida, DefaultField,
         DefaultOperator, true, ResultField});
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject *)
{
    LinhaPesquisa::PesquisaNaConsulta(*Query, *ComboBox1, *ComboBox2, *Word_Search, modoCaixa());
    if (LinhaPesquisa::TemExatamenteUmaLinha(*Query))
        B_OK->click();
}

void TF_PesquisaGlobal5::Word_SearchChange(QObject *)
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::Localizar1Click(QObject *)
{
    B_Localiza->click();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int coluna)
{
    LinhaPesquisa::OrdenaPorTitulo(*Query, DBGrid1->modelo()->fieldName(coluna));
}

void TF_PesquisaGlobal5::FormShow(QObject *)
{
    if (m_pesquisaOferecida) {
        setActiveControl(Word_Search);
        Word_Search->selectAll();
    } else {
        setActiveControl(DBGrid1);
    }
}

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    DBGrid1->escondeRowid();
}
