-- Look-ups of the stock-rotation, FIFO-campaign and palletisation checks of the box reading.
-- Every reading asks for the oldest box of its product still in stock, the boxes a campaign
-- holds and the latest pallet movement of the box; these indexes keep those look-ups on the
-- product's own stock instead of the whole label history.

-- Boxes still in stock, by product (rotation stock, campaign ranges, label details).
create index if not exists lote_entrada_estoque_produto
    on vorta_pcp.lote_entrada (sequencial_produto)
    where expedido = 0 and cancelado = 0;

-- Latest pallet movement of a box.
create index if not exists pallet_log_lote_entrada
    on vorta_pcp.pallet_log (id_lote_entrada, id_pallet_log);

-- Order items sold under a FIFO campaign (boxes the campaign already took).
create index if not exists item_pedido_campanha_fifo
    on vorta_ven.item_pedido (id_campanha_fifo, sequencial_produto)
    where id_campanha_fifo is not null;

-- Chamber data of an animal received from outside.
create index if not exists recepcao_item_rastreado_registro
    on vorta_pcp.recepcao_item_rastreado (id_registro_abate);
