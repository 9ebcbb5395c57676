#include "labels/LeitorSerialConsulta.h"

#include "platform/serial/SerialPort.h"
#include "platform/ui/Guard.h"

using namespace Qt::StringLiterals;

namespace {

// A replugged reader is back within this; trying more often only costs the system calls.
constexpr int intervaloReabertura = 2000;

} // namespace

LeitorSerialConsulta::LeitorSerialConsulta(QObject *dono, Leitura aoLer, Aviso avisar)
    : QObject(dono), ComPort2(new korva::SerialPort(this)), m_aoLer(std::move(aoLer)),
      m_avisar(std::move(avisar))
{
    ComPort2->setObjectName(u"ComPort2"_s);
    ComPort2->setAfterOpenHandler([this] { ComPort2AfterOpen(ComPort2); });
    ComPort2->setPacketHandler([this](const QString &packet) {
        korva::ui::guard(ComPort2, [&] { ComDataPacket2Packet(ComPort2, packet); });
    });
    // A reader that is pulled out or missing at show is taken back when it is there again.
    ComPort2->setReopenInterval(intervaloReabertura);
    ComPort2->setLostHandler([this](const QString &) {
        m_avisar(u"Leitor desconectado da porta: "_s + ComPort2->settings().port);
    });
}

LeitorSerialConsulta::~LeitorSerialConsulta() = default;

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
        m_avisar(u"Não foi possível iniciar o leitor na porta: "_s + ComPort2->settings().port);
    }
}

void LeitorSerialConsulta::FecharLeitor()
{
    // Also when it is not open: a reader that is waited for is no longer.
    ComPort2->close();
}

void LeitorSerialConsulta::DescartarNulos(bool descartar)
{
    ComPort2->setDiscardNull(descartar);
}

void LeitorSerialConsulta::PurgarPorta()
{
    try {
        ComPort2->purge();
    } catch (const std::exception &) {
        // Nothing is left to throw away.
    }
}

void LeitorSerialConsulta::ComPort2AfterOpen(QObject *)
{
    ComPort2->collector().setEndMarker(u"\r\n"_s);
}

void LeitorSerialConsulta::ComDataPacket2Packet(QObject *, const QString &Str)
{
    m_aoLer(Str);
}
