#include "framework/RecordEditor.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QToolBar>

#include "base/Guard.h"
#include "base/Interacao.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace expedicao {

// --- TF_EditorRegistro --------------------------------------------------------------------------

TF_EditorRegistro::TF_EditorRegistro(QWidget* parent) : TF_FormBase({true, true}, parent) {
    // The current record is saved first, and a refused save stops here so that its data is not
    // replaced by the blank record.
    B_Novo = CriarAcao(QStringLiteral("B_Novo"), tr("&Novo"), QKeySequence(Qt::Key_Insert), [this] {
        if (!Grava()) return;
        Novo();
        FormShow();
    });
    B_Grava = CriarAcao(QStringLiteral("B_Grava"), tr("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S),
                        [this] {
                            if (Grava()) accept();
                        });
    B_Sair = CriarAcao(QStringLiteral("B_Sair"), tr("&Sair"), QKeySequence(Qt::Key_Escape),
                       [this] { reject(); });
}

void TF_EditorRegistro::prepararTabela(DataSetEdicao* MTable) {
    if (!MTable) throw db::ModuleError(tr("Nenhum conjunto de dados para editar."));
    MainTable = MTable;
}

void TF_EditorRegistro::AtualizarPermissoes() {
    const Permissoes p = LerPermissoes();
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
}

// Tests the pending changes in the order insert, change, delete and reports the first one refused.
// With both an insert and a change pending and both forbidden, the operator sees just the insert
// message.
bool TF_EditorRegistro::GravacaoPermitida(bool avisar) {
    const DataSetEdicao::Pendencias p = MainTable->pendencias();
    QString recusa;
    if (p.insercoes && NO_Insert)
        recusa = tr("Usuário sem permissão para incluir registros.");
    else if (p.alteracoes && NO_Update)
        recusa = tr("Usuário sem permissão para alterar registros.");
    else if (p.exclusoes && NO_Delete)
        recusa = tr("Usuário sem permissão para excluir registros.");
    if (recusa.isEmpty()) return true;
    if (avisar) interacao().mensagem(recusa, TipoMensagem::Aviso);
    return false;
}

void TF_EditorRegistro::NovoRegistro(DataSetEdicao* MTable) {
    // An earlier AlteraRegistro may have left the window read-only, because nothing restores the
    // controls when the dialog closes.
    RestaurarObjetos();
    prepararTabela(MTable);
    AtualizarPermissoes();
    if (NO_Insert) {
        interacao().mensagem(tr("Usuário sem permissão para incluir registros."),
                             TipoMensagem::Aviso);
        return;
    }
    MainTable->inserir();
    CarregarCampos();
    interacao().exibirModal(*this);
    // A successful Grava has already posted the record; one still in edit state here was
    // abandoned.
    if (MainTable->editando()) MainTable->cancelar();
}

void TF_EditorRegistro::AlteraRegistro(DataSetEdicao* MTable) {
    RestaurarObjetos();
    prepararTabela(MTable);
    AtualizarPermissoes();
    if (NO_Update) EntrarSomenteLeitura();
    MainTable->editar();
    CarregarCampos();
    interacao().exibirModal(*this);
    if (MainTable->editando()) MainTable->cancelar();
}

// The data set is not put into edit state, so the handlers of Vincular drop typed text unless the
// caller was already editing.
void TF_EditorRegistro::ConsultaRegistro(DataSetEdicao* MTable) {
    prepararTabela(MTable);
    const bool grava = B_Grava->isEnabled();
    const bool novo = B_Novo->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    CarregarCampos();
    // The guard restores both actions even if the modal call throws, and keeps their previous
    // state instead of simply enabling them.
    const auto restaura = aoSair([&] {
        B_Grava->setEnabled(grava);
        B_Novo->setEnabled(novo);
    });
    interacao().exibirModal(*this);
}

bool TF_EditorRegistro::ExcluiRegistro(DataSetEdicao* MTable) {
    prepararTabela(MTable);
    AtualizarPermissoes();
    if (NO_Delete) {
        interacao().mensagem(tr("Usuário sem permissão para excluir registros."),
                             TipoMensagem::Aviso);
        return false;
    }
    if (!interacao().pergunta(tr("Deseja excluir registro?"))) return false;
    ExcluiNaTransacao();
    return true;
}

// Joins a transaction that is already open or begins one; either way it ends here. OnCommit runs
// after the record is written, so it can rely on the row being there, and its exception undoes
// both.
void TF_EditorRegistro::AplicarNaTransacao(bool exclusao, const std::function<void()>& falhou) {
    QSqlDatabase db = MainTable->conexao();
    try {
        // The save ends the transaction it runs in, whoever began it.
        if (!db::transacaoAberta(db) && !db.transaction())
            throw db::DbError::from(db.lastError(), QStringLiteral("BEGIN"));
        MainTable->aplicar();
        OnCommit(exclusao);
        if (!db.commit()) throw db::DbError::from(db.lastError(), QStringLiteral("COMMIT"));
    } catch (...) {
        // The rollback comes before falhou(), so the callback reloads fields after the database
        // work is undone. The bare throw then passes on the original exception.
        db.rollback();
        falhou();
        throw;
    }
    // The cached changes are confirmed only after the commit; earlier, a failed commit would leave
    // nothing to apply again.
    MainTable->confirmarAplicacao();
}

void TF_EditorRegistro::ExcluiNaTransacao() {
    // An unfinished edit is dropped first so that it is not written along with the deletion. If
    // the deletion fails, the callback discards it from the cache and the fields show the record
    // again.
    if (MainTable->editando()) MainTable->cancelar();
    MainTable->excluir();
    AplicarNaTransacao(true, [this] {
        MainTable->descartar();
        CarregarCampos();
    });
}

// The order matters: the focused field's handler may still change the record, then permissions are
// checked, AntesDeGravar completes the data and ValidaRegistro judges the completed record before
// it is posted. An exception from any of these steps leaves before the post. False also means that
// no data set is attached.
bool TF_EditorRegistro::Grava() {
    if (!MainTable) return false;
    ExecutaOnExit();
    AtualizarPermissoes();
    if (!GravacaoPermitida(true)) return false;
    AntesDeGravar();
    if (!ValidaRegistro()) return false;
    MainTable->post();
    AplicarNaTransacao(false, [this] {
        // The operator's data stays, ready to be saved again.
        MainTable->editar();
        CarregarCampos();
    });
    // The commit is done by now, so an exception thrown here no longer undoes the save.
    DepoisDeGravar();
    return true;
}

void TF_EditorRegistro::Cancela() {
    if (!MainTable) return;
    MainTable->descartar();
    // OnCancel runs before the reload, so the controls also show what it changes in the current
    // record.
    OnCancel();
    CarregarCampos();
}

void TF_EditorRegistro::Novo() {
    if (!MainTable) return;
    AtualizarPermissoes();
    if (NO_Insert) {
        interacao().mensagem(tr("Usuário sem permissão para incluir registros."),
                             TipoMensagem::Aviso);
        return;
    }
    MainTable->inserir();
    CarregarCampos();
}

// Permission is not tested here; a forbidden change is refused when Grava runs.
void TF_EditorRegistro::Altera() {
    if (!MainTable) return;
    MainTable->editar();
    CarregarCampos();
}

// Needed because a shortcut or toolbar click can start a save without moving the focus. Does
// nothing unless the focused widget belongs to this window and was bound with Vincular.
void TF_EditorRegistro::ExecutaOnExit() {
    QWidget* campo = QApplication::focusWidget();
    if (!campo || campo->window() != this || !vinculos_.contains(campo)) return;
    // Copied, so the handler stays alive even if it changes vinculos_ while running.
    const std::function<void()> aoSair = vinculos_.value(campo).aoSair;
    // clearFocus delivers FocusOut at once; the flag keeps eventFilter from running the same
    // handler a second time.
    saidaSuspensa_ = true;
    campo->clearFocus();
    saidaSuspensa_ = false;
    // The namespace is spelled out because the local aoSair hides the scope-guard function. The
    // focus returns to the field even when the handler throws.
    const auto devolveFoco = expedicao::aoSair([campo] { campo->setFocus(Qt::OtherFocusReason); });
    if (aoSair) aoSair();
}

// Unposted edits count as well as cached changes, hence the two tests. Without a data set, or with
// an inactive one, there is nothing to lose and closing is allowed.
bool TF_EditorRegistro::PodeFechar() {
    if (!MainTable || !MainTable->ativo()) return true;
    const RegistroEdicao registro = MainTable->registroEdicao();
    if (!MainTable->atualizacoesPendentes() && !RegistroAlterado(&registro)) return true;
    AtualizarPermissoes();
    // Changes the session may not save are not offered for saving.
    if (!GravacaoPermitida(false)) {
        Cancela();
        return true;
    }
    // 1 saves and closes only if Grava succeeds, 0 discards and closes, and any other answer keeps
    // the window open.
    switch (interacao().perguntaSimNaoCancela(tr("Dados alterados. Deseja gravar o registro?"))) {
        case 1:
            return Grava();
        case 0:
            Cancela();
            return true;
        default:
            return false;
    }
}

void TF_EditorRegistro::reject() {
    // Starts false, so an exception inside PodeFechar, such as a failed save, leaves the window
    // open.
    bool fechar = false;
    executarProtegido(this, [&] { fechar = PodeFechar(); });
    if (fechar) QDialog::reject();
}

void TF_EditorRegistro::FormShow() {
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisibleTo(this) &&
        FirstTabField->focusPolicy() != Qt::NoFocus)
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

void TF_EditorRegistro::EntrarSomenteLeitura() {
    // Restoring first means the states saved below are the original ones, not those of a previous
    // read-only round.
    RestaurarObjetos();
    SaveObjectsNow = true;
    QList<QAction*> acoes = Barra()->actions();
    // An action in both toolbar and popup must be saved once. Saved twice it would be recorded as
    // enabled, then as disabled, and restoring in list order would leave it disabled.
    for (QAction* a : Popup()->actions())
        if (!acoes.contains(a)) acoes << a;
    for (QAction* a : acoes) {
        // The exit action stays enabled so that the read-only window can still be closed.
        if (a == B_Sair || a->isSeparator()) continue;
        SavedObjects.append({a, QString::fromLatin1(a->metaObject()->className()), a->isEnabled()});
        a->setEnabled(false);
    }
    for (QAbstractItemView* g : findChildren<QAbstractItemView*>()) {
        SavedObjects.append(
            {g, QString::fromLatin1(g->metaObject()->className()), g->editTriggers().toInt()});
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    SaveObjectsNow = false;
    somenteLeitura_ = true;
}

void TF_EditorRegistro::RestaurarObjetos() {
    for (const ObjetoSalvo& o : std::as_const(SavedObjects)) {
        // The QPointer is null when the control was destroyed after its state was saved.
        if (!o.componente) continue;
        if (auto* a = qobject_cast<QAction*>(o.componente.data()))
            a->setEnabled(o.estadoAnterior.toBool());
        else if (auto* g = qobject_cast<QAbstractItemView*>(o.componente.data()))
            g->setEditTriggers(QAbstractItemView::EditTriggers::fromInt(o.estadoAnterior.toInt()));
    }
    SavedObjects.clear();
    somenteLeitura_ = false;
}

void TF_EditorRegistro::Vincular(QLineEdit* campo, const QString& coluna) {
    // Binding a control again replaces its entry, including any exit handler, so DefinirAoSair has
    // to come after Vincular.
    vinculos_.insert(campo, {coluna, {}});
    conectar(campo, &QLineEdit::textEdited, this, [this, coluna](const QString& texto) {
        if (carregando_ || !MainTable || !MainTable->editando()) return;
        MainTable->setValor(coluna, texto.isEmpty() ? QVariant() : QVariant(texto));
    });
}

void TF_EditorRegistro::Vincular(QPlainTextEdit* memo, const QString& coluna) {
    vinculos_.insert(memo, {coluna, {}});
    conectar(memo, &QPlainTextEdit::textChanged, this, [this, memo, coluna] {
        // textChanged also fires for setPlainText, so without carregando_ loading a record would
        // write into it. Empty text is stored as null, matching CarregarCampos, which shows null
        // as empty.
        if (carregando_ || !MainTable || !MainTable->editando()) return;
        const QString texto = memo->toPlainText();
        MainTable->setValor(coluna, texto.isEmpty() ? QVariant() : QVariant(texto));
    });
}

void TF_EditorRegistro::DefinirAoSair(QWidget* campo, std::function<void()> aoSair) {
    auto it = vinculos_.find(campo);
    // A control that was not bound is ignored.
    if (it != vinculos_.end()) it->aoSair = std::move(aoSair);
}

void TF_EditorRegistro::CarregarCampos() {
    if (!MainTable) return;
    carregando_ = true;
    for (auto it = vinculos_.cbegin(); it != vinculos_.cend(); ++it) {
        const QVariant v = MainTable->valor(it->coluna);
        const QString texto = v.isNull() ? QString() : v.toString();
        if (auto* e = qobject_cast<QLineEdit*>(it.key()))
            e->setText(texto);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(it.key()))
            m->setPlainText(texto);
    }
    carregando_ = false;
}

bool TF_EditorRegistro::eventFilter(QObject* alvo, QEvent* e) {
    // Leaving a field counts; the window losing the focus (another window, a popup) does not.
    if (e->type() == QEvent::FocusOut && !saidaSuspensa_ && alvo->isWidgetType() &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        auto it = vinculos_.constFind(static_cast<QWidget*>(alvo));
        if (it != vinculos_.cend() && it->aoSair) {
            const std::function<void()> aoSair = it->aoSair;
            executarProtegido(this, [&] { aoSair(); });
        }
    }
    // The event goes on to the base class whether or not a handler ran.
    return TF_FormBase::eventFilter(alvo, e);
}

// --- TF_DetailGrid2, TF_DetailGrid5 -------------------------------------------------------------

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent) : TF_EditorRegistro(parent) {}

TF_DetailGrid5::TF_DetailGrid5(QWidget* parent) : TF_EditorRegistro(parent) {}

// With Pergunta true the base version asks and Retorno is ignored. Otherwise permission is checked
// before Retorno, so a forbidden deletion shows its message even when Retorno is false.
bool TF_DetailGrid5::ExcluiRegistro(DataSetEdicao* MTable, bool Pergunta, bool Retorno) {
    if (Pergunta) return TF_EditorRegistro::ExcluiRegistro(MTable);
    if (!MTable) throw db::ModuleError(tr("Nenhum conjunto de dados para editar."));
    MainTable = MTable;
    AtualizarPermissoes();
    if (NO_Delete) {
        interacao().mensagem(tr("Usuário sem permissão para excluir registros."),
                             TipoMensagem::Aviso);
        return false;
    }
    if (!Retorno) return false;
    ExcluiNaTransacao();
    return true;
}

bool TF_DetailGrid5::OrdenaGrade(DataSetEdicao* dados, const QString& coluna) {
    const std::optional<QString> c = dados ? dados->coluna(coluna) : std::nullopt;
    if (!c) return false;
    const QString antigo = dados->sql();
    // The SQL is built from the name the data set returned, not from the caller's text.
    dados->setSql(detalhe::OrdenaGradeDetalhe(antigo, *c));
    // If reopening throws, the guard puts the previous SQL back; dispensar() disarms it once the
    // new order has worked.
    auto restauraSql = aoSair([&] { dados->setSql(antigo); });
    dados->reabrir();
    restauraSql.dispensar();
    return true;
}

}  // namespace expedicao
