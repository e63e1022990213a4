#pragma once

// The banded report engine: a report is a page set-up, a page header and footer drawn on every
// page, and a section of data whose rows print through group, detail and summary bands. Laying
// it out (Relatorio::montar) walks the rows once, asks each band whether and how tall it prints,
// breaks pages and turns every item into what it draws; drawing (Documento) puts those pages on
// any paged device: a QPrinter (a PDF file, a real printer, a print preview) or a QPdfWriter.
//
// Contract:
// - Units are millimetres. A band's items are placed from the band's top-left corner; the band
//   spans the width inside the margins. Fonts are in points, so text has the same physical size
//   on every device.
// - The page header is laid out at the top of every page, for the row that starts the page; the
//   page footer at the bottom of every page, for the last row printed on it. The title prints
//   once, below the first page header; the summary once, after the last row.
// - A band that does not fit above the page footer starts a new page, unless it is the first
//   band of its page (a band taller than the page is cut at the page footer). Group headers
//   marked `repetir` print again under the page header of each page their group continues on.
// - Keep with next: a group header, or a band marked `manterComSeguinte`, stays on one page with
//   the band printed after it. When that band does not fit, the bands kept with it (the whole
//   run of them at the foot of the page) move to the next page, ahead of it; a run that started
//   its page stays. Bands that draw nothing (no height) do not end a run. Moving redraws
//   nothing: callbacks ran once, where the bands were first laid out.
// - Callbacks run in print order during montar(), once per band printed: `antes` first, then
//   `visivel`, then `alturaPara`; a band not visible takes no space and its sub-section does
//   not run. Item texts and item visibility are read at the same moment, so a callback may keep
//   state of its own between rows (the previous row, a running toggle).
// - Page-number items are filled when drawing: "%1" is the page, "%2" the page count.
// - Layout depends only on the report and its data: the same input gives the same pages. The
//   rows are read through Fonte, which the caller keeps alive while montar() runs.
// - Single-line text that does not fit its item is cut at the item's edge; word-wrapped text
//   is cut at the item's bottom, unless it grows (Item::crescer): its box then takes the height
//   its text needs and the band grows with it, so nothing is cut.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QPagedPaintDevice;
class QPainter;

namespace expedicao::db {
class Query;
}

namespace expedicao::relatorio {

// The rows a section walks. Columns are known by position; names are matched without regard to
// case.
class Fonte {
public:
    virtual ~Fonte() = default;
    virtual int quantidade() const = 0;
    // Position of a named column, or -1.
    virtual int coluna(const QString& nome) const = 0;
    virtual QVariant valor(int linha, int coluna) const = 0;
};

// Rows held in memory: column names and one list of values per row.
class FonteLinhas : public Fonte {
public:
    FonteLinhas(QStringList colunas, QList<QVariantList> linhas);
    // Every row of a statement already run (its columns by their names).
    static std::shared_ptr<FonteLinhas> de(db::Query& consulta);
    int quantidade() const override { return static_cast<int>(linhas_.size()); }
    int coluna(const QString& nome) const override;
    QVariant valor(int linha, int coluna) const override;

private:
    QStringList colunas_;
    QList<QVariantList> linhas_;
};

// The rows of a model as a grid shows them (its display texts); columns named by their header
// titles.
class FonteModelo : public Fonte {
public:
    explicit FonteModelo(const QAbstractItemModel* modelo) : modelo_(modelo) {}
    int quantidade() const override;
    int coluna(const QString& nome) const override;
    QVariant valor(int linha, int coluna) const override;

private:
    const QAbstractItemModel* modelo_;
};

// The row a band prints for. Empty (no source, or a section without rows) for bands printed
// outside any row; its values are then null.
struct Linha {
    const Fonte* fonte = nullptr;
    int indice = -1;
    bool vazia() const { return !fonte || indice < 0 || indice >= fonte->quantidade(); }
    QVariant valor(const QString& coluna) const;
};

// A value as a report prints it: numbers with a display format ("##,###,##0.000", see
// FormataNumero) when one is given; dates and date-times with a date format when one is given,
// else dd/MM/yyyy (and hh:mm:ss); null as an empty text.
QString textoDe(const QVariant& valor, const QString& formato = {});

struct Item {
    enum class Tipo { Texto, Linha, Caixa, Imagem };
    enum class Paginacao { Nenhuma, Pagina };

    Tipo tipo = Tipo::Texto;
    // Inside the band, in mm. A line goes from the top-left to the bottom-right corner.
    QRectF area;
    // Text: the fixed text, a column of the row (with its format), or a computed text, in that
    // order of precedence from last to first (valor wins over campo, campo over texto).
    QString texto;
    QString campo;
    QString formato;
    std::function<QString(const Linha&)> valor;
    // Texto: "%1" the page number, "%2" the page count, filled when the page is drawn.
    Paginacao paginacao = Paginacao::Nenhuma;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    QFont fonte;
    bool quebraLinha = false;
    // Text: word-wrapped, and its box as tall as the text needs (never less than its area): the
    // items below it in its band move down by what it grew, and so does the band's bottom
    // (boxes side by side that grow count once, the tallest; one under another add up). A box
    // spanning the band from top to bottom (a row's background) spans it still.
    bool crescer = false;
    QColor cor = Qt::black;
    QColor fundo;            // filled behind a text or inside a box; invalid: none
    double espessura = 0.2;  // mm, lines and box borders; 0: a box without border
    QImage imagem;           // scaled into the area, keeping its proportions, centred
    std::function<bool(const Linha&)> visivel;

    // Shorthands; each returns an item that the caller may adjust further.
    static Item rotulo(const QRectF& area, const QString& texto,
                       Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
    static Item campoDe(const QRectF& area, const QString& coluna, const QString& formato = {},
                        Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
    static Item calculado(const QRectF& area, std::function<QString(const Linha&)> valor,
                          Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
    // "%1" the page, "%2" the page count ("Página: %1 de %2").
    static Item pagina(const QRectF& area, const QString& modelo,
                       Qt::Alignment alinhamento = Qt::AlignRight | Qt::AlignVCenter);
    static Item linha(const QPointF& de, const QPointF& ate, double espessura = 0.2);
    static Item caixa(const QRectF& area, const QColor& fundo = {}, double espessura = 0.2);
    static Item figura(const QRectF& area, const QImage& imagem);

    Item& negrito(bool sim = true) {
        fonte.setBold(sim);
        return *this;
    }
    Item& tamanho(double pontos) {
        fonte.setPointSizeF(pontos);
        return *this;
    }
};

class Emissao;
struct Desenho;  // one thing laid out to draw

struct Banda {
    double altura = 0;
    std::vector<Item> itens;
    std::function<void(const Linha&)> antes;
    std::function<bool(const Linha&)> visivel;
    std::function<double(const Linha&)> alturaPara;
    // Detail bands: every other printed row gets this background (the first row of each group
    // included); invalid: none.
    QColor fundoAlternado;
    // Kept on one page with the band printed after it (group headers always are): when that band
    // does not fit, this one moves to the next page with it.
    bool manterComSeguinte = false;
    // Printed right after the band, for the same row: a nested part (a sub-report), usually a
    // section of its own over rows read for this row (Emissao::secao).
    std::function<void(Emissao&, const Linha&)> depois;

    bool vazia() const { return altura <= 0 && !alturaPara && itens.empty() && !depois; }
};

struct Grupo {
    // The value that keeps rows in one group; by default the value of `campo`.
    QString campo;
    std::function<QVariant(const Linha&)> chave;
    Banda cabecalho;
    Banda rodape;
    bool novaPagina = false;  // each group after the first starts a page
    bool repetir = false;     // the header prints again at the top of each page of the group
};

struct Secao {
    std::shared_ptr<const Fonte> fonte;
    Banda titulo;                // once, before the first row (also without rows)
    std::vector<Grupo> grupos;   // outermost first
    std::vector<Banda> detalhe;  // in order, for each row
    Banda resumo;                // once, after the last row, for the last row (also without rows)
};

// The pages laid out, ready to draw. Holds no reference to the report or its data.
class Documento {
public:
    Documento();
    ~Documento();
    Documento(Documento&&) noexcept;
    Documento& operator=(Documento&&) noexcept;

    int paginas() const;
    QPageLayout layout() const;
    // Every text drawn on a page, page numbers filled, in drawing order (for checks and search).
    QStringList textos(int pagina) const;
    // Draws page `pagina` (0-based) with the painter's origin at the top-left corner inside the
    // margins, `pontosPorMm` device units per millimetre.
    void desenhar(QPainter& painter, int pagina, double pontosPorMm) const;
    // Sets the device's page layout and draws every page; returns the pages drawn. On a QPrinter
    // with a page range chosen (fromPage/toPage), only those pages.
    int imprimir(QPagedPaintDevice& destino) const;

private:
    friend class Emissao;
    friend class Relatorio;
    struct Dados;
    std::unique_ptr<Dados> d_;
};

// The layout in progress, handed to Banda::depois so that a band can print a nested part.
class Emissao {
public:
    // Prints one band for a row (its callbacks, page break, background); false when it did not
    // print (not visible).
    bool banda(const Banda& banda, const Linha& linha);
    // Prints a whole section (title, groups, detail, summary).
    void secao(const Secao& secao);
    // Ends the page now; the next band starts a new one.
    void quebrarPagina();
    // Space left on the current page above the page footer, in mm.
    double restante() const;
    int paginaAtual() const;  // 1-based; 0 before the first page

private:
    friend class Relatorio;
    Emissao(const class Relatorio& relatorio, Documento& documento);
    // `repetidos`: how many of the repeated group headers to draw (those printed before a run of
    // kept bands that moves with the page; the run carries its own).
    void abrirPagina(const Linha& linha, size_t repetidos = SIZE_MAX);
    void fecharPagina();
    // A band's drawings for a row, placed from the band's top, and its height once its growing
    // boxes have grown; colocar() puts them on the page at the current height.
    struct BandaMontada {
        std::vector<Desenho> desenhos;
        double altura = 0;
    };
    BandaMontada montarBanda(const Banda& banda, const Linha& linha, double altura, bool fundo);
    void colocar(BandaMontada&& banda);
    bool imprimirBanda(const Banda& banda, const Linha& linha, bool fundo, bool manter = false);
    // A new page for a band of height h, taking along the run of kept bands at the foot of the
    // current page when there is one that did not start its page.
    void novaPaginaPara(const Linha& linha);

    const Relatorio& relatorio_;
    Documento& documento_;
    double largura_ = 0;  // inside the margins
    double altura_ = 0;
    double limite_ = 0;  // where the page footer begins
    double y_ = 0;
    double topo_ = 0;  // where the content begins on the current page
    bool aberta_ = false;
    Linha ultima_;
    bool alternado_ = false;
    // Group headers to repeat at the top of a page, with the row they were printed for.
    std::vector<std::pair<const Banda*, Linha>> repetir_;
    // The run of bands kept with the next one at the foot of the current page: where its
    // drawings begin, its top, the repeated headers before it, the last row before it.
    struct Retidos {
        bool ativo = false;
        size_t desenho = 0;
        double y = 0;
        size_t repetidos = 0;
        Linha ultima;
    } retidos_;
};

class Relatorio {
public:
    QPageSize tamanho{QPageSize::A4};
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
    QMarginsF margens{10, 10, 10, 10};  // mm

    Banda cabecalhoPagina;
    Banda rodapePagina;
    Secao dados;

    void paisagem(bool sim) { orientacao = sim ? QPageLayout::Landscape : QPageLayout::Portrait; }
    QPageLayout layout() const;
    // Width and height inside the margins, in mm.
    double larguraUtil() const;
    double alturaUtil() const;

    // Lays the report out; callbacks run here. At least one page, even without rows.
    Documento montar() const;
    // montar() and imprimir() in one step; returns the page count.
    int imprimir(QPagedPaintDevice& destino) const;
};

}  // namespace expedicao::relatorio
