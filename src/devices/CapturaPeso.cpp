/*
 * Turns what a scale sends, over a serial port, over a network socket or through a file, into a
 * displayed weight and a confirmed weighing. Serial and socket text is cut into frames by two
 * packetisers that meet in ProcessarLeituraBalanca, which picks the routine for the configured
 * scale; the file is polled by a timer and has its own path. The paths share nPeso1 to nPeso3,
 * which hold recent readings, and Nova_Pesagem, which stays false after a recorded weighing until
 * the load has left the scale. Parameters must be loaded and a scale chosen through
 * cmbBalancaClick before frames count, and Fechar must detach the devices before they are
 * destroyed.
 */
#include "devices/CapturaPeso.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>
#include <cmath>
#include <memory>
#include <utility>

#include "base/DataSetEdicao.h"
#include "base/Guard.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "devices/DeteccaoBalanca.h"
#include "devices/PacoteSerial.h"
#include "devices/Periferico.h"
#include "devices/UtilBalanca.h"

namespace expedicao {

using balanca::copia;
using balanca::numeroQuadro;
using balanca::semSinal;
using balanca::sinalNegativo;

namespace {

// A frame delimiter configured as a character code (0: none).
QString delimitador(int codigo) {
    // A single QChar holds 16 bits, so a larger code gives an empty delimiter, just as 0 or a
    // negative one does.
    return codigo > 0 && codigo <= 0xFFFF ? QString(QChar(char16_t(codigo))) : QString();
}

double fatorDecimais(int decimais) { return std::pow(10.0, decimais); }

// A number typed in a field (lot, product); 0 when it is not one.
double numeroCampo(const QString& texto) { return texto.trimmed().toDouble(); }

// The weight of the scale file: characters 4 to 9 of its first line, in tenths of a kilogram,
// with the sign as the frames carry it. False when the file cannot be read or the field is not a
// number: the only faults of the file, which change nothing.
bool pesoDoArquivo(const QString& arquivo, double& peso) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // The line is trimmed before positions are counted, so leading blanks do not shift the field:
    // position 1 is the first visible character.
    const QString linha = QString::fromLatin1(f.readLine()).trimmed();
    f.close();
    double w = 0;
    if (!numeroQuadro(semSinal(copia(linha, 4, 6)), w)) return false;
    // The sign is taken off here and put back from sinalNegativo, which looks at the whole line,
    // so a minus next to the field counts once. A field of 000125 gives 125 / 10 = 12.5, or -12.5
    // with the sign.
    w = std::fabs(w) / 10;
    peso = sinalNegativo(linha, 4, 6) ? -w : w;
    return true;
}

}  // namespace

// Formats by a mask of which only two things matter: the zeros before the point set the minimum
// integer digits, and the characters after it set the decimals. With "#000.00", 12.5 becomes
// "12.50", its separator stands at index 2, and one zero is prepended to reach three digits:
// "012.50", with the decimal mark of the locale. A "#" adds nothing.
QString FormataPeso(double valor, const QString& mascara) {
    const qsizetype ponto = mascara.indexOf(QLatin1Char('.'));
    const QString inteira = ponto < 0 ? mascara : mascara.left(ponto);
    const int decimais = ponto < 0 ? 0 : int(mascara.size() - ponto - 1);
    const int digitos = int(inteira.count(QLatin1Char('0')));
    QLocale local;
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    QString r = local.toString(std::fabs(valor), 'f', decimais);
    // Without decimals there is no separator to look for, so the length of the text is the number
    // of integer digits.
    const qsizetype separador = decimais > 0 ? r.indexOf(local.decimalPoint()) : r.size();
    if (separador >= 0 && separador < digitos)
        r.prepend(QString(digitos - separador, QLatin1Char('0')));
    // The sign depends on the rounded value, so that a tiny negative does not show as minus zero:
    // -0.04 with one decimal rounds to 0 and is shown unsigned, while -0.06 rounds to -0.1 and
    // keeps its sign.
    const double arredondado = std::round(std::fabs(valor) * fatorDecimais(decimais));
    if (valor < 0 && arredondado != 0) r.prepend(local.negativeSign());
    return r;
}

CapturaPeso::CapturaPeso(QObject* parent) : QObject(parent) {
    // The port's packets and the timers enter from the event loop: each through the guard, which
    // hands what escapes (a database error of the confirmation) to the error window.
    ComDataPacketBalanca = new PacoteSerial(this);
    ComDataPacketBalanca->setObjectName(QStringLiteral("ComDataPacketBalanca"));
    conectar(ComDataPacketBalanca, &PacoteSerial::pacote, this,
             [this](const QString& f) { ComDataPacketBalancaPacket(f); });
    ssClientBalanca = new QTcpSocket(this);
    ssClientBalanca->setObjectName(QStringLiteral("ssClientBalanca"));
    // This packetiser never gets a port. ssClientBalancaRead feeds it the bytes of the socket, and
    // its frames enter the same method as the serial ones.
    pacoteSocket = new PacoteSerial(this);
    conectar(pacoteSocket, &PacoteSerial::pacote, this,
             [this](const QString& f) { ProcessarLeituraBalanca(f); });
    conectar(ssClientBalanca, &QTcpSocket::readyRead, this, [this] { ssClientBalancaRead(); });
    // Socket errors raise nothing: the connection check tells the operator.
    connect(ssClientBalanca, &QTcpSocket::errorOccurred, this, [](QAbstractSocket::SocketError) {});

    TimerArquivoBalanca = new QTimer(this);
    TimerArquivoBalanca->setObjectName(QStringLiteral("TimerArquivoBalanca"));
    TimerArquivoBalanca->setInterval(kIntervaloArquivoBalancaMs);
    conectar(TimerArquivoBalanca, &QTimer::timeout, this, [this] { LerArquivoBalanca(); });
    TimerEsperaBalanca = new QTimer(this);
    TimerEsperaBalanca->setObjectName(QStringLiteral("TimerEsperaBalanca"));
    TimerEsperaBalanca->setSingleShot(true);
    // A coarse Qt timer may fire up to about 5% early; the waiting frame would then still be
    // inside TempoEspera and would be put back to wait.
    TimerEsperaBalanca->setTimerType(Qt::PreciseTimer);
    conectar(TimerEsperaBalanca, &QTimer::timeout, this, [this] { TimerEsperaBalancaTimer(); });
    TmrPesoConfirmado = new QTimer(this);
    TmrPesoConfirmado->setObjectName(QStringLiteral("TmrPesoConfirmado"));
    TmrPesoConfirmado->setInterval(kPesoConfirmadoMs);
    conectar(TmrPesoConfirmado, &QTimer::timeout, this, [this] { TmrPesoConfirmadoTimer(); });
    restauraVisor();
}

// Runs while the ports, the socket and the timers still exist: QObject deletes its children only
// after this body has ended.
CapturaPeso::~CapturaPeso() { Fechar(); }

// --- helpers ---------------------------------------------------------------------------------

bool CapturaPeso::temProduto() const { return entrada.temProduto(); }

bool CapturaPeso::linhaSelecionada() const { return entrada.linhaSelecionada(); }

// Without a product the limit is 0, so pesoRetirado then holds only for weights of zero or less.
double CapturaPeso::limitePeso() const { return temProduto() ? entrada.limitePeso() : 0; }

void CapturaPeso::notifica() { emit visorAlterado(); }

void CapturaPeso::restauraVisor() {
    visor.legendaBruto = tr("Peso Bruto");
    visor.legendaTara = tr("Tara");
    visor.legendaLiquido = tr("Líquido");
    visor.bruto = FormataPeso(0, QStringLiteral("0.0"));
    visor.tara = FormataPeso(0, QStringLiteral("0.000"));
    visor.liquido = FormataPeso(0, QStringLiteral("0.0"));
}

// The caller passes the net weight already computed, while the tare is read again from entrada;
// both must come from the same tare for the three figures to agree.
void CapturaPeso::mostra(double bruto, double liquido, const QString& formato) {
    visor.bruto = FormataPeso(bruto, formato);
    visor.liquido = FormataPeso(liquido, formato);
    visor.tara = FormataPeso(entrada.tara(), formato);
}

void CapturaPeso::habilitaConfirmacao(bool habilitada) {
    emit confirmacaoHabilitadaAlterada(habilitada);
}

// Takes back the light and the button together. Every routine calls it when a reading does not
// qualify, so an enabled button never outlives the weight that enabled it.
void CapturaPeso::desarma() {
    visor.ledConfirma = false;
    habilitaConfirmacao(false);
}

void CapturaPeso::reiniciaLeituras(int& contadorRotina) {
    // Three different values: nothing confirms until new readings fill the three slots.
    contadorRotina = 0;
    nPeso1 = 1;
    nPeso2 = 2;
    nPeso3 = 3;
}

// Fills the three slots in turn and wraps to 0 after the third, so from then on they hold the
// latest three readings. With 20.5 in all slots, a reading of 20.7 replaces only nPeso1, and the
// slots agree again after two more readings of 20.7.
void CapturaPeso::contaLeitura(int& contadorRotina, double bruto) {
    ++contadorRotina;
    if (contadorRotina == 1) nPeso1 = bruto;
    if (contadorRotina == 2) nPeso2 = bruto;
    if (contadorRotina >= 3) {
        nPeso3 = bruto;
        contadorRotina = 0;
    }
}

// Common end of the routines that wait for a weight at rest. In manual mode it only lights the
// signal and enables the button; in automatic mode it confirms at once and shows the confirmed
// notice until TmrPesoConfirmado ends it.
void CapturaPeso::confirma(double bruto) {
    // A weight that is not on the scale is never confirmed, whatever the frame said.
    if (bruto <= 0) {
        desarma();
        return;
    }
    visor.ledConfirma = true;
    habilitaConfirmacao(true);
    if (!entrada.pesaAutomatico()) return;
    // Cleared before the attempt, not after it: if the confirmation is refused or throws, the
    // following frames of the same load do not try again. The load has to leave the scale first.
    Nova_Pesagem = false;
    if (confirmaPesagem()) {
        emit pesoConfirmadoVisivel(true);
        TmrPesoConfirmado->start();
    }
}

void CapturaPeso::B_ConfirmaClick() { confirmaPesagem(); }

// Shared by the button and the automatic path. The recording itself is done by the ConfirmaPesagem
// callback; when none is set the operator is told so and the result is false. The outcome is
// emitted either way, but only a recorded weighing closes Nova_Pesagem, so a refused manual one
// can be tried again with the same load.
bool CapturaPeso::confirmaPesagem() {
    bool gravou = false;
    if (ConfirmaPesagem) {
        gravou = ConfirmaPesagem();
    } else {
        interacao().mensagem(tr("A confirmação de pesagens ainda não está disponível nesta "
                                "estação. Nada foi registrado."),
                             TipoMensagem::Informacao);
    }
    emit confirmacaoGravada(gravou);
    if (gravou) {
        // One weight on the scale is confirmed once: the next weighing waits until the weight
        // falls below the product's limit.
        Nova_Pesagem = false;
        desarma();
    }
    notifica();
    return gravou;
}

void CapturaPeso::TmrPesoConfirmadoTimer() {
    // The timer is not single-shot, so it would go on firing without this stop.
    TmrPesoConfirmado->stop();
    emit pesoConfirmadoVisivel(false);
    notifica();
}

// --- the station's scales ----------------------------------------------------------------------

void CapturaPeso::abreQryBalanca() {
    DataSetEdicao* q = entrada.balancas;
    // The parameters are set only before the first opening. A dataset that is already active keeps
    // its rows, and the current row with them.
    if (q->ativo()) return;
    q->setParametro(QStringLiteral("codigo_empresa"), entrada.codigoEmpresa());
    q->setParametro(QStringLiteral("nome_estacao"), NomeEstacao());
    q->abrir();
}

void CapturaPeso::CarregarListaBalancas() {
    // The ports are created once and reused, because ComPortBalanca and the picker's index refer
    // to them. An empty result leaves the list empty, so the query runs again on the next call.
    if (!FListaDeBalanca.isEmpty()) return;
    const QVariant empresa = entrada.codigoEmpresa();
    const QString estacao = NomeEstacao();
    // One port object per address of the station's scales, in the order of the picker's index.
    db::Query q(
        QString::fromLatin1(db::kDataBase),
        QStringLiteral(
            "select dense_rank() over (order by x.endereco) - 1 as indice, x.endereco,\n"
            "       x.id_parametro_balanca_item, x.terminal_sem_porta_serial\n"
            "  from (select vorta_pcp.endereco_balanca(pbi.porta, pbi.ip, pbi.ip_porta)\n"
            "                 as endereco,\n"
            "               min(pbi.id_parametro_balanca_item) as id_parametro_balanca_item,\n"
            "               pb.terminal_sem_porta_serial\n"
            "          from vorta_pcp.parametro_balanca pb\n"
            "          join vorta_pcp.parametro_balanca_item pbi\n"
            "            on pbi.id_parametro_balanca = pb.id_parametro_balanca\n"
            "         where pb.codigo_empresa = :CODIGO_EMPRESA\n"
            "           and ") +
            FiltroEstacao(QStringLiteral("pb.estacao"), QStringLiteral("ESTACAO")) +
            QStringLiteral("\n"
                           "         group by 1, pb.terminal_sem_porta_serial) x\n"
                           " order by x.endereco"));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa).bind(QStringLiteral("ESTACAO"), estacao);
    q.exec();
    bool algum = false;
    while (q.next()) {
        algum = true;
        auto* porta = new QSerialPort(this);
        // The size is taken before the append, so the first port is number 0, matching the index
        // that the query makes zero-based with dense_rank() - 1.
        porta->setObjectName(QStringLiteral("ComPortBalanca%1").arg(FListaDeBalanca.size()));
        FListaDeBalanca.append(porta);
        // Each turn replaces the parameters, so the last row's remain after the loop. Code that
        // needs those of one given scale has to load them after calling this method.
        parametroPeriferico = CarregarParametrizacaoPeriferico(
            empresa.toInt(), estacao, q.value(QStringLiteral("id_parametro_balanca_item")).toInt());
    }
    if (algum) return;
    const QVariant existe = db::valorUnico(
        QString::fromLatin1(db::kDataBase),
        QStringLiteral("select 1 from vorta_pcp.parametro_balanca where codigo_empresa = "
                       ":CODIGO_EMPRESA and ") +
            FiltroEstacao(QStringLiteral("estacao"), QStringLiteral("ESTACAO")),
        {{QStringLiteral("CODIGO_EMPRESA"), empresa}, {QStringLiteral("ESTACAO"), estacao}});
    // The first query joins the scale items, so it is also empty for a station that has parameters
    // but no scale. Only a station without any parameter row gets the warning.
    if (existe.isNull())
        interacao().mensagem(tr("ATENÇÃO! Estação de Trabalho ") + estacao +
                                 tr(" não parametrizada. Verifique nos Parâmetros de Produção."),
                             TipoMensagem::Aviso);
}

// Gives null for an index outside the list, which the callers take as having no port to use.
QSerialPort* CapturaPeso::PortaBalancaDoIndice(int indice) const {
    return indice >= 0 && indice < FListaDeBalanca.size() ? FListaDeBalanca.at(indice) : nullptr;
}

void CapturaPeso::ConfigurarObjetoBalanca() { generico.configurar(parametroPeriferico); }

// Connects by one channel and releases the other: "S" closes the socket and uses the serial port
// of the current dataset row, "I" closes the serial port and opens the socket unless it is already
// connected. Any other value changes nothing. The current row must therefore be set before the
// call.
void CapturaPeso::ConectarBalanca(const TParametrizacaoPeriferico& parametro) {
    const DataSetEdicao* q = entrada.balancas;
    if (parametro.balancaComunicacao == QLatin1String("S")) {
        FecharPortaPeriferico(ssClientBalanca);
        pacoteSocket->setPorta(nullptr);
        QSerialPort* porta = q->linhaAtual() >= 0
                                 ? PortaBalancaDoIndice(q->valor(QStringLiteral("indice")).toInt())
                                 : nullptr;
        if (!porta) return;
        // Another scale of the station may have its own port open; it is closed before the new one
        // takes its place, while the same port is left to AbrirPortaPeriferico.
        if (ComPortBalanca && ComPortBalanca != porta) FecharPortaPeriferico(ComPortBalanca);
        ComPortBalanca = porta;
        ComDataPacketBalanca->setStartString(delimitador(parametro.CaracterInicio));
        ComDataPacketBalanca->setStopString(delimitador(parametro.CaracterFim));
        ComDataPacketBalanca->setIncluiDelimitadores(true);
        ComDataPacketBalanca->setPorta(ComPortBalanca);
        AbrirPortaPeriferico(ComPortBalanca, parametro);
        // Detection gets a copy that carries the item of the current row, so parametroPeriferico
        // is not touched until a port has been found. Within this branch the local name hides
        // balanca::copia.
        TParametrizacaoPeriferico copia = parametro;
        copia.id_parametro_balanca_item = q->valor(QStringLiteral("id_parametro_balanca_item"));
        // Detection listens to the port itself: the frames wait until it is over.
        delete deteccao_;
        deteccao_ = new DeteccaoPortaBalanca(*ComPortBalanca, this);
        conectar(deteccao_.data(), &DeteccaoPortaBalanca::concluida, this,
                 [this](const QString& achada) {
                     if (achada.isEmpty()) return;
                     parametroPeriferico.PortaComunicacao = achada;
                     ComDataPacketBalanca->setPorta(ComPortBalanca);
                 });
        ComDataPacketBalanca->setPorta(nullptr);
        if (!deteccao_->DetectarPortaBalanca(copia)) ComDataPacketBalanca->setPorta(ComPortBalanca);
    } else if (parametro.balancaComunicacao == QLatin1String("I") &&
               ssClientBalanca->state() != QAbstractSocket::ConnectedState) {
        if (ComPortBalanca) FecharPortaPeriferico(ComPortBalanca);
        ComDataPacketBalanca->setPorta(nullptr);
        // The network scale's text goes through the same framing as the serial one, so that a
        // frame the network splits or joins is read whole.
        pacoteSocket->setStartString(delimitador(parametro.CaracterInicio));
        pacoteSocket->setStopString(delimitador(parametro.CaracterFim));
        pacoteSocket->setIncluiDelimitadores(true);
        // Drops what is left of a frame from an earlier connection, which would otherwise be
        // joined to the first bytes of this one.
        pacoteSocket->limpar();
        AbrirPortaPeriferico(ssClientBalanca, parametro);
    }
}

// Switches the station to the scale on the given row; a row out of range leaves the present scale
// as it is. Weighing becomes active even when the terminal has no serial port, in which case
// nothing is connected.
void CapturaPeso::cmbBalancaClick(int linha) {
    abreQryBalanca();
    DataSetEdicao* q = entrada.balancas;
    if (linha < 0 || linha >= q->quantidade()) return;
    // Comes before the parameters of the chosen row are loaded, since building the list overwrites
    // parametroPeriferico.
    CarregarListaBalancas();
    // The old source is detached and its waiting frame dropped before the parameters change, so
    // that a frame of the previous scale is not read with the layout of the new one.
    ComDataPacketBalanca->setPorta(nullptr);
    descartaQuadroPendente();
    q->irPara(linha);
    parametroPeriferico = CarregarParametrizacaoPeriferico(
        entrada.codigoEmpresa().toInt(), NomeEstacao(),
        q->valor(QStringLiteral("id_parametro_balanca_item")).toInt());
    if (parametroPeriferico.TerminalSemPortaSerial == 0) {
        if (parametroPeriferico.TipoRotinaBalanca == QLatin1String("G")) ConfigurarObjetoBalanca();
        ConectarBalanca(parametroPeriferico);
    }
    pesagemAtiva = true;
    emit focoProduto();
    notifica();
}

bool CapturaPeso::seletorHabilitado() const { return entrada.balancas->quantidade() > 1; }

void CapturaPeso::B_Porta_BalancaClick() {
    if (entrada.terminalSemBalanca()) {
        interacao().mensagem(tr("Este terminal não está configurado para utilizar balança!"),
                             TipoMensagem::Confirmacao);
        return;
    }
    if (parametroPeriferico.balancaComunicacao == QLatin1String("I")) {
        interacao().mensagem(tr("Este terminal está configurado para utilizar balança IP!"),
                             TipoMensagem::Confirmacao);
        return;
    }
    if (!ComPortBalanca) {
        CarregarListaBalancas();
        // With no scale chosen yet, the first port of the station is the one configured.
        ComPortBalanca = PortaBalancaDoIndice(0);
        if (!ComPortBalanca) return;
    }
    entrada.configuraPorta(*ComPortBalanca);
    GravarConfiguracaoPorta(*ComPortBalanca, QStringLiteral("."),
                            QString::fromLatin1(kArquivoConfiguracaoPorta));
    if (ComPortBalanca->isOpen()) {
        // Bytes received under the former settings are thrown away both in the port and in the
        // packetiser. QSerialPort can clear only an open port, hence the test.
        ComPortBalanca->clear(QSerialPort::AllDirections);
        ComDataPacketBalanca->limpar();
    }
    // Whatever lies on the scale now does not count as a new weighing; it has to be taken off
    // first.
    Nova_Pesagem = false;
    notifica();
}

// Loads the parameters of the station's first scale without opening any device and without moving
// the dataset's current row. With no scale the item is 0.
void CapturaPeso::PreparaBalanca() {
    abreQryBalanca();
    const DataSetEdicao* q = entrada.balancas;
    const QVariant item =
        q->quantidade() > 0
            ? q->valor(0, q->colunas().indexOf(QStringLiteral("id_parametro_balanca_item")))
            : QVariant(0);
    parametroPeriferico = CarregarParametrizacaoPeriferico(entrada.codigoEmpresa().toInt(),
                                                           NomeEstacao(), item.toInt());
    if (parametroPeriferico.TipoRotinaBalanca == QLatin1String("G")) ConfigurarObjetoBalanca();
    notifica();
}

// Enters scale mode. With a scale file only the switch is enabled, and reading starts when Liga
// starts the timer; otherwise the first scale is connected at once.
void CapturaPeso::AtivaModoBalanca() {
    emit modoBalancaIniciado();
    if (entrada.modoArquivoBalanca()) {
        emit interruptorHabilitado(true);
    } else {
        abreQryBalanca();
        CarregarListaBalancas();
        if (entrada.balancas->quantidade() > 0) {
            cmbBalancaClick(0);
        } else {
            pesagemAtiva = true;
        }
    }
    // With a line already selected, the load on the scale may be confirmed without being taken off
    // first.
    if (linhaSelecionada()) Nova_Pesagem = true;
    desarma();
    notifica();
}

// Leaves the scale aside without closing its port: frames keep arriving, but no routine reads a
// weight while pesagemAtiva is false.
void CapturaPeso::AtivaModoLeitor() {
    pesagemAtiva = false;
    descartaQuadroPendente();
    Desliga();
    emit interruptorHabilitado(false);
    desarma();
    notifica();
}

// Stops what could still deliver a reading (file timer, waiting frame, port detection) before
// detaching the packetisers and closing the devices, so closing cannot start a weighing. It may be
// called again, as ports already closed and an unconnected socket are skipped. Exceptions end here
// because the destructor calls it too, and one leaving a destructor would end the program.
void CapturaPeso::Fechar() {
    try {
        TimerArquivoBalanca->stop();
        descartaQuadroPendente();
        if (deteccao_) deteccao_->parar();
        pesagemAtiva = false;
        ComDataPacketBalanca->setPorta(nullptr);
        pacoteSocket->setPorta(nullptr);
        for (QSerialPort* p : FListaDeBalanca) {
            if (!p->isOpen()) continue;
            p->clear(QSerialPort::AllDirections);
            p->close();
        }
        // abort() closes at once, without waiting for pending data to be written as
        // disconnectFromHost() would.
        if (ssClientBalanca->state() != QAbstractSocket::UnconnectedState) ssClientBalanca->abort();
    } catch (...) {
        // Closing the window never fails on its devices.
    }
}

// --- frames ------------------------------------------------------------------------------------

void CapturaPeso::ComDataPacketBalancaPacket(const QString& frame) {
    ProcessarLeituraBalanca(frame);
}

void CapturaPeso::ssClientBalancaRead() {
    const QByteArray dados = ssClientBalanca->readAll();
    if (dados.isEmpty()) return;
    // The packetiser hands over what arrived as it is when the scale has no delimiters.
    pacoteSocket->receber(dados);
}

// Entry for frames from the port, the socket and the wait timer. Nothing is read during estorno,
// without a selected line or without usable parameters. A routine type other than "F" goes to the
// generic interpreter; "F" chooses by the scale's name, and a name not listed here reads nothing.
void CapturaPeso::ProcessarLeituraBalanca(const QString& frame) {
    if (entrada.estorno()) return;
    const TParametrizacaoPeriferico& p = parametroPeriferico;
    if (!linhaSelecionada() || !p.Parametrizado || p.TerminalSemPortaSerial != 0) return;
    // The routine that accepts moving weights is for manual confirmation only; in automatic mode
    // the same terminal goes through the routines that demand a stable reading.
    if (entrada.semEstabilizacao() && !entrada.pesaAutomatico()) {
        RotinaPesagemSemEstabilizacao(frame);
    } else {
        if (entrada.modoBalanca() && entrada.etiquetaRastreabilidade() &&
            entrada.produtoCodigo().trimmed().isEmpty())
            return;
        if (p.TipoRotinaBalanca != QLatin1String("F")) {
            RotinaPesagemGenerica(frame);
        } else if (p.Balanca == QLatin1String("LIDER")) {
            RotinaPesagemLider(frame);
        } else if (p.Balanca == QLatin1String("TOLEDO")) {
            RotinaPesagemToledo(frame);
        } else if (p.Balanca == QLatin1String("DIGITRON")) {
            RotinaPesagemDigitron(frame);
        }
    }
    notifica();
}

void CapturaPeso::RotinaPesagemGenerica(const QString& frame) {
    if (!pesagemAtiva || !temProduto()) {
        // While weighing is off or no product is chosen, the next weighing is prepared, so a load
        // already on the scale can be confirmed once both are in place.
        Nova_Pesagem = true;
        return;
    }
    // TempoEspera: the scale is read at most once in so many milliseconds. A frame that comes
    // sooner waits for the rest of that time without holding the window, and a newer frame takes
    // its place, so what is read is never older than the wait.
    const int espera = parametroPeriferico.TempoEspera;
    // With a wait of 300 ms and the last reading 120 ms ago, the frame is kept and the timer set
    // to 180 ms. A frame arriving 80 ms later replaces it without restarting the timer, so the
    // newer one is read at about 300 ms. The first frame of all finds the clock invalid and is
    // read at once.
    if (espera > 0 && ultimaLeituraGenerica_.isValid() &&
        ultimaLeituraGenerica_.elapsed() < espera) {
        quadroPendente_ = frame;
        temQuadroPendente_ = true;
        if (!TimerEsperaBalanca->isActive())
            TimerEsperaBalanca->start(int(espera - ultimaLeituraGenerica_.elapsed()));
        return;
    }
    ultimaLeituraGenerica_.start();
    // The interpreter throws nothing: a frame it cannot read comes back unread and changes
    // nothing (the weight shown stays). What the confirmation throws goes to the caller.
    const LeituraBalanca l = generico.ler(frame);
    if (!l.lido) return;
    const double bruto = l.bruto;
    // A stable load is confirmed only with a net weight above 1: gross 20.5 with tare 19.5 gives
    // exactly 1 and is displayed but not confirmed.
    const double liquido = bruto - entrada.tara();
    if (l.estavel) {
        mostra(bruto, liquido, QStringLiteral("###0.000"));
        if (bruto <= 0) {
            desarma();
            return;
        }
        if (!Nova_Pesagem || liquido <= 1) {
            desarma();
        } else {
            emit pesoEstabilizado(bruto, liquido);
            if (entrada.origemTrilho()) emit pesoDaCaixa(liquido);
            confirma(bruto);
        }
    } else {
        desarma();
        mostra(bruto, liquido, QStringLiteral("###0.000"));
        emit ultimaEtiquetaHabilitada(true);
        // The flag is only ever raised here: once a moving reading has shown the load gone, later
        // readings on the way up to the next load leave it true.
        if (!Nova_Pesagem) Nova_Pesagem = pesoRetirado(bruto);
    }
}

void CapturaPeso::TimerEsperaBalancaTimer() {
    if (!temQuadroPendente_) return;
    // The flag and the text are taken before processing, so a frame arriving meanwhile can wait in
    // its turn. Processing starts again from ProcessarLeituraBalanca because the line, the product
    // or the mode may have changed during the wait.
    temQuadroPendente_ = false;
    const QString frame = std::exchange(quadroPendente_, QString());
    ProcessarLeituraBalanca(frame);
}

void CapturaPeso::descartaQuadroPendente() {
    TimerEsperaBalanca->stop();
    temQuadroPendente_ = false;
    quadroPendente_.clear();
}

// Decides that the load has left the scale. With a limit of 5, a gross weight of 4.9 counts as
// removed, while 5.0 does not.
bool CapturaPeso::pesoRetirado(double bruto) const { return bruto <= 0 || limitePeso() > bruto; }

// Reads through the configured protocol wrapped in ProtocoloSemEstabilizacao. The generic protocol
// is the lasting member, while a model's protocol is built for this frame alone; modelo owns it
// and must live until ler returns, as base is a plain pointer. A model without a protocol gives an
// empty reading.
LeituraBalanca CapturaPeso::leituraSemEstabilizacao(const QString& frame) {
    const TParametrizacaoPeriferico& p = parametroPeriferico;
    std::unique_ptr<ProtocoloBalanca> modelo;
    ProtocoloBalanca* base = &generico;
    if (p.TipoRotinaBalanca == QLatin1String("F")) {
        modelo = ProtocoloDoModelo(p);
        base = modelo.get();
    }
    return base ? ProtocoloSemEstabilizacao(*base).ler(frame) : LeituraBalanca{};
}

// Confirms when two readings at rest agree. The protocol object is new for each frame, so the
// count and the values live in this class. Readings of 20.5 and 20.5 fill nPeso1 and nPeso2 and
// confirm; a following 20.7 replaces nPeso1 alone and disarms until the next 20.7 arrives.
void CapturaPeso::RotinaPesagemLider(const QString& frame) {
    if (!pesagemAtiva || !temProduto()) return;
    const LeituraBalanca l = ProtocoloLider(parametroPeriferico).ler(frame);
    if (!l.lido) return;
    const double bruto = l.bruto;
    mostra(bruto, bruto - entrada.tara(), QStringLiteral("#000.000"));
    emit ultimaEtiquetaHabilitada(true);
    if (pesoRetirado(bruto)) {
        Nova_Pesagem = true;
        reiniciaLeituras(contadorLider);
        desarma();
        return;
    }
    // Only readings at rest, one after the other, count.
    if (!l.estavel) {
        reiniciaLeituras(contadorLider);
        desarma();
        return;
    }
    ++contadorLider;
    if (contadorLider == 1) nPeso1 = bruto;
    if (contadorLider >= 2) {
        nPeso2 = bruto;
        contadorLider = 0;
    }
    if (Nova_Pesagem && nPeso1 > 0 && nPeso1 == nPeso2) {
        emit pesoEstabilizado(nPeso2, nPeso2 - entrada.tara());
        confirma(nPeso2);
    } else {
        desarma();
    }
}

void CapturaPeso::RotinaPesagemToledo(const QString& frame) {
    if (!temProduto()) {
        // Only weights above 0 reach the slots in rotinaTresLeituras, so these zeros match none of
        // them: all three slots must be filled anew once a product is chosen.
        nPeso1 = nPeso2 = nPeso3 = 0;
        return;
    }
    if (!pesagemAtiva) return;
    rotinaTresLeituras(ProtocoloToledo(parametroPeriferico).ler(frame), contadorToledo);
}

void CapturaPeso::RotinaPesagemDigitron(const QString& frame) {
    if (!temProduto()) {
        nPeso1 = nPeso2 = nPeso3 = 0;
        return;
    }
    if (!pesagemAtiva) return;
    rotinaTresLeituras(ProtocoloDigitron(parametroPeriferico).ler(frame), contadorDigitron);
}

// Common path of the Toledo and Digitron scales, each with its own counter but sharing the three
// slots. A removed load opens a new weighing and clears the count; a load at rest is then
// confirmed when all three slots agree and the net weight is above 1.
void CapturaPeso::rotinaTresLeituras(const LeituraBalanca& leitura, int& contadorRotina) {
    // A frame that carries no weight changes nothing.
    if (!leitura.lido) return;
    const double bruto = leitura.bruto;
    const double liquido = bruto - entrada.tara();
    mostra(bruto, liquido, QStringLiteral("###0.000"));
    emit ultimaEtiquetaHabilitada(true);
    if (pesoRetirado(bruto)) {
        Nova_Pesagem = true;
        reiniciaLeituras(contadorRotina);
        desarma();
        return;
    }
    // Three readings at rest, one after the other: a weight in motion never confirms and starts
    // the count again.
    if (!leitura.estavel) {
        reiniciaLeituras(contadorRotina);
        desarma();
        return;
    }
    contaLeitura(contadorRotina, bruto);
    if (Nova_Pesagem && liquido > 1 && nPeso1 == nPeso2 && nPeso2 == nPeso3) {
        emit pesoEstabilizado(nPeso1, nPeso1 - entrada.tara());
        confirma(nPeso1);
    } else {
        desarma();
    }
}

void CapturaPeso::RotinaPesagemSemEstabilizacao(const QString& frame) {
    if (!pesagemAtiva || !temProduto()) return;
    // What the scale shows is displayed, moving or not, and the operator confirms it.
    const LeituraBalanca l = leituraSemEstabilizacao(frame);
    if (!l.lido) return;
    const double bruto = l.bruto;
    const double liquido = bruto - entrada.tara();
    mostra(bruto, liquido, QStringLiteral("###0.000"));
    // Never a weight that is not on the scale, and one confirmation per weighing: after one, the
    // weight must leave the scale before the button comes back.
    if (pesoRetirado(bruto)) {
        Nova_Pesagem = true;
        desarma();
        return;
    }
    if (!Nova_Pesagem) {
        desarma();
        return;
    }
    emit pesoEstabilizado(bruto, liquido);
    // Arms the button directly instead of calling confirma, because this routine runs only when
    // confirmation is not automatic.
    visor.ledConfirma = true;
    habilitaConfirmacao(true);
}

// --- scale file and switches ------------------------------------------------------------------

QString CapturaPeso::arquivoBalanca() const { return entrada.arquivoBalanca().trimmed(); }

// One tick of the file timer. It leaves the file untouched until a line, a lot and a product are
// set, and also while the confirmation button is enabled, so a weight waiting for the operator is
// not replaced by a newer one.
void CapturaPeso::LerArquivoBalanca() {
    const QString arquivo = arquivoBalanca();
    if (!linhaSelecionada() || numeroCampo(numeroLote) == 0 ||
        numeroCampo(entrada.produtoCodigo()) == 0 || entrada.confirmacaoHabilitada() ||
        arquivo.isEmpty() || !QFile::exists(arquivo))
        return;
    {
        // The file is read once: it goes whatever happens, also when the confirmation fails.
        const auto apaga = aoSair([&arquivo] { QFile::remove(arquivo); });
        double w = 0;
        if (!pesoDoArquivo(arquivo, w)) {
            notifica();
            return;
        }
        // After Liga, a load already present reads as 0 until the scale falls to the limit. With a
        // limit of 5, a file with 12 counts as 0; one with 3 clears ligou; the next 12 is then a
        // real reading.
        if (temProduto() && ligou == 1) {
            // A weight already on the scale when the switch was turned on is ignored.
            if (limitePeso() >= w)
                ligou = 0;
            else
                w = 0;
        }
        if (pesoRetirado(w)) {
            desarma();
            habilita_botao = 0;
            reiniciaLeituras(contadorArquivoBalanca);
            Nova_Pesagem = true;
        } else {
            contaLeitura(contadorArquivoBalanca, w);
        }
        const double tara = entrada.tara();
        // An empty scale shows the tare as a negative net weight: with a tare of 2, gross 0 gives
        // net -2, even if the file held a negative weight.
        const double liquido = w <= 0 ? -tara : w - tara;
        visor.bruto = FormataPeso(w, QStringLiteral("#000.00"));
        visor.liquido = FormataPeso(liquido, QStringLiteral("#000.00"));
        visor.tara = FormataPeso(tara, QStringLiteral("#000.00"));
        emit ultimaEtiquetaHabilitada(liquido == 0);
        // One confirmation per weighing: after one, the weight must leave the scale first.
        if (nPeso1 == nPeso3 && Nova_Pesagem && w > 0) {
            visor.ledConfirma = true;
            habilita_botao = 1;
            habilitaConfirmacao(true);
            emit pesoEstabilizado(w, liquido);
            if (entrada.pesaAutomatico()) {
                ConfirmarPesagemArquivo();
                reiniciaLeituras(contadorArquivoBalanca);
            }
        }
    }
    notifica();
}

// Confirms with the timer stopped, so no other file is read meanwhile, then turns the switch on
// again. That restart sets ligou, which makes the confirmed load read as 0 until it comes off the
// scale.
void CapturaPeso::ConfirmarPesagemArquivo() {
    Desliga();
    habilitaConfirmacao(true);
    B_ConfirmaClick();
    Desliga();
    Liga();
}

void CapturaPeso::Liga() {
    TimerArquivoBalanca->start();
    emit interruptorLigado(true);
    // Marks that the weight now on the scale predates the switch; LerArquivoBalanca clears it when
    // the weight is at or below the product's limit.
    ligou = 1;
    contador = 0;
    // Three different values, so that readings from before the switch was turned on do not agree
    // with one another.
    nPeso1 = 1;
    nPeso2 = 2;
    nPeso3 = 3;
    emit confirmacaoGravada(false);
    desarma();
    habilita_botao = 0;
    const QString arquivo = arquivoBalanca();
    // A file left from before would otherwise be taken as the first reading of this session.
    if (!arquivo.isEmpty() && QFile::exists(arquivo)) QFile::remove(arquivo);
    notifica();
}

// Stops the polling and returns the focus to the field where the next entry begins: the product
// for METODO_C, the lot for any other method.
void CapturaPeso::Desliga() {
    TimerArquivoBalanca->stop();
    emit interruptorLigado(false);
    if (entrada.metodo() == QLatin1String("METODO_C"))
        emit focoProduto();
    else
        emit focoLote();
    notifica();
}

// Suspends or resumes weighing by port or socket; in file mode it does nothing, as that mode has
// its own switch. Suspending blanks the display and ignores frames but leaves the connection open,
// so resuming opens the device only if it was closed in the meantime.
void CapturaPeso::B_DesativaClick() {
    if (entrada.modoArquivoBalanca()) return;
    if (visor.pesagemLigada) {
        pesagemAtiva = false;
        descartaQuadroPendente();
        desarma();
        visor.pesagemLigada = false;
        visor.pesagemDesativada = tr("Pesagem Desativada");
        visor.legendaBruto.clear();
        visor.legendaTara.clear();
        visor.legendaLiquido.clear();
        visor.bruto.clear();
        visor.tara.clear();
        visor.liquido.clear();
    } else {
        const TParametrizacaoPeriferico& p = parametroPeriferico;
        if (p.TerminalSemPortaSerial == 0) {
            if (p.balancaComunicacao == QLatin1String("S") && ComPortBalanca &&
                !ComPortBalanca->isOpen()) {
                ComDataPacketBalanca->setPorta(ComPortBalanca);
                AbrirPortaPeriferico(ComPortBalanca, p);
            } else if (p.balancaComunicacao == QLatin1String("I") &&
                       ssClientBalanca->state() == QAbstractSocket::UnconnectedState) {
                AbrirPortaPeriferico(ssClientBalanca, p);
            }
        }
        visor.pesagemLigada = true;
        pesagemAtiva = true;
        visor.pesagemDesativada.clear();
        // Brings back the captions and zero weights that suspending had cleared; the real weight
        // appears with the next frame that is read.
        restauraVisor();
        emit pesagemReativada();
    }
    notifica();
}

}  // namespace expedicao
