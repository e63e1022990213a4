-- Base of the expedicao database: the ERP schemas, the module's group role,
-- the database-session identity and the helpers that make a table private
-- to the database session that writes it.

create schema vorta;
create schema vorta_pcp;
create schema vorta_ven;
create schema vorta_mat;
create schema vorta_fis;
create schema vorta_fin;
create schema vorta_rh;
create schema vorta_pec;
create schema vorta_fro;
create schema vorta_nfe;

-- Roles live in the cluster, so another database of the same cluster may
-- already have created it.
do $$
begin
    if not exists (select 1 from pg_roles where rolname = 'vorta_user') then
        create role vorta_user nologin;
    end if;
end
$$;

-- Identity of a database session, unique for the life of the cluster:
-- backend pid plus the backend's start time.
create function vorta.sessao_id_de(p_pid integer, p_inicio timestamptz)
returns text
language sql
immutable
strict
as $$
    select p_pid::text || '.' || to_char(p_inicio at time zone 'UTC', 'YYYYMMDDHH24MISSUS')
$$;

-- Identity of the current database session.  It is read from the backend
-- status on every call instead of being cached in a setting: any session may
-- change its own settings and could then pose as another session.  SECURITY
-- DEFINER so that the start time stays readable after SET ROLE to a role
-- that is not the login role.
create function vorta.sessao_id()
returns text
language plpgsql
stable
security definer
set search_path = pg_catalog, pg_temp
as $$
declare
    v_id text;
begin
    select vorta.sessao_id_de(a.pid, a.backend_start)
      into v_id
      from pg_stat_get_activity(pg_backend_pid()) a;
    if v_id is null then
        raise exception 'não foi possível identificar a sessão do banco de dados';
    end if;
    return v_id;
end
$$;

comment on function vorta.sessao_id() is
    'Identifier of the current database session (pid and backend start time).';

-- Makes a table private to the database session that writes its rows: adds
-- the column sessao, filled by default with the writer's session, and a
-- row-level policy that shows and accepts only the current session's rows.
-- Used by the schema files at load time only.
create procedure vorta.torna_privada_da_sessao(p_tabela regclass)
language plpgsql
as $$
begin
    execute format('alter table %s add column sessao text not null default vorta.sessao_id()', p_tabela);
    execute format('alter table %s enable row level security', p_tabela);
    execute format('alter table %s force row level security', p_tabela);
    execute format('create policy sessao_propria on %s for all '
                   'using (sessao = (select vorta.sessao_id())) '
                   'with check (sessao = (select vorta.sessao_id()))', p_tabela);
end
$$;

-- Rows of a table that uses this trigger are gone when the transaction that
-- wrote them commits, as in a temporary table that deletes its rows on
-- commit.  Installed as a deferred constraint trigger after insert.
create function vorta.apaga_linhas_da_sessao_no_commit()
returns trigger
language plpgsql
as $$
begin
    execute format('delete from %I.%I where sessao = (select vorta.sessao_id())',
                   tg_table_schema, tg_table_name);
    return null;
end
$$;

create procedure vorta.apaga_no_commit(p_tabela regclass)
language plpgsql
as $$
begin
    execute format('create constraint trigger apaga_no_commit after insert on %s '
                   'deferrable initially deferred for each row '
                   'execute function vorta.apaga_linhas_da_sessao_no_commit()', p_tabela);
end
$$;
