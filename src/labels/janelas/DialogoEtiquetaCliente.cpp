/*
 * Prints the customer label of one order on demand: a class without widgets does the lookups and
 * the printing, and a dialog collects the quantity and, where needed, the box. While it is built,
 * the dialog asks that class whether the layout takes a box number and shows or hides the field
 * accordingly. That visibility later decides whether the box is looked up in the order before the
 * label goes to EtiquetaCliente::Imprime. Product, production date and weight are public fields
 * read only when an action runs, so the caller sets them after construction.
 */
#include "labels/janelas/DialogoEtiquetaCliente.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "base/Guard.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/ParametrosSql.h"
#include "db/Query.h"
#include "labels/janelas/ImpressaoGRF.h"

namespace expedicao {

namespace {
const QString kAlias = QString::fromLatin1(db::kDataBase);
}  // namespace

// --- ImpressaoEtiquetaCliente --------------------------------------------------------------------

ImpressaoEtiquetaCliente::ImpressaoEtiquetaCliente(Pedido pedido, EtiquetaCliente::Estacao estacao)
    : pedido_(std::move(pedido)), estacao_(std::move(estacao)) {}

bool ImpressaoEtiquetaCliente::PedeNumeroCaixa() const {
    const qint64 layout =
        EtiquetaCliente::LayoutSemClassificacao(pedido_.layoutCliente, estacao_.empresa);
    QVariant sql;
    // A lookup that returns false means that no box is asked for, so the dialog opens without the
    // field instead of failing.
    if (!BuscaValor(QStringLiteral("vorta_ven.layout_exp"), QStringLiteral("sql"),
                    QStringLiteral("id_layout_exp"), layout, sql, QStringLiteral("ativo = 1")))
        return false;
    // Case is ignored, so a layout whose query writes the parameter as numero_caixa shows the
    // field too.
    return db::nomesParametros(sql.toString())
        .contains(QStringLiteral("NUMERO_CAIXA"), Qt::CaseInsensitive);
}

void ImpressaoEtiquetaCliente::ListaLayoutsGRF(const QString& codigoProduto) const {
    // Emptied first because the inserts below only add: ids left from an earlier product would
    // otherwise preselect packages that this one does not need.
    LimpaClausulaIn(99);
    bool numerico = false;
    // A code that is empty or not wholly a number, such as "12A", leaves numerico false. The
    // product's query is then skipped and only the client's and the company's layouts are listed.
    const qint64 produto = codigoProduto.trimmed().toLongLong(&numerico);
    if (numerico) {
        // :PRODUTO the product's code.
        db::Query q(kAlias, QStringLiteral("SELECT coalesce(m.id_layout_exp, 0)\n"
                                           "  FROM vorta_ven.produto p\n"
                                           "  JOIN vorta_mat.material m ON m.codigo_material = "
                                           "p.codigo_material\n"
                                           " WHERE p.codigo_produto = :PRODUTO"));
        q.bind(QStringLiteral("PRODUTO"), produto);
        q.exec();
        while (q.next()) InsereClausulaIn(99, q.value(0).toLongLong());
    }
    const auto comoId = [](const QVariant& v) { return v.isNull() ? qint64(0) : v.toLongLong(); };
    InsereClausulaIn(99, comoId(pedido_.layoutCliente));
    // Starts null and the lookup's result is not checked: if nothing is written here, comoId turns
    // it into 0.
    QVariant daEmpresa;
    BuscaValor(QStringLiteral("vorta_ven.parametros"),
               QStringLiteral("layout_etq_cliente_expedicao"), QStringLiteral("codigo_empresa"),
               estacao_.empresa, daEmpresa);
    InsereClausulaIn(99, comoId(daEmpresa));
}

void ImpressaoEtiquetaCliente::Imprime(int quantidade, bool comNumeroCaixa,
                                       const QString& numeroCaixa, const QString& codigoProduto,
                                       const QDateTime& dataProducao, double peso,
                                       bool* numeroCaixaInvalido) const {
    // Reset before anything can throw, so the caller never reads the answer of an earlier attempt.
    if (numeroCaixaInvalido) *numeroCaixaInvalido = false;
    // Builds the exception without throwing it, so that each failure below carries the same suffix
    // and the throw stays visible where it happens.
    const auto falha = [](const QString& texto) {
        return db::ModuleError(texto + QLatin1Char('\r') + EtiquetaCliente::SufixoErro());
    };
    EtiquetaCliente::Dados d;
    d.codigoCliente = pedido_.codigoCliente;
    // The quantity travels as text in the label's data. There is no loop over copies here:
    // EtiquetaCliente::Imprime is called once, whether 1 or 50 is asked for.
    d.quantidadeEtiqueta = QString::number(quantidade);
    d.sequencialPedido = pedido_.sequencialPedido;
    d.dataProducao = dataProducao;
    d.codigoProduto = codigoProduto;
    d.peso = peso;
    if (comNumeroCaixa) {
        const QString numero = numeroCaixa.trimmed();
        if (numero.isEmpty()) throw falha(tr("Informe o NÚMERO DA ETIQUETA"));
        // :NUMERO_PEDIDO the order's number, :NUMERO_CAIXA the typed box.
        db::Query q(kAlias,
                    QStringLiteral("SELECT p.sequencial_pedido, le.id_lote_entrada, l.tara\n"
                                   "  FROM vorta_ven.item_pedido_lote l\n"
                                   "  JOIN vorta_pcp.lote_entrada le\n"
                                   "    ON le.id_item_pedido_lote = l.id_item_pedido_lote\n"
                                   "  JOIN vorta_ven.item_pedido ip\n"
                                   "    ON ip.sequencial_item_pedido = l.sequencial_item_pedido\n"
                                   "  JOIN vorta_ven.pedido p ON p.sequencial_pedido = "
                                   "ip.sequencial_pedido\n"
                                   " WHERE p.numero_pedido = :NUMERO_PEDIDO\n"
                                   "   AND l.numero_caixa = :NUMERO_CAIXA"));
        q.bind(QStringLiteral("NUMERO_PEDIDO"), pedido_.numeroPedido);
        q.bind(QStringLiteral("NUMERO_CAIXA"), numero);
        // The search is tied to this order's number, so a box that exists only in another order
        // counts as not found. With several matching rows the first one supplies the tare and the
        // entry lot.
        if (!q.exec().next()) {
            if (numeroCaixaInvalido) *numeroCaixaInvalido = true;
            throw falha(tr("Etiqueta não localizada! Não Foi expedida neste pedido. Verifique!"));
        }
        d.numeroCaixa = numeroCaixa;
        d.tara = q.value(2).toDouble();
        d.idLoteEntrada = q.value(1).toLongLong();
    }
    try {
        EtiquetaCliente::Imprime(d, estacao_);
    } catch (const std::exception& e) {
        // A lost connection is rethrown as it is, keeping its type for handlers further up; any
        // other standard exception becomes a ModuleError, which the dialog can show while it stays
        // open.
        const auto* banco = dynamic_cast<const db::DbError*>(&e);
        if (banco && banco->conexaoPerdida()) throw;
        throw falha(db::textoDoErro(e));
    }
}

// --- the dialog ----------------------------------------------------------------------------------

TF_ExpedicaoNovoImprimeEtiquetaCliente::TF_ExpedicaoNovoImprimeEtiquetaCliente(
    const ImpressaoEtiquetaCliente& impressao, const ImpressaoEtiquetaCliente::Pedido& pedido,
    const QString& porta, QWidget* parent)
    : TFilter5(parent), impressao_(impressao) {
    setWindowTitle(tr("Impressão Etiquetas Cliente"));
    setObjectName(QStringLiteral("TF_ExpedicaoNovoImprimeEtiquetaCliente"));
    auto* corpo = new QWidget(this);
    auto* f = new QFormLayout(corpo);
    const auto somenteLeitura = [corpo](const char* nome, const QString& texto) {
        auto* e = new QLineEdit(texto, corpo);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    txtCodigoCliente = somenteLeitura("txtCodigoCliente", pedido.codigoCliente);
    // Under "Nome Fantasia" the client's trade name, as its label prints it.
    txtRazaoSocial = somenteLeitura("txtRazaoSocial",
                                    EtiquetaCliente::NomeFantasia(pedido.codigoCliente).toString());
    // Format 'f' with 0 decimals prints the double as a whole number: 1234567 stays "1234567",
    // where the default format would give "1.23457e+06".
    DBText1 = somenteLeitura("DBText1", QString::number(pedido.sequencialPedido, 'f', 0));
    snQuantidadeEtiqueta = new QSpinBox(corpo);
    snQuantidadeEtiqueta->setObjectName(QStringLiteral("snQuantidadeEtiqueta"));
    snQuantidadeEtiqueta->setRange(1, 999);
    snQuantidadeEtiqueta->setValue(1);
    edtNumeroEtiqueta = new QLineEdit(corpo);
    edtNumeroEtiqueta->setObjectName(QStringLiteral("edtNumeroEtiqueta"));
    f->addRow(tr("Código Cliente"), txtCodigoCliente);
    f->addRow(tr("Nome Fantasia"), txtRazaoSocial);
    f->addRow(tr("Pedido"), DBText1);
    f->addRow(tr("Qtde Etiqueta"), snQuantidadeEtiqueta);
    lbl_numEtiqueta = new QLabel(tr("Número Etiqueta"), corpo);
    lbl_numEtiqueta->setObjectName(QStringLiteral("lbl_numEtiqueta"));
    lbl_numEtiqueta->setBuddy(edtNumeroEtiqueta);
    f->addRow(lbl_numEtiqueta, edtNumeroEtiqueta);
    Corpo()->addWidget(corpo);
    // The box field only when the layout's query asks for a box.
    const bool pedeCaixa = impressao_.PedeNumeroCaixa();
    // Label and field are switched together and only here, as the layout does not change while the
    // dialog lives.
    lbl_numEtiqueta->setVisible(pedeCaixa);
    edtNumeroEtiqueta->setVisible(pedeCaixa);

    // "&OK" prints before it closes.
    B_OK->disconnect();
    // The argumentless disconnect above drops every receiver of the action, so this handler alone
    // decides whether the dialog closes.
    conectar(B_OK, &QAction::triggered, this, [this] {
        // Triggering an action need not move the focus; clearing it makes the field being edited
        // finish its input before the values are read.
        if (QWidget* w = focusWidget()) w->clearFocus();
        Imprime();
    });
    // The GRF packages (logos, fonts) the printer needs for these labels.
    B_CarregarGRF =
        CriarAcao(QStringLiteral("B_CarregarGRF"), tr("&Carregar GRF"), {}, [this, porta] {
            // The list must be filled before the window opens, because that window queries key 99
            // when it is shown. The product code is read at the click, not when the dialog is
            // built.
            impressao_.ListaLayoutsGRF(codigoProduto);
            TF_ImpressaoEtiquetaInternaGRF grf(porta, {}, this);
            interacao().exibirModal(grf);
        });
    snQuantidadeEtiqueta->setFocus(Qt::OtherFocusReason);
}

void TF_ExpedicaoNovoImprimeEtiquetaCliente::Imprime() {
    bool numeroInvalido = false;
    try {
        // isHidden() reflects the setVisible() call made in the constructor, whereas isVisible()
        // would also be false whenever the dialog itself is not on screen.
        impressao_.Imprime(snQuantidadeEtiqueta->value(), !edtNumeroEtiqueta->isHidden(),
                           edtNumeroEtiqueta->text(), codigoProduto, dataProducao, peso,
                           &numeroInvalido);
    } catch (const db::ModuleError& e) {
        // The flag separates an unknown box from the other failures: only then is the number
        // cleared, so after a printer error the user can retry without typing it again.
        if (numeroInvalido) edtNumeroEtiqueta->clear();
        interacao().mensagem(e.texto(), TipoMensagem::Erro);
        return;
    }
    accept();
}

}  // namespace expedicao
