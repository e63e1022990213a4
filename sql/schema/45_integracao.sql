-- Integration log: room for the texts the connection writes.
--   situacao holds the outcome words, the longest being
--   'Conexão Recusada (Servidor não está online)' (43 characters);
--   mensagem_retorno holds the service's whole reply or the failure text, of any length.
alter table vorta_mat.integracao_log alter column situacao type varchar(60);
alter table vorta_mat.integracao_log alter column mensagem_retorno type text;
