#pragma once

// A simulated network label printer: it listens on a TCP port of 127.0.0.1 as raw printers do on
// 9100 and keeps what it receives. Every connection is one job: the bytes received until the peer
// closes (or half-closes) its side, or until `silencioMs` pass without a byte; either way the
// printer then closes its own side gracefully, which is how the sender knows the job was taken.
// It sends nothing back, as a label printer acknowledges nothing. A connection that closes
// without a byte (a port probe) is not a job.
//
// With a folder, every job is also written to it as job-0001.prn, job-0002.prn, ... (exact
// bytes), numbered after the highest job already in the folder, so a restart overwrites nothing.
//
// Printers that misbehave, for the tests and the demo (`modo`, set before the connections come).
// In these modes the connection's receive buffer is `bufferRecepcao` bytes, as small as a
// printer's own, so the sender sees what the printer does not take:
// - NaoLe: accepts the connection and never reads a byte (a printer out of paper or hung); the
//   connection stays open until parar(). No job.
// - LeEReinicia: reads `bytesAntesDoReinicio` bytes, stops reading, and `atrasoReinicioMs` later
//   resets the connection (RST). What it read is a job. The delay lets the sender's queue drain
//   into the connection's buffer first, as a printer that dies a moment after the bytes came.
// - LeDevagar: reads `bytesPorSegundo` bytes a second until the peer closes; the bytes are a job.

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

    enum class Modo { Normal, NaoLe, LeEReinicia, LeDevagar };
    Modo modo = Modo::Normal;
    qint64 bytesAntesDoReinicio = 12;
    int atrasoReinicioMs = 0;
    qint64 bytesPorSegundo = 1 << 20;
    int bufferRecepcao = 4096;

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
    void conexaoBruta(int fd);
    void lerBruta(int fd);
    void fecharBruta(int fd, bool reiniciar);
    void terminou(const QByteArray& bytes);

    QTcpServer* servidor_ = nullptr;
    // Connections of the misbehaving modes, read on their descriptors.
    struct Bruta {
        QByteArray bytes;
        QObject* leitor = nullptr;  // the notifier or the timer that reads it
    };
    QHash<int, Bruta> brutas_;
    struct Trabalho {
        QByteArray bytes;
        QTimer* silencio = nullptr;
    };
    QHash<QTcpSocket*, Trabalho> abertos_;
    QList<QByteArray> trabalhos_;
    int proximo_ = 0;
};

}  // namespace expedicao::sim
