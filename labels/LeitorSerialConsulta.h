#pragma once

#include <QObject>
#include <QString>

class TF_ConsultaEtiqueta;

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
    explicit LeitorSerialConsulta(TF_ConsultaEtiqueta *tela);
    ~LeitorSerialConsulta() override;

    // The reader branch of the show step: PORT.INI of the current folder, then the port; a port
    // that cannot be opened is reported and typing stays possible.
    void AbrirLeitor();
    void FecharLeitor();

    korva::SerialPort *ComPort2;

    void ComPort2AfterOpen(QObject *Sender);
    void ComDataPacket2Packet(QObject *Sender, const QString &Str);

private:
    bool leitorSerial() const;
    void DescartarNulosLeitor();
    void LimparBufferLeitor();

    TF_ConsultaEtiqueta *m_tela;
};
