-- Warehouses, cold rooms and addresses of both plants, and the production lines.

insert into vorta_mat.camara (id_camara, numero_camara, descricao) values
    (1, 1, 'CAMARA 01 - RESFRIADOS'),
    (2, 2, 'CAMARA 02 - CONGELADOS'),
    (3, 3, 'CAMARA 03 - TRIPARIA/QUARTOS'),
    (4, 1, 'CAMARA 01 - RESFRIADOS RONDONOPOLIS');

insert into vorta_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao,
                                    terceiros, devolucao, ativo, id_entidade) values
    (11, 1, 'ESTOQUE PRODUTO ACABADO RESFRIADO', 0, 0, 1, null),
    (12, 1, 'ESTOQUE PRODUTO ACABADO CONGELADO', 0, 0, 1, null),
    (13, 1, 'DEVOLUCAO - CONTROLE DE QUALIDADE', 0, 1, 1, null),
    (14, 1, 'QUARTOS E CARCACAS', 0, 0, 1, null),
    (21, 2, 'ESTOQUE PRODUTO ACABADO RESFRIADO', 0, 0, 1, null),
    (23, 2, 'DEVOLUCAO - CONTROLE DE QUALIDADE', 0, 1, 1, null);

insert into vorta_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado,
                                             endereco, id_camara) values
    (1101, 11, 'RUA A - PORTA PALETE 01', 1),
    (1102, 11, 'RUA A - PORTA PALETE 02', 1),
    (1103, 11, 'RUA B - PORTA PALETE 01', 1),
    (1201, 12, 'RUA C - PORTA PALETE 01', 2),
    (1301, 13, 'AREA DE DEVOLUCAO', 1),
    (1401, 14, 'TRILHO 01', 3),
    (1402, 14, 'TRILHO 02', 3),
    (2101, 21, 'RUA A - PORTA PALETE 01', 4),
    (2301, 23, 'AREA DE DEVOLUCAO', 4);

insert into vorta_pcp.linha_producao (id_linha_producao, descricao, tipo_processo, ativo,
                                      codigo_empresa, codigo_almoxarifado_producao,
                                      id_endereco_almoxarifado, codigo_fabrica) values
    (1, 'DESOSSA - CORTES RESFRIADOS', 'D', 1, 1, 11, 1101, 1),
    (2, 'INDUSTRIALIZADOS CONGELADOS', 'I', 1, 1, 12, 1201, 1),
    (3, 'QUARTEIO - TENDAL', 'T', 1, 1, 14, 1401, 1),
    (4, 'DESOSSA - CORTES RESFRIADOS', 'D', 1, 2, 21, 2101, 2);
