-- The demo's outside services run on this machine (sim/main_servicos.cpp, started by
-- tools/demo.sh): the integration service and the document manager. The ports here (9310,
-- 9311) are defaults; tools/demo.sh starts the services on free ports and writes those here on
-- every start.
-- Their passwords are demo values of the demo database only.
insert into vorta_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)
values (900, 'QuorvaneWebhooks', 'http://127.0.0.1:9310/', 'expedicao', 'demo')
on conflict (id_integracao_api) do nothing;

insert into vorta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure)
values (900, 900, 'Expedicao', 'expedicao')
on conflict (id_integracao_recurso) do nothing;

insert into vorta_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha)
select codigo_empresa, '127.0.0.1', '9311', 'DEMO', 'edoc', 'demo'
  from vorta_fis.empresa
on conflict (codigo_empresa) do update
   set edoc_host = excluded.edoc_host, edoc_porta = excluded.edoc_porta,
       edoc_grupo = excluded.edoc_grupo, edoc_usuario = excluded.edoc_usuario,
       edoc_senha = excluded.edoc_senha;
