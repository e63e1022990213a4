#pragma once

// Where the features still to come plug into the road of one box (EstradaCaixa). The road asks
// the session's stages (SessaoDetalhe::etapas()) at each seam; EtapasEstradaPadrao is what this
// station does today: the customer label is printed, a composition item is not yet available. A
// feature replaces the stages with a class of its own (SessaoDetalhe::defineEtapas) instead of
// adding lines to the road.

#include <QString>
#include <memory>

#include "labels/EtiquetaCliente.h"

namespace expedicao {

class SessaoDetalhe;
struct CaixaLida;

class EtapasEstrada {
public:
    virtual ~EtapasEstrada() = default;
    // The box goes to an item of a composition (the current item's composicao > 0). True: the
    // road goes on with the box; false: the stage refused it (SessaoDetalhe::Recusa, its message).
    virtual bool ItemComposicao(SessaoDetalhe& s, CaixaLida& caixa) = 0;
    // A box was booked while the customer label is asked for (its box checked): prints the label.
    virtual void EtiquetaCliente(SessaoDetalhe& s, const CaixaLida& caixa) = 0;
};

class EtapasEstradaPadrao : public EtapasEstrada {
public:
    // Refused: "A expedição de itens de composição ainda não está disponível nesta estação." (20).
    bool ItemComposicao(SessaoDetalhe& s, CaixaLida& caixa) override;
    // Prints the customer label (EtiquetaCliente) of the order's client for the booked box, on the
    // station's printer port, once the booking is committed (SessaoDetalhe::depoisDoCommit: the
    // values are taken now, the label's statements run outside the transaction). A failure is shown
    // as its text + "\r" + "Erro na impressão da Etiqueta Cliente." and the orders are read again
    // on the current order; the booking stands.
    void EtiquetaCliente(SessaoDetalhe& s, const CaixaLida& caixa) override;
};

// The station's side of a customer label, read from the session at the moment of printing: the
// load list's printer port and company, the order's client's layout, the production-date field.
EtiquetaCliente::Estacao EstacaoEtiquetaCliente(SessaoDetalhe& s);
// The product a customer label is printed for: the current component while the composition panel
// is shown, else the current item's.
QString ProdutoEtiquetaCliente(SessaoDetalhe& s);

}  // namespace expedicao
