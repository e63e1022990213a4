#pragma once

// One reading of several boxes booked together: a hook rack (gancheira), a hanging-rail pallet, the
// labels of one multiple-label reading, or a carcass cover weighed without its label. The object
// owns the transaction every box of the block is booked in, for as long as it lives:
//  - constructing it opens the transaction on the module's connection and makes it the session's
//    block reading (SessaoDetalhe::leituraEmBloco()); the box chain then books inside it and never
//    commits or rolls back on its own;
//  - a box of the block that is refused, or whose reading throws, fails the whole block: it is
//    rolled back at once (falha()), later readings in it are refused without work, and conclui()
//    answers false;
//  - conclui() commits the block when no box failed; it throws what Transaction::commit throws
//    (db::CommitIncerto when the connection is lost during the COMMIT);
//  - leaving the scope without conclui() rolls the block back.
// Only one block lives per session, and only when no other transaction is open on the connection:
// the constructor throws std::logic_error otherwise.
// The block lives in the scope of the code that reads its boxes, inside the session's lifetime.

#include <optional>

#include "db/Query.h"

namespace expedicao {

class SessaoDetalhe;

class LeituraEmBloco {
public:
    enum class Tipo { Gancheira, PalletTendal, MultiplasEtiquetas, CapoteSemEtiqueta };

    LeituraEmBloco(SessaoDetalhe& sessao, Tipo tipo);
    ~LeituraEmBloco();
    LeituraEmBloco(const LeituraEmBloco&) = delete;
    LeituraEmBloco& operator=(const LeituraEmBloco&) = delete;

    Tipo tipo() const { return tipo_; }
    // A reading of several labels at once (multiple labels, hanging-rail pallet): the totals are
    // refreshed once at the end, not per box.
    bool multipla() const {
        return tipo_ == Tipo::MultiplasEtiquetas || tipo_ == Tipo::PalletTendal;
    }
    bool falhou() const { return falhou_; }
    // Boxes booked (or reversed) in the block so far.
    int caixas() const { return caixas_; }

    bool conclui();
    void falha();
    // A box of the block booked or reversed (counted by the session).
    void contaCaixa() { ++caixas_; }

private:
    SessaoDetalhe& s_;
    Tipo tipo_;
    std::optional<db::Transaction> t_;
    bool falhou_ = false;
    int caixas_ = 0;
};

}  // namespace expedicao
