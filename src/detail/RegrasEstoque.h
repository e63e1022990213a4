#pragma once

#include "db/Query.h"

// The checks of the box chain that judge a box against the other boxes of its product still in
// stock (shelves, first-in-first-out rotation, FIFO campaigns, palletisation) and against the
// shipping criteria the sales order fixed for its item. Each check passes, warns (shows its
// message and goes on) or refuses (SessaoDetalhe::Recusa with the check's message) and returns
// false. Nothing here writes, except the key-97 work list the campaign routine fills.

#include <QCoreApplication>
#include <QDate>
#include <QVariant>
#include <optional>

#include "detail/CaixaLida.h"

namespace expedicao {

class SessaoDetalhe;

namespace sqlregras {
// FROM and WHERE of the rotation stock: the boxes of a product against which a box is compared
// (oldest-date queries and the label details). Unshipped, uncancelled, unbooked, unexpired boxes
// of the company's warehouses, of regular lots or of leftover lots allowed to ship (a box without
// lot parameter counts as the latter), not blocked (neither the box's own flag nor its latest
// block-history row), without a return item unless returns are included; without a campaign
// (:ID_CAMPANHA 0) the boxes of the key-97 list are left out, with one only they count.
// Binds: SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, HOJE (date), INCLUIR_DEVOLUCAO, ID_CAMPANHA.
// The box's alias is "le"; its rotation dates are kDataImpressa and data_validade.
extern const char* const kEstoqueRodizio;
// The printing date of a box, falling back to its production date.
extern const char* const kDataImpressa;
}  // namespace sqlregras

// The rotation settings of a product's line, with the company's margins where the line has none.
struct LinhaProduto {
    bool encontrada = false;
    int habilitaPeps = 0;        // 1 by production date, 2 by validity date, else off
    int diasAlertaPeps = 0;      // days from which the rotation only warns
    int diasBloqueioPeps = 0;    // days from which it refuses
    int validaPalletizacao = 0;  // 1: boxes must be on a pallet
};
LinhaProduto LeLinhaProduto(const QVariant& sequencialProduto, const QVariant& codigoEmpresa);

// Fills key 97 of the session's IN-list with the boxes of the product (by code) that the
// company's FIFO campaigns in force hold: that campaign, or all of them when 0.
void EtiquetasCampanhaFifo(const QVariant& codigoEmpresa, double codigoProduto, double idCampanha);

// The first shipping criterion of an order item (by its id); null values when it has none.
struct CriterioItem {
    QVariant idCriterio;
    QString criterio;
    QVariant dataInicial;
    // The date part of data_inicial, or 01/01/1899 without a criterion.
    QDate dataCriterio() const;
};
CriterioItem LeCriterioItem(const QVariant& sequencialItemPedido);

// A FIFO campaign that holds a box for its own orders.
struct ReservaCampanha {
    QVariant idCampanha;
    QString descricao;
};

class RegrasEstoque {
    Q_DECLARE_TR_FUNCTIONS(RegrasEstoque)
public:
    explicit RegrasEstoque(SessaoDetalhe& sessao) : s_(sessao) {}

    // Shelf rule, for a box found in stock; sets caixa.prateleira when the box is on a shelf.
    // The first read of Prateleira, to send ahead of it.
    static db::LeituraAntecipada LeituraPrateleira(const QVariant& idLoteEntrada);
    bool Prateleira(CaixaLida& caixa);
    // Rotation gate (after the item location): rotation in reader mode, else the campaign check.
    // Sets codigo_produto_msg / data_base_msg of the session for the label details.
    bool Rodizio(const CaixaLida& caixa);
    // The reads Rodizio runs first for a box of the given product and warehouse (with the product
    // line's unless it is already known, when `comALinha`), to send ahead of it.
    QList<db::LeituraAntecipada> LeiturasDoRodizio(double sequencialProduto, double codigoProduto,
                                                   double codigoAlmoxarifado, bool comALinha);
    // The box may go to this order (it is not held for a FIFO campaign the order is not part of);
    // a refusal shows its message.
    bool ValidaCampanhaFifo(const QString& numeroCaixa, double sequencialProduto,
                            const QVariant& sequencialItemPedido, const QVariant& sequencialPedido,
                            const QVariant& codigoEmpresa);
    // The campaign that holds the box for its own orders, if any (nothing is shown). `julgada`:
    // campaigns in force judged the box (an order outside them, a product they hold).
    std::optional<ReservaCampanha> CampanhaQueReserva(
        const QString& numeroCaixa, double sequencialProduto, const QVariant& sequencialItemPedido,
        const QVariant& sequencialPedido, const QVariant& codigoEmpresa, bool* julgada = nullptr);
    // The refusal of a box a campaign holds: the message in the message window (font 16, in the
    // panel's label) and, in scale-file mode, the weighing switch off.
    void MostraReserva(const ReservaCampanha& reserva);
    // Run inside the booking's transaction, for a box this reading let pass the campaign check:
    // takes the campaign lock of its product (vorta_pcp.pkg_lote_entrada_trava_campanha, until the
    // transaction ends; 55P03 when another station holds it too long) and checks the box again, so
    // two stations can never both take the last box a campaign can spare. The campaign that now
    // holds the box, if any; nothing shown (the caller rolls back first, then MostraReserva).
    std::optional<ReservaCampanha> ReservaNaGravacao();
    // Whether ReservaNaGravacao will judge the box again (it then locks the campaign inside the
    // booking's transaction).
    bool reservaPendente() const { return revalidar_.has_value(); }
    // The warehouse a reading belongs to: the box's, else in scale mode the production warehouse
    // of the production line chosen at the station; 0 when none. The rotation judges the box by it
    // and the booking records it.
    double AlmoxarifadoRodizio(const CaixaLida& caixa) const;
    // Palletisation obligation of the box's product line.
    bool Palletizacao(const CaixaLida& caixa);
    // The item's shipping criteria and the same-day / future-date rules (items without a
    // production table, after the item's minimum weight and fixed-date checks).
    bool CriteriosExpedicao(const CaixaLida& caixa);

private:
    // The rotation proper (reader mode, rotation on for the line).
    bool RodizioLeitor(const CaixaLida& caixa, const LinhaProduto& linha);
    // The campaign check as a step of the chain: false refuses (its message is already shown).
    bool CampanhaDaCaixa(const CaixaLida& caixa);
    // The campaign check's first read, and the reads it and the chain's item checks run after it,
    // to send ahead of them.
    db::LeituraAntecipada LeituraCampanhaPedido(const CaixaLida& caixa);
    QList<db::LeituraAntecipada> LeiturasDaCampanha(const CaixaLida& caixa);
    // The product whose line the rotation follows: the item's for a composition, else the box's.
    QVariant produtoDaLinha(double sequencialProduto) const;
    // The product line's rules and the item's first criterion, read once for the box: several
    // rules ask for them, and nothing the rules run changes them.
    const LinhaProduto& linhaProduto(const QVariant& sequencialProduto);
    const CriterioItem& criterioItem(const QVariant& sequencialItemPedido);
    SessaoDetalhe& s_;
    std::optional<std::pair<double, LinhaProduto>> linha_;
    std::optional<std::pair<double, CriterioItem>> criterio_;
    // What ValidaCampanhaFifo let pass under campaigns in force, to be judged again at the booking.
    struct Revalidacao {
        QString numeroCaixa;
        double sequencialProduto = 0;
        QVariant sequencialItemPedido, sequencialPedido, codigoEmpresa;
    };
    std::optional<Revalidacao> revalidar_;
};

class RegrasDestino {
    Q_DECLARE_TR_FUNCTIONS(RegrasDestino)
public:
    explicit RegrasDestino(SessaoDetalhe& sessao) : s_(sessao) {}

    // Laboratory analysis of the box's production order for the destination of the current
    // order's sales order: true when the box must be refused (the refusal is already made).
    bool VerificaAnaliseLaboratorial(const QString& numeroCaixa, const QVariant& sequencialPedido);
    // The first read of VerificaAnaliseLaboratorial (the order's sales-order destination), to send
    // ahead of it.
    static db::LeituraAntecipada LeituraDestinoOrdemVenda(const QVariant& sequencialPedido);
    // The reads of the item's destination and of the box's sales order that the chain runs for
    // the box, to send ahead of them.
    static QList<db::LeituraAntecipada> LeiturasDoItem(const CaixaLida& caixa);
    // HABILITADO_UE of the company selected in the load list is 1.
    bool verifica_habilitado_ue();
    // The server's text when the slaughter lot is disqualified for the destination, else empty.
    QString VerificaDesclassificacaoLote(const QVariant& idLoteAbate, const QVariant& idDestino);
    // Destination-market requirements of the current item; false when refused.
    bool ExigenciasDestino(const CaixaLida& caixa);
    // Sales contract and sales order of plain items; false when refused.
    bool ContratoOrdemVenda(const CaixaLida& caixa);

private:
    // A refusal of the destination and sales-order checks: in the message label, CodBarra and the
    // weighing switch left as they are.
    bool Recusa(const QString& mensagem, int tamanhoFonte);
    // The item's destination and contract switch, read once for the box and item: both checks
    // ask for them.
    struct CriterioDoItem {
        QVariant idDestinoAbate;
        double desativarContrato = 0;
        bool achado = false;
    };
    const CriterioDoItem& criterioDoItem(const QVariant& sequencialItemPedido);

    SessaoDetalhe& s_;
    std::optional<std::pair<double, CriterioDoItem>> criterio_;
};

}  // namespace expedicao
