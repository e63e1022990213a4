#include "devices/CapturaPeso.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTimer>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "db/DbError.h"
#include "db/Query.h"
#include "detail/SessaoDetalhe.h"
#include "detail/Valores.h"
#include "devices/DeteccaoBalanca.h"
#include "devices/PacoteSerial.h"
#include "devices/Periferico.h"
#include "devices/QuadroBalanca.h"
#include "devices/TF_ConfiguracaoPorta.h"
#include "devices/UtilBalanca.h"
#include "frame/Interacao.h"
#include "frame/U_VORTA.h"

namespace expedicao {

using balanca::copia;
using balanca::numeroQuadro;
using balanca::semSinal;
using balanca::sinalNegativo;

namespace {

using val::num;
using val::texto;

// A frame delimiter configured as a character code (0: none).
QString delimitador(int codigo) {
    return codigo > 0 && codigo <= 0xFFFF ? QString(QChar(char16_t(codigo))) : QString();
}

double fatorDecimais(int decimais) { return std::pow(10.0, decimais); }

}  // namespace

QString FormataPeso(double valor, const QString& mascara) {
    const qsizetype ponto = mascara.indexOf(QLatin1Char('.'));
    const QString inteira = ponto < 0 ? mascara : mascara.left(ponto);
    const int decimais = ponto < 0 ? 0 : int(mascara.size() - ponto - 1);
    const int digitos = int(inteira.count(QLatin1Char('0')));
    QLocale local;
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    QString r = local.toString(std::fabs(valor), 'f', decimais);
    const qsizetype separador = decimais > 0 ? r.indexOf(local.decimalPoint()) : r.size();
    if (separador >= 0 && separador < digitos)
        r.prepend(QString(digitos - separador, QLatin1Char('0')));
    const double arredondado = std::round(std::fabs(valor) * fatorDecimais(decimais));
    if (valor < 0 && arredondado != 0) r.prepend(local.negativeSign());
    return r;
}

CapturaPeso::CapturaPeso(SessaoDetalhe* sessao, QObject* parent)
    : QObject(parent), sessao_(sessao) {
    ComDataPacketBalanca = new PacoteSerial(this);
    ComDataPacketBalanca->setObjectName(QStringLiteral("ComDataPacketBalanca"));
    connect(ComDataPacketBalanca, &PacoteSerial::pacote, this,
            [this](const QString& f) { ComDataPacketBalancaPacket(f); });
    ssClientBalanca = new QTcpSocket(this);
    ssClientBalanca->setObjectName(QStringLiteral("ssClientBalanca"));
    pacoteSocket = new PacoteSerial(this);
    connect(pacoteSocket, &PacoteSerial::pacote, this,
            [this](const QString& f) { ProcessarLeituraBalanca(f); });
    connect(ssClientBalanca, &QTcpSocket::readyRead, this, [this] { ssClientBalancaRead(); });
    // Socket errors raise nothing: the connection check tells the operator.
    connect(ssClientBalanca, &QTcpSocket::errorOccurred, this, [](QAbstractSocket::SocketError) {});

    TimerArquivoBalanca = new QTimer(this);
    TimerArquivoBalanca->setObjectName(QStringLiteral("TimerArquivoBalanca"));
    TimerArquivoBalanca->setInterval(kIntervaloArquivoBalancaMs);
    connect(TimerArquivoBalanca, &QTimer::timeout, this, [this] { LerArquivoBalanca(); });
    TimerEsperaBalanca = new QTimer(this);
    TimerEsperaBalanca->setObjectName(QStringLiteral("TimerEsperaBalanca"));
    TimerEsperaBalanca->setSingleShot(true);
    TimerEsperaBalanca->setTimerType(Qt::PreciseTimer);
    connect(TimerEsperaBalanca, &QTimer::timeout, this, [this] { TimerEsperaBalancaTimer(); });
    TmrPesoConfirmado = new QTimer(this);
    TmrPesoConfirmado->setObjectName(QStringLiteral("TmrPesoConfirmado"));
    TmrPesoConfirmado->setInterval(kPesoConfirmadoMs);
    connect(TmrPesoConfirmado, &QTimer::timeout, this, [this] { TmrPesoConfirmadoTimer(); });
    restauraVisor();
}

CapturaPeso::~CapturaPeso() { Fechar(); }

// --- helpers ---------------------------------------------------------------------------------

QVariant CapturaPeso::parametroVenda(const char* coluna) const {
    return sessao_->parametroVenda(QString::fromLatin1(coluna));
}

bool CapturaPeso::temProduto() const {
    const DataSetEdicao* p = sessao_->Q_DetalhesProduto;
    return p->ativo() && p->quantidade() > 0 && p->linhaAtual() >= 0;
}

bool CapturaPeso::linhaSelecionada() const {
    const QVariant& linha = sessao_->tela.rastreabilidade.linhaProducao;
    return linha.isValid() && !linha.isNull();
}

double CapturaPeso::limitePeso() const {
    return temProduto() ? num(sessao_->Q_DetalhesProduto->valor(QStringLiteral("limite_peso"))) : 0;
}

void CapturaPeso::notifica() { emit visorAlterado(); }

void CapturaPeso::restauraVisor() {
    visor.legendaBruto = tr("Peso Bruto");
    visor.legendaTara = tr("Tara");
    visor.legendaLiquido = tr("Líquido");
    visor.bruto = QStringLiteral("0.0");
    visor.tara = QStringLiteral("0.000");
    visor.liquido = QStringLiteral("0.0");
}

void CapturaPeso::mostra(double bruto, double liquido, const QString& formato) {
    visor.bruto = FormataPeso(bruto, formato);
    visor.liquido = FormataPeso(liquido, formato);
    visor.tara = FormataPeso(sessao_->valorTara, formato);
}

void CapturaPeso::desarma() {
    visor.ledConfirma = false;
    sessao_->tela.janela.B_Confirma = false;
}

void CapturaPeso::reiniciaLeituras(int& contadorRotina) {
    // Three different values: nothing confirms until new readings fill the three slots.
    contadorRotina = 0;
    nPeso1 = 1;
    nPeso2 = 2;
    nPeso3 = 3;
}

void CapturaPeso::contaLeitura(int& contadorRotina, double bruto) {
    ++contadorRotina;
    if (contadorRotina == 1) nPeso1 = bruto;
    if (contadorRotina == 2) nPeso2 = bruto;
    if (contadorRotina >= 3) {
        nPeso3 = bruto;
        contadorRotina = 0;
    }
}

void CapturaPeso::confirma() {
    // A weight that is not on the scale is never confirmed, whatever the frame said.
    if (sessao_->peso_bruto_estabilizado <= 0) {
        desarma();
        return;
    }
    visor.ledConfirma = true;
    sessao_->tela.janela.B_Confirma = true;
    if (!sessao_->tela.pesagem.pesaAutomaticoMarcado) return;
    Nova_Pesagem = false;
    B_ConfirmaClick();
    if (sessao_->gravou) {
        sessao_->tela.pesagem.pesoConfirmado = true;
        TmrPesoConfirmado->start();
    }
}

void CapturaPeso::B_ConfirmaClick() {
    bool gravou = false;
    if (ConfirmaPesagem) {
        gravou = ConfirmaPesagem();
    } else {
        interacao().mensagem(tr("A confirmação de pesagens ainda não está disponível nesta "
                                "estação. Nada foi registrado."),
                             TipoMensagem::Informacao);
    }
    sessao_->gravou = gravou;
    if (gravou) {
        // One weight on the scale is confirmed once: the next weighing waits until the weight
        // falls below the product's limit.
        Nova_Pesagem = false;
        desarma();
    }
    notifica();
}

void CapturaPeso::TmrPesoConfirmadoTimer() {
    TmrPesoConfirmado->stop();
    sessao_->tela.pesagem.pesoConfirmado = false;
    notifica();
}

// --- the station's scales ----------------------------------------------------------------------

void CapturaPeso::abreQryBalanca() {
    if (sessao_->qryBalanca->ativo()) return;
    sessao_->qryBalanca->setParametro(QStringLiteral("codigo_empresa"), sessao_->CodigoEmpresa());
    sessao_->qryBalanca->setParametro(QStringLiteral("nome_estacao"), NomeEstacao());
    sessao_->qryBalanca->abrir();
}

void CapturaPeso::CarregarListaBalancas() {
    if (!FListaDeBalanca.isEmpty()) return;
    const QVariant empresa = sessao_->CodigoEmpresa();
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
        porta->setObjectName(QStringLiteral("ComPortBalanca%1").arg(FListaDeBalanca.size()));
        FListaDeBalanca.append(porta);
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
    if (existe.isNull())
        interacao().mensagem(tr("ATENÇÃO! Estação de Trabalho ") + estacao +
                                 tr(" não parametrizada. Verifique nos Parâmetros de Produção."),
                             TipoMensagem::Aviso);
}

QSerialPort* CapturaPeso::PortaBalancaDoIndice(int indice) const {
    return indice >= 0 && indice < FListaDeBalanca.size() ? FListaDeBalanca.at(indice) : nullptr;
}

void CapturaPeso::ConfigurarObjetoBalanca() {
    const TParametrizacaoPeriferico& p = parametroPeriferico;
    objBalanca.setPosicaoCaracterEstabilizacao(qint16(p.PosicoesInicioEstab));
    objBalanca.setCaracterPesoEstavel(p.CaracterEstab);
    objBalanca.setPosicaoInicioPeso(qint16(p.PosicoesInicioPeso));
    objBalanca.setTamanhoPeso(qint16(p.TamanhoString));
    objBalanca.setCasasDecimaisPeso(qint16(p.NumeroDecimais));
    objBalanca.setUtilizaEstabilizacaoBalanca(qint16(p.UtilizaEstabilizacaoBalanca));
    objBalanca.setQuantidadeVerificacoesPeso(qint16(p.QuantidadeVerificacaoPeso));
}

void CapturaPeso::ConectarBalanca(const TParametrizacaoPeriferico& parametro) {
    const DataSetEdicao* q = sessao_->qryBalanca;
    if (parametro.balancaComunicacao == QLatin1String("S")) {
        FecharPortaPeriferico(ssClientBalanca);
        pacoteSocket->setPorta(nullptr);
        QSerialPort* porta = q->linhaAtual() >= 0
                                 ? PortaBalancaDoIndice(q->valor(QStringLiteral("indice")).toInt())
                                 : nullptr;
        if (!porta) return;
        if (ComPortBalanca && ComPortBalanca != porta) FecharPortaPeriferico(ComPortBalanca);
        ComPortBalanca = porta;
        ComDataPacketBalanca->setStartString(delimitador(parametro.CaracterInicio));
        ComDataPacketBalanca->setStopString(delimitador(parametro.CaracterFim));
        ComDataPacketBalanca->setIncluiDelimitadores(true);
        ComDataPacketBalanca->setPorta(ComPortBalanca);
        AbrirPortaPeriferico(ComPortBalanca, parametro);
        TParametrizacaoPeriferico copia = parametro;
        copia.id_parametro_balanca_item = q->valor(QStringLiteral("id_parametro_balanca_item"));
        // Detection listens to the port itself: the frames wait until it is over.
        delete deteccao_;
        deteccao_ = new DeteccaoPortaBalanca(*ComPortBalanca, this);
        connect(deteccao_, &DeteccaoPortaBalanca::concluida, this, [this](const QString& achada) {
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
        pacoteSocket->limpar();
        AbrirPortaPeriferico(ssClientBalanca, parametro);
    }
}

void CapturaPeso::cmbBalancaClick(int linha) {
    abreQryBalanca();
    DataSetEdicao* q = sessao_->qryBalanca;
    if (linha < 0 || linha >= q->quantidade()) return;
    CarregarListaBalancas();
    ComDataPacketBalanca->setPorta(nullptr);
    descartaQuadroPendente();
    q->irPara(linha);
    parametroPeriferico = CarregarParametrizacaoPeriferico(
        sessao_->CodigoEmpresa().toInt(), NomeEstacao(),
        q->valor(QStringLiteral("id_parametro_balanca_item")).toInt());
    if (parametroPeriferico.TerminalSemPortaSerial == 0) {
        if (parametroPeriferico.TipoRotinaBalanca == QLatin1String("G")) ConfigurarObjetoBalanca();
        ConectarBalanca(parametroPeriferico);
    }
    pesagemAtiva = true;
    emit focoProduto();
    notifica();
}

bool CapturaPeso::seletorHabilitado() const { return sessao_->qryBalanca->quantidade() > 1; }

void CapturaPeso::B_Porta_BalancaClick() {
    const QVariant semPorta =
        sessao_->contexto()->parametroBalanca(QStringLiteral("TERMINAL_SEM_PORTA_SERIAL"));
    if (num(semPorta) == 1) {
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
        ComPortBalanca = PortaBalancaDoIndice(0);
        if (!ComPortBalanca) return;
    }
    TF_ConfiguracaoPorta::Configurar(*ComPortBalanca);
    GravarConfiguracaoPorta(*ComPortBalanca, QStringLiteral("."),
                            QString::fromLatin1(kArquivoConfiguracaoPorta));
    if (ComPortBalanca->isOpen()) {
        ComPortBalanca->clear(QSerialPort::AllDirections);
        ComDataPacketBalanca->limpar();
    }
    Nova_Pesagem = false;
    notifica();
}

void CapturaPeso::PreparaBalanca() {
    abreQryBalanca();
    const DataSetEdicao* q = sessao_->qryBalanca;
    const QVariant item =
        q->quantidade() > 0
            ? q->valor(0, q->colunas().indexOf(QStringLiteral("id_parametro_balanca_item")))
            : QVariant(0);
    parametroPeriferico = CarregarParametrizacaoPeriferico(sessao_->CodigoEmpresa().toInt(),
                                                           NomeEstacao(), item.toInt());
    if (parametroPeriferico.TipoRotinaBalanca == QLatin1String("G")) ConfigurarObjetoBalanca();
    notifica();
}

void CapturaPeso::AtivaModoBalanca() {
    if (sessao_->LeitorDescartaNulos) sessao_->LeitorDescartaNulos();
    if (sessao_->modoArquivoBalanca()) {
        sessao_->tela.pesagem.pesagemHabilitada = true;
    } else {
        abreQryBalanca();
        CarregarListaBalancas();
        if (sessao_->qryBalanca->quantidade() > 0) {
            cmbBalancaClick(0);
        } else {
            pesagemAtiva = true;
        }
    }
    if (linhaSelecionada()) Nova_Pesagem = true;
    desarma();
    notifica();
}

void CapturaPeso::AtivaModoLeitor() {
    pesagemAtiva = false;
    descartaQuadroPendente();
    Desliga();
    sessao_->tela.pesagem.pesagemHabilitada = false;
    desarma();
    notifica();
}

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

void CapturaPeso::ProcessarLeituraBalanca(const QString& frame) {
    if (sessao_->Estorno) return;
    const TParametrizacaoPeriferico& p = parametroPeriferico;
    if (!linhaSelecionada() || !p.Parametrizado || p.TerminalSemPortaSerial != 0) return;
    if (num(parametroVenda("desab_estabilizacao_pesagem")) == 1 &&
        !sessao_->tela.pesagem.pesaAutomaticoMarcado) {
        RotinaPesagemSemEstabilizacao(frame);
    } else {
        if (sessao_->tela.modo.modoBalanca && num(parametroVenda("utiliza_etiqueta_rast")) == 1 &&
            sessao_->tela.codigo.produtoCodigo.trimmed().isEmpty())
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
        Nova_Pesagem = true;
        return;
    }
    // TempoEspera: the scale is read at most once in so many milliseconds. A frame that comes
    // sooner waits for the rest of that time without holding the window, and a newer frame takes
    // its place, so what is read is never older than the wait.
    const int espera = parametroPeriferico.TempoEspera;
    if (espera > 0 && ultimaLeituraGenerica_.isValid() &&
        ultimaLeituraGenerica_.elapsed() < espera) {
        quadroPendente_ = frame;
        temQuadroPendente_ = true;
        if (!TimerEsperaBalanca->isActive())
            TimerEsperaBalanca->start(int(espera - ultimaLeituraGenerica_.elapsed()));
        return;
    }
    ultimaLeituraGenerica_.start();
    try {
        objBalanca.processarString(frame);
        // A frame that could not be read changes nothing (the weight shown stays).
        if (!objBalanca.StringProcessada()) return;
        const double bruto = objBalanca.Peso();
        const double liquido = bruto - sessao_->valorTara;
        if (objBalanca.PesoEstavel()) {
            mostra(bruto, liquido, QStringLiteral("###0.000"));
            if (bruto <= 0) {
                desarma();
                return;
            }
            if (!Nova_Pesagem || liquido <= 1) {
                desarma();
            } else {
                sessao_->peso_bruto_estabilizado = bruto;
                sessao_->peso_liquido_estabilizado = liquido;
                if (sessao_->leitura().origemOp == QLatin1String("T"))
                    sessao_->leitura().peso = liquido;
                confirma();
            }
        } else {
            desarma();
            mostra(bruto, liquido, QStringLiteral("###0.000"));
            sessao_->tela.janela.B_UltimaEtiqueta = true;
            if (!Nova_Pesagem) Nova_Pesagem = pesoRetirado(bruto);
        }
    } catch (const std::exception& e) {
        interacao().mensagem(tr("Erro na Rotina de Pesagem Genérica. Erro:") + QLatin1Char(' ') +
                                 QString::fromUtf8(e.what()),
                             TipoMensagem::Erro);
    }
}

void CapturaPeso::TimerEsperaBalancaTimer() {
    if (!temQuadroPendente_) return;
    temQuadroPendente_ = false;
    const QString frame = std::exchange(quadroPendente_, QString());
    ProcessarLeituraBalanca(frame);
}

void CapturaPeso::descartaQuadroPendente() {
    TimerEsperaBalanca->stop();
    temQuadroPendente_ = false;
    quadroPendente_.clear();
}

bool CapturaPeso::pesoRetirado(double bruto) const { return bruto <= 0 || limitePeso() > bruto; }

LeituraBalanca CapturaPeso::leituraDoModelo(const QString& frame) {
    const TParametrizacaoPeriferico& p = parametroPeriferico;
    if (p.TipoRotinaBalanca != QLatin1String("F")) {
        LeituraBalanca l;
        objBalanca.processarString(frame);
        l.lido = objBalanca.StringProcessada();
        l.bruto = objBalanca.Peso();
        l.estavel = objBalanca.PesoEstavel();
        return l;
    }
    if (p.Balanca == QLatin1String("LIDER")) return LerQuadroLider(frame, p);
    if (p.Balanca == QLatin1String("TOLEDO")) return LerQuadroToledo(frame, p);
    if (p.Balanca == QLatin1String("DIGITRON")) return LerQuadroDigitron(frame, p);
    return {};
}

void CapturaPeso::RotinaPesagemLider(const QString& frame) {
    if (!pesagemAtiva || !temProduto()) return;
    const LeituraBalanca l = LerQuadroLider(frame, parametroPeriferico);
    if (!l.lido) return;
    const double bruto = l.bruto;
    mostra(bruto, bruto - sessao_->valorTara, QStringLiteral("#000.000"));
    sessao_->tela.janela.B_UltimaEtiqueta = true;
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
        sessao_->peso_bruto_estabilizado = nPeso2;
        sessao_->peso_liquido_estabilizado = nPeso2 - sessao_->valorTara;
        confirma();
    } else {
        desarma();
    }
}

void CapturaPeso::RotinaPesagemToledo(const QString& frame) {
    if (!temProduto()) {
        nPeso1 = nPeso2 = nPeso3 = 0;
        return;
    }
    if (!pesagemAtiva) return;
    rotinaTresLeituras(LerQuadroToledo(frame, parametroPeriferico), contadorToledo);
}

void CapturaPeso::RotinaPesagemDigitron(const QString& frame) {
    if (!temProduto()) {
        nPeso1 = nPeso2 = nPeso3 = 0;
        return;
    }
    if (!pesagemAtiva) return;
    rotinaTresLeituras(LerQuadroDigitron(frame, parametroPeriferico), contadorDigitron);
}

void CapturaPeso::rotinaTresLeituras(const LeituraBalanca& leitura, int& contadorRotina) {
    // A frame that carries no weight changes nothing.
    if (!leitura.lido) return;
    const double bruto = leitura.bruto;
    const double liquido = bruto - sessao_->valorTara;
    mostra(bruto, liquido, QStringLiteral("###0.000"));
    sessao_->tela.janela.B_UltimaEtiqueta = true;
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
        sessao_->peso_bruto_estabilizado = nPeso1;
        sessao_->peso_liquido_estabilizado = nPeso1 - sessao_->valorTara;
        confirma();
    } else {
        desarma();
    }
}

void CapturaPeso::RotinaPesagemSemEstabilizacao(const QString& frame) {
    if (!pesagemAtiva || !temProduto()) return;
    // What the scale shows is displayed, moving or not, and the operator confirms it.
    const LeituraBalanca l = leituraDoModelo(frame);
    if (!l.lido) return;
    const double bruto = l.bruto;
    const double liquido = bruto - sessao_->valorTara;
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
    sessao_->peso_bruto_estabilizado = bruto;
    sessao_->peso_liquido_estabilizado = liquido;
    visor.ledConfirma = true;
    sessao_->tela.janela.B_Confirma = true;
}

// --- scale file and switches ------------------------------------------------------------------

QString CapturaPeso::arquivoBalanca() const {
    return texto(sessao_->contexto()->configuracao(QStringLiteral("arquivo_balanca"))).trimmed();
}

void CapturaPeso::LerArquivoBalanca() {
    const QString arquivo = arquivoBalanca();
    if (!linhaSelecionada() || num(numeroLote.trimmed()) == 0 ||
        num(sessao_->tela.codigo.produtoCodigo.trimmed()) == 0 || sessao_->tela.janela.B_Confirma ||
        arquivo.isEmpty() || !QFile::exists(arquivo))
        return;
    try {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("read");
        const QString linha = QString::fromLatin1(f.readLine()).trimmed();
        f.close();
        double w = 0;
        if (!numeroQuadro(semSinal(copia(linha, 4, 6)), w)) throw std::runtime_error("weight");
        w = std::fabs(w) / 10;
        if (sinalNegativo(linha, 4, 6)) w = -w;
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
        const double tara = sessao_->valorTara;
        const double liquido = w <= 0 ? -tara : w - tara;
        visor.bruto = FormataPeso(w, QStringLiteral("#000.00"));
        visor.liquido = FormataPeso(liquido, QStringLiteral("#000.00"));
        visor.tara = FormataPeso(tara, QStringLiteral("#000.00"));
        sessao_->tela.janela.B_UltimaEtiqueta = liquido == 0;
        // One confirmation per weighing: after one, the weight must leave the scale first.
        if (nPeso1 == nPeso3 && Nova_Pesagem && w > 0) {
            visor.ledConfirma = true;
            habilita_botao = 1;
            sessao_->tela.janela.B_Confirma = true;
            sessao_->peso_bruto_estabilizado = w;
            sessao_->peso_liquido_estabilizado = liquido;
            if (sessao_->tela.pesagem.pesaAutomaticoMarcado) {
                ConfirmarPesagemArquivo();
                reiniciaLeituras(contadorArquivoBalanca);
            }
        }
        QFile::remove(arquivo);
    } catch (...) {
        QFile::remove(arquivo);
    }
    notifica();
}

void CapturaPeso::ConfirmarPesagemArquivo() {
    Desliga();
    sessao_->tela.janela.B_Confirma = true;
    B_ConfirmaClick();
    Desliga();
    Liga();
}

void CapturaPeso::Liga() {
    TimerArquivoBalanca->start();
    sessao_->tela.pesagem.pesagemLigada = true;
    ligou = 1;
    contador = 0;
    nPeso1 = 1;
    nPeso2 = 2;
    nPeso3 = 3;
    sessao_->gravou = false;
    desarma();
    habilita_botao = 0;
    const QString arquivo = arquivoBalanca();
    if (!arquivo.isEmpty() && QFile::exists(arquivo)) QFile::remove(arquivo);
    notifica();
}

void CapturaPeso::Desliga() {
    TimerArquivoBalanca->stop();
    sessao_->tela.pesagem.pesagemLigada = false;
    if (sessao_->config().metodo == QLatin1String("METODO_C"))
        emit focoProduto();
    else
        emit focoLote();
    notifica();
}

void CapturaPeso::B_DesativaClick() {
    if (sessao_->modoArquivoBalanca()) return;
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
        restauraVisor();
        if (sessao_->AtualizaPesagem) sessao_->AtualizaPesagem();
    }
    notifica();
}

}  // namespace expedicao
