#include "support/ProxyTcp.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtGlobal>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

const QByteArray kCommit(
    "Q\0\0\0\x0b"
    "COMMIT\0",
    12);
const QByteArray kCommitConcluido(
    "C\0\0\0\x0b"
    "COMMIT\0",
    12);

int conectarDestino(const QByteArray& host, int porta) {
    addrinfo dica{};
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo* lista = nullptr;
    if (getaddrinfo(host.constData(), QByteArray::number(porta).constData(), &dica, &lista) != 0)
        return -1;
    int fd = -1;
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
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
    }
    return fd;
}

bool enviarTudo(int fd, const char* dados, ssize_t n) {
    while (n > 0) {
        const ssize_t e = ::send(fd, dados, size_t(n), MSG_NOSIGNAL);
        if (e <= 0) return false;
        dados += e;
        n -= e;
    }
    return true;
}

}  // namespace

ProxyTcp::ProxyTcp(const QString& hostDestino, int portaDestino)
    : hostDestino_(hostDestino.toLatin1()), portaDestino_(portaDestino) {
    escuta_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int um = 1;
    setsockopt(escuta_, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in end{};
    end.sin_family = AF_INET;
    end.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    end.sin_port = 0;
    if (::bind(escuta_, reinterpret_cast<sockaddr*>(&end), sizeof end) != 0 ||
        ::listen(escuta_, 16) != 0)
        qFatal("ProxyTcp: cannot listen: %s", strerror(errno));
    socklen_t tam = sizeof end;
    getsockname(escuta_, reinterpret_cast<sockaddr*>(&end), &tam);
    porta_ = ntohs(end.sin_port);
    if (::pipe(despertador_) != 0) qFatal("ProxyTcp: pipe: %s", strerror(errno));
    thread_ = std::thread([this] { executar(); });
}

ProxyTcp::~ProxyTcp() {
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
    commitPerdido_ = false;
    perderCommit_ = true;
    acordar();
}

void ProxyTcp::fechar(Par& p) {
    if (p.cliente >= 0) ::close(p.cliente);
    if (p.servidor >= 0) ::close(p.servidor);
    p.cliente = p.servidor = -1;
}

void ProxyTcp::executar() {
    char buf[65536];
    while (!parar_) {
        std::vector<pollfd> fds;
        fds.push_back({despertador_[0], POLLIN, 0});
        fds.push_back({escuta_, POLLIN, 0});
        for (const Par& p : pares_) {
            fds.push_back({p.cliente, POLLIN, 0});
            fds.push_back({p.servidor, POLLIN, 0});
        }
        if (::poll(fds.data(), nfds_t(fds.size()), 1000) < 0 && errno != EINTR) break;
        if (fds[0].revents & POLLIN) {
            char lixo[64];
            [[maybe_unused]] const ssize_t n = ::read(despertador_[0], lixo, sizeof lixo);
        }
        const int pedidas = derrubadasPedidas_.load();
        if (derrubadasFeitas_.load() < pedidas) {
            for (Par& p : pares_) fechar(p);
            pares_.clear();
            derrubadasFeitas_ = pedidas;
            continue;
        }
        if (fds[1].revents & POLLIN) {
            const int cliente = ::accept(escuta_, nullptr, nullptr);
            if (cliente >= 0) {
                const int servidor = recusar_ ? -1 : conectarDestino(hostDestino_, portaDestino_);
                if (servidor < 0) {
                    ::close(cliente);
                } else {
                    const int um = 1;
                    setsockopt(cliente, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
                    pares_.push_back({cliente, servidor, false});
                }
            }
        }
        for (size_t i = 0; i < pares_.size(); ++i) {
            Par& p = pares_[i];
            const pollfd& fc = fds[2 + 2 * i];
            const pollfd& fs = fds[3 + 2 * i];
            if (fc.revents & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(p.cliente, buf, sizeof buf, 0);
                if (n <= 0 || !enviarTudo(p.servidor, buf, n)) {
                    fechar(p);
                    continue;
                }
                if (perderCommit_ && QByteArray::fromRawData(buf, n).contains(kCommit)) {
                    perderCommit_ = false;
                    p.aguardandoRespostaCommit = true;
                }
            }
            if (p.servidor >= 0 && (fs.revents & (POLLIN | POLLHUP | POLLERR))) {
                const ssize_t n = ::recv(p.servidor, buf, sizeof buf, 0);
                if (n <= 0) {
                    fechar(p);
                    continue;
                }
                if (p.aguardandoRespostaCommit) {
                    // The server's answer is thrown away; once it said COMMIT, the client's line
                    // goes dead.
                    if (QByteArray::fromRawData(buf, n).contains(kCommitConcluido)) {
                        commitPerdido_ = true;
                        fechar(p);
                    }
                    continue;
                }
                if (!enviarTudo(p.cliente, buf, n)) fechar(p);
            }
        }
        std::erase_if(pares_, [](const Par& p) { return p.cliente < 0; });
    }
}
