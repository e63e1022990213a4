// Finding the scale's serial port: the configured port first, then the candidates in order; the
// first port that sends any text is taken, even when it is not the scale, and stored on the
// scale item.

#include <QSerialPort>
#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

#include "PseudoTerminal.h"
#include "db/Query.h"
#include "devices/DeteccaoBalanca.h"
#include "devices/Periferico.h"
#include "frame/Modulo.h"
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
        banco->admin(QStringLiteral(
            "insert into vorta_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico')"));
        banco->admin(QStringLiteral(
            "insert into vorta_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao) "
            "values (1, 1, 'DOCA-01')"));
        banco->admin(QStringLiteral(
            "insert into vorta_pcp.parametro_balanca_item (id_parametro_balanca_item, "
            "id_parametro_balanca, padrao, detectar_porta_serial) values (10, 1, 1, 1)"));
    }
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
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

        DetectarPortaBalanca(p, porta, {muda.caminho(), outroAparelho.pty.caminho(), balanca.pty.caminho()});
        QVERIFY(porta.isOpen());
        QCOMPARE(porta.portName(), QFileInfo(outroAparelho.pty.caminho()).filePath().mid(5));
        QCOMPARE(p.PortaComunicacao, outroAparelho.pty.caminho());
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
        DetectarPortaBalanca(p, porta, {outra.pty.caminho()});
        QVERIFY(porta.isOpen());
        QCOMPARE(p.PortaComunicacao, balanca.pty.caminho());
        QCOMPARE(portaDoItem(), balanca.pty.caminho());
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    void nenhumaResponde() {
        PseudoTerminal a, b;
        QVERIFY(a.abrir() && b.abrir());
        auto p = parametro(QStringLiteral("COM3"));
        InteracaoRoteirizada roteiro;
        QSerialPort porta;
        porta.setPortName(a.caminho());
        DetectarPortaBalanca(p, porta, {b.caminho(), QStringLiteral("/dev/nao-existe-balanca")});
        QVERIFY(!porta.isOpen());
        QCOMPARE(roteiro.textos(), QStringList{kNaoLocalizada});
        QCOMPARE(portaDoItem(), QStringLiteral("COM3"));
        QCOMPARE(p.PortaComunicacao, QStringLiteral("COM3"));
    }

    void semDeteccao() {
        Falante balanca("\x02S018420\r");
        auto p = parametro(QStringLiteral("COM3"));
        p.detectar_porta_serial = 0;
        InteracaoRoteirizada roteiro;
        QSerialPort porta;
        DetectarPortaBalanca(p, porta, {balanca.pty.caminho()});
        QVERIFY(!porta.isOpen());
        QCOMPARE(portaDoItem(), QStringLiteral("COM3"));
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    void sondagem() {
        Falante balanca("\x02S018420\r");
        QSerialPort porta;
        QVERIFY(SondarPortaSerial(porta, balanca.pty.caminho()).contains(QStringLiteral("S018420")));
        QVERIFY(SondarPortaSerial(porta, QStringLiteral("/dev/nao-existe-balanca")).isEmpty());
        QVERIFY(!porta.isOpen());
        // The names tried are the station's devices that exist.
        for (const QString& nome : PortasSeriaisCandidatas()) QVERIFY2(PortaSerialExiste(nome), qPrintable(nome));
    }
};

QTEST_MAIN(TstDeteccao)
#include "tst_deteccao.moc"
