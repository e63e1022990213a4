-- Privileges of the module's group role.  Login roles of the operators are
-- members of vorta_user and get everything through it; PUBLIC gets nothing.

do $$
declare
    v_schema text;
begin
    foreach v_schema in array array['vorta', 'vorta_pcp', 'vorta_ven', 'vorta_mat', 'vorta_fis',
                                    'vorta_fin', 'vorta_rh', 'vorta_pec', 'vorta_fro', 'vorta_nfe']
    loop
        execute format('revoke all on schema %I from public', v_schema);
        execute format('revoke execute on all routines in schema %I from public', v_schema);
        execute format('grant usage on schema %I to vorta_user', v_schema);
        execute format('grant select, insert, update, delete on all tables in schema %I to vorta_user', v_schema);
        execute format('grant usage, select, update on all sequences in schema %I to vorta_user', v_schema);
        execute format('grant execute on all routines in schema %I to vorta_user', v_schema);
    end loop;
end
$$;

-- Who may do what is decided by these tables: the module only reads them, and
-- an operator must not be able to widen his own permissions.
revoke insert, update, delete on vorta_rh.funcionario from vorta_user;
revoke insert, update, delete on vorta.permissao_usuario_empresa from vorta_user;

-- Load-time helpers of the schema files.
revoke execute on procedure vorta.torna_privada_da_sessao(regclass) from vorta_user;
revoke execute on procedure vorta.apaga_no_commit(regclass) from vorta_user;

-- Booking routines (vorta_ven.pkg_item_pedido_lote_*, vorta_pcp.pkg_lote_entrada_*,
-- vorta_pcp.pkg_quarteio_*, vorta_pcp.pkg_pallet_*, vorta_mat.pkg_saldo_estoque_*) run with the
-- caller's rights: the EXECUTE granted above, and the table privileges of vorta_user.
-- The stock movements are a ledger: a station adds movements, it never changes or removes one.
revoke update, delete, truncate on vorta_pcp.conta_corrente_lote from vorta_user;
-- Routines of the stock-rotation and destination-market checks of the box reading (also covered
-- by the schema-wide grant above; named here so that a narrower grant keeps them).
grant execute on function vorta_pcp.pkg_lote_entrada_etiquetas_campanha_fifo(numeric, numeric, numeric) to vorta_user;
grant execute on function vorta_pec.desclassifica_destino_abate(numeric, numeric, numeric) to vorta_user;
grant execute on function vorta.diferenca_data_hora(timestamp, timestamp) to vorta_user;
grant execute on function vorta.horas(interval) to vorta_user;
-- Ending and un-ending a load, and the similar products recorded at closing and undone at
-- reopening (caller's rights: the routines write the records below as the operator).
grant execute on function vorta_ven.pkg_romaneio_encerrar_expedicao_romaneio(numeric) to vorta_user;
grant execute on function vorta_ven.pkg_romaneio_trava_fechamento(numeric) to vorta_user;
grant execute on function vorta_ven.pkg_romaneio_desfaz_encerr_exped_romaneio(numeric) to vorta_user;
grant execute on function vorta_ven.pkg_item_pedido_lote_atualiza_pedido_similar(numeric) to vorta_user;
grant execute on function vorta_ven.pkg_item_pedido_lote_desfazer_pedido_similar(numeric) to vorta_user;
grant select, insert, update, delete on vorta_ven.romaneio_encerramento_item,
    vorta_ven.romaneio_encerramento_pedido, vorta_ven.item_pedido_similar to vorta_user;
-- Routines of the load record's checks (the CT-e order's balance, the vehicle's description).
grant execute on function vorta_fis.pkg_cte_pedido_saldo_pedido_cte(numeric, numeric) to vorta_user;
grant execute on function vorta_fro.descricao_equipamento(numeric) to vorta_user;
