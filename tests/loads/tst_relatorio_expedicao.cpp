// The shipment report: its quantity and weight formulas and band rules as tables, the agents'
// routine and the data of the selected loads read from a real database under the family and
// group filters.

#include <QtTest>

#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "loads/RelatorioExpedicao.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;
namespace f = expedicao::formulas_relatorio;
using Carga = RelatorioExpedicao::Carga;

// QTest stores table cells by their metatype, so ValoresItem must be known to Qt's type system
// before quantidades_data can use it as a column. The macro has to stand at global scope, outside
// the namespace.
Q_DECLARE_METATYPE(expedicao::ValoresItem)
Q_DECLARE_METATYPE(expedicao::TipoMensagem)

namespace {

// Stands in the tables for a database null. It stays apart from 0, because several rules below
// give different results for a null and a zero.
const QVariant N;  // null

// Builds one table row in positional order: unit type, boarding mode, closed flag, ordered
// quantity, shipped quantity, shipped weight, net weight per box or unit. The last four are
// QVariant so that a row can pass N for any of them.
ValoresItem item(const char* tipo, const char* modo, int expedido, QVariant quantidade,
                 QVariant expedida, QVariant peso, QVariant pesoLiquido) {
    ValoresItem v;
    v.tipoUnidade = QString::fromLatin1(tipo);
    v.modoEmbarque = QString::fromLatin1(modo);
    v.expedido = expedido;
    v.quantidade = quantidade;
    v.quantidadeExpedido = expedida;
    v.quantidadePeso = peso;
    v.pesoLiquido = pesoLiquido;
    return v;
}

// Renders a null as the word null. QVariant::toString alone would give an empty string, and a
// failing row could not tell a missing value from an empty text.
QString texto(const QVariant& v) { return v.isNull() ? QStringLiteral("null") : v.toString(); }

// Keeps the order in which the report holds the items, so comparing the result checks the
// selection and the print order together.
QList<qint64> itens(const Carga& c) {
    QList<qint64> r;
    for (const auto& i : c.itens) r << i.sequencialItemPedido;
    return r;
}

}  // namespace

class TstRelatorioExpedicao : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;

private slots:
    // QtTest runs this once before the first test. The tests below share this one seeded database,
    // so a test that changed the seeded rows would change what the later ones read.
    void initTestCase() {
        banco = new BancoTeste;
        banco->prepararModulo();
        banco->semear(QStringLiteral("relatorio_expedicao.sql"));
    }
    // Runs after the last test, even when tests failed. Deleting a null pointer does nothing, so
    // an initTestCase that stopped before creating the database does no harm here.
    void cleanupTestCase() { delete banco; }

    // --- formulas --------------------------------------------------------------------------

    void caixasPrevistas_data() {
        // Every row follows one formula: quantity / net weight + 0.4999, rounded to the nearest
        // whole number. For 25 kg in 10 kg boxes that is 2.5 + 0.4999 = 2.9999, so 3; for 20 kg it
        // is 2.4999, so 2.
        QTest::addColumn<QVariant>("quantidade");
        QTest::addColumn<QVariant>("pesoLiquido");
        QTest::addColumn<QString>("caixas");
        QTest::newRow("25 kg of 10 kg boxes") << QVariant(25.0) << QVariant(10.0) << "3";
        QTest::newRow("whole boxes") << QVariant(20.0) << QVariant(10.0) << "2";
        // q/p + 0.4999 lands exactly on .5: rounded up (binary floating point lands below it).
        QTest::newRow("exactly half after the margin") << QVariant(10.001) << QVariant(10.0) << "2";
        // 19.999 / 10 + 0.4999 = 2.4998, which rounds to 2: the nearly full second box counts as a
        // box and no third one is added.
        QTest::newRow("a thousandth short of a box") << QVariant(19.999) << QVariant(10.0) << "2";
        // Not a ceiling: a surplus under 0.0001 box is not a box.
        QTest::newRow("tiny surplus of a heavy box")
            << QVariant(1000.001) << QVariant(1000.0) << "1";
        QTest::newRow("nothing ordered") << QVariant(0.0) << QVariant(10.0) << "0";
        // A null quantity counts as zero boxes, while a null or zero net weight leaves nothing to
        // divide by and gives null. The list prints the two cases differently, so they must not be
        // merged.
        QTest::newRow("null quantity") << N << QVariant(10.0) << "0";
        QTest::newRow("no net weight") << QVariant(25.0) << QVariant(0.0) << "null";
        QTest::newRow("null net weight") << QVariant(25.0) << N << "null";
    }
    void caixasPrevistas() {
        QFETCH(QVariant, quantidade);
        QFETCH(QVariant, pesoLiquido);
        QFETCH(QString, caixas);
        // Compared as text so that null and 0 remain different results.
        QCOMPARE(texto(f::CaixasPrevistas(quantidade, pesoLiquido)), caixas);
    }

    // Quantity and weight of the item list and of the summaries, for the same item.
    void quantidades_data() {
        // Each row gives one item and the quantity/weight pair expected from both formulas. They
        // differ mostly for items not yet shipped: the list prints whole expected boxes, the
        // summaries the plain quotient. 25 kg of 10 kg boxes is 3 in the list and 2.5 in the
        // summaries.
        QTest::addColumn<ValoresItem>("v");
        QTest::addColumn<QString>("naLista");   // quantity/weight of the item list
        QTest::addColumn<QString>("noResumo");  // quantity/weight of the summaries
        // Weight items.
        QTest::newRow("P reader, not shipped") << item("P", "L", 0, 25.0, N, N, 10.0) << "3/25"
                                               << "2.5/25";
        // One box was read, but the closed flag is 0, so the list keeps the expected 160 / 80 = 2
        // boxes and the ordered 160 kg. The summary also has 2 boxes but already takes the weighed
        // 81.2 kg.
        QTest::newRow("P reader, boxes read but item open: still expected, summary weighed")
            << item("P", "L", 0, 160.0, 1.0, 81.2, 80.0) << "2/160"
            << "2/81.2";
        // With a reader (mode L) the closed flag decides: at 1, both formulas switch to the
        // shipped quantity and weight, here 2 boxes and 52.4 kg instead of the ordered 50.
        QTest::newRow("P reader, closed") << item("P", "L", 1, 50.0, 2.0, 52.4, 25.0) << "2/52.4"
                                          << "2/52.4";
        // A shipped weight of 0 counts as not weighed. Both formulas fall back to the ordered 50
        // kg but keep the shipped 2 boxes.
        QTest::newRow("P reader, closed without weight: the ordered weight")
            << item("P", "L", 1, 50.0, 2.0, 0.0, 25.0) << "2/50"
            << "2/50";
        // Without a reader (mode B) the closed flag is not what decides: it is 0 here, and the
        // shipped quantity of 3 alone makes the item count as shipped.
        QTest::newRow("P without reader, shipped quantity")
            << item("P", "B", 0, 50.0, 3.0, 70.0, 25.0) << "3/70"
            << "3/70";
        QTest::newRow("P without reader, shipped quantity 0 is not shipped")
            << item("P", "B", 0, 50.0, 0.0, N, 25.0) << "2/50"
            << "2/50";
        // The list gives 10 / 3 + 0.4999 = 3.83, rounded to 4 boxes; the summary gives 10 / 3 kept
        // to two decimals, 3.33.
        QTest::newRow("P summary rounds to two decimals")
            << item("P", "L", 0, 10.0, N, N, 3.0) << "4/10"
            << "3.33/10";
        // Without a net weight the list shows no quantity at all, but the summary needs a number
        // it can add up, so it gives 0. The ordered 40 kg appears in both.
        QTest::newRow("P without net weight") << item("P", "L", 0, 40.0, N, N, N) << "null/40"
                                              << "0/40";
        // Unit items.
        QTest::newRow("U not shipped: quantity, quantity x net weight")
            << item("U", "L", 0, 30.0, N, N, 2.0) << "30/60"
            << "30/60";
        // For unit items the shipped quantity and the weighed weight replace the ordered 30 and
        // the computed 30 x 2 = 60 in both formulas.
        QTest::newRow("U without reader, shipped and weighed")
            << item("U", "B", 0, 30.0, 28.0, 61.5, 2.0) << "28/61.5"
            << "28/61.5";
        // The two fallbacks for a missing weight differ: the list uses the ordered quantity, 30 x
        // 2 = 60, the summary the shipped one, 28 x 2 = 56.
        QTest::newRow("U shipped without weight: summary weighs the shipped quantity")
            << item("U", "B", 0, 30.0, 28.0, N, 2.0) << "28/60"
            << "28/56";
        QTest::newRow("U reader, closed") << item("U", "L", 1, 30.0, 29.0, 58.3, 2.0) << "29/58.3"
                                          << "29/58.3";
    }
    // Runs both formulas on the same item, so that a change to one which should have reached the
    // other shows up in the same row.
    void quantidades() {
        QFETCH(ValoresItem, v);
        QFETCH(QString, naLista);
        QFETCH(QString, noResumo);
        const QuantidadePeso i = f::DoItem(v);
        const QuantidadePeso r = f::DoResumo(v);
        // QString::number keeps six significant digits by default. A weight added to the table
        // needs to fit in that, or its expected text will not match.
        QCOMPARE(texto(i.quantidade) + QLatin1Char('/') + QString::number(i.peso), naLista);
        QCOMPARE(texto(r.quantidade) + QLatin1Char('/') + QString::number(r.peso), noResumo);
    }

    void textosDoItem() {
        // The arguments are the loading order, then the first and the last order of the load. The
        // first one is labelled FUNDO, the last one PORTA, and those between carry the number
        // alone.
        QCOMPARE(f::DescricaoOrdemCarregamento(1, 1, 3), QStringLiteral("1 - FUNDO"));
        QCOMPARE(f::DescricaoOrdemCarregamento(2, 1, 3), QStringLiteral("2"));
        QCOMPARE(f::DescricaoOrdemCarregamento(3, 1, 3), QStringLiteral("3 - PORTA"));
        // With a single loading order, first and last are the same number. The FUNDO label wins
        // and PORTA is not added.
        QCOMPARE(f::DescricaoOrdemCarregamento(4, 4, 4), QStringLiteral("4 - FUNDO"));
        // An item without a loading order gets an empty text, not a label built from zero.
        QCOMPARE(f::DescricaoOrdemCarregamento(N, 1, 3), QString());
        QCOMPARE(f::UnidadeMedida(QStringLiteral("U")), QStringLiteral("UN"));
        QCOMPARE(f::UnidadeMedida(QStringLiteral("P")), QStringLiteral("KG"));
        QCOMPARE(f::TipoEmbarque(QStringLiteral("B")), QStringLiteral("(S/LEITOR)"));
        QCOMPARE(f::TipoEmbarque(QStringLiteral("L")), QString());
        // Linhas splits the memo text into codes: it trims spaces, accepts both kinds of line
        // ending and drops blank lines. The filter tests below depend on that when they pass memos
        // with empty lines.
        QCOMPARE(f::Linhas(QStringLiteral(" 10 \r\n\n  \n20\n")),
                 (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    }

    // --- band rules ------------------------------------------------------------------------

    void colunasCriterio_data() {
        // Each row names a criterion letter and the abbreviations of the columns that must show.
        // Quantity shows in every row; the other five columns depend on the letter.
        QTest::addColumn<QString>("criterio");
        QTest::addColumn<QString>("mostradas");
        // dataInicial dataFinal quantidade numeroLote classificacao qualidade
        QTest::newRow("production date") << "P"
                                         << "DI DF Q";
        QTest::newRow("validity date") << "V"
                                       << "DI DF Q";
        QTest::newRow("carcass") << "C"
                                 << "Q CL QU";
        QTest::newRow("lot") << "L"
                             << "Q LO";
        QTest::newRow("none") << ""
                              << "Q LO";
    }
    void colunasCriterio() {
        QFETCH(QString, criterio);
        QFETCH(QString, mostradas);
        // The six flags are turned into one string in a fixed order, so a column shown by mistake
        // fails the row just as a missing one does.
        const ColunasCriterio c = ColunasCriterio::Do(criterio);
        QStringList r;
        if (c.dataInicial) r << QStringLiteral("DI");
        if (c.dataFinal) r << QStringLiteral("DF");
        if (c.quantidade) r << QStringLiteral("Q");
        if (c.numeroLote) r << QStringLiteral("LO");
        if (c.classificacao) r << QStringLiteral("CL");
        if (c.qualidade) r << QStringLiteral("QU");
        QCOMPARE(r.join(QLatin1Char(' ')), mostradas);
    }

    // Items in print order over two loads: (load, order, loading order) -> background, customer.
    void regrasBandaItem() {
        // One row holds the input of a single call and the two answers expected from it. The rows
        // form one sequence and not independent cases: moving or removing one changes what the
        // rows after it should expect.
        struct Caso {
            int carga;
            qint64 pedido;
            QVariant ordem;
            bool fundo;
            bool cliente;
        };
        const QList<Caso> casos = {
            {1, 10, 1, true, true},    // first item of the report
            {1, 10, 1, false, false},  // same order: alternates, same loading order
            {1, 10, 1, true, false},
            {1, 11, 1, true, false},  // new order starts with the background again
            {1, 11, 1, false, false},
            {1, 12, 2, true, true},  // new loading order: customer columns
            {1, 13, N, true, true},  // no loading order is one of its own
            {1, 14, N, true, false},
            {2, 20, 1, true, true},  // next load: loading order 1 again prints its customer
            {2, 20, 1, false, false},
            {3, 20, 1, true, true},  // the same order on the next load (a load printed twice)
        };
        // One object serves the whole sequence, because its answers depend on the items it has
        // already seen: the previous order, the previous loading order and the last background.
        RegrasBandaItem regras;
        regras.NovaCarga();
        int cargaAtual = 1;
        for (int i = 0; i < casos.size(); ++i) {
            const Caso& c = casos[i];
            // NovaCarga must be called between loads and before the first item. In the last row
            // the order and the loading order equal those just printed, so without the call the
            // customer columns would stay hidden; the background alone would turn on anyway by
            // alternating.
            if (c.carga != cargaAtual) {
                regras.NovaCarga();
                cargaAtual = c.carga;
            }
            const RegrasBandaItem::Estado e = regras.Item(c.pedido, c.ordem);
            // The row number goes into the message because all cases run inside one test function,
            // where QtTest has no row name to print.
            QVERIFY2(e.fundo == c.fundo, qPrintable(QStringLiteral("row %1 background").arg(i)));
            QVERIFY2(e.colunasCliente == c.cliente,
                     qPrintable(QStringLiteral("row %1 customer").arg(i)));
        }
    }

    // --- the database ----------------------------------------------------------------------

    void concatenaAgente_data() {
        // The expected text null stands for a database null, which texto makes visible. A load
        // with no representative and a load that does not exist both give it, and neither raises
        // an error.
        QTest::addColumn<int>("romaneio");
        QTest::addColumn<QString>("agentes");
        // Trade name, else the name; by code; once each; cancelled orders left out.
        QTest::newRow("two representatives") << 100 << "JOAO REP, MARIA VENDAS ME";
        QTest::newRow("one, on an invoiced order") << 200 << "JOAO REP";
        QTest::newRow("orders without representative") << 500 << "null";
        QTest::newRow("unknown load") << 999 << "null";
    }
    void concatenaAgente() {
        QFETCH(int, romaneio);
        QFETCH(QString, agentes);
        QCOMPARE(texto(valor(QStringLiteral("select vorta_ven.pkg_romaneio_concatena_agente(:R)"),
                             {{QStringLiteral("R"), romaneio}})),
                 agentes);
    }

    // Reads five loads through one call, given out of order, with stray spaces and with 100 named
    // twice, and checks that Le sorts them, drops the repetition and omits the load without a
    // representative.
    void cabecalhoDasCargas() {
        RelatorioExpedicao r;
        // PreparaFiltros stores the family and group choice that Le then reads under, so it comes
        // first and its refusal must stop the test.
        QVERIFY(r.PreparaFiltros());
        const QList<Carga> cargas = r.Le(QStringLiteral("400,100, 300,200,500,100"));
        QList<qint64> numeros;
        for (const Carga& c : cargas) numeros << c.sequencialRomaneio;
        // In load order, once each; 500 has no representative.
        QCOMPARE(numeros, (QList<qint64>{100, 200, 300, 400}));

        // From here on the indexes follow the sorted result: 0 is load 100, 1 is 200, 2 is 300 and
        // 3 is 400.
        const Carga& c = cargas[0];
        QCOMPARE(c.agente, QStringLiteral("JOAO REP, MARIA VENDAS ME"));
        // Load 100 has two representatives, so the short name becomes DIVERSOS while the header
        // still carries the details of one of them. Load 200, with a single one, shows that
        // person's trade name, as checked further down.
        QCOMPARE(c.nomeFantasia, QStringLiteral("DIVERSOS"));
        QCOMPARE(c.nomeAgente, QStringLiteral("JOAO REPRESENTACOES LTDA"));
        QCOMPARE(c.cidadeAgente + QLatin1Char('/') + c.ufAgente, QStringLiteral("BARRETOS/SP"));
        // 1001, 1002 and 1004 (his team); not 1003 (another team), 1005 ('E'), 1006 ('C').
        QCOMPARE(c.pedido, qint64(3));
        QCOMPARE(c.data.toDateTime(), QDateTime(QDate(2026, 3, 10), QTime(0, 0)));
        QCOMPARE(c.placaVeiculo, QStringLiteral("ABC1D23"));
        QCOMPARE(c.transportadora, QStringLiteral("TRANSPORTES RAPIDO LTDA"));
        QCOMPARE(c.nomeMotorista + QLatin1Char('|') + c.nomeEntregador1 + QLatin1Char('|') +
                     c.nomeEntregador2,
                 QStringLiteral("MOTORISTA UM|ENTREGADOR UM|ENTREGADOR DOIS"));
        QCOMPARE(c.usuario, QString::fromLatin1(BancoTeste::kUsuario));
        QCOMPARE(cargas[1].nomeFantasia, QStringLiteral("JOAO REP"));

        // Exit time: the gross weighing, else the latest invoice authorisation or contingency,
        // else the latest booking.
        QCOMPARE(c.dataHoraSaida.toDateTime(), QDateTime(QDate(2026, 3, 10), QTime(10, 20)));
        QCOMPARE(cargas[1].dataHoraSaida.toDateTime(), QDateTime(QDate(2026, 3, 9), QTime(12, 30)));
        QCOMPARE(cargas[2].dataHoraSaida.toDateTime(), QDateTime(QDate(2026, 3, 8), QTime(9, 45)));
        // A load without items: its header, nothing to list or sum.
        QVERIFY(cargas[3].itens.isEmpty());
        QVERIFY(cargas[3].caixas.isEmpty() && cargas[3].pecas.isEmpty());
    }

    // The chosen loads, families and groups each go into the IN-list table in one statement,
    // however many there are: reading 5 loads under 3 families costs what reading 1 under 1 does.
    void umComandoPorLista() {
        // One report object serves both measurements, so the second run also has to replace the
        // lists stored by the first.
        RelatorioExpedicao r;
        // Counts the statements of one complete reading as the difference of a running counter. A
        // refused filter gives 0, which the check on um below turns into a failure.
        const auto comandos = [&](const QString& familias, const QString& romaneios) {
            r.memoFamilia = familias;
            const quint64 antes = db::Query::contador();
            if (!r.PreparaFiltros()) return quint64(0);
            (void)r.Le(romaneios);
            return db::Query::contador() - antes;
        };
        const quint64 um = comandos(QStringLiteral("10"), QStringLiteral("100"));
        // Without this check two refused readings would compare 0 with 0 and the test would pass
        // without reading anything.
        QVERIFY(um > 0);
        // A loop issuing one statement per load or per family would raise the second count above
        // the first: five loads and three families against one of each.
        QCOMPARE(comandos(QStringLiteral("10\n20\n30"), QStringLiteral("100,200,300,400,500")), um);
        // What was stored is what was chosen, once each.
        QCOMPARE(valor(QStringLiteral("select string_agg(numero::text, ',' order by numero) "
                                      "from vorta.clausula_in where chave = :C"),
                       {{QStringLiteral("C"), RelatorioExpedicao::kChaveRomaneios}})
                     .toString(),
                 QStringLiteral("100,200,300,400,500"));
        // Rows left over from the first run or stored twice would lengthen the text, for example
        // to 10,10,20,30, so this also proves that the old list was replaced.
        QCOMPARE(valor(QStringLiteral("select string_agg(numero::text, ',' order by numero) "
                                      "from vorta.clausula_in where chave = 8"))
                     .toString(),
                 QStringLiteral("10,20,30"));
        r.memoFamilia.clear();
    }

    void itensESumarios() {
        RelatorioExpedicao r;
        // Le reads the criteria only while this option is on, so it has to be set before the call.
        // The end of this test turns it off and reads again.
        r.imprimeCriterio = true;
        QVERIFY(r.PreparaFiltros());
        // With no family or group chosen the captions say that all are included. The trailing
        // space belongs to the expected text.
        QCOMPARE(r.pplblFamilia, QStringLiteral("< Todas > "));
        QCOMPARE(r.pplblGrupo, QStringLiteral("< Todos > "));
        const QList<Carga> cargas = r.Le(QStringLiteral("100"));
        QCOMPARE(cargas.size(), 1);
        const Carga& c = cargas[0];
        // By loading order, customer, item; labelled items and orders 'E'/'C' left out.
        QCOMPARE(itens(c), (QList<qint64>{10011, 10012, 10021, 10022, 10041, 10031}));
        QStringList linhas;
        for (const auto& i : c.itens)
            linhas << QStringLiteral("%1|%2|%3|%4|%5|%6")
                          .arg(i.descricaoOrdemCarregamento, i.nomeFantazia,
                               texto(i.mostrado.quantidade))
                          .arg(i.mostrado.peso)
                          .arg(i.codigoUnidadeMedida, i.tipoEmbarque);
        // These rows are the list formulas applied to seeded items. The fourth shows 160 kg here,
        // while the summary of pieces below has 81.2 kg for the same 2 boxes: read, but not yet
        // closed.
        QCOMPARE(linhas, (QStringList{
                             QStringLiteral("1 - FUNDO|ALFA|3|25|KG|"),
                             QStringLiteral("1 - FUNDO|ALFA|30|61.5|UN|(S/LEITOR)"),
                             QStringLiteral("1 - FUNDO|BETA|2|52.4|KG|"),
                             QStringLiteral("1 - FUNDO|BETA|2|160|KG|"),
                             QStringLiteral("2|ALFA|null|40|KG|"),
                             QStringLiteral("3 - PORTA|GAMA|10|100|KG|"),
                         }));
        QCOMPARE(c.itens[0].observacaoExpedicao,
                 QStringLiteral("DOCA 3\nNAO ACEITA CAIXA AMASSADA"));
        // Criteria of the items, in their order.
        QCOMPARE(c.itens[0].criterios.size(), 2);
        QCOMPARE(c.itens[0].criterios[1].qualidade, QStringLiteral("PRIME"));
        QCOMPARE(c.itens[0].criterios[1].classificacao, QStringLiteral("NOVILHO"));
        // Index 5 is item 10031, the last one printed. Its single criterion carries a lot number,
        // where the first item has quality and classification.
        QCOMPARE(c.itens[5].criterios.size(), 1);
        QCOMPARE(c.itens[5].criterios[0].numeroLote, QStringLiteral("L-778"));

        // Summaries by product code: boxes alternate their background row, pieces apart.
        QStringList caixas;
        for (const auto& l : c.caixas)
            caixas << QStringLiteral("%1:%2/%3/%4/%5/%6")
                          .arg(l.codigoProduto.toString())
                          .arg(l.quantidade)
                          .arg(l.peso)
                          .arg(l.linha)
                          .arg(l.quantidadeAcumulada)
                          .arg(l.pesoAcumulado);
        // Fields are product, quantity, weight, background and running totals. Product 101 joins
        // two items, 2.5 + 10 = 12.5 and 25 + 100 = 125 kg; the totals then grow to 14.5, 44.5 and
        // 44.5 again, since 401 has no net weight and adds 0 boxes but still 40 kg.
        QCOMPARE(caixas, (QStringList{QStringLiteral("101:12.5/125/1/12.5/125"),
                                      QStringLiteral("102:2/52.4/0/14.5/177.4"),
                                      QStringLiteral("201:30/61.5/1/44.5/238.9"),
                                      QStringLiteral("401:0/40/0/44.5/278.9")}));
        QCOMPARE(c.pecas.size(), 1);
        QCOMPARE(c.pecas[0].quantidade, 2.0);
        QCOMPARE(c.pecas[0].peso, 81.2);
        // Boxes and pieces are separate lists, so the load's total is the sum of both: 44.5 + 2 =
        // 46.5, and 278.9 + 81.2 = 360.1 kg.
        QCOMPARE(c.totalCaixas() + c.totalPecas(), 46.5);
        QCOMPARE(c.pesoCaixas() + c.pesoPecas(), 360.1);
        // Ordered units per product, rounded half away from zero (101: 2.5 + 10).
        QStringList produtos;
        for (const auto& l : c.produtos)
            produtos << QStringLiteral("%1:%2").arg(l.codigoProduto.toString()).arg(l.quantidade);
        // Unlike the box summary this list also contains 301, the product of the pieces. Rounding
        // turns 12.5 into 13; a half-to-even rule would give 12.
        QCOMPARE(produtos, (QStringList{QStringLiteral("101:13"), QStringLiteral("102:2"),
                                        QStringLiteral("201:30"), QStringLiteral("301:2"),
                                        QStringLiteral("401:0")}));

        // Without the option no criteria are read.
        r.imprimeCriterio = false;
        // The second reading reuses the filters already prepared and changes only the option, so
        // the empty criteria come from the option and not from a different selection.
        QVERIFY(r.Le(QStringLiteral("100"))[0].itens[0].criterios.isEmpty());
    }

    // All rows read the same load, 100, so each expected list is a subset of the six items checked
    // in itensESumarios, in the same print order.
    void filtros_data() {
        QTest::addColumn<QString>("familias");
        QTest::addColumn<QString>("grupos");
        QTest::addColumn<QList<qint64>>("esperados");
        QTest::addColumn<QString>("legendaFamilia");
        QTest::addColumn<QString>("legendaGrupo");
        QTest::newRow("one family") << "20"
                                    << "" << QList<qint64>{10012} << "20 - INDUSTRIALIZADOS"
                                    << "< Todos > ";
        QTest::newRow("two families, blank lines")
            << "\n10\n\n 20 \n"
            << "" << QList<qint64>{10011, 10012, 10021, 10022, 10041, 10031}
            << "10 - IN NATURA,20 - INDUSTRIALIZADOS"
            << "< Todos > ";
        // Both filters apply together: an item has to belong to a chosen family and to a chosen
        // group. Only 10021 is in family 10 and group 2.
        QTest::newRow("family and group") << "10"
                                          << "2" << QList<qint64>{10021} << "10 - IN NATURA"
                                          << "2 - DIANTEIRO";
        // Group codes repeat between families, so code 1 without a family matches three groups,
        // and the caption names each of them. Of the six items only 10021, which is in group 2,
        // drops out.
        QTest::newRow("group of every family")
            << ""
            << "1" << QList<qint64>{10011, 10012, 10022, 10041, 10031} << "< Todas > "
            << "1 - CONGELADOS,1 - OUTROS,1 - TRASEIRO";
        QTest::newRow("family without items")
            << "30"
            << "" << QList<qint64>{} << "30 - SEM MATERIAL DE PRODUTO"
            << "< Todos > ";
    }
    void filtros() {
        QFETCH(QString, familias);
        QFETCH(QString, grupos);
        QFETCH(QList<qint64>, esperados);
        QFETCH(QString, legendaFamilia);
        QFETCH(QString, legendaGrupo);
        RelatorioExpedicao r;
        r.memoFamilia = familias;
        r.memoGrupo = grupos;
        // The captions are set by PreparaFiltros itself, which is why they can be checked before
        // any load is read.
        QVERIFY(r.PreparaFiltros());
        QCOMPARE(r.pplblFamilia, legendaFamilia);
        QCOMPARE(r.pplblGrupo, legendaGrupo);
        const QList<Carga> cargas = r.Le(QStringLiteral("100"));
        QCOMPARE(cargas.size(), 1);  // the load prints even when the filters leave no item
        QCOMPARE(itens(cargas[0]), esperados);
    }

    // Lines that are not codes and load lists that are not numbers never reach a statement.
    void entradasInvalidas() {
        // Collects the messages the report shows, so the test can read their texts instead of
        // waiting on a window.
        InteracaoRoteirizada roteiro;
        RelatorioExpedicao r;
        // The first line is a valid code. The whole filter is refused because of the second one,
        // and the message quotes only that line.
        r.memoFamilia = QStringLiteral("10\n1) OR 1=1 --");
        QVERIFY(!r.PreparaFiltros());
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Família inválida: 1) OR 1=1 --")});
        r.memoFamilia = QStringLiteral("10");
        // The family is valid again here, so the check gets as far as the groups and its message
        // is the last one recorded.
        r.memoGrupo = QStringLiteral("x");
        QVERIFY(!r.PreparaFiltros());
        QCOMPARE(roteiro.textos().last(), QStringLiteral("Grupo inválido: x"));
        try {
            (void)r.Le(QStringLiteral("100,100) or (1=1"));
            // Reached only when Le did not throw. QFAIL records the failure and leaves the test
            // function.
            QFAIL("a load list with text was read");
        } catch (const db::ModuleError& e) {
            // The list is split at the commas before it is checked: the first 100 passes, and the
            // error names only the second entry.
            QCOMPARE(e.texto(), QStringLiteral("Romaneio inválido: 100) or (1=1"));
        }
    }

    // btngrupo needs families; with them, the group search lists the groups of those families.
    void pesquisaGrupos() {
        InteracaoRoteirizada roteiro;
        RelatorioExpedicao r;
        // Spaces and line ends alone count as no family, by the same trimming that Linhas does.
        r.memoFamilia = QStringLiteral("  \n");
        QVERIFY(!r.PreparaPesquisaGrupos());
        QCOMPARE(roteiro.mensagens.size(), 1);
        QCOMPARE(roteiro.mensagens[0].texto, QStringLiteral("Atenção! Informe a Família"));
        QCOMPARE(roteiro.mensagens[0].tipo, TipoMensagem::Aviso);

        r.memoFamilia = QStringLiteral("20\n30");
        // SqlGrupos takes no argument and nothing is bound to its query, so the families have to
        // be stored by this call before the query runs.
        QVERIFY(r.PreparaPesquisaGrupos());
        db::Query q(QString::fromLatin1(db::kDataBase), RelatorioExpedicao::SqlGrupos());
        q.exec();
        QStringList grupos;
        while (q.next()) grupos << q.value(2).toString() + QLatin1Char('/') + q.value(0).toString();
        // Each entry is family/group, from columns 2 and 0. Both families have a group 1, and
        // without the family in the text the two rows would look alike.
        QCOMPARE(grupos, (QStringList{QStringLiteral("20/1"), QStringLiteral("30/1")}));
        // Families offered are those of product materials only.
        db::Query fam(QString::fromLatin1(db::kDataBase), RelatorioExpedicao::SqlFamilias());
        fam.exec();
        QStringList familias;
        while (fam.next()) familias << fam.value(0).toString();
        // Sorted here so that the comparison depends on which families are offered and not on the
        // order the query returns them in.
        familias.sort();
        QCOMPARE(familias, (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
        // The memo already ends in a line break. The new code must follow on the next line without
        // a blank one between them.
        QCOMPARE(RelatorioExpedicao::Acrescenta(QStringLiteral("10\n"), {QStringLiteral("20")}),
                 QStringLiteral("10\n20"));
    }
};

// Generates the main function, which creates the Qt application and runs the private slots. The
// include below is needed because the Q_OBJECT class lives in a source file and not in a header.
QTEST_MAIN(TstRelatorioExpedicao)
#include "tst_relatorio_expedicao.moc"
