/*
 * Opens a pseudo-terminal pair, keeps both descriptors and can publish the slave under a symbolic
 * link. Writing and reading go through the master and need a successful abrir first; without an
 * open pair they return false, 0 or an empty array. fechar undoes everything, so abrir calls it to
 * start afresh, and so does the destructor.
 */
#include "PseudoTerminal.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>

namespace expedicao::sim {

PseudoTerminal::~PseudoTerminal() { fechar(); }

bool PseudoTerminal::abrir(const QString& link) {
    fechar();
    char nome[256] = {};
    if (::openpty(&mestre_, &escravo_, nome, nullptr, nullptr) != 0) {
        mestre_ = escravo_ = -1;
        return false;
    }
    // Raw: no echo, no line editing, bytes as they are. The slave stays open here so that the
    // module may close and reopen its end without the master seeing a hang-up.
    termios t{};
    if (::tcgetattr(escravo_, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(escravo_, TCSANOW, &t);
    }
    ::fcntl(mestre_, F_SETFL, ::fcntl(mestre_, F_GETFL) | O_NONBLOCK);
    ::fcntl(mestre_, F_SETFD, FD_CLOEXEC);
    ::fcntl(escravo_, F_SETFD, FD_CLOEXEC);
    dispositivo_ = QString::fromLocal8Bit(nome);
    if (!link.isEmpty()) {
        // Creating a link fails when the path exists, so one left by an earlier run must go first.
        QFile::remove(link);
        if (!QFile::link(dispositivo_, link)) {
            fechar();
            return false;
        }
        // Set only once the link exists: if linking fails, the fechar above finds link_ empty and
        // leaves that path alone.
        link_ = link;
    }
    return true;
}

void PseudoTerminal::fechar() {
    if (!link_.isEmpty()) QFile::remove(link_);
    link_.clear();
    if (mestre_ >= 0) ::close(mestre_);
    if (escravo_ >= 0) ::close(escravo_);
    mestre_ = escravo_ = -1;
    dispositivo_.clear();
}

bool PseudoTerminal::escrever(const QByteArray& dados) const {
    if (mestre_ < 0) return false;
    qsizetype feito = 0;
    while (feito < dados.size()) {
        const ssize_t n = ::write(mestre_, dados.constData() + feito, size_t(dados.size() - feito));
        // A full line gives -1 on the non-blocking master; the first `feito` bytes have gone out
        // even so.
        if (n <= 0) return false;
        feito += n;
    }
    return true;
}

qsizetype PseudoTerminal::escreverParte(const QByteArray& dados) const {
    if (mestre_ < 0 || dados.isEmpty()) return 0;
    const ssize_t n = ::write(mestre_, dados.constData(), size_t(dados.size()));
    return n > 0 ? qsizetype(n) : 0;
}

QByteArray PseudoTerminal::ler() const {
    QByteArray r;
    if (mestre_ < 0) return r;
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(mestre_, buf, sizeof buf);
        if (n <= 0) break;
        r.append(buf, n);
    }
    return r;
}

}  // namespace expedicao::sim
