<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
  <context>
    <name>Interacao</name>
    <message>
      <source>Informação</source>
      <translation>Información</translation>
    </message>
    <message>
      <source>Atenção</source>
      <translation>Atención</translation>
    </message>
    <message>
      <source>Erro</source>
      <translation>Error</translation>
    </message>
    <message>
      <source>Confirmação</source>
      <translation>Confirmación</translation>
    </message>
    <message>
      <source>&amp;OK</source>
      <translation>&amp;Aceptar</translation>
    </message>
    <message>
      <source>&amp;Sim</source>
      <translation>&amp;Sí</translation>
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
      <translation>La fecha/hora del servidor es muy diferente de la del equipo local.</translation>
    </message>
  </context>
  <context>
    <name>TF_PesquisaColunas</name>
    <message>
      <source>Contendo</source>
      <translation>Conteniendo</translation>
    </message>
    <message>
      <source>Iniciado</source>
      <translation>Comenzando</translation>
    </message>
    <message>
      <source>Finalizado</source>
      <translation>Terminando</translation>
    </message>
  </context>
  <context>
    <name>U_VORTA</name>
    <message>
      <source> não existe!</source>
      <translation> no existe!</translation>
    </message>
    <message>
      <source>Tipo de dado inválido!</source>
      <translation>¡Tipo de dato inválido!</translation>
    </message>
    <message>
      <source>A Pesagem informada não está cadastrada!</source>
      <translation>¡El pesaje informado no está registrado!</translation>
    </message>
    <message>
      <source>A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma nova pesagem!</source>
      <translation>¡El pesaje informado fue creado hace más de 3 días y no puede utilizarse! ¡Efectúe un nuevo pesaje!</translation>
    </message>
    <message>
      <source>Esta Pesagem está cancelada!</source>
      <translation>¡Este pesaje está cancelado!</translation>
    </message>
    <message>
      <source>A Pesagem informada já está relacionada ao Romaneio: </source>
      <translation>El pesaje informado ya está relacionado a la carga: </translation>
    </message>
    <message>
      <source>. Verifique!</source>
      <translation>. ¡Verifique!</translation>
    </message>
    <message>
      <source>Esta Pesagem não possui a tara informada!</source>
      <translation>¡Este pesaje no tiene la tara informada!</translation>
    </message>
    <message>
      <source>A categoria desta Pesagem não está configurada para estar disponível no Fechamento de Expedição! Verifique!</source>
      <translation>¡La categoría de este pesaje no está configurada para el cierre de expedición! ¡Verifique!</translation>
    </message>
    <message>
      <source>Recurso (</source>
      <translation>Recurso (</translation>
    </message>
    <message>
      <source>) não lozalizado no Console de Integração. Por favor verifique.</source>
      <translation>) no encontrado en la Consola de Integración. Por favor verifique.</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_Erro</name>
    <message>
      <source>Mensagem</source>
      <translation>Mensaje</translation>
    </message>
    <message>
      <source>&amp;OK</source>
      <translation>&amp;Aceptar</translation>
    </message>
    <message>
      <source>Copiar informações técnicas</source>
      <translation>Copiar información técnica</translation>
    </message>
    <message>
      <source>Fechar</source>
      <translation>Cerrar</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_ExpedicaoNovo</name>
    <message>
      <source>Expedição</source>
      <translation>Expedición</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_PesquisaBase</name>
    <message>
      <source>Pesquisa</source>
      <translation>Búsqueda</translation>
    </message>
    <message>
      <source>&amp;OK</source>
      <translation>&amp;Aceptar</translation>
    </message>
    <message>
      <source>&amp;Cancela</source>
      <translation>&amp;Cancelar</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_PesquisaColunas</name>
    <message>
      <source>&amp;Maiúsculas</source>
      <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
      <source>Mi&amp;núsculas</source>
      <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
      <source>&amp;Idêntico</source>
      <translation>&amp;Idéntico</translation>
    </message>
    <message>
      <source>Coluna de ordenação inválida: %1</source>
      <translation>Columna de ordenación inválida: %1</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_PesquisaGlobal</name>
    <message>
      <source>&amp;Pesquisar</source>
      <translation>&amp;Buscar</translation>
    </message>
    <message>
      <source>Conteúdo</source>
      <translation>Contenido</translation>
    </message>
    <message>
      <source>Iniciado por</source>
      <translation>Comienza con</translation>
    </message>
    <message>
      <source>Finalizado por</source>
      <translation>Termina con</translation>
    </message>
    <message>
      <source>Erro no filtro!</source>
      <translation>¡Error en el filtro!</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_PesquisaGlobal2</name>
    <message>
      <source>&amp;Pesquisar</source>
      <translation>&amp;Buscar</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_PesquisaGlobal5</name>
    <message>
      <source>&amp;Localizar</source>
      <translation>&amp;Localizar</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_PesquisaMultiplaSelecao</name>
    <message>
      <source>&amp;Pesquisar</source>
      <translation>&amp;Buscar</translation>
    </message>
    <message>
      <source>Selecionar Todos</source>
      <translation>Seleccionar Todos</translation>
    </message>
    <message>
      <source>Desmarcar Todos</source>
      <translation>Desmarcar Todos</translation>
    </message>
    <message>
      <source>Inverter Seleção</source>
      <translation>Invertir Selección</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
      <source>Inconsistências Contábeis</source>
      <translation>Inconsistencias Contables</translation>
    </message>
    <message>
      <source>Empresa</source>
      <translation>Empresa</translation>
    </message>
    <message>
      <source>Data</source>
      <translation>Fecha</translation>
    </message>
    <message>
      <source>Chave</source>
      <translation>Clave</translation>
    </message>
    <message>
      <source>Espécie</source>
      <translation>Especie</translation>
    </message>
    <message>
      <source>Documento</source>
      <translation>Documento</translation>
    </message>
    <message>
      <source>Descrição</source>
      <translation>Descripción</translation>
    </message>
    <message>
      <source>&amp;Imprime</source>
      <translation>&amp;Imprime</translation>
    </message>
    <message>
      <source>&amp;Fechar</source>
      <translation>&amp;Cerrar</translation>
    </message>
    <message>
      <source>Relação Inconsistências Contabilização</source>
      <translation>Relación de Inconsistencias de Contabilización</translation>
    </message>
    <message>
      <source>Nenhuma impressora disponível nesta estação.</source>
      <translation>Ninguna impresora disponible en esta estación.</translation>
    </message>
  </context>
  <context>
    <name>expedicao::TF_VerificacaoUsuario</name>
    <message>
      <source>Login</source>
      <translation>Inicio de sesión</translation>
    </message>
    <message>
      <source>Digite o nome do usuário e a senha</source>
      <translation>Ingrese el nombre de usuario y la contraseña</translation>
    </message>
    <message>
      <source>&amp;Usuário</source>
      <translation>&amp;Usuario</translation>
    </message>
    <message>
      <source>Usuário</source>
      <translation>Usuario</translation>
    </message>
    <message>
      <source>&amp;Senha</source>
      <translation>&amp;Contraseña</translation>
    </message>
    <message>
      <source>Senha</source>
      <translation>Contraseña</translation>
    </message>
    <message>
      <source>&amp;OK</source>
      <translation>&amp;Aceptar</translation>
    </message>
    <message>
      <source>&amp;Cancela</source>
      <translation>&amp;Cancelar</translation>
    </message>
    <message>
      <source>Senha e usuário não combinam !</source>
      <translation>¡La contraseña y el usuario no coinciden!</translation>
    </message>
  </context>
</TS>
