/*
 * Plays the receiving end of an integration: peerIntegracao returns a handler that turns one HTTP
 * request into one JSON reply. The checks run in a fixed order and the first that fails decides
 * the status: credentials, path, method, JSON syntax, then required fields. A document that passes
 * them all is acknowledged with 200 but not stored, so no request affects the next.
 */
#include "PeerIntegracao.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace expedicao::sim {

namespace {

Resposta resposta(int status, const QString& situacao, const QString& mensagem) {
    QJsonObject o;
    o.insert(QStringLiteral("status"), situacao);
    o.insert(QStringLiteral("message"), mensagem);
    Resposta r;
    r.status = status;
    r.corpo = QJsonDocument(o).toJson(QJsonDocument::Compact);
    return r;
}

// With no user configured every request passes. Otherwise the whole header must match, including
// the case of "Basic".
bool credenciaisConferem(const Requisicao& req, const ConfiguracaoPeerIntegracao& cfg) {
    if (cfg.usuario.isEmpty()) return true;
    const QByteArray esperado = "Basic " + (cfg.usuario + ':' + cfg.senha).toBase64();
    return req.cabecalho("Authorization") == esperado;
}

}  // namespace

std::function<Resposta(const Requisicao&)> peerIntegracao(const ConfiguracaoPeerIntegracao& cfg) {
    // The configuration is captured by copy, so the handler may outlive the caller's object and
    // does not see later changes to it.
    return [cfg](const Requisicao& req) {
        if (!credenciaisConferem(req, cfg)) {
            Resposta r = resposta(401, QStringLiteral("Erro"),
                                  QStringLiteral("Usuário ou senha inválidos."));
            r.cabecalhos.insert("WWW-Authenticate", "Basic realm=\"integracao\"");
            return r;
        }
        // The query is cut off before comparing: "/expedicao?x=1" counts as "/expedicao".
        const QString caminho = req.caminho.section(QLatin1Char('?'), 0, 0);
        if (!cfg.caminho.isEmpty() && caminho.compare(cfg.caminho, Qt::CaseInsensitive) != 0)
            return resposta(404, QStringLiteral("Erro"),
                            QStringLiteral("Recurso não encontrado: ") + caminho);
        if (req.metodo != QLatin1String("POST") && req.metodo != QLatin1String("PUT") &&
            req.metodo != QLatin1String("DELETE"))
            return resposta(405, QStringLiteral("Erro"),
                            QStringLiteral("Método não aceito: ") + req.metodo);

        QJsonParseError erro;
        const QJsonDocument doc = QJsonDocument::fromJson(req.corpo, &erro);
        if (erro.error != QJsonParseError::NoError || !doc.isObject())
            return resposta(400, QStringLiteral("Erro"),
                            QStringLiteral("Documento JSON inválido."));
        const QJsonObject o = doc.object();
        const QString documento = o.value(QStringLiteral("documento")).toString();
        if (documento.isEmpty() || !o.value(QStringLiteral("dados")).isObject())
            return resposta(422, QStringLiteral("Erro"),
                            QStringLiteral("Campos obrigatórios: documento e dados."));
        const QJsonValue id = o.value(QStringLiteral("id_integracao"));
        // The id may arrive as a number or as text: 42 and "42" both appear as 42 in the message.
        // A missing id leaves that place empty.
        const QString chave = id.isDouble() ? QString::number(id.toInteger()) : id.toString();
        return resposta(200, QStringLiteral("OK"),
                        QStringLiteral("%1 %2 recebido (%3).")
                            .arg(documento, chave, o.value(QStringLiteral("operacao")).toString()));
    };
}

}  // namespace expedicao::sim
