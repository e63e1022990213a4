#pragma once

// The "Filtro" dialog of the entry lists: the window over FiltroGlobal (base/FiltroGlobal.h),
// which decides everything; the window only shows its state and passes on the clicks.

#include <QString>

#include "base/FiltroGlobal.h"
#include "framework/BaseWindows.h"

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace expedicao {

class TF_FiltroGlobal : public TFilter {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* parent = nullptr);

    // Kept by the caller between filters; set before Filtro().
    QString SQL_MAINTABLE;
    CriterioFiltro Criterio;
    CriterioFiltro CONDICAO_EXTRA;
    QString OrdemSelecionada;  // "Classificar por" as comma text

    // The statement for the list: with Oculto the OK logic runs at once, otherwise the dialog is
    // shown modally (through interacao()). Nothing when cancelled or refused; on OK the
    // statement, and the criterion and ordering are left in Criterio and OrdemSelecionada.
    std::optional<ComandoFiltro> Filtro(const DataSetEdicao& MainTable, bool Oculto);

    FiltroGlobal& Logica() { return logica_; }

    QTabWidget* Paginas = nullptr;
    QListWidget* ListFieldWhere = nullptr;
    QPlainTextEdit* MemoWhere = nullptr;
    QPushButton* B_Limpar = nullptr;
    QPushButton* B_Restaurar = nullptr;
    // "=", "<>", "<", ">", "<=", ">=", "Iniciado por", "Contendo", "Finalizado por", "Período",
    // "E", "OU", "(", ")", in that order.
    QList<QPushButton*> Operadores;
    QListWidget* ListFieldOrder = nullptr;
    QListWidget* ListFieldOrderSelect = nullptr;
    QPushButton* B_Adiciona = nullptr;
    QPushButton* B_Remove = nullptr;
    QCheckBox* ckDesc = nullptr;

protected:
    void B_OKClick() override;
    void B_CancelaClick() override { reject(); }

private:
    void Atualiza();
    void Adiciona();
    void Remove();
    QString ColunaEscolhida() const;

    FiltroGlobal logica_;
};

}  // namespace expedicao
