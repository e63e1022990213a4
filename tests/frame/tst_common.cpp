// The common routines against a real server, with the fixtures each one needs.

#include <QtTest>

#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "modulo/Modulo.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;
using db::kDataBase;

// Runs the shared routines through Qt Test against one database fixture that lives for the whole
// class, checking return values, error texts and the rows left behind. Qt calls the slots in
// declaration order: initTestCase loads the companies and parameters first, each test adds the
// rows it needs, and cleanupTestCase closes everything. Inserted rows are not removed between
// tests, so later ones can meet earlier data and ids must not collide. Where a slot has a twin
// ending in _data, that twin supplies the rows and the test body runs once per row.
class TstCommon : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;

private slots:
    // Runs once, before the first test. The module is prepared before the inserts, and these two
    // companies stay for the whole run: buscaValorEConfiguracao reads the name of company 2, and
    // nomeEmpresa relies on code 99 staying unused.
    void initTestCase() {
        banco = new BancoTeste;
        banco->prepararModulo();
        exec(QStringLiteral(
            "insert into vorta_fis.empresa (codigo_empresa, razao_social) values "
            "(1, 'Frigorífico Vale do Boi Ltda'), (2, 'Frigorífico Serra Azul S.A.')"));
        // The companies differ only in the last flag. Company 2 allows one weighing in several
        // romaneios, which is what lets weighing 7 pass in validaPesagem.
        exec(QStringLiteral(
            "insert into vorta_ven.parametros (codigo_empresa, desabilitar_pesagem_balancao, "
            "permite_pesagem_mult_romaneio) values (1, 0, 0), (2, 0, 1)"));
    }
    // The module is shut down while the test database object still exists; only then is that
    // object, owned by this class, deleted.
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }

    void sessao() {
        QCOMPARE(UsuarioAtual(), QStringLiteral("EXPEDICAO_TESTE"));
        QCOMPARE(EmpresaAtual(), 1);
        // The server time is compared with the local clock within five seconds, so both must agree
        // on time zone as well as on the time.
        QVERIFY(qAbs(DataHoraServidor().secsTo(QDateTime::currentDateTime())) < 5);
        // The server time comes back in whole seconds, with no milliseconds.
        QCOMPARE(DataHoraServidor().time().msec(), 0);
    }

    void nomeEmpresa() {
        // The query counter is read before the two calls, so an unchanged value shows that zero
        // and negative codes are answered from the code alone.
        const quint64 antes = db::Query::contador();
        QCOMPARE(NomeEmpresa(0), QStringLiteral("<Todas>"));
        QCOMPARE(NomeEmpresa(-3), QStringLiteral("<Todas>"));
        QCOMPARE(db::Query::contador(), antes);  // no round trip
        // The stored name is in mixed case and the routine returns it in capitals, accented
        // letters included. An unknown code gives an empty string, not an error.
        QCOMPARE(NomeEmpresa(1), QStringLiteral("FRIGORÍFICO VALE DO BOI LTDA"));
        QCOMPARE(NomeEmpresa(99), QString());
        QVERIFY(LogotipoEmpresa().isNull());
    }

    void substituiTexto_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("procura");
        QTest::addColumn<QString>("troca");
        QTest::addColumn<QString>("esperado");
        // The first two letters become "a" and the search resumes at the third, giving "aa".
        // Searching the replaced text again would shrink it to "a".
        QTest::newRow("não reexamina o que trocou") << "aaa"
                                                    << "aa"
                                                    << "a"
                                                    << "aa";
        // The replacement contains the search text, so a loop that looked again at its own output
        // would never finish. One pass turns "ab" into "aab".
        QTest::newRow("troca que contém a procura") << "ab"
                                                    << "a"
                                                    << "aa"
                                                    << "aab";
        QTest::newRow("todas as ocorrências") << "x-y-z"
                                              << "-"
                                              << ", "
                                              << "x, y, z";
        QTest::newRow("distingue maiúsculas") << "Abc abc"
                                              << "abc"
                                              << "1"
                                              << "Abc 1";
        // An empty search text would match at every position; the expected result is the text
        // unchanged.
        QTest::newRow("procura vazia") << "abc"
                                       << ""
                                       << "x"
                                       << "abc";
    }
    void substituiTexto() {
        QFETCH(QString, texto);
        QFETCH(QString, procura);
        QFETCH(QString, troca);
        QFETCH(QString, esperado);
        QCOMPARE(SubstituiTexto(texto, procura, troca), esperado);
    }

    // Both markers are replaced, on either side of the line break, and the break itself survives.
    // The value goes in as bare text, so any quotes a literal needs have to be part of it.
    void substituiNoSql() {
        QCOMPARE(SubstituiNoSQL(QStringLiteral("select :A\nfrom t where x = :A"),
                                QStringLiteral(":A"), QStringLiteral("1")),
                 QStringLiteral("select 1\nfrom t where x = 1"));
    }

    // Each row offers a client name against the computer name "doca-03". Expecting "DOCA-03"
    // therefore means the client name was rejected, and either choice ends up in capitals.
    void nomeEstacao_data() {
        QTest::addColumn<QByteArray>("cliente");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sem cliente") << QByteArray() << "DOCA-03";
        // This row and the next fix the limit: three characters are too few, four are enough.
        QTest::newRow("3 caracteres") << QByteArray("abc") << "DOCA-03";
        QTest::newRow("4 caracteres") << QByteArray("bal1") << "BAL1";
        // Long enough to pass the length rule, yet refused for its content, like the font name in
        // the next row.
        QTest::newRow("Console") << QByteArray("Console") << "DOCA-03";
        QTest::newRow("fonte") << QByteArray("MS Sans Serif") << "DOCA-03";
        QTest::newRow("interrogação") << QByteArray("PC?01") << "DOCA-03";
        // The bytes C3 BF are "ÿ" in UTF-8. The literal is split because a hex escape takes in
        // every hex digit that follows, so "01" would otherwise become part of it.
        QTest::newRow("ÿ") << QByteArray(
                                  "PC\xc3\xbf"
                                  "01")
                           << "DOCA-03";
        // Four bytes, but only two once the blanks are set aside, so the length rule rejects it.
        // The next row shows that an accepted name still keeps its trailing blank.
        QTest::newRow("espaços contam no valor, não na regra") << QByteArray(" ab ") << "DOCA-03";
        QTest::newRow("sem aparar o valor") << QByteArray("term01 ") << "TERM01 ";
    }
    void nomeEstacao() {
        QFETCH(QByteArray, cliente);
        QFETCH(QString, esperado);
        QCOMPARE(detalhe::escolherNomeEstacao(cliente, QStringLiteral("doca-03")), esperado);
    }
    // With no client name the computer name is used, cut to its first 15 characters:
    // "estacao-de-carregamento" ends after "carr".
    void nomeComputadorCortadoEm15() {
        QCOMPARE(detalhe::escolherNomeEstacao({}, QStringLiteral("estacao-de-carregamento")),
                 QStringLiteral("ESTACAO-DE-CARR"));
    }

    void hexParaTexto_data() {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("vazio") << ""
                               << "";
        // Each character takes two bytes, low byte first: 4100 is U+0041, "A", and 6200 is U+0062,
        // "b". The accented row works the same way, with E700 giving "ç".
        QTest::newRow("ascii") << "410062006300"
                               << "Abc";
        QTest::newRow("acentos") << "E700E300"
                                 << "çã";
        // Nine digits: the last one has no partner and is dropped, leaving the four bytes of "AB".
        QTest::newRow("dígito ímpar ignorado") << "410042004"
                                               << "AB";
        // Here the digits pair up into five bytes, but the fifth is only half a character and is
        // dropped.
        QTest::newRow("byte ímpar ignorado") << "41004200"
                                                "43"
                                             << "AB";
    }
    void hexParaTexto() {
        QFETCH(QString, hex);
        QFETCH(QString, esperado);
        QCOMPARE(HexParaTexto(hex), esperado);
    }

    void clausulaIn() {
        // Rows under key 8 are cleared first, because the aggregate below reads everything stored
        // for that key.
        LimpaClausulaIn(8);
        InsereClausulaIn(8, 42);
        InsereClausulaIn(8, 2.5);
        InsereClausulaIn(8, QDate(2026, 12, 15));
        InsereClausulaIn(8, QStringLiteral("O'Brien"));
        // The counter is taken after the four accepted inserts, so it covers only the two refused
        // types, boolean and byte array.
        const quint64 antes = db::Query::contador();
        try {
            InsereClausulaIn(8, QVariant(true));
            QFAIL("accepted a boolean");
        } catch (const db::ModuleError& e) {
            QCOMPARE(e.texto(), QStringLiteral("Tipo de dado inválido!"));
        }
        QVERIFY_THROWS_EXCEPTION(db::ModuleError, InsereClausulaIn(8, QVariant(QByteArray("x"))));
        QCOMPARE(db::Query::contador(), antes);  // refused before touching the database
        // Each row is reduced to its first filled column among number, date and text, then sorted
        // as text, which puts 2.5 before 42. The apostrophe in O'Brien has to come back unchanged.
        QCOMPARE(
            valor(QStringLiteral(
                      "select string_agg(coalesce(numero::text, to_char(data, 'DD/MM/YYYY'), "
                      "caracter), '|' "
                      "order by coalesce(numero::text, to_char(data, 'DD/MM/YYYY'), caracter)) "
                      "from vorta.clausula_in where chave = 8"))
                .toString(),
            QStringLiteral("15/12/2026|2.5|42|O'Brien"));
        LimpaClausulaIn(8);
        QCOMPARE(
            valor(QStringLiteral("select count(*) from vorta.clausula_in where chave = 8")).toInt(),
            0);
    }

    // Surrounding blanks and letter case do not matter: both spellings draw from the same
    // sequence, so the second value is the first plus one. That holds only while nothing else
    // draws from the sequence between the two calls.
    void proximoSequencial() {
        const qint64 a = ProximoSequencial(QStringLiteral(" vorta.sq_log_leitura_etiqueta "));
        QCOMPARE(ProximoSequencial(QStringLiteral("VORTA.SQ_LOG_LEITURA_ETIQUETA")), a + 1);
        try {
            ProximoSequencial(QStringLiteral("vorta.sq_nao_existe"));
            QFAIL("no error");
        } catch (const db::ModuleError& e) {
            QCOMPARE(e.texto(), QStringLiteral("Sequence vorta.sq_nao_existe não existe!"));
        }
        // A name carrying SQL is reported as a missing sequence, with the text quoted in the
        // message. The to_regclass check below would give null had the drop been executed.
        try {
            ProximoSequencial(QStringLiteral("x'); drop table vorta.clausula_in; --"));
            QFAIL("no error");
        } catch (const db::ModuleError& e) {
            QVERIFY(e.texto().startsWith(QStringLiteral("Sequence x')")));
        }
        QVERIFY(
            valor(QStringLiteral("select to_regclass('vorta.clausula_in') is not null")).toBool());
    }

    void buscaValorEConfiguracao() {
        QVariant r;
        QVERIFY(BuscaValor(QStringLiteral("vorta_fis.empresa"), QStringLiteral("razao_social"),
                           QStringLiteral("codigo_empresa"), 2, r));
        QCOMPARE(r.toString(), QStringLiteral("Frigorífico Serra Azul S.A."));
        // Same key as before, but the extra condition excludes the row. The result is false and r
        // is reset to null, so the name found by the previous call does not linger in it.
        QVERIFY(!BuscaValor(QStringLiteral("vorta_fis.empresa"), QStringLiteral("razao_social"),
                            QStringLiteral("codigo_empresa"), 2, r,
                            QStringLiteral("razao_social like 'X%'")));
        QVERIFY(r.isNull());
        // The key is a value, never text of the statement: a hostile key is just a wrong number.
        QVERIFY_THROWS_EXCEPTION(
            db::DbError,
            BuscaValor(QStringLiteral("vorta_fis.empresa"), QStringLiteral("razao_social"),
                       QStringLiteral("codigo_empresa"), QStringLiteral("1 or 1=1"), r));
        // A table argument that is more than a name raises ModuleError, while the key of the wrong
        // type above raises DbError.
        QVERIFY_THROWS_EXCEPTION(db::ModuleError,
                                 BuscaValor(QStringLiteral("vorta_fis.empresa; delete"),
                                            QStringLiteral("x"), QStringLiteral("y"), 1, r));

        // With the configuration table empty the value is null, not an error. Once a row exists,
        // the column is found even when its name is given in capitals.
        exec(QStringLiteral("delete from vorta.config_vorta"));
        QVERIFY(ValorConfiguracao(QStringLiteral("forma_faturamento")).isNull());
        exec(QStringLiteral("insert into vorta.config_vorta (forma_faturamento) values ('P')"));
        QCOMPARE(ValorConfiguracao(QStringLiteral("FORMA_FATURAMENTO")).toString(),
                 QStringLiteral("P"));
    }

    void entidadeAtiva() {
        exec(QStringLiteral(
            "insert into vorta_ven.entidade (id_entidade, ativa) values (501, 1), (502, 0)"));
        QCOMPARE(EntidadeAtiva(501), 1);
        QCOMPARE(EntidadeAtiva(502), 0);
        // Entity 503 was never inserted. It gives 0 just like the inactive 502, so callers cannot
        // tell a missing entity from an inactive one.
        QCOMPARE(EntidadeAtiva(503), 0);
    }

    void registraLeituraEtiqueta() {
        const QString sql =
            QStringLiteral("select count(*) from vorta.log_leitura_etiqueta where codbar = :c");
        {
            // Inside a reading's transaction the log row is the caller's to keep or undo.
            db::Transaction t(kDataBase);
            RegistraLeituraEtiqueta(QStringLiteral("77"), QStringLiteral("0123"),
                                    QStringLiteral("DOCA"), TLogEtiquetaProcesso::EXPEDICAO);
        }
        // The transaction left its scope without a commit, so it was rolled back and took the log
        // row with it.
        QCOMPARE(valor(sql, {{QStringLiteral("c"), QStringLiteral("0123")}}).toInt(), 0);
        // Outside a transaction the row stays. It is the only one for this barcode, so the query
        // below must find DEVOLUCAO and not the EXPEDICAO of the undone call.
        RegistraLeituraEtiqueta(QStringLiteral("77"), QStringLiteral("0123"),
                                QStringLiteral("DOCA"), TLogEtiquetaProcesso::DEVOLUCAO);
        db::Query q(kDataBase,
                    QStringLiteral("select usuario, terminal, chave, processo, data from "
                                   "vorta.log_leitura_etiqueta where codbar = '0123'"));
        QVERIFY(q.exec().next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("EXPEDICAO_TESTE"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("DOCA"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("77"));
        QCOMPARE(q.value(3).toString(), QStringLiteral("DEVOLUCAO"));
        QVERIFY(qAbs(q.value(4).toDateTime().secsTo(QDateTime::currentDateTime())) < 5);
    }

    void registraUsoLayout() {
        // Two layouts are inserted and only 31 is marked as used. The count of 1 shows that 32 was
        // left alone, and the next check that the stamp is current.
        exec(QStringLiteral("insert into vorta_ven.layout_exp (id_layout_exp) values (31), (32)"));
        RegistraUsoLayout(QStringLiteral("data_base"), 31);
        QCOMPARE(
            valor(
                QStringLiteral(
                    "select count(*) from vorta_ven.layout_exp where data_utilizacao is not null"))
                .toInt(),
            1);
        QVERIFY(qAbs(valor(QStringLiteral("select data_utilizacao from vorta_ven.layout_exp where "
                                          "id_layout_exp = 31"))
                         .toDateTime()
                         .secsTo(QDateTime::currentDateTime())) < 5);
    }

    void validaPesagem_data() {
        QTest::addColumn<int>("pesagem");
        QTest::addColumn<int>("romaneio");
        QTest::addColumn<QString>("esperado");
        const QString crlf = QStringLiteral("\r\n");
        QTest::newRow("não cadastrada")
            << 999 << 10 << QStringLiteral("A Pesagem informada não está cadastrada!") + crlf;
        // This weighing is also cancelled, but the age check ends the validation, so only its
        // message is returned.
        QTest::newRow("4 dias e cancelada: só a idade")
            << 2 << 10
            << QStringLiteral(
                   "A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! "
                   "Efetue uma nova pesagem!") +
                   crlf;
        QTest::newRow("válida, criada hoje") << 1 << 10 << QString();
        // Messages accumulate here, in this order: cancelled, no tare, category. The first two end
        // in a line break and the last does not. The weighing dates from midnight three days ago,
        // so at 15:00 it is 3 days and 15 hours old and still not counted as more than 3 days.
        QTest::newRow("cancelada, sem tara, categoria sem faturamento")
            << 3 << 10
            << QStringLiteral("Esta Pesagem está cancelada!") + crlf +
                   QStringLiteral("Esta Pesagem não possui a tara informada!") + crlf +
                   QStringLiteral(
                       "A categoria desta Pesagem não está configurada para estar disponível no "
                       "Fechamento de Expedição! Verifique!");
        // Weighing 4 also has a tare of zero, yet only the link to romaneio 20 is reported: that
        // check stops before the tare is examined.
        QTest::newRow("em outro romaneio: para ali")
            << 4 << 10
            << QStringLiteral(
                   "A Pesagem informada já está relacionada ao Romaneio: 20. Verifique!") +
                   crlf;
        // Weighing 5 belongs to romaneio 21, whose master is 10, so 10 may use it. The next row is
        // the reverse: 30 holds weighing 6 and its child 31 asks for it.
        QTest::newRow("romaneio filho usa a pesagem") << 5 << 10 << QString();
        QTest::newRow("romaneio é filho do que usa a pesagem") << 6 << 31 << QString();
        // Romaneio 40 already uses weighing 7 and is unrelated to 10. It passes because the
        // weighing belongs to company 2; the setting of company 1, which owns romaneio 10, would
        // not allow it.
        QTest::newRow("empresa permite vários romaneios") << 7 << 10 << QString();
    }
    void validaPesagem() {
        // Qt calls this slot once per data row, so the static flag keeps the same ids from being
        // inserted again. It is set before the inserts, so a failed preparation is not repeated.
        static bool preparado = false;
        if (!preparado) {
            preparado = true;
            exec(
                QStringLiteral("insert into vorta_pec.categoria_pesagem (id_categoria_pesagem, "
                               "confere_faturamento) values (1, 1), (2, 0)"));
            exec(QStringLiteral(
                "insert into vorta_pec.pesagem (id_pesagem, id_categoria_pesagem, codigo_empresa, "
                "data_criacao, tara, cancelado) values "
                "(1, 1, 1, localtimestamp(0), 8000, 0),"
                "(2, 1, 1, localtimestamp(0) - interval '4 days', 8000, 1),"
                "(3, 2, 1, date_trunc('day', localtimestamp) - interval '3 days', 0, 1),"
                "(4, 1, 1, localtimestamp(0), 0, 0),"
                "(5, 1, 1, localtimestamp(0), 8000, 0),"
                "(6, 1, 1, localtimestamp(0), 8000, 0),"
                "(7, 1, 2, localtimestamp(0), 8000, 0)"));
            exec(
                QStringLiteral("insert into vorta_ven.romaneio (sequencial_romaneio, "
                               "codigo_empresa, id_pesagem, sequencial_romaneio_mestre) values "
                               "(10, 1, null, null), (20, 1, 4, null), (21, 1, 5, 10), (30, 1, 6, "
                               "null), (31, 1, null, 30), (40, 2, 7, null)"));
        }
        QFETCH(int, pesagem);
        QFETCH(int, romaneio);
        QFETCH(QString, esperado);
        // The output starts with junk to prove that it is overwritten on every path, including
        // with an empty text when the weighing is valid. The return value and the output carry the
        // same text.
        QString erro = QStringLiteral("lixo");
        QCOMPARE(ValidaPesagem(romaneio, pesagem, erro), esperado);
        QCOMPARE(erro, esperado);
    }

    void recursoIntegracao() {
        // Collects the messages the routines show, so the test can compare them. With no
        // integration registered yet, the call must return false and leave exactly one message.
        InteracaoRoteirizada roteiro;
        QVERIFY(!PossuiIntegracaoProtheus());
        QVERIFY(!ExecutaRecursoIntegracao(TRecursoIntegracaoProtheus::riROMANEIOEXPEDICAO,
                                          QStringLiteral("123"), 0));
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("Recurso (ROMANEIOEXPEDICAO) não lozalizado no Console "
                                            "de Integração. Por favor verifique.")});

        // The procedures below write their arguments to this table. It is created first because
        // PostgreSQL checks the body of an SQL procedure when the procedure is created.
        banco->admin(QStringLiteral(
            "create table vorta_mat.chamada_teste (chave text, operacao text, extra text)"));
        banco->admin(QStringLiteral("grant all on vorta_mat.chamada_teste to vorta_user"));
        banco->admin(QStringLiteral(
            "create procedure vorta_mat.prc_protheus_romaneio(p_chave text, p_op text) language "
            "sql "
            "as $$ insert into vorta_mat.chamada_teste values (p_chave, p_op, null) $$"));
        banco->admin(QStringLiteral(
            "create procedure vorta_mat.prc_protheus_reclass(p_chave text, p_op text, p_extra "
            "text) language sql "
            "as $$ insert into vorta_mat.chamada_teste values (p_chave, p_op, p_extra) $$"));
        banco->admin(
            QStringLiteral("create procedure vorta_mat.prc_protheus_falha(p_chave text, p_op text) "
                           "language plpgsql "
                           "as $$ begin raise exception 'Protheus fora do ar'; end $$"));
        // This grant covers only the procedures that exist at this moment, so it has to follow all
        // three creations.
        banco->admin(
            QStringLiteral("grant execute on all procedures in schema vorta_mat to vorta_user"));
        exec(QStringLiteral(
            "insert into vorta_mat.integracao_api (id_integracao_api, nome, url) values "
            "(1, 'Protheus Produção', 'http://protheus.local'), (2, 'QuorvaneWebhooks', "
            "'http://hooks.local')"));
        // The doubled quotes in row 4 are stored as single ones, leaving a call, a delete and
        // another call where a routine name is expected. Row 1 holds its name in capitals and
        // still reaches the lower-case procedure.
        exec(
            QStringLiteral("insert into vorta_mat.integracao_recurso (id_integracao_recurso, "
                           "id_integracao_api, nome_recurso, stored_procedure) values "
                           "(1, 1, 'ROMANEIOEXPEDICAO', 'VORTA_MAT.PRC_PROTHEUS_ROMANEIO'),"
                           "(2, 1, 'RECLASSIFICACAO', 'vorta_mat.prc_protheus_reclass'),"
                           "(3, 1, 'ABATE', 'vorta_mat.prc_protheus_falha'),"
                           "(4, 1, 'QUARTEIO', 'vorta_mat.prc_protheus_romaneio(''x'',''y''); "
                           "delete from vorta_mat.chamada_teste; call x'),"
                           "(5, 2, 'Expedicao', 'expedicao')"));
        QVERIFY(PossuiIntegracaoProtheus());
        // The API is found by part of its name and without regard to case: "protheus" matches
        // "Protheus Produção". ABATE is registered, but under the other API, so asking for it
        // under "Webhooks" fails.
        QVERIFY(RecursoIntegracaoCadastrado(QStringLiteral("protheus"),
                                            QStringLiteral("romaneioexpedicao")));
        QVERIFY(
            RecursoIntegracaoCadastrado(QStringLiteral("Webhooks"), QStringLiteral("EXPEDICAO")));
        QVERIFY(!RecursoIntegracaoCadastrado(QStringLiteral("Webhooks"), QStringLiteral("ABATE")));

        // The earlier not-found message is dropped, so the emptiness check below speaks only for
        // the three successful calls.
        roteiro.mensagens.clear();
        QVERIFY(ExecutaRecursoIntegracao(TRecursoIntegracaoProtheus::riROMANEIOEXPEDICAO,
                                         QStringLiteral("123"), 0));
        QVERIFY(ExecutaRecursoIntegracao(TRecursoIntegracaoProtheus::riROMANEIOEXPEDICAO,
                                         QStringLiteral("124"), 1, QStringLiteral("ignorado")));
        QVERIFY(ExecutaRecursoIntegracao(TRecursoIntegracaoProtheus::riRECLASSIFICACAO,
                                         QStringLiteral("125"), 2, QStringLiteral("CLASSE B")));
        QVERIFY(roteiro.mensagens.isEmpty());
        // Operations 0, 1 and 2 reach the procedures as I, U and D. The extra text arrives only
        // for 125, whose procedure has a third parameter; for 124 "ignorado" is discarded and the
        // column stays null, shown as "-".
        QCOMPARE(valor(QStringLiteral("select string_agg(chave || ':' || operacao || ':' || "
                                      "coalesce(extra, '-'), ' ' order by chave) "
                                      "from vorta_mat.chamada_teste"))
                     .toString(),
                 QStringLiteral("123:I:- 124:U:- 125:D:CLASSE B"));

        // An exception raised inside the procedure does not escape: the call returns false and
        // shows the server's text.
        QVERIFY(
            !ExecutaRecursoIntegracao(TRecursoIntegracaoProtheus::riABATE, QStringLiteral("1"), 0));
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Protheus fora do ar")});
        // A configured name that is more than a routine name never reaches the server.
        QVERIFY(!ExecutaRecursoIntegracao(TRecursoIntegracaoProtheus::riQUARTEIO,
                                          QStringLiteral("1"), 0));
        // The refusal adds a second message to the one from the failed call. The table still has
        // its three rows, so neither call added one and the delete in the configured name did not
        // run.
        QCOMPARE(roteiro.mensagens.size(), 2);
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_mat.chamada_teste")).toInt(), 3);
    }

    void registroAlterado_data() {
        using E = RegistroEdicao::Estado;
        QTest::addColumn<int>("estado");
        QTest::addColumn<QVariant>("antigo");
        QTest::addColumn<QVariant>("novo");
        QTest::addColumn<bool>("blob");
        QTest::addColumn<bool>("blobModificado");
        QTest::addColumn<bool>("alterado");
        // In this row and the next two the values differ, 1 against 2, but the record is not being
        // edited or inserted, so it does not count as changed.
        QTest::newRow("fechado") << int(E::Fechado) << QVariant(1) << QVariant(2) << false << false
                                 << false;
        QTest::newRow("vazio") << int(E::Vazio) << QVariant(1) << QVariant(2) << false << false
                               << false;
        QTest::newRow("navegação")
            << int(E::Navegacao) << QVariant(1) << QVariant(2) << false << false << false;
        QTest::newRow("edição, mudou")
            << int(E::Edicao) << QVariant(1) << QVariant(2) << false << false << true;
        // The number 1 and the text "1" count as equal, so a difference of type alone is not a
        // change.
        QTest::newRow("edição, mesmo texto")
            << int(E::Edicao) << QVariant(1) << QVariant(QStringLiteral("1")) << false << false
            << false;
        QTest::newRow("inserção, nulo")
            << int(E::Insercao) << QVariant() << QVariant() << false << false << false;
        // Zero is a value: going from null to 0 counts as a change, while null to null in the row
        // above does not.
        QTest::newRow("inserção, preenchido")
            << int(E::Insercao) << QVariant() << QVariant(0) << false << false << true;
        // For a blob the modified flag alone decides. Here both values are null and the flag makes
        // it changed; in the next row "a" became "b" without the flag and it is not.
        QTest::newRow("blob marcado")
            << int(E::Edicao) << QVariant() << QVariant() << true << true << true;
        QTest::newRow("blob não marcado") << int(E::Edicao) << QVariant(QByteArray("a"))
                                          << QVariant(QByteArray("b")) << true << false << false;
    }
    void registroAlterado() {
        QFETCH(int, estado);
        QFETCH(QVariant, antigo);
        QFETCH(QVariant, novo);
        QFETCH(bool, blob);
        QFETCH(bool, blobModificado);
        QFETCH(bool, alterado);
        RegistroEdicao r;
        r.estado = static_cast<RegistroEdicao::Estado>(estado);
        // The first field never changes, so a true result can come only from looking past it to
        // the second.
        r.campos = {CampoRegistro{QVariant(), QVariant()},
                    CampoRegistro{antigo, novo, blob, blobModificado}};
        QCOMPARE(RegistroAlterado(&r), alterado);
        // A null record is accepted and counts as unchanged.
        QVERIFY(!RegistroAlterado(nullptr));
    }
};

// Supplies the main function that runs the class. Since the class is declared in this .cpp, the
// code moc generates for it has to be included after it.
QTEST_MAIN(TstCommon)
#include "tst_common.moc"
