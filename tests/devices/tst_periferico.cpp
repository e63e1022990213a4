// The station's scale parameters from a real database, and the scale's connection over a
// pseudo-terminal and over a local TCP listener.

#include <pty.h>
#include <unistd.h>

#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include "devices/Periferico.h"
#include "modulo/Modulo.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;

namespace {

// 14 characters, from STX to ETX, all within Latin-1. One character is one byte on the line, which
// is why the tests can compare kFrame.size() with the number of bytes received.
const QString kFrame = QStringLiteral(
    "\x02"
    "  001234 E\r\n"
    "\x03");

// Both ends of a pseudo-terminal: the module opens the slave's path as its port, the test plays
// the scale on the master.
struct Pty {
    int mestre = -1;
    // The test keeps its own descriptor on the slave side, so the terminal lives on while the
    // module closes its end and opens the same path again.
    int escravo = -1;
    QString caminho;
    Pty() {
        char nome[256] = {};
        // If openpty fails, caminho stays empty and both descriptors stay at -1. Tests check the
        // path before they use the terminal.
        if (::openpty(&mestre, &escravo, nome, nullptr, nullptr) == 0)
            caminho = QString::fromLocal8Bit(nome);
    }
    ~Pty() {
        if (mestre >= 0) ::close(mestre);
        if (escravo >= 0) ::close(escravo);
    }
    bool escrever(const QByteArray& dados) const {
        // A partial write counts as a failure, because the reading side waits for a whole frame.
        return ::write(mestre, dados.constData(), size_t(dados.size())) == dados.size();
    }
};

// No value here is QSerialPort's default (9600, 8 data bits, one stop bit, no parity, no flow
// control), so each setting read back from the port proves that it was applied.
TParametrizacaoPeriferico linhaSerial(const QString& porta) {
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacao = porta;
    p.BitsSegundos = 19200;
    p.BitsDados = 7;
    p.BitsParada = 2;
    p.Paridade = ppPar;
    p.ControleFluxo = cfSoftware;
    return p;
}

QString advertenciaPorta(const QString& nome) {
    return QStringLiteral("Porta de Comunicação parametrizada \"") + nome +
           QStringLiteral("\" não existe ou está indisponível.");
}

}  // namespace

class TstPeriferico : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    QTemporaryDir temp;

private slots:
    void initTestCase() {
        QVERIFY(temp.isValid());
        // The module's work folder lives under the temporary folder of this run.
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        // Comes after TMPDIR is set, because the tests expect the module's PORT.INI inside temp.
        // Preparing the module earlier could fix its folder elsewhere.
        banco = new BancoTeste;
        banco->prepararModulo();
        banco->semear(QStringLiteral("periferico.sql"));
    }
    void cleanupTestCase() {
        // The module is shut down while the test database it was prepared with still exists; only
        // then is that database released.
        Modulo::instancia().LibExit();
        delete banco;
    }

    void parametrosDaEstacao() {
        // The default item: its own values first, the station's where it has none.
        const auto padrao = CarregarParametrizacaoPeriferico(1, QStringLiteral("DOCA-01"));
        QVERIFY(padrao.Parametrizado);
        // No item was asked for, so the station's default one, 10, is chosen. The values expected
        // from here on come from periferico.sql and have to change together with it.
        QCOMPARE(padrao.id_parametro_balanca_item.toInt(), 10);
        QCOMPARE(padrao.id_parametro_balanca.toInt(), 100);
        QCOMPARE(padrao.PortaComunicacao, QStringLiteral("COM3"));
        QCOMPARE(padrao.NumeroDecimais, 2);
        QCOMPARE(padrao.CaracterEstab, QStringLiteral("E"));
        QCOMPARE(padrao.BitsSegundos, 9600);
        QCOMPARE(padrao.BitsDados, 8);
        QCOMPARE(padrao.BitsParada, 1.0);
        QCOMPARE(padrao.Paridade, ppImpar);
        QCOMPARE(padrao.ControleFluxo, cfHardware);
        QCOMPARE(padrao.Balanca, QStringLiteral("LIDER"));
        QCOMPARE(padrao.TipoRotinaBalanca, QStringLiteral("F"));
        QCOMPARE(padrao.FormaEnvioPeso, 1);
        QCOMPARE(padrao.PosicaoInicioIndicadorPesagem, 3);
        QCOMPARE(padrao.TamanhoIndicadorPesagem, 4);
        QCOMPARE(padrao.TamanhoBuffer, 18);
        QCOMPARE(padrao.UtilizaEstabilizacaoBalanca, 1);
        QCOMPARE(padrao.UtilizaEstabilizacaoBalancao, 0);
        QCOMPARE(padrao.PortaComunicacaoLeitor, QStringLiteral("COM5"));
        QVERIFY(padrao.UsaSpoolImpressaoEtiqueta);
        QCOMPARE(padrao.balancaComunicacao, QStringLiteral("S"));

        // A chosen item without a model or line settings of its own: the station's.
        const auto ip = CarregarParametrizacaoPeriferico(1, QStringLiteral("DOCA-01"), 11);
        QVERIFY(ip.Parametrizado);
        QCOMPARE(ip.id_parametro_balanca_item.toInt(), 11);
        QCOMPARE(ip.PortaComunicacao, QStringLiteral("COM1"));
        QCOMPARE(ip.NumeroDecimais, 3);
        QCOMPARE(ip.CaracterEstab, QStringLiteral("S"));
        QCOMPARE(ip.Balanca, QStringLiteral("TOLEDO"));
        QCOMPARE(ip.TipoRotinaBalanca, QStringLiteral("G"));
        QCOMPARE(ip.FormaEnvioPeso, 0);
        QCOMPARE(ip.TamanhoBuffer, 0);
        QCOMPARE(ip.balancaComunicacao, QStringLiteral("I"));
        QCOMPARE(ip.balancaIP, QStringLiteral("127.0.0.1"));
        // The port number is kept in 16 signed bits, where 50000 becomes -15536. Casting to
        // quint16 gives 50000 back, so code that uses this field needs the same cast.
        QCOMPARE(static_cast<quint16>(ip.balancaIpPorta), quint16(50000));

        // A station without items; a device path keeps its case.
        const auto semItem = CarregarParametrizacaoPeriferico(1, QStringLiteral("DOCA-02"));
        QVERIFY(semItem.Parametrizado);
        // 0 means that no item was found, but Parametrizado is still true: the station's own row
        // is enough.
        QCOMPARE(semItem.id_parametro_balanca_item.toInt(), 0);
        QCOMPARE(semItem.PortaComunicacao, QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(semItem.Balanca, QStringLiteral("DIGITRON"));
        // Stop bits are a real number because 1.5 is a valid setting; an integer field would lose
        // it.
        QCOMPARE(semItem.BitsParada, 1.5);
        QCOMPARE(semItem.Paridade, ppEspaco);
        QCOMPARE(semItem.ControleFluxo, cfNenhum);
        QCOMPARE(semItem.CaracterEstab, QString());
        QCOMPARE(semItem.UtilizaEstabilizacaoBalanca, 0);
        QCOMPARE(semItem.TerminalSemPortaSerial, 1);
    }

    void semParametros_data() {
        QTest::addColumn<int>("empresa");
        QTest::addColumn<QString>("estacao");
        QTest::addColumn<int>("item");
        QTest::newRow("outra empresa") << 2 << "DOCA-01" << 0;
        QTest::newRow("estação desconhecida") << 1 << "DOCA-99" << 0;
        // Item 10 exists but belongs to DOCA-01. Asking for it from DOCA-02 has to find nothing,
        // although DOCA-02 does have parameters when no item is given.
        QTest::newRow("item de outra estação") << 1 << "DOCA-02" << 10;
        // The quotes must reach the database as part of the name. Pasted into the SQL text they
        // would end the string, and the added condition would select rows.
        QTest::newRow("nome com aspas") << 1 << "DOCA-01' or '1'='1" << 0;
    }
    void semParametros() {
        QFETCH(int, empresa);
        QFETCH(QString, estacao);
        QFETCH(int, item);
        const auto p = CarregarParametrizacaoPeriferico(empresa, estacao, item);
        QVERIFY(!p.Parametrizado);
        // With nothing found both stabilisation flags are 1, whereas DOCA-02, which is found, has
        // 0 for the scale. The flags therefore cannot tell whether parameters exist; Parametrizado
        // does.
        QCOMPARE(p.UtilizaEstabilizacaoBalanca, 1);
        QCOMPARE(p.UtilizaEstabilizacaoBalancao, 1);
        QCOMPARE(p.id_parametro_balanca_item.toInt(), 0);
        QCOMPARE(p.id_parametro_balanca.toInt(), 0);
        QVERIFY(p.PortaComunicacao.isEmpty());
        QVERIFY(p.Balanca.isEmpty());
    }

    void caminhoDaPorta_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("caminho");
        // COM ports count from 1 and ttyS devices from 0, so COM1 is ttyS0 and com12, in either
        // case, is ttyS11. COM0 would give -1 and is returned unchanged, as is a device path.
        QTest::newRow("COM1") << "COM1"
                              << "/dev/ttyS0";
        QTest::newRow("com12") << "com12"
                               << "/dev/ttyS11";
        QTest::newRow("caminho") << "/dev/ttyUSB0"
                                 << "/dev/ttyUSB0";
        QTest::newRow("COM0 não é porta COM") << "COM0"
                                              << "COM0";
    }
    void caminhoDaPorta() {
        QFETCH(QString, nome);
        QFETCH(QString, caminho);
        QCOMPARE(CaminhoDispositivoSerial(nome), caminho);
    }

    void portaExiste() {
        Pty pty;
        QVERIFY(!pty.caminho.isEmpty());
        QVERIFY(PortaSerialExiste(pty.caminho));
        QVERIFY(!PortaSerialExiste(QStringLiteral("COM200")));
        QVERIFY(!PortaSerialExiste(QString()));
        const QString arquivo = temp.filePath(QStringLiteral("nao-e-porta"));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The file exists and can be opened, but it is an ordinary file. Existing is not enough
        // for a path to count as a port.
        QVERIFY(!PortaSerialExiste(arquivo));
    }

    void portaSerialRecebeQuadro() {
        Pty pty;
        QVERIFY(!pty.caminho.isEmpty());
        InteracaoRoteirizada roteiro;
        QSerialPort porta;
        QVERIFY(AbrirPortaPeriferico(&porta, linhaSerial(pty.caminho)));
        QVERIFY(porta.isOpen());
        QCOMPARE(porta.baudRate(), 19200);
        QCOMPARE(porta.dataBits(), QSerialPort::Data7);
        QCOMPARE(porta.stopBits(), QSerialPort::TwoStop);
        QCOMPARE(porta.parity(), QSerialPort::EvenParity);
        QCOMPARE(porta.flowControl(), QSerialPort::SoftwareControl);

        QVERIFY(pty.escrever(kFrame.toLatin1()));
        QByteArray lido;
        // The frame may arrive in several pieces, so each poll adds what it reads to lido. The
        // wait also runs the event loop, without which the port would receive nothing.
        QTRY_VERIFY_WITH_TIMEOUT((lido += porta.readAll()).size() >= kFrame.size(), 3000);
        QCOMPARE(QString::fromLatin1(lido), kFrame);

        // Opening again closes first; a rate outside the list leaves the one in force.
        auto outra = linhaSerial(pty.caminho);
        outra.BitsSegundos = 12345;
        outra.BitsDados = 9;
        // Still succeeds: neither the unknown speed nor the 9 data bits prevents the opening, and
        // the port keeps 19200 and 7 from the first one.
        QVERIFY(AbrirPortaPeriferico(&porta, outra));
        QCOMPARE(porta.baudRate(), 19200);
        QCOMPARE(porta.dataBits(), QSerialPort::Data7);

        // Closing stores the settings in the work folder's PORT.INI.
        const QString ini = QDir(temp.path()).filePath(QStringLiteral("QUORVANE/PORT.INI"));
        // The reopening above has already closed the port once and may have written the file.
        // Removing it makes sure that the one found below comes from this closing.
        QFile::remove(ini);
        FecharPortaPeriferico(&porta);
        QVERIFY(!porta.isOpen());
        QVERIFY(QFileInfo::exists(ini));
        // A new port starts at 9600 without parity, so 19200 and even parity can only have come
        // from the file.
        QSerialPort relida;
        LerConfiguracaoPorta(relida);
        QCOMPARE(relida.portName(), porta.portName());
        QCOMPARE(relida.baudRate(), 19200);
        QCOMPARE(relida.parity(), QSerialPort::EvenParity);
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    void portaInexistente() {
        InteracaoRoteirizada roteiro;
        QSerialPort porta;
        QVERIFY(!AbrirPortaPeriferico(&porta, linhaSerial(QStringLiteral("COM200"))));
        QVERIFY(!porta.isOpen());
        // The warning shows the name as it was configured, COM200, and not the device path it
        // stands for.
        QCOMPARE(roteiro.textos(), QStringList{advertenciaPorta(QStringLiteral("COM200"))});
        QCOMPARE(roteiro.mensagens.first().tipo, TipoMensagem::Aviso);
    }

    void semParametrosUsaPortIni() {
        QSerialPort gravada;
        gravada.setPortName(QStringLiteral("/dev/ttyS5"));
        gravada.setBaudRate(2400);
        // Written with the default folder and file name, the same ones AbrirPortaPeriferico reads
        // when it is given no parameters.
        GravarConfiguracaoPorta(gravada);

        // Without parameters the line settings come from PORT.INI; no port is named, none opens.
        InteracaoRoteirizada roteiro;
        QSerialPort porta;
        QVERIFY(!AbrirPortaPeriferico(&porta, TParametrizacaoPeriferico{}));
        QVERIFY(!porta.isOpen());
        QCOMPARE(porta.baudRate(), 2400);
        // QSerialPort takes the full path but reports the name without "/dev/", which is why this
        // differs from the name set above.
        QCOMPARE(porta.portName(), QStringLiteral("ttyS5"));
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    void portIniIdaEVolta() {
        QTemporaryDir pasta;
        QSerialPort a;
        a.setPortName(QStringLiteral("/dev/ttyUSB3"));
        // Every setting differs from a new port's default, so a field that was not written or not
        // read back shows up in the comparisons.
        a.setBaudRate(38400);
        a.setDataBits(QSerialPort::Data7);
        a.setStopBits(QSerialPort::TwoStop);
        a.setParity(QSerialPort::MarkParity);
        a.setFlowControl(QSerialPort::HardwareControl);
        GravarConfiguracaoPorta(a, pasta.path(), QStringLiteral("BALANCA.INI"));
        QVERIFY(QFileInfo::exists(pasta.filePath(QStringLiteral("BALANCA.INI"))));

        QSerialPort b;
        LerConfiguracaoPorta(b, pasta.path(), QStringLiteral("BALANCA.INI"));
        QCOMPARE(b.portName(), a.portName());
        QCOMPARE(b.baudRate(), 38400);
        QCOMPARE(b.dataBits(), QSerialPort::Data7);
        QCOMPARE(b.stopBits(), QSerialPort::TwoStop);
        QCOMPARE(b.parity(), QSerialPort::MarkParity);
        QCOMPARE(b.flowControl(), QSerialPort::HardwareControl);

        // A missing file or damaged values leave the settings as they are.
        QSerialPort c;
        c.setBaudRate(4800);
        LerConfiguracaoPorta(c, pasta.path(), QStringLiteral("NAO-EXISTE.INI"));
        QCOMPARE(c.baudRate(), 4800);
        QFile f(pasta.filePath(QStringLiteral("RUIM.INI")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Each value is wrong in its own way: "abc" is not a number, 12 is not a count of data
        // bits, and 1 is a gap in QSerialPort's parity values, which go from 0 (none) to 2 (even).
        // A plain cast to the enum would let it through.
        f.write("[ComPort]\nBaudRate=abc\nDataBits=12\nParity=1\n");
        f.close();
        LerConfiguracaoPorta(c, pasta.path(), QStringLiteral("RUIM.INI"));
        QCOMPARE(c.baudRate(), 4800);
        QCOMPARE(c.dataBits(), QSerialPort::Data8);
        QCOMPARE(c.parity(), QSerialPort::NoParity);
    }

    void balancaIpEnviaQuadro() {
        QTcpServer servidor;
        // No port number is given, so the system picks a free one and test runs side by side do
        // not collide.
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        connect(&servidor, &QTcpServer::newConnection, &servidor, [&servidor] {
            QTcpSocket* s = servidor.nextPendingConnection();
            s->write(kFrame.toLatin1());
        });
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.balancaComunicacao = QStringLiteral("I");
        p.balancaIP = QStringLiteral("127.0.0.1");
        // The chosen port is often above 32767 and is then negative in this field. The connection
        // succeeds only if the module turns it back into an unsigned number.
        p.balancaIpPorta = static_cast<qint16>(servidor.serverPort());

        InteracaoRoteirizada roteiro;
        QTcpSocket cliente;
        QVERIFY(!AbrirPortaPeriferico(&cliente, p));  // true only for a serial port
        // The return value says nothing about a network scale. The connection completes later in
        // the event loop, so its state has to be asked for.
        QTRY_VERIFY_WITH_TIMEOUT(ConexaoBalancaIPAtiva(cliente), 3000);
        QByteArray lido;
        QTRY_VERIFY_WITH_TIMEOUT((lido += cliente.readAll()).size() >= kFrame.size(), 3000);
        QCOMPARE(QString::fromLatin1(lido), kFrame);
        QVERIFY(roteiro.mensagens.isEmpty());

        FecharPortaPeriferico(&cliente);
        QCOMPARE(cliente.state(), QAbstractSocket::UnconnectedState);
    }

    void balancaIpSemResposta() {
        quint16 livre = 0;
        {
            QTcpServer s;
            QVERIFY(s.listen(QHostAddress::LocalHost));
            // The server closes at the end of this block and leaves a port number on which nobody
            // listens, so the connection is refused at once instead of running into a timeout.
            livre = s.serverPort();
        }
        TParametrizacaoPeriferico p;
        p.balancaIP = QStringLiteral("127.0.0.1");
        p.balancaIpPorta = static_cast<qint16>(livre);
        // Built from the unsigned number, so the messages have to show the real port and not the
        // negative value stored in the parameters.
        const QString endereco = QStringLiteral("127.0.0.1:") + QString::number(livre);

        InteracaoRoteirizada roteiro;
        QTcpSocket cliente;
        // The refusal arrives later: opening returns at once, without a message.
        QVERIFY(!AbrirPortaPeriferico(&cliente, p));
        QVERIFY(!ConexaoBalancaIPAtiva(cliente));
        QVERIFY(roteiro.mensagens.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(roteiro.mensagens.size(), 2, 3000);
        // Gives a repeated warning time to appear. Without this pause the count could be checked
        // before a third message came.
        QTest::qWait(50);
        QCOMPARE(roteiro.mensagens.size(), 2);  // warned once
        QCOMPARE(cliente.state(), QAbstractSocket::UnconnectedState);
        const QString primeira = roteiro.mensagens[0].texto;
        // Only the beginning is compared, up to the carriage return, because the reason after it
        // comes from the system and its wording varies. The check below just asks that there is
        // one.
        QVERIFY2(
            primeira.startsWith(QStringLiteral("Não foi possível abrir a porta de comunicação \"") +
                                endereco + QLatin1Char('\r')),
            qPrintable(primeira));
        QVERIFY(primeira.size() > primeira.indexOf(QLatin1Char('\r')) + 1);  // the reason follows
        QCOMPARE(roteiro.mensagens[1].texto, advertenciaPorta(endereco));
    }

    void dispositivoDesconhecido() {
        InteracaoRoteirizada roteiro;
        QObject outro;
        // The device is passed as a plain QObject and its real class decides how it is opened. One
        // that is neither a serial port nor a socket gets a message and false.
        QVERIFY(!AbrirPortaPeriferico(&outro, TParametrizacaoPeriferico{}));
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral(
                     "Dispositivo desconhecido.\rEntre em contato com o suporte técnico!")});
    }
};

// Creates the application object whose event loop the port and socket tests rely on while they
// wait.
QTEST_MAIN(TstPeriferico)
#include "tst_periferico.moc"
