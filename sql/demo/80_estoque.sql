-- Boxes in stock (vorta_pcp.lote_entrada) and the boxes already booked on
-- the loads of 70_romaneios.sql.  Box numbers are 11 digits: the plant's
-- digit and a sequence.  Weights vary around the product's nominal net
-- weight in a fixed pattern, so the data set is the same on every load.

-- Boxes per product and plant.
with lote(codigo_empresa, sequencial_produto, quantidade_caixas, codigo_almoxarifado,
          id_endereco_almoxarifado, id_linha_producao, id_parametro_lote, dias_producao) as (
    values (1, 101, 20, 11, 1101, 1, 1, 9),
           (1, 102, 15, 11, 1101, 1, 1, 9),
           (1, 103, 10, 11, 1102, 1, 1, 9),
           (1, 104,  8, 11, 1102, 1, 1, 9),
           (1, 105,  8, 11, 1102, 1, 1, 9),
           (1, 106, 10, 11, 1103, 1, 1, 9),
           (1, 107, 10, 11, 1103, 1, 1, 9),
           (1, 201, 12, 12, 1201, 2, 2, 40),
           (1, 202, 10, 12, 1201, 2, 2, 40),
           (1, 301,  6, 14, 1401, 3, 3, 3),
           (1, 302,  6, 14, 1402, 3, 3, 3),
           (2, 101,  6, 21, 2101, 4, 4, 9),
           (2, 102,  6, 21, 2101, 4, 4, 9),
           (2, 106,  6, 21, 2101, 4, 4, 9)
), caixa as (
    select l.*, p.peso_liquido, p.peso_bruto, p.tipo_unidade_medida, p.dias_validade, p.tipo_classificacao,
           e.sif,
           row_number() over (partition by l.codigo_empresa
                              order by l.sequencial_produto, g.n) as sequencia,
           g.n
      from lote l
      join vorta_ven.produto p on p.sequencial_produto = l.sequencial_produto
      join vorta_fis.empresa e on e.codigo_empresa = l.codigo_empresa
     cross join generate_series(1, l.quantidade_caixas) g(n)
), dados as (
    select c.*,
           current_date - (1 + (c.sequencia * 7) % c.dias_producao)::integer as data_producao,
           case when c.tipo_unidade_medida = 'U' then c.peso_liquido
                else round(c.peso_liquido * (0.93 + ((c.sequencia * 37) % 15) / 100.0), 3)
           end as peso
      from caixa c
)
insert into vorta_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso,
                                    data_producao, data_impressa, data_validade,
                                    expedido, cancelado, bloqueado, codigo_almoxarifado, id_endereco_almoxarifado,
                                    quantidade, numero_lote, id_parametro_lote, tara_total, tara_embalagem,
                                    tara_caixa, liberado, codigo_sif, id_linha_producao, tipo_movimento,
                                    especie_movimento, producao, tipo_embalagem, id_idioma, nome_terminal)
select nextval('vorta_pcp.sq_lote_entrada'),
       d.codigo_empresa::text || lpad((100000 + d.sequencia)::text, 10, '0'),
       d.sequencial_produto,
       d.peso,
       d.data_producao + time '10:00' + (d.n * interval '4 minutes'),
       d.data_producao + time '10:00' + (d.n * interval '4 minutes'),
       d.data_producao + d.dias_validade,
       0, 0, 0, d.codigo_almoxarifado, d.id_endereco_almoxarifado,
       1, to_char(d.data_producao, 'YYYYMMDD'), d.id_parametro_lote,
       d.peso_bruto - d.peso_liquido, d.peso_bruto - d.peso_liquido, 0,
       1, d.sif, d.id_linha_producao, 1,
       'PRD', 1, 1, 1, 'DESOSSA-0' || d.codigo_empresa::text
  from dados d
 order by d.codigo_empresa, d.sequencia;

-- Bookings: n boxes of the item's product, taken in box-number order from
-- the boxes still in stock of the load's plant.
create function pg_temp.reserva(p_item bigint, p_caixas integer, p_minutos integer)
returns void
language plpgsql
as $$
declare
    v_caixa   record;
    v_data    timestamp;
    v_booking bigint;
    v_passo   integer := 0;
begin
    select r.data into v_data
      from vorta_ven.item_pedido i
      join vorta_ven.pedido p on p.sequencial_pedido = i.sequencial_pedido
      join vorta_ven.romaneio r on r.sequencial_romaneio = p.sequencial_romaneio
     where i.sequencial_item_pedido = p_item;

    for v_caixa in
        select le.*, pr.codigo_barra
          from vorta_ven.item_pedido i
          join vorta_ven.pedido p on p.sequencial_pedido = i.sequencial_pedido
          join vorta_pcp.lote_entrada le on le.sequencial_produto = i.sequencial_produto
          join vorta_mat.almoxarifado a on a.codigo_almoxarifado = le.codigo_almoxarifado
                                       and a.codigo_empresa = p.codigo_empresa
          join vorta_ven.produto pr on pr.sequencial_produto = le.sequencial_produto
         where i.sequencial_item_pedido = p_item
           and le.expedido = 0 and le.cancelado = 0 and le.bloqueado = 0
         order by le.numero_caixa
         limit p_caixas
    loop
        v_passo := v_passo + 1;
        insert into vorta_ven.item_pedido_lote (sequencial_item_pedido, id_lote, peso, numero_caixa,
                                                data_producao, sequencial_produto, quantidade,
                                                data_movimentacao, codigo_almoxarifado, importado,
                                                nome_terminal, tara, usuario)
        values (p_item,
                v_caixa.codigo_barra || v_caixa.numero_caixa
                    || lpad(round(v_caixa.peso * 1000)::text, 6, '0') || '3'
                    || to_char(v_caixa.data_producao, 'YYMMDD') || '001',
                v_caixa.peso, v_caixa.numero_caixa, v_caixa.data_producao, v_caixa.sequencial_produto,
                v_caixa.quantidade,
                v_data + make_interval(mins => p_minutos + v_passo),
                v_caixa.codigo_almoxarifado, 0, 'DEMO-ESTACAO', v_caixa.tara_total, 'OPERADOR')
        returning id_item_pedido_lote into v_booking;

        update vorta_pcp.lote_entrada
           set expedido = 1, id_item_pedido_lote = v_booking, peso_expedido = v_caixa.peso
         where id_lote_entrada = v_caixa.id_lote_entrada;
    end loop;
end
$$;

do $$
begin
    perform pg_temp.reserva(50211, 5, 50);   -- load 1002, in progress
    perform pg_temp.reserva(50212, 4, 60);
    perform pg_temp.reserva(50221, 2, 70);
    perform pg_temp.reserva(50411, 3, 20);   -- load 1004, shipped
    perform pg_temp.reserva(50412, 4, 30);
    perform pg_temp.reserva(50511, 2, 20);   -- load 1005, invoiced
    perform pg_temp.reserva(50512, 2, 30);
    perform pg_temp.reserva(50611, 3, 20);   -- load 1006, closed
    perform pg_temp.reserva(50612, 2, 30);
    perform pg_temp.reserva(52021, 2, 25);   -- load 2002, in progress
end
$$;

-- Shipped totals of the items, as the booking keeps them (the bookings' own recount).
select vorta_ven.pkg_item_pedido_lote_atualiza_item_pedido(l.sequencial_item_pedido)
  from (select distinct sequencial_item_pedido from vorta_ven.item_pedido_lote) l;

-- One box blocked by quality control and one cancelled label.
update vorta_pcp.lote_entrada set bloqueado = 1
 where numero_caixa = (select max(numero_caixa) from vorta_pcp.lote_entrada
                        where sequencial_produto = 101 and codigo_almoxarifado = 11);
insert into vorta_pcp.hist_bloqueio_lote_entrada (id_lote_entrada, bloqueado, data_operacao,
                                                  id_setor, id_motivo_bloqueio, usuario)
select id_lote_entrada, 1, localtimestamp(0) - interval '5 hours', 1, 1, 'SUPERVISOR'
  from vorta_pcp.lote_entrada where bloqueado = 1;

update vorta_pcp.lote_entrada set cancelado = 1
 where numero_caixa = (select max(numero_caixa) from vorta_pcp.lote_entrada
                        where sequencial_produto = 107 and codigo_almoxarifado = 11);

-- A stoppage of the load in progress, already over.
insert into vorta_pcp.paralisacao (id_motivo_paralisacao, sequencial_romaneio, data_inicial, data_final, usuario)
values (1, 1002, current_date + time '06:20', current_date + time '06:55', 'OPERADOR');
