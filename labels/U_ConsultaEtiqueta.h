#pragma once

#include "devices/ConfiguracaoGs1.h"
#include "devices/TParametrizacaoPeriferico.h"
#include "platform/db/Forward.h"
#include "platform/ui/Forward.h"
#include "screens/C_Form5.h"

#include <memory>
#include <optional>

class CampoLido;
class LeitorSerialConsulta;
class ListaOperacoes;
class QFrame;
class QLineEdit;
class TF_ImpressaoEtiquetasMensagem;

namespace korva::gs1 {
class LeituraGs1;
}

namespace korva::sound {
class SoundPlayer;
}

// The label inquiry: an operator reads or types a box label and sees all that is known about the
// box, its storage place and its history.
class TF_ConsultaEtiqueta : public TF_Single_Form5
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TF_ConsultaEtiqueta)

public:
    explicit TF_ConsultaEtiqueta(QWidget *owner = nullptr);
    ~TF_ConsultaEtiqueta() override;

    // Shows the box of a label number modally and read-only; a blank number opens nothing.
    void AbrirFormModoConsulta(const QString &numeroEtiqueta);
    // One reading from the serial reader, as typing and Enter is one from the code field; a hidden
    // screen reads nothing.
    void ProcessarLeituraLeitor(const QString &leitura);

    QWidget *ToolButton1 = nullptr;
    korva::ui::SpeedButton *btnLocalizar = nullptr;
    korva::ui::SpeedButton *B_DetalhesEtiqueta = nullptr;

    QFrame *grbDetalhesProduto = nullptr;
    korva::ui::Label *Label31 = nullptr;
    korva::ui::CheckBox *cbCodBarManual = nullptr;
    QLineEdit *edtCodBar = nullptr;

    QFrame *cxGroupBox4 = nullptr;
    korva::ui::Label *Label3 = nullptr;
    korva::ui::DBText *txtProduto = nullptr;
    korva::ui::DBText *txtLote = nullptr;
    korva::ui::DBText *txtQuantidade = nullptr;
    korva::ui::DBText *txtPesoBruto = nullptr;
    korva::ui::DBText *txtTara = nullptr;
    korva::ui::DBText *txtPesoLiquido = nullptr;
    korva::ui::DBText *txtAlmoxarifado = nullptr;
    korva::ui::DBText *txtCamara = nullptr;
    korva::ui::Label *lblEndereco = nullptr;
    korva::ui::DBText *txtOrdemProducao = nullptr;
    korva::ui::DBText *txtSif = nullptr;
    korva::ui::DBText *txtDataProducao = nullptr;
    korva::ui::DBText *txtDataEmissao = nullptr;
    korva::ui::DBText *txtDataValidade = nullptr;
    korva::ui::DBText *txtPallet = nullptr;
    korva::ui::DBText *txtSituacaoPallet = nullptr;
    korva::ui::DBText *txtHabilitacao = nullptr;
    korva::ui::Panel *pnlStatus = nullptr;
    korva::ui::DBText *txtStatus = nullptr;

    QFrame *cxGroupBox7 = nullptr;
    korva::ui::Label *Label35 = nullptr;
    ListaOperacoes *ctrlgrdOperacao = nullptr;

    korva::sound::SoundPlayer *PlayerOK = nullptr;
    korva::db::Query *Q_LoteEntrada = nullptr;
    korva::db::DataSource *DS_LoteEntrada = nullptr;
    korva::db::Query *Q_ParametoCodigoBarras = nullptr;
    korva::db::Query *Q_Operacoes = nullptr;
    korva::db::DataSource *DS_Operacoes = nullptr;

    void FormCreate(QObject *Sender) override;
    void FormShow(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void B_SairClick(QObject *Sender) override;
    void FormClose(QObject *Sender, korva::ui::CloseAction &Action);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btnLocalizarClick(QObject *Sender);
    void B_DetalhesEtiquetaClick(QObject *Sender);
    void lblEnderecoClick(QObject *Sender);
    void lblEnderecoMouseEnter(QObject *Sender);
    void lblEnderecoMouseLeave(QObject *Sender);
    void Q_LoteEntradaAfterOpen(korva::db::Query *DataSet);
    void Q_LoteEntradaAfterClose(korva::db::Query *DataSet);
    void Q_OperacoesAfterOpen(korva::db::Query *DataSet);
    void cbCodBarManualClick(QObject *Sender);
    void edtCodBarExit(QObject *Sender);
    void edtCodBarKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

private:
    void criarBarraFerramentas();
    void criarGrupoLeitura();
    void criarGrupoDetalhes();
    void criarGrupoHistorico();
    void criarConsultas();
    void ligarEventos();

    void CarregarParametroCodigoBarras(const QString &colunaRelacionada, double campoChave);
    void ProcessarLeitura();
    void ProcessarCampoCodBar();
    bool LeituraEhGs1() const;
    std::optional<QString> CortarLeituraPosicional();
    std::optional<QString> NumeroCaixaGs1(const korva::gs1::LeituraGs1 &etiqueta) const;
    QString DivergenciasDaCaixa(const korva::gs1::LeituraGs1 &etiqueta) const;
    qint64 ItemCodigoBarras(const QString &coluna) const;
    bool EmpresaImprimeCodigoFabrica() const;
    void LocalizarCaixa(const QString &numeroCaixa);
    void ReexecutarHistorico(const QString &numeroCaixa);
    void ColorirStatus();
    void MostrarMensagemLeitura(const QString &mensagem, const QString &titulo = QString());
    TF_ImpressaoEtiquetasMensagem *CaixaMensagem();
    void SomOK();
    void DescartarNulosLeitor();
    void LimparBufferLeitor();
    bool leitorSerial() const;
    void FecharLeitorESom();

    TParametrizacaoPeriferico m_parametroPeriferico;
    QString m_DadosEntrada;
    QString m_numero_caixa;
    bool m_modoConsulta = false;
    ConfiguracaoGs1 m_configuracaoGs1;
    std::unique_ptr<CampoLido> m_campoLido;
    // The serial reader's side of the screen.
    LeitorSerialConsulta *m_leitor = nullptr;
};
