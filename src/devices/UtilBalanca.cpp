/*
 * Cuts text fields out of scale frames and codes and turns them into numbers. There are two
 * conversions: converteReal follows the station's locale, while numeroQuadro reads the characters
 * by hand so that a frame means the same on every station. For a weight field, copia cuts it out,
 * sinalNegativo looks for its sign in the whole text, and semSinal removes the sign from the
 * field. The functions share no state and report unusable input with false or an empty text.
 */
#include "devices/UtilBalanca.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace expedicao {

QString ApenasDigitos(const QString& texto) {
    QString digitos;
    digitos.reserve(texto.size());
    for (QChar c : texto) {
        // Decimal marks and signs are dropped with the rest: "-12,5 kg" gives "125".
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
    // Each turn drops the text up to an end delimiter, so the loop ends. With "<" and ">",
    // "x><1><2" first loses "x>", then yields "<1>", and the unfinished "<2" stops the search with
    // "<1>" as the result.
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
    // Without this option a Portuguese locale would read "1.234" as 1234 instead of refusing it.
    local.setNumberOptions(local.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double convertido = local.toDouble(numero, &ok);
    if (!ok || !std::isfinite(convertido)) return false;
    valor = convertido;
    return true;
}

bool numeroQuadro(QStringView texto, double& valor) {
    qsizetype ini = 0;
    qsizetype fim = texto.size();
    while (ini < fim && texto.at(ini) == QLatin1Char(' ')) ++ini;
    while (fim > ini && texto.at(fim - 1) == QLatin1Char(' ')) --fim;
    bool negativo = false;
    if (ini < fim && (texto.at(ini) == QLatin1Char('-') || texto.at(ini) == QLatin1Char('+'))) {
        negativo = texto.at(ini) == QLatin1Char('-');
        ++ini;
    }
    // Digits with one decimal mark, converted by hand: the station's locale never enters.
    double inteira = 0;
    double fracao = 0;
    double escala = 1;
    bool marca = false;
    int digitos = 0;
    // For "-12,5" the sign is already taken; inteira grows to 12, the comma sets marca, and the 5
    // adds 5 * 0.1, so the result is -12.5. A second mark or an inner blank ends in false.
    for (qsizetype i = ini; i < fim; ++i) {
        const QChar c = texto.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            const int d = c.unicode() - u'0';
            ++digitos;
            if (marca) {
                escala /= 10;
                fracao += d * escala;
            } else {
                inteira = inteira * 10 + d;
            }
        } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !marca) {
            marca = true;
        } else {
            return false;
        }
    }
    // Refuses a lone sign or mark, while "12," and ",5" pass as 12 and 0.5.
    if (digitos == 0) return false;
    const double r = inteira + fracao;
    // A very long run of digits can overflow the double to infinity.
    if (!std::isfinite(r)) return false;
    valor = negativo ? -r : r;
    return true;
}

bool sinalNegativo(const QString& texto, int posicao, int quantidade) {
    if (quantidade < 1) return false;
    const qsizetype ini = posicao < 1 ? 0 : qsizetype(posicao) - 1;
    if (ini >= texto.size()) return false;
    const qsizetype fim = std::min<qsizetype>(texto.size(), ini + quantidade);  // exclusive
    auto digito = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    qsizetype primeiro = -1;
    qsizetype ultimo = -1;
    for (qsizetype i = ini; i < fim; ++i) {
        if (!digito(texto.at(i))) continue;
        if (primeiro < 0) primeiro = i;
        ultimo = i;
    }
    // A field without digits is never negative, even if it holds a "-".
    if (primeiro < 0) return false;
    for (qsizetype i = ini; i < primeiro; ++i)
        if (texto.at(i) == QLatin1Char('-')) return true;
    for (qsizetype i = ultimo + 1; i < fim; ++i)
        if (texto.at(i) == QLatin1Char('-')) return true;
    // Covers a field laid out after the sign: for "- 0012" with position 3 and count 4, the blank
    // is skipped and the "-" is found.
    qsizetype antes = ini - 1;
    while (antes >= 0 && texto.at(antes) == QLatin1Char(' ')) --antes;
    if (antes >= 0 && texto.at(antes) == QLatin1Char('-')) return true;
    return fim < texto.size() && texto.at(fim) == QLatin1Char('-');
}

QString semSinal(const QString& campo) {
    qsizetype ini = 0;
    qsizetype fim = campo.size();
    while (ini < fim && campo.at(ini) == QLatin1Char(' ')) ++ini;
    while (fim > ini && campo.at(fim - 1) == QLatin1Char(' ')) --fim;
    auto sinal = [](QChar c) { return c == QLatin1Char('-') || c == QLatin1Char('+'); };
    if (ini < fim && sinal(campo.at(ini))) ++ini;
    // The test fim > ini keeps a lone "-", already taken as the leading sign, from being removed
    // twice; the result is then empty.
    if (fim > ini && sinal(campo.at(fim - 1))) --fim;
    return campo.mid(ini, fim - ini);
}

QString copia(const QString& texto, int posicao, int quantidade) {
    if (quantidade < 1) return {};
    // A position below 1 does not shorten the count: position 0 and count 3 on "12345" give "123".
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
