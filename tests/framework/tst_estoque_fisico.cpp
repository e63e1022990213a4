// The physical stock consultation against the demo database: which boxes count (cancelled,
// shipped, labelled after the base date, gone out before it, other warehouse or product do not),
// the grouping by cold room, address, production day and SIF with their defaults, the order,
// the totals, the title-click sorting and the window's header.

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QtTest>

#include "base/EstoqueFisico.h"
#include "base/Formatacao.h"
#include "base/U_VORTA.h"
#include "detail/SessaoDetalhe.h"
#include "detail/janelas/TF_ExpedicaoNovoDetalhe.h"
#include "framework/ConsultaEstoqueFisico.h"
#include "modulo/Modulo.h"
#include "support/BancoTeste.h"
#include "support/ContextoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;

namespace {
// Noon on purpose: the fixture puts movements on both sides of it, EF09 being produced at 12:00:01
// on this same day, one second too late. A comparison by day alone would let that box in.
const QDateTime kDataBase(QDate(2026, 3, 10), QTime(12, 0));
constexpr qint64 kAlmoxarifado = 11;
constexpr qint64 kProduto = 990001;

// The part of a result row that the test compares. SIF is left out because the fixture gives 100
// to all its boxes, so it cannot split a group here.
struct LinhaEstoque {
    QString camara;
    QString endereco;
    QDate producao;
    int caixas;
    double kg;
};

// Reads the open dataset in the order the query returned it, so comparing the list also checks the
// sort order.
QList<LinhaEstoque> linhas(const EstoqueFisico& e) {
    QList<LinhaEstoque> r;
    DataSetEdicao* q = e.Q_EstoqueFisico;
    // Columns are looked up by name, which keeps the helper independent of their position. A name
    // the query does not return gives -1.
    const auto col = [q](const char* nome) {
        return static_cast<int>(q->colunas().indexOf(QString::fromLatin1(nome)));
    };
    for (int i = 0; i < q->quantidade(); ++i) {
        r << LinhaEstoque{
            q->valor(i, col("camara")).toString(), q->valor(i, col("endereco")).toString(),
            q->valor(i, col("data_producao")).toDate(), q->valor(i, col("qtde_cx")).toInt(),
            q->valor(i, col("qtde_kg")).toDouble()};
    }
    return r;
}
}  // namespace

// The slots share one demo database filled once in initTestCase. They only read the boxes;
// botaoDoDetalhe also writes the default warehouse of company 1. The first two slots drive
// EstoqueFisico directly, the last two go through the windows.
class TstEstoqueFisico : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;

private slots:
    // Products go in first, then the shipment records, then the boxes that refer to both by id.
    // The warehouses, addresses and order item 50211 are not inserted here, so the Demo model has
    // to supply them.
    void initTestCase() {
        banco = new BancoTeste(BancoTeste::Modelo::Demo);
        banco->prepararModulo();
        banco->admin(QStringLiteral(
            "insert into vorta_ven.produto (sequencial_produto, codigo_produto, descricao) values "
            "(990001, 990001, 'PRODUTO ESTOQUE TESTE'), (990002, 990002, 'PRODUTO SEM ESTOQUE')"));
        // Two departures around the base date: 990001 left on the 9th, before it, and 990002 on
        // the 12th, after it. EF10 and EF11 point to them, so on the 10th EF10 is gone and EF11 is
        // still in stock.
        banco->admin(QStringLiteral(
            "insert into vorta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, "
            "numero_caixa, sequencial_produto, data_movimentacao) values "
            "(990001, 50211, 'EF10', 990001, '2026-03-09 10:00'), "
            "(990002, 50211, 'EF11', 990001, '2026-03-12 10:00')"));
        // numero_caixa, produto, peso, producao, impressa, expedido, cancelado, almoxarifado,
        // endereco, sif, booking
        banco->admin(QStringLiteral(
            "insert into vorta_pcp.lote_entrada (numero_caixa, sequencial_produto, peso, "
            "data_producao, data_impressa, expedido, cancelado, codigo_almoxarifado, "
            "id_endereco_almoxarifado, codigo_sif, id_item_pedido_lote) values "
            "('EF01', 990001, 10.5, '2026-03-01 08:00', '2026-03-01 09:00', 0, 0, 11, 1101, 100, "
            "null), "
            "('EF02', 990001, 11.25, '2026-03-01 15:00', null, 0, 0, 11, 1101, 100, null), "
            "('EF03', 990001, 9.0, '2026-03-02 08:00', null, 0, 0, 11, 1101, 100, null), "
            "('EF04', 990001, 12.0, '2026-03-01 08:00', null, 0, 0, 11, 1102, 100, null), "
            "('EF05', 990001, 5.0, '2026-03-03 08:00', null, 0, 0, 11, null, 100, null), "
            "('EF06', 990001, 100, '2026-03-01 08:00', null, 0, 1, 11, 1101, 100, null), "
            "('EF07', 990001, 100, '2026-03-01 08:00', null, 1, 0, 11, 1101, 100, null), "
            "('EF08', 990001, 100, '2026-03-01 08:00', '2026-03-11 08:00', 0, 0, 11, 1101, 100, "
            "null), "
            "('EF09', 990001, 100, '2026-03-10 12:00:01', null, 0, 0, 11, 1101, 100, null), "
            "('EF10', 990001, 100, '2026-03-02 08:00', null, 0, 0, 11, 1101, 100, 990001), "
            "('EF11', 990001, 7.0, '2026-03-02 09:00', null, 0, 0, 11, 1101, 100, 990002), "
            "('EF12', 990001, 100, '2026-03-01 08:00', null, 0, 0, 12, null, 100, null), "
            "('EF13', 101, 100, '2026-03-01 08:00', null, 0, 0, 11, 1101, 100, null)"));
    }
    // The module was prepared from banco, so it is shut down before the fixture is deleted.
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }

    // Six boxes survive: EF01 to EF05 and EF11. Those that must not count at this base date weigh
    // 100 kg, far more than the others, so one slipping in would show in the weight as well as in
    // the count.
    void linhasETotais() {
        EstoqueFisico e;
        e.abrir(kDataBase, kAlmoxarifado, kProduto);
        const QList<LinhaEstoque> r = linhas(e);
        const QString camara = QStringLiteral("CAMARA 01 - RESFRIADOS");
        // Row one is EF01 + EF02 (10.5 + 11.25 = 21.75), made at 08:00 and 15:00 of the same day,
        // so the time does not split the group. Row two is EF03 + EF11 (9 + 7 = 16). EF05 has no
        // address and falls under NENHUMA / NENHUM, sorted last.
        const QList<LinhaEstoque> esperadas{
            {camara, QStringLiteral("RUA A - PORTA PALETE 01"), QDate(2026, 3, 1), 2, 21.75},
            {camara, QStringLiteral("RUA A - PORTA PALETE 01"), QDate(2026, 3, 2), 2, 16.0},
            {camara, QStringLiteral("RUA A - PORTA PALETE 02"), QDate(2026, 3, 1), 1, 12.0},
            {QStringLiteral("NENHUMA"), QStringLiteral("NENHUM"), QDate(2026, 3, 3), 1, 5.0}};
        // QCOMPARE leaves the function on failure, so the loop below never indexes past the
        // shorter list.
        QCOMPARE(r.size(), esperadas.size());
        for (int i = 0; i < r.size(); ++i) {
            QCOMPARE(r[i].camara, esperadas[i].camara);
            QCOMPARE(r[i].endereco, esperadas[i].endereco);
            QCOMPARE(r[i].producao, esperadas[i].producao);
            QCOMPARE(r[i].caixas, esperadas[i].caixas);
            QCOMPARE(r[i].kg, esperadas[i].kg);
        }
        QCOMPARE(e.totalCaixas(), 6);
        // 21.75 + 16 + 12 + 5, the sum of the four groups.
        QCOMPARE(e.totalKg(), 54.75);
        QCOMPARE(e.almoxarifado(), QStringLiteral("11 - ESTOQUE PRODUTO ACABADO RESFRIADO"));
        QCOMPARE(e.produto(), QStringLiteral("990001 - PRODUTO ESTOQUE TESTE"));
        // The time of the base date takes part in the selection, but what is shown and returned is
        // the day.
        QCOMPARE(e.dataBase(), kDataBase.date());
        QCOMPARE(e.Q_EstoqueFisico
                     ->valor(0, e.Q_EstoqueFisico->colunas().indexOf(QStringLiteral("data_base")))
                     .toDate(),
                 kDataBase.date());

        // A day earlier: the boxes labelled on the 10th are not there yet, the one that left on
        // the 9th still is (it left after that base date).
        e.abrir(QDateTime(QDate(2026, 3, 9), QTime(8, 0)), kAlmoxarifado, kProduto);
        // Opening the same object again replaces the earlier totals instead of adding to them: 6 +
        // 1 = 7 boxes, the extra one being EF10 with its 100 kg.
        QCOMPARE(e.totalCaixas(), 7);
        QCOMPARE(e.totalKg(), 154.75);
    }

    // With no rows the totals must be zero and the product and warehouse captions must still be
    // filled, so those cannot be taken from the result rows.
    void semEstoque() {
        EstoqueFisico e;
        e.abrir(kDataBase, kAlmoxarifado, 990002);
        QCOMPARE(e.Q_EstoqueFisico->quantidade(), 0);
        QCOMPARE(e.totalCaixas(), 0);
        QCOMPARE(e.totalKg(), 0.0);
        QCOMPARE(e.produto(), QStringLiteral("990002 - PRODUTO SEM ESTOQUE"));
        QCOMPARE(e.almoxarifado(), QStringLiteral("11 - ESTOQUE PRODUTO ACABADO RESFRIADO"));
    }

    // The window: header, the six columns with their titles, totals, title-click sorting.
    void janela() {
        // The three inputs are set before show(), because showing the window is what runs the
        // query and fills the labels; no other call loads it.
        TF_ConsultaEstoqueFisico w;
        w.dData_Base = kDataBase;
        w.nAlmoxarifado = kAlmoxarifado;
        w.nProduto = kProduto;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Consulta Estoque Físico"));
        QCOMPARE(w.L_Almoxarifado->text(),
                 QStringLiteral("11 - ESTOQUE PRODUTO ACABADO RESFRIADO"));
        QCOMPARE(w.L_Produto->text(), QStringLiteral("990001 - PRODUTO ESTOQUE TESTE"));
        QCOMPARE(w.L_DataBase->text(), QStringLiteral("10/03/2026"));
        QCOMPARE(w.L_TotalCX->text(), FormataNumero(6, QStringLiteral("#####")));
        QCOMPARE(w.L_TotalKG->text(), FormataNumero(54.75, QStringLiteral("##,###,##0.000")));
        QStringList visiveis;
        // Hidden columns are skipped, so the list holds what the user sees, in model order.
        for (int c = 0; c < w.Grade->model()->columnCount(); ++c)
            if (!w.Grade->isColumnHidden(c))
                visiveis << w.Grade->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(visiveis, (QStringList{QStringLiteral("Câmara"), QStringLiteral("Endereço"),
                                        QStringLiteral("Data Produção"), QStringLiteral("SIF"),
                                        QStringLiteral("CX"), QStringLiteral("KG")}));

        const int kg =
            static_cast<int>(w.Q_EstoqueFisico->colunas().indexOf(QStringLiteral("qtde_kg")));
        // The signal is emitted directly in place of a mouse click. The dataset's column index
        // serves as the header section, which holds as long as the grid model keeps the dataset's
        // column order.
        emit w.Grade->horizontalHeader()->sectionClicked(kg);
        QList<double> pesos;
        for (int i = 0; i < w.Q_EstoqueFisico->quantidade(); ++i)
            pesos << w.Q_EstoqueFisico->valor(i, kg).toDouble();
        // Ascending weight is the exact reverse of the default order (21.75, 16, 12, 5), so an
        // ignored click could not pass.
        QCOMPARE(pesos, (QList<double>{5.0, 12.0, 16.0, 21.75}));
        QVERIFY(w.Q_EstoqueFisico->sql().endsWith(QStringLiteral("ORDER BY \"qtde_kg\"")));
        // The column name ends up inside the ORDER BY, so text that is not one of the columns is
        // refused rather than quoted and run.
        QVERIFY(!w.OrdenaPor(QStringLiteral("qtde_kg; drop table x")));
        QCOMPARE(w.L_TotalCX->text(), FormataNumero(6, QStringLiteral("#####")));
    }

    // "Estoque &Físico" of the detail window: the product of the product field, the company's
    // default warehouse and the server's time.
    void botaoDoDetalhe() {
        banco->admin(QStringLiteral(
            "update vorta_ven.parametros set almoxarifado_padrao = 11 where codigo_empresa = 1"));
        // The window takes its surroundings from this context; shipment 1002 is the one it opens.
        ContextoTeste contexto;
        contexto.romaneioAtual = 1002;
        InteracaoRoteirizada roteiro;
        // Values no real record has: if the stock window never opens, the comparisons at the end
        // fail.
        qint64 almoxarifado = -1;
        qint64 produto = -1;
        QDateTime base;
        QString produtoMostrado;
        // Runs in place of the modal loop when a dialog is about to be shown. It copies out what
        // the caller set, then calls show() so that the product label is loaded before it is read.
        roteiro.aoExibir = [&](QDialog& d) {
            if (auto* c = qobject_cast<TF_ConsultaEstoqueFisico*>(&d)) {
                almoxarifado = c->nAlmoxarifado;
                produto = c->nProduto;
                base = c->dData_Base;
                c->show();
                produtoMostrado = c->L_Produto->text();
            }
            return int(QDialog::Rejected);
        };
        TF_ExpedicaoNovoDetalhe janela(&contexto);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // Forgets windows recorded while the detail window opened, so the check below sees just
        // the one the button brings up.
        roteiro.janelas.clear();
        {
            // The screen state is edited as a copy and handed back through defineTela; changing
            // the copy alone would not reach the session.
            TelaDetalhe tela = janela.Sessao()->tela();
            tela.codigo.produtoCodigo = QStringLiteral("990001");
            janela.Sessao()->defineTela(tela);
        }
        // Both ends of the interval come from the server clock, as the base date must, so a test
        // machine with a different time does not disturb the check.
        const QDateTime antes = DataHoraServidor();
        janela.B_EstoqueFisico->trigger();
        QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Consulta Estoque Físico")});
        QCOMPARE(almoxarifado, kAlmoxarifado);
        QCOMPARE(produto, kProduto);
        QVERIFY(base >= antes && base <= DataHoraServidor());
        QCOMPARE(produtoMostrado, QStringLiteral("990001 - PRODUTO ESTOQUE TESTE"));
    }
};

// QTEST_MAIN supplies the QApplication the widgets need. The .moc include follows because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstEstoqueFisico)
#include "tst_estoque_fisico.moc"
