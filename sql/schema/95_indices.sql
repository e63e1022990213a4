-- Indexes for a plant's volume: a million boxes in stock, millions of
-- bookings.  Each box read runs a handful of look-ups; every one of them must
-- be an index probe, never a scan.
--
-- Already indexed by the table's own file (kept there):
--   lote_entrada (numero_caixa), (id_item_pedido_lote), (id_pallet), (id_gancheira)
--   item_pedido_lote (numero_caixa), (sequencial_item_pedido)
--   item_pedido (sequencial_pedido);  pedido (sequencial_romaneio)
--   hist_bloqueio_lote_entrada (id_lote_entrada, data_operacao)
--   item_prateleira (id_lote_entrada);  quarteio (id_lote_entrada), (id_registro_abate, banda)
--   item_recepcao_produto (numero_caixa)

-- The latest pallet movement of a box (highest id_pallet_log of the box).
create index pallet_log_lote_entrada on vorta_pcp.pallet_log (id_lote_entrada, id_pallet_log);

-- The boxes of a pallet: id_pallet, or id_pallet_expedicao when the box has
-- no pallet of its own.
create index lote_entrada_pallet_expedicao on vorta_pcp.lote_entrada (id_pallet_expedicao)
    where id_pallet_expedicao is not null;

-- A label-less booking found by the lot code typed in the manual entry.
create index item_pedido_lote_id_lote on vorta_ven.item_pedido_lote (id_lote);

-- First in, first out: the oldest boxes of a product still in stock, by
-- printed (production) date or by validity date.  Only unshipped,
-- uncancelled boxes are indexed: a small part of the table.
create index lote_entrada_estoque_data_impressa
    on vorta_pcp.lote_entrada (sequencial_produto, data_impressa)
    include (codigo_almoxarifado)
    where expedido = 0 and cancelado = 0;
create index lote_entrada_estoque_data_validade
    on vorta_pcp.lote_entrada (sequencial_produto, data_validade)
    include (codigo_almoxarifado)
    where expedido = 0 and cancelado = 0;

-- Rows whose keys others point at are deleted by the reversal (a booking, the shipping copy of
-- a box): the referencing columns need their index, or each delete scans the referring table.
create index item_pedido_lote_capote on vorta_ven.item_pedido_lote (id_item_pedido_lote_capote)
    where id_item_pedido_lote_capote is not null;
create index lote_entrada_lote_anterior on vorta_pcp.lote_entrada (id_lote_anterior)
    where id_lote_anterior is not null;
create index item_recepcao_produto_lote_entrada on vorta_ven.item_recepcao_produto (id_lote_entrada)
    where id_lote_entrada is not null;

-- The oldest box of a product by its printed date (the production date when it was never
-- printed), as the first-in-first-out check orders them.
create index lote_entrada_estoque_data_rodizio
    on vorta_pcp.lote_entrada (sequencial_produto, (coalesce(data_impressa, data_producao)))
    include (codigo_almoxarifado)
    where expedido = 0 and cancelado = 0;

-- Bookings made by a warehouse file import (the reading checks whether an order has any).
create index item_pedido_lote_importado on vorta_ven.item_pedido_lote (sequencial_item_pedido)
    where importado = 1;
