#pragma once

// The shipping label of a box that the scale just weighed, printed and booked in one go, and the
// label of a box read by its own label in traceability scale mode. Both build the label with
// EtiquetaExpedicao (the product's field layout over the station's data query, written to
// etiqueta.txt), hand the box to the box road (SessaoDetalhe::ProcessaLeituraCaixa) and send the
// file to the load list's printer port only once the box is booked.
//
// Weighed box (ImprimeEtiquetaExpedicao, optional box number n):
// - The product is the weighing area's (tela.codigo.produtoCodigo), with its pieces, the lot and
//   the tares given. With the company's traceability labels (utiliza_etiqueta_rast = 1) the label
//   names a similar product (PRODUTO_SIMILAR 1) when the current order has no item of it, and
//   SEQUENCIAL_PRODUTO_SIMILAR is the current item's product; otherwise the product itself.
// - Label number: the box a confirmation just created (entrada.caixaCriada, in traceability scale
//   mode); else n, else a new VORTA_PCP.SQ_NUMERO_CAIXA, each by the company's rule for new boxes
//   (layoutcodigo::NumeroCaixaNovo: its mask, else eight digits, and the factory code in three
//   when it prints it: "1234", 7 -> "00001234007").
// - Dates: with a slaughter day (entrada.dataAbate) and the list's imprimir_data_abate_etiqueta
//   = 1, production := the slaughter day and validity := it + the product's shelf-life days;
//   otherwise production := the production date field when it is not today, else the server's
//   time, and validity := the field + the shelf-life days. DATA_IMPRESSA is the field.
// - Weights: PESO and PESO_LIQUIDO the stabilised net weight, PESO_BRUTO the stabilised gross.
// - With "Imprimir Etiqueta" checked the file is written; unchecked, no file, but the data query
//   still gives the box's barcode, so the box is booked all the same.
// - The code booked is the created box, else the data query's `codigo_barra`. Without a barcode
//   layout for its length: the layout message (19), nothing booked. With "Confirma" enabled the
//   box goes down the road as a weighed box (ExpedicaoPesando); once booked, the traceability
//   panel checks "Leitura de Etiqueta <F4>" for a product that does not ship on the hanging rail,
//   and the label is sent (when checked) and the layout's use recorded.
// - During a multiple-label or hanging-rail-pallet reading the booking is left to that reading.
// - Inside an owner of the transaction (DonoTransacao: such a reading, a confirmation) the label
//   is sent once the owner commits, never for a booking rolled back (`enviada` stays false).
//
// Read box (ImprimeEtiquetaCaixaLida, CodBarra): outside scale mode or without traceability
// labels it only empties the carcass field. Otherwise the box number is cut out of the code by
// its layout (with the factory digits when the company prints them) and the box must be in stock;
// its product, weight, dates, quantity and tares make the label (the lot from the weighing area,
// PESO_BRUTO = weight + its total tare), then the box is booked and the label sent.
//
// Failures, all in the message window; none of them books a box unless said:
// - the layout inactive or missing, the line without factory code (20, from EtiquetaExpedicao);
// - the label that cannot be built or written: "Erro ao formatar Etiqueta! ..." (19), then an
//   error box ".::Advertência::." with "Erro original : " and the cause; the scale-file switch off;
// - a code too short for its layout: "Código de barra inválido !" (28); a box not in stock:
//   "Carcaça expedida, ou não foi passada pela Pesagem de Quarteio !" (18);
// - the booking failing in the database: the database's own wording (18); any other failure:
//   "Não foi possível ler o código de barras: " + code (28) and an error box "Mensagem Técnica: ";
// - the printer failing after the booking: the port's message (18) and a line saying the box is
//   booked and the label can be printed again with "&Última Etiqueta". The booking stands.

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

#include "labels/EtiquetaExpedicao.h"

namespace expedicao {

class SessaoDetalhe;

// What the weighing hands over besides the session's own state.
struct EntradaEtiquetaPesagem {
    QString numeroLote;    // the weighing area's lot field
    double taraCaixa = 0;  // the box tare of the weighing (TARA_CAIXA)
    // numero_caixa_rastreabilidade: the box a confirmation just created in traceability scale
    // mode (gerou_quarteio); empty when none.
    QString caixaCriada;
    QDate dataAbate;  // v_dataAbateEtiqueta: the carcass's slaughter day; invalid when none
};

struct ResultadoEtiquetaPesagem {
    bool etiqueta = false;   // imprimiuEtiqueta: the label was built (or was not asked for)
    bool reservada = false;  // the box was booked
    bool enviada = false;    // the label reached the printer
};

class EtiquetaPesagem {
    Q_DECLARE_TR_FUNCTIONS(EtiquetaPesagem)
public:
    explicit EtiquetaPesagem(SessaoDetalhe& sessao);

    ResultadoEtiquetaPesagem ImprimeEtiquetaExpedicao(const EntradaEtiquetaPesagem& entrada,
                                                      std::optional<qint64> numeroCaixa = {});
    ResultadoEtiquetaPesagem ImprimeEtiquetaCaixaLida(const EntradaEtiquetaPesagem& entrada);

    // The window's carcass field: emptied, and given the focus (unset: nothing).
    std::function<void()> LimpaCampoCarcaca;
    std::function<void()> FocaCampoCarcaca;

private:
    EtiquetaExpedicao::Destino Destino() const;
    ResultadoEtiquetaPesagem Reserva(EtiquetaExpedicao& etiqueta, const QString& codigo,
                                     bool imprimir, bool marcaLeituraEtiqueta);
    // Sends the label Prepara wrote once what the road booked is committed: at once without an
    // owner of the transaction (true when it reached the printer), else when the owner commits
    // (false now). A port that fails is said in the message window (for a booked box, with how to
    // print it again).
    bool EnviaDepoisDoCommit(const EtiquetaExpedicao& etiqueta, bool reservada);
    void FalhaEtiqueta(const ErroEtiquetaExpedicao& e);
    void FalhaLeitura(const QString& codigo, const std::exception& e);

    SessaoDetalhe& s_;
};

}  // namespace expedicao
