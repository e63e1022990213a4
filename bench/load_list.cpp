// Times the refresh of the shipment load list over the usual 15-day window through the same
// logic class the window uses, against the database named by PGHOST, PGPORT, PGDATABASE,
// PGUSER and PGPASSWORD. bench/run.sh seeds the volume and runs it.
// Then the "all three states" refresh again with the server 2 ms away: the connection reopened
// through a relay on this machine that delays every chunk by 1 ms each way and counts the round
// trips (tests/support/ProxyTcp.h; BENCH_N_2MS refreshes, 20 by default).
// Last line: "load_list median_ms=<m> p95_ms=<p> median_ms_at_2ms=<m2>
// round_trips_per_refresh=<r>": <m2> the median refresh through the relay, <r> the median count
// of round trips of one refresh.

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Medicao.h"
#include "db/Query.h"
#include "loads/ListaRomaneios.h"
#include "support/ProxyTcp.h"

using namespace expedicao;
using bench::ambiente;
using bench::numeroDoAmbiente;
using bench::percentil;
using bench::viagemNua;

namespace {

struct Medida {
    double mediana = 0;
    double p95 = 0;
    double viagens = std::nan("");  // median round trips of a refresh, through a relay
};

// Times n refreshes of the list with the given state boxes; prints one line. Through a relay
// (`rede`), the round trips of each refresh are counted too.
Medida medir(ListaRomaneios& lista, const char* rotulo, bool pendente, bool processo,
             bool concluido, int n, ProxyTcp* rede = nullptr) {
    lista.filtro.pendente = pendente;
    lista.filtro.processo = processo;
    lista.filtro.concluido = concluido;
    for (int i = 0; i < 3; ++i) lista.AtualizaRomaneio();  // warm-up
    std::vector<double> ms;
    std::vector<double> viagens;
    const quint64 antes = db::Query::contador();
    for (int i = 0; i < n; ++i) {
        if (rede) rede->zerarViagens();
        QElapsedTimer t;
        t.start();
        lista.AtualizaRomaneio();
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        if (rede) viagens.push_back(static_cast<double>(rede->viagens()));
    }
    const Medida m{percentil(ms, 0.5), percentil(ms, 0.95), percentil(viagens, 0.5)};
    std::printf("%s: rows=%d statements_per_refresh=%.0f median_ms=%.1f p95_ms=%.1f", rotulo,
                lista.Q_Romaneio().quantidade(),
                static_cast<double>(db::Query::contador() - antes) / n, m.mediana, m.p95);
    if (rede)
        std::printf(" round_trips_per_refresh=%.0f max_round_trips_per_refresh=%.0f", m.viagens,
                    percentil(viagens, 1.0));
    std::printf("\n");
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("BENCH"));
    db.setHostName(ambiente("PGHOST", QStringLiteral("127.0.0.1")));
    db.setPort(ambiente("PGPORT", QStringLiteral("5432")).toInt());
    db.setDatabaseName(ambiente("PGDATABASE", QStringLiteral("expedicao_bench")));
    db.setUserName(ambiente("PGUSER", QStringLiteral("BENCH")));
    db.setPassword(qEnvironmentVariable("PGPASSWORD"));
    if (!db.open()) {
        std::fprintf(stderr, "load_list: %s\n", qUtf8Printable(db.lastError().text()));
        return 1;
    }
    db::registrarAlias(QString::fromLatin1(db::kDataBase), QStringLiteral("BENCH"));

    const int n = numeroDoAmbiente("BENCH_N", 50);
    ListaRomaneios lista;
    lista.LeConfiguracoes();
    lista.AbrirEmpresas();
    lista.SelecionaEmpresa(1);
    const QDate hoje = QDate::currentDate();
    lista.filtro.dataInicial = hoje.addDays(-15);
    lista.filtro.dataFinal = hoje;

    medir(lista, "refresh pending+in process (window default)", true, true, false, n);
    const Medida local = medir(lista, "refresh all three states", true, true, true, n);
    // The row change that follows every refresh (button rules of the current row).
    {
        lista.Q_Romaneio().irPara(0);
        std::vector<double> ms;
        for (int i = 0; i < n; ++i) {
            QElapsedTimer t;
            t.start();
            lista.Q_Romaneio().irPara(i % std::max(1, lista.Q_Romaneio().quantidade()));
            (void)lista.EstadoDosBotoes();
            ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        std::printf("row change (button rules): median_ms=%.2f p95_ms=%.2f\n", percentil(ms, 0.5),
                    percentil(ms, 0.95));
    }

    // The server 2 ms away: the same connection reopened through the delaying relay (in clear,
    // which the relay needs); the list keeps its filter.
    ProxyTcp rede(db.hostName(), db.port());
    rede.definirAtraso(std::chrono::microseconds(1000));
    if (!bench::reabrirPeloRelay(db, rede, "load_list")) return 1;
    std::printf(
        "relay: the connection reopened through 127.0.0.1:%d, 1 ms each way (a 2 ms round trip); "
        "a bare round trip (select 1) median_ms=%.2f\n",
        rede.porta(), viagemNua(db));
    const int n2 = numeroDoAmbiente("BENCH_N_2MS", 20);
    const Medida distante =
        medir(lista, "refresh all three states at 2 ms", true, true, true, n2, &rede);
    std::printf(
        "load_list median_ms=%.1f p95_ms=%.1f median_ms_at_2ms=%.1f round_trips_per_refresh=%.0f\n",
        local.mediana, local.p95, distante.mediana, distante.viagens);
    return 0;
}
