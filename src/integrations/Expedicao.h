#pragma once

#include <QObject>
#include <QString>

#include "integrations/JsonOrdenado.h"

namespace expedicao {

// Reports a load to the outside integration service as one JSON document: the load's header,
// its orders and, per order, the shipped quantity and weight of each product. The document is
// read on Data_Base, so it sees the caller's uncommitted changes.
class TExpedicao : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kApi = "QuorvaneWebhooks";
    static constexpr const char* kRecurso = "Expedicao";

    explicit TExpedicao(QObject* parent = nullptr);

    // "OK" when the integration is not configured or the service accepted the document;
    // otherwise the failure text. Never raises. AOperacao is the operation letter ("I" on a
    // header save, "D" on a reopening); AJsonRetorno goes to RequestJson ("N" in this module).
    QString Post_Expedicao(const QString& ASequencial_Romaneio, const QString& AOperacao,
                           const QString& AJsonRetorno);

    // Sends a document built earlier by MontaDocumento; the result as Post_Expedicao's.
    QString Post_Documento(const QString& ASequencial_Romaneio, const QString& AOperacao,
                           const JsonOrdenado& ADocumento, const QString& AJsonRetorno);

    // The document for a load, as Post_Expedicao sends it (raises the "incomplete" failures).
    static JsonOrdenado MontaDocumento(const QString& ASequencial_Romaneio,
                                       const QString& AOperacao);
};

// The load list's report of a load (also the header window's save hook): does nothing when the
// resource "Expedicao" of the API "QuorvaneWebhooks" is not configured; otherwise sends the load
// and raises db::ModuleError("Erro ao comunicar com o WebHooks " + "\r" + result) when the
// service did not accept it, so that the caller rolls its transaction back. Call it inside the
// caller's transaction: "D" from the reopening (before the seal number is cleared), "I" from the
// header save (after the header row is written, before the commit).
void EnviaExpedicaoWebhook(const QString& sequencialRomaneio, const QString& operacao);
// The same with a document built earlier (TExpedicao::MontaDocumento): the load as it stood
// then, whatever the caller's transaction changed since (a reopening reports the load it
// reopens, seal and weights as they were).
void EnviaDocumentoWebhook(const QString& sequencialRomaneio, const QString& operacao,
                           const JsonOrdenado& documento);
// The resource "Expedicao" of the API "QuorvaneWebhooks" is configured.
bool WebhookExpedicaoConfigurado();

}  // namespace expedicao
