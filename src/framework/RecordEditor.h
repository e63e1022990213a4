#pragma once

// Record editors: a window over one record of the caller's data set (MainTable) that inserts,
// changes, deletes and saves it inside a database transaction. The derived window's OnCommit
// runs inside that transaction, before the commit, so what it writes through "Data_Base" is
// committed or rolled back with the record; a failure anywhere rolls everything back, leaves the
// record in edit state with the operator's data and reaches the caller unchanged.
//
// The session's permissions are checked by the logic itself, not only by the buttons: a
// forbidden insert, change or delete is refused with a message and nothing is written.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

#include "framework/BaseWindows.h"

class QLineEdit;
class QPlainTextEdit;

namespace expedicao {

class TF_EditorRegistro : public TF_FormBase {
    Q_OBJECT
public:
    DataSetEdicao* MainTable = nullptr;  // owned by the caller
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    QWidget* FirstTabField = nullptr;

    QAction* B_Novo = nullptr;
    QAction* B_Grava = nullptr;
    QAction* B_Sair = nullptr;

    // The read-only mode's saved control states.
    struct ObjetoSalvo {
        QPointer<QObject> componente;
        QString classe;
        QVariant estadoAnterior;  // enabled (buttons, menu entries) or edit triggers (grids)
    };
    bool SaveObjectsNow = false;
    QList<ObjetoSalvo> SavedObjects;
    int SavedObjectsCount() const { return static_cast<int>(SavedObjects.size()); }

    // Inserts a new record into MTable and shows the editor modally; a record still being
    // edited afterwards is cancelled. Refused (message, nothing shown) without insert permission.
    void NovoRegistro(DataSetEdicao* MTable);
    // Puts the current record of MTable into edit state and shows the editor modally, read-only
    // when the session may not change records.
    void AlteraRegistro(DataSetEdicao* MTable);
    // Shows the current record with "&Grava" and "&Novo" disabled.
    void ConsultaRegistro(DataSetEdicao* MTable);
    // Asks "Deseja excluir registro?" and deletes the current record; true when it was deleted.
    bool ExcluiRegistro(DataSetEdicao* MTable);

    // Saves the record: true when saved, false when the session's permissions refuse it.
    // Failures roll back and are thrown on, the record back in edit state.
    bool Grava();
    // Throws away the cached changes of MainTable.
    void Cancela();
    void Novo();
    void Altera();
    // Runs the exit handler of the focused data-bound edit exactly once.
    void ExecutaOnExit();

    // Whether closing now would ask, and the answer carried out; false keeps the window open.
    bool PodeFechar();
    void reject() override;

    // Data-bound controls: the control shows the column of the current record and writes what
    // the operator types back into it.
    void Vincular(QLineEdit* campo, const QString& coluna);
    void Vincular(QPlainTextEdit* memo, const QString& coluna);
    // A handler run when the focus leaves a bound control (the field's validation).
    void DefinirAoSair(QWidget* campo, std::function<void()> aoSair);
    // The bound controls read the current record again.
    void CarregarCampos();

    bool SomenteLeitura() const { return somenteLeitura_; }

protected:
    explicit TF_EditorRegistro(QWidget* parent);

    // After a save (false) or a delete (true), inside the transaction, before the commit.
    virtual void OnCommit(bool exclusao) { Q_UNUSED(exclusao); }
    virtual void OnCancel() {}
    // Just before a save: the derived window completes the record (keys, defaults).
    virtual void AntesDeGravar() {}
    // Just before the record is posted (its BeforePost): false stops the save, the record stays in
    // edit and Grava() returns false. The derived window has shown why.
    virtual bool ValidaRegistro() { return true; }
    // After a save has been committed (Grava() about to return true).
    virtual void DepoisDeGravar() {}
    void FormShow() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

    // Deletes the current record inside a transaction, OnCommit(true) before the commit.
    void ExcluiNaTransacao();
    // Writes the cached changes in a transaction; on failure rolls back and calls falhou().
    void AplicarNaTransacao(bool exclusao, const std::function<void()>& falhou);
    void AtualizarPermissoes();
    // A message and false when the session may not write what MainTable holds.
    bool GravacaoPermitida(bool avisar);
    void EntrarSomenteLeitura();
    void RestaurarObjetos();

private:
    void prepararTabela(DataSetEdicao* MTable);

    struct Vinculo {
        QString coluna;
        std::function<void()> aoSair;
    };
    QHash<QWidget*, Vinculo> vinculos_;
    bool carregando_ = false;
    bool somenteLeitura_ = false;
    bool saidaSuspensa_ = false;
};

class TF_DetailGrid2 : public TF_EditorRegistro {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* parent = nullptr);
};

class TF_DetailGrid5 : public TF_EditorRegistro {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(QWidget* parent = nullptr);
    using TF_EditorRegistro::ExcluiRegistro;
    // Pergunta false: Retorno stands for the operator's answer.
    bool ExcluiRegistro(DataSetEdicao* MTable, bool Pergunta, bool Retorno);
    // Title click on one of the window's grids: sorts its data set by one of its own columns,
    // ascending. False, and nothing run, for a name that is not a column of it.
    bool OrdenaGrade(DataSetEdicao* dados, const QString& coluna);
};

}  // namespace expedicao
