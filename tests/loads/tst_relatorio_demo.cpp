// The shipment report of the demo loads written to PDF and read back with pdftotext: by the report
// window, and by the host program as the operator's road (load list, selection, "&Imprimir").
// Also the window's filter searches and its refusals.

#include <QCheckBox>
#include <QLabel>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "base/Formatacao.h"
#include "framework/PesquisaGlobal.h"
#include "framework/Preview.h"
#include "loads/RelatorioExpedicao.h"
#include "loads/janelas/RelatorioExpedicaoJanela.h"
#include "loads/janelas/RelatorioExpedicaoLayout.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;

namespace {

// The text of a PDF file, laid out as on the page; stops the test program without pdftotext.
QString textoPdf(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qFatal("pdftotext failed on %s: %s", qUtf8Printable(arquivo),
               p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page of a load: the text from its title to the next title.
QString paginaDe(const QString& texto, int romaneio) {
    const QString titulo = QStringLiteral("Expedição - Romaneio: %1").arg(romaneio);
    const qsizetype i = texto.indexOf(titulo);
    if (i < 0) return {};
    const qsizetype fim =
        texto.indexOf(QStringLiteral("Expedição - Romaneio: "), i + titulo.size());
    return texto.mid(i, fim < 0 ? -1 : fim - i);
}

// A line of the text holding every one of the pieces, in that order.
bool temLinha(const QString& texto, const QStringList& pecas) {
    QStringList partes;
    for (const QString& p : pecas) partes << QRegularExpression::escape(p);
    const QRegularExpression re(
        QStringLiteral("^.*") + partes.join(QStringLiteral(".*")) + QStringLiteral(".*$"),
        QRegularExpression::MultilineOption);
    return re.match(texto).hasMatch();
}

// The line (0-based) of the text where a piece first appears at or after a position; -1 when
// it does not.
int linhaDe(const QString& texto, const QString& peca, qsizetype desde = 0) {
    const qsizetype i = texto.indexOf(peca, desde);
    return i < 0 ? -1 : static_cast<int>(texto.left(i).count(QLatin1Char('\n')));
}

// Every word of a value, in its order, in the text: the value printed whole, though it may wrap
// (the words of one box read top to bottom, left to right). The position after its last word, or
// -1 when a word is missing.
qsizetype palavrasEmOrdem(const QString& texto, const QString& valor, qsizetype desde = 0) {
    qsizetype i = desde;
    for (const QString& w : valor.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype j = texto.indexOf(w, i);
        if (j < 0) return -1;
        i = j + w.size();
    }
    return i;
}

}  // namespace

class TstRelatorioDemo : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    QTemporaryDir pasta;

    // Runs the host program on the test's database with `argumentos` (offscreen unless `semTela`:
    // then with no display at all) and returns its exit code (-1 when it crashed or had to be
    // killed after `limiteMs`), its output in `saida`.
    int rodarHost(const QStringList& argumentos, QString& saida, bool semTela = false,
                  int limiteMs = 180000) {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (semTela) {
            for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                env.remove(QString::fromLatin1(v));
        } else {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        env.insert(QStringLiteral("PGPASSWORD"), QStringLiteral("operador"));
        host.setProcessEnvironment(env);
        host.setProcessChannelMode(QProcess::MergedChannels);
        host.start(
            QStringLiteral(EXPEDICAO_HOST),
            QStringList{QStringLiteral("--host"), BancoTeste::host(), QStringLiteral("--port"),
                        QString::number(BancoTeste::porta()), QStringLiteral("--dbname"),
                        banco->nome(), QStringLiteral("--user"), QStringLiteral("OPERADOR")} +
                argumentos);
        if (!host.waitForFinished(limiteMs)) {
            host.kill();
            host.waitForFinished();
        }
        saida = QString::fromUtf8(host.readAll());
        return host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    }

private slots:
    void initTestCase() {
        banco = new BancoTeste(BancoTeste::Modelo::Demo);
        banco->prepararModulo(1, 1, QStringLiteral("OPERADOR"), QStringLiteral("operador"));
    }
    void cleanupTestCase() { delete banco; }

    // Loads 1002 (in progress) and 1010 (shipped, two representatives) with both options on.
    void pdfDaJanela() {
        InteracaoRoteirizada roteiro;
        TF_ExpedicaoNovoRelatorio janela(QStringLiteral("1010,1002"), 1);
        janela.CheckBox1->setChecked(true);
        janela.ckbImprimeLinhasObservacao->setChecked(true);
        const QString arquivo = pasta.filePath(QStringLiteral("janela.pdf"));
        const int paginas = janela.SalvaPdf(arquivo);
        QVERIFY(paginas >= 2);
        const QString texto = textoPdf(arquivo);
        QCOMPARE(texto.count(QLatin1Char('\f')), paginas);
        QVERIFY(texto.contains(QStringLiteral("Empresa: ")));
        QVERIFY(texto.contains(QStringLiteral("QUORVANE Software")));
        QVERIFY(texto.contains(QStringLiteral("Página: 1 de %1").arg(paginas)));

        // Load 1010: every item closed with its boxes, two orders of two representatives.
        const QString p1010 = paginaDe(texto, 1010);
        QVERIFY2(!p1010.isEmpty(), qPrintable(texto));
        QVERIFY(p1010.contains(QStringLiteral("DIVERSOS")));
        QVERIFY(p1010.contains(QStringLiteral("CARGA COMPLETA - AGUARDANDO LACRE PARA SAIDA")));
        QVERIFY(p1010.contains(QStringLiteral("ENTREGAR ATE AS 10H.")));
        QVERIFY(p1010.contains(
            QRegularExpression(QStringLiteral("Hora Chegada:\\s+_____:_____:_____"))));
        QVERIFY(
            p1010.contains(QRegularExpression(QStringLiteral("Hora Saída:\\s+_____:_____:_____"))));
        const QString w = FormataNumero(74.30, QStringLiteral("#,##0.00"));
        QVERIFY2(temLinha(p1010, {QStringLiteral("1 - FUNDO"), QStringLiteral("ALCATRA"),
                                  QStringLiteral(" 3 "), QStringLiteral("5101"), w}),
                 qPrintable(p1010));
        QVERIFY2(temLinha(p1010, {QStringLiteral("2 - PORTA"), QStringLiteral("MAMINHA"),
                                  QStringLiteral(" 3 "), QStringLiteral("5102"),
                                  FormataNumero(59.37, QStringLiteral("#,##0.00"))}),
                 qPrintable(p1010));
        QVERIFY(temLinha(p1010, {QStringLiteral("ACEM"), QStringLiteral(" 2 "),
                                 FormataNumero(55.85, QStringLiteral("#,##0.00"))}));
        // Summaries: 8 boxes, 189.52 kg.
        QVERIFY(temLinha(p1010, {QStringLiteral("Total Caixas"), QStringLiteral("8"),
                                 FormataNumero(189.52, QStringLiteral("#,##0.00"))}));
        QVERIFY(temLinha(p1010, {QStringLiteral("Total Geral"), QStringLiteral("8"),
                                 FormataNumero(189.52, QStringLiteral(",0.000"))}));

        // Load 1002: boxes still expected (ordered kg / net weight of a box), ordered weights.
        const QString p1002 = paginaDe(texto, 1002);
        QVERIFY2(!p1002.isEmpty(), qPrintable(texto));
        QVERIFY(p1002.contains(QStringLiteral("ENTREGAR ATE AS 14H.")));
        QVERIFY(p1002.contains(QStringLiteral("FKD2A31")));
        const auto kg = [](double v) { return FormataNumero(v, QStringLiteral("#,##0.00")); };
        QVERIFY2(temLinha(p1002, {QStringLiteral("1 - FUNDO"), QStringLiteral("PICANHA"),
                                  QStringLiteral(" 20 "), QStringLiteral("5021"), kg(360)}),
                 qPrintable(p1002));
        QVERIFY(temLinha(p1002, {QStringLiteral("CONTRA-FILE"), QStringLiteral(" 20 "),
                                 QStringLiteral("5021"), kg(500)}));
        QVERIFY(temLinha(p1002, {QStringLiteral("HAMBURGUER"), QStringLiteral(" 30 "),
                                 QStringLiteral("UN"), QStringLiteral("5021"), kg(60.48)}));
        QVERIFY(temLinha(p1002, {QStringLiteral("2 - PORTA"), QStringLiteral(" 10 "),
                                 QStringLiteral("5022"), kg(180)}));
        QVERIFY(p1002.contains(QStringLiteral("Resumo por Produto")));
        // The customer prints on the first item of its loading order only.
        QCOMPARE(p1010.count(QStringLiteral("DIST. TRIANGULO")), 1);
        QCOMPARE(p1002.count(QStringLiteral("PAMPA GRILL")), 1);
        QVERIFY2(roteiro.textos().isEmpty(), qPrintable(roteiro.textos().join('\n')));
    }

    // "&Visualiza" shows the report in the preview window.
    void visualiza() {
        InteracaoRoteirizada roteiro;
        int paginas = 0;
        roteiro.aoExibir = [&](QDialog& d) {
            if (auto* p = dynamic_cast<TF_Preview*>(&d)) paginas = p->Documento().paginas();
            return int(QDialog::Accepted);
        };
        TF_ExpedicaoNovoRelatorio janela(QStringLiteral("1002,1010"), 1);
        janela.B_Visualiza->trigger();
        QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Visualização")});
        QCOMPARE(paginas, 2);
    }

    // Each load starts a page and is told to the progress as it is laid out; a load without items
    // still prints its header.
    void paginasEProgresso() {
        QList<RelatorioExpedicao::Carga> cargas;
        for (qint64 n : {7001, 7002, 7003}) {
            RelatorioExpedicao::Carga c;
            c.sequencialRomaneio = n;
            cargas << c;
        }
        RegrasBandaItem regras;
        QList<QPair<int, int>> avisos;
        const relatorio::Documento d = MontaRelatorioExpedicao(
            cargas, OpcoesLayoutExpedicao{}, regras,
            [&](int feito, int total) { avisos << qMakePair(feito, total); });
        QCOMPARE(avisos, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
        QCOMPARE(d.paginas(), 3);
        for (int p = 0; p < 3; ++p) {
            const QStringList t = d.textos(p);
            QVERIFY2(t.contains(QStringLiteral("Expedição - Romaneio: %1").arg(7001 + p)),
                     qPrintable(t.join('|')));
            QVERIFY(t.contains(QStringLiteral("Carreg.")));
            QVERIFY(t.contains(QStringLiteral("Total Geral")));
        }
    }

    // Long values print whole: boxes grow with their text (wrapping onto more lines) and what
    // follows them moves down instead of being overwritten; nothing is shortened.
    void textosLongosInteiros() {
        // Words of a given length up to a text length, ending in a marker.
        const auto texto = [](const QString& raiz, int tamanho, const QString& fim) {
            QString t;
            for (int i = 1;; ++i) {
                const QString w = QStringLiteral("%1%2 ").arg(raiz).arg(i, 2, 10, QLatin1Char('0'));
                if (t.size() + w.size() + fim.size() > tamanho) break;
                t += w;
            }
            return t + QString(tamanho - t.size() - fim.size(), QLatin1Char('X')) + fim;
        };
        RelatorioExpedicao::Carga c;
        c.sequencialRomaneio = 7200;
        c.dataSaida = QDateTime(QDate(2027, 1, 4), QTime(0, 0));
        c.dataHoraSaida = QDateTime(QDate(2027, 1, 4), QTime(7, 30));
        c.pedido = 2;
        c.placaVeiculo = QStringLiteral("ABC1D23");
        c.observacoes = texto(QStringLiteral("OBSCARGA"), 200, QStringLiteral("FIMOBSCARGA"));
        c.agente = texto(QStringLiteral("REPRESENTANTE"), 250, QStringLiteral("FIMAGENTES"));
        c.nomeFantasia =
            QStringLiteral("REPRESENTACOES COMERCIAIS DO TRIANGULO MINEIRO FIMFANTASIA");
        c.cidadeAgente = QStringLiteral("SAO JOSE DO RIO PRETO FIMCIDADE");
        c.ufAgente = QStringLiteral("SP");
        c.nomeEntregador1 = QStringLiteral("JOAQUIM DA SILVA PEREIRA DOS SANTOS FIMENTREGADORUM");
        c.nomeEntregador2 = QStringLiteral("SEBASTIAO DE OLIVEIRA CARVALHO NETO FIMENTREGADORDOIS");
        c.nomeMotorista = QStringLiteral("FRANCISCO DE ASSIS NASCIMENTO JUNIOR FIMMOTORISTA");
        c.transportadora =
            QStringLiteral("TRANSPORTADORA RAPIDO RODOVIARIO DO BRASIL CENTRAL LTDA FIMTRANSP");
        const QString descricao =
            QStringLiteral("PICANHA BOVINA RESFRIADA EMBALADA A VACUO PECA INTEIRA CX 18KG");
        const QString instrucao =
            texto(QStringLiteral("INSTRUCAO"), 114, QStringLiteral("FIMINSTRUCAO"));
        for (int pedido = 1; pedido <= 2; ++pedido) {
            RelatorioExpedicao::Item item;
            item.sequencialPedido = pedido;
            item.sequencialItemPedido = pedido;
            item.ordemCarregamento = pedido;
            item.descricaoOrdemCarregamento = QString::number(pedido);
            item.codigoCliente = 500 + pedido;
            item.nomeFantazia =
                QStringLiteral("SUPERMERCADOS PAMPA GRILL DO BRASIL FIMCLIENTE%1").arg(pedido);
            item.codigoProduto = 900 + pedido;
            item.descricaoProduto = descricao;
            item.observacaoExpedicao = pedido == 1 ? instrucao : QString();
            item.valores.tipoUnidade = QStringLiteral("U");
            item.valores.quantidade = 10.0;
            item.valores.pesoLiquido = 18.0;
            item.mostrado = formulas_relatorio::DoItem(item.valores);
            c.itens << item;
        }
        RelatorioExpedicao::Resume(c);
        OpcoesLayoutExpedicao opcoes;
        opcoes.empresa = QStringLiteral("Empresa: FRIGORIFICO SERRA DOURADA");
        opcoes.legendaFamilia =
            texto(QStringLiteral("10 - IN NATURA BOVINOS"), 180, QStringLiteral("FIMFAMILIAS"));
        opcoes.legendaGrupo = QStringLiteral("< Todos > ");
        RegrasBandaItem regras;
        const relatorio::Documento d = MontaRelatorioExpedicao({c}, opcoes, regras);
        const QString arquivo = pasta.filePath(QStringLiteral("longos.pdf"));
        {
            QPdfWriter pdf(arquivo);
            pdf.setResolution(300);
            QCOMPARE(d.imprimir(pdf), d.paginas());
        }
        const QString t = textoPdf(arquivo);
        QCOMPARE(c.observacoes.size(), 200);
        QCOMPARE(instrucao.size(), 114);

        QVERIFY2(t.contains(QRegularExpression(QStringLiteral("Hora Saída:\\s+04/01/2027 07:30"))),
                 qPrintable(t));
        for (const QString& v :
             {c.observacoes, c.agente, c.nomeFantasia, c.cidadeAgente, c.nomeEntregador1,
              c.nomeEntregador2, c.nomeMotorista, c.transportadora, opcoes.legendaFamilia,
              instrucao, c.itens[0].nomeFantazia, c.itens[1].nomeFantazia})
            QVERIFY2(palavrasEmOrdem(t, v) >= 0, qPrintable(v + QStringLiteral("\n") + t));
        // The description whole in the item list and in the summary after it.
        const qsizetype resumo = t.indexOf(QStringLiteral("Resumo por Produto"));
        QVERIFY(resumo > 0);
        QVERIFY2(palavrasEmOrdem(t.left(resumo), descricao) >= 0, qPrintable(t));
        QVERIFY2(palavrasEmOrdem(t, descricao, resumo) >= 0, qPrintable(t));
        // What follows a grown box starts below its last line.
        QVERIFY2(
            linhaDe(t, QStringLiteral("FIMOBSCARGA")) < linhaDe(t, QStringLiteral("Entregador 1:")),
            qPrintable(t));
        QVERIFY2(
            linhaDe(t, QStringLiteral("FIMAGENTES")) < linhaDe(t, QStringLiteral("Observação:")),
            qPrintable(t));
        QVERIFY2(
            linhaDe(t, QStringLiteral("FIMINSTRUCAO")) < linhaDe(t, QStringLiteral("FIMCLIENTE2")),
            qPrintable(t));
        QVERIFY2(linhaDe(t, QStringLiteral("FIMFAMILIAS")) < linhaDe(t, QStringLiteral("Grupo:")),
                 qPrintable(t));
        QVERIFY(!t.contains(QChar(0x2026)));  // nothing shortened with "…"
    }

    // "Resumo por Produto" and its column titles are never left at the foot of a page: wherever
    // the item list ends, they print on the page of the summary's first row.
    void resumoFicaComSuasLinhas() {
        int vistos = 0;
        for (int n = 1; n <= 80; ++n) {
            RelatorioExpedicao::Carga c;
            c.sequencialRomaneio = 7100;
            for (int i = 0; i < n; ++i) {
                RelatorioExpedicao::Item item;
                item.sequencialPedido = 1;
                item.sequencialItemPedido = i + 1;
                item.codigoProduto = 999;
                item.descricaoProduto = QStringLiteral("PRODUTO DO RESUMO");
                item.valores.tipoUnidade = QStringLiteral("U");
                item.valores.quantidade = 1.0;
                item.valores.pesoLiquido = 1.0;
                item.mostrado = formulas_relatorio::DoItem(item.valores);
                c.itens << item;
            }
            RelatorioExpedicao::Resume(c);
            RegrasBandaItem regras;
            const relatorio::Documento d = MontaRelatorioExpedicao({c}, {}, regras, {});
            for (int p = 0; p < d.paginas(); ++p) {
                const QStringList t = d.textos(p);
                const qsizetype i = t.indexOf(QStringLiteral("Resumo por Produto"));
                if (i < 0) continue;
                ++vistos;
                const QStringList depois = t.mid(i);
                QVERIFY2(depois.contains(QStringLiteral("Total (Unidades)")) &&
                             depois.contains(QStringLiteral("999")),
                         qPrintable(QStringLiteral("%1 items, page %2: %3")
                                        .arg(n)
                                        .arg(p + 1)
                                        .arg(depois.join(QLatin1Char('|')))));
            }
        }
        QCOMPARE(vistos, 80);
    }

    // The operator's road through the host: the load list, the rows selected, "&Imprimir", and
    // the report written by the window that opens.
    void pdfDoHost() {
        const auto rodar = [&](const QString& romaneios, const QString& arquivo, QString& saida) {
            return rodarHost(
                {QStringLiteral("--relatorio"), romaneios, QStringLiteral("--pdf"), arquivo},
                saida);
        };
        const QString arquivo = pasta.filePath(QStringLiteral("host.pdf"));
        QString saida;
        QVERIFY2(rodar(QStringLiteral("1002,1010"), arquivo, saida) == 0, qPrintable(saida));
        const QString texto = textoPdf(arquivo);
        QVERIFY2(!paginaDe(texto, 1002).isEmpty(), qPrintable(texto));
        QVERIFY(paginaDe(texto, 1010).contains(QStringLiteral("DIVERSOS")));
        QVERIFY(texto.contains(QStringLiteral("Usuário: OPERADOR")));

        // A load the list does not show: nothing selected, the list's message, no file.
        const QString nenhum = pasta.filePath(QStringLiteral("nenhum.pdf"));
        QVERIFY(rodar(QStringLiteral("999999"), nenhum, saida) != 0);
        QVERIFY2(saida.contains(QStringLiteral("load 999999 is not in the list")),
                 qPrintable(saida));
        QVERIFY2(saida.contains(QStringLiteral("É necessário selecionar o(s) romaneio(s)")),
                 qPrintable(saida));
        QVERIFY(!QFile::exists(nenhum));
    }

    // "&Fechamento" on the load ready to close opens its header window in every language, and
    // a load the list does not show ends the host with the reason, well before any time-out.
    void cabecalhoDoHost_data() {
        QTest::addColumn<QString>("idioma");
        QTest::addColumn<QString>("romaneio");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("portugues") << "1"
                                   << "1010"
                                   << "saved to";
        QTest::newRow("espanhol") << "2"
                                  << "1010"
                                  << "saved to";
        QTest::newRow("ingles") << "3"
                                << "1010"
                                << "saved to";
        QTest::newRow("ausente ingles") << "3"
                                        << "999999"
                                        << "load 999999 is not in the list";
        QTest::newRow("ausente portugues") << "1"
                                           << "999999"
                                           << "load 999999 is not in the list";
    }
    void cabecalhoDoHost() {
        QFETCH(QString, idioma);
        QFETCH(QString, romaneio);
        QFETCH(QString, esperado);
        const QString arquivo =
            pasta.filePath(QStringLiteral("cabecalho-%1-%2.png").arg(idioma, romaneio));
        QString saida;
        const int codigo =
            rodarHost({QStringLiteral("--language"), idioma, QStringLiteral("--cabecalho"),
                       romaneio, QStringLiteral("--screenshot"), arquivo},
                      saida, false, 60000);
        QVERIFY2(saida.contains(esperado), qPrintable(saida));
        if (romaneio == QLatin1String("1010")) {
            QVERIFY2(codigo == 0, qPrintable(saida));
            QVERIFY(QFile::exists(arquivo));
        } else {
            QVERIFY2(codigo > 0, qPrintable(saida));
            QVERIFY(!QFile::exists(arquivo));
        }
    }

    // Help and argument errors need no display: the host answers them and ends.
    void argumentosSemTela_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("ajuda") << QStringList{QStringLiteral("--help")} << 0 << "--cabecalho";
        QTest::newRow("opcao desconhecida")
            << QStringList{QStringLiteral("--nao-existe")} << 1 << "nao-existe";
        QTest::newRow("relatorio sem pdf")
            << QStringList{QStringLiteral("--relatorio"), QStringLiteral("1002")} << 2
            << "--relatorio needs --pdf FILE";
    }
    void argumentosSemTela() {
        QFETCH(QStringList, argumentos);
        QFETCH(int, codigo);
        QFETCH(QString, esperado);
        QString saida;
        QCOMPARE(rodarHost(argumentos, saida, true, 60000), codigo);
        QVERIFY2(saida.contains(esperado), qPrintable(saida));
    }

    // A signal closes the host's windows: it ends normally (LibExit runs, the module's serial
    // ports release their locks) with 128 + the signal, instead of dying on it.
    void sinalFechaJanelas() {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("PGPASSWORD"), QStringLiteral("operador"));
        host.setProcessEnvironment(env);
        host.setProcessChannelMode(QProcess::MergedChannels);
        host.start(QStringLiteral(EXPEDICAO_HOST),
                   {QStringLiteral("--host"), BancoTeste::host(), QStringLiteral("--port"),
                    QString::number(BancoTeste::porta()), QStringLiteral("--dbname"), banco->nome(),
                    QStringLiteral("--user"), QStringLiteral("OPERADOR"),
                    QStringLiteral("--romaneio"), QStringLiteral("1002")});
        QVERIFY(host.waitForStarted());
        QString saida;
        QElapsedTimer espera;
        espera.start();
        while (!saida.contains(QStringLiteral("pressing b_contar")) && espera.elapsed() < 60000 &&
               host.state() == QProcess::Running) {
            host.waitForReadyRead(500);
            saida += QString::fromUtf8(host.readAll());
        }
        QVERIFY2(saida.contains(QStringLiteral("pressing b_contar")), qPrintable(saida));
        QTest::qWait(500);  // the window that button opens is up
        host.terminate();
        QVERIFY(host.waitForFinished(30000));
        saida += QString::fromUtf8(host.readAll());
        QCOMPARE(host.exitStatus(), QProcess::NormalExit);
        QCOMPARE(host.exitCode(), 128 + SIGTERM);
    }

    // On Qt's VNC platform the window is served on the loopback only: the port answers there, and
    // nothing listens on it on any other address.
    void vncSoLocal() {
        QTcpServer livre;
        QVERIFY(livre.listen(QHostAddress::LocalHost));
        const quint16 porta = livre.serverPort();
        livre.close();
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("vnc:port=%1").arg(porta));
        env.insert(QStringLiteral("PGPASSWORD"), QStringLiteral("operador"));
        host.setProcessEnvironment(env);
        host.setProcessChannelMode(QProcess::MergedChannels);
        host.start(QStringLiteral(EXPEDICAO_HOST),
                   {QStringLiteral("--host"), BancoTeste::host(), QStringLiteral("--port"),
                    QString::number(BancoTeste::porta()), QStringLiteral("--dbname"), banco->nome(),
                    QStringLiteral("--user"), QStringLiteral("OPERADOR")});
        auto fim = qScopeGuard([&] {
            host.terminate();
            if (!host.waitForFinished(30000)) host.kill();
        });
        QByteArray saudacao;
        QElapsedTimer espera;
        espera.start();
        while (!saudacao.startsWith("RFB ") && espera.elapsed() < 30000) {
            QTcpSocket cliente;
            cliente.connectToHost(QHostAddress::LocalHost, porta);
            if (cliente.waitForConnected(1000) && cliente.waitForReadyRead(2000))
                saudacao = cliente.readAll();
            else
                QTest::qWait(200);
        }
        QVERIFY2(saudacao.startsWith("RFB "), host.readAll().constData());
        // Every socket listening on the port, from the kernel's tables: only 127.0.0.1.
        const QString hex = QStringLiteral("%1").arg(porta, 4, 16, QLatin1Char('0')).toUpper();
        QStringList ouvintes;
        for (const char* tabela : {"/proc/net/tcp", "/proc/net/tcp6"}) {
            QFile f(QString::fromLatin1(tabela));
            QVERIFY(f.open(QIODevice::ReadOnly));
            for (const QByteArray& linha : f.readAll().split('\n')) {
                const QList<QByteArray> c = linha.simplified().split(' ');
                if (c.size() > 3 && c.at(3) == "0A" && c.at(1).endsWith(":" + hex.toLatin1()))
                    ouvintes << QString::fromLatin1(c.at(1));
            }
        }
        QCOMPARE(ouvintes, QStringList{QStringLiteral("0100007F:") + hex});
    }

    // A load without items prints its header and the titles of its list; a load list entry that
    // is not a number writes nothing.
    void cargaSemItens() {
        InteracaoRoteirizada roteiro;
        TF_ExpedicaoNovoRelatorio janela(QStringLiteral("1001"), 1);
        janela.MemoFamilia->setPlainText(QStringLiteral("20"));  // leaves no item of 1001 anyway
        const QString arquivo = pasta.filePath(QStringLiteral("vazio.pdf"));
        // 1001 has no order, hence no representative: nothing to print but the page.
        QCOMPARE(janela.SalvaPdf(arquivo), 1);
        TF_ExpedicaoNovoRelatorio filtrada(QStringLiteral("1010"), 1);
        filtrada.MemoFamilia->setPlainText(QStringLiteral("20"));
        QCOMPARE(filtrada.SalvaPdf(arquivo), 1);
        const QString texto = textoPdf(arquivo);
        QVERIFY(texto.contains(QStringLiteral("Romaneio: 1010")));
        QVERIFY(texto.contains(QStringLiteral("20 - INDUSTRIALIZADOS BOVINOS")));
        QVERIFY(temLinha(texto, {QStringLiteral("Carreg."), QStringLiteral("Descrição"),
                                 QStringLiteral("Peso")}));
        QVERIFY(!texto.contains(QStringLiteral("ALCATRA")));

        TF_ExpedicaoNovoRelatorio errada(QStringLiteral("1002;drop table x"), 1);
        QCOMPARE(errada.SalvaPdf(pasta.filePath(QStringLiteral("errada.pdf"))), -1);
    }

    // "..." of the families lists the product families; "..." of the groups needs families and
    // lists their groups; the chosen codes are added to the memos, one per line.
    void pesquisas() {
        InteracaoRoteirizada roteiro;
        TF_ExpedicaoNovoRelatorio janela(QStringLiteral("1002"), 1);
        QStringList vistas;
        roteiro.aoExibir = [&](QDialog& d) {
            auto& p = dynamic_cast<TF_PesquisaMultiplaSelecao&>(d);
            vistas << QString::number(p.RowCount());
            p.SelecionarTodos();
            return int(QDialog::Accepted);
        };
        janela.btngrupo->click();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Atenção! Informe a Família")});
        QVERIFY(vistas.isEmpty());

        janela.btnFamilia->click();
        QCOMPARE(janela.MemoFamilia->toPlainText(), QStringLiteral("10\n20"));
        QCOMPARE(janela.lblFamilia->text(), QString());
        janela.MemoFamilia->setPlainText(QStringLiteral("20"));
        janela.btngrupo->click();
        QCOMPARE(janela.MemoGrupo->toPlainText(), QStringLiteral("1"));
        QCOMPARE(vistas, (QStringList{QStringLiteral("2"), QStringLiteral("1")}));

        janela.MemoFamilia->setPlainText(QStringLiteral("  \n"));
        janela.MemoFamiliaExit();
        QCOMPARE(janela.lblFamilia->text(), QStringLiteral("< Todas > "));
        QCOMPARE(janela.MemoFamilia->toPlainText(), QString());
        janela.MemoGrupo->clear();
        janela.MemoGrupoExit();
        QCOMPARE(janela.lblGrupo->text(), QStringLiteral("< Todos >"));
    }
};

QTEST_MAIN(TstRelatorioDemo)
#include "tst_relatorio_demo.moc"
