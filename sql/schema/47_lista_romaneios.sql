-- Indexes of the shipment load list. The list is read again on every click; each load's counts
-- reach its orders by pedido_romaneio, their items by item_pedido_pedido and the bookings by
-- item_pedido_lote_item. What the list adds is the look-up of the items still to ship, asked
-- for the current row on every row change (whether the load's shipment has ended).
create index item_pedido_pendente on vorta_ven.item_pedido (sequencial_pedido) where expedido = 0;
