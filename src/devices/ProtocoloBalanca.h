#pragma once

// One class per scale model: each turns one frame, as the port delivers it (delimiters included),
// into the weight it carries, whether the scale reports it at rest, and whether it could be read
// at all. They hold no port, database or window (QtCore only), so that they are tested by tables
// of frames and fuzzed on their own; the weighing routines (CapturaPeso) decide what a reading
// means for a weighing.
//
// Common to all: numbers never depend on the station's locale ("." and "," are both decimal
// marks); a weight the scale marks as negative reads as negative, wherever the installer started
// the weight field (`balanca::sinalNegativo`); a frame that cannot be read gives `lido` false and
// must change nothing.

#include <QString>
#include <memory>

#include "devices/Balanca.h"
#include "devices/QuadroBalanca.h"

namespace expedicao {

class ProtocoloBalanca {
public:
    virtual ~ProtocoloBalanca() = default;
    virtual LeituraBalanca ler(const QString& quadro) = 0;
};

// The generic interpreter (routine type "G"), configured from the scale's parameters: positions
// of the weight field and the stability character, decimals, the run of equal readings that
// counts as rest when the scale sends no stability character, the bracket protocol, weighing
// sequence numbers. It keeps state between frames (the previous weight, the run of equal
// readings), so each scale connection owns its own; `configurar` changes the parameters and keeps
// that state. Edge cases: see TBalanca (an unreadable frame keeps the previous weight and
// stability inside the interpreter, and reads as not read here).
class ProtocoloGenerico final : public ProtocoloBalanca {
public:
    void configurar(const TParametrizacaoPeriferico& p);
    LeituraBalanca ler(const QString& quadro) override;
    TBalanca& interpretador() { return balanca_; }

private:
    TBalanca balanca_;
};

// LIDER: the last complete CaracterInicio...CaracterFim piece of the frame; both characters must
// be configured, or nothing is read. Stable when the character at PosicoesInicioEstab of the piece
// is CaracterEstab (a stability character among the digits means nothing). The weight is the
// field of TamanhoString characters at PosicoesInicioPeso, written with its decimal mark (no
// decimal factor); blanks around it are allowed. Not read: no complete piece, a field that is not
// one number (a letter, two marks, a sign in the middle).
class ProtocoloLider final : public ProtocoloBalanca {
public:
    explicit ProtocoloLider(const TParametrizacaoPeriferico& p) : p_(p) {}
    LeituraBalanca ler(const QString& quadro) override { return LerQuadroLider(quadro, p_); }

private:
    TParametrizacaoPeriferico p_;
};

// DIGITRON: the body runs from the first CaracterInicio to the first CaracterFim after it
// (positions count from the start character, which is 1). Stable as for LIDER. The weight field
// of TamanhoString characters at PosicoesInicioPeso must be whole and hold a number; its digits
// are divided by 10^NumeroDecimais, whatever mark it carries. Not read: a missing start or end
// character, a field cut by the end of the body, a field that is not a number, a result that is
// not finite.
class ProtocoloDigitron final : public ProtocoloBalanca {
public:
    explicit ProtocoloDigitron(const TParametrizacaoPeriferico& p) : p_(p) {}
    LeituraBalanca ler(const QString& quadro) override { return LerQuadroDigitron(quadro, p_); }

private:
    TParametrizacaoPeriferico p_;
};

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
// Stable exactly when SWB does not report motion. The gross weight is the weight shown with its
// sign, plus the tare field when the scale shows the net weight; the decimals come from SWA. Not
// read: a frame too short or without its end character right after the tare, status words that
// are not single bytes or whose always-set and always-clear bits are wrong, a weight out of
// range, not zeroed since power-up, on an expanded display or in another unit than kg, a field
// with anything but digits and leading blanks. The routine's stability characters, positions and
// decimals are not used.
class ProtocoloToledo final : public ProtocoloBalanca {
public:
    explicit ProtocoloToledo(const TParametrizacaoPeriferico& p) : p_(p) {}
    LeituraBalanca ler(const QString& quadro) override { return LerQuadroToledo(quadro, p_); }

private:
    TParametrizacaoPeriferico p_;
};

// Weighing without stabilisation: the station's own reader (`base`, generic or model) reads the
// frame and the operator, who confirms what is shown, is the judge of rest: a weight read counts
// as at rest, moving or not. A frame the base cannot read is not read either. `base` must outlive
// this object.
class ProtocoloSemEstabilizacao final : public ProtocoloBalanca {
public:
    explicit ProtocoloSemEstabilizacao(ProtocoloBalanca& base) : base_(base) {}
    LeituraBalanca ler(const QString& quadro) override;

private:
    ProtocoloBalanca& base_;
};

// The reader of a fixed-routine model (routine type "F"): LIDER, TOLEDO or DIGITRON by
// `p.Balanca`; null for any other name (its frames are not read).
std::unique_ptr<ProtocoloBalanca> ProtocoloDoModelo(const TParametrizacaoPeriferico& p);

}  // namespace expedicao
