/*
 * Gives the dialog its object name, translated title, maximize button and starting size of 1024 by
 * 640.
 */
#include "loads/TF_ExpedicaoNovo.h"

namespace expedicao {

TF_ExpedicaoNovo::TF_ExpedicaoNovo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_ExpedicaoNovo"));
    setWindowTitle(tr("Expedição"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1024, 640);
}

}  // namespace expedicao
