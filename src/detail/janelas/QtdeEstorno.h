#pragma once

// How many boxes will be reversed, and why: asked when an authorised user switches the shipment
// detail to reversal mode.

#include <QDialog>

class QComboBox;
class QPushButton;
class QSpinBox;

namespace expedicao {

class TF_ExpedicaoNovoDetalheQtdeEstorno : public QDialog {
    Q_OBJECT
public:
    // `totalPermitido`: boxes booked on the whole load (the most that can be reversed).
    explicit TF_ExpedicaoNovoDetalheQtdeEstorno(int totalPermitido, QWidget* parent = nullptr);

    // OK (also Enter): checks the quantity and the reason; the dialog stays open on an error.
    void Confirmar();
    int quantidade() const;
    int motivo() const;  // ID_MOTIVO_ESTORNO_EXPEDICAO, 0 when none

    QSpinBox* edtQuantidadeEstorno = nullptr;
    QComboBox* cmbMotivoEstorno = nullptr;
    QPushButton* btnOK = nullptr;

private:
    int totalPermitido_;
};

// The session's default question (LigacoesDetalhe::PedirQuantidadeEstorno).
bool PedirQuantidadeEstornoPadrao(int totalPermitido, int& quantidade, int& motivo);

}  // namespace expedicao
