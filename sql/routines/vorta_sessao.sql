-- Session context: date input format, the session's company, the record
-- editors' permissions, the companies a user may see, and the clean-up of
-- rows left behind by sessions that ended.
--
-- Session values live in custom settings of the database session
-- (set_config(..., false)): they last until the session ends, and a change
-- made inside a transaction that rolls back is undone with it.
-- All routines are functions: call them with SELECT.

-- Dates typed as 'dd/mm/yyyy' are read day first; output stays ISO, which the
-- client driver parses.
create function vorta.set_nls_parameters()
returns void
language sql
as $$
    select set_config('datestyle', 'ISO, DMY', false);
$$;

create function vorta.pkg_vorta_set_empresa(p_empresa numeric)
returns void
language sql
as $$
    select set_config('vorta.empresa', coalesce(p_empresa::text, ''), false);
$$;

-- Null when the session never chose a company.
create function vorta.pkg_vorta_get_empresa()
returns numeric
language sql
stable
as $$
    select nullif(current_setting('vorta.empresa', true), '')::numeric;
$$;

-- Permissions of the record editors for this session: 1 forbids the
-- operation, null leaves it allowed.
create function vorta.pkg_vorta_set_permissoes(p_no_insert numeric,
                                               p_no_update numeric,
                                               p_no_delete numeric)
returns void
language sql
as $$
    select set_config('vorta.no_insert', coalesce(p_no_insert::text, ''), false),
           set_config('vorta.no_update', coalesce(p_no_update::text, ''), false),
           set_config('vorta.no_delete', coalesce(p_no_delete::text, ''), false);
$$;

create function vorta.pkg_vorta_get_no_insert()
returns numeric
language sql
stable
as $$
    select coalesce(nullif(current_setting('vorta.no_insert', true), '')::numeric, 0);
$$;

create function vorta.pkg_vorta_get_no_update()
returns numeric
language sql
stable
as $$
    select coalesce(nullif(current_setting('vorta.no_update', true), '')::numeric, 0);
$$;

create function vorta.pkg_vorta_get_no_delete()
returns numeric
language sql
stable
as $$
    select coalesce(nullif(current_setting('vorta.no_delete', true), '')::numeric, 0);
$$;

-- 1 when the logged-in user may see the company, else 0.
-- Rule: a user listed in vorta.permissao_usuario_empresa sees exactly the
-- companies listed for him; a user with no row at all sees every company.
-- The user is the login role (session_user), so SET ROLE cannot widen it;
-- names are compared upper case and trimmed, as the login dialogs type them.
create function vorta.permissao_empresa(p_codigo_empresa numeric)
returns numeric
language sql
stable
as $$
    select case
             when not exists (select 1
                                from vorta.permissao_usuario_empresa p
                               where upper(trim(p.username)) = upper(session_user::text))
               then 1
             when exists (select 1
                            from vorta.permissao_usuario_empresa p
                           where upper(trim(p.username)) = upper(session_user::text)
                             and p.codigo_empresa = p_codigo_empresa)
               then 1
             else 0
           end;
$$;

-- Deletes the rows of session-private tables whose session has ended (a host
-- that died before the module consumed its connection parameters leaves them
-- behind).  Runs with the owner's rights so that it reaches rows of other
-- sessions; it never touches a live session's rows.  Returns the number of
-- rows deleted.
create function vorta.limpa_sessoes_encerradas()
returns bigint
language plpgsql
security definer
set search_path = pg_catalog, pg_temp
as $$
declare
    v_tabela record;
    v_linhas bigint;
    v_total  bigint := 0;
    v_vivas  text[];
begin
    select array_agg(vorta.sessao_id_de(a.pid, a.backend_start))
      into v_vivas
      from pg_stat_get_activity(null) a
     where a.backend_start is not null;

    for v_tabela in
        select schemaname, tablename
          from pg_policies
         where policyname = 'sessao_propria'
           and schemaname like 'vorta%'
    loop
        execute format('delete from %I.%I where sessao <> all ($1)',
                       v_tabela.schemaname, v_tabela.tablename)
          using v_vivas;
        get diagnostics v_linhas = row_count;
        v_total := v_total + v_linhas;
    end loop;
    return v_total;
end
$$;
