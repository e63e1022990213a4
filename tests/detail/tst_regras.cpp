// The checks of a box against the stock of its product (shelves, rotation, FIFO campaigns,
// palletisation, the item's shipping criteria), against the destination market of its item and
// the sales order, and the label details of a rotation message, on a real server.

#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include "base/U_VORTA.h"
#include "db/Query.h"
#include "detail/CaixaLida.h"
#include "detail/RegrasEstoque.h"
#include "detail/SessaoDetalhe.h"
#include "detail/janelas/DetalheEtiqueta.h"
#include "modulo/Modulo.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"
#include "support/ContextoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;
using db::kDataBase;

namespace {

// A day relative to today, as an SQL literal.
QString dia(int deslocamento) {
    // The quotes are part of the result, so it can be concatenated straight into SQL text: with
    // today at 2024-03-10, dia(-1) gives '2024-03-09'. The day comes from the clock of the machine
    // running the tests, while other fixtures use the server's current_date and now(), so both
    // clocks must be on the same day.
    return QLatin1Char('\'') + QDate::currentDate().addDays(deslocamento).toString(Qt::ISODate) +
           QLatin1Char('\'');
}
// Day in the format the operator reads, used to build the expected text of the criterion message
// that quotes a production date.
QString dataBr(int deslocamento) {
    return QDate::currentDate().addDays(deslocamento).toString(QStringLiteral("dd/MM/yyyy"));
}

// The expected texts are compared character by character, including the bare \r line breaks and
// the space after them, so a change of wording or break in the rule has to be repeated here.
const QString kRecusaProducao = QStringLiteral(
    "Etiqueta lida não atende o critério de PEPS.\r Existem etiquetas produzidas com data de "
    "Produção "
    "mais antiga disponível no estoque.");
// By production date the alert is the refusal text plus this suffix. That suffix is what separates
// a box that goes with a warning from one that is held.
const QString kAlertaProducao = kRecusaProducao + QStringLiteral("\r\nAlerta!");
// By validity date the alert and the refusal share this one text, without the suffix. Only the
// value returned by the rule tells them apart.
const QString kRecusaValidade = QStringLiteral(
    "Etiqueta lida não atende o critério de PEPS.\r Existem etiquetas produzidas com data de "
    "Validade "
    "mais antiga disponível no estoque.");
// The number and name at the end come from campaign 50, so this text also proves which campaign
// held the box.
const QString kReservada = QStringLiteral(
    "Esta etiqueta não pode ser expedida neste pedido!\r A mesma encontra-se reservada para venda "
    "da "
    "campanha: \r50-Campanha Verão\r");

}  // namespace

// Each test follows the same path: init brings the tables back to a known state, caixa inserts
// stock, abrir opens a session on an order, ler builds the reading, and one rule is called on it.
// An InteracaoRoteirizada created before the call records the messages and windows, which are then
// compared with the expected ones. Most tests are data driven, so a new case is normally a new
// row.
class TstRegras : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    // Shared by all tests of the class. Settings have to be put in before abrir, which builds the
    // session from this context.
    ContextoTeste contexto;

    // Runs one statement through the admin access of the test database, with the values bound by
    // position to its ? marks.
    void sql(const QString& texto, const QVariantList& valores = {}) {
        banco->admin(texto, valores);
    }
    // Runs the statements in list order, which matters where a later one refers to a row made by
    // an earlier one. An empty list does nothing, so a row without adjustments needs no special
    // case.
    void sql(const QStringList& textos) {
        for (const QString& t : textos) banco->admin(t);
    }
    // A box in stock of warehouse 10: printed and valid on the days given (relative to today).
    void caixa(const QString& numero, int produto, int impressa, int validade, double peso = 10) {
        // Production and print date get the same day, so a test that needs them to differ has to
        // update one afterwards. The lot is L1 for each box made here, which the lot criteria rows
        // count on. The optional weight defaults to 10.
        inserirCaixa(*banco, NovaCaixa{numero, produto, peso, {}}
                                 .com(QStringLiteral("data_producao"), dia(impressa))
                                 .com(QStringLiteral("data_impressa"), dia(impressa))
                                 .com(QStringLiteral("data_validade"), dia(validade))
                                 .com(QStringLiteral("codigo_almoxarifado"), QStringLiteral("10"))
                                 .com(QStringLiteral("numero_lote"), QStringLiteral("'L1'")));
    }
    // Opens a session already positioned on an order. The defaults are order 1000 and no item: an
    // item of 0 means that none is selected.
    std::unique_ptr<SessaoDetalhe> abrir(double pedido = 1000, double item = 0) {
        auto s = abrirSessao(contexto);
        posiciona(*s, pedido, item);
        return s;
    }
    // The order is selected before the item, since the item is looked for in the session of the
    // chosen order. With item 0 the second step is skipped.
    static void posiciona(SessaoDetalhe& s, double pedido, double item) {
        selecionarPedido(s, pedido);
        if (item != 0) selecionarItem(s, item);
    }
    // The reading of a box as the chain derives it: from the stock row, or not in stock.
    static CaixaLida ler(const QString& numero, const QVariant& item) {
        // The item is taken as given by the caller and is not checked against the order or the
        // product, so each test must pass an item that fits both.
        CaixaLida c;
        c.codigo = c.numeroCaixa = numero;
        c.sequencialItemPedido = item;
        // The print date wins over the production date when both exist. Only shipped and cancelled
        // boxes are left out: an expired, blocked or reserved box still reads as being in stock.
        // The join also means that a box whose product is not registered reads as not in stock.
        db::Query q(
            kDataBase,
            QStringLiteral(
                "select le.id_lote_entrada, le.sequencial_produto, pr.codigo_produto, "
                "coalesce(le.data_impressa, le.data_producao) as producao, le.data_validade, "
                "le.numero_lote, le.codigo_almoxarifado "
                "from vorta_pcp.lote_entrada le "
                "join vorta_ven.produto pr on pr.sequencial_produto = le.sequencial_produto "
                "where le.numero_caixa = :N and le.expedido = 0 and le.cancelado = 0"));
        q.bind(QStringLiteral("N"), numero);
        // Without a row, the reading goes back with just its code, number and item filled in; the
        // stock fields keep their initial values.
        if (!q.exec().next()) return c;
        c.emEstoque = true;
        c.idLoteEntrada = q.value(QStringLiteral("id_lote_entrada"));
        c.sequencialProduto = q.value(QStringLiteral("sequencial_produto")).toDouble();
        c.codigoProduto = q.value(QStringLiteral("codigo_produto")).toDouble();
        c.dataProducao = q.value(QStringLiteral("producao")).toDateTime();
        c.dataValidade = q.value(QStringLiteral("data_validade")).toDateTime();
        c.numeroLote = q.value(QStringLiteral("numero_lote")).toString();
        c.codigoAlmoxarifado = q.value(QStringLiteral("codigo_almoxarifado")).toDouble();
        return c;
    }

private slots:
    void initTestCase() {
        // Expected texts such as 21,500 and 6,1 carry the Brazilian decimal comma, so the default
        // locale is set before anything is formatted.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // The database is created here and not with the member, then the module is prepared, and
        // only then is the seed loaded. The seed runs once for the whole class, so whatever a test
        // changes in it must be put back by init or by the test itself.
        banco = new BancoTeste;
        banco->prepararModulo();
        banco->semear(QStringLiteral("regras.sql"));
    }
    void cleanupTestCase() {
        // The module is closed while the test database still exists; deleting the database first
        // would take it away from under the module.
        Modulo::instancia().LibExit();
        delete banco;
    }
    void init() {
        // Assigning the whole map, not just one key, also drops the scale file setting that some
        // tests add, so it does not reach the next one.
        contexto.configuracoes = {{QStringLiteral("versao_controle_estoque"), 1}};
        sql(QStringList{
            "delete from vorta_pcp.item_prateleira",
            "delete from vorta_pcp.prateleira",
            "delete from vorta_pcp.pallet_log",
            "delete from vorta_pcp.pallet",
            "delete from vorta_pcp.hist_bloqueio_lote_entrada",
            "delete from vorta_pcp.quarteio",
            "update vorta_pcp.lote_entrada set id_item_lote_devolucao = null",
            "delete from vorta_pcp.item_lote_devolucao",
            "delete from vorta_pcp.lote_entrada",
            "delete from vorta_pcp.parametro_lote",
            "delete from vorta_ven.liberacao_peps",
            "delete from vorta_ven.criterio_expedicao",
            "update vorta_ven.item_pedido set quantidade_expedido = 0, "
            "permite_carregar_producao_dia = 0, "
            "id_ordem_venda = null, id_destino_abate = null, desativar_contrato = null",
            "update vorta_ven.campanha_fifo set data_vigencia_final = current_date + 10",
            "update vorta_ven.parametros set incluir_devolucao_peps = 0, "
            "validar_producao_expedicao = 0",
            "update vorta.config_vorta set contrato_exportacao = 'O'",
            "update vorta_ven.linha set habilita_peps = 0, dias_alerta_peps = null, "
            "dias_bloqueio_peps = null "
            "where sequencial_linha = 14",
            "delete from vorta_ven.item_pedido_lote where sequencial_item_pedido = 2201",
        });
    }

    // --- rotation --------------------------------------------------------------------------------

    void rodizio_data() {
        QTest::addColumn<int>("produto");
        // Applied to both dates of the second box, so one column serves products judged by
        // production and products judged by validity.
        QTest::addColumn<int>("dias");  // the read box is this many days younger than the oldest
        QTest::addColumn<double>("pedido");
        QTest::addColumn<bool>("balanca");
        QTest::addColumn<int>("almoxarifado");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("passa");
        // By production date, margins 2 (alert) and 5 (block).
        QTest::newRow("producao mesmo dia")
            << 201 << 0 << 1000.0 << false << 10 << QString() << true;
        // One day is below the alert margin of 2, so the younger box goes without a word.
        QTest::newRow("producao D+1") << 201 << 1 << 1000.0 << false << 10 << QString() << true;
        // Three days reach the alert margin of 2 but not the block margin of 5: the message is
        // shown and the box still passes.
        QTest::newRow("producao D+3 alerta")
            << 201 << 3 << 1000.0 << false << 10 << kAlertaProducao << true;
        // The block margin is inclusive: exactly 5 days is already refused.
        QTest::newRow("producao D+5 recusada")
            << 201 << 5 << 1000.0 << false << 10 << kRecusaProducao << false;
        // The next three rows repeat the 5 days just refused and change one thing each: scale
        // mode, warehouse 20, and the client of order 1001. Each of these alone takes the box out
        // of the rotation.
        QTest::newRow("balanca D+5") << 201 << 5 << 1000.0 << true << 10 << QString() << true;
        QTest::newRow("terceiro D+5") << 201 << 5 << 1000.0 << false << 20 << QString() << true;
        QTest::newRow("cliente isento D+5")
            << 201 << 5 << 1001.0 << false << 10 << QString() << true;
        // By validity date, the line without margins: the company's 1 and 3.
        QTest::newRow("validade V+1 alerta")
            << 202 << 1 << 1000.0 << false << 10 << kRecusaValidade << true;
        // Both company margins are inclusive: the row above alerts at exactly 1 day, and this one
        // blocks at exactly 3. The text is the same, so only the result differs.
        QTest::newRow("validade V+3 recusada")
            << 202 << 3 << 1000.0 << false << 10 << kRecusaValidade << false;
    }
    void rodizio() {
        QFETCH(int, produto);
        QFETCH(int, dias);
        QFETCH(double, pedido);
        QFETCH(bool, balanca);
        QFETCH(int, almoxarifado);
        QFETCH(QString, mensagem);
        QFETCH(bool, passa);
        // Box 7001 is the older stock to rotate against and 7002 is the one read. With dias = 5,
        // 7002 is produced 15 days ago and valid for 25 more, against 20 and 20 for 7001.
        caixa(QStringLiteral("7001"), produto, -20, 20);
        caixa(QStringLiteral("7002"), produto, -20 + dias, 20 + dias);
        // caixa always writes warehouse 10, so the read box is moved afterwards. The older box
        // stays in 10.
        sql(QStringLiteral("update vorta_pcp.lote_entrada set codigo_almoxarifado = ? where "
                           "numero_caixa = '7002'"),
            {almoxarifado});
        auto s = abrir(pedido);
        // The choices are taken out, changed and handed back whole, so the other choices of the
        // operator keep their values.
        EscolhasOperador escolhas = s->escolhas();
        escolhas.modoBalanca = balanca;
        s->defineEscolhas(escolhas);
        s->CodBarra = QStringLiteral("7002");
        InteracaoRoteirizada roteiro;
        // Items of order 1000 are numbered after their product: 201 gives 2001 and 202 gives 2002.
        // The exempt order has the fixed item 2101, so its rows can only use product 201.
        const double item = pedido == 1000 ? 2000 + (produto - 200) : 2101;
        const CaixaLida c = ler(QStringLiteral("7002"), item);
        QCOMPARE(RegrasEstoque(*s).Rodizio(c), passa);
        if (mensagem.isEmpty()) {
            QVERIFY2(roteiro.mensagens.isEmpty(), qPrintable(roteiro.textos().join('|')));
        } else {
            // Comparing the whole list also proves that exactly one message was shown, which makes
            // the index 0 below valid.
            QCOMPARE(roteiro.textos(), QStringList{mensagem});
            QCOMPARE(roteiro.mensagens[0].tamanhoFonte, 16);
            QVERIFY(roteiro.mensagens[0].etiqueta);
            QVERIFY(roteiro.mensagens[0].detalhes);
            // The label details of the message read the product and the date judged.
            QCOMPARE(s->codigo_produto_msg(), double(produto));
            // Product 201 rotates by production date and 202 by validity, so the date left in the
            // session must be the one of the read box that was actually judged.
            QCOMPARE(s->data_base_msg().date(),
                     produto == 201 ? c.dataProducao.date() : c.dataValidade.date());
        }
        // Only a refusal empties the code. An alert leaves it, since the box goes on through the
        // reading.
        QCOMPARE(s->CodBarra.isEmpty(), !passa);
    }

    // Older boxes that are not stock to rotate against: a box 5 days younger than each passes.
    void estoqueQueNaoConta_data() {
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<bool>("recusada");
        // Template for a change to the older box; %1 takes the assignments of the set clause.
        const QString na =
            QStringLiteral("update vorta_pcp.lote_entrada set %1 where numero_caixa = '7001'");
        // Control row: with nothing changed, the older box does cause the refusal. Without it, the
        // rows that expect a pass would prove nothing.
        QTest::newRow("caixa antiga comum") << QStringList{} << true;
        // Valid until yesterday, so already expired. A box that can no longer be sold must not
        // hold back a younger one.
        QTest::newRow("vencida") << QStringList{na.arg("data_validade = " + dia(-1))} << false;
        QTest::newRow("reservada") << QStringList{na.arg("id_item_pedido_lote = 1")} << false;
        QTest::newRow("expedida") << QStringList{na.arg("expedido = 1")} << false;
        QTest::newRow("cancelada") << QStringList{na.arg("cancelado = 1")} << false;
        // The block exists only as a history entry, with the flag on the box untouched, so the
        // rule has to look at the history as well. The row with bloqueado = 1 on the box covers
        // the opposite case.
        QTest::newRow("bloqueada no historico")
            << QStringList{"insert into vorta_pcp.hist_bloqueio_lote_entrada (id_lote_entrada, bloqueado, "
                           "data_operacao) select id_lote_entrada, 1, now() from vorta_pcp.lote_entrada "
                           "where numero_caixa = '7001'"}
            << false;
        // The latest history entry decides: blocked yesterday and released now, the box counts as
        // older stock again.
        QTest::newRow("bloqueada e depois liberada")
            << QStringList{"insert into vorta_pcp.hist_bloqueio_lote_entrada (id_lote_entrada, bloqueado, "
                           "data_operacao) select id_lote_entrada, 1, now() - interval '1 day' "
                           "from vorta_pcp.lote_entrada where numero_caixa = '7001'",
                           "insert into vorta_pcp.hist_bloqueio_lote_entrada (id_lote_entrada, bloqueado, "
                           "data_operacao) select id_lote_entrada, 0, now() from vorta_pcp.lote_entrada "
                           "where numero_caixa = '7001'"}
            << true;
        QTest::newRow("bloqueada na caixa") << QStringList{na.arg("bloqueado = 1")} << false;
        // Production surplus counts as older stock only if its lot parameter lets it be shipped.
        // This pair of rows differs only in permiti_expedir_sobra, 0 here and 1 in the next.
        QTest::newRow("sobra de producao")
            << QStringList{"insert into vorta_pcp.parametro_lote (id_parametro_lote, sobra_producao, "
                           "permiti_expedir_sobra) values (1, 1, 0)",
                           na.arg("id_parametro_lote = 1")}
            << false;
        QTest::newRow("sobra que pode sair")
            << QStringList{"insert into vorta_pcp.parametro_lote (id_parametro_lote, sobra_producao, "
                           "permiti_expedir_sobra) values (1, 1, 1)",
                           na.arg("id_parametro_lote = 1")}
            << true;
        // The return row is created from the box first, and only then does the box point back at
        // it. The same two statements serve both rows below, which differ only in the parameter
        // that brings returns into the rotation.
        const QStringList devolvida{
            "insert into vorta_pcp.item_lote_devolucao (id_item_lote_devolucao, id_lote_entrada, "
            "liberado) "
            "select 1, id_lote_entrada, 1 from vorta_pcp.lote_entrada where numero_caixa = '7001'",
            na.arg("id_item_lote_devolucao = 1")};
        QTest::newRow("devolvida") << devolvida << false;
        QTest::newRow("devolvida com devolucoes no PEPS")
            << (QStringList(devolvida)
                << "update vorta_ven.parametros set incluir_devolucao_peps = 1")
            << true;
        QTest::newRow("de outra empresa")
            << QStringList{na.arg("codigo_almoxarifado = 30")} << false;
        // The criterion starts 19 days ago and the older box was produced 20 days ago, so it lies
        // before the start and is no stock for this item. The read box, at 15 days, lies inside
        // the range.
        QTest::newRow("antes do criterio do item")
            << QStringList{"insert into vorta_ven.criterio_expedicao (id_criterio_expedicao, "
                           "sequencial_item_pedido, criterio, data_inicial, data_final, quantidade) values "
                           "(1, 2001, 'P', " + dia(-19) + ", " + dia(0) + ", 100)"}
            << false;
    }
    void estoqueQueNaoConta() {
        QFETCH(QStringList, ajustes);
        QFETCH(bool, recusada);
        // The gap is exactly 5 days, the block margin of product 201, so the older box decides the
        // result by counting or not counting.
        caixa(QStringLiteral("7001"), 201, -20, 20);
        caixa(QStringLiteral("7002"), 201, -15, 25);
        // The adjustments act on box 7001 by its number, so they have to run after the boxes
        // exist.
        sql(ajustes);
        auto s = abrir();
        InteracaoRoteirizada roteiro;
        QCOMPARE(RegrasEstoque(*s).Rodizio(ler(QStringLiteral("7002"), 2001)), !recusada);
        QCOMPARE(roteiro.textos(), recusada ? QStringList{kRecusaProducao} : QStringList{});
    }

    // A release of the rotation lets any box go and skips the campaign; an exempt client is still
    // held by the campaign.
    void isencaoELiberacao() {
        // Six boxes of campaign 50's range, which still needs six; rotation on for their line.
        for (int i = 0; i < 6; ++i)
            caixa(QStringLiteral("71%1").arg(i, 2, 10, QLatin1Char('0')), 204, -25, 20);
        sql(
            QStringLiteral("update vorta_ven.linha set habilita_peps = 1, dias_alerta_peps = 0, "
                           "dias_bloqueio_peps = 1 where sequencial_linha = 14"));
        // Produced 31 days ago against 25 for the campaign boxes, so 7100 is 6 days too young for
        // the rotation while this one is in stock.
        caixa(QStringLiteral("7009"), 204, -31, 20);  // older than the box read, outside the range
        {
            // The client of order 1001 is exempt from the rotation, so box 7009 does not matter.
            // The refusal has to come from the campaign, which needs all six of its boxes.
            auto s = abrir(1001);
            InteracaoRoteirizada roteiro;
            QVERIFY(!RegrasEstoque(*s).Rodizio(ler(QStringLiteral("7100"), 2104)));
            QCOMPARE(roteiro.textos(), QStringList{kReservada});
        }
        // The release is registered for one order and one product, so it reaches only readings of
        // product 204 on order 1000.
        sql(QStringLiteral(
            "insert into vorta_ven.liberacao_peps (sequencial_pedido, sequencial_produto) "
            "values (1000, 204)"));
        {
            auto s = abrir(1000);
            InteracaoRoteirizada roteiro;
            // Both obstacles are still there, the older box 7009 and the campaign without a box to
            // spare, and the release gets past the two without a message.
            QVERIFY(RegrasEstoque(*s).Rodizio(ler(QStringLiteral("7100"), 2004)));
            QVERIFY(roteiro.mensagens.isEmpty());
        }
        {
            // Without the release the same reading is behind the older box.
            sql(QStringLiteral("delete from vorta_ven.liberacao_peps"));
            auto s = abrir(1000);
            InteracaoRoteirizada roteiro;
            QVERIFY(!RegrasEstoque(*s).Rodizio(ler(QStringLiteral("7100"), 2004)));
            // The campaign would also hold this box, yet just the rotation message appears: the
            // first refusal ends the check.
            QCOMPARE(roteiro.textos(), QStringList{kRecusaProducao});
        }
    }

    // --- FIFO campaigns --------------------------------------------------------------------------

    // Campaign 50 holds 10 boxes and its open order booked 4: it still needs 6.
    void campanhaReserva_data() {
        QTest::addColumn<int>("naFaixa");
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("lida");
        QTest::addColumn<double>("pedido");
        QTest::addColumn<bool>("recusada");
        // Six boxes in range against six still needed leave none to spare, so an outside order is
        // refused. In the next row the seventh box is the spare one and the reading passes.
        QTest::newRow("6 em estoque") << 6 << QStringList{} << "7100" << 1000.0 << true;
        QTest::newRow("7 em estoque") << 7 << QStringList{} << "7100" << 1000.0 << false;
        // The end date is moved to yesterday, so the campaign no longer reserves anything although
        // its boxes are still short.
        QTest::newRow("campanha encerrada")
            << 6 << QStringList{"update vorta_ven.campanha_fifo set data_vigencia_final = current_date - 1"}
            << "7100" << 1000.0 << false;
        // Box 7199 was produced 10 days ago, outside the campaign's range, so taking it does not
        // touch the reserve.
        QTest::newRow("caixa fora da faixa") << 6 << QStringList{} << "7199" << 1000.0 << false;
        // The reserve is kept for this very order, so it may take a box even with none to spare.
        QTest::newRow("pedido da campanha") << 6 << QStringList{} << "7100" << 1002.0 << false;
        // Box 7106 leaves the range and six remain, so the reading is refused again. Only the
        // print date is changed, while the production date stays 25 days back: the range is judged
        // by the print date.
        QTest::newRow("7 em estoque, uma movida para fora da faixa")
            << 7 << QStringList{"update vorta_pcp.lote_entrada set data_impressa = current_date - 5 "
                                "where numero_caixa = '7106'"}
            << "7100" << 1000.0 << true;
    }
    void campanhaReserva() {
        QFETCH(int, naFaixa);
        QFETCH(QStringList, ajustes);
        QFETCH(QString, lida);
        QFETCH(double, pedido);
        QFETCH(bool, recusada);
        // The number is padded to two digits, so the boxes are 7100, 7101 and so on, up to 7106
        // when there are seven.
        for (int i = 0; i < naFaixa; ++i)
            caixa(QStringLiteral("71%1").arg(i, 2, 10, QLatin1Char('0')), 204, -25, 20);
        caixa(QStringLiteral("7199"), 204, -10, 20);
        sql(ajustes);
        // With a scale file configured before the session opens, weighing starts enabled. Without
        // it, the check at the end that the refusal switches weighing off would prove nothing.
        contexto.configuracoes.insert(QStringLiteral("arquivo_balanca"),
                                      QStringLiteral("/tmp/peso.txt"));
        auto s = abrir(pedido);
        s->CodBarra = lida;
        InteracaoRoteirizada roteiro;
        // Item 2204 belongs to the campaign order 1002 and 2004 to the ordinary order; both are
        // for product 204.
        const QVariant item = pedido == 1000 ? 2004 : 2204;
        QCOMPARE(RegrasEstoque(*s).Rodizio(ler(lida, item)), !recusada);
        if (!recusada) {
            QVERIFY(roteiro.mensagens.isEmpty());
            return;
        }
        QCOMPARE(roteiro.textos(), QStringList{kReservada});
        QCOMPARE(roteiro.mensagens[0].tamanhoFonte, 16);
        QVERIFY(roteiro.mensagens[0].etiqueta);
        // Unlike a rotation message, the campaign one offers no label details.
        QVERIFY(!roteiro.mensagens[0].detalhes);
        QVERIFY(s->CodBarra.isEmpty());
        QVERIFY(!s->tela().pesagem.pesagemHabilitada);
    }

    // The server's list of campaign boxes: the oldest boxes of the range, as many as the
    // campaign still holds.
    void etiquetasCampanhaFifo() {
        // Campaign 51 of product 201 holds 10; 3 booked on its order leave 7.
        sql(QStringLiteral(
            "insert into vorta_ven.item_pedido_lote (sequencial_item_pedido, numero_caixa, "
            "sequencial_produto) values (2201, 'D1', 201), (2201, 'D2', 201), (2201, 'D3', 201)"));
        // Boxes 720 to 728, produced from 39 to 31 days ago, so a higher number means a younger
        // box and the oldest seven are 720 to 726.
        for (int i = 0; i < 9; ++i) caixa(QStringLiteral("72%1").arg(i), 201, -39 + i, 20);
        // This is the oldest box of all. If expired stock were counted, it would take the first
        // place and push 726 out of the list.
        caixa(QStringLiteral("7290"), 201, -40, -1);  // expired
        caixa(QStringLiteral("7291"), 201, -20, 20);  // outside the range
        // The routine returns its result through a server table, under the key 97 in chave.
        // Ordering inside string_agg makes the text independent of the order in which the rows
        // were written.
        const QString listados = QStringLiteral(
            "select string_agg(le.numero_caixa, ',' order by le.numero_caixa) from "
            "vorta.clausula_in c "
            "join vorta_pcp.lote_entrada le on le.id_lote_entrada = c.numero where c.chave = 97");
        // With 0 as the campaign, the result is the same as when 51 is named below: ten boxes
        // minus three booked gives the seven oldest.
        EtiquetasCampanhaFifo(1, 201, 0);
        QCOMPARE(valor(listados).toString(), QStringLiteral("720,721,722,723,724,725,726"));
        EtiquetasCampanhaFifo(1, 201, 51);
        QCOMPARE(valor(listados).toString(), QStringLiteral("720,721,722,723,724,725,726"));
        EtiquetasCampanhaFifo(1, 201, 50);  // another product's campaign: the list is emptied
        // string_agg over no rows gives null, not an empty text, so null is what shows that the
        // earlier list was cleared.
        QVERIFY(valor(listados).isNull());
    }

    // Campaign boxes are not older stock for an order outside the campaign; a campaign order
    // rotates only among them.
    void campanhaNoRodizio_data() {
        QTest::addColumn<double>("pedido");
        QTest::addColumn<bool>("vigente");
        QTest::addColumn<QString>("lida");
        QTest::addColumn<bool>("recusada");
        // The older box 7201 is held by the campaign, so an outside order does not have to wait
        // for it even at 30 days of difference.
        QTest::newRow("fora da campanha") << 1000.0 << true << "7202" << false;
        // Once the campaign has ended, the same 7201 is ordinary older stock again and the reading
        // is refused.
        QTest::newRow("fora da campanha, campanha encerrada") << 1000.0 << false << "7202" << true;
        // For the campaign's own order 7201 is stock to rotate, so the younger 7202 is refused;
        // the next row reads 7201 itself and passes.
        QTest::newRow("pedido da campanha") << 1002.0 << true << "7202" << true;
        QTest::newRow("pedido da campanha, caixa da campanha") << 1002.0 << true << "7201" << false;
    }
    void campanhaNoRodizio() {
        QFETCH(double, pedido);
        QFETCH(bool, vigente);
        QFETCH(QString, lida);
        QFETCH(bool, recusada);
        // Thirty days separate the two boxes, far beyond the block margin of 5, so only the
        // campaign can explain a pass of 7202.
        caixa(QStringLiteral("7201"), 201, -35, 20);
        caixa(QStringLiteral("7202"), 201, -5, 30);
        if (!vigente)
            sql(QStringLiteral(
                "update vorta_ven.campanha_fifo set data_vigencia_final = current_date - 1"));
        auto s = abrir(pedido);
        InteracaoRoteirizada roteiro;
        QCOMPARE(RegrasEstoque(*s).Rodizio(ler(lida, pedido == 1000 ? 2001 : 2201)), !recusada);
        QCOMPARE(roteiro.textos(), recusada ? QStringList{kRecusaProducao} : QStringList{});
    }

    // --- palletisation ---------------------------------------------------------------------------

    void palletizacao_data() {
        // The last movement decides. By the expected texts, 1 leaves the box on the pallet, 2
        // takes it off and 3 is a dismantled pallet.
        QTest::addColumn<QStringList>(
            "movimentos");  // operations of the box's pallet log, in order
        QTest::addColumn<bool>("emEstoque");
        QTest::addColumn<QString>("mensagem");
        // Common ending of the four refusals; the first part of the text tells the reason.
        const QString obriga =
            QStringLiteral("\rA linha desse produto obriga a montagem de pallet!");
        QTest::newRow("fora do estoque")
            << QStringList{} << false
            << "Foi obtida a Etiqueta 7400 porém ela não está Palletizada!" + obriga;
        QTest::newRow("sem movimento")
            << QStringList{} << true << "A Etiqueta 7400 não está Palletizada!" + obriga;
        QTest::newRow("retirada")
            << QStringList{"1", "2"} << true
            << "A Etiqueta 7400 foi retirada do Pallet 77 e neste momento não está "
               "Palletizada!" +
                   obriga;
        QTest::newRow("desmontado") << QStringList{"1", "3"} << true
                                    << "A Etiqueta 7400 pertence ao Pallet 77 desmontado!" + obriga;
        // Taken off and then put back: the earlier removal must not count, and no message is
        // expected.
        QTest::newRow("no pallet") << QStringList{"2", "1"} << true << QString();
    }
    void palletizacao() {
        QFETCH(QStringList, movimentos);
        QFETCH(bool, emEstoque);
        QFETCH(QString, mensagem);
        sql(QStringLiteral("insert into vorta_pcp.pallet (id_pallet) values (77)"));
        caixa(QStringLiteral("7400"), 203, -1, 30);
        // The select has no filter, so it logs the movement for every box in the table. That works
        // because init has emptied the stock and 7400 is the only box; a second box in this test
        // would need a where clause.
        for (const QString& op : movimentos)
            sql(QStringLiteral(
                    "insert into vorta_pcp.pallet_log (id_lote_entrada, operacao, id_pallet) "
                    "select id_lote_entrada, %1, 77 from vorta_pcp.lote_entrada")
                    .arg(op));
        contexto.configuracoes.insert(QStringLiteral("arquivo_balanca"),
                                      QStringLiteral("/tmp/peso.txt"));
        auto s = abrir();
        s->CodBarra = QStringLiteral("7400");
        CaixaLida c = ler(QStringLiteral("7400"), 2003);
        // Makes the reading look like one without a stock row. The product stays filled in,
        // because the rule needs it to find out whether the line requires a pallet.
        if (!emEstoque) {
            c.emEstoque = false;
            c.idLoteEntrada = QVariant();
        }
        InteracaoRoteirizada roteiro;
        QCOMPARE(RegrasEstoque(*s).Palletizacao(c), mensagem.isEmpty());
        QCOMPARE(roteiro.textos(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
        if (!mensagem.isEmpty()) {
            QCOMPARE(roteiro.mensagens[0].tamanhoFonte, 20);
            QVERIFY(roteiro.mensagens[0].etiqueta);
        }
        // These refusals leave the code and the weighing switch as they are.
        QCOMPARE(s->CodBarra, QStringLiteral("7400"));
        QVERIFY(s->tela().pesagem.pesagemHabilitada);
        // A line without the obligation lets the same box go.
        c.sequencialProduto = 204;
        QVERIFY(RegrasEstoque(*s).Palletizacao(c));
    }

    // --- shipping criteria -----------------------------------------------------------------------

    void criterios_data() {
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<int>("producao");  // day the read box was produced, relative to today
        QTest::addColumn<bool>("terceiro");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("fonte");
        QTest::addColumn<bool>("limpaCodigo");
        QTest::addColumn<bool>("desligaPesagem");
        // 'P' from 20 to 11 days ago, 20 boxes.
        const QString p =
            "insert into vorta_ven.criterio_expedicao (id_criterio_expedicao, "
            "sequencial_item_pedido, "
            "criterio, data_inicial, data_final, numero_lote, quantidade) values (1, 2005, '%1', " +
            dia(-20) + ", " + dia(-11) + ", '%2', 20)";
        // Sets how many boxes the item has already shipped. With 19 the box read is the 20th and
        // still fits; with 20 it would be the 21st and exceeds the criterion.
        const QString expedido = QStringLiteral(
            "update vorta_ven.item_pedido set quantidade_expedido = %1 where "
            "sequencial_item_pedido = 2005");
        const QString permite = QStringLiteral(
            "update vorta_ven.item_pedido set permite_carregar_producao_dia = 1 where "
            "sequencial_item_pedido = 2005");
        // Production 11 days ago is the last day of the range, so this row shows both limits as
        // inclusive: the final date and the 20th box.
        QTest::newRow("P, 20a caixa") << QStringList{p.arg("P", ""), expedido.arg(19)} << -11
                                      << false << QString() << 0 << false << false;
        QTest::newRow("P, 21a caixa")
            << QStringList{p.arg("P", ""), expedido.arg(20)} << -11 << false
            << "Caixas excedidas na Data de Produção " + dataBr(-11) + "!" << 20 << true << false;
        // Nine days ago is past the end of the range. Here the code is emptied and weighing
        // switched off, while an exceeded quantity only empties the code.
        QTest::newRow("P, fora da faixa")
            << QStringList{p.arg("P", "")} << -9 << false
            << "Produto com Data de Produção fora da especificação dos critérios do pedido!" << 15
            << true << true;
        // A box made today is outside the range too, but it gets its own text and leaves weighing
        // on. The two rows that follow let it go, one by the item's permission and one for a third
        // party's product.
        QTest::newRow("P, fora da faixa, produzida hoje")
            << QStringList{p.arg("P", "")} << 0 << false
            << "Data de Produção da caixa fora do \"Critério de Expedição\" e não está permitido "
               "carregar "
               "produtos produzidos hoje !"
            << 26 << true << false;
        QTest::newRow("P, produzida hoje, item permite")
            << QStringList{p.arg("P", ""), permite} << 0 << false << QString() << 0 << false
            << false;
        QTest::newRow("P, produzida hoje, produto de terceiro")
            << QStringList{p.arg("P", "")} << 0 << true << QString() << 0 << false << false;
        // The validity is 30 days after production, so this box is valid for 21 more days, well
        // outside a range that ended 11 days ago.
        QTest::newRow("V, fora da faixa")
            << QStringList{p.arg("V", "")} << -9 << false
            << "Produto com Data de Validade fora da especificação dos critérios do pedido!" << 15
            << true << true;
        // Production yesterday is outside the dates of the criterion, yet the complaint is about
        // the quantity: for a lot criterion the lot number is what has to match.
        QTest::newRow("L, excedida")
            << QStringList{p.arg("L", "L1"), expedido.arg(20)} << -1 << false
            << "Caixas excedidas no Número de Lote L1!" << 20 << true << false;
        QTest::newRow("L, outro lote")
            << QStringList{p.arg("L", "L2")} << -1 << false
            << "Produto com Número de Lote fora da especificação dos critérios do pedido!" << 15
            << true << true;
        // Without a criterion a box made today is still refused, but this refusal leaves both the
        // code and the weighing switch alone.
        QTest::newRow("sem criterio, produzida hoje")
            << QStringList{} << 0 << false << "Não carregar produtos produzidos hoje !" << 28
            << false << false;
        QTest::newRow("sem criterio, produzida hoje, item permite")
            << QStringList{permite} << 0 << false << QString() << 0 << false << false;
        // The item's permission is on, so the block for boxes made today cannot be the cause: the
        // refusal comes from the future date, and only while the validation parameter is on. The
        // last row drops the parameter and the same box passes.
        QTest::newRow("sem criterio, data futura")
            << QStringList{permite,
                           "update vorta_ven.parametros set validar_producao_expedicao = 1"}
            << 2 << false << "Etiqueta com data de produção maior que a data do dia!" << 20 << true
            << true;
        QTest::newRow("sem criterio, data futura sem validacao")
            << QStringList{permite} << 2 << false << QString() << 0 << false << false;
    }
    void criterios() {
        QFETCH(QStringList, ajustes);
        QFETCH(int, producao);
        QFETCH(bool, terceiro);
        QFETCH(QString, mensagem);
        QFETCH(int, fonte);
        QFETCH(bool, limpaCodigo);
        QFETCH(bool, desligaPesagem);
        caixa(QStringLiteral("7500"), 205, producao, producao + 30);
        sql(ajustes);
        contexto.configuracoes.insert(QStringLiteral("arquivo_balanca"),
                                      QStringLiteral("/tmp/peso.txt"));
        auto s = abrir();
        s->CodBarra = QStringLiteral("7500");
        CaixaLida c = ler(QStringLiteral("7500"), 2005);
        // ler does not fill this flag, so the third party's product is marked by hand.
        c.produtoTerceiro = terceiro;
        InteracaoRoteirizada roteiro;
        QCOMPARE(RegrasEstoque(*s).CriteriosExpedicao(c), mensagem.isEmpty());
        if (mensagem.isEmpty()) {
            QVERIFY2(roteiro.mensagens.isEmpty(), qPrintable(roteiro.textos().join('|')));
            return;
        }
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QCOMPARE(roteiro.mensagens[0].tamanhoFonte, fonte);
        // The label flag is expected only for the texts in size 15 and 26, the ones about a box
        // outside the criteria. A new row with another of these texts has to fit this rule.
        QCOMPARE(roteiro.mensagens[0].etiqueta, fonte == 15 || fonte == 26);
        QCOMPARE(s->CodBarra.isEmpty(), limpaCodigo);
        QCOMPARE(!s->tela().pesagem.pesagemHabilitada, desligaPesagem);
    }

    // --- shelves ---------------------------------------------------------------------------------

    void prateleira_data() {
        QTest::addColumn<int>(
            "validadeOutra");  // validity of the box on the other shelf, vs. the read one
        QTest::addColumn<QString>("numeroOutra");
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<bool>("passa");
        QTest::addColumn<QString>("mensagem");
        // The read box is valid for 30 days and the other for 29, so the other must go first. The
        // place in the text is the aisle A, shelf 3, level 1 and position 2 of the rows inserted
        // by the test.
        QTest::newRow("outra com validade menor")
            << -1 << "8001" << QStringList{} << false
            << "Esta Etiqueta não pode ser expedida porque existe caixa com data de validade "
               "menor.\r\n\r\n"
               "Verifique a caixa 8001 em A/3/1/2 !";
        // With equal validity the lower box number counts as the older: 8001 comes before 8050,
        // which earns a warning but no refusal. In the next row 8100 is higher and nothing is
        // said.
        QTest::newRow("outra com a mesma validade, numero menor")
            << 0 << "8001" << QStringList{} << true
            << "A caixa 8001 em A/3/1/2 foi produzida anteriormente. Verifique!";
        QTest::newRow("outra com a mesma validade, numero maior")
            << 0 << "8100" << QStringList{} << true << QString();
        QTest::newRow("outra com validade maior")
            << 1 << "8001" << QStringList{} << true << QString();
        // The reserved box has the earlier validity, but since it cannot be taken for this order
        // it does not hold back the one read.
        QTest::newRow("outra ja reservada")
            << -1 << "8001"
            << QStringList{"update vorta_pcp.lote_entrada set id_item_pedido_lote = 1 where numero_caixa = '8001'"}
            << true << QString();
    }
    void prateleira() {
        QFETCH(int, validadeOutra);
        QFETCH(QString, numeroOutra);
        QFETCH(QStringList, ajustes);
        QFETCH(bool, passa);
        QFETCH(QString, mensagem);
        caixa(QStringLiteral("8050"), 206, -5, 30);
        caixa(numeroOutra, 206, -5, 30 + validadeOutra);
        // In the reserved row this box is free and has an earlier validity than the one read, yet
        // the reading passes silently. So only boxes on a shelf are compared.
        caixa(QStringLiteral("8002"), 206, -5,
              30 + validadeOutra);  // same validity, not on a shelf
        // Box 8050 takes position 1 and the other box position 2 of the same level. The last
        // insert is a position without a box, which must neither break the search nor be reported.
        sql(
            QStringList{"insert into vorta_pcp.prateleira (id_prateleira, corredor, "
                        "numero_prateleira) values (1, 'A', '3')",
                        "insert into vorta_pcp.item_prateleira (id_item_prateleira, id_prateleira, "
                        "nivel, posicao, "
                        "id_lote_entrada) select 1, 1, 1, 1, id_lote_entrada from "
                        "vorta_pcp.lote_entrada where numero_caixa = '8050'",
                        "insert into vorta_pcp.item_prateleira (id_item_prateleira, id_prateleira, "
                        "nivel, posicao, "
                        "id_lote_entrada) select 2, 1, 1, 2, id_lote_entrada from "
                        "vorta_pcp.lote_entrada where numero_caixa = '" +
                            numeroOutra + "'",
                        "insert into vorta_pcp.item_prateleira (id_item_prateleira, id_prateleira, "
                        "nivel, posicao) "
                        "values (3, 1, 2, 1)"});
        // Runs after the boxes and shelves are in place, since the adjustment looks for box 8001
        // by number.
        sql(ajustes);
        auto s = abrir();
        s->CodBarra = QStringLiteral("8050");
        CaixaLida c = ler(QStringLiteral("8050"), 2006);
        InteracaoRoteirizada roteiro;
        QCOMPARE(RegrasEstoque(*s).Prateleira(c), passa);
        // The rule writes its outcome into the reading, which is why c is not const here: the flag
        // ends up true only for a shelved box that may go.
        QCOMPARE(c.prateleira, passa);
        QCOMPARE(roteiro.textos(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
        if (!mensagem.isEmpty()) {
            // A warning and a refusal are told apart by the size, 14 against 20, and only the
            // refusal carries the label flag.
            QCOMPARE(roteiro.mensagens[0].tamanhoFonte, passa ? 14 : 20);
            QCOMPARE(roteiro.mensagens[0].etiqueta, !passa);
        }
        QCOMPARE(s->CodBarra.isEmpty(), !passa);
    }

    // A box that is not on a shelf is outside this rule: 8001 expires ten days sooner, yet the
    // reading passes without a message and the shelf flag stays false.
    void caixaForaDaPrateleira() {
        caixa(QStringLiteral("8050"), 206, -5, 30);
        caixa(QStringLiteral("8001"), 206, -5, 20);
        auto s = abrir();
        CaixaLida c = ler(QStringLiteral("8050"), 2006);
        InteracaoRoteirizada roteiro;
        QVERIFY(RegrasEstoque(*s).Prateleira(c));
        QVERIFY(!c.prateleira);
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    // --- label details ---------------------------------------------------------------------------

    void detalheEtiqueta() {
        // 7302 is inserted before 7301 on purpose of the ordering check below: the list must come
        // out by number, not by insertion. Their weights, 11 and 10.5, give the total of 21.5.
        caixa(QStringLiteral("7302"), 201, -20, 20, 11);
        caixa(QStringLiteral("7301"), 201, -20, 20, 10.5);
        caixa(QStringLiteral("7310"), 201, -18, 22, 12);
        caixa(QStringLiteral("7311"), 201, -20, -1);  // expired
        caixa(QStringLiteral("7312"), 201, -35, 20);  // held by campaign 51
        caixa(QStringLiteral("7320"), 201, -15, 25);  // the box read
        caixa(QStringLiteral("7321"), 201, -15, 25);  // same day as the box read
        auto s = abrir();
        InteracaoRoteirizada roteiro;
        // This call must come first. The refused rotation leaves in the session the product and
        // the date it judged, and the filter below is built from them. The box read is 5 days
        // younger than the oldest, enough for the refusal.
        QVERIFY(!RegrasEstoque(*s).Rodizio(ler(QStringLiteral("7320"), 2001)));

        const FiltroDetalheEtiqueta f = FiltroDetalheEtiquetaSessao(*s);
        QVERIFY(f.porDataImpressa);
        // Value that stands for no starting date, as the item has no criterion yet; every box is
        // later than it.
        QCOMPARE(f.dataCriterio, QDate(1899, 1, 1));
        const QList<EtiquetasData> datas = EtiquetasPorData(f);
        // Seven boxes shrink to two dates, 20 and 18 days ago. The expired box and the campaign
        // box drop out, and so do the two from 15 days ago, because boxes of the same day as the
        // one read are not older than it.
        QCOMPARE(datas.size(), 2);
        QCOMPARE(datas[0].data, QDate::currentDate().addDays(-20));
        QCOMPARE(datas[0].quantidade, 2);
        QCOMPARE(datas[0].pesoTotal, 21.5);
        QCOMPARE(datas[1].data, QDate::currentDate().addDays(-18));
        QCOMPARE(datas[1].quantidade, 1);
        // The boxes of one date use the same filter as the summary, so their number must agree
        // with the quantity shown for that date.
        const QList<EtiquetaCaixa> caixas = EtiquetasDaData(f, datas[0].data);
        QCOMPARE(caixas.size(), 2);
        QCOMPARE(caixas[0].numeroCaixa, QStringLiteral("7301"));
        QCOMPARE(caixas[0].peso, 10.5);
        QCOMPARE(caixas[1].numeroCaixa, QStringLiteral("7302"));

        // The window, as "&Detalhes" opens it.
        roteiro.aoExibir = [](QDialog& janela) {
            // The cast is unchecked and relies on this being the only window opened while the hook
            // is set; the title compared at the end confirms it.
            auto& d = static_cast<TF_MensagemExpedicaoNovoDetalheEtiqueta&>(janela);
            // QVERIFY and QCOMPARE leave the function with a plain return when they fail, which
            // does not compile in a lambda that returns int. The inner lambda returns nothing, and
            // after a failure the outer one still closes the window.
            [&] {
                QVERIFY(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
                QCOMPARE(d.ModeloData->headerData(1, Qt::Horizontal).toString(),
                         QStringLiteral("Qtde Etiqueta"));
                QCOMPARE(d.ModeloData->rowCount(), 2);
                QCOMPARE(d.ModeloData->index(0, 0).data().toString(),
                         QDate::currentDate().addDays(-20).toString(QStringLiteral("dd/MM/yyyy")));
                // The weight column is shown with three decimals and a comma: 21.5 appears as
                // 21,500.
                QCOMPARE(d.ModeloData->index(0, 2).data().toString(), QStringLiteral("21,500"));
                QCOMPARE(d.ModeloEtiqueta->rowCount(), 2);
                // Selecting another date has to reload the box list: it goes from the two boxes of
                // the first date, loaded on opening, to the single 7310.
                d.GridData->selectRow(1);
                QCOMPARE(d.ModeloEtiqueta->rowCount(), 1);
                QCOMPARE(d.ModeloEtiqueta->index(0, 0).data().toString(), QStringLiteral("7310"));
                QCOMPARE(d.LabelRodape->text(),
                         QStringLiteral(
                             "*Não estão sendo consideradas etiquetas com Data Validade vencida"));
            }();
            return int(QDialog::Accepted);
        };
        AbrirDetalheEtiqueta(*s, nullptr);
        // Besides the title, this proves that the window was really shown. Had it not opened, the
        // checks inside the hook would have been skipped in silence.
        QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Detalhes das Etiquetas")});

        // The item's first criterion starts the count at its date.
        sql(QStringLiteral(
                "insert into vorta_ven.criterio_expedicao (id_criterio_expedicao, "
                "sequencial_item_pedido, "
                "criterio, data_inicial, data_final, quantidade) values (1, 2001, 'P', %1, %2, 99)")
                .arg(dia(-19), dia(0)));
        // The session is the same and the rotation is not run again; building a new filter is
        // enough to pick up the criterion. Starting 19 days ago, it drops the boxes from 20 days
        // ago and leaves only 7310.
        const QList<EtiquetasData> depois = EtiquetasPorData(FiltroDetalheEtiquetaSessao(*s));
        QCOMPARE(depois.size(), 1);
        QCOMPARE(depois[0].data, QDate::currentDate().addDays(-18));
    }

    // --- laboratory analyses ---------------------------------------------------------------------

    void analiseLaboratorial_data() {
        QTest::addColumn<QStringList>("analises");
        QTest::addColumn<double>("pedido");
        QTest::addColumn<QString>("mensagem");
        // The three marks are filled by chained arg calls: the id of the analysis, its type and
        // the letter of the result.
        const QString a = QStringLiteral(
            "insert into vorta_pcp.analise_laboratorial (id_analise_laboratorial, "
            "id_analise_tipo, resultado) values (%1, %2, '%3')");
        const QString op = QStringLiteral(
            "insert into vorta_pcp.analise_laboratorial_op (id_tabela_pcp, "
            "id_analise_laboratorial) values (500, %1)");
        // By the expected texts, P is an analysis still in progress, N one that was not released
        // and L a released one. Only L lets the box go when the destination requires the type.
        QTest::newRow("em processo")
            << QStringList{a.arg(600).arg(1).arg("P"), op.arg(600)} << 1003.0
            << "A caixa não pode ser expedida! A OP 500 está em processo de Análise "
               "Laboratorial [Salmonela] para o destino União Europeia !";
        QTest::newRow("nao liberada")
            << QStringList{a.arg(600).arg(1).arg("N"), op.arg(600)} << 1003.0
            << "A caixa não pode ser expedida! A OP 500 não foi liberada na Análise "
               "Laboratorial [Salmonela] para o destino União Europeia !";
        QTest::newRow("liberada") << QStringList{a.arg(600).arg(1).arg("L"), op.arg(600)} << 1003.0
                                  << QString();
        // The analysis is in progress, but it is of type 2, which this destination does not ask
        // for, so it does not hold the box.
        QTest::newRow("tipo que o destino nao exige")
            << QStringList{a.arg(600).arg(2).arg("P"), op.arg(600)} << 1003.0 << QString();
        // Same pending analysis as in the first row, but on order 1000, which has no sales order
        // and so no destination to demand it.
        QTest::newRow("pedido sem ordem de venda")
            << QStringList{a.arg(600).arg(1).arg("P"), op.arg(600)} << 1000.0 << QString();
    }
    void analiseLaboratorial() {
        QFETCH(QStringList, analises);
        QFETCH(double, pedido);
        QFETCH(QString, mensagem);
        // init does not clear these two tables, so rows of the previous case would remain. The
        // links to the production order go before the analyses they point at.
        sql(QStringList{"delete from vorta_pcp.analise_laboratorial_op",
                        "delete from vorta_pcp.analise_laboratorial"});
        sql(analises);
        caixa(QStringLiteral("9500"), 205, -2, 30);
        // Ties the box to production order 500, the one the analyses are linked to and the one
        // named in the messages.
        sql(QStringLiteral(
            "update vorta_pcp.lote_entrada set id_tabela_pcp = 500 where numero_caixa = '9500'"));
        auto s = abrir();
        s->CodBarra = QStringLiteral("9500");
        InteracaoRoteirizada roteiro;
        // The result is the opposite of the other rules: true means that the box is held. The
        // order is passed as an argument and is the one judged, although the session is open on
        // order 1000.
        QCOMPARE(RegrasDestino(*s).VerificaAnaliseLaboratorial(QStringLiteral("9500"), pedido),
                 !mensagem.isEmpty());
        QCOMPARE(roteiro.textos(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
        if (!mensagem.isEmpty()) {
            QCOMPARE(roteiro.mensagens[0].tamanhoFonte, 14);
            QVERIFY(s->CodBarra.isEmpty());
        }
    }

    // --- destination market ----------------------------------------------------------------------

    void exigenciasDestino_data() {
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("lida");
        QTest::addColumn<int>("banda");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("fonte");
        const QString destino = QStringLiteral(
            "update vorta_ven.item_pedido set id_destino_abate = %1 where sequencial_item_pedido = "
            "2007");
        const QString ue = destino.arg(1);
        // Changes market 1 only, so it takes effect in rows that also use ue as the item's
        // destination. %1 takes the whole set clause.
        const QString mercado =
            QStringLiteral("update vorta_pec.destino_abate set %1 where id_destino_abate = 1");
        // A reading of the animal's pH in a chamber closed at midnight and opened `horas` later.
        auto leitura = [](int id, int maturado, int horas, const QString& ph,
                          const QString& classificacao) {
            return QStringList{
                QStringLiteral(
                    "insert into vorta_pec.historico_abertura_camara "
                    "(id_historico_abertura_camara, "
                    "id_camara, data_fechamento_camara, data_abertura_camara, maturacao) values "
                    "(%1, 3, '2024-03-01 00:00', timestamp '2024-03-01 00:00' + interval '%2 "
                    "hours', %3)")
                    .arg(id)
                    .arg(horas)
                    .arg(maturado),
                QStringLiteral("insert into vorta_pec.historico_abertura_camara_item "
                               "(id_historico_abertura_camara, "
                               "id_registro_abate, resultado_classificacao, valor_ph) values (%1, "
                               "800, '%2', %3)")
                    .arg(id)
                    .arg(classificacao, ph)};
        };
        // The two ranges share the minimum and differ in the limit, 6.0 and 6.2 when matured. A pH
        // of 6.1 therefore shows which of them was used.
        const QString ph = mercado.arg(
            "ph = 1, minimo_ph = 5.5, limite_ph = 6.0, minimo_ph_maturado = 5.5, "
            "limite_ph_maturado = 6.2");
        const QString habilitaUe =
            QStringLiteral("update vorta_pec.parametros set habilitado_ue = 1");

        // Without a destination on the item there is nothing to demand, and the box passes.
        QTest::newRow("item sem destino") << QStringList{} << "9800" << 1 << QString() << 0;
        QTest::newRow("tudo atendido") << QStringList{ue} << "9800" << 1 << QString() << 0;
        // Box 9801 has no quartering row, so no animal can be found for it and none of the demands
        // can be checked. It is refused for that reason alone.
        QTest::newRow("caixa que nao veio do quarteio")
            << QStringList{ue} << "9801" << 1
            << "A etiqueta lida não foi gerada pela pesagem de Quarteio!\rNão é possível obter "
               "dados necessários "
               "para validação de exigências do destino informado no Item do Pedido !\rEsta "
               "etiqueta não pode ser "
               "expedida!"
            << 16;
        // The anomaly is on animal 801, while the box comes from 800. Both are of lot 900, and one
        // declassified animal is enough to bar the whole lot from this market.
        QTest::newRow("lote desclassificado")
            << QStringList{ue,
                           "insert into vorta_pec.destino_abate_motivo (id_destino_abate, "
                           "motivo_desclassificacao, "
                           "desclassifica) values (1, 7, 1)",
                           "insert into vorta_pec.historico_anomalia (id_registro_abate, "
                           "motivo_desclassificacao) "
                           "values (801, 7)"}
            << "9800" << 1
            << "Operação não permitida!\rEsta carcaça pertence a um lote desclassificado para o "
               "Mercado de Destino "
               "UE - Motivos: 7!"
            << 16;
        QTest::newRow("procedencia sem parametro")
            << QStringList{ue,
                           "update vorta_pcp.lote_entrada set procedencia = 5 where numero_caixa = "
                           "'9800'"}
            << "9800" << 1
            << "Não está parametrizado as procedências do Mercado Destino Informado no Item deste "
               "Pedido.\rAcesse "
               "o cadastro de \"Destino Abate\" e informe as procedências permitidas!!!"
            << 18;
        QTest::newRow("procedencia nao permitida")
            << QStringList{ue,
                           "update vorta_pcp.lote_entrada set procedencia = 4 where numero_caixa = "
                           "'9800'"}
            << "9800" << 1
            << "O Mercado Destino \"UE\" - União Europeia da O.V. não permite carcaça habilitada "
               "para \"RU\" - Rússia"
            << 16;
        // The side of the carcass read selects the classification: animal 800 has A on the first
        // side, accepted, and C on the second, refused in the next row.
        QTest::newRow("classificacao chile do lado A")
            << QStringList{destino.arg(3)} << "9800" << 1 << QString() << 0;
        QTest::newRow("classificacao chile do lado B")
            << QStringList{destino.arg(3)} << "9800" << 2
            << "O Mercado Destino \"Chile\" da O.V. não permite a Classificação Chile \"C\"" << 16;
        // The first reading, 5.7, is inside 5.5 to 6.0 and the second, 6.1, is not. One reading
        // outside the range is enough for the refusal, and its value is the one shown.
        QTest::newRow("ph UE fora da faixa na segunda leitura")
            << (QStringList{ue, ph, habilitaUe} + leitura(1, 0, 30, "5.7", "EX") +
                leitura(2, 0, 30, "6.1", "EX"))
            << "9800" << 1
            << "Esta carcaça não está classificada por PH!\rPH Carcaça = 6,1\rPH Mercado Destino = "
               "5,5 e 6"
            << 16;
        // The range is demanded, but with no reading there is no value to judge, and the box
        // passes.
        QTest::newRow("ph UE sem leitura")
            << QStringList{ue, ph, habilitaUe} << "9800" << 1 << QString() << 0;
        // Same two readings as the refused row, but the first is from a matured chamber. The wider
        // range up to 6.2 then applies, and 6.1 from the other reading fits in it.
        QTest::newRow("ph UE maturada, faixa de maturada")
            << (QStringList{ue, ph, habilitaUe} + leitura(1, 1, 30, "5.7", "EX") +
                leitura(2, 0, 30, "6.1", "EX"))
            << "9800" << 1 << QString() << 0;
        // With model S only the classification EX is accepted. The pH of 5.7 is inside the range,
        // so the refusal can only come from the classification.
        QTest::newRow("rastreabilidade S exige EX")
            << (QStringList{ue, ph, mercado.arg("modelo_rastreabilidade = 'S'")} +
                leitura(1, 0, 30, "5.7", "NE"))
            << "9800" << 1
            << "Esta carcaça não está classificada como \"EX\" - Exportável na Digitação de PH. "
               "\rE o destino "
               "informado no Item do Pedido exige que o PH seja verificado.!!"
            << 16;
        // Model N is wider: the message names EX and NR as accepted, NE is refused here, and the
        // next row confirms NR.
        QTest::newRow("rastreabilidade N recusa NE")
            << (QStringList{ue, ph, mercado.arg("modelo_rastreabilidade = 'N'")} +
                leitura(1, 0, 30, "5.7", "NE"))
            << "9800" << 1
            << "Esta carcaça não está classificada como \"EX\" ou \"NR\" - Exportável ou Não "
               "Exportável na "
               "Digitação de PH. \rE o destino informado no Item do Pedido exige que o PH seja "
               "verificado.!!"
            << 16;
        QTest::newRow("rastreabilidade N aceita NR")
            << (QStringList{ue, ph, mercado.arg("modelo_rastreabilidade = 'N'")} +
                leitura(1, 0, 30, "5.7", "NR"))
            << "9800" << 1 << QString() << 0;
        const QString maturacao = mercado.arg("tempo_maturacao = 1, quantidade_tempo = 24");
        // The chamber was closed for 20 hours and the market asks for 24. At exactly 24, in the
        // next row, the demand is met.
        QTest::newRow("maturacao 20 de 24 horas")
            << (QStringList{ue, maturacao} + leitura(1, 1, 20, "5.7", "EX")) << "9800" << 1
            << "A quantidade de tempo de maturação - 24 hora(s) -  é maior que o intervalo entre o "
               "fechamento e a "
               "abertura da câmara (3 - Câmara 3) - 20 hora(s) -. \rE o destino informado no Item "
               "do Pedido exige "
               "que seja maior ou igual.!!"
            << 16;
        QTest::newRow("maturacao 24 de 24 horas")
            << (QStringList{ue, maturacao} + leitura(1, 1, 24, "5.7", "EX")) << "9800" << 1
            << QString() << 0;
        // Thirty hours would be enough, but the chamber is not marked as matured, so the time does
        // not count.
        QTest::newRow("camara nao maturada")
            << (QStringList{ue, maturacao} + leitura(1, 0, 30, "5.7", "EX")) << "9800" << 1
            << "A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de "
               "PH!!\rE o "
               "destino informado no Item do Pedido exige o tempo de maturação!"
            << 16;
        // There is no chamber opening for this animal. The 36 hours recorded at reception take its
        // place and cover the 24 required.
        QTest::newRow("maturacao de recepcao rastreada")
            << QStringList{ue, maturacao,
                           "insert into vorta_pcp.recepcao_item_rastreado (id_registro_abate, "
                           "maturacao_sanitaria, "
                           "valor_ph) values (800, 36, 5.8)"}
            << "9800" << 1 << QString() << 0;
        // The whole age range of the animal has to fit in the market's: 24 to 36 passes the
        // maximum of 30. In the next row, 12 to 36 contains it, with an equal upper end.
        QTest::newRow("cronologia 24-36 para 0-30")
            << QStringList{ue, mercado.arg("exigencia_cronologia = 1, mes_minino_cronologia = 0, "
                                           "mes_maximo_cronologia = 30")}
            << "9800" << 1
            << "Esta carcaça possui uma cronologia(24 - 36) não válida para o Destino informado no "
               "Item do Pedido "
               "que prevê Cronologia de \"0 à 30\". \rO destino informado no Item do Pedido exige "
               "que a Cronologia "
               "seja válida!!"
            << 16;
        QTest::newRow("cronologia 24-36 para 12-36")
            << QStringList{ue, mercado.arg("exigencia_cronologia = 1, mes_minino_cronologia = 12, "
                                           "mes_maximo_cronologia = 36")}
            << "9800" << 1 << QString() << 0;
        // Without a slaughter lot, the anomalies of the animal itself are judged. Of the three, 12
        // is registered as not declassifying and must not be listed; 9 is inserted before 4, so
        // the expected 4, 9 also proves the ordering.
        const QStringList semLote{
            ue,
            "update vorta_pec.registro_abate set id_lote_abate = null where id_registro_abate = "
            "800",
            "update vorta_pcp.lote_entrada set procedencia = 2 where numero_caixa = '9800'",
            "insert into vorta_pec.destino_abate_motivo (id_destino_abate, "
            "motivo_desclassificacao, desclassifica) values (1, 9, 1), (1, 12, 0), (1, 4, 1)",
            "insert into vorta_pec.historico_anomalia (id_registro_abate, "
            "motivo_desclassificacao) values (800, 9), (800, 12), (800, 4)"};
        QTest::newRow("anomalias que desclassificam")
            << (QStringList(semLote) << mercado.arg("classificado_abate = 1")) << "9800" << 1
            << "Esta carcaça foi desclassificada para o Mercado Destino \"UE\" !\rMotivos: 4, 9"
            << 16;
        // Same anomalies, but the market does not have classificado_abate on, so they are not
        // taken into account.
        QTest::newRow("anomalias em mercado sem classificacao")
            << semLote << "9800" << 1 << QString() << 0;
    }
    void exigenciasDestino() {
        QFETCH(QStringList, ajustes);
        QFETCH(QString, lida);
        QFETCH(int, banda);
        QFETCH(QString, mensagem);
        QFETCH(int, fonte);
        // init does not reset these tables, so each case starts by undoing the previous one: items
        // before their openings, market 1 back to no demands, and the animals created again,
        // because one group of rows takes the lot away from animal 800.
        sql(QStringList{
            "delete from vorta_pec.historico_abertura_camara_item",
            "delete from vorta_pec.historico_abertura_camara",
            "delete from vorta_pec.historico_anomalia",
            "delete from vorta_pec.destino_abate_motivo",
            "delete from vorta_pcp.recepcao_item_rastreado",
            "update vorta_pec.destino_abate set ph = 0, tempo_maturacao = 0, quantidade_tempo = "
            "null, "
            "classificado_abate = 0, modelo_rastreabilidade = null, exigencia_cronologia = 0",
            "update vorta_pec.parametros set habilitado_ue = 0",
            "delete from vorta_pec.registro_abate",
            "insert into vorta_pec.registro_abate (id_registro_abate, id_lote_abate, id_idade, "
            "classificacao_chile_a, "
            "classificacao_chile_b) values (800, 900, 1, 'A', 'C'), (801, 900, 1, 'A', 'A')"});
        caixa(QStringLiteral("9800"), 207, -2, 30);
        caixa(QStringLiteral("9801"), 207, -2, 30);
        // Only 9800 is linked to an animal. 9801 stays without the link for the row that expects
        // the refusal.
        sql(QStringLiteral(
            "insert into vorta_pcp.quarteio (id_registro_abate, id_lote_entrada) "
            "select 800, id_lote_entrada from vorta_pcp.lote_entrada where numero_caixa = '9800'"));
        sql(ajustes);
        // The item is selected here, not just put in the reading, because the destination belongs
        // to the item of the session; the next check makes sure the selection took effect.
        auto s = abrir(1000, 2007);
        QCOMPARE(s->item(QStringLiteral("sequencial_item_pedido")).toDouble(), 2007.0);
        s->CodBarra = lida;
        CaixaLida c = ler(lida, 2007);
        // Side of the carcass, 1 or 2. ler does not fill it, so it is set by hand.
        c.banda = banda;
        InteracaoRoteirizada roteiro;
        QCOMPARE(RegrasDestino(*s).ExigenciasDestino(c), mensagem.isEmpty());
        QCOMPARE(roteiro.textos(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
        if (!mensagem.isEmpty()) {
            QCOMPARE(roteiro.mensagens[0].tamanhoFonte, fonte);
            QVERIFY(roteiro.mensagens[0].etiqueta);
            QCOMPARE(s->CodBarra, lida);  // only the laboratory refusal empties the code
        }
    }

    // --- sales contract and sales order ----------------------------------------------------------

    void ordemVenda_data() {
        QTest::addColumn<QVariant>("ovItem");
        QTest::addColumn<QVariant>("ovCaixa");
        QTest::addColumn<QStringList>("ajustes");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem O.V.") << QVariant() << QVariant() << QStringList{} << QString();
        // The check also works the other way round: a box made for a sales order is refused on an
        // item that has none.
        QTest::newRow("item sem O.V., caixa com")
            << QVariant() << QVariant(16) << QStringList{}
            << "Etiqueta não pode ser expedida pois pertence a Ordem de Venda 16";
        QTest::newRow("mesma O.V.") << QVariant(15) << QVariant(15) << QStringList{} << QString();
        QTest::newRow("outra O.V.")
            << QVariant(15) << QVariant(16) << QStringList{}
            << "Etiqueta não pertence a Ordem Venda 15 - UE\r\rEtiqueta lida foi produzida "
               "para a O.V. 16";
        QTest::newRow("caixa sem contrato")
            << QVariant(15) << QVariant() << QStringList{}
            << "Etiqueta não pertence a Ordem Venda 15 - UE\r\rEtiqueta lida foi "
               "produzida SEM CONTRATO";
        // Orders 15 and 16 differ, which was refused above; with the contract switched off on the
        // item the difference no longer matters.
        QTest::newRow("contrato desativado no item")
            << QVariant(15) << QVariant(16)
            << QStringList{"update vorta_ven.item_pedido set desativar_contrato = 1 where sequencial_item_pedido = 2005"}
            << QString();
        // Neither side has a sales order, the case that passes in the first row, and still the
        // wrong parameter refuses the box. The configuration is therefore judged before the
        // orders.
        QTest::newRow("parametro de contrato errado")
            << QVariant() << QVariant()
            << QStringList{"update vorta.config_vorta set contrato_exportacao = 'C'"}
            << "Sistema de validação de Ordem de Venda está com problemas de "
               "parametrização!\rEntre em contato com "
               "o suporte técnico com urgência!\rParâmetro \"Contrato Exportação\" deve ser igual "
               "a \"O\"";
    }
    void ordemVenda() {
        QFETCH(QVariant, ovItem);
        QFETCH(QVariant, ovCaixa);
        QFETCH(QStringList, ajustes);
        QFETCH(QString, mensagem);
        caixa(QStringLiteral("9600"), 205, -2, 30);
        // An empty QVariant in the row stands for no sales order. It is bound as a null of type
        // int, so that the null has the type of the column it is written to.
        sql(QStringLiteral(
                "update vorta_pcp.lote_entrada set id_ordem_venda = ? where numero_caixa = '9600'"),
            {ovCaixa.isNull() ? QVariant(QMetaType::fromType<int>()) : ovCaixa});
        sql(QStringLiteral("update vorta_ven.item_pedido set id_ordem_venda = ? where "
                           "sequencial_item_pedido = 2005"),
            {ovItem.isNull() ? QVariant(QMetaType::fromType<int>()) : ovItem});
        sql(ajustes);
        auto s = abrir(1000, 2005);
        s->CodBarra = QStringLiteral("9600");
        InteracaoRoteirizada roteiro;
        QCOMPARE(RegrasDestino(*s).ContratoOrdemVenda(ler(QStringLiteral("9600"), 2005)),
                 mensagem.isEmpty());
        QCOMPARE(roteiro.textos(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
        if (!mensagem.isEmpty()) QVERIFY(roteiro.mensagens[0].etiqueta);
        // None of these refusals empties the code, unlike those of the rotation and of the
        // laboratory.
        QCOMPARE(s->CodBarra, QStringLiteral("9600"));
    }
};

// Creates the application object and runs the slots of the class. The moc include after it is
// needed because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TstRegras)
#include "tst_regras.moc"
