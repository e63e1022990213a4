// The integration connection against a real database and a real local HTTP service: what
// reaches the service, how each kind of answer ends, and the log rows it leaves.

#include <QElapsedTimer>
#include <QTemporaryFile>
#include <QtTest>
#include <memory>

#include "ServidorHttp.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "integrations/Conexao.h"
#include "modulo/Modulo.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"

using namespace expedicao;
using db::kDataBase;
using sim::Requisicao;
using sim::Resposta;

namespace {
const QString kApi = QStringLiteral("QuorvaneWebhooks");
// Serves both as the stored_procedure of resource 10 and as the path sent to the service: with a
// base address ending in "/", the request path is "/expedicao/v1".
const QString kServico = QStringLiteral("expedicao/v1");
const QString kUsuario = QStringLiteral("integra");
const QString kSenha = QStringLiteral("s3nh@-Secreta!");
// Compared as exact text both with the error raised and with mensagem_retorno in the log, so any
// change of wording must be made on both sides.
const QString kForaPadrao = QStringLiteral(
    "Atenção Json fora do padrão esperado pelo Quorvane ERP! Campos esperados: status e message, "
    "por favor verifique!");
// Written into the settings file by initTestCase and reused as the unit of the slow-service case:
// 600 ms allowed, an answer held back 3000 ms, and a call that must end within 1800 ms.
constexpr int kLeituraMs = 600;

// Fills only status and body. Cases that need headers or a delay set them on the returned value,
// and the dropped-connection case builds its own Resposta.
Resposta responder(int status, const QByteArray& corpo) {
    Resposta r;
    r.status = status;
    r.corpo = corpo;
    return r;
}

// Keys out of alphabetical order, a quote and accents: the body must reach the peer as written.
JsonOrdenado documento() {
    JsonOrdenado d = JsonOrdenado::objeto();
    d.inserir(QStringLiteral("documento"), JsonOrdenado::texto(QStringLiteral("Teste")))
        .inserir(QStringLiteral("z"), JsonOrdenado::numero(1))
        .inserir(QStringLiteral("a"), JsonOrdenado::texto(QStringLiteral("Açougue \"São\" José")))
        .inserir(QStringLiteral("n"), JsonOrdenado::nulo())
        .inserir(QStringLiteral("x"), JsonOrdenado::numero(12.5));
    return d;
}
// The exact bytes expected for documento(), so both must change together. Accents are spelled as
// UTF-8 bytes (ç is c3 a7) to keep the comparison independent of the source file's encoding. The
// null member must be written out, not dropped.
const QByteArray kDocumento =
    "{\"documento\":\"Teste\",\"z\":1,\"a\":\"A\xc3\xa7ougue \\\"S\xc3\xa3o\\\" "
    "Jos\xc3\xa9\",\"n\":null,\"x\":12.5}";

// Outcome of one call. When falhou is true, erro holds the text and resultado stays empty. The
// status starts at -1, a value no HTTP answer has, so a status that was never filled in can be
// told apart.
struct Envio {
    QString resultado;
    QString erro;
    bool falhou = false;
    int status = -1;
};

// Makes one call with the fixed document and turns a db::ModuleError into data, so that cases can
// check failures and log rows together; any other exception escapes to the test. letra picks the
// HTTP method and letraLog the word stored in the log, and the two may differ. jsonRetorno "N"
// asks for the short result, normally the status value.
Envio enviar(const QString& chave, const QString& letra = QStringLiteral("I"),
             const QString& letraLog = QStringLiteral("I"),
             const QString& jsonRetorno = QStringLiteral("N"), const QString& servico = kServico,
             const QString& api = kApi) {
    // A new object for each call, so nothing kept in a TConexao carries over from one attempt to
    // the next. recusaEResolucao relies on the stored address being used afresh after it changes
    // it.
    TConexao conexao;
    Envio e;
    try {
        e.resultado = conexao.RequestJson(api, letra, servico, chave, documento(), e.status,
                                          letraLog, jsonRetorno);
    } catch (const db::ModuleError& erro) {
        e.falhou = true;
        e.erro = erro.texto();
    }
    return e;
}

// One log row. resolve is 1 while the attempt is still pending; idResolve is the id of the later
// attempt that resolved it, or 0 when the column is null. Field order matters, because logs()
// fills the struct by position.
struct Log {
    qint64 id;
    QString identificador;
    QString situacao;
    QString envio;
    QString retorno;
    QString mensagem;
    int resolve;
    qint64 idResolve;
};

// Returns the rows of one key, oldest first, which lets callers read l[0] as the first attempt and
// l.last() as the latest. Columns are read by index, so the select list and the reads below must
// keep the same order.
QList<Log> logs(const QString& chave) {
    db::Query q(
        kDataBase,
        QStringLiteral(
            "select id_integracao_log, identificador, situacao, json_envio, json_retorno, "
            "mensagem_retorno,\n"
            "       resolve_integracao, coalesce(id_resolve_integracao, 0), id_integracao_recurso, "
            "timestamp_log\n"
            "  from vorta_mat.integracao_log where chave = :chave order by id_integracao_log"));
    q.bind(QStringLiteral("chave"), chave).exec();
    QList<Log> r;
    while (q.next()) {
        r.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                  q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                  q.value(6).toInt(), q.value(7).toLongLong()});
        // Every key used here should log under resource 10. A mismatch only prints a warning; it
        // does not fail the running case.
        if (q.value(8).toInt() != 10 || q.value(9).isNull())
            qWarning("log row without resource or time");
    }
    return r;
}

QString ultimaMensagemRecurso() {
    return valor(QStringLiteral("select ultima_mensagem from vorta_mat.integracao_recurso where "
                                "id_integracao_recurso = 10"))
        .toString();
}
}  // namespace

// Qt Test runs the private slots in declaration order, and the last case depends on that. All
// cases share one database, so each uses its own chave to find only its own log rows. The address
// of API 1 is shared too: a case that changes it must leave it pointing at the live server.
class TstConexao : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    // Held as a member because QTemporaryFile removes the file when destroyed, and
    // EXPEDICAO_CONFIG names that file until cleanup.
    std::unique_ptr<QTemporaryFile> configuracao;
    sim::ServidorHttp servidor;

private slots:
    void initTestCase() {
        // The module's settings file: a short read time-out for the slow-service case.
        configuracao = std::make_unique<QTemporaryFile>();
        QVERIFY(configuracao->open());
        configuracao->write(QByteArray("[integracao]\ntempo_conexao_ms=5000\ntempo_leitura_ms=") +
                            QByteArray::number(kLeituraMs) + "\n");
        // The file stays open and its writes are buffered; without the flush, a reader opening it
        // by name could find it empty.
        configuracao->flush();
        // Set before the database and module are prepared, so that whatever reads the settings
        // from here on finds the short read time-out.
        qputenv("EXPEDICAO_CONFIG", configuracao->fileName().toLocal8Bit());

        banco = new BancoTeste;
        banco->prepararModulo();
        QVERIFY(servidor.iniciar());
        // Stored with a trailing "/" and blanks around the credentials.
        exec(QStringLiteral("insert into vorta_mat.integracao_api (id_integracao_api, nome, url, "
                            "usuario, senha) values "
                            "(1, 'QuorvaneWebhooks', :url, :usuario, :senha), (2, 'SemEndereco', "
                            "null, 'u', 'p')"),
             {{QStringLiteral("url"), servidor.url() + QLatin1Char('/')},
              {QStringLiteral("usuario"), QStringLiteral(" ") + kUsuario + QStringLiteral(" ")},
              {QStringLiteral("senha"), kSenha + QStringLiteral("  ")}});
        // Resource 10 belongs to the API with an address and resource 20 to the one whose url is
        // null. Later cases use these ids literally in their SQL.
        exec(
            QStringLiteral("insert into vorta_mat.integracao_recurso (id_integracao_recurso, "
                           "id_integracao_api, "
                           "nome_recurso, stored_procedure) values (10, 1, 'Expedicao', :servico), "
                           "(20, 2, 'Expedicao', 'semendereco')"),
            {{QStringLiteral("servico"), kServico}});
    }
    // Also runs when initTestCase stops early at a failed check; banco starts as nullptr, so
    // deleting it is harmless then. LibExit is called while the test database object still exists.
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
        qunsetenv("EXPEDICAO_CONFIG");
    }
    // Qt Test calls this before each test function and before each data row, which is what lets
    // every row expect exactly one recorded request.
    void init() { servidor.limpar(); }

    void configuracaoDoRecurso_data() {
        QTest::addColumn<QString>("api");
        QTest::addColumn<QString>("recurso");
        QTest::addColumn<bool>("habilitado");
        QTest::addColumn<QString>("servico");
        QTest::newRow("cadastrado") << kApi << "Expedicao" << true << kServico;
        QTest::newRow("nome da API contido, sem distinguir maiúsculas")
            << "webhooks"
            << "EXPEDICAO" << true << kServico;
        // When no enabled resource is found, RetornaNomeServico gives back the name it was asked
        // for: "Pedido" returns "Pedido". The next row shows that an API without an address counts
        // as not enabled, so its stored 'semendereco' is not returned either.
        QTest::newRow("recurso inexistente") << kApi << "Pedido" << false << "Pedido";
        QTest::newRow("API sem endereço") << "SemEndereco"
                                          << "Expedicao" << false << "Expedicao";
    }
    void configuracaoDoRecurso() {
        QFETCH(QString, api);
        QFETCH(QString, recurso);
        QFETCH(bool, habilitado);
        QFETCH(QString, servico);
        TConexao c;
        QCOMPARE(c.RecursoHabilitado(api, recurso), habilitado);
        QCOMPARE(c.RetornaNomeServico(api, recurso), servico);
    }

    void operacoes() {
        QCOMPARE(TConexao::RetornaOperacao(QStringLiteral("D")), QStringLiteral("delete"));
        QCOMPARE(TConexao::RetornaOperacao(QStringLiteral("Delete")), QStringLiteral("delete"));
        QCOMPARE(TConexao::RetornaOperacao(QStringLiteral("I")), QStringLiteral("insert"));
        QCOMPARE(TConexao::RetornaOperacao(QStringLiteral("U")), QStringLiteral("update"));
        // An empty operation falls into the same case as "U", not into an error.
        QCOMPARE(TConexao::RetornaOperacao(QString()), QStringLiteral("update"));
        // The errorCode is the text "404" whatever went wrong; the rows for 500 and 403 in
        // respostas_data carry it too. Quotes in the message must be escaped to keep the result
        // valid JSON.
        QCOMPARE(
            TConexao::RetornaJsonErro(QStringLiteral("Falhou \"x\"")),
            QStringLiteral(
                "{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"Falhou \\\"x\\\"\"}"));
    }

    // Confirms that the file written by initTestCase was really read. Otherwise the time limits in
    // respostaLentaEsgotaALeitura would be measured against some other time-out.
    void temposVemDaConfiguracao() {
        TConexao c;
        QCOMPARE(c.tempos().conexaoMs, 5000);
        QCOMPARE(c.tempos().leituraMs, kLeituraMs);
    }

    // Method by letter, the address, the headers, pre-emptive basic authentication and the body.
    void oQueChegaAoServico_data() {
        QTest::addColumn<QString>("letra");
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QString>("palavra");
        // A marker, not an address: "com barra" stores the server address with a trailing "/", and
        // "sem barra" without it.
        QTest::addColumn<QString>("url");
        QTest::newRow("I") << "I"
                           << "POST"
                           << "INCLUSÃO"
                           << "com barra";
        QTest::newRow("U") << "U"
                           << "PUT"
                           << "ALTERAÇÃO"
                           << "sem barra";
        QTest::newRow("D com corpo") << "D"
                                     << "DELETE"
                                     << "EXCLUSÃO"
                                     << "com barra";
    }
    void oQueChegaAoServico() {
        QFETCH(QString, letra);
        QFETCH(QString, metodo);
        QFETCH(QString, palavra);
        QFETCH(QString, url);
        // Stores the base address in the form the row asks for. Both forms must give the path
        // "/expedicao/v1", with one slash at the join: neither "//expedicao/v1" nor a missing
        // separator.
        exec(QStringLiteral(
                 "update vorta_mat.integracao_api set url = :url where id_integracao_api = 1"),
             {{QStringLiteral("url"),
               servidor.url() +
                   (url == QLatin1String("com barra") ? QStringLiteral("/") : QString())}});
        servidor.definirTratador([](const Requisicao&) {
            return responder(200, "{\"status\":\"OK\",\"message\":\"ok\"}");
        });
        const QString chave = QStringLiteral("envio-") + letra;

        // The same letter goes in as method and as log word, so the row's palavra can be checked
        // against the logged identificador.
        const Envio e = enviar(chave, letra, letra);
        QVERIFY2(!e.falhou, qPrintable(e.erro));
        QCOMPARE(e.resultado, QStringLiteral("OK"));
        QCOMPARE(e.status, 200);

        QCOMPARE(servidor.requisicoes().size(), 1);
        const Requisicao& r = servidor.requisicoes().first();
        QCOMPARE(r.metodo, metodo);
        QCOMPARE(r.caminho, QStringLiteral("/expedicao/v1"));
        QCOMPARE(r.cabecalho("Content-Type"), QByteArray("application/json"));
        QCOMPARE(r.cabecalho("Content-Encoding"), QByteArray("UTF-8"));
        QCOMPARE(r.cabecalho("Accept"),
                 QByteArray("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
        QCOMPARE(r.cabecalho("User-Agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
        // Built from the bare user and password, although initTestCase stored both with
        // surrounding blanks: the blanks must be trimmed before encoding, or the Base64 text would
        // differ.
        QCOMPARE(r.cabecalho("Authorization"),
                 "Basic " + (kUsuario + QLatin1Char(':') + kSenha).toUtf8().toBase64());
        QCOMPARE(r.corpo, kDocumento);

        const QList<Log> l = logs(chave);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].identificador, palavra);
        QCOMPARE(l[0].situacao, QStringLiteral("Integração Concluida"));
        QCOMPARE(l[0].envio, QString::fromUtf8(kDocumento));
        QCOMPARE(l[0].resolve, 0);
    }

    // Each kind of answer: the result, whether the call fails, and the log rows it leaves.
    void respostas_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("jsonRetorno");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("erro");  // empty: the call returns normally
        // situacoes and retornos run in parallel, one entry per expected log row in order of id.
        // They must have equal length, since respostas() walks both with one index.
        QTest::addColumn<QStringList>("situacoes");
        QTest::addColumn<QStringList>("retornos");

        const QByteArray aceito = "{\"status\":\"OK\",\"message\":\"recebido\"}";
        QTest::newRow("aceito") << 200 << aceito << "N"
                                << "OK"
                                << "" << QStringList{"Integração Concluida"}
                                << QStringList{QString::fromUtf8(aceito)};
        // With a jsonRetorno other than "N" the caller gets the whole body instead of the status
        // value "OK".
        QTest::newRow("resposta inteira quando não é N")
            << 201 << aceito << "S" << QString::fromUtf8(aceito) << ""
            << QStringList{"Integração Concluida"} << QStringList{QString::fromUtf8(aceito)};
        // Only a first-level status counts. The one nested in "dados" is ignored, so even with "N"
        // the whole body comes back, and the call still ends as concluded.
        QTest::newRow("sem status no primeiro nível")
            << 200 << QByteArray("{\"dados\":{\"status\":1},\"message\":\"x\"}") << "N"
            << "{\"dados\":{\"status\":1},\"message\":\"x\"}"
            << "" << QStringList{"Integração Concluida"}
            << QStringList{"{\"dados\":{\"status\":1},\"message\":\"x\"}"};
        // A refusal inside a 200 answer leaves two rows: first a concluded one, with the key
        // "mensagem" rewritten as "message", then a pending one holding the error JSON. The caller
        // gets the bare message as an exception.
        QTest::newRow("recusado com a chave mensagem")
            << 200 << QByteArray("{\"status\":\"Erro\",\"mensagem\":\"Lacre divergente\"}") << "N"
            << ""
            << "Lacre divergente"
            << QStringList{"Integração Concluida", "Integração Pendente (Cliente)"}
            << QStringList{
                   "{\"status\":\"Erro\",\"message\":\"Lacre divergente\"}",
                   "{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"Lacre divergente\"}"};
        // An empty object fails with the format message and leaves only the pending row, unlike
        // the next case, whose text contains the words status and message and therefore gets a
        // concluded row first.
        QTest::newRow("objeto vazio")
            << 200 << QByteArray("{}") << "N"
            << "" << kForaPadrao << QStringList{"Integração Pendente (Cliente)"}
            << QStringList{"{}"};
        QTest::newRow("status e message que não são JSON")
            << 200 << QByteArray("status: OK, message: ok") << "N"
            << "" << kForaPadrao
            << QStringList{"Integração Concluida", "Integração Pendente (Cliente)"}
            << QStringList{"status: OK, message: ok", "status: OK, message: ok"};
        // A status outside 200-299 is never accepted, whatever its body says.
        QTest::newRow("500 com status OK no corpo")
            << 500 << aceito << "N" << QString::fromUtf8(aceito) << ""
            << QStringList{"Integração Pendente (Servidor)"} << QStringList{""};
        // The body "OK" is not a JSON object, so the result is an error JSON built from the code
        // and its reason. As in the other rows outside 200-299, the log keeps an empty
        // json_retorno and the call returns without raising.
        QTest::newRow("500 com corpo OK")
            << 500 << QByteArray("OK") << "N"
            << "{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"500 : Internal Server "
               "Error\"}"
            << "" << QStringList{"Integração Pendente (Servidor)"} << QStringList{""};
        // A body of blanks is treated as no body, so the message is built from the code. 403 is
        // filed under the client, whereas 500 goes under the server.
        QTest::newRow("403 sem corpo")
            << 403 << QByteArray("  ") << "N"
            << "{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"403 : Permissão negada\"}"
            << "" << QStringList{"Integração Pendente (Cliente)"} << QStringList{""};
        // The peer's JSON still reaches the caller, but this code falls in neither the client nor
        // the server group and is logged as unknown.
        QTest::newRow("422") << 422 << QByteArray("{\"status\":\"Erro\",\"message\":\"inválido\"}")
                             << "N"
                             << "{\"status\":\"Erro\",\"message\":\"inválido\"}"
                             << "" << QStringList{"ERRO DESCONHECIDO"} << QStringList{""};
        // Following the Location would give a different outcome from the one expected here: the
        // caller must see status 302 and the first answer's own body.
        QTest::newRow("redirecionamento não é seguido")
            << 302 << QByteArray("{\"status\":\"OK\",\"message\":\"ok\"}") << "N"
            << "{\"status\":\"OK\",\"message\":\"ok\"}"
            << "" << QStringList{"Integração Pendente (Cliente)"} << QStringList{""};
    }
    void respostas() {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(QString, jsonRetorno);
        QFETCH(QString, resultado);
        QFETCH(QString, erro);
        QFETCH(QStringList, situacoes);
        QFETCH(QStringList, retornos);
        servidor.definirTratador([status, corpo](const Requisicao&) {
            Resposta r = responder(status, corpo);
            // The target is a different address from the test server, so an attempt to follow it
            // could not be mistaken for the original answer.
            if (status == 302) r.cabecalhos.insert("Location", "http://127.0.0.1:1/outro");
            return r;
        });
        // The data tag makes the key unique to each row. Accented tags are read byte by byte as
        // Latin-1, which alters their look but not their use, because the same string is sent and
        // then searched for.
        const QString chave =
            QStringLiteral("resposta-") + QString::fromLatin1(QTest::currentDataTag());

        const Envio e = enviar(chave, QStringLiteral("I"), QStringLiteral("I"), jsonRetorno);
        // One request even for error answers: a failing status must not cause a silent retry. The
        // status is also expected when the call raises, so it has to be set before the exception
        // is thrown.
        QCOMPARE(servidor.requisicoes().size(), 1);
        QCOMPARE(e.status, status);
        QCOMPARE(e.falhou, !erro.isEmpty());
        if (e.falhou)
            QCOMPARE(e.erro, erro);
        else
            QCOMPARE(e.resultado, resultado);

        const QList<Log> l = logs(chave);
        QCOMPARE(l.size(), situacoes.size());
        for (int i = 0; i < l.size(); ++i) {
            QCOMPARE(l[i].situacao, situacoes[i]);
            QCOMPARE(l[i].retorno, retornos[i]);
            // Only concluded rows start out resolved. For "Lacre divergente" the pair is therefore
            // 0 for the first row and 1 for the second.
            QCOMPARE(l[i].resolve, situacoes[i] == QStringLiteral("Integração Concluida") ? 0 : 1);
        }
        if (erro == kForaPadrao) QCOMPARE(l.last().mensagem, kForaPadrao);
    }

    // A missing address is reported as a returned error JSON, not as an exception, and the call
    // ends before both the request and the log.
    void semEnderecoNadaEnviadoNemRegistrado() {
        const Envio e = enviar(QStringLiteral("sem-url"), QStringLiteral("I"), QStringLiteral("I"),
                               QStringLiteral("N"), QStringLiteral("semendereco"),
                               QStringLiteral("SemEndereco"));
        QVERIFY(!e.falhou);
        QCOMPARE(e.resultado, QStringLiteral("{\"errorCode\":\"404\",\"status\":\"Erro\","
                                             "\"message\":\"URL API não informado.\"}"));
        QVERIFY(servidor.requisicoes().isEmpty());
        QVERIFY(logs(QStringLiteral("sem-url")).isEmpty());
    }

    // A letter with no HTTP method also sends nothing, but unlike a missing address it raises the
    // format message and leaves a pending row under the word "CONSULTA".
    void letraSemMetodoNadaEnvia() {
        const Envio e =
            enviar(QStringLiteral("consulta"), QStringLiteral("G"), QStringLiteral("G"));
        QVERIFY(e.falhou);
        QCOMPARE(e.erro, kForaPadrao);
        QVERIFY(servidor.requisicoes().isEmpty());
        const QList<Log> l = logs(QStringLiteral("consulta"));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].identificador, QStringLiteral("CONSULTA"));
        QCOMPARE(l[0].situacao, QStringLiteral("Integração Pendente (Cliente)"));
    }

    // No resource has "outro/caminho" as its stored_procedure. The request still goes out, using
    // the API's address and the given path, but without a resource there is no log row.
    void semRecursoEnviaSemRegistrar() {
        servidor.definirTratador([](const Requisicao&) {
            return responder(200, "{\"status\":\"OK\",\"message\":\"ok\"}");
        });
        const Envio e =
            enviar(QStringLiteral("sem-recurso"), QStringLiteral("I"), QStringLiteral("I"),
                   QStringLiteral("N"), QStringLiteral("outro/caminho"));
        QCOMPARE(e.resultado, QStringLiteral("OK"));
        QCOMPARE(servidor.requisicoes().size(), 1);
        QCOMPARE(servidor.requisicoes().first().caminho, QStringLiteral("/outro/caminho"));
        QVERIFY(logs(QStringLiteral("sem-recurso")).isEmpty());
    }

    void respostaLentaEsgotaALeitura() {
        servidor.definirTratador([](const Requisicao&) {
            Resposta r = responder(200, "{\"status\":\"OK\",\"message\":\"tarde\"}");
            // 5 * 600 = 3000 ms, far beyond the read time-out, so the answer cannot arrive in
            // time.
            r.atrasoMs = 5 * kLeituraMs;
            return r;
        });
        QElapsedTimer relogio;
        relogio.start();
        const Envio e = enviar(QStringLiteral("lenta"));
        // The limit of 1800 ms lies between the 600 ms time-out and the 3000 ms delay. It leaves
        // room for a slow machine, yet fails if the call waits for the answer.
        QVERIFY(relogio.elapsed() < 3 * kLeituraMs);
        QVERIFY(e.falhou);
        QVERIFY2(e.erro.contains(QStringLiteral("esgotado")), qPrintable(e.erro));
        const QList<Log> l = logs(QStringLiteral("lenta"));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].situacao, QStringLiteral("Integração Pendente (Cliente)"));
        // The log stores the raised text wrapped by RetornaJsonErro, so the exception and the row
        // must carry the same message.
        QCOMPARE(l[0].retorno, TConexao::RetornaJsonErro(e.erro));
        QTest::qWait(5 * kLeituraMs);  // let the late answer go to the closed connection
    }

    // The peer accepts the request and closes without answering. This is logged as a client-side
    // pending row, not as a refused connection, and the error text only has to be non-empty.
    void conexaoDerrubada() {
        servidor.definirTratador([](const Requisicao&) {
            Resposta r;
            r.fecharConexao = true;
            return r;
        });
        const Envio e = enviar(QStringLiteral("derrubada"));
        QVERIFY(e.falhou);
        QVERIFY(!e.erro.isEmpty());
        const QList<Log> l = logs(QStringLiteral("derrubada"));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].situacao, QStringLiteral("Integração Pendente (Cliente)"));
        QCOMPARE(l[0].resolve, 1);
    }

    // A refused connection; then each new attempt for the same resource, word and key resolves
    // the pending one with its own id, whatever its outcome; another word is left alone.
    void recusaEResolucao() {
        const QString urlViva = servidor.url();
        quint16 portaMorta = 0;
        {
            // Starts a server just to obtain a port number. It is destroyed at the end of this
            // block, leaving a port where nothing listens and a connection is refused.
            sim::ServidorHttp morto;
            QVERIFY(morto.iniciar());
            portaMorta = morto.porta();
        }
        const auto apontar = [](const QString& url) {
            exec(QStringLiteral(
                     "update vorta_mat.integracao_api set url = :url where id_integracao_api = 1"),
                 {{QStringLiteral("url"), url}});
        };
        const QString chave = QStringLiteral("77");

        apontar(QStringLiteral("http://127.0.0.1:%1").arg(portaMorta));
        // Sent as "I" but logged as "D", which gives this attempt the word "EXCLUSÃO". The later
        // calls use the default "I", so they must not resolve it although the key is the same.
        const Envio recusado = enviar(chave, QStringLiteral("I"), QStringLiteral("D"));
        QVERIFY(recusado.falhou);
        QCOMPARE(ultimaMensagemRecurso(), QStringLiteral("Não Houve Integração"));
        // Second refusal, this time under the default word: it becomes l[1], the row the next
        // attempt has to resolve.
        const Envio recusado2 = enviar(chave);
        QVERIFY(recusado2.falhou);

        apontar(urlViva);
        servidor.definirTratador([](const Requisicao&) {
            return responder(503, "{\"status\":\"Erro\",\"message\":\"fora\"}");
        });
        // A 503 returns normally and is itself pending, yet it resolves l[1]. A new attempt
        // supersedes the old one even when it does not succeed.
        const Envio indisponivel = enviar(chave);
        QVERIFY(!indisponivel.falhou);
        // Resolving an earlier attempt leaves the resource's pointer alone.
        QCOMPARE(ultimaMensagemRecurso(), QStringLiteral("Não Houve Integração"));

        servidor.definirTratador([](const Requisicao&) {
            return responder(200, "{\"status\":\"OK\",\"message\":\"ok\"}");
        });
        QCOMPARE(enviar(chave).resultado, QStringLiteral("OK"));

        // Expected chain: l[0] stays pending on its own, l[1] points to l[2], l[2] points to l[3],
        // and l[3] is concluded with no successor, so its idResolve reads 0.
        const QList<Log> l = logs(chave);
        QCOMPARE(l.size(), 4);
        QCOMPARE(l[0].identificador, QStringLiteral("EXCLUSÃO"));
        QCOMPARE(l[0].situacao, QStringLiteral("Conexão Recusada (Servidor não está online)"));
        QCOMPARE(l[0].resolve, 1);  // another word: still pending
        QCOMPARE(l[1].situacao, QStringLiteral("Conexão Recusada (Servidor não está online)"));
        QCOMPARE(l[1].resolve, 0);
        QCOMPARE(l[1].idResolve, l[2].id);
        QCOMPARE(l[2].situacao, QStringLiteral("Integração Pendente (Servidor)"));
        QCOMPARE(l[2].resolve, 0);
        QCOMPARE(l[2].idResolve, l[3].id);
        QCOMPARE(l[3].situacao, QStringLiteral("Integração Concluida"));
        QCOMPARE(l[3].resolve, 0);
        QCOMPARE(l[3].idResolve, 0);
    }

    void logSobreviveAoRollbackDoChamador() {
        servidor.definirTratador([](const Requisicao&) {
            return responder(200, "{\"status\":\"Erro\",\"message\":\"não\"}");
        });
        {
            // Opens the caller's own transaction on the same database. The log rows must be stored
            // outside it, or the rollback below would remove them.
            db::Transaction t(QString::fromLatin1(kDataBase));
            // Touches resource 20, not the resource 10 used by enviar(). An uncommitted update of
            // row 10 would hold its lock, and a write to it from another connection would have to
            // wait.
            exec(
                QStringLiteral("update vorta_mat.integracao_recurso set frequencia = 99 where "
                               "id_integracao_recurso = 20"));
            QVERIFY(enviar(QStringLiteral("rollback")).falhou);
            t.rollback();
        }
        // Proves that the rollback really undid the caller's work: the 99 is gone and the null
        // reads as 0. Without this check, surviving log rows would show nothing.
        QCOMPARE(
            valor(QStringLiteral("select coalesce(frequencia, 0) from vorta_mat.integracao_recurso "
                                 "where id_integracao_recurso = 20"))
                .toInt(),
            0);
        // Two rows, as for any well-formed refusal: the concluded one and the pending one.
        QCOMPARE(logs(QStringLiteral("rollback")).size(), 2);
    }

    // Runs last: every row the cases above wrote.
    void senhaNuncaNoLog() {
        // Guards against an empty pass: with no rows in the log, the searches below would find
        // nothing and succeed. It also makes this case depend on the earlier ones having run.
        QVERIFY(valor(QStringLiteral("select count(*) from vorta_mat.integracao_log")).toInt() >
                10);
        const QString base64 =
            QString::fromLatin1((kUsuario + QLatin1Char(':') + kSenha).toUtf8().toBase64());
        // Looks for the plain password and for the Base64 pair carried by the Authorization
        // header, since either form would reveal it.
        for (const QString& segredo : {kSenha, base64}) {
            // Each column is wrapped in coalesce because joining a null with || gives null, and
            // such a row would drop out of the count unnoticed.
            QCOMPARE(valor(QStringLiteral(
                               "select count(*) from vorta_mat.integracao_log where "
                               "strpos(coalesce(json_envio, '') || coalesce(json_retorno, '') || "
                               "coalesce(mensagem_retorno, '') || coalesce(chave, ''), :s) > 0"),
                           {{QStringLiteral("s"), segredo}})
                         .toInt(),
                     0);
            QCOMPARE(valor(QStringLiteral("select count(*) from vorta_mat.integracao_recurso where "
                                          "strpos(coalesce(ultima_mensagem, ''), :s) > 0"),
                           {{QStringLiteral("s"), segredo}})
                         .toInt(),
                     0);
        }
    }
};

// Supplies main() with a Qt application object. The class is declared in a .cpp file with
// Q_OBJECT, so the generated .moc must be included after it.
QTEST_MAIN(TstConexao)
#include "tst_conexao.moc"
