-- Views of every schema, created once all tables exist.

-- Loads with the names the load list shows beside the codes.
create view vorta_ven.v_romaneio as
select r.*,
       rv.nome              as regiao_nome,
       t.razao_social       as razao_social_transportadora,
       mo.nome              as motorista_nome,
       e1.nome              as entregador_nome,
       e2.nome              as entregador_nome2,
       coalesce(eq.descricao, eq.numero_placa) as veiculo_descricao
  from vorta_ven.romaneio r
  left join vorta_fin.regiao_venda rv on rv.sequencial_regiao_venda = r.sequencial_regiao_venda
  left join vorta_ven.transportadora t on t.sequencial_transportadora = r.sequencial_transportadora
  left join vorta_rh.funcionario mo on mo.codigo_funcionario = r.codigo_motorista
  left join vorta_rh.funcionario e1 on e1.codigo_funcionario = r.codigo_entregador
  left join vorta_rh.funcionario e2 on e2.codigo_funcionario = r.codigo_entregador2
  left join vorta_fro.equipamento eq on eq.codigo_equipamento = r.codigo_veiculo;

create view vorta_ven.v_entidade as
select e.id_entidade, e.nome, e.cnpj_cpf, e.ativa, e.tipo_entidade
  from vorta_ven.entidade e;

create view vorta_mat.v_almoxarifado as
select a.codigo_almoxarifado, a.codigo_empresa, a.descricao, a.terceiros,
       a.devolucao, a.ativo, a.id_entidade
  from vorta_mat.almoxarifado a;

-- Latest block-history row of each box, with the operator messages for a
-- single box and for a box inside a pallet.
create view vorta_pcp.v_hist_bloqueio_lote_entrada as
select distinct on (h.id_lote_entrada)
       h.id_lote_entrada,
       h.bloqueado,
       h.data_operacao,
       h.id_setor,
       s.descricao as descricao_setor,
       h.id_motivo_bloqueio,
       m.descricao as descricao_motivo,
       'Operação não permitida! Esse produto foi bloqueado pelo Setor: '
           || coalesce(h.id_setor::text, '') || '-' || coalesce(s.descricao, '')
           || '! Pelo motivo: '
           || coalesce(h.id_motivo_bloqueio::text, '') || '-' || coalesce(m.descricao, '')
           || '! Verifique!' as mensagem_erro,
       'Operação não permitida! Existem etiquetas bloqueadas pelo Setor: '
           || coalesce(h.id_setor::text, '') || '-' || coalesce(s.descricao, '')
           || '! Pelo motivo: '
           || coalesce(h.id_motivo_bloqueio::text, '') || '-' || coalesce(m.descricao, '')
           || ' dentro deste Pallet! Verifique!' as mensagem_erro_pallet
  from vorta_pcp.hist_bloqueio_lote_entrada h
  left join vorta_pcp.setor s on s.id_setor = h.id_setor
  left join vorta_pcp.motivo_bloqueio m on m.id_motivo_bloqueio = h.id_motivo_bloqueio
 order by h.id_lote_entrada, h.data_operacao desc, h.id_hist_bloqueio_lote_entrada desc;

-- Position of every label: where the box is and whether and when it left.
-- data_etiqueta is the labelling date; data_saida the exit (booking) time.
create view vorta.v_posicao_etiqueta as
select le.id_lote_entrada,
       le.numero_caixa,
       le.codigo_almoxarifado,
       le.id_endereco_almoxarifado,
       ea.id_camara,
       le.sequencial_produto,
       le.cancelado,
       le.expedido,
       coalesce(le.data_impressa, le.data_producao) as data_etiqueta,
       ipl.data_movimentacao as data_saida,
       le.data_producao,
       le.codigo_sif,
       le.peso
  from vorta_pcp.lote_entrada le
  left join vorta_mat.endereco_almoxarifado ea
         on ea.id_endereco_almoxarifado = le.id_endereco_almoxarifado
  left join vorta_ven.item_pedido_lote ipl
         on ipl.id_item_pedido_lote = le.id_item_pedido_lote;
