/*
 * Relays bytes between local clients and the server from a single thread that owns the connections
 * and sleeps in ppoll. Each chunk read is stamped with a delivery time, queued for its direction
 * and sent when due. The public methods do not touch connections: they set atomics, or the marks
 * under a mutex, and write to a pipe that wakes the thread. To lose an answer, the client's
 * statement is let through, what the server sends back is discarded, and the pair is closed when
 * the awaited bytes appear.
 */
#include "support/ProxyTcp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// The length 11 counts itself (4) and "COMMIT" with its zero (7); the type byte makes 12. The size
// is given because the text holds zeros, and the literal is split because "\x0bC" would read C as
// another hex digit.
const QByteArray kCommit(
    "Q\0\0\0\x0b"
    "COMMIT\0",
    12);
const QByteArray kCommitConcluido(
    "C\0\0\0\x0b"
    "COMMIT\0",
    12);
// The server's ready-for-query ('Z', length 5): the end of its answer to a statement.
const QByteArray kProntoParaConsulta("Z\0\0\0\x05", 5);

int conectarDestino(const QByteArray& host, int porta) {
    addrinfo dica{};
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    if (getaddrinfo(host.constData(), QByteArray::number(porta).constData(), &dica, &lista) != 0)
        return -1;
    int fd = -1;
    // Tries each resolved address, IPv4 or IPv6, until one connects; a failed attempt resets fd to
    // -1, which keeps the loop going.
    for (addrinfo* a = lista; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(lista);
    if (fd >= 0) {
        const int um = 1;
        // Small protocol messages leave at once; holding them back to be merged would add to the
        // delays being measured.
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
    }
    return fd;
}

void naoBloquear(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Tells "try again later" from a real failure, for both recv and send; it must be called before
// anything else changes errno.
bool semDados() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

}  // namespace

ProxyTcp::ProxyTcp(const QString& hostDestino, int portaDestino)
    : hostDestino_(hostDestino.toLatin1()), portaDestino_(portaDestino) {
    escuta_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int um = 1;
    setsockopt(escuta_, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in end{};
    end.sin_family = AF_INET;
    end.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname reads back below, so several
    // relays can run side by side.
    end.sin_port = 0;
    if (::bind(escuta_, reinterpret_cast<sockaddr*>(&end), sizeof end) != 0 ||
        ::listen(escuta_, 16) != 0)
        qFatal("ProxyTcp: cannot listen: %s", strerror(errno));
    socklen_t tam = sizeof end;
    getsockname(escuta_, reinterpret_cast<sockaddr*>(&end), &tam);
    porta_ = ntohs(end.sin_port);
    if (::pipe(despertador_) != 0) qFatal("ProxyTcp: pipe: %s", strerror(errno));
    // Started last, since the thread uses the listening socket and the pipe from its first pass.
    thread_ = std::thread([this] { executar(); });
}

ProxyTcp::~ProxyTcp() {
    // The flag goes up before the wake-up, so the woken thread sees it; only after the join may
    // the connections and descriptors be closed from here.
    parar_ = true;
    acordar();
    thread_.join();
    for (Par& p : pares_) fechar(p);
    ::close(escuta_);
    ::close(despertador_[0]);
    ::close(despertador_[1]);
}

void ProxyTcp::acordar() {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(despertador_[1], &c, 1);
}

void ProxyTcp::derrubarConexoes() {
    // Each request takes a number and waits until the thread has served at least that number, or
    // 10 seconds have passed. One sweep can serve several: with 1 done and 3 requested, the count
    // goes straight to 3.
    const int pedido = ++derrubadasPedidas_;
    acordar();
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (derrubadasFeitas_.load() < pedido && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void ProxyTcp::recusarConexoes(bool recusar) {
    recusar_ = recusar;
    acordar();
}

void ProxyTcp::perderRespostaDoCommit() {
    // Cleared before arming: in the other order, an answer lost in between would have its result
    // erased.
    commitPerdido_ = false;
    perderCommit_ = true;
    acordar();
}

void ProxyTcp::perderRespostaDe(const QList<QByteArray>& marcas) {
    {
        // The marks are stored before the flag is raised, so the thread cannot arm itself with the
        // old list; the lock covers a call made while an earlier one is still armed.
        std::lock_guard<std::mutex> l(mutexMarcas_);
        marcas_ = marcas;
    }
    respostaPerdida_ = false;
    perderMarcada_ = true;
    acordar();
}

void ProxyTcp::definirAtraso(std::chrono::microseconds porSentido) {
    atrasoUs_ = std::max<std::int64_t>(0, porSentido.count());
    acordar();
}

// Can be called again on a closed pair. The pair stays in pares_ with descriptors at -1, because
// callers are iterating over it; executar removes it afterwards.
void ProxyTcp::fechar(Par& p) {
    if (p.cliente >= 0) ::close(p.cliente);
    if (p.servidor >= 0) ::close(p.servidor);
    p.cliente = p.servidor = -1;
    p.paraServidor = {};
    p.paraCliente = {};
}

void ProxyTcp::ler(Par& p, bool doCliente, char* buf, size_t tamanho) {
    Sentido& s = doCliente ? p.paraServidor : p.paraCliente;
    const ssize_t n = ::recv(doCliente ? p.cliente : p.servidor, buf, tamanho, 0);
    if (n < 0 && semDados()) return;
    if (n <= 0) {
        // End of stream and hard errors are treated alike: reading stops, but what is already
        // queued still goes out.
        s.origemFechada = true;
        return;
    }
    const QByteArray dados(buf, n);
    if (doCliente) {
        // Client chunks A and B, a server answer, then chunk C make two trips: A and C find the
        // flag set, B does not.
        if (p.servidorRespondeu) {
            ++viagens_;
            p.servidorRespondeu = false;
        }
        if (perderCommit_ && dados.contains(kCommit)) {
            // Disarmed at the first match, so one request loses one answer. The COMMIT itself is
            // still queued below and reaches the server.
            perderCommit_ = false;
            p.aguardandoRespostaCommit = true;
        }
        if (perderMarcada_) {
            std::lock_guard<std::mutex> l(mutexMarcas_);
            // Starting from false for an empty list keeps a call without marks from matching every
            // chunk.
            bool todas = !marcas_.isEmpty();
            for (const QByteArray& m : marcas_) todas = todas && dados.contains(m);
            if (todas) {
                perderMarcada_ = false;
                p.aguardandoRespostaMarcada = true;
            }
        }
    } else {
        p.servidorRespondeu = true;
        if (p.aguardandoRespostaMarcada) {
            // Thrown away up to the ready-for-query that ends the answer; then the line goes dead.
            if (dados.contains(kProntoParaConsulta)) {
                respostaPerdida_ = true;
                fechar(p);
            }
            return;
        }
        if (p.aguardandoRespostaCommit) {
            // The server's answer is thrown away; once it said COMMIT, the client's line goes
            // dead.
            if (dados.contains(kCommitConcluido)) {
                commitPerdido_ = true;
                fechar(p);
            }
            return;
        }
    }
    s.fila.push_back({Relogio::now() + std::chrono::microseconds(atrasoUs_.load()), dados});
}

bool ProxyTcp::entregar(Sentido& s, int destino, Relogio::time_point agora) {
    // Only the front is looked at, which keeps the order: if the delay drops from 5 ms to 0, the
    // next chunk still waits behind the one before it.
    while (!s.fila.empty() && s.fila.front().entrega <= agora) {
        const QByteArray& dados = s.fila.front().dados;
        // Without MSG_NOSIGNAL, sending to a side that has closed would raise SIGPIPE and could
        // end the test program.
        const ssize_t e = ::send(destino, dados.constData() + s.enviados,
                                 size_t(dados.size() - s.enviados), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (e < 0) return semDados();  // full: the rest waits until the side can take it
        s.enviados += e;
        // If 600 of 1000 bytes were taken, enviados stays at 600 and the next call offers the
        // other 400.
        if (s.enviados < dados.size()) return true;
        s.fila.pop_front();
        s.enviados = 0;
    }
    return true;
}

void ProxyTcp::executar() {
    // A chunk is due at its time, not up to the 50 us of slack the kernel grants a sleeping thread
    // by default: that slack, at each end of a trip, would add to every round trip measured.
    prctl(PR_SET_TIMERSLACK, 1UL);
    std::vector<char> buf(65536);
    while (!parar_) {
        // Each side is watched for what it may send and, when something for it is due, for room
        // to take it; the wait ends at the time of the next chunk not yet due.
        auto agora = Relogio::now();
        std::optional<Relogio::time_point> proxima;
        // Asks for POLLOUT only when the front chunk is due. Asking earlier would make ppoll
        // return at once, again and again, as an idle socket nearly always has room.
        const auto saida = [&](const Sentido& s) -> short {
            if (s.fila.empty()) return 0;
            if (s.fila.front().entrega <= agora) return POLLOUT;
            proxima = std::min(proxima.value_or(s.fila.front().entrega), s.fila.front().entrega);
            return 0;
        };
        std::vector<pollfd> fds;
        fds.push_back({despertador_[0], POLLIN, 0});
        fds.push_back({escuta_, POLLIN, 0});
        for (const Par& p : pares_) {
            const short c =
                short((p.paraServidor.origemFechada ? 0 : POLLIN) | saida(p.paraCliente));
            const short s =
                short((p.paraCliente.origemFechada ? 0 : POLLIN) | saida(p.paraServidor));
            // Each pair keeps two slots, at 2 + 2i and 3 + 2i, even with nothing to watch: ppoll
            // skips a negative descriptor, and a side that hung up cannot keep waking the loop.
            fds.push_back({c ? p.cliente : -1, c, 0});
            fds.push_back({s ? p.servidor : -1, s, 0});
        }
        const auto espera = proxima ? std::max(Relogio::duration::zero(), *proxima - agora)
                                    : Relogio::duration(std::chrono::seconds(1));
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(espera).count();
        // Nanoseconds keep a wait of 1.5 ms exact, where poll would need whole milliseconds.
        const timespec limite{time_t(ns / 1000000000), long(ns % 1000000000)};
        if (::ppoll(fds.data(), nfds_t(fds.size()), &limite, nullptr) < 0 && errno != EINTR) break;
        if (fds[0].revents & POLLIN) {
            char lixo[64];
            [[maybe_unused]] const ssize_t n = ::read(despertador_[0], lixo, sizeof lixo);
        }
        const int pedidas = derrubadasPedidas_.load();
        if (derrubadasFeitas_.load() < pedidas) {
            for (Par& p : pares_) fechar(p);
            pares_.clear();
            // Published after the closing, since derrubarConexoes returns on it. The pass then
            // starts over because fds no longer matches pares_.
            derrubadasFeitas_ = pedidas;
            continue;
        }
        // Taken before accepting: a pair added in this pass has no slot in fds and is first read
        // in the next one.
        const size_t vigiados = pares_.size();
        if (fds[1].revents & POLLIN) {
            const int cliente = ::accept(escuta_, nullptr, nullptr);
            if (cliente >= 0) {
                // While refusing, the server is not contacted; an unreachable server ends the same
                // way, with the client closed.
                const int servidor = recusar_ ? -1 : conectarDestino(hostDestino_, portaDestino_);
                if (servidor < 0) {
                    ::close(cliente);
                } else {
                    const int um = 1;
                    setsockopt(cliente, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
                    naoBloquear(cliente);
                    naoBloquear(servidor);
                    Par p;
                    p.cliente = cliente;
                    p.servidor = servidor;
                    pares_.push_back(std::move(p));
                }
            }
        }
        // Hang-ups and errors are reported unasked; reading then lets recv tell which it is, after
        // any remaining bytes.
        const short leitura = POLLIN | POLLHUP | POLLERR;
        for (size_t i = 0; i < vigiados; ++i) {
            Par& p = pares_[i];
            if (!p.paraServidor.origemFechada && (fds[2 + 2 * i].revents & leitura))
                ler(p, true, buf.data(), buf.size());
            if (p.cliente >= 0 && !p.paraCliente.origemFechada &&
                (fds[3 + 2 * i].revents & leitura))
                ler(p, false, buf.data(), buf.size());
        }
        // Read again so that chunks just queued with no delay go out in this same pass.
        agora = Relogio::now();
        for (Par& p : pares_) {
            if (p.cliente < 0) continue;
            if (!entregar(p.paraServidor, p.servidor, agora) ||
                !entregar(p.paraCliente, p.cliente, agora)) {
                fechar(p);
                continue;
            }
            // A side that closed closes the other once what it sent has been delivered.
            if ((p.paraServidor.origemFechada && p.paraServidor.fila.empty()) ||
                (p.paraCliente.origemFechada && p.paraCliente.fila.empty()))
                fechar(p);
        }
        // Removed only here, once the loops over indexes and references are finished.
        std::erase_if(pares_, [](const Par& p) { return p.cliente < 0; });
    }
}
