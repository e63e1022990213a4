-- What ending a load's shipment and closing a load changed, kept so that
-- un-ending and reopening undo exactly that and nothing else
-- (sql/routines/vorta_ven_pkg_romaneio.sql,
-- sql/routines/vorta_ven_pkg_item_pedido_lote.sql).  The routines write
-- these rows; the module only reads them.

-- An order item that vorta_ven.pkg_romaneio_encerrar_expedicao_romaneio
-- closed.  reservas and ultima_reserva are the item's bookings at that
-- moment (their number, the highest id or 0): when they differ at
-- un-ending, boxes were booked or reversed on the item since, its state
-- comes from them and un-ending leaves it as it is.
create table vorta_ven.romaneio_encerramento_item (
    sequencial_item_pedido bigint primary key references vorta_ven.item_pedido,
    sequencial_romaneio    bigint not null references vorta_ven.romaneio,
    reservas               integer not null,
    ultima_reserva         bigint not null,
    data                   timestamp(0) not null,
    usuario                varchar(63) not null
);
create index romaneio_encerramento_item_romaneio
    on vorta_ven.romaneio_encerramento_item (sequencial_romaneio);

-- An order that the ending marked shipped (pedido.expedido 0 -> 1).
create table vorta_ven.romaneio_encerramento_pedido (
    sequencial_pedido   bigint primary key references vorta_ven.pedido,
    sequencial_romaneio bigint not null references vorta_ven.romaneio,
    data                timestamp(0) not null,
    usuario             varchar(63) not null
);
create index romaneio_encerramento_pedido_romaneio
    on vorta_ven.romaneio_encerramento_pedido (sequencial_romaneio);

-- Boxes of another product shipped on an order item (a similar product: the
-- booking's product is neither the item's product nor one of its
-- components), one row per item and product, written when the load closes
-- (vorta_ven.pkg_item_pedido_lote_atualiza_pedido_similar).  Invoicing bills
-- these rows as their own product and the item's product for the rest of
-- what the item shipped (item_pedido.quantidade_faturar).
-- quantidade_faturar_anterior is the item's quantidade_faturar before the
-- closing (the same on every row of the item): reopening puts it back.
create table vorta_ven.item_pedido_similar (
    sequencial_item_pedido      bigint not null references vorta_ven.item_pedido,
    sequencial_produto          bigint not null references vorta_ven.produto,
    sequencial_pedido           bigint not null references vorta_ven.pedido,
    caixas                      integer not null,
    quantidade                  numeric(15,3) not null,
    peso                        numeric(15,3) not null,
    quantidade_faturar_anterior numeric(15,3),
    data                        timestamp(0) not null,
    usuario                     varchar(63) not null,
    primary key (sequencial_item_pedido, sequencial_produto)
);
create index item_pedido_similar_pedido on vorta_ven.item_pedido_similar (sequencial_pedido);
