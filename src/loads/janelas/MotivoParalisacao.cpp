/*
 * Maintains the table of stoppage reasons with a list window and a record editor that work on one
 * shared data set. The list gives its MainTable the query, the key and the write statements. Its
 * three operations build an editor, pass it that same MainTable and reopen the table once the
 * editor is done. The editor ties its fields to columns by name, and before saving it takes a code
 * from a sequence if the record has none.
 */
#include "loads/janelas/MotivoParalisacao.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

#include "base/Guard.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"

namespace expedicao {

namespace {
const QString kSqlLista = QStringLiteral(
    "SELECT id_motivo_paralisacao, descricao_motivo, observacao\n"
    "  FROM vorta_pcp.motivo_paralisacao\n"
    "/* Clausula ORDER BY */\n"
    "ORDER BY id_motivo_paralisacao");
const QString kInsercao = QStringLiteral(
    "INSERT INTO vorta_pcp.motivo_paralisacao (id_motivo_paralisacao, descricao_motivo, "
    "observacao) VALUES (:ID_MOTIVO_PARALISACAO, :DESCRICAO_MOTIVO, :OBSERVACAO)");
// The row is found by the OLD_ parameter and the key is absent from the SET list, so an update
// cannot change a reason's code.
const QString kAlteracao = QStringLiteral(
    "UPDATE vorta_pcp.motivo_paralisacao "
    "SET descricao_motivo = :DESCRICAO_MOTIVO, observacao = :OBSERVACAO "
    "WHERE id_motivo_paralisacao = :OLD_ID_MOTIVO_PARALISACAO");
const QString kExclusao = QStringLiteral(
    "DELETE FROM vorta_pcp.motivo_paralisacao "
    "WHERE id_motivo_paralisacao = :OLD_ID_MOTIVO_PARALISACAO");
// One name serves as the list's key, the binding of E_Codigo and the column AntesDeGravar fills,
// so it must match the column name in kSqlLista.
const QString kChave = QStringLiteral("id_motivo_paralisacao");
}  // namespace

// --- TF_MotivoParalisacao -----------------------------------------------------------------------

TF_MotivoParalisacao::TF_MotivoParalisacao(QWidget* parent) : TF_EntryGrid2(parent) {
    setObjectName(QStringLiteral("F_MotivoParalisacao"));
    setWindowTitle(tr("Motivos para Paralisação do Embarque"));
    resize(640, 420);
    MainTable->setSql(kSqlLista);
    MainTable->setChave(kChave);
    // The order is insert, update, delete; all three are plain strings, so the compiler would not
    // notice a swap.
    MainTable->setComandos(kInsercao, kAlteracao, kExclusao);
    Modelo->setTitulo(QStringLiteral("id_motivo_paralisacao"), tr("Código"));
    Modelo->setTitulo(QStringLiteral("descricao_motivo"), tr("Descrição"));
    Modelo->setTitulo(QStringLiteral("observacao"), tr("Observação"));
    conectar(Grade, &QTableView::doubleClicked, this, [this] { Altera(); });
}

void TF_MotivoParalisacao::Novo() {
    TF_MotivoParalisacaoDetalhe detalhe(this);
    detalhe.NovoRegistro(MainTable);
    MainTable->reabrir();
}

void TF_MotivoParalisacao::Altera() {
    // A negative index means no current row, as in an empty list, and no editor is built then.
    // Novo has no such test because it needs no existing row.
    if (MainTable->linhaAtual() < 0) return;
    TF_MotivoParalisacaoDetalhe detalhe(this);
    detalhe.AlteraRegistro(MainTable);
    // The editor's outcome is not examined: the list is read again even if nothing was saved.
    MainTable->reabrir();
}

void TF_MotivoParalisacao::Exclui() {
    if (MainTable->linhaAtual() < 0) return;
    TF_MotivoParalisacaoDetalhe detalhe(this);
    detalhe.ExcluiRegistro(MainTable);
    MainTable->reabrir();
}

// --- TF_MotivoParalisacaoDetalhe ----------------------------------------------------------------

TF_MotivoParalisacaoDetalhe::TF_MotivoParalisacaoDetalhe(QWidget* parent) : TF_DetailGrid2(parent) {
    setObjectName(QStringLiteral("F_MotivoParalisacaoDetalhe"));
    setWindowTitle(tr("Motivo Paralisação Detalhe"));
    resize(520, 320);

    E_Codigo = new QLineEdit(this);
    E_Codigo->setObjectName(QStringLiteral("E_Codigo"));
    E_Codigo->setReadOnly(true);
    // Read-only stops typing, and without focus the Tab order skips the code as well.
    E_Codigo->setFocusPolicy(Qt::NoFocus);
    E_Descricao = new QLineEdit(this);
    E_Descricao->setObjectName(QStringLiteral("E_Descricao"));
    E_Descricao->setMaxLength(100);
    M_Observacao = new QPlainTextEdit(this);
    M_Observacao->setObjectName(QStringLiteral("M_Observacao"));
    // Otherwise Tab would insert a tab character in the text instead of moving on.
    M_Observacao->setTabChangesFocus(true);

    L_Codigo = new QLabel(tr("Código"), this);
    L_Descricao = new QLabel(tr("Descrição"), this);
    L_Observacao = new QLabel(tr("Observação"), this);
    L_Descricao->setBuddy(E_Descricao);
    L_Observacao->setBuddy(M_Observacao);

    auto* campos = new QFormLayout;
    campos->addRow(L_Codigo, E_Codigo);
    campos->addRow(L_Descricao, E_Descricao);
    campos->addRow(L_Observacao, M_Observacao);
    Corpo()->addLayout(campos);
    setTabOrder(E_Descricao, M_Observacao);

    Vincular(E_Codigo, kChave);
    Vincular(E_Descricao, QStringLiteral("descricao_motivo"));
    Vincular(M_Observacao, QStringLiteral("observacao"));
    FirstTabField = E_Descricao;
}

void TF_MotivoParalisacaoDetalhe::AntesDeGravar() {
    if (!MainTable->editando()) return;
    const QVariant codigo = MainTable->valor(kChave);
    // Null, blank and zero all count as "no code yet". A code such as 12 passes all three tests
    // and is kept, so changing an existing reason does not use up a sequence value.
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty() || codigo.toDouble() == 0) {
        MainTable->setValor(kChave,
                            ProximoSequencial(QStringLiteral("vorta_pcp.sq_motivo_paralisacao")));
        // Comes after setValor so that the fields are loaded with the new code already in the
        // record.
        CarregarCampos();
    }
}

void abrirMotivosParalisacao(QWidget* pai) {
    TF_MotivoParalisacao janela(pai);
    interacao().exibirModal(janela);
}

}  // namespace expedicao
