/*
 * Sends JSON over HTTP to services whose address and credentials are stored in
 * vorta_mat.integracao_api, and records attempts in vorta_mat.integracao_log over a database
 * session of its own. On the main path RequestJson() gets the address from DadosAPI(), waits in
 * Enviar() for the answer, checks its shape and has GravaLogIntegracao() store the outcome. A
 * refusal by HTTP status is returned as text, whereas network failures and malformed answers are
 * logged and thrown as ModuleError. RequestJson() and RegistraFalha() must set nomeApi_ before
 * logging, because GravaLogIntegracao() uses it to find the resource.
 */
#include "integrations/Conexao.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>
#include <QUrl>
#include <QUuid>

#include "base/DataModuleLibrary.h"
#include "base/Guard.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace expedicao {

using db::ModuleError;
using db::Query;

namespace {

// A failure of the exchange itself (no usable answer): the network layer's message, and whether
// the service refused the connection (logged under the socket layer's code 10061).
struct FalhaRede : ModuleError {
    FalhaRede(const QString& texto, bool recusada) : ModuleError(texto), recusada(recusada) {}
    bool recusada;
};

// These codes go into the log's classification when an attempt ends in an exception. 10061 has a
// case of its own in classificar(), while 404 falls in its 300 to 414 range and is stored as
// pending on the client side.
constexpr int kStatusRecusada = 10061;
constexpr int kStatusFalha = 404;

// situacao and resolve go to the log row, ultimaMensagem to the resource row. A resolve of 1 marks
// the attempt as open until a later one with the same resource, operation and key sets it to 0.
struct Classificacao {
    QString situacao;
    QString ultimaMensagem;
    int resolve;
};

// Stored texts of the log: data read by the integration console, not translated.
Classificacao classificar(int status) {
    // Statuses outside the listed ranges reach the last return: 422, for example, is stored as
    // "ERRO DESCONHECIDO" and stays open.
    if (status >= 200 && status <= 299)
        return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0};
    if (status >= 300 && status <= 414)
        return {QStringLiteral("Integração Pendente (Cliente)"),
                QStringLiteral("Integração com pendências"), 1};
    if (status >= 500 && status <= 511)
        return {QStringLiteral("Integração Pendente (Servidor)"),
                QStringLiteral("Integração com pendências"), 1};
    if (status == kStatusRecusada)
        return {QStringLiteral("Conexão Recusada (Servidor não está online)"),
                QStringLiteral("Não Houve Integração"), 1};
    return {QStringLiteral("ERRO DESCONHECIDO"), QStringLiteral("Integração com pendências"), 1};
}

// Only the first letter counts, so "I" and "INSERT" both give POST. Other letters give an empty
// method, which RequestJson() takes as nothing to send.
QByteArray metodoHttp(const QString& letra) {
    if (letra.startsWith(QLatin1Char('I'))) return "POST";
    if (letra.startsWith(QLatin1Char('U'))) return "PUT";
    if (letra.startsWith(QLatin1Char('D'))) return "DELETE";
    return {};
}

// The message of an answer may be any JSON type. Strings come back without quotes, objects and
// arrays as compact JSON, so {"a":1} stays {"a":1}, and null or a missing value becomes an empty
// string.
QString textoDoValor(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    if (v.isUndefined() || v.isNull()) return {};
    return v.toVariant().toString();
}

// Local time of the workstation, in a form that the SQL casts to timestamp can read.
QString agoraEstacao() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

// A key that is missing, not a number, zero or negative leaves the default of TemposIntegracao in
// place: "abc" fails the conversion and "0" fails the range test.
TemposIntegracao TemposIntegracao::configurados() {
    QSettings ini(ConfiguracaoModulo::arquivo(), QSettings::IniFormat);
    TemposIntegracao t;
    bool ok = false;
    const int conexao = ini.value(QStringLiteral("integracao/tempo_conexao_ms")).toInt(&ok);
    if (ok && conexao > 0) t.conexaoMs = conexao;
    const int leitura = ini.value(QStringLiteral("integracao/tempo_leitura_ms")).toInt(&ok);
    if (ok && leitura > 0) t.leituraMs = leitura;
    return t;
}

struct TConexao::DadosApi {
    QString url;  // without one trailing "/"
    QString usuario;
    QString senha;
};

// A status of 0 means that no HTTP status was received or that nothing was sent.
struct TConexao::RespostaHttp {
    int status = 0;
    QByteArray razao;
    QByteArray corpo;
};

// The random suffix keeps the Qt connection names of several instances apart. The database session
// is not opened here but on the first call of Conexao().
TConexao::TConexao(QObject* parent)
    : QObject(parent),
      nomeConexao_(QStringLiteral("TConexao_") +
                   QUuid::createUuid().toString(QUuid::WithoutBraces)),
      idHTTP_(new QNetworkAccessManager(this)),
      tempos_(TemposIntegracao::configurados()) {
    setObjectName(QStringLiteral("TConexao"));
    // The service's address and credentials come from the database; a redirect would carry the
    // Authorization header to an address nobody configured.
    idHTTP_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

// The member handle must be emptied before removeDatabase(), since Qt expects no QSqlDatabase copy
// to be in use when a connection is removed.
TConexao::~TConexao() {
    if (conexao_.isValid()) {
        conexao_.close();
        conexao_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(nomeConexao_);
    }
}

// Opens the session on first use and again if it was closed. The old connection is removed first,
// because the new one is registered under the same name.
QSqlDatabase& TConexao::Conexao() {
    if (!conexao_.isValid() || !conexao_.isOpen()) {
        if (conexao_.isValid()) {
            conexao_ = QSqlDatabase();
            QSqlDatabase::removeDatabase(nomeConexao_);
        }
        conexao_ = abrirConexaoPropria(nomeConexao_);
    }
    return conexao_;
}

// The API name matches as a part of ia.nome without regard to case, so "abc" finds "XABC 2";
// DadosAPI() compares the whole name instead. strpos also takes % and _ literally, which LIKE
// would not, and nullif makes an empty url count as missing.
bool TConexao::RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso) {
    Query q(
        QString::fromLatin1(db::kDataBase),
        QStringLiteral(
            "select 1\n"
            "  from vorta_mat.integracao_recurso ir\n"
            "  join vorta_mat.integracao_api ia on ia.id_integracao_api = ir.id_integracao_api\n"
            " where upper(ir.nome_recurso) = upper(:NomeRecurso)\n"
            "   and nullif(ia.url, '') is not null\n"
            "   and strpos(upper(ia.nome), upper(:nomeApi)) > 0\n"
            " limit 1"));
    q.bind(QStringLiteral("NomeRecurso"), ANomeRecurso).bind(QStringLiteral("nomeApi"), ANomeApi);
    return q.exec().next();
}

// When several rows match, the lowest id wins, which keeps the answer stable between calls.
// Without a match the resource name itself serves as the service name.
QString TConexao::RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso) {
    Query q(
        QString::fromLatin1(db::kDataBase),
        QStringLiteral(
            "select ir.stored_procedure Servico\n"
            "  from vorta_mat.integracao_recurso ir\n"
            "  join vorta_mat.integracao_api ia on ia.id_integracao_api = ir.id_integracao_api\n"
            " where upper(ir.nome_recurso) = upper(:NomeRecurso)\n"
            "   and nullif(ia.url, '') is not null\n"
            "   and strpos(upper(ia.nome), upper(:nomeApi)) > 0\n"
            " order by ir.id_integracao_recurso\n"
            " limit 1"));
    q.bind(QStringLiteral("NomeRecurso"), ANomeRecurso).bind(QStringLiteral("nomeApi"), ANomeApi);
    if (!q.exec().next()) return ANomeRecurso;
    return q.value(0).toString();
}

// The reverse lookup of RetornaNomeServico(), with the same fallback: an unknown service name is
// returned unchanged.
QString TConexao::RetornaNomeRecurso(const QString& ANomeApi, const QString& ANomeServico) {
    // On the log's own session: the log must not depend on the state of the caller's transaction.
    Query q(
        Conexao(),
        QStringLiteral(
            "select ir.nome_recurso Recurso\n"
            "  from vorta_mat.integracao_recurso ir\n"
            "  join vorta_mat.integracao_api ia on ia.id_integracao_api = ir.id_integracao_api\n"
            " where upper(ir.stored_procedure) = upper(:NomeServico)\n"
            "   and nullif(ia.url, '') is not null\n"
            "   and strpos(upper(ia.nome), upper(:nomeApi)) > 0\n"
            " order by ir.id_integracao_recurso\n"
            " limit 1"));
    q.bind(QStringLiteral("NomeServico"), ANomeServico).bind(QStringLiteral("nomeApi"), ANomeApi);
    if (!q.exec().next()) return ANomeServico;
    return q.value(0).toString();
}

// Whatever does not start with D or I, the empty string included, counts as an update.
QString TConexao::RetornaOperacao(const QString& AOperacao) {
    if (AOperacao.startsWith(QLatin1Char('D'))) return QStringLiteral("delete");
    if (AOperacao.startsWith(QLatin1Char('I'))) return QStringLiteral("insert");
    return QStringLiteral("update");
}

// The word is stored as identificador and compared again when earlier attempts are closed.
// Changing one would leave open rows that carry the old word unmatched.
QString TConexao::PalavraOperacao(const QString& letra) {
    if (letra.startsWith(QLatin1Char('I'))) return QStringLiteral("INCLUSÃO");
    if (letra.startsWith(QLatin1Char('U'))) return QStringLiteral("ALTERAÇÃO");
    if (letra.startsWith(QLatin1Char('D'))) return QStringLiteral("EXCLUSÃO");
    if (letra.startsWith(QLatin1Char('G'))) return QStringLiteral("CONSULTA");
    return QStringLiteral("PATCH");
}

// Gives local failures the same status and message fields that are expected from a service, so
// callers can read both alike. errorCode is a fixed text; a real HTTP status, where there is one,
// goes into the message.
QString TConexao::RetornaJsonErro(const QString& mensagem) {
    JsonOrdenado erro = JsonOrdenado::objeto();
    erro.inserir(QStringLiteral("errorCode"), JsonOrdenado::texto(QStringLiteral("404")))
        .inserir(QStringLiteral("status"), JsonOrdenado::texto(QStringLiteral("Erro")))
        .inserir(QStringLiteral("message"), JsonOrdenado::texto(mensagem));
    return QString::fromUtf8(erro.serializar());
}

// Only the column is upper-cased, so nomeApi must already be in upper case, as RequestJson()
// passes it. Returns false both when no row matches and when the url is null or empty.
bool TConexao::DadosAPI(const QString& nomeApi, DadosApi& dados) {
    Query q(
        Conexao(),
        QStringLiteral("select id_integracao_api, nome,\n"
                       "       case when right(url, 1) = '/' then left(url, -1) else url end url,\n"
                       "       trim(usuario) usuario, trim(senha) senha\n"
                       "  from vorta_mat.integracao_api\n"
                       " where upper(nome) = :nome_api\n"
                       " order by id_integracao_api\n"
                       " limit 1"));
    q.bind(QStringLiteral("nome_api"), nomeApi);
    if (!q.exec().next()) return false;
    dados.url = q.value(QStringLiteral("url")).toString();
    dados.usuario = q.value(QStringLiteral("usuario")).toString();
    dados.senha = q.value(QStringLiteral("senha")).toString();
    return !dados.url.isEmpty();
}

// Blocks until the exchange ends and returns the answer for any HTTP status, 4xx and 5xx included.
// FalhaRede is thrown when the address is unusable, a time limit runs out or no usable answer
// arrives.
TConexao::RespostaHttp TConexao::Enviar(const QByteArray& metodo, const QString& endereco,
                                        const DadosApi& api, const QByteArray& corpo) {
    QUrl url(endereco);
    // Credentials travel only in the Authorization header, never inside the address (which
    // network error texts repeat).
    url.setUserInfo(QString());
    // Text without a scheme can still be a valid QUrl: "servidor/api" parses as a relative path,
    // so the scheme and host are tested separately.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        throw FalhaRede(tr("Endereço do serviço de integração inválido."), false);

    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setRawHeader("Content-Type", "application/json");
    req.setRawHeader("Content-Encoding", "UTF-8");
    req.setRawHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    req.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    // Basic authentication with the first request, not only after a challenge.
    req.setRawHeader("Authorization",
                     "Basic " + (api.usuario + QLatin1Char(':') + api.senha).toUtf8().toBase64());

    // sendCustomRequest() takes the verb as given and lets DELETE carry a body, so one call serves
    // all the methods.
    QNetworkReply* reply = idHTTP_->sendCustomRequest(req, metodo, corpo);
    QEventLoop espera;
    QTimer relogio;
    relogio.setSingleShot(true);
    // Tells which limit was running when the timer fired. It starts as Conexao and changes to
    // Leitura at the first sign that the request is on its way or being answered.
    enum class Fase { Conexao, Leitura } fase = Fase::Conexao;
    bool esgotou = false;

    // finished is also emitted after abort(), so the wait ends on the timeout path too.
    conectar(reply, &QNetworkReply::finished, &espera, [&espera] { espera.quit(); });
    // Restarting the timer on each signal makes leituraMs a limit on silence, not on the whole
    // exchange: with 1000 ms, signals at 900 and 1800 ms keep the request alive.
    const auto lendo = [&] {
        fase = Fase::Leitura;
        relogio.start(tempos_.leituraMs);
    };
    conectar(reply, &QNetworkReply::requestSent, &espera, lendo);
    // A report of zero bytes sent does not prove that a connection exists, so it must not end the
    // connection phase.
    conectar(reply, &QNetworkReply::uploadProgress, &espera, [&](qint64 enviados, qint64) {
        if (enviados > 0) lendo();
    });
    conectar(reply, &QNetworkReply::downloadProgress, &espera, lendo);
    conectar(reply, &QNetworkReply::metaDataChanged, &espera, lendo);
    // esgotou separates this abort from other network errors; the reply alone would only show a
    // cancelled operation.
    conectar(&relogio, &QTimer::timeout, &espera, [&] {
        esgotou = true;
        reply->abort();
    });
    // The same timer serves both phases: it first counts the connection limit, and lendo()
    // restarts it with the reading limit.
    relogio.start(tempos_.conexaoMs);
    // The window waits for the answer: no operator input reaches the module meanwhile.
    if (!reply->isFinished()) espera.exec(QEventLoop::ExcludeUserInputEvents);
    relogio.stop();

    RespostaHttp r;
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.razao = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    r.corpo = reply->readAll();
    const QNetworkReply::NetworkError erro = reply->error();
    const QString textoErro = reply->errorString();
    // The handlers refer to local variables, so they are disconnected before the function ends.
    // The reply is deleted later by the event loop, after everything needed was copied out of it.
    reply->disconnect();
    reply->deleteLater();

    // Tested before the network error, because the abort leaves a cancellation code that would
    // pass for an ordinary failure with a less useful text. A timeout is not marked as refused, so
    // it is logged under kStatusFalha.
    if (esgotou) {
        throw FalhaRede(
            fase == Fase::Conexao
                ? tr("Tempo de conexão com o serviço de integração esgotado (%1 ms).")
                      .arg(tempos_.conexaoMs)
                : tr("Tempo de espera pela resposta do serviço de integração esgotado (%1 ms).")
                      .arg(tempos_.leituraMs),
            false);
    }
    // Network and proxy errors (codes below 200) mean that no usable answer arrived, whatever
    // part of a status line may have come; from 200 on, Qt reports an HTTP status as an error.
    const bool falhaRede =
        (erro > QNetworkReply::NoError && erro < QNetworkReply::ContentAccessDenied) ||
        (r.status == 0 && erro != QNetworkReply::NoError);
    // A refused connection has error code 1 and stops here. A 404 answer has Qt code 203 and
    // passes on, so that RequestJson() can use its status and body.
    if (falhaRede) throw FalhaRede(textoErro, erro == QNetworkReply::ConnectionRefusedError);
    // Keeps a success status from reaching the caller when Qt still reports an error for the
    // reply.
    if (r.status >= 200 && r.status <= 299 && erro != QNetworkReply::NoError)
        throw FalhaRede(textoErro, false);
    return r;
}

// The service's JSON is returned as text, unless AJsonRetorno is "N", where a status of "OK" is
// reduced to that word and another status value is thrown as ModuleError. Answers outside 200 to
// 299 are returned, not thrown, so callers must look at AStatusCode or at the text.
QString TConexao::RequestJson(const QString& ANomeApi, const QString& AOperacao,
                              const QString& AServico, const QString& Aid_integracao,
                              const JsonOrdenado& AJson, int& AStatusCode,
                              const QString& AMetodoLog, const QString& AJsonRetorno) {
    const QByteArray corpo = AJson.serializar();
    const QString envio = QString::fromUtf8(corpo);
    const QByteArray metodo = metodoHttp(AOperacao);
    // Cleared first, so after a failure without an answer the caller reads 0 and not the status of
    // an earlier call.
    AStatusCode = 0;
    nomeApi_ = ANomeApi;

    DadosApi api;
    // This return comes before the try block: without an address nothing is sent and no log row is
    // written.
    if (!DadosAPI(ANomeApi.toUpper(), api)) return RetornaJsonErro(tr("URL API não informado."));

    QString retorno;
    // Tells the catch block that the service did answer but in the wrong shape, so that the answer
    // itself is logged in place of a built error text.
    bool foraDoPadrao = false;
    try {
        RespostaHttp resposta;
        // Without a method the response keeps its initial status 0 and empty body, which then
        // fails the test for status and message below.
        if (!metodo.isEmpty())
            resposta = Enviar(metodo, api.url + QLatin1Char('/') + AServico, api, corpo);
        AStatusCode = resposta.status;

        if (!metodo.isEmpty() && (resposta.status < 200 || resposta.status > 299)) {
            // The service answered, but did not accept: never taken as accepted, even when the
            // body says "OK".
            QString resultado = QString::fromUtf8(resposta.corpo);
            // The trimmed copy is used only for the tests; a body with other content is returned
            // as received. An empty body with status 500 and reason "Internal Server Error" gives
            // the message "500 : Internal Server Error".
            const QString aparado = resultado.trimmed();
            if (resposta.status == 403 && aparado.isEmpty())
                resultado = RetornaJsonErro(tr("403 : Permissão negada"));
            else if (aparado.isEmpty() || aparado == QLatin1String("OK"))
                resultado = RetornaJsonErro(QStringLiteral("%1 : %2")
                                                .arg(resposta.status)
                                                .arg(QString::fromUtf8(resposta.razao)));
            GravaLogIntegracao(AServico, AMetodoLog, resposta.status, Aid_integracao, envio,
                               QString());
            return resultado;
        }

        retorno = QString::fromUtf8(resposta.corpo);
        // The key with its quotes is 10 characters long. Only its first occurrence is renamed, so
        // {"status":"OK","mensagem":"x"} passes the test that follows.
        const qsizetype i = retorno.indexOf(QLatin1String("\"mensagem\""));
        if (i >= 0) retorno.replace(i, 10, QStringLiteral("\"message\""));

        // Both words are searched for in the raw text at any depth; the JSON is parsed only
        // further down, when AJsonRetorno is "N".
        if (!(retorno.contains(QLatin1String("status")) &&
              retorno.contains(QLatin1String("message")))) {
            foraDoPadrao = true;
            throw ModuleError(
                tr("Atenção Json fora do padrão esperado pelo Quorvane ERP! Campos esperados: "
                   "status e message, por favor verifique!"));
        }
        GravaLogIntegracao(AServico, AMetodoLog, resposta.status, Aid_integracao, envio, retorno);
        if (AJsonRetorno != QLatin1String("N")) return retorno;

        QJsonParseError erroLeitura;
        const QJsonDocument doc = QJsonDocument::fromJson(retorno.toUtf8(), &erroLeitura);
        if (erroLeitura.error != QJsonParseError::NoError || !doc.isObject()) {
            foraDoPadrao = true;
            throw ModuleError(
                tr("Atenção Json fora do padrão esperado pelo Quorvane ERP! Campos esperados: "
                   "status e message, por favor verifique!"));
        }
        const QJsonObject obj = doc.object();
        // The words may have been found inside nested data. Without a status key at the top level
        // the whole text is returned, as if AJsonRetorno were not "N".
        if (!obj.contains(QLatin1String("status"))) return retorno;
        const QJsonValue status = obj.value(QLatin1String("status"));
        // Only the exact string "OK" counts as success; "ok" or a number leads to the throw below,
        // with the service's message as its text.
        if (status.isString() && status.toString() == QLatin1String("OK"))
            return QStringLiteral("OK");
        throw ModuleError(textoDoValor(obj.value(QLatin1String("message"))));
    } catch (const std::exception& e) {
        const QString mensagem = db::textoDoErro(e);
        const auto* rede = dynamic_cast<const FalhaRede*>(&e);
        // Besides the flag from Enviar(), the text is checked for the code at position 15, counted
        // from 0: in "Socket Error # 10061" the prefix takes 15 characters, so mid(15, 5) yields
        // "10061".
        const bool recusada =
            (rede && rede->recusada) || mensagem.trimmed().mid(15, 5) == QLatin1String("10061");
        const QString resultado =
            foraDoPadrao && !retorno.isEmpty() ? retorno : RetornaJsonErro(mensagem);
        try {
            GravaLogIntegracao(AServico, AMetodoLog, recusada ? kStatusRecusada : kStatusFalha,
                               Aid_integracao, envio, resultado,
                               foraDoPadrao ? mensagem : QString());
        } catch (const std::exception&) {
            // The attempt's own failure is what the caller must see; the log could not take it.
        }
        // Callers see every failure from this block as a ModuleError with the same message, so
        // FalhaRede never leaves this function.
        throw ModuleError(mensagem);
    }
}

// Logs a failure without any HTTP exchange. The resource name is turned into its service name
// first, because GravaLogIntegracao() expects the service and resolves the resource from it again.
void TConexao::RegistraFalha(const QString& ANomeApi, const QString& ANomeRecurso,
                             const QString& AMetodoLog, const QString& AChave,
                             const QString& AEnvio, const QString& AMensagem) {
    nomeApi_ = ANomeApi;
    GravaLogIntegracao(RetornaNomeServico(ANomeApi, ANomeRecurso), AMetodoLog, kStatusFalha, AChave,
                       AEnvio, RetornaJsonErro(AMensagem), AMensagem);
}

// Finds the resource row, closes earlier open attempts for the same key, inserts the new one and,
// if none were closed, updates the resource. AMensagemErro takes precedence over ARetorno in
// mensagem_retorno. Database errors are thrown to the caller.
void TConexao::GravaLogIntegracao(const QString& AServico, const QString& AMetodoLog,
                                  int AStatusCode, const QString& AChave, const QString& AEnvio,
                                  const QString& ARetorno, const QString& AMensagemErro) {
    const QString identificador = PalavraOperacao(AMetodoLog);
    const Classificacao c = classificar(AStatusCode);
    const QString mensagemRetorno = AMensagemErro.isEmpty() ? ARetorno : AMensagemErro;

    // The statements below must all use this handle, since the transaction covers only its own
    // session.
    QSqlDatabase& db = Conexao();
    const QString recurso = RetornaNomeRecurso(nomeApi_, AServico);
    Query qr(db, QStringLiteral(
                     "select id_integracao_recurso, id_integracao_api, nome_recurso, "
                     "stored_procedure, frequencia,\n"
                     "       id_job, ponteiro_integracao, ultima_mensagem, resolve_automatico\n"
                     "  from vorta_mat.integracao_recurso\n"
                     " where upper(nome_recurso) = upper(:nome_recurso)\n"
                     "   and strpos(upper(stored_procedure), upper(:stored_procedure)) > 0\n"
                     " order by id_integracao_recurso\n"
                     " limit 1"));
    qr.bind(QStringLiteral("nome_recurso"), recurso)
        .bind(QStringLiteral("stored_procedure"), AServico.toUpper());
    if (!qr.exec().next()) return;  // no resource row: the attempt is not logged
    // The ids travel as double, which holds whole numbers exactly up to 2^53.
    const double idRecurso = qr.value(0).toDouble();

    // The id is drawn before the transaction starts because the update needs it ahead of the
    // insert. A later failure leaves a gap in the sequence, as nextval is not rolled back.
    // Whatever goes wrong in this block is reported as the missing sequence.
    double novoId = 0;
    try {
        Query qs(db, QStringLiteral("select nextval('vorta_mat.sq_integracao_log') SEQUENCIAL"));
        if (!qs.exec().next()) throw ModuleError(QString());
        novoId = qs.value(0).toDouble();
    } catch (const std::exception&) {
        throw ModuleError(QStringLiteral("Sequence vorta_mat.sq_integracao_log") +
                          QCoreApplication::translate("U_VORTA", " não existe!"));
    }

    // Taken once, so that the log row and the resource's pointer carry the same time.
    const QString agora = agoraEstacao();
    // The resolution of earlier attempts, the new row and the resource's pointer go in together.
    db::Transaction t(db);
    // Earlier attempts are closed even if the new one failed too. If row 10 is open and attempt 12
    // with the same key fails, row 10 gets resolve 0 and a reference to 12, and row 12 is inserted
    // as the open one.
    Query qp(db, QStringLiteral("update vorta_mat.integracao_log\n"
                                "   set id_resolve_integracao = :novo, resolve_integracao = 0\n"
                                " where id_integracao_recurso = :recurso\n"
                                "   and identificador = :identificador\n"
                                "   and chave = :chave\n"
                                "   and id_integracao_log < :novo\n"
                                "   and resolve_integracao = 1"));
    qp.bind(QStringLiteral("novo"), novoId)
        .bind(QStringLiteral("recurso"), idRecurso)
        .bind(QStringLiteral("identificador"), identificador)
        .bind(QStringLiteral("chave"), AChave)
        .exec();
    // Read before the insert, because this result decides whether the resource row is updated at
    // the end.
    const bool haviaPendentes = qp.numRowsAffected() > 0;

    Query qi(
        db,
        QStringLiteral(
            "insert into vorta_mat.integracao_log\n"
            "  (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave, "
            "situacao,\n"
            "   json_envio, json_retorno, mensagem_retorno, resolve_integracao)\n"
            "values (:id, :recurso, cast(:agora as timestamp), :identificador, :chave, :situacao,\n"
            "        :envio, :retorno, :mensagem, :resolve)"));
    qi.bind(QStringLiteral("id"), novoId)
        .bind(QStringLiteral("recurso"), idRecurso)
        .bind(QStringLiteral("agora"), agora)
        .bind(QStringLiteral("identificador"), identificador)
        .bind(QStringLiteral("chave"), AChave)
        .bind(QStringLiteral("situacao"), c.situacao)
        .bind(QStringLiteral("envio"), AEnvio)
        .bind(QStringLiteral("retorno"), ARetorno)
        .bind(QStringLiteral("mensagem"), mensagemRetorno)
        .bind(QStringLiteral("resolve"), c.resolve)
        .exec();

    // When the update above closed at least one earlier attempt, the resource row keeps its
    // previous pointer and last message.
    if (!haviaPendentes) {
        Query qu(db, QStringLiteral("update vorta_mat.integracao_recurso\n"
                                    "   set ponteiro_integracao = cast(:agora as timestamp), "
                                    "ultima_mensagem = :mensagem\n"
                                    " where id_integracao_recurso = :recurso"));
        qu.bind(QStringLiteral("agora"), agora)
            .bind(QStringLiteral("mensagem"), c.ultimaMensagem)
            .bind(QStringLiteral("recurso"), idRecurso)
            .exec();
    }
    // Must stay last: an exception from one of the writes above skips it, so they are not
    // committed in part.
    t.commit();
}

}  // namespace expedicao
