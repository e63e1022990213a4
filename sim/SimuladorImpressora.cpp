/*
 * Gathers the bytes of each loopback TCP connection and, when the connection ends, turns them into
 * at most one job. Normal connections are Qt sockets that run through novaConexao and encerrar;
 * the other modes work on the bare descriptor through conexaoBruta, lerBruta and fecharBruta. Both
 * paths end in terminou, which stores the job, has gravar write it and emits the signal. abertos_
 * and brutas_ hold the live connections, and an entry is taken out before its connection is
 * closed, so a late or repeated close finds nothing to do.
 */
#include "SimuladorImpressora.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cerrno>
#include <functional>

namespace expedicao::sim {

namespace {

// A server that hands the accepted descriptor over, for the modes that read it by hand.
class ServidorBruto : public QTcpServer {
public:
    ServidorBruto(QObject* pai, std::function<void(int)> bruta)
        : QTcpServer(pai), bruta_(std::move(bruta)) {}

protected:
    // A descriptor handed to bruta_ is not wrapped in a QTcpSocket or queued as pending, so
    // whoever receives it must close it.
    void incomingConnection(qintptr fd) override {
        if (bruta_)
            bruta_(int(fd));
        else
            QTcpServer::incomingConnection(fd);
    }

private:
    std::function<void(int)> bruta_;
};

}  // namespace

SimuladorImpressora::SimuladorImpressora(QObject* parent) : QObject(parent) {}

// Raw descriptors belong to no Qt object, so parar() has to close them here; child ownership would
// not.
SimuladorImpressora::~SimuladorImpressora() { parar(); }

bool SimuladorImpressora::iniciar(quint16 porta) {
    parar();
    std::function<void(int)> bruta;
    // The choice between sockets and raw descriptors is made here for as long as the server
    // listens, so modo has to be set before iniciar.
    if (modo != Modo::Normal) bruta = [this](int fd) { conexaoBruta(fd); };
    servidor_ = new ServidorBruto(this, std::move(bruta));
    if (!servidor_->listen(QHostAddress::LocalHost, porta)) {
        delete servidor_;
        servidor_ = nullptr;
        return false;
    }
    if (modo != Modo::Normal) {
        // Accepted connections take the listening socket's receive buffer.
        const int tamanho = bufferRecepcao;
        ::setsockopt(int(servidor_->socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &tamanho,
                     sizeof tamanho);
    }
    connect(servidor_, &QTcpServer::newConnection, this, &SimuladorImpressora::novaConexao);
    return true;
}

void SimuladorImpressora::parar() {
    // Jobs under way are dropped: their peers see the connection reset.
    const auto sockets = abertos_.keys();
    abertos_.clear();
    for (QTcpSocket* s : sockets) {
        // abort() emits disconnected, which would otherwise lead back into encerrar.
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
    // keys() is a copy, which lets fecharBruta erase entries during the loop. Bytes already read
    // from these connections still become jobs.
    for (int fd : brutas_.keys()) fecharBruta(fd, true);
    delete servidor_;
    servidor_ = nullptr;
}

quint16 SimuladorImpressora::porta() const { return servidor_ ? servidor_->serverPort() : 0; }

void SimuladorImpressora::novaConexao() {
    // One signal may stand for several waiting connections, hence the loop. In the raw modes
    // nothing is pending and it ends at once.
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
        // Started before any byte arrives, so a silent connection is also closed after silencioMs.
        silencio->start();
    }
}

// Reached from the peer's close or from the silence timer, whichever comes first; the second call
// finds no entry. The socket is released with deleteLater because one of its own signals, or its
// child timer's, may be running.
void SimuladorImpressora::encerrar(QTcpSocket* s) {
    auto it = abertos_.find(s);
    if (it == abertos_.end()) return;
    Trabalho t = *it;
    abertos_.erase(it);
    t.bytes += s->readAll();
    s->disconnect(this);
    s->abort();
    s->deleteLater();
    // Comes last, so a slot that calls parar() no longer meets this connection.
    terminou(t.bytes);
}

void SimuladorImpressora::terminou(const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    trabalhos_.append(bytes);
    emit trabalhoRecebido(bytes, gravar(bytes));
}

void SimuladorImpressora::conexaoBruta(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    const int tamanho = bufferRecepcao;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &tamanho, sizeof tamanho);
    Bruta b;
    switch (modo) {
        case Modo::Normal:
        case Modo::NaoLe:
            break;
        case Modo::LeEReinicia: {
            auto* aviso = new QSocketNotifier(fd, QSocketNotifier::Read, this);
            connect(aviso, &QSocketNotifier::activated, this, [this, fd] { lerBruta(fd); });
            b.leitor = aviso;
            break;
        }
        case Modo::LeDevagar: {
            auto* ritmo = new QTimer(this);
            ritmo->setInterval(20);
            connect(ritmo, &QTimer::timeout, this, [this, fd] { lerBruta(fd); });
            ritmo->start();
            b.leitor = ritmo;
            break;
        }
    }
    // The reader fires only from the event loop, so the entry is in place before lerBruta looks
    // for it.
    brutas_.insert(fd, b);
}

// Reads without blocking until the limit is reached or the socket is empty. With
// bytesAntesDoReinicio at 12 and 5 bytes already held, the limit is 7. The default rate of 1048576
// gives 20971 bytes per 20 ms tick, and rates below 100 give one byte per tick.
void SimuladorImpressora::lerBruta(int fd) {
    auto it = brutas_.find(fd);
    if (it == brutas_.end()) return;
    // What may be read now: up to the reset, or a tick's share of the rate.
    const qint64 limite = modo == Modo::LeEReinicia ? bytesAntesDoReinicio - it->bytes.size()
                                                    : qMax<qint64>(1, bytesPorSegundo * 20 / 1000);
    qint64 lidos = 0;
    char buffer[65536];
    while (lidos < limite) {
        const ssize_t n =
            ::read(fd, buffer, size_t(qMin<qint64>(qint64(sizeof buffer), limite - lidos)));
        if (n > 0) {
            it->bytes.append(buffer, n);
            lidos += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        fecharBruta(fd, false);  // the peer closed (or the connection failed)
        return;
    }
    if (modo == Modo::LeEReinicia && it->bytes.size() >= bytesAntesDoReinicio) {
        if (atrasoReinicioMs <= 0) {
            fecharBruta(fd, true);
            return;
        }
        // Nothing more is read; the reset comes a moment later (not at all if the connection
        // is closed before: the timer goes with its notifier).
        auto* aviso = qobject_cast<QSocketNotifier*>(it->leitor);
        // Unread bytes would keep firing an enabled notifier, and each call would arm another
        // reset.
        aviso->setEnabled(false);
        QTimer::singleShot(atrasoReinicioMs, aviso, [this, fd] { fecharBruta(fd, true); });
    }
}

void SimuladorImpressora::fecharBruta(int fd, bool reiniciar) {
    auto it = brutas_.find(fd);
    if (it == brutas_.end()) return;
    const Bruta b = *it;
    // Erased before the close because the system may give the same descriptor number to the next
    // connection, which needs a fresh entry.
    brutas_.erase(it);
    // The reader may be the very notifier or timer whose signal brought us here.
    if (auto* aviso = qobject_cast<QSocketNotifier*>(b.leitor)) aviso->setEnabled(false);
    if (auto* ritmo = qobject_cast<QTimer*>(b.leitor)) ritmo->stop();
    if (b.leitor) b.leitor->deleteLater();
    if (reiniciar) {
        // Closing with a zero linger time resets the connection.
        const linger l{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    }
    ::close(fd);
    terminou(b.bytes);
}

QString SimuladorImpressora::gravar(const QByteArray& bytes) {
    if (pasta.isEmpty()) return {};
    QDir dir(pasta);
    if (!dir.mkpath(QStringLiteral("."))) return {};
    // Zero means the folder has not been scanned yet. If job-0007.prn is the highest match, the
    // next file is job-0008.prn; names without a plain number are ignored.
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
