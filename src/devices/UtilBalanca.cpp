#include "devices/UtilBalanca.h"

#include <QLocale>
#include <cmath>

namespace expedicao {

QString ApenasDigitos(const QString& texto) {
    QString digitos;
    digitos.reserve(texto.size());
    for (QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digitos.append(c);
    }
    return digitos;
}

QString SubstituiCaractere(const QString& texto, QChar procura, const QString& troca) {
    QString resultado = texto;
    return resultado.replace(procura, troca);
}

bool TestaReal(const QString& Linha) {
    double valor = 0;
    return balanca::converteReal(Linha, valor);
}

QString RetornaValor(QChar cIni, QChar cFim, const QString& sS) {
    QString resto = sS;
    QString resultado;
    for (;;) {
        const qsizetype i = resto.indexOf(cIni);
        const qsizetype f = resto.indexOf(cFim);
        if (i >= 0 && f >= i) {
            resultado = resto.mid(i, f - i + 1);
            resto.remove(0, f + 1);
        } else if (f >= 0 && i >= 0 && f < i) {
            resto.remove(0, f + 1);
        } else {
            break;
        }
    }
    return resultado;
}

namespace balanca {

bool converteReal(const QString& texto, double& valor) {
    // Only blanks may surround the number, as the station's own conversion allows.
    qsizetype ini = 0;
    qsizetype fim = texto.size();
    while (ini < fim && texto.at(ini) == QLatin1Char(' ')) ++ini;
    while (fim > ini && texto.at(fim - 1) == QLatin1Char(' ')) --fim;
    if (ini == fim) return false;
    const QStringView numero = QStringView(texto).mid(ini, fim - ini);
    if (numero.front().isSpace() || numero.back().isSpace()) return false;

    QLocale local;
    local.setNumberOptions(local.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double convertido = local.toDouble(numero, &ok);
    if (!ok || !std::isfinite(convertido)) return false;
    valor = convertido;
    return true;
}

QString copia(const QString& texto, int posicao, int quantidade) {
    if (quantidade < 1) return {};
    const qsizetype inicio = posicao < 1 ? 0 : qsizetype(posicao) - 1;
    if (inicio >= texto.size()) return {};
    return texto.mid(inicio, quantidade);
}

QString semPrimeiro(QString texto, QChar c) {
    const qsizetype p = texto.indexOf(c);
    if (p >= 0) texto.remove(p, 1);
    return texto;
}

}  // namespace balanca

}  // namespace expedicao
