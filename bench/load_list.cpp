// Times the refresh of the shipment load list over the usual 15-day window through the same
// logic class the window uses, against the database named by PGHOST, PGPORT, PGDATABASE,
// PGUSER and PGPASSWORD. bench/run.sh seeds the volume and runs it.

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "db/Query.h"
#include "loads/ListaRomaneios.h"

using namespace expedicao;

namespace {

QString ambiente(const char* nome, const QString& padrao) {
    const QString v = qEnvironmentVariable(nome);
    return v.isEmpty() ? padrao : v;
}

double percentil(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const size_t i =
        std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// Times n refreshes of the list with the given state boxes; prints one line and returns the
// median and 95th percentile.
std::pair<double, double> medir(ListaRomaneios& lista, const char* rotulo, bool pendente,
                                bool processo, bool concluido, int n) {
    lista.filtro.pendente = pendente;
    lista.filtro.processo = processo;
    lista.filtro.concluido = concluido;
    for (int i = 0; i < 3; ++i) lista.AtualizaRomaneio();  // warm-up
    std::vector<double> ms;
    const quint64 antes = db::Query::contador();
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        lista.AtualizaRomaneio();
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    const double mediana = percentil(ms, 0.5);
    const double p95 = percentil(ms, 0.95);
    std::printf("%s: rows=%d statements_per_refresh=%.0f median_ms=%.1f p95_ms=%.1f\n", rotulo,
                lista.Q_Romaneio().quantidade(),
                static_cast<double>(db::Query::contador() - antes) / n, mediana, p95);
    return {mediana, p95};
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

    const int n =
        qEnvironmentVariableIsSet("BENCH_N") ? qEnvironmentVariableIntValue("BENCH_N") : 50;
    ListaRomaneios lista;
    lista.LeConfiguracoes();
    lista.AbrirEmpresas();
    lista.SelecionaEmpresa(1);
    const QDate hoje = QDate::currentDate();
    lista.filtro.dataInicial = hoje.addDays(-15);
    lista.filtro.dataFinal = hoje;

    medir(lista, "refresh pending+in process (window default)", true, true, false, n);
    const auto [mediana, p95] = medir(lista, "refresh all three states", true, true, true, n);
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
    std::printf("load_list median_ms=%.1f p95_ms=%.1f\n", mediana, p95);
    return 0;
}
