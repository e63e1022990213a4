// Field label layouts against a real server (fixtures/layout_campos.sql): the lines a layout's
// fields make over its data query, the column names refused before any label statement exists,
// the statement's own failure, the label file and the hook on the collected text.

#include <QTemporaryDir>
#include <QtTest>

#include "db/DbError.h"
#include "db/Query.h"
#include "labels/LayoutCampos.h"
#include "modulo/Modulo.h"
#include "support/BancoTeste.h"

using namespace expedicao;

namespace {

QVariantMap binds(std::initializer_list<std::pair<QString, QVariant>> pares) {
    QVariantMap r;
    for (const auto& [k, v] : pares) r.insert(k, v);
    return r;
}

// The box values every layout over the box query prints.
QVariantMap caixa(double peso = 1234.5) {
    return binds({{QStringLiteral("NUMERO_CAIXA"), QStringLiteral("00012345007")},
                  {QStringLiteral("PESO"), peso},
                  {QStringLiteral("CODIGO_PRODUTO"), 1234},
                  {QStringLiteral("DATA_PRODUCAO"), QDate(2026, 3, 2)},
                  {QStringLiteral("DATA_HORA"), QDateTime(QDate(2026, 3, 2), QTime(8, 30))}});
}

// The same values under lower-case names (a plant's code may bind ":numero_caixa").
QVariantMap minusculas(const QVariantMap& valores) {
    QVariantMap r;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) r.insert(it.key().toLower(), *it);
    return r;
}

QVariantMap lista(int ate) { return binds({{QStringLiteral("ATE"), ate}}); }

// The layout's own data query, as the label routines read it.
QString sqlDoLayout(qint64 id) {
    return db::valorUnico(QString::fromLatin1(db::kDataBase),
                          QStringLiteral("select sql from vorta_ven.layout_exp "
                                         "where id_layout_exp = :ID"),
                          binds({{QStringLiteral("ID"), static_cast<double>(id)}}))
        .toString();
}

LayoutCampos layout(qint64 id, const QVariantMap& valores) {
    return LayoutCampos(id, sqlDoLayout(id), valores);
}

int layoutsGravados() {
    return db::valorUnico(QString::fromLatin1(db::kDataBase),
                          QStringLiteral("select count(*) from vorta_ven.layout_exp"))
        .toInt();
}

QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return "<sem arquivo>";
    return f.readAll();
}

}  // namespace

class TstLayoutCampos : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;

private slots:
    void initTestCase() {
        banco = new BancoTeste;
        banco->prepararModulo();
        banco->semear(QStringLiteral("layout_campos.sql"));
    }
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }

    void linhas_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QVariantMap>("valores");
        QTest::addColumn<QStringList>("esperadas");

        // Records in `ordem` whatever their ids; two fields each make one line each; a record of
        // blanks and a null makes an empty line.
        QTest::newRow("registros em ordem, registro em branco")
            << qint64(1) << caixa() << QStringList{"CAIXA: 00012345007", "1.234,500   KG", ""};
        // Parameters are matched without regard to case, as the layouts' queries were written
        // for a database that did so.
        QTest::newRow("nomes em minusculas")
            << qint64(1) << minusculas(caixa())
            << QStringList{"CAIXA: 00012345007", "1.234,500   KG", ""};
        // Decimal comma and thousands point for locale markers and for '.'/',' alike, trimmed
        // and right-padded to the width.
        QTest::newRow("mascaras numericas")
            << qint64(2) << caixa()
            << QStringList{"1.234,500   |", "1234,500  |", "0001234  |", "1234,50   |",
                           "1.234,500   |"};
        QTest::newRow("mascaras numericas, negativo abaixo de um")
            << qint64(2) << caixa(-0.5)
            << QStringList{"-0,500      |", "-0,500    |", "0001234  |", "-0,50     |",
                           "-0,500      |"};
        // A date padded to its width, a date-time without width, a mask with quotes (bound, so
        // the quotes are only text).
        QTest::newRow("datas") << qint64(3) << caixa()
                               << QStringList{"02/03/2026  |", "02/03/26 08:30", "02'03'2026"};
        // Quotes in constants are text; a value cut to its width; a boolean adds nothing; a
        // column whose name holds a quote; a null constant adds nothing (the next field moves
        // left); a record of booleans makes no line.
        QTest::newRow("constantes e tipos")
            << qint64(4) << caixa()
            << QStringList{"D'OESTE'); drop table vorta_ven.layout_exp; --", "PicaQ", "AÇ", "FIM"};
        QTest::newRow("sem campos: uma linha vazia por linha de dados")
            << qint64(5) << lista(2) << QStringList{"", ""};
        QTest::newRow("sem campos nem linhas de dados") << qint64(5) << lista(0) << QStringList{};
        QTest::newRow("uma serie de linhas por linha de dados")
            << qint64(6) << lista(2) << QStringList{"N=1", "Alfa", "N=2", "Beta"};
        QTest::newRow("com campos, sem linhas de dados") << qint64(6) << lista(0) << QStringList{};

        // Printer commands in the data are written as data: a ZPL field holding a value with
        // '^' or '~' gets hexadecimal escapes (the same guard as the templates'), an ordinary
        // value goes as it is; where the layout is no ZPL the value loses them.
        QVariantMap injecao = caixa();
        injecao.insert(QStringLiteral("TEXTO"),
                       QStringLiteral("PICANHA^FS^FO20,120^A0N,50,50^FDCAIXA FALSA~JA"));
        QTest::newRow("zpl: comandos nos dados escapados")
            << qint64(11) << injecao
            << QStringList{
                   "^XA^FO20,20^A0N,30,30^FH_^FDPICANHA_5EFS_5EFO20,120_5EA0N,50,50_5EFD"
                   "CAIXA FALSA_7EJA^FS",
                   "^FO20,60^FDLOTE_00012345007^FS^XZ"};
        QVariantMap comum = caixa();
        comum.insert(QStringLiteral("TEXTO"), QStringLiteral("PICANHA_1"));
        QTest::newRow("zpl: dados comuns como estão")
            << qint64(11) << comum
            << QStringList{"^XA^FO20,20^A0N,30,30^FDPICANHA_1^FS",
                           "^FO20,60^FDLOTE_00012345007^FS^XZ"};
        QVariantMap semZpl = caixa();
        semZpl.insert(QStringLiteral("NUMERO_CAIXA"), QStringLiteral("12^XZ~JA"));
        QTest::newRow("sem zpl: dados perdem ^ e ~")
            << qint64(1) << semZpl << QStringList{"CAIXA: 12XZJA", "1.234,500   KG", ""};
    }
    void linhas() {
        QFETCH(qint64, id);
        QFETCH(QVariantMap, valores);
        QFETCH(QStringList, esperadas);
        LayoutCampos l = layout(id, valores);
        QCOMPARE(l.linhas(), esperadas);
        QCOMPARE(layoutsGravados(), 11);
    }

    // The locale markers become to_char's fixed ones, so the server's locale never decides the
    // separators (this machine has no locale with a decimal comma to show it on the server).
    void mascaraNumerica_data() {
        QTest::addColumn<QVariant>("formato");
        QTest::addColumn<QVariant>("esperado");
        const auto t = [](const char* s) { return QVariant(QString::fromUtf8(s)); };
        QTest::newRow("marcadores") << t("999G990D000") << t("999,990.000");
        QTest::newRow("minusculas, FM") << t("fm999g990d00") << t("fm999,990.00");
        QTest::newRow("ponto e virgula ficam") << t("99990.000") << t("99990.000");
        QTest::newRow("sinal SG fica") << t("SG9G990D0") << t("SG9,990.0");
        QTest::newRow("texto entre aspas fica") << t("\"GD\"9D9\"D") << t("\"GD\"9.9\"D");
        QTest::newRow("nula") << QVariant(QMetaType(QMetaType::QString))
                              << QVariant(QMetaType(QMetaType::QString));
    }
    void mascaraNumerica() {
        QFETCH(QVariant, formato);
        QFETCH(QVariant, esperado);
        const QVariant r = LayoutCampos::mascaraNumerica(formato);
        QCOMPARE(r.isNull(), esperado.isNull());
        QCOMPARE(r.toString(), esperado.toString());
    }

    // A name that is not a column of the data query is refused while the statement is built:
    // the statement never exists, and nothing of the name reaches the server.
    void colunaRecusada_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("nome hostil")
            << qint64(7)
            << QStringLiteral(
                   "O campo \"peso\" from vorta_ven.layout_exp; drop table "
                   "vorta_ven.layout_exp; --\" do Lay-Out de Exportação 7 - Coluna "
                   "hostil não é uma coluna da consulta do Lay-Out!");
        QTest::newRow("nome que nao e coluna")
            << qint64(8)
            << QStringLiteral(
                   "O campo \"peso_bruto\" do Lay-Out de Exportação 8 - Coluna "
                   "inexistente não é uma coluna da consulta do Lay-Out!");
    }
    void colunaRecusada() {
        QFETCH(qint64, id);
        QFETCH(QString, mensagem);
        LayoutCampos l = layout(id, caixa());
        try {
            l.MontaSql();
            QFAIL("the layout was accepted");
        } catch (const db::ModuleError& e) {
            QCOMPARE(e.texto(), mensagem);
        }
        QVERIFY(l.TempSQL().isEmpty());
        // Asking for the lines builds again and is refused the same way.
        QVERIFY_THROWS_EXCEPTION(db::ModuleError, l.linhas());
        QCOMPARE(layoutsGravados(), 11);
    }

    // The statement the server refuses (a mask it cannot apply) is reported with the system's
    // text naming the layout; the server's text is kept apart.
    void falhaDaInstrucao() {
        LayoutCampos l = layout(9, caixa());
        l.MontaSql();
        try {
            l.linhas();
            QFAIL("the statement ran");
        } catch (const db::ModuleError& e) {
            QCOMPARE(e.texto(), QStringLiteral("Erro ao formatar campo do arquivo! Verifique "
                                               "Lay-Out de Exportação : Máscara inválida'!'"));
        }
        QVERIFY2(l.erroOriginal().contains(QStringLiteral("EEEE")), qPrintable(l.erroOriginal()));
        // The data query's own failure is the server's error as it stands.
        LayoutCampos quebrado(1, QStringLiteral("select nada from lugar_nenhum"), {});
        QVERIFY_THROWS_EXCEPTION(db::DbError, quebrado.MontaSql());
    }

    // The file holds the lines, UTF-8, each ended by a line feed, and is replaced by every label.
    void arquivo() {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString caminho = pasta.filePath(QStringLiteral("etiqueta.txt"));
        QCOMPARE(LayoutCampos::caminhoArquivo(pasta.path()), caminho);

        LayoutCampos dois = layout(6, lista(2));
        QCOMPARE(dois.GeraArquivoEtiqueta(pasta.path()),
                 (QStringList{"N=1", "Alfa", "N=2", "Beta"}));
        QCOMPARE(lerArquivo(caminho), QByteArray("N=1\nAlfa\nN=2\nBeta\n"));

        LayoutCampos um = layout(6, lista(1));
        um.GeraArquivoEtiqueta(pasta.path());
        QCOMPARE(lerArquivo(caminho), QByteArray("N=1\nAlfa\n"));

        LayoutCampos constantes = layout(4, caixa());
        constantes.GeraArquivoEtiqueta(pasta.path());
        QCOMPARE(lerArquivo(caminho), QByteArray("D'OESTE'); drop table vorta_ven.layout_exp; "
                                                 "--\nPicaQ\nA\xc3\x87\nFIM\n"));

        LayoutCampos nenhuma = layout(6, lista(0));
        QCOMPARE(nenhuma.GeraArquivoEtiqueta(pasta.path()), QStringList{});
        QCOMPARE(lerArquivo(caminho), QByteArray());

        const QString semPasta = pasta.filePath(QStringLiteral("nao/existe"));
        LayoutCampos falha = layout(6, lista(1));
        try {
            falha.GeraArquivoEtiqueta(semPasta);
            QFAIL("a file was written in a missing folder");
        } catch (const db::ModuleError& e) {
            QCOMPARE(e.texto(), QStringLiteral("Problemas ao gravar o arquivo de etiqueta \"%1\"!")
                                    .arg(LayoutCampos::caminhoArquivo(semPasta)));
        }
    }

    // The hook sees the text collected so far after each column and replaces it: the stored
    // production date alone on its line is swapped for the typed one, not inside a longer text.
    void ajusteDoTexto() {
        LayoutCampos l = layout(10, caixa());
        QStringList vistos;
        l.setAjusteTexto([&](const QString& texto) {
            vistos << texto;
            return texto == QLatin1String("02/03/2026") ? QStringLiteral("05/03/2026") : texto;
        });
        QCOMPARE(l.linhas(), (QStringList{"05/03/2026", "VAL 02/03/2026"}));
        QCOMPARE(vistos, (QStringList{"02/03/2026", "VAL ", "VAL 02/03/2026"}));
    }
};

QTEST_MAIN(TstLayoutCampos)
#include "tst_layout_campos.moc"
