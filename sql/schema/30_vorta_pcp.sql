-- Schema vorta_pcp: production — boxes in stock (lote_entrada), production
-- and station parameters, scales, pallets, shelves, quartering, stoppages,
-- label packages.
--
-- Names chosen here for columns and tables the ERP leaves unnamed:
--   parametros.validar_padrao_etq_rastreab, padrao_etiqueta_rastreabilidade
--                                   traceability-label check and pattern ('A'/'N')
--   parametro_balanca.trocar_prod_balanca_zerada
--   pallet.sequencial_produto, prateleira.sequencial_produto
--   motivo_paralisacao.observacao
--   quarteio: codigo_almoxarifado, id_endereco_almoxarifado, sequencial_produto,
--     data, usuario, id_linha_producao, sequencial_pedido, nome_terminal,
--     id_tabela_pcp
--   linha_producao: descricao, tipo_processo, ativo, codigo_empresa
--   usuario_linha_producao(usuario, id_linha_producao)
--   tabela_pcp: origem, id_linha_producao
--   historico_horas_tabela_pcp.id_historico_horas_tabela_pcp, data_inicio
--   parametro_quarteio_especie(id_especie, sequencial_produto)
--   familia.codigo_familia, descricao; familia_materia_prima.codigo_familia
--   analise_laboratorial_op.id_analise_laboratorial
--   analise_tipo_destino.id_analise_tipo
--   recepcao_item_rastreado.id_recepcao_item_rastreado,
--     id_item_recepcao_produto, id_registro_abate
--   setor(id_setor, descricao), motivo_bloqueio(id_motivo_bloqueio, descricao),
--   hist_bloqueio_lote_entrada.id_hist_bloqueio_lote_entrada, id_setor,
--     id_motivo_bloqueio                  sources of the block messages
--   item_lote_devolucao(id_item_lote_devolucao, id_lote_entrada, liberado,
--     data_inicio_processo, data_fim_processo)
--                                   return processes of a box

-- Sequences ---------------------------------------------------------------
create sequence vorta_pcp.sq_numero_caixa;
create sequence vorta_pcp.sq_lote_entrada;
create sequence vorta_pcp.sq_quarteio;
create sequence vorta_pcp.sq_paralisacao;
create sequence vorta_pcp.sq_motivo_paralisacao;
create sequence vorta_pcp.sq_arquivos_grf_impressao;

-- Parameters --------------------------------------------------------------
create table vorta_pcp.parametros (
    codigo_empresa                  bigint primary key,
    expedicao                       bigint,
    estorno_expedicao               bigint,
    tp_mov_expedicao_ajuste_saida   bigint,
    tp_mov_expedicao_ajuste_entda   bigint,
    utiliza_estocagem_producao      integer not null default 0,
    utiliza_estocagem_miudos        integer not null default 0,
    producao                        bigint,
    miudos                          bigint,
    desossa                         bigint,
    hora_inicio_dia                 varchar(5),
    hora_transacao                  varchar(5),
    sql_codigo_barras               text,
    sql_carne_com_osso              text,
    tipo_mov_quarteio_entrada       bigint,
    tipo_mov_quarteio_saida         bigint,
    layout_quarteio                 bigint,
    layout_gancheira                bigint,
    tara_carretilha                 numeric(15,3),
    tara_gancheira                  numeric(15,3),
    estorno_entrada                 bigint,
    utiliza_quebra_frio_expedicao   integer not null default 0,
    imprime_etiq_estoque_quartos    integer not null default 0,
    utiliza_quarteio_expedicao      integer not null default 0,
    validar_padrao_etq_rastreab     integer not null default 0,
    padrao_etiqueta_rastreabilidade varchar(1)
);

-- Scale models.
create table vorta_pcp.balanca (
    id_balanca                 bigint primary key,
    nome_modelo_balanca        varchar(30) not null,
    rotina                     varchar(1) check (rotina in ('G', 'F')),
    forma_envio_peso           integer,
    posicao_inicio_seq_pesagem integer,
    tamanho_seq_pesagem        integer
);

-- Peripherals of one station of one company.
create table vorta_pcp.parametro_balanca (
    id_parametro_balanca           bigint primary key,
    codigo_empresa                 bigint not null,
    estacao                        varchar(60) not null,
    balanca                        varchar(30),
    -- scale line (an item of the station may override each of these)
    armazena_buffer                integer,
    bits_dados                     integer,
    bits_parada                    numeric(3,1),
    bits_segundos                  integer,
    caracter_estab                 varchar(1),
    caracter_zerada                varchar(1),
    casas_decimais_arredonda_peso  integer,
    controle_fluxo                 varchar(10),
    fim_string                     integer,
    inicio_string                  integer,
    intervalo_peso                 integer,
    mascara_string_peso            varchar(60),
    numero_decimais                integer,
    paridade                       varchar(10),
    porta                          varchar(60),
    posicoes_estab                 integer,
    posicoes_peso                  integer,
    quantidade_verificacao_peso    integer,
    sleep                          integer,
    tamanho_string                 integer,
    utiliza_estabilizacao_balanca  integer,
    variacao_verificacao_peso      numeric(15,3),
    utiliza_estabilizacao_balancao integer,
    trocar_prod_balanca_zerada     integer,
    -- readers
    porta_leitor                   varchar(60),
    tipo_leitor                    varchar(1),
    string_inicio_leitor           varchar(20),
    string_fim_leitor              varchar(20),
    bits_segundos_leitor           integer,
    bits_dados_leitor              integer,
    bits_parada_leitor             numeric(3,1),
    paridade_leitor                varchar(10),
    controle_fluxo_leitor          varchar(10),
    enviar_feedback_leitor_serial  integer,
    ativa_leitor_2                 integer,
    porta_leitor_2                 varchar(60),
    tipo_leitor_2                  varchar(1),
    string_inicio_leitor_2         varchar(20),
    string_fim_leitor_2            varchar(20),
    bits_segundos_leitor_2         integer,
    bits_dados_leitor_2            integer,
    bits_parada_leitor_2           numeric(3,1),
    paridade_leitor_2              varchar(10),
    controle_fluxo_leitor_2        varchar(10),
    env_feedback_leitor_serial_2   integer,
    -- pH meter
    porta_leitor_ph                varchar(60),
    tipo_leitor_ph                 varchar(1),
    bits_segundos_leitor_ph        integer,
    bits_dados_leitor_ph           integer,
    bits_parada_leitor_ph          numeric(3,1),
    paridade_leitor_ph             varchar(10),
    controle_fluxo_leitor_ph       varchar(10),
    utiliza_leitor_ph              integer,
    string_inicio_leitor_ph        varchar(20),
    string_fim_leitor_ph           varchar(20),
    tamanho_medicao_ph             integer,
    posicao_inicio_medicao_ph      integer,
    numero_decimais_medicao_ph     integer,
    -- printing and station
    usa_spool_impressao_etiqueta   integer,
    terminal_sem_porta_serial      integer,
    utiliza_rfid                   integer,
    porta_impressora_1             varchar(255),
    porta_impressora_2             varchar(255),
    terminal_dif                   integer,
    resolucao_impressora_zebra     varchar(1),
    -- carcass classification equipment
    equip_clas_confirmacao_auto    integer,
    equip_clas_carc_ini_str        varchar(20),
    equip_clas_carc_fim_str        varchar(20),
    equip_clas_porta               varchar(60),
    equip_clas_bits_segundos       integer,
    equip_clas_bits_dados          integer,
    equip_clas_bits_parada         numeric(3,1),
    equip_clas_paridade            varchar(10),
    equip_clas_controle_fluxo      varchar(10),
    equip_clas_inicio_toucinho     integer,
    equip_clas_tamanho_toucinho    integer,
    equip_clas_inicio_lombo        integer,
    equip_clas_tamanho_lombo       integer,
    equip_clas_inicio_pcm          integer,
    equip_clas_tamanho_pcm         integer,
    unique (codigo_empresa, estacao)
);

-- One scale of a station.
create table vorta_pcp.parametro_balanca_item (
    id_parametro_balanca_item      bigint primary key,
    id_parametro_balanca           bigint not null references vorta_pcp.parametro_balanca,
    id_balanca                     bigint references vorta_pcp.balanca,
    padrao                         integer,
    descricao_balanca              varchar(60),
    armazena_buffer                integer,
    bits_dados                     integer,
    bits_parada                    numeric(3,1),
    bits_segundos                  integer,
    caracter_estab                 varchar(1),
    caracter_zerada                varchar(1),
    casas_decimais_arredonda_peso  integer,
    controle_fluxo                 varchar(10),
    fim_string                     integer,
    inicio_string                  integer,
    intervalo_peso                 integer,
    mascara_string_peso            varchar(60),
    numero_decimais                integer,
    paridade                       varchar(10),
    porta                          varchar(60),
    posicoes_estab                 integer,
    posicoes_peso                  integer,
    quantidade_verificacao_peso    integer,
    sleep                          integer,
    tamanho_string                 integer,
    utiliza_estabilizacao_balanca  integer,
    variacao_verificacao_peso      numeric(15,3),
    forma_envio_peso               integer,
    posicao_inicio_seq_pesagem     integer,
    tamanho_seq_pesagem            integer,
    tamanho_buffer                 integer,
    comando_leitura_balanca        integer,
    protocolo_captura_peso         integer,
    comunicacao                    varchar(1) check (comunicacao in ('S', 'I')),
    ip                             varchar(255),
    ip_porta                       integer,
    detectar_porta_serial          integer
);
create index parametro_balanca_item_pai on vorta_pcp.parametro_balanca_item (id_parametro_balanca);

create table vorta_pcp.parametro_lote (
    id_parametro_lote     bigint primary key,
    codigo_empresa        bigint,
    numero_lote           bigint,
    descricao             varchar(100),
    origem                varchar(1),
    operacao              varchar(2),
    sobra_producao        integer not null default 0,
    permiti_expedir_sobra integer not null default 0
);

create table vorta_pcp.parametro_numero_etiqueta (
    codigo_empresa      bigint primary key,
    imprime_empresa     integer not null default 0,
    formato_numero_caixa varchar(30)
);

-- Barcode layouts: one per code length.
create table vorta_pcp.parametro_codigo_barras (
    id_parametro_codigo_barras bigint primary key,
    descricao                  varchar(100),
    campo_chave                integer not null
);

create table vorta_pcp.item_parametro_codigo_barras (
    id_parametro_codigo_barras bigint not null references vorta_pcp.parametro_codigo_barras,
    coluna_relacionada         varchar(30) not null
                               check (coluna_relacionada in ('NUMERO_CAIXA', 'CODIGO_FABRICA',
                                      'QUANTIDADE', 'EAN13', 'NUMERO_DECIMAIS',
                                      'PESO_LIQUIDO', 'DATA_PRODUCAO')),
    posicao                    integer not null,
    qtd_digitos                integer not null,
    primary key (id_parametro_codigo_barras, coluna_relacionada)
);

-- Production lines, orders, families ---------------------------------------
create table vorta_pcp.linha_producao (
    id_linha_producao            bigint primary key,
    descricao                    varchar(100),
    tipo_processo                varchar(1),
    ativo                        integer not null default 1,
    codigo_empresa               bigint,
    codigo_almoxarifado_producao bigint,
    id_endereco_almoxarifado     bigint,
    codigo_fabrica               bigint
);

create table vorta_pcp.usuario_linha_producao (
    usuario           varchar(63) not null,
    id_linha_producao bigint not null references vorta_pcp.linha_producao,
    primary key (usuario, id_linha_producao)
);

create table vorta_pcp.tabela_pcp (
    id_tabela_pcp     bigint primary key,
    origem            varchar(1),
    situacao          varchar(1),
    id_linha_producao bigint references vorta_pcp.linha_producao
);

create table vorta_pcp.historico_horas_tabela_pcp (
    id_historico_horas_tabela_pcp bigint generated by default as identity primary key,
    id_tabela_pcp                 bigint not null references vorta_pcp.tabela_pcp,
    data_inicio                   timestamp(0),
    data_fim                      timestamp(0)
);

create table vorta_pcp.familia (
    codigo_familia             bigint primary key,
    descricao                  varchar(100),
    referencia_rastreabilidade integer
);

create table vorta_pcp.familia_materia_prima (
    codigo_familia  bigint not null references vorta_pcp.familia,
    codigo_material bigint not null,
    primary key (codigo_familia, codigo_material)
);

create table vorta_pcp.parametro_quarteio_especie (
    id_especie         bigint not null,
    sequencial_produto bigint not null,
    primary key (id_especie, sequencial_produto)
);

create table vorta_pcp.parametro_quarteio_linha (
    sequencial_produto bigint not null,
    id_linha_abate     bigint not null,
    primary key (sequencial_produto, id_linha_abate)
);

-- Pallets and shelves --------------------------------------------------------
create table vorta_pcp.pallet (
    id_pallet             bigint primary key,
    desmontar_automatico  integer not null default 0,
    tipo                  varchar(1),
    sequencial_produto    bigint
);

create table vorta_pcp.prateleira (
    id_prateleira      bigint primary key,
    corredor           varchar(10),
    numero_prateleira  varchar(10),
    sequencial_produto bigint
);

create table vorta_pcp.item_prateleira (
    id_item_prateleira bigint primary key,
    id_prateleira      bigint not null references vorta_pcp.prateleira,
    nivel              integer,
    posicao            integer,
    id_lote_entrada    bigint
);
create index item_prateleira_lote on vorta_pcp.item_prateleira (id_lote_entrada);

-- Boxes in stock ----------------------------------------------------------
-- One row per production box (label).  A box is in stock while expedido = 0
-- and cancelado = 0; the booking that ships it is id_item_pedido_lote.
create table vorta_pcp.lote_entrada (
    id_lote_entrada              bigint primary key default nextval('vorta_pcp.sq_lote_entrada'),
    numero_caixa                 varchar(30) not null,
    sequencial_produto           bigint not null,
    peso                         numeric(15,3),
    peso_expedido                numeric(15,3),
    peso_base_quebra             numeric(15,3),
    data_producao                timestamp(0),
    data_impressa                timestamp(0),
    data_validade                timestamp(0),
    data_abate                   timestamp(0),
    expedido                     integer not null default 0,
    cancelado                    integer not null default 0,
    bloqueado                    integer not null default 0,
    codigo_almoxarifado          bigint,
    id_endereco_almoxarifado     bigint,
    quantidade                   numeric(15,3),
    numero_lote                  varchar(30),
    id_parametro_lote            bigint references vorta_pcp.parametro_lote,
    tara_total                   numeric(15,3),
    tara_embalagem               numeric(15,3),
    tara_caixa                   numeric(15,3),
    id_pallet                    bigint references vorta_pcp.pallet,
    id_pallet_expedicao          bigint references vorta_pcp.pallet,
    id_gancheira                 bigint,
    id_item_pedido_lote          bigint,
    id_item_lote_devolucao       bigint,
    origem                       varchar(1),
    liberado                     integer not null default 1,
    codigo_sif                   bigint,
    id_tabela_pcp                bigint,
    procedencia                  bigint,
    id_ordem_venda               bigint,
    item_pedido_lote_armazenagem bigint,
    id_lote_anterior             bigint references vorta_pcp.lote_entrada,
    quarteio                     integer not null default 0,
    expedicao                    integer not null default 0,
    producao                     integer not null default 0,
    reimpressao                  integer not null default 0,
    reprocessamento              integer not null default 0,
    tipo_embalagem               integer,
    id_idioma                    bigint,
    id_linha_producao            bigint references vorta_pcp.linha_producao,
    tipo_movimento               bigint,
    especie_movimento            varchar(3),
    nome_terminal                varchar(60)
);
create index lote_entrada_numero_caixa on vorta_pcp.lote_entrada (numero_caixa);
create index lote_entrada_pallet on vorta_pcp.lote_entrada (id_pallet);
create index lote_entrada_gancheira on vorta_pcp.lote_entrada (id_gancheira);
create index lote_entrada_item_pedido_lote on vorta_pcp.lote_entrada (id_item_pedido_lote);

create table vorta_pcp.lote_entrada_estorno (
    id_lote_entrada_estorno bigint generated by default as identity primary key,
    numero_caixa            varchar(30) not null,
    data_estorno            timestamp(0) default localtimestamp(0),
    usuario_estorno         varchar(63)
);
create index lote_entrada_estorno_caixa on vorta_pcp.lote_entrada_estorno (numero_caixa);

create table vorta_pcp.item_lote_devolucao (
    id_item_lote_devolucao bigint primary key,
    id_lote_entrada        bigint not null references vorta_pcp.lote_entrada,
    liberado               integer not null default 0,
    data_inicio_processo   timestamp(0),
    data_fim_processo      timestamp(0)
);
create index item_lote_devolucao_lote on vorta_pcp.item_lote_devolucao (id_lote_entrada);

create table vorta_pcp.setor (
    id_setor  bigint primary key,
    descricao varchar(100)
);

create table vorta_pcp.motivo_bloqueio (
    id_motivo_bloqueio bigint primary key,
    descricao          varchar(100)
);

create table vorta_pcp.hist_bloqueio_lote_entrada (
    id_hist_bloqueio_lote_entrada bigint generated by default as identity primary key,
    id_lote_entrada               bigint not null references vorta_pcp.lote_entrada,
    bloqueado                     integer not null,
    data_operacao                 timestamp(0) not null default localtimestamp(0),
    id_setor                      bigint references vorta_pcp.setor,
    id_motivo_bloqueio            bigint references vorta_pcp.motivo_bloqueio,
    usuario                       varchar(63)
);
create index hist_bloqueio_lote_entrada_lote
    on vorta_pcp.hist_bloqueio_lote_entrada (id_lote_entrada, data_operacao);

create table vorta_pcp.pallet_log (
    id_pallet_log   bigint generated by default as identity primary key,
    id_lote_entrada bigint references vorta_pcp.lote_entrada,
    operacao        integer,
    id_pallet       bigint references vorta_pcp.pallet,
    data            timestamp(0) default localtimestamp(0),
    usuario         varchar(63) default current_user
);

-- Stoppages -------------------------------------------------------------------
create table vorta_pcp.motivo_paralisacao (
    id_motivo_paralisacao bigint primary key default nextval('vorta_pcp.sq_motivo_paralisacao'),
    descricao_motivo      varchar(100) not null,
    observacao            varchar(2000)
);

create table vorta_pcp.paralisacao (
    id_paralisacao        bigint primary key default nextval('vorta_pcp.sq_paralisacao'),
    id_motivo_paralisacao bigint references vorta_pcp.motivo_paralisacao,
    sequencial_romaneio   bigint,
    data_inicial          timestamp(0),
    data_final            timestamp(0),
    usuario               varchar(63)
);
create index paralisacao_romaneio on vorta_pcp.paralisacao (sequencial_romaneio);

-- Carcass quarters ------------------------------------------------------------
create table vorta_pcp.quarteio (
    id_quarteio              bigint primary key default nextval('vorta_pcp.sq_quarteio'),
    id_registro_abate        bigint,
    banda                    integer,
    tipo_peca                integer,
    origem                   varchar(1),
    data_estorno             timestamp(0),
    usuario_estorno          varchar(63),
    id_lote_entrada          bigint references vorta_pcp.lote_entrada,
    expedido                 integer not null default 0,
    codigo_almoxarifado      bigint,
    id_endereco_almoxarifado bigint,
    sequencial_produto       bigint,
    id_carcaca_pesagem       bigint,
    data                     timestamp(0) default localtimestamp(0),
    peso                     numeric(15,3),
    tara                     numeric(15,3),
    usuario                  varchar(63),
    id_linha_producao        bigint references vorta_pcp.linha_producao,
    forma_pesagem            varchar(1),
    sequencial_pedido        bigint,
    historico_estoque        varchar(200),
    nome_terminal            varchar(60),
    id_tabela_pcp            bigint references vorta_pcp.tabela_pcp
);
create index quarteio_registro_abate on vorta_pcp.quarteio (id_registro_abate, banda);
create index quarteio_lote_entrada on vorta_pcp.quarteio (id_lote_entrada);

-- Laboratory analyses -----------------------------------------------------
create table vorta_pcp.analise_tipo (
    id_analise_tipo bigint primary key,
    descricao       varchar(100)
);

create table vorta_pcp.analise_tipo_destino (
    id_destino_abate bigint not null,
    id_analise_tipo  bigint not null references vorta_pcp.analise_tipo,
    primary key (id_destino_abate, id_analise_tipo)
);

create table vorta_pcp.analise_laboratorial (
    id_analise_laboratorial bigint primary key,
    id_analise_tipo         bigint references vorta_pcp.analise_tipo,
    resultado               varchar(1)
);

create table vorta_pcp.analise_laboratorial_op (
    id_tabela_pcp           bigint not null references vorta_pcp.tabela_pcp,
    id_analise_laboratorial bigint not null references vorta_pcp.analise_laboratorial,
    primary key (id_tabela_pcp, id_analise_laboratorial)
);

create table vorta_pcp.recepcao_item_rastreado (
    id_recepcao_item_rastreado bigint generated by default as identity primary key,
    id_item_recepcao_produto   bigint,
    id_registro_abate          bigint,
    data_abate                 timestamp(0),
    maturacao_sanitaria        numeric(10,2),
    valor_ph                   numeric(5,2)
);

-- Label packages (GRF) ----------------------------------------------------
create table vorta_pcp.pacote_grf (
    id_pacote_grf bigint primary key,
    descricao     varchar(100)
);

create table vorta_pcp.arquivos_grf (
    id_arquivos_grf bigint primary key,
    id_pacote_grf   bigint not null references vorta_pcp.pacote_grf,
    nome_arquivo    varchar(255),
    arquivo         bytea    -- the file's bytes as they go to the printer (graphic data may be binary)
);

create table vorta_pcp.arquivos_grf_impressao (
    id_arquivos_grf_impressao bigint primary key
                              default nextval('vorta_pcp.sq_arquivos_grf_impressao'),
    id_arquivos_grf           bigint references vorta_pcp.arquivos_grf,
    descricao_pacote          varchar(100),
    nome_arquivo              varchar(255),
    data_impressao            timestamp(0),
    usuario_impressao         varchar(63),
    estacao_trabalho          varchar(60),
    porta_impressao           varchar(255)
);
