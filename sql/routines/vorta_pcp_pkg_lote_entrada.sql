-- Stock movements of boxes (vorta_pcp.conta_corrente_lote).

-- Books one entry (p_operacao 'E') or exit ('S') of a box in the stock
-- account of a company and returns the movement's id.  Keys given as 0 mean
-- none; no date means the server's time now; no company means the session's
-- company.  p_consumo_composto = 1 marks the exit of a composed-product box
-- consumed by a weighing.
create function vorta_pcp.pkg_lote_entrada_incluir_conta_corrente(
    p_data timestamp, p_especie_movimento text, p_id_lote_entrada numeric, p_peso numeric,
    p_sequencial_produto numeric, p_tipo_movimento numeric, p_numero_caixa text,
    p_valor_unitario numeric, p_valor_total numeric, p_id_documento numeric,
    p_codigo_empresa numeric, p_id_parametro_lote numeric, p_quantidade numeric,
    p_id_linha_producao numeric, p_codigo_almoxarifado numeric,
    p_id_endereco_almoxarifado numeric, p_id_tabela_pcp numeric,
    p_operacao text, p_historico text, p_consumo_composto numeric default 0)
returns numeric
language plpgsql
as $$
declare
    v_empresa bigint := coalesce(nullif(p_codigo_empresa, 0), vorta.pkg_vorta_get_empresa());
    v_id      bigint;
begin
    if upper(coalesce(p_operacao, '')) not in ('E', 'S') then
        raise exception 'Operação de estoque inválida: "%" (esperado E ou S).', p_operacao;
    end if;
    if v_empresa is null then
        raise exception 'Empresa não informada para o movimento de estoque da caixa %.', p_numero_caixa;
    end if;

    insert into vorta_pcp.conta_corrente_lote (data, especie_movimento, id_lote_entrada, peso,
                                               sequencial_produto, tipo_movimento, numero_caixa,
                                               valor_unitario, valor_total, id_documento, codigo_empresa,
                                               id_parametro_lote, quantidade, id_linha_producao,
                                               codigo_almoxarifado, id_endereco_almoxarifado,
                                               id_tabela_pcp, operacao, historico, consumo_composto)
    values (coalesce(p_data, date_trunc('second', clock_timestamp())::timestamp), p_especie_movimento,
            nullif(p_id_lote_entrada, 0), p_peso, nullif(p_sequencial_produto, 0),
            nullif(p_tipo_movimento, 0), trim(p_numero_caixa), nullif(p_valor_unitario, 0),
            nullif(p_valor_total, 0), nullif(p_id_documento, 0), v_empresa,
            nullif(p_id_parametro_lote, 0), p_quantidade, nullif(p_id_linha_producao, 0),
            nullif(p_codigo_almoxarifado, 0), nullif(p_id_endereco_almoxarifado, 0),
            nullif(p_id_tabela_pcp, 0), upper(p_operacao), p_historico,
            case when coalesce(p_consumo_composto, 0) = 1 then 1 else 0 end)
    returning id_conta_corrente_lote into v_id;
    return v_id;
end
$$;
-- Boxes held back for FIFO campaigns.
--
-- A FIFO campaign (vorta_ven.campanha_fifo, in force until data_vigencia_final) reserves, per
-- product (vorta_ven.campanha_fifo_item), a number of boxes of a range of dates for the orders
-- sold under it: range type 'F' by validity date, 'P' by printing date, 'C' any box of the
-- product. What the campaign still holds is its available quantity less the boxes already booked
-- on items sold under it in orders that are not invoiced, cancelled or returned ('F', 'C', 'R').
--
-- The boxes it holds are the oldest boxes of its range still in stock: unshipped, uncancelled,
-- unbooked and unexpired boxes of the company's warehouses, of regular lots (neither production
-- leftover nor leftover allowed to ship; a box without lot parameter is regular), ordered by the
-- range's date (validity for 'F', printing date otherwise) and then by box id, as many as the
-- campaign still holds. A campaign that holds nothing more holds no box.
--
-- The rotation checks of the box reading join this list: an order without campaign leaves these
-- boxes out of its older stock, an order of a campaign compares only with them.

-- Fills the session's IN-list under key 97 with the ids of the boxes of one product (by code)
-- held by the company's campaigns in force today: the campaign p_id_campanha, or every campaign
-- when it is 0 or null. The key is cleared first. Returns the number of boxes listed.
create function vorta_pcp.pkg_lote_entrada_etiquetas_campanha_fifo(p_codigo_empresa numeric,
                                                                    p_codigo_produto numeric,
                                                                    p_id_campanha numeric)
returns integer
language plpgsql
as $$
declare
    v_total integer;
begin
    delete from vorta.clausula_in where chave = 97;

    insert into vorta.clausula_in (chave, numero)
    select distinct 97, r.id_lote_entrada
      from (select le.id_lote_entrada,
                   row_number() over (partition by c.id_campanha_fifo
                                      order by case when c.tipo_faixa = 'F' then le.data_validade
                                                    else coalesce(le.data_impressa, le.data_producao)
                                               end,
                                               le.id_lote_entrada) as ordem,
                   greatest(coalesce(ci.quantidade_disponivel, 0)
                            - (select count(*)
                                 from vorta_ven.item_pedido_lote l
                                 join vorta_ven.item_pedido ip
                                   on ip.sequencial_item_pedido = l.sequencial_item_pedido
                                 join vorta_ven.pedido pe on pe.sequencial_pedido = ip.sequencial_pedido
                                where ip.id_campanha_fifo = c.id_campanha_fifo
                                  and ip.sequencial_produto = ci.sequencial_produto
                                  and coalesce(pe.situacao, ' ') not in ('F', 'C', 'R')),
                            0) as reservada
              from vorta_ven.campanha_fifo c
              join vorta_ven.campanha_fifo_item ci on ci.id_campanha_fifo = c.id_campanha_fifo
              join vorta_ven.produto pr on pr.sequencial_produto = ci.sequencial_produto
              join vorta_pcp.lote_entrada le on le.sequencial_produto = ci.sequencial_produto
              join vorta_mat.almoxarifado a on a.codigo_almoxarifado = le.codigo_almoxarifado
              left join vorta_pcp.parametro_lote pl on pl.id_parametro_lote = le.id_parametro_lote
             where c.codigo_empresa = p_codigo_empresa
               and (coalesce(p_id_campanha, 0) = 0 or c.id_campanha_fifo = p_id_campanha)
               and c.data_vigencia_final::date >= current_date
               and pr.codigo_produto = p_codigo_produto
               and a.codigo_empresa = p_codigo_empresa
               and le.expedido = 0
               and le.cancelado = 0
               and le.id_item_pedido_lote is null
               and le.data_validade::date >= current_date
               and coalesce(pl.sobra_producao, 0) = 0
               and coalesce(pl.permiti_expedir_sobra, 0) = 0
               and case c.tipo_faixa
                     when 'F' then le.data_validade::date
                                   between ci.data_validade_inicial::date
                                       and ci.data_validade_final::date
                     when 'P' then coalesce(le.data_impressa, le.data_producao)::date
                                   between ci.data_producao_inicial::date
                                       and ci.data_producao_final::date
                     when 'C' then true
                     else false
                   end) r
     where r.ordem <= r.reservada;

    get diagnostics v_total = row_count;
    return v_total;
end
$$;

comment on function vorta_pcp.pkg_lote_entrada_etiquetas_campanha_fifo(numeric, numeric, numeric) is
    'Lists under key 97 of vorta.clausula_in the boxes of a product held by FIFO campaigns in force.';

-- The campaign lock of a product of a company, for the rest of the transaction: a station that
-- lets a box pass the FIFO campaign check takes it before its booking and checks the box again
-- under it, so the check and the booking of one station never interleave with another's and two
-- stations cannot both take the last box a campaign can spare.  Waits at most the session's lock
-- time-out (5 seconds when it has none), then fails with 55P03 "A campanha do produto <code>
-- está sendo atualizada em outra estação. Tente novamente."
create function vorta_pcp.pkg_lote_entrada_trava_campanha(p_codigo_empresa numeric,
                                                          p_sequencial_produto numeric)
returns void
language plpgsql
as $$
begin
    perform vorta.trava_transacao(
                hashtextextended('expedicao.campanha|' || coalesce(p_codigo_empresa::bigint::text, '') || '|'
                                 || coalesce(p_sequencial_produto::bigint::text, ''), 0),
                'A campanha do produto '
                || coalesce((select pr.codigo_produto::text from vorta_ven.produto pr
                              where pr.sequencial_produto = p_sequencial_produto::bigint),
                            p_sequencial_produto::text)
                || ' está sendo atualizada em outra estação. Tente novamente.');
end
$$;
