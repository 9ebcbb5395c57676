#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace korva {
class SerialPort;
}

// The label inquiry's serial barcode reader: the port ComPort2 with its packet collector, opened
// by the show step when the workstation has a serial reader, one reading per packet.
class LeitorSerialConsulta final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LeitorSerialConsulta)

public:
    using Leitura = std::function<void(const QString &leitura)>;
    using Aviso = std::function<void(const QString &mensagem)>;

    // Each packet goes to `aoLer`; what the operator must be told about the port, to `avisar`.
    LeitorSerialConsulta(QObject *dono, Leitura aoLer, Aviso avisar);
    ~LeitorSerialConsulta() override;

    // The reader branch of the show step: PORT.INI of the current folder, then the port; a port
    // that cannot be opened is reported and typing stays possible. A reader that is missing or
    // goes away later is told of once and reopened quietly when it is back.
    void AbrirLeitor();
    void FecharLeitor();
    void DescartarNulos(bool descartar);
    // Errors are swallowed: a port that is gone has nothing to purge.
    void PurgarPorta();

    korva::SerialPort *ComPort2;

    void ComPort2AfterOpen(QObject *Sender);
    void ComDataPacket2Packet(QObject *Sender, const QString &Str);

private:
    Leitura m_aoLer;
    Aviso m_avisar;
};
