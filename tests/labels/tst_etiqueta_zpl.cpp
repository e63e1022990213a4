// Label templates: markers filled from a row (a table of templates, with the printer-command
// guard), and the layouts of fixtures/etiqueta_zpl.sql filled and printed against a real database,
// the labels reaching a file written by the sending hook.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "db/DbError.h"
#include "labels/EtiquetaZPL.h"
#include "modulo/Modulo.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"

using namespace expedicao;

namespace {

// The tests compare these messages in full, so a change of wording in the module has to be
// repeated here. The layout number replaces %1: arg(99) gives "Layout Etiqueta (99)".
const QString kNaoLocalizado =
    QStringLiteral("Layout Etiqueta (%1) não localizado. Por favor verifique.");
const QString kSqlVazio =
    QStringLiteral("O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.");
// Takes two values in a fixed order, dpi first and layout second: arg(300).arg(13) reads "300 dpi
// do Layout Etiqueta (13)".
const QString kZplVazio = QStringLiteral(
    "O campo Código ZPL %1 dpi do Layout Etiqueta (%2) está vazio. Por favor verifique.");

// Columns given as name, value, name, value, ...
QList<ColunaEtiqueta> colunas(const QStringList& pares) {
    QList<ColunaEtiqueta> r;
    // The step of two with the i + 1 bound leaves out a trailing name that has no value; an empty
    // list gives no columns.
    for (qsizetype i = 0; i + 1 < pares.size(); i += 2) r.append({pares[i], pares[i + 1]});
    return r;
}

// The text's UTF-16 code units, low byte first, as hexadecimal digits.
QString hexUnicode(const QString& texto) {
    QString r;
    // Each code unit becomes four digits: "ç" is U+00E7, so its low byte E7 comes before its high
    // byte 00, giving E700. The zero padding keeps the width fixed, without which the units could
    // not be told apart.
    for (const QChar c : texto)
        r += QStringLiteral("%1%2")
                 .arg(c.unicode() & 0xff, 2, 16, QChar(u'0'))
                 .arg(c.unicode() >> 8, 2, 16, QChar(u'0'));
    return r.toUpper();
}

// With no type given, the entry carries the invalid QMetaType, the same one parametroDaConsulta
// builds from UnknownType.
TParametrosEtiquetaList maximo(const QVariant& valor, QMetaType tipo = {}) {
    TParametrosEtiquetaList l;
    l.Add(QStringLiteral("MAXIMO"), valor, tipo);
    return l;
}

// The text of the ModuleError a call raises; empty when it raises none.
template <typename F>
QString erroDe(F&& f) {
    // Only ModuleError becomes text. Any other exception leaves the helper and fails the running
    // test instead of passing for a refusal.
    try {
        f();
    } catch (const db::ModuleError& e) {
        return e.texto();
    }
    return {};
}

}  // namespace

// Qt Test runs the slots in the order declared, between initTestCase and cleanupTestCase, and
// feeds each one from its _data slot where there is one. They share the seeded database, the
// ClientName variable that names the station, and the process-wide sending hook, so a test that
// changes one of these has to put it back for those that follow.
class TstEtiquetaZpl : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    QTemporaryDir pasta;

    // The empty second argument leaves the layout's own query in use, and max feeds its MAXIMO
    // parameter: 2 yields two labels and 0 yields none.
    QStringList labels(const QString& resolucao, double layout, const QVariant& max = 3) {
        return PreencheLayoutEtiqueta(maximo(max), {}, resolucao, layout);
    }

private slots:
    void initTestCase() {
        QVERIFY(pasta.isValid());
        // Names the station whose stored resolution serves when a call gives none. The 600 dpi
        // results in resolucao and impressao depend on this name.
        qputenv("ClientName", "ESTACAO-ZPL");
        QLocale::setDefault(QLocale::c());
        banco = new BancoTeste;
        banco->prepararModulo();
        banco->semear(QStringLiteral("etiqueta_zpl.sql"));
    }
    void cleanupTestCase() {
        // A failed check returns from impressao before its own reset, which would leave installed
        // a hook that refers to that method's dead local variables.
        definirEnvioEtiqueta(nullptr);
        Modulo::instancia().LibExit();
        delete banco;
    }

    void marcadores_data() {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QStringList>("pares");
        QTest::addColumn<QString>("esperado");
        const QString acao = QString::fromUtf8("Ação");

        // A column takes part when its marker occurs in the column's own case; from then on every
        // spelling of that marker is replaced, so <<peso>> is filled too. The lower-case rows
        // below show the other side: without an exact match nothing changes.
        QTest::newRow("exact case found, every case replaced")
            << "^XA^FO10,10^FD<<PESO>> kg / <<peso>> kg^FS^XZ" << QStringList{"PESO", "12.5"}
            << "^XA^FO10,10^FD12.5 kg / 12.5 kg^FS^XZ";
        QTest::newRow("two occurrences in two fields")
            << "^FD<<PESO>>^FS^FO1,1^FD<<PESO>>^FS" << QStringList{"PESO", "7"}
            << "^FD7^FS^FO1,1^FD7^FS";
        QTest::newRow("lower-case marker alone is not found")
            << "^FD<<peso>>^FS" << QStringList{"PESO", "7"} << "^FD<<peso>>^FS";
        QTest::newRow("column reported in lower case misses an upper-case marker")
            << "^FD<<PESO>>^FS" << QStringList{"peso", "7"} << "^FD<<PESO>>^FS";
        QTest::newRow("columns in order, unknown markers kept")
            << "^FD<<A>>-<<B>>-<<C>>^FS" << QStringList{"B", "2", "A", "1"} << "^FD1-2-<<C>>^FS";
        // "Ação" is passed as 4100E700E3006F00. The UNICODE marker turns it back into text, while
        // the plain marker prints the digits themselves.
        QTest::newRow("unicode marker decoded, plain one as is")
            << "^FD<<UNICODE NOME>>^FS^FD<<NOME>>^FS" << QStringList{"NOME", hexUnicode(acao)}
            << "^FD" + acao + "^FS^FD" + hexUnicode(acao) + "^FS";
        // Replacing column after column over the whole text would give "bb". The expected "<<B>>b"
        // keeps the marker that came in as A's value and fills only the one the template holds.
        QTest::newRow("a value is not searched for markers again")
            << "^FD<<A>><<B>>^FS" << QStringList{"A", "<<B>>", "B", "b"} << "^FD<<B>>b^FS";
        // An underscore is an escape only in a field under ^FH. No value here has ^ or ~, so no
        // ^FH is added and the underscores stay as they are.
        QTest::newRow("plain values verbatim, underscore and all")
            << "^XA^FO<<X>>,10^FDLOTE_<<L>>^FS^XZ" << QStringList{"X", "50", "L", "A_1 B"}
            << "^XA^FO50,10^FDLOTE_A_1 B^FS^XZ";
        // Under ^FH_ an underscore and two hexadecimal digits stand for one character: 5E is the
        // caret and 7E the tilde. Unescaped, the ^XZ in the value would end the label early.
        QTest::newRow("caret and tilde escaped, ^FH added")
            << "^XA^FO10,10^FD<<NOME>>^FS^XZ" << QStringList{"NOME", "A^XZ~JA"}
            << "^XA^FO10,10^FH_^FDA_5EXZ_7EJA^FS^XZ";
        // B's tilde brings ^FH_ into the first field, where every literal underscore would then
        // start an escape. So the template's LOTE_ becomes LOTE_5F and X_1 becomes X_5F1. The
        // second field has nothing to escape, gets no ^FH, and keeps _X_1 untouched.
        QTest::newRow("added ^FH escapes the field's own underscores and other values")
            << "^FDLOTE_<<A>> <<B>>^FS^FD_<<A>>^FS" << QStringList{"A", "X_1", "B", "~"}
            << "^FH_^FDLOTE_5FX_5F1 _7E^FS^FD_X_1^FS";
        QTest::newRow("lower-case field command")
            << "^fo1,1^fd<<A>>^fs" << QStringList{"A", "^"} << "^fo1,1^FH_^fd_5E^fs";
        // ^FH with no character uses the underscore, so A_B has to become A_5FB even without a
        // caret or tilde. The ^FH already there is not doubled.
        QTest::newRow("field with ^FH: underscore escaped")
            << "^FO1,1^FH^FD<<A>>^FS" << QStringList{"A", "A_B"} << "^FO1,1^FH^FDA_5FB^FS";
        // Here the backslash is the escape character, so it is escaped in its turn (5C) along with
        // the caret (5E), while underscores are ordinary text.
        QTest::newRow("field with ^FH and its own escape character")
            << "^FH\\^FD<<A>>_^FS" << QStringList{"A", "a\\b^c_d"} << "^FH\\^FDa\\5Cb\\5Ec_d_^FS";
        // ^FH holds until ^FS, so the second field needs one of its own.
        QTest::newRow("^FH of one field does not reach the next")
            << "^FH^FD<<A>>^FS^FO2,2^FD<<A>>^FS" << QStringList{"A", "^"}
            << "^FH^FD_5E^FS^FO2,2^FH_^FD_5E^FS";
        QTest::newRow("field data command ^FV")
            << "^FV<<A>>^FS" << QStringList{"A", "~JA"} << "^FH_^FV_7EJA^FS";
        // A command's parameters have no hexadecimal escape, so the two command characters are
        // removed instead: 50^XZ~JA becomes 50XZJA.
        QTest::newRow("outside a field the value loses ^ and ~")
            << "^FO<<X>>,10^FDx^FS" << QStringList{"X", "50^XZ~JA"} << "^FO50XZJA,10^FDx^FS";
        // The digits 5E0058005A00 contain no caret; it appears only after decoding. The guard
        // therefore has to work on the decoded text.
        QTest::newRow("decoded unicode value guarded too")
            << "^FD<<UNICODE A>>^FS" << QStringList{"A", hexUnicode("^XZ")} << "^FH_^FD_5EXZ^FS";
        // A line break in the value would put P9 on a line of its own, like the template's P1. The
        // \r\n pair becomes one blank, not two, and the template's own line breaks stay.
        QTest::newRow("no ZPL: ^ and ~ dropped, line breaks blank")
            << "TEXTO \"<<A>>\"\r\nP1\r\n"
            << QStringList{"A", "x^y~z\r\nP9\nQ"} << "TEXTO \"xyz P9 Q\"\r\nP1\r\n";
        QTest::newRow("no ZPL, ordinary value verbatim")
            << "A50,0,0,1,1,1,N,\"<<A>>\"" << QStringList{"A", "LOTE_1 / 2"}
            << "A50,0,0,1,1,1,N,\"LOTE_1 / 2\"";
    }
    void marcadores() {
        QFETCH(QString, modelo);
        QFETCH(QStringList, pares);
        QFETCH(QString, esperado);
        QCOMPARE(SubstituiMarcadores(modelo, colunas(pares)), esperado);
    }

    // The template of the resolution asked for, and each refusal of the layout.
    void resolucao_data() {
        QTest::addColumn<QString>("resolucao");
        QTest::addColumn<double>("layout");
        QTest::addColumn<QString>("prefixo");  // of every label
        QTest::addColumn<QString>("erro");

        QTest::newRow("203 dpi") << "1" << 10.0 << "^XA^FO20,20^FD203 "
                                 << "";
        QTest::newRow("300 dpi") << "2" << 10.0 << "^XA^FO30,30^FD300 "
                                 << "";
        QTest::newRow("600 dpi") << "3" << 10.0 << "^XA^FO60,60^FD600 "
                                 << "";
        // The empty code falls back to the station's, which is 3 for ESTACAO-ZPL.
        QTest::newRow("station's resolution") << "" << 10.0 << "^XA^FO60,60^FD600 "
                                              << "";
        // An unknown code is no refusal: the rows still produce labels, each with empty text.
        QTest::newRow("another code: no template") << "4" << 10.0 << ""
                                                   << "";
        QTest::newRow("missing layout") << "1" << 99.0 << "" << kNaoLocalizado.arg(99);
        QTest::newRow("old-style layout") << "1" << 11.0 << "" << kNaoLocalizado.arg(11);
        QTest::newRow("blank data query") << "1" << 12.0 << "" << kSqlVazio.arg(12);
        // A blank template is not replaced by that of another resolution: 300 dpi is refused
        // although 203 is filled.
        QTest::newRow("empty 300 with 203 filled")
            << "2" << 13.0 << "" << kZplVazio.arg(300).arg(13);
        QTest::newRow("null 600") << "3" << 13.0 << "" << kZplVazio.arg(600).arg(13);
        QTest::newRow("blank 203") << "1" << 14.0 << "" << kZplVazio.arg(203).arg(14);
        // Only the template asked for is checked, so the same layout 14 that refuses 203 dpi
        // prints at 300.
        QTest::newRow("blank 203, 300 asked") << "2" << 14.0 << "^XA^FD1"
                                              << "";
    }
    void resolucao() {
        QFETCH(QString, resolucao);
        QFETCH(double, layout);
        QFETCH(QString, prefixo);
        QFETCH(QString, erro);
        QStringList etiquetas;
        QCOMPARE(erroDe([&] { etiquetas = labels(resolucao, layout); }), erro);
        if (!erro.isEmpty()) return;
        // Without this check an empty list would skip the loop and pass.
        QVERIFY(!etiquetas.isEmpty());
        for (const QString& e : etiquetas) {
            // Every text starts with an empty prefix, so that case needs a comparison with the
            // empty string to prove anything.
            if (prefixo.isEmpty())
                QCOMPARE(e, QString());
            else
                QVERIFY2(e.startsWith(prefixo), qPrintable(e));
        }
    }

    void resolucaoDaEstacao_data() {
        QTest::addColumn<QByteArray>("estacao");
        QTest::addColumn<QString>("esperada");
        QTest::newRow("row of the station, name in another case")
            << QByteArray("ESTACAO-ZPL") << "3";
        QTest::newRow("row without a resolution") << QByteArray("ESTACAO-SEM") << "1";
        QTest::newRow("row only in another company") << QByteArray("ESTACAO-OUTRA") << "1";
        QTest::newRow("no row") << QByteArray("ESTACAO-NENHUMA") << "1";
    }
    void resolucaoDaEstacao() {
        QFETCH(QByteArray, estacao);
        QFETCH(QString, esperada);
        qputenv("ClientName", estacao);
        const QString r = ResolucaoImpressoraEstacao();
        // Restored before the comparison, because a failing QCOMPARE returns at once and later
        // tests would run under the wrong station.
        qputenv("ClientName", "ESTACAO-ZPL");
        QCOMPARE(r, esperada);
    }

    // One label per row, in the query's order, filled with its values; the query's parameters
    // bound from the list by name in any case, first entry first, converted to its type.
    void umaEtiquetaPorLinha() {
        QCOMPARE(labels("1", 10, 2), (QStringList{"^XA^FO20,20^FD203 1 PICANHA^FS^XZ",
                                                  "^XA^FO20,20^FD203 2 ALCATRA^FS^XZ"}));
        QCOMPARE(labels("1", 10, 0), QStringList{});

        TParametrosEtiquetaList l;
        // The text "1" is to be bound as an integer. The second entry, with 3, differs only in
        // case; a single label in the result proves that the first entry was bound.
        l.Add(QStringLiteral("maximo"), QStringLiteral("1"), QMetaType::fromType<int>());
        l.Add(QStringLiteral("MAXIMO"), 3);
        // Compares addresses, so it is the list's own first entry that comes back, not an equal
        // one.
        QCOMPARE(l.GetParam(QStringLiteral("Maximo")), &l.Get(0));
        QCOMPARE(l.GetParam(QStringLiteral("MINIMO")), nullptr);
        QCOMPARE(PreencheLayoutEtiqueta(l, {}, QStringLiteral("1"), 10),
                 QStringList{"^XA^FO20,20^FD203 1 PICANHA^FS^XZ"});

        // The caller's query in place of the layout's, with the layout's template.
        l.Add(QStringLiteral("NOME"), QStringLiteral("MAMINHA ^XZ"));
        // The text holds both :maximo and the cast ::int, and only the former is a parameter. 1 +
        // 40 gives 41, and the caret in the bound name is escaped like one from a table.
        QCOMPARE(PreencheLayoutEtiqueta(l,
                                        QStringLiteral("select :maximo::int + 40 as \"CODIGO\", "
                                                       ":nome as \"NOME\""),
                                        QStringLiteral("2"), 10),
                 QStringList{"^XA^FO30,30^FH_^FD300 41 MAMINHA _5EXZ^FS^XZ"});
    }

    // Numbers print their digits in plain notation, under the station's decimal mark: a
    // 16-digit code and a small fraction never turn into an exponent.
    void numeros_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("impresso");
        // A general format with six significant digits would print 7.89845e+15 here, and 1.5e-05
        // for the small fraction below.
        QTest::newRow("código de 16 dígitos") << "7898450001011190::numeric(16)"
                                              << "7898450001011190";
        QTest::newRow("bigint de 16 dígitos") << "7898450001011190::bigint"
                                              << "7898450001011190";
        // numeric(12,3) holds 1234.500; the zeros that pad the scale are not printed.
        QTest::newRow("decimal") << "1234.5::numeric(12,3)"
                                 << "1234,5";
        QTest::newRow("fração pequena") << "0.000015::numeric(12,6)"
                                        << "0,000015";
        QTest::newRow("negativo") << "-12.25::float8"
                                  << "-12,25";
    }
    void numeros() {
        QFETCH(QString, valor);
        QFETCH(QString, impresso);
        // Labels write numbers with the machine's decimal mark, whatever the module's language.
        impresso.replace(QLatin1Char(','), QLocale::system().decimalPoint());
        // The caller's query names its columns CODIGO and NOME to match the template's markers,
        // and 1 > 0 lets its one row through.
        QCOMPARE(PreencheLayoutEtiqueta(
                     maximo(1),
                     QStringLiteral("select ") + valor +
                         QStringLiteral(" as \"CODIGO\", 'X' as \"NOME\" where :MAXIMO > 0"),
                     QStringLiteral("1"), 10),
                 QStringList{QStringLiteral("^XA^FO20,20^FD203 ") + impresso +
                             QStringLiteral(" X^FS^XZ")});
    }

    void parametroDaConsulta_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("erro");
        // The message cites layout 10 even though the query comes from the caller.
        QTest::newRow("parameter not supplied")
            << "select 1 as \"CODIGO\" where :MAXIMO > 0 and :LOTE > 0" << QVariant(1)
            << int(QMetaType::UnknownType)
            << "Parâmetro (LOTE) informado no SQL do Layout de Etiqueta (10) não previsto na "
               "Rotina de Impressão";
        // The empty query selects the layout's own. "dois" cannot become an integer, and the
        // message shows the type by its QMetaType number, taken from the enum here.
        QTest::newRow("value of the wrong type")
            << "" << QVariant(QStringLiteral("dois")) << int(QMetaType::Int)
            << QStringLiteral(
                   "Atenção Problemas no parâmetro MAXIMO com valor dois e tipo de "
                   "dados %1")
                   .arg(int(QMetaType::Int));
    }
    void parametroDaConsulta() {
        QFETCH(QString, sql);
        QFETCH(QVariant, valor);
        QFETCH(int, tipo);
        QFETCH(QString, erro);
        QCOMPARE(erroDe([&] {
                     PreencheLayoutEtiqueta(maximo(valor, QMetaType(tipo)), sql,
                                            QStringLiteral("1"), 10);
                 }),
                 erro);
    }

    // Each label sent to the port, and the layout's use recorded after each one.
    void impressao() {
        // Starts from a null date so that the hook can tell whether a use has been recorded yet.
        banco->admin(QStringLiteral(
            "update vorta_ven.layout_exp set data_utilizacao = null where id_layout_exp = 10"));
        const QString arquivo = pasta.filePath(QStringLiteral("porta.txt"));
        QStringList portas;
        QList<bool> usoRegistrado;
        // Captures local variables by reference, so it has to be uninstalled before the method
        // ends. It reads the date at the moment of each sending, which shows when the use is
        // written relative to the labels.
        definirEnvioEtiqueta([&](const QString& texto, const QString& porta) {
            portas << porta;
            usoRegistrado << !valor(
                                  QStringLiteral("select data_utilizacao from vorta_ven.layout_exp"
                                                 " where id_layout_exp = 10"))
                                  .isNull();
            QFile f(arquivo);
            // Opened anew for each label, hence Append: plain writing would keep only the last
            // one. The line break written after the text is the hook's, not part of the label.
            if (!f.open(QIODevice::Append)) throw db::ModuleError(QStringLiteral("porta"));
            f.write(texto.toUtf8() + "\n");
        });

        // At the station's resolution (600 dpi), the binds given as a map.
        QVERIFY(
            ImprimeEtiquetaZPL({{QStringLiteral("Maximo"), 2}}, QStringLiteral("LPT1"), {}, 10));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()),
                 QStringLiteral("^XA^FO60,60^FD600 1 PICANHA^FS^XZ\n"
                                "^XA^FO60,60^FD600 2 ALCATRA^FS^XZ\n"));
        QCOMPARE(portas, (QStringList{"LPT1", "LPT1"}));
        // Nothing is recorded when the first label goes out; by the second, the first one's use is
        // already there. Recording once at the end would give false twice.
        QCOMPARE(usoRegistrado, (QList<bool>{false, true}));
        QVERIFY(!valor(QStringLiteral("select data_utilizacao from vorta_ven.layout_exp"
                                      " where id_layout_exp = 10"))
                     .isNull());

        // Empty labels (a code without a template) are not sent, their use still recorded.
        banco->admin(QStringLiteral(
            "update vorta_ven.layout_exp set data_utilizacao = null where id_layout_exp = 10"));
        // Drops the two ports of the earlier print, so the check for an empty list speaks only of
        // this one.
        portas.clear();
        QVERIFY(
            ImprimeLayoutEtiqueta(maximo(2), QStringLiteral("LPT1"), {}, QStringLiteral("4"), 10));
        QVERIFY(portas.isEmpty());
        QVERIFY(!valor(QStringLiteral("select data_utilizacao from vorta_ven.layout_exp"
                                      " where id_layout_exp = 10"))
                     .isNull());

        // A layout's refusal sends nothing; so does a print with no sender installed.
        QCOMPARE(erroDe([&] { ImprimeLayoutEtiqueta(maximo(2), {}, {}, QStringLiteral("2"), 13); }),
                 kZplVazio.arg(300).arg(13));
        QVERIFY(portas.isEmpty());
        definirEnvioEtiqueta(nullptr);
        // Layout 10 at 203 dpi fills without error, as the earlier tests show, so the missing hook
        // is the only reason left for a refusal.
        QCOMPARE(erroDe([&] { ImprimeLayoutEtiqueta(maximo(2), {}, {}, QStringLiteral("1"), 10); }),
                 QStringLiteral("Nenhum envio de etiquetas foi configurado no módulo."));
    }
};

QTEST_MAIN(TstEtiquetaZpl)
#include "tst_etiqueta_zpl.moc"
