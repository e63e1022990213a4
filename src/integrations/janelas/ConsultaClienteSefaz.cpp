/*
 * Checks the customers of a shipment's orders against the state tax registry and decides whether
 * the shipment may leave. ConsultaClienteSefaz loads the orders, groups those needing a request by
 * CNPJ and UF, runs a limited number of consultations at a time on the event loop, and writes each
 * verdict to the database and to a text table. The window supplies its callbacks, shows the table
 * and cancels what is pending when it closes. ConsultaSefazLiberaRomaneio drives the window and
 * turns its blocked flag and unconsulted count into a yes or no.
 */
#include "integrations/janelas/ConsultaClienteSefaz.h"

#include <QAction>
#include <QColor>
#include <QEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QLabel>
#include <QProgressBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>
#include <algorithm>
#include <exception>
#include <utility>

#include "base/Guard.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "base/janelas/VerificacaoUsuario.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace expedicao {

using db::kDataBase;
using db::Query;

namespace {

// The result table is a fixed-width text: its head and cells are not translated.
const QString kBorda =
    QStringLiteral("+--------+-------------------------------+-----------------+------------+");
// The columns are 8, 31, 17 and 12 characters wide. The order prefix built in iniciarConsulta
// fills the first two and the kCelula texts the last two, so a change of width has to be made in
// all of them.
const QString kCabecalho =
    QStringLiteral("| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |");
// Used for a customer already blocked when its order is registered. kCelulaNaoConsultado has the
// same status text but shows the order as not blocked.
const QString kCelulaNaoConsultadoBloqueado = QStringLiteral(" NAO CONSULTADO  |     SIM    |");
const QString kCelulaHabilitado = QStringLiteral(" HABILITADO      |     NÃO    |");
const QString kCelulaBloqueado = QStringLiteral(" BLOQUEADO       |     SIM    |");
const QString kCelulaIsento = QStringLiteral(" ISENTO          |     NÃO    |");
const QString kCelulaUfSemWebservice = QStringLiteral("UF sem Webservice|     NÃO    |");
const QString kCelulaNaoConsultado = QStringLiteral(" NAO CONSULTADO  |     NÃO    |");

// Stored texts: the same whatever the station's language.
const QString kHistoricoConsulta = QStringLiteral("Consulta Automática Sefaz");
const QString kHistoricoNaoConsultado = QStringLiteral(
    "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com "
    "conexão na Internet.");
const QString kMotivoBloqueio = QStringLiteral("NEGATIVADO - INATIVO NA SEFAZ");

// Codes are held as doubles; format 'f' with no decimals writes 1234567 in full, where the default
// format would give "1.23457e+06".
QString numero(double n) { return QString::number(n, 'f', 0); }

// Gives every line break the CR LF form, whatever mix comes in. CR LF pairs are reduced first:
// otherwise the CR step would turn "a\r\nb" into "a\n\nb" and the text would gain an empty line.
QString linhasCrLf(QString texto) {
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return texto;
}

}  // namespace

// --- ConsultaClienteSefaz ----------------------------------------------------------------------

ConsultaClienteSefaz::ConsultaClienteSefaz() : sefaz_(std::make_unique<TF_SEFAZ>()) {}
ConsultaClienteSefaz::~ConsultaClienteSefaz() = default;

// Sums the consultation flag of the orders' categories. An order without a category, or with a
// null flag, counts as 1, and a shipment without orders gives 0. iniciarConsulta filters by place
// of shipment as well, so it may still find no order after a positive sum here.
double ConsultaClienteSefaz::ExistePedidoParaConsulta(double romaneio) const {
    return db::valorUnico(
               kDataBase,
               QStringLiteral("select coalesce(sum(coalesce(cp.consulta_sit_cliente_sefaz, 1)), 0) "
                              "from vorta_ven.pedido p "
                              "left join vorta_ven.categoria_pedido cp "
                              "on cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido "
                              "where p.sequencial_romaneio = :ROMANEIO"),
               {{QStringLiteral("ROMANEIO"), romaneio}})
        .toDouble();
}

// The newest history row decides. Undated rows rank last, and since the dates written here are
// whole seconds, the higher id settles rows of the same second.
QString ConsultaClienteSefaz::SituacaoBloqueioCliente(double codigoCliente) {
    const QVariant tipo = db::valorUnico(
        kDataBase,
        QStringLiteral("select tipo from vorta_fin.historico_bloqueio_cliente "
                       "where codigo_cliente = :CLIENTE "
                       "order by data desc nulls last, id_historico_bloqueio desc limit 1"),
        {{QStringLiteral("CLIENTE"), codigoCliente}});
    // A customer with no history row, or whose newest row has a null type, counts as not blocked.
    return tipo.isNull() ? QStringLiteral("N") : tipo.toString();
}

void ConsultaClienteSefaz::AdicionaLinhaResultado(const QString& texto, Cor cor) {
    linhas.append({texto, cor});
    if (aoAdicionarLinha) aoAdicionarLinha(linhas.constLast());
}

// Adds one occurrence for the customer, with the registry reply as an attached file when there is
// one. registrarPedido calls it within the transaction that also updates the order.
void ConsultaClienteSefaz::RegistraOcorrenciaCliente(double codigoCliente, const QString& cnpj,
                                                     const QString& xml, const QString& historico) {
    Query q(
        kDataBase,
        QStringLiteral("insert into vorta_fin.ocorrencia_cliente "
                       "(sequencial_ocorrencia_cliente, codigo_cliente, data, data_criacao, "
                       "tipo_consulta, tipo_ocorrencia, historico, usuario, arquivo, nome_arquivo) "
                       "values (nextval('vorta_fin.sq_ocorrencia_cliente'), :CLIENTE, "
                       "localtimestamp(0), localtimestamp(0), 'Z', 0, :HISTORICO, user, "
                       ":ARQUIVO, :NOME_ARQUIVO)"));
    q.bind(QStringLiteral("CLIENTE"), codigoCliente).bind(QStringLiteral("HISTORICO"), historico);
    // An empty reply, as for an order cancelled before its request was sent, stores nulls instead
    // of an empty file with a name.
    if (xml.isEmpty()) {
        q.bindNull(QStringLiteral("ARQUIVO")).bindNull(QStringLiteral("NOME_ARQUIVO"));
    } else {
        q.bind(QStringLiteral("ARQUIVO"), linhasCrLf(xml));
        // CNPJ plus the server's date: 12345678000199 on 5 March 2024 gives
        // "1234567800019905032024.xml". Orders of one customer registered on the same day get the
        // same name.
        q.bind(QStringLiteral("NOME_ARQUIVO"),
               cnpj + DataHoraServidor().toString(QStringLiteral("ddMMyyyy")) +
                   QStringLiteral(".xml"));
    }
    q.exec();
}

// The 'B' row added here is what SituacaoBloqueioCliente finds afterwards, so the customer's
// remaining orders take the blocked path in registrarPedido.
void ConsultaClienteSefaz::BloqueiaClienteSefaz(double codigoCliente) {
    db::executar(
        kDataBase,
        QStringLiteral("insert into vorta_fin.historico_bloqueio_cliente "
                       "(id_historico_bloqueio, data, motivo, tipo, codigo_cliente, usuario, "
                       "tipo_motivo) "
                       "values (nextval('vorta_fin.sq_historico_bloqueio_cliente'), "
                       "localtimestamp(0), :MOTIVO, 'B', :CLIENTE, user, 7)"),
        {{QStringLiteral("MOTIVO"), kMotivoBloqueio}, {QStringLiteral("CLIENTE"), codigoCliente}});
}

// The values written by registrarPedido are "H" when the order may pass, "B" when its verdict
// blocks the customer and "N" when the customer was not consulted.
void ConsultaClienteSefaz::AtualizaSituacaoSefazPedido(double pedido, const QString& situacao) {
    db::executar(kDataBase,
                 QStringLiteral("update vorta_ven.pedido set situacao_sefaz_expedicao = :SITUACAO "
                                "where sequencial_pedido = :PEDIDO"),
                 {{QStringLiteral("SITUACAO"), situacao}, {QStringLiteral("PEDIDO"), pedido}});
}

// Builds the list shown in the refusal message, one code per line. A customer with two blocked
// orders appears twice, for example "15\r15\r20".
void ConsultaClienteSefaz::adicionarBloqueado(double codigoCliente) {
    bloqueado = true;
    if (!sMsg.isEmpty()) sMsg += QLatin1Char('\r');
    sMsg += numero(codigoCliente);
}

// Loads the orders and starts the run, then returns without waiting for replies. A call during a
// run does nothing. The counters and queues are reset here but the result lines are not: the
// window clears those in FormShow.
void ConsultaClienteSefaz::iniciarConsulta(double romaneio) {
    if (consultando_) return;
    bloqueado = false;
    qtdeNaoConsultado = 0;
    sMsg.clear();
    pedidos_.clear();
    clientes_.clear();
    proximoCliente_ = 0;
    emAndamento_ = 0;
    proximaLinha_ = 0;
    cancelado_ = false;

    // An order without a category is consulted, as in ExistePedidoParaConsulta. When the
    // shipment's place is 'M', only its orders with their own place 'L' are taken. The sort by
    // order number fixes the sequence of the result lines.
    Query q(
        kDataBase,
        QStringLiteral("select p.sequencial_pedido, c.codigo_cliente, c.cgc, c.uf, c.tipo_pessoa, "
                       "c.nome_fantazia as nome_fantasia, count(*) over () as total "
                       "from vorta_ven.pedido p "
                       "join vorta_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio "
                       "join vorta_fin.cliente c on c.codigo_cliente = p.codigo_cliente "
                       "left join vorta_ven.categoria_pedido cp "
                       "on cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido "
                       "where p.sequencial_romaneio = :ROMANEIO "
                       "and coalesce(cp.consulta_sit_cliente_sefaz, 1) = 1 "
                       "and (coalesce(r.local_expedicao, ' ') <> 'M' or p.local_expedicao = 'L') "
                       "order by p.sequencial_pedido"));
    q.bind(QStringLiteral("ROMANEIO"), romaneio).exec();
    while (q.next()) {
        Pedido p;
        p.pedido = q.value(0).toDouble();
        p.cliente = q.value(1).toDouble();
        p.cgc = q.value(2).toString();
        p.uf = q.value(3).toString();
        p.tipoPessoa = q.value(4).toString();
        // Order 1234 of customer 56 starts "|    1234|      56-". The name is padded or cut to 22
        // characters, so that code, hyphen and name fill the 31 of the column (8 + 1 + 22). A code
        // longer than 8 digits is not cut and would shift its row.
        p.prefixo = QLatin1Char('|') + numero(p.pedido).rightJustified(8) + QLatin1Char('|') +
                    numero(p.cliente).rightJustified(8) + QLatin1Char('-') +
                    q.value(5).toString().leftJustified(22, QLatin1Char(' '), true) +
                    QLatin1Char('|');
        pedidos_.append(p);
    }

    // consultando_ is still false here, so aguardarConclusao returns at once; aoConcluir is called
    // all the same.
    if (pedidos_.isEmpty()) {
        AdicionaLinhaResultado(tr("NÃO EXISTEM PEDIDOS PARA CONSULTAR"), Cor::Padrao);
        if (aoConcluir) aoConcluir();
        return;
    }

    // Set before any order is registered, because verificarFim ends only a run that is marked as
    // running.
    consultando_ = true;
    if (aoIniciarProgresso) aoIniciarProgresso(int(pedidos_.size()));
    if (aoRotulo) aoRotulo(tr("Consultando o Romaneio... ") + numero(romaneio));
    AdicionaLinhaResultado(kBorda, Cor::Padrao);
    AdicionaLinhaResultado(kCabecalho, Cor::Padrao);
    AdicionaLinhaResultado(kBorda, Cor::Padrao);

    // Orders that need no request are done now; the others wait for their customer's reply.
    for (int i = 0; i < pedidos_.size(); ++i) {
        const Pedido& p = pedidos_[i];
        if (p.tipoPessoa == QLatin1String("J")) {
            try {
                if (SituacaoBloqueioCliente(p.cliente) != QLatin1String("B")) {
                    // Orders with the same CNPJ and UF share one request: three orders, two of
                    // them for the same pair, lead to two consultations. Grouping is complete
                    // before iniciarProximas sends the first one, so no order can join too late.
                    auto mesmo = std::find_if(
                        clientes_.begin(), clientes_.end(),
                        [&](const Cliente& c) { return c.cgc == p.cgc && c.uf == p.uf; });
                    if (mesmo == clientes_.end()) {
                        clientes_.push_back(Cliente{p.cgc, p.uf, {}, nullptr, false});
                        mesmo = std::prev(clientes_.end());
                    }
                    mesmo->pedidos.append(i);
                    continue;
                }
            } catch (const std::exception& e) {
                qWarning("registry consultation of order %s failed: %s",
                         qPrintable(numero(p.pedido)), e.what());
                // An error in one order does not stop the others. It counts as not consulted, and
                // the continue below keeps the order from being registered a second time.
                ++qtdeNaoConsultado;
                concluirPedido(i, QStringLiteral("***ERRO NA CONSULTA A SEFAZ***"), Cor::Vermelho);
                continue;
            }
        }
        // Reached by customers whose type is not "J" and by those already blocked. registrarPedido
        // reads the block again and handles both before it looks at the verdict, which matters
        // here only if a block was lifted between the two reads.
        registrarPedido(i, TF_SEFAZ::kNaoConsultado, QString());
    }
    iniciarProximas();
    // When no order needed a request, no reply will arrive to end the run, so the end is checked
    // here too.
    verificarFim();
}

// Fills the free slots up to kConsultasSimultaneas. It runs once at the start and again after each
// conclusion, which keeps the queue moving without a timer.
void ConsultaClienteSefaz::iniciarProximas() {
    while (!cancelado_ && emAndamento_ < kConsultasSimultaneas &&
           proximoCliente_ < int(clientes_.size())) {
        const int indice = proximoCliente_++;
        Cliente& c = clientes_[size_t(indice)];
        c.consulta = sefaz_->Consultar(c.cgc, c.uf);
        // Lets cancelar tell a customer still in the queue from one whose consultation is in
        // flight or already finished.
        c.iniciada = true;
        ++emAndamento_;
        // The slot receives the index, which stays valid for the whole run because no customer is
        // added once requests have started.
        conectar(c.consulta.get(), &ConsultaCadastro::concluida, c.consulta.get(),
                 [this, indice] { consultaConcluida(indice); });
    }
}

void ConsultaClienteSefaz::consultaConcluida(int indice) {
    Cliente& c = clientes_[size_t(indice)];
    // Frees the slot before iniciarProximas counts the consultations in flight.
    --emAndamento_;
    const int veredito = c.consulta->veredito();
    const QString xml = c.consulta->cadastro().XML;
    // Released once its signal has returned.
    c.consulta.release()->deleteLater();
    for (int pedido : std::as_const(c.pedidos)) registrarPedido(pedido, veredito, xml);
    iniciarProximas();
    verificarFim();
}

// Turns a verdict into database writes and a table line for one order. Take orders 10 and 11 of
// one customer with verdict 1: order 10 adds the block and is marked "B"; order 11 then finds the
// customer blocked and gets only its line, with no occurrence and no change to its stored status.
void ConsultaClienteSefaz::registrarPedido(int indice, int veredito, const QString& xml) {
    const Pedido& p = pedidos_[indice];
    try {
        // Read again when the reply is in: an earlier order of the same customer may have
        // blocked it meanwhile.
        if (SituacaoBloqueioCliente(p.cliente) == QLatin1String("B")) {
            concluirPedido(indice, p.prefixo + kCelulaNaoConsultadoBloqueado, Cor::Vermelho, true);
            return;
        }
        // Only type "J" is consulted; other customers pass as enabled without an occurrence being
        // recorded.
        if (p.tipoPessoa != QLatin1String("J")) {
            AtualizaSituacaoSefazPedido(p.pedido, QStringLiteral("H"));
            concluirPedido(indice, p.prefixo + kCelulaHabilitado, Cor::Verde);
            return;
        }

        // The writes of one order go together.
        db::Transaction t(kDataBase);
        // Verdicts 0, -1 and 2 write the same rows and differ only in the cell shown later. Only
        // verdict 1 blocks the customer, and whatever has no case of its own is stored as not
        // consulted.
        switch (veredito) {
            case TF_SEFAZ::kHabilitado:
            case TF_SEFAZ::kSemResposta:
            case 2:
                RegistraOcorrenciaCliente(p.cliente, p.cgc, xml, kHistoricoConsulta);
                AtualizaSituacaoSefazPedido(p.pedido, QStringLiteral("H"));
                break;
            case TF_SEFAZ::kNaoHabilitado:
                RegistraOcorrenciaCliente(p.cliente, p.cgc, xml, kHistoricoConsulta);
                BloqueiaClienteSefaz(p.cliente);
                AtualizaSituacaoSefazPedido(p.pedido, QStringLiteral("B"));
                break;
            default:
                RegistraOcorrenciaCliente(p.cliente, p.cgc, xml, kHistoricoNaoConsultado);
                AtualizaSituacaoSefazPedido(p.pedido, QStringLiteral("N"));
                break;
        }
        t.commit();

        // The line and the counter come after the commit, so a write that fails ends in the catch
        // below and is not shown as a success.
        switch (veredito) {
            case TF_SEFAZ::kHabilitado:
                concluirPedido(indice, p.prefixo + kCelulaHabilitado, Cor::Verde);
                break;
            case TF_SEFAZ::kSemResposta:
                concluirPedido(indice, p.prefixo + kCelulaIsento, Cor::Verde);
                break;
            case 2:
                concluirPedido(indice, p.prefixo + kCelulaUfSemWebservice, Cor::Verde);
                break;
            case TF_SEFAZ::kNaoHabilitado:
                concluirPedido(indice, p.prefixo + kCelulaBloqueado, Cor::Vermelho, true);
                break;
            default:
                // A count above zero makes ConsultaSefazLiberaRomaneio ask the operator and
                // require a permitted user.
                ++qtdeNaoConsultado;
                concluirPedido(indice, p.prefixo + kCelulaNaoConsultado, Cor::Padrao);
                break;
        }
    } catch (const std::exception& e) {
        qWarning("registry consultation of order %s failed: %s", qPrintable(numero(p.pedido)),
                 e.what());
        // This order's customer was not checked: it may only pass as an unconsulted order.
        ++qtdeNaoConsultado;
        concluirPedido(indice, QStringLiteral("***ERRO NA CONSULTA A SEFAZ***"), Cor::Vermelho);
    }
}

// Replies arrive in no fixed order, so a finished line is held until those before it are done. If
// the third order of three finishes first, nothing is printed; the first then prints its own line,
// and the second prints both itself and the third. Progress advances on each conclusion, printed
// or not.
void ConsultaClienteSefaz::concluirPedido(int indice, const QString& texto, Cor cor,
                                          bool clienteBloqueado) {
    pedidos_[indice].linha = Linha{texto, cor};
    pedidos_[indice].clienteBloqueado = clienteBloqueado;
    if (aoAvancarProgresso) aoAvancarProgresso();
    // In the orders' sequence, the blocked customers' codes too.
    while (proximaLinha_ < pedidos_.size() && pedidos_[proximaLinha_].linha) {
        const Pedido& p = pedidos_[proximaLinha_];
        if (p.clienteBloqueado) adicionarBloqueado(p.cliente);
        AdicionaLinhaResultado(p.linha->texto, p.linha->cor);
        ++proximaLinha_;
    }
}

// The run is over once the last line has been printed, since lines are printed without gaps. It
// may be called repeatedly: after the first success consultando_ is false and later calls do
// nothing.
void ConsultaClienteSefaz::verificarFim() {
    if (!consultando_ || proximaLinha_ < pedidos_.size()) return;
    consultando_ = false;
    AdicionaLinhaResultado(kBorda, Cor::Padrao);
    // quit only marks the waiting loop to end, so aoConcluir still runs before aguardarConclusao
    // returns.
    if (espera_) espera_->quit();
    if (aoConcluir) aoConcluir();
}

// Settles every pending order as not consulted before it returns, so the counters can be read
// straight afterwards. Orders already registered keep their outcome.
void ConsultaClienteSefaz::cancelar() {
    if (!consultando_ || cancelado_) return;
    // Must be set before the loop: each cancelled consultation passes through consultaConcluida,
    // whose call to iniciarProximas would otherwise start the next customer in the queue.
    cancelado_ = true;
    const QString motivo = tr("Consulta cancelada pelo operador");
    for (size_t i = 0; i < clientes_.size(); ++i) {
        Cliente& c = clientes_[i];
        if (!c.iniciada) {
            c.iniciada = true;
            for (int pedido : std::as_const(c.pedidos))
                registrarPedido(pedido, TF_SEFAZ::kNaoConsultado, QString());
        } else if (c.consulta) {
            c.consulta->cancelar(motivo);  // concludes at once, through consultaConcluida
        }
    }
    proximoCliente_ = int(clientes_.size());
    // Consultations in flight come before the queued customers in the list, so their own end
    // checks can run while queued orders are still open. This last check closes the run in that
    // case.
    verificarFim();
}

// Blocks the caller but keeps replies and timers running until verificarFim ends the loop. It
// returns at once when no run is active.
void ConsultaClienteSefaz::aguardarConclusao() {
    if (!consultando_) return;
    QEventLoop espera;
    espera_ = &espera;
    // The window thread waits here; nothing the operator does reaches the module meanwhile.
    espera.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop lives on this stack frame; the pointer is cleared so that a later verificarFim does
    // not call quit on a destroyed object.
    espera_ = nullptr;
}

// The blocking form of iniciarConsulta: on return the counters, the message and the result lines
// are final.
void ConsultaClienteSefaz::ConsultaPedidosRomaneio(double romaneio) {
    iniciarConsulta(romaneio);
    aguardarConclusao();
}

// Two conditions in turn: the database user must carry the release flag, and then the login window
// must end connected. A missing employee row or a null flag refuses before any login is shown.
bool ConsultaClienteSefaz::validarPedidosSemConsulta() {
    const QVariant permissao =
        db::valorUnico(kDataBase, QStringLiteral("select libera_pedido_sem_sintegra "
                                                 "from vorta_rh.funcionario "
                                                 "where username = trim(user)"));
    if (permissao.isNull() || permissao.toInt() != 1) {
        interacao().mensagem(tr("Usuário sem permissão para Liberar Romaneio"),
                             TipoMensagem::Aviso);
        return false;
    }
    TF_ExpedicaoLogin login;
    interacao().exibirModal(login);
    return login.Conectou;
}

// --- TF_ExpedicaoNovoConsultaClienteSefaz -------------------------------------------------------

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(QWidget* parent)
    : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_ExpedicaoNovoConsultaClienteSefaz"));
    setModal(true);
    lblConsultandoRomaneio = new QLabel(this);
    lblConsultandoRomaneio->setObjectName(QStringLiteral("lblConsultandoRomaneio"));
    barraProgressoConsulta = new QProgressBar(this);
    barraProgressoConsulta->setObjectName(QStringLiteral("barraProgressoConsulta"));
    // A range of 0 to 0 would make Qt show a busy indicator, hence the 1 here and the qMax in
    // aoIniciarProgresso.
    barraProgressoConsulta->setRange(0, 1);
    barraProgressoConsulta->setValue(0);
    redtResultado = new QTextEdit(this);
    redtResultado->setObjectName(QStringLiteral("redtResultado"));
    redtResultado->setReadOnly(true);
    redtResultado->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Rows are 73 characters wide; wrapping them, or using a proportional font, would break the
    // alignment of the table.
    redtResultado->setLineWrapMode(QTextEdit::NoWrap);
    redtResultado->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    Corpo()->addWidget(lblConsultandoRomaneio);
    Corpo()->addWidget(barraProgressoConsulta);
    Corpo()->addWidget(redtResultado, 1);
    resize(640, 420);

    B_Cancelar = CriarAcao(QStringLiteral("B_Cancelar"), tr("&Cancelar"), {},
                           [this] { logica_.cancelar(); });
    // Enabled only while a run is active: executaConsultaSefaz switches it on and aoConcluir off.
    B_Cancelar->setEnabled(false);

    logica_.aoRotulo = [this](const QString& t) { lblConsultandoRomaneio->setText(t); };
    logica_.aoIniciarProgresso = [this](int maximo) {
        barraProgressoConsulta->setRange(0, qMax(1, maximo));
        barraProgressoConsulta->setValue(0);
    };
    logica_.aoAvancarProgresso = [this] {
        barraProgressoConsulta->setValue(barraProgressoConsulta->value() + 1);
    };
    logica_.aoAdicionarLinha = [this](const ConsultaClienteSefaz::Linha& l) { adicionarLinha(l); };
    logica_.aoConcluir = [this] { B_Cancelar->setEnabled(false); };
    retranslateUi();
}

TF_ExpedicaoNovoConsultaClienteSefaz::~TF_ExpedicaoNovoConsultaClienteSefaz() = default;

// Called at the end of the constructor, once the button exists, and again on a language change.
// Lines already in the table keep the language they were written in.
void TF_ExpedicaoNovoConsultaClienteSefaz::retranslateUi() {
    setWindowTitle(tr("Consulta Cliente Sefaz"));
    B_Cancelar->setText(tr("&Cancelar"));
}

void TF_ExpedicaoNovoConsultaClienteSefaz::changeEvent(QEvent* e) {
    executarProtegido(this, [&] {
        if (e->type() == QEvent::LanguageChange) retranslateUi();
    });
    TF_Single_Form5::changeEvent(e);
}

// Appends at the end of the document through a cursor of its own, so a selection made by the
// operator does not affect where the text goes.
void TF_ExpedicaoNovoConsultaClienteSefaz::adicionarLinha(const ConsultaClienteSefaz::Linha& l) {
    QTextCursor cursor(redtResultado->document());
    cursor.movePosition(QTextCursor::End);
    // The first line uses the block that an empty document already has; a new block there would
    // leave a blank line on top.
    if (!redtResultado->document()->isEmpty()) cursor.insertBlock();
    QTextCharFormat formato;
    switch (l.cor) {
        case ConsultaClienteSefaz::Cor::Verde:
            formato.setForeground(QColor(0, 128, 0));
            break;
        case ConsultaClienteSefaz::Cor::Vermelho:
            formato.setForeground(Qt::red);
            break;
        case ConsultaClienteSefaz::Cor::Padrao:
            formato.setForeground(Qt::black);
            break;
    }
    cursor.insertText(l.texto, formato);
    // Moving the visible cursor to the end makes the view follow the newest line.
    redtResultado->setTextCursor(cursor);
    redtResultado->ensureCursorVisible();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormShow() {
    redtResultado->clear();
    logica_.limparResultado();
    // Once the window is on screen: the operator sees the table grow.
    if (!consultou_)
        QTimer::singleShot(0, this,
                           [this] { executarProtegido(this, [&] { executaConsultaSefaz(); }); });
}

// Called both by the timer from FormShow and by gerenciaConsultaClienteSefaz; consultou_ lets only
// the first of them start the run.
void TF_ExpedicaoNovoConsultaClienteSefaz::executaConsultaSefaz() {
    if (consultou_ || logica_.consultando()) return;
    consultou_ = true;
    logica_.iniciarConsulta(logica_.romaneioConsulta);
    // Asks the logic instead of assuming a run: when no order needed a request, it has already
    // ended inside iniciarConsulta and the button must stay off.
    B_Cancelar->setEnabled(logica_.consultando());
}

void TF_ExpedicaoNovoConsultaClienteSefaz::done(int resultado) {
    // The outcome is read when the window closes: what is still pending counts as not consulted.
    executarProtegido(this, [&] { logica_.cancelar(); });
    // Comes after the cancellation, so the outcome is settled before the modal call returns to
    // gerenciaConsultaClienteSefaz.
    TF_Single_Form5::done(resultado);
}

// Runs the window for one shipment and returns with a final outcome in bloqueado and
// qtdeNaoConsultado. When no order is subject to consultation the window is not shown.
void TF_ExpedicaoNovoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio) {
    logica_.romaneioConsulta = romaneio;
    if (logica_.ExistePedidoParaConsulta(romaneio) > 0) {
        consultou_ = false;
        interacao().exibirModal(*this);
        // A window closed before its consultation ran still gives a real outcome, and one left
        // without closing gives the whole of it.
        executaConsultaSefaz();
        // After a normal close, done has already ended the run and this returns at once. It waits
        // only when the run was started by the line above or is still active.
        logica_.aguardarConclusao();
    } else {
        // Clears what an earlier shipment may have left in this window, so that this one passes.
        logica_.bloqueado = false;
        logica_.qtdeNaoConsultado = 0;
    }
}

// True when the shipment may leave. A blocked customer outranks unconsulted orders: with one
// blocked and two unconsulted, the shipment is refused and no question is asked.
bool ConsultaSefazLiberaRomaneio(double romaneio, QWidget* parent) {
    TF_ExpedicaoNovoConsultaClienteSefaz janela(parent);
    janela.gerenciaConsultaClienteSefaz(romaneio);
    if (janela.bloqueado()) {
        interacao().mensagem(
            TF_ExpedicaoNovoConsultaClienteSefaz::tr("OPERAÇÃO NÃO PERMITIDA! O Romaneio (") +
                numero(romaneio) +
                TF_ExpedicaoNovoConsultaClienteSefaz::tr(") possui Cliente(s) Bloqueado(s). ") +
                QLatin1Char('\r') + janela.sMsg(),
            TipoMensagem::Erro);
        return false;
    }
    if (janela.qtdeNaoConsultado() > 0) {
        if (!interacao().pergunta(TF_ExpedicaoNovoConsultaClienteSefaz::tr(
                "Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o "
                "Romaneio para Expedição?")))
            return false;
        // The operator's yes is not enough; the final word belongs to the permission and login
        // check.
        return janela.validarPedidosSemConsulta();
    }
    // Also reached when the shipment had no order to consult.
    return true;
}

}  // namespace expedicao
