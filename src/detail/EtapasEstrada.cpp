/*
 * Supplies the default stages for the road of one box: a composition item is turned down with a
 * message, and a booked box gets its client's label. The label's data is copied out of the session
 * while the box is still current, and the printing itself is queued to run after the commit. Two
 * free functions gather the station's settings and the product code for that label.
 */
#include "detail/EtapasEstrada.h"

#include "base/DataSetEdicao.h"
#include "base/Interacao.h"
#include "db/DbError.h"
#include "detail/CaixaLida.h"
#include "detail/SessaoDetalhe.h"
#include "loads/ContextoExpedicao.h"

namespace expedicao {

bool EtapasEstradaPadrao::ItemComposicao(SessaoDetalhe& s, CaixaLida&) {
    s.Recusa(SessaoDetalhe::tr(
                 "A expedição de itens de composição ainda não está disponível nesta estação."),
             20);
    return false;
}

EtiquetaCliente::Estacao EstacaoEtiquetaCliente(SessaoDetalhe& s) {
    EtiquetaCliente::Estacao e;
    if (const ContextoExpedicao* ctx = s.contexto()) {
        e.porta = ctx->configuracao(QStringLiteral("porta_impressora")).toString();
        e.empresa = ctx->romaneio(QStringLiteral("CODIGO_EMPRESA")).toDouble();
    }
    e.layoutCliente = s.pedido(QStringLiteral("layout_etq_cliente_expedicao"));
    e.dataProducaoHabilitada = s.tela().rastreabilidade.dataProducaoHabilitada;
    const QDate informada = s.tela().rastreabilidade.dataProducao;
    // The date is captured by value, so later changes to the screen field don't reach a label
    // already queued. A valid field wins: 10 March gives 10 March 00:00 whatever guardada holds,
    // while an empty field returns guardada with its time.
    e.dataProducaoInformada = [informada](const QDateTime& guardada) {
        return informada.isValid() ? QDateTime(informada, QTime(0, 0)) : guardada;
    };
    return e;
}

QString ProdutoEtiquetaCliente(SessaoDetalhe& s) {
    // A visible composition panel without rows falls back to the current item, hence the count
    // before the component is read.
    return (s.tela().carga.composicaoVisivel && s.Q_Composicao()->quantidade() > 0
                ? s.Q_Composicao()->valor(QStringLiteral("codigo_produto"))
                : s.item(QStringLiteral("codigo_produto")))
        .toString();
}

void EtapasEstradaPadrao::EtiquetaCliente(SessaoDetalhe& s, const CaixaLida& caixa) {
    expedicao::EtiquetaCliente::Dados d;
    d.codigoCliente = s.pedido(QStringLiteral("codigo_cliente")).toString();
    d.quantidadeEtiqueta = QStringLiteral("1");
    d.sequencialPedido = s.pedido(QStringLiteral("sequencial_pedido")).toDouble();
    d.dataProducao = caixa.dataProducao;
    d.codigoProduto = ProdutoEtiquetaCliente(s);
    d.numeroCaixa = caixa.numeroCaixa;
    d.tara = caixa.taraTotal;
    d.idLoteEntrada = caixa.idLoteEntrada.toLongLong();
    d.quantidadePecas = caixa.quantidade;
    d.peso = s.peso_liquido_estabilizado();
    const expedicao::EtiquetaCliente::Estacao e = EstacaoEtiquetaCliente(s);
    // Printed once the booking is committed, outside any transaction: a statement of the label
    // that fails can neither spoil the booking's transaction nor print for a booking rolled back.
    SessaoDetalhe* sessao = &s;
    // d and e are copies because caixa and the screen may have moved on when this runs. The
    // session is held by pointer and has to outlive the callback.
    s.depoisDoCommit([sessao, d, e] {
        try {
            expedicao::EtiquetaCliente::Imprime(d, e);
        } catch (const std::exception& erro) {
            const auto* banco = dynamic_cast<const db::DbError*>(&erro);
            // A lost connection goes up to whoever runs the callbacks; the reopening below would
            // need that same connection.
            if (banco && banco->conexaoPerdida()) throw;
            // The box stays booked: the operator learns that only its customer label is missing.
            interacao().mensagem(db::textoDoErro(erro) + QLatin1Char('\r') +
                                     expedicao::EtiquetaCliente::SufixoErro(),
                                 TipoMensagem::Erro);
            sessao->Q_Pedidos()->reabrir();
        }
    });
}

}  // namespace expedicao
