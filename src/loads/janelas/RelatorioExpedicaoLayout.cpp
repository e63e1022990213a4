/*
 * Builds the shipment report from bands and lays it out into a document. The outer group starts a
 * new page per load; its header prints the load's data, and its footer hook emits the items, the
 * two product summaries and the grand total. The row sources hold row numbers and a grouping key,
 * and callbacks use the numbers to look up values in the lists. Those callbacks share cargaAtual,
 * estadoItem, itemAtual and resumoAtual by reference, so the hooks must set them before emitting
 * whatever reads them. The layout has to run before the function returns, while these locals still
 * exist.
 */
#include "loads/janelas/RelatorioExpedicaoLayout.h"

#include <QCoreApplication>
#include <QFont>
#include <QLocale>
#include <cmath>
#include <memory>

#include "base/Formatacao.h"

namespace expedicao {

namespace {

using namespace relatorio;
using Carga = RelatorioExpedicao::Carga;
using ItemRel = RelatorioExpedicao::Item;
using LinhaResumo = RelatorioExpedicao::LinhaResumo;

// Gives the free functions here the translation context of the report window, so its texts and
// these share one set of translations.
struct Textos {
    Q_DECLARE_TR_FUNCTIONS(TF_ExpedicaoNovoRelatorio)
};
QString tr(const char* t) { return Textos::tr(t); }

constexpr double kLinha = 4.2;  // mm of one line of 8 pt text
const QColor kFundo(225, 225, 225);

// The text is fixed when the item is built and the box is one 8 pt line high; a caller using a
// larger font has to raise the height itself, as the page title does.
Item texto(double x, double y, double w, const QString& t, double pt = 8, bool negrito = false,
           Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
    Item i = Item::rotulo(QRectF(x, y, w, kLinha), t, a);
    i.tamanho(pt).negrito(negrito);
    return i;
}

// Unlike texto, this asks f for its text during the layout, so f may read variables that change
// from load to load. The row is ignored.
Item valor(double x, double y, double w, std::function<QString()> f, double pt = 8,
           Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
    Item i = Item::calculado(
        QRectF(x, y, w, kLinha), [f = std::move(f)](const Linha&) { return f(); }, a);
    i.tamanho(pt);
    return i;
}

const Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;

// A box that grows with its text: a value printed whole, wrapping onto as many lines as it needs,
// with what is below it in its band moved down.
Item crescente(Item i) {
    i.crescer = true;
    return i;
}

QString data(const QVariant& v) {
    // A null date prints as an empty text.
    return v.isNull() ? QString() : v.toDateTime().toString(formatoDataCurta());
}
QString dataHora(const QVariant& v) {
    return v.isNull() ? QString()
                      : v.toDateTime().toString(formatoDataCurta() + QStringLiteral(" hh:mm"));
}

// The rows of a list as a source of row numbers: the bands read the list itself.
std::shared_ptr<FonteLinhas> indices(int n, const std::function<QVariant(int)>& chave = {}) {
    QList<QVariantList> linhas;
    for (int i = 0; i < n; ++i) linhas << QVariantList{i, chave ? chave(i) : QVariant()};
    return std::make_shared<FonteLinhas>(QStringList{QStringLiteral("I"), QStringLiteral("K")},
                                         linhas);
}
int indice(const Linha& l) { return l.valor(QStringLiteral("I")).toInt(); }

}  // namespace

// Whole quantities print without decimals and others with two: 12 stays 12, while 2.5 takes the
// two-decimal format. The tolerance absorbs binary rounding, so 2.9999999999, which is 1e-10 away
// from 3, also counts as whole. Null gives an empty text, not a zero.
QString TextoQuantidadeItem(const QVariant& quantidade) {
    if (quantidade.isNull() || !quantidade.isValid()) return {};
    const double q = quantidade.toDouble();
    return FormataNumero(
        q, std::abs(q - std::round(q)) < 1e-9 ? QStringLiteral("0") : QStringLiteral("0.00"));
}

// The lists, the options and the rules are used by reference from callbacks that run in montar()
// at the end, so they must stay unchanged until this returns. The rules object carries state from
// item to item and is reset per load. The progress function may be empty.
relatorio::Documento MontaRelatorioExpedicao(const QList<Carga>& cargas,
                                             const OpcoesLayoutExpedicao& opcoes,
                                             RegrasBandaItem& regras,
                                             const std::function<void(int, int)>& progresso) {
    Relatorio r;
    const double L = r.larguraUtil();
    // State of the walk: the load being printed, the item band's rules for the current item.
    int cargaAtual = -1;
    RegrasBandaItem::Estado estadoItem;
    // Before the first load's header has run, cargaAtual is -1 and the first load is used instead.
    // With no loads there is no element to return, so a caller outside the load bands has to test
    // for that, as the page title does.
    const auto carga = [&]() -> const Carga& { return cargas[std::max(0, cargaAtual)]; };

    // --- page header ---------------------------------------------------------------------------
    {
        Banda& b = r.cabecalhoPagina;
        b.altura = 25;
        // The logo is 32 mm wide, so the texts start at 35 mm beside it, or at the left edge when
        // there is none.
        const double x = opcoes.logotipo.isNull() ? 0 : 35;
        if (!opcoes.logotipo.isNull())
            b.itens.push_back(Item::figura(QRectF(0, 0, 32, 18), opcoes.logotipo));
        Item titulo = valor(
            x, 0, L - x,
            [&] {
                return tr("Expedição - Romaneio: ") +
                       (cargas.isEmpty() ? QString() : QString::number(carga().sequencialRomaneio));
            },
            12);
        titulo.area.setHeight(7);
        titulo.negrito();
        b.itens.push_back(titulo);
        Item empresa = crescente(texto(x, 8, L - x, opcoes.empresa, 9));
        empresa.area.setHeight(5);
        b.itens.push_back(empresa);
        b.itens.push_back(texto(x, 13, 18, tr("Família:"), 8, true));
        b.itens.push_back(crescente(texto(x + 18, 13, L - x - 18, opcoes.legendaFamilia)));
        b.itens.push_back(texto(x, 17.5, 18, tr("Grupo:"), 8, true));
        b.itens.push_back(crescente(texto(x + 18, 17.5, L - x - 18, opcoes.legendaGrupo)));
        b.itens.push_back(Item::linha(QPointF(0, 23.5), QPointF(L, 23.5), 0.3));
    }

    // --- page footer ---------------------------------------------------------------------------
    {
        Banda& b = r.rodapePagina;
        b.altura = 16;
        b.itens.push_back(Item::linha(QPointF(0, 0.5), QPointF(L, 0.5), 0.3));
        b.itens.push_back(texto(0, 1.5, 60, QStringLiteral("QUORVANE Software"), 7));
        b.itens.push_back(texto(60, 1.5, 70,
                                opcoes.emissao.toString(formatoDataCurta() + " hh:mm:ss"), 7, false,
                                Qt::AlignHCenter | Qt::AlignVCenter));
        Item pagina = Item::pagina(QRectF(130, 1.5, L - 130, kLinha), tr("Página: %1 de %2"));
        pagina.tamanho(7);
        b.itens.push_back(pagina);
        b.itens.push_back(texto(0, 6, 60, tr("Usuário: ") + opcoes.usuario, 7));
        b.itens.push_back(texto(62, 11, 20, tr("Motorista:"), 8));
        b.itens.push_back(Item::linha(QPointF(82, 14.5), QPointF(130, 14.5), 0.2));
        b.itens.push_back(texto(134, 11, 24, tr("Placa Veículo"), 8));
        b.itens.push_back(Item::linha(QPointF(158, 14.5), QPointF(L, 14.5), 0.2));
    }

    // --- criteria of an item ---------------------------------------------------------------------
    const ItemRel* itemAtual = nullptr;
    // Built once and reused for all items: the item band's hook points itemAtual at an item and
    // replaces the row source before emitting it.
    Secao criterios;
    {
        Banda& t = criterios.titulo;
        t.altura = kLinha;
        t.manterComSeguinte = true;
        t.itens.push_back(texto(20, 0, 80, tr("Critérios de Expedição"), 7, true));
        Banda d;
        // The value starts 1 mm inside the label's line to save height. The label takes 0 to 4.2
        // mm and the value 3.2 to 7.4, so the band of 7.9 leaves half a millimetre below.
        d.altura = 2 * kLinha - 0.5;
        struct Coluna {
            const char* rotulo;
            double x;
            double w;
            bool ColunasCriterio::*mostrada;
            std::function<QString(const RelatorioExpedicao::Criterio&)> texto;
        };
        // The member pointer links a column to its flag in ColunasCriterio, so the type of a
        // criterion decides which columns appear. A hidden column leaves its space empty, since
        // the positions are fixed.
        const QList<Coluna> colunas = {
            {QT_TRANSLATE_NOOP("TF_ExpedicaoNovoRelatorio", "Data Inicial"), 20, 25,
             &ColunasCriterio::dataInicial, [](const auto& c) { return data(c.dataInicial); }},
            {QT_TRANSLATE_NOOP("TF_ExpedicaoNovoRelatorio", "Data Final"), 45, 25,
             &ColunasCriterio::dataFinal, [](const auto& c) { return data(c.dataFinal); }},
            {QT_TRANSLATE_NOOP("TF_ExpedicaoNovoRelatorio", "Classificação"), 70, 35,
             &ColunasCriterio::classificacao, [](const auto& c) { return c.classificacao; }},
            {QT_TRANSLATE_NOOP("TF_ExpedicaoNovoRelatorio", "Quantidade"), 105, 22,
             &ColunasCriterio::quantidade,
             [](const auto& c) { return TextoQuantidadeItem(c.quantidade); }},
            {QT_TRANSLATE_NOOP("TF_ExpedicaoNovoRelatorio", "Número do Lote"), 127, 28,
             &ColunasCriterio::numeroLote, [](const auto& c) { return c.numeroLote; }},
            {QT_TRANSLATE_NOOP("TF_ExpedicaoNovoRelatorio", "Qualidade"), 155, 35,
             &ColunasCriterio::qualidade, [](const auto& c) { return c.qualidade; }},
        };
        for (const Coluna& c : colunas) {
            // Captures the pointer by reference because it is still null at this point; it gets
            // its value when an item with criteria is printed.
            const auto criterio =
                [&itemAtual](const Linha& l) -> const RelatorioExpedicao::Criterio& {
                return itemAtual->criterios[indice(l)];
            };
            // The flag and, below, the text function are copied into the callbacks: colunas ends
            // with this block, whereas the callbacks run during the layout. The label and the
            // value share the same test and so appear together.
            const auto mostrada = [criterio, m = c.mostrada](const Linha& l) {
                return ColunasCriterio::Do(criterio(l).criterio).*m;
            };
            Item rotulo = texto(c.x, 0, c.w, tr(c.rotulo), 6, true);
            rotulo.visivel = mostrada;
            Item v = crescente(Item::calculado(
                QRectF(c.x, kLinha - 1, c.w, kLinha),
                [criterio, f = c.texto](const Linha& l) { return f(criterio(l)); }));
            v.tamanho(7);
            v.visivel = mostrada;
            d.itens.push_back(rotulo);
            d.itens.push_back(v);
        }
        criterios.detalhe.push_back(d);
    }

    // --- items of a load -------------------------------------------------------------------------
    struct Coluna {
        const char* rotulo;
        double x;
        double w;
        Qt::Alignment a;
    };
    const Qt::Alignment esq = Qt::AlignLeft | Qt::AlignVCenter;
    // The item band addresses these columns by position, campo(5) being the quantity, so inserting
    // one here shifts the numbers used there. Right-aligned columns leave 1 mm before the next:
    // the client code ends at 30 and the name starts at 31. Columns with an empty title get no
    // heading but still print their values.
    const QList<Coluna> colunasItem = {
        {QT_TRANSLATE_NOOP("TF_ExpedicaoNovoRelatorio", "Carreg."), 0, 18, esq},
        {QT_TRANSLATE_NOOP("TF_ExpedicaoNovoRelatorio", "Cliente"), 18, 12, kDireita},
        {QT_TRANSLATE_NOOP("TF_ExpedicaoNovoRelatorio", "Nome Fantasia"), 31, 30, esq},
        {QT_TRANSLATE_NOOP("TF_ExpedicaoNovoRelatorio", "Produto"), 61, 12, kDireita},
        {QT_TRANSLATE_NOOP("TF_ExpedicaoNovoRelatorio", "Descrição"), 74, 52, esq},
        {QT_TRANSLATE_NOOP("TF_ExpedicaoNovoRelatorio", "Qtde"), 126, 12, kDireita},
        {"", 139, 6, esq},
        {QT_TRANSLATE_NOOP("TF_ExpedicaoNovoRelatorio", "Pedido"), 145, 14, kDireita},
        {QT_TRANSLATE_NOOP("TF_ExpedicaoNovoRelatorio", "Peso"), 159, 17, kDireita},
        {"", 177, 13, esq},
    };
    Secao itens;
    {
        Grupo cabecalho;  // the column titles, again on each page the list continues on
        // A constant key puts all the rows into one group, so the titles do not come back at a
        // change of order.
        cabecalho.chave = [](const Linha&) { return QVariant(0); };
        cabecalho.repetir = true;
        cabecalho.cabecalho.altura = kLinha + 1;
        for (const Coluna& c : colunasItem) {
            if (!*c.rotulo) continue;
            cabecalho.cabecalho.itens.push_back(texto(c.x, 0, c.w, tr(c.rotulo), 7, true, c.a));
        }
        cabecalho.cabecalho.itens.push_back(
            Item::linha(QPointF(0, kLinha + 0.5), QPointF(L, kLinha + 0.5), 0.2));
        // A load without items still shows the titles of its list.
        itens.titulo = cabecalho.cabecalho;
        // With a row present the group header below prints the same titles, so this copy stays
        // hidden to avoid showing them twice.
        itens.titulo.visivel = [](const Linha& l) { return l.vazia(); };
        itens.grupos.push_back(cabecalho);

        Grupo pedido;
        // K holds the order number here. The items of an order have to be next to each other in
        // the load's list, or its observation would be printed once per run.
        pedido.campo = QStringLiteral("K");
        // After each order: its observation, and the time lines when asked for.
        pedido.rodape.depois = [&](Emissao& e, const Linha& l) {
            const ItemRel& i = carga().itens[indice(l)];
            // These bands are built anew for each order, because the observation's text and
            // visibility come from the item of the row passed in. A blank observation hides its
            // band, and the closing line is printed in either case.
            Banda obs;
            obs.altura = kLinha;
            obs.visivel = [&i](const Linha&) { return !i.observacaoExpedicao.trimmed().isEmpty(); };
            obs.itens.push_back(texto(18, 0, 20, tr("Observação:"), 7, true));
            Item t = crescente(Item::rotulo(QRectF(38, 0, L - 38, kLinha), i.observacaoExpedicao));
            t.tamanho(7);
            obs.itens.push_back(t);
            e.banda(obs, l);
            Banda horas;
            horas.altura = 2 * kLinha + 1;
            horas.visivel = [&](const Linha&) { return opcoes.imprimeLinhasObservacao; };
            horas.itens.push_back(texto(18, 0, 90, tr("Hora Chegada:     _____:_____:_____"), 8));
            horas.itens.push_back(
                texto(18, kLinha, 90, tr("Hora Saída:     _____:_____:_____"), 8));
            e.banda(horas, l);
            Banda fim;
            fim.altura = 1.5;
            fim.itens.push_back(Item::linha(QPointF(0, 0.7), QPointF(L, 0.7), 0.1));
            e.banda(fim, l);
        };
        itens.grupos.push_back(pedido);

        Banda d;
        d.altura = kLinha;
        d.antes = [&](const Linha& l) {
            const ItemRel& i = carga().itens[indice(l)];
            // The rules are asked once per row and the answer is kept, so that the shading and the
            // three client columns of a row agree. It has to happen before the band is printed, as
            // its items read estadoItem.
            estadoItem = regras.Item(i.sequencialPedido, i.ordemCarregamento);
        };
        Item fundo = Item::caixa(QRectF(0, 0, L, kLinha), kFundo, 0);
        fundo.visivel = [&](const Linha&) { return estadoItem.fundo; };
        d.itens.push_back(fundo);
        // Adds the value for a column, taking position, width and alignment from colunasItem so
        // that it lines up with its title. With cliente set, the value appears only on rows where
        // the rules call for the client columns.
        const auto campo = [&](int coluna, std::function<QString(const ItemRel&)> f,
                               bool cliente = false) {
            const Coluna& c = colunasItem[coluna];
            Item it = crescente(Item::calculado(
                QRectF(c.x, 0, c.w, kLinha),
                [&, f = std::move(f)](const Linha& l) { return f(carga().itens[indice(l)]); },
                c.a));
            it.tamanho(7);
            if (cliente) it.visivel = [&](const Linha&) { return estadoItem.colunasCliente; };
            d.itens.push_back(it);
        };
        campo(
            0, [](const ItemRel& i) { return i.descricaoOrdemCarregamento; }, true);
        campo(
            1, [](const ItemRel& i) { return i.codigoCliente.toString(); }, true);
        campo(
            2, [](const ItemRel& i) { return i.nomeFantazia; }, true);
        campo(3, [](const ItemRel& i) { return i.codigoProduto.toString(); });
        campo(4, [](const ItemRel& i) { return i.descricaoProduto; });
        campo(5, [](const ItemRel& i) { return TextoQuantidadeItem(i.mostrado.quantidade); });
        campo(6, [](const ItemRel& i) { return i.codigoUnidadeMedida; });
        campo(7, [](const ItemRel& i) { return QString::number(i.sequencialPedido); });
        campo(8, [](const ItemRel& i) {
            return FormataNumero(i.mostrado.peso, QStringLiteral("#,##0.00"));
        });
        campo(9, [](const ItemRel& i) { return i.tipoEmbarque; });
        // Prints the criteria directly below their item. itemAtual is set first because the rows
        // of the section are positions in that item's criteria. With the option off, or without
        // criteria, nothing is added, not even the title.
        d.depois = [&](Emissao& e, const Linha& l) {
            const ItemRel& i = carga().itens[indice(l)];
            if (!opcoes.imprimeCriterio || i.criterios.isEmpty()) return;
            itemAtual = &i;
            criterios.fonte = indices(static_cast<int>(i.criterios.size()));
            e.secao(criterios);
        };
        itens.detalhe.push_back(d);
    }

    // --- summaries of a load ---------------------------------------------------------------------
    const QList<LinhaResumo>* resumoAtual = nullptr;
    // Both summaries share one layout: caixas selects the box or the piece totals, and adds the
    // shading that pieces do not have.
    const auto resumo = [&](const QString& titulo, const QString& total, bool caixas) {
        Secao s;
        s.titulo.altura = kLinha + 1;
        s.titulo.manterComSeguinte = true;  // the column titles stay with the first row
        s.titulo.itens.push_back(texto(0, 0, 20, titulo, 7, true));
        s.titulo.itens.push_back(texto(20, 0, 16, tr("Produto"), 7, true, kDireita));
        s.titulo.itens.push_back(texto(40, 0, 90, tr("Descrição"), 7, true));
        s.titulo.itens.push_back(texto(130, 0, 28, tr("Total (Unidades)"), 7, true, kDireita));
        s.titulo.itens.push_back(texto(160, 0, L - 160, tr("Total (Quilos)"), 7, true, kDireita));
        s.titulo.itens.push_back(
            Item::linha(QPointF(0, kLinha + 0.5), QPointF(L, kLinha + 0.5), 0.2));
        Banda d;
        d.altura = kLinha;
        const auto linha = [&](const Linha& l) -> const LinhaResumo& {
            return (*resumoAtual)[indice(l)];
        };
        if (caixas) {
            Item fundo = Item::caixa(QRectF(0, 0, L, kLinha), kFundo, 0);
            // The data decide the shading: a row is grey when its own linha field is 1, whatever
            // its position in the list.
            fundo.visivel = [linha](const Linha& l) { return linha(l).linha == 1; };
            d.itens.push_back(fundo);
        }
        const auto campo = [&](double x, double w, std::function<QString(const LinhaResumo&)> f,
                               Qt::Alignment a) {
            Item it = crescente(Item::calculado(
                QRectF(x, 0, w, kLinha),
                [linha, f = std::move(f)](const Linha& l) { return f(linha(l)); }, a));
            it.tamanho(7);
            d.itens.push_back(it);
        };
        campo(
            20, 16, [](const LinhaResumo& p) { return p.codigoProduto.toString(); }, kDireita);
        campo(
            40, 90, [](const LinhaResumo& p) { return p.descricaoProduto; }, esq);
        campo(
            130, 28, [](const LinhaResumo& p) { return FormataNumero(p.quantidade, "0.00"); },
            kDireita);
        campo(
            160, L - 160, [](const LinhaResumo& p) { return FormataNumero(p.peso, "#,##0.00"); },
            kDireita);
        s.detalhe.push_back(d);
        s.resumo.altura = kLinha + 1;
        s.resumo.itens.push_back(Item::linha(QPointF(100, 0.3), QPointF(L, 0.3), 0.2));
        s.resumo.itens.push_back(texto(90, 0.5, 38, total, 7, true, kDireita));
        // The flag is copied into the callback because it is a parameter of resumo, which has
        // returned by the time the total is printed. The total itself is asked for then, for the
        // load being printed at that moment.
        s.resumo.itens.push_back(valor(
            130, 0.5, 28,
            [&, caixas] {
                return FormataNumero(caixas ? carga().totalCaixas() : carga().totalPecas(), "0.00");
            },
            7, kDireita));
        s.resumo.itens.push_back(valor(
            160, 0.5, L - 160,
            [&, caixas] {
                return FormataNumero(caixas ? carga().pesoCaixas() : carga().pesoPecas(),
                                     "#,##0.00");
            },
            7, kDireita));
        return s;
    };
    Secao resumoCaixas = resumo(tr("Caixa"), tr("Total Caixas"), true);
    Secao resumoPecas = resumo(tr("Peça"), tr("Total Peças"), false);

    // --- loads -----------------------------------------------------------------------------------
    r.dados.fonte = indices(static_cast<int>(cargas.size()),
                            [&](int i) { return cargas[i].sequencialRomaneio; });
    // The key is the load number: loads 101 and 102 give the rows (0,101) and (1,102), hence two
    // groups, each beginning a page.
    Grupo porCarga;
    porCarga.campo = QStringLiteral("K");
    porCarga.novaPagina = true;
    {
        Banda& h = porCarga.cabecalho;
        // Selects the load before the values of this header are read, since they all go through
        // carga(). Resetting the rules keeps the first item from being compared with the previous
        // load. Progress counts from one: the first of 5 loads reports 1 of 5.
        h.antes = [&](const Linha& l) {
            cargaAtual = indice(l);
            regras.NovaCarga();
            if (progresso) progresso(cargaAtual + 1, static_cast<int>(cargas.size()));
        };
        // Each value's box grows with its text, the lines below moving down: the loads' long
        // texts (observation, agents, names) print whole.
        h.altura = 6 * kLinha + 2;
        // Places a bold label and, right after its width, the value. For the load number the label
        // takes 0 to 18 mm and the value 18 to 36, and the next pair starts at 37.
        const auto par = [&](double x, double y, double wr, double wv, const QString& rotulo,
                             std::function<QString(const Carga&)> f) {
            h.itens.push_back(texto(x, y, wr, rotulo, 8, true));
            h.itens.push_back(
                crescente(valor(x + wr, y, wv, [&, f = std::move(f)] { return f(carga()); })));
        };
        const double l1 = 0, l2 = kLinha, l3 = 2 * kLinha, l4 = 3 * kLinha, l5 = 4 * kLinha,
                     l6 = 5 * kLinha;
        // "dd/mm/yyyy hh:mm" takes some 26 mm at 8 pt: the first line leaves it 42.
        par(0, l1, 18, 18, tr("Romaneio:"),
            [](const Carga& c) { return QString::number(c.sequencialRomaneio); });
        par(37, l1, 10, 20, tr("Data:"), [](const Carga& c) { return data(c.dataSaida); });
        par(68, l1, 15, 10, tr("Pedidos:"),
            [](const Carga& c) { return QString::number(c.pedido); });
        par(94, l1, 11, 22, tr("Placa:"), [](const Carga& c) { return c.placaVeiculo; });
        par(128, l1, 20, L - 148, tr("Hora Saída:"),
            [](const Carga& c) { return dataHora(c.dataHoraSaida); });
        par(0, l2, 20, 80, tr("Agente:"), [](const Carga& c) { return c.nomeFantasia; });
        par(102, l2, 8, 10, tr("UF:"), [](const Carga& c) { return c.ufAgente; });
        par(122, l2, 14, L - 136, tr("Cidade:"), [](const Carga& c) { return c.cidadeAgente; });
        h.itens.push_back(crescente(valor(
            20, l3, L - 20, [&] { return carga().agente; }, 7)));
        h.itens.push_back(texto(0, l4, 21, tr("Observação:"), 8, true));
        h.itens.push_back(crescente(valor(21, l4, L - 21, [&] { return carga().observacoes; })));
        par(0, l5, 23, 41, tr("Entregador 1:"), [](const Carga& c) { return c.nomeEntregador1; });
        par(66, l5, 23, 41, tr("Entregador 2:"), [](const Carga& c) { return c.nomeEntregador2; });
        par(132, l5, 18, L - 150, tr("Motorista:"), [](const Carga& c) { return c.nomeMotorista; });
        par(0, l6, 27, L - 27, tr("Transportadora:"),
            [](const Carga& c) { return c.transportadora; });
        h.itens.push_back(Item::linha(QPointF(0, 6 * kLinha + 1), QPointF(L, 6 * kLinha + 1), 0.3));
    }
    // The outer section has one row per load and no detail band of its own, so the body of the
    // load hangs on the group's footer. The order of the calls below is the order on paper.
    porCarga.rodape.depois = [&](Emissao& e, const Linha&) {
        const Carga& c = carga();
        // The shared section gets this load's rows. Its key is the order number, which the order
        // group breaks on.
        itens.fonte = indices(static_cast<int>(c.itens.size()),
                              [&c](int i) { return c.itens[i].sequencialPedido; });
        e.secao(itens);
        // Resets the rules again once the items are out, so the last item of this load leaves no
        // state behind.
        regras.NovaCarga();

        Banda titulo;
        titulo.altura = kLinha + 3;
        titulo.manterComSeguinte = true;
        titulo.itens.push_back(texto(0, 2, 80, tr("Resumo por Produto"), 9, true));
        // An empty row is passed because this band belongs to no row and its text is fixed.
        e.banda(titulo, Linha{});
        // The row numbers of a summary index the list behind this pointer, so the pointer and the
        // source must be changed together. With 5 boxes and 2 pieces, leaving it on the pieces
        // while printing the boxes would read past the end.
        resumoAtual = &c.caixas;
        resumoCaixas.fonte = indices(static_cast<int>(c.caixas.size()));
        e.secao(resumoCaixas);
        resumoAtual = &c.pecas;
        resumoPecas.fonte = indices(static_cast<int>(c.pecas.size()));
        e.secao(resumoPecas);

        // Adds boxes and pieces: 10 and 2.5 units give 12.50. The sums can be fixed texts, as the
        // load is already known when this band is built. The weight shows three decimals here,
        // against two in the summaries.
        Banda geral;
        geral.altura = kLinha + 2;
        geral.itens.push_back(Item::linha(QPointF(100, 0.5), QPointF(L, 0.5), 0.3));
        geral.itens.push_back(texto(90, 1, 38, tr("Total Geral"), 8, true, kDireita));
        geral.itens.push_back(texto(130, 1, 28,
                                    FormataNumero(c.totalCaixas() + c.totalPecas(), "0.00"), 8,
                                    true, kDireita));
        geral.itens.push_back(texto(160, 1, L - 160,
                                    FormataNumero(c.pesoCaixas() + c.pesoPecas(), ",0.000"), 8,
                                    true, kDireita));
        e.banda(geral, Linha{});
    };
    r.dados.grupos.push_back(porCarga);
    // Runs the callbacks now. They refer to locals of this function, so the finished document is
    // returned and not the report definition.
    return r.montar();
}

}  // namespace expedicao
