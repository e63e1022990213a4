/*
 * Shows the shipment detail of one load and turns the operator's input into calls on the session
 * object, which holds the state and takes the decisions. Input goes to sessao_, leitura_, captura_
 * or leitor_; the session signals telaAlterada and AplicaTela copies its whole state back into the
 * widgets. The flag aplicando_ is set during that copy, so that handlers which store a choice
 * don't take it for input. The constructor builds widgets, reading and devices in that order
 * before the first AplicaTela, and FormShow fills the station's lists and starts the devices.
 * Closing the window ends the session's work first and then shuts the devices.
 */
#include "detail/janelas/TF_ExpedicaoNovoDetalhe.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/Guard.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/Query.h"
#include "detail/LeituraCodigo.h"
#include "detail/LigacaoDispositivos.h"
#include "detail/janelas/DetalheEtiqueta.h"
#include "devices/CapturaPeso.h"
#include "devices/LeitorCodigo.h"
#include "framework/ConsultaEstoqueFisico.h"
#include "loads/janelas/DialogosExpedicao.h"
#include "loads/janelas/MensagemExpedicao.h"

namespace expedicao {

namespace {
// A null database value counts as 0 here, so sums and labels need no null check of their own.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Number patterns for FormataNumero: three decimals for weights, none for unit counts and one for
// the vehicle's figures.
const QString kPeso = QStringLiteral(",0.000");
const QString kUnidade = QStringLiteral(",0");
const QString kVeiculo = QStringLiteral(",0.0");

// Common set-up of the three grids. Whole rows are selected, one at a time, because the session
// follows the current row; editing is off because values change through the session.
QTableView* criarGrade(QWidget* pai, const QString& nome) {
    auto* g = new QTableView(pai);
    g->setObjectName(nome);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    ColunasCabemTitulos(g);
    return g;
}

// Shows only the titled columns of a grid, in the order given (whatever the query's order).
void mostrarTitulados(QTableView* grade, const DataSetEdicao* dados, const QStringList& titulados) {
    // Column i of the query is taken to be column i of the model, so the names found here can
    // address the header's sections directly.
    const QStringList& colunas = dados->colunas();
    for (int i = 0; i < colunas.size(); ++i)
        grade->setColumnHidden(i, !titulados.contains(colunas.at(i), Qt::CaseInsensitive));
    // Sections are moved on the header alone; the model keeps the query's order. With query
    // columns a, b, c and the titles c, a, the first pass moves c to place 0 (c, a, b) and the
    // second finds a already at place 1; b is hidden.
    QHeaderView* cabecalho = grade->horizontalHeader();
    int destino = 0;
    for (const QString& nome : titulados) {
        for (int i = 0; i < colunas.size(); ++i) {
            if (colunas.at(i).compare(nome, Qt::CaseInsensitive) != 0) continue;
            // The section is looked up by its present visual place, since earlier moves have
            // shifted it. The target advances only for a name that was found, so a title missing
            // from the query leaves no gap, and a repeated call changes nothing.
            cabecalho->moveSection(cabecalho->visualIndex(i), destino++);
            break;
        }
    }
}
}  // namespace

// --- grid colours --------------------------------------------------------------------------------

DelegadoCorDetalhe::DelegadoCorDetalhe(SessaoDetalhe* sessao, Grade grade, QObject* parent)
    : QStyledItemDelegate(parent), sessao_(sessao), grade_(grade) {}

// Runs for each cell as it is painted. The base class fills the option first; then the row's
// colour is asked from the session and, for the columns named below, the text is replaced by a
// formatted number. The model's values stay untouched.
void DelegadoCorDetalhe::initStyleOption(QStyleOptionViewItem* opcao,
                                         const QModelIndex& indice) const {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const int linha = indice.row();
    CorLinha cor = CorLinha::Preta;
    // The orders' dataset is the starting value; the two other grids replace it in their case, so
    // that the column names below are read from the grid's own query.
    const DataSetEdicao* dados = sessao_->Q_Pedidos();
    switch (grade_) {
        case Grade::Pedidos:
            cor = sessao_->corPedido(linha);
            break;
        case Grade::Itens:
            dados = sessao_->Q_Itens();
            cor = sessao_->corItem(linha);
            if (sessao_->itemComposto(linha))
                opcao->backgroundBrush = QApplication::palette().brush(QPalette::ToolTipBase);
            break;
        case Grade::Composicao:
            dados = sessao_->Q_Composicao();
            cor = sessao_->corComposicao(linha);
            break;
    }
    // White text is used only on a selected row of an active or focused view. When the window
    // loses activity the selected row goes back to its state colour.
    const bool selecionada =
        (opcao->state & QStyle::State_Selected) &&
        (opcao->state & QStyle::State_HasFocus || opcao->state & QStyle::State_Active);
    const QColor c = selecionada ? QColor(Qt::white) : corDaLinha(cor);
    // Both roles are set because Qt's styles draw a selected cell with HighlightedText and the
    // others with Text.
    opcao->palette.setColor(QPalette::Text, c);
    opcao->palette.setColor(QPalette::HighlightedText, selecionada ? QColor(Qt::white) : c);

    // Display formats: weights ",0.000", unit counts ",0".
    const QString coluna = dados->colunas().value(indice.column()).toLower();
    const QVariant v = indice.data();
    // A text value also passes canConvert, so this check only keeps null and unconvertible cells
    // away; it is the column name that decides whether a number format is applied.
    if (v.isNull() || !v.canConvert<double>()) return;
    QString formato;
    if (grade_ == Grade::Itens) {
        // The unit of the item decides for three columns. For a row with "U", pesado is shown as a
        // whole count while peso_total still has three decimals; for another unit pesado has three
        // decimals too.
        const bool unidade =
            dados->valor(linha, dados->colunas().indexOf(QStringLiteral("tipo_unidade_medida")))
                .toString() == QLatin1String("U");
        if (coluna == QLatin1String("pesado") || coluna == QLatin1String("quantidade_pedido") ||
            coluna == QLatin1String("restante"))
            formato = unidade ? kUnidade : kPeso;
        else if (coluna == QLatin1String("quantidade_total"))
            formato = kUnidade;
        else if (coluna == QLatin1String("peso_total"))
            formato = kPeso;
    } else if (grade_ == Grade::Composicao && coluna.startsWith(QLatin1String("quantidade_"))) {
        formato = kPeso;
    }
    if (!formato.isEmpty()) opcao->text = FormataNumero(v.toDouble(), formato);
}

// --- the window ----------------------------------------------------------------------------------

TF_ExpedicaoNovoDetalhe::TF_ExpedicaoNovoDetalhe(ContextoExpedicao* contexto, QWidget* parent)
    : TF_Single_Form(parent), sessao_(new SessaoDetalhe(contexto, this)) {
    setObjectName(QStringLiteral("F_ExpedicaoNovoDetalhe"));
    // The order matters: montarLeitura needs EditCodBarra and ConectaDispositivos needs
    // AreaPesagem, both made by montar, and AplicaTela reads captura_ at its end, which
    // ConectaDispositivos creates. The handlers set up in montar use leitura_ and captura_ only
    // when they run, so these may come later.
    montar();
    montarLeitura();
    ConectaDispositivos();
    conectar(sessao_, &SessaoDetalhe::telaAlterada, this, [this] { AplicaTela(); });
    conectar(sessao_, &SessaoDetalhe::focoCodigo, this, [this] {
        if (EditCodBarra->isVisibleTo(this) && EditCodBarra->isEnabled()) EditCodBarra->setFocus();
    });
    // The signals are connected by now, so changes made in FormCreate already reach the widgets.
    // The call to AplicaTela after it shows the state even if no change was signalled.
    executarProtegido(this, [this] { sessao_->FormCreate(); });
    AplicaTela();
}

TF_ExpedicaoNovoDetalhe::~TF_ExpedicaoNovoDetalhe() {
    // The registered pointer must not outlive the window. It is taken back only while it still
    // names this window, so one registered by another window since then is kept.
    if (fonteMensagem() == this) definirFonteMensagem(nullptr);
}

// Builds the widgets and connects those that need only the session. It runs once, from the
// constructor, and leaves most visibility and texts to AplicaTela.
void TF_ExpedicaoNovoDetalhe::montar() {
    resize(1024, 720);
    // Buttons whose handlers come with the booking, reversal, weighing, readers, labels and
    // pallets do nothing until those are connected.
    auto nada = [] {};
    b_detalhe = CriarAcao(QStringLiteral("b_detalhe"), tr("&Detalhes"), {}, [this] {
        // With no item there is nothing to detail, and the values read below would have no current
        // row to come from.
        if (sessao_->Q_Itens()->quantidade() == 0) return;
        TF_ExpedicaoNovoDetalheItens d(this);
        d.Abrir(num(sessao_->item(QStringLiteral("sequencial_item_pedido"))),
                sessao_->item(QStringLiteral("codigo_descricao_produto")).toString(),
                sessao_->item(QStringLiteral("tipo_unidade_medida")).toString(),
                num(sessao_->item(QStringLiteral("restante"))));
        interacao().exibirModal(d);
    });
    b_detalhe->setToolTip(tr("Exibe detalhes"));
    SpeedButton1 = CriarAcao(QStringLiteral("SpeedButton1"), tr("&Informações"), {}, [this] {
        TF_Expedidos d(this);
        // The load is set before Abrir, so that it is in place when Abrir runs.
        d.vSequencialRomaneio = num(sessao_->SequencialRomaneio());
        d.Abrir();
        interacao().exibirModal(d);
    });
    SpeedButton1->setToolTip(tr("Exibe Volume Expedido"));
    b_impressora = CriarAcao(QStringLiteral("b_impressora"), tr("I&mpressora"), {}, nada);
    b_impressora->setToolTip(tr("Porta da Impressora"));
    B_EstoqueFisico =
        CriarAcao(QStringLiteral("B_EstoqueFisico"), tr("Estoque &Físico"), {}, [this] {
            // The product of the product field, in the default warehouse, at the server's time.
            TF_ConsultaEstoqueFisico consulta(this);
            consulta.dData_Base = DataHoraServidor();
            consulta.nAlmoxarifado =
                sessao_->parametroVenda(QStringLiteral("almoxarifado_padrao")).toLongLong();
            // min() gives one row in each case: the lowest sequence when several products share
            // the code, and null when none has it, which toLongLong turns into 0. An empty product
            // field is asked as code 0.
            consulta.nProduto =
                db::valorUnico(
                    QString::fromLatin1(db::kDataBase),
                    QStringLiteral("SELECT min(sequencial_produto) FROM vorta_ven.produto "
                                   "WHERE codigo_produto = :CODIGO"),
                    {{QStringLiteral("CODIGO"), sessao_->tela().codigo.produtoCodigo.toLongLong()}})
                    .toLongLong();
            interacao().exibirModal(consulta);
        });
    B_EstoqueFisico->setToolTip(tr("Consulta Estoque Físico"));
    B_Manual = CriarAcao(QStringLiteral("B_Manual"), tr("&Manual"), {}, [this] {
        // The permission is read again: the manual entry opens only for a permitted user.
        leitura_->B_ManualClick();
    });
    B_Manual->setToolTip(tr("Expedição Manual"));
    B_Encerra = CriarAcao(QStringLiteral("B_Encerra"), tr("&Encerra Item"), {}, nada);
    B_Encerra->setToolTip(tr("Encerra Item"));
    // The session switches between shipping and reversal. The new caption and the "Modo Estorno"
    // notice come back through AplicaTela.
    B_Processo = CriarAcao(QStringLiteral("B_Processo"), tr("E&stornar"), {},
                           [this] { sessao_->B_ProcessoClick(); });
    B_Processo->setToolTip(tr("Estornar Itens Expedidos"));
    btnPalletsGanchos =
        CriarAcao(QStringLiteral("btnPalletsGanchos"), tr("Pallet's / Ganchos"), {}, nada);
    btnEtiquetaCliente =
        CriarAcao(QStringLiteral("btnEtiquetaCliente"), tr("E&tiqueta Cliente"), {}, nada);
    btnEtiquetaCliente->setToolTip(tr("Imprime Etiqueta Cliente"));
    // The popup entries carry the captions without accelerators.
    const QList<QPair<QAction*, QString>> popup = {
        {b_detalhe, tr("Detalhes")},
        {SpeedButton1, tr("Informações")},
        {b_impressora, tr("Impressora")},
        {B_EstoqueFisico, tr("Estoque Físico")},
        {B_Manual, tr("Manual")},
        {B_Encerra, tr("Encerra Item")},
        {B_Processo, tr("Estornar")},
        {btnPalletsGanchos, tr("Pallet`s / Ganchos")},
        {btnEtiquetaCliente, tr("Etiqueta Cliente")},
    };
    // The menu is emptied before it is filled with this window's entries, which is why Salir is
    // appended again after the loop.
    Popup()->clear();
    for (const auto& [acao, texto] : popup) {
        QAction* entrada = Popup()->addAction(texto);
        entrada->setObjectName(acao->objectName() + QStringLiteral("_popup"));
        // An entry fires the toolbar action rather than holding a handler of its own, so both ways
        // do the same and a disabled action stays without effect.
        connect(entrada, &QAction::triggered, acao, &QAction::trigger);
        connect(acao, &QAction::enabledChanged, entrada, &QAction::setEnabled);
        // visibleChanged carries no value, unlike enabledChanged, so the handler asks the action
        // itself. AplicaTela therefore only has to switch the actions and the entries follow.
        connect(acao, &QAction::visibleChanged, entrada,
                [entrada, acao] { entrada->setVisible(acao->isVisible()); });
    }
    Popup()->addAction(Salir);

    auto* corpo = new QWidget(this);
    // Rows of the layout: 0 header, 1 reading, 2 weighing, 3 grids, 4 legend, 5 totals. Only row 3
    // uses its two columns separately, with the orders on the left and the items above their
    // composition on the right; the others span both.
    auto* layout = new QGridLayout(corpo);
    Corpo()->addWidget(corpo);

    // Header: the load and the reading controls.
    auto* cabecalho = new QHBoxLayout;
    LabelRomaneio = new QLabel(corpo);
    LabelRegiao = new QLabel(corpo);
    LabelPlaca = new QLabel(corpo);
    cabecalho->addWidget(new QLabel(tr("Romaneio"), corpo));
    cabecalho->addWidget(LabelRomaneio);
    cabecalho->addWidget(new QLabel(tr("Região Venda"), corpo));
    cabecalho->addWidget(LabelRegiao);
    cabecalho->addWidget(new QLabel(tr("Placa"), corpo));
    cabecalho->addWidget(LabelPlaca);
    GrupoModoEmbarque = new QGroupBox(tr("Modo Embarque"), corpo);
    auto* modo = new QHBoxLayout(GrupoModoEmbarque);
    rbEmbarqueLeitor = new QRadioButton(tr("Leitor"), GrupoModoEmbarque);
    rbEmbarqueLeitor->setObjectName(QStringLiteral("rbEmbarqueLeitor"));
    rbEmbarqueBalanca = new QRadioButton(tr("Balança"), GrupoModoEmbarque);
    rbEmbarqueBalanca->setObjectName(QStringLiteral("rbEmbarqueBalanca"));
    // Checked before the toggled handlers are connected further down, so this starting state does
    // not count as a choice of the operator.
    rbEmbarqueLeitor->setChecked(true);
    modo->addWidget(rbEmbarqueLeitor);
    modo->addWidget(rbEmbarqueBalanca);
    cabecalho->addWidget(GrupoModoEmbarque);
    cbLeituraDePallets = new QCheckBox(tr("Leitura de Pallets"), corpo);
    cbImprimeEtqAut = new QCheckBox(tr("Imprimir Etiqueta"), corpo);
    cbPesaAutomatico = new QCheckBox(tr("Pesagem Automática"), corpo);
    cbImprimeEtiquetaCliente = new QCheckBox(tr("Imprime Etq. Cliente"), corpo);
    for (QCheckBox* c :
         {cbLeituraDePallets, cbImprimeEtqAut, cbPesaAutomatico, cbImprimeEtiquetaCliente})
        cabecalho->addWidget(c);
    LabelLinha = new QLabel(tr("Linha"), corpo);
    DBLookupLinhaProducao = new QComboBox(corpo);
    DBLookupLinhaProducao->setObjectName(QStringLiteral("DBLookupLinhaProducao"));
    cabecalho->addWidget(LabelLinha);
    cabecalho->addWidget(DBLookupLinhaProducao);
    cabecalho->addWidget(new QLabel(tr("Balança"), corpo));
    cmbBalanca = new QComboBox(corpo);
    cmbBalanca->setObjectName(QStringLiteral("cmbBalanca"));
    cabecalho->addWidget(cmbBalanca);
    B_Porta_Balanca = new QPushButton(tr("&Balança"), corpo);
    B_Porta = new QPushButton(tr("&Leitor"), corpo);
    B_Paralisacao = new QPushButton(tr("&Paralização"), corpo);
    B_UltimaEtiqueta = new QPushButton(tr("&Última Etiqueta"), corpo);
    for (QPushButton* b : {B_Porta_Balanca, B_Porta, B_Paralisacao, B_UltimaEtiqueta}) {
        // A click on these buttons leaves the keyboard focus where it was. If they took it, the
        // next code from a keyboard-emulating reader would miss EditCodBarra.
        b->setFocusPolicy(Qt::NoFocus);
        cabecalho->addWidget(b);
    }
    layout->addLayout(cabecalho, 0, 0, 1, 2);

    // Reading area.
    auto* leitura = new QHBoxLayout;
    PanelCodBarra = new QFrame(corpo);
    auto* codigo = new QHBoxLayout(PanelCodBarra);
    LabelCodBarra = new QLabel(tr("Código de Barra"), PanelCodBarra);
    EditCodBarra = new QLineEdit(PanelCodBarra);
    EditCodBarra->setObjectName(QStringLiteral("EditCodBarra"));
    codigo->addWidget(LabelCodBarra);
    codigo->addWidget(EditCodBarra);
    leitura->addWidget(PanelCodBarra);
    panel_rastreabilidade = new QFrame(corpo);
    auto* rastreio = new QHBoxLayout(panel_rastreabilidade);
    CheckBoxManual = new QCheckBox(tr("Manual <F10>"), panel_rastreabilidade);
    CheckBox_LerEtiqueta = new QCheckBox(tr("Leitura de Etiqueta <F4>"), panel_rastreabilidade);
    Edit_Carcaca = new QLineEdit(panel_rastreabilidade);
    Edit_Carcaca->setObjectName(QStringLiteral("Edit_Carcaca"));
    rastreio->addWidget(CheckBoxManual);
    rastreio->addWidget(CheckBox_LerEtiqueta);
    rastreio->addWidget(new QLabel(tr("Carcaça"), panel_rastreabilidade));
    rastreio->addWidget(Edit_Carcaca);
    leitura->addWidget(panel_rastreabilidade);
    LabelProduto = new QLabel(corpo);
    LabelProduto->setObjectName(QStringLiteral("LabelProduto"));
    leitura->addWidget(LabelProduto, 1);
    pnlEstorno = new QLabel(tr("Modo Estorno"), corpo);
    pnlEstorno->setObjectName(QStringLiteral("pnlEstorno"));
    pnlEtiquetaExpedida = new QLabel(tr("Etiqueta Expedida"), corpo);
    pnlEtiquetaExpedida->hide();
    TimerEtiquetaLida = new QTimer(this);
    // One shot of 3 seconds, started by AplicaTelaLeitura when it shows the notice.
    TimerEtiquetaLida->setSingleShot(true);
    TimerEtiquetaLida->setInterval(3000);
    conectar(TimerEtiquetaLida, &QTimer::timeout, this, [this] { pnlEtiquetaExpedida->hide(); });
    // Emptying the field also emits textChanged. Only a non-empty text hides the notice, so it
    // survives the clearing of the field after the reading that raised it.
    conectar(EditCodBarra, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!t.isEmpty()) pnlEtiquetaExpedida->hide();
    });
    leitura->addWidget(pnlEstorno);
    leitura->addWidget(pnlEtiquetaExpedida);
    pnlContador = new QFrame(corpo);
    auto* contador = new QHBoxLayout(pnlContador);
    contador->addWidget(new QLabel(tr("Etiquetas Lidas "), pnlContador));
    // Six digits hold the place until AplicaTela puts in the session's counter.
    txtContador = new QLabel(QStringLiteral("000000"), pnlContador);
    txtContador->setObjectName(QStringLiteral("txtContador"));
    btnContador = new QPushButton(tr("&Zerar Contador"), pnlContador);
    btnContador->setFocusPolicy(Qt::NoFocus);
    conectar(btnContador, &QPushButton::clicked, this, [this] { sessao_->ZerarContador(); });
    contador->addWidget(txtContador);
    contador->addWidget(btnContador);
    leitura->addWidget(pnlContador);
    layout->addLayout(leitura, 1, 0, 1, 2);

    // Weighing area (its handlers come with the weighing).
    AreaPesagem = new QFrame(corpo);
    AreaPesagem->setObjectName(QStringLiteral("AreaPesagem"));
    auto* pesagem = new QHBoxLayout(AreaPesagem);
    EditLote = new QLineEdit(AreaPesagem);
    EditDataProducao = new QDateEdit(AreaPesagem);
    EditDataProducao->setObjectName(QStringLiteral("EditDataProducao"));
    EditDataProducao->setDisplayFormat(formatoDataCurta());
    EditTara = new QDoubleSpinBox(AreaPesagem);
    EditTara->setObjectName(QStringLiteral("EditTara"));
    EditTara->setDecimals(3);
    EditPecas = new QDoubleSpinBox(AreaPesagem);
    EditPecas->setObjectName(QStringLiteral("EditPecas"));
    EditPecas->setDecimals(0);
    // Qt's default maximum for this spin box is 99.99, so without this line a larger count, such
    // as 150 pieces, would be cut when AplicaTela sets it.
    EditPecas->setMaximum(99999);
    LabelPesoBruto = new QLabel(QStringLiteral("0,000"), AreaPesagem);
    LabelPesoTara = new QLabel(QStringLiteral("0,000"), AreaPesagem);
    LabelPesoLiquido = new QLabel(QStringLiteral("0,000"), AreaPesagem);
    B_Confirma = new QPushButton(tr("Confirma"), AreaPesagem);
    B_Confirma->setObjectName(QStringLiteral("B_Confirma"));
    B_Desativa = new QPushButton(tr("Desativa"), AreaPesagem);
    B_Desativa->setObjectName(QStringLiteral("B_Desativa"));
    chktarafixa = new QCheckBox(tr("Fixar"), AreaPesagem);
    LampadaConfirmacao = new QLabel(AreaPesagem);
    // The dynamic property "aceso" is the lamp's state as the key handling sees it: AplicaPesagem
    // writes it and TeclaDetalhe reads it. The colour is only its display.
    LampadaConfirmacao->setProperty("aceso", false);
    LabelPesoConfirmado = new QLabel(tr("Peso Confirmado!"), AreaPesagem);
    pesagem->addWidget(new QLabel(tr("Lote"), AreaPesagem));
    pesagem->addWidget(EditLote);
    pesagem->addWidget(EditDataProducao);
    pesagem->addWidget(new QLabel(tr("Tara"), AreaPesagem));
    pesagem->addWidget(EditTara);
    pesagem->addWidget(chktarafixa);
    pesagem->addWidget(new QLabel(tr("Peças"), AreaPesagem));
    pesagem->addWidget(EditPecas);
    // The list type is spelled out because labels and buttons are different pointer types, from
    // which a common element type can't be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{LabelPesoBruto, LabelPesoTara,
                                                      LabelPesoLiquido, LampadaConfirmacao,
                                                      LabelPesoConfirmado, B_Confirma, B_Desativa})
        pesagem->addWidget(w);
    for (QWidget* w :
         std::initializer_list<QWidget*>{EditLote, EditDataProducao, EditTara, EditPecas})
        w->setEnabled(false);
    layout->addWidget(AreaPesagem, 2, 0, 1, 2);

    // Grids.
    GrupoPedidos = new QGroupBox(tr("Pedidos "), corpo);
    DBGrid2 = criarGrade(GrupoPedidos, QStringLiteral("DBGrid2"));
    (new QVBoxLayout(GrupoPedidos))->addWidget(DBGrid2);
    // The models read the session's datasets in place, so there is no second copy of the rows to
    // keep in step. A new column needs a title here and its name in the list AplicaTela gives to
    // mostrarTitulados; without the latter it stays hidden.
    modeloPedidos_ = new ModeloDataSet(sessao_->Q_Pedidos(), this);
    modeloPedidos_->setTitulo(QStringLiteral("ordem_carregamento"), tr("Ordem"));
    modeloPedidos_->setTitulo(QStringLiteral("numero_pedido"), tr("Número Pedido"));
    modeloPedidos_->setTitulo(QStringLiteral("codigo_cliente"), tr("Código"));
    modeloPedidos_->setTitulo(QStringLiteral("cliente"), tr("Cliente"));
    modeloPedidos_->setTitulo(QStringLiteral("representante"), tr("Representante"));
    DBGrid2->setModel(modeloPedidos_);
    // The delegate gets the session as well as its grid, since the colour of a row is worked out
    // from the session's state and is not a value of the model.
    DBGrid2->setItemDelegate(
        new DelegadoCorDetalhe(sessao_, DelegadoCorDetalhe::Grade::Pedidos, DBGrid2));

    GrupoItens = new QGroupBox(tr(" Produtos "), corpo);
    DBGrid1 = criarGrade(GrupoItens, QStringLiteral("DBGrid1"));
    (new QVBoxLayout(GrupoItens))->addWidget(DBGrid1);
    modeloItens_ = new ModeloDataSet(sessao_->Q_Itens(), this);
    modeloItens_->setTitulo(QStringLiteral("codigo_produto"), tr("Produto"));
    modeloItens_->setTitulo(QStringLiteral("descricao_produto"), tr("Descrição"));
    modeloItens_->setTitulo(QStringLiteral("tipo_unidade"), tr("Tipo"));
    modeloItens_->setTitulo(QStringLiteral("pesado"), tr("Expedido"));
    modeloItens_->setTitulo(QStringLiteral("quantidade_pedido"), tr("Pedido"));
    modeloItens_->setTitulo(QStringLiteral("restante"), tr("Restante"));
    modeloItens_->setTitulo(QStringLiteral("quantidade_total"), tr("Qtde Total"));
    modeloItens_->setTitulo(QStringLiteral("peso_total"), tr("Peso Total"));
    DBGrid1->setModel(modeloItens_);
    DBGrid1->setItemDelegate(
        new DelegadoCorDetalhe(sessao_, DelegadoCorDetalhe::Grade::Itens, DBGrid1));

    GrupoComposicao = new QGroupBox(tr(" Composição "), corpo);
    DBGrid3 = criarGrade(GrupoComposicao, QStringLiteral("DBGrid3"));
    (new QVBoxLayout(GrupoComposicao))->addWidget(DBGrid3);
    modeloComposicao_ = new ModeloDataSet(sessao_->Q_Composicao(), this);
    modeloComposicao_->setTitulo(QStringLiteral("codigo_produto"), tr("Produto"));
    modeloComposicao_->setTitulo(QStringLiteral("descricao"), tr("Descrição"));
    modeloComposicao_->setTitulo(QStringLiteral("quantidade_pedido"), tr("Pedido"));
    modeloComposicao_->setTitulo(QStringLiteral("quantidade_expedido"), tr("Expedido"));
    modeloComposicao_->setTitulo(QStringLiteral("quantidade_restante"), tr("Restante"));
    DBGrid3->setModel(modeloComposicao_);
    DBGrid3->setItemDelegate(
        new DelegadoCorDetalhe(sessao_, DelegadoCorDetalhe::Grade::Composicao, DBGrid3));

    layout->addWidget(GrupoPedidos, 3, 0);
    auto* direita = new QVBoxLayout;
    direita->addWidget(GrupoItens, 2);
    direita->addWidget(GrupoComposicao, 1);
    layout->addLayout(direita, 3, 1);

    // Legend.
    auto* legenda = new QHBoxLayout;
    // These colours come from the same corDaLinha the delegates use, so the legend can't drift
    // away from the rows. The invalid colour marks the entry that is shown by its background
    // instead.
    const QList<QPair<QString, QColor>> cores = {
        {tr("Pendente"), corDaLinha(CorLinha::Preta)},
        {tr("Em processo"), corDaLinha(CorLinha::Azul)},
        {tr("Concluído"), corDaLinha(CorLinha::Verde)},
        {tr("Liberado"), corDaLinha(CorLinha::Marrom)},
        {tr(" Compostos "), QColor()},
        {tr("Com Restrição"), corDaLinha(CorLinha::Vermelha)},
    };
    for (const auto& [texto, cor] : cores) {
        auto* l = new QLabel(texto, corpo);
        if (cor.isValid()) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, cor);
            l->setPalette(p);
        } else {
            // A label doesn't paint its background unless this is set, and the Window brush below
            // would stay unseen. The brush is the one the delegate puts behind composed items.
            l->setAutoFillBackground(true);
            QPalette p = l->palette();
            p.setBrush(QPalette::Window, QApplication::palette().brush(QPalette::ToolTipBase));
            l->setPalette(p);
        }
        legenda->addWidget(l);
    }
    layout->addLayout(legenda, 4, 0, 1, 2);

    // Totals.
    auto* totais = new QHBoxLayout;
    GrupoTotalPedido = new QGroupBox(tr("Pedido"), corpo);
    auto* tp = new QGridLayout(GrupoTotalPedido);
    LabelPedidoUnidades = new QLabel(GrupoTotalPedido);
    LabelPedidoExpedidoUnidades = new QLabel(GrupoTotalPedido);
    LabelPedidoPeso = new QLabel(GrupoTotalPedido);
    tp->addWidget(new QLabel(tr("Pedido"), GrupoTotalPedido), 0, 0);
    tp->addWidget(LabelPedidoUnidades, 0, 1);
    tp->addWidget(new QLabel(tr("Expedido"), GrupoTotalPedido), 1, 0);
    tp->addWidget(LabelPedidoExpedidoUnidades, 1, 1);
    tp->addWidget(new QLabel(tr("Peso Líquido"), GrupoTotalPedido), 2, 0);
    tp->addWidget(LabelPedidoPeso, 2, 1);
    GrupoTotalRomaneio = new QGroupBox(tr("Romaneio (total)"), corpo);
    // The trailing underscore is needed: a local named tr would hide the translation function that
    // the next lines call.
    auto* tr_ = new QGridLayout(GrupoTotalRomaneio);
    LabelRomaneioUnidades = new QLabel(GrupoTotalRomaneio);
    LabelRomaneioUnidades->setObjectName(QStringLiteral("LabelRomaneioUnidades"));
    LabelRomaneioLiquido = new QLabel(GrupoTotalRomaneio);
    LabelRomaneioLiquido->setObjectName(QStringLiteral("LabelRomaneioLiquido"));
    LabelRomaneioBruto = new QLabel(GrupoTotalRomaneio);
    LabelCarregado = new QLabel(tr("Carregado"), GrupoTotalRomaneio);
    tr_->addWidget(new QLabel(tr("Quantidade"), GrupoTotalRomaneio), 0, 0);
    tr_->addWidget(LabelRomaneioUnidades, 0, 1);
    tr_->addWidget(new QLabel(tr("Peso Líquido"), GrupoTotalRomaneio), 1, 0);
    tr_->addWidget(LabelRomaneioLiquido, 1, 1);
    tr_->addWidget(LabelCarregado, 2, 0);
    tr_->addWidget(LabelRomaneioBruto, 2, 1);
    GrupoPlaca = new QGroupBox(tr("Placa "), corpo);
    GrupoPlaca->setObjectName(QStringLiteral("GrupoPlaca"));
    auto* pl = new QGridLayout(GrupoPlaca);
    LabelCapacidade = new QLabel(GrupoPlaca);
    LabelCarregadoVeiculo = new QLabel(GrupoPlaca);
    LabelRestanteVeiculo = new QLabel(GrupoPlaca);
    pl->addWidget(new QLabel(tr("Capacidade"), GrupoPlaca), 0, 0);
    pl->addWidget(LabelCapacidade, 0, 1);
    pl->addWidget(new QLabel(tr("Carregado"), GrupoPlaca), 1, 0);
    pl->addWidget(LabelCarregadoVeiculo, 1, 1);
    pl->addWidget(new QLabel(tr("Restante"), GrupoPlaca), 2, 0);
    pl->addWidget(LabelRestanteVeiculo, 2, 1);
    PainelLiberacao = new QFrame(corpo);
    B_Liberacao = new QPushButton(tr("Liberar para Faturamento"), PainelLiberacao);
    (new QHBoxLayout(PainelLiberacao))->addWidget(B_Liberacao);
    PainelArquivo = new QFrame(corpo);
    (new QHBoxLayout(PainelArquivo))
        ->addWidget(new QPushButton(tr("Importar Arquivo"), PainelArquivo));
    totais->addWidget(GrupoTotalPedido);
    totais->addWidget(GrupoTotalRomaneio);
    totais->addWidget(GrupoPlaca);
    totais->addWidget(PainelLiberacao);
    totais->addWidget(PainelArquivo);
    layout->addLayout(totais, 5, 0, 1, 2);

    // Navigation: the state follows the grids' current rows.
    conectar(
        DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& atual, const QModelIndex&) {
            // AplicaTela moves the current row too, which lands here; the flag stops that from
            // selecting the order a second time. A click on the row the session already has is
            // ignored as well.
            if (aplicando_ || !atual.isValid() || atual.row() == sessao_->Q_Pedidos()->linhaAtual())
                return;
            sessao_->SelecionaPedido(atual.row());
        });
    // A view's selection model belongs to the model that was set, so this connection has to follow
    // setModel. Setting another model later would give the grid a new selection model without this
    // handler.
    conectar(
        DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& atual, const QModelIndex&) {
            if (aplicando_ || !atual.isValid() || atual.row() == sessao_->Q_Itens()->linhaAtual())
                return;
            sessao_->SelecionaItem(atual.row());
        });
    // Going through the action keeps its conditions: while b_detalhe is disabled, a double click
    // does nothing.
    conectar(DBGrid1, &QTableView::doubleClicked, this, [this] { b_detalhe->trigger(); });
    conectar(rbEmbarqueLeitor, &QRadioButton::toggled, this, [this](bool marcado) {
        // A change of mode toggles both radio buttons, one off and one on. Only the one switched
        // on acts, so the mode is stored once.
        if (aplicando_ || !marcado) return;
        // The choices are copied, changed in one field and handed back whole. Building a fresh
        // structure instead would reset the operator's other choices.
        EscolhasOperador escolhas = sessao_->escolhas();
        escolhas.modoBalanca = false;
        sessao_->defineEscolhas(escolhas);
        sessao_->AjustaPainelLeitura();
    });
    conectar(rbEmbarqueBalanca, &QRadioButton::toggled, this, [this](bool marcado) {
        if (aplicando_ || !marcado) return;
        EscolhasOperador escolhas = sessao_->escolhas();
        escolhas.modoBalanca = true;
        sessao_->defineEscolhas(escolhas);
        sessao_->AjustaPainelLeitura();
    });
    conectar(DBLookupLinhaProducao, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!aplicando_) {
            TelaDetalhe tela = sessao_->tela();
            // The item data is the line's id, not its position. AplicaTela searches the list for
            // the same value when it shows the state.
            tela.rastreabilidade.linhaProducao = DBLookupLinhaProducao->itemData(i);
            sessao_->defineTela(tela);
        }
    });
    conectar(CheckBoxManual, &QCheckBox::toggled, this, [this](bool m) {
        if (!aplicando_) {
            EscolhasOperador escolhas = sessao_->escolhas();
            escolhas.checkManualMarcado = m;
            sessao_->defineEscolhas(escolhas);
        }
    });
    conectar(CheckBox_LerEtiqueta, &QCheckBox::toggled, this, [this](bool m) {
        if (!aplicando_) {
            EscolhasOperador escolhas = sessao_->escolhas();
            escolhas.lerEtiquetaMarcado = m;
            sessao_->defineEscolhas(escolhas);
        }
    });
    conectar(chktarafixa, &QCheckBox::toggled, this, [this](bool m) {
        if (!aplicando_) {
            EscolhasOperador escolhas = sessao_->escolhas();
            escolhas.fixarMarcado = m;
            sessao_->defineEscolhas(escolhas);
        }
    });
    conectar(B_Paralisacao, &QPushButton::clicked, this, [this] {
        // A stoppage is recorded for the current order, so without orders the dialog is not
        // opened.
        if (sessao_->Q_Pedidos()->quantidade() == 0) return;
        TF_ExpedicaoParalisacao d(this);
        d.vSequencialPedido = num(sessao_->pedido(QStringLiteral("sequencial_pedido")));
        d.Abrir();
        interacao().exibirModal(d);
    });
}

// Prepares the window for use. It registers the window as the source for the message window, lets
// the session load its data, fills the two lists from it, starts the devices and shows the result.
// The lists come after the session's FormShow because they read its queries.
void TF_ExpedicaoNovoDetalhe::FormShow() {
    definirFonteMensagem(this);
    sessao_->FormShow();
    // The scales and lines of the station.
    aplicando_ = true;
    // Adding the first entry to an empty combo box makes it current and emits currentIndexChanged.
    // Without the flag set above, that first line would overwrite the production line held by the
    // session.
    DBLookupLinhaProducao->clear();
    for (int i = 0; i < sessao_->Q_LinhaProducao()->quantidade(); ++i) {
        const auto& c = sessao_->Q_LinhaProducao()->colunas();
        DBLookupLinhaProducao->addItem(
            sessao_->Q_LinhaProducao()->valor(i, c.indexOf(QStringLiteral("descricao"))).toString(),
            sessao_->Q_LinhaProducao()->valor(i, c.indexOf(QStringLiteral("id_linha_producao"))));
    }
    // The entries must keep the row order of qryBalanca, with none left out: the position is
    // passed to cmbBalancaClick on a choice, and AplicaPesagem uses the query's current row as the
    // index to select.
    cmbBalanca->clear();
    for (int i = 0; i < sessao_->qryBalanca()->quantidade(); ++i) {
        const auto& c = sessao_->qryBalanca()->colunas();
        cmbBalanca->addItem(sessao_->qryBalanca()
                                ->valor(i, c.indexOf(QStringLiteral("descricao_balanca")))
                                .toString());
    }
    aplicando_ = false;
    // Devices: the station's scale parameters, and its serial reader in reader mode.
    captura_->PreparaBalanca();
    // This comes after PreparaBalanca, so the scale's parameters are read before the scale mode is
    // started.
    if (sessao_->versaoControleEstoque() == 2) captura_->AtivaModoBalanca();
    leitor_->AjustaModoEmbarque();
    AplicaTela();
}

// Copies the session's state into the widgets in one pass, without asking what changed. It runs
// from the constructor, from FormShow, on telaAlterada and after the last label button, so it has
// to give the same result when repeated with the same state.
void TF_ExpedicaoNovoDetalhe::AplicaTela() {
    // From here on, setChecked, setCurrentIndex and the like emit their signals as if the operator
    // had acted. The flag makes the handlers that store a choice in the session return at once.
    aplicando_ = true;
    const TelaDetalhe& t = sessao_->tela();
    ContextoExpedicao* ctx = sessao_->contexto();
    setWindowTitle(t.janela.tituloJanela);
    LabelRomaneio->setText(ctx->romaneio(QStringLiteral("SEQUENCIAL_ROMANEIO")).toString());
    LabelRegiao->setText(ctx->romaneio(QStringLiteral("REGIAO_NOME")).toString());
    LabelPlaca->setText(ctx->romaneio(QStringLiteral("PLACA_VEICULO")).toString());
    B_Processo->setText(t.janela.legendaProcesso);
    pnlEstorno->setVisible(t.janela.pnlEstorno);
    B_Manual->setEnabled(t.janela.B_Manual);
    B_Encerra->setEnabled(t.janela.B_Encerra);
    B_Confirma->setEnabled(t.janela.B_Confirma);
    B_UltimaEtiqueta->setEnabled(t.janela.B_UltimaEtiqueta);
    b_detalhe->setEnabled(t.janela.b_detalhe);
    (sessao_->escolhas().modoBalanca ? rbEmbarqueBalanca : rbEmbarqueLeitor)->setChecked(true);
    GrupoModoEmbarque->setEnabled(t.modo.grupoModoHabilitado);
    rbEmbarqueLeitor->setEnabled(t.modo.botoesModoHabilitados);
    rbEmbarqueBalanca->setEnabled(t.modo.botoesModoHabilitados);
    rbEmbarqueLeitor->setVisible(t.modo.botoesModoVisiveis);
    rbEmbarqueBalanca->setVisible(t.modo.botoesModoVisiveis);
    // With both buttons hidden the group's title goes too, or it would head an empty frame.
    GrupoModoEmbarque->setTitle(t.modo.botoesModoVisiveis ? tr("Modo Embarque") : QString());
    PanelCodBarra->setVisible(t.codigo.painelCodigo);
    LabelCodBarra->setVisible(t.codigo.codigoVisivel);
    EditCodBarra->setVisible(t.codigo.codigoVisivel);
    EditCodBarra->setEnabled(t.codigo.codigoHabilitado);
    cbLeituraDePallets->setVisible(t.codigo.leituraPalletsVisivel);
    cbLeituraDePallets->setEnabled(t.codigo.leituraPalletsHabilitado);
    AreaPesagem->setVisible(t.pesagem.areaPesagem);
    panel_rastreabilidade->setVisible(t.rastreabilidade.painelRastreabilidade);
    CheckBoxManual->setVisible(t.codigo.checkManualVisivel);
    CheckBoxManual->setEnabled(t.codigo.checkManualHabilitado);
    CheckBoxManual->setChecked(sessao_->escolhas().checkManualMarcado);
    CheckBox_LerEtiqueta->setEnabled(t.codigo.lerEtiquetaHabilitado);
    CheckBox_LerEtiqueta->setChecked(sessao_->escolhas().lerEtiquetaMarcado);
    GrupoComposicao->setVisible(t.carga.composicaoVisivel);
    GrupoPlaca->setVisible(t.carga.placaVisivel);
    GrupoPlaca->setTitle(t.carga.placaTitulo);
    LabelCarregado->setVisible(t.carga.carregadoVisivel);
    LabelRomaneioBruto->setVisible(t.carga.carregadoVisivel);
    chktarafixa->setVisible(t.pesagem.fixarVisivel);
    chktarafixa->setChecked(sessao_->escolhas().fixarMarcado);
    cbImprimeEtqAut->setVisible(t.pesagem.imprimeEtiquetaVisivel);
    cbImprimeEtqAut->setEnabled(t.pesagem.imprimeEtiquetaHabilitado);
    cbImprimeEtqAut->setChecked(sessao_->escolhas().imprimeEtiquetaMarcado);
    cbPesaAutomatico->setVisible(t.pesagem.pesaAutomaticoVisivel);
    cbPesaAutomatico->setChecked(sessao_->escolhas().pesaAutomaticoMarcado);
    cbImprimeEtiquetaCliente->setVisible(t.rastreabilidade.etiquetaClienteVisivel);
    cbImprimeEtiquetaCliente->setChecked(sessao_->escolhas().etiquetaClienteMarcado);
    cbImprimeEtiquetaCliente->setEnabled(t.rastreabilidade.etiquetaClienteHabilitado);
    btnEtiquetaCliente->setVisible(t.rastreabilidade.etiquetaClienteVisivel);
    LabelLinha->setVisible(t.rastreabilidade.linhaProducaoVisivel);
    DBLookupLinhaProducao->setVisible(t.rastreabilidade.linhaProducaoVisivel);
    // findData gives -1 when the line is not in the list, as before FormShow has filled it. The
    // current entry is then kept rather than cleared.
    const int linha = DBLookupLinhaProducao->findData(t.rastreabilidade.linhaProducao);
    if (linha >= 0) DBLookupLinhaProducao->setCurrentIndex(linha);
    PainelLiberacao->setVisible(t.carga.painelLiberacao);
    B_Liberacao->setEnabled(t.carga.liberacaoHabilitado);
    PainelArquivo->setVisible(t.carga.painelArquivo);
    EditDataProducao->setEnabled(t.rastreabilidade.dataProducaoHabilitada);
    // A missing date leaves the editor's last date standing, as the widget can't show an empty
    // one.
    if (t.rastreabilidade.dataProducao.isValid())
        EditDataProducao->setDate(t.rastreabilidade.dataProducao);
    EditPecas->setValue(t.codigo.pecas);
    LabelPesoConfirmado->setVisible(t.pesagem.pesoConfirmado);
    // Without a product code the label is blank, so the separator never stands alone; code 10 with
    // the description "Carne" reads "10 - Carne".
    LabelProduto->setText(t.codigo.produtoCodigo.isEmpty()
                              ? QString()
                              : t.codigo.produtoCodigo + QStringLiteral(" - ") +
                                    t.codigo.produtoDescricao);
    txtContador->setText(t.codigo.contador);

    // Hiding and order are applied on each pass, from the columns the query has now. A query that
    // comes back with its columns in another order is still shown in the order of this list.
    mostrarTitulados(DBGrid2, sessao_->Q_Pedidos(),
                     {QStringLiteral("ordem_carregamento"), QStringLiteral("numero_pedido"),
                      QStringLiteral("codigo_cliente"), QStringLiteral("cliente"),
                      QStringLiteral("representante")});
    mostrarTitulados(DBGrid1, sessao_->Q_Itens(),
                     {QStringLiteral("codigo_produto"), QStringLiteral("descricao_produto"),
                      QStringLiteral("tipo_unidade"), QStringLiteral("pesado"),
                      QStringLiteral("quantidade_pedido"), QStringLiteral("restante"),
                      QStringLiteral("quantidade_total"), QStringLiteral("peso_total")});
    mostrarTitulados(DBGrid3, sessao_->Q_Composicao(),
                     {QStringLiteral("codigo_produto"), QStringLiteral("descricao"),
                      QStringLiteral("quantidade_pedido"), QStringLiteral("quantidade_expedido"),
                      QStringLiteral("quantidade_restante")});
    // A negative row means that the dataset has no current record, and the grid's selection is
    // left alone. Otherwise the grid follows the session, the opposite way of the row handlers in
    // montar.
    if (sessao_->Q_Pedidos()->linhaAtual() >= 0)
        DBGrid2->setCurrentIndex(modeloPedidos_->index(sessao_->Q_Pedidos()->linhaAtual(), 1));
    if (sessao_->Q_Itens()->linhaAtual() >= 0)
        DBGrid1->setCurrentIndex(modeloItens_->index(sessao_->Q_Itens()->linhaAtual(), 3));
    AtualizaTotais();
    // Row colours depend on the session and can change while the model's values don't, in which
    // case the model has no reason to ask for a repaint. The three grids are therefore repainted
    // explicitly.
    DBGrid1->viewport()->update();
    DBGrid2->viewport()->update();
    DBGrid3->viewport()->update();
    // Still under the flag, because it sets the pallet check box, whose handler would otherwise
    // store the value again.
    AplicaTelaLeitura();
    aplicando_ = false;
    // This one can run without the flag: b_Liga is connected by clicked, which setChecked doesn't
    // emit, and the scale list is changed with its signals blocked.
    AplicaPesagem();
}

// Fills three groups of labels from three queries: the order from the items, the load from its
// totals and the vehicle from its data. The order's totals are columns of the item query, so they
// are read from its current row and not summed here.
void TF_ExpedicaoNovoDetalhe::AtualizaTotais() {
    const DataSetEdicao* itens = sessao_->Q_Itens();
    // A query that is closed or has no rows gives zeros in its labels, so figures of the load
    // shown before don't stay on screen. The same test guards the other two groups.
    const bool temItens = itens->ativo() && itens->quantidade() > 0;
    LabelPedidoUnidades->setText(FormataNumero(
        temItens ? num(itens->valor(QStringLiteral("quantidade_geral_unidade"))) : 0, kUnidade));
    LabelPedidoExpedidoUnidades->setText(FormataNumero(
        temItens ? num(itens->valor(QStringLiteral("total_pesado_und"))) : 0, kUnidade));
    LabelPedidoPeso->setText(FormataNumero(
        temItens ? num(itens->valor(QStringLiteral("total_pesado_peso"))) : 0, kPeso));
    const DataSetEdicao* tot = sessao_->Q_Totalizacao_Romaneio();
    const bool temTotal = tot->ativo() && tot->quantidade() > 0;
    LabelRomaneioUnidades->setText(FormataNumero(
        temTotal ? num(tot->valor(QStringLiteral("quantidade_total_romaneio"))) : 0, kUnidade));
    LabelRomaneioLiquido->setText(FormataNumero(
        temTotal ? num(tot->valor(QStringLiteral("peso_liquido_total_romaneio"))) : 0, kPeso));
    LabelRomaneioBruto->setText(FormataNumero(
        temTotal ? num(tot->valor(QStringLiteral("peso_bruto_total_romaneio"))) : 0, kPeso));
    const DataSetEdicao* v = sessao_->Q_DadosVeiculo();
    const bool temVeiculo = v->ativo() && v->quantidade() > 0;
    LabelCapacidade->setText(FormataNumero(
        temVeiculo ? num(v->valor(QStringLiteral("capacidade_carga"))) : 0, kVeiculo));
    LabelCarregadoVeiculo->setText(
        FormataNumero(temVeiculo ? num(v->valor(QStringLiteral("carregado_carga"))) : 0, kVeiculo));
    LabelRestanteVeiculo->setText(
        FormataNumero(temVeiculo ? num(v->valor(QStringLiteral("restante_carga"))) : 0, kVeiculo));
}

// Gives the window's shortcuts precedence over the widget that has the focus. Keys the session
// doesn't want go on to the base form.
bool TF_ExpedicaoNovoDetalhe::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() == QEvent::KeyPress && alvo->isWidgetType()) {
        auto* w = static_cast<QWidget*>(alvo);
        QWidget* foco = QApplication::focusWidget();
        // The window sees the key first, once (at its first receiver).
        if (w->window() == this && (!foco || w == foco)) {
            bool tratada = false;
            executarProtegido(this, [&] { TeclaDetalhe(static_cast<QKeyEvent*>(e), tratada); });
            // Returning true ends the delivery, so a key used as a shortcut is not typed into the
            // focused field as well.
            if (tratada) return true;
        }
    }
    return TF_Single_Form::eventFilter(alvo, e);
}

// The session decides what a key means and this method carries it out on the widgets. What the
// session can't know, such as which controls are visible and whether the lamp is lit, is handed to
// it in the context.
void TF_ExpedicaoNovoDetalhe::TeclaDetalhe(QKeyEvent* e, bool& tratada) {
    SessaoDetalhe::TeclaContexto ctx;
    // isVisibleTo asks whether the control would show within this window, so the answer does not
    // depend on the window itself being on screen.
    ctx.botaoDesativaVisivel = B_Desativa->isVisibleTo(this) && AreaPesagem->isVisibleTo(this);
    ctx.lampadaConfirmacao = LampadaConfirmacao->property("aceso").toBool();
    ctx.codigoPodeFocar = EditCodBarra->isVisibleTo(this) && EditCodBarra->isEnabled();
    using A = SessaoDetalhe::AcaoTecla;
    const A acao = sessao_->FormKeyDown(e->key(), e->modifiers(), ctx);
    // Tratada also counts as handled although it moves no focus and clicks nothing here: the
    // session has already done the work, and the key is still swallowed.
    tratada = acao != A::Nenhuma;
    switch (acao) {
        case A::FocoLerEtiqueta:
            CheckBox_LerEtiqueta->setFocus();
            break;
        case A::ClicaConfirma:
            // A simulated click does nothing on a disabled button, so the key obeys the same
            // enabled state as the mouse, and it runs the same handler.
            B_Confirma->click();
            break;
        case A::ClicaDesativa:
            B_Desativa->click();
            break;
        case A::FocoPecas:
            EditPecas->setFocus();
            break;
        case A::FocoTara:
            EditTara->setFocus();
            break;
        case A::FocoManual:
            CheckBoxManual->setFocus();
            break;
        case A::FocoPedidos:
            DBGrid2->setFocus();
            break;
        case A::FocoCodigo:
            EditCodBarra->setFocus();
            break;
        case A::FocoItens:
            DBGrid1->setFocus();
            break;
        case A::Nenhuma:
        case A::Tratada:
            break;
    }
}

// The session's exit step runs first, while the scale and readers are still open; after that the
// timer is stopped, the message source is taken back and the devices are closed.
void TF_ExpedicaoNovoDetalhe::closeEvent(QCloseEvent* e) {
    executarProtegido(this, [this] { sessao_->B_SairClick(); });
    TimerLeitorUSB->stop();
    // The window may exist for a while after it was closed, so the registration ends here and not
    // only in the destructor.
    if (fonteMensagem() == this) definirFonteMensagem(nullptr);
    // Devices: the scale's connections and the serial readers are closed with the window.
    captura_->Fechar();
    leitor_->FechaLeitores();
    TF_Single_Form::closeEvent(e);
}

// --- code reading: the code field, the manual entry, the message window's status bars ----------

namespace {
// Every printable key typed into the code field (EditCodBarraKeyPress).
class TeclasCodigo : public QObject {
public:
    // The parent given to the constructor owns the filter. montarLeitura passes the code field
    // itself, so the filter lives as long as the field it watches.
    TeclasCodigo(QObject* pai, std::function<void()> aoTeclar)
        : QObject(pai), aoTeclar_(std::move(aoTeclar)) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            // Enter, Backspace and the arrow keys have an empty or unprintable text and are passed
            // over, so only a character of a code starts the guard.
            const QString t = static_cast<QKeyEvent*>(e)->text();
            if (!t.isEmpty() && t.at(0).isPrint()) aoTeclar_();
        }
        // The key is watched and not consumed. As the filter runs before the field handles the
        // key, the callback is called before the character appears in the text.
        return QObject::eventFilter(alvo, e);
    }

private:
    std::function<void()> aoTeclar_;
};
}  // namespace

// Sets up the reading of codes: the reader object bound to the session, the guard timer of the
// code field and the pallet choice. It needs the widgets of montar.
void TF_ExpedicaoNovoDetalhe::montarLeitura() {
    leitura_ = std::make_unique<LeituraCodigo>(*sessao_);
    // Results handed out through this callback end in the same MostraLeitura that EditCodBarraExit
    // calls, so the fields react alike for both.
    leitura_->MostraResultado = [this](const ResultadoLeitura& r) { MostraLeitura(r); };
    EditCodBarra->setMaxLength(200);
    TimerLeitorUSB = new QTimer(this);
    TimerLeitorUSB->setObjectName(QStringLiteral("TimerLeitorUSB"));
    TimerLeitorUSB->setSingleShot(true);
    // The time runs from the first key and is not restarted by later ones. A reader that sends the
    // code and Enter within 200 ms stops the timer before it fires; a person typing a key each 200
    // ms has entered four characters (at 0, 200, 400 and 600 ms) when the field is emptied at 620
    // ms.
    TimerLeitorUSB->setInterval(620);
    conectar(TimerLeitorUSB, &QTimer::timeout, this, [this] { EditCodBarra->clear(); });
    EditCodBarra->installEventFilter(new TeclasCodigo(
        EditCodBarra, [this] { executarProtegido(this, [this] { EditCodBarraKeyPress(); }); }));
    conectar(cbLeituraDePallets, &QCheckBox::toggled, this, [this](bool marcado) {
        if (!aplicando_) {
            EscolhasOperador escolhas = sessao_->escolhas();
            escolhas.leituraPalletsMarcado = marcado;
            sessao_->defineEscolhas(escolhas);
        }
    });
}

// The part of AplicaTela that belongs to the reading. It is called while aplicando_ is still set.
void TF_ExpedicaoNovoDetalhe::AplicaTelaLeitura() {
    cbLeituraDePallets->setChecked(sessao_->escolhas().leituraPalletsMarcado);
    // "Etiqueta Expedida": shown by a booking, gone after 3 s or as soon as a new code is typed.
    if (sessao_->tela().codigo.etiquetaExpedida && !TimerEtiquetaLida->isActive()) {
        // The test for a running timer means that further refreshes within the 3 seconds neither
        // restart the time nor bring back a notice already hidden by a new code.
        pnlEtiquetaExpedida->show();
        TimerEtiquetaLida->start();
    }
}

void TF_ExpedicaoNovoDetalhe::EditCodBarraKeyPress() {
    // A reader types a whole code within the guard's time, a person does not.
    if (leitura_->GuardaTeclado() && !TimerLeitorUSB->isActive()) TimerLeitorUSB->start();
}

// Hands the text of the field to the reading and shows what it asks for. TeclaEnter calls it when
// Enter is pressed in the code field.
void TF_ExpedicaoNovoDetalhe::EditCodBarraExit() {
    // The code is in: the next key starts the guard again.
    TimerLeitorUSB->stop();
    ResultadoLeitura r;
    // A failed reading skips MostraLeitura, so the focus is put back here before the error goes on
    // to the caller. Without that the operator would have to click into the field before the next
    // code.
    try {
        r = leitura_->le(EditCodBarra->text(), OrigemLeitura::CampoCodigo);
    } catch (...) {
        FocoCampoCodigo();
        throw;
    }
    MostraLeitura(r);
    // A code the reading left in the field is replaced by the next one, not appended to.
    EditCodBarra->selectAll();
}

// The fields after a reading (the screen state was shown as it changed: telaAlterada).
void TF_ExpedicaoNovoDetalhe::MostraLeitura(const ResultadoLeitura& r) {
    // The result only carries wishes, and the widgets are touched here. A field whose flag is not
    // set keeps its text.
    if (r.limpaCampoCodigo) EditCodBarra->clear();
    if (r.limpaCampoCarcaca) Edit_Carcaca->clear();
    if (r.focoCampoCodigo) FocoCampoCodigo();
}

void TF_ExpedicaoNovoDetalhe::FocoCampoCodigo() {
    // The field can be hidden or disabled by the session's state, in which case the focus stays
    // where it is.
    if (EditCodBarra->isVisibleTo(this) && EditCodBarra->isEnabled()) EditCodBarra->setFocus();
}

bool TF_ExpedicaoNovoDetalhe::TeclaEnter(QWidget* w) {
    // Enter ends a code in the code field (a keyboard-emulating reader types the code and Enter).
    if (w != EditCodBarra) return TF_Single_Form::TeclaEnter(w);
    EditCodBarraExit();
    // True tells the base form that Enter has been used.
    return true;
}

// Lets the message window ask for the data of a code through the source registered in FormShow;
// the free function of the same name does the work on this window's session.
std::optional<DadosLeitura> TF_ExpedicaoNovoDetalhe::DadosProdutoLeitura(const QString& codigo) {
    return leitura::DadosProdutoLeitura(*sessao_, codigo);
}

// The call below needs its namespace: inside the class the plain name finds this member first,
// which takes a single argument.
void TF_ExpedicaoNovoDetalhe::AbrirDetalheEtiqueta(QWidget* pai) {
    // Opens the label details of the product in question.
    expedicao::AbrirDetalheEtiqueta(*sessao_, pai);
}

// --- devices: scale, readers, weighing -----------------------------------------------------------

void TF_ExpedicaoNovoDetalhe::ConectaDispositivos() {
    captura_ = new CapturaPeso(this);
    leitor_ = new LeitorCodigo(this);
    LigaCapturaPeso(*sessao_, *captura_);
    LigaLeitorCodigo(*sessao_, *leitor_);

    LegendaPesoBruto = new QLabel(AreaPesagem);
    LegendaPesoTara = new QLabel(AreaPesagem);
    LegendaPesoLiquido = new QLabel(AreaPesagem);
    label_pesagem_desativada = new QLabel(AreaPesagem);
    label_pesagem_desativada->setObjectName(QStringLiteral("label_pesagem_desativada"));
    b_Liga = new QCheckBox(tr("Pesagem"), AreaPesagem);
    b_Liga->setObjectName(QStringLiteral("b_Liga"));
    b_Liga->hide();
    if (auto* l = qobject_cast<QHBoxLayout*>(AreaPesagem->layout())) {
        // Each caption is inserted at the present index of its value, which pushes the value one
        // place to the right. The gross weight stands at 8, so its caption takes 8 and the weight
        // moves to 9; the tare has thereby moved from 9 to 10, which is why the index is looked up
        // anew each time.
        l->insertWidget(l->indexOf(LabelPesoBruto), LegendaPesoBruto);
        l->insertWidget(l->indexOf(LabelPesoTara), LegendaPesoTara);
        l->insertWidget(l->indexOf(LabelPesoLiquido), LegendaPesoLiquido);
        l->addWidget(label_pesagem_desativada);
        l->addWidget(b_Liga);
    }
    LabelPesoBruto->setObjectName(QStringLiteral("Label22"));
    LabelPesoTara->setObjectName(QStringLiteral("Label23"));
    LabelPesoLiquido->setObjectName(QStringLiteral("Label24"));
    LampadaConfirmacao->setObjectName(QStringLiteral("LedConfirma"));
    LampadaConfirmacao->setMinimumSize(18, 18);
    // The lamp is an empty label, and the colour set by AplicaPesagem is painted only with this
    // switched on.
    LampadaConfirmacao->setAutoFillBackground(true);

    conectar(captura_, &CapturaPeso::visorAlterado, this, [this] { AplicaPesagem(); });
    conectar(captura_, &CapturaPeso::focoLote, this, [this] {
        if (EditLote->isEnabled() && EditLote->isVisibleTo(this)) EditLote->setFocus();
    });
    conectar(B_Confirma, &QPushButton::clicked, this, [this] { captura_->B_ConfirmaClick(); });
    conectar(B_Desativa, &QPushButton::clicked, this, [this] { captura_->B_DesativaClick(); });
    conectar(B_UltimaEtiqueta, &QPushButton::clicked, this, [this] {
        // The lot typed in the field is handed over from captura_, where the textChanged handler
        // below keeps it current.
        sessao_->B_UltimaEtiquetaClick(captura_->numeroLote);
        AplicaTela();
    });
    conectar(B_Porta_Balanca, &QPushButton::clicked, this,
             [this] { captura_->B_Porta_BalancaClick(); });
    conectar(B_Porta, &QPushButton::clicked, this, [this] { leitor_->B_PortaClick(); });
    // activated is emitted for a choice of the operator and not when the program sets the index,
    // so AplicaPesagem can follow the query's row without selecting the scale again.
    conectar(cmbBalanca, &QComboBox::activated, this,
             [this](int linha) { captura_->cmbBalancaClick(linha); });
    conectar(EditLote, &QLineEdit::textChanged, this,
             [this](const QString& t) { captura_->numeroLote = t; });
    // clicked is used instead of toggled, so that showing the weighing state in this box does not
    // switch the weighing on or off.
    conectar(b_Liga, &QCheckBox::clicked, this, [this](bool ligado) {
        if (ligado)
            captura_->Liga();
        else
            captura_->Desliga();
    });
    // A second handler on the same button. Qt calls handlers in the order they were connected, so
    // the one from montar has already stored the mode in the session when the devices are
    // switched.
    conectar(rbEmbarqueBalanca, &QRadioButton::toggled, this, [this](bool marcado) {
        if (aplicando_ || !marcado) return;
        captura_->AtivaModoBalanca();
        leitor_->AjustaModoEmbarque();
    });
    conectar(rbEmbarqueLeitor, &QRadioButton::toggled, this, [this](bool marcado) {
        if (aplicando_ || !marcado) return;
        captura_->AtivaModoLeitor();
        leitor_->AbreLeitores();
        // The buffers are emptied after the readers are opened, so that characters already waiting
        // there are not taken for a new code.
        leitor_->LeitorLimpaBuffers();
    });
    // "Manual <F10>" (clicked or toggled by F10) and "Leitura de Etiqueta <F4>" clicked.
    conectar(CheckBoxManual, &QCheckBox::toggled, this,
             [this](bool marcado) { leitor_->CheckBoxManualClick(marcado); });
    // The state passed on is that of the manual box, not of the label box that was clicked: the
    // reader is told to work out its mode again. A change made by AplicaTela does not come through
    // here, as it emits no clicked.
    conectar(CheckBox_LerEtiqueta, &QCheckBox::clicked, this,
             [this] { leitor_->CheckBoxManualClick(CheckBoxManual->isChecked()); });
    conectar(leitor_, &LeitorCodigo::carcacaAlterada, this, [this] {
        Edit_Carcaca->setReadOnly(!leitor_->carcacaEditavel);
        // The field is emptied when it becomes editable, so typing starts from nothing. While it
        // is read-only its text stays and the button colour marks it as locked.
        if (leitor_->carcacaEditavel) Edit_Carcaca->clear();
        QPalette p = Edit_Carcaca->palette();
        p.setColor(QPalette::Base, leitor_->carcacaEditavel
                                       ? QColor(Qt::white)
                                       : QApplication::palette().color(QPalette::Button));
        Edit_Carcaca->setPalette(p);
        if (Edit_Carcaca->isVisibleTo(this)) Edit_Carcaca->setFocus();
    });
    conectar(leitor_, &LeitorCodigo::limpaCodigo, this, [this] { EditCodBarra->clear(); });
}

// Shows the weighing state, partly from the session and partly from the display values of
// captura_. It runs at the end of AplicaTela and also alone on visorAlterado, so a new weight on
// the scale doesn't refresh the whole window; that is why a few controls are set in both methods.
void TF_ExpedicaoNovoDetalhe::AplicaPesagem() {
    const TelaDetalhe& t = sessao_->tela();
    const VisorPesagem& v = captura_->visor;
    B_Confirma->setEnabled(t.janela.B_Confirma);
    B_UltimaEtiqueta->setEnabled(t.janela.B_UltimaEtiqueta);
    LabelPesoConfirmado->setVisible(t.pesagem.pesoConfirmado);
    // The property goes with the colour below: keys depend on the former and the operator sees the
    // latter, so they have to change together.
    LampadaConfirmacao->setProperty("aceso", v.ledConfirma);
    QPalette p = LampadaConfirmacao->palette();
    p.setColor(QPalette::Window,
               v.ledConfirma ? QColor(Qt::green) : QColor(Qt::darkGreen).darker());
    LampadaConfirmacao->setPalette(p);
    LegendaPesoBruto->setText(v.legendaBruto);
    LegendaPesoTara->setText(v.legendaTara);
    LegendaPesoLiquido->setText(v.legendaLiquido);
    LabelPesoBruto->setText(v.bruto);
    LabelPesoTara->setText(v.tara);
    LabelPesoLiquido->setText(v.liquido);
    // The caption names what the next click will do, not the present state: while weighing is on
    // it offers "Desativar" in red.
    B_Desativa->setText(v.pesagemLigada ? tr("Desativar - F6") : tr("Ativar - F6"));
    QPalette pb = B_Desativa->palette();
    pb.setColor(QPalette::ButtonText, v.pesagemLigada ? QColor(Qt::red) : QColor(Qt::blue));
    B_Desativa->setPalette(pb);
    label_pesagem_desativada->setText(v.pesagemDesativada);
    const bool arquivo = sessao_->modoArquivoBalanca();
    // The box needs both conditions, the file mode of the scale and the scale mode chosen by the
    // operator. Reader mode hides it.
    b_Liga->setVisible(arquivo && sessao_->escolhas().modoBalanca);
    b_Liga->setEnabled(t.pesagem.pesagemHabilitada);
    b_Liga->setChecked(t.pesagem.pesagemLigada);
    cmbBalanca->setEnabled(captura_->seletorHabilitado());
    const int linha = sessao_->qryBalanca()->linhaAtual();
    // The row is checked against the list because the query can have a current row before FormShow
    // has filled the list. An index that is already right is not set again, and the blocker keeps
    // the change from reaching handlers of the list.
    if (linha >= 0 && linha < cmbBalanca->count() && cmbBalanca->currentIndex() != linha) {
        const QSignalBlocker bloqueio(cmbBalanca);
        cmbBalanca->setCurrentIndex(linha);
    }
}

}  // namespace expedicao
