// The error window: the database words the error, the technical text is kept and copied, the
// accounting branch lists and clears its inconsistencies, and the guard brings escaping errors
// here.

#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include "base/DataModuleLibrary.h"
#include "base/Guard.h"
#include "base/janelas/TF_Erro.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "modulo/Modulo.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;
using db::kDataBase;

namespace {
// Hands back the module's own window, so a value set through one call is seen through the next;
// contabilizacaoListaELimpa relies on that when it plants a text in sMensagemTecnica and reads it
// afterwards. The pointer is dereferenced as it comes, so the module must already be prepared,
// which initTestCase does.
TF_Erro& janela() { return *Modulo::instancia().erro(); }

// Runs the statements (separated by ";;"); the last one must fail.
db::DbError erroDe(const QString& sql) {
    // The separator is doubled because a single semicolon also occurs inside the "do $$ ... $$"
    // bodies. "set local statement_timeout = 10;; select pg_sleep(1)" gives two statements, while
    // a text without ";;" gives one part and leaves nothing to run first.
    QStringList partes = sql.split(QStringLiteral(";;"));
    const QString ultima = partes.takeLast();
    // These run outside the try block: an error in a preparatory statement is not the one under
    // test, so it leaves the function as an exception instead of being returned.
    for (const QString& p : partes) db::Query(kDataBase, p).exec();
    try {
        db::Query(kDataBase, ultima).exec();
    } catch (const db::DbError& e) {
        // Returned by value, because the caught object ends with the handler.
        return e;
    }
    // Without an error there is nothing to return, so the whole test program is aborted with the
    // statement in its output.
    qFatal("statement did not fail: %s", qUtf8Printable(sql));
}

// Asks the database directly for its wording of a text, which gives the tests something to compare
// the window with. The text is a bound parameter, so quotes and line breaks in it need no
// escaping.
QString traduzir(const QString& texto) {
    return db::valorUnico(kDataBase, QStringLiteral("select vorta.pkg_erro_mensagem_erro(:t)"),
                          {{QStringLiteral("t"), texto}})
        .toString();
}
}  // namespace

// The tests share one database and one module, and Qt Test runs them in the order they are
// declared. What one leaves behind is therefore there for the next: the accounting tests count
// rows in the same table and need it empty at their start.
class TstErro : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;

private slots:
    void initTestCase() {
        banco = new BancoTeste;
        banco->prepararModulo();
        // Company 1 serves two tests: the duplicate key row inserts the same code again, and the
        // accounting report must show this name.
        db::executar(kDataBase,
                     QStringLiteral("insert into vorta_fis.empresa (codigo_empresa, razao_social) "
                                    "values (1, 'Frigorífico Vale do Boi Ltda')"));
    }
    void cleanupTestCase() {
        // The module lets go before the test database it has been using is destroyed.
        Modulo::instancia().LibExit();
        delete banco;
    }

    // Each row pairs a statement that must fail with the start of the message the operator should
    // read. An empty start leaves just the general checks: the window opened, the technical text
    // was kept and the memo shows something else.
    void bancoRedigeAMensagem_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("inicio");
        QTest::newRow("chave duplicada")
            << "insert into vorta_fis.empresa (codigo_empresa, razao_social) values (1, 'Outra')"
            << "Registro duplicado: já existe um registro com esta chave.";
        QTest::newRow("referência inexistente")
            << "insert into vorta_pec.pesagem (id_pesagem, id_categoria_pesagem) values (1, 99)"
            << "O registro referenciado não existe";
        // The message ends with the column's name, so this row also checks that the name is taken
        // from the server's error.
        QTest::newRow("campo obrigatório")
            << "insert into vorta_fis.empresa (codigo_empresa) values (null)"
            << "Campo obrigatório não informado: codigo_empresa";
        QTest::newRow("sem privilégio") << "select * from vorta_seguranca.senha_papel"
                                        << "";
        // "set local" lasts until the transaction ends, so it needs the transaction opened by the
        // test and is undone by its rollback. The limit is 10 milliseconds against a sleep of one
        // second, so the statement is cancelled long before it could finish.
        QTest::newRow("tempo esgotado") << "set local statement_timeout = 10;; select pg_sleep(1)"
                                        << "A operação excedeu o tempo limite e foi cancelada.";
        // A lock refusal of one of the module's routines (marked by its hint) says what is held;
        // the server's does not, in whatever language the server speaks.
        QTest::newRow("trava do módulo")
            << "do $$ begin raise exception 'O Romaneio 9 está sendo fechado ou estornado em outra "
               "estação. Tente novamente.' using errcode = '55P03', hint = '[vorta.trava]'; end $$"
            << "O Romaneio 9 está sendo fechado ou estornado em outra estação. Tente novamente.";
        // Same SQLSTATE as the row above but no hint, so the raised text must give way to the
        // general sentence.
        QTest::newRow("trava do servidor")
            << "do $$ begin raise exception 'canceling statement due to lock timeout' using "
               "errcode = '55P03'; end $$"
            << "O registro está sendo alterado por outro usuário.";
        QTest::newRow("trava do servidor em português")
            << "do $$ begin raise exception 'não foi possível obter bloqueio na linha da relação "
               "\"pedido\"' using errcode = '55P03'; end $$"
            << "O registro está sendo alterado por outro usuário.";
    }
    void bancoRedigeAMensagem() {
        QFETCH(QString, sql);
        QFETCH(QString, inicio);
        // Keeps the failing statement and its preparation together. PostgreSQL refuses further
        // statements in a transaction after an error, so the rollback has to come before
        // Translate, which needs the database to word the message.
        db::Transaction t(kDataBase);
        const db::DbError e = erroDe(sql);
        t.rollback();
        InteracaoRoteirizada roteiro;
        QString memo;
        // Runs when the window would be shown and stands for the operator: it reads the memo at
        // that moment and answers with the dialog's result.
        roteiro.aoExibir = [&](QDialog&) {
            memo = janela().Memo1->toPlainText();
            return int(QDialog::Accepted);
        };
        janela().Translate(nullptr, e);
        QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Mensagem")});
        // The window keeps the original text even though the memo shows the database's wording.
        QCOMPARE(janela().sMensagemTecnica, e.textoTecnico());
        QVERIFY(memo != e.textoTecnico());
        // Compares the beginning alone, since some expected texts are the first part of a longer
        // sentence, such as the one for the missing reference.
        if (!inicio.isEmpty()) QVERIFY2(memo.startsWith(inicio), qPrintable(memo));
    }

    void textoNaoReconhecidoVaiComoEsta() {
        const QString texto = QStringLiteral("Caixa 123 não encontrada no estoque");
        QCOMPARE(traduzir(texto), texto);
        // A lost connection is a text the database does know, so it must come back reworded,
        // unlike the one above.
        QVERIFY(traduzir(QStringLiteral("server closed the connection unexpectedly")) !=
                QLatin1String("server closed the connection unexpectedly"));
    }

    void copiaInformacoesTecnicas() {
        InteracaoRoteirizada roteiro;
        // Mixes both kinds of line ending to show how the copy treats them. In the displayed part
        // "\r\n" becomes "\n", as in the memo; the technical part is expected exactly as it came,
        // with its "\r\n" before CONTEXT.
        const QString tecnica =
            QStringLiteral("ERROR:  linha 1\nDETAIL:  linha 2\r\nCONTEXT:  linha 3");
        janela().Translate(nullptr, tecnica);
        janela().CopiarInformacoesTecnicas();
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("****** Mensagem Exibida ******\n") +
                     traduzir(tecnica).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
                     QStringLiteral("\n\n****** Mensagem Técnica ******\n") + tecnica);
    }

    void semBancoMostraOTextoTecnico() {
        InteracaoRoteirizada roteiro;
        TDatabase* base = DataModule_Library()->Database1;
        // With the connection given up, the database cannot word the message, so the window has to
        // fall back on the technical text itself.
        base->liberar();
        const QString tecnica =
            QStringLiteral("could not receive data from server: Connection reset by peer");
        janela().Translate(nullptr, tecnica);
        // The connection is taken back before the checks: a failing QCOMPARE returns from the test
        // at once and would leave the following tests without a database.
        base->adotar(QString::fromLatin1(BancoTeste::kConexaoHost));
        QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Mensagem")});
        QCOMPARE(janela().Memo1->toPlainText(), tecnica);
        QCOMPARE(janela().sMensagemTecnica, tecnica);
    }

    void contabilizacaoListaELimpa() {
        InteracaoRoteirizada roteiro;
        // Registers two inconsistencies for company 1, one per document, which is why the list
        // must have two rows.
        for (const char* doc : {"NF 1001", "NF 1002"})
            db::executar(kDataBase,
                         QStringLiteral("select vorta_fis.pkg_inconsistencia_contabil_registra(1, "
                                        "'R-77', 'NFS', :doc, 'Conta contábil não parametrizada')"),
                         {{QStringLiteral("doc"), QString::fromLatin1(doc)}});
        // Starts at a value no row count can have, so a window that was not shown is told apart
        // from an empty list.
        int linhas = -1;
        QString relatorio;
        roteiro.aoExibir = [&](QDialog& j) {
            auto* lista = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(&j);
            // The check macros leave with a plain return, which a function that returns int does
            // not allow, so an unexpected window ends the program here.
            if (!lista) qFatal("unexpected window %s", qUtf8Printable(j.windowTitle()));
            // Rows and report are read while the window is up, because the table behind them has
            // been cleared by the time Translate returns.
            linhas = lista->Q_Inconsistencia->rowCount();
            relatorio = lista->htmlRelatorio();
            return int(QDialog::Accepted);
        };
        // A marker value: the accounting branch must leave the last technical text alone, which is
        // checked after the call.
        janela().sMensagemTecnica = QStringLiteral("anterior");
        janela().Translate(nullptr,
                           QStringLiteral("ORA-20001: CTB_ONLINE - lançamento inconsistente"));
        QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Inconsistências Contábeis")});
        QCOMPARE(linhas, 2);
        QVERIFY(relatorio.contains(QStringLiteral("Relação Inconsistências Contabilização")));
        // The company was registered in mixed case; the report prints it in capitals.
        QVERIFY(relatorio.contains(QStringLiteral("FRIGORÍFICO VALE DO BOI LTDA")));
        QVERIFY(relatorio.contains(QStringLiteral("NF 1002")));
        QCOMPARE(janela().sMensagemTecnica, QStringLiteral("anterior"));
        QCOMPARE(db::valorUnico(
                     kDataBase,
                     QStringLiteral("select count(*) from vorta_fis.inconsistencia_contabilizacao"))
                     .toInt(),
                 0);

        // Nothing to list: no window, and the table is cleared all the same.
        roteiro.janelas.clear();
        // Also shows that the marker is found inside a longer word, without spaces around it.
        janela().Translate(nullptr, QStringLiteral("xCTB_ONLINEx"));
        QVERIFY(roteiro.janelas.isEmpty());

        // The marker is case-sensitive.
        roteiro.aoExibir = nullptr;
        // The callback was removed first because it aborts on a window other than the accounting
        // list, and the ordinary error window is what should open here.
        janela().Translate(nullptr, QStringLiteral("ctb_online"));
        QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Mensagem")});
    }

    // The list could not be shown: its rows stay for the next time, and the failure reaches the
    // operator with the accounting error it was about.
    void contabilizacaoQueNaoExibeGuardaAsLinhas() {
        InteracaoRoteirizada roteiro;
        db::executar(kDataBase,
                     QStringLiteral("select vorta_fis.pkg_inconsistencia_contabil_registra(1, "
                                    "'R-78', 'NFS', 'NF 2001', 'Centro de custo inexistente')"));
        // Makes the showing itself fail, at the point where the rows have been registered but not
        // yet seen.
        roteiro.aoExibir = [](QDialog&) -> int {
            throw db::ModuleError(QStringLiteral("Janela indisponível"));
        };
        const QString erro = QStringLiteral("ORA-20001: CTB_ONLINE - lançamento inconsistente");
        // Goes through the guard's handler, not straight to Translate, because the second failure,
        // raised while the first is being shown, has to be dealt with there.
        tratarErroNaoTratado(nullptr, db::ModuleError(erro));
        // One row, the one registered above: the table is cleared after a successful showing, not
        // before it.
        QCOMPARE(db::valorUnico(
                     kDataBase,
                     QStringLiteral("select count(*) from vorta_fis.inconsistencia_contabilizacao"))
                     .toInt(),
                 1);
        // A single message carries both texts, so the operator sees the accounting error and the
        // reason its list did not open.
        QCOMPARE(roteiro.mensagens.size(), 1);
        QCOMPARE(roteiro.mensagens[0].tipo, TipoMensagem::Erro);
        QVERIFY(roteiro.mensagens[0].texto.contains(erro));
        QVERIFY(roteiro.mensagens[0].texto.contains(QStringLiteral("Janela indisponível")));

        // Shown the next time, then cleared.
        roteiro.aoExibir = nullptr;
        // The same error again, now with a window that can be shown: the row that was kept is
        // listed and then removed.
        janela().Translate(nullptr, erro);
        QCOMPARE(roteiro.janelas.last(), QStringLiteral("Inconsistências Contábeis"));
        QCOMPARE(db::valorUnico(
                     kDataBase,
                     QStringLiteral("select count(*) from vorta_fis.inconsistencia_contabilizacao"))
                     .toInt(),
                 0);
    }

    void guardaLevaErrosDeEventosAJanela() {
        InteracaoRoteirizada roteiro;
        QPushButton botao;
        // The connection is made through the guard because an exception must not travel through
        // Qt's signal delivery; the guard catches it around the slot and passes it to the window.
        conectar(&botao, &QPushButton::clicked, &botao,
                 [] { db::Query(kDataBase, QStringLiteral("select 1/0")).exec(); });
        botao.click();
        QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Mensagem")});
        // 22012 is the SQLSTATE for division by zero, so the technical text comes from the
        // statement run by the click.
        QVERIFY(janela().sMensagemTecnica.contains(QStringLiteral("SQLSTATE: 22012")));
    }
};

QTEST_MAIN(TstErro)
#include "tst_erro.moc"
