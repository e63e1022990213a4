-- Stock movements of boxes (vorta_pcp.conta_corrente_lote).

-- Books one entry (p_operacao 'E') or exit ('S') of a box in the stock
-- account of a company and returns the movement's id.  Keys given as 0 mean
-- none; no date means the server's time now; no company means the session's
-- company.  p_consumo_composto = 1 marks the exit of a composed-product box
-- consumed by a weighing.
create function vorta_pcp.pkg_lote_entrada_incluir_conta_corrente(
    p_data timestamp, p_especie_movimento text, p_id_lote_entrada numeric, p_peso numeric,
    p_sequencial_produto numeric, p_tipo_movimento numeric, p_numero_caixa text,
    p_valor_unitario numeric, p_valor_total numeric, p_id_documento numeric,
    p_codigo_empresa numeric, p_id_parametro_lote numeric, p_quantidade numeric,
    p_id_linha_producao numeric, p_codigo_almoxarifado numeric,
    p_id_endereco_almoxarifado numeric, p_id_tabela_pcp numeric,
    p_operacao text, p_historico text, p_consumo_composto numeric default 0)
returns numeric
language plpgsql
as $$
declare
    v_empresa bigint := coalesce(nullif(p_codigo_empresa, 0), vorta.pkg_vorta_get_empresa());
    v_id      bigint;
begin
    if upper(coalesce(p_operacao, '')) not in ('E', 'S') then
        raise exception 'Operação de estoque inválida: "%" (esperado E ou S).', p_operacao;
    end if;
    if v_empresa is null then
        raise exception 'Empresa não informada para o movimento de estoque da caixa %.', p_numero_caixa;
    end if;

    insert into vorta_pcp.conta_corrente_lote (data, especie_movimento, id_lote_entrada, peso,
                                               sequencial_produto, tipo_movimento, numero_caixa,
                                               valor_unitario, valor_total, id_documento, codigo_empresa,
                                               id_parametro_lote, quantidade, id_linha_producao,
                                               codigo_almoxarifado, id_endereco_almoxarifado,
                                               id_tabela_pcp, operacao, historico, consumo_composto)
    values (coalesce(p_data, date_trunc('second', clock_timestamp())::timestamp), p_especie_movimento,
            nullif(p_id_lote_entrada, 0), p_peso, nullif(p_sequencial_produto, 0),
            nullif(p_tipo_movimento, 0), trim(p_numero_caixa), nullif(p_valor_unitario, 0),
            nullif(p_valor_total, 0), nullif(p_id_documento, 0), v_empresa,
            nullif(p_id_parametro_lote, 0), p_quantidade, nullif(p_id_linha_producao, 0),
            nullif(p_codigo_almoxarifado, 0), nullif(p_id_endereco_almoxarifado, 0),
            nullif(p_id_tabela_pcp, 0), upper(p_operacao), p_historico,
            case when coalesce(p_consumo_composto, 0) = 1 then 1 else 0 end)
    returning id_conta_corrente_lote into v_id;
    return v_id;
end
$$;
