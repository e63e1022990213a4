#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "ServidorHttp.h"

namespace expedicao::sim {

// The outside integration ("webhook") service as the demo plays it: it takes JSON documents by
// POST, PUT or DELETE on the configured resource path and answers as the service does,
// {"status":"OK","message":...} when it accepts a document and {"status":"Erro","message":...}
// with an HTTP error status when it does not.
struct ConfiguracaoPeerIntegracao {
    QByteArray usuario;  // basic authentication expected; empty: any
    QByteArray senha;
    QString caminho = QStringLiteral("/expedicao");  // resource path; empty: any
};

std::function<Resposta(const Requisicao&)> peerIntegracao(const ConfiguracaoPeerIntegracao& cfg);

}  // namespace expedicao::sim
