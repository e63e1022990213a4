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

// The `quantidade` characters from the 1-based position `posicao`; a position before the first
// character counts from the first, one past the end or a count below 1 gives an empty text.
QString copia(const QString& texto, int posicao, int quantidade);

// The text without its first occurrence of `c`.
QString semPrimeiro(QString texto, QChar c);

}  // namespace balanca

}  // namespace expedicao
