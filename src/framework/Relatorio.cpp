/*
 * Turns rows of data into pages and draws them later, two phases joined only by the finished
 * Documento. In the first, Emissao::secao walks the rows and hands bands to imprimirBanda, which
 * has montarBanda resolve the items into Desenho records, turns the page when they do not fit, and
 * lets colocar append them. The position y_ moves down the open page from topo_ towards limite_,
 * while retidos_ and repetir_ tell a page turn what to carry along and what to print again. In the
 * second phase the stored millimetres are scaled to the device, and no report callback runs any
 * more.
 */
#include "framework/Relatorio.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include "base/Formatacao.h"
#include "db/Query.h"

namespace expedicao::relatorio {

namespace {
constexpr double kFolga = 1e-6;  // mm: sums of band heights that reach the limit still fit
}  // namespace

// ---- sources

FonteLinhas::FonteLinhas(QStringList colunas, QList<QVariantList> linhas)
    : colunas_(std::move(colunas)), linhas_(std::move(linhas)) {}

// Reads on from the cursor's present position to the end, so the rows outlive the query but the
// query is used up.
std::shared_ptr<FonteLinhas> FonteLinhas::de(db::Query& consulta) {
    QStringList colunas;
    for (int i = 0; i < consulta.columnCount(); ++i) colunas << consulta.columnName(i);
    QList<QVariantList> linhas;
    while (consulta.next()) {
        QVariantList valores;
        valores.reserve(colunas.size());
        for (int i = 0; i < colunas.size(); ++i) valores << consulta.value(i);
        linhas << valores;
    }
    return std::make_shared<FonteLinhas>(colunas, linhas);
}

// When two columns share a name, the leftmost one wins.
int FonteLinhas::coluna(const QString& nome) const {
    for (int i = 0; i < colunas_.size(); ++i) {
        if (colunas_.at(i).compare(nome, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

// Out-of-range positions give a null value. Linha::valor relies on this: an unknown column name
// arrives here as -1 and ends up as an empty text.
QVariant FonteLinhas::valor(int linha, int coluna) const {
    if (linha < 0 || linha >= linhas_.size()) return {};
    const QVariantList& valores = linhas_.at(linha);
    return coluna >= 0 && coluna < valores.size() ? valores.at(coluna) : QVariant();
}

// rowCount() tells what the model has loaded, so a model that fetches in steps contributes the
// rows fetched so far.
int FonteModelo::quantidade() const { return modelo_ ? modelo_->rowCount() : 0; }

int FonteModelo::coluna(const QString& nome) const {
    if (!modelo_) return -1;
    for (int i = 0; i < modelo_->columnCount(); ++i) {
        if (modelo_->headerData(i, Qt::Horizontal).toString().compare(nome, Qt::CaseInsensitive) ==
            0) {
            return i;
        }
    }
    return -1;
}

QVariant FonteModelo::valor(int linha, int coluna) const {
    if (!modelo_) return {};
    return modelo_->data(modelo_->index(linha, coluna));
}

// The column is looked up by name on each call, so a source's coluna() runs once per field and
// row.
QVariant Linha::valor(const QString& coluna) const {
    if (vazia()) return {};
    return fonte->valor(indice, fonte->coluna(coluna));
}

// The stored type picks the branch, not the look of the value: a number held as a string reaches
// the default case and prints unchanged, its format ignored.
QString textoDe(const QVariant& valor, const QString& formato) {
    if (!valor.isValid() || valor.isNull()) return {};
    switch (valor.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return formato.isEmpty() ? valor.toString() : FormataNumero(valor.toDouble(), formato);
        case QMetaType::QDate:
            return valor.toDate().toString(formato.isEmpty() ? formatoDataCurta() : formato);
        case QMetaType::QDateTime:
            return valor.toDateTime().toString(
                formato.isEmpty() ? QStringLiteral("dd/MM/yyyy hh:mm:ss") : formato);
        default:
            return valor.toString();
    }
}

// ---- items

Item Item::rotulo(const QRectF& area, const QString& texto, Qt::Alignment alinhamento) {
    Item i;
    i.area = area;
    i.texto = texto;
    i.alinhamento = alinhamento;
    return i;
}

Item Item::campoDe(const QRectF& area, const QString& coluna, const QString& formato,
                   Qt::Alignment alinhamento) {
    Item i;
    i.area = area;
    i.campo = coluna;
    i.formato = formato;
    i.alinhamento = alinhamento;
    return i;
}

Item Item::calculado(const QRectF& area, std::function<QString(const Linha&)> valor,
                     Qt::Alignment alinhamento) {
    Item i;
    i.area = area;
    i.valor = std::move(valor);
    i.alinhamento = alinhamento;
    return i;
}

// The text keeps its "%1" and "%2" through the layout, because the page count is unknown until the
// last row is placed.
Item Item::pagina(const QRectF& area, const QString& modelo, Qt::Alignment alinhamento) {
    Item i = rotulo(area, modelo, alinhamento);
    i.paginacao = Paginacao::Pagina;
    return i;
}

Item Item::linha(const QPointF& de, const QPointF& ate, double espessura) {
    Item i;
    i.tipo = Tipo::Linha;
    // The rectangle has a negative height when `ate` lies above `de`; its top-left and
    // bottom-right corners are still the two ends of the line.
    i.area = QRectF(de, ate);
    i.espessura = espessura;
    return i;
}

Item Item::caixa(const QRectF& area, const QColor& fundo, double espessura) {
    Item i;
    i.tipo = Tipo::Caixa;
    i.area = area;
    i.fundo = fundo;
    i.espessura = espessura;
    return i;
}

Item Item::figura(const QRectF& area, const QImage& imagem) {
    Item i;
    i.tipo = Tipo::Imagem;
    i.area = area;
    i.imagem = imagem;
    return i;
}

// ---- the laid-out document

// One thing to draw, in page coordinates (mm), its text already resolved.
struct Desenho {
    Item::Tipo tipo = Item::Tipo::Texto;
    QRectF area;
    QString texto;
    bool paginacao = false;
    Qt::Alignment alinhamento;
    QFont fonte;
    bool quebraLinha = false;
    bool crescer = false;  // its box was made as tall as its text: drawn whole, never clipped
    QColor cor;
    QColor fundo;
    double espessura = 0;
    QImage imagem;
};

namespace {
// "%1 de %2" on page 2 of 7 gives "2 de 7". Texts without the flag are returned untouched, so data
// that happens to contain "%1" prints as it is.
QString textoDaPagina(const Desenho& d, int pagina, int total) {
    if (!d.paginacao) return d.texto;
    QString t = d.texto;
    t.replace(QLatin1String("%1"), QString::number(pagina));
    t.replace(QLatin1String("%2"), QString::number(total));
    return t;
}
}  // namespace

struct Documento::Dados {
    QPageLayout layout;
    std::vector<std::vector<Desenho>> paginas;
};

Documento::Documento() : d_(std::make_unique<Dados>()) {}
// Defaulted here rather than in the header, because unique_ptr needs the complete Dados type to
// delete it.
Documento::~Documento() = default;
// The source is left with a null d_, so it may afterwards only be destroyed or assigned to.
Documento::Documento(Documento&&) noexcept = default;
Documento& Documento::operator=(Documento&&) noexcept = default;

int Documento::paginas() const { return static_cast<int>(d_->paginas.size()); }
QPageLayout Documento::layout() const { return d_->layout; }

QStringList Documento::textos(int pagina) const {
    QStringList r;
    if (pagina < 0 || pagina >= paginas()) return r;
    for (const Desenho& d : d_->paginas[pagina]) {
        if (d.tipo == Item::Tipo::Texto) r << textoDaPagina(d, pagina + 1, paginas());
    }
    return r;
}

// Positions and thicknesses are multiplied by k, but fonts are not: they are in points and follow
// the device's own resolution. k must therefore match that resolution for texts to fit their
// boxes. The pen, font and brush set here stay on the painter.
void Documento::desenhar(QPainter& p, int pagina, double k) const {
    if (pagina < 0 || pagina >= paginas()) return;
    const auto px = [k](const QRectF& r) {
        return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
    };
    for (const Desenho& d : d_->paginas[pagina]) {
        const QRectF area = px(d.area);
        switch (d.tipo) {
            case Item::Tipo::Texto: {
                if (d.fundo.isValid()) p.fillRect(area, d.fundo);
                const QString texto = textoDaPagina(d, pagina + 1, paginas());
                if (texto.isEmpty()) break;
                p.setFont(d.fonte);
                p.setPen(d.cor);
                int bandeiras = static_cast<int>(d.alinhamento);
                if (d.quebraLinha) bandeiras |= Qt::TextWordWrap;
                // Measured against the painter's device, since glyph widths depend on its
                // resolution.
                const QFontMetricsF medida(d.fonte, p.device());
                // Wrapped text is judged by height, with half a device unit of tolerance, and a
                // single line by width alone. Text that fits is drawn without a clip.
                const bool cabe =
                    d.crescer ||
                    (d.quebraLinha ? medida.boundingRect(area, bandeiras, texto).height() <=
                                         area.height() + 0.5
                                   : medida.horizontalAdvance(texto) <= area.width());
                if (cabe) {
                    p.drawText(area, bandeiras, texto);
                } else {
                    // The clip is undone at once, or it would also cut the items drawn after this
                    // one.
                    p.save();
                    p.setClipRect(area);
                    p.drawText(area, bandeiras, texto);
                    p.restore();
                }
                break;
            }
            case Item::Tipo::Linha:
                // A thickness of 0 makes Qt's one-pixel cosmetic pen here, whereas for a box it
                // means no border.
                p.setPen(QPen(d.cor, d.espessura * k));
                p.drawLine(area.topLeft(), area.bottomRight());
                break;
            case Item::Tipo::Caixa:
                if (d.fundo.isValid()) p.fillRect(area, d.fundo);
                if (d.espessura > 0) {
                    p.setPen(QPen(d.cor, d.espessura * k));
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(area);
                }
                break;
            case Item::Tipo::Imagem: {
                if (d.imagem.isNull()) break;
                // A 200 x 100 image in a 40 x 40 area becomes 40 x 20, with 10 left free above and
                // below.
                QSizeF tamanho = QSizeF(d.imagem.size()).scaled(area.size(), Qt::KeepAspectRatio);
                QRectF alvo(QPointF(), tamanho);
                alvo.moveCenter(area.center());
                p.drawImage(alvo, d.imagem);
                break;
            }
        }
    }
}

int Documento::imprimir(QPagedPaintDevice& destino) const {
    // A printer may have a page range chosen.
    int de = 1;
    int ate = paginas();
    if (auto* impressora = dynamic_cast<QPrinter*>(&destino)) {
        // Pages count from 1 and 0 means that no range was chosen. With 10 pages and a range of 3
        // to 20, pages 3 to 10 are drawn and 8 is returned.
        if (impressora->fromPage() > 0) de = impressora->fromPage();
        if (impressora->toPage() > 0) ate = std::min(ate, impressora->toPage());
    }
    // Set before the painter begins, because begin() opens the first page with the layout in force
    // at that moment.
    destino.setPageLayout(d_->layout);
    if (de > ate) return 0;
    QPainter p;
    if (!p.begin(&destino)) return 0;
    const double k = destino.logicalDpiX() / 25.4;
    for (int i = de; i <= ate; ++i) {
        // begin() has already supplied the first page, so a new one is asked for only from the
        // second on.
        if (i > de) destino.newPage();
        desenhar(p, i - 1, k);
    }
    p.end();
    return ate - de + 1;
}

// ---- layout

Emissao::Emissao(const Relatorio& relatorio, Documento& documento)
    : relatorio_(relatorio),
      documento_(documento),
      largura_(relatorio.larguraUtil()),
      altura_(relatorio.alturaUtil()),
      limite_(altura_ - relatorio.rodapePagina.altura) {}

// Pages are only ever appended, so their count is also the number of the latest one, even after it
// was closed.
int Emissao::paginaAtual() const { return documento_.paginas(); }

// Between pages the next one is taken to begin where the last one did; before the first page topo_
// is still 0.
double Emissao::restante() const { return aberta_ ? limite_ - y_ : limite_ - topo_; }

namespace {

// The height a word-wrapped text needs in a width, in mm, as laid out before any device exists:
// measured on a large pixel size of the font and scaled. A little narrower than the item, so that
// a device whose glyphs come out slightly wider still wraps onto no more lines than measured.
double alturaDoTexto(const QString& texto, const QFont& fonte, double larguraMm) {
    const double pontos = fonte.pointSizeF() > 0 ? fonte.pointSizeF() : QFont().pointSizeF();
    QFont f(fonte);
    f.setPixelSize(200);
    const QFontMetricsF medida(f);
    // At 10 points a measuring pixel is 10 * 25.4 / 72 / 200 = 0.0176 mm, so a 50 mm box is
    // wrapped at about 2721 pixels, its 48 mm after the 4% cut. The height found is raised by 4%
    // in turn.
    const double mmPorPixel = pontos * 25.4 / 72.0 / 200.0;
    const QRectF r = medida.boundingRect(QRectF(0, 0, larguraMm * 0.96 / mmPorPixel, 1e9),
                                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, texto);
    return r.height() * mmPorPixel * 1.04;
}

}  // namespace

// Works in band coordinates and touches no page, so the final height is known before a page break
// is decided. It runs in three steps: resolve the items and note which ones grow, work out how far
// each point of the band moves down, then shift and stretch the drawings.
Emissao::BandaMontada Emissao::montarBanda(const Banda& banda, const Linha& linha, double altura,
                                           bool fundo) {
    BandaMontada m;
    m.altura = altura;
    struct Posto {
        Desenho d;
        double topo;  // where the item stood in the band, before anything grew
        double base;
        double crescimento = 0;  // how much taller it became (its box is then `precisa` tall)
        double precisa = 0;
    };
    std::vector<Posto> postos;
    for (const Item& item : banda.itens) {
        if (item.visivel && !item.visivel(linha)) continue;
        Desenho d;
        d.tipo = item.tipo;
        d.area = item.area;
        if (item.tipo == Item::Tipo::Texto) {
            if (item.valor) {
                d.texto = item.valor(linha);
            } else if (!item.campo.isEmpty()) {
                d.texto = textoDe(linha.valor(item.campo), item.formato);
            } else {
                d.texto = item.texto;
            }
            d.paginacao = item.paginacao == Item::Paginacao::Pagina;
        }
        d.alinhamento = item.alinhamento;
        d.fonte = item.fonte;
        d.quebraLinha = item.quebraLinha || item.crescer;
        d.crescer = item.crescer && item.tipo == Item::Tipo::Texto;
        d.cor = item.cor;
        d.fundo = item.fundo;
        d.espessura = item.espessura;
        d.imagem = item.imagem;
        // min and max put the two ends in order, since a line may run upwards.
        Posto p{std::move(d), std::min(item.area.top(), item.area.bottom()),
                std::max(item.area.top(), item.area.bottom())};
        if (p.d.crescer && !p.d.texto.isEmpty()) {
            const double precisa = alturaDoTexto(p.d.texto, p.d.fonte, p.d.area.width());
            if (precisa > p.d.area.height() + kFolga) {
                // Grown: its lines from the top, the first where a centred single line would
                // stand (level with the texts beside it).
                double acima = 0;
                if (p.d.alinhamento & Qt::AlignVCenter)
                    acima = std::max(0.0, (p.d.area.height() -
                                           alturaDoTexto(QStringLiteral("X"), p.d.fonte, 1e6)) /
                                              2);
                p.d.alinhamento = (p.d.alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
                p.d.area.setTop(p.d.area.top() + acima);
                // A 5 mm box whose single line takes 4.2 mm starts its text 0.4 mm down; if the
                // text needs 12 mm, the box ends at 12.4 mm and has grown by 7.4.
                p.crescimento = precisa + acima - (p.base - p.topo);
                p.precisa = precisa;
            }
        }
        postos.push_back(std::move(p));
    }
    // How far a point of the band moves down: what the growing boxes above it grew, those
    // side by side counting once (the tallest), those one under another adding up.
    std::vector<size_t> crescem;
    for (size_t i = 0; i < postos.size(); ++i)
        if (postos[i].crescimento > kFolga) crescem.push_back(i);
    // Holds, per growing box, how far whatever stands below it moves; -1 means not worked out yet.
    std::vector<double> memo(postos.size(), -1);
    // Say A spans 0 to 5 and grows by 3, and B spans 5 to 10 and grows by 2. A point at 10 moves
    // by 5, through B and then A. If both spanned 0 to 5, it would move by 3. Positions are those
    // from before any growth.
    std::function<double(double)> desvio = [&](double y) {
        double r = 0;
        for (size_t i : crescem) {
            const Posto& p = postos[i];
            if (p.base > y + kFolga) continue;
            if (memo[i] < 0) memo[i] = desvio(p.topo) + p.crescimento;
            r = std::max(r, memo[i]);
        }
        return r;
    };
    const double extra = crescem.empty() ? 0 : desvio(altura);
    m.altura = altura + extra;
    // Goes in ahead of the items, because drawing follows list order and the background must lie
    // beneath them; it uses the grown height.
    if (fundo && banda.fundoAlternado.isValid()) {
        Desenho d;
        d.tipo = Item::Tipo::Caixa;
        d.area = QRectF(0, 0, largura_, m.altura);
        d.fundo = banda.fundoAlternado;
        m.desenhos.push_back(std::move(d));
    }
    for (Posto& p : postos) {
        if (!crescem.empty()) {
            const double dy = desvio(p.topo);
            const bool inteira =
                p.d.tipo == Item::Tipo::Caixa && p.topo <= kFolga && p.base >= altura - kFolga;
            if (inteira) {
                // A box from the top to the bottom of its band (a row's background) spans it.
                p.d.area.setBottom(m.altura);
            } else {
                p.d.area.translate(0, dy);
                // A vertical or slanted line stretches to where its lower end moved.
                if (p.d.tipo == Item::Tipo::Linha && p.base - p.topo > kFolga)
                    p.d.area.setBottom(p.d.area.bottom() + desvio(p.base) - dy);
            }
            // The height is set after the shift, counting from the moved top.
            if (p.crescimento > kFolga) p.d.area.setHeight(p.precisa);
        }
        m.desenhos.push_back(std::move(p.d));
    }
    return m;
}

// Needs an open page. Band coordinates become page coordinates here by adding y_, which then
// advances past the band.
void Emissao::colocar(BandaMontada&& banda) {
    auto& pagina = documento_.d_->paginas.back();
    for (Desenho& d : banda.desenhos) {
        d.area.translate(0, y_);
        pagina.push_back(std::move(d));
    }
    y_ += banda.altura;
}

// Each repeated header prints for the row stored with it, not for the row that opens the page.
// These headers bypass imprimirBanda, so their `antes` and `depois` do not run and they leave
// ultima_ alone.
void Emissao::abrirPagina(const Linha& linha, size_t repetidos) {
    documento_.d_->paginas.emplace_back();
    aberta_ = true;
    retidos_.ativo = false;
    y_ = 0;
    const Banda& cabecalho = relatorio_.cabecalhoPagina;
    if (!cabecalho.vazia() && (!cabecalho.visivel || cabecalho.visivel(linha))) {
        const double h = cabecalho.alturaPara ? cabecalho.alturaPara(linha) : cabecalho.altura;
        colocar(montarBanda(cabecalho, linha, h, false));
    }
    for (size_t i = 0; i < repetir_.size() && i < repetidos; ++i) {
        const auto& [banda, linhaGrupo] = repetir_[i];
        // A null entry is a group header that does not repeat; it only holds its level's place in
        // the list.
        if (!banda) continue;
        const double h = banda->alturaPara ? banda->alturaPara(linhaGrupo) : banda->altura;
        colocar(montarBanda(*banda, linhaGrupo, h, false));
    }
    // Content begins here. Comparing y_ with topo_ later tells whether anything but headers stands
    // on the page.
    topo_ = y_;
}

// Does nothing when no page is open, so calling it twice adds no second footer. The footer is
// placed at limite_ whatever the height of the content, for the row in ultima_.
void Emissao::fecharPagina() {
    if (!aberta_) return;
    retidos_.ativo = false;
    const Banda& rodape = relatorio_.rodapePagina;
    if (!rodape.vazia() && (!rodape.visivel || rodape.visivel(ultima_))) {
        y_ = limite_;
        colocar(montarBanda(rodape, ultima_, rodape.altura, false));
    }
    aberta_ = false;
}

void Emissao::quebrarPagina() {
    // A page holding just its headers is left open, so repeated breaks produce no blank pages.
    if (aberta_ && y_ > topo_ + kFolga) fecharPagina();
}

bool Emissao::banda(const Banda& banda, const Linha& linha) {
    return imprimirBanda(banda, linha, false);
}

void Emissao::novaPaginaPara(const Linha& linha) {
    // Without a run, or with one that already stands at the top, the page simply turns; moving
    // such a run would leave an empty page behind.
    if (!retidos_.ativo || retidos_.y <= topo_ + kFolga) {
        fecharPagina();
        abrirPagina(linha);
        return;
    }
    // The kept run leaves this page: its drawings go to the top of the next one.
    const Retidos r = retidos_;
    auto& antiga = documento_.d_->paginas.back();
    std::vector<Desenho> levados(std::make_move_iterator(antiga.begin() + r.desenho),
                                 std::make_move_iterator(antiga.end()));
    antiga.erase(antiga.begin() + r.desenho, antiga.end());
    const double altura = y_ - r.y;
    // The old page's footer must describe the last row that stays there, not one that leaves with
    // the run.
    ultima_ = r.ultima;
    fecharPagina();
    // Headers inside the run travel with it, so only those printed before it are repeated;
    // otherwise they would appear twice.
    abrirPagina(linha, r.repetidos);
    // A run from 240 to 255 moved to a page whose content starts at 20 is shifted by -220, and y_
    // ends at 35.
    const double desvio = y_ - r.y;
    // Fetched anew: adding a page may have reallocated the list, which leaves `antiga` dangling.
    auto& nova = documento_.d_->paginas.back();
    for (Desenho& d : levados) {
        d.area.translate(0, desvio);
        nova.push_back(std::move(d));
    }
    // Still kept with what follows, now from near the top of this page.
    retidos_ = {true, nova.size() - levados.size(), y_, r.repetidos, r.ultima};
    y_ += altura;
}

// `antes` runs even for a band that `visivel` then hides. The result tells secao whether a header
// may repeat and whether a row used its alternate background.
bool Emissao::imprimirBanda(const Banda& banda, const Linha& linha, bool fundo, bool manter) {
    if (banda.vazia()) return false;
    if (banda.antes) banda.antes(linha);
    if (banda.visivel && !banda.visivel(linha)) return false;
    // Assembled before the page check because growing text decides the height. As a result, item
    // callbacks run ahead of those of the page header this band may bring about.
    BandaMontada montada =
        montarBanda(banda, linha, banda.alturaPara ? banda.alturaPara(linha) : banda.altura, fundo);
    const double h = montada.altura;
    if (!aberta_) {
        abrirPagina(linha);
    } else if (y_ + h > limite_ + kFolga && y_ > topo_ + kFolga) {
        novaPaginaPara(linha);
        // The run moved along may leave no room either: the band then starts a page of its own.
        if (y_ + h > limite_ + kFolga && y_ > topo_ + kFolga) {
            fecharPagina();
            abrirPagina(linha);
        }
    }
    // A band with neither height nor items, such as one that only carries `depois`, neither starts
    // nor ends a run.
    const bool desenha = h > kFolga || !banda.itens.empty();
    // Recorded before colocar, so the index and the top point at the run's first band; later kept
    // bands leave them as they are.
    if (desenha && (manter || banda.manterComSeguinte) && !retidos_.ativo)
        retidos_ = {true, documento_.d_->paginas.back().size(), y_, repetir_.size(), ultima_};
    colocar(std::move(montada));
    if (desenha && !manter && !banda.manterComSeguinte) retidos_.ativo = false;
    // Set before `depois`, so if the nested part ends the page straight away, the footer gets this
    // row.
    ultima_ = linha;
    if (banda.depois) banda.depois(*this, linha);
    return true;
}

// May be re-entered through `depois`. `base` separates the repeated headers of enclosing sections
// from its own, and the outer alternation state is put back at the end. A null source counts as
// zero rows: the title and summary still print, with an empty row.
void Emissao::secao(const Secao& secao) {
    const Fonte* fonte = secao.fonte.get();
    const int n = fonte ? fonte->quantidade() : 0;
    const size_t base = repetir_.size();
    const bool alternadoDeFora = alternado_;
    alternado_ = false;
    const size_t niveis = secao.grupos.size();
    const auto chave = [&](size_t g, const Linha& l) {
        const Grupo& grupo = secao.grupos[g];
        return grupo.chave ? grupo.chave(l) : l.valor(grupo.campo);
    };

    imprimirBanda(secao.titulo, Linha{fonte, n > 0 ? 0 : -1}, false);
    std::vector<QVariant> chaves(niveis);
    Linha anterior;
    for (int i = 0; i < n; ++i) {
        const Linha linha{fonte, i};
        std::vector<QVariant> atuais(niveis);
        for (size_t g = 0; g < niveis; ++g) atuais[g] = chave(g, linha);
        // `nivel` is the outermost group whose key changed; `niveis` means that none did. The
        // first row opens all levels without comparing keys.
        size_t nivel = i == 0 ? 0 : niveis;
        for (size_t g = 0; i > 0 && g < niveis; ++g) {
            if (atuais[g] != chaves[g]) {
                nivel = g;
                break;
            }
        }
        if (i > 0) {
            // Footers close from the innermost level outwards, for the last row of the ended
            // group. With two levels, a change in the outer one prints footers 1 and 0, then
            // headers 0 and 1; a change in the inner one prints only footer 1 and header 1.
            for (size_t g = niveis; g-- > nivel;) {
                imprimirBanda(secao.grupos[g].rodape, anterior, false);
            }
        }
        for (size_t g = nivel; g < niveis; ++g) {
            const Grupo& grupo = secao.grupos[g];
            // Drops the headers of ended groups before a page can turn, or the new page would
            // repeat a group that is over.
            repetir_.resize(base + g);
            if (grupo.novaPagina && i > 0) quebrarPagina();
            alternado_ = false;
            const bool impresso = imprimirBanda(grupo.cabecalho, linha, false, true);
            // Added after the header has printed, so a page turn caused by the header itself does
            // not draw it twice. The list points into `secao`, which must stay in place until its
            // entries are removed.
            repetir_.emplace_back(impresso && grupo.repetir ? &grupo.cabecalho : nullptr, linha);
        }
        chaves = std::move(atuais);
        // Fixed once for the row, so all its detail bands agree; the toggle afterwards also
        // happens once, and only if a band with such a background printed.
        const bool fundo = !alternado_;
        bool alternou = false;
        for (const Banda& banda : secao.detalhe) {
            if (imprimirBanda(banda, linha, fundo) && banda.fundoAlternado.isValid()) {
                alternou = true;
            }
        }
        if (alternou) alternado_ = !alternado_;
        anterior = linha;
    }
    if (n > 0) {
        for (size_t g = niveis; g-- > 0;) imprimirBanda(secao.grupos[g].rodape, anterior, false);
    }
    // Removed before the summary, so a page opened for it does not repeat group headers.
    repetir_.resize(base);
    imprimirBanda(secao.resumo, anterior, false);
    alternado_ = alternadoDeFora;
}

// ---- the report

QPageLayout Relatorio::layout() const {
    return QPageLayout(tamanho, orientacao, margens, QPageLayout::Millimeter);
}

// A4 with the default 10 mm margins gives 190 mm in portrait and 277 mm in landscape.
double Relatorio::larguraUtil() const {
    return layout().paintRect(QPageLayout::Millimeter).width();
}

double Relatorio::alturaUtil() const {
    return layout().paintRect(QPageLayout::Millimeter).height();
}

// The closing fecharPagina() is what gives the last page its footer, as earlier pages get theirs
// when they turn.
Documento Relatorio::montar() const {
    Documento documento;
    documento.d_->layout = layout();
    Emissao emissao(*this, documento);
    emissao.secao(dados);
    if (documento.paginas() == 0) {
        emissao.abrirPagina(Linha{});
    }
    emissao.fecharPagina();
    return documento;
}

// Lays the report out afresh on each call, so callbacks that keep state run through all the rows
// again.
int Relatorio::imprimir(QPagedPaintDevice& destino) const { return montar().imprimir(destino); }

}  // namespace expedicao::relatorio
