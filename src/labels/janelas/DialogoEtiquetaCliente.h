#pragma once

// "Impressão Etiquetas Cliente", opened from the detail window ("E&tiqueta Cliente"): prints the
// customer label of the current order on demand, as many as asked (the quantity is a value of the
// layout's query: the layout decides what to do with it) and, when the layout's query asks for a
// box, for a box already shipped in that order.
//
// The layout looked at is the client's, else the company's (EtiquetaCliente::
// LayoutSemClassificacao): its query having a NUMERO_CAIXA parameter shows the box field. The
// print itself chooses the layout with the bone-in rule (EtiquetaCliente::Imprime).
//
// "&OK" prints and closes. Every failure is shown once, as its text + "\r" + "Erro na impressão da
// Etiqueta Cliente.", and the dialog stays open with what was typed (an unknown box number is
// cleared): nothing of the order or its bookings is changed by this dialog.

#include <QString>
#include <QVariant>

#include "framework/BaseWindows.h"
#include "labels/EtiquetaCliente.h"

class QLabel;
class QLineEdit;
class QSpinBox;

namespace expedicao {

// What the dialog prints for, without widgets.
class ImpressaoEtiquetaCliente {
    Q_DECLARE_TR_FUNCTIONS(ImpressaoEtiquetaCliente)
public:
    struct Pedido {
        QString codigoCliente;
        QString cliente;  // the client's legal name as the orders grid shows it (not printed)
        double sequencialPedido = 0;
        QString numeroPedido;
        QVariant layoutCliente;  // the client's customer-label layout (null: none)
    };

    ImpressaoEtiquetaCliente(Pedido pedido, EtiquetaCliente::Estacao estacao);

    // The layout's query asks for a box (a NUMERO_CAIXA parameter).
    bool PedeNumeroCaixa() const;
    // "&Carregar GRF": the layouts whose GRF packages the printer may need, put under IN-list key
    // 99 (emptied first): the product's shipping layout (its material's), the client's and the
    // company's customer-label layouts, a missing one as 0.
    void ListaLayoutsGRF(const QString& codigoProduto) const;

    // Prints `quantidade` (1 to 999) labels for the product (empty: none) and production date;
    // with the box field shown, for the box `numeroCaixa` of the order. Throws db::ModuleError
    // with the suffix already appended; `numeroCaixaInvalido` says the box was not found.
    void Imprime(int quantidade, bool comNumeroCaixa, const QString& numeroCaixa,
                 const QString& codigoProduto, const QDateTime& dataProducao, double peso,
                 bool* numeroCaixaInvalido = nullptr) const;

private:
    Pedido pedido_;
    EtiquetaCliente::Estacao estacao_;
};

class TF_ExpedicaoNovoImprimeEtiquetaCliente : public TFilter5 {
    Q_OBJECT
public:
    // `porta`: the station's port, for the GRF packages' dialog.
    TF_ExpedicaoNovoImprimeEtiquetaCliente(const ImpressaoEtiquetaCliente& impressao,
                                           const ImpressaoEtiquetaCliente::Pedido& pedido,
                                           const QString& porta = {}, QWidget* parent = nullptr);

    // The product and production date the labels are printed for, and the scale's net weight.
    QString codigoProduto;
    QDateTime dataProducao;
    double peso = 0;

    QLineEdit* txtCodigoCliente = nullptr;
    QLineEdit* txtRazaoSocial = nullptr;
    QLineEdit* DBText1 = nullptr;
    QSpinBox* snQuantidadeEtiqueta = nullptr;
    QLabel* lbl_numEtiqueta = nullptr;
    QLineEdit* edtNumeroEtiqueta = nullptr;
    QAction* B_CarregarGRF = nullptr;

    // "&OK": prints; closes when printed.
    void Imprime();

private:
    const ImpressaoEtiquetaCliente& impressao_;
};

}  // namespace expedicao
