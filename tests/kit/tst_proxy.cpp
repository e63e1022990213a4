// The relay of the tests and benchmarks against the real server: round trips counted as the
// client's bursts (whatever the chunks and the latency), and data delivered intact and in order
// through a relay that delays every chunk.

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <chrono>

#include "support/BancoTeste.h"
#include "support/ProxyTcp.h"

namespace {

constexpr int kUmMilissegundoUs = 1000;

// A text of `n` letters, so that it stands in a string literal as it is.
QByteArray letras(qsizetype n) {
    QByteArray r(n, 'a');
    for (char& c : r) c = char('a' + QRandomGenerator::global()->bounded(26));
    return r;
}

// Runs one statement as plain text (no server-side preparation) and hashes every row it returns,
// columns in order; the row count goes to `linhas`.
QByteArray executar(QSqlDatabase& db, const QString& sql, int* linhas = nullptr) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql)) {
        qWarning("%s: %s", qUtf8Printable(sql.left(80)), qUtf8Printable(q.lastError().text()));
        return {};
    }
    QCryptographicHash h(QCryptographicHash::Sha256);
    int n = 0;
    while (q.next()) {
        ++n;
        for (int i = 0; i < q.record().count(); ++i) {
            h.addData(q.value(i).toString().toUtf8());
            h.addData(QByteArrayView("\t"));
        }
        h.addData(QByteArrayView("\n"));
    }
    if (linhas) *linhas = n;
    return h.result();
}

}  // namespace

class TstProxy : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;

private slots:
    void initTestCase() { banco = new BancoTeste; }
    void cleanupTestCase() { delete banco; }

    // One round trip per statement the client sends and waits for, however many chunks the
    // statement or its answer take and whatever the latency; idle time adds none.
    void viagens_data() {
        QTest::addColumn<QStringList>("comandos");
        QTest::addColumn<int>("esperado");
        QTest::addColumn<int>("atrasoUs");
        const QString grande =
            QStringLiteral("select length('%1')").arg(QString::fromLatin1(letras(1 << 20)));
        const QString resultadoGrande =
            QStringLiteral("select string_agg(md5(i::text), '') from generate_series(1, 100000) i");
        for (const int atraso : {0, kUmMilissegundoUs}) {
            const char* sufixo = atraso ? "1 ms each way" : "no latency";
            const auto linha = [&](const char* nome) -> QTestData& {
                return QTest::addRow("%s, %s", nome, sufixo);
            };
            linha("one statement") << QStringList{QStringLiteral("select 1")} << 1 << atraso;
            linha("five statements") << QStringList(5, QStringLiteral("select 1")) << 5 << atraso;
            linha("a 1 MiB statement, sent in many chunks") << QStringList{grande} << 1 << atraso;
            linha("a 3 MB answer in many chunks, then one more statement")
                << QStringList{resultadoGrande, QStringLiteral("select 2")} << 2 << atraso;
            linha("a transaction in one text, answered in several messages")
                << QStringList{QStringLiteral(
                       "begin; create temp table t (i int); insert into t values (1), (2); "
                       "select * from t; commit")}
                << 1 << atraso;
        }
    }
    void viagens() {
        QFETCH(QStringList, comandos);
        QFETCH(int, esperado);
        QFETCH(int, atrasoUs);
        ProxyTcp proxy(BancoTeste::host(), BancoTeste::porta());
        proxy.definirAtraso(std::chrono::microseconds(atrasoUs));
        QSqlDatabase db = banco->conectarPela(proxy.porta(), QStringLiteral("viagens"));
        proxy.zerarViagens();
        for (const QString& c : comandos) QVERIFY(!executar(db, c).isEmpty());
        QCOMPARE(proxy.viagens(), qint64(esperado));
        QTest::qWait(50);
        QCOMPARE(proxy.viagens(), qint64(esperado));
        db.close();
    }

    // Start-up and authentication count (the password exchange alone is three client turns);
    // every connection through the relay counts into the same figure until it is zeroed.
    void viagensDeVariasConexoes() {
        ProxyTcp proxy(BancoTeste::host(), BancoTeste::porta());
        QSqlDatabase a = banco->conectarPela(proxy.porta(), QStringLiteral("a"));
        QVERIFY(proxy.viagens() >= 3);
        QSqlDatabase b = banco->conectarPela(proxy.porta(), QStringLiteral("b"));
        proxy.zerarViagens();
        QCOMPARE(proxy.viagens(), qint64(0));
        for (int i = 0; i < 3; ++i) {
            executar(a, QStringLiteral("select 1"));
            executar(b, QStringLiteral("select 1"));
        }
        executar(b, QStringLiteral("select 1"));
        QCOMPARE(proxy.viagens(), qint64(7));
        a.close();
        b.close();
    }

    // Through a relay that delays every chunk, many chunks each way arrive whole and in order:
    // a 2 MB literal reaches the server as it was written, and a result of many chunks reads the
    // same as it does directly.
    void dadosIntactosComAtraso() {
        ProxyTcp proxy(BancoTeste::host(), BancoTeste::porta());
        proxy.definirAtraso(std::chrono::microseconds(kUmMilissegundoUs));
        QSqlDatabase atrasada = banco->conectarPela(proxy.porta(), QStringLiteral("atrasada"));
        QSqlDatabase direta = banco->conectar(QStringLiteral("direta"));

        const QByteArray texto = letras(2'000'000);
        QSqlQuery q(atrasada);
        QVERIFY(q.exec(QStringLiteral("select md5('%1')").arg(QString::fromLatin1(texto))));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toByteArray(),
                 QCryptographicHash::hash(texto, QCryptographicHash::Md5).toHex());

        const QString linhas = QStringLiteral(
            "select i, md5(i::text), repeat('x', i % 97) from generate_series(1, 60000) i "
            "order by i");
        int nDireta = 0, nAtrasada = 0;
        const QByteArray esperado = executar(direta, linhas, &nDireta);
        QCOMPARE(nDireta, 60000);
        QCOMPARE(executar(atrasada, linhas, &nAtrasada), esperado);
        QCOMPARE(nAtrasada, nDireta);
        atrasada.close();
        direta.close();
    }
};

QTEST_GUILESS_MAIN(TstProxy)
#include "tst_proxy.moc"
