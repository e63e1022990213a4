#pragma once

// The owner of a transaction that spans more than one statement of the box road (DonoTransacao):
// a reading of several boxes (a pallet, a hook rack, a hanging-rail pallet, the labels of one
// multiple-label reading, a carcass cover weighed without its label), a weighing confirmation, or
// one file of boxes. Every box the road books while an owner lives is booked in the owner's
// transaction, and the owner alone commits or rolls it back:
//  - constructing the first owner opens the transaction on the module's connection (it needs the
//    connection without one: std::logic_error otherwise); an owner constructed while another
//    lives nests in it (only inside a kind that may hold others, Propriedades::contemOutros:
//    std::logic_error otherwise). The innermost owner is the session's
//    (SessaoDetalhe::donoTransacao()) and its properties rule the road;
//  - a box that is refused, or whose reading throws, fails the owner (falha()): the transaction
//    is rolled back at once, every owner it nests in fails with it, later readings in it are
//    refused without work, and conclui() answers false;
//  - conclui() of the outermost owner commits (it throws what db::Transaction::commit throws:
//    db::CommitIncerto when the connection is lost during the COMMIT), then runs what was left for
//    after the commit (depoisDoCommit: the shipping and customer labels of its boxes), in order;
//    one of those that fails goes to the module's error handler and the rest still run, since
//    the bookings stand; an action left after the owner concluded runs at once (handed outwards
//    by a nested owner);
//    conclui() of a nested owner hands what it left to the owner it nests in, which commits;
//  - leaving the scope without conclui() fails it (and the owners it nests in) and rolls back;
//  - an owner that failed or concluded books nothing more: a reading under it is refused without
//    work, and an owner nested in a failed one starts failed.
// Nothing left for after the commit ever runs for a rolled-back transaction.
// While an owner lives, the reads the road sends ahead (db::anteciparLeituras) also travel inside
// its transaction: a read that fails there fails the transaction, as it would on its turn.
// An owner of several boxes that knows them beforehand takes their locks first (travaCaixas), in
// box-number order, in one statement, so that two owners never wait for each other in a circle.

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "db/DbError.h"
#include "db/Query.h"

namespace expedicao {

class SessaoDetalhe;

class DonoTransacao {
public:
    enum class Tipo {
        Pallet,
        Gancheira,
        PalletTendal,
        MultiplasEtiquetas,
        CapoteSemEtiqueta,
        ConfirmacaoPesagem,
        Arquivo
    };
    // What each kind means for the road (propriedadesDe gives them; see DESIGN "The detail's
    // centre" for the table).
    struct Propriedades {
        // Bookings go with LENDO_GANCHEIRA = 1: the box's total tare is booked as 0.
        bool lendoGancheira = false;
        // The items, the load's totals and the grids are refreshed once, at the end of the
        // reading, not after each box.
        bool totaisNoFim = false;
        // Each box's weight comes with its reading (the caller sets it) instead of the stock's.
        bool pesoDaLeitura = false;
        // A weighed label printed meanwhile is not booked by the label: the reading books it.
        bool reservaEtiquetas = false;
        // Another owner may nest in it.
        bool contemOutros = false;
    };
    static Propriedades propriedadesDe(Tipo tipo);

    DonoTransacao(SessaoDetalhe& sessao, Tipo tipo);
    ~DonoTransacao();
    DonoTransacao(const DonoTransacao&) = delete;
    DonoTransacao& operator=(const DonoTransacao&) = delete;

    Tipo tipo() const { return tipo_; }
    const Propriedades& propriedades() const { return p_; }
    // The owner this one nests in, or none.
    DonoTransacao* externo() const { return externo_; }
    bool falhou() const { return falhou_; }
    // Failed or concluded: nothing more is booked under it (its transaction is gone or handed on).
    bool encerrado() const { return falhou_ || concluido_; }
    // Boxes booked (or reversed) under this owner and the ones nested in it so far.
    int caixas() const { return caixas_; }

    // Takes the locks of `numeros` (the boxes' numbers as the booking routine takes them) in
    // box-number order, in one statement. False when another station holds one of them or the
    // server broke a circular wait (SQLSTATE 55P03 or 40P01): the operator is told that the boxes
    // are busy (never the server's deadlock text) and the owner has failed.
    bool travaCaixas(const QStringList& numeros);
    bool conclui();
    void falha();
    // `acao` runs once the transaction is committed (never when it is rolled back).
    void depoisDoCommit(std::function<void()> acao);
    // A box booked or reversed under this owner (counted by the road).
    void contaCaixa();

private:
    DonoTransacao& raiz();

    SessaoDetalhe& s_;
    Tipo tipo_;
    Propriedades p_;
    DonoTransacao* externo_ = nullptr;
    std::optional<db::Transaction> t_;  // the outermost owner's
    std::vector<std::function<void()>> depois_;
    bool falhou_ = false;
    bool concluido_ = false;
    int caixas_ = 0;
};

// The text shown when the boxes of a reading are held by another station or a circular wait was
// broken by the server: `numero` names the box when one is known.
QString TextoCaixaOcupada(const QString& numero = QString());

// Whether `e` is the server breaking a circular wait (SQLSTATE 40P01).
bool Impasse(const db::DbError& e);

}  // namespace expedicao
