// The road of one box against a real server: every refusal of the chain with its exact text and
// nothing written, the range decision of weight and unit items, the weight limits, the release of
// a closed item, and two stations racing for the same box.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <barrier>
#include <thread>

#include "SimuladorImpressora.h"
#include "base/ConsultaPesquisa.h"
#include "base/Guard.h"
#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "detail/LayoutCodigoBarras.h"
#include "detail/LeituraEmBloco.h"
#include "detail/SessaoDetalhe.h"
#include "loads/LiberacaoCarga.h"
#include "loads/janelas/DialogosExpedicao.h"
#include "modulo/Modulo.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"
#include "support/ContextoTeste.h"
#include "support/InteracaoRoteirizada.h"
#include "support/ProxyTcp.h"

using namespace expedicao;
using db::kDataBase;

namespace {

// A 44-character label of the test's layout (two decimals, factory 10).
QString rotulo(const QString& caixa, const QString& peso, const QString& data, const QString& ean,
               const QString& quantidade = QStringLiteral("001")) {
    // The label's digits carry their own scale: with "2" as the number of decimals, a peso of
    // "001000" stands for 10.00 and "000100" for 1.00. Cases that need a bad weight put it in the
    // same six positions, so the code keeps its length and gets as far as the weight check.
    return etiqueta44(QStringLiteral("10"), QStringLiteral("2"), caixa, peso, data, ean,
                      quantidade);
}
// The table name goes into the text through arg() because an identifier cannot be bound as a
// parameter. The count covers the whole table, with whatever rows earlier cases left behind, so
// callers compare two counts or a difference rather than an absolute number.
int contar(const QString& tabela) {
    return valor(QStringLiteral("select count(*) from %1").arg(tabela)).toInt();
}

// What a reading may change: bookings, item logs, boxes marked shipped, closed items.
struct Retrato {
    // These are counts, not contents: a value changed in place with no row added and no flag set
    // does not show here. They are read through the module's own connection, which sees its
    // uncommitted rows, so a picture taken inside an open block would count that block's bookings
    // too.
    int bookings, logs, expedidas, fechados;
    static Retrato agora() {
        // The braces fill the fields in the order they are declared, so a new field has to be
        // added at the same position in both places and in operator==. The four counts come from
        // four separate statements, so a picture is taken while no other station is writing.
        return {
            contar(QStringLiteral("vorta_ven.item_pedido_lote")),
            contar(QStringLiteral("vorta_ven.item_pedido_log")),
            valor(QStringLiteral("select count(*) from vorta_pcp.lote_entrada where expedido = 1"))
                .toInt(),
            valor(QStringLiteral("select count(*) from vorta_ven.item_pedido where expedido = 1"))
                .toInt()};
    }
    bool operator==(const Retrato& o) const {
        return bookings == o.bookings && logs == o.logs && expedidas == o.expedidas &&
               fechados == o.fechados;
    }
};

}  // namespace

// Qt Test runs the private slots in the order they are declared, all against one seeded database.
// Rows written by one case are still there for the next, so a case resets the item it uses through
// historico() or its own deletes and brings its own boxes. Each case then follows the same path:
// fixture rows, scripted answers, a session, one or more readings through ler(), and a look at
// gravou, the messages and the tables.
class TstCaixa : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    // Shared by the sessions of all cases. A case changes the settings before it calls abrir(),
    // and init() puts the map back before the next case.
    ContextoTeste contexto;

    // Opens a session on the settings as they stand now and selects the order, so settings and the
    // station's name have to be in place before the call. The caller owns the session. Cases
    // declare their InteracaoRoteirizada before it, so that the session is destroyed first and the
    // scripted answers outlive it.
    std::unique_ptr<SessaoDetalhe> abrir(double pedido = 1000) {
        auto s = abrirSessao(contexto);
        selecionarPedido(*s, pedido);
        return s;
    }
    // Selects the item by hand. It is needed where the code read cannot lead to an item by itself,
    // such as a box that is not in stock or one of a product the order does not hold.
    static void item(SessaoDetalhe& s, double seq) { selecionarItem(s, seq); }
    // A box in stock: number, product, weight and, optionally, more columns.
    void caixa(const QString& numero, int produto, double peso, const QString& extras = QString(),
               const QString& valores = QString(), int almox = 10) {
        // The values given to com() are SQL expressions, not data: a date is written as
        // localtimestamp(0) plus an interval, and a caller that passes a literal in `valores` must
        // bring its own quotes, as in "'2020-01-01'". The defaults describe a box that no check
        // refuses: produced yesterday, valid for 60 days, quantity 1, warehouse 10.
        NovaCaixa c{numero, produto, peso, {}};
        c.com(QStringLiteral("codigo_almoxarifado"), QString::number(almox))
            .com(QStringLiteral("quantidade"), QStringLiteral("1"))
            .com(QStringLiteral("data_producao"),
                 QStringLiteral("localtimestamp(0) - interval '1 day'"))
            .com(QStringLiteral("data_validade"),
                 QStringLiteral("localtimestamp(0) + interval '60 days'"));
        // Without an extra column nothing is added. With one, name and value go together, as in
        // tara_total and 1.5.
        if (!extras.isEmpty()) c.com(extras, valores);
        inserirCaixa(*banco, c);
    }
    // Item figures as if `pesado` had been shipped in one earlier booking.
    void historico(int item, double peso, double quantidade) {
        // The order of the steps matters: old bookings go first, then the item is opened again,
        // then the one earlier booking is written, and the figures are counted last. With
        // historico(3001, 90, 1) the item ends open, with 90 shipped in one box named H3001. The
        // boxes in stock are not touched, so a box that an earlier case shipped stays shipped.
        banco->admin(QStringLiteral(
                         "delete from vorta_ven.item_pedido_lote where sequencial_item_pedido = %1")
                         .arg(item));
        banco->admin(
            QStringLiteral(
                "update vorta_ven.item_pedido set expedido = 0 where sequencial_item_pedido = %1")
                .arg(item));
        // Zero for both weight and quantity means an item with no booking at all, not a booking of
        // zero, which would still count as one label.
        if (peso > 0 || quantidade > 0)
            banco->admin(QStringLiteral("insert into vorta_ven.item_pedido_lote "
                                        "(sequencial_item_pedido, peso, numero_caixa,"
                                        " quantidade, data_movimentacao) values (%1, %2, 'H%1', "
                                        "%3, localtimestamp(0) - interval '1 day')")
                             .arg(item)
                             .arg(peso)
                             .arg(quantidade));
        // A booking inserted directly does not bring the item's stored figures up to date, and the
        // range decision works on those figures. Without this recount the item would go on showing
        // what the previous case left.
        banco->admin(
            QStringLiteral("select vorta_ven.pkg_item_pedido_lote_atualiza_item_pedido(%1)")
                .arg(item));
    }
    // One reading, as if the scanner had delivered the code. The code has to be set again for each
    // reading because the session empties CodBarra, at least after a refusal. The outcome is in
    // s.gravou and in the messages the script collected; nothing is returned.
    void ler(SessaoDetalhe& s, const QString& codigo) {
        s.CodBarra = codigo;
        s.ProcessaLeituraCaixa();
    }

private slots:
    void initTestCase() {
        // The expected texts hold numbers in Brazilian form, such as "30,00" and "12,50". Numbers
        // put into SQL by arg() are not affected: a plain %1 is formatted in the C locale, and
        // only %L1 would follow this default.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Created once for the whole run and deleted in cleanupTestCase(). The module has to be
        // prepared before the seed is loaded here, and both before a case opens a session.
        banco = new BancoTeste;
        banco->prepararModulo();
        banco->semear(QStringLiteral("caixa.sql"));
    }
    void cleanupTestCase() {
        // The module is closed while the BancoTeste that prepared it still exists; deleting the
        // database object first would leave the module to close after it.
        Modulo::instancia().LibExit();
        delete banco;
    }
    void init() {
        // Qt Test calls init() before each case and before each data row. Assigning the map
        // replaces it as a whole, so a printer port or a capacity check that one case switched on
        // is gone in the next.
        contexto.configuracoes = {{QStringLiteral("versao_controle_estoque"), 1}};
        layoutcodigo::EsqueceLayouts();
        // These parameters are changed by data rows that do not restore them. The customer label's
        // layout and confirma_peso_expedicao_tendal are not in this list, so the cases that set
        // them also put them back.
        banco->admin(
            QStringLiteral("update vorta_ven.parametros set peso_limite_expedicao = null,"
                           " peso_minimo_expedicao = null, peso_maximo_expedicao = null,"
                           " trava_data_validade_expedicao = 0, limite_dias_entrega = null"));
    }

    // Every refusal shows its own text in the message window and writes nothing.
    void recusas_data() {
        // A data function runs once, ahead of init() for its first row. A parameter changed here
        // would be wiped by init() before the case began, so the fixtures are kept as text and
        // executed by recusas() itself.
        QTest::addColumn<QString>("preparo");  // fixture statements, ";"-separated (may be empty)
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<double>("pedido");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("fonte");
        // The markers are filled in numeric order, not in the order they appear: %1 is an optional
        // extra column and %7 its value, %2 the box number, %3 to %5 product, weight and
        // warehouse, %6 the validity. The quantity stays 1 and the production date yesterday.
        const QString caixaBase = QStringLiteral(
            "insert into vorta_pcp.lote_entrada (numero_caixa, sequencial_produto, peso, "
            "codigo_almoxarifado, quantidade,"
            " data_producao, data_validade%1) values ('%2', %3, %4, %5, 1, localtimestamp(0) - "
            "interval '1 day', %6%7)");
        // The first and last arg() take two texts at once, so %1 with %2 and %6 with %7 are
        // replaced in one pass and the remaining markers keep their meaning. The comma comes with
        // the extra column: "cancelado" and "1" become ", cancelado" and ", 1", while empty ones
        // leave the statement as it is. Like caixa(), it expects SQL expressions for dates and
        // values.
        auto box = [&](const QString& n, int prod, double peso, int almox = 10,
                       const QString& validade =
                           QStringLiteral("localtimestamp(0) + interval '60 days'"),
                       const QString& col = QString(), const QString& val = QString()) {
            return caixaBase.arg(col.isEmpty() ? QString() : QStringLiteral(", ") + col, n)
                .arg(prod)
                .arg(peso)
                .arg(almox)
                .arg(validade, val.isEmpty() ? QString() : QStringLiteral(", ") + val);
        };
        // The box itself would be accepted; order 1001 is what makes the chain stop.
        QTest::newRow("order not closed")
            << box(QStringLiteral("10000000001"), 201, 5) << "10000000001" << 1001.0
            << "Atenção o pedido não esta fechado, varifique o Cadastro do Pedido!" << 14;
        // Seven characters, against the 11 of the box numbers and the 44 of the full labels used
        // elsewhere. The same code serves the block cases below as a handy reading that is sure to
        // be refused.
        QTest::newRow("code of another length")
            << QString() << "1234567" << 1000.0 << "Código de barra inválido !" << 28;
        // The two leading carriage returns belong to the text and are compared with it, as is the
        // warehouse number 30 inside it.
        QTest::newRow("third party's warehouse")
            << box(QStringLiteral("10000000002"), 201, 5, 30) << "10000000002" << 1000.0
            << "\r\rAtenção! Etiqueta pertence ao Almoxarifado de Terceiro 30 Utilize Categoria de "
               "Pedido configurada como "
               "\"Retorno Beneficiamento para Terceiros\""
            << 16;
        QTest::newRow("another company")
            << box(QStringLiteral("10000000003"), 201, 5, 20) << "10000000003" << 1000.0
            << "A caixa não pode ser expedida! Pertence ao Almoxarifado 20 da empresa 2 !" << 10;
        QTest::newRow("cancelled") << box(QStringLiteral("10000000004"), 201, 5, 10,
                                          QStringLiteral("localtimestamp(0) + interval '60 days'"),
                                          QStringLiteral("cancelado"), QStringLiteral("1"))
                                   << "10000000004" << 1000.0
                                   << "Esta etiqueta está cancelada no sistema. Será necessário "
                                      "fazer o reprocessamento desta caixa!"
                                   << 20;
        // The block's sector and reason are not on the box but in its history, so a second
        // statement adds that row. It finds the box's id through its number, which is why it must
        // follow the insert, separated by a semicolon.
        QTest::newRow("blocked")
            << box(QStringLiteral("10000000005"), 201, 5, 10,
                   QStringLiteral("localtimestamp(0) + interval '60 days'"),
                   QStringLiteral("bloqueado"), QStringLiteral("1")) +
                   QStringLiteral(
                       ";insert into vorta_pcp.hist_bloqueio_lote_entrada (id_lote_entrada, "
                       "bloqueado,"
                       " data_operacao, id_setor, id_motivo_bloqueio) select id_lote_entrada, 1,"
                       " localtimestamp(0), 3, 4 from vorta_pcp.lote_entrada where numero_caixa = "
                       "'10000000005'")
            << "10000000005" << 1000.0
            << "Operação não permitida! Esse produto foi bloqueado pelo Setor: 3-Qualidade! Pelo "
               "motivo: 4-Análise! Verifique!"
            << 20;
        // The same flag without a history row: there is no sector or reason to name, and the chain
        // has to fall back on a general text instead of showing empty fields.
        QTest::newRow("blocked without history")
            << box(QStringLiteral("10000000006"), 201, 5, 10,
                   QStringLiteral("localtimestamp(0) + interval '60 days'"),
                   QStringLiteral("bloqueado"), QStringLiteral("1"))
            << "10000000006" << 1000.0
            << "Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio "
               "Produção! Verifique!"
            << 20;
        QTest::newRow("return warehouse")
            << box(QStringLiteral("10000000007"), 201, 5, 40) << "10000000007" << 1000.0
            << "Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: "
               "\"Devolução\".\rÉ Necessário "
               "Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o "
               "Almoxarifado de Produção!"
            << 18;
        // The refusal compares two days: the box is valid until today plus 2, while delivery may
        // take until today plus 5, so it would expire on the road. Both days appear in the text.
        // The expected ones come from this machine's clock and the box's date from the server's
        // current_date, so the two must agree on the day.
        const QString validade =
            QDate::currentDate().addDays(2).toString(QStringLiteral("dd/MM/yyyy"));
        QTest::newRow("validity too short for delivery")
            << box(QStringLiteral("10000000008"), 201, 5, 10, QStringLiteral("current_date + 2")) +
                   QStringLiteral(
                       ";update vorta_ven.parametros set trava_data_validade_expedicao = 1, "
                       "limite_dias_entrega = 5")
            << "10000000008" << 1000.0
            << QStringLiteral("Data Validade %1 atingiu o prazo de entrega %2 !")
                   .arg(validade,
                        QDate::currentDate().addDays(5).toString(QStringLiteral("dd/MM/yyyy")))
            << 17;
        // Shared by both weight refusals, which differ only in the direction and in the limit they
        // name.
        const QString rodape = QStringLiteral(
            ".\rVerifique Cadastro de Produtos aba \"Geral\" - \"Expedição\", ou o Percentual "
            "de Tolerância nos Parâmetros de Vendas, aba \"Expedição\"");
        // The limit is a percentage over the product's average weight of 25: with 20 per cent it
        // is 25 x 1.20 = 30.00, and a box of 30.5 lies above it. The parameter is set in the row's
        // own fixture and cleared by init() before the next row.
        QTest::newRow("above the hard limit")
            << box(QStringLiteral("10000000009"), 203, 30.5) +
                   QStringLiteral(";update vorta_ven.parametros set peso_limite_expedicao = 20")
            << "10000000009" << 1000.0
            << QStringLiteral("PESO INVÁLIDO !\rAcima do Limite de 30,00") + rodape << 19;
        // The same calculation downwards: 50 per cent below 25 gives 12.50, and the box weighs 12.
        QTest::newRow("below the minimum")
            << box(QStringLiteral("10000000010"), 203, 12) +
                   QStringLiteral(";update vorta_ven.parametros set peso_minimo_expedicao = 50")
            << "10000000010" << 1000.0
            << QStringLiteral("PESO INVÁLIDO !\rAbaixo do Limite de 12,50") + rodape << 19;
        // No fixture and no selected item: the number is unknown in stock and nothing else tells
        // which product it is. With an item of an unlabelled product selected, a similar number is
        // booked, as semEtiquetaSemPeso() shows.
        QTest::newRow("not in stock, no EAN")
            << QString() << "19999999999" << 1000.0
            << "É necessário informar o Código EAN no Cadastro de Produtos !" << 18;
        // The 13 characters at the EAN's position are all percent signs. If the label's EAN went
        // into a LIKE pattern, this would match any product and the box could be booked on an
        // arbitrary one; it has to be compared as plain text and find nothing.
        QTest::newRow("EAN of the label with wildcards matches no product")
            << QString()
            << rotulo(QStringLiteral("999999999991"), QStringLiteral("001000"),
                      QStringLiteral("240131"), QStringLiteral("%%%%%%%%%%%%%"))
            << 1000.0 << "É necessário informar o Código EAN no Cadastro de Produtos !" << 18;
        // The letter sits inside the weight digits, while the EAN is one that leads to a product,
        // so the reading passes the product search and stops at the weight.
        QTest::newRow("unreadable weight on the label")
            << QString()
            << rotulo(QStringLiteral("999999999992"), QStringLiteral("01A000"),
                      QStringLiteral("240131"), QStringLiteral("7890000002071"))
            << 1000.0 << "Peso do produto inválido !" << 28;
        // A weight that reads well but is zero gets its own text and font size, apart from one
        // that cannot be read.
        QTest::newRow("zero weight on the label")
            << QString()
            << rotulo(QStringLiteral("999999999993"), QStringLiteral("000000"),
                      QStringLiteral("240131"), QStringLiteral("7890000002071"))
            << 1000.0 << "Peso do produto deve ser maior que zero !" << 26;
        // Three statements build a complete earlier shipment: the box marked as shipped, its
        // booking on item 3011, which belongs to order P1001, and the link from the box back to
        // that booking. The link comes last because it needs both rows. The booking has a fixed
        // date so that the whole text can be compared.
        QTest::newRow("shipped on another order")
            << box(QStringLiteral("10000000011"), 201, 5, 10,
                   QStringLiteral("localtimestamp(0) + interval '60 days'"),
                   QStringLiteral("expedido"), QStringLiteral("1")) +
                   QStringLiteral(
                       ";insert into vorta_ven.item_pedido_lote (id_item_pedido_lote, "
                       "sequencial_item_pedido,"
                       " peso, numero_caixa, quantidade, data_movimentacao) values (77001, 3011, 5,"
                       " '10000000011', 1, timestamp '2026-01-02 03:04:05');"
                       "update vorta_pcp.lote_entrada set id_item_pedido_lote = 77001"
                       " where numero_caixa = '10000000011'")
            << "10000000011" << 1000.0
            << "Este produto já foi expedido no Pedido: P1001, Romaneio: 100 em: 02/01/2026 "
               "03:04:05!"
            << 12;
    }
    // A refusal is checked from five sides: nothing booked, exactly one message, its text, its
    // font size, and the four counts unchanged. A refusal that shows the right text but leaves a
    // row behind fails here too.
    void recusas() {
        QFETCH(QString, preparo);
        QFETCH(QString, codigo);
        QFETCH(double, pedido);
        QFETCH(QString, texto);
        QFETCH(int, fonte);
        // Run before the first picture, so that the box the fixture inserts, perhaps already
        // shipped, is part of the starting state and does not look like something the reading
        // wrote.
        if (!preparo.isEmpty()) banco->admin(preparo);
        InteracaoRoteirizada roteiro;
        auto s = abrir(pedido);
        const Retrato antes = Retrato::agora();
        ler(*s, codigo);
        QVERIFY(!s->gravou);
        QCOMPARE(roteiro.mensagens.size(), 1);
        QCOMPARE(roteiro.mensagens.first().texto, texto);
        QCOMPARE(roteiro.mensagens.first().tamanhoFonte, fonte);
        QVERIFY(Retrato::agora() == antes);
        // The code has to be gone after a refusal, or it would still be standing there when the
        // next reading arrives.
        QVERIFY(s->CodBarra.isEmpty());
    }

    // A good box books once; read again at once it is refused without a word.
    void bookingERepeticao() {
        // The item starts with 10 in one earlier booking, so the sum after the reading tells an
        // addition from an overwrite: 10 + 4.25 = 14.25.
        historico(3001, 10, 1);
        caixa(QStringLiteral("10000000100"), 201, 4.25);
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        ler(*s, QStringLiteral("10000000100"));
        QVERIFY(s->gravou);
        QVERIFY(roteiro.mensagens.isEmpty());
        QCOMPARE(
            valor(QStringLiteral("select sequencial_item_pedido from vorta_ven.item_pedido_lote"
                                 " where numero_caixa = '10000000100'"))
                .toInt(),
            3001);
        QCOMPARE(valor(QStringLiteral("select quantidade_peso from vorta_ven.item_pedido where "
                                      "sequencial_item_pedido = 3001"))
                     .toDouble(),
                 14.25);
        QCOMPARE(valor(QStringLiteral("select expedido from vorta_pcp.lote_entrada where "
                                      "numero_caixa = '10000000100'"))
                     .toInt(),
                 1);
        // The counter shows 1 although the item now has two bookings: the one written by
        // historico() is not counted.
        QCOMPARE(s->tela().codigo.contador, QStringLiteral("000001"));
        QVERIFY(s->tela().codigo.etiquetaExpedida);
        // The second picture is taken after the booking, and the same code is read again at once.
        // Silence is right here because this station booked the box itself; jaExpedidoHaPouco()
        // covers the readings that must be answered with a message.
        const Retrato depois = Retrato::agora();
        ler(*s, QStringLiteral("10000000100"));
        QVERIFY(!s->gravou);
        QVERIFY(roteiro.mensagens.isEmpty());
        QVERIFY(Retrato::agora() == depois);
    }

    // The customer label after a booking ("Imprime Etq. Cliente" shown and checked): a label that
    // cannot be printed is reported as such and the box stays booked; with a layout, the label of
    // the booked box reaches the station's printer.
    void etiquetaClienteDepoisDoBooking() {
        historico(3001, 10, 1);
        caixa(QStringLiteral("10000000901"), 201, 4.25);
        caixa(QStringLiteral("10000000902"), 201, 4.5);
        sim::SimuladorImpressora impressora;
        impressora.silencioMs = 300;
        // The simulator has to be started before its port is asked for, and the port has to be in
        // the settings before the session is opened.
        QVERIFY(impressora.iniciar());
        contexto.configuracoes.insert(QStringLiteral("porta_impressora"),
                                      QStringLiteral("127.0.0.1:%1").arg(impressora.porta()));
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        {
            // defineTela() takes a complete TelaDetalhe. The current one is copied, changed in one
            // field and handed back, so the rest of the screen's state survives; a fresh object
            // would reset it. The operator's choices below are changed in the same way.
            TelaDetalhe tela = s->tela();
            tela.rastreabilidade.etiquetaClienteVisivel = true;
            s->defineTela(tela);
        }
        EscolhasOperador escolhas = s->escolhas();
        escolhas.etiquetaClienteMarcado = true;
        s->defineEscolhas(escolhas);

        // No customer-label layout at the client nor at the company.
        ler(*s, QStringLiteral("10000000901"));
        QVERIFY(s->gravou);
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote where "
                                      "numero_caixa = '10000000901'"))
                     .toInt(),
                 1);
        // The error comes after the booking and does not undo it: gravou is true and the row is
        // there. The 0 in the text is the layout number when neither client nor company has one.
        QCOMPARE(roteiro.mensagens.size(), 1);
        QCOMPARE(roteiro.mensagens.first().tipo, TipoMensagem::Erro);
        QCOMPARE(roteiro.mensagens.first().texto,
                 QStringLiteral("O Layout de etiqueta (0) parametrizado nos Parâmetros de Venda, "
                                "está \"Inativo\"!\rErro na impressão da Etiqueta Cliente."));
        QVERIFY(impressora.trabalhos().isEmpty());

        // The layout's statement names its columns CAIXA and CLIENTE, and those names are the
        // placeholders of the label text. For box 10000000902 the label therefore becomes ^XA^FD,
        // the client's code, a space, the box number and ^FS^XZ.
        banco->admin(QStringLiteral(
            "insert into vorta_ven.layout_exp (id_layout_exp, ativo, novo_layout, descricao, sql,"
            " layout_etiqueta) values (77, 1, 1, 'Cliente', 'select :NUMERO_CAIXA::text as "
            "\"CAIXA\", :CODIGO_CLIENTE::text as \"CLIENTE\"', "
            "'^XA^FD<<CLIENTE>> <<CAIXA>>^FS^XZ');"
            "update vorta_ven.parametros set layout_etq_cliente_expedicao = 77"));
        // Done by a guard because a failing QVERIFY leaves the function at once. The parameter is
        // cleared first, then the layout it points to is deleted.
        const auto restaura = qScopeGuard([this] {
            banco->admin(QStringLiteral(
                "update vorta_ven.parametros set layout_etq_cliente_expedicao = null;"
                "delete from vorta_ven.layout_exp where id_layout_exp = 77"));
        });
        // The error of the first reading is dropped, so that the check below speaks of the second
        // reading alone.
        roteiro.mensagens.clear();
        ler(*s, QStringLiteral("10000000902"));
        QVERIFY(s->gravou);
        QVERIFY2(roteiro.mensagens.isEmpty(), qPrintable(roteiro.textos().join(QLatin1Char('|'))));
        // The label travels over a socket and arrives in its own time, so the check is repeated
        // until it is there or the time runs out. The bytes compared afterwards include the line
        // end that follows the layout's text.
        QTRY_COMPARE(impressora.trabalhos().size(), 1);
        const QByteArray esperado =
            "^XA^FD" + s->pedido(QStringLiteral("codigo_cliente")).toString().toUtf8() +
            " 10000000902^FS^XZ\r\n";
        QCOMPARE(impressora.trabalhos().first(), esperado);
    }

    // A box that carries the truck past its vehicle's capacity: the operator asks for the
    // release, an authorised user gives it with a reason, and the box is booked; the next box
    // of the released load is booked without asking again.
    void capacidadeLiberadaNaLeitura() {
        historico(3001, 10, 1);
        caixa(QStringLiteral("10000000701"), 201, 4.25);
        caixa(QStringLiteral("10000000702"), 201, 4.5);
        // Three rows make the capacity known to the chain: a weighing with tare and plate, a
        // vehicle with the capacity, and the load that points to the weighing. The plates are
        // written differently on purpose, 'cap-1a11' and 'CAP 1A11', so the vehicle is found only
        // if case and separator are ignored. The user is the one allowed to release.
        banco->admin(QStringLiteral(
            "insert into vorta_pec.pesagem (id_pesagem, tara, placa) values (800, 15000, "
            "'cap-1a11');"
            "insert into vorta_fro.equipamento (codigo_equipamento, numero_placa, "
            "capacidade_carga) values (80, 'CAP 1A11', 1);"
            "update vorta_ven.romaneio set id_pesagem = 800 where sequencial_romaneio = 100;"
            "insert into vorta_rh.funcionario (codigo_funcionario, nome, username, "
            "permite_liberar_carga_exp) values (80, 'Liberador', 'LIBERADOR', 1);"));
        // Not among the settings init() gives, so the other cases never reach the capacity check.
        contexto.configuracoes[QStringLiteral("utilizaValidacaoCapacidadeCarga")] = true;
        // Load 100 is used by other cases as well. Taking the weighing off it removes the vehicle
        // and its capacity, and deleting the release makes sure that a later reading does not find
        // the load already released.
        const auto desfaz = qScopeGuard([this] {
            banco->admin(QStringLiteral(
                "update vorta_ven.romaneio set id_pesagem = null where sequencial_romaneio = 100;"
                "delete from vorta_ven.log_permissao_carga_exp where sequencial_romaneio = 100;"
                "delete from vorta_rh.funcionario where codigo_funcionario = 80;"));
        });
        // These callbacks stand in for the windows the release would open. They are declared
        // before the session, whose connection further down keeps a reference to them.
        LiberacaoCarga::Janelas janelas;
        int senhas = 0;
        janelas.verificaSenha = [&] {
            ++senhas;
            return std::optional<QString>(QStringLiteral("LIBERADOR"));
        };
        // The real dialog is used but not shown: it is opened with the data of the release, its
        // reason is typed in and Confirmar() is called as the button would. What it returns from
        // Motivo() is what goes into the release, the other fields staying empty or zero.
        janelas.justificativa =
            [](double romaneio,
               const LiberacaoCarga::Registro& r) -> std::optional<LiberacaoCarga::Justificativa> {
            TF_ExpedicaoNovoJustificativaLiberacaoCarga d;
            d.Abrir(romaneio,
                    {r.idLogPermissaoCargaExp, r.descricaoRomaneio, r.usuario, r.dataLiberacao});
            d.mmMotivo->setPlainText(QStringLiteral("Carga urgente para o porto de Santos"));
            d.Confirmar();
            return LiberacaoCarga::Justificativa{d.Motivo(), {}, 0, 0, 0, 0};
        };
        InteracaoRoteirizada roteiro;
        // Answer 3 is the one with which the operator asks for a release; the password and the
        // reason follow from it.
        roteiro.respostasOpcao[QStringLiteral("PerguntaCargaMaxima")] = {3};
        auto s = abrir();
        {
            LigacoesDetalhe ligacoes = s->ligacoes();
            // The session's connections are replaced as a whole, so they are copied and changed in
            // one place. The lambda refers to `janelas`, which lives longer than the session, and
            // releases load 100, the load of the order that is open.
            ligacoes.LiberaCargaMaxima = [&] { return LiberacaoCarga(janelas).Libera(100); };
            s->defineLigacoes(std::move(ligacoes));
        }
        ler(*s, QStringLiteral("10000000701"));
        QVERIFY(s->gravou);
        QCOMPARE(roteiro.perguntasOpcao, QStringList{QStringLiteral("PerguntaCargaMaxima")});
        QCOMPARE(senhas, 1);
        // The release is stored under the user who gave it and with the weighing it was given for,
        // not under the station's user.
        QCOMPARE(valor(QStringLiteral("select usuario || '|' || id_pesagem from "
                                      "vorta_ven.log_permissao_carga_exp where "
                                      "sequencial_romaneio = 100"))
                     .toString(),
                 QStringLiteral("LIBERADOR|800"));
        ler(*s, QStringLiteral("10000000702"));
        QVERIFY(s->gravou);
        // Both counters still stand at 1 after the second box: the stored release answered the
        // capacity check, with neither question nor password.
        QCOMPARE(roteiro.perguntasOpcao.size(), 1);
        QCOMPARE(senhas, 1);
    }

    // A multi-box reading books its boxes in the block's one transaction: every box when the block
    // ends well, none when one box is refused (later boxes are not even tried) or when the block is
    // left without concluding.
    void leituraEmBloco() {
        // The same two boxes go through three blocks in a row. That works only because the first
        // two blocks leave nothing behind; a booking that survived one of them would make the next
        // reading report the box as already shipped.
        historico(3001, 10, 1);
        caixa(QStringLiteral("10000000101"), 201, 4);
        caixa(QStringLiteral("10000000102"), 201, 5);
        const QString reservadas = QStringLiteral(
            "select count(*) from vorta_ven.item_pedido_lote where numero_caixa in "
            "('10000000101', '10000000102')");
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        // In a block the weight of each box comes with its reading (the scale's, for a hook rack).
        auto lerNoBloco = [&](const QString& codigo, double peso) {
            // Set again before each reading, because both boxes go through the same session and
            // weigh differently.
            s->leitura().peso = peso;
            ler(*s, codigo);
        };
        const Retrato antes = Retrato::agora();
        {
            // The first box is booked, then a bad code fails the block. From there on the block is
            // lost: box 10000000102 is good but is not tried, conclui() returns false, and the
            // booking of the first box is rolled back.
            DonoTransacao bloco(*s, DonoTransacao::Tipo::MultiplasEtiquetas);
            QVERIFY(s->donoTransacao() == &bloco);
            lerNoBloco(QStringLiteral("10000000101"), 4);
            QVERIFY(s->gravou);
            ler(*s, QStringLiteral("1234567"));  // refused: the block fails
            QVERIFY(!s->gravou);
            QVERIFY(bloco.falhou());
            lerNoBloco(QStringLiteral("10000000102"), 5);
            QVERIFY(!s->gravou);
            QVERIFY(!bloco.conclui());
        }
        QVERIFY(s->donoTransacao() == nullptr);
        // One message for the whole block: the box that was not tried adds none of its own.
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Código de barra inválido !")});
        QVERIFY(Retrato::agora() == antes);
        {
            // Nothing fails here and both boxes are booked, but the scope ends without conclui().
            // The destructor then has to roll back, so that a reading left by an exception or an
            // early return does not keep half its boxes.
            DonoTransacao bloco(*s, DonoTransacao::Tipo::PalletTendal);
            lerNoBloco(QStringLiteral("10000000101"), 4);
            lerNoBloco(QStringLiteral("10000000102"), 5);
            QCOMPARE(bloco.caixas(), 2);
        }  // left without concluding
        QVERIFY(Retrato::agora() == antes);
        {
            DonoTransacao bloco(*s, DonoTransacao::Tipo::Gancheira);
            lerNoBloco(QStringLiteral("10000000101"), 4);
            lerNoBloco(QStringLiteral("10000000102"), 5);
            QVERIFY(s->gravou);
            // Not seen by another station before the block ends.
            QSqlDatabase outra = banco->conectar(QStringLiteral("outra_estacao"));
            // The two counts tell what is committed from what is merely written: the other
            // connection sees 0, while the module's own connection, inside the transaction, sees
            // 2.
            QCOMPARE(consultar(outra, reservadas).toInt(), 0);
            QCOMPARE(valor(reservadas).toInt(), 2);
            QVERIFY(bloco.conclui());
        }
        QCOMPARE(valor(reservadas).toInt(), 2);
        // One block at a time.
        DonoTransacao bloco(*s, DonoTransacao::Tipo::CapoteSemEtiqueta);
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 DonoTransacao(*s, DonoTransacao::Tipo::Gancheira));
    }

    // What each owner of the transaction means for its bookings: LENDO_GANCHEIRA (the box's
    // total tare booked as 0) only for the hook rack and the readings that book like it, never
    // for a pallet, a confirmation or a file.
    void donoPorTipo_data() {
        // The type travels as an int because a QTest column needs a type known to Qt's meta-type
        // system; donoPorTipo() casts it back.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<double>("tara");  // the box's tara_total after the owner commits
        QTest::newRow("pallet") << int(DonoTransacao::Tipo::Pallet) << 1.5;
        QTest::newRow("hook rack") << int(DonoTransacao::Tipo::Gancheira) << 0.0;
        QTest::newRow("hanging-rail pallet") << int(DonoTransacao::Tipo::PalletTendal) << 0.0;
        QTest::newRow("multiple labels") << int(DonoTransacao::Tipo::MultiplasEtiquetas) << 0.0;
        QTest::newRow("carcass cover") << int(DonoTransacao::Tipo::CapoteSemEtiqueta) << 0.0;
        QTest::newRow("confirmation") << int(DonoTransacao::Tipo::ConfirmacaoPesagem) << 1.5;
        QTest::newRow("file") << int(DonoTransacao::Tipo::Arquivo) << 1.5;
    }
    void donoPorTipo() {
        QFETCH(int, tipo);
        QFETCH(double, tara);
        historico(3001, 10, 1);
        // The type's number becomes the last two digits, so each row gets a box of its own: type 3
        // gives 10000001103.
        const QString numero = QStringLiteral("100000011%1").arg(tipo, 2, 10, QLatin1Char('0'));
        // The tare of 1.5 is put on the box beforehand, so an owner that leaves it alone ends at
        // 1.5 and one that books as a hook rack ends at 0.
        caixa(numero, 201, 4, QStringLiteral("tara_total"), QStringLiteral("1.5"));
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        {
            DonoTransacao dono(*s, DonoTransacao::Tipo(tipo));
            s->leitura().peso = 4;
            ler(*s, numero);
            QVERIFY2(s->gravou, qPrintable(roteiro.textos().join(QLatin1Char('|'))));
            QVERIFY(dono.conclui());
        }
        // Read after the owner's scope has ended, so it is the committed value and not one that
        // could still be rolled back.
        QCOMPARE(valor(QStringLiteral("select tara_total from vorta_pcp.lote_entrada where "
                                      "numero_caixa = :N"),
                       {{QStringLiteral("N"), numero}})
                     .toDouble(),
                 tara);
    }

    // The customer label of a box booked inside an owner is printed once the owner commits: never
    // for a booking rolled back, and a label statement that fails leaves the booking standing.
    void etiquetaClienteNoDono_data() {
        QTest::addColumn<QString>("sqlLayout");  // the customer layout's statement
        QTest::addColumn<bool>("recusaNoMeio");  // a refused reading fails the owner
        QTest::addColumn<int>("reservadas");
        QTest::addColumn<int>("etiquetas");
        QTest::addColumn<int>("erros");  // error messages about the customer label
        // A plain cast of the bound parameter: it works for any box number, so the label depends
        // on nothing but the commit.
        const QString bom = QStringLiteral("select :NUMERO_CAIXA::text as \"CAIXA\"");
        QTest::newRow("commits: booked, then printed") << bom << false << 2 << 2 << 0;
        QTest::newRow("fails: nothing booked, nothing printed") << bom << true << 0 << 0 << 0;
        // The statement is valid and fails only when it runs: the box numbers here have 11
        // characters, so the divisor is 11 - 11 = 0. That puts the error after the commit, once
        // for each of the two boxes, which is why two errors are expected while both bookings
        // stay.
        QTest::newRow("label statement fails: booking stays")
            << QStringLiteral("select (1 / (length(:NUMERO_CAIXA::text) - 11))::text as \"CAIXA\"")
            << false << 2 << 0 << 2;
    }
    void etiquetaClienteNoDono() {
        QFETCH(QString, sqlLayout);
        QFETCH(bool, recusaNoMeio);
        QFETCH(int, reservadas);
        QFETCH(int, etiquetas);
        QFETCH(int, erros);
        historico(3001, 10, 1);
        // Kept across the data rows, so that each row has new boxes: the first takes 10000001202
        // and 10000001203, the second 10000001204 and 10000001205.
        static int serie = 0;
        ++serie;
        const QString a = QStringLiteral("100000012%1").arg(2 * serie, 2, 10, QLatin1Char('0'));
        const QString b = QStringLiteral("100000012%1").arg(2 * serie + 1, 2, 10, QLatin1Char('0'));
        caixa(a, 201, 4);
        caixa(b, 201, 5);
        sim::SimuladorImpressora impressora;
        impressora.silencioMs = 100;
        QVERIFY(impressora.iniciar());
        contexto.configuracoes.insert(QStringLiteral("porta_impressora"),
                                      QStringLiteral("127.0.0.1:%1").arg(impressora.porta()));
        // The layout's statement is placed between $q$ marks, PostgreSQL's dollar quoting, so the
        // quotes it contains need no doubling.
        banco->admin(QStringLiteral("insert into vorta_ven.layout_exp (id_layout_exp, ativo, "
                                    "novo_layout, descricao, sql, layout_etiqueta) values (78, 1, "
                                    "1, 'Cliente', $q$%1$q$, '^XA^FD<<CAIXA>>^FS^XZ');"
                                    "update vorta_ven.parametros set layout_etq_cliente_expedicao "
                                    "= 78")
                         .arg(sqlLayout));
        const auto restaura = qScopeGuard([this] {
            banco->admin(QStringLiteral(
                "update vorta_ven.parametros set layout_etq_cliente_expedicao = null;"
                "delete from vorta_ven.layout_exp where id_layout_exp = 78"));
            contexto.configuracoes.remove(QStringLiteral("porta_impressora"));
        });
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        {
            TelaDetalhe tela = s->tela();
            tela.rastreabilidade.etiquetaClienteVisivel = true;
            s->defineTela(tela);
        }
        EscolhasOperador escolhas = s->escolhas();
        escolhas.etiquetaClienteMarcado = true;
        s->defineEscolhas(escolhas);
        {
            DonoTransacao dono(*s, DonoTransacao::Tipo::Gancheira);
            s->leitura().peso = 4;
            ler(*s, a);
            // In the failing row this comes between the two good boxes: the first was booked and
            // then loses its booking, the second is not tried. Both kinds of box must end without
            // a label.
            if (recusaNoMeio) ler(*s, QStringLiteral("1234567"));
            s->leitura().peso = 5;
            ler(*s, b);
            // A label sent too early would need a moment to reach the simulator. Without this wait
            // the list would be empty in any case and the check would prove nothing.
            QTest::qWait(150);
            QVERIFY(impressora.trabalhos().isEmpty());  // nothing before the commit
            QCOMPARE(dono.conclui(), !recusaNoMeio);
        }
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote where "
                                      "numero_caixa in (:A, :B)"),
                       {{QStringLiteral("A"), a}, {QStringLiteral("B"), b}})
                     .toInt(),
                 reservadas);
        // Two steps: wait until the expected number of labels has arrived, then wait a little
        // longer and count again. The second count catches a label printed twice, or one printed
        // for a booking that was rolled back.
        if (etiquetas > 0) QTRY_COMPARE(impressora.trabalhos().size(), etiquetas);
        QTest::qWait(200);
        QCOMPARE(impressora.trabalhos().size(), etiquetas);
        int errosEtiqueta = 0;
        // Messages are picked by their ending because the row with a refused reading also leaves
        // the text about the invalid code, which is not a label error.
        for (const auto& m : roteiro.mensagens)
            if (m.texto.endsWith(QStringLiteral("Erro na impressão da Etiqueta Cliente.")))
                ++errosEtiqueta;
        QCOMPARE(errosEtiqueta, erros);
    }

    // A confirmation owns the transaction of a hook rack read inside it: all its boxes are booked
    // or none, whichever of the two owners fails.
    void confirmacaoComGancheira_data() {
        // The expected count is 3 or 0 and nothing between: one box before the rack, one inside it
        // and one after it share a single transaction.
        QTest::addColumn<bool>("falhaGancheira");    // a box of the hook rack is refused
        QTest::addColumn<bool>("falhaConfirmacao");  // a box of the confirmation, after the rack
        QTest::addColumn<int>("reservadas");
        QTest::newRow("both conclude") << false << false << 3;
        QTest::newRow("hook rack fails") << true << false << 0;
        QTest::newRow("confirmation fails after the rack") << false << true << 0;
    }
    void confirmacaoComGancheira() {
        QFETCH(bool, falhaGancheira);
        QFETCH(bool, falhaConfirmacao);
        QFETCH(int, reservadas);
        historico(3001, 10, 1);
        static int serie = 0;
        ++serie;
        QStringList caixas;
        for (int i = 0; i < 3; ++i) {
            // The row's number and the box's position are the last two digits: the first row uses
            // 10000001310 to 10000001312, with weights 4, 5 and 6.
            caixas << QStringLiteral("100000013%1%2").arg(serie).arg(i);
            caixa(caixas.last(), 201, 4 + i);
        }
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        {
            DonoTransacao confirmacao(*s, DonoTransacao::Tipo::ConfirmacaoPesagem);
            ler(*s, caixas[0]);
            QVERIFY(s->gravou);
            {
                // The inner owner takes over as the session's current one. Its conclui() reports
                // whether the rack went well but does not make the bookings final, since a failure
                // of the confirmation afterwards still removes them.
                DonoTransacao gancheira(*s, DonoTransacao::Tipo::Gancheira);
                QVERIFY(s->donoTransacao() == &gancheira);
                s->leitura().peso = 5;
                ler(*s, caixas[1]);
                if (falhaGancheira) ler(*s, QStringLiteral("1234567"));
                QCOMPARE(gancheira.conclui(), !falhaGancheira);
            }
            // Leaving the rack's scope hands the session back to the confirmation. Without this
            // the last box would be read under an owner that no longer exists.
            QVERIFY(s->donoTransacao() == &confirmacao);
            if (falhaConfirmacao) ler(*s, QStringLiteral("1234567"));
            ler(*s, caixas[2]);
            // A failure of the rack passes on to the confirmation, although no reading of its own
            // was refused. The box read just before this line is then not booked either.
            QCOMPARE(confirmacao.conclui(), !falhaGancheira && !falhaConfirmacao);
        }
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote where "
                                      "numero_caixa in (:A, :B, :C)"),
                       {{QStringLiteral("A"), caixas[0]},
                        {QStringLiteral("B"), caixas[1]},
                        {QStringLiteral("C"), caixas[2]}})
                     .toInt(),
                 reservadas);
    }

    // What waits for an owner's commit runs after it whatever one of its actions throws: the
    // bookings stand, so a failing label goes to the error handler, never back as a failed commit,
    // and the next labels still go out. An action left once the owner concluded runs at once.
    void depoisDoCommitComFalha() {
        historico(3001, 10, 1);
        const QString numero = QStringLiteral("10000001499");
        caixa(numero, 201, 4);
        QStringList erros;
        // The handler collects the errors instead of showing them, and it refers to a local list,
        // so the guard takes it away again before that list goes out of scope.
        definirTratadorErros(
            [&](QObject*, const std::exception& e) { erros << db::textoDoErro(e); });
        const auto restaura = qScopeGuard([] { definirTratadorErros(nullptr); });
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        QStringList feitas;
        {
            DonoTransacao dono(*s, DonoTransacao::Tipo::ConfirmacaoPesagem);
            ler(*s, numero);
            QVERIFY2(s->gravou,
                     qPrintable(roteiro.mensagens.isEmpty() ? QString()
                                                            : roteiro.mensagens.last().texto));
            // The first action throws and the second records that it ran. Both wait for the
            // commit, so conclui() must return true, run the second in spite of the first, and
            // leave the error to the handler.
            dono.depoisDoCommit([] { throw db::ModuleError(QStringLiteral("etiqueta falhou")); });
            dono.depoisDoCommit([&] { feitas << QStringLiteral("segunda"); });
            QVERIFY(dono.conclui());
            QCOMPARE(feitas, QStringList{QStringLiteral("segunda")});
            // The owner has already committed, so there is nothing left to wait for. An action
            // that was merely queued here would never run; the list shows at once that it did.
            dono.depoisDoCommit([&] { feitas << QStringLiteral("depois"); });
            QCOMPARE(feitas, (QStringList{QStringLiteral("segunda"), QStringLiteral("depois")}));
        }
        // One error, the one thrown on purpose, and the booking is still there: the failure of an
        // action is not taken for a failure of the commit.
        QCOMPARE(erros.size(), 1);
        QVERIFY2(erros.first().contains(QStringLiteral("etiqueta falhou")),
                 qPrintable(erros.first()));
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote where "
                                      "numero_caixa = :N"),
                       {{QStringLiteral("N"), numero}})
                     .toInt(),
                 1);
    }

    // Two readings of several boxes that share boxes, each naming them in the opposite order:
    // the boxes are locked in box-number order, so one reading books its set and the other is
    // told that the boxes are busy; a circular wait with a station that locks box by box ends
    // the same way, never in the server's deadlock text.
    void donosComCaixasEmComum_data() {
        QTest::addColumn<bool>("impasse");  // the other station locks box by box (a deadlock)
        QTest::addColumn<QString>("texto");
        QTest::newRow("other owner holds both")
            << false
            << QStringLiteral(
                   "A caixa %1 está sendo expedida ou estornada em outra estação. Tente "
                   "novamente.");
        QTest::newRow("circular wait broken by the server")
            << true
            << QStringLiteral(
                   "Uma das caixas desta leitura está sendo expedida ou estornada em "
                   "outra estação. Tente novamente.");
    }
    void donosComCaixasEmComum() {
        QFETCH(bool, impasse);
        QFETCH(QString, texto);
        static int serie = 0;
        ++serie;
        // x is the smaller number, so in box-number order it is locked before y. Both the deadlock
        // and the box named in the message depend on this.
        const QString x = QStringLiteral("100000014%1").arg(2 * serie, 2, 10, QLatin1Char('0'));
        const QString y = QStringLiteral("100000014%1").arg(2 * serie + 1, 2, 10, QLatin1Char('0'));
        caixa(x, 201, 4);
        caixa(y, 201, 5);
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        // The other station: its locks, then its bookings on its own order, committed.
        std::atomic<bool> pronta{false};
        std::atomic<int> falhas{0};
        std::thread outra([&] {
            const QString nome = QStringLiteral("dono_outra");
            {
                // A Qt connection may be used only in the thread that created it, so this one is
                // opened here. It is not the module's, so the number format and the company have
                // to be set by hand before a routine is called.
                QSqlDatabase db = banco->conectar(nome);
                try {
                    db::Query(db, QStringLiteral("select vorta.set_nls_parameters()")).exec();
                    db::Query(db, QStringLiteral("select vorta.pkg_vorta_set_empresa(1)")).exec();
                    db::Transaction t(db);
                    const QString trava =
                        QStringLiteral("select vorta_ven.pkg_item_pedido_lote_trava_caixas(1, :N)");
                    // The routine takes several boxes in one text, separated by line feeds. The
                    // pair is named y first, the reverse of the reading's order. In the deadlock
                    // row only y is locked now, which leaves x free for the reading to take.
                    db::Query(db, trava)
                        .bind(QStringLiteral("N"), impasse ? y : y + u'\n' + x)
                        .exec();
                    // Set after the locks are held. If it were set earlier, the reading might lock
                    // both boxes first and there would be nothing to collide with.
                    pronta = true;
                    if (impasse) {
                        // By now the reading holds x and waits for y; asking for x closes the
                        // circle. PostgreSQL looks for a deadlock once a session has waited for
                        // its deadlock time-out, and the reading began waiting first, so it is the
                        // one that is ended and this station goes on.
                        QThread::msleep(500);  // the reading waits on y by now
                        db::Query(db, trava).bind(QStringLiteral("N"), x).exec();
                    } else {
                        QThread::msleep(1500);  // held past the reading's lock time-out
                    }
                    // The boxes are booked on item 3011, of another order, and committed. That the
                    // final count finds both there shows that the other station was not disturbed
                    // by the reading it collided with.
                    for (const QString& c : {y, x})
                        db::Query(db,
                                  QStringLiteral("select "
                                                 "vorta_ven.pkg_item_pedido_lote_registra_caixa("
                                                 "1, 0, 3011, :C, 4, :C, localtimestamp(0), "
                                                 "201, 1, 10, 0, 'outra', null, 0, 0, 0, 1)"))
                            .bind(QStringLiteral("C"), c)
                            .exec();
                    t.commit();
                } catch (const db::DbError&) {
                    ++falhas;
                }
            }
            // Outside the block on purpose: QSqlDatabase objects and queries must be gone before
            // the connection is removed, or Qt warns that it is still in use.
            QSqlDatabase::removeDatabase(nome);
        });
        QTRY_VERIFY(pronta.load());
        // In the plain row the reading gives up after 500 ms, well inside the 1500 ms for which
        // the other station holds its locks. In the deadlock row no time-out is set, because it
        // would end the wait before the server could find the circle.
        if (!impasse) db::executar(kDataBase, QStringLiteral("set lock_timeout = '500ms'"));
        bool travou = true;
        {
            DonoTransacao dono(*s, DonoTransacao::Tipo::PalletTendal);
            travou = dono.travaCaixas({x, y});
            QVERIFY(dono.falhou());
        }
        // Restored and joined ahead of the checks that follow: a failing check returns from the
        // function, and a std::thread destroyed without being joined ends the whole program.
        db::executar(kDataBase, QStringLiteral("set lock_timeout = 0"));
        outra.join();
        QVERIFY(!travou);
        QCOMPARE(falhas.load(), 0);
        // With a time-out the busy box is known and it is x, the first in number order. In a
        // deadlock the server does not tell which box it was about, so the text names none.
        QCOMPARE(roteiro.textos(), QStringList{impasse ? texto : texto.arg(x)});
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote where "
                                      "numero_caixa in (:X, :Y) and sequencial_item_pedido = 3011"),
                       {{QStringLiteral("X"), x}, {QStringLiteral("Y"), y}})
                     .toInt(),
                 2);
    }

    // Weight item ordered 100 (band 95..105) with 90 shipped; unit item of 10 with 9 shipped.
    void faixa_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("produto");
        QTest::addColumn<double>("peso");
        QTest::addColumn<double>("quantidade");  // box quantity (unit items count it)
        QTest::addColumn<QString>("pergunta");   // option question asked, if any
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("gravou");
        QTest::addColumn<int>("fechado");
        // 90 + 3 = 93, still under the lower bound of 95: there is nothing to decide and the item
        // stays open.
        QTest::newRow("3 kg: books, stays open")
            << 3001 << 201 << 3.0 << 1.0 << "" << 0 << true << 0;
        // 90 + 7 = 97 lies within the band but below the 100 ordered, so the operator says whether
        // the item is finished. Both answers book the box; they differ only in whether the item
        // closes.
        QTest::newRow("7 kg: asks, closes")
            << 3001 << 201 << 7.0 << 1.0 << "PerguntaEncerrar" << 1 << true << 1;
        QTest::newRow("7 kg: asks, stays open")
            << 3001 << 201 << 7.0 << 1.0 << "PerguntaEncerrar" << 0 << true << 0;
        // 90 + 12 = 102 has passed the 100 ordered and stays within 105, so the item closes
        // without a question.
        QTest::newRow("12 kg: books and closes")
            << 3001 << 201 << 12.0 << 1.0 << "" << 0 << true << 1;
        // 90 + 20 = 110 is above 105. The limit question has three answers: 0 leaves everything as
        // it was, 1 closes the item without this box, 2 books the box and closes.
        QTest::newRow("20 kg: limit, refused")
            << 3001 << 201 << 20.0 << 1.0 << "PerguntaLimite" << 0 << false << 0;
        QTest::newRow("20 kg: limit, closes without booking")
            << 3001 << 201 << 20.0 << 1.0 << "PerguntaLimite" << 1 << false << 1;
        QTest::newRow("20 kg: limit, accepted and closed")
            << 3001 << 201 << 20.0 << 1.0 << "PerguntaLimite" << 2 << true << 1;
        // Unit items are decided by pieces, not weight: 9 + 1 = 10 is the full order.
        QTest::newRow("unit 1: books and closes")
            << 3002 << 202 << 10.0 << 1.0 << "" << 0 << true << 1;
        // The same item with a box of two pieces: 9 + 2 = 11 exceeds 10. If the box were counted
        // as one, it would close the item without asking, as in the row before.
        QTest::newRow("unit 2 counted: limit")
            << 3002 << 202 << 20.0 << 2.0 << "PerguntaLimite" << 0 << false << 0;
    }
    void faixa() {
        QFETCH(int, item);
        QFETCH(int, produto);
        QFETCH(double, peso);
        QFETCH(double, quantidade);
        QFETCH(QString, pergunta);
        QFETCH(int, resposta);
        QFETCH(bool, gravou);
        QFETCH(int, fechado);
        if (item == 3001)
            historico(3001, 90, 1);
        else
            historico(3002, 90, 9);
        // Counts on across the rows, so each gets a new number, the first being 10000000201. A
        // number used twice would meet the box an earlier row had shipped.
        static int n = 200;
        const QString numero = QStringLiteral("100000%1").arg(++n, 5, 10, QLatin1Char('0'));
        caixa(numero, produto, peso);
        // caixa() inserts a quantity of 1, so the row's own quantity has to be written afterwards
        // and before the reading.
        banco->admin(
            QStringLiteral(
                "update vorta_pcp.lote_entrada set quantidade = %1 where numero_caixa = '%2'")
                .arg(quantidade)
                .arg(numero));
        InteracaoRoteirizada roteiro;
        // An answer is scripted only where a question is expected, and the list of questions is
        // compared as a whole further down, so a question too many fails the row as much as one
        // that was not asked.
        if (!pergunta.isEmpty()) roteiro.respostasOpcao[pergunta] = {resposta};
        auto s = abrir();
        const int antes = contar(QStringLiteral("vorta_ven.item_pedido_lote"));
        ler(*s, numero);
        QCOMPARE(roteiro.perguntasOpcao,
                 pergunta.isEmpty() ? QStringList() : QStringList{pergunta});
        QCOMPARE(s->gravou, gravou);
        QCOMPARE(contar(QStringLiteral("vorta_ven.item_pedido_lote")), antes + (gravou ? 1 : 0));
        // Checked apart from gravou because the two do not go together: the row that closes
        // without booking ends with no new booking and a closed item.
        QCOMPARE(
            valor(
                QStringLiteral(
                    "select expedido from vorta_ven.item_pedido where sequencial_item_pedido = :I"),
                {{QStringLiteral("I"), item}})
                .toInt(),
            fechado);
    }

    // Above the alert percentage: the weight option dialog decides, and what it chose is logged.
    void opcaoDePeso_data() {
        // The alert is a percentage like the hard limit: with 10 per cent over the average of 25
        // it starts at 27.5, and the box weighs 28. No hard limit is set here, so the question
        // decides. The average and the box's weight show up again in the log of the accepted box.
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("gravou");
        QTest::addColumn<QString>("log");
        QTest::newRow("refuse and go on") << 0 << false << QString();
        QTest::newRow("refuse and close")
            << 1 << false << QStringLiteral("(ENCERRAMENTO) - PRODUTO : 203 - PEDIDO : P1000");
        QTest::newRow("accept") << 3 << true
                                << QStringLiteral(
                                       "(PESO FORA DA FAIXA) - PRODUTO : 203 - PEDIDO : P1000 - "
                                       "PESO_MEDIO : 25,000 - PESO : 28,000");
    }
    void opcaoDePeso() {
        QFETCH(int, resposta);
        QFETCH(bool, gravou);
        QFETCH(QString, log);
        historico(3003, 0, 0);
        // The check below joins the descriptions of the whole log table, so entries of earlier
        // cases have to go first.
        banco->admin(QStringLiteral("delete from vorta_ven.item_pedido_log"));
        banco->admin(QStringLiteral("update vorta_ven.parametros set peso_maximo_expedicao = 10"));
        static int n = 300;
        const QString numero = QStringLiteral("100000%1").arg(++n, 5, 10, QLatin1Char('0'));
        caixa(numero, 203, 28);
        InteracaoRoteirizada roteiro;
        roteiro.respostasOpcao[QStringLiteral("PerguntaPeso")] = {resposta};
        auto s = abrir();
        ler(*s, numero);
        QCOMPARE(roteiro.perguntasOpcao, QStringList{QStringLiteral("PerguntaPeso")});
        QCOMPARE(s->gravou, gravou);
        QCOMPARE(
            valor(QStringLiteral(
                      "select count(*) from vorta_ven.item_pedido_lote where numero_caixa = :N"),
                  {{QStringLiteral("N"), numero}})
                .toInt(),
            gravou ? 1 : 0);
        // Over an empty table string_agg gives null, which turns into an empty string. That is the
        // expected value for "refuse and go on", where nothing may be logged.
        QCOMPARE(valor(QStringLiteral(
                           "select string_agg(descricao, '|') from vorta_ven.item_pedido_log"))
                     .toString(),
                 log);
        QCOMPARE(valor(QStringLiteral("select expedido from vorta_ven.item_pedido where "
                                      "sequencial_item_pedido = 3003"))
                     .toInt(),
                 resposta == 1 ? 1 : 0);
    }

    // A box of a product the order does not hold: after "exchange?" the search of the item's
    // product's substitutes is asked, its product bound, not written into the statement; a
    // substitute other than the box's product, or no choice, refuses the box.
    void trocaDeProduto_data() {
        // A QVariant, so that a cancelled search can be told from a chosen product by its being
        // null.
        QTest::addColumn<QVariant>("escolhido");  // null: the search cancelled
        QTest::addColumn<QStringList>("perguntas");
        const QStringList troca{QStringLiteral("PerguntaTroca")};
        QTest::newRow("another product than the box's")
            << QVariant(210) << (troca + QStringList{QStringLiteral("PerguntaDiferenca")});
        QTest::newRow("search cancelled") << QVariant() << troca;
    }
    void trocaDeProduto() {
        QFETCH(QVariant, escolhido);
        QFETCH(QStringList, perguntas);
        // Both rows run this, so each insert tolerates what is already there. Product 209 is the
        // box's and 210 the one substitute registered for 201, the product of item 3001. As 209 is
        // not a substitute, choosing the only product on offer still does not fit the box.
        banco->admin(QStringLiteral(
            "insert into vorta_ven.produto (sequencial_produto, codigo_produto, descricao,"
            " sequencial_linha, tipo_unidade_medida, peso_bruto, peso_liquido,"
            " apuracao_quantidade_expedida, dias_validade) values (209, 209, 'Maminha', 1, 'P',"
            " 5, 5, 0, 90), (210, 210, 'Fraldinha', 1, 'P', 5, 5, 0, 90) on conflict do nothing;"
            "insert into vorta_ven.grupo_produto (sequencial_produto, produto_substituido)"
            " select 201, 210 where not exists (select 1 from vorta_ven.grupo_produto"
            " where sequencial_produto = 201 and produto_substituido = 210)"));
        static int n = 0;
        const QString numero = QStringLiteral("300000%1").arg(++n, 5, 10, QLatin1Char('0'));
        caixa(numero, 209, 5);
        InteracaoRoteirizada roteiro;
        roteiro.respostasOpcao[QStringLiteral("PerguntaTroca")] = {1};
        // An empty optional plays the operator who closes the search without choosing.
        roteiro.respostasPesquisa = {escolhido.isNull() ? std::nullopt
                                                        : std::optional<QVariant>(escolhido)};
        auto s = abrir();
        // The substitutes are those of the selected item's product. The box is of product 209, so
        // the box by itself would not lead to item 3001.
        item(*s, 3001);
        ler(*s, numero);
        QVERIFY2(roteiro.perguntasOpcao == perguntas,
                 qPrintable(roteiro.textos().join(QLatin1Char('|'))));
        QCOMPARE(roteiro.pesquisas.size(), 1);
        const PedidoPesquisa& p = roteiro.pesquisas.first();
        QCOMPARE(p.titulo, QStringLiteral("Produtos Substitutos"));
        // The two checks belong together: the product's number is among the parameters and nowhere
        // in the statement's text. The second would fail if it were pasted in as well as bound.
        QCOMPARE(p.parametros.value(QStringLiteral("PRODUTO_ITEM")).toLongLong(), 201);
        QVERIFY(!p.sql.contains(QStringLiteral("201")));
        // The statement, as the search dialog runs it with an empty text, lists the substitutes.
        QVariantMap binds = p.parametros;
        // The dialog adds the typed text as another parameter; "%" is what an empty text stands
        // for. Running the statement for real also shows that it is valid and returns the columns
        // in the order number, description.
        binds.insert(QStringLiteral("wordsearch"), QStringLiteral("%"));
        QCOMPARE(executarPesquisa(p.sql, binds).linhas,
                 (QList<QVariantList>{{QVariant(210), QVariant(QStringLiteral("Fraldinha"))}}));
        QVERIFY(!s->gravou);
        QCOMPARE(
            valor(QStringLiteral(
                      "select count(*) from vorta_ven.item_pedido_lote where numero_caixa = :N"),
                  {{QStringLiteral("N"), numero}})
                .toInt(),
            0);
    }

    // A closed item takes more boxes only after a release by a user allowed to release.
    void liberacaoDeItemFechado_data() {
        QTest::addColumn<int>("permissao");
        QTest::addColumn<bool>("gravou");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("allowed") << 1 << true << QString();
        QTest::newRow("not allowed")
            << 0 << false
            << QStringLiteral("Usuário não tem permissão para executar essa operação!");
    }
    void liberacaoDeItemFechado() {
        QFETCH(int, permissao);
        QFETCH(bool, gravou);
        QFETCH(QString, mensagem);
        // The approver is another person than the station's database user.
        BancoTeste::criarPapel(QStringLiteral("APROVADOR"), QStringLiteral("aprova-123"));
        banco->admin(QStringLiteral("delete from vorta_ven.item_pedido_log"));
        // Emptied so that the row's permission is the only one that can count; an employee left by
        // another case could otherwise allow the release.
        banco->admin(QStringLiteral("delete from vorta_rh.funcionario"));
        banco->admin(QStringLiteral("insert into vorta_rh.funcionario (codigo_funcionario, nome, "
                                    "username, liberar_expedicao)"
                                    " values (1, 'Aprovador', 'APROVADOR', %1)")
                         .arg(permissao));
        static int n = 400;
        const QString numero = QStringLiteral("100000%1").arg(++n, 5, 10, QLatin1Char('0'));
        // The box is of product 204, whose item in order 1000 is already closed, so the reading
        // runs into the release question.
        caixa(numero, 204, 20);
        InteracaoRoteirizada roteiro;
        roteiro.respostasOpcao[QStringLiteral("PerguntaLiberacao")] = {1};
        roteiro.respostasLogin[TipoLogin::VerificaSenha] = {QStringLiteral("APROVADOR")};
        auto s = abrir();
        ler(*s, numero);
        QCOMPARE(s->gravou, gravou);
        // The release is logged under the user who approved it.
        QCOMPARE(valor(QStringLiteral("select string_agg(distinct username, ',') from "
                                      "vorta_ven.item_pedido_log where liberacao = 1"))
                     .toString(),
                 gravou ? QStringLiteral("APROVADOR") : QString());
        QCOMPARE(roteiro.perguntasOpcao, QStringList{QStringLiteral("PerguntaLiberacao")});
        // The refused row is the only one with a text to compare; for an allowed release the list
        // of messages is not looked at.
        if (!mensagem.isEmpty()) QCOMPARE(roteiro.mensagens.last().texto, mensagem);
        QCOMPARE(valor(QStringLiteral(
                           "select count(*) from vorta_ven.item_pedido_log where liberacao = 1"
                           " and descricao = '(LIBERACAO) - PRODUTO : 204 - PEDIDO : P1000'"))
                     .toInt(),
                 gravou ? 1 : 0);
        QCOMPARE(
            valor(QStringLiteral(
                      "select count(*) from vorta_ven.item_pedido_lote where numero_caixa = :N"),
                  {{QStringLiteral("N"), numero}})
                .toInt(),
            gravou ? 1 : 0);
    }

    // A product that moves without labels takes the scale's weight; without one nothing is booked,
    // and a manual reading after a booking still books one box, never a quantity of 0.
    void semEtiquetaSemPeso() {
        historico(3006, 0, 0);
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        // The codes in this case belong to no box in stock, so the item has to be selected first;
        // it says which product is being moved.
        item(*s, 3006);
        const Retrato antes = Retrato::agora();
        ler(*s, QStringLiteral("19999999998"));
        QVERIFY(!s->gravou);
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("Peso do produto deve ser maior que zero !")});
        // The same text and font size as for a label with zero weight: a scale that gives nothing
        // is treated like a weight of zero, and not like an unreadable one.
        QCOMPARE(roteiro.mensagens.first().tamanhoFonte, 26);
        QVERIFY(Retrato::agora() == antes);
        // Weighed: booked with the scale's weight; then a manual reading of the next one.
        s->definePesoLiquidoEstabilizado(12.5);
        ler(*s, QStringLiteral("19999999997"));
        QVERIFY(s->gravou);
        // The mode and the new weight are set before the reading, and the mode is taken back right
        // after it, ahead of the checks.
        s->defineExpedicaoManual(true);
        s->definePesoLiquidoEstabilizado(11);
        ler(*s, QStringLiteral("19999999996"));
        s->defineExpedicaoManual(false);
        QVERIFY(s->gravou);
        // One text holds box, weight and quantity of both bookings, sorted by box number, so the
        // later reading comes first. The trailing 1 in each part is the quantity, also for the
        // manual reading.
        QCOMPARE(valor(QStringLiteral("select string_agg(numero_caixa || ':' || peso::numeric(9,1) "
                                      "|| ':' || quantidade::int, ','"
                                      " order by numero_caixa) from vorta_ven.item_pedido_lote "
                                      "where sequencial_item_pedido = 3006"))
                     .toString(),
                 QStringLiteral("19999999996:11.0:1,19999999997:12.5:1"));
    }

    // A unit product counted by boxes, read from a label that says 5 pieces: the item counts one
    // box, as its range decision did (9 of 10 shipped: this box closes it at 10, not 14).
    void quantidadeDoRotuloContadaPorCaixa() {
        // historico() would not do here: it writes a single booking, and an item that counts boxes
        // would see 1 instead of 9. Nine rows of one piece each are written and then counted by
        // the server's routine.
        banco->admin(QStringLiteral(
            "delete from vorta_ven.item_pedido_lote where sequencial_item_pedido = 3007"));
        for (int i = 0; i < 9; ++i)
            banco->admin(
                QStringLiteral(
                    "insert into vorta_ven.item_pedido_lote (sequencial_item_pedido, peso, "
                    "numero_caixa,"
                    " quantidade, data_movimentacao) values (3007, 1, 'K%1', 1, localtimestamp(0))")
                    .arg(i));
        banco->admin(
            QStringLiteral("select vorta_ven.pkg_item_pedido_lote_atualiza_item_pedido(3007)"));
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        // The label brings its own product through the EAN, a weight of 1.00 and the quantity 5.
        // The box is not in stock, so all of it comes from the label.
        ler(*s, rotulo(QStringLiteral("999999999994"), QStringLiteral("000100"),
                       QStringLiteral("240131"), QStringLiteral("7890000002071"),
                       QStringLiteral("005")));
        QVERIFY(s->gravou);
        // 9 + 1 = 10 closes without a question. Counted by pieces it would be 9 + 5 = 14, above
        // the order, and the limit question would have appeared.
        QVERIFY(roteiro.perguntasOpcao.isEmpty());
        QCOMPARE(
            valor(
                QStringLiteral(
                    "select quantidade_expedido::int || '|' || expedido from vorta_ven.item_pedido"
                    " where sequencial_item_pedido = 3007"))
                .toString(),
            QStringLiteral("10|1"));
        // The label's 5 is not lost: it is kept in the booking, while the item counts the box as
        // one.
        QCOMPARE(valor(QStringLiteral("select quantidade::int from vorta_ven.item_pedido_lote "
                                      "where numero_caixa = '999999999994'"))
                     .toInt(),
                 5);
    }

    // A hanging-rail box weighed at shipping: the scale's weight is written to the box only with
    // its booking. A refused box keeps its weight; a reading without a scale weight (manual)
    // never writes 0 over the weight it has.
    void pesoDoTendalSoComAReserva() {
        // The first parameter switches on the weighing at shipping. The second sets the hard limit
        // at 10 per cent above the average, so at 110 for an average of 100.
        banco->admin(
            QStringLiteral("update vorta_ven.parametros set confirma_peso_expedicao_tendal = 1, "
                           "peso_limite_expedicao = 10"));
        caixa(QStringLiteral("10000000500"), 208, 110);
        // This box already has a shipping weight of 90, different from its stock weight of 105, so
        // the end result shows which of the two was booked.
        caixa(QStringLiteral("10000000501"), 208, 105, QStringLiteral("peso_expedido"),
              QStringLiteral("90"));
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        s->definePesoLiquidoEstabilizado(120);  // above the hard limit of 110
        ler(*s, QStringLiteral("10000000500"));
        QVERIFY(!s->gravou);
        QVERIFY(roteiro.textos().value(0).startsWith(QStringLiteral("PESO INVÁLIDO !")));
        // Still null after the refusal. If the scale's weight were written before the checks, a
        // refused box would keep 120.
        QVERIFY(valor(QStringLiteral("select peso_expedido from vorta_pcp.lote_entrada where "
                                     "numero_caixa = '10000000500'"))
                    .isNull());
        // The same box, now with a weight under the limit, is accepted, so the refusal left
        // nothing on it that stands in the way.
        s->definePesoLiquidoEstabilizado(95);
        ler(*s, QStringLiteral("10000000500"));
        QVERIFY(s->gravou);
        // Zero stands for a scale that gives no weight. The box must then be booked with the 90 it
        // has.
        s->definePesoLiquidoEstabilizado(0);
        ler(*s, QStringLiteral("10000000501"));
        QVERIFY(s->gravou);
        // init() does not reset this parameter, so it is switched off here, before the last
        // comparison can leave the function.
        banco->admin(
            QStringLiteral("update vorta_ven.parametros set confirma_peso_expedicao_tendal = 0"));
        // For each box the weight written on it and the weight of its booking stand side by side,
        // joined through the link from the box to the booking; the two have to agree.
        QCOMPARE(valor(QStringLiteral("select string_agg(le.numero_caixa || ':' || "
                                      "le.peso_expedido::numeric(9,1) || ':'"
                                      " || l.peso::numeric(9,1), ',' order by le.numero_caixa) "
                                      "from vorta_pcp.lote_entrada le"
                                      " join vorta_ven.item_pedido_lote l on l.id_item_pedido_lote "
                                      "= le.id_item_pedido_lote"
                                      " where le.numero_caixa in ('10000000500', '10000000501')"))
                     .toString(),
                 QStringLiteral("10000000500:95.0:95.0,10000000501:90.0:90.0"));
    }

    // In scale mode a box that is not in stock is booked into the production warehouse of the
    // production line chosen at the station.
    void almoxarifadoDaLinhaNaBalanca() {
        historico(3006, 0, 0);
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        item(*s, 3006);
        EscolhasOperador escolhas = s->escolhas();
        // Scale mode and the production line live in different objects, the operator's choices and
        // the screen's state, and both have to be handed to the session before the reading.
        escolhas.modoBalanca = true;
        s->defineEscolhas(escolhas);
        {
            TelaDetalhe tela = s->tela();
            tela.rastreabilidade.linhaProducao = 1;
            s->defineTela(tela);
        }
        s->definePesoLiquidoEstabilizado(8);
        ler(*s, QStringLiteral("19999999995"));
        QVERIFY2(s->gravou, qPrintable(roteiro.textos().join(QLatin1Char('|'))));
        QCOMPARE(valor(QStringLiteral("select codigo_almoxarifado from vorta_ven.item_pedido_lote "
                                      "where numero_caixa = '19999999995'"))
                     .toInt(),
                 10);
    }

    // Another station books on the same item while this operator answers the closing question:
    // the booking that would now carry the item above its maximum is decided again on the new
    // figures (here the limit question), instead of being booked.
    void itemAlteradoPorOutraEstacao() {
        // The figures move under the operator: 90 + 7 = 97 brings the closing question; while it
        // is open the other station books 10, and 100 + 7 = 107 is above the maximum of 105.
        historico(3001, 90, 1);
        caixa(QStringLiteral("10000000600"), 201, 7);
        InteracaoRoteirizada roteiro;
        roteiro.respostasOpcao[QStringLiteral("PerguntaEncerrar")] = {0};
        roteiro.respostasOpcao[QStringLiteral("PerguntaLimite")] = {0};
        // Called at the moment the question is put. The other station's booking on the same item
        // goes through here, in the same thread, so the reading must hold no lock on the item
        // while it waits for an answer; if it did, this call would block for good.
        roteiro.aoPerguntarOpcao = [&](const QString& nome) {
            // The limit question that follows comes through here as well; without this line the
            // other station would book a second time.
            if (nome != QLatin1String("PerguntaEncerrar")) return;
            {
                QSqlDatabase outra = banco->conectar(QStringLiteral("outra"));
                db::Query(
                    outra,
                    QStringLiteral(
                        "select vorta_ven.pkg_item_pedido_lote_registra_caixa(1, 0, 3001, 'X600',"
                        " 10, 'X600', localtimestamp(0), 201, 1, 10, 0, 'outra', null, 0, 0, 0, "
                        "1)"))
                    .exec();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("outra"));
        };
        auto s = abrir();
        ler(*s, QStringLiteral("10000000600"));
        QCOMPARE(roteiro.perguntasOpcao, (QStringList{QStringLiteral("PerguntaEncerrar"),
                                                      QStringLiteral("PerguntaLimite")}));
        QVERIFY(!s->gravou);
        // 90 + 10: the other station's booking counts, this one's does not.
        QCOMPARE(valor(QStringLiteral("select quantidade_peso from vorta_ven.item_pedido where "
                                      "sequencial_item_pedido = 3001"))
                     .toDouble(),
                 100.0);
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote where "
                                      "numero_caixa = '10000000600'"))
                     .toInt(),
                 0);
    }

    // A station that holds an item (frozen inside its booking) makes another one wait at most its
    // lock time-out; the waiting station is told plainly and nothing is written.
    void itemPresoEmOutraEstacao() {
        historico(3003, 0, 0);
        caixa(QStringLiteral("10000000700"), 203, 25);
        const QString nome = QStringLiteral("presa");
        {
            QSqlDatabase presa = banco->conectar(nome);
            presa.transaction();
            // The row is locked in a transaction that stays open during the reading, as a station
            // frozen in the middle of its booking would leave it.
            db::Query(presa,
                      QStringLiteral(
                          "select 1 from vorta_ven.item_pedido where sequencial_item_pedido = 3003"
                          " for no key update"))
                .exec();
            InteracaoRoteirizada roteiro;
            auto s = abrir();
            // Set on the module's connection after the session is open, so it is this station's
            // wait that ends after one second. It is taken back directly after the reading, before
            // a check can leave the function.
            db::executar(kDataBase, QStringLiteral("set lock_timeout = '1s'"));
            const Retrato antes = Retrato::agora();
            ler(*s, QStringLiteral("10000000700"));
            db::executar(kDataBase, QStringLiteral("set lock_timeout = 0"));
            presa.rollback();
            QVERIFY(!s->gravou);
            QCOMPARE(roteiro.textos(),
                     QStringList{QStringLiteral("O item do produto 203 do pedido P1000 está sendo "
                                                "expedido ou estornado em outra"
                                                " estação. Tente novamente.")});
            QCOMPARE(roteiro.mensagens.first().tamanhoFonte, 12);
            QVERIFY(Retrato::agora() == antes);
        }
        QSqlDatabase::removeDatabase(nome);
        // The module's sessions end a transaction left idle by a frozen station; one that holds a
        // box (where the station asks nothing) sooner.
        QCOMPARE(valor(QStringLiteral("show idle_in_transaction_session_timeout")).toString(),
                 QStringLiteral("2min"));
        {
            // Left without a commit, so the rollback frees the box and ends the shorter limit with
            // it. The checks before, inside and after show that the 10 seconds hold for the
            // transaction alone and do not stay with the connection.
            db::Transaction t(kDataBase);
            db::executar(kDataBase, QStringLiteral("select vorta_ven.pkg_item_pedido_lote_trava_"
                                                   "caixa(1, '10000000700')"));
            QCOMPARE(valor(QStringLiteral("show idle_in_transaction_session_timeout")).toString(),
                     QStringLiteral("10s"));
        }
        QCOMPARE(valor(QStringLiteral("show idle_in_transaction_session_timeout")).toString(),
                 QStringLiteral("2min"));
    }

    // The last free box of a FIFO campaign: another station takes a box of the campaign's range
    // while this operator answers a question; the booking checks the campaign again under its lock
    // and refuses. A station holding the campaign makes this one wait at most its lock time-out.
    void campanhaConcorrente() {
        // 90 + 7 = 97 brings the closing question, and that question is the pause in which the
        // other station acts.
        historico(3001, 90, 1);
        // The campaign reserves one box of product 201 printed on a single day. Two boxes fit that
        // day, so one may leave and one has to stay: box 10000000800 is free to go when it is
        // read, and no longer so once the other station has taken 10000000801.
        banco->admin(QStringLiteral(
            "insert into vorta_ven.campanha_fifo (id_campanha_fifo, descricao, codigo_empresa,"
            " data_vigencia_final, tipo_faixa) values (60, 'Campanha Natal', 1, current_date + 10, "
            "'P');"
            "insert into vorta_ven.campanha_fifo_item (id_campanha_fifo, sequencial_produto,"
            " quantidade_disponivel, data_producao_inicial, data_producao_final)"
            " values (60, 201, 1, '2020-01-01', '2020-01-01')"));
        // The campaign's range holds these two boxes only.
        caixa(QStringLiteral("10000000800"), 201, 7, QStringLiteral("data_impressa"),
              QStringLiteral("'2020-01-01'"));
        caixa(QStringLiteral("10000000801"), 201, 7, QStringLiteral("data_impressa"),
              QStringLiteral("'2020-01-01'"));
        InteracaoRoteirizada roteiro;
        // Two answers because the same box is read twice further down.
        roteiro.respostasOpcao[QStringLiteral("PerguntaEncerrar")] = {0, 0};
        roteiro.aoPerguntarOpcao = [&](const QString&) {
            {
                QSqlDatabase outra = banco->conectar(QStringLiteral("outra"));
                db::Query(outra,
                          QStringLiteral("select vorta_ven.pkg_item_pedido_lote_registra_caixa(1, "
                                         "0, 3011, '10000000801',"
                                         " 7, '10000000801', localtimestamp(0), 201, 1, 10, 0, "
                                         "'outra', null, 0, 0, 0, 1)"))
                    .exec();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("outra"));
            // One call is enough: at the second reading the other station must not book again.
            roteiro.aoPerguntarOpcao = nullptr;
        };
        auto s = abrir();
        const Retrato antes = Retrato::agora();
        ler(*s, QStringLiteral("10000000800"));
        QVERIFY(!s->gravou);
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("Esta etiqueta não pode ser expedida neste pedido!\r A "
                                            "mesma encontra-se reservada para"
                                            " venda da campanha: \r60-Campanha Natal\r")});
        QCOMPARE(Retrato::agora().bookings, antes.bookings + 1);  // only the other station's
        // Takes the other station's booking back, the row as well as the marks on the box. Two
        // boxes are free again, so the next reading is not refused for lack of boxes and gets as
        // far as the campaign's lock.
        banco->admin(QStringLiteral(
            "delete from vorta_ven.item_pedido_lote where numero_caixa = '10000000801';"
            "update vorta_pcp.lote_entrada set expedido = 0, id_item_pedido_lote = null"
            " where numero_caixa = '10000000801'"));
        // Another station is booking a box of the campaign's product right now.
        roteiro.mensagens.clear();
        const QString nome = QStringLiteral("campanha");
        {
            QSqlDatabase outra = banco->conectar(nome);
            outra.transaction();
            // The lock a booking takes on the campaign's product, here held open in another
            // transaction. The reading waits for it and gives up after its one second, with a text
            // that names the product because it is not a box that is busy.
            db::Query(outra,
                      QStringLiteral("select vorta_pcp.pkg_lote_entrada_trava_campanha(1, 201)"))
                .exec();
            db::executar(kDataBase, QStringLiteral("set lock_timeout = '1s'"));
            ler(*s, QStringLiteral("10000000800"));
            db::executar(kDataBase, QStringLiteral("set lock_timeout = 0"));
            outra.rollback();
        }
        QSqlDatabase::removeDatabase(nome);
        QVERIFY(!s->gravou);
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("A campanha do produto 201 está sendo atualizada em "
                                            "outra estação. Tente novamente.")});
        // The campaign's items go before the campaign they refer to. Left in place, it would keep
        // reserving product 201 for the cases that follow.
        banco->admin(
            QStringLiteral("delete from vorta_ven.campanha_fifo_item where id_campanha_fifo = 60;"
                           "delete from vorta_ven.campanha_fifo where id_campanha_fifo = 60"));
    }

    // The connection drops while a booking's COMMIT runs and its answer is lost: the station
    // opens its connection again and says what the database holds (here the booking stood), and
    // the next box books on the new session. The box stands on a shelf, so its booking is more
    // than the routine (the position is freed in the same transaction).
    void commitSemRespostaNaReserva() {
        historico(3003, 0, 0);
        caixa(QStringLiteral("10000000900"), 203, 25);
        caixa(QStringLiteral("10000000901"), 203, 25);
        banco->admin(QStringLiteral(
            "insert into vorta_pcp.prateleira (id_prateleira) values (1) on conflict do nothing"));
        // The shelf position is what makes this booking need its own COMMIT: besides the routine
        // there is another write in the transaction. rotinaSemResposta() covers the box without
        // one.
        banco->admin(QStringLiteral(
            "insert into vorta_pcp.item_prateleira (id_item_prateleira, id_prateleira, "
            "id_lote_entrada) select 90, 1, id_lote_entrada from vorta_pcp.lote_entrada where "
            "numero_caixa = '10000000900'"));
        {
            // Everything the module sends from here passes through the proxy, which can swallow an
            // answer of the server. The scope ends before the module is prepared again at the end,
            // on the direct connection.
            ProxyTcp proxy(BancoTeste::host(), BancoTeste::porta());
            banco->prepararModuloPela(proxy.porta());
            InteracaoRoteirizada roteiro;
            auto s = abrir();
            // Armed after the session is open, so that it is the reading's COMMIT whose answer is
            // lost, and not one belonging to the opening.
            proxy.perderRespostaDoCommit();
            ler(*s, QStringLiteral("10000000900"));
            // Makes sure that the loss really took place. Without it the case would also pass if
            // the connection had never dropped.
            QVERIFY(proxy.respostaDoCommitPerdida());
            // The server had committed before its answer was lost, so the station has to find the
            // booking and report success. Taking the lost answer for a failure would invite the
            // operator to read the box again.
            QVERIFY(s->gravou);
            QCOMPARE(roteiro.textos(),
                     QStringList{QStringLiteral(
                         "A conexão com o servidor caiu durante a gravação e foi restabelecida."
                         " A caixa 10000000900 foi expedida.")});
            QCOMPARE(s->tela().codigo.contador, QStringLiteral("000001"));
            QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote where "
                                          "numero_caixa = '10000000900'"))
                         .toInt(),
                     1);
            ler(*s, QStringLiteral("10000000901"));
            QVERIFY(s->gravou);
            // Still the one message about the connection: the second box went through on the new
            // session without a word.
            QCOMPARE(roteiro.mensagens.size(), 1);
        }
        banco->admin(
            QStringLiteral("delete from vorta_pcp.item_prateleira where id_item_prateleira = 90"));
        banco->prepararModulo();
    }

    // The common booking is the routine alone, committed by the server as it ends: when its
    // answer is lost with the connection, the station finds the booking by its box and says it
    // stood, and the next box books on the new session.
    void rotinaSemResposta() {
        historico(3003, 0, 0);
        caixa(QStringLiteral("10000000910"), 203, 25);
        caixa(QStringLiteral("10000000911"), 203, 25);
        {
            ProxyTcp proxy(BancoTeste::host(), BancoTeste::porta());
            banco->prepararModuloPela(proxy.porta());
            InteracaoRoteirizada roteiro;
            auto s = abrir();
            // The routine's parameters: the box and the station's name (no read carries both).
            proxy.perderRespostaDe(
                {QByteArrayLiteral("10000000910"), s->config().nomeTerminal.toUtf8()});
            ler(*s, QStringLiteral("10000000910"));
            QVERIFY(proxy.respostaPerdida());
            // No COMMIT of its own was sent, which proves that the booking was the routine alone.
            // If the session wrapped it in a transaction, the case would be testing the same path
            // as the one before it.
            QVERIFY(!proxy.respostaDoCommitPerdida());
            QVERIFY(s->gravou);
            QCOMPARE(roteiro.textos(),
                     QStringList{QStringLiteral(
                         "A conexão com o servidor caiu durante a gravação e foi restabelecida."
                         " A caixa 10000000910 foi expedida.")});
            QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote where "
                                          "numero_caixa = '10000000910'"))
                         .toInt(),
                     1);
            ler(*s, QStringLiteral("10000000911"));
            QVERIFY(s->gravou);
            QCOMPARE(roteiro.mensagens.size(), 1);
        }
        banco->prepararModulo();
    }

    // A box booked a moment ago, read at station A: silence only when A booked it itself (a reader
    // that sent the label twice); a box another station booked is told at once, with its booking.
    void jaExpedidoHaPouco_data() {
        QTest::addColumn<QString>("quem");  // who booked it: A, B (a session), OUTRA (a connection)
        QTest::addColumn<bool>("silencio");
        QTest::newRow("this station's own repeated read") << "A" << true;
        QTest::newRow("another station's session") << "B" << false;
        QTest::newRow("another station's connection") << "OUTRA" << false;
    }
    void jaExpedidoHaPouco() {
        QFETCH(QString, quem);
        QFETCH(bool, silencio);
        historico(3003, 0, 0);
        static int n = 960;
        const QString numero = QStringLiteral("100000%1").arg(++n, 5, 10, QLatin1Char('0'));
        caixa(numero, 203, 25);
        // The station's name comes from the environment; the other cases keep theirs.
        struct Nome {
            // The flag keeps a variable that was not set apart from one set to an empty text, as
            // qgetenv() gives an empty array for both. The object is declared before the sessions,
            // so the name is put back after they are gone, also when a check fails.
            const bool tinha = qEnvironmentVariableIsSet("ClientName");
            const QByteArray antes = qgetenv("ClientName");
            ~Nome() { tinha ? qputenv("ClientName", antes) : qunsetenv("ClientName"); }
        } nomeAntes;
        auto estacao = [&](const char* nome) {
            // The name is set before the session is opened. Two sessions opened under the same
            // name count as one station.
            qputenv("ClientName", QByteArray("ESTACAO-") + nome);
            return abrir();
        };
        if (quem == QLatin1String("OUTRA")) {
            {
                QSqlDatabase outra = banco->conectar(QStringLiteral("outra"));
                db::Query(outra,
                          QStringLiteral("select vorta_ven.pkg_item_pedido_lote_registra_caixa(1, "
                                         "0, 3003, :C, 25, :C, localtimestamp(0), 203, 1, 10, 0, "
                                         "'ESTACAO-OUTRA', null, 0, 0, 0, 1)"))
                    .bind(QStringLiteral("C"), numero)
                    .exec();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("outra"));
        } else {
            // This script and its session end with the block, so the first reading's messages
            // cannot mix with those of the reading under test. In row A the second reading comes
            // from a new session under the same name, so the silence follows the station and not
            // the session object.
            InteracaoRoteirizada primeira;
            auto s = estacao(qPrintable(quem));
            ler(*s, numero);
            QVERIFY(s->gravou);
        }
        InteracaoRoteirizada roteiro;
        auto a = estacao("A");
        const Retrato antes = Retrato::agora();
        ler(*a, numero);
        QVERIFY(!a->gravou);
        QVERIFY(Retrato::agora() == antes);
        if (silencio) {
            QCOMPARE(roteiro.textos(), QStringList());
            return;
        }
        // The moment of the booking was chosen by the server, so the expected text takes it from
        // the row, in the form the message uses.
        const QString em = valor(QStringLiteral("select to_char(data_movimentacao, 'DD/MM/YYYY "
                                                "HH24:MI:SS') from vorta_ven.item_pedido_lote"
                                                " where numero_caixa = :N"),
                                 {{QStringLiteral("N"), numero}})
                               .toString();
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("Este produto já foi expedido no Pedido: P1000, "
                                            "Romaneio: 100 em: ") +
                             em + QStringLiteral("!")});
        QCOMPARE(roteiro.mensagens.last().tamanhoFonte, 12);
    }

    // A booking and its reversal cost the same on an item of 400 bookings as on a fresh one (they
    // read no booking of the item but the box's own), and leave every figure of the item as a
    // recount of its bookings gives it: what the item shows and what the load's totals add up.
    void figurasDoItem_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("produto");
        QTest::addColumn<double>("quantidade");  // the box's
        QTest::newRow("weight item") << 3003 << 203 << 1.0;
        QTest::newRow("unit item counting quantities") << 3002 << 202 << 4.0;
    }
    void figurasDoItem() {
        QFETCH(int, item);
        QFETCH(int, produto);
        QFETCH(double, quantidade);
        // Both statements take the item as the parameter :I, so this one map serves the stored
        // figures and the recount.
        const QVariantMap i{{QStringLiteral("I"), item}};
        // The item's figures and the same figures counted from its bookings.
        const QString figuras = QStringLiteral(
            "select concat_ws('/', trim_scale(coalesce(quantidade_expedido, 0)),"
            " trim_scale(coalesce(quantidade_peso, 0)), etiquetas_expedidas,"
            " trim_scale(quantidade_romaneio), trim_scale(peso_bruto_expedido))"
            "  from vorta_ven.item_pedido where sequencial_item_pedido = :I");
        // The two counts follow different rules. The item's counts quantities when the item's own
        // product says so; the load's goes by the product of each booking, which may be a similar
        // one. The gross weight adds the booking's tare or, where there is none, the product's
        // packaging. Both counts skip bookings without a box number.
        const QString recontagem = QStringLiteral(
            "select concat_ws('/',"
            " trim_scale(coalesce(sum(case when pi.apuracao_quantidade_expedida = 1"
            "   then coalesce(l.quantidade, 1) else 1 end) filter (where l.numero_caixa is not "
            "null),"
            "   0)),"
            " trim_scale(coalesce(sum(coalesce(l.peso, 0)), 0)), count(l.*),"
            " trim_scale(coalesce(sum(case when coalesce(pl.apuracao_quantidade_expedida, 0) = 0"
            "   then 1 else coalesce(l.quantidade, 0) end) filter (where l.numero_caixa is not "
            "null),"
            "   0)),"
            " trim_scale(coalesce(sum(coalesce(l.peso, 0) + coalesce(l.tara,"
            "   vorta_ven.peso_bruto_produto(coalesce(l.sequencial_produto, ip.sequencial_produto),"
            "   0, greatest(coalesce(l.quantidade, 1), 1), 1))), 0)))"
            "  from vorta_ven.item_pedido ip"
            "  left join vorta_ven.item_pedido_lote l"
            "    on l.sequencial_item_pedido = ip.sequencial_item_pedido"
            "  left join vorta_ven.produto pi on pi.sequencial_produto = ip.sequencial_produto"
            "  left join vorta_ven.produto pl"
            "    on pl.sequencial_produto = coalesce(l.sequencial_produto, ip.sequencial_produto)"
            " where ip.sequencial_item_pedido = :I");
        // A third of the earlier bookings are of product 201, and half of all have no tare, so its
        // packaging has to be something other than zero for their gross weight to be tested.
        banco->admin(
            QStringLiteral("update vorta_ven.produto set embalagem_individual = 0.125,"
                           " embalagem_coletiva = 0.5 where sequencial_produto = 201"));
        // What one statement read of the bookings table in this transaction.
        const QString lidas = QStringLiteral(
            "select coalesce(seq_tup_read, 0) + coalesce(idx_tup_fetch, 0)"
            "  from pg_stat_xact_user_tables where relid = 'vorta_ven.item_pedido_lote'::regclass");
        QList<double> leiturasReserva, leiturasEstorno;
        // Where the item's figures differ from the recount (step, figures, recount).
        QStringList diferencas;
        // Differences are collected instead of checked at once. The run then goes through both
        // sizes and all steps, and the report shows each place where the figures part.
        auto confere = [&](const QString& passo) {
            const QString f = valor(figuras, i).toString(), r = valor(recontagem, i).toString();
            if (f != r) diferencas << passo + QStringLiteral(": ") + f + QStringLiteral(" != ") + r;
        };
        static int n = 980;
        for (int anteriores : {0, 400}) {
            historico(item, 0, 0);
            // Earlier bookings of every kind: with and without a tare, of a similar product,
            // of several units; written directly, and recounted as such writers must.
            banco->admin(
                QStringLiteral(
                    "insert into vorta_ven.item_pedido_lote (sequencial_item_pedido, peso,"
                    " numero_caixa, sequencial_produto, quantidade, tara, data_movimentacao)"
                    " select %1, 10 + g % 7 * 0.113, 'F%1-' || g,"
                    " case when g % 3 = 0 then 201 else %2 end, 1 + g % 4,"
                    " case when g % 2 = 0 then 0.85 end, localtimestamp(0) - interval '1 day'"
                    "  from generate_series(1, %3) g")
                    .arg(item)
                    .arg(produto)
                    .arg(anteriores));
            banco->admin(
                QStringLiteral("select vorta_ven.pkg_item_pedido_lote_atualiza_item_pedido(%1)")
                    .arg(item));
            // Refreshes the planner's statistics after the table has grown by 400 rows or lost
            // them, so that both rounds are planned on figures that are true.
            banco->admin(QStringLiteral("analyze vorta_ven.item_pedido_lote"));
            confere(QStringLiteral("%1 recounted").arg(anteriores));
            const QString numero = QStringLiteral("100000%1").arg(++n, 5, 10, QLatin1Char('0'));
            caixa(numero, produto, 25.125);
            banco->admin(
                QStringLiteral(
                    "update vorta_pcp.lote_entrada set quantidade = %1 where numero_caixa = '%2'")
                    .arg(quantidade)
                    .arg(numero));
            {
                QSqlDatabase db = banco->conectar(QStringLiteral("figuras"));
                // The plans of a plant's volume (statistics kept, rows read through an index), not
                // those of this small table.
                const QString porIndice = QStringLiteral("set local enable_seqscan = off");
                db::Transaction t(db);
                db::Query(db, porIndice).exec();
                db::Query(db, QStringLiteral(
                                  "select vorta_ven.pkg_item_pedido_lote_registra_caixa(1, 0, :I,"
                                  " :C, 25.125, :C, localtimestamp(0), :P, 1, 10, 0, 'ESTACAO-F',"
                                  " null, 0.75, 0, 0, 1)"))
                    .bind(QStringLiteral("I"), item)
                    .bind(QStringLiteral("C"), numero)
                    .bind(QStringLiteral("P"), produto)
                    .exec();
                // Taken inside the transaction, before the commit ends the count. The recount by
                // confere() follows after the commit, since it runs on another connection and
                // would not see the booking earlier.
                leiturasReserva << consultar(db, lidas).toDouble();
                t.commit();
                confere(QStringLiteral("%1 booked").arg(anteriores));
                // A new transaction, so that the count of rows read starts again from zero and
                // holds the reversal alone.
                db::Transaction e(db);
                db::Query(db, porIndice).exec();
                db::Query estorno(
                    db, QStringLiteral("select vorta_ven.pkg_item_pedido_lote_estorna_caixa(:C,"
                                       " null, 0, null, null, null, null, null, null, null,"
                                       " null, null, :I, 'TESTE', null, 1, null, 0, 1)"));
                estorno.bind(QStringLiteral("I"), item).bind(QStringLiteral("C"), numero).exec();
                QVERIFY(estorno.next());
                // The routine returns the number of bookings it reversed.
                QCOMPARE(estorno.value(0).toInt(), 1);  // the box's one booking
                leiturasEstorno << consultar(db, lidas).toDouble();
                e.commit();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("figuras"));
            confere(QStringLiteral("%1 reversed").arg(anteriores));
        }
        // Equal, not merely close: 400 earlier bookings must not add a single row read. A booking
        // that summed up the item's bookings would show 400 more here.
        QCOMPARE(leiturasReserva[1], leiturasReserva[0]);
        QCOMPARE(leiturasEstorno[1], leiturasEstorno[0]);
        QCOMPARE(diferencas.join(QLatin1Char('\n')), QString());
    }

    // A booking's reversal takes away what the booking added, whatever changed in the product
    // meanwhile (its packaging, counted for a box booked without a tare; its counting rule): the
    // item emptied of its boxes shows no figure. A recount counts with today's product; on
    // unchanged data it finds what the bookings added.
    void figurasSeguemAReserva_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("produto");
        QTest::addColumn<double>("quantidade");  // the box's
        QTest::addColumn<QVariant>("tara");      // weighed with the box (none: the packaging's)
        QTest::addColumn<QString>("mudanca");    // the product's data changed after the booking
        QTest::addColumn<bool>("recontar");      // a recount between the change and the reversal
        const QString embalagem = QStringLiteral(
            "update vorta_ven.produto set embalagem_coletiva = 0.8 where sequencial_produto = %1");
        // The markers are filled by number and not by position: the first arg() gives the product
        // and the second the rule, so regra.arg(202).arg(0) sets product 202 to 0.
        const QString regra = QStringLiteral(
            "update vorta_ven.produto set apuracao_quantidade_expedida = %2"
            " where sequencial_produto = %1");
        // The packaging counted at the booking was 0.125 + 0.5; the change makes the second part
        // 0.8. A reversal that worked the packaging out again would take away 0.3 too much.
        QTest::newRow("packaging changed, box without a tare")
            << 3003 << 203 << 1.0 << QVariant() << embalagem.arg(203) << false;
        // Booked as 4 pieces and, by the changed rule, worth 1. Taking away 1 would leave 3 on an
        // item that holds no box.
        QTest::newRow("counting rule changed")
            << 3002 << 202 << 4.0 << QVariant(0.75) << regra.arg(202).arg(0) << false;
        // The recount moves the figures to today's product, so the reversal has to take away what
        // the recount put there and no longer what the booking had added.
        QTest::newRow("both changed, recounted before the reversal")
            << 3002 << 202 << 4.0 << QVariant()
            << embalagem.arg(202) + QLatin1Char(';') + regra.arg(202).arg(0) << true;
        QTest::newRow("nothing changed, recounted")
            << 3003 << 203 << 1.0 << QVariant() << QString() << true;
    }
    void figurasSeguemAReserva() {
        QFETCH(int, item);
        QFETCH(int, produto);
        QFETCH(double, quantidade);
        QFETCH(QVariant, tara);
        QFETCH(QString, mudanca);
        QFETCH(bool, recontar);
        // The products are shared with other cases. The guard clears their packaging and puts the
        // counting rule back: 202 counts quantities, 203 does not.
        const auto restaura = qScopeGuard([this] {
            banco->admin(QStringLiteral(
                "update vorta_ven.produto set embalagem_individual = null, embalagem_coletiva ="
                " null, apuracao_quantidade_expedida = case sequencial_produto when 202 then 1"
                " else 0 end where sequencial_produto in (202, 203)"));
        });
        banco->admin(QStringLiteral("update vorta_ven.produto set embalagem_individual = 0.125,"
                                    " embalagem_coletiva = 0.5 where sequencial_produto = %1")
                         .arg(produto));
        historico(item, 0, 0);
        const QVariantMap i{{QStringLiteral("I"), item}};
        const QString figuras = QStringLiteral(
            "select concat_ws('/', trim_scale(coalesce(quantidade_expedido, 0)),"
            " trim_scale(coalesce(quantidade_peso, 0)), etiquetas_expedidas,"
            " trim_scale(quantidade_romaneio), trim_scale(peso_bruto_expedido))"
            "  from vorta_ven.item_pedido where sequencial_item_pedido = :I");
        static int n = 940;
        const QString numero = QStringLiteral("100000%1").arg(++n, 5, 10, QLatin1Char('0'));
        caixa(numero, produto, 25);
        banco->admin(
            QStringLiteral(
                "update vorta_pcp.lote_entrada set quantidade = %1 where numero_caixa = '%2'")
                .arg(quantidade)
                .arg(numero));
        db::Query(
            db::kDataBase,
            QStringLiteral("select vorta_ven.pkg_item_pedido_lote_registra_caixa(1, 0, :I, :C,"
                           " 25, :C, localtimestamp(0), :P, 1, 10, 0, 'ESTACAO-F', null, :T,"
                           " 0, 0, 1)"))
            .bind(QStringLiteral("I"), item)
            .bind(QStringLiteral("C"), numero)
            .bind(QStringLiteral("P"), produto)
            .bind(QStringLiteral("T"),
                  tara.isValid() ? tara : QVariant(QMetaType::fromType<double>()))
            .exec();
        const QString reservado = valor(figuras, i).toString();
        // Guards the last check: if the booking had left no figures, zeros after the reversal
        // would prove nothing.
        QVERIFY(reservado != QStringLiteral("0/0/0/0/0"));
        // The statements are run one after the other. A row without a change has an empty text,
        // and skipping empty parts means that nothing is run for it.
        for (const QString& m : mudanca.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            banco->admin(m);
        if (recontar) {
            banco->admin(
                QStringLiteral("select vorta_ven.pkg_item_pedido_lote_atualiza_item_pedido(%1)")
                    .arg(item));
            // On unchanged data the recount must arrive at the same text as the booking did. In
            // the other rows it is allowed to differ, so the comparison is left out there.
            if (mudanca.isEmpty()) QCOMPARE(valor(figuras, i).toString(), reservado);
        }
        db::Query estorno(db::kDataBase,
                          QStringLiteral("select vorta_ven.pkg_item_pedido_lote_estorna_caixa(:C,"
                                         " null, 0, null, null, null, null, null, null, null,"
                                         " null, null, :I, 'TESTE', null, 1, null, 0, 1)"));
        estorno.bind(QStringLiteral("I"), item).bind(QStringLiteral("C"), numero).exec();
        QVERIFY(estorno.next());
        QCOMPARE(estorno.value(0).toInt(), 1);
        // All five figures at zero, whatever happened to the product between the booking and its
        // reversal.
        QCOMPARE(valor(figuras, i).toString(), QStringLiteral("0/0/0/0/0"));
    }

    // Two stations read the same box at the same moment: one books it, the other is told it is
    // already shipped. Many rounds, each with a fresh box.
    void duasEstacoesUmaCaixa() {
        const int rodadas = 30;
        historico(3003, 0, 0);
        // The boxes are put in stock before the threads start, so that the rounds contain nothing
        // but the race.
        for (int i = 0; i < rodadas; ++i)
            caixa(QStringLiteral("200000%1").arg(i, 5, 10, QLatin1Char('0')), 203, 25);
        // Each station runs the chain on its own connection and thread, released together: a
        // barrier for each round, so that neither runs ahead of the other.
        std::barrier<> largada(2);
        std::atomic<int> erros{0};
        // Each thread fills its own two lists, so no lock is needed; they are read only after both
        // threads have been joined. Each round appends one entry to both, which keeps the index
        // equal to the round.
        auto estacao = [&](int id, QList<bool>& resultados, QList<QStringList>& textos) {
            const QString nome = QStringLiteral("estacao%1").arg(id);
            {
                QSqlDatabase db = banco->conectar(nome);
                db::Query(db, QStringLiteral("select vorta.set_nls_parameters()")).exec();
                db::Query(db, QStringLiteral("select vorta.pkg_vorta_set_empresa(1)")).exec();
                for (int i = 0; i < rodadas; ++i) {
                    largada.arrive_and_wait();
                    try {
                        const QString codigo =
                            QStringLiteral("200000%1").arg(i, 5, 10, QLatin1Char('0'));
                        // The booking part of the road: the same server routine the session calls.
                        db::Query q(db,
                                    QStringLiteral(
                                        "select vorta_ven.pkg_item_pedido_lote_registra_caixa(1, "
                                        "0, 3003, :C,"
                                        " 25, :C, localtimestamp(0), 203, 1, 10, 0, :T, null, 0, "
                                        "0, 0, 1)"));
                        q.bind(QStringLiteral("C"), codigo);
                        q.bind(QStringLiteral("T"), nome);
                        q.exec();
                        resultados << true;
                        textos << QStringList();
                    } catch (const db::DbError& e) {
                        resultados << false;
                        textos << QStringList{e.sqlState(), e.mensagemPrincipal()};
                        // VX001 is the refusal the loser is meant to get. Any other state, such as
                        // a deadlock or a unique violation, is counted as an error and fails the
                        // case, even though the box was booked only once.
                        if (e.sqlState() != QLatin1String("VX001")) ++erros;
                    }
                }
            }
            QSqlDatabase::removeDatabase(nome);
        };
        QList<bool> r1, r2;
        QList<QStringList> t1, t2;
        std::thread f1([&] { estacao(1, r1, t1); });
        std::thread f2([&] { estacao(2, r2, t2); });
        f1.join();
        f2.join();
        QCOMPARE(erros.load(), 0);
        for (int i = 0; i < rodadas; ++i) {
            // Unequal means that exactly one of the two stations booked: neither both nor none.
            QVERIFY2(r1[i] != r2[i], qPrintable(QStringLiteral("round %1").arg(i)));
            // The loser's entry holds the SQL state first and the message second, so recusa[1] is
            // the text the operator would see.
            const QStringList& recusa = r1[i] ? t2[i] : t1[i];
            QVERIFY(recusa[1].startsWith(QStringLiteral(
                "Este produto já foi expedido no Pedido: P1000, Romaneio: 100 em: ")));
            QCOMPARE(
                valor(
                    QStringLiteral(
                        "select count(*) from vorta_ven.item_pedido_lote where numero_caixa = :N"),
                    {{QStringLiteral("N"),
                      QStringLiteral("200000%1").arg(i, 5, 10, QLatin1Char('0'))}})
                    .toInt(),
                1);
        }
        // Through the chain: another station books the box while this one waits on the release
        // login of a closed item; this station's booking then fails cleanly with the message.
        banco->admin(QStringLiteral("delete from vorta_rh.funcionario"));
        // Here the station's own database user is the one allowed to release, so the login
        // succeeds and the reading goes on to its booking.
        banco->admin(QStringLiteral("insert into vorta_rh.funcionario (codigo_funcionario, nome, "
                                    "username, liberar_expedicao)"
                                    " values (1, 'Teste', '%1', 1)")
                         .arg(QLatin1String(BancoTeste::kUsuario)));
        caixa(QStringLiteral("20000099999"), 204, 20);
        InteracaoRoteirizada roteiro;
        roteiro.respostasOpcao[QStringLiteral("PerguntaLiberacao")] = {1};
        roteiro.respostasLogin[TipoLogin::VerificaSenha] = {
            QString::fromLatin1(BancoTeste::kUsuario)};
        // Called when the login is asked for, after the chain has already found the box free. The
        // other station takes the box in this gap, so it is the booking itself that must notice.
        roteiro.aoPedirLogin = [&](TipoLogin) {
            {
                QSqlDatabase outra = banco->conectar(QStringLiteral("outra"));
                db::Query(outra,
                          QStringLiteral("select vorta_ven.pkg_item_pedido_lote_registra_caixa(1, "
                                         "0, 3004, '20000099999',"
                                         " 20, '20000099999', localtimestamp(0), 204, 1, 10, 0, "
                                         "'outra', null, 0, 0, 0, 1)"))
                    .exec();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("outra"));
        };
        auto s = abrir();
        // Counted before the reading, so that a release written and then rolled back can be told
        // from one that stayed.
        const int logs = contar(QStringLiteral("vorta_ven.item_pedido_log"));
        ler(*s, QStringLiteral("20000099999"));
        QVERIFY(!s->gravou);
        QVERIFY(roteiro.mensagens.last().texto.startsWith(
            QStringLiteral("Este produto já foi expedido no Pedido: P1000, Romaneio: 100 em: ")));
        QCOMPARE(roteiro.mensagens.last().tamanhoFonte, 12);
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote where "
                                      "numero_caixa = '20000099999'"))
                     .toInt(),
                 1);
        QCOMPARE(contar(QStringLiteral("vorta_ven.item_pedido_log")),
                 logs);  // the release log went with the booking
    }
};

// The class is declared in a .cpp file, so the generated meta-object code is included below it,
// where the class is already known. The macro's main() also sets up the application object that
// the release dialog's widgets need.
QTEST_MAIN(TstCaixa)
#include "tst_caixa.moc"
