#include "devices/PortaImpressora.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTimer>
#include <cerrno>
#include <functional>
#include <memory>

#include "db/DbError.h"
#include "devices/Periferico.h"

namespace expedicao {

namespace {

int& tempoLimite() {
    static int ms = kTempoLimiteImpressoraMs;
    return ms;
}

QString tr(const char* texto) { return QCoreApplication::translate("PortaImpressora", texto); }

QString textoAbrir(const QString& porta) {
    return tr("Problemas ao abrir a porta %1 da impressora !").arg(porta);
}
QString textoConexao(const QString& porta) {
    return tr("Problemas ao abrir conexão com a porta %1 da impressora !").arg(porta);
}
QString textoEnviar() { return tr("Problemas ao enviar dados para a impressora !"); }
QString textoFechar() { return tr("Problemas ao fechar a conexão com a impressora !"); }
QString textoTempoEsgotado() {
    return tr("A impressora não respondeu em %1 segundos.").arg(TempoLimiteImpressoraMs() / 1000);
}

[[noreturn]] void falha(const QString& texto, const QString& causa) {
    const QString c = causa.trimmed();
    throw db::ModuleError(c.isEmpty() ? texto : texto + QLatin1Char('\r') + c);
}

// Runs a local event loop until `pronto` holds or the time is up; the signals given to acordaCom
// wake it to look again. User input stays queued until the wait is over.
class Espera {
public:
    explicit Espera(int ms) : prazo_(ms) {
        relogio_.setSingleShot(true);
        QObject::connect(&relogio_, &QTimer::timeout, &laco_, &QEventLoop::quit);
    }
    template <typename Emissor, typename Sinal>
    void acordaCom(Emissor* emissor, Sinal sinal) {
        QObject::connect(emissor, sinal, &laco_, [this] { laco_.quit(); });
    }
    bool ate(const std::function<bool()>& pronto) {
        while (!pronto()) {
            if (prazo_.hasExpired()) return false;
            relogio_.start(int(qMax<qint64>(1, prazo_.remainingTime())));
            laco_.exec(QEventLoop::ExcludeUserInputEvents);
        }
        return true;
    }

private:
    QDeadlineTimer prazo_;
    QTimer relogio_;
    QEventLoop laco_;
};

// --- files and devices ------------------------------------------------------------------------

// Waits until the descriptor can take bytes again.
bool esperaEscrita(int fd, int ms) {
    if (!QCoreApplication::instance()) {
        pollfd p{fd, POLLOUT, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    QSocketNotifier aviso(qintptr(fd), QSocketNotifier::Write);
    bool pode = false;
    QObject::connect(&aviso, &QSocketNotifier::activated, &aviso, [&pode] { pode = true; });
    Espera espera(ms);
    espera.acordaCom(&aviso, &QSocketNotifier::activated);
    return espera.ate([&pode] { return pode; });
}

// Writing to a pipe whose reader went away raises SIGPIPE, which would end the station's program:
// while a port is written, the signal is held for this thread, and one that our write raised is
// taken back, so that the write fails with EPIPE like any other device error.
class SemSigpipe {
public:
    SemSigpipe() {
        sigemptyset(&sigpipe_);
        sigaddset(&sigpipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &sigpipe_, &antes_);
    }
    ~SemSigpipe() {
        if (epipe) {
            const timespec agora{};
            while (sigtimedwait(&sigpipe_, nullptr, &agora) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &antes_, nullptr);
    }
    SemSigpipe(const SemSigpipe&) = delete;
    SemSigpipe& operator=(const SemSigpipe&) = delete;

    bool epipe = false;

private:
    sigset_t sigpipe_;
    sigset_t antes_;
};

void enviaDescritor(const QByteArray& dados, const QString& porta, const DestinoImpressora& d) {
    // Not blocking: opening a serial line without carrier or a FIFO without a reader must not
    // hang the station; writes that would block wait below, with a time limit.
    int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
    if (d.tipo == DestinoImpressora::Tipo::Arquivo) flags |= O_CREAT | O_TRUNC;
    const QByteArray caminho = QFile::encodeName(d.caminho);
    int fd = -1;
    do {
        fd = caminho.isEmpty() ? (errno = ENOENT, -1) : ::open(caminho.constData(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) falha(textoAbrir(porta), qt_error_string(errno));

    SemSigpipe semSigpipe;
    const char* p = dados.constData();
    qsizetype restante = dados.size();
    while (restante > 0) {
        const ssize_t n = ::write(fd, p, size_t(restante));
        if (n > 0) {
            p += n;
            restante -= n;
            continue;
        }
        const int erro = n < 0 ? errno : EIO;
        if (erro == EINTR) continue;
        if (erro == EPIPE) semSigpipe.epipe = true;
        if ((erro == EAGAIN || erro == EWOULDBLOCK) && esperaEscrita(fd, TempoLimiteImpressoraMs()))
            continue;
        ::close(fd);
        falha(textoEnviar(),
              erro == EAGAIN || erro == EWOULDBLOCK ? textoTempoEsgotado() : qt_error_string(erro));
    }
    if (::close(fd) != 0 && errno != EINTR) falha(textoFechar(), qt_error_string(errno));
}

// --- network printers -------------------------------------------------------------------------

// Waits up to `ms` for the descriptor to be ready for `eventos` (POLLOUT: it takes bytes again;
// POLLIN: the printer sent something, closed or reset), or just `ms` for no events; the windows
// keep painting meanwhile.
void aguardaRede(int fd, short eventos, int ms) {
    if (!QCoreApplication::instance()) {
        pollfd p{fd, eventos, 0};
        ::poll(&p, 1, ms);
        return;
    }
    QEventLoop laco;
    QTimer relogio;
    relogio.setSingleShot(true);
    QObject::connect(&relogio, &QTimer::timeout, &laco, &QEventLoop::quit);
    std::unique_ptr<QSocketNotifier> aviso;
    if (eventos != 0) {
        aviso = std::make_unique<QSocketNotifier>(
            qintptr(fd), eventos == POLLIN ? QSocketNotifier::Read : QSocketNotifier::Write);
        QObject::connect(aviso.get(), &QSocketNotifier::activated, &laco, &QEventLoop::quit);
    }
    relogio.start(qMax(1, ms));
    laco.exec(QEventLoop::ExcludeUserInputEvents);
}

// Reads and drops what the printer sent (status replies): false when the printer closed its side.
// A failure of the connection (a reset) throws the writing message.
bool descartaRecebidos(int fd) {
    char lixo[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, lixo, sizeof lixo, MSG_DONTWAIT);
        if (n > 0) continue;
        if (n == 0) return false;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
        falha(textoEnviar(), qt_error_string(errno));
    }
}

// A raw TCP printer. A job counts as sent only once the printer has taken every byte and ended
// the job's connection: the socket's send queue is empty (SIOCOUTQ: bytes the peer has not
// acknowledged), and then, after our half-close, the printer closes its side. An acknowledgement
// alone says nothing: a label of a few KB fits in a fresh connection's receive buffer whether the
// printer reads it or not. A printer that stops reading, that resets the connection at any point
// before its graceful close (even with every byte acknowledged: we cannot know it printed), or
// that does not close, is a failed send and not a label taken for printed. The time limit is for
// a printer that makes no progress: a slow printer that keeps taking bytes has all the time a
// large job needs, and once it has them all it has the time limit again to close.
void enviaRede(const QByteArray& dados, const QString& porta, const DestinoImpressora& d) {
    int fd = -1;
    {
        QTcpSocket s;
        bool erro = false;
        QObject::connect(&s, &QAbstractSocket::errorOccurred, &s, [&erro] { erro = true; });
        Espera espera(TempoLimiteImpressoraMs());
        espera.acordaCom(&s, &QAbstractSocket::connected);
        espera.acordaCom(&s, &QAbstractSocket::errorOccurred);
        s.connectToHost(d.host, d.portaTcp);
        espera.ate([&] { return erro || s.state() == QAbstractSocket::ConnectedState; });
        if (s.state() != QAbstractSocket::ConnectedState) {
            const QString c = erro ? s.errorString() : textoTempoEsgotado();
            s.abort();
            falha(textoConexao(porta), c);
        }
        // The connection is written on a descriptor of our own, so that the send queue can be
        // watched to the end and nothing of Qt's reads or closes the socket under us.
        fd = ::fcntl(int(s.socketDescriptor()), F_DUPFD_CLOEXEC, 0);
        const int erroDup = errno;
        s.abort();
        if (fd < 0) falha(textoConexao(porta), qt_error_string(erroDup));
    }
    struct Fecha {
        int& fd;
        ~Fecha() {
            if (fd >= 0) ::close(fd);
        }
    } fecha{fd};

    const int limite = TempoLimiteImpressoraMs();
    QDeadlineTimer prazo(limite);
    qsizetype enviados = 0;
    qint64 faltavam = -1;  // bytes the printer had not taken at the last look
    for (;;) {
        while (enviados < dados.size()) {
            const ssize_t n = ::send(fd, dados.constData() + enviados,
                                     size_t(dados.size() - enviados), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                enviados += n;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            falha(textoEnviar(), qt_error_string(n < 0 ? errno : EIO));
        }
        int fila = 0;
        if (::ioctl(fd, SIOCOUTQ, &fila) != 0) falha(textoEnviar(), qt_error_string(errno));
        int erroSocket = 0;
        socklen_t tamanho = sizeof erroSocket;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &erroSocket, &tamanho) == 0 && erroSocket != 0)
            falha(textoEnviar(), qt_error_string(erroSocket));
        descartaRecebidos(fd);
        const qint64 faltam = qint64(dados.size() - enviados) + fila;
        if (faltam == 0) break;
        if (faltavam < 0 || faltam < faltavam) prazo = QDeadlineTimer(limite);
        faltavam = faltam;
        if (prazo.hasExpired()) falha(textoEnviar(), textoTempoEsgotado());
        aguardaRede(fd, enviados < dados.size() ? POLLOUT : 0,
                    int(qMin<qint64>(10, qMax<qint64>(1, prazo.remainingTime()))));
    }

    // Every byte is with the printer's TCP stack. On a raw port the end of the connection is the
    // end of the job: say so (FIN) and wait for the printer to close its side, reading and
    // dropping what it sends back (so that nothing unread turns our close into a reset).
    if (::shutdown(fd, SHUT_WR) != 0) {
        int erro = errno;
        int erroSocket = 0;
        socklen_t tamanho = sizeof erroSocket;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &erroSocket, &tamanho) == 0 && erroSocket != 0)
            erro = erroSocket;
        falha(textoEnviar(), qt_error_string(erro));
    }
    prazo = QDeadlineTimer(limite);
    while (descartaRecebidos(fd)) {
        if (prazo.hasExpired()) falha(textoEnviar(), textoTempoEsgotado());
        aguardaRede(fd, POLLIN, int(qMax<qint64>(1, prazo.remainingTime())));
    }
    const int f = fd;
    fd = -1;
    if (::close(f) != 0 && errno != EINTR) falha(textoFechar(), qt_error_string(errno));
}

// --- the print system -------------------------------------------------------------------------

void enviaSpooler(const QByteArray& dados, const QString& porta) {
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty())
        falha(textoAbrir(porta), tr("O comando lp do sistema de impressão não está instalado."));

    QProcess processo;
    processo.setProgram(lp);
    // -s: no job number on the standard output; -o raw: the bytes go to the printer untouched.
    processo.setArguments({QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("raw")});
    processo.setProcessChannelMode(QProcess::SeparateChannels);
    bool falhou = false;
    QObject::connect(&processo, &QProcess::errorOccurred, &processo,
                     [&falhou](QProcess::ProcessError e) {
                         if (e == QProcess::FailedToStart || e == QProcess::Crashed) falhou = true;
                     });
    auto espera = [&](const std::function<bool()>& pronto) {
        Espera e(TempoLimiteImpressoraMs());
        e.acordaCom(&processo, &QProcess::started);
        e.acordaCom(&processo, &QProcess::errorOccurred);
        e.acordaCom(&processo, &QProcess::finished);
        e.acordaCom(&processo, &QProcess::bytesWritten);
        return e.ate(pronto);
    };
    processo.start(QIODevice::ReadWrite);
    if (!espera([&] { return falhou || processo.state() == QProcess::Running; }) || falhou)
        falha(textoAbrir(porta), processo.errorString());

    processo.write(dados);
    processo.closeWriteChannel();
    // The time limit is for a command that takes no bytes (or, once it has them all, does not
    // end): a large job keeps going while the command reads it.
    for (qint64 faltavam = processo.bytesToWrite();;) {
        const bool andou = espera([&] {
            return falhou || processo.state() == QProcess::NotRunning ||
                   processo.bytesToWrite() < faltavam;
        });
        if (falhou || processo.state() == QProcess::NotRunning) break;
        if (!andou) {
            processo.kill();
            processo.waitForFinished(1000);
            falha(textoEnviar(), textoTempoEsgotado());
        }
        faltavam = processo.bytesToWrite();
    }
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0) {
        // The print system refused the job (no server, no default destination): the port did
        // not open. Its own message says why.
        QString motivo = QString::fromLocal8Bit(processo.readAllStandardError()).trimmed();
        if (motivo.isEmpty())
            motivo = tr("O comando lp terminou com o código %1.").arg(processo.exitCode());
        falha(textoAbrir(porta), motivo);
    }
}

}  // namespace

int TempoLimiteImpressoraMs() { return tempoLimite(); }
void definirTempoLimiteImpressoraMs(int ms) { tempoLimite() = qMax(1, ms); }

DestinoImpressora DestinoDaPorta(const QString& porta) {
    static const QRegularExpression lpt(QStringLiteral("^LPT([1-9][0-9]{0,3})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]{0,3})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    // RFC 1123 host names (IPv4 addresses are of this form too), a colon, 1 to 5 digits.
    static const QRegularExpression rede(
        QStringLiteral("^([A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
                       "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*):([0-9]{1,5})$"));

    const QString nome = porta.trimmed();
    DestinoImpressora d;
    if (nome.compare(QLatin1String("TSPRN"), Qt::CaseInsensitive) == 0) {
        d.tipo = DestinoImpressora::Tipo::Spooler;
        return d;
    }
    if (nome.compare(QLatin1String("PRN"), Qt::CaseInsensitive) == 0) {
        d.tipo = DestinoImpressora::Tipo::Dispositivo;
        d.caminho = QStringLiteral("/dev/lp0");
        return d;
    }
    if (const auto m = lpt.match(nome); m.hasMatch()) {
        d.tipo = DestinoImpressora::Tipo::Dispositivo;
        d.caminho = QStringLiteral("/dev/lp") + QString::number(m.captured(1).toInt() - 1);
        return d;
    }
    if (const auto m = com.match(nome); m.hasMatch()) {
        d.tipo = DestinoImpressora::Tipo::Dispositivo;
        d.caminho = QStringLiteral("/dev/ttyS") + QString::number(m.captured(1).toInt() - 1);
        return d;
    }
    if (const auto m = rede.match(nome); m.hasMatch()) {
        const int numero = m.captured(2).toInt();
        if (numero >= 1 && numero <= 65535) {
            d.tipo = DestinoImpressora::Tipo::Rede;
            d.host = m.captured(1);
            d.portaTcp = quint16(numero);
            return d;
        }
    }
    d.tipo = DestinoImpressora::Tipo::Arquivo;
    d.caminho = nome;
    return d;
}

void EnviaBytesImpressora(const QByteArray& bytes, const QString& porta) {
    if (bytes.isEmpty()) return;
    const DestinoImpressora d = DestinoDaPorta(porta);
    switch (d.tipo) {
        case DestinoImpressora::Tipo::Spooler:
            enviaSpooler(bytes, porta);
            return;
        case DestinoImpressora::Tipo::Rede:
            enviaRede(bytes, porta, d);
            return;
        case DestinoImpressora::Tipo::Dispositivo:
        case DestinoImpressora::Tipo::Arquivo:
            enviaDescritor(bytes, porta, d);
            return;
    }
}

void EnviaTextoImpressora(const QString& texto, const QString& porta) {
    if (texto.trimmed().isEmpty()) return;
    EnviaBytesImpressora(texto.toUtf8() + kQuebraLinhaImpressora, porta);
}

void EnviaArquivoImpressora(const QString& arquivo, const QString& porta) {
    QFile f(arquivo);
    if (!f.exists()) return;
    const QString nome = QStringLiteral("\"") + arquivo + QStringLiteral("\"!");
    if (!f.open(QIODevice::ReadOnly))
        falha(tr("Problemas ao acessar o arquivo de impressão") + QLatin1Char(' ') + nome,
              f.errorString());
    const QByteArray conteudo = f.readAll();
    if (f.error() != QFileDevice::NoError)
        falha(tr("Problemas ao ler o arquivo de impressão") + QLatin1Char(' ') + nome,
              f.errorString());
    f.close();

    QByteArray juntas;
    juntas.reserve(conteudo.size());
    for (QByteArray linha : conteudo.split('\n')) {
        if (linha.endsWith('\r')) linha.chop(1);
        juntas += linha;
    }
    if (juntas.isEmpty()) return;
    EnviaBytesImpressora(juntas + kQuebraLinhaImpressora, porta);
}

void GravaPortaImpressoraIni(const QString& porta, const QString& pasta) {
    const QString arquivo = QDir(pasta.isEmpty() ? PastaTemporariaModulo() : pasta)
                                .filePath(QString::fromLatin1(kArquivoConfiguracaoPorta));
    QSettings ini(arquivo, QSettings::IniFormat);
    const QString chave = QStringLiteral("F_ExpedicaoNovo/PORT");
    if (porta.trimmed().isEmpty())
        ini.remove(chave);
    else
        ini.setValue(chave, porta.trimmed());
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw db::ModuleError(
            tr("Não foi possível gravar a porta da impressora em \"%1\".").arg(arquivo));
}

QString LePortaImpressoraIni(const QString& pasta, const QString& padrao) {
    const QString arquivo = QDir(pasta.isEmpty() ? PastaTemporariaModulo() : pasta)
                                .filePath(QString::fromLatin1(kArquivoConfiguracaoPorta));
    QSettings ini(arquivo, QSettings::IniFormat);
    return ini.value(QStringLiteral("F_ExpedicaoNovo/PORT"), padrao).toString();
}

}  // namespace expedicao
