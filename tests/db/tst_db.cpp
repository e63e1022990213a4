// The data-access layer against a real server: binds, errors with their SQLSTATE, transactions,
// the alias, and the connections the module opens by itself.

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <cmath>
#include <optional>

#include "base/DataModuleLibrary.h"
#include "base/Interacao.h"
#include "db/DbError.h"
#include "db/ParametrosSql.h"
#include "db/Query.h"
#include "loads/PerguntasExpedicao.h"
#include "modulo/Modulo.h"
#include "support/BancoTeste.h"
#include "support/ProxyTcp.h"

using namespace expedicao;
using db::DbError;
using db::Query;

// Most slots share the module's connection, db::kDataBase, and with it one server session: a
// temporary table or a setting made by one is still there for the next, so the temporary tables
// are dropped at the end of the slot that made them. The slots that count round trips, or need a
// session of their own, connect through a ProxyTcp instead. Qt Test runs the slots in the order of
// declaration and feeds each one from the _data slot of the same name, where there is one.
class TstDb : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;

private slots:
    // Runs before the other slots, which reach the server through the alias and so need the module
    // prepared against it.
    void initTestCase() {
        banco = new BancoTeste;
        banco->prepararModulo();
    }
    void cleanupTestCase() {
        // The module lets go of its connections while the server object still exists; only then is
        // that deleted.
        Modulo::instancia().LibExit();
        delete banco;
    }

    // The bound text would close a literal and drop a table if it were pasted into the statement.
    // Getting it back whole, with its length, shows that it travelled as a value; to_regclass,
    // which is null for a missing relation, shows that the table is still there.
    void valoresHostisSaoApenasValores() {
        const QString hostil = QStringLiteral("'; drop table vorta.clausula_in; --");
        Query q(db::kDataBase, QStringLiteral("select :texto::text, length(:texto)"));
        q.bind(QStringLiteral("texto"), hostil).exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), hostil);
        // The text is plain ASCII, so the server's count of characters and QString's count of
        // UTF-16 units agree.
        QCOMPARE(q.value(1).toInt(), hostil.size());
        QVERIFY(
            db::valorUnico(db::kDataBase,
                           QStringLiteral("select to_regclass('vorta.clausula_in') is not null"))
                .toBool());
    }

    void numerosEDatas() {
        Query q(
            db::kDataBase,
            QStringLiteral(
                "select :n::numeric + 0.5, :f::numeric(15,3), :d::timestamp, :nulo::text is null"));
        const QDateTime quando(QDate(2026, 3, 4), QTime(5, 6, 7));
        q.bind(QStringLiteral("n"), 7)
            .bind(QStringLiteral("f"), 1234.5675)
            .bind(QStringLiteral("d"), quando)
            .bindNull(QStringLiteral("nulo"))
            .exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 7.5);
        // At three decimals 1234.5675 is a tie, which numeric rounds away from zero, giving
        // 1234.568. That takes the value arriving as this decimal and not as a binary neighbour
        // just below it.
        QCOMPARE(q.value(1).toDouble(), 1234.568);
        QCOMPARE(q.value(2).toDateTime(), quando);
        QVERIFY(q.value(3).toBool());
    }

    // Values read come with the types and values Qt's PostgreSQL driver gives, nulls included:
    // the module's code was written against them.
    void valoresLidosComoODriver_data() {
        QTest::addColumn<QString>("expressao");
        // No expected values stand here, since the driver supplies them. Some cases are chosen for
        // their edges: 9007199254740993 is 2^53 + 1, which a double cannot hold, so an int8 read
        // by way of a double would show; 23:59:59.9996 on the last day of the year, rounded to
        // milliseconds, carries into the next year.
        const char* casos[][2] = {
            {"int2", "7::int2"},
            {"int4 negativo", "-7::int4"},
            {"int8", "9007199254740993::int8"},
            {"int8 negativo", "-3::int8"},
            {"numeric", "1234.5675::numeric(15,4)"},
            {"numeric grande", "12345678901234567890::numeric"},
            {"numeric NaN", "'NaN'::numeric"},
            {"float8", "2.5::float8"},
            {"float4", "1.25::float4"},
            {"float8 infinito", "'-Infinity'::float8"},
            {"bool", "true"},
            {"text acentuado", "'Ação ''x'' ç'::text"},
            {"varchar", "'abc'::varchar(10)"},
            {"char", "'a'::char(3)"},
            {"date", "date '2026-01-02'"},
            {"date infinita", "'infinity'::date"},
            {"time", "time '03:04:05.5'"},
            {"timestamp", "timestamp '2026-01-02 03:04:05.678'"},
            {"timestamp sem frações", "timestamp '2026-12-31 23:59:59'"},
            {"timestamp com microssegundos", "timestamp '2026-01-02 03:04:05.678999'"},
            {"timestamp com uma casa", "timestamp '2026-01-02 03:04:05.5'"},
            {"timestamp arredondado ao segundo seguinte", "timestamp '2026-12-31 23:59:59.9996'"},
            {"timestamp antes de cristo", "timestamp '0044-03-15 12:00:00 BC'"},
            {"timestamptz", "timestamptz '2026-01-02 03:04:05+02'"},
            {"timestamp infinito", "'infinity'::timestamp"},
            {"bytea", "'\\x00ff41'::bytea"},
            {"oid", "1::oid"},
            {"array", "'{1,2}'::int[]"},
            {"json", "'{\"a\": 1}'::json"},
            {"int4 nulo", "null::int4"},
            {"int8 nulo", "null::int8"},
            {"numeric nulo", "null::numeric"},
            {"text nulo", "null::text"},
            {"date nulo", "null::date"},
            {"timestamp nulo", "null::timestamp"},
            {"bool nulo", "null::bool"},
        };
        for (const auto& [nome, expressao] : casos)
            QTest::newRow(nome) << QString::fromUtf8(expressao);
    }
    // Runs one statement twice on the same connection, through QSqlQuery and through Query, and
    // compares what each gives for the single value.
    void valoresLidosComoODriver() {
        QFETCH(QString, expressao);
        const QString sql = QStringLiteral("select ") + expressao + QStringLiteral(" as valor");
        QSqlQuery driver(db::conexao(db::kDataBase));
        QVERIFY2(driver.exec(sql), qPrintable(driver.lastError().text()));
        QVERIFY(driver.next());
        Query q(db::kDataBase, sql);
        QVERIFY(q.exec().next());
        const QVariant esperado = driver.value(0);
        // The column is named valor in the statement and asked for as VALOR: names are found
        // without regard to case.
        const QVariant lido = q.value(QStringLiteral("VALOR"));
        // Types are compared before values because QVariant's equality converts between numeric
        // types, so an int and a double holding 7 would pass as equal.
        QCOMPARE(lido.metaType(), esperado.metaType());
        QCOMPARE(q.columnType(0), driver.record().field(0).metaType());
        QCOMPARE(lido.isNull(), esperado.isNull());
        // NaN differs from itself, so QCOMPARE on the variants could not be relied on for it.
        if (esperado.typeId() == QMetaType::Double && std::isnan(esperado.toDouble()))
            QVERIFY(std::isnan(lido.toDouble()));
        else
            QCOMPARE(lido, esperado);
        QVERIFY(!q.next());
        QVERIFY(!q.value(0).isValid());  // past the last row there is no value
    }

    // Bound values reach the server as the values they are, in the types the statement gives
    // them; a name bound with another case, or not bound at all, is null.
    void parametrosChegamComoValores_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("esperado");
        const QDateTime local(QDate(2026, 1, 2), QTime(3, 4, 5, 678));
        QTest::newRow("id inteiro em bigint")
            << "select cast(:V as bigint)::text" << QVariant(600002) << "600002";
        // bigint refuses a text in exponent form such as 1e+16, so a whole double has to go out as
        // plain digits.
        QTest::newRow("double inteiro grande em bigint")
            << "select cast(:V as bigint)::text" << QVariant(1e16) << "10000000000000000";
        // 13.13 has no exact binary form; the server must get the short decimal and not the long
        // expansion of the double.
        QTest::newRow("peso em numeric")
            << "select (:V::numeric)::text" << QVariant(13.13) << "13.13";
        QTest::newRow("soma com coluna numeric")
            << "select (coalesce(:V, 0::numeric) + 1)::text" << QVariant(0.1) << "1.1";
        // Holds a quote, a backslash, a positional mark and a parameter name, none of which may be
        // interpreted inside a value.
        QTest::newRow("texto com aspas e acento")
            << "select :V::text" << QVariant(QStringLiteral("d'Ávila \\ $1 :X"))
            << "d'Ávila \\ $1 :X";
        QTest::newRow("data") << "select (:V::date)::text" << QVariant(QDate(2026, 2, 28))
                              << "2026-02-28";
        // A timestamp without zone keeps the wall clock, so the expected text is the local time as
        // written, milliseconds included.
        QTest::newRow("data e hora em timestamp")
            << "select to_char(:V::timestamp, 'YYYY-MM-DD HH24:MI:SS.MS')" << QVariant(local)
            << local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        // Here the instant counts and not the clock on the wall: both sides are seconds since the
        // epoch with three decimals, so the result must not depend on the zone of client or
        // server.
        QTest::newRow("data e hora em timestamptz: o mesmo instante")
            << "select extract(epoch from :V::timestamptz)::numeric(20,3)::text" << QVariant(local)
            << QString::number(local.toMSecsSinceEpoch() / 1000.0, 'f', 3);
        // The length is given because the first byte is a NUL, and the literal is split because an
        // A right after \xff would be read as one more hexadecimal digit.
        QTest::newRow("bytes") << "select encode(:V::bytea, 'hex')"
                               << QVariant(QByteArray("\x00\xff"
                                                      "A",
                                                      3))
                               << "00ff41";
        // PostgreSQL does not take the word true as a numeric, so a bool has to be sent as 1.
        QTest::newRow("verdadeiro vira 1") << "select (:V::numeric)::text" << QVariant(true) << "1";
        QTest::newRow("nulo") << "select coalesce(:V::text, 'nulo')" << QVariant() << "nulo";
        // The null is inside the QString, while the variant around it is valid; the bind has to
        // look at the contained value to send a null.
        QTest::newRow("texto nulo é nulo")
            << "select coalesce(:V::text, 'nulo')" << QVariant(QString()) << "nulo";
        QTest::newRow("texto vazio não é nulo")
            << "select coalesce(:V::text, 'nulo')" << QVariant(QStringLiteral("")) << "";
        QTest::newRow("bytes nulos são nulos")
            << "select coalesce(encode(:V::bytea, 'hex'), 'nulo')" << QVariant(QByteArray())
            << "nulo";
        QTest::newRow("o mesmo nome duas vezes")
            << "select :V::text || '-' || :V::text" << QVariant(QStringLiteral("a")) << "a-a";
        QTest::newRow("nome com outra caixa é outro parâmetro")
            << "select coalesce(:v::text, 'nulo')" << QVariant(QStringLiteral("a")) << "nulo";
    }
    void parametrosChegamComoValores() {
        QFETCH(QString, sql);
        QFETCH(QVariant, valor);
        QFETCH(QString, esperado);
        Query q(db::kDataBase, sql);
        // The row with the other case has no :V in its statement, only :v, so this also checks
        // that binding a name the statement lacks is not an error.
        q.bind(QStringLiteral("V"), valor);
        QVERIFY(q.exec().next());
        QCOMPARE(q.value(0).toString(), esperado);
    }

    // A statement kept prepared on the session still runs after its table changed shape or
    // the session forgot its statements; inside a transaction the server's refusal is the
    // caller's, as any error there.
    void preparadaSobreviveAMudancaDaTabela() {
        db::executar(db::kDataBase, QStringLiteral("create temp table t_forma (id int, a text)"));
        db::executar(db::kDataBase, QStringLiteral("insert into t_forma values (1, 'x')"));
        const QString sql = QStringLiteral("select * from t_forma where id = :ID");
        // Runs the same text each time, so that from the second call on it meets the statement
        // kept from the first.
        auto colunas = [&sql] {
            Query q(db::kDataBase, sql);
            q.bind(QStringLiteral("ID"), 1).exec();
            return q.columnCount();
        };
        QCOMPARE(colunas(), 2);
        // The select * was prepared with two columns. PostgreSQL refuses to run a prepared
        // statement whose result type has changed, so getting three columns here means that it was
        // prepared again.
        db::executar(db::kDataBase, QStringLiteral("alter table t_forma add column b int"));
        QCOMPARE(colunas(), 3);
        // Drops the session's prepared statements behind the client's back: what the client
        // remembers as prepared no longer exists on the server.
        db::executar(db::kDataBase, QStringLiteral("deallocate all"));
        QCOMPARE(colunas(), 3);
        db::executar(db::kDataBase, QStringLiteral("drop table t_forma"));
    }

    // Rows affected, and a result read again from its first row.
    void linhasAfetadasEReleitura() {
        db::executar(db::kDataBase, QStringLiteral("create temp table t_linhas (n int)"));
        Query ins(db::kDataBase,
                  QStringLiteral("insert into t_linhas select g from generate_series(1, :N) g"));
        // generate_series(1, 3) gives the rows 1, 2 and 3: three rows affected here, and a sum of
        // 6 when they are read below.
        QCOMPARE(ins.bind(QStringLiteral("N"), 3).exec().numRowsAffected(), 3);
        Query q(db::kDataBase, QStringLiteral("select n from t_linhas order by n"));
        q.exec();
        int soma = 0;
        while (q.next()) soma += q.value(QStringLiteral("n")).toInt();
        QCOMPARE(soma, 6);
        // The loop above ran past the last row; first() goes back to the start without running the
        // statement again.
        QVERIFY(q.first());
        QCOMPARE(q.value(0).toInt(), 1);
        db::executar(db::kDataBase, QStringLiteral("drop table t_linhas"));
    }

    // Reads sent ahead travel with the next statement, in its round trip, after it (they see what
    // it wrote), and are served once, with no round trip, to the same text with the same values.
    void leiturasAntecipadasNumaViagem() {
        // The connection goes through a proxy that counts round trips, which is how the test tells
        // a result served from memory from one read on the server.
        ProxyTcp proxy(BancoTeste::host(), BancoTeste::porta());
        QSqlDatabase db = banco->conectarPela(proxy.porta(), QStringLiteral("antecipa"));
        const QString ler = QStringLiteral("select v from t_ant where id = :ID");
        const QString contar = QStringLiteral("select count(*) from t_ant");
        const QString mudar = QStringLiteral("update t_ant set v = :V where id = 2");
        Query(db, QStringLiteral("create temp table t_ant (id int primary key, v text)")).exec();
        Query(db, QStringLiteral("insert into t_ant values (1, 'a'), (2, 'b')")).exec();
        // Asks as any caller would, with nothing that says a result may be waiting. A missing row
        // gives an empty text.
        auto valor = [&](int id) {
            Query q(db, ler);
            return q.bind(QStringLiteral("ID"), id).exec().next() ? q.value(0).toString()
                                                                  : QString();
        };
        // Each text's first run on the session prepares it: not part of what is counted.
        valor(1);
        Query(db, contar).exec();
        Query(db, mudar).bind(QStringLiteral("V"), QStringLiteral("b")).exec();

        // The second read is queued as :ID with 2.0 and asked for later as ID with the integer 2.
        // The two must count as the same read, or valor(2) would cost another trip.
        db::anteciparLeituras(db, {{ler, {{QStringLiteral("ID"), 1}}},
                                   {ler, {{QStringLiteral(":ID"), 2.0}}},
                                   {contar, {}}});
        proxy.zerarViagens();
        // Changes row 2 from b to c. The reads run after it in the same trip, so valor(2) has to
        // give c; b would mean that they ran before.
        Query(db, mudar).bind(QStringLiteral("V"), QStringLiteral("c")).exec();
        QCOMPARE(proxy.viagens(), 1);
        QCOMPARE(db::leiturasAntecipadasGuardadas(db), 3);
        QCOMPARE(valor(2), QStringLiteral("c"));
        QCOMPARE(valor(1), QStringLiteral("a"));
        Query n(db, contar);
        QVERIFY(n.exec().next());
        QCOMPARE(n.value(0).toLongLong(), 2);
        // Still the one trip of the update: the three answers came from what it brought back.
        QCOMPARE(proxy.viagens(), 1);
        QCOMPARE(db::leiturasAntecipadasGuardadas(db), 0);
        // Served once; other values are read from the server.
        QCOMPARE(valor(1), QStringLiteral("a"));
        QCOMPARE(valor(3), QString());
        // One trip for the update, one for the second valor(1), whose kept result was already used
        // up, and one for valor(3), which was never queued.
        QCOMPARE(proxy.viagens(), 3);
        db.close();
    }

    // A read queued twice, or queued again while its result is kept, is read once and served once:
    // the second asker reads for itself.
    void leiturasAntecipadasRepetidas() {
        ProxyTcp proxy(BancoTeste::host(), BancoTeste::porta());
        QSqlDatabase db = banco->conectarPela(proxy.porta(), QStringLiteral("repetidas"));
        // The result depends on the parameter alone, 10 for 1 and 20 for 2, so an answer given to
        // the wrong asker would show.
        const QString ler = QStringLiteral("select cast(:ID as int) * 10");
        const QString carregar = QStringLiteral("select 1");
        auto valor = [&](int id) {
            Query q(db, ler);
            return q.bind(QStringLiteral("ID"), id).exec().next() ? q.value(0).toInt() : -1;
        };
        // This run and the next leave both texts prepared on the session, so that preparing them
        // does not enter the counts below.
        valor(0);
        Query(db, carregar).exec();

        db::anteciparLeituras(db, {{ler, {{QStringLiteral("ID"), 1}}}});
        // With the call above, four requests are queued for two distinct reads: the value 1 three
        // times, once as :ID with 1.0, and the value 2 once.
        db::anteciparLeituras(db, {{ler, {{QStringLiteral("ID"), 1}}},
                                   {ler, {{QStringLiteral(":ID"), 1.0}}},
                                   {ler, {{QStringLiteral("ID"), 2}}}});
        quint64 antes = Query::contador();
        Query(db, carregar).somenteLeitura().exec();
        QCOMPARE(Query::contador() - antes, quint64(3));  // the carrier and two reads
        QCOMPARE(db::leiturasAntecipadasGuardadas(db), 2);

        // Kept: queued again, it is not read again.
        db::anteciparLeituras(db, {{ler, {{QStringLiteral("ID"), 1}}}});
        antes = Query::contador();
        // somenteLeitura declares that the carrier changes nothing, so the two kept results
        // outlive it. A plain statement would drop them, as the next test shows.
        Query(db, carregar).somenteLeitura().exec();
        // Only the carrier ran: the queued read was left out because its result is still kept.
        QCOMPARE(Query::contador() - antes, quint64(1));

        proxy.zerarViagens();
        QCOMPARE(valor(1), 10);
        QCOMPARE(valor(2), 20);
        QCOMPARE(proxy.viagens(), 0);
        // The kept result was used up by the first valor(1), so this one goes to the server and
        // costs the single trip counted next.
        QCOMPARE(valor(1), 10);
        QCOMPARE(proxy.viagens(), 1);
        db.close();
    }

    // What was read ahead is never served once something may have changed it: another statement
    // on the connection, a transaction, a word with the operator, a command through the driver.
    void leiturasAntecipadasEsquecidas_data() {
        // Each row names an event that comes between reading ahead and asking. The slot below
        // tells them apart by this text.
        QTest::addColumn<QString>("evento");
        QTest::newRow("outra instrução") << QStringLiteral("instrucao");
        QTest::newRow("transação") << QStringLiteral("transacao");
        QTest::newRow("operador") << QStringLiteral("operador");
        QTest::newRow("pergunta da expedição") << QStringLiteral("pergunta");
        QTest::newRow("comando pelo driver") << QStringLiteral("comando");
        QTest::newRow("transação antes do carregador") << QStringLiteral("dentro");
        QTest::newRow("mais de um segundo depois") << QStringLiteral("tempo");
    }
    void leiturasAntecipadasEsquecidas() {
        QFETCH(QString, evento);
        // A row both sessions see.
        banco->admin(QStringLiteral("drop table if exists public.t_esq"));
        // A permanent table and not a temporary one, since the administrator's session has to
        // change a row that the tested session reads.
        banco->admin(QStringLiteral("create table public.t_esq (id int, v text)"));
        banco->admin(QStringLiteral("grant select on public.t_esq to vorta_user"));
        banco->admin(QStringLiteral("insert into public.t_esq values (1, 'antes')"));
        ProxyTcp proxy(BancoTeste::host(), BancoTeste::porta());
        // The event is part of the connection name, so each data row opens a connection of its
        // own.
        QSqlDatabase db = banco->conectarPela(proxy.porta(), QStringLiteral("esquece-") + evento);
        const QString ler = QStringLiteral("select v from public.t_esq where id = :ID");
        const QString lido = QStringLiteral("select count(*) from public.t_esq");
        db::anteciparLeituras(db, {{ler, {{QStringLiteral("ID"), 1}}}});
        // Holds a transaction in the one case that needs it; being optional, it can be ended in
        // the middle of the test.
        std::optional<db::Transaction> t;
        if (evento == QLatin1String("dentro")) {
            // A transaction begun drops what is queued, and a statement inside one carries none.
            t.emplace(db);
            db::anteciparLeituras(db, {{ler, {{QStringLiteral("ID"), 1}}}});
        }
        // Carries the queued read, so that the old value, antes, is now kept on the client, except
        // in the case inside a transaction.
        Query(db, QStringLiteral("select 1")).exec();
        QCOMPARE(db::leiturasAntecipadasGuardadas(db), t ? 0 : 1);
        // Destroying the transaction without a commit rolls it back, so the final read runs
        // outside it.
        t.reset();
        // Another station changes the row meanwhile.
        banco->admin(QStringLiteral("update public.t_esq set v = 'depois'"));
        // Each branch does one thing after which the kept value may be out of date. For the
        // operator and the shipment question, just asking for the object that puts questions is
        // enough to drop it.
        if (evento == QLatin1String("instrucao"))
            Query(db, lido).exec();
        else if (evento == QLatin1String("transacao"))
            db::Transaction(db).commit();
        else if (evento == QLatin1String("operador"))
            interacao();
        else if (evento == QLatin1String("pergunta"))
            perguntasExpedicao();
        else if (evento == QLatin1String("comando"))
            Query(db, QStringLiteral("set application_name = 'expedicao'")).exec();
        else if (evento == QLatin1String("tempo"))
            QTest::qSleep(1100);
        // When only time has passed nothing has run that could drop the result, so the count is
        // not checked; its age shows in the read below.
        if (evento != QLatin1String("tempo")) QCOMPARE(db::leiturasAntecipadasGuardadas(db), 0);
        Query q(db, ler);
        QVERIFY(q.bind(QStringLiteral("ID"), 1).exec().next());
        // The value antes here would mean that the result read ahead was served although the row
        // had changed.
        QCOMPARE(q.value(0).toString(), QStringLiteral("depois"));
        db.close();
    }

    // A read sent ahead that fails costs nothing but its own error, on its turn: the statement
    // that carried it (undone by the server with it) runs alone, once; so does one whose carrier
    // failed, which fails as it would alone.
    void leituraAntecipadaQueFalha() {
        db::executar(db::kDataBase,
                     QStringLiteral("create temp table t_falha (id int primary key)"));
        const QString dividir = QStringLiteral("select 1 / cast(:Z as int)");
        const QString inserir = QStringLiteral("insert into t_falha values (:ID)");
        // The first of the two reads divides by zero, so the trip that carries them and the insert
        // fails as a whole.
        db::anteciparLeituras(db::conexao(db::kDataBase), {{dividir, {{QStringLiteral("Z"), 0}}},
                                                           {QStringLiteral("select 2"), {}}});
        Query(db::kDataBase, inserir).bind(QStringLiteral("ID"), 1).exec();
        // Exactly one row: none would mean that the insert was undone and not run again, while a
        // second run over a row that had stayed would have broken the primary key.
        QCOMPARE(db::valorUnico(db::kDataBase, QStringLiteral("select count(*) from t_falha"))
                     .toLongLong(),
                 1);
        // The good read, select 2, is not kept either, as it was lost along with the trip.
        QCOMPARE(db::leiturasAntecipadasGuardadas(db::conexao(db::kDataBase)), 0);
        // The division reports its error to whoever asks for it, and not to the insert that
        // carried it.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 Query(db::kDataBase, dividir).bind(QStringLiteral("Z"), 0).exec());

        db::anteciparLeituras(db::conexao(db::kDataBase), {{QStringLiteral("select 2"), {}}});
        // Now the carrier is at fault: id 1 is already in the table, so the insert fails with or
        // without the read beside it.
        QVERIFY_THROWS_EXCEPTION(
            DbError, Query(db::kDataBase, inserir).bind(QStringLiteral("ID"), 1).exec());
        QCOMPARE(db::leiturasAntecipadasGuardadas(db::conexao(db::kDataBase)), 0);
        // Still the row of the first insert alone.
        QCOMPARE(db::valorUnico(db::kDataBase, QStringLiteral("select count(*) from t_falha"))
                     .toLongLong(),
                 1);
        db::executar(db::kDataBase, QStringLiteral("drop table t_falha"));
    }

    // Inside a transaction whose owner allows it, reads travel with the next statement too; one
    // that fails fails that statement with its own error, and the transaction with it.
    void leiturasAntecipadasNaTransacao() {
        QSqlDatabase c = db::conexao(db::kDataBase);
        db::executar(db::kDataBase, QStringLiteral("create temp table t_tx (id int)"));
        const QString inserir = QStringLiteral("insert into t_tx values (:ID)");
        {
            // Never committed, so leaving the block undoes whatever was inserted in it.
            db::Transaction t(c);
            db::anteciparNaTransacao(c, true);
            // Declared after the transaction and so destroyed before it: the permission is
            // withdrawn first, also when a failed check returns early. Left on, it would stay with
            // the connection that the later tests share.
            const auto desliga = qScopeGuard([&] { db::anteciparNaTransacao(c, false); });
            db::anteciparLeituras(c, {{QStringLiteral("select 2"), {}}});
            Query(c, inserir).bind(QStringLiteral("ID"), 1).exec();
            QCOMPARE(db::leiturasAntecipadasGuardadas(c), 1);
            // This read divides by zero, while the insert that will carry it is valid by itself,
            // so an error can only come from the read.
            db::anteciparLeituras(
                c, {{QStringLiteral("select 1 / cast(:Z as int)"), {{QStringLiteral("Z"), 0}}}});
            QString estado;
            try {
                Query(c, inserir).bind(QStringLiteral("ID"), 2).exec();
            } catch (const DbError& e) {
                estado = e.sqlState();
            }
            // 22012 is division by zero, the read's own error. Outside a transaction the insert
            // would have been run again alone; here the server has already failed the transaction.
            QCOMPARE(estado, QStringLiteral("22012"));
            QVERIFY(db::transacaoComErro(c));
        }
        // The first insert succeeded but went with the rollback, so the table is empty.
        QCOMPARE(
            db::valorUnico(db::kDataBase, QStringLiteral("select count(*) from t_tx")).toLongLong(),
            0);
        db::executar(db::kDataBase, QStringLiteral("drop table t_tx"));
    }

    // The scanner of ":NOME" parameters: what names a parameter and what is passed over.
    void parametrosSql_data() {
        // Each row gives a text, the parameters found in order with repeats, and the names once
        // each. In the first row a appears twice, so the lists have four and three entries.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("parametros");  // in order, repeats included
        QTest::addColumn<QStringList>("nomes");       // first appearances
        const QStringList nada;
        QTest::newRow("nomes e repetições")
            << "select :a, :b_2, :1 from t where x = :a" << QStringList{"a", "b_2", "1", "a"}
            << QStringList{"a", "b_2", "1"};
        QTest::newRow("letras de qualquer escrita")
            << "select :preço, :ação" << QStringList{"preço", "ação"}
            << QStringList{"preço", "ação"};
        // A double colon is a cast and is passed over whole, and a colon inside quotes is text, so
        // a is the only parameter.
        QTest::newRow("casts") << "select :a::text, x::int, ':'::text" << QStringList{"a"}
                               << QStringList{"a"};
        // Read from the left, the first two colons make a cast and the third opens the parameter
        // y.
        QTest::newRow("três dois-pontos") << "select x:::y" << QStringList{"y"} << QStringList{"y"};
        QTest::newRow("dois-pontos sem nome") << "select a : b, c:" << nada << nada;
        // The doubled quote does not end the literal, so :b is still inside it and only :c counts.
        QTest::newRow("aspas simples")
            << "select ':a', 'it''s :b', :c" << QStringList{"c"} << QStringList{"c"};
        QTest::newRow("aspas duplas")
            << "select \"col:a\" from t where :b" << QStringList{"b"} << QStringList{"b"};
        // A quote that is never closed runs to the end of the text and hides :b.
        QTest::newRow("aspas abertas")
            << "select :a, 'sem fim :b" << QStringList{"a"} << QStringList{"a"};
        QTest::newRow("dólar") << "do $$ begin perform :a; end $$; select :b" << QStringList{"b"}
                               << QStringList{"b"};
        // Inside $f$ a plain $$ closes nothing; only the same mark does, so :b stays hidden and :c
        // is found.
        QTest::newRow("dólar com marca")
            << "select $f$ :a $$ :b $f$, :c" << QStringList{"c"} << QStringList{"c"};
        QTest::newRow("dólar aberto") << "select $q$ :a" << nada << nada;
        // A dollar followed by a digit is a positional mark and opens no quoted text, so the scan
        // goes on to :a.
        QTest::newRow("dólar posicional")
            << "select $1, :a" << QStringList{"a"} << QStringList{"a"};
        // Comments are not skipped: a name inside one is a parameter like any other.
        QTest::newRow("comentários contam")
            << "select 1 -- :a\n /* :b */" << QStringList{"a", "b"} << QStringList{"a", "b"};
    }
    void parametrosSql() {
        QFETCH(QString, sql);
        QFETCH(QStringList, parametros);
        QFETCH(QStringList, nomes);
        QStringList achados;
        for (const db::ParametroSql& p : db::parametrosSql(sql)) {
            // Position and length cover the colon as well as the name, which is what a replacement
            // in the text needs.
            QCOMPARE(sql.mid(p.posicao, p.tamanho), QLatin1Char(':') + p.nome);
            achados << p.nome;
        }
        QCOMPARE(achados, parametros);
        QCOMPARE(db::nomesParametros(sql), nomes);
    }

    // A text holding a NUL would reach the server cut at it ("ABC<NUL>DEF" matching "ABC"): it
    // is refused before anything runs, on the prepared road and on the literal one.
    void textoComNulRecusado_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("valor");
        const QString comNul = QStringLiteral("ABC") + QChar(0) + QStringLiteral("DEF");
        QTest::newRow("select") << "select :V::text = 'ABC'" << QVariant(comNul);
        // SET cannot be prepared, so this row takes the road on which values are written into the
        // text as literals.
        QTest::newRow("comando sem preparação") << "set application_name = :V" << QVariant(comNul);
        QTest::newRow("só o NUL") << "select :V::text = ''" << QVariant(QString(QChar(0)));
    }
    void textoComNulRecusado() {
        QFETCH(QString, sql);
        QFETCH(QVariant, valor);
        try {
            Query q(db::kDataBase, sql);
            q.bind(QStringLiteral("V"), valor).exec();
            // Reached only if the statement ran; the message then shows what the server made of
            // the text.
            QFAIL(qPrintable(QStringLiteral("ran, giving %1")
                                 .arg(q.next() ? q.value(0).toString() : QString())));
        } catch (const DbError& e) {
            // 22021 is the SQLSTATE for a character outside the repertoire, so callers can treat
            // the refusal as they would an error from the server.
            QCOMPARE(e.sqlState(), QStringLiteral("22021"));
            QVERIFY2(e.mensagemPrincipal().contains(QStringLiteral("(NUL)")),
                     qPrintable(e.mensagemPrincipal()));
            // The refusal says nothing about the link to the server, so it must not pass for a
            // lost connection.
            QVERIFY(!e.conexaoPerdida());
        }
        // Bytes may hold any byte; the connection goes on.
        QCOMPARE(db::valorUnico(db::kDataBase, QStringLiteral("select length(:V::bytea)"),
                                {{QStringLiteral("V"), QByteArray("A\0B", 3)}})
                     .toInt(),
                 3);
    }

    // Characters as numbers (char, signed char, unsigned char) bind as numbers: a 0 is no text
    // holding a NUL.
    void caractereZeroEhNumero_data() {
        QTest::addColumn<QVariant>("valor");
        // fromValue keeps char as the type held, and likewise for the two below; a plain
        // QVariant(0) would hold an int and test nothing new.
        QTest::newRow("char") << QVariant::fromValue(char(0));
        QTest::newRow("signed char") << QVariant::fromValue(static_cast<signed char>(0));
        QTest::newRow("unsigned char") << QVariant::fromValue(static_cast<unsigned char>(0));
    }
    void caractereZeroEhNumero() {
        QFETCH(QVariant, valor);
        QCOMPARE(db::valorUnico(db::kDataBase, QStringLiteral("select :V::numeric = 0"),
                                {{QStringLiteral("V"), valor}})
                     .toBool(),
                 true);
    }

    // A statement the server cannot prepare gets its values as literals, in place of the
    // parameter only: a cast and a ':' inside the value stay as they are.
    void comandoNaoPreparavelRecebeLiterais() {
        // The value contains its own parameter name, a cast and a quote. Replacing names again in
        // text already filled in would find :nome a second time.
        const QString valor = QStringLiteral("it's :nome::text");
        Query(db::kDataBase, QStringLiteral("set application_name = :nome"))
            .bind(QStringLiteral("nome"), valor)
            .exec();
        // Reads the setting back from the server, so the comparison covers the quoting as well as
        // the replacement.
        QCOMPARE(db::valorUnico(db::kDataBase,
                                QStringLiteral("select current_setting('application_name')::text"))
                     .toString(),
                 valor);
        // Nothing is bound to :outro, and the result has to be an error and not a setting quietly
        // changed.
        QVERIFY_THROWS_EXCEPTION(
            DbError, Query(db::kDataBase, QStringLiteral("set application_name = :outro")).exec());
    }

    void erroTrazTextoDoServidorESqlState_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("sqlState");
        // The three codes are PostgreSQL's for a syntax error, an undefined table and a RAISE
        // without a code of its own.
        QTest::newRow("sintaxe") << "selec 1"
                                 << "42601";
        QTest::newRow("tabela inexistente") << "select * from vorta.nao_existe"
                                            << "42P01";
        QTest::newRow("raise") << "do $$ begin raise exception 'Caixa já expedida!'; end $$"
                               << "P0001";
    }
    void erroTrazTextoDoServidorESqlState() {
        QFETCH(QString, sql);
        QFETCH(QString, sqlState);
        try {
            Query(db::kDataBase, sql).exec();
            QFAIL("no error");
        } catch (const DbError& e) {
            QCOMPARE(e.sqlState(), sqlState);
            QVERIFY(e.textoTecnico().endsWith(QStringLiteral("SQLSTATE: ") + sqlState));
            // The text of a RAISE comes from the statement itself; the server's own messages
            // change with its language, so for the other rows only the code is compared.
            if (sqlState == QLatin1String("P0001"))
                QCOMPARE(e.mensagemPrincipal(), QStringLiteral("Caixa já expedida!"));
        }
    }

    void transacaoDesfeitaAoSairDoEscopo() {
        // An open transaction left by an earlier slot would make the checks below meaningless.
        QVERIFY(!db::transacaoAberta(db::conexao(db::kDataBase)));
        {
            // The block ends without a commit, so the destructor has to undo the insert: the count
            // after it is 0.
            db::Transaction t(db::kDataBase);
            QVERIFY(db::transacaoAberta(db::conexao(db::kDataBase)));
            db::executar(
                db::kDataBase,
                QStringLiteral("insert into vorta.clausula_in (chave, numero) values (:c, 1)"),
                {{QStringLiteral("c"), 4711}});
        }
        QCOMPARE(db::valorUnico(
                     db::kDataBase,
                     QStringLiteral("select count(*) from vorta.clausula_in where chave = 4711"))
                     .toInt(),
                 0);
        {
            // The same insert, this time committed, shows that the 0 above came from the rollback
            // and not from an insert that never worked.
            db::Transaction t(db::kDataBase);
            db::executar(
                db::kDataBase,
                QStringLiteral("insert into vorta.clausula_in (chave, numero) values (:c, 1)"),
                {{QStringLiteral("c"), 4711}});
            t.commit();
        }
        QCOMPARE(db::valorUnico(
                     db::kDataBase,
                     QStringLiteral("select count(*) from vorta.clausula_in where chave = 4711"))
                     .toInt(),
                 1);
    }

    // The question is answered by the client library (no statement reaches the server), also
    // inside a transaction the server has failed, where any statement would be refused; a
    // refusal can then roll that transaction back.
    void transacaoAbertaSemIrAoServidor() {
        QSqlDatabase c = db::conexao(db::kDataBase);
        // Counts statements run through Query, and so shows below that the state questions run
        // none.
        const quint64 antes = Query::contador();
        QVERIFY(!db::transacaoAberta(c));
        QVERIFY(!db::transacaoComErro(c));
        db::Transaction t(db::kDataBase);
        QVERIFY(db::transacaoAberta(c));
        QVERIFY(!db::transacaoComErro(c));
        QVERIFY_THROWS_EXCEPTION(DbError, Query(c, QStringLiteral("select 1/0")).exec());
        // A failed transaction is still open until it is rolled back, so both questions answer
        // yes.
        QVERIFY(db::transacaoAberta(c));
        QVERIFY(db::transacaoComErro(c));
        QCOMPARE(Query::contador(), antes + 1);  // the failing statement only
        t.rollback();
        QVERIFY(!db::transacaoAberta(c));
        QVERIFY(!db::transacaoComErro(c));
        // After the rollback the session takes statements again, which it would refuse in the
        // failed transaction.
        QCOMPARE(Query(c, QStringLiteral("select 7")).exec().next(), true);
    }

    // The alias is found in lower and in upper case, but a name that is no alias throws instead of
    // falling back to the module's connection.
    void aliasSemDiferencaDeCaixa() {
        QCOMPARE(db::valorUnico(QStringLiteral("data_base"), QStringLiteral("select 1")).toInt(),
                 1);
        QCOMPARE(db::valorUnico(QStringLiteral("DATA_BASE"), QStringLiteral("select 1")).toInt(),
                 1);
        QVERIFY_THROWS_EXCEPTION(DbError, db::conexao(QStringLiteral("Outro_Banco")));
    }

    void conexaoPropriaHabilitaPapelComSenhaDaInstalacao() {
        // The installation's settings file holds the role password; the server knows its hash.
        QTemporaryFile ini;
        QVERIFY(ini.open());
        ini.write("[banco]\nsenha_papel=ABCDEFGHIJKLMNOPQRSTUVWXYZ012\n");
        // The module opens the file by its name, so the text must have left this object's buffer
        // by then.
        ini.flush();
        // Has to be set before the connection is opened, since this variable is what points the
        // module to the settings file.
        qputenv("EXPEDICAO_CONFIG", ini.fileName().toLocal8Bit());
        banco->admin(QStringLiteral("select vorta_seguranca.definir_senha_papel(?)"),
                     {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012")});
        {
            // The block ends the life of this handle before removeDatabase, which warns and leaves
            // queries unusable when a connection is still in use.
            QSqlDatabase c = abrirConexaoPropria(QStringLiteral("propria"));
            QCOMPARE(consultar(c, QStringLiteral("select vorta.pkg_vorta_get_empresa()")).toInt(),
                     1);
            // Enabling the role does not change who the session is: current_user is still the
            // login user.
            QCOMPARE(consultar(c, QStringLiteral("select current_user")).toString(),
                     QString::fromLatin1(BancoTeste::kUsuario));
            // Checks that the session reads dates day first: 03/04/2026 has month 4, while month
            // first would give 3.
            QCOMPARE(
                consultar(c, QStringLiteral("select extract(month from '03/04/2026'::date)::int"))
                    .toInt(),
                4);
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("propria"));

        // Now the server expects another password while the settings file still holds the first
        // one, so enabling the role must fail.
        banco->admin(QStringLiteral("select vorta_seguranca.definir_senha_papel(?)"),
                     {QStringLiteral("OUTRA")});
        QVERIFY_THROWS_EXCEPTION(DbError, abrirConexaoPropria(QStringLiteral("propria2")));
        // A failed opening must not leave its name registered with Qt.
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("propria2")));
        // The variable belongs to the whole process, so it is removed before the next slot opens a
        // connection.
        qunsetenv("EXPEDICAO_CONFIG");
    }

    void conexaoPropriaComOutroUsuario() {
        // The wrong password comes first and has to throw; the same user with the right one then
        // connects.
        QVERIFY_THROWS_EXCEPTION(
            DbError, abrirConexaoPropria(QStringLiteral("x"), QStringLiteral("EXPEDICAO_TESTE"),
                                         QStringLiteral("senha errada"), false));
        QSqlDatabase c = abrirConexaoPropria(QStringLiteral("y"), QStringLiteral("EXPEDICAO_TESTE"),
                                             QString::fromLatin1(BancoTeste::kSenha), false);
        QVERIFY(c.isOpen());
        c.close();
        // Lets go of the last handle before the connection is removed, as the inner block does in
        // the test above.
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("y"));
    }
};

// Creates the application object before the slots run. The .moc file is included below because a
// class with Q_OBJECT declared in a .cpp needs its generated code in the same unit.
QTEST_MAIN(TstDb)
#include "tst_db.moc"
