#pragma once

// Finding the serial port a scale is attached to: the configured port is listened to first, then
// the station's serial devices one after the other; the first that delivers any text is taken
// (whatever sent it) and stored on the scale item.
//
// Listening is driven by the port's own signals and a timer: the window goes on while ports are
// tried, and frames that arrive meanwhile are not lost to a blocking wait.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "devices/Balanca.h"

class QSerialPort;
class QTimer;

namespace expedicao {

// How long a port is listened to: as many reads as kLeiturasSondagem, kEsperaSondagemMs apart.
inline constexpr int kLeiturasSondagem = 31;
inline constexpr int kEsperaSondagemMs = 4;
inline constexpr int kTempoSondagemMs = kLeiturasSondagem * kEsperaSondagemMs;
// The COM names tried, "COM1" to "COM20".
inline constexpr int kUltimaPortaCom = 20;

// The names detection tries after the configured port: "COM1" to "COM20" whose devices exist,
// then the other serial devices of the station (USB adapters), by device path.
QStringList PortasSeriaisCandidatas();

// Stores the port of the scale item `parametro.id_parametro_balanca_item`; an empty name stores
// nothing.
void GravarPortaSerialDetectada(const TParametrizacaoPeriferico& parametro, const QString& porta);

// One detection on one port object (the scale's). Nobody else may read the port while it runs:
// the caller detaches its packetiser until `concluida`.
class DeteccaoPortaBalanca : public QObject {
    Q_OBJECT
public:
    explicit DeteccaoPortaBalanca(QSerialPort& porta, QObject* parent = nullptr);
    ~DeteccaoPortaBalanca() override;

    // Starts, only when the item asks for detection (`detectar_porta_serial` = 1; otherwise
    // nothing happens and false is returned). The port's current name is listened to first, then
    // `candidatas` in order. The first that delivers any text ends the detection: that port is
    // left open, and when it is not the configured one (`parametro.PortaComunicacao`) it is stored
    // on the scale item. When none answers the operator is warned and the port is left closed.
    // A detection under way is dropped first.
    bool DetectarPortaBalanca(const TParametrizacaoPeriferico& parametro,
                              const QStringList& candidatas = PortasSeriaisCandidatas());
    bool emAndamento() const { return emAndamento_; }
    // Drops a detection under way (nothing is stored, nobody is warned, `concluida` not sent).
    void parar();

signals:
    // The port that answered, as named in the candidates (or the configured port's name), or
    // empty when none did.
    void concluida(const QString& porta);

private:
    void sondaProxima();
    void leu();
    void encerra(const QString& achada);

    QPointer<QSerialPort> porta_;
    QTimer* prazo_ = nullptr;
    TParametrizacaoPeriferico parametro_;
    QStringList fila_;
    QString configurada_;
    QString atual_;
    bool emAndamento_ = false;
    QMetaObject::Connection leitura_;
};

}  // namespace expedicao
