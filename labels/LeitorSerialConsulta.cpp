#include "labels/LeitorSerialConsulta.h"

#include "labels/CorteCodigoBarras.h"
#include "labels/U_ConsultaEtiqueta.h"
#include "labels/U_ImpressaoEtiquetasMensagem.h"
#include "platform/db/Query.h"
#include "platform/serial/SerialPort.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageDialog.h"

using namespace Qt::StringLiterals;

LeitorSerialConsulta::LeitorSerialConsulta(TF_ConsultaEtiqueta *tela)
    : QObject(tela), ComPort2(new korva::SerialPort(this)), m_tela(tela)
{
    ComPort2->setObjectName(u"ComPort2"_s);
    ComPort2->setAfterOpenHandler([this] { ComPort2AfterOpen(ComPort2); });
    ComPort2->setPacketHandler([this](const QString &packet) {
        korva::ui::guard(ComPort2, [&] { ComDataPacket2Packet(ComPort2, packet); });
    });
}

LeitorSerialConsulta::~LeitorSerialConsulta() = default;

bool LeitorSerialConsulta::leitorSerial() const
{
    return m_tela->m_parametroPeriferico.TipoLeitor == u"S"_s;
}

void LeitorSerialConsulta::AbrirLeitor()
{
    if (ComPort2->isOpen())
        ComPort2->close();
    // A PORT.INI that cannot be read goes to the error screen; the inquiry goes on by typing.
    if (!korva::ui::guard(ComPort2,
                          [this] { ComPort2->loadSettings(u"PORT.INI"_s, u"ComPort2"_s); }))
        return;
    try {
        ComPort2->open();
    } catch (const std::exception &) {
        m_tela->CaixaMensagem()->MostrarAviso(u"Não foi possível iniciar o leitor na porta: "_s +
                                              ComPort2->settings().port);
    }
}

void LeitorSerialConsulta::FecharLeitor()
{
    if (ComPort2->isOpen())
        ComPort2->close();
}

void LeitorSerialConsulta::ComPort2AfterOpen(QObject *)
{
    ComPort2->collector().setEndMarker(u"\r\n"_s);
}

void LeitorSerialConsulta::ComDataPacket2Packet(QObject *, const QString &Str)
{
    m_tela->m_DadosEntrada = AparaLeitura(Str);
    m_tela->CarregarParametroCodigoBarras(QString(), double(m_tela->m_DadosEntrada.size()));
    if (m_tela->Q_ParametoCodigoBarras->isEmpty()) {
        korva::ui::MessageDialog::information(u"Códio de Barras não parametrizado!"_s);
        return;
    }
    DescartarNulosLeitor();
    m_tela->ProcessarLeitura();
    LimparBufferLeitor();
    m_tela->m_DadosEntrada.clear();
}

void LeitorSerialConsulta::DescartarNulosLeitor()
{
    if (leitorSerial())
        ComPort2->setDiscardNull(true);
}

// Whatever the driver took in while the reading was processed, message box included, goes.
void LeitorSerialConsulta::LimparBufferLeitor()
{
    if (!leitorSerial())
        return;
    try {
        ComPort2->purge();
    } catch (const std::exception &) {
        // A port that is gone has nothing to purge.
    }
    ComPort2->setDiscardNull(false);
}
