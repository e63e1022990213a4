#pragma once

#include <QDialog>

namespace expedicao {

// The shipment load list: the window the host opens.
class TF_ExpedicaoNovo : public QDialog {
    Q_OBJECT
public:
    explicit TF_ExpedicaoNovo(QWidget* parent = nullptr);
};

}  // namespace expedicao
