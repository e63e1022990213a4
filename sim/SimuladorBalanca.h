#pragma once

// A simulated scale: it sends the frames of one scale model, with a weight that rests at zero,
// settles on a box's weight after wobbling, holds it and returns to zero, over a pseudo-terminal
// (a serial scale) or a TCP port (a network scale).
//
// Frames (STX = 0x02, ETX = 0x03, CR = 0x0D; weights in kg):
//   generica   STX, 'S' stable or 'M' moving, 6 digits with 3 implied decimals, CR
//              ("\x02S018420\r" = 18.420)
//   lider      STX, 'E' stable or 'I' moving, the weight with its decimal mark in 7 characters,
//              ETX ("\x02E018.420\x03")
//   toledo     the continuous output of industrial indicators: STX, status words A, B and C,
//              the weight in 6 digits, the tare in 6 digits, CR, checksum. SWA '-' (0x2D:
//              3 decimals, increment 1); SWB 0x30 (kg, at rest, gross) with bit 3 (0x08) set
//              while the weight moves and bit 1 (0x02) when it is negative; SWC ' ' (0x20); the
//              checksum is the two's complement of the 7-bit sum of everything before it
//              ("\x02-0 018420000000\r" + checksum = 18.420 kg at rest)
//   digitron   STX, 'E' stable or 'O' moving, 6 digits (3 decimals), ETX ("\x02E018420\x03")
//   colchetes  "[018.420]" stable, "[U018.420]" moving, CR LF
//   sequencia  STX, the weighing's number in 4 digits, a blank, 6 digits (3 decimals), CR
//              ("\x020007 018420\r"); a new number for every box

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "PseudoTerminal.h"

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace expedicao::sim {

enum class ModeloBalanca { Generica, Lider, Toledo, Digitron, Colchetes, Sequencia };

std::optional<ModeloBalanca> modeloDoNome(const QString& nome);
QString nomeDoModelo(ModeloBalanca m);

// One frame of the model.
QByteArray quadroBalanca(ModeloBalanca modelo, double peso, bool estavel, int sequencia = 1,
                         QChar decimal = QLatin1Char('.'));

// The weight on the scale over time: boxes of the given weights are put on and taken off in
// turn. Each cycle: empty, the box being put on (moving), the box at rest (stable), taken off
// (moving).
struct PerfilPeso {
    QList<double> pesos = {18.420, 22.350, 15.785, 24.100};
    int vazioMs = 2000;
    int subindoMs = 1500;
    int estavelMs = 4000;
    int descendoMs = 800;

    struct Leitura {
        double peso = 0;
        bool estavel = true;
        int pesagem = 1;  // the number of the box, from 1
    };
    Leitura leitura(qint64 ms) const;
    int cicloMs() const { return vazioMs + subindoMs + estavelMs + descendoMs; }
};

class SimuladorBalanca : public QObject {
    Q_OBJECT
public:
    explicit SimuladorBalanca(ModeloBalanca modelo, QObject* parent = nullptr);
    ~SimuladorBalanca() override;

    PerfilPeso perfil;
    QChar decimal = QLatin1Char('.');  // the decimal mark of LIDER frames

    // A frame every `intervaloMs`, from now on.
    bool iniciarPty(const QString& link = {}, int intervaloMs = 200);
    bool iniciarTcp(quint16 porta, int intervaloMs = 200);
    void parar();

    QString caminho() const { return pty_.caminho(); }
    quint16 porta() const;

    // The frame of the moment (also what the timer sends).
    QByteArray quadroAtual() const;

signals:
    void quadroEnviado(const QByteArray& quadro);

private:
    void enviar();

    ModeloBalanca modelo_;
    PseudoTerminal pty_;
    QTcpServer* servidor_ = nullptr;
    QList<QPointer<QTcpSocket>> clientes_;
    QTimer* timer_ = nullptr;
    QElapsedTimer relogio_;
};

}  // namespace expedicao::sim
