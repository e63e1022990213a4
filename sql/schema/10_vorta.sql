-- Schema vorta: session hand-over, IN-list work table, global settings,
-- label-reading log, notifications and small shared tables.
--
-- Names chosen here for keys the ERP leaves unnamed:
--   auto_texto.id_auto_texto                   key of a mail template
--   processo_notificacao.id_processo_notificacao
--   permissao_usuario_empresa(username, codigo_empresa)
--                                              companies a user may see
--                                              (see vorta.permissao_empresa)

-- Sequences ---------------------------------------------------------------
create sequence vorta.sq_log_leitura_etiqueta;
create sequence vorta.sq_notificacao;

-- Session-private work tables ------------------------------------------------
-- The host writes its connection parameters (a password among them) here;
-- only the database session that wrote a row ever sees it.
create table vorta.vorta_session (
    name    text,
    n_value numeric,
    c_value text
);
call vorta.torna_privada_da_sessao('vorta.vorta_session');
create index vorta_session_sessao on vorta.vorta_session (sessao);

-- Lists of values that a later statement joins instead of an IN list.
create table vorta.clausula_in (
    chave    numeric,
    numero   numeric,
    data     timestamp(0),
    caracter text
);
call vorta.torna_privada_da_sessao('vorta.clausula_in');
create index clausula_in_sessao_chave on vorta.clausula_in (sessao, chave);

-- Global settings: one row at most ------------------------------------------
create table vorta.config_vorta (
    id                              boolean primary key default true check (id),
    arquivo_balanca_expedicao       varchar(255),
    utiliza_validacao_carga_exped   integer not null default 0,
    versao_controle_estoque         integer not null default 1,
    forma_faturamento               varchar(1) not null default 'R'
                                    check (forma_faturamento in ('R', 'P')),
    estoque_on_line                 integer not null default 0,
    solicita_senha_expedicao        integer not null default 0,
    numero_caixa_expedicao_manual   integer not null default 0,
    codigo_pais_empresa             varchar(10),
    codigo_funcao_motorista         bigint,
    calculo_faturamento             varchar(20),
    ordem_carregamento_romaneio     integer not null default 0,
    contrato_exportacao             varchar(1) default 'O',
    utiliza_rastreabilidade         integer not null default 0,
    imprimir_etq_quarteio           integer not null default 0,
    fixar_tara_expedicao            integer not null default 0,
    filtra_tipo_embarque_expedicao  integer not null default 0
);

-- Tables ----------------------------------------------------------------------
create table vorta.log_leitura_etiqueta (
    id_log_leitura_etiqueta bigint primary key
                            default nextval('vorta.sq_log_leitura_etiqueta'),
    usuario                 varchar(63),
    data                    timestamp(0) not null default localtimestamp(0),
    terminal                varchar(60),
    codbar                  varchar(200),
    chave                   varchar(60),
    processo                varchar(20)
                            check (processo in ('EXPEDICAO', 'RECEPCAO', 'DEVOLUCAO'))
);

create table vorta.auto_texto (
    id_auto_texto bigint primary key,
    descricao     varchar(100),
    assunto       varchar(200),
    mensagem      text
);

create table vorta.processo_notificacao (
    id_processo_notificacao bigint primary key,
    descricao               varchar(100),
    remetente_default       varchar(200)
);

create table vorta.notificacao (
    id_notificacao          bigint primary key default nextval('vorta.sq_notificacao'),
    id_processo_notificacao bigint references vorta.processo_notificacao,
    data_criacao            timestamp(0),
    usuario_criacao         varchar(63),
    tipo                    varchar(1),
    remetente               varchar(200),
    destinatario            varchar(2000),
    assunto                 varchar(200),
    mensagem                text,
    enviado                 integer not null default 0,
    tabela                  varchar(60),
    chave                   varchar(60),
    codigo_empresa          bigint
);

-- Replies of the taxpayer registry, kept for a short while.
create table vorta.cache_cadastro (
    cnpj varchar(14) not null,
    uf   varchar(2) not null,
    xml  varchar(4000),
    data timestamp(0) not null default localtimestamp(0),
    primary key (cnpj, uf)
);

create table vorta.permissao_usuario_empresa (
    username       varchar(63) not null,
    codigo_empresa bigint not null,
    primary key (username, codigo_empresa)
);
