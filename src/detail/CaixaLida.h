#pragma once

// The values of one box reading. The decoding (LeituraCodigo) fills the session's reading
// (SessaoDetalhe::leitura(): weight, origin, side, quantity, the composed product) before the chain
// of checks (SessaoDetalhe::ProcessaLeituraCaixa) starts from a copy of it and derives the rest
// step by step, read by the stock-rotation, destination-market and booking steps.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace expedicao {

// A composed product received from a third party, read at the scale (decoding, reversal).
struct ProdutoCompostoLido {
    QVariant codigo_almox;
    QVariant id_endereco_almox;
    QVariant V_ID_LOTE_ENTRADA_COMPOSTO;
    double V_PESO_COMPOSICAO = 0;
    QVariant V_TIPO_MOVIMENTO_COMPOSTO;
    QString V_NUMERO_CAIXA_COMPOSICAO;
    QVariant V_ID_PARAMETRO_LOTE_COMPOSICAO;
    double V_QUANTIDADE_COMPOSICAO = 0;
    QVariant V_CODIGO_ALMOXARIFADO_COMPOSICAO;
    QString V_ESPECIE_MOVIMENRO_COMPOSICAO;
    QVariant tipo_movimento_entrada;
};

struct CaixaLida {
    // --- set by the decoding, before the chain
    QString origemOp;  // origin of the box's production ("T": hanging rail)
    // The range a label's weight must fall in for the label's product (the decoding's check).
    double pesoMinimo = 0;
    double pesoMaximo = 0;
    // The code is a composed product read at the scale (LeuProdutoCompostoBalanca).
    bool produtoCompostoBalanca = false;
    ProdutoCompostoLido composto;

    // --- derived by the chain
    QString codigo;  // CodBarra as read (a box number or a whole label code)
    // The label as the reader read it, when the reader kept only the box number in CodBarra;
    // else CodBarra. The fields a label carries (quantity, EAN, weight, production date) are read
    // from it.
    QString etiqueta;
    QString numeroCaixa;  // decoded with the factory code when the company prints it
    int banda = 1;        // side: 15th character of the code, 1 when not a digit

    // The box in stock (Q_LoteEntrada: unshipped box in a warehouse of the company).
    bool emEstoque = false;
    QVariant idLoteEntrada;
    QVariant idParametroLote;
    QString numeroLote;  // empty for a box not in stock
    double codigoAlmoxarifado = 0;
    double taraTotal = 0;

    // Product of the reading: the box's, the one found by EAN, or the current product.
    double codigoProduto = 0;
    double sequencialProduto = 0;
    int diasValidade = 0;
    bool produtoSemEtiqueta = false;  // the current product moves without labels

    double quantidade = 1;  // xquantidade
    double peso = 0;
    double pesoBruto = 0;  // vPesoBrutoLE: weight + the box's total tare
    // A hanging-rail box weighed at shipping: the scale's weight, written to the box as its
    // shipped weight together with its booking (0: not weighed now).
    double pesoExpedidoBalanca = 0;
    QDateTime dataProducao;
    QDateTime dataValidade;

    // The order item found for the box (Algorithms of the item location).
    QVariant sequencialItemPedido;
    bool itemDeSimilares = false;  // taken from the similar-products query
    bool trocaProduto = false;     // the operator confirmed a product exchange
    double produtoTroca = 0;       // the item's product replaced by the box's

    // Set by the checks: the box was found on a shelf and leaves it when booked.
    bool prateleira = false;
    // The lot allows shipping production leftovers (permiti_expedir_sobra = 1).
    bool permiteSobra = false;
    // The module-wide bought-in flag of the manual entry (the product line's produto_terceiro):
    // boxes of bought-in products produced today may be loaded whatever the item says.
    bool produtoTerceiro = false;
};

}  // namespace expedicao
