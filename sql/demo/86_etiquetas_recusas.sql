-- Labels that show the chain of checks refusing a box, and one that closes its item, all for
-- load 1002, order 23187 (docs/etiquetas-demo.md):
--
--   19000000101  PATINHO 25 kg: closes the PATINHO item (25 kg ordered) of order 23187
--   19000000102  PICANHA 25.4 kg: above the product's own limit of 24 kg (net weight)
--   19000000103  PICANHA blocked by quality control
--   19000000104  PICANHA in a warehouse of plant 2 (another company)
--   19000000105  PICANHA returned by a client, back in stock, whose validity ends in 3 days:
--                too old for delivery (5 days)
--
-- Every younger PICANHA of the guide must stay bookable: the line ships first in, first out
-- (40 days' block), so no box of PICANHA produced more than 40 days before them may count as
-- older stock. Box 19000000105 is 57 days old; it counts for nothing because it came back from
-- a client and plant 1 leaves returned boxes out of the rotation (incluir_devolucao_peps 0).

-- Delivery needs at least 5 days of validity left at plant 1.
update vorta_ven.parametros set trava_data_validade_expedicao = 1, limite_dias_entrega = 5
 where codigo_empresa = 1;

insert into vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, expedido,
                                   quantidade, quantidade_original, modo_embarque, preco_unitario,
                                   tipo_unidade_medida, peso_minimo_expedicao) values
    (50214, 5021, 107, 0, 25, 25, 'L', 36.90, 'P', null);

insert into vorta_pcp.lote_entrada (numero_caixa, sequencial_produto, peso, data_producao, data_impressa,
                                    data_validade, codigo_almoxarifado, quantidade, tara_total, bloqueado)
values
    ('19000000101', 107, 25.000, current_date - 2, current_date - 2, current_date + 58, 11, 1, 0.850, 0),
    ('19000000102', 101, 25.400, current_date - 2, current_date - 2, current_date + 58, 11, 1, 0.850, 0),
    ('19000000103', 101, 18.200, current_date - 2, current_date - 2, current_date + 58, 11, 1, 0.850, 1),
    ('19000000104', 101, 18.300, current_date - 2, current_date - 2, current_date + 58, 21, 1, 0.850, 0),
    ('19000000105', 101, 18.100, current_date - 57, current_date - 57, current_date + 3, 11, 1, 0.850, 0);

-- The return of box 19000000105: its process is over and quality control released it.
insert into vorta_pcp.item_lote_devolucao (id_item_lote_devolucao, id_lote_entrada, liberado,
                                           data_inicio_processo, data_fim_processo)
select 1, id_lote_entrada, 1, current_date - 6 + time '09:00', current_date - 5 + time '16:30'
  from vorta_pcp.lote_entrada where numero_caixa = '19000000105';
update vorta_pcp.lote_entrada set id_item_lote_devolucao = 1 where numero_caixa = '19000000105';

insert into vorta_pcp.hist_bloqueio_lote_entrada (id_lote_entrada, bloqueado, data_operacao, id_setor,
                                                  id_motivo_bloqueio, usuario)
select id_lote_entrada, 1, localtimestamp(0), 1, 1, 'SUPERVISOR'
  from vorta_pcp.lote_entrada where numero_caixa = '19000000103';
