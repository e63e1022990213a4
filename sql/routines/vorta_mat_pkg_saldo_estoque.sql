-- Stock balance rules.

-- Whether a box may be sold now (the production block of a reading):
--   1  the box is addressed in a cold room marked not available for sale
--      (vorta_mat.camara.disponivel_venda = 0, through the box's address);
--   2  the product's release time after production (produto.
--      horas_liberacao_venda) has not passed yet, by the server's clock;
--   0  free, and also when the company has no such box in stock.
-- The box is the newest unshipped, uncancelled box of that number in a
-- warehouse of the company (no company: the session's), of the material
-- given (none: any).
create function vorta_mat.pkg_saldo_estoque_valida_bloqueio_producao(p_codigo_empresa numeric,
                                                                     p_codigo_material numeric,
                                                                     p_numero_caixa text)
returns numeric
language plpgsql
as $$
declare
    v_caixa record;
begin
    select c.disponivel_venda,
           pr.horas_liberacao_venda,
           coalesce(le.data_producao, le.data_impressa) as produzida
      into v_caixa
      from vorta_pcp.lote_entrada le
      join vorta_mat.almoxarifado a
        on a.codigo_almoxarifado = le.codigo_almoxarifado
       and a.codigo_empresa = coalesce(p_codigo_empresa, vorta.pkg_vorta_get_empresa())::bigint
      join vorta_ven.produto pr on pr.sequencial_produto = le.sequencial_produto
      left join vorta_mat.endereco_almoxarifado ea on ea.id_endereco_almoxarifado = le.id_endereco_almoxarifado
      left join vorta_mat.camara c on c.id_camara = ea.id_camara
     where le.numero_caixa = trim(p_numero_caixa)
       and le.expedido = 0
       and le.cancelado = 0
       and (p_codigo_material is null or pr.codigo_material = p_codigo_material::bigint)
     order by le.id_lote_entrada desc
     limit 1;

    if not found then
        return 0;
    end if;
    if v_caixa.disponivel_venda = 0 then
        return 1;
    end if;
    if coalesce(v_caixa.horas_liberacao_venda, 0) > 0
       and v_caixa.produzida + make_interval(hours => v_caixa.horas_liberacao_venda)
           > clock_timestamp()::timestamp then
        return 2;
    end if;
    return 0;
end
$$;
