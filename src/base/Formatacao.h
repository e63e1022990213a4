#pragma once

// Turning values into the texts the windows show, without any widget: logic classes format what
// they put in a message with the same rules the windows use.

#include <QString>

namespace expedicao {

// A number written with a display format of the "0.00" / ",0.000" kind: the digits ("0" or "#")
// after the point give the decimals, a comma anywhere asks for group separators. Uses the default
// locale (decimal mark and group separator of the station's language).
QString FormataNumero(double valor, const QString& formato);

// The short date format of the module's texts (dd/MM/yyyy).
inline QString formatoDataCurta() { return QStringLiteral("dd/MM/yyyy"); }

}  // namespace expedicao
