/*
 * Turns elapsed time into a weight, the weight into a frame of the chosen model, and sends that
 * frame at each timer tick. PerfilPeso computes the reading from the milliseconds alone, so the
 * same instant gives the same frame on every run. One transport is active at a time: a TCP server
 * when servidor_ is set, else the pseudo-terminal. Both starts call parar first and restart the
 * clock, so a run begins with an empty scale and the first box.
 */
#include "SimuladorBalanca.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace expedicao::sim {

namespace {
const char kStx = '\x02';
const char kEtx = '\x03';

// The weight in grams as `digitos` digits (a negative weight keeps its sign in front).
QByteArray gramas(double peso, int digitos) {
    const long long g = std::llround(std::fabs(peso) * 1000.0);
    QByteArray r = QByteArray::number(g).rightJustified(digitos, '0', true);
    // The sign takes the place of the first digit to keep the width: -0.5 kg in 6 digits is
    // "-00500". A weight that rounds to zero gets no sign.
    if (peso < 0 && g != 0) r[0] = '-';
    return r;
}
}  // namespace

std::optional<ModeloBalanca> modeloDoNome(const QString& nome) {
    // Matches in any letter case against nomeDoModelo, so names are written in one place; a new
    // model must join this list to be found.
    const QString n = nome.toLower();
    for (ModeloBalanca m :
         {ModeloBalanca::Generica, ModeloBalanca::Lider, ModeloBalanca::Toledo,
          ModeloBalanca::Digitron, ModeloBalanca::Colchetes, ModeloBalanca::Sequencia})
        if (nomeDoModelo(m) == n) return m;
    return std::nullopt;
}

QString nomeDoModelo(ModeloBalanca m) {
    switch (m) {
        case ModeloBalanca::Generica:
            return QStringLiteral("generica");
        case ModeloBalanca::Lider:
            return QStringLiteral("lider");
        case ModeloBalanca::Toledo:
            return QStringLiteral("toledo");
        case ModeloBalanca::Digitron:
            return QStringLiteral("digitron");
        case ModeloBalanca::Colchetes:
            return QStringLiteral("colchetes");
        case ModeloBalanca::Sequencia:
            return QStringLiteral("sequencia");
    }
    return {};
}

// `sequencia` matters only to Sequencia and `decimal` only to Lider; the other models ignore them.
QByteArray quadroBalanca(ModeloBalanca modelo, double peso, bool estavel, int sequencia,
                         QChar decimal) {
    QByteArray q;
    switch (modelo) {
        case ModeloBalanca::Generica:
            q += kStx;
            q += estavel ? 'S' : 'M';
            q += gramas(peso, 6);
            q += '\r';
            break;
        case ModeloBalanca::Lider: {
            QByteArray w = QByteArray::number(std::fabs(peso), 'f', 3).rightJustified(7, '0');
            if (peso < 0) w[0] = '-';
            // Replaced after padding, one character for another, so the width stays 7: 18.42
            // becomes "018.420", then "018,420" with a comma.
            w.replace('.', QString(decimal).toLatin1());
            q += kStx;
            q += estavel ? 'E' : 'I';
            q += w;
            q += kEtx;
            break;
        }
        case ModeloBalanca::Toledo: {
            const long long g = std::llround(std::fabs(peso) * 1000.0);
            char swb = 0x30;  // always 1, kg
            if (!estavel) swb |= 0x08;
            if (peso < 0 && g != 0) swb |= 0x02;
            if (g > 999999) swb |= 0x04;  // over capacity
            q += kStx;
            q += char(0x2D);  // always 1, increment 1, "XXX.XXX"
            q += swb;
            q += char(0x20);
            // Six digits hold at most 999.999 kg; a heavier load shows that limit, with bit 2 of
            // SWB set above.
            q += QByteArray::number(std::min(g, 999999LL)).rightJustified(6, '0');
            q += "000000";
            q += '\r';
            int soma = 0;
            for (char c : q) soma += static_cast<unsigned char>(c);
            // Must come after the CR, which counts in the sum. For 18.420 kg at rest the sum is
            // 731 and the checksum 37: together 768, a multiple of 128.
            q += char(-soma & 0x7F);
            break;
        }
        case ModeloBalanca::Digitron:
            q += kStx;
            q += estavel ? 'E' : 'O';
            q += gramas(peso, 6);
            q += kEtx;
            break;
        case ModeloBalanca::Colchetes: {
            QByteArray w = QByteArray::number(std::fabs(peso), 'f', 3).rightJustified(7, '0');
            if (peso < 0) w[0] = '-';
            q += '[';
            if (!estavel) q += 'U';
            q += w;
            q += "]\r\n";
            break;
        }
        case ModeloBalanca::Sequencia:
            q += kStx;
            // Four digits: the number after 9999 is sent as 0000.
            q += QByteArray::number(sequencia % 10000).rightJustified(4, '0');
            q += ' ';
            q += gramas(peso, 6);
            q += '\r';
            break;
    }
    return q;
}

PerfilPeso::Leitura PerfilPeso::leitura(qint64 ms) const {
    Leitura r;
    // No boxes or a cycle of no length reads as an empty, stable scale; this also keeps the
    // divisions below from dividing by zero.
    if (pesos.isEmpty() || cicloMs() <= 0) return r;
    // The default cycle is 8300 ms, so at 10000 ms `ciclo` is 1 and `t` 1700: box 2, of 22.350 kg,
    // with the scale still empty.
    const qint64 ciclo = ms / cicloMs();
    qint64 t = ms % cicloMs();
    r.pesagem = int(ciclo) + 1;
    const double alvo = pesos.at(int(ciclo % pesos.size()));
    // A wobble that dies out as the box comes to rest (the same on every run).
    auto oscila = [](qint64 instante, double amplitude) {
        return amplitude * std::sin(double(instante) / 37.0) * std::cos(double(instante) / 91.0);
    };
    if (t < vazioMs) return r;
    t -= vazioMs;
    if (t < subindoMs) {
        // The factor 1.3 brings the weight to its target after about 77% of the rise, while the
        // wobble shrinks from 1.52 to 0.02 kg. There is no floor at zero here, so early readings
        // can be negative.
        const double fracao = double(t) / subindoMs;
        r.peso = std::round((alvo * std::min(1.0, fracao * 1.3) +
                             oscila(ms, 1.5 * (1.0 - fracao) + 0.02)) *
                            1000.0) /
                 1000.0;
        r.estavel = false;
        return r;
    }
    t -= subindoMs;
    if (t < estavelMs) {
        r.peso = alvo;
        return r;
    }
    t -= estavelMs;
    // Halfway down, an 18.420 kg box reads 9.210 kg plus or minus at most 0.8; the floor at zero
    // keeps the wobble from turning the end negative.
    const double fracao = double(t) / std::max(1, descendoMs);
    r.peso = std::round(std::max(0.0, alvo * (1.0 - fracao) + oscila(ms, 0.8)) * 1000.0) / 1000.0;
    r.estavel = false;
    return r;
}

SimuladorBalanca::SimuladorBalanca(ModeloBalanca modelo, QObject* parent)
    : QObject(parent), modelo_(modelo) {
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, [this] { enviar(); });
}

SimuladorBalanca::~SimuladorBalanca() { parar(); }

bool SimuladorBalanca::iniciarPty(const QString& link, int intervaloMs) {
    parar();
    if (!pty_.abrir(link)) return false;
    relogio_.start();
    timer_->start(intervaloMs);
    return true;
}

bool SimuladorBalanca::iniciarTcp(quint16 porta, int intervaloMs) {
    parar();
    servidor_ = new QTcpServer(this);
    if (!servidor_->listen(QHostAddress::LocalHost, porta)) {
        delete servidor_;
        servidor_ = nullptr;
        return false;
    }
    connect(servidor_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = servidor_->nextPendingConnection()) {
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            clientes_.append(s);
        }
    });
    relogio_.start();
    timer_->start(intervaloMs);
    return true;
}

// Also works when nothing was started, as both starts and the destructor rely on it. Clients are
// aborted before the server is deleted, because their sockets are its children and go with it.
void SimuladorBalanca::parar() {
    timer_->stop();
    pty_.fechar();
    for (const auto& c : clientes_)
        if (c) c->abort();
    clientes_.clear();
    delete servidor_;
    servidor_ = nullptr;
}

quint16 SimuladorBalanca::porta() const { return servidor_ ? servidor_->serverPort() : 0; }

QByteArray SimuladorBalanca::quadroAtual() const {
    // Before the first start the clock is not valid, and the frame is that of instant 0.
    const PerfilPeso::Leitura l = perfil.leitura(relogio_.isValid() ? relogio_.elapsed() : 0);
    return quadroBalanca(modelo_, l.peso, l.estavel, l.pesagem, decimal);
}

void SimuladorBalanca::enviar() {
    const QByteArray q = quadroAtual();
    if (servidor_) {
        // Sockets delete themselves after disconnecting, which leaves null pointers here; they
        // must go before the loop below writes through them.
        clientes_.removeIf([](const QPointer<QTcpSocket>& c) { return c.isNull(); });
        for (const auto& c : clientes_) c->write(q);
    } else {
        pty_.escrever(q);
    }
    emit quadroEnviado(q);
}

}  // namespace expedicao::sim
