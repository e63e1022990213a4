-- Booking and reversal of shipped boxes: what the server routines of
-- routines/vorta_ven_pkg_item_pedido_lote.sql and their helpers keep beyond
-- the tables of the earlier schema files.
--
-- Names chosen here for columns and tables the ERP leaves unnamed:
--   camara.disponivel_venda            0 = boxes addressed in this cold room
--                                      may not be sold (production block 1)
--   produto.horas_liberacao_venda      hours after production before a box
--                                      of the product may be sold (block 2)
--   recepcao_produto.exportacao_expedida, data_exportacao_expedida
--                                      a triangular reception whose export
--                                      order has every item closed
--   pallet.data_desmontagem, pallet_log.automatico
--   item_pedido_lote_quarteio_tmp.ordem
--                                      order in which the pieces were read
--   conta_corrente_lote                stock movements of boxes

-- Production block ---------------------------------------------------------
alter table vorta_mat.camara
    add column disponivel_venda integer not null default 1 check (disponivel_venda in (0, 1));

alter table vorta_ven.produto
    add column horas_liberacao_venda integer check (horas_liberacao_venda >= 0);

-- Triangular export --------------------------------------------------------
alter table vorta_ven.recepcao_produto
    add column exportacao_expedida integer not null default 0 check (exportacao_expedida in (0, 1)),
    add column data_exportacao_expedida timestamp(0);
create index recepcao_produto_pedido_export
    on vorta_ven.recepcao_produto (sequencial_pedido_export_local);

-- Pallets ------------------------------------------------------------------
alter table vorta_pcp.pallet add column data_desmontagem timestamp(0);
alter table vorta_pcp.pallet_log add column automatico integer not null default 0;

-- Carcass pieces read for one booking: "the first piece" is the first read.
alter table vorta_ven.item_pedido_lote_quarteio_tmp
    add column ordem bigint generated always as identity;

-- Stock movements of boxes ----------------------------------------------------
-- One row per entry ('E') or exit ('S') of a box in the stock account of a
-- company: production, reversal of a shipment that consumed a composed
-- product, consumption of a composed product by a weighing.  Movement type
-- and company are copied from the box as they are (no foreign key: the
-- movement keeps what the box said).
create table vorta_pcp.conta_corrente_lote (
    id_conta_corrente_lote   bigint generated always as identity primary key,
    data                     timestamp(0) not null,
    especie_movimento        varchar(3),
    id_lote_entrada          bigint references vorta_pcp.lote_entrada on delete set null,
    peso                     numeric(15,3),
    sequencial_produto       bigint references vorta_ven.produto,
    tipo_movimento           bigint,
    numero_caixa             varchar(30),
    valor_unitario           numeric(15,4),
    valor_total              numeric(15,2),
    id_documento             bigint,
    codigo_empresa           bigint not null,
    id_parametro_lote        bigint references vorta_pcp.parametro_lote,
    quantidade               numeric(15,3),
    id_linha_producao        bigint references vorta_pcp.linha_producao,
    codigo_almoxarifado      bigint references vorta_mat.almoxarifado,
    id_endereco_almoxarifado bigint references vorta_mat.endereco_almoxarifado,
    id_tabela_pcp            bigint references vorta_pcp.tabela_pcp,
    operacao                 varchar(1) not null check (operacao in ('E', 'S')),
    historico                varchar(2000),
    consumo_composto         integer not null default 0 check (consumo_composto in (0, 1)),
    usuario                  varchar(63) not null default current_user,
    data_registro            timestamp(0) not null default localtimestamp(0)
);
create index conta_corrente_lote_lote on vorta_pcp.conta_corrente_lote (id_lote_entrada);
create index conta_corrente_lote_produto
    on vorta_pcp.conta_corrente_lote (codigo_empresa, sequencial_produto, data);
