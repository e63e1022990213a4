-- Volume for the box-road benchmark: a plant's database after three years.
--   * companies 1 (Barretos) and 2 (Rondonópolis), their warehouses, cold rooms, addresses,
--     120 products, 500 customers, barcode layouts 11 and 40;
--   * 100 000 loads over 1 000 days (100 a day), three orders per load, two items per order;
--     loads of the last 15 days are open, older ones invoiced;
--   * about 1 480 000 historical bookings on the items of the older loads, each with its shipped
--     box;
--   * 1 000 000 boxes in stock spread over the products and warehouses, with block history for
--     some, pallets (with their movements), shelf positions, quartering rows and third-party
--     reception items for others;
--   * load 100001 (today, open): the load the benchmark books on;
--   * load 100002 (today, open): the same items, each already holding 5 000 bookings.
-- The data are generated consistently; foreign-key triggers are off while seeding (superuser
-- session) so that the seed takes minutes.
set session_replication_role = replica;

insert into vorta_fis.pais (id_pais, codigo_pais, descricao) values (1, 55, 'BRASIL');
insert into vorta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, id_pais, sif, cidade, uf) values
    (1, 'FRIGORIFICO SERRA DOURADA LTDA - BARRETOS', 'SERRA DOURADA BARRETOS', '48392715000163', 1, 2583,
        'BARRETOS', 'SP'),
    (2, 'FRIGORIFICO SERRA DOURADA LTDA - RONDONOPOLIS', 'SERRA DOURADA RONDONOPOLIS', '48392715000244', 1,
        4107, 'RONDONOPOLIS', 'MT');
insert into vorta.config_vorta (versao_controle_estoque, forma_faturamento, numero_caixa_expedicao_manual,
                                fixar_tara_expedicao)
values (1, 'R', 1, 1);

insert into vorta_mat.camara (id_camara, numero_camara, descricao, disponivel_venda) values
    (1, 1, 'CAMARA 01 - RESFRIADOS', 1), (2, 2, 'CAMARA 02 - CONGELADOS', 1),
    (3, 3, 'CAMARA 03 - QUARTOS', 1), (4, 1, 'CAMARA 01 - RONDONOPOLIS', 1),
    (5, 5, 'CAMARA 05 - RETIDOS', 0);
insert into vorta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros, devolucao) values
    (11, 1, 'ESTOQUE PRODUTO ACABADO RESFRIADO', 0, 0), (12, 1, 'ESTOQUE PRODUTO ACABADO CONGELADO', 0, 0),
    (13, 1, 'DEVOLUCAO - CONTROLE DE QUALIDADE', 0, 1), (14, 1, 'QUARTOS E CARCACAS', 0, 0),
    (21, 2, 'ESTOQUE PRODUTO ACABADO RESFRIADO', 0, 0), (23, 2, 'DEVOLUCAO - CONTROLE DE QUALIDADE', 0, 1);
insert into vorta_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, endereco, id_camara)
values (1101, 11, 'RUA A', 1), (1102, 11, 'RUA B', 1), (1103, 11, 'RUA C', 1), (1104, 11, 'RETIDOS', 5),
       (1201, 12, 'RUA D', 2), (1401, 14, 'TRILHO 01', 3), (2101, 21, 'RUA A', 4);

insert into vorta_pcp.linha_producao (id_linha_producao, descricao, tipo_processo, ativo, codigo_empresa,
                                      codigo_almoxarifado_producao, id_endereco_almoxarifado, codigo_fabrica)
values (1, 'DESOSSA', 'D', 1, 1, 11, 1101, 1), (2, 'INDUSTRIALIZADOS', 'I', 1, 1, 12, 1201, 1),
       (3, 'QUARTEIO', 'T', 1, 1, 14, 1401, 1), (4, 'DESOSSA', 'D', 1, 2, 21, 2101, 2);

insert into vorta_ven.parametros (codigo_empresa, tipo_expedicao, imprime_peso_bruto_romaneio,
                                  exibe_opcao_nao_aceita_encerra, trava_data_validade_expedicao,
                                  limite_dias_entrega, dias_alerta_peps, dias_bloqueio_peps,
                                  imprime_etq_cliente_expedicao, almoxarifado_devolucao, almoxarifado_padrao,
                                  codigo_almoxarifado_expedicao)
values (1, 'B', 1, 1, 0, 5, 20, 40, 'N', 13, 11, 11),
       (2, 'L', 1, 1, 0, 5, 20, 40, 'N', 23, 21, 21);
insert into vorta_pcp.parametros (codigo_empresa, expedicao, estorno_expedicao, hora_inicio_dia,
                                  tipo_mov_quarteio_entrada, tipo_mov_quarteio_saida)
values (1, 51, 52, '05:00', 61, 62), (2, 51, 52, '05:00', 61, 62);
insert into vorta_pcp.parametro_numero_etiqueta (codigo_empresa, imprime_empresa, formato_numero_caixa)
values (1, 0, '00000000000'), (2, 0, '00000000000');
insert into vorta_mat.tipo_movimentacao (id_tipo_movimentacao, descricao, especie_relacionada) values
    (1, 'ENTRADA PRODUCAO', 'PRD'), (51, 'SAIDA EXPEDICAO', 'EXP'), (52, 'ENTRADA ESTORNO EXPEDICAO', 'EXP'),
    (61, 'ENTRADA QUARTEIO', 'QUA'), (62, 'SAIDA QUARTEIO', 'QUA');

-- Barcode layouts: the box number alone (11) and the full box label (40).
insert into vorta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave) values
    (1, 'NUMERO DA CAIXA', 11), (2, 'ETIQUETA DE CAIXA PADRAO', 40);
insert into vorta_pcp.item_parametro_codigo_barras (id_parametro_codigo_barras, coluna_relacionada, posicao,
                                                    qtd_digitos) values
    (1, 'NUMERO_CAIXA', 1, 11), (2, 'EAN13', 1, 13), (2, 'NUMERO_CAIXA', 14, 11), (2, 'PESO_LIQUIDO', 25, 6),
    (2, 'NUMERO_DECIMAIS', 31, 1), (2, 'DATA_PRODUCAO', 32, 6), (2, 'QUANTIDADE', 38, 3);

insert into vorta_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao, origem, operacao)
values (1, 1, 1, 'PRODUCAO DESOSSA', 'D', 'PR'), (2, 1, 2, 'PRODUCAO INDUSTRIALIZADOS', 'I', 'PR'),
       (3, 1, 3, 'QUARTEIO', 'T', 'PR'), (4, 2, 1, 'PRODUCAO DESOSSA', 'D', 'PR');

-- Products 1001..1120: every fourth one frozen and counted by units, the rest chilled cuts
-- sold by weight.
insert into vorta_ven.linha (sequencial_linha, descricao, origem, local_embarque, habilita_peps,
                             dias_alerta_peps, dias_bloqueio_peps) values
    (1, 'CORTES RESFRIADOS', 'D', 1, 1, 20, 40), (2, 'INDUSTRIALIZADOS CONGELADOS', 'I', 1, 2, 60, 120);
insert into vorta_mat.material (codigo_material, descricao, tipo_material)
select 1000 + g, 'MATERIAL ' || g, 'P' from generate_series(1, 120) g;
insert into vorta_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, codigo_material,
                               tipo_unidade_medida, peso_liquido, peso_bruto, tipo_classificacao,
                               movimentacao_producao, forma_movimentacao, emitir_etiqueta, dias_validade,
                               apuracao_quantidade_expedida, codigo_barra, especie_volume)
select 1000 + g, 1000 + g, 'PRODUTO ' || g || case when g % 4 = 0 then ' CONGELADO CX 12UN' else ' RESFRIADO CX' end,
       case when g % 4 = 0 then 2 else 1 end, 1000 + g,
       case when g % 4 = 0 then 'U' else 'P' end,
       10 + g % 20, 10.85 + g % 20, case when g % 4 = 0 then 'IND' else 'DES' end,
       'A', 'E', 1, case when g % 4 = 0 then 365 else 60 end,
       case when g % 4 = 0 then 1 else 0 end,
       '78984500' || lpad(g::text, 5, '0'), 'CX'
  from generate_series(1, 120) g;
insert into vorta_ven.produto_ean (sequencial_produto, codigo_empresa, codigo_ean)
select p.sequencial_produto, e.codigo_empresa, p.codigo_barra
  from vorta_ven.produto p cross join vorta_fis.empresa e;

insert into vorta_fin.representante (codigo_representante, nome, nome_fantasia)
select g, 'REPRESENTANTE ' || g, 'VENDEDOR ' || g from generate_series(1, 50) g;
insert into vorta_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, uf, tipo_pessoa)
select g, 'CLIENTE ' || g || ' LTDA', 'CLIENTE ' || g, lpad((10000000 + g)::text, 8, '0') || '000100', 'SP', 'J'
  from generate_series(1, 500) g;
insert into vorta_ven.categoria_pedido (sequencial_categoria_pedido, descricao, gera_consistencia_entrada)
values (1, 'VENDA MERCADO INTERNO', 0);
insert into vorta_ven.motivo_estorno_expedicao (id_motivo_estorno_expedicao, descricao) values
    (1, 'LEITURA INDEVIDA');

-- Loads: age in days of load r is r % 1000; every tenth load is Rondonópolis's.
insert into vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, situacao_romaneio, local_expedicao,
                                expedido, numero_lacre, placa_veiculo)
select r, case when r % 10 = 0 then 2 else 1 end,
       date_trunc('day', localtimestamp(0)) - (r % 1000) * interval '1 day' + (r % 600) * interval '1 minute',
       'A', 'L', 1, case when r % 1000 >= 15 then 'LACRE-' || r end, 'ABC' || lpad((r % 10000)::text, 4, '0')
  from generate_series(1, 100000) r;

-- Order o belongs to load (o - 1) / 3 + 1.
insert into vorta_ven.pedido (sequencial_pedido, numero_pedido, sequencial_romaneio, codigo_empresa,
                              codigo_cliente, codigo_representante, situacao, expedido,
                              sequencial_categoria_pedido, ordem_carregamento, fechado, situacao_sefaz_expedicao)
select o, (100000 + o)::text, (o - 1) / 3 + 1, case when ((o - 1) / 3 + 1) % 10 = 0 then 2 else 1 end,
       o % 500 + 1, o % 50 + 1,
       case when ((o - 1) / 3 + 1) % 1000 >= 15 then 'F' else 'A' end,
       case when ((o - 1) / 3 + 1) % 1000 >= 15 then 1 else 0 end,
       1, (o - 1) % 3 + 1, 1, 'H'
  from generate_series(1, 300000) o;

-- Item i belongs to order (i - 1) / 2 + 1.
insert into vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, expedido,
                                   quantidade, quantidade_original, modo_embarque, tipo_unidade_medida,
                                   preco_unitario)
select i, (i - 1) / 2 + 1, 1001 + (i * 7) % 120,
       case when (((i - 1) / 2) / 3 + 1) % 1000 >= 15 then 1 else 0 end,
       case when (i * 7) % 120 % 4 = 3 then 40 else 600 end,
       case when (i * 7) % 120 % 4 = 3 then 40 else 600 end,
       'L', case when (i * 7) % 120 % 4 = 3 then 'U' else 'P' end, 40 + i % 30
  from generate_series(1, 600000) i;

-- Historical bookings: booking b goes to item (b - 1) % 600 000 + 1 when that item's load is
-- older than 15 days; each has its shipped box (number: plant, 5, sequence).
insert into vorta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, id_lote, peso, numero_caixa,
                                        data_producao, sequencial_produto, quantidade, data_movimentacao,
                                        codigo_almoxarifado, importado, nome_terminal, tara, usuario)
select b, i.sequencial_item_pedido,
       pr.codigo_barra || c.numero || lpad(round((pr.peso_liquido * 1000))::text, 6, '0') || '3'
           || to_char(r.data - interval '3 days', 'YYMMDD') || '001',
       pr.peso_liquido + (b % 7) * 0.113, c.numero, r.data - interval '3 days', pr.sequencial_produto,
       case when pr.apuracao_quantidade_expedida = 1 then 12 else 1 end,
       r.data + ((b / 600000) * 7 + b % 5) * interval '1 minute',
       case when r.codigo_empresa = 2 then 21 else 11 end, 0, 'ESTACAO-' || (b % 6 + 1), 0.85, 'OPERADOR'
  from generate_series(1, 1500000) b
  join vorta_ven.item_pedido i on i.sequencial_item_pedido = (b - 1) % 600000 + 1
  join vorta_ven.pedido p on p.sequencial_pedido = i.sequencial_pedido
  join vorta_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio
  join vorta_ven.produto pr on pr.sequencial_produto = i.sequencial_produto
  cross join lateral (select r.codigo_empresa::text || '5' || lpad(b::text, 9, '0') as numero) c
 where r.sequencial_romaneio % 1000 >= 15;
select setval('vorta_ven.sq_item_pedido_lote', 2000000);

insert into vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, peso_expedido,
                                    data_producao, data_impressa, data_validade, expedido, cancelado,
                                    codigo_almoxarifado, id_endereco_almoxarifado, quantidade, numero_lote,
                                    id_parametro_lote, tara_total, liberado, id_linha_producao,
                                    id_item_pedido_lote, tipo_movimento, especie_movimento, producao)
select 2000000 + l.id_item_pedido_lote, l.numero_caixa, l.sequencial_produto, l.peso, l.peso,
       l.data_producao, l.data_producao, l.data_producao + interval '60 days', 1, 0,
       l.codigo_almoxarifado, case when l.codigo_almoxarifado = 21 then 2101 else 1101 end, l.quantidade,
       to_char(l.data_producao, 'YYYYMMDD'), case when l.codigo_almoxarifado = 21 then 4 else 1 end,
       0.85, 1, case when l.codigo_almoxarifado = 21 then 4 else 1 end, l.id_item_pedido_lote, 1, 'PRD', 1
  from vorta_ven.item_pedido_lote l;

-- The items' figures and the bookings' shares of them (the triggers that keep them are off while
-- seeding): the bookings' own recount.
select vorta_ven.pkg_item_pedido_lote_atualiza_item_pedido(l.sequencial_item_pedido)
  from (select distinct sequencial_item_pedido from vorta_ven.item_pedido_lote) l;

-- Boxes in stock: box n (number: plant, 0, sequence) of product 1001 + (n * 13) % 120; every
-- tenth box is Rondonópolis's; Barretos keeps chilled cuts in 11 (three streets), frozen
-- products in 12 and a few boxes in the retained cold room.
insert into vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, data_producao,
                                    data_impressa, data_validade, expedido, cancelado, bloqueado,
                                    codigo_almoxarifado, id_endereco_almoxarifado, quantidade, numero_lote,
                                    id_parametro_lote, tara_total, tara_embalagem, liberado, codigo_sif,
                                    id_linha_producao, tipo_movimento, especie_movimento, producao, nome_terminal)
select n, c.empresa::text || '0' || lpad(n::text, 9, '0'), pr.sequencial_produto,
       round(pr.peso_liquido * (0.93 + (n * 37 % 15) / 100.0), 3), d.producao, d.producao,
       d.producao + pr.dias_validade * interval '1 day', 0, 0, case when n % 997 = 0 then 1 else 0 end,
       c.almoxarifado, c.endereco, case when pr.apuracao_quantidade_expedida = 1 then 12 else 1 end,
       to_char(d.producao, 'YYYYMMDD'), case when c.empresa = 2 then 4 when pr.sequencial_linha = 2 then 2 else 1 end,
       pr.peso_bruto - pr.peso_liquido, pr.peso_bruto - pr.peso_liquido, 1,
       case when c.empresa = 2 then 4107 else 2583 end,
       case when c.empresa = 2 then 4 when pr.sequencial_linha = 2 then 2 else 1 end, 1, 'PRD', 1,
       'DESOSSA-0' || c.empresa
  from generate_series(1, 1000000) n
  join vorta_ven.produto pr on pr.sequencial_produto = 1001 + (n * 13) % 120
  cross join lateral (select case when n % 10 = 0 then 2 else 1 end as empresa) e
  cross join lateral (
      select e.empresa,
             case when e.empresa = 2 then 21 when pr.sequencial_linha = 2 then 12 else 11 end as almoxarifado,
             case when e.empresa = 2 then 2101 when pr.sequencial_linha = 2 then 1201
                  when n % 1009 = 0 then 1104 else 1101 + n % 3 end as endereco) c
  cross join lateral (
      select date_trunc('day', localtimestamp(0)) - (1 + n * 7 % 45) * interval '1 day'
             + (n % 600) * interval '1 minute' as producao) d;
select setval('vorta_pcp.sq_lote_entrada', 4000000);

-- Block history: the blocked boxes, and boxes blocked once and released later.
insert into vorta_pcp.setor (id_setor, descricao) values (1, 'CONTROLE DE QUALIDADE'), (2, 'SIF');
insert into vorta_pcp.motivo_bloqueio (id_motivo_bloqueio, descricao) values
    (1, 'TEMPERATURA FORA DO PADRAO'), (2, 'EMBALAGEM VIOLADA');
insert into vorta_pcp.hist_bloqueio_lote_entrada (id_lote_entrada, bloqueado, data_operacao, id_setor,
                                                  id_motivo_bloqueio, usuario)
select n, 1, localtimestamp(0) - interval '2 days', 1 + n % 2, 1 + n % 2, 'SUPERVISOR'
  from generate_series(1, 1000000) n
 where n % 997 = 0 or n % 211 = 0;
insert into vorta_pcp.hist_bloqueio_lote_entrada (id_lote_entrada, bloqueado, data_operacao, id_setor,
                                                  id_motivo_bloqueio, usuario)
select n, 0, localtimestamp(0) - interval '1 day', 1 + n % 2, 1 + n % 2, 'SUPERVISOR'
  from generate_series(1, 1000000) n
 where n % 211 = 0 and n % 997 <> 0;

-- Pallets of 40 boxes for the first 80 000 boxes, with their movements.
insert into vorta_pcp.pallet (id_pallet, desmontar_automatico, tipo, sequencial_produto)
select p, p % 2, 'N', null from generate_series(1, 2000) p;
update vorta_pcp.lote_entrada set id_pallet = (id_lote_entrada - 1) / 40 + 1
 where id_lote_entrada <= 80000;
insert into vorta_pcp.pallet_log (id_lote_entrada, operacao, id_pallet, data, usuario)
select n, 1, (n - 1) / 40 + 1, localtimestamp(0) - interval '1 day', 'OPERADOR'
  from generate_series(1, 80000) n;

-- Shelf positions holding boxes.
insert into vorta_pcp.prateleira (id_prateleira, corredor, numero_prateleira)
select p, 'C' || (p % 10), 'P' || p from generate_series(1, 100) p;
insert into vorta_pcp.item_prateleira (id_item_prateleira, id_prateleira, nivel, posicao, id_lote_entrada)
select g, (g - 1) / 50 + 1, (g - 1) % 5 + 1, (g - 1) % 10 + 1, 900000 + g
  from generate_series(1, 5000) g;

-- Quartering rows and third-party receptions of some boxes.
insert into vorta_pec.carcaca_pesagem (id_carcaca_pesagem, codigo_almoxarifado)
select g, 14 from generate_series(1, 5000) g;
insert into vorta_pec.registro_abate (id_registro_abate, id_carcaca_pesagem, data_abate, sexo)
select g, g, localtimestamp(0) - interval '3 days', 'M' from generate_series(1, 5000) g;
insert into vorta_pcp.quarteio (id_registro_abate, banda, tipo_peca, origem, id_lote_entrada, expedido,
                                codigo_almoxarifado, data, peso)
select (g - 1) / 2 + 1, (g - 1) % 2 + 1, 1, 'P', 950000 + g, 0, 11, localtimestamp(0) - interval '3 days', 80
  from generate_series(1, 10000) g;
select setval('vorta_pcp.sq_quarteio', 100000);
insert into vorta_ven.recepcao_produto (id_recepcao_produto, tipo_recepcao, codigo_fornecedor) values (1, 'N', 1);
insert into vorta_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, numero_caixa,
                                             id_lote_entrada)
select g, 1, '1' || '0' || lpad((970000 + g)::text, 9, '0'), 970000 + g from generate_series(1, 10000) g;

-- The benchmark's load: load 100001 of Barretos, today, open, two orders of three big weight
-- items each (chilled cuts that Barretos holds in stock), so that a few hundred boxes never
-- reach an item's quantity.
insert into vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, situacao_romaneio, local_expedicao,
                                expedido, placa_veiculo)
values (100001, 1, localtimestamp(0) - interval '1 hour', 'A', 'L', 1, 'BEN0C11');
insert into vorta_ven.pedido (sequencial_pedido, numero_pedido, sequencial_romaneio, codigo_empresa, codigo_cliente,
                              codigo_representante, situacao, expedido, sequencial_categoria_pedido,
                              ordem_carregamento, fechado, situacao_sefaz_expedicao)
values (300001, 'B300001', 100001, 1, 1, 1, 'A', 0, 1, 1, 1, 'H'),
       (300002, 'B300002', 100001, 1, 2, 1, 'A', 0, 1, 2, 1, 'H');
insert into vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, expedido,
                                   quantidade, quantidade_original, modo_embarque, tipo_unidade_medida,
                                   preco_unitario)
values (600001, 300001, 1002, 0, 100000, 100000, 'L', 'P', 69.90),
       (600002, 300001, 1003, 0, 100000, 100000, 'L', 'P', 49.90),
       (600003, 300001, 1006, 0, 100000, 100000, 'L', 'P', 44.90),
       (600004, 300002, 1007, 0, 100000, 100000, 'L', 'P', 39.90),
       (600005, 300002, 1010, 0, 100000, 100000, 'L', 'P', 42.90),
       (600006, 300002, 1014, 0, 100000, 100000, 'L', 'P', 36.90);

-- Load 100002 (today, open): the same three items as load 100001's first order, each already
-- holding 5 000 bookings of this morning (with their shipped boxes), for the road on full items.
insert into vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, situacao_romaneio, local_expedicao,
                                expedido, placa_veiculo)
values (100002, 1, localtimestamp(0) - interval '2 hours', 'A', 'L', 1, 'BEN0C12');
insert into vorta_ven.pedido (sequencial_pedido, numero_pedido, sequencial_romaneio, codigo_empresa, codigo_cliente,
                              codigo_representante, situacao, expedido, sequencial_categoria_pedido,
                              ordem_carregamento, fechado, situacao_sefaz_expedicao)
values (300003, 'B300003', 100002, 1, 3, 1, 'A', 0, 1, 1, 1, 'H');
insert into vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, expedido,
                                   quantidade, quantidade_original, modo_embarque, tipo_unidade_medida,
                                   preco_unitario)
values (600007, 300003, 1002, 0, 1000000, 1000000, 'L', 'P', 69.90),
       (600008, 300003, 1003, 0, 1000000, 1000000, 'L', 'P', 49.90),
       (600009, 300003, 1006, 0, 1000000, 1000000, 'L', 'P', 44.90);
insert into vorta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, id_lote, peso, numero_caixa,
                                        data_producao, sequencial_produto, quantidade, data_movimentacao,
                                        codigo_almoxarifado, importado, nome_terminal, tara, usuario)
select 1700000 + (k - 1) * 5000 + g, 600006 + k, '17' || lpad(((k - 1) * 5000 + g)::text, 9, '0'),
       pr.peso_liquido + (g % 7) * 0.113, '17' || lpad(((k - 1) * 5000 + g)::text, 9, '0'),
       localtimestamp(0) - interval '3 days', pr.sequencial_produto, 1,
       localtimestamp(0) - interval '2 hours' + g * interval '1 second', 11, 0, 'ESTACAO-' || (g % 6 + 1),
       0.85, 'OPERADOR'
  from generate_series(1, 3) k
  join vorta_ven.produto pr on pr.sequencial_produto = (array[1002, 1003, 1006])[k]
  cross join generate_series(1, 5000) g;
insert into vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, peso_expedido,
                                    data_producao, data_impressa, data_validade, expedido, cancelado,
                                    codigo_almoxarifado, id_endereco_almoxarifado, quantidade, numero_lote,
                                    id_parametro_lote, tara_total, liberado, id_linha_producao,
                                    id_item_pedido_lote, tipo_movimento, especie_movimento, producao)
select 2000000 + l.id_item_pedido_lote, l.numero_caixa, l.sequencial_produto, l.peso, l.peso,
       l.data_producao, l.data_producao, l.data_producao + interval '60 days', 1, 0, 11, 1101, 1,
       to_char(l.data_producao, 'YYYYMMDD'), 1, 0.85, 1, 1, l.id_item_pedido_lote, 1, 'PRD', 1
  from vorta_ven.item_pedido_lote l
 where l.sequencial_item_pedido between 600007 and 600009;
select vorta_ven.pkg_item_pedido_lote_atualiza_item_pedido(i) from generate_series(600007, 600009) i;

-- The benchmark's station user.
insert into vorta_rh.funcionario (codigo_funcionario, nome, username, permite_expedicao_manual,
                                  codbar_manual_expedicao, permite_estorno_expedicao)
values (1, 'OPERADOR DO BENCHMARK', 'BENCH', 1, 1, 1);

set session_replication_role = origin;
