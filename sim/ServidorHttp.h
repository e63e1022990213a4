#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>

class QTcpServer;
class QTcpSocket;

namespace expedicao::sim {

// One request as it reached the server.
struct Requisicao {
    QString metodo;
    QString caminho;                          // path with its query string, as sent
    QMap<QByteArray, QByteArray> cabecalhos;  // names in lower case
    QByteArray corpo;

    QByteArray cabecalho(const QByteArray& nome) const { return cabecalhos.value(nome.toLower()); }
};

// The answer a handler gives.
struct Resposta {
    int status = 200;
    QByteArray corpo;
    QByteArray tipo = "application/json; charset=utf-8";
    QMap<QByteArray, QByteArray> cabecalhos;
    int atrasoMs = 0;            // answer only after this many milliseconds
    bool semResposta = false;    // accept the request and never answer (a peer that hangs)
    bool fecharConexao = false;  // drop the connection instead of answering
};

// A small HTTP/1.1 server on the loopback address, for the tests and the demo's simulated
// services. It records every request and answers through a handler (200 with "{}" by default).
class ServidorHttp : public QObject {
    Q_OBJECT
public:
    explicit ServidorHttp(QObject* parent = nullptr);
    ~ServidorHttp() override;

    // Listens on 127.0.0.1; port 0 picks a free one. Returns false when it cannot.
    bool iniciar(quint16 porta = 0);
    quint16 porta() const;
    QString url() const;  // "http://127.0.0.1:<port>"

    void definirTratador(std::function<Resposta(const Requisicao&)> tratador);
    const QList<Requisicao>& requisicoes() const { return requisicoes_; }
    void limpar() { requisicoes_.clear(); }

signals:
    void requisicaoRecebida(const expedicao::sim::Requisicao& r);

private:
    void novaConexao();
    void lerDados(QTcpSocket* s);
    void responder(QTcpSocket* s, const Resposta& r);

    QTcpServer* servidor_;
    std::function<Resposta(const Requisicao&)> tratador_;
    QList<Requisicao> requisicoes_;
    QMap<QTcpSocket*, QByteArray> buffers_;
};

QByteArray textoStatus(int status);

}  // namespace expedicao::sim
