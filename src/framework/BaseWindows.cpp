/*
 * Supplies the common behaviour of the module's windows: a toolbar and context menu that share
 * their actions, Enter as a way to move on, and list windows with sorting, filtering, printing and
 * row refresh. A window builds its actions through CriarAcao() and does its loading in FormShow(),
 * which runs when the program shows it. In a list window, MainTable, its model and the grid follow
 * one another's current row. Sorting and filtering replace the SQL text of the data set and depend
 * on the unfiltered text kept in SQL_INICIAL_Filtro.
 */
#include "framework/BaseWindows.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShowEvent>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/ConsultaPesquisa.h"
#include "base/Guard.h"
#include "db/Query.h"
#include "framework/Listagem.h"
#include "framework/Preview.h"
#include "framework/TF_FiltroGlobal.h"

namespace expedicao {

// The server functions report prohibitions: 1 forbids the operation, and null becomes 0 through
// coalesce and leaves it allowed. Without a row the result keeps the defaults of Permissoes.
Permissoes LerPermissoes() {
    db::Query q(QString::fromLatin1(db::kDataBase),
                QStringLiteral("SELECT coalesce(vorta.pkg_vorta_get_no_insert(), 0) NO_INSERT, "
                               "coalesce(vorta.pkg_vorta_get_no_update(), 0) NO_UPDATE, "
                               "coalesce(vorta.pkg_vorta_get_no_delete(), 0) NO_DELETE"));
    Permissoes p;
    if (q.exec().next()) {
        p.NO_Insert = q.value(0).toDouble() == 1;
        p.NO_Update = q.value(1).toDouble() == 1;
        p.NO_Delete = q.value(2).toDouble() == 1;
    }
    return p;
}

namespace {

// Widens the columns of a grid until their titles fit. It never narrows one, so a larger width set
// elsewhere survives.
class TitulosDaGrade : public QObject {
public:
    explicit TitulosDaGrade(QTableView* grade) : QObject(grade), grade_(grade) {
        // Covers a model that is set, or gains columns, after this object was created.
        connect(grade->horizontalHeader(), &QHeaderView::sectionCountChanged, this,
                &TitulosDaGrade::ajusta);
        grade->installEventFilter(this);
        ajusta();
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // After the window has set its texts (a LanguageChange reaches the window first).
        if (evento->type() == QEvent::Show || evento->type() == QEvent::LanguageChange)
            QMetaObject::invokeMethod(this, &TitulosDaGrade::ajusta, Qt::QueuedConnection);
        // The event is only observed and goes on to the grid.
        return QObject::eventFilter(objeto, evento);
    }

private:
    void ajusta() {
        QHeaderView* h = grade_->horizontalHeader();
        // The header may have been given another model since the last pass. The old title
        // connection is dropped first, so that a replaced model no longer triggers adjustments
        // here.
        if (h->model() != modelo_) {
            disconnect(titulos_);
            modelo_ = h->model();
            if (modelo_)
                titulos_ = connect(modelo_, &QAbstractItemModel::headerDataChanged, this,
                                   &TitulosDaGrade::ajusta);
        }
        if (h->isHidden()) return;
        for (int c = 0; c < h->count(); ++c) {
            // A hidden section reports size 0 and would be taken for too narrow, which would
            // overwrite the width it returns with when shown.
            if (h->isSectionHidden(c)) continue;
            const int precisa = h->sectionSizeHint(c);
            // With a title that needs 85 pixels, a column of 60 grows to 85 and one of 120 stays
            // as it is.
            if (h->sectionSize(c) < precisa) h->resizeSection(c, precisa);
        }
    }

    QTableView* grade_;
    // Becomes null by itself when the model is destroyed, so the comparison in ajusta() does not
    // meet a dangling pointer.
    QPointer<QAbstractItemModel> modelo_;
    QMetaObject::Connection titulos_;
};

}  // namespace

// The grid is the parent of the helper and deletes it, so no one has to keep the pointer.
void ColunasCabemTitulos(QTableView* grade) { new TitulosDaGrade(grade); }

// Moves the current cell to the next visible column of the same row and wraps at the end. With 4
// columns, column 3 leads to (3 + 1) % 4 = 0; if column 1 is hidden, column 0 leads to 2. An empty
// grid is left alone.
void ProximaColunaDaGrade(QAbstractItemView* grade) {
    QAbstractItemModel* modelo = grade->model();
    if (!modelo || modelo->columnCount() == 0 || modelo->rowCount() == 0) return;
    auto* tabela = qobject_cast<QTableView*>(grade);
    const int colunas = modelo->columnCount();
    const QModelIndex atual = grade->currentIndex();
    const int linha = atual.isValid() ? atual.row() : 0;
    // Starting at -1 makes the first step land on column 0 when there is no current cell.
    int coluna = atual.isValid() ? atual.column() : -1;
    // At most one full round, so a table with all its columns hidden cannot loop for ever.
    for (int passo = 0; passo < colunas; ++passo) {
        coluna = (coluna + 1) % colunas;
        if (!tabela || !tabela->isColumnHidden(coluna)) break;
    }
    grade->setCurrentIndex(modelo->index(linha, coluna));
}

namespace {
// Accepts both Enter keys; the keypad one carries a modifier of its own, which is masked out. Any
// other modifier disqualifies the key, which leaves Alt+Return free for the B_Altera shortcut.
bool teclaEnter(const QKeyEvent* e) {
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Climbs from the widget to its window, because the focus may be on a cell editor nested inside
// the grid and not on the grid itself.
QAbstractItemView* gradeDe(QWidget* w) {
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (auto* g = qobject_cast<QAbstractItemView*>(p)) return g;
    return nullptr;
}

bool memo(QWidget* w) { return qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w); }
}  // namespace

// --- TF_FormBase --------------------------------------------------------------------------------

TF_FormBase::TF_FormBase(Teclado teclado, QWidget* parent) : QDialog(parent), teclado_(teclado) {
    barra_ = new QToolBar(this);
    barra_->setObjectName(QStringLiteral("Barra"));
    barra_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A click on a toolbar button leaves the focus in the field being edited. TFilter5 makes up
    // for this by clearing the focus itself.
    barra_->setFocusPolicy(Qt::NoFocus);
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("Popup"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(barra_);
    corpo_ = new QVBoxLayout;
    // The stretch gives the body the height that the toolbar does not use.
    layout->addLayout(corpo_, 1);
    // The form sees every key of its controls first.
    qApp->installEventFilter(this);
}

// The same action object serves toolbar and context menu, so a later change of its text or enabled
// state shows in both. The window owns it. An empty shortcut sets none.
QAction* TF_FormBase::CriarAcao(const QString& nome, const QString& texto,
                                const QKeySequence& atalho, std::function<void()> handler) {
    auto* a = new QAction(texto, this);
    a->setObjectName(nome);
    if (!atalho.isEmpty()) a->setShortcut(atalho);
    barra_->addAction(a);
    popup_->addAction(a);
    conectar(a, &QAction::triggered, this, [handler] { handler(); });
    return a;
}

void TF_FormBase::contextMenuEvent(QContextMenuEvent* e) {
    executarProtegido(this, [&] { popup_->popup(e->globalPos()); });
}

void TF_FormBase::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The window system also sends show events, for example when a minimised window is restored;
    // those must not load the data again. Hiding and showing the window from the program does run
    // FormShow() once more.
    if (e->spontaneous()) return;
    executarProtegido(this, [this] { FormShow(); });
}

// The filter sits on the application and so receives the events of other windows too; everything
// except a plain Enter inside this window is passed on. Returning true consumes the key, so the
// dialog does not press its default button with it.
bool TF_FormBase::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() != QEvent::KeyPress || !alvo->isWidgetType())
        return QDialog::eventFilter(alvo, e);
    auto* w = static_cast<QWidget*>(alvo);
    // Only the key's first receiver inside this window (not its way up through the parents).
    QWidget* foco = QApplication::focusWidget();
    if (w->window() != this || (foco && w != foco) || !teclaEnter(static_cast<QKeyEvent*>(e)))
        return QDialog::eventFilter(alvo, e);
    // Stays false if TeclaEnter() fails, and the key then takes its normal course.
    bool tratado = false;
    executarProtegido(this, [&] { tratado = TeclaEnter(w); });
    return tratado || QDialog::eventFilter(alvo, e);
}

// The order of the tests matters: a multi-line editor may keep Enter for its line breaks even
// inside a grid, then a grid may use it to change column, and whatever remains moves the focus to
// the next control. False leaves the key to the control.
bool TF_FormBase::TeclaEnter(QWidget* w) {
    if (teclado_.memoFicaComEnter && memo(w)) return false;
    QAbstractItemView* grade = gradeDe(w);
    if (grade && teclado_.enterMudaColunaDaGrade) {
        // An open cell editor hands its text to the grid first.
        if (w != grade) grade->setFocus(Qt::OtherFocusReason);
        ProximaColunaDaGrade(grade);
        return true;
    }
    focusNextChild();
    return true;
}

// --- TF_Single_Form, TF_Single_Form5, TFilter, TFilter5 -----------------------------------------

TF_Single_Form::TF_Single_Form(QWidget* parent) : TF_FormBase({true, false}, parent) {
    B_Sair = CriarAcao(QStringLiteral("B_Sair"), tr("&Sair"), {}, [this] { close(); });
    // Escape belongs to this second action, which appears in the context menu but not on the
    // toolbar. It triggers B_Sair, so there is one way of closing.
    Salir = new QAction(tr("&Salir"), this);
    Salir->setObjectName(QStringLiteral("Salir"));
    Salir->setShortcut(QKeySequence(Qt::Key_Escape));
    Popup()->addAction(Salir);
    // The context menu alone would not make the shortcut work; the action has to be attached to
    // the window as well.
    addAction(Salir);
    conectar(Salir, &QAction::triggered, this, [this] { B_Sair->trigger(); });
}

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_FormBase({true, true}, parent) {
    B_Sair = CriarAcao(QStringLiteral("B_Sair"), tr("&Sair"), QKeySequence(Qt::Key_Escape),
                       [this] { close(); });
}

TFilter::TFilter(QWidget* parent) : TF_FormBase({true, true}, parent) {
    B_OK = CriarAcao(QStringLiteral("B_OK"), tr("&OK"), {}, [this] { B_OKClick(); });
    B_Cancela =
        CriarAcao(QStringLiteral("B_Cancela"), tr("&Cancela"), {}, [this] { B_CancelaClick(); });
}

TFilter5::TFilter5(QWidget* parent) : TF_FormBase({true, false}, parent) {
    // Takes the focus out of the field before the dialog closes, so that handlers which run on
    // leaving a field see the last text typed. Both buttons do this, before accept() and before
    // reject().
    auto sairDoCampo = [this] {
        if (QWidget* w = focusWidget()) w->clearFocus();
    };
    B_OK = CriarAcao(QStringLiteral("B_OK"), tr("&OK"), {}, [this, sairDoCampo] {
        sairDoCampo();
        accept();
    });
    B_Cancela = CriarAcao(QStringLiteral("B_Cancela"), tr("&Cancela"), {}, [this, sairDoCampo] {
        sairDoCampo();
        reject();
    });
}

// --- TF_EntryGrid2 ------------------------------------------------------------------------------

TF_EntryGrid2::TF_EntryGrid2(QWidget* parent) : TF_FormBase({false, false}, parent) {
    // Created first because the model and the connections below refer to it.
    MainTable = new DataSetEdicao(this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    B_Novo = CriarAcao(QStringLiteral("B_Novo"), tr("&Novo"), QKeySequence(Qt::Key_Insert),
                       [this] { Novo(); });
    B_Altera = CriarAcao(QStringLiteral("B_Altera"), tr("&Altera"),
                         QKeySequence(Qt::ALT | Qt::Key_Return), [this] { Altera(); });
    B_Exclui = CriarAcao(QStringLiteral("B_Exclui"), tr("&Exclui"),
                         QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { Exclui(); });
    B_Filtro = CriarAcao(QStringLiteral("B_Filtro"), tr("&Filtro"),
                         QKeySequence(Qt::CTRL | Qt::Key_F), [this] { Filtro(); });
    B_Imprime = CriarAcao(QStringLiteral("B_Imprime"), tr("&Imprime"),
                          QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Imprime(); });
    B_Sair = CriarAcao(QStringLiteral("B_Sair"), tr("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4),
                       [this] { close(); });

    Grade = new QTableView(this);
    Grade->setObjectName(QStringLiteral("Grade"));
    ColunasCabemTitulos(Grade);
    Modelo = new ModeloDataSet(MainTable, this);
    // Setting a model gives the view a new selection model, so this must precede the
    // currentRowChanged connection below. Replacing the model later would lose that connection.
    Grade->setModel(Modelo);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade->horizontalHeader()->setSectionsClickable(true);
    Corpo()->addWidget(Grade);

    conectar(Grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
             [this](int secao) { OnCliqueTitulo(MainTable->colunas().value(secao)); });
    // The grid follows the data set's current row and moves it.
    connect(MainTable, &DataSetEdicao::alterado, this, [this] {
        // The row is compared before it is set, which stops the grid and the data set from
        // answering each other endlessly. The column is kept, or becomes 0 when there was no
        // current cell (-1).
        const int linha = MainTable->linhaAtual();
        if (linha >= 0 && Grade->currentIndex().row() != linha)
            Grade->setCurrentIndex(Modelo->index(linha, qMax(0, Grade->currentIndex().column())));
    });
    conectar(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
             [this](const QModelIndex& atual, const QModelIndex&) {
                 // An invalid index, as after a model reset, does not move the data set.
                 if (atual.isValid()) MainTable->irPara(atual.row());
             });
}

TF_EntryGrid2::~TF_EntryGrid2() {
    // Disconnected before closing, so that signals sent by fechar() do not reach a window that is
    // being destroyed.
    MainTable->disconnect(this);
    MainTable->fechar();
}

void TF_EntryGrid2::FormShow() {
    // The list's own text, once: a filter applied before the window shows is not taken for it.
    if (SQL_INICIAL_Filtro.isEmpty()) SQL_INICIAL_Filtro = MainTableFiltro()->sql();
    // Permissions are read again at each showing and applied before the data set opens. A user
    // without update rights keeps the B_Altera button, relabelled as a view action, while B_Novo
    // and B_Exclui are disabled.
    const Permissoes p = LerPermissoes();
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
    B_Novo->setEnabled(!NO_Insert);
    B_Altera->setText(NO_Update ? tr("&Visualiza") : tr("&Altera"));
    B_Exclui->setEnabled(!NO_Delete);
    MainTable->abrir();
}

void TF_EntryGrid2::Imprime() {
    TF_Listagem listagem;
    // When no report can be made from the grid, the method ends without a preview.
    if (!listagem.CriaRelatorio(Grade)) return;
    listagem.setTitulo(tr("Listagem ") + windowTitle());
    TF_Preview preview(this);
    preview.Execute(listagem.montar());
}

// Sorts the list by the clicked column by rewriting its SQL and opening it again. An unknown
// column returns false and changes nothing.
bool TF_EntryGrid2::OnCliqueTitulo(const QString& Column) {
    const std::optional<QString> coluna = MainTable->coluna(Column);
    if (!coluna) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = aoSair([] { QApplication::restoreOverrideCursor(); });
    const QString antigo = MainTable->sql();
    // If setting the new text or reopening throws, the previous SQL is put back while the
    // exception travels on. The dismissal below comes only after the reopening has succeeded.
    auto restauraSql = aoSair([&] { MainTable->setSql(antigo); });
    MainTable->setSql(detalhe::OrdenaLista(antigo, *coluna));
    MainTable->reabrir();
    restauraSql.dispensar();
    // Lets the next filter start from this order. Only the column is remembered, not the
    // direction, and only when the filter works on this same data set.
    if (MainTable == MainTableFiltro()) ULTIMO_ORDER_BY_Filtro = identificadorSql(*coluna);
    return true;
}

// Reads the current row again from the server and replaces its stored values, without reopening
// the list. The search uses the unfiltered text, so a row that no longer meets the active filter
// is still found. SQL_INICIAL_Filtro must already be set, which FormShow() or a filter does.
bool TF_EntryGrid2::AtualizaValueFields(const QString& pChaveUnica) {
    const std::optional<QString> chave = MainTable->coluna(pChaveUnica);
    if (!chave || MainTable->linhaAtual() < 0) return false;
    // The line break before the closing parenthesis keeps it effective when the list's text ends
    // in a "--" comment.
    const QString sql = QStringLiteral("SELECT * FROM ( ") + SQL_INICIAL_Filtro +
                        QStringLiteral("\n) X WHERE ") + identificadorSql(*chave) +
                        QStringLiteral(" = :pChaveUnica");
    db::Query q(MainTable->alias(), sql);
    // The list's own parameters, as far as the list's text names them.
    for (const QString& nome : DataSetEdicao::nomesParametros(SQL_INICIAL_Filtro))
        if (MainTable->parametros().contains(nome))
            q.bind(nome, MainTable->parametros().value(nome));
    q.bind(QStringLiteral("pChaveUnica"), MainTable->valor(*chave));
    // The row may have been deleted meanwhile; the stored values then stay as they were.
    if (!q.exec().next()) return false;
    QVariantMap valores;
    for (int i = 0; i < q.columnCount(); ++i) valores.insert(q.columnName(i), q.value(i));
    MainTable->definirArmazenados(valores);
    return true;
}

// --- TF_EntryGrid2: the filter -----------------------------------------------------------------

void TF_EntryGrid2::B_FiltroClick() { ExecutaFiltro(false, ULTIMA_CONDICAO_EXTRA); }

// Filters without showing the dialog, with the given condition as the extra one.
bool TF_EntryGrid2::AplicaFiltro(const CriterioFiltro& Condicao) {
    return ExecutaFiltro(true, Condicao);
}

// Each filter is built on the unfiltered SQL, so a new one replaces the last instead of narrowing
// it further. The previous criterion and order are handed to the dialog as its starting point.
bool TF_EntryGrid2::ExecutaFiltro(bool Oculto, const CriterioFiltro& extra) {
    DataSetEdicao* dados = MainTableFiltro();
    // Filtered before the window was shown: the query's text as it stands.
    if (SQL_INICIAL_Filtro.isEmpty()) SQL_INICIAL_Filtro = dados->sql();
    TF_FiltroGlobal dialogo(this);
    dialogo.SQL_MAINTABLE = SQL_INICIAL_Filtro;
    dialogo.Criterio = ULTIMO_CRITERIO_Filtro;
    dialogo.CONDICAO_EXTRA = extra;
    dialogo.OrdemSelecionada = ULTIMO_ORDER_BY_Filtro;
    const std::optional<ComandoFiltro> comando = dialogo.Filtro(*dados, Oculto);
    // No command came out of the dialog, so the list and the remembered filter stay unchanged.
    if (!comando) return false;
    // Kept only once the server accepted it: a refused one would spoil every later filter.
    ULTIMA_CONDICAO_EXTRA = dialogo.CONDICAO_EXTRA;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = aoSair([] { QApplication::restoreOverrideCursor(); });
    if (!AplicaComandoFiltro(*dados, *comando)) return false;
    // Criterion and order are remembered only after the command was applied; a failure leaves the
    // former ones for the next attempt.
    ULTIMO_CRITERIO_Filtro = dialogo.Criterio;
    ULTIMO_ORDER_BY_Filtro = dialogo.OrdemSelecionada;
    return true;
}

// --- sorting texts ------------------------------------------------------------------------------

namespace detalhe {

// Produces the SQL for a click on a column title. The first click wraps the text in a subquery and
// adds the marker with ASC; a second on the same column finds that ASC after the marker and gives
// DESC; a third gives ASC again. Another column starts with ASC.
QString OrdenaLista(const QString& sql, const QString& coluna) {
    const QString marca = QLatin1String(kMarcaOrderBy);
    const qsizetype pos = sql.lastIndexOf(marca);
    // Everything from the marker on is the old order and is cut off, so repeated clicks do not
    // nest one subquery inside another.
    const QString base = pos >= 0
                             ? sql.left(pos)
                             : QStringLiteral("SELECT * FROM (") + sql + QStringLiteral("\n) X\n");
    const QString antiga = pos >= 0 ? sql.mid(pos) : QString();
    const QString nome = identificadorSql(coluna);
    const bool jaAscendente = antiga.contains(nome + QStringLiteral(" ASC /* ORDER ASC */"));
    return base + marca + QStringLiteral("\nORDER BY ") + nome +
           (jaAscendente ? QStringLiteral(" DESC /* ORDER DESC */")
                         : QStringLiteral(" ASC /* ORDER ASC */"));
}

// Sorts a detail grid in ascending order only; a repeated click gives the same text again. Unlike
// OrdenaLista(), it also makes sure that the condition marker is present, ahead of the order
// marker.
QString OrdenaGradeDetalhe(const QString& sql, const QString& coluna) {
    const QString marca = QLatin1String(kMarcaOrderBy);
    const qsizetype pos = sql.lastIndexOf(marca);
    // Without the marker the text may carry its own ORDER BY: it is wrapped, as the list does.
    QString base = pos >= 0 ? sql.left(pos)
                            : QStringLiteral("SELECT * FROM (") + sql + QStringLiteral("\n) X\n");
    if (!base.contains(QLatin1String(kMarcaWhere)))
        base += QLatin1String(kMarcaWhere) + QLatin1Char('\n');
    return base + marca + QStringLiteral("\nORDER BY ") + identificadorSql(coluna);
}

}  // namespace detalhe

}  // namespace expedicao
