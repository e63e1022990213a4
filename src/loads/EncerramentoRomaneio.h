#pragma once

// Ending the shipment of loads (their order items still open are ended) and undoing it: what
// "Encerrar &Romaneio" / "Desfazer Encerramento" of the load list do, without widgets. The
// caption of the current row decides which (ListaRomaneios::EstadoDosBotoes), and both act on
// every selected load, in list order, each committed as it runs: one that fails stops the walk
// with its message, the loads before it stay as they are now.

#include <QCoreApplication>
#include <QList>

namespace expedicao {

class ListaRomaneios;

class EncerramentoRomaneio {
    Q_DECLARE_TR_FUNCTIONS(TF_ExpedicaoNovo)
public:
    explicit EncerramentoRomaneio(ListaRomaneios& lista) : lista_(lista) {}

    enum class Resultado {
        NadaFeito,   // refused or not confirmed (the message, if any, was shown)
        SemSelecao,  // no row selected: the window puts the focus on the grid
        Executado    // the routine ran for the selected loads (or stopped at a failure)
    };
    // B_EncerrarRomaneioClick: only while the list enables the button; the current user's
    // permission (employee row by its trimmed name), a selection, the confirmation, then the
    // ending routine (or its undoing) for every selected row. The list is reopened where it was.
    Resultado Executa(const QList<int>& linhasSelecionadas);

private:
    ListaRomaneios& lista_;
};

}  // namespace expedicao
