-- Customers, representatives, carriers, vehicles, employees and the small
-- registers the shipping windows pick from.

insert into vorta_ven.entidade (id_entidade, nome, cnpj_cpf, ativa, tipo_entidade) values
    (1001, 'SUPERMERCADOS BOA COMPRA LTDA', '12736458000192', 1, 'N'),
    (1002, 'CHURRASCARIA PAMPA GRILL LTDA', '90581734000102', 1, 'N'),
    (1003, 'DISTRIBUIDORA DE CARNES TRIANGULO LTDA', '33456127000179', 1, 'N'),
    (1004, 'CASA DE CARNES SAO JORGE LTDA', '71092846000147', 1, 'N'),
    (1101, 'TRANSPORTES RODOFRIO LTDA', '55610283000185', 1, 'N'),
    (1102, 'EXPRESSO FRIGOTRANS LTDA', '64018392000107', 1, 'N'),
    (1201, 'ANTONIO PEREIRA DA SILVA', '31467829005', 1, 'N'),
    (1202, 'CLAUDIO ROBERTO LIMA', '52809147310', 1, 'N'),
    (1203, 'MARCOS VINICIUS ALVES', '70215398602', 1, 'N'),
    (1204, 'JOSE RIBEIRO SANTOS', '18374652907', 1, 'N'),
    (1205, 'ANA PAULA FERREIRA', '46920317854', 1, 'N');

insert into vorta_ven.entidade_email (id_entidade, email) values
    (1204, 'jose.santos@serradourada.example'),
    (1205, 'ana.ferreira@serradourada.example');

insert into vorta_fin.regiao_venda (sequencial_regiao_venda, nome) values
    (1, 'GRANDE SAO PAULO'),
    (2, 'INTERIOR PAULISTA'),
    (3, 'TRIANGULO MINEIRO'),
    (4, 'MATO GROSSO');

insert into vorta_fin.representante (codigo_representante, nome, nome_fantasia, cidade, uf) values
    (401, 'JOAO CARLOS MENDES', 'JOAO CARLOS', 'SAO PAULO', 'SP'),
    (402, 'MARIA APARECIDA SOUZA', 'MARIA APARECIDA', 'UBERLANDIA', 'MG'),
    (403, 'RICARDO TAVARES NUNES', 'RICARDO', 'CUIABA', 'MT');

insert into vorta_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, uf, tipo_pessoa,
                               inscricao_estadual, isenta_peps, permite_expedir_prod_vencido,
                               id_entidade, codigo_cidade) values
    (301, 'SUPERMERCADOS BOA COMPRA LTDA', 'BOA COMPRA', '12736458000192', 'SP', 'J', '110482736115', 0, 0, 1001, 3),
    (302, 'CHURRASCARIA PAMPA GRILL LTDA', 'PAMPA GRILL', '90581734000102', 'SP', 'J', '582114093117', 0, 0, 1002, 4),
    (303, 'DISTRIBUIDORA DE CARNES TRIANGULO LTDA', 'DIST. TRIANGULO', '33456127000179', 'MG', 'J', '7023481560087', 1, 0, 1003, 5),
    (304, 'CASA DE CARNES SAO JORGE LTDA', 'CASA SAO JORGE', '71092846000147', 'MT', 'J', '133720518', 0, 0, 1004, 6);

insert into vorta_ven.transportadora (sequencial_transportadora, razao_social, gerar_conhecimento_transporte,
                                      id_entidade, cgc) values
    (501, 'TRANSPORTES RODOFRIO LTDA', 0, 1101, '55610283000185'),
    (502, 'EXPRESSO FRIGOTRANS LTDA', 0, 1102, '64018392000107');

insert into vorta_fro.tipo_frota (id_tipo_frota, descricao, peso_maximo_frota_balancao, peso_minimo_frota_balancao) values
    (1, 'TRUCK BAU FRIGORIFICO', 150, 150),
    (2, 'CARRETA FRIGORIFICA', 300, 300);

insert into vorta_fro.equipamento (codigo_equipamento, descricao, numero_placa, uf_placa, ativo_inativo,
                                   capacidade_carga, id_tipo_frota, tipo_propriedade) values
    (601, 'VW 24.280 CRM BAU FRIGORIFICO', 'FKD2A31', 'SP', 'A', 14000, 1, 'P'),
    (602, 'SCANIA R450 + CARRETA FRIGORIFICA', 'GTR7B54', 'SP', 'A', 27000, 2, 'T'),
    (603, 'MERCEDES-BENZ ATEGO 2430 BAU FRIGORIFICO', 'QBM4C19', 'MT', 'A', 14000, 1, 'P');

-- Employees: drivers (function 10), a loader (11) and the two demo users.
insert into vorta_rh.funcionario (codigo_funcionario, nome, username, id_entidade, codigo_funcao,
                                  encerrar_item_expedicao, liberar_expedicao, permite_encerrar_romaneio_exp,
                                  permite_estorno_fech_expedicao, alterar_nota_saida, permite_liberar_carga_exp,
                                  permite_inf_qtde_ganchos_roman, permite_inf_qtde_pallet_roman,
                                  permite_expedicao_manual, codbar_manual_expedicao, permite_estorno_expedicao,
                                  libera_pedido_sem_sintegra) values
    (701, 'ANTONIO PEREIRA DA SILVA', null, 1201, 10, 0,0,0,0,0,0,0,0,0,0,0,0),
    (702, 'CLAUDIO ROBERTO LIMA',     null, 1202, 10, 0,0,0,0,0,0,0,0,0,0,0,0),
    (703, 'MARCOS VINICIUS ALVES',    null, 1203, 11, 0,0,0,0,0,0,0,0,0,0,0,0),
    (710, 'JOSE RIBEIRO SANTOS',  'OPERADOR',   1204, 20, 0,0,0,0,0,0,0,1,1,1,0,0),
    (711, 'ANA PAULA FERREIRA',   'SUPERVISOR', 1205, 21, 1,1,1,1,1,1,1,1,1,1,1,1);

insert into vorta_ven.parametro_equipamento (codigo_equipamento, codigo_funcionario) values
    (601, 701),
    (603, 702);

insert into vorta_ven.categoria_pedido (sequencial_categoria_pedido, descricao, obriga_conferencia_pesagem,
                                        gera_consistencia_entrada, consulta_sit_cliente_sefaz,
                                        remessa_armazenagem, retorno_benef_terceiro,
                                        almoxarifado_exp_carne_osso) values
    (1, 'VENDA MERCADO INTERNO', 0, 0, 0, 0, 0, 0),
    (2, 'VENDA COM CONFERENCIA DE PESAGEM', 1, 0, 0, 0, 0, 0),
    (3, 'BONIFICACAO', 0, 0, 0, 0, 0, 0);

insert into vorta_ven.setor_entrega (id_setor_entrega, codigo_setor_entrega, descricao) values
    (1, '01', 'CAPITAL - ZONA SUL'),
    (2, '02', 'CAPITAL - ZONA NORTE'),
    (3, '03', 'INTERIOR');

insert into vorta_ven.motivo_estorno_expedicao (id_motivo_estorno_expedicao, descricao, ativo) values
    (1, 'CAIXA LIDA NO PEDIDO ERRADO', 1),
    (2, 'CAIXA AVARIADA NO CARREGAMENTO', 1),
    (3, 'PESO DIVERGENTE', 1),
    (4, 'PEDIDO ALTERADO PELO CLIENTE', 1),
    (5, 'ERRO DE DIGITACAO (DESATIVADO)', 0);

insert into vorta_pcp.motivo_paralisacao (id_motivo_paralisacao, descricao_motivo, observacao) values
    (1, 'AGUARDANDO CAMINHAO', null),
    (2, 'FALTA DE PRODUTO NA CAMARA', 'Produto ainda em resfriamento ou em inventario'),
    (3, 'MANUTENCAO DE BALANCA OU LEITOR', null),
    (4, 'INTERVALO DE REFEICAO', null);
do $$ begin perform setval('vorta_pcp.sq_motivo_paralisacao', 4); end $$;

insert into vorta_pec.categoria_pesagem (id_categoria_pesagem, descricao, confere_faturamento) values
    (1, 'EXPEDICAO DE PRODUTO ACABADO', 1),
    (2, 'RECEBIMENTO DE GADO', 0);

insert into vorta_pcp.setor (id_setor, descricao) values
    (1, 'CONTROLE DE QUALIDADE'),
    (2, 'INSPECAO FEDERAL (SIF)');

insert into vorta_pcp.motivo_bloqueio (id_motivo_bloqueio, descricao) values
    (1, 'TEMPERATURA ACIMA DO LIMITE'),
    (2, 'EMBALAGEM VIOLADA');
