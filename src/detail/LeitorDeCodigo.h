#pragma once

// The readers of label codes in the shipment detail, one for each kind of reading. The code
// reading (LeituraCodigo) classifies and decodes a code and hands it to the reader of its kind
// registered on the session (SessaoDetalhe::defineLeitor); a feature that reads pallets, hook
// racks, quarters, multiple labels or labelled boxes at the scale registers its reader there in
// place of the one that says the feature is not available at this station.

#include <QString>

namespace expedicao {

// The kinds of reading that have a reader of their own.
enum class TipoLeitor {
    Caixa,               // a box label: the road of one box (SessaoDetalhe::ProcessaLeituraCaixa)
    Pallet,              // a pallet label ("P"), also a hanging-rail pallet
    Gancheira,           // a hook-rack label ("G")
    Quarto,              // a quarter's traceability label ("R") with quartering at shipping
    MultiplasEtiquetas,  // the labels of a multiple reading, weighed together
    PesagemCaixa,        // a labelled box weighed at the scale
};

// One code handed to a reader. The session's CodBarra holds the box number (or the pallet or
// rack code) the reading decoded; `etiqueta` is the code as the reader delivered it (empty for a
// manual code, a box number already).
struct LeituraDeCodigo {
    QString etiqueta;
    bool serial = false;  // from the serial reader: suspended around what the reader runs
    // Set by the reader.
    bool feita = false;            // a box was booked or reversed
    bool recusaConhecida = false;  // the road refused a box it knows (FimDaEstrada)
    bool limpaCampoCodigo = false;
};

class LeitorDeCodigo {
public:
    virtual ~LeitorDeCodigo() = default;
    virtual void le(LeituraDeCodigo& leitura) = 0;
};

}  // namespace expedicao
