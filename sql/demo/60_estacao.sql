-- Peripherals of the demo station "DEMO-ESTACAO".
--
-- Barretos (company 1): keyboard-emulating reader, a label printer on raw
-- TCP 127.0.0.1:9100 and one network scale on 127.0.0.1 read by the generic
-- frame routine (port 9301 here; tools/demo.sh starts the scale simulator
-- on a free port and writes that port here on every start).  Scale frame: STX (char 2), a status character
-- ('S' = stable, anything else = moving), the net weight as 6 digits with 3
-- implied decimals, CR (char 13); e.g. STX 'S' '018420' CR = 18.420 kg.
-- Rondonópolis (company 2): reader only, no scale port.

insert into vorta_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso,
                               posicao_inicio_seq_pesagem, tamanho_seq_pesagem) values
    (1, 'LIDER', 'F', 0, null, null),
    (2, 'TOLEDO', 'G', 0, null, null),
    (3, 'DIGITRON', 'F', 0, null, null);

insert into vorta_pcp.parametro_balanca (
    id_parametro_balanca, codigo_empresa, estacao, balanca,
    armazena_buffer, bits_dados, bits_parada, bits_segundos, caracter_estab, caracter_zerada,
    casas_decimais_arredonda_peso, controle_fluxo, fim_string, inicio_string, intervalo_peso,
    numero_decimais, paridade, porta, posicoes_estab, posicoes_peso, quantidade_verificacao_peso,
    sleep, tamanho_string, utiliza_estabilizacao_balanca, variacao_verificacao_peso,
    utiliza_estabilizacao_balancao,
    tipo_leitor, porta_leitor, ativa_leitor_2, utiliza_leitor_ph,
    usa_spool_impressao_etiqueta, terminal_sem_porta_serial, utiliza_rfid,
    porta_impressora_1, porta_impressora_2, terminal_dif, resolucao_impressora_zebra)
values
    (1, 1, 'DEMO-ESTACAO', 'TOLEDO',
     0, 8, 1, 9600, 'S', 'M',
     3, 'NENHUM', 13, 2, 0,
     3, 'NENHUM', null, 2, 3, 3,
     0, 6, 1, 0,
     1,
     'T', null, 0, 0,
     0, 0, 0,
     '127.0.0.1:9100', null, 0, '1'),
    (2, 2, 'DEMO-ESTACAO', null,
     0, null, null, null, null, null,
     null, null, null, null, null,
     null, null, null, null, null, null,
     null, null, 1, null,
     1,
     'T', null, 0, 0,
     0, 1, 0,
     '127.0.0.1:9100', null, 0, '1');

insert into vorta_pcp.parametro_balanca_item (
    id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, descricao_balanca,
    bits_dados, bits_parada, bits_segundos, caracter_estab, caracter_zerada, controle_fluxo,
    fim_string, inicio_string, numero_decimais, paridade, porta, posicoes_estab, posicoes_peso,
    quantidade_verificacao_peso, sleep, tamanho_string, utiliza_estabilizacao_balanca,
    forma_envio_peso, tamanho_buffer, comando_leitura_balanca, protocolo_captura_peso,
    comunicacao, ip, ip_porta, detectar_porta_serial)
values
    (1, 1, 2, 1, 'BALANCA PLATAFORMA DOCA 01',
     8, 1, 9600, 'S', 'M', 'NENHUM',
     13, 2, 3, 'NENHUM', null, 2, 3,
     3, 0, 6, 1,
     0, 0, null, 0,
     'I', '127.0.0.1', 9301, 0);
