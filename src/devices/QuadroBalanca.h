#pragma once

// The frames of the scale models that the fixed routines read (LIDER, TOLEDO, DIGITRON): one
// frame in, the weight it carries and whether the scale reports it at rest. Pure functions of
// QtCore (no port, database or window), so that they are tested and fuzzed on their own.
//
// None of them depends on the station's locale: "." and "," are both decimal marks. A weight the
// scale marks as negative is read as negative, wherever the installer started the weight field.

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

// LIDER: the last complete CaracterInicio...CaracterFim piece of the frame (both characters must be
// configured). Stable when the character at PosicoesInicioEstab of the piece is CaracterEstab.
// The weight is the field of TamanhoString characters at PosicoesInicioPeso, written with its
// decimal mark (no decimal factor); blanks around it are allowed. A "-" inside the field ahead of
// or after the number, or next to the field (`balanca::sinalNegativo`), makes it negative.
LeituraBalanca LerQuadroLider(const QString& quadro, const TParametrizacaoPeriferico& p);

// DIGITRON: the body runs from the first CaracterInicio to the first CaracterFim after it
// (positions count from the start character, which is 1). Stable as for LIDER. The weight field
// of TamanhoString characters at PosicoesInicioPeso must be whole and hold a number (blanks
// around, one decimal mark, a sign); its digits are divided by 10^NumeroDecimais, whatever mark
// it carries. Sign as for LIDER.
LeituraBalanca LerQuadroDigitron(const QString& quadro, const TParametrizacaoPeriferico& p);

// TOLEDO: the standard continuous output of industrial weight indicators,
//
//   STX  SWA  SWB  SWC  weight (6)  tare (6)  CR  [checksum]
//
// The frame starts at CaracterInicio (STX, 2, when none is configured) and its end character,
// CaracterFim (CR, 13, when none is configured), follows the tare at once; anything after it (the
// optional checksum) is ignored. The weight and tare fields are 6 digits without sign or decimal
// point; leading zeros may come as blanks. The status words, parity bit (bit 7) ignored:
//
//   SWA  bits 0-2  decimal point: 0 "XXXX00", 1 "XXXXX0", 2 "XXXXXX", 3 "XXXXX.X", 4 "XXXX.XX",
//                  5 "XXX.XXX", 6 "XX.XXXX", 7 "X.XXXXX"; bits 3-4 increment size;
//                  bit 5 always 1; bit 6 always 0
//   SWB  bit 0 the weight shown is net (1) or gross (0); bit 1 negative; bit 2 out of range
//        (over capacity or under zero); bit 3 in motion; bit 4 kg (1) or lb (0);
//        bit 5 always 1; bit 6 not zeroed since power-up
//   SWC  bits 0-2 unit (0: kg or lb, as SWB bit 4 says; others: grams, tons, ...);
//        bit 3 print request; bit 4 expanded display (x10); bit 5 always 1
//
// A frame whose always-set and always-clear bits are wrong is not a frame of this kind, and a
// weight out of range, not zeroed since power-up, on an expanded display or in another unit than
// kg is not read. Stable exactly when SWB does not report motion. The gross weight is the weight
// shown with its sign, plus the tare field when the scale shows the net weight. The decimals come
// from SWA: the routine's characters, positions and decimals are not used.
LeituraBalanca LerQuadroToledo(const QString& quadro, const TParametrizacaoPeriferico& p);

}  // namespace expedicao
