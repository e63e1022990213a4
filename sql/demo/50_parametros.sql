-- Sales and production parameters of both plants.  Barretos ships by reader
-- and by scale; Rondonópolis by reader only.

insert into vorta_ven.parametros (
    codigo_empresa, tipo_expedicao, utiliza_peso_minimo, tipo_balanca_expedicao,
    impressao_etiqueta_automatico, sleep_toledo, imprime_peso_bruto_romaneio, solicita_placa_expedicao,
    diretorio_arquivo_armazenagem, utiliza_remessa_armazenagem, imprimir_data_abate_etiqueta,
    incluir_devolucao_peps, utiliza_selo_fiscal, confirma_peso_expedicao_tendal,
    id_auto_texto_exped_logistica, desabilitar_pesagem_balancao, email_dest_exped_logistica,
    percentual_tolerancia_carga, permite_pesagem_mult_romaneio, peso_maximo_balancao, peso_minimo_balancao,
    sequencial_transportadora, utiliza_controle_csn, versao_xml_nfe, expede_produto_terceiro,
    exibe_opcao_nao_aceita_encerra, peso_minimo_expedicao, peso_maximo_expedicao, peso_limite_expedicao,
    trava_data_validade_expedicao, limite_dias_entrega, validar_producao_expedicao, utiliza_etiqueta_rast,
    dias_alerta_peps, dias_bloqueio_peps, validar_sexo_produto_expedicao, desab_estabilizacao_pesagem,
    solicita_data_abate, imprime_etq_cliente_expedicao, almoxarifado_devolucao, almoxarifado_padrao,
    manter_marcado_f4_expedicao, expedir_com_uma_dev_pendente, ativa_controle_log_etiqueta,
    utiliza_layout_carne_osso_exp, codigo_almoxarifado_expedicao)
values
    (1, 'B', 0, 'TOLEDO',
     0, 300, 1, 0,
     null, 0, 0,
     0, 0, 0,
     1, 0, 'logistica@serradourada.example',
     5, 0, 150, 150,
     null, 0, '4.00', 0,
     1, 5, 5, 10,
     0, 5, 0, 0,
     20, 40, 0, 0,
     0, 'N', 13, 11,
     0, 0, 1,
     0, 11),
    (2, 'L', 0, null,
     0, null, 1, 0,
     null, 0, 0,
     0, 0, 0,
     null, 0, 'logistica.roo@serradourada.example',
     5, 0, 150, 150,
     501, 0, '4.00', 0,
     1, 5, 5, 10,
     0, 5, 0, 0,
     20, 40, 0, 0,
     0, 'N', 23, 21,
     0, 0, 1,
     0, 21);

insert into vorta_pcp.parametros (
    codigo_empresa, expedicao, estorno_expedicao, tp_mov_expedicao_ajuste_saida, tp_mov_expedicao_ajuste_entda,
    utiliza_estocagem_producao, utiliza_estocagem_miudos, producao, miudos, desossa,
    hora_inicio_dia, hora_transacao, tipo_mov_quarteio_entrada, tipo_mov_quarteio_saida,
    tara_carretilha, tara_gancheira, estorno_entrada, utiliza_quebra_frio_expedicao,
    imprime_etiq_estoque_quartos, utiliza_quarteio_expedicao)
values
    (1, 51, 52, 53, 54, 0, 0, 1, null, 1, '05:00', '05:00', 61, 62, 1.200, 25.000, 55, 0, 0, 0),
    (2, 51, 52, 53, 54, 0, 0, 1, null, 1, '05:00', '05:00', 61, 62, 1.200, 25.000, 55, 0, 0, 0);
