-- Schema vorta_nfe: electronic-invoice settings and invoices.
--
-- Names chosen here for columns the ERP leaves unnamed:
--   nota_fiscal: id_nota_fiscal, sq_nota_saida, chave_acesso,
--     data_autorizacao, data_contingencia

-- edoc_senha is a service password: readable only by the module's role,
-- never logged or shown.
create table vorta_nfe.parametros (
    codigo_empresa bigint primary key,
    edoc_host      varchar(255),
    edoc_porta     varchar(10),
    edoc_grupo     varchar(100),
    edoc_usuario   varchar(100),
    edoc_senha     varchar(200)
);

create table vorta_nfe.nota_fiscal (
    id_nota_fiscal    bigint primary key,
    sq_nota_saida     bigint,
    chave_acesso      varchar(44),
    data_autorizacao  timestamp(0),
    data_contingencia timestamp(0)
);
create index nota_fiscal_nota_saida on vorta_nfe.nota_fiscal (sq_nota_saida);
