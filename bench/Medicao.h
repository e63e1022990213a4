#pragma once

// What the benchmarks share: their settings from the environment, percentiles, and the
// module's connection reopened through the delaying relay (tests/support/ProxyTcp.h).

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "support/ProxyTcp.h"

namespace bench {

inline QString ambiente(const char* nome, const QString& padrao) {
    const QString v = qEnvironmentVariable(nome);
    return v.isEmpty() ? padrao : v;
}

inline int numeroDoAmbiente(const char* nome, int padrao) {
    return qEnvironmentVariableIsSet(nome) ? qEnvironmentVariableIntValue(nome) : padrao;
}

// The p-th percentile (0 to 1) by nearest rank; NaN for no values.
inline double percentil(std::vector<double> v, double p) {
    if (v.empty()) return std::nan("");
    std::sort(v.begin(), v.end());
    const size_t i =
        std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

// A bare round trip: a statement that costs the server nothing, sent as plain text (one round
// trip); through the relay, what it takes beyond the latency is the relay's and the client's own.
inline double viagemNua(QSqlDatabase& db) {
    std::vector<double> ms;
    QSqlQuery q(db);
    for (int i = 0; i < 50; ++i) {
        QElapsedTimer t;
        t.start();
        if (!q.exec(QStringLiteral("select 1"))) return std::nan("");
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    return percentil(ms, 0.5);
}

// Closes the connection and opens it again through `rede` (in clear: the relay reads the
// protocol). False, with the reason on stderr under the benchmark's name, when it does not open.
inline bool reabrirPeloRelay(QSqlDatabase& db, const ProxyTcp& rede, const char* benchmark) {
    db.close();
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setPort(rede.porta());
    db.setConnectOptions(QStringLiteral("sslmode=disable;gssencmode=disable"));
    if (db.open()) return true;
    std::fprintf(stderr, "%s: through the relay: %s\n", benchmark,
                 qUtf8Printable(db.lastError().text()));
    return false;
}

}  // namespace bench
