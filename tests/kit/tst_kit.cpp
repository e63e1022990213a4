// The test kit's own seams: a seed is split into the statements the server would see, whatever
// quotes, bodies and comments hold a ';', a failing seed names its file and line, and the
// scripted operator is never spoken to inside a transaction.

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"
#include "support/Semente.h"

using Comandos = QList<QPair<int, QString>>;                // line, text
using Pedido = std::function<void(InteracaoRoteirizada&)>;  // one request to the operator

Q_DECLARE_METATYPE(Comandos)
Q_DECLARE_METATYPE(Pedido)

namespace {
// Plain pairs already have ==, so one QCOMPARE checks the number, order, lines and texts of the
// statements.
Comandos comandos(const QString& texto) {
    Comandos r;
    for (const ComandoSql& c : dividirComandos(texto)) r.append({c.linha, c.texto});
    return r;
}
}  // namespace

class TstKit : public QObject {
    Q_OBJECT
    QTemporaryDir temp;
    std::unique_ptr<BancoTeste> banco;  // for the cases that need the module's connection

    // Opened without the Text flag, so every "\n" is written as it is and line numbers match the
    // literal. The file is closed when f goes out of scope, before the caller uses the path. A
    // repeated name overwrites the earlier file.
    QString arquivo(const QString& nome, const QByteArray& texto) {
        QFile f(temp.filePath(nome));
        // QVERIFY can't be used here, as it returns no value from a function that must return one;
        // a short write is as fatal as a failed open.
        if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size()) qFatal("temp file");
        return f.fileName();
    }

private slots:
    // Every program runs with a runtime folder and a temporary folder of its own, closed to other
    // users, in the build folder: the module's work folder (and the label files it writes there)
    // stays out of the system's temporary folder, and no two programs share it.
    void pastasPrivadas() {
        const QString programa = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        const QFileInfo execucao(qEnvironmentVariable("XDG_RUNTIME_DIR"));
        QVERIFY2(execucao.isDir(), qPrintable(execucao.filePath()));
        const QFile::Permissions outros = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        const QFile::Permissions dono = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QVERIFY((execucao.permissions() & dono) == dono && !(execucao.permissions() & outros));
        const QFileInfo temp(expedicao::PastaTemporaria());
        QVERIFY2(temp.isDir() && temp.absoluteFilePath() !=
                                     QFileInfo(QStringLiteral("/tmp")).absoluteFilePath(),
                 qPrintable(temp.filePath()));
        QVERIFY2(temp.absoluteFilePath().contains(QStringLiteral("/%1/").arg(programa)),
                 qPrintable(temp.absoluteFilePath()));
        QVERIFY(!(temp.permissions() & outros));
    }
    void divisao_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<Comandos>("esperado");
        QTest::newRow("two statements, lines counted")
            << "select 1;\n\n  select 2;\n"
            << Comandos{{1, "select 1"}, {3, "select 2"}};
        QTest::newRow("last without ';', empty statements dropped")
            << ";;select 1;  ;\nselect 2" << Comandos{{1, "select 1"}, {2, "select 2"}};
        QTest::newRow("';' and doubled quote in a string")
            << "insert into t values ('a;''b');select 2"
            << Comandos{{1, "insert into t values ('a;''b')"}, {1, "select 2"}};
        QTest::newRow("E-string with escaped quote")
            << "select E'x\\';y';select 2" << Comandos{{1, "select E'x\\';y'"}, {1, "select 2"}};
        QTest::newRow("a backslash ends a plain string's content")
            << "select 'c:\\';select 2" << Comandos{{1, "select 'c:\\'"}, {1, "select 2"}};
        QTest::newRow("quoted identifier")
            << "select 1 as \"a;\"\"b\";select 2"
            << Comandos{{1, "select 1 as \"a;\"\"b\""}, {1, "select 2"}};
        QTest::newRow("dollar body across lines")
            << "do $$ begin\n perform 1; end $$;\nselect 2"
            << Comandos{{1, "do $$ begin\n perform 1; end $$"}, {3, "select 2"}};
        QTest::newRow("tagged body holding $$")
            << "create function f() returns text as $f$ select '$$;' $f$ language sql;select 2"
            << Comandos{
                   {1, "create function f() returns text as $f$ select '$$;' $f$ language sql"},
                   {1, "select 2"}};
        QTest::newRow("parameter and name with $ are no bodies")
            << "select $1, a$b from t;select 2"
            << Comandos{{1, "select $1, a$b from t"}, {1, "select 2"}};
        QTest::newRow("comments before, inside and between")
            << "-- seed; of tests\n/* a; /* nested; */ still; */\nselect 1 -- one;\n;\n-- end;"
            << Comandos{{3, "select 1 -- one;"}};
        QTest::newRow("'--' inside a string is no comment")
            << "select '--;';select 2" << Comandos{{1, "select '--;'"}, {1, "select 2"}};
        QTest::newRow("only comments") << "-- nothing\n/* here */\n" << Comandos{};
    }
    void divisao() {
        QFETCH(QString, texto);
        QFETCH(Comandos, esperado);
        QCOMPARE(comandos(texto), esperado);
    }

    void aberturaSemFim_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linha");
        QTest::newRow("string") << "select 1;\nselect 'a;\nb" << 2;
        QTest::newRow("identifier") << "select \"a" << 1;
        QTest::newRow("dollar body") << "select 1;\n\ndo $x$ begin $$ end" << 3;
        QTest::newRow("nested comment") << "/* a /* b */\nselect 1" << 1;
    }
    void aberturaSemFim() {
        QFETCH(QString, texto);
        QFETCH(int, linha);
        try {
            dividirComandos(texto);
            QFAIL("no error");
        } catch (const ErroDivisao& e) {
            QCOMPARE(e.linha, linha);
        }
    }

    // Every request to the operator counts as speaking to them: a plain message too.
    void foraDaTransacao_data() {
        QTest::addColumn<Pedido>("pedido");
        QTest::addColumn<QString>("registro");
        using R = InteracaoRoteirizada&;
        using expedicao::TipoMensagem;
        QTest::newRow("message") << Pedido([](R r) {
            r.mensagem(QStringLiteral("Gravado."), TipoMensagem::Informacao);
        }) << "message: Gravado.";
        QTest::newRow("message under a title") << Pedido([](R r) {
            r.mensagemTitulada(QStringLiteral("Atenção"), TipoMensagem::Aviso,
                               QStringLiteral(".:: Advertência ::."));
        }) << "message: Atenção";
        QTest::newRow("shipping message") << Pedido([](R r) {
            r.mostraMensagem(QStringLiteral("Caixa expedida"), 20, false, false);
        }) << "message: Caixa expedida";
        QTest::newRow("question") << Pedido([](R r) { r.pergunta(QStringLiteral("Continua?")); })
                                  << "question: Continua?";
        QTest::newRow("question under a title") << Pedido([](R r) {
            r.perguntaTitulada(QStringLiteral("Troca?"), QStringLiteral("Troca"),
                               TipoMensagem::Aviso);
        }) << "question: Troca?";
        QTest::newRow("OK or cancel")
            << Pedido([](R r) { r.perguntaOkCancela(QStringLiteral("Confirma?")); })
            << "question: Confirma?";
        QTest::newRow("yes, no or cancel")
            << Pedido([](R r) { r.perguntaSimNaoCancela(QStringLiteral("Grava?")); })
            << "question: Grava?";
        QTest::newRow("option question")
            << Pedido([](R r) { r.PerguntaEncerrar(); }) << "question: PerguntaEncerrar";
        QTest::newRow("value") << Pedido([](R r) {
            r.pedirValor(QString(), QStringLiteral("Senha"), QString());
        }) << "value: Senha";
        QTest::newRow("modal window") << Pedido([](R r) {
            QDialog janela;
            janela.setWindowTitle(QStringLiteral("Login"));
            r.exibirModal(janela);
        }) << "window: Login";
    }
    // The scripted operator fails the test that asks them anything while the module's connection
    // holds a transaction (one the server failed too); outside it, and after the rollback, the
    // same request is answered.
    void foraDaTransacao() {
        QFETCH(Pedido, pedido);
        QFETCH(QString, registro);
        const QString nome = QStringLiteral("kit_modulo");
        if (!banco) {
            banco = std::make_unique<BancoTeste>();
            banco->conectar(nome);
        }
        QSqlDatabase db = QSqlDatabase::database(nome);
        expedicao::db::registrarAlias(QString::fromLatin1(expedicao::db::kDataBase), nome);
        InteracaoRoteirizada roteiro;
        pedido(roteiro);
        QVERIFY(db.transaction());
        QEXPECT_FAIL("", "asked inside a transaction", Continue);
        pedido(roteiro);
        // A check that holds: an unexpected pass when the request above did not fail the test.
        QVERIFY(true);
        QVERIFY_THROWS_EXCEPTION(expedicao::db::DbError,
                                 expedicao::db::Query(db, QStringLiteral("select 1 / 0")).exec());
        QEXPECT_FAIL("", "asked inside a failed transaction", Continue);
        pedido(roteiro);
        QVERIFY(true);
        QVERIFY(db.rollback());
        pedido(roteiro);
        expedicao::db::removerAlias(QString::fromLatin1(expedicao::db::kDataBase));
        QCOMPARE(roteiro.pedidosEmTransacao, QStringList({registro, registro}));
    }

    // A seed runs against the server statement by statement: what ran before a failing one stays,
    // the failing one is named by file and line with the server's text, nothing after it runs.
    void sementeQueFalha() {
        // Fails this test alone, where arquivo would abort the whole run.
        QVERIFY(temp.isValid());
        BancoTeste banco;
        const QString caminho = arquivo(QStringLiteral("falha.sql"),
                                        "create table kit_t (n int);\n"
                                        "grant select on kit_t to public;\n"
                                        "insert into kit_t values (1);  -- kept\n"
                                        "\n"
                                        "insert into kit_t values\n"
                                        "  ('not a number');\n"
                                        "insert into kit_t values (3);\n");
        const QString erro = banco.tentarSemear(caminho);
        QVERIFY2(erro.startsWith(caminho + QStringLiteral(":5: ")), qPrintable(erro));
        // This is the server's English wording, so the check depends on the language of its
        // messages.
        QVERIFY2(erro.contains(QStringLiteral("invalid input syntax")), qPrintable(erro));
        QVERIFY2(erro.endsWith(QStringLiteral("insert into kit_t values\n  ('not a number')")),
                 qPrintable(erro));
        QSqlDatabase db = banco.conectar(QStringLiteral("kit"));
        // "1,3" would mean that the seed went on after the failure, and null that the first insert
        // was lost.
        QCOMPARE(consultar(db, QStringLiteral("select string_agg(n::text, ',') from kit_t")),
                 QVariant(QStringLiteral("1")));
        db.close();

        // The whole text is compared: here no statement follows the message.
        QCOMPARE(
            banco.tentarSemear(arquivo(QStringLiteral("aberta.sql"), "select 1;\nselect 'x")),
            temp.filePath(QStringLiteral("aberta.sql")) + QStringLiteral(":2: string left open"));
        QVERIFY(banco.tentarSemear(QStringLiteral("nao-existe.sql"))
                    .contains(QStringLiteral("cannot read")));
        // An empty text means success.
        QVERIFY(banco.tentarSemear(arquivo(QStringLiteral("boa.sql"), "select 1;")).isEmpty());
    }
};

QTEST_MAIN(TstKit)
#include "tst_kit.moc"
