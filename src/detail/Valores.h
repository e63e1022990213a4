#pragma once

// Reading of nullable column values as the detail's logic uses them: null numbers are 0, null
// texts are empty.

#include <QString>
#include <QVariant>

namespace expedicao::val {

inline double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
inline QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
// A whole number read from a piece of text; `padrao` when it is not one.
inline int inteiro(const QString& s, int padrao) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

}  // namespace expedicao::val
