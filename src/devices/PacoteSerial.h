#pragma once

// Cuts the byte stream of a serial port (or of a socket) into packets between a start string and
// a stop string, as the scale and reader lines deliver them. Bytes are read as Latin-1: scale
// frames and reader codes are single-byte text.

#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QString>

namespace expedicao {

class PacoteSerial : public QObject {
    Q_OBJECT
public:
    explicit PacoteSerial(QObject* parent = nullptr);

    // The device read; nullptr detaches (what is buffered is dropped). The packetiser does not
    // own it.
    void setPorta(QIODevice* porta);
    QIODevice* porta() const { return porta_.data(); }

    // Empty start string: a packet begins with the first byte after the previous packet.
    // Empty stop string: a packet ends where the next start string begins (or, without either,
    // each chunk read is one packet).
    void setStartString(const QString& s) { inicio_ = s; }
    void setStopString(const QString& s) { fim_ = s; }
    QString startString() const { return inicio_; }
    QString stopString() const { return fim_; }
    // Whether a packet keeps its start and stop strings (the scale's frames do, the reader's
    // lines do not).
    void setIncluiDelimitadores(bool v) { incluiDelimitadores_ = v; }
    // Bytes held without finding the end of a packet beyond which the oldest are dropped: a line
    // that never ends cannot grow the buffer for ever, and a dropped part is never delivered.
    void setTamanhoMaximo(int v) { tamanhoMaximo_ = v; }
    int tamanhoMaximo() const { return tamanhoMaximo_; }

    // NUL bytes received are dropped while this is on.
    void setDescartaNulos(bool v) { descartaNulos_ = v; }
    bool descartaNulos() const { return descartaNulos_; }

    // Feeds bytes as if read from the device (the device's readyRead calls it too).
    void receber(const QByteArray& dados);
    // Drops what is buffered.
    void limpar() { buffer_.clear(); }

    static constexpr int kTamanhoMaximoPadrao = 4096;

signals:
    void pacote(const QString& texto);

private:
    void lerPorta();
    void extrair();

    QPointer<QIODevice> porta_;
    QMetaObject::Connection conexao_;
    QString inicio_;
    QString fim_;
    bool incluiDelimitadores_ = true;
    bool descartaNulos_ = false;
    int tamanhoMaximo_ = kTamanhoMaximoPadrao;
    QString buffer_;
    // Inside extrair(): a packet handler that reads the device again only appends.
    bool extraindo_ = false;
    // After an overlong line without a start string: the rest of that line is dropped too.
    bool descartandoAteFim_ = false;
};

}  // namespace expedicao
