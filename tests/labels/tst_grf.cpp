// GRF packages against a real database (fixtures/grf.sql) and a simulated network label printer:
// the packages the listed layouts need come checked, the checked packages' files reach the
// printer one job each and are logged, and the refusals send and log nothing. The dialog's
// selection buttons and keys are driven on the real dialog.

#include <QAction>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "SimuladorImpressora.h"
#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "devices/PortaImpressora.h"
#include "labels/janelas/ImpressaoGRF.h"
#include "modulo/Modulo.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;

namespace {

const QString kPergunta =
    QStringLiteral("Deseja enviar os arquivos selecionados para a impressora ?");
const QString kSemPorta = QStringLiteral("A porta de impressão não foi selecionada!");
const QString kNenhumArquivo = QStringLiteral("É Necessário selecionar ao menos um arquivo!");
const QString kSucesso = QStringLiteral("Registros Enviados com Sucesso!");

// The files of the fixture as they reach the printer.
const QByteArray kLogo("~DGR:LOGO.GRF,4,1,F0F0\r\n");
const QByteArray kMarca("~DGR:MARCA.GRF,2,1,AA\r\n");
const QByteArray kSif("~DGR:SIF.GRF,2,1,FF\n^XA^FDA\xC3\xA7ougue^FS^XZ\r\n");

QVariant valor(const QString& sql) {
    db::Query q(QString::fromLatin1(db::kDataBase), sql);
    return q.exec().next() ? q.value(0) : QVariant();
}

int linhasLog() {
    return valor(QStringLiteral("select count(*) from vorta_pcp.arquivos_grf_impressao")).toInt();
}

void listaLayouts(const QList<int>& layouts) {
    LimpaClausulaIn(99);
    for (int l : layouts) InsereClausulaIn(99, l);
}

}  // namespace

class TstGrf : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    sim::SimuladorImpressora impressora;
    QTemporaryDir pasta;

    QString portaRede() const { return QStringLiteral("127.0.0.1:%1").arg(impressora.porta()); }

    // Waits until the printer has `n` jobs (and a moment more, to see that no other comes).
    bool esperaTrabalhos(int n) {
        if (!QTest::qWaitFor([&] { return impressora.trabalhos().size() >= n; }, 5000))
            return false;
        QTest::qWait(impressora.silencioMs + 100);
        return impressora.trabalhos().size() == n;
    }

private slots:
    void initTestCase() {
        QVERIFY(pasta.isValid());
        banco = new BancoTeste;
        banco->prepararModulo();
        banco->semear(QStringLiteral("grf.sql"));
        impressora.silencioMs = 300;
        QVERIFY(impressora.iniciar());
    }
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }
    void init() {
        impressora.limpar();
        banco->admin(QStringLiteral("delete from vorta_pcp.arquivos_grf_impressao"));
        QFile::remove(QDir(pasta.path()).filePath(QStringLiteral("PORT.INI")));
    }

    // Checked: the packages named for any layout under key 99 (a 0 stands for a layout the
    // caller did not have); the layouts listed are those under key 99 that exist.
    void pacotesDosLayouts_data() {
        QTest::addColumn<QList<int>>("layouts");
        QTest::addColumn<QList<bool>>("marcados");
        QTest::addColumn<QList<qint64>>("listados");
        QTest::newRow("nenhum layout")
            << QList<int>{} << QList<bool>{false, false, false, false} << QList<qint64>{};
        QTest::newRow("um layout")
            << QList<int>{33} << QList<bool>{false, false, false, true} << QList<qint64>{33};
        QTest::newRow("pacote comum e nulo")
            << QList<int>{32, 31, 0} << QList<bool>{true, true, false, false}
            << QList<qint64>{31, 32};
    }
    void pacotesDosLayouts() {
        QFETCH(QList<int>, layouts);
        QFETCH(QList<bool>, marcados);
        QFETCH(QList<qint64>, listados);
        listaLayouts(layouts);
        const ImpressaoGRF grf;
        QList<qint64> ids;
        QList<bool> marcas;
        for (const auto& p : grf.Pacotes()) {
            ids << p.id;
            marcas << p.selecionado;
        }
        QCOMPARE(ids, (QList<qint64>{1, 2, 3, 4}));
        QCOMPARE(grf.Pacotes().at(1).descricao, QStringLiteral("Selos SIF"));
        QCOMPARE(marcas, marcados);
        QList<qint64> codigos;
        for (const auto& l : grf.Layouts()) codigos << l.codigo;
        QCOMPARE(codigos, listados);
        if (!listados.isEmpty())
            QCOMPARE(grf.Layouts().constFirst().descricao, listados.constFirst() == 31
                                                               ? QStringLiteral("Caixa exportação")
                                                               : QStringLiteral("Palete"));
    }

    // The port stored at the station wins over the one the caller gives; blanks are no port.
    void porta_data() {
        QTest::addColumn<QString>("gravada");
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<QString>("porta");
        QTest::newRow("gravada") << "LPT2"
                                 << "PRN"
                                 << "LPT2";
        QTest::newRow("do chamador") << ""
                                     << " 10.0.0.5:9100 "
                                     << "10.0.0.5:9100";
        QTest::newRow("nenhuma") << ""
                                 << "  "
                                 << "";
    }
    void porta() {
        QFETCH(QString, gravada);
        QFETCH(QString, padrao);
        QFETCH(QString, porta);
        GravaPortaImpressoraIni(gravada, pasta.path());
        QCOMPARE(ImpressaoGRF(padrao, pasta.path()).Porta(), porta);
    }

    // Two checked packages: every file a job of its exact bytes, by package and then file id,
    // and one committed log row per file.
    void enviaPacotes() {
        InteracaoRoteirizada roteiro;
        roteiro.respostas = {true};
        const ImpressaoGRF grf(portaRede(), pasta.path());
        const QDateTime antes = DataHoraServidor();
        QVERIFY(grf.Enviar({2, 1}));
        QVERIFY(esperaTrabalhos(3));
        QCOMPARE(impressora.trabalhos(), (QList<QByteArray>{kLogo, kMarca, kSif}));
        QCOMPARE(roteiro.perguntas, QStringList{kPergunta});
        QCOMPARE(roteiro.textos(), QStringList{kSucesso});

        db::Query q(QString::fromLatin1(db::kDataBase),
                    QStringLiteral("select id_arquivos_grf, descricao_pacote, nome_arquivo, "
                                   "       data_impressao, usuario_impressao, estacao_trabalho, "
                                   "       porta_impressao, id_arquivos_grf_impressao "
                                   "  from vorta_pcp.arquivos_grf_impressao "
                                   " order by id_arquivos_grf_impressao"));
        q.exec();
        const QList<QPair<qint64, QString>> esperados = {{11, QStringLiteral("LOGO.GRF")},
                                                         {51, QStringLiteral("MARCA.GRF")},
                                                         {21, QStringLiteral("SIF.GRF")}};
        qint64 idAnterior = 0;
        for (const auto& [arquivo, nome] : esperados) {
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toLongLong(), arquivo);
            QCOMPARE(q.value(1).toString(),
                     arquivo == 21 ? QStringLiteral("Selos SIF") : QStringLiteral("Logotipos"));
            QCOMPARE(q.value(2).toString(), nome);
            QVERIFY(q.value(3).toDateTime() >= antes.addSecs(-1));
            QVERIFY(q.value(3).toDateTime() <= DataHoraServidor().addSecs(1));
            QCOMPARE(q.value(4).toString(), QString::fromLatin1(BancoTeste::kUsuario));
            QCOMPARE(q.value(5).toString(), NomeEstacao());
            QCOMPARE(q.value(6).toString(), portaRede());
            QVERIFY(q.value(7).toLongLong() > idAnterior);
            idAnterior = q.value(7).toLongLong();
        }
        QVERIFY(!q.next());
        // Committed on their own: another session sees them.
        QSqlDatabase outra = banco->conectar(QStringLiteral("OUTRA"));
        QCOMPARE(consultar(outra,
                           QStringLiteral("select count(*) from vorta_pcp.arquivos_grf_impressao"))
                     .toInt(),
                 3);
        outra.close();
    }

    // A package whose file is not text (graphic data in binary, NULs and bytes that are no
    // UTF-8) is stored as it is and reaches the printer byte for byte.
    void pacoteBinario() {
        const QByteArray binario("~DGR:BIN.GRF,6,1,\x00\xff\x80\r\n\xc3", 23);
        banco->admin(QStringLiteral(
            "insert into vorta_pcp.pacote_grf (id_pacote_grf, descricao) values (5, 'Binário')"));
        const auto apaga = qScopeGuard([this] {
            banco->admin(QStringLiteral("delete from vorta_pcp.arquivos_grf_impressao"));
            banco->admin(
                QStringLiteral("delete from vorta_pcp.arquivos_grf where id_pacote_grf = 5"));
            banco->admin(
                QStringLiteral("delete from vorta_pcp.pacote_grf where id_pacote_grf = 5"));
        });
        db::Query(QString::fromLatin1(db::kDataBase),
                  QStringLiteral("insert into vorta_pcp.arquivos_grf (id_arquivos_grf, "
                                 "id_pacote_grf, nome_arquivo, arquivo) "
                                 "values (61, 5, 'BIN.GRF', :ARQUIVO)"))
            .bind(QStringLiteral("ARQUIVO"), binario)
            .exec();
        QCOMPARE(ImpressaoGRF(portaRede(), pasta.path()).EnviarArquivos({5}), 1);
        QVERIFY(esperaTrabalhos(1));
        QCOMPARE(impressora.trabalhos().first(), binario + "\r\n");
    }

    // "PRN" is etiqueta.txt of the work folder, replaced by each file: it ends holding the last.
    void prnEhArquivoLocal() {
        InteracaoRoteirizada roteiro;
        roteiro.respostas = {true};
        const QString etiqueta = QDir(pasta.path()).filePath(QStringLiteral("etiqueta.txt"));
        {
            QFile f(etiqueta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(200, 'x'));
        }
        QVERIFY(ImpressaoGRF(QStringLiteral("prn"), pasta.path()).Enviar({1}));
        QFile f(etiqueta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), kMarca);
        QCOMPARE(valor(QStringLiteral("select string_agg(distinct porta_impressao, ',') "
                                      "from vorta_pcp.arquivos_grf_impressao"))
                     .toString(),
                 QStringLiteral("prn"));
        QCOMPARE(linhasLog(), 2);
    }

    // Refusals: nothing reaches the printer and nothing is logged, after the message that says
    // why (none when the operator says no).
    void recusas_data() {
        QTest::addColumn<bool>("resposta");
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<QList<qint64>>("pacotes");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("nao confirmada") << false << "rede" << QList<qint64>{1} << QStringList{};
        QTest::newRow("nada marcado")
            << true << "rede" << QList<qint64>{} << QStringList{kNenhumArquivo};
        QTest::newRow("pacote sem arquivos")
            << true << "rede" << QList<qint64>{3} << QStringList{kNenhumArquivo};
        QTest::newRow("sem porta") << true << " " << QList<qint64>{1, 2} << QStringList{kSemPorta};
    }
    void recusas() {
        QFETCH(bool, resposta);
        QFETCH(QString, padrao);
        QFETCH(QList<qint64>, pacotes);
        QFETCH(QStringList, mensagens);
        InteracaoRoteirizada roteiro;
        roteiro.respostas = {resposta};
        const QString porta = padrao == QLatin1String("rede") ? portaRede() : padrao;
        QVERIFY(!ImpressaoGRF(porta, pasta.path()).Enviar(pacotes));
        QCOMPARE(roteiro.perguntas, QStringList{kPergunta});
        QCOMPARE(roteiro.textos(), mensagens);
        if (!roteiro.mensagens.isEmpty())
            QCOMPARE(roteiro.mensagens.constFirst().tipo, mensagens.constFirst() == kSemPorta
                                                              ? TipoMensagem::Erro
                                                              : TipoMensagem::Aviso);
        QVERIFY(esperaTrabalhos(0));
        QCOMPARE(linhasLog(), 0);
    }

    // A printer that is not there: the port's message, and no log row for the file that failed.
    void impressoraAusente() {
        sim::SimuladorImpressora ausente;
        QVERIFY(ausente.iniciar());
        const QString porta = QStringLiteral("127.0.0.1:%1").arg(ausente.porta());
        ausente.parar();
        InteracaoRoteirizada roteiro;
        roteiro.respostas = {true};
        QString erro;
        try {
            ImpressaoGRF(porta, pasta.path()).Enviar({1});
        } catch (const std::exception& e) {
            erro = db::textoDoErro(e);
        }
        QVERIFY2(erro.startsWith(QStringLiteral("Problemas ao abrir conexão com a porta ") + porta +
                                 QStringLiteral(" da impressora !\r")),
                 qPrintable(erro));
        QCOMPARE(roteiro.textos(), QStringList{});
        QCOMPARE(linhasLog(), 0);
    }

    // The dialog: the packages of the listed layouts come checked; the buttons and Space change
    // the checks; sending with none checked warns and stays open; "&Sair" empties key 99.
    void dialogo() {
        listaLayouts({31});
        InteracaoRoteirizada roteiro;
        TF_ImpressaoEtiquetaInternaGRF d(portaRede(), pasta.path());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Impressão Etiquetas GRF"));
        QCOMPARE(d.GradePacotes->rowCount(), 4);
        QCOMPARE(d.GradePacotes->item(3, 2)->text(), QStringLiteral("Fontes"));
        QCOMPARE(d.GradeLayouts->rowCount(), 1);
        QCOMPARE(d.GradeLayouts->item(0, 1)->text(), QStringLiteral("Caixa exportação"));
        QVERIFY(d.B_Enviar->isEnabled());
        QCOMPARE(d.B_Enviar->toolTip(), QStringLiteral("Envia .GRF para a Impressora"));
        QCOMPARE(d.Selecionados(), (QList<qint64>{1, 2}));

        d.B_InverterSelecao->click();
        QCOMPARE(d.Selecionados(), (QList<qint64>{3, 4}));
        d.B_SelecionarTodos->click();
        QCOMPARE(d.Selecionados(), (QList<qint64>{1, 2, 3, 4}));
        // Space on the current row, whichever column holds the cursor.
        d.GradePacotes->setFocus();
        d.GradePacotes->setCurrentCell(1, 2);
        QTest::keyClick(d.GradePacotes, Qt::Key_Space);
        QCOMPARE(d.Selecionados(), (QList<qint64>{1, 3, 4}));
        QTest::keyClick(d.GradePacotes, Qt::Key_Space);
        QCOMPARE(d.Selecionados(), (QList<qint64>{1, 2, 3, 4}));
        d.B_DesmarcarTodos->click();
        QCOMPARE(d.Selecionados(), QList<qint64>{});

        roteiro.respostas = {true};
        d.B_Enviar->trigger();
        QCOMPARE(roteiro.textos(), QStringList{kNenhumArquivo});
        QVERIFY(d.isVisible());

        d.B_Sair->trigger();
        QVERIFY(!d.isVisible());
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta.clausula_in where chave = 99"))
                     .toInt(),
                 0);
        QVERIFY(esperaTrabalhos(0));
    }

    // Sending from the dialog sends the checked packages and closes it accepted.
    void dialogoEnvia() {
        listaLayouts({33});
        InteracaoRoteirizada roteiro;
        roteiro.respostas = {true};
        TF_ImpressaoEtiquetaInternaGRF d(portaRede(), pasta.path());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.B_Enviar->trigger();
        QCOMPARE(roteiro.textos(), QStringList{kSucesso});
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
        QVERIFY(esperaTrabalhos(1));
        QCOMPARE(impressora.trabalhos().constFirst(), QByteArray("~DGR:FONTE.GRF,2,1,0F\r\n"));
    }

    // Without packages there is nothing to send: "&Enviar" stays disabled.
    void semPacotes() {
        banco->admin(QStringLiteral("delete from vorta_ven.layout_exp_grf"));
        banco->admin(QStringLiteral("delete from vorta_pcp.arquivos_grf"));
        banco->admin(QStringLiteral("delete from vorta_pcp.pacote_grf"));
        InteracaoRoteirizada roteiro;
        TF_ImpressaoEtiquetaInternaGRF d(portaRede(), pasta.path());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.GradePacotes->rowCount(), 0);
        QVERIFY(!d.B_Enviar->isEnabled());
    }
};

QTEST_MAIN(TstGrf)
#include "tst_grf.moc"
