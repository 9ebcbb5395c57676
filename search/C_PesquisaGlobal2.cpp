#include "search/C_PesquisaGlobal2.h"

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

TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *owner)
    : Form(owner), ControlesPesquisaPorCampo(*this, u"&Pesquisar"_s, u"&Localizar"_s),
      Panel1(new Panel(this, u"Panel1"_s)),
      ComboBox1(LinhaPesquisa::CriaLista(Panel1, u"ComboBox1"_s, QRect(8, 8, 160, 21))),
      ComboBox2(LinhaPesquisa::CriaLista(Panel1, u"ComboBox2"_s, QRect(174, 8, 90, 21))),
      Word_Search(new QLineEdit(Panel1)), B_Pesquisa(new SpeedButton(Panel1, u"B_Pesquisa"_s)),
      DBGrid1(new GradePesquisa(this, DataSource1))
{
    criaBotoesCaixa(Panel1, QPoint(270, 33), false);
    preparaJanela(u"F_PesquisaGlobal2"_s, QSize(705, 440), FormPosition::ScreenCenter);
    Panel_ToolBar->B_Localiza->hide();

    Panel1->resize(width(), 56);
    DockLayout::dock(Panel1, Dock::Top);
    Word_Search->setObjectName(u"Word_Search"_s);
    Word_Search->setGeometry(270, 8, 200, 21);
    ComboBox2->addItems(LegendasOperadores(ListaOperadores::SegundaGeracao));
    B_Pesquisa->setCaption(u"&Pesquisar"_s);
    B_Pesquisa->setGeometry(476, 6, 80, 25);
    DockLayout::dock(DBGrid1, Dock::Client);

    PopupMenu1->attachTo(this);
    PopupMenu1->attachTo(DBGrid1);
    PopupMenu2->attachTo(Panel1);

    korva::ui::connect(B_Pesquisa, &SpeedButton::clicked, this,
                       &TF_PesquisaGlobal2::B_PesquisaClick);
    korva::ui::connect(Pesquisar1, &QAction::triggered, this, [this] { B_Pesquisa->click(); });
    korva::ui::connect(Localizar1, &QAction::triggered, this, &TF_PesquisaGlobal2::Localizar1Click);
    korva::ui::connect(DBGrid1, &GradePesquisa::linhaDuplamenteClicada, this,
                       [this] { B_OK->click(); });
    korva::ui::connect(DBGrid1, &GradePesquisa::tituloClicado, this,
                       &TF_PesquisaGlobal2::DBGrid1TitleClick);
    setOnShow([this](QObject *sender) { FormShow(sender); });
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, qint32 ResultField, qint32 DefaultField,
                                  qint32 DefaultOperator, pgStyle Style)
{
    m_pesquisaOferecida = Style == pgWordSearch;
    return LinhaPesquisa::AbreEEscolhe(*this, *Query,
                                       {Panel1, B_Pesquisa, Pesquisar1, ComboBox1, ComboBox2},
                                       {TextoPesquisa::TextoBase(SQL), m_pesquisaOferecida,
                                        DefaultField, DefaultOperator, false, ResultField});
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject *)
{
    LinhaPesquisa::PesquisaNaConsulta(*Query, *ComboBox1, *ComboBox2, *Word_Search, modoCaixa());
}

void TF_PesquisaGlobal2::Localizar1Click(QObject *)
{
    B_Pesquisa->click();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(int coluna)
{
    LinhaPesquisa::OrdenaPorTitulo(*Query, DBGrid1->modelo()->fieldName(coluna));
}

void TF_PesquisaGlobal2::FormShow(QObject *)
{
    setActiveControl(m_pesquisaOferecida ? static_cast<QWidget *>(Word_Search) : DBGrid1);
}
