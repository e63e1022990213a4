-- Accounting inconsistencies of the current database session.
--
-- The accounting run stages each inconsistency it finds with
-- pkg_inconsistencia_contabil_registra and then fails with an error whose
-- text holds "CTB_ONLINE".  The error window moves the staged rows to
-- vorta_fis.inconsistencia_contabilizacao (grava_inconsistencia), lists them,
-- and clears both (zera_inconsistencia, then a delete of the list).
-- Staged rows are plain table rows: they survive only if the statement that
-- staged them committed, so the accounting run stages in a step of its own
-- before the failing one.

create function vorta_fis.pkg_inconsistencia_contabil_registra(p_codigo_empresa numeric,
                                                               p_chave text,
                                                               p_especie text,
                                                               p_documento text,
                                                               p_descricao text)
returns void
language sql
as $$
    insert into vorta_fis.inconsistencia_contabilizacao_tmp
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    values (p_codigo_empresa, localtimestamp(0), p_chave, p_especie, p_documento, p_descricao);
$$;

create function vorta_fis.pkg_inconsistencia_contabil_grava_inconsistencia()
returns void
language plpgsql
as $$
begin
    insert into vorta_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    select codigo_empresa, data, chave, especie, documento, descricao_erro
      from vorta_fis.inconsistencia_contabilizacao_tmp;
    delete from vorta_fis.inconsistencia_contabilizacao_tmp;
end
$$;

create function vorta_fis.pkg_inconsistencia_contabil_zera_inconsistencia()
returns void
language sql
as $$
    delete from vorta_fis.inconsistencia_contabilizacao_tmp;
$$;
