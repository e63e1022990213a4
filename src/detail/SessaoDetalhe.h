#pragma once

// The state of the shipment detail window: what it reads from the load list, its datasets, the
// fields that carry a reading from one step to the next, and every decision of the window's
// handlers. It holds no widgets: the window shows `tela` after each operation and turns the
// hot-key answers into focus moves, so the whole logic runs in a test without a screen.

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>

#include "base/DataSetEdicao.h"
#include "detail/CaixaLida.h"
#include "detail/ConfiguracaoDetalhe.h"
#include "detail/EtapasEstrada.h"
#include "detail/EtiquetasAguardandoPesagem.h"
#include "detail/LeitorDeCodigo.h"
#include "detail/SqlDetalhe.h"
#include "loads/ContextoExpedicao.h"

namespace expedicao {

// Names of the load list's settings that the detail reads (ContextoExpedicao::configuracao).
namespace configdetalhe {
inline constexpr const char* kVersaoControleEstoque = "versao_controle_estoque";
inline constexpr const char* kValidacaoCapacidadeCarga = "utilizaValidacaoCapacidadeCarga";
inline constexpr const char* kEspecieEmbarque = "especie_embarque";  // 0 Misto, 1 Caixas, 2 Tendal
}  // namespace configdetalhe

// What the window shows, panel by panel; the state changes it, the window copies it onto its
// controls (TF_ExpedicaoNovoDetalhe::mostraTela).

// The window's title, the mode caption and the command buttons (enabled).
struct TelaJanela {
    QString tituloJanela;     // "Detalhes da Expedição" / "Detalhes do Estorno"
    QString legendaProcesso;  // B_Processo: "E&stornar" / "E&xpedir"
    bool pnlEstorno = false;  // "Modo Estorno"
    bool B_Manual = false;
    bool B_Encerra = false;
    bool B_Confirma = false;
    bool B_UltimaEtiqueta = false;
    bool b_detalhe = false;
};

// The group "Modo Embarque".
struct TelaModo {
    bool grupoModoHabilitado = true;
    bool botoesModoHabilitados = true;  // both loading-mode buttons
    bool botoesModoVisiveis = true;
};

// The code panel and the reading area.
struct TelaCodigo {
    bool painelCodigo = true;
    bool codigoVisivel = true;      // label and field "Código de Barra"
    bool codigoHabilitado = false;  // EditCodBarra enabled
    bool leituraPalletsVisivel = true;
    bool leituraPalletsHabilitado = true;
    bool checkManualVisivel = true;
    bool checkManualHabilitado = true;
    bool lerEtiquetaHabilitado = true;
    double pecas = 1;       // the pieces field
    QString produtoCodigo;  // product shown in the reading area
    QString produtoDescricao;
    QString contador = QStringLiteral("000000");
    bool etiquetaExpedida = false;  // "Etiqueta Expedida" (shown 3000 ms after a booking)
};

// The weighing area.
struct TelaPesagem {
    bool areaPesagem = false;
    bool fixarVisivel = false;  // chktarafixa "Fixar"
    bool imprimeEtiquetaVisivel = false;
    bool imprimeEtiquetaHabilitado = false;
    bool pesaAutomaticoVisivel = false;
    bool pesoConfirmado = false;    // "Peso Confirmado!"
    bool pesagemHabilitada = true;  // the weighing switch (scale-file mode)
    bool pesagemLigada = false;
};

// The traceability panel: customer label, production line and date.
struct TelaRastreabilidade {
    bool painelRastreabilidade = false;
    bool etiquetaClienteVisivel = false;  // box, button and popup entry
    bool etiquetaClienteHabilitado = false;
    bool linhaProducaoVisivel = false;
    QVariant linhaProducao;  // id_linha_producao chosen
    bool dataProducaoHabilitada = false;
    QDate dataProducao;
};

// The load's panels: composition, vehicle plate and loaded weight, release for invoicing, file.
struct TelaCarga {
    bool composicaoVisivel = false;  // group " Composição "
    bool placaVisivel = false;       // box "Placa "
    QString placaTitulo = QStringLiteral("Placa ");
    bool carregadoVisivel = false;  // "Carregado" and the loaded-weight figure
    bool painelLiberacao = false;   // release for invoicing
    bool liberacaoHabilitado = false;
    bool painelArquivo = false;  // warehouse file import
};

struct TelaDetalhe {
    TelaJanela janela;
    TelaModo modo;
    TelaCodigo codigo;
    TelaPesagem pesagem;
    TelaRastreabilidade rastreabilidade;
    TelaCarga carga;
};

// What the operator chose on the window (the loading mode and the boxes he checks); the window
// shows them beside TelaDetalhe and the session changes them where its rules say.
struct EscolhasOperador {
    bool modoBalanca = false;             // rbEmbarqueBalanca checked (else rbEmbarqueLeitor)
    bool leituraPalletsMarcado = false;   // "Leitura de Pallets"
    bool checkManualMarcado = false;      // "Manual <F10>"
    bool lerEtiquetaMarcado = false;      // "Leitura de Etiqueta <F4>"
    bool fixarMarcado = false;            // chktarafixa "Fixar"
    bool imprimeEtiquetaMarcado = false;  // cbImprimeEtqAut
    bool pesaAutomaticoMarcado = false;   // cbPesaAutomatico
    bool etiquetaClienteMarcado = false;  // cbImprimeEtiquetaCliente
};

// How a refusal of the box chain leaves the window (see SessaoDetalhe::Recusa).
struct OpcoesRecusa {
    bool etiqueta = false;       // text in the message panel's label
    bool detalhes = false;       // with the "&Detalhes" panel
    bool limpaCodigo = true;     // CodBarra emptied
    bool desligaPesagem = true;  // in scale-file mode, the weighing switch disabled and off
};

// How the road of one box ended, for the reading that ran it (SessaoDetalhe::ProcessaLeituraCaixa).
struct FimDaEstrada {
    bool feita = false;  // booked (shipping) or reversed
    // Refused as a box the road knows (shipped in this order, a product that moves without
    // labels): the reading adds no "not found" of its own.
    bool recusaConhecida = false;
};

// The colour a grid row is drawn in.
enum class CorLinha { Preta, Azul, Verde, Marrom, Vermelha };
QColor corDaLinha(CorLinha c);

// What the session calls outside itself: the list's release, the reversal questions, the reader
// port and the weighing. Each is optional unless said.
struct LigacoesDetalhe {
    // The load list's release of a load above the vehicle's capacity (asks its own login and
    // reason); unset: no release is possible from the detail.
    std::function<bool()> LiberaCargaMaxima;
    // Reversal authorisation for the user typed in the login; by default
    // SessaoDetalhe::AutorizaEstornoPadrao.
    std::function<bool(const QString& usuario)> AutorizaEstorno;
    // Asks how many boxes will be reversed (at most totalPermitido) and why; false when cancelled.
    // By default the interaction's question.
    std::function<bool(int totalPermitido, int& quantidade, int& motivo)> PedirQuantidadeEstorno;
    // Processes a code as a packet of the serial reader (Ctrl+Shift+E). Set by the decoding.
    std::function<void(const QString& codigo)> ProcessaCodigoLeitor;
    // Refreshes the weighing area for the current product. Set by the weighing.
    std::function<void()> AtualizaPesagem;
    // Suspend / resume the station's serial reader around a reading (LeitorDescartaNulos /
    // LeitorLimpaBuffers); set by the reader port when the station's reader is a serial one.
    std::function<void()> LeitorDescartaNulos;
    std::function<void()> LeitorLimpaBuffers;
    // The station's sounds: a box booked or reversed (SomOK) and the next order reached
    // (SomPedido). Set by the reader port (LeitorCodigo) to its sound files; unset: the system
    // beep.
    std::function<void()> SomOK;
    std::function<void()> SomPedido;
};

class DonoTransacao;

class SessaoDetalhe : public QObject {
    Q_OBJECT
public:
    explicit SessaoDetalhe(ContextoExpedicao* contexto, QObject* parent = nullptr);
    ~SessaoDetalhe() override;

    // --- the load list, read at the moment of use --------------------------------------------
    ContextoExpedicao* contexto() const { return contexto_; }
    QVariant SequencialRomaneio() const;
    QVariant CodigoEmpresa() const;  // the list's current company
    QString TipoExpedicao() const;
    int versaoControleEstoque() const;  // 1 unless the list says 2
    bool utilizaValidacaoCapacidadeCarga() const;
    int especieEmbarque() const;
    QString TipoLeitorLista() const;  // TIPO_LEITOR of the list's station row

    // --- datasets (owned) ----------------------------------------------------------------------
    DataSetEdicao* Q_Pedidos() const { return Q_Pedidos_; }
    DataSetEdicao* Q_Itens() const { return Q_Itens_; }
    DataSetEdicao* Q_Composicao() const { return Q_Composicao_; }
    DataSetEdicao* Q_Localiza() const { return Q_Localiza_; }
    DataSetEdicao* Q_LoteEntrada() const { return Q_LoteEntrada_; }
    DataSetEdicao* Q_DetalhesProduto() const { return Q_DetalhesProduto_; }
    DataSetEdicao* Q_Parametros() const { return Q_Parametros_; }
    DataSetEdicao* Q_Parametro_Venda() const { return Q_Parametro_Venda_; }
    DataSetEdicao* Q_ParametroExportacao() const { return Q_ParametroExportacao_; }
    DataSetEdicao* Q_Totalizacao_Romaneio() const { return Q_Totalizacao_Romaneio_; }
    DataSetEdicao* Q_DadosVeiculo() const { return Q_DadosVeiculo_; }
    DataSetEdicao* Q_LinhaProducao() const { return Q_LinhaProducao_; }
    DataSetEdicao* Q_LinhaPadrao() const { return Q_LinhaPadrao_; }
    DataSetEdicao* qryBalanca() const { return qryBalanca_; }
    DataSetEdicao* Q_CarneComOsso() const { return Q_CarneComOsso_; }

    // --- what the detail read when it opened -------------------------------------------------
    const ConfiguracaoDetalhe& config() const { return config_; }

    // --- the operation in progress ---------------------------------------------------------------
    QString CodBarra;
    bool gravou = false;

    bool Estorno() const { return Estorno_; }
    void defineEstorno(bool v) { Estorno_ = v; }
    QString UsuarioEstorno() const { return UsuarioEstorno_; }
    void defineUsuarioEstorno(const QString& v) { UsuarioEstorno_ = v; }
    int quantidadeEstorno() const { return quantidadeEstorno_; }
    void defineQuantidadeEstorno(int v) { quantidadeEstorno_ = v; }
    int quantidadeEstornada() const { return quantidadeEstornada_; }
    void defineQuantidadeEstornada(int v) { quantidadeEstornada_ = v; }
    int codigoMotivoEstorno() const { return codigoMotivoEstorno_; }
    void defineCodigoMotivoEstorno(int v) { codigoMotivoEstorno_ = v; }
    bool ExpedicaoManual() const { return ExpedicaoManual_; }
    void defineExpedicaoManual(bool v) { ExpedicaoManual_ = v; }
    bool ExpedicaoPesando() const { return ExpedicaoPesando_; }
    void defineExpedicaoPesando(bool v) { ExpedicaoPesando_ = v; }
    bool ArquivoImportacao() const { return ArquivoImportacao_; }
    // The current item is a carcass cover.
    bool vComposicaoCapote() const { return vComposicaoCapote_; }
    QString CodigoComposicao() const { return CodigoComposicao_; }
    double old_produto() const { return old_produto_; }
    double valorTara() const { return valorTara_; }
    void defineValorTara(double v) { valorTara_ = v; }
    int contador_caixas() const { return contador_caixas_; }
    void defineContadorCaixas(int v) { contador_caixas_ = v; }
    // REMESSA_ARMAZENAGEM of the current order.
    int remessaArmazenagem() const { return remessaArmazenagem_; }
    int enviarFeedbackLeitorSerial() const { return enviarFeedbackLeitorSerial_; }
    void defineEnviarFeedbackLeitorSerial(int v) { enviarFeedbackLeitorSerial_ = v; }
    // The scale's stabilised net weight and its gross weight.
    double peso_liquido_estabilizado() const { return peso_liquido_estabilizado_; }
    void definePesoLiquidoEstabilizado(double v) { peso_liquido_estabilizado_ = v; }
    double peso_bruto_estabilizado() const { return peso_bruto_estabilizado_; }
    void definePesoBrutoEstabilizado(double v) { peso_bruto_estabilizado_ = v; }
    // Product and date of the rotation message's label details.
    double codigo_produto_msg() const { return codigo_produto_msg_; }
    void defineCodigoProdutoMsg(double v) { codigo_produto_msg_ = v; }
    QDateTime data_base_msg() const { return data_base_msg_; }
    void defineDataBaseMsg(const QDateTime& v) { data_base_msg_ = v; }

    // --- the box being read ---------------------------------------------------------------------
    // What the decoding found (weight, origin, side, quantity, the composed product) and the chain
    // of checks starts from; see CaixaLida.
    CaixaLida& leitura() { return leitura_; }
    const CaixaLida& leitura() const { return leitura_; }
    // The innermost owner of the transaction the road books in (a reading of several boxes, a
    // weighing confirmation, a file; see LeituraEmBloco.h), or none: each booking is then its own.
    DonoTransacao* donoTransacao() const { return dono_; }
    // `acao` runs once what the road wrote is committed: at once without an owner (the booking
    // committed on its own), else when the outermost owner commits, never after a rollback.
    void depoisDoCommit(std::function<void()> acao);
    // The seams of the road where features still to come plug in (see EtapasEstrada.h).
    EtapasEstrada& etapas() { return *etapas_; }
    void defineEtapas(std::unique_ptr<EtapasEstrada> etapas) { etapas_ = std::move(etapas); }
    // The reader of each kind of code (see LeitorDeCodigo.h); none until one is defined (the code
    // reading defines today's readers when it is made). nullptr removes it.
    LeitorDeCodigo* leitor(TipoLeitor tipo) const;
    void defineLeitor(TipoLeitor tipo, std::unique_ptr<LeitorDeCodigo> leitor);

    // What the window shows; a part of the detail that changes it gives it back whole.
    const TelaDetalhe& tela() const { return tela_; }
    void defineTela(const TelaDetalhe& tela) { tela_ = tela; }
    const EscolhasOperador& escolhas() const { return escolhas_; }
    void defineEscolhas(const EscolhasOperador& escolhas) { escolhas_ = escolhas; }

    // --- operations ------------------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void B_ProcessoClick();
    void Q_PedidosAfterScroll();
    // Reads the order's items again and stands on `noItem` when it is among them (else on the
    // first row) before the row's panels are shown, so that they are read once, for that row.
    void AbreItensPedido(const QVariant& noItem = {});
    // The read AbreItensPedido runs, with its parameters set (to send it ahead).
    db::LeituraAntecipada LeituraItensPedido();
    void Q_ItensAfterScroll();
    // Moves to the order item of the box in CodBarra; false when the box's product is not in the
    // order (the reading ends with that message).
    bool SetaItemPedido();
    // The box of CodBarra (trimmed) in a warehouse of the load's company: tipo_classificacao,
    // codigo_produto, descricao, expedido, origem_op, sequencial_produto; no row when unknown.
    std::unique_ptr<DataSetEdicao> LocalizaCodigoBarras();
    void AtualizaTotalizacaoRomaneio();
    // The read AtualizaTotalizacaoRomaneio runs, with its parameters set (to send it ahead).
    db::LeituraAntecipada LeituraTotalizacaoRomaneio();
    static bool ExisteParametro(const DataSetEdicao& q, const QString& nome);
    bool PermiteCodigoBarrasManual() const;
    void AjustaPainelLeitura();
    bool AjustaPainelRastreabilidade();
    void FinalizaGravacao(bool sucesso);
    // A refusal of the box chain: FinalizaGravacao(false) first (nothing stays held while the
    // operator reads), then the message in the message window with its font size, CodBarra
    // emptied and, in the list's scale-file mode, the weighing switch disabled and off (each as
    // `opcoes` says).
    void Recusa(const QString& texto, int tamanhoFonte, OpcoesRecusa opcoes = {});
    // In the list's scale-file mode: the weighing switch disabled and switched off.
    void DesativaPesagemArquivo();
    bool modoArquivoBalanca() const;
    // The road of one box: books it against an item of the current order (shipping) or undoes its
    // booking (reversal). `gravou` tells whether it was booked or reversed. `etiquetaLida` is the
    // label as the reader read it when CodBarra holds only the box number cut out of it: the
    // fields a label carries (quantity, EAN, weight, production date) are read from it; empty:
    // from CodBarra.
    FimDaEstrada ProcessaLeituraCaixa(const QString& etiquetaLida = QString());
    // A lot code typed in the manual entry window that matches no barcode layout: reverses the
    // booking of a product without label whose ID_LOTE is that code; false when there is none.
    bool EstornaProdutoSemEtiqueta(const QString& codigo);
    // Reversal mode on or off (captions, panel, reading area).
    void ModoEstorno(bool estorno);
    // Closes an order item: EXPEDIDO = 1 and its shipped figures recomputed, in one transaction.
    void EncerraItemPedido(const QVariant& sequencialItemPedido);
    // After a booking: when the order has nothing left to ship, moves on to the next order.
    void AvancaPedidoExpedido(const QVariant& sequencialPedido);
    // One row of the item log (VORTA_VEN.ITEM_PEDIDO_LOG) under `usuario` (empty: the database
    // user); a release is logged under the user who approved it.
    void RegistraLogItemPedido(const QVariant& sequencialItemPedido, const QString& descricao,
                               int liberacao, const QString& usuario = QString());
    // The order changes to row `linha` of Q_Pedidos / the item to row `linha` of Q_Itens.
    void SelecionaPedido(int linha);
    void SelecionaItem(int linha);
    void ZerarContador();
    void B_SairClick();

    // The permission check and the quantity/reason question (PedirQuantidadeEstorno).
    bool AutorizaEstornoPadrao(const QString& usuario);
    // What the session calls outside itself (see LigacoesDetalhe): given whole; a party that
    // plugs in one of them copies the rest.
    const LigacoesDetalhe& ligacoes() const { return ligacoes_; }
    void defineLigacoes(LigacoesDetalhe ligacoes) { ligacoes_ = std::move(ligacoes); }
    void TocaSomOK();
    void TocaSomPedido();

    // Labels of a multiple or hanging-rail-pallet reading still waiting for the scale.
    EtiquetasAguardandoPesagem& aguardandoPesagem() { return aguardandoPesagem_; }

    // Hot keys: what the window must do after the state decided.
    enum class AcaoTecla {
        Nenhuma,
        Tratada,          // handled by the state (F2, Ctrl+Shift+E); eat the key
        FocoLerEtiqueta,  // F4
        ClicaConfirma,    // F5
        ClicaDesativa,    // F6
        FocoPecas,        // F8
        FocoTara,         // F9
        FocoManual,       // F10
        FocoPedidos,      // F11
        FocoCodigo,       // F12
        FocoItens,        // F12 when the code field cannot take the focus
    };
    // What only the window knows about its controls at the moment of the key.
    struct TeclaContexto {
        bool botaoDesativaVisivel = false;
        bool lampadaConfirmacao = false;
        bool codigoPodeFocar = false;
    };
    AcaoTecla FormKeyDown(int tecla, Qt::KeyboardModifiers shift, const TeclaContexto& ctx);
    // "&Última Etiqueta": the label of the user's last booking printed again on the load list's
    // port (EtiquetaExpedicao::ReimprimeUltimaEtiqueta), with the weighing area's lot field.
    // Refused with "Informe a Tara !" while the tare is 0 and "Informe o Lote !" while the lot
    // is empty or 0. A refusal or failure is shown in the message window with its font size,
    // empties CodBarra and switches the scale file off. Books nothing.
    void B_UltimaEtiquetaClick(const QString& numeroLote);
    // "&Manual": true when the user may enter codes by hand now (read again on each click).
    bool B_ManualClick();
    bool PermiteExpedicaoManual() const;

    // Grid colours.
    CorLinha corItem(int linha) const;
    CorLinha corPedido(int linha) const;
    CorLinha corComposicao(int linha) const;
    bool itemComposto(int linha) const;

    // Value helpers of the current rows.
    QVariant pedido(const QString& coluna) const { return Q_Pedidos_->valor(coluna); }
    QVariant item(const QString& coluna) const { return Q_Itens_->valor(coluna); }
    QVariant parametroVenda(const QString& coluna) const;
    QVariant parametroProducao(const QString& coluna) const;

    // The window shows the screen state again / a manual entry window that is open closes: the
    // parts of the detail that change them outside the session's own operations say so here.
    void avisaTelaAlterada() { emit telaAlterada(); }
    void avisaFechaEntradaManual() { emit fechaEntradaManual(); }

signals:
    void telaAlterada();
    // Focus the code field when it can take it (the mode switch asks for it).
    void focoCodigo();
    // The reversal reached its count: a manual entry window that is open closes.
    void fechaEntradaManual();

private:
    void AbreDetalhesProduto(const QVariant& codigoProduto);
    bool CategoriaGeraConsistencia() const;
    bool ClienteEmpresaCadastrada() const;
    void MostraProdutoComposicao();
    void MostraProdutoItem();
    void AplicaModoLeitor();
    void atualizaPesagem();
    int local() const;
    bool componenteDoItem(double codigoProduto, double sequencialProdutoCaixa) const;
    bool substitutoDoItem(double sequencialProdutoCaixa) const;
    QVariant funcionario(const QString& coluna, const QString& usuario) const;

    friend class DonoTransacao;

    ContextoExpedicao* contexto_;
    ConfiguracaoDetalhe config_;
    CaixaLida leitura_;
    DonoTransacao* dono_ = nullptr;
    std::unique_ptr<EtapasEstrada> etapas_ = std::make_unique<EtapasEstradaPadrao>();
    std::map<TipoLeitor, std::unique_ptr<LeitorDeCodigo>> leitores_;
    EtiquetasAguardandoPesagem aguardandoPesagem_;
    LigacoesDetalhe ligacoes_;
    EscolhasOperador escolhas_;
    TelaDetalhe tela_;
    bool Estorno_ = false;
    QString UsuarioEstorno_;
    int quantidadeEstorno_ = 0;
    int quantidadeEstornada_ = 0;
    int codigoMotivoEstorno_ = 0;
    bool ExpedicaoManual_ = false;
    bool ExpedicaoPesando_ = false;
    bool ArquivoImportacao_ = false;
    bool vComposicaoCapote_ = false;
    QString CodigoComposicao_;
    double old_produto_ = 0;
    double valorTara_ = 0;
    int contador_caixas_ = 0;
    int remessaArmazenagem_ = 0;
    int enviarFeedbackLeitorSerial_ = 0;
    double peso_liquido_estabilizado_ = 0;
    double peso_bruto_estabilizado_ = 0;
    double codigo_produto_msg_ = 0;
    QDateTime data_base_msg_;
    DataSetEdicao* Q_Pedidos_;
    DataSetEdicao* Q_Itens_;
    DataSetEdicao* Q_Composicao_;
    DataSetEdicao* Q_Localiza_;
    DataSetEdicao* Q_LoteEntrada_;
    DataSetEdicao* Q_DetalhesProduto_;
    DataSetEdicao* Q_Parametros_;
    DataSetEdicao* Q_Parametro_Venda_;
    DataSetEdicao* Q_ParametroExportacao_;
    DataSetEdicao* Q_Totalizacao_Romaneio_;
    DataSetEdicao* Q_DadosVeiculo_;
    DataSetEdicao* Q_LinhaProducao_;
    DataSetEdicao* Q_LinhaPadrao_;
    DataSetEdicao* qryBalanca_;
    DataSetEdicao* Q_CarneComOsso_;
};

}  // namespace expedicao
