-- Schema vorta_rh: employees and their shipping permissions.  An employee is
-- tied to a database login by username; flags are 1 = allowed.

create table vorta_rh.funcionario (
    codigo_funcionario             bigint primary key,
    nome                           varchar(100) not null,
    username                       varchar(63),
    id_entidade                    bigint,
    codigo_funcao                  bigint,
    encerrar_item_expedicao        integer not null default 0,
    liberar_expedicao              integer not null default 0,
    permite_encerrar_romaneio_exp  integer not null default 0,
    permite_estorno_fech_expedicao integer not null default 0,
    alterar_nota_saida             integer not null default 0,
    permite_liberar_carga_exp      integer not null default 0,
    permite_inf_qtde_ganchos_roman integer not null default 0,
    permite_inf_qtde_pallet_roman  integer not null default 0,
    permite_expedicao_manual       integer not null default 0,
    codbar_manual_expedicao        integer not null default 0,
    permite_estorno_expedicao      integer not null default 0,
    libera_pedido_sem_sintegra     integer not null default 0
);
create unique index funcionario_username on vorta_rh.funcionario (username);
