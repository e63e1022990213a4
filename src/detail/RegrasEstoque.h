#pragma once

// The checks of the box chain that judge a box against the other boxes of its product still in
// stock (shelves, first-in-first-out rotation, FIFO campaigns, palletisation) and against the
// shipping criteria the sales order fixed for its item. Each check passes, warns (shows its
// message and goes on) or refuses (SessaoDetalhe::Recusa with the check's message) and returns
// false. Nothing here writes, except the key-97 work list the campaign routine fills.

#include <QVariant>

#include "detail/CaixaLida.h"

namespace expedicao {

class SessaoDetalhe;

class RegrasEstoque {
public:
    explicit RegrasEstoque(SessaoDetalhe& sessao) : s_(sessao) {}

    // Shelf rule, for a box found in stock; sets caixa.prateleira when the box is on a shelf.
    bool Prateleira(CaixaLida& caixa);
    // Rotation gate (after the item location): rotation in reader mode, else the campaign check.
    // Sets codigo_produto_msg / data_base_msg of the session for the label details.
    bool Rodizio(const CaixaLida& caixa);
    // The box may go to this order (it is not held for a FIFO campaign the order is not part of).
    bool ValidaCampanhaFifo(const QString& numeroCaixa, double sequencialProduto,
                            const QVariant& sequencialItemPedido, const QVariant& sequencialPedido,
                            const QVariant& codigoEmpresa);
    // Palletisation obligation of the box's product line.
    bool Palletizacao(const CaixaLida& caixa);
    // The item's shipping criteria and the same-day / future-date rules (items without a
    // production table, after the item's minimum weight and fixed-date checks).
    bool CriteriosExpedicao(const CaixaLida& caixa);

private:
    SessaoDetalhe& s_;
};

class RegrasDestino {
public:
    explicit RegrasDestino(SessaoDetalhe& sessao) : s_(sessao) {}

    // Laboratory analysis of the box's production order for the destination of the current
    // order's sales order: true when the box must be refused (the refusal is already made).
    bool VerificaAnaliseLaboratorial(const QString& numeroCaixa, const QVariant& sequencialPedido);
    // HABILITADO_UE of the company selected in the load list is 1.
    bool verifica_habilitado_ue();
    // The server's text when the slaughter lot is disqualified for the destination, else empty.
    QString VerificaDesclassificacaoLote(const QVariant& idLoteAbate, const QVariant& idDestino);
    // Destination-market requirements of the current item; false when refused.
    bool ExigenciasDestino(const CaixaLida& caixa);
    // Sales contract and sales order of plain items; false when refused.
    bool ContratoOrdemVenda(const CaixaLida& caixa);

private:
    SessaoDetalhe& s_;
};

}  // namespace expedicao
