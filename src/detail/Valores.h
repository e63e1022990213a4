#pragma once

// Reading of nullable column values as the detail's logic uses them: null numbers are 0, null
// texts are empty.

#include <QString>
#include <QVariant>
#include <cmath>

namespace expedicao::val {

inline double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
inline QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
// A whole number read from a piece of text; `padrao` when it is not one.
inline int inteiro(const QString& s, int padrao) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

// A number as an operator reads it in a message: whole numbers without decimals, anything else as
// it stands; empty for null.
inline QString textoNumero(const QVariant& v) {
    if (v.isNull()) return {};
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok && d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    return v.toString();
}

}  // namespace expedicao::val
