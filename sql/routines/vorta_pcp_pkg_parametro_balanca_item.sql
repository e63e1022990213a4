-- Scale items of a station.

-- Stores the serial port on which a station found its scale, so that the
-- station opens that port from then on.
create function vorta_pcp.pkg_parametro_balanca_item_setar_porta_serial_balanca(
    p_id_parametro_balanca_item numeric,
    p_porta text)
returns void
language sql
as $$
    update vorta_pcp.parametro_balanca_item
       set porta = p_porta
     where id_parametro_balanca_item = p_id_parametro_balanca_item;
$$;

-- The address a station reaches a scale item at: its serial port, or host
-- and TCP port of a network scale (null when it has neither).
create function vorta_pcp.endereco_balanca(p_porta text, p_ip text, p_ip_porta numeric)
returns text
language sql
immutable
as $$
    select coalesce(p_porta,
                    case when p_ip_porta is not null then p_ip || ':' || p_ip_porta::bigint::text end);
$$;
