/*
 * Keeps the state behind the shipping detail window and moves it from order to item to component
 * to product. FormShow reads the settings and parameters first, since the orders query, the item
 * filter and the panels depend on them, and then opens the orders. Moving to an order reopens its
 * items, and moving to an item reopens its composition and the product details. What the window
 * shows is written to tela_, the operator's ticks are kept in escolhas_, and telaAlterada tells
 * the window to redraw. During a reading CodBarra holds the box's code, SetaItemPedido finds the
 * item that takes it, and Recusa or FinalizaGravacao passes a failure on to dono_ when a
 * transaction owner is set.
 */
#include "detail/SessaoDetalhe.h"

#include <QCoreApplication>

#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/Query.h"
#include "detail/EstradaCaixa.h"
#include "detail/LayoutCodigoBarras.h"
#include "detail/LeituraEmBloco.h"
#include "labels/EtiquetaExpedicao.h"
#include "loads/ContextoMensagem.h"
#include "loads/ListaRomaneios.h"

namespace expedicao {

namespace {
// Employee permission columns (the module's own names).
constexpr const char* kPermiteExpedicaoManual = "permite_expedicao_manual";
// The four permission columns are read through funcionario. This one grants its right with any
// value other than 0, while the other three need exactly 1.
constexpr const char* kEncerrarItem = "encerrar_item_expedicao";
constexpr const char* kCodbarManual = "codbar_manual_expedicao";
constexpr const char* kPermiteEstorno = "permite_estorno_expedicao";

// Null counts as 0, so a missing row, an unset flag and a stored 0 all read alike in the
// comparisons below. Where null must differ from 0, the code tests isNull itself.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// Null becomes an empty string, so comparing it with a status letter such as "A" or "B" is simply
// false.
QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The dataset belongs to dono, which deletes it as its QObject parent. It is only prepared here:
// parameters and opening come later, mostly in FormShow.
DataSetEdicao* criar(QObject* dono, const char* sql) {
    auto* d = new DataSetEdicao(dono);
    d->setAlias(QString::fromLatin1(db::kDataBase));
    d->setSql(QString::fromUtf8(sql));
    return d;
}
}  // namespace

// The switch has no default, so the compiler can warn when a new CorLinha is left out. Preta and
// any value outside the enum end at the black below.
QColor corDaLinha(CorLinha c) {
    switch (c) {
        case CorLinha::Azul:
            return QColor(Qt::blue);
        case CorLinha::Verde:
            return QColor(Qt::darkGreen);
        case CorLinha::Marrom:
            return QColor(0x80, 0, 0);
        case CorLinha::Vermelha:
            return QColor(Qt::red);
        case CorLinha::Preta:
            break;
    }
    return QColor(Qt::black);
}

SessaoDetalhe::SessaoDetalhe(ContextoExpedicao* contexto, QObject* parent)
    : QObject(parent), contexto_(contexto) {
    using namespace sqldetalhe;
    // Created with empty text because kPedidos has a placeholder for its sort order. It gets the
    // ascending order here, and FormShow sets the text again once the configured loading order is
    // known.
    Q_Pedidos_ = criar(this, "");
    Q_Pedidos_->setSql(QString::fromUtf8(kPedidos).arg(QLatin1String(kOrdemAscendente)));
    Q_Pedidos_->setChave(QStringLiteral("sequencial_pedido"));
    Q_Itens_ = criar(this, kItens);
    Q_Itens_->setChave(QStringLiteral("sequencial_item_pedido"));
    Q_Composicao_ = criar(this, kComposicao);
    Q_Composicao_->setChave(QStringLiteral("codigo_produto"));
    Q_Localiza_ = criar(this, kLocaliza);
    Q_LoteEntrada_ = criar(this, kLoteEntrada);
    Q_DetalhesProduto_ = criar(this, kDetalhesProduto);
    Q_Parametros_ = criar(this, kParametros);
    Q_Parametro_Venda_ = criar(this, kParametroVenda);
    Q_ParametroExportacao_ = criar(this, kParametroExportacao);
    Q_Totalizacao_Romaneio_ = criar(this, kTotalizacaoRomaneio);
    Q_DadosVeiculo_ = criar(this, kDadosVeiculo);
    Q_LinhaProducao_ = criar(this, kLinhaProducao);
    Q_LinhaPadrao_ = criar(this, kLinhaPadrao);
    qryBalanca_ = criar(this, kBalanca);
    Q_CarneComOsso_ = criar(this, kCarneComOsso);
    // Default hooks, which the owner of the session may replace. B_ProcessoClick and
    // AutorizaEstornoPadrao test them before calling, so an emptied hook denies the estorno
    // instead of crashing. The lambda captures this, so it must not outlive the session.
    ligacoes_.AutorizaEstorno = [this](const QString& usuario) {
        return AutorizaEstornoPadrao(usuario);
    };
    // Returns false when the operator cancels, and then leaves quantidade and motivo as the caller
    // set them.
    ligacoes_.PedirQuantidadeEstorno = [](int totalPermitido, int& quantidade, int& motivo) {
        const std::optional<QuantidadeEstorno> q =
            interacao().pedirQuantidadeEstorno(totalPermitido);
        if (!q) return false;
        quantidade = q->quantidade;
        motivo = q->motivo;
        return true;
    };
    // The same texts ModoEstorno(false) sets: the window opens for shipping, and the button offers
    // the other mode.
    tela_.janela.tituloJanela = tr("Detalhes da Expedição");
    tela_.janela.legendaProcesso = tr("E&stornar");
}

SessaoDetalhe::~SessaoDetalhe() = default;

// The pointer stays owned by leitores_: it becomes invalid as soon as defineLeitor replaces or
// removes that type. Null means that no reader is set for it.
LeitorDeCodigo* SessaoDetalhe::leitor(TipoLeitor tipo) const {
    const auto i = leitores_.find(tipo);
    return i == leitores_.end() ? nullptr : i->second.get();
}

// Takes ownership of the reader and destroys the one it replaces. A null reader removes the entry,
// so leitor never meets an entry that holds null.
void SessaoDetalhe::defineLeitor(TipoLeitor tipo, std::unique_ptr<LeitorDeCodigo> leitor) {
    if (leitor)
        leitores_[tipo] = std::move(leitor);
    else
        leitores_.erase(tipo);
}

// --- the load list ---------------------------------------------------------------------------

QVariant SessaoDetalhe::SequencialRomaneio() const {
    return contexto_->romaneio(QStringLiteral("SEQUENCIAL_ROMANEIO"));
}
QVariant SessaoDetalhe::CodigoEmpresa() const {
    return contexto_->empresa(QStringLiteral("CODIGO_EMPRESA"));
}
QString SessaoDetalhe::TipoExpedicao() const {
    return texto(contexto_->parametroVenda(QStringLiteral("TIPO_EXPEDICAO")));
}
// A company without this setting works as version 1. The test for null is needed because toInt
// alone would give 0, which matches neither of the versions compared in this class.
int SessaoDetalhe::versaoControleEstoque() const {
    const QVariant v =
        contexto_->configuracao(QString::fromLatin1(configdetalhe::kVersaoControleEstoque));
    return v.isNull() ? 1 : v.toInt();
}
bool SessaoDetalhe::utilizaValidacaoCapacidadeCarga() const {
    return contexto_->configuracao(QString::fromLatin1(configdetalhe::kValidacaoCapacidadeCarga))
        .toBool();
}
// An unset value gives 0, the value step 19 of FormShow looks for.
int SessaoDetalhe::especieEmbarque() const {
    return contexto_->configuracao(QString::fromLatin1(configdetalhe::kEspecieEmbarque)).toInt();
}
QString SessaoDetalhe::TipoLeitorLista() const {
    return texto(contexto_->parametroBalanca(QStringLiteral("TIPO_LEITOR")));
}

// Reads the session's own parameter dataset, which FormShow opens in step 9; before that the
// answer is null. contexto_->parametroVenda is a different source, the load list's, and some
// columns are taken from there instead.
QVariant SessaoDetalhe::parametroVenda(const QString& coluna) const {
    return Q_Parametro_Venda_->ativo() ? Q_Parametro_Venda_->valor(coluna) : QVariant();
}
// Null until FormShow opens the dataset. Its row also depends on whether the station has scales,
// passed as possuiBalanca.
QVariant SessaoDetalhe::parametroProducao(const QString& coluna) const {
    return Q_Parametros_->ativo() ? Q_Parametros_->valor(coluna) : QVariant();
}

// Looks the column up for the given login with the spaces around it removed. The value starts as
// null, and the permission checks read null as 0, hence as a refusal.
QVariant SessaoDetalhe::funcionario(const QString& coluna, const QString& usuario) const {
    QVariant v;
    BuscaValor(QStringLiteral("vorta_rh.funcionario"), coluna, QStringLiteral("username"),
               usuario.trimmed(), v);
    return v;
}

bool SessaoDetalhe::PermiteCodigoBarrasManual() const {
    return num(funcionario(QString::fromLatin1(kCodbarManual), UsuarioAtual())) == 1;
}

bool SessaoDetalhe::PermiteExpedicaoManual() const {
    return num(funcionario(QString::fromLatin1(kPermiteExpedicaoManual), UsuarioAtual())) == 1;
}

// Compares the names found in the SQL text without regard to case, so a statement taken from a
// parameter may write its binds in upper or lower case.
bool SessaoDetalhe::ExisteParametro(const DataSetEdicao& q, const QString& nome) {
    const QStringList nomes = DataSetEdicao::nomesParametros(q.sql());
    for (const QString& n : nomes)
        if (n.compare(nome, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Does nothing until a weighing part is connected, so the methods here can call it in every mode.
void SessaoDetalhe::atualizaPesagem() {
    if (ligacoes_.AtualizaPesagem) ligacoes_.AtualizaPesagem();
}

// --- creation and start-up ---------------------------------------------------------------------

void SessaoDetalhe::FormCreate() {
    tela_.carga.carregadoVisivel =
        num(contexto_->parametroVenda(QStringLiteral("IMPRIME_PESO_BRUTO_ROMANEIO"))) == 1;
    // Only the value 1 shows the option that keeps the tare fixed.
    config_.fixarTara = ValorConfiguracao(QStringLiteral("fixar_tara_expedicao")).toInt();
    tela_.pesagem.fixarVisivel = config_.fixarTara == 1;
    // A hidden box must not stay ticked, because the operator could no longer untick it.
    if (!tela_.pesagem.fixarVisivel) escolhas_.fixarMarcado = false;
    emit telaAlterada();
}

void SessaoDetalhe::FormShow() {
    // The barcode layouts as they are now: a layout changed since the last opening counts.
    layoutcodigo::EsqueceLayouts();
    // 2
    config_.permiteCodigoManual = PermiteCodigoBarrasManual();
    // 3
    if (utilizaValidacaoCapacidadeCarga()) {
        // The vehicle is read only when the load capacity check is on. Otherwise the plate stays
        // hidden and this dataset is not opened.
        Q_DadosVeiculo_->setParametro(QStringLiteral("SEQUENCIAL_ROMANEIO"), SequencialRomaneio());
        Q_DadosVeiculo_->abrir();
        tela_.carga.placaVisivel = true;
        tela_.carga.placaTitulo =
            tr("Placa ") + texto(Q_DadosVeiculo_->valor(QStringLiteral("numero_placa")));
    } else {
        tela_.carga.placaVisivel = false;
    }
    // 5
    ExpedicaoManual_ = ExpedicaoPesando_ = ArquivoImportacao_ = false;
    // The session may be shown again, so tare, counter and mode flags of an earlier opening are
    // cleared. A tare of 0 means "not entered" to B_UltimaEtiquetaClick.
    old_produto_ = valorTara_ = 0;
    contador_caixas_ = 0;
    tela_.codigo.contador = QStringLiteral("000000");
    // 6
    config_.metodo = texto(ValorConfiguracao(QStringLiteral("calculo_faturamento")));
    // The value 1 makes step 13 list the orders in descending order; anything else, unset
    // included, gives ascending.
    config_.ordem_carregamento_romaneio =
        ValorConfiguracao(QStringLiteral("ordem_carregamento_romaneio")).toInt();
    config_.contrato_exportacao = texto(ValorConfiguracao(QStringLiteral("contrato_exportacao")));
    config_.v_forma_faturamento = texto(ValorConfiguracao(QStringLiteral("forma_faturamento")));
    config_.filtraTipoEmbarque =
        ValorConfiguracao(QStringLiteral("filtra_tipo_embarque_expedicao")).toInt() == 1;
    // 7: without an employee row the button keeps its design state (disabled)
    tela_.janela.B_Manual = PermiteExpedicaoManual();
    // 8
    leitura_.quantidade = 1.0;
    // 9 (the station's scales first: the production parameters depend on them)
    const QVariant empresa = CodigoEmpresa();
    config_.nomeTerminal = NomeEstacao();
    qryBalanca_->setParametro(QStringLiteral("codigo_empresa"), empresa);
    qryBalanca_->setParametro(QStringLiteral("nome_estacao"), config_.nomeTerminal);
    qryBalanca_->abrir();
    // One row for this company and station is enough to count as having scales. This must be known
    // before Q_Parametros_ opens, a few lines below, because it is one of its parameters.
    config_.possuiBalanca = qryBalanca_->quantidade() > 0;
    Q_Parametro_Venda_->setParametro(QStringLiteral("codigo_empresa"), empresa);
    Q_Parametro_Venda_->abrir();
    Q_Parametros_->setParametro(QStringLiteral("codigo_empresa"), empresa);
    Q_Parametros_->setParametro(QStringLiteral("possuiBalanca"), config_.possuiBalanca ? 1 : 0);
    Q_Parametros_->abrir();
    Q_ParametroExportacao_->setParametro(QStringLiteral("codigo_empresa"), empresa);
    Q_ParametroExportacao_->abrir();
    // 10
    const QVariant sqlCarne = parametroProducao(QStringLiteral("sql_carne_com_osso"));
    // A company may bring its own label query in this column. When it is null, the standard text
    // from the constructor stays. B_UltimaEtiquetaClick later passes on whichever text is in
    // force.
    if (!sqlCarne.isNull()) Q_CarneComOsso_->setSql(sqlCarne.toString());
    // 11
    config_.ProcessoEtiqueta =
        ValorConfiguracao(QStringLiteral("imprimir_etq_quarteio")).toInt() != 0;
    // 12
    db::executar(QString::fromLatin1(db::kDataBase),
                 QString::fromUtf8(sqldetalhe::kLimpaLiberacoes),
                 {{QStringLiteral("SEQUENCIAL_ROMANEIO"), SequencialRomaneio()}});
    // 13
    Q_Pedidos_->setSql(QString::fromUtf8(sqldetalhe::kPedidos)
                           .arg(QLatin1String(config_.ordem_carregamento_romaneio == 1
                                                  ? sqldetalhe::kOrdemDescendente
                                                  : sqldetalhe::kOrdemAscendente)));
    // The load list is bound after the text is set with its final sort order. The settings that
    // AbreItensPedido needs, such as filtraTipoEmbarque, were read above, so the items opened from
    // here are already filtered by them.
    Q_Pedidos_->setParametro(QStringLiteral("SEQUENCIAL_ROMANEIO"), SequencialRomaneio());
    Q_Pedidos_->abrir();
    // Q_PedidosAfterScroll returns at once when there are no orders. The items are then opened
    // directly, with a null order, so that the item grid and the product panel are reset too.
    if (Q_Pedidos_->quantidade() > 0)
        Q_PedidosAfterScroll();
    else
        AbreItensPedido();
    // The totals cannot be left to AbreItensPedido alone: an order refused for its entry
    // consistency closes the items without calling it.
    AtualizaTotalizacaoRomaneio();
    AjustaPainelLeitura();
    // 15
    Q_LinhaProducao_->abrir();
    // The default production line comes from its own query, apart from the list of lines opened
    // above. Without a default row the choice stays null and the operator has to pick one.
    Q_LinhaPadrao_->setParametro(QStringLiteral("codigo_empresa"), empresa);
    Q_LinhaPadrao_->abrir();
    tela_.rastreabilidade.linhaProducao =
        Q_LinhaPadrao_->quantidade() > 0
            ? Q_LinhaPadrao_->valor(QStringLiteral("id_linha_producao"))
            : QVariant();
    // 16
    if (TipoExpedicao() != QLatin1String("L")) {
        // Shipping type "L" has no weighing area; every other type has one. Stock control version
        // 2 also forces reader mode and hides the mode buttons.
        tela_.pesagem.areaPesagem = true;
        if (versaoControleEstoque() == 2) {
            // This can turn scale mode off after step 13 adjusted the reading panel for it, which
            // is why AjustaPainelLeitura runs again in step 17.
            escolhas_.modoBalanca = false;
            tela_.modo.botoesModoVisiveis = false;
        } else {
            tela_.modo.botoesModoVisiveis = true;
        }
    } else {
        tela_.pesagem.areaPesagem = false;
    }
    // 17
    AjustaPainelLeitura();
    // 18
    config_.V_ENCERRAR_ITEM_EXPEDICAO =
        num(funcionario(QString::fromLatin1(kEncerrarItem), UsuarioAtual()));
    // Worked out again here because Q_PedidosAfterScroll in step 13 ran before the permission was
    // read. The button needs the permission, an order in the list and that order being open ("A").
    tela_.janela.B_Encerra = config_.V_ENCERRAR_ITEM_EXPEDICAO != 0 &&
                             Q_Pedidos_->quantidade() > 0 &&
                             texto(pedido(QStringLiteral("situacao"))) == QLatin1String("A");
    // 19
    if (especieEmbarque() == 0 && tela_.modo.botoesModoHabilitados &&
        versaoControleEstoque() == 1) {
        tela_.modo.botoesModoHabilitados = true;
        // For these stations the window starts in reader mode, so step 21 applies the reader's
        // controls and the traceability panel stays hidden.
        escolhas_.modoBalanca = false;
        tela_.rastreabilidade.painelRastreabilidade = false;
    }
    // 20
    old_produto_ = -1;
    // 21
    AplicaModoLeitor();
    // 22
    const bool semParametros = contexto_->parametroVenda(QStringLiteral("CODIGO_EMPRESA")).isNull();
    // Automatic weighing starts ticked when the parameter is 1, and also when the company has no
    // sales parameters at all. A company that has parameters with this one null or 0 starts
    // unticked.
    escolhas_.pesaAutomaticoMarcado =
        num(contexto_->parametroVenda(QStringLiteral("IMPRESSAO_ETIQUETA_AUTOMATICO"))) == 1 ||
        semParametros;
    // 23
    tela_.carga.painelLiberacao = !Estorno_ && config_.v_forma_faturamento == QLatin1String("P");
    // 24
    tela_.pesagem.pesoConfirmado = false;
    // Overrides what Q_PedidosAfterScroll set in step 13, where an open order in reader mode
    // enables the button. In scale mode that earlier state is kept.
    if (!escolhas_.modoBalanca) tela_.janela.B_Confirma = false;
    // 27
    config_.v_confirma_peso_expedicao =
        num(contexto_->parametroVenda(QStringLiteral("CONFIRMA_PESO_EXPEDICAO_TENDAL"))) == 1 ? 1
                                                                                              : 0;
    // Depends on v_confirma_peso_expedicao, so that field must be set first. For example, with the
    // production parameter at 0, stock control version 2 and weight confirmation at 1, the result
    // is 1; the same under version 1 gives 0.
    config_.utiliza_quebra_frio =
        (num(parametroProducao(QStringLiteral("utiliza_quebra_frio_expedicao"))) == 1 ||
         (versaoControleEstoque() == 2 && config_.v_confirma_peso_expedicao == 1))
            ? 1
            : 0;
    atualizaPesagem();
    emit telaAlterada();
}

// Reader and scale controls of step 21 (also run when the loading mode changes).
void SessaoDetalhe::AplicaModoLeitor() {
    // Reader mode hides and unticks the weighing options and decides on the customer label. Scale
    // mode shows the weighing options and hides the customer label. Both branches set the shared
    // controls explicitly, since the mode may have been the other one before.
    if (!escolhas_.modoBalanca) {
        tela_.janela.B_UltimaEtiqueta = false;
        tela_.pesagem.imprimeEtiquetaVisivel = tela_.pesagem.imprimeEtiquetaHabilitado = false;
        escolhas_.imprimeEtiquetaMarcado = false;
        tela_.pesagem.pesaAutomaticoVisivel = false;
        const bool layoutParametro =
            !parametroVenda(QStringLiteral("layout_etq_cliente_expedicao")).isNull();
        const QString imprime =
            texto(parametroVenda(QStringLiteral("imprime_etq_cliente_expedicao")));
        // An order with its own customer label layout shows and ticks the option whatever the
        // company's parameter says. The dataset is tested first because this may run with no order
        // to read.
        const bool layoutCliente = Q_Pedidos_->ativo() && Q_Pedidos_->quantidade() > 0 &&
                                   !pedido(QStringLiteral("layout_etq_cliente_expedicao")).isNull();
        // With a company layout and no layout on the order, "N" hides the option, "U" shows it
        // ticked, and any other value shows it unticked.
        tela_.rastreabilidade.etiquetaClienteVisivel =
            (layoutParametro && imprime != QLatin1String("N")) || layoutCliente;
        escolhas_.etiquetaClienteMarcado =
            (layoutParametro && imprime == QLatin1String("U")) || layoutCliente;
        // Only "U" lets the operator change the tick; otherwise the option shows what was decided
        // above.
        tela_.rastreabilidade.etiquetaClienteHabilitado = imprime == QLatin1String("U");
        tela_.rastreabilidade.linhaProducaoVisivel = false;
    } else {
        tela_.janela.B_UltimaEtiqueta = true;
        tela_.pesagem.imprimeEtiquetaVisivel = true;
        tela_.pesagem.imprimeEtiquetaHabilitado = false;
        tela_.pesagem.pesaAutomaticoVisivel = true;
        tela_.codigo.leituraPalletsVisivel = false;
        tela_.rastreabilidade.etiquetaClienteVisivel = false;
        tela_.rastreabilidade.linhaProducaoVisivel = true;
        // Warns only when the list of lines was really read and came back empty. Before FormShow
        // opens it, an empty list would say nothing about the user's permissions.
        if (Q_LinhaProducao_->ativo() && Q_LinhaProducao_->quantidade() == 0)
            interacao().mostraMensagem(
                tr("\r\nUsuário sem permissão nas Linhas de Produção do Tipo Tendal! "), 20);
    }
}

// --- mode switch ---------------------------------------------------------------------------------

void SessaoDetalhe::ModoEstorno(bool estorno) {
    // Sets the flag first and the panel last. AjustaPainelLeitura also clears CodBarra, so a code
    // read in one mode is not processed in the other.
    Estorno_ = estorno;
    // The button names the mode it leads to, while the title names the current one. The two texts
    // must therefore always be opposite.
    tela_.janela.legendaProcesso = estorno ? tr("E&xpedir") : tr("E&stornar");
    tela_.janela.tituloJanela = estorno ? tr("Detalhes do Estorno") : tr("Detalhes da Expedição");
    tela_.janela.pnlEstorno = estorno;
    AjustaPainelLeitura();
}

// Checks the login typed for the estorno, which may differ from the user running the station. It
// then asks for a quantity and a reason, and true is returned only when all of it is valid.
bool SessaoDetalhe::AutorizaEstornoPadrao(const QString& usuario) {
    if (num(funcionario(QString::fromLatin1(kPermiteEstorno), usuario)) != 1) {
        interacao().mensagem(tr("O Usuário não tem permissão para efetuar a operação de Estorno!"),
                             TipoMensagem::Erro);
        return false;
    }
    // Cleared before the question, so that a cancelled or invalid answer leaves no limit or reason
    // from an earlier estorno.
    quantidadeEstorno_ = quantidadeEstornada_ = codigoMotivoEstorno_ = 0;
    // The total is the upper limit of the quantity, so the totals must be open before it is read.
    if (!Q_Totalizacao_Romaneio_->ativo()) AtualizaTotalizacaoRomaneio();
    const int total = Q_Totalizacao_Romaneio_->valor(QStringLiteral("quantidade_etiqueta")).toInt();
    int quantidade = 0, motivo = 0;
    if (!ligacoes_.PedirQuantidadeEstorno ||
        !ligacoes_.PedirQuantidadeEstorno(total, quantidade, motivo))
        return false;
    // The quantity must lie between 1 and the total, and a reason is required. With a total of 12,
    // quantities 0 and 13 are refused, and 12 passes if the reason is not 0.
    if (quantidade <= 0 || quantidade > total || motivo == 0) return false;
    quantidadeEstorno_ = quantidade;
    codigoMotivoEstorno_ = motivo;
    return true;
}

// Asks before switching. The piece count goes back to 1 and the code field gets the focus even
// when the operator answers no.
void SessaoDetalhe::B_ProcessoClick() {
    tela_.codigo.pecas = 1;
    const QString outro = Estorno_ ? tr("EXPEDIÇÃO") : tr("ESTORNO");
    if (interacao().perguntaTitulada(tr("Deseja realmente passar para o modo ") + QLatin1Char('"') +
                                         outro + QLatin1Char('"') + QStringLiteral(" ?"),
                                     tr(".:: Confirmação ::."), TipoMensagem::Aviso)) {
        // Going back to shipping needs no login; only entering estorno does.
        if (Estorno_) {
            ModoEstorno(false);
        } else {
            // A cancelled login, a missing hook and a refused permission all leave the mode as it
            // was. UsuarioEstorno_ is stored before the switch, so it is already known when the
            // window redraws in the new mode.
            const std::optional<QString> usuario = interacao().pedirLogin(TipoLogin::Expedicao);
            if (usuario && ligacoes_.AutorizaEstorno && ligacoes_.AutorizaEstorno(*usuario)) {
                UsuarioEstorno_ = *usuario;
                ModoEstorno(true);
            }
        }
    }
    // ModoEstorno adjusted the reading panel, which can hide the customer label and the pallet
    // reading. Under version 1 the controls of the current mode are set again on top of that.
    if (versaoControleEstoque() == 1) AplicaModoLeitor();
    emit telaAlterada();
    emit focoCodigo();
}

// --- orders and items ----------------------------------------------------------------------------

bool SessaoDetalhe::CategoriaGeraConsistencia() const {
    return num(pedido(QStringLiteral("gera_consistencia_entrada"))) != 0;
}

// A blank cgc returns false without a query. Otherwise one registered company found for the
// customer is enough.
bool SessaoDetalhe::ClienteEmpresaCadastrada() const {
    const QString cgc = texto(pedido(QStringLiteral("cgc")));
    if (cgc.trimmed().isEmpty()) return false;
    return num(db::valorUnico(QString::fromLatin1(db::kDataBase),
                              QString::fromUtf8(sqldetalhe::kClienteEmpresa),
                              {{QStringLiteral("CGC"), cgc}})) > 0;
}

// When irPara does not accept the row, nothing is reloaded and the items of the current order
// stay. The reload is called explicitly here, as it is after the other moves in this class.
void SessaoDetalhe::SelecionaPedido(int linha) {
    if (!Q_Pedidos_->irPara(linha)) return;
    Q_PedidosAfterScroll();
}

void SessaoDetalhe::SelecionaItem(int linha) {
    if (!Q_Itens_->irPara(linha)) return;
    Q_ItensAfterScroll();
    emit telaAlterada();
}

// Runs after every move to another order: it opens the items, shows the product and then sets the
// buttons by the order's status. With no orders it changes nothing.
void SessaoDetalhe::Q_PedidosAfterScroll() {
    if (Q_Pedidos_->quantidade() == 0) return;
    remessaArmazenagem_ = static_cast<int>(num(pedido(QStringLiteral("remessa_armazenagem"))));
    // The file panel is offered only when the company uses storage shipments and this order is not
    // one itself.
    tela_.carga.painelArquivo =
        num(contexto_->parametroVenda(QStringLiteral("UTILIZA_REMESSA_ARMAZENAGEM"))) == 1 &&
        remessaArmazenagem_ == 0;
    // In estorno the entry consistency check is skipped, so boxes already shipped can still be
    // taken back from such an order.
    if (Estorno_) {
        AbreItensPedido();
    } else if (CategoriaGeraConsistencia() && !ClienteEmpresaCadastrada()) {
        interacao().mensagem(
            tr("A categoria do pedido está marcada para gerar as consistências de entrada e não "
               "existe empresa \r\ncadastrada para o cliente do pedido. \r\nO pedido ") +
                texto(pedido(QStringLiteral("numero_pedido"))) + tr(" não será expedido."),
            TipoMensagem::Erro);
        // With the items and the composition closed, no item of the refused order is left to be
        // selected. The early return also keeps the code below from showing a product.
        Q_Itens_->fechar();
        Q_Composicao_->fechar();
        tela_.modo.botoesModoHabilitados = false;
        emit telaAlterada();
        return;
    } else {
        AbreItensPedido();
        tela_.modo.botoesModoHabilitados = true;
    }
    // Both flags were just set by Q_ItensAfterScroll, which AbreItensPedido calls. If the
    // composition is empty or closed, MostraProdutoComposicao falls back to the item's own
    // product.
    if (tela_.carga.composicaoVisivel || vComposicaoCapote_)
        MostraProdutoComposicao();
    else
        MostraProdutoItem();
    // Only status "A" accepts readings. Any other status, null included, disables reading,
    // confirming, closing items and manual shipping together.
    const bool aberto = texto(pedido(QStringLiteral("situacao"))) == QLatin1String("A");
    if (!aberto) {
        tela_.modo.grupoModoHabilitado = false;
        tela_.codigo.leituraPalletsHabilitado = false;
        tela_.janela.B_Confirma = false;
        tela_.codigo.codigoHabilitado = false;
        tela_.janela.B_Encerra = false;
        tela_.janela.B_Manual = false;
    } else {
        tela_.modo.grupoModoHabilitado = true;
        tela_.codigo.leituraPalletsHabilitado = true;
        tela_.janela.B_Confirma = !escolhas_.modoBalanca;
        // Typing a code needs the employee's permission even on an open order.
        tela_.codigo.codigoHabilitado = config_.permiteCodigoManual;
        tela_.janela.B_Encerra = config_.V_ENCERRAR_ITEM_EXPEDICAO != 0;
        tela_.janela.B_Manual = PermiteExpedicaoManual();
    }
    // Release makes sense only for a partly shipped order: some items have been shipped, but the
    // order as a whole has not.
    if (!Estorno_ && tela_.carga.painelLiberacao)
        tela_.carga.liberacaoHabilitado = num(pedido(QStringLiteral("itens_expedido"))) != 0 &&
                                          num(pedido(QStringLiteral("expedido"))) == 0;
    emit telaAlterada();
}

// The place of shipment used to filter the items: 2 for scale mode, 0 for no filter under version
// 2, 1 otherwise. Scale mode is tested first, so it gives 2 under version 2 as well.
int SessaoDetalhe::local() const {
    if (escolhas_.modoBalanca) return 2;
    if (versaoControleEstoque() == 2) return 0;
    return 1;
}

// Sets the parameters on Q_Itens_ itself and returns the read that opening it would run.
// AbreItensPedido calls it just for the parameters, so both paths always ask for the same items.
db::LeituraAntecipada SessaoDetalhe::LeituraItensPedido() {
    const int l = config_.filtraTipoEmbarque ? local() : 0;
    Q_Itens_->setParametro(QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa());
    // Without an order the parameter is null rather than left as it was, so the items of an
    // earlier order do not come back.
    Q_Itens_->setParametro(
        QStringLiteral("SEQUENCIAL_PEDIDO"),
        Q_Pedidos_->quantidade() > 0 ? pedido(QStringLiteral("sequencial_pedido")) : QVariant());
    // 0 is turned into null, which stands for "any place". It is 0 when the filter is switched off
    // or when local() gives no place.
    Q_Itens_->setParametro(QStringLiteral("LOCAL"), l == 0 ? QVariant() : QVariant(l));
    return Q_Itens_->leituraDeAbertura();
}

// Reopens the items of the current order and, given noItem, returns to that item, so a refresh
// after a booking does not move the operator to another row.
void SessaoDetalhe::AbreItensPedido(const QVariant& noItem) {
    // When the owner leaves the totals to its end, the refresh of items, product and totals is
    // skipped for each box.
    if (dono_ && dono_->propriedades().totaisNoFim) return;
    LeituraItensPedido();
    Q_Itens_->abrir();
    // The ids are compared as numbers, so their variant types need not match. If the item is no
    // longer listed, the cursor stays where opening left it.
    if (!noItem.isNull()) {
        const int col = Q_Itens_->colunas().indexOf(QStringLiteral("sequencial_item_pedido"));
        for (int i = 0; i < Q_Itens_->quantidade(); ++i)
            if (num(Q_Itens_->valor(i, col)) == num(noItem)) {
                Q_Itens_->irPara(i);
                break;
            }
    }
    Q_ItensAfterScroll();
    AtualizaTotalizacaoRomaneio();
}

// The dataset's own parameter tells which product is loaded. A product that returned no row is
// read again on every call, because the test also requires a row.
void SessaoDetalhe::AbreDetalhesProduto(const QVariant& codigoProduto) {
    // Read again only when the current product changes (every booking refreshes the items).
    if (Q_DetalhesProduto_->ativo() && Q_DetalhesProduto_->quantidade() > 0 &&
        num(Q_DetalhesProduto_->parametros().value(QStringLiteral("codigo_produto"))) ==
            num(codigoProduto))
        return;
    Q_DetalhesProduto_->setParametro(QStringLiteral("codigo_produto"), codigoProduto);
    Q_DetalhesProduto_->abrir();
}

// Without an item only the displayed code and description are cleared; the product details keep
// their last product.
void SessaoDetalhe::MostraProdutoItem() {
    if (!Q_Itens_->ativo() || Q_Itens_->quantidade() == 0) {
        tela_.codigo.produtoCodigo.clear();
        tela_.codigo.produtoDescricao.clear();
        return;
    }
    tela_.codigo.produtoCodigo = texto(item(QStringLiteral("codigo_produto")));
    tela_.codigo.produtoDescricao = texto(item(QStringLiteral("descricao_produto")));
    AbreDetalhesProduto(item(QStringLiteral("codigo_produto")));
    atualizaPesagem();
}

// Shows the current component instead of the item. The weighing is refreshed after the details are
// opened, because it may depend on the product shown.
void SessaoDetalhe::MostraProdutoComposicao() {
    if (!Q_Composicao_->ativo() || Q_Composicao_->quantidade() == 0) {
        MostraProdutoItem();
        return;
    }
    tela_.codigo.produtoCodigo = texto(Q_Composicao_->valor(QStringLiteral("codigo_produto")));
    tela_.codigo.produtoDescricao = texto(Q_Composicao_->valor(QStringLiteral("descricao")));
    AbreDetalhesProduto(Q_Composicao_->valor(QStringLiteral("codigo_produto")));
    atualizaPesagem();
}

// Derives everything that hangs on the current item: the lot button, the composition and the
// product shown. Code that moves the cursor with irPara has to call this afterwards.
void SessaoDetalhe::Q_ItensAfterScroll() {
    if (!Q_Itens_->ativo() || Q_Itens_->quantidade() == 0) {
        // Resets the flags as well as the grid, since Q_PedidosAfterScroll reads them next and
        // would otherwise act on the previous item's composition.
        tela_.janela.b_detalhe = false;
        tela_.carga.composicaoVisivel = false;
        vComposicaoCapote_ = false;
        Q_Composicao_->fechar();
        MostraProdutoItem();
        return;
    }
    tela_.janela.b_detalhe = num(item(QStringLiteral("tem_item_lote"))) > 0;
    const bool composicao = num(item(QStringLiteral("composicao"))) > 0;
    tela_.carga.composicaoVisivel = composicao;
    vComposicaoCapote_ = num(item(QStringLiteral("capote"))) > 0;
    // Closed before the test, so a plain item does not keep the components of the item before it.
    Q_Composicao_->fechar();
    // While the owner leaves the totals to its end, the components are not read. The composition
    // then stays closed and the item's own product is shown.
    if (composicao && !(dono_ && dono_->propriedades().totaisNoFim)) {
        Q_Composicao_->setParametro(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"),
                                    item(QStringLiteral("sequencial_item_pedido")));
        Q_Composicao_->setParametro(QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa());
        Q_Composicao_->abrir();
        // Tries to return to the component chosen before. With components 10, 20 and 30 and the
        // code "20", the loop stops on the second row; if 20 is already shipped, or is not in the
        // list, the first row is taken.
        if (!CodigoComposicao_.isEmpty()) {
            bool achou = false;
            for (int i = 0; i < Q_Composicao_->quantidade() && !achou; ++i) {
                Q_Composicao_->irPara(i);
                // The loop moves the cursor itself and ends on a match, so the dataset is left
                // standing on the component found.
                achou = num(Q_Composicao_->valor(QStringLiteral("codigo_produto"))) ==
                        CodigoComposicao_.trimmed().toDouble();
            }
            if (!achou || num(Q_Composicao_->valor(QStringLiteral("expedido"))) == 1)
                Q_Composicao_->irPara(0);
        }
    }
    if (composicao && Q_Composicao_->ativo() && Q_Composicao_->quantidade() > 0)
        MostraProdutoComposicao();
    else
        MostraProdutoItem();
}

// --- the item a box goes to ----------------------------------------------------------------------

std::unique_ptr<DataSetEdicao> SessaoDetalhe::LocalizaCodigoBarras() {
    // Has no parent object, so the returned pointer is its only owner. It reads the box now in
    // CodBarra, with spaces trimmed, for the current company; a box that is not found gives an
    // open dataset with no rows.
    auto q = std::make_unique<DataSetEdicao>();
    q->setAlias(QString::fromLatin1(db::kDataBase));
    q->setSql(QString::fromUtf8(sqldetalhe::kLocalizaCodigoBarras));
    q->setParametro(QStringLiteral("NUMERO_CAIXA"), CodBarra.trimmed());
    q->setParametro(QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa());
    q->abrir();
    return q;
}

// Asks whether the box's product is part of the current item's composition. It needs a current
// item, because the item's id is one of the values bound.
bool SessaoDetalhe::componenteDoItem(double codigoProduto, double sequencialProdutoCaixa) const {
    return num(db::valorUnico(QString::fromLatin1(db::kDataBase),
                              QString::fromUtf8(sqldetalhe::kComponenteDoItem),
                              {{QStringLiteral("CODIGO_PRODUTO"), codigoProduto},
                               {QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProdutoCaixa},
                               {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"),
                                item(QStringLiteral("sequencial_item_pedido"))}})) > 0;
}

// Asks whether the box's product may replace the current item's product in this order. Like
// componenteDoItem it needs a current item, but here the answer must be exactly 1.
bool SessaoDetalhe::substitutoDoItem(double sequencialProdutoCaixa) const {
    return num(db::valorUnico(
               QString::fromLatin1(db::kDataBase), QString::fromUtf8(sqldetalhe::kSubstitutoDoItem),
               {{QStringLiteral("PRODUTO_ITEM"), item(QStringLiteral("sequencial_produto"))},
                {QStringLiteral("PRODUTO_CAIXA"), sequencialProdutoCaixa},
                {QStringLiteral("SEQUENCIAL_PEDIDO"),
                 item(QStringLiteral("sequencial_pedido"))}})) == 1;
}

// Chooses the item for the box in CodBarra. It keeps the current item if that one can take the
// box, else moves to the first item with the same product. False means that no item matches and
// the operator has been told.
bool SessaoDetalhe::SetaItemPedido() {
    auto caixa = LocalizaCodigoBarras();
    // An unknown or already shipped box returns true without moving. This method judges only which
    // item fits, so refusing such a box is left to the caller's further steps.
    if (caixa->quantidade() == 0 || num(caixa->valor(QStringLiteral("expedido"))) == 1) return true;
    const double codigo = num(caixa->valor(QStringLiteral("codigo_produto")));
    const double produtoCaixa = num(caixa->valor(QStringLiteral("sequencial_produto")));
    const bool temItem = Q_Itens_->ativo() && Q_Itens_->quantidade() > 0;
    // The reads that follow whose values are known now (the item's substitutes, the product's
    // details, the box's card the road reads first) go with the next one, in its round trip.
    QList<db::LeituraAntecipada> adiante;
    // Keep the text and the values the same as in substitutoDoItem, since this is the read it will
    // ask for. Without a current item neither exists.
    if (temItem)
        adiante.append(
            {QString::fromUtf8(sqldetalhe::kSubstitutoDoItem),
             {{QStringLiteral("PRODUTO_ITEM"), item(QStringLiteral("sequencial_produto"))},
              {QStringLiteral("PRODUTO_CAIXA"), produtoCaixa},
              {QStringLiteral("SEQUENCIAL_PEDIDO"), item(QStringLiteral("sequencial_pedido"))}}});
    // The opposite of the test in AbreDetalhesProduto: the read is sent ahead only if that method
    // would really open the dataset.
    if (!(Q_DetalhesProduto_->ativo() && Q_DetalhesProduto_->quantidade() > 0 &&
          num(Q_DetalhesProduto_->parametros().value(QStringLiteral("codigo_produto"))) ==
              codigo)) {
        // As AbreDetalhesProduto will open them.
        db::LeituraAntecipada detalhes = Q_DetalhesProduto_->leituraDeAbertura();
        // The new product code goes into the copied read and not into the dataset. Set on the
        // dataset, it would make AbreDetalhesProduto believe this product was already loaded and
        // skip the opening.
        detalhes.binds.insert(QStringLiteral("codigo_produto"),
                              caixa->valor(QStringLiteral("codigo_produto")));
        adiante.append(detalhes);
    }
    // The card's read is optional and is left out when there is none to send.
    if (const auto ficha = estrada::LeituraFicha(*this)) adiante.append(*ficha);
    db::anteciparLeituras(db::conexao(QString::fromLatin1(db::kDataBase)), adiante);
    // The current item has priority: it keeps the box as a component, as a substitute or as the
    // same product, in that order. The operator's selection therefore does not jump to another row
    // without need.
    if (temItem) {
        if (componenteDoItem(codigo, produtoCaixa)) return true;
        if (substitutoDoItem(produtoCaixa)) return true;
        if (num(item(QStringLiteral("codigo_produto"))) == codigo) return true;
    }
    // -1 stands for "not found". The loop stops at the first match, so when a product appears in
    // several items the topmost one is taken.
    int achado = -1;
    if (Q_Itens_->ativo()) {
        const int coluna = Q_Itens_->colunas().indexOf(QStringLiteral("codigo_produto"));
        for (int i = 0; i < Q_Itens_->quantidade() && achado < 0; ++i)
            if (num(Q_Itens_->valor(i, coluna)) == codigo) achado = i;
    }
    if (achado < 0) {
        // The context of the message is set before it is shown, so the message refers to this box
        // and not to an earlier one.
        DefineContextoMensagem(CodBarra.trimmed(), QStringLiteral("0"), 0, 0, 0, 0);
        interacao().mostraMensagem(
            tr("O produto ") + texto(caixa->valor(QStringLiteral("codigo_produto"))) +
                QStringLiteral(" - ") + texto(caixa->valor(QStringLiteral("descricao"))) +
                tr(" não Pertence a este Pedido"),
            19);
        return false;
    }
    // Opened before the move, so that MostraProdutoItem, called by Q_ItensAfterScroll, finds the
    // product already loaded and does not read it a second time.
    AbreDetalhesProduto(caixa->valor(QStringLiteral("codigo_produto")));
    Q_Itens_->irPara(achado);
    Q_ItensAfterScroll();
    atualizaPesagem();
    emit telaAlterada();
    return true;
}

// --- totals, panels ------------------------------------------------------------------------------

db::LeituraAntecipada SessaoDetalhe::LeituraTotalizacaoRomaneio() {
    // Works like LeituraItensPedido: the parameters are set on the dataset, and
    // AtualizaTotalizacaoRomaneio ignores the returned read and opens it.
    Q_Totalizacao_Romaneio_->setParametro(
        QStringLiteral("imprime_peso_bruto_romaneio"),
        num(contexto_->parametroVenda(QStringLiteral("IMPRIME_PESO_BRUTO_ROMANEIO"))));
    Q_Totalizacao_Romaneio_->setParametro(QStringLiteral("sequencial_romaneio"),
                                          SequencialRomaneio());
    return Q_Totalizacao_Romaneio_->leituraDeAbertura();
}

void SessaoDetalhe::AtualizaTotalizacaoRomaneio() {
    LeituraTotalizacaoRomaneio();
    Q_Totalizacao_Romaneio_->abrir();
}

// Sets the code field and the panels by the station's reader type and the current mode. It also
// drops the code being read, so call it when the mode changes and not in the middle of a reading.
void SessaoDetalhe::AjustaPainelLeitura() {
    QString tipoLeitor;
    {
        // The inner block ends the query before the panels are changed and signals are sent.
        db::Query q(QString::fromLatin1(db::kDataBase),
                    QString::fromUtf8(sqldetalhe::kLeitorEstacao));
        // The station name is compared in upper case. A station without a row leaves the type
        // empty, which shows the code field, and leaves the feedback setting as it was.
        q.bind(QStringLiteral("ESTACAO"), NomeEstacao().toUpper());
        q.bind(QStringLiteral("CODIGO_EMPRESA"),
               contexto_->romaneio(QStringLiteral("CODIGO_EMPRESA")));
        if (q.exec().next()) {
            tipoLeitor = texto(q.value(QStringLiteral("tipo_leitor")));
            enviarFeedbackLeitorSerial_ = q.value(QStringLiteral("feedback")).toInt();
        }
    }
    const bool balanca = escolhas_.modoBalanca;
    tela_.codigo.painelCodigo = !balanca;
    tela_.codigo.codigoVisivel = tipoLeitor != QLatin1String("S") && !balanca;
    if (!balanca) {
        tela_.rastreabilidade.painelRastreabilidade = false;
        // With reader type "S" the code field is hidden, so the focus is not sent there.
        if (tipoLeitor != QLatin1String("S")) emit focoCodigo();
    } else {
        tela_.codigo.leituraPalletsVisivel = false;
        tela_.rastreabilidade.etiquetaClienteVisivel = false;
        tela_.rastreabilidade.painelRastreabilidade =
            num(parametroVenda(QStringLiteral("utiliza_etiqueta_rast"))) == 1;
        // Reader type "L" with the traceability panel works with manual entry always ticked. The
        // box is hidden so that it cannot be unticked, and F10 ignores it for the same reason.
        if (tipoLeitor == QLatin1String("L") && tela_.rastreabilidade.painelRastreabilidade) {
            escolhas_.checkManualMarcado = true;
            tela_.codigo.checkManualVisivel = false;
        }
    }
    CodBarra.clear();
    atualizaPesagem();
    emit telaAlterada();
}

// Decides the panel again for the current product. True means that the product requires all its
// labels to be shipped, and then the panel is hidden whatever the parameters say.
bool SessaoDetalhe::AjustaPainelRastreabilidade() {
    tela_.rastreabilidade.painelRastreabilidade =
        num(parametroVenda(QStringLiteral("utiliza_etiqueta_rast"))) == 1 &&
        versaoControleEstoque() == 1 && escolhas_.modoBalanca;
    if (Q_DetalhesProduto_->ativo() && Q_DetalhesProduto_->quantidade() > 0 &&
        num(Q_DetalhesProduto_->valor(QStringLiteral("exige_expedir_todas_etiquetas"))) == 1) {
        tela_.rastreabilidade.painelRastreabilidade = false;
        emit telaAlterada();
        return true;
    }
    emit telaAlterada();
    return false;
}

void SessaoDetalhe::FinalizaGravacao(bool sucesso) {
    gravou = sucesso;
    // The owner of the transaction decides: a failed box fails it, a booked one waits for its
    // end. Without one every write of the road committed or rolled back in its own scope, and a
    // transaction someone else holds on the connection is his to end.
    if (dono_ && !sucesso) dono_->falha();
}

// Runs the action once the data is final. Under an owner it is deferred, so whatever it captures
// must live until the transaction ends; without one it runs before this method returns.
void SessaoDetalhe::depoisDoCommit(std::function<void()> acao) {
    if (dono_)
        dono_->depoisDoCommit(std::move(acao));
    else
        acao();
}

// Scale-file mode is on when the setting holds anything but spaces.
bool SessaoDetalhe::modoArquivoBalanca() const {
    return !texto(contexto_->configuracao(QStringLiteral("arquivo_balanca"))).trimmed().isEmpty();
}

// Switches the weighing off after a refusal, so the file does not feed another weight at once.
// Outside scale-file mode it has no effect, and callers need not test the mode.
void SessaoDetalhe::DesativaPesagemArquivo() {
    if (!modoArquivoBalanca()) return;
    tela_.pesagem.pesagemHabilitada = false;
    tela_.pesagem.pesagemLigada = false;
    emit telaAlterada();
}

// The common way to refuse a box. The parameter texto hides the helper function of the same name
// inside this method.
void SessaoDetalhe::Recusa(const QString& texto, int tamanhoFonte, OpcoesRecusa opcoes) {
    // Rolled back before the operator reads why: no box or item stays held behind the message.
    FinalizaGravacao(false);
    interacao().mostraMensagem(texto, tamanhoFonte, opcoes.etiqueta, opcoes.detalhes);
    if (opcoes.limpaCodigo) CodBarra.clear();
    if (opcoes.desligaPesagem) DesativaPesagemArquivo();
}

// Counter and display are set together because the display is a separate text, not derived from
// the number.
void SessaoDetalhe::ZerarContador() {
    contador_caixas_ = 0;
    tela_.codigo.contador = QStringLiteral("000000");
    emit telaAlterada();
}

bool SessaoDetalhe::B_ManualClick() { return PermiteExpedicaoManual(); }

void SessaoDetalhe::B_UltimaEtiquetaClick(const QString& numeroLote) {
    // Unlike Recusa, this does not call FinalizaGravacao: reprinting books nothing, so there is no
    // box to mark as failed.
    const auto falha = [this](const QString& texto, int tamanhoFonte) {
        interacao().mostraMensagem(texto, tamanhoFonte);
        CodBarra.clear();
        DesativaPesagemArquivo();
    };
    constexpr int kFonte = 28;
    // FormShow sets the tare to 0, so a value must have been entered since the window opened.
    if (valorTara_ == 0) return falha(tr("Informe a Tara !"), kFonte);
    bool numerico = false;
    const double lote = numeroLote.trimmed().toDouble(&numerico);
    // Blank and any form of zero, such as "0" or "000", count as missing. A lot with letters, such
    // as "A12", does not convert to a number and is accepted.
    if (numeroLote.trimmed().isEmpty() || (numerico && lote == 0))
        return falha(tr("Informe o Lote !"), kFonte);

    EtiquetaExpedicao::Destino destino;
    // The query in force after step 10 of FormShow, which is either the company's own text or the
    // standard one.
    destino.sqlDados = Q_CarneComOsso_->sql();
    destino.pasta = ListaRomaneios::PastaTrabalho();
    destino.porta = texto(contexto_->configuracao(QStringLiteral("porta_impressora")));
    destino.versaoControleEstoque = versaoControleEstoque();
    // A label error brings its own font size, while other module errors are shown in size 18. Both
    // end like the checks above, with the code cleared and the file weighing switched off.
    try {
        EtiquetaExpedicao::ReimprimeUltimaEtiqueta(num(CodigoEmpresa()),
                                                   tela_.rastreabilidade.linhaProducao, destino);
    } catch (const ErroEtiquetaExpedicao& e) {
        falha(e.texto(), e.tamanhoFonte());
    } catch (const db::ModuleError& e) {
        // The printer port's failures.
        falha(e.texto(), 18);
    }
}

void SessaoDetalhe::B_SairClick() {
    // The weighing's own flag (pesagemAtiva) is cleared by the weighing when it is connected.
    emit telaAlterada();
}

// --- hot keys ------------------------------------------------------------------------------------

SessaoDetalhe::AcaoTecla SessaoDetalhe::FormKeyDown(int tecla, Qt::KeyboardModifiers shift,
                                                    const TeclaContexto& ctx) {
    // Drops the other modifiers, such as the keypad flag Qt adds, which would otherwise make a
    // plain key look like a combination.
    const Qt::KeyboardModifiers mods =
        shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (tecla == Qt::Key_E && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        // Only a user who may type codes may hand one in this way.
        if (!config_.permiteCodigoManual) return AcaoTecla::Tratada;
        // Cancelling and entering only spaces are treated alike. A given code goes to the same
        // hook as a reader's code, so it meets the same checks, and it is passed on as typed,
        // without trimming.
        const auto valor = interacao().pedirValor(tr("Expedição Manual - Código de Barras"),
                                                  tr("Código de Barras:"), QString());
        if (!valor || valor->trimmed().isEmpty()) {
            interacao().mostraMensagem(tr("Código de Barras não informado. Processo cancelado !"),
                                       22);
            return AcaoTecla::Tratada;
        }
        if (ligacoes_.ProcessaCodigoLeitor) ligacoes_.ProcessaCodigoLeitor(*valor);
        return AcaoTecla::Tratada;
    }
    // From here on only plain keys count. Nenhuma tells the window that the key is not handled
    // here, so it can go on to its normal use; the Foco and Clica results ask the window to act.
    if (mods != Qt::NoModifier) return AcaoTecla::Nenhuma;
    switch (tecla) {
        case Qt::Key_F2: {
            // F2 unlocks the production date only when the company asks for the slaughter date,
            // the shipping type is "B" and the product is classified "CCO". In any other case the
            // key is left alone.
            if (num(parametroVenda(QStringLiteral("solicita_data_abate"))) != 1 ||
                TipoExpedicao() != QLatin1String("B"))
                return AcaoTecla::Nenhuma;
            // The details may not be open yet when a product is already shown, so they are read by
            // the code on the panel.
            if (!Q_DetalhesProduto_->ativo() && !tela_.codigo.produtoCodigo.isEmpty())
                AbreDetalhesProduto(tela_.codigo.produtoCodigo);
            if (!Q_DetalhesProduto_->ativo() || Q_DetalhesProduto_->quantidade() == 0 ||
                texto(Q_DetalhesProduto_->valor(QStringLiteral("tipo_classificacao"))) !=
                    QLatin1String("CCO"))
                return AcaoTecla::Nenhuma;
            // A second press locks the date again and keeps its value. Unlocking always starts
            // from the current date given by DataHoraServidor.
            if (tela_.rastreabilidade.dataProducaoHabilitada) {
                tela_.rastreabilidade.dataProducaoHabilitada = false;
            } else {
                tela_.rastreabilidade.dataProducao = DataHoraServidor().date();
                tela_.rastreabilidade.dataProducaoHabilitada = true;
            }
            emit telaAlterada();
            return AcaoTecla::Tratada;
        }
        case Qt::Key_F4:
            // The shortcut follows the screen: it does not change a tick on a hidden panel or a
            // disabled box.
            if (!tela_.rastreabilidade.painelRastreabilidade || !tela_.codigo.lerEtiquetaHabilitado)
                return AcaoTecla::Nenhuma;
            escolhas_.lerEtiquetaMarcado = !escolhas_.lerEtiquetaMarcado;
            emit telaAlterada();
            return AcaoTecla::FocoLerEtiqueta;
        case Qt::Key_F5:
            // F5 needs the weighing's button in view, the confirm button enabled and the
            // confirmation lamp on. The first and the last come from the window through ctx.
            return ctx.botaoDesativaVisivel && tela_.janela.B_Confirma && ctx.lampadaConfirmacao
                       ? AcaoTecla::ClicaConfirma
                       : AcaoTecla::Nenhuma;
        case Qt::Key_F6:
            return ctx.botaoDesativaVisivel ? AcaoTecla::ClicaDesativa : AcaoTecla::Nenhuma;
        case Qt::Key_F8:
            return AcaoTecla::FocoPecas;
        case Qt::Key_F9:
            return AcaoTecla::FocoTara;
        case Qt::Key_F10:
            // The visibility test matters for reader type "L", where the box is hidden so that it
            // stays ticked.
            if (!tela_.rastreabilidade.painelRastreabilidade ||
                !tela_.codigo.checkManualHabilitado || !tela_.codigo.checkManualVisivel)
                return AcaoTecla::Nenhuma;
            escolhas_.checkManualMarcado = !escolhas_.checkManualMarcado;
            emit telaAlterada();
            return AcaoTecla::FocoManual;
        case Qt::Key_F11:
            return AcaoTecla::FocoPedidos;
        case Qt::Key_F12:
            // When the code field cannot take the focus, F12 goes to the items and shows the
            // item's own product again in place of a component's.
            if (tela_.codigo.painelCodigo && ctx.codigoPodeFocar) return AcaoTecla::FocoCodigo;
            MostraProdutoItem();
            emit telaAlterada();
            return AcaoTecla::FocoItens;
        default:
            return AcaoTecla::Nenhuma;
    }
}

// --- colours -------------------------------------------------------------------------------------

namespace {
// The first rule that applies wins: a blocked row is red even when shipped. A shipped row is brown
// if it was released and green if not. An unshipped row is blue when it has lots and black
// otherwise.
CorLinha corPorSituacao(bool bloqueado, double expedido, double liberado, double temItemLote) {
    if (bloqueado) return CorLinha::Vermelha;
    if (expedido == 1) return liberado != 0 ? CorLinha::Marrom : CorLinha::Verde;
    return temItemLote != 0 ? CorLinha::Azul : CorLinha::Preta;
}
}  // namespace

// The block belongs to the current order, so it turns all its items red at once; the other values
// come from the item's own row.
CorLinha SessaoDetalhe::corItem(int linha) const {
    const auto& c = Q_Itens_->colunas();
    const bool bloqueado =
        Q_Pedidos_->quantidade() > 0 &&
        texto(pedido(QStringLiteral("situacao_sefaz_expedicao"))) == QLatin1String("B");
    return corPorSituacao(bloqueado,
                          num(Q_Itens_->valor(linha, c.indexOf(QStringLiteral("expedido")))),
                          num(Q_Itens_->valor(linha, c.indexOf(QStringLiteral("liberado")))),
                          num(Q_Itens_->valor(linha, c.indexOf(QStringLiteral("tem_item_lote")))));
}

// Reads the block from the row being painted and not from the current order, because the grid
// shows many orders at the same time.
CorLinha SessaoDetalhe::corPedido(int linha) const {
    const auto& c = Q_Pedidos_->colunas();
    return corPorSituacao(
        texto(Q_Pedidos_->valor(linha, c.indexOf(QStringLiteral("situacao_sefaz_expedicao")))) ==
            QLatin1String("B"),
        num(Q_Pedidos_->valor(linha, c.indexOf(QStringLiteral("expedido")))),
        num(Q_Pedidos_->valor(linha, c.indexOf(QStringLiteral("liberado")))),
        num(Q_Pedidos_->valor(linha, c.indexOf(QStringLiteral("tem_item_lote")))));
}

// Compares quantities instead of flags. For 10 ordered, 0 shipped is black, 4 is blue, and 10 or
// more is green; a blocked order makes every component red.
CorLinha SessaoDetalhe::corComposicao(int linha) const {
    if (Q_Pedidos_->quantidade() > 0 &&
        texto(pedido(QStringLiteral("situacao_sefaz_expedicao"))) == QLatin1String("B"))
        return CorLinha::Vermelha;
    const auto& c = Q_Composicao_->colunas();
    const double expedido =
        num(Q_Composicao_->valor(linha, c.indexOf(QStringLiteral("quantidade_expedido"))));
    // This local hides the method pedido() from here on, so the order's status has to be read
    // above it.
    const double pedido =
        num(Q_Composicao_->valor(linha, c.indexOf(QStringLiteral("quantidade_pedido"))));
    if (expedido == 0) return CorLinha::Preta;
    return pedido > expedido ? CorLinha::Azul : CorLinha::Verde;
}

// Tells whether the given row has a composition, without moving the cursor, so it can be asked for
// every row while the grid is painted.
bool SessaoDetalhe::itemComposto(int linha) const {
    return num(Q_Itens_->valor(linha, Q_Itens_->colunas().indexOf(QStringLiteral("composicao")))) >
           0;
}

}  // namespace expedicao
