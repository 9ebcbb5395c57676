#include "labels/U_ConsultaEtiqueta.h"

#include "data/U_KORVA.h"
#include "devices/U_ParametrizacaoPeriferico.h"
#include "labels/CampoLido.h"
#include "labels/ConferenciaEtiqueta.h"
#include "labels/CorteCodigoBarras.h"
#include "labels/LeitorSerialConsulta.h"
#include "labels/ListaOperacoes.h"
#include "labels/Statements.h"
#include "labels/StatusOperacao.h"
#include "labels/U_ConsultaEtiquetaDetalhe.h"
#include "labels/U_ConsultaEtiquetaEnderecamento.h"
#include "labels/U_ImpressaoEtiquetasMensagem.h"
#include "labels/gs1/LeituraGs1.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/settings/Settings.h"
#include "platform/sound/SoundPlayer.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBText.h"
#include "platform/ui/DockLayout.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Label.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScreenCursor.h"
#include "platform/ui/SingleUseForm.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolBar.h"

#include <QDate>
#include <QFrame>
#include <QLineEdit>

#include <stdexcept>

using namespace korva::ui;
using namespace Qt::StringLiterals;
namespace nomes = korva::labels::nomes;

namespace {

const QColor corTituloGrupo(0, 102, 151);
const QString formatoPeso = u"##,###,##0.000"_s;
constexpr int alturaTituloGrupo = 20;
constexpr int fimTituloLinha = 96;
constexpr int inicioValorLinha = 102;
constexpr int alturaLinha = 17;

// One row of the box data: caption, value control and the lookup's field it shows.
struct LinhaDetalhe
{
    int topo;
    QString titulo;
    QString controle;
    QString campo;
    DBText *TF_ConsultaEtiqueta::*valor;
};

const QList<LinhaDetalhe> &linhasDetalhe()
{
    using F = TF_ConsultaEtiqueta;
    static const QList<LinhaDetalhe> linhas{
        {27, u"Produto"_s, u"txtProduto"_s, u"DESCRICAO"_s, &F::txtProduto},
        {48, u"Lote"_s, u"txtLote"_s, u"NUMERO_LOTE"_s, &F::txtLote},
        {69, u"Quantidade"_s, u"txtQuantidade"_s, u"QUANTIDADE"_s, &F::txtQuantidade},
        {93, u"Peso Bruto"_s, u"txtPesoBruto"_s, u"PESO_BRUTO"_s, &F::txtPesoBruto},
        {115, u"Tara"_s, u"txtTara"_s, u"TARA_TOTAL"_s, &F::txtTara},
        {138, u"Peso Líquido"_s, u"txtPesoLiquido"_s, u"PESO_LIQUIDO"_s, &F::txtPesoLiquido},
        {159, u"Almoxarifado"_s, u"txtAlmoxarifado"_s, u"ALMOXARIFADO"_s, &F::txtAlmoxarifado},
        {179, u"Câmara"_s, u"txtCamara"_s, u"CAMARA"_s, &F::txtCamara},
        {222, u"Ordem Produção"_s, u"txtOrdemProducao"_s, u"ID_TABELA_PCP"_s, &F::txtOrdemProducao},
        {242, u"SIF"_s, u"txtSif"_s, u"CODIGO_SIF"_s, &F::txtSif},
        {260, u"Data Produção"_s, u"txtDataProducao"_s, u"DATA_PRODUCAO"_s, &F::txtDataProducao},
        {281, u"Emissão"_s, u"txtDataEmissao"_s, u"DATA_ETIQUETA"_s, &F::txtDataEmissao},
        {302, u"Data Validade"_s, u"txtDataValidade"_s, u"DATA_VALIDADE"_s, &F::txtDataValidade},
        {323, u"Pallet"_s, u"txtPallet"_s, u"ID_PALLET"_s, &F::txtPallet},
        {344, u"Situação Pallet"_s, u"txtSituacaoPallet"_s, u"SITUACAO_PALLET"_s,
         &F::txtSituacaoPallet},
        {366, u"Habilitação"_s, u"txtHabilitacao"_s, u"SIGLA"_s, &F::txtHabilitacao},
    };
    return linhas;
}

QFont fonteValor(FontStyles estilos = FontStyle::Bold)
{
    return pixelFont(u"MS Sans Serif"_s, 11, estilos);
}

// A group box of the screen: a grey single-line frame.
QFrame *criarGrupo(QWidget *pai, const QString &nome, const QRect &area)
{
    auto *grupo = new QFrame(pai);
    grupo->setObjectName(nome);
    grupo->setFrameShape(QFrame::Box);
    grupo->setFrameShadow(QFrame::Plain);
    QPalette paleta = grupo->palette();
    paleta.setColor(QPalette::WindowText, systemColor(SystemColor::clBtnShadow));
    grupo->setPalette(paleta);
    // Opaque: a reading repaints the texts inside it without the window repainting beneath.
    grupo->setAutoFillBackground(true);
    grupo->setGeometry(area);
    return grupo;
}

// The coloured title bar across the top of a group.
Label *criarTituloGrupo(QFrame *grupo, const QString &nome, const QString &titulo)
{
    auto *rotulo = new Label(grupo, nome);
    rotulo->setCaption(titulo);
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setFont(pixelFont(u"MS Sans Serif"_s, 15, FontStyle::Bold));
    setTextColor(rotulo, clWhite());
    rotulo->setTransparent(false);
    rotulo->setColor(corTituloGrupo);
    rotulo->setGeometry(1, 1, grupo->width() - 2, alturaTituloGrupo);
    DockLayout::anchor(rotulo, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    return rotulo;
}

Label *criarTituloLinha(QWidget *grupo, int topo, const QString &titulo, QWidget *valor)
{
    auto *rotulo = new Label(grupo, u"lblTitulo"_s + valor->objectName());
    rotulo->setCaption(titulo);
    rotulo->setAlignment(Qt::AlignRight | Qt::AlignTop);
    setTextColor(rotulo, clBlack());
    rotulo->setGeometry(0, topo, fimTituloLinha, alturaLinha);
    rotulo->setBuddy(valor);
    return rotulo;
}

SpeedButton *criarBotaoFerramenta(ToolBar *barra, const QString &nome, const QString &titulo,
                                  const QString &dica)
{
    auto *botao = new SpeedButton(barra, nome);
    botao->setCaption(titulo);
    botao->setHint(dica);
    botao->setFlat(true);
    botao->setFont(fonteValor());
    setTextColor(botao, clNavy());
    botao->resize(95, barra->buttonHeight());
    barra->addControl(botao);
    return botao;
}

} // namespace

TF_ConsultaEtiqueta::TF_ConsultaEtiqueta(QWidget *owner) : TF_Single_Form5(owner)
{
    setObjectName(u"F_ConsultaEtiqueta"_s);
    setCaption(u"Consulta Etiqueta"_s);
    setBorderIcons(BorderIcon::SystemMenu | BorderIcon::Minimize | BorderIcon::Maximize);
    setClientSize(990, 614);
    criarConsultas();
    criarBarraFerramentas();
    criarGrupoLeitura();
    criarGrupoDetalhes();
    criarGrupoHistorico();
    PlayerOK = new korva::sound::SoundPlayer(
        this, korva::Settings::text(u"sound/ok"_s, u"C:\\Work\\Ok.wav"_s));
    PlayerOK->setObjectName(u"PlayerOK"_s);
    ligarEventos();
    m_leitor = new LeitorSerialConsulta(
        this, [this](const QString &leitura) { ProcessarLeituraLeitor(leitura); },
        [this](const QString &aviso) { MostrarMensagemLeitura(aviso); });
}

TF_ConsultaEtiqueta::~TF_ConsultaEtiqueta() = default;

void TF_ConsultaEtiqueta::criarConsultas()
{
    const auto consulta = [this](const QString &nome) {
        auto *query = new korva::db::Query(this);
        query->setObjectName(nome);
        query->setDatabaseName(u"Data_Base"_s);
        query->setSql(korva::labels::statements().text(nome));
        return query;
    };
    Q_LoteEntrada = consulta(u"Q_LoteEntrada"_s);
    DS_LoteEntrada = new korva::db::DataSource(this, Q_LoteEntrada);
    DS_LoteEntrada->setObjectName(u"DS_LoteEntrada"_s);
    Q_ParametoCodigoBarras = consulta(u"Q_ParametoCodigoBarras"_s);
    Q_Operacoes = consulta(u"Q_Operacoes"_s);
    DS_Operacoes = new korva::db::DataSource(this, Q_Operacoes);
    DS_Operacoes->setObjectName(u"DS_Operacoes"_s);
}

void TF_ConsultaEtiqueta::criarBarraFerramentas()
{
    ToolBar1->setButtonHeight(22);
    B_Sair->setCaption(u"<F10> &Sair"_s);
    B_Sair->resize(75, ToolBar1->buttonHeight());
    ToolButton1 = ToolBar1->addDivider(u"ToolButton1"_s, 8);
    btnLocalizar = criarBotaoFerramenta(ToolBar1, u"btnLocalizar"_s, u"<F9> &Localizar"_s,
                                        u"Localiza Etiqueta"_s);
    B_DetalhesEtiqueta = criarBotaoFerramenta(ToolBar1, u"B_DetalhesEtiqueta"_s, u"Detalhes"_s,
                                              u"Detalhes Etiqueta"_s);
    B_DetalhesEtiqueta->setEnabled(false);
}

void TF_ConsultaEtiqueta::criarGrupoLeitura()
{
    grbDetalhesProduto = criarGrupo(this, u"grbDetalhesProduto"_s, QRect(1, 37, 413, 124));
    Label31 = criarTituloGrupo(grbDetalhesProduto, u"Label31"_s, u"Leitura"_s);

    cbCodBarManual = new CheckBox(grbDetalhesProduto, u"cbCodBarManual"_s);
    cbCodBarManual->setText(u"Informar Manualmente"_s);
    setTextColor(cbCodBarManual, clBlack());
    cbCodBarManual->setGeometry(22, 34, 200, 17);

    edtCodBar = new QLineEdit(grbDetalhesProduto);
    edtCodBar->setObjectName(u"edtCodBar"_s);
    edtCodBar->setFont(pixelFont(u"Arial Narrow"_s, 40));
    setTextColor(edtCodBar, clBlack());
    setBackgroundColor(edtCodBar, systemColor(SystemColor::clMenu));
    edtCodBar->setGeometry(18, 58, 375, 54);
    edtCodBar->setEnabled(false);
    m_campoLido = std::make_unique<CampoLido>(edtCodBar);
}

void TF_ConsultaEtiqueta::criarGrupoDetalhes()
{
    cxGroupBox4 = criarGrupo(this, u"cxGroupBox4"_s, QRect(1, 160, 413, 453));
    DockLayout::anchor(cxGroupBox4, Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);
    Label3 = criarTituloGrupo(cxGroupBox4, u"Label3"_s, u"Detalhes Etiqueta"_s);
    const int larguraValor = cxGroupBox4->width() - inicioValorLinha - 4;
    const auto posicionarValor = [&](Label *valor, int topo) {
        setTextColor(valor, clNavy());
        valor->setGeometry(inicioValorLinha, topo, larguraValor, alturaLinha);
    };

    for (const LinhaDetalhe &linha : linhasDetalhe()) {
        auto *valor = new DBText(cxGroupBox4, linha.controle);
        valor->setFont(fonteValor());
        posicionarValor(valor, linha.topo);
        valor->bind(DS_LoteEntrada, linha.campo);
        criarTituloLinha(cxGroupBox4, linha.topo, linha.titulo, valor);
        this->*linha.valor = valor;
    }

    lblEndereco = new Label(cxGroupBox4, u"lblEndereco"_s);
    lblEndereco->setFont(fonteValor(FontStyle::Bold | FontStyle::Underline));
    posicionarValor(lblEndereco, 201);
    criarTituloLinha(cxGroupBox4, 201, u"Endereço"_s, lblEndereco);

    pnlStatus = new Panel(cxGroupBox4, u"pnlStatus"_s);
    pnlStatus->setBevelOuter(BevelCut::None);
    pnlStatus->setColor(clGray());
    pnlStatus->setGeometry(103, 382, 250, 41);
    txtStatus = new DBText(pnlStatus, u"txtStatus"_s);
    txtStatus->setAlignment(Qt::AlignCenter);
    txtStatus->setFont(pixelFont(u"MS Sans Serif"_s, 16, FontStyle::Bold));
    setTextColor(txtStatus, clWhite());
    txtStatus->setGeometry(0, 0, pnlStatus->width(), pnlStatus->height());
    txtStatus->bind(DS_Operacoes, u"STATUS"_s);
    criarTituloLinha(cxGroupBox4, 389, u"Status"_s, txtStatus);
}

void TF_ConsultaEtiqueta::criarGrupoHistorico()
{
    cxGroupBox7 = criarGrupo(this, u"cxGroupBox7"_s, QRect(413, 37, 577, 577));
    DockLayout::dock(cxGroupBox7, Dock::Right);
    Label35 = criarTituloGrupo(cxGroupBox7, u"Label35"_s, u"Histórico"_s);
    ctrlgrdOperacao = new ListaOperacoes(cxGroupBox7, u"ctrlgrdOperacao"_s);
    ctrlgrdOperacao->setDataSource(DS_Operacoes);
    setTextColor(ctrlgrdOperacao, clBlack());
    // Inside the group's frame line: the title bar on top, the list filling the rest.
    DockLayout::of(cxGroupBox7)->setContentsMargins(1, 1, 1, 1);
    DockLayout::dock(Label35, Dock::Top);
    DockLayout::dock(ctrlgrdOperacao, Dock::Client);
}

void TF_ConsultaEtiqueta::ligarEventos()
{
    setOnKeyDown([this](QObject *sender, int &key, Qt::KeyboardModifiers shift) {
        FormKeyDown(sender, key, shift);
    });
    setOnClose([this](QObject *sender, CloseAction &action) { FormClose(sender, action); });
    korva::ui::connect(btnLocalizar, &SpeedButton::clicked, this,
                       &TF_ConsultaEtiqueta::btnLocalizarClick);
    korva::ui::connect(B_DetalhesEtiqueta, &SpeedButton::clicked, this,
                       &TF_ConsultaEtiqueta::B_DetalhesEtiquetaClick);
    korva::ui::connect(cbCodBarManual, &CheckBox::clicked, this,
                       &TF_ConsultaEtiqueta::cbCodBarManualClick);
    ControlEvents *eventosCodBar = ControlEvents::of(edtCodBar);
    eventosCodBar->setOnKeyDown([this](QObject *sender, int &key, Qt::KeyboardModifiers shift) {
        edtCodBarKeyDown(sender, key, shift);
    });
    eventosCodBar->setOnExit([this](QObject *sender) { edtCodBarExit(sender); });

    ControlEvents *eventosEndereco = ControlEvents::of(lblEndereco);
    eventosEndereco->setOnClick([this](QObject *sender) { lblEnderecoClick(sender); });
    eventosEndereco->setOnMouseEnter([this](QObject *sender) { lblEnderecoMouseEnter(sender); });
    eventosEndereco->setOnMouseLeave([this](QObject *sender) { lblEnderecoMouseLeave(sender); });

    Q_LoteEntrada->setAfterOpen([this](korva::db::Query *query) { Q_LoteEntradaAfterOpen(query); });
    Q_LoteEntrada->setAfterClose(
        [this](korva::db::Query *query) { Q_LoteEntradaAfterClose(query); });
    Q_Operacoes->setAfterOpen([this](korva::db::Query *query) { Q_OperacoesAfterOpen(query); });
}

void TF_ConsultaEtiqueta::AbrirFormModoConsulta(const QString &numeroEtiqueta)
{
    if (AparaLeitura(numeroEtiqueta).isEmpty())
        return;
    m_modoConsulta = true;
    edtCodBar->setText(numeroEtiqueta);
    showModal();
}

void TF_ConsultaEtiqueta::FormCreate(QObject *Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    CaixaMensagem();
    m_modoConsulta = false;
}

void TF_ConsultaEtiqueta::FormShow(QObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    m_configuracaoGs1 = CarregarConfiguracaoGs1();
    if (m_modoConsulta) {
        setBackgroundColor(edtCodBar, systemColor(SystemColor::clBtnFace));
        edtCodBar->setReadOnly(true);
        cbCodBarManual->setEnabled(false);
        edtCodBarExit(edtCodBar);
        btnLocalizar->hide();
    } else {
        CarregarParametrizacaoPeriferico(GetEmpresa().toInt(), GetNomeEstacao(),
                                         m_parametroPeriferico);
        if (!leitorSerial()) {
            // Typing is then the only way in; ticking runs the box's click handler.
            cbCodBarManual->setChecked(true);
            cbCodBarManual->setEnabled(false);
        } else {
            m_leitor->AbrirLeitor();
        }
        PlayerOK->setEnabled(PlayerOK->fileExists());
        if (PlayerOK->isEnabled())
            PlayerOK->open();
        edtCodBar->selectAll();
        pnlStatus->hide();
        B_DetalhesEtiqueta->setEnabled(false);
    }
    lblEndereco->setCaption(QString());
}

void TF_ConsultaEtiqueta::FecharLeitorESom()
{
    m_leitor->FecharLeitor();
    PlayerOK->close();
}

void TF_ConsultaEtiqueta::B_SairClick(QObject *Sender)
{
    FecharLeitorESom();
    TF_Single_Form5::B_SairClick(Sender);
}

// Closed by its frame the screen is only hidden: the reader and the sound go as with the exit
// button, so that the next inquiry can have them.
void TF_ConsultaEtiqueta::FormClose(QObject *, CloseAction &)
{
    FecharLeitorESom();
}

void TF_ConsultaEtiqueta::FormDestroy(QObject *Sender)
{
    TF_Single_Form5::FormDestroy(Sender);
    FecharLeitorESom();
    if (F_ImpressaoEtiquetasMensagem && F_ImpressaoEtiquetasMensagem->parent() == this) {
        TF_ImpressaoEtiquetasMensagem *caixa = F_ImpressaoEtiquetasMensagem;
        F_ImpressaoEtiquetasMensagem = nullptr;
        caixa->dispose();
    }
}

void TF_ConsultaEtiqueta::FormKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F10)
        B_Sair->click();
    else if (Key == Qt::Key_F9)
        btnLocalizar->click();
}

void TF_ConsultaEtiqueta::btnLocalizarClick(QObject *)
{
    LocalizarCaixa(edtCodBar->text());
}

void TF_ConsultaEtiqueta::B_DetalhesEtiquetaClick(QObject *)
{
    if (!B_DetalhesEtiqueta->isEnabled())
        return;
    const SingleUseForm<TF_ConsultaEtiquetaDetalhe> detalhe(
        Form::create<TF_ConsultaEtiquetaDetalhe>(this));
    detalhe->exibirDetalhes(
        Q_LoteEntrada->fieldByName(nomes::Q_LoteEntrada::idLoteEntrada).asFloat(),
        Q_LoteEntrada->fieldByName(nomes::Q_LoteEntrada::dataProducao).asDateTime());
}

void TF_ConsultaEtiqueta::lblEnderecoClick(QObject *)
{
    if (lblEndereco->caption().isEmpty())
        return;
    const SingleUseForm<TF_ConsultaEtiquetaEnderecamento> enderecamento(
        Form::create<TF_ConsultaEtiquetaEnderecamento>(this));
    korva::db::Query *consulta = enderecamento->Q_Enderecamento;
    consulta->close();
    consulta->paramByName(nomes::Q_Enderecamento::idLoteEntrada)
        .setAsFloat(Q_LoteEntrada->fieldByName(nomes::Q_LoteEntrada::idLoteEntrada).asFloat());
    consulta->open();
    if (!consulta->isEmpty())
        enderecamento->showModal();
    else
        MostrarMensagemLeitura(u"Etiqueta sem Histórico de Endereçamento!"_s);
}

void TF_ConsultaEtiqueta::lblEnderecoMouseEnter(QObject *)
{
    if (lblEndereco->caption().isEmpty())
        return;
    ScreenCursor::set(Cursor::HandPoint);
    lblEndereco->setFont(fonteValor(FontStyle::Bold | FontStyle::Underline));
}

void TF_ConsultaEtiqueta::lblEnderecoMouseLeave(QObject *)
{
    if (lblEndereco->caption().isEmpty())
        return;
    ScreenCursor::set(Cursor::Default);
    lblEndereco->setFont(fonteValor(FontStyle::Underline));
}

void TF_ConsultaEtiqueta::LocalizarCaixa(const QString &numeroCaixa)
{
    Q_LoteEntrada->close();
    Q_LoteEntrada->paramByName(nomes::Q_LoteEntrada::numeroCaixa)
        .setAsString(AparaLeitura(numeroCaixa));
    Q_LoteEntrada->open();
}

void TF_ConsultaEtiqueta::Q_LoteEntradaAfterOpen(korva::db::Query *)
{
    const bool encontrou = !Q_LoteEntrada->isEmpty();
    B_DetalhesEtiqueta->setEnabled(encontrou);
    for (const QString &peso : {nomes::Q_LoteEntrada::pesoBruto, nomes::Q_LoteEntrada::taraTotal,
                                nomes::Q_LoteEntrada::pesoLiquido})
        Q_LoteEntrada->fieldByName(peso).setDisplayFormat(formatoPeso);
    if (encontrou)
        ReexecutarHistorico(
            Q_LoteEntrada->fieldByName(nomes::Q_LoteEntrada::numeroCaixa).asString());
    lblEndereco->setCaption(Q_LoteEntrada->fieldByName(nomes::Q_LoteEntrada::endereco).asString());
}

void TF_ConsultaEtiqueta::Q_LoteEntradaAfterClose(korva::db::Query *)
{
    B_DetalhesEtiqueta->setEnabled(false);
}

void TF_ConsultaEtiqueta::ReexecutarHistorico(const QString &numeroCaixa)
{
    Q_Operacoes->close();
    Q_Operacoes->paramByName(nomes::Q_Operacoes::numeroCaixa).setAsString(numeroCaixa);
    Q_Operacoes->open();
    ColorirStatus();
}

void TF_ConsultaEtiqueta::ColorirStatus()
{
    const korva::db::Field *cor = Q_Operacoes->findField(u"COR"_s);
    const QVariant valor = cor && !Q_Operacoes->isEmpty() ? cor->value() : QVariant();
    pnlStatus->setColor(CorPainelStatus(CodigoCorStatus(valor)));
}

void TF_ConsultaEtiqueta::Q_OperacoesAfterOpen(korva::db::Query *)
{
    if (pnlStatus->isHidden())
        pnlStatus->show();
}

void TF_ConsultaEtiqueta::cbCodBarManualClick(QObject *)
{
    if (cbCodBarManual->isChecked()) {
        edtCodBar->setEnabled(true);
        setBackgroundColor(edtCodBar, systemColor(SystemColor::clWindow));
        edtCodBar->setFocus();
    } else {
        setBackgroundColor(edtCodBar, systemColor(SystemColor::clMenu));
        edtCodBar->setEnabled(false);
    }
}

void TF_ConsultaEtiqueta::edtCodBarKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    // Enter always reads; the key goes on to the base screen, which moves to the next control.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        ProcessarCampoCodBar();
}

void TF_ConsultaEtiqueta::edtCodBarExit(QObject *)
{
    if (m_campoLido->jaLido())
        return;
    ProcessarCampoCodBar();
}

void TF_ConsultaEtiqueta::ProcessarCampoCodBar()
{
    const QString texto = AparaLeitura(edtCodBar->text());
    if (texto.isEmpty())
        return;
    m_DadosEntrada = texto;
    ProcessarLeitura();
}

void TF_ConsultaEtiqueta::ProcessarLeituraLeitor(const QString &leitura)
{
    if (!isVisible())
        return;
    m_DadosEntrada = AparaLeitura(leitura);
    // A GS1 label is read by its application identifiers, whatever its length.
    if (!LeituraEhGs1()) {
        CarregarParametroCodigoBarras(QString(), double(m_DadosEntrada.size()));
        if (Q_ParametoCodigoBarras->isEmpty()) {
            MessageDialog::information(u"Códio de Barras não parametrizado!"_s);
            return;
        }
    }
    DescartarNulosLeitor();
    ProcessarLeitura();
    LimparBufferLeitor();
    m_DadosEntrada.clear();
}

bool TF_ConsultaEtiqueta::leitorSerial() const
{
    return m_parametroPeriferico.TipoLeitor == u"S"_s;
}

void TF_ConsultaEtiqueta::DescartarNulosLeitor()
{
    if (leitorSerial())
        m_leitor->DescartarNulos(true);
}

// Whatever the driver took in while the reading was processed, message box included, goes.
void TF_ConsultaEtiqueta::LimparBufferLeitor()
{
    if (!leitorSerial())
        return;
    m_leitor->PurgarPorta();
    m_leitor->DescartarNulos(false);
}

void TF_ConsultaEtiqueta::CarregarParametroCodigoBarras(const QString &colunaRelacionada,
                                                        double campoChave)
{
    Q_ParametoCodigoBarras->close();
    Q_ParametoCodigoBarras->paramByName(nomes::Q_ParametoCodigoBarras::campoChave)
        .setAsFloat(campoChave);
    Q_ParametoCodigoBarras->paramByName(nomes::Q_ParametoCodigoBarras::colunaRelacionada)
        .setAsString(colunaRelacionada);
    Q_ParametoCodigoBarras->open();
}

qint64 TF_ConsultaEtiqueta::ItemCodigoBarras(const QString &coluna) const
{
    if (Q_ParametoCodigoBarras->isEmpty())
        return 0;
    return InteiroDoCampo(Q_ParametoCodigoBarras->fieldByName(coluna).value());
}

bool TF_ConsultaEtiqueta::EmpresaImprimeCodigoFabrica() const
{
    const auto comando = std::make_unique<korva::db::Query>();
    comando->setDatabaseName(u"Data_Base"_s);
    comando->setSql(korva::labels::statements().text(u"ParametroNumeroEtiqueta"_s).split(u'\n'));
    comando->paramByName(nomes::ParametroNumeroEtiqueta::codigoEmpresa)
        .setAsFloat(GetEmpresa().toDouble());
    comando->open();
    return !comando->isEmpty() && comando->field(0).asFloat() == 1;
}

bool TF_ConsultaEtiqueta::LeituraEhGs1() const
{
    switch (m_configuracaoGs1.modo) {
    case ConfiguracaoGs1::Modo::Sempre:
        return true;
    case ConfiguracaoGs1::Modo::Nunca:
        return false;
    case ConfiguracaoGs1::Modo::Automatico:
        break;
    }
    return korva::gs1::PareceLeituraGs1(m_DadosEntrada);
}

std::optional<QString> TF_ConsultaEtiqueta::CortarLeituraPosicional()
{
    const auto tamanho = double(m_DadosEntrada.size());
    CarregarParametroCodigoBarras(u"NUMERO_CAIXA"_s, tamanho);
    qint64 quantidade = ItemCodigoBarras(u"QTD_DIGITOS"_s);
    const qint64 posicao = ItemCodigoBarras(u"POSICAO"_s);
    CarregarParametroCodigoBarras(u"CODIGO_FABRICA"_s, tamanho);
    quantidade = DigitosNumeroCaixa(quantidade, EmpresaImprimeCodigoFabrica(),
                                    ItemCodigoBarras(u"QTD_DIGITOS"_s));
    return CortarNumeroCaixa(m_DadosEntrada, posicao, quantidade);
}

// The box number of a GS1 label: its box number element, followed by its factory code element
// when the company's labels carry the factory code in the box number.
std::optional<QString>
TF_ConsultaEtiqueta::NumeroCaixaGs1(const korva::gs1::LeituraGs1 &etiqueta) const
{
    if (!m_configuracaoGs1.erro.isEmpty())
        throw std::runtime_error(m_configuracaoGs1.erro.toStdString());
    const korva::gs1::ElementoGs1 *caixa = etiqueta.elemento(m_configuracaoGs1.aiNumeroCaixa);
    if (!caixa)
        return std::nullopt;
    QString numero = caixa->valor;
    const korva::gs1::ElementoGs1 *fabrica =
        m_configuracaoGs1.aiCodigoFabrica.isEmpty()
            ? nullptr
            : etiqueta.elemento(m_configuracaoGs1.aiCodigoFabrica);
    if (fabrica && EmpresaImprimeCodigoFabrica())
        numero += fabrica->valor;
    return numero;
}

QString TF_ConsultaEtiqueta::DivergenciasDaCaixa(const korva::gs1::LeituraGs1 &etiqueta) const
{
    const CaixaNoSistema caixa{
        Q_LoteEntrada->fieldByName(nomes::Q_LoteEntrada::pesoLiquido).value(),
        Q_LoteEntrada->fieldByName(nomes::Q_LoteEntrada::dataProducao).value(),
        Q_LoteEntrada->fieldByName(nomes::Q_LoteEntrada::dataValidade).value(),
        Q_LoteEntrada->fieldByName(nomes::Q_LoteEntrada::numeroLote).asString()};
    const QStringList divergencias =
        DivergenciasEtiqueta(etiqueta, caixa, m_configuracaoGs1.toleranciaPeso,
                             QDate::currentDate().year(), korva::db::FormatSettings::global());
    return divergencias.isEmpty() ? QString() : MensagemDivergencia(divergencias);
}

void TF_ConsultaEtiqueta::ProcessarLeitura()
{
    if (m_DadosEntrada.isEmpty()) {
        edtCodBar->selectAll();
        return;
    }
    std::optional<korva::gs1::LeituraGs1> etiqueta;
    std::optional<QString> corte;
    if (LeituraEhGs1()) {
        etiqueta = korva::gs1::LeituraGs1::ler(
            korva::gs1::SemIdentificadorSimbologia(m_DadosEntrada), QDate::currentDate().year());
        if (etiqueta->valida())
            corte = NumeroCaixaGs1(*etiqueta);
    } else {
        corte = CortarLeituraPosicional();
    }
    m_campoLido->lembrar();
    if (!corte) {
        MostrarMensagemLeitura(u"Código de barra inválido !"_s);
        return;
    }
    m_numero_caixa = *corte;
    edtCodBar->setText(m_numero_caixa);
    m_campoLido->lembrar();
    LocalizarCaixa(m_numero_caixa);
    if (Q_LoteEntrada->isEmpty()) {
        edtCodBar->clear();
        m_campoLido->lembrar();
        MostrarMensagemLeitura(u"Caixa não localizada !"_s);
        return;
    }
    const QString divergencia = etiqueta ? DivergenciasDaCaixa(*etiqueta) : QString();
    if (divergencia.isEmpty())
        SomOK();
    else
        // The box is on the screen; the message box's sound is the warning.
        MostrarMensagemLeitura(divergencia, u"Caixa "_s + m_numero_caixa + u" localizada"_s);
    edtCodBar->selectAll();
}

TF_ImpressaoEtiquetasMensagem *TF_ConsultaEtiqueta::CaixaMensagem()
{
    // Another inquiry screen that owned the box may have freed it since this one was created.
    if (!F_ImpressaoEtiquetasMensagem)
        F_ImpressaoEtiquetasMensagem = Form::create<TF_ImpressaoEtiquetasMensagem>(this);
    return F_ImpressaoEtiquetasMensagem;
}

void TF_ConsultaEtiqueta::MostrarMensagemLeitura(const QString &mensagem, const QString &titulo)
{
    TF_ImpressaoEtiquetasMensagem *caixa = CaixaMensagem();
    if (!caixa->isVisible()) {
        caixa->MostrarAviso(mensagem, titulo);
        return;
    }
    // Already up for an earlier reading: only its texts change.
    caixa->Label1->setCaption(titulo);
    caixa->Panel1->setCaption(mensagem);
}

void TF_ConsultaEtiqueta::SomOK()
{
    if (PlayerOK->isEnabled())
        PlayerOK->play();
    else
        korva::sound::SoundPlayer::beep();
}
