#pragma once

// A simulated network label printer: it listens on a TCP port of 127.0.0.1 as raw printers do on
// 9100 and keeps what it receives. Every connection is one job: the bytes received until the peer
// closes, or until `silencioMs` pass without a byte (the printer then closes the connection). It
// sends nothing back, as a label printer acknowledges nothing. A connection that closes without a
// byte (a port probe) is not a job.
//
// With a folder, every job is also written to it as job-0001.prn, job-0002.prn, ... (exact
// bytes), numbered after the highest job already in the folder, so a restart overwrites nothing.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace expedicao::sim {

class SimuladorImpressora : public QObject {
    Q_OBJECT
public:
    explicit SimuladorImpressora(QObject* parent = nullptr);
    ~SimuladorImpressora() override;

    // Where jobs are written (empty: kept in memory only). Set before the jobs arrive.
    QString pasta;
    int silencioMs = 2000;

    // Listens on 127.0.0.1; port 0 picks a free one. False when the port cannot be had.
    bool iniciar(quint16 porta = 0);
    void parar();
    quint16 porta() const;

    // Every job received, in the order the jobs ended, each the exact bytes.
    const QList<QByteArray>& trabalhos() const { return trabalhos_; }
    void limpar() { trabalhos_.clear(); }

signals:
    // A job ended; `arquivo` is the file it was written to (empty without a folder, or when the
    // file could not be written).
    void trabalhoRecebido(const QByteArray& bytes, const QString& arquivo);

private:
    void novaConexao();
    void encerrar(QTcpSocket* s);
    QString gravar(const QByteArray& bytes);

    QTcpServer* servidor_ = nullptr;
    struct Trabalho {
        QByteArray bytes;
        QTimer* silencio = nullptr;
    };
    QHash<QTcpSocket*, Trabalho> abertos_;
    QList<QByteArray> trabalhos_;
    int proximo_ = 0;
};

}  // namespace expedicao::sim
