-- Look-ups of the stock-rotation, FIFO-campaign and palletisation checks of the box reading.
-- Every reading asks for the oldest box of its product still in stock, the boxes a campaign
-- holds and the latest pallet movement of the box; these indexes keep those look-ups on the
-- product's own stock instead of the whole label history.

-- (Boxes in stock by product and the latest pallet movement of a box: sql/schema/95_indices.sql.)

-- Order items sold under a FIFO campaign (boxes the campaign already took).
create index if not exists item_pedido_campanha_fifo
    on vorta_ven.item_pedido (id_campanha_fifo, sequencial_produto)
    where id_campanha_fifo is not null;

-- Chamber data of an animal received from outside.
create index if not exists recepcao_item_rastreado_registro
    on vorta_pcp.recepcao_item_rastreado (id_registro_abate);
