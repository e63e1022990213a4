/*
 * Holds the PostgreSQL text for shipping one box on an order and for taking it back, with the
 * logic that runs it kept elsewhere. The statements fit together through their columns and binds:
 * a box number leads to its stock row and product, the product code to candidate order items, and
 * the chosen item to its criteria and the registering call. On the way back, the booking rows read
 * by box number supply most of what the reversing call takes. Binds carry one colon and casts two,
 * so whatever prepares these texts must tell :NUMERO from ::text and accept a bind that is
 * repeated. The header has to be included here, because a const pointer at namespace scope has
 * internal linkage unless an extern declaration comes first.
 */
#include "detail/SqlCaixa.h"

namespace expedicao::sqlcaixa {

// Everything the chain needs to know about a box number in one read: its stock row in any
// warehouse (unshipped and uncancelled first) and its product, the hook rack, the warehouse and
// its owner, the return process, the inspection-mark restriction, the leftover lot, a
// composed-product reception, the block message, bookings of the number elsewhere (the latest,
// with the station that booked it) and in the current order, and an earlier reversal of the
// number.
const char* const kFichaCaixa = R"(
select cx.id_lote_entrada, cx.id_gancheira, cx.codigo_almoxarifado as almox_caixa,
       cx.sequencial_produto as produto_caixa, pr.codigo_produto as codigo_produto_caixa,
       al.codigo_empresa as empresa_almox, coalesce(al.terceiros, 0) as terceiros,
       al.descricao as descricao_almox, ent.nome as dono_almox,
       (select count(*) from vorta_pcp.item_lote_devolucao d
         where d.id_item_lote_devolucao = cx.id_item_lote_devolucao and d.liberado = 0) as devolucao_aberta,
       (select count(*) from vorta_pcp.item_lote_devolucao d
         where d.id_lote_entrada = cx.id_lote_entrada and d.data_fim_processo is null) as processos_devolucao,
       case when cx.codigo_sif is not null
             and exists (select 1 from vorta_ven.restricao_sif_cliente r
                          where r.codigo_sif = cx.codigo_sif
                            and r.codigo_cliente = prm.cliente
                            and r.sequencial_linha = pr.sequencial_linha)
             and not exists (select 1 from vorta_ven.liberacao_sif s
                              where s.sequencial_pedido = prm.pedido
                                and s.sequencial_produto = cx.sequencial_produto)
            then cx.codigo_sif end as sif_restrito,
       coalesce(pl.sobra_producao, 0) as sobra_producao,
       coalesce(pl.permiti_expedir_sobra, case when pl.id_parametro_lote is null then 1 else 0 end)
         as permiti_expedir_sobra,
       coalesce(pl.permiti_expedir_sobra, 0) as lote_permite_sobra,
       case when exists (select 1 from vorta_ven.item_recepcao_produto irp
                          where (irp.id_lote_entrada = cx.id_lote_entrada
                                 or irp.numero_caixa = cx.numero_caixa)
                            and irp.sequencial_produto_origem is not null) then 1 else 0 end
         as produto_composto,
       hb.mensagem_erro as mensagem_bloqueio,
       ex.numero_pedido as exp_numero_pedido, ex.sequencial_romaneio as exp_romaneio,
       ex.data_movimentacao as exp_data, ex.nome_terminal as exp_terminal,
       case when ex.data_movimentacao is not null
             and clock_timestamp()::timestamp(0) - ex.data_movimentacao > interval '10 seconds'
            then 1 else 0 end as exp_antigo,
       (select count(*) from vorta_ven.item_pedido_lote l
          join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = l.sequencial_item_pedido
         where l.numero_caixa = prm.numero and ip.sequencial_pedido = prm.pedido) as no_pedido,
       est.data_estorno, est.usuario_estorno,
       (select count(*) from vorta_ven.item_pedido_lote l
          join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = l.sequencial_item_pedido
         where ip.sequencial_pedido = prm.pedido and l.importado = 1) as contem_caixas_lidas_pedido
  from (select cast(:NUMERO as varchar) as numero, cast(:EMPRESA as bigint) as empresa,
               cast(:PEDIDO as bigint) as pedido, cast(:CLIENTE as bigint) as cliente,
               cast(:REMESSA as integer) as remessa) prm
  left join lateral (
        select le.* from vorta_pcp.lote_entrada le
         where le.numero_caixa = prm.numero and le.expedido = 0 and le.cancelado = 0
         order by (select case when a.codigo_empresa = prm.empresa then 0 else 1 end
                     from vorta_mat.almoxarifado a
                    where a.codigo_almoxarifado = le.codigo_almoxarifado), le.id_lote_entrada desc
         limit 1) cx on true
  left join vorta_mat.v_almoxarifado al on al.codigo_almoxarifado = cx.codigo_almoxarifado
  left join vorta_ven.entidade ent on ent.id_entidade = al.id_entidade
  left join vorta_ven.produto pr on pr.sequencial_produto = cx.sequencial_produto
  left join vorta_pcp.parametro_lote pl on pl.id_parametro_lote = cx.id_parametro_lote
  left join lateral (
        -- the latest block-history row of the box, when it blocks (the message of
        -- vorta_pcp.v_hist_bloqueio_lote_entrada, read for this box alone)
        select 'Operação não permitida! Esse produto foi bloqueado pelo Setor: '
                   || coalesce(h.id_setor::text, '') || '-' || coalesce(st.descricao, '')
                   || '! Pelo motivo: '
                   || coalesce(h.id_motivo_bloqueio::text, '') || '-' || coalesce(mb.descricao, '')
                   || '! Verifique!' as mensagem_erro, h.bloqueado
          from vorta_pcp.hist_bloqueio_lote_entrada h
          left join vorta_pcp.setor st on st.id_setor = h.id_setor
          left join vorta_pcp.motivo_bloqueio mb on mb.id_motivo_bloqueio = h.id_motivo_bloqueio
         where h.id_lote_entrada = cx.id_lote_entrada
         order by h.data_operacao desc, h.id_hist_bloqueio_lote_entrada desc
         limit 1) hb on hb.bloqueado = 1
  left join lateral (
        select pe.numero_pedido, pe.sequencial_romaneio, l.data_movimentacao, l.nome_terminal
          from vorta_ven.item_pedido_lote l
          join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = l.sequencial_item_pedido
          join vorta_ven.pedido pe on pe.sequencial_pedido = ip.sequencial_pedido
         where l.numero_caixa = prm.numero
           and pe.codigo_empresa = prm.empresa
           and l.id_item_recepcao_produto is null
           and exists (select 1 from vorta_pcp.lote_entrada s
                        where s.id_item_pedido_lote = l.id_item_pedido_lote and s.expedido = 1)
           and not exists (select 1 from vorta_pcp.lote_entrada c
                             join vorta_mat.almoxarifado a
                               on a.codigo_almoxarifado = c.codigo_almoxarifado
                            where c.numero_caixa = prm.numero and c.expedido = 0
                              and c.cancelado = 0 and a.codigo_empresa = prm.empresa
                              and (prm.remessa = 0 or c.item_pedido_lote_armazenagem is null))
         order by l.data_movimentacao desc, l.id_item_pedido_lote desc
         limit 1) ex on true
  left join lateral (
        select e.data_estorno, e.usuario_estorno from vorta_pcp.lote_entrada_estorno e
         where e.numero_caixa = prm.numero
         order by e.data_estorno desc limit 1) est on true)";

// The return reception of the order's return invoice holds the box.
const char* const kRecepcaoDevolucao = R"(
select count(*)
  from vorta_mat.nota_devolucao nd
  join vorta_ven.recepcao_produto rp
    on rp.sq_nota_entrada = nd.sq_nota_entrada
   and (nd.codigo_fornecedor is null or rp.codigo_fornecedor = nd.codigo_fornecedor)
  join vorta_ven.item_recepcao_produto irp on irp.id_recepcao_produto = rp.id_recepcao_produto
 where nd.sq_nota_saida = :NOTA
   and irp.numero_caixa = :NUMERO)";

// The product of a code, with what the weight and validity rules read of it.
const char* const kProduto = R"(
select pr.sequencial_produto, pr.codigo_produto, pr.descricao, coalesce(pr.peso_bruto, 0) as peso_bruto,
       pr.validar_limite_peso, pr.tipo_limite_peso, pr.peso_exped_maximo, pr.peso_exped_minimo,
       pr.dias_validade, pr.permite_tendal, pr.apuracao_quantidade_expedida,
       case when pr.movimentacao_producao = 'A' and pr.forma_movimentacao = 'S' then 1 else 0
       end as produto_sem_etiqueta
  from vorta_ven.produto pr
 where pr.codigo_produto = :CODIGO)";

// The product of a box not in stock, by the EAN digits of its label: a registered EAN that ends
// with them, else one that starts with them. The label's characters are compared as they stand
// (no pattern: a "%" or "_" on a label matches only itself).
const char* const kProdutoEan = R"(
select pr.codigo_produto
  from vorta_ven.produto_ean e
  join vorta_ven.produto pr on pr.sequencial_produto = e.sequencial_produto
 where e.codigo_empresa = :EMPRESA
   and (right(e.codigo_ean, length(:EAN)) = :EAN or left(e.codigo_ean, length(:EAN)) = :EAN)
 order by case when right(e.codigo_ean, length(:EAN)) = :EAN then 0 else 1 end, pr.codigo_produto
 limit 1)";

// The order's items of the box's product or of a product it may replace (Q_LocalizaSimilares),
// open ones first, the box's own product before its replacements.
const char* const kLocalizaSimilares = R"(
select ip.sequencial_item_pedido
  from vorta_ven.item_pedido ip
  join vorta_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto
 where ip.sequencial_pedido = :PEDIDO
   and ip.modo_embarque = 'L'
   and pr.romaneio_composicao = 0
   and (pr.codigo_produto = :CODIGO
        or exists (select 1 from vorta_ven.grupo_produto g
                     join vorta_ven.produto px on px.sequencial_produto = g.produto_substituido
                    where g.sequencial_produto = ip.sequencial_produto
                      and px.codigo_produto = :CODIGO))
 order by ip.expedido, case when pr.codigo_produto = :CODIGO then 0 else 1 end,
          ip.sequencial_item_pedido)";

// What the item's own criteria fix (Q_ItemPedidoCriterio).
const char* const kItemCriterio = R"(
select ip.id_tabela_pcp, coalesce(ip.peso_minimo_expedicao, 0) as peso_minimo_expedicao,
       ip.data_validade, ip.id_destino_abate, ip.desativar_contrato
  from vorta_ven.item_pedido ip
 where ip.sequencial_item_pedido = :ITEM)";

// Answers 1 only when two conditions hold together: the order's customer accepts expired products,
// and this order has a release row for this very product. A customer flag of 1 without a release
// row gives 0, and so does a release row under a customer whose flag is null. The left join keeps
// the row of an order that has no matching customer, which then reads as 0. An order number that
// does not exist gives no row at all, so the caller must treat an empty result apart from 0.
// :PRODUTO is compared with sequencial_produto, not with the product code that kProduto takes.
const char* const kLiberacaoVencidos = R"(
select case when coalesce(c.permite_expedir_prod_vencido, 0) = 1
             and exists (select 1 from vorta_ven.liberacao_vencidos v
                          where v.sequencial_pedido = pe.sequencial_pedido
                            and v.sequencial_produto = :PRODUTO) then 1 else 0 end
  from vorta_ven.pedido pe
  left join vorta_fin.cliente c on c.codigo_cliente = pe.codigo_cliente
 where pe.sequencial_pedido = :PEDIDO)";

// The booking is made by a database function, called through a select so that its answer comes
// back as a result to be read. The binds have names, but the function receives its 18 arguments by
// position: two swapped binds of compatible types, such as :PESO and :TARA, would raise no error
// and pass each value as the other. PostgreSQL also picks the function by the number and types of
// its arguments, so a bind added or removed here needs a matching signature in the database.
const char* const kRegistraCaixa = R"(
select vorta_ven.pkg_item_pedido_lote_registra_caixa(
         :ACEITA, :ENCERRA, :ITEM, :ID_LOTE, :PESO, :NUMERO_CAIXA, :DATA_PRODUCAO, :CODIGO_PRODUTO,
         :QUANTIDADE, :ALMOXARIFADO, :IMPORTADO, :TERMINAL, :CAPOTE, :TARA, :LENDO_GANCHEIRA,
         :TARA_TOTAL, :EMPRESA, :TETO))";

// A hanging-rail box weighed at shipping keeps the scale's weight as its shipped weight.
const char* const kPesoExpedido = R"(
update vorta_pcp.lote_entrada set peso_expedido = :PESO where id_lote_entrada = :ID)";

// The time comes from the database clock, so stations with different clocks still write comparable
// times. clock_timestamp() gives the moment of the insert, while now() would repeat the start of
// the transaction for each row logged in it. The cast rounds to whole seconds, so 10:00:00.6 is
// stored as 10:00:01, and two entries made close together can carry the same time. The row belongs
// to the caller's transaction and disappears if that is rolled back.
const char* const kLogItem = R"(
insert into vorta_ven.item_pedido_log (sequencial_item_pedido, data, username, descricao, liberacao)
values (:ITEM, clock_timestamp()::timestamp(0), :USUARIO, :DESCRICAO, :LIBERACAO))";

// Empties the shelf positions that hold the box and notes on the booking which one it left, in a
// single statement, so neither change can stand without the other. If positions 41 and 57 both
// held the box, both are emptied and the booking keeps 41, the lowest. The exists test matters
// when no position held the box: without it, min over no rows would overwrite the booking's
// position with null. The inner update runs even if :BOOKING matches nothing, and the row count
// reported is that of the outer update, so a count of 0 does not prove that no position was
// emptied.
const char* const kLiberaPrateleira = R"(
with pos as (
  update vorta_pcp.item_prateleira set id_lote_entrada = null
   where id_lote_entrada = :LOTE
  returning id_item_prateleira)
update vorta_ven.item_pedido_lote l set id_item_prateleira = (select min(id_item_prateleira) from pos)
 where l.id_item_pedido_lote = :BOOKING and exists (select 1 from pos))";

// Answers the box's pallet only when that pallet is marked to be dismantled automatically. A box
// without a pallet drops out at the inner join, and a null mark counts as 0, so both cases give an
// empty result, just like a pallet marked 0. The statement only reads: taking the pallet apart is
// a separate step for the caller.
const char* const kPalletAutomatico = R"(
select p.id_pallet
  from vorta_pcp.lote_entrada le
  join vorta_pcp.pallet p on p.id_pallet = le.id_pallet
 where le.id_lote_entrada = :LOTE
   and coalesce(p.desmontar_automatico, 0) = 1)";

// Ends each stoppage of the load that is still open. The test on data_final keeps the end times
// already recorded, so running this again changes nothing, and 0 affected rows simply means that
// no stoppage was open.
const char* const kFechaParalisacao = R"(
update vorta_pcp.paralisacao set data_final = clock_timestamp()::timestamp(0)
 where sequencial_romaneio = :ROMANEIO and data_final is null)";

// Since exists is the whole select list and there is no from clause outside it, this answers
// exactly one row, with false for a load that has no permission entry, an unknown load or a null
// :ROMANEIO. The column is a true boolean, unlike the 1 or 0 of kLiberacaoVencidos, so it must be
// read as such. One log entry is enough, however many there are.
const char* const kDadosVeiculoCarga = R"(
select exists (select 1 from vorta_ven.log_permissao_carga_exp g
                where g.sequencial_romaneio = :ROMANEIO) as liberada)";

// Bookings of the box number on the current order (Q_NumeroCaixaEstorno), with the data of a
// composed product received from a third party that the shipped box was made from.
const char* const kNumeroCaixaEstorno = R"(
select l.id_item_pedido_lote, l.sequencial_item_pedido, l.numero_caixa, pr.codigo_produto,
       l.id_item_prateleira, l.id_registro_abate_capote,
       case when ant.id_lote_entrada is not null then 1 else 0 end as produto_composto_estorno,
       ant.id_lote_entrada as id_lote_entrada_composto,
       ant.especie_movimento as esp_movimento_composicao, ant.peso as peso_composicao,
       ant.tipo_movimento as tipo_movimento_composto, ant.numero_caixa as numero_caixa_composicao,
       ant.id_parametro_lote as id_parametro_lote_composicao,
       ant.quantidade as quantidade_composicao,
       ant.codigo_almoxarifado as codigo_almoxarifado_composicao,
       ant.sequencial_produto as sequencial_produto_composicao,
       (select le.id_lote_entrada from vorta_pcp.lote_entrada le
         where le.id_item_pedido_lote = l.id_item_pedido_lote
         order by le.id_lote_entrada limit 1) as id_lote_booking
  from vorta_ven.item_pedido_lote l
  join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = l.sequencial_item_pedido
  left join vorta_ven.produto pr on pr.sequencial_produto = l.sequencial_produto
  left join lateral (
        select a.* from vorta_pcp.lote_entrada s
          join vorta_pcp.lote_entrada a on a.id_lote_entrada = s.id_lote_anterior
         where s.id_item_pedido_lote = l.id_item_pedido_lote
           and exists (select 1 from vorta_ven.item_recepcao_produto irp
                        where irp.id_lote_entrada = a.id_lote_entrada
                          and irp.sequencial_produto_origem is not null)
         limit 1) ant on true
 where l.numero_caixa = :NUMERO
   and ip.sequencial_pedido = :PEDIDO
 order by l.id_item_pedido_lote)";

// The ten arguments from :COMPOSTO to :PRODUTO_COMPOSICAO have their counterparts, in the same
// order, in the columns of kNumeroCaixaEstorno, from produto_composto_estorno to
// sequencial_produto_composicao. When that flag is 0 the other nine columns are null, so these
// binds must be able to carry nulls. No booking id is passed: the call names the box number and
// the item, which is why :ITEM has to come from the same booking row as the rest. As in
// kRegistraCaixa, the arguments count by position.
const char* const kEstornaCaixa = R"(
select vorta_ven.pkg_item_pedido_lote_estorna_caixa(
         :NUMERO, :CODIGO_PRODUTO, :COMPOSTO, :ID_LOTE_COMPOSTO, :ESP_MOVIMENTO, :PESO_COMPOSICAO,
         :TIPO_MOVIMENTO, :NUMERO_COMPOSICAO, :PARAMETRO_LOTE, :QUANTIDADE_COMPOSICAO,
         :ALMOX_COMPOSICAO, :PRODUTO_COMPOSICAO, :ITEM, :USUARIO, :DATA, :QUANTIDADE, :MOTIVO,
         :QUARTEIO, :EMPRESA))";

// The booking of a product moved without labels whose lot code was typed by hand.
const char* const kBookingSemEtiqueta = R"(
select l.id_item_pedido_lote, l.sequencial_item_pedido, l.numero_caixa, pr.codigo_produto,
       pe.numero_pedido
  from vorta_ven.item_pedido_lote l
  join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = l.sequencial_item_pedido
  join vorta_ven.pedido pe on pe.sequencial_pedido = ip.sequencial_pedido
  join vorta_ven.produto pr on pr.sequencial_produto = l.sequencial_produto
 where l.id_lote = :CODIGO
   and pr.forma_movimentacao = 'S' and pr.movimentacao_producao = 'A'
   and pe.sequencial_romaneio = :ROMANEIO
 order by l.id_item_pedido_lote desc
 limit 1)";

// A stock row may have several quarteio rows, and the one with the lowest id decides; without the
// order by, limit 1 could return a different one from run to run. :LOTE is a stock row id, as in
// id_lote_booking of kNumeroCaixaEstorno. That column is null when no stock row points to the
// booking, and a null here matches nothing and gives an empty result.
const char* const kQuarteioBooking = R"(
select q.origem
  from vorta_pcp.quarteio q
 where q.id_lote_entrada = :LOTE
 order by q.id_quarteio
 limit 1)";

// Reads a shelf position together with the box it holds now, which tells whether a box can go back
// to the place noted by kLiberaPrateleira. A null id_lote_entrada means the position is free,
// another id means a box has taken it since, and no row means the position no longer exists. If
// the box had left 41 and 57, only 41 was noted, so only 41 can be looked up from the booking. The
// select takes no row lock, so its answer holds for the moment of reading.
const char* const kReposicaoPrateleira = R"(
select ip.id_item_prateleira, ip.id_lote_entrada
  from vorta_pcp.item_prateleira ip
 where ip.id_item_prateleira = :POSICAO)";

}  // namespace expedicao::sqlcaixa
