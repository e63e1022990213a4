#pragma once

// The labels read for one weighing that still wait for the scale: the labels of a multiple
// reading gathered by the label-reading dialog, or the boxes of a hanging-rail pallet. While any
// wait, a new label read at the station asks whether to drop them ("Existem Etiquetas Aguardando
// a Pesagem, ..."): the operator either keeps them (the new label is not read) or starts over.

#include <QStringList>

namespace expedicao {

struct EtiquetasAguardandoPesagem {
    QStringList etiquetas;  // in the order they were read

    bool vazia() const { return etiquetas.isEmpty(); }
    void cancela() { etiquetas.clear(); }
};

}  // namespace expedicao
