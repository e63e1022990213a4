// The road of one box: the item the box goes to, a product exchange, the item's shipping criteria.

#include "detail/EstradaCaixa.h"

namespace expedicao::estrada {

// Finds the order item for the box by its product code, and falls back on the current item when
// the order has none for it. The fallback leaves itemDeSimilares unset, which is how trocaProduto
// knows that it must ask. Run it first: trocaProduto and criteriosItem use the item it stores in
// l.
bool EstradaCaixa::localizaItem() {
    CaixaLida& c = l.caixa;
    if (s.Q_Itens()->ativo() && s.Q_Itens()->quantidade() > 0 &&
        num(s.item(QStringLiteral("composicao"))) > 0 && !s.etapas().ItemComposicao(s, c))
        return false;
    // Null when the items query is closed, so that with no match either, the box is refused as not
    // belonging to the order.
    const QVariant atual =
        s.Q_Itens()->ativo() ? s.item(QStringLiteral("sequencial_item_pedido")) : QVariant();
    db::Query q(QString::fromLatin1(db::kDataBase),
                QString::fromUtf8(sqlcaixa::kLocalizaSimilares));
    q.somenteLeitura();
    q.bind(QStringLiteral("PEDIDO"), num(s.pedido(QStringLiteral("sequencial_pedido"))));
    q.bind(QStringLiteral("CODIGO"), c.codigoProduto);
    q.exec();
    QList<double> itens;
    while (q.next()) itens << q.value(0).toDouble();
    QVariant achado;
    if (!itens.isEmpty()) {
        c.itemDeSimilares = true;
        // The current item while it has something left to ship, else the first open one.
        const bool atualServe = !atual.isNull() && itens.contains(num(atual)) &&
                                num(s.item(QStringLiteral("restante"))) > 0;
        achado = atualServe ? QVariant(num(atual)) : QVariant(itens.first());
    } else {
        achado = atual;  // not in the order: the current item, if the operator exchanges products
    }
    if (achado.isNull()) {
        recusa(SessaoDetalhe::tr("Este produto não pertence a este Pedido !"), 20);
        return false;
    }
    c.sequencialItemPedido = achado;
    l.item = leItem(num(achado));
    return !l.item.isEmpty();
}

// Settles a box whose product is not in the order: it may ship in place of the current item only
// if the operator agrees. Needs the itemDeSimilares flag and l.item left by localizaItem.
bool EstradaCaixa::trocaProduto() {
    CaixaLida& c = l.caixa;
    if (c.itemDeSimilares) return true;
    if (!perguntasExpedicao().PerguntaTroca()) {
        recusaMuda();
        return false;
    }
    const double produtoItem = num(l.item.value(QStringLiteral("codigo_produto_item")));
    // Multiple and pallet readings skip the search, so there the operator's first answer is enough
    // for the exchange.
    if (!leituraMultipla() && !leituraPallet()) {
        PedidoPesquisa pesquisa;
        pesquisa.titulo = SessaoDetalhe::tr("Produtos Substitutos");
        pesquisa.sql = QStringLiteral(
            "select px.codigo_produto as \"Produto\", px.descricao as \"Descricao\""
            "  from vorta_ven.grupo_produto g"
            "  join vorta_ven.produto pi on pi.sequencial_produto = g.sequencial_produto"
            "  join vorta_ven.produto px on px.sequencial_produto = g.produto_substituido"
            " where pi.codigo_produto = :PRODUTO_ITEM"
            "   and upper(px.descricao) like upper(:wordsearch)"
            " order by px.codigo_produto");
        pesquisa.parametros = {{QStringLiteral("PRODUTO_ITEM"), qint64(produtoItem)}};
        const std::optional<QVariant> escolhido = interacao().pesquisar(pesquisa);
        if (!escolhido) {
            recusaMuda();
            return false;
        }
        // The substitute picked must be the product of the box itself. If the item asks for 100
        // and the box holds 120, picking 130 warns and refuses, while picking 120 goes on.
        if (num(*escolhido) != c.codigoProduto) {
            perguntasExpedicao().PerguntaDiferenca();
            recusaMuda();
            return false;
        }
    }
    c.trocaProduto = true;
    // Keeps the product the item ordered; codigoProduto still holds the one in the box.
    c.produtoTroca = produtoItem;
    return true;
}

bool EstradaCaixa::criteriosItem() {
    const CaixaLida& c = l.caixa;
    l.criterio = umaLinha(QString::fromUtf8(sqlcaixa::kItemCriterio),
                          {{QStringLiteral("ITEM"), num(c.sequencialItemPedido)}});
    if (!l.criterio.value(QStringLiteral("id_tabela_pcp")).isNull()) {
        recusa(SessaoDetalhe::tr(
                   "Critério de expedição usado no item é obsoleto! (Ordem de Produção)"),
               26);
        return false;
    }
    const double minimo = num(l.criterio.value(QStringLiteral("peso_minimo_expedicao")));
    // A minimum of zero sets no limit. With a minimum of 10, a box of 9.5 is refused and one of
    // exactly 10 passes.
    if (minimo > 0 && s.leitura().peso < minimo) {
        recusa(SessaoDetalhe::tr("Peso(") + formata(s.leitura().peso, QStringLiteral("0.000")) +
                   SessaoDetalhe::tr(") inferior ao Peso Mínimo(") +
                   formata(minimo, QStringLiteral("0.000")) +
                   SessaoDetalhe::tr(") especificado no Pedido!"),
               25);
        return false;
    }
    const QVariant fixada = l.criterio.value(QStringLiteral("data_validade"));
    // Only the day counts, not the time: a box produced on the fixed day passes, one from the day
    // before is refused.
    if (!fixada.isNull() && c.dataProducao.date() < fixada.toDate()) {
        recusa(SessaoDetalhe::tr("Data de Produção(") + dataBr(c.dataProducao) +
                   SessaoDetalhe::tr(") da Etiqueta não permitida !") + QStringLiteral("\r") +
                   SessaoDetalhe::tr("Foi fixado no Pedido datas à partir de ") +
                   dataBr(fixada.toDateTime()),
               25);
        return false;
    }
    return estoque.CriteriosExpedicao(c);
}

}  // namespace expedicao::estrada
