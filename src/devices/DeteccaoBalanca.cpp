/*
 * Probes serial ports one at a time on a port object borrowed from the caller, until one delivers
 * bytes or the queue runs out. DetectarPortaBalanca fills `fila_` and starts; sondaProxima opens
 * the next port and arms the timer. From there the event loop decides: readyRead leads to leu and
 * success, a timeout leads back to sondaProxima. Both outcomes end in encerra, which stores or
 * warns and then emits `concluida`.
 */
#include "devices/DeteccaoBalanca.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTimer>

#include "base/Interacao.h"
#include "db/Query.h"
#include "devices/Periferico.h"

namespace expedicao {

namespace {
// The device a name stands for, to tell whether two names are the same port.
QString dispositivo(const QString& nome) { return CaminhoDispositivoSerial(nome); }

// Qt reports a port under /dev by its short name, "ttyUSB0", so the folder is put back to compare
// it with dispositivo(). An empty name stays empty, which tells the caller there is no configured
// port.
QString nomeAtual(const QSerialPort& porta) {
    const QString nome = porta.portName();
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('/'))) return nome;
    return QStringLiteral("/dev/") + nome;
}
}  // namespace

QStringList PortasSeriaisCandidatas() {
    QStringList nomes;
    QStringList dispositivos;
    for (int n = 1; n <= kUltimaPortaCom; ++n) {
        const QString nome = QStringLiteral("COM") + QString::number(n);
        if (!PortaSerialExiste(nome)) continue;
        nomes << nome;
        dispositivos << dispositivo(nome);
    }
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString caminho = info.systemLocation();
        // COM1 stands for /dev/ttyS0, which Qt may list as well; comparing devices keeps one port
        // from being listened to twice, and the COM name wins.
        if (dispositivos.contains(caminho) || !PortaSerialExiste(caminho)) continue;
        nomes << caminho;
        dispositivos << caminho;
    }
    return nomes;
}

DeteccaoPortaBalanca::DeteccaoPortaBalanca(QSerialPort& porta, QObject* parent)
    : QObject(parent), porta_(&porta) {
    prazo_ = new QTimer(this);
    prazo_->setSingleShot(true);
    // A coarse timer may fire up to 5% early and cut a port's listening short.
    prazo_->setTimerType(Qt::PreciseTimer);
    connect(prazo_, &QTimer::timeout, this, [this] { sondaProxima(); });
}

DeteccaoPortaBalanca::~DeteccaoPortaBalanca() { parar(); }

bool DeteccaoPortaBalanca::DetectarPortaBalanca(const TParametrizacaoPeriferico& parametro,
                                                const QStringList& candidatas) {
    // Runs before the checks, so even a refused call drops the detection under way; it also keeps
    // readyRead from being connected twice.
    parar();
    if (parametro.detectar_porta_serial != 1 || !porta_) return false;
    parametro_ = parametro;
    configurada_ = nomeAtual(*porta_);
    fila_.clear();
    if (!configurada_.isEmpty()) fila_ << configurada_;
    for (const QString& nome : candidatas)
        if (configurada_.isEmpty() || dispositivo(nome) != configurada_) fila_ << nome;
    emAndamento_ = true;
    // The connection belongs to the port object and survives its closing and reopening, so one
    // serves the whole queue. If no port opens, sondaProxima ends the detection at once and
    // `concluida` is emitted before this method returns.
    leitura_ = connect(porta_, &QSerialPort::readyRead, this, [this] { leu(); });
    sondaProxima();
    return true;
}

// `atual_`, `configurada_` and `parametro_` must survive this: encerra calls it while `achada` may
// refer to `atual_`, and still compares names afterwards. The port stays open or closed as it was.
void DeteccaoPortaBalanca::parar() {
    prazo_->stop();
    disconnect(leitura_);
    emAndamento_ = false;
    fila_.clear();
}

void DeteccaoPortaBalanca::sondaProxima() {
    // One port after the other: a port that cannot be opened is passed over at once, one that
    // opens is listened to for kTempoSondagemMs.
    while (emAndamento_ && porta_) {
        // Closes the port whose time ran out; an open port can't be opened again under another
        // name.
        if (porta_->isOpen()) porta_->close();
        if (fila_.isEmpty()) return encerra(QString());
        atual_ = fila_.takeFirst();
        porta_->setPortName(CaminhoDispositivoSerial(atual_));
        if (!porta_->open(QIODevice::ReadWrite)) continue;
        // 31 * 4 = 124 ms for this port; if nothing is read by then, the timeout comes back here
        // for the next name.
        prazo_->start(kTempoSondagemMs);
        // Text that came before the port was opened here is already waiting.
        if (porta_->bytesAvailable() > 0) leu();
        return;
    }
}

void DeteccaoPortaBalanca::leu() {
    if (!emAndamento_ || !porta_ || !porta_->isOpen()) return;
    // An empty read leaves the timer running, so the port keeps the rest of its time. Bytes read
    // here are consumed and don't reach the packetiser.
    if (porta_->read(1024).isEmpty()) return;
    encerra(atual_);
}

void DeteccaoPortaBalanca::encerra(const QString& achada) {
    const TParametrizacaoPeriferico parametro = parametro_;
    parar();
    if (achada.isEmpty()) {
        if (porta_ && porta_->isOpen()) porta_->close();
        interacao().mensagem(
            QCoreApplication::translate("DeteccaoBalanca",
                                        "Atenção! Balança não localizada! Verifique se a Balança "
                                        "está ligada e conectada na Estação de Trabalho!!"),
            TipoMensagem::Aviso);
    } else if (achada != configurada_ && achada != parametro.PortaComunicacao) {
        // A configured COM2 is queued as /dev/ttyS1, so the answer is compared with both spellings
        // before anything is written.
        GravarPortaSerialDetectada(parametro, achada);
    }
    emit concluida(achada);
}

void GravarPortaSerialDetectada(const TParametrizacaoPeriferico& parametro, const QString& porta) {
    if (porta.isEmpty()) return;
    db::executar(QString::fromLatin1(db::kDataBase),
                 QStringLiteral("select vorta_pcp.pkg_parametro_balanca_item_setar_porta_serial_"
                                "balanca(:p_id_parametro_balanca_item, :p_porta)"),
                 {{QStringLiteral("p_id_parametro_balanca_item"),
                   parametro.id_parametro_balanca_item.toDouble()},
                  {QStringLiteral("p_porta"), porta}});
}

}  // namespace expedicao
