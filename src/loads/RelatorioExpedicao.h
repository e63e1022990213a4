#pragma once

// What the shipment report ("Relatório Expedição") decides, without widgets: the filters and
// their captions, the data of the selected loads, the quantity and weight formulas, the product
// summaries and the rules each item band follows. The window TF_ExpedicaoNovoRelatorio only lays
// out and draws what this class reads.
//
// The selected loads, families and groups reach the statements through the session's IN-list
// table (vorta.clausula_in, keys kChaveRomaneios, 8 and 9), each value bound: nothing typed by
// the operator is ever part of a statement's text.
//
// Edge cases:
// - a load whose orders have no representative is not read (it has no agent to print);
// - a load without items prints its header with an empty item list and empty summaries;
// - a weight item of a product without net weight (null or 0) has no boxes to expect: its
//   quantity is null (printed blank) and counts 0 in the summaries;
// - a product without a volume species counts among the boxes, not the pieces.

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace expedicao {

// The raw values of one order item that the quantity and weight formulas read.
struct ValoresItem {
    QString tipoUnidade;   // 'U' unit item, 'P' weight item
    QString modoEmbarque;  // 'L' reader, 'B' without reader, ...
    int expedido = 0;
    QVariant quantidade;
    QVariant quantidadeExpedido;
    QVariant quantidadePeso;
    QVariant pesoLiquido;  // the product's net weight of one box
};

struct QuantidadePeso {
    QVariant quantidade;  // null: nothing to show (no net weight to count boxes with)
    double peso = 0;
};

namespace formulas_relatorio {
// round(quantidade / pesoLiquido + 0.4999) in decimal arithmetic (values of three decimals, as
// the database keeps them): the boxes a weight item still expects. Null without a net weight.
QVariant CaixasPrevistas(const QVariant& quantidade, const QVariant& pesoLiquido);
// round(quantidade / pesoLiquido, 2) in decimal arithmetic; null without a net weight.
QVariant UnidadesDoPeso(const QVariant& quantidade, const QVariant& pesoLiquido);
// The item counts as shipped: mode 'L' when its expedido is set, other modes when it has a
// shipped quantity (not null, not 0).
bool Expedido(const ValoresItem& v);
// The ordered weight: weight items their quantity, unit items quantity × net weight.
double PesoPedido(const ValoresItem& v);
// Quantity and weight of the item list.
QuantidadePeso DoItem(const ValoresItem& v);
// Quantity and weight of the product summaries.
QuantidadePeso DoResumo(const ValoresItem& v);
// "UN" for unit items, "KG" for weight items, else empty.
QString UnidadeMedida(const QString& tipoUnidade);
// "(S/LEITOR)" for mode 'B', else empty.
QString TipoEmbarque(const QString& modoEmbarque);
// The loading order, followed by " - FUNDO" when it is the lowest of the load and " - PORTA"
// when it is the highest (the lowest wins when both); empty without a loading order.
QString DescricaoOrdemCarregamento(const QVariant& ordem, const QVariant& menor,
                                   const QVariant& maior);
// The non-blank lines of a memo, trimmed.
QStringList Linhas(const QString& memo);
}  // namespace formulas_relatorio

// The columns of the shipping-criteria sub-report, by the criterion's kind.
struct ColunasCriterio {
    bool dataInicial = false;
    bool dataFinal = false;
    bool quantidade = false;
    bool numeroLote = false;
    bool classificacao = false;
    bool qualidade = false;
    static ColunasCriterio Do(const QString& criterio);
    bool operator==(const ColunasCriterio&) const = default;
};

// The rules of the item band, walked in print order. The alternating background: the first item
// of each order has it, the following items of the same order alternate; the order of the
// previous item is kept for the life of the window (across loads and reports). The customer
// columns print only on the first item of each loading order; that memory is reset before the
// report and after each load.
class RegrasBandaItem {
public:
    struct Estado {
        bool fundo = false;
        bool colunasCliente = false;
    };
    // Before the report starts and after each load's items.
    void NovaCarga() { carregamento_.reset(); }
    // For the next item printed.
    Estado Item(qint64 pedido, const QVariant& ordemCarregamento);

private:
    qint64 v_pedido_anterior_ = 0;
    bool fundo_ = false;
    std::optional<QVariant> carregamento_;
};

class RelatorioExpedicao {
    Q_DECLARE_TR_FUNCTIONS(TF_ExpedicaoNovoRelatorio)
public:
    static constexpr int kChaveFamilias = 8;
    static constexpr int kChaveGrupos = 9;
    // The loads chosen in the load list.
    static constexpr int kChaveRomaneios = 10;

    struct Criterio {
        QString criterio;
        QVariant dataInicial;
        QVariant dataFinal;
        QVariant quantidade;
        QString numeroLote;
        QString qualidade;
        QString classificacao;
    };
    struct Item {
        qint64 sequencialPedido = 0;
        qint64 sequencialItemPedido = 0;
        QVariant ordemCarregamento;
        QString descricaoOrdemCarregamento;
        QVariant codigoCliente;
        QString nomeFantazia;
        QVariant codigoProduto;
        QString descricaoProduto;
        QString especieVolume;
        QString codigoUnidadeMedida;
        QString tipoEmbarque;
        QString observacaoExpedicao;
        ValoresItem valores;
        QuantidadePeso mostrado;  // DoItem(valores)
        QList<Criterio> criterios;
    };
    struct LinhaResumo {
        QVariant codigoProduto;
        QString descricaoProduto;
        double quantidade = 0;
        double peso = 0;
        int linha = 0;  // 1 on odd rows, 0 on even (the background band)
        double quantidadeAcumulada = 0;
        double pesoAcumulado = 0;
    };
    struct Carga {
        qint64 sequencialRomaneio = 0;
        QString observacoes;
        QVariant data;
        QVariant dataSaida;
        QString agente;
        qint64 pedido = 0;
        QString placaVeiculo;
        QVariant dataHoraSaida;
        QString transportadora;
        QString nomeAgente;
        QString cidadeAgente;
        QString ufAgente;
        QString nomeFantasia;
        QString usuario;
        QString nomeEntregador1;
        QString nomeEntregador2;
        QString nomeMotorista;
        QList<Item> itens;
        // Q_Produto: per product the rounded sum of the ordered units.
        QList<LinhaResumo> produtos;
        QList<LinhaResumo> caixas;  // Q_ProdutoCaixa
        QList<LinhaResumo> pecas;   // Q_ProdutoPeca
        double totalCaixas() const;
        double totalPecas() const;
        double pesoCaixas() const;
        double pesoPecas() const;
    };

    // --- filters -----------------------------------------------------------------------------

    QString memoFamilia;
    QString memoGrupo;
    bool imprimeCriterio = false;          // CheckBox1
    bool imprimeLinhasObservacao = false;  // ckbImprimeLinhasObservacao

    // The multiple-selection searches of btnFamilia and btngrupo (result column 1: the code).
    static QString SqlFamilias();
    static QString SqlGrupos();
    // btngrupo's step before its search: false, after "Atenção! Informe a Família", without
    // families; else the family codes are stored under key 8.
    bool PreparaPesquisaGrupos();
    // A memo's lines appended with the chosen codes, one per line.
    static QString Acrescenta(const QString& memo, const QStringList& codigos);

    // Steps 2 to 4 of building the report: the filters stored under keys 8 and 9, the captions
    // and the flags. False, after its message, when a line is not a code.
    bool PreparaFiltros();
    QString pplblFamilia;
    QString pplblGrupo;
    bool filtrarFamilia() const { return !formulas_relatorio::Linhas(memoFamilia).isEmpty(); }
    bool filtrarGrupo() const { return !formulas_relatorio::Linhas(memoGrupo).isEmpty(); }

    // --- data --------------------------------------------------------------------------------

    // The loads of a comma-separated list (the load list's clausula_in), in load order, with
    // their items, criteria (when imprimeCriterio) and summaries, under the filters prepared by
    // PreparaFiltros: three statements whatever the number of loads. Throws db::ModuleError for
    // an entry that is not a load number.
    QList<Carga> Le(const QString& clausulaIn) const;

    // The summaries of a load's items (products, boxes, pieces), by product code.
    static void Resume(Carga& carga);

    // The load numbers of a comma-separated list; throws db::ModuleError for an entry that is
    // not one.
    static QList<qint64> NumerosRomaneio(const QString& clausulaIn);
};

}  // namespace expedicao
