/*
 * Takes codes typed by hand and passes them one by one to the AoInformar callback, while the
 * window stays open for the next code. TeclaEnter routes Enter in the code field to ConfirmaCodigo
 * and leaves other widgets to the base form.
 */
#include "detail/janelas/TF_CodigoManual.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace expedicao {

TF_CodigoManual::TF_CodigoManual(bool estorno, QWidget* parent) : TF_Single_Form(parent) {
    setObjectName(QStringLiteral("F_CodigoManual"));
    setWindowTitle(estorno ? tr("Estorno Manual") : tr("Expedição Manual"));
    auto* linha = new QHBoxLayout;
    EditCodigo = new QLineEdit(this);
    EditCodigo->setObjectName(QStringLiteral("EditCodigo"));
    EditCodigo->setMaxLength(200);
    linha->addWidget(new QLabel(tr("Código de Barras:"), this));
    linha->addWidget(EditCodigo, 1);
    Corpo()->addLayout(linha);
    resize(480, 110);
    EditCodigo->setFocus();
}

void TF_CodigoManual::ConfirmaCodigo() {
    const QString codigo = EditCodigo->text().trimmed();
    // The field is emptied first: a code whose reading fails is not handed in twice.
    EditCodigo->clear();
    EditCodigo->setFocus();
    // A field of blanks trims to nothing and is dropped, and so is a code entered while no
    // callback is set.
    if (!codigo.isEmpty() && AoInformar) AoInformar(codigo);
}

bool TF_CodigoManual::TeclaEnter(QWidget* w) {
    if (w != EditCodigo) return TF_Single_Form::TeclaEnter(w);
    ConfirmaCodigo();
    return true;
}

}  // namespace expedicao
