// Finding the scale's serial port: the configured port first, then the candidates in order; the
// first port that sends any text is taken, even when it is not the scale, and stored on the
// scale item. Ports are listened to while the window goes on.

#include <QElapsedTimer>
#include <QSerialPort>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

#include "PseudoTerminal.h"
#include "db/Query.h"
#include "devices/DeteccaoBalanca.h"
#include "devices/Periferico.h"
#include "modulo/Modulo.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;
using expedicao::sim::PseudoTerminal;

namespace {

const QString kNaoLocalizada = QStringLiteral(
    "Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na "
    "Estação de Trabalho!!");

// A device that keeps talking, as a scale (or anything else) on the line does.
struct Falante {
    PseudoTerminal pty;
    std::atomic<bool> parar{false};
    std::thread t;
    explicit Falante(QByteArray texto) {
        pty.abrir();
        t = std::thread([this, texto] {
            while (!parar) {
                pty.escrever(texto);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~Falante() {
        parar = true;
        t.join();
    }
};

QString portaDoItem() {
    return db::valorUnico(QString::fromLatin1(db::kDataBase),
                          QStringLiteral("select porta from vorta_pcp.parametro_balanca_item "
                                         "where id_parametro_balanca_item = 10"))
        .toString();
}

}  // namespace

class TstDeteccao : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;

    TParametrizacaoPeriferico parametro(const QString& porta) {
        banco->admin(QStringLiteral("update vorta_pcp.parametro_balanca_item set porta = ? "
                                    "where id_parametro_balanca_item = 10"),
                     {porta});
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.PortaComunicacao = porta;
        p.detectar_porta_serial = 1;
        p.id_parametro_balanca_item = 10;
        return p;
    }

private slots:
    void initTestCase() {
        banco = new BancoTeste;
        banco->prepararModulo();
        banco->semear(QStringLiteral("deteccao.sql"));
    }
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }

    // Runs a detection to its end; the port it reported.
    QString detecta(QSerialPort& porta, const TParametrizacaoPeriferico& p,
                    const QStringList& candidatas) {
        DeteccaoPortaBalanca d(porta);
        QSignalSpy fim(&d, &DeteccaoPortaBalanca::concluida);
        if (!d.DetectarPortaBalanca(p, candidatas)) return QStringLiteral("(not started)");
        if (!fim.wait(5000)) return QStringLiteral("(not concluded)");
        return fim.at(0).at(0).toString();
    }

    void paraNaPrimeiraQueResponde() {
        PseudoTerminal configurada, muda;
        QVERIFY(configurada.abrir() && muda.abrir());
        Falante outroAparelho("AT\r\n");  // not a scale, but it answers first
        Falante balanca("\x02S018420\r");
        auto p = parametro(configurada.caminho());
        InteracaoRoteirizada roteiro;
        QSerialPort porta;
        porta.setPortName(configurada.caminho());
        QVERIFY(porta.open(QIODevice::ReadWrite));

        QCOMPARE(
            detecta(porta, p, {muda.caminho(), outroAparelho.pty.caminho(), balanca.pty.caminho()}),
            outroAparelho.pty.caminho());
        QVERIFY(porta.isOpen());
        QCOMPARE(porta.portName(), QFileInfo(outroAparelho.pty.caminho()).filePath().mid(5));
        QCOMPARE(portaDoItem(), outroAparelho.pty.caminho());
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    void portaConfiguradaResponde() {
        Falante balanca("\x02S018420\r");
        Falante outra("xyz");
        auto p = parametro(balanca.pty.caminho());
        InteracaoRoteirizada roteiro;
        QSerialPort porta;
        porta.setPortName(balanca.pty.caminho());
        QCOMPARE(detecta(porta, p, {outra.pty.caminho()}), balanca.pty.caminho());
        QVERIFY(porta.isOpen());
        QCOMPARE(portaDoItem(), balanca.pty.caminho());
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    void nenhumaResponde() {
        // Three silent ports and one that does not exist: each is listened to in turn while the
        // window goes on.
        PseudoTerminal a, b, c, d;
        QVERIFY(a.abrir() && b.abrir() && c.abrir() && d.abrir());
        auto p = parametro(QStringLiteral("COM3"));
        InteracaoRoteirizada roteiro;
        QSerialPort porta;
        porta.setPortName(a.caminho());
        // The window's own 10 ms pulse keeps beating while the ports are listened to. Counted,
        // not timed: a detection that held the window for a port's whole listening would let at
        // most one pulse through per port, and a loaded machine only thins the pulses out.
        QElapsedTimer relogio;
        int pulsos = 0;
        QTimer pulso;
        connect(&pulso, &QTimer::timeout, this, [&] { ++pulsos; });
        relogio.start();
        pulso.start(10);
        QCOMPARE(detecta(porta, p,
                         {b.caminho(), QStringLiteral("/dev/nao-existe-balanca"), c.caminho(),
                          d.caminho()}),
                 QString());
        QVERIFY(relogio.elapsed() >= 4 * kTempoSondagemMs);
        QVERIFY2(pulsos >= 15, qPrintable(QString::number(pulsos)));
        QVERIFY(!porta.isOpen());
        QCOMPARE(roteiro.textos(), QStringList{kNaoLocalizada});
        QCOMPARE(portaDoItem(), QStringLiteral("COM3"));
    }

    void semDeteccao() {
        Falante balanca("\x02S018420\r");
        auto p = parametro(QStringLiteral("COM3"));
        p.detectar_porta_serial = 0;
        InteracaoRoteirizada roteiro;
        QSerialPort porta;
        QCOMPARE(detecta(porta, p, {balanca.pty.caminho()}), QStringLiteral("(not started)"));
        QVERIFY(!porta.isOpen());
        QCOMPARE(portaDoItem(), QStringLiteral("COM3"));
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    void candidatas() {
        // The names tried are the station's devices that exist.
        for (const QString& nome : PortasSeriaisCandidatas())
            QVERIFY2(PortaSerialExiste(nome), qPrintable(nome));
    }
};

QTEST_MAIN(TstDeteccao)
#include "tst_deteccao.moc"
