#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace expedicao {

// A JSON value whose objects keep their keys in insertion order. The integration service reads
// the documents with their keys in a fixed order, and QJsonObject sorts keys, so the module
// writes its documents with this small writer instead.
class JsonOrdenado {
public:
    enum class Tipo { Nulo, Booleano, Numero, Texto, Objeto, Lista };

    JsonOrdenado() = default;  // null
    static JsonOrdenado nulo() { return {}; }
    static JsonOrdenado booleano(bool v);
    static JsonOrdenado numero(double v);
    static JsonOrdenado texto(const QString& v);
    static JsonOrdenado objeto();
    static JsonOrdenado lista();

    Tipo tipo() const { return tipo_; }
    bool eObjeto() const { return tipo_ == Tipo::Objeto; }

    // Objects: sets a key (kept at its place when it exists, appended otherwise).
    JsonOrdenado& inserir(const QString& chave, const JsonOrdenado& valor);
    void remover(const QString& chave);
    bool contem(const QString& chave) const { return chaves_.contains(chave); }
    const JsonOrdenado* valor(const QString& chave) const;
    const QStringList& chaves() const { return chaves_; }
    // Lists: appends an item.
    JsonOrdenado& acrescentar(const JsonOrdenado& item);
    int tamanho() const { return static_cast<int>(filhos_.size()); }

    // Numbers and texts as they would be written (numbers without a trailing ".0").
    QString comoTexto() const;
    // Compact JSON text, UTF-8, keys in insertion order.
    QByteArray serializar() const;

private:
    void escrever(QByteArray& saida) const;

    Tipo tipo_ = Tipo::Nulo;
    bool booleano_ = false;
    double numero_ = 0;
    QString texto_;
    QStringList chaves_;                // objects: keys, parallel to filhos_
    std::vector<JsonOrdenado> filhos_;  // objects: values; lists: items
};

}  // namespace expedicao
