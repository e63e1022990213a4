-- Schema vorta_fin: customers, cities, representatives, sales regions and
-- the customer registry history.
--
-- Names chosen here for columns the ERP leaves unnamed:
--   cliente.razao_social (name), id_entidade (entity), codigo_almoxarifado
--     (the customer's own warehouse), codigo_cidade
--   cidade.codigo_cidade (key)
--   representante.nome, cidade, uf

create sequence vorta_fin.sq_ocorrencia_cliente;
create sequence vorta_fin.sq_historico_bloqueio_cliente;

create table vorta_fin.cidade (
    codigo_cidade         bigint primary key,
    descricao             varchar(100) not null,
    codigo_municipio_ibge bigint,
    uf                    varchar(2)
);

create table vorta_fin.cliente (
    codigo_cliente                bigint primary key,
    razao_social                  varchar(100) not null,
    nome_fantazia                 varchar(100),
    cgc                           varchar(14),
    uf                            varchar(2),
    tipo_pessoa                   varchar(1),
    inscricao_estadual            varchar(20),
    isenta_peps                   integer not null default 0,
    permite_expedir_prod_vencido  integer not null default 0,
    layout_etq_cliente_expedicao  bigint,
    id_entidade                   bigint,
    codigo_almoxarifado           bigint,
    codigo_cidade                 bigint references vorta_fin.cidade
);

create table vorta_fin.representante (
    codigo_representante bigint primary key,
    nome                 varchar(100),
    nome_fantasia        varchar(60),
    cidade               varchar(60),
    uf                   varchar(2)
);

create table vorta_fin.regiao_venda (
    sequencial_regiao_venda bigint primary key,
    nome                    varchar(100) not null
);

create table vorta_fin.ocorrencia_cliente (
    sequencial_ocorrencia_cliente bigint primary key
                                  default nextval('vorta_fin.sq_ocorrencia_cliente'),
    codigo_cliente                bigint not null references vorta_fin.cliente,
    data                          timestamp(0),
    data_criacao                  timestamp(0) default localtimestamp(0),
    tipo_consulta                 varchar(1),
    tipo_ocorrencia               integer,
    historico                     varchar(4000),
    usuario                       varchar(63),
    arquivo                       text,
    nome_arquivo                  varchar(255)
);
create index ocorrencia_cliente_cliente on vorta_fin.ocorrencia_cliente (codigo_cliente);

create table vorta_fin.historico_bloqueio_cliente (
    id_historico_bloqueio bigint primary key
                          default nextval('vorta_fin.sq_historico_bloqueio_cliente'),
    data                  timestamp(0) default localtimestamp(0),
    motivo                varchar(4000),
    tipo                  varchar(1),
    codigo_cliente        bigint not null references vorta_fin.cliente,
    usuario               varchar(63),
    tipo_motivo           integer
);
create index historico_bloqueio_cliente_cliente on vorta_fin.historico_bloqueio_cliente (codigo_cliente);
