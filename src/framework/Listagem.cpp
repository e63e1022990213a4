/*
 * Turns the visible columns of a grid into a printable report in two steps. CriaRelatorio records
 * title, position, width and alignment per column and decides the page orientation; Relatorio then
 * converts those positions to millimetres and fills the page header, detail and footer bands. The
 * model pointer is kept from the first step without ownership, so the model must still exist when
 * Relatorio runs.
 */
#include "framework/Listagem.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QHeaderView>
#include <QTableView>
#include <exception>

#include "base/U_VORTA.h"

namespace expedicao {

namespace {
// Grid units (pixels at 96 per inch) in millimetres.
double mm(double unidades) { return unidades * 25.4 / 96.0; }

// The title row lies inside the header band: it takes the last 6 of the 22 mm, so it starts at 22
// - 6 = 16 mm.
constexpr double kAlturaCabecalho = 22;  // mm: logo and title, then the column titles
constexpr double kAlturaTitulos = 6;
constexpr double kAlturaLinha = 5;
constexpr double kAlturaRodape = 8;

// Right for text, whole and floating-point numbers and date-times; left for the rest.
Qt::Alignment alinhamentoDoTipo(const QVariant& valor) {
    switch (valor.typeId()) {
        case QMetaType::QString:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::QDateTime:
            return Qt::AlignRight | Qt::AlignVCenter;
        // An invalid value also lands here, so a grid without rows gets left-aligned fields
        // throughout.
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}
}  // namespace

TF_Listagem::TF_Listagem() : titulo_(QStringLiteral("Título do Relatório")) {
    carregarLogo = [] { return LogotipoEmpresa(); };
    // Positions are in grid units. The page number starts at 660 and is 58 wide, ending at 718,
    // the portrait width; moved by 328 it ends at 1046, the landscape width. The texts Data and
    // Numero are not printed: Relatorio puts the date and the page number there.
    rodape_ = {{QStringLiteral("Emissão:"), 440},
               {QStringLiteral("Data"), 500},
               {QStringLiteral("Página:"), 600},
               {QStringLiteral("Numero"), 660}};
}

bool TF_Listagem::CriaRelatorio(const QTableView* Grid) {
    if (!Grid || !Grid->model()) return false;
    modelo_ = Grid->model();
    colunas_.clear();
    const QHeaderView* cabecalho = Grid->horizontalHeader();
    double x = 0;
    for (int visual = 0; visual < cabecalho->count(); ++visual) {
        const int coluna = cabecalho->logicalIndex(visual);
        if (coluna < 0 || Grid->isColumnHidden(coluna)) continue;
        const double largura = Grid->columnWidth(coluna);
        const double limite = paisagem_ ? kLarguraPaisagem : kLarguraRetrato;
        // With widths 400, 300 and 200, the third column would end at 900, beyond 718, so the page
        // turns and the column stays at x = 700. Another of 200 would end at 1100, beyond 1046,
        // and is skipped with x still 900. The paisagem_ test keeps the footer from moving twice.
        if (x + largura > limite && !paisagem_) {
            paisagem_ = true;
            for (ItemRodape& item : rodape_) item.x += kDeslocamentoRodape;
        }
        if (x + largura > kLarguraPaisagem) continue;
        Coluna c;
        c.coluna = coluna;
        c.titulo = modelo_->headerData(coluna, Qt::Horizontal).toString();
        c.x = x;
        c.largura = largura;
        // An absent alignment would convert to 0, which is no alignment, hence the explicit left
        // default.
        const QVariant alinhamentoTitulo =
            modelo_->headerData(coluna, Qt::Horizontal, Qt::TextAlignmentRole);
        c.alinhamentoTitulo = alinhamentoTitulo.isValid()
                                  ? Qt::Alignment(alinhamentoTitulo.toInt())
                                  : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
        // EditRole asks for the typed value; a display text would make a formatted column count as
        // a string.
        c.alinhamento = alinhamentoDoTipo(
            modelo_->rowCount() > 0 ? modelo_->data(modelo_->index(0, coluna), Qt::EditRole)
                                    : QVariant());
        colunas_ << c;
        x += largura;
    }
    return true;
}

relatorio::Relatorio TF_Listagem::Relatorio() {
    using relatorio::Item;
    // An unset logo_ means not tried yet. A failed read stores a null image, so later calls
    // neither retry nor draw a logo.
    if (logoHabilitado && !logo_) {
        try {
            logo_ = carregarLogo ? carregarLogo() : QImage();
        } catch (const std::exception&) {
            logo_ = QImage();
        }
    }
    relatorio::Relatorio r;
    r.paisagem(paisagem_);
    const double largura = r.larguraUtil();

    relatorio::Banda& cabecalho = r.cabecalhoPagina;
    cabecalho.altura = kAlturaCabecalho;
    if (logoHabilitado && logo_ && !logo_->isNull()) {
        cabecalho.itens.push_back(Item::figura(QRectF(0, 0, 40, 14), *logo_));
    }
    // The 42 mm kept free on both sides clear the 40 mm logo and centre the title on the page,
    // with or without a logo.
    cabecalho.itens.push_back(
        Item::rotulo(QRectF(42, 2, largura - 84, 10), titulo_, Qt::AlignCenter)
            .negrito()
            .tamanho(12));
    const double yTitulos = kAlturaCabecalho - kAlturaTitulos;
    for (const Coluna& c : colunas_) {
        Item titulo = Item::rotulo(QRectF(mm(c.x), yTitulos, mm(c.largura), kAlturaTitulos),
                                   c.titulo, c.alinhamentoTitulo)
                          .negrito()
                          .tamanho(8);
        cabecalho.itens.push_back(titulo);
    }
    cabecalho.itens.push_back(
        Item::linha(QPointF(0, kAlturaCabecalho - 0.2), QPointF(largura, kAlturaCabecalho - 0.2)));

    relatorio::Banda detalhe;
    detalhe.altura = kAlturaLinha;
    for (const Coluna& c : colunas_) {
        // Copied by value because the lambda is called after this loop, when c no longer exists.
        const int coluna = c.coluna;
        detalhe.itens.push_back(Item::calculado(
                                    QRectF(mm(c.x), 0, mm(c.largura), kAlturaLinha),
                                    [coluna](const relatorio::Linha& l) {
                                        // Dates as the grid shows them, not in ISO form.
                                        return l.vazia() ? QString()
                                                         : relatorio::textoDe(
                                                               l.fonte->valor(l.indice, coluna));
                                    },
                                    c.alinhamento)
                                    .tamanho(8));
    }
    r.dados.detalhe.push_back(detalhe);
    if (modelo_) r.dados.fonte = std::make_shared<relatorio::FonteModelo>(modelo_);

    relatorio::Banda& rodape = r.rodapePagina;
    rodape.altura = kAlturaRodape;
    rodape.itens.push_back(Item::linha(QPointF(0, 0.5), QPointF(largura, 0.5)));
    rodape.itens.push_back(
        Item::rotulo(QRectF(0, 1.5, 80, 5), QStringLiteral("VORTA - Sistemas Corporativos"))
            .tamanho(8));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const auto itemRodape = [&](int i, double larguraItem) {
        return QRectF(mm(rodape_[i].x), 1.5, mm(larguraItem), 5);
    };
    rodape.itens.push_back(Item::rotulo(itemRodape(0, 60), rodape_[0].nome).negrito().tamanho(8));
    rodape.itens.push_back(Item::rotulo(itemRodape(1, 90), hoje).tamanho(8));
    rodape.itens.push_back(Item::rotulo(itemRodape(2, 60), rodape_[2].nome).negrito().tamanho(8));
    rodape.itens.push_back(
        Item::pagina(itemRodape(3, 58), QStringLiteral("%1"), Qt::AlignLeft | Qt::AlignVCenter)
            .tamanho(8));
    return r;
}

}  // namespace expedicao
