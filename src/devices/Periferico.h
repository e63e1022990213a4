#pragma once

// The station's peripheral parameters and the scale's connection: a serial port (the scale's
// line settings come from the parameters, or from the station's "PORT.INI" when it has none) or a
// TCP client for a network scale.

#include <QString>

#include "devices/Balanca.h"

class QObject;
class QSerialPort;
class QTcpSocket;

namespace expedicao {

// The settings file of the scale's serial port, in the module's work folder.
inline constexpr const char* kArquivoConfiguracaoPorta = "PORT.INI";
// How long a network scale may take to accept the connection.
inline constexpr int kTempoConexaoBalancaIPms = 3000;

// How a station's rows are picked by its name: the name compared without regard to case, as the
// station's computer name is. Every query of the station's scales uses it, so that a scale that
// is listed is also the one whose parameters are loaded. `coluna` is the (qualified) column of the
// station name, `parametro` the name of its bind parameter, without ":".
QString FiltroEstacao(const QString& coluna, const QString& parametro);

// The parameters of one scale of a station (`itemBalanca` 0: the station's default scale, or the
// station row alone when it has no scale items). A scale item's line settings override the
// station's. No row: the initial values of the record (`Parametrizado` false).
TParametrizacaoPeriferico CarregarParametrizacaoPeriferico(int empresa, const QString& estacao,
                                                           int itemBalanca = 0);

// The module's work folder (<temp>/QUORVANE/, ending in "/"), created when missing.
QString PastaTemporariaModulo();

// The device path of a configured port name: "COMn" is /dev/ttyS(n-1); any other name is a
// device path as given.
QString CaminhoDispositivoSerial(const QString& nome);

// True when the device exists and can be opened for reading and writing as a character device.
bool PortaSerialExiste(const QString& nome);

// Opens the scale connection: a QSerialPort or a QTcpSocket, closed first. True only when a
// serial port was opened (its buffers cleared). Failures are shown as warnings; nothing is thrown.
//
// A network scale is connected in the background: the call returns at once and never waits on
// the window's thread. When the scale refuses the connection, or has not accepted it within
// kTempoConexaoBalancaIPms, the operator is warned ("Não foi possível abrir a porta de
// comunicação" with the address and the reason, then the port warning with the address) and the
// socket is closed. A new opening of the same socket ends the earlier attempt silently.
bool AbrirPortaPeriferico(QObject* componente, const TParametrizacaoPeriferico& parametro);
// Closes the connection; an open serial port first stores its settings in the work folder's
// "PORT.INI" and clears its buffers.
void FecharPortaPeriferico(QObject* componente);

// Stores / loads the serial port's name and line settings in an INI file (`pasta` empty: the
// module's work folder). Loading leaves every setting the file does not hold as it is.
void GravarConfiguracaoPorta(
    const QSerialPort& porta, const QString& pasta = {},
    const QString& arquivo = QString::fromLatin1(kArquivoConfiguracaoPorta));
void LerConfiguracaoPorta(QSerialPort& porta, const QString& pasta = {},
                          const QString& arquivo = QString::fromLatin1(kArquivoConfiguracaoPorta));

// Whether the network scale is connected now. It does not wait: a connection under way is
// reported by AbrirPortaPeriferico when it fails.
bool ConexaoBalancaIPAtiva(const QTcpSocket& cliente);

}  // namespace expedicao
