-- Loads of the last ten days in every state of the load list, with their
-- orders and items.  Boxes and bookings follow in 80_estoque.sql, which also
-- sets the shipped totals of the items from the bookings.
--
--   1001  today        open, no orders yet
--   1002  today        in progress: some boxes booked
--   1003  yesterday    pending: orders, nothing booked
--   1004  2 days ago   fully shipped, not yet invoiced
--   1005  4 days ago   invoiced
--   1006  6 days ago   closed with seal (left the list: billing by load)
--   1007  8 days ago   cancelled
--   1008  9 days ago   not yet released for shipping
--   2001  yesterday    Rondonópolis, pending
--   2002  5 days ago   Rondonópolis, in progress

-- Truck weighings.
insert into vorta_pec.pesagem (id_pesagem, id_categoria_pesagem, codigo_empresa, data_criacao, tara, cancelado,
                               peso_bruto, data_peso_bruto, peso_liquido, placa, uf_placa, observacao,
                               data_pesagem_tara) values
    (9001, 1, 1, current_date + time '06:40', 9840, 0, null, null, null, 'FKD2A31', 'SP',
        'PESAGEM DE TARA - DOCA 02', current_date + time '06:40'),
    (9002, 1, 1, current_date - 6 + time '05:55', 15230, 0, 15395, current_date - 6 + time '10:20', 165,
        'GTR7B54', 'SP', null, current_date - 6 + time '05:55');

insert into vorta_pec.pesagem_item (id_pesagem, peso_saida, peso_entrada, justificativa) values
    (9002, 15395, 15230, null);

insert into vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, situacao_romaneio, local_expedicao,
                                expedido, numero_lacre, horario_lacre, id_pesagem, observacoes,
                                sequencial_transportadora, data_saida, frete, placa_veiculo, uf_placa,
                                tipo_transporte, codigo_motorista, codigo_entregador, sequencial_regiao_venda,
                                id_setor_entrega, codigo_veiculo, codigo_modalidade_frete,
                                quantidade_gancho, quantidade_pallet) values
    (1001, 1, current_date + time '07:30', 'A', 'L', 1, null, null, null,
        'CARGA EM MONTAGEM - AGUARDANDO PEDIDOS DA REGIAO NORTE', null, null, null, null, null,
        null, null, null, 1, 2, null, null, null, null),
    (1002, 1, current_date + time '06:15', 'A', 'L', 1, null, null, 9001,
        'ENTREGAR ATE AS 14H. CLIENTE BOA COMPRA RECEBE PELA DOCA 3.', 501, null, 'E', 'FKD2A31', 'SP',
        'PR', 701, 703, 1, 1, 601, 0, null, null),
    (1003, 1, current_date - 1 + time '15:40', 'A', 'L', 1, null, null, null,
        'CARGA PARA O TRIANGULO MINEIRO', 502, null, 'E', 'GTR7B54', 'SP',
        'TE', null, null, 3, 3, 602, 0, null, null),
    (1004, 1, current_date - 2 + time '05:50', 'A', 'L', 1, null, null, null,
        null, 501, null, 'E', 'FKD2A31', 'SP',
        'PR', 701, null, 1, 1, 601, 0, null, 1),
    (1005, 1, current_date - 4 + time '06:05', 'A', 'L', 1, null, null, null,
        'PEDIDO FATURADO PELO ESCRITORIO', 501, current_date - 4 + time '11:30', 'E', 'FKD2A31', 'SP',
        'PR', 701, null, 2, 3, 601, 0, null, 1),
    (1006, 1, current_date - 6 + time '05:30', 'A', 'L', 1, 'SD0048213', current_date - 6 + time '10:15', 9002,
        null, 502, current_date - 6 + time '10:30', 'E', 'GTR7B54', 'SP',
        'TE', null, null, 3, 3, 602, 1, 0, 2),
    (1007, 1, current_date - 8 + time '08:00', 'C', 'L', 1, null, null, null,
        'CANCELADO A PEDIDO DO CLIENTE', 501, null, null, null, null,
        null, null, null, 1, 1, null, null, null, null),
    (1008, 1, current_date - 9 + time '09:10', 'A', 'L', 0, null, null, null,
        'AGUARDANDO LIBERACAO DO COMERCIAL', null, null, null, null, null,
        null, null, null, 2, 3, null, null, null, null),
    (2001, 2, current_date - 1 + time '07:00', 'A', 'L', 1, null, null, null,
        null, 501, null, 'E', 'QBM4C19', 'MT',
        'PR', 702, null, 4, null, 603, 0, null, null),
    (2002, 2, current_date - 5 + time '06:30', 'A', 'L', 1, null, null, null,
        null, 501, null, 'E', 'QBM4C19', 'MT',
        'PR', 702, null, 4, null, 603, 0, null, null);

insert into vorta_ven.romaneio_log (sequencial_romaneio, data_inicio, usuario_inicio, data_termino, usuario_termino) values
    (1002, current_date + time '07:05', 'OPERADOR', null, null),
    (1004, current_date - 2 + time '06:10', 'OPERADOR', current_date - 2 + time '08:45', 'SUPERVISOR'),
    (1005, current_date - 4 + time '06:20', 'OPERADOR', current_date - 4 + time '09:05', 'SUPERVISOR'),
    (1006, current_date - 6 + time '06:00', 'OPERADOR', current_date - 6 + time '09:50', 'SUPERVISOR'),
    (2002, current_date - 5 + time '06:45', 'OPERADOR', null, null);

insert into vorta_ven.pedido (sequencial_pedido, numero_pedido, sequencial_romaneio, codigo_empresa, codigo_cliente,
                              codigo_representante, situacao, expedido, data_faturamento,
                              sequencial_categoria_pedido, ordem_carregamento, observacao, reentrega,
                              local_expedicao, situacao_sefaz_expedicao, fechado, data_chegada) values
    (5021, '23187', 1002, 1, 301, 401, 'A', 0, null, 1, 1,
        'ENTREGAR NA DOCA 3. NAO ACEITA CAIXA AMASSADA.', 0, 'L', 'H', 1, current_date - 3 + time '14:12'),
    (5022, '23190', 1002, 1, 302, 401, 'A', 0, null, 1, 2,
        null, 0, 'L', 'H', 1, current_date - 3 + time '16:40'),
    (5031, '23195', 1003, 1, 303, 402, 'A', 0, null, 1, 1,
        'CLIENTE SOLICITA PRODUCAO MAIS RECENTE POSSIVEL.', 0, 'L', 'H', 1, current_date - 2 + time '10:05'),
    (5041, '23170', 1004, 1, 301, 401, 'A', 1, null, 1, 1,
        null, 0, 'L', 'H', 1, current_date - 5 + time '09:30'),
    (5051, '23158', 1005, 1, 302, 401, 'F', 1, current_date - 4 + time '10:50', 1, 1,
        null, 0, 'L', 'H', 1, current_date - 7 + time '11:15'),
    (5061, '23149', 1006, 1, 303, 402, 'F', 1, current_date - 6 + time '09:40', 1, 1,
        null, 0, 'L', 'H', 1, current_date - 9 + time '15:20'),
    (5071, '23140', 1007, 1, 301, 401, 'C', 0, null, 1, 1,
        'PEDIDO CANCELADO PELO CLIENTE', 0, 'L', null, 1, current_date - 10 + time '08:30'),
    (5081, '23135', 1008, 1, 302, 401, 'A', 0, null, 3, 1,
        null, 0, 'L', null, 1, current_date - 10 + time '13:00'),
    (5201, '8812', 2001, 2, 304, 403, 'A', 0, null, 1, 1,
        null, 0, 'L', 'H', 1, current_date - 3 + time '09:00'),
    (5202, '8807', 2002, 2, 304, 403, 'A', 0, null, 1, 1,
        null, 0, 'L', 'H', 1, current_date - 7 + time '10:30');

-- Weight items ('P') are ordered in kg, unit items ('U') in boxes; the unit
-- price of both is per kg.
insert into vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, expedido,
                                   quantidade, quantidade_original, modo_embarque, preco_unitario,
                                   tipo_unidade_medida, peso_minimo_expedicao) values
    (50211, 5021, 101, 0, 360, 360, 'L', 69.90, 'P', null),
    (50212, 5021, 102, 0, 500, 500, 'L', 49.90, 'P', null),
    (50213, 5021, 201, 0, 30, 30, 'L', 32.90, 'U', null),
    (50221, 5022, 101, 0, 180, 180, 'L', 71.50, 'P', null),
    (50222, 5022, 105, 0, 200, 200, 'L', 44.90, 'P', null),
    (50223, 5022, 104, 0, 200, 200, 'L', 38.90, 'P', null),
    (50311, 5031, 103, 0, 750, 750, 'L', 42.50, 'P', null),
    (50312, 5031, 107, 0, 500, 500, 'L', 36.90, 'P', null),
    (50313, 5031, 106, 0, 840, 840, 'L', 27.90, 'P', null),
    (50314, 5031, 301, 0, 480, 480, 'L', 24.80, 'P', null),
    (50411, 5041, 101, 1, 54, 54, 'L', 69.90, 'P', null),
    (50412, 5041, 202, 1, 4, 4, 'L', 24.90, 'U', null),
    (50511, 5051, 105, 1, 40, 40, 'L', 44.90, 'P', null),
    (50512, 5051, 101, 1, 36, 36, 'L', 71.50, 'P', null),
    (50611, 5061, 102, 1, 75, 75, 'L', 48.90, 'P', null),
    (50612, 5061, 103, 1, 50, 50, 'L', 41.90, 'P', null),
    (50711, 5071, 107, 0, 100, 100, 'L', 36.90, 'P', null),
    (50811, 5081, 104, 0, 100, 100, 'L', 38.90, 'P', null),
    (52011, 5201, 101, 0, 90, 90, 'L', 68.90, 'P', null),
    (52012, 5201, 106, 0, 140, 140, 'L', 26.90, 'P', null),
    (52021, 5202, 102, 0, 100, 100, 'L', 47.90, 'P', null);

update vorta_ven.item_pedido set rotulo = 'CANCELADO' where sequencial_pedido = 5071;

-- Invoices of the invoiced and closed loads.
insert into vorta_mat.nota_saida (sq_nota_saida, codigo_empresa, sequencial_pedido, sequencial_romaneio,
                                  numero_nota, serie, data_emissao, situacao, data_autorizacao) values
    (70001, 1, 5051, 1005, 184231, '1', current_date - 4 + time '10:50', 'A', current_date - 4 + time '10:52'),
    (70002, 1, 5061, 1006, 184107, '1', current_date - 6 + time '09:40', 'A', current_date - 6 + time '09:41');

insert into vorta_nfe.nota_fiscal (id_nota_fiscal, sq_nota_saida, chave_acesso, data_autorizacao) values
    (80001, 70001, '35' || to_char(current_date - 4, 'YYMM') || '48392715000163550010001842311184231007', current_date - 4 + time '10:52'),
    (80002, 70002, '35' || to_char(current_date - 6, 'YYMM') || '48392715000163550010001841071184107004', current_date - 6 + time '09:41');
