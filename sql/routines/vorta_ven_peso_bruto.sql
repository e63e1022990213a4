-- Gross weight of products and of what an order item shipped.

-- A net weight plus the packaging of the product: p_qtd_pc individual packs
-- and p_qtd_cx collective packs (boxes).  With a net weight of 0 the result is
-- the product's tare.
create function vorta_ven.peso_bruto_produto(p_sequencial_produto numeric,
                                             p_peso numeric,
                                             p_qtd_pc numeric default 1,
                                             p_qtd_cx numeric default 1)
returns numeric
language sql
stable
as $$
    select coalesce(p_peso, 0)
           + coalesce(pr.embalagem_individual, 0) * coalesce(p_qtd_pc, 1)
           + coalesce(pr.embalagem_coletiva, 0) * coalesce(p_qtd_cx, 1)
      from vorta_ven.produto pr
     where pr.sequencial_produto = p_sequencial_produto::bigint
    union all
    select coalesce(p_peso, 0)
     where not exists (select 1 from vorta_ven.produto pr
                        where pr.sequencial_produto = p_sequencial_produto::bigint)
    limit 1;
$$;

-- The gross weight of every box booked on an order item: the booked weight
-- plus the tare weighed with the box, or the product's packaging when the box
-- was booked without a tare.  The item keeps it as its bookings come and go
-- (item_pedido.peso_bruto_expedido, see vorta_ven_pkg_item_pedido_lote.sql),
-- so that it costs the same for an item of five boxes and one of five
-- thousand; 0 for an unknown item.
create function vorta_ven.peso_bruto_produto_expedido(p_sequencial_item_pedido numeric)
returns numeric
language sql
stable
as $$
    select coalesce((select ip.peso_bruto_expedido
                       from vorta_ven.item_pedido ip
                      where ip.sequencial_item_pedido = p_sequencial_item_pedido::bigint), 0);
$$;
