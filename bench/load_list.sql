-- Volume for the load-list benchmark: 100 000 loads over 1 000 days (100 a day), three orders
-- per load, two items per order and 1 000 000 shipment bookings. Loads of the last 15 days are
-- open and in every state; older ones are invoiced and sealed.
insert into vorta_fis.empresa (codigo_empresa, razao_social) values
    (1, 'Frigorífico Serra Dourada Ltda'), (2, 'Frigorífico Serra Dourada - Filial');
insert into vorta.config_vorta (forma_faturamento) values ('R');
insert into vorta_ven.parametros (codigo_empresa) values (1), (2);
insert into vorta_ven.produto (sequencial_produto, codigo_produto, descricao) values (1, 1001, 'PICANHA');
insert into vorta_fin.representante (codigo_representante, nome, nome_fantasia)
select g, 'REPRESENTANTE ' || g, 'VENDEDOR ' || g from generate_series(1, 50) g;
insert into vorta_ven.setor_entrega (id_setor_entrega, codigo_setor_entrega, descricao)
select g, 'S' || g, 'SETOR ' || g from generate_series(1, 20) g;

-- Age in days of load r: r % 1000.
insert into vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, situacao_romaneio,
                                local_expedicao, expedido, numero_lacre, id_setor_entrega, observacoes)
select r, case when r % 20 = 0 then 2 else 1 end,
       date_trunc('day', localtimestamp(0)) - (r % 1000) * interval '1 day' + (r % 600) * interval '1 minute',
       case when r % 97 = 0 then 'C' else 'A' end,
       case when r % 10 = 0 then 'M' else 'L' end,
       case when r % 50 = 0 then 0 else 1 end,
       case when r % 1000 >= 15 then 'LACRE-' || r end,
       r % 20 + 1,
       'OBSERVACAO DO ROMANEIO ' || r
  from generate_series(1, 100000) r;

-- Order o belongs to load (o - 1) / 3 + 1.
insert into vorta_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, situacao,
                              expedido, codigo_representante)
select o, (o - 1) / 3 + 1, 1,
       case when o % 41 = 0 then 'C'
            when ((o - 1) / 3 + 1) % 1000 >= 15 then 'F'
            else 'A' end,
       case when ((o - 1) / 3 + 1) % 1000 >= 15 then 1 else 0 end,
       o % 50 + 1
  from generate_series(1, 300000) o;

-- Item i belongs to order (i - 1) / 2 + 1; recent loads keep some items to ship.
insert into vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, expedido)
select i, (i - 1) / 2 + 1, 1,
       case when (((i - 1) / 2) / 3 + 1) % 1000 < 15 and i % 3 <> 0 then 0 else 1 end
  from generate_series(1, 600000) i;

-- Bookings: b goes to item (b - 1) % 600 000 + 1. This seed keeps no item figures (nor the
-- bookings' shares of them): the triggers that keep the items' running figures stay off while it
-- writes the bookings (one update of every item would double the items' table the benchmark
-- reads).
alter table vorta_ven.item_pedido_lote disable trigger user;
insert into vorta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, peso)
select b, (b - 1) % 600000 + 1, lpad(b::text, 12, '0'), 20 + b % 10
  from generate_series(1, 1000000) b;
alter table vorta_ven.item_pedido_lote enable trigger user;
select setval('vorta_ven.sq_item_pedido_lote', 1000000);

insert into vorta_ven.log_permissao_carga_exp (sequencial_romaneio, id_pesagem, motivo_liberacao)
select r, null, 'CARGA LIBERADA ACIMA DA CAPACIDADE' from generate_series(1, 100000, 37) r;
