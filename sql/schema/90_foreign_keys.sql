-- Foreign keys between schemas (and to tables created after the referring
-- one).  One line per relation, grouped by the referring schema.

-- vorta
alter table vorta.notificacao               add foreign key (codigo_empresa) references vorta_fis.empresa;
alter table vorta.permissao_usuario_empresa add foreign key (codigo_empresa) references vorta_fis.empresa;

-- vorta_ven
alter table vorta_ven.romaneio add foreign key (codigo_empresa)          references vorta_fis.empresa;
alter table vorta_ven.romaneio add foreign key (id_pesagem)              references vorta_pec.pesagem;
alter table vorta_ven.romaneio add foreign key (codigo_motorista)        references vorta_rh.funcionario;
alter table vorta_ven.romaneio add foreign key (codigo_entregador)       references vorta_rh.funcionario;
alter table vorta_ven.romaneio add foreign key (codigo_entregador2)      references vorta_rh.funcionario;
alter table vorta_ven.romaneio add foreign key (sequencial_regiao_venda) references vorta_fin.regiao_venda;
alter table vorta_ven.romaneio add foreign key (codigo_veiculo)          references vorta_fro.equipamento;
alter table vorta_ven.romaneio add foreign key (id_cte_pedido)           references vorta_fis.cte_pedido;
alter table vorta_ven.romaneio add foreign key (codigo_modalidade_frete) references vorta_fis.modalidade_frete_nfe;

alter table vorta_ven.pedido add foreign key (codigo_empresa)       references vorta_fis.empresa;
alter table vorta_ven.pedido add foreign key (codigo_cliente)       references vorta_fin.cliente;
alter table vorta_ven.pedido add foreign key (codigo_representante) references vorta_fin.representante;

alter table vorta_ven.item_pedido        add foreign key (id_destino_abate) references vorta_pec.destino_abate;
alter table vorta_ven.ordem_venda        add foreign key (id_destino_abate) references vorta_pec.destino_abate;
alter table vorta_ven.categoria_pedido   add foreign key (codigo_almoxarifado_terceiro) references vorta_mat.almoxarifado;
alter table vorta_ven.composicao         add foreign key (codigo_almoxarifado) references vorta_mat.almoxarifado;
alter table vorta_ven.produto            add foreign key (codigo_material) references vorta_mat.material;
alter table vorta_ven.produto_ean        add foreign key (codigo_empresa) references vorta_fis.empresa;
alter table vorta_ven.campanha_fifo      add foreign key (codigo_empresa) references vorta_fis.empresa;
alter table vorta_ven.criterio_expedicao add foreign key (id_qualidade_carcaca) references vorta_pec.qualidade_carcaca;
alter table vorta_ven.criterio_expedicao add foreign key (id_classificacao_pesagem) references vorta_pec.classificacao_pesagem;
alter table vorta_ven.item_recepcao_produto add foreign key (id_lote_entrada) references vorta_pcp.lote_entrada;
alter table vorta_ven.layout_exp_grf     add foreign key (id_pacote_grf) references vorta_pcp.pacote_grf;
alter table vorta_ven.parametro_equipamento add foreign key (codigo_equipamento) references vorta_fro.equipamento;
alter table vorta_ven.parametro_equipamento add foreign key (codigo_funcionario) references vorta_rh.funcionario;
alter table vorta_ven.parametro_exportacao  add foreign key (codigo_empresa) references vorta_fis.empresa;
alter table vorta_ven.parametro_expedicao_tendal add foreign key (codigo_empresa) references vorta_fis.empresa;

alter table vorta_ven.parametros add foreign key (codigo_empresa)                references vorta_fis.empresa;
alter table vorta_ven.parametros add foreign key (id_auto_texto_exped_logistica) references vorta.auto_texto;
alter table vorta_ven.parametros add foreign key (almoxarifado_devolucao)        references vorta_mat.almoxarifado;
alter table vorta_ven.parametros add foreign key (almoxarifado_padrao)           references vorta_mat.almoxarifado;
alter table vorta_ven.parametros add foreign key (layout_etq_cliente_expedicao)  references vorta_ven.layout_exp;

-- vorta_pcp
alter table vorta_pcp.parametros add foreign key (codigo_empresa)   references vorta_fis.empresa;
alter table vorta_pcp.parametros add foreign key (layout_quarteio)  references vorta_ven.layout_exp;
alter table vorta_pcp.parametros add foreign key (layout_gancheira) references vorta_ven.layout_exp;
alter table vorta_pcp.parametro_balanca         add foreign key (codigo_empresa) references vorta_fis.empresa;
alter table vorta_pcp.parametro_lote            add foreign key (codigo_empresa) references vorta_fis.empresa;
alter table vorta_pcp.parametro_numero_etiqueta add foreign key (codigo_empresa) references vorta_fis.empresa;

alter table vorta_pcp.lote_entrada add foreign key (sequencial_produto)       references vorta_ven.produto;
alter table vorta_pcp.lote_entrada add foreign key (codigo_almoxarifado)      references vorta_mat.almoxarifado;
alter table vorta_pcp.lote_entrada add foreign key (id_endereco_almoxarifado) references vorta_mat.endereco_almoxarifado;
alter table vorta_pcp.lote_entrada add foreign key (id_item_lote_devolucao)   references vorta_pcp.item_lote_devolucao;
alter table vorta_pcp.item_prateleira add foreign key (id_lote_entrada)       references vorta_pcp.lote_entrada;
alter table vorta_pcp.pallet          add foreign key (sequencial_produto)    references vorta_ven.produto;
alter table vorta_pcp.prateleira      add foreign key (sequencial_produto)    references vorta_ven.produto;
alter table vorta_pcp.paralisacao     add foreign key (sequencial_romaneio)   references vorta_ven.romaneio;

alter table vorta_pcp.linha_producao add foreign key (codigo_empresa)               references vorta_fis.empresa;
alter table vorta_pcp.linha_producao add foreign key (codigo_almoxarifado_producao) references vorta_mat.almoxarifado;
alter table vorta_pcp.linha_producao add foreign key (id_endereco_almoxarifado)     references vorta_mat.endereco_almoxarifado;

alter table vorta_pcp.quarteio add foreign key (id_registro_abate)  references vorta_pec.registro_abate;
alter table vorta_pcp.quarteio add foreign key (sequencial_produto) references vorta_ven.produto;
alter table vorta_pcp.quarteio add foreign key (id_carcaca_pesagem) references vorta_pec.carcaca_pesagem;
alter table vorta_pcp.analise_tipo_destino add foreign key (id_destino_abate) references vorta_pec.destino_abate;

-- vorta_mat
alter table vorta_mat.almoxarifado add foreign key (codigo_empresa) references vorta_fis.empresa;
alter table vorta_mat.material     add foreign key (id_layout_exp)  references vorta_ven.layout_exp;
alter table vorta_mat.nota_saida   add foreign key (sequencial_pedido) references vorta_ven.pedido;

-- vorta_fis
alter table vorta_fis.cte_pedido add foreign key (id_emitente) references vorta_ven.entidade;

-- vorta_fin
alter table vorta_fin.cliente add foreign key (id_entidade)                  references vorta_ven.entidade;
alter table vorta_fin.cliente add foreign key (codigo_almoxarifado)          references vorta_mat.almoxarifado;
alter table vorta_fin.cliente add foreign key (layout_etq_cliente_expedicao) references vorta_ven.layout_exp;

-- vorta_rh
alter table vorta_rh.funcionario add foreign key (id_entidade) references vorta_ven.entidade;

-- vorta_pec
alter table vorta_pec.pesagem         add foreign key (codigo_empresa)      references vorta_fis.empresa;
alter table vorta_pec.parametros      add foreign key (codigo_empresa)      references vorta_fis.empresa;
alter table vorta_pec.carcaca_pesagem add foreign key (codigo_almoxarifado) references vorta_mat.almoxarifado;
alter table vorta_pec.historico_abertura_camara add foreign key (id_camara) references vorta_mat.camara;

-- vorta_nfe
alter table vorta_nfe.parametros  add foreign key (codigo_empresa) references vorta_fis.empresa;
alter table vorta_nfe.nota_fiscal add foreign key (sq_nota_saida)  references vorta_mat.nota_saida;
