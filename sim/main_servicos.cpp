// The outside services of the demo on this machine: the integration service that takes the
// shipment documents, and the electronic-document manager that answers the taxpayer registry
// consultation. Every request is printed, so the demo shows the exchange.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "PeerIntegracao.h"
#include "PeerSefaz.h"
#include "ServidorHttp.h"

using namespace expedicao::sim;

// Sets up two independent HTTP servers, gives each its handler before it starts listening, and
// serves both from one event loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Simulated integration and registry services."));
    parser.addHelpOption();
    const QCommandLineOption optIntegracao({QStringLiteral("integration-port")},
                                           QStringLiteral("Port of the integration service."),
                                           QStringLiteral("port"), QStringLiteral("9310"));
    const QCommandLineOption optSefaz({QStringLiteral("registry-port")},
                                      QStringLiteral("Port of the document manager."),
                                      QStringLiteral("port"), QStringLiteral("9311"));
    parser.addOptions({optIntegracao, optSefaz});
    parser.process(app);

    // The user, password and path are fixed here, not taken from options, so whatever calls this
    // service has to be configured with the same values.
    ConfiguracaoPeerIntegracao cfg;
    cfg.usuario = "expedicao";
    cfg.senha = "demo";
    cfg.caminho = QStringLiteral("/expedicao");
    ServidorHttp integracao;
    integracao.definirTratador(peerIntegracao(cfg));

    // Declared before registro on purpose of lifetime: locals are destroyed in reverse order, so
    // the server holding the handler goes away before the object that made it.
    PeerSefaz sefaz;
    sefaz.usuario = QStringLiteral("edoc");
    sefaz.senha = QStringLiteral("demo");
    ServidorHttp registro;
    registro.definirTratador(sefaz.tratador());

    // Both servers must start. If the first fails the second is not tried, and if the second
    // fails, returning from main destroys the first, so the demo never runs with only one service.
    if (!integracao.iniciar(quint16(parser.value(optIntegracao).toUInt())) ||
        !registro.iniciar(quint16(parser.value(optSefaz).toUInt()))) {
        std::fprintf(stderr, "expedicao-servicos: cannot listen on the ports given\n");
        return 1;
    }
    // Shared by both connections below, with the service's name as the only difference. It prints
    // the size of the body and not its content; the cast matches %lld whatever the width of the
    // size type.
    auto mostrar = [](const char* servico, const Requisicao& r) {
        std::fprintf(stderr, "expedicao-servicos: %s %s %s (%lld bytes)\n", servico,
                     qUtf8Printable(r.metodo), qUtf8Printable(r.caminho),
                     static_cast<long long>(r.corpo.size()));
    };
    // The lambdas hold mostrar by reference, which is valid because it lives in main until exec()
    // returns.
    QObject::connect(&integracao, &ServidorHttp::requisicaoRecebida,
                     [&](const Requisicao& r) { mostrar("integration", r); });
    QObject::connect(&registro, &ServidorHttp::requisicaoRecebida,
                     [&](const Requisicao& r) { mostrar("registry", r); });
    // The addresses are asked of the servers once they are listening, so the line shows what they
    // report and not the option text.
    std::fprintf(stderr, "expedicao-servicos: integration on %s, registry on %s\n",
                 qUtf8Printable(integracao.url()), qUtf8Printable(registro.url()));
    return app.exec();
}
