-- Label layouts.

-- Records that the layout was just used to print.
create function vorta_ven.pkg_layout_exp_setar_data_utilizacao(p_id_layout_exp numeric)
returns void
language sql
as $$
    update vorta_ven.layout_exp
       set data_utilizacao = localtimestamp(0)
     where id_layout_exp = p_id_layout_exp;
$$;
