-- Schema vorta_mat: warehouses and their addresses, cold rooms, materials,
-- exit invoices and the outside-integration console.
--
-- Names chosen here for columns and tables the ERP leaves unnamed:
--   almoxarifado.descricao, ativo, id_entidade (related entity)
--   endereco_almoxarifado.endereco, id_camara
--   camara.id_camara (key)
--   estado.nome
--   tipo_movimentacao.id_tipo_movimentacao, descricao
--   familia(codigo_familia, nome), grupo(codigo_familia, codigo_grupo, descricao)
--                                       families and groups of materials
--   nota_saida: sq_nota_saida, codigo_empresa, sequencial_pedido,
--     sequencial_romaneio, numero_nota, serie, data_emissao, situacao,
--     data_autorizacao, data_contingencia
--   nota_devolucao: sq_nota_devolucao, sq_nota_saida (invoice returned),
--     sq_nota_entrada, codigo_fornecedor

-- Sequences ---------------------------------------------------------------
create sequence vorta_mat.sq_integracao_log;

-- Warehouses ------------------------------------------------------------------
create table vorta_mat.almoxarifado (
    codigo_almoxarifado bigint primary key,
    codigo_empresa      bigint not null,
    descricao           varchar(100) not null,
    terceiros           integer not null default 0,
    devolucao           integer not null default 0,
    ativo               integer not null default 1,
    id_entidade         bigint
);

create table vorta_mat.camara (
    id_camara     bigint primary key,
    numero_camara integer,
    descricao     varchar(100)
);

create table vorta_mat.endereco_almoxarifado (
    id_endereco_almoxarifado bigint primary key,
    codigo_almoxarifado      bigint not null references vorta_mat.almoxarifado,
    endereco                 varchar(60),
    id_camara                bigint references vorta_mat.camara
);
create index endereco_almoxarifado_almox on vorta_mat.endereco_almoxarifado (codigo_almoxarifado);

create table vorta_mat.estado (
    uf   varchar(2) primary key,
    nome varchar(60)
);

-- Materials -------------------------------------------------------------------
create table vorta_mat.familia (
    codigo_familia bigint primary key,
    nome           varchar(100)
);

create table vorta_mat.grupo (
    codigo_familia bigint not null references vorta_mat.familia,
    codigo_grupo   bigint not null,
    descricao      varchar(100),
    primary key (codigo_familia, codigo_grupo)
);

create table vorta_mat.material (
    codigo_material bigint primary key,
    descricao       varchar(150),
    id_layout_exp   bigint,
    codigo_familia  bigint references vorta_mat.familia,
    codigo_grupo    bigint,
    tipo_material   varchar(1)
);

create table vorta_mat.tipo_movimentacao (
    id_tipo_movimentacao bigint primary key,
    descricao            varchar(100),
    especie_relacionada  varchar(3)
);

-- Invoices ----------------------------------------------------------------
create table vorta_mat.nota_saida (
    sq_nota_saida       bigint primary key,
    codigo_empresa      bigint,
    sequencial_pedido   bigint,
    sequencial_romaneio bigint,
    numero_nota         bigint,
    serie               varchar(3),
    data_emissao        timestamp(0),
    situacao            varchar(1),
    data_autorizacao    timestamp(0),
    data_contingencia   timestamp(0)
);
create index nota_saida_pedido on vorta_mat.nota_saida (sequencial_pedido);
create index nota_saida_romaneio on vorta_mat.nota_saida (sequencial_romaneio);

create table vorta_mat.nota_devolucao (
    sq_nota_devolucao bigint primary key,
    sq_nota_saida     bigint not null references vorta_mat.nota_saida,
    sq_nota_entrada   bigint,
    codigo_fornecedor bigint
);
create index nota_devolucao_nota_saida on vorta_mat.nota_devolucao (sq_nota_saida);

-- Integration console -----------------------------------------------------
-- senha is a service password: readable only by the module's role, never
-- logged or shown.
create table vorta_mat.integracao_api (
    id_integracao_api bigint primary key,
    nome              varchar(100) not null,
    url               varchar(500),
    usuario           varchar(100),
    senha             varchar(200)
);

create table vorta_mat.integracao_recurso (
    id_integracao_recurso bigint primary key,
    id_integracao_api     bigint not null references vorta_mat.integracao_api,
    nome_recurso          varchar(100) not null,
    stored_procedure      varchar(200),
    frequencia            integer,
    id_job                bigint,
    ponteiro_integracao   timestamp(0),
    ultima_mensagem       varchar(4000),
    resolve_automatico    integer not null default 0
);

create table vorta_mat.integracao_log (
    id_integracao_log     bigint primary key default nextval('vorta_mat.sq_integracao_log'),
    id_integracao_recurso bigint references vorta_mat.integracao_recurso,
    timestamp_log         timestamp(0),
    identificador         varchar(20),
    chave                 varchar(100),
    situacao              varchar(20),
    json_envio            text,
    json_retorno          text,
    mensagem_retorno      varchar(4000),
    resolve_integracao    integer not null default 0,
    id_resolve_integracao bigint
);
create index integracao_log_recurso on vorta_mat.integracao_log (id_integracao_recurso, chave);
