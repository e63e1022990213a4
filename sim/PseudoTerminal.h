#pragma once

// A pseudo-terminal that plays a serial device: the module opens the slave's path (or a stable
// symbolic link to it) as its port, the simulator writes and reads on the master side.

#include <QByteArray>
#include <QString>

namespace expedicao::sim {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Opens the pair (the slave in raw mode, the master non-blocking); with `link`, also a
    // symbolic link at that path (replacing an old link) to the slave. False on failure.
    bool abrir(const QString& link = {});
    void fechar();

    // The path the module opens: the link when there is one, else the slave device.
    QString caminho() const { return link_.isEmpty() ? dispositivo_ : link_; }
    QString dispositivo() const { return dispositivo_; }
    int mestre() const { return mestre_; }

    // Writes what fits without blocking, as a line that nobody reads drops bytes; true when all
    // was written.
    bool escrever(const QByteArray& dados) const;
    // Writes what fits now; the number of bytes written (0 when the line is full).
    qsizetype escreverParte(const QByteArray& dados) const;
    // What the module wrote to the device (for instance the reader's beeps); never blocks.
    QByteArray ler() const;

private:
    int mestre_ = -1;
    int escravo_ = -1;
    QString dispositivo_;
    QString link_;
};

}  // namespace expedicao::sim
