// The library's three entry points. Each takes three word-sized arguments; the host fills the
// positions documented below and must call them in the order DBSync, Ex_F_ExpedicaoNovo, LibExit.

#include <QString>
#include <cstdint>

#include "modulo/Modulo.h"

#define EXPEDICAO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// Load-time steps: run when the library is loaded into a process that already has its
// QApplication (the host creates it first); otherwise DBSync runs them.
__attribute__((constructor)) void carregarModulo() { expedicao::Modulo::instancia().carregar(); }
}  // namespace

// Second argument: the name (const char*) of the host's open Qt SQL connection. Errors leave the
// call as exceptions: the host must not open the window after a failed DBSync.
EXPEDICAO_EXPORT void DBSync(intptr_t, intptr_t conexao, intptr_t) {
    const char* nome = reinterpret_cast<const char*>(conexao);
    expedicao::Modulo::instancia().DBSync(QString::fromUtf8(nome ? nome : ""));
}

// Second argument, low byte: nonzero opens the window modally and returns when it closes.
EXPEDICAO_EXPORT void Ex_F_ExpedicaoNovo(intptr_t, intptr_t modal, intptr_t) {
    expedicao::Modulo::instancia().Ex_F_ExpedicaoNovo((modal & 0xFF) != 0);
}

EXPEDICAO_EXPORT void LibExit(intptr_t, intptr_t, intptr_t) {
    expedicao::Modulo::instancia().LibExit();
}
