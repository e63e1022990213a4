// The data-access layer against a real server: binds, errors with their SQLSTATE, transactions,
// the alias, and the connections the module opens by itself.

#include <QtTest>

#include "db/DbError.h"
#include "db/ParametrosSql.h"
#include "db/Query.h"
#include "frame/DataModuleLibrary.h"
#include "frame/Modulo.h"
#include "support/BancoTeste.h"

using namespace expedicao;
using db::DbError;
using db::Query;

class TstDb : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;

private slots:
    void initTestCase() {
        banco = new BancoTeste;
        banco->prepararModulo();
    }
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }

    void valoresHostisSaoApenasValores() {
        const QString hostil = QStringLiteral("'; drop table vorta.clausula_in; --");
        Query q(db::kDataBase, QStringLiteral("select :texto::text, length(:texto)"));
        q.bind(QStringLiteral("texto"), hostil).exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), hostil);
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
        QCOMPARE(q.value(1).toDouble(), 1234.568);
        QCOMPARE(q.value(2).toDateTime(), quando);
        QVERIFY(q.value(3).toBool());
    }

    // The scanner of ":NOME" parameters: what names a parameter and what is passed over.
    void parametrosSql_data() {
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
        QTest::newRow("casts") << "select :a::text, x::int, ':'::text" << QStringList{"a"}
                               << QStringList{"a"};
        QTest::newRow("três dois-pontos") << "select x:::y" << QStringList{"y"} << QStringList{"y"};
        QTest::newRow("dois-pontos sem nome") << "select a : b, c:" << nada << nada;
        QTest::newRow("aspas simples")
            << "select ':a', 'it''s :b', :c" << QStringList{"c"} << QStringList{"c"};
        QTest::newRow("aspas duplas")
            << "select \"col:a\" from t where :b" << QStringList{"b"} << QStringList{"b"};
        QTest::newRow("aspas abertas")
            << "select :a, 'sem fim :b" << QStringList{"a"} << QStringList{"a"};
        QTest::newRow("dólar") << "do $$ begin perform :a; end $$; select :b" << QStringList{"b"}
                               << QStringList{"b"};
        QTest::newRow("dólar com marca")
            << "select $f$ :a $$ :b $f$, :c" << QStringList{"c"} << QStringList{"c"};
        QTest::newRow("dólar aberto") << "select $q$ :a" << nada << nada;
        QTest::newRow("dólar posicional")
            << "select $1, :a" << QStringList{"a"} << QStringList{"a"};
        QTest::newRow("comentários contam")
            << "select 1 -- :a\n /* :b */" << QStringList{"a", "b"} << QStringList{"a", "b"};
    }
    void parametrosSql() {
        QFETCH(QString, sql);
        QFETCH(QStringList, parametros);
        QFETCH(QStringList, nomes);
        QStringList achados;
        for (const db::ParametroSql& p : db::parametrosSql(sql)) {
            QCOMPARE(sql.mid(p.posicao, p.tamanho), QLatin1Char(':') + p.nome);
            achados << p.nome;
        }
        QCOMPARE(achados, parametros);
        QCOMPARE(db::nomesParametros(sql), nomes);
    }

    // A statement the server cannot prepare gets its values as literals, in place of the
    // parameter only: a cast and a ':' inside the value stay as they are.
    void comandoNaoPreparavelRecebeLiterais() {
        const QString valor = QStringLiteral("it's :nome::text");
        Query(db::kDataBase, QStringLiteral("set application_name = :nome"))
            .bind(QStringLiteral("nome"), valor)
            .exec();
        QCOMPARE(db::valorUnico(db::kDataBase,
                                QStringLiteral("select current_setting('application_name')::text"))
                     .toString(),
                 valor);
        QVERIFY_THROWS_EXCEPTION(
            DbError, Query(db::kDataBase, QStringLiteral("set application_name = :outro")).exec());
    }

    void erroTrazTextoDoServidorESqlState_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("sqlState");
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
            if (sqlState == QLatin1String("P0001"))
                QCOMPARE(e.mensagemPrincipal(), QStringLiteral("Caixa já expedida!"));
        }
    }

    void transacaoDesfeitaAoSairDoEscopo() {
        QVERIFY(!db::transacaoAberta(db::conexao(db::kDataBase)));
        {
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
        const quint64 antes = Query::contador();
        QVERIFY(!db::transacaoAberta(c));
        QVERIFY(!db::transacaoComErro(c));
        db::Transaction t(db::kDataBase);
        QVERIFY(db::transacaoAberta(c));
        QVERIFY(!db::transacaoComErro(c));
        QVERIFY_THROWS_EXCEPTION(DbError, Query(c, QStringLiteral("select 1/0")).exec());
        QVERIFY(db::transacaoAberta(c));
        QVERIFY(db::transacaoComErro(c));
        QCOMPARE(Query::contador(), antes + 1);  // the failing statement only
        t.rollback();
        QVERIFY(!db::transacaoAberta(c));
        QVERIFY(!db::transacaoComErro(c));
        QCOMPARE(Query(c, QStringLiteral("select 7")).exec().next(), true);
    }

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
        ini.flush();
        qputenv("EXPEDICAO_CONFIG", ini.fileName().toLocal8Bit());
        banco->admin(QStringLiteral("select vorta_seguranca.definir_senha_papel(?)"),
                     {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012")});
        {
            QSqlDatabase c = abrirConexaoPropria(QStringLiteral("propria"));
            QCOMPARE(consultar(c, QStringLiteral("select vorta.pkg_vorta_get_empresa()")).toInt(),
                     1);
            QCOMPARE(consultar(c, QStringLiteral("select current_user")).toString(),
                     QString::fromLatin1(BancoTeste::kUsuario));
            QCOMPARE(
                consultar(c, QStringLiteral("select extract(month from '03/04/2026'::date)::int"))
                    .toInt(),
                4);
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("propria"));

        banco->admin(QStringLiteral("select vorta_seguranca.definir_senha_papel(?)"),
                     {QStringLiteral("OUTRA")});
        QVERIFY_THROWS_EXCEPTION(DbError, abrirConexaoPropria(QStringLiteral("propria2")));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("propria2")));
        qunsetenv("EXPEDICAO_CONFIG");
    }

    void conexaoPropriaComOutroUsuario() {
        QVERIFY_THROWS_EXCEPTION(
            DbError, abrirConexaoPropria(QStringLiteral("x"), QStringLiteral("EXPEDICAO_TESTE"),
                                         QStringLiteral("senha errada"), false));
        QSqlDatabase c = abrirConexaoPropria(QStringLiteral("y"), QStringLiteral("EXPEDICAO_TESTE"),
                                             QString::fromLatin1(BancoTeste::kSenha), false);
        QVERIFY(c.isOpen());
        c.close();
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("y"));
    }
};

QTEST_MAIN(TstDb)
#include "tst_db.moc"
