-- Fleet vehicles.

-- A readable description of a vehicle: its own description (else its fleet
-- type's, else "Equipamento <code>") followed by " - <plate>" when it has a
-- plate.  Null for a code that is not a vehicle.
create function vorta_fro.descricao_equipamento(p_codigo_equipamento numeric)
returns text
language sql
stable
as $$
    select coalesce(nullif(trim(e.descricao), ''),
                    nullif(trim(tf.descricao), ''),
                    'Equipamento ' || e.codigo_equipamento)
           || coalesce(' - ' || nullif(trim(e.numero_placa), ''), '')
      from vorta_fro.equipamento e
      left join vorta_fro.tipo_frota tf on tf.id_tipo_frota = e.id_tipo_frota
     where e.codigo_equipamento = p_codigo_equipamento::bigint;
$$;
