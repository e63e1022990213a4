#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// A TCP relay on 127.0.0.1 between the module and the database server, so that a test can make
// the network fail for real (cut every connection, refuse new ones for a while, or let a COMMIT
// reach the server and lose the server's answer) and a benchmark can put the server a few
// milliseconds away and count the round trips a task costs. It runs on a thread of its own, since
// the client library blocks the caller's thread while it waits for the server; it never blocks
// on one side: reads and writes are non-blocking, and what a side is not ready to take waits in
// that direction's queue.
//
// It relays bytes as they come; it only looks for the frame of a simple-query COMMIT
// ('Q', length 11, "COMMIT\0") in what the client sends and for its CommandComplete in what the
// server answers, so the relayed connection must not use TLS (sslmode=disable).
//
// When one side closes, what was already read from it is still delivered to the other side (at
// its time), then both are closed. derrubarConexoes drops what is still queued, as a cut line does.
class ProxyTcp {
public:
    ProxyTcp(const QString& hostDestino, int portaDestino);
    ~ProxyTcp();
    ProxyTcp(const ProxyTcp&) = delete;
    ProxyTcp& operator=(const ProxyTcp&) = delete;

    // The port the relay listens on.
    int porta() const { return porta_; }

    // Closes every relayed connection at once, as a server that went away would; returns once
    // they are closed.
    void derrubarConexoes();
    // While set, a new connection is closed as soon as it is accepted (the server is down).
    void recusarConexoes(bool recusar);
    // The next COMMIT goes to the server; its answer is read and thrown away, and the client's
    // connection is then cut: the transaction is committed, the client never learns it.
    void perderRespostaDoCommit();
    // Whether an answer to a COMMIT was lost that way.
    bool respostaDoCommitPerdida() const { return commitPerdido_.load(); }
    // The same for the next statement whose bytes, as the client sends them, hold every one of
    // `marcas` (its parameters travel as text): it goes to the server, which runs it to its end
    // (outside a transaction, committed); the answer is read and thrown away up to the server's
    // ready-for-query, and the client's connection is then cut.
    void perderRespostaDe(const QList<QByteArray>& marcas);
    bool respostaPerdida() const { return respostaPerdida_.load(); }

    // Network latency: every chunk read from either side is delivered to the other that long
    // after it was read (1 ms each way makes a 2 ms round trip). Each direction keeps its order,
    // and each chunk waits for its own time only: a chunk is never held back behind the delay of
    // a later one, and one direction never waits for the other. Applies to chunks read from now
    // on; zero (the default) relays at once. A negative value counts as zero.
    void definirAtraso(std::chrono::microseconds porSentido);

    // Round trips: how many times a client started sending after its server had answered. Bytes
    // a client sends in several chunks with no server bytes in between count once, and so do the
    // first bytes of a connection; the server's bytes are what ends a trip, whatever they are (an
    // answer, a notice). Counted over every connection relayed since the last zerarViagens,
    // start-up and authentication included, at the moment the relay reads the client's bytes:
    // once a client has its answer, the trip that brought it is counted.
    qint64 viagens() const { return viagens_.load(); }
    void zerarViagens() { viagens_ = 0; }

private:
    using Relogio = std::chrono::steady_clock;
    struct Trecho {
        Relogio::time_point entrega;
        QByteArray dados;
    };
    // One direction of a relayed connection: what was read from one side, waiting for its time
    // or for the other side to take it.
    struct Sentido {
        std::deque<Trecho> fila;
        qsizetype enviados = 0;  // bytes of the first chunk already delivered
        bool origemFechada = false;
    };
    struct Par {
        int cliente = -1;
        int servidor = -1;
        bool aguardandoRespostaCommit = false;
        bool aguardandoRespostaMarcada = false;
        bool servidorRespondeu = true;  // the next client bytes start a round trip
        Sentido paraServidor;
        Sentido paraCliente;
    };
    void executar();
    void acordar();
    void fechar(Par& p);
    void ler(Par& p, bool doCliente, char* buf, size_t tamanho);
    // Delivers what is due in one direction; false when the receiving side failed.
    bool entregar(Sentido& s, int destino, Relogio::time_point agora);

    QByteArray hostDestino_;
    int portaDestino_ = 0;
    int escuta_ = -1;
    int porta_ = 0;
    int despertador_[2] = {-1, -1};
    std::atomic<bool> parar_{false};
    std::atomic<int> derrubadasPedidas_{0};
    std::atomic<int> derrubadasFeitas_{0};
    std::atomic<bool> recusar_{false};
    std::atomic<bool> perderCommit_{false};
    std::atomic<bool> commitPerdido_{false};
    std::mutex mutexMarcas_;
    QList<QByteArray> marcas_;  // under mutexMarcas_
    std::atomic<bool> perderMarcada_{false};
    std::atomic<bool> respostaPerdida_{false};
    std::atomic<std::int64_t> atrasoUs_{0};
    std::atomic<qint64> viagens_{0};
    std::vector<Par> pares_;  // the relay thread's own
    std::thread thread_;
};
