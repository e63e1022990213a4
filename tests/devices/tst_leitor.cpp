// The station's serial readers through pseudo-terminals: line settings from the station's
// parameters, codes cut at CR LF (never merged, split or lost, also in a burst and while a code's
// handling waits on a message), the second reader, suspending and resuming around a reading, the
// manual carcass entry switch, the readers in each loading mode, the beep on the reader, the
// keyboard-reader guard.

#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <thread>

#include "PseudoTerminal.h"
#include "SimuladorLeitor.h"
#include "detail/LigacaoDispositivos.h"
#include "detail/SessaoDetalhe.h"
#include "devices/LeitorCodigo.h"
#include "devices/PacoteSerial.h"
#include "devices/Periferico.h"
#include "loads/ContextoExpedicao.h"
#include "loads/janelas/MensagemExpedicao.h"
#include "support/ContextoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;
using expedicao::sim::PseudoTerminal;
using expedicao::sim::SimuladorLeitor;

namespace {

// The load list's station row, as columns and values.

QStringList codigosBurst() {
    // Builds 20 distinct 13-digit codes. The two-digit index comes right after the prefix, so i =
    // 0 gives 7891001000000 and i = 19 gives 7891191150461. No two are alike, so a lost, swapped
    // or repeated code shows when the lists are compared.
    QStringList r;
    for (int i = 0; i < 20; ++i)
        r << QStringLiteral("7891%1%2").arg(i, 2, 10, QLatin1Char('0')).arg(1000000 + i * 7919);
    return r;
}

}  // namespace

// QtTest runs init() and cleanup() around each test and each data row, so every row gets a new
// session, reader and terminal. Only the temporary folder and contexto outlive a row, and init()
// replaces the station's row in contexto.
class TstLeitor : public QObject {
    Q_OBJECT
    QTemporaryDir temp;
    // The session holds a pointer to this object. Tests edit estacao after init() has built the
    // session, and the reader sees the new values when it next opens.
    ContextoTeste contexto;
    std::unique_ptr<SessaoDetalhe> sessao;
    std::unique_ptr<LeitorCodigo> leitor;
    PseudoTerminal pty;
    // Codes in the order the reader handed them over. The callback installed in init() fills it,
    // and a test that replaces that callback has to append here itself.
    QStringList recebidos;

    // Opens only the first reader, without going through AbreLeitores, so the line tests depend on
    // nothing but the port and its parameters.
    void abrirLeitor() {
        leitor->abrirConexaoLeitor(*leitor->ComPortLeitor, *leitor->ComDataPacket1);
    }

private slots:
    void initTestCase() {
        QVERIFY(temp.isValid());
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        // manualFechaEReabre writes PORTLEITOR.INI to the current folder. Moving into the
        // temporary folder keeps that file out of the place the test was started from.
        QDir::setCurrent(temp.path());
        // No database: the station's row is the map each test sets, every other part null.
        contexto.romaneioAtual = QVariant();
        contexto.empresaAtual = QVariant();
        contexto.parametrosDeVenda = false;
        contexto.balanca = ContextoTeste::Balanca::Mapa;
    }
    void init() {
        QVERIFY(pty.abrir());
        // The whole map is assigned, not patched, so keys a previous test added, such as
        // ativa_leitor_2, are gone before the next one starts.
        contexto.estacao = {{QStringLiteral("tipo_leitor"), QStringLiteral("S")},
                            {QStringLiteral("porta_leitor"), pty.caminho()},
                            {QStringLiteral("bits_segundos_leitor"), 19200},
                            {QStringLiteral("bits_dados_leitor"), 8},
                            {QStringLiteral("bits_parada_leitor"), 1},
                            {QStringLiteral("paridade_leitor"), QStringLiteral("Nenhum")},
                            {QStringLiteral("controle_fluxo_leitor"), QStringLiteral("Nenhum")}};
        sessao = std::make_unique<SessaoDetalhe>(&contexto);
        leitor = std::make_unique<LeitorCodigo>();
        LigaLeitorCodigo(*sessao, *leitor);
        recebidos.clear();
        {
            // The callbacks are copied, one is replaced and the set is put back. Building a new
            // LigacoesDetalhe here would drop the others, such as LeitorDescartaNulos and SomOK,
            // which suspendeERetoma needs.
            LigacoesDetalhe ligacoes = sessao->ligacoes();
            ligacoes.ProcessaCodigoLeitor = [this](const QString& c) { recebidos << c; };
            sessao->defineLigacoes(std::move(ligacoes));
        }
    }
    void cleanup() {
        // Released in the reverse order of init(): the reader, then the session it was linked to,
        // and last the terminal whose path the reader may still have open.
        leitor.reset();
        sessao.reset();
        pty.fechar();
    }

    void linhaDoLeitor_data() {
        // The inputs are QVariant because a station's column may be null, and a null has its own
        // expected result. The expected values are plain int because QTEST compares with the
        // column's exact type, hence the casts of the enums.
        QTest::addColumn<QVariant>("velocidade");
        QTest::addColumn<QVariant>("parada");
        QTest::addColumn<QVariant>("paridade");
        QTest::addColumn<QVariant>("fluxo");
        QTest::addColumn<int>("velocidadeEsperada");
        QTest::addColumn<int>("paradaEsperada");
        QTest::addColumn<int>("paridadeEsperada");
        QTest::addColumn<int>("fluxoEsperado");
        QTest::newRow("valores da estação")
            << QVariant(4800) << QVariant(1) << QVariant(QStringLiteral("Par"))
            << QVariant(QStringLiteral("Software")) << 4800 << int(QSerialPort::OneStop)
            << int(QSerialPort::EvenParity) << int(QSerialPort::SoftwareControl);
        // The readers take the scales' speeds (one list for every serial line).
        QTest::newRow("115200 como a balança")
            << QVariant(115200) << QVariant(1) << QVariant(QStringLiteral("Par"))
            << QVariant(QStringLiteral("Hardware")) << 115200 << int(QSerialPort::OneStop)
            << int(QSerialPort::EvenParity) << int(QSerialPort::HardwareControl);
        // A speed outside the accepted list does not stop the opening: the port stays at 9600. The
        // null flow control gives hardware control, which is not the same as the text "Nenhum".
        QTest::newRow("12345 mantém 9600, parada nula é 2, Ímpar")
            << QVariant(12345) << QVariant() << QVariant(QStringLiteral("Ímpar")) << QVariant()
            << 9600 << int(QSerialPort::TwoStop) << int(QSerialPort::OddParity)
            << int(QSerialPort::HardwareControl);
        // Parity is matched by its exact text. Without the accent "Impar" is not odd parity but
        // ends as space parity, so changing the spelling in the station's row changes the line.
        QTest::newRow("Impar sem acento é espaço, parada 0 é 2")
            << QVariant(9600) << QVariant(0) << QVariant(QStringLiteral("Impar"))
            << QVariant(QStringLiteral("Nenhum")) << 9600 << int(QSerialPort::TwoStop)
            << int(QSerialPort::SpaceParity) << int(QSerialPort::NoFlowControl);
    }
    void linhaDoLeitor() {
        QFETCH(QVariant, velocidade);
        QFETCH(QVariant, parada);
        QFETCH(QVariant, paridade);
        QFETCH(QVariant, fluxo);
        contexto.estacao[QStringLiteral("bits_segundos_leitor")] = velocidade;
        contexto.estacao[QStringLiteral("bits_parada_leitor")] = parada;
        contexto.estacao[QStringLiteral("paridade_leitor")] = paridade;
        contexto.estacao[QStringLiteral("controle_fluxo_leitor")] = fluxo;
        InteracaoRoteirizada roteiro;
        QSerialPort& porta = *leitor->ComPortLeitor;
        // The line settings are applied before opening; the pseudo-terminal takes what it can.
        abrirLeitor();
        QVERIFY(porta.isOpen());
        QTEST(int(porta.baudRate()), "velocidadeEsperada");
        QTEST(int(porta.parity()), "paridadeEsperada");
        QTEST(int(porta.flowControl()), "fluxoEsperado");
        QFETCH(int, paradaEsperada);
        QCOMPARE(int(porta.stopBits()), paradaEsperada);

        // Opening an open reader changes nothing, even with other parameters.
        contexto.estacao[QStringLiteral("bits_segundos_leitor")] = 2400;
        // QSerialPort applies a new speed even while open, so a second opening that went on to the
        // settings would show 2400 here. In the first row the rate has to stay at 4800.
        abrirLeitor();
        QTEST(int(porta.baudRate()), "velocidadeEsperada");
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    void semPortaConfigurada() {
        // A null port is a configuration error and is reported to the operator. A port that is
        // named but will not open, tried further down, gives no message.
        contexto.estacao[QStringLiteral("porta_leitor")] = QVariant();
        InteracaoRoteirizada roteiro;
        abrirLeitor();
        QVERIFY(!leitor->ComPortLeitor->isOpen());
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral(
                     "\r\nÉ necessário configurar a porta do Leitor no Parâmetros de Produção! ")});
        QCOMPARE(roteiro.mensagens.first().tamanhoFonte, 20);
        QVERIFY(roteiro.mensagens.first().etiqueta);

        // A port that cannot be opened is silent: no message, nothing open.
        roteiro.mensagens.clear();
        contexto.estacao[QStringLiteral("porta_leitor")] = QStringLiteral("COM199");
        abrirLeitor();
        QVERIFY(!leitor->ComPortLeitor->isOpen());
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    void rajadaDeCodigos() {
        // 20 codes in one second, cut into pieces that ignore the lines: two codes in one write,
        // a code in three writes, CR and LF apart.
        leitor->AbreLeitores();
        QVERIFY(leitor->ComPortLeitor->isOpen());
        const QStringList codigos = codigosBurst();
        QByteArray fluxo;
        for (const QString& c : codigos) fluxo += SimuladorLeitor::linha(c);
        std::atomic<bool> escrito{false};
        std::thread escritor([&] {
            // The sizes add up to 114 and repeat. With 15-byte lines (13 digits, CR, LF) the
            // second write ends at byte 34, completing two codes and starting a third. The
            // eleventh ends at byte 149, which is nine lines and 14 bytes, so that CR goes out and
            // its LF comes with the next write.
            const int pedacos[] = {3, 31, 1, 17, 9, 40, 2, 11};
            qsizetype i = 0;
            for (int k = 0; i < fluxo.size(); ++k) {
                // The last piece is cut to what is left of the stream. The explicit qsizetype is
                // needed because the sizes are int and std::min wants both arguments of one type.
                const qsizetype n = std::min<qsizetype>(pedacos[k % 8], fluxo.size() - i);
                pty.escrever(fluxo.mid(i, n));
                i += n;
                std::this_thread::sleep_for(std::chrono::milliseconds(1000 / 48));
            }
            escrito = true;
        });
        // The writer has its own thread because this wait runs the event loop in which the reader
        // receives. Using >= lets a split code, which makes the list too long, end the wait and
        // fail in the full comparison below.
        QTRY_VERIFY_WITH_TIMEOUT(escrito && recebidos.size() >= codigos.size(), 10000);
        escritor.join();
        QCOMPARE(recebidos, codigos);
    }

    void codigosDuranteUmaMensagem() {
        // While a code's handling waits on a modal message the next codes arrive; they are handed
        // over afterwards, whole and in order.
        leitor->AbreLeitores();
        bool primeiro = true;
        {
            LigacoesDetalhe ligacoes = sessao->ligacoes();
            // Replaces the recorder from init(). On "111" it sends one whole code and half of
            // another, then runs a nested event loop as a modal message would. The CR LF that
            // completes "333" is written only after that loop ends. Later codes return early, so
            // only the first one waits.
            ligacoes.ProcessaCodigoLeitor = [&](const QString& c) {
                recebidos << c;
                if (!primeiro) return;
                primeiro = false;
                pty.escrever("222\r\n333");
                QEventLoop laco;
                QTimer::singleShot(150, &laco, &QEventLoop::quit);
                laco.exec();
                pty.escrever("\r\n");
            };
            sessao->defineLigacoes(std::move(ligacoes));
        }
        pty.escrever("111\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(recebidos, (QStringList{"111", "222", "333"}), 5000);
    }

    void segundoLeitor() {
        PseudoTerminal pty2;
        QVERIFY(pty2.abrir());
        // The second reader has its own switch, besides a type and a port of its own.
        contexto.estacao[QStringLiteral("ativa_leitor_2")] = 1;
        contexto.estacao[QStringLiteral("tipo_leitor_2")] = QStringLiteral("S");
        contexto.estacao[QStringLiteral("porta_leitor_2")] = pty2.caminho();
        leitor->AbreLeitores();
        QVERIFY(leitor->ComPortLeitor->isOpen());
        QVERIFY(leitor->ComPortLeitor2->isOpen());
        pty.escrever("100\r\n");
        // Two ports have no order between them. Waiting for "100" before "200" is written makes
        // the expected order certain.
        QTRY_COMPARE_WITH_TIMEOUT(recebidos.size(), 1, 3000);
        pty2.escrever("200\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(recebidos, (QStringList{"100", "200"}), 3000);
        // Closes both ports while pty2 still exists, since that terminal is local to this test and
        // ends before cleanup() runs.
        leitor->FechaLeitores();
        QVERIFY(!leitor->ComPortLeitor2->isOpen());
    }

    void suspendeERetoma() {
        leitor->AbreLeitores();
        QVERIFY(sessao->ligacoes().LeitorDescartaNulos && sessao->ligacoes().LeitorLimpaBuffers);
        QVERIFY(sessao->ligacoes().SomOK && sessao->ligacoes().SomPedido);
        sessao->ligacoes().LeitorDescartaNulos();
        // The length is given because QByteArray would otherwise stop at the zero byte and send
        // only "12". The 7 bytes are 1, 2, NUL, 3, 4, CR and LF. The literal is in two parts
        // because "\034" would be read as a single octal escape.
        pty.escrever(
            QByteArray("12\0"
                       "34\r\n",
                       7));
        QTRY_COMPARE_WITH_TIMEOUT(recebidos, QStringList{"1234"}, 3000);
        // A half code waiting when the reading ends is dropped with the buffers.
        pty.escrever("99");
        // bytesAvailable() is also 0 before "99" has arrived, so the fixed wait after it gives the
        // bytes time to pass from the port to the packet. If they were kept there, the next code
        // would come out as "995678".
        QTRY_VERIFY_WITH_TIMEOUT(leitor->ComPortLeitor->bytesAvailable() == 0, 3000);
        QTest::qWait(50);
        sessao->ligacoes().LeitorLimpaBuffers();
        // Clearing the buffers also ends the discarding of nulls that LeitorDescartaNulos turned
        // on, so the two calls work as a pair around a reading.
        QVERIFY(!leitor->ComDataPacket1->descartaNulos());
        pty.escrever("5678\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(recebidos, (QStringList{"1234", "5678"}), 3000);

        // A keyboard reader: both do nothing.
        contexto.estacao[QStringLiteral("tipo_leitor")] = QStringLiteral("T");
        // The type is looked up at each call: the port was opened as a serial reader and is still
        // open, yet the callback already does nothing.
        sessao->ligacoes().LeitorDescartaNulos();
        QVERIFY(!leitor->ComDataPacket1->descartaNulos());
    }

    void manualFechaEReabre() {
        leitor->AbreLeitores();
        QVERIFY(leitor->ComPortLeitor->isOpen());
        // PORTLEITOR.INI presets the port when manual entry ends; the station's values win.
        QSerialPort gravada;
        gravada.setBaudRate(2400);
        gravada.setPortName(pty.caminho());
        // The file holds 2400 and the station's row 19200, so the speed read after reopening tells
        // which of the two was applied last.
        GravarConfiguracaoPorta(gravada, QDir::currentPath(), QStringLiteral("PORTLEITOR.INI"));

        leitor->CheckBoxManualClick(true);
        QVERIFY(leitor->carcacaEditavel);
        QVERIFY(!leitor->ComPortLeitor->isOpen());
        pty.escrever("555\r\n");
        QTest::qWait(100);
        QVERIFY(recebidos.isEmpty());

        leitor->CheckBoxManualClick(false);
        QVERIFY(!leitor->carcacaEditavel);
        QVERIFY(leitor->ComPortLeitor->isOpen());
        QCOMPARE(leitor->ComPortLeitor->baudRate(), 19200);
        pty.escrever("666\r\n");
        // Looks for "666" anywhere in the list, so the test does not depend on what becomes of
        // "555", which was written while the port was closed.
        QTRY_VERIFY_WITH_TIMEOUT(recebidos.contains(QStringLiteral("666")), 3000);
    }

    void modoDeEmbarque_data() {
        QTest::addColumn<bool>("balanca");
        QTest::addColumn<bool>("painel");  // traceability panel shown
        QTest::addColumn<bool>("manual");  // "Manual <F10>" checked
        QTest::addColumn<bool>("aberto");
        // With the scale off the reader is open. With the scale on it opens only if the
        // traceability panel is shown and manual entry is not checked.
        QTest::newRow("leitor") << false << false << false << true;
        QTest::newRow("balança com rastreabilidade") << true << true << false << true;
        QTest::newRow("balança sem rastreabilidade") << true << false << false << false;
        QTest::newRow("balança com rastreabilidade manual") << true << true << true << false;
    }
    void modoDeEmbarque() {
        QFETCH(bool, balanca);
        QFETCH(bool, painel);
        QFETCH(bool, manual);
        QFETCH(bool, aberto);
        EscolhasOperador escolhas = sessao->escolhas();
        escolhas.modoBalanca = balanca;
        sessao->defineEscolhas(escolhas);
        {
            TelaDetalhe tela = sessao->tela();
            tela.rastreabilidade.painelRastreabilidade = painel;
            sessao->defineTela(tela);
        }
        // The choices are read again after the screen has been set, so the older copy does not
        // overwrite anything the session changed in between.
        escolhas = sessao->escolhas();
        escolhas.checkManualMarcado = manual;
        sessao->defineEscolhas(escolhas);
        // From a closed reader and from an open one.
        for (bool antes : {false, true}) {
            recebidos.clear();
            if (antes)
                leitor->AbreLeitores();
            else
                leitor->FechaLeitores();
            // Holds in every row, also where the reader should end closed: AbreLeitores does not
            // look at the loading mode. AjustaModoEmbarque is what applies it, and it has to both
            // open and close.
            QCOMPARE(leitor->ComPortLeitor->isOpen(), antes);
            leitor->AjustaModoEmbarque();
            QCOMPARE(leitor->ComPortLeitor->isOpen(), aberto);
            pty.escrever("777\r\n");
            if (aberto) {
                QTRY_COMPARE_WITH_TIMEOUT(recebidos, QStringList{"777"}, 3000);
            } else {
                QTest::qWait(100);
                QVERIFY(recebidos.isEmpty());
            }
        }
    }

    void bipeNoLeitor() {
        sessao->defineEnviarFeedbackLeitorSerial(1);
        leitor->AbreLeitores();
        // Empties the terminal first, so that the comparison below sees only the bytes of the
        // beep.
        pty.ler();
        TF_MensagemExpedicaoNovo::TocaAlerta();
        QByteArray lido;
        // The condition reads as it polls, and the bytes may come in pieces, so they are added up
        // in lido. The exact comparison then requires five BEL characters and nothing else.
        QTRY_VERIFY_WITH_TIMEOUT((lido += pty.ler()).size() >= 5, 3000);
        QCOMPARE(lido, QByteArray(5, '\x07'));

        // A closed reader gets nothing.
        leitor->FechaLeitores();
        TF_MensagemExpedicaoNovo::TocaAlerta();
        QTest::qWait(50);
        QVERIFY(pty.ler().isEmpty());
    }

    void guardaDoLeitorDeTeclado() {
        QSignalSpy limpa(leitor.get(), &LeitorCodigo::limpaCodigo);
        leitor->TeclaCodigo();
        // After 100 ms a guard that was restarted would again have about its full time left. A
        // smaller value than this one shows that the second key left it running, and the two keys
        // together give one limpaCodigo.
        const int restante = leitor->TimerLeitorUSB->remainingTime();
        QTest::qWait(100);
        leitor->TeclaCodigo();  // a running guard is not restarted
        QVERIFY(leitor->TimerLeitorUSB->remainingTime() < restante);
        QTRY_COMPARE_WITH_TIMEOUT(limpa.count(), 1, 3000);
        QVERIFY(!leitor->TimerLeitorUSB->isActive());
    }

    void portaDeLeitorDeTeclado() {
        contexto.estacao[QStringLiteral("tipo_leitor")] = QStringLiteral("T");
        InteracaoRoteirizada roteiro;
        // porta_leitor still names a working terminal here, so it is the type "T" alone that stops
        // both the port window and the opening.
        leitor->B_PortaClick();
        QCOMPARE(roteiro.textos(),
                 QStringList{
                     QStringLiteral("Terminal não esta configurado para utilização de leitor !")});
        QVERIFY(roteiro.janelas.isEmpty());
        leitor->AbreLeitores();
        QVERIFY(!leitor->ComPortLeitor->isOpen());
    }
};

// The test class is declared in a .cpp file, so its moc output has to be included after it.
// Without that the Q_OBJECT code would be missing at link time.
QTEST_MAIN(TstLeitor)
#include "tst_leitor.moc"
