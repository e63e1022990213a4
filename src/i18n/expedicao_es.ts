<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>DataSetEdicao</name>
    <message>
        <source>Operação não permitida em um conjunto de dados fechado.</source>
        <translation>Operación no permitida en un conjunto de datos cerrado.</translation>
    </message>
    <message>
        <source>O registro não está em edição.</source>
        <translation>El registro no está en edición.</translation>
    </message>
    <message>
        <source>Campo "%1" não encontrado na consulta.</source>
        <translation>Campo "%1" no encontrado en la consulta.</translation>
    </message>
    <message>
        <source>Não há registro para editar.</source>
        <translation>No hay registro para editar.</translation>
    </message>
    <message>
        <source>Não há registro para excluir.</source>
        <translation>No hay registro para eliminar.</translation>
    </message>
    <message>
        <source>Não há instrução de %1 para este conjunto de dados.</source>
        <translation>No hay instrucción de %1 para este conjunto de datos.</translation>
    </message>
    <message>
        <source>Parâmetro %1 sem valor.</source>
        <translation>Parámetro %1 sin valor.</translation>
    </message>
    <message>
        <source>O registro não foi gravado: ele foi alterado ou excluído por outro usuário.</source>
        <translation>El registro no fue grabado: fue modificado o eliminado por otro usuario.</translation>
    </message>
    <message>
        <source>exclusão</source>
        <translation>eliminación</translation>
    </message>
    <message>
        <source>alteração</source>
        <translation>modificación</translation>
    </message>
    <message>
        <source>inclusão</source>
        <translation>inclusión</translation>
    </message>
</context>
<context>
    <name>DeteccaoBalanca</name>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>¡Atención! ¡Balanza no encontrada! ¡Verifique que la balanza esté encendida y conectada a la estación de trabajo!</translation>
    </message>
</context>
<context>
    <name>EtiquetaCliente</name>
    <message>
        <source>O Layout de etiqueta (%1) parametrizado nos Parâmetros de Venda, está "Inativo"!</source>
        <translation>¡El Layout de etiqueta (%1) parametrizado en los Parámetros de Venta está "Inactivo"!</translation>
    </message>
    <message>
        <source>Erro na impressão da Etiqueta Cliente.</source>
        <translation>Error al imprimir la Etiqueta Cliente.</translation>
    </message>
</context>
<context>
    <name>EtiquetaExpedicao</name>
    <message>
        <source>O Layout (%1) parametrizado no Material, encontra-se "Inativo", alterar o Layout no cadastro de Materiais!</source>
        <translation>El Layout (%1) parametrizado en el Material se encuentra "Inactivo", ¡cambie el Layout en el registro de Materiales!</translation>
    </message>
    <message>
        <source><byte value="xd" />
É necessário parametrizar o Código de Fábrica no Cadastro de Linha de Produção (Linha: %1)! </source>
        <translation><byte value="xd" />
¡Es necesario parametrizar el Código de Fábrica en el Registro de Línea de Producción (Línea: %1)! </translation>
    </message>
    <message>
        <source>Erro ao formatar Etiqueta! Verifique Lay-Out de Exportação : </source>
        <translation>¡Error al formatear la Etiqueta! Verifique el Lay-Out de Exportación : </translation>
    </message>
    <message>
        <source>Erro original : </source>
        <translation>Error original : </translation>
    </message>
    <message>
        <source>Etiqueta Inexistente !</source>
        <translation>¡Etiqueta Inexistente !</translation>
    </message>
</context>
<context>
    <name>EtiquetaPesagem</name>
    <message>
        <source>Erro original : </source>
        <translation>Error original : </translation>
    </message>
    <message>
        <source>.::Advertência::.</source>
        <translation>.::Advertencia::.</translation>
    </message>
    <message>
        <source>Não foi possível ler o código de barras: </source>
        <translation>No fue posible leer el código de barras: </translation>
    </message>
    <message>
        <source>Mensagem Técnica: </source>
        <translation>Mensaje Técnico: </translation>
    </message>
    <message>
        <source>A caixa foi expedida sem etiqueta: reimprima com "Última Etiqueta".</source>
        <translation>La caja fue expedida sin etiqueta: reimprima con "Última Etiqueta".</translation>
    </message>
    <message>
        <source>Erro ao formatar Etiqueta! Verifique Lay-Out de Exportação : </source>
        <translation>¡Error al formatear la Etiqueta! Verifique el Lay-Out de Exportación : </translation>
    </message>
    <message>
        <source>Código de barra inválido !</source>
        <translation>¡Código de barras inválido !</translation>
    </message>
    <message>
        <source>Carcaça expedida, ou não foi passada pela Pesagem de Quarteio !</source>
        <translation>¡Canal expedido, o no pasó por el Pesaje de Cuarteo!</translation>
    </message>
</context>
<context>
    <name>EtiquetaZPL</name>
    <message>
        <source>O campo Código ZPL 203 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Código ZPL 203 dpi del Layout de Etiqueta (%1) está vacío. Por favor verifique.</translation>
    </message>
    <message>
        <source>O campo Código ZPL 300 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Código ZPL 300 dpi del Layout de Etiqueta (%1) está vacío. Por favor verifique.</translation>
    </message>
    <message>
        <source>O campo Código ZPL 600 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Código ZPL 600 dpi del Layout de Etiqueta (%1) está vacío. Por favor verifique.</translation>
    </message>
</context>
<context>
    <name>ImpressaoEtiquetaCliente</name>
    <message>
        <source>Informe o NÚMERO DA ETIQUETA</source>
        <translation>Informe el NÚMERO DE LA ETIQUETA</translation>
    </message>
    <message>
        <source>Etiqueta não localizada! Não Foi expedida neste pedido. Verifique!</source>
        <translation>¡Etiqueta no encontrada! No fue expedida en este pedido. ¡Verifique!</translation>
    </message>
</context>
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
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>LayoutCampos</name>
    <message>
        <source>O campo "%1" do Lay-Out de Exportação %2 - %3 não é uma coluna da consulta do Lay-Out!</source>
        <translation>¡El campo "%1" del Lay-Out de Exportación %2 - %3 no es una columna de la consulta del Lay-Out!</translation>
    </message>
    <message>
        <source>Erro ao formatar campo do arquivo! Verifique Lay-Out de Exportação : </source>
        <translation>¡Error al formatear campo del archivo! Verifique el Lay-Out de Exportación : </translation>
    </message>
    <message>
        <source>Problemas ao gravar o arquivo de etiqueta "%1"!</source>
        <translation>¡Problemas al grabar el archivo de etiqueta "%1"!</translation>
    </message>
</context>
<context>
    <name>LeituraCodigo</name>
    <message>
        <source>É necessário parametrizar o Código de Barras no Parâmetros de Código de Barra !<byte value="xd" />Chave: </source>
        <translation>¡Es necesario configurar el Código de Barras en los Parámetros de Código de Barras !<byte value="xd" />Clave: </translation>
    </message>
    <message>
        <source>Campo: </source>
        <translation>Campo: </translation>
    </message>
    <message>
        <source>Leitura de pallets ainda não disponível nesta estação.</source>
        <translation>Lectura de pallets aún no disponible en esta estación.</translation>
    </message>
    <message>
        <source>Esta etiqueta não pode ser expedida, pois está endereçada em uma câmara marcada como "Não disponível para venda". Verifique Cadastro de Camara!</source>
        <translation>Esta etiqueta no puede ser expedida, pues está ubicada en una cámara marcada como "No disponible para la venta". ¡Verifique el Registro de Cámara!</translation>
    </message>
    <message>
        <source>Esta etiqueta não pode ser expedida, pois não atingiu o tempo de liberação para venda (Bloqueio Produção). Verifique o cadastro de produtos, aba Informações Complementares/Produção!</source>
        <translation>Esta etiqueta no puede ser expedida, pues no alcanzó el tiempo de liberación para la venta (Bloqueo Producción). ¡Verifique el registro de productos, pestaña Informaciones Complementarias/Producción!</translation>
    </message>
    <message>
        <source>Esta etiqueta não é permitida para o Modo de Embarque leitor , é necessário informar Leitor/Balança , pois foi feita uma recepção de terceiro com produto composto.</source>
        <translation>Esta etiqueta no está permitida para el Modo de Embarque lector , es necesario informar Lector/Balanza , pues se hizo una recepción de tercero con producto compuesto.</translation>
    </message>
    <message>
        <source>Atenção! O Usuário não tem permissão para informar Manualmente o Código de Barras</source>
        <translation>¡Atención! El Usuario no tiene permiso para informar Manualmente el Código de Barras</translation>
    </message>
    <message>
        <source>Código de barra inválido !</source>
        <translation>¡Código de barras inválido !</translation>
    </message>
    <message>
        <source>Quarteio na expedição ainda não disponível nesta estação.</source>
        <translation>Cuarteo en la expedición aún no disponible en esta estación.</translation>
    </message>
    <message>
        <source>Etiqueta não localizada ou já Expedida!</source>
        <translation>¡Etiqueta no localizada o ya Expedida!</translation>
    </message>
    <message>
        <source>Para ler Etiqueta de Gancheira é Necessário informar a Opção Balança!</source>
        <translation>¡Para leer Etiqueta de Gancho es Necesario seleccionar la Opción Balanza!</translation>
    </message>
    <message>
        <source>É necessário habilitar a opção "Leitura de Pallets" !</source>
        <translation>¡Es necesario habilitar la opción "Lectura de Pallets" !</translation>
    </message>
    <message>
        <source>Leitura de gancheiras ainda não disponível nesta estação.</source>
        <translation>Lectura de ganchos aún no disponible en esta estación.</translation>
    </message>
    <message>
        <source>Leitura de múltiplas etiquetas ainda não disponível nesta estação.</source>
        <translation>Lectura de múltiples etiquetas aún no disponible en esta estación.</translation>
    </message>
    <message>
        <source>Pesagem de caixas etiquetadas ainda não disponível nesta estação.</source>
        <translation>Pesaje de cajas etiquetadas aún no disponible en esta estación.</translation>
    </message>
    <message>
        <source>Existem Etiquetas Aguardando a Pesagem, Deseja Cancelar as mesmas e ler esta nova Etiqueta?</source>
        <translation>Hay etiquetas esperando el pesaje. ¿Desea cancelarlas y leer esta nueva etiqueta?</translation>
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
    <name>RegrasDestino</name>
    <message>
        <source>A caixa não pode ser expedida! A OP </source>
        <translation>¡La caja no puede ser expedida! La OP </translation>
    </message>
    <message>
        <source> está em processo de Análise Laboratorial [</source>
        <translation> está en proceso de Análisis de Laboratorio [</translation>
    </message>
    <message>
        <source>] para o destino </source>
        <translation>] para el destino </translation>
    </message>
    <message>
        <source> não foi liberada na Análise Laboratorial [</source>
        <translation> no fue liberada en el Análisis de Laboratorio [</translation>
    </message>
    <message>
        <source>A etiqueta lida não foi gerada pela pesagem de Quarteio!<byte value="xd" />Não é possível obter dados necessários para validação de exigências do destino informado no Item do Pedido !<byte value="xd" />Esta etiqueta não pode ser expedida!</source>
        <translation>¡La etiqueta leída no fue generada por el pesaje de Cuarteo!<byte value="xd" />¡No es posible obtener los datos necesarios para validar las exigencias del destino informado en el Ítem del Pedido!<byte value="xd" />¡Esta etiqueta no puede ser expedida!</translation>
    </message>
    <message>
        <source>Operação não permitida!<byte value="xd" />Esta carcaça pertence a um lote desclassificado para o Mercado de Destino </source>
        <translation>¡Operación no permitida!<byte value="xd" />Esta canal pertenece a un lote descalificado para el Mercado de Destino </translation>
    </message>
    <message>
        <source>Não está parametrizado as procedências do Mercado Destino Informado no Item deste Pedido.<byte value="xd" />Acesse o cadastro de "Destino Abate" e informe as procedências permitidas!!!</source>
        <translation>No están parametrizadas las procedencias del Mercado Destino informado en el Ítem de este Pedido.<byte value="xd" />¡Acceda al registro de "Destino Faena" e informe las procedencias permitidas!</translation>
    </message>
    <message>
        <source>O Mercado Destino "</source>
        <translation>El Mercado Destino "</translation>
    </message>
    <message>
        <source> da O.V. não permite carcaça habilitada para </source>
        <translation> de la O.V. no permite canal habilitada para </translation>
    </message>
    <message>
        <source>" da O.V. não permite a Classificação Chile "</source>
        <translation>" de la O.V. no permite la Clasificación Chile "</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada por PH!<byte value="xd" />PH Carcaça = </source>
        <translation>¡Esta canal no está clasificada por PH!<byte value="xd" />PH Canal = </translation>
    </message>
    <message>
        <source>PH Mercado Destino = </source>
        <translation>PH Mercado Destino = </translation>
    </message>
    <message>
        <source> e </source>
        <translation> y </translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como "EX" - Exportável na Digitação de PH. <byte value="xd" />E o destino informado no Item do Pedido exige que o PH seja verificado.!!</source>
        <translation>Esta canal no está clasificada como "EX" - Exportable en la Digitación de PH. <byte value="xd" />¡Y el destino informado en el Ítem del Pedido exige que el PH sea verificado!</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como "EX" ou "NR" - Exportável ou Não Exportável na Digitação de PH. <byte value="xd" />E o destino informado no Item do Pedido exige que o PH seja verificado.!!</source>
        <translation>Esta canal no está clasificada como "EX" o "NR" - Exportable o No Exportable en la Digitación de PH. <byte value="xd" />¡Y el destino informado en el Ítem del Pedido exige que el PH sea verificado!</translation>
    </message>
    <message>
        <source>A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!<byte value="xd" />E o destino informado no Item do Pedido exige o tempo de maturação!</source>
        <translation>¡La Canal pertenece a una Cámara que NO está marcada como Madurada en la Digitación de PH!<byte value="xd" />¡Y el destino informado en el Ítem del Pedido exige el tiempo de maduración!</translation>
    </message>
    <message>
        <source>A quantidade de tempo de maturação - </source>
        <translation>La cantidad de tiempo de maduración - </translation>
    </message>
    <message>
        <source> hora(s) -  é maior que o intervalo entre o fechamento e a abertura da câmara (</source>
        <translation> hora(s) -  es mayor que el intervalo entre el cierre y la apertura de la cámara (</translation>
    </message>
    <message>
        <source> hora(s) -. </source>
        <translation> hora(s) -. </translation>
    </message>
    <message>
        <source>E o destino informado no Item do Pedido exige que seja maior ou igual.!!</source>
        <translation>¡Y el destino informado en el Ítem del Pedido exige que sea mayor o igual!</translation>
    </message>
    <message>
        <source>Esta carcaça possui uma cronologia(</source>
        <translation>Esta canal posee una cronología(</translation>
    </message>
    <message>
        <source>) não válida para o Destino informado no Item do Pedido </source>
        <translation>) no válida para el Destino informado en el Ítem del Pedido </translation>
    </message>
    <message>
        <source>que prevê Cronologia de "</source>
        <translation>que prevé Cronología de "</translation>
    </message>
    <message>
        <source> à </source>
        <translation> a </translation>
    </message>
    <message>
        <source>O destino informado no Item do Pedido exige que a Cronologia seja válida!!</source>
        <translation>¡El destino informado en el Ítem del Pedido exige que la Cronología sea válida!</translation>
    </message>
    <message>
        <source>Esta carcaça foi desclassificada para o Mercado Destino "</source>
        <translation>Esta canal fue descalificada para el Mercado Destino "</translation>
    </message>
    <message>
        <source>Motivos: </source>
        <translation>Motivos: </translation>
    </message>
    <message>
        <source>Sistema de validação de Ordem de Venda está com problemas de parametrização!</source>
        <translation>¡El sistema de validación de Orden de Venta tiene problemas de parametrización!</translation>
    </message>
    <message>
        <source>Entre em contato com o suporte técnico com urgência!</source>
        <translation>¡Póngase en contacto con el soporte técnico con urgencia!</translation>
    </message>
    <message>
        <source>Parâmetro "Contrato Exportação" deve ser igual a "O"</source>
        <translation>El parámetro "Contrato Exportación" debe ser igual a "O"</translation>
    </message>
    <message>
        <source>Etiqueta não pode ser expedida pois pertence a Ordem de Venda </source>
        <translation>La etiqueta no puede ser expedida pues pertenece a la Orden de Venta </translation>
    </message>
    <message>
        <source>Etiqueta lida foi produzida SEM CONTRATO</source>
        <translation>La etiqueta leída fue producida SIN CONTRATO</translation>
    </message>
    <message>
        <source>Etiqueta lida foi produzida para a O.V. </source>
        <translation>La etiqueta leída fue producida para la O.V. </translation>
    </message>
    <message>
        <source>Etiqueta não pertence a Ordem Venda </source>
        <translation>La etiqueta no pertenece a la Orden de Venta </translation>
    </message>
</context>
<context>
    <name>RegrasEstoque</name>
    <message>
        <source>Esta Etiqueta não pode ser expedida porque existe caixa com data de validade menor.<byte value="xd" />
<byte value="xd" />
Verifique a caixa </source>
        <translation>Esta Etiqueta no puede ser expedida porque existe una caja con fecha de vencimiento menor.<byte value="xd" />
<byte value="xd" />
Verifique la caja </translation>
    </message>
    <message>
        <source> em </source>
        <translation> en </translation>
    </message>
    <message>
        <source>A caixa </source>
        <translation>La caja </translation>
    </message>
    <message>
        <source> foi produzida anteriormente. Verifique!</source>
        <translation> fue producida anteriormente. ¡Verifique!</translation>
    </message>
    <message>
        <source>Etiqueta lida não atende o critério de PEPS.<byte value="xd" /> Existem etiquetas produzidas com data de Validade mais antiga disponível no estoque.</source>
        <translation>La etiqueta leída no cumple el criterio PEPS.<byte value="xd" /> Existen etiquetas con fecha de Vencimiento más antigua disponibles en el stock.</translation>
    </message>
    <message>
        <source>Etiqueta lida não atende o critério de PEPS.<byte value="xd" /> Existem etiquetas produzidas com data de Produção mais antiga disponível no estoque.</source>
        <translation>La etiqueta leída no cumple el criterio PEPS.<byte value="xd" /> Existen etiquetas con fecha de Producción más antigua disponibles en el stock.</translation>
    </message>
    <message>
        <source>Etiqueta lida não atende o critério de PEPS.<byte value="xd" /> Existem etiquetas produzidas com data de Produção mais antiga disponível no estoque.<byte value="xd" />
Alerta!</source>
        <translation>La etiqueta leída no cumple el criterio PEPS.<byte value="xd" /> Existen etiquetas con fecha de Producción más antigua disponibles en el stock.<byte value="xd" />
¡Alerta!</translation>
    </message>
    <message>
        <source>Esta etiqueta não pode ser expedida neste pedido!<byte value="xd" /> A mesma encontra-se reservada para venda da campanha: <byte value="xd" /></source>
        <translation>¡Esta etiqueta no puede ser expedida en este pedido!<byte value="xd" /> La misma está reservada para la venta de la campaña: <byte value="xd" /></translation>
    </message>
    <message>
        <source>A linha desse produto obriga a montagem de pallet!</source>
        <translation>¡La línea de este producto obliga el armado de pallet!</translation>
    </message>
    <message>
        <source>Foi obtida a Etiqueta </source>
        <translation>Se obtuvo la Etiqueta </translation>
    </message>
    <message>
        <source> porém ela não está Palletizada!</source>
        <translation> pero no está en un Pallet!</translation>
    </message>
    <message>
        <source>A Etiqueta </source>
        <translation>La Etiqueta </translation>
    </message>
    <message>
        <source> não está Palletizada!</source>
        <translation> no está en un Pallet!</translation>
    </message>
    <message>
        <source> foi retirada do Pallet </source>
        <translation> fue retirada del Pallet </translation>
    </message>
    <message>
        <source> e neste momento não está Palletizada!</source>
        <translation> y en este momento no está en un Pallet!</translation>
    </message>
    <message>
        <source> pertence ao Pallet </source>
        <translation> pertenece al Pallet </translation>
    </message>
    <message>
        <source> desmontado!</source>
        <translation> desarmado!</translation>
    </message>
    <message>
        <source>Caixas excedidas na Data de Produção </source>
        <translation>Cajas excedidas en la Fecha de Producción </translation>
    </message>
    <message>
        <source>Caixas excedidas na Data de Validade </source>
        <translation>Cajas excedidas en la Fecha de Vencimiento </translation>
    </message>
    <message>
        <source>Caixas excedidas no Número de Lote </source>
        <translation>Cajas excedidas en el Número de Lote </translation>
    </message>
    <message>
        <source>Produto com Número de Lote fora da especificação dos critérios do pedido!</source>
        <translation>¡Producto con Número de Lote fuera de la especificación de los criterios del pedido!</translation>
    </message>
    <message>
        <source>Produto com Data de Validade fora da especificação dos critérios do pedido!</source>
        <translation>¡Producto con Fecha de Vencimiento fuera de la especificación de los criterios del pedido!</translation>
    </message>
    <message>
        <source>Produto com Data de Produção fora da especificação dos critérios do pedido!</source>
        <translation>¡Producto con Fecha de Producción fuera de la especificación de los criterios del pedido!</translation>
    </message>
    <message>
        <source>Data de Produção da caixa fora do "Critério de Expedição" e não está permitido carregar produtos produzidos hoje !</source>
        <translation>¡Fecha de Producción de la caja fuera del "Criterio de Expedición" y no está permitido cargar productos producidos hoy!</translation>
    </message>
    <message>
        <source>Não carregar produtos produzidos hoje !</source>
        <translation>¡No cargar productos producidos hoy!</translation>
    </message>
    <message>
        <source>Etiqueta com data de produção maior que a data do dia!</source>
        <translation>¡Etiqueta con fecha de producción mayor que la fecha del día!</translation>
    </message>
</context>
<context>
    <name>TF_ExpedicaoNovo</name>
    <message>
        <source>Selecione uma opção (Pendente,Em Processo,Concluído)!</source>
        <translation>¡Seleccione una opción (Pendiente,En Proceso,Concluido)!</translation>
    </message>
    <message>
        <source>Data Inicial e Data Final não podem ser nulas !</source>
        <translation>¡Fecha Inicial y Fecha Final no pueden ser nulas !</translation>
    </message>
    <message>
        <source>Data inicial não pode ser maior que a final !</source>
        <translation>¡Fecha inicial no puede ser mayor que la final !</translation>
    </message>
    <message>
        <source>A balança não está parametrizada para a estação</source>
        <translation>La balanza no está parametrizada para la estación</translation>
    </message>
    <message>
        <source>Acesse o programa "Parâmetros de Produção" e cadastre a balança dessa estação para continuar.</source>
        <translation>Acceda al programa "Parámetros de Producción" y registre la balanza de esta estación para continuar.</translation>
    </message>
    <message>
        <source>Este Romaneio não está liberado para começar a Expedir! Efeturar a liberação para Expedição na tela de Cadastro Romaneio ou no cadastro de Pedido botão "Gerar Romaneio"!</source>
        <translation>¡Este Romaneo no está liberado para empezar a Expedir! Efectúe la liberación para Expedición en la pantalla de Registro de Romaneo o en el registro de Pedido botón "Generar Romaneo"!</translation>
    </message>
    <message>
        <source>Para expedir/estornar o Romaneio selecionado, é necessário cadastrar os parâmetros de produção para empresa selecionada!</source>
        <translation>¡Para expedir/revertir el Romaneo seleccionado, es necesario registrar los parámetros de producción para la empresa seleccionada!</translation>
    </message>
    <message>
        <source>Para expedir/estornar o Romaneio selecionado, é necessário cadastrar o parâmetro "Saída" no cadastro de parâmetros produção, aba "Estoque" grupo "Expedição".</source>
        <translation>Para expedir/revertir el Romaneo seleccionado, es necesario registrar el parámetro "Salida" en el registro de parámetros de producción, pestaña "Stock" grupo "Expedición".</translation>
    </message>
    <message>
        <source>Para expedir/estornar o Romaneio selecionado, é necessário cadastrar o parâmetro "Entrada/Estorno" no cadastro de parâmetros produção, aba "Estoque" grupo "Expedição".</source>
        <translation>Para expedir/revertir el Romaneo seleccionado, es necesario registrar el parámetro "Entrada/Reversión" en el registro de parámetros de producción, pestaña "Stock" grupo "Expedición".</translation>
    </message>
    <message>
        <source>Não Existe espécie de Movimentação Cadastrada nos Parâmetros da Produção aba Estoque/Tipos de Movimento/Expedição para o controle de Quebra de Peso!</source>
        <translation>¡No Existe tipo de Movimiento Registrado en los Parámetros de Producción pestaña Stock/Tipos de Movimiento/Expedición para el control de Merma de Peso!</translation>
    </message>
    <message>
        <source>Para expedir/estornar o Romaneio selecionado, é necessário digitar a senha!</source>
        <translation>¡Para expedir/revertir el Romaneo seleccionado, es necesario digitar la contraseña!</translation>
    </message>
    <message>
        <source>Para expedir/estornar o Romaneio selecionado, é necessário pesar o Caminhão!</source>
        <translation>¡Para expedir/revertir el Romaneo seleccionado, es necesario pesar el Camión!</translation>
    </message>
    <message>
        <source>Atenção! Para expedir é necessário pesar a Entrada do Caminhão!</source>
        <translation>¡Atención! ¡Para expedir es necesario pesar la Entrada del Camión!</translation>
    </message>
    <message>
        <source>Atenção! O Caminhão encontra-se com diferença de peso fora do limite de tolerância e necessita ser liberado para prosseguimento da expedição!</source>
        <translation>¡Atención! ¡El Camión tiene una diferencia de peso fuera del límite de tolerancia y necesita ser liberado para continuar la expedición!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário selecionar o(s) romaneio(s) !</source>
        <translation>ATENCIÓN: ¡Es necesario seleccionar el(los) romaneo(s) !</translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA! O usuário (</source>
        <translation>¡OPERACIÓN NO PERMITIDA! El usuario (</translation>
    </message>
    <message>
        <source>) não possui permissão para esta operação. Por favor verifique.</source>
        <translation>) no tiene permiso para esta operación. Por favor verifique.</translation>
    </message>
    <message>
        <source>Confirma a ação Desfazer Encerramento do(s) Romaneio(s) selecionado(s)?</source>
        <translation>¿Confirma la acción Deshacer Finalización de la(s) Carga(s) seleccionada(s)?</translation>
    </message>
    <message>
        <source>Confirma Encerramento do(s) Romaneio(s) selecionado(s)?</source>
        <translation>¿Confirma la Finalización de la(s) Carga(s) seleccionada(s)?</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida!<byte value="xd" />A Expedição do pedido </source>
        <translation>¡Atención! ¡Operación no permitida!<byte value="xd" />La Expedición del pedido </translation>
    </message>
    <message>
        <source> não foi encerrada!</source>
        <translation> no fue finalizada!</translation>
    </message>
    <message>
        <source>Usuário sem permissão para esta operação!</source>
        <translation>¡Usuario sin permiso para esta operación!</translation>
    </message>
    <message>
        <source>Usuário não possui permissão para estornar o fechamento !</source>
        <translation>¡El usuario no tiene permiso para revertir el cierre!</translation>
    </message>
    <message>
        <source>Deseja estornar o fechamento do Romaneio Selecionado? </source>
        <translation>¿Desea revertir el cierre de la Carga Seleccionada? </translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA! O Romaneio possui Auditoria Fechada. Por favor verifique.</source>
        <translation>¡OPERACIÓN NO PERMITIDA! La Carga tiene Auditoría Cerrada. Por favor verifique.</translation>
    </message>
    <message>
        <source>Este Romaneio já possui uma Pesagem Balanção fechada! Ao estornar o fechamento do Romaneio será necessário pesar o caminhão novamente antes do Faturamento! Deseja continuar?</source>
        <translation>¡Esta Carga ya tiene un Pesaje de Báscula cerrado! ¡Al revertir el cierre de la Carga será necesario pesar el camión nuevamente antes de la Facturación! ¿Desea continuar?</translation>
    </message>
    <message>
        <source>O fechamento do Romaneio </source>
        <translation>El cierre de la Carga </translation>
    </message>
    <message>
        <source> já foi estornado por outra estação.</source>
        <translation> ya fue revertido por otra estación.</translation>
    </message>
    <message>
        <source>ATENÇÃO! O Usuário </source>
        <translation>¡ATENCIÓN! El Usuario </translation>
    </message>
    <message>
        <source> não possui permissão para Liberação de Carga Máxima na Expedição. Por favor verifique.</source>
        <translation> no tiene permiso para Liberación de Carga Máxima en la Expedición. Por favor verifique.</translation>
    </message>
    <message>
        <source> - Data Saída: </source>
        <translation> - Fecha Salida: </translation>
    </message>
    <message>
        <source>Email do Remetente não configurado para envio das Divergências de Carga, verifique as configurações no "Notify"!</source>
        <translation>¡Email del Remitente no configurado para el envío de las Divergencias de Carga, verifique la configuración en "Notify"!</translation>
    </message>
    <message>
        <source>Erro no Envio de Email!</source>
        <translation>¡Error en el Envío de Email!</translation>
    </message>
    <message>
        <source>É necessário digitar a Placa do Veículo !</source>
        <translation>¡Es necesario digitar la Placa del Vehículo!</translation>
    </message>
    <message>
        <source>É necessário digitar o Lacre !</source>
        <translation>¡Es necesario digitar el Precinto!</translation>
    </message>
    <message>
        <source>É necessário selecionar a Transportadora !</source>
        <translation>¡Es necesario seleccionar la Transportadora!</translation>
    </message>
    <message>
        <source>Atenção: Para Romaneio que possui Placa Veículo é necessário informar a UF! Por favor, verifique!</source>
        <translation>Atención: ¡Para una Carga con Placa de Vehículo es necesario informar la UF! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>É necessário informar a UF da Placa do Veículo!</source>
        <translation>¡Es necesario informar la UF de la Placa del Vehículo!</translation>
    </message>
    <message>
        <source>É necessário informar a Marca do Veículo!</source>
        <translation>¡Es necesario informar la Marca del Vehículo!</translation>
    </message>
    <message>
        <source>Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não possue carregamento de carne com osso!</source>
        <translation>¡Operación no permitida! Se informó la cantidad de ganchos, ¡pero la carga no tiene carne con hueso!</translation>
    </message>
    <message>
        <source>Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ osso (</source>
        <translation>¡Operación no permitida! Cantidad de ganchos mayor que la carga de carne c/ hueso (</translation>
    </message>
    <message>
        <source>Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de Transporte.<byte value="xd" />
É necessário informar o Pedido CT-e. </source>
        <translation>¡Atención! La Transportadora informada está configurada para generar Conocimiento de Transporte.<byte value="xd" />
Es necesario informar el Pedido CT-e. </translation>
    </message>
    <message>
        <source>É necessário informar uma pesagem para este romaneio.</source>
        <translation>Es necesario informar un pesaje para esta carga.</translation>
    </message>
    <message>
        <source>Não foi possível desfazer o envio do Romaneio %1 à integração %2 (pendente no log de integração): %3</source>
        <translation>No fue posible deshacer el envío de la Carga %1 a la integración %2 (pendiente en el registro de integración): %3</translation>
    </message>
    <message>
        <source>O Romaneio </source>
        <translation>La Carga </translation>
    </message>
    <message>
        <source> está sendo fechado ou estornado em outra estação. Tente novamente.</source>
        <translation> está siendo cerrada o revertida en otra estación. Intente nuevamente.</translation>
    </message>
</context>
<context>
    <name>TF_ExpedicaoNovoConsultaClienteSefaz</name>
    <message>
        <source>NÃO EXISTEM PEDIDOS PARA CONSULTAR</source>
        <translation>NO HAY PEDIDOS PARA CONSULTAR</translation>
    </message>
    <message>
        <source>Consultando o Romaneio... </source>
        <translation>Consultando la Carga... </translation>
    </message>
    <message>
        <source>Usuário sem permissão para Liberar Romaneio</source>
        <translation>Usuario sin permiso para liberar la carga</translation>
    </message>
    <message>
        <source>Consulta cancelada pelo operador</source>
        <translation>Consulta cancelada por el operador</translation>
    </message>
</context>
<context>
    <name>TF_ExpedicaoNovoRelatorio</name>
    <message>
        <source>Atenção! Informe a Família</source>
        <translation>¡Atención! Informe la Familia</translation>
    </message>
    <message>
        <source>Família inválida: %1</source>
        <translation>Familia inválida: %1</translation>
    </message>
    <message>
        <source>Grupo inválido: %1</source>
        <translation>Grupo inválido: %1</translation>
    </message>
    <message>
        <source>Romaneio inválido: %1</source>
        <translation>Romaneo inválido: %1</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Fecha Inicial</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>Fecha Final</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Número do Lote</source>
        <translation>Número de Lote</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Calidad</translation>
    </message>
    <message>
        <source>Carreg.</source>
        <translation>Carga</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Nombre Comercial</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>&lt; Todas &gt; </source>
        <translation>&lt; Todas &gt; </translation>
    </message>
    <message>
        <source>&lt; Todos &gt; </source>
        <translation>&lt; Todos &gt; </translation>
    </message>
</context>
<context>
    <name>TF_ExpedicaoNovoRomaneioDetalhe</name>
    <message>
        <source>Id da Pesagem não localizado! Verifique as Pesagens efetuadas no Balanção!</source>
        <translation>¡Id del Pesaje no encontrado! ¡Verifique los Pesajes efectuados en la Báscula!</translation>
    </message>
    <message>
        <source>Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Esta Transportadora está inactivada en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Atenção! Esse Mototrista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Conductor está inactivado en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Conductor está inactivado en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Repartidor 1 está inactivado en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>¡Atención! Este Repartidor 2 está inactivado en el Sistema. ¡Verificar el Registro de Entidades! </translation>
    </message>
    <message>
        <source>Atenção! Pedido CT-e não cadastrado.</source>
        <translation>¡Atención! Pedido CT-e no registrado.</translation>
    </message>
    <message>
        <source>Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.</source>
        <translation>¡Atención! El emisor del Pedido CT-e es distinto de la transportadora informada.</translation>
    </message>
    <message>
        <source>Atenção! O Pedido CT-e informado já está Fechado.</source>
        <translation>¡Atención! El Pedido CT-e informado ya está Cerrado.</translation>
    </message>
    <message>
        <source>Atenção! O Pedido CT-e informado foi Cancelado.</source>
        <translation>¡Atención! El Pedido CT-e informado fue Cancelado.</translation>
    </message>
    <message>
        <source>Atenção! O Saldo do Pedido CT-e deve ser maior que zero.</source>
        <translation>¡Atención! El Saldo del Pedido CT-e debe ser mayor que cero.</translation>
    </message>
    <message>
        <source>Atenção! Veículo não localizado. Verifique!</source>
        <translation>¡Atención! Vehículo no localizado. ¡Verifique!</translation>
    </message>
    <message>
        <source>Atenção! Veículo encontra-se Inativo no sistema. Verifique!</source>
        <translation>¡Atención! El Vehículo está Inactivo en el sistema. ¡Verifique!</translation>
    </message>
    <message>
        <source>Horário inválido: %1</source>
        <translation>Hora inválida: %1</translation>
    </message>
    <message>
        <source>Data inválida: %1</source>
        <translation>Fecha inválida: %1</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal</name>
    <message>
        <source>Data Inválida!
<byte value="xd" />Estilo válido : DD/MM/AAAA</source>
        <translation>¡Fecha Inválida!
<byte value="xd" />Estilo válido : DD/MM/AAAA</translation>
    </message>
    <message>
        <source>Campo "%1" não encontrado na consulta.</source>
        <translation>Campo "%1" no encontrado en la consulta.</translation>
    </message>
    <message>
        <source>Nenhum campo foi selecionado !</source>
        <translation>¡Ningún campo fue seleccionado!</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Selecione um campo disponível!</source>
        <translation>¡Seleccione un campo disponible!</translation>
    </message>
    <message>
        <source>Valor Inicial</source>
        <translation>Valor Inicial</translation>
    </message>
    <message>
        <source>Valor Final</source>
        <translation>Valor Final</translation>
    </message>
    <message>
        <source>Valor igual a</source>
        <translation>Valor igual a</translation>
    </message>
    <message>
        <source>Diferente de</source>
        <translation>Diferente de</translation>
    </message>
    <message>
        <source>Menor que</source>
        <translation>Menor que</translation>
    </message>
    <message>
        <source>Maior que</source>
        <translation>Mayor que</translation>
    </message>
    <message>
        <source>Menor ou igual a</source>
        <translation>Menor o igual a</translation>
    </message>
    <message>
        <source>Maior ou igual a</source>
        <translation>Mayor o igual a</translation>
    </message>
    <message>
        <source>Erro no filtro!<byte value="xd" />Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.<byte value="xd" /></source>
        <translation>¡Error en el filtro!<byte value="xd" />Verifique que el CRITERIO DE SELECCIÓN no tenga errores.<byte value="xd" /></translation>
    </message>
    <message>
        <source>Valor inválido para "%1": "%2" não é um número.</source>
        <translation>Valor inválido para "%1": "%2" no es un número.</translation>
    </message>
    <message>
        <source>Os parênteses do critério não estão balanceados.</source>
        <translation>Los paréntesis del criterio no están balanceados.</translation>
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
    <name>TF_Print_Form</name>
    <message>
        <source>As páginas %1 a %2 não existem neste relatório, que tem %3 página(s): nada foi impresso.</source>
        <translation>Las páginas %1 a %2 no existen en este informe, que tiene %3 página(s): no se imprimió nada.</translation>
    </message>
</context>
<context>
    <name>TF_SEFAZ</name>
    <message>
        <source>Endereço do eDoc inválido: %1</source>
        <translation>Dirección del eDoc no válida: %1</translation>
    </message>
    <message>
        <source>Tempo limite de %1 ms esgotado na consulta ao eDoc.</source>
        <translation>Tiempo límite de %1 ms agotado en la consulta al eDoc.</translation>
    </message>
    <message>
        <source>Parametros NFE não configurado para a empresa</source>
        <translation>Parámetros NFE no configurados para la empresa</translation>
    </message>
    <message>
        <source>Incializando variáveis de ambiente</source>
        <translation>Inicializando variables de entorno</translation>
    </message>
    <message>
        <source>Manager eDoc Consultando Sefaz</source>
        <translation>Manager eDoc consultando la Sefaz</translation>
    </message>
    <message>
        <source>Analisando retorno</source>
        <translation>Analizando respuesta</translation>
    </message>
    <message>
        <source>Retorno: </source>
        <translation>Respuesta: </translation>
    </message>
    <message>
        <source>Conexão com eDoc falhou</source>
        <translation>Falló la conexión con el eDoc</translation>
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
    <name>db::Query</name>
    <message>
        <source>Um texto informado contém o caractere nulo (NUL), que o banco de dados não aceita.</source>
        <translation>Un texto informado contiene el carácter nulo (NUL), que la base de datos no acepta.</translation>
    </message>
</context>
<context>
    <name>expedicao</name>
    <message>
        <source>Porta de Comunicação parametrizada</source>
        <translation>Puerto de comunicación configurado</translation>
    </message>
    <message>
        <source>não existe ou está indisponível.</source>
        <translation>no existe o no está disponible.</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação</source>
        <translation>No fue posible abrir el puerto de comunicación</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.<byte value="xd" />Entre em contato com o suporte técnico!</source>
        <translation>Dispositivo desconocido.<byte value="xd" />¡Póngase en contacto con el soporte técnico!</translation>
    </message>
    <message>
        <source>A balança não respondeu no tempo de conexão.</source>
        <translation>La balanza no respondió dentro del tiempo de conexión.</translation>
    </message>
    <message>
        <source>Problemas ao abrir a porta %1 da impressora !</source>
        <translation>¡Problemas al abrir el puerto %1 de la impresora !</translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>¡Problemas al enviar datos a la impresora !</translation>
    </message>
    <message>
        <source>Problemas ao fechar a conexão com a impressora !</source>
        <translation>¡Problemas al cerrar la conexión con la impresora !</translation>
    </message>
    <message>
        <source>A impressora não respondeu em %1 segundos.</source>
        <translation>La impresora no respondió en %1 segundos.</translation>
    </message>
    <message>
        <source>O comando lp do sistema de impressão não está instalado.</source>
        <translation>El comando lp del sistema de impresión no está instalado.</translation>
    </message>
    <message>
        <source>O comando lp terminou com o código %1.</source>
        <translation>El comando lp terminó con el código %1.</translation>
    </message>
    <message>
        <source>Problemas ao acessar o arquivo de impressão</source>
        <translation>Problemas al acceder al archivo de impresión</translation>
    </message>
    <message>
        <source>Problemas ao ler o arquivo de impressão</source>
        <translation>Problemas al leer el archivo de impresión</translation>
    </message>
    <message>
        <source>Não foi possível gravar a porta da impressora em "%1".</source>
        <translation>No fue posible guardar el puerto de la impresora en "%1".</translation>
    </message>
    <message>
        <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
        <translation>Layout de Etiqueta (%1) no encontrado. Por favor verifique.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>El campo Comando SQL del Layout de Etiqueta (%1) está vacío. Por favor verifique.</translation>
    </message>
    <message>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parámetro (%1) informado en el SQL del Layout de Etiqueta (%2) no previsto en la Rutina de Impresión</translation>
    </message>
    <message>
        <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
        <translation>Atención Problemas en el parámetro %1 con valor %2 y tipo de datos %3</translation>
    </message>
    <message>
        <source>Nenhum envio de etiquetas foi configurado no módulo.</source>
        <translation>Ningún envío de etiquetas fue configurado en el módulo.</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>¡Problemas al abrir la conexión con el puerto %1 de la impresora !</translation>
    </message>
</context>
<context>
    <name>expedicao::CapturaPeso</name>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Neto</translation>
    </message>
    <message>
        <source>A confirmação de pesagens ainda não está disponível nesta estação. Nada foi registrado.</source>
        <translation>La confirmación de pesajes aún no está disponible en esta estación. No se registró nada.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Estação de Trabalho </source>
        <translation>¡ATENCIÓN! Estación de trabajo </translation>
    </message>
    <message>
        <source> não parametrizada. Verifique nos Parâmetros de Produção.</source>
        <translation> no configurada. Verifique en los Parámetros de Producción.</translation>
    </message>
    <message>
        <source>Este terminal não está configurado para utilizar balança!</source>
        <translation>¡Este terminal no está configurado para usar balanza!</translation>
    </message>
    <message>
        <source>Este terminal está configurado para utilizar balança IP!</source>
        <translation>¡Este terminal está configurado para usar balanza IP!</translation>
    </message>
    <message>
        <source>Pesagem Desativada</source>
        <translation>Pesaje Desactivado</translation>
    </message>
</context>
<context>
    <name>expedicao::LeitorCodigo</name>
    <message>
        <source><byte value="xd" />
É necessário configurar a porta do Leitor no Parâmetros de Produção! </source>
        <translation><byte value="xd" />
¡Es necesario configurar el puerto del lector en los Parámetros de Producción! </translation>
    </message>
    <message>
        <source>Terminal não esta configurado para utilização de leitor !</source>
        <translation>¡El terminal no está configurado para usar lector!</translation>
    </message>
</context>
<context>
    <name>expedicao::SessaoDetalhe</name>
    <message>
        <source>Detalhes da Expedição</source>
        <translation>Detalles de la Expedición</translation>
    </message>
    <message>
        <source>E&amp;stornar</source>
        <translation>Re&amp;vertir</translation>
    </message>
    <message>
        <source>Placa </source>
        <translation>Placa </translation>
    </message>
    <message>
        <source>E&amp;xpedir</source>
        <translation>E&amp;xpedir</translation>
    </message>
    <message>
        <source>Detalhes do Estorno</source>
        <translation>Detalles de la Reversión</translation>
    </message>
    <message>
        <source>O Usuário não tem permissão para efetuar a operação de Estorno!</source>
        <translation>¡El usuario no tiene permiso para efectuar la operación de reversión!</translation>
    </message>
    <message>
        <source>EXPEDIÇÃO</source>
        <translation>EXPEDICIÓN</translation>
    </message>
    <message>
        <source>ESTORNO</source>
        <translation>REVERSIÓN</translation>
    </message>
    <message>
        <source>Deseja realmente passar para o modo </source>
        <translation>¿Desea realmente pasar al modo </translation>
    </message>
    <message>
        <source>A categoria do pedido está marcada para gerar as consistências de entrada e não existe empresa <byte value="xd" />
cadastrada para o cliente do pedido. <byte value="xd" />
O pedido </source>
        <translation>La categoría del pedido está marcada para generar las consistencias de entrada y no existe empresa <byte value="xd" />
registrada para el cliente del pedido. <byte value="xd" />
El pedido </translation>
    </message>
    <message>
        <source> não será expedido.</source>
        <translation> no será expedido.</translation>
    </message>
    <message>
        <source>O produto </source>
        <translation>El producto </translation>
    </message>
    <message>
        <source> não Pertence a este Pedido</source>
        <translation> no Pertenece a este Pedido</translation>
    </message>
    <message>
        <source>Expedição Manual - Código de Barras</source>
        <translation>Expedición Manual - Código de Barras</translation>
    </message>
    <message>
        <source>Código de Barras:</source>
        <translation>Código de Barras:</translation>
    </message>
    <message>
        <source>Código de Barras não informado. Processo cancelado !</source>
        <translation>Código de barras no informado. ¡Proceso cancelado!</translation>
    </message>
    <message>
        <source><byte value="xd" />
Usuário sem permissão nas Linhas de Produção do Tipo Tendal! </source>
        <translation><byte value="xd" />
¡Usuario sin permiso en las Líneas de Producción del Tipo Tendal! </translation>
    </message>
    <message>
        <source>Código de barra inválido !</source>
        <translation>¡Código de barras inválido !</translation>
    </message>
    <message>
        <source>Esta etiqueta não pertence a Recepção Física da Nota Entrada que está sendo devolvida!</source>
        <translation>¡Esta etiqueta no pertenece a la Recepción Física de la Nota de Entrada que se está devolviendo!</translation>
    </message>
    <message>
        <source>Atenção o pedido não esta fechado, varifique o Cadastro do Pedido!</source>
        <translation>¡Atención, el pedido no está cerrado, verifique el Registro del Pedido!</translation>
    </message>
    <message>
        <source>Esta etiqueta pertence a uma gancheira, desmonte a mesma ou informe a etiqueta da gancheira!</source>
        <translation>¡Esta etiqueta pertenece a un gancho, desármelo o informe la etiqueta del gancho!</translation>
    </message>
    <message>
        <source>Este produto já foi expedido no Pedido: </source>
        <translation>Este producto ya fue expedido en el Pedido: </translation>
    </message>
    <message>
        <source>, Romaneio: </source>
        <translation>, Romaneo: </translation>
    </message>
    <message>
        <source> em: </source>
        <translation> el: </translation>
    </message>
    <message>
        <source><byte value="xd" /><byte value="xd" />Atenção! Etiqueta pertence ao Almoxarifado de Terceiro </source>
        <translation><byte value="xd" /><byte value="xd" />¡Atención! La etiqueta pertenece al Almacén de Tercero </translation>
    </message>
    <message>
        <source> Utilize Categoria de Pedido configurada como "Retorno Beneficiamento para Terceiros"</source>
        <translation> Utilice una Categoría de Pedido configurada como "Retorno Beneficiamento para Terceiros"</translation>
    </message>
    <message>
        <source><byte value="xd" /><byte value="xd" />Não é possível expedir esta etiqueta, pois a mesma não pertence ao <byte value="xd" />almoxarifado </source>
        <translation><byte value="xd" /><byte value="xd" />No es posible expedir esta etiqueta, pues no pertenece al <byte value="xd" />almacén </translation>
    </message>
    <message>
        <source> do terceiro </source>
        <translation> del tercero </translation>
    </message>
    <message>
        <source>A caixa não pode ser expedida! Pertence ao Almoxarifado </source>
        <translation>¡La caja no puede ser expedida! Pertenece al Almacén </translation>
    </message>
    <message>
        <source> da empresa </source>
        <translation> de la empresa </translation>
    </message>
    <message>
        <source>Não foi possivel expedir a caixa: </source>
        <translation>No fue posible expedir la caja: </translation>
    </message>
    <message>
        <source>. Pois existem caixas expedidas pelo arquivo de remessa armazenagem. Utilize a opção importação de caixas !</source>
        <translation>. Existen cajas expedidas por el archivo de remesa de almacenaje. ¡Utilice la opción de importación de cajas!</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida, o produto </source>
        <translation>¡Atención! Operación no permitida, el producto </translation>
    </message>
    <message>
        <source> não está configurado para utilizar etiquetas!</source>
        <translation> no está configurado para utilizar etiquetas!</translation>
    </message>
    <message>
        <source>Para leitura de etiqueta de Rastreabilidade é necessário informar a opção Balança!</source>
        <translation>¡Para leer una etiqueta de Trazabilidad es necesario elegir la opción Balanza!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta etiqueta é de origem "Devolução" e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!</source>
        <translation>¡Operación no permitida! Esta etiqueta es de origen "Devolución" y está abierta. ¡Es necesario concluir la Devolución para dar salida a esta etiqueta!</translation>
    </message>
    <message>
        <source>Não é permitido enviar produtos do SIF </source>
        <translation>No se permite enviar productos del SIF </translation>
    </message>
    <message>
        <source> para o cliente </source>
        <translation> al cliente </translation>
    </message>
    <message>
        <source>Não é possível expedir este produto, ele foi produzido como "Sobra de Produção", só pode ser lido na Entrada da Desossa!</source>
        <translation>No es posible expedir este producto, fue producido como "Sobra de Producción", ¡solo puede leerse en la Entrada del Deshuese!</translation>
    </message>
    <message>
        <source>Esta etiqueta está cancelada no sistema. Será necessário fazer o reprocessamento desta caixa!</source>
        <translation>Esta etiqueta está cancelada en el sistema. ¡Será necesario reprocesar esta caja!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: "</source>
        <translation>¡Operación no permitida! La etiqueta está en el Almacén de Devolución: "</translation>
    </message>
    <message>
        <source>É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o Almoxarifado de Produção!</source>
        <translation>¡Es necesario finalizar el Control de Calidad para transferir esta etiqueta al Almacén de Producción!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção! Verifique!</source>
        <translation>¡Operación no permitida! ¡Este producto fue bloqueado por el proceso de Bloqueo de Producción! ¡Verifique!</translation>
    </message>
    <message>
        <source>É necessário informar o Código EAN no Cadastro de Produtos !</source>
        <translation>¡Es necesario informar el Código EAN en el Registro de Productos!</translation>
    </message>
    <message>
        <source>Caixa Estornada no dia </source>
        <translation>Caja revertida el día </translation>
    </message>
    <message>
        <source> por </source>
        <translation> por </translation>
    </message>
    <message>
        <source>Código do produto inválido !</source>
        <translation>¡Código de producto inválido!</translation>
    </message>
    <message>
        <source>Etiqueta não Localizada no Estoque!</source>
        <translation>¡Etiqueta no encontrada en el stock!</translation>
    </message>
    <message>
        <source>É Necessário informar o Modo de Embarque Balança, para Utilizar a Quebra Frio!</source>
        <translation>¡Es necesario elegir el Modo de Embarque Balanza para utilizar la Merma por Frío!</translation>
    </message>
    <message>
        <source>Peso do produto deve ser maior que zero !</source>
        <translation>¡El peso del producto debe ser mayor que cero!</translation>
    </message>
    <message>
        <source>Peso do produto inválido !</source>
        <translation>¡Peso del producto inválido!</translation>
    </message>
    <message>
        <source>Data inválida !</source>
        <translation>¡Fecha inválida!</translation>
    </message>
    <message>
        <source>Produto não possui dias de validade!</source>
        <translation>¡El producto no tiene días de validez!</translation>
    </message>
    <message>
        <source>Data Validade </source>
        <translation>Fecha de Validez </translation>
    </message>
    <message>
        <source> atingiu o prazo de entrega </source>
        <translation> alcanzó el plazo de entrega </translation>
    </message>
    <message>
        <source>A expedição de itens de composição ainda não está disponível nesta estação.</source>
        <translation>La expedición de ítems de composición aún no está disponible en esta estación.</translation>
    </message>
    <message>
        <source>Este produto não pertence a este Pedido !</source>
        <translation>¡Este producto no pertenece a este Pedido !</translation>
    </message>
    <message>
        <source>Produtos Substitutos</source>
        <translation>Productos Sustitutos</translation>
    </message>
    <message>
        <source>Critério de expedição usado no item é obsoleto! (Ordem de Produção)</source>
        <translation>¡El criterio de expedición del ítem es obsoleto! (Orden de Producción)</translation>
    </message>
    <message>
        <source>Peso(</source>
        <translation>Peso(</translation>
    </message>
    <message>
        <source>) inferior ao Peso Mínimo(</source>
        <translation>) inferior al Peso Mínimo(</translation>
    </message>
    <message>
        <source>) especificado no Pedido!</source>
        <translation>) especificado en el Pedido!</translation>
    </message>
    <message>
        <source>Data de Produção(</source>
        <translation>Fecha de Producción(</translation>
    </message>
    <message>
        <source>) da Etiqueta não permitida !</source>
        <translation>) de la etiqueta no permitida!</translation>
    </message>
    <message>
        <source>Foi fixado no Pedido datas à partir de </source>
        <translation>El Pedido fijó fechas a partir de </translation>
    </message>
    <message>
        <source>Verifique Cadastro de Produtos aba "Geral" - "Expedição", ou o Percentual de Tolerância nos Parâmetros de Vendas, aba "Expedição"</source>
        <translation>Verifique el Registro de Productos pestaña "Geral" - "Expedição", o el Porcentaje de Tolerancia en los Parámetros de Ventas, pestaña "Expedição"</translation>
    </message>
    <message>
        <source>O PESO MÍNIMO PARA ESTE PRODUTO É </source>
        <translation>EL PESO MÍNIMO PARA ESTE PRODUCTO ES </translation>
    </message>
    <message>
        <source> KG!</source>
        <translation> KG!</translation>
    </message>
    <message>
        <source>Produto com Peso Liquido </source>
        <translation>Producto con Peso Neto </translation>
    </message>
    <message>
        <source>Produto com Peso Bruto </source>
        <translation>Producto con Peso Bruto </translation>
    </message>
    <message>
        <source>acima do limite de </source>
        <translation>por encima del límite de </translation>
    </message>
    <message>
        <source> KG </source>
        <translation> KG </translation>
    </message>
    <message>
        <source>estipulado no cadastro de produtos!</source>
        <translation>estipulado en el registro de productos!</translation>
    </message>
    <message>
        <source>abaixo do limite de </source>
        <translation>por debajo del límite de </translation>
    </message>
    <message>
        <source>PESO INVÁLIDO !<byte value="xd" />Acima do Limite de </source>
        <translation>¡PESO INVÁLIDO!<byte value="xd" />Por encima del Límite de </translation>
    </message>
    <message>
        <source>PESO INVÁLIDO !<byte value="xd" />Abaixo do Limite de </source>
        <translation>¡PESO INVÁLIDO!<byte value="xd" />Por debajo del Límite de </translation>
    </message>
    <message>
        <source>ATENÇÃO! Pesagem Balanção não foi informado no Romaneio !<byte value="xd" />Por favor verifique.</source>
        <translation>¡ATENCIÓN! ¡El pesaje de la báscula de camiones no fue informado en el Romaneo!<byte value="xd" />Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! A Tara do Veículo está com valor igual a Zero!<byte value="xd" />Por favor verifique.</source>
        <translation>¡ATENCIÓN! ¡La Tara del Vehículo es igual a cero!<byte value="xd" />Por favor verifique.</translation>
    </message>
    <message>
        <source>Cliente com Restrição na Sefaz! Não é possível expedir este pedido!</source>
        <translation>¡Cliente con restricción en la Sefaz! ¡No es posible expedir este pedido!</translation>
    </message>
    <message>
        <source>Pedido Faturado. Impossível expedir !</source>
        <translation>Pedido facturado. ¡Imposible expedir!</translation>
    </message>
    <message>
        <source>O Pedido </source>
        <translation>El Pedido </translation>
    </message>
    <message>
        <source> foi liberado para faturamento.</source>
        <translation> fue liberado para facturación.</translation>
    </message>
    <message>
        <source>Será necessário voltar o pedido para expedição antes de expedir!</source>
        <translation>¡Será necesario devolver el pedido a expedición antes de expedir!</translation>
    </message>
    <message>
        <source>Usuário não tem permissão para executar essa operação!</source>
        <translation>¡El usuario no tiene permiso para ejecutar esta operación!</translation>
    </message>
    <message>
        <source>Data produção deve ser igual ou maior que %s !</source>
        <translation>¡La fecha de producción debe ser igual o mayor que %s!</translation>
    </message>
    <message>
        <source>Pedido Cancelado. Impossível expedir !</source>
        <translation>Pedido cancelado. ¡Imposible expedir!</translation>
    </message>
    <message>
        <source>É necessário habilitar a opção "Leitura de Pallets" !</source>
        <translation>¡Es necesario habilitar la opción "Lectura de Pallets" !</translation>
    </message>
    <message>
        <source>Desmontagem de Pallet comprometida.</source>
        <translation>Desmontaje de pallet comprometido.</translation>
    </message>
    <message>
        <source>Pedido Faturado. Impossível estornar !</source>
        <translation>Pedido facturado. ¡Imposible revertir!</translation>
    </message>
    <message>
        <source>Não foi possivel estornar a caixa: </source>
        <translation>No fue posible revertir la caja: </translation>
    </message>
    <message>
        <source>Este produto não foi expedido !</source>
        <translation>¡Este producto no fue expedido!</translation>
    </message>
    <message>
        <source>A caixa deve ser Reprocessada antes de voltar ao estoque !</source>
        <translation>¡La caja debe ser reprocesada antes de volver al stock!</translation>
    </message>
    <message>
        <source>O item foi alterado por outra estação durante a leitura. Leia a caixa novamente.</source>
        <translation>El ítem fue modificado por otra estación durante la lectura. Lea la caja nuevamente.</translation>
    </message>
    <message>
        <source>.:: Confirmação ::.</source>
        <translation>.:: Confirmación ::.</translation>
    </message>
    <message>
        <source>A conexão com o servidor caiu durante a gravação e foi restabelecida. A caixa %1 não foi expedida: leia a caixa novamente.</source>
        <translation>La conexión con el servidor se cayó durante la grabación y fue restablecida. La caja %1 no fue expedida: lea la caja nuevamente.</translation>
    </message>
    <message>
        <source>A conexão com o servidor caiu durante a gravação e foi restabelecida. A caixa %1 foi expedida.</source>
        <translation>La conexión con el servidor se cayó durante la grabación y fue restablecida. La caja %1 fue expedida.</translation>
    </message>
    <message>
        <source>A conexão com o servidor caiu durante a gravação e foi restabelecida. A caixa %1 não foi estornada: leia a caixa novamente.</source>
        <translation>La conexión con el servidor se cayó durante la grabación y fue restablecida. La caja %1 no fue revertida: lea la caja nuevamente.</translation>
    </message>
    <message>
        <source>A conexão com o servidor caiu durante a gravação e foi restabelecida. A caixa %1 foi estornada.</source>
        <translation>La conexión con el servidor se cayó durante la grabación y fue restablecida. La caja %1 fue revertida.</translation>
    </message>
    <message>
        <source>Informe a Tara !</source>
        <translation>¡Informe la Tara !</translation>
    </message>
    <message>
        <source>Informe o Lote !</source>
        <translation>¡Informe el Lote !</translation>
    </message>
    <message>
        <source>Uma das caixas desta leitura está sendo expedida ou estornada em outra estação. Tente novamente.</source>
        <translation>Una de las cajas de esta lectura se está expidiendo o revirtiendo en otra estación. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>A caixa %1 está sendo expedida ou estornada em outra estação. Tente novamente.</source>
        <translation>La caja %1 se está expidiendo o revirtiendo en otra estación. Inténtelo de nuevo.</translation>
    </message>
</context>
<context>
    <name>expedicao::TConexao</name>
    <message>
        <source>Endereço do serviço de integração inválido.</source>
        <translation>Dirección del servicio de integración no válida.</translation>
    </message>
    <message>
        <source>Tempo de conexão com o serviço de integração esgotado (%1 ms).</source>
        <translation>Tiempo de conexión con el servicio de integración agotado (%1 ms).</translation>
    </message>
    <message>
        <source>Tempo de espera pela resposta do serviço de integração esgotado (%1 ms).</source>
        <translation>Tiempo de espera de la respuesta del servicio de integración agotado (%1 ms).</translation>
    </message>
    <message>
        <source>URL API não informado.</source>
        <translation>URL de la API no informada.</translation>
    </message>
    <message>
        <source>403 : Permissão negada</source>
        <translation>403 : Permiso denegado</translation>
    </message>
    <message>
        <source>Atenção Json fora do padrão esperado pelo Quorvane ERP! Campos esperados: status e message, por favor verifique!</source>
        <translation>¡Atención, JSON fuera del estándar esperado por Quorvane ERP! Campos esperados: status y message, ¡por favor verifique!</translation>
    </message>
</context>
<context>
    <name>expedicao::TExpedicao</name>
    <message>
        <source>Romaneio %1 está incompleto, verifique o número do lacre no Encerramento!</source>
        <translation>¡La carga %1 está incompleta, verifique el número de precinto en el Cierre!</translation>
    </message>
    <message>
        <source>O Pedido Número %1 não existe Itens, Processo parou.</source>
        <translation>El Pedido Número %1 no tiene ítems, el proceso se detuvo.</translation>
    </message>
    <message>
        <source>Romaneio %1 não existe pedidos.</source>
        <translation>La carga %1 no tiene pedidos.</translation>
    </message>
    <message>
        <source>Erro ao comunicar com o WebHooks </source>
        <translation>Error al comunicarse con los WebHooks </translation>
    </message>
</context>
<context>
    <name>expedicao::TF_CodigoManual</name>
    <message>
        <source>Estorno Manual</source>
        <translation>Reversión Manual</translation>
    </message>
    <message>
        <source>Expedição Manual</source>
        <translation>Expedición Manual</translation>
    </message>
    <message>
        <source>Código de Barras:</source>
        <translation>Código de Barras:</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ConfiguracaoPorta</name>
    <message>
        <source>Configuração da Porta</source>
        <translation>Configuración del Puerto</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Impar</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Espacio</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>Software</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Bits por segundo</source>
        <translation>Bits por segundo</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Bits de datos</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Bits de parada</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Paridad</translation>
    </message>
    <message>
        <source>Controle de fluxo</source>
        <translation>Control de flujo</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_Consult_Form5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ConsultaEstoqueFisico</name>
    <message>
        <source>Consulta Estoque Físico</source>
        <translation>Consulta Stock Físico</translation>
    </message>
    <message>
        <source>Almoxarifado:</source>
        <translation>Almacén:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Data Base:</source>
        <translation>Fecha Base:</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Fecha Producción</translation>
    </message>
    <message>
        <source>SIF</source>
        <translation>SIF</translation>
    </message>
    <message>
        <source>CX</source>
        <translation>CJ</translation>
    </message>
    <message>
        <source>KG</source>
        <translation>KG</translation>
    </message>
    <message>
        <source>Total CX:</source>
        <translation>Total CJ:</translation>
    </message>
    <message>
        <source>Total KG:</source>
        <translation>Total KG:</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_DetailGrid5</name>
    <message>
        <source>Nenhum conjunto de dados para editar.</source>
        <translation>Ningún conjunto de datos para editar.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para excluir registros.</source>
        <translation>Usuario sin permiso para eliminar registros.</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_EditorRegistro</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Nenhum conjunto de dados para editar.</source>
        <translation>Ningún conjunto de datos para editar.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para incluir registros.</source>
        <translation>Usuario sin permiso para incluir registros.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para alterar registros.</source>
        <translation>Usuario sin permiso para modificar registros.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para excluir registros.</source>
        <translation>Usuario sin permiso para eliminar registros.</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Datos modificados. ¿Desea grabar el registro?</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_EntryGrid2</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listado </translation>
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
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida durante uma gravação.
A operação em andamento será interrompida; nada dela foi gravado.</source>
        <translation>Se perdió la conexión con el servidor de base de datos durante una grabación.
La operación en curso se interrumpirá; no se grabó nada de ella.</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida durante uma gravação e restabelecida.
Não se sabe se a gravação foi concluída: verifique-a antes de repeti-la.</source>
        <translation>Se perdió la conexión con el servidor de base de datos durante una grabación y se restableció.
No se sabe si la grabación se completó: verifíquela antes de repetirla.</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida e restabelecida.
A última operação pode não ter sido concluída: verifique-a e repita-a se for preciso.</source>
        <translation>Se perdió la conexión con el servidor de base de datos y se restableció.
Es posible que la última operación no se haya completado: verifíquela y repítala si es necesario.</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida e não pôde ser restabelecida.
Verifique a rede e o servidor e tente de novo; a última operação pode não ter sido concluída.</source>
        <translation>Se perdió la conexión con el servidor de base de datos y no se pudo restablecer.
Verifique la red y el servidor e intente de nuevo; es posible que la última operación no se haya completado.</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovo</name>
    <message>
        <source>Expedição</source>
        <translation>Expedición</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Romaneo</translation>
    </message>
    <message>
        <source>Placa Veículo</source>
        <translation>Placa Vehículo</translation>
    </message>
    <message>
        <source>Região Venda</source>
        <translation>Región Venta</translation>
    </message>
    <message>
        <source>Vendedor</source>
        <translation>Vendedor</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Pedidos</source>
        <translation>Pedidos</translation>
    </message>
    <message>
        <source>Expedidos</source>
        <translation>Expedidos</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>Encerrar &amp;Romaneio</source>
        <translation>Finalizar &amp;Romaneo</translation>
    </message>
    <message>
        <source>Encerra o Romaneio Selecionado</source>
        <translation>Finaliza el Romaneo Seleccionado</translation>
    </message>
    <message>
        <source>&amp;Fechamento</source>
        <translation>&amp;Cierre</translation>
    </message>
    <message>
        <source>&amp;Estornar Fechamento</source>
        <translation>&amp;Revertir Cierre</translation>
    </message>
    <message>
        <source>&amp;Liberar Carga</source>
        <translation>&amp;Liberar Carga</translation>
    </message>
    <message>
        <source>&amp;Empresa</source>
        <translation>&amp;Empresa</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pendiente</translation>
    </message>
    <message>
        <source>Em processo</source>
        <translation>En proceso</translation>
    </message>
    <message>
        <source>Concluído</source>
        <translation>Concluido</translation>
    </message>
    <message>
        <source>Espécie de Embarque</source>
        <translation>Tipo de Embarque</translation>
    </message>
    <message>
        <source>Misto</source>
        <translation>Mixto</translation>
    </message>
    <message>
        <source>Caixas</source>
        <translation>Cajas</translation>
    </message>
    <message>
        <source>Tendal</source>
        <translation>Tendal</translation>
    </message>
    <message>
        <source>Desfazer Encerramento</source>
        <translation>Deshacer Finalización</translation>
    </message>
    <message>
        <source>Desfaz o Encerramento da Expedição do Romaneio Selecionado</source>
        <translation>Deshace la Finalización de la Expedición del Romaneo Seleccionado</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovoConsultaClienteSefaz</name>
    <message>
        <source>Consulta Cliente Sefaz</source>
        <translation>Consulta de Cliente en la Sefaz</translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA! O Romaneio (</source>
        <translation>¡OPERACIÓN NO PERMITIDA! La Carga (</translation>
    </message>
    <message>
        <source>) possui Cliente(s) Bloqueado(s). </source>
        <translation>) tiene Cliente(s) Bloqueado(s). </translation>
    </message>
    <message>
        <source>Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Expedição?</source>
        <translation>Hay pedidos que no se pudieron consultar en la Sefaz. ¿Desea liberar la Carga para Expedición?</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovoDetalhe</name>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibe detalhes</source>
        <translation>Muestra detalles</translation>
    </message>
    <message>
        <source>&amp;Informações</source>
        <translation>&amp;Informaciones</translation>
    </message>
    <message>
        <source>Exibe Volume Expedido</source>
        <translation>Muestra Volumen Expedido</translation>
    </message>
    <message>
        <source>I&amp;mpressora</source>
        <translation>I&amp;mpresora</translation>
    </message>
    <message>
        <source>Porta da Impressora</source>
        <translation>Puerto de la Impresora</translation>
    </message>
    <message>
        <source>Estoque &amp;Físico</source>
        <translation>Stock &amp;Físico</translation>
    </message>
    <message>
        <source>Consulta Estoque Físico</source>
        <translation>Consulta Stock Físico</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Manual</translation>
    </message>
    <message>
        <source>Expedição Manual</source>
        <translation>Expedición Manual</translation>
    </message>
    <message>
        <source>&amp;Encerra Item</source>
        <translation>&amp;Cierra Ítem</translation>
    </message>
    <message>
        <source>Encerra Item</source>
        <translation>Cierra Ítem</translation>
    </message>
    <message>
        <source>E&amp;stornar</source>
        <translation>Re&amp;vertir</translation>
    </message>
    <message>
        <source>Estornar Itens Expedidos</source>
        <translation>Revertir Ítems Expedidos</translation>
    </message>
    <message>
        <source>Pallet's / Ganchos</source>
        <translation>Pallets / Ganchos</translation>
    </message>
    <message>
        <source>E&amp;tiqueta Cliente</source>
        <translation>E&amp;tiqueta Cliente</translation>
    </message>
    <message>
        <source>Imprime Etiqueta Cliente</source>
        <translation>Imprime Etiqueta Cliente</translation>
    </message>
    <message>
        <source>Detalhes</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Informações</source>
        <translation>Informaciones</translation>
    </message>
    <message>
        <source>Impressora</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source>Estoque Físico</source>
        <translation>Stock Físico</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Estornar</source>
        <translation>Revertir</translation>
    </message>
    <message>
        <source>Pallet`s / Ganchos</source>
        <translation>Pallets / Ganchos</translation>
    </message>
    <message>
        <source>Etiqueta Cliente</source>
        <translation>Etiqueta Cliente</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Romaneo</translation>
    </message>
    <message>
        <source>Região Venda</source>
        <translation>Región Venta</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Placa</translation>
    </message>
    <message>
        <source>Modo Embarque</source>
        <translation>Modo de Embarque</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Balanza</translation>
    </message>
    <message>
        <source>Leitura de Pallets</source>
        <translation>Lectura de Pallets</translation>
    </message>
    <message>
        <source>Imprimir Etiqueta</source>
        <translation>Imprimir Etiqueta</translation>
    </message>
    <message>
        <source>Pesagem Automática</source>
        <translation>Pesaje Automático</translation>
    </message>
    <message>
        <source>Imprime Etq. Cliente</source>
        <translation>Imprime Etq. Cliente</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>&amp;Balança</source>
        <translation>&amp;Balanza</translation>
    </message>
    <message>
        <source>&amp;Leitor</source>
        <translation>&amp;Lector</translation>
    </message>
    <message>
        <source>&amp;Paralização</source>
        <translation>&amp;Paralización</translation>
    </message>
    <message>
        <source>&amp;Última Etiqueta</source>
        <translation>&amp;Última Etiqueta</translation>
    </message>
    <message>
        <source>Código de Barra</source>
        <translation>Código de Barra</translation>
    </message>
    <message>
        <source>Manual &lt;F10&gt;</source>
        <translation>Manual &lt;F10&gt;</translation>
    </message>
    <message>
        <source>Leitura de Etiqueta &lt;F4&gt;</source>
        <translation>Lectura de Etiqueta &lt;F4&gt;</translation>
    </message>
    <message>
        <source>Carcaça</source>
        <translation>Canal</translation>
    </message>
    <message>
        <source>Modo Estorno</source>
        <translation>Modo Reversión</translation>
    </message>
    <message>
        <source>Etiqueta Expedida</source>
        <translation>Etiqueta Expedida</translation>
    </message>
    <message>
        <source>Etiquetas Lidas </source>
        <translation>Etiquetas Leídas </translation>
    </message>
    <message>
        <source>&amp;Zerar Contador</source>
        <translation>&amp;Poner Contador a Cero</translation>
    </message>
    <message>
        <source>Confirma</source>
        <translation>Confirma</translation>
    </message>
    <message>
        <source>Desativa</source>
        <translation>Desactiva</translation>
    </message>
    <message>
        <source>Fixar</source>
        <translation>Fijar</translation>
    </message>
    <message>
        <source>Peso Confirmado!</source>
        <translation>¡Peso Confirmado!</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tara</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>Pedidos </source>
        <translation>Pedidos </translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>Número Pedido</source>
        <translation>Número Pedido</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Representante</source>
        <translation>Representante</translation>
    </message>
    <message>
        <source> Produtos </source>
        <translation> Productos </translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Expedido</source>
        <translation>Expedido</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Restante</translation>
    </message>
    <message>
        <source>Qtde Total</source>
        <translation>Cant. Total</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Peso Total</translation>
    </message>
    <message>
        <source> Composição </source>
        <translation> Composición </translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pendiente</translation>
    </message>
    <message>
        <source>Em processo</source>
        <translation>En proceso</translation>
    </message>
    <message>
        <source>Concluído</source>
        <translation>Concluido</translation>
    </message>
    <message>
        <source>Liberado</source>
        <translation>Liberado</translation>
    </message>
    <message>
        <source> Compostos </source>
        <translation> Compuestos </translation>
    </message>
    <message>
        <source>Com Restrição</source>
        <translation>Con Restricción</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Romaneio (total)</source>
        <translation>Romaneio (total)</translation>
    </message>
    <message>
        <source>Carregado</source>
        <translation>Cargado</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Placa </source>
        <translation>Placa </translation>
    </message>
    <message>
        <source>Capacidade</source>
        <translation>Capacidad</translation>
    </message>
    <message>
        <source>Liberar para Faturamento</source>
        <translation>Liberar para Facturación</translation>
    </message>
    <message>
        <source>Importar Arquivo</source>
        <translation>Importar Archivo</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>Desativar - F6</source>
        <translation>Desactivar - F6</translation>
    </message>
    <message>
        <source>Ativar - F6</source>
        <translation>Activar - F6</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovoDetalheImpressora</name>
    <message>
        <source>Impressora</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Puerto Impresora</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovoDetalheItens</name>
    <message>
        <source>Detalhes Itens Expedidos</source>
        <translation>Detalles Ítems Expedidos</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Número Caja</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Fecha Producción</translation>
    </message>
    <message>
        <source>Código Barra</source>
        <translation>Código de Barras</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Quantidade Total</source>
        <translation>Cantidad Total</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Peso Total</translation>
    </message>
    <message>
        <source>Peso Médio</source>
        <translation>Peso Promedio</translation>
    </message>
    <message>
        <source>Quantidade Restante</source>
        <translation>Cantidad Restante</translation>
    </message>
    <message>
        <source>Peso Restante</source>
        <translation>Peso Restante</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovoDetalheQtdeEstorno</name>
    <message>
        <source>Quantidade para Estorno</source>
        <translation>Cantidad a Revertir</translation>
    </message>
    <message>
        <source>Quantidade Estorno</source>
        <translation>Cantidad a revertir</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>A Quantidade Informada Excede a quantidade Total de Etiquetas expedidas!</source>
        <translation>¡La cantidad informada excede la cantidad total de etiquetas expedidas!</translation>
    </message>
    <message>
        <source>A Quantidade Informada deve ser maior que zero!</source>
        <translation>¡La cantidad informada debe ser mayor que cero!</translation>
    </message>
    <message>
        <source>Motivo do estorno não informado!</source>
        <translation>¡Motivo de la reversión no informado!</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovoImprimeEtiquetaCliente</name>
    <message>
        <source>Impressão Etiquetas Cliente</source>
        <translation>Impresión de Etiquetas Cliente</translation>
    </message>
    <message>
        <source>Código Cliente</source>
        <translation>Código Cliente</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Nombre Comercial</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Qtde Etiqueta</source>
        <translation>Cant. Etiquetas</translation>
    </message>
    <message>
        <source>Número Etiqueta</source>
        <translation>Número Etiqueta</translation>
    </message>
    <message>
        <source>&amp;Carregar GRF</source>
        <translation>&amp;Cargar GRF</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovoJustificativaLiberacaoCarga</name>
    <message>
        <source>Justificativa Liberação Carga Máxima</source>
        <translation>Justificación Liberación Carga Máxima</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirmar</translation>
    </message>
    <message>
        <source>Confirmar Liberação de Carga Máxia Expedição</source>
        <translation>Confirmar Liberación de Carga Máxima Expedición</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Romaneo</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Placa do Veículo</source>
        <translation>Placa del Vehículo</translation>
    </message>
    <message>
        <source>Tara Veículo</source>
        <translation>Tara Vehículo</translation>
    </message>
    <message>
        <source>Capacidade</source>
        <translation>Capacidad</translation>
    </message>
    <message>
        <source>Carregado</source>
        <translation>Cargado</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Restante</translation>
    </message>
    <message>
        <source>ATENÇÃO! O Motivo da Liberação deverá conter no mínimo 20 caracteres. Por favor verifique.</source>
        <translation>¡ATENCIÓN! El Motivo de la Liberación deberá contener como mínimo 20 caracteres. Por favor verifique.</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovoRelatorio</name>
    <message>
        <source>Relatório Expedição</source>
        <translation>Informe de Expedición</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Imprime Critério Expedição</source>
        <translation>Imprime Criterio de Expedición</translation>
    </message>
    <message>
        <source>Imprime Linhas para Observação por Pedido</source>
        <translation>Imprime Líneas para Observación por Pedido</translation>
    </message>
    <message>
        <source>&lt; Todas &gt; </source>
        <translation>&lt; Todas &gt; </translation>
    </message>
    <message>
        <source>&lt; Todos &gt;</source>
        <translation>&lt; Todos &gt;</translation>
    </message>
    <message>
        <source>Empresa: </source>
        <translation>Empresa: </translation>
    </message>
    <message>
        <source>Montando o relatório...</source>
        <translation>Generando el informe...</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovoRomaneioDetalhe</name>
    <message>
        <source>Detalhes Romaneio</source>
        <translation>Detalles Romaneo</translation>
    </message>
    <message>
        <source>&amp;Data</source>
        <translation>&amp;Fecha</translation>
    </message>
    <message>
        <source>Data Saída</source>
        <translation>Fecha Salida</translation>
    </message>
    <message>
        <source>&amp;Transportadora</source>
        <translation>&amp;Transportista</translation>
    </message>
    <message>
        <source>&amp;Veículo</source>
        <translation>&amp;Vehículo</translation>
    </message>
    <message>
        <source>&amp;Placa</source>
        <translation>&amp;Matrícula</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>&amp;Marca</source>
        <translation>&amp;Marca</translation>
    </message>
    <message>
        <source>Placa Carreta 1</source>
        <translation>Matrícula Remolque 1</translation>
    </message>
    <message>
        <source>Placa Carreta 2</source>
        <translation>Matrícula Remolque 2</translation>
    </message>
    <message>
        <source>Terceiros</source>
        <translation>Terceros</translation>
    </message>
    <message>
        <source>Próprio</source>
        <translation>Propio</translation>
    </message>
    <message>
        <source>Transporte</source>
        <translation>Transporte</translation>
    </message>
    <message>
        <source>Frete por Conta</source>
        <translation>Flete por Cuenta</translation>
    </message>
    <message>
        <source>M&amp;otorista</source>
        <translation>C&amp;onductor</translation>
    </message>
    <message>
        <source>Entregador &amp;1</source>
        <translation>Repartidor &amp;1</translation>
    </message>
    <message>
        <source>Entregador &amp;2</source>
        <translation>Repartidor &amp;2</translation>
    </message>
    <message>
        <source>&amp;Lacre</source>
        <translation>&amp;Precinto</translation>
    </message>
    <message>
        <source>Horário Lacre</source>
        <translation>Hora Precinto</translation>
    </message>
    <message>
        <source>Carregamento</source>
        <translation>Carga</translation>
    </message>
    <message>
        <source>Certificado</source>
        <translation>Certificado</translation>
    </message>
    <message>
        <source>Qtde Ganchos</source>
        <translation>Cant. Ganchos</translation>
    </message>
    <message>
        <source>Qtde Pallets</source>
        <translation>Cant. Pallets</translation>
    </message>
    <message>
        <source>&amp;Setor Entrega</source>
        <translation>&amp;Sector Entrega</translation>
    </message>
    <message>
        <source>Pesa&amp;gem</source>
        <translation>Pesa&amp;je</translation>
    </message>
    <message>
        <source>Pedido CT-e</source>
        <translation>Pedido CT-e</translation>
    </message>
    <message>
        <source>Selo Fiscal</source>
        <translation>Sello Fiscal</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Dígito</source>
        <translation>Dígito</translation>
    </message>
    <message>
        <source>Container</source>
        <translation>Contenedor</translation>
    </message>
    <message>
        <source>Lacre Agência</source>
        <translation>Precinto Agencia</translation>
    </message>
    <message>
        <source>Lacre Navio</source>
        <translation>Precinto Buque</translation>
    </message>
    <message>
        <source>Lacre Inspeção</source>
        <translation>Precinto Inspección</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Chegada</source>
        <translation>Llegada</translation>
    </message>
    <message>
        <source>C.N.P.J.</source>
        <translation>C.N.P.J.</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>&amp;Carga</source>
        <translation>&amp;Carga</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <source>CSN</source>
        <translation>CSN</translation>
    </message>
    <message>
        <source>Ce&amp;rtificado Sanitário Nacional</source>
        <translation>Ce&amp;rtificado Sanitario Nacional</translation>
    </message>
    <message>
        <source>Quantidade de Pedidos : </source>
        <translation>Cantidad de Pedidos : </translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Transportista</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>Entregador</source>
        <translation>Repartidor</translation>
    </message>
    <message>
        <source>Setor de Entrega</source>
        <translation>Sector de Entrega</translation>
    </message>
    <message>
        <source>Não existe nenhum registro para ser excluído!</source>
        <translation>¡No existe ningún registro para eliminar!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoParalisacao</name>
    <message>
        <source>Paralisação</source>
        <translation>Paralización</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>&amp;Fecha</source>
        <translation>&amp;Cierra</translation>
    </message>
    <message>
        <source>F3 pesquisa, F4 cadastro de motivos</source>
        <translation>F3 busca, F4 registro de motivos</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Romaneo</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoPlaca</name>
    <message>
        <source>Placa</source>
        <translation>Placa</translation>
    </message>
    <message>
        <source>Digite a Placa do Veículo:</source>
        <translation>Ingrese la Placa del Vehículo:</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_Expedidos</name>
    <message>
        <source>Expedidos</source>
        <translation>Expedidos</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Total Expedido</source>
        <translation>Total Expedido</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_FiltroGlobal</name>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Campos disponíveis</source>
        <translation>Campos disponibles</translation>
    </message>
    <message>
        <source>Critério</source>
        <translation>Criterio</translation>
    </message>
    <message>
        <source>&amp;Limpar</source>
        <translation>&amp;Limpiar</translation>
    </message>
    <message>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restaurar</translation>
    </message>
    <message>
        <source>Operadores</source>
        <translation>Operadores</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>E</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>O</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation>&amp;Agrega &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Quita</translation>
    </message>
    <message>
        <source>Decrescente</source>
        <translation>Descendente</translation>
    </message>
    <message>
        <source>Classificar por</source>
        <translation>Ordenar por</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ImpressaoEtiquetaInternaGRF</name>
    <message>
        <source>Impressão Etiquetas GRF</source>
        <translation>Impresión Etiquetas GRF</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Envía .GRF a la Impresora</translation>
    </message>
    <message>
        <source>&amp;Porta</source>
        <translation>&amp;Puerto</translation>
    </message>
    <message>
        <source>Código Pacote</source>
        <translation>Código Paquete</translation>
    </message>
    <message>
        <source>Descrição Pacote</source>
        <translation>Descripción Paquete</translation>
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
    <message>
        <source>Pacotes</source>
        <translation>Paquetes</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Layouts Utilizados</source>
        <translation>Layouts Utilizados</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_MensagemExpedicaoNovo</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Opções :</source>
        <translation>Opciones :</translation>
    </message>
    <message>
        <source>Não aceita o produto e Continua ?</source>
        <translation>¿No acepta el producto y Continúa ?</translation>
    </message>
    <message>
        <source>Não aceita o produto e Encerra ?</source>
        <translation>¿No acepta el producto y Finaliza ?</translation>
    </message>
    <message>
        <source>Aceita o produto e Encerra ?</source>
        <translation>¿Acepta el producto y Finaliza ?</translation>
    </message>
    <message>
        <source>O peso desse produto atingiu o limite mínimo ! </source>
        <translation>¡El peso de este producto alcanzó el límite mínimo ! </translation>
    </message>
    <message>
        <source>Deseja Continuar ?</source>
        <translation>¿Desea Continuar ?</translation>
    </message>
    <message>
        <source>Deseja Encerrar ?</source>
        <translation>¿Desea Finalizar ?</translation>
    </message>
    <message>
        <source>Este produto não pertence a este Pedido !</source>
        <translation>¡Este producto no pertenece a este Pedido !</translation>
    </message>
    <message>
        <source>Deseja Cancelar ?</source>
        <translation>¿Desea Cancelar ?</translation>
    </message>
    <message>
        <source>Deseja substituir este produto por outro ?</source>
        <translation>¿Desea sustituir este producto por otro ?</translation>
    </message>
    <message>
        <source>A quantidade total desse produto já foi atingida !</source>
        <translation>¡La cantidad total de este producto ya fue alcanzada !</translation>
    </message>
    <message>
        <source>Deseja liberar expedição deste produto ?</source>
        <translation>¿Desea liberar la expedición de este producto ?</translation>
    </message>
    <message>
        <source>Peso menor que o mínimo ou maior que o máximo permitido! </source>
        <translation>¡Peso menor que el mínimo o mayor que el máximo permitido! </translation>
    </message>
    <message>
        <source>Aceita o produto e Continua ?</source>
        <translation>¿Acepta el producto y Continúa ?</translation>
    </message>
    <message>
        <source>O produto lido na etiqueta é diferente do informado</source>
        <translation>El producto leído en la etiqueta es diferente del informado</translation>
    </message>
    <message>
        <source>Retorna</source>
        <translation>Vuelve</translation>
    </message>
    <message>
        <source>Peso da carga atingiu a Capacidade do veículo</source>
        <translation>El peso de la carga alcanzó la Capacidad del vehículo</translation>
    </message>
    <message>
        <source>Voltar</source>
        <translation>Volver</translation>
    </message>
    <message>
        <source>Liberar carga</source>
        <translation>Liberar carga</translation>
    </message>
    <message>
        <source>O Arquivo importado possue erros !</source>
        <translation>¡El Archivo importado tiene errores !</translation>
    </message>
    <message>
        <source>Exibir relatório de erros ?</source>
        <translation>¿Mostrar informe de errores ?</translation>
    </message>
    <message>
        <source>Cancelar operação ?</source>
        <translation>¿Cancelar operación ?</translation>
    </message>
    <message>
        <source>O peso desse produto ultrapassou o limite máximo! </source>
        <translation>¡El peso de este producto superó el límite máximo! </translation>
    </message>
    <message>
        <source>A quantidade desse produto ultrapassou o limite máximo! </source>
        <translation>¡La cantidad de este producto superó el límite máximo! </translation>
    </message>
    <message>
        <source> Quantia Pedida : </source>
        <translation> Cantidad Pedida : </translation>
    </message>
    <message>
        <source> Quantia Expedida : </source>
        <translation> Cantidad Expedida : </translation>
    </message>
    <message>
        <source> Quantia Mínima : </source>
        <translation> Cantidad Mínima : </translation>
    </message>
    <message>
        <source> Quantia Máxima : </source>
        <translation> Cantidad Máxima : </translation>
    </message>
    <message>
        <source> Código : </source>
        <translation> Código : </translation>
    </message>
    <message>
        <source> Produto : </source>
        <translation> Producto : </translation>
    </message>
    <message>
        <source> Peso : </source>
        <translation> Peso : </translation>
    </message>
    <message>
        <source> Data : </source>
        <translation> Fecha : </translation>
    </message>
</context>
<context>
    <name>expedicao::TF_MensagemExpedicaoNovoDetalheEtiqueta</name>
    <message>
        <source>Detalhes das Etiquetas</source>
        <translation>Detalles de las Etiquetas</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Qtde Etiqueta</source>
        <translation>Cant. Etiquetas</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Peso Total</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>*Não estão sendo consideradas etiquetas com Data Validade vencida</source>
        <translation>*No se están considerando etiquetas con Fecha de Vencimiento vencida</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_MotivoParalisacao</name>
    <message>
        <source>Motivos para Paralisação do Embarque</source>
        <translation>Motivos de Paralización del Embarque</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_MotivoParalisacaoDetalhe</name>
    <message>
        <source>Motivo Paralisação Detalhe</source>
        <translation>Detalle del Motivo de Paralización</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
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
        <translation>&amp;OK</translation>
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
    <name>expedicao::TF_PortaImpressao</name>
    <message>
        <source>Porta Impressão</source>
        <translation>Puerto Impresión</translation>
    </message>
    <message>
        <source>Confirma a Porta de Impressão</source>
        <translation>Confirma el Puerto de Impresión</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>¡El puerto de impresión no fue seleccionado!</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de la Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_Print_Form</name>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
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
    <name>expedicao::TF_Single_Form</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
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
        <translation>&amp;OK</translation>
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
<context>
    <name>expedicao::TFilter</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>expedicao::TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>expedicao::relatorio</name>
    <message>
        <source>Expedição - Romaneio: </source>
        <translation>Expedición - Romaneo: </translation>
    </message>
    <message>
        <source>Família:</source>
        <translation>Familia:</translation>
    </message>
    <message>
        <source>Grupo:</source>
        <translation>Grupo:</translation>
    </message>
    <message>
        <source>Página: %1 de %2</source>
        <translation>Página: %1 de %2</translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation>Usuario: </translation>
    </message>
    <message>
        <source>Motorista:</source>
        <translation>Conductor:</translation>
    </message>
    <message>
        <source>Placa Veículo</source>
        <translation>Placa Vehículo</translation>
    </message>
    <message>
        <source>Critérios de Expedição</source>
        <translation>Criterios de Expedición</translation>
    </message>
    <message>
        <source>Observação:</source>
        <translation>Observación:</translation>
    </message>
    <message>
        <source>Hora Chegada:     _____:_____:_____</source>
        <translation>Hora Llegada:     _____:_____:_____</translation>
    </message>
    <message>
        <source>Hora Saída:     _____:_____:_____</source>
        <translation>Hora Salida:     _____:_____:_____</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Total (Unidades)</source>
        <translation>Total (Unidades)</translation>
    </message>
    <message>
        <source>Total (Quilos)</source>
        <translation>Total (Kilos)</translation>
    </message>
    <message>
        <source>Caixa</source>
        <translation>Caja</translation>
    </message>
    <message>
        <source>Total Caixas</source>
        <translation>Total Cajas</translation>
    </message>
    <message>
        <source>Peça</source>
        <translation>Pieza</translation>
    </message>
    <message>
        <source>Total Peças</source>
        <translation>Total Piezas</translation>
    </message>
    <message>
        <source>Romaneio:</source>
        <translation>Romaneo:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>Pedidos:</source>
        <translation>Pedidos:</translation>
    </message>
    <message>
        <source>Placa:</source>
        <translation>Placa:</translation>
    </message>
    <message>
        <source>Hora Saída:</source>
        <translation>Hora Salida:</translation>
    </message>
    <message>
        <source>Agente:</source>
        <translation>Agente:</translation>
    </message>
    <message>
        <source>UF:</source>
        <translation>Estado:</translation>
    </message>
    <message>
        <source>Cidade:</source>
        <translation>Ciudad:</translation>
    </message>
    <message>
        <source>Entregador 1:</source>
        <translation>Repartidor 1:</translation>
    </message>
    <message>
        <source>Entregador 2:</source>
        <translation>Repartidor 2:</translation>
    </message>
    <message>
        <source>Transportadora:</source>
        <translation>Transportadora:</translation>
    </message>
    <message>
        <source>Resumo por Produto</source>
        <translation>Resumen por Producto</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Total General</translation>
    </message>
</context>
</TS>
