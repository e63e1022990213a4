<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
  <context>
    <name>Interacao</name>
    <message>
      <source>Informação</source>
      <translation>Information</translation>
    </message>
    <message>
      <source>Atenção</source>
      <translation>Warning</translation>
    </message>
    <message>
      <source>Erro</source>
      <translation>Error</translation>
    </message>
    <message>
      <source>Confirmação</source>
      <translation>Confirmation</translation>
    </message>
    <message>
      <source>&amp;OK</source>
      <translation>&amp;OK</translation>
    </message>
    <message>
      <source>&amp;Sim</source>
      <translation>&amp;Yes</translation>
    </message>
    <message>
      <source>&amp;Não</source>
      <translation>&amp;No</translation>
    </message>
  </context>
  <context>
    <name>Modulo</name>
    <message>
      <source>Data/hora do servidor é muito diferente do computador local.</source>
      <translation>The server's date/time is very different from the local computer's.</translation>
    </message>
  </context>
  <context>
    <name>TF_PesquisaColunas</name>
    <message>
      <source>Contendo</source>
      <translation>Containing</translation>
    </message>
    <message>
      <source>Iniciado</source>
      <translation>Starting</translation>
    </message>
    <message>
      <source>Finalizado</source>
      <translation>Ending</translation>
    </message>
  </context>
  <context>
    <name>U_VORTA</name>
    <message>
      <source> não existe!</source>
      <translation> does not exist!</translation>
    </message>
    <message>
      <source>Tipo de dado inválido!</source>
      <translation>Invalid data type!</translation>
    </message>
    <message>
      <source>A Pesagem informada não está cadastrada!</source>
      <translation>The weighing given is not registered!</translation>
    </message>
    <message>
      <source>A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma nova pesagem!</source>
      <translation>The weighing given was created more than 3 days ago and cannot be used! Make a new weighing!</translation>
    </message>
    <message>
      <source>Esta Pesagem está cancelada!</source>
      <translation>This weighing is cancelled!</translation>
    </message>
    <message>
      <source>A Pesagem informada já está relacionada ao Romaneio: </source>
      <translation>The weighing given is already linked to load: </translation>
    </message>
    <message>
      <source>. Verifique!</source>
      <translation>. Please check!</translation>
    </message>
    <message>
      <source>Esta Pesagem não possui a tara informada!</source>
      <translation>This weighing has no tare!</translation>
    </message>
    <message>
      <source>A categoria desta Pesagem não está configurada para estar disponível no Fechamento de Expedição! Verifique!</source>
      <translation>This weighing's category is not set up for shipment closing! Please check!</translation>
    </message>
    <message>
      <source>Recurso (</source>
      <translation>Resource (</translation>
    </message>
    <message>
      <source>) não lozalizado no Console de Integração. Por favor verifique.</source>
      <translation>) not found in the Integration Console. Please check.</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_Erro</name>
    <message>
      <source>Mensagem</source>
      <translation>Message</translation>
    </message>
    <message>
      <source>&amp;OK</source>
      <translation>&amp;OK</translation>
    </message>
    <message>
      <source>Copiar informações técnicas</source>
      <translation>Copy technical information</translation>
    </message>
    <message>
      <source>Fechar</source>
      <translation>Close</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_ExpedicaoNovo</name>
    <message>
      <source>Expedição</source>
      <translation>Shipping</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_PesquisaBase</name>
    <message>
      <source>Pesquisa</source>
      <translation>Search</translation>
    </message>
    <message>
      <source>&amp;OK</source>
      <translation>&amp;OK</translation>
    </message>
    <message>
      <source>&amp;Cancela</source>
      <translation>&amp;Cancel</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_PesquisaColunas</name>
    <message>
      <source>&amp;Maiúsculas</source>
      <translation>&amp;Upper case</translation>
    </message>
    <message>
      <source>Mi&amp;núsculas</source>
      <translation>&amp;Lower case</translation>
    </message>
    <message>
      <source>&amp;Idêntico</source>
      <translation>&amp;Exact</translation>
    </message>
    <message>
      <source>Coluna de ordenação inválida: %1</source>
      <translation>Invalid sort column: %1</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_PesquisaGlobal</name>
    <message>
      <source>&amp;Pesquisar</source>
      <translation>&amp;Search</translation>
    </message>
    <message>
      <source>Conteúdo</source>
      <translation>Contains</translation>
    </message>
    <message>
      <source>Iniciado por</source>
      <translation>Starts with</translation>
    </message>
    <message>
      <source>Finalizado por</source>
      <translation>Ends with</translation>
    </message>
    <message>
      <source>Erro no filtro!</source>
      <translation>Filter error!</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_PesquisaGlobal2</name>
    <message>
      <source>&amp;Pesquisar</source>
      <translation>&amp;Search</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_PesquisaGlobal5</name>
    <message>
      <source>&amp;Localizar</source>
      <translation>&amp;Find</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_PesquisaMultiplaSelecao</name>
    <message>
      <source>&amp;Pesquisar</source>
      <translation>&amp;Search</translation>
    </message>
    <message>
      <source>Selecionar Todos</source>
      <translation>Select All</translation>
    </message>
    <message>
      <source>Desmarcar Todos</source>
      <translation>Clear All</translation>
    </message>
    <message>
      <source>Inverter Seleção</source>
      <translation>Invert Selection</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
      <source>Inconsistências Contábeis</source>
      <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
      <source>Empresa</source>
      <translation>Company</translation>
    </message>
    <message>
      <source>Data</source>
      <translation>Date</translation>
    </message>
    <message>
      <source>Chave</source>
      <translation>Key</translation>
    </message>
    <message>
      <source>Espécie</source>
      <translation>Kind</translation>
    </message>
    <message>
      <source>Documento</source>
      <translation>Document</translation>
    </message>
    <message>
      <source>Descrição</source>
      <translation>Description</translation>
    </message>
    <message>
      <source>&amp;Imprime</source>
      <translation>&amp;Print</translation>
    </message>
    <message>
      <source>&amp;Fechar</source>
      <translation>&amp;Close</translation>
    </message>
    <message>
      <source>Relação Inconsistências Contabilização</source>
      <translation>Accounting Inconsistencies Report</translation>
    </message>
    <message>
      <source>Nenhuma impressora disponível nesta estação.</source>
      <translation>No printer is available at this station.</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_VerificacaoUsuario</name>
    <message>
      <source>Login</source>
      <translation>Login</translation>
    </message>
    <message>
      <source>Digite o nome do usuário e a senha</source>
      <translation>Enter the user name and password</translation>
    </message>
    <message>
      <source>&amp;Usuário</source>
      <translation>&amp;User</translation>
    </message>
    <message>
      <source>Usuário</source>
      <translation>User</translation>
    </message>
    <message>
      <source>&amp;Senha</source>
      <translation>&amp;Password</translation>
    </message>
    <message>
      <source>Senha</source>
      <translation>Password</translation>
    </message>
    <message>
      <source>&amp;OK</source>
      <translation>&amp;OK</translation>
    </message>
    <message>
      <source>&amp;Cancela</source>
      <translation>&amp;Cancel</translation>
    </message>
    <message>
      <source>Senha e usuário não combinam !</source>
      <translation>Password and user do not match!</translation>
    </message>
  </context>
</TS>
