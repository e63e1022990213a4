#pragma once

// The settings dialog of a serial port (scale or reader): device, speed, data bits, stop bits,
// parity and flow control.

#include <QDialog>

class QComboBox;
class QSerialPort;

namespace expedicao {

class TF_ConfiguracaoPorta : public QDialog {
    Q_OBJECT
public:
    explicit TF_ConfiguracaoPorta(QWidget* parent = nullptr);

    // Shows the port's settings; what the operator confirms is applied to the port.
    static bool Configurar(QSerialPort& porta, QWidget* parent = nullptr);

    void Mostra(const QSerialPort& porta);
    void Aplica(QSerialPort& porta) const;

    QComboBox* cmbPorta = nullptr;
    QComboBox* cmbVelocidade = nullptr;
    QComboBox* cmbBitsDados = nullptr;
    QComboBox* cmbBitsParada = nullptr;
    QComboBox* cmbParidade = nullptr;
    QComboBox* cmbFluxo = nullptr;
};

}  // namespace expedicao
