/*
 * Implements modal search dialogs that run a query, list its rows in a grid and hand back a field
 * of what the user accepts. The common base fills the grid from a result and keeps the raw values
 * in dados_, from which the answer is read. One dialog searches through a bound parameter of the
 * caller's SQL; the others filter a wrapped query by column, operator and letter case. Open
 * prepares and runs the query, shows the dialog, reads the answer and then empties the grid, in
 * that order. Four of the dialogs are shared instances created and freed by the functions at the
 * end.
 */
#include "framework/PesquisaGlobal.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/Guard.h"
#include "base/Interacao.h"
#include "db/DbError.h"
#include "framework/BaseWindows.h"

namespace expedicao {

namespace {

// Qt reports the main key as Key_Return and the keypad one as Key_Enter.
bool teclaEnter(const QKeyEvent* k) {
    return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
}

// A key that writes text (no Ctrl or Alt): it belongs in the search text.
bool teclaDeTexto(const QKeyEvent* k) {
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString t = k->text();
    // Arrow keys carry no text, and Tab or Backspace carry a control character, so they stay with
    // the grid. Space is printable and counts as text.
    return !t.isEmpty() && t.at(0).isPrint();
}

QString textoDoValor(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
TF_PesquisaBase::TF_PesquisaBase(QWidget* parent) : QDialog(parent) {
    resize(720, 480);
    auto* layout = new QVBoxLayout(this);
    barra_ = new QToolBar(this);
    barra_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    acaoOK_ = barra_->addAction(QString());
    acaoCancela_ = barra_->addAction(QString());
    layout->addWidget(barra_);

    // An empty panel that the derived dialogs fill with their search controls. They cast its
    // layout to QVBoxLayout, so the layout must keep that type.
    areaPainel_ = new QWidget(this);
    auto* lp = new QVBoxLayout(areaPainel_);
    lp->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(areaPainel_);

    grid_ = new QTableView(this);
    modelo_ = new QStandardItemModel(this);
    grid_->setModel(modelo_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid for the next control instead of walking through its cells.
    grid_->setTabKeyNavigation(false);
    ColunasCabemTitulos(grid_);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->installEventFilter(this);
    layout->addWidget(grid_, 1);

    conectar(acaoOK_, &QAction::triggered, this, [this] { accept(); });
    conectar(acaoCancela_, &QAction::triggered, this, [this] { reject(); });
    conectar(grid_, &QTableView::doubleClicked, this, [this] { accept(); });
    conectar(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
             [this](int c) { TituloClicado(c); });
    // With the window as context, F3 works whichever control has the focus. Pesquisar() is
    // resolved when the key is pressed, so the derived dialog's search runs.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    f3->setContext(Qt::WindowShortcut);
    conectar(f3, &QShortcut::activated, this, [this] { Pesquisar(); });
    // Called directly because a virtual call made here could not reach a derived class, whose
    // controls do not exist yet. Derived constructors set their own texts.
    textos();
}

void TF_PesquisaBase::textos() {
    setWindowTitle(tr("Pesquisa"));
    acaoOK_->setText(tr("&OK"));
    acaoCancela_->setText(tr("&Cancela"));
}

void TF_PesquisaBase::retranslateUi() { textos(); }

// Qt sends LanguageChange when a translator is installed or removed, so a dialog that stays alive
// between uses changes its texts in place.
void TF_PesquisaBase::changeEvent(QEvent* evento) {
    if (evento->type() == QEvent::LanguageChange) retranslateUi();
    QDialog::changeEvent(evento);
}

int TF_PesquisaBase::RowCount() const { return modelo_->rowCount(); }

// With no current row the answer is -1, which ValorDaLinha turns into an invalid value, so
// accepting an empty list is harmless.
int TF_PesquisaBase::CurrentRow() const {
    return grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
}

bool TF_PesquisaBase::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == grid_ && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (teclaEnter(k)) {
            executarProtegido(this, [this] { accept(); });
            return true;
        }
        QLineEdit* texto = TextoPesquisa();
        if (texto && texto->isVisibleTo(this) && teclaDeTexto(k)) {
            // Text typed in the grid goes on in the search field. The first character is inserted
            // by hand, because this key press is consumed here and would not reach the newly
            // focused field.
            texto->setFocus();
            texto->insert(k->text());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Replaces the grid's content with a new result. Columns before PrimeiraColunaDados() become check
// boxes with blank titles, ticked when the value is 1; the others keep their typed value for
// display. dados_ is set first because the column tests called below read it.
void TF_PesquisaBase::Exibir(const ResultadoPesquisa& dados) {
    dados_ = dados;
    const int primeira = PrimeiraColunaDados();
    modelo_->clear();
    modelo_->setColumnCount(dados_.colunas.size());
    QStringList titulos = dados_.colunas;
    for (int c = 0; c < primeira && c < titulos.size(); ++c) titulos[c].clear();
    modelo_->setHorizontalHeaderLabels(titulos);
    for (const QVariantList& linha : std::as_const(dados_.linhas)) {
        QList<QStandardItem*> itens;
        for (int c = 0; c < linha.size(); ++c) {
            auto* item = new QStandardItem;
            if (c < primeira) {
                item->setCheckable(true);
                item->setCheckState(linha.at(c).toInt() == 1 ? Qt::Checked : Qt::Unchecked);
            } else {
                item->setData(linha.at(c), Qt::DisplayRole);
            }
            item->setEditable(false);
            itens << item;
        }
        modelo_->appendRow(itens);
    }
    // Hiding is decided again on each load, since another query may put different columns in the
    // same positions.
    for (int c = 0; c < modelo_->columnCount(); ++c)
        grid_->setColumnHidden(c, ColunaGradeOculta(c));
    // The first data cell becomes current; qMin falls back to the last column when the result has
    // nothing but check columns. With one check column and three in total, that is min(1, 2) = 1.
    if (modelo_->rowCount() > 0)
        grid_->setCurrentIndex(modelo_->index(0, qMin(primeira, modelo_->columnCount() - 1)));
}

// Must come after the answer has been read, because ValorDaLinha looks in dados_ and finds nothing
// once it is emptied.
void TF_PesquisaBase::Fechar() {
    modelo_->clear();
    dados_ = {};
}

// campo counts from 1 and leaves out the check columns: with one check column, field 2 is index 1
// + 2 - 1 = 2. Grid rows and dados_ rows share their numbers because Exibir appends them in order
// and sorting is done by running the query again. Anything out of range gives an invalid value.
QVariant TF_PesquisaBase::ValorDaLinha(int linha, int campo) const {
    const int c = PrimeiraColunaDados() + campo - 1;
    if (linha < 0 || linha >= dados_.linhas.size() || campo < 1 ||
        c >= dados_.linhas.at(linha).size())
        return {};
    return dados_.linhas.at(linha).at(c);
}

// ---------------------------------------------------------------------------------------------
TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : TF_PesquisaBase(parent) {
    acaoPesquisar_ = Barra()->addAction(QString());
    auto* linha = new QHBoxLayout;
    wordSearch_ = new QLineEdit(areaPainel_);
    linha->addWidget(wordSearch_, 1);
    // The three buttons exclude one another because they share a parent.
    conteudo_ = new QRadioButton(areaPainel_);
    iniciadoPor_ = new QRadioButton(areaPainel_);
    finalizadoPor_ = new QRadioButton(areaPainel_);
    conteudo_->setChecked(true);
    linha->addWidget(conteudo_);
    linha->addWidget(iniciadoPor_);
    linha->addWidget(finalizadoPor_);
    static_cast<QVBoxLayout*>(areaPainel_->layout())->addLayout(linha);
    conectar(acaoPesquisar_, &QAction::triggered, this, [this] { Pesquisar(); });
    conectar(wordSearch_, &QLineEdit::returnPressed, this, [this] {
        Pesquisar();
        // With the focus in the grid, the next Enter accepts the current row.
        Grid()->setFocus();
    });
    textos();
}

void TF_PesquisaGlobal::textos() {
    acaoPesquisar_->setText(tr("&Pesquisar"));
    conteudo_->setText(tr("Conteúdo"));
    iniciadoPor_->setText(tr("Iniciado por"));
    finalizadoPor_->setText(tr("Finalizado por"));
}

void TF_PesquisaGlobal::retranslateUi() {
    TF_PesquisaBase::retranslateUi();
    textos();
}

// A null result switches off the grid's redirection of typed text.
QLineEdit* TF_PesquisaGlobal::TextoPesquisa() const { return WordSearch ? wordSearch_ : nullptr; }

// sqlAtual_ and binds_ are the whole state of the search: sorting changes the first, searching the
// second, and both then come through here.
void TF_PesquisaGlobal::Reabrir() { Exibir(executarPesquisa(sqlAtual_, binds_)); }

void TF_PesquisaGlobal::Pesquisar() {
    if (!WordSearch) return;
    ModoWordSearch modo = ModoWordSearch::Conteudo;
    if (iniciadoPor_->isChecked()) modo = ModoWordSearch::IniciadoPor;
    if (finalizadoPor_->isChecked()) modo = ModoWordSearch::FinalizadoPor;
    const QString nome = parametroWordSearch(sqlAtual_);
    // The pattern travels as a bound value, replacing that of the previous search. A statement
    // without a search parameter is simply run again.
    if (!nome.isEmpty()) binds_.insert(nome, padraoWordSearch(modo, wordSearch_->text()));
    Reabrir();
}

void TF_PesquisaGlobal::TituloClicado(int colunaGrade) {
    if (colunaGrade < 0 || colunaGrade >= Dados().colunas.size()) return;
    const QString coluna = Dados().colunas.at(colunaGrade);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The old text is kept so that a failed sort can be undone. The catch block restores the
    // cursor before showing the message, then runs the former statement again to refill the grid;
    // an error in that second run goes on to the caller.
    const QString anterior = sqlAtual_;
    sqlAtual_ = OrdenaPorColuna(sqlAtual_, coluna);
    try {
        Reabrir();
    } catch (const std::exception&) {
        QApplication::restoreOverrideCursor();
        interacao().mensagem(tr("Erro no filtro!"), TipoMensagem::Erro);
        sqlAtual_ = anterior;
        Reabrir();
        return;
    }
    QApplication::restoreOverrideCursor();
}

// Query, Parametros, ResultField and WordSearch must be set beforehand. The first two are copied,
// so searching and sorting do not alter what the caller gave. The result is invalid when the user
// cancels, and also when OK comes with no current row.
QVariant TF_PesquisaGlobal::Open() {
    sqlAtual_ = Query;
    binds_ = Parametros;
    acaoPesquisar_->setEnabled(WordSearch);
    wordSearch_->clear();
    areaPainel_->setVisible(WordSearch);
    // An empty text lists every row ("%%"); the parameter has a value even without the panel.
    const QString nome = parametroWordSearch(sqlAtual_);
    if (!nome.isEmpty()) binds_.insert(nome, padraoWordSearch(ModoWordSearch::Conteudo, QString()));
    Reabrir();
    if (WordSearch)
        wordSearch_->setFocus();
    else
        Grid()->setFocus();
    QVariant resultado;
    if (interacao().exibirModal(*this) == QDialog::Accepted)
        resultado = ValorDaLinha(CurrentRow(), ResultField);
    Fechar();
    return resultado;
}

// ---------------------------------------------------------------------------------------------
namespace {
// A free function has no tr(), so the dialog's translation context is named explicitly. The
// comparison signs are the same in any language.
QString textoOperador(OperadorPesquisa o) {
    switch (o) {
        case OperadorPesquisa::Contendo:
            return QApplication::translate("TF_PesquisaColunas", "Contendo");
        case OperadorPesquisa::Iniciado:
            return QApplication::translate("TF_PesquisaColunas", "Iniciado");
        case OperadorPesquisa::Finalizado:
            return QApplication::translate("TF_PesquisaColunas", "Finalizado");
        case OperadorPesquisa::Igual:
            return QStringLiteral("=");
        case OperadorPesquisa::Menor:
            return QStringLiteral("<");
        case OperadorPesquisa::MenorIgual:
            return QStringLiteral("<=");
        case OperadorPesquisa::Maior:
            return QStringLiteral(">");
        case OperadorPesquisa::MaiorIgual:
            return QStringLiteral(">=");
        case OperadorPesquisa::Diferente:
            return QStringLiteral("<>");
    }
    return {};
}
}  // namespace

TF_PesquisaColunas::TF_PesquisaColunas(const QList<OperadorPesquisa>& operadores, QWidget* parent)
    : TF_PesquisaBase(parent), operadores_(operadores) {
    auto* linha = new QHBoxLayout;
    combo1_ = new QComboBox(areaPainel_);
    combo2_ = new QComboBox(areaPainel_);
    // Items are added blank and textos() names them. An item's index is its position in
    // operadores_, so a language change rewrites the texts without losing the choice.
    for (qsizetype i = 0; i < operadores_.size(); ++i) combo2_->addItem(QString());
    wordSearch_ = new QLineEdit(areaPainel_);
    botao_ = new QPushButton(areaPainel_);
    // As an auto-default button it would also be clicked by Enter in the search field, and the
    // search would run twice, since returnPressed already starts it.
    botao_->setAutoDefault(false);
    botao_->setEnabled(false);
    linha->addWidget(combo1_);
    linha->addWidget(combo2_);
    linha->addWidget(wordSearch_, 1);
    linha->addWidget(botao_);
    auto* caixas = new QHBoxLayout;
    maiusculas_ = new QRadioButton(areaPainel_);
    minusculas_ = new QRadioButton(areaPainel_);
    identico_ = new QRadioButton(areaPainel_);
    maiusculas_->setChecked(true);
    caixas->addWidget(maiusculas_);
    caixas->addWidget(minusculas_);
    caixas->addWidget(identico_);
    caixas->addStretch(1);
    auto* lp = static_cast<QVBoxLayout*>(areaPainel_->layout());
    lp->addLayout(linha);
    lp->addLayout(caixas);

    conectar(wordSearch_, &QLineEdit::textChanged, this,
             [this](const QString& t) { botao_->setEnabled(!t.isEmpty()); });
    conectar(wordSearch_, &QLineEdit::returnPressed, this, [this] { Pesquisar(); });
    conectar(botao_, &QPushButton::clicked, this, [this] { Pesquisar(); });
    textos();
}

void TF_PesquisaColunas::textos() {
    for (int i = 0; i < combo2_->count() && i < operadores_.size(); ++i)
        combo2_->setItemText(i, textoOperador(operadores_.at(i)));
    maiusculas_->setText(tr("&Maiúsculas"));
    minusculas_->setText(tr("Mi&núsculas"));
    identico_->setText(tr("&Idêntico"));
}

void TF_PesquisaColunas::retranslateUi() {
    TF_PesquisaBase::retranslateUi();
    textos();
}

// Here the panel's visibility, not a separate flag, decides whether typed text is redirected.
QLineEdit* TF_PesquisaColunas::TextoPesquisa() const {
    return areaPainel_->isVisibleTo(this) ? wordSearch_ : nullptr;
}

bool TF_PesquisaColunas::ColunaOculta(const QString&) const { return false; }

void TF_PesquisaColunas::MostrarPainel(bool mostrar) { areaPainel_->setVisible(mostrar); }

void TF_PesquisaColunas::Reabrir() { Exibir(consulta_.abrir()); }

void TF_PesquisaColunas::Preparar(const QString& texto, ConsultaPesquisa::Forma forma,
                                  const QString& orderField, int defaultOperator,
                                  int defaultField) {
    // The order matters: the query is wrapped, then gets its parameters, and then its columns are
    // described so that the ordering can be checked against them before the first run. An unknown
    // order column throws before the dialog is shown.
    consulta_.envolver(texto, forma);
    consulta_.definirParametros(Parametros);
    if (!orderField.trimmed().isEmpty()) {
        consulta_.definirColunas(consulta_.descreverColunas());
        if (!consulta_.ordenar(orderField))
            throw db::ModuleError(tr("Coluna de ordenação inválida: %1").arg(orderField.trimmed()));
    }
    // The dialog may be used again, so what the previous search left in these controls is cleared.
    wordSearch_->clear();
    maiusculas_->setChecked(true);
    Reabrir();
    combo1_->clear();
    for (const QString& c : Dados().colunas)
        if (!ColunaOculta(c)) combo1_->addItem(c);
    // Defaults count from 1 and are clamped to the list: with two columns, 3 gives index min(2, 1)
    // = 1, and 0 gives index 0. The operator default below follows the same rule.
    if (combo1_->count() > 0)
        combo1_->setCurrentIndex(qBound(0, defaultField - 1, combo1_->count() - 1));
    combo2_->setCurrentIndex(qBound(0, defaultOperator - 1, combo2_->count() - 1));
}

void TF_PesquisaColunas::Pesquisar() {
    // F3 and Enter arrive here without passing through the button, so its disabled state is not
    // enough to stop an empty search.
    if (!areaPainel_->isVisibleTo(this) || wordSearch_->text().isEmpty() ||
        combo1_->currentIndex() < 0)
        return;
    CaixaPesquisa caixa = CaixaPesquisa::Maiusculas;
    if (minusculas_->isChecked()) caixa = CaixaPesquisa::Minusculas;
    if (identico_->isChecked()) caixa = CaixaPesquisa::Identico;
    const int op = qBound(0, combo2_->currentIndex(), int(operadores_.size()) - 1);
    // A refused filter leaves the current rows on screen.
    if (!consulta_.filtrar(combo1_->currentText(), operadores_.at(op), caixa, wordSearch_->text()))
        return;
    Reabrir();
    // Exibir has already made the single row current, so accepting at once returns that row.
    if (EscolheLinhaUnica() && RowCount() == 1) {
        accept();
        return;
    }
    // Enter can now accept the first row. When nothing was found the focus stays where it was,
    // ready for another text.
    if (RowCount() > 0) {
        Grid()->setCurrentIndex(Modelo()->index(0, PrimeiraColunaDados()));
        Grid()->setFocus();
    }
}

void TF_PesquisaColunas::TituloClicado(int colunaGrade) {
    // A click on a check column's title does not sort.
    if (colunaGrade < PrimeiraColunaDados() || colunaGrade >= Dados().colunas.size()) return;
    if (consulta_.ordenar(Dados().colunas.at(colunaGrade))) Reabrir();
}

// ---------------------------------------------------------------------------------------------
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : TF_PesquisaColunas(
          {OperadorPesquisa::Contendo, OperadorPesquisa::Iniciado, OperadorPesquisa::Finalizado,
           OperadorPesquisa::Igual, OperadorPesquisa::Menor, OperadorPesquisa::MenorIgual,
           OperadorPesquisa::Maior, OperadorPesquisa::MaiorIgual, OperadorPesquisa::Diferente},
          parent) {
    // The base class leaves this button without a text, so it is set here and again after a
    // language change.
    BotaoPesquisa()->setText(tr("&Pesquisar"));
}

void TF_PesquisaGlobal2::retranslateUi() {
    TF_PesquisaColunas::retranslateUi();
    BotaoPesquisa()->setText(tr("&Pesquisar"));
}

// Returns true when the user accepts, even if there was no current row, in which case resultado is
// invalid. It is reset first, so a value from an earlier call cannot survive a cancel.
bool TF_PesquisaGlobal2::Open(const QString& sql, int ResultField, QVariant& resultado,
                              pgStyle Style, int DefaultOperator, int DefaultField) {
    resultado = QVariant();
    Preparar(sql, ConsultaPesquisa::Forma::Simples, QString(), DefaultOperator, DefaultField);
    MostrarPainel(Style == pgStyle::pgWordSearch);
    if (Style == pgStyle::pgWordSearch)
        Word_Search()->setFocus();
    else
        Grid()->setFocus();
    const bool ok = interacao().exibirModal(*this) == QDialog::Accepted;
    if (ok) resultado = ValorDaLinha(CurrentRow(), ResultField);
    Fechar();
    return ok;
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : TF_PesquisaColunas(
          {OperadorPesquisa::Iniciado, OperadorPesquisa::Finalizado, OperadorPesquisa::Contendo,
           OperadorPesquisa::Igual, OperadorPesquisa::Menor, OperadorPesquisa::MenorIgual,
           OperadorPesquisa::Maior, OperadorPesquisa::MaiorIgual, OperadorPesquisa::Diferente},
          parent) {
    BotaoPesquisa()->setText(tr("&Localizar"));
}

void TF_PesquisaGlobal5::retranslateUi() {
    TF_PesquisaColunas::retranslateUi();
    BotaoPesquisa()->setText(tr("&Localizar"));
}

// ROWID is left out of both the field list and the grid, but its value stays in dados_. It
// therefore still counts in the numbering of ResultField and can itself be returned.
bool TF_PesquisaGlobal5::ColunaOculta(const QString& nome) const {
    return nome.compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0;
}

bool TF_PesquisaGlobal5::Open(const QString& sql, int ResultField, QVariant& resultado,
                              const QString& OrderField, pgStyle Style, int DefaultOperator,
                              int DefaultField) {
    resultado = QVariant();
    Preparar(sql, ConsultaPesquisa::Forma::Simples, OrderField, DefaultOperator, DefaultField);
    MostrarPainel(Style == pgStyle::pgWordSearch);
    if (Style == pgStyle::pgWordSearch) {
        Word_Search()->setFocus();
        Word_Search()->selectAll();
    } else {
        Grid()->setFocus();
    }
    const bool ok = interacao().exibirModal(*this) == QDialog::Accepted;
    if (ok) resultado = ValorDaLinha(CurrentRow(), ResultField);
    Fechar();
    return ok;
}

bool TF_PesquisaGlobal5::ColunaGradeOculta(int coluna) const {
    return coluna < Dados().colunas.size() && ColunaOculta(Dados().colunas.at(coluna));
}

// Adds no behaviour here; as a separate type it has its own shared instance, with its own query
// and search state.
TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent) : TF_PesquisaGlobal5(parent) {}

// ---------------------------------------------------------------------------------------------
TF_PesquisaMultiplaSelecao::TF_PesquisaMultiplaSelecao(QWidget* parent)
    : TF_PesquisaColunas(
          {OperadorPesquisa::Iniciado, OperadorPesquisa::Finalizado, OperadorPesquisa::Contendo,
           OperadorPesquisa::Igual, OperadorPesquisa::MenorIgual, OperadorPesquisa::MaiorIgual,
           OperadorPesquisa::Diferente},
          parent) {
    todos_ = Barra()->addAction(QString());
    nenhum_ = Barra()->addAction(QString());
    inverter_ = Barra()->addAction(QString());
    conectar(todos_, &QAction::triggered, this, [this] { SelecionarTodos(); });
    conectar(nenhum_, &QAction::triggered, this, [this] { DesmarcarTodos(); });
    conectar(inverter_, &QAction::triggered, this, [this] { InverterSelecao(); });
    // The three actions must exist before this call. It reaches this class's version because the
    // base parts are already built.
    retranslateUi();
}

void TF_PesquisaMultiplaSelecao::retranslateUi() {
    TF_PesquisaColunas::retranslateUi();
    BotaoPesquisa()->setText(tr("&Pesquisar"));
    todos_->setText(tr("Selecionar Todos"));
    nenhum_->setText(tr("Desmarcar Todos"));
    inverter_->setText(tr("Inverter Seleção"));
}

bool TF_PesquisaMultiplaSelecao::ColunaOculta(const QString& nome) const {
    return nome.compare(QLatin1String("SEL"), Qt::CaseInsensitive) == 0;
}

// Hides by position rather than by name: the mark column 0 and columns up to kColunasDaGrade are
// shown, and later ones remain readable through ResultField.
bool TF_PesquisaMultiplaSelecao::ColunaGradeOculta(int coluna) const {
    return coluna > kColunasDaGrade;
}

bool TF_PesquisaMultiplaSelecao::eventFilter(QObject* objeto, QEvent* evento) {
    // Space checks or unchecks the current row.
    if (objeto == Grid() && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Space) {
        // Handled before the base filter, which would take Space as text and write it in the
        // search field. The key is consumed even with no current row.
        const int linha = CurrentRow();
        if (linha >= 0) DefinirSelecao(linha, !Selecionada(linha));
        return true;
    }
    return TF_PesquisaColunas::eventFilter(objeto, evento);
}

// The mark lives in the grid item alone, not in dados_, so a new search or sort sets it again from
// the query's values. A missing row counts as unmarked.
bool TF_PesquisaMultiplaSelecao::Selecionada(int linha) const {
    const QStandardItem* item = Modelo()->item(linha, 0);
    return item && item->checkState() == Qt::Checked;
}

void TF_PesquisaMultiplaSelecao::DefinirSelecao(int linha, bool marcada) {
    if (QStandardItem* item = Modelo()->item(linha, 0))
        item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

// Shared loop of the three selection commands: novoValor receives a row's present mark and returns
// the new one. The current cell is put back afterwards.
template <typename F>
void TF_PesquisaMultiplaSelecao::Marcar(F novoValor) {
    const QModelIndex atual = Grid()->currentIndex();
    for (int r = 0; r < RowCount(); ++r) DefinirSelecao(r, novoValor(Selecionada(r)));
    if (atual.isValid()) Grid()->setCurrentIndex(atual);
}

void TF_PesquisaMultiplaSelecao::SelecionarTodos() {
    Marcar([](bool) { return true; });
}
void TF_PesquisaMultiplaSelecao::DesmarcarTodos() {
    Marcar([](bool) { return false; });
}
void TF_PesquisaMultiplaSelecao::InverterSelecao() {
    Marcar([](bool marcada) { return !marcada; });
}

QStringList TF_PesquisaMultiplaSelecao::Escolhidos(int resultField) const {
    QStringList r;
    // A single row is returned whether or not it is marked. With more rows, those marked are
    // returned in grid order, and a null value becomes an empty string, so the count still matches
    // the marked rows.
    if (RowCount() == 1) return {textoDoValor(ValorDaLinha(0, resultField))};
    for (int linha = 0; linha < RowCount(); ++linha)
        if (Selecionada(linha)) r << textoDoValor(ValorDaLinha(linha, resultField));
    return r;
}

std::optional<QStringList> TF_PesquisaMultiplaSelecao::Open(const QString& sql, int ResultField,
                                                            const QString& OrderField,
                                                            int DefaultOperator, int DefaultField) {
    Preparar(sql, ConsultaPesquisa::Forma::MultiplaSelecao, OrderField, DefaultOperator,
             DefaultField);
    MostrarPainel(true);
    Word_Search()->setFocus();
    // Stays without a value on cancel, which tells it apart from an empty list, accepted with no
    // row marked.
    std::optional<QStringList> r;
    if (interacao().exibirModal(*this) == QDialog::Accepted) r = Escolhidos(ResultField);
    Fechar();
    return r;
}

// ---------------------------------------------------------------------------------------------
namespace {
struct PesquisasGlobais {
    TF_PesquisaGlobal* global = nullptr;
    TF_PesquisaGlobal2* global2 = nullptr;
    TF_PesquisaGlobal5* global5 = nullptr;
    TF_PesquisaGlobal5Report* global5Report = nullptr;
};
// Created at first use and holding plain pointers, so nothing is deleted when it is destroyed at
// exit. The dialogs have no parent and must be freed through liberarPesquisasGlobais while the
// application object still exists.
PesquisasGlobais& pesquisas() {
    static PesquisasGlobais p;
    return p;
}
// The pointer is cleared before the delete, so code that runs during destruction finds null rather
// than a half-destroyed dialog.
template <typename T>
void liberar(T*& p) {
    T* j = p;
    p = nullptr;
    delete j;
}
}  // namespace

// Needs the application object, as any widget does. Existing dialogs are kept, so a repeated call
// creates just what is absent.
void criarPesquisasGlobais() {
    PesquisasGlobais& p = pesquisas();
    if (!p.global) p.global = new TF_PesquisaGlobal;
    if (!p.global2) p.global2 = new TF_PesquisaGlobal2;
    if (!p.global5) p.global5 = new TF_PesquisaGlobal5;
    if (!p.global5Report) p.global5Report = new TF_PesquisaGlobal5Report;
}

void liberarPesquisasGlobais() {
    PesquisasGlobais& p = pesquisas();
    liberar(p.global);
    liberar(p.global2);
    liberar(p.global5);
    liberar(p.global5Report);
}

// These accessors give null before creation and after release. Ownership stays here, so callers
// must not delete the dialog.
TF_PesquisaGlobal* F_PesquisaGlobal() { return pesquisas().global; }
TF_PesquisaGlobal2* F_PesquisaGlobal2() { return pesquisas().global2; }
TF_PesquisaGlobal5* F_PesquisaGlobal5() { return pesquisas().global5; }
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report() { return pesquisas().global5Report; }

}  // namespace expedicao
