// The registry consultation against a real database and a local HTTP server playing the
// electronic-document manager.

#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QTcpServer>
#include <QTextEdit>
#include <QtTest>

#include "PeerSefaz.h"
#include "ServidorHttp.h"
#include "base/janelas/VerificacaoUsuario.h"
#include "db/Query.h"
#include "integrations/Sefaz.h"
#include "integrations/janelas/ConsultaClienteSefaz.h"
#include "modulo/Modulo.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;
using expedicao::sim::Requisicao;
using expedicao::sim::Resposta;
using Cor = ConsultaClienteSefaz::Cor;

namespace {

// requisicao() expects these digits both in the cnpj query value and in the cnpj header.
const QString kCnpjEmpresa = QStringLiteral("11222333000181");
// The password itself contains a colon. In Basic credentials the first colon ends the user name,
// so the second one must reach the service as part of the password.
const QString kSenhaEdoc = QStringLiteral("s3gr3d0:eDoc");
// A finished table carries this border three times: above the head, below it and after the last
// order. liberacaoDoRomaneio() counts to three to know that the walk has ended.
const QString kBorda =
    QStringLiteral("+--------+-------------------------------+-----------------+------------+");

// Status and body are independent, so a row can pair a perfectly good body with an error status
// and show that the status alone rules the reply out.
Resposta respostaXml(const QByteArray& corpo, int status = 200) {
    Resposta r;
    r.status = status;
    r.tipo = "text/xml; charset=utf-8";
    r.corpo = corpo;
    return r;
}

// One taxpayer block. The CNPJ is fixed, so blocks differ by registration, situation and name.
// cSit is text rather than a number so that a malformed value such as "1x" can be sent. The name
// is written twice, in xNome and in xLgr, so a long name counts double in the size of the reply.
QByteArray bloco(const char* ie, const char* cSit, const char* nome) {
    return QByteArray("<infCad><IE>") + ie + "</IE><CNPJ>33456127000179</CNPJ><UF>MG</UF><cSit>" +
           cSit + "</cSit><xNome>" + nome + "</xNome><ender><xLgr>RUA " + nome +
           "</xLgr><nro>1</nro><xBairro>CENTRO</xBairro><xMun>UBERABA</xMun><CEP>38400000</CEP>"
           "</ender></infCad>";
}

// Wraps zero or more concatenated blocks in a reply with the given cStat. The first literal is
// made a QByteArray explicitly because two plain char pointers cannot be joined with +. The text
// has no line break, which is why consultaRomaneio() has to insert its own.
QByteArray retorno(const char* cStat, const QByteArray& blocos) {
    return QByteArray(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retConsCad versao=\"2.00\">"
               "<infCons><cStat>") +
           cStat + "</cStat><xMotivo>Consulta cadastro</xMotivo><UF>MG</UF>" + blocos +
           "</infCons></retConsCad>";
}

// A port on which nothing listens.
quint16 portaFechada() {
    // Listening without a port number lets the system choose a free one. Closing the socket gives
    // it back, so a later connection to that port is refused at once instead of timing out.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

}  // namespace

// The database and the HTTP server are shared by the whole run, while init() puts the tables, the
// port and the handler back before each case. A test may therefore change them freely, but what
// init() does not restore, such as the current company or a table constraint, the test must undo
// itself.
class TstSefaz : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    // Listens from initTestCase() on and records the requests it receives. The handler installed
    // last decides the answers.
    sim::ServidorHttp servidor;
    // Supplies the default handler, which looks the taxpayer up and answers as the service would.
    // Tests that need a particular reply replace it, and init() installs it again.
    sim::PeerSefaz peer;

    // Writes the port into the parameters table, where the consultation looks for the service.
    // There is no where clause, so the change holds for each row of the table. With portaFechada()
    // it simulates a service that is down.
    void apontarServico(quint16 porta) {
        banco->admin(QStringLiteral("update vorta_nfe.parametros set edoc_porta = ?"),
                     {QString::number(porta)});
    }
    // Drops the colours and keeps the texts, so that a whole table can be compared in one check;
    // colours are checked line by line.
    QStringList linhas(const ConsultaClienteSefaz& c) const {
        QStringList r;
        for (const auto& l : c.linhas) r << l.texto;
        return r;
    }

private slots:
    // Qt Test runs this once, before the first case. The server has to be listening by the end of
    // it, because init() then writes its port into the parameters.
    void initTestCase() {
        banco = new BancoTeste;
        banco->prepararModulo();
        QVERIFY(servidor.iniciar());
        peer.usuario = QStringLiteral("edoc");
        peer.senha = kSenhaEdoc;
        banco->semear(QStringLiteral("sefaz.sql"));
    }
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }

    // Qt Test calls this before each test function and again before each data row. The rows of
    // veredito() depend on it: they all ask for the same CNPJ and state, so a cached reply left by
    // one row would answer the next.
    void init() {
        apontarServico(servidor.porta());
        servidor.definirTratador(peer.tratador());
        // Forgets the requests of the previous case, so the counts in the tests start from zero.
        servidor.limpar();
        // Customer 404 gets a release three days ago and a block yesterday, so the latest entry
        // leaves it blocked. Orders go back to null, which lets a test tell an order that was
        // skipped from one that was judged. With no employee left, nobody has the release
        // permission until a test grants it.
        banco->admin(QStringLiteral(
            "delete from vorta.cache_cadastro; delete from vorta_fin.ocorrencia_cliente;"
            "delete from vorta_fin.historico_bloqueio_cliente;"
            "insert into vorta_fin.historico_bloqueio_cliente (data, motivo, tipo, codigo_cliente) "
            "values "
            "(localtimestamp - interval '3 days', 'LIBERADO', 'D', 404),"
            "(localtimestamp - interval '1 day', 'INADIMPLENTE', 'B', 404);"
            "update vorta_ven.pedido set situacao_sefaz_expedicao = null;"
            "delete from vorta_rh.funcionario;"));
    }

    // What reaches the service: every query value encoded, the headers, the credentials.
    void requisicao() {
        TF_SEFAZ sefaz;
        QStringList progresso;
        sefaz.aoProgresso = [&](const QString& t) { progresso << t; };
        // Unencoded, the & and = would add a second UF parameter, the # would cut the query short,
        // and the % and + could be decoded into something else. Encoded, the value travels as
        // 1%26UF%3DXX%20%23%25%2B.
        const QString hostil = QStringLiteral("1&UF=XX #%+");
        QCOMPARE(sefaz.ConsultaCNPJ(hostil, QStringLiteral("S/P"), 1), TF_SEFAZ::kNaoConsultado);

        QCOMPARE(servidor.requisicoes().size(), 1);
        const Requisicao& r = servidor.requisicoes().constFirst();
        QCOMPARE(r.metodo, QStringLiteral("GET"));
        // The raw path is compared, before decoding. The group's & must appear as %26 and the
        // slash of S/P as %2F, otherwise the server would split the values differently.
        QCOMPARE(r.caminho,
                 QStringLiteral("/ManagerAPIWeb/nfe/conscad?grupo=FRIGO%201%26A"
                                "&cnpj=11222333000181&CNPJConsCad=1%26UF%3DXX%20%23%25%2B"
                                "&UF=S%2FP"));
        QCOMPARE(r.cabecalho("encode"), QByteArray("true"));
        QCOMPARE(r.cabecalho("cnpj"), kCnpjEmpresa.toLatin1());
        // Headers carry the group as it is, with a bare space and &. Percent-encoding belongs to
        // the query alone.
        QCOMPARE(r.cabecalho("grupo"), QByteArray("FRIGO 1&A"));
        // The Base64 covers user, colon and password together, so the value decodes to a text with
        // two colons.
        QCOMPARE(r.cabecalho("authorization"),
                 "Basic " + QByteArray("edoc:s3gr3d0:eDoc").toBase64());
        // The peer read the hostile value back whole: an unknown taxpayer.
        QCOMPARE(sefaz.XMLCadastro.SituacaoRetorno, QStringLiteral("259"));
        // The order of the messages is part of the check, since the operator sees them one after
        // another. The last one is put together from the cStat and the reason of the reply.
        QCOMPARE(progresso,
                 QStringList({QStringLiteral("Incializando variáveis de ambiente"),
                              QStringLiteral("Manager eDoc Consultando Sefaz"),
                              QStringLiteral("Analisando retorno"),
                              QStringLiteral("Retorno: 259 - Rejeição: CNPJ da consulta não "
                                             "cadastrado como contribuinte na UF")}));
    }

    // Each row gives a reply and the verdict expected from it: 0 for enabled, 1 for not enabled, 9
    // for not consulted. The ie column tells which block the verdict came from and stays empty
    // when no block was judged.
    void veredito_data() {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("esperado");
        QTest::addColumn<QString>("cStat");
        QTest::addColumn<QString>("ie");  // registration of the block that decided

        // The verdict runs opposite to the reply's own flag: cSit "1" gives 0 and cSit "0" gives
        // 1.
        QTest::newRow("111 habilitado") << retorno("111", bloco("1", "1", "A")) << 200 << 0 << "111"
                                        << "1";
        QTest::newRow("111 não habilitado")
            << retorno("111", bloco("1", "0", "A")) << 200 << 1 << "111"
            << "1";
        // The customer's registration (70234815/0002 as digits) is in the second block.
        QTest::newRow("112 decide a inscrição do cliente")
            << retorno("112", bloco("1", "0", "A") + bloco("702348150002", "0", "B") +
                                  bloco("3", "1", "C"))
            << 200 << 1 << "112"
            << "702348150002";
        // An enabled block ends the search, even when the customer's own registration follows it.
        // In the row above, block 1 is not enabled and is passed over, the customer's block stops
        // the search with 1, and the enabled block 3 has no say.
        QTest::newRow("112 primeiro habilitado")
            << retorno("112", bloco("1", "1", "A") + bloco("702348150002", "0", "B")) << 200 << 0
            << "112"
            << "1";
        // "1x" is not "1", so the first block does not count as enabled. Neither registration is
        // the customer's, so the search runs to the end and the last block, 2, gives the verdict
        // 1.
        QTest::newRow("112 o último examinado decide")
            << retorno("112", bloco("1", "1x", "A") + bloco("2", "0", "B")) << 200 << 1 << "112"
            << "2";
        // A cStat of 112 without a block still yields 0, with an empty registration. The rows
        // below, with another cStat or none, yield 9.
        QTest::newRow("112 sem blocos") << retorno("112", {}) << 200 << 0 << "112"
                                        << "";
        // No registration judged: the taxpayer was not consulted, whatever the service said.
        QTest::newRow("outro cStat") << retorno("259", {}) << 200 << 9 << "259"
                                     << "";
        // A page that is not a registry reply has no cStat to read, so the field stays empty and
        // the verdict is 9.
        QTest::newRow("sem cStat") << QByteArray("<html>manutenção</html>") << 200 << 9 << ""
                                   << "";
        QTest::newRow("exceção do serviço")
            << QByteArray("br.com.EspdManNFeException|Certificado vencido;") << 200 << 9 << ""
            << "";
        // The body would give 0 if it were read. The expected cStat is empty, which shows that
        // nothing is taken from the body of a failed request.
        QTest::newRow("status de erro") << retorno("111", bloco("1", "1", "A")) << 500 << 9 << ""
                                        << "";
        QTest::newRow("não autorizado") << QByteArray() << 401 << 9 << ""
                                        << "";
    }
    void veredito() {
        QFETCH(QByteArray, corpo);
        QFETCH(int, status);
        QFETCH(int, esperado);
        QFETCH(QString, cStat);
        QFETCH(QString, ie);
        // The values are captured by copy because the handler stays installed after this function
        // returns, until the next init() replaces it.
        servidor.definirTratador(
            [corpo, status](const Requisicao&) { return respostaXml(corpo, status); });
        TF_SEFAZ sefaz;
        QCOMPARE(sefaz.ConsultaCNPJ(QStringLiteral("33456127000179"), QStringLiteral("MG"), 1),
                 esperado);
        // The verdict is kept in the object as well as returned, and the two must agree.
        QCOMPARE(sefaz.Resultado, esperado);
        QCOMPARE(sefaz.XMLCadastro.SituacaoRetorno, cStat);
        QCOMPARE(sefaz.XMLCadastro.IE, ie);
        // The reason is shown to the operator, so it must not carry the service's password, in the
        // failure rows above all.
        QVERIFY(!sefaz.XMLCadastro.MotivoRetorno.contains(kSenhaEdoc));
        // For a failed request the reason has to name the HTTP status, for example 500 or 401.
        if (status != 200)
            QVERIFY(sefaz.XMLCadastro.MotivoRetorno.contains(QString::number(status)));
    }

    // The exception text is reduced to something readable. From the reply below, the leading
    // EXCEPTION| goes, the class name EspdManNFeException is cut out of the text, and the
    // semicolons and the remaining bar are dropped, which leaves "br.: Falha SEFAZMG fora do ar".
    void excecaoViraTexto() {
        servidor.definirTratador([](const Requisicao&) {
            return respostaXml("EXCEPTION|br.EspdManNFeException: Falha; SEFAZ|MG fora do ar;");
        });
        TF_SEFAZ sefaz;
        QCOMPARE(sefaz.ConsultaCNPJ(QStringLiteral("33456127000179"), QStringLiteral("MG"), 1),
                 TF_SEFAZ::kNaoConsultado);
        QCOMPARE(sefaz.XMLCadastro.MotivoRetorno, QStringLiteral("br.: Falha SEFAZMG fora do ar"));
        // The reply is kept unchanged in XML while the reason holds the reduced text.
        QVERIFY(sefaz.XMLCadastro.XML.startsWith(QStringLiteral("EXCEPTION|")));
        // An exception is never cached.
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta.cache_cadastro")).toInt(), 0);
    }

    // A service that hangs, drops the connection or is not there: not consulted (9), quickly.
    void semResposta_data() {
        QTest::addColumn<int>("caso");
        QTest::newRow("tempo esgotado") << 0;
        QTest::newRow("conexão derrubada") << 1;
        QTest::newRow("serviço fora do ar") << 2;
    }
    void semResposta() {
        QFETCH(int, caso);
        // In case 2 this handler is not reached, since the port written below leads elsewhere. The
        // other two cases differ in who gives up: in case 0 the client's time limit ends the wait,
        // in case 1 the server closes the connection.
        servidor.definirTratador([caso](const Requisicao&) {
            Resposta r;
            r.semResposta = caso == 0;
            r.fecharConexao = caso == 1;
            return r;
        });
        if (caso == 2) apontarServico(portaFechada());
        TF_SEFAZ sefaz;
        // A short limit keeps the case fast. The bound of 5000 ms further down leaves ample room
        // for a slow machine and still fails if the limit is ignored.
        sefaz.tempoLimiteMs = 400;
        QElapsedTimer relogio;
        relogio.start();
        QCOMPARE(sefaz.ConsultaCNPJ(QStringLiteral("12736458000192"), QStringLiteral("SP"), 1),
                 TF_SEFAZ::kNaoConsultado);
        QVERIFY(relogio.elapsed() < 5000);
        QVERIFY(!sefaz.XMLCadastro.MotivoRetorno.isEmpty());
        // An empty cStat with a filled reason marks a failure on the way to the service. A refusal
        // by the registry would have its own cStat.
        QVERIFY(sefaz.XMLCadastro.SituacaoRetorno.isEmpty());
        if (caso == 0) QVERIFY(sefaz.XMLCadastro.MotivoRetorno.contains(QStringLiteral("400 ms")));
    }

    void semParametros() {
        // The current company is a setting of the database session, not of the consultation
        // object, so it outlives this test unless it is put back.
        db::executar(db::kDataBase, QStringLiteral("select vorta.pkg_vorta_set_empresa(2)"));
        TF_SEFAZ sefaz;
        const int v = sefaz.ConsultaCNPJ(QStringLiteral("12736458000192"), QStringLiteral("SP"), 2);
        // Company 1 is restored before the first check. A failing QCOMPARE returns from the
        // function at once and would otherwise leave company 2 set for the tests that follow.
        db::executar(db::kDataBase, QStringLiteral("select vorta.pkg_vorta_set_empresa(1)"));
        QCOMPARE(v, TF_SEFAZ::kNaoConsultado);
        QCOMPARE(sefaz.XMLCadastro.MotivoRetorno,
                 QStringLiteral("Parametros NFE não configurado para a empresa"));
        // Missing parameters are noticed before anything is sent.
        QVERIFY(servidor.requisicoes().isEmpty());
    }

    // A reply is kept for a day: the second consultation asks nobody; an older row is asked again.
    void cache() {
        TF_SEFAZ sefaz;
        const QString cnpj = QStringLiteral("71092846000147");
        const QString uf = QStringLiteral("MT");
        // This customer is not enabled, so the verdict is 1. A negative verdict is cached just
        // like a positive one.
        QCOMPARE(sefaz.ConsultaCNPJ(cnpj, uf, 1), 1);
        QCOMPARE(servidor.requisicoes().size(), 1);
        // The cache keeps the text of the reply under CNPJ and state, not the verdict, so the text
        // stored must equal the one the object holds.
        QCOMPARE(valor(QStringLiteral(
                           "select xml from vorta.cache_cadastro where cnpj = :C and uf = :U"),
                       {{QStringLiteral("C"), cnpj}, {QStringLiteral("U"), uf}})
                     .toString(),
                 sefaz.XMLCadastro.XML);

        // Served from the cache, even with the service gone.
        apontarServico(portaFechada());
        // The port is closed now, so a real request would end in 9. The verdict 1 can therefore
        // only come from the cached reply.
        QCOMPARE(sefaz.ConsultaCNPJ(cnpj, uf, 1), 1);
        QCOMPARE(sefaz.XMLCadastro.Nome, QStringLiteral("CASA DE CARNES SÃO JORGE LTDA"));
        QCOMPARE(servidor.requisicoes().size(), 1);

        apontarServico(servidor.porta());
        // Ages the row to one hour past the day it is valid for, without having to wait.
        banco->admin(QStringLiteral(
            "update vorta.cache_cadastro set data = localtimestamp - interval '25 hours'"));
        QCOMPARE(sefaz.ConsultaCNPJ(cnpj, uf, 1), 1);
        QCOMPARE(servidor.requisicoes().size(), 2);
        // Asking again must also renew the date of the row. If it stayed old, each later
        // consultation would go to the service again.
        QVERIFY(valor(QStringLiteral("select data > localtimestamp - interval '1 minute' "
                                     "from vorta.cache_cadastro where cnpj = :C"),
                      {{QStringLiteral("C"), cnpj}})
                    .toBool());
    }

    // The two rows sit on either side of the purge limit: '1' exactly at midnight two days ago and
    // '2' one second later. The purge goes with a write to the cache, so a reply too large to be
    // stored leaves both in place.
    void cacheLimpaAntigosENaoGuardaRespostaGrande() {
        banco->admin(QStringLiteral(
            "insert into vorta.cache_cadastro (cnpj, uf, xml, data) values "
            "('1', 'SP', '<cStat>111</cStat>', current_date - 2),"
            "('2', 'SP', '<cStat>111</cStat>', current_date - 2 + interval '1 second')"));
        // The name of 4100 characters goes into the block twice, so the reply has more than 8200
        // characters.
        const QByteArray grande =
            retorno("111", bloco("1", "1", QByteArray(4100, 'X').constData()));
        servidor.definirTratador([grande](const Requisicao&) { return respostaXml(grande); });
        TF_SEFAZ sefaz;
        // The size affects the cache alone: the verdict is still 0 both times. As the first reply
        // was not stored, the second call must send another request.
        QCOMPARE(sefaz.ConsultaCNPJ(QStringLiteral("33456127000179"), QStringLiteral("MG"), 1), 0);
        QCOMPARE(sefaz.ConsultaCNPJ(QStringLiteral("33456127000179"), QStringLiteral("MG"), 1), 0);
        QCOMPARE(servidor.requisicoes().size(), 2);
        // Nothing was written, so nothing was purged either.
        QCOMPARE(valor(QStringLiteral(
                           "select string_agg(cnpj, ',' order by cnpj) from vorta.cache_cadastro"))
                     .toString(),
                 QStringLiteral("1,2"));

        servidor.definirTratador(peer.tratador());
        // A reply of ordinary size is stored, and this write triggers the purge. Row '1' goes, so
        // the limit itself counts as too old, and row '2' stays. The list is sorted as text, which
        // puts 12736458000192 before 2.
        QCOMPARE(sefaz.ConsultaCNPJ(QStringLiteral("12736458000192"), QStringLiteral("SP"), 1), 0);
        QCOMPARE(valor(QStringLiteral(
                           "select string_agg(cnpj, ',' order by cnpj) from vorta.cache_cadastro"))
                     .toString(),
                 QStringLiteral("12736458000192,2"));
    }

    // The function searches for literal tags and does not parse XML. An absent tag and an empty
    // one both give an empty string, so a caller cannot tell them apart.
    void getValueTag_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("primeira ocorrência") << "UF"
                                             << "<a><UF>SP</UF><UF>MG</UF></a>"
                                             << "SP";
        QTest::newRow("sem abertura") << "UF"
                                      << "<a>SP</UF>"
                                      << "";
        QTest::newRow("sem fechamento") << "UF"
                                        << "<UF>SP"
                                        << "";
        // There is an opening and a closing tag, but the closing one comes first. They must not be
        // taken for a pair, or the length of the value would come out negative.
        QTest::newRow("fechamento antes da abertura") << "UF"
                                                      << "</UF><UF>SP"
                                                      << "";
        // The opening tag has to be exactly <UF>. With an attribute it is not recognised and the
        // value is lost.
        QTest::newRow("atributos não contam") << "UF"
                                              << "<UF a=\"1\">SP</UF>"
                                              << "";
        QTest::newRow("vazia") << "xCpl"
                               << "<xCpl></xCpl>"
                               << "";
        // Nested markup comes back untouched, so the result can be searched again for an inner tag
        // such as nro.
        QTest::newRow("bloco inteiro") << "ender"
                                       << "<ender><nro>1</nro></ender>"
                                       << "<nro>1</nro>";
    }
    void getValueTag() {
        QFETCH(QString, tag);
        QFETCH(QString, xml);
        QFETCH(QString, esperado);
        QCOMPARE(GetValueTag(tag, xml), esperado);
    }

    // Replies bring names with entities, sometimes HTML names, sometimes numbers. Whatever is not
    // a known entity has to pass through unchanged, as company names often contain a bare &.
    void decodificaHtml_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("nomes HTML") << "A&ccedil;OUGUE S&Atilde;O JO&Atilde;O"
                                    << "AçOUGUE SÃO JOÃO";
        // Both notations are covered: 193 in decimal is Á, and 4D in hexadecimal is M.
        QTest::newRow("numéricas") << "CUIAB&#193; &#x4D;T"
                                   << "CUIABÁ MT";
        QTest::newRow("XML") << "P&amp;B &lt;LTDA&gt; &quot;X&quot; D&apos;OESTE"
                             << "P&B <LTDA> \"X\" D'OESTE";
        QTest::newRow("& solto") << "PAO & CIA"
                                 << "PAO & CIA";
        // Decoding is not rendering: a tag-like piece of the value survives, where a rich text
        // conversion would swallow it.
        QTest::newRow("marcação no valor") << "A<b>B"
                                           << "A<b>B";
        QTest::newRow("nome desconhecido fica como está") << "A&bogus;B"
                                                          << "A&bogus;B";
        // Leading, trailing and double spaces are kept, which an HTML renderer would collapse.
        QTest::newRow("sem entidades") << "  DOIS  ESPAÇOS "
                                       << "  DOIS  ESPAÇOS ";
    }
    void decodificaHtml() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(DecodificaHtml(texto), esperado);
    }

    // The peer's reply, with its entities, read into the registration record.
    void camposDoCadastro() {
        // No handler is set here, so the peer that init() installed answers.
        TF_SEFAZ sefaz;
        QCOMPARE(sefaz.ConsultaCNPJ(QStringLiteral("33456127000179"), QStringLiteral("MG"), 1), 0);
        // A reference, not a copy: it shows what the last consultation left in the object and is
        // valid as long as sefaz is.
        const TXMLCadastro& c = sefaz.XMLCadastro;
        QCOMPARE(c.SituacaoCadastro, QStringLiteral("1"));
        QCOMPARE(c.MotivoRetorno, QStringLiteral("Consulta cadastro com uma ocorrência"));
        QCOMPARE(c.Nome, QStringLiteral("DISTRIBUIDORA DE CARNES TRIÂNGULO LTDA"));
        QCOMPARE(c.Fantasia, QStringLiteral("DIST. TRIÂNGULO"));
        QCOMPARE(c.CNPJ, QStringLiteral("33456127000179"));
        QCOMPARE(c.IE, QStringLiteral("7023481560087"));
        QCOMPARE(c.Endereco, QStringLiteral("RODOVIA BR-050 KM 68, GALPÃO 3"));
        // The house number is text, since S/N is a legitimate value.
        QCOMPARE(c.Numero, QStringLiteral("S/N"));
        QCOMPARE(c.Bairro, QStringLiteral("DISTRITO INDUSTRIAL"));
        QCOMPARE(c.Cidade, QStringLiteral("UBERLÂNDIA"));
        QCOMPARE(c.UF, QStringLiteral("MG"));
        QCOMPARE(c.CEP, QStringLiteral("38402-336"));
        QCOMPARE(c.RegimeApuracao, QStringLiteral("NORMAL - REGIME PERIÓDICO DE APURAÇÃO"));
        QCOMPARE(c.CNAE, QStringLiteral("4632001"));
        // The fields above are decoded one by one, while XML still starts with the declaration of
        // the reply as received.
        QVERIFY(c.XML.startsWith(QStringLiteral("<?xml")));
    }

    // Without a city name (or with "-") the municipality code names it, in the reply's state.
    void cidadePeloCodigo_data() {
        QTest::addColumn<QString>("xMun");
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QString>("esperado");
        // A null QString adds nothing to the body, so the reply has no xMun element at all.
        QTest::newRow("sem xMun") << QString() << "SP"
                                  << "BARRETOS";
        // A dash counts as no name. The same code 3505500 gives BARRETOS for SP and BARRETOS DO
        // NORTE for MG, so the lookup needs the state as well as the code.
        QTest::newRow("xMun traço") << "<xMun>-</xMun>"
                                    << "MG"
                                    << "BARRETOS DO NORTE";
        // A name in the reply wins, even though the code would lead to BARRETOS.
        QTest::newRow("xMun presente") << "<xMun>OLIMPIA</xMun>"
                                       << "SP"
                                       << "OLIMPIA";
        // The code has no municipality under GO. The city stays empty rather than being borrowed
        // from another state.
        QTest::newRow("código de outra UF") << QString() << "GO"
                                            << "";
    }
    void cidadePeloCodigo() {
        QFETCH(QString, xMun);
        QFETCH(QString, uf);
        QFETCH(QString, esperado);
        // The state goes into the reply as well as into the request, because the reply's state is
        // the one used for the lookup.
        const QByteArray corpo = ("<retConsCad><infCons><cStat>111</cStat><infCad><UF>" + uf +
                                  "</UF><cSit>1</cSit>"
                                  "<ender><cMun>3505500</cMun>" +
                                  xMun + "<CEP>1478</CEP></ender></infCad></infCons></retConsCad>")
                                     .toUtf8();
        servidor.definirTratador([corpo](const Requisicao&) { return respostaXml(corpo); });
        TF_SEFAZ sefaz;
        QCOMPARE(sefaz.ConsultaCNPJ(QStringLiteral("33456127000179"), uf, 1), 0);
        QCOMPARE(sefaz.XMLCadastro.Cidade, esperado);
        // A CEP of four digits gets the dash all the same: 1478 becomes "1478-".
        QCOMPARE(sefaz.XMLCadastro.CEP, QStringLiteral("1478-"));
    }

    // The latest history entry decides: by date first, then by id when dates are equal. A customer
    // without entries gives "N".
    void situacaoBloqueio_data() {
        QTest::addColumn<double>("cliente");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sem histórico") << 406.0 << "N";
        QTest::newRow("mesma data: o maior id") << 407.0 << "D";
        QTest::newRow("a data mais recente") << 408.0 << "B";
    }
    void situacaoBloqueio() {
        QFETCH(double, cliente);
        QFETCH(QString, esperado);
        // Ids are set by hand because the result depends on them. For 407 both dates are equal, so
        // 9002 wins over 9001 and gives D. For 408 the later date of 9003 beats the higher id 9004
        // and gives B. Entry 9005 has no date and must lose despite its id, although PostgreSQL
        // puts nulls first in a descending sort.
        banco->admin(QStringLiteral(
            "insert into vorta_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, tipo, "
            "codigo_cliente) values "
            "(9001, '2024-05-01 10:00', 'B', 407), (9002, '2024-05-01 10:00', 'D', 407),"
            "(9003, '2024-05-02 10:00', 'B', 408), (9004, '2024-05-01 10:00', 'D', 408),"
            "(9005, null, 'D', 408)"));
        QCOMPARE(ConsultaClienteSefaz::SituacaoBloqueioCliente(cliente), esperado);
    }

    // The walk over a load: who is consulted, what each order gets, what is recorded.
    void consultaRomaneio() {
        // Line breaks in the reply are stored as CR LF.
        servidor.definirTratador([this](const Requisicao& r) {
            // The peer's normal answer is kept and bare line feeds are put around infCons, so that
            // the stored file can show whether they were converted.
            Resposta resposta = peer.responder(r);
            resposta.corpo.replace("<infCons>", "\n<infCons>\n");
            return resposta;
        });
        ConsultaClienteSefaz c;
        QString rotulo;
        int maximo = 0, avancos = 0;
        c.aoRotulo = [&](const QString& t) { rotulo = t; };
        c.aoIniciarProgresso = [&](int m) { maximo = m; };
        c.aoAvancarProgresso = [&] { ++avancos; };
        // Returns when the whole load has been concluded, so the results can be checked right
        // after it.
        c.ConsultaPedidosRomaneio(9001);

        // Order 90013 counts as enabled although its customer was not asked about. Customer 404
        // was blocked by init(), so 90014 is shown as blocked without a consultation. Order 90015
        // belongs to the load but does not enter the walk.
        QCOMPARE(
            linhas(c),
            QStringList(
                {kBorda,
                 QStringLiteral(
                     "| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |"),
                 kBorda,
                 QStringLiteral(
                     "|   90011|     401-BOA COMPRA            | HABILITADO      |     NÃO    |"),
                 QStringLiteral(
                     "|   90012|     402-CASA SAO JORGE DE TODO| BLOQUEADO       |     SIM    |"),
                 QStringLiteral(
                     "|   90013|     403-                      | HABILITADO      |     NÃO    |"),
                 QStringLiteral(
                     "|   90014|     404-PAMPA GRILL           | NAO CONSULTADO  |     SIM    |"),
                 kBorda}));
        // The first three lines are border, head and border, so the orders start at index 3.
        QCOMPARE(c.linhas[3].cor, Cor::Verde);
        QCOMPARE(c.linhas[4].cor, Cor::Vermelho);
        QCOMPARE(c.linhas[6].cor, Cor::Vermelho);
        QCOMPARE(rotulo, QStringLiteral("Consultando o Romaneio... 9001"));
        // Progress is counted in orders, not in requests: four steps, though two customers were
        // asked about.
        QCOMPARE(maximo, 4);
        QCOMPARE(avancos, 4);
        QVERIFY(c.bloqueado);
        // Blocked customers are joined by a carriage return: 402, blocked during this walk, and
        // 404, blocked before it.
        QCOMPARE(c.sMsg, QStringLiteral("402\r404"));
        // Order 90014 reads NAO CONSULTADO, yet it is not counted here. The counter is for
        // consultations that were due and failed, and an existing block already keeps the load
        // from being released.
        QCOMPARE(c.qtdeNaoConsultado, 0);

        // Only the company customers not already blocked reached the service (at the same time,
        // so in either order).
        QStringList consultados;
        for (const Requisicao& r : servidor.requisicoes())
            consultados << r.caminho.section(QStringLiteral("CNPJConsCad="), 1);
        // Sorted because the arrival order of two simultaneous requests is not fixed.
        consultados.sort();
        QCOMPARE(consultados, QStringList({QStringLiteral("12736458000192&UF=SP"),
                                           QStringLiteral("71092846000147&UF=MT")}));

        // A dash stands for null. 90014 keeps it because its customer was already blocked, and
        // 90015 because it was not part of the walk.
        QCOMPARE(valor(QStringLiteral("select string_agg(sequencial_pedido || '=' || "
                                      "coalesce(situacao_sefaz_expedicao, '-'), "
                                      "',' order by sequencial_pedido) from vorta_ven.pedido where "
                                      "sequencial_romaneio = 9001"))
                     .toString(),
                 QStringLiteral("90011=H,90012=B,90013=H,90014=-,90015=-"));

        db::Query o(
            db::kDataBase,
            QStringLiteral(
                "select codigo_cliente, tipo_consulta, tipo_ocorrencia, historico, usuario, "
                "arquivo, nome_arquivo, "
                "data = data_criacao and data > localtimestamp - interval '1 minute' as agora "
                "from vorta_fin.ocorrencia_cliente order by codigo_cliente"));
        o.exec();
        const QString hoje = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
        // The query sorts by customer, so the pairs must be listed in ascending order. Customers
        // 403 and 404 were not consulted and leave no occurrence, which the check after the loop
        // confirms.
        for (const auto& [cliente, cnpj] :
             {std::pair{401, "12736458000192"}, std::pair{402, "71092846000147"}}) {
            QVERIFY(o.next());
            QCOMPARE(o.value(0).toInt(), cliente);
            QCOMPARE(o.value(1).toString(), QStringLiteral("Z"));
            QCOMPARE(o.value(2).toInt(), 0);
            QCOMPARE(o.value(3).toString(), QStringLiteral("Consulta Automática Sefaz"));
            QCOMPARE(o.value(4).toString(), QStringLiteral("EXPEDICAO_TESTE"));
            const QString arquivo = o.value(5).toString();
            QVERIFY(arquivo.contains(QStringLiteral("\r\n<infCons>\r\n")));
            // The two counts are equal only if each line feed has a carriage return before it, so
            // no bare one is left.
            QCOMPARE(arquivo.count(QLatin1Char('\n')), arquivo.count(QStringLiteral("\r\n")));
            // The file name is the CNPJ followed by the day as ddMMyyyy and the extension.
            QCOMPARE(o.value(6).toString(), QLatin1String(cnpj) + hoje + QStringLiteral(".xml"));
            QVERIFY(o.value(7).toBool());
        }
        QVERIFY(!o.next());

        // A customer the registry does not enable is blocked by the walk itself, with exactly one
        // history entry.
        db::Query b(db::kDataBase, QStringLiteral("select motivo, tipo, usuario, tipo_motivo from "
                                                  "vorta_fin.historico_bloqueio_cliente "
                                                  "where codigo_cliente = 402"));
        QVERIFY(b.exec().next());
        QCOMPARE(b.value(0).toString(), QStringLiteral("NEGATIVADO - INATIVO NA SEFAZ"));
        QCOMPARE(b.value(1).toString(), QStringLiteral("B"));
        QCOMPARE(b.value(2).toString(), QStringLiteral("EXPEDICAO_TESTE"));
        QCOMPARE(b.value(3).toInt(), 7);
        QVERIFY(!b.next());
        QCOMPARE(ConsultaClienteSefaz::SituacaoBloqueioCliente(402), QStringLiteral("B"));
    }

    // A load shipped from "M" consults only the orders shipped from "L".
    void localDeExpedicao() {
        ConsultaClienteSefaz c;
        c.ConsultaPedidosRomaneio(9002);
        // Three lines of head, one order and the closing border: a single order of this load was
        // consulted.
        QCOMPARE(c.linhas.size(), 5);
        QVERIFY(c.linhas[3].texto.startsWith(QStringLiteral("|   90021|")));
        QVERIFY(!c.bloqueado);
    }

    // Whatever keeps the registry from judging the customer: the order is not consulted, not
    // released, and recorded as such (with the reply, when there was one).
    void naoConsultado_data() {
        // The four cases fail at different points but must leave the same traces. comArquivo is
        // true where a reply arrived, whatever it said.
        QTest::addColumn<int>("caso");
        QTest::addColumn<bool>("comArquivo");
        QTest::newRow("serviço fora do ar") << 0 << false;
        QTest::newRow("exceção do serviço") << 1 << true;
        QTest::newRow("cStat não julgado") << 2 << true;
        QTest::newRow("sem parâmetros do eDoc") << 3 << false;
    }
    void naoConsultado() {
        QFETCH(int, caso);
        QFETCH(bool, comArquivo);
        if (caso == 0) apontarServico(portaFechada());
        servidor.definirTratador([caso](const Requisicao&) {
            return respostaXml(caso == 1 ? QByteArray("EXCEPTION|Falha no certificado;")
                                         : retorno("656", {}));
        });
        // Takes the parameters away through the company of the session. It is set back right after
        // the walk and before the checks, so a failing check cannot leave it changed.
        if (caso == 3)
            db::executar(db::kDataBase, QStringLiteral("select vorta.pkg_vorta_set_empresa(2)"));
        ConsultaClienteSefaz c;
        c.ConsultaPedidosRomaneio(9004);
        if (caso == 3)
            db::executar(db::kDataBase, QStringLiteral("select vorta.pkg_vorta_set_empresa(1)"));
        // value() returns an empty line when the table is shorter than expected, so the check
        // fails with a message instead of running past the end.
        QCOMPARE(c.linhas.value(3).texto,
                 QStringLiteral(
                     "|   90041|     401-BOA COMPRA            | NAO CONSULTADO  |     NÃO    |"));
        // The line has neither the green of an enabled customer nor the red of a blocked one. Not
        // being able to ask is no reason to block, so bloqueado stays false as well.
        QCOMPARE(c.linhas.value(3).cor, Cor::Padrao);
        QCOMPARE(c.qtdeNaoConsultado, 1);
        QVERIFY(!c.bloqueado);
        // N marks an order whose consultation failed, as opposed to null for one that was not
        // attempted.
        QCOMPARE(valor(QStringLiteral("select situacao_sefaz_expedicao from vorta_ven.pedido where "
                                      "sequencial_pedido = 90041"))
                     .toString(),
                 QStringLiteral("N"));
        db::Query o(
            db::kDataBase,
            QStringLiteral(
                "select historico, arquivo, nome_arquivo from vorta_fin.ocorrencia_cliente"));
        QVERIFY(o.exec().next());
        QCOMPARE(o.value(0).toString(),
                 QStringLiteral(
                     "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por "
                     "problemas com conexão na Internet."));
        // File and file name go together: both are null when no reply came, and both are filled
        // when one did.
        QCOMPARE(o.value(1).isNull(), !comArquivo);
        QCOMPARE(o.value(2).isNull(), !comArquivo);
        QVERIFY(!o.next());
    }

    // A service that never answers: the customers are consulted a few at a time, so a load
    // costs about one time-out per round instead of one per customer; each CNPJ is asked once.
    void consultaSimultanea() {
        servidor.definirTratador([](const Requisicao&) {
            Resposta r;
            r.semResposta = true;
            return r;
        });
        ConsultaClienteSefaz c;
        // Long enough for the first four requests to arrive before the first of them times out,
        // which the check on the arrivals relies on.
        c.sefaz().tempoLimiteMs = 1000;
        int concluidos = 0;
        c.aoAvancarProgresso = [&] { ++concluidos; };
        QList<int> concluidosAoChegar;  // orders concluded when each request reached the server
        // Owns the connection below. It is declared after the variables the lambda refers to and
        // so is destroyed before them, which disconnects the lambda in time; the server lives on
        // into the next tests.
        QObject contexto;
        connect(&servidor, &sim::ServidorHttp::requisicaoRecebida, &contexto,
                [&] { concluidosAoChegar << concluidos; });
        c.ConsultaPedidosRomaneio(9005);

        // Four requests open at the server at once, and never more.
        QCOMPARE(concluidosAoChegar.size(), 6);
        // The first four requests arrive while no order has been concluded, so they are open
        // together.
        QCOMPARE(concluidosAoChegar.mid(0, 4), QList<int>({0, 0, 0, 0}));
        // When request k arrives, k + 1 have been sent and at most 4 may be open, so at least k +
        // 1 - 4 orders must be concluded. For the fifth request, k = 4, that is 1, and for the
        // sixth it is 2.
        for (int k = 4; k < concluidosAoChegar.size(); ++k)
            QVERIFY2(concluidosAoChegar[k] >= k + 1 - 4, qPrintable(QString::number(k)));

        // Seven orders from six requests: two orders share a CNPJ, and the one answer concludes
        // both.
        QCOMPARE(concluidos, 7);
        QCOMPARE(c.qtdeNaoConsultado, 7);
        QVERIFY(!c.bloqueado);
        // Three lines of head, seven orders and the closing border.
        QCOMPARE(c.linhas.size(), 11);
        // The table keeps the orders' sequence, whatever order the replies came in.
        for (int i = 0; i < 7; ++i) {
            QVERIFY(c.linhas[3 + i].texto.startsWith(QStringLiteral("|   9005%1|").arg(i + 1)));
            QVERIFY(
                c.linhas[3 + i].texto.endsWith(QStringLiteral("| NAO CONSULTADO  |     NÃO    |")));
        }
        QCOMPARE(c.linhas.constLast().texto, kBorda);
        QCOMPARE(valor(QStringLiteral("select string_agg(distinct situacao_sefaz_expedicao, ',') "
                                      "from vorta_ven.pedido where sequencial_romaneio = 9005"))
                     .toString(),
                 QStringLiteral("N"));
        // Occurrences are recorded per order, so the two orders that share a request have one
        // each.
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_fin.ocorrencia_cliente")).toInt(),
                 7);
    }

    // Two orders of a customer the registry does not enable: asked once, blocked once; the
    // second order finds the customer blocked, as the first left it.
    void mesmoClienteEmDoisPedidos() {
        ConsultaClienteSefaz c;
        c.ConsultaPedidosRomaneio(9006);
        // Three orders but two customers, hence two requests.
        QCOMPARE(servidor.requisicoes().size(), 2);
        QCOMPARE(
            linhas(c).mid(3, 3),
            QStringList(
                {QStringLiteral(
                     "|   90061|     402-CASA SAO JORGE DE TODO| BLOQUEADO       |     SIM    |"),
                 QStringLiteral(
                     "|   90062|     401-BOA COMPRA            | HABILITADO      |     NÃO    |"),
                 QStringLiteral("|   90063|     402-CASA SAO JORGE DE TODO| NAO CONSULTADO  "
                                "|     SIM    |")}));
        // The message lists blocked orders by customer, so 402 appears once for each of its two
        // orders.
        QCOMPARE(c.sMsg, QStringLiteral("402\r402"));
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_fin.historico_bloqueio_cliente "
                                      "where codigo_cliente = 402"))
                     .toInt(),
                 1);
        // 90063 stays null: when its turn comes, the customer is already blocked and there is
        // nothing left to ask.
        QCOMPARE(valor(QStringLiteral("select string_agg(sequencial_pedido || '=' || "
                                      "coalesce(situacao_sefaz_expedicao, '-'), "
                                      "',' order by sequencial_pedido) from vorta_ven.pedido where "
                                      "sequencial_romaneio = 9006"))
                     .toString(),
                 QStringLiteral("90061=B,90062=H,90063=-"));
    }

    // Cancelling stops at once: what is in flight is abandoned and every order left counts as
    // not consulted; nothing more is asked.
    void cancelamento() {
        servidor.definirTratador([](const Requisicao&) {
            Resposta r;
            r.semResposta = true;
            return r;
        });
        ConsultaClienteSefaz c;
        // Far beyond the length of the test, so a time-out cannot conclude an order before the
        // cancellation does.
        c.sefaz().tempoLimiteMs = 60000;
        int concluiu = 0;
        c.aoConcluir = [&] { ++concluiu; };
        // Starts the walk and returns at once, unlike ConsultaPedidosRomaneio(). The requests
        // advance only while the event loop runs.
        c.iniciarConsulta(9005);
        QVERIFY(c.consultando());
        // Runs the event loop until the first round of requests is at the server, so that there is
        // something in flight to cancel.
        QTRY_COMPARE(servidor.requisicoes().size(), ConsultaClienteSefaz::kConsultasSimultaneas);
        QCOMPARE(c.linhas.size(), 3);  // the head only

        // The checks below follow without another turn of the event loop, so the cancellation must
        // be complete on return: state, table, database and the single call of aoConcluir.
        c.cancelar();
        QVERIFY(!c.consultando());
        QCOMPARE(concluiu, 1);
        QCOMPARE(c.qtdeNaoConsultado, 7);
        QCOMPARE(c.linhas.size(), 11);
        for (int i = 3; i < 10; ++i)
            QVERIFY(c.linhas[i].texto.endsWith(QStringLiteral("| NAO CONSULTADO  |     NÃO    |")));
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.pedido "
                                      "where sequencial_romaneio = 9005 "
                                      "and situacao_sefaz_expedicao = 'N'"))
                     .toInt(),
                 7);
        // Gives late events a chance to arrive. An abandoned request must not start the next one
        // or report the end a second time.
        QTest::qWait(100);
        QCOMPARE(servidor.requisicoes().size(), ConsultaClienteSefaz::kConsultasSimultaneas);
        QCOMPARE(concluiu, 1);
    }

    // The window answers while the service does not: it shows the progress, and the operator
    // can cancel and read the table, or close it at once.
    void janelaDuranteConsulta_data() {
        QTest::addColumn<bool>("fechar");
        QTest::newRow("cancelar") << false;
        QTest::newRow("fechar") << true;
    }
    void janelaDuranteConsulta() {
        QFETCH(bool, fechar);
        // Only the fourth customer (409) is answered.
        servidor.definirTratador([](const Requisicao& r) {
            Resposta resposta = respostaXml(retorno("111", bloco("1", "1", "SUL")));
            // The fourth customer is answered while the others hang, which gives exactly one step
            // of progress to wait for.
            resposta.semResposta =
                !r.caminho.contains(QStringLiteral("CNPJConsCad=45120987000166"));
            return resposta;
        });
        TF_ExpedicaoNovoConsultaClienteSefaz janela;
        janela.logica().sefaz().tempoLimiteMs = 60000;
        InteracaoRoteirizada roteiro;
        // Start values that a working window does not produce. If the wait below fails, the dialog
        // function returns early and the checks on them report it.
        int progresso = -1, maximo = -1;
        bool cancelavel = false, aberta = false;
        QString tabela;
        // Runs in place of the dialog's modal execution and plays the operator. What it sees is
        // copied into the variables above and checked after the window has ended.
        roteiro.aoExibir = [&](QDialog& d) {
            d.show();
            // The window keeps taking events while the others hang.
            if (!QTest::qWaitFor([&] { return janela.barraProgressoConsulta->value() == 1; }, 5000))
                return int(QDialog::Rejected);
            progresso = janela.barraProgressoConsulta->value();
            maximo = janela.barraProgressoConsulta->maximum();
            cancelavel = janela.B_Cancelar->isEnabled();
            if (fechar) {
                // Closing the window with requests still open has to end the walk just as
                // cancelling does; the checks after the call are the same for both rows.
                d.reject();
            } else {
                janela.B_Cancelar->trigger();
                // Cancelling ends the consultation but not the window, so the operator can still
                // read the table.
                aberta = d.isVisible();
                tabela = janela.redtResultado->toPlainText();
                d.accept();
            }
            return d.result();
        };
        janela.gerenciaConsultaClienteSefaz(9005);
        QCOMPARE(progresso, 1);
        QCOMPARE(maximo, 7);
        QVERIFY(cancelavel);
        QVERIFY(!janela.B_Cancelar->isEnabled());
        // Six of the seven orders were left without an answer; the one already concluded is not
        // counted.
        QCOMPARE(janela.qtdeNaoConsultado(), 6);
        QVERIFY(!janela.bloqueado());
        // A verdict reached before the cancellation is kept and not overwritten with N.
        QCOMPARE(valor(QStringLiteral("select situacao_sefaz_expedicao from vorta_ven.pedido "
                                      "where sequencial_pedido = 90054"))
                     .toString(),
                 QStringLiteral("H"));
        if (!fechar) {
            QVERIFY(aberta);
            QVERIFY(tabela.contains(QStringLiteral(
                "|   90054|     409-FRIGO SUL             | HABILITADO      |     NÃO    |")));
            QVERIFY(tabela.endsWith(kBorda));
        }
    }

    // A failing statement of one order is shown and the walk goes on; that order is not released.
    void erroDeUmPedido() {
        // The constraint makes the database refuse the occurrence of customer 401, which provokes
        // an error in the middle of that order's work.
        banco->admin(
            QStringLiteral("alter table vorta_fin.ocorrencia_cliente add constraint sem_401 "
                           "check (codigo_cliente <> 401)"));
        ConsultaClienteSefaz c;
        c.ConsultaPedidosRomaneio(9001);
        // Dropped before the checks, because a failing check returns at once and the constraint
        // would stay for the following tests.
        banco->admin(
            QStringLiteral("alter table vorta_fin.ocorrencia_cliente drop constraint sem_401"));
        // The error text takes the place of the order's own line, so the next order still appears
        // at index 4.
        QCOMPARE(c.linhas.value(3).texto, QStringLiteral("***ERRO NA CONSULTA A SEFAZ***"));
        QCOMPARE(c.linhas.value(3).cor, Cor::Vermelho);
        QVERIFY(c.linhas.value(4).texto.startsWith(QStringLiteral("|   90012|")));
        // The failed order counts as not consulted, which is what keeps the load from being
        // released without a question.
        QCOMPARE(c.qtdeNaoConsultado, 1);
        // Nothing of the failed order was kept.
        QVERIFY(valor(QStringLiteral("select situacao_sefaz_expedicao from vorta_ven.pedido where "
                                     "sequencial_pedido = 90011"))
                    .isNull());
    }

    void semPedidosParaConsultar() {
        ConsultaClienteSefaz c;
        c.ConsultaPedidosRomaneio(9003);
        // A load with nothing to consult gives this single line, without head or borders.
        QCOMPARE(linhas(c), QStringList{QStringLiteral("NÃO EXISTEM PEDIDOS PARA CONSULTAR")});
        QCOMPARE(c.ExistePedidoParaConsulta(9003), 0.0);
        // Four, not five: order 90015 of this load is not among those to consult, in line with the
        // four rows of consultaRomaneio().
        QCOMPARE(c.ExistePedidoParaConsulta(9001), 4.0);
    }

    void validarPedidosSemConsulta_data() {
        QTest::addColumn<int>("permissao");  // -1: no employee row
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("sem funcionário") << -1 << QString() << false;
        QTest::newRow("sem permissão") << 0 << QString() << false;
        QTest::newRow("permissão e login") << 1 << QString::fromLatin1(BancoTeste::kSenha) << true;
        QTest::newRow("permissão, senha errada") << 1 << QStringLiteral("errada") << false;
    }
    // Permission is checked before the login. Without it a warning appears and the login window is
    // not shown; with it the password decides.
    void validarPedidosSemConsulta() {
        QFETCH(int, permissao);
        QFETCH(QString, senha);
        QFETCH(bool, esperado);
        // An employee row with permission 0 and no row at all must lead to the same refusal.
        if (permissao >= 0)
            banco->admin(
                QStringLiteral(
                    "insert into vorta_rh.funcionario (codigo_funcionario, nome, username, "
                    "libera_pedido_sem_sintegra) values (1, 'Conferente', 'EXPEDICAO_TESTE', ?)"),
                {permissao});
        InteracaoRoteirizada roteiro;
        roteiro.aoExibir = [&](QDialog& d) {
            // The cast to a reference throws if a window other than the login is shown, so a wrong
            // window cannot pass unnoticed.
            auto& login = dynamic_cast<TF_VerificacaoUsuario&>(d);
            login.Edit_Usuario->setText(QString::fromLatin1(BancoTeste::kUsuario));
            login.Edit_Senha->setText(senha);
            login.VerificaSenhaBanco();
            // A wrong password does not accept the dialog. It is then rejected here, as an
            // operator giving up would do, so that the caller gets an answer.
            if (d.isVisible() || d.result() != QDialog::Accepted) d.reject();
            return d.result();
        };
        QCOMPARE(ConsultaClienteSefaz::validarPedidosSemConsulta(), esperado);
        if (permissao == 1) {
            QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Login")});
        } else {
            QVERIFY(roteiro.janelas.isEmpty());
            QCOMPARE(roteiro.textos(),
                     QStringList{QStringLiteral("Usuário sem permissão para Liberar Romaneio")});
            QCOMPARE(roteiro.mensagens[0].tipo, TipoMensagem::Aviso);
        }
    }

    // What the load list gets back for a load, with the window really shown.
    void liberacaoDoRomaneio() {
        // Records the windows, messages and questions that the code brings up and lets the script
        // below answer for the operator.
        InteracaoRoteirizada roteiro;
        QString tabela;
        roteiro.aoExibir = [&](QDialog& d) {
            d.show();
            // The window is created inside ConsultaSefazLiberaRomaneio(), so the table can only be
            // reached through its object name.
            auto* resultado = d.findChild<QTextEdit*>(QStringLiteral("redtResultado"));
            // The third border closes the table, so the window is accepted only after the walk has
            // ended. If it does not come within 5 seconds, the placeholder text makes the check on
            // the table fail.
            const bool terminou =
                QTest::qWaitFor([&] { return resultado->toPlainText().count(kBorda) == 3; }, 5000);
            tabela = terminou ? resultado->toPlainText() : QStringLiteral("(sem tabela)");
            d.accept();
            return int(QDialog::Accepted);
        };
        QVERIFY(!ConsultaSefazLiberaRomaneio(9001));
        QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Consulta Cliente Sefaz")});
        QVERIFY(tabela.contains(QStringLiteral(
            "|   90012|     402-CASA SAO JORGE DE TODO| BLOQUEADO       |     SIM    |")));
        // The blocked customers follow the sentence after a carriage return, in the format of
        // sMsg. A blocked customer ends the matter: there is no question and no login.
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (9001) possui "
                                            "Cliente(s) Bloqueado(s). \r402\r404")});
        QCOMPARE(roteiro.mensagens[0].tipo, TipoMensagem::Erro);

        // Nothing to consult: no window, nothing asked.
        InteracaoRoteirizada semConsulta;
        // Having no order to consult releases the load and does not count as a failed
        // consultation.
        QVERIFY(ConsultaSefazLiberaRomaneio(9003));
        QVERIFY(semConsulta.janelas.isEmpty() && semConsulta.textos().isEmpty());

        // All enabled: the load goes on.
        InteracaoRoteirizada liberado;
        QVERIFY(ConsultaSefazLiberaRomaneio(9004));
        QCOMPARE(liberado.janelas, QStringList{QStringLiteral("Consulta Cliente Sefaz")});
        QVERIFY(liberado.perguntas.isEmpty());
    }

    // Orders not consulted: the operator is asked, then permission and login decide.
    void liberacaoSemConsulta() {
        apontarServico(portaFechada());
        const QString pergunta = QStringLiteral(
            "Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio "
            "para Expedição?");
        {
            InteracaoRoteirizada roteiro;
            // The operator answers no. No employee exists yet, so a permission check would have
            // shown its warning; the absence of messages proves the answer ends the matter first.
            roteiro.respostas = {false};
            QVERIFY(!ConsultaSefazLiberaRomaneio(9004));
            QCOMPARE(roteiro.perguntas, QStringList{pergunta});
            QVERIFY(roteiro.textos().isEmpty());
        }
        banco->admin(QStringLiteral(
            "insert into vorta_rh.funcionario (codigo_funcionario, nome, username, "
            "libera_pedido_sem_sintegra) values (1, 'Conferente', 'EXPEDICAO_TESTE', 1)"));
        InteracaoRoteirizada roteiro;
        roteiro.respostas = {true};
        roteiro.aoExibir = [](QDialog& d) {
            // Two windows pass through this function, so the cast is to a pointer, which is null
            // for the consultation window instead of throwing.
            auto* login = dynamic_cast<TF_VerificacaoUsuario*>(&d);
            if (!login) return int(QDialog::Accepted);  // the consultation window
            login->Edit_Usuario->setText(QString::fromLatin1(BancoTeste::kUsuario));
            login->Edit_Senha->setText(QString::fromLatin1(BancoTeste::kSenha));
            login->VerificaSenhaBanco();
            return login->result();
        };
        QVERIFY(ConsultaSefazLiberaRomaneio(9004));
        // The order matters: the consultation comes first, and the login is asked for once it has
        // failed and the operator has said yes.
        QCOMPARE(roteiro.janelas,
                 QStringList({QStringLiteral("Consulta Cliente Sefaz"), QStringLiteral("Login")}));
    }
};

// Generates main() with a QApplication, which the windows shown in these tests need. The moc file
// has to be included after the class because the class is declared in this source file and not in
// a header.
QTEST_MAIN(TstSefaz)
#include "tst_sefaz.moc"
