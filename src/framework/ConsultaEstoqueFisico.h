#pragma once

// The consultation windows: TF_Consult_Form5 (a grid over a data set, sorted by a title click,
// "&Localizar" only takes the focus from the current control so its exit handler runs) and its
// one window, the physical stock of a product (TF_ConsultaEstoqueFisico, "Consulta Estoque
// Físico"), opened by the detail window's "Estoque &Físico".

#include <QDateTime>

#include "base/EstoqueFisico.h"
#include "framework/BaseWindows.h"

class QLabel;
class QTableView;

namespace expedicao {

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    QAction* B_Localizar = nullptr;
    QTableView* Grade = nullptr;

    // Sorts the grid's data set by one of its columns (ascending) and reopens it; false, and
    // nothing run, for a name that is not one of its columns.
    bool OrdenaPor(const QString& coluna);

protected:
    // The data set the grid shows (set by the derived window).
    void DefinirDados(DataSetEdicao* dados, ModeloDataSet* modelo);

private:
    DataSetEdicao* dados_ = nullptr;
};

class TF_ConsultaEstoqueFisico : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_ConsultaEstoqueFisico(QWidget* parent = nullptr);

    QDateTime dData_Base;
    qint64 nAlmoxarifado = 0;
    qint64 nProduto = 0;

    EstoqueFisico* Consulta = nullptr;
    DataSetEdicao* Q_EstoqueFisico = nullptr;
    QLabel* L_Almoxarifado = nullptr;
    QLabel* L_Produto = nullptr;
    QLabel* L_DataBase = nullptr;
    QLabel* L_TotalCX = nullptr;
    QLabel* L_TotalKG = nullptr;

protected:
    void FormShow() override;

private:
    void atualizarTotais();
};

}  // namespace expedicao
