// The built library as a host uses it: it exports exactly the three entry points, and loaded
// with dlopen it takes the host's connection, opens the shipping window and lets go at LibExit.

#include <dlfcn.h>

#include <QProcess>
#include <QtTest>

#include "support/BancoTeste.h"

namespace {
using Exportacao = void (*)(intptr_t, intptr_t, intptr_t);

QWidget* janelaVisivel(const QString& titulo) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == titulo) return w;
    return nullptr;
}
}  // namespace

class TstExports : public QObject {
    Q_OBJECT

private slots:
    void exportaExatamenteOsTresPontosDeEntrada() {
        QProcess nm;
        nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                        QStringLiteral(EXPEDICAO_LIB)});
        QVERIFY(nm.waitForFinished());
        QCOMPARE(nm.exitCode(), 0);
        QStringList funcoes;
        for (const QString& linha :
             QString::fromLatin1(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList partes = linha.split(' ', Qt::SkipEmptyParts);
            if (partes.size() == 3 && partes[1] != QLatin1String("A")) funcoes << partes[2];
        }
        funcoes.sort();
        QCOMPARE(funcoes,
                 (QStringList{QStringLiteral("DBSync"), QStringLiteral("Ex_F_ExpedicaoNovo"),
                              QStringLiteral("LibExit")}));
    }

    void hostCarregaAdotaAbreEEncerra() {
        BancoTeste banco;
        QSqlDatabase db = banco.conectar(QStringLiteral("ERP"));
        consultar(db, QStringLiteral("select vorta.set_nls_parameters()"));
        consultar(db, QStringLiteral("insert into vorta.vorta_session (name, n_value, c_value) "
                                     "values ('*BDE*LANGUAGE', 1, '3')"));

        void* lib = dlopen(EXPEDICAO_LIB, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(lib, dlerror());
        auto dbSync = reinterpret_cast<Exportacao>(dlsym(lib, "DBSync"));
        auto abrir = reinterpret_cast<Exportacao>(dlsym(lib, "Ex_F_ExpedicaoNovo"));
        auto sair = reinterpret_cast<Exportacao>(dlsym(lib, "LibExit"));
        QVERIFY(dbSync && abrir && sair);

        dbSync(0, reinterpret_cast<intptr_t>("ERP"), 0);
        QCOMPARE(consultar(db, QStringLiteral("select count(*) from vorta.vorta_session")).toInt(),
                 0);

        // Modeless: the call returns at once with the window shown (English, from LANGUAGE=3).
        abrir(0, 0x100, 0);  // only the low byte counts: this is "not modal"
        QTRY_VERIFY(janelaVisivel(QStringLiteral("Shipping")));

        // Modal: the call returns when the person closes the window.
        bool vista = false;
        QTimer::singleShot(200, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                vista = w->windowTitle() == QLatin1String("Shipping");
                w->close();
            }
        });
        abrir(0, 1, 0);
        QVERIFY(vista);

        sair(0, 0, 0);
        QTRY_VERIFY(!janelaVisivel(QStringLiteral("Shipping")));
        QVERIFY(db.isOpen());  // the host's connection is the host's
        QCOMPARE(consultar(db, QStringLiteral("select 1")).toInt(), 1);
    }
};

QTEST_MAIN(TstExports)
#include "tst_exports.moc"
