#include "search/GradeRelatorio.h"

#include "platform/db/QueryTableModel.h"
#include "platform/i18n/GridLocalizer.h"
#include "platform/ui/Guard.h"
#include "search/FiltroColunas.h"
#include "search/ModeloMarcacao.h"
#include "search/PrimeiroLote.h"
#include "search/TitulosFiltraveis.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

namespace {

const QColor fundoSelecionado(10, 36, 106);

// Draws each cell in the colours of its row before the text.
class PinturaLinha final : public QStyledItemDelegate
{
public:
    explicit PinturaLinha(GradeRelatorio *grade) : QStyledItemDelegate(grade), m_grade(grade) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem opcao = option;
        const bool selecionada =
            m_grade->currentIndex().isValid() && m_grade->currentIndex().row() == index.row();
        QColor fundo = option.palette.color(QPalette::Base);
        QColor texto = Qt::black;
        if (selecionada) {
            fundo = fundoSelecionado;
            texto = Qt::white;
        } else if (m_grade->destacaInativos() && !ativa(index)) {
            texto = Qt::red;
        }
        painter->fillRect(option.rect, fundo);
        opcao.state &= ~QStyle::State_Selected;
        opcao.backgroundBrush = fundo;
        // The tick keeps its white box and dark mark: drawn in the row's white it would vanish
        // into the box on the selected row.
        if (index.column() != ModeloMarcacao::colunaSelecao) {
            opcao.palette.setColor(QPalette::Text, texto);
            opcao.palette.setColor(QPalette::WindowText, texto);
        }
        QStyledItemDelegate::paint(painter, opcao, index);
    }

private:
    bool ativa(const QModelIndex &index) const
    {
        const QModelIndex flag = index.siblingAtColumn(GradeRelatorio::colunaAtivo);
        return flag.data(Qt::DisplayRole).toString() == u"1"_s;
    }

    GradeRelatorio *m_grade;
};

} // namespace

GradeRelatorio::GradeRelatorio(QWidget *parent, korva::db::DataSource *fonte)
    : GridView(parent, u"cxGrid1"_s), m_linhas(new korva::db::QueryTableModel(this)),
      m_marcacao(new ModeloMarcacao(m_linhas, this)), m_ordem(new FiltroColunas(this)),
      m_titulos(new TitulosFiltraveis(this))
{
    m_linhas->setObjectName(u"cxGrid1DBTableView1"_s);
    m_linhas->setFetchErrorHandler(
        [this](const std::exception &erro) { korva::ui::handleException(this, erro); });
    m_linhas->setDataSource(fonte);
    m_linhas->setBatchSize(LinhasPorLote);
    vinculaCampos({});
    m_ordem->setSourceModel(m_marcacao);
    m_titulos->setSemFiltro(ModeloMarcacao::colunaSelecao);
    setHorizontalHeader(m_titulos);
    setModel(m_ordem);
    setItemDelegate(new PinturaLinha(this));
    BuscaPrimeiroLoteAoReiniciar(*this);
    setSortingEnabled(true);
    sortByColumn(-1, Qt::AscendingOrder);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(20);
    setColumnHidden(colunaAtivo, true);
    // The first row is current once a result shows, as in the grid library.
    korva::ui::connect(m_ordem, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!currentIndex().isValid() && m_ordem->rowCount() > 0)
            setCurrentIndex(m_ordem->index(0, 1));
    });
    korva::ui::connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                       [this] { viewport()->update(); });
    // Pressing anywhere in the selection cell ticks it, as the grid's check box editor does; on
    // the press, so that two quick clicks on two rows are not taken for one double-click.
    korva::ui::connect(this, &QAbstractItemView::pressed, this, [this](const QModelIndex &celula) {
        if (celula.column() == ModeloMarcacao::colunaSelecao)
            m_marcacao->inverte(linhaDaConsulta(celula.row()));
    });
    korva::ui::connect(this, &QAbstractItemView::doubleClicked, this,
                       [this](const QModelIndex &celula) {
                           Q_EMIT linhaDuplamenteClicada(linhaDaConsulta(celula.row()));
                       });
    korva::ui::connect(m_titulos, &TitulosFiltraveis::filtroPedido, this,
                       &GradeRelatorio::abreFiltro);
    korva::ui::connect(m_ordem, &FiltroColunas::filtrosMudaram, this, [this] {
        for (int coluna = 0; coluna < colunas; ++coluna)
            m_titulos->setFiltrada(coluna, m_ordem->filtro(coluna).has_value());
    });
}

void GradeRelatorio::abreFiltro(int coluna)
{
    // Every row of the result, not only those fetched so far, offers its value.
    m_marcacao->buscaTodas();
    const std::optional<FiltroColunas::Filtro> atual = m_ordem->filtro(coluna);
    auto *lista = new QMenu(this);
    lista->setObjectName(u"FiltroDaColuna"_s);
    lista->setAttribute(Qt::WA_DeleteOnClose);
    const auto item = [&](const QString &texto,
                          const std::optional<FiltroColunas::Filtro> &filtro) {
        QAction *escolha = lista->addAction(QString(texto).replace(u'&', u"&&"_s));
        escolha->setCheckable(true);
        escolha->setChecked(
            filtro.has_value() == atual.has_value() &&
            (!filtro || (filtro->condicao == atual->condicao && filtro->valor == atual->valor)));
        korva::ui::connect(escolha, &QAction::triggered, this,
                           [this, coluna, filtro] { m_ordem->filtra(coluna, filtro); });
    };
    using Condicao = FiltroColunas::Condicao;
    using korva::i18n::GridLocalizer;
    item(GridLocalizer::translate(u"GridFilterAll"_s, u"(All)"_s), std::nullopt);
    item(GridLocalizer::translate(u"GridFilterBlanks"_s, u"(Blanks)"_s),
         FiltroColunas::Filtro{Condicao::Vazios, {}});
    item(GridLocalizer::translate(u"GridFilterNonBlanks"_s, u"(NonBlanks)"_s),
         FiltroColunas::Filtro{Condicao::NaoVazios, {}});
    lista->addSeparator();
    for (const QString &valor : m_ordem->valoresDistintos(coluna))
        item(valor, FiltroColunas::Filtro{Condicao::Valor, valor});
    const QRect botao = m_titulos->botaoDoFiltro(coluna);
    const int secao = m_titulos->sectionViewportPosition(coluna);
    lista->popup(m_titulos->viewport()->mapToGlobal(QPoint(secao, botao.bottom() + 1)));
}

void GradeRelatorio::vinculaCampos(const QStringList &campos)
{
    QList<korva::db::QueryTableModel::Column> colunasDoModelo;
    for (int i = 0; i < colunas; ++i)
        colunasDoModelo.append({i < campos.size() ? campos.at(i) : QString(), u" "_s});
    for (int i = 1; i < qMin(colunas, int(campos.size())); ++i)
        colunasDoModelo[i].caption = campos.at(i);
    m_linhas->setColumns(colunasDoModelo);
}

void GradeRelatorio::setLarguraAutomatica(bool automatica)
{
    QHeaderView *titulos = horizontalHeader();
    titulos->setSectionResizeMode(ModeloMarcacao::colunaSelecao, QHeaderView::Fixed);
    titulos->resizeSection(ModeloMarcacao::colunaSelecao, 41);
    for (int i = 1; i < colunas; ++i) {
        titulos->setSectionResizeMode(i,
                                      automatica ? QHeaderView::Stretch : QHeaderView::Interactive);
        if (!automatica)
            resizeColumnToContents(i);
    }
    if (titulos->sectionSize(1) < 50)
        titulos->resizeSection(1, 50);
}

void GradeRelatorio::setDestacaInativos(bool destaca)
{
    m_destacaInativos = destaca;
    viewport()->update();
}

int GradeRelatorio::linhaDaConsulta(int linhaExibida) const
{
    return m_ordem->mapToSource(m_ordem->index(linhaExibida, 0)).row();
}

int GradeRelatorio::linhaExibida(int linhaDaConsulta) const
{
    return m_ordem->mapFromSource(m_marcacao->index(linhaDaConsulta, 0)).row();
}

int GradeRelatorio::linhasExibidas() const
{
    return m_ordem->rowCount();
}

int GradeRelatorio::linhaAtual() const
{
    return currentIndex().isValid() ? linhaDaConsulta(currentIndex().row()) : -1;
}

void GradeRelatorio::setLinhaAtual(int linhaDaConsulta)
{
    const int exibida = linhaExibida(linhaDaConsulta);
    if (exibida >= 0)
        setCurrentIndex(m_ordem->index(exibida, qMax(1, currentIndex().column())));
}
