/*
 * Asks how many boxes to reverse and why, and gives the answer back as two integers.
 * PedirQuantidadeEstornoPadrao builds the dialog, shows it modally and reads quantidade() and
 * motivo() after it was accepted. Confirmar stands between the OK button and accept(), so a dialog
 * accepted through it holds a quantity from 1 to totalPermitido_ and a reason other than 0.
 */
#include "detail/janelas/QtdeEstorno.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/Interacao.h"
#include "db/Query.h"

namespace expedicao {

TF_ExpedicaoNovoDetalheQtdeEstorno::TF_ExpedicaoNovoDetalheQtdeEstorno(int totalPermitido,
                                                                       QWidget* parent)
    : QDialog(parent), totalPermitido_(totalPermitido) {
    setObjectName(QStringLiteral("TF_ExpedicaoNovoDetalheQtdeEstorno"));
    setWindowTitle(tr("Quantidade para Estorno"));
    auto* form = new QFormLayout;
    edtQuantidadeEstorno = new QSpinBox(this);
    edtQuantidadeEstorno->setObjectName(QStringLiteral("edtQuantidadeEstorno"));
    // The range is wider than the permitted total on purpose of the check in Confirmar: with 10
    // permitted, 12 can be typed and is answered by a message instead of being cut to 10.
    edtQuantidadeEstorno->setRange(0, 999999);
    form->addRow(tr("Quantidade Estorno"), edtQuantidadeEstorno);
    cmbMotivoEstorno = new QComboBox(this);
    cmbMotivoEstorno->setObjectName(QStringLiteral("cmbMotivoEstorno"));
    // The id travels as item data behind the description. With no active reason the list stays
    // empty, currentData() is null, motivo() gives 0 and Confirmar refuses.
    db::Query q(
        QString::fromLatin1(db::kDataBase),
        QStringLiteral(
            "select id_motivo_estorno_expedicao, descricao from vorta_ven.motivo_estorno_expedicao"
            " where ativo = 1 order by id_motivo_estorno_expedicao"));
    q.exec();
    while (q.next()) cmbMotivoEstorno->addItem(q.value(1).toString(), q.value(0));
    form->addRow(tr("Motivo"), cmbMotivoEstorno);
    btnOK = new QPushButton(tr("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);  // Enter confirms
    connect(btnOK, &QPushButton::clicked, this, &TF_ExpedicaoNovoDetalheQtdeEstorno::Confirmar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(btnOK, 0, Qt::AlignRight);
    edtQuantidadeEstorno->setFocus();
}

int TF_ExpedicaoNovoDetalheQtdeEstorno::quantidade() const { return edtQuantidadeEstorno->value(); }

int TF_ExpedicaoNovoDetalheQtdeEstorno::motivo() const {
    const QVariant v = cmbMotivoEstorno->currentData();
    return v.isNull() ? 0 : v.toInt();
}

void TF_ExpedicaoNovoDetalheQtdeEstorno::Confirmar() {
    if (quantidade() > totalPermitido_) {
        interacao().mensagem(
            tr("A Quantidade Informada Excede a quantidade Total de Etiquetas expedidas!"),
            TipoMensagem::Informacao);
        return;
    }
    if (quantidade() == 0) {
        interacao().mensagem(tr("A Quantidade Informada deve ser maior que zero!"),
                             TipoMensagem::Informacao);
        return;
    }
    if (motivo() == 0) {
        interacao().mensagem(tr("Motivo do estorno não informado!"), TipoMensagem::Informacao);
        return;
    }
    accept();
}

// On a cancelled dialog the two output arguments keep the values the caller gave them, so they
// count only when true is returned.
bool PedirQuantidadeEstornoPadrao(int totalPermitido, int& quantidade, int& motivo) {
    TF_ExpedicaoNovoDetalheQtdeEstorno dialogo(totalPermitido);
    if (interacao().exibirModal(dialogo) != QDialog::Accepted ||
        dialogo.result() != QDialog::Accepted)
        return false;
    quantidade = dialogo.quantidade();
    motivo = dialogo.motivo();
    return true;
}

}  // namespace expedicao
