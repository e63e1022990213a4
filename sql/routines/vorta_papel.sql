-- Enabling the module's role. PostgreSQL roles have no password of their own: the privileges of
-- vorta_user reach its members through membership, and the installation's role password is
-- checked here, so that a connection the module opens by itself proves it belongs to the module.

CREATE FUNCTION vorta.pkg_vorta_habilitar_papel(p_senha text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    r vorta_seguranca.senha_papel%ROWTYPE;
BEGIN
    IF NOT pg_has_role(session_user, 'vorta_user', 'MEMBER') THEN
        RAISE EXCEPTION 'O usuário % não pertence ao papel VORTA_USER', session_user
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT * INTO r FROM vorta_seguranca.senha_papel WHERE papel = 'VORTA_USER';
    IF FOUND AND sha256(r.sal || convert_to(coalesce(p_senha, ''), 'UTF8')) <> r.digest THEN
        RAISE EXCEPTION 'Senha do papel VORTA_USER inválida'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM set_config('vorta.papel_habilitado', 'VORTA_USER', false);
END;
$$;

-- Sets (or, with null, removes) the installation's role password. Administrators only.
CREATE FUNCTION vorta_seguranca.definir_senha_papel(p_senha text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_sal bytea := decode(md5(random()::text || clock_timestamp()::text), 'hex');
BEGIN
    DELETE FROM vorta_seguranca.senha_papel WHERE papel = 'VORTA_USER';
    IF p_senha IS NOT NULL THEN
        INSERT INTO vorta_seguranca.senha_papel (papel, sal, digest)
        VALUES ('VORTA_USER', v_sal, sha256(v_sal || convert_to(p_senha, 'UTF8')));
    END IF;
END;
$$;
REVOKE ALL ON FUNCTION vorta_seguranca.definir_senha_papel(text) FROM PUBLIC;
