// The road of one box: the box checks (product and weight, production date, shelf life).

#include "detail/EstradaCaixa.h"
#include "detail/LeituraCodigo.h"

namespace expedicao::estrada {

// Identifies the product of the box and its weight from one of three sources: the stock lot, the
// label of a box not in stock, or the chosen product when it has no label. A stock box needs
// l.produto loaded beforehand, since only the other two branches load it. The other checks rely on
// the fields of c filled here.
bool EstradaCaixa::produtoEPeso() {
    CaixaLida& c = l.caixa;
    const bool semEtiqueta = num(prodDet("produto_sem_etiqueta")) == 1;
    c.produtoSemEtiqueta = semEtiqueta;
    const QString codigo = s.CodBarra.trimmed();
    if (!semEtiqueta && c.emEstoque) {
        if (num(lote("cancelado")) == 1) {
            recusa(SessaoDetalhe::tr("Esta etiqueta está cancelada no sistema. Será necessário "
                                     "fazer o reprocessamento desta caixa!"),
                   20);
            return false;
        }
        const double almoxDevolucao = num(pv("ALMOXARIFADO_DEVOLUCAO"));
        // Refuses a box lying in the returns warehouse only if such a warehouse is configured and
        // the sales parameter in use has its devolucao flag set.
        if (almoxDevolucao > 0 && num(lote("codigo_almoxarifado")) == almoxDevolucao &&
            num(s.parametroVenda(QStringLiteral("devolucao"))) == 1) {
            recusa(
                SessaoDetalhe::tr(
                    "Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: \"") +
                    texto(s.parametroVenda(QStringLiteral("descricao"))) + QStringLiteral("\".") +
                    QStringLiteral("\r") +
                    SessaoDetalhe::tr("É Necessário Finalizar o Controle de Qualidade para "
                                      "Transferir esta Etiqueta para o Almoxarifado de Produção!"),
                18);
            return false;
        }
        if (num(lote("bloqueado")) == 1) {
            // The reason stored with the block is shown when there is one, and the general text
            // only when it is empty.
            QString m = texto(f("mensagem_bloqueio"));
            if (m.isEmpty())
                m = SessaoDetalhe::tr(
                    "Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio "
                    "Produção! Verifique!");
            recusa(m, 20);
            return false;
        }
        // At least one piece is counted, so a lot with quantity 0 is read as 1. Products that do
        // not count quantities are read as 1 whatever the lot says.
        s.leitura().quantidade =
            num(l.produto.value(QStringLiteral("apuracao_quantidade_expedida"))) == 1
                ? qMax(num(lote("quantidade")), 1.0)
                : 1.0;
        // The lot fields are copied before Prateleira receives the box, and taraTotal is needed
        // later by pesoDaLeitura for the gross weight.
        c.idLoteEntrada = lote("id_lote_entrada");
        c.idParametroLote = lote("id_parametro_lote");
        c.numeroLote = texto(lote("numero_lote"));
        c.codigoAlmoxarifado = num(lote("codigo_almoxarifado"));
        c.taraTotal = num(lote("tara_total"));
        if (!estoque.Prateleira(c)) return false;
    } else if (!semEtiqueta) {
        const QString ean =
            layoutcodigo::TextoCampo(c.etiqueta, QString::fromLatin1(layoutcodigo::kEan13))
                .trimmed();
        // Stays null both when the label has no EAN and when no product of the company has it, so
        // the two cases end in the same refusal.
        QVariant codigoProduto;
        if (!ean.isEmpty())
            codigoProduto = db::valorUnico(QString::fromLatin1(db::kDataBase),
                                           QString::fromUtf8(sqlcaixa::kProdutoEan),
                                           {{QStringLiteral("EMPRESA"), num(s.CodigoEmpresa())},
                                            {QStringLiteral("EAN"), ean}});
        if (codigoProduto.isNull()) {
            recusa(
                SessaoDetalhe::tr("É necessário informar o Código EAN no Cadastro de Produtos !"),
                18);
            return false;
        }
        if (!f("data_estorno").isNull()) {
            recusa(
                SessaoDetalhe::tr("Caixa Estornada no dia ") +
                    f("data_estorno").toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                    SessaoDetalhe::tr(" por ") + texto(f("usuario_estorno")),
                14);
            return false;
        }
        l.produto = umaLinha(QString::fromUtf8(sqlcaixa::kProduto),
                             {{QStringLiteral("CODIGO"), num(codigoProduto)}});
        if (l.produto.isEmpty()) {
            recusa(SessaoDetalhe::tr("Código do produto inválido !"), 28);
            return false;
        }
        // Outside scale mode, a labelled box that is not in stock is accepted only if its product
        // has permite_tendal or produto_sem_etiqueta set.
        if (!s.escolhas().modoBalanca &&
            num(l.produto.value(QStringLiteral("permite_tendal"))) == 0 &&
            num(l.produto.value(QStringLiteral("produto_sem_etiqueta"))) == 0) {
            recusa(SessaoDetalhe::tr("Etiqueta não Localizada no Estoque!"), 21);
            return false;
        }
        // There is no stock lot behind this box, so a number left in the reading must not go along
        // with it.
        c.numeroLote.clear();
    } else {
        l.produto = umaLinha(QString::fromUtf8(sqlcaixa::kProduto),
                             {{QStringLiteral("CODIGO"), num(prodDet("codigo_produto"))}});
    }
    // Copied after the branches, because two of them replace l.produto. The validity days are used
    // later by dataProducao and validade.
    c.codigoProduto = num(l.produto.value(QStringLiteral("codigo_produto")));
    c.sequencialProduto = num(l.produto.value(QStringLiteral("sequencial_produto")));
    c.diasValidade = int(num(l.produto.value(QStringLiteral("dias_validade"))));
    if (!pesoDaLeitura()) return false;
    // With cold shrinkage in use, a code of the Quarto class read with origin "T" is refused
    // unless scale mode is on.
    if (s.config().utiliza_quebra_frio == 1 && s.versaoControleEstoque() == 1 &&
        !s.escolhas().modoBalanca && s.leitura().origemOp == QLatin1String("T") &&
        leitura::ClassificaCodigo(codigo) == leitura::ClasseCodigo::Quarto) {
        recusa(
            SessaoDetalhe::tr(
                "É Necessário informar o Modo de Embarque Balança, para Utilizar a Quebra Frio!"),
            14);
        return false;
    }
    return true;
}

// Sets the weight of the reading, which the limit checks and the item totals use. The sources, by
// case, are the weight the running block already set, the scale, the stock lot and the weight
// printed in the label.
bool EstradaCaixa::pesoDaLeitura() {
    CaixaLida& c = l.caixa;
    // When the block that owns the transaction brings its own weight, the value already in the
    // reading is kept and not checked for zero.
    const bool emBloco = dono().pesoDaLeitura;
    // A hanging-rail box is weighed at shipping: the scale's weight becomes its shipped weight. It
    // is written with the booking (reads first, writes last); a reading without a scale weight
    // (the manual entry) keeps the shipped weight the box has.
    if (c.emEstoque && s.leitura().origemOp == QLatin1String("T") &&
        s.config().v_confirma_peso_expedicao == 1 && !leituraPallet() &&
        s.peso_liquido_estabilizado() > 0)
        c.pesoExpedidoBalanca = s.peso_liquido_estabilizado();
    if (!emBloco) {
        if (c.emEstoque) {
            // The scale comes first, then the lot's shipped weight, then its original weight. With
            // no scale weight, a shipped weight of 19.8 and an original of 20, the result is 19.8;
            // a CapoteSemEtiqueta block takes the 20 in any case.
            const double expedido =
                c.pesoExpedidoBalanca > 0 ? c.pesoExpedidoBalanca : num(lote("peso_expedido"));
            s.leitura().peso =
                (expedido > 0 && !blocoDoTipo(DonoTransacao::Tipo::CapoteSemEtiqueta))
                    ? expedido
                    : num(lote("peso"));
        } else {
            // The zero for a labelled box is provisional: it is replaced by the label's weight at
            // the end of the method.
            s.leitura().peso = c.produtoSemEtiqueta ? s.peso_liquido_estabilizado() : 0;
        }
    }
    if (c.produtoSemEtiqueta || emBloco) {
        c.peso = s.leitura().peso;
        // A product without labels is booked with the scale's weight: none, no booking (weight
        // items).
        if (!emBloco && s.leitura().peso <= 0 &&
            texto(s.item(QStringLiteral("tipo_unidade_medida"))) != QLatin1String("U")) {
            recusa(SessaoDetalhe::tr("Peso do produto deve ser maior que zero !"), 26);
            return false;
        }
        return true;
    }
    if (c.emEstoque) {
        // The lot's tare is added to the net weight, so 20 kg with 1.2 kg of tare gives 21.2 kg.
        // limitesPeso compares this value when the product's limit is on gross weight.
        s.leitura().pesoBruto = s.leitura().peso + c.taraTotal;
        c.pesoBruto = s.leitura().pesoBruto;
        c.peso = s.leitura().peso;
        if (s.leitura().peso <= 0) {
            recusa(SessaoDetalhe::tr("Peso do produto deve ser maior que zero !"), 26);
            return false;
        }
        return true;
    }
    // A box not in stock: the weight printed in its label.
    const std::optional<double> p = layoutcodigo::PesoDoCodigo(c.etiqueta);
    // A weight that cannot be read from the label is told apart from one that reads as zero or
    // less, and each has its own message.
    if (!p) {
        recusa(SessaoDetalhe::tr("Peso do produto inválido !"), 28);
        return false;
    }
    if (*p <= 0) {
        recusa(SessaoDetalhe::tr("Peso do produto deve ser maior que zero !"), 26);
        return false;
    }
    // No tare is taken from the label, so the printed weight serves as both net and gross.
    s.leitura().peso = c.peso = *p;
    s.leitura().pesoBruto = c.pesoBruto = *p;
    return true;
}

// Sets the production date and then the expiry date of the box. It must run before validade,
// criteriosItem and faixa, which compare these dates, and after produtoEPeso, which supplies the
// validity days.
bool EstradaCaixa::dataProducao() {
    CaixaLida& c = l.caixa;
    if (c.emEstoque) {
        const QVariant impressa = lote("data_impressa");
        // The date printed on the box goes before the lot's production date, which is used only
        // when no printed date is stored.
        c.dataProducao = (impressa.isNull() ? lote("data_producao") : impressa).toDateTime();
    } else if (!c.produtoSemEtiqueta) {
        const layoutcodigo::DataCodigo d = layoutcodigo::DataProducaoDoCodigo(c.etiqueta);
        // A label layout without a date field falls back on the server's date, but a field with an
        // invalid date refuses the box instead of guessing one.
        if (d.temCampo) {
            if (!d.data.isValid()) {
                recusa(SessaoDetalhe::tr("Data inválida !"), 28);
                return false;
            }
            c.dataProducao = QDateTime(d.data, QTime(0, 0));
        } else {
            c.dataProducao = QDateTime(DataHoraServidor().date(), QTime(0, 0));
        }
    } else {
        c.dataProducao = QDateTime(DataHoraServidor().date(), QTime(0, 0));
    }
    // A valid date entered on the screen overrides every source above, the stock lot included, so
    // this has to come after them.
    if (s.tela().rastreabilidade.dataProducaoHabilitada &&
        s.tela().rastreabilidade.dataProducao.isValid())
        c.dataProducao = QDateTime(s.tela().rastreabilidade.dataProducao, QTime(0, 0));
    const QVariant validade = c.emEstoque ? lote("data_validade") : QVariant();
    // Worked out after the screen's date was applied, so that a changed production date also moves
    // a calculated expiry. An expiry stored in the lot is taken as it is.
    c.dataValidade =
        validade.isNull() ? c.dataProducao.addDays(c.diasValidade) : validade.toDateTime();
    return true;
}

// Refuses a box too close to its expiry to be delivered, unless a release exists for this order
// and product. The whole check, including the demand for validity days, applies only when the
// sales parameter turns it on.
bool EstradaCaixa::validade() {
    const CaixaLida& c = l.caixa;
    if (num(pv("TRAVA_DATA_VALIDADE_EXPEDICAO")) != 1) return true;
    if (c.diasValidade < 1) {
        recusa(SessaoDetalhe::tr("Produto não possui dias de validade!"), 25);
        return false;
    }
    const int limite = int(num(pv("LIMITE_DIAS_ENTREGA")));
    const QDate hoje = QDate::currentDate();
    // With a limit of 10 days, a box expiring in 10 days passes and one expiring in 9 does not. A
    // product whose whole validity is shorter than the limit, such as 5 days, is exempt, since
    // even a box produced today would fail.
    if (c.diasValidade >= limite && c.dataValidade.date().addDays(-limite) < hoje) {
        const bool liberado =
            num(db::valorUnico(
                QString::fromLatin1(db::kDataBase), QString::fromUtf8(sqlcaixa::kLiberacaoVencidos),
                {{QStringLiteral("PEDIDO"), num(s.pedido(QStringLiteral("sequencial_pedido")))},
                 {QStringLiteral("PRODUTO"), c.sequencialProduto}})) == 1;
        if (liberado) return true;
        // The second date in the message is today plus the limit, which is the earliest expiry
        // that would be accepted.
        recusa(SessaoDetalhe::tr("Data Validade ") + dataBr(c.dataValidade) +
                   SessaoDetalhe::tr(" atingiu o prazo de entrega ") +
                   hoje.addDays(limite).toString(QStringLiteral("dd/MM/yyyy")) +
                   QStringLiteral(" !"),
               17);
        return false;
    }
    return true;
}

}  // namespace expedicao::estrada
