#include "detail/EtapasEstrada.h"

#include "detail/SessaoDetalhe.h"
#include "frame/Interacao.h"

namespace expedicao {

bool EtapasEstradaPadrao::ItemComposicao(SessaoDetalhe& s, CaixaLida&) {
    s.Recusa(SessaoDetalhe::tr(
                 "A expedição de itens de composição ainda não está disponível nesta estação."),
             20);
    return false;
}

void EtapasEstradaPadrao::EtiquetaCliente(SessaoDetalhe&, const CaixaLida&) {
    interacao().mostraMensagem(
        SessaoDetalhe::tr(
            "A impressão da etiqueta do cliente ainda não está disponível nesta estação."),
        14);
}

}  // namespace expedicao
