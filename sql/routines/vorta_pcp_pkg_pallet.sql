-- Pallets.

-- Dismantles a pallet: every box on it (vorta_pcp.lote_entrada.id_pallet, or
-- id_pallet_expedicao) gets a pallet_log row with operacao 3 (pallet
-- dismantled; automatico = 1 when shipping dismantled it by itself) and
-- leaves the pallet; the pallet keeps the time it was dismantled.  Returns
-- the number of boxes taken off.  An unknown pallet is an error.
create function vorta_pcp.pkg_pallet_desmontar_pallet(p_id_pallet numeric, p_automatico numeric default 0)
returns numeric
language plpgsql
as $$
declare
    v_pallet bigint := p_id_pallet;  -- compared as the column's type, so the indexes serve
    v_agora  timestamp(0) := date_trunc('second', clock_timestamp())::timestamp;
    v_caixas integer;
begin
    perform 1 from vorta_pcp.pallet where id_pallet = v_pallet for update;
    if not found then
        raise exception 'Pallet % não encontrado.', p_id_pallet;
    end if;

    insert into vorta_pcp.pallet_log (id_lote_entrada, operacao, id_pallet, data, usuario, automatico)
    select le.id_lote_entrada, 3, v_pallet, v_agora, current_user,
           case when coalesce(p_automatico, 0) = 1 then 1 else 0 end
      from vorta_pcp.lote_entrada le
     where le.id_pallet = v_pallet
        or le.id_pallet_expedicao = v_pallet
     order by le.id_lote_entrada;
    get diagnostics v_caixas = row_count;

    update vorta_pcp.lote_entrada
       set id_pallet           = case when id_pallet = v_pallet then null else id_pallet end,
           id_pallet_expedicao = case when id_pallet_expedicao = v_pallet then null
                                      else id_pallet_expedicao end
     where id_pallet = v_pallet
        or id_pallet_expedicao = v_pallet;

    update vorta_pcp.pallet set data_desmontagem = v_agora where id_pallet = v_pallet;
    return v_caixas;
end
$$;
