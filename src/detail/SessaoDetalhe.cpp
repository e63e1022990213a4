#include "detail/SessaoDetalhe.h"

#include <QCoreApplication>

#include "db/Query.h"
#include "detail/LayoutCodigoBarras.h"
#include "detail/LeituraEmBloco.h"
#include "detail/QtdeEstorno.h"
#include "frame/Interacao.h"
#include "frame/U_VORTA.h"
#include "frame/VerificacaoUsuario.h"
#include "loads/MensagemExpedicao.h"

namespace expedicao {

namespace sqldetalhe {

const char* const kOrdemAscendente = "asc";
const char* const kOrdemDescendente = "desc";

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
       (select count(*) from vorta_ven.item_pedido_lote l
          join vorta_ven.item_pedido i on i.sequencial_item_pedido = l.sequencial_item_pedido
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
       coalesce(ip.quantidade_original, 0)
         - case when ip.tipo_unidade_medida = 'U' or pr.permite_peso_padrao = 1 then 0
                else coalesce(pr.peso_bruto, 0) end as quantidade_minima,
       coalesce(ip.quantidade_original, 0)
         + case when ip.tipo_unidade_medida = 'U' or pr.permite_peso_padrao = 1 then 0
                else coalesce(pr.peso_bruto, 0) end as quantidade_maxima,
       case when ip.tipo_unidade_medida = 'U' then coalesce(ip.quantidade_expedido, 0)
            else coalesce(ip.quantidade_peso, 0) end as pesado,
       greatest(coalesce(ip.quantidade, 0)
                - case when ip.tipo_unidade_medida = 'U' then coalesce(ip.quantidade_expedido, 0)
                       else coalesce(ip.quantidade_peso, 0) end, 0) as restante,
       coalesce(ip.quantidade_expedido, 0) as quantidade_total,
       coalesce(ip.quantidade_peso, 0) as peso_total,
       ip.expedido,
       (select count(*) from vorta_ven.item_pedido_log g
         where g.sequencial_item_pedido = ip.sequencial_item_pedido
           and g.liberacao = 1) as liberado,
       (select count(*) from vorta_ven.item_pedido_lote l
         where l.sequencial_item_pedido = ip.sequencial_item_pedido) as tem_item_lote,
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

const char* const kLocaliza = R"(
select ip.sequencial_item_pedido, ip.data_validade, coalesce(ip.quantidade, 0) as quantidade_pedido,
       coalesce(ip.quantidade_original, 0)
         - case when ip.tipo_unidade_medida = 'U' or pr.permite_peso_padrao = 1 then 0
                else coalesce(pr.peso_bruto, 0) end as quantidade_minima,
       coalesce(ip.quantidade_original, 0)
         + case when ip.tipo_unidade_medida = 'U' or pr.permite_peso_padrao = 1 then 0
                else coalesce(pr.peso_bruto, 0) end as quantidade_maxima,
       case when ip.tipo_unidade_medida = 'U' then coalesce(ip.quantidade_expedido, 0)
            else coalesce(ip.quantidade_peso, 0) end as pesado,
       greatest(coalesce(ip.quantidade, 0)
                - case when ip.tipo_unidade_medida = 'U' then coalesce(ip.quantidade_expedido, 0)
                       else coalesce(ip.quantidade_peso, 0) end, 0) as restante,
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

const char* const kParametroExportacao = R"(
select pe.percent_tolerancia_expedicao, pe.peso_tolerancia_expedicao, pe.tipo_tolerancia_expedicao
  from vorta_ven.parametro_exportacao pe
 where pe.codigo_empresa = :codigo_empresa)";

const char* const kTotalizacaoRomaneio = R"(
select coalesce(sum(t.peso), 0) as peso_liquido_total_romaneio,
       coalesce(sum(t.peso_bruto), 0) as peso_bruto_total_romaneio,
       coalesce(sum(t.quantidade), 0) as quantidade_total_romaneio,
       coalesce(sum(t.etiquetas), 0) as quantidade_etiqueta
  from (select l.sequencial_item_pedido,
               sum(coalesce(l.peso, 0)) as peso,
               case when coalesce(prm.imprime, 0) = 0 then 0
                    else vorta_ven.peso_bruto_produto_expedido(l.sequencial_item_pedido)
               end as peso_bruto,
               sum(case when coalesce(pr.apuracao_quantidade_expedida, 0) = 0 then 1
                        else coalesce(l.quantidade, 0) end) as quantidade,
               count(*) as etiquetas
          from vorta_ven.item_pedido_lote l
          join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = l.sequencial_item_pedido
          join vorta_ven.pedido pe on pe.sequencial_pedido = ip.sequencial_pedido
          left join vorta_ven.produto pr
                 on pr.sequencial_produto = coalesce(l.sequencial_produto, ip.sequencial_produto)
          cross join (select cast(:imprime_peso_bruto_romaneio as integer) as imprime) prm
         where pe.sequencial_romaneio = :sequencial_romaneio
         group by l.sequencial_item_pedido, prm.imprime) t)";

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
        select sum(coalesce(l.peso, 0)) as peso
          from vorta_ven.item_pedido_lote l
          join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = l.sequencial_item_pedido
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

// Replaced at start-up by the production parameter SQL_CARNE_COM_OSSO when there is one.
const char* const kCarneComOsso = R"(
select le.numero_caixa, le.sequencial_produto, le.peso
  from vorta_pcp.lote_entrada le
 where le.numero_caixa = :numero_caixa)";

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

const char* const kClienteEmpresa = R"(
select count(*) from vorta_fis.empresa e
 where vorta.so_numero(e.cgc) = vorta.so_numero(:CGC))";

const char* const kLeitorEstacao = R"(
select pb.tipo_leitor, coalesce(pb.enviar_feedback_leitor_serial, 0) as feedback
  from vorta_pcp.parametro_balanca pb
 where upper(pb.estacao) = upper(:ESTACAO)
   and pb.codigo_empresa = :CODIGO_EMPRESA)";

}  // namespace sqldetalhe

namespace {
// Employee permission columns (the module's own names).
constexpr const char* kPermiteExpedicaoManual = "permite_expedicao_manual";
constexpr const char* kEncerrarItem = "encerrar_item_expedicao";
constexpr const char* kCodbarManual = "codbar_manual_expedicao";
constexpr const char* kPermiteEstorno = "permite_estorno_expedicao";

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

DataSetEdicao* criar(QObject* dono, const char* sql) {
    auto* d = new DataSetEdicao(dono);
    d->setAlias(QString::fromLatin1(db::kDataBase));
    d->setSql(QString::fromUtf8(sql));
    return d;
}
}  // namespace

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
    Q_Pedidos = criar(this, "");
    Q_Pedidos->setSql(QString::fromUtf8(kPedidos).arg(QLatin1String(kOrdemAscendente)));
    Q_Pedidos->setChave(QStringLiteral("sequencial_pedido"));
    Q_Itens = criar(this, kItens);
    Q_Itens->setChave(QStringLiteral("sequencial_item_pedido"));
    Q_Composicao = criar(this, kComposicao);
    Q_Composicao->setChave(QStringLiteral("codigo_produto"));
    Q_Localiza = criar(this, kLocaliza);
    Q_LoteEntrada = criar(this, kLoteEntrada);
    Q_DetalhesProduto = criar(this, kDetalhesProduto);
    Q_Parametros = criar(this, kParametros);
    Q_Parametro_Venda = criar(this, kParametroVenda);
    Q_ParametroExportacao = criar(this, kParametroExportacao);
    Q_Totalizacao_Romaneio = criar(this, kTotalizacaoRomaneio);
    Q_DadosVeiculo = criar(this, kDadosVeiculo);
    Q_LinhaProducao = criar(this, kLinhaProducao);
    Q_LinhaPadrao = criar(this, kLinhaPadrao);
    qryBalanca = criar(this, kBalanca);
    Q_CarneComOsso = criar(this, kCarneComOsso);
    AutorizaEstorno = [this](const QString& usuario) { return AutorizaEstornoPadrao(usuario); };
    PedirQuantidadeEstorno = PedirQuantidadeEstornoPadrao;
    tela.janela.tituloJanela = tr("Detalhes da Expedição");
    tela.janela.legendaProcesso = tr("E&stornar");
}

SessaoDetalhe::~SessaoDetalhe() = default;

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
int SessaoDetalhe::versaoControleEstoque() const {
    const QVariant v =
        contexto_->configuracao(QString::fromLatin1(configdetalhe::kVersaoControleEstoque));
    return v.isNull() ? 1 : v.toInt();
}
bool SessaoDetalhe::utilizaValidacaoCapacidadeCarga() const {
    return contexto_->configuracao(QString::fromLatin1(configdetalhe::kValidacaoCapacidadeCarga))
        .toBool();
}
int SessaoDetalhe::especieEmbarque() const {
    return contexto_->configuracao(QString::fromLatin1(configdetalhe::kEspecieEmbarque)).toInt();
}
QString SessaoDetalhe::TipoLeitorLista() const {
    return texto(contexto_->parametroBalanca(QStringLiteral("TIPO_LEITOR")));
}

QVariant SessaoDetalhe::parametroVenda(const QString& coluna) const {
    return Q_Parametro_Venda->ativo() ? Q_Parametro_Venda->valor(coluna) : QVariant();
}
QVariant SessaoDetalhe::parametroProducao(const QString& coluna) const {
    return Q_Parametros->ativo() ? Q_Parametros->valor(coluna) : QVariant();
}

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

bool SessaoDetalhe::ExisteParametro(const DataSetEdicao& q, const QString& nome) {
    const QStringList nomes = DataSetEdicao::nomesParametros(q.sql());
    for (const QString& n : nomes)
        if (n.compare(nome, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void SessaoDetalhe::atualizaPesagem() {
    if (AtualizaPesagem) AtualizaPesagem();
}

// --- creation and start-up ---------------------------------------------------------------------

void SessaoDetalhe::FormCreate() {
    tela.carga.carregadoVisivel =
        num(contexto_->parametroVenda(QStringLiteral("IMPRIME_PESO_BRUTO_ROMANEIO"))) == 1;
    config_.fixarTara = ValorConfiguracao(QStringLiteral("fixar_tara_expedicao")).toInt();
    tela.pesagem.fixarVisivel = config_.fixarTara == 1;
    if (!tela.pesagem.fixarVisivel) tela.pesagem.fixarMarcado = false;
    emit telaAlterada();
}

void SessaoDetalhe::FormShow() {
    // The barcode layouts as they are now: a layout changed since the last opening counts.
    layoutcodigo::EsqueceLayouts();
    // 2
    config_.permiteCodigoManual = PermiteCodigoBarrasManual();
    // 3
    if (utilizaValidacaoCapacidadeCarga()) {
        Q_DadosVeiculo->setParametro(QStringLiteral("SEQUENCIAL_ROMANEIO"), SequencialRomaneio());
        Q_DadosVeiculo->abrir();
        tela.carga.placaVisivel = true;
        tela.carga.placaTitulo =
            tr("Placa ") + texto(Q_DadosVeiculo->valor(QStringLiteral("numero_placa")));
    } else {
        tela.carga.placaVisivel = false;
    }
    // 5
    ExpedicaoManual = ExpedicaoPesando = ArquivoImportacao = false;
    old_produto = valorTara = 0;
    contador_caixas = 0;
    tela.codigo.contador = QStringLiteral("000000");
    // 6
    config_.metodo = texto(ValorConfiguracao(QStringLiteral("calculo_faturamento")));
    config_.ordem_carregamento_romaneio =
        ValorConfiguracao(QStringLiteral("ordem_carregamento_romaneio")).toInt();
    config_.contrato_exportacao = texto(ValorConfiguracao(QStringLiteral("contrato_exportacao")));
    config_.v_forma_faturamento = texto(ValorConfiguracao(QStringLiteral("forma_faturamento")));
    // 7: without an employee row the button keeps its design state (disabled)
    tela.janela.B_Manual = PermiteExpedicaoManual();
    // 8
    leitura_.quantidade = 1.0;
    // 9 (the station's scales first: the production parameters depend on them)
    const QVariant empresa = CodigoEmpresa();
    config_.nomeTerminal = NomeEstacao();
    qryBalanca->setParametro(QStringLiteral("codigo_empresa"), empresa);
    qryBalanca->setParametro(QStringLiteral("nome_estacao"), config_.nomeTerminal);
    qryBalanca->abrir();
    config_.possuiBalanca = qryBalanca->quantidade() > 0;
    Q_Parametro_Venda->setParametro(QStringLiteral("codigo_empresa"), empresa);
    Q_Parametro_Venda->abrir();
    Q_Parametros->setParametro(QStringLiteral("codigo_empresa"), empresa);
    Q_Parametros->setParametro(QStringLiteral("possuiBalanca"), config_.possuiBalanca ? 1 : 0);
    Q_Parametros->abrir();
    Q_ParametroExportacao->setParametro(QStringLiteral("codigo_empresa"), empresa);
    Q_ParametroExportacao->abrir();
    // 10
    const QVariant sqlCarne = parametroProducao(QStringLiteral("sql_carne_com_osso"));
    if (!sqlCarne.isNull()) Q_CarneComOsso->setSql(sqlCarne.toString());
    // 11
    config_.ProcessoEtiqueta =
        ValorConfiguracao(QStringLiteral("imprimir_etq_quarteio")).toInt() != 0;
    // 12
    db::executar(QString::fromLatin1(db::kDataBase),
                 QString::fromUtf8(sqldetalhe::kLimpaLiberacoes),
                 {{QStringLiteral("SEQUENCIAL_ROMANEIO"), SequencialRomaneio()}});
    // 13
    Q_Pedidos->setSql(QString::fromUtf8(sqldetalhe::kPedidos)
                          .arg(QLatin1String(config_.ordem_carregamento_romaneio == 1
                                                 ? sqldetalhe::kOrdemDescendente
                                                 : sqldetalhe::kOrdemAscendente)));
    Q_Pedidos->setParametro(QStringLiteral("SEQUENCIAL_ROMANEIO"), SequencialRomaneio());
    Q_Pedidos->abrir();
    if (Q_Pedidos->quantidade() > 0)
        Q_PedidosAfterScroll();
    else
        AbreItensPedido();
    AtualizaTotalizacaoRomaneio();
    AjustaPainelLeitura();
    // 15
    Q_LinhaProducao->abrir();
    Q_LinhaPadrao->setParametro(QStringLiteral("codigo_empresa"), empresa);
    Q_LinhaPadrao->abrir();
    tela.rastreabilidade.linhaProducao =
        Q_LinhaPadrao->quantidade() > 0 ? Q_LinhaPadrao->valor(QStringLiteral("id_linha_producao"))
                                        : QVariant();
    // 16
    if (TipoExpedicao() != QLatin1String("L")) {
        tela.pesagem.areaPesagem = true;
        if (versaoControleEstoque() == 2) {
            tela.modo.modoBalanca = false;
            tela.modo.botoesModoVisiveis = false;
        } else {
            tela.modo.botoesModoVisiveis = true;
        }
    } else {
        tela.pesagem.areaPesagem = false;
    }
    // 17
    AjustaPainelLeitura();
    // 18
    config_.V_ENCERRAR_ITEM_EXPEDICAO =
        num(funcionario(QString::fromLatin1(kEncerrarItem), UsuarioAtual()));
    tela.janela.B_Encerra = config_.V_ENCERRAR_ITEM_EXPEDICAO != 0 && Q_Pedidos->quantidade() > 0 &&
                            texto(pedido(QStringLiteral("situacao"))) == QLatin1String("A");
    // 19
    if (especieEmbarque() == 0 && tela.modo.botoesModoHabilitados && versaoControleEstoque() == 1) {
        tela.modo.botoesModoHabilitados = true;
        tela.modo.modoBalanca = false;
        tela.rastreabilidade.painelRastreabilidade = false;
    }
    // 20
    old_produto = -1;
    // 21
    AplicaModoLeitor();
    // 22
    const bool semParametros = contexto_->parametroVenda(QStringLiteral("CODIGO_EMPRESA")).isNull();
    tela.pesagem.pesaAutomaticoMarcado =
        num(contexto_->parametroVenda(QStringLiteral("IMPRESSAO_ETIQUETA_AUTOMATICO"))) == 1 ||
        semParametros;
    // 23
    tela.carga.painelLiberacao = !Estorno && config_.v_forma_faturamento == QLatin1String("P");
    // 24
    tela.pesagem.pesoConfirmado = false;
    if (!tela.modo.modoBalanca) tela.janela.B_Confirma = false;
    // 27
    config_.v_confirma_peso_expedicao =
        num(contexto_->parametroVenda(QStringLiteral("CONFIRMA_PESO_EXPEDICAO_TENDAL"))) == 1 ? 1
                                                                                              : 0;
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
    if (!tela.modo.modoBalanca) {
        tela.janela.B_UltimaEtiqueta = false;
        tela.pesagem.imprimeEtiquetaVisivel = tela.pesagem.imprimeEtiquetaHabilitado = false;
        tela.pesagem.imprimeEtiquetaMarcado = false;
        tela.pesagem.pesaAutomaticoVisivel = false;
        const bool layoutParametro =
            !parametroVenda(QStringLiteral("layout_etq_cliente_expedicao")).isNull();
        const QString imprime =
            texto(parametroVenda(QStringLiteral("imprime_etq_cliente_expedicao")));
        const bool layoutCliente = Q_Pedidos->ativo() && Q_Pedidos->quantidade() > 0 &&
                                   !pedido(QStringLiteral("layout_etq_cliente_expedicao")).isNull();
        tela.rastreabilidade.etiquetaClienteVisivel =
            (layoutParametro && imprime != QLatin1String("N")) || layoutCliente;
        tela.rastreabilidade.etiquetaClienteMarcado =
            (layoutParametro && imprime == QLatin1String("U")) || layoutCliente;
        tela.rastreabilidade.etiquetaClienteHabilitado = imprime == QLatin1String("U");
        tela.rastreabilidade.linhaProducaoVisivel = false;
    } else {
        tela.janela.B_UltimaEtiqueta = true;
        tela.pesagem.imprimeEtiquetaVisivel = true;
        tela.pesagem.imprimeEtiquetaHabilitado = false;
        tela.pesagem.pesaAutomaticoVisivel = true;
        tela.codigo.leituraPalletsVisivel = false;
        tela.rastreabilidade.etiquetaClienteVisivel = false;
        tela.rastreabilidade.linhaProducaoVisivel = true;
        if (Q_LinhaProducao->ativo() && Q_LinhaProducao->quantidade() == 0)
            interacao().mostraMensagem(
                tr("\r\nUsuário sem permissão nas Linhas de Produção do Tipo Tendal! "), 20);
    }
}

// --- mode switch ---------------------------------------------------------------------------------

void SessaoDetalhe::ModoEstorno(bool estorno) {
    Estorno = estorno;
    tela.janela.legendaProcesso = estorno ? tr("E&xpedir") : tr("E&stornar");
    tela.janela.tituloJanela = estorno ? tr("Detalhes do Estorno") : tr("Detalhes da Expedição");
    tela.janela.pnlEstorno = estorno;
    AjustaPainelLeitura();
}

bool SessaoDetalhe::AutorizaEstornoPadrao(const QString& usuario) {
    if (num(funcionario(QString::fromLatin1(kPermiteEstorno), usuario)) != 1) {
        interacao().mensagem(tr("O Usuário não tem permissão para efetuar a operação de Estorno!"),
                             TipoMensagem::Erro);
        return false;
    }
    quantidadeEstorno = quantidadeEstornada = codigoMotivoEstorno = 0;
    if (!Q_Totalizacao_Romaneio->ativo()) AtualizaTotalizacaoRomaneio();
    const int total = Q_Totalizacao_Romaneio->valor(QStringLiteral("quantidade_etiqueta")).toInt();
    int quantidade = 0, motivo = 0;
    if (!PedirQuantidadeEstorno || !PedirQuantidadeEstorno(total, quantidade, motivo)) return false;
    if (quantidade <= 0 || quantidade > total || motivo == 0) return false;
    quantidadeEstorno = quantidade;
    codigoMotivoEstorno = motivo;
    return true;
}

void SessaoDetalhe::B_ProcessoClick() {
    tela.codigo.pecas = 1;
    const QString outro = Estorno ? tr("EXPEDIÇÃO") : tr("ESTORNO");
    if (interacao().perguntaTitulada(tr("Deseja realmente passar para o modo ") + QLatin1Char('"') +
                                         outro + QLatin1Char('"') + QStringLiteral(" ?"),
                                     tr(".:: Confirmação ::."), TipoMensagem::Aviso)) {
        if (Estorno) {
            ModoEstorno(false);
        } else {
            TF_ExpedicaoLogin login;
            interacao().exibirModal(login);
            if (login.Conectou && AutorizaEstorno && AutorizaEstorno(login.Usuario)) {
                UsuarioEstorno = login.Usuario;
                ModoEstorno(true);
            }
        }
    }
    if (versaoControleEstoque() == 1) AplicaModoLeitor();
    emit telaAlterada();
    emit focoCodigo();
}

// --- orders and items
// ------------------------------------------------------------------------------

bool SessaoDetalhe::CategoriaGeraConsistencia() const {
    return num(pedido(QStringLiteral("gera_consistencia_entrada"))) != 0;
}

bool SessaoDetalhe::ClienteEmpresaCadastrada() const {
    const QString cgc = texto(pedido(QStringLiteral("cgc")));
    if (cgc.trimmed().isEmpty()) return false;
    return num(db::valorUnico(QString::fromLatin1(db::kDataBase),
                              QString::fromUtf8(sqldetalhe::kClienteEmpresa),
                              {{QStringLiteral("CGC"), cgc}})) > 0;
}

void SessaoDetalhe::SelecionaPedido(int linha) {
    if (!Q_Pedidos->irPara(linha)) return;
    Q_PedidosAfterScroll();
}

void SessaoDetalhe::SelecionaItem(int linha) {
    if (!Q_Itens->irPara(linha)) return;
    Q_ItensAfterScroll();
    emit telaAlterada();
}

void SessaoDetalhe::Q_PedidosAfterScroll() {
    if (Q_Pedidos->quantidade() == 0) return;
    remessaArmazenagem = static_cast<int>(num(pedido(QStringLiteral("remessa_armazenagem"))));
    tela.carga.painelArquivo =
        num(contexto_->parametroVenda(QStringLiteral("UTILIZA_REMESSA_ARMAZENAGEM"))) == 1 &&
        remessaArmazenagem == 0;
    if (Estorno) {
        AbreItensPedido();
    } else if (CategoriaGeraConsistencia() && !ClienteEmpresaCadastrada()) {
        interacao().mensagem(
            tr("A categoria do pedido está marcada para gerar as consistências de entrada e não "
               "existe empresa \r\ncadastrada para o cliente do pedido. \r\nO pedido ") +
                texto(pedido(QStringLiteral("numero_pedido"))) + tr(" não será expedido."),
            TipoMensagem::Erro);
        Q_Itens->fechar();
        Q_Composicao->fechar();
        tela.modo.botoesModoHabilitados = false;
        emit telaAlterada();
        return;
    } else {
        AbreItensPedido();
        tela.modo.botoesModoHabilitados = true;
    }
    if (tela.carga.composicaoVisivel || vComposicaoCapote)
        MostraProdutoComposicao();
    else
        MostraProdutoItem();
    const bool aberto = texto(pedido(QStringLiteral("situacao"))) == QLatin1String("A");
    if (!aberto) {
        tela.modo.grupoModoHabilitado = false;
        tela.codigo.leituraPalletsHabilitado = false;
        tela.janela.B_Confirma = false;
        tela.codigo.codigoHabilitado = false;
        tela.janela.B_Encerra = false;
        tela.janela.B_Manual = false;
    } else {
        tela.modo.grupoModoHabilitado = true;
        tela.codigo.leituraPalletsHabilitado = true;
        tela.janela.B_Confirma = !tela.modo.modoBalanca;
        tela.codigo.codigoHabilitado = config_.permiteCodigoManual;
        tela.janela.B_Encerra = config_.V_ENCERRAR_ITEM_EXPEDICAO != 0;
        tela.janela.B_Manual = PermiteExpedicaoManual();
    }
    if (!Estorno && tela.carga.painelLiberacao)
        tela.carga.liberacaoHabilitado = num(pedido(QStringLiteral("itens_expedido"))) != 0 &&
                                         num(pedido(QStringLiteral("expedido"))) == 0;
    emit telaAlterada();
}

int SessaoDetalhe::local() const {
    if (tela.modo.modoBalanca) return 2;
    if (versaoControleEstoque() == 2) return 0;
    return 1;
}

void SessaoDetalhe::AbreItensPedido() {
    if (emBloco_ && emBloco_->multipla()) return;
    const bool filtra =
        ValorConfiguracao(QStringLiteral("filtra_tipo_embarque_expedicao")).toInt() == 1;
    const int l = filtra ? local() : 0;
    Q_Itens->setParametro(QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa());
    Q_Itens->setParametro(
        QStringLiteral("SEQUENCIAL_PEDIDO"),
        Q_Pedidos->quantidade() > 0 ? pedido(QStringLiteral("sequencial_pedido")) : QVariant());
    Q_Itens->setParametro(QStringLiteral("LOCAL"), l == 0 ? QVariant() : QVariant(l));
    Q_Itens->abrir();
    Q_ItensAfterScroll();
    AtualizaTotalizacaoRomaneio();
}

void SessaoDetalhe::AbreDetalhesProduto(const QVariant& codigoProduto) {
    // Read again only when the current product changes (every booking refreshes the items).
    if (Q_DetalhesProduto->ativo() && Q_DetalhesProduto->quantidade() > 0 &&
        num(Q_DetalhesProduto->parametros().value(QStringLiteral("codigo_produto"))) ==
            num(codigoProduto))
        return;
    Q_DetalhesProduto->setParametro(QStringLiteral("codigo_produto"), codigoProduto);
    Q_DetalhesProduto->abrir();
}

void SessaoDetalhe::MostraProdutoItem() {
    if (!Q_Itens->ativo() || Q_Itens->quantidade() == 0) {
        tela.codigo.produtoCodigo.clear();
        tela.codigo.produtoDescricao.clear();
        return;
    }
    tela.codigo.produtoCodigo = texto(item(QStringLiteral("codigo_produto")));
    tela.codigo.produtoDescricao = texto(item(QStringLiteral("descricao_produto")));
    AbreDetalhesProduto(item(QStringLiteral("codigo_produto")));
    atualizaPesagem();
}

void SessaoDetalhe::MostraProdutoComposicao() {
    if (!Q_Composicao->ativo() || Q_Composicao->quantidade() == 0) {
        MostraProdutoItem();
        return;
    }
    tela.codigo.produtoCodigo = texto(Q_Composicao->valor(QStringLiteral("codigo_produto")));
    tela.codigo.produtoDescricao = texto(Q_Composicao->valor(QStringLiteral("descricao")));
    AbreDetalhesProduto(Q_Composicao->valor(QStringLiteral("codigo_produto")));
    atualizaPesagem();
}

void SessaoDetalhe::Q_ItensAfterScroll() {
    if (!Q_Itens->ativo() || Q_Itens->quantidade() == 0) {
        tela.janela.b_detalhe = false;
        tela.carga.composicaoVisivel = false;
        vComposicaoCapote = false;
        Q_Composicao->fechar();
        MostraProdutoItem();
        return;
    }
    tela.janela.b_detalhe = num(item(QStringLiteral("tem_item_lote"))) > 0;
    const bool composicao = num(item(QStringLiteral("composicao"))) > 0;
    tela.carga.composicaoVisivel = composicao;
    vComposicaoCapote = num(item(QStringLiteral("capote"))) > 0;
    Q_Composicao->fechar();
    if (composicao && !(emBloco_ && emBloco_->multipla())) {
        Q_Composicao->setParametro(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"),
                                   item(QStringLiteral("sequencial_item_pedido")));
        Q_Composicao->setParametro(QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa());
        Q_Composicao->abrir();
        if (!CodigoComposicao.isEmpty()) {
            bool achou = false;
            for (int i = 0; i < Q_Composicao->quantidade() && !achou; ++i) {
                Q_Composicao->irPara(i);
                achou = num(Q_Composicao->valor(QStringLiteral("codigo_produto"))) ==
                        CodigoComposicao.trimmed().toDouble();
            }
            if (!achou || num(Q_Composicao->valor(QStringLiteral("expedido"))) == 1)
                Q_Composicao->irPara(0);
        }
    }
    if (composicao && Q_Composicao->ativo() && Q_Composicao->quantidade() > 0)
        MostraProdutoComposicao();
    else
        MostraProdutoItem();
}

// --- the item a box goes to
// ------------------------------------------------------------------------

std::unique_ptr<DataSetEdicao> SessaoDetalhe::LocalizaCodigoBarras() {
    auto q = std::make_unique<DataSetEdicao>();
    q->setAlias(QString::fromLatin1(db::kDataBase));
    q->setSql(QString::fromUtf8(sqldetalhe::kLocalizaCodigoBarras));
    q->setParametro(QStringLiteral("NUMERO_CAIXA"), CodBarra.trimmed());
    q->setParametro(QStringLiteral("CODIGO_EMPRESA"), CodigoEmpresa());
    q->abrir();
    return q;
}

bool SessaoDetalhe::componenteDoItem(double codigoProduto, double sequencialProdutoCaixa) const {
    return num(db::valorUnico(QString::fromLatin1(db::kDataBase),
                              QString::fromUtf8(sqldetalhe::kComponenteDoItem),
                              {{QStringLiteral("CODIGO_PRODUTO"), codigoProduto},
                               {QStringLiteral("SEQUENCIAL_PRODUTO"), sequencialProdutoCaixa},
                               {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"),
                                item(QStringLiteral("sequencial_item_pedido"))}})) > 0;
}

bool SessaoDetalhe::substitutoDoItem(double sequencialProdutoCaixa) const {
    return num(db::valorUnico(
               QString::fromLatin1(db::kDataBase), QString::fromUtf8(sqldetalhe::kSubstitutoDoItem),
               {{QStringLiteral("PRODUTO_ITEM"), item(QStringLiteral("sequencial_produto"))},
                {QStringLiteral("PRODUTO_CAIXA"), sequencialProdutoCaixa},
                {QStringLiteral("SEQUENCIAL_PEDIDO"),
                 item(QStringLiteral("sequencial_pedido"))}})) == 1;
}

void SessaoDetalhe::SetaItemPedido() {
    auto caixa = LocalizaCodigoBarras();
    if (caixa->quantidade() == 0 || num(caixa->valor(QStringLiteral("expedido"))) == 1) return;
    const double codigo = num(caixa->valor(QStringLiteral("codigo_produto")));
    const double produtoCaixa = num(caixa->valor(QStringLiteral("sequencial_produto")));
    const bool temItem = Q_Itens->ativo() && Q_Itens->quantidade() > 0;
    if (temItem) {
        if (componenteDoItem(codigo, produtoCaixa)) return;
        if (substitutoDoItem(produtoCaixa)) return;
        if (num(item(QStringLiteral("codigo_produto"))) == codigo) return;
    }
    int achado = -1;
    if (Q_Itens->ativo()) {
        const int coluna = Q_Itens->colunas().indexOf(QStringLiteral("codigo_produto"));
        for (int i = 0; i < Q_Itens->quantidade() && achado < 0; ++i)
            if (num(Q_Itens->valor(i, coluna)) == codigo) achado = i;
    }
    if (achado < 0) {
        DefineContextoMensagem(CodBarra.trimmed(), QStringLiteral("0"), 0, 0, 0, 0);
        interacao().mostraMensagem(
            tr("O produto ") + texto(caixa->valor(QStringLiteral("codigo_produto"))) +
                QStringLiteral(" - ") + texto(caixa->valor(QStringLiteral("descricao"))) +
                tr(" não Pertence a este Pedido"),
            19);
        vErro = true;
        return;
    }
    AbreDetalhesProduto(caixa->valor(QStringLiteral("codigo_produto")));
    Q_Itens->irPara(achado);
    Q_ItensAfterScroll();
    atualizaPesagem();
    emit telaAlterada();
}

// --- totals, panels
// --------------------------------------------------------------------------------

void SessaoDetalhe::AtualizaTotalizacaoRomaneio() {
    Q_Totalizacao_Romaneio->setParametro(
        QStringLiteral("imprime_peso_bruto_romaneio"),
        num(contexto_->parametroVenda(QStringLiteral("IMPRIME_PESO_BRUTO_ROMANEIO"))));
    Q_Totalizacao_Romaneio->setParametro(QStringLiteral("sequencial_romaneio"),
                                         SequencialRomaneio());
    Q_Totalizacao_Romaneio->abrir();
}

void SessaoDetalhe::AjustaPainelLeitura() {
    QString tipoLeitor;
    {
        db::Query q(QString::fromLatin1(db::kDataBase),
                    QString::fromUtf8(sqldetalhe::kLeitorEstacao));
        q.bind(QStringLiteral("ESTACAO"), NomeEstacao().toUpper());
        q.bind(QStringLiteral("CODIGO_EMPRESA"),
               contexto_->romaneio(QStringLiteral("CODIGO_EMPRESA")));
        if (q.exec().next()) {
            tipoLeitor = texto(q.value(QStringLiteral("tipo_leitor")));
            enviarFeedbackLeitorSerial = q.value(QStringLiteral("feedback")).toInt();
        }
    }
    const bool balanca = tela.modo.modoBalanca;
    tela.codigo.painelCodigo = !balanca;
    tela.codigo.codigoVisivel = tipoLeitor != QLatin1String("S") && !balanca;
    if (!balanca) {
        tela.rastreabilidade.painelRastreabilidade = false;
        if (tipoLeitor != QLatin1String("S")) emit focoCodigo();
    } else {
        tela.codigo.leituraPalletsVisivel = false;
        tela.rastreabilidade.etiquetaClienteVisivel = false;
        tela.rastreabilidade.painelRastreabilidade =
            num(parametroVenda(QStringLiteral("utiliza_etiqueta_rast"))) == 1;
        if (tipoLeitor == QLatin1String("L") && tela.rastreabilidade.painelRastreabilidade) {
            tela.codigo.checkManualMarcado = true;
            tela.codigo.checkManualVisivel = false;
        }
    }
    CodBarra.clear();
    atualizaPesagem();
    emit telaAlterada();
}

bool SessaoDetalhe::AjustaPainelRastreabilidade() {
    tela.rastreabilidade.painelRastreabilidade =
        num(parametroVenda(QStringLiteral("utiliza_etiqueta_rast"))) == 1 &&
        versaoControleEstoque() == 1 && tela.modo.modoBalanca;
    if (Q_DetalhesProduto->ativo() && Q_DetalhesProduto->quantidade() > 0 &&
        num(Q_DetalhesProduto->valor(QStringLiteral("exige_expedir_todas_etiquetas"))) == 1) {
        tela.rastreabilidade.painelRastreabilidade = false;
        emit telaAlterada();
        return true;
    }
    emit telaAlterada();
    return false;
}

void SessaoDetalhe::FinalizaGravacao(bool sucesso) {
    gravou = sucesso;
    // In a multi-box reading the block owns the transaction: a failed box fails the block, a
    // booked one waits for the block's end.
    if (emBloco_) {
        if (!sucesso) emBloco_->falha();
        return;
    }
    QSqlDatabase db = db::conexao(QString::fromLatin1(db::kDataBase));
    if (!db::transacaoAberta(db)) return;
    if (sucesso)
        db.commit();
    else
        db.rollback();
}

bool SessaoDetalhe::modoArquivoBalanca() const {
    return !texto(contexto_->configuracao(QStringLiteral("arquivo_balanca"))).trimmed().isEmpty();
}

void SessaoDetalhe::DesativaPesagemArquivo() {
    if (!modoArquivoBalanca()) return;
    tela.pesagem.pesagemHabilitada = false;
    tela.pesagem.pesagemLigada = false;
    emit telaAlterada();
}

void SessaoDetalhe::Recusa(const QString& texto, int tamanhoFonte, OpcoesRecusa opcoes) {
    interacao().mostraMensagem(texto, tamanhoFonte, opcoes.etiqueta, opcoes.detalhes);
    FinalizaGravacao(false);
    if (opcoes.limpaCodigo) CodBarra.clear();
    if (opcoes.desligaPesagem) DesativaPesagemArquivo();
}

void SessaoDetalhe::ZerarContador() {
    contador_caixas = 0;
    tela.codigo.contador = QStringLiteral("000000");
    emit telaAlterada();
}

bool SessaoDetalhe::B_ManualClick() { return PermiteExpedicaoManual(); }

void SessaoDetalhe::B_SairClick() {
    // The weighing's own flag (pesagemAtiva) is cleared by the weighing when it is connected.
    emit telaAlterada();
}

// --- hot keys
// --------------------------------------------------------------------------------------

SessaoDetalhe::AcaoTecla SessaoDetalhe::FormKeyDown(int tecla, Qt::KeyboardModifiers shift,
                                                    const TeclaContexto& ctx) {
    const Qt::KeyboardModifiers mods =
        shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (tecla == Qt::Key_E && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        // Only a user who may type codes may hand one in this way.
        if (!config_.permiteCodigoManual) return AcaoTecla::Tratada;
        const auto valor = interacao().pedirValor(tr("Expedição Manual - Código de Barras"),
                                                  tr("Código de Barras:"), QString());
        if (!valor || valor->trimmed().isEmpty()) {
            interacao().mostraMensagem(tr("Código de Barras não informado. Processo cancelado !"),
                                       22);
            return AcaoTecla::Tratada;
        }
        if (ProcessaCodigoLeitor) ProcessaCodigoLeitor(*valor);
        return AcaoTecla::Tratada;
    }
    if (mods != Qt::NoModifier) return AcaoTecla::Nenhuma;
    switch (tecla) {
        case Qt::Key_F2: {
            if (num(parametroVenda(QStringLiteral("solicita_data_abate"))) != 1 ||
                TipoExpedicao() != QLatin1String("B"))
                return AcaoTecla::Nenhuma;
            if (!Q_DetalhesProduto->ativo() && !tela.codigo.produtoCodigo.isEmpty())
                AbreDetalhesProduto(tela.codigo.produtoCodigo);
            if (!Q_DetalhesProduto->ativo() || Q_DetalhesProduto->quantidade() == 0 ||
                texto(Q_DetalhesProduto->valor(QStringLiteral("tipo_classificacao"))) !=
                    QLatin1String("CCO"))
                return AcaoTecla::Nenhuma;
            if (tela.rastreabilidade.dataProducaoHabilitada) {
                tela.rastreabilidade.dataProducaoHabilitada = false;
            } else {
                tela.rastreabilidade.dataProducao = DataHoraServidor().date();
                tela.rastreabilidade.dataProducaoHabilitada = true;
            }
            emit telaAlterada();
            return AcaoTecla::Tratada;
        }
        case Qt::Key_F4:
            if (!tela.rastreabilidade.painelRastreabilidade || !tela.codigo.lerEtiquetaHabilitado)
                return AcaoTecla::Nenhuma;
            tela.codigo.lerEtiquetaMarcado = !tela.codigo.lerEtiquetaMarcado;
            emit telaAlterada();
            return AcaoTecla::FocoLerEtiqueta;
        case Qt::Key_F5:
            return ctx.botaoDesativaVisivel && tela.janela.B_Confirma && ctx.lampadaConfirmacao
                       ? AcaoTecla::ClicaConfirma
                       : AcaoTecla::Nenhuma;
        case Qt::Key_F6:
            return ctx.botaoDesativaVisivel ? AcaoTecla::ClicaDesativa : AcaoTecla::Nenhuma;
        case Qt::Key_F8:
            return AcaoTecla::FocoPecas;
        case Qt::Key_F9:
            return AcaoTecla::FocoTara;
        case Qt::Key_F10:
            if (!tela.rastreabilidade.painelRastreabilidade || !tela.codigo.checkManualHabilitado ||
                !tela.codigo.checkManualVisivel)
                return AcaoTecla::Nenhuma;
            tela.codigo.checkManualMarcado = !tela.codigo.checkManualMarcado;
            emit telaAlterada();
            return AcaoTecla::FocoManual;
        case Qt::Key_F11:
            return AcaoTecla::FocoPedidos;
        case Qt::Key_F12:
            if (tela.codigo.painelCodigo && ctx.codigoPodeFocar) return AcaoTecla::FocoCodigo;
            MostraProdutoItem();
            emit telaAlterada();
            return AcaoTecla::FocoItens;
        default:
            return AcaoTecla::Nenhuma;
    }
}

// --- colours
// -----------------------------------------------------------------------------------------

namespace {
CorLinha corPorSituacao(bool bloqueado, double expedido, double liberado, double temItemLote) {
    if (bloqueado) return CorLinha::Vermelha;
    if (expedido == 1) return liberado != 0 ? CorLinha::Marrom : CorLinha::Verde;
    return temItemLote != 0 ? CorLinha::Azul : CorLinha::Preta;
}
}  // namespace

CorLinha SessaoDetalhe::corItem(int linha) const {
    const auto& c = Q_Itens->colunas();
    const bool bloqueado =
        Q_Pedidos->quantidade() > 0 &&
        texto(pedido(QStringLiteral("situacao_sefaz_expedicao"))) == QLatin1String("B");
    return corPorSituacao(bloqueado,
                          num(Q_Itens->valor(linha, c.indexOf(QStringLiteral("expedido")))),
                          num(Q_Itens->valor(linha, c.indexOf(QStringLiteral("liberado")))),
                          num(Q_Itens->valor(linha, c.indexOf(QStringLiteral("tem_item_lote")))));
}

CorLinha SessaoDetalhe::corPedido(int linha) const {
    const auto& c = Q_Pedidos->colunas();
    return corPorSituacao(
        texto(Q_Pedidos->valor(linha, c.indexOf(QStringLiteral("situacao_sefaz_expedicao")))) ==
            QLatin1String("B"),
        num(Q_Pedidos->valor(linha, c.indexOf(QStringLiteral("expedido")))),
        num(Q_Pedidos->valor(linha, c.indexOf(QStringLiteral("liberado")))),
        num(Q_Pedidos->valor(linha, c.indexOf(QStringLiteral("tem_item_lote")))));
}

CorLinha SessaoDetalhe::corComposicao(int linha) const {
    if (Q_Pedidos->quantidade() > 0 &&
        texto(pedido(QStringLiteral("situacao_sefaz_expedicao"))) == QLatin1String("B"))
        return CorLinha::Vermelha;
    const auto& c = Q_Composicao->colunas();
    const double expedido =
        num(Q_Composicao->valor(linha, c.indexOf(QStringLiteral("quantidade_expedido"))));
    const double pedido =
        num(Q_Composicao->valor(linha, c.indexOf(QStringLiteral("quantidade_pedido"))));
    if (expedido == 0) return CorLinha::Preta;
    return pedido > expedido ? CorLinha::Azul : CorLinha::Verde;
}

bool SessaoDetalhe::itemComposto(int linha) const {
    return num(Q_Itens->valor(linha, Q_Itens->colunas().indexOf(QStringLiteral("composicao")))) > 0;
}

}  // namespace expedicao
