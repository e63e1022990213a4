#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include "integrations/JsonOrdenado.h"

class QNetworkAccessManager;

namespace expedicao {

// Connect and read time-outs of the integration service, in milliseconds. Settings of the
// module: keys tempo_conexao_ms and tempo_leitura_ms of section [integracao] in the module's
// settings file (see ConfiguracaoModulo); a missing or non-positive value takes the default.
struct TemposIntegracao {
    static constexpr int kConexaoPadraoMs = 10000;
    static constexpr int kLeituraPadraoMs = 30000;
    int conexaoMs = kConexaoPadraoMs;  // until the request has gone out
    int leituraMs = kLeituraPadraoMs;  // longest silence of the service after that
    static TemposIntegracao configurados();
};

// Sends one JSON document to an outside REST integration service and records the outcome in
// the integration log. The base address, the credentials and the path of each resource are
// configuration rows of vorta_mat.integracao_api / integracao_recurso.
//
// The log rows are written through a database session of its own, opened on first use and
// closed with the object, so they are committed at once and survive a rollback of the caller's
// transaction on Data_Base. Created for one send and freed right after it.
//
// The service's password and the Authorization header never reach the log, a message or the
// result text.
class TConexao : public QObject {
    Q_OBJECT
public:
    explicit TConexao(QObject* parent = nullptr);
    ~TConexao() override;

    // On Data_Base: the resource exists for an API (whose name contains ANomeApi) with a base
    // address.
    bool RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso);
    // The resource's service path; ANomeRecurso itself when there is no such resource.
    QString RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso);
    // "delete" for a letter beginning with "D", "insert" for "I", "update" for anything else.
    static QString RetornaOperacao(const QString& AOperacao);

    // Sends AJson to url + "/" + AServico with the method of the letter AOperacao ("I" POST,
    // "U" PUT, "D" DELETE; any other sends nothing) and logs the attempt under the word of
    // AMetodoLog and the key Aid_integracao. AStatusCode receives the HTTP status (0 when no
    // answer came). With AJsonRetorno "N" the result is "OK" when the service accepted the
    // document; otherwise it is the whole reply. A status outside 200-299 is never accepted: the
    // result is then the error body (or an error object) and the call returns normally. Other
    // failures are logged and raised as db::ModuleError.
    QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                        const QString& Aid_integracao, const JsonOrdenado& AJson, int& AStatusCode,
                        const QString& AMetodoLog, const QString& AJsonRetorno);

    // Logs, as pending, an attempt of a resource of ANomeApi that failed without a request of this
    // object (an outside ERP's procedure): AEnvio is what was asked, AMensagem the failure.
    void RegistraFalha(const QString& ANomeApi, const QString& ANomeRecurso,
                       const QString& AMetodoLog, const QString& AChave, const QString& AEnvio,
                       const QString& AMensagem);

    // {"errorCode":"404","status":"Erro","message":<mensagem>}
    static QString RetornaJsonErro(const QString& mensagem);
    // The log's operation word of a letter ("INCLUSÃO", "ALTERAÇÃO", "EXCLUSÃO", "CONSULTA",
    // "PATCH").
    static QString PalavraOperacao(const QString& letra);

    const TemposIntegracao& tempos() const { return tempos_; }
    void definirTempos(const TemposIntegracao& t) { tempos_ = t; }

private:
    struct DadosApi;
    struct RespostaHttp;

    QSqlDatabase& Conexao();
    bool DadosAPI(const QString& nomeApi, DadosApi& dados);
    RespostaHttp Enviar(const QByteArray& metodo, const QString& endereco, const DadosApi& api,
                        const QByteArray& corpo);
    QString RetornaNomeRecurso(const QString& ANomeApi, const QString& ANomeServico);
    void GravaLogIntegracao(const QString& AServico, const QString& AMetodoLog, int AStatusCode,
                            const QString& AChave, const QString& AEnvio, const QString& ARetorno,
                            const QString& AMensagemErro = {});

    QString nomeConexao_;
    QSqlDatabase conexao_;
    QString nomeApi_;  // API of the send under way, for the log
    QNetworkAccessManager* idHTTP_;
    TemposIntegracao tempos_;
};

}  // namespace expedicao
