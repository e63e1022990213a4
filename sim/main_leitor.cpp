// A simulated serial barcode reader for the demo: types the codes of a file into a
// pseudo-terminal (its path, or a stable link to it, is what the station's reader port names).

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "SimuladorLeitor.h"

using namespace expedicao::sim;

// Reads the codes before opening the terminal, so an unusable file ends the run with code 2 and no
// terminal is created. A terminal that cannot be opened ends it with code 1.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated serial barcode reader."));
    parser.addHelpOption();
    const QCommandLineOption optPty({QStringLiteral("pty")},
                                    QStringLiteral("Pseudo-terminal linked at PATH."),
                                    QStringLiteral("path"));
    const QCommandLineOption optCodigos({QStringLiteral("codes")},
                                        QStringLiteral("File of codes (a list, or Markdown)."),
                                        QStringLiteral("file"));
    const QCommandLineOption optIntervalo({QStringLiteral("interval")},
                                          QStringLiteral("Milliseconds between codes."),
                                          QStringLiteral("ms"), QStringLiteral("5000"));
    const QCommandLineOption optEspera({QStringLiteral("delay")},
                                       QStringLiteral("Milliseconds before the first code."),
                                       QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption optRepetir({QStringLiteral("repeat")},
                                        QStringLiteral("Start again after the last code."));
    parser.addOptions({optPty, optCodigos, optIntervalo, optEspera, optRepetir});
    parser.process(app);

    if (!parser.isSet(optPty) || !parser.isSet(optCodigos)) {
        std::fprintf(stderr, "expedicao-leitor: give --pty PATH and --codes FILE\n");
        return 2;
    }
    const QStringList codigos = lerCodigos(parser.value(optCodigos));
    // Covers an unreadable file as well as one with no codes, since lerCodigos returns an empty
    // list for both.
    if (codigos.isEmpty()) {
        std::fprintf(stderr, "expedicao-leitor: no codes in %s\n",
                     qUtf8Printable(parser.value(optCodigos)));
        return 2;
    }
    SimuladorLeitor leitor;
    // The pseudo-terminal exists at once, so the station can open it; codes follow after the
    // delay.
    if (!leitor.abrir(parser.value(optPty))) {
        std::fprintf(stderr, "expedicao-leitor: cannot open the pseudo-terminal\n");
        return 1;
    }
    // The lower limit also catches text that is not a number, which reads as 0: "abc" gives 10 ms.
    const int intervalo = qMax(10, parser.value(optIntervalo).toInt());
    // Connected before the codes are started, so that the first one is printed too.
    QObject::connect(&leitor, &SimuladorLeitor::codigoEnviado, [](const QString& c) {
        std::fprintf(stderr, "expedicao-leitor: %s\n", qUtf8Printable(c));
    });
    // The delay runs before the code timer starts, and that timer waits one interval before its
    // first tick: a delay of 1000 with an interval of 5000 puts the first code at about 6000 ms.
    // The references captured here stay valid because main does not leave its scope while exec()
    // runs, and leitor as context drops the call if it is destroyed first.
    QTimer::singleShot(qMax(0, parser.value(optEspera).toInt()), &leitor, [&] {
        leitor.iniciarCodigos(codigos, intervalo, parser.isSet(optRepetir));
    });
    for (int s : {SIGINT, SIGTERM}) std::signal(s, [](int) { QCoreApplication::quit(); });
    std::fprintf(stderr, "expedicao-leitor: %lld codes on %s\n",
                 static_cast<long long>(codigos.size()), qUtf8Printable(leitor.caminho()));
    // The end of the list does not end the process: nothing here is connected to terminou, so the
    // terminal stays open until a signal calls quit().
    return app.exec();
}
