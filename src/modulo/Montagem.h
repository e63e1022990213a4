#pragma once

// The assembly of the module: what the logic of each area is given of the windows above it. The
// entry points (modulo/Modulo) call it; tests that drive the logic without them call it too.

namespace expedicao {

class ListaRomaneios;

// The windows the load list opens: the shipment login, the truck plate, the registry
// consultation of the load's customers and the detail window.
void montarListaRomaneios(ListaRomaneios& lista);

}  // namespace expedicao
