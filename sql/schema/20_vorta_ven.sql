-- Schema vorta_ven: sales, loads (romaneio), orders, bookings of boxes,
-- products, sales parameters and label layouts.
--
-- Names chosen here for columns the ERP leaves unnamed:
--   romaneio.expedido                 1 = load released for shipping
--   pedido.id_equipe_venda            sales team of the order
--   categoria_pedido.codigo_almoxarifado_terceiro
--                                     warehouse of third-party / bone-in
--                                     shipments of the category
--   item_pedido.preco_unitario        unit price
--   item_pedido_lote.usuario          user who booked the box
--   produto.id_embalagem, registro_rotulo, descricao_ministerio,
--   quantidade_embalagem, peso_embalagem, descricao_etiqueta
--                                     packaging and label data
--   embalagem.id_embalagem, descricao, peso_embalagem
--   produto_ean(sequencial_produto, codigo_empresa, codigo_ean)
--   entidade.nome, entidade.cnpj_cpf
--   entidade_email(id_entidade, email)
--   parametro_equipamento.codigo_equipamento   the vehicle
--   parametro_expedicao_tendal(codigo_empresa, sequencial_produto)
--   parametro_exportacao.desativar_tolerancia_expedicao
--   container.id_container; container_produto(id_container_produto,
--     id_container, sequencial_pedido, sequencial_produto, quantidade)
--   recepcao_produto.id_recepcao_produto, codigo_fornecedor, sq_nota_entrada
--   item_recepcao_produto.id_recepcao_produto, id_lote_entrada
--   restricao_sif_cliente(codigo_sif, codigo_cliente, sequencial_linha)
--   liberacao_sif / liberacao_vencidos(sequencial_pedido, sequencial_produto,
--     usuario_liberacao, data_liberacao)
--   criterio_expedicao.id_qualidade_carcaca, id_classificacao_pesagem
--   equipe_venda_usuario(id_equipe_venda, usuario)
--   layout_exp.data_utilizacao        last time the layout was printed

-- Sequences ---------------------------------------------------------------
create sequence vorta_ven.sq_item_pedido_lote;
create sequence vorta_ven.sq_item_pedido_log;
create sequence vorta_ven.sq_log_permissao_carga_exp;
create sequence vorta_ven.sq_romaneio_certificado;

-- Registers ---------------------------------------------------------------
create table vorta_ven.entidade (
    id_entidade   bigint primary key,
    nome          varchar(100),
    cnpj_cpf      varchar(14),
    ativa         integer not null default 1,
    tipo_entidade varchar(1)
);

create table vorta_ven.entidade_email (
    id_entidade bigint not null references vorta_ven.entidade,
    email       varchar(200) not null,
    primary key (id_entidade, email)
);

create table vorta_ven.transportadora (
    sequencial_transportadora     bigint primary key,
    razao_social                  varchar(100),
    gerar_conhecimento_transporte integer not null default 0,
    id_entidade                   bigint references vorta_ven.entidade,
    cgc                           varchar(14)
);

create table vorta_ven.setor_entrega (
    id_setor_entrega     bigint primary key,
    codigo_setor_entrega varchar(20),
    descricao            varchar(100)
);

create table vorta_ven.linha (
    sequencial_linha              bigint primary key,
    descricao                     varchar(100),
    produto_terceiro              integer not null default 0,
    origem                        varchar(1),
    local_embarque                integer,
    habilita_peps                 integer,
    dias_alerta_peps              integer,
    dias_bloqueio_peps            integer,
    valida_palletizacao_expedicao integer not null default 0
);

create table vorta_ven.embalagem (
    id_embalagem   bigint primary key,
    descricao      varchar(100),
    peso_embalagem numeric(15,3)
);

create table vorta_ven.produto (
    sequencial_produto            bigint primary key,
    codigo_produto                bigint not null,
    descricao                     varchar(150) not null,
    sequencial_linha              bigint references vorta_ven.linha,
    codigo_material               bigint,
    tipo_unidade_medida           varchar(1) check (tipo_unidade_medida in ('U', 'P')),
    peso_bruto                    numeric(15,3),
    peso_liquido                  numeric(15,3),
    percentual_limite_peso        numeric(7,3),
    permite_peso_padrao           integer not null default 0,
    tipo_classificacao            varchar(10),
    romaneio_composicao           integer not null default 0,
    tipo_peca                     integer,
    quarto_traseiro               integer not null default 0,
    permite_tendal                integer not null default 0,
    movimentacao_producao         varchar(1),
    forma_movimentacao            varchar(1),
    emitir_etiqueta               integer not null default 0,
    exige_expedir_todas_etiquetas integer not null default 0,
    multiplas_etq_expedicao       integer not null default 0,
    multiplas_etq_expedicao_imp   integer not null default 0,
    dias_validade                 integer,
    sexo                          varchar(1),
    apuracao_quantidade_expedida  integer not null default 0,
    validar_limite_peso           integer not null default 0,
    tipo_limite_peso              varchar(1),
    peso_exped_maximo             numeric(15,3),
    peso_exped_minimo             numeric(15,3),
    utiliza_gancheira             integer not null default 0,
    tara_gancheira                numeric(15,3),
    tara_carretilha               numeric(15,3),
    embalagem_individual          numeric(15,3),
    embalagem_coletiva            numeric(15,3),
    codigo_barra                  varchar(20),
    especie_volume                varchar(3),
    id_embalagem                  bigint references vorta_ven.embalagem,
    registro_rotulo               varchar(60),
    descricao_ministerio          varchar(200),
    quantidade_embalagem          numeric(15,3),
    peso_embalagem                numeric(15,3),
    descricao_etiqueta            varchar(200)
);
create unique index produto_codigo_produto on vorta_ven.produto (codigo_produto);

create table vorta_ven.produto_ean (
    sequencial_produto bigint not null references vorta_ven.produto,
    codigo_empresa     bigint not null,
    codigo_ean         varchar(14) not null,
    primary key (sequencial_produto, codigo_empresa, codigo_ean)
);
create index produto_ean_codigo_ean on vorta_ven.produto_ean (codigo_ean, codigo_empresa);

create table vorta_ven.grupo_produto (
    sequencial_produto  bigint not null references vorta_ven.produto,
    produto_substituido bigint not null references vorta_ven.produto,
    primary key (sequencial_produto, produto_substituido)
);

create table vorta_ven.composicao (
    sequencial_produto       bigint not null references vorta_ven.produto,
    sequencial_produto_filho bigint not null references vorta_ven.produto,
    codigo_almoxarifado      bigint,
    quantidade               numeric(15,3),
    percentual_peso          numeric(7,3),
    primary key (sequencial_produto, sequencial_produto_filho)
);

create table vorta_ven.motivo_estorno_expedicao (
    id_motivo_estorno_expedicao bigint primary key,
    descricao                   varchar(100) not null,
    ativo                       integer not null default 1
);

-- Parameters --------------------------------------------------------------
create table vorta_ven.parametros (
    codigo_empresa                  bigint primary key,
    tipo_expedicao                  varchar(1),
    utiliza_peso_minimo             integer not null default 0,
    tipo_balanca_expedicao          varchar(20),
    impressao_etiqueta_automatico   integer not null default 0,
    sleep_toledo                    integer,
    imprime_peso_bruto_romaneio     integer not null default 0,
    solicita_placa_expedicao        integer not null default 0,
    diretorio_arquivo_armazenagem   varchar(255),
    utiliza_remessa_armazenagem     integer not null default 0,
    imprimir_data_abate_etiqueta    integer not null default 0,
    incluir_devolucao_peps          integer not null default 0,
    utiliza_selo_fiscal             integer not null default 0,
    confirma_peso_expedicao_tendal  integer not null default 0,
    id_auto_texto_exped_logistica   bigint,
    desabilitar_pesagem_balancao    integer not null default 0,
    email_dest_exped_logistica      varchar(2000),
    percentual_tolerancia_carga     numeric(7,3),
    permite_pesagem_mult_romaneio   integer not null default 0,
    peso_maximo_balancao            numeric(15,3),
    peso_minimo_balancao            numeric(15,3),
    sequencial_transportadora       bigint references vorta_ven.transportadora,
    utiliza_controle_csn            integer not null default 0,
    versao_xml_nfe                  varchar(10) default '3.10',
    expede_produto_terceiro         integer not null default 0,
    exibe_opcao_nao_aceita_encerra  integer not null default 0,
    peso_minimo_expedicao           numeric(7,3),
    peso_maximo_expedicao           numeric(7,3),
    peso_limite_expedicao           numeric(7,3),
    trava_data_validade_expedicao   integer not null default 0,
    limite_dias_entrega             integer,
    validar_producao_expedicao      integer not null default 0,
    utiliza_etiqueta_rast           integer not null default 0,
    dias_alerta_peps                integer,
    dias_bloqueio_peps              integer,
    validar_sexo_produto_expedicao  integer not null default 0,
    desab_estabilizacao_pesagem     integer not null default 0,
    solicita_data_abate             integer not null default 0,
    layout_etq_cliente_expedicao    bigint,
    imprime_etq_cliente_expedicao   varchar(1) default 'N',
    almoxarifado_devolucao          bigint,
    almoxarifado_padrao             bigint,
    manter_marcado_f4_expedicao     integer not null default 0,
    expedir_com_uma_dev_pendente    integer not null default 0,
    ativa_controle_log_etiqueta     integer not null default 0,
    layout_cliente_carne_osso       bigint,
    utiliza_layout_carne_osso_exp   integer not null default 0,
    codigo_almoxarifado_expedicao   bigint
);

create table vorta_ven.parametro_exportacao (
    codigo_empresa                  bigint primary key,
    mascara_numero_container        varchar(30),
    percent_tolerancia_expedicao    numeric(7,3),
    peso_tolerancia_expedicao       numeric(15,3),
    tipo_tolerancia_expedicao       varchar(1),
    desativar_tolerancia_expedicao  integer not null default 0
);

create table vorta_ven.parametro_equipamento (
    codigo_equipamento bigint primary key,
    codigo_funcionario bigint
);

-- A row means: no tendal weight confirmation for this product.
create table vorta_ven.parametro_expedicao_tendal (
    codigo_empresa     bigint not null,
    sequencial_produto bigint not null references vorta_ven.produto,
    primary key (codigo_empresa, sequencial_produto)
);

-- Label layouts -------------------------------------------------------------
create table vorta_ven.layout_exp (
    id_layout_exp          bigint primary key,
    ativo                  integer not null default 1,
    novo_layout            integer not null default 0,
    descricao              varchar(100),
    prefixo                varchar(20),
    extensao               varchar(10),
    tipo                   varchar(10),
    sql                    text,
    id_idioma              bigint,
    layout_etiqueta        text,
    layout_etiqueta_300dpi text,
    layout_etiqueta_600dpi text,
    data_utilizacao        timestamp(0)
);

create table vorta_ven.layout_exp_registro (
    id_layout_exp_registro bigint primary key,
    id_layout_exp          bigint not null references vorta_ven.layout_exp,
    ordem                  integer not null
);

create table vorta_ven.layout_exp_campo (
    id_layout_exp_campo    bigint primary key,
    id_layout_exp_registro bigint not null references vorta_ven.layout_exp_registro,
    ordem                  integer not null,
    tipo                   varchar(1),
    formato                varchar(60),
    tamanho                integer,
    conteudo               varchar(200),
    nome                   varchar(60)
);

create table vorta_ven.layout_exp_grf (
    id_layout_exp bigint not null references vorta_ven.layout_exp,
    id_pacote_grf bigint not null,
    primary key (id_layout_exp, id_pacote_grf)
);

-- Loads ---------------------------------------------------------------------
create table vorta_ven.romaneio (
    sequencial_romaneio        bigint primary key,
    codigo_empresa             bigint not null,
    data                       timestamp(0) not null default localtimestamp(0),
    situacao_romaneio          varchar(1),
    local_expedicao            varchar(1),
    expedido                   integer not null default 0,
    numero_lacre               varchar(30),
    horario_lacre              timestamp(0),
    id_pesagem                 bigint,
    sequencial_romaneio_mestre bigint references vorta_ven.romaneio,
    observacoes                varchar(2000),
    sequencial_transportadora  bigint references vorta_ven.transportadora,
    exportacao                 integer not null default 0,
    data_saida                 timestamp(0),
    frete                      varchar(1),
    embarcacao                 varchar(60),
    data_remessa               timestamp(0),
    placa_veiculo              varchar(10),
    tipo_transporte            varchar(2),
    codigo_motorista           bigint,
    codigo_entregador          bigint,
    codigo_entregador2         bigint,
    sequencial_regiao_venda    bigint,
    numero_certificado         varchar(60),
    quantidade_gancho          integer,
    quantidade_gancheira       integer,
    quantidade_pallet          integer,
    uf_placa                   varchar(2),
    marca_veiculo              varchar(60),
    numero_container           varchar(30),
    numero_lacre_agencia       varchar(30),
    placa_carreta              varchar(10),
    placa_carreta2             varchar(10),
    carregamento               varchar(60),
    id_setor_entrega           bigint references vorta_ven.setor_entrega,
    id_cte_pedido              bigint,
    codigo_veiculo             bigint,
    selo_fiscal_numero         varchar(20),
    selo_fiscal_digito         varchar(5),
    selo_fiscal_serie          varchar(10),
    lacre_navio                varchar(30),
    lacre_inspecao             varchar(30),
    codigo_modalidade_frete    integer,
    valor_frete                numeric(15,2),
    -- Sealed by its header's save, but the closing's own steps (similar products, log, outside
    -- ERP) not yet committed: the load stays in the list until a closing completes them.
    fechamento_pendente        boolean not null default false
);
create index romaneio_empresa_data on vorta_ven.romaneio (codigo_empresa, data);
create index romaneio_id_pesagem on vorta_ven.romaneio (id_pesagem);

create table vorta_ven.romaneio_log (
    sequencial_romaneio      bigint primary key references vorta_ven.romaneio,
    data_inicio              timestamp(0),
    usuario_inicio           varchar(63),
    data_termino             timestamp(0),
    usuario_termino          varchar(63),
    data_desfazer_termino    timestamp(0),
    usuario_desfazer_termino varchar(63)
);

create table vorta_ven.log_permissao_carga_exp (
    id_log_permissao_carga_exp bigint primary key
                               default nextval('vorta_ven.sq_log_permissao_carga_exp'),
    id_pesagem                 bigint,
    sequencial_romaneio        bigint not null references vorta_ven.romaneio,
    usuario                    varchar(63),
    data_liberacao             timestamp(0),
    motivo_liberacao           varchar(2000)
);
create index log_permissao_carga_exp_romaneio
    on vorta_ven.log_permissao_carga_exp (sequencial_romaneio, id_pesagem);

create table vorta_ven.romaneio_certificado (
    id_romaneio_certificado        bigint primary key
                                   default nextval('vorta_ven.sq_romaneio_certificado'),
    sequencial_romaneio            bigint not null references vorta_ven.romaneio,
    certificado_sanitario_nacional varchar(60)
);

-- Orders --------------------------------------------------------------------
create table vorta_ven.categoria_pedido (
    sequencial_categoria_pedido  bigint primary key,
    descricao                    varchar(100),
    obriga_conferencia_pesagem   integer not null default 0,
    gera_consistencia_entrada    integer,
    consulta_sit_cliente_sefaz   integer,
    remessa_armazenagem          integer not null default 0,
    retorno_benef_terceiro       integer not null default 0,
    almoxarifado_exp_carne_osso  integer not null default 0,
    codigo_almoxarifado_terceiro bigint
);

create table vorta_ven.ordem_venda (
    id_ordem_venda   bigint primary key,
    descricao        varchar(100),
    id_destino_abate bigint
);

create table vorta_ven.pedido (
    sequencial_pedido           bigint primary key,
    numero_pedido               varchar(20),
    sequencial_romaneio         bigint references vorta_ven.romaneio,
    codigo_empresa              bigint not null,
    codigo_cliente              bigint,
    codigo_representante        bigint,
    situacao                    varchar(1) not null default 'A',
    situacao_sintegra           varchar(1),
    expedido                    integer not null default 0,
    data_faturamento            timestamp(0),
    sequencial_categoria_pedido bigint references vorta_ven.categoria_pedido,
    ordem_carregamento          integer,
    observacao                  varchar(2000),
    reentrega                   integer,
    local_expedicao             varchar(1),
    situacao_sefaz_expedicao    varchar(1),
    fechado                     integer not null default 0,
    data_chegada                timestamp(0),
    id_equipe_venda             bigint
);
create index pedido_romaneio on vorta_ven.pedido (sequencial_romaneio);

create table vorta_ven.item_pedido (
    sequencial_item_pedido        bigint primary key,
    sequencial_pedido             bigint not null references vorta_ven.pedido,
    sequencial_produto            bigint not null references vorta_ven.produto,
    expedido                      integer not null default 0,
    rotulo                        varchar(20),
    quantidade                    numeric(15,3),
    quantidade_original           numeric(15,3),
    quantidade_corte              numeric(15,3),
    quantidade_expedido           numeric(15,3),
    quantidade_peso               numeric(15,3),
    quantidade_faturar            numeric(15,3),
    -- Running figures of the item's bookings as the load's totals count them, kept by the
    -- bookings themselves (vorta_ven.pkg_item_pedido_lote_soma_*): the number of bookings, their
    -- quantity (1 a booking for a product that is not counted by quantity) and their gross weight.
    etiquetas_expedidas           integer not null default 0,
    quantidade_romaneio           numeric not null default 0,
    peso_bruto_expedido           numeric not null default 0,
    modo_embarque                 varchar(1) default 'L',
    preco_unitario                numeric(15,4),
    tipo_unidade_medida           varchar(1) check (tipo_unidade_medida in ('U', 'P')),
    peso_minimo_expedicao         numeric(15,3),
    id_contrato                   bigint,
    id_tabela_pcp                 bigint,
    id_ordem_venda                bigint references vorta_ven.ordem_venda,
    id_campanha_fifo              bigint,
    permite_carregar_producao_dia integer not null default 0,
    data_validade                 timestamp(0),
    id_destino_abate              bigint,
    desativar_contrato            integer
);
create index item_pedido_pedido on vorta_ven.item_pedido (sequencial_pedido);

-- One booking per shipped box.
create table vorta_ven.item_pedido_lote (
    id_item_pedido_lote         bigint primary key
                                default nextval('vorta_ven.sq_item_pedido_lote'),
    sequencial_item_pedido      bigint not null references vorta_ven.item_pedido,
    id_lote                     varchar(60),
    peso                        numeric(15,3),
    numero_caixa                varchar(30),
    data_producao               timestamp(0),
    sequencial_produto          bigint references vorta_ven.produto,
    quantidade                  numeric(15,3),
    data_movimentacao           timestamp(0) default localtimestamp(0),
    codigo_almoxarifado         bigint,
    importado                   integer not null default 0,
    id_registro_abate_capote    bigint,
    nome_terminal               varchar(60),
    id_item_pedido_lote_capote  bigint references vorta_ven.item_pedido_lote,
    tara                        numeric(15,3),
    id_item_prateleira          bigint,
    id_item_recepcao_produto    bigint,
    status_transferencia        integer,
    usuario                     varchar(63) default current_user,
    -- What the booking adds to its item's figures, as its product and item stood when it was
    -- written (set by vorta_ven.pkg_item_pedido_lote_grava_parcela, whoever writes it), so that
    -- its reversal takes away what it added, whatever changed in the product since:
    -- to quantidade_expedido, to quantidade_romaneio and to peso_bruto_expedido.
    parcela_quantidade          numeric not null default 0,
    parcela_quantidade_romaneio numeric not null default 0,
    parcela_peso_bruto          numeric not null default 0
);
create index item_pedido_lote_item on vorta_ven.item_pedido_lote (sequencial_item_pedido);
create index item_pedido_lote_numero_caixa on vorta_ven.item_pedido_lote (numero_caixa);

create table vorta_ven.item_pedido_lote_estorno (
    id_item_pedido_lote_estorno bigint primary key,
    sequencial_item_pedido      bigint,
    id_item_pedido_lote         bigint,
    usuario                     varchar(63),
    data                        timestamp(0) default localtimestamp(0),
    numero_caixa                varchar(30),
    sequencial_produto          bigint,
    peso                        numeric(15,3),
    quantidade                  numeric(15,3),
    id_motivo_estorno_expedicao bigint references vorta_ven.motivo_estorno_expedicao
);

-- Carcass pieces read for one booking; private to the session and empty
-- again once the transaction that wrote them commits.
create table vorta_ven.item_pedido_lote_quarteio_tmp (
    id_registro_abate numeric,
    tipo_peca         numeric,
    banda             numeric
);
call vorta.torna_privada_da_sessao('vorta_ven.item_pedido_lote_quarteio_tmp');
call vorta.apaga_no_commit('vorta_ven.item_pedido_lote_quarteio_tmp');
create index item_pedido_lote_quarteio_tmp_sessao
    on vorta_ven.item_pedido_lote_quarteio_tmp (sessao);

create table vorta_ven.item_pedido_log (
    id_item_pedido_log     bigint primary key default nextval('vorta_ven.sq_item_pedido_log'),
    sequencial_item_pedido bigint references vorta_ven.item_pedido,
    data                   timestamp(0) default localtimestamp(0),
    username               varchar(63),
    descricao              varchar(2000),
    liberacao              integer not null default 0
);
create index item_pedido_log_item on vorta_ven.item_pedido_log (sequencial_item_pedido);

create table vorta_ven.container (
    id_container      bigint generated by default as identity primary key,
    sequencial_pedido bigint not null references vorta_ven.pedido,
    numero_container  varchar(30),
    id_invoice        bigint
);
create index container_pedido on vorta_ven.container (sequencial_pedido);

create table vorta_ven.container_produto (
    id_container_produto bigint generated by default as identity primary key,
    id_container         bigint references vorta_ven.container,
    sequencial_pedido    bigint not null references vorta_ven.pedido,
    sequencial_produto   bigint references vorta_ven.produto,
    quantidade           numeric(15,3)
);
create index container_produto_pedido on vorta_ven.container_produto (sequencial_pedido);

create table vorta_ven.invoice (
    id_invoice     bigint primary key,
    id_ordem_venda bigint references vorta_ven.ordem_venda
);

create table vorta_ven.recepcao_produto (
    id_recepcao_produto            bigint primary key,
    tipo_recepcao                  varchar(1),
    sequencial_pedido_export_local bigint references vorta_ven.pedido,
    codigo_fornecedor              bigint,
    sq_nota_entrada                bigint
);

create table vorta_ven.item_recepcao_produto (
    id_item_recepcao_produto  bigint primary key,
    id_recepcao_produto       bigint not null references vorta_ven.recepcao_produto,
    numero_caixa              varchar(30),
    sequencial_produto_origem bigint references vorta_ven.produto,
    id_lote_entrada           bigint
);
create index item_recepcao_produto_caixa on vorta_ven.item_recepcao_produto (numero_caixa);

create table vorta_ven.restricao_sif_cliente (
    codigo_sif       bigint not null,
    codigo_cliente   bigint not null,
    sequencial_linha bigint not null references vorta_ven.linha,
    primary key (codigo_sif, codigo_cliente, sequencial_linha)
);

create table vorta_ven.liberacao_sif (
    sequencial_pedido  bigint not null references vorta_ven.pedido,
    sequencial_produto bigint not null references vorta_ven.produto,
    usuario_liberacao  varchar(63),
    data_liberacao     timestamp(0),
    primary key (sequencial_pedido, sequencial_produto)
);

create table vorta_ven.liberacao_vencidos (
    sequencial_pedido  bigint not null references vorta_ven.pedido,
    sequencial_produto bigint not null references vorta_ven.produto,
    usuario_liberacao  varchar(63),
    data_liberacao     timestamp(0),
    primary key (sequencial_pedido, sequencial_produto)
);

create table vorta_ven.liberacao_peps (
    sequencial_pedido  bigint not null references vorta_ven.pedido,
    sequencial_produto bigint not null references vorta_ven.produto,
    usuario_liberacao  varchar(63),
    data_liberacao     timestamp(0),
    primary key (sequencial_pedido, sequencial_produto)
);

create table vorta_ven.campanha_fifo (
    id_campanha_fifo    bigint primary key,
    descricao           varchar(100),
    id_faixa_fifo       bigint,
    codigo_empresa      bigint,
    data_vigencia_final timestamp(0),
    tipo_faixa          varchar(1) check (tipo_faixa in ('F', 'P', 'C'))
);

create table vorta_ven.campanha_fifo_item (
    id_campanha_fifo        bigint not null references vorta_ven.campanha_fifo,
    sequencial_produto      bigint not null references vorta_ven.produto,
    quantidade_disponivel   numeric(15,3),
    data_validade_inicial   timestamp(0),
    data_validade_final     timestamp(0),
    data_producao_inicial   timestamp(0),
    data_producao_final     timestamp(0),
    primary key (id_campanha_fifo, sequencial_produto)
);

create table vorta_ven.criterio_expedicao (
    id_criterio_expedicao    bigint primary key,
    sequencial_item_pedido   bigint not null references vorta_ven.item_pedido,
    criterio                 varchar(1) check (criterio in ('P', 'V', 'L', 'C')),
    data_inicial             timestamp(0),
    data_final               timestamp(0),
    numero_lote              varchar(30),
    quantidade               numeric(15,3),
    id_qualidade_carcaca     bigint,
    id_classificacao_pesagem bigint
);
create index criterio_expedicao_item on vorta_ven.criterio_expedicao (sequencial_item_pedido);

create table vorta_ven.equipe_venda_usuario (
    id_equipe_venda bigint not null,
    usuario         varchar(63) not null,
    primary key (id_equipe_venda, usuario)
);
