-- Label layouts of the demo. Client 301 (BOA COMPRA, order 23187 of load 1002) has a customer
-- label of its own: every box booked on its orders prints one on the demo station's printer (the
-- simulated network printer tools/demo.sh starts; its jobs land under .work/etiquetas/).
-- Layout 9101 is that customer label, a ZPL template for 203 and 300 dpi printers; 9102 a field
-- layout of the shipping label; package 9101 the logo its printers keep (GRF).

insert into vorta_ven.layout_exp (id_layout_exp, ativo, novo_layout, descricao, sql,
                                  layout_etiqueta, layout_etiqueta_300dpi)
values (9101, 1, 1, 'ETIQUETA CLIENTE BOA COMPRA',
        'select :CODIGO_CLIENTE::text as "CLIENTE", :NOME_FANTASIA::text as "NOME", ' ||
        ':NUMERO_CAIXA::text as "CAIXA", to_char(:DATA_PRODUCAO::timestamp, ''DD/MM/YYYY'') ' ||
        'as "PRODUCAO", coalesce((select p.descricao from vorta_ven.produto p ' ||
        'where p.codigo_produto::text = :CODIGO_PRODUTO::text), '''') as "PRODUTO"',
        '^XA^CI28^FO40,30^A0N,40,40^FD<<NOME>>^FS^FO40,90^A0N,30,30^FD<<PRODUTO>>^FS' ||
        '^FO40,140^A0N,30,30^FDCAIXA <<CAIXA>>^FS^FO40,190^A0N,25,25^FDPRODUCAO <<PRODUCAO>>^FS' ||
        '^FO40,240^BY2^BCN,80,Y,N,N^FD<<CAIXA>>^FS^XZ',
        '^XA^CI28^FO60,45^A0N,60,60^FD<<NOME>>^FS^FO60,135^A0N,45,45^FD<<PRODUTO>>^FS' ||
        '^FO60,210^A0N,45,45^FDCAIXA <<CAIXA>>^FS^FO60,285^A0N,38,38^FDPRODUCAO <<PRODUCAO>>^FS' ||
        '^FO60,360^BY3^BCN,120,Y,N,N^FD<<CAIXA>>^FS^XZ'),
       (9102, 1, 0, 'ETIQUETA EXPEDICAO (CAMPOS)',
        'select le.numero_caixa as etiqueta, le.numero_caixa, le.peso, le.data_producao ' ||
        '  from vorta_pcp.lote_entrada le where le.numero_caixa = :NUMERO_CAIXA', null, null)
on conflict (id_layout_exp) do nothing;

insert into vorta_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem)
values (91021, 9102, 1), (91022, 9102, 2)
on conflict (id_layout_exp_registro) do nothing;
insert into vorta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo,
                                        formato, tamanho, conteudo)
values (910211, 91021, 1, 'C', null, 6, 'CAIXA '),
       (910212, 91021, 2, 'V', null, 11, 'numero_caixa'),
       (910221, 91022, 1, 'V', '990D000', 8, 'peso'),
       (910222, 91022, 2, 'C', null, 4, ' KG '),
       (910223, 91022, 3, 'V', 'DD/MM/YYYY', 10, 'data_producao')
on conflict (id_layout_exp_campo) do nothing;

insert into vorta_pcp.pacote_grf (id_pacote_grf, descricao)
values (9101, 'LOGOTIPO BOA COMPRA')
on conflict (id_pacote_grf) do nothing;
insert into vorta_pcp.arquivos_grf (id_arquivos_grf, id_pacote_grf, nome_arquivo, arquivo)
values (9101, 9101, 'LOGOBC.GRF', '~DGR:LOGOBC.GRF,00008,001,FF818181818181FF')
on conflict (id_arquivos_grf) do nothing;
insert into vorta_ven.layout_exp_grf (id_layout_exp, id_pacote_grf)
values (9101, 9101)
on conflict do nothing;

update vorta_fin.cliente set layout_etq_cliente_expedicao = 9101 where codigo_cliente = 301;
