/*
 * Reads codes from a file and types them into a pseudo-terminal, one per timer tick. The terminal
 * has to be opened with abrir before iniciarCodigos loads the list and starts the timer; iniciar
 * does both in that order. The tick handler and iniciarCodigos share codigos_, proximo_ and
 * repetir_, so a new list simply restarts the run from its first code.
 */
#include "SimuladorLeitor.h"

#include <QFile>
#include <QRegularExpression>
#include <QTimer>

namespace expedicao::sim {

QStringList lerCodigos(const QString& arquivo) {
    QStringList r;
    QFile f(arquivo);
    // A file that cannot be opened gives the same empty list as a file without codes.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return r;
    const bool markdown = arquivo.endsWith(QLatin1String(".md"), Qt::CaseInsensitive);
    static const QRegularExpression crase(QStringLiteral("`([^`\\s]+)`"));
    while (!f.atEnd()) {
        const QString linha = QString::fromUtf8(f.readLine()).trimmed();
        if (markdown) {
            for (auto it = crase.globalMatch(linha); it.hasNext();) r << it.next().captured(1);
            continue;
        }
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#'))) continue;
        r << linha;
    }
    return r;
}

QByteArray SimuladorLeitor::linha(const QString& codigo) { return codigo.toLatin1() + "\r\n"; }

SimuladorLeitor::SimuladorLeitor(QObject* parent) : QObject(parent) {
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, [this] {
        // The end is noticed one tick after the last code: two codes at 100 ms go out at 100 and
        // 200, and terminou comes at 300.
        if (proximo_ >= codigos_.size()) {
            if (!repetir_ || codigos_.isEmpty()) {
                timer_->stop();
                emit terminou();
                return;
            }
            proximo_ = 0;
        }
        const QString codigo = codigos_.at(proximo_++);
        pty_.escrever(linha(codigo));
        emit codigoEnviado(codigo);
    });
}

bool SimuladorLeitor::abrir(const QString& link) {
    parar();
    return pty_.abrir(link);
}

void SimuladorLeitor::iniciarCodigos(const QStringList& codigos, int intervaloMs, bool repetir) {
    codigos_ = codigos;
    proximo_ = 0;
    repetir_ = repetir;
    timer_->start(intervaloMs);
}

bool SimuladorLeitor::iniciar(const QString& link, const QStringList& codigos, int intervaloMs,
                              bool repetir) {
    if (!abrir(link)) return false;
    iniciarCodigos(codigos, intervaloMs, repetir);
    return true;
}

void SimuladorLeitor::parar() {
    timer_->stop();
    pty_.fechar();
}

}  // namespace expedicao::sim
