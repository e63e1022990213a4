// The server routines the load list runs on a real database: ending and un-ending a load's
// shipment, the similar products recorded when a load closes and undone when it reopens, their
// refusals; and the demo load that is ready to be closed.

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "db/Query.h"
#include "integrations/Expedicao.h"
#include "integrations/JsonOrdenado.h"
#include "loads/ListaRomaneios.h"
#include "modulo/Modulo.h"
#include "modulo/Montagem.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"

using namespace expedicao;

namespace {

// These four statements share one shape, a function call with a single placeholder, so that chamar
// can run any of them. The two ending routines take a load number.
const QString kEncerrar =
    QStringLiteral("select vorta_ven.pkg_romaneio_encerrar_expedicao_romaneio(?)");
const QString kDesfazer =
    QStringLiteral("select vorta_ven.pkg_romaneio_desfaz_encerr_exped_romaneio(?)");
// The similar-product routines take an order number, not a load number: a load with several orders
// needs one call for each.
const QString kAtualizaSimilar =
    QStringLiteral("select vorta_ven.pkg_item_pedido_lote_atualiza_pedido_similar(?)");
const QString kDesfazSimilar =
    QStringLiteral("select vorta_ven.pkg_item_pedido_lote_desfazer_pedido_similar(?)");

// Ended state of the items and orders of loads 100 and 200: "item=expedido ... | order=expedido".
const QString kEstado100 = QStringLiteral(
    "select (select string_agg(sequencial_item_pedido || '=' || expedido, ' '\n"
    "                           order by sequencial_item_pedido)\n"
    "          from vorta_ven.item_pedido where sequencial_item_pedido < 30000)\n"
    "       || ' | ' ||\n"
    "       (select string_agg(sequencial_pedido || '=' || expedido, ' ' order by "
    "sequencial_pedido)\n"
    "          from vorta_ven.pedido where sequencial_pedido < 3000)");

// Every column of the order's items and its similar-product rows, as text.
const QString kFotoPedido = QStringLiteral(
    "select (select string_agg(row_to_json(ip)::text, E'\\n' order by ip.sequencial_item_pedido)\n"
    "          from vorta_ven.item_pedido ip where ip.sequencial_pedido = ?)\n"
    "       || ' | ' ||\n"
    "       coalesce((select string_agg(s.sequencial_item_pedido || ':' || s.sequencial_produto || "
    "' '\n"
    "                                   || s.caixas || ' cx ' || s.quantidade || ' un '\n"
    "                                   || s.peso || ' kg antes ' || "
    "coalesce(s.quantidade_faturar_anterior::text, '-'),\n"
    "                                   ', ' order by s.sequencial_item_pedido, "
    "s.sequencial_produto)\n"
    "                   from vorta_ven.item_pedido_similar s where s.sequencial_pedido = ?), '')");

// The outcome of one routine call. After a success only valor is filled; after a refusal valor
// stays invalid and the other two fields tell why, so a test can check a refusal like any other
// result.
struct Resultado {
    QVariant valor;
    QString estado;  // SQLSTATE, empty on success
    QString texto;
};

}  // namespace

// Uses two databases. The routine tests work on banco through the connections opened by conexao;
// the last test works on demo, for which the module was prepared. Changes made to banco stay from
// one test to the next.
class TstRotinasRomaneio : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    // Kept apart from banco so that the ready-made load 1010 is not touched by the endings and
    // reversals the other tests perform.
    BancoTeste* demo = nullptr;

    // Gives one named connection per database user, opened on first use. Refusals that depend on
    // the logged-in user need a real login as that user, so the name becomes part of the
    // connection name.
    QSqlDatabase conexao(const QString& usuario = QString::fromLatin1(BancoTeste::kUsuario)) {
        const QString nome = QStringLiteral("rotinas-") + usuario;
        // An already open connection is returned as it is. Registering the same name again would
        // make Qt replace the connection, and queries still using it would stop working.
        if (QSqlDatabase::contains(nome)) return QSqlDatabase::database(nome);
        if (usuario == QLatin1String(BancoTeste::kUsuario)) return banco->conectar(nome);
        // For users other than the test user, the lower-cased name has to match the second
        // argument initTestCase gave to criarPapel.
        return banco->conectar(nome, usuario, usuario.toLower());
    }
    // Runs a routine with one argument and returns its value or the server's refusal. It never
    // fails the test itself; the caller decides which of the two outcomes was expected.
    Resultado chamar(const QString& sql, const QVariant& argumento,
                     const QString& usuario = QString::fromLatin1(BancoTeste::kUsuario)) {
        QSqlQuery q(conexao(usuario));
        Resultado r;
        // A statement that cannot even be prepared is a mistake in the test or in the schema, not
        // a refusal to be compared, so the whole run stops with the driver's message.
        if (!q.prepare(sql)) qFatal("%s", qPrintable(q.lastError().text()));
        q.addBindValue(argumento);
        if (q.exec()) {
            // A call that returns no row leaves valor invalid, and its toInt then gives 0.
            if (q.next()) r.valor = q.value(0);
        } else {
            // The server's message alone: without "ERROR:" and the lines of context after it.
            r.estado = q.lastError().nativeErrorCode();
            // The server's text may go on with context lines after the message. Only the first
            // line is kept, since the tables hold just that.
            r.texto = q.lastError().databaseText().section(QLatin1Char('\n'), 0, 0);
            // Strips the severity the server puts in front, so a line with ERROR: and spaces
            // before Romaneio 999 não encontrado. is left with that sentence alone.
            r.texto.remove(QRegularExpression(QStringLiteral("^ERROR:\\s+")));
        }
        return r;
    }
    // Reads a single value as the ordinary test user. A null comes back as an empty string, so the
    // queries passed here use coalesce where a null has to be visible.
    QString ler(const QString& sql, const QVariantList& valores = {}) {
        return consultar(conexao(), sql, valores).toString();
    }

private slots:
    void initTestCase() {
        // Fixes the default locale, so that dates and numbers formatted through it do not depend
        // on the machine that runs the tests.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        banco = new BancoTeste();
        banco->semear(QStringLiteral("rotinas_romaneio.sql"));
        // A login that exists but has not been given the right to the operation. The permission
        // row of recusas_data connects with it.
        BancoTeste::criarPapel(QStringLiteral("SEM_DIREITO"), QStringLiteral("sem_direito"));
        demo = new BancoTeste(BancoTeste::Modelo::Demo);
        // The module is prepared on demo and not on banco, so the load list and the valor helper
        // used in the last test read the demo data.
        demo->prepararModulo(1, 1, QStringLiteral("SUPERVISOR"), QStringLiteral("supervisor"));
    }
    void cleanupTestCase() {
        // The module is shut down before the databases are deleted, because until then it may
        // still hold connections to them.
        Modulo::instancia().LibExit();
        delete demo;
        delete banco;
    }

    // Ending closes exactly the load's open items; un-ending opens exactly those again. Each row
    // runs after the rows above it, on the same data.
    void encerrarEDesfazer_data() {
        // The rows tell one story on the same data: undo, end, end again, reverse and end, undo,
        // undo again. Running a single row by its name starts from another state and can fail for
        // that reason alone.
        QTest::addColumn<QString>("antes");  // written first, as the superuser
        QTest::addColumn<QString>("rotina");
        QTest::addColumn<int>("romaneio");
        QTest::addColumn<int>("retorno");
        QTest::addColumn<QString>("estado");

        // 10003 and 10031 are already shipped before any ending. They must keep their 1 through
        // every row, including the undo rows, since no ending of the load closed them.
        const QString inicial = QStringLiteral(
            "10001=0 10002=0 10003=1 10004=0 10011=0 10021=0 10031=1 20001=0 | "
            "1000=0 1001=0 1002=0 1003=1 2000=0");
        // The routine returns 3 for the items it closes: 10001, 10004 and 10021. 10002 and 10011
        // stay open, yet order 1000 counts as shipped: a cancelled label does not hold its order
        // back, while the cancelled order 1001 stays at 0.
        const QString encerrado = QStringLiteral(
            "10001=1 10002=0 10003=1 10004=1 10011=0 10021=1 10031=1 20001=0 | "
            "1000=1 1001=0 1002=1 1003=1 2000=0");
        // With no ending recorded the undo must return 0 and leave 10003 and 10031 alone, although
        // both are marked as shipped.
        QTest::newRow("desfazer o que nunca foi encerrado")
            << QString() << kDesfazer << 100 << 0 << inicial;
        // Not the cancelled-label item, not the cancelled order's, not what its box shipped,
        // not another load's; orders with nothing open left are shipped.
        QTest::newRow("encerrar") << QString() << kEncerrar << 100 << 3 << encerrado;
        // A second ending finds nothing open and returns 0. It is no error, so the operator can
        // repeat it.
        QTest::newRow("encerrar de novo") << QString() << kEncerrar << 100 << 0 << encerrado;
        // A reversal opened 10004 again (its box went): the next ending closes it again.
        QTest::newRow("encerrar após estorno")
            << QStringLiteral(
                   "delete from vorta_ven.item_pedido_lote where id_item_pedido_lote = 2;"
                   "update vorta_ven.item_pedido set expedido = 0 "
                   "where sequencial_item_pedido = 10004")
            << kEncerrar << 100 << 1 << encerrado;
        // A box booked on 10001 after the ending: its boxes decide, it stays shipped.
        QTest::newRow("desfazer")
            << QStringLiteral(
                   "insert into vorta_ven.item_pedido_lote (id_item_pedido_lote, "
                   "sequencial_item_pedido, numero_caixa, sequencial_produto, peso, quantidade) "
                   "values (3, 10001, 'C3', 1, 10, 1)")
            << kDesfazer << 100 << 2
            << QStringLiteral(
                   "10001=1 10002=0 10003=1 10004=0 10011=0 10021=0 10031=1 20001=0 | "
                   "1000=0 1001=0 1002=0 1003=1 2000=0");
        // The first undo reopened 10004 and 10021, hence its 2, and 10001 stayed shipped through
        // its new box. The second one has no ending left to undo and must not open 10001 either.
        QTest::newRow("desfazer de novo")
            << QString() << kDesfazer << 100 << 0
            << QStringLiteral(
                   "10001=1 10002=0 10003=1 10004=0 10011=0 10021=0 10031=1 20001=0 | "
                   "1000=0 1001=0 1002=0 1003=1 2000=0");
    }
    void encerrarEDesfazer() {
        QFETCH(QString, antes);
        QFETCH(QString, rotina);
        QFETCH(int, romaneio);
        QFETCH(int, retorno);
        QFETCH(QString, estado);
        // Each statement is run on its own, split at the semicolons, so the text of a row must not
        // contain a semicolon inside a literal. An empty text runs nothing.
        for (const QString& s : antes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) banco->admin(s);
        const Resultado r = chamar(rotina, romaneio);
        // Compared with an empty text rather than tested for success, so that a failing row prints
        // the server's message.
        QCOMPARE(r.texto, QString());
        QCOMPARE(r.valor.toInt(), retorno);
        // Reads the state of loads 100 and 200 together, so an effect on the other load fails the
        // row even when the returned count is right.
        QCOMPARE(ler(kEstado100), estado);
    }

    // Refusals: the SQLSTATE and text the error window shows, and nothing changed.
    void recusas_data() {
        // Each row prepares a situation, calls one routine as a given user and names the refusal
        // expected. The rows that need a closed or invoiced load use 300 and 400, whose items lie
        // outside the range kEstado100 reads.
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("rotina");
        QTest::addColumn<int>("argumento");
        QTest::addColumn<QString>("sqlstate");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("conferir");  // read before and after: must not change

        const QString teste = QString::fromLatin1(BancoTeste::kUsuario);
        const QString semRomaneio = QStringLiteral("Romaneio 999 não encontrado.");
        // Covers the items of every load and not only those of the one refused, so that a routine
        // which refuses after changing something elsewhere is noticed.
        const QString itens = QStringLiteral(
            "select string_agg(sequencial_item_pedido || '=' || expedido, ' ' "
            "order by sequencial_item_pedido) from vorta_ven.item_pedido");
        QTest::newRow("encerrar romaneio inexistente")
            << QString() << teste << kEncerrar << 999 << "VX010" << semRomaneio << itens;
        QTest::newRow("desfazer romaneio inexistente")
            << QString() << teste << kDesfazer << 999 << "VX010" << semRomaneio << itens;
        // Load 200 exists and is open, so the missing permission is the only reason left to
        // refuse.
        QTest::newRow("usuário sem permissão")
            << QString() << QStringLiteral("SEM_DIREITO") << kEncerrar << 200 << "VX011"
            << QStringLiteral(
                   "OPERAÇÃO NÃO PERMITIDA! O usuário (SEM_DIREITO) não possui "
                   "permissão para esta operação. Por favor verifique.")
            << itens;
        // Puts an item into the state an ending leaves behind: shipped, with a row in the table of
        // endings. The undo then has something to reopen, and only the extra condition of each row
        // can stop it. %1 is the item, in both places, and %2 the load; the final semicolon lets a
        // row append its own statement.
        const QString encerrado = QStringLiteral(
            "update vorta_ven.item_pedido set expedido = 1 where sequencial_item_pedido = %1;"
            "insert into vorta_ven.romaneio_encerramento_item (sequencial_item_pedido, "
            "sequencial_romaneio, reservas, ultima_reserva, data, usuario) "
            "values (%1, %2, 0, 0, localtimestamp(0), 'EXPEDICAO_TESTE');");
        // A seal number is what makes a load count as closed. The message has to quote the seal,
        // L300, so the operator knows which closing to reverse first.
        QTest::newRow("desfazer romaneio fechado")
            << encerrado.arg(30001).arg(300) +
                   QStringLiteral(
                       "update vorta_ven.romaneio set numero_lacre = 'L300' "
                       "where sequencial_romaneio = 300")
            << teste << kDesfazer << 300 << "VX012"
            << QStringLiteral(
                   "O Romaneio 300 está fechado (lacre L300). Estorne o fechamento "
                   "antes de desfazer o encerramento.")
            << itens;
        // One invoiced order is enough to refuse the undo for the whole load, and the message
        // names both the order and the load.
        QTest::newRow("desfazer com pedido faturado")
            << encerrado.arg(40001).arg(400) + QStringLiteral(
                                                   "update vorta_ven.pedido set situacao = 'F' "
                                                   "where sequencial_pedido = 4000")
            << teste << kDesfazer << 400 << "VX013"
            << QStringLiteral(
                   "O Pedido 4000 do Romaneio 400 já foi faturado. O encerramento não "
                   "pode ser desfeito.")
            << itens;
        // The similar-product routines change the quantity to bill and not the shipped flag, so
        // these two rows compare the item count and the sum of that column.
        const QString similares = QStringLiteral(
            "select count(*) || ' ' || coalesce(sum(quantidade_faturar), 0) "
            "from vorta_ven.item_pedido");
        QTest::newRow("similar de pedido inexistente")
            << QString() << teste << kAtualizaSimilar << 999 << "VX014"
            << QStringLiteral("Pedido 999 não encontrado.") << similares;
        QTest::newRow("desfazer similar de pedido inexistente")
            << QString() << teste << kDesfazSimilar << 999 << "VX014"
            << QStringLiteral("Pedido 999 não encontrado.") << similares;
    }
    void recusas() {
        QFETCH(QString, antes);
        QFETCH(QString, usuario);
        QFETCH(QString, rotina);
        QFETCH(int, argumento);
        QFETCH(QString, sqlstate);
        QFETCH(QString, texto);
        QFETCH(QString, conferir);
        for (const QString& s : antes.split(QLatin1Char(';'), Qt::SkipEmptyParts)) banco->admin(s);
        // Read after the preparing statements, so that their own changes are not taken for an
        // effect of the refused call.
        const QString anterior = ler(conferir);
        const Resultado r = chamar(rotina, argumento, usuario);
        QCOMPARE(r.estado, sqlstate);
        QCOMPARE(r.texto, texto);
        // A refusal has to leave no trace: the routine must not keep changes it made before it
        // raised the error.
        QCOMPARE(ler(conferir), anterior);
    }

    // Closing records the boxes of similar products and what the item bills of its own product;
    // closing again counts nothing twice; reopening brings every column back as it was.
    void similarIdaEVolta_data() {
        QTest::addColumn<int>("pedido");
        QTest::addColumn<int>("itens");
        // The number of items with similar boxes, which both the recording and the undo return. In
        // each row it is 1, although order 5000 has three items.
        QTest::addColumn<QString>("registro");
        // The quantity to bill of each item after closing, with a dash for null. In order 5001 the
        // item had 30.000 to bill and its similar box holds 12.000 units, which leaves 18.000.
        QTest::addColumn<QString>("faturar");

        // The Maminha box of the Picanha item is similar; the composition's pieces, the box of
        // no product and the Maminha item's own box are not.
        QTest::newRow("caixas") << 5000 << 1
                                << QStringLiteral("50001:2 1 cx 1.000 un 19.750 kg antes 7.000")
                                << QStringLiteral("50001=3.000 50002=- 50003=1.000");
        // An item counted by units counts the similar box's units.
        QTest::newRow("unidades") << 5001 << 1
                                  << QStringLiteral("50011:1 1 cx 12.000 un 6.000 kg antes 30.000")
                                  << QStringLiteral("50011=18.000");
    }
    // Goes through undo, close, close again, undo and undo again for one order, comparing a full
    // picture of its rows at the start and after each undo.
    void similarIdaEVolta() {
        QFETCH(int, pedido);
        QFETCH(int, itens);
        QFETCH(QString, registro);
        QFETCH(QString, faturar);
        // Without the coalesce a null quantity would make the whole piece of text null, and
        // string_agg would silently skip that item.
        const QString faturarSql = QStringLiteral(
            "select string_agg(sequencial_item_pedido || '=' || coalesce(quantidade_faturar::text, "
            "'-'), ' ' order by sequencial_item_pedido) from vorta_ven.item_pedido where "
            "sequencial_pedido = ?");
        // Takes the part of the picture after the separator, the similar-product rows. The inner
        // query still has its two placeholders, so the order number has to be bound twice here as
        // well.
        const QString registroSql =
            QStringLiteral("select split_part((") + kFotoPedido + QStringLiteral("), ' | ', 2)");
        // Holds every column of the items as JSON, so a column the undo forgets to restore shows
        // up even when it is not named in this test.
        const QString antes = ler(kFotoPedido, {pedido, pedido});

        // Undoing what was never done changes nothing.
        Resultado r = chamar(kDesfazSimilar, pedido);
        QCOMPARE(r.texto, QString());
        QCOMPARE(r.valor.toInt(), 0);
        QCOMPARE(ler(kFotoPedido, {pedido, pedido}), antes);

        // The second pass must give the same count, the same record and the same quantities. Had
        // it started from the reduced value, the record of order 5000 would say 3.000 for the
        // quantity before, instead of 7.000.
        for (int vez = 1; vez <= 2; ++vez) {
            r = chamar(kAtualizaSimilar, pedido);
            QCOMPARE(r.texto, QString());
            QCOMPARE(r.valor.toInt(), itens);
            QCOMPARE(ler(registroSql, {pedido, pedido}), registro);
            QCOMPARE(ler(faturarSql, {pedido}), faturar);
        }

        r = chamar(kDesfazSimilar, pedido);
        QCOMPARE(r.texto, QString());
        QCOMPARE(r.valor.toInt(), itens);
        // Equal to the first picture in both parts: the item columns have their old values back
        // and the similar-product rows are gone.
        QCOMPARE(ler(kFotoPedido, {pedido, pedido}), antes);
        // Nothing is left to undo, so the count is 0 and the quantities must not be restored a
        // second time.
        QCOMPARE(chamar(kDesfazSimilar, pedido).valor.toInt(), 0);
        QCOMPARE(ler(kFotoPedido, {pedido, pedido}), antes);
    }

    // Demo load 1010 is listed as shipped and open, with "&Fechamento" enabled, and its transport
    // passes the header's checks with a seal alone; with the seal the webhook document is built.
    void romaneioDeDemonstracao() {
        // Opens the load list as the screen does: assemble it, read the settings, open the
        // companies, choose one, then refresh. The list can only be filled once a company is
        // selected.
        ListaRomaneios lista;
        montarListaRomaneios(lista);
        lista.LeConfiguracoes();
        lista.AbrirEmpresas();
        QVERIFY(lista.SelecionaEmpresa(1));
        lista.filtro.concluido = true;  // the operator ticks "Concluído"; the window of days stays
        QCOMPARE(lista.AtualizaRomaneio(), ListaRomaneios::ResultadoAtualizacao::Aberta);
        bool achou = false;
        // The loop ends as soon as the load is found, because irPara moves the list's current row.
        // The checks below read whichever row is current, so going on would make them look at
        // another load.
        for (int i = 0; i < lista.Q_Romaneio().quantidade() && !achou; ++i)
            achou = lista.Q_Romaneio().irPara(i) &&
                    lista.romaneio(QStringLiteral("SEQUENCIAL_ROMANEIO")).toInt() == 1010;
        // Needed before the other checks: without it a missing load would be reported as wrong
        // values of the last row visited.
        QVERIFY2(achou, "load 1010 is not in the default list");
        QCOMPARE(lista.romaneio(QStringLiteral("SITUACAO")).toString(),
                 QStringLiteral("CONCLUIDO"));
        // Both counts are 2: all orders of the load are shipped. Together with the missing seal
        // checked below, that is what leaves it ready to be closed.
        QCOMPARE(lista.romaneio(QStringLiteral("PEDIDOS")).toInt(), 2);
        QCOMPARE(lista.romaneio(QStringLiteral("EXPEDIDOS")).toInt(), 2);
        QVERIFY(lista.romaneio(QStringLiteral("NUMERO_LACRE")).isNull());
        QCOMPARE(lista.CorDaLinha(lista.Q_Romaneio().linhaAtual()),
                 ListaRomaneios::CorLinha::Verde);
        QVERIFY(lista.EstadoDosBotoes().fechamento);

        // What the header checks: plate, state and make; an active carrier of the company's own
        // CNPJ (no transport document asked for); an active driver and vehicle; a weighing.
        QCOMPARE(
            valor(QStringLiteral(
                      "select r.placa_veiculo || '/' || r.uf_placa || '/' || r.marca_veiculo\n"
                      "       || ' transportadora ' || te.ativa\n"
                      "       || ' propria ' || (select count(*) from vorta_fis.empresa e\n"
                      "                           where vorta.so_numero(e.cgc) = "
                      "vorta.so_numero(t.cgc))\n"
                      "       || ' motorista ' || fe.ativa || ' veiculo ' || v.ativo_inativo\n"
                      "       || ' pesagem ' || p.placa || ' ' || p.tara\n"
                      "  from vorta_ven.romaneio r\n"
                      "  join vorta_ven.transportadora t using (sequencial_transportadora)\n"
                      "  join vorta_ven.entidade te on te.id_entidade = t.id_entidade\n"
                      "  join vorta_rh.funcionario f on f.codigo_funcionario = r.codigo_motorista\n"
                      "  join vorta_ven.entidade fe on fe.id_entidade = f.id_entidade\n"
                      "  join vorta_fro.equipamento v on v.codigo_equipamento = r.codigo_veiculo\n"
                      "  join vorta_pec.pesagem p on p.id_pesagem = r.id_pesagem\n"
                      " where r.sequencial_romaneio = 1010"))
                .toString(),
            QStringLiteral("RSD5E22/SP/VOLVO transportadora 1 propria 1 motorista 1 veiculo A "
                           "pesagem RSD5E22 10250.000"));
        // The inactive ones that show the refusals.
        QCOMPARE(
            valor(QStringLiteral(
                      "select (select e.ativa from vorta_ven.transportadora t join "
                      "vorta_ven.entidade e\n"
                      "          using (id_entidade) where t.sequencial_transportadora = 503)\n"
                      "       || ' ' || (select e.ativa from vorta_rh.funcionario f join "
                      "vorta_ven.entidade e\n"
                      "                    using (id_entidade) where f.codigo_funcionario = 704)\n"
                      "       || ' ' || (select ativo_inativo from vorta_fro.equipamento\n"
                      "                   where codigo_equipamento = 605)"))
                .toString(),
            QStringLiteral("0 0 I"));

        // The seal is written only so that the document can be built with it, and the next call to
        // admin clears it again. That happens before the document is checked, because a failing
        // check leaves the function at once and would leave the load sealed.
        demo->admin(
            QStringLiteral("update vorta_ven.romaneio set numero_lacre = 'SD0051007' where "
                           "sequencial_romaneio = 1010"));
        // The document is built in memory, so it keeps the seal number after the column has been
        // set back to null.
        const JsonOrdenado documento =
            TExpedicao::MontaDocumento(QStringLiteral("1010"), QStringLiteral("I"));
        demo->admin(QStringLiteral(
            "update vorta_ven.romaneio set numero_lacre = null where sequencial_romaneio = 1010"));
        const JsonOrdenado* dados = documento.valor(QStringLiteral("dados"));
        // A missing dados section has to stop the test here, because the next lines use the
        // pointer.
        QVERIFY(dados);
        QCOMPARE(dados->valor(QStringLiteral("numero_lacre"))->comoTexto(),
                 QStringLiteral("SD0051007"));
        // The same two orders the list counted for this load.
        QCOMPARE(dados->valor(QStringLiteral("pedidos"))->tamanho(), 2);

        // Closing records the FRALDINHA box of the MAMINHA item of order 23211; reopening undoes
        // it.
        QCOMPARE(valor(QStringLiteral(
                           "select vorta_ven.pkg_item_pedido_lote_atualiza_pedido_similar(5102)"))
                     .toInt(),
                 1);
        // One box of product 104 weighing 19.460 kg is recorded, and the item's own quantity to
        // bill drops to 2.000. The last check of this test expects 3.000 again after the undo.
        QCOMPARE(
            valor(QStringLiteral("select s.sequencial_produto || ' ' || s.caixas || ' ' || s.peso\n"
                                 "       || ' faturar ' || ip.quantidade_faturar\n"
                                 "  from vorta_ven.item_pedido_similar s\n"
                                 "  join vorta_ven.item_pedido ip using (sequencial_item_pedido)\n"
                                 " where s.sequencial_pedido = 5102"))
                .toString(),
            QStringLiteral("104 1 19.460 faturar 2.000"));
        QCOMPARE(valor(QStringLiteral(
                           "select vorta_ven.pkg_item_pedido_lote_desfazer_pedido_similar(5102)"))
                     .toInt(),
                 1);
        // Read as text so that the three decimals are compared too. It also confirms that the demo
        // load ends the test as it began.
        QCOMPARE(valor(QStringLiteral("select quantidade_faturar::text from vorta_ven.item_pedido "
                                      "where sequencial_item_pedido = 51021"))
                     .toString(),
                 QStringLiteral("3.000"));
    }
};

// Generates main with an application object, which the Qt SQL drivers and the load list need. The
// generated include follows because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstRotinasRomaneio)
#include "tst_rotinas_romaneio.moc"
