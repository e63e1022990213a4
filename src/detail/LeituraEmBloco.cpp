/*
 * Opens the transaction before registering itself in the session, and marks a failed block so that
 * conclui() can no longer commit what falha() has rolled back.
 */
#include "detail/LeituraEmBloco.h"

#include <stdexcept>

#include "detail/SessaoDetalhe.h"

namespace expedicao {

LeituraEmBloco::LeituraEmBloco(SessaoDetalhe& sessao, Tipo tipo) : s_(sessao), tipo_(tipo) {
    if (s_.emBloco_) throw std::logic_error("a multi-box reading is already in progress");
    QSqlDatabase base = db::conexao(QString::fromLatin1(db::kDataBase));
    if (db::transacaoAberta(base))
        throw std::logic_error("a multi-box reading needs the connection without a transaction");
    t_.emplace(base);
    // Set last: when the transaction cannot be opened the constructor throws, no destructor runs,
    // and the session must not be left pointing at this object.
    s_.emBloco_ = this;
}

LeituraEmBloco::~LeituraEmBloco() {
    s_.emBloco_ = nullptr;
    // Transaction's destructor rolls back what was not committed.
}

bool LeituraEmBloco::conclui() {
    if (falhou_ || !t_ || !t_->ativa()) return false;
    t_->commit();
    return true;
}

void LeituraEmBloco::falha() {
    falhou_ = true;
    if (t_ && t_->ativa()) t_->rollback();
}

}  // namespace expedicao
