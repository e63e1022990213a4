// The shipment report against a real database and the simulated integration service: the
// document of a load byte for byte, the failures before anything is sent, and what the load
// list's call makes of the service's answer.

#include <QtTest>

#include "PeerIntegracao.h"
#include "ServidorHttp.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "integrations/Expedicao.h"
#include "modulo/Modulo.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"

using namespace expedicao;
using db::kDataBase;
using sim::Requisicao;
using sim::Resposta;

namespace {
// The same user and password go into the integracao_api row and into the simulated service's
// handler, so a normal request is accepted. A test that wants a refusal changes the service's side
// and leaves the row alone.
const QByteArray kUsuario = "webhook";
const QByteArray kSenha = "w3bh00k-senha";

// Counts the log rows whose chave is the load number as text. Nothing here empties the log between
// tests, so the count for a load that is sent several times grows. Compare it with an earlier
// count, or with 0 for a load that must not be logged.
int linhasDeLog(const QString& chave) {
    return valor(QStringLiteral("select count(*) from vorta_mat.integracao_log where chave = :c"),
                 {{QStringLiteral("c"), chave}})
        .toInt();
}

// Two orders of three and one items, with a weighing, a carrier and a freight value.
const QByteArray kDocumentoCompleto =
    "{\"documento\":\"Expedicao\",\"operacao\":\"insert\",\"id_integracao\":500,\"dados\":{"
    "\"codigo_empresa\":1,\"numero_romaneio\":500,\"data_emissao\":\"2026-03-10 08:15:00\","
    "\"data_encerramento\":\"2026-03-10 "
    "17:40:05\",\"numero_lacre\":\"LAC-123\",\"peso_liquido\":8000.25,"
    "\"peso_bruto\":15230.5,\"placa\":\"ABC1D23\",\"valor_frete\":1500.75,\"codigo_"
    "transportadora\":7,"
    "\"id_documento\":500,\"pedidos\":["
    "{\"numero_pedido\":1001,\"cnpj\":\"11222333000181\",\"itens\":["
    "{\"codigo_produto\":5001,\"quantidade\":10,\"peso\":250.5},"
    "{\"codigo_produto\":5002,\"quantidade\":3,\"peso\":90},"
    "{\"codigo_produto\":5003,\"quantidade\":0,\"peso\":0}]},"
    "{\"numero_pedido\":1002,\"cnpj\":\"\",\"itens\":["
    "{\"codigo_produto\":5004,\"quantidade\":1.5,\"peso\":12.345}]}]}}";

// No weighing, no carrier, no freight value, not left yet, no plate.
const QByteArray kDocumentoSemPesagem =
    "{\"documento\":\"Expedicao\",\"operacao\":\"insert\",\"id_integracao\":501,\"dados\":{"
    "\"codigo_empresa\":1,\"numero_romaneio\":501,\"data_emissao\":\"2026-03-11 06:00:00\","
    "\"data_encerramento\":null,\"numero_lacre\":\"L2\",\"peso_liquido\":0,\"peso_bruto\":0,"
    "\"placa\":\"\","
    "\"valor_frete\":0,\"codigo_transportadora\":0,\"id_documento\":501,\"pedidos\":["
    "{\"numero_pedido\":2001,\"cnpj\":\"11222333000181\",\"itens\":["
    "{\"codigo_produto\":5001,\"quantidade\":2,\"peso\":40}]}]}}";
}  // namespace

// All tests share one database and one server, both prepared in initTestCase, and the log rows of
// one test are still there for the next. Qt runs the slots in declaration order, and some checks
// lean on that: documentoDaCarga reads the log of loads 500 and 501 before other tests add rows
// for them.
class TstWebhook : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    sim::ServidorHttp servidor;

    // Installs the handler that accepts the credentials stored in the database, on the path that
    // the configured resource leads to.
    void aceitarComoOServico() {
        servidor.definirTratador(
            sim::peerIntegracao({kUsuario, kSenha, QStringLiteral("/webhooks/expedicao")}));
    }

private slots:
    // The server has to be listening before the inserts, because its url() is written into the
    // integration row that the module reads later.
    void initTestCase() {
        banco = new BancoTeste;
        banco->prepararModulo();
        QVERIFY(servidor.iniciar());
        exec(QStringLiteral("insert into vorta_mat.integracao_api (id_integracao_api, nome, url, "
                            "usuario, senha) "
                            "values (1, 'QuorvaneWebhooks', :url, :usuario, :senha)"),
             {{QStringLiteral("url"), servidor.url()},
              {QStringLiteral("usuario"), QString::fromLatin1(kUsuario)},
              {QStringLiteral("senha"), QString::fromLatin1(kSenha)}});
        // The resource's stored_procedure holds the path below the API's url: 'webhooks/expedicao'
        // arrives at the server as /webhooks/expedicao. The name 'Expedicao' matters too, since
        // renaming it stops the sending, as semIntegracaoConfigurada shows.
        exec(QStringLiteral(
            "insert into vorta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
            "nome_recurso, stored_procedure) values (10, 1, 'Expedicao', 'webhooks/expedicao')"));

        exec(
            QStringLiteral("insert into vorta_fis.empresa (codigo_empresa, razao_social) values "
                           "(1, 'Frigorífico Teste')"));
        // Cliente B has a null cgc, which must come out as an empty "cnpj" in order 1002 and not
        // as null.
        exec(QStringLiteral(
            "insert into vorta_fin.cliente (codigo_cliente, razao_social, cgc) values "
            "(100, 'Cliente A', '11222333000181'), (101, 'Cliente B', null)"));
        // Keys and codes differ on purpose: items refer to sequencial_produto 1 to 4, while the
        // document must show codigo_produto 5001 to 5004.
        exec(QStringLiteral(
            "insert into vorta_ven.produto (sequencial_produto, codigo_produto, descricao) values "
            "(1, 5001, 'Picanha'), (2, 5002, 'Alcatra'), (3, 5003, 'Maminha'), (4, 5004, "
            "'Cupim')"));
        exec(
            QStringLiteral("insert into vorta_ven.transportadora (sequencial_transportadora, "
                           "razao_social) values (7, 'Transportes')"));
        // Load 500 takes its two weights from this row through id_pesagem; load 501 has no
        // weighing and must report 0 for both.
        exec(QStringLiteral(
            "insert into vorta_pec.pesagem (id_pesagem, codigo_empresa, peso_bruto, peso_liquido) "
            "values (30, 1, 15230.5, 8000.25)"));
        // Each load serves one case. 500 has every field filled and 501 has little more than its
        // seal, 'L2'. 502 has a null seal and 503 an empty one. 504 has a seal but no orders, and
        // 505 has an order without items.
        exec(QStringLiteral(
            "insert into vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, "
            "data_saida, numero_lacre, "
            "id_pesagem, placa_veiculo, valor_frete, sequencial_transportadora) values "
            "(500, 1, '2026-03-10 08:15:00', '2026-03-10 17:40:05', 'LAC-123', 30, 'ABC1D23', "
            "1500.75, 7), "
            "(501, 1, '2026-03-11 06:00:00', null, 'L2', null, null, null, null), "
            "(502, 1, '2026-03-11 06:00:00', null, null, null, null, null, null), "
            "(503, 1, '2026-03-11 06:00:00', null, '', null, null, null, null), "
            "(504, 1, '2026-03-11 06:00:00', null, 'L4', null, null, null, null), "
            "(505, 1, '2026-03-11 06:00:00', null, 'L5', null, null, null, null)"));
        // Orders and items inserted out of key order: the document follows the keys.
        exec(QStringLiteral(
            "insert into vorta_ven.pedido (sequencial_pedido, numero_pedido, sequencial_romaneio, "
            "codigo_empresa, "
            "codigo_cliente) values (9002, '01002', 500, 1, 101), (9001, '1001', 500, 1, 100), "
            "(9003, '2001', 501, 1, 100), (9005, '3005', 505, 1, 100), (9004, '4004', 502, 1, "
            "100)"));
        // Item 3 has null quantity and weight, which the document must give as 0. Order 9002 is
        // stored as '01002' and must appear as the number 1002. Order 9005 of load 505 gets no
        // item here, which is what its failure case needs. Load 502 has an order with an item, so
        // its missing seal is the one thing that can stop it.
        exec(
            QStringLiteral("insert into vorta_ven.item_pedido (sequencial_item_pedido, "
                           "sequencial_pedido, sequencial_produto, "
                           "quantidade_expedido, quantidade_peso) values "
                           "(4, 9002, 4, 1.5, 12.345), (2, 9001, 2, 3, 90), (1, 9001, 1, 10, "
                           "250.5), (3, 9001, 3, null, null), "
                           "(5, 9003, 1, 2, 40), (6, 9004, 1, 1, 1)"));
    }
    // Undoes initTestCase in reverse: LibExit runs while the test database object still exists.
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }
    // Qt calls this before every test function and every data row. Clearing the server makes the
    // request counts refer to the current row alone, and the accepting handler has to be put back
    // because respostaDoServico replaces it.
    void init() {
        servidor.limpar();
        aceitarComoOServico();
    }

    void documentoDaCarga_data() {
        QTest::addColumn<QString>("romaneio");
        QTest::addColumn<QByteArray>("documento");
        QTest::newRow("dois pedidos de três e um itens") << "500" << kDocumentoCompleto;
        QTest::newRow("sem pesagem nem transportadora") << "501" << kDocumentoSemPesagem;
    }
    void documentoDaCarga() {
        QFETCH(QString, romaneio);
        QFETCH(QByteArray, documento);
        TExpedicao e;
        // Post_Expedicao reports its result as text: "OK" on success, otherwise the error message.
        // The "I" becomes "operacao":"insert" in the document.
        QCOMPARE(e.Post_Expedicao(romaneio, QStringLiteral("I"), QStringLiteral("N")),
                 QStringLiteral("OK"));
        QCOMPARE(servidor.requisicoes().size(), 1);
        const Requisicao& r = servidor.requisicoes().first();
        QCOMPARE(r.metodo, QStringLiteral("POST"));
        QCOMPARE(r.caminho, QStringLiteral("/webhooks/expedicao"));
        // Splitting both sides at the commas loses nothing, since equal lists mean equal texts,
        // but a failure then names the first differing piece instead of showing two long strings.
        QCOMPARE(QString::fromUtf8(r.corpo).split(QLatin1Char(',')),
                 QString::fromUtf8(documento).split(QLatin1Char(',')));
        // Joins both columns so that one comparison covers them. In standard SQL a null in either
        // makes the whole result null, which fails the check as well.
        QCOMPARE(valor(QStringLiteral(
                           "select identificador || '|' || situacao from vorta_mat.integracao_log "
                           "where chave = :c"),
                       {{QStringLiteral("c"), romaneio}})
                     .toString(),
                 QStringLiteral("INCLUSÃO|Integração Concluida"));
    }

    // The reopening reports "delete", still by POST, and logs its own word.
    void reaberturaEnviaDeleteComPost() {
        // This entry point returns no text and throws db::ModuleError on failure, so reaching the
        // next line already means the service accepted the report.
        EnviaExpedicaoWebhook(QStringLiteral("501"), QStringLiteral("D"));
        QCOMPARE(servidor.requisicoes().size(), 1);
        const Requisicao& r = servidor.requisicoes().first();
        QCOMPARE(r.metodo, QStringLiteral("POST"));
        QByteArray esperado = kDocumentoSemPesagem;
        // The deletion carries the full document of the load; just the operation word differs from
        // the insertion. The replacement works on a copy, so the shared constant stays intact.
        esperado.replace("\"operacao\":\"insert\"", "\"operacao\":\"delete\"");
        QCOMPARE(r.corpo, esperado);
        // documentoDaCarga has already logged load 501 as INCLUSÃO, so the count must filter by
        // identificador to find the single row of this call.
        QCOMPARE(valor(QStringLiteral(
                           "select count(*) from vorta_mat.integracao_log where chave = '501' "
                           "and identificador = 'EXCLUSÃO' and situacao = 'Integração Concluida'"))
                     .toInt(),
                 1);
    }

    // Failures found while the document is built: nothing is sent and nothing is logged.
    void cargaIncompleta_data() {
        QTest::addColumn<QString>("romaneio");
        QTest::addColumn<QString>("mensagem");
        const QString incompleto =
            QStringLiteral(" está incompleto, verifique o número do lacre no Encerramento!");
        QTest::newRow("sem lacre") << "502" << QStringLiteral("Romaneio 502") + incompleto;
        QTest::newRow("lacre vazio") << "503" << QStringLiteral("Romaneio 503") + incompleto;
        // A load that does not exist gives the same message as one without a seal.
        QTest::newRow("carga inexistente") << "999" << QStringLiteral("Romaneio 999") + incompleto;
        // A number that cannot be converted must end in the same message, with the text repeated
        // as it was given, and not in a database error.
        QTest::newRow("número que não é número")
            << "5x" << QStringLiteral("Romaneio 5x") + incompleto;
        QTest::newRow("sem pedidos") << "504" << QStringLiteral("Romaneio 504 não existe pedidos.");
        // The message names numero_pedido 3005, not the order's key 9005.
        QTest::newRow("pedido sem itens")
            << "505" << QStringLiteral("O Pedido Número 3005 não existe Itens, Processo parou.");
    }
    // Runs each case through both entry points: Post_Expedicao returns the message, and
    // EnviaExpedicaoWebhook throws it behind a fixed prefix that ends in a carriage return.
    void cargaIncompleta() {
        QFETCH(QString, romaneio);
        QFETCH(QString, mensagem);
        TExpedicao e;
        QCOMPARE(e.Post_Expedicao(romaneio, QStringLiteral("I"), QStringLiteral("N")), mensagem);
        try {
            EnviaExpedicaoWebhook(romaneio, QStringLiteral("I"));
            QFAIL("the save must fail");
        } catch (const db::ModuleError& erro) {
            QCOMPARE(erro.texto(),
                     QStringLiteral("Erro ao comunicar com o WebHooks \r") + mensagem);
        }
        // Checked after both calls, so it covers the two entry points together.
        QVERIFY(servidor.requisicoes().isEmpty());
        QCOMPARE(linhasDeLog(romaneio), 0);
    }

    // What the load list's call makes of each answer of the service; a refusal rolls the
    // caller's transaction back, and the attempt stays in the log.
    void respostaDoServico_data() {
        // A status of 0 means no canned answer: the handler installed by init stays, unless
        // credenciaisErradas asks for one with another password.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("credenciaisErradas");
        QTest::addColumn<QString>("mensagem");  // empty: accepted
        const QString prefixo = QStringLiteral("Erro ao comunicar com o WebHooks \r");
        QTest::newRow("aceito") << 0 << QByteArray() << false << QString();
        // With HTTP 200 and a status other than OK in the body, the user sees the text of the
        // message field.
        QTest::newRow("recusado pelo serviço")
            << 200 << QByteArray("{\"status\":\"Erro\",\"message\":\"Carga bloqueada\"}") << false
            << prefixo + QStringLiteral("Carga bloqueada");
        QTest::newRow("fora do padrão")
            << 200 << QByteArray("{\"ok\":true}") << false
            << prefixo + QStringLiteral(
                             "Atenção Json fora do padrão esperado pelo Quorvane ERP! "
                             "Campos esperados: status e message, por favor verifique!");
        // The HTTP status outweighs the body: a 500 is a failure even if the body says OK, and the
        // whole raw body becomes the message.
        QTest::newRow("status de erro com OK no corpo")
            << 500 << QByteArray("{\"status\":\"OK\",\"message\":\"ok\"}") << false
            << prefixo + QStringLiteral("{\"status\":\"OK\",\"message\":\"ok\"}");
        QTest::newRow("credenciais recusadas")
            << 0 << QByteArray() << true
            << prefixo + QStringLiteral(
                             "{\"message\":\"Usuário ou senha inválidos.\",\"status\":\"Erro\"}");
    }
    void respostaDoServico() {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, credenciaisErradas);
        QFETCH(QString, mensagem);
        if (credenciaisErradas)
            servidor.definirTratador(
                sim::peerIntegracao({kUsuario, "outra", QStringLiteral("/webhooks/expedicao")}));
        else if (status)
            servidor.definirTratador([status, corpo](const Requisicao&) {
                // The answer ignores the request; status and corpo are captured by value.
                Resposta r;
                r.status = status;
                r.corpo = corpo;
                return r;
            });
        // Load 500 already has log rows from earlier tests and rows, so the attempt shows as an
        // increase, not as a fixed count.
        const int antes = linhasDeLog(QStringLiteral("500"));
        QString erro;
        {
            // The inner block sets the transaction's lifetime. If the call throws, commit is
            // skipped and t is destroyed uncommitted at the closing brace, which must undo the
            // update before the checks below read the table.
            db::Transaction t(QString::fromLatin1(kDataBase));
            exec(
                QStringLiteral("update vorta_ven.romaneio set observacoes = 'salvo' where "
                               "sequencial_romaneio = 500"));
            try {
                EnviaExpedicaoWebhook(QStringLiteral("500"), QStringLiteral("I"));
                t.commit();
            } catch (const db::ModuleError& e) {
                erro = e.texto();
            }
        }
        QCOMPARE(erro, mensagem);
        QCOMPARE(servidor.requisicoes().size(), 1);
        // For the accepted row the update must have survived as 'salvo'; for a refused one the
        // column must be null again, which coalesce turns into an empty text.
        QCOMPARE(valor(QStringLiteral("select coalesce(observacoes, '') from vorta_ven.romaneio "
                                      "where sequencial_romaneio = 500"))
                     .toString(),
                 mensagem.isEmpty() ? QStringLiteral("salvo") : QString());
        // Holds for the refused rows too, so the log entry must be written outside the caller's
        // transaction, or the rollback would take it away.
        QVERIFY(linhasDeLog(QStringLiteral("500")) > antes);
        // Puts the column back to null, because a 'salvo' left by the accepted row would make the
        // next refused row look committed.
        exec(QStringLiteral(
            "update vorta_ven.romaneio set observacoes = null where sequencial_romaneio = 500"));
    }

    // Without the resource (or with its API lacking a base address) nothing is sent.
    void semIntegracaoConfigurada_data() {
        QTest::addColumn<QString>("alteracao");
        // Neither update needs a where clause: initTestCase inserts one resource and one API.
        QTest::newRow("sem recurso")
            << "update vorta_mat.integracao_recurso set nome_recurso = 'Outro'";
        QTest::newRow("API sem endereço") << "update vorta_mat.integracao_api set url = null";
    }
    void semIntegracaoConfigurada() {
        QFETCH(QString, alteracao);
        // The configuration change stays uncommitted, so the calls below must work on the same
        // connection as t to see it.
        db::Transaction t(QString::fromLatin1(kDataBase));
        exec(alteracao);
        TExpedicao e;
        // Load 502 has no seal and fails in cargaIncompleta, yet here the answer is "OK": the
        // missing configuration is noticed before the load is checked.
        QCOMPARE(e.Post_Expedicao(QStringLiteral("502"), QStringLiteral("I"), QStringLiteral("N")),
                 QStringLiteral("OK"));
        EnviaExpedicaoWebhook(QStringLiteral("502"), QStringLiteral("D"));
        QVERIFY(servidor.requisicoes().isEmpty());
        // Restores the configuration for the next data row.
        t.rollback();
    }
};

// Generates main. The .moc include after it is needed because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(TstWebhook)
#include "tst_webhook.moc"
