#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "ServidorHttp.h"

namespace expedicao::sim {

// One state registration as the registry holds it.
struct CadastroContribuinte {
    QString cnpj;
    QString ie;
    QString uf;
    QString situacao;  // cSit: "1" enabled, "0" not enabled
    QString nome;
    QString fantasia;
    QString logradouro;
    QString numero;
    QString complemento;
    QString bairro;
    QString codigoMunicipio;
    QString municipio;
    QString cep;
};

// Plays the electronic-document manager's registry consultation
// (GET /ManagerAPIWeb/nfe/conscad?grupo=...&cnpj=...&CNPJConsCad=...&UF=...): it checks the
// basic authentication when a user is set and answers the registry reply for the consulted CNPJ
// and state: "111" with one registration, "112" with several, "259" for an unknown taxpayer.
class PeerSefaz {
public:
    // Starts with the registrations of the demo's customers; one of them is not enabled.
    PeerSefaz();

    QString usuario;  // expected basic-authentication user; empty: not checked
    QString senha;
    QList<CadastroContribuinte> cadastros;

    // Marks every registration of a CNPJ as not enabled (situacao "0") or enabled again.
    void definirHabilitado(const QString& cnpj, bool habilitado);

    Resposta responder(const Requisicao& r) const;
    // A handler for ServidorHttp that answers from this object (which must outlive the server's
    // use of it).
    std::function<Resposta(const Requisicao&)> tratador() const;
};

// The registry reply (retConsCad) for a list of registrations of one CNPJ; names are written
// with HTML character entities, as the manager does when asked to encode.
QByteArray xmlRetConsCad(const QString& cnpj, const QString& uf,
                         const QList<CadastroContribuinte>& cadastros);

}  // namespace expedicao::sim
