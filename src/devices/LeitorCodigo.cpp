#include "devices/LeitorCodigo.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include "detail/SessaoDetalhe.h"
#include "detail/Valores.h"
#include "devices/PacoteSerial.h"
#include "devices/Periferico.h"
#include "devices/TF_ConfiguracaoPorta.h"
#include "frame/DataModuleLibrary.h"
#include "frame/Interacao.h"
#include "loads/MensagemExpedicao.h"

namespace expedicao {

namespace {

using val::texto;

void tocar(bool habilitado, const QString& arquivo) {
    try {
        if (habilitado && QFileInfo(arquivo).isFile()) {
            for (const char* nome : {"paplay", "aplay"}) {
                const QString player = QStandardPaths::findExecutable(QString::fromLatin1(nome));
                if (!player.isEmpty() && QProcess::startDetached(player, {arquivo})) return;
            }
        }
        QApplication::beep();
    } catch (...) {
        // A sound never stops a reading.
    }
}

QString arquivoSom(const char* chave, const char* padrao) {
    QSettings ini(ConfiguracaoModulo::arquivo(), QSettings::IniFormat);
    const QString configurado =
        ini.value(QStringLiteral("sons/") + QLatin1String(chave)).toString();
    return configurado.isEmpty() ? PastaTemporariaModulo() + QLatin1String(padrao) : configurado;
}

}  // namespace

LeitorCodigo::LeitorCodigo(SessaoDetalhe* sessao, QObject* parent)
    : QObject(parent), sessao_(sessao) {
    // The reader's design settings; the station's parameters are applied over them at opening.
    ComPortLeitor = new QSerialPort(this);
    ComPortLeitor->setObjectName(QStringLiteral("ComPortLeitor"));
    ComPortLeitor->setPortName(CaminhoDispositivoSerial(QStringLiteral("COM2")));
    ComPortLeitor->setBaudRate(9600);
    ComPortLeitor->setDataBits(QSerialPort::Data8);
    ComPortLeitor->setParity(QSerialPort::NoParity);
    ComPortLeitor->setStopBits(QSerialPort::OneStop);
    ComPortLeitor->setFlowControl(QSerialPort::HardwareControl);
    ComDataPacket1 = new PacoteSerial(this);
    ComDataPacket1->setObjectName(QStringLiteral("ComDataPacket1"));
    ComDataPacket1->setPorta(ComPortLeitor);
    ComDataPacket1->setIncluiDelimitadores(false);
    connect(ComDataPacket1, &PacoteSerial::pacote, this,
            [this](const QString& c) { ComDataPacket1Packet(c); });

    ComPortLeitor2 = new QSerialPort(this);
    ComPortLeitor2->setObjectName(QStringLiteral("ComPortLeitor2"));
    ComPortLeitor2->setBaudRate(9600);
    ComPortLeitor2->setFlowControl(QSerialPort::HardwareControl);
    ComDataPacket2 = new PacoteSerial(this);
    ComDataPacket2->setObjectName(QStringLiteral("ComDataPacket2"));
    ComDataPacket2->setPorta(ComPortLeitor2);
    ComDataPacket2->setIncluiDelimitadores(false);
    connect(ComDataPacket2, &PacoteSerial::pacote, this,
            [this](const QString& c) { ComDataPacket1Packet(c); });

    TimerLeitorUSB = new QTimer(this);
    TimerLeitorUSB->setObjectName(QStringLiteral("TimerLeitorUSB"));
    TimerLeitorUSB->setInterval(kGuardaLeitorTecladoMs);
    connect(TimerLeitorUSB, &QTimer::timeout, this, [this] { TimerLeitorUSBTimer(); });

    sessao_->LeitorDescartaNulos = [this] { LeitorDescartaNulos(); };
    sessao_->LeitorLimpaBuffers = [this] { LeitorLimpaBuffers(); };
    sessao_->SomOK = [this] { SomOK(); };
    sessao_->SomPedido = [this] { SomPedido(); };
}

LeitorCodigo::~LeitorCodigo() {
    DefineLeitorAlerta(QString(), 0, nullptr);
    if (sessao_) {
        sessao_->LeitorDescartaNulos = nullptr;
        sessao_->LeitorLimpaBuffers = nullptr;
        sessao_->SomOK = nullptr;
        sessao_->SomPedido = nullptr;
    }
}

QVariant LeitorCodigo::parametro(const char* coluna) const {
    return sessao_->contexto()->parametroBalanca(QString::fromLatin1(coluna));
}

QString LeitorCodigo::TipoLeitor() const { return texto(parametro("tipo_leitor")); }
bool LeitorCodigo::leitorSerial() const { return TipoLeitor() == QLatin1String("S"); }

void LeitorCodigo::configurarLinha(QSerialPort& porta, bool segundo) {
    auto p = [&](const char* coluna) {
        return parametro((QByteArray(coluna) + (segundo ? "_2" : "")).constData());
    };
    porta.setPortName(CaminhoDispositivoSerial(texto(p("porta_leitor"))));
    const int velocidade = p("bits_segundos_leitor").toInt();
    for (int v : {2400, 4800, 9600, 14400, 19200, 38400})
        if (velocidade == v) porta.setBaudRate(v);
    const int dados = p("bits_dados_leitor").toInt();
    if (dados >= 5 && dados <= 8) porta.setDataBits(static_cast<QSerialPort::DataBits>(dados));
    const QVariant parada = p("bits_parada_leitor");
    const double bits = parada.isNull() ? 0 : parada.toDouble();
    porta.setStopBits(bits == 1.0   ? QSerialPort::OneStop
                      : bits == 1.5 ? QSerialPort::OneAndHalfStop
                                    : QSerialPort::TwoStop);
    // Exact texts: "Impar" without its accent is space parity, as at the stations today.
    const QString paridade = texto(p("paridade_leitor"));
    porta.setParity(paridade == QStringLiteral("Nenhum")       ? QSerialPort::NoParity
                    : paridade == QStringLiteral("Par")        ? QSerialPort::EvenParity
                    : paridade == QStringLiteral("\u00CDmpar") ? QSerialPort::OddParity
                    : paridade == QStringLiteral("Marca")      ? QSerialPort::MarkParity
                                                               : QSerialPort::SpaceParity);
    const QString fluxo = texto(p("controle_fluxo_leitor"));
    if (fluxo == QLatin1String("Nenhum")) porta.setFlowControl(QSerialPort::NoFlowControl);
    if (fluxo == QLatin1String("Hardware")) porta.setFlowControl(QSerialPort::HardwareControl);
    if (fluxo == QLatin1String("Software")) porta.setFlowControl(QSerialPort::SoftwareControl);
}

void LeitorCodigo::abrirConexaoLeitor(QSerialPort& porta, PacoteSerial& pacote) {
    if (porta.isOpen()) return;
    const bool segundo = &porta == ComPortLeitor2;
    if (parametro(segundo ? "porta_leitor_2" : "porta_leitor").isNull()) {
        if (!segundo)
            interacao().mostraMensagem(
                tr("\r\nÉ necessário configurar a porta do Leitor no Parâmetros de Produção! "), 20,
                true);
        return;
    }
    try {
        configurarLinha(porta, segundo);
        pacote.setPorta(&porta);
        pacote.setStartString(QString());
        pacote.setStopString(QStringLiteral("\r\n"));
        pacote.setIncluiDelimitadores(false);
        if (porta.open(QIODevice::ReadWrite)) {
            porta.clear(QSerialPort::AllDirections);
            pacote.limpar();
        }
        atualizaPlayers();
    } catch (...) {
        // The station then gets no serial codes until a later opening succeeds.
    }
    if (!segundo) registraAlerta();
}

void LeitorCodigo::AbreLeitores() {
    if (!leitorSerial()) return;
    abrirConexaoLeitor(*ComPortLeitor, *ComDataPacket1);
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
    ComDataPacket1->limpar();
    ComDataPacket2->limpar();
    registraAlerta();
}

void LeitorCodigo::AjustaModoEmbarque() {
    if (!leitorSerial()) return;
    const TelaDetalhe& t = sessao_->tela;
    if (!t.modo.modoBalanca ||
        (t.rastreabilidade.painelRastreabilidade && !t.codigo.checkManualMarcado)) {
        AbreLeitores();
    } else if (ComPortLeitor->isOpen() || ComPortLeitor2->isOpen()) {
        FechaLeitores();
    }
}

void LeitorCodigo::registraAlerta() {
    // The message window beeps on the reader while its port is open.
    DefineLeitorAlerta(TipoLeitor(), sessao_->enviarFeedbackLeitorSerial,
                       ComPortLeitor->isOpen() ? ComPortLeitor : nullptr);
}

void LeitorCodigo::LeitorDescartaNulos() {
    if (!leitorSerial()) return;
    ComDataPacket1->setDescartaNulos(true);
    ComDataPacket2->setDescartaNulos(true);
}

void LeitorCodigo::LeitorLimpaBuffers() {
    if (!leitorSerial() || parametro("porta_leitor").isNull()) return;
    try {
        for (QSerialPort* p : {ComPortLeitor, ComPortLeitor2})
            if (p->isOpen()) p->clear(QSerialPort::AllDirections);
        ComDataPacket1->limpar();
        ComDataPacket2->limpar();
    } catch (...) {
    }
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
    LerConfiguracaoPorta(*ComPortLeitor, pasta, arquivo);
    TF_ConfiguracaoPorta::Configurar(*ComPortLeitor);
    GravarConfiguracaoPorta(*ComPortLeitor, pasta, arquivo);
}

void LeitorCodigo::CheckBoxManualClick(bool manualMarcado) {
    if (manualMarcado) {
        carcacaEditavel = true;
        if (ComPortLeitor->isOpen() && leitorSerial()) {
            ComPortLeitor->close();
            ComDataPacket1->limpar();
            registraAlerta();
        }
    } else {
        carcacaEditavel = false;
        if (leitorSerial())
            LerConfiguracaoPorta(*ComPortLeitor, QDir::currentPath(),
                                 QString::fromLatin1(kArquivoConfiguracaoLeitor));
        if (!ComPortLeitor->isOpen() && leitorSerial())
            abrirConexaoLeitor(*ComPortLeitor, *ComDataPacket1);
    }
    emit carcacaAlterada();
}

void LeitorCodigo::TeclaCodigo() {
    if (!TimerLeitorUSB->isActive()) TimerLeitorUSB->start();
}

void LeitorCodigo::TimerLeitorUSBTimer() {
    TimerLeitorUSB->stop();
    emit limpaCodigo();
}

QString LeitorCodigo::arquivoSomOK() const { return arquivoSom("ok", "ok.wav"); }
QString LeitorCodigo::arquivoSomPedido() const { return arquivoSom("pedido", "chimes.wav"); }

void LeitorCodigo::atualizaPlayers() {
    PlayerOK = QFileInfo(arquivoSomOK()).isFile();
    PlayerPedido = QFileInfo(arquivoSomPedido()).isFile();
}

void LeitorCodigo::SomOK() { tocar(PlayerOK, arquivoSomOK()); }
void LeitorCodigo::SomPedido() { tocar(PlayerPedido, arquivoSomPedido()); }

void LeitorCodigo::ComDataPacket1Packet(const QString& codigo) {
    if (sessao_->ProcessaCodigoLeitor) sessao_->ProcessaCodigoLeitor(codigo);
}

}  // namespace expedicao
