-- Disqualification of a slaughter lot for a destination market.
--
-- A destination market lists the anomaly reasons that disqualify a carcass for it
-- (vorta_pec.destino_abate_motivo with desclassifica = 1). A lot is disqualified for the market
-- when an anomaly with one of those reasons was recorded (vorta_pec.historico_anomalia) for one
-- of its animals: the market does not take meat of a lot in which such an animal was found.
--
-- p_id_registro_abate: 0 (or null) looks at every animal of the lot; another value looks only at
-- that animal of the lot.
-- Returns the market's acronym and the disqualifying reasons ('UE - Motivos: 12, 15'), or null
-- when the lot is not disqualified.
create function vorta_pec.desclassifica_destino_abate(p_id_lote_abate numeric,
                                                       p_id_registro_abate numeric,
                                                       p_id_destino numeric)
returns text
language sql
stable
as $$
    select coalesce(nullif(trim(d.sigla), ''), d.id_destino_abate::text)
           || ' - Motivos: '
           || string_agg(x.motivo::text, ', ' order by x.motivo)
      from vorta_pec.destino_abate d
      join lateral (
            select distinct m.motivo_desclassificacao as motivo
              from vorta_pec.destino_abate_motivo m
              join vorta_pec.historico_anomalia h
                on h.motivo_desclassificacao = m.motivo_desclassificacao
              join vorta_pec.registro_abate ra on ra.id_registro_abate = h.id_registro_abate
             where m.id_destino_abate = d.id_destino_abate
               and m.desclassifica = 1
               and ra.id_lote_abate = p_id_lote_abate::bigint
               and (coalesce(p_id_registro_abate, 0) = 0
                    or ra.id_registro_abate = p_id_registro_abate::bigint)) x on true
     where d.id_destino_abate = p_id_destino::bigint
     group by d.id_destino_abate, d.sigla;
$$;
