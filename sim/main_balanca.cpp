// A simulated scale for the demo: the frames of one scale model over a pseudo-terminal (its path,
// or a stable link to it, is what the station's scale port names) or a TCP port.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <csignal>
#include <cstdio>

#include "SimuladorBalanca.h"

using namespace expedicao::sim;

// Turns the options into one running simulator and then hands control to the event loop. Exit code
// 2 means the options were refused before anything was opened, and 1 means the terminal or port
// could not be opened.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated weighing scale."));
    parser.addHelpOption();
    const QCommandLineOption optModelo(
        {QStringLiteral("model")},
        QStringLiteral("Frames: generica, lider, toledo, digitron, colchetes, sequencia."),
        QStringLiteral("model"), QStringLiteral("generica"));
    const QCommandLineOption optPty({QStringLiteral("pty")},
                                    QStringLiteral("Serve on a pseudo-terminal linked at PATH."),
                                    QStringLiteral("path"));
    const QCommandLineOption optTcp({QStringLiteral("tcp")},
                                    QStringLiteral("Serve on this TCP port of 127.0.0.1."),
                                    QStringLiteral("port"));
    const QCommandLineOption optIntervalo({QStringLiteral("interval")},
                                          QStringLiteral("Milliseconds between frames."),
                                          QStringLiteral("ms"), QStringLiteral("200"));
    const QCommandLineOption optDecimal({QStringLiteral("decimal")},
                                        QStringLiteral("Decimal mark of LIDER frames."),
                                        QStringLiteral("char"), QStringLiteral("."));
    const QCommandLineOption optVerbose({QStringLiteral("verbose")},
                                        QStringLiteral("Print every frame."));
    parser.addOptions({optModelo, optPty, optTcp, optIntervalo, optDecimal, optVerbose});
    // Ends the process by itself on --help or an unknown option, so the code below sees only
    // options it declared.
    parser.process(app);

    const auto modelo = modeloDoNome(parser.value(optModelo));
    // Equal answers mean that both transports were given or neither was; exactly one must be set,
    // because the choice below looks at --pty alone.
    if (!modelo || parser.isSet(optPty) == parser.isSet(optTcp)) {
        std::fprintf(stderr, "expedicao-balanca: give a known --model and one of --pty or --tcp\n");
        return 2;
    }
    SimuladorBalanca balanca(*modelo);
    // Only the first character counts, so "," gives a comma. The test for empty is needed because
    // front() requires a string with at least one character.
    if (!parser.value(optDecimal).isEmpty()) balanca.decimal = parser.value(optDecimal).front();
    // Text that is not a number reads as 0, so "abc" and "5" both become 20 ms, while "200" stays
    // as it is.
    const int intervalo = qMax(20, parser.value(optIntervalo).toInt());
    const bool ok = parser.isSet(optPty)
                        ? balanca.iniciarPty(parser.value(optPty), intervalo)
                        : balanca.iniciarTcp(quint16(parser.value(optTcp).toUInt()), intervalo);
    if (!ok) {
        std::fprintf(stderr, "expedicao-balanca: cannot open the pseudo-terminal or port\n");
        return 1;
    }
    // Percent-encoding keeps control bytes readable on one line: a carriage return prints as %0D,
    // while blanks and brackets are left as they are.
    if (parser.isSet(optVerbose))
        QObject::connect(&balanca, &SimuladorBalanca::quadroEnviado, [](const QByteArray& q) {
            std::fprintf(stderr, "expedicao-balanca: %s\n",
                         q.toPercentEncoding(" []._-").constData());
        });
    // The link goes away with the simulator.
    for (int s : {SIGINT, SIGTERM}) std::signal(s, [](int) { QCoreApplication::quit(); });
    // Printed only after a successful start. The temporary strings behind qUtf8Printable live
    // until this call ends, so their pointers must not be kept for later.
    std::fprintf(
        stderr, "expedicao-balanca: %s frames on %s\n", qUtf8Printable(nomeDoModelo(*modelo)),
        parser.isSet(optPty)
            ? qUtf8Printable(balanca.caminho())
            : qUtf8Printable(QStringLiteral("127.0.0.1:") + QString::number(balanca.porta())));
    // Returns once a signal handler calls quit(); leaving main then runs the destructor of
    // balanca, which a default SIGTERM would skip.
    return app.exec();
}
