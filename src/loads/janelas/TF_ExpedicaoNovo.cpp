/*
 * Shows the shipment loads in a table and starts the actions on them: details, printing, closing,
 * reversal and release. The rows live in the dataset that `lista_.Q_Romaneio()` returns; the table
 * model keeps only the column list and reads cells from that dataset on demand. A refresh copies
 * the controls into `lista_`, runs its query, resets the model, puts the grid back on the
 * dataset's current row and sets the buttons for it. Two notions of row coexist: release works on
 * the dataset's current row, while printing and closing take the rows selected in the grid. Moving
 * in the grid moves the dataset, so both must stay in step.
 */
#include "loads/janelas/TF_ExpedicaoNovo.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <algorithm>

#include "base/Guard.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "loads/EncerramentoRomaneio.h"
#include "loads/janelas/RelatorioExpedicaoJanela.h"

namespace expedicao {

// --- grid ---------------------------------------------------------------------------------------

ModeloListaRomaneios::ModeloListaRomaneios(ListaRomaneios* lista, QObject* parent)
    : QAbstractTableModel(parent), lista_(lista) {
    // Positions matter here: data() formats column 0 as a date and the window's constructor
    // stretches column 5, so moving an entry means changing those numbers too. `campo` is a bare
    // pointer, kept valid by pointing to string literals.
    colunas_ = {
        {"DATA", TF_ExpedicaoNovo::tr("Data")},
        {"SEQUENCIAL_ROMANEIO", TF_ExpedicaoNovo::tr("Romaneio")},
        {"PLACA_VEICULO", TF_ExpedicaoNovo::tr("Placa Veículo")},
        {"REGIAO_NOME", TF_ExpedicaoNovo::tr("Região Venda")},
        {"FANTASIA_REPRESENTANTE", TF_ExpedicaoNovo::tr("Vendedor")},
        {"OBSERVACAO", TF_ExpedicaoNovo::tr("Observação")},
        {"PEDIDOS", TF_ExpedicaoNovo::tr("Pedidos")},
        {"EXPEDIDOS", TF_ExpedicaoNovo::tr("Expedidos")},
    };
}

// The model stores no rows, so a reset is enough to make the view ask for counts and cells again.
// It also drops the view's selection and current index, so selectedRows() has to be read before
// this runs, and mostrarLista() restores the current row after it.
void ModeloListaRomaneios::recarregar() {
    beginResetModel();
    endResetModel();
}

// Either row may be -1 (no row before) or lie beyond a list that has become shorter, and is then
// skipped. The shade is cell data and the arrow is header data, so each needs its own signal;
// without the second the old arrow would stay on screen.
void ModeloListaRomaneios::linhaAtualMudou(int anterior, int atual) {
    for (int linha : {anterior, atual}) {
        if (linha < 0 || linha >= rowCount()) continue;
        emit dataChanged(index(linha, 0), index(linha, columnCount() - 1), {Qt::BackgroundRole});
        emit headerDataChanged(Qt::Vertical, linha, linha);
    }
}

namespace {
// An inactive dataset has no current row, whatever linhaAtual() returns.
bool ehLinhaAtual(const DataSetEdicao& d, int linha) {
    return d.ativo() && d.linhaAtual() == linha;
}
}  // namespace

// A table has no child rows, hence 0 for a valid parent. An inactive dataset counts as empty,
// which also makes data() return early instead of reading from it.
int ModeloListaRomaneios::rowCount(const QModelIndex& pai) const {
    if (pai.isValid() || !lista_->Q_Romaneio().ativo()) return 0;
    return lista_->Q_Romaneio().quantidade();
}

int ModeloListaRomaneios::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : static_cast<int>(colunas_.size());
}

QVariant ModeloListaRomaneios::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= rowCount()) return {};
    const DataSetEdicao& d = lista_->Q_Romaneio();
    if (papel == Qt::ForegroundRole) {
        // The text colour is decided per row by `lista_`, so the cells of a row share it.
        switch (lista_->CorDaLinha(indice.row())) {
            case ListaRomaneios::CorLinha::Verde:
                return QColor(Qt::darkGreen);
            case ListaRomaneios::CorLinha::Azul:
                return QColor(Qt::blue);
            case ListaRomaneios::CorLinha::Preto:
                return QColor(Qt::black);
        }
        return {};
    }
    if (papel == Qt::BackgroundRole)
        return ehLinhaAtual(d, indice.row()) ? QVariant(QColor(0xd6, 0xe6, 0xf5)) : QVariant();
    // Only the observation cells have a tooltip: their column takes the width left over rather
    // than that of its contents, so a long text can be cut. qstrcmp compares the characters, not
    // the pointers.
    const bool dica =
        papel == Qt::ToolTipRole && qstrcmp(colunas_.at(indice.column()).campo, "OBSERVACAO") == 0;
    if (papel != Qt::DisplayRole && !dica) return {};
    // Two steps: the field name is resolved to the dataset's own column name, then that name to
    // its position. A field that does not resolve leaves the cell blank.
    const std::optional<QString> nome =
        d.coluna(QString::fromLatin1(colunas_.at(indice.column()).campo));
    if (!nome) return {};
    const QVariant v = d.valor(indice.row(), static_cast<int>(d.colunas().indexOf(*nome)));
    // A null date goes on unformatted and shows as blank. A date such as 5 March 2024 becomes
    // "05/03/2024", independent of the system's locale.
    if (indice.column() == 0 && !v.isNull())
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v;
}

// Row headers carry the arrow on the current row and an empty text elsewhere, in place of the row
// numbers Qt gives by default.
QVariant ModeloListaRomaneios::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao == Qt::Vertical) {
        if (papel != Qt::DisplayRole) return {};
        return ehLinhaAtual(lista_->Q_Romaneio(), secao) ? QStringLiteral("\u25B6") : QString();
    }
    if (secao < 0 || secao >= colunas_.size()) return {};
    if (papel == PapelCampo) return QString::fromLatin1(colunas_.at(secao).campo);
    if (papel != Qt::DisplayRole) return {};
    return colunas_.at(secao).titulo;
}

// --- window -------------------------------------------------------------------------------------

TF_ExpedicaoNovo::TF_ExpedicaoNovo(QWidget* parent) : TF_Single_Form(parent) {
    setObjectName(QStringLiteral("F_ExpedicaoNovo"));
    setWindowTitle(tr("Expedição"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1024, 640);

    // Each action is inserted in front of `B_Sair`, so the order of these calls is the order on
    // the toolbar.
    b_contar = botao("b_contar", tr("&Detalhes"));
    b_imprimir = botao("b_imprimir", tr("&Imprimir"));
    B_EncerrarRomaneio = botao("B_EncerrarRomaneio", tr("Encerrar &Romaneio"));
    B_EncerrarRomaneio->setToolTip(tr("Encerra o Romaneio Selecionado"));
    b_fechamento = botao("b_fechamento", tr("&Fechamento"));
    B_EstornarFechamento = botao("B_EstornarFechamento", tr("&Estornar Fechamento"));
    B_LiberarCarga = botao("B_LiberarCarga", tr("&Liberar Carga"));

    // The menu entries are separate actions, not the toolbar's own, so a change of text,
    // visibility or enabled state has to be made on both.
    Detalhes1 = entradaMenu("Detalhes1", tr("&Detalhes"));
    Imprimir1 = entradaMenu("Imprimir1", tr("&Imprimir"));
    EncerrarRomaneio1 = entradaMenu("EncerrarRomaneio1", tr("Encerrar &Romaneio"));
    Fechamento1 = entradaMenu("Fechamento1", tr("&Fechamento"));
    EstornarFechamento1 = entradaMenu("EstornarFechamento1", tr("&Estornar Fechamento"));
    LiberarCarga1 = entradaMenu("LiberarCarga1", tr("&Liberar Carga"));

    // Filters: the company on a line of its own, wide enough for its whole name; the period and
    // the states below it; the kind of shipment beside both.
    auto* campos = new QGridLayout;
    auto* rotuloEmpresa = new QLabel(tr("&Empresa"), this);
    combo_empresas = new QComboBox(this);
    combo_empresas->setObjectName(QStringLiteral("combo_empresas"));
    combo_empresas->setMinimumContentsLength(30);
    combo_empresas->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    rotuloEmpresa->setBuddy(combo_empresas);
    campos->addWidget(rotuloEmpresa, 0, 0);
    campos->addWidget(combo_empresas, 0, 1, 1, 7, Qt::AlignLeft);

    campos->addWidget(new QLabel(tr("Período"), this), 1, 0);
    AdrockDateTimeEdit1 = new QDateEdit(this);
    AdrockDateTimeEdit1->setObjectName(QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit2 = new QDateEdit(this);
    AdrockDateTimeEdit2->setObjectName(QStringLiteral("AdrockDateTimeEdit2"));
    for (QDateEdit* d : {AdrockDateTimeEdit1, AdrockDateTimeEdit2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setFont(font());
    }
    campos->addWidget(AdrockDateTimeEdit1, 1, 1);
    campos->addWidget(new QLabel(tr("a"), this), 1, 2);
    campos->addWidget(AdrockDateTimeEdit2, 1, 3);

    cbPendente = new QCheckBox(tr("Pendente"), this);
    cbPendente->setObjectName(QStringLiteral("cbPendente"));
    cbPendente->setChecked(true);
    cbProcesso = new QCheckBox(tr("Em processo"), this);
    cbProcesso->setObjectName(QStringLiteral("cbProcesso"));
    cbProcesso->setChecked(true);
    cbConcluido = new QCheckBox(tr("Concluído"), this);
    cbConcluido->setObjectName(QStringLiteral("cbConcluido"));
    cbConcluido->setChecked(false);
    campos->addWidget(cbPendente, 1, 4);
    campos->addWidget(cbProcesso, 1, 5);
    campos->addWidget(cbConcluido, 1, 6);
    // Column 7 holds no widget of its own and takes the spare width, which keeps the filters
    // together on the left. The company box spans columns 1 to 7.
    campos->setColumnStretch(7, 1);
    auto* filtros = new QHBoxLayout;
    filtros->addLayout(campos, 1);

    rdgEspecieEmbarque = new QGroupBox(tr("Espécie de Embarque"), this);
    rdgEspecieEmbarque->setObjectName(QStringLiteral("rdgEspecieEmbarque"));
    grupoEspecie = new QButtonGroup(this);
    auto* especies = new QHBoxLayout(rdgEspecieEmbarque);
    const QStringList nomes = {tr("Misto"), tr("Caixas"), tr("Tendal")};
    for (int i = 0; i < nomes.size(); ++i) {
        auto* r = new QRadioButton(nomes.at(i), rdgEspecieEmbarque);
        // The button id is the position in `nomes`, and the idClicked handler casts it straight to
        // EspecieEmbarque. The names must therefore keep the order of that enumeration's values.
        grupoEspecie->addButton(r, i);
        especies->addWidget(r);
    }
    grupoEspecie->button(0)->setChecked(true);
    filtros->addWidget(rdgEspecieEmbarque);
    Corpo()->addLayout(filtros);

    // The same values as the check boxes above, so `lista_` agrees with the window until
    // AtualizaRomaneio() copies the controls for the first time.
    lista_.filtro.pendente = true;
    lista_.filtro.processo = true;
    lista_.filtro.concluido = false;

    // Grid.
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo = new ModeloListaRomaneios(&lista_, this);
    // setModel() creates the selection model, so the connection to selectionModel() further down
    // must come after it. Setting another model later would replace the selection model and lose
    // that connection.
    DBGrid1->setModel(modelo);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setWordWrap(false);
    // The row header holds the current row's arrow.
    DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    // Every column as wide as its contents (set again on each refresh); "Observação" takes the
    // room left.
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    // Section 5 is OBSERVACAO. The section must already exist when its mode is set, so this also
    // follows setModel().
    DBGrid1->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    Corpo()->addWidget(DBGrid1, 1);

    // Handlers.
    conectar(b_contar, &QAction::triggered, this, [this] { b_contarClick(); });
    conectar(Detalhes1, &QAction::triggered, this, [this] { b_contarClick(); });
    conectar(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { b_contarClick(); });
    conectar(b_imprimir, &QAction::triggered, this, [this] { b_imprimirClick(); });
    conectar(Imprimir1, &QAction::triggered, this, [this] { b_imprimirClick(); });
    conectar(b_fechamento, &QAction::triggered, this, [this] { b_fechamentoClick(); });
    conectar(Fechamento1, &QAction::triggered, this, [this] { b_fechamentoClick(); });
    conectar(B_EstornarFechamento, &QAction::triggered, this,
             [this] { B_EstornarFechamentoClick(); });
    conectar(EstornarFechamento1, &QAction::triggered, this,
             [this] { B_EstornarFechamentoClick(); });
    conectar(B_EncerrarRomaneio, &QAction::triggered, this, [this] { B_EncerrarRomaneioClick(); });
    conectar(EncerrarRomaneio1, &QAction::triggered, this, [this] { B_EncerrarRomaneioClick(); });
    conectar(B_LiberarCarga, &QAction::triggered, this, [this] { B_LiberarCargaClick(); });
    conectar(LiberarCarga1, &QAction::triggered, this, [this] { B_LiberarCargaClick(); });
    // `activated` fires only when the user picks an entry, so filling the box in FormShow() does
    // not trigger a query.
    conectar(combo_empresas, &QComboBox::activated, this, [this] { AtualizaRomaneio(); });
    // The start date has no connection of its own; its value is read at the next refresh.
    conectar(AdrockDateTimeEdit2, &QDateEdit::editingFinished, this,
             [this] { AtualizaRomaneio(); });
    // `clicked` answers the user, not setChecked(), so setting a box from code does not query
    // again.
    for (QCheckBox* c : {cbPendente, cbProcesso, cbConcluido})
        conectar(c, &QCheckBox::clicked, this, [this] { AtualizaRomaneio(); });
    // The choice is only stored; the list is not read again.
    conectar(grupoEspecie, &QButtonGroup::idClicked, this, [this](int id) {
        lista_.especieEmbarque = static_cast<ListaRomaneios::EspecieEmbarque>(id);
    });
    conectar(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
             [this](int secao) { DBGrid1TitleClick(secao); });
    // Carries a move in the grid over to the dataset. The old row is read before irPara() changes
    // it, since its marks must be erased. The comparison stops the echo when
    // sincronizarLinhaAtual() puts the grid on the row the dataset already has, and an invalid
    // index leaves the dataset where it is.
    conectar(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
             [this](const QModelIndex& atual, const QModelIndex&) {
                 const int anterior = lista_.Q_Romaneio().linhaAtual();
                 if (atual.isValid() && atual.row() != anterior) {
                     lista_.Q_Romaneio().irPara(atual.row());
                     modelo->linhaAtualMudou(anterior, atual.row());
                     Q_RomaneioAfterScroll();
                 }
             });
    Q_RomaneioAfterScroll();
}

TF_ExpedicaoNovo::~TF_ExpedicaoNovo() = default;

QAction* TF_ExpedicaoNovo::botao(const char* nome, const QString& texto) {
    auto* a = new QAction(texto, this);
    a->setObjectName(QString::fromLatin1(nome));
    Barra()->insertAction(B_Sair, a);
    return a;
}

QAction* TF_ExpedicaoNovo::entradaMenu(const char* nome, const QString& texto) {
    auto* a = new QAction(texto, this);
    a->setObjectName(QString::fromLatin1(nome));
    Popup()->insertAction(B_Sair, a);
    return a;
}

void TF_ExpedicaoNovo::FormShow() {
    lista_.LeConfiguracoes();
    lista_.AbrirEmpresas();
    combo_empresas->clear();
    for (const ListaRomaneios::Empresa& e : std::as_const(lista_.empresas))
        combo_empresas->addItem(e.razaoSocial, e.codigo);
    // If the current company cannot be selected, the first one in the list is taken. With an empty
    // list findData() finds nothing, the box has no current entry and AtualizaRomaneio() uses
    // company 0.
    if (!lista_.SelecionaEmpresa(EmpresaAtual()) && !lista_.empresas.isEmpty())
        lista_.empresaSelecionada = lista_.empresas.first().codigo;
    combo_empresas->setCurrentIndex(combo_empresas->findData(lista_.empresaSelecionada));
    lista_.LePortaImpressora(ListaRomaneios::PastaTrabalho());

    // With this version the choice is fixed to Misto and hidden. The stored value is set as well
    // because setChecked() does not emit idClicked.
    if (lista_.versao_controle_estoque == 2) {
        grupoEspecie->button(0)->setChecked(true);
        lista_.especieEmbarque = ListaRomaneios::EspecieEmbarque::Misto;
        rdgEspecieEmbarque->hide();
    } else {
        rdgEspecieEmbarque->show();
    }

    // The period starts 15 days back: on 20 March it runs from 5 March to 20 March. Company and
    // dates must be set before AtualizaRomaneio(), which reads them from the controls.
    const QDate hoje = QDate::currentDate();
    AdrockDateTimeEdit1->setDate(hoje.addDays(-15));
    AdrockDateTimeEdit2->setDate(hoje);
    AtualizaRomaneio();

    b_fechamento->setVisible(lista_.fechamentoVisivel);
    Fechamento1->setVisible(lista_.fechamentoVisivel);
    // The same flag makes Q_RomaneioAfterScroll() leave the enabled state of this pair alone while
    // it is hidden.
    B_LiberarCarga->setVisible(lista_.utilizaValidacaoCapacidadeCarga);
    LiberarCarga1->setVisible(lista_.utilizaValidacaoCapacidadeCarga);
    Q_RomaneioAfterScroll();
}

void TF_ExpedicaoNovo::AtualizaRomaneio() {
    const QVariant chave = combo_empresas->currentData();
    // No current entry in the box gives an invalid value, passed on as company 0.
    lista_.empresaSelecionada = chave.isValid() ? chave.toLongLong() : 0;
    lista_.filtro.dataInicial = AdrockDateTimeEdit1->date();
    lista_.filtro.dataFinal = AdrockDateTimeEdit2->date();
    lista_.filtro.pendente = cbPendente->isChecked();
    lista_.filtro.processo = cbProcesso->isChecked();
    lista_.filtro.concluido = cbConcluido->isChecked();
    const auto resultado = lista_.AtualizaRomaneio();
    // In this case the focus goes to the start date for correction; the grid is still redrawn from
    // what `lista_` holds.
    if (resultado == ListaRomaneios::ResultadoAtualizacao::DatasInvertidas)
        AdrockDateTimeEdit1->setFocus();
    mostrarLista();
}

// The order counts: the reset comes first, the widths are then measured on the new rows, and the
// current row lost in the reset is restored. The buttons are set explicitly because the row
// handler does nothing when the row equals the dataset's.
void TF_ExpedicaoNovo::mostrarLista() {
    modelo->recarregar();
    // The stretched column is left out, as its width comes from the room left and not from its
    // contents.
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (DBGrid1->horizontalHeader()->sectionResizeMode(c) != QHeaderView::Stretch)
            DBGrid1->resizeColumnToContents(c);
    sincronizarLinhaAtual();
    Q_RomaneioAfterScroll();
}

// NoUpdate makes the row current without selecting it. After a refresh a row can thus be marked
// and current while selectedRows() is empty, and closing or printing gets no rows until the user
// selects some. With no current row nothing is changed.
void TF_ExpedicaoNovo::sincronizarLinhaAtual() {
    const int linha = lista_.Q_Romaneio().ativo() ? lista_.Q_Romaneio().linhaAtual() : -1;
    if (linha >= 0)
        DBGrid1->selectionModel()->setCurrentIndex(modelo->index(linha, 0),
                                                   QItemSelectionModel::NoUpdate);
}

void TF_ExpedicaoNovo::Q_RomaneioAfterScroll() {
    const ListaRomaneios::EstadoBotoes e = lista_.EstadoDosBotoes();
    // The pop-up entries offer what their buttons offer.
    b_fechamento->setEnabled(e.fechamento);
    Fechamento1->setEnabled(e.fechamento);
    if (lista_.utilizaValidacaoCapacidadeCarga) {
        B_LiberarCarga->setEnabled(e.liberarCarga);
        LiberarCarga1->setEnabled(e.liberarCarga);
    }
    // One button serves both directions: only its text and tooltip change, and either text leads
    // to B_EncerrarRomaneioClick(). The menu entry copies the button's text below, so it has to be
    // set after this choice.
    if (e.desfazerEncerramento) {
        B_EncerrarRomaneio->setText(tr("Desfazer Encerramento"));
        B_EncerrarRomaneio->setToolTip(
            tr("Desfaz o Encerramento da Expedição do Romaneio Selecionado"));
    } else {
        B_EncerrarRomaneio->setText(tr("Encerrar &Romaneio"));
        B_EncerrarRomaneio->setToolTip(tr("Encerra o Romaneio Selecionado"));
    }
    B_EncerrarRomaneio->setEnabled(e.encerrar);
    EncerrarRomaneio1->setText(B_EncerrarRomaneio->text());
    EncerrarRomaneio1->setEnabled(e.encerrar);
}

// The grid is redrawn whatever the outcome, which also sets the buttons again.
void TF_ExpedicaoNovo::b_fechamentoClick() {
    FechamentoRomaneio(lista_, lista_.janelas.fechamento).Fecha();
    mostrarLista();
}

void TF_ExpedicaoNovo::B_EstornarFechamentoClick() {
    FechamentoRomaneio(lista_, lista_.janelas.fechamento).EstornaFechamento();
    mostrarLista();
}

// Works on the selected rows, not on the current one. The row numbers are collected first because
// mostrarLista() clears the selection. With SemSelecao the list is left as it is and the grid gets
// the focus, ready for a selection.
void TF_ExpedicaoNovo::B_EncerrarRomaneioClick() {
    QList<int> linhas;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows()) linhas << i.row();
    if (EncerramentoRomaneio(lista_).Executa(linhas) ==
        EncerramentoRomaneio::Resultado::SemSelecao) {
        DBGrid1->setFocus();
        return;
    }
    mostrarLista();
}

// Acts on the dataset's current row, even if other rows are selected, and does nothing when there
// is none. The list is read again before it is shown, so the grid reflects the state after the
// release.
void TF_ExpedicaoNovo::B_LiberarCargaClick() {
    if (!lista_.Q_Romaneio().ativo() || lista_.Q_Romaneio().linhaAtual() < 0) return;
    LiberacaoCarga(lista_.janelas.liberacao)
        .Libera(lista_.romaneio(QStringLiteral("SEQUENCIAL_ROMANEIO")).toDouble());
    lista_.RecarregaRomaneio();
    mostrarLista();
}

void TF_ExpedicaoNovo::b_contarClick() {
    // A false result skips the redraw, which leaves the grid's selection in place.
    if (lista_.b_contarClick(this)) mostrarLista();
}

void TF_ExpedicaoNovo::b_imprimirClick() {
    QList<int> linhas;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows()) linhas << i.row();
    // `clausula_in` is used only after the rows have been accepted here; otherwise the report
    // window is not opened.
    if (!lista_.SelecionaRelatorio(linhas)) {
        DBGrid1->setFocus();
        return;
    }
    // The report window lives on the stack and ends with this method, so it must be shown modally:
    // the call has to last as long as the window is in use.
    TF_ExpedicaoNovoRelatorio relatorio(lista_.clausula_in, lista_.empresaSelecionada, this);
    interacao().exibirModal(relatorio);
}

// The section number is the column's logical index, so it leads directly to the field name. The
// sorting is done by `lista_` on that field, not by the view, and the grid is redrawn only when
// OrdenaPorColuna() returns true.
void TF_ExpedicaoNovo::DBGrid1TitleClick(int secao) {
    const auto& colunas = modelo->colunas();
    if (secao < 0 || secao >= colunas.size()) return;
    if (lista_.OrdenaPorColuna(QString::fromLatin1(colunas.at(secao).campo))) mostrarLista();
}

}  // namespace expedicao
