/*
 * Supplies the SQL of the shipment detail as constant text: queries that lead from a load to its
 * orders, their items and the components of an item, lookups of boxes and products, settings read
 * per company or station, and one update that clears releases. The key of one step feeds the next:
 * a load's sequencial_romaneio selects orders, an order's sequencial_pedido its items, and an
 * item's sequencial_item_pedido its composition. Several statements cast their binds once in a
 * one-row subquery named prm, which gives an untyped null a type and lets the conditions test it
 * by name. The dialect is PostgreSQL.
 */
#include "detail/SqlDetalhe.h"

namespace expedicao::sqldetalhe {

// Goes into kPedidos as plain text, because SQL cannot bind a sort direction. Orders without an
// ordem_carregamento come last with this one, since PostgreSQL sorts nulls as the highest values.
const char* const kOrdemAscendente = "asc";
// Turns both sort keys of kPedidos around, as the marker stands after each of them. Orders 10 and
// 11 at position 1 and order 12 at position 2 come out as 12, 11, 10, and orders without a
// position move to the front.
const char* const kOrdemDescendente = "desc";

// The item subqueries look at all items of the order, whatever their modo_embarque. expedidos is 1
// when no item has expedido = 0, so an order without items also gets 1. itens_expedido is all or
// nothing: of three items with one still open it gives 0, not 2, and 3 once the last is done. The
// client's active warehouse wins over the category's, which counts only with
// almoxarifado_exp_carne_osso = 1; the address subquery repeats that expression, so change both
// together. A load whose local_expedicao is 'M' keeps only orders marked 'L'.
const char* const kPedidos = R"(
select pe.ordem_carregamento, pe.numero_pedido, pe.codigo_cliente, cl.razao_social as cliente,
       re.nome as representante, pe.sequencial_pedido, pe.expedido, pe.situacao,
       pe.situacao_sefaz_expedicao, pe.sequencial_categoria_pedido, cl.cgc, pe.observacao,
       (select max(ns.sq_nota_saida)
          from vorta_mat.nota_saida ns
          join vorta_mat.nota_devolucao nd on nd.sq_nota_saida = ns.sq_nota_saida
         where ns.sequencial_pedido = pe.sequencial_pedido) as sq_nota_saida_devolucao,
       case when pe.situacao = 'A' then 1 else 0 end as pedidos,
       case when exists (select 1 from vorta_ven.item_pedido i
                          where i.sequencial_pedido = pe.sequencial_pedido and i.expedido = 0)
            then 0 else 1 end as expedidos,
       (select coalesce(sum(i.etiquetas_expedidas), 0) from vorta_ven.item_pedido i
         where i.sequencial_pedido = pe.sequencial_pedido) as tem_item_lote,
       (select count(*) from vorta_ven.item_pedido_log g
          join vorta_ven.item_pedido i on i.sequencial_item_pedido = g.sequencial_item_pedido
         where i.sequencial_pedido = pe.sequencial_pedido and g.liberacao = 1) as liberado,
       case when exists (select 1 from vorta_ven.item_pedido i
                          where i.sequencial_pedido = pe.sequencial_pedido and i.expedido = 0)
            then 0
            else (select count(*) from vorta_ven.item_pedido i
                   where i.sequencial_pedido = pe.sequencial_pedido) end as itens_expedido,
       coalesce(cp.remessa_armazenagem, 0) as remessa_armazenagem,
       coalesce(cp.retorno_benef_terceiro, 0) as retorno_benef_terceiro,
       coalesce(cp.almoxarifado_exp_carne_osso, 0) as almoxarifado_exp_carne_osso,
       coalesce(ac.codigo_almoxarifado,
                case when cp.almoxarifado_exp_carne_osso = 1
                     then cp.codigo_almoxarifado_terceiro end) as codigo_almoxarifado_terceiro,
       (select min(ea.id_endereco_almoxarifado) from vorta_mat.endereco_almoxarifado ea
         where ea.codigo_almoxarifado = coalesce(ac.codigo_almoxarifado,
                   case when cp.almoxarifado_exp_carne_osso = 1
                        then cp.codigo_almoxarifado_terceiro end)) as id_endereco_almox_terceiro,
       pe.fechado, cl.layout_etq_cliente_expedicao,
       coalesce(cp.gera_consistencia_entrada, 0) as gera_consistencia_entrada
  from vorta_ven.pedido pe
  join vorta_ven.romaneio r on r.sequencial_romaneio = pe.sequencial_romaneio
  left join vorta_fin.cliente cl on cl.codigo_cliente = pe.codigo_cliente
  left join vorta_fin.representante re on re.codigo_representante = pe.codigo_representante
  left join vorta_ven.categoria_pedido cp
         on cp.sequencial_categoria_pedido = pe.sequencial_categoria_pedido
  left join vorta_mat.almoxarifado ac on ac.codigo_almoxarifado = cl.codigo_almoxarifado
                                      and ac.ativo = 1
 where pe.sequencial_romaneio = :SEQUENCIAL_ROMANEIO
   and coalesce(pe.reentrega, 0) <> 1
   and pe.situacao <> 'C'
   and (coalesce(r.local_expedicao, ' ') <> 'M' or pe.local_expedicao = 'L')
 order by pe.ordem_carregamento %1, pe.sequencial_pedido %1)";

const char* const kItens = R"(
select x.*,
       sum(x.quantidade_und_pedido) over () as quantidade_geral_unidade,
       sum(x.quantidade_peso_pedido) over () as quantidade_geral_peso,
       sum(x.quantidade_total) over () as total_pesado_und,
       sum(x.peso_total) over () as total_pesado_peso,
       sum(x.peso_total) over () as peso_total_geral
  from (
select ip.sequencial_item_pedido, ip.sequencial_pedido, ip.sequencial_produto, pr.codigo_produto,
       pr.descricao as descricao_produto,
       left(pr.codigo_produto || ' - ' || pr.descricao, 100) as codigo_descricao_produto,
       ip.tipo_unidade_medida,
       case when ip.tipo_unidade_medida = 'U' then 'Und' else 'Peso' end as tipo_unidade,
       coalesce(ip.quantidade, 0) as quantidade_pedido,
       coalesce(ip.quantidade_original, 0) as quantidade_original,
       case when ip.tipo_unidade_medida = 'U' then coalesce(ip.quantidade, 0)
            when coalesce(pr.peso_liquido, 0) > 0 then coalesce(ip.quantidade, 0) / pr.peso_liquido
            else 0 end as quantidade_und_pedido,
       case when ip.tipo_unidade_medida = 'U'
            then coalesce(ip.quantidade, 0) * coalesce(pr.peso_liquido, 0)
            else coalesce(ip.quantidade, 0) end as quantidade_peso_pedido,
)" EXPEDICAO_SQL_SALDO_ITEM R"(
       coalesce(ip.quantidade_expedido, 0) as quantidade_total,
       coalesce(ip.quantidade_peso, 0) as peso_total,
       ip.expedido,
       (select count(*) from vorta_ven.item_pedido_log g
         where g.sequencial_item_pedido = ip.sequencial_item_pedido
           and g.liberacao = 1) as liberado,
       ip.etiquetas_expedidas as tem_item_lote,
       pr.romaneio_composicao as composicao,
       case when pr.romaneio_composicao = 0
             and exists (select 1 from vorta_ven.composicao c
                           join vorta_mat.almoxarifado a
                             on a.codigo_almoxarifado = c.codigo_almoxarifado
                          where c.sequencial_produto = pr.sequencial_produto
                            and a.codigo_empresa = pe.codigo_empresa)
            then 1 else 0 end as capote,
       ip.peso_minimo_expedicao, ip.id_contrato, ip.id_tabela_pcp, ip.id_ordem_venda,
       ov.descricao as descricao_ov, coalesce(da.sigla, 'M.I.') as descricao_destino,
       pr.codigo_material
  from vorta_ven.item_pedido ip
  join vorta_ven.pedido pe on pe.sequencial_pedido = ip.sequencial_pedido
  join vorta_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto
  left join vorta_ven.linha li on li.sequencial_linha = pr.sequencial_linha
  left join vorta_ven.ordem_venda ov on ov.id_ordem_venda = ip.id_ordem_venda
  left join vorta_pec.destino_abate da
         on da.id_destino_abate = coalesce(ip.id_destino_abate, ov.id_destino_abate)
  cross join (select cast(:LOCAL as integer) as local) prm
 where ip.sequencial_pedido = :SEQUENCIAL_PEDIDO
   and pe.codigo_empresa = :CODIGO_EMPRESA
   and ip.modo_embarque = 'L'
   and coalesce(ip.quantidade_original, 0) - coalesce(ip.quantidade_corte, 0) > 0
   and (prm.local is null or coalesce(li.local_embarque, 1) = prm.local)
       ) x
 order by x.expedido, x.descricao_produto, x.tipo_unidade, x.sequencial_item_pedido)";

// Gives one row for each composition entry of the item. A unit item multiplies: 10 units with 2 of
// a component need 20. A weight item takes a share: 200 kg at 35 percent need 70 kg. Missing
// factors count as 1 and 100 percent. What was shipped is summed from the item's boxes of that
// component, a box without quantity counting as one unit. With 75 kg shipped of 70,
// quantidade_restante stays at 0 and expedido is 1; a need of 0 is also done at once. An entry
// without a warehouse applies to every company.
const char* const kComposicao = R"(
select x.*, greatest(x.quantidade_pedido - x.quantidade_expedido, 0) as quantidade_restante,
       case when x.quantidade_expedido >= x.quantidade_pedido then 1 else 0 end as expedido
  from (
select pf.codigo_produto, pf.descricao, pf.sequencial_produto,
       case when ip.tipo_unidade_medida = 'U'
            then coalesce(ip.quantidade, 0) * coalesce(c.quantidade, 1)
            else coalesce(ip.quantidade, 0) * coalesce(c.percentual_peso, 100) / 100
       end as quantidade_pedido,
       (select coalesce(sum(case when ip.tipo_unidade_medida = 'U'
                                 then coalesce(l.quantidade, 1) else coalesce(l.peso, 0) end), 0)
          from vorta_ven.item_pedido_lote l
         where l.sequencial_item_pedido = ip.sequencial_item_pedido
           and l.sequencial_produto = pf.sequencial_produto) as quantidade_expedido
  from vorta_ven.item_pedido ip
  join vorta_ven.composicao c on c.sequencial_produto = ip.sequencial_produto
  join vorta_ven.produto pf on pf.sequencial_produto = c.sequencial_produto_filho
  left join vorta_mat.almoxarifado a on a.codigo_almoxarifado = c.codigo_almoxarifado
 where ip.sequencial_item_pedido = :SEQUENCIAL_ITEM_PEDIDO
   and (c.codigo_almoxarifado is null or a.codigo_empresa = :CODIGO_EMPRESA)
       ) x
 order by x.codigo_produto)";

// The item and the product code are optional filters: a null bind switches its condition off, and
// with both null all items of the order with modo_embarque 'L' come back. Shipped items are not
// filtered out but sorted last, so the first row is an open item whenever one exists. If items 5
// and 8 hold the same product and 5 is shipped, 8 comes first. The balance columns come from the
// same macro as in kItens, which keeps the grid and the box check on equal figures.
const char* const kLocaliza = R"(
select ip.sequencial_item_pedido, ip.data_validade, coalesce(ip.quantidade, 0) as quantidade_pedido,
)" EXPEDICAO_SQL_SALDO_ITEM R"(
       ip.tipo_unidade_medida, ip.expedido, pe.situacao as situacao_pedido,
       pe.situacao_sefaz_expedicao, pe.expedido as pedido_expedido, pe.numero_pedido,
       pr.apuracao_quantidade_expedida, pe.sequencial_pedido, pr.codigo_produto as codigo_produto_item
  from vorta_ven.item_pedido ip
  join vorta_ven.pedido pe on pe.sequencial_pedido = ip.sequencial_pedido
  join vorta_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto
  cross join (select cast(:Sequencial_Item_Pedido as bigint) as item,
                     cast(:CODIGO_PRODUTO as bigint) as codigo) prm
 where ip.sequencial_pedido = :SEQUENCIAL_PEDIDO
   and (prm.codigo is null or pr.codigo_produto = prm.codigo)
   and ip.modo_embarque = 'L'
   and (prm.item is null or ip.sequencial_item_pedido = prm.item)
 order by ip.expedido, ip.sequencial_item_pedido)";

// Finds a box only while its expedido is 0, so a shipped box looks the same as an unknown one
// here; kLocalizaCodigoBarras can tell them apart. The company is checked through the box's
// warehouse, and that inner join also drops a box without a matching warehouse. origem_op is 'T'
// for the classification 'CCO' whatever its table says; for other products it comes from
// tabela_pcp and is null without one. Nothing limits the result to one row or orders it.
const char* const kLoteEntrada = R"(
select le.*, pr.codigo_produto, pr.tipo_classificacao,
       case when pr.tipo_classificacao = 'CCO' then 'T' else tp.origem end as origem_op
  from vorta_pcp.lote_entrada le
  join vorta_ven.produto pr on pr.sequencial_produto = le.sequencial_produto
  join vorta_mat.almoxarifado a on a.codigo_almoxarifado = le.codigo_almoxarifado
  left join vorta_pcp.tabela_pcp tp on tp.id_tabela_pcp = le.id_tabela_pcp
 where le.numero_caixa = :numero_caixa
   and le.expedido = 0
   and a.codigo_empresa = :codigo_empresa)";

// Returns shipped boxes too, with their expedido, but leaves cancelled ones out. When a number
// occurs more than once, the sort decides which single row survives: an unshipped box before a
// shipped one, then the newest entry. With entry 7 unshipped and 9 shipped the result is 7; with
// both shipped it is 9. Without the order by, limit 1 would pick an arbitrary row.
const char* const kLocalizaCodigoBarras = R"(
select pr.tipo_classificacao, pr.codigo_produto, pr.descricao, le.expedido,
       case when pr.tipo_classificacao = 'CCO' then 'T' else tp.origem end as origem_op,
       le.sequencial_produto, le.id_lote_entrada
  from vorta_pcp.lote_entrada le
  join vorta_ven.produto pr on pr.sequencial_produto = le.sequencial_produto
  join vorta_mat.almoxarifado a on a.codigo_almoxarifado = le.codigo_almoxarifado
  left join vorta_pcp.tabela_pcp tp on tp.id_tabela_pcp = le.id_tabela_pcp
 where le.numero_caixa = :NUMERO_CAIXA
   and le.cancelado = 0
   and a.codigo_empresa = :CODIGO_EMPRESA
 order by le.expedido, le.id_lote_entrada desc
 limit 1)";

// limite_peso is a weight, not a percentage: a gross weight of 20 with no percentual_limite_peso
// takes 15 percent and gives 3. It is 0 when the gross weight is null or zero, and also when the
// percentage is set to 0, because only null gets the default. produto_sem_etiqueta needs both
// movement codes to match; a null in either gives 0. Packaging and line are left joins, so a
// product without them is still found, with null in their columns except peso_embalagem, which
// becomes 0.
const char* const kDetalhesProduto = R"(
select pr.sequencial_produto, pr.codigo_produto, pr.descricao, pr.id_embalagem,
       e.descricao as embalagem, coalesce(e.peso_embalagem, 0) as peso_embalagem,
       vorta_ven.peso_bruto_produto(pr.sequencial_produto, 0) as tara,
       pr.tipo_classificacao, pr.utiliza_gancheira, pr.tara_gancheira, pr.tara_carretilha,
       pr.permite_tendal, pr.peso_bruto,
       case when coalesce(pr.peso_bruto, 0) = 0 then 0
            else pr.peso_bruto * coalesce(pr.percentual_limite_peso, 15) / 100 end as limite_peso,
       li.origem as origem_linha, pr.exige_expedir_todas_etiquetas, pr.multiplas_etq_expedicao,
       pr.dias_validade, pr.sexo,
       case when pr.movimentacao_producao = 'A' and pr.forma_movimentacao = 'S' then 1 else 0
       end as produto_sem_etiqueta,
       pr.emitir_etiqueta
  from vorta_ven.produto pr
  left join vorta_ven.embalagem e on e.id_embalagem = pr.id_embalagem
  left join vorta_ven.linha li on li.sequencial_linha = pr.sequencial_linha
 where pr.codigo_produto = :codigo_produto)";

// utiliza_quarteio_expedicao is reported as set only when :possuiBalanca is 1; a 0 or a null bind
// forces it to 0 whatever the company's parameter says. The two layout flags are null, not 0, when
// no layout is chosen or the chosen one does not exist. especie_mov_entrada belongs to the entry
// movement type and falls back to 'PRD'. A company without a row in parametros gets no row at all,
// so these defaults do not help there.
const char* const kParametros = R"(
select p.producao, p.miudos, p.desossa, p.hora_inicio_dia, p.hora_transacao,
       p.sql_codigo_barras, p.sql_carne_com_osso, p.utiliza_estocagem_producao,
       p.utiliza_estocagem_miudos, p.tipo_mov_quarteio_entrada, p.tipo_mov_quarteio_saida,
       p.layout_quarteio, p.tara_carretilha, p.tara_gancheira, p.estorno_entrada,
       p.utiliza_quebra_frio_expedicao, p.layout_gancheira, p.imprime_etiq_estoque_quartos,
       lq.ativo as layout_quarteio_ativo, lg.ativo as layout_gancheira_ativo,
       case when prm.possui = 1 then p.utiliza_quarteio_expedicao else 0
       end as utiliza_quarteio_expedicao,
       coalesce(tm.especie_relacionada, 'PRD') as especie_mov_entrada
  from vorta_pcp.parametros p
  cross join (select cast(:possuiBalanca as integer) as possui) prm
  left join vorta_ven.layout_exp lq on lq.id_layout_exp = p.layout_quarteio
  left join vorta_ven.layout_exp lg on lg.id_layout_exp = p.layout_gancheira
  left join vorta_mat.tipo_movimentacao tm on tm.id_tipo_movimentacao = p.tipo_mov_quarteio_entrada
 where p.codigo_empresa = :codigo_empresa)";

// The columns descricao and devolucao belong to the warehouse in almoxarifado_devolucao, not to
// almoxarifado_padrao, which is returned only as a code. layout_ativo and novo_layout describe the
// layout in layout_etq_cliente_expedicao, not layout_cliente_carne_osso. Both joins are left
// joins, so an unset warehouse or layout leaves its columns null without losing the company's
// other settings. Nulls are passed on as they are, without defaults.
const char* const kParametroVenda = R"(
select pv.exibe_opcao_nao_aceita_encerra, pv.peso_minimo_expedicao, pv.peso_maximo_expedicao,
       pv.peso_limite_expedicao, pv.trava_data_validade_expedicao, pv.limite_dias_entrega,
       pv.validar_producao_expedicao, pv.utiliza_etiqueta_rast, pv.dias_alerta_peps,
       pv.dias_bloqueio_peps, pv.validar_sexo_produto_expedicao, pv.desab_estabilizacao_pesagem,
       pv.solicita_data_abate, pv.layout_etq_cliente_expedicao, pv.imprime_etq_cliente_expedicao,
       ad.descricao, ad.devolucao, lc.ativo as layout_ativo, lc.novo_layout,
       pv.almoxarifado_padrao, pv.manter_marcado_f4_expedicao, pv.expedir_com_uma_dev_pendente,
       pv.ativa_controle_log_etiqueta, pv.layout_cliente_carne_osso,
       pv.utiliza_layout_carne_osso_exp, pv.codigo_almoxarifado_expedicao
  from vorta_ven.parametros pv
  left join vorta_mat.almoxarifado ad on ad.codigo_almoxarifado = pv.almoxarifado_devolucao
  left join vorta_ven.layout_exp lc on lc.id_layout_exp = pv.layout_etq_cliente_expedicao
 where pv.codigo_empresa = :codigo_empresa)";

// Returns the percentage, the weight and the type of the tolerance side by side and applies none
// of them; choosing between them is left to the code that reads the row. A company without export
// parameters yields no row, which differs from a row with zero tolerances.
const char* const kParametroExportacao = R"(
select pe.percent_tolerancia_expedicao, pe.peso_tolerancia_expedicao, pe.tipo_tolerancia_expedicao
  from vorta_ven.parametro_exportacao pe
 where pe.codigo_empresa = :codigo_empresa)";

// The load's totals from the running figures its items keep of their bookings (net weight,
// number of bookings, their quantity as the totals count it, gross weight), so that reading them
// costs the same for a load of fifty boxes and one of fifteen thousand.
const char* const kTotalizacaoRomaneio = R"(
select coalesce(sum(ip.quantidade_peso), 0) as peso_liquido_total_romaneio,
       case when coalesce(prm.imprime, 0) = 0 then 0
            else coalesce(sum(ip.peso_bruto_expedido), 0)
       end as peso_bruto_total_romaneio,
       coalesce(sum(ip.quantidade_romaneio), 0) as quantidade_total_romaneio,
       coalesce(sum(ip.etiquetas_expedidas), 0) as quantidade_etiqueta
  from (select cast(:imprime_peso_bruto_romaneio as integer) as imprime,
               cast(:sequencial_romaneio as bigint) as romaneio) prm
  left join vorta_ven.pedido pe on pe.sequencial_romaneio = prm.romaneio
  left join vorta_ven.item_pedido ip on ip.sequencial_pedido = pe.sequencial_pedido
 group by prm.imprime)";

// Starts from the master load, or the load itself when it has none, and sums the items of the
// master and of the loads under it, so each load of a group reports the same figures. With a
// capacity of 10000 and two loads of 3000 and 4000, carregado_carga is 7000 and restante_carga
// 3000; an overload makes the remainder negative. Plates are compared without spaces, hyphens or
// case, so 'abc-1234' matches 'ABC 1234', and limit 1 keeps equal plates from doubling the row. An
// unknown vehicle counts as capacity 0 in the remainder, while capacidade_carga stays null.
const char* const kDadosVeiculo = R"(
select e.capacidade_carga, coalesce(x.peso, 0) as carregado_carga,
       coalesce(e.capacidade_carga, 0) - coalesce(x.peso, 0) as restante_carga,
       coalesce(x.peso, 0) as peso_expedido, p.tara as tara_kg, e.numero_placa, m.id_pesagem
  from (select coalesce(r.sequencial_romaneio_mestre, r.sequencial_romaneio) as seq
          from vorta_ven.romaneio r
         where r.sequencial_romaneio = :SEQUENCIAL_ROMANEIO) mm
  join vorta_ven.romaneio m on m.sequencial_romaneio = mm.seq
  left join vorta_pec.pesagem p on p.id_pesagem = m.id_pesagem
  left join lateral (
        -- the net weight the items of the loads keep of their bookings
        select sum(coalesce(ip.quantidade_peso, 0)) as peso
          from vorta_ven.item_pedido ip
          join vorta_ven.pedido pe on pe.sequencial_pedido = ip.sequencial_pedido
          join vorta_ven.romaneio r on r.sequencial_romaneio = pe.sequencial_romaneio
         where r.sequencial_romaneio = mm.seq or r.sequencial_romaneio_mestre = mm.seq) x on true
  left join lateral (
        select eq.capacidade_carga, eq.numero_placa
          from vorta_fro.equipamento eq
         where upper(translate(eq.numero_placa, ' -', ''))
               = upper(translate(trim(p.placa), ' -', ''))
         order by eq.codigo_equipamento
         limit 1) e on true)";

// The user is the database role of the connection (current_user), not a bind, so the result
// depends on who is connected. Names are compared without outer spaces or case. Lines of several
// companies may come back, since the company is tested per line by permissao_empresa instead of
// being fixed by a bind.
const char* const kLinhaProducao = R"(
select lp.id_linha_producao, lp.descricao, lp.codigo_empresa
  from vorta_pcp.linha_producao lp
 where lp.ativo = 1
   and lp.tipo_processo = 'T'
   and vorta.permissao_empresa(lp.codigo_empresa) = 1
   and exists (select 1 from vorta_pcp.usuario_linha_producao ul
                where ul.id_linha_producao = lp.id_linha_producao
                  and upper(trim(ul.usuario)) = upper(current_user::text))
 order by lp.descricao)";

// Applies the same user test as kLinhaProducao but within one given company, and sorts by id
// instead of by description. The first row is therefore the line with the lowest id, which does
// not change when a line is renamed. More than one row may come back.
const char* const kLinhaPadrao = R"(
select lp.id_linha_producao, lp.descricao
  from vorta_pcp.linha_producao lp
 where lp.ativo = 1
   and lp.tipo_processo = 'T'
   and lp.codigo_empresa = :codigo_empresa
   and exists (select 1 from vorta_pcp.usuario_linha_producao ul
                where ul.id_linha_producao = lp.id_linha_producao
                  and upper(trim(ul.usuario)) = upper(current_user::text))
 order by lp.id_linha_producao)";

// indice starts at 0 and numbers addresses, not scales: items at addresses A, A and B get 0, 0 and
// 1, so scales on one port share an index. dense_rank leaves no gaps after such ties, where rank
// would give B the index 2. The ranking runs after the where clause and so covers this station
// only. It is independent of the row order, which puts the default scale first; the first row need
// not have index 0.
const char* const kBalanca = R"(
select bi.id_parametro_balanca_item, bi.descricao_balanca, coalesce(bi.padrao, 0) as padrao,
       bi.id_balanca, b.nome_modelo_balanca, bi.comunicacao, bi.porta, bi.ip, bi.ip_porta,
       pb.inicio_string, pb.fim_string, pb.id_parametro_balanca,
       -- the rank of the item's address (port, or host:port) among the station's addresses
       dense_rank() over (order by vorta_pcp.endereco_balanca(bi.porta, bi.ip, bi.ip_porta)) - 1
         as indice
  from vorta_pcp.parametro_balanca pb
  join vorta_pcp.parametro_balanca_item bi on bi.id_parametro_balanca = pb.id_parametro_balanca
  left join vorta_pcp.balanca b on b.id_balanca = bi.id_balanca
 where pb.codigo_empresa = :codigo_empresa
   and upper(pb.estacao) = upper(:nome_estacao)
 order by coalesce(bi.padrao, 0) desc, bi.id_parametro_balanca_item)";

// The data query of the shipping label (EtiquetaExpedicao): the label's values with the product,
// client and company columns the layouts print. Replaced at start-up by the production parameter
// SQL_CARNE_COM_OSSO when there is one. Every parameter is cast where it is used: the values
// travel untyped.
const char* const kCarneComOsso = R"(
select trim(cast(:NUMERO_CAIXA as text)) as numero_etiqueta,
       trim(cast(:NUMERO_CAIXA as text)) as etiqueta,
       trim(cast(:NUMERO_CAIXA as text)) as numero_caixa,
       cast(:DATA_PRODUCAO as timestamp(0)) as data_producao,
       cast(:PESO as numeric) as peso,
       cast(:NUMERO_LOTE as text) as numero_lote,
       cast(:DATA_VALIDADE as timestamp(0)) as data_validade,
       cast(:QUANTIDADE as numeric) as quantidade,
       coalesce(cast(:TARA_EMBALAGEM as numeric), 0)
         + coalesce(cast(:TARA_CAIXA as numeric), 0) as tara_total,
       to_char(p.codigo_produto, 'FM000000') as codigo_produto,
       case when coalesce(cast(:PRODUTO_SIMILAR as numeric), 0) <> 0
            then coalesce(ps.descricao, p.descricao) else p.descricao end as descricao,
       b.codigo_barra,
       length(b.codigo_barra) as quantidade_digitos,
       p.id_embalagem, p.registro_rotulo, p.descricao_ministerio, p.quantidade_embalagem,
       p.peso_embalagem,
       cast(:TARA_CAIXA as numeric) as tara_caixa,
       trunc(cast(:PESO_BRUTO as numeric), 1) as peso_bruto,
       trunc(cast(:PESO_LIQUIDO as numeric), 1) as peso_liquido,
       '.' as quinzena,
       '.' as segunda_via,
       p.sequencial_produto,
       case when p.sexo = 'F' then 'FEMEA' else 'MACHO' end as campo_sexo,
       c.razao_social as cliente,
       c.nome_fantazia as campo_marca,
       p.descricao_etiqueta,
       e.sif,
       e.razao_social as empresa_nome, e.endereco as empresa_endereco,
       e.bairro as empresa_bairro, e.cidade as empresa_cidade, e.uf as empresa_uf,
       e.cgc as empresa_cgc, e.inscricao_estadual as empresa_inscricao_estadual,
       e.telefone as empresa_telefone, e.fax as empresa_fax,
       coalesce(pne.imprime_empresa, 0) as imprime_empresa
  from vorta_ven.produto p
  cross join lateral (
       select trim(substr(trim(cast(:NUMERO_CAIXA as text)), 1, 8))
              || to_char(cast(:CODIGO_FABRICA as numeric), 'FM000')
              || trim(coalesce(p.codigo_barra, ''))
              || to_char(round(cast(:PESO as numeric) * 1000), 'FM0000000')
              || '3'
              || to_char(cast(:DATA_PRODUCAO as timestamp(0)), 'YYMMDD') || '00' as codigo_barra) b
  left join vorta_ven.produto ps
    on ps.sequencial_produto = cast(:SEQUENCIAL_PRODUTO_SIMILAR as bigint)
  left join vorta_fis.empresa e on e.codigo_empresa = cast(:CODIGO_EMPRESA as bigint)
  left join vorta_pcp.parametro_numero_etiqueta pne
    on pne.codigo_empresa = cast(:CODIGO_EMPRESA as bigint)
  left join vorta_fin.cliente c on c.codigo_cliente = cast(:CLIENTE as bigint)
 where p.sequencial_produto = cast(:SEQUENCIAL_PRODUTO as bigint))";

// Sets the flag back on the log rows instead of deleting them, so the log keeps its entries. Once
// it has run, the liberado counts of kPedidos and kItens read 0 for these orders, and datasets
// already open need a new read to show it. The test on liberacao = 1 leaves other rows unwritten
// and makes a second run change nothing. Redelivery orders are left out as in kPedidos, but the
// order's situacao is not considered.
const char* const kLimpaLiberacoes = R"(
update vorta_ven.item_pedido_log g
   set liberacao = 0
 where g.liberacao = 1
   and g.sequencial_item_pedido in (
       select ip.sequencial_item_pedido
         from vorta_ven.item_pedido ip
         join vorta_ven.pedido pe on pe.sequencial_pedido = ip.sequencial_pedido
        where pe.sequencial_romaneio = :SEQUENCIAL_ROMANEIO
          and coalesce(pe.reentrega, 0) <> 1))";

// The current item is a composition whose tree (two levels) holds the box's product, directly
// or as a product that may replace it.
const char* const kComponenteDoItem = R"(
select count(*)
  from vorta_ven.item_pedido ip
  cross join (select cast(:CODIGO_PRODUTO as bigint) as codigo,
                     cast(:SEQUENCIAL_PRODUTO as bigint) as produto) prm
  join vorta_ven.composicao c on c.sequencial_produto = ip.sequencial_produto
  join vorta_ven.produto p1 on p1.sequencial_produto = c.sequencial_produto_filho
  left join vorta_ven.composicao c2 on c2.sequencial_produto = c.sequencial_produto_filho
  left join vorta_ven.produto p2 on p2.sequencial_produto = c2.sequencial_produto_filho
 where ip.sequencial_item_pedido = :SEQUENCIAL_ITEM_PEDIDO
   and ip.modo_embarque = 'L'
   and (p1.codigo_produto = prm.codigo
        or p2.codigo_produto = prm.codigo
        or exists (select 1 from vorta_ven.grupo_produto g
                    where g.produto_substituido = prm.produto
                      and (g.sequencial_produto = p1.sequencial_produto
                           or g.sequencial_produto = p2.sequencial_produto))))";

// The item's product has replacement products, or a product of its composition tree may be
// replaced by the box's product.
const char* const kSubstitutoDoItem = R"(
select case
         when exists (select 1 from vorta_ven.grupo_produto g
                       where g.sequencial_produto = prm.produto_item) then 1
         when coalesce(pe.reentrega, 0) <> 1
          and exists (select 1
                        from vorta_ven.pkg_produto_ppl_composicao(
                               prm.produto_item,
                               (select pv.codigo_almoxarifado_expedicao
                                  from vorta_ven.parametros pv
                                 where pv.codigo_empresa = pe.codigo_empresa), 1) t
                        join vorta_ven.grupo_produto g
                          on g.sequencial_produto = t.sequencial_produto
                       where t.sequencial_produto_principal = prm.produto_item
                         and g.produto_substituido = prm.produto_caixa) then 1
         else 0 end
  from (select cast(:PRODUTO_ITEM as bigint) as produto_item,
               cast(:PRODUTO_CAIXA as bigint) as produto_caixa,
               cast(:SEQUENCIAL_PEDIDO as bigint) as pedido) prm
  join vorta_ven.pedido pe on pe.sequencial_pedido = prm.pedido)";

// Tells whether a client is one of the group's own companies. Both numbers go through so_numero,
// so that a difference in how they are written does not hide a match. The count always gives one
// row, 0 when no company matches.
const char* const kClienteEmpresa = R"(
select count(*) from vorta_fis.empresa e
 where vorta.so_numero(e.cgc) = vorta.so_numero(:CGC))";

// Reads the station's own row without joining its scales, so a station with no scale registered
// still gets its reader settings. The station name ignores case, as in kBalanca, but outer spaces
// are not trimmed. A null feedback setting counts as 0; a station unknown to the company gives no
// row.
const char* const kLeitorEstacao = R"(
select pb.tipo_leitor, coalesce(pb.enviar_feedback_leitor_serial, 0) as feedback
  from vorta_pcp.parametro_balanca pb
 where upper(pb.estacao) = upper(:ESTACAO)
   and pb.codigo_empresa = :CODIGO_EMPRESA)";

}  // namespace expedicao::sqldetalhe
