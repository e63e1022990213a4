#pragma once

// A simulated serial barcode reader: it types codes into a pseudo-terminal, each as one line
// ended by CR LF, as the station's readers send them.

#include <QObject>
#include <QStringList>

#include "PseudoTerminal.h"

class QTimer;

namespace expedicao::sim {

// The codes of a file: one per line (blank lines and lines starting with '#' skipped); in a
// Markdown file, the codes written between backquotes.
QStringList lerCodigos(const QString& arquivo);

class SimuladorLeitor : public QObject {
    Q_OBJECT
public:
    explicit SimuladorLeitor(QObject* parent = nullptr);

    // Opens the pseudo-terminal (linked at `link` when given).
    bool abrir(const QString& link = {});
    // Types `codigos` one every `intervaloMs` (again from the first when `repetir`).
    void iniciarCodigos(const QStringList& codigos, int intervaloMs, bool repetir = false);
    bool iniciar(const QString& link, const QStringList& codigos, int intervaloMs,
                 bool repetir = false);
    void parar();
    QString caminho() const { return pty_.caminho(); }
    PseudoTerminal& pty() { return pty_; }

    // One code as the reader sends it.
    static QByteArray linha(const QString& codigo);

signals:
    void codigoEnviado(const QString& codigo);
    void terminou();

private:
    PseudoTerminal pty_;
    QTimer* timer_ = nullptr;
    QStringList codigos_;
    int proximo_ = 0;
    bool repetir_ = false;
};

}  // namespace expedicao::sim
