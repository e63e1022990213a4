// Weight capture against a real database: each scale model's frames go through a pseudo-terminal
// into the scale port and the weighing routines until a weighing is confirmed; a network scale
// the test starts; a configured port that does not exist; garbage on the line; the manual
// confirmation; the scale file; the weighing switch. The scales are configured in the database
// as an installer configures them; negative weights, weights in motion, frames that come faster
// than the scale's wait, a station whose locale writes decimals with a comma and a station name
// written in another case are the cases that went wrong at the stations.

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <clocale>

#include "PseudoTerminal.h"
#include "SimuladorBalanca.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "detail/LigacaoDispositivos.h"
#include "detail/SessaoDetalhe.h"
#include "devices/CapturaPeso.h"
#include "devices/PacoteSerial.h"
#include "modulo/Modulo.h"
#include "support/BancoTeste.h"
#include "support/ContextoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;
using namespace expedicao::sim;

namespace {

const char* const kEstacao = "BALANCA-TESTE";

struct Confirmacao {
    double bruto = 0;
    double liquido = 0;
};

}  // namespace

class TstCaptura : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    QTemporaryDir temp;
    ContextoTeste contexto;
    std::unique_ptr<SessaoDetalhe> sessao;
    std::unique_ptr<CapturaPeso> captura;
    QList<Confirmacao> confirmadas;
    bool registra = true;  // what the confirmation reports

    // The picker's row of a scale item.
    int linhaDoItem(int item) {
        DataSetEdicao* q = sessao->qryBalanca();
        if (!q->ativo()) {
            q->setParametro(QStringLiteral("codigo_empresa"), 1);
            q->setParametro(QStringLiteral("nome_estacao"), QString::fromLatin1(kEstacao));
            q->abrir();
        }
        const int c = q->colunas().indexOf(QStringLiteral("id_parametro_balanca_item"));
        for (int i = 0; i < q->quantidade(); ++i)
            if (q->valor(i, c).toInt() == item) return i;
        return -1;
    }
    void portaDoItem(int item, const QString& porta) {
        banco->admin(QStringLiteral("update vorta_pcp.parametro_balanca_item set porta = ? "
                                    "where id_parametro_balanca_item = ?"),
                     {porta, item});
    }
    // The sales parameter that switches stabilisation off, as the session reads it.
    void semEstabilizacao(bool desabilitada) {
        banco->admin(
            QStringLiteral("update vorta_ven.parametros set desab_estabilizacao_pesagem = ?"),
            {desabilitada ? 1 : 0});
        sessao->Q_Parametro_Venda()->setParametro(QStringLiteral("codigo_empresa"), 1);
        sessao->Q_Parametro_Venda()->abrir();
    }
    // Connects the scale item to a fresh pseudo-terminal, armed for a new weighing.
    bool conecta(PseudoTerminal& pty, int item) {
        if (!pty.abrir()) return false;
        portaDoItem(item, pty.caminho());
        captura->cmbBalancaClick(linhaDoItem(item));
        captura->Nova_Pesagem = true;
        return captura->ComPortBalanca && captura->ComPortBalanca->isOpen();
    }
    // Sends frames one at a time, each read before the next goes.
    void enviar(PseudoTerminal& pty, const QList<QByteArray>& quadros) {
        QSignalSpy lidos(captura->ComDataPacketBalanca, &PacoteSerial::pacote);
        for (const QByteArray& q : quadros) {
            const int antes = int(lidos.count());
            QVERIFY(pty.escrever(q));
            QTRY_VERIFY_WITH_TIMEOUT(lidos.count() > antes, 3000);
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(temp.isValid());
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        qputenv("ClientName", kEstacao);
        banco = new BancoTeste;
        banco->prepararModulo();
        // The figures of these cases are written with a decimal point (language 1 set a comma).
        QLocale::setDefault(QLocale::c());
        banco->semear(QStringLiteral("captura.sql"));
        // No load and no sales parameters; the scale row of this station, its name compared
        // as written.
        contexto.romaneioAtual = QVariant();
        contexto.parametrosDeVenda = false;
        contexto.balanca = ContextoTeste::Balanca::Banco;
        contexto.nomeEstacao = QString::fromLatin1(kEstacao);
        contexto.casoEstacao = Qt::CaseSensitive;
    }
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }
    void init() {
        contexto.configuracoes.clear();
        sessao = std::make_unique<SessaoDetalhe>(&contexto);
        captura = std::make_unique<CapturaPeso>();
        LigaCapturaPeso(*sessao, *captura);
        confirmadas.clear();
        registra = true;
        captura->ConfirmaPesagem = [this] {
            confirmadas << Confirmacao{sessao->peso_bruto_estabilizado(),
                                       sessao->peso_liquido_estabilizado()};
            return registra;
        };
        sessao->Q_DetalhesProduto()->setParametro(QStringLiteral("codigo_produto"), 101);
        sessao->Q_DetalhesProduto()->abrir();
        {
            TelaDetalhe tela = sessao->tela();
            tela.rastreabilidade.linhaProducao = 1;
            sessao->defineTela(tela);
        }
        EscolhasOperador escolhas = sessao->escolhas();
        escolhas.modoBalanca = true;
        escolhas.pesaAutomaticoMarcado = true;
        sessao->defineEscolhas(escolhas);
        {
            TelaDetalhe tela = sessao->tela();
            tela.codigo.produtoCodigo = QStringLiteral("101");
            sessao->defineTela(tela);
        }
        sessao->defineValorTara(0.5);
    }
    void cleanup() {
        captura.reset();
        sessao.reset();
    }

    void limiteDoProduto() { QCOMPARE(captura->limitePeso(), 3.0); }

    void modelosPelaPortaSerial_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("modelo");
        QTest::addColumn<int>("leiturasEstaveis");  // stable frames that confirm a weighing
        QTest::newRow("genérica") << 13 << int(ModeloBalanca::Generica) << 1;
        QTest::newRow("LIDER") << 10 << int(ModeloBalanca::Lider) << 2;
        QTest::newRow("TOLEDO") << 11 << int(ModeloBalanca::Toledo) << 3;
        QTest::newRow("DIGITRON") << 12 << int(ModeloBalanca::Digitron) << 3;
    }
    void modelosPelaPortaSerial() {
        QFETCH(int, item);
        QFETCH(int, modelo);
        QFETCH(int, leiturasEstaveis);
        const auto m = ModeloBalanca(modelo);
        PseudoTerminal pty;
        QVERIFY(pty.abrir());
        portaDoItem(item, pty.caminho());
        InteracaoRoteirizada roteiro;
        captura->cmbBalancaClick(linhaDoItem(item));
        QVERIFY(captura->ComPortBalanca && captura->ComPortBalanca->isOpen());
        QVERIFY(captura->pesagemAtiva);
        captura->Nova_Pesagem = true;

        // The box goes on: empty, moving, then at rest.
        enviar(pty, {quadroBalanca(m, 0, true), quadroBalanca(m, 5.2, false),
                     quadroBalanca(m, 12.345, false)});
        QVERIFY(confirmadas.isEmpty());
        QVERIFY(!captura->visor.ledConfirma);
        int estaveis = 0;
        while (confirmadas.isEmpty() && estaveis < 6) {
            enviar(pty, {quadroBalanca(m, 12.345, true)});
            ++estaveis;
        }
        QCOMPARE(estaveis, leiturasEstaveis);
        QCOMPARE(confirmadas.size(), 1);
        QCOMPARE(confirmadas[0].bruto, 12.345);
        QCOMPARE(confirmadas[0].liquido, 12.345 - 0.5);
        QVERIFY(sessao->tela().pesagem.pesoConfirmado);
        QVERIFY(!captura->Nova_Pesagem);

        // The same box left on the scale is not confirmed again.
        for (int i = 0; i < 4; ++i) enviar(pty, {quadroBalanca(m, 12.345, true)});
        QCOMPARE(confirmadas.size(), 1);

        // Taken off (under the product's limit) and the next box: a new weighing.
        enviar(pty, {quadroBalanca(m, 2.5, false), quadroBalanca(m, 0, true),
                     quadroBalanca(m, 0, true), quadroBalanca(m, 9.8, false)});
        for (int i = 0; i < leiturasEstaveis; ++i) enviar(pty, {quadroBalanca(m, 20.5, true)});
        QCOMPARE(confirmadas.size(), 2);
        QCOMPARE(confirmadas[1].bruto, 20.5);
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    void pesoNegativoNuncaConfirma_data() {
        // The weight field as installers lay it out: after the scale's sign, over it, before a
        // trailing one. The same frame with a blank for the sign confirms: the layout reads.
        QTest::addColumn<int>("modelo");  // vorta_pcp.balanca
        QTest::addColumn<int>("fim");
        QTest::addColumn<int>("posicaoPeso");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<int>("decimais");
        QTest::addColumn<QByteArray>("negativo");
        QTest::addColumn<QByteArray>("positivo");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<int>("leituras");
        QTest::newRow("genérica, campo depois do sinal")
            << 4 << 13 << 4 << 6 << 3 << QByteArray("\x02S-015000\r")
            << QByteArray("\x02S 015000\r") << "-15.000" << 1;
        QTest::newRow("genérica, sinal dentro do campo")
            << 4 << 13 << 3 << 7 << 3 << QByteArray("\x02S-015000\r")
            << QByteArray("\x02S 015000\r") << "-15.000" << 1;
        QTest::newRow("genérica, sinal depois do campo")
            << 4 << 13 << 3 << 6 << 3 << QByteArray("\x02S015000-\r")
            << QByteArray("\x02S015000 \r") << "-15.000" << 1;
        QTest::newRow("DIGITRON, campo depois do sinal")
            << 3 << 3 << 4 << 6 << 3 << QByteArray("\x02S-015000\x03")
            << QByteArray("\x02S 015000\x03") << "-15.000" << 3;
        QTest::newRow("LIDER, campo depois do sinal")
            << 1 << 3 << 4 << 6 << 0 << QByteArray("\x02S-15.000\x03")
            << QByteArray("\x02S 15.000\x03") << "-015.000" << 2;
    }
    void pesoNegativoNuncaConfirma() {
        QFETCH(int, modelo);
        QFETCH(int, fim);
        QFETCH(int, posicaoPeso);
        QFETCH(int, tamanho);
        QFETCH(int, decimais);
        QFETCH(QByteArray, negativo);
        QFETCH(QByteArray, positivo);
        QFETCH(QString, mostrado);
        QFETCH(int, leituras);
        banco->admin(QStringLiteral("update vorta_pcp.parametro_balanca_item set id_balanca = ?, "
                                    "fim_string = ?, posicoes_peso = ?, tamanho_string = ?, "
                                    "numero_decimais = ? where id_parametro_balanca_item = 15"),
                     {modelo, fim, posicaoPeso, tamanho, decimais});
        PseudoTerminal pty;
        QVERIFY(conecta(pty, 15));
        for (int i = 0; i < 4; ++i) enviar(pty, {negativo});
        QVERIFY(confirmadas.isEmpty());
        QVERIFY(!sessao->tela().janela.B_Confirma);
        QCOMPARE(captura->visor.bruto, mostrado);
        for (int i = 0; i < leituras; ++i) enviar(pty, {positivo});
        QCOMPARE(confirmadas.size(), 1);
        QCOMPARE(confirmadas[0].bruto, 15.0);
    }

    void toledoEmMovimento() {
        // The indicator's continuous output while the box settles: the weight moves around
        // 12.345 kg (SWB '8'); at rest (SWB '0') three readings confirm; a negative weight at
        // rest never does.
        PseudoTerminal pty;
        QVERIFY(conecta(pty, 11));
        for (int i = 0; i < 5; ++i)
            enviar(pty, {quadroBalanca(ModeloBalanca::Toledo, 12.345, false)});
        QVERIFY(confirmadas.isEmpty());
        QVERIFY(!captura->visor.ledConfirma);
        QCOMPARE(captura->visor.bruto, QStringLiteral("12.345"));
        // Motion in between starts the count again.
        enviar(pty, {quadroBalanca(ModeloBalanca::Toledo, 12.345, true),
                     quadroBalanca(ModeloBalanca::Toledo, 12.345, true),
                     quadroBalanca(ModeloBalanca::Toledo, 12.345, false),
                     quadroBalanca(ModeloBalanca::Toledo, 12.345, true),
                     quadroBalanca(ModeloBalanca::Toledo, 12.345, true)});
        QVERIFY(confirmadas.isEmpty());
        enviar(pty, {quadroBalanca(ModeloBalanca::Toledo, 12.345, true)});
        QCOMPARE(confirmadas.size(), 1);
        QCOMPARE(confirmadas[0].bruto, 12.345);

        captura->Nova_Pesagem = true;
        for (int i = 0; i < 4; ++i)
            enviar(pty, {quadroBalanca(ModeloBalanca::Toledo, -12.345, true)});
        QCOMPARE(confirmadas.size(), 1);
        QCOMPARE(captura->visor.bruto, QStringLiteral("-12.345"));
    }

    void semEstabilizacaoUmaConfirmacaoPorPesagem() {
        // Stabilisation off and manual weighing: the operator confirms what the scale shows, once
        // per weighing, and never a weight that is not on the scale.
        semEstabilizacao(true);
        auto desliga = qScopeGuard([this] { semEstabilizacao(false); });
        EscolhasOperador escolhas = sessao->escolhas();
        escolhas.pesaAutomaticoMarcado = false;
        sessao->defineEscolhas(escolhas);
        PseudoTerminal pty;
        QVERIFY(conecta(pty, 13));
        const auto caixa = quadroBalanca(ModeloBalanca::Generica, 12.0, false);
        enviar(pty, {caixa});
        QVERIFY(sessao->tela().janela.B_Confirma);
        captura->B_ConfirmaClick();
        QCOMPARE(confirmadas.size(), 1);
        QCOMPARE(confirmadas[0].bruto, 12.0);
        for (const auto& q : {caixa, quadroBalanca(ModeloBalanca::Generica, 12.0, true), caixa}) {
            enviar(pty, {q});
            QVERIFY(!sessao->tela().janela.B_Confirma);
        }
        for (double vazio : {0.0, -0.4}) {
            enviar(pty, {quadroBalanca(ModeloBalanca::Generica, vazio, true)});
            QVERIFY(!sessao->tela().janela.B_Confirma);
            QVERIFY(!captura->visor.ledConfirma);
        }
        enviar(pty, {quadroBalanca(ModeloBalanca::Generica, 9.5, false)});
        QVERIFY(sessao->tela().janela.B_Confirma);
    }

    void arquivoDaBalancaConfirmacaoManual() {
        const QString arquivo = temp.filePath(QStringLiteral("peso-manual.txt"));
        contexto.configuracoes[QStringLiteral("arquivo_balanca")] = arquivo;
        captura->numeroLote = QStringLiteral("7");
        EscolhasOperador escolhas = sessao->escolhas();
        escolhas.pesaAutomaticoMarcado = false;
        sessao->defineEscolhas(escolhas);
        auto leitura = [&](const QByteArray& linha) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(linha + "\r\n");
            f.close();
            captura->LerArquivoBalanca();
        };
        captura->Liga();
        leitura("P  000000");
        for (int i = 0; i < 3; ++i) leitura("P  001234");
        QVERIFY(sessao->tela().janela.B_Confirma);
        captura->B_ConfirmaClick();
        QCOMPARE(confirmadas.size(), 1);
        // The next ticks read the same box: the button stays off until it leaves the scale.
        for (int i = 0; i < 4; ++i) {
            leitura("P  001234");
            QVERIFY(!sessao->tela().janela.B_Confirma);
        }
        leitura("P  000000");
        for (int i = 0; i < 3; ++i) leitura("P  001250");
        QVERIFY(sessao->tela().janela.B_Confirma);
        QCOMPARE(sessao->peso_bruto_estabilizado(), 125.0);
    }

    void tempoDeEsperaNaoPrendeAJanela() {
        // The scale's SLEEP of 300 ms with frames every 40 ms: the window keeps running, the
        // weight shown is never older than the wait, and a box taken off is not confirmed late.
        banco->admin(
            QStringLiteral("update vorta_pcp.parametro_balanca_item set sleep = 300 "
                           "where id_parametro_balanca_item = 13"));
        auto restaura = qScopeGuard([this] {
            banco->admin(
                QStringLiteral("update vorta_pcp.parametro_balanca_item set sleep = null "
                               "where id_parametro_balanca_item = 13"));
        });
        PseudoTerminal pty;
        QVERIFY(conecta(pty, 13));
        QCOMPARE(captura->parametroPeriferico.TempoEspera, 300);
        QElapsedTimer relogio;
        qint64 maiorIntervalo = 0;
        qint64 ultimo = 0;
        QTimer pulso;
        connect(&pulso, &QTimer::timeout, this, [&] {
            maiorIntervalo = std::max(maiorIntervalo, relogio.elapsed() - ultimo);
            ultimo = relogio.elapsed();
        });
        relogio.start();
        pulso.start(10);
        for (int i = 0; i < 30; ++i) {
            QVERIFY(pty.escrever(quadroBalanca(ModeloBalanca::Generica, 5 + i * 0.25, false)));
            QTest::qWait(40);
        }
        // The box is taken off: the last frames say 0.
        QVERIFY(pty.escrever(quadroBalanca(ModeloBalanca::Generica, 0, true)));
        const qint64 retirada = relogio.elapsed();
        QTRY_COMPARE_WITH_TIMEOUT(captura->visor.bruto, QStringLiteral("0.000"), 2000);
        // Margins for a loaded machine; holding the window takes 300 ms per frame.
        QVERIFY2(relogio.elapsed() - retirada < 300 + 400,
                 qPrintable(QString::number(relogio.elapsed() - retirada)));
        QVERIFY2(maiorIntervalo < 250, qPrintable(QString::number(maiorIntervalo)));
        QVERIFY(confirmadas.isEmpty());
    }

    void deteccaoNaoPrendeAJanela() {
        // An item that asks for its port to be detected: the configured port is listened to while
        // the window goes on, and the scale's first frame, even one sent after the choice, finds
        // it; the frames that follow are weighed.
        banco->admin(
            QStringLiteral("update vorta_pcp.parametro_balanca_item set detectar_porta_serial = 1 "
                           "where id_parametro_balanca_item = 13"));
        auto restaura = qScopeGuard([this] {
            banco->admin(QStringLiteral(
                "update vorta_pcp.parametro_balanca_item set detectar_porta_serial = 0 "
                "where id_parametro_balanca_item = 13"));
        });
        PseudoTerminal pty;
        QVERIFY(pty.abrir());
        portaDoItem(13, pty.caminho());
        InteracaoRoteirizada roteiro;
        const int linha = linhaDoItem(13);
        QElapsedTimer relogio;
        relogio.start();
        captura->cmbBalancaClick(linha);
        QVERIFY2(relogio.elapsed() < 250, qPrintable(QString::number(relogio.elapsed())));
        captura->Nova_Pesagem = true;
        QVERIFY(pty.escrever(quadroBalanca(ModeloBalanca::Generica, 0, true)));
        QTRY_VERIFY_WITH_TIMEOUT(captura->ComDataPacketBalanca->porta() == captura->ComPortBalanca,
                                 3000);
        QVERIFY(captura->ComPortBalanca->isOpen());
        enviar(pty, {quadroBalanca(ModeloBalanca::Generica, 12.0, true)});
        QCOMPARE(confirmadas.size(), 1);
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    void liderEmQualquerLocale_data() {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QChar>("decimal");
        QTest::newRow("C, ponto") << "C" << QChar(u'.');
        QTest::newRow("pt_BR, ponto") << "pt_BR" << QChar(u'.');
        QTest::newRow("pt_BR, vírgula") << "pt_BR" << QChar(u',');
        QTest::newRow("C, vírgula") << "C" << QChar(u',');
    }
    void liderEmQualquerLocale() {
        QFETCH(QString, local);
        QFETCH(QChar, decimal);
        auto volta = qScopeGuard([] {
            QLocale::setDefault(QLocale::c());
            std::setlocale(LC_NUMERIC, "C");
        });
        if (local == QLatin1String("pt_BR")) {
            QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
            // Also the C library's, where the station has it installed.
            std::setlocale(LC_NUMERIC, "pt_BR.UTF-8");
        }
        PseudoTerminal pty;
        QVERIFY(conecta(pty, 10));
        const QByteArray estavel = quadroBalanca(ModeloBalanca::Lider, 12.345, true, 1, decimal);
        enviar(pty,
               {quadroBalanca(ModeloBalanca::Lider, 6.5, false, 1, decimal), estavel, estavel});
        QCOMPARE(confirmadas.size(), 1);
        QCOMPARE(confirmadas[0].bruto, 12.345);
    }

    void nomeDaEstacaoEmOutraCaixa() {
        // The station was registered as "Balanca-Teste"; the computer's name is upper case. The
        // scale listed in the picker is the one whose frames are read.
        banco->admin(
            QStringLiteral("update vorta_pcp.parametro_balanca set estacao = 'Balanca-Teste'"));
        auto volta = qScopeGuard([this] {
            banco->admin(QStringLiteral("update vorta_pcp.parametro_balanca set estacao = ?"),
                         {QString::fromLatin1(kEstacao)});
        });
        PseudoTerminal pty;
        QVERIFY(conecta(pty, 13));
        QVERIFY(captura->parametroPeriferico.Parametrizado);
        enviar(pty, {quadroBalanca(ModeloBalanca::Generica, 12.0, true)});
        QCOMPARE(confirmadas.size(), 1);
    }

    void lixoNaLinha() {
        // Random bytes, NULs, half frames and a long run without delimiters, between valid
        // moving frames: nothing is confirmed and only weights that came in frames are shown.
        PseudoTerminal pty;
        QVERIFY(pty.abrir());
        portaDoItem(11, pty.caminho());
        captura->cmbBalancaClick(linhaDoItem(11));
        captura->Nova_Pesagem = true;
        QRandomGenerator aleatorio(20240611);
        QStringList mostrados;
        connect(captura.get(), &CapturaPeso::visorAlterado, this,
                [&] { mostrados << captura->visor.bruto; });
        const QByteArray valido = quadroBalanca(ModeloBalanca::Toledo, 7.25, false);
        const QByteArray estavel = quadroBalanca(ModeloBalanca::Toledo, 14.0, true);
        for (int rodada = 0; rodada < 40; ++rodada) {
            QByteArray lixo;
            const int n = int(aleatorio.bounded(1, 200));
            for (int i = 0; i < n; ++i) lixo += char(aleatorio.bounded(256));
            if (rodada % 5 == 0) lixo += QByteArray(10000, 'x');
            if (rodada % 3 == 0) lixo += QByteArray(20, '\0');
            // Half of a stable frame, cut in the middle of its weight.
            lixo += estavel.left(int(aleatorio.bounded(1, int(estavel.size()) - 1)));
            // As fast as the line takes it.
            for (qsizetype feito = 0; feito < lixo.size();) {
                const qsizetype n = pty.escreverParte(lixo.mid(feito));
                feito += n;
                if (n == 0) QTest::qWait(2);
            }
            enviar(pty, {valido});
        }
        QVERIFY(confirmadas.isEmpty());
        for (const QString& m : mostrados)
            QVERIFY2(m == QStringLiteral("0.0") || m == QStringLiteral("7.250"), qPrintable(m));
        QVERIFY(mostrados.contains(QStringLiteral("7.250")));
        // The line recovers: three whole stable frames confirm.
        for (int i = 0; i < 3; ++i) enviar(pty, {estavel});
        QTRY_COMPARE_WITH_TIMEOUT(confirmadas.size(), 1, 3000);
        QCOMPARE(confirmadas[0].bruto, 14.0);
    }

    void balancaDeRede() {
        // Frames cut and joined by the network are read whole.
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        QPointer<QTcpSocket> conexao;
        connect(&servidor, &QTcpServer::newConnection, this,
                [&] { conexao = servidor.nextPendingConnection(); });
        banco->admin(QStringLiteral("update vorta_pcp.parametro_balanca_item set ip_porta = ? "
                                    "where id_parametro_balanca_item = 14"),
                     {int(servidor.serverPort())});
        InteracaoRoteirizada roteiro;
        const int linha = linhaDoItem(14);
        QElapsedTimer relogio;
        relogio.start();
        captura->cmbBalancaClick(linha);
        // Connecting goes on in the background.
        QVERIFY2(relogio.elapsed() < 400, qPrintable(QString::number(relogio.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(conexao, 3000);
        QVERIFY(roteiro.mensagens.isEmpty());
        captura->Nova_Pesagem = true;
        const QByteArray fluxo = quadroBalanca(ModeloBalanca::Generica, 3.1, false) +
                                 quadroBalanca(ModeloBalanca::Generica, 16.75, false) +
                                 quadroBalanca(ModeloBalanca::Generica, 16.75, true);
        QStringList mostrados;
        connect(captura.get(), &CapturaPeso::visorAlterado, this,
                [&] { mostrados << captura->visor.bruto; });
        for (const QByteArray& pedaco : {fluxo.left(5), fluxo.mid(5, 11), fluxo.mid(16)}) {
            conexao->write(pedaco);
            conexao->flush();
            QTest::qWait(30);
        }
        QTRY_COMPARE_WITH_TIMEOUT(confirmadas.size(), 1, 3000);
        QCOMPARE(confirmadas[0].bruto, 16.75);
        QCOMPARE(mostrados.mid(0, 3), (QStringList{"3.100", "16.750", "16.750"}));
        captura->Fechar();
        QCOMPARE(captura->ssClientBalanca->state(), QAbstractSocket::UnconnectedState);
    }

    void portaConfiguradaInexistente() {
        portaDoItem(13, QStringLiteral("/dev/ttyNAOEXISTE9"));
        InteracaoRoteirizada roteiro;
        captura->cmbBalancaClick(linhaDoItem(13));
        QVERIFY(captura->ComPortBalanca);
        QVERIFY(!captura->ComPortBalanca->isOpen());
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral(
                                       "Porta de Comunicação parametrizada \"/dev/ttyNAOEXISTE9\" "
                                       "não existe ou está indisponível.")});
        QCOMPARE(roteiro.mensagens.first().tipo, TipoMensagem::Aviso);
    }

    void confirmacaoManual() {
        // Every successful confirmation disarms until the weight falls under the limit.
        EscolhasOperador escolhas = sessao->escolhas();
        escolhas.pesaAutomaticoMarcado = false;
        sessao->defineEscolhas(escolhas);
        PseudoTerminal pty;
        QVERIFY(pty.abrir());
        portaDoItem(13, pty.caminho());
        captura->cmbBalancaClick(linhaDoItem(13));
        captura->Nova_Pesagem = true;
        const auto estavel = quadroBalanca(ModeloBalanca::Generica, 12.0, true);
        enviar(pty, {estavel});
        QVERIFY(captura->visor.ledConfirma);
        QVERIFY(sessao->tela().janela.B_Confirma);
        QVERIFY(confirmadas.isEmpty());

        // Nothing books the weighing yet: the operator is told, and it stays armed.
        captura->ConfirmaPesagem = nullptr;
        InteracaoRoteirizada roteiro;
        captura->B_ConfirmaClick();
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral(
                                       "A confirmação de pesagens ainda não está disponível nesta "
                                       "estação. Nada foi registrado.")});
        QVERIFY(!sessao->gravou);
        QVERIFY(captura->Nova_Pesagem);
        QVERIFY(sessao->tela().janela.B_Confirma);

        captura->ConfirmaPesagem = [this] {
            confirmadas << Confirmacao{sessao->peso_bruto_estabilizado(),
                                       sessao->peso_liquido_estabilizado()};
            return true;
        };
        captura->B_ConfirmaClick();
        QCOMPARE(confirmadas.size(), 1);
        QVERIFY(!captura->Nova_Pesagem);
        QVERIFY(!captura->visor.ledConfirma);
        QVERIFY(!sessao->tela().janela.B_Confirma);
        enviar(pty, {estavel, estavel});
        QVERIFY(!sessao->tela().janela.B_Confirma);
        enviar(pty, {quadroBalanca(ModeloBalanca::Generica, 1.0, false), estavel});
        QVERIFY(sessao->tela().janela.B_Confirma);
    }

    void quadrosIgnorados() {
        PseudoTerminal pty;
        QVERIFY(pty.abrir());
        portaDoItem(13, pty.caminho());
        captura->cmbBalancaClick(linhaDoItem(13));
        captura->Nova_Pesagem = true;
        const auto estavel = quadroBalanca(ModeloBalanca::Generica, 12.0, true);
        // Reversal mode, no production line, weighing switched off: frames change nothing.
        sessao->defineEstorno(true);
        enviar(pty, {estavel});
        sessao->defineEstorno(false);
        {
            TelaDetalhe tela = sessao->tela();
            tela.rastreabilidade.linhaProducao = QVariant();
            sessao->defineTela(tela);
        }
        enviar(pty, {estavel});
        {
            TelaDetalhe tela = sessao->tela();
            tela.rastreabilidade.linhaProducao = 1;
            sessao->defineTela(tela);
        }
        captura->B_DesativaClick();
        QCOMPARE(captura->visor.pesagemDesativada, QStringLiteral("Pesagem Desativada"));
        QVERIFY(captura->visor.bruto.isEmpty());
        enviar(pty, {estavel});
        QVERIFY(confirmadas.isEmpty());
        QVERIFY(captura->visor.bruto.isEmpty());

        // Switched on again: the captions come back and the next frame confirms.
        captura->B_DesativaClick();
        QCOMPARE(captura->visor.legendaBruto, QStringLiteral("Peso Bruto"));
        QCOMPARE(captura->visor.tara, QStringLiteral("0.000"));
        QVERIFY(captura->visor.pesagemDesativada.isEmpty());
        enviar(pty, {estavel});
        QCOMPARE(confirmadas.size(), 1);
    }

    void arquivoDaBalanca() {
        const QString arquivo = temp.filePath(QStringLiteral("peso.txt"));
        contexto.configuracoes[QStringLiteral("arquivo_balanca")] = arquivo;
        captura->numeroLote = QStringLiteral("7");
        auto grava = [&](const QByteArray& linha) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(linha + "\r\n");
        };
        // A weight already on the scale when the switch goes on is ignored until it is taken off.
        grava("P  001500");
        captura->Liga();
        QVERIFY(!QFile::exists(arquivo));
        grava("P  001500");
        captura->LerArquivoBalanca();
        QVERIFY(!QFile::exists(arquivo));
        QCOMPARE(captura->visor.bruto, QStringLiteral("000.00"));
        grava("P  000000");
        captura->LerArquivoBalanca();
        for (int i = 0; i < 3; ++i) {
            QVERIFY(confirmadas.isEmpty());
            grava("P  001234");
            captura->LerArquivoBalanca();
        }
        QCOMPARE(confirmadas.size(), 1);
        QCOMPARE(confirmadas[0].bruto, 123.4);
        QCOMPARE(confirmadas[0].liquido, 123.4 - 0.5);
        QVERIFY(sessao->tela().pesagem.pesagemLigada);  // switched off and on again

        // An unreadable file is deleted and changes nothing.
        grava("P  12X456");
        captura->LerArquivoBalanca();
        QVERIFY(!QFile::exists(arquivo));
        QCOMPARE(confirmadas.size(), 1);
    }

    // A database error of the confirmation (the booking) is not a scale fault: neither the scale
    // file's poller nor the generic routine may swallow it or report it as one; it leaves for the
    // guard of the event that brought the weight.
    void erroDeBancoNaConfirmacaoNaoEngolido() {
        captura->ConfirmaPesagem = []() -> bool {
            throw db::DbError(QStringLiteral("ERROR:  falha da gravação"), QStringLiteral("23505"));
        };
        InteracaoRoteirizada roteiro;

        const QString arquivo = temp.filePath(QStringLiteral("peso-erro.txt"));
        contexto.configuracoes[QStringLiteral("arquivo_balanca")] = arquivo;
        captura->numeroLote = QStringLiteral("7");
        auto grava = [&](const QByteArray& linha) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(linha + "\r\n");
        };
        captura->Liga();
        grava("P  000000");
        captura->LerArquivoBalanca();
        for (int i = 0; i < 2; ++i) {
            grava("P  001234");
            captura->LerArquivoBalanca();
        }
        grava("P  001234");
        QVERIFY_THROWS_EXCEPTION(db::DbError, captura->LerArquivoBalanca());

        PseudoTerminal pty;
        QVERIFY(pty.abrir());
        portaDoItem(13, pty.caminho());
        captura->cmbBalancaClick(linhaDoItem(13));
        captura->Nova_Pesagem = true;
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 captura->RotinaPesagemGenerica(QString::fromLatin1(
                                     quadroBalanca(ModeloBalanca::Generica, 12.0, true))));
        QVERIFY(roteiro.textos().isEmpty());
    }

    void formatos_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("texto");
        QTest::newRow("###0.000") << 12.345 << "###0.000"
                                  << "12.345";
        QTest::newRow("#000.000") << 2.5 << "#000.000"
                                  << "002.500";
        QTest::newRow("#000.00") << 123.4 << "#000.00"
                                 << "123.40";
        QTest::newRow("negativo") << -0.5 << "#000.00"
                                  << "-000.50";
    }
    void formatos() {
        QFETCH(double, valor);
        QFETCH(QString, mascara);
        QFETCH(QString, texto);
        QCOMPARE(FormataPeso(valor, mascara), texto);
    }
};

QTEST_MAIN(TstCaptura)
#include "tst_captura.moc"
