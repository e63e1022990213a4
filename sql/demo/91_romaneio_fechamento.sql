-- A load ready to be closed: 1010, yesterday, every item of its two orders
-- shipped (boxes booked, items and orders marked shipped), no seal yet.  The
-- load list shows it green ('CONCLUIDO') with "&Fechamento" enabled; closing
-- it takes the approval login (SUPERVISOR), the seal typed in the header and
-- a save, which posts the load to the simulated integration service
-- (resource "Expedicao", 95_servicos.sql).
--
-- Its transport passes the header's checks as it stands: the plant's own
-- fleet as carrier (same CNPJ as the company, so no transport document is
-- asked for), driver ANTONIO PEREIRA DA SILVA, vehicle 604 with plate, state
-- and make filled in, and an open truck weighing (tare only).  A carrier, a
-- driver and a vehicle that are inactive are registered beside them, to
-- show the header refusing them.
--
-- One box of the MAMINHA item is FRALDINHA, a product that may replace it:
-- the closing records it as a similar product of order 23211 and reopening
-- undoes that.

insert into vorta_ven.entidade (id_entidade, nome, cnpj_cpf, ativa, tipo_entidade) values
    (1103, 'TRANSPORTADORA ESTRELA DO SUL LTDA', '27104936000150', 0, 'N'),
    (1104, 'FRIGORIFICO SERRA DOURADA LTDA - FROTA PROPRIA', '48392715000163', 1, 'N'),
    (1206, 'PAULO HENRIQUE DUARTE', '60391827440', 0, 'N');

insert into vorta_ven.transportadora (sequencial_transportadora, razao_social, gerar_conhecimento_transporte,
                                      id_entidade, cgc) values
    (503, 'TRANSPORTADORA ESTRELA DO SUL LTDA (INATIVA)', 0, 1103, '27104936000150'),
    (504, 'SERRA DOURADA - FROTA PROPRIA', 0, 1104, '48392715000163');

insert into vorta_fro.equipamento (codigo_equipamento, descricao, numero_placa, uf_placa, ativo_inativo,
                                   capacidade_carga, id_tipo_frota, tipo_propriedade) values
    (604, 'VOLVO VM 270 BAU FRIGORIFICO', 'RSD5E22', 'SP', 'A', 14000, 1, 'P'),
    (605, 'FORD CARGO 1719 BAU (FORA DE USO)', 'BXA1F07', 'SP', 'I', 9000, 1, 'P');

insert into vorta_rh.funcionario (codigo_funcionario, nome, username, id_entidade, codigo_funcao,
                                  encerrar_item_expedicao, liberar_expedicao, permite_encerrar_romaneio_exp,
                                  permite_estorno_fech_expedicao, alterar_nota_saida, permite_liberar_carga_exp,
                                  permite_inf_qtde_ganchos_roman, permite_inf_qtde_pallet_roman,
                                  permite_expedicao_manual, codbar_manual_expedicao, permite_estorno_expedicao,
                                  libera_pedido_sem_sintegra) values
    (704, 'PAULO HENRIQUE DUARTE', null, 1206, 10, 0,0,0,0,0,0,0,0,0,0,0,0);

insert into vorta_ven.parametro_equipamento (codigo_equipamento, codigo_funcionario) values
    (604, 701);

insert into vorta_ven.grupo_produto (sequencial_produto, produto_substituido) values
    (105, 104);

insert into vorta_pec.pesagem (id_pesagem, id_categoria_pesagem, codigo_empresa, data_criacao, tara, cancelado,
                               peso_bruto, data_peso_bruto, peso_liquido, placa, uf_placa, observacao,
                               data_pesagem_tara) values
    (9003, 1, 1, current_date - 1 + time '14:05', 10250, 0, null, null, null, 'RSD5E22', 'SP',
        'PESAGEM DE TARA - DOCA 01', current_date - 1 + time '14:05');

insert into vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, situacao_romaneio, local_expedicao,
                                expedido, numero_lacre, horario_lacre, id_pesagem, observacoes,
                                sequencial_transportadora, data_saida, frete, placa_veiculo, uf_placa,
                                marca_veiculo, tipo_transporte, codigo_motorista, codigo_entregador,
                                sequencial_regiao_venda, id_setor_entrega, codigo_veiculo,
                                codigo_modalidade_frete, quantidade_gancho, quantidade_pallet) values
    (1010, 1, current_date - 1 + time '13:30', 'A', 'L', 1, null, null, 9003,
        'CARGA COMPLETA - AGUARDANDO LACRE PARA SAIDA', 504, null, 'E', 'RSD5E22', 'SP',
        'VOLVO', 'PR', 701, null, 2, 2, 604, 3, 0, 0);

insert into vorta_ven.romaneio_log (sequencial_romaneio, data_inicio, usuario_inicio) values
    (1010, current_date - 1 + time '14:20', 'OPERADOR');

insert into vorta_ven.pedido (sequencial_pedido, numero_pedido, sequencial_romaneio, codigo_empresa, codigo_cliente,
                              codigo_representante, situacao, expedido, data_faturamento,
                              sequencial_categoria_pedido, ordem_carregamento, observacao, reentrega,
                              local_expedicao, situacao_sefaz_expedicao, fechado, data_chegada) values
    (5101, '23210', 1010, 1, 303, 402, 'A', 1, null, 1, 1,
        null, 0, 'L', 'H', 1, current_date - 3 + time '11:40'),
    (5102, '23211', 1010, 1, 302, 401, 'A', 1, null, 1, 2,
        'ENTREGAR ATE AS 10H.', 0, 'L', 'H', 1, current_date - 3 + time '15:10');

insert into vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, expedido,
                                   quantidade, quantidade_original, modo_embarque, preco_unitario,
                                   tipo_unidade_medida, quantidade_faturar) values
    (51011, 5101, 103, 1, 75, 75, 'L', 42.50, 'P', 3),
    (51012, 5101, 106, 1, 56, 56, 'L', 27.90, 'P', 2),
    (51021, 5102, 105, 1, 60, 60, 'L', 44.90, 'P', 3);

-- The boxes (numbers 18000000xxx, apart from the stock of 80_estoque.sql and
-- the guide's boxes), each shipped by its booking.
do $$
declare
    v_caixa   record;
    v_booking bigint;
begin
    for v_caixa in
        select c.*, pr.codigo_barra, pr.peso_bruto - pr.peso_liquido as tara,
               current_date - 3 + time '09:00' + c.n * interval '3 minutes' as producao
          from (values (51011, 103, 18000000001, 24.310, 1),
                       (51011, 103, 18000000002, 25.120, 2),
                       (51011, 103, 18000000003, 24.870, 3),
                       (51012, 106, 18000000004, 27.640, 4),
                       (51012, 106, 18000000005, 28.210, 5),
                       (51021, 105, 18000000006, 19.730, 6),
                       (51021, 105, 18000000007, 20.180, 7),
                       (51021, 104, 18000000008, 19.460, 8)) c(item, produto, caixa, peso, n)
          join vorta_ven.produto pr on pr.sequencial_produto = c.produto
         order by c.n
    loop
        insert into vorta_ven.item_pedido_lote (sequencial_item_pedido, id_lote, peso, numero_caixa,
                                                data_producao, sequencial_produto, quantidade,
                                                data_movimentacao, codigo_almoxarifado, importado,
                                                nome_terminal, tara, usuario)
        values (v_caixa.item,
                v_caixa.codigo_barra || v_caixa.caixa::text
                    || lpad(round(v_caixa.peso * 1000)::text, 6, '0') || '3'
                    || to_char(v_caixa.producao, 'YYMMDD') || '001',
                v_caixa.peso, v_caixa.caixa::text, v_caixa.producao, v_caixa.produto, 1,
                current_date - 1 + time '14:30' + v_caixa.n * interval '4 minutes',
                11, 0, 'DEMO-ESTACAO', v_caixa.tara, 'OPERADOR')
        returning id_item_pedido_lote into v_booking;

        insert into vorta_pcp.lote_entrada (numero_caixa, sequencial_produto, peso, peso_expedido,
                                            data_producao, data_impressa, data_validade,
                                            expedido, cancelado, bloqueado, codigo_almoxarifado,
                                            id_endereco_almoxarifado, quantidade, numero_lote,
                                            id_parametro_lote, tara_total, tara_embalagem, tara_caixa,
                                            id_item_pedido_lote, liberado, codigo_sif, id_linha_producao,
                                            tipo_movimento, especie_movimento, producao, tipo_embalagem,
                                            id_idioma, nome_terminal)
        values (v_caixa.caixa::text, v_caixa.produto, v_caixa.peso, v_caixa.peso,
                v_caixa.producao, v_caixa.producao, v_caixa.producao::date + 60,
                1, 0, 0, 11, 1102, 1, to_char(v_caixa.producao, 'YYYYMMDD'),
                1, v_caixa.tara, v_caixa.tara, 0,
                v_booking, 1, 2583, 1,
                1, 'PRD', 1, 1, 1, 'DESOSSA-01');
    end loop;
end
$$;

select vorta_ven.pkg_item_pedido_lote_atualiza_item_pedido(i.sequencial_item_pedido)
  from vorta_ven.item_pedido i
 where i.sequencial_pedido in (5101, 5102)
   and exists (select 1 from vorta_ven.item_pedido_lote l
                where l.sequencial_item_pedido = i.sequencial_item_pedido);
