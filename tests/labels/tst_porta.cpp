// The label printer's ports: what a port name means, the exact bytes a network printer (the
// printer simulator, in this process), a file and the print command receive, the failures the
// operator is shown, and the two port dialogs over the PORT.INI the load list reads.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSerialPort>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include "SimuladorImpressora.h"
#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "devices/Periferico.h"
#include "devices/PortaImpressora.h"
#include "labels/janelas/DialogosImpressora.h"
#include "loads/ListaRomaneios.h"
#include "modulo/Modulo.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;
using Tipo = DestinoImpressora::Tipo;

// Lets QTest::addColumn and QFETCH carry the struct inside a QVariant. The macro has to stand at
// global scope, outside any namespace, and ahead of the first use of the type as a column.
Q_DECLARE_METATYPE(expedicao::DestinoImpressora)

namespace {

// Omitted arguments become empty texts and port 0. destinoDaPorta compares all four fields, so a
// row that gives just a path also requires the host and the TCP port to stay unset.
DestinoImpressora destino(Tipo tipo, const QString& caminho = {}, const QString& host = {},
                          quint16 porta = 0) {
    DestinoImpressora d;
    d.tipo = tipo;
    d.caminho = caminho;
    d.host = host;
    d.portaTcp = porta;
    return d;
}

// The text the send threw, or an empty text when it threw nothing.
template <typename F>
QString erroDe(F&& envio) {
    // Catches just db::ModuleError, the type whose text is meant for the operator. Any other
    // exception passes through and fails the test, so a wrong exception type cannot be mistaken
    // for a wrong message.
    try {
        envio();
    } catch (const db::ModuleError& e) {
        return e.texto();
    }
    return {};
}

QString abrir(const QString& porta) {
    return QStringLiteral("Problemas ao abrir a porta ") + porta +
           QStringLiteral(" da impressora !\r");
}
// A network printer whose connection could not be made.
QString conexao(const QString& porta) {
    return QStringLiteral("Problemas ao abrir conexão com a porta ") + porta +
           QStringLiteral(" da impressora !\r");
}

// The marker keeps a file that cannot be opened apart from an empty one, which reads as an empty
// array.
QByteArray conteudo(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// WriteOnly truncates an existing file, and a short write counts as failure. The file is closed
// when f leaves scope, before the caller goes on to use it.
bool grava(const QString& arquivo, const QByteArray& bytes) {
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A TCP port of this machine where nothing listens.
quint16 portaFechada() {
    QTcpServer s;
    // Port 0 makes the system choose a free port. The listener is closed again before the number
    // is returned, so a later connection to it is refused at once instead of waiting for the time
    // limit.
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 p = s.serverPort();
    s.close();
    return p;
}

// Replaces PATH for the scope of a test.
struct Path {
    // Member initialisers run before the constructor body, so this holds the old PATH by the time
    // the body overwrites it. The destructor puts it back even when a send throws out of the
    // scope.
    QByteArray antes = qgetenv("PATH");
    explicit Path(const QString& pasta) { qputenv("PATH", QFile::encodeName(pasta)); }
    ~Path() { qputenv("PATH", antes); }
};

}  // namespace

class TstPorta : public QObject {
    Q_OBJECT
    QTemporaryDir temp;
    BancoTeste* banco = nullptr;

private slots:
    void initTestCase() {
        QVERIFY(temp.isValid());
        // The module's work folder (PORT.INI) goes under this test's own temporary folder.
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        // Comes after TMPDIR is set, so temporary paths worked out while the module is prepared
        // already lie in the test's folder.
        banco = new BancoTeste;
        banco->prepararModulo();
        // Company 1 is the one dialogoDetalhe selects and gives its station parameters to, so it
        // has to exist before that test runs.
        banco->admin(
            QStringLiteral("insert into vorta_fis.empresa (codigo_empresa, razao_social) "
                           "values (1, 'Frigorífico Vale do Boi Ltda')"));
    }
    void cleanupTestCase() {
        // The module is shut down while the test database object still exists; deleting the
        // database first would take it away from under the module.
        Modulo::instancia().LibExit();
        delete banco;
    }

    void destinoDaPorta_data() {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<DestinoImpressora>("esperado");
        const auto dev = [](const char* c) { return destino(Tipo::Dispositivo, c); };
        const auto arq = [](const char* c) { return destino(Tipo::Arquivo, c); };
        QTest::newRow("TSPRN") << "TSPRN" << destino(Tipo::Spooler);
        QTest::newRow("tsprn em minúsculas") << "tsprn" << destino(Tipo::Spooler);
        // Port names count from one and device files from zero: LPT2 is /dev/lp1 and COM12 is
        // /dev/ttyS11. PRN is another name for LPT1.
        QTest::newRow("PRN") << "PRN" << dev("/dev/lp0");
        QTest::newRow("LPT1") << "LPT1" << dev("/dev/lp0");
        QTest::newRow("LPT2") << "LPT2" << dev("/dev/lp1");
        QTest::newRow("COM1") << "COM1" << dev("/dev/ttyS0");
        QTest::newRow("com12 com brancos") << " com12 " << dev("/dev/ttyS11");
        // Zero has no device under the one-based numbering, so the text falls through to being a
        // file path, like any other text that fits no port form.
        QTest::newRow("LPT0 é caminho") << "LPT0" << arq("LPT0");
        QTest::newRow("nome de host")
            << "impressora:9100" << destino(Tipo::Rede, {}, "impressora", 9100);
        QTest::newRow("IPv4") << "10.0.0.5:9100" << destino(Tipo::Rede, {}, "10.0.0.5", 9100);
        QTest::newRow("host qualificado, porta 1")
            << "zebra-02.expedicao.local:1"
            << destino(Tipo::Rede, {}, "zebra-02.expedicao.local", 1);
        // The largest TCP port. The rows after it step outside 1 to 65535 or give no number, and
        // then the whole text, colon included, is kept as a path rather than cut into host and
        // port.
        QTest::newRow("porta 65535") << "h:65535" << destino(Tipo::Rede, {}, "h", 65535);
        QTest::newRow("porta 0") << "host:0" << arq("host:0");
        QTest::newRow("porta 70000") << "host:70000" << arq("host:70000");
        QTest::newRow("porta não numérica") << "host:abc" << arq("host:abc");
        QTest::newRow("sem porta") << "host:" << arq("host:");
        QTest::newRow("unidade do Windows") << "C:\\x" << arq("C:\\x");
        // The part after the colon is a valid port number here, so it is the slashes in front that
        // must keep this from being taken for a host.
        QTest::newRow("caminho com dois pontos") << "/tmp/a:9100" << arq("/tmp/a:9100");
        QTest::newRow("caminho") << "/tmp/x" << arq("/tmp/x");
    }
    void destinoDaPorta() {
        QFETCH(QString, porta);
        QFETCH(DestinoImpressora, esperado);
        const DestinoImpressora d = DestinoDaPorta(porta);
        // Compared field by field, so that a failure names the field that differs; the enumeration
        // is cast to int so its value can be printed.
        QCOMPARE(int(d.tipo), int(esperado.tipo));
        QCOMPARE(d.caminho, esperado.caminho);
        QCOMPARE(d.host, esperado.host);
        QCOMPARE(d.portaTcp, esperado.portaTcp);
    }

    // Texts go as UTF-8 with CR LF after them, one connection (one job) per send; bytes go
    // exactly as given, NULs and all; a blank text opens nothing.
    void impressoraDeRede() {
        sim::SimuladorImpressora impressora;
        QVERIFY(impressora.iniciar(0));
        const QString porta = QStringLiteral("127.0.0.1:") + QString::number(impressora.porta());

        EnviaTextoImpressora(QStringLiteral("^XA^FDAçúcar Ç São João^FS^XZ"), porta);
        // The send can return before the simulator has collected the job. QTRY_COMPARE repeats the
        // check while running the event loop, and waiting here also fixes the order of the jobs
        // examined below.
        QTRY_COMPARE(impressora.trabalhos().size(), 1);
        // Nothing is checked right after this send. If it had made a job, the list would hold an
        // extra entry and position 1 below would not be the graphic.
        EnviaTextoImpressora(QStringLiteral("  \r\n "), porta);
        // The length is given because the data holds NULs, and a plain literal would end at the
        // first one. It is 18 characters up to the last comma plus 7 bytes: 00 ff 00 10, CR, LF
        // and 00.
        const QByteArray grf("~DGR:LOGO.GRF,4,1,\x00\xff\x00\x10\r\n\x00", 25);
        EnviaBytesImpressora(grf, porta);
        QTRY_COMPARE(impressora.trabalhos().size(), 2);
        EnviaTextoImpressora(QStringLiteral("segunda"),
                             QStringLiteral("localhost:") + QString::number(impressora.porta()));
        QTRY_COMPARE(impressora.trabalhos().size(), 3);
        // The literal is split after \xba because a hexadecimal escape takes as many hex digits as
        // follow, and the "ca" of "car" would be read as part of it.
        QCOMPARE(impressora.trabalhos().at(0),
                 QByteArray("^XA^FDA\xc3\xa7\xc3\xba"
                            "car \xc3\x87 S\xc3\xa3o Jo\xc3\xa3o^FS^XZ\r\n"));
        QCOMPARE(impressora.trabalhos().at(1), grf);
        QCOMPARE(impressora.trabalhos().at(2), QByteArray("segunda\r\n"));
    }

    // The program's simulator stores each job as a numbered file, after the ones already there;
    // a connection that ends without a byte is no job, one that falls silent is.
    void simuladorGravaTrabalhos() {
        QTemporaryDir pasta;
        // Seeds the numbering: the highest number present is 7, so the first job must become
        // job-0008 and this file must keep its content.
        QVERIFY(grava(pasta.filePath(QStringLiteral("job-0007.prn")), "antigo"));
        sim::SimuladorImpressora impressora;
        impressora.pasta = pasta.path();
        impressora.silencioMs = 200;
        QVERIFY(impressora.iniciar(0));

        {
            // A connection closed without sending. That the next job is still number 8 shows it
            // used up no number, besides leaving no file.
            QTcpSocket sonda;
            sonda.connectToHost(QHostAddress::LocalHost, impressora.porta());
            QVERIFY(sonda.waitForConnected(2000));
            sonda.disconnectFromHost();
        }
        // Sends five bytes and never closes. The 200 ms silence limit has to end the job, and the
        // check for UnconnectedState shows that the simulator then closes the connection from its
        // side.
        QTcpSocket calado;
        calado.connectToHost(QHostAddress::LocalHost, impressora.porta());
        QVERIFY(calado.waitForConnected(2000));
        calado.write("parte");
        QVERIFY(calado.waitForBytesWritten(2000));
        QTRY_COMPARE(impressora.trabalhos().size(), 1);
        QTRY_COMPARE(calado.state(), QAbstractSocket::UnconnectedState);

        EnviaTextoImpressora(QStringLiteral("etiqueta"),
                             QStringLiteral("127.0.0.1:") + QString::number(impressora.porta()));
        QTRY_COMPARE(impressora.trabalhos().size(), 2);
        QCOMPARE(conteudo(pasta.filePath(QStringLiteral("job-0008.prn"))), QByteArray("parte"));
        QCOMPARE(conteudo(pasta.filePath(QStringLiteral("job-0009.prn"))),
                 QByteArray("etiqueta\r\n"));
        QCOMPARE(conteudo(pasta.filePath(QStringLiteral("job-0007.prn"))), QByteArray("antigo"));
        // The seeded file and the two jobs; a third job from the empty connection would make four.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files).size(), 3);
    }

    // A printer whose TCP stack takes the connection and every byte while its program never
    // looks at them has not printed the label: the send fails on the time limit, though the
    // bytes are there to be read.
    void impressoraQueNaoLe() {
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost, 0));
        servidor.pauseAccepting();
        definirTempoLimiteImpressoraMs(1000);
        const auto restaura =
            qScopeGuard([] { definirTempoLimiteImpressoraMs(kTempoLimiteImpressoraMs); });
        QElapsedTimer relogio;
        relogio.start();
        const QString erro = erroDe([&] {
            EnviaBytesImpressora(QByteArray(4096, 'Z'), QStringLiteral("127.0.0.1:") +
                                                            QString::number(servidor.serverPort()));
        });
        QCOMPARE(erro, QStringLiteral("Problemas ao enviar dados para a impressora !\r"
                                      "A impressora não respondeu em 1 segundos."));
        QVERIFY(relogio.elapsed() >= 1000 - 100);
        QVERIFY(relogio.elapsed() < 1000 + 1500);

        servidor.resumeAccepting();
        QTRY_VERIFY(servidor.hasPendingConnections());
        std::unique_ptr<QTcpSocket> aceito(servidor.nextPendingConnection());
        QByteArray recebido;
        QTRY_COMPARE((recebido += aceito->readAll()).size(), 4096);
    }

    // A printer that stops taking bytes is a failed send within the time limit, never a label
    // taken for printed: one that never reads, one that reads 12 bytes and resets a moment
    // later. A label of a usual size fits in the connection's fresh buffer, so the send queue
    // drains whether the printer reads or not; a large one fills the buffer.
    void impressoraQueParaDeLer_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("tamanho");
        const int naoLe = int(sim::SimuladorImpressora::Modo::NaoLe);
        const int reinicia = int(sim::SimuladorImpressora::Modo::LeEReinicia);
        QTest::newRow("nunca lê, 1 KB") << naoLe << 1024;
        QTest::newRow("nunca lê, 64 KB") << naoLe << 64 * 1024;
        QTest::newRow("lê 12 bytes e reinicia, 1 KB") << reinicia << 1024;
        QTest::newRow("lê 12 bytes e reinicia, 64 KB") << reinicia << 64 * 1024;
    }
    void impressoraQueParaDeLer() {
        QFETCH(int, modo);
        QFETCH(int, tamanho);
        sim::SimuladorImpressora impressora;
        impressora.modo = sim::SimuladorImpressora::Modo(modo);
        impressora.bytesAntesDoReinicio = 12;
        impressora.atrasoReinicioMs = 100;
        QVERIFY(impressora.iniciar(0));
        definirTempoLimiteImpressoraMs(1000);
        const auto restaura =
            qScopeGuard([] { definirTempoLimiteImpressoraMs(kTempoLimiteImpressoraMs); });
        QElapsedTimer relogio;
        relogio.start();
        const QString erro = erroDe([&] {
            EnviaBytesImpressora(QByteArray(tamanho, 'Z'), QStringLiteral("127.0.0.1:") +
                                                               QString::number(impressora.porta()));
        });
        QVERIFY2(erro.startsWith(QStringLiteral("Problemas ao enviar dados para a impressora !\r")),
                 qPrintable(erro));
        QVERIFY(relogio.elapsed() < 1000 + 1500);
    }

    // A slow printer that keeps taking bytes gets a large job whole, however long the job takes:
    // the time limit is for a printer that takes nothing.
    void impressoraLenta() {
        sim::SimuladorImpressora impressora;
        impressora.modo = sim::SimuladorImpressora::Modo::LeDevagar;
        impressora.bytesPorSegundo = 2 << 20;
        impressora.bufferRecepcao = 64 * 1024;
        QVERIFY(impressora.iniciar(0));
        definirTempoLimiteImpressoraMs(1000);
        const auto restaura =
            qScopeGuard([] { definirTempoLimiteImpressoraMs(kTempoLimiteImpressoraMs); });
        QByteArray trabalho(6 << 20, Qt::Uninitialized);
        for (qsizetype i = 0; i < trabalho.size(); ++i) trabalho[i] = char('A' + i % 23);
        QElapsedTimer relogio;
        relogio.start();
        const QString erro = erroDe([&] {
            EnviaBytesImpressora(
                trabalho, QStringLiteral("127.0.0.1:") + QString::number(impressora.porta()));
        });
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        QVERIFY2(relogio.elapsed() > 2000, "the job went faster than the printer reads");
        QTRY_COMPARE(impressora.trabalhos().size(), 1);
        QVERIFY(impressora.trabalhos().first() == trabalho);
    }

    // A path is a file: created, or truncated when it was there.
    void arquivoComoPorta() {
        const QString arquivo = QDir(temp.path()).filePath(QStringLiteral("etiqueta.prn"));
        // The old content is longer than the 8 bytes of the label with its CR LF, so writing
        // without truncation would leave x characters behind.
        QVERIFY(grava(arquivo, QByteArray(100, 'x')));
        EnviaTextoImpressora(QStringLiteral("^XA^XZ"), arquivo);
        QCOMPARE(conteudo(arquivo), QByteArray("^XA^XZ\r\n"));
        const QString novo = QDir(temp.path()).filePath(QStringLiteral("nova.prn"));
        // Starts with a NUL, hence the explicit length. Bytes get no CR LF, unlike the text sent
        // above.
        EnviaBytesImpressora(QByteArray("\x00\x01", 2), novo);
        QCOMPARE(conteudo(novo), QByteArray("\x00\x01", 2));
    }

    // Ports that do not open: the operator's message names the port and says why, and nothing
    // is created. A network printer that cannot be reached is a connection that did not open.
    void portaQueNaoAbre_data() {
        QTest::addColumn<QString>("porta");
        QTest::addColumn<QString>("criado");  // what must not exist afterwards
        QTest::addColumn<bool>("rede");
        const QString ausente = QDir(temp.path()).filePath(QStringLiteral("nao/existe"));
        QTest::newRow("pasta inexistente")
            << ausente + QStringLiteral("/etiqueta.prn") << ausente << false;
        QTest::newRow("dispositivo ausente")
            << QStringLiteral("LPT9") << QStringLiteral("/dev/lp8") << false;
        QTest::newRow("uma pasta") << temp.path() << QString() << false;
        // A device that is not ready does not hang the opening.
        const QString fifo = QDir(temp.path()).filePath(QStringLiteral("fifo-sem-leitor"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QTest::newRow("fifo sem leitor") << fifo << QString() << false;
        QTest::newRow("nada escuta")
            << QStringLiteral("127.0.0.1:") + QString::number(portaFechada()) << QString() << true;
        QTest::newRow("host desconhecido")
            << QStringLiteral("impressora-inexistente.invalid:9100") << QString() << true;
    }
    void portaQueNaoAbre() {
        QFETCH(QString, porta);
        QFETCH(QString, criado);
        QFETCH(bool, rede);
        if (porta == QLatin1String("LPT9") && QFileInfo::exists(criado))
            QSKIP("this machine has /dev/lp8");
        QElapsedTimer relogio;
        relogio.start();
        const QString erro = erroDe([&] { EnviaTextoImpressora(QStringLiteral("^XA"), porta); });
        const QString texto = rede ? conexao(porta) : abrir(porta);
        QVERIFY2(erro.startsWith(texto), qPrintable(erro));
        QVERIFY2(erro.size() > texto.size(), "the cause is missing");
        QVERIFY(relogio.elapsed() < kTempoLimiteImpressoraMs + 1000);
        if (!criado.isEmpty()) QVERIFY(!QFileInfo::exists(criado));
    }

    // A device that takes no bytes fails after the time limit instead of hanging the window.
    void dispositivoQueNaoLe() {
        const QString fifo = QDir(temp.path()).filePath(QStringLiteral("fifo-parado"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        // A non-blocking open for reading succeeds without a writer. Having this reader lets the
        // port open, so the failure has to come from the writing.
        const int leitor = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(leitor >= 0);
        QElapsedTimer relogio;
        relogio.start();
        // 1 << 20 is 1,048,576 bytes, far more than a pipe holds by default. The first part fills
        // the pipe, nobody empties it, and the send has to wait until its limit.
        const QString erro = erroDe([&] { EnviaBytesImpressora(QByteArray(1 << 20, 'Z'), fifo); });
        ::close(leitor);
        QCOMPARE(erro, QStringLiteral("Problemas ao enviar dados para a impressora !\r"
                                      "A impressora não respondeu em 5 segundos."));
        // Both bounds matter: failing early would cut off a slow printer, and failing late would
        // freeze the window. The 100 ms below the limit allow for timer precision.
        QVERIFY(relogio.elapsed() >= kTempoLimiteImpressoraMs - 100);
        QVERIFY(relogio.elapsed() < kTempoLimiteImpressoraMs + 2000);
    }

    // A reader that goes away while the label is written: the send fails, the program stays.
    void leitorQueSai() {
        const QString fifo = QDir(temp.path()).filePath(QStringLiteral("fifo-fechado"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const int leitor = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(leitor >= 0);
        // Fires only if events are processed in this thread while the send waits. The data is too
        // large for the pipe, so the send is still under way after 300 ms when the reader closes.
        QTimer::singleShot(300, this, [leitor] { ::close(leitor); });
        // As a station's program has it (the test runner may hand the signal down ignored).
        struct sigaction padrao {};
        struct sigaction antes {};
        padrao.sa_handler = SIG_DFL;
        // By default SIGPIPE ends the process when it writes to a pipe without readers. Restoring
        // that default means the send itself must prevent it; the former handling is kept in antes
        // and put back after the send.
        QVERIFY(::sigaction(SIGPIPE, &padrao, &antes) == 0);
        const QString erro = erroDe([&] { EnviaBytesImpressora(QByteArray(1 << 20, 'Z'), fifo); });
        ::sigaction(SIGPIPE, &antes, nullptr);
        QVERIFY2(erro.startsWith(QStringLiteral("Problemas ao enviar dados para a impressora !\r")),
                 qPrintable(erro));
        // The cause must be the broken pipe. Without this check a send that merely ran into the
        // time limit would pass too, as its message starts the same way.
        QVERIFY2(erro.contains(qt_error_string(EPIPE)), qPrintable(erro));
    }

    void enviaArquivo_data() {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<QByteArray>("enviado");
        QTest::newRow("linhas juntas")
            << QByteArray("^XA\n^FO10,10\n^XZ\n") << QByteArray("^XA^FO10,10^XZ\r\n");
        // Line breaks are dropped but blanks are kept: "L1" with two blanks, an empty line and two
        // blanks before "L3" join into four blanks between the two. One CR LF is added at the end
        // although the file had none.
        QTest::newRow("linhas CR LF, última sem quebra")
            << QByteArray("L1  \r\n\r\n  L3") << QByteArray("L1    L3\r\n");
        // The first name holds a lone e3 byte, which is not valid UTF-8, and the second is UTF-8.
        // Decoding the file to text and encoding it again would alter the first.
        QTest::newRow("bytes como estão no arquivo")
            << QByteArray("Jo\xe3o\nS\xc3\xa3o") << QByteArray("Jo\xe3oS\xc3\xa3o\r\n");
        QTest::newRow("só quebras: nada") << QByteArray("\r\n\n") << QByteArray();
        QTest::newRow("vazio: nada") << QByteArray() << QByteArray();
    }
    void enviaArquivo() {
        QFETCH(QByteArray, arquivo);
        QFETCH(QByteArray, enviado);
        QTemporaryDir pasta;
        const QString nome = pasta.filePath(QStringLiteral("etiqueta.txt"));
        const QString saida = pasta.filePath(QStringLiteral("saida.prn"));
        QVERIFY(grava(nome, arquivo));
        EnviaArquivoImpressora(nome, saida);
        // When nothing is left to send, the port must not even be opened: opening a path would
        // create an empty file.
        QCOMPARE(QFileInfo::exists(saida), !enviado.isEmpty());
        if (!enviado.isEmpty()) QCOMPARE(conteudo(saida), enviado);
    }

    void enviaArquivoAusenteOuIlegivel() {
        QTemporaryDir pasta;
        const QString saida = pasta.filePath(QStringLiteral("saida.prn"));
        // Called without erroDe on purpose: a missing file is passed over silently, and an
        // exception here would fail the test.
        EnviaArquivoImpressora(pasta.filePath(QStringLiteral("nao-existe.txt")), saida);
        QVERIFY(!QFileInfo::exists(saida));

        // A folder exists but is no file to read.
        const QString erro = erroDe([&] { EnviaArquivoImpressora(pasta.path(), saida); });
        // Whether a folder is refused on opening or on the first read is left open, so either
        // message is accepted as long as it names the path.
        QVERIFY2(erro.startsWith(QStringLiteral("Problemas ao acessar o arquivo de impressão \"") +
                                 pasta.path() + QStringLiteral("\"!")) ||
                     erro.startsWith(QStringLiteral("Problemas ao ler o arquivo de impressão \"") +
                                     pasta.path() + QStringLiteral("\"!")),
                 qPrintable(erro));
        QVERIFY(!QFileInfo::exists(saida));
    }

    // "TSPRN" with the print system this machine has: without it the message names the port.
    void spoolerDaMaquina() {
        // The outcome depends on the machine. Without lp the exact message is known; with it the
        // job may be accepted, or refused for reasons of the local set-up, so then just the start
        // of the message is checked.
        const bool temLp = !QStandardPaths::findExecutable(QStringLiteral("lp")).isEmpty();
        const QString erro =
            erroDe([] { EnviaTextoImpressora(QStringLiteral("^XA^XZ"), QStringLiteral("TSPRN")); });
        if (!temLp)
            QCOMPARE(erro, abrir(QStringLiteral("TSPRN")) +
                               QStringLiteral("O comando lp do sistema de impressão não está "
                                              "instalado."));
        else if (!erro.isEmpty())
            QVERIFY2(erro.startsWith(abrir(QStringLiteral("TSPRN"))), qPrintable(erro));
    }

    // The print command gets its arguments as a list and the bytes on its standard input; its
    // refusal is the opening failure, with its own words. (A shell script in place of `lp`: the
    // print system itself is not installed on test machines.)
    void spoolerComando() {
        QTemporaryDir pasta;
        const QString lp = pasta.filePath(QStringLiteral("lp"));
        // Replaces the whole script on each call. It is closed before the permissions are set, so
        // the content is on disk, and the owner's execute right is what lets it be found and run
        // as a command.
        const auto escreveLp = [&](const QByteArray& corpo) {
            QFile f(lp);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("#!/bin/sh\n" + corpo);
            f.close();
            QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ExeOwner));
        };
        const QByteArray dir = QFile::encodeName(pasta.path());
        // "$@" in quotes keeps each argument whole and the brackets show where it ends. cat is
        // called by its full path because PATH holds nothing but this folder during the send.
        escreveLp("for a in \"$@\"; do echo \"[$a]\"; done > '" + dir + "/args'\n/bin/cat > '" +
                  dir + "/stdin'\n");
        {
            Path path(pasta.path());
            // Had a shell handled the text, $(touch x) would have been run and replaced. It must
            // arrive unchanged on the standard input.
            EnviaTextoImpressora(QStringLiteral("^XA Ç $(touch x) ^XZ"), QStringLiteral("TSPRN"));
        }
        QCOMPARE(conteudo(pasta.filePath(QStringLiteral("args"))),
                 QByteArray("[-s]\n[-o]\n[raw]\n"));
        QCOMPARE(conteudo(pasta.filePath(QStringLiteral("stdin"))),
                 QByteArray("^XA \xc3\x87 $(touch x) ^XZ\r\n"));

        // Reads all its input before failing, so the sender does not meet a closed pipe first and
        // the exit code with the text on standard error is what gets reported.
        escreveLp(
            "/bin/cat > /dev/null\necho 'lp: Error - no default destination available.' "
            ">&2\nexit 1\n");
        QString erro;
        {
            Path path(pasta.path());
            erro =
                erroDe([] { EnviaTextoImpressora(QStringLiteral("x"), QStringLiteral("TSPRN")); });
        }
        QCOMPARE(erro, abrir(QStringLiteral("TSPRN")) +
                           QStringLiteral("lp: Error - no default destination available."));
    }

    // The detail window's dialog: every change is the station's port at once; closing stores it
    // where the load list reads it, next to the serial settings kept in the same file.
    void dialogoDetalhe() {
        QTemporaryDir pasta;
        const QString estacao = NomeEstacao();
        QString literal = estacao.toUpper();
        // The station name goes into the statement as a literal, so quotes in it are doubled:
        // D'OESTE becomes D''OESTE.
        literal.replace(QLatin1Char('\''), QStringLiteral("''"));
        banco->admin(QStringLiteral("insert into vorta_pcp.parametro_balanca "
                                    "(id_parametro_balanca, codigo_empresa, estacao, "
                                    "porta_impressora_1) values (1, 1, '%1', 'COM3')")
                         .arg(literal));
        QSerialPort serial;
        serial.setPortName(QStringLiteral("/dev/ttyS4"));
        // Differs from QSerialPort's default of 9600, so reading 4800 back at the end proves that
        // the dialog's save kept the serial settings in the file.
        serial.setBaudRate(4800);
        GravarConfiguracaoPorta(serial, pasta.path());

        ListaRomaneios lista;
        lista.empresaSelecionada = 1;
        // No printer port has been stored in this folder yet, so the value comes from the
        // station's parameters, COM3.
        lista.LePortaImpressora(pasta.path());
        QCOMPARE(lista.porta_impressora, QStringLiteral("COM3"));
        {
            // The dialog works on the caller's own porta_impressora: the checks below see the
            // list's field change while the dialog is still open.
            TF_ExpedicaoNovoDetalheImpressora d(lista.porta_impressora, pasta.path());
            QSignalSpy alteracoes(&d, &TF_ExpedicaoNovoDetalheImpressora::portaAlterada);
            QCOMPARE(d.cbPorta->currentText(), QStringLiteral("COM3"));
            QCOMPARE(d.cbPorta->count(), 8);
            d.show();
            d.cbPorta->setCurrentIndex(d.cbPorta->findText(QStringLiteral("TSPRN")));
            QCOMPARE(lista.porta_impressora, QStringLiteral("TSPRN"));
            // Selecting first makes the typed text replace TSPRN instead of being added to it. The
            // keys arrive one by one, so the last signal is examined and not the number of
            // signals.
            d.cbPorta->lineEdit()->selectAll();
            QTest::keyClicks(d.cbPorta->lineEdit(), QStringLiteral("10.0.0.5:9100"));
            QCOMPARE(lista.porta_impressora, QStringLiteral("10.0.0.5:9100"));
            QCOMPARE(alteracoes.last().at(0).toString(), QStringLiteral("10.0.0.5:9100"));
            d.Salir->trigger();  // Esc
            QVERIFY(!d.isVisible());
        }
        // A fresh object holds no port from the dialog, so the address can only have come from the
        // file. It also shows that the file wins over the COM3 still in the parameters.
        ListaRomaneios outra;
        outra.empresaSelecionada = 1;
        outra.LePortaImpressora(pasta.path());
        QCOMPARE(outra.porta_impressora, QStringLiteral("10.0.0.5:9100"));
        QSerialPort relida;
        LerConfiguracaoPorta(relida, pasta.path());
        QCOMPARE(relida.baudRate(), 4800);

        // Cleared: the station's parameters decide again.
        {
            TF_ExpedicaoNovoDetalheImpressora d(outra.porta_impressora, pasta.path());
            d.show();
            d.cbPorta->lineEdit()->clear();
            QCOMPARE(outra.porta_impressora, QString());
            d.B_Sair->trigger();
        }
        outra.LePortaImpressora(pasta.path());
        QCOMPARE(outra.porta_impressora, QStringLiteral("COM3"));
        // Leaves the shared database without station parameters for whatever test follows.
        banco->admin(QStringLiteral("delete from vorta_pcp.parametro_balanca"));
    }

    void dialogoPortaImpressao() {
        QTemporaryDir pasta;
        // Records the messages the dialog would show, so the test goes on without an operator and
        // can examine their text and kind.
        InteracaoRoteirizada roteiro;
        GravaPortaImpressoraIni(QStringLiteral("LPT2"), pasta.path());
        {
            TF_PortaImpressao d(pasta.path());
            QCOMPARE(d.cbPorta->count(), 10);
            QCOMPARE(d.B_OK->toolTip(), QStringLiteral("Confirma a Porta de Impressão"));
            d.show();
            QCOMPARE(d.Porta(), QStringLiteral("LPT2"));

            // Blanks count as no choice: the dialog reports it, stays open and leaves LPT2 in the
            // file.
            d.cbPorta->lineEdit()->setText(QStringLiteral("   "));
            d.B_OK->trigger();
            QCOMPARE(roteiro.textos(),
                     QStringList{QStringLiteral("A porta de impressão não foi selecionada!")});
            QCOMPARE(roteiro.mensagens.first().tipo, TipoMensagem::Erro);
            QVERIFY(d.isVisible());
            QCOMPARE(LePortaImpressoraIni(pasta.path()), QStringLiteral("LPT2"));

            // The blanks around the name are not stored, as the read after the dialog closes
            // shows.
            d.cbPorta->lineEdit()->setText(QStringLiteral(" zebra:9100 "));
            d.B_OK->trigger();
            QVERIFY(!d.isVisible());
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QCOMPARE(LePortaImpressoraIni(pasta.path()), QStringLiteral("zebra:9100"));
        {
            TF_PortaImpressao d(pasta.path());
            d.show();
            // The change is made and then cancelled, so the file must still hold the port accepted
            // before.
            d.cbPorta->lineEdit()->setText(QStringLiteral("COM1"));
            d.B_Cancela->trigger();
        }
        QCOMPARE(LePortaImpressoraIni(pasta.path()), QStringLiteral("zebra:9100"));
        // Still just the one error from the blank name: neither the accepted port nor the
        // cancelled dialog raised a message.
        QCOMPARE(roteiro.mensagens.size(), 1);
    }
};

// In a program built with Qt Widgets this creates a QApplication, which the dialogs need. The moc
// output is included after it because a class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_MAIN(TstPorta)
#include "tst_porta.moc"
