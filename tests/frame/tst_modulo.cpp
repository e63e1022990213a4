// The module's life cycle against a real server: the host's parameters taken over in DBSync,
// the language, the clock check of the modal opening and LibExit.

#include <QStyledItemDelegate>
#include <QTableView>
#include <QtTest>

#include "base/DataModuleLibrary.h"
#include "base/Formatacao.h"
#include "base/janelas/TF_Erro.h"
#include "db/Query.h"
#include "devices/CapturaPeso.h"
#include "loads/janelas/TF_ExpedicaoNovo.h"
#include "modulo/Modulo.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;

namespace {
// Compared word for word with what the module shows when the clocks disagree, so a change of
// wording there has to be made here too.
const QString kAvisoRelogio =
    QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

// Looks the connection up by name at each call, so it must already be registered, by
// `prepararModulo` or by `conectar`.
QSqlDatabase host() {
    return QSqlDatabase::database(QString::fromLatin1(BancoTeste::kConexaoHost));
}

// `ordem` goes into `n_value`, which decides the place of the parameter in `Params()`, not the
// order of insertion. The row must be written on the host's own session, because other sessions do
// not see it.
void deixarParametro(const QString& nome, int ordem, const QString& valor) {
    consultar(
        host(),
        QStringLiteral("insert into vorta.vorta_session (name, n_value, c_value) values (?, ?, ?)"),
        {nome, ordem, valor});
}
}  // namespace

// All slots work on the one module instance and the one `banco`, and Qt Test runs them in the
// order declared. A slot therefore sets up the session it needs and leaves the module usable for
// the next one.
class TstModulo : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;

    // Asked of the module at each call rather than kept, because `LibExit` and `carregar` take the
    // data module down and build it again within the run.
    TDatabase* database1() { return Modulo::instancia().dataModule()->Database1; }

private slots:
    void initTestCase() { banco = new BancoTeste; }
    // The module goes first: `LibExit` drops its database connection, which should not outlive the
    // `banco` it was opened against.
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }
    // Runs before each slot and each data row. An empty function removes the clock set by an
    // earlier test, even when a failed check made that test return early.
    void init() { Modulo::instancia().definirRelogioLocal({}); }

    void dbSyncTomaOsParametrosDoHostEOsConsome() {
        banco->prepararModulo(1, 2);
        // The arguments 1 and 2 come back as LANGUAGE and DEFAULT COMPANY. The lists are compared
        // item by item, so the order counts as well.
        const QStringList esperado = {
            QStringLiteral("SERVER NAME=") + banco->servidor(),
            QStringLiteral("USER NAME=EXPEDICAO_TESTE"),
            QStringLiteral("PASSWORD=teste-expedicao"),
            QStringLiteral("LANGUAGE=1"),
            QStringLiteral("DEFAULT COMPANY=2"),
        };
        QCOMPARE(database1()->Params(), esperado);
        // Counted on the host's session, the only one that can see these rows: zero here means
        // that DBSync deleted what it read.
        QCOMPARE(
            consultar(host(), QStringLiteral("select count(*) from vorta.vorta_session")).toInt(),
            0);

        // The prefix goes wherever it stands, as often as it stands; other rows are not ours.
        deixarParametro(QStringLiteral("*BDE*USER NAME"), 2, QStringLiteral("OPERADOR"));
        // Both marks are cut out, the leading one and the one inside the word, which leaves
        // LANGUAGE. Inserted second but with order 1, it must come before USER NAME, which has
        // order 2.
        deixarParametro(QStringLiteral("*BDE*LANG*BDE*UAGE"), 1, QStringLiteral("3"));
        // Holds the mark, but not at the start, so DBSync must neither take the row nor delete it.
        deixarParametro(QStringLiteral("OUTRO*BDE*"), 3, QStringLiteral("x"));
        Modulo::instancia().DBSync(QString::fromLatin1(BancoTeste::kConexaoHost));
        QCOMPARE(database1()->Params(),
                 (QStringList{QStringLiteral("LANGUAGE=3"), QStringLiteral("USER NAME=OPERADOR")}));
        QCOMPARE(Modulo::instancia().dataModule()->siLangDispatcher_Main->ActiveLanguage(), 3);
        QCOMPARE(consultar(host(),
                           QStringLiteral("select string_agg(name, ',') from vorta.vorta_session"))
                     .toString(),
                 QStringLiteral("OUTRO*BDE*"));

        // A second DBSync finds nothing left: no parameters, language 1.
        Modulo::instancia().DBSync(QString::fromLatin1(BancoTeste::kConexaoHost));
        // The new list replaces the old one instead of adding to it, and the OUTRO row still in
        // the table is again passed over.
        QVERIFY(database1()->Params().isEmpty());
        QCOMPARE(Modulo::instancia().dataModule()->siLangDispatcher_Main->ActiveLanguage(), 1);
    }

    void parametrosDoHostInvisiveisParaOutrasSessoes() {
        banco->prepararModulo();
        deixarParametro(QStringLiteral("*BDE*PASSWORD"), 1, QStringLiteral("segredo"));
        QSqlDatabase outra = banco->conectar(QStringLiteral("outra"));
        QCOMPARE(
            consultar(outra, QStringLiteral("select count(*) from vorta.vorta_session")).toInt(),
            0);
        // `returning 1` would yield a value for a deleted row; the null variant shows that the
        // other session cannot delete what it cannot see.
        QCOMPARE(consultar(outra, QStringLiteral("delete from vorta.vorta_session returning 1")),
                 QVariant());
        QCOMPARE(
            consultar(host(), QStringLiteral("select c_value from vorta.vorta_session")).toString(),
            QStringLiteral("segredo"));
        // Consumes the row left above, so that it does not turn up among the parameters of a later
        // test.
        Modulo::instancia().DBSync(QString::fromLatin1(BancoTeste::kConexaoHost));
    }

    // The language brings its own number and date formats: a weight written by hand, what a grid
    // shows by itself for a number and a date (in a window built before the language was set),
    // and the detail's idle weight figures. The rows run in order: each sets the language again
    // over the one before.
    void idioma_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("peso");
        QTest::addColumn<QString>("celulaNumero");
        QTest::addColumn<QString>("celulaData");
        QTest::addColumn<QString>("tara");
        QTest::newRow("português") << "1" << 1 << "Mensagem"
                                   << "4.749,900"
                                   << "4.749,9"
                                   << "01/01/2027 11:40"
                                   << "0,000";
        // Spanish leaves a four-digit whole part ungrouped, so 4749.9 has no thousands separator
        // here although the mask asks for one.
        QTest::newRow("espanhol") << "2" << 2 << "Mensaje"
                                  << "4749,900"
                                  << "4749,9"
                                  << "1/1/27 11:40"
                                  << "0,000";
        QTest::newRow("inglês") << "3" << 3 << "Message"
                                << "4,749.900"
                                << "4,749.9"
                                << "1/1/27 11:40 AM"
                                << "0.000";
        // Coming after English, this row shows that separators and date order are really set back:
        // 4,749.900 becomes 4.749,900 again.
        QTest::newRow("de volta ao português") << "1" << 1 << "Mensagem"
                                               << "4.749,900"
                                               << "4.749,9"
                                               << "01/01/2027 11:40"
                                               << "0,000";
        // A value that is not a number selects language 1; the letters are not read as a language
        // code.
        QTest::newRow("não numérico") << "EN" << 1 << "Mensagem"
                                      << "4.749,900"
                                      << "4.749,9"
                                      << "01/01/2027 11:40"
                                      << "0,000";
        QTest::newRow("vazio") << "" << 1 << "Mensagem"
                               << "4.749,900"
                               << "4.749,9"
                               << "01/01/2027 11:40"
                               << "0,000";
    }
    void idioma() {
        QFETCH(QString, valor);
        QFETCH(int, idioma);
        QFETCH(QString, titulo);
        QFETCH(QString, peso);
        QFETCH(QString, celulaNumero);
        QFETCH(QString, celulaData);
        QFETCH(QString, tara);
        QTableView grade;  // takes the formats in force before DBSync
        // This test does not call `prepararModulo`, so it opens the host's session itself before
        // leaving the parameter in it.
        banco->conectar(QString::fromLatin1(BancoTeste::kConexaoHost));
        deixarParametro(QStringLiteral("*BDE*LANGUAGE"), 1, valor);
        Modulo::instancia().DBSync(QString::fromLatin1(BancoTeste::kConexaoHost));
        QCOMPARE(Modulo::instancia().dataModule()->siLangDispatcher_Main->ActiveLanguage(), idioma);
        // Must exist before `Translate` opens its window, since it records the title by which the
        // language is recognised.
        InteracaoRoteirizada roteiro;
        Modulo::instancia().erro()->Translate(nullptr, QStringLiteral("x"));
        QCOMPARE(roteiro.janelas, QStringList{titulo});

        // In the mask the comma asks for grouping and the three zeros for exactly three decimals,
        // so 4749.9 gives 4.749,900 in Portuguese. The grid below uses no mask and gives 4.749,9.
        QCOMPARE(FormataNumero(4749.9, QStringLiteral(",0.000")), peso);
        QStyledItemDelegate delegado;
        // The delegate formats with the locale handed to it. Passing the grid's own locale shows
        // whether a widget built before DBSync has followed the change of language.
        QCOMPARE(delegado.displayText(4749.9, grade.locale()), celulaNumero);
        QCOMPARE(delegado.displayText(QDateTime(QDate(2027, 1, 1), QTime(11, 40)), grade.locale()),
                 celulaData);
        CapturaPeso captura;
        QCOMPARE(captura.visor.tara, tara);
    }

    void dbSyncComConexaoDesconhecidaFalha() {
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 Modulo::instancia().DBSync(QStringLiteral("nao-existe")));
        // Sets the module up again after the failed DBSync, so that later slots find a working
        // connection.
        banco->prepararModulo();
    }

    // The limit is inclusive and the same in both directions: 10800 seconds pass, 10801 do not.
    void limiteDosRelogios_data() {
        QTest::addColumn<qint64>("diferencaSegundos");
        QTest::addColumn<bool>("compativeis");
        QTest::newRow("iguais") << qint64(0) << true;
        QTest::newRow("servidor 3h adiante") << qint64(3 * 3600) << true;
        QTest::newRow("servidor 3h atrás") << qint64(-3 * 3600) << true;
        QTest::newRow("servidor 3h e 1s adiante") << qint64(3 * 3600 + 1) << false;
        QTest::newRow("servidor 3h e 1s atrás") << qint64(-3 * 3600 - 1) << false;
    }
    void limiteDosRelogios() {
        QFETCH(qint64, diferencaSegundos);
        QFETCH(bool, compativeis);
        // Late on the last day of the year, so three hours ahead is 01:30 on 1 January 2027.
        // Comparing times of day alone would see 21 hours and fail the row.
        const QDateTime local(QDate(2026, 12, 31), QTime(22, 30, 0));
        QCOMPARE(Modulo::relogiosCompativeis(local.addSecs(diferencaSegundos), local), compativeis);
    }

    // The accepted rows stay a minute inside the limit (10740 seconds), because the server's clock
    // runs on between the test's reading and the module's check.
    void aberturaModalVerificaORelogio_data() {
        QTest::addColumn<qint64>("localMenosServidor");
        QTest::addColumn<bool>("abre");
        QTest::newRow("local 2h59 adiante") << qint64(3 * 3600 - 60) << true;
        QTest::newRow("local 2h59 atrás") << qint64(-3 * 3600 + 60) << true;
        QTest::newRow("local 4h adiante") << qint64(4 * 3600) << false;
        QTest::newRow("local 4h atrás") << qint64(-4 * 3600) << false;
    }
    void aberturaModalVerificaORelogio() {
        QFETCH(qint64, localMenosServidor);
        QFETCH(bool, abre);
        banco->prepararModulo();
        // The local clock is derived from the server's own time, so the result does not depend on
        // how the test machine's clock is set.
        const QDateTime servidor =
            db::valorUnico(db::kDataBase, QStringLiteral("select localtimestamp")).toDateTime();
        // Captures by value, because the module keeps the function after this slot returns, until
        // `init` replaces it.
        Modulo::instancia().definirRelogioLocal(
            [=] { return servidor.addSecs(localMenosServidor); });
        InteracaoRoteirizada roteiro;
        QPointer<QWidget> vista;
        // Stands in for the operator: notes the window while it is alive and accepts it. The
        // `QPointer` turns null once the window is destroyed.
        roteiro.aoExibir = [&](QDialog& j) {
            vista = &j;
            return int(QDialog::Accepted);
        };
        Modulo::instancia().Ex_F_ExpedicaoNovo(true);
        if (abre) {
            QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Expedição")});
            QVERIFY(roteiro.mensagens.isEmpty());
        } else {
            // A refused opening shows no window at all, just the one warning.
            QVERIFY(roteiro.janelas.isEmpty());
            QCOMPARE(roteiro.textos(), QStringList{kAvisoRelogio});
            QCOMPARE(roteiro.mensagens.first().tipo, TipoMensagem::Aviso);
        }
        QVERIFY(vista.isNull());  // freed before returning, in both cases
        QVERIFY(!Modulo::instancia().F_ExpedicaoNovo());
    }

    void aberturaSemModalNaoVerificaORelogio() {
        banco->prepararModulo();
        // Two days off, far beyond the three hours, so the modal opening would be refused with
        // this clock.
        Modulo::instancia().definirRelogioLocal(
            [] { return QDateTime::currentDateTime().addDays(2); });
        InteracaoRoteirizada roteiro;
        Modulo::instancia().Ex_F_ExpedicaoNovo(false);
        // A `QPointer`, so that the destruction of the window by `LibExit` can be observed without
        // touching freed memory.
        QPointer<TF_ExpedicaoNovo> janela = Modulo::instancia().F_ExpedicaoNovo();
        QVERIFY(janela);
        QVERIFY(janela->isVisible());
        QCOMPARE(janela->windowTitle(), QStringLiteral("Expedição"));
        QVERIFY(roteiro.mensagens.isEmpty());
        // The window stays with the module until LibExit, which frees it with the singletons.
        Modulo::instancia().LibExit();
        QVERIFY(janela.isNull());
        QVERIFY(!Modulo::instancia().erro());
        QVERIFY(!DataModule_Library());
        QVERIFY_THROWS_EXCEPTION(std::exception, db::conexao(QString::fromLatin1(db::kDataBase)));
        // Loads the module again, so that the `LibExit` in `cleanupTestCase` finds it in place.
        Modulo::instancia().carregar();
    }
};

// Supplies `main` with the application object that the widgets need. The `.moc` include below is
// required because the `Q_OBJECT` class is declared in a source file.
QTEST_MAIN(TstModulo)
#include "tst_modulo.moc"
