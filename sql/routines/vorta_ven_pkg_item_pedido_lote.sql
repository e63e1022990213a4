-- Bookings of shipped boxes (vorta_ven.item_pedido_lote): the booking of a
-- box against an order item, its reversal, and the shipped figures of the
-- item.
--
-- None of these routines commits: the caller owns the transaction, so that a
-- reading of several boxes (hook rack, pallet, multiple labels, carcass
-- cover) books them all or none.
--
-- Two stations reading the same box.  Booking and reversal first take a
-- transaction-level advisory lock on (company, trimmed box number), so the
-- second station waits until the first one's transaction ends.  The routines
-- run in READ COMMITTED (each statement sees what was committed before it
-- started): the statements after the lock see the first station's booking
-- and the second booking fails with SQLSTATE VX001 and the already-shipped
-- text.  The item row is locked before its figures are read or recomputed
-- (box first, then item, in every routine), so two stations booking on one
-- item never lose each other's box, and a booking is judged against the
-- item's figures as they are under that lock.
--
-- No station waits forever: a box or an item held by another station for
-- longer than the session's lock time-out (5 seconds when the session has
-- none) fails with SQLSTATE 55P03 and a text that says so; a transaction that
-- holds a box and is left idle for 10 seconds is ended by the server
-- (pkg_item_pedido_lote_trava_caixa), so a frozen station's locks go with it.
--
-- The item's figures are running figures: a booking adds what it brings, a
-- reversal takes away what the reversed bookings brought, so the cost of a
-- booking (spent under the item's lock, where the stations booking on one
-- item wait for each other) does not grow with the bookings the item holds.
-- What a booking brings is kept on its own row (parcela_quantidade,
-- parcela_quantidade_romaneio, parcela_peso_bruto, with its weight), counted
-- when the row is written (pkg_item_pedido_lote_grava_parcela, below): its
-- reversal takes away exactly that, even when the product's counting rule or
-- packaging changed in between, and an item emptied of its bookings shows no
-- figure.  quantidade_expedido and quantidade_peso are kept by the booking and
-- reversal routines (and recounted by pkg_item_pedido_lote_atualiza_item_pedido,
-- which writers of bookings outside these routines call); the figures of the
-- load's totals (etiquetas_expedidas, quantidade_romaneio, peso_bruto_expedido)
-- by the triggers on item_pedido_lote below, whoever writes the bookings.

-- The advisory-lock key of a box of a company.
create function vorta_ven.pkg_item_pedido_lote_chave_caixa(p_codigo_empresa numeric,
                                                           p_numero_caixa text)
returns bigint
language sql
immutable
as $$
    select hashtextextended('expedicao.caixa|' || coalesce(p_codigo_empresa::bigint::text, '')
                            || '|' || coalesce(trim(p_numero_caixa), ''), 0);
$$;

-- Waits for the box's lock (vorta.trava_transacao: at most 5 seconds when the
-- session has no lock time-out of its own); a station that holds the box
-- longer (frozen inside its booking) makes the other one fail cleanly with
-- 55P03 instead of freezing it.  The lock is released when the transaction
-- ends.
--
-- A transaction that holds a box asks its operator nothing (the station asks
-- before its first write) and runs its statements back to back, so from here
-- on it is ended by the server when left idle for 10 seconds: a station frozen
-- inside its booking lets go of the box and its item within seconds instead of
-- the session's longer limit (kept for transactions that wait on an outside
-- service, as the closing of a load does).
create function vorta_ven.pkg_item_pedido_lote_trava_caixa(p_codigo_empresa numeric,
                                                           p_numero_caixa text)
returns void
language plpgsql
as $$
begin
    perform set_config('idle_in_transaction_session_timeout', '10s', true);
    perform vorta.trava_transacao(
                vorta_ven.pkg_item_pedido_lote_chave_caixa(p_codigo_empresa, p_numero_caixa),
                'A caixa ' || coalesce(trim(p_numero_caixa), '')
                || ' está sendo expedida ou estornada em outra estação. Tente novamente.');
end
$$;

-- The locks of several boxes at once (their numbers separated by line feeds),
-- each as pkg_item_pedido_lote_trava_caixa takes it, in box-number order: a
-- reading of several boxes takes them all before its first booking, so two
-- readings that share boxes never wait for each other in a circle.
create function vorta_ven.pkg_item_pedido_lote_trava_caixas(p_codigo_empresa numeric,
                                                            p_numeros text)
returns integer
language plpgsql
as $$
declare
    v_numero text;
    v_n integer := 0;
begin
    for v_numero in
        select distinct trim(x) from unnest(string_to_array(p_numeros, E'\n')) x
         where trim(x) <> '' order by 1
    loop
        perform vorta_ven.pkg_item_pedido_lote_trava_caixa(p_codigo_empresa, v_numero);
        v_n := v_n + 1;
    end loop;
    return v_n;
end
$$;

-- Locks an order item for the rest of the transaction (FOR NO KEY UPDATE: the
-- bookings' foreign-key checks hold the item FOR KEY SHARE, and FOR UPDATE
-- would make two stations booking on one item wait for each other, a
-- deadlock).  Waits at most the session's lock time-out, 5 seconds when it
-- has none; then fails with 55P03 "O item do produto <code> do pedido
-- <order> está sendo expedido ou estornado em outra estação. Tente
-- novamente." instead of freezing this station behind a frozen one.
create function vorta_ven.pkg_item_pedido_lote_trava_item(p_item numeric)
returns void
language plpgsql
as $$
declare
    v_item  bigint := p_item;  -- compared as the column's type, so the key's index serves
    v_tempo text := current_setting('lock_timeout');
    v_quem  text;
    v_achou boolean;
begin
    if v_tempo in ('0', '0ms', '0s') then
        perform set_config('lock_timeout', '5s', true);
    end if;
    begin
        perform 1
           from vorta_ven.item_pedido
          where sequencial_item_pedido = v_item
            for no key update;
        v_achou := found;
    exception
        when lock_not_available then
            select 'O item do produto ' || coalesce(pr.codigo_produto::text, '?') || ' do pedido '
                   || coalesce(pe.numero_pedido, pe.sequencial_pedido::text)
              into v_quem
              from vorta_ven.item_pedido ip
              join vorta_ven.pedido pe on pe.sequencial_pedido = ip.sequencial_pedido
              left join vorta_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto
             where ip.sequencial_item_pedido = v_item;
            raise exception '% está sendo expedido ou estornado em outra estação. Tente novamente.',
                            coalesce(v_quem, 'O item de pedido ' || p_item)
                  using errcode = '55P03', hint = '[vorta.trava]';
    end;
    perform set_config('lock_timeout', v_tempo, true);
    if not v_achou then
        raise exception 'Item de pedido % não encontrado.', p_item;
    end if;
end
$$;

-- What a booking adds to its item's shipped quantity: its quantity when the
-- item's product counts shipped quantities (apuracao_quantidade_expedida =
-- 1; a booking without quantity counts 1), else 1 (the product is counted by
-- boxes, whatever number of units a label declares).  The range decision of
-- the detail window counts the same way.
create function vorta_ven.pkg_item_pedido_lote_quantidade_conta(p_apuracao numeric, p_quantidade numeric)
returns numeric
language sql
immutable
as $$
    select case when p_apuracao = 1 then coalesce(p_quantidade, 1) else 1 end;
$$;

-- What one booking adds to the load's totals (the detail window's totals of
-- the load): its quantity when its product (the booking's, else the item's)
-- counts shipped quantities, else 1; and its gross weight: its weight plus the
-- tare weighed with it, or the product's packaging when it was booked without
-- a tare.
-- (A function of rows, so that the planner writes it into the statement that
-- calls it: counted for each booking a statement writes, it is planned once.)
create function vorta_ven.pkg_item_pedido_lote_parcela_romaneio(p_produto_reserva numeric,
                                                                p_produto_item numeric,
                                                                p_quantidade numeric,
                                                                p_peso numeric,
                                                                p_tara numeric)
returns table (quantidade numeric, peso_bruto numeric)
language sql
stable
as $$
    select case when coalesce(pr.apuracao_quantidade_expedida, 0) = 0 then 1
                else coalesce(p_quantidade, 0) end,
           coalesce(p_peso, 0)
           + coalesce(p_tara,
                      vorta_ven.peso_bruto_produto(coalesce(p_produto_reserva, p_produto_item), 0,
                                                   greatest(coalesce(p_quantidade, 1), 1), 1))
      from (select coalesce(p_produto_reserva, p_produto_item)::bigint as produto) x
      left join vorta_ven.produto pr on pr.sequencial_produto = x.produto;
$$;

-- What a booking adds to its item's figures, with the item's product and the
-- booking's own product as they stand now: to quantidade_expedido
-- (pkg_item_pedido_lote_quantidade_conta, by the item's product), to
-- quantidade_romaneio and peso_bruto_expedido (pkg_item_pedido_lote_parcela_romaneio).
-- One row; a function of rows, written into the statement that calls it.
create function vorta_ven.pkg_item_pedido_lote_parcela(p_item numeric,
                                                       p_produto_reserva numeric,
                                                       p_quantidade numeric,
                                                       p_peso numeric,
                                                       p_tara numeric)
returns table (quantidade numeric, quantidade_romaneio numeric, peso_bruto numeric)
language sql
stable
as $$
    select vorta_ven.pkg_item_pedido_lote_quantidade_conta(pr.apuracao_quantidade_expedida, p_quantidade),
           r.quantidade, r.peso_bruto
      from (select p_item::bigint as item) x
      left join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = x.item
      left join vorta_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto
      cross join lateral vorta_ven.pkg_item_pedido_lote_parcela_romaneio(p_produto_reserva, ip.sequencial_produto,
                                                                         p_quantidade, p_peso, p_tara) r;
$$;

-- Every booking row gets what it adds to its item's figures when it is
-- written: on insert, and on an update that changes what is counted (its
-- item, product, quantity, weight or tare).  An update of anything else keeps
-- the row's shares as they are (or as the update sets them: the recount's
-- restamping below).
create function vorta_ven.pkg_item_pedido_lote_grava_parcela()
returns trigger
language plpgsql
as $$
begin
    if tg_op = 'UPDATE'
       and new.sequencial_item_pedido = old.sequencial_item_pedido
       and new.sequencial_produto is not distinct from old.sequencial_produto
       and new.quantidade is not distinct from old.quantidade
       and new.peso is not distinct from old.peso
       and new.tara is not distinct from old.tara then
        return new;
    end if;
    select p.quantidade, p.quantidade_romaneio, p.peso_bruto
      into new.parcela_quantidade, new.parcela_quantidade_romaneio, new.parcela_peso_bruto
      from vorta_ven.pkg_item_pedido_lote_parcela(new.sequencial_item_pedido, new.sequencial_produto,
                                                  new.quantidade, new.peso, new.tara) p;
    return new;
end
$$;

create trigger item_pedido_lote_grava_parcela
    before insert or update on vorta_ven.item_pedido_lote
    for each row execute function vorta_ven.pkg_item_pedido_lote_grava_parcela();

-- Recounts every figure of an order item from its bookings, with the products
-- as they stand now: each booking's shares are counted again
-- (pkg_item_pedido_lote_parcela) and written on its row where they differ
-- (only where a product's counting rule or packaging changed since it was
-- written), and the item's figures become their sums: quantidade_expedido,
-- quantidade_peso (the bookings' weights; none: 0), etiquetas_expedidas (the
-- bookings), quantidade_romaneio and peso_bruto_expedido.  So after a recount
-- the figures are still what the bookings' rows say they added, and a later
-- reversal takes them back to 0.  On unchanged data a recount finds the
-- figures the bookings and reversals kept.  The booking and the reversal keep
-- the figures as they go; a recount is for writers of bookings outside them
-- (and for the closing of an item).
-- p_origem tells who asks (1: a booking) and does not change the figures.
-- The item is locked first (pkg_item_pedido_lote_trava_item), so the sums read
-- afterwards include every booking committed by a station that changed the
-- item before.
create function vorta_ven.pkg_item_pedido_lote_atualiza_item_pedido(p_item numeric,
                                                                    p_origem numeric default 0)
returns void
language plpgsql
as $$
declare
    v_item bigint := p_item;  -- compared as the column's type, so the key's index serves
begin
    perform vorta_ven.pkg_item_pedido_lote_trava_item(p_item);

    -- The shares written again only where today's count differs (the update's triggers then
    -- run only when there is something to write).
    if exists (select 1
                 from vorta_ven.item_pedido_lote l
                 cross join lateral vorta_ven.pkg_item_pedido_lote_parcela(v_item, l.sequencial_produto,
                                                                           l.quantidade, l.peso, l.tara) p
                where l.sequencial_item_pedido = v_item
                  and (l.parcela_quantidade, l.parcela_quantidade_romaneio, l.parcela_peso_bruto)
                      is distinct from (p.quantidade, p.quantidade_romaneio, p.peso_bruto)) then
        with hoje as (
            select l.id_item_pedido_lote, p.quantidade, p.quantidade_romaneio, p.peso_bruto
              from vorta_ven.item_pedido_lote l
              cross join lateral vorta_ven.pkg_item_pedido_lote_parcela(v_item, l.sequencial_produto,
                                                                        l.quantidade, l.peso, l.tara) p
             where l.sequencial_item_pedido = v_item)
        update vorta_ven.item_pedido_lote l
           set parcela_quantidade          = h.quantidade,
               parcela_quantidade_romaneio = h.quantidade_romaneio,
               parcela_peso_bruto          = h.peso_bruto
          from hoje h
         where l.id_item_pedido_lote = h.id_item_pedido_lote
           and (l.parcela_quantidade, l.parcela_quantidade_romaneio, l.parcela_peso_bruto)
               is distinct from (h.quantidade, h.quantidade_romaneio, h.peso_bruto);
    end if;

    update vorta_ven.item_pedido ip
       set quantidade_expedido = t.quantidade,
           quantidade_peso     = t.peso,
           etiquetas_expedidas = t.etiquetas,
           quantidade_romaneio = t.quantidade_romaneio,
           peso_bruto_expedido = t.peso_bruto
      from (select coalesce(sum(l.parcela_quantidade), 0) as quantidade,
                   coalesce(sum(coalesce(l.peso, 0)), 0) as peso,
                   count(*) as etiquetas,
                   coalesce(sum(l.parcela_quantidade_romaneio), 0) as quantidade_romaneio,
                   coalesce(sum(l.parcela_peso_bruto), 0) as peso_bruto
              from vorta_ven.item_pedido_lote l
             where l.sequencial_item_pedido = v_item) t
     where ip.sequencial_item_pedido = v_item;
end
$$;

-- The figures of the load's totals follow every statement that writes
-- bookings (statement triggers with the rows written: one update per item a
-- statement touched, also for a seed of a million bookings), by the shares
-- the rows carry.  A booking's row counts for the item it stands on: moved to
-- another item, it leaves one with what it brought there and joins the other
-- with what it brings now.
create function vorta_ven.pkg_item_pedido_lote_soma_inclusao()
returns trigger
language plpgsql
as $$
begin
    update vorta_ven.item_pedido ip
       set etiquetas_expedidas = ip.etiquetas_expedidas + d.etiquetas,
           quantidade_romaneio = ip.quantidade_romaneio + d.quantidade,
           peso_bruto_expedido = ip.peso_bruto_expedido + d.peso_bruto
      from (select n.sequencial_item_pedido as item, count(*) as etiquetas,
                   sum(n.parcela_quantidade_romaneio) as quantidade, sum(n.parcela_peso_bruto) as peso_bruto
              from novas n
             group by n.sequencial_item_pedido) d
     where ip.sequencial_item_pedido = d.item;
    return null;
end
$$;

create function vorta_ven.pkg_item_pedido_lote_soma_exclusao()
returns trigger
language plpgsql
as $$
begin
    update vorta_ven.item_pedido ip
       set etiquetas_expedidas = ip.etiquetas_expedidas - d.etiquetas,
           quantidade_romaneio = ip.quantidade_romaneio - d.quantidade,
           peso_bruto_expedido = ip.peso_bruto_expedido - d.peso_bruto
      from (select a.sequencial_item_pedido as item, count(*) as etiquetas,
                   sum(a.parcela_quantidade_romaneio) as quantidade, sum(a.parcela_peso_bruto) as peso_bruto
              from antigas a
             group by a.sequencial_item_pedido) d
     where ip.sequencial_item_pedido = d.item;
    return null;
end
$$;

-- An update that changes none of what the figures count (a shelf position, a
-- date) writes no item.
create function vorta_ven.pkg_item_pedido_lote_soma_alteracao()
returns trigger
language plpgsql
as $$
begin
    update vorta_ven.item_pedido ip
       set etiquetas_expedidas = ip.etiquetas_expedidas + d.etiquetas,
           quantidade_romaneio = ip.quantidade_romaneio + d.quantidade,
           peso_bruto_expedido = ip.peso_bruto_expedido + d.peso_bruto
      from (select x.item, sum(x.sinal) as etiquetas, sum(x.sinal * x.quantidade) as quantidade,
                   sum(x.sinal * x.peso_bruto) as peso_bruto
              from (select n.sequencial_item_pedido as item, 1 as sinal,
                           n.parcela_quantidade_romaneio as quantidade, n.parcela_peso_bruto as peso_bruto
                      from novas n
                    union all
                    select a.sequencial_item_pedido, -1, a.parcela_quantidade_romaneio, a.parcela_peso_bruto
                      from antigas a) x
             group by x.item) d
     where ip.sequencial_item_pedido = d.item
       and (d.etiquetas <> 0 or d.quantidade <> 0 or d.peso_bruto <> 0);
    return null;
end
$$;

create trigger item_pedido_lote_soma_inclusao
    after insert on vorta_ven.item_pedido_lote
    referencing new table as novas
    for each statement execute function vorta_ven.pkg_item_pedido_lote_soma_inclusao();
create trigger item_pedido_lote_soma_exclusao
    after delete on vorta_ven.item_pedido_lote
    referencing old table as antigas
    for each statement execute function vorta_ven.pkg_item_pedido_lote_soma_exclusao();
create trigger item_pedido_lote_soma_alteracao
    after update on vorta_ven.item_pedido_lote
    referencing old table as antigas new table as novas
    for each statement execute function vorta_ven.pkg_item_pedido_lote_soma_alteracao();

-- 1 when the order is the export order of a triangular reception: it has
-- container products and a reception of type 'X' names it as its local
-- export order.
create function vorta_ven.pkg_item_pedido_lote_pedido_triangular(p_sequencial_pedido numeric)
returns boolean
language sql
stable
as $$
    select exists (select 1 from vorta_ven.container_produto cp
                    where cp.sequencial_pedido = p_sequencial_pedido::bigint)
       and exists (select 1 from vorta_ven.recepcao_produto r
                    where r.tipo_recepcao = 'X'
                      and r.sequencial_pedido_export_local = p_sequencial_pedido::bigint);
$$;

-- The triangular receptions of an export order follow its shipment: with
-- p_recepcao_triangular = 1 each reception of type 'X' whose local export
-- order is p_sequencial_pedido is marked exported (exportacao_expedida = 1,
-- with the time it first became so) when every item of the order is closed,
-- and unmarked when an item is open again (a reversal).  Any other value, or
-- no order, changes nothing.  Returns the number of receptions of the order.
create function vorta_ven.pkg_item_pedido_lote_set_recepcao_triangular(p_recepcao_triangular numeric,
                                                                       p_sequencial_pedido numeric default null)
returns numeric
language plpgsql
as $$
declare
    v_pedido   bigint := p_sequencial_pedido;
    v_fechado  boolean;
    v_linhas   integer;
begin
    if coalesce(p_recepcao_triangular, 0) <> 1 or p_sequencial_pedido is null then
        return 0;
    end if;
    v_fechado := not exists (select 1 from vorta_ven.item_pedido ip
                              where ip.sequencial_pedido = v_pedido
                                and ip.expedido = 0);
    update vorta_ven.recepcao_produto r
       set exportacao_expedida      = case when v_fechado then 1 else 0 end,
           data_exportacao_expedida = case when v_fechado
                                           then coalesce(r.data_exportacao_expedida,
                                                         date_trunc('second', clock_timestamp())::timestamp)
                                      end
     where r.tipo_recepcao = 'X'
       and r.sequencial_pedido_export_local = v_pedido;
    get diagnostics v_linhas = row_count;
    return v_linhas;
end
$$;

-- Books one box against an order item (p_aceita = 1) and/or closes the item
-- (p_encerra = 1).  Returns the new booking's id, null when p_aceita is not 1.
--
-- Booking:
--   * waits for the box's lock (see above), then locks the box's stock row:
--     the unshipped, uncancelled box of that number in a warehouse of the
--     company (the one in p_codigo_almoxarifado first, else the newest);
--   * a box that is not in stock and has a booking in an order of the
--     company (not linked to a reception item) is already shipped: error
--     VX001 "Este produto já foi expedido no Pedido: <order>, Romaneio:
--     <load> em: <DD/MM/YYYY HH24:MI:SS>!" of the latest such booking;
--   * inserts the booking: product of p_codigo_produto (null when unknown);
--     quantity of the box in stock (its quantidade when the product counts
--     shipped quantities, else 1) or p_quantidade; the first carcass piece
--     read in this session; server time to the second; a warehouse or cover
--     booking of 0 is none;
--   * the box in stock is marked shipped by this booking; a box not in stock
--     gets a shipping copy (origem 'E', shipped, linked to the booking, with
--     the booking's number, product (else the item's), weight, production
--     date, quantity and warehouse), which the reversal deletes;
--   * adds the booking to the item's figures (not a recount: see above);
--   * the booked quantity is never below 1; a weight item (unit other than
--     'U') takes no booking without a positive weight: error VX003
--     "Peso do produto deve ser maior que zero !";
--   * p_teto, when given, is the most the item may have shipped after this
--     box, as the station decided it (its maximum, or what the operator
--     accepted beyond it): under the item's lock, when the item's shipped
--     weight ('U' items: quantity, as pkg_item_pedido_lote_quantidade_conta
--     counts) plus this box would pass it, another station booked on the
--     item meanwhile and nothing is written: error VX002, so that the
--     station decides again on the new figures.
-- Closing: the item is marked closed; the triangular receptions of its order
-- follow (set_recepcao_triangular).
-- p_lendo_gancheira = 1 (a reading of several boxes): the box's tara_total
-- := p_tara_total.
create function vorta_ven.pkg_item_pedido_lote_registra_caixa(
    p_aceita numeric, p_encerra numeric, p_sequencial_item_pedido numeric,
    p_id_lote text, p_peso numeric, p_numero_caixa text, p_data_producao timestamp,
    p_codigo_produto numeric, p_quantidade numeric, p_codigo_almoxarifado numeric,
    p_importado numeric, p_nome_terminal text, p_id_item_pedido_lote_capote numeric,
    p_tara numeric, p_lendo_gancheira numeric, p_tara_total numeric, p_codigo_empresa numeric,
    p_teto numeric default null)
returns numeric
language plpgsql
as $$
declare
    -- Keys compared as their columns' types, so that their indexes serve.
    v_item         bigint := p_sequencial_item_pedido;
    v_codigo       bigint := p_codigo_produto;
    v_caixa        text := trim(p_numero_caixa);
    v_pedido       bigint;
    v_produto_item bigint;
    v_empresa      bigint;
    v_lote         bigint;
    v_lote_qtd     numeric;
    v_apuracao     integer;
    v_produto      bigint;
    v_quantidade   numeric;
    v_abate        bigint;
    v_id           bigint;
    v_agora        timestamp(0);
    v_exp          record;
    v_figuras      record;
    v_atual        numeric;
    v_acrescimo    numeric;
    v_peso_gravado numeric;
    v_parcela      numeric;
begin
    select ip.sequencial_pedido, ip.sequencial_produto, p.codigo_empresa
      into v_pedido, v_produto_item, v_empresa
      from vorta_ven.item_pedido ip
      join vorta_ven.pedido p on p.sequencial_pedido = ip.sequencial_pedido
     where ip.sequencial_item_pedido = v_item;
    if not found then
        raise exception 'Item de pedido % não encontrado.', p_sequencial_item_pedido;
    end if;
    v_empresa := coalesce(p_codigo_empresa::bigint, v_empresa);

    if coalesce(p_aceita, 0) = 1 then
        if coalesce(v_caixa, '') = '' then
            raise exception 'Número da caixa não informado.';
        end if;

        perform vorta_ven.pkg_item_pedido_lote_trava_caixa(v_empresa, v_caixa);

        select le.id_lote_entrada, le.quantidade, pr.apuracao_quantidade_expedida
          into v_lote, v_lote_qtd, v_apuracao
          from vorta_pcp.lote_entrada le
          join vorta_mat.almoxarifado a on a.codigo_almoxarifado = le.codigo_almoxarifado
                                       and a.codigo_empresa = v_empresa
          left join vorta_ven.produto pr on pr.sequencial_produto = le.sequencial_produto
         where le.numero_caixa = v_caixa
           and le.expedido = 0
           and le.cancelado = 0
         order by (le.codigo_almoxarifado = p_codigo_almoxarifado) desc nulls last,
                  le.id_lote_entrada desc
         limit 1
           for update of le;

        if v_lote is null then
            select p.numero_pedido, p.sequencial_romaneio, l.data_movimentacao
              into v_exp
              from vorta_ven.item_pedido_lote l
              join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = l.sequencial_item_pedido
              join vorta_ven.pedido p on p.sequencial_pedido = ip.sequencial_pedido
             where l.numero_caixa = v_caixa
               and p.codigo_empresa = v_empresa
               and l.id_item_recepcao_produto is null
             order by l.data_movimentacao desc nulls last, l.id_item_pedido_lote desc
             limit 1;
            if found then
                raise exception using
                    errcode = 'VX001',
                    message = 'Este produto já foi expedido no Pedido: ' || coalesce(v_exp.numero_pedido, '')
                              || ', Romaneio: ' || coalesce(v_exp.sequencial_romaneio::text, '')
                              || ' em: ' || coalesce(to_char(v_exp.data_movimentacao, 'DD/MM/YYYY HH24:MI:SS'), '')
                              || '!';
            end if;
        end if;

        select pr.sequencial_produto into v_produto
          from vorta_ven.produto pr
         where pr.codigo_produto = v_codigo;

        v_quantidade := greatest(case when v_lote is null then coalesce(p_quantidade, 1)
                                      when v_apuracao = 1 then coalesce(v_lote_qtd, 1)
                                      else 1 end, 1);

        -- The item's figures under its lock: what the station's decision must still hold for.
        perform vorta_ven.pkg_item_pedido_lote_trava_item(p_sequencial_item_pedido);
        select ip.tipo_unidade_medida, coalesce(ip.quantidade_expedido, 0) as quantidade,
               coalesce(ip.quantidade_peso, 0) as peso, pr.apuracao_quantidade_expedida as apuracao,
               pr.codigo_produto, pe.numero_pedido
          into v_figuras
          from vorta_ven.item_pedido ip
          join vorta_ven.pedido pe on pe.sequencial_pedido = ip.sequencial_pedido
          left join vorta_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto
         where ip.sequencial_item_pedido = v_item;
        if coalesce(v_figuras.tipo_unidade_medida, '') = 'U' then
            v_atual := v_figuras.quantidade;
            v_acrescimo := vorta_ven.pkg_item_pedido_lote_quantidade_conta(v_figuras.apuracao, v_quantidade);
        else
            if coalesce(p_peso, 0) <= 0 then
                raise exception using errcode = 'VX003', message = 'Peso do produto deve ser maior que zero !';
            end if;
            v_atual := v_figuras.peso;
            v_acrescimo := p_peso;
        end if;
        if p_teto is not null and v_atual + v_acrescimo > p_teto + 0.0005 then
            raise exception using
                errcode = 'VX002',
                message = 'O item do produto ' || coalesce(v_figuras.codigo_produto::text, '?') || ' do pedido '
                          || coalesce(v_figuras.numero_pedido, '') || ' foi alterado por outra estação.';
        end if;

        select t.id_registro_abate into v_abate
          from vorta_ven.item_pedido_lote_quarteio_tmp t
         where t.id_registro_abate is not null
         order by t.ordem
         limit 1;

        v_agora := date_trunc('second', clock_timestamp())::timestamp;

        insert into vorta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, id_lote, peso,
                                                numero_caixa, data_producao, sequencial_produto, quantidade,
                                                data_movimentacao, codigo_almoxarifado, importado,
                                                id_registro_abate_capote, nome_terminal,
                                                id_item_pedido_lote_capote, tara)
        values (nextval('vorta_ven.sq_item_pedido_lote'), p_sequencial_item_pedido, p_id_lote, p_peso,
                v_caixa, p_data_producao, v_produto, v_quantidade,
                v_agora, nullif(p_codigo_almoxarifado, 0), coalesce(p_importado, 0),
                v_abate, left(p_nome_terminal, 60),
                nullif(p_id_item_pedido_lote_capote, 0), p_tara)
        returning id_item_pedido_lote, peso, quantidade, parcela_quantidade
             into v_id, v_peso_gravado, v_quantidade, v_parcela;

        if v_lote is not null then
            update vorta_pcp.lote_entrada
               set expedido = 1,
                   id_item_pedido_lote = v_id
             where id_lote_entrada = v_lote;
        else
            insert into vorta_pcp.lote_entrada (numero_caixa, sequencial_produto, peso, data_producao,
                                                quantidade, codigo_almoxarifado, origem, expedido,
                                                id_item_pedido_lote)
            values (v_caixa, coalesce(v_produto, v_produto_item), p_peso, p_data_producao,
                    v_quantidade, nullif(p_codigo_almoxarifado, 0), 'E', 1, v_id)
            returning id_lote_entrada into v_lote;
        end if;

        -- The item's figures grow by what this booking brings (as they were read above, under
        -- the item's lock; its share as its row keeps it), whatever the number of bookings the
        -- item already holds.
        update vorta_ven.item_pedido
           set quantidade_expedido = v_figuras.quantidade + v_parcela,
               quantidade_peso     = v_figuras.peso + coalesce(v_peso_gravado, 0)
         where sequencial_item_pedido = v_item;
    end if;

    if coalesce(p_encerra, 0) = 1 then
        perform vorta_ven.pkg_item_pedido_lote_trava_item(p_sequencial_item_pedido);
        update vorta_ven.item_pedido
           set expedido = 1
         where sequencial_item_pedido = v_item;
        if vorta_ven.pkg_item_pedido_lote_pedido_triangular(v_pedido) then
            perform vorta_ven.pkg_item_pedido_lote_set_recepcao_triangular(1, v_pedido);
        end if;
    end if;

    if coalesce(p_lendo_gancheira, 0) = 1 then
        if v_lote is not null then
            update vorta_pcp.lote_entrada
               set tara_total = p_tara_total
             where id_lote_entrada = v_lote;
        elsif coalesce(v_caixa, '') <> '' then
            update vorta_pcp.lote_entrada le
               set tara_total = p_tara_total
              from vorta_mat.almoxarifado a
             where a.codigo_almoxarifado = le.codigo_almoxarifado
               and a.codigo_empresa = v_empresa
               and le.numero_caixa = v_caixa
               and le.expedido = 0
               and le.cancelado = 0;
        end if;
    end if;

    return v_id;
end
$$;

-- Reverses the bookings of a box on an order item.  Returns the number of
-- bookings reversed; 0 when the box has none on the item (nothing is then
-- written: another station may have reversed it a moment before).
--
--   * waits for the box's lock, like the booking;
--   * the boxes are p_numero plus, when p_codigo_produto is given and that
--     product is not a load composition, the other pieces of a carcass cover:
--     boxes booked in orders of the company whose first 15 characters are
--     those of p_numero and whose product is a component of that product
--     (composition rows of no warehouse or of a warehouse of the company);
--   * each booking of those boxes on the item is archived in
--     item_pedido_lote_estorno (user p_usuario, else the database user;
--     time p_data, else the server's; quantity p_quantidade; reason
--     p_motivo) and deleted; the quartering rows of its carcass-cover
--     slaughter record are marked reversed; its stock rows: the shipping
--     copy (origem 'E') is deleted, a box in stock goes back to stock
--     (expedido = 0, no booking); with p_quarteio = 1 a shipping quartering
--     row (origem 'E') of the box is marked reversed and its automatic
--     quartering undone (pkg_quarteio_estornar_quarteio_automatico);
--   * p_composto = 1: the composed-product box the shipped box was made of
--     is available again (not cancelled, not shipped) and its stock entry is
--     booked again (pkg_lote_entrada_incluir_conta_corrente, origin 'E');
--   * the item is open again (expedido = 0), its figures less what the
--     reversed bookings brought (the shares their rows keep), and the
--     triangular receptions of its order follow.
create function vorta_ven.pkg_item_pedido_lote_estorna_caixa(
    p_numero text, p_codigo_produto numeric, p_composto numeric,
    p_id_lote_entrada_composto numeric, p_esp_movimento_composicao text,
    p_peso_composicao numeric, p_tipo_movimento_composto numeric,
    p_numero_caixa_composicao text, p_id_parametro_lote_composicao numeric,
    p_quantidade_composicao numeric, p_codigo_almoxarifado_composicao numeric,
    p_sequencial_produto_composicao numeric, p_sequencial_item_pedido numeric,
    p_usuario text, p_data timestamp, p_quantidade numeric, p_motivo numeric,
    p_quarteio numeric, p_codigo_empresa numeric)
returns numeric
language plpgsql
as $$
declare
    -- Keys compared as their columns' types, so that their indexes serve.
    v_item     bigint := p_sequencial_item_pedido;
    v_codigo   bigint := p_codigo_produto;
    v_composto bigint := p_id_lote_entrada_composto;
    v_caixa    text := trim(p_numero);
    v_pedido   bigint;
    v_empresa  bigint;
    v_caixas   text[];
    v_numero   text;
    v_reserva  record;
    v_lote     record;
    v_quarto   record;
    v_total    integer := 0;
    v_agora    timestamp(0);
    v_usuario  varchar(63) := coalesce(nullif(trim(p_usuario), ''), current_user);
    v_menos_quantidade numeric := 0;
    v_menos_peso       numeric := 0;
begin
    select ip.sequencial_pedido, p.codigo_empresa
      into v_pedido, v_empresa
      from vorta_ven.item_pedido ip
      join vorta_ven.pedido p on p.sequencial_pedido = ip.sequencial_pedido
     where ip.sequencial_item_pedido = v_item;
    if not found then
        raise exception 'Item de pedido % não encontrado.', p_sequencial_item_pedido;
    end if;
    v_empresa := coalesce(p_codigo_empresa::bigint, v_empresa);
    if coalesce(v_caixa, '') = '' then
        raise exception 'Número da caixa não informado.';
    end if;

    perform vorta_ven.pkg_item_pedido_lote_trava_caixa(v_empresa, v_caixa);
    v_caixas := array[v_caixa];

    if p_codigo_produto is not null then
        for v_numero in
            select distinct l.numero_caixa
              from vorta_ven.produto pai
              join vorta_ven.composicao c on c.sequencial_produto = pai.sequencial_produto
              join vorta_ven.item_pedido_lote l on l.sequencial_produto = c.sequencial_produto_filho
              join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = l.sequencial_item_pedido
              join vorta_ven.pedido p on p.sequencial_pedido = ip.sequencial_pedido
             where pai.codigo_produto = v_codigo
               and pai.romaneio_composicao = 0
               and p.codigo_empresa = v_empresa
               and left(l.numero_caixa, 15) = left(v_caixa, 15)
               and l.numero_caixa <> v_caixa
               and (c.codigo_almoxarifado is null
                    or exists (select 1 from vorta_mat.almoxarifado a
                                where a.codigo_almoxarifado = c.codigo_almoxarifado
                                  and a.codigo_empresa = p.codigo_empresa))
             order by l.numero_caixa
        loop
            perform vorta_ven.pkg_item_pedido_lote_trava_caixa(v_empresa, v_numero);
            v_caixas := v_caixas || v_numero;
        end loop;
    end if;

    -- The item next (box first, then item, as every routine here): the figures are taken down
    -- by each booking reversed, and the triggers of the deletes write the item too.
    perform vorta_ven.pkg_item_pedido_lote_trava_item(p_sequencial_item_pedido);

    v_agora := date_trunc('second', clock_timestamp())::timestamp;

    foreach v_numero in array v_caixas loop
        for v_reserva in
            select *
              from vorta_ven.item_pedido_lote l
             where l.numero_caixa = v_numero
               and l.sequencial_item_pedido = v_item
             order by l.id_item_pedido_lote
               for update
        loop
            insert into vorta_ven.item_pedido_lote_estorno (id_item_pedido_lote_estorno, sequencial_item_pedido,
                                                            id_item_pedido_lote, usuario, data, numero_caixa,
                                                            sequencial_produto, peso, quantidade,
                                                            id_motivo_estorno_expedicao)
            values (v_reserva.id_item_pedido_lote, v_reserva.sequencial_item_pedido,
                    v_reserva.id_item_pedido_lote, v_usuario, coalesce(p_data, v_agora),
                    v_reserva.numero_caixa, v_reserva.sequencial_produto, v_reserva.peso,
                    p_quantidade, nullif(p_motivo, 0));

            if v_reserva.id_registro_abate_capote is not null then
                update vorta_pcp.quarteio
                   set data_estorno = v_agora,
                       usuario_estorno = current_user
                 where id_registro_abate = v_reserva.id_registro_abate_capote
                   and data_estorno is null;
            end if;

            for v_lote in
                select le.id_lote_entrada, le.origem
                  from vorta_pcp.lote_entrada le
                 where le.id_item_pedido_lote = v_reserva.id_item_pedido_lote
                 order by le.id_lote_entrada
                   for update
            loop
                if coalesce(p_quarteio, 0) = 1 then
                    for v_quarto in
                        select q.id_quarteio, q.id_registro_abate, q.banda
                          from vorta_pcp.quarteio q
                         where q.id_lote_entrada = v_lote.id_lote_entrada
                           and q.origem = 'E'
                           and q.data_estorno is null
                         order by q.id_quarteio
                           for update
                    loop
                        update vorta_pcp.quarteio
                           set data_estorno = v_agora,
                               usuario_estorno = current_user
                         where id_quarteio = v_quarto.id_quarteio;
                        perform vorta_pcp.pkg_quarteio_estornar_quarteio_automatico(v_quarto.id_registro_abate,
                                                                                   v_quarto.banda);
                    end loop;
                end if;

                if v_lote.origem = 'E' then
                    -- The copy that shipping created goes; what pointed at it keeps its history.
                    update vorta_pcp.quarteio set id_lote_entrada = null
                     where id_lote_entrada = v_lote.id_lote_entrada;
                    update vorta_pcp.item_prateleira set id_lote_entrada = null
                     where id_lote_entrada = v_lote.id_lote_entrada;
                    delete from vorta_pcp.lote_entrada where id_lote_entrada = v_lote.id_lote_entrada;
                else
                    update vorta_pcp.lote_entrada
                       set expedido = 0,
                           id_item_pedido_lote = null
                     where id_lote_entrada = v_lote.id_lote_entrada;
                end if;
            end loop;

            delete from vorta_ven.item_pedido_lote where id_item_pedido_lote = v_reserva.id_item_pedido_lote;
            v_total := v_total + 1;
            v_menos_quantidade := v_menos_quantidade + v_reserva.parcela_quantidade;
            v_menos_peso := v_menos_peso + coalesce(v_reserva.peso, 0);
        end loop;
    end loop;

    if v_total = 0 then
        return 0;
    end if;

    if coalesce(p_composto, 0) = 1 then
        if v_composto is null then
            raise exception 'Caixa do produto composto não informada para o estorno da caixa %.', v_caixa;
        end if;
        update vorta_pcp.lote_entrada
           set cancelado = 0,
               expedido = 0
         where id_lote_entrada = v_composto;
        perform vorta_pcp.pkg_lote_entrada_incluir_conta_corrente(
            v_agora, p_esp_movimento_composicao, p_id_lote_entrada_composto, p_peso_composicao,
            p_sequencial_produto_composicao, p_tipo_movimento_composto, p_numero_caixa_composicao,
            0, 0, 0, coalesce(vorta.pkg_vorta_get_empresa(), v_empresa), p_id_parametro_lote_composicao,
            p_quantidade_composicao, null, p_codigo_almoxarifado_composicao, 0, 0, 'E', null);
    end if;

    update vorta_ven.item_pedido
       set expedido = 0,
           quantidade_expedido = coalesce(quantidade_expedido, 0) - v_menos_quantidade,
           quantidade_peso     = coalesce(quantidade_peso, 0) - v_menos_peso
     where sequencial_item_pedido = v_item;
    if vorta_ven.pkg_item_pedido_lote_pedido_triangular(v_pedido) then
        perform vorta_ven.pkg_item_pedido_lote_set_recepcao_triangular(1, v_pedido);
    end if;

    return v_total;
end
$$;

-- Closes an order item (EncerraItemPedido of the detail window): marks it
-- closed and recomputes its figures, under the item's lock (bounded, as
-- every routine here).
create function vorta_ven.pkg_item_pedido_lote_encerra_item(p_item numeric)
returns void
language plpgsql
as $$
declare
    v_item bigint := p_item;
begin
    perform vorta_ven.pkg_item_pedido_lote_trava_item(p_item);
    update vorta_ven.item_pedido
       set expedido = 1
     where sequencial_item_pedido = v_item;
    perform vorta_ven.pkg_item_pedido_lote_atualiza_item_pedido(p_item, 0);
end
$$;

-- Similar products of an order, recorded when its load closes so that
-- invoicing bills what shipped (vorta_ven.item_pedido_similar).
--
-- A booking is of a similar product when its product is set and is neither
-- the item's product nor a component of it (vorta_ven.composicao: the pieces
-- of a composition or of a carcass cover are booked under their own
-- products and are no substitutes).  For every item of the order with such
-- bookings, one row per similar product holds its boxes, quantity (what its
-- bookings added to the item's shipped quantity, parcela_quantidade)
-- and weight; the item's quantidade_faturar becomes what the item shipped of
-- its own product (quantidade_expedido minus the similar quantity, never
-- below 0), and its value before is kept on the rows.
--
-- Both routines lock the order row (two stations closing and reopening one
-- load run one after the other), never commit, and fail on an unknown order
-- with SQLSTATE VX014 "Pedido <n> não encontrado.".

-- Undoes what the last update recorded for the order: each recorded item's
-- quantidade_faturar gets its value from before, and the rows go.  An order
-- with nothing recorded (never updated, or already undone) is left as it is.
-- Returns the number of items restored.
create function vorta_ven.pkg_item_pedido_lote_desfazer_pedido_similar(p_sequencial_pedido numeric)
returns numeric
language plpgsql
as $$
declare
    v_pedido bigint := p_sequencial_pedido;
    v_itens  integer;
begin
    perform 1 from vorta_ven.pedido where sequencial_pedido = v_pedido for update;
    if not found then
        raise exception using
            errcode = 'VX014',
            message = 'Pedido ' || coalesce(p_sequencial_pedido::text, '(nulo)') || ' não encontrado.';
    end if;

    update vorta_ven.item_pedido ip
       set quantidade_faturar = s.anterior
      from (select sequencial_item_pedido, min(quantidade_faturar_anterior) as anterior
              from vorta_ven.item_pedido_similar
             where sequencial_pedido = v_pedido
             group by sequencial_item_pedido) s
     where ip.sequencial_item_pedido = s.sequencial_item_pedido;
    get diagnostics v_itens = row_count;

    delete from vorta_ven.item_pedido_similar where sequencial_pedido = v_pedido;
    return v_itens;
end
$$;

-- Records the similar products of the order as they stand (a record left by
-- an earlier closing is first undone, so closing again never counts twice)
-- and returns the number of items with similar products.
create function vorta_ven.pkg_item_pedido_lote_atualiza_pedido_similar(p_sequencial_pedido numeric)
returns numeric
language plpgsql
as $$
declare
    v_pedido bigint := p_sequencial_pedido;
    v_agora  timestamp(0) := date_trunc('second', clock_timestamp())::timestamp;
    v_itens  integer;
begin
    perform vorta_ven.pkg_item_pedido_lote_desfazer_pedido_similar(p_sequencial_pedido);

    insert into vorta_ven.item_pedido_similar (sequencial_item_pedido, sequencial_produto, sequencial_pedido,
                                               caixas, quantidade, peso, quantidade_faturar_anterior,
                                               data, usuario)
    select ip.sequencial_item_pedido, l.sequencial_produto, v_pedido,
           count(*),
           sum(l.parcela_quantidade),
           coalesce(sum(l.peso), 0),
           ip.quantidade_faturar,
           v_agora, current_user
      from vorta_ven.item_pedido ip
      join vorta_ven.item_pedido_lote l on l.sequencial_item_pedido = ip.sequencial_item_pedido
     where ip.sequencial_pedido = v_pedido
       and l.sequencial_produto is not null
       and l.sequencial_produto <> ip.sequencial_produto
       and not exists (select 1 from vorta_ven.composicao c
                        where c.sequencial_produto = ip.sequencial_produto
                          and c.sequencial_produto_filho = l.sequencial_produto)
     group by ip.sequencial_item_pedido, l.sequencial_produto, ip.quantidade_faturar;

    update vorta_ven.item_pedido ip
       set quantidade_faturar = greatest(coalesce(ip.quantidade_expedido, 0) - s.quantidade, 0)
      from (select sequencial_item_pedido, sum(quantidade) as quantidade
              from vorta_ven.item_pedido_similar
             where sequencial_pedido = v_pedido
             group by sequencial_item_pedido) s
     where ip.sequencial_item_pedido = s.sequencial_item_pedido;
    get diagnostics v_itens = row_count;
    return v_itens;
end
$$;
