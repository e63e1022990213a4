// Base windows and record editors against a real server, with the stoppage-reason register as
// their user: saving and deleting in one transaction with the window's commit work, permissions
// enforced by the logic, the close-time question, the keyboard and the title-click sorting.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "db/DbError.h"
#include "db/Query.h"
#include "framework/BaseWindows.h"
#include "framework/RecordEditor.h"
#include "loads/janelas/MotivoParalisacao.h"
#include "modulo/Modulo.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;

namespace {
// Expected word for word: the tests compare these texts with the recorded questions and messages
// by plain equality, so a change of wording or punctuation in the application has to be repeated
// here.
const QString kPerguntaGravar = QStringLiteral("Dados alterados. Deseja gravar o registro?");
const QString kPerguntaExcluir = QStringLiteral("Deseja excluir registro?");
const QString kSemInclusao = QStringLiteral("Usuário sem permissão para incluir registros.");
const QString kSemAlteracao = QStringLiteral("Usuário sem permissão para alterar registros.");
const QString kSemExclusao = QStringLiteral("Usuário sem permissão para excluir registros.");
// Raised by the test's own OnCommit below, not by the application. It only has to reach the caller
// of Grava unchanged.
const QString kRecusaWebhook = QStringLiteral("Romaneio recusado pelo serviço de expedição.");

// The arguments are denials, not grants: 0 allows the operation and 1 forbids it. For example (1,
// 0, 0) forbids inserting and leaves changing and deleting allowed.
void definirPermissoes(int insercao, int alteracao, int exclusao) {
    // Runs on the module's own connection, the same one OnCommit writes through, and not through
    // the test bank's admin route.
    db::executar(QString::fromLatin1(db::kDataBase),
                 QStringLiteral("select vorta.pkg_vorta_set_permissoes(:i, :u, :d)"),
                 {{QStringLiteral("i"), insercao},
                  {QStringLiteral("u"), alteracao},
                  {QStringLiteral("d"), exclusao}});
}

// Key and focus checks depend on the window being active, which the window system may grant some
// time after show(). The wait keeps events running and gives false when it times out, so callers
// can give up instead of typing into an inactive window.
bool exibirAtiva(QWidget& w) {
    w.show();
    w.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; });
}

// The stoppage-reason editor with commit work of its own, as the shipment notification has:
// it writes through the module's connection and may refuse.
class EditorComCommit : public TF_MotivoParalisacaoDetalhe {
public:
    // Makes OnCommit refuse after it has done its work. A test may switch it between two saves of
    // the same editor, to follow a refusal with a success.
    bool falhar = false;
    // One entry per OnCommit call, holding its argument: false for a save, true for a delete. The
    // length therefore also shows that the hook ran once per operation.
    QList<bool> chamadas;
    QList<int> vistosNaTransacao;  // rows with the record's code, seen by the module's connection
    QList<int> vistosDeFora;       // the same, seen by another connection
    // The test must assign an open connection here before the first save or delete, because
    // OnCommit queries through it unconditionally.
    QSqlDatabase observador;
    // The test has to fill this in before ExcluiRegistro if it wants to check the counts of that
    // delete.
    QVariant codigoExcluido;  // the deleted row is no longer the current one

protected:
    // Counts the record's row through both connections, writes a marker row and then, if asked,
    // refuses. The counts come first and the refusal last, so a refused call has already changed
    // the database and gives the rollback something to undo.
    void OnCommit(bool exclusao) override {
        chamadas << exclusao;
        // On a save the current row is still the record being saved, and a new one already carries
        // its code at this point: the first test finds it by that code.
        const QVariant codigo =
            exclusao ? codigoExcluido : MainTable->valor(QStringLiteral("id_motivo_paralisacao"));
        const QString contagem = QStringLiteral(
            "select count(*) from vorta_pcp.motivo_paralisacao where id_motivo_paralisacao = ");
        // Expected to be 1 on a save and 0 on a delete, since this connection made the change
        // itself.
        vistosNaTransacao << db::valorUnico(QString::fromLatin1(db::kDataBase),
                                            contagem + QStringLiteral(":c"),
                                            {{QStringLiteral("c"), codigo}})
                                 .toInt();
        // A second session reads committed rows only, so a new record still counts 0 here and a
        // deleted one still counts 1. This query binds by position, the one above by name.
        vistosDeFora << consultar(observador, contagem + QStringLiteral("?"), {codigo}).toInt();
        // The marker row shows the fate of the hook's own work: it must appear after a successful
        // commit and be gone after a refusal.
        db::executar(QString::fromLatin1(db::kDataBase),
                     QStringLiteral("insert into vorta_pcp.motivo_paralisacao (descricao_motivo) "
                                    "values ('ESCRITO NO COMMIT')"));
        if (falhar) throw db::ModuleError(kRecusaWebhook);
    }
};
}  // namespace

// One test bank and one module session serve the whole run. What a case changes in the table or
// the permissions is put back by init before the next one, so cases do not rely on their order.
class TstBase : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    // Separate from the module's connection on purpose: whatever contar and descricaoGravada read
    // through it has been committed.
    QSqlDatabase observador;

    // The condition is pasted into the statement as it stands, so it must be a complete SQL
    // expression. The default "true" counts the whole table.
    int contar(const QString& condicao = QStringLiteral("true")) {
        return consultar(
                   observador,
                   QStringLiteral("select count(*) from vorta_pcp.motivo_paralisacao where ") +
                       condicao)
            .toInt();
    }
    // Reads the stored text through the observer and not from the list, so a value that exists
    // only in the list's memory cannot satisfy a check.
    QVariant descricaoGravada(const QVariant& codigo) {
        return consultar(observador,
                         QStringLiteral("select descricao_motivo from vorta_pcp.motivo_paralisacao "
                                        "where id_motivo_paralisacao = ?"),
                         {codigo});
    }

private slots:
    void initTestCase() {
        // The bank must exist first, as it prepares the module and then opens the observer's
        // connection.
        banco = new BancoTeste;
        banco->prepararModulo();
        observador = banco->conectar(QStringLiteral("OBSERVADOR"));
    }
    void cleanupTestCase() {
        // The observer is closed and the module shut down while the bank still exists; the bank is
        // deleted last.
        observador.close();
        Modulo::instancia().LibExit();
        delete banco;
    }
    // QtTest calls this before each test function and before each row of a data-driven one, so the
    // marker rows and records left by the previous run are cleared too.
    void init() {
        banco->admin(QStringLiteral("delete from vorta_pcp.motivo_paralisacao"));
        // The codes and the descriptions sort differently: by code the rows are 901, 902, 903, by
        // description 902, 901, 903. That is what makes the sorting test able to tell the two
        // orders apart.
        banco->admin(QStringLiteral(
            "insert into vorta_pcp.motivo_paralisacao (id_motivo_paralisacao, descricao_motivo, "
            "observacao) values (901, 'BALANCA', null), (902, 'AGUARDANDO CAMINHAO', 'portaria'), "
            "(903, 'CAMARA', null)"));
        // Permissions outlast a test, and logicaRecusaOQueASessaoNaoPode ends with deleting
        // forbidden. Without this reset the next case would start with that denial.
        definirPermissoes(0, 0, 0);
    }

    // Save, change and delete each run OnCommit inside the transaction, before the commit: the
    // module's connection already sees the change, another connection does not yet.
    void gravaEExcluiComOnCommitNaTransacao() {
        // Plays the operator: aoExibir is run for a window that would be shown and returns its
        // result, the answer lists feed the questions, and what was asked or reported is recorded
        // for the checks.
        InteracaoRoteirizada roteiro;
        TF_MotivoParalisacao lista;
        lista.FormShow();
        EditorComCommit editor;
        editor.observador = observador;

        // The result of Grava becomes the dialog's result, which is how NovoRegistro and
        // AlteraRegistro learn whether the operator saved.
        roteiro.aoExibir = [&](QDialog&) {
            QTest::keyClicks(editor.E_Descricao, QStringLiteral("PESO DIVERGENTE"));
            return editor.Grava() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        // Returns after the scripted dialog has finished. The new record is then the list's
        // current row, which is why its code can be read on the next line.
        editor.NovoRegistro(lista.MainTable);
        const QVariant codigo = lista.MainTable->valor(QStringLiteral("id_motivo_paralisacao"));
        QVERIFY(codigo.toLongLong() > 0);
        QCOMPARE(editor.chamadas, QList<bool>{false});
        // The same moment seen from both sides: inside the transaction the row exists (1), outside
        // it does not yet (0).
        QCOMPARE(editor.vistosNaTransacao, QList<int>{1});
        QCOMPARE(editor.vistosDeFora, QList<int>{0});
        QCOMPARE(descricaoGravada(codigo).toString(), QStringLiteral("PESO DIVERGENTE"));
        // The row written by OnCommit was committed together with the record, not separately or
        // lost.
        QCOMPARE(contar(QStringLiteral("descricao_motivo = 'ESCRITO NO COMMIT'")), 1);
        // Nothing is left waiting in the list's edit buffer once the save has been committed.
        QVERIFY(!lista.MainTable->atualizacoesPendentes());

        roteiro.aoExibir = [&](QDialog&) {
            // The field already holds the stored text, and typed keys would be added to it.
            editor.E_Descricao->clear();
            QTest::keyClicks(editor.E_Descricao, QStringLiteral("PESO DIVERGENTE DA NOTA"));
            return editor.Grava() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        editor.AlteraRegistro(lista.MainTable);
        QCOMPARE(editor.chamadas, (QList<bool>{false, false}));
        QCOMPARE(descricaoGravada(codigo).toString(), QStringLiteral("PESO DIVERGENTE DA NOTA"));

        // A single "yes" for the delete question. The two saves before it use no answer.
        roteiro.respostas = {true};
        // ExcluiRegistro works on the current row, so the record has to be made current first.
        QVERIFY(lista.MainTable->localizar(codigo));
        editor.codigoExcluido = codigo;
        QVERIFY(editor.ExcluiRegistro(lista.MainTable));
        // The list holds every question since the start of the test, so this also shows that the
        // two saves asked nothing.
        QCOMPARE(roteiro.perguntas, QStringList{kPerguntaExcluir});
        QCOMPARE(editor.chamadas, (QList<bool>{false, false, true}));
        // The mirror image of the insert: the module's connection already misses the row (0) while
        // the observer still finds it (1).
        QCOMPARE(editor.vistosNaTransacao.last(), 0);
        QCOMPARE(editor.vistosDeFora.last(), 1);
        QCOMPARE(contar(QStringLiteral("id_motivo_paralisacao = %1").arg(codigo.toLongLong())), 0);
        // The row has also left the list, without the list being reopened.
        QVERIFY(!lista.MainTable->localizar(codigo));
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    // A refusal in OnCommit rolls back the record and everything OnCommit wrote; the editor stays
    // in edit state with the operator's data, the caller gets the refusal as it was raised, and
    // the record can be saved again. A refused delete leaves the row in the table and the list.
    void onCommitQueFalhaDesfazOSalvamento() {
        InteracaoRoteirizada roteiro;
        TF_MotivoParalisacao lista;
        lista.FormShow();
        EditorComCommit editor;
        editor.observador = observador;
        editor.falhar = true;
        // Three rows from init. The later counts are given relative to this.
        const int antes = contar();

        QString erro;
        roteiro.aoExibir = [&](QDialog&) {
            QTest::keyClicks(editor.E_Descricao, QStringLiteral("PEDIDO ALTERADO"));
            try {
                // The refusal leaves Grava as an exception and not as a false result. It is caught
                // inside the script so that the dialog stays open for a second attempt, and its
                // text is kept for the check after NovoRegistro.
                editor.Grava();
            } catch (const db::ModuleError& e) {
                erro = e.texto();
            }
            // Still in edit state, with what was typed.
            [&] {
                // These checks sit in a lambda of their own because a failing QCOMPARE executes a
                // plain return, which would not compile in the enclosing lambda that returns int.
                // A failure leaves the inner lambda only; QtTest still records it.
                QCOMPARE(lista.MainTable->estado(), DataSetEdicao::Estado::Edicao);
                QCOMPARE(lista.MainTable->valor(QStringLiteral("descricao_motivo")).toString(),
                         QStringLiteral("PEDIDO ALTERADO"));
                QCOMPARE(editor.E_Descricao->text(), QStringLiteral("PEDIDO ALTERADO"));
                QCOMPARE(contar(), antes);
            }();
            // The second save uses the same open editor and nothing is typed again, so it succeeds
            // only if the first attempt kept the data.
            editor.falhar = false;
            return editor.Grava() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        editor.NovoRegistro(lista.MainTable);
        QCOMPARE(erro, kRecusaWebhook);
        QCOMPARE(editor.chamadas, (QList<bool>{false, false}));
        QCOMPARE(contar(QStringLiteral("descricao_motivo = 'PEDIDO ALTERADO'")), 1);
        // Exactly one marker row although OnCommit ran twice: the one written by the refused
        // attempt was rolled back and did not slip in with the second commit.
        QCOMPARE(contar(QStringLiteral("descricao_motivo = 'ESCRITO NO COMMIT'")), 1);
        // Three rows at the start, plus the record, plus one marker row: 5.
        QCOMPARE(contar(), antes + 2);

        // Reads the list from the server again, so the delete below starts from stored rows and
        // not from the state the insert left behind.
        lista.MainTable->reabrir();
        QVERIFY(lista.MainTable->localizar(902));
        editor.falhar = true;
        roteiro.respostas = {true};
        // The exception must pass through ExcluiRegistro to the caller. codigoExcluido stays unset
        // here, as this test does not look at the counts taken inside OnCommit.
        QVERIFY_THROWS_EXCEPTION(db::ModuleError, editor.ExcluiRegistro(lista.MainTable));
        QCOMPARE(contar(QStringLiteral("id_motivo_paralisacao = 902")), 1);
        // Still 5: neither the delete nor the marker row of this attempt was kept.
        QCOMPARE(contar(), antes + 2);
        QVERIFY(lista.MainTable->localizar(902));
        // Reading a second column shows that the list got the whole row back, with its values, and
        // not just its code.
        QCOMPARE(lista.MainTable->valor(QStringLiteral("observacao")).toString(),
                 QStringLiteral("portaria"));
        QVERIFY(!lista.MainTable->atualizacoesPendentes());
    }

    // A statement that finds no row to change is a failure, not a silent success.
    void alteracaoDeRegistroSumidoFalha() {
        InteracaoRoteirizada roteiro;
        TF_MotivoParalisacao lista;
        lista.FormShow();
        TF_MotivoParalisacaoDetalhe editor;
        QVERIFY(lista.MainTable->localizar(903));
        // Removed through the admin route after the list was loaded, so the list still shows a row
        // that the table no longer has.
        banco->admin(QStringLiteral(
            "delete from vorta_pcp.motivo_paralisacao where id_motivo_paralisacao = 903"));
        bool falhou = false;
        roteiro.aoExibir = [&](QDialog&) {
            QTest::keyClicks(editor.E_Descricao, QStringLiteral(" FRIA"));
            try {
                editor.Grava();
            } catch (const db::ModuleError&) {
                // Set in the handler alone: a Grava that merely returned false would not satisfy
                // the test.
                falhou = true;
            }
            // The save cannot succeed any more, so the operator's only way out is to give up the
            // change.
            return int(QDialog::Rejected);
        };
        editor.AlteraRegistro(lista.MainTable);
        QVERIFY(falhou);
        // The failed change must not have put the row back by inserting it.
        QCOMPARE(contar(QStringLiteral("id_motivo_paralisacao = 903")), 0);
    }

    // The first three columns are the denials passed to definirPermissoes, the other three the
    // expected state of the buttons. Without permission to change, the middle button is not
    // disabled but takes the caption "&Visualiza", since the record may still be looked at.
    void botoesDaListaSeguemPermissoes_data() {
        QTest::addColumn<int>("insercao");
        QTest::addColumn<int>("alteracao");
        QTest::addColumn<int>("exclusao");
        QTest::addColumn<bool>("novo");
        QTest::addColumn<QString>("altera");
        QTest::addColumn<bool>("exclui");
        QTest::newRow("tudo permitido") << 0 << 0 << 0 << true << QStringLiteral("&Altera") << true;
        QTest::newRow("sem inclusão") << 1 << 0 << 0 << false << QStringLiteral("&Altera") << true;
        QTest::newRow("sem alteração")
            << 0 << 1 << 0 << true << QStringLiteral("&Visualiza") << true;
        QTest::newRow("sem exclusão") << 0 << 0 << 1 << true << QStringLiteral("&Altera") << false;
        QTest::newRow("nada permitido")
            << 1 << 1 << 1 << false << QStringLiteral("&Visualiza") << false;
    }
    void botoesDaListaSeguemPermissoes() {
        QFETCH(int, insercao);
        QFETCH(int, alteracao);
        QFETCH(int, exclusao);
        // Set before the window is built and shown, so that the buttons are judged under these
        // permissions from the start.
        definirPermissoes(insercao, alteracao, exclusao);
        TF_MotivoParalisacao lista;
        // Other tests call FormShow directly; here show() has to do. The row count of 3 checked
        // below proves that showing the window also opens the table.
        lista.show();
        QFETCH(QString, altera);
        QFETCH(bool, exclui);
        QFETCH(bool, novo);
        QCOMPARE(lista.B_Novo->isEnabled(), novo);
        QCOMPARE(lista.B_Altera->text(), altera);
        QVERIFY(lista.B_Altera->isEnabled());
        QCOMPARE(lista.B_Exclui->isEnabled(), exclui);
        QCOMPARE(lista.MainTable->quantidade(), 3);
        // The popup menu carries the same entries.
        QVERIFY(lista.Popup()->actions().contains(lista.B_Novo));
    }

    // The logic refuses what the session may not do, whatever the buttons show.
    void logicaRecusaOQueASessaoNaoPode() {
        InteracaoRoteirizada roteiro;
        TF_MotivoParalisacao lista;
        lista.FormShow();
        const int antes = contar();

        // Insert forbidden: no window, a message, nothing written.
        definirPermissoes(1, 0, 0);
        // The same editor object serves all the steps below, so whatever one step does to its
        // buttons is carried into the next.
        TF_MotivoParalisacaoDetalhe editor;
        editor.NovoRegistro(lista.MainTable);
        QVERIFY(roteiro.janelas.isEmpty());
        QCOMPARE(roteiro.textos(), QStringList{kSemInclusao});

        // Insert forbidden while the editor is already open: the save is refused.
        definirPermissoes(0, 0, 0);
        // Starts as true so that the check fails if the script never reaches Grava.
        bool gravou = true;
        roteiro.aoExibir = [&](QDialog&) {
            QTest::keyClicks(editor.E_Descricao, QStringLiteral("NOVO MOTIVO"));
            // Withdrawn while the window is open with its buttons still enabled: the refusal has
            // to come from the save itself and not from the check made on opening.
            definirPermissoes(1, 0, 0);
            // A missing permission is reported by a message and a false result, unlike a refusal
            // in OnCommit, which is thrown.
            gravou = editor.Grava();
            return int(QDialog::Rejected);
        };
        editor.NovoRegistro(lista.MainTable);
        QVERIFY(!gravou);
        QCOMPARE(roteiro.textos().last(), kSemInclusao);
        QCOMPARE(contar(), antes);

        // Change forbidden: the editor opens read-only and its save is refused as well.
        definirPermissoes(0, 1, 0);
        QVERIFY(lista.MainTable->localizar(901));
        roteiro.aoExibir = [&](QDialog&) {
            [&] {
                // Checked in an inner void lambda for the return type's sake. The exit button has
                // to stay enabled, or a read-only record could not be left by it.
                QVERIFY(editor.SomenteLeitura());
                QVERIFY(!editor.B_Grava->isEnabled());
                QVERIFY(!editor.B_Novo->isEnabled());
                QVERIFY(editor.B_Sair->isEnabled());
            }();
            // Typing and calling Grava directly bypasses the disabled button; the stored text
            // checked below must still be "BALANCA".
            QTest::keyClicks(editor.E_Descricao, QStringLiteral(" QUEBRADA"));
            gravou = editor.Grava();
            return int(QDialog::Rejected);
        };
        editor.AlteraRegistro(lista.MainTable);
        QVERIFY(!gravou);
        QCOMPARE(roteiro.textos().last(), kSemAlteracao);
        QCOMPARE(descricaoGravada(901).toString(), QStringLiteral("BALANCA"));

        // A later insert restores every button.
        roteiro.aoExibir = [&](QDialog&) {
            [&] {
                // Changing is still forbidden at this point, but inserting is not, so the
                // read-only state of the previous step must be gone.
                QVERIFY(!editor.SomenteLeitura());
                // Zero means that no control state saved for the read-only mode is still waiting
                // to be restored.
                QCOMPARE(editor.SavedObjectsCount(), 0);
                QVERIFY(editor.B_Grava->isEnabled());
                QVERIFY(editor.B_Novo->isEnabled());
            }();
            return int(QDialog::Rejected);
        };
        editor.NovoRegistro(lista.MainTable);

        // Delete forbidden: nothing asked, nothing deleted.
        definirPermissoes(0, 0, 1);
        // A "yes" is ready on purpose. If the question were asked before the permission is
        // checked, the delete would go ahead and the checks below would notice.
        roteiro.respostas = {true};
        QVERIFY(lista.MainTable->localizar(901));
        QVERIFY(!editor.ExcluiRegistro(lista.MainTable));
        QVERIFY(roteiro.perguntas.isEmpty());
        QCOMPARE(roteiro.textos().last(), kSemExclusao);
        QCOMPARE(contar(), antes);
    }

    // gravada is the text expected in the table afterwards: only "sim grava" changes it, from
    // "BALANCA" to "BALANCA QUEBRADA". After a cancel the window stays open with the typed text
    // while the table keeps the old one.
    void perguntaAoFechar_data() {
        QTest::addColumn<bool>("altera");
        QTest::addColumn<int>("resposta");  // 1 yes, 0 no, -1 cancel
        QTest::addColumn<bool>("fecha");
        QTest::addColumn<QString>("gravada");
        QTest::newRow("sem alteração não pergunta")
            << false << 1 << true << QStringLiteral("BALANCA");
        QTest::newRow("sim grava") << true << 1 << true << QStringLiteral("BALANCA QUEBRADA");
        QTest::newRow("não descarta") << true << 0 << true << QStringLiteral("BALANCA");
        QTest::newRow("cancela continua aberta")
            << true << -1 << false << QStringLiteral("BALANCA");
    }
    void perguntaAoFechar() {
        QFETCH(bool, altera);
        QFETCH(int, resposta);
        QFETCH(bool, fecha);
        QFETCH(QString, gravada);
        InteracaoRoteirizada roteiro;
        roteiro.respostasSimNaoCancela = {resposta};
        TF_MotivoParalisacao lista;
        lista.FormShow();
        QVERIFY(lista.MainTable->localizar(901));
        TF_MotivoParalisacaoDetalhe editor;
        bool fechou = false;
        QString noCampo;
        roteiro.aoExibir = [&](QDialog&) {
            // If the window does not become active, fechou stays false and no question is
            // recorded, so the checks below fail for any row of the data.
            if (!exibirAtiva(editor)) return int(QDialog::Rejected);
            // Moves the cursor behind the text and drops a selection that gaining focus may have
            // made; otherwise the typed text could replace "BALANCA" instead of extending it.
            QTest::keyClick(editor.E_Descricao, Qt::Key_End);
            if (altera) QTest::keyClicks(editor.E_Descricao, QStringLiteral(" QUEBRADA"));
            // A fresh dialog's result is 0, the same value as QDialog::Rejected, so it could not
            // tell a closed window from one still open. With -1 as a marker, a later 0 means that
            // Escape really closed it.
            editor.setResult(-1);
            QTest::keyClick(editor.E_Descricao, Qt::Key_Escape);
            // A "yes" also closes with Rejected here: the record was saved by the question, not by
            // the save button.
            fechou = editor.result() == QDialog::Rejected;
            noCampo = editor.E_Descricao->text();
            // After a cancel this is still -1, so the caller gets a result that is not Accepted.
            return editor.result();
        };
        editor.AlteraRegistro(lista.MainTable);
        QCOMPARE(roteiro.perguntas, altera ? QStringList{kPerguntaGravar} : QStringList{});
        // An untouched editor leaves its scripted answer unused.
        QCOMPARE(roteiro.respostasSimNaoCancela.size(), altera ? 0 : 1);
        QCOMPARE(fechou, fecha);
        if (!fecha) QCOMPARE(noCampo, QStringLiteral("BALANCA QUEBRADA"));
        QCOMPARE(descricaoGravada(901).toString(), gravada);
        // Holds for each answer, the cancelled one included: a dialog that ends without being
        // accepted leaves no change behind in the list.
        QVERIFY(!lista.MainTable->atualizacoesPendentes());
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    // Enter: in a grid the next column of the row (after the last, the first), elsewhere the next
    // control; memo fields keep it where the window says so; the entry list always moves on.
    void teclaEnter_data() {
        // janela names the class to create and campo the control in which Enter is pressed.
        // esperado is either the name of the control that should get the focus, or "coluna 0" for
        // a wrap within the grid, or "nova linha" for a memo that keeps the key.
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("grade volta à primeira coluna")
            << QStringLiteral("TF_Single_Form") << QStringLiteral("grade")
            << QStringLiteral("coluna 0");
        QTest::newRow("grade do editor") << QStringLiteral("TF_DetailGrid5")
                                         << QStringLiteral("grade") << QStringLiteral("coluna 0");
        QTest::newRow("campo passa ao próximo") << QStringLiteral("TF_Single_Form5")
                                                << QStringLiteral("edit") << QStringLiteral("memo");
        QTest::newRow("memo fica com Enter")
            << QStringLiteral("TF_Single_Form5") << QStringLiteral("memo")
            << QStringLiteral("nova linha");
        QTest::newRow("memo do editor fica com Enter")
            << QStringLiteral("TF_DetailGrid2") << QStringLiteral("memo")
            << QStringLiteral("nova linha");
        // The memo is last in the tab order set up by the test, so moving on from it wraps round
        // to the grid.
        QTest::newRow("memo sem Enter passa adiante")
            << QStringLiteral("TF_Single_Form") << QStringLiteral("memo")
            << QStringLiteral("grade");
        QTest::newRow("memo do TFilter5 passa adiante")
            << QStringLiteral("TFilter5") << QStringLiteral("memo") << QStringLiteral("grade");
        QTest::newRow("lista: grade passa ao próximo")
            << QStringLiteral("TF_EntryGrid2") << QStringLiteral("grade") << QStringLiteral("edit");
    }
    void teclaEnter() {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QString, esperado);
        InteracaoRoteirizada roteiro;
        std::unique_ptr<TF_FormBase> form;
        QTableView* grade = nullptr;
        if (janela == "TF_Single_Form") form.reset(new TF_Single_Form);
        if (janela == "TF_Single_Form5") form.reset(new TF_Single_Form5);
        if (janela == "TFilter5") form.reset(new TFilter5);
        if (janela == "TF_DetailGrid2") form.reset(new TF_DetailGrid2);
        if (janela == "TF_DetailGrid5") form.reset(new TF_DetailGrid5);
        if (janela == "TF_EntryGrid2") {
            // This window brings its own grid, so that one is used instead of adding another. It
            // is configured through its own type before the base pointer takes ownership.
            auto* lista = new TF_EntryGrid2;
            // Three columns, as in the plain model the other windows get, so that column 2 is the
            // last one in either case.
            lista->MainTable->setSql(QStringLiteral("select 1 a, 2 b, 3 c"));
            grade = lista->Grade;
            form.reset(lista);
        } else {
            grade = new QTableView;
            // Two rows, so that a wrap which wrongly went down to the next row would show up in
            // the row check. The grid is the model's parent and frees it.
            auto* modelo = new QStandardItemModel(2, 3, grade);
            grade->setModel(modelo);
            form->Corpo()->addWidget(grade);
        }
        auto* edit = new QLineEdit;
        auto* memo = new QPlainTextEdit;
        // Adding the controls to the window's layout makes them its children, so they are
        // destroyed with the form.
        form->Corpo()->addWidget(edit);
        form->Corpo()->addWidget(memo);
        // Fixes the order as grid, edit, memo, whatever order the widgets were created in; the
        // expected targets in the data rely on it.
        QWidget::setTabOrder(grade, edit);
        QWidget::setTabOrder(edit, memo);
        QVERIFY(exibirAtiva(*form));

        QWidget* alvo = campo == "grade"  ? static_cast<QWidget*>(grade)
                        : campo == "edit" ? static_cast<QWidget*>(edit)
                                          : static_cast<QWidget*>(memo);
        alvo->setFocus();
        // Focus may arrive through the event loop, so this retries instead of comparing once.
        QTRY_COMPARE(QApplication::focusWidget(), alvo);
        // Starts at the last column of the first row: the next step can only be the wrap to column
        // 0.
        grade->setCurrentIndex(grade->model()->index(0, 2));
        QTest::keyClick(alvo, Qt::Key_Return);

        if (esperado == "coluna 0") {
            QCOMPARE(grade->currentIndex().column(), 0);
            QCOMPARE(grade->currentIndex().row(), 0);
            // The first press was Key_Return, this one is the keypad's Key_Enter. Both must work,
            // and from column 0 the step is an ordinary one to column 1.
            QTest::keyClick(grade, Qt::Key_Enter);
            QCOMPARE(grade->currentIndex().column(), 1);
        } else if (esperado == "nova linha") {
            QCOMPARE(QApplication::focusWidget(), memo);
            // Exactly one line break: the key reached the memo once and the focus stayed there.
            QCOMPARE(memo->toPlainText(), QStringLiteral("\n"));
        } else {
            QWidget* proximo = esperado == "memo"   ? static_cast<QWidget*>(memo)
                               : esperado == "edit" ? static_cast<QWidget*>(edit)
                                                    : static_cast<QWidget*>(grade);
            QCOMPARE(QApplication::focusWidget(), proximo);
            // An Enter that moves the focus on must not also leave a line break in the memo.
            QVERIFY(memo->toPlainText().isEmpty());
        }
    }

    // Title clicks sort by the list's own columns, a second click reverses; any other name is
    // refused before anything runs.
    void ordenacaoPorTitulo() {
        InteracaoRoteirizada roteiro;
        TF_MotivoParalisacao lista;
        lista.FormShow();
        // Reads the description (column 1) of each row in list order, so comparing the result
        // checks the order the rows have after the query ran again.
        auto descricoes = [&] {
            QStringList d;
            for (int i = 0; i < lista.MainTable->quantidade(); ++i)
                d << lista.MainTable->valor(i, 1).toString();
            return d;
        };
        const QStringList crescente = {QStringLiteral("AGUARDANDO CAMINHAO"),
                                       QStringLiteral("BALANCA"), QStringLiteral("CAMARA")};

        // The name is given in capitals, yet the SQL below carries it in lower case and quoted:
        // the list's own spelling is used, not the caller's.
        QVERIFY(lista.OnCliqueTitulo(QStringLiteral("DESCRICAO_MOTIVO")));
        QCOMPARE(descricoes(), crescente);
        // The trailing comments are part of the contract. They mark where the clause begins and
        // which direction is in force, so a later click can find and replace it.
        QVERIFY(lista.MainTable->sql().endsWith(QStringLiteral(
            "/* Clausula ORDER BY */\nORDER BY \"descricao_motivo\" ASC /* ORDER ASC */")));
        QCOMPARE(lista.ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"descricao_motivo\""));

        // Stands for a click on the second title. The list is already sorted ascending by that
        // column, so this one must reverse it.
        emit lista.Grade->horizontalHeader()->sectionClicked(1);
        QStringList decrescente = crescente;
        std::reverse(decrescente.begin(), decrescente.end());
        QCOMPARE(descricoes(), decrescente);
        // The clause was replaced and not appended; a second marker would mean that the statement
        // grows with each click.
        QCOMPARE(lista.MainTable->sql().count(QStringLiteral("Clausula ORDER BY")), 1);

        const QString antes = lista.MainTable->sql();
        // The name must match a column as a whole. Neither text does, so the call returns false,
        // the SQL stays as it was and the three rows are still there.
        QVERIFY(!lista.OnCliqueTitulo(
            QStringLiteral("descricao_motivo\" ; drop table vorta_pcp.motivo_paralisacao; --")));
        QVERIFY(!lista.OnCliqueTitulo(QStringLiteral("1; select pg_sleep(1)")));
        QCOMPARE(lista.MainTable->sql(), antes);
        QCOMPARE(contar(), 3);

        // A list text without the marker is wrapped and still sorts.
        lista.MainTable->setSql(QStringLiteral(
            "select id_motivo_paralisacao, descricao_motivo from vorta_pcp.motivo_paralisacao"));
        lista.MainTable->abrir();
        // The last sort was descending, but the new text carries no direction marker, so sorting
        // starts again with ascending.
        QVERIFY(lista.OnCliqueTitulo(QStringLiteral("descricao_motivo")));
        QCOMPARE(descricoes(), crescente);

        // The editors' grids sort ascending only, the WHERE marker added for the search.
        TF_DetailGrid5 detalhe;
        DataSetEdicao grade;
        // Begins with an order of its own that differs from the expected one: by code descending
        // the rows read CAMARA, AGUARDANDO CAMINHAO, BALANCA.
        grade.setSql(
            QStringLiteral("select id_motivo_paralisacao, descricao_motivo from "
                           "vorta_pcp.motivo_paralisacao order by 1 desc"));
        grade.abrir();
        auto descricoesGrade = [&] {
            QStringList d;
            for (int i = 0; i < grade.quantidade(); ++i) d << grade.valor(i, 1).toString();
            return d;
        };
        QVERIFY(detalhe.OrdenaGrade(&grade, QStringLiteral("descricao_motivo")));
        // The repeated call must neither reverse the order, as a second title click in the list
        // does, nor add a second WHERE marker.
        QVERIFY(detalhe.OrdenaGrade(&grade, QStringLiteral("descricao_motivo")));
        QCOMPARE(descricoesGrade(), crescente);
        QCOMPARE(grade.sql().count(QStringLiteral("/* Clausula WHERE */")), 1);
        // A direction after the name is refused too, since the argument is a column name and not a
        // piece of an ORDER BY.
        QVERIFY(!detalhe.OrdenaGrade(&grade, QStringLiteral("descricao_motivo desc")));

        // The stored values of the current row are read again without writing anything.
        QVERIFY(lista.MainTable->localizar(903));
        // Changed through the admin route, so the list still holds "CAMARA" until the row is read
        // again.
        banco->admin(
            QStringLiteral("update vorta_pcp.motivo_paralisacao set descricao_motivo = "
                           "'CAMARA FRIA' where id_motivo_paralisacao = 903"));
        // Brought into line with the SQL in use, which setSql and the sort above have changed,
        // before the row is read again.
        lista.SQL_INICIAL_Filtro = lista.MainTable->sql();
        QVERIFY(lista.AtualizaValueFields(QStringLiteral("id_motivo_paralisacao")));
        QCOMPARE(lista.MainTable->valor(QStringLiteral("descricao_motivo")).toString(),
                 QStringLiteral("CAMARA FRIA"));
        QVERIFY(!lista.MainTable->atualizacoesPendentes());
        // The key field has to be a column of the list as well; an expression is refused and not
        // placed in the condition.
        QVERIFY(!lista.AtualizaValueFields(QStringLiteral("x = x or true")));
    }

    // The register as the operator uses it: Insert, typing, Ctrl+S; Alt+Enter, a change, Esc and
    // "Sim"; Ctrl+Delete and "Sim".
    void cadastroDeMotivosPeloTeclado() {
        InteracaoRoteirizada roteiro;
        // The window is created inside abrirMotivosParalisacao, so this stays null until aoExibir
        // receives it.
        TF_MotivoParalisacao* lista = nullptr;
        // One step for each time the editor opens, taken from the front: the first enters the new
        // record, the second changes it.
        QList<std::function<void(TF_MotivoParalisacaoDetalhe&)>> passosEditor;
        QVariant codigoNovo;

        passosEditor << [&](TF_MotivoParalisacaoDetalhe& ed) {
            QCOMPARE(QApplication::focusWidget(), ed.E_Descricao);
            // The code is empty until the record is saved. It is read at the end of this step,
            // when the save has filled it in.
            QVERIFY(ed.E_Codigo->text().isEmpty());
            QTest::keyClicks(ed.E_Descricao, QStringLiteral("FALTA DE PALETE"));
            QTest::keyClick(ed.E_Descricao, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), ed.M_Observacao);
            QTest::keyClicks(ed.M_Observacao, QStringLiteral("linha 1"));
            // In this memo Enter adds a line instead of moving on, which gives the stored text
            // "linha 1\nlinha 2".
            QTest::keyClick(ed.M_Observacao, Qt::Key_Return);
            QTest::keyClicks(ed.M_Observacao, QStringLiteral("linha 2"));
            // The field's exit handler runs once before the save, and sees the typed text.
            QStringList saidas;
            ed.DefinirAoSair(ed.M_Observacao, [&] {
                saidas << ed.MainTable->valor(QStringLiteral("observacao")).toString();
            });
            // Ctrl+S is pressed with the focus still in the memo. The field has not been left, so
            // the save itself has to run its exit handler.
            QTest::keyClick(ed.M_Observacao, Qt::Key_S, Qt::ControlModifier);
            QVERIFY(!ed.isVisible());
            QCOMPARE(saidas, QStringList{QStringLiteral("linha 1\nlinha 2")});
            codigoNovo = ed.E_Codigo->text();
        };
        passosEditor << [&](TF_MotivoParalisacaoDetalhe& ed) {
            QCOMPARE(ed.E_Descricao->text(), QStringLiteral("FALTA DE PALETE"));
            QTest::keyClick(ed.E_Descricao, Qt::Key_End);
            QTest::keyClicks(ed.E_Descricao, QStringLiteral(" PBR"));
            // This step does not save on its own. Escape with a changed field brings up the
            // question, and the queued "yes" does the saving.
            QTest::keyClick(ed.E_Descricao, Qt::Key_Escape);
            QVERIFY(!ed.isVisible());
        };

        // A single answer is enough: the first editor closes through Ctrl+S without a question, so
        // the Escape in the second one uses it.
        roteiro.respostasSimNaoCancela = {1};
        // Called first for the list and then again, nested, for each editor that a key press in
        // the list opens. The dialog's class decides which part of the script runs.
        roteiro.aoExibir = [&](QDialog& d) -> int {
            if (auto* ed = qobject_cast<TF_MotivoParalisacaoDetalhe*>(&d)) {
                // An editor opened more often than planned is rejected here instead of taking a
                // step from an empty list.
                if (!exibirAtiva(*ed) || passosEditor.isEmpty()) return QDialog::Rejected;
                passosEditor.takeFirst()(*ed);
                // A step that stopped at a failed check may leave the editor visible, which would
                // keep the list from becoming active again.
                ed->hide();
                return ed->result();
            }
            lista = qobject_cast<TF_MotivoParalisacao*>(&d);
            if (!lista || !exibirAtiva(*lista)) return QDialog::Rejected;
            [&] {
                const QHeaderView* h = lista->Grade->horizontalHeader();
                QCOMPARE(h->model()->headerData(0, Qt::Horizontal).toString(),
                         QStringLiteral("Código"));
                QCOMPARE(h->model()->headerData(1, Qt::Horizontal).toString(),
                         QStringLiteral("Descrição"));
                QCOMPARE(h->model()->headerData(2, Qt::Horizontal).toString(),
                         QStringLiteral("Observação"));
                lista->Grade->setFocus();

                // keyClick returns only after the editor opened by the key has run its step and
                // closed, so the results can be checked right away.
                QTest::keyClick(lista->Grade, Qt::Key_Insert);
                // The editor took the activation, so the list has to win it back before the next
                // key.
                QVERIFY(exibirAtiva(*lista));
                QCOMPARE(lista->MainTable->quantidade(), 4);
                QVERIFY(codigoNovo.toLongLong() > 0);
                // The new record must be the list's current row, as the keys that follow change
                // and delete whatever row is current.
                QCOMPARE(
                    lista->MainTable->valor(QStringLiteral("id_motivo_paralisacao")).toLongLong(),
                    codigoNovo.toLongLong());
                QCOMPARE(lista->MainTable->valor(QStringLiteral("observacao")).toString(),
                         QStringLiteral("linha 1\nlinha 2"));

                // With Alt the key opens the current record; a plain Enter would only move to the
                // next column of the grid.
                QTest::keyClick(lista->Grade, Qt::Key_Return, Qt::AltModifier);
                QVERIFY(exibirAtiva(*lista));
                QCOMPARE(descricaoGravada(codigoNovo).toString(),
                         QStringLiteral("FALTA DE PALETE PBR"));
                // The list shows the change without being reopened; the check before it read the
                // same text from the table.
                QCOMPARE(lista->MainTable->valor(QStringLiteral("descricao_motivo")).toString(),
                         QStringLiteral("FALTA DE PALETE PBR"));

                roteiro.respostas = {true};
                QTest::keyClick(lista->Grade, Qt::Key_Delete, Qt::ControlModifier);
                QCOMPARE(
                    contar(
                        QStringLiteral("id_motivo_paralisacao = %1").arg(codigoNovo.toLongLong())),
                    0);
                QCOMPARE(lista->MainTable->quantidade(), 3);
            }();
            lista->close();
            return QDialog::Rejected;
        };

        // Returns when the list's script has ended, so what follows looks at the result of the
        // whole session.
        abrirMotivosParalisacao(nullptr);
        // Shows that both editor steps really ran. Their checks would otherwise be skipped without
        // a failure of their own.
        QVERIFY(passosEditor.isEmpty());
        // Compares the first two titles only, the list and then the editor; the editor's second
        // opening adds a further entry.
        QCOMPARE(roteiro.janelas.mid(0, 2),
                 (QStringList{QStringLiteral("Motivos para Paralisação do Embarque"),
                              QStringLiteral("Motivo Paralisação Detalhe")}));
        // The order matters: the save question belongs to the Escape in the second editor, the
        // delete question to Ctrl+Delete afterwards.
        QCOMPARE(roteiro.perguntas, (QStringList{kPerguntaGravar, kPerguntaExcluir}));
        QVERIFY(roteiro.respostasSimNaoCancela.isEmpty());
        QVERIFY(roteiro.mensagens.isEmpty());
        QCOMPARE(contar(), 3);
    }
};

// Creates the QApplication that the windows need and runs the private slots. The class with
// Q_OBJECT is declared in this source file, so the moc include has to follow it here.
QTEST_MAIN(TstBase)
#include "tst_base.moc"
