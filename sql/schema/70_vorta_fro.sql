-- Schema vorta_fro: fleet — vehicles and fleet types.
--
-- Names chosen here for columns the ERP leaves unnamed:
--   equipamento.descricao, id_tipo_frota (fleet type), tipo_propriedade
--     ('P' = own vehicle, 'T' = third party), uf_placa
--   tipo_frota.id_tipo_frota, descricao

create table vorta_fro.tipo_frota (
    id_tipo_frota              bigint primary key,
    descricao                  varchar(100),
    peso_maximo_frota_balancao numeric(15,3),
    peso_minimo_frota_balancao numeric(15,3)
);

create table vorta_fro.equipamento (
    codigo_equipamento bigint primary key,
    descricao          varchar(100),
    numero_placa       varchar(10),
    uf_placa           varchar(2),
    ativo_inativo      varchar(1) not null default 'A',
    capacidade_carga   numeric(15,3),
    id_tipo_frota      bigint references vorta_fro.tipo_frota,
    tipo_propriedade   varchar(1)
);
-- Plates are matched ignoring case, blanks and hyphens.
create index equipamento_placa
    on vorta_fro.equipamento (upper(translate(numero_placa, ' -', '')));
