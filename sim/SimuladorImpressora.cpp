/*
 * Collects the bytes of each connection as one print job and ends it when the peer disconnects or
 * the silence timer fires. Both ways lead to encerrar, which takes the job out of abertos_, keeps
 * its bytes, has gravar write them to the folder and only then emits the signal. Stopping the
 * printer drops open jobs without recording them.
 */
#include "SimuladorImpressora.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace expedicao::sim {

SimuladorImpressora::SimuladorImpressora(QObject* parent) : QObject(parent) {}

SimuladorImpressora::~SimuladorImpressora() { parar(); }

bool SimuladorImpressora::iniciar(quint16 porta) {
    parar();
    servidor_ = new QTcpServer(this);
    if (!servidor_->listen(QHostAddress::LocalHost, porta)) {
        delete servidor_;
        servidor_ = nullptr;
        return false;
    }
    connect(servidor_, &QTcpServer::newConnection, this, &SimuladorImpressora::novaConexao);
    return true;
}

void SimuladorImpressora::parar() {
    // Jobs under way are dropped: their peers see the connection reset.
    const auto sockets = abertos_.keys();
    abertos_.clear();
    for (QTcpSocket* s : sockets) {
        // abort emits disconnected, so the slots are detached first to keep encerrar out of the
        // shutdown.
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
    delete servidor_;
    servidor_ = nullptr;
}

quint16 SimuladorImpressora::porta() const { return servidor_ ? servidor_->serverPort() : 0; }

void SimuladorImpressora::novaConexao() {
    while (QTcpSocket* s = servidor_->nextPendingConnection()) {
        auto* silencio = new QTimer(s);
        silencio->setSingleShot(true);
        silencio->setInterval(silencioMs);
        abertos_.insert(s, Trabalho{{}, silencio});
        connect(s, &QTcpSocket::readyRead, this, [this, s] {
            auto it = abertos_.find(s);
            if (it == abertos_.end()) return;
            it->bytes += s->readAll();
            it->silencio->start();
        });
        connect(s, &QTcpSocket::disconnected, this, [this, s] { encerrar(s); });
        connect(silencio, &QTimer::timeout, this, [this, s] { encerrar(s); });
        // Started before any byte arrives, so a peer that connects and stays silent is closed too;
        // each read restarts the wait.
        silencio->start();
    }
}

void SimuladorImpressora::encerrar(QTcpSocket* s) {
    auto it = abertos_.find(s);
    if (it == abertos_.end()) return;
    Trabalho t = *it;
    // Removed before the socket is aborted, so a timeout and a disconnection cannot record the
    // same job twice.
    abertos_.erase(it);
    t.bytes += s->readAll();
    s->disconnect(this);
    s->abort();
    s->deleteLater();
    if (t.bytes.isEmpty()) return;
    trabalhos_.append(t.bytes);
    emit trabalhoRecebido(t.bytes, gravar(t.bytes));
}

QString SimuladorImpressora::gravar(const QByteArray& bytes) {
    if (pasta.isEmpty()) return {};
    QDir dir(pasta);
    if (!dir.mkpath(QStringLiteral("."))) return {};
    // The folder is scanned while no number has been given out; afterwards the count goes on in
    // memory. If the highest file is job-0007.prn, the next is job-0008.prn.
    if (proximo_ == 0) {
        static const QRegularExpression nome(QStringLiteral("^job-([0-9]+)\\.prn$"));
        for (const QString& f : dir.entryList({QStringLiteral("job-*.prn")}, QDir::Files)) {
            const auto m = nome.match(f);
            if (m.hasMatch()) proximo_ = qMax(proximo_, m.captured(1).toInt());
        }
    }
    const QString arquivo =
        dir.filePath(QStringLiteral("job-%1.prn").arg(++proximo_, 4, 10, QLatin1Char('0')));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return {};
    return arquivo;
}

}  // namespace expedicao::sim
