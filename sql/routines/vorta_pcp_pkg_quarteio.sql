-- Carcass quartering.

-- Undoes the automatic quartering of one side of a slaughter record: when a
-- quarter of that side left by shipping, the quartering made the side's
-- other quarters automatically (origem 'A', each with its box).  Their
-- quarters that are still active are marked reversed (server time, database
-- user) and their boxes still in stock cancelled; an automatic quarter whose
-- box has already been shipped stays as it is.  Returns the number of
-- quarters reversed.
create function vorta_pcp.pkg_quarteio_estornar_quarteio_automatico(p_id_registro_abate numeric,
                                                                    p_lado numeric)
returns numeric
language plpgsql
as $$
declare
    v_quarto record;
    v_agora  timestamp(0) := date_trunc('second', clock_timestamp())::timestamp;
    v_total  integer := 0;
begin
    for v_quarto in
        select q.id_quarteio, q.id_lote_entrada
          from vorta_pcp.quarteio q
         where q.id_registro_abate = p_id_registro_abate::bigint
           and q.banda = p_lado::integer
           and q.origem = 'A'
           and q.data_estorno is null
         order by q.id_quarteio
           for update
    loop
        if exists (select 1 from vorta_pcp.lote_entrada le
                    where le.id_lote_entrada = v_quarto.id_lote_entrada
                      and le.expedido = 1) then
            continue;
        end if;
        update vorta_pcp.quarteio
           set data_estorno = v_agora,
               usuario_estorno = current_user
         where id_quarteio = v_quarto.id_quarteio;
        update vorta_pcp.lote_entrada
           set cancelado = 1
         where id_lote_entrada = v_quarto.id_lote_entrada
           and cancelado = 0;
        v_total := v_total + 1;
    end loop;
    return v_total;
end
$$;
