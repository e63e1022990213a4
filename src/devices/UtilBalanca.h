#pragma once

// Small text helpers shared by the scale routines and the barcode reading. Pure functions of
// QtCore only, so that the frame interpreter can be built and fuzzed on its own.
//
// Positions follow the scale parameters: 1-based, as the stations configure them.

#include <QChar>
#include <QString>

namespace expedicao {

// The characters "0" to "9" of the text, in order (no other Unicode digits).
QString ApenasDigitos(const QString& texto);

// The text with every occurrence of `procura` replaced by `troca` (which may be empty).
QString SubstituiCaractere(const QString& texto, QChar procura, const QString& troca);

// True when the text is a finite number in the station's number format (QLocale()): blanks
// around it are allowed, a group separator, "nan" or "inf" are not.
bool TestaReal(const QString& Linha);

// The last complete `cIni`...`cFim` piece of `sS`, delimiters included; empty when there is none.
// End delimiters that stand ahead of a start delimiter are skipped.
QString RetornaValor(QChar cIni, QChar cFim, const QString& sS);

namespace balanca {

// `TestaReal`'s conversion: the number in `valor`, false when the text is not a finite number.
bool converteReal(const QString& texto, double& valor);

// A number as a scale writes it, whatever the station's locale: blanks around it, an optional
// sign in front ("-" or "+"), digits with at most one decimal mark, "." or ","; at least one
// digit. No group separators, exponents, "nan" or "inf". False (and `valor` untouched) otherwise.
bool numeroQuadro(QStringView texto, double& valor);

// Whether the weight field of `quantidade` characters at the 1-based `posicao` of `texto` stands
// for a negative weight: a "-" inside the field ahead of its first digit or after its last one,
// a "-" right before the field (blanks may stand between them), or a "-" right after it. A field
// laid out after the scale's sign is thus still read as negative.
bool sinalNegativo(const QString& texto, int posicao, int quantidade);

// The weight field without the sign and blanks that `sinalNegativo` accepts inside it: blanks,
// then an optional "-" or "+", then the number, then an optional trailing "-" or "+", then blanks.
// A second sign, or a sign inside the number, is left in place (so the field stays unreadable).
QString semSinal(const QString& campo);

// The `quantidade` characters from the 1-based position `posicao`; a position before the first
// character counts from the first, one past the end or a count below 1 gives an empty text.
QString copia(const QString& texto, int posicao, int quantidade);

// The text without its first occurrence of `c`.
QString semPrimeiro(QString texto, QChar c);

}  // namespace balanca

}  // namespace expedicao
