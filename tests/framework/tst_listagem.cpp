// Grid listings, the preview window and the report window base: the listing's columns against the
// grid (hidden columns, widths, order, the landscape switch moving the footer once, a column that
// never fits), the preview's page field, keys, buttons and zoom, a second click of a report
// window ignored, and "&Imprime" of an entry list against a real server.

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "db/DbError.h"
#include "framework/Listagem.h"
#include "framework/Preview.h"
#include "loads/janelas/MotivoParalisacao.h"
#include "modulo/Modulo.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;

namespace {

// A grid of `larguras.size()` columns "C0", "C1", ... with two rows ("L<r>C<c>").
struct Grade {
    // Declared before the view, so it is destroyed after it: the view does not own its model and
    // must not outlive it.
    QStandardItemModel modelo;
    QTableView vista;
    explicit Grade(const QList<int>& larguras) {
        // The columns must exist before their titles are set, because the model refuses header
        // data for a column it does not have.
        modelo.setColumnCount(static_cast<int>(larguras.size()));
        for (int c = 0; c < larguras.size(); ++c) {
            modelo.setHeaderData(c, Qt::Horizontal, QStringLiteral("C%1").arg(c));
        }
        for (int r = 0; r < 2; ++r) {
            QList<QStandardItem*> itens;
            for (int c = 0; c < larguras.size(); ++c)
                itens << new QStandardItem(QStringLiteral("L%1C%2").arg(r).arg(c));
            // The model takes ownership of the items, so nothing here deletes them.
            modelo.appendRow(itens);
        }
        vista.setModel(&modelo);
        // Widths come after setModel, since the header has no sections to size before that.
        for (int c = 0; c < larguras.size(); ++c) vista.setColumnWidth(c, larguras[c]);
    }
};

// Titles in the order the listing will print them, which makes a wrong order fail as clearly as a
// missing column.
QStringList titulos(const TF_Listagem& l) {
    QStringList r;
    for (const auto& c : l.colunas()) r << c.titulo;
    return r;
}

// Horizontal positions only; taken before and after CriaRelatorio they show how far the footer
// moved.
QList<double> posicoesRodape(const TF_Listagem& l) {
    QList<double> r;
    for (const auto& i : l.rodape()) r << i.x;
    return r;
}

// Builds a document of exactly n pages, one for each row. Every page carries its own "FOLHA i"
// text, so a test can tell the pages apart in the output.
relatorio::Documento paginasNumeradas(int n) {
    QList<QVariantList> linhas;
    for (int i = 1; i <= n; ++i) linhas << QVariantList{i};
    relatorio::Relatorio r;
    r.dados.fonte =
        std::make_shared<relatorio::FonteLinhas>(QStringList{QStringLiteral("N")}, linhas);
    relatorio::Banda b;
    // Tall enough that a second band does not fit on the same page, which is what makes one row
    // equal one page.
    b.altura = 250;
    b.itens.push_back(
        relatorio::Item::calculado(QRectF(0, 0, 100, 10), [](const relatorio::Linha& l) {
            return QStringLiteral("FOLHA %1").arg(l.valor(QStringLiteral("N")).toInt());
        }));
    r.dados.detalhe.push_back(b);
    return r.montar();
}

void tecla(QWidget* w, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(w, static_cast<Qt::Key>(k), m);
}

// A report window that counts its runs and can click itself again while running.
class JanelaRelatorio : public TF_Print_Form {
public:
    // Created as a child of the window, which deletes it. Its editingFinished signal writes
    // "saida" to the log, so the log shows whether the field was left before a handler ran.
    QLineEdit* campo = nullptr;
    QStringList ordem;
    bool clicarDeNovo = false;
    bool falhar = false;
    JanelaRelatorio() {
        campo = new QLineEdit(this);
        Corpo()->addWidget(campo);
        connect(campo, &QLineEdit::editingFinished, this,
                [this] { ordem << QStringLiteral("saida"); });
    }

protected:
    void B_VisualizaClick() override {
        ordem << QStringLiteral("visualiza");
        // Both buttons are triggered from inside the running handler. If the window let them
        // through, they would add entries to the log.
        if (clicarDeNovo) {
            B_Visualiza->trigger();
            B_Imprime->trigger();
        }
        // Thrown after the entry is logged, so a failed run still counts in ordem.
        if (falhar) throw db::ModuleError(QStringLiteral("falhou"));
    }
    void B_ImprimeClick() override { ordem << QStringLiteral("imprime"); }
};

}  // namespace

class TstListagem : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    // Removed together with its contents when the test object is destroyed, so the PDF written
    // below needs no cleaning up.
    QTemporaryDir dir;

private slots:
    void initTestCase() {
        banco = new BancoTeste;
        banco->prepararModulo();
    }
    void cleanupTestCase() {
        // The module exits before the database helper that prepared it is deleted.
        Modulo::instancia().LibExit();
        delete banco;
    }

    // Columns from the grid: only visible ones, in the grid's order, with its widths; a grid
    // wider than the portrait band turns the page landscape and moves the footer 328 units once;
    // a column that does not fit even then is left out.
    void colunasDaGrade_data() {
        QTest::addColumn<QList<int>>("larguras");
        // Model column numbers, which stay the same when a column is moved on screen.
        QTest::addColumn<QList<int>>("ocultas");
        QTest::addColumn<bool>("moverPrimeiraParaFim");
        QTest::addColumn<QStringList>("esperadas");
        // Left edges, each being the sum of the widths of the printed columns before it.
        QTest::addColumn<QList<double>>("posicoes");
        QTest::addColumn<bool>("paisagem");
        const QStringList c3{QStringLiteral("C0"), QStringLiteral("C1"), QStringLiteral("C2")};
        // 600 units in all, which still fits across a portrait page.
        QTest::newRow("cabe em retrato") << QList<int>{200, 200, 200} << QList<int>{} << false << c3
                                         << QList<double>{0, 200, 400} << false;
        // Six times 150 makes 900, too wide for portrait, and in landscape all six fit.
        QTest::newRow("larga: paisagem")
            << QList<int>{150, 150, 150, 150, 150, 150} << QList<int>{} << false
            << QStringList{QStringLiteral("C0"), QStringLiteral("C1"), QStringLiteral("C2"),
                           QStringLiteral("C3"), QStringLiteral("C4"), QStringLiteral("C5")}
            << QList<double>{0, 150, 300, 450, 600, 750} << true;
        // C2 would run from 800 to 1200 and is skipped without using up any width. C3 then takes
        // the place at 800, ends at 900 and fits.
        QTest::newRow("coluna que nao cabe sai")
            << QList<int>{400, 400, 400, 100} << QList<int>{} << false
            << QStringList{QStringLiteral("C0"), QStringLiteral("C1"), QStringLiteral("C3")}
            << QList<double>{0, 400, 800} << true;
        // C2 starts at 100, directly after C0, so the hidden column leaves no gap.
        QTest::newRow("ocultas ficam de fora")
            << QList<int>{100, 100, 100} << QList<int>{1} << false
            << QStringList{QStringLiteral("C0"), QStringLiteral("C2")} << QList<double>{0, 100}
            << false;
        // With the hidden 900 counted the total would be 1100 and the page would turn. The visible
        // 200 keep it upright.
        QTest::newRow("oculta larga nao vira a pagina")
            << QList<int>{100, 900, 100} << QList<int>{1} << false
            << QStringList{QStringLiteral("C0"), QStringLiteral("C2")} << QList<double>{0, 100}
            << false;
        // C0 moves to the end, so the positions come from the widths in the new order: 110, then
        // 110 + 120 = 230.
        QTest::newRow("ordem da grade")
            << QList<int>{100, 110, 120} << QList<int>{} << true
            << QStringList{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C0")}
            << QList<double>{0, 110, 230} << false;
    }
    void colunasDaGrade() {
        QFETCH(QList<int>, larguras);
        QFETCH(QList<int>, ocultas);
        QFETCH(bool, moverPrimeiraParaFim);
        QFETCH(QStringList, esperadas);
        QFETCH(QList<double>, posicoes);
        QFETCH(bool, paisagem);
        Grade g(larguras);
        for (int c : ocultas) g.vista.setColumnHidden(c, true);
        // Moves by position on screen and leaves the model alone, so the listing must follow the
        // header's visual order.
        if (moverPrimeiraParaFim) g.vista.horizontalHeader()->moveSection(0, 2);
        TF_Listagem l;
        // Taken before CriaRelatorio, because building the listing is what moves the footer.
        const QList<double> rodapeAntes = posicoesRodape(l);
        QVERIFY(l.CriaRelatorio(&g.vista));
        QCOMPARE(titulos(l), esperadas);
        QList<double> xs;
        for (const auto& c : l.colunas()) xs << c.x;
        QCOMPARE(xs, posicoes);
        QCOMPARE(l.paisagem(), paisagem);
        QList<double> esperado = rodapeAntes;
        // The offset is added a single time. A shift repeated for each column past the limit would
        // fail in the row with six columns.
        for (double& x : esperado) x += paisagem ? TF_Listagem::kDeslocamentoRodape : 0;
        QCOMPARE(posicoesRodape(l), esperado);

        // The page itself: orientation, the visible columns' titles and texts, no hidden one.
        l.logoHabilitado = false;
        l.setTitulo(QStringLiteral("Listagem Teste"));
        const relatorio::Documento doc = l.montar();
        QCOMPARE(doc.layout().orientation(),
                 paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
        const QStringList textos = doc.textos(0);
        for (int c = 0; c < larguras.size(); ++c) {
            const QString titulo = QStringLiteral("C%1").arg(c);
            QCOMPARE(textos.contains(titulo), esperadas.contains(titulo));
            // The second data row follows the same rule as the titles: the texts of a hidden or
            // skipped column must not appear either.
            QCOMPARE(textos.contains(QStringLiteral("L1C%1").arg(c)), esperadas.contains(titulo));
        }
        for (const QString& t :
             {QStringLiteral("Listagem Teste"), QStringLiteral("VORTA - Sistemas Corporativos"),
              QStringLiteral("Emissão:"), QStringLiteral("Página:"),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))})
            QVERIFY2(textos.contains(t), qPrintable(t));
    }

    // Field alignment by the column's kind of value; the titles keep the grid's alignment.
    void alinhamentoDosCampos() {
        QStandardItemModel m(1, 6);
        const QVariantList valores{
            QStringLiteral("texto"), 7,   2.5, QDateTime(QDate(2026, 1, 2), QTime(3, 4)),
            QDate(2026, 1, 2),       true};
        // Each column gets a value of another type in the only row, because the alignment depends
        // on the kind of value found there.
        for (int c = 0; c < valores.size(); ++c) m.setData(m.index(0, c), valores[c]);
        m.setHeaderData(1, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
        QTableView v;
        v.setModel(&m);
        // Six times 60 fits easily, so no column is left out and the indexes below match those of
        // the model.
        for (int c = 0; c < 6; ++c) v.setColumnWidth(c, 60);
        TF_Listagem l;
        QVERIFY(l.CriaRelatorio(&v));
        const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
        const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter;
        // The order is that of valores: text, whole number, fraction and date with time expect the
        // right side; a plain date and a boolean expect the left.
        const QList<Qt::Alignment> esperados{direita, direita,  direita,
                                             direita, esquerda, esquerda};
        for (int c = 0; c < 6; ++c) QCOMPARE(l.colunas()[c].alinhamento, esperados[c]);
        QCOMPARE(l.colunas()[1].alinhamentoTitulo, Qt::Alignment(Qt::AlignCenter));
        // Column 0 sets no alignment in its header, so its title takes the default, left and
        // vertically centred.
        QCOMPARE(l.colunas()[0].alinhamentoTitulo, esquerda);
    }

    // Without a model nothing is built; the logo is read once, and one that cannot be read is
    // left out.
    void semModeloELogo() {
        QTableView vazia;
        TF_Listagem l;
        QVERIFY(!l.CriaRelatorio(&vazia));
        QVERIFY(!l.CriaRelatorio(nullptr));
        Grade g({100});
        QVERIFY(l.CriaRelatorio(&g.vista));
        int leituras = 0;
        // The return type is written out because the body only throws; otherwise it would be
        // deduced as void and would not fit a loader that returns an image.
        l.carregarLogo = [&]() -> QImage {
            ++leituras;
            throw db::ModuleError(QStringLiteral("sem logotipo"));
        };
        QCOMPARE(l.montar().paginas(), 1);
        QCOMPARE(l.montar().paginas(), 1);
        // Two documents were built with one attempt, so a failed read is remembered too and not
        // tried again for each document.
        QCOMPARE(leituras, 1);
    }

    // The page field: typed page + Enter shows it, the field and status follow the viewer; a page
    // that does not exist leaves the viewer where it is; the buttons and page keys move.
    void campoDePaginaEBotoes() {
        TF_Preview p;
        p.Carregar(paginasNumeradas(5));
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(p.windowTitle(), QStringLiteral("Visualização"));
        // Sets the focus if the field does not have it yet. The comma expression ends in true, so
        // this line prepares the keys below and does not test the initial focus.
        QVERIFY(p.NumEdit1->hasFocus() || (p.NumEdit1->setFocus(), true));
        // The flag is set some time after the window is shown, so the test waits for it before
        // using the viewer.
        QTRY_VERIFY(p.Executed);
        QCOMPARE(p.Paginas(), 5);

        // Selecting the old number makes the typed digit replace it; otherwise the digit would be
        // added to it.
        p.NumEdit1->selectAll();
        QTest::keyClicks(p.NumEdit1, QStringLiteral("3"));
        tecla(p.NumEdit1, Qt::Key_Return);
        QTRY_COMPARE(p.PaginaAtual(), 3);
        QCOMPARE(p.NumEdit1->text(), QStringLiteral("3"));
        QCOMPARE(p.L_Status->text(), QStringLiteral("Página 3 de 5"));

        // The document has five pages, so 9 is refused and the viewer stays on page 3.
        p.NumEdit1->selectAll();
        QTest::keyClicks(p.NumEdit1, QStringLiteral("9"));
        tecla(p.NumEdit1, Qt::Key_Return);
        QCOMPARE(p.PaginaAtual(), 3);

        p.B_Ultima->trigger();
        QCOMPARE(p.PaginaAtual(), 5);
        p.B_Anterior->trigger();
        QCOMPARE(p.PaginaAtual(), 4);
        p.B_Primeira->trigger();
        QCOMPARE(p.PaginaAtual(), 1);
        p.B_Proxima->trigger();
        QCOMPARE(p.PaginaAtual(), 2);
        QCOMPARE(p.NumEdit1->text(), QStringLiteral("2"));

        // Whole pages in view: Page Down / Page Up change page at once; Ctrl+End / Ctrl+Home.
        p.AdrockComboBox1->setCurrentIndex(1);
        // Changing the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the test emits it by hand.
        emit p.AdrockComboBox1->activated(1);
        QCOMPARE(p.ppViewer1->zoomMode(), QPrintPreviewWidget::FitInView);
        // Choosing a zoom hands the focus back to the page field, so the page keys work again
        // without a click.
        QVERIFY(p.NumEdit1->hasFocus());
        tecla(p.NumEdit1, Qt::Key_PageDown);
        QCOMPARE(p.PaginaAtual(), 3);
        tecla(p.NumEdit1, Qt::Key_PageUp);
        QCOMPARE(p.PaginaAtual(), 2);
        tecla(p.NumEdit1, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(p.PaginaAtual(), 5);
        tecla(p.NumEdit1, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(p.PaginaAtual(), 1);

        // Ctrl+G takes the focus to the page field; the zoom items.
        p.AdrockComboBox1->setFocus();
        // Sent to the window while the combo box has the focus, so the shortcut has to work from
        // outside the field.
        tecla(&p, Qt::Key_G, Qt::ControlModifier);
        QVERIFY(p.NumEdit1->hasFocus());
        QCOMPARE(p.AdrockComboBox1->count(), 9);
        const QStringList zooms{QStringLiteral("Largura da Página"),
                                QStringLiteral("Página Inteira"),
                                QStringLiteral("Tamanho Normal"),
                                QStringLiteral("10%"),
                                QStringLiteral("25%"),
                                QStringLiteral("50%"),
                                QStringLiteral("75%"),
                                QStringLiteral("100%"),
                                QStringLiteral("150%")};
        for (int i = 0; i < zooms.size(); ++i) QCOMPARE(p.AdrockComboBox1->itemText(i), zooms[i]);
        // Index 5 is the "50%" entry, hence a factor of 0.5. The handler goes by the number in the
        // signal, as the combo's own index has not changed.
        emit p.AdrockComboBox1->activated(5);
        QCOMPARE(p.ppViewer1->zoomMode(), QPrintPreviewWidget::CustomZoom);
        QCOMPARE(p.ppViewer1->zoomFactor(), 0.5);
        emit p.AdrockComboBox1->activated(0);
        QCOMPARE(p.ppViewer1->zoomMode(), QPrintPreviewWidget::FitToWidth);
    }

    // Page Down scrolls inside a page before it goes to the next one.
    void pageDownRolaAntesDeMudarDePagina() {
        TF_Preview p;
        p.Carregar(paginasNumeradas(3));
        // A low window, so that a page at 100% is higher than the view and there is something to
        // scroll.
        p.resize(800, 400);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        emit p.AdrockComboBox1->activated(7);  // 100%: a page is taller than the view
        p.IrParaPagina(1);
        int passos = 0;
        // The limit of 100 ends the loop if the key stops having any effect; the comparison after
        // it then fails and the test does not hang.
        while (p.PaginaAtual() == 1 && passos < 100) {
            tecla(p.NumEdit1, Qt::Key_PageDown);
            ++passos;
        }
        QCOMPARE(p.PaginaAtual(), 2);
        QVERIFY2(passos > 1, "the first Page Down went straight to the next page");
    }

    // "&Imprime" prints every page through the chosen printer.
    void imprimeDaVisualizacao() {
        TF_Preview p;
        p.Carregar(paginasNumeradas(4));
        const QString arquivo = dir.filePath(QStringLiteral("preview.pdf"));
        p.configurarImpressora = [&](QPrinter& impressora, int) {
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(arquivo);
            return true;
        };
        QVERIFY(p.Imprime());
        QProcess pdf;
        pdf.start(QStringLiteral("pdftotext"), {arquivo, QStringLiteral("-")});
        QVERIFY(pdf.waitForFinished());
        const QString texto = QString::fromUtf8(pdf.readAllStandardOutput());
        for (int i = 1; i <= 4; ++i) QVERIFY(texto.contains(QStringLiteral("FOLHA %1").arg(i)));
        p.configurarImpressora = [](QPrinter&, int) { return false; };
        QVERIFY(!p.Imprime());
    }

    // The report window's printer set-up is told the report's pages and starts from the whole
    // report each time: a range chosen for a longer report does not silently print nothing
    // after a narrower one; a range that still holds no page says so.
    void impressoraDaJanelaDeRelatorio() {
        InteracaoRoteirizada roteiro;
        JanelaRelatorio j;
        const QString arquivo = dir.filePath(QStringLiteral("janela.pdf"));
        struct Visto {
            int minimo, maximo;
            QPrinter::PrintRange intervalo;
        };
        QList<Visto> vistos;
        std::optional<std::pair<int, int>> escolha;  // the pages the operator chooses
        roteiro.aoExibir = [&](QDialog& d) {
            auto* dialogo = qobject_cast<QPrintDialog*>(&d);
            if (!dialogo) return int(QDialog::Rejected);
            QPrinter* p = dialogo->printer();
            vistos << Visto{dialogo->minPage(), dialogo->maxPage(), p->printRange()};
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(arquivo);
            if (escolha) {
                p->setPrintRange(QPrinter::PageRange);
                p->setFromTo(escolha->first, escolha->second);
            }
            return int(QDialog::Accepted);
        };
        escolha = std::make_pair(5, 6);
        QCOMPARE(j.Imprimir(paginasNumeradas(6)), 2);
        escolha.reset();
        QCOMPARE(j.Imprimir(paginasNumeradas(2)), 2);
        QCOMPARE(vistos.size(), 2);
        QCOMPARE(vistos[0].minimo, 1);
        QCOMPARE(vistos[0].maximo, 6);
        QCOMPARE(vistos[1].maximo, 2);
        QCOMPARE(vistos[1].intervalo, QPrinter::AllPages);
        QVERIFY(roteiro.mensagens.isEmpty());
        escolha = std::make_pair(3, 4);
        QCOMPARE(j.Imprimir(paginasNumeradas(2)), 0);
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("As páginas 3 a 4 não existem neste relatório, que tem "
                                            "2 página(s): nada foi impresso.")});
    }

    // The report window: the focused field's exit runs first; a click while one runs is
    // ignored; the flag is cleared when the handler fails.
    void janelaDeRelatorio() {
        InteracaoRoteirizada roteiro;
        JanelaRelatorio j;
        j.show();
        j.activateWindow();
        // Focus changes reach the field only in an active window, and the exit signal depends on
        // them.
        QVERIFY(QTest::qWaitForWindowActive(&j));
        j.campo->setFocus();
        QTest::keyClicks(j.campo, QStringLiteral("x"));
        j.clicarDeNovo = true;
        // Triggering an action does not move the focus the way a mouse click can, so the window
        // itself has to end the edit in the field before running the handler.
        j.B_Visualiza->trigger();
        // One entry of each: the two triggers sent from inside the handler left no trace, not even
        // later on.
        QCOMPARE(j.ordem, (QStringList{QStringLiteral("saida"), QStringLiteral("visualiza")}));
        QVERIFY(!j.BotaoClicado);
        j.clicarDeNovo = false;
        j.B_Imprime->trigger();
        QCOMPARE(j.ordem.last(), QStringLiteral("imprime"));
        j.falhar = true;
        j.B_Visualiza->trigger();
        // If the flag stayed set after the exception, every later click would be ignored and the
        // window would be stuck. The exception also must not escape from trigger().
        QVERIFY(!j.BotaoClicado);
        j.falhar = false;
        j.B_Visualiza->trigger();
        // The first run, the failing one and the one after it. The repeated click inside the first
        // is not among them.
        QCOMPARE(j.ordem.count(QStringLiteral("visualiza")), 3);
        QCOMPARE(j.B_Visualiza->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        QCOMPARE(j.B_Imprime->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    }

    // "&Imprime" of the stoppage-reason list opens the preview of its listing, with the list's
    // rows as the grid shows them.
    void imprimeDaListaDeMotivos() {
        banco->admin(QStringLiteral("delete from vorta_pcp.motivo_paralisacao"));
        banco->admin(QStringLiteral(
            "insert into vorta_pcp.motivo_paralisacao (id_motivo_paralisacao, descricao_motivo, "
            "observacao) values (901, 'BALANCA', null), (902, 'AGUARDANDO CAMINHAO', 'portaria')"));
        InteracaoRoteirizada roteiro;
        QStringList textos;
        // The texts are read while the preview exists, since the dialog is not available once the
        // handler has returned. Returning Rejected closes it without printing.
        roteiro.aoExibir = [&](QDialog& janela) {
            if (auto* p = qobject_cast<TF_Preview*>(&janela)) textos = p->Documento().textos(0);
            return int(QDialog::Rejected);
        };
        TF_MotivoParalisacao lista;
        lista.FormShow();
        // Column 2 holds observacao. It is hidden after FormShow, when the grid has its columns,
        // and "portaria" in that column is the text that must then be missing from the page.
        lista.Grade->setColumnHidden(2, true);
        lista.B_Imprime->trigger();
        QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Visualização")});
        QVERIFY2(textos.contains(QStringLiteral("Listagem ") + lista.windowTitle()),
                 qPrintable(textos.join(QLatin1Char('|'))));
        QVERIFY(textos.contains(QStringLiteral("BALANCA")));
        QVERIFY(textos.contains(QStringLiteral("AGUARDANDO CAMINHAO")));
        QVERIFY(!textos.contains(QStringLiteral("portaria")));
    }
};

// Supplies main() with a QApplication, which the windows need. The generated .moc is included
// because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TstListagem)
#include "tst_listagem.moc"
