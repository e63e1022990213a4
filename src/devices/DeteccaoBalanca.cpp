#include "devices/DeteccaoBalanca.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QSerialPortInfo>

#include "db/Query.h"
#include "devices/Periferico.h"
#include "frame/Interacao.h"

namespace expedicao {

namespace {
QString tr(const char* texto) { return QCoreApplication::translate("DeteccaoBalanca", texto); }

// The device a name stands for, to tell whether two names are the same port.
QString dispositivo(const QString& nome) { return CaminhoDispositivoSerial(nome); }

QString nomeAtual(const QSerialPort& porta) {
    const QString nome = porta.portName();
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('/'))) return nome;
    return QStringLiteral("/dev/") + nome;
}
}  // namespace

QString SondarPortaSerial(QSerialPort& porta, const QString& nome) {
    if (porta.isOpen()) porta.close();
    porta.setPortName(CaminhoDispositivoSerial(nome));
    if (!porta.open(QIODevice::ReadWrite)) return {};
    QByteArray lido;
    for (int i = 0; i < kLeiturasSondagem && lido.isEmpty(); ++i) {
        porta.waitForReadyRead(kEsperaSondagemMs);
        if (porta.error() != QSerialPort::NoError && porta.error() != QSerialPort::TimeoutError) {
            porta.close();
            return {};
        }
        lido = porta.read(1024);
    }
    return QString::fromLatin1(lido);
}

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
        if (dispositivos.contains(caminho) || !PortaSerialExiste(caminho)) continue;
        nomes << caminho;
        dispositivos << caminho;
    }
    return nomes;
}

void DetectarPortaBalanca(TParametrizacaoPeriferico& parametro, QSerialPort& porta,
                          const QStringList& candidatas) {
    if (parametro.detectar_porta_serial != 1) return;
    const QString configurada = nomeAtual(porta);
    if (!configurada.isEmpty() && !SondarPortaSerial(porta, configurada).isEmpty()) return;

    QString achada;
    for (const QString& nome : candidatas) {
        if (!configurada.isEmpty() && dispositivo(nome) == configurada) continue;
        if (!SondarPortaSerial(porta, nome).isEmpty()) {
            achada = nome;
            break;
        }
    }
    if (achada.isEmpty()) {
        if (porta.isOpen()) porta.close();
        interacao().mensagem(tr("Atenção! Balança não localizada! Verifique se a Balança está "
                                "ligada e conectada na Estação de Trabalho!!"),
                             TipoMensagem::Aviso);
        return;
    }
    if (achada != parametro.PortaComunicacao) {
        GravarPortaSerialDetectada(parametro, achada);
        parametro.PortaComunicacao = achada;
    }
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
