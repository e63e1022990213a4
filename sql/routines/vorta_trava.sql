-- Locks that stations take on something several of them may book at once (a box, a campaign's
-- product), for the rest of their transaction.

-- Takes the transaction-level advisory lock p_chave, waiting at most the session's lock time-out
-- (5 seconds when the session has none): a station that holds it longer (frozen inside its
-- booking: no station asks its operator anything while it holds such a lock) makes this one fail
-- cleanly with SQLSTATE 55P03 and the text p_ocupada, instead of freezing it.  The lock goes when
-- the transaction ends.
create function vorta.trava_transacao(p_chave bigint, p_ocupada text)
returns void
language plpgsql
as $$
declare
    v_tempo text := current_setting('lock_timeout');
begin
    if v_tempo in ('0', '0ms', '0s') then
        perform set_config('lock_timeout', '5s', true);
    end if;
    begin
        perform pg_advisory_xact_lock(p_chave);
    exception
        when lock_not_available then
            raise exception '%', p_ocupada using errcode = '55P03', hint = '[vorta.trava]';
    end;
    perform set_config('lock_timeout', v_tempo, true);
end
$$;
