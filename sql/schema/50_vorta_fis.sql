-- Schema vorta_fis: companies, countries, freight modes, transport
-- documents and the accounting-inconsistency work tables.
--
-- Names chosen here for columns the ERP leaves unnamed:
--   empresa: nome_fantasia, endereco, bairro, cidade, uf, cep,
--     inscricao_estadual, telefone, fax (address and tax data of labels)
--   pais.descricao
--   modalidade_frete_nfe(codigo_modalidade_frete, descricao)
--   cte_pedido: data_emissao, codigo_empresa, valor_frete

create table vorta_fis.pais (
    id_pais     bigint primary key,
    codigo_pais integer,
    descricao   varchar(60)
);

create table vorta_fis.empresa (
    codigo_empresa     bigint primary key,
    razao_social       varchar(100) not null,
    nome_fantasia      varchar(60),
    logotipo           bytea,
    cgc                varchar(14),
    id_pais            bigint references vorta_fis.pais,
    sif                bigint,
    endereco           varchar(100),
    bairro             varchar(60),
    cidade             varchar(60),
    uf                 varchar(2),
    cep                varchar(8),
    inscricao_estadual varchar(20),
    telefone           varchar(20),
    fax                varchar(20)
);

create table vorta_fis.modalidade_frete_nfe (
    codigo_modalidade_frete integer primary key,
    descricao               varchar(200) not null
);

create table vorta_fis.cte_pedido (
    id_cte_pedido  bigint primary key,
    situacao       varchar(1) check (situacao in ('P', 'A', 'F', 'C')),
    id_emitente    bigint,
    data_emissao   timestamp(0),
    codigo_empresa bigint references vorta_fis.empresa,
    valor_frete    numeric(15,2)
);

-- Accounting inconsistencies ----------------------------------------------
-- The accounting run stages what it finds in the _tmp table; when its error
-- reaches the operator, pkg_inconsistencia_contabil_grava_inconsistencia moves
-- the staged rows to inconsistencia_contabilizacao, which the error window
-- lists and then clears.  Both are private to the database session, so two
-- stations never see or clear each other's inconsistencies.
create table vorta_fis.inconsistencia_contabilizacao_tmp (
    codigo_empresa bigint,
    data           timestamp(0) not null default localtimestamp(0),
    chave          varchar(100),
    especie        varchar(10),
    documento      varchar(60),
    descricao_erro text
);
call vorta.torna_privada_da_sessao('vorta_fis.inconsistencia_contabilizacao_tmp');
create index inconsistencia_contabilizacao_tmp_sessao
    on vorta_fis.inconsistencia_contabilizacao_tmp (sessao);

create table vorta_fis.inconsistencia_contabilizacao (
    codigo_empresa bigint,
    data           timestamp(0) not null default localtimestamp(0),
    chave          varchar(100),
    especie        varchar(10),
    documento      varchar(60),
    descricao_erro text
);
call vorta.torna_privada_da_sessao('vorta_fis.inconsistencia_contabilizacao');
create index inconsistencia_contabilizacao_sessao
    on vorta_fis.inconsistencia_contabilizacao (sessao);
