// The road of one box: the reversal of a booked box.

#include "detail/EstradaCaixa.h"
#include "detail/LeituraCodigo.h"

namespace expedicao::estrada {

// Takes a booked box out of its order again, found either by its label or, without one, by a typed
// code within the load. Both ways look the booking up first, open a transaction only when none is
// running, and hand the booking's values to one server routine. The log row is then written, the
// commit confirmed, and only after that are the session's flags, counters and grids changed. A
// refusal on the way ends the reading, with the message already given by the step that refused.
QVariantMap bindsEstorno(const QVariantMap& b, const QVariant& codigoProduto, bool composto,
                         int quarteio, const SessaoDetalhe& s) {
    auto n = [](const QVariant& v) { return v.isNull() ? QVariant() : QVariant(v.toDouble()); };
    // The user authorised for the reversal goes first, and the current user stands in when none
    // was set. A reason code of 0 means no reason was chosen and is sent as null.
    return {
        {QStringLiteral("NUMERO"), b.value(QStringLiteral("numero_caixa")).toString()},
        {QStringLiteral("CODIGO_PRODUTO"), n(codigoProduto)},
        {QStringLiteral("COMPOSTO"), composto ? 1 : 0},
        {QStringLiteral("ID_LOTE_COMPOSTO"),
         n(b.value(QStringLiteral("id_lote_entrada_composto")))},
        {QStringLiteral("ESP_MOVIMENTO"), b.value(QStringLiteral("esp_movimento_composicao"))},
        {QStringLiteral("PESO_COMPOSICAO"), n(b.value(QStringLiteral("peso_composicao")))},
        {QStringLiteral("TIPO_MOVIMENTO"), n(b.value(QStringLiteral("tipo_movimento_composto")))},
        {QStringLiteral("NUMERO_COMPOSICAO"), b.value(QStringLiteral("numero_caixa_composicao"))},
        {QStringLiteral("PARAMETRO_LOTE"),
         n(b.value(QStringLiteral("id_parametro_lote_composicao")))},
        {QStringLiteral("QUANTIDADE_COMPOSICAO"),
         n(b.value(QStringLiteral("quantidade_composicao")))},
        {QStringLiteral("ALMOX_COMPOSICAO"),
         n(b.value(QStringLiteral("codigo_almoxarifado_composicao")))},
        {QStringLiteral("PRODUTO_COMPOSICAO"),
         n(b.value(QStringLiteral("sequencial_produto_composicao")))},
        {QStringLiteral("ITEM"), n(b.value(QStringLiteral("sequencial_item_pedido")))},
        {QStringLiteral("USUARIO"),
         s.UsuarioEstorno().isEmpty() ? UsuarioAtual() : s.UsuarioEstorno()},
        {QStringLiteral("DATA"), DataHoraServidor()},
        {QStringLiteral("QUANTIDADE"), double(s.quantidadeEstorno())},
        {QStringLiteral("MOTIVO"),
         s.codigoMotivoEstorno() == 0 ? QVariant() : QVariant(double(s.codigoMotivoEstorno()))},
        {QStringLiteral("QUARTEIO"), quarteio},
        {QStringLiteral("EMPRESA"), num(s.CodigoEmpresa())}};
}

// One reversal is done: count it and go back to shipping when the stated number is reached.
void contaEstorno(SessaoDetalhe& s) {
    s.defineQuantidadeEstornada(s.quantidadeEstornada() + 1);
    // With a stated number of 3, the third reversal leaves the reversal mode. A reversal made from
    // shipping mode is counted too, but has no mode to leave.
    if (s.Estorno() && s.quantidadeEstornada() >= s.quantidadeEstorno()) {
        s.ModoEstorno(false);
        s.avisaFechaEntradaManual();
    }
}

bool EstradaCaixa::executaEstorno(QSqlDatabase& base, std::optional<db::Transaction>& t,
                                  const QVariantMap& binds) {
    db::Query q(base, QString::fromUtf8(sqlcaixa::kEstornaCaixa));
    q.bind(binds);
    try {
        q.exec();
    } catch (const db::DbError& e) {
        // Only a lock wait given up by the server and a circular wait become a refusal; other
        // database errors go on to the caller.
        if (e.sqlState() != QLatin1String(kCaixaOcupadaSqlState) && !Impasse(e)) throw;
        // Rolled back before the message, so that no lock is held while the operator reads it.
        // Without a transaction of its own, the rollback is left to the owner.
        if (t) t->rollback();
        recusa(Impasse(e) ? TextoCaixaOcupada(binds.value(QStringLiteral("NUMERO")).toString())
                          : e.mensagemPrincipal(),
               12);
        return false;
    }
    // The routine answers with a number in its first row: no row, or a number of 0 or less, means
    // that nothing was reversed.
    if (!q.next() || num(q.value(0)) <= 0) {
        // Nothing left to reverse: another station reversed the box a moment ago.
        if (t) t->rollback();
        recusa(SessaoDetalhe::tr("Este produto não foi expedido !"), 28);
        return false;
    }
    // Not committed yet: the caller still writes the log row in the same transaction and then
    // calls confirmaEstorno.
    return true;
}

bool EstradaCaixa::confirmaEstorno(std::optional<db::Transaction>& t, const QVariantMap& b,
                                   const QString& numero) {
    try {
        // Inside an owner's transaction there is nothing to commit here, and the result is true
        // although the owner's own commit is still to come.
        if (t) t->commit();
    } catch (const db::CommitIncerto& e) {
        // The test runs the opposite way to the booking's: a reversal deletes the row, so finding
        // it means that the reversal was lost.
        if (gravacaoConfirmada(
                e,
                QStringLiteral("select count(*) from vorta_ven.item_pedido_lote"
                               " where id_item_pedido_lote = :ID"),
                {{QStringLiteral("ID"), num(b.value(QStringLiteral("id_item_pedido_lote")))}})) {
            recusa(SessaoDetalhe::tr("A conexão com o servidor caiu durante a gravação e foi "
                                     "restabelecida. A caixa %1 não "
                                     "foi estornada: leia a caixa novamente.")
                       .arg(numero),
                   14);
            return false;
        }
        // The reversal stands, so after the message the caller goes on as after an ordinary
        // commit.
        interacao().mostraMensagem(
            SessaoDetalhe::tr("A conexão com o servidor caiu durante a gravação e foi "
                              "restabelecida. A caixa %1 foi estornada.")
                .arg(numero),
            14);
    }
    return true;
}

void EstradaCaixa::estornar() {
    CaixaLida& c = l.caixa;
    if (!decodifica() || !cabecalho()) return;
    // The order's status comes from a fresh read of the item, since the session's copy may be out
    // of date. The session's order serves only when the item gives no row.
    const QVariantMap atual = leItem(num(s.item(QStringLiteral("sequencial_item_pedido"))));
    const QString situacao = atual.isEmpty()
                                 ? texto(s.pedido(QStringLiteral("situacao")))
                                 : texto(atual.value(QStringLiteral("situacao_pedido")));
    if (situacao == QLatin1String("F")) {
        recusa(SessaoDetalhe::tr("Pedido Faturado. Impossível estornar !"), 28);
        return;
    }
    QList<QVariantMap> bookings;
    {
        db::Query q(QString::fromLatin1(db::kDataBase),
                    QString::fromUtf8(sqlcaixa::kNumeroCaixaEstorno));
        q.bind(QStringLiteral("NUMERO"), c.numeroCaixa);
        q.bind(QStringLiteral("PEDIDO"), num(s.pedido(QStringLiteral("sequencial_pedido"))));
        q.exec();
        while (q.next()) {
            QVariantMap r;
            for (int i = 0; i < q.columnCount(); ++i)
                r.insert(q.columnName(i).toLower(), q.value(i));
            bookings << r;
        }
    }
    // Applies only outside a file import, because boxes shipped through the storage remittance
    // file have to be reversed by the import itself. It comes before the empty check below, so its
    // message wins when both apply.
    if (num(pv("UTILIZA_REMESSA_ARMAZENAGEM")) == 1 && !s.ArquivoImportacao() &&
        num(f("contem_caixas_lidas_pedido")) > 0) {
        recusa(SessaoDetalhe::tr("Não foi possivel estornar a caixa: ") + c.numeroCaixa +
                   SessaoDetalhe::tr(". Pois existem caixas expedidas pelo arquivo de remessa "
                                     "armazenagem. Utilize a opção importação de caixas !"),
               18);
        return;
    }
    // Stays null unless the code classifies as Quarto while vComposicaoCapote is on; only then
    // does the current item's product go to the routine.
    QVariant codigoProduto;
    if (s.vComposicaoCapote() &&
        leitura::ClassificaCodigo(s.CodBarra) == leitura::ClasseCodigo::Quarto)
        codigoProduto = s.item(QStringLiteral("codigo_produto"));
    if (bookings.isEmpty()) {
        recusa(SessaoDetalhe::tr("Este produto não foi expedido !"), 28);
        return;
    }
    // When the query gives several rows, one reading reverses just the first.
    const QVariantMap b = bookings.first();
    QSqlDatabase base = db::conexao(QString::fromLatin1(db::kDataBase));
    // An owner's block or a transaction already open on the connection is joined, not nested: t
    // then stays empty, and commit and rollback belong to whoever opened it.
    const bool proprio = !lendoEmBloco() && !db::transacaoAberta(base);
    std::optional<db::Transaction> t;
    if (proprio) t.emplace(base);
    // A shelf position another box took meanwhile: the box must be reprocessed. Said once the
    // reversal stands (no message while the transaction holds the box and its item).
    bool reprocessar = false;
    // Three outcomes: no row for the position changes nothing, a free position gets the box's lot
    // back, and an occupied one is left alone and only remembered for the message.
    if (!b.value(QStringLiteral("id_item_prateleira")).isNull()) {
        const QVariantMap pos = umaLinha(
            QString::fromUtf8(sqlcaixa::kReposicaoPrateleira),
            {{QStringLiteral("POSICAO"), num(b.value(QStringLiteral("id_item_prateleira")))}});
        if (!pos.isEmpty() && pos.value(QStringLiteral("id_lote_entrada")).isNull()) {
            db::executar(
                QString::fromLatin1(db::kDataBase),
                QStringLiteral("update vorta_pcp.item_prateleira set id_lote_entrada = :LOTE where "
                               "id_item_prateleira = :P"),
                {{QStringLiteral("LOTE"),
                  b.value(QStringLiteral("id_lote_booking")).isNull()
                      ? QVariant()
                      : QVariant(num(b.value(QStringLiteral("id_lote_booking"))))},
                 {QStringLiteral("P"), num(b.value(QStringLiteral("id_item_prateleira")))}});
        } else if (!pos.isEmpty()) {
            reprocessar = true;
        }
    }
    int quarteio = 0;
    if ((num(s.parametroVenda(QStringLiteral("utiliza_etiqueta_rast"))) == 1 ||
         num(s.parametroProducao(QStringLiteral("utiliza_quarteio_expedicao"))) == 1) &&
        s.config().v_confirma_peso_expedicao == 1 &&
        !b.value(QStringLiteral("id_lote_booking")).isNull()) {
        const QVariant origem = db::valorUnico(
            QString::fromLatin1(db::kDataBase), QString::fromUtf8(sqlcaixa::kQuarteioBooking),
            {{QStringLiteral("LOTE"), num(b.value(QStringLiteral("id_lote_booking")))}});
        // An origin of "Q" or null gives 0, and any other value gives 1.
        quarteio = (!origem.isNull() && origem.toString() != QLatin1String("Q")) ? 1 : 0;
    }
    if (!executaEstorno(base, t,
                        bindsEstorno(b, codigoProduto,
                                     num(b.value(QStringLiteral("produto_composto_estorno"))) == 1,
                                     quarteio, s)))
        return;
    // Written before the commit, so that the log row and the reversal stand or fall together.
    registraLog(
        b.value(QStringLiteral("sequencial_item_pedido")),
        comValores(QStringLiteral("(ESTORNO) - PRODUTO : %S - PEDIDO : %S - NUMERO CAIXA : %S"),
                   {val::textoNumero(b.value(QStringLiteral("codigo_produto"))),
                    val::textoNumero(s.pedido(QStringLiteral("numero_pedido"))), c.numeroCaixa}),
        0);
    if (!confirmaEstorno(t, b, c.numeroCaixa)) return;
    if (reprocessar)
        interacao().mostraMensagem(
            SessaoDetalhe::tr("A caixa deve ser Reprocessada antes de voltar ao estoque !"), 18);
    // Committed: the reversal is done, also when the shelf position was taken (the operator was
    // told to reprocess the box).
    s.gravou = true;
    // Stops at 0, since a box booked in an earlier session can be reversed before this one has
    // counted any.
    if (s.contador_caixas() > 0) s.defineContadorCaixas(s.contador_caixas() - 1);
    {
        TelaDetalhe tela = s.tela();
        // Padded to six digits: 41 is shown as 000041.
        tela.codigo.contador =
            QStringLiteral("%1").arg(s.contador_caixas(), 6, 10, QLatin1Char('0'));
        s.defineTela(tela);
    }
    s.TocaSomOK();
    if (s.utilizaValidacaoCapacidadeCarga() && s.Q_DadosVeiculo()->ativo())
        s.Q_DadosVeiculo()->reabrir();
    contaEstorno(s);
    // The booking's item may not be the one the window stands on. depoisDaGravacao takes the order
    // from l.item and the row to select from c.sequencialItemPedido, so both must be set before it
    // runs.
    l.item = leItem(num(b.value(QStringLiteral("sequencial_item_pedido"))));
    c.sequencialItemPedido = b.value(QStringLiteral("sequencial_item_pedido"));
    depoisDaGravacao();
}

// False only when no booking in the load matches the code. True means the code was dealt with
// here, also when the login was cancelled or the reversal refused, so it does not tell whether a
// box was reversed.
bool EstradaCaixa::estornarSemEtiqueta(const QString& codigo) {
    const QVariantMap b = umaLinha(QString::fromUtf8(sqlcaixa::kBookingSemEtiqueta),
                                   {{QStringLiteral("CODIGO"), codigo.trimmed()},
                                    {QStringLiteral("ROMANEIO"), num(s.SequencialRomaneio())}});
    if (b.isEmpty()) return false;
    if (!s.Estorno()) {
        // In shipping mode the reversal needs the same authorisation as the reversal mode.
        const std::optional<QString> usuario = interacao().pedirLogin(TipoLogin::Expedicao);
        // A cancelled login, a missing authorisation callback and a denied user all end here,
        // before a transaction is opened.
        if (!usuario || !s.ligacoes().AutorizaEstorno || !s.ligacoes().AutorizaEstorno(*usuario))
            return true;
        // Must be set before bindsEstorno runs, which reads it for the user of the reversal.
        s.defineUsuarioEstorno(*usuario);
    }
    QSqlDatabase base = db::conexao(QString::fromLatin1(db::kDataBase));
    const bool proprio = !lendoEmBloco() && !db::transacaoAberta(base);
    std::optional<db::Transaction> t;
    if (proprio) t.emplace(base);
    QVariant codigoProduto;
    if (s.vComposicaoCapote() && leitura::ClassificaCodigo(codigo) == leitura::ClasseCodigo::Quarto)
        codigoProduto = s.item(QStringLiteral("codigo_produto"));
    if (!executaEstorno(base, t, bindsEstorno(b, codigoProduto, false, 0, s))) return true;
    // The order number comes from the booking, not from the session: the search covers the whole
    // load, so the box may belong to another order than the current one.
    registraLog(
        b.value(QStringLiteral("sequencial_item_pedido")),
        comValores(QStringLiteral("(ESTORNO) - PRODUTO : %S - PEDIDO : %S - NUMERO CAIXA : %S"),
                   {val::textoNumero(b.value(QStringLiteral("codigo_produto"))),
                    val::textoNumero(b.value(QStringLiteral("numero_pedido"))), codigo.trimmed()}),
        0);
    if (!confirmaEstorno(t, b, codigo.trimmed())) return true;
    s.gravou = true;
    // The window is refreshed here directly, because this way fills neither l.item nor l.caixa,
    // which depoisDaGravacao works from.
    s.AbreItensPedido(b.value(QStringLiteral("sequencial_item_pedido")));
    s.TocaSomOK();
    contaEstorno(s);
    s.AtualizaTotalizacaoRomaneio();
    s.avisaTelaAlterada();
    return true;
}

}  // namespace expedicao::estrada
