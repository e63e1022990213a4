/*
 * Gathers the bytes of each loopback connection in a buffer of its own and cuts complete requests
 * out of it. A request is recorded, announced by the signal and then given to the handler, whose
 * answer decides between replying now, replying later, staying silent and dropping the connection.
 * The handler runs inside the read slot, so a slow one holds up the other connections too.
 */
#include "ServidorHttp.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace expedicao::sim {

QByteArray textoStatus(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 409:
            return "Conflict";
        case 422:
            return "Unprocessable Entity";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

ServidorHttp::ServidorHttp(QObject* parent) : QObject(parent), servidor_(new QTcpServer(this)) {
    connect(servidor_, &QTcpServer::newConnection, this, &ServidorHttp::novaConexao);
    tratador_ = [](const Requisicao&) {
        Resposta r;
        r.corpo = "{}";
        return r;
    };
}

ServidorHttp::~ServidorHttp() = default;

bool ServidorHttp::iniciar(quint16 porta) {
    return servidor_->listen(QHostAddress::LocalHost, porta);
}

quint16 ServidorHttp::porta() const { return servidor_->serverPort(); }

QString ServidorHttp::url() const { return QStringLiteral("http://127.0.0.1:%1").arg(porta()); }

void ServidorHttp::definirTratador(std::function<Resposta(const Requisicao&)> tratador) {
    tratador_ = std::move(tratador);
}

void ServidorHttp::novaConexao() {
    while (QTcpSocket* s = servidor_->nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, this, [this, s] { lerDados(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            // Buffers are keyed by socket address, so the entry must go with the socket; a later
            // socket at the same address would inherit its leftover bytes.
            buffers_.remove(s);
            s->deleteLater();
        });
    }
}

void ServidorHttp::lerDados(QTcpSocket* s) {
    QByteArray& buf = buffers_[s];
    buf += s->readAll();
    // One read may bring part of a request or several of them. The loop takes out the complete
    // ones and leaves the rest in the buffer for the next readyRead.
    for (;;) {
        const qsizetype fimCabecalho = buf.indexOf("\r\n\r\n");
        if (fimCabecalho < 0) return;
        const QList<QByteArray> linhas = buf.left(fimCabecalho).split('\n');
        Requisicao r;
        const QList<QByteArray> primeira = linhas.value(0).trimmed().split(' ');
        r.metodo = QString::fromLatin1(primeira.value(0));
        r.caminho = QString::fromLatin1(primeira.value(1));
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            const QByteArray l = linhas[i].trimmed();
            const qsizetype dp = l.indexOf(':');
            if (dp > 0)
                r.cabecalhos.insert(l.left(dp).trimmed().toLower(), l.mid(dp + 1).trimmed());
        }
        // A missing length counts as 0, so the request ends at the blank line. With the header
        // ending at 60 and a length of 10, 74 bytes are needed.
        const qsizetype tamanho = r.cabecalho("content-length").toLongLong();
        if (buf.size() < fimCabecalho + 4 + tamanho) return;  // body not complete yet
        r.corpo = buf.mid(fimCabecalho + 4, tamanho);
        buf.remove(0, fimCabecalho + 4 + tamanho);

        requisicoes_.append(r);
        emit requisicaoRecebida(r);
        const Resposta resposta = tratador_(r);
        if (resposta.semResposta) continue;
        if (resposta.fecharConexao) {
            // abort emits disconnected at once, which removes this socket's buffer; `buf` then
            // refers to nothing, so the loop must end here.
            s->abort();
            return;
        }
        if (resposta.atrasoMs > 0) {
            // The client may leave during the delay; the pointer is then null once the socket is
            // deleted, and the answer is dropped.
            QPointer<QTcpSocket> alvo(s);
            QTimer::singleShot(resposta.atrasoMs, this, [this, alvo, resposta] {
                if (alvo) responder(alvo, resposta);
            });
        } else {
            responder(s, resposta);
        }
    }
}

void ServidorHttp::responder(QTcpSocket* s, const Resposta& r) {
    QByteArray saida =
        "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + textoStatus(r.status) + "\r\n";
    saida += "Content-Type: " + r.tipo + "\r\n";
    saida += "Content-Length: " + QByteArray::number(r.corpo.size()) + "\r\n";
    for (auto it = r.cabecalhos.cbegin(); it != r.cabecalhos.cend(); ++it)
        saida += it.key() + ": " + it.value() + "\r\n";
    saida += "\r\n" + r.corpo;
    s->write(saida);
    s->flush();
}

}  // namespace expedicao::sim
