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
