-- Labels to try the box reading with (docs/etiquetas-demo.md lists them with
-- what each one shows).  Box numbers 1900000xxxx are the demo's own labels,
-- kept apart from the stock of 80_estoque.sql:
--
--   19000000001..04  PICANHA in stock, produced two days ago: book on load 1002
--   19000000005..06  CONTRA-FILE in stock: book on load 1002, order 23187
--   19000000011      PICANHA addressed in the retained cold room: production block 1
--   19000000021      CHARQUE produced when the demo was loaded: production block 2
--                    for the next 30 days (the product's release time)
--   19000000041..43  PICANHA on pallet 901, dismantled by the first booking
--   19000000901      not in stock: its 40-character label is read (product by EAN, weight,
--                    date), then refused in reader mode as not in the plant's stock
--   10000100008      booked on load 1004 (80_estoque.sql): "already shipped"

-- A cold room whose boxes are held (inspection, retained goods): not for sale.
insert into vorta_mat.camara (id_camara, numero_camara, descricao, disponivel_venda) values
    (5, 5, 'CAMARA 05 - RETIDOS / INSPECAO', 0);

insert into vorta_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado,
                                             endereco, id_camara) values
    (1104, 11, 'RUA D - RETIDOS INSPECAO', 5);

-- A cured product that may be sold only 30 days after production.
insert into vorta_mat.material (codigo_material, descricao, codigo_familia, codigo_grupo, tipo_material) values
    (2203, 'CHARQUE BOVINO', 20, 1, 'P');

insert into vorta_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, codigo_material,
                               tipo_unidade_medida, peso_liquido, peso_bruto, permite_peso_padrao,
                               tipo_classificacao, tipo_peca, movimentacao_producao, forma_movimentacao,
                               emitir_etiqueta, dias_validade, validar_limite_peso, codigo_barra,
                               especie_volume, id_embalagem, descricao_etiqueta, horas_liberacao_venda)
values
    (203, 203, 'CHARQUE BOVINO DIANTEIRO CX 10KG', 2, 2203, 'P', 10.000, 10.450, 0,
          'IND', 5, 'A', 'E', 1, 180, 0, '7898450002032', 'CX', 2, 'CHARQUE BOVINO', 720);

insert into vorta_ven.produto_ean (sequencial_produto, codigo_empresa, codigo_ean)
select 203, e.codigo_empresa, '7898450002032' from vorta_fis.empresa e;

-- A pallet that shipping dismantles by itself once one of its boxes leaves.
insert into vorta_pcp.pallet (id_pallet, desmontar_automatico, tipo, sequencial_produto) values
    (901, 1, 'N', 101);

-- The demo boxes.
with caixa (numero_caixa, sequencial_produto, peso, produzida, endereco, id_pallet) as (
    values ('19000000001', 101, 17.960, current_date - 2 + time '08:12', 1101, null::bigint),
           ('19000000002', 101, 18.240, current_date - 2 + time '08:16', 1101, null),
           ('19000000003', 101, 17.710, current_date - 2 + time '08:20', 1101, null),
           ('19000000004', 101, 18.530, current_date - 2 + time '08:24', 1101, null),
           ('19000000005', 102, 24.880, current_date - 2 + time '09:02', 1101, null),
           ('19000000006', 102, 25.310, current_date - 2 + time '09:06', 1101, null),
           ('19000000011', 101, 18.050, current_date - 2 + time '08:40', 1104, null),
           ('19000000021', 203, 10.120, localtimestamp(0), 1201, null),
           ('19000000041', 101, 17.880, current_date - 2 + time '09:30', 1102, 901),
           ('19000000042', 101, 18.110, current_date - 2 + time '09:34', 1102, 901),
           ('19000000043', 101, 18.300, current_date - 2 + time '09:38', 1102, 901)
)
insert into vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso,
                                    data_producao, data_impressa, data_validade,
                                    expedido, cancelado, bloqueado, codigo_almoxarifado, id_endereco_almoxarifado,
                                    quantidade, numero_lote, id_parametro_lote, tara_total, tara_embalagem,
                                    tara_caixa, liberado, codigo_sif, id_linha_producao, tipo_movimento,
                                    especie_movimento, producao, tipo_embalagem, id_idioma, nome_terminal,
                                    id_pallet)
select nextval('vorta_pcp.sq_lote_entrada'), c.numero_caixa, c.sequencial_produto, c.peso,
       c.produzida, c.produzida, c.produzida::date + p.dias_validade,
       0, 0, 0, ea.codigo_almoxarifado, c.endereco,
       1, to_char(c.produzida, 'YYYYMMDD'), case when p.sequencial_linha = 2 then 2 else 1 end,
       p.peso_bruto - p.peso_liquido, p.peso_bruto - p.peso_liquido, 0,
       1, e.sif, case when p.sequencial_linha = 2 then 2 else 1 end, 1,
       'PRD', 1, 1, 1, 'DESOSSA-01', c.id_pallet
  from caixa c
  join vorta_ven.produto p on p.sequencial_produto = c.sequencial_produto
  join vorta_mat.endereco_almoxarifado ea on ea.id_endereco_almoxarifado = c.endereco
  join vorta_fis.empresa e on e.codigo_empresa = 1
 order by c.numero_caixa;

insert into vorta_pcp.pallet_log (id_lote_entrada, operacao, id_pallet, data, usuario)
select le.id_lote_entrada, 1, 901, le.data_producao + interval '30 minutes', 'OPERADOR'
  from vorta_pcp.lote_entrada le
 where le.id_pallet = 901;

-- The "already shipped" label of the guide is a box that 80_estoque.sql booked on load 1004.
do $$
begin
    if not exists (select 1
                     from vorta_ven.item_pedido_lote l
                     join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = l.sequencial_item_pedido
                     join vorta_ven.pedido p on p.sequencial_pedido = ip.sequencial_pedido
                    where l.numero_caixa = '10000100008' and p.sequencial_romaneio = 1004) then
        raise exception 'demo: box 10000100008 is no longer booked on load 1004; update docs/etiquetas-demo.md';
    end if;
end
$$;
