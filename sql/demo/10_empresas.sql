-- Frigorífico Serra Dourada: one beef packer, two plants (companies 1 and 2),
-- with their global, sales and production settings.

insert into vorta_fis.pais (id_pais, codigo_pais, descricao) values
    (1, 55, 'BRASIL'),
    (2, 5860, 'PARAGUAI');

insert into vorta_mat.estado (uf, nome) values
    ('.', 'NAO INFORMADO'),
    ('AC', 'ACRE'), ('AL', 'ALAGOAS'), ('AP', 'AMAPA'), ('AM', 'AMAZONAS'), ('BA', 'BAHIA'),
    ('CE', 'CEARA'), ('DF', 'DISTRITO FEDERAL'), ('ES', 'ESPIRITO SANTO'), ('GO', 'GOIAS'),
    ('MA', 'MARANHAO'), ('MT', 'MATO GROSSO'), ('MS', 'MATO GROSSO DO SUL'), ('MG', 'MINAS GERAIS'),
    ('PA', 'PARA'), ('PB', 'PARAIBA'), ('PR', 'PARANA'), ('PE', 'PERNAMBUCO'), ('PI', 'PIAUI'),
    ('RJ', 'RIO DE JANEIRO'), ('RN', 'RIO GRANDE DO NORTE'), ('RS', 'RIO GRANDE DO SUL'),
    ('RO', 'RONDONIA'), ('RR', 'RORAIMA'), ('SC', 'SANTA CATARINA'), ('SP', 'SAO PAULO'),
    ('SE', 'SERGIPE'), ('TO', 'TOCANTINS');

insert into vorta_fin.cidade (codigo_cidade, descricao, codigo_municipio_ibge, uf) values
    (1, 'BARRETOS', 3505500, 'SP'),
    (2, 'RONDONOPOLIS', 5107602, 'MT'),
    (3, 'SAO PAULO', 3550308, 'SP'),
    (4, 'RIBEIRAO PRETO', 3543402, 'SP'),
    (5, 'UBERLANDIA', 3170206, 'MG'),
    (6, 'CUIABA', 5103403, 'MT');

insert into vorta_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, id_pais, sif,
                               endereco, bairro, cidade, uf, cep, inscricao_estadual, telefone, fax) values
    (1, 'FRIGORIFICO SERRA DOURADA LTDA - BARRETOS', 'SERRA DOURADA BARRETOS', '48392715000163', 1, 2583,
        'ROD. BRIGADEIRO FARIA LIMA, KM 428', 'DISTRITO INDUSTRIAL', 'BARRETOS', 'SP', '14783000',
        '204117386110', '1733226400', '1733226401'),
    (2, 'FRIGORIFICO SERRA DOURADA LTDA - RONDONOPOLIS', 'SERRA DOURADA RONDONOPOLIS', '48392715000244', 1, 4107,
        'ROD. BR-364, KM 212', 'ZONA RURAL', 'RONDONOPOLIS', 'MT', '78740000',
        '133509214', '6634117700', null);

insert into vorta_fis.modalidade_frete_nfe (codigo_modalidade_frete, descricao) values
    (0, 'CONTRATACAO DO FRETE POR CONTA DO REMETENTE (CIF)'),
    (1, 'CONTRATACAO DO FRETE POR CONTA DO DESTINATARIO (FOB)'),
    (2, 'CONTRATACAO DO FRETE POR CONTA DE TERCEIROS'),
    (3, 'TRANSPORTE PROPRIO POR CONTA DO REMETENTE'),
    (4, 'TRANSPORTE PROPRIO POR CONTA DO DESTINATARIO'),
    (9, 'SEM OCORRENCIA DE TRANSPORTE');

insert into vorta.config_vorta (arquivo_balanca_expedicao, utiliza_validacao_carga_exped,
                                versao_controle_estoque, forma_faturamento, estoque_on_line,
                                solicita_senha_expedicao, numero_caixa_expedicao_manual,
                                codigo_pais_empresa, codigo_funcao_motorista, calculo_faturamento,
                                ordem_carregamento_romaneio, contrato_exportacao,
                                utiliza_rastreabilidade, imprimir_etq_quarteio,
                                fixar_tara_expedicao, filtra_tipo_embarque_expedicao)
values (null, 0, 1, 'R', 0, 0, 1, null, 10, null, 0, 'O', 0, 0, 1, 0);

insert into vorta.auto_texto (id_auto_texto, descricao, assunto, mensagem) values
    (1, 'LIBERACAO DE CARGA ACIMA DA CAPACIDADE', 'Carga liberada acima da capacidade - placa <PLACA_VEICULO>',
     'A carga do veículo <PLACA_VEICULO> foi liberada acima da capacidade.' || chr(13) || chr(10)
     || 'Peso do romaneio: <PESO_ROMANEIO> kg' || chr(13) || chr(10)
     || 'Capacidade do veículo: <CAPACIDADE_CARGA_VEICULO> kg' || chr(13) || chr(10)
     || 'Tara do veículo: <TARA_VEICULO> kg' || chr(13) || chr(10)
     || 'Diferença: <DIFERENCA_PESO_ROMANEIO> kg' || chr(13) || chr(10)
     || 'Motivo: <MOTIVO_LIBERACAO>');

insert into vorta.processo_notificacao (id_processo_notificacao, descricao, remetente_default) values
    (5, 'DIVERGENCIA DE CARGA NA EXPEDICAO', 'expedicao@serradourada.example');

-- Movement types named by the production parameters.
insert into vorta_mat.tipo_movimentacao (id_tipo_movimentacao, descricao, especie_relacionada) values
    (1,  'ENTRADA PRODUCAO', 'PRD'),
    (51, 'SAIDA EXPEDICAO', 'EXP'),
    (52, 'ENTRADA ESTORNO EXPEDICAO', 'EXP'),
    (53, 'AJUSTE SAIDA QUEBRA DE PESO', 'AJS'),
    (54, 'AJUSTE ENTRADA QUEBRA DE PESO', 'AJE'),
    (55, 'ESTORNO ENTRADA PRODUCAO', 'PRD'),
    (61, 'ENTRADA QUARTEIO', 'QUA'),
    (62, 'SAIDA QUARTEIO', 'QUA');

insert into vorta_pec.parametros (codigo_empresa, habilitado_ue) values (1, 1), (2, 0);

insert into vorta_pcp.parametro_numero_etiqueta (codigo_empresa, imprime_empresa, formato_numero_caixa) values
    (1, 0, '00000000000'),
    (2, 0, '00000000000');

insert into vorta_ven.parametro_exportacao (codigo_empresa, mascara_numero_container,
                                            percent_tolerancia_expedicao, peso_tolerancia_expedicao,
                                            tipo_tolerancia_expedicao, desativar_tolerancia_expedicao) values
    (1, 'LLLL 000000-0', 2, 50, 'P', 0);
