/*
 * Implements the secondary dialogs of shipping: the reason for releasing a load above the
 * vehicle's capacity, the plate that leads to a weighing, the bookings of an order item, the
 * shipped volumes of a load and the stoppage of a shipment. Apart from the plate dialog, each has
 * an Abrir that queries, fills the controls and sets the focus, but does not show the window. The
 * plate dialog leaves its result in pesagem_ok and id_pesagem. Only the release and stoppage
 * dialogs write, each by one insert followed by accept(), from values kept since Abrir and the
 * reason entered.
 */
#include "loads/janelas/DialogosExpedicao.h"

#include <QAction>
#include <QBrush>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "base/Guard.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/Query.h"
#include "framework/PesquisaGlobal.h"
#include "loads/janelas/MensagemExpedicao.h"
#include "loads/janelas/MotivoParalisacao.h"

namespace expedicao {

using db::Query;

namespace {

QString alias() { return QString::fromLatin1(db::kDataBase); }

QString formataData(const QVariant& v) {
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// The window's own buttons stand before the base's closing one, on the toolbar and in the popup.
void antesDe(TF_FormBase& janela, QAction* acao, QAction* fechar) {
    // insertAction places the action before fechar, so fechar has to be on both widgets already;
    // on one that lacks it Qt would append the action at the end.
    for (QWidget* lista :
         {static_cast<QWidget*>(janela.Barra()), static_cast<QWidget*>(janela.Popup())}) {
        lista->removeAction(acao);
        lista->insertAction(fechar, acao);
    }
}

// Builds a read-only grid that selects one whole row at a time. setModel does not take ownership,
// so the model needs an owner of its own: both callers give it the window as parent. They also set
// its titles first, so these are in place when ColunasCabemTitulos runs.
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

// The item has no owner until the caller appends it to a model, which then deletes it.
QStandardItem* celula(const QString& texto, Qt::Alignment alinhamento = Qt::AlignLeft) {
    auto* item = new QStandardItem(texto);
    item->setTextAlignment(alinhamento | Qt::AlignVCenter);
    return item;
}

}  // namespace

// --- release above the vehicle's capacity ------------------------------------------------------

DadosVeiculo LeDadosVeiculo(double sequencialRomaneio) {
    // Works on the master of the load: load 12 under master 10 reads the weighing of 10 and sums
    // the bookings of 10 and of the loads under it. A load without a master is its own. The
    // vehicle is found by the weighing's plate, ignoring case, blanks and hyphens, so "abc-1234"
    // finds "ABC 1234"; when several match, an active one goes before an inactive one, then the
    // lowest code. The left joins keep the row when there is no weighing or vehicle.
    Query q(alias(),
            QStringLiteral(
                "with mestre as (\n"
                "  select coalesce(r.sequencial_romaneio_mestre, r.sequencial_romaneio) as id\n"
                "    from vorta_ven.romaneio r\n"
                "   where r.sequencial_romaneio = :SEQUENCIAL_ROMANEIO)\n"
                "select m.sequencial_romaneio, m.id_pesagem, p.tara as tara_kg, e.numero_placa,\n"
                "       e.capacidade_carga, c.carregado as carregado_carga,\n"
                "       e.capacidade_carga - c.carregado as restante_carga\n"
                "  from mestre\n"
                "  join vorta_ven.romaneio m on m.sequencial_romaneio = mestre.id\n"
                "  left join vorta_pec.pesagem p on p.id_pesagem = m.id_pesagem\n"
                "  left join lateral (\n"
                "       select e.numero_placa, e.capacidade_carga\n"
                "         from vorta_fro.equipamento e\n"
                "        where upper(translate(e.numero_placa, ' -', ''))\n"
                "              = upper(translate(p.placa, ' -', ''))\n"
                "        order by (e.ativo_inativo = 'A') desc, e.codigo_equipamento\n"
                "        limit 1) e on true\n"
                "  cross join lateral (\n"
                "       select coalesce(sum(coalesce(ipl.peso, 0)), 0) as carregado\n"
                "         from vorta_ven.pedido pd\n"
                "         join vorta_ven.item_pedido ip on ip.sequencial_pedido = "
                "pd.sequencial_pedido\n"
                "         left join vorta_ven.item_pedido_lote ipl\n"
                "                on ipl.sequencial_item_pedido = ip.sequencial_item_pedido\n"
                "        where pd.sequencial_romaneio = m.sequencial_romaneio\n"
                "           or pd.sequencial_romaneio in (select s.sequencial_romaneio\n"
                "                                           from vorta_ven.romaneio s\n"
                "                                          where s.sequencial_romaneio_mestre\n"
                "                                                = m.sequencial_romaneio)) c"));
    q.bind(QStringLiteral("SEQUENCIAL_ROMANEIO"), sequencialRomaneio);
    DadosVeiculo d;
    if (!q.exec().next()) return d;
    // Set only once a row was read, so it separates an unknown load from one whose figures are all
    // 0.
    d.encontrado = true;
    d.sequencialRomaneio = q.value(0);
    d.idPesagem = q.value(1);
    d.taraKg = q.value(2).toDouble();
    d.numeroPlaca = q.value(3).toString();
    d.capacidadeCarga = q.value(4).toDouble();
    d.carregadoCarga = q.value(5).toDouble();
    // The subtraction is null when no vehicle or no capacity was found. Capacity then counts as 0,
    // as in capacidadeCarga above: 1500 loaded gives -1500 remaining. With a capacity of 12000 and
    // 12500 loaded the query itself gives -500.
    d.restanteCarga = q.value(6).isNull() ? -d.carregadoCarga : q.value(6).toDouble();
    return d;
}

TF_ExpedicaoNovoJustificativaLiberacaoCarga::TF_ExpedicaoNovoJustificativaLiberacaoCarga(
    QWidget* parent)
    : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_ExpedicaoNovoJustificativaLiberacaoCarga"));
    setWindowTitle(tr("Justificativa Liberação Carga Máxima"));
    setModal(true);

    BtnConfirmar =
        CriarAcao(QStringLiteral("BtnConfirmar"), tr("&Confirmar"), {}, [this] { Confirmar(); });
    BtnConfirmar->setToolTip(tr("Confirmar Liberação de Carga Máxia Expedição"));
    antesDe(*this, BtnConfirmar, B_Sair);

    LabelCodigo = new QLabel(this);
    LabelRomaneio = new QLabel(this);
    LabelUsuario = new QLabel(this);
    LabelData = new QLabel(this);
    mmMotivo = new QPlainTextEdit(this);
    mmMotivo->setObjectName(QStringLiteral("mmMotivo"));
    // Tab would otherwise be typed into the reason instead of moving to the next control.
    mmMotivo->setTabChangesFocus(true);
    LabelPlaca = new QLabel(this);
    LabelTara = new QLabel(this);
    LabelCapacidade = new QLabel(this);
    LabelCarregado = new QLabel(this);
    LabelRestante = new QLabel(this);

    auto* registro = new QFormLayout;
    registro->addRow(tr("Código"), LabelCodigo);
    registro->addRow(tr("Romaneio"), LabelRomaneio);
    registro->addRow(tr("Usuário"), LabelUsuario);
    registro->addRow(tr("Data"), LabelData);
    registro->addRow(tr("Motivo"), mmMotivo);
    auto* veiculo = new QFormLayout;
    veiculo->addRow(tr("Placa do Veículo"), LabelPlaca);
    veiculo->addRow(tr("Tara Veículo"), LabelTara);
    veiculo->addRow(tr("Capacidade"), LabelCapacidade);
    veiculo->addRow(tr("Carregado"), LabelCarregado);
    veiculo->addRow(tr("Restante"), LabelRestante);
    Corpo()->addLayout(registro);
    Corpo()->addLayout(veiculo);
}

// Takes the registration from the caller and reads the vehicle's figures itself. Both are kept as
// members because Confirmar inserts from them and not from the labels, so the user, time and
// weighing saved are those known when the window was filled.
void TF_ExpedicaoNovoJustificativaLiberacaoCarga::Abrir(double sequencialRomaneio,
                                                        const RegistroLiberacaoCarga& registro) {
    Registro = registro;
    Q_DadosVeiculo = LeDadosVeiculo(sequencialRomaneio);
    LabelCodigo->setText(QString::number(registro.idLogPermissaoCargaExp));
    LabelRomaneio->setText(registro.descricaoRomaneio);
    LabelUsuario->setText(registro.usuario);
    LabelData->setText(
        QLocale().toString(registro.dataLiberacao, QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    const QString f = QStringLiteral(",0.0");
    LabelPlaca->setText(Q_DadosVeiculo.numeroPlaca);
    LabelTara->setText(FormataNumero(Q_DadosVeiculo.taraKg, f));
    LabelCapacidade->setText(FormataNumero(Q_DadosVeiculo.capacidadeCarga, f));
    LabelCarregado->setText(FormataNumero(Q_DadosVeiculo.carregadoCarga, f));
    LabelRestante->setText(FormataNumero(Q_DadosVeiculo.restanteCarga, f));
    // A window filled again must not offer the reason of the previous release.
    mmMotivo->clear();
    mmMotivo->setFocus(Qt::OtherFocusReason);
}

// Trimming keeps blanks and line breaks at the ends from counting towards the minimum, and
// Confirmar stores this same trimmed text.
QString TF_ExpedicaoNovoJustificativaLiberacaoCarga::Motivo() const {
    return mmMotivo->toPlainText().trimmed();
}

void TF_ExpedicaoNovoJustificativaLiberacaoCarga::Confirmar() {
    // The limit is kMinimoCaracteresMotivo while the message spells out 20, so both have to change
    // together. A shorter reason leaves the window open with nothing written.
    if (Motivo().size() < kMinimoCaracteresMotivo) {
        interacao().mensagem(tr("ATENÇÃO! O Motivo da Liberação deverá conter no mínimo 20 "
                                "caracteres. Por favor verifique."),
                             TipoMensagem::Aviso);
        mmMotivo->setFocus(Qt::OtherFocusReason);
        return;
    }
    Query q(
        alias(),
        QStringLiteral("insert into vorta_ven.log_permissao_carga_exp\n"
                       "  (id_log_permissao_carga_exp, id_pesagem, sequencial_romaneio, usuario,\n"
                       "   data_liberacao, motivo_liberacao)\n"
                       "values (:ID_LOG_PERMISSAO_CARGA_EXP, :ID_PESAGEM, :SEQUENCIAL_ROMANEIO,\n"
                       "        :USUARIO, :DATA_LIBERACAO, :MOTIVO_LIBERACAO)"));
    // The id comes ready in the registration and was already shown as the code; no sequence is
    // drawn here, unlike in Grava.
    q.bind(QStringLiteral("ID_LOG_PERMISSAO_CARGA_EXP"), double(Registro.idLogPermissaoCargaExp));
    q.bind(QStringLiteral("ID_PESAGEM"), Q_DadosVeiculo.idPesagem);
    // The master's number from LeDadosVeiculo, not necessarily the load passed to Abrir: for load
    // 12 under master 10 the release is logged on 10.
    q.bind(QStringLiteral("SEQUENCIAL_ROMANEIO"), Q_DadosVeiculo.sequencialRomaneio);
    q.bind(QStringLiteral("USUARIO"), Registro.usuario);
    q.bind(QStringLiteral("DATA_LIBERACAO"), Registro.dataLiberacao);
    q.bind(QStringLiteral("MOTIVO_LIBERACAO"), Motivo());
    q.exec();
    accept();
}

// --- plate entry --------------------------------------------------------------------------------

std::optional<qint64> BuscaPesagemPlaca(const QString& placa, double sequencialRomaneio) {
    // Looks for a weighing still open: tared, without a gross weight, not cancelled and created
    // within the last three days by the server's clock. One tied only to another load is passed
    // over, but one tied to this load is accepted, so confirming the same plate again still finds
    // it. The oldest match wins and, on equal times, the highest id.
    Query q(
        alias(),
        QStringLiteral(
            "select p.id_pesagem\n"
            "  from vorta_pec.pesagem p\n"
            " where coalesce(p.peso_bruto, 0) = 0\n"
            "   and p.cancelado = 0\n"
            "   and p.data_criacao between clock_timestamp()::timestamp(0) - interval '3 days'\n"
            "                          and clock_timestamp()::timestamp(0)\n"
            "   and p.placa like :PLACA\n"
            "   and p.tara > 0\n"
            "   and (not exists (select 1 from vorta_ven.romaneio r\n"
            "                     where r.id_pesagem = p.id_pesagem)\n"
            "        or exists (select 1 from vorta_ven.romaneio r\n"
            "                    where r.id_pesagem = p.id_pesagem\n"
            "                      and r.sequencial_romaneio = :SEQUENCIAL_ROMANEIO))\n"
            " order by p.data_criacao, p.id_pesagem desc\n"
            " limit 1"));
    // LIKE without wildcards compares the whole text, so the plate has to arrive in the form in
    // which pesagem holds it, blank included; the looser comparison of LeDadosVeiculo is not used
    // here.
    q.bind(QStringLiteral("PLACA"), placa);
    q.bind(QStringLiteral("SEQUENCIAL_ROMANEIO"), sequencialRomaneio);
    if (!q.exec().next()) return std::nullopt;
    return q.value(0).toLongLong();
}

TF_ExpedicaoPlaca::TF_ExpedicaoPlaca(QWidget* parent) : TFilter(parent) {
    setObjectName(QStringLiteral("F_ExpedicaoPlaca"));
    setWindowTitle(tr("Placa"));
    setModal(true);
    Label1 = new QLabel(tr("Digite a Placa do Veículo:"), this);
    EditPlaca = new QLineEdit(this);
    EditPlaca->setObjectName(QStringLiteral("EditPlaca"));
    // The mask forces capitals and takes three letters, a fixed blank, a digit, a letter or digit
    // and two digits, so both "ABC 1234" and "ABC 1D23" fit.
    EditPlaca->setInputMask(QStringLiteral(">AAA 9N99"));
    QFont f = EditPlaca->font();
    f.setPointSize(16);
    EditPlaca->setFont(f);
    Label1->setBuddy(EditPlaca);
    Corpo()->addWidget(Label1);
    Corpo()->addWidget(EditPlaca);
    EditPlaca->setFocus(Qt::OtherFocusReason);
}

// text() drops unfilled positions but keeps the mask's fixed blank: an empty field returns one
// blank and not an empty text, which is why Confirmar trims before testing.
QString TF_ExpedicaoPlaca::Placa() const { return EditPlaca->text(); }

// The result is reset first, so a second try cannot keep the weighing of the first. The window
// closes as accepted even when nothing was typed or found: the caller must look at pesagem_ok, not
// at the dialog's result, to know whether id_pesagem holds a weighing. sequencial_romaneio has to
// be set before this runs.
void TF_ExpedicaoPlaca::Confirmar() {
    pesagem_ok = false;
    id_pesagem = QVariant();
    if (!Placa().trimmed().isEmpty()) {
        if (const std::optional<qint64> id = BuscaPesagemPlaca(Placa(), sequencial_romaneio)) {
            pesagem_ok = true;
            id_pesagem = *id;
        }
    }
    accept();
}

void TF_ExpedicaoPlaca::B_OKClick() { Confirmar(); }

bool TF_ExpedicaoPlaca::TeclaEnter(QWidget* w) {
    // Enter confirms whatever is typed (returnPressed waits for a complete mask).
    if (w != EditPlaca) return TFilter::TeclaEnter(w);
    Confirmar();
    return true;
}

// QDialog sends both accept() and reject() through done(), so leaving with Esc lands here too and
// withdraws a weighing found earlier. id_pesagem is left as it is, hence the need to test
// pesagem_ok first.
void TF_ExpedicaoPlaca::done(int resultado) {
    if (resultado != QDialog::Accepted) pesagem_ok = false;
    TFilter::done(resultado);
}

// --- bookings of an order item ------------------------------------------------------------------

TotaisItensExpedidos CalculaTotaisItens(double quantidadeTotal, double pesoTotal,
                                        const QString& tipoUnidadeMedida, double restante) {
    // restante is a count of units when the measure is "U" and a weight otherwise; the average
    // weight of what was booked converts it to the other. With 10 booked weighing 250 the average
    // is 25: a remaining weight of 100 gives 4 units, and a remaining count of 4 gives a weight of
    // 100.
    TotaisItensExpedidos t;
    t.quantidadeTotal = quantidadeTotal;
    t.pesoTotal = pesoTotal;
    // An item without bookings has no average; 0 avoids the division and marks that case below.
    t.pesoMedio = quantidadeTotal != 0 ? pesoTotal / quantidadeTotal : 0;
    if (tipoUnidadeMedida != QLatin1String("U")) {
        // With no average the weight cannot be converted, so the quantity takes the figure of
        // restante unchanged.
        t.quantidadeRestante = t.pesoMedio != 0 ? restante / t.pesoMedio : restante;
        t.pesoRestante = restante;
    } else {
        t.pesoRestante = t.pesoMedio * restante;
        t.quantidadeRestante = restante;
    }
    return t;
}

TF_ExpedicaoNovoDetalheItens::TF_ExpedicaoNovoDetalheItens(QWidget* parent)
    : TF_Single_Form(parent) {
    setObjectName(QStringLiteral("F_ExpedicaoNovoDetalheItens"));
    setWindowTitle(tr("Detalhes Itens Expedidos"));
    setModal(true);
    resize(900, 500);
    LabelProduto = new QLabel(this);
    QFont f = LabelProduto->font();
    f.setBold(true);
    LabelProduto->setFont(f);
    Modelo = new QStandardItemModel(0, 6, this);
    Modelo->setHorizontalHeaderLabels({tr("Qtde"), tr("Peso"), tr("Número Caixa"),
                                       tr("Data Produção"), tr("Código Barra"), tr("Produto")});
    Grid = grade(Modelo, this);
    // The focused selected row in white, whatever the colour of its kind.
    QPalette p = Grid->palette();
    p.setColor(QPalette::HighlightedText, Qt::white);
    Grid->setPalette(p);
    LabelQuantidadeTotal = new QLabel(this);
    LabelPesoTotal = new QLabel(this);
    LabelPesoMedio = new QLabel(this);
    LabelQuantidadeRestante = new QLabel(this);
    LabelPesoRestante = new QLabel(this);
    auto* totais = new QFormLayout;
    totais->addRow(tr("Quantidade Total"), LabelQuantidadeTotal);
    totais->addRow(tr("Peso Total"), LabelPesoTotal);
    totais->addRow(tr("Peso Médio"), LabelPesoMedio);
    totais->addRow(tr("Quantidade Restante"), LabelQuantidadeRestante);
    totais->addRow(tr("Peso Restante"), LabelPesoRestante);
    Corpo()->addWidget(LabelProduto);
    Corpo()->addWidget(Grid, 1);
    Corpo()->addLayout(totais);
}

void TF_ExpedicaoNovoDetalheItens::Abrir(double sequencialItemPedido,
                                         const QString& codigoDescricaoProduto,
                                         const QString& tipoUnidadeMedida, double restante) {
    LabelProduto->setText(codigoDescricaoProduto);
    // Removing the rows keeps the titles, which clear() would drop along with the columns.
    Modelo->removeRows(0, Modelo->rowCount());
    Query q(
        alias(),
        QStringLiteral(
            "select ipl.quantidade, ipl.peso, ipl.numero_caixa, ipl.data_producao, ipl.id_lote,\n"
            "       pr.codigo_produto || ' - ' || pr.descricao as produto,\n"
            "       ipl.id_item_recepcao_produto\n"
            "  from vorta_ven.item_pedido_lote ipl\n"
            "  left join vorta_ven.produto pr on pr.sequencial_produto = ipl.sequencial_produto\n"
            " where ipl.sequencial_item_pedido = :SEQUENCIAL_ITEM_PEDIDO\n"
            " order by ipl.id_item_pedido_lote desc"));
    q.bind(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), sequencialItemPedido);
    q.exec();
    double quantidade = 0;
    double peso = 0;
    const QString fPeso = QStringLiteral(",0.000");
    // Quantity and weight are summed from the same rows that are shown; a null in either counts as
    // 0.
    while (q.next()) {
        const double qt = q.value(0).toDouble();
        const double ps = q.value(1).toDouble();
        quantidade += qt;
        peso += ps;
        // One cell for each title set in the constructor, in the same order; id_lote goes under
        // Código Barra.
        QList<QStandardItem*> linha = {celula(QLocale().toString(qt), Qt::AlignRight),
                                       celula(FormataNumero(ps, fPeso), Qt::AlignRight),
                                       celula(q.value(2).toString()),
                                       celula(formataData(q.value(3))),
                                       celula(q.value(4).toString()),
                                       celula(q.value(5).toString())};
        // Bookings made by product reception stand out in blue.
        const QBrush cor(q.value(6).isNull() ? Qt::black : Qt::blue);
        for (QStandardItem* c : linha) c->setForeground(cor);
        Modelo->appendRow(linha);
    }
    // Runs after the loop because the average needs the full sums; restante comes from the caller
    // and is not worked out from the rows.
    Totais = CalculaTotaisItens(quantidade, peso, tipoUnidadeMedida, restante);
    LabelQuantidadeTotal->setText(FormataNumero(Totais.quantidadeTotal, QStringLiteral("0")));
    LabelPesoTotal->setText(FormataNumero(Totais.pesoTotal, fPeso));
    LabelPesoMedio->setText(FormataNumero(Totais.pesoMedio, fPeso));
    LabelQuantidadeRestante->setText(
        FormataNumero(Totais.quantidadeRestante, QStringLiteral("0.00")));
    LabelPesoRestante->setText(FormataNumero(Totais.pesoRestante, fPeso));
    if (Modelo->rowCount() > 0) Grid->selectRow(0);
    Grid->setFocus(Qt::OtherFocusReason);
}

// --- shipped volumes ----------------------------------------------------------------------------

TF_Expedidos::TF_Expedidos(QWidget* parent) : TF_Single_Form(parent) {
    setObjectName(QStringLiteral("F_Expedidos"));
    setWindowTitle(tr("Expedidos"));
    setModal(true);
    Modelo = new QStandardItemModel(0, 2, this);
    Modelo->setHorizontalHeaderLabels({tr("Unidade"), tr("Quantidade")});
    Grid = grade(Modelo, this);
    LabelTotal = new QLabel(this);
    auto* total = new QFormLayout;
    total->addRow(tr("Total Expedido"), LabelTotal);
    Corpo()->addWidget(Grid, 1);
    Corpo()->addLayout(total);
}

// vSequencialRomaneio must be set before the call. A booking counts as one volume whatever its
// quantity, under the volume kind of its own product or, without one, of the order item's. Only
// orders placed directly on the load count: unlike in LeDadosVeiculo, loads under a master are not
// added.
void TF_Expedidos::Abrir() {
    Modelo->removeRows(0, Modelo->rowCount());
    Query q(alias(),
            QStringLiteral(
                "select pr.especie_volume, count(*) as quantidade\n"
                "  from vorta_ven.pedido pd\n"
                "  join vorta_ven.item_pedido ip on ip.sequencial_pedido = pd.sequencial_pedido\n"
                "  join vorta_ven.item_pedido_lote ipl\n"
                "    on ipl.sequencial_item_pedido = ip.sequencial_item_pedido\n"
                "  join vorta_ven.produto pr\n"
                "    on pr.sequencial_produto = coalesce(ipl.sequencial_produto, "
                "ip.sequencial_produto)\n"
                " where pd.sequencial_romaneio = :SEQUENCIAL_ROMANEIO\n"
                " group by pr.especie_volume\n"
                " order by pr.especie_volume"));
    q.bind(QStringLiteral("SEQUENCIAL_ROMANEIO"), vSequencialRomaneio);
    q.exec();
    // A member, so it has to restart at 0 when the window is filled again. With rows of 30 and 12
    // it ends at 42.
    TotalExpedido = 0;
    while (q.next()) {
        const double n = q.value(1).toDouble();
        TotalExpedido += n;
        Modelo->appendRow({celula(q.value(0).toString()),
                           celula(FormataNumero(n, QStringLiteral("0")), Qt::AlignRight)});
    }
    LabelTotal->setText(FormataNumero(TotalExpedido, QStringLiteral("0")));
    Grid->setFocus(Qt::OtherFocusReason);
}

// --- stoppage of a shipment ---------------------------------------------------------------------

TF_ExpedicaoParalisacao::TF_ExpedicaoParalisacao(QWidget* parent) : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_ExpedicaoParalisacao"));
    setWindowTitle(tr("Paralisação"));
    setModal(true);
    BtnGrava = CriarAcao(QStringLiteral("BtnGrava"), tr("&Grava"), {}, [this] { Grava(); });
    // Not a second button: BtnFecha is the base's closing action under another name and text, and
    // it has to be assigned before antesDe uses it as the anchor.
    BtnFecha = B_Sair;
    BtnFecha->setText(tr("&Fecha"));
    antesDe(*this, BtnGrava, BtnFecha);
    LabelRomaneio = new QLabel(this);
    LabelPedido = new QLabel(this);
    LabelData = new QLabel(this);
    LabelUsuario = new QLabel(this);
    NumEdit1 = new QLineEdit(this);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    // Digits only, and an empty field is allowed. Fifteen digits stay below 2^53, so the
    // conversion to double in Grava loses nothing.
    NumEdit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,15}")), NumEdit1));
    NumEdit1->setToolTip(tr("F3 pesquisa, F4 cadastro de motivos"));
    LabelDescricaoMotivo = new QLabel(this);
    auto* motivo = new QHBoxLayout;
    motivo->addWidget(NumEdit1);
    motivo->addWidget(LabelDescricaoMotivo, 1);
    auto* campos = new QFormLayout;
    campos->addRow(tr("Romaneio"), LabelRomaneio);
    campos->addRow(tr("Pedido"), LabelPedido);
    campos->addRow(tr("Data"), LabelData);
    campos->addRow(tr("Usuário"), LabelUsuario);
    campos->addRow(tr("Motivo"), motivo);
    Corpo()->addLayout(campos);
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// vSequencialPedido must be set before the call. One query reads the load of the order together
// with the server's time and the database user, and these are kept for Grava. data_inicial is
// therefore the moment the window was filled, not the moment of saving.
void TF_ExpedicaoParalisacao::Abrir() {
    Query q(alias(), QStringLiteral("select pd.sequencial_romaneio, pd.sequencial_pedido,\n"
                                    "       clock_timestamp()::timestamp(0) as data,\n"
                                    "       current_user as usuario\n"
                                    "  from vorta_ven.pedido pd\n"
                                    " where pd.sequencial_pedido = :SEQUENCIAL_PEDIDO"));
    q.bind(QStringLiteral("SEQUENCIAL_PEDIDO"), vSequencialPedido);
    if (q.exec().next()) {
        SequencialRomaneio = q.value(0);
        LabelRomaneio->setText(q.value(0).toString());
        LabelPedido->setText(q.value(1).toString());
        Data = q.value(2).toDateTime();
        Usuario = q.value(3).toString();
    } else {
        // The member is reset as well as the labels, otherwise the load of a previous order would
        // be saved. Time and user come from the helper functions, as the query gave no row to
        // carry them.
        SequencialRomaneio = QVariant();
        LabelRomaneio->clear();
        LabelPedido->clear();
        Data = DataHoraServidor();
        Usuario = UsuarioAtual();
    }
    LabelData->setText(QLocale().toString(Data, QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    LabelUsuario->setText(Usuario);
    NumEdit1->clear();
    LabelDescricaoMotivo->clear();
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

// Refreshes the description of the typed code; it runs on leaving the field, on Enter and after a
// search. descricao starts null, so an empty code clears the label.
void TF_ExpedicaoParalisacao::SaiMotivo() {
    QVariant descricao;
    if (!NumEdit1->text().isEmpty())
        BuscaValor(QStringLiteral("vorta_pcp.motivo_paralisacao"),
                   QStringLiteral("descricao_motivo"), QStringLiteral("id_motivo_paralisacao"),
                   NumEdit1->text(), descricao);
    LabelDescricaoMotivo->setText(descricao.toString());
}

// The code is replaced only when Open returns true with a non-null code; otherwise the typed one
// stays. setText causes no focus change, hence the direct call of SaiMotivo to bring the
// description in line.
void TF_ExpedicaoParalisacao::PesquisaMotivo() {
    QVariant codigo;
    if (F_PesquisaGlobal2()->Open(QStringLiteral("select id_motivo_paralisacao as \"Código\",\n"
                                                 "       descricao_motivo as \"Descrição\",\n"
                                                 "       observacao as \"Observação\"\n"
                                                 "  from vorta_pcp.motivo_paralisacao"),
                                  1, codigo, pgStyle::pgWordSearch) &&
        !codigo.isNull())
        NumEdit1->setText(codigo.toString());
    SaiMotivo();
}

void TF_ExpedicaoParalisacao::AbrirMotivos() { abrirMotivosParalisacao(this); }

void TF_ExpedicaoParalisacao::Grava() {
    Query q(alias(),
            QStringLiteral("insert into vorta_pcp.paralisacao\n"
                           "  (id_paralisacao, id_motivo_paralisacao, sequencial_romaneio,\n"
                           "   data_inicial, usuario)\n"
                           "values (nextval('vorta_pcp.sq_paralisacao'), :ID_MOTIVO_PARALISACAO,\n"
                           "        :SEQUENCIAL_ROMANEIO, :DATA_INICIAL, :USUARIO)"));
    const QString codigo = NumEdit1->text();
    // An empty text would convert to 0, so it is bound as null instead, while "12" is bound as 12.
    q.bind(QStringLiteral("ID_MOTIVO_PARALISACAO"),
           codigo.isEmpty() ? QVariant() : QVariant(codigo.toDouble()));
    q.bind(QStringLiteral("SEQUENCIAL_ROMANEIO"), SequencialRomaneio);
    q.bind(QStringLiteral("DATA_INICIAL"), Data);
    q.bind(QStringLiteral("USUARIO"), Usuario);
    q.exec();
    accept();
}

// Acts on the reason field only. F3 and F4 are consumed by returning true, so the line edit does
// not receive them; other keys go on to the base.
bool TF_ExpedicaoParalisacao::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo == NumEdit1 && e->type() == QEvent::KeyPress) {
        bool tratado = false;
        executarProtegido(this, [&] {
            switch (static_cast<QKeyEvent*>(e)->key()) {
                case Qt::Key_F3:
                    PesquisaMotivo();
                    tratado = true;
                    break;
                case Qt::Key_F4:
                    AbrirMotivos();
                    tratado = true;
                    break;
                default:
                    break;
            }
        });
        if (tratado) return true;
    } else if (alvo == NumEdit1 && e->type() == QEvent::FocusOut) {
        // The event is not consumed after the lookup, because the line edit still needs its own
        // FocusOut.
        executarProtegido(this, [this] { SaiMotivo(); });
    }
    return TF_Single_Form5::eventFilter(alvo, e);
}

bool TF_ExpedicaoParalisacao::TeclaEnter(QWidget* w) {
    if (w != NumEdit1) return TF_Single_Form5::TeclaEnter(w);
    SaiMotivo();
    return true;
}

}  // namespace expedicao
