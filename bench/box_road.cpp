// Times the road of one box at a plant's volume: N boxes read one after another through the same
// code path the detail window uses (the load list's context, a SessaoDetalhe opened on load
// 100001, CodBarra set, SetaItemPedido and ProcessaLeituraCaixa), against the database named by
// PGHOST, PGPORT, PGDATABASE, PGUSER and PGPASSWORD; bench/run.sh seeds it from box_road.sql.
// Beside it, in the same run, the floor: the booking routine's own writes alone (the server
// routine called directly and committed) for other boxes of the same products.
// Then the same road with the server 2 ms away, as a plant's central server often is: the
// module's connection is reopened through a relay on this machine that delays every chunk by 1 ms
// each way (tests/support/ProxyTcp.h) and counts the round trips, and a fresh detail session
// reads further boxes (BENCH_N_2MS, 60 by default), then reads again a few of the boxes it booked,
// which the chain refuses. The latency is simulated by that relay on the loopback, not by tc
// netem: this machine's kernel has no netem queueing discipline, and netem on the loopback would
// slow every other program of the machine that uses it. The loopback run stays direct.
// Between the two, the same road on load 100002, whose items (the same products) already hold
// 5 000 bookings each: a booking must not cost more as its item fills.
// Last line: "box_road median_ms=<m> p95_ms=<p> statements_per_box=<n> floor_ms=<f>
// median_ms_at_2ms=<m2> round_trips_per_box=<r> refused_round_trips=<f2>
// median_ms_item_5000=<m5>": <m2> is the median time of a booked box through the relay, <r> the
// median count of round trips of a booked box, <f2> that of a refused one, and <m5> the median
// time of a box on the items of 5 000 bookings (loopback).

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <memory>
#include <vector>

#include "EstacaoBench.h"
#include "Medicao.h"
#include "base/Interacao.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "loads/ListaRomaneios.h"
#include "loads/PerguntasExpedicao.h"
#include "modulo/Modulo.h"
#include "support/ProxyTcp.h"
#ifdef EXPEDICAO_CAMINHO_DA_JANELA
#include "detail/SessaoDetalhe.h"
#endif

using namespace expedicao;
using bench::InteracaoBench;
using bench::numeroDoAmbiente;
using bench::percentil;
using bench::sessaoDoHost;
using bench::viagemNua;

namespace {

constexpr const char* kConexao = "BENCH";
constexpr double kRomaneio = 100001;
// The same items on load 100002, each already holding 5 000 bookings.
constexpr double kRomaneioItensCheios = 100002;
// The products of the load's first order (items 600001..600003), as the seed made them.
constexpr int kProdutos[] = {1002, 1003, 1006};
constexpr double kItens[] = {600001, 600002, 600003};
// The server 2 ms away: 1 ms each way.
constexpr std::chrono::microseconds kAtrasoPorSentido(1000);
// Booked boxes read again to time a refusal.
constexpr int kRecusadas = 10;

struct Caixa {
    QString numero;
    int produto = 0;
    double item = 0;
    double peso = 0;
    QDateTime producao;
};

// The oldest boxes of each product that nothing keeps from shipping (no block, pallet, shelf,
// quarter or reception), `porProduto` of each after skipping `pular`, interleaved by product:
// the order in which an operator following first-in-first-out reads them.
std::vector<Caixa> caixasParaLer(int porProduto, int pular) {
    std::vector<std::vector<Caixa>> porItem;
    for (size_t k = 0; k < std::size(kProdutos); ++k) {
        db::Query q(
            db::kDataBase,
            QStringLiteral(
                "select le.numero_caixa, le.peso, le.data_impressa\n"
                "  from vorta_pcp.lote_entrada le\n"
                " where le.sequencial_produto = :PRODUTO and le.expedido = 0 and le.cancelado = 0\n"
                "   and le.bloqueado = 0 and le.codigo_almoxarifado = 11 and "
                "le.id_endereco_almoxarifado <> 1104\n"
                "   and le.id_pallet is null and le.id_item_pedido_lote is null\n"
                "   and not exists (select 1 from vorta_pcp.hist_bloqueio_lote_entrada h\n"
                "                    where h.id_lote_entrada = le.id_lote_entrada)\n"
                "   and not exists (select 1 from vorta_pcp.item_prateleira p where "
                "p.id_lote_entrada = le.id_lote_entrada)\n"
                "   and not exists (select 1 from vorta_pcp.quarteio q where q.id_lote_entrada = "
                "le.id_lote_entrada)\n"
                "   and not exists (select 1 from vorta_ven.item_recepcao_produto r\n"
                "                    where r.numero_caixa = le.numero_caixa)\n"
                " order by le.data_impressa, le.id_lote_entrada\n"
                " offset :PULAR limit :N"));
        q.bind(QStringLiteral("PRODUTO"), kProdutos[k])
            .bind(QStringLiteral("PULAR"), pular)
            .bind(QStringLiteral("N"), porProduto)
            .exec();
        std::vector<Caixa> caixas;
        while (q.next())
            caixas.push_back({q.value(0).toString(), kProdutos[k], kItens[k], q.value(1).toDouble(),
                              q.value(2).toDateTime()});
        porItem.push_back(std::move(caixas));
    }
    std::vector<Caixa> r;
    for (int i = 0; i < porProduto; ++i)
        for (const auto& caixas : porItem)
            if (i < static_cast<int>(caixas.size())) r.push_back(caixas[static_cast<size_t>(i)]);
    return r;
}

struct Medida {
    std::vector<double> ms;  // every box after the warm-up
    int gravadas = 0;
    double comandosPorCaixa = std::nan("");
    // Through the relay: the time and round trips of each booked box after the warm-up, and
    // every box the road booked.
    std::vector<double> msGravadas;
    std::vector<double> viagens;
    std::vector<Caixa> caixasGravadas;
};

// The booking routine's own writes: one call and its commit per box.
Medida piso(const std::vector<Caixa>& caixas, int aquecimento) {
    Medida m;
    int n = 0;
    for (const Caixa& c : caixas) {
        QElapsedTimer t;
        t.start();
        db::Transaction tr(db::kDataBase);
        db::Query q(
            db::kDataBase,
            QStringLiteral(
                "select vorta_ven.pkg_item_pedido_lote_registra_caixa(1, 0, :ITEM, :ID_LOTE, "
                ":PESO, :NUMERO_CAIXA,\n"
                "       :DATA_PRODUCAO, :CODIGO_PRODUTO, 1, 11, 0, 'BENCH', 0, 0.85, 0, 0, 1)"));
        q.bind(QStringLiteral("ITEM"), c.item)
            .bind(QStringLiteral("ID_LOTE"), c.numero)
            .bind(QStringLiteral("PESO"), c.peso)
            .bind(QStringLiteral("NUMERO_CAIXA"), c.numero)
            .bind(QStringLiteral("DATA_PRODUCAO"), c.producao)
            .bind(QStringLiteral("CODIGO_PRODUTO"), c.produto)
            .exec();
        const bool reservou = q.next() && !q.value(0).isNull();
        tr.commit();
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        if (n++ < aquecimento) continue;
        m.ms.push_back(ms);
        m.gravadas += reservou ? 1 : 0;
    }
    return m;
}

#ifdef EXPEDICAO_CAMINHO_DA_JANELA
// One box read as the reader hands it over; whether the road booked it.
bool lerCaixa(SessaoDetalhe& s, const Caixa& c) {
    s.CodBarra = c.numero;
    if (!s.SetaItemPedido()) return false;
    return s.ProcessaLeituraCaixa().feita;
}

// The window's road: the detail session on the list's load, each box read as the reader hands it
// over. Through a relay (`rede`), the round trips of each box are counted too.
Medida caminhoDaJanela(SessaoDetalhe& s, InteracaoBench& operador, const std::vector<Caixa>& caixas,
                       int aquecimento, ProxyTcp* rede = nullptr) {
    Medida m;
    int n = 0;
    quint64 comandos = 0;
    int recusas = 0;
    for (const Caixa& c : caixas) {
        operador.ultimoTexto.clear();
        const quint64 antes = db::Query::contador();
        if (rede) rede->zerarViagens();
        QElapsedTimer t;
        t.start();
        const bool gravou = lerCaixa(s, c);
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        const double viagens = rede ? static_cast<double>(rede->viagens()) : std::nan("");
        if (gravou) m.caixasGravadas.push_back(c);
        if (!gravou && recusas++ < 5)
            std::fprintf(stderr, "box_road: box %s not booked: %s\n", qUtf8Printable(c.numero),
                         qUtf8Printable(operador.ultimoTexto.simplified()));
        if (n++ < aquecimento) continue;
        comandos += db::Query::contador() - antes;
        m.ms.push_back(ms);
        m.gravadas += gravou ? 1 : 0;
        if (gravou) {
            m.msGravadas.push_back(ms);
            m.viagens.push_back(viagens);
        }
    }
    if (!m.ms.empty())
        m.comandosPorCaixa = static_cast<double>(comandos) / static_cast<double>(m.ms.size());
    return m;
}

// Boxes the session booked, read again on the same load: the chain refuses each. Returns the
// round trips of each refusal; the first refusal's text is reported once.
std::vector<double> caixasRecusadas(SessaoDetalhe& s, InteracaoBench& operador,
                                    const std::vector<Caixa>& caixas, ProxyTcp& rede) {
    std::vector<double> viagens;
    for (const Caixa& c : caixas) {
        operador.ultimoTexto.clear();
        rede.zerarViagens();
        if (lerCaixa(s, c)) {
            std::fprintf(stderr, "box_road: box %s booked a second time\n",
                         qUtf8Printable(c.numero));
            continue;
        }
        viagens.push_back(static_cast<double>(rede.viagens()));
        if (viagens.size() == 1)
            std::fprintf(stderr, "box_road: box %s read again at 2 ms, refused: %s\n",
                         qUtf8Printable(c.numero),
                         qUtf8Printable(operador.ultimoTexto.simplified()));
    }
    return viagens;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // As the host does: its connection, the ERP's session set-up, the parameters the module
    // takes over.
    const std::optional<bench::ConexaoBench> conexao =
        bench::abreSessaoDoHost(QString::fromLatin1(kConexao));
    if (!conexao) return 1;
    QSqlDatabase db = conexao->db;
    const QString& host = conexao->host;
    const int porta = conexao->porta;
    const QString& banco = conexao->banco;
    const QString& usuario = conexao->usuario;
    const QString& senha = conexao->senha;

    InteracaoBench operador;
    // The relay the road at 2 ms goes through; it outlives the module's use of the connection.
    std::unique_ptr<ProxyTcp> rede;
    definirInteracao(&operador);
    definirPerguntasExpedicao(&operador);
    try {
        Modulo::instancia().DBSync(QString::fromLatin1(kConexao));
        const int n = numeroDoAmbiente("BENCH_N", 300);
        const int aquecimento = 6;
        const int porProduto = (n + aquecimento + 2) / 3;

        // The list as the station shows it, on the benchmark's load.
        ListaRomaneios lista;
        lista.LeConfiguracoes();
        lista.AbrirEmpresas();
        lista.SelecionaEmpresa(1);
        lista.filtro.dataInicial = QDate::currentDate().addDays(-1);
        lista.filtro.dataFinal = QDate::currentDate();
        lista.AtualizaRomaneio();
        const int coluna =
            lista.Q_Romaneio().colunas().indexOf(QStringLiteral("sequencial_romaneio"));
        auto selecionaRomaneio = [&](double romaneio) {
            for (int i = 0; i < lista.Q_Romaneio().quantidade(); ++i)
                if (lista.Q_Romaneio().valor(i, coluna).toDouble() == romaneio) {
                    lista.Q_Romaneio().irPara(i);
                    return true;
                }
            std::fprintf(stderr,
                         "box_road: load %.0f is not in the list; was bench/box_road.sql seeded?\n",
                         romaneio);
            return false;
        };
        if (!selecionaRomaneio(kRomaneio)) return 1;

        // The window's road takes the oldest boxes; the floor the next ones; the road at 2 ms
        // the ones after those.
        Medida janela;
#ifdef EXPEDICAO_CAMINHO_DA_JANELA
        lista.RegistraInicioExpedicao();
        {
            SessaoDetalhe s(&lista);
            s.FormCreate();
            s.FormShow();
            janela = caminhoDaJanela(s, operador, caixasParaLer(porProduto, 0), aquecimento);
            s.FinalizaGravacao(true);
        }
        std::printf(
            "window road: boxes=%zu booked=%d statements_per_box=%.1f median_ms=%.2f p95_ms=%.2f\n",
            janela.ms.size(), janela.gravadas, janela.comandosPorCaixa, percentil(janela.ms, 0.5),
            percentil(janela.ms, 0.95));
#else
        std::printf(
            "window road: not in this build (the detail's box chain, src/detail/EstradaCaixa.cpp, "
            "is not part of the tree)\n");
#endif
        const Medida chao = piso(caixasParaLer(porProduto, porProduto), aquecimento);
        std::printf(
            "floor (booking routine + commit): boxes=%zu booked=%d median_ms=%.2f p95_ms=%.2f\n",
            chao.ms.size(), chao.gravadas, percentil(chao.ms, 0.5), percentil(chao.ms, 0.95));

        // The same road on items that already hold 5 000 bookings each (load 100002), with the
        // boxes after the floor's: a booking must cost what it costs on a fresh item.
        Medida cheios;
#ifdef EXPEDICAO_CAMINHO_DA_JANELA
        if (!selecionaRomaneio(kRomaneioItensCheios)) return 1;
        lista.RegistraInicioExpedicao();
        {
            SessaoDetalhe s(&lista);
            s.FormCreate();
            s.FormShow();
            cheios = caminhoDaJanela(s, operador, caixasParaLer(porProduto, 2 * porProduto),
                                     aquecimento);
            s.FinalizaGravacao(true);
        }
        std::printf(
            "window road on items of 5000 bookings: boxes=%zu booked=%d statements_per_box=%.1f "
            "median_ms=%.2f p95_ms=%.2f\n",
            cheios.ms.size(), cheios.gravadas, cheios.comandosPorCaixa, percentil(cheios.ms, 0.5),
            percentil(cheios.ms, 0.95));
        if (!selecionaRomaneio(kRomaneio)) return 1;
#endif

        Medida distante;
        std::vector<double> recusadas;
#ifdef EXPEDICAO_CAMINHO_DA_JANELA
        // The server 2 ms away: the module's connection reopened through the delaying relay (the
        // relayed line carries the protocol in clear, which the relay needs), the host's session
        // set-up done again on the new session and DBSync again, so that the module takes it
        // over with its own session settings; then a fresh detail session on the same load.
        rede = std::make_unique<ProxyTcp>(host, porta);
        rede->definirAtraso(kAtrasoPorSentido);
        if (!bench::reabrirPeloRelay(db, *rede, "box_road")) return 1;
        if (!sessaoDoHost(db, QStringLiteral("127.0.0.1:%1/%2").arg(rede->porta()).arg(banco),
                          usuario, senha))
            return 1;
        Modulo::instancia().DBSync(QString::fromLatin1(kConexao));
        std::printf(
            "relay: the module's connection reopened through 127.0.0.1:%d, %lld us each way "
            "(a %.1f ms round trip); a bare round trip (select 1) median_ms=%.2f\n",
            rede->porta(), static_cast<long long>(kAtrasoPorSentido.count()),
            2.0 * static_cast<double>(kAtrasoPorSentido.count()) / 1000.0, viagemNua(db));
        const int n2 = numeroDoAmbiente("BENCH_N_2MS", 60);
        {
            SessaoDetalhe s(&lista);
            s.FormCreate();
            s.FormShow();
            distante = caminhoDaJanela(s, operador,
                                       caixasParaLer((n2 + aquecimento + 2) / 3, 3 * porProduto),
                                       aquecimento, rede.get());
            std::printf(
                "window road at 2 ms: boxes=%zu booked=%d statements_per_box=%.1f median_ms=%.2f "
                "p95_ms=%.2f round_trips_per_box=%.0f max_round_trips_per_box=%.0f\n",
                distante.ms.size(), distante.gravadas, distante.comandosPorCaixa,
                percentil(distante.msGravadas, 0.5), percentil(distante.msGravadas, 0.95),
                percentil(distante.viagens, 0.5), percentil(distante.viagens, 1.0));
            // The boxes it booked read again: each is refused.
            std::vector<Caixa> lidas(
                distante.caixasGravadas.begin(),
                distante.caixasGravadas.begin() +
                    std::min<std::ptrdiff_t>(kRecusadas, std::ssize(distante.caixasGravadas)));
            recusadas = caixasRecusadas(s, operador, lidas, *rede);
            std::printf(
                "refused at 2 ms (booked boxes read again): boxes=%zu refused=%zu "
                "round_trips_per_box=%.0f\n",
                lidas.size(), recusadas.size(), percentil(recusadas, 0.5));
            std::printf("refused at 2 ms: max_round_trips_per_box=%.0f\n",
                        percentil(recusadas, 1.0));
            s.FinalizaGravacao(true);
        }
#endif
        std::printf(
            "box_road median_ms=%.2f p95_ms=%.2f statements_per_box=%.1f floor_ms=%.2f "
            "median_ms_at_2ms=%.2f round_trips_per_box=%.0f refused_round_trips=%.0f "
            "median_ms_item_5000=%.2f\n",
            percentil(janela.ms, 0.5), percentil(janela.ms, 0.95), janela.comandosPorCaixa,
            percentil(chao.ms, 0.5), percentil(distante.msGravadas, 0.5),
            percentil(distante.viagens, 0.5), percentil(recusadas, 0.5), percentil(cheios.ms, 0.5));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "box_road: %s\n", qUtf8Printable(db::textoDoErro(e)));
        return 1;
    }
    definirPerguntasExpedicao(nullptr);
    definirInteracao(nullptr);
    Modulo::instancia().LibExit();
    return 0;
}
