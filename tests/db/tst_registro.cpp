// The server routines of the box booking against a real server: the booking row and what it does
// to stock and to the order item, closing an item, the already-shipped refusal, the reversal,
// two stations reading the same box at the same moment, the production block and the pallet
// dismantling. Every routine is called as the module calls it: SELECT with named binds, numbers
// as doubles, inside the caller's transaction.

#include <QThread>
#include <QtTest>
#include <atomic>
#include <barrier>
#include <functional>
#include <optional>
#include <vector>

#include "db/DbError.h"
#include "db/Query.h"
#include "modulo/Modulo.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"

using namespace expedicao;
using db::DbError;
using db::kDataBase;

namespace {

// The placeholders stand in the order of the routine's positional parameters, while registrar
// binds them by name, so the order of its bind chain is free. A new parameter needs three changes
// together: its place in this text, a field in Reserva and a bind in registrar.
const char* const kRegistra =
    "select vorta_ven.pkg_item_pedido_lote_registra_caixa(:ACEITA, :ENCERRA, :ITEM, :ID_LOTE, "
    ":PESO, "
    ":NUMERO_CAIXA, :DATA_PRODUCAO, :CODIGO_PRODUTO, :QUANTIDADE, :ALMOXARIFADO, :IMPORTADO, "
    ":TERMINAL, "
    ":CAPOTE, :TARA, :LENDO_GANCHEIRA, :TARA_TOTAL, :EMPRESA, :TETO)";

// As with kRegistra, the position in this text decides which parameter a value reaches, and the
// names must match the binds in estornar. The SELECT returns one value, the number of bookings
// reversed.
const char* const kEstorna =
    "select vorta_ven.pkg_item_pedido_lote_estorna_caixa(:NUMERO, :CODIGO_PRODUTO, :COMPOSTO, "
    ":ID_LOTE_ENTRADA_COMPOSTO, :ESP_MOVIMENTO_COMPOSICAO, :PESO_COMPOSICAO, "
    ":TIPO_MOVIMENTO_COMPOSTO, "
    ":NUMERO_CAIXA_COMPOSICAO, :ID_PARAMETRO_LOTE_COMPOSICAO, :QUANTIDADE_COMPOSICAO, "
    ":CODIGO_ALMOXARIFADO_COMPOSICAO, :SEQUENCIAL_PRODUTO_COMPOSICAO, :ITEM, :USUARIO, :DATA, "
    ":QUANTIDADE, "
    ":MOTIVO, :QUARTEIO, :EMPRESA)";

// The values of one call of the booking routine.
struct Reserva {
    // aceita and encerra are independent: 1/0 books the box, 0/1 closes the item without booking,
    // 1/1 books and closes in one call. The defaults describe a plain booking of one box on item
    // 3001, so a test sets only what it is about.
    int aceita = 1;
    int encerra = 0;
    double item = 3001;
    // Left empty, registrar sends the box number in its place. A test that has to tell the two
    // columns apart sets it explicitly.
    QString idLote;
    // Differs from the weight that the tests give their boxes in stock (18 or 18.2), so a booking
    // or an item total showing 18.5 proves that the weight came from the call and not from the
    // stock row.
    double peso = 18.5;
    QString caixa;
    QDateTime producao = QDateTime(QDate(2026, 3, 2), QTime(8, 30));
    // A QVariant so that a row can send a product the database does not know: with 999 the booking
    // is stored with a null product, while the stock copy takes the item's product.
    QVariant codigoProduto = 101;
    // Counts for a box that is not in stock. For a box in stock the routine takes the quantity
    // from the stock row and the product's way of counting, and a quantity of 0 is booked as 1.
    double quantidade = 1;
    double almoxarifado = 10;
    int importado = 0;
    QString terminal = QStringLiteral("EST-01");
    double capote = 0;
    double tara = 0.85;
    int lendoGancheira = 0;
    double taraTotal = 0;
    double empresa = 1;
    QVariant teto;  // the most the item may have shipped after this box; null: no bound
};

// Runs the booking routine for `r` on a query made of kRegistra; returns the new booking.
QVariant registrar(db::Query& q, const Reserva& r) {
    // Works on a query that the caller built, because the caller may need that query to live
    // longer than this call: the station threads keep it alive until after their rollback. A
    // DbError from exec() passes through to the caller, which then has to end its transaction.
    q.bind(QStringLiteral("ACEITA"), r.aceita)
        .bind(QStringLiteral("ENCERRA"), r.encerra)
        .bind(QStringLiteral("ITEM"), r.item)
        .bind(QStringLiteral("ID_LOTE"), r.idLote.isEmpty() ? r.caixa : r.idLote)
        .bind(QStringLiteral("PESO"), r.peso)
        .bind(QStringLiteral("NUMERO_CAIXA"), r.caixa)
        .bind(QStringLiteral("DATA_PRODUCAO"), r.producao)
        .bind(QStringLiteral("CODIGO_PRODUTO"), r.codigoProduto)
        .bind(QStringLiteral("QUANTIDADE"), r.quantidade)
        .bind(QStringLiteral("ALMOXARIFADO"), r.almoxarifado)
        .bind(QStringLiteral("IMPORTADO"), r.importado)
        .bind(QStringLiteral("TERMINAL"), r.terminal)
        .bind(QStringLiteral("CAPOTE"), r.capote)
        .bind(QStringLiteral("TARA"), r.tara)
        .bind(QStringLiteral("LENDO_GANCHEIRA"), r.lendoGancheira)
        .bind(QStringLiteral("TARA_TOTAL"), r.taraTotal)
        .bind(QStringLiteral("EMPRESA"), r.empresa)
        .bind(QStringLiteral("TETO"), r.teto)
        .exec();
    // The routine is a function in a SELECT, so its result is read from a row. The value is the
    // new booking's id, or null when the call closed the item without booking.
    q.next();
    return q.value(0);
}

// Here the query is a local, so when the call fails it is destroyed while the exception unwinds,
// before the caller can roll back. Code that rolls back a failed booking by hand builds the query
// itself and uses the overload above.
QVariant registrar(const QSqlDatabase& db, const Reserva& r) {
    db::Query q(db, QString::fromLatin1(kRegistra));
    return registrar(q, r);
}

// Runs on the session that prepararModulo set up. Called outside a db::Transaction the booking
// stands at once, which is how most tests use it; inside one it shares the fate of that
// transaction.
QVariant registrar(const Reserva& r) { return registrar(db::conexao(kDataBase), r); }

// The values of one call of the reversal routine.
struct Estorno {
    QString caixa;
    QVariant codigoProduto;  // null: unset
    // With 1, the fields named Composto describe the box the shipped one was made of, and the
    // reversal puts that box back and writes its stock movement. With 0 their defaults are sent
    // but the tests expect nothing from them.
    int composto = 0;
    QVariant idLoteComposto;
    QString especieComposto;
    double pesoComposto = 0;
    QVariant tipoMovimentoComposto;
    QString caixaComposto;
    QVariant parametroLoteComposto;
    double quantidadeComposto = 0;
    QVariant almoxarifadoComposto;
    QVariant produtoComposto;
    // Part of the search and not just information: a booking of the same box on another item is
    // not found, and the reversal then returns 0 and writes nothing.
    double item = 3001;
    QString usuario = QStringLiteral("SUPERVISOR");
    // A fixed past moment with odd seconds, so that finding it in the archive row proves the given
    // time was stored and not the server's clock. An invalid QDateTime asks for server time
    // instead.
    QDateTime data = QDateTime(QDate(2026, 3, 4), QTime(9, 15, 30));
    // Deliberately different from the quantity 1 that the tests book by default: the archive row
    // must show 3, the number stated for the reversal, and not the booking's own.
    double quantidade = 3;
    double motivo = 1;
    int quarteio = 0;
    double empresa = 1;
};

// Returns how many bookings were reversed: 0 when the item holds none for the box, 1 for a single
// box, 2 when the pieces of a cover go together. Like registrar it opens no transaction of its
// own.
int estornar(const Estorno& e) {
    db::Query q(kDataBase, QString::fromLatin1(kEstorna));
    // USUARIO and DATA are sent as SQL null when the field is a null string or an invalid date,
    // which makes the routine fall back to the database user and the server time. The test for
    // usuario is isNull(), so an empty but non-null string would still be sent as a value.
    q.bind(QStringLiteral("NUMERO"), e.caixa)
        .bind(QStringLiteral("CODIGO_PRODUTO"), e.codigoProduto)
        .bind(QStringLiteral("COMPOSTO"), e.composto)
        .bind(QStringLiteral("ID_LOTE_ENTRADA_COMPOSTO"), e.idLoteComposto)
        .bind(QStringLiteral("ESP_MOVIMENTO_COMPOSICAO"), e.especieComposto)
        .bind(QStringLiteral("PESO_COMPOSICAO"), e.pesoComposto)
        .bind(QStringLiteral("TIPO_MOVIMENTO_COMPOSTO"), e.tipoMovimentoComposto)
        .bind(QStringLiteral("NUMERO_CAIXA_COMPOSICAO"), e.caixaComposto)
        .bind(QStringLiteral("ID_PARAMETRO_LOTE_COMPOSICAO"), e.parametroLoteComposto)
        .bind(QStringLiteral("QUANTIDADE_COMPOSICAO"), e.quantidadeComposto)
        .bind(QStringLiteral("CODIGO_ALMOXARIFADO_COMPOSICAO"), e.almoxarifadoComposto)
        .bind(QStringLiteral("SEQUENCIAL_PRODUTO_COMPOSICAO"), e.produtoComposto)
        .bind(QStringLiteral("ITEM"), e.item)
        .bind(QStringLiteral("USUARIO"), e.usuario.isNull() ? QVariant() : QVariant(e.usuario))
        .bind(QStringLiteral("DATA"), e.data.isValid() ? QVariant(e.data) : QVariant())
        .bind(QStringLiteral("QUANTIDADE"), e.quantidade)
        .bind(QStringLiteral("MOTIVO"), e.motivo)
        .bind(QStringLiteral("QUARTEIO"), e.quarteio)
        .bind(QStringLiteral("EMPRESA"), e.empresa)
        .exec();
    q.next();
    return q.value(0).toInt();
}

// One row as a map of its columns (lower case), or an empty map.
QVariantMap linha(const QString& sql, const QVariantMap& binds = {}) {
    // Runs on the module's session, so inside an open db::Transaction it sees that transaction's
    // uncommitted rows.
    db::Query q(kDataBase, sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it) q.bind(it.key(), it.value());
    q.exec();
    QVariantMap r;
    // With an empty map, value() gives an invalid QVariant, which reads as null, 0 or an empty
    // string. A check for null or 0 therefore cannot tell a missing row from an empty column;
    // another check has to show that the row exists.
    if (!q.next()) return r;
    // Map keys are case sensitive and the tests look them up in lower case, hence toLower(). Two
    // result columns of the same name would share one entry, with the last one winning.
    for (int i = 0; i < q.columnCount(); ++i) r.insert(q.columnName(i).toLower(), q.value(i));
    return r;
}

QDateTime agoraServidor() {
    // The server's clock is used so that a difference to the client's clock cannot upset a
    // comparison, and clock_timestamp() moves on even inside a transaction. Cutting to the second
    // keeps a lower bound usable against stamps kept to the second: taken at 10:00:05.9 it reads
    // 10:00:05, not later than a stamp of 10:00:05.
    return valor(QStringLiteral("select date_trunc('second', clock_timestamp())::timestamp"))
        .toDateTime();
}

QString textoJaExpedido(const QString& pedido, int romaneio, const QDateTime& quando) {
    // Must match the server's message character for character, since the tests compare the whole
    // text. They fill it from the data_movimentacao of the booking that is expected to block, so
    // the comparison also proves which booking the routine named.
    return QStringLiteral("Este produto já foi expedido no Pedido: %1, Romaneio: %2 em: %3!")
        .arg(pedido)
        .arg(romaneio)
        .arg(quando.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

// The error a call raises, or a null optional when it raises none.
template <typename F>
std::optional<DbError> erroDe(F&& f) {
    // Catches DbError alone; another exception type passes through and fails the test. The error
    // is copied into the optional, so it stays readable after the handler ends and the caller can
    // undo session settings before checking it.
    try {
        f();
    } catch (const DbError& e) {
        return e;
    }
    return std::nullopt;
}

}  // namespace

// Qt Test calls the private slots by itself: initTestCase once, init before every test function
// and every data row, cleanupTestCase at the end. One database serves the whole run, and init
// brings the tables back to a known state. Tests may therefore reuse box numbers and items, but
// cannot build on rows left by an earlier test or data row.
class TstRegistro : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;

    void sql(std::initializer_list<const char*> comandos) {
        // Goes through the administrative connection because the station's role lacks some of the
        // rights needed: it may not delete from conta_corrente_lote, for instance, which init has
        // to empty.
        for (const char* c : comandos) banco->admin(QString::fromUtf8(c));
    }
    // A box in stock (or, with expedido 1, a shipped one); returns its id.
    qlonglong caixa(
        const QString& numero, int produto, double peso, int almoxarifado = 10,
        double quantidade = 1, QVariant endereco = {},
        const QString& producao = QStringLiteral("localtimestamp(0) - interval '3 days'"),
        int expedido = 0) {
        // producao is pasted in as an SQL expression and not bound as a value, so it can be
        // relative to the server's clock, such as two hours ago. A date passed here would need its
        // own SQL quotes. A null endereco becomes the SQL word null.
        inserirCaixa(*banco,
                     NovaCaixa{numero, produto, peso, {}}
                         .com(QStringLiteral("codigo_almoxarifado"), QString::number(almoxarifado))
                         .com(QStringLiteral("quantidade"), QString::number(quantidade))
                         .com(QStringLiteral("id_endereco_almoxarifado"),
                              endereco.isNull() ? QStringLiteral("null")
                                                : QString::number(endereco.toLongLong()))
                         .com(QStringLiteral("data_producao"), producao)
                         .com(QStringLiteral("data_impressa"), producao)
                         .com(QStringLiteral("expedido"), QString::number(expedido)));
        // Box numbers are not unique in stock: caixaJaExpedida puts 5601 there twice, as a box
        // that was returned. The highest id is the row just inserted.
        return valor(QStringLiteral("select max(id_lote_entrada) from vorta_pcp.lote_entrada where "
                                    "numero_caixa = :N"),
                     {{QStringLiteral("N"), numero}})
            .toLongLong();
    }
    int reservasDaCaixa(const QString& numero) {
        // Counts over all items and companies, so a total of 1 also rules out a second booking
        // elsewhere. Bookings of the module session's own open transaction are included.
        return valor(QStringLiteral(
                         "select count(*) from vorta_ven.item_pedido_lote where numero_caixa = :N"),
                     {{QStringLiteral("N"), numero}})
            .toInt();
    }

    int quantidadeExpedida(int item) {
        // The column is null while nothing has been recounted; toInt() turns that into 0. Tests
        // that care about the difference read the column themselves.
        return valor(QStringLiteral("select quantidade_expedido from vorta_ven.item_pedido where "
                                    "sequencial_item_pedido = :I"),
                     {{QStringLiteral("I"), item}})
            .toInt();
    }

    struct Resultado {
        // A null id is what marks a lost round: the field is filled when registrar returns, and on
        // a DbError it keeps its default while estado and texto are set.
        QVariant id;     // the booking, when the call booked
        QString estado;  // else the SQLSTATE
        QString texto;   // and the server's message
    };
    // Two stations (login roles ESTACAO_A and ESTACAO_B, one connection each in its own thread)
    // run `rodadas` rounds; in each round both are released together by a barrier and book the
    // box that `reserva` gives them, each in its own transaction, committed when the call
    // succeeds and rolled back when it fails.
    std::vector<std::vector<Resultado>> duasEstacoes(
        int rodadas, const std::function<Reserva(int, int)>& reserva) {
        const QString senha = QStringLiteral("estacao-teste");
        BancoTeste::criarPapel(QStringLiteral("ESTACAO_A"), senha);
        BancoTeste::criarPapel(QStringLiteral("ESTACAO_B"), senha);
        // Sized in full before the threads start and never resized, and each thread writes only to
        // its own row. That is why the results need no lock; they are read after both threads have
        // ended.
        std::vector<std::vector<Resultado>> resultados(2, std::vector<Resultado>(rodadas));
        std::barrier<> largada(2);
        // Set by a station that could not open its connection and read by both. It makes the two
        // skip the database work while still passing through the barrier, so neither is left
        // waiting.
        std::atomic<bool> falhouConexao{false};
        // Read once in the calling thread, so that the station threads do not touch the shared
        // banco object.
        const QString nomeBanco = banco->nome();

        auto estacao = [&](int n) {
            const QString conexao =
                n == 0 ? QStringLiteral("ESTACAO_A") : QStringLiteral("ESTACAO_B");
            {
                // Qt allows a connection to be used only in the thread that created it, so each
                // station opens its own here. The block around it makes db and the queries go out
                // of scope before removeDatabase, which must not be called while something still
                // uses the connection.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexao);
                db.setHostName(BancoTeste::host());
                db.setPort(BancoTeste::porta());
                db.setDatabaseName(nomeBanco);
                db.setUserName(conexao);
                db.setPassword(senha);
                if (!db.open()) falhouConexao = true;
                for (int i = 0; i < rodadas; ++i) {
                    // The callback runs in both threads at the same time, so it may only read what
                    // it captures.
                    Reserva r = reserva(n, i);
                    r.terminal = conexao;
                    // The arrival comes before the check for a failed connection on purpose. The
                    // barrier opens when both stations arrive, so a station that left out a round
                    // would block the other one for good.
                    largada.arrive_and_wait();
                    if (falhouConexao) continue;
                    // The statement outlives the rollback, so that it is freed outside the
                    // failed transaction.
                    db::Query q(db, QString::fromLatin1(kRegistra));
                    try {
                        // The transaction starts after the barrier, so neither station goes into
                        // the round already holding locks. The loser's rollback also frees its
                        // connection for the next round, since PostgreSQL refuses further
                        // statements in a failed transaction.
                        db.transaction();
                        resultados[n][i].id = registrar(q, r);
                        db.commit();
                    } catch (const DbError& e) {
                        db.rollback();
                        resultados[n][i].estado = e.sqlState();
                        resultados[n][i].texto = e.mensagemPrincipal();
                    }
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(conexao);
        };
        std::unique_ptr<QThread> a(QThread::create(estacao, 0));
        std::unique_ptr<QThread> b(QThread::create(estacao, 1));
        a->start();
        b->start();
        // Both waits must finish before this function returns: the threads use the barrier, the
        // results and the callback by reference.
        a->wait();
        b->wait();
        // QVERIFY cannot be used here, because it leaves the function with a plain return and this
        // one returns a value. Without both connections the rounds prove nothing, so the run is
        // stopped.
        if (falhouConexao) qFatal("a station could not connect");
        return resultados;
    }

private slots:
    void initTestCase() {
        // The order matters: the database exists first, then the module is prepared on it, then
        // registro.sql supplies the orders, items, products and pallets whose fixed numbers (3001,
        // 101, 50 and so on) the tests use.
        banco = new BancoTeste;
        banco->prepararModulo();
        banco->semear(QStringLiteral("registro.sql"));
    }
    void cleanupTestCase() {
        // The module goes first and the database object second, the reverse of initTestCase, so
        // the module is not left working on a database that is gone.
        Modulo::instancia().LibExit();
        delete banco;
    }
    void init() {
        // Rows that carry a box id (movements, pallet log, quartering) are deleted before the
        // boxes. The item figures go back to null and not 0, since tests check that closing an
        // item or rolling back leaves them null. Items themselves are kept, so whatever a test
        // adds to item_pedido stays for the rest of the run.
        sql({"delete from vorta_ven.item_pedido_lote_estorno",
             "delete from vorta_ven.item_pedido_lote", "delete from vorta_pcp.conta_corrente_lote",
             "delete from vorta_pcp.pallet_log", "delete from vorta_pcp.quarteio",
             "delete from vorta_pcp.lote_entrada",
             "update vorta_ven.item_pedido set expedido = 0, quantidade_expedido = null, "
             "quantidade_peso = null",
             "update vorta_ven.recepcao_produto set exportacao_expedida = 0, "
             "data_exportacao_expedida = null",
             "update vorta_pcp.pallet set data_desmontagem = null"});
    }

    // --- booking -------------------------------------------------------------------------------

    void reservaDeCaixaEmEstoque_data() {
        // Three different quantities are in play: the box holds 12, the reading says 7 and a box
        // counts 1. The result shows which source was used: 1 for product 101, 12 for product 102,
        // and 7 for neither.
        QTest::addColumn<int>("produto");
        QTest::addColumn<double>("quantidadeReservada");
        // The box holds 12 units: they count only when the product counts shipped quantities.
        QTest::newRow("product counting one per box") << 101 << 1.0;
        QTest::newRow("product counting the box's units") << 102 << 12.0;
    }
    void reservaDeCaixaEmEstoque() {
        QFETCH(int, produto);
        QFETCH(double, quantidadeReservada);
        // The stock weight of 18.2 and the booked 18.5 differ, so the later checks can tell that
        // both the booking and the item total take the weight from the call.
        const qlonglong lote = caixa(QStringLiteral("5001"), produto, 18.2, 10, 12, 101);
        Reserva r;
        r.item = produto == 101 ? 3001 : 3002;
        r.caixa = QStringLiteral(" 5001 ");  // the number as decoded, blanks included
        r.idLote = QStringLiteral("789845000101100000050010182003260302012");
        r.codigoProduto = produto;
        r.quantidade = 7;  // the reading's quantity does not count for a box in stock
        // The two readings of the server clock enclose the call, so data_movimentacao can be
        // checked without knowing its exact value.
        const QDateTime antes = agoraServidor();
        const QVariant id = registrar(r);
        const QDateTime depois = agoraServidor();
        QVERIFY(!id.isNull());

        const QVariantMap b =
            linha(QStringLiteral(
                      "select * from vorta_ven.item_pedido_lote where id_item_pedido_lote = :I"),
                  {{QStringLiteral("I"), id}});
        QCOMPARE(b.value("sequencial_item_pedido").toDouble(), r.item);
        QCOMPARE(b.value("id_lote").toString(), r.idLote);
        QCOMPARE(b.value("peso").toDouble(), 18.5);
        // The surrounding blanks of the reading are gone. Without the trimming the box would not
        // have been found in stock and would have been booked as a box from outside.
        QCOMPARE(b.value("numero_caixa").toString(), QStringLiteral("5001"));
        QCOMPARE(b.value("data_producao").toDateTime(), r.producao);
        QCOMPARE(b.value("sequencial_produto").toInt(), produto);
        QCOMPARE(b.value("quantidade").toDouble(), quantidadeReservada);
        QVERIFY(b.value("data_movimentacao").toDateTime() >= antes);
        QVERIFY(b.value("data_movimentacao").toDateTime() <= depois);
        QCOMPARE(b.value("codigo_almoxarifado").toInt(), 10);
        QCOMPARE(b.value("importado").toInt(), 0);
        // Null because this session had read no piece into item_pedido_lote_quarteio_tmp before
        // booking; primeiraPecaLidaDoCapote covers the other case.
        QVERIFY(b.value("id_registro_abate_capote").isNull());
        QCOMPARE(b.value("nome_terminal").toString(), QStringLiteral("EST-01"));
        QVERIFY(b.value("id_item_pedido_lote_capote").isNull());
        QCOMPARE(b.value("tara").toDouble(), 0.85);
        // No bind carries the user: the routine takes it from the database session.
        QCOMPARE(b.value("usuario").toString(), QString::fromLatin1(BancoTeste::kUsuario));

        const QVariantMap estoque =
            linha(QStringLiteral("select expedido, id_item_pedido_lote, origem from "
                                 "vorta_pcp.lote_entrada where id_lote_entrada = :L"),
                  {{QStringLiteral("L"), lote}});
        QCOMPARE(estoque.value("expedido").toInt(), 1);
        QCOMPARE(estoque.value("id_item_pedido_lote").toLongLong(), id.toLongLong());
        // A null origem and a single row with this number show that the existing stock row was
        // marked as shipped. A box from outside stock would have left a copy with origem 'E'.
        QVERIFY(estoque.value("origem").isNull());
        QCOMPARE(
            valor(QStringLiteral(
                      "select count(*) from vorta_pcp.lote_entrada where numero_caixa = '5001'"))
                .toInt(),
            1);

        const QVariantMap item =
            linha(QStringLiteral("select quantidade_expedido, quantidade_peso, expedido from "
                                 "vorta_ven.item_pedido where sequencial_item_pedido = :I"),
                  {{QStringLiteral("I"), r.item}});
        QCOMPARE(item.value("quantidade_expedido").toDouble(), quantidadeReservada);
        QCOMPARE(item.value("quantidade_peso").toDouble(), 18.5);
        QCOMPARE(item.value("expedido").toInt(), 0);
    }

    // The item's figures are the sums of all its bookings, whatever they were before the recount;
    // a booking adds its box to them. A product counted by boxes counts each booking once,
    // whatever number of units its label declared (as the station's range decision counts it).
    void itemRecalculadoDasReservas_data() {
        // The three terms are the two old bookings and the new box. For product 101 they give 1 +
        // 1 + 1 = 3. For product 102 the null quantity counts 1, the second booking 2 and the box
        // in stock 1, which makes 4.
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("produto");
        QTest::addColumn<double>("quantidade");
        QTest::newRow("product counting one per box") << 3001 << 101 << 1.0 + 1.0 + 1.0;
        QTest::newRow("product counting units")
            << 3002 << 102 << 1.0 + 2.0 + 1.0;  // no quantity counts 1
    }
    void itemRecalculadoDasReservas() {
        QFETCH(int, item);
        QFETCH(int, produto);
        QFETCH(double, quantidade);
        // Figures that no sum of these bookings can give, 99 pieces and 999 kg. If the recount
        // added to the old values instead of replacing them, the final comparison would show it.
        banco->admin(
            QStringLiteral(
                "update vorta_ven.item_pedido set quantidade_expedido = 99, quantidade_peso = 999 "
                "where sequencial_item_pedido = %1")
                .arg(item));
        banco->admin(
            QStringLiteral(
                "insert into vorta_ven.item_pedido_lote (sequencial_item_pedido, numero_caixa, "
                "peso, "
                "quantidade) values (%1, 'ANTIGA1-%1', null, null), (%1, 'ANTIGA2-%1', 20, 2)")
                .arg(item));
        // Bookings written outside the booking routine: their writer has the item recounted (the
        // figures it had are forgotten); the booking then adds its own box.
        banco->admin(
            QStringLiteral("select vorta_ven.pkg_item_pedido_lote_atualiza_item_pedido(%1)")
                .arg(item));
        const QString numero = QStringLiteral("5002-%1").arg(item);
        caixa(numero, produto, 18);
        Reserva r;
        r.item = item;
        r.codigoProduto = produto;
        r.caixa = numero;
        r.peso = 17.25;
        registrar(r);
        const QVariantMap figuras =
            linha(QStringLiteral("select quantidade_expedido, quantidade_peso from "
                                 "vorta_ven.item_pedido where sequencial_item_pedido = :I"),
                  {{QStringLiteral("I"), item}});
        // The weight comes to 0 + 20 + 17.25 = 37.25 kg. The 17.25 is the weight of the call; the
        // stock row says 18.
        QCOMPARE(figuras.value("quantidade_expedido").toDouble(), quantidade);
        QCOMPARE(figuras.value("quantidade_peso").toDouble(),
                 0.0 + 20.0 + 17.25);  // no weight counts 0
        banco->admin(QStringLiteral(
                         "delete from vorta_ven.item_pedido_lote where sequencial_item_pedido = %1")
                         .arg(item));
        banco->admin(
            QStringLiteral(
                "update vorta_pcp.lote_entrada set expedido = 0, id_item_pedido_lote = null "
                "where numero_caixa = '%1'")
                .arg(numero));
        banco->admin(
            QStringLiteral("select vorta_ven.pkg_item_pedido_lote_atualiza_item_pedido(%1)")
                .arg(item));
    }

    // Four stations book the last boxes of the same items at once, each deciding on the item's
    // figures it read (book while the box keeps the item at or under its maximum). The booking
    // is judged again under the item's lock against that maximum: no item ever ends above it;
    // a station whose item changed meanwhile decides again on the new figures.
    void quatroEstacoesNoMaximoDoItem() {
        // Weights make the limit bite early. In the first round the stations bring 17.5, 20, 22.5
        // and 25 kg, together 85. In the second they bring 18.5, 21, 23.5 and 26, which would make
        // 174, over the 136.85 allowed. From then on the order in which the stations get through
        // decides who still fits.
        const int itens = 6, estacoes = 4, rodadas = 4;
        const double maximo = 136.85;  // 120 kg ordered, its tolerance above
        // These items are extra to the seed and have no figures yet, so their weight starts as
        // null. init does not remove them, which is why they have a number range of their own,
        // 3301 to 3306.
        for (int j = 0; j < itens; ++j)
            banco->admin(
                QStringLiteral(
                    "insert into vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
                    "sequencial_produto, quantidade, tipo_unidade_medida) values (%1, 1000, 101, "
                    "120, 'P')")
                    .arg(3301 + j));
        const QString senha = QStringLiteral("estacao-teste");
        for (int n = 0; n < estacoes; ++n)
            BancoTeste::criarPapel(QStringLiteral("ESTACAO_%1").arg(n + 1), senha);
        std::barrier<> largada(estacoes);
        // The threads only count what happens; the checks are made in the test's own thread after
        // all of them have ended.
        std::atomic<int> erros{0}, decididasDeNovo{0};
        std::atomic<bool> falhouConexao{false};
        const QString nomeBanco = banco->nome();
        auto estacao = [&](int n) {
            const QString conexao = QStringLiteral("ESTACAO_%1").arg(n + 1);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexao);
                db.setHostName(BancoTeste::host());
                db.setPort(BancoTeste::porta());
                db.setDatabaseName(nomeBanco);
                db.setUserName(conexao);
                db.setPassword(senha);
                if (!db.open()) falhouConexao = true;
                for (int j = 0; j < itens; ++j)
                    for (int k = 0; k < rodadas; ++k) {
                        // As in duasEstacoes, a station arrives at the barrier before it looks at
                        // falhouConexao, so one failed connection cannot leave the other three
                        // waiting.
                        largada.arrive_and_wait();
                        if (falhouConexao) continue;
                        // n separates the stations by 2.5 kg and k the rounds by 1 kg: station 0
                        // brings 17.5 to 20.5 kg and station 3 brings 25 to 28 kg.
                        const double peso = 17.5 + 2.5 * n + k;
                        // A refusal with VX002 means another station booked on this item after the
                        // figures were read. Within a round the other three can do that once each,
                        // since they then wait at the barrier, so ten tries are ample and still
                        // end the loop if the refusals did not stop.
                        for (int vez = 0; vez < 10; ++vez) {
                            db::Query leitura(
                                db, QStringLiteral(
                                        "select coalesce(quantidade_peso, 0) from "
                                        "vorta_ven.item_pedido where sequencial_item_pedido = :I"));
                            // Read outside the transaction and without a lock, as a station does
                            // before its operator decides. The figure may be out of date by the
                            // time of the booking, and that gap is what the test is about.
                            leitura.bind(QStringLiteral("I"), 3301 + j).exec();
                            leitura.next();
                            if (leitura.value(0).toDouble() + peso > maximo)
                                break;  // the operator would refuse it
                            Reserva r;
                            r.item = 3301 + j;
                            r.caixa = QStringLiteral("Q%1-%2-%3").arg(n).arg(j).arg(k);
                            r.peso = peso;
                            r.terminal = conexao;
                            // The same maximum used for the decision goes to the server, which
                            // judges it again while holding the item. Example: two stations both
                            // read 103.5 kg and want to add 21 and 23.5. Either fits alone, but
                            // the second would reach 148, so it is refused and has to read again.
                            r.teto = maximo;
                            db::Query q(db, QString::fromLatin1(kRegistra));
                            try {
                                db.transaction();
                                registrar(q, r);
                                db.commit();
                                break;
                            } catch (const DbError& e) {
                                db.rollback();
                                // VX002 is the one refusal that calls for a new decision on fresh
                                // figures. Any other error ends the attempt and makes the test
                                // fail through erros.
                                if (e.sqlState() != QLatin1String("VX002")) {
                                    ++erros;
                                    break;
                                }
                                ++decididasDeNovo;
                            }
                        }
                    }
                db.close();
            }
            QSqlDatabase::removeDatabase(conexao);
        };
        std::vector<std::unique_ptr<QThread>> fios;
        for (int n = 0; n < estacoes; ++n) fios.emplace_back(QThread::create(estacao, n));
        for (auto& f : fios) f->start();
        for (auto& f : fios) f->wait();
        QVERIFY(!falhouConexao);
        QCOMPARE(erros.load(), 0);
        // Reported but not checked: how often the stations collide depends on timing, and a run
        // without a collision is still valid.
        qInfo("decided again after another station's booking: %d", decididasDeNovo.load());
        for (int j = 0; j < itens; ++j) {
            const double pesado =
                valor(QStringLiteral("select quantidade_peso from vorta_ven.item_pedido "
                                     "where sequencial_item_pedido = :I"),
                      {{QStringLiteral("I"), 3301 + j}})
                    .toDouble();
            // The small margin allows for rounding when the weights are added as floating point
            // numbers. The check for more than 0 below makes sure the limit was not kept simply by
            // refusing every box.
            QVERIFY2(pesado <= maximo + 1e-6,
                     qPrintable(QStringLiteral("item %1: %2 kg").arg(3301 + j).arg(pesado)));
            QVERIFY(pesado > 0);
        }
    }

    // A weight item takes no booking without weight, and a booking never counts less than one.
    void reservaSemPesoOuQuantidade() {
        // The box is not in stock, so the weight of the call is the only one there is. The refusal
        // has its own SQLSTATE, VX003, which keeps it apart from the retry signal VX002.
        Reserva r;
        r.caixa = QStringLiteral("SEM-PESO");
        r.peso = 0;
        try {
            registrar(r);
            QFAIL("booked without weight");
        } catch (const DbError& e) {
            QCOMPARE(e.sqlState(), QStringLiteral("VX003"));
            QCOMPARE(e.mensagemPrincipal(),
                     QStringLiteral("Peso do produto deve ser maior que zero !"));
        }
        QCOMPARE(reservasDaCaixa(QStringLiteral("SEM-PESO")), 0);
        // The same Reserva is used again with a weight of 5 and a quantity of 0. For a box outside
        // stock the call's quantity counts, so the stored 1 comes from the routine's lower limit.
        r.caixa = QStringLiteral("SEM-QUANTIDADE");
        r.peso = 5;
        r.quantidade = 0;
        registrar(r);
        QCOMPARE(valor(QStringLiteral("select quantidade from vorta_ven.item_pedido_lote where "
                                      "numero_caixa = 'SEM-QUANTIDADE'"))
                     .toDouble(),
                 1.0);
    }

    void caixaForaDoEstoque_data() {
        // The columns are the product sent, the product the booking must hold (null for one the
        // database does not know), the product of the stock copy, and whether another company has
        // a box of the same number in stock.
        QTest::addColumn<QVariant>("codigoProduto");
        QTest::addColumn<QVariant>("produtoReserva");
        QTest::addColumn<int>("produtoCopia");
        QTest::addColumn<bool>("caixaDeOutraEmpresa");
        QTest::newRow("known product") << QVariant(101) << QVariant(101) << 101 << false;
        QTest::newRow("unknown product: the copy takes the item's")
            << QVariant(999) << QVariant() << 101 << false;
        QTest::newRow("box in stock of another company")
            << QVariant(101) << QVariant(101) << 101 << true;
    }
    void caixaForaDoEstoque() {
        QFETCH(QVariant, codigoProduto);
        QFETCH(QVariant, produtoReserva);
        QFETCH(int, produtoCopia);
        QFETCH(bool, caixaDeOutraEmpresa);
        // Warehouse 20 belongs to another company. The box has to exist before the booking, since
        // the point is that the routine passes over it and treats the number as not in stock.
        const qlonglong outra =
            caixaDeOutraEmpresa ? caixa(QStringLiteral("5101"), 101, 18, 20) : 0;
        Reserva r;
        r.caixa = QStringLiteral("5101");
        r.codigoProduto = codigoProduto;
        r.quantidade = 3;
        const QVariant id = registrar(r);

        const QVariantMap b = linha(
            QStringLiteral("select sequencial_produto, quantidade from vorta_ven.item_pedido_lote "
                           "where id_item_pedido_lote = :I"),
            {{QStringLiteral("I"), id}});
        // Compares whether both are null first, because toInt() would turn a null product into 0
        // and blur the difference between unknown and wrong.
        QCOMPARE(b.value("sequencial_produto").isNull(), produtoReserva.isNull());
        if (!produtoReserva.isNull())
            QCOMPARE(b.value("sequencial_produto").toInt(), produtoReserva.toInt());
        QCOMPARE(b.value("quantidade").toDouble(), 3.0);

        // A box that was not in stock still gets a stock row: a copy with origem 'E', already
        // shipped and linked to the booking. It is found through that link here, since the box
        // number may also belong to the other company's row.
        const QVariantMap copia = linha(
            QStringLiteral("select * from vorta_pcp.lote_entrada where id_item_pedido_lote = :I"),
            {{QStringLiteral("I"), id}});
        QCOMPARE(copia.value("origem").toString(), QStringLiteral("E"));
        QCOMPARE(copia.value("expedido").toInt(), 1);
        QCOMPARE(copia.value("numero_caixa").toString(), QStringLiteral("5101"));
        QCOMPARE(copia.value("sequencial_produto").toInt(), produtoCopia);
        QCOMPARE(copia.value("peso").toDouble(), 18.5);
        QCOMPARE(copia.value("data_producao").toDateTime(), r.producao);
        QCOMPARE(copia.value("quantidade").toDouble(), 3.0);
        QCOMPARE(copia.value("codigo_almoxarifado").toInt(), 10);
        if (caixaDeOutraEmpresa)
            QCOMPARE(
                valor(QStringLiteral(
                          "select expedido from vorta_pcp.lote_entrada where id_lote_entrada = :L"),
                      {{QStringLiteral("L"), outra}})
                    .toInt(),
                0);
    }

    void encerraSemReservar() {
        caixa(QStringLiteral("5201"), 101, 18);
        Reserva r;
        // Even though a box number is sent and the box is in stock, aceita 0 means no booking: the
        // result is null and the box stays unshipped.
        r.aceita = 0;
        r.encerra = 1;
        r.caixa = QStringLiteral("5201");
        QVERIFY(registrar(r).isNull());
        QCOMPARE(reservasDaCaixa(QStringLiteral("5201")), 0);
        QCOMPARE(
            valor(QStringLiteral(
                      "select expedido from vorta_pcp.lote_entrada where numero_caixa = '5201'"))
                .toInt(),
            0);
        const QVariantMap item =
            linha(QStringLiteral("select expedido, quantidade_expedido from vorta_ven.item_pedido "
                                 "where sequencial_item_pedido = 3001"));
        QCOMPARE(item.value("expedido").toInt(), 1);
        // Still null: closing an item does not by itself write its figures.
        QVERIFY(item.value("quantidade_expedido").isNull());
    }

    // The type-X reception of an export order is marked exported once every item of the order is
    // closed, and unmarked when a reversal opens one again; other receptions never change.
    void recepcaoTriangularSegueOPedido() {
        // Reads the mark and its date together, since they must be set and cleared together.
        // Reception 1 is the one that follows the order; reception 2 is there to show that others
        // stay as they are.
        auto exportada = [](int recepcao) {
            return linha(
                QStringLiteral("select exportacao_expedida, data_exportacao_expedida from "
                               "vorta_ven.recepcao_produto where id_recepcao_produto = :R"),
                {{QStringLiteral("R"), recepcao}});
        };
        Reserva r;
        r.item = 3201;
        r.caixa = QStringLiteral("5301");
        // Books a box and closes item 3201 in one call. Item 3202 of the same order is still open,
        // so the reception must not be marked yet.
        r.encerra = 1;
        caixa(r.caixa, 101, 18);
        registrar(r);
        QCOMPARE(exportada(1).value("exportacao_expedida").toInt(), 0);  // item 3202 still open

        // Closes the last open item without a box: with aceita 0 the call needs no box number.
        Reserva fecha;
        fecha.aceita = 0;
        fecha.encerra = 1;
        fecha.item = 3202;
        registrar(fecha);
        QCOMPARE(exportada(1).value("exportacao_expedida").toInt(), 1);
        QVERIFY(!exportada(1).value("data_exportacao_expedida").isNull());
        QCOMPARE(exportada(2).value("exportacao_expedida").toInt(), 0);

        Estorno e;
        e.caixa = QStringLiteral("5301");
        e.item = 3201;
        // Reversing the box of item 3201 opens that item again, which takes back the mark and
        // clears the date, although item 3202 stays closed.
        QCOMPARE(estornar(e), 1);
        QCOMPARE(exportada(1).value("exportacao_expedida").toInt(), 0);
        QVERIFY(exportada(1).value("data_exportacao_expedida").isNull());
    }

    void lendoGancheiraGravaTaraTotal() {
        const qlonglong lote = caixa(QStringLiteral("5401"), 101, 18);
        Reserva r;
        r.caixa = QStringLiteral("5401");
        // With this flag the total tare goes into the stock row. The value 2.75 is unlike the
        // default tare of 0.85, so the check cannot pass on the wrong field.
        r.lendoGancheira = 1;
        r.taraTotal = 2.75;
        registrar(r);
        QCOMPARE(
            valor(QStringLiteral(
                      "select tara_total from vorta_pcp.lote_entrada where id_lote_entrada = :L"),
                  {{QStringLiteral("L"), lote}})
                .toDouble(),
            2.75);
    }

    // The carcass-cover slaughter record is the first piece this session read for the booking.
    void primeiraPecaLidaDoCapote() {
        caixa(QStringLiteral("5501"), 101, 18);
        QVariant id;
        {
            // The pieces read are kept in a working table of the session, so the inserts and the
            // booking must run on the same connection, here in one transaction. After the commit
            // the table is empty, and the next booking starts without old pieces.
            db::Transaction t(kDataBase);
            db::executar(
                kDataBase,
                QStringLiteral("insert into vorta_ven.item_pedido_lote_quarteio_tmp "
                               "(id_registro_abate, tipo_peca, banda) values (9002, 1, 1)"));
            db::executar(
                kDataBase,
                QStringLiteral("insert into vorta_ven.item_pedido_lote_quarteio_tmp "
                               "(id_registro_abate, tipo_peca, banda) values (9001, 1, 2)"));
            Reserva r;
            r.caixa = QStringLiteral("5501");
            id = registrar(r);
            t.commit();
        }
        // Record 9002 was inserted before 9001, so getting 9002 shows that the reading order
        // decides and not the lowest number.
        QCOMPARE(
            valor(QStringLiteral("select id_registro_abate_capote from vorta_ven.item_pedido_lote "
                                 "where id_item_pedido_lote = :I"),
                  {{QStringLiteral("I"), id}})
                .toInt(),
            9002);
        QCOMPARE(
            valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote_quarteio_tmp"))
                .toInt(),
            0);
    }

    // --- already shipped -------------------------------------------------------------------------

    void caixaJaExpedida() {
        caixa(QStringLiteral("5601"), 101, 18);
        Reserva r;
        r.caixa = QStringLiteral("5601");
        const QVariant primeira = registrar(r);
        // The box comes back into stock (a return) and leaves again on the other order.
        caixa(QStringLiteral("5601"), 101, 18);
        // Item 3003 belongs to order P1001. The second booking is accepted because the box is in
        // stock again, although an earlier booking of the same number exists.
        r.item = 3003;
        const QVariant segunda = registrar(r);
        QVERIFY(!segunda.isNull());
        const QDateTime quando =
            valor(QStringLiteral("select data_movimentacao from vorta_ven.item_pedido_lote "
                                 "where id_item_pedido_lote = :I"),
                  {{QStringLiteral("I"), segunda}})
                .toDateTime();

        r.item = 3001;
        // No unshipped box 5601 is left in stock and two bookings exist, so the reading is
        // refused. The message has to name P1001, the later one, although the item being booked
        // belongs to the order of the first.
        const auto erro = erroDe([&] { registrar(r); });
        QVERIFY(erro.has_value());
        QCOMPARE(erro->sqlState(), QStringLiteral("VX001"));
        QCOMPARE(erro->mensagemPrincipal(),
                 textoJaExpedido(QStringLiteral("P1001"), 100, quando));  // the latest
        QCOMPARE(reservasDaCaixa(QStringLiteral("5601")), 2);
        Q_UNUSED(primeira);
    }

    void naoContaComoExpedida_data() {
        QTest::addColumn<QString>("anterior");
        // Each row inserts an earlier booking of box 5701 directly, bypassing the routine, and the
        // new reading must be accepted all the same. They differ in why the old booking does not
        // block: its link to a reception item, its company, or the box being in stock again.
        QTest::newRow("booking of a reception item")
            << "insert into vorta_ven.item_pedido_lote (sequencial_item_pedido, numero_caixa, "
               "id_item_recepcao_produto) "
               "values (3001, '5701', 1)";
        QTest::newRow("booking in another company's order")
            << "insert into vorta_ven.item_pedido_lote (sequencial_item_pedido, numero_caixa) "
               "values (3101, '5701')";
        QTest::newRow("booking of a box back in stock")
            << "insert into vorta_ven.item_pedido_lote (sequencial_item_pedido, numero_caixa) "
               "values (3003, '5701')";
    }
    void naoContaComoExpedida() {
        QFETCH(QString, anterior);
        banco->admin(anterior);
        // The third case needs the box in stock, since without it the old booking on item 3003
        // would block as in caixaJaExpedida. The choice hangs on the text of the row's name, so
        // renaming that row changes what is tested.
        if (QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("back in stock")))
            caixa(QStringLiteral("5701"), 101, 18);
        Reserva r;
        r.caixa = QStringLiteral("5701");
        QVERIFY(!registrar(r).isNull());
    }

    // Another station holds the box longer than this session waits: a clean refusal, not a hang.
    void caixaPresaEmOutraEstacao() {
        caixa(QStringLiteral("5801"), 101, 18);
        QSqlDatabase outra = banco->conectar(QStringLiteral("OUTRA_ESTACAO"));
        {
            // The first booking stays uncommitted on a second connection, so its locks are held
            // while the module's session tries the same box.
            db::Transaction t(outra);
            Reserva r;
            r.caixa = QStringLiteral("5801");
            registrar(outra, r);
            // Both sessions run in this one thread. Without a time limit the next booking would
            // wait for a transaction that this thread can end only after the booking returns. The
            // setting belongs to the session and outlasts the statement.
            db::Query(kDataBase, QStringLiteral("set lock_timeout = '300ms'")).exec();
            r.item = 3003;
            const auto erro = erroDe([&] { registrar(r); });
            // Put back before the checks, because a failing QVERIFY leaves the function at once
            // and later tests would inherit the short limit.
            db::Query(kDataBase, QStringLiteral("set lock_timeout = 0")).exec();
            QVERIFY(erro.has_value());
            // 55P03 is PostgreSQL's code for a lock that could not be obtained. The routine keeps
            // that code but replaces the text with one the operator can act on.
            QCOMPARE(erro->sqlState(), QStringLiteral("55P03"));
            QCOMPARE(erro->mensagemPrincipal(),
                     QStringLiteral("A caixa 5801 está sendo expedida ou estornada em outra "
                                    "estação. Tente novamente."));
            t.rollback();
        }
        outra.close();
    }

    // --- the caller owns the transaction ---------------------------------------------------------

    void nadaFicaSemCommit() {
        const qlonglong lote = caixa(QStringLiteral("5901"), 101, 18);
        {
            // One transaction with both kinds of booking: 5901 is in stock and has its row
            // changed, 5902 is not and gets a new row. The rollback has to undo both, plus the
            // closing of the item and the total tare, so the routine must not commit anything by
            // itself.
            db::Transaction t(kDataBase);
            Reserva r;
            r.caixa = QStringLiteral("5901");
            r.encerra = 1;
            r.lendoGancheira = 1;
            r.taraTotal = 3;
            registrar(r);
            r.caixa = QStringLiteral("5902");  // not in stock: a shipping copy
            registrar(r);
            // Seen from inside the same transaction, the booking is there. This proves that the
            // zeros after the rollback come from the rollback and not from a booking that did not
            // happen.
            QCOMPARE(reservasDaCaixa(QStringLiteral("5901")), 1);
            t.rollback();
        }
        QCOMPARE(reservasDaCaixa(QStringLiteral("5901")) + reservasDaCaixa(QStringLiteral("5902")),
                 0);
        const QVariantMap estoque =
            linha(QStringLiteral("select expedido, id_item_pedido_lote, tara_total from "
                                 "vorta_pcp.lote_entrada where id_lote_entrada = :L"),
                  {{QStringLiteral("L"), lote}});
        QCOMPARE(estoque.value("expedido").toInt(), 0);
        QVERIFY(estoque.value("id_item_pedido_lote").isNull());
        QVERIFY(estoque.value("tara_total").isNull());
        QCOMPARE(
            valor(QStringLiteral(
                      "select count(*) from vorta_pcp.lote_entrada where numero_caixa = '5902'"))
                .toInt(),
            0);
        const QVariantMap item =
            linha(QStringLiteral("select expedido, quantidade_expedido from vorta_ven.item_pedido "
                                 "where sequencial_item_pedido = 3001"));
        QCOMPARE(item.value("expedido").toInt(), 0);
        QVERIFY(item.value("quantidade_expedido").isNull());

        // A reversal rolled back leaves the booking where it was.
        Reserva r;
        r.caixa = QStringLiteral("5901");
        // Booked outside a transaction this time, so it stands and gives the reversal below
        // something to undo.
        registrar(r);
        {
            db::Transaction t(kDataBase);
            Estorno e;
            e.caixa = QStringLiteral("5901");
            // The reversal reports success inside the transaction; after the rollback the booking
            // is still there and the archive is empty.
            QCOMPARE(estornar(e), 1);
            t.rollback();
        }
        QCOMPARE(reservasDaCaixa(QStringLiteral("5901")), 1);
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote_estorno"))
                     .toInt(),
                 0);
    }

    // --- reversal --------------------------------------------------------------------------------

    void estornoDeCaixaEmEstoque() {
        const qlonglong lote = caixa(QStringLiteral("6001"), 101, 18);
        caixa(QStringLiteral("6002"), 101, 18);
        Reserva r;
        // The first box keeps the default 18.5 kg; the second brings 20 kg and closes the item.
        // Reversing the first must leave 1 box and 20 kg and open the item again, although the
        // closing came with the other box.
        r.caixa = QStringLiteral("6001");
        const QVariant id = registrar(r);
        r.caixa = QStringLiteral("6002");
        r.peso = 20;
        r.encerra = 1;
        registrar(r);

        Estorno e;
        e.caixa = QStringLiteral("6001");
        QCOMPARE(estornar(e), 1);

        // No condition is needed: init empties the archive, and the reversal writes one row for
        // its one booking.
        const QVariantMap a =
            linha(QStringLiteral("select * from vorta_ven.item_pedido_lote_estorno"));
        // The archive row takes the booking's id as its own, so a booking can be archived once and
        // its history found by the same number.
        QCOMPARE(a.value("id_item_pedido_lote_estorno").toLongLong(), id.toLongLong());
        QCOMPARE(a.value("id_item_pedido_lote").toLongLong(), id.toLongLong());
        QCOMPARE(a.value("sequencial_item_pedido").toInt(), 3001);
        QCOMPARE(a.value("usuario").toString(), QStringLiteral("SUPERVISOR"));
        QCOMPARE(a.value("data").toDateTime(), e.data);
        QCOMPARE(a.value("numero_caixa").toString(), QStringLiteral("6001"));
        QCOMPARE(a.value("sequencial_produto").toInt(), 101);
        QCOMPARE(a.value("peso").toDouble(), 18.5);
        QCOMPARE(a.value("quantidade").toDouble(),
                 3.0);  // the number of boxes stated for the reversal
        QCOMPARE(a.value("id_motivo_estorno_expedicao").toInt(), 1);

        QCOMPARE(reservasDaCaixa(QStringLiteral("6001")), 0);
        QCOMPARE(reservasDaCaixa(QStringLiteral("6002")), 1);
        const QVariantMap estoque =
            linha(QStringLiteral("select expedido, id_item_pedido_lote from vorta_pcp.lote_entrada "
                                 "where id_lote_entrada = :L"),
                  {{QStringLiteral("L"), lote}});
        // The stock row is released, not deleted: it is unshipped and no longer points to a
        // booking. That is what lets the same box be booked again at the end.
        QCOMPARE(estoque.value("expedido").toInt(), 0);
        QVERIFY(estoque.value("id_item_pedido_lote").isNull());
        const QVariantMap item =
            linha(QStringLiteral("select expedido, quantidade_expedido, quantidade_peso from "
                                 "vorta_ven.item_pedido where sequencial_item_pedido = 3001"));
        QCOMPARE(item.value("expedido").toInt(), 0);
        QCOMPARE(item.value("quantidade_expedido").toDouble(), 1.0);
        QCOMPARE(item.value("quantidade_peso").toDouble(), 20.0);

        // Back in stock: the box can be booked again.
        r.caixa = QStringLiteral("6001");
        r.encerra = 0;
        QVERIFY(!registrar(r).isNull());
    }

    void estornoDaCopiaDeExpedicao() {
        Reserva r;
        // This number was not put in stock, so the booking creates the shipping copy, and the
        // reversal must remove it. If the copy stayed as an ordinary unshipped row, stock would
        // gain a box it never had.
        r.caixa = QStringLiteral("6101");
        registrar(r);
        QCOMPARE(
            valor(QStringLiteral(
                      "select count(*) from vorta_pcp.lote_entrada where numero_caixa = '6101'"))
                .toInt(),
            1);
        Estorno e;
        e.caixa = QStringLiteral("6101");
        e.usuario = QString();  // none given: the database user
        e.data = QDateTime();   // none given: server time
        // Taken before the call as the lower bound for the date that the server fills in.
        const QDateTime antes = agoraServidor();
        QCOMPARE(estornar(e), 1);
        QCOMPARE(
            valor(QStringLiteral(
                      "select count(*) from vorta_pcp.lote_entrada where numero_caixa = '6101'"))
                .toInt(),
            0);
        const QVariantMap a =
            linha(QStringLiteral("select usuario, data from vorta_ven.item_pedido_lote_estorno"));
        QCOMPARE(a.value("usuario").toString(), QString::fromLatin1(BancoTeste::kUsuario));
        QVERIFY(a.value("data").toDateTime() >= antes);
        // The number is free again: a new reading books it as a box not in stock.
        QVERIFY(!registrar(r).isNull());
    }

    void estornoSemReservaNadaGrava() {
        Reserva r;
        r.caixa = QStringLiteral("6201");
        r.item = 3003;  // booked on another order's item
        r.encerra = 1;
        registrar(r);
        Estorno e;
        e.caixa = QStringLiteral("6201");
        e.item = 3001;
        // The composed-product part is asked for as well, to show that it depends on a booking
        // being found: no movement is written when the reversal finds none.
        e.composto = 1;
        e.idLoteComposto = 1;
        QCOMPARE(estornar(e), 0);
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote_estorno"))
                     .toInt(),
                 0);
        QCOMPARE(
            valor(QStringLiteral("select count(*) from vorta_pcp.conta_corrente_lote")).toInt(), 0);
        QCOMPARE(reservasDaCaixa(QStringLiteral("6201")), 1);
        // The item that really holds the booking stays closed, so a reversal that finds nothing
        // has no effect on other items.
        QCOMPARE(valor(QStringLiteral("select expedido from vorta_ven.item_pedido where "
                                      "sequencial_item_pedido = 3003"))
                     .toInt(),
                 1);
    }

    // Reversing one piece of a carcass cover reverses the pieces of the same cover (first 15
    // characters) booked on the item; the cover's quartering rows are marked reversed.
    void estornoDoCapote() {
        // Exactly 15 characters, the part that identifies the cover. The digit added behind it
        // tells the pieces apart: 1 and 3 are pieces of the cover, 9 is another product and 5 is
        // booked on another item.
        const QString a = QStringLiteral("R00000000090011");
        // Pieces of the cover on item 3010, a piece of another product with the same prefix, and
        // a piece of the cover booked on another item.
        {
            // The slaughter record 9001 has to be in the session's working table while the pieces
            // are booked, and that table is empty after the commit, so all three bookings share
            // this transaction.
            db::Transaction t(kDataBase);
            db::executar(
                kDataBase,
                QStringLiteral("insert into vorta_ven.item_pedido_lote_quarteio_tmp "
                               "(id_registro_abate, tipo_peca, banda) values (9001, 1, 1)"));
            // The third entry shares the prefix but has product 101, which is not a cover piece.
            // It proves that the prefix alone does not decide what is reversed.
            const QList<QPair<QString, int>> pecas = {
                {a + "1", 111}, {a + "3", 112}, {a + "9", 101}};
            for (const auto& [numero, produto] : pecas) {
                Reserva r;
                r.item = 3010;
                r.caixa = numero;
                r.codigoProduto = produto;
                registrar(r);
            }
            t.commit();
        }
        Reserva outro;
        outro.item = 3003;
        outro.caixa = a + "5";
        outro.codigoProduto = 111;
        registrar(outro);
        // Of these quartering rows, two of record 9001 are open and must be marked. The row of
        // 9002 belongs to another record, and the one already reversed by ANTES must keep its user
        // and date.
        sql(
            {"insert into vorta_pcp.quarteio (id_registro_abate, banda, tipo_peca, origem) values "
             "(9001, 1, 1, 'E'), "
             "(9001, 2, 3, 'E'), (9002, 1, 1, 'E')",
             "insert into vorta_pcp.quarteio (id_registro_abate, banda, tipo_peca, origem, "
             "data_estorno, usuario_estorno) "
             "values (9001, 1, 2, 'E', '2026-01-01 10:00', 'ANTES')"});

        Estorno e;
        e.caixa = a + "1";
        e.item = 3010;
        // The reversal names product 110, although the box read was booked as 111. With it the
        // routine reverses the whole cover, pieces 1 and 3, and returns 2; product 120 further
        // down reverses the box alone.
        e.codigoProduto = 110;
        QCOMPARE(estornar(e), 2);
        QCOMPARE(reservasDaCaixa(a + "1") + reservasDaCaixa(a + "3"), 0);
        QCOMPARE(reservasDaCaixa(a + "9"), 1);
        QCOMPARE(reservasDaCaixa(a + "5"), 1);
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote_estorno"))
                     .toInt(),
                 2);
        // The mark carries the database user and not the SUPERVISOR sent with the reversal, which
        // goes to the archive row.
        QCOMPARE(valor(QStringLiteral(
                           "select count(*) from vorta_pcp.quarteio where id_registro_abate = 9001 "
                           "and usuario_estorno = :U"),
                       {{QStringLiteral("U"), QString::fromLatin1(BancoTeste::kUsuario)}})
                     .toInt(),
                 2);
        QCOMPARE(valor(QStringLiteral("select usuario_estorno from vorta_pcp.quarteio where "
                                      "data_estorno = '2026-01-01 10:00'"))
                     .toString(),
                 QStringLiteral("ANTES"));
        QVERIFY(
            valor(QStringLiteral(
                      "select data_estorno from vorta_pcp.quarteio where id_registro_abate = 9002"))
                .isNull());

        // A load composition has no cover pieces: only the box read is reversed.
        Reserva r;
        // Books the two pieces again, as the first reversal freed their numbers. Both are on the
        // item, so a result of 1 below shows that piece 3 was left out by choice and not because
        // it was missing.
        r.item = 3010;
        r.caixa = a + "1";
        r.codigoProduto = 111;
        registrar(r);
        r.caixa = a + "3";
        registrar(r);
        e.codigoProduto = 120;
        QCOMPARE(estornar(e), 1);
        QCOMPARE(reservasDaCaixa(a + "3"), 1);
    }

    void estornoComQuarteioDeExpedicao_data() {
        QTest::addColumn<int>("flag");
        // The flag decides whether the reversal also undoes the quartering. With 0 the box is
        // reversed just the same, but the quartering rows and the automatic quarter stay as they
        // were.
        QTest::newRow("quartering flag 1") << 1;
        QTest::newRow("quartering flag 0") << 0;
    }
    void estornoComQuarteioDeExpedicao() {
        QFETCH(int, flag);
        const qlonglong lote = caixa(QStringLiteral("6301"), 111, 80);
        const qlonglong automatico = caixa(QStringLiteral("6302"), 112, 60);
        const qlonglong automaticoExpedido =
            caixa(QStringLiteral("6303"), 112, 60, 10, 1, {},
                  QStringLiteral("localtimestamp(0) - interval '3 days'"), 1);
        const qlonglong outroLado = caixa(QStringLiteral("6304"), 112, 60);
        // The question marks take the four boxes in order. All rows belong to record 9002. The
        // first three are side 1: the box read, an automatic quarter in stock and one already
        // shipped. The fourth is an automatic quarter of side 2. Only the first two may change.
        banco->admin(
            QStringLiteral(
                "insert into vorta_pcp.quarteio (id_registro_abate, banda, tipo_peca, origem, "
                "id_lote_entrada) values (9002, 1, 1, 'E', ?), (9002, 1, 3, 'A', ?), "
                "(9002, 1, 2, 'A', ?), (9002, 2, 3, 'A', ?)"),
            {lote, automatico, automaticoExpedido, outroLado});
        Reserva r;
        r.caixa = QStringLiteral("6301");
        r.codigoProduto = 111;
        registrar(r);
        Estorno e;
        e.caixa = QStringLiteral("6301");
        e.quarteio = flag;
        QCOMPARE(estornar(e), 1);

        // A null date means not reversed. It is read by box, and each box here has one quartering
        // row.
        auto estornado = [](qlonglong l) {
            return !valor(QStringLiteral("select data_estorno from vorta_pcp.quarteio where "
                                         "id_lote_entrada = :L"),
                          {{QStringLiteral("L"), l}})
                        .isNull();
        };
        auto cancelado = [](qlonglong l) {
            return valor(QStringLiteral("select cancelado from vorta_pcp.lote_entrada where "
                                        "id_lote_entrada = :L"),
                         {{QStringLiteral("L"), l}})
                       .toInt() == 1;
        };
        QCOMPARE(estornado(lote), flag == 1);
        // The side's automatic quarter still in stock is undone; the one already shipped and the
        // other side's stay.
        QCOMPARE(estornado(automatico), flag == 1);
        QCOMPARE(cancelado(automatico), flag == 1);
        QVERIFY(!estornado(automaticoExpedido));
        QVERIFY(!estornado(outroLado));
        QVERIFY(!cancelado(outroLado));
        // The box that was read goes back into stock and is not cancelled, in contrast to the
        // automatic quarter, which ceases to exist with its quartering.
        QVERIFY(!cancelado(lote));
    }

    // The shipped box was made of a composed-product box received from a third party: the reversal
    // makes that box available again and books its stock entry again.
    void estornoDeProdutoComposto() {
        sql(
            {"insert into vorta_pcp.parametro_lote (id_parametro_lote, codigo_empresa) values (7, "
             "1)"});
        // Starts as shipped and cancelled, the state of a box used up in a composition, so both
        // columns must visibly change for the test to pass.
        banco->admin(QStringLiteral(
            "insert into vorta_pcp.lote_entrada (numero_caixa, sequencial_produto, peso, "
            "codigo_almoxarifado, quantidade, expedido, cancelado) values "
            "('COMPOSTA1', 110, 95.5, 10, 2, 1, 1)"));
        const qlonglong composta =
            valor(QStringLiteral("select id_lote_entrada from vorta_pcp.lote_entrada "
                                 "where numero_caixa = 'COMPOSTA1'"))
                .toLongLong();
        // id_lote_anterior ties the shipped box to the composed box it was made from. The reversal
        // is given the composed box's id as well, in idLoteComposto.
        banco->admin(
            QStringLiteral(
                "insert into vorta_pcp.lote_entrada (numero_caixa, sequencial_produto, peso, "
                "codigo_almoxarifado, quantidade, id_lote_anterior) values ('6401', 111, 45, 10, "
                "1, ?)"),
            {composta});
        Reserva r;
        r.caixa = QStringLiteral("6401");
        r.codigoProduto = 111;
        registrar(r);

        Estorno e;
        e.caixa = QStringLiteral("6401");
        e.composto = 1;
        e.idLoteComposto = composta;
        // These values describe the movement to be written for the composed box, not the box being
        // reversed, and each reappears in the checks below. The weight is 95.5, the composed
        // box's, while the reversed box weighs 45 in stock.
        e.especieComposto = QStringLiteral("QUA");
        e.pesoComposto = 95.5;
        e.tipoMovimentoComposto = 61;
        e.caixaComposto = QStringLiteral("COMPOSTA1");
        e.parametroLoteComposto = 7;
        e.quantidadeComposto = 2;
        e.almoxarifadoComposto = 10;
        e.produtoComposto = 110;
        QCOMPARE(estornar(e), 1);

        const QVariantMap c =
            linha(QStringLiteral("select expedido, cancelado from vorta_pcp.lote_entrada "
                                 "where id_lote_entrada = :L"),
                  {{QStringLiteral("L"), composta}});
        QCOMPARE(c.value("expedido").toInt(), 0);
        QCOMPARE(c.value("cancelado").toInt(), 0);
        // The movement table was emptied by init, so this is the entry that the reversal wrote.
        const QVariantMap m = linha(QStringLiteral("select * from vorta_pcp.conta_corrente_lote"));
        QCOMPARE(m.value("operacao").toString(), QStringLiteral("E"));
        QCOMPARE(m.value("id_lote_entrada").toLongLong(), composta);
        QCOMPARE(m.value("especie_movimento").toString(), QStringLiteral("QUA"));
        QCOMPARE(m.value("peso").toDouble(), 95.5);
        QCOMPARE(m.value("sequencial_produto").toInt(), 110);
        QCOMPARE(m.value("tipo_movimento").toInt(), 61);
        QCOMPARE(m.value("numero_caixa").toString(), QStringLiteral("COMPOSTA1"));
        QCOMPARE(m.value("codigo_empresa").toInt(), 1);
        QCOMPARE(m.value("id_parametro_lote").toInt(), 7);
        QCOMPARE(m.value("quantidade").toDouble(), 2.0);
        QCOMPARE(m.value("codigo_almoxarifado").toInt(), 10);
        QVERIFY(m.value("id_linha_producao").isNull());
        QVERIFY(m.value("valor_unitario").isNull());
        QCOMPARE(m.value("usuario").toString(), QString::fromLatin1(BancoTeste::kUsuario));

        // A station adds movements; it cannot change or remove one.
        const auto erro = erroDe([] {
            db::executar(kDataBase, QStringLiteral("delete from vorta_pcp.conta_corrente_lote"));
        });
        QVERIFY(erro.has_value());
        // 42501 is PostgreSQL's code for insufficient privilege. The statement runs on the
        // module's session, so the refusal comes from the role's rights; init empties the same
        // table through the administrative connection.
        QCOMPARE(erro->sqlState(), QStringLiteral("42501"));
    }

    void movimentoDeEstoque() {
        caixa(QStringLiteral("6501"), 101, 18);
        // The arguments are positional here, so their order is part of what is tested. The
        // operation is sent as a small 's' and must be stored as 'S', and 'Consumo' must end up as
        // consumo_composto 1.
        const QVariant id =
            valor(QStringLiteral("select vorta_pcp.pkg_lote_entrada_incluir_conta_corrente(null, "
                                 "'QUA', 0, 18, 101, 62, '6501', 0, 0, 0, "
                                 "null, 0, 1, 0, 10, 0, 0, 's', 'Consumo', 1)"));
        const QVariantMap m = linha(
            QStringLiteral(
                "select * from vorta_pcp.conta_corrente_lote where id_conta_corrente_lote = :I"),
            {{QStringLiteral("I"), id}});
        QCOMPARE(m.value("operacao").toString(), QStringLiteral("S"));
        QCOMPARE(m.value("consumo_composto").toInt(), 1);
        QCOMPARE(m.value("codigo_empresa").toInt(), 1);  // the session's company
        QVERIFY(m.value("id_lote_entrada").isNull());
        QVERIFY(m.value("id_parametro_lote").isNull());
        QVERIFY(!m.value("data").isNull());
        const auto erro = erroDe([] {
            valor(QStringLiteral(
                "select vorta_pcp.pkg_lote_entrada_incluir_conta_corrente(null, 'QUA', 0, 18, 101, "
                "62, '6501', 0, 0, 0, 1, 0, 1, 0, 10, 0, 0, 'X', null)"));
        });
        QVERIFY(erro.has_value());
        // Only the start of the message is compared, so the rest of its text may change freely.
        // 'X' is refused as neither an entry nor an exit.
        QVERIFY(
            erro->mensagemPrincipal().startsWith(QStringLiteral("Operação de estoque inválida")));
    }

    // --- two stations, one box -------------------------------------------------------------------

    // Two stations read the same box at the same moment, many times over: each time exactly one
    // booking stands and the other station gets the already-shipped refusal.
    void duasEstacoesNaMesmaCaixa() {
        constexpr int kRodadas = 50;
        // Even rounds: a box in stock; odd rounds: a box that is not in stock.
        QStringList caixas;
        QList<qlonglong> lotes;
        // Runs before the threads start, so the boxes are in place for all rounds: 25 in stock and
        // 25 that are not, numbered 70000 to 70049. A 0 in lotes keeps the index equal to the
        // round where there is no stock row.
        for (int i = 0; i < kRodadas; ++i) {
            caixas << QStringLiteral("7%1").arg(i, 4, 10, QLatin1Char('0'));
            lotes << (i % 2 == 0 ? caixa(caixas.last(), 101, 18) : 0);
        }
        const auto resultados = duasEstacoes(kRodadas, [&](int estacao, int rodada) {
            Reserva r;
            // The stations book on items of different orders, so a lock on the item could not keep
            // them apart. What has to make one wait for the other is the box itself, including a
            // number that has no stock row.
            r.item = estacao == 0 ? 3001 : 3003;
            // at() is a plain read of the shared list; the non-const operator[] could detach it,
            // which is not allowed while two threads use it.
            r.caixa = caixas.at(rodada);
            return r;
        });

        int vitoriasA = 0;
        for (int i = 0; i < kRodadas; ++i) {
            const Resultado& ra = resultados[0][i];
            const Resultado& rb = resultados[1][i];
            const bool aVenceu = !ra.id.isNull();
            // True when exactly one of the two has a booking: it fails when both booked and also
            // when neither did. The message shows what the server told each station.
            QVERIFY2(
                aVenceu != !rb.id.isNull(),
                qPrintable(QStringLiteral("round %1: [%2] [%3]").arg(i).arg(ra.texto, rb.texto)));
            const Resultado& vencedor = aVenceu ? ra : rb;
            const Resultado& perdedor = aVenceu ? rb : ra;
            vitoriasA += aVenceu ? 1 : 0;
            QCOMPARE(perdedor.estado, QStringLiteral("VX001"));
            // The loser's message must carry the winner's time, so the refusal was made after the
            // winner's booking became visible and not from older data.
            const QDateTime quando =
                valor(QStringLiteral("select data_movimentacao from vorta_ven.item_pedido_lote "
                                     "where id_item_pedido_lote = :I"),
                      {{QStringLiteral("I"), vencedor.id}})
                    .toDateTime();
            QCOMPARE(perdedor.texto,
                     textoJaExpedido(aVenceu ? QStringLiteral("P1000") : QStringLiteral("P1001"),
                                     100, quando));
            QCOMPARE(reservasDaCaixa(caixas.at(i)), 1);
            // In stock: the one row points to the winner. Not in stock: there is one shipping
            // copy, also the winner's, so the loser's attempt left no copy behind.
            if (i % 2 == 0) {
                QCOMPARE(
                    valor(QStringLiteral("select id_item_pedido_lote from vorta_pcp.lote_entrada "
                                         "where id_lote_entrada = :L"),
                          {{QStringLiteral("L"), lotes.at(i)}})
                        .toLongLong(),
                    vencedor.id.toLongLong());
                QCOMPARE(
                    valor(
                        QStringLiteral(
                            "select count(*) from vorta_pcp.lote_entrada where numero_caixa = :N"),
                        {{QStringLiteral("N"), caixas.at(i)}})
                        .toInt(),
                    1);
            } else {
                QCOMPARE(
                    valor(QStringLiteral(
                              "select count(*) from vorta_pcp.lote_entrada where numero_caixa = :N "
                              "and origem = 'E' and id_item_pedido_lote = :I"),
                          {{QStringLiteral("N"), caixas.at(i)}, {QStringLiteral("I"), vencedor.id}})
                        .toInt(),
                    1);
            }
        }
        // Product 101 counts one per box, so each item's total must equal the rounds its station
        // won, and the two add up to 50. A refused booking that had touched the item would show up
        // here.
        QCOMPARE(quantidadeExpedida(3001), vitoriasA);
        QCOMPARE(quantidadeExpedida(3003), kRodadas - vitoriasA);
    }

    // Two stations book different boxes on the same item at the same moment: the item's figures
    // keep every box of both.
    void duasEstacoesNoMesmoItem() {
        constexpr int kRodadas = 50;
        const auto resultados = duasEstacoes(kRodadas, [](int estacao, int rodada) {
            Reserva r;
            r.item = 3201;
            // Station 0 uses 75000 to 75049 and station 1 uses 76000 to 76049, so no number is
            // read twice and no round should be refused.
            r.caixa = QStringLiteral("7%1%2").arg(estacao + 5).arg(rodada, 3, 10, QLatin1Char('0'));
            r.peso = 10;
            return r;
        });
        for (int i = 0; i < kRodadas; ++i)
            for (int n = 0; n < 2; ++n)
                QVERIFY2(!resultados[n][i].id.isNull(), qPrintable(resultados[n][i].texto));
        // 2 stations times 50 rounds make 100 boxes of 10 kg, 1000 kg in all. If both read the
        // item's figures before either wrote, one box would overwrite the other and the totals
        // would fall short.
        QCOMPARE(quantidadeExpedida(3201), 2 * kRodadas);
        QCOMPARE(valor(QStringLiteral("select quantidade_peso from vorta_ven.item_pedido where "
                                      "sequencial_item_pedido = 3201"))
                     .toDouble(),
                 20.0 * kRodadas);
    }

    // --- production block and pallets ------------------------------------------------------------

    void bloqueioProducao_data() {
        // The expected result is 0 for free, 1 for a cold room that is not for sale and 2 for a
        // release time not yet passed. Box 8005 breaks both rules and must give 1, which fixes the
        // order of the checks. A box that is shipped, unknown, of another company or of another
        // material than the one asked for gives 0.
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QVariant>("material");
        QTest::addColumn<int>("esperado");
        QTest::newRow("free box") << "8001" << QVariant(1101) << 0;
        QTest::newRow("cold room not for sale") << "8002" << QVariant(1101) << 1;
        QTest::newRow("release time not passed") << "8003" << QVariant(1103) << 2;
        QTest::newRow("release time passed") << "8004" << QVariant(1103) << 0;
        QTest::newRow("cold room decides first") << "8005" << QVariant(1103) << 1;
        QTest::newRow("no address") << "8006" << QVariant(1101) << 0;
        QTest::newRow("material not given") << "8003" << QVariant() << 2;
        QTest::newRow("box of another material") << "8002" << QVariant(1102) << 0;
        QTest::newRow("shipped box") << "8007" << QVariant(1101) << 0;
        QTest::newRow("box of another company") << "8008" << QVariant(1101) << 0;
        QTest::newRow("unknown box") << "8999" << QVariant(1101) << 0;
    }
    void bloqueioProducao() {
        QFETCH(QString, numero);
        QFETCH(QVariant, material);
        QFETCH(int, esperado);
        if (valor(QStringLiteral(
                      "select count(*) from vorta_pcp.lote_entrada where numero_caixa like '80%'"))
                .toInt() == 0) {
            // The boxes 8003 and 8004 differ only in their age, 2 and 30 hours, and the release
            // time of their product lies between the two. Both are relative to the server's clock,
            // so the outcome does not depend on the day the test runs.
            const QString recente = QStringLiteral("localtimestamp(0) - interval '2 hours'");
            const QString antiga = QStringLiteral("localtimestamp(0) - interval '30 hours'");
            caixa(QStringLiteral("8001"), 101, 18, 10, 1, 101);
            // Address 102 is the cold room that is not for sale and 101 the ordinary one. Boxes
            // 8007 and 8008 stand at 102 as well, so their result of 0 comes from being shipped
            // and from belonging to another company.
            caixa(QStringLiteral("8002"), 101, 18, 10, 1, 102);
            caixa(QStringLiteral("8003"), 103, 10, 10, 1, 101, recente);
            caixa(QStringLiteral("8004"), 103, 10, 10, 1, 101, antiga);
            caixa(QStringLiteral("8005"), 103, 10, 10, 1, 102, recente);
            caixa(QStringLiteral("8006"), 101, 18, 10, 1, {});
            caixa(QStringLiteral("8007"), 101, 18, 10, 1, 102, recente, 1);
            caixa(QStringLiteral("8008"), 101, 18, 20, 1, 102);
        }
        const QVariant r =
            valor(QStringLiteral(
                      "select vorta_mat.pkg_saldo_estoque_valida_bloqueio_producao(:E, :M, :N)"),
                  {{QStringLiteral("E"), 1},
                   {QStringLiteral("M"), material},
                   {QStringLiteral("N"), numero}});
        QCOMPARE(r.toInt(), esperado);
    }

    void desmontaPallet() {
        // Pallet 50 is reached in two ways: a and b through id_pallet, c through
        // id_pallet_expedicao. Box d stands on pallet 51 and must stay there. A routine looking at
        // one column alone would return 2 or 1 instead of 3.
        const qlonglong a = caixa(QStringLiteral("8101"), 101, 18);
        const qlonglong b = caixa(QStringLiteral("8102"), 101, 18);
        const qlonglong c = caixa(QStringLiteral("8103"), 101, 18);
        const qlonglong d = caixa(QStringLiteral("8104"), 101, 18);
        banco->admin(
            QStringLiteral(
                "update vorta_pcp.lote_entrada set id_pallet = 50 where id_lote_entrada in (?, ?)"),
            {a, b});
        banco->admin(QStringLiteral("update vorta_pcp.lote_entrada set id_pallet_expedicao = 50 "
                                    "where id_lote_entrada = ?"),
                     {c});
        banco->admin(
            QStringLiteral(
                "update vorta_pcp.lote_entrada set id_pallet = 51 where id_lote_entrada = ?"),
            {d});

        QCOMPARE(valor(QStringLiteral("select vorta_pcp.pkg_pallet_desmontar_pallet(:P, :A)"),
                       {{QStringLiteral("P"), 50}, {QStringLiteral("A"), 1}})
                     .toInt(),
                 3);
        // Looks for 50 in both columns at once, so a box freed from one link but still tied by the
        // other would be noticed.
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_pcp.lote_entrada where 50 in "
                                      "(id_pallet, id_pallet_expedicao)"))
                     .toInt(),
                 0);
        QCOMPARE(
            valor(QStringLiteral(
                      "select id_pallet from vorta_pcp.lote_entrada where id_lote_entrada = :L"),
                  {{QStringLiteral("L"), d}})
                .toInt(),
            51);
        // One log row per freed box, under the database user. The condition lists the three ids,
        // so box d cannot make up the number.
        QCOMPARE(
            valor(QStringLiteral(
                      "select count(*) from vorta_pcp.pallet_log where id_pallet = 50 and operacao "
                      "= 3 "
                      "and automatico = 1 and usuario = :U and id_lote_entrada in (:A, :B, :C)"),
                  {{QStringLiteral("U"), QString::fromLatin1(BancoTeste::kUsuario)},
                   {QStringLiteral("A"), a},
                   {QStringLiteral("B"), b},
                   {QStringLiteral("C"), c}})
                .toInt(),
            3);
        QVERIFY(!valor(QStringLiteral(
                           "select data_desmontagem from vorta_pcp.pallet where id_pallet = 50"))
                     .isNull());

        const auto erro = erroDe(
            [] { valor(QStringLiteral("select vorta_pcp.pkg_pallet_desmontar_pallet(999, 1)")); });
        QVERIFY(erro.has_value());
        // An unknown pallet raises an error instead of returning 0, so the caller can tell a wrong
        // number from an empty pallet.
        QCOMPARE(erro->mensagemPrincipal(), QStringLiteral("Pallet 999 não encontrado."));
    }
};

// Supplies main() with the application object that Qt's SQL drivers and threads need. The moc
// include below has to stay after the class, because Q_OBJECT is used in a source file and not in
// a header.
QTEST_MAIN(TstRegistro)
#include "tst_registro.moc"
