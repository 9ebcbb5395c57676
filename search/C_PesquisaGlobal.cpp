#include "search/C_PesquisaGlobal.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/ParamList.h"
#include "platform/db/Query.h"
#include "platform/db/QueryTableModel.h"
#include "platform/ui/DockLayout.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/SpeedButton.h"
#include "search/BarraPesquisa.h"
#include "search/CursorAmpulheta.h"
#include "search/GradePesquisa.h"
#include "search/Operadores.h"
#include "search/ResultadoPesquisa.h"
#include "search/TextoPesquisa.h"

#include <QAction>
#include <QLineEdit>

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

using namespace korva::ui;
using namespace Qt::StringLiterals;

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;

namespace {

// The search mode at that place of the row, after the label.
RadioButton *modo(QWidget *parent, int lugar)
{
    static constexpr std::array<std::pair<int, int>, 3> colunas{{{112, 72}, {188, 84}, {276, 96}}};
    const ModoPrimeiraGeracao &dados = OperadoresDaPrimeiraGeracao().at(lugar)->primeiraGeracao;
    auto *r = new RadioButton(parent, dados.botao);
    r->setText(dados.legenda);
    r->setToolTip(dados.dica);
    const auto [x, largura] = colunas.at(std::size_t(lugar));
    r->setGeometry(x, 6, largura, 17);
    return r;
}

void restauraValores(korva::db::ParamList &parametros, const korva::db::ParamList &guardados)
{
    for (int i = 0; i < guardados.count(); ++i) {
        if (korva::db::Param *p = parametros.find(guardados.at(i).name()))
            *p = guardados.at(i);
    }
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *owner)
    : Form(owner), ControlesPesquisa(*this, u"&Pesquisar"_s), Panel1(new Panel(this, u"Panel1"_s)),
      Label1(new Label(Panel1, u"Label1"_s)), RadioButton1(modo(Panel1, 0)),
      RadioButton2(modo(Panel1, 1)), RadioButton3(modo(Panel1, 2)),
      Word_Search(new QLineEdit(Panel1)), B_Pesquisa(new SpeedButton(Panel1, u"B_Pesquisa"_s)),
      DBGrid1(new GradePesquisa(this, DataSource1)),
      Pesquisar2(
          PopupMenu2->addItem(u"Pesquisar2"_s, u"&Localizar"_s, QKeySequence(Qt::Key_Return)))
{
    preparaJanela(u"F_PesquisaGlobal"_s, QSize(426, 336), FormPosition::ScreenCenter);
    Panel_ToolBar->B_Localiza->hide();

    Panel1->resize(width(), 56);
    DockLayout::dock(Panel1, Dock::Top);
    Label1->setText(u"Modo de Pesquisa:"_s);
    Label1->setGeometry(8, 7, 100, 15);
    RadioButton1->setChecked(true);
    Word_Search->setObjectName(u"Word_Search"_s);
    Word_Search->setGeometry(8, 28, 330, 21);
    DockLayout::anchor(Word_Search, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    B_Pesquisa->setCaption(u"&Pesquisar"_s);
    B_Pesquisa->setGeometry(344, 26, 74, 25);
    DockLayout::anchor(B_Pesquisa, Qt::TopEdge | Qt::RightEdge);
    DockLayout::dock(DBGrid1, Dock::Client);

    PopupMenu1->attachTo(DBGrid1);
    PopupMenu2->attachTo(Panel1);

    korva::ui::connect(B_Pesquisa, &SpeedButton::clicked, this,
                       &TF_PesquisaGlobal::B_PesquisaClick);
    korva::ui::connect(Pesquisar1, &QAction::triggered, this, [this] { B_Pesquisa->click(); });
    korva::ui::connect(Pesquisar2, &QAction::triggered, this, &TF_PesquisaGlobal::Pesquisar2Click);
    korva::ui::connect(DBGrid1, &GradePesquisa::linhaDuplamenteClicada, this,
                       [this] { B_OK->click(); });
    korva::ui::connect(DBGrid1, &GradePesquisa::tituloClicado, this,
                       [this](int coluna) { OrdenaGridPorColuna(DBGrid1, coluna); });
    setOnShow([this](QObject *sender) { FormShow(sender); });
}

QVariant TF_PesquisaGlobal::Open()
{
    QVariant resultado;
    if (showModal() == mrOk) {
        resultado = ValorDoCampo(*Query, ResultField - 1);
        QList<QVariant> campos;
        for (int i = 0; i < Query->fieldCount(); ++i)
            campos.append(Query->field(i).value());
        Results = campos;
    }
    Query->close();
    return resultado;
}

QVariant TF_PesquisaGlobal::GetResults(qint32 index) const
{
    if (index < 1 || index > Results.size())
        throw std::out_of_range("GetResults: index " + std::to_string(index) + " is outside the " +
                                std::to_string(Results.size()) + " fields of the last chosen row");
    return Results.at(index - 1);
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject *)
{
    const CursorAmpulheta ampulheta;
    defineParametroPesquisa();
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::Pesquisar2Click(QObject *)
{
    B_Pesquisa->click();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal::FormShow(QObject *)
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch)
        setActiveControl(Word_Search);
    // An error here leaves the window open on an empty grid.
    guard(this, [this] {
        if (WordSearch)
            defineParametroPesquisa();
        Query->close();
        Query->open();
    });
}

void TF_PesquisaGlobal::defineParametroPesquisa()
{
    const QString w = Word_Search->text().toUpper().trimmed();
    const QList<const OperadorPesquisa *> modos = OperadoresDaPrimeiraGeracao();
    const OperadorPesquisa *escolhido = modos.constFirst();
    for (const OperadorPesquisa *operador : modos) {
        const auto *botao = Panel1->findChild<RadioButton *>(operador->primeiraGeracao.botao);
        if (botao && botao->isChecked())
            escolhido = operador;
    }
    Query->paramByName(u"WordSearch"_s).setAsString(escolhido->padrao(w));
}

void OrdenaGridPorColuna(QAbstractItemView *grid, int coluna)
{
    const CursorAmpulheta ampulheta;
    auto *modelo = qobject_cast<korva::db::QueryTableModel *>(grid->model());
    korva::db::Query *query =
        modelo && modelo->dataSource() ? modelo->dataSource()->dataSet() : nullptr;
    if (!query)
        return;
    const QStringList linhas = query->sql();
    const QString t = linhas.join(u"\r\n"_s) + u"\r\n"_s;
    const korva::db::ParamList guardados = query->params();
    query->setSql(QStringList{TextoPesquisa::TextoOrdenadoPorColuna(t, modelo->fieldName(coluna))});
    restauraValores(query->params(), guardados);
    try {
        query->close();
        query->open();
    } catch (const std::exception &) {
        MessageDialog::error(u"Erro no filtro!"_s);
        query->setSql(linhas);
        restauraValores(query->params(), guardados);
        query->close();
        query->open();
    }
}
