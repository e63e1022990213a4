-- Ending and un-ending the shipment of a load as a whole (the load list's
-- "Encerrar Romaneio" / "Desfazer Encerramento").
--
-- Ending closes the load's open order items and records exactly which ones
-- (vorta_ven.romaneio_encerramento_item / _pedido); un-ending opens again
-- those and no other.  Neither routine commits: a statement outside a
-- transaction commits as it runs, inside one the caller commits.
--
-- Both run with the caller's rights and check, as the module does before
-- calling them, that the caller's employee row (vorta_rh.funcionario,
-- username = the trimmed database user) has permite_encerrar_romaneio_exp = 1,
-- so that a login without the right cannot end loads from another client.
--
-- Errors (SQLSTATE, text):
--   VX010  "Romaneio <n> não encontrado."
--   VX011  "OPERAÇÃO NÃO PERMITIDA! O usuário (<user>) não possui permissão
--          para esta operação. Por favor verifique."
--   VX012  un-ending a closed (sealed) load: "O Romaneio <n> está fechado
--          (lacre <seal>). Estorne o fechamento antes de desfazer o
--          encerramento."
--   VX013  un-ending when an order the ending touched is invoiced: "O Pedido
--          <number> do Romaneio <n> já foi faturado. O encerramento não pode
--          ser desfeito."
--   55P03  an item held by another station longer than the lock time-out
--          (vorta_ven.pkg_item_pedido_lote_trava_item).

-- Locks the load row for the rest of the transaction (two stations ending
-- one load run one after the other) and checks the caller's right.
create function vorta_ven.pkg_romaneio_trava_romaneio(p_sequencial_romaneio numeric)
returns vorta_ven.romaneio
language plpgsql
as $$
declare
    v_romaneio vorta_ven.romaneio;
    v_usuario  text := trim(current_user);
begin
    if not exists (select 1 from vorta_rh.funcionario f
                    where f.username = v_usuario
                      and f.permite_encerrar_romaneio_exp = 1) then
        raise exception using
            errcode = 'VX011',
            message = 'OPERAÇÃO NÃO PERMITIDA! O usuário (' || v_usuario
                      || ') não possui permissão para esta operação. Por favor verifique.';
    end if;

    select * into v_romaneio
      from vorta_ven.romaneio r
     where r.sequencial_romaneio = p_sequencial_romaneio::bigint
       for update;
    if not found then
        raise exception using
            errcode = 'VX010',
            message = 'Romaneio ' || coalesce(p_sequencial_romaneio::text, '(nulo)') || ' não encontrado.';
    end if;
    return v_romaneio;
end
$$;

-- Locks a load for the rest of the transaction while it is closed, reopened or its header saved:
-- the closing's steps and the reopening run one station after the other.  A station holds the
-- load through its call to the webhook service, so this waits at most the session's lock
-- time-out, 5 seconds when it has none, and then fails with 55P03 "O Romaneio <n> está sendo
-- fechado ou estornado em outra estação. Tente novamente." instead of waiting behind that call.
-- The transaction keeps that bound for its other locks (the orders of the load).  True when the
-- load exists.
create function vorta_ven.pkg_romaneio_trava_fechamento(p_sequencial_romaneio numeric)
returns boolean
language plpgsql
as $$
declare
    v_romaneio bigint := p_sequencial_romaneio;  -- the key's type, so its index serves
    v_achou    boolean;
begin
    if current_setting('lock_timeout') in ('0', '0ms', '0s') then
        perform set_config('lock_timeout', '5s', true);
    end if;
    begin
        perform 1 from vorta_ven.romaneio where sequencial_romaneio = v_romaneio for update;
        v_achou := found;
    exception
        when lock_not_available then
            raise exception 'O Romaneio % está sendo fechado ou estornado em outra estação. Tente novamente.',
                            v_romaneio
                  using errcode = '55P03', hint = '[vorta.trava]';
    end;
    return v_achou;
end
$$;

-- Ends the shipment of a load: every order item of the load's orders that is
-- still open (expedido = 0), not labelled 'CANCELADO', of an order that is not
-- cancelled, is marked closed (expedido = 1) and recorded with the time, the
-- user and its bookings at that moment; every such order that has no open
-- item left is marked shipped (pedido.expedido = 1) and recorded too.
-- Returns the number of items it closed.
--
-- A second ending finds nothing open and closes nothing (0); items opened
-- again since (a reversal) are closed and recorded again.  Items already
-- closed by their boxes are never recorded, so un-ending leaves them closed.
create function vorta_ven.pkg_romaneio_encerrar_expedicao_romaneio(p_sequencial_romaneio numeric)
returns numeric
language plpgsql
as $$
declare
    v_romaneio bigint;
    v_agora    timestamp(0) := date_trunc('second', clock_timestamp())::timestamp;
    v_item     bigint;
    v_itens    integer := 0;
begin
    v_romaneio := (vorta_ven.pkg_romaneio_trava_romaneio(p_sequencial_romaneio)).sequencial_romaneio;

    for v_item in
        select ip.sequencial_item_pedido
          from vorta_ven.pedido p
          join vorta_ven.item_pedido ip on ip.sequencial_pedido = p.sequencial_pedido
         where p.sequencial_romaneio = v_romaneio
           and p.situacao <> 'C'
           and ip.expedido = 0
           and coalesce(ip.rotulo, 'X') <> 'CANCELADO'
         order by ip.sequencial_item_pedido
    loop
        perform vorta_ven.pkg_item_pedido_lote_trava_item(v_item);
        -- Under the item's lock: a station may have closed it meanwhile.
        update vorta_ven.item_pedido
           set expedido = 1
         where sequencial_item_pedido = v_item
           and expedido = 0;
        continue when not found;

        insert into vorta_ven.romaneio_encerramento_item (sequencial_item_pedido, sequencial_romaneio,
                                                          reservas, ultima_reserva, data, usuario)
        select v_item, v_romaneio, count(l.id_item_pedido_lote), coalesce(max(l.id_item_pedido_lote), 0),
               v_agora, current_user
          from vorta_ven.item_pedido_lote l
         where l.sequencial_item_pedido = v_item
        on conflict (sequencial_item_pedido) do update
           set sequencial_romaneio = excluded.sequencial_romaneio,
               reservas            = excluded.reservas,
               ultima_reserva      = excluded.ultima_reserva,
               data                = excluded.data,
               usuario             = excluded.usuario;
        v_itens := v_itens + 1;
    end loop;

    with marcados as (
        update vorta_ven.pedido p
           set expedido = 1
         where p.sequencial_romaneio = v_romaneio
           and p.situacao <> 'C'
           and p.expedido = 0
           and not exists (select 1 from vorta_ven.item_pedido ip
                            where ip.sequencial_pedido = p.sequencial_pedido
                              and ip.expedido = 0
                              and coalesce(ip.rotulo, 'X') <> 'CANCELADO')
        returning p.sequencial_pedido
    )
    insert into vorta_ven.romaneio_encerramento_pedido (sequencial_pedido, sequencial_romaneio, data, usuario)
    select m.sequencial_pedido, v_romaneio, v_agora, current_user
      from marcados m
    on conflict (sequencial_pedido) do update
       set sequencial_romaneio = excluded.sequencial_romaneio,
           data                = excluded.data,
           usuario             = excluded.usuario;

    return v_itens;
end
$$;

-- Undoes the ending of a load: every item the ending recorded for the load
-- is opened again (expedido = 0) when it is still closed and its bookings are
-- those it had when it was ended; an item whose boxes changed since (booked
-- or reversed) keeps the state its boxes gave it.  Every order the ending
-- marked shipped is marked unshipped again when it has an open item now.
-- The records of the load are removed.  Returns the number of items opened.
--
-- A load never ended (or already un-ended) has no records: nothing changes
-- and the result is 0.  A closed load and a load with an invoiced order among
-- those the ending touched are refused (VX012, VX013); nothing changes.
create function vorta_ven.pkg_romaneio_desfaz_encerr_exped_romaneio(p_sequencial_romaneio numeric)
returns numeric
language plpgsql
as $$
declare
    v_romaneio vorta_ven.romaneio;
    v_registro record;
    v_faturado text;
    v_itens    integer := 0;
begin
    v_romaneio := vorta_ven.pkg_romaneio_trava_romaneio(p_sequencial_romaneio);

    if not exists (select 1 from vorta_ven.romaneio_encerramento_item e
                    where e.sequencial_romaneio = v_romaneio.sequencial_romaneio)
       and not exists (select 1 from vorta_ven.romaneio_encerramento_pedido e
                        where e.sequencial_romaneio = v_romaneio.sequencial_romaneio) then
        return 0;
    end if;

    if nullif(trim(v_romaneio.numero_lacre), '') is not null then
        raise exception using
            errcode = 'VX012',
            message = 'O Romaneio ' || v_romaneio.sequencial_romaneio || ' está fechado (lacre '
                      || trim(v_romaneio.numero_lacre)
                      || '). Estorne o fechamento antes de desfazer o encerramento.';
    end if;

    select coalesce(p.numero_pedido, p.sequencial_pedido::text) into v_faturado
      from vorta_ven.pedido p
     where p.situacao = 'F'
       and (p.sequencial_pedido in (select ip.sequencial_pedido
                                      from vorta_ven.romaneio_encerramento_item e
                                      join vorta_ven.item_pedido ip
                                        on ip.sequencial_item_pedido = e.sequencial_item_pedido
                                     where e.sequencial_romaneio = v_romaneio.sequencial_romaneio)
            or p.sequencial_pedido in (select e.sequencial_pedido
                                         from vorta_ven.romaneio_encerramento_pedido e
                                        where e.sequencial_romaneio = v_romaneio.sequencial_romaneio))
     order by p.sequencial_pedido
     limit 1;
    if found then
        raise exception using
            errcode = 'VX013',
            message = 'O Pedido ' || v_faturado || ' do Romaneio ' || v_romaneio.sequencial_romaneio
                      || ' já foi faturado. O encerramento não pode ser desfeito.';
    end if;

    for v_registro in
        select e.*
          from vorta_ven.romaneio_encerramento_item e
         where e.sequencial_romaneio = v_romaneio.sequencial_romaneio
         order by e.sequencial_item_pedido
    loop
        perform vorta_ven.pkg_item_pedido_lote_trava_item(v_registro.sequencial_item_pedido);
        update vorta_ven.item_pedido ip
           set expedido = 0
         where ip.sequencial_item_pedido = v_registro.sequencial_item_pedido
           and ip.expedido = 1
           and (select count(l.id_item_pedido_lote) = v_registro.reservas
                       and coalesce(max(l.id_item_pedido_lote), 0) = v_registro.ultima_reserva
                  from vorta_ven.item_pedido_lote l
                 where l.sequencial_item_pedido = v_registro.sequencial_item_pedido);
        if found then
            v_itens := v_itens + 1;
        end if;
    end loop;

    update vorta_ven.pedido p
       set expedido = 0
      from vorta_ven.romaneio_encerramento_pedido e
     where e.sequencial_romaneio = v_romaneio.sequencial_romaneio
       and p.sequencial_pedido = e.sequencial_pedido
       and p.expedido = 1
       and exists (select 1 from vorta_ven.item_pedido ip
                    where ip.sequencial_pedido = p.sequencial_pedido
                      and ip.expedido = 0
                      and coalesce(ip.rotulo, 'X') <> 'CANCELADO');

    delete from vorta_ven.romaneio_encerramento_item where sequencial_romaneio = v_romaneio.sequencial_romaneio;
    delete from vorta_ven.romaneio_encerramento_pedido where sequencial_romaneio = v_romaneio.sequencial_romaneio;
    return v_itens;
end
$$;
