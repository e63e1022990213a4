#pragma once

// The validation of the load record before it is saved (Q_RomaneioBeforePost): every post of the
// load record from the header window runs it, and a failure stops the save.
//
// Inputs: the load record being edited (the current row of the load list's data set, Q_Romaneio,
// in edit: its values are the edit buffer, i.e. the new values), what the header window shows
// (Tela) and the sales parameter SOLICITA_PLACA_EXPEDICAO of the list's company.
//
// The checks, in order; the first that fails shows its text with its kind through interacao()
// and ends the validation. "Relevant freight mode": CODIGO_MODALIDADE_FRETE is neither 2 nor 9
// (a null mode is relevant).
//  1. relevant mode, PLACA_VEICULO null, blank or "-"                          error
//  2. NUMERO_LACRE null or blank                                                error
//  3. relevant mode, SEQUENCIAL_TRANSPORTADORA null or blank                    error
//  4. relevant mode, a plate and UF_PLACA null or blank                         error
//  5. relevant mode, the plate fields shown: UF_PLACA blank, then MARCA_VEICULO error
//  6. ID_SETOR_ENTREGA := id of vorta_ven.setor_entrega by CODIGO_SETOR_ENTREGA (null when none)
//  7. QUANTIDADE_GANCHO not 0: no bone-in load, or |hooks| above it             error
//  8. the carrier issues CT-e (TransportadoraGeraCTe), the CT-e field shown and
//     ID_CTE_PEDIDO null                                                        information
//  9. ID_CTE_PEDIDO set: VerificacoesRomaneio::VerificaPedidoCTe
// 10. SOLICITA_PLACA_EXPEDICAO = 1 and ID_PESAGEM null                          warning
// 11-14. carrier, driver, deliverer 1, deliverer 2 named (code not null/0, name not blank) and
//     its entity not active: VerificacoesRomaneio::VerificaEntidadeAtiva       error
// 15. CODIGO_VEICULO set: VerificacoesRomaneio::VerificaVeiculo                 warning
//
// Writes: only step 6, into the edit buffer (ID_SETOR_ENTREGA); nothing reaches the database.
// Step 6 runs only when steps 1-5 passed, as the save would.
//
// On failure the caller cancels the post and keeps the record in edit (the save's transaction is
// rolled back by its owner); when the failure's field is CampoRomaneio::PedidoCTe (steps 8 and 9)
// the window puts the focus on the CT-e order field when it can take it. The message has already
// been shown: the caller shows nothing more.

#include <QCoreApplication>
#include <QString>
#include <QVariant>
#include <optional>

#include "loads/VerificacoesRomaneio.h"

namespace expedicao {

class DataSetEdicao;

class ValidacaoRomaneio {
    Q_DECLARE_TR_FUNCTIONS(TF_ExpedicaoNovo)
public:
    // What the header window shows.
    struct Tela {
        bool placaVisivel = false;      // the plate field (dbEdtPlaca) is visible
        bool pedidoCTeVisivel = false;  // the CT-e order field (edtPedidoCTe) is visible
    };

    // `romaneio` stays the caller's and must outlive the validation; `solicitaPlacaExpedicao` is
    // parametroVenda("solicita_placa_expedicao") of the list (1 asks for a weighing).
    ValidacaoRomaneio(DataSetEdicao& romaneio, const Tela& tela,
                      const QVariant& solicitaPlacaExpedicao);

    // Runs the checks; the failure shown, or nothing when the record may be saved.
    std::optional<FalhaRomaneio> Validar();
    // Q_RomaneioBeforePost: Validar() passed.
    bool Q_RomaneioBeforePost() { return !Validar().has_value(); }

    // The bone-in load of a load (step 7): the sum of QUANTIDADE_EXPEDIDO of its shipped 'CCO'
    // items of shipped orders without a shipment booking when above 0, else the number of
    // shipment bookings on its shipped 'CCO' items of shipped orders when above 0, else nothing.
    static std::optional<double> CarregamentoCarneComOsso(const QVariant& sequencialRomaneio);

private:
    // The checks without showing anything.
    std::optional<FalhaRomaneio> verificar();
    QVariant valor(const char* coluna) const;

    DataSetEdicao& romaneio_;
    Tela tela_;
    QVariant solicitaPlacaExpedicao_;
};

}  // namespace expedicao
