// The filter builder against a real server: conditions made of the list's own columns, fixed
// operators and bound values (hostile text included), the ordering, the statements the server
// runs with the list's own parameters, and "&Filtro" on the stoppage-reason list.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include "base/ConsultaPesquisa.h"
#include "base/DataSetEdicao.h"
#include "base/FiltroGlobal.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "framework/TF_FiltroGlobal.h"
#include "loads/janelas/MotivoParalisacao.h"
#include "modulo/Modulo.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;

namespace {

// A list of every column type the builder tells apart, with the characters that patterns and
// quotes must not misread.
const QString kValores = QStringLiteral(
    "SELECT * FROM (VALUES\n"
    "  (1, 'BALANCA', date '2026-01-05', timestamp '2026-01-05 10:30', 10.5),\n"
    "  (2, 'CAMARA 50%', date '2026-02-10', timestamp '2026-02-10 00:00', 20),\n"
    "  (3, 'O''BRIEN', date '2026-03-15', timestamp '2026-03-15 23:59', 30.25),\n"
    "  (4, 'A_B\\C', null, null, null),\n"
    "  (5, 'CAMARA 500', date '2026-02-11', timestamp '2026-02-11 08:00', 12)\n"
    ") v(codigo, nome, dia, momento, peso)\n"
    "/* Clausula ORDER BY */\n"
    "ORDER BY codigo");

// Fixed start of the message for a refused criterion. The reason follows it, either the server's
// text or the builder's own, so tests compare the start or append the expected reason.
const QString kErroFiltro =
    QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r");
const QString kDataInvalida = QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
// Would end a quoted literal and start a second statement if it were ever written into the SQL. As
// a bound value it is just an odd description.
const QString kDrop = QStringLiteral("'; drop table vorta_pcp.motivo_paralisacao; --");

// Runs the built statement with its binds and returns the first column, which is codigo in the
// fixture list. The server's order is kept, so comparisons also check the ordering.
QList<int> codigos(const ComandoFiltro& c) {
    QList<int> r;
    for (const QVariantList& l : executarPesquisa(c.sql, c.binds).linhas) r << l.at(0).toInt();
    return r;
}

// Reads column 1 of the loaded dataset, the description in the stoppage-reason list, without
// running the query again. It therefore shows whether the list was reloaded.
QStringList descricoes(const DataSetEdicao& d) {
    QStringList r;
    for (int i = 0; i < d.quantidade(); ++i) r << d.valor(i, 1).toString();
    return r;
}

// Keyboard shortcuts are delivered to the active window, so being visible is not enough. Returns
// false if activation does not happen within the wait.
bool exibirAtiva(QWidget& w) {
    w.show();
    w.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; });
}

// A failed QVERIFY here leaves just this helper: the test is marked as failed, but the caller
// carries on.
void duploClique(QListWidget* lista, const QString& texto) {
    const QList<QListWidgetItem*> itens = lista->findItems(texto, Qt::MatchExactly);
    QVERIFY(!itens.isEmpty());
    // The item may lie outside the visible part or not be laid out yet, and then its rectangle
    // gives no point to click. Hence the scroll and the wait for a valid rectangle.
    lista->scrollToItem(itens.first());
    QVERIFY(QTest::qWaitFor([&] { return lista->visualItemRect(itens.first()).isValid(); }));
    const QRect r = lista->visualItemRect(itens.first());
    // Item views take mouse events on their viewport, and visualItemRect is in viewport
    // coordinates. The single click comes first, as with a real mouse.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace

// Most slots build a FiltroGlobal over the VALUES list, which needs no table, and read its
// statement and binds. The last two work on the real motivo_paralisacao table through its list
// window. InteracaoRoteirizada answers the prompts from a queue and records messages and windows,
// so the order in which answers are queued has to match the order of the prompts.
class TstFiltro : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    // A connection of its own, so that counts do not come through the one the filter statements
    // use.
    QSqlDatabase observador;

    int contarMotivos() {
        return consultar(observador,
                         QStringLiteral("select count(*) from vorta_pcp.motivo_paralisacao"))
            .toInt();
    }
    // The builder over the fixture list.
    void preparar(FiltroGlobal& f, DataSetEdicao& lista, const QString& sql = kValores) {
        // The dataset and the builder receive the same text. The list is not opened, so the
        // builder works out the columns from the statement. Parameters the statement uses have to
        // be set on the list beforehand.
        lista.setSql(sql);
        f.Preparar(lista, sql);
    }

private slots:
    void initTestCase() {
        banco = new BancoTeste;
        banco->prepararModulo();
        observador = banco->conectar(QStringLiteral("OBSERVADOR"));
    }
    void cleanupTestCase() {
        // The observer is closed and the module shut down before the fixture that opened both is
        // deleted.
        observador.close();
        Modulo::instancia().LibExit();
        delete banco;
    }
    void init() {
        // Runs before each test function and each data row, so tests may add reasons (904, 905)
        // without affecting one another. The fixed ids 901 to 903 make the descending order
        // predictable.
        banco->admin(QStringLiteral("delete from vorta_pcp.motivo_paralisacao"));
        banco->admin(QStringLiteral(
            "insert into vorta_pcp.motivo_paralisacao (id_motivo_paralisacao, descricao_motivo, "
            "observacao) values (901, 'BALANCA', null), (902, 'AGUARDANDO CAMINHAO', 'portaria'), "
            "(903, 'CAMARA', null)"));
    }

    // Each operator on each kind of column: the value the operator types is bound as the column's
    // type, never written into the statement, and the server gives the rows it means.
    void condicaoPorOperador_data() {
        // An empty memo means the displayed text is not checked for that row; the expected codes
        // always are.
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<int>("operador");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QList<int>>("esperados");
        using O = OperadorFiltro;
        // The operator travels through the data table as an int and is cast back before Compara.
        auto op = [](O o) { return static_cast<int>(o); };
        QTest::newRow("texto =") << "nome" << op(O::Igual) << QStringList{"BALANCA"}
                                 << " \"nome\" = 'BALANCA'" << QList<int>{1};
        QTest::newRow("numero <>") << "codigo" << op(O::Diferente) << QStringList{"1"}
                                   << " \"codigo\" <> '1'" << QList<int>{2, 3, 4, 5};
        // The decimal comma is read as a point: 10.5 and 12 are below 12.5. Code 4 has a null
        // weight, and null satisfies no comparison.
        QTest::newRow("numero < virgula decimal")
            << "peso" << op(O::Menor) << QStringList{"12,5"} << QString() << QList<int>{1, 5};
        // Surrounding blanks are dropped before the number is read, and the weight of exactly 20
        // stays out.
        QTest::newRow("numero >") << "peso" << op(O::Maior) << QStringList{" 20 "} << QString()
                                  << QList<int>{3};
        // Day first: up to 10 February gives codes 1 and 2. Read month first it would be 2 October
        // and would let in codes 3 and 5 too.
        QTest::newRow("data <=") << "dia" << op(O::MenorIgual) << QStringList{"10/02/2026"}
                                 << " \"dia\" <= '10/02/2026'" << QList<int>{1, 2};
        // One-digit day and month are accepted, so 5/1/2026 is 5 January.
        QTest::newRow("data d/m") << "dia" << op(O::Igual) << QStringList{"5/1/2026"} << QString()
                                  << QList<int>{1};
        // A date without a time means midnight on a timestamp column, so code 2, stamped 10/02 at
        // 00:00, is included by >=.
        QTest::newRow("data e hora >= meia-noite")
            << "momento" << op(O::MaiorIgual) << QStringList{"10/02/2026"} << QString()
            << QList<int>{2, 3, 5};
        QTest::newRow("iniciado por, aparado")
            << "nome" << op(O::IniciadoPor) << QStringList{"  CAM "} << " \"nome\" like 'CAM%'"
            << QList<int>{2, 5};
        // The percent sign typed is a character to find, not a wildcard. As a wildcard it would
        // also match CAMARA 500. The memo shows it unescaped, since it is text for the operator
        // and not the SQL that runs.
        QTest::newRow("contendo % literal") << "nome" << op(O::Contendo) << QStringList{"50%"}
                                            << " \"nome\" like '%50%%'" << QList<int>{2};
        // An unescaped underscore stands for any one character in LIKE and would match all five
        // names.
        QTest::newRow("contendo _ literal")
            << "nome" << op(O::Contendo) << QStringList{"_"} << QString() << QList<int>{4};
        // The backslash is LIKE's default escape character, so it has to be escaped itself to
        // match the one in A_B\C.
        QTest::newRow("finalizado por \\ literal")
            << "nome" << op(O::FinalizadoPor) << QStringList{"B\\C"} << QString() << QList<int>{4};
        // LIKE works on text, so the number has to be compared in its text form; an integer column
        // has no LIKE of its own.
        QTest::newRow("padrao em coluna numerica")
            << "codigo" << op(O::Contendo) << QStringList{"5"} << QString() << QList<int>{5};
        // The memo shows the inner quote undoubled. That would be broken SQL, which is harmless
        // because the memo is for display and the value is bound.
        QTest::newRow("aspas no valor") << "nome" << op(O::Igual) << QStringList{"O'BRIEN"}
                                        << " \"nome\" = 'O'BRIEN'" << QList<int>{3};
        QTest::newRow("valor hostil")
            << "nome" << op(O::Igual) << QStringList{kDrop} << QString() << QList<int>{};
        // Both ends belong to the range, and two prompts supply them in this order.
        QTest::newRow("periodo de datas")
            << "dia" << op(O::Periodo) << QStringList{"01/02/2026", "28/02/2026"}
            << " \"dia\" BETWEEN '01/02/2026' AND '28/02/2026'" << QList<int>{2, 5};
        // 12 is the upper end and code 5 weighs exactly 12, so the end counts; 10.5 lies inside.
        QTest::newRow("periodo de numeros")
            << "peso" << op(O::Periodo) << QStringList{"10", "12"} << QString() << QList<int>{1, 5};
        // A fraction against a whole-number column compares as numbers.
        QTest::newRow("inteiro > fração") << "codigo" << op(O::Maior) << QStringList{"2.5"}
                                          << " \"codigo\" > '2.5'" << QList<int>{3, 4, 5};
        // 2.5 must not be rounded to fit the integer column: as 3 it would let code 3 in.
        QTest::newRow("inteiro <= fração com vírgula")
            << "codigo" << op(O::MenorIgual) << QStringList{"2,5"} << QString() << QList<int>{1, 2};
        // The ends are used as typed, not swapped: BETWEEN 1.5 AND -3 is empty, while the reversed
        // range would have returned code 1.
        QTest::newRow("periodo de frações num inteiro")
            << "codigo" << op(O::Periodo) << QStringList{"1.5", "-3"} << QString() << QList<int>{};
    }
    void condicaoPorOperador() {
        QFETCH(QString, coluna);
        QFETCH(int, operador);
        QFETCH(QStringList, valores);
        QFETCH(QString, memo);
        QFETCH(QList<int>, esperados);
        InteracaoRoteirizada roteiro;
        // One scripted answer for each prompt, two for a range.
        for (const QString& v : valores) roteiro.valores << v;
        DataSetEdicao lista;
        FiltroGlobal f;
        preparar(f, lista);

        QVERIFY(f.Compara(coluna, static_cast<OperadorFiltro>(operador)));
        // An empty queue proves that the expected number of prompts was shown.
        QVERIFY(roteiro.valores.isEmpty());
        if (!memo.isEmpty()) QCOMPARE(f.TextoMemo(), memo);
        // OK checks the criterion against the server and fills Resultado, so Resultado is read
        // after it.
        QVERIFY(f.OK());
        QVERIFY(roteiro.mensagens.isEmpty());
        QCOMPARE(codigos(f.Resultado()), esperados);
        // What the operator typed is only ever a bound value.
        const QString filtro = f.Resultado().sql.mid(kValores.size());
        // The cut leaves the last few characters of the list and all of the filter. Values of one
        // or two characters are skipped because they can occur there by chance, as the 1 of
        // FILTRO_1 does.
        for (const QString& v : valores)
            if (v.trimmed().size() > 2) QVERIFY2(!filtro.contains(v.trimmed()), qPrintable(v));
        // Together with the check above: the value is absent from the text, so it must be among
        // the binds.
        QVERIFY(!f.Resultado().binds.isEmpty());
    }

    // The titles of the prompts, and what is refused before anything is appended.
    void promptsERecusas() {
        InteracaoRoteirizada roteiro;
        DataSetEdicao lista;
        FiltroGlobal f;
        preparar(f, lista);
        using O = OperadorFiltro;

        // The titles are the only thing that tells the operator which comparison is being asked
        // for, so each operator is tied to its own wording.
        const QList<QPair<O, QString>> titulos = {{O::Igual, "Valor igual a"},
                                                  {O::Diferente, "Diferente de"},
                                                  {O::Menor, "Menor que"},
                                                  {O::Maior, "Maior que"},
                                                  {O::MenorIgual, "Menor ou igual a"},
                                                  {O::MaiorIgual, "Maior ou igual a"},
                                                  {O::IniciadoPor, "Iniciado por"},
                                                  {O::Contendo, "Contendo"},
                                                  {O::FinalizadoPor, "Finalizado por"}};
        for (const auto& [o, titulo] : titulos) {
            roteiro.valores = {QString()};  // left empty: nothing appended
            QVERIFY(!f.Compara(QStringLiteral("nome"), o));
            // takeLast also empties the record, which the exact comparison after the loop relies
            // on.
            QCOMPARE(roteiro.valoresPedidos.takeLast(), titulo);
        }
        // No answer at all, as opposed to the empty text above. The range then stops after its
        // first prompt and does not ask for the final value.
        roteiro.valores = {std::nullopt};
        QVERIFY(!f.Compara(QStringLiteral("dia"), O::Periodo));
        QCOMPARE(roteiro.valoresPedidos, QStringList{"Valor Inicial"});
        QVERIFY(f.Criterio().isEmpty());

        // Dates that do not read, in a single value or either end of a range.
        roteiro.valoresPedidos.clear();
        // A day that does not exist, the year-first form, and a range whose second end is wrong
        // although the first is fine. Each gives the same message and leaves the criterion empty.
        for (const QStringList& v : {QStringList{"31/02/2026"}, QStringList{"2026-01-05"},
                                     QStringList{"01/02/2026", "ontem"}}) {
            roteiro.valores.clear();
            for (const QString& s : v) roteiro.valores << s;
            QVERIFY(!f.Compara(QStringLiteral("momento"), v.size() == 2 ? O::Periodo : O::Igual));
            // takeFirst removes the message, so the count of two further down covers just the
            // calls without a column.
            QCOMPARE(roteiro.mensagens.takeFirst().texto, kDataInvalida);
        }
        QVERIFY(f.Criterio().isEmpty());

        // No column chosen: nothing asked.
        roteiro.valoresPedidos.clear();
        QVERIFY(!f.Compara(QString(), O::Igual));
        QVERIFY(!f.Compara(QString(), O::Periodo));
        QCOMPARE(roteiro.mensagens.size(), 2);
        for (const auto& m : roteiro.mensagens)
            QCOMPARE(m.texto, QStringLiteral("Selecione um campo disponível!"));
        // The pattern operators behave differently from = and a range here: they throw a
        // ModuleError instead of showing a message and returning false. A caller has to handle
        // both.
        try {
            f.Compara(QString(), O::Contendo);
            QFAIL("a pattern without a column must fail");
        } catch (const db::ModuleError& e) {
            QCOMPARE(e.texto(), QStringLiteral("Nenhum campo foi selecionado !"));
        }
        // A name that is not one of the list's columns is no column at all.
        QVERIFY(!f.Compara(QStringLiteral("nome\" or 1=1 --"), O::Igual));
        // No prompt was recorded in any of these calls, so the column is checked before a value is
        // asked for.
        QVERIFY(roteiro.valoresPedidos.isEmpty());
        QVERIFY(f.Criterio().isEmpty());
    }

    // Connectors and parentheses group as written; "&Limpar" and "&Restaurar" act on the terms; a
    // combination the server refuses keeps the error and gives no statement.
    void conectoresERecusaDoServidor() {
        InteracaoRoteirizada roteiro;
        DataSetEdicao lista;
        FiltroGlobal f;
        preparar(f, lista);
        const CriterioFiltro inicial = {
            TermoFiltro::comparacao(QStringLiteral("codigo"), OperadorFiltro::Igual, "4")};
        // DefinirCriterio also sets what Restaurar goes back to. Limpar empties the terms but not
        // that starting point.
        f.DefinirCriterio(inicial);
        f.Limpar();
        QVERIFY(f.Criterio().isEmpty());

        // Consumed in this order by the three Compara calls below; the connectors ask for nothing.
        roteiro.valores = {QStringLiteral("BALANCA"), QStringLiteral("3"), QStringLiteral("11")};
        f.Conecta(TipoTermo::AbreParentese);
        QVERIFY(f.Compara(QStringLiteral("nome"), OperadorFiltro::Igual));
        f.Conecta(TipoTermo::Ou);
        QVERIFY(f.Compara(QStringLiteral("codigo"), OperadorFiltro::Igual));
        f.Conecta(TipoTermo::FechaParentese);
        f.Conecta(TipoTermo::E);
        QVERIFY(f.Compara(QStringLiteral("peso"), OperadorFiltro::Maior));
        QCOMPARE(f.TextoMemo(), QStringLiteral(" (  \"nome\" = 'BALANCA' OR  \"codigo\" = '3' ) "
                                               " AND  \"peso\" > '11'"));
        QVERIFY(f.OK());
        // Codes 1 and 3 satisfy the parentheses, but code 1 weighs 10.5 and fails > 11. Without
        // the parentheses AND would bind first, and code 1 would come back as well.
        QCOMPARE(codigos(f.Resultado()), QList<int>{3});

        // The criterion built above is discarded and the starting one, codigo = 4, returns.
        f.Restaurar();
        QCOMPARE(f.Criterio(), inicial);
        QVERIFY(f.OK());
        QCOMPARE(codigos(f.Resultado()), QList<int>{4});

        // Refused: a dangling connector (by the server), an open parenthesis.
        const QList<CriterioFiltro> ruins = {
            inicial + CriterioFiltro{TermoFiltro::conector(TipoTermo::E)},
            CriterioFiltro{TermoFiltro::conector(TipoTermo::AbreParentese)} + inicial};
        // A new builder for each bad criterion, so that an empty Resultado cannot be confused with
        // one left from an earlier success.
        for (const CriterioFiltro& ruim : ruins) {
            FiltroGlobal g;
            preparar(g, lista);
            g.DefinirCriterio(ruim);
            QVERIFY(!g.OK());
            QVERIFY(g.Resultado().sql.isEmpty());
            const QString m = roteiro.mensagens.takeFirst().texto;
            // The message must be longer than its fixed start: the reason has to be passed on, not
            // swallowed.
            QVERIFY2(m.startsWith(kErroFiltro) && m.size() > kErroFiltro.size(), qPrintable(m));
        }
    }

    // The caller's extra condition holds whatever the criterion: parentheses that close before
    // they open, or stay open, are refused before the server sees them (they would move the
    // extra condition into one branch of an OR).
    void condicaoExtraSempreVale_data() {
        QTest::addColumn<QString>("forma");  // A, B: comparisons; ( ) E OU as the buttons
        // One parenthesis of each kind, so counting them finds nothing wrong. Wrapped by the
        // builder it would read ( A ) OU ( B ) AND extra, and code 1 would pass without meeting
        // the extra condition.
        QTest::newRow("A ) OU ( B") << "A ) OU ( B";
        QTest::newRow(") A (") << ") A (";
        QTest::newRow("( A") << "( A";
        QTest::newRow("A )") << "A )";
        // Three opened and three closed, yet the second closing one comes while none is open. The
        // check has to follow the depth from left to right and refuse as soon as it goes below
        // zero.
        QTest::newRow("( A ) ) OU ( ( B )") << "( A ) ) OU ( ( B )";
    }
    void condicaoExtraSempreVale() {
        QFETCH(QString, forma);
        InteracaoRoteirizada roteiro;
        DataSetEdicao lista;
        CriterioFiltro criterio;
        // Turns the form into terms, split at single blanks. A is code 1 and B is code 3; a mark
        // that is not recognised becomes OU, so new forms must keep to the known ones.
        for (const QString& p : forma.split(QLatin1Char(' '))) {
            if (p == QLatin1String("A"))
                criterio << TermoFiltro::comparacao("codigo", OperadorFiltro::Igual, "1");
            else if (p == QLatin1String("B"))
                criterio << TermoFiltro::comparacao("codigo", OperadorFiltro::Igual, "3");
            else
                criterio << TermoFiltro::conector(p == QLatin1String("(") ? TipoTermo::AbreParentese
                                                  : p == QLatin1String(")")
                                                      ? TipoTermo::FechaParentese
                                                  : p == QLatin1String("E") ? TipoTermo::E
                                                                            : TipoTermo::Ou);
        }
        // As the operator's criterion, with the caller's extra condition (only code 5 passes it).
        FiltroGlobal f;
        preparar(f, lista);
        f.DefinirCriterio(criterio);
        // Neither code 1 nor code 3 carries this name, so any row from the forms with A and B
        // would mean the extra condition had been bypassed.
        f.DefinirCondicaoExtra(
            {TermoFiltro::comparacao("nome", OperadorFiltro::Igual, QStringLiteral("CAMARA 500"))});
        QVERIFY(!f.OK());
        QVERIFY(f.Resultado().sql.isEmpty());
        // Exactly one message, and the reason is the builder's own wording, not a syntax error
        // from the server.
        QCOMPARE(roteiro.textos(),
                 QStringList{kErroFiltro +
                             QStringLiteral("Os parênteses do critério não estão balanceados.")});
        // As the extra condition itself (from the caller's code): refused the same way.
        FiltroGlobal g;
        preparar(g, lista);
        // The operator's criterion is empty here, so the refusal can come from the extra condition
        // alone.
        g.DefinirCondicaoExtra(criterio);
        QVERIFY(!g.OK());
        // The script keeps its messages across both builders, hence two: one from f and one from
        // g.
        QCOMPARE(roteiro.textos().size(), 2);
    }

    // A value that is not a number, for a number column, is refused with a plain message: at the
    // prompt (nothing appended) and in a criterion built by code.
    void numeroInvalido() {
        InteracaoRoteirizada roteiro;
        DataSetEdicao lista;
        FiltroGlobal f;
        preparar(f, lista);
        const QString esperado =
            QStringLiteral("Valor inválido para \"codigo\": \"um\" não é um número.");
        roteiro.valores = {QStringLiteral("um")};
        // The check happens inside Compara, before the term is appended, so the memo never shows a
        // condition that could not run.
        QVERIFY(!f.Compara(QStringLiteral("codigo"), OperadorFiltro::Maior));
        QVERIFY(f.Criterio().isEmpty());
        // The first end is a good number and the second is not; the whole range is dropped, not
        // half of it.
        roteiro.valores = {QStringLiteral("1"), QStringLiteral("1.2.3")};
        QVERIFY(!f.Compara(QStringLiteral("codigo"), OperadorFiltro::Periodo));
        QVERIFY(f.Criterio().isEmpty());
        // DefinirCriterio takes terms without checking them, so the same bad value gets this far
        // and OK is the one to refuse it.
        f.DefinirCriterio({TermoFiltro::comparacao(QStringLiteral("codigo"), OperadorFiltro::Igual,
                                                   QStringLiteral("um"))});
        QVERIFY(!f.OK());
        // The texts match in full, so this message goes out alone, without the fixed start that
        // other refusals carry.
        QCOMPARE(roteiro.textos(),
                 (QStringList{esperado,
                              QStringLiteral("Valor inválido para \"codigo\": \"1.2.3\" não é um "
                                             "número."),
                              esperado}));
    }

    // The ordering: read back from what a title click or an earlier filter kept, written with
    // every column quoted, and run by the server in that order.
    void ordenacao() {
        // The known columns decide what an ordering may contain. Entries that match none of them
        // are dropped, and the others are written with the column's own spelling.
        const QList<ColunaFiltro> colunas = {{"a", TipoColunaFiltro::Texto},
                                             {"Nome Fantasia", TipoColunaFiltro::Texto},
                                             {"b", TipoColunaFiltro::Numero}};
        struct Caso {
            QString kept;
            QString converted;
        };
        // An entry in double quotes may hold blanks and the word desc. A matches column a whatever
        // its case. x is unknown, and so is the quoted entry with a doubled quote, which leaves b
        // desc. When a column comes twice, the first entry wins.
        const QList<Caso> casos = {
            {"a,\"b desc\"", "\"a\", \"b\" desc"},
            {"\"a\"", "\"a\""},  // a title click keeps the quoted name
            {"\"Nome Fantasia desc\",A", "\"Nome Fantasia\" desc, \"a\""},
            {"x,\"b\"\" desc; drop table t\",b desc", "\"b\" desc"},
            {"a,a desc", "\"a\""},
            {"", ""},
        };
        for (const Caso& c : casos)
            QCOMPARE(ConverteOrdenacao(LerOrdenacao(c.kept, colunas)), c.converted);
        // The comma text must survive a round trip even when an item holds a quote, a comma or
        // nothing at all, since orderings are kept in this form between two filters.
        const QStringList itens = {"a", "Nome Fantasia desc", "x\"y,z", ""};
        QCOMPARE(LerTextoVirgulas(TextoVirgulas(itens)), itens);

        InteracaoRoteirizada roteiro;
        DataSetEdicao lista;
        FiltroGlobal f;
        preparar(f, lista);
        // The unknown name nenhuma disappears, so the ordering starts with dia alone.
        f.DefinirOrdenacao(QStringLiteral("dia,nenhuma"));
        QVERIFY(f.Adiciona(QStringLiteral("peso"), true));
        // A column may be in the ordering once, whatever the direction, and a name with desc
        // attached is not a column.
        QVERIFY(!f.Adiciona(QStringLiteral("peso"), false));
        QVERIFY(!f.Adiciona(QStringLiteral("peso desc"), false));
        // What is left to choose: all columns less dia and peso, in the order of the list.
        QCOMPARE(f.CamposOrdenacaoDisponiveis(), (QStringList{"codigo", "nome", "momento"}));
        // Removes by position; dia was first, so peso desc moves up.
        QVERIFY(f.Remove(0));
        QVERIFY(f.Adiciona(QStringLiteral("nome"), false));
        // Entries containing a blank are quoted, the others are written bare. This is the form
        // LerOrdenacao reads back.
        QCOMPARE(TextoOrdenacao(f.Ordenacao()), QStringLiteral("\"peso desc\",nome"));
        QVERIFY(f.OK());
        // Nulls come first in a descending order.
        QCOMPARE(codigos(f.Resultado()), (QList<int>{4, 3, 2, 5, 1}));
        QVERIFY(f.Resultado().sql.endsWith(
            QStringLiteral("/* Clausula ORDER BY */ order by \"peso\" desc, \"nome\"")));
    }

    // The statements: the plain wrapped list without a condition; with the criterion and the
    // caller's extra condition both bound; the list's own parameters carried over by name, the
    // filter's bind names kept clear of them.
    void comandoEParametros() {
        InteracaoRoteirizada roteiro;
        DataSetEdicao lista;
        FiltroGlobal f;
        preparar(f, lista);
        QVERIFY(f.OK());
        // The line break before the closing parenthesis matters: a list whose last line ends in a
        // -- comment would otherwise comment out the parenthesis. The parameterised list below
        // ends that way.
        QCOMPARE(f.Resultado().sql, QStringLiteral("SELECT * FROM ( ") + kValores +
                                        QStringLiteral("\n) X\n/* Clausula ORDER BY */"));
        QCOMPARE(codigos(f.Resultado()), (QList<int>{1, 2, 3, 4, 5}));

        f.DefinirCriterio({TermoFiltro::comparacao("nome", OperadorFiltro::IniciadoPor, "CAMARA")});
        // PESO is matched to the column peso and written with the column's own spelling, since a
        // quoted name is case-sensitive for the server.
        f.DefinirCondicaoExtra({TermoFiltro::comparacao("PESO", OperadorFiltro::MaiorIgual, "12")});
        QVERIFY(f.OK());
        // Each condition stands in its own parentheses, so an OU inside one cannot reach the
        // other. The bind numbers run on through both, and the number is cast to numeric so that
        // it compares as one.
        QCOMPARE(f.Resultado().sql,
                 QStringLiteral("SELECT * FROM ( ") + kValores +
                     QStringLiteral("\n) X where ( \"nome\" LIKE :FILTRO_1) AND ( \"peso\" >= "
                                    "CAST(:FILTRO_2 AS numeric))\n/* Clausula ORDER BY */"));
        QCOMPARE(codigos(f.Resultado()), (QList<int>{2, 5}));
        // 1 = 0 lets the server check names, types and syntax without returning any row. The
        // statement is used to test a criterion before it is accepted.
        QCOMPARE(ComandoTesteFiltro(QStringLiteral("L"), QStringLiteral("(c)"), QString()),
                 QStringLiteral("SELECT * FROM ( L\n) X where (c) and 1 = 0"));
        QCOMPARE(ComandoTesteFiltro(QStringLiteral("L"), QString(), QStringLiteral("\"a\"")),
                 QStringLiteral("SELECT * FROM ( L\n) X where 1 = 0\n/* Clausula ORDER BY */ "
                                "order by \"a\""));

        // A list with parameters of its own, one of them named as the filter would name its own.
        const QString comParametros =
            QStringLiteral("SELECT * FROM (") + kValores +
            QStringLiteral(") L WHERE codigo >= :minimo AND nome <> :filtro_1 -- fim");
        DataSetEdicao listaP;
        // The list itself leaves codes 2, 4 and 5: from 2 upward, less O'BRIEN. The filter then
        // keeps the two that start with CAMARA.
        listaP.setParametro(QStringLiteral("minimo"), 2);
        listaP.setParametro(QStringLiteral("filtro_1"), QStringLiteral("O'BRIEN"));
        FiltroGlobal g;
        preparar(g, listaP, comParametros);
        roteiro.valores = {QStringLiteral("CAMARA")};
        QVERIFY(g.Compara(QStringLiteral("nome"), OperadorFiltro::IniciadoPor));
        QVERIFY(g.OK());
        // The list already has filtro_1. Bind names are compared without regard to case, so the
        // filter moves to another prefix; with a shared name one value would overwrite the other.
        QVERIFY(g.Resultado().sql.contains(QStringLiteral(":FILTRO1_1")));
        QCOMPARE(g.Resultado().binds.value("minimo").toInt(), 2);
        QCOMPARE(codigos(g.Resultado()), (QList<int>{2, 5}));
        // True means the statement or its binds changed and the list was read again. The second
        // call brings the same command and returns false, leaving the data as it is.
        QVERIFY(AplicaComandoFiltro(listaP, g.Resultado()));
        QCOMPARE(listaP.quantidade(), 2);
        QVERIFY(!AplicaComandoFiltro(listaP, g.Resultado()));
        // FILTRO_ is taken by FILTRO_X and FILTRO1_ by filtro1_a, so the first free prefix is
        // FILTRO2_.
        QCOMPARE(PrefixoBinds({"FILTRO_X", "filtro1_a"}), QStringLiteral("FILTRO2_"));
    }

    // A hostile value filters on that text against the real table and changes nothing.
    void valorHostilNaoMudaNada() {
        InteracaoRoteirizada roteiro;
        // Stored through a bound parameter, so the table really contains the odd text and an
        // equality filter can find it.
        banco->admin(QStringLiteral("insert into vorta_pcp.motivo_paralisacao "
                                    "(id_motivo_paralisacao, descricao_motivo) values (904, ?)"),
                     {kDrop});
        TF_MotivoParalisacao lista;
        // Loads the list without putting the window on screen; the filter needs it loaded.
        lista.FormShow();
        // The second term matches no row, so a single result shows that both values were treated
        // as text, one in an equality and one in a pattern.
        QVERIFY(lista.AplicaFiltro(
            {TermoFiltro::comparacao("descricao_motivo", OperadorFiltro::Igual, kDrop),
             TermoFiltro::conector(TipoTermo::Ou),
             TermoFiltro::comparacao("descricao_motivo", OperadorFiltro::Contendo,
                                     QStringLiteral("'); delete from vorta_pcp.motivo_paralisacao;"
                                                    " --"))}));
        QCOMPARE(descricoes(*lista.MainTable), QStringList{kDrop});
        // The three rows from init plus 904, counted through the other connection.
        QCOMPARE(contarMotivos(), 4);
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    // "&Filtro" on the stoppage-reason list as the operator uses it: a pattern and a descending
    // ordering chosen with clicks; a bad combination keeps the dialog open with the server's
    // message; Cancel and the same filter again leave the list alone; the hidden filter's extra
    // condition stays with later filters.
    void filtroNaListaDeMotivos() {
        InteracaoRoteirizada roteiro;
        TF_MotivoParalisacao lista;
        QVERIFY(exibirAtiva(lista));
        QCOMPARE(lista.MainTable->quantidade(), 3);
        // Kept to compare with GetSQLPrincipal after filtering.
        const QString sqlInicial = lista.MainTable->sql();

        // What the operator does in the dialog. It is replaced before each opening, and the
        // handler below calls whichever step is current.
        std::function<int(TF_FiltroGlobal&)> passo;
        // Stands in for the modal loop. A dialog of another kind, or one that does not become
        // active, is rejected, and the checks after the trigger then fail.
        roteiro.aoExibir = [&](QDialog& d) -> int {
            auto* f = qobject_cast<TF_FiltroGlobal*>(&d);
            if (!f || !exibirAtiva(*f)) return QDialog::Rejected;
            const int r = passo(*f);
            // Hidden after the step, because the steps may leave it on screen and no modal loop is
            // there to close it.
            f->hide();
            return r;
        };

        passo = [&](TF_FiltroGlobal& f) {
            // QCOMPARE and QVERIFY contain a plain return, which does not compile in a lambda
            // returning int. The checks therefore sit in an inner void lambda that is called at
            // once; after a failure the outer step still presses OK.
            [&] {
                QCOMPARE(f.windowTitle(), QStringLiteral("Filtro"));
                QCOMPARE(f.Paginas->tabText(0), QStringLiteral("Critério de Seleção"));
                QCOMPARE(f.Paginas->tabText(1), QStringLiteral("Classificação"));
                QCOMPARE(f.ListFieldWhere->count(), 3);
                QVERIFY(f.MemoWhere->isReadOnly());
                f.ListFieldWhere->setCurrentRow(1);
                roteiro.valores = {QStringLiteral("A")};
                // Operadores is addressed by position: 0 is =, 7 is Contendo and 10 is E. Moving a
                // button changes what these steps press.
                QTest::mouseClick(f.Operadores.at(7), Qt::LeftButton);  // "Contendo"
                QCOMPARE(f.MemoWhere->toPlainText(),
                         QStringLiteral(" \"descricao_motivo\" like '%A%'"));
                f.Paginas->setCurrentIndex(1);
                // Ticked before the double click, because the direction is fixed when the column
                // is added.
                f.ckDesc->setChecked(true);
                duploClique(f.ListFieldOrder, QStringLiteral("id_motivo_paralisacao"));
                QCOMPARE(f.ListFieldOrderSelect->count(), 1);
                QCOMPARE(f.ListFieldOrderSelect->item(0)->text(),
                         QStringLiteral("id_motivo_paralisacao desc"));
                // The chosen column leaves the available list, 3 down to 2, so it cannot be picked
                // twice.
                QCOMPARE(f.ListFieldOrder->count(), 2);
            }();
            f.B_OK->trigger();
            return f.result();
        };
        // Ctrl+F goes to the grid, which is where the operator's focus is. The call comes back
        // after the scripted dialog has finished.
        QTest::keyClick(lista.Grade, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(roteiro.janelas, QStringList{"Filtro"});
        // All three descriptions contain an A, so the pattern removes nothing and the order 903,
        // 902, 901 shows that the ordering was applied.
        QCOMPARE(descricoes(*lista.MainTable),
                 (QStringList{"CAMARA", "AGUARDANDO CAMINHAO", "BALANCA"}));
        QCOMPARE(lista.ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"id_motivo_paralisacao desc\""));
        QCOMPARE(TextoCriterio(lista.GetCriterioFiltro()),
                 QStringLiteral(" \"descricao_motivo\" like '%A%'"));
        // The main statement stays unfiltered. Later filters start from it and do not wrap an
        // already filtered statement.
        QCOMPARE(lista.GetSQLPrincipal(), sqlInicial);

        // A dangling "E": refused with the server's message, the dialog stays; then Cancel.
        bool ficouAberto = false;
        QString memoAoAbrir;
        passo = [&](TF_FiltroGlobal& f) {
            memoAoAbrir = f.MemoWhere->toPlainText();
            QTest::mouseClick(f.Operadores.at(10), Qt::LeftButton);  // "E"
            f.B_OK->trigger();
            // Read between OK and Cancel: a refused criterion must leave the dialog open for
            // correction.
            ficouAberto = f.isVisible();
            f.B_Cancela->trigger();
            return f.result();
        };
        const QString filtrado = lista.MainTable->sql();
        lista.B_Filtro->trigger();
        QVERIFY(ficouAberto);
        // The dialog opens with the criterion in force, not empty.
        QCOMPARE(memoAoAbrir, QStringLiteral(" \"descricao_motivo\" like '%A%'"));
        QCOMPARE(roteiro.mensagens.size(), 1);
        QVERIFY(roteiro.mensagens.at(0).texto.startsWith(kErroFiltro));
        // Neither the refused OK nor the Cancel touched the list's statement.
        QCOMPARE(lista.MainTable->sql(), filtrado);
        QCOMPARE(lista.MainTable->quantidade(), 3);

        // The same filter again does not read the list again; another value does.
        banco->admin(
            QStringLiteral("insert into vorta_pcp.motivo_paralisacao "
                           "(id_motivo_paralisacao, descricao_motivo) values (905, 'FALTA')"));
        passo = [&](TF_FiltroGlobal& f) {
            f.B_OK->trigger();
            return f.result();
        };
        lista.B_Filtro->trigger();
        // FALTA contains an A and would be a fourth row if the list had been read again, so 3
        // proves that the unchanged filter was skipped.
        QCOMPARE(lista.MainTable->quantidade(), 3);
        passo = [&](TF_FiltroGlobal& f) {
            f.B_Limpar->click();
            f.ListFieldWhere->setCurrentRow(1);
            // The answer is queued before the button is pressed, because the prompt appears during
            // the click.
            roteiro.valores = {QStringLiteral("FALTA")};
            QTest::mouseClick(f.Operadores.at(0), Qt::LeftButton);  // "="
            f.B_OK->trigger();
            return f.result();
        };
        lista.B_Filtro->trigger();
        QCOMPARE(descricoes(*lista.MainTable), QStringList{"FALTA"});

        // Hidden, with an extra condition from code; the next visible filter keeps it.
        QVERIFY(lista.AplicaFiltro(
            {TermoFiltro::comparacao("id_motivo_paralisacao", OperadorFiltro::Maior, "901")}));
        // Clears the visible criterion and confirms. The extra condition is not among the terms
        // shown, so Limpar does not reach it.
        passo = [&](TF_FiltroGlobal& f) {
            f.B_Limpar->click();
            f.B_OK->trigger();
            return f.result();
        };
        lista.B_Filtro->trigger();
        // Code 901 is kept out by the extra condition. The descending order from the first filter
        // is still in force, as Limpar emptied the criterion and not the ordering: 905, 903, 902.
        QCOMPARE(descricoes(*lista.MainTable),
                 (QStringList{"FALTA", "CAMARA", "AGUARDANDO CAMINHAO"}));
        // Still the one message of the dangling connector; the later filters raised none.
        QCOMPARE(roteiro.mensagens.size(), 1);
        lista.close();
    }
};

QTEST_MAIN(TstFiltro)
#include "tst_filtro.moc"
