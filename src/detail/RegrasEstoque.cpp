/*
 * Decides whether a box read at shipping may leave stock for the order's item, and refuses it with
 * a message when a rule forbids it. The rules cover shelf position, rotation by oldest date,
 * campaign reservations, pallets and the item's shipping criteria; true lets the box go on, false
 * means the refusal has already been handled. Several paths of the rotation end in the campaign
 * check, which keeps its arguments in revalidar_ so that ReservaNaGravacao can judge the same box
 * again later. The last product line and item criterion looked up are cached, and lists of coming
 * reads are handed over early to save round trips.
 */
#include "detail/RegrasEstoque.h"

#include "base/Interacao.h"
#include "db/Query.h"
#include "detail/SessaoDetalhe.h"
#include "detail/SqlCaixa.h"
#include "detail/Valores.h"

namespace expedicao {

namespace sqlregras {

// A bare SQL expression, spliced into larger queries as select, filter and order term, so it
// depends on the alias le being in scope there.
const char* const kDataImpressa = "coalesce(le.data_impressa, le.data_producao)";

// Starts at "from" because the caller puts its own select list before it and more conditions after
// it. RodizioLeitor also replaces the text of the first line to join a candidate list, so that
// line and the alias le must stay as they are. The two surplus flags must agree: 0 and 0 or 1 and
// 1 count, 1 and 0 does not, and a box without a parameter row counts as 1 and 1. Campaign 0
// leaves out the boxes listed under key 97; another campaign number keeps just those.
const char* const kEstoqueRodizio = R"(
  from vorta_pcp.lote_entrada le
  join vorta_mat.almoxarifado a on a.codigo_almoxarifado = le.codigo_almoxarifado
  left join vorta_pcp.parametro_lote pl on pl.id_parametro_lote = le.id_parametro_lote
  cross join (select cast(:HOJE as date) as hoje,
                     cast(:INCLUIR_DEVOLUCAO as integer) as incluir_devolucao,
                     cast(:ID_CAMPANHA as bigint) as campanha) prm
 where le.sequencial_produto = cast(:SEQUENCIAL_PRODUTO as bigint)
   and a.codigo_empresa = cast(:CODIGO_EMPRESA as bigint)
   and le.expedido = 0
   and le.cancelado = 0
   and le.id_item_pedido_lote is null
   and le.data_validade::date >= prm.hoje
   and ((coalesce(pl.sobra_producao, 1) = 0 and coalesce(pl.permiti_expedir_sobra, 1) = 0)
        or (coalesce(pl.sobra_producao, 1) = 1 and coalesce(pl.permiti_expedir_sobra, 1) = 1))
   and coalesce(le.bloqueado, 0) = 0
   and coalesce((select h.bloqueado
                   from vorta_pcp.hist_bloqueio_lote_entrada h
                  where h.id_lote_entrada = le.id_lote_entrada
                  order by h.data_operacao desc, h.id_hist_bloqueio_lote_entrada desc
                  limit 1), 0) <> 1
   and (coalesce(prm.incluir_devolucao, 0) <> 0 or le.id_item_lote_devolucao is null)
   and case when coalesce(prm.campanha, 0) = 0
            then not exists (select 1 from vorta.clausula_in ci
                              where ci.chave = 97 and ci.numero = le.id_lote_entrada)
            else exists (select 1 from vorta.clausula_in ci
                          where ci.chave = 97 and ci.numero = le.id_lote_entrada)
       end)";

}  // namespace sqlregras

namespace {

using val::num;
using val::texto;

QString alias() { return QString::fromLatin1(db::kDataBase); }
QString sql(const char* s) { return QString::fromUtf8(s); }
QDate hoje() { return QDate::currentDate(); }
QString dataCurta(const QDateTime& d) { return d.date().toString(QStringLiteral("dd/MM/yyyy")); }
// Goes through an integer so that long ids keep their digits: QString::number on a double would
// print 1234567 as 1.23457e+06.
QString inteiro(const QVariant& v) { return QString::number(static_cast<qlonglong>(num(v))); }

// The alert and block days come from the product line first, then from the company's parameters,
// then fall back to 0. The left join keeps the line's row when the company has no parameters.
const char* const kLinha = R"(
select li.habilita_peps,
       coalesce(li.dias_alerta_peps, pv.dias_alerta_peps, 0) as dias_alerta_peps,
       coalesce(li.dias_bloqueio_peps, pv.dias_bloqueio_peps, 0) as dias_bloqueio_peps,
       coalesce(li.valida_palletizacao_expedicao, 0) as valida_palletizacao_expedicao
  from vorta_ven.produto pr
  join vorta_ven.linha li on li.sequencial_linha = pr.sequencial_linha
  left join vorta_ven.parametros pv on pv.codigo_empresa = cast(:CODIGO_EMPRESA as bigint)
 where pr.sequencial_produto = cast(:SEQUENCIAL_PRODUTO as bigint))";

// Takes the item's lowest criterion id without looking at the box. It tells whether the item has
// criteria at all, and its kind later picks the refusal message; kCriterio is the query that tests
// the box itself.
const char* const kExisteCriterio = R"(
select c.id_criterio_expedicao, c.criterio, c.data_inicial
  from vorta_ven.criterio_expedicao c
 where c.sequencial_item_pedido = cast(:SEQUENCIAL_ITEM_PEDIDO as bigint)
 order by c.id_criterio_expedicao
 limit 1)";

// The box on a shelf position.
const char* const kUtilizaPrateleira = R"(
select ip.id_item_prateleira
  from vorta_pcp.item_prateleira ip
  join vorta_pcp.prateleira p on p.id_prateleira = ip.id_prateleira
  join vorta_pcp.lote_entrada le on le.id_lote_entrada = ip.id_lote_entrada
 where le.id_lote_entrada = cast(:ID_LOTE_ENTRADA as bigint)
 limit 1)";

// Another shelf position holding an unbooked box of the product whose validity is on or before
// the box's: the earliest such validity, and the lowest box of that validity with its address.
const char* const kVerificaPrateleira = R"(
with caixa as (
    select le.id_lote_entrada, le.sequencial_produto, le.data_validade::date as validade,
           ip.id_item_prateleira
      from vorta_pcp.lote_entrada le
      join vorta_pcp.item_prateleira ip on ip.id_lote_entrada = le.id_lote_entrada
     where le.id_lote_entrada = cast(:ID_LOTE_ENTRADA as bigint)
     order by ip.id_item_prateleira
     limit 1),
prateleiras as (
    select le.id_lote_entrada, le.numero_caixa, le.data_validade::date as validade,
           ip.id_item_prateleira,
           coalesce(p.corredor, '') || '/' || coalesce(p.numero_prateleira, '') || '/'
             || coalesce(ip.nivel::text, '') || '/' || coalesce(ip.posicao::text, '') as prateleira
      from vorta_pcp.item_prateleira ip
      join vorta_pcp.prateleira p on p.id_prateleira = ip.id_prateleira
      join vorta_pcp.lote_entrada le on le.id_lote_entrada = ip.id_lote_entrada
      join caixa c on c.sequencial_produto = le.sequencial_produto
     where le.id_item_pedido_lote is null
       and le.expedido = 0
       and le.cancelado = 0),
menor as (
    select min(o.validade) as menor_data_validade
      from prateleiras o
      join caixa c on o.id_item_prateleira <> c.id_item_prateleira
                  and o.id_lote_entrada <> c.id_lote_entrada
                  and o.validade <= c.validade)
select c.validade as data_validade, m.menor_data_validade, x.numero_caixa as caixa, x.prateleira
  from caixa c
  join menor m on m.menor_data_validade is not null
  join lateral (select o.numero_caixa, o.prateleira
                  from prateleiras o
                 where o.validade = m.menor_data_validade
                 order by length(o.numero_caixa), o.numero_caixa
                 limit 1) x on true)";

const char* const kAlmoxarifadoTerceiro = R"(
select coalesce(a.terceiros, 0) from vorta_mat.almoxarifado a
 where a.codigo_almoxarifado = cast(:CODIGO_ALMOXARIFADO as bigint))";

// Stands in for the box's own warehouse in scale mode, when the box carries none.
const char* const kAlmoxarifadoLinhaProducao = R"(
select lp.codigo_almoxarifado_producao from vorta_pcp.linha_producao lp
 where lp.id_linha_producao = cast(:ID_LINHA_PRODUCAO as bigint))";

const char* const kClienteIsento = R"(
select coalesce(c.isenta_peps, 0) from vorta_fin.cliente c
 where c.codigo_cliente = cast(:CODIGO_CLIENTE as bigint))";

// A count yields a row even with no release on record, so the caller compares it with 0 instead of
// testing for a missing row.
const char* const kLiberacao = R"(
select count(*) from vorta_ven.liberacao_peps l
 where l.sequencial_pedido = cast(:SEQUENCIAL_PEDIDO as bigint)
   and l.sequencial_produto = cast(:SEQUENCIAL_PRODUTO as bigint))";

// NVL(ID_CAMPANHA_FIFO, 0) of the order's items of a product (by code or by sequence).
const char* const kCampanhaPedidoCodigo = R"(
select coalesce(max(coalesce(ip.id_campanha_fifo, 0)), 0)
  from vorta_ven.item_pedido ip
  join vorta_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto
 where ip.sequencial_pedido = cast(:SEQUENCIAL_PEDIDO as bigint)
   and pr.codigo_produto = cast(:CODIGO_PRODUTO as bigint))";

// Being an aggregate, this gives one row even when the order has no item of the product, and the
// outer coalesce turns that into 0. One item sold under a campaign is enough to make the result
// positive.
const char* const kCampanhaPedidoProduto = R"(
select coalesce(max(coalesce(ip.id_campanha_fifo, 0)), 0)
  from vorta_ven.item_pedido ip
 where ip.sequencial_pedido = cast(:SEQUENCIAL_PEDIDO as bigint)
   and ip.sequencial_produto = cast(:SEQUENCIAL_PRODUTO as bigint))";

// Looks at the one item being shipped, while the two queries above take the highest campaign id
// among the order's items of the product.
const char* const kCampanhaItem = R"(
select coalesce(ip.id_campanha_fifo, 0) from vorta_ven.item_pedido ip
 where ip.sequencial_item_pedido = cast(:SEQUENCIAL_ITEM_PEDIDO as bigint))";

// Campaigns of the company in force for the product, with what they still hold.
const char* const kCampanhaFifoVigente = R"(
select c.id_campanha_fifo, c.descricao, coalesce(ci.quantidade_disponivel, 0) as quantidade_disponivel,
       x.quantidade_expedida,
       coalesce(ci.quantidade_disponivel, 0) - x.quantidade_expedida as quantidade_reservada
  from vorta_ven.campanha_fifo c
  join vorta_ven.campanha_fifo_item ci on ci.id_campanha_fifo = c.id_campanha_fifo
  cross join lateral (
        select count(*) as quantidade_expedida
          from vorta_ven.item_pedido_lote l
          join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = l.sequencial_item_pedido
          join vorta_ven.pedido pe on pe.sequencial_pedido = ip.sequencial_pedido
         where ip.id_campanha_fifo = c.id_campanha_fifo
           and ip.sequencial_produto = ci.sequencial_produto
           and coalesce(pe.situacao, ' ') not in ('F', 'C', 'R')) x
 where c.codigo_empresa = cast(:CODIGO_EMPRESA as bigint)
   and c.data_vigencia_final::date >= cast(:HOJE as date)
   and ci.sequencial_produto = cast(:SEQUENCIAL_PRODUTO as bigint)
 order by c.id_campanha_fifo)";

// The boxes in stock that fall in a campaign's range, and whether the read box is one of them.
const char* const kItemCampanhaFifo = R"(
select count(*) as quantidade_caixas,
       count(*) filter (where le.numero_caixa = cast(:NUMERO_CAIXA as text)) as caixa_lida
  from vorta_pcp.lote_entrada le
  join vorta_mat.almoxarifado a on a.codigo_almoxarifado = le.codigo_almoxarifado
  join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = cast(:SEQUENCIAL_ITEM_PEDIDO as bigint)
                               and ip.sequencial_produto = le.sequencial_produto
  join vorta_ven.campanha_fifo c on c.id_campanha_fifo = cast(:ID_CAMPANHA as bigint)
  join vorta_ven.campanha_fifo_item ci on ci.id_campanha_fifo = c.id_campanha_fifo
                                      and ci.sequencial_produto = le.sequencial_produto
  left join vorta_pcp.parametro_lote pl on pl.id_parametro_lote = le.id_parametro_lote
 where le.sequencial_produto = cast(:SEQUENCIAL_PRODUTO as bigint)
   and a.codigo_empresa = cast(:CODIGO_EMPRESA as bigint)
   and le.expedido = 0
   and le.cancelado = 0
   and le.id_item_pedido_lote is null
   and le.data_validade::date >= cast(:HOJE as date)
   and coalesce(pl.sobra_producao, 0) = 0
   and coalesce(pl.permiti_expedir_sobra, 0) = 0
   and case c.tipo_faixa
         when 'F' then le.data_validade::date between ci.data_validade_inicial::date
                                                  and ci.data_validade_final::date
         when 'P' then coalesce(le.data_impressa, le.data_producao)::date
                       between ci.data_producao_inicial::date and ci.data_producao_final::date
         when 'C' then true
         else false
       end)";

// Latest pallet movement of the box.
const char* const kCaixaPalletizada = R"(
select pl.operacao, pl.id_pallet
  from vorta_pcp.pallet_log pl
 where pl.id_lote_entrada = cast(:ID_LOTE_ENTRADA as bigint)
 order by pl.id_pallet_log desc
 limit 1)";

// The first of the item's criteria that the box meets.
const char* const kCriterio = R"(
select c.id_criterio_expedicao, c.criterio, coalesce(c.quantidade, 0) as quantidade
  from vorta_ven.criterio_expedicao c
  cross join (select cast(:DATA_PRODUCAO as date) as producao,
                     cast(:DATA_VALIDADE as date) as validade,
                     nullif(cast(:NUMERO_LOTE as text), '') as lote) prm
 where c.sequencial_item_pedido = cast(:SEQUENCIAL_ITEM_PEDIDO as bigint)
   and ((c.criterio = 'P' and prm.producao between c.data_inicial::date and c.data_final::date)
        or (c.criterio = 'V' and prm.validade between c.data_inicial::date and c.data_final::date)
        or (c.criterio = 'L' and c.numero_lote = prm.lote))
 order by c.id_criterio_expedicao
 limit 1)";

// Reads what the criteria check needs from the item: how many boxes have gone out and whether
// goods produced today may be loaded. Nulls count as 0, which means none shipped and not
// permitted.
const char* const kItemCriterio = R"(
select coalesce(ip.quantidade_expedido, 0) as quantidade_expedido,
       coalesce(ip.permite_carregar_producao_dia, 0) as permite_carregar_producao_dia
  from vorta_ven.item_pedido ip
 where ip.sequencial_item_pedido = cast(:SEQUENCIAL_ITEM_PEDIDO as bigint))";

// The first value of one of the reads above (none of them writes).
QVariant unico(const char* texto, const QVariantMap& binds) {
    db::Query q(alias(), sql(texto));
    q.somenteLeitura();
    // A null result means either no row or a null in the first column; callers cannot tell the two
    // apart. Prateleira relies on the null to learn that the box has no shelf position.
    return q.bind(binds).exec().next() ? q.value(0) : QVariant();
}

}  // namespace

// --- shared reads --------------------------------------------------------------------------------

LinhaProduto LeLinhaProduto(const QVariant& sequencialProduto, const QVariant& codigoEmpresa) {
    LinhaProduto l;
    db::Query q(alias(), sql(kLinha));
    q.somenteLeitura();
    q.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProduto);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    // Without a row the struct goes back as constructed, and encontrada is set to true just below,
    // so that flag is how a caller tells a missing product from a line whose values are zero.
    if (!q.exec().next()) return l;
    l.encontrada = true;
    l.habilitaPeps = static_cast<int>(num(q.value(QStringLiteral("habilita_peps"))));
    l.diasAlertaPeps = static_cast<int>(num(q.value(QStringLiteral("dias_alerta_peps"))));
    l.diasBloqueioPeps = static_cast<int>(num(q.value(QStringLiteral("dias_bloqueio_peps"))));
    l.validaPalletizacao =
        static_cast<int>(num(q.value(QStringLiteral("valida_palletizacao_expedicao"))));
    return l;
}

// Fills the list under key 97 that kEstoqueRodizio tests its boxes against, so it has to run
// before that stock query with the same campaign id. It is a select in form but writes, which is
// why the query is not marked read-only as the plain reads are.
void EtiquetasCampanhaFifo(const QVariant& codigoEmpresa, double codigoProduto, double idCampanha) {
    db::Query q(alias(), QStringLiteral("select vorta_pcp.pkg_lote_entrada_etiquetas_campanha_fifo("
                                        ":CODIGO_EMPRESA, :CODIGO_PRODUTO, :ID_CAMPANHA)"));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto);
    q.bind(QStringLiteral("ID_CAMPANHA"), idCampanha);
    q.exec();
}

// Gives the earliest date a box may have to count in the rotation. An item with no criterion, or
// with one that has no start date, gets 1899-01-01, a floor low enough that the comparison in the
// stock query leaves no real box out.
QDate CriterioItem::dataCriterio() const {
    if (idCriterio.isNull() || dataInicial.isNull()) return QDate(1899, 1, 1);
    return dataInicial.toDate();
}

CriterioItem LeCriterioItem(const QVariant& sequencialItemPedido) {
    CriterioItem c;
    // A null item gets the empty criterion without a query, so callers may pass a box that is not
    // yet tied to an item.
    if (sequencialItemPedido.isNull()) return c;
    db::Query q(alias(), sql(kExisteCriterio));
    q.somenteLeitura();
    q.bind(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), sequencialItemPedido);
    if (!q.exec().next()) return c;
    c.idCriterio = q.value(QStringLiteral("id_criterio_expedicao"));
    c.criterio = texto(q.value(QStringLiteral("criterio")));
    c.dataInicial = q.value(QStringLiteral("data_inicial"));
    return c;
}

// Holds one product at a time, keyed by its number. The reference points into that single entry,
// so a later call for another product overwrites what it refers to; take a copy if the line must
// outlive such a call.
const LinhaProduto& RegrasEstoque::linhaProduto(const QVariant& sequencialProduto) {
    if (!linha_ || linha_->first != num(sequencialProduto))
        linha_.emplace(num(sequencialProduto),
                       LeLinhaProduto(sequencialProduto, s_.CodigoEmpresa()));
    return linha_->second;
}

// Same single-entry cache, for the item's first criterion, and the same limit on how long the
// reference holds. A null item is looked up afresh instead of being matched by its number, so it
// cannot be answered with the criterion of an item cached under the same key. RodizioLeitor also
// inspects criterio_ directly to see whether a read can be spared.
const CriterioItem& RegrasEstoque::criterioItem(const QVariant& sequencialItemPedido) {
    if (!criterio_ || criterio_->first != num(sequencialItemPedido) ||
        sequencialItemPedido.isNull())
        criterio_.emplace(num(sequencialItemPedido), LeCriterioItem(sequencialItemPedido));
    return criterio_->second;
}

// --- shelf rule ----------------------------------------------------------------------------------

db::LeituraAntecipada RegrasEstoque::LeituraPrateleira(const QVariant& idLoteEntrada) {
    // Repeats the text and bind of the first query in Prateleira; change both together, or the
    // read sent ahead will no longer be the one the rule asks for.
    return {sql(kUtilizaPrateleira), {{QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada}}};
}

// Applies to boxes that stand on a shelf; one without an entry id or a shelf position passes at
// once, and its prateleira flag is left untouched. For the others, another shelved box of the
// product with an earlier validity refuses the reading, while one of the same validity gives at
// most a notice.
bool RegrasEstoque::Prateleira(CaixaLida& caixa) {
    if (caixa.idLoteEntrada.isNull()) return true;
    if (unico(kUtilizaPrateleira, {{QStringLiteral("ID_LOTE_ENTRADA"), caixa.idLoteEntrada}})
            .isNull())
        return true;
    db::Query q(alias(), sql(kVerificaPrateleira));
    q.bind(QStringLiteral("ID_LOTE_ENTRADA"), caixa.idLoteEntrada);
    // The query returns a row when some other shelved box has a validity on or before this one's.
    // No row means this box is the first to expire on the shelves, so it passes without a notice.
    if (!q.exec().next()) {
        caixa.prateleira = true;
        return true;
    }
    const QDate validade = q.value(QStringLiteral("data_validade")).toDate();
    const QDate menor = q.value(QStringLiteral("menor_data_validade")).toDate();
    const QString outra = texto(q.value(QStringLiteral("caixa")));
    const QString endereco = texto(q.value(QStringLiteral("prateleira")));
    // The comparison is strict and by day. If the box expires on 10 May and another on 9 May, it
    // is refused; if the other also expires on 10 May, it goes on to the notice below.
    if (menor < validade) {
        OpcoesRecusa o;
        o.etiqueta = true;
        s_.Recusa(tr("Esta Etiqueta não pode ser expedida porque existe caixa com data de validade "
                     "menor.\r\n\r\nVerifique a caixa ") +
                      outra + tr(" em ") + endereco + QStringLiteral(" !"),
                  20, o);
        return false;
    }
    caixa.prateleira = true;
    // With equal dates the query names the lowest box number of that validity, and the read box
    // takes part in that choice. When the name that comes back is its own, it is the right one to
    // take and no notice is shown.
    if (outra != caixa.numeroCaixa)
        interacao().mostraMensagem(tr("A caixa ") + outra + tr(" em ") + endereco +
                                       tr(" foi produzida anteriormente. Verifique!"),
                                   14);
    return true;
}

// --- rotation ------------------------------------------------------------------------------------

double RegrasEstoque::AlmoxarifadoRodizio(const CaixaLida& caixa) const {
    // The box's own warehouse wins. Outside scale mode, or with no production line chosen, the
    // result is 0, which Rodizio takes as no warehouse and so skips the third-party test.
    if (caixa.codigoAlmoxarifado != 0) return caixa.codigoAlmoxarifado;
    if (!s_.escolhas().modoBalanca || s_.tela().rastreabilidade.linhaProducao.isNull()) return 0;
    return num(unico(kAlmoxarifadoLinhaProducao, {{QStringLiteral("ID_LINHA_PRODUCAO"),
                                                   s_.tela().rastreabilidade.linhaProducao}}));
}

// Gathers the reads that follow the first campaign read: the item's campaign, the campaigns in
// force, then the item reads of the later rules. They must keep the same text and binds as the
// queries that use them. The per-campaign box count is absent because it needs a campaign id that
// is not known until the campaigns have been read.
QList<db::LeituraAntecipada> RegrasEstoque::LeiturasDaCampanha(const CaixaLida& caixa) {
    QList<db::LeituraAntecipada> adiante;
    // CampanhaQueReserva does not run this query for a null item, so sending it ahead would be
    // wasted.
    if (!caixa.sequencialItemPedido.isNull())
        adiante.append({sql(kCampanhaItem),
                        {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), caixa.sequencialItemPedido}}});
    adiante.append({sql(kCampanhaFifoVigente),
                    {{QStringLiteral("CODIGO_EMPRESA"), s_.CodigoEmpresa()},
                     {QStringLiteral("HOJE"), hoje()},
                     {QStringLiteral("SEQUENCIAL_PRODUTO"), caixa.sequencialProduto}}});
    adiante += RegrasDestino::LeiturasDoItem(caixa);
    adiante.append({QString::fromUtf8(sqlcaixa::kItemCriterio),
                    {{QStringLiteral("ITEM"), num(caixa.sequencialItemPedido)}}});
    adiante.append({sql(kItemCriterio),
                    {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), caixa.sequencialItemPedido}}});
    return adiante;
}

// Kept apart from LeiturasDaCampanha because CampanhaDaCaixa runs this read next anyway and the
// others travel with it. RodizioLeitor still has other reads to do before it, so there it is added
// to the list explicitly.
db::LeituraAntecipada RegrasEstoque::LeituraCampanhaPedido(const CaixaLida& caixa) {
    return {sql(kCampanhaPedidoProduto),
            {{QStringLiteral("SEQUENCIAL_PEDIDO"), s_.pedido(QStringLiteral("sequencial_pedido"))},
             {QStringLiteral("SEQUENCIAL_PRODUTO"), caixa.sequencialProduto}}};
}

// Closes the rotation paths that need the campaign check, using the current order and company of
// the session. When it returns false the message has been shown and the reading has been ended and
// cleared, so callers just pass the result on.
bool RegrasEstoque::CampanhaDaCaixa(const CaixaLida& caixa) {
    // The campaign's reads after the first, and the item reads the chain runs after the
    // rotation, go with the first campaign read, in its round trip (unless they came already with
    // the rotation's routine).
    db::anteciparLeituras(db::conexao(alias()), LeiturasDaCampanha(caixa));
    if (ValidaCampanhaFifo(caixa.numeroCaixa, caixa.sequencialProduto, caixa.sequencialItemPedido,
                           s_.pedido(QStringLiteral("sequencial_pedido")), s_.CodigoEmpresa()))
        return true;
    // The message is ValidaCampanhaFifo's; the refusal leaves the reading as every refusal does.
    s_.FinalizaGravacao(false);
    s_.CodBarra.clear();
    s_.DesativaPesagemArquivo();
    return false;
}

// When a composition is being shipped, the line's rules come from the product on the order item,
// not from the product on the box. The stock search for the oldest date still uses the box's
// product.
QVariant RegrasEstoque::produtoDaLinha(double sequencialProduto) const {
    const bool produtoDoItem = s_.tela().carga.composicaoVisivel || s_.vComposicaoCapote();
    return produtoDoItem ? s_.item(QStringLiteral("sequencial_produto"))
                         : QVariant(sequencialProduto);
}

// Lists the rotation's reads whose binds are known before any of them has run. With comALinha
// false the product line is left out, as in Rodizio, where that read comes next and carries the
// others with it.
QList<db::LeituraAntecipada> RegrasEstoque::LeiturasDoRodizio(double sequencialProduto,
                                                              double codigoProduto,
                                                              double codigoAlmoxarifado,
                                                              bool comALinha) {
    QList<db::LeituraAntecipada> adiante;
    const QVariant produtoLinha = produtoDaLinha(sequencialProduto);
    // The line is worth sending ahead just when the cache holds none or holds another product;
    // otherwise linhaProduto answers without a query.
    if (comALinha && (!linha_ || linha_->first != num(produtoLinha)))
        adiante.append({sql(kLinha),
                        {{QStringLiteral("SEQUENCIAL_PRODUTO"), produtoLinha},
                         {QStringLiteral("CODIGO_EMPRESA"), s_.CodigoEmpresa()}}});
    // Covers the warehouse written on the box. One derived from the production line needs a query
    // of its own first, so it cannot be listed here.
    if (codigoAlmoxarifado != 0)
        adiante.append({sql(kAlmoxarifadoTerceiro),
                        {{QStringLiteral("CODIGO_ALMOXARIFADO"), codigoAlmoxarifado}}});
    adiante.append(
        {sql(kClienteIsento),
         {{QStringLiteral("CODIGO_CLIENTE"), s_.pedido(QStringLiteral("codigo_cliente"))}}});
    adiante.append(
        {sql(kLiberacao),
         {{QStringLiteral("SEQUENCIAL_PEDIDO"), s_.pedido(QStringLiteral("sequencial_pedido"))},
          {QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProduto}}});
    adiante.append(
        {sql(kCampanhaPedidoCodigo),
         {{QStringLiteral("SEQUENCIAL_PEDIDO"), s_.pedido(QStringLiteral("sequencial_pedido"))},
          {QStringLiteral("CODIGO_PRODUTO"), codigoProduto}}});
    return adiante;
}

// Chooses which stock rule the box faces. A third-party warehouse frees it from both rotation and
// campaigns; a line with rotation on sends it to RodizioLeitor, unless in scale mode; what remains
// gets the campaign check alone.
bool RegrasEstoque::Rodizio(const CaixaLida& caixa) {
    // The reads of the rotation below whose values are known now go with the first read, in its
    // round trip (those the branches taken do not ask for are only read in vain).
    db::anteciparLeituras(db::conexao(alias()),
                          LeiturasDoRodizio(caixa.sequencialProduto, caixa.codigoProduto,
                                            caixa.codigoAlmoxarifado, false));
    // Copied, not held by reference, so that a later lookup of another product in the cache cannot
    // change the limits while they are in use.
    const LinhaProduto linha = linhaProduto(produtoDaLinha(caixa.sequencialProduto));

    const double almoxarifado = AlmoxarifadoRodizio(caixa);
    if (almoxarifado != 0 &&
        num(unico(kAlmoxarifadoTerceiro,
                  {{QStringLiteral("CODIGO_ALMOXARIFADO"), almoxarifado}})) == 1)
        return true;

    // The values 1 and 2 both switch rotation on: 1 orders boxes by production and 2 by validity,
    // as RodizioLeitor decides. Other values skip the date comparison.
    if ((linha.habilitaPeps == 1 || linha.habilitaPeps == 2) && !s_.escolhas().modoBalanca)
        return RodizioLeitor(caixa, linha);
    return CampanhaDaCaixa(caixa);
}

// Compares the box's date with the oldest eligible date in stock and turns the gap in days into a
// refusal, a warning or a pass. The order of the steps matters: the exemptions come first, then
// the campaign list is written, and after that the oldest date is read, because the stock query
// depends on that list.
bool RegrasEstoque::RodizioLeitor(const CaixaLida& caixa, const LinhaProduto& linha) {
    const QVariant pedido = s_.pedido(QStringLiteral("sequencial_pedido"));
    // An exempt customer skips the date rule, yet boxes reserved for a campaign are still held
    // back.
    if (num(unico(kClienteIsento, {{QStringLiteral("CODIGO_CLIENTE"),
                                    s_.pedido(QStringLiteral("codigo_cliente"))}})) != 0)
        return CampanhaDaCaixa(caixa);
    // A release for this order and product goes further than the exemption: it skips the campaign
    // check as well.
    if (num(unico(kLiberacao, {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido},
                               {QStringLiteral("SEQUENCIAL_PRODUTO"), caixa.sequencialProduto}})) >
        0)
        return true;

    const bool porValidade = linha.habilitaPeps == 2;
    double campanha = 0;
    // The date the boxes are ordered by, and the least date a box may have to count.
    QString ordem, limite;
    // By validity, boxes must still be valid today to count, and campanha stays 0, so boxes on the
    // campaign list are left out of the comparison. By production, the order's campaign decides
    // whether listed or unlisted boxes count, and the floor is the criterion's start date.
    if (porValidade) {
        ordem = QStringLiteral("le.data_validade");
        limite = QStringLiteral("cast(:HOJE as date)");
    } else {
        campanha = num(unico(kCampanhaPedidoCodigo,
                             {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido},
                              {QStringLiteral("CODIGO_PRODUTO"), caixa.codigoProduto}}));
        ordem = sql(sqlregras::kDataImpressa);
        limite = QStringLiteral("cast(:DATA_CRITERIO as date)");
    }
    // The oldest box is looked for among the product's oldest boxes in stock first (an ordered
    // walk of the stock index); only when none of those counts is the whole stock read.
    const QString selecao = QStringLiteral("select (%1)::date as menor").arg(ordem);
    const QString resto =
        QStringLiteral("\n   and %1 >= %2\n order by %1 limit 1").arg(ordem, limite);
    const QString estoque = sql(sqlregras::kEstoqueRodizio);
    // Takes the 32 oldest boxes by the same date and floor, then applies the full stock conditions
    // to them. Boxes outside those 32 are no older, so the first that qualifies here has the
    // oldest date of the whole stock. The replace must find the first line of kEstoqueRodizio word
    // for word; otherwise the candidates are never joined and the shortcut is lost.
    const QString candidatos =
        QStringLiteral(
            "with cand as materialized (\n"
            "  select le.id_lote_entrada from vorta_pcp.lote_entrada le\n"
            "   where le.sequencial_produto = cast(:SEQUENCIAL_PRODUTO as bigint)\n"
            "     and le.expedido = 0 and le.cancelado = 0 and %1 >= %2\n"
            "   order by %1 limit 32)\n")
            .arg(ordem, limite) +
        selecao +
        QString(estoque).replace(QStringLiteral("from vorta_pcp.lote_entrada le"),
                                 QStringLiteral("from cand\n  join vorta_pcp.lote_entrada le"
                                                " on le.id_lote_entrada = cand.id_lote_entrada")) +
        resto;
    // Builds the binds for both queries, so they cannot differ between the read sent ahead and the
    // one that runs. DATA_CRITERIO is added in production mode alone, as the validity text has no
    // such parameter.
    auto bindsDaData = [&](const QDate& dataCriterio) {
        QVariantMap b{
            {QStringLiteral("SEQUENCIAL_PRODUTO"), caixa.sequencialProduto},
            {QStringLiteral("CODIGO_EMPRESA"), s_.CodigoEmpresa()},
            {QStringLiteral("HOJE"), hoje()},
            {QStringLiteral("INCLUIR_DEVOLUCAO"),
             num(s_.contexto()->parametroVenda(QStringLiteral("INCLUIR_DEVOLUCAO_PEPS")))},
            {QStringLiteral("ID_CAMPANHA"), campanha}};
        if (!porValidade) b.insert(QStringLiteral("DATA_CRITERIO"), dataCriterio);
        return b;
    };
    // The item's criterion and the first read of the oldest date go with the routine below (after
    // it: the date depends on the list it writes). The date's read is sent with the criterion
    // already known, or as for an item without one (the common case; otherwise it is read again).
    QList<db::LeituraAntecipada> comARotina;
    // True when no query is needed to know the criterion: validity mode does not use it, a null
    // item has none, and otherwise the cache must already hold this very item.
    const bool criterioConhecido =
        porValidade || caixa.sequencialItemPedido.isNull() ||
        (criterio_ && criterio_->first == num(caixa.sequencialItemPedido));
    if (!criterioConhecido)
        comARotina.append(
            {sql(kExisteCriterio),
             {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), caixa.sequencialItemPedido}}});
    // The floor for an unknown criterion is 1899-01-01. If the item turns out to have a start
    // date, say 1 March, the loop below binds that date instead and the query runs again with it.
    comARotina.append(
        {candidatos,
         bindsDaData(porValidade         ? QDate()
                     : criterioConhecido ? criterioItem(caixa.sequencialItemPedido).dataCriterio()
                                         : CriterioItem().dataCriterio())});
    // So do the campaign check's reads, which most boxes come to next.
    comARotina.append(LeituraCampanhaPedido(caixa));
    comARotina += LeiturasDaCampanha(caixa);
    db::anteciparLeituras(db::conexao(alias()), comARotina);
    // The campaign boxes of the key-97 list, just before the oldest date is read.
    EtiquetasCampanhaFifo(s_.CodigoEmpresa(), caixa.codigoProduto, campanha);
    QDate menor;
    // The whole stock is read just when the candidates give no row; the first row found ends the
    // search. If both come back empty, menor stays invalid and the box is treated as having
    // nothing older in stock.
    for (const QString& consulta : {candidatos, selecao + estoque + resto}) {
        db::Query q(alias(), consulta);
        q.somenteLeitura();
        q.bind(bindsDaData(porValidade ? QDate()
                                       : criterioItem(caixa.sequencialItemPedido).dataCriterio()));
        q.exec();
        if (q.next()) {
            menor = q.value(QStringLiteral("menor")).toDate();
            break;
        }
    }

    const QDateTime dataCaixa = porValidade ? caixa.dataValidade : caixa.dataProducao;
    // Dates are judged by the day: a box of the oldest day is never behind it.
    if (!menor.isValid() || !dataCaixa.isValid() || menor >= dataCaixa.date())
        return CampanhaDaCaixa(caixa);

    s_.defineCodigoProdutoMsg(caixa.codigoProduto);
    s_.defineDataBaseMsg(dataCaixa);
    // At least 1 here, since equal and newer oldest dates have already left. With 1 June as the
    // oldest date and a box of 6 June, the gap is 5 days.
    const qint64 dias = menor.daysTo(dataCaixa.date());
    // Blocking is tested before the alert and includes the limit itself: a gap of 5 is refused
    // with a limit of 5 and goes on with a limit of 6. When neither the line nor the company sets
    // a limit, kLinha gives 0 and every box that is behind gets refused.
    if (linha.diasBloqueioPeps <= dias) {
        OpcoesRecusa o;
        o.etiqueta = true;
        o.detalhes = true;
        s_.Recusa(porValidade
                      ? tr("Etiqueta lida não atende o critério de PEPS.\r Existem etiquetas "
                           "produzidas com data de Validade mais antiga disponível no estoque.")
                      : tr("Etiqueta lida não atende o critério de PEPS.\r Existem etiquetas "
                           "produzidas com data de Produção mais antiga disponível no estoque."),
                  16, o);
        return false;
    }
    // By validity the box passes here with or without the warning, and the campaign check is not
    // run for it.
    if (porValidade) {
        if (linha.diasAlertaPeps <= dias)
            interacao().mostraMensagem(tr("Etiqueta lida não atende o critério de PEPS.\r Existem "
                                          "etiquetas produzidas com "
                                          "data de Validade mais antiga disponível no estoque."),
                                       16, true, true);
        return true;
    }
    // With an alert limit of 3 and a block limit of 10, a gap of 5 warns and passes, ending the
    // rule here. A gap of 2 raises no warning and goes on to the campaign check.
    if (linha.diasAlertaPeps <= dias) {
        interacao().mostraMensagem(tr("Etiqueta lida não atende o critério de PEPS.\r Existem "
                                      "etiquetas produzidas com data "
                                      "de Produção mais antiga disponível no estoque.\r\nAlerta!"),
                                   16, true, true);
        return true;
    }
    return CampanhaDaCaixa(caixa);
}

// --- FIFO campaigns ------------------------------------------------------------------------------

std::optional<ReservaCampanha> RegrasEstoque::CampanhaQueReserva(
    const QString& numeroCaixa, double sequencialProduto, const QVariant& sequencialItemPedido,
    const QVariant& sequencialPedido, const QVariant& codigoEmpresa, bool* julgada) {
    // Reset first so that an early return reports that no campaign was compared. The pointer is
    // optional, because the later recheck has no use for the answer, so each write to it is
    // guarded.
    if (julgada) *julgada = false;
    // Orders sold under a campaign may take campaign boxes.
    if (num(unico(kCampanhaPedidoProduto,
                  {{QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido},
                   {QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProduto}})) > 0)
        return std::nullopt;
    // A null item short-circuits the test and counts as not belonging to a campaign, without a
    // query.
    const bool itemDeCampanha =
        !sequencialItemPedido.isNull() &&
        num(unico(kCampanhaItem,
                  {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), sequencialItemPedido}})) > 0;

    db::Query campanhas(alias(), sql(kCampanhaFifoVigente));
    campanhas.somenteLeitura();
    campanhas.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    campanhas.bind(QStringLiteral("HOJE"), hoje());
    campanhas.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProduto);
    campanhas.exec();
    // Campaigns come in id order, and the first one that reserves the box decides which name the
    // operator sees. julgada becomes true as soon as there is one to compare, even if none of them
    // reserves the box.
    while (campanhas.next()) {
        if (julgada) *julgada = true;
        const QVariant id = campanhas.value(QStringLiteral("id_campanha_fifo"));
        db::Query caixas(alias(), sql(kItemCampanhaFifo));
        caixas.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa);
        // The box query joins this item and requires its product to match the box's. With a null
        // item nothing joins, both counts are 0 and the campaign cannot claim the box.
        caixas.bind(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), sequencialItemPedido);
        caixas.bind(QStringLiteral("ID_CAMPANHA"), id);
        caixas.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProduto);
        caixas.bind(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
        caixas.bind(QStringLiteral("HOJE"), hoje());
        caixas.exec().next();
        const bool caixaNaFaixa = num(caixas.value(QStringLiteral("caixa_lida"))) > 0;
        // An item sold under a campaign gets one more box in the count, which raises the number
        // the reservation has to reach before the box is held.
        const double quantidadeCaixas =
            num(caixas.value(QStringLiteral("quantidade_caixas"))) + (itemDeCampanha ? 1 : 0);
        const double reservada = num(campanhas.value(QStringLiteral("quantidade_reservada")));
        // The box is held when it falls in the campaign's range and the reservation needs every
        // box there. With 10 available and 4 already counted as shipped, 6 are reserved: with 6
        // boxes in range the box is held, with 7 there is one to spare and it may go.
        if (caixaNaFaixa && reservada >= quantidadeCaixas)
            return ReservaCampanha{id, texto(campanhas.value(QStringLiteral("descricao")))};
    }
    return std::nullopt;
}

// Shows the campaign's id and description and stops the file weighing, but does not end the
// reading; CampanhaDaCaixa does that after the refusal.
void RegrasEstoque::MostraReserva(const ReservaCampanha& reserva) {
    interacao().mostraMensagem(
        tr("Esta etiqueta não pode ser expedida neste pedido!\r A mesma encontra-se reservada "
           "para venda da campanha: \r") +
            inteiro(reserva.idCampanha) + QStringLiteral("-") + reserva.descricao +
            QStringLiteral("\r"),
        16, true, false);
    s_.DesativaPesagemArquivo();
}

// Runs the judgement and shows the message itself, so a caller that gets false must not show a
// second one.
bool RegrasEstoque::ValidaCampanhaFifo(const QString& numeroCaixa, double sequencialProduto,
                                       const QVariant& sequencialItemPedido,
                                       const QVariant& sequencialPedido,
                                       const QVariant& codigoEmpresa) {
    bool julgada = false;
    const std::optional<ReservaCampanha> reserva =
        CampanhaQueReserva(numeroCaixa, sequencialProduto, sequencialItemPedido, sequencialPedido,
                           codigoEmpresa, &julgada);
    if (reserva) {
        MostraReserva(*reserva);
        return false;
    }
    // Stores copies of the arguments for the second judgement, and does so just when a campaign
    // was actually compared. With no campaign to compete with, there is nothing that needs judging
    // again.
    if (julgada)
        revalidar_ = Revalidacao{numeroCaixa, sequencialProduto, sequencialItemPedido,
                                 sequencialPedido, codigoEmpresa};
    return true;
}

// Repeats the judgement with the arguments stored when the box passed, so that boxes shipped or
// booked since then are counted. It returns the reservation without showing it, which leaves the
// message to the caller. Without stored arguments it returns empty and runs no query.
std::optional<ReservaCampanha> RegrasEstoque::ReservaNaGravacao() {
    if (!revalidar_) return std::nullopt;
    const Revalidacao& r = *revalidar_;
    // This routine has to be called before the counts are read again; moving it after
    // CampanhaQueReserva would let the judgement rest on figures taken before it ran.
    db::Query(alias(), QStringLiteral(
                           "select vorta_pcp.pkg_lote_entrada_trava_campanha(:EMPRESA, :PRODUTO)"))
        .bind(QStringLiteral("EMPRESA"), num(r.codigoEmpresa))
        .bind(QStringLiteral("PRODUTO"), r.sequencialProduto)
        .exec();
    return CampanhaQueReserva(r.numeroCaixa, r.sequencialProduto, r.sequencialItemPedido,
                              r.sequencialPedido, r.codigoEmpresa);
}

// --- palletisation -------------------------------------------------------------------------------

bool RegrasEstoque::Palletizacao(const CaixaLida& caixa) {
    // Applies just to lines that require pallets, read through the same cache as the rotation.
    // Here the line is that of the box's own product, even when a composition is being shipped.
    if (linhaProduto(caixa.sequencialProduto).validaPalletizacao != 1) return true;
    OpcoesRecusa o;
    o.etiqueta = true;
    // These refusals leave the typed code and the weighing as they are, unlike a refusal with the
    // default options asked for by the other stock rules.
    o.limpaCodigo = false;
    o.desligaPesagem = false;
    const QString obriga =
        QStringLiteral("\r") + tr("A linha desse produto obriga a montagem de pallet!");
    // Tested before the movement query, so a box that is not in stock is refused without looking
    // for its pallet history.
    if (!caixa.emEstoque) {
        s_.Recusa(tr("Foi obtida a Etiqueta ") + caixa.numeroCaixa +
                      tr(" porém ela não está Palletizada!") + obriga,
                  20, o);
        return false;
    }
    db::Query q(alias(), sql(kCaixaPalletizada));
    q.bind(QStringLiteral("ID_LOTE_ENTRADA"), caixa.idLoteEntrada);
    // Only the newest movement matters. A box with no movement at all has never been on a pallet
    // and is refused.
    if (!q.exec().next()) {
        s_.Recusa(tr("A Etiqueta ") + caixa.numeroCaixa + tr(" não está Palletizada!") + obriga, 20,
                  o);
        return false;
    }
    const int operacao = static_cast<int>(num(q.value(QStringLiteral("operacao"))));
    const QString pallet = inteiro(q.value(QStringLiteral("id_pallet")));
    // A last movement of 2 means taken off the pallet, and 3 means the pallet was taken apart;
    // both refuse. Other codes pass, so a box removed and later logged under a different code is
    // accepted.
    if (operacao == 2) {
        s_.Recusa(tr("A Etiqueta ") + caixa.numeroCaixa + tr(" foi retirada do Pallet ") + pallet +
                      tr(" e neste momento não está Palletizada!") + obriga,
                  20, o);
        return false;
    }
    if (operacao == 3) {
        s_.Recusa(tr("A Etiqueta ") + caixa.numeroCaixa + tr(" pertence ao Pallet ") + pallet +
                      tr(" desmontado!") + obriga,
                  20, o);
        return false;
    }
    return true;
}

// --- shipping criteria and same-day rules --------------------------------------------------------

bool RegrasEstoque::CriteriosExpedicao(const CaixaLida& caixa) {
    // Two separate sets of rules follow. An item with criteria is judged by them and returns
    // inside that branch; one without falls through to the same-day and future-date checks at the
    // end. The first criterion is copied because its kind is needed after further queries.
    const CriterioItem primeiro = criterioItem(caixa.sequencialItemPedido);
    db::Query item(alias(), sql(kItemCriterio));
    item.somenteLeitura();
    item.bind(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), caixa.sequencialItemPedido);
    const bool temItem = item.exec().next();
    const double expedido = temItem ? num(item.value(QStringLiteral("quantidade_expedido"))) : 0;
    const bool permiteProducaoDia =
        temItem && num(item.value(QStringLiteral("permite_carregar_producao_dia"))) != 0;
    // An invalid production date gives an invalid day, which is not equal to today, so such a box
    // does not count as produced today.
    const bool producaoHoje = caixa.dataProducao.date() == hoje();

    if (!primeiro.idCriterio.isNull()) {
        db::Query q(alias(), sql(kCriterio));
        q.bind(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), caixa.sequencialItemPedido);
        // An invalid date is bound as null, and a null is not between any two dates, so the box
        // cannot meet a criterion on that date.
        q.bind(QStringLiteral("DATA_PRODUCAO"),
               caixa.dataProducao.isValid() ? QVariant(caixa.dataProducao.date()) : QVariant());
        q.bind(QStringLiteral("DATA_VALIDADE"),
               caixa.dataValidade.isValid() ? QVariant(caixa.dataValidade.date()) : QVariant());
        q.bind(QStringLiteral("NUMERO_LOTE"), caixa.numeroLote);
        if (q.exec().next()) {
            // The quantity must leave room for this box too. With a limit of 10 and 9 shipped, 10
            // >= 10 passes; with 10 shipped, 10 >= 11 fails. The shipped figure is the whole
            // item's, not that of one criterion, and a null quantity reads as 0, which refuses the
            // first box.
            if (num(q.value(QStringLiteral("quantidade"))) >= expedido + 1) return true;
            OpcoesRecusa o;
            o.desligaPesagem = false;
            // The wording follows the kind of the item's first criterion, which need not be the
            // one the box met, as kCriterio returns the first one that fits.
            if (primeiro.criterio == QLatin1String("P"))
                s_.Recusa(tr("Caixas excedidas na Data de Produção ") +
                              dataCurta(caixa.dataProducao) + QStringLiteral("!"),
                          20, o);
            else if (primeiro.criterio == QLatin1String("V"))
                s_.Recusa(tr("Caixas excedidas na Data de Validade ") +
                              dataCurta(caixa.dataValidade) + QStringLiteral("!"),
                          20, o);
            else if (primeiro.criterio == QLatin1String("L"))
                s_.Recusa(tr("Caixas excedidas no Número de Lote ") + caixa.numeroLote +
                              QStringLiteral("!"),
                          20, o);
            else {
                // A criterion of another kind refuses without a message.
                s_.FinalizaGravacao(false);
                s_.CodBarra.clear();
            }
            return false;
        }
        // Reached when the box meets none of the item's criteria. The kind of the first criterion
        // again decides both the message and whether there is still a way through.
        OpcoesRecusa o;
        o.etiqueta = true;
        if (primeiro.criterio == QLatin1String("L")) {
            s_.Recusa(
                tr("Produto com Número de Lote fora da especificação dos critérios do pedido!"), 15,
                o);
            return false;
        }
        if (primeiro.criterio == QLatin1String("V")) {
            s_.Recusa(
                tr("Produto com Data de Validade fora da especificação dos critérios do pedido!"),
                15, o);
            return false;
        }
        if (primeiro.criterio == QLatin1String("P")) {
            // Under a production-date criterion, a box outside the dates is refused unless it was
            // produced today; those made today still have the permission below to go by.
            if (!producaoHoje) {
                s_.Recusa(tr("Produto com Data de Produção fora da especificação dos critérios do "
                             "pedido!"),
                          15, o);
                return false;
            }
            // Today's production passes outside the criterion's dates when the item permits it or
            // the product is a third party's.
            if (permiteProducaoDia || caixa.produtoTerceiro) return true;
            o.desligaPesagem = false;
            s_.Recusa(tr("Data de Produção da caixa fora do \"Critério de Expedição\" e não está "
                         "permitido carregar produtos produzidos hoje !"),
                      26, o);
            return false;
        }
        // A first criterion of a kind other than P, V or L does not refuse a box that meets none
        // of the criteria.
        return true;
    }

    // Without criteria, goods produced today need the item's permission unless they are a third
    // party's. The refusal keeps the typed code and the weighing.
    if (!permiteProducaoDia && producaoHoje && !caixa.produtoTerceiro) {
        OpcoesRecusa o;
        o.limpaCodigo = false;
        o.desligaPesagem = false;
        s_.Recusa(tr("Não carregar produtos produzidos hoje !"), 28, o);
        return false;
    }
    // Production dates after today are refused just when the sales parameter is 1. The validity
    // test comes before the comparison so that a box without a production date passes.
    if (num(s_.parametroVenda(QStringLiteral("validar_producao_expedicao"))) == 1 &&
        caixa.dataProducao.isValid() && caixa.dataProducao.date() > hoje()) {
        s_.Recusa(tr("Etiqueta com data de produção maior que a data do dia!"), 20);
        return false;
    }
    return true;
}

}  // namespace expedicao
