/*
 * Builds JSON values in memory and writes them out as compact UTF-8 text. One class stands for
 * every kind of value, and tipo_ tells which of the other members counts. An object keeps its keys
 * in chaves_ and its values in filhos_, matched by index, so whatever adds or removes an entry
 * must change both. Writing starts in serializar, which hands one buffer to escrever; that calls
 * itself for the children and takes numbers, booleans and null from comoTexto.
 */
#include "integrations/JsonOrdenado.h"

#include <QLocale>
#include <cmath>

namespace expedicao {

JsonOrdenado JsonOrdenado::booleano(bool v) {
    JsonOrdenado j;
    j.tipo_ = Tipo::Booleano;
    j.booleano_ = v;
    return j;
}

JsonOrdenado JsonOrdenado::numero(double v) {
    JsonOrdenado j;
    j.tipo_ = Tipo::Numero;
    j.numero_ = v;
    return j;
}

JsonOrdenado JsonOrdenado::texto(const QString& v) {
    JsonOrdenado j;
    j.tipo_ = Tipo::Texto;
    j.texto_ = v;
    return j;
}

JsonOrdenado JsonOrdenado::objeto() {
    JsonOrdenado j;
    j.tipo_ = Tipo::Objeto;
    return j;
}

JsonOrdenado JsonOrdenado::lista() {
    JsonOrdenado j;
    j.tipo_ = Tipo::Lista;
    return j;
}

// Setting "a", "b" and then "a" again leaves the order "a", "b", with the new value under "a".
// Returning the object itself lets calls be chained.
JsonOrdenado& JsonOrdenado::inserir(const QString& chave, const JsonOrdenado& valor) {
    const qsizetype i = chaves_.indexOf(chave);
    if (i >= 0) {
        filhos_[static_cast<size_t>(i)] = valor;
    } else {
        chaves_.append(chave);
        filhos_.push_back(valor);
    }
    return *this;
}

// Key and value must leave at the same index, or the later keys would be paired with the wrong
// values. A missing key is ignored.
void JsonOrdenado::remover(const QString& chave) {
    const qsizetype i = chaves_.indexOf(chave);
    if (i < 0) return;
    chaves_.removeAt(i);
    filhos_.erase(filhos_.begin() + i);
}

// The pointer leads into filhos_, so a later insertion or removal can invalidate it. A missing key
// gives null.
const JsonOrdenado* JsonOrdenado::valor(const QString& chave) const {
    const qsizetype i = chaves_.indexOf(chave);
    return i < 0 ? nullptr : &filhos_[static_cast<size_t>(i)];
}

// No key is added, so this must not be called on an object: escrever looks up a key for each child
// there.
JsonOrdenado& JsonOrdenado::acrescentar(const JsonOrdenado& item) {
    filhos_.push_back(item);
    return *this;
}

QString JsonOrdenado::comoTexto() const {
    switch (tipo_) {
        case Tipo::Texto:
            return texto_;
        case Tipo::Booleano:
            return booleano_ ? QStringLiteral("true") : QStringLiteral("false");
        case Tipo::Numero:
            if (!std::isfinite(numero_)) return QStringLiteral("0");  // JSON has no NaN or infinity
            // Whole numbers below 2^53 are exact in a double and fit a qint64, so 12.0 gives "12".
            // Others take the shortest form that reads back the same, so 0.1 gives "0.1".
            if (numero_ == std::trunc(numero_) && std::fabs(numero_) < 9007199254740992.0)
                return QString::number(static_cast<qint64>(numero_));
            return QString::number(numero_, 'g', QLocale::FloatingPointShortest);
        case Tipo::Nulo:
            return QStringLiteral("null");
        case Tipo::Objeto:
        case Tipo::Lista:
            return QString::fromUtf8(serializar());
    }
    return {};
}

void JsonOrdenado::escrever(QByteArray& saida) const {
    switch (tipo_) {
        case Tipo::Texto: {
            // Escapes the characters JSON requires; everything else goes out as UTF-8.
            QString escapado;
            escapado.reserve(texto_.size() + 2);
            for (const QChar c : texto_) {
                const char16_t u = c.unicode();
                switch (u) {
                    case '"':
                        escapado += QLatin1String("\\\"");
                        break;
                    case '\\':
                        escapado += QLatin1String("\\\\");
                        break;
                    case '\b':
                        escapado += QLatin1String("\\b");
                        break;
                    case '\f':
                        escapado += QLatin1String("\\f");
                        break;
                    case '\n':
                        escapado += QLatin1String("\\n");
                        break;
                    case '\r':
                        escapado += QLatin1String("\\r");
                        break;
                    case '\t':
                        escapado += QLatin1String("\\t");
                        break;
                    default:
                        if (u < 0x20)
                            escapado += QStringLiteral("\\u%1").arg(static_cast<int>(u), 4, 16,
                                                                    QLatin1Char('0'));
                        else
                            escapado += c;
                }
            }
            saida += '"';
            // The text is converted as a whole, because a character outside the basic plane spans
            // two QChars and would be lost if each were converted alone.
            saida += escapado.toUtf8();
            saida += '"';
            break;
        }
        case Tipo::Objeto:
            saida += '{';
            for (size_t i = 0; i < filhos_.size(); ++i) {
                if (i) saida += ',';
                // A key is written as a text value, so it gets the same quotes and escapes.
                JsonOrdenado::texto(chaves_.at(static_cast<qsizetype>(i))).escrever(saida);
                saida += ':';
                filhos_[i].escrever(saida);
            }
            saida += '}';
            break;
        case Tipo::Lista:
            saida += '[';
            for (size_t i = 0; i < filhos_.size(); ++i) {
                if (i) saida += ',';
                filhos_[i].escrever(saida);
            }
            saida += ']';
            break;
        default:
            saida += comoTexto().toUtf8();
            break;
    }
}

QByteArray JsonOrdenado::serializar() const {
    QByteArray saida;
    escrever(saida);
    return saida;
}

}  // namespace expedicao
