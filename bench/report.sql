-- Volume for the shipment-report benchmark: the load-list benchmark's scale (100 000 loads over
-- 1 000 days, three orders per load, two items per order, 1 000 000 shipment bookings), with what
-- the report prints besides: customers, representatives, products of two families with their
-- net weights and volume species, loading orders, observations, crew, carriers, weighings and
-- shipping criteria.
insert into vorta_fis.empresa (codigo_empresa, razao_social) values
    (1, 'Frigorífico Serra Dourada Ltda'), (2, 'Frigorífico Serra Dourada - Filial');
insert into vorta.config_vorta (forma_faturamento) values ('R');
insert into vorta_ven.parametros (codigo_empresa) values (1), (2);

insert into vorta_mat.familia (codigo_familia, nome) values (10, 'IN NATURA'), (20, 'INDUSTRIALIZADOS');
insert into vorta_mat.grupo (codigo_familia, codigo_grupo, descricao) values
    (10, 1, 'TRASEIRO'), (10, 2, 'DIANTEIRO'), (20, 1, 'CONGELADOS');
insert into vorta_mat.material (codigo_material, descricao, codigo_familia, codigo_grupo, tipo_material)
select g, 'MATERIAL ' || g, case when g % 4 = 0 then 20 else 10 end,
       case when g % 4 = 0 then 1 else 1 + g % 2 end, 'P'
  from generate_series(1, 40) g;
-- Product p: sold by weight in boxes of 10 to 29 kg, every fourth by unit, every tenth a piece.
insert into vorta_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material,
                               tipo_unidade_medida, peso_liquido, especie_volume)
select g, 1000 + g, 'PRODUTO BOVINO ' || g || ' RESFRIADO EMBALADO A VACUO', g,
       case when g % 4 = 0 then 'U' else 'P' end, 10 + g % 20,
       case when g % 10 = 0 then 'PC' else 'CX' end
  from generate_series(1, 40) g;

insert into vorta_fin.representante (codigo_representante, nome, nome_fantasia, cidade, uf)
select g, 'REPRESENTANTE ' || g, 'VENDEDOR ' || g, 'CIDADE ' || g, 'SP' from generate_series(1, 50) g;
insert into vorta_fin.cliente (codigo_cliente, razao_social, nome_fantazia)
select g, 'CLIENTE ' || g || ' COMERCIO DE CARNES LTDA', 'CLIENTE ' || g from generate_series(1, 2000) g;
insert into vorta_rh.funcionario (codigo_funcionario, nome)
select g, 'FUNCIONARIO ' || g from generate_series(1, 30) g;
insert into vorta_ven.transportadora (sequencial_transportadora, razao_social)
select g, 'TRANSPORTADORA ' || g from generate_series(1, 10) g;
insert into vorta_ven.setor_entrega (id_setor_entrega, codigo_setor_entrega, descricao)
select g, 'S' || g, 'SETOR ' || g from generate_series(1, 20) g;
insert into vorta_pec.pesagem (id_pesagem, codigo_empresa, data_peso_bruto)
select g, 1, localtimestamp(0) - (g % 1000) * interval '1 day' from generate_series(1, 100000, 3) g;

-- Age in days of load r: r % 1000.
insert into vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, situacao_romaneio,
                                local_expedicao, expedido, numero_lacre, id_setor_entrega, observacoes,
                                id_pesagem, sequencial_transportadora, data_saida, placa_veiculo,
                                codigo_motorista, codigo_entregador, codigo_entregador2)
select r, case when r % 20 = 0 then 2 else 1 end,
       date_trunc('day', localtimestamp(0)) - (r % 1000) * interval '1 day' + (r % 600) * interval '1 minute',
       case when r % 97 = 0 then 'C' else 'A' end,
       case when r % 10 = 0 then 'M' else 'L' end,
       case when r % 50 = 0 then 0 else 1 end,
       case when r % 1000 >= 15 then 'LACRE-' || r end,
       r % 20 + 1,
       'OBSERVACAO DO ROMANEIO ' || r || ': ENTREGAR PELA DOCA ' || r % 7,
       case when r % 3 = 1 then r end,
       r % 10 + 1,
       date_trunc('day', localtimestamp(0)) - (r % 1000) * interval '1 day' + interval '11 hours',
       'ABC' || lpad((r % 10000)::text, 4, '0'),
       r % 30 + 1, (r + 1) % 30 + 1, (r + 2) % 30 + 1
  from generate_series(1, 100000) r;

-- Order o belongs to load (o - 1) / 3 + 1, loading order (o - 1) % 3 + 1.
insert into vorta_ven.pedido (sequencial_pedido, sequencial_romaneio, codigo_empresa, situacao,
                              expedido, codigo_representante, codigo_cliente, ordem_carregamento,
                              observacao)
select o, (o - 1) / 3 + 1, 1,
       case when o % 41 = 0 then 'C'
            when ((o - 1) / 3 + 1) % 1000 >= 15 then 'F'
            else 'A' end,
       case when ((o - 1) / 3 + 1) % 1000 >= 15 then 1 else 0 end,
       o % 50 + 1, o % 2000 + 1, (o - 1) % 3 + 1,
       case when o % 2 = 0 then 'PEDIDO ' || o || ': NAO ACEITA CAIXA AMASSADA' end
  from generate_series(1, 300000) o;

-- Item i belongs to order (i - 1) / 2 + 1; recent loads keep some items to ship.
insert into vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, expedido,
                                   quantidade, quantidade_expedido, quantidade_peso, modo_embarque,
                                   tipo_unidade_medida)
select i, (i - 1) / 2 + 1, i % 40 + 1, e,
       case when (i % 40 + 1) % 4 = 0 then 10 + i % 30 else 100 + i % 400 end,
       case when e = 1 then 3 + i % 10 end,
       case when e = 1 then 60 + i % 200 end,
       case when i % 9 = 0 then 'B' else 'L' end,
       case when (i % 40 + 1) % 4 = 0 then 'U' else 'P' end
  from (select i, case when (((i - 1) / 2) / 3 + 1) % 1000 < 15 and i % 3 <> 0 then 0 else 1 end e
          from generate_series(1, 600000) i) x;

-- Bookings: b goes to item (b - 1) % 600 000 + 1. The triggers that keep the items' running
-- figures of the load's totals stay off while they are written (the report reads none of them,
-- and one update of every item would double the items' table the benchmark reads).
alter table vorta_ven.item_pedido_lote disable trigger user;
insert into vorta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, peso)
select b, (b - 1) % 600000 + 1, lpad(b::text, 12, '0'), 20 + b % 10
  from generate_series(1, 1000000) b;
alter table vorta_ven.item_pedido_lote enable trigger user;
select setval('vorta_ven.sq_item_pedido_lote', 1000000);

insert into vorta_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) values (1, 'PRIME');
insert into vorta_pec.classificacao_pesagem (id_classificacao_pesagem, descricao) values (1, 'NOVILHO');
-- Every fifth item has a shipping criterion of one of the four kinds.
insert into vorta_ven.criterio_expedicao (id_criterio_expedicao, sequencial_item_pedido, criterio,
                                          data_inicial, data_final, numero_lote, quantidade,
                                          id_qualidade_carcaca, id_classificacao_pesagem)
select i, i, (array['P', 'V', 'L', 'C'])[i % 4 + 1],
       localtimestamp(0) - interval '20 days', localtimestamp(0) - interval '5 days',
       'LOTE-' || i, 5, 1, 1
  from generate_series(5, 600000, 5) i;
