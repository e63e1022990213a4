-- One more load for the load list, half shipped, so that the list shows every colour on the
-- first day: pending loads in black, loads in process in blue, shipped or invoiced ones in green.
insert into vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, situacao_romaneio, local_expedicao,
                                expedido, observacoes, sequencial_regiao_venda, id_setor_entrega) values
    (1009, 1, current_date - 3 + time '06:45', 'A', 'L', 1,
        'SEGUNDA ENTREGA - CLIENTE BOA COMPRA JA RECEBEU A PRIMEIRA', 1, 1);

insert into vorta_ven.pedido (sequencial_pedido, numero_pedido, sequencial_romaneio, codigo_empresa, codigo_cliente,
                              codigo_representante, situacao, expedido, sequencial_categoria_pedido,
                              ordem_carregamento, reentrega, local_expedicao, situacao_sefaz_expedicao, fechado) values
    (5091, '23201', 1009, 1, 301, 401, 'A', 1, 1, 1, 0, 'L', 'H', 1),
    (5092, '23202', 1009, 1, 302, 401, 'A', 0, 1, 2, 0, 'L', 'H', 1);

insert into vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, expedido,
                                   quantidade, quantidade_original, modo_embarque, preco_unitario,
                                   tipo_unidade_medida) values
    (50911, 5091, 101, 1, 36, 36, 'L', 69.90, 'P'),
    (50921, 5092, 102, 0, 250, 250, 'L', 49.90, 'P');
