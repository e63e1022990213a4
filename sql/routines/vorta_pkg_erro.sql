-- Operator wording of database errors.
--
-- p_mensagem is the server's error text, optionally followed by a line
-- "SQLSTATE: XXXXX".  The error is recognised by its SQLSTATE when given,
-- else by the server's wording; the answer names the constraint, table or
-- column when the text names them.  A lock refusal raised by one of the
-- module's routines keeps that routine's own text (it says what is held): such
-- a routine marks it with the hint '[vorta.trava]' (raise ... using errcode =
-- '55P03', hint = '[vorta.trava]'); any other lock refusal, in whatever
-- language the server speaks, gets the generic text.  An error not recognised
-- comes back unchanged.

-- First capture of a pattern in the text, or null.
create function vorta.pkg_erro_extrai(p_texto text, p_padrao text)
returns text
language sql
immutable
as $$
    select (regexp_match(p_texto, p_padrao))[1];
$$;

create function vorta.pkg_erro_mensagem_erro(p_mensagem text)
returns text
language plpgsql
immutable
as $$
declare
    v_estado     text;
    v_texto      text := coalesce(p_mensagem, '');
    v_restricao  text;
    v_tabela     text;
    v_coluna     text;
    v_chave      text;
    v_resposta   text;
begin
    v_estado := upper(vorta.pkg_erro_extrai(v_texto, 'SQLSTATE:\s*([0-9A-Za-z]{5})'));

    if v_estado is null then
        v_estado := case
            when v_texto ~* 'duplicate key value violates unique constraint'        then '23505'
            when v_texto ~* 'violates foreign key constraint'                       then '23503'
            when v_texto ~* 'violates check constraint'                             then '23514'
            when v_texto ~* 'violates not-null constraint'                          then '23502'
            when v_texto ~* 'deadlock detected'                                     then '40P01'
            when v_texto ~* 'could not obtain lock|lock timeout'                    then '55P03'
            when v_texto ~* 'statement timeout|canceling statement due to user request' then '57014'
            when v_texto ~* ('server closed the connection|no connection to the server'
                             || '|terminating connection|could not connect to server'
                             || '|connection to server .* failed|lost synchronization with server')
                                                                                    then '08006'
            when v_texto ~* 'permission denied|violates row-level security policy' then '42501'
            else null
        end;
    end if;

    v_restricao := vorta.pkg_erro_extrai(v_texto, 'constraint "([^"]+)"');
    v_chave     := vorta.pkg_erro_extrai(v_texto, 'Key (\([^)]*\)=\([^)]*\))');

    if v_estado = '23505' then
        v_resposta := 'Registro duplicado: já existe um registro com esta chave.';
        if v_chave is not null then
            v_resposta := v_resposta || ' Chave: ' || v_chave || '.';
        end if;
        if v_restricao is not null then
            v_resposta := v_resposta || ' (restrição ' || v_restricao || ')';
        end if;

    elsif v_estado = '23503' then
        if v_texto ~* 'update or delete on table|is still referenced' then
            v_tabela := coalesce(vorta.pkg_erro_extrai(v_texto, 'referenced from table "([^"]+)"'),
                                 vorta.pkg_erro_extrai(v_texto, 'constraint "[^"]+" on table "([^"]+)"'));
            v_resposta := 'Não é possível excluir ou alterar este registro: existe um registro que depende dele';
            if v_tabela is not null then
                v_resposta := v_resposta || ' na tabela ' || v_tabela;
            end if;
            v_resposta := v_resposta || '.';
        else
            v_tabela := vorta.pkg_erro_extrai(v_texto, 'is not present in table "([^"]+)"');
            v_resposta := 'O registro referenciado não existe';
            if v_tabela is not null then
                v_resposta := v_resposta || ' na tabela ' || v_tabela;
            end if;
            v_resposta := v_resposta || '.';
            if v_chave is not null then
                v_resposta := v_resposta || ' Chave: ' || v_chave || '.';
            end if;
        end if;
        if v_restricao is not null then
            v_resposta := v_resposta || ' (restrição ' || v_restricao || ')';
        end if;

    elsif v_estado = '23514' then
        v_tabela := vorta.pkg_erro_extrai(v_texto, 'relation "([^"]+)"');
        v_resposta := 'Valor inválido: o registro não atende a uma regra de validação';
        if v_tabela is not null then
            v_resposta := v_resposta || ' da tabela ' || v_tabela;
        end if;
        v_resposta := v_resposta || '.';
        if v_restricao is not null then
            v_resposta := v_resposta || ' (restrição ' || v_restricao || ')';
        end if;

    elsif v_estado = '23502' then
        v_coluna := vorta.pkg_erro_extrai(v_texto, 'column "([^"]+)"');
        v_tabela := vorta.pkg_erro_extrai(v_texto, 'relation "([^"]+)"');
        if v_coluna is not null then
            v_resposta := 'Campo obrigatório não informado: ' || v_coluna;
            if v_tabela is not null then
                v_resposta := v_resposta || ' (tabela ' || v_tabela || ')';
            end if;
            v_resposta := v_resposta || '.';
        else
            v_resposta := 'Campo obrigatório não informado.';
        end if;

    elsif v_estado = '55P03' then
        -- The module's own lock routines say what is held and by whom; the server's texts do not.
        -- The hint's line is labelled in the server's language; its text is the module's.
        if v_texto ~ '\n[^\n]*:\s*\[vorta\.trava\]\s*(\n|$)' then
            v_resposta := vorta.pkg_erro_extrai(v_texto, '^\s*(?:(?:ERROR|ERRO):\s+)?([^\n]*)');
        end if;
        if coalesce(v_resposta, '') = '' then
            v_resposta := 'O registro está sendo alterado por outro usuário. Aguarde alguns instantes e tente novamente.';
        end if;

    elsif v_estado = '40P01' then
        v_resposta := 'Conflito com uma operação simultânea de outro usuário. A operação foi desfeita; tente novamente.';

    elsif v_estado = '57014' then
        v_resposta := 'A operação excedeu o tempo limite e foi cancelada. Tente novamente.';

    elsif v_estado like '08%' or v_estado in ('57P01', '57P02', '57P03') then
        v_resposta := 'A conexão com o banco de dados foi perdida. Verifique a rede e entre novamente no sistema.';

    elsif v_estado = '42501' then
        v_tabela := coalesce(vorta.pkg_erro_extrai(v_texto, 'permission denied for [a-z]+ ([^\s]+)'),
                             vorta.pkg_erro_extrai(v_texto, 'policy for table "([^"]+)"'));
        v_resposta := 'Usuário sem permissão para esta operação';
        if v_tabela is not null then
            v_resposta := v_resposta || ' (' || v_tabela || ')';
        end if;
        v_resposta := v_resposta || '.';

    else
        return p_mensagem;
    end if;

    return v_resposta;
end
$$;
