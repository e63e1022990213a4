// A simulated network label printer for the demo and scripts: it listens on 127.0.0.1 and stores
// every job it receives as DIR/job-0001.prn, job-0002.prn, ... The port it listens on is printed
// on the standard output as "porta=N" (with --porta 0 a free port is picked).

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <csignal>
#include <cstdio>

#include "SimuladorImpressora.h"

using namespace expedicao::sim;

// Exit status tells a script what went wrong: 2 for an unusable --porta, 1 when the folder or the
// port cannot be used, otherwise the event loop's own result.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated raw TCP label printer."));
    parser.addHelpOption();
    const QCommandLineOption optPorta({QStringLiteral("porta")},
                                      QStringLiteral("TCP port of 127.0.0.1 (0: any free port)."),
                                      QStringLiteral("N"), QStringLiteral("9100"));
    const QCommandLineOption optPasta({QStringLiteral("pasta")},
                                      QStringLiteral("Folder where the jobs are stored."),
                                      QStringLiteral("DIR"), QStringLiteral("."));
    const QCommandLineOption optSilencio(
        {QStringLiteral("silencio")},
        QStringLiteral("Milliseconds without a byte that end a job on an open connection."),
        QStringLiteral("ms"), QStringLiteral("2000"));
    const QCommandLineOption optNaoLe(
        {QStringLiteral("nao-le")},
        QStringLiteral("Accept connections and never read them (a hung printer)."));
    const QCommandLineOption optReinicia(
        {QStringLiteral("reinicia-apos")},
        QStringLiteral("Read N bytes of each connection, then reset it."), QStringLiteral("N"));
    const QCommandLineOption optRitmo({QStringLiteral("bytes-por-segundo")},
                                      QStringLiteral("Read each connection at N bytes a second."),
                                      QStringLiteral("N"));
    parser.addOptions({optPorta, optPasta, optSilencio, optNaoLe, optReinicia, optRitmo});
    parser.process(app);

    bool ok = false;
    // A text that is not a number, or a negative one, clears ok. The upper limit has to be checked
    // here because the cast to quint16 further down would wrap: 70000 would become port 4464.
    const uint porta = parser.value(optPorta).toUInt(&ok);
    if (!ok || porta > 65535) {
        std::fprintf(stderr, "expedicao-impressora: --porta takes a number from 0 to 65535\n");
        return 2;
    }
    SimuladorImpressora impressora;
    impressora.pasta = QDir(parser.value(optPasta)).absolutePath();
    // toInt gives 0 for a text that is not a number, so "abc" ends up as 50 ms and not as the
    // option's default of 2000.
    impressora.silencioMs = qMax(50, parser.value(optSilencio).toInt());
    // The three fault options exclude each other, and the first one in this chain wins: with
    // --nao-le and --bytes-por-segundo together, the rate is ignored. With none of them the
    // simulator keeps its own default mode.
    if (parser.isSet(optNaoLe)) {
        impressora.modo = SimuladorImpressora::Modo::NaoLe;
    } else if (parser.isSet(optReinicia)) {
        impressora.modo = SimuladorImpressora::Modo::LeEReinicia;
        impressora.bytesAntesDoReinicio = qMax(0LL, parser.value(optReinicia).toLongLong());
    } else if (parser.isSet(optRitmo)) {
        impressora.modo = SimuladorImpressora::Modo::LeDevagar;
        // At least one byte a second: 0, a negative number or a text that is not a number all
        // become 1.
        impressora.bytesPorSegundo = qMax(1LL, parser.value(optRitmo).toLongLong());
    }
    // The folder comes first: when it cannot be created the port is never opened.
    if (!QDir().mkpath(impressora.pasta) || !impressora.iniciar(quint16(porta))) {
        std::fprintf(stderr, "expedicao-impressora: cannot listen on port %u or use %s\n", porta,
                     qUtf8Printable(impressora.pasta));
        return 1;
    }
    QObject::connect(&impressora, &SimuladorImpressora::trabalhoRecebido,
                     [](const QByteArray& bytes, const QString& arquivo) {
                         // Job reports go to the standard error, which leaves the "porta=N" line
                         // alone on the standard output for a script to parse.
                         std::fprintf(stderr, "expedicao-impressora: job of %lld bytes -> %s\n",
                                      static_cast<long long>(bytes.size()),
                                      arquivo.isEmpty() ? "(not stored)" : qUtf8Printable(arquivo));
                     });
    for (int s : {SIGINT, SIGTERM}) std::signal(s, [](int) { QCoreApplication::quit(); });
    // The number is asked back from the simulator because with --porta 0 the requested value is
    // not the port in use.
    std::printf("porta=%u\n", unsigned(impressora.porta()));
    // Standard output is buffered when it is a pipe. Without the flush, a script waiting for the
    // port would see nothing while the event loop runs.
    std::fflush(stdout);
    return app.exec();
}
