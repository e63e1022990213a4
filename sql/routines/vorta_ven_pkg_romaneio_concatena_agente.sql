-- The sales agents (representatives) of a load in one text, as the loading
-- sheet prints them under the load's header: the trade name of each distinct
-- representative of the load's orders that are not cancelled (situacao 'C'),
-- or the representative's name when it has no trade name, in the order of
-- the representatives' codes, separated by ", ".  An order without a
-- representative adds nothing; a representative whose row is missing is
-- written as its code.  Null for a load without any (or an unknown load).
-- Only reads.
create function vorta_ven.pkg_romaneio_concatena_agente(p_sequencial_romaneio numeric)
returns text
language sql
stable
as $$
    select string_agg(coalesce(nullif(trim(r.nome_fantasia), ''), nullif(trim(r.nome), ''),
                               a.codigo_representante::text),
                      ', ' order by a.codigo_representante)
      from (select distinct p.codigo_representante
              from vorta_ven.pedido p
             where p.sequencial_romaneio = p_sequencial_romaneio::bigint
               and p.situacao <> 'C'
               and p.codigo_representante is not null) a
      left join vorta_fin.representante r on r.codigo_representante = a.codigo_representante
$$;
