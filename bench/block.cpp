// Times a reading of several boxes booked in one owner of the transaction (DonoTransacao): 40
// boxes of one item read one after another inside a hook-rack owner, at the box road's volume
// (bench/run.sh seeds it from box_road.sql), through the same code path the detail window uses
// (the load list's context, a SessaoDetalhe on load 100001, CodBarra set, SetaItemPedido and
// ProcessaLeituraCaixa with the box's weight). Each block first takes the locks of its 40 boxes
// (one statement) and commits once at its end. Then the same with the server 2 ms away, through
// the delaying relay of the box road (tests/support/ProxyTcp.h), which counts round trips.
// Last line: "block median_ms=<m> statements_per_box=<n> round_trips_per_box=<r>
// median_ms_at_2ms=<m2>": <m> the median time of one block of 40 boxes on the loopback, from its
// start to its commit; <n> and <r> the statements and round trips of a block (its locks and its
// commit included) divided by its boxes; <m2> the median time of one block through the relay.
// One block before each measured run warms its session up (statements prepared) and is not
// counted.
// BENCH_BLOCKS sets the number of blocks on the loopback (5), BENCH_BLOCKS_2MS through the relay
// (2).

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "EstacaoBench.h"
#include "Medicao.h"
#include "base/Interacao.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "detail/LeituraEmBloco.h"
#include "detail/SessaoDetalhe.h"
#include "loads/ListaRomaneios.h"
#include "loads/PerguntasExpedicao.h"
#include "modulo/Modulo.h"
#include "support/ProxyTcp.h"

using namespace expedicao;
using bench::InteracaoBench;
using bench::numeroDoAmbiente;
using bench::percentil;
using bench::sessaoDoHost;

namespace {

constexpr const char* kConexao = "BENCH";
constexpr double kRomaneio = 100001;
// Product 1002 of the load's first order, on item 600001, as the seed made them.
constexpr int kProduto = 1002;
constexpr int kCaixasPorBloco = 40;
constexpr std::chrono::microseconds kAtrasoPorSentido(1000);

struct Caixa {
    QString numero;
    double peso = 0;
};

// The oldest boxes of the product that nothing keeps from shipping, `n` after skipping `pular`.
std::vector<Caixa> caixasParaLer(int n, int pular) {
    db::Query q(
        db::kDataBase,
        QStringLiteral(
            "select le.numero_caixa, le.peso\n"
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
    q.bind(QStringLiteral("PRODUTO"), kProduto)
        .bind(QStringLiteral("PULAR"), pular)
        .bind(QStringLiteral("N"), n)
        .exec();
    std::vector<Caixa> r;
    while (q.next()) r.push_back({q.value(0).toString(), q.value(1).toDouble()});
    return r;
}

struct Medida {
    std::vector<double> ms;  // one per block
    int gravadas = 0;
    int caixas = 0;
    quint64 comandos = 0;
    quint64 viagens = 0;
    std::vector<double> viagensPorCaixa;  // through the relay: each box's own round trips
};

// Blocks of kCaixasPorBloco boxes, each in one hook-rack owner: the locks first, the boxes read
// as the reader hands them over, one commit.
Medida blocos(SessaoDetalhe& s, InteracaoBench& operador, int quantos, int pular,
              ProxyTcp* rede = nullptr) {
    Medida m;
    const std::vector<Caixa> todas = caixasParaLer(quantos * kCaixasPorBloco, pular);
    int recusas = 0;
    for (int b = 0; b < quantos; ++b) {
        std::vector<Caixa> bloco;
        QStringList numeros;
        for (int i = b * kCaixasPorBloco;
             i < (b + 1) * kCaixasPorBloco && i < static_cast<int>(todas.size()); ++i) {
            bloco.push_back(todas[static_cast<size_t>(i)]);
            numeros << todas[static_cast<size_t>(i)].numero;
        }
        if (bloco.empty()) break;
        const quint64 antes = db::Query::contador();
        if (rede) rede->zerarViagens();
        QElapsedTimer t;
        t.start();
        int gravadas = 0;
        bool concluiu = false;
        quint64 viagens = 0;
        auto conta = [&] {
            if (!rede) return 0.0;
            const quint64 v = static_cast<quint64>(rede->viagens());
            rede->zerarViagens();
            viagens += v;
            return static_cast<double>(v);
        };
        {
            DonoTransacao dono(s, DonoTransacao::Tipo::Gancheira);
            if (dono.travaCaixas(numeros)) {
                for (const Caixa& c : bloco) {
                    conta();
                    operador.ultimoTexto.clear();
                    s.CodBarra = c.numero;
                    const bool segue = s.SetaItemPedido();
                    s.leitura().peso = c.peso;
                    const bool feita = segue && s.ProcessaLeituraCaixa().feita;
                    if (rede) m.viagensPorCaixa.push_back(conta());
                    if (feita)
                        ++gravadas;
                    else if (recusas++ < 5)
                        std::fprintf(stderr, "block: box %s not booked: %s\n",
                                     qUtf8Printable(c.numero),
                                     qUtf8Printable(operador.ultimoTexto.simplified()));
                }
            }
            concluiu = dono.conclui();
        }
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        if (!concluiu) std::fprintf(stderr, "block: block %d rolled back\n", b);
        m.ms.push_back(ms);
        m.caixas += static_cast<int>(bloco.size());
        m.gravadas += concluiu ? gravadas : 0;
        m.comandos += db::Query::contador() - antes;
        conta();
        m.viagens += viagens;
    }
    return m;
}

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
    std::unique_ptr<ProxyTcp> rede;
    definirInteracao(&operador);
    definirPerguntasExpedicao(&operador);
    try {
        Modulo::instancia().DBSync(QString::fromLatin1(kConexao));
        const int n = numeroDoAmbiente("BENCH_BLOCKS", 5);
        const int n2 = numeroDoAmbiente("BENCH_BLOCKS_2MS", 2);

        ListaRomaneios lista;
        lista.LeConfiguracoes();
        lista.AbrirEmpresas();
        lista.SelecionaEmpresa(1);
        lista.filtro.dataInicial = QDate::currentDate().addDays(-1);
        lista.filtro.dataFinal = QDate::currentDate();
        lista.AtualizaRomaneio();
        const int coluna =
            lista.Q_Romaneio().colunas().indexOf(QStringLiteral("sequencial_romaneio"));
        bool achou = false;
        for (int i = 0; i < lista.Q_Romaneio().quantidade() && !achou; ++i)
            if (lista.Q_Romaneio().valor(i, coluna).toDouble() == kRomaneio) {
                lista.Q_Romaneio().irPara(i);
                achou = true;
            }
        if (!achou) {
            std::fprintf(stderr,
                         "block: load 100001 is not in the list; was bench/box_road.sql "
                         "seeded?\n");
            return 1;
        }
        lista.RegistraInicioExpedicao();

        Medida perto;
        {
            SessaoDetalhe s(&lista);
            s.FormCreate();
            s.FormShow();
            // One block to warm up (statements prepared, caches filled), not counted.
            blocos(s, operador, 1, 0);
            perto = blocos(s, operador, n, kCaixasPorBloco);
        }
        const double caixasPerto = std::max(1, perto.caixas);
        std::printf(
            "blocks: blocks=%zu boxes=%d booked=%d median_ms=%.2f p95_ms=%.2f "
            "median_ms_per_box=%.2f statements_per_box=%.1f\n",
            perto.ms.size(), perto.caixas, perto.gravadas, percentil(perto.ms, 0.5),
            percentil(perto.ms, 0.95), percentil(perto.ms, 0.5) / kCaixasPorBloco,
            static_cast<double>(perto.comandos) / caixasPerto);

        rede = std::make_unique<ProxyTcp>(host, porta);
        rede->definirAtraso(kAtrasoPorSentido);
        if (!bench::reabrirPeloRelay(db, *rede, "block")) return 1;
        if (!sessaoDoHost(db, QStringLiteral("127.0.0.1:%1/%2").arg(rede->porta()).arg(banco),
                          usuario, senha))
            return 1;
        Modulo::instancia().DBSync(QString::fromLatin1(kConexao));
        Medida distante;
        {
            SessaoDetalhe s(&lista);
            s.FormCreate();
            s.FormShow();
            // One block to warm the new session up (its statements prepared), not counted.
            blocos(s, operador, 1, (n + 1) * kCaixasPorBloco, rede.get());
            distante = blocos(s, operador, n2, (n + 2) * kCaixasPorBloco, rede.get());
        }
        const double caixasLonge = std::max(1, distante.caixas);
        std::printf(
            "blocks at 2 ms: blocks=%zu boxes=%d booked=%d median_ms=%.2f "
            "median_ms_per_box=%.2f round_trips_per_box=%.2f (a box's own: median %.0f, "
            "max %.0f)\n",
            distante.ms.size(), distante.caixas, distante.gravadas, percentil(distante.ms, 0.5),
            percentil(distante.ms, 0.5) / kCaixasPorBloco,
            static_cast<double>(distante.viagens) / caixasLonge,
            percentil(distante.viagensPorCaixa, 0.5), percentil(distante.viagensPorCaixa, 1.0));
        std::printf(
            "block median_ms=%.2f statements_per_box=%.1f round_trips_per_box=%.2f "
            "median_ms_at_2ms=%.2f\n",
            percentil(perto.ms, 0.5), static_cast<double>(perto.comandos) / caixasPerto,
            static_cast<double>(distante.viagens) / caixasLonge, percentil(distante.ms, 0.5));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "block: %s\n", qUtf8Printable(db::textoDoErro(e)));
        return 1;
    }
    definirPerguntasExpedicao(nullptr);
    definirInteracao(nullptr);
    Modulo::instancia().LibExit();
    return 0;
}
