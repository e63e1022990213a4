// Times the shipment report of 50 loads at the load-list benchmark's scale (bench/report.sql),
// from reading its data to the PDF file written, through the same logic and layout the report
// window uses, with both options on (shipping criteria and time lines), against the database
// named by PGHOST, PGPORT, PGDATABASE, PGUSER and PGPASSWORD. bench/run.sh seeds the volume and
// runs it. BENCH_N reports (10 by default) after one warm-up.
// Last line: "report median_ms=<m> pages=<n>" (<m> the median of the whole report, <n> the pages
// of one report).

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "Medicao.h"
#include "db/Query.h"
#include "loads/RelatorioExpedicao.h"
#include "loads/janelas/RelatorioExpedicaoLayout.h"

using namespace expedicao;
using bench::ambiente;
using bench::numeroDoAmbiente;
using bench::percentil;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("BENCH"));
    db.setHostName(ambiente("PGHOST", QStringLiteral("127.0.0.1")));
    db.setPort(ambiente("PGPORT", QStringLiteral("5432")).toInt());
    db.setDatabaseName(ambiente("PGDATABASE", QStringLiteral("expedicao_bench")));
    db.setUserName(ambiente("PGUSER", QStringLiteral("BENCH")));
    db.setPassword(qEnvironmentVariable("PGPASSWORD"));
    if (!db.open()) {
        std::fprintf(stderr, "report: %s\n", qUtf8Printable(db.lastError().text()));
        return 1;
    }
    const QString alias = QString::fromLatin1(db::kDataBase);
    db::registrarAlias(alias, QStringLiteral("BENCH"));

    // The 50 latest loads of plant 1 that the load list shows (the last 15 days).
    QStringList numeros;
    {
        db::Query q(alias, QStringLiteral("select sequencial_romaneio from vorta_ven.romaneio\n"
                                          " where codigo_empresa = 1 and situacao_romaneio <> 'C'\n"
                                          "   and data >= current_date - 15\n"
                                          " order by data desc, sequencial_romaneio limit 50"));
        q.exec();
        while (q.next()) numeros << q.value(0).toString();
    }
    const QString clausulaIn = numeros.join(QLatin1Char(','));

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("relatorio.pdf"));
    RegrasBandaItem regras;
    struct Medida {
        double leitura = 0, layout = 0, pdf = 0, total = 0;
        int paginas = 0, cargas = 0, itens = 0;
        quint64 comandos = 0;
        qint64 bytes = 0;
    };
    const auto uma = [&]() {
        Medida m;
        QElapsedTimer t;
        t.start();
        const quint64 antes = db::Query::contador();
        RelatorioExpedicao r;
        r.imprimeCriterio = true;
        r.imprimeLinhasObservacao = true;
        r.PreparaFiltros();
        const QList<RelatorioExpedicao::Carga> cargas = r.Le(clausulaIn);
        m.leitura = static_cast<double>(t.nsecsElapsed()) / 1e6;
        m.comandos = db::Query::contador() - antes;
        OpcoesLayoutExpedicao o;
        o.empresa = QStringLiteral("Empresa: FRIGORÍFICO SERRA DOURADA LTDA");
        o.legendaFamilia = r.pplblFamilia;
        o.legendaGrupo = r.pplblGrupo;
        o.imprimeCriterio = true;
        o.imprimeLinhasObservacao = true;
        o.usuario = QStringLiteral("BENCH");
        o.emissao = QDateTime::currentDateTime();
        const relatorio::Documento d = MontaRelatorioExpedicao(cargas, o, regras);
        m.layout = static_cast<double>(t.nsecsElapsed()) / 1e6 - m.leitura;
        {
            QPdfWriter pdf(arquivo);
            pdf.setResolution(300);
            m.paginas = d.imprimir(pdf);
        }
        m.total = static_cast<double>(t.nsecsElapsed()) / 1e6;
        m.pdf = m.total - m.leitura - m.layout;
        m.cargas = static_cast<int>(cargas.size());
        for (const auto& c : cargas) m.itens += static_cast<int>(c.itens.size());
        m.bytes = QFileInfo(arquivo).size();
        return m;
    };

    (void)uma();  // warm-up
    const int n = numeroDoAmbiente("BENCH_N", 10);
    std::vector<double> total, leitura, layout, pdf;
    Medida ultima;
    for (int i = 0; i < n; ++i) {
        ultima = uma();
        total.push_back(ultima.total);
        leitura.push_back(ultima.leitura);
        layout.push_back(ultima.layout);
        pdf.push_back(ultima.pdf);
    }
    std::printf("report of %d loads, %d items: statements=%llu pdf_bytes=%lld\n", ultima.cargas,
                ultima.itens, static_cast<unsigned long long>(ultima.comandos),
                static_cast<long long>(ultima.bytes));
    std::printf("read median_ms=%.1f layout median_ms=%.1f pdf median_ms=%.1f p95_ms=%.1f\n",
                percentil(leitura, 0.5), percentil(layout, 0.5), percentil(pdf, 0.5),
                percentil(total, 0.95));
    std::printf("report median_ms=%.1f pages=%d\n", percentil(total, 0.5), ultima.paginas);
    return 0;
}
