#pragma once

// Finding the serial port a scale is attached to: the configured port is listened to first, then
// the station's serial devices one after the other; the first that delivers any text is taken
// (whatever sent it) and stored on the scale item.

#include <QString>
#include <QStringList>

#include "devices/Balanca.h"

class QSerialPort;

namespace expedicao {

// How many times a probe reads, and how long it waits before each read.
inline constexpr int kLeiturasSondagem = 31;
inline constexpr int kEsperaSondagemMs = 4;
// The COM names tried, "COM1" to "COM20".
inline constexpr int kUltimaPortaCom = 20;

// Closes the port, opens it on `nome` ("COMn" or a device path) and listens a moment: the text
// read (at most 1024 bytes, as Latin-1), empty when nothing came or the port could not be
// opened. An answering port is left open.
QString SondarPortaSerial(QSerialPort& porta, const QString& nome);

// The names detection tries after the configured port: "COM1" to "COM20" whose devices exist,
// then the other serial devices of the station (USB adapters), by device path.
QStringList PortasSeriaisCandidatas();

// Only when the item asks for detection (`detectar_porta_serial` = 1): listens to the port's
// current name and then to `candidatas` in order, stopping at the first that answers. A port
// found other than the configured one is stored on the scale item (and in `parametro`); when
// none answers the operator is warned and the port is left closed.
void DetectarPortaBalanca(TParametrizacaoPeriferico& parametro, QSerialPort& porta,
                          const QStringList& candidatas = PortasSeriaisCandidatas());

// Stores the port of the scale item `parametro.id_parametro_balanca_item`; an empty name stores
// nothing.
void GravarPortaSerialDetectada(const TParametrizacaoPeriferico& parametro, const QString& porta);

}  // namespace expedicao
