#pragma once

// Closing a load (its seal and transport data; it is then ready for invoicing) and reopening a
// closed one: what "&Fechamento" and "&Estornar Fechamento" of the load list do, without
// widgets. Both talk to the operator through interacao() and open the windows they need through
// the callbacks they are given; a callback not given refuses what it would allow.
//
// Two stations at once: the header's save writes the load only while every column it writes back
// is still what the station read (ListaRomaneios' update statement), and the reopening clears a
// seal only while there is one; the station that comes second gets a message and writes nothing.
// The load is locked with a bounded wait: a station behind another's closing or reopening (whose
// webhook call may hang) is told so within seconds.
//
// Partners are told only what stands: the outside calls come after every local step that can
// fail, just before the commit, and when anything after one fails the partner gets the opposite
// call; one that fails in its turn is shown and logged as pending in the integration log.

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "integrations/JsonOrdenado.h"

namespace expedicao {

class ListaRomaneios;

class FechamentoRomaneio {
    Q_DECLARE_TR_FUNCTIONS(TF_ExpedicaoNovo)
public:
    struct Janelas {
        // The approval login (TF_Login_Aprovacao): the typed user, in upper case, when the pair
        // connected; nothing when it did not or the operator cancelled.
        std::function<std::optional<QString>()> loginAprovacao;
        // The header window (TF_ExpedicaoNovoRomaneioDetalhe) on the list's current load, with
        // `usuario` as the user who approved the closing; returns when the window closes, saved
        // or not.
        std::function<void(const QString& usuario)> cabecalho;
        // The search dialog over `sql` (columns "Romaneio", "Região de Venda", "Placa", "Lacre",
        // "Data"): the load picked, nothing when none was.
        std::function<std::optional<QVariant>(const QString& sql)> escolheRomaneio;
    };

    FechamentoRomaneio(ListaRomaneios& lista, Janelas janelas);

    // b_fechamentoClick, on the list's current load, only while the list offers the closing
    // (ListaRomaneios::EstadoDosBotoes: every order shipped, billing not by order; the pop-up
    // entry requires what the button requires):
    // 1. an item still to ship (not labelled 'CANCELADO') of an order of the load stops it;
    // 2. the approval login; without it nothing more happens;
    // 3. the header window, where the operator types the seal and saves (the save validates the
    //    load, writes it and reports it to the webhook in one transaction) or leaves;
    // 4. in one transaction, the load locked: whether saved or not, the similar-product update of
    //    every order not cancelled and the finishing stamp of the load's log row; with a seal,
    //    the outside ERP's two calls last and the closing marked complete. When the ERP refuses,
    //    the seal is cleared (the load stays open) and, still locked and before the commit, the
    //    webhook is told "D" and an ERP call that went through is taken back; the operator is
    //    told after the commit. Without the integration the row leaves the list (its seal
    //    stays).
    // A load sealed by its header whose step 4 failed stays in the list; closing it again
    // completes it, each step once. A load completed meanwhile elsewhere is left as it is.
    void Fecha();

    // B_EstornarFechamentoClick: the approval login and the approver's permissions (both the
    // reopening flag and the invoice-change flag of the user typed in, whose employee row is
    // found by its trimmed name), the closed load to reopen (no order invoiced), the question,
    // the audit and weighing checks, then in one transaction: the load locked and found still
    // closed, the seal cleared, the similar-product undo of every order not cancelled, the
    // weighing's gross weight reset (when the operator agreed to it) and the log stamp, then the
    // outside ERP's calls ("D"; not for a closing left pending, which never reached it) and the
    // webhook ("D", the load as it was sealed). Any failure rolls the whole transaction back,
    // shows the error and takes back what a partner was told: nothing is half-written.
    // The list is reopened where it was at the end, whatever happened.
    void EstornaFechamento();

    // The statement of the loads a reopening may pick: closed, with no invoiced order, of a
    // company the user may see (as the list's companies).
    static QString SqlRomaneiosFechados();

    // "O Romaneio N está sendo fechado ou estornado em outra estação. Tente novamente."
    static QString TextoOcupado(double romaneio);

private:
    // What the outside partners were told by a closing or reopening that then failed.
    struct Avisados {
        bool erpRomaneio = false;
        bool erpReclassificacao = false;
        bool webhook = false;
    };
    // Step 1 of the closing: the first order of the load with an item still to ship.
    static std::optional<QVariant> pedidoComItemPendente(double romaneio);
    // The closing's own steps after the header window, in one transaction.
    void concluiFechamento(double romaneio);
    bool estorna(double romaneio, bool zeraPesagem);
    // After a rollback or a refusal: each partner that was told is told the opposite (operation
    // 0 "I" after a "D", 2 "D" after an "I") and its flag is cleared; one that fails keeps its
    // flag, is logged as pending and its text returned, for the caller to show once every
    // partner was called. naTransacao: called inside the caller's open transaction (the load
    // still locked), which a refused call leaves usable.
    static QStringList desfazAvisos(Avisados& avisados, double romaneio, int operacao,
                                    const std::optional<JsonOrdenado>& documento,
                                    bool naTransacao = false);

    ListaRomaneios& lista_;
    Janelas janelas_;
};

}  // namespace expedicao
