// The road of one box: weight limits, vehicle capacity, the closed item and the range decision.

#include "detail/EstradaCaixa.h"

namespace expedicao::estrada {

// Decides on the box and books it, starting over when the item changed meanwhile. limitesPeso
// answers 0 for refused, 2 for already settled there, and 1 to go on, which leads to itemFechado
// for a closed item or to faixa for an open one. depoisDaGravacao runs only once, after the
// attempt that succeeds.
void EstradaCaixa::decideEGrava() {
    for (int tentativa = 1;; ++tentativa) {
        // Cleared on each attempt, because a flag left from the previous one would force another
        // round even after a good booking.
        l.itemMudou = false;
        const int limites = limitesPeso();
        bool gravado = limites == 2;
        if (limites == 1)
            gravado = num(l.item.value(QStringLiteral("expedido"))) == 1 ? itemFechado() : faixa();
        // The change flag is looked at before the result: a false from the booking is final only
        // when the item did not change.
        if (!l.itemMudou) {
            if (gravado) depoisDaGravacao();
            return;
        }
        // Another station booked on the item between this reading's decision and its booking.
        if (tentativa >= kTentativasItemAlterado) {
            recusa(SessaoDetalhe::tr("O item foi alterado por outra estação durante a leitura. "
                                     "Leia a caixa novamente."),
                   12);
            return;
        }
        // The next attempt must decide on the new shipped amount. Only the item row is read again;
        // the box, the product and l.criterio stay as they were, and the operator may be asked the
        // same questions again.
        l.item = leItem(num(l.caixa.sequencialItemPedido));
        if (l.item.isEmpty()) {
            recusaMuda();
            return;
        }
    }
}

// Gives the highest item total that faixa accepts without asking about the limit. For a weight
// item with 100 ordered and a maximum of 110 it is 110; with a maximum of 0 it is 100. Unit items
// have no tolerance, so for them it is the ordered amount.
double EstradaCaixa::limiteDaDecisao() const {
    const double pedido = num(l.item.value(QStringLiteral("quantidade_pedido")));
    if (texto(l.item.value(QStringLiteral("tipo_unidade_medida"))) == QLatin1String("U"))
        return pedido;
    // The range decision books without asking up to the maximum, and below the ordered amount.
    return qMax(num(l.item.value(QStringLiteral("quantidade_maxima"))), pedido);
}

// Gives what this reading adds to the item's shipped total, in the item's own measure. It must
// follow the same rule as faixa and atingePedido, or the totals they compare would differ.
double EstradaCaixa::acrescimoAoItem() const {
    if (texto(l.item.value(QStringLiteral("tipo_unidade_medida"))) != QLatin1String("U"))
        return s.leitura().peso;
    // A box with 12 pieces adds 12 when the item counts quantities, and 1 when it counts boxes.
    return num(l.item.value(QStringLiteral("apuracao_quantidade_expedida"))) == 1
               ? s.leitura().quantidade
               : 1;
}

// Whether the new shipped amount of the found item reaches what was ordered.
bool atingePedido(const QVariantMap& item, double peso, double xquantidade) {
    const bool unidade =
        texto(item.value(QStringLiteral("tipo_unidade_medida"))) == QLatin1String("U");
    const double q = unidade ? (num(item.value(QStringLiteral("apuracao_quantidade_expedida"))) == 1
                                    ? xquantidade
                                    : 1)
                             : peso;
    // Reaching the ordered amount exactly counts: 480 shipped plus a box of 20 meets an order of
    // 500.
    return num(item.value(QStringLiteral("pesado"))) + q >=
           num(item.value(QStringLiteral("quantidade_pedido")));
}

// Runs the weight checks from the most specific to the most general, and the vehicle capacity
// last. Returns 0 when the box is refused, 1 when the caller must still decide and book, and 2
// when the operator's answer was already carried out here.
int EstradaCaixa::limitesPeso() {
    const CaixaLida& c = l.caixa;
    // A missing quantity counts as one piece, so that the expected weight below does not fall to
    // zero and switch off the percentage limits.
    const double x = s.leitura().quantidade > 0 ? s.leitura().quantidade : 1;
    // The product's gross weight times the pieces: 10.5 kg and 2 pieces give 21 kg expected.
    const double esperado = num(l.produto.value(QStringLiteral("peso_bruto"))) * x;
    const QString rodape =
        QStringLiteral(".") + QStringLiteral("\r") +
        SessaoDetalhe::tr(
            "Verifique Cadastro de Produtos aba \"Geral\" - \"Expedição\", ou o Percentual de "
            "Tolerância nos Parâmetros de Vendas, aba \"Expedição\"");
    // A product that validates its own limits skips the item's minimum here. The percentage limits
    // further down apply in both cases.
    const bool validaProprio = num(l.produto.value(QStringLiteral("validar_limite_peso"))) == 1;
    if (!validaProprio && num(pv("UTILIZA_PESO_MINIMO")) == 1) {
        const double minimoItem = num(l.criterio.value(QStringLiteral("peso_minimo_expedicao")));
        if (minimoItem > 0 && s.leitura().peso < minimoItem) {
            recusa(SessaoDetalhe::tr("O PESO MÍNIMO PARA ESTE PRODUTO É ") +
                       formata(minimoItem, QStringLiteral("0.00")) + SessaoDetalhe::tr(" KG!"),
                   18);
            return 0;
        }
    }
    if (validaProprio) {
        const bool liquido =
            texto(l.produto.value(QStringLiteral("tipo_limite_peso"))) == QLatin1String("L");
        // For the gross comparison a stock box already has its gross weight from pesoDaLeitura,
        // while for the others the tare is added to the net weight here.
        const double comparado =
            liquido ? s.leitura().peso
                    : (c.emEstoque ? s.leitura().pesoBruto : s.leitura().peso + s.valorTara());
        const QString tipo = liquido ? SessaoDetalhe::tr("Produto com Peso Liquido ")
                                     : SessaoDetalhe::tr("Produto com Peso Bruto ");
        const QVariant maximo = l.produto.value(QStringLiteral("peso_exped_maximo"));
        const QVariant minimo = l.produto.value(QStringLiteral("peso_exped_minimo"));
        // Only null means no limit; a stored zero is compared like any other value. A weight equal
        // to the maximum or the minimum passes.
        if (!maximo.isNull() && comparado > num(maximo)) {
            recusa(tipo + SessaoDetalhe::tr("acima do limite de ") +
                       formata(num(maximo), QStringLiteral("0.00")) + SessaoDetalhe::tr(" KG ") +
                       QStringLiteral("\r\n") +
                       SessaoDetalhe::tr("estipulado no cadastro de produtos!"),
                   18);
            return 0;
        }
        if (!minimo.isNull() && comparado < num(minimo)) {
            recusa(tipo + SessaoDetalhe::tr("abaixo do limite de ") +
                       formata(num(minimo), QStringLiteral("0.00")) + SessaoDetalhe::tr(" KG ") +
                       QStringLiteral("\r\n") +
                       SessaoDetalhe::tr("estipulado no cadastro de produtos!"),
                   18);
            return 0;
        }
    }
    // Percentages of the sales parameters around the product's expected weight; a percentage
    // that is not configured sets no limit.
    if (esperado > 0) {
        const QVariant pLimite = pv("PESO_LIMITE_EXPEDICAO"), pMinimo = pv("PESO_MINIMO_EXPEDICAO"),
                       pMaximo = pv("PESO_MAXIMO_EXPEDICAO");
        if (!pLimite.isNull()) {
            // This percentage is the excess allowed: 10 over an expected 20 kg gives a ceiling of
            // 22 kg. The tiny margin in the comparison keeps rounding from refusing a box that
            // sits right on the limit.
            const double h = (num(pLimite) / 100.0 + 1) * esperado;
            if (s.leitura().peso > h + 1e-9) {
                recusa(SessaoDetalhe::tr("PESO INVÁLIDO !\rAcima do Limite de ") +
                           formata(h, QStringLiteral("0.00")) + rodape,
                       19);
                return 0;
            }
        }
        // A box that is allowed as a leftover may weigh less than the minimum, so the check is
        // skipped for it.
        if (!pMinimo.isNull() && !c.permiteSobra) {
            // Unlike the two maximum percentages, this one is a share of the expected weight and
            // not a deviation from it: 90 of 20 kg gives a floor of 18 kg.
            const double m = num(pMinimo) / 100.0 * esperado;
            if (s.leitura().peso < m - 1e-9) {
                recusa(SessaoDetalhe::tr("PESO INVÁLIDO !\rAbaixo do Limite de ") +
                           formata(m, QStringLiteral("0.00")) + rodape,
                       19);
                return 0;
            }
        }
        // This maximum asks the operator instead of refusing. It is checked only while the item is
        // open, since a closed one gets its own question in itemFechado.
        if (!pMaximo.isNull() && num(l.item.value(QStringLiteral("expedido"))) == 0) {
            const double a = (num(pMaximo) / 100.0 + 1) * esperado;
            if (s.leitura().peso > a + 1e-9) {
                DefineContextoMensagem(s.CodBarra.trimmed(), QStringLiteral("0.00"),
                                       num(l.item.value(QStringLiteral("quantidade_pedido"))),
                                       num(l.item.value(QStringLiteral("pesado"))),
                                       num(l.item.value(QStringLiteral("quantidade_minima"))),
                                       num(l.item.value(QStringLiteral("quantidade_maxima"))));
                // Answer 1 closes the item without this box, 3 books the box despite its weight,
                // and whatever else comes back refuses it.
                const int r = perguntasExpedicao().PerguntaPeso(
                    num(pv("EXIBE_OPCAO_NAO_ACEITA_ENCERRA")) == 1);
                const QString produto = val::textoNumero(c.codigoProduto);
                const QString pedido =
                    val::textoNumero(l.item.value(QStringLiteral("numero_pedido")));
                if (r == 1) {
                    if (!registra(false, true,
                                  {comValores(
                                      QStringLiteral("(ENCERRAMENTO) - PRODUTO : %S - PEDIDO : %S"),
                                      {produto, pedido})}))
                        return 0;
                    // The box itself was not booked, so gravou is cleared, yet the 2 returned
                    // still lets decideEGrava run its steps after booking.
                    s.gravou = false;
                    return 2;
                }
                if (r == 3) {
                    // This path returns before the capacity check at the end of the method, so it
                    // has to make the check itself.
                    if (!capacidadeVeiculo()) return 0;
                    if (!registra(true,
                                  atingePedido(l.item, s.leitura().peso, s.leitura().quantidade),
                                  {comValores(
                                      QStringLiteral("(PESO FORA DA FAIXA) - PRODUTO : %S - PEDIDO "
                                                     ": %S - PESO_MEDIO : %S - PESO : %S"),
                                      {produto, pedido, formata(esperado, QStringLiteral("0.000")),
                                       formata(s.leitura().peso, QStringLiteral("0.000"))})}))
                        return 0;
                    return 2;
                }
                recusaMuda();
                return 0;
            }
        }
    }
    // Checked last, so that a box already refused for its weight does not raise the question about
    // the vehicle's load.
    return capacidadeVeiculo() ? 1 : 0;
}

// Checks that the box still fits on the vehicle of the current romaneio. When validation is off it
// accepts at once; otherwise the vehicle's weighing and a tare other than zero are required before
// the load is compared. Past the limit, a stored release or a release given on the spot can still
// let the box through.
bool EstradaCaixa::capacidadeVeiculo() {
    if (!s.utilizaValidacaoCapacidadeCarga()) return true;
    s.Q_DadosVeiculo()->setParametro(QStringLiteral("SEQUENCIAL_ROMANEIO"), s.SequencialRomaneio());
    s.Q_DadosVeiculo()->abrir();
    if (s.Q_DadosVeiculo()->quantidade() == 0 ||
        linha(s.Q_DadosVeiculo(), QStringLiteral("id_pesagem")).isNull()) {
        recusa(
            SessaoDetalhe::tr(
                "ATENÇÃO! Pesagem Balanção não foi informado no Romaneio !\rPor favor verifique."),
            28);
        return false;
    }
    if (num(linha(s.Q_DadosVeiculo(), QStringLiteral("tara_kg"))) == 0) {
        recusa(SessaoDetalhe::tr(
                   "ATENÇÃO! A Tara do Veículo está com valor igual a Zero!\rPor favor verifique."),
               28);
        return false;
    }
    const double capacidade = num(linha(s.Q_DadosVeiculo(), QStringLiteral("capacidade_carga")));
    const double carregado = num(linha(s.Q_DadosVeiculo(), QStringLiteral("carregado_carga")));
    const double tolerancia = num(pv("PERCENTUAL_TOLERANCIA_CARGA"));
    // The tolerance widens the capacity by a percentage: 10000 kg with 5 gives 10500 kg, so 10400
    // loaded plus a box of 50 fits, and plus a box of 150 does not.
    if (carregado + s.leitura().peso <= capacidade * (1 + tolerancia / 100.0)) return true;
    // A release already stored for the romaneio spares the operator the question on each further
    // box.
    const bool liberada =
        db::valorUnico(QString::fromLatin1(db::kDataBase),
                       QString::fromUtf8(sqlcaixa::kDadosVeiculoCarga),
                       {{QStringLiteral("ROMANEIO"), num(s.SequencialRomaneio())}})
            .toBool();
    if (liberada) return true;
    // Answer 3 alone is not enough: the release callback must be connected and must return true,
    // otherwise the box is refused.
    if (perguntasExpedicao().PerguntaCargaMaxima() == 3 && s.ligacoes().LiberaCargaMaxima &&
        s.ligacoes().LiberaCargaMaxima())
        return true;
    recusaMuda();
    return false;
}

// Reads the found item's row again; false (refused) when its order is blocked by the taxpayer
// consultation, in the refused situation given ('F' invoiced, 'C' cancelled) or, with billing
// form "P", already released for invoicing.
bool EstradaCaixa::pedidoAceita(char situacaoRecusada) {
    // The order may have changed at another station since the item was first read, so the checks
    // below must not rely on the older row. The fresh row also replaces l.item for the code that
    // follows.
    l.item = leItem(num(l.caixa.sequencialItemPedido));
    if (texto(l.item.value(QStringLiteral("situacao_sefaz_expedicao"))) == QLatin1String("B")) {
        recusa(SessaoDetalhe::tr(
                   "Cliente com Restrição na Sefaz! Não é possível expedir este pedido!"),
               14);
        return false;
    }
    if (texto(l.item.value(QStringLiteral("situacao_pedido"))) ==
        QString(QLatin1Char(situacaoRecusada))) {
        recusa(situacaoRecusada == 'F'
                   ? SessaoDetalhe::tr("Pedido Faturado. Impossível expedir !")
                   : SessaoDetalhe::tr("Pedido Cancelado. Impossível expedir !"),
               28);
        return false;
    }
    // Applies to billing form "P" only, and an import is exempt from it.
    if (s.config().v_forma_faturamento == QLatin1String("P") && !s.ArquivoImportacao() &&
        num(l.item.value(QStringLiteral("pedido_expedido"))) == 1) {
        recusa(SessaoDetalhe::tr("O Pedido ") +
                   val::textoNumero(l.item.value(QStringLiteral("numero_pedido"))) +
                   SessaoDetalhe::tr(" foi liberado para faturamento.") + QStringLiteral("\r\n") +
                   SessaoDetalhe::tr(
                       "Será necessário voltar o pedido para expedição antes de expedir!"),
               20);
        return false;
    }
    return true;
}

// Books a box on an item that is already closed, which needs the operator's consent, an order that
// still accepts boxes and the login of a user with permission. An import skips the question and
// the login, but not the order checks.
bool EstradaCaixa::itemFechado() {
    if (!s.ArquivoImportacao() && !perguntasExpedicao().PerguntaLiberacao()) {
        recusaMuda();
        return false;
    }
    // Done after the question, since the order may be invoiced while the operator is still
    // deciding.
    if (!pedidoAceita('F')) return false;
    if (s.ArquivoImportacao()) return registra(true, true, {});
    const std::optional<QString> usuario = interacao().pedirLogin(TipoLogin::VerificaSenha);
    if (!usuario) {
        recusaMuda();
        return false;
    }
    if (!UsuarioLiberado(*usuario, false)) {
        interacao().mensagem(
            SessaoDetalhe::tr("Usuário não tem permissão para executar essa operação!"),
            TipoMensagem::Erro);
        recusaMuda();
        return false;
    }
    // Set before the booking call, so that the releasing user is already in the reading when
    // registra runs.
    l.usuarioLiberacao = *usuario;
    return registra(
        true, true, {},
        {comValores(QStringLiteral("(LIBERACAO) - PRODUTO : %S - PEDIDO : %S"),
                    {val::textoNumero(l.caixa.codigoProduto),
                     val::textoNumero(l.item.value(QStringLiteral("numero_pedido")))})});
}

// Decides by where the item's new total falls. For a weight item with 100 ordered, a range of 95
// to 110 and 80 already shipped, a box of 10 is booked and the item stays open, one of 17 asks
// whether to close, one of 25 closes it, and one of 35 goes to the limit question.
bool EstradaCaixa::faixa() {
    const CaixaLida& c = l.caixa;
    const QVariant fixada = l.item.value(QStringLiteral("data_validade"));
    // A box produced on the fixed day itself is accepted.
    if (!fixada.isNull() && fixada.toDate() > c.dataProducao.date()) {
        recusa(SessaoDetalhe::tr("Data produção deve ser igual ou maior que %s !")
                   .replace(QLatin1String("%s"), dataBr(fixada.toDateTime())),
               20);
        return false;
    }
    const double pedido = num(l.item.value(QStringLiteral("quantidade_pedido")));
    const double minima = num(l.item.value(QStringLiteral("quantidade_minima")));
    const double maxima = num(l.item.value(QStringLiteral("quantidade_maxima")));
    const double pesado = num(l.item.value(QStringLiteral("pesado")));
    const bool unidade =
        texto(l.item.value(QStringLiteral("tipo_unidade_medida"))) == QLatin1String("U");
    // Set before any question below, so that the messages show the figures this decision is based
    // on.
    DefineContextoMensagem(s.CodBarra.trimmed(), QStringLiteral("0.00"), pedido, pesado, minima,
                           maxima);
    if (!unidade) {
        const double novo = pesado + s.leitura().peso;
        if (novo < minima) return registra(true, false, {});
        if (novo >= pedido && novo <= maxima) return registra(true, true, {});
        // The box is booked whatever the answer is here; the operator only decides whether the
        // item closes before the full amount is reached.
        if (novo >= minima && novo < pedido)
            return registra(true, perguntasExpedicao().PerguntaEncerrar(), {});
    } else {
        const double q = num(l.item.value(QStringLiteral("apuracao_quantidade_expedida"))) == 1
                             ? s.leitura().quantidade
                             : 1;
        const double novo = pesado + q;
        // Units have no minimum or maximum range. With 10 ordered and 8 shipped, 1 more leaves the
        // item open, 2 more close it and 3 more go to the question below.
        if (novo <= pedido) return registra(true, novo >= pedido, {});
    }
    // Above what the item may take.
    const int r = perguntasExpedicao().PerguntaLimite(!unidade);
    // Closes the item without booking the box, so gravou is cleared; true is still returned
    // because the closing was recorded.
    if (r == 1) {
        if (!registra(false, true, {})) return false;
        s.gravou = false;
        return true;
    }
    // The operator accepts the excess: the box is booked and the item closes.
    if (r == 2) return registra(true, true, {});
    recusaMuda();
    return false;
}

}  // namespace expedicao::estrada
