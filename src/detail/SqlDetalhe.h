#pragma once

// The statements of the shipment detail's datasets (SessaoDetalhe), apart from the logic that runs
// them. The binds of each are the :NAMES in its text.

namespace expedicao::sqldetalhe {

extern const char* const kPedidos;  // %1: the ORDER BY direction, one of the two below
extern const char* const kOrdemAscendente;
extern const char* const kOrdemDescendente;
extern const char* const kItens;
extern const char* const kComposicao;
extern const char* const kLocaliza;
extern const char* const kLoteEntrada;
extern const char* const kDetalhesProduto;
extern const char* const kParametros;
extern const char* const kParametroVenda;
extern const char* const kParametroExportacao;
extern const char* const kTotalizacaoRomaneio;
extern const char* const kDadosVeiculo;
extern const char* const kLinhaProducao;
extern const char* const kLinhaPadrao;
extern const char* const kBalanca;
extern const char* const kCarneComOsso;
extern const char* const kLocalizaCodigoBarras;
extern const char* const kLimpaLiberacoes;
extern const char* const kComponenteDoItem;
extern const char* const kSubstitutoDoItem;
extern const char* const kClienteEmpresa;
extern const char* const kLeitorEstacao;

}  // namespace expedicao::sqldetalhe

// The balance of an order item, written once for every statement that shows or decides on it (the
// item grid, kItens, and the item the box road locates, kLocaliza): the least and most the item may
// ship (quantidade_minima, quantidade_maxima: the original quantity less and plus one gross box
// weight, for weight items of a product without a standard weight), what it shipped (pesado: boxes
// counted for unit items, kilos for weight items) and what remains (restante, never below 0).
// Expects the order item as `ip` and its product as `pr`; ends with a comma.
#define EXPEDICAO_SQL_SALDO_ITEM                                                               \
    "       coalesce(ip.quantidade_original, 0)\n"                                             \
    "         - case when ip.tipo_unidade_medida = 'U' or pr.permite_peso_padrao = 1 then 0\n" \
    "                else coalesce(pr.peso_bruto, 0) end as quantidade_minima,\n"              \
    "       coalesce(ip.quantidade_original, 0)\n"                                             \
    "         + case when ip.tipo_unidade_medida = 'U' or pr.permite_peso_padrao = 1 then 0\n" \
    "                else coalesce(pr.peso_bruto, 0) end as quantidade_maxima,\n"              \
    "       case when ip.tipo_unidade_medida = 'U' then coalesce(ip.quantidade_expedido, 0)\n" \
    "            else coalesce(ip.quantidade_peso, 0) end as pesado,\n"                        \
    "       greatest(coalesce(ip.quantidade, 0)\n"                                             \
    "                - case when ip.tipo_unidade_medida = 'U' then "                           \
    "coalesce(ip.quantidade_expedido, 0)\n"                                                    \
    "                       else coalesce(ip.quantidade_peso, 0) end, 0) as restante,\n"
