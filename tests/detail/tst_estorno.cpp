// Reversal of booked boxes against a real server: the quantity dialog's checks, a box taken off
// its order (archive, stock, item, log) until the stated count returns the window to shipping,
// the refusals, and the reversal of a label-less booking with its authorisation.

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

#include "base/janelas/VerificacaoUsuario.h"
#include "db/Query.h"
#include "detail/LayoutCodigoBarras.h"
#include "detail/SessaoDetalhe.h"
#include "detail/janelas/QtdeEstorno.h"
#include "modulo/Modulo.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"
#include "support/ContextoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;
using db::kDataBase;

// Drives SessaoDetalhe against a real PostgreSQL database and checks both what the operator is
// told and which rows change. A typical test books boxes with expedir, switches the session over
// with modoEstorno, feeds codes through CodBarra and ProcessaLeituraCaixa, then reads gravou,
// Estorno() and the tables. The label-less tests go through EstornaProdutoSemEtiqueta instead,
// with the login and quantity prompts answered by script. Database and contexto are set up once
// and shared, so rows left by one test are visible to the next, while each session is opened anew.
class TstEstorno : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    ContextoTeste contexto;

    // Each call opens a separate session on the shared contexto; the caller owns it, so it ends
    // with the test that opened it.
    std::unique_ptr<SessaoDetalhe> abrir() { return abrirSessao(contexto); }
    // Books a fresh box of Picanha through the chain and returns its number.
    QString expedir(SessaoDetalhe& s) {
        // The counter lives for the whole run, so no two tests reuse a box number: the first call
        // gives 30000000001, the second 30000000002.
        static int n = 0;
        const QString numero = QStringLiteral("300000%1").arg(++n, 5, 10, QLatin1Char('0'));
        // The dates are relative to the current day, produced yesterday and valid for 60 more
        // days, so the box does not expire as the test ages.
        inserirCaixa(
            *banco, NovaCaixa{numero, 201, 4, {}}
                        .com(QStringLiteral("codigo_almoxarifado"), QStringLiteral("10"))
                        .com(QStringLiteral("quantidade"), QStringLiteral("1"))
                        .com(QStringLiteral("data_producao"), QStringLiteral("current_date - 1"))
                        .com(QStringLiteral("data_validade"), QStringLiteral("current_date + 60")));
        s.CodBarra = numero;
        s.ProcessaLeituraCaixa();
        // QVERIFY cannot be used here because it returns without a value, and this helper returns
        // a QString. qFatal stops the run at the cause instead of letting later checks fail on a
        // box that was never booked.
        if (!s.gravou) qFatal("fixture box was not booked");
        return numero;
    }
    // Puts the session straight into reversal mode without login or dialog. User, stated count and
    // reason are set first, then the mode is switched on. Reason 5 reappears in the archive row
    // checked by estornoDeCaixas.
    static void modoEstorno(SessaoDetalhe& s, int quantidade) {
        s.defineUsuarioEstorno(QString::fromLatin1(BancoTeste::kUsuario));
        s.defineQuantidadeEstorno(quantidade);
        // Counting starts at zero, so the session leaves reversal mode after exactly `quantidade`
        // successful readings.
        s.defineQuantidadeEstornada(0);
        s.defineCodigoMotivoEstorno(5);
        s.ModoEstorno(true);
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        banco = new BancoTeste;
        banco->prepararModulo();
        // Seeded once for the run, not per test. A test that changes shared rows has to restore
        // them or set up its own.
        banco->semear(QStringLiteral("estorno.sql"));
        contexto.configuracoes = {{QStringLiteral("versao_controle_estoque"), 1}};
    }
    void cleanupTestCase() {
        // Reverse order of initTestCase: the module is shut down while the database helper still
        // exists.
        Modulo::instancia().LibExit();
        delete banco;
    }
    // QtTest calls this before each test function and each data row, so barcode layouts remembered
    // from one row do not carry over to the next.
    void init() { layoutcodigo::EsqueceLayouts(); }

    // The quantity dialog refuses what cannot be reversed and offers only active reasons.
    void dialogoDeQuantidade_data() {
        QTest::addColumn<int>("quantidade");
        QTest::addColumn<int>("motivo");  // combo row; -1: none
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("above the load's bookings")
            << 4 << 0 << "A Quantidade Informada Excede a quantidade Total de Etiquetas expedidas!";
        QTest::newRow("zero") << 0 << 0 << "A Quantidade Informada deve ser maior que zero!";
        // The quantity 2 is within the limit of 3, so the missing reason is the only possible
        // cause of refusal.
        QTest::newRow("no reason") << 2 << -1 << "Motivo do estorno não informado!";
        // Exactly the limit, 3 of 3, is still accepted. An empty message marks the row that must
        // succeed.
        QTest::newRow("accepted") << 3 << 1 << QString();
    }
    void dialogoDeQuantidade() {
        QFETCH(int, quantidade);
        QFETCH(int, motivo);
        QFETCH(QString, mensagem);
        InteracaoRoteirizada roteiro;
        // The argument is the highest count that may be reversed: the rows show 4 refused and 3
        // accepted.
        TF_ExpedicaoNovoDetalheQtdeEstorno d(3);
        QCOMPARE(d.windowTitle(), QStringLiteral("Quantidade para Estorno"));
        // Two reasons are offered: combo row 0 is code 5 and row 1 is code 6, which the checks on
        // motivo() rely on.
        QCOMPARE(d.cmbMotivoEstorno->count(), 2);
        QCOMPARE(d.motivo(), 5);  // the first active reason
        // QSpinBox clamps setValue to its range, so the field has to admit 0 and 4 for those
        // values to reach the checks in Confirmar.
        d.edtQuantidadeEstorno->setValue(quantidade);
        d.cmbMotivoEstorno->setCurrentIndex(motivo);
        d.Confirmar();
        QCOMPARE(d.result() == QDialog::Accepted, mensagem.isEmpty());
        // Comparing the whole list also proves that a refusal shows one message only, and that
        // acceptance shows none.
        QCOMPARE(roteiro.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        if (mensagem.isEmpty()) QCOMPARE(d.motivo(), 6);
    }

    // Two boxes stated: each read box leaves its order; after the second the window is back in
    // shipping mode and an open manual entry window is told to close.
    void estornoDeCaixas() {
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        const QString a = expedir(*s), b = expedir(*s);
        // Marks the order line as complete beforehand, so that finding 0 further down proves the
        // reversal cleared the flag rather than that it was never set.
        banco->admin(QStringLiteral(
            "update vorta_ven.item_pedido set expedido = 1 where sequencial_item_pedido = 3001"));
        int fechar = 0;
        // Counts the emissions, so the test can tell that the signal comes once, and only with the
        // last stated box.
        connect(s.get(), &SessaoDetalhe::fechaEntradaManual, this, [&] { ++fechar; });
        modoEstorno(*s, 2);
        s->CodBarra = a;
        s->ProcessaLeituraCaixa();
        QVERIFY(s->gravou);
        // One of two stated boxes is done, so the session must still be in reversal mode.
        QVERIFY(s->Estorno());
        QCOMPARE(
            valor(QStringLiteral(
                      "select count(*) from vorta_ven.item_pedido_lote where numero_caixa = :N"),
                  {{QStringLiteral("N"), a}})
                .toInt(),
            0);
        // The columns are joined into one string, giving user|2|5|4.0. The archived quantity is
        // the stated count of 2, not the box's own quantity of 1. A null in any column would make
        // the whole string null and fail the check.
        QCOMPARE(
            valor(
                QStringLiteral(
                    "select usuario || '|' || quantidade::int || '|' || id_motivo_estorno_expedicao"
                    " || '|' || peso::numeric(9,1) from vorta_ven.item_pedido_lote_estorno where "
                    "numero_caixa = :N"),
                {{QStringLiteral("N"), a}})
                .toString(),
            QStringLiteral("%1|2|5|4.0").arg(QLatin1String(BancoTeste::kUsuario)));
        QCOMPARE(valor(QStringLiteral(
                           "select expedido from vorta_pcp.lote_entrada where numero_caixa = :N"),
                       {{QStringLiteral("N"), a}})
                     .toInt(),
                 0);
        QCOMPARE(valor(QStringLiteral("select expedido from vorta_ven.item_pedido where "
                                      "sequencial_item_pedido = 3001"))
                     .toInt(),
                 0);
        // Two boxes of 4 were booked and one came off: 8 - 4 = 4, the weight of box b.
        QCOMPARE(valor(QStringLiteral("select quantidade_peso from vorta_ven.item_pedido where "
                                      "sequencial_item_pedido = 3001"))
                     .toDouble(),
                 4.0);
        QCOMPARE(
            valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_log where liberacao = "
                                 "0 and descricao = :D"),
                  {{QStringLiteral("D"),
                    QStringLiteral("(ESTORNO) - PRODUTO : 201 - PEDIDO : P1000 - NUMERO CAIXA : ") +
                        a}})
                .toInt(),
            1);
        QCOMPARE(fechar, 0);
        s->CodBarra = b;
        s->ProcessaLeituraCaixa();
        QVERIFY(s->gravou);
        // The second reading reaches the stated two, so the session leaves reversal mode by
        // itself; the signal and the captions below follow from that.
        QVERIFY(!s->Estorno());
        QCOMPARE(fechar, 1);
        QCOMPARE(s->tela().janela.tituloJanela, QStringLiteral("Detalhes da Expedição"));
        QCOMPARE(s->tela().janela.legendaProcesso, QStringLiteral("E&stornar"));
        // The box is back in stock and can be shipped again.
        s->CodBarra = a;
        // The same call that reversed this box now books it, because the mode has changed back.
        s->ProcessaLeituraCaixa();
        QVERIFY(s->gravou);
    }

    // The box's shelf position was taken by another box meanwhile: the operator is told to
    // reprocess the box, and the reversal, which committed, is reported as done.
    void estornoComPrateleiraOcupada() {
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        const QString a = expedir(*s);
        banco->admin(QStringLiteral(
            "insert into vorta_pcp.prateleira (id_prateleira) values (1) on conflict do nothing"));
        // Another box now stands on the position the booked box was taken from.
        banco->admin(QStringLiteral(
            "insert into vorta_pcp.lote_entrada (numero_caixa, sequencial_produto, peso,"
            " codigo_almoxarifado, quantidade) values ('OCUPANTE', 201, 4, 10, 1)"));
        // The select picks up the database-generated id of the occupying box, which the test does
        // not know in advance.
        banco->admin(
            QStringLiteral("insert into vorta_pcp.item_prateleira (id_item_prateleira, "
                           "id_prateleira, id_lote_entrada)"
                           " select 71, 1, id_lote_entrada from vorta_pcp.lote_entrada where "
                           "numero_caixa = 'OCUPANTE'"));
        const int ocupante =
            valor(QStringLiteral("select id_lote_entrada from vorta_pcp.lote_entrada where "
                                 "numero_caixa = 'OCUPANTE'"))
                .toInt();
        // Makes the booking claim it came from position 71. This has to follow expedir, since the
        // booking row does not exist before.
        banco->admin(QStringLiteral("update vorta_ven.item_pedido_lote set id_item_prateleira = 71 "
                                    "where numero_caixa = '%1'")
                         .arg(a));
        modoEstorno(*s, 1);
        s->CodBarra = a;
        s->ProcessaLeituraCaixa();
        QCOMPARE(roteiro.textos(),
                 QStringList{
                     QStringLiteral("A caixa deve ser Reprocessada antes de voltar ao estoque !")});
        QCOMPARE(roteiro.mensagens.first().tamanhoFonte, 18);
        // The warning does not undo anything: the booking is gone, gravou is set and the box
        // counts towards the stated one.
        QCOMPARE(
            valor(QStringLiteral(
                      "select count(*) from vorta_ven.item_pedido_lote where numero_caixa = :N"),
                  {{QStringLiteral("N"), a}})
                .toInt(),
            0);
        QVERIFY(s->gravou);
        QVERIFY(!s->Estorno());  // the stated count was reached
        // The position still belongs to the other box; the reversal must not push it out.
        QCOMPARE(valor(QStringLiteral("select id_lote_entrada from vorta_pcp.item_prateleira where "
                                      "id_item_prateleira = 71"))
                     .toInt(),
                 ocupante);
    }

    // A label-less reversal that finds nothing left to reverse (another station was first while
    // this operator was in the login window), or a booking held by another station: refused with
    // a clear message; no log, no count.
    void semEtiquetaConcorrente_data() {
        QTest::addColumn<QString>("outraEstacao");  // what the other station does meanwhile
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("fonte");
        QTest::newRow("already reversed") << "reverte"
                                          << "Este produto não foi expedido !" << 28;
        QTest::newRow("held by another station")
            << "segura"
            << "A caixa L456 está sendo expedida ou estornada em outra estação. Tente novamente."
            << 12;
    }
    void semEtiquetaConcorrente() {
        QFETCH(QString, outraEstacao);
        QFETCH(QString, texto);
        QFETCH(int, fonte);
        // The booking is inserted directly, with the lot code also as its box number. It is
        // removed at the end of the test, so each data row starts with a fresh one.
        banco->admin(QStringLiteral(
            "insert into vorta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido,"
            " id_lote, peso, numero_caixa, sequencial_produto, quantidade) values (88003, 3005,"
            " 'L456', 12, 'L456', 205, 1) on conflict do nothing"));
        // Leaves a single employee who holds the reversal permission, so a refusal here can only
        // come from the other station.
        banco->admin(QStringLiteral("delete from vorta_rh.funcionario"));
        banco->admin(QStringLiteral("insert into vorta_rh.funcionario (codigo_funcionario, nome, "
                                    "username, permite_estorno_expedicao)"
                                    " values (1, 'Teste', '%1', 1)")
                         .arg(QLatin1String(BancoTeste::kUsuario)));
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        {
            LigacoesDetalhe ligacoes = s->ligacoes();
            // Stands in for the quantity dialog: writes quantity 1 and reason 6 through the
            // references and returns true as if confirmed. The links are copied, changed and set
            // back, so the others stay as they were.
            ligacoes.PedirQuantidadeEstorno = [](int, int& q, int& m) {
                q = 1;
                m = 6;
                return true;
            };
            s->defineLigacoes(std::move(ligacoes));
        }
        const QString outra = QStringLiteral("outra_estacao");
        // The other station needs its own connection, because locks and transactions belong to a
        // connection.
        QSqlDatabase db = banco->conectar(outra);
        db::Query(db, QStringLiteral("set lock_timeout = '1s'")).exec();
        roteiro.respostasLogin[TipoLogin::Expedicao] = {QString::fromLatin1(BancoTeste::kUsuario)};
        // Runs while the session is asking for the login, after it has matched the code to a
        // booking and before it reverses it. That is the gap in which another station can get in
        // first.
        roteiro.aoPedirLogin = [&](TipoLogin) {
            if (outraEstacao == QLatin1String("reverte")) {
                // No transaction is open on this connection, so the delete commits at once and the
                // session finds the booking gone.
                db::Query(
                    db,
                    QStringLiteral(
                        "delete from vorta_ven.item_pedido_lote where id_item_pedido_lote = 88003"))
                    .exec();
            } else {
                // The transaction is deliberately left open, so the box stays held until the
                // rollback after the session's attempt.
                db.transaction();
                db::Query(db, QStringLiteral(
                                  "select vorta_ven.pkg_item_pedido_lote_trava_caixa(1, 'L456')"))
                    .exec();
            }
        };
        const int logs =
            valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_log")).toInt();
        // The session waits at most its lock time-out for the box the other station holds.
        db::executar(kDataBase, QStringLiteral("set lock_timeout = '1s'"));
        // True only says that the code matched a booking; whether it was reversed is told by
        // gravou. Without the time-out the held case would never return, since the rollback that
        // frees the box runs on this same thread afterwards.
        QVERIFY(s->EstornaProdutoSemEtiqueta(QStringLiteral("L456")));
        // Zero switches the time-out off again; the connection is shared with the tests that
        // follow.
        db::executar(kDataBase, QStringLiteral("set lock_timeout = 0"));
        if (db.isOpen() && outraEstacao == QLatin1String("segura")) db.rollback();
        QVERIFY(!s->gravou);
        QCOMPARE(roteiro.mensagens.size(), 1);
        QCOMPARE(roteiro.mensagens.first().texto, texto);
        QCOMPARE(roteiro.mensagens.first().tamanhoFonte, fonte);
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_log")).toInt(),
                 logs);
        QCOMPARE(s->quantidadeEstornada(), 0);
        // A refused attempt must not leave a transaction open on the shared connection, where it
        // would keep its locks.
        QVERIFY(!db::transacaoAberta(db::conexao(kDataBase)));
        // Qt requires that no QSqlDatabase handle to a connection remains when removeDatabase is
        // called, so the local one is emptied first.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(outra);
        banco->admin(QStringLiteral(
            "delete from vorta_ven.item_pedido_lote where id_item_pedido_lote = 88003"));
    }

    void recusas_data() {
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("fonte");
        QTest::newRow("not booked on this order") << QString() << "39999999999"
                                                  << "Este produto não foi expedido !" << 28;
        // The code is the same unbooked one as in the first row, yet another message is expected:
        // the order's state is checked before the booking is looked up.
        QTest::newRow("invoiced order")
            << QStringLiteral("update vorta_ven.pedido set situacao = 'F'") << "39999999999"
            << "Pedido Faturado. Impossível estornar !" << 28;
        QTest::newRow("order not closed")
            << QStringLiteral("update vorta_ven.pedido set fechado = 0") << "39999999999"
            << "Atenção o pedido não esta fechado, varifique o Cadastro do Pedido!" << 14;
    }
    void recusas() {
        QFETCH(QString, preparo);
        QFETCH(QString, codigo);
        QFETCH(QString, texto);
        QFETCH(int, fonte);
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        if (!preparo.isEmpty()) {
            banco->admin(preparo);
            // The session read the order when it was opened, so the query is reopened to make it
            // see the changed row.
            s->Q_Pedidos()->reabrir();
        }
        modoEstorno(*s, 1);
        const int arquivados =
            valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote_estorno"))
                .toInt();
        s->CodBarra = codigo;
        s->ProcessaLeituraCaixa();
        // Restored before the first check, because a failing QVERIFY or QCOMPARE returns at once
        // and would leave the orders invoiced or open for later tests.
        banco->admin(QStringLiteral("update vorta_ven.pedido set situacao = 'A', fechado = 1"));
        QVERIFY(!s->gravou);
        QCOMPARE(roteiro.mensagens.size(), 1);
        QCOMPARE(roteiro.mensagens.first().texto, texto);
        QCOMPARE(roteiro.mensagens.first().tamanhoFonte, fonte);
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote_estorno"))
                     .toInt(),
                 arquivados);
        // A refused reading does not count: with 0 of 1 done, the session stays in reversal mode.
        QVERIFY(s->Estorno());
    }

    // A label-less booking typed by its lot code: in shipping mode the reversal login and the
    // reversal permission come first; without them nothing is reversed.
    void semEtiqueta_data() {
        QTest::addColumn<int>("permissao");
        QTest::addColumn<bool>("estornado");
        QTest::newRow("not allowed") << 0 << false;
        QTest::newRow("allowed") << 1 << true;
    }
    void semEtiqueta() {
        QFETCH(int, permissao);
        QFETCH(bool, estornado);
        // The "not allowed" row leaves this booking in place, so the insert for the next row may
        // find it already there and does nothing.
        banco->admin(QStringLiteral(
            "insert into vorta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido,"
            " id_lote, peso, numero_caixa, sequencial_produto, quantidade) values (88001, 3005,"
            " 'L123', 12, 'L123', 205, 1) on conflict do nothing"));
        banco->admin(QStringLiteral(
            "delete from vorta_ven.item_pedido_lote_estorno where id_item_pedido_lote = 88001"));
        banco->admin(QStringLiteral("delete from vorta_rh.funcionario"));
        banco->admin(QStringLiteral("insert into vorta_rh.funcionario (codigo_funcionario, nome, "
                                    "username, permite_estorno_expedicao)"
                                    " values (1, 'Teste', '%1', %2)")
                         .arg(QLatin1String(BancoTeste::kUsuario))
                         .arg(permissao));
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        {
            LigacoesDetalhe ligacoes = s->ligacoes();
            ligacoes.PedirQuantidadeEstorno = [](int, int& q, int& m) {
                q = 1;
                m = 6;
                return true;
            };
            s->defineLigacoes(std::move(ligacoes));
        }
        roteiro.respostasLogin[TipoLogin::Expedicao] = {QString::fromLatin1(BancoTeste::kUsuario)};
        // The unknown code goes first, while the login list is still empty; after the L123 call
        // the list could no longer show that no login was asked for.
        QVERIFY(!s->EstornaProdutoSemEtiqueta(QStringLiteral("NAO-EXISTE")));
        QVERIFY(roteiro.loginsPedidos.isEmpty());  // no login for a code that matches no booking
        // True in both rows, with or without permission, because the code matches a booking. The
        // tables and messages below show what really happened.
        QVERIFY(s->EstornaProdutoSemEtiqueta(QStringLiteral("L123")));
        QCOMPARE(roteiro.loginsPedidos, QList<TipoLogin>{TipoLogin::Expedicao});
        QCOMPARE(
            valor(QStringLiteral(
                      "select count(*) from vorta_ven.item_pedido_lote where id_lote = 'L123'"))
                .toInt(),
            estornado ? 0 : 1);
        // The archived reason is 6, the one supplied by the scripted quantity prompt, and the user
        // is the one who logged in for the reversal.
        if (estornado)
            QCOMPARE(
                valor(QStringLiteral(
                          "select usuario || '|' || id_motivo_estorno_expedicao from"
                          " vorta_ven.item_pedido_lote_estorno where id_item_pedido_lote = 88001"))
                    .toString(),
                QStringLiteral("%1|6").arg(QLatin1String(BancoTeste::kUsuario)));
        else
            QCOMPARE(
                roteiro.mensagens.last().texto,
                QStringLiteral("O Usuário não tem permissão para efetuar a operação de Estorno!"));
    }
};

// Provides main with the application object that the dialog and windows need. The moc include
// follows because a Q_OBJECT class defined in a .cpp file needs its generated code compiled in the
// same unit.
QTEST_MAIN(TstEstorno)
#include "tst_estorno.moc"
