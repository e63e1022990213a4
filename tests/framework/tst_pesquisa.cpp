// The search dialogs against a real server: the statement built around the caller's query, the
// bound search value, sorting, hostile input, and the dialogs driven as the operator drives them.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include "base/ConsultaPesquisa.h"
#include "base/janelas/InteracaoQt.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "framework/PesquisaGlobal.h"
#include "modulo/Modulo.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;
using db::kDataBase;

// Tests the search code at two levels against four company rows that initTestCase inserts once:
// first the statement object by itself, then the dialogs that run such searches. In a dialog test
// the lambda in roteiro.aoExibir plays the operator while Open is running, and the value it
// returns becomes the dialog's outcome; what it saw goes into local lists that are compared after
// Open returns. The rows are shared by the whole run, so a test that changed them would upset the
// counts expected by later ones. The language test needs the shared dialogs alive, so it stands
// before the test that frees them.
Q_DECLARE_METATYPE(expedicao::OperadorPesquisa)
Q_DECLARE_METATYPE(expedicao::CaixaPesquisa)

namespace {
// Has no order by, so a test that compares a list of rows must sort first. The column order
// matters too: codigos() reads column 0, and the one-based result columns passed to Open (1, 2, 3)
// count along this list.
const QString kEmpresas =
    QStringLiteral("select codigo_empresa, razao_social, nome_fantasia from vorta_fis.empresa");

// The first column of every row, as text.
QStringList codigos(const ResultadoPesquisa& r) {
    QStringList c;
    for (const QVariantList& l : r.linhas) c << l.at(0).toString();
    return c;
}
// Reads the model rather than the database, so the result shows the rows in the order the dialog
// currently holds them. The column counts from 0, unlike the result columns given to Open.
QStringList colunaDoModelo(const TF_PesquisaBase& d, int coluna) {
    QStringList c;
    for (int r = 0; r < d.Modelo()->rowCount(); ++r)
        c << d.Modelo()->index(r, coluna).data().toString();
    return c;
}

// Each text tries to leave the place where a value belongs: by closing a string literal, by
// widening a LIKE, by closing a quoted name, or by a backslash before the quote. The last one
// would write 'x' into razao_social, which is the trace verificarIntacta() looks for.
const QStringList kHostis = {
    QStringLiteral("'; drop table vorta_fis.empresa; --"),
    QStringLiteral("%' or '1'='1"),
    QStringLiteral("\") or 1=1; delete from vorta_fis.empresa; --"),
    QStringLiteral("\\'; update vorta_fis.empresa set razao_social = 'x'; --"),
};
}  // namespace

class TstPesquisa : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;

    // Counts on the server, not through a dialog, so the check does not depend on the code under
    // test.
    int empresas() {
        return valor(QStringLiteral("select count(*) from vorta_fis.empresa")).toInt();
    }
    // The table is still there with its rows untouched.
    void verificarIntacta() {
        // to_regclass gives null for a missing table instead of raising an error, so a dropped
        // table shows up as a plain failed comparison. It comes first because the counts below
        // need the table. A failed QCOMPARE returns only from this helper; the calling test is
        // marked as failed but goes on.
        QCOMPARE(
            valor(QStringLiteral("select to_regclass('vorta_fis.empresa') is not null")).toBool(),
            true);
        QCOMPARE(empresas(), 4);
        // The row count alone would miss an update, so this looks for the value that the last text
        // of kHostis would have written.
        QCOMPARE(
            valor(QStringLiteral("select count(*) from vorta_fis.empresa where razao_social = 'x'"))
                .toInt(),
            0);
    }

private slots:
    void initTestCase() {
        banco = new BancoTeste;
        banco->prepararModulo();
        // The rows are picked so that results can be told apart: two names begin with "Frig" (1,
        // 2), two end with "Ltda" (1, 4) and one holds an apostrophe (3). Sorted by razao_social
        // the codes come out as 4, 3, 2, 1, the reverse of the code order, so a sort by the wrong
        // column is noticed.
        exec(QStringLiteral(
            "insert into vorta_fis.empresa (codigo_empresa, razao_social, nome_fantasia) values "
            "(1, 'Frigorífico Vale do Boi Ltda', 'Vale'), (2, 'Frigorífico Serra Azul S.A.', "
            "'Serra'), "
            "(3, 'Casa d''Agua Carnes', 'Agua'), (4, 'Boi Gordo Ltda', 'Gordo')"));
    }
    // Takes things down in the reverse order of initTestCase: the module is closed first, then the
    // test database object it was prepared from is deleted.
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }

    // --- statement building, against the server -----------------------------------------------

    void filtrar_data() {
        // The expected codes are listed in ascending order because filtrar() sorts by
        // codigo_empresa before comparing.
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<OperadorPesquisa>("operador");
        QTest::addColumn<CaixaPesquisa>("caixa");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperado");
        using O = OperadorPesquisa;
        using C = CaixaPesquisa;
        // The blanks around the text must be dropped and both sides put in upper case: " vale "
        // becomes VALE and finds only "Frigorífico Vale do Boi Ltda".
        QTest::newRow("contendo, maiúsculas")
            << "razao_social" << O::Contendo << C::Maiusculas << " vale " << QStringList{"1"};
        QTest::newRow("iniciado") << "razao_social" << O::Iniciado << C::Maiusculas << "frig"
                                  << QStringList{"1", "2"};
        QTest::newRow("finalizado")
            << "razao_social" << O::Finalizado << C::Maiusculas << "ltda" << QStringList{"1", "4"};
        QTest::newRow("minúsculas")
            << "nome_fantasia" << O::Contendo << C::Minusculas << "SERRA" << QStringList{"2"};
        // An empty list is the right answer here: nome_fantasia holds "Serra", and with Identico
        // the lower-case "serra" must not match it.
        QTest::newRow("idêntico distingue caixa")
            << "nome_fantasia" << O::Contendo << C::Identico << "serra" << QStringList{};
        QTest::newRow("idêntico") << "nome_fantasia" << O::Iniciado << C::Identico << "Ser"
                                  << QStringList{"2"};
        // The search value arrives as the text "2" while the column is a number, so the statement
        // has to make the two comparable.
        QTest::newRow("= em número")
            << "codigo_empresa" << O::Igual << C::Identico << "2" << QStringList{"2"};
        QTest::newRow("<> em número")
            << "codigo_empresa" << O::Diferente << C::Identico << "1" << QStringList{"2", "3", "4"};
        // With one-digit codes, text order and number order agree, which is why 3 and 4 are found.
        // As text, "10" would sort before "3", so a longer code added to the table could change
        // this result.
        QTest::newRow(">= como texto")
            << "codigo_empresa" << O::MaiorIgual << C::Maiusculas << "3" << QStringList{"3", "4"};
        // In upper case only AGUA comes before GORDO. GORDO itself is equal and stays out, and
        // SERRA and VALE come after, which leaves company 3.
        QTest::newRow("< como texto")
            << "nome_fantasia" << O::Menor << C::Maiusculas << "GORDO" << QStringList{"3"};
        QTest::newRow("aspas no texto")
            << "razao_social" << O::Contendo << C::Maiusculas << "d'agua" << QStringList{"3"};
        // The caller's spelling of a column may differ in case from the result's. PostgreSQL
        // compares quoted names exactly, so the statement has to quote razao_social as the result
        // spells it, not as it was typed here.
        QTest::newRow("nome em maiúsculas")
            << "RAZAO_SOCIAL" << O::Contendo << C::Maiusculas << "azul" << QStringList{"2"};
    }
    void filtrar() {
        QFETCH(QString, coluna);
        QFETCH(OperadorPesquisa, operador);
        QFETCH(CaixaPesquisa, caixa);
        QFETCH(QString, texto);
        QFETCH(QStringList, esperado);
        ConsultaPesquisa c;
        c.envolver(kEmpresas, ConsultaPesquisa::Forma::Simples);
        // Opened once before filtering, as in the other statement tests: filtrar and ordenar
        // accept only columns of the result, so the result's names must be known by then.
        c.abrir();
        QVERIFY(c.filtrar(coluna, operador, caixa, texto));
        QVERIFY(c.ordenar(QStringLiteral("codigo_empresa")));
        QCOMPARE(codigos(c.abrir()), esperado);
        // A new data row must not use a text that is also part of the statement, such as
        // "empresa", or this check fails although the value was bound properly.
        QVERIFY(!c.sql().contains(texto.trimmed()));  // the text only travels as a bind value
    }

    void linhasNosMarcadores() {
        ConsultaPesquisa c;
        c.envolver(kEmpresas, ConsultaPesquisa::Forma::Simples);
        c.abrir();
        QVERIFY(c.filtrar(QStringLiteral("razao_social"), OperadorPesquisa::Contendo,
                          CaixaPesquisa::Maiusculas, QStringLiteral("a")));
        QVERIFY(c.ordenar(QStringLiteral("razao_social")));
        // A second search and a second sort replace the first ones.
        QVERIFY(c.filtrar(QStringLiteral("nome_fantasia"), OperadorPesquisa::Igual,
                          CaixaPesquisa::Identico, QStringLiteral("Vale")));
        QVERIFY(c.ordenar(QStringLiteral("codigo_empresa")));
        // The marker comments stay in the statement and each clause takes the one line after its
        // marker. That is how a second search or sort finds the line to replace, so neither clause
        // appears twice.
        const QStringList esperado = {"SELECT * FROM (",
                                      kEmpresas,
                                      ") Q",
                                      "/* Clausula WHERE */",
                                      "WHERE \"nome_fantasia\" = :PESQUISA_VALOR",
                                      "/* Clausula ORDER BY */",
                                      "ORDER BY \"codigo_empresa\""};
        QCOMPARE(c.linhas(), esperado);
        // With Igual and Identico the value is bound exactly as typed, with no % around it and no
        // change of case. The key in binds() has no leading colon, unlike the name in the
        // statement.
        QCOMPARE(c.binds().value(QStringLiteral("PESQUISA_VALOR")).toString(),
                 QStringLiteral("Vale"));
        QCOMPARE(codigos(c.abrir()), QStringList{"1"});

        ConsultaPesquisa m;
        m.envolver(kEmpresas, ConsultaPesquisa::Forma::MultiplaSelecao);
        m.abrir();
        // The statement says SEL without quotes, and PostgreSQL folds unquoted names to lower
        // case, so the result calls the column "sel".
        QCOMPARE(m.colunas().first(), QStringLiteral("sel"));
        QVERIFY(m.filtrar(QStringLiteral("razao_social"), OperadorPesquisa::Iniciado,
                          CaixaPesquisa::Maiusculas, QStringLiteral("frig")));
        QVERIFY(m.ordenar(QStringLiteral("razao_social")));
        QCOMPARE(m.linhas().first(), QStringLiteral("SELECT 0 SEL, V.* FROM ("));
        // This form puts its own column beside V.*, so the sort names the column through the alias
        // V, where the simple form uses the bare quoted name.
        QCOMPARE(m.linhas().last(), QStringLiteral("ORDER BY V.\"razao_social\""));
        const ResultadoPesquisa r = m.abrir();
        QCOMPARE(r.linhas.size(), 2);
        // Index 2 is razao_social because sel takes index 0 and codigo_empresa index 1. "Serra
        // Azul" sorts before "Vale do Boi", so it is the first of the two rows.
        QCOMPARE(r.linhas.at(0).at(2).toString(), QStringLiteral("Frigorífico Serra Azul S.A."));
    }

    void linhasSemMarcadores() {
        // A statement without markers takes the condition before the sort marker, or at its end.
        ConsultaPesquisa c;
        c.definirLinhas({QStringLiteral("SELECT * FROM vorta_fis.empresa")});
        c.abrir();
        QVERIFY(c.filtrar(QStringLiteral("razao_social"), OperadorPesquisa::Contendo,
                          CaixaPesquisa::Maiusculas, QStringLiteral("boi")));
        QVERIFY(c.ordenar(QStringLiteral("razao_social")));
        // The second search arrives when the sort is already in place. Its condition must replace
        // the "boi" one and stay above the sort marker, since a WHERE after ORDER BY is not valid
        // SQL.
        QVERIFY(c.filtrar(QStringLiteral("razao_social"), OperadorPesquisa::Contendo,
                          CaixaPesquisa::Maiusculas, QStringLiteral("ltda")));
        QCOMPARE(c.linhas(),
                 (QStringList{"SELECT * FROM vorta_fis.empresa", "/* Clausula WHERE */",
                              "WHERE Upper(\"razao_social\"::text) LIKE :PESQUISA_VALOR",
                              "/* Clausula ORDER BY */", "ORDER BY \"razao_social\""}));
        // "ltda" leaves companies 1 and 4, and by name "Boi Gordo" comes before "Frigorífico
        // Vale", hence 4 and then 1.
        QCOMPARE(codigos(c.abrir()), (QStringList{"4", "1"}));

        // Markers inside the caller's own text are not taken for the dialog's.
        ConsultaPesquisa d;
        // The caller's query ends with the same two marker lines. If the condition went to those,
        // it would land inside the parentheses instead of after them.
        d.envolver(kEmpresas + QStringLiteral("\n/* Clausula WHERE */\n/* Clausula ORDER BY */"),
                   ConsultaPesquisa::Forma::Simples);
        d.abrir();
        QVERIFY(d.filtrar(QStringLiteral("codigo_empresa"), OperadorPesquisa::Igual,
                          CaixaPesquisa::Identico, QStringLiteral("3")));
        QVERIFY(d.ordenar(QStringLiteral("codigo_empresa")));
        QCOMPARE(codigos(d.abrir()), QStringList{"3"});
        // The distance of 2 is the dialog's own marker line plus the condition below it. A
        // condition that was not found would give -1 on the left and at least 1 on the right, so
        // the check cannot pass by accident.
        QCOMPARE(d.linhas().indexOf(QStringLiteral("WHERE \"codigo_empresa\" = :PESQUISA_VALOR")),
                 d.linhas().indexOf(QStringLiteral(") Q")) + 2);
    }

    void colunaForaDoResultadoRecusada() {
        ConsultaPesquisa c;
        c.envolver(kEmpresas, ConsultaPesquisa::Forma::Simples);
        c.abrir();
        const QString antes = c.sql();
        // cgc is simply not among the columns kEmpresas selects; the next two begin with a real
        // column name and go on with other text. A name must match a result column as a whole, so
        // a match on its beginning is not enough.
        for (const QString& coluna :
             {QStringLiteral("cgc"), QStringLiteral("razao_social; drop table vorta_fis.empresa"),
              QStringLiteral("razao_social\" desc, (select 1) --"), QString()}) {
            QVERIFY2(!c.ordenar(coluna), qPrintable(coluna));
            QVERIFY2(!c.filtrar(coluna, OperadorPesquisa::Igual, CaixaPesquisa::Identico,
                                QStringLiteral("1")),
                     qPrintable(coluna));
        }
        // A refused call must leave nothing behind: neither a half-written clause in the statement
        // nor a bound value without a placeholder.
        QCOMPARE(c.sql(), antes);
        QVERIFY(c.binds().isEmpty());

        // The order column a caller gives must be a column of its query too.
        InteracaoRoteirizada roteiro;
        TF_PesquisaGlobal5 d;
        QVariant r;
        QVERIFY_THROWS_EXCEPTION(
            db::ModuleError,
            d.Open(kEmpresas, 1, r, QStringLiteral("cgc; delete from vorta_fis.empresa")));
        // The error has to come before the dialog is shown, so the script must have seen no window
        // at all.
        QVERIFY(roteiro.janelas.isEmpty());
        verificarIntacta();
    }

    // These cases are pure text work and need no server. The trailing comment records the
    // direction of the last sort: ASC on the same column turns to DESC and back again, while a
    // different column starts at ASC and replaces the old clause.
    void ordenaPorColuna_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("esperado");
        const QString n = QStringLiteral("\"nome\"");
        QTest::newRow("sem where") << "select nome from t\n"
                                   << "select nome from t order by " + n + " ASC /* ORDER ASC */";
        QTest::newRow("com where") << "select nome from t where nome like :wordsearch\n"
                                   << "select nome from t where nome like :wordsearch order by " +
                                          n + " ASC /* ORDER ASC */";
        QTest::newRow("segundo clique inverte")
            << "select nome from t where x = 1 order by " + n + " ASC /* ORDER ASC */"
            << "select nome from t where x = 1 order by " + n + " DESC /* ORDER DESC */";
        QTest::newRow("terceiro clique volta")
            << "select nome from t order by " + n + " DESC /* ORDER DESC */"
            << "select nome from t order by " + n + " ASC /* ORDER ASC */";
        QTest::newRow("outra coluna")
            << "select nome from t order by \"id\" ASC /* ORDER ASC */"
            << "select nome from t order by " + n + " ASC /* ORDER ASC */";
    }
    void ordenaPorColuna() {
        QFETCH(QString, sql);
        QFETCH(QString, esperado);
        QCOMPARE(OrdenaPorColuna(sql, QStringLiteral("nome")), esperado);
    }

    // --- the dialogs ----------------------------------------------------------------------------

    void pesquisaGlobal() {
        InteracaoRoteirizada roteiro;
        TF_PesquisaGlobal d;
        d.Query = QStringLiteral(
            "select codigo_empresa, razao_social from vorta_fis.empresa\n"
            "where upper(razao_social) like :wordsearch\n");
        // Counts from 1, so 2 is razao_social, while TituloClicado(1) below counts from 0 and
        // means the same column.
        d.ResultField = 2;
        d.WordSearch = true;
        QStringList passos;
        roteiro.aoExibir = [&](QDialog&) {
            passos << QString::number(d.RowCount());  // an empty text lists every row
            d.IniciadoPor()->setChecked(true);
            // Trimmed and put in upper case, " frig " finds the two names that begin with it.
            d.Word_Search()->setText(QStringLiteral(" frig "));
            d.Pesquisar();
            passos << QString::number(d.RowCount());
            d.Conteudo()->setChecked(true);
            d.Word_Search()->setText(QStringLiteral("d'agua"));
            d.Pesquisar();
            passos << QString::number(d.RowCount());
            // An emptied text brings back all four rows, so the sorts that follow work on the full
            // list and not on the one row left by "d'agua".
            d.Word_Search()->clear();
            d.Pesquisar();
            d.TituloClicado(1);
            passos << colunaDoModelo(d, 0).join(',');
            d.TituloClicado(1);
            passos << colunaDoModelo(d, 0).join(',');
            // After the second click the codes stand as 1, 2, 3, 4, so row 2 is company 3, whose
            // razao_social Open must return.
            d.Grid()->setCurrentIndex(d.Modelo()->index(2, 0));
            return int(QDialog::Accepted);
        };
        QCOMPARE(d.Open().toString(), QStringLiteral("Casa d'Agua Carnes"));
        QCOMPARE(passos, (QStringList{"4", "2", "1", "4,3,2,1", "1,2,3,4"}));
        QVERIFY(d.SqlAtual().endsWith(QStringLiteral("DESC /* ORDER DESC */")));

        // A sort the server refuses: the message, and the previous statement again.
        d.Query = QStringLiteral(
            "select * from (select codigo_empresa, razao_social from vorta_fis.empresa "
            "order by codigo_empresa) x where upper(razao_social) like :wordsearch");
        roteiro.aoExibir = [&](QDialog&) {
            // The click builds a sorted statement that the server rejects. Afterwards SqlAtual()
            // must equal the caller's Query exactly and the four rows must be there again, so the
            // operator can carry on with the list.
            d.TituloClicado(1);
            passos = {d.SqlAtual(), QString::number(d.RowCount())};
            return int(QDialog::Rejected);
        };
        QVERIFY(d.Open().isNull());
        QCOMPARE(roteiro.textos(), QStringList{"Erro no filtro!"});
        QCOMPARE(passos, (QStringList{d.Query, "4"}));
        QCOMPARE(d.RowCount(), 0);  // closed when the dialog returns

        // Without the search panel the menu entry is off and the text does not search.
        d.Query = QStringLiteral(
            "select razao_social from vorta_fis.empresa where upper(razao_social) like "
            ":wordsearch");
        d.WordSearch = false;
        d.ResultField = 1;
        roteiro.aoExibir = [&](QDialog&) {
            d.Grid()->setCurrentIndex(d.Modelo()->index(0, 0));
            // The four rows show that :wordsearch still gets a value that matches everything when
            // the panel is off; the "0" in the second place is the disabled menu entry.
            passos = {QString::number(d.RowCount()),
                      QString::number(d.AcaoPesquisar()->isEnabled())};
            return int(QDialog::Accepted);
        };
        QVERIFY(!d.Open().isNull());
        QCOMPARE(passos, (QStringList{"4", "0"}));
    }

    // A search the logic asks for: its title, its values bound (kept through the operator's
    // searches and sorts, never written into the text), the chosen row's result column.
    void pesquisaPedida() {
        InteracaoRoteirizada roteiro;
        PedidoPesquisa pedido;
        pedido.titulo = QStringLiteral("Empresas");
        pedido.sql = QStringLiteral(
            "select codigo_empresa, razao_social from vorta_fis.empresa\n"
            "where codigo_empresa >= :MINIMO and nome_fantasia <> :FORA\n"
            "  and upper(razao_social) like :wordsearch\n");
        // MINIMO = 2 drops company 1. FORA is a text no nome_fantasia equals, so it excludes
        // nobody if it is bound as a value, and three rows remain.
        pedido.parametros = {{QStringLiteral("MINIMO"), 2}, {QStringLiteral("FORA"), kHostis[0]}};
        pedido.coluna = 2;
        QStringList passos;
        roteiro.aoExibir = [&](QDialog& d) {
            // The cast to a reference throws if the request opens another kind of dialog, so the
            // test cannot go on with the wrong window.
            auto& p = dynamic_cast<TF_PesquisaGlobal&>(d);
            passos << QString::number(p.RowCount());
            p.Word_Search()->setText(QStringLiteral("frig"));
            p.Pesquisar();
            passos << QString::number(p.RowCount());
            p.Word_Search()->clear();
            p.Pesquisar();
            p.TituloClicado(1);
            // The sort by name gives 4, 3, 2 and still leaves out company 1, which shows that
            // MINIMO survived two searches and a sort. Row 0 is then "Boi Gordo Ltda".
            passos << colunaDoModelo(p, 0).join(',');
            p.Grid()->setCurrentIndex(p.Modelo()->index(0, 0));
            return int(QDialog::Accepted);
        };
        const std::optional<QVariant> escolhido = InteracaoQt().pesquisar(pedido);
        QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Empresas")});
        QCOMPARE(passos, (QStringList{"3", "1", "4,3,2"}));
        QVERIFY(escolhido);
        QCOMPARE(escolhido->toString(), QStringLiteral("Boi Gordo Ltda"));
        roteiro.aoExibir = [](QDialog&) { return int(QDialog::Rejected); };
        // Cancelling gives an empty optional, which the caller can tell apart from a chosen row.
        QVERIFY(!InteracaoQt().pesquisar(pedido));
        verificarIntacta();
    }

    void entradaHostil() {
        InteracaoRoteirizada roteiro;
        for (const QString& hostil : kHostis) {
            // The whole-query dialog, in each of its modes.
            TF_PesquisaGlobal g;
            g.Query = QStringLiteral(
                "select razao_social from vorta_fis.empresa where upper(razao_social) like "
                ":wordsearch");
            for (QRadioButton* modo : {g.Conteudo(), g.IniciadoPor(), g.FinalizadoPor()}) {
                roteiro.aoExibir = [&](QDialog&) {
                    modo->setChecked(true);
                    g.Word_Search()->setText(hostil);
                    g.Pesquisar();
                    // Only an empty list leads to Rejected and so to the null result checked
                    // below; any row found makes the dialog count as accepted.
                    return g.RowCount() == 0 ? int(QDialog::Rejected) : int(QDialog::Accepted);
                };
                QVERIFY2(g.Open().isNull(), qPrintable(hostil));
            }
            // The wrapping dialogs, with every operator and case.
            TF_PesquisaGlobal2 d2;
            TF_PesquisaGlobal5 d5;
            TF_PesquisaMultiplaSelecao dm;
            for (TF_PesquisaColunas* d :
                 std::initializer_list<TF_PesquisaColunas*>{&d2, &d5, &dm}) {
                for (int op = 0; op < d->ComboBox2()->count(); ++op) {
                    for (QRadioButton* caixa : {d->Maiusculas(), d->Minusculas(), d->Identico()}) {
                        // Starts at -1 so that the comparison with 0 also fails if the dialog was
                        // never shown.
                        int linhas = -1;
                        roteiro.aoExibir = [&](QDialog&) {
                            d->ComboBox1()->setCurrentIndex(
                                d->ComboBox1()->findText(QStringLiteral("razao_social")));
                            d->ComboBox2()->setCurrentIndex(op);
                            caixa->setChecked(true);
                            d->Word_Search()->setText(hostil);
                            d->Pesquisar();
                            linhas = d->RowCount();
                            return int(QDialog::Rejected);
                        };
                        QVariant r;
                        // The three dialogs share a base for their controls, but their Open
                        // methods take different arguments and return different types, so each is
                        // called on its own object.
                        if (d == &d2) d2.Open(kEmpresas, 1, r);
                        if (d == &d5) d5.Open(kEmpresas, 1, r, QStringLiteral("razao_social"));
                        if (d == &dm) QVERIFY(!dm.Open(kEmpresas, 1).has_value());
                        // The names compared are the Portuguese labels. In another language the
                        // three worded ones would not match, and their row check would be skipped
                        // without a failure.
                        const QString op_ = d->ComboBox2()->itemText(op);
                        // Only "<>" and the text comparisons "<", ">" can match real names.
                        if (op_ == QLatin1String("Contendo") || op_ == QLatin1String("Iniciado") ||
                            op_ == QLatin1String("Finalizado") || op_ == QLatin1String("="))
                            QVERIFY2(linhas == 0, qPrintable(hostil + " / " + op_));
                        QVERIFY(r.isNull());
                    }
                }
            }
            // Checked once for each text, after all dialogs, modes and operators have used it.
            verificarIntacta();
        }
    }

    void global5EscolheLinhaUnica() {
        InteracaoRoteirizada roteiro;
        const QString sql = QStringLiteral(
            "select ctid::text as \"ROWID\", razao_social, codigo_empresa from vorta_fis.empresa");
        // Installs the script for one dialog. The inner lambda keeps references to the dialog and
        // the list, not copies, so both must live until Open has returned.
        auto buscarSerra = [&roteiro](TF_PesquisaColunas& dialogo, QStringList& registro) {
            roteiro.aoExibir = [&d = dialogo, &visto = registro](QDialog& janela) {
                // Counts whether the search itself accepted the dialog. The spy has to exist
                // before Pesquisar() runs, or the signal would be missed.
                QSignalSpy aceito(&janela, &QDialog::accepted);
                QStringList combo;
                for (int i = 0; i < d.ComboBox1()->count(); ++i)
                    combo << d.ComboBox1()->itemText(i);
                // When the first column is hidden the names are read from column 1, so the record
                // holds what the operator actually sees.
                visto << combo.join(',')
                      << colunaDoModelo(d, d.Grid()->isColumnHidden(0) ? 1 : 0).join(',');
                d.Word_Search()->setText(QStringLiteral("serra"));
                d.Pesquisar();
                visto << QString::number(aceito.count())
                      << QString::number(d.Grid()->isColumnHidden(0));
                return aceito.count() ? int(QDialog::Accepted) : int(QDialog::Rejected);
            };
        };
        QStringList visto5, visto2;
        TF_PesquisaGlobal5 d5;
        buscarSerra(d5, visto5);
        QVariant r;
        // The order column is given in upper case and must still be found. Column 3, counted from
        // 1, is codigo_empresa, so the only row that matches "serra" gives 2.
        QVERIFY(d5.Open(sql, 3, r, QStringLiteral("RAZAO_SOCIAL"), pgStyle::pgWordSearch, 3, 1));
        QCOMPARE(r.toInt(), 2);
        // The four entries are the columns offered for searching, without ROWID; the names in
        // sorted order; one acceptance caused by the search; and column 0 hidden.
        QCOMPARE(visto5, (QStringList{"razao_social,codigo_empresa",
                                      "Boi Gordo Ltda,Casa d'Agua Carnes,Frigorífico Serra Azul "
                                      "S.A.,Frigorífico Vale do Boi Ltda",
                                      "1", "1"}));

        TF_PesquisaGlobal2 d2;
        buscarSerra(d2, visto2);
        QVERIFY(!d2.Open(sql, 3, r, pgStyle::pgWordSearch, 1, 2));
        // r still held 2 from the dialog before, so this shows that a cancelled Open clears the
        // caller's variable.
        QVERIFY(r.isNull());
        QCOMPARE(visto2.at(0), QStringLiteral("ROWID,razao_social,codigo_empresa"));
        QCOMPARE(visto2.at(2), QStringLiteral("0"));  // one row found, still open
        QCOMPARE(d2.ComboBox2()->itemText(0), QStringLiteral("Contendo"));
        QCOMPARE(d5.ComboBox2()->itemText(0), QStringLiteral("Iniciado"));
    }

    void multiplaSelecao() {
        InteracaoRoteirizada roteiro;
        TF_PesquisaMultiplaSelecao d;
        QStringList combo;
        roteiro.aoExibir = [&](QDialog&) {
            for (int i = 0; i < d.ComboBox1()->count(); ++i) combo << d.ComboBox1()->itemText(i);
            d.DefinirSelecao(0, true);
            d.DefinirSelecao(2, true);
            d.Grid()->setCurrentIndex(d.Modelo()->index(1, 1));
            // Rows 0 and 2 were checked, so inverting leaves 1 and 3; unchecking 3 then leaves
            // only row 1. With the list ordered by codigo_empresa that is company 2, and its third
            // column is "Serra".
            d.InverterSelecao();  // 1 and 3 of 0..3
            d.DefinirSelecao(3, false);
            // The current row was set to 1 before the inversion, so changing check marks must not
            // move the operator's place in the grid.
            return d.Grid()->currentIndex().row() == 1 ? int(QDialog::Accepted)
                                                       : int(QDialog::Rejected);
        };
        std::optional<QStringList> r = d.Open(kEmpresas, 3, QStringLiteral("codigo_empresa"));
        // The check mark column is not offered as something to search by.
        QCOMPARE(combo, (QStringList{"codigo_empresa", "razao_social", "nome_fantasia"}));
        QVERIFY(r.has_value());
        QCOMPARE(*r, QStringList{"Serra"});

        roteiro.aoExibir = [&](QDialog&) {
            d.SelecionarTodos();
            d.DesmarcarTodos();
            return int(QDialog::Accepted);
        };
        // Accepting with nothing checked gives an empty list, which is different from the missing
        // value that a cancelled dialog returns.
        QCOMPARE(d.Open(kEmpresas, 1).value(), QStringList{});

        // A search that leaves one row returns it, checked or not.
        roteiro.aoExibir = [&](QDialog& janela) {
            d.ComboBox1()->setCurrentIndex(1);
            d.ComboBox2()->setCurrentIndex(2);  // "Contendo"
            d.Word_Search()->setText(QStringLiteral("gordo"));
            d.Pesquisar();
            // The search has already closed the dialog by itself, so the script passes on the
            // result it finds instead of choosing one.
            return janela.result();
        };
        QCOMPARE(d.Open(kEmpresas, 1).value(), QStringList{"4"});

        roteiro.aoExibir = [&](QDialog&) {
            d.SelecionarTodos();
            return int(QDialog::Rejected);
        };
        // The check marks are dropped when the operator cancels, even with every row checked.
        QVERIFY(!d.Open(kEmpresas, 1).has_value());
    }

    void teclado() {
        // The real keys, on a shown window.
        InteracaoRoteirizada roteiro;
        TF_PesquisaGlobal2 d;
        roteiro.aoExibir = [&](QDialog& janela) {
            janela.show();
            // QVERIFY returns without a value and so cannot be used in a lambda that returns int.
            // Each step that fails gives its own negative number instead, and since none of them
            // equals Accepted, Open then reports no choice.
            if (!QTest::qWaitForWindowExposed(&janela)) return -1;
            QTest::keyClicks(d.Grid(),
                             QStringLiteral("azul"));  // typing in the grid goes to the text
            if (d.Word_Search()->text() != QLatin1String("azul") || !d.BotaoPesquisa()->isEnabled())
                return -2;
            QTest::keyClick(d.Word_Search(), Qt::Key_Return);
            // Return in the text field only searches: one row is left and the window must stay
            // open. Return in the grid is what accepts that row and closes it.
            if (d.RowCount() != 1 || !janela.isVisible()) return -3;
            QTest::keyClick(d.Grid(), Qt::Key_Return);
            return janela.isVisible() ? -4 : janela.result();
        };
        QVariant r;
        QVERIFY(d.Open(kEmpresas, 2, r, pgStyle::pgWordSearch, 1, 2));
        QCOMPARE(r.toString(), QStringLiteral("Frigorífico Serra Azul S.A."));

        roteiro.aoExibir = [&](QDialog& janela) {
            janela.show();
            if (!QTest::qWaitForWindowExposed(&janela)) return -1;
            QTest::keyClick(d.Grid(), Qt::Key_Escape);
            return janela.isVisible() ? -4 : janela.result();
        };
        // The same dialog is opened again after an accepted run; Escape must give neither the old
        // result nor the old value in r.
        QVERIFY(!d.Open(kEmpresas, 2, r));
        QVERIFY(r.isNull());
    }

    // The shared dialogs are built when the module loads, before DBSync sets the language:
    // they take the language DBSync sets (and a later one) all the same.
    void instanciasNoIdiomaDoDbSync_data() {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QStringList>("esperado");
        // title, OK, cancel, word-search button, first mode; column dialog's button, first
        // operator, case box; the report dialog's button
        QTest::newRow("espanhol") << 2 << QStringList{"Búsqueda",    "&OK",         "&Cancelar",
                                                      "&Buscar",     "Contenido",   "&Buscar",
                                                      "Conteniendo", "&Mayúsculas", "&Localizar"};
        QTest::newRow("inglês") << 3 << QStringList{"Search",     "&OK",         "&Cancel",
                                                    "&Search",    "Contains",    "&Search",
                                                    "Containing", "&Upper case", "&Find"};
        // The rows run in this order, so the last one both tests a return to the first language
        // and leaves the dialogs in Portuguese for whatever runs afterwards.
        QTest::newRow("português de volta")
            << 1 << QStringList{"Pesquisa",   "&OK",      "&Cancela",    "&Pesquisar", "Conteúdo",
                                "&Pesquisar", "Contendo", "&Maiúsculas", "&Localizar"};
    }
    void instanciasNoIdiomaDoDbSync() {
        QFETCH(int, idioma);
        QFETCH(QStringList, esperado);
        // Needs the shared dialogs to exist already, since the point is that windows built earlier
        // still change their texts.
        QVERIFY(F_PesquisaGlobal() && F_PesquisaGlobal2() && F_PesquisaGlobal5Report());
        QSqlDatabase host = QSqlDatabase::database(QString::fromLatin1(BancoTeste::kConexaoHost));
        // The language goes through the host's session table, and DBSync is then given the name of
        // that same connection. The insert must come first for DBSync to find the value.
        consultar(host,
                  QStringLiteral("insert into vorta.vorta_session (name, n_value, c_value) values "
                                 "('*BDE*LANGUAGE', 1, ?)"),
                  {QString::number(idioma)});
        Modulo::instancia().DBSync(QString::fromLatin1(BancoTeste::kConexaoHost));
        // A lambda, because QTRY_COMPARE evaluates it again at each attempt; a list built once
        // would keep the old texts.
        auto textos = [] {
            TF_PesquisaGlobal* g = F_PesquisaGlobal();
            TF_PesquisaGlobal2* g2 = F_PesquisaGlobal2();
            return QStringList{g->windowTitle(),
                               g->AcaoOK()->text(),
                               g->AcaoCancela()->text(),
                               g->AcaoPesquisar()->text(),
                               g->Conteudo()->text(),
                               g2->BotaoPesquisa()->text(),
                               g2->ComboBox2()->itemText(0),
                               g2->Maiusculas()->text(),
                               F_PesquisaGlobal5Report()->BotaoPesquisa()->text()};
        };
        // The change reaches the windows through the event loop, before any of them can open.
        QTRY_COMPARE(textos(), esperado);
    }

    void instanciasCompartilhadas() {
        criarPesquisasGlobais();
        TF_PesquisaGlobal* g = F_PesquisaGlobal();
        QVERIFY(g && F_PesquisaGlobal2() && F_PesquisaGlobal5() && F_PesquisaGlobal5Report());
        // The two are separate objects, so a setting made on one does not show up in the other.
        QVERIFY(static_cast<QObject*>(F_PesquisaGlobal5()) != F_PesquisaGlobal5Report());
        criarPesquisasGlobais();
        QCOMPARE(F_PesquisaGlobal(), g);  // created once
        // QPointer turns null only when the object is destroyed, so this tells a real deletion
        // from a pointer that was merely reset. After the release g must not be used again.
        QPointer<QObject> vigia(g);
        liberarPesquisasGlobais();
        QVERIFY(!F_PesquisaGlobal() && !F_PesquisaGlobal2() && !F_PesquisaGlobal5() &&
                !F_PesquisaGlobal5Report());
        QVERIFY(vigia.isNull());
    }
};

QTEST_MAIN(TstPesquisa)
#include "tst_pesquisa.moc"
