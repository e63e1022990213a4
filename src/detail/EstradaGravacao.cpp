// The road of one box: the booking and what follows it.

#include "detail/EstradaCaixa.h"

namespace expedicao::estrada {

bool EstradaCaixa::registra(bool aceita, bool encerra, const QStringList& logs,
                            const QStringList& logsLiberacao) {
    CaixaLida& c = l.caixa;
    // The most the item may have shipped after this box, from the figures the decision was taken
    // on: its bound, or what the operator accepted beyond it. The server refuses the booking when
    // another station's bookings meanwhile would carry the item past it.
    QVariant teto;
    if (aceita)
        teto = qMax(limiteDaDecisao(),
                    num(l.item.value(QStringLiteral("pesado"))) + acrescimoAoItem());
    if (!pedidoAceita('C')) return false;

    // The caller of a multi-box reading owns the transaction; otherwise the booking is its own.
    QSqlDatabase base = db::conexao(QString::fromLatin1(db::kDataBase));
    const bool proprio = !lendoEmBloco() && !db::transacaoAberta(base);
    // The common booking is the routine alone: it then runs as a statement of its own, which the
    // server commits as it ends (one round trip instead of BEGIN, the routine and COMMIT).
    const bool soOBooking = logs.isEmpty() && logsLiberacao.isEmpty() &&
                            !(aceita && (c.trocaProduto || c.pesoExpedidoBalanca > 0 ||
                                         c.prateleira || estoque.reservaPendente()));
    const bool soARotina = proprio && soOBooking;
    std::optional<db::Transaction> t;
    if (proprio && !soARotina) t.emplace(base);
    const double almox = estoque.AlmoxarifadoRodizio(c);
    std::optional<ReservaCampanha> reserva;
    try {
        db::Query q(base, QString::fromUtf8(sqlcaixa::kRegistraCaixa));
        q.bind(QStringLiteral("ACEITA"), aceita ? 1 : 0);
        q.bind(QStringLiteral("ENCERRA"), encerra ? 1 : 0);
        q.bind(QStringLiteral("ITEM"), num(c.sequencialItemPedido));
        q.bind(QStringLiteral("ID_LOTE"), s.CodBarra);
        q.bind(QStringLiteral("PESO"), s.leitura().peso);
        q.bind(QStringLiteral("NUMERO_CAIXA"), c.numeroCaixa);
        q.bind(QStringLiteral("DATA_PRODUCAO"), c.dataProducao);
        q.bind(QStringLiteral("CODIGO_PRODUTO"), c.codigoProduto);
        q.bind(QStringLiteral("QUANTIDADE"), s.leitura().quantidade);
        q.bind(QStringLiteral("ALMOXARIFADO"), almox != 0 ? QVariant(almox) : QVariant());
        q.bind(QStringLiteral("IMPORTADO"), s.ArquivoImportacao() ? 1 : 0);
        q.bind(QStringLiteral("TERMINAL"), s.config().nomeTerminal);
        q.bind(QStringLiteral("CAPOTE"), QVariant());
        q.bind(QStringLiteral("TARA"), s.valorTara());
        q.bind(QStringLiteral("LENDO_GANCHEIRA"), dono().lendoGancheira ? 1 : 0);
        q.bind(QStringLiteral("TARA_TOTAL"), 0.0);
        q.bind(QStringLiteral("EMPRESA"), num(s.CodigoEmpresa()));
        q.bind(QStringLiteral("TETO"), teto);
        // A box this reading let pass the campaign check is judged again under the campaign's lock.
        if (aceita) reserva = estoque.ReservaNaGravacao();
        if (!reserva) {
            // What the window shows after the booking goes with it, in its round trip (inside an
            // owner too: its transaction carries reads).
            if (soARotina || (soOBooking && lendoEmBloco()))
                db::anteciparLeituras(base, leiturasDepoisDaGravacao());
            try {
                q.exec();
            } catch (const db::DbError& e) {
                // The routine alone ran as its own commit: its answer lost with the connection
                // leaves the booking as uncertain as a lost COMMIT does.
                if (soARotina && e.conexaoPerdida()) throw db::CommitIncerto(e);
                throw;
            }
            if (q.next()) l.idBooking = q.value(0);
            const QVariant item = c.sequencialItemPedido;
            for (const QString& texto : logs) registraLog(item, texto, 0);
            for (const QString& texto : logsLiberacao)
                registraLog(item, texto, 1, l.usuarioLiberacao);
            if (aceita && c.trocaProduto)
                registraLog(
                    item,
                    comValores(QStringLiteral("(TROCA PRODUTO) - PRODUTO PEDIDO : %S - PRODUTO "
                                              "EXPEDIDO : %S - PEDIDO : %S"),
                               {val::textoNumero(c.produtoTroca), val::textoNumero(c.codigoProduto),
                                val::textoNumero(l.item.value(QStringLiteral("numero_pedido")))}),
                    0);
            if (aceita && c.pesoExpedidoBalanca > 0)
                db::Query(base, QString::fromUtf8(sqlcaixa::kPesoExpedido))
                    .bind(QStringLiteral("PESO"), c.pesoExpedidoBalanca)
                    .bind(QStringLiteral("ID"), num(c.idLoteEntrada))
                    .exec();
            if (aceita && c.prateleira && !l.idBooking.isNull())
                db::Query(base, QString::fromUtf8(sqlcaixa::kLiberaPrateleira))
                    .bind(QStringLiteral("LOTE"), num(c.idLoteEntrada))
                    .bind(QStringLiteral("BOOKING"), num(l.idBooking))
                    .exec();
            if (t) t->commit();
        }
    } catch (const db::CommitIncerto& e) {
        // The connection dropped while the booking's COMMIT ran: the data say whether it stands.
        // A booking whose number never came back is found by its box on its item (a reversal
        // deletes the row, and the box was on no item of the order when the reading began).
        const bool gravada =
            aceita ? (l.idBooking.isNull()
                          ? gravacaoConfirmada(
                                e,
                                QStringLiteral("select count(*) from vorta_ven.item_pedido_lote"
                                               " where numero_caixa = :NUMERO"
                                               " and sequencial_item_pedido = :ITEM"),
                                {{QStringLiteral("NUMERO"), c.numeroCaixa},
                                 {QStringLiteral("ITEM"), num(c.sequencialItemPedido)}})
                          : gravacaoConfirmada(
                                e,
                                QStringLiteral("select count(*) from vorta_ven.item_pedido_lote"
                                               " where id_item_pedido_lote = :ID"),
                                {{QStringLiteral("ID"), num(l.idBooking)}}))
                   : gravacaoConfirmada(
                         e,
                         QStringLiteral("select count(*) from vorta_ven.item_pedido"
                                        " where sequencial_item_pedido = :ITEM and expedido = 1"),
                         {{QStringLiteral("ITEM"), num(c.sequencialItemPedido)}});
        if (!gravada) {
            recusa(SessaoDetalhe::tr("A conexão com o servidor caiu durante a gravação e foi "
                                     "restabelecida. A caixa %1 não "
                                     "foi expedida: leia a caixa novamente.")
                       .arg(c.numeroCaixa),
                   14);
            return false;
        }
        interacao().mostraMensagem(
            SessaoDetalhe::tr("A conexão com o servidor caiu durante a gravação e foi "
                              "restabelecida. A caixa %1 foi expedida.")
                .arg(c.numeroCaixa),
            14);
    } catch (const db::DbError& e) {
        // Another station booked the box a moment ago, holds it (or its item, or its campaign)
        // right now, or changed the item since this reading decided; or the box has no weight.
        // A circular wait the server broke is another station holding what this one waits for:
        // said as such, never in the server's words.
        const QString estado = e.sqlState();
        if (estado != QLatin1String(kJaExpedidoSqlState) &&
            estado != QLatin1String(kCaixaOcupadaSqlState) &&
            estado != QLatin1String(kItemAlteradoSqlState) &&
            estado != QLatin1String(kSemPesoSqlState) && !Impasse(e))
            throw;
        if (t) t->rollback();
        // Decided again on the new figures; not inside a reading of several boxes, whose
        // transaction the refusal has spoilt (the reading is refused, and its owner rolls back).
        if (estado == QLatin1String(kItemAlteradoSqlState) && proprio) {
            l.itemMudou = true;
            return false;
        }
        recusa(Impasse(e) ? TextoCaixaOcupada(c.numeroCaixa) : e.mensagemPrincipal(),
               estado == QLatin1String(kSemPesoSqlState) ? 26 : 12);
        return false;
    }
    if (reserva) {
        // Another station took a box of the campaign meanwhile: this one is held now.
        // Rolled back (the block too) before the operator is told: the campaign's lock goes now.
        if (t) t->rollback();
        s.FinalizaGravacao(false);
        estoque.MostraReserva(*reserva);
        s.CodBarra.clear();
        return false;
    }
    l.bookingFeito = aceita;
    s.gravou = aceita;

    if (aceita) {
        s.defineContadorCaixas(s.contador_caixas() + 1);
        if (s.donoTransacao()) s.donoTransacao()->contaCaixa();
        TelaDetalhe tela = s.tela();
        tela.codigo.contador =
            QStringLiteral("%1").arg(s.contador_caixas(), 6, 10, QLatin1Char('0'));
        s.defineTela(tela);
    }
    s.leitura().quantidade = 0;
    if (!aceita) return true;

    if (!leituraPallet()) {
        if (s.CodBarra.trimmed().startsWith(QLatin1Char('P'), Qt::CaseInsensitive)) {
            interacao().mostraMensagem(
                SessaoDetalhe::tr("É necessário habilitar a opção \"Leitura de Pallets\" !"), 20);
            return true;
        }
        // Only a box on a pallet can take its pallet apart.
        const QVariant pallet =
            (c.idLoteEntrada.isNull() || lote("id_pallet").isNull())
                ? QVariant()
                : db::valorUnico(QString::fromLatin1(db::kDataBase),
                                 QString::fromUtf8(sqlcaixa::kPalletAutomatico),
                                 {{QStringLiteral("LOTE"), num(c.idLoteEntrada)}});
        if (!pallet.isNull() && !lendoEmBloco()) {
            try {
                db::Transaction tp(base);
                db::Query(base,
                          QStringLiteral("select vorta_pcp.pkg_pallet_desmontar_pallet(:P, 1)"))
                    .bind(QStringLiteral("P"), num(pallet))
                    .exec();
                tp.commit();
            } catch (const db::DbError& e) {
                // The booking is already committed: say what failed and go on.
                interacao().mensagem(e.mensagemPrincipal() + QStringLiteral("\r") +
                                         SessaoDetalhe::tr("Desmontagem de Pallet comprometida."),
                                     TipoMensagem::Erro);
            }
        }
    }
    s.TocaSomOK();
    {
        TelaDetalhe tela = s.tela();
        tela.codigo.etiquetaExpedida = true;
        s.defineTela(tela);
    }
    SessaoDetalhe* sessao = &s;
    QTimer::singleShot(3000, &s, [sessao] {
        {
            TelaDetalhe tela = sessao->tela();
            tela.codigo.etiquetaExpedida = false;
            sessao->defineTela(tela);
        }
        sessao->avisaTelaAlterada();
    });
    if (s.utilizaValidacaoCapacidadeCarga()) s.Q_DadosVeiculo()->reabrir();
    return true;
}

QList<db::LeituraAntecipada> EstradaCaixa::leiturasDepoisDaGravacao() {
    if (leituraMultipla() || leituraPallet()) return {};
    QList<db::LeituraAntecipada> depois{s.LeituraItensPedido(), s.LeituraTotalizacaoRomaneio()};
    if (s.Q_Pedidos()->quantidade() > 0 &&
        !l.item.value(QStringLiteral("sequencial_pedido")).isNull())
        depois << s.Q_Pedidos()->leituraDeAbertura();
    return depois;
}

void EstradaCaixa::depoisDaGravacao() {
    if (l.bookingFeito && s.tela().rastreabilidade.etiquetaClienteVisivel &&
        s.escolhas().etiquetaClienteMarcado)
        s.etapas().EtiquetaCliente(s, l.caixa);
    const QVariant pedido = l.item.value(QStringLiteral("sequencial_pedido"));
    if (!leituraMultipla() && !leituraPallet()) {
        // The load's totals and its orders are read again after the items: they go with the
        // items' read, in its round trip (a booking on its own has already brought all three).
        QList<db::LeituraAntecipada> depois = leiturasDepoisDaGravacao();
        depois.removeFirst();
        db::anteciparLeituras(db::conexao(QString::fromLatin1(db::kDataBase)), depois);
        const QVariant item = l.caixa.sequencialItemPedido;
        s.AbreItensPedido(item);
        int achado = -1;
        const int col = s.Q_Itens()->colunas().indexOf(QStringLiteral("sequencial_item_pedido"));
        for (int i = 0; i < s.Q_Itens()->quantidade() && achado < 0; ++i)
            if (num(s.Q_Itens()->valor(i, col)) == num(item)) achado = i;
        const int reaberto = s.Q_Itens()->linhaAtual();
        if (achado >= 0) {
            s.Q_Itens()->irPara(achado);
            if (num(s.item(QStringLiteral("restante"))) <= 0 &&
                num(s.item(QStringLiteral("expedido"))) == 0)
                s.EncerraItemPedido(item);
            if (num(s.item(QStringLiteral("expedido"))) == 1 && s.Q_Itens()->quantidade() > 0)
                s.Q_Itens()->irPara(0);
        }
        // Reopening the items already showed the row it stands on.
        if (s.Q_Itens()->linhaAtual() != reaberto) s.Q_ItensAfterScroll();
    }
    s.AvancaPedidoExpedido(pedido);
    s.CodigoComposicao().clear();
    if (leituraMultipla() || leituraPallet()) s.AtualizaTotalizacaoRomaneio();
}

}  // namespace expedicao::estrada
