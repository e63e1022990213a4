#pragma once

// One serial line's configuration (port, speed, data bits, parity, stop bits, flow control) and
// the one routine that applies it to a QSerialPort. Scales, readers, the port settings dialog and
// the "PORT.INI" files all configure their lines through it, so a line set up from the station's
// parameters, from the dialog or from the file accepts the same values.
//
// Every setting is optional: what is unset, or set to a value the line does not take, leaves the
// port's own setting as it is (the design settings, or what the dialog or the file set before).
// - Speed: one of `kVelocidadesSerial` (what the settings dialog offers); any other is ignored.
// - Data bits: 5 to 8; any other is ignored.
// - The port name is "COMn" (/dev/ttyS(n-1)) or a device path (CaminhoDispositivoSerial); it is
//   changed only while the port is closed.

#include <QSerialPort>
#include <QString>
#include <QVariant>
#include <optional>

#include "devices/Balanca.h"

namespace expedicao {

inline constexpr int kVelocidadesSerial[] = {110,   300,   600,    1200,   2400,
                                             4800,  9600,  14400,  19200,  38400,
                                             56000, 57600, 115200, 128000, 256000};

struct LinhaSerial {
    std::optional<QString> porta;
    std::optional<int> velocidade;
    std::optional<int> bitsDados;
    std::optional<QSerialPort::Parity> paridade;
    std::optional<QSerialPort::StopBits> bitsParada;
    std::optional<QSerialPort::FlowControl> fluxo;
};

void AplicaLinhaSerial(QSerialPort& porta, const LinhaSerial& linha);

// The station's values as the parameters store them.
// Stop bits: 1 is one, 1.5 is one and a half, anything else (2, 0, null) is two.
QSerialPort::StopBits BitsParadaDoValor(double bits);
QSerialPort::Parity ParidadeSerial(TParidadePeriferico paridade);
QSerialPort::FlowControl FluxoSerial(TControleFluxo fluxo);

// The scale's line from its parameters: every setting given (unknown flow control texts were read
// as none when the parameters were loaded).
LinhaSerial LinhaDaBalanca(const TParametrizacaoPeriferico& p);

// A reader's line from the station row's texts and numbers (the columns `porta_leitor`,
// `bits_segundos_leitor`, ... or their "_2" twins): parity as ParidadeDoTexto reads it (a text it
// does not know is space parity); a flow control text that is not "Nenhum", "Hardware" or
// "Software" (in any case) leaves the port's flow control as it is.
LinhaSerial LinhaDoLeitor(const QVariant& porta, const QVariant& velocidade,
                          const QVariant& bitsDados, const QVariant& bitsParada,
                          const QVariant& paridade, const QVariant& fluxo);

}  // namespace expedicao
