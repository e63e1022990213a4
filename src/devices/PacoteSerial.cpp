#include "devices/PacoteSerial.h"

#include <QIODevice>
#include <algorithm>

namespace expedicao {

PacoteSerial::PacoteSerial(QObject* parent) : QObject(parent) {}

void PacoteSerial::setPorta(QIODevice* porta) {
    if (conexao_) disconnect(conexao_);
    conexao_ = {};
    porta_ = porta;
    buffer_.clear();
    descartandoAteFim_ = false;
    if (porta) conexao_ = connect(porta, &QIODevice::readyRead, this, [this] { lerPorta(); });
}

void PacoteSerial::lerPorta() {
    // What arrives while a packet's handler runs (a modal message) is read here once it
    // returns: the device does not announce it again.
    while (porta_ && porta_->bytesAvailable() > 0) {
        const QByteArray dados = porta_->readAll();
        if (dados.isEmpty()) break;
        QPointer<PacoteSerial> vivo(this);
        receber(dados);
        if (!vivo || extraindo_) return;
    }
}

void PacoteSerial::receber(const QByteArray& recebidos) {
    QByteArray dados = recebidos;
    if (descartaNulos_) dados.replace('\0', QByteArray());
    if (dados.isEmpty()) return;
    if (inicio_.isEmpty() && fim_.isEmpty()) {
        // Neither delimiter: what arrived is the packet.
        emit pacote(QString::fromLatin1(dados));
        return;
    }
    buffer_.append(QString::fromLatin1(dados));
    if (!extraindo_) extrair();
}

void PacoteSerial::extrair() {
    extraindo_ = true;
    const qsizetype resto = std::max(inicio_.size(), fim_.size()) - 1;
    for (;;) {
        if (descartandoAteFim_) {
            // The line outgrew the limit: everything up to its end is dropped.
            const qsizetype f = buffer_.indexOf(fim_);
            if (f < 0) {
                if (buffer_.size() > resto) buffer_.remove(0, buffer_.size() - resto);
                break;
            }
            buffer_.remove(0, f + fim_.size());
            descartandoAteFim_ = false;
            continue;
        }
        if (!inicio_.isEmpty()) {
            const qsizetype s = buffer_.indexOf(inicio_);
            if (s < 0) {
                // No packet starts here: keep only what may be the beginning of a start string.
                if (buffer_.size() > resto) buffer_.remove(0, buffer_.size() - resto);
                break;
            }
            buffer_.remove(0, s);
        }
        qsizetype corte = -1;    // where the packet ends (exclusive)
        qsizetype proximo = -1;  // where the buffer goes on
        if (!fim_.isEmpty()) {
            const qsizetype f = buffer_.indexOf(fim_, inicio_.size());
            if (!inicio_.isEmpty()) {
                // A start string before the end: the packet before it was cut; drop it.
                const qsizetype s2 = buffer_.indexOf(inicio_, inicio_.size());
                if (s2 >= 0 && (f < 0 || s2 < f)) {
                    buffer_.remove(0, s2);
                    continue;
                }
            }
            if (f >= 0) corte = proximo = f + fim_.size();
        } else {
            const qsizetype s2 = buffer_.indexOf(inicio_, inicio_.size());
            if (s2 >= 0) corte = proximo = s2;
        }
        if (corte < 0) {
            if (buffer_.size() > tamanhoMaximo_) {
                if (inicio_.isEmpty()) {
                    descartandoAteFim_ = true;
                } else {
                    // Without its start string what is left can never become a packet.
                    buffer_.remove(0, inicio_.size());
                }
                continue;
            }
            break;
        }
        QString texto = buffer_.left(corte);
        buffer_.remove(0, proximo);
        if (!incluiDelimitadores_) {
            if (!inicio_.isEmpty()) texto.remove(0, inicio_.size());
            if (!fim_.isEmpty() && texto.endsWith(fim_)) texto.chop(fim_.size());
        }
        // A handler may close the window that owns the packetiser.
        QPointer<PacoteSerial> vivo(this);
        emit pacote(texto);
        if (!vivo) return;
    }
    extraindo_ = false;
}

}  // namespace expedicao
