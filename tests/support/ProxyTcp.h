#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <thread>
#include <vector>

// A TCP relay on 127.0.0.1 between the module and the database server, so that a test can make
// the network fail for real: cut every connection, refuse new ones for a while, or let a COMMIT
// reach the server and lose the server's answer. It runs on a thread of its own, since the
// client library blocks the test's thread while it waits for the server.
//
// It relays bytes as they come; it only looks for the frame of a simple-query COMMIT
// ('Q', length 11, "COMMIT\0") in what the client sends and for its CommandComplete in what the
// server answers, so the relayed connection must not use TLS (sslmode=disable).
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

private:
    struct Par {
        int cliente = -1;
        int servidor = -1;
        bool aguardandoRespostaCommit = false;
    };
    void executar();
    void acordar();
    void fechar(Par& p);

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
    std::vector<Par> pares_;  // the relay thread's own
    std::thread thread_;
};
