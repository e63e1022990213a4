/*
 * Turns the lines of one or two serial readers into `codigoLido`, and opens or closes their ports
 * as the window's mode changes. Station parameters and window state are asked through `entrada` at
 * each use, so its functions must be set before a reader can open. Bytes go from port to
 * packetiser to ComDataPacket1Packet, which serves both readers, so a receiver can't tell them
 * apart. Whenever the first port is opened or closed, registraAlerta passes its new state to the
 * message window. Keyboard readers only use the timer that wipes the code field.
 */
#include "devices/LeitorCodigo.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include "base/DataModuleLibrary.h"
#include "base/Guard.h"
#include "base/Interacao.h"
#include "devices/LinhaSerial.h"
#include "devices/PacoteSerial.h"
#include "devices/Periferico.h"

namespace expedicao {

namespace {

QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Starts the first player found and doesn't wait for it, so reading goes on during the sound. The
// system alert sounds when the sound is disabled, the file is gone or neither player starts; a
// player that starts and then fails stays silent.
void tocar(bool habilitado, const QString& arquivo) {
    try {
        if (habilitado && QFileInfo(arquivo).isFile()) {
            for (const char* nome : {"paplay", "aplay"}) {
                const QString player = QStandardPaths::findExecutable(QString::fromLatin1(nome));
                if (!player.isEmpty() && QProcess::startDetached(player, {arquivo})) return;
            }
        }
        tocaAlerta();
    } catch (...) {
        // A sound never stops a reading.
    }
}

// The INI file is read at each call. Without a configured path the default name is appended
// directly to the temporary folder, which must therefore end with a separator.
QString arquivoSom(const char* chave, const char* padrao) {
    QSettings ini(ConfiguracaoModulo::arquivo(), QSettings::IniFormat);
    const QString configurado =
        ini.value(QStringLiteral("sons/") + QLatin1String(chave)).toString();
    return configurado.isEmpty() ? PastaTemporariaModulo() + QLatin1String(padrao) : configurado;
}

}  // namespace

LeitorCodigo::LeitorCodigo(QObject* parent) : QObject(parent) {
    // The reader's design settings; the station's parameters are applied over them at opening.
    ComPortLeitor = new QSerialPort(this);
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    AplicaLinhaSerial(*ComPortLeitor, {QStringLiteral("COM2"), 9600, 8, QSerialPort::NoParity,
                                       QSerialPort::OneStop, QSerialPort::HardwareControl});
    ComDataPacket1 = new PacoteSerial(this);
    ComDataPacket1->setObjectName(QStringLiteral("ComDataPacket1"));
    ComDataPacket1->setPorta(ComPortLeitor);
    ComDataPacket1->setIncluiDelimitadores(false);
    conectar(ComDataPacket1, &PacoteSerial::pacote, this,
             [this](const QString& c) { ComDataPacket1Packet(c); });

    ComPortLeitor2 = new QSerialPort(this);
    ComPortLeitor2->setObjectName(QStringLiteral("ComPortLeitor2"));
    // No port name is set here: the second reader gets one only from the station's parameters.
    LinhaSerial linha2;
    linha2.velocidade = 9600;
    linha2.fluxo = QSerialPort::HardwareControl;
    AplicaLinhaSerial(*ComPortLeitor2, linha2);
    ComDataPacket2 = new PacoteSerial(this);
    ComDataPacket2->setObjectName(QStringLiteral("ComDataPacket2"));
    ComDataPacket2->setPorta(ComPortLeitor2);
    ComDataPacket2->setIncluiDelimitadores(false);
    conectar(ComDataPacket2, &PacoteSerial::pacote, this,
             [this](const QString& c) { ComDataPacket1Packet(c); });

    TimerLeitorUSB = new QTimer(this);
    TimerLeitorUSB->setObjectName(QStringLiteral("TimerLeitorUSB"));
    TimerLeitorUSB->setInterval(kGuardaLeitorTecladoMs);
    conectar(TimerLeitorUSB, &QTimer::timeout, this, [this] { TimerLeitorUSBTimer(); });
}

// Withdraws the port pointer from the message window before the child port is destroyed.
// registraAlerta isn't used because it would query the station, whose objects may be gone.
LeitorCodigo::~LeitorCodigo() { entrada.alerta(QString(), 0, nullptr); }

QVariant LeitorCodigo::parametro(const char* coluna) const {
    return entrada.parametroEstacao(QString::fromLatin1(coluna));
}

QString LeitorCodigo::TipoLeitor() const { return texto(parametro("tipo_leitor")); }
bool LeitorCodigo::leitorSerial() const { return TipoLeitor() == QLatin1String("S"); }

void LeitorCodigo::configurarLinha(QSerialPort& porta, bool segundo) {
    // Picks the reader's column: "bits_dados_leitor" becomes "bits_dados_leitor_2" for the second.
    // The temporary name lives until parametro() has returned, which is long enough.
    auto p = [&](const char* coluna) {
        return parametro((QByteArray(coluna) + (segundo ? "_2" : "")).constData());
    };
    AplicaLinhaSerial(porta, LinhaDoLeitor(p("porta_leitor"), p("bits_segundos_leitor"),
                                           p("bits_dados_leitor"), p("bits_parada_leitor"),
                                           p("paridade_leitor"), p("controle_fluxo_leitor")));
}

void LeitorCodigo::abrirConexaoLeitor(QSerialPort& porta, PacoteSerial& pacote) {
    if (porta.isOpen()) return;
    const bool segundo = &porta == ComPortLeitor2;
    // Only the first reader's missing port is reported; the second is optional and is skipped
    // quietly.
    if (parametro(segundo ? "porta_leitor_2" : "porta_leitor").isNull()) {
        if (!segundo)
            interacao().mostraMensagem(
                tr("\r\nÉ necessário configurar a porta do Leitor no Parâmetros de Produção! "), 20,
                true);
        return;
    }
    try {
        // Must come before open(): the port name is changed only while the port is closed.
        configurarLinha(porta, segundo);
        pacote.setPorta(&porta);
        pacote.setStartString(QString());
        pacote.setStopString(QStringLiteral("\r\n"));
        pacote.setIncluiDelimitadores(false);
        if (porta.open(QIODevice::ReadWrite)) {
            // Possible only once the port is open. Bytes that queued up earlier would otherwise be
            // read as the start of the first code.
            porta.clear(QSerialPort::AllDirections);
            pacote.limpar();
        }
        atualizaPlayers();
    } catch (...) {
        // The station then gets no serial codes until a later opening succeeds.
    }
    // Also reached when opening failed; the message window is then given a null port.
    if (!segundo) registraAlerta();
}

void LeitorCodigo::AbreLeitores() {
    if (!leitorSerial()) return;
    abrirConexaoLeitor(*ComPortLeitor, *ComDataPacket1);
    // The second reader depends on the first being serial, because of the return above, and on its
    // own switch and type. A null switch reads as 0 and leaves it closed.
    if (parametro("ativa_leitor_2").toInt() == 1 &&
        texto(parametro("tipo_leitor_2")) == QLatin1String("S"))
        abrirConexaoLeitor(*ComPortLeitor2, *ComDataPacket2);
}

void LeitorCodigo::FechaLeitores(bool gravar) {
    if (gravar) {
        FecharPortaPeriferico(ComPortLeitor);
    } else if (ComPortLeitor->isOpen()) {
        ComPortLeitor->close();
    }
    if (ComPortLeitor2->isOpen()) ComPortLeitor2->close();
    // Half a line received before closing must not be joined to what comes after the next opening.
    ComDataPacket1->limpar();
    ComDataPacket2->limpar();
    registraAlerta();
}

void LeitorCodigo::AjustaModoEmbarque() {
    if (!leitorSerial()) return;
    // In scale mode with the panel shown, the readers open while manual is unchecked and close
    // once it is checked. Outside scale mode they open whatever the manual box says.
    if (!entrada.modoBalanca() || (entrada.painelRastreabilidade() && !entrada.manualMarcado())) {
        AbreLeitores();
    } else if (ComPortLeitor->isOpen() || ComPortLeitor2->isOpen()) {
        FechaLeitores();
    }
}

void LeitorCodigo::registraAlerta() {
    // The message window beeps on the reader while its port is open.
    entrada.alerta(TipoLeitor(), entrada.enviarFeedbackLeitorSerial(),
                   ComPortLeitor->isOpen() ? ComPortLeitor : nullptr);
}

// Paired with LeitorLimpaBuffers, which turns the dropping of NUL bytes off again.
void LeitorCodigo::LeitorDescartaNulos() {
    if (!leitorSerial()) return;
    ComDataPacket1->setDescartaNulos(true);
    ComDataPacket2->setDescartaNulos(true);
}

void LeitorCodigo::LeitorLimpaBuffers() {
    if (!leitorSerial() || parametro("porta_leitor").isNull()) return;
    try {
        // Both the ports' queues and the packetisers' partial lines are emptied; leaving either
        // would put old text in front of the next code.
        for (QSerialPort* p : {ComPortLeitor, ComPortLeitor2})
            if (p->isOpen()) p->clear(QSerialPort::AllDirections);
        ComDataPacket1->limpar();
        ComDataPacket2->limpar();
    } catch (...) {
    }
    // Outside the try block, so NUL bytes are let through again even when clearing fails.
    ComDataPacket1->setDescartaNulos(false);
    ComDataPacket2->setDescartaNulos(false);
}

void LeitorCodigo::B_PortaClick() {
    if (!leitorSerial()) {
        interacao().mensagem(tr("Terminal não esta configurado para utilização de leitor !"),
                             TipoMensagem::Informacao);
        return;
    }
    const QString pasta = QDir::currentPath();
    const QString arquivo = QString::fromLatin1(kArquivoConfiguracaoPorta);
    // The file is loaded first so that the dialog starts from the stored settings. The dialog
    // returns no result, so the port's settings are written back whatever the operator did there.
    LerConfiguracaoPorta(*ComPortLeitor, pasta, arquivo);
    entrada.configuraPorta(*ComPortLeitor);
    GravarConfiguracaoPorta(*ComPortLeitor, pasta, arquivo);
}

void LeitorCodigo::CheckBoxManualClick(bool manualMarcado) {
    if (manualMarcado) {
        carcacaEditavel = true;
        // Only the first reader is closed for manual entry; the second port is left as it is.
        if (ComPortLeitor->isOpen() && leitorSerial()) {
            ComPortLeitor->close();
            ComDataPacket1->limpar();
            registraAlerta();
        }
    } else {
        carcacaEditavel = false;
        // Loaded while the port is normally still closed. abrirConexaoLeitor then applies the
        // station's parameters on top, so a file value lasts only where the station gives no
        // usable one.
        if (leitorSerial())
            LerConfiguracaoPorta(*ComPortLeitor, QDir::currentPath(),
                                 QString::fromLatin1(kArquivoConfiguracaoLeitor));
        if (!ComPortLeitor->isOpen() && leitorSerial())
            abrirConexaoLeitor(*ComPortLeitor, *ComDataPacket1);
    }
    // Emitted after `carcacaEditavel` and the port have changed, so a receiver sees the final
    // state.
    emit carcacaAlterada();
}

void LeitorCodigo::TeclaCodigo() {
    // Later keys don't extend the time: with keys at 0, 200 and 400 ms the field is wiped at 620
    // ms, not at 1020.
    if (!TimerLeitorUSB->isActive()) TimerLeitorUSB->start();
}

void LeitorCodigo::TimerLeitorUSBTimer() {
    // The timer repeats by default; stopping it gives one wipe per run and lets the next key start
    // a new one.
    TimerLeitorUSB->stop();
    emit limpaCodigo();
}

QString LeitorCodigo::arquivoSomOK() const { return arquivoSom("ok", "ok.wav"); }
QString LeitorCodigo::arquivoSomPedido() const { return arquivoSom("pedido", "chimes.wav"); }

// Refreshed only when a reader port is being opened. Until then both flags are false and the
// sounds fall back to the system alert, even if the files exist.
void LeitorCodigo::atualizaPlayers() {
    PlayerOK = QFileInfo(arquivoSomOK()).isFile();
    PlayerPedido = QFileInfo(arquivoSomPedido()).isFile();
}

void LeitorCodigo::SomOK() { tocar(PlayerOK, arquivoSomOK()); }
void LeitorCodigo::SomPedido() { tocar(PlayerPedido, arquivoSomPedido()); }

void LeitorCodigo::ComDataPacket1Packet(const QString& codigo) { emit codigoLido(codigo); }

}  // namespace expedicao
