/*
 * Derives a decimal count and a grouping choice from the format, then leaves rounding and marks to
 * QLocale.
 */
#include "base/Formatacao.h"

#include <QLocale>

namespace expedicao {

QString FormataNumero(double valor, const QString& formato) {
    const int ponto = formato.indexOf(QLatin1Char('.'));
    int decimais = 0;
    if (ponto >= 0) {
        for (int i = ponto + 1; i < formato.size(); ++i) {
            const QChar c = formato.at(i);
            // Any other character ends the count: ",0.00 kg" gives 2 decimals, while "0" has no
            // point and gives 0.
            if (c != QLatin1Char('0') && c != QLatin1Char('#')) break;
            ++decimais;
        }
    }
    QLocale local;
    local.setNumberOptions(formato.contains(QLatin1Char(',')) ? QLocale::DefaultNumberOptions
                                                              : QLocale::OmitGroupSeparator);
    return local.toString(valor, 'f', decimais);
}

}  // namespace expedicao
