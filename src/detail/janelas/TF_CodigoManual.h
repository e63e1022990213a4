#pragma once

// The small manual entry window of the shipment detail: one code field; Enter hands the code to
// the reading and empties the field for the next one; "&Sair" or Esc ends the entry.

#include <functional>

#include "framework/BaseWindows.h"

class QLineEdit;

namespace expedicao {

class TF_CodigoManual : public TF_Single_Form {
    Q_OBJECT
public:
    // Caption "Expedição Manual", or "Estorno Manual" in reversal mode.
    TF_CodigoManual(bool estorno, QWidget* parent = nullptr);

    QLineEdit* EditCodigo = nullptr;
    // Receives each code (trimmed, not empty).
    std::function<void(const QString& codigo)> AoInformar;

    // What Enter in the code field does.
    void ConfirmaCodigo();

protected:
    bool TeclaEnter(QWidget* w) override;
};

}  // namespace expedicao
