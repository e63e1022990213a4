// A station that loses its database connection: the server ends the session, the network
// drops it, the server is down for a while or restarts, a COMMIT's answer never comes. The
// module opens its connection again with its whole session set-up and tells the operator
// plainly; a COMMIT whose outcome is unknown reaches its caller as such.

#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "base/DataModuleLibrary.h"
#include "base/Guard.h"
#include "base/janelas/TF_Erro.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "modulo/Modulo.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"
#include "support/ProxyTcp.h"

using namespace expedicao;
using db::kDataBase;

namespace {
const QString kRestabelecida = QStringLiteral(
    "A conexão com o servidor de banco de dados foi perdida e restabelecida.\n"
    "A última operação pode não ter sido concluída: verifique-a e repita-a se for preciso.");
const QString kNaoRestabelecida = QStringLiteral(
    "A conexão com o servidor de banco de dados foi perdida e não pôde ser restabelecida.\n"
    "Verifique a rede e o servidor e tente de novo; a última operação pode não ter sido "
    "concluída.");
const QString kEmAndamento = QStringLiteral(
    "A conexão com o servidor de banco de dados foi perdida durante uma gravação.\n"
    "A operação em andamento será interrompida; nada dela foi gravado.");
const QString kGravacaoIncerta = QStringLiteral(
    "A conexão com o servidor de banco de dados foi perdida durante uma gravação e restabelecida.\n"
    "Não se sabe se a gravação foi concluída: verifique-a antes de repeti-la.");

TF_Erro& janela() { return *Modulo::instancia().erro(); }

// A click whose handler runs `corpo` through the module's guard (by default a read).
void acaoDoOperador(std::function<void()> corpo = [] { valor(QStringLiteral("select 1")); }) {
    QPushButton botao;
    conectar(&botao, &QPushButton::clicked, &botao, corpo);
    botao.click();
}

void gravarEmpresa(int codigo) {
    db::executar(kDataBase,
                 QStringLiteral("insert into vorta_fis.empresa (codigo_empresa, razao_social) "
                                "values (:c, 'Gravada na queda')"),
                 {{QStringLiteral("c"), codigo}});
}

int empresas(int codigo) {
    return valor(QStringLiteral("select count(*) from vorta_fis.empresa where codigo_empresa = :c"),
                 {{QStringLiteral("c"), codigo}})
        .toInt();
}

// A PostgreSQL cluster of the test's own, built from sql/ by the project's scripts, so that it
// can be stopped and started without touching the cluster other test programs share.
class ClusterProprio {
public:
    ClusterProprio(const QString& fontes, const QString& pasta) : fontes_(fontes), pasta_(pasta) {}
    ~ClusterProprio() { script(QStringLiteral("pg-cluster.sh"), {QStringLiteral("stop"), pasta_}); }

    int iniciar() {
        porta_ = script(QStringLiteral("pg-cluster.sh"), {QStringLiteral("start"), pasta_})
                     .trimmed()
                     .toInt();
        return porta_;
    }
    void parar() { script(QStringLiteral("pg-cluster.sh"), {QStringLiteral("stop"), pasta_}); }
    // The module's database under `nome`, and the test's login role.
    void carregar(const QString& nome) {
        script(QStringLiteral("load-sql.sh"), {pasta_, nome});
        QSqlDatabase adm =
            QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("cluster-proprio"));
        adm.setHostName(pasta_);  // the Unix socket, where the superuser is trusted
        adm.setPort(porta_);
        adm.setDatabaseName(QStringLiteral("postgres"));
        adm.setUserName(QStringLiteral("postgres"));
        if (!adm.open()) qFatal("own cluster: %s", qUtf8Printable(adm.lastError().text()));
        QSqlQuery q(adm);
        if (!q.exec(QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD '%2' IN ROLE vorta_user")
                        .arg(QString::fromLatin1(BancoTeste::kUsuario),
                             QString::fromLatin1(BancoTeste::kSenha))))
            qFatal("own cluster: %s", qUtf8Printable(q.lastError().text()));
        adm.close();
        adm = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("cluster-proprio"));
    }

private:
    QByteArray script(const QString& nome, const QStringList& argumentos) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("EXPEDICAO_PG_FSYNC"), QStringLiteral("off"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("bash"),
                QStringList{fontes_ + QStringLiteral("/tools/") + nome} + argumentos);
        if (!p.waitForFinished(180000) || p.exitCode() != 0)
            qFatal("%s failed: %s", qUtf8Printable(nome), p.readAllStandardError().constData());
        return p.readAllStandardOutput();
    }

    QString fontes_;
    QString pasta_;
    int porta_ = 0;
};
}  // namespace

class TstReconexao : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;

    // Ends the module's session from the server's side, as an administrator (or a restart) does.
    int encerrarSessaoDoModulo() {
        const int pid = valor(QStringLiteral("select pg_backend_pid()")).toInt();
        banco->admin(QStringLiteral("select pg_terminate_backend(?, 10000)"), {pid});
        return pid;
    }

private slots:
    void initTestCase() { banco = new BancoTeste; }
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }

    void classificacao_data() {
        QTest::addColumn<QString>("sqlState");
        QTest::addColumn<bool>("quebradaNoCliente");
        QTest::addColumn<bool>("perdida");
        QTest::newRow("falha de conexão") << "08006" << false << true;
        QTest::newRow("conexão fechada") << "08003" << false << true;
        QTest::newRow("encerrada pelo administrador") << "57P01" << false << true;
        QTest::newRow("servidor caiu") << "57P02" << false << true;
        QTest::newRow("servidor iniciando") << "57P03" << false << true;
        QTest::newRow("ociosa em transação") << "25P03" << false << true;
        QTest::newRow("quebrada no cliente, sem SQLSTATE") << "" << true << true;
        QTest::newRow("comando cancelado") << "57014" << false << false;
        QTest::newRow("transação com erro") << "25P02" << false << false;
        QTest::newRow("impasse") << "40P01" << false << false;
        QTest::newRow("sem SQLSTATE") << "" << false << false;
    }
    void classificacao() {
        QFETCH(QString, sqlState);
        QFETCH(bool, quebradaNoCliente);
        QFETCH(bool, perdida);
        QCOMPARE(db::DbError(QStringLiteral("x"), sqlState, quebradaNoCliente).conexaoPerdida(),
                 perdida);
    }

    // The session ended by the server: the operator is told plainly, the next action works on
    // a new session with the module's set-up and the session's company and editor permissions.
    void sessaoEncerradaPeloServidor() {
        banco->prepararModulo(1, 2);
        consultar(QSqlDatabase::database(QString::fromLatin1(BancoTeste::kConexaoHost)),
                  QStringLiteral("select vorta.pkg_vorta_set_permissoes(1, null, 1)"));
        Modulo::instancia().DBSync(QString::fromLatin1(BancoTeste::kConexaoHost));
        const int pid = encerrarSessaoDoModulo();

        InteracaoRoteirizada roteiro;
        acaoDoOperador();
        QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Mensagem")});
        QCOMPARE(janela().Memo1->toPlainText(), kRestabelecida);
        QVERIFY2(janela().sMensagemTecnica.contains(QStringLiteral("terminating connection")),
                 qPrintable(janela().sMensagemTecnica));

        QVERIFY(valor(QStringLiteral("select pg_backend_pid()")).toInt() != pid);
        QCOMPARE(valor(QStringLiteral("select vorta.pkg_vorta_get_empresa()")).toInt(), 2);
        QCOMPARE(valor(QStringLiteral("select vorta.pkg_vorta_get_no_insert()")).toInt(), 1);
        QCOMPARE(valor(QStringLiteral("select vorta.pkg_vorta_get_no_update()")).toInt(), 0);
        QCOMPARE(valor(QStringLiteral("select vorta.pkg_vorta_get_no_delete()")).toInt(), 1);
        QCOMPARE(
            valor(QStringLiteral("select extract(month from '03/04/2026'::date)::int")).toInt(), 4);
        QCOMPARE(valor(QStringLiteral("select current_setting('vorta.papel_habilitado', true)"))
                     .toString(),
                 QStringLiteral("VORTA_USER"));
        QCOMPARE(roteiro.janelas.size(), 1);
    }

    // The network cut and the server unreachable for a while: the operator is told the
    // connection could not be restored; once the server answers again, the next action
    // restores it.
    void servidorInacessivel() {
        ProxyTcp proxy(BancoTeste::host(), BancoTeste::porta());
        banco->prepararModuloPela(proxy.porta());
        InteracaoRoteirizada roteiro;
        proxy.recusarConexoes(true);
        proxy.derrubarConexoes();
        acaoDoOperador();
        QCOMPARE(janela().Memo1->toPlainText(), kNaoRestabelecida);
        QVERIFY(!janela().sMensagemTecnica.isEmpty());

        proxy.recusarConexoes(false);
        acaoDoOperador();
        QCOMPARE(janela().Memo1->toPlainText(), kRestabelecida);
        QCOMPARE(roteiro.janelas.size(), 2);
        acaoDoOperador();
        QCOMPARE(roteiro.janelas.size(), 2);
    }

    // A COMMIT whose answer is lost with the connection reaches the caller as an unknown
    // outcome, not as a failure: after reconnecting, only the data tell. Here the server had
    // committed; a session ended before its COMMIT had not; a COMMIT the server refused is a
    // plain failure.
    void commitSemResposta() {
        ProxyTcp proxy(BancoTeste::host(), BancoTeste::porta());
        banco->prepararModuloPela(proxy.porta());
        proxy.perderRespostaDoCommit();
        try {
            db::Transaction t(kDataBase);
            gravarEmpresa(71);
            t.commit();
            QFAIL("the COMMIT was answered");
        } catch (const db::CommitIncerto& e) {
            QVERIFY(e.conexaoPerdida());
        }
        QVERIFY(proxy.respostaDoCommitPerdida());
        ReconectaBanco();
        QCOMPARE(empresas(71), 1);

        {
            db::Transaction t(kDataBase);
            gravarEmpresa(72);
            encerrarSessaoDoModulo();
            QVERIFY_THROWS_EXCEPTION(db::CommitIncerto, t.commit());
        }
        ReconectaBanco();
        QCOMPARE(empresas(72), 0);

        db::Transaction t(kDataBase);
        gravarEmpresa(73);
        QVERIFY_THROWS_EXCEPTION(db::DbError, gravarEmpresa(73));
        try {
            t.commit();
            QFAIL("a failed transaction committed");
        } catch (const db::CommitIncerto&) {
            QFAIL("a refused COMMIT taken for an unknown outcome");
        } catch (const db::DbError& e) {
            QVERIFY(!e.conexaoPerdida());
        }
        QCOMPARE(empresas(73), 0);

        // Unhandled, the unknown outcome is told as such.
        InteracaoRoteirizada roteiro;
        proxy.perderRespostaDoCommit();
        acaoDoOperador([] {
            db::Transaction t(kDataBase);
            gravarEmpresa(74);
            t.commit();
        });
        QCOMPARE(janela().Memo1->toPlainText(), kGravacaoIncerta);
        QCOMPARE(empresas(74), 1);
    }

    // Lost while a transaction is still under way (the error met by a handler run from a window
    // over it): the connection is not reopened under the code that opened the transaction,
    // which would carry on outside it on the new session; that code meets the dead connection
    // and ends, and the next action reopens it.
    void perdaDuranteTransacaoEmCurso() {
        banco->prepararModulo();
        InteracaoRoteirizada roteiro;
        {
            db::Transaction t(kDataBase);
            gravarEmpresa(75);
            encerrarSessaoDoModulo();
            acaoDoOperador();
            QCOMPARE(janela().Memo1->toPlainText(), kEmAndamento);
            QVERIFY_THROWS_EXCEPTION(db::DbError, gravarEmpresa(76));
        }
        acaoDoOperador();
        QCOMPARE(janela().Memo1->toPlainText(), kRestabelecida);
        QCOMPARE(roteiro.janelas.size(), 2);
        QCOMPARE(empresas(75) + empresas(76), 0);
    }

    // A lost connection of another session (here a check the module opened itself) is worded
    // as any other error: the module's own connection still answers and stays as it is.
    void perdaDeOutraConexao() {
        banco->prepararModulo();
        const int pid = valor(QStringLiteral("select pg_backend_pid()")).toInt();
        InteracaoRoteirizada roteiro;
        acaoDoOperador([] {
            throw db::DbError(QStringLiteral("server closed the connection unexpectedly"),
                              QStringLiteral("08006"));
        });
        QVERIFY(janela().Memo1->toPlainText() != kRestabelecida);
        QCOMPARE(valor(QStringLiteral("select pg_backend_pid()")).toInt(), pid);
    }

    // The server itself stopped and started again.
    void reinicioDoServidor() {
        const QString fontes = qEnvironmentVariable("EXPEDICAO_SOURCE_DIR");
        if (fontes.isEmpty()) QSKIP("EXPEDICAO_SOURCE_DIR is not set (tools/test.sh sets it)");
        // Where the server's user may enter (tools/test.sh gives the place): the program's own
        // temporary folder is closed to it.
        const QString clusters = qEnvironmentVariable("EXPEDICAO_PG_CLUSTERS");
        QTemporaryDir pasta(clusters.isEmpty()
                                ? QDir::tempPath() + QStringLiteral("/reconexao-XXXXXX")
                                : clusters + QStringLiteral("/reconexao-XXXXXX"));
        QVERIFY(pasta.isValid());
        ClusterProprio cluster(fontes, pasta.path());
        const int porta = cluster.iniciar();
        cluster.carregar(banco->nome());
        banco->prepararModuloPela(porta, 1, 3);

        InteracaoRoteirizada roteiro;
        cluster.parar();
        acaoDoOperador();
        QCOMPARE(janela().Memo1->toPlainText(), kNaoRestabelecida);
        QCOMPARE(cluster.iniciar(), porta);
        acaoDoOperador();
        QCOMPARE(janela().Memo1->toPlainText(), kRestabelecida);
        QCOMPARE(valor(QStringLiteral("select vorta.pkg_vorta_get_empresa()")).toInt(), 3);
        QCOMPARE(roteiro.janelas.size(), 2);
        // The module lets go of this cluster's connection before the cluster goes.
        Modulo::instancia().LibExit();
    }
};

QTEST_MAIN(TstReconexao)
#include "tst_reconexao.moc"
