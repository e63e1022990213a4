// The shipment load list against a real database: its state rules and filters, the checks
// before the detail of a load opens, sorting, and the window's buttons and colours.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "PeerSefaz.h"
#include "ServidorHttp.h"
#include "base/U_VORTA.h"
#include "base/janelas/VerificacaoUsuario.h"
#include "db/Query.h"
#include "integrations/janelas/ConsultaClienteSefaz.h"
#include "loads/ListaRomaneios.h"
#include "loads/janelas/DialogosExpedicao.h"
#include "loads/janelas/TF_ExpedicaoNovo.h"
#include "modulo/Modulo.h"
#include "modulo/Montagem.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;
using Cor = ListaRomaneios::CorLinha;

// The refusal table of detalhesRecusados carries the expected message type in a test column, and a
// column value travels as a QVariant, so the type has to be known to Qt's metatype system. The
// macro must stand at global scope, which is why it comes before the anonymous namespace and names
// the type in full.
Q_DECLARE_METATYPE(expedicao::TipoMensagem)

namespace {

// The fixture's reference day: loads lie between D - 6 and D.
const QDate D(2026, 3, 10);

// Yields a port number on which nothing listens: the system assigns a free one, it is noted, and
// the socket is closed again. A connection to it is then refused at once, which semFuncionario
// uses to make the registry unreachable without waiting for a timeout.
quint16 portaFechada() {
    QTcpServer s;
    // With no port given, listen() asks for port 0, and the system picks a free one; the real
    // number is known only afterwards, through serverPort().
    s.listen(QHostAddress::LocalHost);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

// Load numbers in the order the list holds them, so a comparison checks both content and sorting.
// Cells are read by row and column index, without asking the list to move its current row. A
// closed list gives an empty result, the same as an open one without rows; tests that need the
// difference ask ativo() themselves.
QList<qlonglong> numeros(const ListaRomaneios& l) {
    QList<qlonglong> r;
    const DataSetEdicao& d = l.Q_Romaneio();
    if (!d.ativo()) return r;
    // The column's position is looked up once, before the loop. The pointer from coluna() is
    // dereferenced unchecked, so the list's query has to keep a column of this name.
    const int c =
        static_cast<int>(d.colunas().indexOf(*d.coluna(QStringLiteral("SEQUENCIAL_ROMANEIO"))));
    for (int i = 0; i < d.quantidade(); ++i) r << d.valor(i, c).toLongLong();
    return r;
}

// Shared by the refusal table and by janela, and compared character for character with what the
// list shows. A change of wording in the program has to be repeated here exactly.
const QString kSemLiberacao = QStringLiteral(
    "Este Romaneio não está liberado para começar a Expedir! Efeturar a liberação para Expedição "
    "na tela de Cadastro Romaneio ou no cadastro de Pedido botão \"Gerar Romaneio\"!");

}  // namespace

// All tests share one database, seeded once in initTestCase, and Qt Test runs the slots in the
// order they are declared. A test that changes a row must therefore put it back, mostly through a
// scope guard set right after the change, or before its first check, so that a failing check
// cannot spoil the tests that follow. Slots ending in _data fill the table for the slot of the
// same name. Dialogs and messages are answered by an InteracaoRoteirizada on the test's stack,
// which also records what was shown.
class TstLista : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    // Answers the registry consultations inside the test process. Its port is written to
    // edoc_porta, which is how the program finds it.
    sim::ServidorHttp servidor;
    // Supplies the handler that servidor runs and decides, by taxpayer number, whether a customer
    // is reported as enabled. clienteBloqueado switches one customer off here and on again.
    sim::PeerSefaz peer;
    // The station's name as the program itself reports it. The scale row is seeded under it, and
    // one refusal message quotes it.
    QString estacao;

    // A list as the window opens it, over D - 5 .. D.
    std::unique_ptr<ListaRomaneios> abrirLista(bool pendente = true, bool processo = true,
                                               bool concluido = false) {
        // The order matters: the settings and the companies are read first, then company 1 is
        // chosen and the filter filled, and only then does the refresh run with all of them. Tests
        // that change a configuration row do it before calling this, because the settings are read
        // here.
        auto l = std::make_unique<ListaRomaneios>();
        montarListaRomaneios(*l);
        l->LeConfiguracoes();
        l->AbrirEmpresas();
        l->SelecionaEmpresa(1);
        l->filtro.dataInicial = D.addDays(-5);
        l->filtro.dataFinal = D;
        l->filtro.pendente = pendente;
        l->filtro.processo = processo;
        l->filtro.concluido = concluido;
        l->AtualizaRomaneio();
        return l;
    }
    // Counts the log rows of one load. The refusal tests expect 0, and detalhesAbertos expects 1
    // even after opening the same load twice.
    qlonglong linhasLog(int romaneio) {
        return valor(QStringLiteral("select count(*) from vorta_ven.romaneio_log where "
                                    "sequencial_romaneio = :R"),
                     {{QStringLiteral("R"), romaneio}})
            .toLongLong();
    }

private slots:
    void initTestCase() {
        banco = new BancoTeste;
        banco->prepararModulo();
        estacao = NomeEstacao();
        QVERIFY(servidor.iniciar());
        // The server is already running here, but no consultation is made before the first test,
        // so the handler is in place in time.
        servidor.definirTratador(peer.tratador());
        // This date replaces every %1 in the script below, which keeps the rows tied to D. Load
        // 103, for example, is dated '%1' - 1 + time '10:00', that is D - 1 at ten o'clock.
        const QString d = D.toString(Qt::ISODate);
        // Each load stands for one case. 101 has no orders, 102 is fully billed, 103 untouched,
        // 104 has one box read and 105 is partly shipped. 106 has a seal, 107 is cancelled, 108
        // has an order marked 'B', 109 has place 'X' and 111 belongs to company 2. 110, 114 and
        // 115 sit at the edges of the date range. 112 is not released, 113 (place 'M') serves the
        // weighing checks and 116 the registry consultation. Changing a row here shifts the
        // expected lists and counts of several tests.
        banco->admin(
            QStringLiteral(
                "insert into vorta_fis.empresa (codigo_empresa, razao_social, cgc) values "
                "(1, 'Frigorífico Vale do Boi Ltda', '11222333000181'), (2, 'Frigorífico Serra "
                "Azul S.A.', null),"
                "(3, 'Charqueada Fechada Ltda', null);"
                "insert into vorta.permissao_usuario_empresa (username, codigo_empresa) values "
                "('EXPEDICAO_TESTE', 2), ('EXPEDICAO_TESTE', 1);"
                "insert into vorta.config_vorta (forma_faturamento) values ('R');"
                "insert into vorta_ven.parametros (codigo_empresa, peso_maximo_balancao, "
                "peso_minimo_balancao) "
                "values (1, 500, 300);"
                "insert into vorta_pcp.parametros (codigo_empresa, expedicao, estorno_expedicao, "
                "tp_mov_expedicao_ajuste_saida, tp_mov_expedicao_ajuste_entda) values (1, 1, 2, 3, "
                "4);"
                "insert into vorta_nfe.parametros (codigo_empresa, edoc_host, edoc_grupo, "
                "edoc_usuario, edoc_senha) "
                "values (1, '127.0.0.1', 'FRIGO', 'edoc', 'senha');"
                "insert into vorta_fin.representante (codigo_representante, nome, nome_fantasia) "
                "values "
                "(1, 'REPRESENTANTE UM', 'VENDEDOR NORTE'), (2, 'REPRESENTANTE DOIS', 'VENDEDOR "
                "SUL');"
                "insert into vorta_fin.cliente (codigo_cliente, razao_social, cgc, uf, "
                "tipo_pessoa, inscricao_estadual) values "
                "(401, 'SUPERMERCADOS BOA COMPRA LTDA', '12736458000192', 'SP', 'J', "
                "'110482736115'),"
                "(402, 'CASA DE CARNES SAO JORGE LTDA', '71092846000147', 'MT', 'J', '133720518');"
                "insert into vorta_ven.categoria_pedido (sequencial_categoria_pedido, descricao, "
                "obriga_conferencia_pesagem, consulta_sit_cliente_sefaz) values "
                "(1, 'VENDA', 0, 0), (2, 'VENDA PESADA', 1, 0), (3, 'VENDA CONSULTADA', 0, 1);"
                "insert into vorta_ven.produto (sequencial_produto, codigo_produto, descricao) "
                "values (1, 1001, 'PICANHA');"
                "insert into vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, "
                "situacao_romaneio, "
                "local_expedicao, expedido, numero_lacre) values "
                "(101, 1, date '%1' + time '08:00', 'A', 'L', 1, null),"
                "(102, 1, date '%1' + time '09:00', 'A', 'L', 1, null),"
                "(103, 1, date '%1' - 1 + time '10:00', 'A', 'L', 1, null),"
                "(104, 1, date '%1' - 1 + time '11:00', 'A', 'L', 1, null),"
                "(105, 1, date '%1' - 2 + time '12:00', 'A', 'L', 1, null),"
                "(106, 1, date '%1' - 2 + time '13:00', 'A', 'L', 1, 'LACRE-106'),"
                "(107, 1, date '%1' - 3 + time '08:00', 'C', 'L', 1, null),"
                "(108, 1, date '%1' - 3 + time '09:00', 'A', 'L', 1, null),"
                "(109, 1, date '%1' - 3 + time '10:00', 'A', 'X', 1, null),"
                "(110, 1, date '%1' + time '23:59:59', 'A', 'L', 1, null),"
                "(111, 2, date '%1' + time '08:00', 'A', 'L', 1, null),"
                "(112, 1, date '%1' - 4 + time '08:00', 'A', 'L', 0, null),"
                "(113, 1, date '%1' - 4 + time '09:00', 'A', 'M', 1, null),"
                "(114, 1, date '%1' - 5, 'A', 'L', 1, null),"
                "(115, 1, date '%1' - 6 + time '23:59:59', 'A', 'L', 1, null),"
                "(116, 1, date '%1' - 4 + time '10:00', 'A', 'L', 1, null);"
                "insert into vorta_ven.pedido (sequencial_pedido, sequencial_romaneio, "
                "codigo_empresa, situacao, "
                "situacao_sintegra, expedido, codigo_representante, codigo_cliente, "
                "sequencial_categoria_pedido) values "
                "(1021, 102, 1, 'F', null, 1, 1, 401, 1), (1022, 102, 1, 'F', null, 1, 1, 401, 1),"
                "(1031, 103, 1, 'A', null, 0, 2, 401, 1),"
                "(1041, 104, 1, 'A', null, 0, 1, 401, 1),"
                "(1051, 105, 1, 'A', null, 0, 1, 401, 1), (1052, 105, 1, 'A', null, 0, 2, 401, 1),"
                "(1053, 105, 1, 'C', null, 0, 2, 401, 1),"
                "(1061, 106, 1, 'A', null, 1, 1, 401, 1),"
                "(1081, 108, 1, 'A', 'B', 0, 1, 401, 1),"
                "(1101, 110, 1, 'A', null, 0, 1, 401, 1),"
                "(1121, 112, 1, 'A', null, 0, 1, 401, 1),"
                "(1131, 113, 1, 'A', null, 0, 1, 401, 2),"
                "(1141, 114, 1, 'A', null, 0, 1, 401, 1),"
                "(1161, 116, 1, 'A', null, 0, 1, 402, 3);"
                "insert into vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
                "sequencial_produto, expedido) values "
                "(10211, 1021, 1, 0), (10221, 1022, 1, 1), (10311, 1031, 1, 0), (10411, 1041, 1, "
                "0),"
                "(10511, 1051, 1, 1), (10521, 1052, 1, 0), (10611, 1061, 1, 1), (10811, 1081, 1, "
                "0),"
                "(11011, 1101, 1, 0), (11211, 1121, 1, 0), (11311, 1131, 1, 0), (11411, 1141, 1, "
                "0),"
                "(11611, 1161, 1, 0);"
                "insert into vorta_ven.item_pedido_lote (sequencial_item_pedido, numero_caixa, "
                "peso) values "
                "(10411, '900001', 20), (10511, '900002', 21), (10511, '900003', 22);"
                "insert into vorta_pec.pesagem (id_pesagem, codigo_empresa, data_criacao, tara, "
                "placa) values "
                "(501, 1, localtimestamp(0), 9000, 'TST 1A23'), (502, 1, localtimestamp(0), 9000, "
                "'TST 2B34'),"
                "(503, 1, localtimestamp(0), 9000, 'TST 3C45');"
                "insert into vorta_pec.pesagem_item (id_pesagem, peso_saida, peso_entrada, "
                "justificativa) values "
                "(501, 9100, 9000, null), (501, 9800, 0, null),"
                "(502, 10000, 9000, '   '),"
                "(503, 10000, 9000, null);"
                "insert into vorta_fro.tipo_frota (id_tipo_frota, descricao, "
                "peso_maximo_frota_balancao, "
                "peso_minimo_frota_balancao) values (1, 'BITREM', 2000, 2000);"
                "insert into vorta_fro.equipamento (codigo_equipamento, descricao, numero_placa, "
                "id_tipo_frota) "
                "values (1, 'BITREM 01', 'TST 3C45', 1);")
                .arg(d));
        // The scale row is inserted apart from the script because the station's name is passed as
        // a bound value. It is stored in upper case, and estacaoEmOutraCaixa later turns it to
        // lower case.
        banco->admin(
            QStringLiteral(
                "insert into vorta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, "
                "estacao, porta_impressora_1) values (1, 1, ?, 'COM3')"),
            {estacao.toUpper()});
        // This can run only now: the port exists once the server has started, and the row to
        // update was inserted by the script above.
        banco->admin(QStringLiteral("update vorta_nfe.parametros set edoc_porta = ?"),
                     {QString::number(servidor.porta())});
    }
    void cleanupTestCase() {
        // The module is shut down while the test database still exists; deleting the database
        // first would take it away from under the module.
        Modulo::instancia().LibExit();
        delete banco;
    }

    // Only the companies the user may see, as "(" + two-digit code + ") " + name.
    void empresas() {
        // Company 3 exists in the table but has no permission row, so two companies are expected.
        // The permissions were inserted with 2 before 1, so finding code 1 first shows that the
        // order does not come from the insertion.
        ListaRomaneios l;
        l.AbrirEmpresas();
        QCOMPARE(l.empresas.size(), 2);
        QCOMPARE(l.empresas[0].codigo, 1);
        QCOMPARE(l.empresas[0].razaoSocial, QStringLiteral("( 01) Frigorífico Vale do Boi Ltda"));
        QCOMPARE(l.empresas[1].razaoSocial, QStringLiteral("( 02) Frigorífico Serra Azul S.A."));
        // Selecting a company outside the permitted list is refused by the return value, even
        // though the company exists.
        QVERIFY(!l.SelecionaEmpresa(3));
        QVERIFY(l.SelecionaEmpresa(2));
    }

    // Which states each combination of boxes shows; an unchecked box binds 'NADA'.
    void estados_data() {
        QTest::addColumn<bool>("pendente");
        QTest::addColumn<bool>("processo");
        QTest::addColumn<bool>("concluido");
        QTest::addColumn<QList<qlonglong>>("esperado");
        // The expected numbers run from the highest load down, not by date: 116 lies on D - 4 and
        // still comes before 110, which lies on D.
        QTest::newRow("pendente e processo")
            << true << true << false << QList<qlonglong>{116, 114, 113, 112, 110, 105, 104, 103};
        QTest::newRow("só pendente")
            << true << false << false << QList<qlonglong>{116, 114, 113, 112, 110, 103};
        // Neither load has all its items shipped, but work has begun on both: 104 has one box
        // read, and 105 has two boxes read and one of its two live orders shipped.
        QTest::newRow("só processo") << false << true << false << QList<qlonglong>{105, 104};
        // 101 counts as finished because it has no order at all, and 102 because both its orders
        // are billed, although one of its items is not marked as shipped.
        QTest::newRow("só concluído") << false << false << true << QList<qlonglong>{102, 101};
    }
    void estados() {
        QFETCH(bool, pendente);
        QFETCH(bool, processo);
        QFETCH(bool, concluido);
        QFETCH(QList<qlonglong>, esperado);
        InteracaoRoteirizada roteiro;
        auto l = abrirLista(pendente, processo, concluido);
        // The three single boxes split the loads without overlap: 6 pending and 2 in process make
        // the 8 of the combined row, and the 2 finished ones appear in neither.
        QCOMPARE(numeros(*l), esperado);
        // The box reaches the query as a bound value: its own state name when checked, NADA when
        // not. The SQL text can thus stay the same for every combination.
        QCOMPARE(l->Q_Romaneio().parametros().value(QStringLiteral("PENDENTE")).toString(),
                 pendente ? QStringLiteral("PENDENTE") : QStringLiteral("NADA"));
        QCOMPARE(l->Q_Romaneio().parametros().value(QStringLiteral("CONCLUIDO")).toString(),
                 concluido ? QStringLiteral("CONCLUIDO") : QStringLiteral("NADA"));
        // A refresh that succeeds stays silent, even when some boxes are unchecked.
        QVERIFY(roteiro.textos().isEmpty());
    }

    // The computed columns and the colour of each kind of load.
    void colunasCalculadas_data() {
        QTest::addColumn<int>("romaneio");
        QTest::addColumn<int>("pedidos");
        QTest::addColumn<int>("expedidos");
        QTest::addColumn<int>("faturados");
        QTest::addColumn<int>("temItemLote");
        QTest::addColumn<QString>("situacao");
        // The colour travels as an int, so the enum needs no metatype declaration of its own; the
        // test casts the list's answer the same way.
        QTest::addColumn<int>("cor");
        QTest::addColumn<QString>("vendedor");
        QTest::newRow("sem pedido")
            << 101 << 0 << 0 << 0 << 0 << "CONCLUIDO" << int(Cor::Verde) << QString();
        // EXPEDIDOS follows the items and not the orders' own flag. Orders 1021 and 1022 both have
        // expedido = 1, but of their items only 10221 has it, so the count is 1. FATURADOS is 2,
        // because both orders are in situation 'F', and that alone makes the load finished.
        QTest::newRow("todos faturados, item pendente")
            << 102 << 2 << 1 << 2 << 0 << "CONCLUIDO" << int(Cor::Verde) << "VENDEDOR NORTE";
        QTest::newRow("nada expedido")
            << 103 << 1 << 0 << 0 << 0 << "PENDENTE" << int(Cor::Preto) << "VENDEDOR SUL";
        // Nothing is shipped yet, but one box (900001) is linked to the item. TEM_ITEM_LOTE
        // becomes 1, and that is enough to move the load from pending to in process.
        QTest::newRow("caixas lidas")
            << 104 << 1 << 0 << 0 << 1 << "PROCESSO" << int(Cor::Azul) << "VENDEDOR NORTE";
        // Of three orders, 1053 is cancelled and is not counted, which leaves PEDIDOS = 2. Item
        // 10511 is shipped and 10521 is not, so EXPEDIDOS is 1. The two boxes of item 10511 give
        // TEM_ITEM_LOTE = 2. The live orders have different sellers, and the column shows a single
        // name, that of order 1051.
        QTest::newRow("parte expedida, cancelado fora")
            << 105 << 2 << 1 << 0 << 2 << "PROCESSO" << int(Cor::Azul) << "VENDEDOR NORTE";
    }
    void colunasCalculadas() {
        QFETCH(int, romaneio);
        QFETCH(int, pedidos);
        QFETCH(int, expedidos);
        QFETCH(int, faturados);
        QFETCH(int, temItemLote);
        QFETCH(QString, situacao);
        QFETCH(int, cor);
        QFETCH(QString, vendedor);
        // All three boxes are checked so that each load of the table is in the list, whatever its
        // state.
        auto l = abrirLista(true, true, true);
        // romaneio() reads from the current row, so the load has to be located before any column
        // is compared.
        QVERIFY(l->Q_Romaneio().localizar(romaneio));
        QCOMPARE(l->romaneio(QStringLiteral("PEDIDOS")).toInt(), pedidos);
        QCOMPARE(l->romaneio(QStringLiteral("EXPEDIDOS")).toInt(), expedidos);
        QCOMPARE(l->romaneio(QStringLiteral("FATURADOS")).toInt(), faturados);
        QCOMPARE(l->romaneio(QStringLiteral("TEM_ITEM_LOTE")).toInt(), temItemLote);
        QCOMPARE(l->romaneio(QStringLiteral("SITUACAO")).toString(), situacao);
        QCOMPARE(l->romaneio(QStringLiteral("FANTASIA_REPRESENTANTE")).toString(), vendedor);
        QCOMPARE(int(l->CorDaLinha(l->Q_Romaneio().linhaAtual())), cor);
    }

    // The date range covers whole days at both ends.
    void periodo() {
        auto l = abrirLista(true, true, true);
        QVERIFY(numeros(*l).contains(110));   // D 23:59:59
        QVERIFY(numeros(*l).contains(114));   // D - 5 00:00:00
        QVERIFY(!numeros(*l).contains(115));  // D - 6 23:59:59
        // A changed filter has no effect by itself; the rows change with the next refresh. With
        // the end at D - 1, loads 110 and 101, both on D, must go, while 103, at ten o'clock on D
        // - 1, must stay, because the last day counts in full.
        l->filtro.dataFinal = D.addDays(-1);
        l->AtualizaRomaneio();
        QVERIFY(!numeros(*l).contains(110));
        QVERIFY(!numeros(*l).contains(101));
        QVERIFY(numeros(*l).contains(103));
    }

    // Billing by order keeps sealed loads; billing by load drops them. Other companies,
    // cancelled loads, orders blocked in the registry and other shipping places never show.
    void formaFaturamento() {
        // This list is built while the configuration says 'R', the value seeded. It has to be
        // opened before the update below, since each list takes the billing form when it is
        // opened.
        auto porCarga = abrirLista(true, true, true);
        QVERIFY(!numeros(*porCarga).contains(106));
        QVERIFY(porCarga->fechamentoVisivel);
        banco->admin(QStringLiteral("update vorta.config_vorta set forma_faturamento = 'P'"));
        auto porPedido = abrirLista(true, true, true);
        // The value goes back before the first check on the second list. That list has already
        // read 'P', so the checks still see billing by order, and a failing one leaves the
        // configuration as the other tests expect it.
        banco->admin(QStringLiteral("update vorta.config_vorta set forma_faturamento = 'R'"));
        QVERIFY(numeros(*porPedido).contains(106));
        QVERIFY(!porPedido->fechamentoVisivel);
        // Each load is left out for a reason of its own: 107 is cancelled, 108 has a blocked
        // order, 109 has another shipping place, 111 another company and 115 ends one second
        // before the range begins. Without 106 among them, the loop shows that only the seal rule
        // depends on the billing form.
        for (qlonglong fora : {107, 108, 109, 111, 115})
            QVERIFY2(!numeros(*porPedido).contains(fora), qPrintable(QString::number(fora)));
    }

    // The three refusals of a refresh; two of them close the list.
    void atualizacaoRecusada() {
        InteracaoRoteirizada roteiro;
        auto l = abrirLista();
        // The list was open after abrirLista. Refusing for lack of a state has to close it, so
        // that rows of an earlier filter do not remain beside boxes that no longer match them.
        l->filtro.pendente = l->filtro.processo = l->filtro.concluido = false;
        QCOMPARE(l->AtualizaRomaneio(), ListaRomaneios::ResultadoAtualizacao::SemEstado);
        QVERIFY(!l->Q_Romaneio().ativo());
        l->filtro.pendente = true;
        l->filtro.dataInicial = D;
        l->filtro.dataFinal = D.addDays(-1);
        // The inverted range is refused twice on purpose: the message must come again at each
        // attempt, which is why it stands twice in the expected list below.
        l->AtualizaRomaneio();
        QCOMPARE(l->AtualizaRomaneio(), ListaRomaneios::ResultadoAtualizacao::DatasInvertidas);
        QVERIFY(!l->Q_Romaneio().ativo());
        // A default QDate is null. With both dates null the answer must be the one for missing
        // dates and not the one for an inverted range.
        l->filtro.dataInicial = l->filtro.dataFinal = QDate();
        QCOMPARE(l->AtualizaRomaneio(), ListaRomaneios::ResultadoAtualizacao::SemDatas);
        // The messages are compared as one ordered list: one for the states, two for the inverted
        // dates and one for the missing dates. An additional message anywhere would fail the
        // comparison.
        QCOMPARE(
            roteiro.textos(),
            (QStringList{QStringLiteral("Selecione uma opção (Pendente,Em Processo,Concluído)!"),
                         QStringLiteral("Data inicial não pode ser maior que a final !"),
                         QStringLiteral("Data inicial não pode ser maior que a final !"),
                         QStringLiteral("Data Inicial e Data Final não podem ser nulas !")}));
        for (const auto& m : roteiro.mensagens) QCOMPARE(m.tipo, TipoMensagem::Erro);
    }

    // Sorting accepts only the list's own columns, is always ascending and stays for later
    // refreshes; a hostile name runs nothing.
    void ordenacao() {
        auto l = abrirLista();
        // The same column is asked for twice in different case. The second request has to replace
        // the first clause, so the marker comment occurs once in the SQL, and the name ends up in
        // lower case inside quotes with no direction after it.
        QVERIFY(l->OrdenaPorColuna(QStringLiteral("PEDIDOS")));
        QVERIFY(l->OrdenaPorColuna(QStringLiteral("pedidos")));
        QCOMPARE(l->Q_Romaneio().sql().count(QStringLiteral("/* Clausula ORDER BY */")), 1);
        QVERIFY(l->Q_Romaneio().sql().endsWith(QStringLiteral("ORDER BY \"pedidos\"")));
        // The refresh runs the query again, and the sort chosen before must still be in it.
        l->AtualizaRomaneio();
        const QList<qlonglong> ordem = numeros(*l);
        QCOMPARE(ordem.size(), 8);
        // Starts below any possible count, so the first row passes. Equal neighbours are allowed,
        // since most of these loads have exactly one order.
        qlonglong anterior = -1;
        for (int i = 0; i < l->Q_Romaneio().quantidade(); ++i) {
            // romaneio() takes its value from the current row, so the loop has to move the list
            // along instead of reading by index.
            l->Q_Romaneio().irPara(i);
            const qlonglong p = l->romaneio(QStringLiteral("PEDIDOS")).toLongLong();
            QVERIFY(p >= anterior);
            anterior = p;
        }

        const QString antes = l->Q_Romaneio().sql();
        // The counter of executed queries is noted before the refused names are tried. If it is
        // unchanged afterwards, the names were turned down without asking the database at all.
        const quint64 contador = db::Query::contador();
        for (const QString& hostil :
             {QStringLiteral("pedidos\"; drop table vorta_ven.romaneio; --"),
              QStringLiteral("1; select pg_sleep(5)"), QStringLiteral("nao_existe"),
              QStringLiteral("(select 1)")}) {
            // The four names are a quote inside the name, a second statement, a plain name the
            // list does not have, and an expression. Each must be refused with the SQL text
            // unchanged and the list still open.
            QVERIFY2(!l->OrdenaPorColuna(hostil), qPrintable(hostil));
        }
        QCOMPARE(l->Q_Romaneio().sql(), antes);
        QCOMPARE(db::Query::contador(), contador);
        QVERIFY(l->Q_Romaneio().ativo());
    }

    // Every refusal of "&Detalhes" shows its exact message, and the load's log is not written.
    void detalhesRecusados_data() {
        QTest::addColumn<int>("romaneio");
        // Each row brings its own SQL: preparo creates the situation before the list is opened,
        // and desfaz takes it back when the row ends. Both may be empty. placa is what gets typed
        // into the plate dialog, for the rows that reach it.
        QTest::addColumn<QString>("preparo");
        QTest::addColumn<QString>("desfaz");
        QTest::addColumn<QString>("placa");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<TipoMensagem>("tipo");
        // Switches on-line stock on and empties one production parameter, whose column name fills
        // the %1. Only one is emptied at a time, so that each row meets its own message.
        const QString pcp = QStringLiteral(
            "update vorta.config_vorta set estoque_on_line = 1;"
            "update vorta_pcp.parametros set %1 = null");
        // Restores the values of the seed for every row of this group, whichever one was changed.
        // It ends without a semicolon, so a row that adds a statement has to begin it with one.
        const QString desfazPcp = QStringLiteral(
            "update vorta.config_vorta set estoque_on_line = 0, versao_controle_estoque = 1;"
            "update vorta_ven.parametros set confirma_peso_expedicao_tendal = 0;"
            "update vorta_pcp.parametros set expedicao = 1, estorno_expedicao = 2, "
            "tp_mov_expedicao_ajuste_saida = 3, tp_mov_expedicao_ajuste_entda = 4");
        const QString placa =
            QStringLiteral("update vorta_ven.parametros set solicita_placa_expedicao = 1");
        // Besides the setting, the weighing of load 113 is cleared, because confirming a known
        // plate can write it to the load, and the next row has to start without one.
        const QString desfazPlaca = QStringLiteral(
            "update vorta_ven.parametros set solicita_placa_expedicao = 0;"
            "update vorta_ven.romaneio set id_pesagem = null where sequencial_romaneio = 113");

        // Load 112 was seeded with expedido = 0. It needs no preparation, because the missing
        // release alone refuses it.
        QTest::newRow("não liberado") << 112 << QString() << QString() << QString() << kSemLiberacao
                                      << TipoMensagem::Informacao;
        // The scale row is moved to another station, so none is left for this one. The undo uses
        // upper(), since that is how the row was seeded, while the message quotes the name exactly
        // as the station reports it.
        QTest::newRow("sem balança")
            << 103 << QStringLiteral("update vorta_pcp.parametro_balanca set estacao = 'OUTRA'")
            << QStringLiteral("update vorta_pcp.parametro_balanca set estacao = upper('%1')")
                   .arg(estacao)
            << QString()
            << QStringLiteral(
                   "A balança não está parametrizada para a estação \"%1\".\rAcesse o programa "
                   "\"Parâmetros de Produção\" e cadastre a balança dessa estação para continuar.")
                   .arg(estacao)
            << TipoMensagem::Aviso;
        // The parameter row is handed to company 2, which leaves company 1 without any. Here the
        // check is reached through versao_controle_estoque = 2, where the rows after it use
        // estoque_on_line = 1.
        QTest::newRow("sem parâmetros de produção")
            << 103
            << QStringLiteral(
                   "update vorta.config_vorta set versao_controle_estoque = 2;"
                   "update vorta_pcp.parametros set codigo_empresa = 2")
            << desfazPcp + QStringLiteral(";update vorta_pcp.parametros set codigo_empresa = 1")
            << QString()
            << QStringLiteral(
                   "Para expedir/estornar o Romaneio selecionado, é necessário cadastrar os "
                   "parâmetros de produção para empresa selecionada!")
            << TipoMensagem::Aviso;
        QTest::newRow("sem saída")
            << 103 << pcp.arg(QStringLiteral("expedicao")) << desfazPcp << QString()
            << QStringLiteral(
                   "Para expedir/estornar o Romaneio selecionado, é necessário "
                   "cadastrar o parâmetro \"Saída\" no cadastro de parâmetros "
                   "produção, aba \"Estoque\" grupo \"Expedição\".")
            << TipoMensagem::Aviso;
        QTest::newRow("sem estorno")
            << 103 << pcp.arg(QStringLiteral("estorno_expedicao")) << desfazPcp << QString()
            << QStringLiteral(
                   "Para expedir/estornar o Romaneio selecionado, é necessário "
                   "cadastrar o parâmetro \"Entrada/Estorno\" no cadastro de "
                   "parâmetros produção, aba \"Estoque\" grupo \"Expedição\".")
            << TipoMensagem::Aviso;
        // The adjustment type matters only together with the weight confirmation, so the row
        // switches that on as well. The message is an information, unlike the warnings for the
        // other stock parameters.
        QTest::newRow("sem ajuste com quebra de peso")
            << 103
            << pcp.arg(QStringLiteral("tp_mov_expedicao_ajuste_entda")) +
                   QStringLiteral(
                       ";update vorta_ven.parametros set confirma_peso_expedicao_tendal = 1")
            << desfazPcp << QString()
            << QStringLiteral(
                   "Não Existe espécie de Movimentação Cadastrada nos Parâmetros da Produção aba "
                   "Estoque/Tipos de Movimento/Expedição para o controle de Quebra de Peso!")
            << TipoMensagem::Informacao;
        QTest::newRow("senha não digitada")
            << 103 << QStringLiteral("update vorta.config_vorta set solicita_senha_expedicao = 1")
            << QStringLiteral("update vorta.config_vorta set solicita_senha_expedicao = 0")
            << QString()
            << QStringLiteral(
                   "Para expedir/estornar o Romaneio selecionado, é necessário digitar a senha!")
            << TipoMensagem::Informacao;
        // No weighing was seeded for this plate. Load 113 is used for the plate rows because its
        // order belongs to category 2, the one that demands a weighing check.
        QTest::newRow("caminhão não pesado")
            << 113 << placa << desfazPlaca << QStringLiteral("XYZ9Z99")
            << QStringLiteral(
                   "Para expedir/estornar o Romaneio selecionado, é necessário pesar o Caminhão!")
            << TipoMensagem::Informacao;
        // The plate is typed without the space it is stored with and must still find weighing 501.
        // The newest item there has an entry weight of 0, so the entry counts as not weighed.
        QTest::newRow("entrada não pesada")
            << 113 << placa << desfazPlaca << QStringLiteral("TST1A23")
            << QStringLiteral("Atenção! Para expedir é necessário pesar a Entrada do Caminhão!")
            << TipoMensagem::Aviso;
        // Weighing 502 differs by 10000 - 9000 = 1000, more than the 500 allowed by the company's
        // parameters. Its justification consists of spaces only and must count as none.
        QTest::newRow("diferença sem justificativa")
            << 113 << placa << desfazPlaca << QStringLiteral("TST2B34")
            << QStringLiteral(
                   "Atenção! O Caminhão encontra-se com diferença de peso fora do limite de "
                   "tolerância e necessita ser liberado para prosseguimento da expedição!")
            << TipoMensagem::Aviso;
    }
    void detalhesRecusados() {
        QFETCH(int, romaneio);
        QFETCH(QString, preparo);
        QFETCH(QString, desfaz);
        QFETCH(QString, placa);
        QFETCH(QString, esperado);
        QFETCH(TipoMensagem, tipo);
        if (!preparo.isEmpty()) banco->admin(preparo);
        // The guard is set before anything can fail. Qt's check macros leave the function with a
        // plain return, which still runs the guard.
        auto desfazer = qScopeGuard([&] {
            if (!desfaz.isEmpty()) banco->admin(desfaz);
        });
        InteracaoRoteirizada roteiro;
        // Called for each dialog in place of a user. The plate dialog is filled in and confirmed
        // through its own method, so its result is the one the program gave it.
        roteiro.aoExibir = [&](QDialog& d) {
            if (auto* p = dynamic_cast<TF_ExpedicaoPlaca*>(&d)) {
                p->EditPlaca->setText(placa);
                p->Confirmar();
                return p->result();
            }
            d.reject();  // the login is cancelled
            return int(QDialog::Rejected);
        };
        auto l = abrirLista(true, true, true);
        QVERIFY(l->Q_Romaneio().localizar(romaneio));
        // False means that the detail was not opened. Together with the single message and the
        // missing log row, it shows that the checks stop at the first refusal and before anything
        // is logged.
        QVERIFY(!l->b_contarClick(nullptr));
        QCOMPARE(roteiro.textos(), QStringList{esperado});
        QCOMPARE(roteiro.mensagens[0].tipo, tipo);
        QCOMPARE(linhasLog(romaneio), 0);
        // Only for the unknown plate: no weighing was found, so none may have been linked to the
        // load. The look-up has to happen here, because the guard sets the column to null on
        // leaving.
        if (placa == QLatin1String("XYZ9Z99"))
            QVERIFY(valor(QStringLiteral("select id_pesagem from vorta_ven.romaneio where "
                                         "sequencial_romaneio = 113"))
                        .isNull());
    }

    // A load that passes every check: its log row is written once, the weighing found for the
    // plate goes to the load (the vehicle's own limits apply), and the detail is reached.
    void detalhesAbertos() {
        // Plate request and on-line stock are both switched on, so the checks that refuse in the
        // table above are run here with complete parameters and have to let the load through.
        banco->admin(
            QStringLiteral("update vorta_ven.parametros set solicita_placa_expedicao = 1;"
                           "update vorta.config_vorta set estoque_on_line = 1"));
        // Unlike the refusals, this path writes to the log and links the weighing, so the undo has
        // to remove both as well as the settings.
        auto desfazer = qScopeGuard([&] {
            banco->admin(QStringLiteral(
                "update vorta_ven.parametros set solicita_placa_expedicao = 0;"
                "update vorta.config_vorta set estoque_on_line = 0;"
                "update vorta_ven.romaneio set id_pesagem = null where sequencial_romaneio = 113;"
                "delete from vorta_ven.romaneio_log"));
        });
        InteracaoRoteirizada roteiro;
        QString placaInicial;
        roteiro.aoExibir = [&](QDialog& d) {
            auto* pp = dynamic_cast<TF_ExpedicaoPlaca*>(&d);
            // Two windows are expected in this path. Whatever is not the plate dialog is accepted
            // immediately, so the test does not enter the detail window.
            if (!pp) return int(QDialog::Accepted);  // the detail window that follows
            auto& p = *pp;
            // Taken before the field is overwritten, to keep what the dialog proposed by itself.
            // The value matters on the second opening, further down.
            placaInicial = p.Placa();
            p.EditPlaca->setText(QStringLiteral("TST3C45"));
            p.Confirmar();
            return p.result();
        };
        auto l = abrirLista();
        QVERIFY(l->Q_Romaneio().localizar(113));
        QVERIFY(l->b_contarClick(nullptr));
        // The order of the two windows shows that the plate is asked for before the detail
        // appears.
        QCOMPARE(roteiro.janelas,
                 (QStringList{QStringLiteral("Placa"), QStringLiteral("Detalhes da Expedição")}));
        QVERIFY(roteiro.textos().isEmpty());
        // Weighing 503 differs by 1000, as 502 does, but its plate belongs to a vehicle whose type
        // allows 2000. The load therefore passes where the company's limit of 500 would have
        // refused it.
        QCOMPARE(
            valor(QStringLiteral(
                      "select id_pesagem from vorta_ven.romaneio where sequencial_romaneio = 113"))
                .toInt(),
            503);
        QCOMPARE(l->romaneio(QStringLiteral("SEQUENCIAL_ROMANEIO")).toInt(), 113);  // position kept
        // The list shows the new weighing without a refresh by the test, so the opening itself has
        // to bring the row up to date.
        QCOMPARE(l->romaneio(QStringLiteral("ID_PESAGEM")).toInt(), 503);
        QCOMPARE(linhasLog(113), 1);
        QCOMPARE(valor(QStringLiteral("select usuario_inicio from vorta_ven.romaneio_log where "
                                      "sequencial_romaneio = 113"))
                     .toString(),
                 QStringLiteral("EXPEDICAO_TESTE"));
        const QDateTime inicio =
            valor(QStringLiteral("select data_inicio from vorta_ven.romaneio_log where "
                                 "sequencial_romaneio = 113"))
                .toDateTime();
        // The start is compared with the database server's clock rather than the local one, with a
        // few seconds allowed for the steps in between.
        QVERIFY(qAbs(inicio.secsTo(DataHoraServidor())) < 5);

        // Again: the weighing is offered as the plate, the log row stays as first written.
        banco->admin(QStringLiteral(
            "update vorta_ven.romaneio_log set data_inicio = timestamp '2020-01-01 00:00:00'"));
        QVERIFY(l->b_contarClick(nullptr));
        // The proposal now comes from the weighing linked to the load, so it has the stored form
        // with the space and not the text typed the first time.
        QCOMPARE(placaInicial, QStringLiteral("TST 3C45"));
        QCOMPARE(linhasLog(113), 1);
        // The start had been moved far into the past. Finding it unchanged shows that the second
        // opening did not rewrite the row, which the count of 1 alone would not tell.
        QCOMPARE(
            valor(QStringLiteral("select data_inicio from vorta_ven.romaneio_log")).toDateTime(),
            QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    }

    // Items of a weighing: the vehicle type's limits win over the sales parameters.
    void validaItem() {
        auto l = abrirLista();
        // The plate of 502 belongs to no vehicle, so the company's parameters apply: 10000 - 9000
        // = 1000 is above 500, and the item diverges.
        const auto semFrota = l->Q_ValidaItem(502);
        QCOMPARE(semFrota.size(), 1);
        QCOMPARE(semFrota[0].diferenca, 1000.0);
        QVERIFY(semFrota[0].divergente);
        // Same weights as 502, but the vehicle's type allows 2000, and 1000 stays within it.
        const auto comFrota = l->Q_ValidaItem(503);
        QVERIFY(!comFrota[0].divergente);
        // The item saved last, 9800 out and 0 in, comes first. Its plain difference would be 9800,
        // far beyond the limits, yet without an entry weight there is no difference to judge.
        const auto entrada = l->Q_ValidaItem(501);  // newest first; no entry weight: not divergent
        QCOMPARE(entrada.size(), 2);
        QCOMPARE(entrada[0].pesoSaida, 9800.0);
        QVERIFY(!entrada[0].divergente);
    }

    // A customer the registry does not enable: the consultation shows it in red, the load is
    // refused and nothing of the list is written.
    void clienteBloqueado() {
        // This number belongs to customer 402, who placed order 1161 of load 116. The order's
        // category 3 is the one that asks for the consultation.
        peer.definirHabilitado(QStringLiteral("71092846000147"), false);
        InteracaoRoteirizada roteiro;
        QStringList vermelhas;
        QString tabela;
        roteiro.aoExibir = [&](QDialog& d) {
            d.show();
            auto* resultado = d.findChild<QTextEdit*>(QStringLiteral("redtResultado"));
            // The table is complete with its closing border (the head has two of its own).
            const bool terminou = QTest::qWaitFor(
                [&] { return resultado->toPlainText().count(QStringLiteral("+--------+")) == 3; },
                5000);
            // Without a complete table the dialog is rejected and nothing is collected, so the
            // checks below fail instead of the test hanging.
            if (!terminou) return int(QDialog::Rejected);
            tabela = resultado->toPlainText();
            // The text box holds plain text only, so the colour of each line is taken from the
            // logic object behind the window.
            auto* c = qobject_cast<TF_ExpedicaoNovoConsultaClienteSefaz*>(&d);
            for (const auto& linha : c->logica().linhas)
                if (linha.cor == ConsultaClienteSefaz::Cor::Vermelho) vermelhas << linha.texto;
            // The consultation is accepted as a user would close it. The load must be refused all
            // the same, because the decision rests on the customer's situation and not on how the
            // window was closed.
            d.accept();
            return int(QDialog::Accepted);
        };
        auto l = abrirLista();
        QVERIFY(l->Q_Romaneio().localizar(116));
        QVERIFY(!l->b_contarClick(nullptr));
        // The consultation is the only window, so the detail was never reached.
        QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Consulta Cliente Sefaz")});
        QVERIFY(tabela.contains(QStringLiteral("1161")));
        QCOMPARE(vermelhas.size(), 1);
        // Order and customer stand in adjoining columns, the customer right-aligned, so the spaces
        // are part of the comparison.
        QVERIFY(vermelhas[0].contains(QStringLiteral("1161|     402-")));
        QCOMPARE(
            roteiro.textos(),
            QStringList{QStringLiteral(
                "OPERAÇÃO NÃO PERMITIDA! O Romaneio (116) possui Cliente(s) Bloqueado(s). \r402")});
        QCOMPARE(linhasLog(116), 0);
        // semFuncionario opens load 116 again and needs a customer without history. So the peer's
        // answer, the block history, the cached registration and the situation stored on the order
        // are all reset here.
        peer.definirHabilitado(QStringLiteral("71092846000147"), true);
        banco->admin(QStringLiteral(
            "delete from vorta_fin.historico_bloqueio_cliente; delete from vorta.cache_cadastro; "
            "update vorta_ven.pedido set situacao_sefaz_expedicao = null"));
    }

    // Orders the registry could not answer for: a user with no employee row may not release
    // them, and the load stays closed.
    void semFuncionario() {
        // Points the registry at a port where nobody listens. Every consultation then fails, which
        // is a different case from a customer the registry reports as not enabled.
        banco->admin(QStringLiteral("update vorta_nfe.parametros set edoc_porta = ?"),
                     {QString::number(portaFechada())});
        auto desfazer = qScopeGuard([&] {
            banco->admin(QStringLiteral("update vorta_nfe.parametros set edoc_porta = ?"),
                         {QString::number(servidor.porta())});
        });
        // A precondition and not a result: the refusal below depends on the user having no
        // employee row, so the test stops here if the fixture ever gains one.
        QVERIFY(valor(QStringLiteral("select count(*) from vorta_rh.funcionario")).toInt() == 0);
        InteracaoRoteirizada roteiro;
        // The question about releasing the load is answered with yes. The refusal then comes from
        // the missing permission and not from the user declining.
        roteiro.respostas = {true};
        auto l = abrirLista();
        QVERIFY(l->Q_Romaneio().localizar(116));
        QVERIFY(!l->b_contarClick(nullptr));
        QCOMPARE(roteiro.perguntas,
                 QStringList{QStringLiteral(
                     "Existem pedidos que não puderam ser consultados na Sefaz. Deseja "
                     "Liberar o Romaneio para Expedição?")});
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("Usuário sem permissão para Liberar Romaneio")});
        QCOMPARE(linhasLog(116), 0);
    }

    // The station's row stored in another case is the station's all the same, as the scale list
    // of the detail window reads it: its printer port and scale parameters are loaded.
    void estacaoEmOutraCaixa() {
        banco->admin(
            QStringLiteral("update vorta_pcp.parametro_balanca set estacao = lower(estacao)"));
        QTemporaryDir pasta;
        auto l = abrirLista();
        // The folder is empty, so there is no PORT.INI to supply a port, and the value has to come
        // from the scale row, which now holds the station in lower case.
        l->LePortaImpressora(pasta.path());
        const QString porta = l->configuracao(QStringLiteral("porta_impressora")).toString();
        const QString rotina = static_cast<ContextoExpedicao&>(*l)
                                   .parametroBalanca(QStringLiteral("ROTINA"))
                                   .toString();
        // Both values are already in local variables, so the row can be restored before they are
        // compared, and a failing comparison leaves nothing changed.
        banco->admin(
            QStringLiteral("update vorta_pcp.parametro_balanca set estacao = upper(estacao)"));
        QCOMPARE(porta, QStringLiteral("COM3"));
        QCOMPARE(rotina, QStringLiteral("F"));
    }

    // What the detail window reads from the list.
    void contexto() {
        QTemporaryDir pasta;
        auto l = abrirLista();
        // There is no PORT.INI in the folder yet, so the port falls back to the one in the scale
        // row.
        l->LePortaImpressora(pasta.path());
        QCOMPARE(l->configuracao(QStringLiteral("porta_impressora")).toString(),
                 QStringLiteral("COM3"));
        {
            // The inner block is needed: QSettings is certain to have written its file once it is
            // destroyed, and the list reads that file right after the block.
            QSettings ini(pasta.filePath(QStringLiteral("PORT.INI")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("F_ExpedicaoNovo/PORT"), QStringLiteral("127.0.0.1:9100"));
        }
        // Read again from the same folder, now with a file in it: the file's entry wins over the
        // database.
        l->LePortaImpressora(pasta.path());
        QCOMPARE(l->configuracao(QStringLiteral("porta_impressora")).toString(),
                 QStringLiteral("127.0.0.1:9100"));
        QVERIFY(l->Q_Romaneio().localizar(105));
        // From here on the list is used through the interface the detail window works with, so the
        // checks cover what that window can reach.
        ContextoExpedicao& c = *l;
        QCOMPARE(c.romaneio(QStringLiteral("SEQUENCIAL_ROMANEIO")).toInt(), 105);
        // Asked for in lower case, while the line above uses upper case: column names are found in
        // either.
        QCOMPARE(c.romaneio(QStringLiteral("consulta_sefaz")).toInt(), 3);
        QCOMPARE(c.parametroVenda(QStringLiteral("PESO_MAXIMO_BALANCAO")).toDouble(), 500.0);
        QCOMPARE(c.parametroBalanca(QStringLiteral("ROTINA")).toString(), QStringLiteral("F"));
        QCOMPARE(c.parametroBalanca(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")).toInt(), 0);
        QCOMPARE(c.empresa(QStringLiteral("CODIGO_EMPRESA")).toInt(), 1);
        QCOMPARE(c.configuracao(QStringLiteral("versao_controle_estoque")).toInt(), 1);
        QCOMPARE(c.configuracao(QStringLiteral("arquivo_balanca")).toString(), QString());
        // An unknown column gives a null value instead of an error, so a caller cannot tell a
        // mistyped name from an empty field.
        QVERIFY(c.romaneio(QStringLiteral("NAO_EXISTE")).isNull());
    }

    // The report takes the selected loads in list order.
    void selecaoRelatorio() {
        InteracaoRoteirizada roteiro;
        auto l = abrirLista();
        // An empty selection is refused with a message, before any clause for the report is built.
        QVERIFY(!l->SelecionaRelatorio({}));
        QCOMPARE(
            roteiro.textos(),
            QStringList{QStringLiteral("ATENÇÃO: É necessário selecionar o(s) romaneio(s) !")});
        // The rows are given out of order on purpose. The list is 116, 114, 113, 112, 110, 105,
        // 104, 103, so rows 0, 2 and 5 are 116, 113 and 105, and the clause has to follow that
        // order and not the order of selection.
        QVERIFY(l->SelecionaRelatorio({5, 0, 2}));
        QCOMPARE(l->clausula_in, QStringLiteral("116,113,105"));
    }

    // The current row, which the buttons act on, is marked in the grid (an arrow beside it and its
    // cells shaded) after every refresh and wherever it moves; the columns fit their contents,
    // "Observação" takes the room left (its whole text in the tip) and the company box shows
    // the whole name.
    void linhaAtualELarguras() {
        // Long enough that the column can hardly show it whole, which is when the tip is needed.
        const QString observacao = QStringLiteral(
            "CARREGAR PRIMEIRO OS PALETES DO CLIENTE BOA COMPRA, DEPOIS A CARGA "
            "SOLTA; CONFERIR O LACRE COM O MOTORISTA ANTES DA SAIDA DO PATIO");
        // One call with two statements and a single bound value, the remark of load 104. The
        // longer company name puts the width of the company box to the test.
        banco->admin(QStringLiteral("update vorta_ven.romaneio set observacoes = ? where "
                                    "sequencial_romaneio = 104;"
                                    "update vorta_fis.empresa set razao_social = "
                                    "'FRIGORIFICO VALE DO BOI INDUSTRIA E COMERCIO DE CARNES "
                                    "LTDA' where codigo_empresa = 1"),
                     {observacao});
        auto desfazer = qScopeGuard([&] {
            banco->admin(QStringLiteral(
                "update vorta_ven.romaneio set observacoes = null where sequencial_romaneio = 104;"
                "update vorta_fis.empresa set razao_social = 'Frigorífico Vale do Boi Ltda' where "
                "codigo_empresa = 1"));
        });
        InteracaoRoteirizada roteiro;
        TF_ExpedicaoNovo w;
        w.show();
        // Column and box widths are final only once the window is really on screen, so everything
        // measured below depends on this wait.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The window starts with a range counted back from today, which need not include the
        // fixture's loads, so both dates are set around D.
        w.AdrockDateTimeEdit1->setDate(D.addDays(-5));
        w.AdrockDateTimeEdit2->setDate(D);
        w.AtualizaRomaneio();
        // Row 2 is made current further down, so the list must have at least that many rows.
        QVERIFY(w.modelo->rowCount() > 3);
        QVERIFY(w.DBGrid1->verticalHeader()->isVisible());
        // Collects the rows that are marked, reading the arrow from the row header and the shading
        // from column 3. If one appears without the other the result is -2, which matches no row
        // and so fails every comparison.
        const auto marcadas = [&] {
            QList<int> r;
            for (int i = 0; i < w.modelo->rowCount(); ++i) {
                const bool seta =
                    !w.modelo->headerData(i, Qt::Vertical).toString().trimmed().isEmpty();
                const bool sombra = w.modelo->index(i, 3).data(Qt::BackgroundRole).isValid();
                if (seta != sombra) return QList<int>{-2};
                if (seta) r << i;
            }
            return r;
        };
        // Comparing whole lists checks two things at once: the right row is marked, and no other
        // is.
        QCOMPARE(marcadas(), QList<int>{w.lista().Q_Romaneio().linhaAtual()});
        // Moving the grid's cursor has to move the list's current row too, because the buttons act
        // on the list and not on the grid.
        w.DBGrid1->setCurrentIndex(w.modelo->index(2, 0));
        QCOMPARE(w.lista().Q_Romaneio().linhaAtual(), 2);
        QCOMPARE(marcadas(), QList<int>{2});
        w.lista().RecarregaRomaneio();
        w.AtualizaRomaneio();
        QCOMPARE(marcadas(), QList<int>{w.lista().Q_Romaneio().linhaAtual()});

        // Every column but "Observação" as wide as its contents and title, no wider.
        QHeaderView* h = w.DBGrid1->horizontalHeader();
        // The pointer to the base class is needed: sizeHintForColumn() is public in
        // QAbstractItemView but protected in QTableView.
        const QAbstractItemView* grade = w.DBGrid1;
        const int obs = 5;
        int outras = 0;
        for (int c = 0; c < w.modelo->columnCount(); ++c) {
            if (c == obs) continue;
            // A column needs the wider of its cells and its title. The check allows 2 pixels more
            // and not one less.
            const int precisa = qMax(grade->sizeHintForColumn(c), h->sectionSizeHint(c));
            QVERIFY2(h->sectionSize(c) >= precisa && h->sectionSize(c) <= precisa + 2,
                     qPrintable(QStringLiteral("column %1: %2 px for %3")
                                    .arg(c)
                                    .arg(h->sectionSize(c))
                                    .arg(precisa)));
            outras += h->sectionSize(c);
        }
        // The remark column has to fill what the others leave, so that no empty strip remains at
        // the right. The sum may exceed the viewport, in which case the grid scrolls.
        QVERIFY2(h->sectionSize(obs) + outras >= w.DBGrid1->viewport()->width() - 2,
                 qPrintable(QString::number(h->sectionSize(obs))));
        // The row is found by its number, so the test does not depend on the sorting. If it is
        // missing, -1 gives an invalid index with an empty tip, and the comparison fails.
        int linha104 = -1;
        for (int i = 0; i < w.modelo->rowCount(); ++i)
            if (w.modelo->index(i, 1).data().toInt() == 104) linha104 = i;
        QCOMPARE(w.modelo->index(linha104, obs).data(Qt::ToolTipRole).toString(), observacao);

        // The company box shows its whole text.
        QStyleOptionComboBox opcao;
        // The style computes the rectangle left for the text, without frame and arrow. Comparing
        // with the full width of the box would let a cut name pass.
        opcao.initFrom(w.combo_empresas);
        opcao.rect = w.combo_empresas->rect();
        const QRect campo = w.combo_empresas->style()->subControlRect(
            QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, w.combo_empresas);
        const int texto =
            w.combo_empresas->fontMetrics().horizontalAdvance(w.combo_empresas->currentText());
        QVERIFY2(
            campo.width() >= texto,
            qPrintable(QStringLiteral("%1 px for a text of %2 px").arg(campo.width()).arg(texto)));
    }

    // The window: buttons, their captions and colours follow the current row.
    void janela() {
        // The first statement makes the release button appear. The others give load 104 a weighing
        // and a release already logged, so that the button must be disabled for that load alone
        // among those selected below.
        banco->admin(QStringLiteral(
            "update vorta.config_vorta set utiliza_validacao_carga_exped = 1;"
            "update vorta_ven.romaneio set id_pesagem = 501 where sequencial_romaneio = 104;"
            "insert into vorta_ven.log_permissao_carga_exp (id_pesagem, sequencial_romaneio, "
            "motivo_liberacao) values (501, 104, 'LIBERADO ACIMA DA CAPACIDADE')"));
        auto desfazer = qScopeGuard([&] {
            banco->admin(QStringLiteral(
                "update vorta.config_vorta set utiliza_validacao_carga_exped = 0;"
                "delete from vorta_ven.log_permissao_carga_exp;"
                "update vorta_ven.romaneio set id_pesagem = null where sequencial_romaneio = 104"));
        });
        InteracaoRoteirizada roteiro;
        TF_ExpedicaoNovo w;
        w.show();
        QCOMPARE(w.combo_empresas->count(), 2);
        QCOMPARE(w.combo_empresas->currentData().toInt(), 1);
        // The default start is counted from today and not from D, so the test has to set its own
        // range before it can expect any rows.
        QCOMPARE(w.AdrockDateTimeEdit1->date(), QDate::currentDate().addDays(-15));
        QVERIFY(w.B_LiberarCarga->isVisible() && w.LiberarCarga1->isVisible());
        QVERIFY(w.b_fechamento->isVisible());
        w.AdrockDateTimeEdit1->setDate(D.addDays(-5));
        w.AdrockDateTimeEdit2->setDate(D);
        w.cbConcluido->setChecked(true);
        w.AtualizaRomaneio();
        // The 8 loads that are pending or in process plus the finished 101 and 102.
        QCOMPARE(w.modelo->rowCount(), 10);
        QCOMPARE(w.modelo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Romaneio"));

        // The row is searched for at each use, because the sorting changes later in the test and
        // remembered positions would then be wrong.
        auto linhaDe = [&](int romaneio) {
            for (int i = 0; i < w.modelo->rowCount(); ++i)
                if (w.modelo->index(i, 1).data().toInt() == romaneio) return i;
            return -1;
        };
        // Selects through the grid, as a user does, and confirms that the list has followed before
        // any button is looked at.
        auto selecionar = [&](int romaneio) {
            w.DBGrid1->setCurrentIndex(w.modelo->index(linhaDe(romaneio), 0));
            QCOMPARE(w.lista().romaneio(QStringLiteral("SEQUENCIAL_ROMANEIO")).toInt(), romaneio);
        };
        auto cor = [&](int romaneio) {
            return w.modelo->index(linhaDe(romaneio), 2).data(Qt::ForegroundRole).value<QColor>();
        };
        QCOMPARE(cor(102), QColor(Qt::darkGreen));
        QCOMPARE(cor(104), QColor(Qt::blue));
        QCOMPARE(cor(105), QColor(Qt::blue));
        QCOMPARE(cor(103), QColor(Qt::black));
        // Load 110 is dated one second before midnight, and the column must still show day D,
        // without the time.
        QCOMPARE(w.modelo->index(linhaDe(110), 0).data().toString(),
                 D.toString(QStringLiteral("dd/MM/yyyy")));

        // Nothing pending: the ending button undoes; all shipped: closing allowed.
        selecionar(101);
        // Load 101 has no orders and counts as finished, so the button offers to undo the ending,
        // with caption and tip changing together.
        QCOMPARE(w.B_EncerrarRomaneio->text(), QStringLiteral("Desfazer Encerramento"));
        QCOMPARE(w.B_EncerrarRomaneio->toolTip(),
                 QStringLiteral("Desfaz o Encerramento da Expedição do Romaneio Selecionado"));
        QVERIFY(w.b_fechamento->isEnabled());
        QVERIFY(w.B_LiberarCarga->isEnabled());
        // Pending items, shipping place 'M': ending disabled; the release already given.
        selecionar(113);
        QCOMPARE(w.B_EncerrarRomaneio->text(), QStringLiteral("Encerrar &Romaneio"));
        // Load 113 still has an item to ship, and its place is 'M'. Load 104 is also unfinished
        // but has place 'L', and there the button is enabled.
        QVERIFY(!w.B_EncerrarRomaneio->isEnabled());
        QVERIFY(!w.b_fechamento->isEnabled());
        QVERIFY(!w.Fechamento1->isEnabled());  // the pop-up entry offers what the button does
        selecionar(104);
        QVERIFY(w.B_EncerrarRomaneio->isEnabled());
        // The release for 104 was logged at the start of the test, so it cannot be given a second
        // time.
        QVERIFY(!w.B_LiberarCarga->isEnabled());

        // Title click sorts by that column; "&Detalhes" on a load not released is refused.
        w.DBGrid1->horizontalHeader()->sectionClicked(6);
        // Column 6 shows the order count. The signal is emitted directly, which stands for a click
        // on the title without needing mouse coordinates.
        QVERIFY(w.lista().Q_Romaneio().sql().endsWith(QStringLiteral("ORDER BY \"pedidos\"")));
        // Load 101 is the only one in the list without orders, so ascending order puts its 0 in
        // the first row.
        QCOMPARE(w.modelo->index(0, 6).data().toInt(), 0);
        selecionar(112);
        // Goes through the window's own action, so the way from button to list is covered as well
        // as the refusal.
        w.b_contar->trigger();
        QCOMPARE(roteiro.textos(), QStringList{kSemLiberacao});

        // Unchecking every state box empties the grid after the message.
        w.cbPendente->setChecked(false);
        w.cbProcesso->setChecked(false);
        // The last box is clicked rather than set: click() also emits clicked(), which
        // setChecked() does not, so the window reacts as it does to a user. Only the last message
        // is compared, because the refusal of load 112 is already recorded.
        w.cbConcluido->click();
        QCOMPARE(w.modelo->rowCount(), 0);
        QCOMPARE(roteiro.textos().last(),
                 QStringLiteral("Selecione uma opção (Pendente,Em Processo,Concluído)!"));
    }
};

// Supplies main() with an application object suited to widgets, which janela and the dialogs need.
// The class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TstLista)
#include "tst_lista.moc"
