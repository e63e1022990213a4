<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>DataSetEdicao</name>
    <message>
        <source>Operação não permitida em um conjunto de dados fechado.</source>
        <translation>Operation not allowed on a closed data set.</translation>
    </message>
    <message>
        <source>O registro não está em edição.</source>
        <translation>The record is not being edited.</translation>
    </message>
    <message>
        <source>Campo "%1" não encontrado na consulta.</source>
        <translation>Field "%1" not found in the query.</translation>
    </message>
    <message>
        <source>Não há registro para editar.</source>
        <translation>There is no record to edit.</translation>
    </message>
    <message>
        <source>Não há registro para excluir.</source>
        <translation>There is no record to delete.</translation>
    </message>
    <message>
        <source>Não há instrução de %1 para este conjunto de dados.</source>
        <translation>There is no %1 statement for this data set.</translation>
    </message>
    <message>
        <source>Parâmetro %1 sem valor.</source>
        <translation>Parameter %1 has no value.</translation>
    </message>
    <message>
        <source>O registro não foi gravado: ele foi alterado ou excluído por outro usuário.</source>
        <translation>The record was not saved: another user changed or deleted it.</translation>
    </message>
    <message>
        <source>exclusão</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>alteração</source>
        <translation>update</translation>
    </message>
    <message>
        <source>inclusão</source>
        <translation>insert</translation>
    </message>
</context>
<context>
    <name>DeteccaoBalanca</name>
    <message>
        <source>Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!</source>
        <translation>Attention! Scale not found! Check that the scale is switched on and connected to the workstation!</translation>
    </message>
</context>
<context>
    <name>EtiquetaCliente</name>
    <message>
        <source>O Layout de etiqueta (%1) parametrizado nos Parâmetros de Venda, está "Inativo"!</source>
        <translation>The label layout (%1) set in the Sales Parameters is "Inactive"!</translation>
    </message>
    <message>
        <source>Erro na impressão da Etiqueta Cliente.</source>
        <translation>Error printing the Customer Label.</translation>
    </message>
</context>
<context>
    <name>EtiquetaExpedicao</name>
    <message>
        <source>O Layout (%1) parametrizado no Material, encontra-se "Inativo", alterar o Layout no cadastro de Materiais!</source>
        <translation>The layout (%1) set on the Material is "Inactive"; change the layout in the Materials register!</translation>
    </message>
    <message>
        <source><byte value="xd" />
É necessário parametrizar o Código de Fábrica no Cadastro de Linha de Produção (Linha: %1)! </source>
        <translation><byte value="xd" />
The Factory Code must be set in the Production Line register (Line: %1)! </translation>
    </message>
    <message>
        <source>Erro ao formatar Etiqueta! Verifique Lay-Out de Exportação : </source>
        <translation>Error formatting the label! Check the export layout : </translation>
    </message>
    <message>
        <source>Erro original : </source>
        <translation>Original error : </translation>
    </message>
    <message>
        <source>Etiqueta Inexistente !</source>
        <translation>Label not found !</translation>
    </message>
</context>
<context>
    <name>EtiquetaPesagem</name>
    <message>
        <source>Erro original : </source>
        <translation>Original error : </translation>
    </message>
    <message>
        <source>.::Advertência::.</source>
        <translation>.::Warning::.</translation>
    </message>
    <message>
        <source>Não foi possível ler o código de barras: </source>
        <translation>Could not read the barcode: </translation>
    </message>
    <message>
        <source>Mensagem Técnica: </source>
        <translation>Technical message: </translation>
    </message>
    <message>
        <source>A caixa foi expedida sem etiqueta: reimprima com "Última Etiqueta".</source>
        <translation>The box was shipped without a label: reprint it with "Última Etiqueta".</translation>
    </message>
    <message>
        <source>Erro ao formatar Etiqueta! Verifique Lay-Out de Exportação : </source>
        <translation>Error formatting the label! Check the export layout : </translation>
    </message>
    <message>
        <source>Código de barra inválido !</source>
        <translation>Invalid barcode !</translation>
    </message>
    <message>
        <source>Carcaça expedida, ou não foi passada pela Pesagem de Quarteio !</source>
        <translation>Carcass already shipped, or it did not go through the Quartering Weighing!</translation>
    </message>
</context>
<context>
    <name>EtiquetaZPL</name>
    <message>
        <source>O campo Código ZPL 203 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The ZPL Code 203 dpi field of label layout (%1) is empty. Please check.</translation>
    </message>
    <message>
        <source>O campo Código ZPL 300 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The ZPL Code 300 dpi field of label layout (%1) is empty. Please check.</translation>
    </message>
    <message>
        <source>O campo Código ZPL 600 dpi do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The ZPL Code 600 dpi field of label layout (%1) is empty. Please check.</translation>
    </message>
</context>
<context>
    <name>ImpressaoEtiquetaCliente</name>
    <message>
        <source>Informe o NÚMERO DA ETIQUETA</source>
        <translation>Enter the LABEL NUMBER</translation>
    </message>
    <message>
        <source>Etiqueta não localizada! Não Foi expedida neste pedido. Verifique!</source>
        <translation>Label not found! It was not shipped in this order. Check!</translation>
    </message>
</context>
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
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>LayoutCampos</name>
    <message>
        <source>O campo "%1" do Lay-Out de Exportação %2 - %3 não é uma coluna da consulta do Lay-Out!</source>
        <translation>The field "%1" of Export Layout %2 - %3 is not a column of the layout's query!</translation>
    </message>
    <message>
        <source>Erro ao formatar campo do arquivo! Verifique Lay-Out de Exportação : </source>
        <translation>Error formatting a field of the file! Check the Export Layout : </translation>
    </message>
    <message>
        <source>Problemas ao gravar o arquivo de etiqueta "%1"!</source>
        <translation>Problems writing the label file "%1"!</translation>
    </message>
</context>
<context>
    <name>LeituraCodigo</name>
    <message>
        <source>É necessário parametrizar o Código de Barras no Parâmetros de Código de Barra !<byte value="xd" />Chave: </source>
        <translation>The barcode must be set up in the Barcode Parameters !<byte value="xd" />Key: </translation>
    </message>
    <message>
        <source>Campo: </source>
        <translation>Field: </translation>
    </message>
    <message>
        <source>Leitura de pallets ainda não disponível nesta estação.</source>
        <translation>Pallet reading is not available on this station yet.</translation>
    </message>
    <message>
        <source>Esta etiqueta não pode ser expedida, pois está endereçada em uma câmara marcada como "Não disponível para venda". Verifique Cadastro de Camara!</source>
        <translation>This label cannot be shipped: it is stored in a cold room marked as "Not available for sale". Check the Cold Room register!</translation>
    </message>
    <message>
        <source>Esta etiqueta não pode ser expedida, pois não atingiu o tempo de liberação para venda (Bloqueio Produção). Verifique o cadastro de produtos, aba Informações Complementares/Produção!</source>
        <translation>This label cannot be shipped: its release time for sale has not been reached (Production Block). Check the product register, tab Additional Information/Production!</translation>
    </message>
    <message>
        <source>Esta etiqueta não é permitida para o Modo de Embarque leitor , é necessário informar Leitor/Balança , pois foi feita uma recepção de terceiro com produto composto.</source>
        <translation>This label is not allowed in reader loading mode , select Reader/Scale , because it was received from a third party as a composed product.</translation>
    </message>
    <message>
        <source>Atenção! O Usuário não tem permissão para informar Manualmente o Código de Barras</source>
        <translation>Attention! The user is not allowed to enter the barcode manually</translation>
    </message>
    <message>
        <source>Código de barra inválido !</source>
        <translation>Invalid barcode !</translation>
    </message>
    <message>
        <source>Quarteio na expedição ainda não disponível nesta estação.</source>
        <translation>Quartering at shipping is not available on this station yet.</translation>
    </message>
    <message>
        <source>Etiqueta não localizada ou já Expedida!</source>
        <translation>Label not found or already shipped!</translation>
    </message>
    <message>
        <source>Para ler Etiqueta de Gancheira é Necessário informar a Opção Balança!</source>
        <translation>To read a Hook Rack label the Scale option must be selected!</translation>
    </message>
    <message>
        <source>É necessário habilitar a opção "Leitura de Pallets" !</source>
        <translation>The "Pallet Reading" option must be enabled !</translation>
    </message>
    <message>
        <source>Leitura de gancheiras ainda não disponível nesta estação.</source>
        <translation>Hook rack reading is not available on this station yet.</translation>
    </message>
    <message>
        <source>Leitura de múltiplas etiquetas ainda não disponível nesta estação.</source>
        <translation>Multiple label reading is not available on this station yet.</translation>
    </message>
    <message>
        <source>Pesagem de caixas etiquetadas ainda não disponível nesta estação.</source>
        <translation>Weighing of labelled boxes is not available on this station yet.</translation>
    </message>
    <message>
        <source>Existem Etiquetas Aguardando a Pesagem, Deseja Cancelar as mesmas e ler esta nova Etiqueta?</source>
        <translation>There are labels waiting to be weighed. Cancel them and read this new label?</translation>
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
    <name>RegrasDestino</name>
    <message>
        <source>A caixa não pode ser expedida! A OP </source>
        <translation>The box cannot be shipped! Production order </translation>
    </message>
    <message>
        <source> está em processo de Análise Laboratorial [</source>
        <translation> is under laboratory analysis [</translation>
    </message>
    <message>
        <source>] para o destino </source>
        <translation>] for destination </translation>
    </message>
    <message>
        <source> não foi liberada na Análise Laboratorial [</source>
        <translation> was not released by laboratory analysis [</translation>
    </message>
    <message>
        <source>A etiqueta lida não foi gerada pela pesagem de Quarteio!<byte value="xd" />Não é possível obter dados necessários para validação de exigências do destino informado no Item do Pedido !<byte value="xd" />Esta etiqueta não pode ser expedida!</source>
        <translation>The label read was not produced by quartering!<byte value="xd" />The data needed to check the requirements of the order item's destination cannot be obtained!<byte value="xd" />This label cannot be shipped!</translation>
    </message>
    <message>
        <source>Operação não permitida!<byte value="xd" />Esta carcaça pertence a um lote desclassificado para o Mercado de Destino </source>
        <translation>Operation not allowed!<byte value="xd" />This carcass belongs to a lot disqualified for destination market </translation>
    </message>
    <message>
        <source>Não está parametrizado as procedências do Mercado Destino Informado no Item deste Pedido.<byte value="xd" />Acesse o cadastro de "Destino Abate" e informe as procedências permitidas!!!</source>
        <translation>The origins of the destination market of this order item are not configured.<byte value="xd" />Open the "Slaughter Destination" register and enter the allowed origins!</translation>
    </message>
    <message>
        <source>O Mercado Destino "</source>
        <translation>Destination market "</translation>
    </message>
    <message>
        <source> da O.V. não permite carcaça habilitada para </source>
        <translation> of the sales order does not accept carcasses qualified for </translation>
    </message>
    <message>
        <source>" da O.V. não permite a Classificação Chile "</source>
        <translation>" of the sales order does not accept Chile classification "</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada por PH!<byte value="xd" />PH Carcaça = </source>
        <translation>This carcass is not classified by pH!<byte value="xd" />Carcass pH = </translation>
    </message>
    <message>
        <source>PH Mercado Destino = </source>
        <translation>Destination market pH = </translation>
    </message>
    <message>
        <source> e </source>
        <translation> and </translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como "EX" - Exportável na Digitação de PH. <byte value="xd" />E o destino informado no Item do Pedido exige que o PH seja verificado.!!</source>
        <translation>This carcass is not classified as "EX" - Exportable in the pH entry. <byte value="xd" />And the order item's destination requires the pH to be checked!</translation>
    </message>
    <message>
        <source>Esta carcaça não está classificada como "EX" ou "NR" - Exportável ou Não Exportável na Digitação de PH. <byte value="xd" />E o destino informado no Item do Pedido exige que o PH seja verificado.!!</source>
        <translation>This carcass is not classified as "EX" or "NR" - Exportable or Not Exportable in the pH entry. <byte value="xd" />And the order item's destination requires the pH to be checked!</translation>
    </message>
    <message>
        <source>A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!<byte value="xd" />E o destino informado no Item do Pedido exige o tempo de maturação!</source>
        <translation>The carcass belongs to a chamber that is NOT marked as matured in the pH entry!<byte value="xd" />And the order item's destination requires the maturation time!</translation>
    </message>
    <message>
        <source>A quantidade de tempo de maturação - </source>
        <translation>The maturation time - </translation>
    </message>
    <message>
        <source> hora(s) -  é maior que o intervalo entre o fechamento e a abertura da câmara (</source>
        <translation> hour(s) -  is longer than the time between closing and opening chamber (</translation>
    </message>
    <message>
        <source> hora(s) -. </source>
        <translation> hour(s) -. </translation>
    </message>
    <message>
        <source>E o destino informado no Item do Pedido exige que seja maior ou igual.!!</source>
        <translation>And the order item's destination requires it to be at least as long!</translation>
    </message>
    <message>
        <source>Esta carcaça possui uma cronologia(</source>
        <translation>This carcass has an age(</translation>
    </message>
    <message>
        <source>) não válida para o Destino informado no Item do Pedido </source>
        <translation>) not valid for the order item's destination </translation>
    </message>
    <message>
        <source>que prevê Cronologia de "</source>
        <translation>whose age range is "</translation>
    </message>
    <message>
        <source> à </source>
        <translation> to </translation>
    </message>
    <message>
        <source>O destino informado no Item do Pedido exige que a Cronologia seja válida!!</source>
        <translation>The order item's destination requires a valid age!</translation>
    </message>
    <message>
        <source>Esta carcaça foi desclassificada para o Mercado Destino "</source>
        <translation>This carcass was disqualified for destination market "</translation>
    </message>
    <message>
        <source>Motivos: </source>
        <translation>Reasons: </translation>
    </message>
    <message>
        <source>Sistema de validação de Ordem de Venda está com problemas de parametrização!</source>
        <translation>The sales order validation has a configuration problem!</translation>
    </message>
    <message>
        <source>Entre em contato com o suporte técnico com urgência!</source>
        <translation>Please contact technical support urgently!</translation>
    </message>
    <message>
        <source>Parâmetro "Contrato Exportação" deve ser igual a "O"</source>
        <translation>The "Export Contract" setting must be "O"</translation>
    </message>
    <message>
        <source>Etiqueta não pode ser expedida pois pertence a Ordem de Venda </source>
        <translation>The label cannot be shipped because it belongs to sales order </translation>
    </message>
    <message>
        <source>Etiqueta lida foi produzida SEM CONTRATO</source>
        <translation>The label read was produced WITHOUT A CONTRACT</translation>
    </message>
    <message>
        <source>Etiqueta lida foi produzida para a O.V. </source>
        <translation>The label read was produced for sales order </translation>
    </message>
    <message>
        <source>Etiqueta não pertence a Ordem Venda </source>
        <translation>The label does not belong to sales order </translation>
    </message>
</context>
<context>
    <name>RegrasEstoque</name>
    <message>
        <source>Esta Etiqueta não pode ser expedida porque existe caixa com data de validade menor.<byte value="xd" />
<byte value="xd" />
Verifique a caixa </source>
        <translation>This label cannot be shipped because there is a box with an earlier expiry date.<byte value="xd" />
<byte value="xd" />
Check box </translation>
    </message>
    <message>
        <source> em </source>
        <translation> at </translation>
    </message>
    <message>
        <source>A caixa </source>
        <translation>Box </translation>
    </message>
    <message>
        <source> foi produzida anteriormente. Verifique!</source>
        <translation> was produced earlier. Check it!</translation>
    </message>
    <message>
        <source>Etiqueta lida não atende o critério de PEPS.<byte value="xd" /> Existem etiquetas produzidas com data de Validade mais antiga disponível no estoque.</source>
        <translation>The label read does not meet the FIFO rule.<byte value="xd" /> There are labels with an older Expiry date available in stock.</translation>
    </message>
    <message>
        <source>Etiqueta lida não atende o critério de PEPS.<byte value="xd" /> Existem etiquetas produzidas com data de Produção mais antiga disponível no estoque.</source>
        <translation>The label read does not meet the FIFO rule.<byte value="xd" /> There are labels with an older Production date available in stock.</translation>
    </message>
    <message>
        <source>Etiqueta lida não atende o critério de PEPS.<byte value="xd" /> Existem etiquetas produzidas com data de Produção mais antiga disponível no estoque.<byte value="xd" />
Alerta!</source>
        <translation>The label read does not meet the FIFO rule.<byte value="xd" /> There are labels with an older Production date available in stock.<byte value="xd" />
Warning!</translation>
    </message>
    <message>
        <source>Esta etiqueta não pode ser expedida neste pedido!<byte value="xd" /> A mesma encontra-se reservada para venda da campanha: <byte value="xd" /></source>
        <translation>This label cannot be shipped on this order!<byte value="xd" /> It is reserved for the sale of campaign: <byte value="xd" /></translation>
    </message>
    <message>
        <source>A linha desse produto obriga a montagem de pallet!</source>
        <translation>This product's line requires the box to be on a pallet!</translation>
    </message>
    <message>
        <source>Foi obtida a Etiqueta </source>
        <translation>Label </translation>
    </message>
    <message>
        <source> porém ela não está Palletizada!</source>
        <translation> was read but it is not on a pallet!</translation>
    </message>
    <message>
        <source>A Etiqueta </source>
        <translation>Label </translation>
    </message>
    <message>
        <source> não está Palletizada!</source>
        <translation> is not on a pallet!</translation>
    </message>
    <message>
        <source> foi retirada do Pallet </source>
        <translation> was taken off pallet </translation>
    </message>
    <message>
        <source> e neste momento não está Palletizada!</source>
        <translation> and is not on a pallet now!</translation>
    </message>
    <message>
        <source> pertence ao Pallet </source>
        <translation> belongs to pallet </translation>
    </message>
    <message>
        <source> desmontado!</source>
        <translation>, which was dismantled!</translation>
    </message>
    <message>
        <source>Caixas excedidas na Data de Produção </source>
        <translation>Boxes exceeded for production date </translation>
    </message>
    <message>
        <source>Caixas excedidas na Data de Validade </source>
        <translation>Boxes exceeded for expiry date </translation>
    </message>
    <message>
        <source>Caixas excedidas no Número de Lote </source>
        <translation>Boxes exceeded for lot number </translation>
    </message>
    <message>
        <source>Produto com Número de Lote fora da especificação dos critérios do pedido!</source>
        <translation>Product lot number outside the order's shipping criteria!</translation>
    </message>
    <message>
        <source>Produto com Data de Validade fora da especificação dos critérios do pedido!</source>
        <translation>Product expiry date outside the order's shipping criteria!</translation>
    </message>
    <message>
        <source>Produto com Data de Produção fora da especificação dos critérios do pedido!</source>
        <translation>Product production date outside the order's shipping criteria!</translation>
    </message>
    <message>
        <source>Data de Produção da caixa fora do "Critério de Expedição" e não está permitido carregar produtos produzidos hoje !</source>
        <translation>The box's production date is outside the "Shipping Criterion" and loading products produced today is not allowed!</translation>
    </message>
    <message>
        <source>Não carregar produtos produzidos hoje !</source>
        <translation>Do not load products produced today!</translation>
    </message>
    <message>
        <source>Etiqueta com data de produção maior que a data do dia!</source>
        <translation>Label with a production date later than today!</translation>
    </message>
</context>
<context>
    <name>TF_ExpedicaoNovo</name>
    <message>
        <source>Selecione uma opção (Pendente,Em Processo,Concluído)!</source>
        <translation>Select an option (Pending,In Process,Completed)!</translation>
    </message>
    <message>
        <source>Data Inicial e Data Final não podem ser nulas !</source>
        <translation>Start Date and End Date cannot be empty !</translation>
    </message>
    <message>
        <source>Data inicial não pode ser maior que a final !</source>
        <translation>Start date cannot be after the end date !</translation>
    </message>
    <message>
        <source>A balança não está parametrizada para a estação</source>
        <translation>The scale is not configured for the station</translation>
    </message>
    <message>
        <source>Acesse o programa "Parâmetros de Produção" e cadastre a balança dessa estação para continuar.</source>
        <translation>Open the "Production Parameters" program and register this station's scale to continue.</translation>
    </message>
    <message>
        <source>Este Romaneio não está liberado para começar a Expedir! Efeturar a liberação para Expedição na tela de Cadastro Romaneio ou no cadastro de Pedido botão "Gerar Romaneio"!</source>
        <translation>This Load is not released for shipping! Release it for Shipping in the Load Register window or in the Order register, button "Generate Load"!</translation>
    </message>
    <message>
        <source>Para expedir/estornar o Romaneio selecionado, é necessário cadastrar os parâmetros de produção para empresa selecionada!</source>
        <translation>To ship/reverse the selected Load, the production parameters of the selected company must be registered!</translation>
    </message>
    <message>
        <source>Para expedir/estornar o Romaneio selecionado, é necessário cadastrar o parâmetro "Saída" no cadastro de parâmetros produção, aba "Estoque" grupo "Expedição".</source>
        <translation>To ship/reverse the selected Load, the "Output" parameter must be registered in the production parameters, tab "Stock" group "Shipping".</translation>
    </message>
    <message>
        <source>Para expedir/estornar o Romaneio selecionado, é necessário cadastrar o parâmetro "Entrada/Estorno" no cadastro de parâmetros produção, aba "Estoque" grupo "Expedição".</source>
        <translation>To ship/reverse the selected Load, the "Input/Reversal" parameter must be registered in the production parameters, tab "Stock" group "Shipping".</translation>
    </message>
    <message>
        <source>Não Existe espécie de Movimentação Cadastrada nos Parâmetros da Produção aba Estoque/Tipos de Movimento/Expedição para o controle de Quebra de Peso!</source>
        <translation>There is no Movement Type Registered in the Production Parameters tab Stock/Movement Types/Shipping for the Weight Loss control!</translation>
    </message>
    <message>
        <source>Para expedir/estornar o Romaneio selecionado, é necessário digitar a senha!</source>
        <translation>To ship/reverse the selected Load, the password must be typed!</translation>
    </message>
    <message>
        <source>Para expedir/estornar o Romaneio selecionado, é necessário pesar o Caminhão!</source>
        <translation>To ship/reverse the selected Load, the Truck must be weighed!</translation>
    </message>
    <message>
        <source>Atenção! Para expedir é necessário pesar a Entrada do Caminhão!</source>
        <translation>Attention! To ship, the Truck's Entry must be weighed!</translation>
    </message>
    <message>
        <source>Atenção! O Caminhão encontra-se com diferença de peso fora do limite de tolerância e necessita ser liberado para prosseguimento da expedição!</source>
        <translation>Attention! The Truck's weight difference is outside the tolerance limit and it must be released before shipping continues!</translation>
    </message>
    <message>
        <source>ATENÇÃO: É necessário selecionar o(s) romaneio(s) !</source>
        <translation>ATTENTION: The load(s) must be selected !</translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA! O usuário (</source>
        <translation>OPERATION NOT ALLOWED! The user (</translation>
    </message>
    <message>
        <source>) não possui permissão para esta operação. Por favor verifique.</source>
        <translation>) is not allowed to perform this operation. Please check.</translation>
    </message>
    <message>
        <source>Confirma a ação Desfazer Encerramento do(s) Romaneio(s) selecionado(s)?</source>
        <translation>Confirm undoing the ending of the selected Load(s)?</translation>
    </message>
    <message>
        <source>Confirma Encerramento do(s) Romaneio(s) selecionado(s)?</source>
        <translation>Confirm ending the selected Load(s)?</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida!<byte value="xd" />A Expedição do pedido </source>
        <translation>Attention! Operation not allowed!<byte value="xd" />The Shipment of order </translation>
    </message>
    <message>
        <source> não foi encerrada!</source>
        <translation> has not been ended!</translation>
    </message>
    <message>
        <source>Usuário sem permissão para esta operação!</source>
        <translation>User without permission for this operation!</translation>
    </message>
    <message>
        <source>Usuário não possui permissão para estornar o fechamento !</source>
        <translation>The user is not allowed to reverse the closing!</translation>
    </message>
    <message>
        <source>Deseja estornar o fechamento do Romaneio Selecionado? </source>
        <translation>Do you want to reverse the closing of the Selected Load? </translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA! O Romaneio possui Auditoria Fechada. Por favor verifique.</source>
        <translation>OPERATION NOT ALLOWED! The Load has a Closed Audit. Please check.</translation>
    </message>
    <message>
        <source>Este Romaneio já possui uma Pesagem Balanção fechada! Ao estornar o fechamento do Romaneio será necessário pesar o caminhão novamente antes do Faturamento! Deseja continuar?</source>
        <translation>This Load already has a closed Truck Scale Weighing! Reversing the closing of the Load will require weighing the truck again before Invoicing! Do you want to continue?</translation>
    </message>
    <message>
        <source>O fechamento do Romaneio </source>
        <translation>The closing of Load </translation>
    </message>
    <message>
        <source> já foi estornado por outra estação.</source>
        <translation> has already been reversed by another station.</translation>
    </message>
    <message>
        <source>ATENÇÃO! O Usuário </source>
        <translation>ATTENTION! User </translation>
    </message>
    <message>
        <source> não possui permissão para Liberação de Carga Máxima na Expedição. Por favor verifique.</source>
        <translation> is not allowed to release Maximum Load in Shipping. Please check.</translation>
    </message>
    <message>
        <source> - Data Saída: </source>
        <translation> - Departure Date: </translation>
    </message>
    <message>
        <source>Email do Remetente não configurado para envio das Divergências de Carga, verifique as configurações no "Notify"!</source>
        <translation>Sender e-mail not configured for sending Load Divergences, check the settings in "Notify"!</translation>
    </message>
    <message>
        <source>Erro no Envio de Email!</source>
        <translation>Error sending E-mail!</translation>
    </message>
    <message>
        <source>É necessário digitar a Placa do Veículo !</source>
        <translation>The Vehicle Plate must be entered!</translation>
    </message>
    <message>
        <source>É necessário digitar o Lacre !</source>
        <translation>The Seal must be entered!</translation>
    </message>
    <message>
        <source>É necessário selecionar a Transportadora !</source>
        <translation>The Carrier must be selected!</translation>
    </message>
    <message>
        <source>Atenção: Para Romaneio que possui Placa Veículo é necessário informar a UF! Por favor, verifique!</source>
        <translation>Attention: A Load with a Vehicle Plate must have its State! Please check!</translation>
    </message>
    <message>
        <source>É necessário informar a UF da Placa do Veículo!</source>
        <translation>The State of the Vehicle Plate must be entered!</translation>
    </message>
    <message>
        <source>É necessário informar a Marca do Veículo!</source>
        <translation>The Vehicle Brand must be entered!</translation>
    </message>
    <message>
        <source>Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não possue carregamento de carne com osso!</source>
        <translation>Operation not allowed! A hook count was entered, but the load carries no bone-in meat!</translation>
    </message>
    <message>
        <source>Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ osso (</source>
        <translation>Operation not allowed! Hook count above the bone-in meat load (</translation>
    </message>
    <message>
        <source>Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de Transporte.<byte value="xd" />
É necessário informar o Pedido CT-e. </source>
        <translation>Attention! The carrier entered is set to issue a Transport Document.<byte value="xd" />
The CT-e Order must be entered. </translation>
    </message>
    <message>
        <source>É necessário informar uma pesagem para este romaneio.</source>
        <translation>A weighing must be entered for this load.</translation>
    </message>
    <message>
        <source>Não foi possível desfazer o envio do Romaneio %1 à integração %2 (pendente no log de integração): %3</source>
        <translation>Could not undo what was sent of Load %1 to the %2 integration (pending in the integration log): %3</translation>
    </message>
    <message>
        <source>O Romaneio </source>
        <translation>Load </translation>
    </message>
    <message>
        <source> está sendo fechado ou estornado em outra estação. Tente novamente.</source>
        <translation> is being closed or reopened at another station. Try again.</translation>
    </message>
</context>
<context>
    <name>TF_ExpedicaoNovoConsultaClienteSefaz</name>
    <message>
        <source>NÃO EXISTEM PEDIDOS PARA CONSULTAR</source>
        <translation>THERE ARE NO ORDERS TO QUERY</translation>
    </message>
    <message>
        <source>Consultando o Romaneio... </source>
        <translation>Querying the Load... </translation>
    </message>
    <message>
        <source>Usuário sem permissão para Liberar Romaneio</source>
        <translation>User not allowed to release the load</translation>
    </message>
    <message>
        <source>Consulta cancelada pelo operador</source>
        <translation>Query cancelled by the operator</translation>
    </message>
</context>
<context>
    <name>TF_ExpedicaoNovoRelatorio</name>
    <message>
        <source>Atenção! Informe a Família</source>
        <translation>Attention! Enter the Family</translation>
    </message>
    <message>
        <source>Família inválida: %1</source>
        <translation>Invalid family: %1</translation>
    </message>
    <message>
        <source>Grupo inválido: %1</source>
        <translation>Invalid group: %1</translation>
    </message>
    <message>
        <source>Romaneio inválido: %1</source>
        <translation>Invalid load: %1</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Start Date</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>End Date</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Classification</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Número do Lote</source>
        <translation>Lot Number</translation>
    </message>
    <message>
        <source>Qualidade</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Carreg.</source>
        <translation>Load Ord.</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>&lt; Todas &gt; </source>
        <translation>&lt; All &gt; </translation>
    </message>
    <message>
        <source>&lt; Todos &gt; </source>
        <translation>&lt; All &gt; </translation>
    </message>
</context>
<context>
    <name>TF_ExpedicaoNovoRomaneioDetalhe</name>
    <message>
        <source>Id da Pesagem não localizado! Verifique as Pesagens efetuadas no Balanção!</source>
        <translation>Weighing id not found! Check the weighings made on the truck scale!</translation>
    </message>
    <message>
        <source>Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Carrier is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>Atenção! Esse Mototrista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Driver is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Driver is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Deliverer 1 is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! </source>
        <translation>Attention! This Deliverer 2 is inactive in the System. Check the Entity Register! </translation>
    </message>
    <message>
        <source>Atenção! Pedido CT-e não cadastrado.</source>
        <translation>Attention! CT-e Order not registered.</translation>
    </message>
    <message>
        <source>Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.</source>
        <translation>Attention! The issuer of the CT-e Order differs from the carrier entered.</translation>
    </message>
    <message>
        <source>Atenção! O Pedido CT-e informado já está Fechado.</source>
        <translation>Attention! The CT-e Order entered is already Closed.</translation>
    </message>
    <message>
        <source>Atenção! O Pedido CT-e informado foi Cancelado.</source>
        <translation>Attention! The CT-e Order entered was Cancelled.</translation>
    </message>
    <message>
        <source>Atenção! O Saldo do Pedido CT-e deve ser maior que zero.</source>
        <translation>Attention! The CT-e Order balance must be above zero.</translation>
    </message>
    <message>
        <source>Atenção! Veículo não localizado. Verifique!</source>
        <translation>Attention! Vehicle not found. Check it!</translation>
    </message>
    <message>
        <source>Atenção! Veículo encontra-se Inativo no sistema. Verifique!</source>
        <translation>Attention! The Vehicle is Inactive in the system. Check it!</translation>
    </message>
    <message>
        <source>Horário inválido: %1</source>
        <translation>Invalid time: %1</translation>
    </message>
    <message>
        <source>Data inválida: %1</source>
        <translation>Invalid date: %1</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal</name>
    <message>
        <source>Data Inválida!
<byte value="xd" />Estilo válido : DD/MM/AAAA</source>
        <translation>Invalid Date!
<byte value="xd" />Valid style : DD/MM/YYYY</translation>
    </message>
    <message>
        <source>Campo "%1" não encontrado na consulta.</source>
        <translation>Field "%1" not found in the query.</translation>
    </message>
    <message>
        <source>Nenhum campo foi selecionado !</source>
        <translation>No field was selected!</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Selecione um campo disponível!</source>
        <translation>Select an available field!</translation>
    </message>
    <message>
        <source>Valor Inicial</source>
        <translation>Start Value</translation>
    </message>
    <message>
        <source>Valor Final</source>
        <translation>End Value</translation>
    </message>
    <message>
        <source>Valor igual a</source>
        <translation>Value equal to</translation>
    </message>
    <message>
        <source>Diferente de</source>
        <translation>Different from</translation>
    </message>
    <message>
        <source>Menor que</source>
        <translation>Less than</translation>
    </message>
    <message>
        <source>Maior que</source>
        <translation>Greater than</translation>
    </message>
    <message>
        <source>Menor ou igual a</source>
        <translation>Less than or equal to</translation>
    </message>
    <message>
        <source>Maior ou igual a</source>
        <translation>Greater than or equal to</translation>
    </message>
    <message>
        <source>Erro no filtro!<byte value="xd" />Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.<byte value="xd" /></source>
        <translation>Error in the filter!<byte value="xd" />Check that the SELECTION CRITERIA has no errors.<byte value="xd" /></translation>
    </message>
    <message>
        <source>Valor inválido para "%1": "%2" não é um número.</source>
        <translation>Invalid value for "%1": "%2" is not a number.</translation>
    </message>
    <message>
        <source>Os parênteses do critério não estão balanceados.</source>
        <translation>The parentheses of the criterion are not balanced.</translation>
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
    <name>TF_Print_Form</name>
    <message>
        <source>As páginas %1 a %2 não existem neste relatório, que tem %3 página(s): nada foi impresso.</source>
        <translation>Pages %1 to %2 do not exist in this report, which has %3 page(s): nothing was printed.</translation>
    </message>
</context>
<context>
    <name>TF_SEFAZ</name>
    <message>
        <source>Endereço do eDoc inválido: %1</source>
        <translation>Invalid eDoc address: %1</translation>
    </message>
    <message>
        <source>Tempo limite de %1 ms esgotado na consulta ao eDoc.</source>
        <translation>The eDoc query timed out after %1 ms.</translation>
    </message>
    <message>
        <source>Parametros NFE não configurado para a empresa</source>
        <translation>NFE parameters not configured for the company</translation>
    </message>
    <message>
        <source>Incializando variáveis de ambiente</source>
        <translation>Initializing environment variables</translation>
    </message>
    <message>
        <source>Manager eDoc Consultando Sefaz</source>
        <translation>Manager eDoc querying Sefaz</translation>
    </message>
    <message>
        <source>Analisando retorno</source>
        <translation>Analyzing reply</translation>
    </message>
    <message>
        <source>Retorno: </source>
        <translation>Reply: </translation>
    </message>
    <message>
        <source>Conexão com eDoc falhou</source>
        <translation>Connection to eDoc failed</translation>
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
    <name>db::Query</name>
    <message>
        <source>Um texto informado contém o caractere nulo (NUL), que o banco de dados não aceita.</source>
        <translation>A text given contains the null character (NUL), which the database does not accept.</translation>
    </message>
</context>
<context>
    <name>expedicao</name>
    <message>
        <source>Porta de Comunicação parametrizada</source>
        <translation>Configured communication port</translation>
    </message>
    <message>
        <source>não existe ou está indisponível.</source>
        <translation>does not exist or is unavailable.</translation>
    </message>
    <message>
        <source>Não foi possível abrir a porta de comunicação</source>
        <translation>The communication port could not be opened</translation>
    </message>
    <message>
        <source>Dispositivo desconhecido.<byte value="xd" />Entre em contato com o suporte técnico!</source>
        <translation>Unknown device.<byte value="xd" />Please contact technical support!</translation>
    </message>
    <message>
        <source>A balança não respondeu no tempo de conexão.</source>
        <translation>The scale did not answer within the connection time.</translation>
    </message>
    <message>
        <source>Problemas ao abrir a porta %1 da impressora !</source>
        <translation>Problems opening printer port %1 !</translation>
    </message>
    <message>
        <source>Problemas ao enviar dados para a impressora !</source>
        <translation>Problems sending data to the printer !</translation>
    </message>
    <message>
        <source>Problemas ao fechar a conexão com a impressora !</source>
        <translation>Problems closing the connection to the printer !</translation>
    </message>
    <message>
        <source>A impressora não respondeu em %1 segundos.</source>
        <translation>The printer did not respond within %1 seconds.</translation>
    </message>
    <message>
        <source>O comando lp do sistema de impressão não está instalado.</source>
        <translation>The print system's lp command is not installed.</translation>
    </message>
    <message>
        <source>O comando lp terminou com o código %1.</source>
        <translation>The lp command ended with code %1.</translation>
    </message>
    <message>
        <source>Problemas ao acessar o arquivo de impressão</source>
        <translation>Problems accessing the print file</translation>
    </message>
    <message>
        <source>Problemas ao ler o arquivo de impressão</source>
        <translation>Problems reading the print file</translation>
    </message>
    <message>
        <source>Não foi possível gravar a porta da impressora em "%1".</source>
        <translation>The printer port could not be saved in "%1".</translation>
    </message>
    <message>
        <source>Layout Etiqueta (%1) não localizado. Por favor verifique.</source>
        <translation>Label layout (%1) not found. Please check.</translation>
    </message>
    <message>
        <source>O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.</source>
        <translation>The SQL Command field of label layout (%1) is empty. Please check.</translation>
    </message>
    <message>
        <source>Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não previsto na Rotina de Impressão</source>
        <translation>Parameter (%1) given in the SQL of label layout (%2) is not provided by the printing routine</translation>
    </message>
    <message>
        <source>Atenção Problemas no parâmetro %1 com valor %2 e tipo de dados %3</source>
        <translation>Warning: problems with parameter %1 with value %2 and data type %3</translation>
    </message>
    <message>
        <source>Nenhum envio de etiquetas foi configurado no módulo.</source>
        <translation>No label sender has been configured in the module.</translation>
    </message>
    <message>
        <source>Problemas ao abrir conexão com a porta %1 da impressora !</source>
        <translation>Problems opening the connection to printer port %1 !</translation>
    </message>
</context>
<context>
    <name>expedicao::CapturaPeso</name>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Líquido</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>A confirmação de pesagens ainda não está disponível nesta estação. Nada foi registrado.</source>
        <translation>Confirming weighings is not yet available at this station. Nothing was recorded.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Estação de Trabalho </source>
        <translation>ATTENTION! Workstation </translation>
    </message>
    <message>
        <source> não parametrizada. Verifique nos Parâmetros de Produção.</source>
        <translation> has no parameters. Check the Production Parameters.</translation>
    </message>
    <message>
        <source>Este terminal não está configurado para utilizar balança!</source>
        <translation>This terminal is not set up to use a scale!</translation>
    </message>
    <message>
        <source>Este terminal está configurado para utilizar balança IP!</source>
        <translation>This terminal is set up to use an IP scale!</translation>
    </message>
    <message>
        <source>Pesagem Desativada</source>
        <translation>Weighing Disabled</translation>
    </message>
</context>
<context>
    <name>expedicao::LeitorCodigo</name>
    <message>
        <source><byte value="xd" />
É necessário configurar a porta do Leitor no Parâmetros de Produção! </source>
        <translation><byte value="xd" />
The reader port must be set in the Production Parameters! </translation>
    </message>
    <message>
        <source>Terminal não esta configurado para utilização de leitor !</source>
        <translation>The terminal is not set up to use a reader!</translation>
    </message>
</context>
<context>
    <name>expedicao::SessaoDetalhe</name>
    <message>
        <source>Detalhes da Expedição</source>
        <translation>Shipment Details</translation>
    </message>
    <message>
        <source>E&amp;stornar</source>
        <translation>Re&amp;verse</translation>
    </message>
    <message>
        <source>Placa </source>
        <translation>Plate </translation>
    </message>
    <message>
        <source>E&amp;xpedir</source>
        <translation>S&amp;hip</translation>
    </message>
    <message>
        <source>Detalhes do Estorno</source>
        <translation>Reversal Details</translation>
    </message>
    <message>
        <source>O Usuário não tem permissão para efetuar a operação de Estorno!</source>
        <translation>The user is not allowed to perform the reversal!</translation>
    </message>
    <message>
        <source>EXPEDIÇÃO</source>
        <translation>SHIPPING</translation>
    </message>
    <message>
        <source>ESTORNO</source>
        <translation>REVERSAL</translation>
    </message>
    <message>
        <source>Deseja realmente passar para o modo </source>
        <translation>Do you really want to switch to mode </translation>
    </message>
    <message>
        <source>A categoria do pedido está marcada para gerar as consistências de entrada e não existe empresa <byte value="xd" />
cadastrada para o cliente do pedido. <byte value="xd" />
O pedido </source>
        <translation>The order category is set to generate entry consistencies and no company <byte value="xd" />
is registered for the order's customer. <byte value="xd" />
Order </translation>
    </message>
    <message>
        <source> não será expedido.</source>
        <translation> will not be shipped.</translation>
    </message>
    <message>
        <source>O produto </source>
        <translation>Product </translation>
    </message>
    <message>
        <source> não Pertence a este Pedido</source>
        <translation> does not belong to this order</translation>
    </message>
    <message>
        <source>Expedição Manual - Código de Barras</source>
        <translation>Manual Shipment - Barcode</translation>
    </message>
    <message>
        <source>Código de Barras:</source>
        <translation>Barcode:</translation>
    </message>
    <message>
        <source>Código de Barras não informado. Processo cancelado !</source>
        <translation>Barcode not entered. Process cancelled!</translation>
    </message>
    <message>
        <source><byte value="xd" />
Usuário sem permissão nas Linhas de Produção do Tipo Tendal! </source>
        <translation><byte value="xd" />
User without permission on hanging-rail production lines! </translation>
    </message>
    <message>
        <source>Código de barra inválido !</source>
        <translation>Invalid barcode !</translation>
    </message>
    <message>
        <source>Esta etiqueta não pertence a Recepção Física da Nota Entrada que está sendo devolvida!</source>
        <translation>This label does not belong to the physical reception of the entry invoice being returned!</translation>
    </message>
    <message>
        <source>Atenção o pedido não esta fechado, varifique o Cadastro do Pedido!</source>
        <translation>Warning: the order is not closed, check the order record!</translation>
    </message>
    <message>
        <source>Esta etiqueta pertence a uma gancheira, desmonte a mesma ou informe a etiqueta da gancheira!</source>
        <translation>This label belongs to a hook rack: dismantle it or read the hook rack's label!</translation>
    </message>
    <message>
        <source>Este produto já foi expedido no Pedido: </source>
        <translation>This product was already shipped on order: </translation>
    </message>
    <message>
        <source>, Romaneio: </source>
        <translation>, load: </translation>
    </message>
    <message>
        <source> em: </source>
        <translation> on: </translation>
    </message>
    <message>
        <source><byte value="xd" /><byte value="xd" />Atenção! Etiqueta pertence ao Almoxarifado de Terceiro </source>
        <translation><byte value="xd" /><byte value="xd" />Warning! The label belongs to the third party's warehouse </translation>
    </message>
    <message>
        <source> Utilize Categoria de Pedido configurada como "Retorno Beneficiamento para Terceiros"</source>
        <translation> Use an order category set up as "Retorno Beneficiamento para Terceiros"</translation>
    </message>
    <message>
        <source><byte value="xd" /><byte value="xd" />Não é possível expedir esta etiqueta, pois a mesma não pertence ao <byte value="xd" />almoxarifado </source>
        <translation><byte value="xd" /><byte value="xd" />This label cannot be shipped: it does not belong to <byte value="xd" />warehouse </translation>
    </message>
    <message>
        <source> do terceiro </source>
        <translation> of the third party </translation>
    </message>
    <message>
        <source>A caixa não pode ser expedida! Pertence ao Almoxarifado </source>
        <translation>The box cannot be shipped! It belongs to warehouse </translation>
    </message>
    <message>
        <source> da empresa </source>
        <translation> of company </translation>
    </message>
    <message>
        <source>Não foi possivel expedir a caixa: </source>
        <translation>The box could not be shipped: </translation>
    </message>
    <message>
        <source>. Pois existem caixas expedidas pelo arquivo de remessa armazenagem. Utilize a opção importação de caixas !</source>
        <translation>. Boxes were shipped from the warehouse shipment file. Use the box import option!</translation>
    </message>
    <message>
        <source>Atenção! Operação não permitida, o produto </source>
        <translation>Warning! Operation not allowed, product </translation>
    </message>
    <message>
        <source> não está configurado para utilizar etiquetas!</source>
        <translation> is not set up to use labels!</translation>
    </message>
    <message>
        <source>Para leitura de etiqueta de Rastreabilidade é necessário informar a opção Balança!</source>
        <translation>To read a traceability label, choose the Scale option!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esta etiqueta é de origem "Devolução" e a mesma encontra-se em aberto! É necessário concluir a Devolução para efetuar a saida desta etiqueta!</source>
        <translation>Operation not allowed! This label comes from a "Return" that is still open! Finish the return before this label can leave!</translation>
    </message>
    <message>
        <source>Não é permitido enviar produtos do SIF </source>
        <translation>Products of inspection mark </translation>
    </message>
    <message>
        <source> para o cliente </source>
        <translation> may not be sent to client </translation>
    </message>
    <message>
        <source>Não é possível expedir este produto, ele foi produzido como "Sobra de Produção", só pode ser lido na Entrada da Desossa!</source>
        <translation>This product cannot be shipped: it was produced as "production leftover" and can only be read at the boning entry!</translation>
    </message>
    <message>
        <source>Esta etiqueta está cancelada no sistema. Será necessário fazer o reprocessamento desta caixa!</source>
        <translation>This label is cancelled in the system. The box must be reprocessed!</translation>
    </message>
    <message>
        <source>Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: "</source>
        <translation>Operation not allowed! The label is in the return warehouse: "</translation>
    </message>
    <message>
        <source>É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o Almoxarifado de Produção!</source>
        <translation>Quality control must be finished to move this label to the production warehouse!</translation>
    </message>
    <message>
        <source>Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção! Verifique!</source>
        <translation>Operation not allowed! This product was blocked by the production block process! Check!</translation>
    </message>
    <message>
        <source>É necessário informar o Código EAN no Cadastro de Produtos !</source>
        <translation>The EAN code must be entered in the product record!</translation>
    </message>
    <message>
        <source>Caixa Estornada no dia </source>
        <translation>Box reversed on </translation>
    </message>
    <message>
        <source> por </source>
        <translation> by </translation>
    </message>
    <message>
        <source>Código do produto inválido !</source>
        <translation>Invalid product code!</translation>
    </message>
    <message>
        <source>Etiqueta não Localizada no Estoque!</source>
        <translation>Label not found in stock!</translation>
    </message>
    <message>
        <source>É Necessário informar o Modo de Embarque Balança, para Utilizar a Quebra Frio!</source>
        <translation>Choose the Scale loading mode to use cold shrink!</translation>
    </message>
    <message>
        <source>Peso do produto deve ser maior que zero !</source>
        <translation>The product's weight must be greater than zero!</translation>
    </message>
    <message>
        <source>Peso do produto inválido !</source>
        <translation>Invalid product weight!</translation>
    </message>
    <message>
        <source>Data inválida !</source>
        <translation>Invalid date!</translation>
    </message>
    <message>
        <source>Produto não possui dias de validade!</source>
        <translation>The product has no shelf-life days!</translation>
    </message>
    <message>
        <source>Data Validade </source>
        <translation>Validity date </translation>
    </message>
    <message>
        <source> atingiu o prazo de entrega </source>
        <translation> reached the delivery deadline </translation>
    </message>
    <message>
        <source>A expedição de itens de composição ainda não está disponível nesta estação.</source>
        <translation>Shipping composition items is not yet available at this station.</translation>
    </message>
    <message>
        <source>Este produto não pertence a este Pedido !</source>
        <translation>This product does not belong to this Order !</translation>
    </message>
    <message>
        <source>Produtos Substitutos</source>
        <translation>Replacement products</translation>
    </message>
    <message>
        <source>Critério de expedição usado no item é obsoleto! (Ordem de Produção)</source>
        <translation>The item's shipping criterion is obsolete! (production order)</translation>
    </message>
    <message>
        <source>Peso(</source>
        <translation>Weight(</translation>
    </message>
    <message>
        <source>) inferior ao Peso Mínimo(</source>
        <translation>) below the minimum weight(</translation>
    </message>
    <message>
        <source>) especificado no Pedido!</source>
        <translation>) set in the order!</translation>
    </message>
    <message>
        <source>Data de Produção(</source>
        <translation>Production date(</translation>
    </message>
    <message>
        <source>) da Etiqueta não permitida !</source>
        <translation>) of the label not allowed!</translation>
    </message>
    <message>
        <source>Foi fixado no Pedido datas à partir de </source>
        <translation>The order fixed dates from </translation>
    </message>
    <message>
        <source>Verifique Cadastro de Produtos aba "Geral" - "Expedição", ou o Percentual de Tolerância nos Parâmetros de Vendas, aba "Expedição"</source>
        <translation>Check the product record, tab "Geral" - "Expedição", or the tolerance percentage in the sales parameters, tab "Expedição"</translation>
    </message>
    <message>
        <source>O PESO MÍNIMO PARA ESTE PRODUTO É </source>
        <translation>THE MINIMUM WEIGHT OF THIS PRODUCT IS </translation>
    </message>
    <message>
        <source> KG!</source>
        <translation> KG!</translation>
    </message>
    <message>
        <source>Produto com Peso Liquido </source>
        <translation>Product with net weight </translation>
    </message>
    <message>
        <source>Produto com Peso Bruto </source>
        <translation>Product with gross weight </translation>
    </message>
    <message>
        <source>acima do limite de </source>
        <translation>above the limit of </translation>
    </message>
    <message>
        <source> KG </source>
        <translation> KG </translation>
    </message>
    <message>
        <source>estipulado no cadastro de produtos!</source>
        <translation>set in the product record!</translation>
    </message>
    <message>
        <source>abaixo do limite de </source>
        <translation>below the limit of </translation>
    </message>
    <message>
        <source>PESO INVÁLIDO !<byte value="xd" />Acima do Limite de </source>
        <translation>INVALID WEIGHT!<byte value="xd" />Above the limit of </translation>
    </message>
    <message>
        <source>PESO INVÁLIDO !<byte value="xd" />Abaixo do Limite de </source>
        <translation>INVALID WEIGHT!<byte value="xd" />Below the limit of </translation>
    </message>
    <message>
        <source>ATENÇÃO! Pesagem Balanção não foi informado no Romaneio !<byte value="xd" />Por favor verifique.</source>
        <translation>WARNING! The truck scale weighing was not entered on the load!<byte value="xd" />Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! A Tara do Veículo está com valor igual a Zero!<byte value="xd" />Por favor verifique.</source>
        <translation>WARNING! The vehicle's tare is zero!<byte value="xd" />Please check.</translation>
    </message>
    <message>
        <source>Cliente com Restrição na Sefaz! Não é possível expedir este pedido!</source>
        <translation>Client restricted by the tax authority (Sefaz)! This order cannot be shipped!</translation>
    </message>
    <message>
        <source>Pedido Faturado. Impossível expedir !</source>
        <translation>Order invoiced. Cannot ship!</translation>
    </message>
    <message>
        <source>O Pedido </source>
        <translation>Order </translation>
    </message>
    <message>
        <source> foi liberado para faturamento.</source>
        <translation> was released for invoicing.</translation>
    </message>
    <message>
        <source>Será necessário voltar o pedido para expedição antes de expedir!</source>
        <translation>The order must be returned to shipping before shipping!</translation>
    </message>
    <message>
        <source>Usuário não tem permissão para executar essa operação!</source>
        <translation>The user is not allowed to perform this operation!</translation>
    </message>
    <message>
        <source>Data produção deve ser igual ou maior que %s !</source>
        <translation>The production date must be on or after %s!</translation>
    </message>
    <message>
        <source>Pedido Cancelado. Impossível expedir !</source>
        <translation>Order cancelled. Cannot ship!</translation>
    </message>
    <message>
        <source>É necessário habilitar a opção "Leitura de Pallets" !</source>
        <translation>The "Pallet Reading" option must be enabled !</translation>
    </message>
    <message>
        <source>Desmontagem de Pallet comprometida.</source>
        <translation>Pallet dismantling failed.</translation>
    </message>
    <message>
        <source>Pedido Faturado. Impossível estornar !</source>
        <translation>Order invoiced. Cannot reverse!</translation>
    </message>
    <message>
        <source>Não foi possivel estornar a caixa: </source>
        <translation>The box could not be reversed: </translation>
    </message>
    <message>
        <source>Este produto não foi expedido !</source>
        <translation>This product was not shipped!</translation>
    </message>
    <message>
        <source>A caixa deve ser Reprocessada antes de voltar ao estoque !</source>
        <translation>The box must be reprocessed before it goes back to stock!</translation>
    </message>
    <message>
        <source>O item foi alterado por outra estação durante a leitura. Leia a caixa novamente.</source>
        <translation>The item was changed by another station during the reading. Read the box again.</translation>
    </message>
    <message>
        <source>.:: Confirmação ::.</source>
        <translation>.:: Confirmation ::.</translation>
    </message>
    <message>
        <source>A conexão com o servidor caiu durante a gravação e foi restabelecida. A caixa %1 não foi expedida: leia a caixa novamente.</source>
        <translation>The connection to the server dropped while saving and was restored. Box %1 was not shipped: read the box again.</translation>
    </message>
    <message>
        <source>A conexão com o servidor caiu durante a gravação e foi restabelecida. A caixa %1 foi expedida.</source>
        <translation>The connection to the server dropped while saving and was restored. Box %1 was shipped.</translation>
    </message>
    <message>
        <source>A conexão com o servidor caiu durante a gravação e foi restabelecida. A caixa %1 não foi estornada: leia a caixa novamente.</source>
        <translation>The connection to the server dropped while saving and was restored. Box %1 was not reversed: read the box again.</translation>
    </message>
    <message>
        <source>A conexão com o servidor caiu durante a gravação e foi restabelecida. A caixa %1 foi estornada.</source>
        <translation>The connection to the server dropped while saving and was restored. Box %1 was reversed.</translation>
    </message>
    <message>
        <source>Informe a Tara !</source>
        <translation>Enter the Tare !</translation>
    </message>
    <message>
        <source>Informe o Lote !</source>
        <translation>Enter the Lot !</translation>
    </message>
    <message>
        <source>Uma das caixas desta leitura está sendo expedida ou estornada em outra estação. Tente novamente.</source>
        <translation>One of the boxes of this reading is being shipped or reversed at another station. Try again.</translation>
    </message>
    <message>
        <source>A caixa %1 está sendo expedida ou estornada em outra estação. Tente novamente.</source>
        <translation>Box %1 is being shipped or reversed at another station. Try again.</translation>
    </message>
</context>
<context>
    <name>expedicao::TConexao</name>
    <message>
        <source>Endereço do serviço de integração inválido.</source>
        <translation>Invalid integration service address.</translation>
    </message>
    <message>
        <source>Tempo de conexão com o serviço de integração esgotado (%1 ms).</source>
        <translation>Connection to the integration service timed out (%1 ms).</translation>
    </message>
    <message>
        <source>Tempo de espera pela resposta do serviço de integração esgotado (%1 ms).</source>
        <translation>Timed out waiting for the integration service's reply (%1 ms).</translation>
    </message>
    <message>
        <source>URL API não informado.</source>
        <translation>API URL not provided.</translation>
    </message>
    <message>
        <source>403 : Permissão negada</source>
        <translation>403 : Permission denied</translation>
    </message>
    <message>
        <source>Atenção Json fora do padrão esperado pelo Quorvane ERP! Campos esperados: status e message, por favor verifique!</source>
        <translation>Warning: JSON outside the format expected by Quorvane ERP! Expected fields: status and message, please check!</translation>
    </message>
</context>
<context>
    <name>expedicao::TExpedicao</name>
    <message>
        <source>Romaneio %1 está incompleto, verifique o número do lacre no Encerramento!</source>
        <translation>Load %1 is incomplete, check the seal number in the Closing!</translation>
    </message>
    <message>
        <source>O Pedido Número %1 não existe Itens, Processo parou.</source>
        <translation>Order Number %1 has no items, process stopped.</translation>
    </message>
    <message>
        <source>Romaneio %1 não existe pedidos.</source>
        <translation>Load %1 has no orders.</translation>
    </message>
    <message>
        <source>Erro ao comunicar com o WebHooks </source>
        <translation>Error communicating with the WebHooks </translation>
    </message>
</context>
<context>
    <name>expedicao::TF_CodigoManual</name>
    <message>
        <source>Estorno Manual</source>
        <translation>Manual Reversal</translation>
    </message>
    <message>
        <source>Expedição Manual</source>
        <translation>Manual Shipment</translation>
    </message>
    <message>
        <source>Código de Barras:</source>
        <translation>Barcode:</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ConfiguracaoPorta</name>
    <message>
        <source>Configuração da Porta</source>
        <translation>Port Settings</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Par</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>Ímpar</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Espaço</source>
        <translation>Space</translation>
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
        <translation>Port</translation>
    </message>
    <message>
        <source>Bits por segundo</source>
        <translation>Bits per second</translation>
    </message>
    <message>
        <source>Bits de dados</source>
        <translation>Data bits</translation>
    </message>
    <message>
        <source>Bits de parada</source>
        <translation>Stop bits</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Controle de fluxo</source>
        <translation>Flow control</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_Consult_Form5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ConsultaEstoqueFisico</name>
    <message>
        <source>Consulta Estoque Físico</source>
        <translation>Physical Stock Inquiry</translation>
    </message>
    <message>
        <source>Almoxarifado:</source>
        <translation>Warehouse:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Data Base:</source>
        <translation>Base Date:</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cold Room</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>SIF</source>
        <translation>SIF</translation>
    </message>
    <message>
        <source>CX</source>
        <translation>BX</translation>
    </message>
    <message>
        <source>KG</source>
        <translation>KG</translation>
    </message>
    <message>
        <source>Total CX:</source>
        <translation>Total BX:</translation>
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
        <translation>No data set to edit.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para excluir registros.</source>
        <translation>User not allowed to delete records.</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_EditorRegistro</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Nenhum conjunto de dados para editar.</source>
        <translation>No data set to edit.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para incluir registros.</source>
        <translation>User not allowed to add records.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para alterar registros.</source>
        <translation>User not allowed to change records.</translation>
    </message>
    <message>
        <source>Usuário sem permissão para excluir registros.</source>
        <translation>User not allowed to delete records.</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you want to delete the record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Data changed. Do you want to save the record?</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_EntryGrid2</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Preview</translation>
    </message>
    <message>
        <source>Listagem </source>
        <translation>Listing </translation>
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
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida durante uma gravação.
A operação em andamento será interrompida; nada dela foi gravado.</source>
        <translation>The connection to the database server was lost while saving.
The operation in progress will be stopped; nothing of it was saved.</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida durante uma gravação e restabelecida.
Não se sabe se a gravação foi concluída: verifique-a antes de repeti-la.</source>
        <translation>The connection to the database server was lost while saving and has been restored.
It is not known whether the save completed: check it before repeating it.</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida e restabelecida.
A última operação pode não ter sido concluída: verifique-a e repita-a se for preciso.</source>
        <translation>The connection to the database server was lost and restored.
The last operation may not have completed: check it and repeat it if needed.</translation>
    </message>
    <message>
        <source>A conexão com o servidor de banco de dados foi perdida e não pôde ser restabelecida.
Verifique a rede e o servidor e tente de novo; a última operação pode não ter sido concluída.</source>
        <translation>The connection to the database server was lost and could not be restored.
Check the network and the server and try again; the last operation may not have completed.</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovo</name>
    <message>
        <source>Expedição</source>
        <translation>Shipping</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Placa Veículo</source>
        <translation>Vehicle Plate</translation>
    </message>
    <message>
        <source>Região Venda</source>
        <translation>Sales Region</translation>
    </message>
    <message>
        <source>Vendedor</source>
        <translation>Salesperson</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Pedidos</source>
        <translation>Orders</translation>
    </message>
    <message>
        <source>Expedidos</source>
        <translation>Shipped</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>&amp;Imprimir</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Encerrar &amp;Romaneio</source>
        <translation>End &amp;Load</translation>
    </message>
    <message>
        <source>Encerra o Romaneio Selecionado</source>
        <translation>Ends the Selected Load</translation>
    </message>
    <message>
        <source>&amp;Fechamento</source>
        <translation>&amp;Closing</translation>
    </message>
    <message>
        <source>&amp;Estornar Fechamento</source>
        <translation>&amp;Reverse Closing</translation>
    </message>
    <message>
        <source>&amp;Liberar Carga</source>
        <translation>&amp;Release Load</translation>
    </message>
    <message>
        <source>&amp;Empresa</source>
        <translation>&amp;Company</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Em processo</source>
        <translation>In process</translation>
    </message>
    <message>
        <source>Concluído</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>Espécie de Embarque</source>
        <translation>Shipment Kind</translation>
    </message>
    <message>
        <source>Misto</source>
        <translation>Mixed</translation>
    </message>
    <message>
        <source>Caixas</source>
        <translation>Boxes</translation>
    </message>
    <message>
        <source>Tendal</source>
        <translation>Hanging</translation>
    </message>
    <message>
        <source>Desfazer Encerramento</source>
        <translation>Undo Ending</translation>
    </message>
    <message>
        <source>Desfaz o Encerramento da Expedição do Romaneio Selecionado</source>
        <translation>Undoes the Shipping End of the Selected Load</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovoConsultaClienteSefaz</name>
    <message>
        <source>Consulta Cliente Sefaz</source>
        <translation>Customer Sefaz Query</translation>
    </message>
    <message>
        <source>OPERAÇÃO NÃO PERMITIDA! O Romaneio (</source>
        <translation>OPERATION NOT ALLOWED! The Load (</translation>
    </message>
    <message>
        <source>) possui Cliente(s) Bloqueado(s). </source>
        <translation>) has Blocked Customer(s). </translation>
    </message>
    <message>
        <source>Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Expedição?</source>
        <translation>Some orders could not be queried at Sefaz. Release the Load for Shipping?</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovoDetalhe</name>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibe detalhes</source>
        <translation>Show details</translation>
    </message>
    <message>
        <source>&amp;Informações</source>
        <translation>&amp;Information</translation>
    </message>
    <message>
        <source>Exibe Volume Expedido</source>
        <translation>Show Shipped Volume</translation>
    </message>
    <message>
        <source>I&amp;mpressora</source>
        <translation>P&amp;rinter</translation>
    </message>
    <message>
        <source>Porta da Impressora</source>
        <translation>Printer Port</translation>
    </message>
    <message>
        <source>Estoque &amp;Físico</source>
        <translation>&amp;Physical Stock</translation>
    </message>
    <message>
        <source>Consulta Estoque Físico</source>
        <translation>Physical Stock Inquiry</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Manual</translation>
    </message>
    <message>
        <source>Expedição Manual</source>
        <translation>Manual Shipment</translation>
    </message>
    <message>
        <source>&amp;Encerra Item</source>
        <translation>&amp;Close Item</translation>
    </message>
    <message>
        <source>Encerra Item</source>
        <translation>Close Item</translation>
    </message>
    <message>
        <source>E&amp;stornar</source>
        <translation>Re&amp;verse</translation>
    </message>
    <message>
        <source>Estornar Itens Expedidos</source>
        <translation>Reverse Shipped Items</translation>
    </message>
    <message>
        <source>Pallet's / Ganchos</source>
        <translation>Pallets / Hooks</translation>
    </message>
    <message>
        <source>E&amp;tiqueta Cliente</source>
        <translation>Customer &amp;Label</translation>
    </message>
    <message>
        <source>Imprime Etiqueta Cliente</source>
        <translation>Print Customer Label</translation>
    </message>
    <message>
        <source>Detalhes</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Informações</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Impressora</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Estoque Físico</source>
        <translation>Physical Stock</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Estornar</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>Pallet`s / Ganchos</source>
        <translation>Pallets / Hooks</translation>
    </message>
    <message>
        <source>Etiqueta Cliente</source>
        <translation>Customer Label</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Região Venda</source>
        <translation>Sales Region</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Modo Embarque</source>
        <translation>Loading Mode</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Balança</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Leitura de Pallets</source>
        <translation>Pallet Reading</translation>
    </message>
    <message>
        <source>Imprimir Etiqueta</source>
        <translation>Print Label</translation>
    </message>
    <message>
        <source>Pesagem Automática</source>
        <translation>Automatic Weighing</translation>
    </message>
    <message>
        <source>Imprime Etq. Cliente</source>
        <translation>Print Cust. Label</translation>
    </message>
    <message>
        <source>Linha</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>&amp;Balança</source>
        <translation>&amp;Scale</translation>
    </message>
    <message>
        <source>&amp;Leitor</source>
        <translation>&amp;Reader</translation>
    </message>
    <message>
        <source>&amp;Paralização</source>
        <translation>&amp;Stoppage</translation>
    </message>
    <message>
        <source>&amp;Última Etiqueta</source>
        <translation>&amp;Last Label</translation>
    </message>
    <message>
        <source>Código de Barra</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Manual &lt;F10&gt;</source>
        <translation>Manual &lt;F10&gt;</translation>
    </message>
    <message>
        <source>Leitura de Etiqueta &lt;F4&gt;</source>
        <translation>Label Reading &lt;F4&gt;</translation>
    </message>
    <message>
        <source>Carcaça</source>
        <translation>Carcass</translation>
    </message>
    <message>
        <source>Modo Estorno</source>
        <translation>Reversal Mode</translation>
    </message>
    <message>
        <source>Etiqueta Expedida</source>
        <translation>Label Shipped</translation>
    </message>
    <message>
        <source>Etiquetas Lidas </source>
        <translation>Labels Read </translation>
    </message>
    <message>
        <source>&amp;Zerar Contador</source>
        <translation>&amp;Reset Counter</translation>
    </message>
    <message>
        <source>Confirma</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Desativa</source>
        <translation>Deactivate</translation>
    </message>
    <message>
        <source>Fixar</source>
        <translation>Fix</translation>
    </message>
    <message>
        <source>Peso Confirmado!</source>
        <translation>Weight Confirmed!</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Tara</source>
        <translation>Tare</translation>
    </message>
    <message>
        <source>Peças</source>
        <translation>Pieces</translation>
    </message>
    <message>
        <source>Pedidos </source>
        <translation>Orders </translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Número Pedido</source>
        <translation>Order Number</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Representante</source>
        <translation>Representative</translation>
    </message>
    <message>
        <source> Produtos </source>
        <translation> Products </translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Expedido</source>
        <translation>Shipped</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>Qtde Total</source>
        <translation>Total Qty</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Total Weight</translation>
    </message>
    <message>
        <source> Composição </source>
        <translation> Composition </translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Em processo</source>
        <translation>In process</translation>
    </message>
    <message>
        <source>Concluído</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>Liberado</source>
        <translation>Released</translation>
    </message>
    <message>
        <source> Compostos </source>
        <translation> Composed </translation>
    </message>
    <message>
        <source>Com Restrição</source>
        <translation>Restricted</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Romaneio (total)</source>
        <translation>Load (total)</translation>
    </message>
    <message>
        <source>Carregado</source>
        <translation>Loaded</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Placa </source>
        <translation>Plate </translation>
    </message>
    <message>
        <source>Capacidade</source>
        <translation>Capacity</translation>
    </message>
    <message>
        <source>Liberar para Faturamento</source>
        <translation>Release for Invoicing</translation>
    </message>
    <message>
        <source>Importar Arquivo</source>
        <translation>Import File</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Desativar - F6</source>
        <translation>Disable - F6</translation>
    </message>
    <message>
        <source>Ativar - F6</source>
        <translation>Enable - F6</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovoDetalheImpressora</name>
    <message>
        <source>Impressora</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Porta Impressora</source>
        <translation>Printer Port</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovoDetalheItens</name>
    <message>
        <source>Detalhes Itens Expedidos</source>
        <translation>Shipped Items Details</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Box Number</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Código Barra</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Quantidade Total</source>
        <translation>Total Quantity</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Total Weight</translation>
    </message>
    <message>
        <source>Peso Médio</source>
        <translation>Average Weight</translation>
    </message>
    <message>
        <source>Quantidade Restante</source>
        <translation>Remaining Quantity</translation>
    </message>
    <message>
        <source>Peso Restante</source>
        <translation>Remaining Weight</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovoDetalheQtdeEstorno</name>
    <message>
        <source>Quantidade para Estorno</source>
        <translation>Quantity to reverse</translation>
    </message>
    <message>
        <source>Quantidade Estorno</source>
        <translation>Reversal quantity</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>A Quantidade Informada Excede a quantidade Total de Etiquetas expedidas!</source>
        <translation>The quantity entered exceeds the total of shipped labels!</translation>
    </message>
    <message>
        <source>A Quantidade Informada deve ser maior que zero!</source>
        <translation>The quantity entered must be greater than zero!</translation>
    </message>
    <message>
        <source>Motivo do estorno não informado!</source>
        <translation>Reversal reason not entered!</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovoImprimeEtiquetaCliente</name>
    <message>
        <source>Impressão Etiquetas Cliente</source>
        <translation>Customer Label Printing</translation>
    </message>
    <message>
        <source>Código Cliente</source>
        <translation>Customer Code</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Qtde Etiqueta</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Número Etiqueta</source>
        <translation>Label Number</translation>
    </message>
    <message>
        <source>&amp;Carregar GRF</source>
        <translation>&amp;Load GRF</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovoJustificativaLiberacaoCarga</name>
    <message>
        <source>Justificativa Liberação Carga Máxima</source>
        <translation>Maximum Load Release Justification</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirm</translation>
    </message>
    <message>
        <source>Confirmar Liberação de Carga Máxia Expedição</source>
        <translation>Confirm Maximum Load Release for Shipping</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Placa do Veículo</source>
        <translation>Vehicle Plate</translation>
    </message>
    <message>
        <source>Tara Veículo</source>
        <translation>Vehicle Tare</translation>
    </message>
    <message>
        <source>Capacidade</source>
        <translation>Capacity</translation>
    </message>
    <message>
        <source>Carregado</source>
        <translation>Loaded</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>ATENÇÃO! O Motivo da Liberação deverá conter no mínimo 20 caracteres. Por favor verifique.</source>
        <translation>ATTENTION! The Release Reason must contain at least 20 characters. Please check.</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovoRelatorio</name>
    <message>
        <source>Relatório Expedição</source>
        <translation>Shipment Report</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Imprime Critério Expedição</source>
        <translation>Print Shipping Criteria</translation>
    </message>
    <message>
        <source>Imprime Linhas para Observação por Pedido</source>
        <translation>Print Note Lines per Order</translation>
    </message>
    <message>
        <source>&lt; Todas &gt; </source>
        <translation>&lt; All &gt; </translation>
    </message>
    <message>
        <source>&lt; Todos &gt;</source>
        <translation>&lt; All &gt;</translation>
    </message>
    <message>
        <source>Empresa: </source>
        <translation>Company: </translation>
    </message>
    <message>
        <source>Montando o relatório...</source>
        <translation>Building the report...</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoNovoRomaneioDetalhe</name>
    <message>
        <source>Detalhes Romaneio</source>
        <translation>Load details</translation>
    </message>
    <message>
        <source>&amp;Data</source>
        <translation>&amp;Date</translation>
    </message>
    <message>
        <source>Data Saída</source>
        <translation>Departure date</translation>
    </message>
    <message>
        <source>&amp;Transportadora</source>
        <translation>&amp;Carrier</translation>
    </message>
    <message>
        <source>&amp;Veículo</source>
        <translation>&amp;Vehicle</translation>
    </message>
    <message>
        <source>&amp;Placa</source>
        <translation>&amp;Plate</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>&amp;Marca</source>
        <translation>&amp;Make</translation>
    </message>
    <message>
        <source>Placa Carreta 1</source>
        <translation>Trailer plate 1</translation>
    </message>
    <message>
        <source>Placa Carreta 2</source>
        <translation>Trailer plate 2</translation>
    </message>
    <message>
        <source>Terceiros</source>
        <translation>Third party</translation>
    </message>
    <message>
        <source>Próprio</source>
        <translation>Own</translation>
    </message>
    <message>
        <source>Transporte</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>Frete por Conta</source>
        <translation>Freight paid by</translation>
    </message>
    <message>
        <source>M&amp;otorista</source>
        <translation>Dr&amp;iver</translation>
    </message>
    <message>
        <source>Entregador &amp;1</source>
        <translation>Deliverer &amp;1</translation>
    </message>
    <message>
        <source>Entregador &amp;2</source>
        <translation>Deliverer &amp;2</translation>
    </message>
    <message>
        <source>&amp;Lacre</source>
        <translation>&amp;Seal</translation>
    </message>
    <message>
        <source>Horário Lacre</source>
        <translation>Seal time</translation>
    </message>
    <message>
        <source>Carregamento</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Certificado</source>
        <translation>Certificate</translation>
    </message>
    <message>
        <source>Qtde Ganchos</source>
        <translation>Hook count</translation>
    </message>
    <message>
        <source>Qtde Pallets</source>
        <translation>Pallet count</translation>
    </message>
    <message>
        <source>&amp;Setor Entrega</source>
        <translation>Delivery &amp;sector</translation>
    </message>
    <message>
        <source>Pesa&amp;gem</source>
        <translation>Wei&amp;ghing</translation>
    </message>
    <message>
        <source>Pedido CT-e</source>
        <translation>CT-e order</translation>
    </message>
    <message>
        <source>Selo Fiscal</source>
        <translation>Tax stamp</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Dígito</source>
        <translation>Digit</translation>
    </message>
    <message>
        <source>Container</source>
        <translation>Container</translation>
    </message>
    <message>
        <source>Lacre Agência</source>
        <translation>Agency seal</translation>
    </message>
    <message>
        <source>Lacre Navio</source>
        <translation>Ship seal</translation>
    </message>
    <message>
        <source>Lacre Inspeção</source>
        <translation>Inspection seal</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Chegada</source>
        <translation>Arrival</translation>
    </message>
    <message>
        <source>C.N.P.J.</source>
        <translation>Tax ID</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total value</translation>
    </message>
    <message>
        <source>&amp;Carga</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>CSN</source>
        <translation>CSN</translation>
    </message>
    <message>
        <source>Ce&amp;rtificado Sanitário Nacional</source>
        <translation>National sanitary ce&amp;rtificate</translation>
    </message>
    <message>
        <source>Quantidade de Pedidos : </source>
        <translation>Number of orders : </translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>Entregador</source>
        <translation>Deliverer</translation>
    </message>
    <message>
        <source>Setor de Entrega</source>
        <translation>Delivery sector</translation>
    </message>
    <message>
        <source>Não existe nenhum registro para ser excluído!</source>
        <translation>There is no record to delete!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoParalisacao</name>
    <message>
        <source>Paralisação</source>
        <translation>Stoppage</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Fecha</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>F3 pesquisa, F4 cadastro de motivos</source>
        <translation>F3 search, F4 reason register</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ExpedicaoPlaca</name>
    <message>
        <source>Placa</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Digite a Placa do Veículo:</source>
        <translation>Enter the Vehicle Plate:</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_Expedidos</name>
    <message>
        <source>Expedidos</source>
        <translation>Shipped</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Total Expedido</source>
        <translation>Total Shipped</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_FiltroGlobal</name>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Campos disponíveis</source>
        <translation>Available fields</translation>
    </message>
    <message>
        <source>Critério</source>
        <translation>Criteria</translation>
    </message>
    <message>
        <source>&amp;Limpar</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>Operadores</source>
        <translation>Operators</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>E</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>OR</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection Criteria</translation>
    </message>
    <message>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation>&amp;Add &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Remove</translation>
    </message>
    <message>
        <source>Decrescente</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>Classificar por</source>
        <translation>Sort by</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Classification</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_ImpressaoEtiquetaInternaGRF</name>
    <message>
        <source>Impressão Etiquetas GRF</source>
        <translation>GRF Label Printing</translation>
    </message>
    <message>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Envia .GRF para a Impressora</source>
        <translation>Sends .GRF to the Printer</translation>
    </message>
    <message>
        <source>&amp;Porta</source>
        <translation>&amp;Port</translation>
    </message>
    <message>
        <source>Código Pacote</source>
        <translation>Package Code</translation>
    </message>
    <message>
        <source>Descrição Pacote</source>
        <translation>Package Description</translation>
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
    <message>
        <source>Pacotes</source>
        <translation>Packages</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Layouts Utilizados</source>
        <translation>Layouts Used</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_MensagemExpedicaoNovo</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Opções :</source>
        <translation>Options :</translation>
    </message>
    <message>
        <source>Não aceita o produto e Continua ?</source>
        <translation>Refuse the product and Continue ?</translation>
    </message>
    <message>
        <source>Não aceita o produto e Encerra ?</source>
        <translation>Refuse the product and End ?</translation>
    </message>
    <message>
        <source>Aceita o produto e Encerra ?</source>
        <translation>Accept the product and End ?</translation>
    </message>
    <message>
        <source>O peso desse produto atingiu o limite mínimo ! </source>
        <translation>The weight of this product reached the minimum limit ! </translation>
    </message>
    <message>
        <source>Deseja Continuar ?</source>
        <translation>Do you want to Continue ?</translation>
    </message>
    <message>
        <source>Deseja Encerrar ?</source>
        <translation>Do you want to End ?</translation>
    </message>
    <message>
        <source>Este produto não pertence a este Pedido !</source>
        <translation>This product does not belong to this Order !</translation>
    </message>
    <message>
        <source>Deseja Cancelar ?</source>
        <translation>Do you want to Cancel ?</translation>
    </message>
    <message>
        <source>Deseja substituir este produto por outro ?</source>
        <translation>Do you want to replace this product with another ?</translation>
    </message>
    <message>
        <source>A quantidade total desse produto já foi atingida !</source>
        <translation>The total quantity of this product has already been reached !</translation>
    </message>
    <message>
        <source>Deseja liberar expedição deste produto ?</source>
        <translation>Do you want to release the shipping of this product ?</translation>
    </message>
    <message>
        <source>Peso menor que o mínimo ou maior que o máximo permitido! </source>
        <translation>Weight below the minimum or above the maximum allowed! </translation>
    </message>
    <message>
        <source>Aceita o produto e Continua ?</source>
        <translation>Accept the product and Continue ?</translation>
    </message>
    <message>
        <source>O produto lido na etiqueta é diferente do informado</source>
        <translation>The product read on the label differs from the one given</translation>
    </message>
    <message>
        <source>Retorna</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Peso da carga atingiu a Capacidade do veículo</source>
        <translation>The load weight reached the vehicle's Capacity</translation>
    </message>
    <message>
        <source>Voltar</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Liberar carga</source>
        <translation>Release load</translation>
    </message>
    <message>
        <source>O Arquivo importado possue erros !</source>
        <translation>The imported File has errors !</translation>
    </message>
    <message>
        <source>Exibir relatório de erros ?</source>
        <translation>Show error report ?</translation>
    </message>
    <message>
        <source>Cancelar operação ?</source>
        <translation>Cancel operation ?</translation>
    </message>
    <message>
        <source>O peso desse produto ultrapassou o limite máximo! </source>
        <translation>The weight of this product exceeded the maximum limit! </translation>
    </message>
    <message>
        <source>A quantidade desse produto ultrapassou o limite máximo! </source>
        <translation>The quantity of this product exceeded the maximum limit! </translation>
    </message>
    <message>
        <source> Quantia Pedida : </source>
        <translation> Quantity Ordered : </translation>
    </message>
    <message>
        <source> Quantia Expedida : </source>
        <translation> Quantity Shipped : </translation>
    </message>
    <message>
        <source> Quantia Mínima : </source>
        <translation> Minimum Quantity : </translation>
    </message>
    <message>
        <source> Quantia Máxima : </source>
        <translation> Maximum Quantity : </translation>
    </message>
    <message>
        <source> Código : </source>
        <translation> Code : </translation>
    </message>
    <message>
        <source> Produto : </source>
        <translation> Product : </translation>
    </message>
    <message>
        <source> Peso : </source>
        <translation> Weight : </translation>
    </message>
    <message>
        <source> Data : </source>
        <translation> Date : </translation>
    </message>
</context>
<context>
    <name>expedicao::TF_MensagemExpedicaoNovoDetalheEtiqueta</name>
    <message>
        <source>Detalhes das Etiquetas</source>
        <translation>Label Details</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Qtde Etiqueta</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Peso Total</source>
        <translation>Total Weight</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>*Não estão sendo consideradas etiquetas com Data Validade vencida</source>
        <translation>*Labels past their expiry date are not counted</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_MotivoParalisacao</name>
    <message>
        <source>Motivos para Paralisação do Embarque</source>
        <translation>Shipment Stoppage Reasons</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_MotivoParalisacaoDetalhe</name>
    <message>
        <source>Motivo Paralisação Detalhe</source>
        <translation>Stoppage Reason Detail</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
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
    <name>expedicao::TF_PortaImpressao</name>
    <message>
        <source>Porta Impressão</source>
        <translation>Print Port</translation>
    </message>
    <message>
        <source>Confirma a Porta de Impressão</source>
        <translation>Confirms the Print Port</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>A porta de impressão não foi selecionada!</source>
        <translation>The print port was not selected!</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_Print_Form</name>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Preview</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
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
    <name>expedicao::TF_Single_Form</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>expedicao::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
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
<context>
    <name>expedicao::TFilter</name>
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
    <name>expedicao::TFilter5</name>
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
    <name>expedicao::relatorio</name>
    <message>
        <source>Expedição - Romaneio: </source>
        <translation>Shipping - Load: </translation>
    </message>
    <message>
        <source>Família:</source>
        <translation>Family:</translation>
    </message>
    <message>
        <source>Grupo:</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>Página: %1 de %2</source>
        <translation>Page: %1 of %2</translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation>User: </translation>
    </message>
    <message>
        <source>Motorista:</source>
        <translation>Driver:</translation>
    </message>
    <message>
        <source>Placa Veículo</source>
        <translation>Vehicle Plate</translation>
    </message>
    <message>
        <source>Critérios de Expedição</source>
        <translation>Shipping Criteria</translation>
    </message>
    <message>
        <source>Observação:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>Hora Chegada:     _____:_____:_____</source>
        <translation>Arrival Time:     _____:_____:_____</translation>
    </message>
    <message>
        <source>Hora Saída:     _____:_____:_____</source>
        <translation>Departure Time:     _____:_____:_____</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Total (Unidades)</source>
        <translation>Total (Units)</translation>
    </message>
    <message>
        <source>Total (Quilos)</source>
        <translation>Total (Kilograms)</translation>
    </message>
    <message>
        <source>Caixa</source>
        <translation>Box</translation>
    </message>
    <message>
        <source>Total Caixas</source>
        <translation>Total Boxes</translation>
    </message>
    <message>
        <source>Peça</source>
        <translation>Piece</translation>
    </message>
    <message>
        <source>Total Peças</source>
        <translation>Total Pieces</translation>
    </message>
    <message>
        <source>Romaneio:</source>
        <translation>Load:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Pedidos:</source>
        <translation>Orders:</translation>
    </message>
    <message>
        <source>Placa:</source>
        <translation>Plate:</translation>
    </message>
    <message>
        <source>Hora Saída:</source>
        <translation>Departure Time:</translation>
    </message>
    <message>
        <source>Agente:</source>
        <translation>Agent:</translation>
    </message>
    <message>
        <source>UF:</source>
        <translation>State:</translation>
    </message>
    <message>
        <source>Cidade:</source>
        <translation>City:</translation>
    </message>
    <message>
        <source>Entregador 1:</source>
        <translation>Deliverer 1:</translation>
    </message>
    <message>
        <source>Entregador 2:</source>
        <translation>Deliverer 2:</translation>
    </message>
    <message>
        <source>Transportadora:</source>
        <translation>Carrier:</translation>
    </message>
    <message>
        <source>Resumo por Produto</source>
        <translation>Summary by Product</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Grand Total</translation>
    </message>
</context>
</TS>
