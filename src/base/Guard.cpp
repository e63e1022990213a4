/*
 * Holds one process-wide handler that every caught exception reaches.
 */
#include "base/Guard.h"

#include "db/DbError.h"

namespace expedicao {

namespace {
std::function<void(QObject*, const std::exception&)>& tratador() {
    // Built on first use, so it exists even when another file's static initialization sets it.
    static std::function<void(QObject*, const std::exception&)> t;
    return t;
}
}  // namespace

void definirTratadorErros(std::function<void(QObject*, const std::exception&)> t) {
    tratador() = std::move(t);
}

void tratarErroNaoTratado(QObject* origem, const std::exception& e) {
    if (!tratador()) {
        qWarning("expedicao: erro não tratado: %s", qUtf8Printable(db::textoDoErro(e)));
        return;
    }
    tratador()(origem, e);
}

void tratarErroDesconhecido(QObject* origem) {
    // Wrapped as a ModuleError, it takes the same path as known exceptions.
    tratarErroNaoTratado(origem, db::ModuleError(QStringLiteral("Erro desconhecido.")));
}

}  // namespace expedicao
