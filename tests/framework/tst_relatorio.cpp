// The banded report engine, printed to real PDF files and read back with pdftotext: page breaks
// against the page geometry, page header and footer on every page with the page count, groups
// (header, footer, a page per group, headers repeated on continued pages), bands that hide
// themselves, nested parts, landscape pages, alternating backgrounds and a long report's time.

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "framework/Relatorio.h"

using namespace expedicao::relatorio;

namespace {

// The text of each page of a PDF file, as pdftotext lays it out.
QStringList paginasPdf(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning() << "pdftotext failed:" << p.readAllStandardError();
        return {};
    }
    QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
    return paginas;
}

// The page size pdfinfo reports, in points (A4: 595.276 x 841.89, a printer may round it).
QSizeF tamanhoPdf(const QString& arquivo) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {arquivo});
    p.waitForFinished(60000);
    static const QRegularExpression re(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

bool a4(const QSizeF& pontos, bool paisagem) {
    const QSizeF esperado = paisagem ? QSizeF(841.89, 595.276) : QSizeF(595.276, 841.89);
    return qAbs(pontos.width() - esperado.width()) < 1 &&
           qAbs(pontos.height() - esperado.height()) < 1;
}

std::shared_ptr<FonteLinhas> numeros(int n, int porGrupo = 0) {
    QList<QVariantList> linhas;
    for (int i = 1; i <= n; ++i) {
        const QString grupo =
            porGrupo > 0 ? QString(QChar(u'A' + (i - 1) / porGrupo)) : QStringLiteral("A");
        linhas << QVariantList{i, grupo, i * 1.5};
    }
    return std::make_shared<FonteLinhas>(
        QStringList{QStringLiteral("NUMERO"), QStringLiteral("GRUPO"), QStringLiteral("PESO")},
        linhas);
}

// A4 with 10 mm margins: 277 mm inside; header 15 mm, footer 10 mm: 252 mm for the rows.
Relatorio relatorioBase(std::shared_ptr<const Fonte> fonte) {
    Relatorio r;
    r.cabecalhoPagina.altura = 15;
    r.cabecalhoPagina.itens.push_back(
        Item::rotulo(QRectF(0, 0, 120, 8), QStringLiteral("CABECALHO DO RELATORIO")).negrito());
    r.rodapePagina.altura = 10;
    r.rodapePagina.itens.push_back(Item::rotulo(QRectF(0, 2, 80, 6), QStringLiteral("RODAPE")));
    r.rodapePagina.itens.push_back(
        Item::pagina(QRectF(110, 2, 80, 6), QStringLiteral("Página: %1 de %2")));
    r.dados.fonte = std::move(fonte);
    Banda detalhe;
    detalhe.altura = 8;
    detalhe.itens.push_back(Item::calculado(QRectF(0, 0, 60, 8), [](const Linha& l) {
        return QStringLiteral("LINHA %1")
            .arg(l.valor(QStringLiteral("numero")).toInt(), 4, 10, QLatin1Char('0'));
    }));
    detalhe.itens.push_back(Item::campoDe(QRectF(100, 0, 40, 8), QStringLiteral("PESO"),
                                          QStringLiteral("0.000"), Qt::AlignRight));
    r.dados.detalhe.push_back(detalhe);
    return r;
}

QStringList linhasImpressas(const QString& pagina) {
    static const QRegularExpression re(QStringLiteral("LINHA (\\d{4,})"));
    QStringList r;
    for (auto it = re.globalMatch(pagina); it.hasNext();) r << it.next().captured(1);
    return r;
}

}  // namespace

class TstRelatorio : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString arquivo(const QString& nome) const { return dir_.filePath(nome); }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "poppler-utils missing (tools/install-deps.sh)");
    }

    // 100 rows of 8 mm, 252 mm per page: 31 rows a page, 4 pages; header, footer and the page
    // count on each; rows in order, none lost or repeated at a break.
    void quebraDePaginaCabecalhoERodape() {
        const Relatorio r = relatorioBase(numeros(100));
        QPdfWriter pdf(arquivo(QStringLiteral("quebra.pdf")));
        QCOMPARE(r.imprimir(pdf), 4);
        const QStringList paginas = paginasPdf(arquivo(QStringLiteral("quebra.pdf")));
        QCOMPARE(paginas.size(), 4);
        QStringList todas;
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(paginas[i].contains(QStringLiteral("CABECALHO DO RELATORIO")),
                     qPrintable(paginas[i]));
            QVERIFY(paginas[i].contains(QStringLiteral("RODAPE")));
            QVERIFY2(paginas[i].contains(QStringLiteral("Página: %1 de 4").arg(i + 1)),
                     qPrintable(paginas[i]));
            const QStringList linhas = linhasImpressas(paginas[i]);
            QCOMPARE(linhas.size(), i < 3 ? 31 : 7);
            todas << linhas;
        }
        QCOMPARE(todas.first(), QStringLiteral("0001"));
        QCOMPARE(todas.last(), QStringLiteral("0100"));
        QCOMPARE(todas.size(), 100);
        QCOMPARE(todas.join(QString()).size(), 400);
        for (int i = 0; i < 100; ++i) QCOMPARE(todas[i].toInt(), i + 1);
        // The footer sits below the last row of the page, the header above the first.
        const QString primeira = paginas[0];
        QVERIFY(primeira.indexOf(QStringLiteral("CABECALHO")) <
                primeira.indexOf(QStringLiteral("LINHA 0001")));
        QVERIFY(primeira.indexOf(QStringLiteral("LINHA 0031")) <
                primeira.indexOf(QStringLiteral("RODAPE")));
        QVERIFY(primeira.contains(QStringLiteral("1.500")));
    }

    // Groups of 10 rows: header before, footer (with a count kept by the caller) after each;
    // a page per group; the title once on the first page, the summary once at the end.
    void gruposTituloEResumo() {
        Relatorio r = relatorioBase(numeros(30, 10));
        r.dados.titulo.altura = 10;
        r.dados.titulo.itens.push_back(
            Item::rotulo(QRectF(0, 0, 100, 8), QStringLiteral("TITULO UNICO")));
        int contagem = 0;
        Grupo g;
        g.campo = QStringLiteral("grupo");
        g.novaPagina = true;
        g.cabecalho.altura = 8;
        g.cabecalho.antes = [&](const Linha&) { contagem = 0; };
        g.cabecalho.itens.push_back(Item::calculado(QRectF(0, 0, 80, 8), [](const Linha& l) {
            return QStringLiteral("GRUPO %1 INICIO")
                .arg(l.valor(QStringLiteral("GRUPO")).toString());
        }));
        g.rodape.altura = 8;
        g.rodape.itens.push_back(Item::calculado(QRectF(0, 0, 80, 8), [&](const Linha& l) {
            return QStringLiteral("GRUPO %1 FIM %2 LINHAS")
                .arg(l.valor(QStringLiteral("GRUPO")).toString())
                .arg(contagem);
        }));
        r.dados.grupos.push_back(g);
        r.dados.detalhe[0].antes = [&](const Linha&) { ++contagem; };
        r.dados.resumo.altura = 8;
        r.dados.resumo.itens.push_back(
            Item::rotulo(QRectF(0, 0, 80, 8), QStringLiteral("RESUMO FINAL")));

        QPdfWriter pdf(arquivo(QStringLiteral("grupos.pdf")));
        QCOMPARE(r.imprimir(pdf), 3);
        const QStringList paginas = paginasPdf(arquivo(QStringLiteral("grupos.pdf")));
        QCOMPARE(paginas.size(), 3);
        const QStringList nomes{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        for (int i = 0; i < 3; ++i) {
            const QString& p = paginas[i];
            const int inicio = p.indexOf(QStringLiteral("GRUPO %1 INICIO").arg(nomes[i]));
            const int fim = p.indexOf(QStringLiteral("GRUPO %1 FIM 10 LINHAS").arg(nomes[i]));
            QVERIFY2(inicio >= 0 && fim > inicio, qPrintable(p));
            QCOMPARE(linhasImpressas(p).size(), 10);
            QCOMPARE(p.count(QStringLiteral("TITULO UNICO")), i == 0 ? 1 : 0);
            QCOMPARE(p.count(QStringLiteral("RESUMO FINAL")), i == 2 ? 1 : 0);
        }
        QVERIFY(paginas[2].indexOf(QStringLiteral("GRUPO C FIM")) <
                paginas[2].indexOf(QStringLiteral("RESUMO FINAL")));
    }

    // Two levels; the outer header repeats on a page its group continues on; the inner group
    // breaks without a page of its own.
    void gruposAninhadosECabecalhoRepetido() {
        QList<QVariantList> linhas;
        for (int i = 1; i <= 60; ++i) linhas << QVariantList{i, i <= 40 ? 1 : 2, (i - 1) / 5, 0.0};
        Relatorio r = relatorioBase(std::make_shared<FonteLinhas>(
            QStringList{QStringLiteral("numero"), QStringLiteral("romaneio"),
                        QStringLiteral("pedido"), QStringLiteral("peso")},
            linhas));
        Grupo romaneio;
        romaneio.campo = QStringLiteral("romaneio");
        romaneio.repetir = true;
        romaneio.cabecalho.altura = 8;
        romaneio.cabecalho.itens.push_back(Item::calculado(QRectF(0, 0, 80, 8), [](const Linha& l) {
            return QStringLiteral("ROMANEIO %1").arg(l.valor(QStringLiteral("romaneio")).toInt());
        }));
        Grupo pedido;
        pedido.campo = QStringLiteral("pedido");
        pedido.rodape.altura = 6;
        pedido.rodape.itens.push_back(Item::calculado(QRectF(0, 0, 80, 6), [](const Linha& l) {
            return QStringLiteral("FIM PEDIDO %1").arg(l.valor(QStringLiteral("pedido")).toInt());
        }));
        r.dados.grupos = {romaneio, pedido};

        const Documento doc = r.montar();
        QVERIFY(doc.paginas() >= 3);
        int finsDePedido = 0;
        for (int p = 0; p < doc.paginas(); ++p) {
            const QStringList t = doc.textos(p);
            finsDePedido += t.filter(QStringLiteral("FIM PEDIDO")).size();
            const QStringList linhasPag = linhasImpressas(t.join(QLatin1Char(' ')));
            if (linhasPag.isEmpty()) continue;
            // The load of the page's first row has its header right under the page header.
            const int romaneioDaPrimeira = linhasPag.first().toInt() <= 40 ? 1 : 2;
            QCOMPARE(t.at(1), QStringLiteral("ROMANEIO %1").arg(romaneioDaPrimeira));
        }
        QCOMPARE(finsDePedido, 12);
        QStringList todos;
        for (int p = 0; p < doc.paginas(); ++p) todos << doc.textos(p);
        QCOMPARE(todos.count(QStringLiteral("ROMANEIO 2")) >= 1, true);
    }

    // A group header, or a band kept with the next one, is never left alone at the foot of a
    // page: it moves to the next page with the band that follows it (a chain of them moves
    // whole), unless it already starts its page.
    void cabecalhoFicaComAsPrimeirasLinhas() {
        // 252 mm for the rows: A's header (4) and 30 rows (240) leave 8 mm; B's header (4) fits
        // there, its first row (8) does not.
        Relatorio r = relatorioBase(numeros(40, 30));
        Grupo grupo;
        grupo.campo = QStringLiteral("grupo");
        grupo.cabecalho.altura = 4;
        grupo.cabecalho.itens.push_back(Item::calculado(QRectF(0, 0, 80, 4), [](const Linha& l) {
            return QStringLiteral("GRUPO ") + l.valor(QStringLiteral("grupo")).toString();
        }));
        r.dados.grupos = {grupo};
        Documento doc = r.montar();
        QCOMPARE(doc.paginas(), 2);
        QVERIFY(!doc.textos(0).contains(QStringLiteral("GRUPO B")));
        QCOMPARE(doc.textos(1).mid(1, 2),
                 (QStringList{QStringLiteral("GRUPO B"), QStringLiteral("LINHA 0031")}));

        // A title and the section's own title kept with its first row, printed by a band's
        // nested part: 31 rows (248 mm) leave 4 mm, the title (2) and column titles (2) fit.
        Relatorio s = relatorioBase(numeros(31));
        Secao resumo;
        resumo.fonte = numeros(2);
        resumo.titulo.altura = 2;
        resumo.titulo.manterComSeguinte = true;
        resumo.titulo.itens.push_back(Item::rotulo(QRectF(0, 0, 80, 2), QStringLiteral("TITULOS")));
        resumo.detalhe.push_back(s.dados.detalhe.front());
        s.dados.resumo.depois = [&resumo](Emissao& e, const Linha&) {
            Banda titulo;
            titulo.altura = 2;
            titulo.manterComSeguinte = true;
            titulo.itens.push_back(Item::rotulo(QRectF(0, 0, 80, 2), QStringLiteral("RESUMO")));
            e.banda(titulo, Linha{});
            e.secao(resumo);
        };
        doc = s.montar();
        QCOMPARE(doc.paginas(), 2);
        QVERIFY(!doc.textos(0).contains(QStringLiteral("RESUMO")));
        QCOMPARE(doc.textos(1).mid(1, 3),
                 (QStringList{QStringLiteral("RESUMO"), QStringLiteral("TITULOS"),
                              QStringLiteral("LINHA 0001")}));
        // Rows are not moved: the last row of the first part stays on its page.
        QVERIFY(doc.textos(0).contains(QStringLiteral("LINHA 0031")));
    }

    // A growing box takes the lines its text needs, whole: what is below it in its band, and the
    // next band, move down below its last line; a box beside it wraps within its own lines.
    void caixasQueCrescem() {
        const auto palavras = [](const QString& raiz, int n) {
            QStringList w;
            for (int i = 1; i <= n; ++i) w << QStringLiteral("%1%2").arg(raiz).arg(i);
            return w.join(QLatin1Char(' '));
        };
        Relatorio r = relatorioBase(numeros(2));
        Banda& b = r.dados.detalhe.front();
        b.itens.clear();
        Item longo = Item::calculado(QRectF(0, 0, 60, 5), [&](const Linha& l) {
            return l.indice == 0 ? palavras(QStringLiteral("LONGO"), 30) : QStringLiteral("CURTO");
        });
        longo.crescer = true;
        Item medio = Item::rotulo(QRectF(80, 0, 60, 5), palavras(QStringLiteral("MEDIO"), 12));
        medio.crescer = true;
        b.itens = {longo, medio, Item::rotulo(QRectF(0, 5, 60, 5), QStringLiteral("ABAIXO"))};
        b.altura = 10;
        const QString pdf = arquivo(QStringLiteral("crescem.pdf"));
        {
            QPdfWriter w(pdf);
            w.setResolution(600);
            QCOMPARE(r.imprimir(w), 1);
        }
        const QString t = paginasPdf(pdf).value(0);
        const auto linha = [&](const QString& peca) {
            const qsizetype i = t.indexOf(peca);
            return i < 0 ? -1 : static_cast<int>(t.left(i).count(QLatin1Char('\n')));
        };
        for (int i = 1; i <= 30; ++i)
            QVERIFY2(t.contains(QStringLiteral("LONGO%1").arg(i)), qPrintable(t));
        QVERIFY(linha(QStringLiteral("LONGO30")) > linha(QStringLiteral("LONGO1 ")) + 2);
        QVERIFY2(linha(QStringLiteral("ABAIXO")) > linha(QStringLiteral("LONGO30")), qPrintable(t));
        QVERIFY(linha(QStringLiteral("MEDIO12")) < linha(QStringLiteral("LONGO30")));
        // The second row starts below the first one's tallest box.
        QVERIFY(linha(QStringLiteral("CURTO")) > linha(QStringLiteral("ABAIXO")));
    }

    // A band decides per row whether it prints and how tall it is; a hidden band takes no
    // space; an item hides itself per row; a band's nested part prints its own rows.
    void visibilidadeAlturaESubsecao() {
        Relatorio r = relatorioBase(numeros(6));
        Banda& detalhe = r.dados.detalhe[0];
        detalhe.visivel = [](const Linha& l) {
            return l.valor(QStringLiteral("numero")).toInt() != 3;
        };
        detalhe.alturaPara = [](const Linha& l) {
            return l.valor(QStringLiteral("numero")).toInt() == 6 ? 230.0 : 8.0;
        };
        Item marca = Item::rotulo(QRectF(60, 0, 30, 8), QStringLiteral("PAR"));
        marca.visivel = [](const Linha& l) {
            return l.valor(QStringLiteral("numero")).toInt() % 2 == 0;
        };
        detalhe.itens.push_back(marca);
        // Under row 2: three sub-rows of their own source.
        auto sub = std::make_shared<FonteLinhas>(
            QStringList{QStringLiteral("ITEM")},
            QList<QVariantList>{
                {QStringLiteral("SUB-X")}, {QStringLiteral("SUB-Y")}, {QStringLiteral("SUB-Z")}});
        detalhe.depois = [sub](Emissao& e, const Linha& l) {
            if (l.valor(QStringLiteral("numero")).toInt() != 2) return;
            Secao s;
            s.fonte = sub;
            Banda b;
            b.altura = 5;
            b.itens.push_back(Item::campoDe(QRectF(10, 0, 50, 5), QStringLiteral("item")));
            s.detalhe.push_back(b);
            e.secao(s);
        };
        const Documento doc = r.montar();
        // Rows 1, 2, (sub), 4, 5 on the first page; row 6 (200 mm) no longer fits: page 2.
        QCOMPARE(doc.paginas(), 2);
        const QStringList p1 = doc.textos(0);
        const QStringList esperado{QStringLiteral("CABECALHO DO RELATORIO"),
                                   QStringLiteral("LINHA 0001"),
                                   QStringLiteral("1.500"),
                                   QStringLiteral("LINHA 0002"),
                                   QStringLiteral("3.000"),
                                   QStringLiteral("PAR"),
                                   QStringLiteral("SUB-X"),
                                   QStringLiteral("SUB-Y"),
                                   QStringLiteral("SUB-Z"),
                                   QStringLiteral("LINHA 0004"),
                                   QStringLiteral("6.000"),
                                   QStringLiteral("PAR"),
                                   QStringLiteral("LINHA 0005"),
                                   QStringLiteral("7.500"),
                                   QStringLiteral("RODAPE"),
                                   QStringLiteral("Página: 1 de 2")};
        QCOMPARE(p1, esperado);
        QCOMPARE(linhasImpressas(doc.textos(1).join(QLatin1Char(' '))),
                 QStringList{QStringLiteral("0006")});
    }

    // Landscape: the page is A4 turned (pdfinfo), wider content fits, fewer rows a page.
    void paisagem() {
        Relatorio r = relatorioBase(numeros(40));
        r.paisagem(true);
        r.cabecalhoPagina.itens.push_back(
            Item::rotulo(QRectF(230, 0, 47, 8), QStringLiteral("MARGEM DIREITA"), Qt::AlignRight));
        QCOMPARE(r.larguraUtil(), 277.0);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(arquivo(QStringLiteral("paisagem.pdf")));
        // 190 mm inside: 15 + 10 of bands leave 165 mm, 20 rows a page.
        QCOMPARE(r.imprimir(printer), 2);
        QVERIFY(a4(tamanhoPdf(arquivo(QStringLiteral("paisagem.pdf"))), true));
        const QStringList paginas = paginasPdf(arquivo(QStringLiteral("paisagem.pdf")));
        QCOMPARE(paginas.size(), 2);
        for (const QString& p : paginas) {
            QVERIFY(p.contains(QStringLiteral("MARGEM DIREITA")));
            QCOMPARE(linhasImpressas(p).size(), 20);
        }
        r.paisagem(false);
        QPdfWriter retrato(arquivo(QStringLiteral("retrato.pdf")));
        r.imprimir(retrato);
        QVERIFY(a4(tamanhoPdf(arquivo(QStringLiteral("retrato.pdf"))), false));
    }

    // A chosen page range of a printer prints those pages only, numbered as in the whole report.
    void intervaloDePaginas() {
        const Documento doc = relatorioBase(numeros(100)).montar();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(arquivo(QStringLiteral("intervalo.pdf")));
        printer.setFromTo(2, 3);
        QCOMPARE(doc.imprimir(printer), 2);
        const QStringList paginas = paginasPdf(arquivo(QStringLiteral("intervalo.pdf")));
        QCOMPARE(paginas.size(), 2);
        QVERIFY(paginas[0].contains(QStringLiteral("Página: 2 de 4")));
        QCOMPARE(linhasImpressas(paginas[0]).first(), QStringLiteral("0032"));
        QVERIFY(paginas[1].contains(QStringLiteral("Página: 3 de 4")));
    }

    // Without rows: one page with header, title, summary and footer.
    void semLinhas() {
        Relatorio r = relatorioBase(numeros(0));
        r.dados.resumo.altura = 8;
        r.dados.resumo.itens.push_back(Item::rotulo(QRectF(0, 0, 80, 8), QStringLiteral("NADA")));
        const Documento doc = r.montar();
        QCOMPARE(doc.paginas(), 1);
        QCOMPARE(doc.textos(0),
                 (QStringList{QStringLiteral("CABECALHO DO RELATORIO"), QStringLiteral("NADA"),
                              QStringLiteral("RODAPE"), QStringLiteral("Página: 1 de 1")}));
        Relatorio vazio;
        QCOMPARE(vazio.montar().paginas(), 1);
    }

    // Alternating background of the detail rows, starting again with each group: drawn into an
    // image, the row's middle is grey on the 1st, 3rd, ... row of a group and white otherwise.
    void fundoAlternado() {
        Relatorio r = relatorioBase(numeros(6, 3));
        r.dados.detalhe[0].fundoAlternado = QColor(200, 200, 200);
        r.dados.detalhe[0].itens.clear();
        Grupo g;
        g.campo = QStringLiteral("grupo");
        g.cabecalho.altura = 8;
        r.dados.grupos.push_back(g);
        const Documento doc = r.montar();
        const double k = 4;  // pixels a mm
        QImage imagem(QSize(190 * k, 277 * k), QImage::Format_RGB32);
        imagem.fill(Qt::white);
        QPainter p(&imagem);
        doc.desenhar(p, 0, k);
        p.end();
        // Group A header at 15 mm, its rows at 23, 31, 39; group B header at 47, rows 55, 63, 71.
        const QList<QPair<double, bool>> casos{{27, true}, {35, false}, {43, true}, {51, false},
                                               {59, true}, {67, false}, {75, true}};
        for (const auto& [y, cinza] : casos) {
            const QColor c = imagem.pixelColor(150 * k, y * k);
            QVERIFY2((c == QColor(200, 200, 200)) == cinza,
                     qPrintable(QStringLiteral("y=%1 %2").arg(y).arg(c.name())));
        }
    }

    // Hundreds of pages: laid out and printed to PDF in a few seconds.
    void relatorioLongo() {
        Relatorio r = relatorioBase(numeros(31 * 500));
        r.cabecalhoPagina.itens.push_back(Item::caixa(QRectF(0, 0, 190, 14)));
        QImage logo(200, 80, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        r.cabecalhoPagina.itens.push_back(Item::figura(QRectF(150, 1, 35, 12), logo));
        QElapsedTimer t;
        t.start();
        const Documento doc = r.montar();
        const qint64 montagem = t.restart();
        QCOMPARE(doc.paginas(), 500);
        QPdfWriter pdf(arquivo(QStringLiteral("longo.pdf")));
        QCOMPARE(doc.imprimir(pdf), 500);
        const qint64 impressao = t.elapsed();
        qInfo("500 pages: layout %lld ms, PDF %lld ms, %lld KiB", montagem, impressao,
              QFileInfo(arquivo(QStringLiteral("longo.pdf"))).size() / 1024);
        QVERIFY(montagem + impressao < 60000);
        const QStringList paginas = paginasPdf(arquivo(QStringLiteral("longo.pdf")));
        QCOMPARE(paginas.size(), 500);
        QVERIFY(paginas[499].contains(QStringLiteral("Página: 500 de 500")));
        QCOMPARE(linhasImpressas(paginas[499]).last(), QStringLiteral("%1").arg(31 * 500));
    }
};

QTEST_MAIN(TstRelatorio)
#include "tst_relatorio.moc"
