/*
 * Builds and drives the window that edits one load: a header of fields above two pages, the load's
 * orders in a read-only grid and its certificates in an editable one. The constructor creates and
 * connects the widgets once; FormShow then opens the two lists, creates the rules object
 * cabecalho_ over MainTable and fills combos, lengths and validators. After that, edits go to
 * MainTable or cabecalho_, leaving a lookup or seal field runs its rule there, and mostrarEstado
 * repaints values, visibility and locks from both. mostrando_ is raised while combos and radio
 * buttons are filled by code, so that their change signals are not written back as edits. The
 * validation, commit, cancel and after-save methods pass their step on to cabecalho_ or
 * certificados_.
 */
#include "loads/janelas/TF_ExpedicaoNovoRomaneioDetalhe.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlDatabase>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/DataSetEdicao.h"
#include "base/Formatacao.h"
#include "base/Guard.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "framework/PesquisaGlobal.h"

namespace expedicao {

namespace {

// Evaluated once, during static initialisation, so a later change in what formatoDataCurta()
// returns is not picked up here. mostrarEstado writes this text into fields masked 99/99/9999, so
// the format has to give two, two and four digits.
const QString kFormatoData = formatoDataCurta();
const QString kFormatoHora = QStringLiteral("hh:mm");
// The orders' arrival, as the module writes a date and time.
const QString kFormatoDataHora = formatoDataCurta() + QStringLiteral(" hh:mm");

// National plates: the old form (three letters, four digits) and the Mercosur one, an optional
// hyphen after the letters.
const QRegularExpression kPlacaNacional(QStringLiteral("[A-Z]{0,3}-?[0-9]?[A-Z0-9]?[0-9]{0,2}"));

// Upper case as typed; with a pattern, only texts that can still match it.
class ValidadorMaiusculas : public QValidator {
public:
    // An empty pattern is allowed and means upper case only; FormShow passes one when the state
    // does not ask for the national plate mask.
    ValidadorMaiusculas(const QRegularExpression& padrao, QObject* pai)
        : QValidator(pai), padrao_(padrao) {}
    // QLineEdit takes back the text a validator changes, which is how the upper case reaches the
    // field. With kPlacaNacional, "abc1d23" becomes "ABC1D23" and matches as ABC, 1, D, 23;
    // "ABC-1234" matches as ABC, hyphen, 1, 2, 34. Every part of that pattern is optional, so an
    // empty or half-typed plate is also Acceptable and can be left in the field.
    State validate(QString& texto, int& posicao) const override {
        texto = texto.toUpper();
        if (padrao_.regularExpression().pattern().isEmpty()) return Acceptable;
        return padrao_.validate(texto, posicao);
    }

private:
    QRegularExpressionValidator padrao_;
};

// NoFocus also keeps the field out of the Tab chain built in the constructor, which takes only
// widgets that accept Tab.
QLineEdit* somenteLeitura(QWidget* pai, const char* nome) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// A locked field is shown in the button-face colour.
void travar(QWidget* w, bool editavel) {
    // A line edit is made read-only instead of disabled, so its text is not greyed out. Other
    // widgets are disabled, and that state is read elsewhere: eventFilter ignores F3 when the
    // button is disabled, and PesquisaUF drops its result when the combo is.
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setReadOnly(!editavel);
        e->setFocusPolicy(editavel ? Qt::StrongFocus : Qt::NoFocus);
        QPalette p = e->palette();
        // Both colours come from the application palette and not from the field's own, which an
        // earlier lock may already have changed; that is what lets a field return to its normal
        // colour.
        p.setColor(QPalette::Base, editavel ? QApplication::palette().color(QPalette::Base)
                                            : QApplication::palette().color(QPalette::Button));
        e->setPalette(p);
    } else {
        w->setEnabled(editavel);
    }
}

// At least as wide as a field needs to show the sample whole (a masked field's hint is less).
void larguraPara(QLineEdit* e, const QString& amostra) {
    // initFrom fills the general part of the option (state, palette, font metrics) but not the
    // frame width, so lineWidth is set by hand before the style adds the frame around the
    // contents. The result is a minimum width computed once, from the font the field has at the
    // time of the call.
    QStyleOptionFrame opcao;
    opcao.initFrom(e);
    opcao.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, e);
    const QFontMetrics fm = e->fontMetrics();
    const QMargins margens = e->textMargins();
    // The line edit's own margin (2 pixels each side) and the cursor's.
    const QSize conteudo(fm.horizontalAdvance(amostra) + 4 + 2 + margens.left() + margens.right(),
                         fm.height());
    e->setMinimumWidth(
        e->style()->sizeFromContents(QStyle::CT_LineEdit, &opcao, conteudo, e).width());
}

// The orders: the arrival as a date and time of the module.
class ModeloPedidos : public ModeloDataSet {
public:
    using ModeloDataSet::ModeloDataSet;
    // FormShow calls this once the query is open, because the column's position is known only
    // then. Until that moment the index is -1 and no cell is reformatted.
    void setColunaDataHora(int coluna) { dataHora_ = coluna; }
    QVariant data(const QModelIndex& indice, int papel) const override {
        // Only the display text changes; for every other role, and for a null arrival, the base
        // model's value passes through untouched.
        const QVariant v = ModeloDataSet::data(indice, papel);
        if (papel == Qt::DisplayRole && indice.column() == dataHora_ && !v.isNull())
            return v.toDateTime().toString(kFormatoDataHora);
        return v;
    }

private:
    int dataHora_ = -1;
};

// A plain container (a lookup's code, button and name; an optional row) is entered by its
// fields, in the order they were laid out.
void camposEmOrdem(QWidget* w, QList<QWidget*>& campos) {
    // The test is for exactly QWidget: a line edit, combo or button has its own meta-object and
    // counts as a field. A QWidget subclass declared without Q_OBJECT would share QWidget's
    // meta-object and be opened up as a container.
    if (w->metaObject() != &QWidget::staticMetaObject) {
        campos << w;
        return;
    }
    // Children are listed in the order they were given to their parent. Adding a widget to a
    // layout reparents it to the container, so here this order agrees with the layout; calling
    // raise() or lower() on a child would change it.
    for (QWidget* filho : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        camposEmOrdem(filho, campos);
}

}  // namespace

// The certificate's cell takes what its column holds.
class DelegadoCertificado : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // 32767 is QLineEdit's own default limit, so cells are in effect unlimited until FormShow
    // stores the column's length here.
    int tamanho = 32767;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const override {
        // The base class chooses the editor from the cell's value type, and only text gives a line
        // edit; for any other editor the cast yields null and no length is applied.
        QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setMaxLength(tamanho);
        return w;
    }
};

TF_ExpedicaoNovoRomaneioDetalhe::TF_ExpedicaoNovoRomaneioDetalhe(QWidget* parent)
    : TF_DetailGrid2(parent) {
    setObjectName(QStringLiteral("F_ExpedicaoNovoRomaneioDetalhe"));
    setWindowTitle(tr("Detalhes Romaneio"));
    resize(900, 640);
    // Hiding the button does not stop a click() made from code; disabling it does.
    B_Novo->setVisible(false);
    B_Novo->setEnabled(false);

    pedidos_ = new DataSetEdicao(this);
    pedidos_->setAlias(QString::fromLatin1(db::kDataBase));
    // An item is worth quantity times unit price, times the product's gross weight when its unit
    // is 'U': 10 units at 5.00 with a weight of 2.5 give 125.00, and a missing weight counts as 0.
    // The LEFT JOIN keeps orders that have no customer. count(*) OVER () repeats the number of
    // orders on every row, and FormShow reads it from the first. FormShow supplies :ROMANEIO and
    // looks columns up by these names, so renaming one here means changing it there and in the
    // titles below.
    pedidos_->setSql(QStringLiteral(
        "SELECT p.sequencial_pedido, p.numero_pedido, p.data_chegada, c.cgc,\n"
        "       c.nome_fantazia,\n"
        "       coalesce((SELECT sum(i.quantidade * i.preco_unitario *\n"
        "                            CASE WHEN i.tipo_unidade_medida = 'U'\n"
        "                                 THEN coalesce(pr.peso_bruto, 0) ELSE 1 END)\n"
        "                   FROM vorta_ven.item_pedido i\n"
        "                   JOIN vorta_ven.produto pr ON pr.sequencial_produto = "
        "i.sequencial_produto\n"
        "                  WHERE i.sequencial_pedido = p.sequencial_pedido), 0) AS valor_total,\n"
        "       count(*) OVER () AS quantidade_pedidos\n"
        "  FROM vorta_ven.pedido p\n"
        "  LEFT JOIN vorta_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
        " WHERE p.sequencial_romaneio = :ROMANEIO AND p.sequencial_pedido > 0\n"
        " ORDER BY p.numero_pedido"));
    certificados_ = new CertificadosRomaneio(this);

    // --- the header ------------------------------------------------------------------------------
    auto* cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("PanelCabecalho"));
    auto* g = new QGridLayout(cabecalho);
    const auto rotulo = [this](const QString& texto, QWidget* buddy) {
        auto* l = new QLabel(texto, this);
        l->setBuddy(buddy);
        return l;
    };
    // The widget starts as a child of the window and moves to a panel when it is added to that
    // panel's layout. Vincular ties it to its column, so these fields need no connection of their
    // own for plain text.
    const auto edit = [this](const char* nome, const QString& coluna) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        Vincular(e, coluna);
        return e;
    };

    // Three label-and-field pairs a row (grid columns 0-5), so that the header keeps its height
    // (see ajustarAltura) and the orders grid gets the rest of the window. The rows that only
    // some loads show (CT-e order, tax stamp, container) come last: hidden, they take no room.
    const auto par = [&](const QString& texto, QWidget* campo, int linha, int par0, int pares) {
        // Pair par0 has its label in column 2 * par0 and its field in the next one, spanning 2 *
        // pares - 1 columns so that it also covers the labels of the pairs it swallows. For par0 =
        // 0 and pares = 2 the label is in column 0 and the field in columns 1 to 3, and the next
        // free pair is number 2, in columns 4 and 5.
        g->addWidget(rotulo(texto, campo), linha, 2 * par0);
        g->addWidget(campo, linha, 2 * par0 + 1, 1, 2 * pares - 1);
    };
    const auto lookup = [&](const QString& texto, QLineEdit*& campo, QToolButton*& botao,
                            const char* nomeCampo, const char* nomeBotao, const QString& coluna,
                            const QString& colunaNome, std::function<bool()> saida,
                            std::function<void()> pesquisa, int linha, int par0, int pares) {
        // The description field is named "nome_" plus the code field's name, and the sector's is
        // found again by that name further down. An empty colunaNome, as for the weighing, means
        // no description at all.
        QLineEdit* nome = colunaNome.isEmpty()
                              ? nullptr
                              : somenteLeitura(this, qPrintable(QStringLiteral("nome_") +
                                                                QString::fromLatin1(nomeCampo)));
        // campoLookup takes the description's column before the code's, the reverse of this
        // lambda. Both are QString, so the compiler would not notice a swap. The call also fills
        // campo and botao, which must be done before the label's buddy is set to campo.
        QWidget* w = campoLookup(campo, botao, nome, nomeCampo, nomeBotao, colunaNome, coluna,
                                 std::move(saida), std::move(pesquisa));
        par(texto, w, linha, par0, pares);
        // The label points at the code, not at the composite.
        qobject_cast<QLabel*>(g->itemAtPosition(linha, 2 * par0)->widget())->setBuddy(campo);
    };

    // Row 0: dates and the kind of transport.
    DBDateEdit1 = new QLineEdit(this);
    DBDateEdit1->setObjectName(QStringLiteral("DBDateEdit1"));
    // The date fields are not bound with Vincular. Their typed text goes to cabecalho_ through the
    // handlers near the end of the constructor, and mostrarEstado writes it back, which lets an
    // impossible date stay on screen until it is corrected.
    DBDateEdit1->setInputMask(QStringLiteral("99/99/9999;_"));
    DBDateEdit2 = new QLineEdit(this);
    DBDateEdit2->setObjectName(QStringLiteral("DBDateEdit2"));
    DBDateEdit2->setInputMask(QStringLiteral("99/99/9999;_"));
    larguraPara(DBDateEdit1, QStringLiteral("00/00/0000"));
    larguraPara(DBDateEdit2, QStringLiteral("00/00/0000"));
    radioTerceiros = new QRadioButton(tr("Terceiros"), this);
    radioTerceiros->setObjectName(QStringLiteral("radioTerceiros"));
    radioProprio = new QRadioButton(tr("Próprio"), this);
    radioProprio->setObjectName(QStringLiteral("radioProprio"));
    // Sharing this parent is what makes the two radio buttons exclusive of each other and of
    // nothing else in the window.
    auto* transporte = new QWidget(this);
    {
        auto* h = new QHBoxLayout(transporte);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(radioTerceiros);
        h->addWidget(radioProprio);
        h->addStretch(1);
    }
    par(tr("&Data"), DBDateEdit1, 0, 0, 1);
    par(tr("Data Saída"), DBDateEdit2, 0, 1, 1);
    g->addWidget(new QLabel(tr("Transporte"), this), 0, 4);
    g->addWidget(transporte, 0, 5);

    // Rows 1-2: carrier and vehicle, with the freight mode and the truck weighing beside them.
    lookup(
        tr("&Transportadora"), DBEdit2, b_transportadora, "DBEdit2", "b_transportadora",
        QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"),
        [this] { return cabecalho_->SaiTransportadora(); }, [this] { PesquisaTransportadora(); }, 1,
        0, 2);
    dblkModalidadeFrete = new QComboBox(this);
    dblkModalidadeFrete->setObjectName(QStringLiteral("dblkModalidadeFrete"));
    // The combo is still empty here, since FormShow fills it. With this policy its width comes
    // from a length of 12 characters and not from the longest item, so a long text cannot widen
    // the header.
    dblkModalidadeFrete->setMinimumContentsLength(12);
    dblkModalidadeFrete->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    par(tr("Frete por Conta"), dblkModalidadeFrete, 1, 2, 1);
    lookup(
        tr("&Veículo"), edt_veiculo, b_veiculo, "edt_veiculo", "b_veiculo",
        QStringLiteral("CODIGO_VEICULO"), QStringLiteral("VEICULO_DESCRICAO"),
        [this] { return cabecalho_->SaiVeiculo(); }, [this] { PesquisaVeiculo(); }, 2, 0, 2);
    lookup(
        tr("Pesa&gem"), DBEdit8, btn_pesagem, "DBEdit8", "btn_pesagem",
        QStringLiteral("ID_PESAGEM"), QString(), [this] { return cabecalho_->SaiPesagem(); },
        [this] { PesquisaPesagem(); }, 2, 2, 1);

    // Row 3: plate, its state and the brand; row 4: the trailers and the delivery sector.
    dbEdtPlaca = edit("dbEdtPlaca", QStringLiteral("PLACA_VEICULO"));
    cmbUF = new QComboBox(this);
    cmbUF->setObjectName(QStringLiteral("cmbUF"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    // Without focus the button is skipped by Tab, and clicking it leaves the focus where it was.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    conectar(SpeedButton1, &QToolButton::clicked, this, [this] { PesquisaUF(); });
    auto* uf = new QWidget(this);
    {
        auto* h = new QHBoxLayout(uf);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(cmbUF, 1);
        h->addWidget(SpeedButton1);
    }
    DBEdit10 = edit("DBEdit10", QStringLiteral("MARCA_VEICULO"));
    par(tr("&Placa"), dbEdtPlaca, 3, 0, 1);
    par(tr("UF"), uf, 3, 1, 1);
    // Pair 1 of row 3 has its label in column 2. The label was made for the composite, which takes
    // no focus itself, so its buddy is moved to the combo.
    qobject_cast<QLabel*>(g->itemAtPosition(3, 2)->widget())->setBuddy(cmbUF);
    par(tr("&Marca"), DBEdit10, 3, 2, 1);
    DBEdit13 = edit("DBEdit13", QStringLiteral("PLACA_CARRETA"));
    DBEdit14 = edit("DBEdit14", QStringLiteral("PLACA_CARRETA2"));
    par(tr("Placa Carreta 1"), DBEdit13, 4, 0, 1);
    par(tr("Placa Carreta 2"), DBEdit14, 4, 1, 1);
    lookup(
        tr("&Setor Entrega"), DBEdit1, b_setor_entrega, "DBEdit1", "b_setor_entrega",
        QStringLiteral("CODIGO_SETOR_ENTREGA"), QStringLiteral("DESCRICAO_SETOR_ENTREGA"),
        [this] { return cabecalho_->SaiSetorEntrega(); }, [this] { PesquisaSetorEntrega(); }, 4, 2,
        1);
    // Sector codes are short: the room goes to the description, which shows a usual one whole.
    DBEdit1->setFixedWidth(DBEdit1->fontMetrics().averageCharWidth() * 10);
    {
        // The pointer was not kept when the lookup was made, so the field is found by its
        // generated name; changing the "nome_" prefix would make this null. The fixed width just
        // above replaces the 120-pixel maximum that campoLookup gives every code field.
        auto* descricao = findChild<QLineEdit*>(QStringLiteral("nome_DBEdit1"));
        descricao->setMinimumWidth(descricao->fontMetrics().averageCharWidth() * 30);
    }

    // Rows 5-7: the crew, with the counts and the certificate number beside them.
    lookup(
        tr("M&otorista"), DBEdit5, b_motorista, "DBEdit5", "b_motorista",
        QStringLiteral("CODIGO_MOTORISTA"), QStringLiteral("MOTORISTA_NOME"),
        [this] { return cabecalho_->SaiMotorista(); }, [this] { PesquisaMotorista(); }, 5, 0, 2);
    DBEdit4 = edit("DBEdit4", QStringLiteral("QUANTIDADE_GANCHO"));
    DBEdit7 = edit("DBEdit7", QStringLiteral("QUANTIDADE_PALLET"));
    // The hook count may be negative, the pallet count may not. Nine digits at most keep both
    // within a 32-bit integer, and an empty field is accepted.
    DBEdit4->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9]{0,9}")), DBEdit4));
    DBEdit7->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), DBEdit7));
    par(tr("Qtde Ganchos"), DBEdit4, 5, 2, 1);
    lookup(
        tr("Entregador &1"), DBEditEntregador, b_entregador, "DBEditEntregador", "b_entregador",
        QStringLiteral("CODIGO_ENTREGADOR"), QStringLiteral("ENTREGADOR_NOME"),
        [this] { return cabecalho_->SaiEntregador(1); }, [this] { PesquisaEntregador(1); }, 6, 0,
        2);
    par(tr("Qtde Pallets"), DBEdit7, 6, 2, 1);
    lookup(
        tr("Entregador &2"), DBE_Entregador2, b_entregador2, "DBE_Entregador2", "b_entregador2",
        QStringLiteral("CODIGO_ENTREGADOR2"), QStringLiteral("ENTREGADOR_NOME2"),
        [this] { return cabecalho_->SaiEntregador(2); }, [this] { PesquisaEntregador(2); }, 7, 0,
        2);
    DBEdit3 = edit("DBEdit3", QStringLiteral("NUMERO_CERTIFICADO"));
    par(tr("Certificado"), DBEdit3, 7, 2, 1);

    // Row 8: the seal, its time and the loading.
    DBEdit6 = edit("DBEdit6", QStringLiteral("NUMERO_LACRE"));
    // The four seal fields (this one, the agency's, the ship's and the inspection's) share the
    // rule SaiLacre. The repaint after it shows whatever the rule left in the data set.
    DefinirAoSair(DBEdit6, [this] {
        cabecalho_->SaiLacre();
        mostrarEstado();
    });
    cxDBTimeEdit1 = new QLineEdit(this);
    cxDBTimeEdit1->setObjectName(QStringLiteral("cxDBTimeEdit1"));
    cxDBTimeEdit1->setInputMask(QStringLiteral("99:99;_"));
    larguraPara(cxDBTimeEdit1, QStringLiteral("00:00"));
    DBEditCarregamento = edit("DBEditCarregamento", QStringLiteral("CARREGAMENTO"));
    par(tr("&Lacre"), DBEdit6, 8, 0, 1);
    par(tr("Horário Lacre"), cxDBTimeEdit1, 8, 1, 1);
    par(tr("Carregamento"), DBEditCarregamento, 8, 2, 1);
    // The label of pair 2 is in column 4. It is kept because mostrarEstado hides it together with
    // its field; hiding only the field would leave the label standing alone.
    L_Carregamento = qobject_cast<QLabel*>(g->itemAtPosition(8, 4)->widget());
    int linha = 9;

    // From row 9 on, each optional row is one container spanning all six columns, so a single
    // setVisible hides its labels and fields together. Being plain QWidgets, the containers are
    // also opened up by camposEmOrdem when the Tab order is built.
    painelCTe_ = new QWidget(this);
    {
        auto* h = new QHBoxLayout(painelCTe_);
        h->setContentsMargins(0, 0, 0, 0);
        // The empty string stands for the description's column; it goes unused because no
        // description field is passed.
        QWidget* w = campoLookup(
            edtPedidoCTe, btnPesquisaPedidoCTe, nullptr, "edtPedidoCTe", "btnPesquisaPedidoCTe",
            QString(), QStringLiteral("ID_CTE_PEDIDO"),
            [this] { return cabecalho_->SaiPedidoCTe(); }, [this] { PesquisaPedidoCTe(); });
        // campoLookup has to run before this line, since it is what creates edtPedidoCTe, the
        // label's buddy.
        h->addWidget(rotulo(tr("Pedido CT-e"), edtPedidoCTe));
        h->addWidget(w, 1);
    }
    g->addWidget(painelCTe_, linha, 0, 1, 6);
    ++linha;

    painelSelo_ = new QWidget(this);
    {
        auto* h = new QHBoxLayout(painelSelo_);
        h->setContentsMargins(0, 0, 0, 0);
        DBEdit15 = edit("DBEdit15", QStringLiteral("SELO_FISCAL_NUMERO"));
        DBEdit16 = edit("DBEdit16", QStringLiteral("SELO_FISCAL_SERIE"));
        DBEdit17 = edit("DBEdit17", QStringLiteral("SELO_FISCAL_DIGITO"));
        h->addWidget(rotulo(tr("Selo Fiscal"), DBEdit15));
        h->addWidget(DBEdit15, 1);
        h->addWidget(rotulo(tr("Série"), DBEdit16));
        h->addWidget(DBEdit16);
        h->addWidget(rotulo(tr("Dígito"), DBEdit17));
        h->addWidget(DBEdit17);
    }
    g->addWidget(painelSelo_, linha, 0, 1, 6);
    ++linha;

    painelContainer_ = new QWidget(this);
    {
        auto* h = new QHBoxLayout(painelContainer_);
        h->setContentsMargins(0, 0, 0, 0);
        DBEdit11 = edit("DBEdit11", QStringLiteral("NUMERO_CONTAINER"));
        DBEdit12 = edit("DBEdit12", QStringLiteral("NUMERO_LACRE_AGENCIA"));
        DefinirAoSair(DBEdit12, [this] {
            cabecalho_->SaiLacre();
            mostrarEstado();
        });
        h->addWidget(rotulo(tr("Container"), DBEdit11));
        h->addWidget(DBEdit11, 1);
        h->addWidget(rotulo(tr("Lacre Agência"), DBEdit12));
        h->addWidget(DBEdit12, 1);
        // This panel sits inside the container panel: it has a visibility flag of its own, but it
        // can only be seen while the container fields are shown too.
        painelLacresNavio_ = new QWidget(painelContainer_);
        auto* n = new QHBoxLayout(painelLacresNavio_);
        n->setContentsMargins(0, 0, 0, 0);
        dbEdtLacreNavio = edit("dbEdtLacreNavio", QStringLiteral("LACRE_NAVIO"));
        dbEdtLacreInsp = edit("dbEdtLacreInsp", QStringLiteral("LACRE_INSPECAO"));
        for (QLineEdit* e : {dbEdtLacreNavio, dbEdtLacreInsp})
            DefinirAoSair(e, [this] {
                cabecalho_->SaiLacre();
                mostrarEstado();
            });
        n->addWidget(rotulo(tr("Lacre Navio"), dbEdtLacreNavio));
        n->addWidget(dbEdtLacreNavio, 1);
        n->addWidget(rotulo(tr("Lacre Inspeção"), dbEdtLacreInsp));
        n->addWidget(dbEdtLacreInsp, 1);
        h->addWidget(painelLacresNavio_, 2);
    }
    g->addWidget(painelContainer_, linha, 0, 1, 6);
    ++linha;
    // Room the fields do not need stays below them.
    g->setRowStretch(linha, 1);
    // Only the field columns stretch, and equally; the label columns stay as narrow as their
    // texts.
    for (int c : {1, 3, 5}) g->setColumnStretch(c, 1);
    // Tab and Enter go through the fields row by row, as they are shown.
    {
        QWidget* anterior = nullptr;
        // At this point linha is 12, so the walk covers rows 0 to 11, the optional ones included.
        // Hidden rows keep their place in the chain and need no new order when they appear.
        for (int r = 0; r < linha; ++r) {
            for (int c = 0; c < g->columnCount(); ++c) {
                QLayoutItem* item = g->itemAtPosition(r, c);
                QWidget* w = item ? item->widget() : nullptr;
                // A field spanning several columns is met once, at its first.
                if (!w || (c > 0 && g->itemAtPosition(r, c - 1) == item)) continue;
                QList<QWidget*> campos;
                camposEmOrdem(w, campos);
                for (QWidget* campo : std::as_const(campos)) {
                    // This runs before mostrarEstado has locked anything, so fields that may be
                    // locked later still get their place. A lock only changes the focus policy,
                    // and Tab then skips the field without breaking the chain. Descriptions and
                    // "..." buttons are left out because they were created with NoFocus.
                    if (!(campo->focusPolicy() & Qt::TabFocus) || qobject_cast<QLabel*>(campo))
                        continue;
                    // setTabOrder links just two widgets, so the chain is built pairwise, each
                    // field after the last one accepted, across cells and rows.
                    if (anterior) QWidget::setTabOrder(anterior, campo);
                    anterior = campo;
                }
            }
        }
    }
    painelCabecalho_ = cabecalho;
    Corpo()->addWidget(cabecalho);

    // --- the pages -------------------------------------------------------------------------------
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    TabCarga = new QWidget(PageControl);
    TabCarga->setObjectName(QStringLiteral("TabCarga"));
    {
        auto* v = new QVBoxLayout(TabCarga);
        GradePedidos = new QTableView(TabCarga);
        GradePedidos->setObjectName(QStringLiteral("GradePedidos"));
        GradePedidos->setEditTriggers(QAbstractItemView::NoEditTriggers);
        GradePedidos->setSelectionBehavior(QAbstractItemView::SelectRows);
        // FormShow casts this pointer back to ModeloPedidos to set the arrival column, so the
        // model created here must remain of that class.
        modeloPedidos_ = new ModeloPedidos(pedidos_, this);
        // The titles do more than name the columns: FormShow hides any column whose header still
        // equals its name in the query. A new query column therefore needs a title here to be
        // seen.
        modeloPedidos_->setTitulo(QStringLiteral("numero_pedido"), tr("Pedido"));
        modeloPedidos_->setTitulo(QStringLiteral("data_chegada"), tr("Chegada"));
        modeloPedidos_->setTitulo(QStringLiteral("cgc"), tr("C.N.P.J."));
        modeloPedidos_->setTitulo(QStringLiteral("nome_fantazia"), tr("Cliente"));
        modeloPedidos_->setTitulo(QStringLiteral("valor_total"), tr("Valor Total"));
        modeloPedidos_->setFormato(QStringLiteral("valor_total"),
                                   QStringLiteral("#,###,###,##0.00"));
        GradePedidos->setModel(modeloPedidos_);
        L_QuantidadePedidos = new QLabel(TabCarga);
        L_QuantidadePedidos->setObjectName(QStringLiteral("L_QuantidadePedidos"));
        v->addWidget(GradePedidos, 1);
        v->addWidget(L_QuantidadePedidos);
    }
    PageControl->addTab(TabCarga, tr("&Carga"));
    TabCertificado = new QWidget(PageControl);
    TabCertificado->setObjectName(QStringLiteral("TabCertificado"));
    {
        auto* v = new QVBoxLayout(TabCertificado);
        auto* barra = new QToolBar(TabCertificado);
        btn_Adiciona = barra->addAction(tr("&Adiciona"));
        btn_Adiciona->setObjectName(QStringLiteral("btn_Adiciona"));
        btn_Adiciona->setShortcut(QKeySequence(Qt::Key_Insert));
        btn_Adiciona->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        btn_excluir = barra->addAction(tr("&Exclui"));
        btn_excluir->setObjectName(QStringLiteral("btn_excluir"));
        btn_excluir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        btn_excluir->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // A shortcut with this context works only while the focus is inside a widget that holds
        // the action. The toolbar holds it already, but the grid is not inside the toolbar; adding
        // the actions to the page makes Insert and Ctrl+Delete work from the grid, and leaves
        // those keys alone in the header fields.
        TabCertificado->addAction(btn_Adiciona);
        TabCertificado->addAction(btn_excluir);
        conectar(btn_Adiciona, &QAction::triggered, this, [this] { AdicionaCertificado(); });
        conectar(btn_excluir, &QAction::triggered, this, [this] { ExcluiCertificado(); });
        GradeCertificado = new QTableView(TabCertificado);
        GradeCertificado->setObjectName(QStringLiteral("GradeCertificado"));
        GradeCertificado->setEditTriggers(QAbstractItemView::AnyKeyPressed |
                                          QAbstractItemView::DoubleClicked |
                                          QAbstractItemView::EditKeyPressed);
        GradeCertificado->setSelectionBehavior(QAbstractItemView::SelectRows);
        GradeCertificado->setSelectionMode(QAbstractItemView::SingleSelection);
        GradeCertificado->horizontalHeader()->setStretchLastSection(true);
        modeloCertificados_ = new ModeloDataSet(certificados_->dados(), this);
        modeloCertificados_->setTitulo(CertificadosRomaneio::coluna(), tr("CSN"));
        modeloCertificados_->setEditavel(CertificadosRomaneio::coluna());
        GradeCertificado->setModel(modeloCertificados_);
        delegadoCertificado_ = new DelegadoCertificado(GradeCertificado);
        // The view does not take ownership of a delegate, so it is freed through its parent, the
        // grid. It must be set before the connection below, which takes whatever delegate the view
        // has at that moment.
        GradeCertificado->setItemDelegate(delegadoCertificado_);
        // A cell editor closing (the operator leaves the cell, Enter, Esc) posts its row: written
        // at once, or abandoned when empty.
        conectar(GradeCertificado->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
                 [this] { certificados_->postar(); });
        // Every write reads the rows again: the grid goes back to the data set's current row.
        conectar(modeloCertificados_, &QAbstractItemModel::modelReset, this,
                 [this] { focarCertificado(false); });
        v->addWidget(barra);
        v->addWidget(GradeCertificado, 1);
    }
    PageControl->addTab(TabCertificado, tr("Ce&rtificado Sanitário Nacional"));
    Corpo()->addWidget(PageControl, 1);

    // --- bindings the record editor does not make ------------------------------------------------
    // A date or time that does not exist is kept as typed and refused by the save.
    const auto data = [this](QLineEdit* e, const QString& coluna) {
        // textEdited fires for the operator's typing but not for setText, so the repaint in
        // mostrarEstado does not come back here and no mostrando_ test is needed. cabecalho_ is
        // null until FormShow. The column name is captured by copy because the handler outlives
        // this lambda's parameter.
        conectar(e, &QLineEdit::textEdited, this, [this, e, coluna] {
            if (cabecalho_ && MainTable && MainTable->editando())
                cabecalho_->DefineData(coluna, e->displayText());
        });
    };
    data(DBDateEdit1, QStringLiteral("DATA"));
    data(DBDateEdit2, QStringLiteral("DATA_SAIDA"));
    // The seal time works like the dates, through its own method: the typed text is handed over as
    // displayed, with the mask's blanks still in it.
    conectar(cxDBTimeEdit1, &QLineEdit::textEdited, this, [this] {
        if (cabecalho_ && MainTable && MainTable->editando())
            cabecalho_->DefineHorarioLacre(cxDBTimeEdit1->displayText());
    });
    // A container number saved without the mask's literals, when the mask says so; nothing typed
    // is no number.
    conectar(DBEdit11, &QLineEdit::textEdited, this, [this] {
        if (!cabecalho_ || DBEdit11->inputMask().isEmpty()) return;
        // Whether anything was typed is judged on the text without literals, because text() of an
        // empty masked field still returns the separators: with a mask such as AAAA-9999999 it is
        // "-", which would be saved as a number. With the mask filled, text() gives ABCD-1234567
        // and the stripped form ABCD1234567; containerSalvaLiterais chooses between them.
        const QString digitado =
            CabecalhoRomaneio::SemLiterais(DBEdit11->displayText(), DBEdit11->inputMask());
        const QString numero =
            cabecalho_->estado().containerSalvaLiterais ? DBEdit11->text() : digitado;
        definirColuna(QStringLiteral("NUMERO_CONTAINER"),
                      digitado.isEmpty() ? QVariant() : QVariant(numero));
    });
    // Unlike textEdited, currentIndexChanged also fires when code fills or selects the combo, so
    // without the mostrando_ test a repaint would write UF_PLACA. An empty item is stored as null,
    // not as an empty text.
    conectar(cmbUF, &QComboBox::currentIndexChanged, this, [this] {
        if (mostrando_) return;
        const QString uf = cmbUF->currentText();
        definirColuna(QStringLiteral("UF_PLACA"), uf.isEmpty() ? QVariant() : QVariant(uf));
    });
    conectar(dblkModalidadeFrete, &QComboBox::currentIndexChanged, this, [this] {
        // The index is -1 when nothing is selected, for instance when the record's code is not in
        // the list; that must not overwrite the column.
        if (mostrando_ || dblkModalidadeFrete->currentIndex() < 0) return;
        definirColuna(QStringLiteral("CODIGO_MODALIDADE_FRETE"),
                      dblkModalidadeFrete->currentData());
    });
    // Choosing one radio button toggles both, the old one off and the new one on. Testing marcado
    // makes only the newly chosen one write its code, TE here and PR below.
    conectar(radioTerceiros, &QRadioButton::toggled, this, [this](bool marcado) {
        if (!mostrando_ && marcado)
            definirColuna(QStringLiteral("TIPO_TRANSPORTE"), QStringLiteral("TE"));
    });
    conectar(radioProprio, &QRadioButton::toggled, this, [this](bool marcado) {
        if (!mostrando_ && marcado)
            definirColuna(QStringLiteral("TIPO_TRANSPORTE"), QStringLiteral("PR"));
    });

    FirstTabField = DBDateEdit1;
}

TF_ExpedicaoNovoRomaneioDetalhe::~TF_ExpedicaoNovoRomaneioDetalhe() = default;

// Creates the code field and its button, returns them in campo and botao, and puts them in a
// container with the optional description. saida is the rule run on leaving the field and returns
// false when the code is refused; pesquisa opens the search. Both are stored and run much later,
// so they may use cabecalho_ although it does not exist yet during construction.
QWidget* TF_ExpedicaoNovoRomaneioDetalhe::campoLookup(
    QLineEdit*& campo, QToolButton*& botao, QLineEdit* nome, const char* nomeCampo,
    const char* nomeBotao, const QString& colunaNome, const QString& coluna,
    std::function<bool()> saida, std::function<void()> pesquisa) {
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    campo = new QLineEdit(w);
    campo->setObjectName(QString::fromLatin1(nomeCampo));
    campo->setMaximumWidth(120);
    Vincular(campo, coluna);
    QLineEdit* c = campo;
    // The repaint comes before the focus is given back, so the operator returns to a field that
    // already shows what the rule left in the data set. Before FormShow there is no cabecalho_ and
    // leaving the field does nothing.
    DefinirAoSair(campo, [this, c, saida] {
        if (!cabecalho_) return;
        const bool passou = saida();
        mostrarEstado();
        if (!passou) c->setFocus(Qt::OtherFocusReason);
    });
    botao = new QToolButton(w);
    botao->setObjectName(QString::fromLatin1(nomeBotao));
    botao->setText(QStringLiteral("..."));
    botao->setFocusPolicy(Qt::NoFocus);
    // The button takes no focus of its own, so the code field is focused by hand first. Any other
    // field has then lost the focus before the search opens, and the search starts from the field
    // it will fill.
    conectar(botao, &QToolButton::clicked, this, [c, pesquisa] {
        c->setFocus(Qt::OtherFocusReason);
        pesquisa();
    });
    h->addWidget(campo);
    h->addWidget(botao);
    if (nome) {
        Vincular(nome, colunaNome);
        h->addWidget(nome, 1);
    } else {
        h->addStretch(1);
    }
    return w;
}

// Writes a column on behalf of widgets that Vincular does not bind. Outside an edit or insert the
// change is dropped without a message, so callers need not test the state themselves.
void TF_ExpedicaoNovoRomaneioDetalhe::definirColuna(const QString& coluna, const QVariant& valor) {
    if (!MainTable || !MainTable->editando()) return;
    MainTable->setValor(coluna, valor);
}

void TF_ExpedicaoNovoRomaneioDetalhe::FormShow() {
    if (!MainTable) return;
    PageControl->setCurrentIndex(0);
    const QVariant romaneio = MainTable->valor(QStringLiteral("SEQUENCIAL_ROMANEIO"));
    // The romaneio's number is read from MainTable once and used for both lists, so MainTable must
    // already stand on the record to show.
    certificados_->abrir(romaneio);
    TF_DetailGrid2::FormShow();
    pedidos_->setParametro(QStringLiteral("ROMANEIO"), romaneio);
    pedidos_->abrir();
    // The cast holds because the constructor creates a ModeloPedidos. The position can be looked
    // up only after abrir; if the column were missing, indexOf would give -1 and the dates would
    // simply stay unformatted.
    static_cast<ModeloPedidos*>(modeloPedidos_)
        ->setColunaDataHora(pedidos_->colunas().indexOf(QStringLiteral("data_chegada")));
    // Columns that were given a title in the constructor differ from their query name and stay
    // visible. The keys and quantidade_pedidos, which has no title, are there for the code and not
    // for the operator.
    for (int c = 0; c < modeloPedidos_->columnCount(); ++c)
        GradePedidos->setColumnHidden(c, modeloPedidos_->headerData(c, Qt::Horizontal).toString() ==
                                             pedidos_->colunas().value(c));
    // Every column as wide as its title and its values, in any language.
    GradePedidos->resizeColumnsToContents();
    for (int c = 0; c < modeloCertificados_->columnCount(); ++c)
        GradeCertificado->setColumnHidden(
            c, modeloCertificados_->headerData(c, Qt::Horizontal).toString() ==
                   certificados_->dados()->colunas().value(c));
    // The total comes from the first row, where count(*) OVER () put it. A load without orders has
    // no row to read, so 0 is shown directly.
    L_QuantidadePedidos->setText(
        tr("Quantidade de Pedidos : ") +
        QString::number(
            pedidos_->quantidade() > 0
                ? pedidos_
                      ->valor(0, pedidos_->colunas().indexOf(QStringLiteral("quantidade_pedidos")))
                      .toLongLong()
                : 0));

    // A new object is made on each show, so texts and flags kept for the previous record do not
    // carry over. It works on *MainTable itself and reads and writes the same current record as
    // the bound fields.
    cabecalho_ = std::make_unique<CabecalhoRomaneio>(*MainTable, usuario);
    cabecalho_->Iniciar();
    // The user is handed in above and read back after Iniciar, so the window goes on with the one
    // the object ended up with.
    usuario = cabecalho_->usuario();
    const CabecalhoRomaneio::Estado& e = cabecalho_->estado();
    // Each text field takes what its column holds.
    const QList<QPair<QLineEdit*, const char*>> textos{{dbEdtPlaca, "PLACA_VEICULO"},
                                                       {DBEdit10, "MARCA_VEICULO"},
                                                       {DBEdit13, "PLACA_CARRETA"},
                                                       {DBEdit14, "PLACA_CARRETA2"},
                                                       {DBEdit6, "NUMERO_LACRE"},
                                                       {DBEdit3, "NUMERO_CERTIFICADO"},
                                                       {DBEdit11, "NUMERO_CONTAINER"},
                                                       {DBEdit12, "NUMERO_LACRE_AGENCIA"},
                                                       {dbEdtLacreNavio, "LACRE_NAVIO"},
                                                       {dbEdtLacreInsp, "LACRE_INSPECAO"},
                                                       {DBEditCarregamento, "CARREGAMENTO"},
                                                       {DBEdit15, "SELO_FISCAL_NUMERO"},
                                                       {DBEdit16, "SELO_FISCAL_SERIE"},
                                                       {DBEdit17, "SELO_FISCAL_DIGITO"}};
    // The container mask, when there is one, gives the container's length.
    DBEdit11->setInputMask(e.mascaraContainer);
    for (const auto& [campo, coluna] : textos) {
        const int tamanho = e.tamanhos.value(QString::fromLatin1(coluna));
        // A masked field is skipped because the mask itself fixes the length, which is why the
        // container's mask is set before this loop. A length of 8 limits the field to 8
        // characters; an unknown one gives 0 and falls back to QLineEdit's default of 32767.
        if (campo->inputMask().isEmpty()) campo->setMaxLength(tamanho > 0 ? tamanho : 32767);
    }
    // Plates are upper case; the national mask also checks their form.
    for (QLineEdit* placa : {dbEdtPlaca, DBEdit13, DBEdit14})
        placa->setValidator(
            new ValidadorMaiusculas(e.mascaraPlaca ? kPlacaNacional : QRegularExpression(), placa));
    // The delegate reads this number each time it creates a cell editor, so it applies from the
    // next cell opened.
    const int tamanhoCertificado = certificados_->tamanho();
    delegadoCertificado_->tamanho = tamanhoCertificado > 0 ? tamanhoCertificado : 32767;
    // Read-only: the certificates' buttons too (their logic refuses as well).
    btn_Adiciona->setEnabled(!SomenteLeitura());
    btn_excluir->setEnabled(!SomenteLeitura());
    // Clearing a combo and adding its first item both change the current index. Without the flag
    // those signals could write an empty or first state and freight mode into the record;
    // mostrarEstado then selects the real ones.
    mostrando_ = true;
    cmbUF->clear();
    cmbUF->addItems(cabecalho_->ufs());
    dblkModalidadeFrete->clear();
    for (const CabecalhoRomaneio::ModalidadeFrete& m : cabecalho_->modalidadesFrete())
        dblkModalidadeFrete->addItem(m.texto, m.codigo);
    mostrando_ = false;
    mostrarEstado();
    // Wider than its usual size when the language's texts and the fields shown ask for it.
    resize(qMax(width(), sizeHint().width()), height());
    if (FirstTabField) FirstTabField->setFocus(Qt::OtherFocusReason);
}

// Brings the whole window in line with the data set and the rule state: values first, then which
// fields show, then the header's height, then the locks. It is called after each rule, search
// choice or cancel, so it must be able to run repeatedly and must not write to the record. It
// returns at once before FormShow has created cabecalho_.
void TF_ExpedicaoNovoRomaneioDetalhe::mostrarEstado() {
    if (!MainTable || !cabecalho_) return;
    // CarregarCampos is the base class's part; the code after it handles the widgets with no
    // Vincular binding, namely the dates, the seal time, the two combos and the radio buttons.
    CarregarCampos();
    mostrando_ = true;
    const auto texto = [this](const char* coluna, const QString& formato) {
        // A text that is no date stays as the operator typed it.
        const QString invalido = cabecalho_->TextoInvalido(QString::fromLatin1(coluna));
        // Null, not empty, means that no refused text is kept; a kept text wins over the column,
        // or the operator's typing would vanish at the next repaint.
        if (!invalido.isNull()) return invalido;
        const QVariant v = MainTable->valor(QString::fromLatin1(coluna));
        return v.isNull() ? QString() : v.toDateTime().toString(formato);
    };
    DBDateEdit1->setText(texto("DATA", kFormatoData));
    DBDateEdit2->setText(texto("DATA_SAIDA", kFormatoData));
    cxDBTimeEdit1->setText(texto("HORARIO_LACRE", kFormatoHora));
    const QString uf = MainTable->valor(QStringLiteral("UF_PLACA")).toString().trimmed();
    // The state is trimmed first, since findText needs an exact match and trailing blanks would
    // defeat it.
    int i = cmbUF->findText(uf);
    // A state missing from the list is added instead of being shown as another one, so the
    // record's value stays visible. The extra item remains until FormShow fills the list again.
    if (i < 0 && !uf.isEmpty()) {
        cmbUF->addItem(uf);
        i = cmbUF->count() - 1;
    }
    // An empty state with no matching item gives -1 and selects item 0. This happens under
    // mostrando_, so the selection is not written to UF_PLACA.
    cmbUF->setCurrentIndex(qMax(i, 0));
    // A null code reads as 0. A code that the combo does not hold gives -1, which leaves it
    // without a selection.
    dblkModalidadeFrete->setCurrentIndex(dblkModalidadeFrete->findData(
        MainTable->valor(QStringLiteral("CODIGO_MODALIDADE_FRETE")).toInt()));
    const QString transporte = MainTable->valor(QStringLiteral("TIPO_TRANSPORTE")).toString();
    radioTerceiros->setChecked(transporte == QLatin1String("TE"));
    radioProprio->setChecked(transporte == QLatin1String("PR"));
    mostrando_ = false;

    const CabecalhoRomaneio::Estado& e = cabecalho_->estado();
    painelContainer_->setVisible(e.containerVisivel);
    painelLacresNavio_->setVisible(e.lacresNavioVisiveis);
    // The page is found by its widget, so its position among the tabs may change. The same flag
    // also governs the loading field and its label in the header.
    PageControl->setTabVisible(PageControl->indexOf(TabCertificado), e.csnVisivel);
    L_Carregamento->setVisible(e.csnVisivel);
    DBEditCarregamento->setVisible(e.csnVisivel);
    painelSelo_->setVisible(e.seloFiscalVisivel);
    painelCTe_->setVisible(e.pedidoCTeVisivel);
    // Has to follow the visibility changes above, because the height is measured from the panels
    // that are shown.
    ajustarAltura();
    // A field and its button are locked by the same flag, here the state and the weighing. Locking
    // only the field would still let the button or F3 change its column.
    travar(dbEdtPlaca, e.placaEditavel);
    travar(cmbUF, e.ufEditavel);
    travar(SpeedButton1, e.ufEditavel);
    travar(DBEdit8, e.pesagemEditavel);
    travar(btn_pesagem, e.pesagemEditavel);
    travar(DBEdit4, e.ganchoEditavel);
    travar(DBEdit7, e.palletEditavel);
}

// Translates a rule's field into its widget for ValidaRegistro. The result can be null, so callers
// must test it.
QLineEdit* TF_ExpedicaoNovoRomaneioDetalhe::campoDe(CampoRomaneio campo) const {
    switch (campo) {
        case CampoRomaneio::Placa:
            return dbEdtPlaca;
        case CampoRomaneio::Lacre:
            return DBEdit6;
        case CampoRomaneio::Transportadora:
            return DBEdit2;
        case CampoRomaneio::MarcaVeiculo:
            return DBEdit10;
        case CampoRomaneio::QuantidadeGancho:
            return DBEdit4;
        case CampoRomaneio::PedidoCTe:
            return edtPedidoCTe;
        case CampoRomaneio::Pesagem:
            return DBEdit8;
        case CampoRomaneio::Motorista:
            return DBEdit5;
        case CampoRomaneio::Entregador:
            return DBEditEntregador;
        case CampoRomaneio::Entregador2:
            return DBE_Entregador2;
        case CampoRomaneio::Veiculo:
            return edt_veiculo;
        // The state is edited in a combo, which cannot be returned as a QLineEdit.
        case CampoRomaneio::UfPlaca:
            return nullptr;
    }
    return nullptr;
}

// Returns true only when the record may be saved. MainTable must exist here. If the window has not
// gone through FormShow, the rules object is created on the spot, without the Iniciar call made
// there.
bool TF_ExpedicaoNovoRomaneioDetalhe::ValidaRegistro() {
    if (!cabecalho_) cabecalho_ = std::make_unique<CabecalhoRomaneio>(*MainTable, usuario);
    // Dates and times are checked before the other rules: an impossible one lives only as a kept
    // text, so rules that read the columns would not see what the operator typed.
    if (!cabecalho_->ValidarTextos()) {
        const QString coluna = cabecalho_->ColunaInvalida();
        // Three fields keep texts this way, so anything other than the two dates falls to the seal
        // time. A fourth such field would need its own branch here.
        QLineEdit* campo = coluna == QLatin1String("DATA")         ? DBDateEdit1
                           : coluna == QLatin1String("DATA_SAIDA") ? DBDateEdit2
                                                                   : cxDBTimeEdit1;
        campo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // An empty result means that every rule passed; otherwise it names the field at fault.
    const std::optional<CampoRomaneio> falha = cabecalho_->Validar();
    if (!falha) return true;
    // The CT-e checks put the focus on the CT-e order field when it can take it.
    QLineEdit* campo = campoDe(*falha);
    // A hidden or disabled field cannot take the focus, and the CT-e row is shown only for some
    // loads. For any other field the record is refused without moving the focus.
    if (*falha == CampoRomaneio::PedidoCTe && campo && campo->isVisible() && campo->isEnabled())
        campo->setFocus(Qt::OtherFocusReason);
    return false;
}

void TF_ExpedicaoNovoRomaneioDetalhe::OnCommit(bool exclusao) {
    // PassoCommit belongs to saving a load, so a deletion leaves before it.
    if (exclusao) return;
    if (!cabecalho_) cabecalho_ = std::make_unique<CabecalhoRomaneio>(*MainTable, usuario);
    cabecalho_->PassoCommit();
}

void TF_ExpedicaoNovoRomaneioDetalhe::OnCancel() {
    if (!cabecalho_) return;
    // The kept texts must go before the repaint: mostrarEstado prefers them to the columns, so a
    // refused date would otherwise stay on screen after the cancel.
    cabecalho_->DescartaTextos();
    mostrarEstado();
}

void TF_ExpedicaoNovoRomaneioDetalhe::DepoisDeGravar() {
    // The load is saved: a certificate still being typed is written with it, an empty one dropped.
    fecharEditorCertificado();
    // Comes after the editor is closed, because closing it is what moves the typed text into the
    // row and posts it.
    certificados_->aoGravarRomaneio();
}

bool TF_ExpedicaoNovoRomaneioDetalhe::eventFilter(QObject* alvo, QEvent* e) {
    // F3 in a lookup field runs its search button.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3 &&
        alvo->isWidgetType() && static_cast<QWidget*>(alvo)->window() == this) {
        // Pairs each code field with its button. A new lookup must be added here for F3 to work in
        // it; the state's search is absent because its field is a combo.
        const QList<QPair<QLineEdit*, QToolButton*>> pares = {
            {DBEdit2, b_transportadora},      {edt_veiculo, b_veiculo},
            {DBEdit5, b_motorista},           {DBEditEntregador, b_entregador},
            {DBE_Entregador2, b_entregador2}, {DBEdit1, b_setor_entrega},
            {DBEdit8, btn_pesagem},           {edtPedidoCTe, btnPesquisaPedidoCTe}};
        for (const auto& [campo, botao] : pares) {
            // click() takes the same path as the mouse: the code field gets the focus and then the
            // search opens. When the button is disabled, as a locked weighing's is, the key goes
            // on to the base class.
            if (alvo == campo && botao->isEnabled()) {
                botao->click();
                return true;
            }
        }
    }
    return TF_DetailGrid2::eventFilter(alvo, e);
}

// --- search dialogs -----------------------------------------------------------------------------

void TF_ExpedicaoNovoRomaneioDetalhe::escolher(QLineEdit* campo, const QString& coluna,
                                               const std::optional<QVariant>& valor,
                                               const std::function<bool()>& saida) {
    // The search runs while the arguments are being evaluated, so its dialog has already closed
    // when this test is made. A cancelled search, or a choice made while the record is not being
    // edited, changes nothing.
    if (!valor || !MainTable || !MainTable->editando()) return;
    MainTable->setValor(coluna, *valor);
    // The chosen code goes through the same rule as a typed one, and only after it is in the
    // column. The result is not used because the focus returns to the field either way.
    const bool passou = saida();
    mostrarEstado();
    campo->setFocus(Qt::OtherFocusReason);
    Q_UNUSED(passou);
}

namespace {

// resultado is the position, counted from 1, of the column to return: with "Nome" and "Código"
// selected in that order, 2 returns the code. A null result counts as nothing chosen. The queries
// passed here filter on :wordsearch.
std::optional<QVariant> pesquisa1(QWidget* pai, const QString& titulo, const QString& sql,
                                  int resultado) {
    TF_PesquisaGlobal p(pai);
    p.setWindowTitle(titulo);
    p.Query = sql;
    p.ResultField = resultado;
    const QVariant v = p.Open();
    if (v.isNull()) return std::nullopt;
    return v;
}

// Here a separate bool says whether a row was chosen, so v is used only when Open returns true.
// The queries passed to it have no :wordsearch; their conditions use the named values in
// parametros.
std::optional<QVariant> pesquisa5(QWidget* pai, const QString& sql, int resultado,
                                  const QVariantMap& parametros = {}) {
    TF_PesquisaGlobal5 p(pai);
    p.Parametros = parametros;
    QVariant v;
    if (!p.Open(sql, resultado, v)) return std::nullopt;
    return v;
}

}  // namespace

// Lists only carriers whose entity also appears in v_entidade, by name. The name comes first for
// the operator, the code second, hence the 2.
void TF_ExpedicaoNovoRomaneioDetalhe::PesquisaTransportadora() {
    escolher(DBEdit2, QStringLiteral("SEQUENCIAL_TRANSPORTADORA"),
             pesquisa1(this, tr("Transportadora"),
                       QStringLiteral("SELECT t.razao_social AS \"Razão Social\",\n"
                                      "       t.sequencial_transportadora AS \"Código\"\n"
                                      "  FROM vorta_ven.transportadora t\n"
                                      " WHERE EXISTS (SELECT 1 FROM vorta_ven.v_entidade e\n"
                                      "                WHERE e.id_entidade = t.id_entidade)\n"
                                      "   AND upper(t.razao_social) LIKE upper(:wordsearch)\n"
                                      " ORDER BY t.razao_social"),
                       2),
             [this] { return cabecalho_->SaiTransportadora(); });
}

// The join with config_vorta restricts the list to employees whose function is the one configured
// for drivers; if that setting is null, nothing matches and the list is empty.
void TF_ExpedicaoNovoRomaneioDetalhe::PesquisaMotorista() {
    escolher(
        DBEdit5, QStringLiteral("CODIGO_MOTORISTA"),
        pesquisa1(this, tr("Motorista"),
                  QStringLiteral("SELECT f.nome AS \"Nome\", f.codigo_funcionario AS \"Código\"\n"
                                 "  FROM vorta_rh.funcionario f\n"
                                 "  JOIN vorta.config_vorta c\n"
                                 "    ON c.codigo_funcao_motorista = f.codigo_funcao\n"
                                 " WHERE EXISTS (SELECT 1 FROM vorta_ven.v_entidade e\n"
                                 "                WHERE e.id_entidade = f.id_entidade)\n"
                                 "   AND upper(f.nome) LIKE upper(:wordsearch)\n"
                                 " ORDER BY f.nome"),
                  2),
        [this] { return cabecalho_->SaiMotorista(); });
}

// qual picks the field, the column and the rule's argument together, so the three cannot disagree:
// 2 is the second deliverer, any other value the first. Unlike the driver's search, this one does
// not filter by function.
void TF_ExpedicaoNovoRomaneioDetalhe::PesquisaEntregador(int qual) {
    QLineEdit* campo = qual == 2 ? DBE_Entregador2 : DBEditEntregador;
    escolher(
        campo,
        qual == 2 ? QStringLiteral("CODIGO_ENTREGADOR2") : QStringLiteral("CODIGO_ENTREGADOR"),
        pesquisa1(this, tr("Entregador"),
                  QStringLiteral("SELECT f.nome AS \"Nome\", f.codigo_funcionario AS \"Código\"\n"
                                 "  FROM vorta_rh.funcionario f\n"
                                 " WHERE EXISTS (SELECT 1 FROM vorta_ven.v_entidade e\n"
                                 "                WHERE e.id_entidade = f.id_entidade)\n"
                                 "   AND upper(f.nome) LIKE upper(:wordsearch)\n"
                                 " ORDER BY f.nome"),
                  2),
        [this, qual] { return cabecalho_->SaiEntregador(qual); });
}

void TF_ExpedicaoNovoRomaneioDetalhe::PesquisaSetorEntrega() {
    escolher(DBEdit1, QStringLiteral("CODIGO_SETOR_ENTREGA"),
             pesquisa1(this, tr("Setor de Entrega"),
                       QStringLiteral("SELECT descricao AS \"Descrição\",\n"
                                      "       codigo_setor_entrega AS \"Código\"\n"
                                      "  FROM vorta_ven.setor_entrega\n"
                                      " WHERE upper(descricao) LIKE upper(:wordsearch)\n"
                                      " ORDER BY descricao"),
                       2),
             [this] { return cabecalho_->SaiSetorEntrega(); });
}

// The search goes by the state's name but returns column 1, its abbreviation, which is what
// UF_PLACA holds.
void TF_ExpedicaoNovoRomaneioDetalhe::PesquisaUF() {
    const std::optional<QVariant> uf =
        pesquisa1(this, tr("UF"),
                  QStringLiteral("SELECT uf AS \"UF\", nome AS \"Estado\"\n"
                                 "  FROM vorta_mat.estado\n"
                                 " WHERE upper(nome) LIKE upper(:wordsearch)\n"
                                 " ORDER BY uf"),
                  1);
    // escolher is not used because the target is a combo and has no rule to run on leaving it. Its
    // lock is therefore tested here: a combo disabled by travar keeps its value.
    if (!uf || !MainTable || !MainTable->editando() || !cmbUF->isEnabled()) return;
    MainTable->setValor(QStringLiteral("UF_PLACA"), *uf);
    mostrarEstado();
}

// Offers the company's weighings that are not cancelled and have a tare, a null counting as 0 in
// both tests. The dates run from three days ago to the end of today: on the 10th, from the start
// of the 7th up to, but not including, the 11th. The id is the third column, hence the 3.
void TF_ExpedicaoNovoRomaneioDetalhe::PesquisaPesagem() {
    const qlonglong empresa = MainTable->valor(QStringLiteral("CODIGO_EMPRESA")).toLongLong();
    escolher(
        DBEdit8, QStringLiteral("ID_PESAGEM"),
        pesquisa5(this,
                  QStringLiteral("SELECT placa AS \"Placa\", uf_placa AS \"UF\",\n"
                                 "       id_pesagem AS \"Pesagem\",\n"
                                 "       data_pesagem_tara AS \"Data Pesagem Tara\",\n"
                                 "       observacao AS \"Observação\"\n"
                                 "  FROM vorta_pec.pesagem\n"
                                 " WHERE codigo_empresa = :EMPRESA\n"
                                 "   AND coalesce(cancelado, 0) = 0 AND coalesce(tara, 0) > 0\n"
                                 "   AND data_criacao >= current_date - 3\n"
                                 "   AND data_criacao < current_date + 1\n"
                                 " ORDER BY id_pesagem DESC"),
                  3, {{QStringLiteral("EMPRESA"), empresa}}),
        [this] { return cabecalho_->SaiPesagem(); });
}

// Only orders of the load's own carrier that still have a balance are offered, so the carrier
// should be chosen first; with none, the parameter is 0. It does not use pesquisa5, because a
// cancelled search has an effect of its own here, where the other searches leave the field alone.
void TF_ExpedicaoNovoRomaneioDetalhe::PesquisaPedidoCTe() {
    const qlonglong empresa = MainTable->valor(QStringLiteral("CODIGO_EMPRESA")).toLongLong();
    const qlonglong transportadora =
        MainTable->valor(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).toLongLong();
    TF_PesquisaGlobal5 p(this);
    p.Parametros = {{QStringLiteral("EMPRESA"), empresa},
                    {QStringLiteral("TRANSPORTADORA"), transportadora}};
    QVariant v;
    const bool escolheu =
        p.Open(QStringLiteral(
                   "SELECT cp.id_cte_pedido AS \"Pedido\", cp.data_emissao AS \"Data Emissao\",\n"
                   "       e.nome AS \"Emitente\",\n"
                   "       vorta_fis.pkg_cte_pedido_saldo_pedido_cte(cp.id_cte_pedido) AS \"Saldo "
                   "Pedido\"\n"
                   "  FROM vorta_fis.cte_pedido cp\n"
                   "  JOIN vorta_ven.entidade e ON e.id_entidade = cp.id_emitente\n"
                   "  JOIN vorta_ven.transportadora t ON t.id_entidade = cp.id_emitente\n"
                   " WHERE cp.codigo_empresa = :EMPRESA AND cp.situacao IN ('P', 'A')\n"
                   "   AND t.sequencial_transportadora = :TRANSPORTADORA\n"
                   "   AND vorta_fis.pkg_cte_pedido_saldo_pedido_cte(cp.id_cte_pedido) > 0\n"
                   " ORDER BY cp.id_cte_pedido"),
               1, v);
    // Tested before looking at the choice, because clearing the field is a write as well.
    if (!MainTable || !MainTable->editando()) return;
    if (!escolheu) {
        // Nothing chosen clears the field.
        MainTable->setValor(QStringLiteral("ID_CTE_PEDIDO"), QVariant());
        mostrarEstado();
        return;
    }
    escolher(edtPedidoCTe, QStringLiteral("ID_CTE_PEDIDO"), v,
             [this] { return cabecalho_->SaiPedidoCTe(); });
}

// Lists active equipment by description, ORDER BY 1 being the first column. The LEFT JOINs keep
// vehicles that have no driver assigned. Ownership 'P' reads as Próprio and anything else, null
// included, as Terceiro. The code returned is the second column.
void TF_ExpedicaoNovoRomaneioDetalhe::PesquisaVeiculo() {
    escolher(edt_veiculo, QStringLiteral("CODIGO_VEICULO"),
             pesquisa5(this,
                       QStringLiteral(
                           "SELECT substr(vorta_fro.descricao_equipamento(e.codigo_equipamento), "
                           "1, 30) AS \"Descrição\",\n"
                           "       e.codigo_equipamento AS \"Código\",\n"
                           "       replace(e.numero_placa, '-', ' ') AS \"Placa\",\n"
                           "       f.nome AS \"Motorista\",\n"
                           "       CASE WHEN e.tipo_propriedade = 'P' THEN 'Próprio'\n"
                           "            ELSE 'Terceiro' END AS \"Transporte\"\n"
                           "  FROM vorta_fro.equipamento e\n"
                           "  LEFT JOIN vorta_ven.parametro_equipamento pe\n"
                           "    ON pe.codigo_equipamento = e.codigo_equipamento\n"
                           "  LEFT JOIN vorta_rh.funcionario f\n"
                           "    ON f.codigo_funcionario = pe.codigo_funcionario\n"
                           " WHERE e.ativo_inativo = 'A'\n"
                           " ORDER BY 1"),
                       2),
             [this] { return cabecalho_->SaiVeiculo(); });
}

// --- certificates -------------------------------------------------------------------------------

void TF_ExpedicaoNovoRomaneioDetalhe::ajustarAltura() {
    // 287 pixels, 346 with the container fields; more only when the fields need it (a larger
    // font), so that no field is ever cut.
    const int alvo = painelContainer_->isVisibleTo(this) ? 346 : 287;
    // The layout caches its sizes, so they are dropped before measuring what the visible rows now
    // need. The target above relies on isVisibleTo, which answers correctly before the window is
    // on screen, when isVisible would still be false.
    painelCabecalho_->layout()->invalidate();
    const int precisa = painelCabecalho_->layout()->minimumSize().height();
    // With the container shown, fields needing 320 pixels get 346, and fields needing 380 get 380.
    // Fixing the height leaves the rest of the window to the pages below.
    painelCabecalho_->setFixedHeight(qMax(alvo, precisa));
}

// Puts the grid on the data set's current row, in the certificate column. With editar false, as
// after a model reset, the focus stays where it is, so a reload does not pull the operator out of
// another field; with true, the cell is opened for typing.
void TF_ExpedicaoNovoRomaneioDetalhe::focarCertificado(bool editar) {
    const DataSetEdicao* d = certificados_->dados();
    const std::optional<QString> coluna = d->coluna(CertificadosRomaneio::coluna());
    // Without the column in the data set, or without a current row, there is no cell to go to.
    if (!coluna || d->linhaAtual() < 0) return;
    const QModelIndex celula =
        modeloCertificados_->index(d->linhaAtual(), d->colunas().indexOf(*coluna));
    GradeCertificado->setCurrentIndex(celula);
    if (!editar) return;
    GradeCertificado->setFocus(Qt::OtherFocusReason);
    GradeCertificado->edit(celula);
}

void TF_ExpedicaoNovoRomaneioDetalhe::fecharEditorCertificado() {
    // Taking the focus from an open cell editor makes it hand its text to the grid and close,
    // which posts the row.
    QWidget* foco = QApplication::focusWidget();
    // The focus is inside the grid but not on the grid itself when a cell editor is open. If the
    // grid or a header field has it, nothing is done.
    if (foco && foco != GradeCertificado && GradeCertificado->isAncestorOf(foco))
        GradeCertificado->setFocus(Qt::OtherFocusReason);
}

void TF_ExpedicaoNovoRomaneioDetalhe::AdicionaCertificado() {
    if (!MainTable) return;
    // Any cell still open is closed first, so its row is posted before a new one is added;
    // otherwise the text being typed would still be pending when the current row changes.
    fecharEditorCertificado();
    // When no row was added there is nothing to edit, and the grid is left as it was.
    if (!certificados_->adicionar()) return;
    focarCertificado(true);
}

void TF_ExpedicaoNovoRomaneioDetalhe::ExcluiCertificado() {
    const QModelIndex atual = GradeCertificado->currentIndex();
    DataSetEdicao* d = certificados_->dados();
    // The data set has its own current row, so it is moved to the one selected in the grid before
    // deleting. While a row is being edited it stays put, and the deletion applies to that row.
    if (!d->editando() && atual.isValid()) d->irPara(atual.row());
    // Only the case of no row to delete is reported here; the other outcomes end without a message
    // from this window.
    if (certificados_->excluir() == CertificadosRomaneio::Exclusao::SemRegistro)
        interacao().mensagemTitulada(tr("Não existe nenhum registro para ser excluído!"),
                                     TipoMensagem::Aviso, tr(".:: Advertência ::."));
}

bool TF_ExpedicaoNovoRomaneioDetalhe::TeclaEnter(QWidget* w) {
    // Enter pressed in the grid, or in a cell editor inside it, is handled here; anywhere else it
    // keeps the base class's behaviour.
    if (w != GradeCertificado && !GradeCertificado->isAncestorOf(w))
        return TF_DetailGrid2::TeclaEnter(w);
    // Enter moves to the next column; on the last one it adds a row and returns to the first.
    int ultima = -1;
    // The last visible column counts, not the last of the model: if only column 1 of three is
    // shown, ultima is 1 and Enter there already adds a row.
    for (int c = 0; c < modeloCertificados_->columnCount(); ++c)
        if (!GradeCertificado->isColumnHidden(c)) ultima = c;
    const QModelIndex atual = GradeCertificado->currentIndex();
    // An empty grid has no valid current cell, so Enter falls through and adds the first
    // certificate.
    if (atual.isValid() && atual.column() < ultima) return TF_DetailGrid2::TeclaEnter(w);
    AdicionaCertificado();
    // The key is reported as handled even when no row could be added.
    return true;
}

}  // namespace expedicao
