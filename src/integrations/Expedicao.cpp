#include "integrations/Expedicao.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>

#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "integrations/Conexao.h"

namespace expedicao {

using db::ModuleError;
using db::Query;

namespace {

// One row as a JSON object: the key is the column's output name in lower case; the value
// follows the column's type (numbers: null is 0; dates: null is null; text: null is "").
JsonOrdenado linhaParaJson(Query& q) {
    // Works on the row the query stands on and does not move it, so the caller must have had a
    // true next() first. Because keys are lowered here, later lookups such as "sequencial_pedido"
    // and "numero_pedido" must be written in lower case whatever case the driver reports.
    JsonOrdenado objeto = JsonOrdenado::objeto();
    for (int i = 0; i < q.columnCount(); ++i) {
        const QString chave = q.columnName(i).toLower();
        const QVariant v = q.value(i);
        switch (q.columnType(i).id()) {
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::ULong:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Float:
            case QMetaType::Double:
                // Integers pass through a double as well, so they are exact only up to 2^53.
                objeto.inserir(chave, JsonOrdenado::numero(v.isNull() ? 0.0 : v.toDouble()));
                break;
            case QMetaType::Bool:
                // Booleans travel as numbers: true is 1, false and null are both 0.
                objeto.inserir(chave,
                               JsonOrdenado::numero(v.isNull() ? 0.0 : (v.toBool() ? 1.0 : 0.0)));
                break;
            case QMetaType::QDate:
                objeto.inserir(chave, v.isNull() ? JsonOrdenado::nulo()
                                                 : JsonOrdenado::texto(v.toDate().toString(
                                                       QStringLiteral("yyyy-MM-dd"))));
                break;
            case QMetaType::QDateTime:
                objeto.inserir(chave, v.isNull() ? JsonOrdenado::nulo()
                                                 : JsonOrdenado::texto(v.toDateTime().toString(
                                                       QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
                break;
            default:
                objeto.inserir(chave, JsonOrdenado::texto(v.isNull() ? QString() : v.toString()));
                break;
        }
    }
    return objeto;
}

}  // namespace

TExpedicao::TExpedicao(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("TExpedicao"));
}

// Throws ModuleError instead of returning a partial document: one order without items is enough to
// give up the whole load. It runs one query for the load, one for its orders and one per order for
// the items, so a load of 30 orders takes 32 queries.
JsonOrdenado TExpedicao::MontaDocumento(const QString& ASequencial_Romaneio,
                                        const QString& AOperacao) {
    const QString incompleto =
        tr("Romaneio %1 está incompleto, verifique o número do lacre no Encerramento!")
            .arg(ASequencial_Romaneio);
    // Text that is not a number gets the same message as a load that is not ready. Surrounding
    // blanks are dropped for the conversion only; the message shows the text as it was received.
    bool numero = false;
    const double romaneio = ASequencial_Romaneio.trimmed().toDouble(&numero);
    if (!numero) throw ModuleError(incompleto);

    // The left joins keep a load that has no carrier or no weighing; its weights then come out as
    // 0. The seal number is part of the filter, so a load without one yields no row at all.
    Query dados(QString::fromLatin1(db::kDataBase),
                QStringLiteral("select r.codigo_empresa,\n"
                               "       r.sequencial_romaneio numero_romaneio,\n"
                               "       r.data data_emissao,\n"
                               "       r.data_saida data_encerramento,\n"
                               "       r.numero_lacre,\n"
                               "       coalesce(p.peso_liquido, 0) peso_liquido,\n"
                               "       coalesce(p.peso_bruto, 0) peso_bruto,\n"
                               "       r.placa_veiculo placa,\n"
                               "       r.valor_frete,\n"
                               "       t.sequencial_transportadora codigo_transportadora,\n"
                               "       r.sequencial_romaneio id_documento\n"
                               "  from vorta_ven.romaneio r\n"
                               "  left join vorta_ven.transportadora t on "
                               "t.sequencial_transportadora = r.sequencial_transportadora\n"
                               "  left join vorta_pec.pesagem p on p.id_pesagem = r.id_pesagem\n"
                               " where r.sequencial_romaneio = :sequencial_romaneio\n"
                               "   and nullif(r.numero_lacre, '') is not null"));
    dados.bind(QStringLiteral("sequencial_romaneio"), romaneio);
    // No row means either that the load does not exist or that it has no seal number; the two
    // cases are not told apart.
    if (!dados.exec().next()) throw ModuleError(incompleto);

    JsonOrdenado documento = JsonOrdenado::objeto();
    documento.inserir(QStringLiteral("documento"),
                      JsonOrdenado::texto(QString::fromLatin1(kRecurso)));
    documento.inserir(QStringLiteral("operacao"),
                      JsonOrdenado::texto(TConexao::RetornaOperacao(AOperacao)));
    documento.inserir(
        QStringLiteral("id_integracao"),
        JsonOrdenado::numero(dados.value(QStringLiteral("numero_romaneio")).toDouble()));
    // The whole load row is copied into the object here, before the orders query runs, so nothing
    // needs to be read from this result later.
    JsonOrdenado objetoDados = linhaParaJson(dados);

    // These are inner joins: an order whose customer code has no match in the customer table drops
    // out of the document without an error.
    Query pedidos(QString::fromLatin1(db::kDataBase),
                  QStringLiteral(
                      "select p.sequencial_pedido,\n"
                      "       cast(p.numero_pedido as numeric) numero_pedido,\n"
                      "       c.cgc cnpj\n"
                      "  from vorta_ven.romaneio r\n"
                      "  join vorta_ven.pedido p on p.sequencial_romaneio = r.sequencial_romaneio\n"
                      "  join vorta_fin.cliente c on c.codigo_cliente = p.codigo_cliente\n"
                      " where r.sequencial_romaneio = :sequencial_romaneio\n"
                      " order by p.sequencial_pedido"));
    pedidos.bind(QStringLiteral("sequencial_romaneio"), romaneio);
    pedidos.exec();
    // The order rows are read to the end before the items are asked for: a forward-only result
    // on the same connection does not survive another statement.
    QList<QPair<double, JsonOrdenado>> linhasPedidos;
    while (pedidos.next()) {
        JsonOrdenado pedido = linhaParaJson(pedidos);
        // The order's key is needed only to fetch its items, so it leaves the JSON but is kept
        // beside it as the first half of the pair, read from the row itself.
        pedido.remover(QStringLiteral("sequencial_pedido"));
        linhasPedidos.append(
            {pedidos.value(QStringLiteral("sequencial_pedido")).toDouble(), pedido});
    }
    JsonOrdenado listaPedidos = JsonOrdenado::lista();
    // Bound by reference, so the items are added to the stored order object before it is appended
    // to the list.
    for (auto& [sequencialPedido, pedido] : linhasPedidos) {
        Query itens(
            QString::fromLatin1(db::kDataBase),
            QStringLiteral(
                "select pr.codigo_produto,\n"
                "       ip.quantidade_expedido quantidade,\n"
                "       ip.quantidade_peso peso\n"
                "  from vorta_ven.item_pedido ip\n"
                "  join vorta_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto\n"
                " where ip.sequencial_pedido = :sequencial_pedido\n"
                " order by ip.sequencial_item_pedido"));
        itens.bind(QStringLiteral("sequencial_pedido"), sequencialPedido);
        itens.exec();
        JsonOrdenado listaItens = JsonOrdenado::lista();
        while (itens.next()) listaItens.acrescentar(linhaParaJson(itens));
        // The order number is taken from the JSON already built, with a guard for the key being
        // absent, as valor returns a pointer.
        if (listaItens.tamanho() == 0) {
            const JsonOrdenado* numeroPedido = pedido.valor(QStringLiteral("numero_pedido"));
            throw ModuleError(tr("O Pedido Número %1 não existe Itens, Processo parou.")
                                  .arg(numeroPedido ? numeroPedido->comoTexto() : QString()));
        }
        pedido.inserir(QStringLiteral("itens"), listaItens);
        listaPedidos.acrescentar(pedido);
    }
    // Reached with an empty list when the load has no orders or when the customer join removed
    // them all.
    if (listaPedidos.tamanho() == 0)
        throw ModuleError(tr("Romaneio %1 não existe pedidos.").arg(ASequencial_Romaneio));

    objetoDados.inserir(QStringLiteral("pedidos"), listaPedidos);
    documento.inserir(QStringLiteral("dados"), objetoDados);
    return documento;
}

namespace {
// The document to the service, once the resource is known to be configured.
QString enviarDocumento(TConexao& conexao, const QString& sequencialRomaneio,
                        const QString& operacao, const JsonOrdenado& documento,
                        const QString& jsonRetorno) {
    const QString api = QString::fromLatin1(TExpedicao::kApi);
    const QString servico =
        conexao.RetornaNomeServico(api, QString::fromLatin1(TExpedicao::kRecurso));
    int status = 0;
    // Always a POST: the operation travels in the document and in the log's word.
    return conexao.RequestJson(api, QStringLiteral("I"), servico, sequencialRomaneio, documento,
                               status, operacao, jsonRetorno);
}
}  // namespace

QString TExpedicao::Post_Expedicao(const QString& ASequencial_Romaneio, const QString& AOperacao,
                                   const QString& AJsonRetorno) {
    try {
        TConexao conexao;
        if (!conexao.RecursoHabilitado(QString::fromLatin1(kApi), QString::fromLatin1(kRecurso)))
            return QStringLiteral("OK");
        return enviarDocumento(conexao, ASequencial_Romaneio, AOperacao,
                               MontaDocumento(ASequencial_Romaneio, AOperacao), AJsonRetorno);
    } catch (const std::exception& e) {
        return db::textoDoErro(e);
    }
}

QString TExpedicao::Post_Documento(const QString& ASequencial_Romaneio, const QString& AOperacao,
                                   const JsonOrdenado& ADocumento, const QString& AJsonRetorno) {
    try {
        TConexao conexao;
        if (!conexao.RecursoHabilitado(QString::fromLatin1(kApi), QString::fromLatin1(kRecurso)))
            return QStringLiteral("OK");
        return enviarDocumento(conexao, ASequencial_Romaneio, AOperacao, ADocumento, AJsonRetorno);
    } catch (const std::exception& e) {
        return db::textoDoErro(e);
    }
}

bool WebhookExpedicaoConfigurado() {
    return RecursoIntegracaoCadastrado(QString::fromLatin1(TExpedicao::kApi),
                                       QString::fromLatin1(TExpedicao::kRecurso));
}

namespace {
void falhaSeRecusado(const QString& resultado) {
    if (resultado != QLatin1String("OK"))
        throw ModuleError(TExpedicao::tr("Erro ao comunicar com o WebHooks ") + QLatin1Char('\r') +
                          resultado);
}
}  // namespace

void EnviaExpedicaoWebhook(const QString& sequencialRomaneio, const QString& operacao) {
    if (!WebhookExpedicaoConfigurado()) return;
    TExpedicao expedicao;
    falhaSeRecusado(expedicao.Post_Expedicao(sequencialRomaneio, operacao, QStringLiteral("N")));
}

void EnviaDocumentoWebhook(const QString& sequencialRomaneio, const QString& operacao,
                           const JsonOrdenado& documento) {
    if (!WebhookExpedicaoConfigurado()) return;
    TExpedicao expedicao;
    falhaSeRecusado(
        expedicao.Post_Documento(sequencialRomaneio, operacao, documento, QStringLiteral("N")));
}

}  // namespace expedicao
