#pragma once

// The base windows every window of the module derives from. They fix the keyboard (the form
// sees keys before its controls: Enter in a grid moves to the next column of the row, wrapping
// after the last; Enter elsewhere moves the focus to the next control), the toolbar and, for the
// entry list, the permission-driven buttons and the title-click sorting.

#include <QDialog>
#include <QKeySequence>
#include <QString>
#include <functional>

#include "base/DataSetEdicao.h"
#include "base/FiltroGlobal.h"

class QAbstractItemView;
class QAction;
class QMenu;
class QTableView;
class QToolBar;
class QVBoxLayout;

namespace expedicao {

// The session's permission flags (1 forbids the operation).
struct Permissoes {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
Permissoes LerPermissoes();

// Enter in a grid: the next visible column of the current row; after the last, the first.
void ProximaColunaDaGrade(QAbstractItemView* grade);

// Keeps every visible column of the grid at least as wide as its title: when the grid is shown,
// when its columns or titles change and when the language changes. Wider columns stay as they are.
void ColunasCabemTitulos(QTableView* grade);

class TF_FormBase : public QDialog {
    Q_OBJECT
public:
    QToolBar* Barra() const { return barra_; }
    QMenu* Popup() const { return popup_; }
    // Where the derived window lays out its own controls.
    QVBoxLayout* Corpo() const { return corpo_; }

protected:
    struct Teclado {
        bool enterMudaColunaDaGrade = true;  // else Enter in a grid moves to the next control
        bool memoFicaComEnter = false;       // memo fields keep Enter (a new line)
    };
    TF_FormBase(Teclado teclado, QWidget* parent);

    // A toolbar button that is also an entry of the popup menu; its handler runs guarded.
    QAction* CriarAcao(const QString& nome, const QString& texto, const QKeySequence& atalho,
                       std::function<void()> handler);

    bool eventFilter(QObject* alvo, QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // The window's own show handler (each time it is shown by the program).
    virtual void FormShow() {}
    // Enter pressed with the focus on w; true when the form handled it.
    virtual bool TeclaEnter(QWidget* w);

private:
    Teclado teclado_;
    QToolBar* barra_ = nullptr;
    QMenu* popup_ = nullptr;
    QVBoxLayout* corpo_ = nullptr;
};

class TF_Single_Form : public TF_FormBase {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* parent = nullptr);
    QAction* B_Sair = nullptr;
    // Popup entry: Esc clicks "&Sair".
    QAction* Salir = nullptr;
};

class TF_Single_Form5 : public TF_FormBase {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    QAction* B_Sair = nullptr;
};

// Dialogs: "&OK" and "&Cancela" only close; the derived dialog keeps its own result. A dialog
// whose buttons decide more (look something up, confirm) overrides their click handlers.
class TFilter : public TF_FormBase {
    Q_OBJECT
public:
    explicit TFilter(QWidget* parent = nullptr);
    QAction* B_OK = nullptr;
    QAction* B_Cancela = nullptr;

protected:
    virtual void B_OKClick() { close(); }
    virtual void B_CancelaClick() { close(); }
};

// Dialogs whose "&OK" and "&Cancela" first take the focus from the current control (its exit
// handler runs) and then close with OK or Cancel.
class TFilter5 : public TF_FormBase {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr);
    QAction* B_OK = nullptr;
    QAction* B_Cancela = nullptr;
};

// The list of a register: the list query in a read-only grid, "&Novo", "&Altera", "&Exclui"
// carried out by the derived window, "&Filtro" and "&Imprime" as hooks.
class TF_EntryGrid2 : public TF_FormBase {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* parent = nullptr);
    ~TF_EntryGrid2() override;

    DataSetEdicao* MainTable = nullptr;  // owned by the window
    QTableView* Grade = nullptr;
    ModeloDataSet* Modelo = nullptr;
    QAction* B_Novo = nullptr;
    QAction* B_Altera = nullptr;
    QAction* B_Exclui = nullptr;
    QAction* B_Filtro = nullptr;
    QAction* B_Imprime = nullptr;
    QAction* B_Sair = nullptr;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    // Filter state kept between filters (base/FiltroGlobal.h): the criterion and the extra
    // condition are terms, never SQL text; the ordering is comma text of the list's columns.
    QString SQL_INICIAL_Filtro;
    CriterioFiltro ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    CriterioFiltro ULTIMA_CONDICAO_EXTRA;
    void SetMaintableFiltro(DataSetEdicao* dados) { MainTableFiltro_ = dados; }
    DataSetEdicao* MainTableFiltro() const {
        return MainTableFiltro_ ? MainTableFiltro_ : MainTable;
    }
    const CriterioFiltro& GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    const QString& GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // "&Filtro": the dialog over the filter query; on OK the query runs the statement it gave
    // (not again when it is the statement and values it already runs). Cancel changes nothing.
    void B_FiltroClick();
    // The same without the dialog, with Condicao (from the caller's code) as extra condition.
    // False when the statement was refused (the message shown) or is already the one running.
    bool AplicaFiltro(const CriterioFiltro& Condicao);

    // Sorts the list by one of its own columns (ascending; a second click on the same column
    // descending) and reopens it. False, and nothing run, for a name that is not a list column.
    bool OnCliqueTitulo(const QString& Column);
    // Reads the current row again from the database after an editor saved it; pChaveUnica is
    // the key column (one of the list's columns). False when it is not a column or no row came.
    bool AtualizaValueFields(const QString& pChaveUnica);

    // The show rules: permissions, button states and captions, the list opened.
    void FormShow() override;

protected:
    virtual void Novo() {}
    virtual void Altera() {}
    virtual void Exclui() {}
    // "&Filtro" runs B_FiltroClick.
    virtual void Filtro() { B_FiltroClick(); }
    // The grid as a listing titled "Listagem " + the caption, in the preview window.
    virtual void Imprime();

private:
    DataSetEdicao* MainTableFiltro_ = nullptr;
    bool ExecutaFiltro(bool Oculto, const CriterioFiltro& extra);
};

namespace detalhe {
// The list's text sorted by a column (already known to be one of its columns): cut at the ORDER
// BY marker, or wrapped when it has none, then the marker and the ORDER BY line.
QString OrdenaLista(const QString& sql, const QString& coluna);
// As the search dialogs sort: the WHERE marker added when missing, ascending only (a text
// without the ORDER BY marker is wrapped first).
QString OrdenaGradeDetalhe(const QString& sql, const QString& coluna);
}  // namespace detalhe

}  // namespace expedicao
