-- Transport-document (CT-e) orders: what is left of an order for the loads
-- that still have to use it.

-- The balance of a CT-e order: its freight amount minus the freight of the
-- loads that use it (cancelled loads use nothing).  p_sequencial_romaneio
-- names a load whose own freight is left out: the load being saved is judged
-- against what the other loads left, so that saving it again after it took
-- the last of the balance is not refused.  Null for an order that does not
-- exist; an order without an amount has 0 to start from.
create function vorta_fis.pkg_cte_pedido_saldo_pedido_cte(p_id_cte_pedido numeric,
                                                          p_sequencial_romaneio numeric default null)
returns numeric
language sql
stable
as $$
    select coalesce(cp.valor_frete, 0)
           - coalesce((select sum(coalesce(r.valor_frete, 0))
                         from vorta_ven.romaneio r
                        where r.id_cte_pedido = cp.id_cte_pedido
                          and coalesce(r.situacao_romaneio, 'X') <> 'C'
                          and r.sequencial_romaneio is distinct from p_sequencial_romaneio::bigint),
                      0)
      from vorta_fis.cte_pedido cp
     where cp.id_cte_pedido = p_id_cte_pedido::bigint;
$$;
