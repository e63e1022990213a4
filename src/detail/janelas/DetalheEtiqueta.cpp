/*
 * Shows the stock boxes of one product dated before the session's base date: totals per date on
 * the left, the boxes of the selected date on the right. AbrirDetalheEtiqueta turns the session
 * into a filter and hands it to the window, whose Abrir loads the dates; each change of row then
 * queries the boxes of that date. Both queries are built on estoqueDatado and bindFiltro, so the
 * totals and the box list follow the same rules. The window keeps the filter and the dates, which
 * must be set before a row is selected.
 */
#include "detail/janelas/DetalheEtiqueta.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "base/Guard.h"
#include "base/Interacao.h"
#include "db/Query.h"
#include "detail/RegrasEstoque.h"
#include "detail/SessaoDetalhe.h"
#include "detail/Valores.h"
#include "loads/janelas/MensagemExpedicao.h"

namespace expedicao {

namespace {

using val::num;

QString alias() { return QString::fromLatin1(db::kDataBase); }

// The current order's item of the product (by code): its id and campaign.
const char* const kItemProduto = R"(
select ip.sequencial_item_pedido, coalesce(ip.id_campanha_fifo, 0) as id_campanha_fifo,
       pr.sequencial_produto
  from vorta_ven.item_pedido ip
  join vorta_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto
 where ip.sequencial_pedido = cast(:SEQUENCIAL_PEDIDO as bigint)
   and pr.codigo_produto = cast(:CODIGO_PRODUTO as bigint)
 order by ip.sequencial_item_pedido
 limit 1)";

const char* const kProduto = R"(
select pr.sequencial_produto from vorta_ven.produto pr
 where pr.codigo_produto = cast(:CODIGO_PRODUTO as bigint))";

// The rotation stock with the date each box is judged by.
QString estoqueDatado() {
    // The select list refers to le, so kEstoqueRodizio, which continues the statement, has to
    // define that alias. arg runs on this literal before the rest is appended and therefore
    // touches no marker in the appended text. A box whose date is null drops out later, in the
    // date comparisons of the callers.
    return QStringLiteral(
               "select case when cast(:TIPO_DATA as text) = 'P' then (%1)::date\n"
               "            else le.data_validade::date end as data,\n"
               "       le.numero_caixa, coalesce(le.peso, 0) as peso")
               .arg(QString::fromUtf8(sqlregras::kDataImpressa)) +
           QString::fromUtf8(sqlregras::kEstoqueRodizio);
}

// Binds all that the two queries have in common. A parameter added to the stock text belongs here,
// or one of the two queries would run without it.
void bindFiltro(db::Query& q, const FiltroDetalheEtiqueta& f) {
    q.bind(QStringLiteral("TIPO_DATA"),
           f.porDataImpressa ? QStringLiteral("P") : QStringLiteral("V"));
    q.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), f.sequencialProduto);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), f.codigoEmpresa);
    q.bind(QStringLiteral("HOJE"), f.hoje);
    q.bind(QStringLiteral("INCLUIR_DEVOLUCAO"), f.incluirDevolucao);
    q.bind(QStringLiteral("ID_CAMPANHA"), f.idCampanha);
    q.bind(QStringLiteral("DATA_CRITERIO"), f.dataCriterio);
    q.bind(QStringLiteral("DATA_BASE"), f.dataBase);
}

QStandardItem* celula(const QString& texto, Qt::Alignment alinhamento = Qt::AlignLeft) {
    auto* item = new QStandardItem(texto);
    item->setTextAlignment(alinhamento | Qt::AlignVCenter);
    return item;
}

// The model must be set before ColunasCabemTitulos runs, because the titles come from it. The
// parent widget owns the view.
QTableView* grade(QStandardItemModel* modelo, QWidget* pai) {
    auto* g = new QTableView(pai);
    g->setModel(modelo);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    ColunasCabemTitulos(g);
    return g;
}

}  // namespace

// Builds the filter in dependent steps: the product id from its code, then the order's item, then
// the criterion date from that item. If the order has no item of the product, the item stays null
// and idCampanha keeps its initial value.
FiltroDetalheEtiqueta FiltroDetalheEtiquetaSessao(SessaoDetalhe& s) {
    FiltroDetalheEtiqueta f;
    f.codigoProduto = s.codigo_produto_msg();
    f.codigoEmpresa = s.CodigoEmpresa();
    f.hoje = QDate::currentDate();
    f.dataBase = s.data_base_msg().date();
    f.incluirDevolucao = static_cast<int>(
        num(s.contexto()->parametroVenda(QStringLiteral("INCLUIR_DEVOLUCAO_PEPS"))));
    f.sequencialProduto = db::valorUnico(alias(), QString::fromUtf8(kProduto),
                                         {{QStringLiteral("CODIGO_PRODUTO"), f.codigoProduto}});
    QVariant item;
    // Without a loaded order there is no current row for pedido() to read, so the item lookup is
    // skipped.
    if (s.Q_Pedidos()->ativo() && s.Q_Pedidos()->quantidade() > 0) {
        db::Query q(alias(), QString::fromUtf8(kItemProduto));
        q.bind(QStringLiteral("SEQUENCIAL_PEDIDO"), s.pedido(QStringLiteral("sequencial_pedido")));
        q.bind(QStringLiteral("CODIGO_PRODUTO"), f.codigoProduto);
        if (q.exec().next()) {
            item = q.value(QStringLiteral("sequencial_item_pedido"));
            f.idCampanha = num(q.value(QStringLiteral("id_campanha_fifo")));
        }
    }
    f.dataCriterio = LeCriterioItem(item).dataCriterio();
    // Decides which date the boxes are judged by: the printed one when habilitaPeps is 1,
    // otherwise the expiry date.
    f.porDataImpressa = LeLinhaProduto(f.sequencialProduto, f.codigoEmpresa).habilitaPeps == 1;
    return f;
}

// Covers the criterion date up to the day before the base date: from 1 May with base 10 May, boxes
// of 1 to 9 May count. An unknown product or a missing base date gives an empty list without
// running a query.
QList<EtiquetasData> EtiquetasPorData(const FiltroDetalheEtiqueta& f) {
    QList<EtiquetasData> r;
    if (f.sequencialProduto.isNull() || !f.dataBase.isValid()) return r;
    EtiquetasCampanhaFifo(f.codigoEmpresa, f.codigoProduto, f.idCampanha);
    db::Query q(alias(),
                QStringLiteral("select x.data, count(*) as quantidade, sum(x.peso) as peso_total\n"
                               "  from (") +
                    estoqueDatado() +
                    QStringLiteral(") x\n"
                                   " where x.data >= cast(:DATA_CRITERIO as date)\n"
                                   "   and x.data < cast(:DATA_BASE as date)\n"
                                   " group by x.data\n"
                                   " order by x.data"));
    bindFiltro(q, f);
    q.exec();
    while (q.next())
        r << EtiquetasData{q.value(0).toDate(), static_cast<int>(num(q.value(1))), num(q.value(2))};
    return r;
}

// Keeps the range test of EtiquetasPorData besides the exact date, so a date outside the range
// yields nothing. Box numbers are text, and sorting by length first puts 99 before 100.
QList<EtiquetaCaixa> EtiquetasDaData(const FiltroDetalheEtiqueta& f, const QDate& data) {
    QList<EtiquetaCaixa> r;
    if (f.sequencialProduto.isNull() || !f.dataBase.isValid() || !data.isValid()) return r;
    EtiquetasCampanhaFifo(f.codigoEmpresa, f.codigoProduto, f.idCampanha);
    db::Query q(alias(), QStringLiteral("select x.numero_caixa, x.peso\n  from (") +
                             estoqueDatado() +
                             QStringLiteral(") x\n"
                                            " where x.data >= cast(:DATA_CRITERIO as date)\n"
                                            "   and x.data < cast(:DATA_BASE as date)\n"
                                            "   and x.data = cast(:DATA as date)\n"
                                            " order by length(x.numero_caixa), x.numero_caixa"));
    bindFiltro(q, f);
    q.bind(QStringLiteral("DATA"), data);
    q.exec();
    while (q.next()) r << EtiquetaCaixa{q.value(0).toString(), num(q.value(1))};
    return r;
}

TF_MensagemExpedicaoNovoDetalheEtiqueta::TF_MensagemExpedicaoNovoDetalheEtiqueta(QWidget* parent)
    : TF_Single_Form(parent) {
    setObjectName(QStringLiteral("F_MensagemExpedicaoNovoDetalheEtiqueta"));
    setWindowTitle(tr("Detalhes das Etiquetas"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(true);
    resize(640, 420);
    ModeloData = new QStandardItemModel(0, 3, this);
    ModeloData->setHorizontalHeaderLabels({tr("Data"), tr("Qtde Etiqueta"), tr("Peso Total")});
    GridData = grade(ModeloData, this);
    GridData->setObjectName(QStringLiteral("GridData"));
    ModeloEtiqueta = new QStandardItemModel(0, 2, this);
    ModeloEtiqueta->setHorizontalHeaderLabels({tr("Etiqueta"), tr("Peso")});
    GridEtiqueta = grade(ModeloEtiqueta, this);
    GridEtiqueta->setObjectName(QStringLiteral("GridEtiqueta"));
    LabelRodape =
        new QLabel(tr("*Não estão sendo consideradas etiquetas com Data Validade vencida"), this);
    auto* grades = new QHBoxLayout;
    grades->addWidget(GridData, 3);
    grades->addWidget(GridEtiqueta, 2);
    Corpo()->addLayout(grades, 1);
    Corpo()->addWidget(LabelRodape);
    // Has to follow setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the old one.
    conectar(GridData->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
             [this](const QModelIndex& atual, const QModelIndex&) { SelecionaData(atual.row()); });
}

void TF_MensagemExpedicaoNovoDetalheEtiqueta::Abrir(const FiltroDetalheEtiqueta& filtro) {
    Filtro = filtro;
    // Row n of the left grid stands for entry n of this list, so rows must be added in list order
    // and the grid must not be sorted on its own.
    Datas = EtiquetasPorData(Filtro);
    ModeloData->removeRows(0, ModeloData->rowCount());
    ModeloEtiqueta->removeRows(0, ModeloEtiqueta->rowCount());
    const QString fPeso = QStringLiteral(",0.000");
    for (const EtiquetasData& d : Datas)
        ModeloData->appendRow(
            {celula(d.data.toString(QStringLiteral("dd/MM/yyyy"))),
             celula(FormataNumero(d.quantidade, QStringLiteral(",0")), Qt::AlignRight),
             celula(FormataNumero(d.pesoTotal, fPeso), Qt::AlignRight)});
    // Selecting the first row also makes it current, and that signal fills the right grid; no
    // separate call is needed.
    if (!Datas.isEmpty()) GridData->selectRow(0);
    GridData->setFocus(Qt::OtherFocusReason);
}

// Clears first, so an invalid row, such as -1 when nothing is current, leaves the box list empty.
void TF_MensagemExpedicaoNovoDetalheEtiqueta::SelecionaData(int linha) {
    ModeloEtiqueta->removeRows(0, ModeloEtiqueta->rowCount());
    if (linha < 0 || linha >= Datas.size()) return;
    for (const EtiquetaCaixa& c : EtiquetasDaData(Filtro, Datas.at(linha).data))
        ModeloEtiqueta->appendRow(
            {celula(c.numeroCaixa),
             celula(FormataNumero(c.peso, QStringLiteral(",0.000")), Qt::AlignRight)});
}

// The window is a local object, so exibirModal has to keep control until it is closed. The filter
// is taken once, before it opens.
void AbrirDetalheEtiqueta(SessaoDetalhe& s, QWidget* pai) {
    TF_MensagemExpedicaoNovoDetalheEtiqueta janela(pai);
    janela.Abrir(FiltroDetalheEtiquetaSessao(s));
    interacao().exibirModal(janela);
}

}  // namespace expedicao
