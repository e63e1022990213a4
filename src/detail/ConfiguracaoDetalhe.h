#pragma once

// What the shipment detail reads once when it opens (FormCreate / FormShow) from the company's
// configuration (VORTA.CONFIG_VORTA), the station and the user, and never changes afterwards.
// SessaoDetalhe fills it; everything else reads it through SessaoDetalhe::config().
// The load list's own settings (stock-control version, capacity validation, loading kind) stay the
// list's and are read through the list's context at the moment of use.

#include <QString>

namespace expedicao {

struct ConfiguracaoDetalhe {
    int fixarTara = 0;                     // fixar_tara_expedicao: the "Fixar" tare box shown
    QString metodo;                        // calculo_faturamento (METODO_A ... METODO_J)
    int ordem_carregamento_romaneio = 0;   // 1: orders in descending loading order
    QString contrato_exportacao;           // "C": the export contract is checked per sales order
    QString v_forma_faturamento;           // forma_faturamento ("P": released per order)
    bool filtraTipoEmbarque = false;       // filtra_tipo_embarque_expedicao: items by loading place
    bool ProcessoEtiqueta = false;         // imprimir_etq_quarteio: quarter labels printed here
    QString nomeTerminal;                  // the station's name
    bool possuiBalanca = false;            // the station has a scale row
    bool permiteCodigoManual = false;      // the user may type codes (PermiteCodigoBarrasManual)
    double V_ENCERRAR_ITEM_EXPEDICAO = 0;  // the user may close items (the "Encerra" button)
    int v_confirma_peso_expedicao = 0;     // CONFIRMA_PESO_EXPEDICAO_TENDAL: hanging-rail weighing
    int utiliza_quebra_frio = 0;           // the cold-loss weight is applied at shipping
};

}  // namespace expedicao
