-- Demo logins.  These passwords exist only in the demo cluster; roles are
-- cluster-wide, so an existing role is left as it is (its password is never
-- reset here).
do $$
begin
    if not exists (select 1 from pg_roles where rolname = 'OPERADOR') then
        create role "OPERADOR" login password 'operador' in role vorta_user;
    end if;
    if not exists (select 1 from pg_roles where rolname = 'SUPERVISOR') then
        create role "SUPERVISOR" login password 'supervisor' in role vorta_user;
    end if;
    if not pg_has_role('OPERADOR', 'vorta_user', 'MEMBER') then
        grant vorta_user to "OPERADOR";
    end if;
    if not pg_has_role('SUPERVISOR', 'vorta_user', 'MEMBER') then
        grant vorta_user to "SUPERVISOR";
    end if;
end
$$;
