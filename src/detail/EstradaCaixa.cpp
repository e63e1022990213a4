// The road of one box: the shared steps, the order of the chain, and the session's entries.

#include "detail/EstradaCaixa.h"

#include "detail/LeituraCodigo.h"

namespace expedicao {
namespace estrada {

// After a COMMIT whose answer was lost with the connection: the module's connection opened again
// (a server still out of reach raises the lost COMMIT again, for the guard to tell), and whether
// what the transaction wrote is there, as `consulta` (one number, above 0 when it is) finds it.
bool gravacaoConfirmada(const db::CommitIncerto& perdido, const QString& consulta,
                        const QVariantMap& binds) {
    try {
        // Only the reconnection sits inside the try, so a DbError raised by the confirming query
        // below leaves as itself and is not turned into the lost COMMIT.
        ReconectaBanco();
    } catch (const db::DbError&) {
        throw perdido;  // still out of reach: the outcome stays unknown, and the guard says so
    }
    return num(db::valorUnico(QString::fromLatin1(db::kDataBase), consulta, binds)) > 0;
}

// Runs a read-only query and returns its first row as a map; further rows are ignored. Keys are
// lower-cased, so look columns up in lower case whatever the SQL wrote. No row gives an empty map,
// in which every lookup yields a null QVariant.
QVariantMap umaLinha(const QString& sql, const QVariantMap& binds) {
    db::Query q(QString::fromLatin1(db::kDataBase), sql);
    q.somenteLeitura();
    q.bind(binds);
    QVariantMap r;
    if (q.exec().next())
        for (int i = 0; i < q.columnCount(); ++i) r.insert(q.columnName(i).toLower(), q.value(i));
    return r;
}

// Fills the code, label, box number and side that the rest of the chain works from, so it has to
// run first. Returns false once it has refused the code. The decoder also writes the expected
// length to l.esperado, which the check after it needs.
bool EstradaCaixa::decodifica() {
    CaixaLida& c = l.caixa;
    c.codigo = s.CodBarra;
    c.etiqueta = etiqueta_.trimmed().isEmpty() ? s.CodBarra : etiqueta_;
    c.numeroCaixa =
        layoutcodigo::DecodificaNumeroCaixa(s.CodBarra, true, s.CodigoEmpresa(), &l.esperado);
    // A number shorter than expected is refused, a longer one passes: with 10 expected, 8
    // characters are refused and 12 go on.
    if (c.numeroCaixa.isEmpty() || c.numeroCaixa.size() < l.esperado) {
        recusa(SessaoDetalhe::tr("Código de barra inválido !"), 28);
        return false;
    }
    const QString cod = s.CodBarra.trimmed();
    // The side is the 15th character, index 14. A 14-character code is too short to carry one and
    // gives 1; a code whose 15th character is 2 gives 2.
    c.banda = cod.size() >= 15 ? val::inteiro(cod.mid(14, 1), 1) : 1;
    // The chain works on a copy of the reading, so the side is written to the session's reading as
    // well to keep the two equal.
    s.leitura().banda = c.banda;
    return true;
}

// Shared by leituraDoItem and leItem, so the read sent ahead and the real opening carry the same
// values. The product is set to null to drop one left by an earlier search on the same query, and
// a null item stays null instead of becoming 0.
void EstradaCaixa::parametrosDoItem(const QVariant& sequencialItemPedido) {
    s.Q_Localiza()->setParametro(QStringLiteral("SEQUENCIAL_PEDIDO"),
                                 s.pedido(QStringLiteral("sequencial_pedido")));
    s.Q_Localiza()->setParametro(QStringLiteral("CODIGO_PRODUTO"), QVariant());
    s.Q_Localiza()->setParametro(
        QStringLiteral("Sequencial_Item_Pedido"),
        sequencialItemPedido.isNull() ? QVariant() : QVariant(num(sequencialItemPedido)));
}

// Describes the item read without opening the query, but it does change the parameters of the
// shared Q_Localiza. Code that opens that query afterwards must set its own first.
db::LeituraAntecipada EstradaCaixa::leituraDoItem(const QVariant& sequencialItemPedido) {
    parametrosDoItem(sequencialItemPedido);
    return s.Q_Localiza()->leituraDeAbertura();
}

// Opens Q_Localiza for the item and copies its current row into a map with lower-case keys. The
// copy stays valid when the query is opened again for another item; an item that is not found
// gives an empty map.
QVariantMap EstradaCaixa::leItem(const QVariant& sequencialItemPedido) {
    parametrosDoItem(sequencialItemPedido);
    s.Q_Localiza()->abrir();
    QVariantMap r;
    if (s.Q_Localiza()->quantidade() > 0)
        for (const QString& coluna : s.Q_Localiza()->colunas())
            r.insert(coluna.toLower(), s.Q_Localiza()->valor(coluna));
    return r;
}

namespace {
// The one place where the card's parameters are built, so the read sent ahead by LeituraFicha and
// the one made by lerFicha ask for the same thing. A new parameter in kFichaCaixa belongs here.
// The order's values come from the session's current order, which must already be selected.
QVariantMap bindsDaFicha(SessaoDetalhe& s, const QString& numeroCaixa) {
    return {{QStringLiteral("NUMERO"), numeroCaixa},
            {QStringLiteral("EMPRESA"), num(s.CodigoEmpresa())},
            {QStringLiteral("PEDIDO"), num(s.pedido(QStringLiteral("sequencial_pedido")))},
            {QStringLiteral("CLIENTE"), num(s.pedido(QStringLiteral("codigo_cliente")))},
            {QStringLiteral("REMESSA"),
             num(s.contexto()->parametroVenda(QStringLiteral("UTILIZA_REMESSA_ARMAZENAGEM")))}};
}
}  // namespace

// Describes the card read for the code now in CodBarra, before the chain runs. It applies the same
// length test as decodifica but stays silent: an invalid code gives nullopt, and the message to
// the operator is left to decodifica.
std::optional<db::LeituraAntecipada> LeituraFicha(SessaoDetalhe& s) {
    int esperado = 0;
    const QString numero =
        layoutcodigo::DecodificaNumeroCaixa(s.CodBarra, true, s.CodigoEmpresa(), &esperado);
    if (numero.isEmpty() || numero.size() < esperado) return std::nullopt;
    return db::LeituraAntecipada{QString::fromUtf8(sqlcaixa::kFichaCaixa), bindsDaFicha(s, numero)};
}

// Replaces the whole card, so nothing from an earlier box survives. It needs the number decoded by
// decodifica; a number the query does not find leaves the card empty.
void EstradaCaixa::lerFicha() {
    l.ficha =
        umaLinha(QString::fromUtf8(sqlcaixa::kFichaCaixa), bindsDaFicha(s, l.caixa.numeroCaixa));
}

// Checks what depends on the order before the box itself, and reads the card on the way. After a
// true return the card is loaded, which the checks in expedir rely on.
bool EstradaCaixa::cabecalho() {
    const QVariant nota = s.pedido(QStringLiteral("sq_nota_saida_devolucao"));
    // Applies only to an order that carries a return note: the box must then be found in the
    // physical reception of that same note.
    if (!nota.isNull()) {
        const double achou = num(db::valorUnico(QString::fromLatin1(db::kDataBase),
                                                QString::fromUtf8(sqlcaixa::kRecepcaoDevolucao),
                                                {{QStringLiteral("NOTA"), num(nota)},
                                                 {QStringLiteral("NUMERO"), l.caixa.numeroCaixa}}));
        if (achou <= 0) {
            recusa(SessaoDetalhe::tr("Esta etiqueta não pertence a Recepção Física da Nota Entrada "
                                     "que está sendo devolvida!"),
                   12);
            return false;
        }
    }
    // Tested before the card is read, so an order that is not closed is refused without that
    // query.
    if (num(s.pedido(QStringLiteral("fechado"))) == 0) {
        recusa(
            SessaoDetalhe::tr("Atenção o pedido não esta fechado, varifique o Cadastro do Pedido!"),
            14);
        return false;
    }
    lerFicha();
    // A box that hangs on a rack cannot leave alone. It passes only inside a block of type
    // Gancheira, where the reading is part of handling the rack.
    if (!blocoDoTipo(DonoTransacao::Tipo::Gancheira) && !f("id_gancheira").isNull()) {
        recusa(SessaoDetalhe::tr("Esta etiqueta pertence a uma gancheira, desmonte a mesma ou "
                                 "informe a etiqueta da gancheira!"),
               12);
        return false;
    }
    return true;
}

// Only collects the reads that follow once the product is known; the caller hands them to
// anteciparLeituras. When an item is selected it also changes the parameters of Q_Localiza,
// through leituraDoItem.
QList<db::LeituraAntecipada> EstradaCaixa::leiturasDoProduto(double codigoProduto,
                                                             const QVariant& idLoteEntrada) {
    QList<db::LeituraAntecipada> adiante;
    // The shelf is looked up by stock row, so without one there is nothing to read ahead.
    if (!idLoteEntrada.isNull()) adiante.append(RegrasEstoque::LeituraPrateleira(idLoteEntrada));
    adiante.append({QString::fromUtf8(sqlcaixa::kLocalizaSimilares),
                    {{QStringLiteral("PEDIDO"), num(s.pedido(QStringLiteral("sequencial_pedido")))},
                     {QStringLiteral("CODIGO"), codigoProduto}}});
    // The item the box most often goes to: the current one (the next box of the same item).
    if (s.Q_Itens()->ativo() && s.Q_Itens()->quantidade() > 0 &&
        !s.item(QStringLiteral("sequencial_item_pedido")).isNull())
        adiante.append(leituraDoItem(s.item(QStringLiteral("sequencial_item_pedido"))));
    return adiante;
}

void EstradaCaixa::registraLog(const QVariant& item, const QString& texto, int liberacao,
                               const QString& usuario) {
    s.RegistraLogItemPedido(item, texto, liberacao, usuario);
}

// Runs the checks in order and stops at the first that refuses, so decideEGrava is reached only
// when all before it have passed. The order matters: later steps use what earlier ones left in the
// card, the stock row and l.caixa.
void EstradaCaixa::expedir() {
    CaixaLida& c = l.caixa;
    if (!decodifica() || !cabecalho()) return;

    // The next reads of the chain, whose values are known now, go with the statement below in
    // its round trip: the box's stock row and the order's destination; for a box in stock, with
    // the product, stock row and warehouse its card found, the product's read and those that go
    // with it, and the rotation's first reads (each read again on its turn should the stock row
    // say otherwise).
    s.Q_LoteEntrada()->setParametro(QStringLiteral("numero_caixa"), c.numeroCaixa);
    s.Q_LoteEntrada()->setParametro(QStringLiteral("codigo_empresa"), s.CodigoEmpresa());
    // leituraDeAbertura has to come after the two setParametro calls above, since it describes the
    // opening with the parameters then in place.
    QList<db::LeituraAntecipada> adiante{
        RegrasDestino::LeituraDestinoOrdemVenda(s.pedido(QStringLiteral("sequencial_pedido"))),
        s.Q_LoteEntrada()->leituraDeAbertura()};
    // Without a stock row on the card there is no product to look ahead for, and only the two
    // reads above are sent.
    if (!f("id_lote_entrada").isNull()) {
        const double produto = num(f("codigo_produto_caixa"));
        adiante.append(
            {QString::fromUtf8(sqlcaixa::kProduto), {{QStringLiteral("CODIGO"), produto}}});
        adiante += leiturasDoProduto(produto, f("id_lote_entrada"));
        adiante += estoque.LeiturasDoRodizio(num(f("produto_caixa")), produto,
                                             num(f("almox_caixa")), true);
    }
    db::anteciparLeituras(db::conexao(QString::fromLatin1(db::kDataBase)), adiante);
    // Reading again means the loading goes on: an open stoppage of the load ends now.
    db::executar(QString::fromLatin1(db::kDataBase), QString::fromUtf8(sqlcaixa::kFechaParalisacao),
                 {{QStringLiteral("ROMANEIO"), num(s.SequencialRomaneio())}});

    // The sense is the reverse of the other checks: true here means the reading stops.
    if (destino.VerificaAnaliseLaboratorial(c.numeroCaixa,
                                            s.pedido(QStringLiteral("sequencial_pedido"))))
        return;

    // In manual and weighed shipping the quantity is already in the reading and must not be
    // overwritten from the label. Otherwise a label with no quantity, or with 0, counts as 1.
    if (!s.ExpedicaoManual() && !s.ExpedicaoPesando()) {
        s.leitura().quantidade = layoutcodigo::QuantidadeDoCodigo(c.etiqueta).value_or(1);
        if (s.leitura().quantidade <= 0) s.leitura().quantidade = 1;
    }
    // Never below 1: a manual or weighed reading right after a booking (which leaves 0) too.
    if (s.leitura().quantidade < 1) s.leitura().quantidade = 1;

    // A filled exp_data means the box is already booked, and both branches end the reading. The
    // repetition is silent only if the booking is recent and the station names match: the same
    // station two seconds later hears nothing, another station gets the message. An unnamed
    // station never counts as the same one, or two unnamed stations would be taken for each other.
    // Names are compared on their first 60 characters, ignoring case.
    if (!f("exp_data").isNull()) {
        // Silence is for this station's reader sending the same label twice; a box another
        // station booked a moment ago is told at once, or its operator may load it unbooked.
        const bool repeticaoPropria =
            num(f("exp_antigo")) == 0 && !s.config().nomeTerminal.trimmed().isEmpty() &&
            texto(f("exp_terminal"))
                    .trimmed()
                    .compare(s.config().nomeTerminal.left(60).trimmed(), Qt::CaseInsensitive) == 0;
        if (!repeticaoPropria)
            recusa(SessaoDetalhe::tr("Este produto já foi expedido no Pedido: ") +
                       val::textoNumero(f("exp_numero_pedido")) +
                       SessaoDetalhe::tr(", Romaneio: ") + val::textoNumero(f("exp_romaneio")) +
                       SessaoDetalhe::tr(" em: ") +
                       f("exp_data").toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                       QStringLiteral("!"),
                   12);
        else
            recusaMuda();  // this station read the label again within ten seconds of booking it
        return;
    }
    // recusaConhecida_ is set before refusing so that ProcessaLeituraCaixa can hand it to its
    // caller with the result.
    if (num(f("no_pedido")) > 0) {
        recusaConhecida_ = true;
        recusa(SessaoDetalhe::tr("Este produto já foi expedido no Pedido: ") +
                   val::textoNumero(s.pedido(QStringLiteral("sequencial_pedido"))) +
                   QStringLiteral(" !"),
               12);
        return;
    }

    // A box with no warehouse on its card skips these three tests. A third party's warehouse needs
    // a return order, and a return order accepts only its own warehouse: with 7 on the order, a
    // box from 9 is refused. The company is compared last, for return orders too.
    if (!f("almox_caixa").isNull()) {
        const QString almox = val::textoNumero(f("almox_caixa"));
        const bool terceiro = num(f("terceiros")) == 1;
        const bool retorno = num(s.pedido(QStringLiteral("retorno_benef_terceiro"))) == 1;
        if (terceiro && !retorno) {
            recusa(
                SessaoDetalhe::tr("\r\rAtenção! Etiqueta pertence ao Almoxarifado de Terceiro ") +
                    almox +
                    SessaoDetalhe::tr(" Utilize Categoria de Pedido configurada como \"Retorno "
                                      "Beneficiamento para Terceiros\""),
                16);
            return;
        }
        if (retorno && num(f("almox_caixa")) !=
                           num(s.pedido(QStringLiteral("codigo_almoxarifado_terceiro")))) {
            // The message names the warehouse's owner, or the order's customer when the card has
            // no owner.
            QString dono = texto(f("dono_almox"));
            if (dono.isEmpty()) dono = texto(s.pedido(QStringLiteral("cliente")));
            recusa(SessaoDetalhe::tr("\r\rNão é possível expedir esta etiqueta, pois a mesma não "
                                     "pertence ao \ralmoxarifado ") +
                       almox + SessaoDetalhe::tr(" do terceiro ") + dono,
                   16);
            return;
        }
        if (num(f("empresa_almox")) != num(s.CodigoEmpresa())) {
            recusa(SessaoDetalhe::tr("A caixa não pode ser expedida! Pertence ao Almoxarifado ") +
                       almox + SessaoDetalhe::tr(" da empresa ") +
                       val::textoNumero(f("empresa_almox")) + QStringLiteral(" !"),
                   10);
            return;
        }
    }

    // Keeps an order from mixing the two ways of loading: once it holds boxes from the
    // storage-remittance file, further ones are accepted only through the import.
    if (num(pv("UTILIZA_REMESSA_ARMAZENAGEM")) == 1 && !s.ArquivoImportacao() &&
        num(f("contem_caixas_lidas_pedido")) > 0) {
        recusa(SessaoDetalhe::tr("Não foi possivel expedir a caixa: ") + c.numeroCaixa +
                   SessaoDetalhe::tr(". Pois existem caixas expedidas pelo arquivo de remessa "
                                     "armazenagem. Utilize a opção importação de caixas !"),
               18);
        return;
    }

    s.Q_LoteEntrada()->setParametro(QStringLiteral("numero_caixa"), c.numeroCaixa);
    s.Q_LoteEntrada()->setParametro(QStringLiteral("codigo_empresa"), s.CodigoEmpresa());
    // From here on the stock row decides whether the box is in stock, not the card. No row is not
    // a refusal in itself: emEstoque becomes false and the chain goes on without the product read
    // below.
    s.Q_LoteEntrada()->abrir();
    c.emEstoque = s.Q_LoteEntrada()->quantidade() > 0;
    if (c.emEstoque) {
        // Unless they came with the stoppage's update.
        db::anteciparLeituras(
            db::conexao(QString::fromLatin1(db::kDataBase)),
            leiturasDoProduto(num(lote("codigo_produto")), lote("id_lote_entrada")));
        l.produto = umaLinha(QString::fromUtf8(sqlcaixa::kProduto),
                             {{QStringLiteral("CODIGO"), num(lote("codigo_produto"))}});
        // Boxes of origin "E" are exempt; for the others, a product set to move without labels
        // cannot be shipped by reading one.
        if (texto(lote("origem")) != QLatin1String("E") &&
            num(l.produto.value(QStringLiteral("produto_sem_etiqueta"))) == 1) {
            recusaConhecida_ = true;
            recusa(SessaoDetalhe::tr("Atenção! Operação não permitida, o produto ") +
                       val::textoNumero(l.produto.value(QStringLiteral("codigo_produto"))) +
                       QStringLiteral("-") + texto(l.produto.value(QStringLiteral("descricao"))) +
                       SessaoDetalhe::tr(" não está configurado para utilizar etiquetas!"),
                   18);
            return;
        }
    }
    const QString codigo = s.CodBarra.trimmed();
    // Concerns only stock-control version 1 and a code classed as Quarto with no box in stock
    // behind it: such a reading is accepted only in scale mode.
    if (s.versaoControleEstoque() == 1 && !c.emEstoque &&
        leitura::ClassificaCodigo(codigo) == leitura::ClasseCodigo::Quarto &&
        !s.escolhas().modoBalanca) {
        recusa(SessaoDetalhe::tr("Para leitura de etiqueta de Rastreabilidade é necessário "
                                 "informar a opção Balança!"),
               14);
        return;
    }
    s.leitura().origemOp = texto(lote("origem_op"));

    // An open return blocks the box unless the parameter allows one pending and there is just one.
    // With the parameter on, one process passes and two are refused; with it at 0, one is enough
    // to refuse.
    if (c.emEstoque && num(f("devolucao_aberta")) > 0 &&
        (num(pv("EXPEDIR_COM_UMA_DEV_PENDENTE")) == 0 || num(f("processos_devolucao")) > 1)) {
        recusa(SessaoDetalhe::tr("Operação não permitida! Esta etiqueta é de origem \"Devolução\" "
                                 "e a mesma encontra-se em aberto! É necessário concluir a "
                                 "Devolução para efetuar a saida desta etiqueta!"),
               20);
        return;
    }
    // The card brings the SIF number only when it is barred for this customer, so any value
    // refuses and is quoted in the message.
    if (!f("sif_restrito").isNull()) {
        recusa(SessaoDetalhe::tr("Não é permitido enviar produtos do SIF ") +
                   val::textoNumero(f("sif_restrito")) + SessaoDetalhe::tr(" para o cliente ") +
                   texto(s.pedido(QStringLiteral("cliente"))),
               20);
        return;
    }
    if (num(f("sobra_producao")) == 1 && num(f("permiti_expedir_sobra")) == 0) {
        recusa(SessaoDetalhe::tr("Não é possível expedir este produto, ele foi produzido como "
                                 "\"Sobra de Produção\", só pode ser lido na Entrada da Desossa!"),
               20);
        return;
    }
    c.permiteSobra = num(f("lote_permite_sobra")) == 1;
    s.leitura().produtoCompostoBalanca = num(f("produto_composto")) == 1;

    if (!produtoEPeso()) return;
    if (!dataProducao() || !validade()) return;
    // Has to precede the read-ahead below, which takes the sequencialItemPedido found here.
    if (!localizaItem()) return;
    // The item is read again just before its booking (pedidoAceita): that read goes with the next
    // statement the chain sends, in its round trip.
    db::anteciparLeituras(db::conexao(QString::fromLatin1(db::kDataBase)),
                          {leituraDoItem(c.sequencialItemPedido)});
    if (!estoque.Rodizio(c) || !estoque.Palletizacao(c)) return;
    if (!destino.ExigenciasDestino(c)) return;

    if (!trocaProduto()) return;
    if (!destino.ContratoOrdemVenda(c)) return;
    if (!criteriosItem()) return;
    decideEGrava();
}

}  // namespace estrada

using estrada::EstradaCaixa;
using val::num;
using val::texto;

// Entry for one reading, whether a shipment or a reversal as Estorno_ says. The result pairs
// whether something was booked with whether the refusal was a known one; an empty code or an ended
// owner gives the default result.
FimDaEstrada SessaoDetalhe::ProcessaLeituraCaixa(const QString& etiquetaLida) {
    // A reading never ends a transaction it did not open: inside an owner, the owner's.
    gravou = false;
    if (CodBarra.trimmed().isEmpty()) return {};
    if (dono_ && dono_->encerrado()) {  // the owner failed or ended: nothing more is booked
        CodBarra.clear();
        emit telaAlterada();
        return {};
    }
    DefineContextoMensagem(CodBarra.trimmed(), QStringLiteral("0"), 0, 0, 0, 0);
    EstradaCaixa estrada(*this, etiquetaLida);
    try {
        if (Estorno_)
            estrada.estornar();
        else
            estrada.expedir();
    } catch (...) {
        // The booking mark may have been set before the failure, so it is taken back. Code and
        // weight are cleared so that the next reading does not inherit them, and the exception
        // goes on to the caller. Once the owner is marked as failed, later readings inside it stop
        // at the encerrado() test above.
        gravou = false;
        CodBarra.clear();
        leitura_.peso = 0;
        // The road's own transactions rolled back in their scopes; an owner's fails with it.
        if (dono_) dono_->falha();
        emit telaAlterada();
        throw;
    }
    emit telaAlterada();
    return {gravou, estrada.recusaConhecida()};
}

bool SessaoDetalhe::EstornaProdutoSemEtiqueta(const QString& codigo) {
    // A cancelled or refused authorisation reverses nothing: the reading must not take an earlier
    // booking's mark for this one's.
    gravou = false;
    EstradaCaixa estrada(*this);
    return estrada.estornarSemEtiqueta(codigo);
}

// Works alone or inside a larger operation: it opens a transaction only when the connection has
// none. Otherwise the closing is committed or undone with the one already open.
void SessaoDetalhe::EncerraItemPedido(const QVariant& sequencialItemPedido) {
    QSqlDatabase base = db::conexao(QString::fromLatin1(db::kDataBase));
    const bool proprio = !db::transacaoAberta(base);
    std::optional<db::Transaction> t;
    if (proprio) t.emplace(base);
    // The closing is done by the database function itself; the select serves only to call it, and
    // its result is not read.
    db::Query(base, QStringLiteral("select vorta_ven.pkg_item_pedido_lote_encerra_item(:ITEM)"))
        .bind(QStringLiteral("ITEM"), num(sequencialItemPedido))
        .exec();
    // The commit comes before the reopening, so the item list is read with the item already
    // closed.
    if (t) t->commit();
    Q_Itens_->reabrir();
}

// Refreshes the order list and moves on by at most one order, when the given one is fully shipped.
// With three orders, finishing the second selects the third; finishing the third leaves it
// selected.
void SessaoDetalhe::AvancaPedidoExpedido(const QVariant& sequencialPedido) {
    if (Q_Pedidos_->quantidade() == 0 || sequencialPedido.isNull()) return;
    // Reopening may change the rows, so the order is searched for again by its sequential number
    // instead of trusting its old position.
    Q_Pedidos_->reabrir();
    const int col = Q_Pedidos_->colunas().indexOf(QStringLiteral("sequencial_pedido"));
    int linhaPedido = -1;
    for (int i = 0; i < Q_Pedidos_->quantidade() && linhaPedido < 0; ++i)
        if (num(Q_Pedidos_->valor(i, col)) == num(sequencialPedido)) linhaPedido = i;
    if (linhaPedido < 0) return;
    // The row must be made current before pedido() is asked for expedidos, which would otherwise
    // answer for another order.
    Q_Pedidos_->irPara(linhaPedido);
    if (num(pedido(QStringLiteral("expedidos"))) == 1 &&
        linhaPedido + 1 < Q_Pedidos_->quantidade()) {
        TocaSomPedido();
        SelecionaPedido(linhaPedido + 1);
    }
}

// Without a connected sound the general alert plays, so a booking is never silent for lack of that
// connection.
void SessaoDetalhe::TocaSomOK() {
    if (ligacoes_.SomOK)
        ligacoes_.SomOK();
    else
        tocaAlerta();
}

void SessaoDetalhe::TocaSomPedido() {
    if (ligacoes_.SomPedido)
        ligacoes_.SomPedido();
    else
        tocaAlerta();
}

// An empty user means the current one; a caller passes a name when somebody else must appear in
// the log. Descriptions are cut at 2000 characters, so put what matters first.
void SessaoDetalhe::RegistraLogItemPedido(const QVariant& sequencialItemPedido,
                                          const QString& descricao, int liberacao,
                                          const QString& usuario) {
    db::executar(QString::fromLatin1(db::kDataBase), QString::fromUtf8(sqlcaixa::kLogItem),
                 {{QStringLiteral("ITEM"), num(sequencialItemPedido)},
                  {QStringLiteral("USUARIO"), usuario.isEmpty() ? UsuarioAtual() : usuario},
                  {QStringLiteral("DESCRICAO"), descricao.left(2000)},
                  {QStringLiteral("LIBERACAO"), liberacao}});
}

}  // namespace expedicao
