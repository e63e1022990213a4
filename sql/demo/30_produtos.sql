-- Products of a beef packer: boxed boneless cuts sold by weight, boxed
-- products sold by unit and carcass quarters shipped from the rail; their
-- lines, materials, EAN codes and the barcode layouts of the box labels.

insert into vorta_mat.familia (codigo_familia, nome) values
    (10, 'CARNE BOVINA IN NATURA'),
    (20, 'INDUSTRIALIZADOS BOVINOS');

insert into vorta_mat.grupo (codigo_familia, codigo_grupo, descricao) values
    (10, 1, 'CORTES TRASEIRO'),
    (10, 2, 'CORTES DIANTEIRO'),
    (10, 3, 'QUARTOS COM OSSO'),
    (20, 1, 'CONGELADOS PORCIONADOS');

insert into vorta_mat.material (codigo_material, descricao, codigo_familia, codigo_grupo, tipo_material) values
    (1101, 'PICANHA BOVINA', 10, 1, 'P'),
    (1102, 'CONTRA-FILE BOVINO', 10, 1, 'P'),
    (1103, 'ALCATRA BOVINA', 10, 1, 'P'),
    (1104, 'FRALDINHA BOVINA', 10, 1, 'P'),
    (1105, 'MAMINHA BOVINA', 10, 1, 'P'),
    (1106, 'ACEM BOVINO', 10, 2, 'P'),
    (1107, 'PATINHO BOVINO', 10, 1, 'P'),
    (2201, 'HAMBURGUER BOVINO', 20, 1, 'P'),
    (2202, 'CARNE MOIDA BOVINA', 20, 1, 'P'),
    (3301, 'TRASEIRO BOVINO', 10, 3, 'P'),
    (3302, 'DIANTEIRO BOVINO', 10, 3, 'P');

insert into vorta_ven.linha (sequencial_linha, descricao, produto_terceiro, origem, local_embarque,
                             habilita_peps, dias_alerta_peps, dias_bloqueio_peps,
                             valida_palletizacao_expedicao) values
    (1, 'CORTES DESOSSADOS RESFRIADOS', 0, 'D', 1, 1, 20, 40, 0),
    (2, 'INDUSTRIALIZADOS CONGELADOS', 0, 'I', 1, 2, 60, 120, 0),
    (3, 'QUARTOS E CARCACAS', 0, 'T', 2, null, null, null, 0);

insert into vorta_ven.embalagem (id_embalagem, descricao, peso_embalagem) values
    (1, 'CAIXA PAPELAO 30KG + SACO VACUO', 0.850),
    (2, 'CAIXA PAPELAO 12KG', 0.450),
    (3, 'SACO DE ALGODAO (QUARTO)', 0.300);

-- Weights: peso_liquido is the nominal net weight of one box (or piece),
-- peso_bruto the same with its packaging.
insert into vorta_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, codigo_material,
                               tipo_unidade_medida, peso_liquido, peso_bruto, percentual_limite_peso,
                               permite_peso_padrao, tipo_classificacao, tipo_peca, quarto_traseiro,
                               permite_tendal, movimentacao_producao, forma_movimentacao, emitir_etiqueta,
                               dias_validade, sexo, validar_limite_peso, tipo_limite_peso,
                               peso_exped_minimo, peso_exped_maximo, utiliza_gancheira, tara_carretilha,
                               codigo_barra, especie_volume, id_embalagem, descricao_etiqueta)
values
    (101, 101, 'PICANHA BOVINA RESFRIADA EMBALADA A VACUO CX 18KG', 1, 1101, 'P', 18.000, 18.850, 15,
          0, 'DES', 5, 0, 0, 'A', 'E', 1, 60, null, 1, 'L', 12.000, 24.000, 0, null,
          '7898450001011', 'CX', 1, 'PICANHA BOVINA'),
    (102, 102, 'CONTRA-FILE BOVINO RESFRIADO EMBALADO A VACUO CX 25KG', 1, 1102, 'P', 25.000, 25.850, 15,
          0, 'DES', 5, 0, 0, 'A', 'E', 1, 60, null, 1, 'L', 18.000, 32.000, 0, null,
          '7898450001028', 'CX', 1, 'CONTRA-FILE BOVINO'),
    (103, 103, 'ALCATRA BOVINA RESFRIADA EMBALADA A VACUO CX 25KG', 1, 1103, 'P', 25.000, 25.850, 15,
          0, 'DES', 5, 0, 0, 'A', 'E', 1, 60, null, 1, 'L', 18.000, 32.000, 0, null,
          '7898450001035', 'CX', 1, 'ALCATRA BOVINA'),
    (104, 104, 'FRALDINHA BOVINA RESFRIADA EMBALADA A VACUO CX 20KG', 1, 1104, 'P', 20.000, 20.850, 15,
          0, 'DES', 5, 0, 0, 'A', 'E', 1, 60, null, 1, 'L', 14.000, 26.000, 0, null,
          '7898450001042', 'CX', 1, 'FRALDINHA BOVINA'),
    (105, 105, 'MAMINHA BOVINA RESFRIADA EMBALADA A VACUO CX 20KG', 1, 1105, 'P', 20.000, 20.850, 15,
          0, 'DES', 5, 0, 0, 'A', 'E', 1, 60, null, 1, 'L', 14.000, 26.000, 0, null,
          '7898450001059', 'CX', 1, 'MAMINHA BOVINA'),
    (106, 106, 'ACEM BOVINO RESFRIADO EMBALADO A VACUO CX 28KG', 1, 1106, 'P', 28.000, 28.850, 15,
          0, 'DES', 5, 0, 0, 'A', 'E', 1, 60, null, 1, 'L', 20.000, 34.000, 0, null,
          '7898450001066', 'CX', 1, 'ACEM BOVINO'),
    (107, 107, 'PATINHO BOVINO RESFRIADO EMBALADO A VACUO CX 25KG', 1, 1107, 'P', 25.000, 25.850, 15,
          0, 'DES', 5, 0, 0, 'A', 'E', 1, 60, null, 1, 'L', 18.000, 32.000, 0, null,
          '7898450001073', 'CX', 1, 'PATINHO BOVINO'),
    (201, 201, 'HAMBURGUER BOVINO CONGELADO 56G CX 36UN', 2, 2201, 'U', 2.016, 2.466, null,
          1, 'IND', 5, 0, 0, 'A', 'E', 1, 365, null, 0, null, null, null, 0, null,
          '7898450002018', 'CX', 2, 'HAMBURGUER BOVINO 56G'),
    (202, 202, 'CARNE MOIDA BOVINA CONGELADA 500G CX 24UN', 2, 2202, 'U', 12.000, 12.450, null,
          1, 'IND', 5, 0, 0, 'A', 'E', 1, 365, null, 0, null, null, null, 0, null,
          '7898450002025', 'CX', 2, 'CARNE MOIDA BOVINA 500G'),
    (301, 301, 'TRASEIRO BOVINO ESPECIAL RESFRIADO (QUARTO)', 3, 3301, 'P', 80.000, 80.300, 20,
          0, 'CCO', 1, 1, 1, 'A', 'E', 1, 15, 'M', 0, null, null, null, 1, 1.200,
          '7898450003015', 'PC', 3, 'TRASEIRO BOVINO'),
    (302, 302, 'DIANTEIRO BOVINO RESFRIADO (QUARTO)', 3, 3302, 'P', 65.000, 65.300, 20,
          0, 'CCO', 2, 0, 1, 'A', 'E', 1, 15, 'M', 0, null, null, null, 1, 1.200,
          '7898450003022', 'PC', 3, 'DIANTEIRO BOVINO');

insert into vorta_ven.produto_ean (sequencial_produto, codigo_empresa, codigo_ean)
select p.sequencial_produto, e.codigo_empresa, p.codigo_barra
  from vorta_ven.produto p
 cross join vorta_fis.empresa e;

-- Barcode layouts, chosen by the length of the code read:
--   11 characters: the box number alone (typed or read from the small label);
--   40 characters: EAN-13 (1-13), box number (14-24), net weight without the
--   decimal point (25-30), its number of decimals (31), production date
--   YYMMDD (32-37) and units in the box (38-40).
insert into vorta_pcp.parametro_codigo_barras (id_parametro_codigo_barras, descricao, campo_chave) values
    (1, 'NUMERO DA CAIXA', 11),
    (2, 'ETIQUETA DE CAIXA PADRAO SERRA DOURADA', 40);

insert into vorta_pcp.item_parametro_codigo_barras (id_parametro_codigo_barras, coluna_relacionada,
                                                    posicao, qtd_digitos) values
    (1, 'NUMERO_CAIXA', 1, 11),
    (2, 'EAN13', 1, 13),
    (2, 'NUMERO_CAIXA', 14, 11),
    (2, 'PESO_LIQUIDO', 25, 6),
    (2, 'NUMERO_DECIMAIS', 31, 1),
    (2, 'DATA_PRODUCAO', 32, 6),
    (2, 'QUANTIDADE', 38, 3);

insert into vorta_pcp.parametro_lote (id_parametro_lote, codigo_empresa, numero_lote, descricao,
                                      origem, operacao, sobra_producao, permiti_expedir_sobra) values
    (1, 1, 1, 'PRODUCAO DESOSSA', 'D', 'PR', 0, 0),
    (2, 1, 2, 'PRODUCAO INDUSTRIALIZADOS', 'I', 'PR', 0, 0),
    (3, 1, 3, 'QUARTEIO TENDAL', 'T', 'PR', 0, 0),
    (4, 2, 1, 'PRODUCAO DESOSSA', 'D', 'PR', 0, 0);
