#pragma once

// What one scale frame carries, and the frame readers of the fixed-routine models. Pure functions
// of QtCore (no port, database or window).

#include <QString>

#include "devices/Balanca.h"

namespace expedicao {

struct LeituraBalanca {
    // The frame carried a weight. False for anything else: a cut frame, a field that is not a
    // number, a TOLEDO frame whose status words say the weight is not a valid one.
    bool lido = false;
    double bruto = 0;      // kg; negative when the scale says so
    bool estavel = false;  // the scale reports the weight at rest
};

// The readings of the fixed-routine models as functions of one frame and the scale's parameters:
// what ProtocoloLider, ProtocoloDigitron and ProtocoloToledo (devices/ProtocoloBalanca.h) run,
// where the frames and their edge cases are written.
LeituraBalanca LerQuadroLider(const QString& quadro, const TParametrizacaoPeriferico& p);
LeituraBalanca LerQuadroDigitron(const QString& quadro, const TParametrizacaoPeriferico& p);
LeituraBalanca LerQuadroToledo(const QString& quadro, const TParametrizacaoPeriferico& p);

}  // namespace expedicao
