#pragma once

// The road of one box through the shipment detail (SessaoDetalhe::ProcessaLeituraCaixa): the chain
// of checks, the booking and what follows it, and the reversal of a booked box. Reads first,
// writes last: a refusal leaves the database as it was. Internal to the detail: one object lives
// for one reading.
//
// The stages live in files of their own:
//   EstradaCaixa.cpp         the shared steps, the order of the chain (expedir) and the session's
//                            entries
//   EstradaVerificacoes.cpp  box checks: product and weight, production date, shelf life
//   EstradaItem.cpp          item location and product exchange, the item's shipping criteria
//   EstradaLimites.cpp       weight limits, vehicle capacity, the closed item and the range
//                            decision (decided again while other stations change the item)
//   EstradaGravacao.cpp      the booking and what follows it
//   EstradaEstorno.cpp       the reversal
//   SqlCaixa.cpp             their statements
// Features still to come plug in at the seams of EtapasEstrada (EtapasEstrada.h), not in here.

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlRecord>
#include <cmath>
#include <optional>

#include "base/DataModuleLibrary.h"
#include "base/Formatacao.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "detail/CaixaLida.h"
#include "detail/EtapasEstrada.h"
#include "detail/LayoutCodigoBarras.h"
#include "detail/LeituraEmBloco.h"
#include "detail/RegrasEstoque.h"
#include "detail/SessaoDetalhe.h"
#include "detail/SqlCaixa.h"
#include "detail/Valores.h"
#include "loads/ContextoMensagem.h"
#include "loads/PerguntasExpedicao.h"

namespace expedicao::estrada {

using val::num;
using val::texto;

// The refusal by the server booking routine when the box was booked meanwhile by another station.
inline constexpr const char* kJaExpedidoSqlState = "VX001";
// The server gave up waiting for a box (or item, or campaign) another station is booking or
// reversing.
inline constexpr const char* kCaixaOcupadaSqlState = "55P03";
// The item's figures under its lock no longer allow the booking the station decided.
inline constexpr const char* kItemAlteradoSqlState = "VX002";
// A weight item offered without weight.
inline constexpr const char* kSemPesoSqlState = "VX003";
// How many times a reading decides again when other stations keep changing its item.
inline constexpr int kTentativasItemAlterado = 3;

inline QVariant linha(DataSetEdicao* d, const QString& coluna) {
    return d->ativo() ? d->valor(coluna) : QVariant();
}

inline QString dataBr(const QDateTime& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

inline QString formata(double v, const QString& formato) { return FormataNumero(v, formato); }

// "%S" placeholders of the item log texts, in order.
inline QString comValores(QString modelo, const QStringList& valores) {
    for (const QString& v : valores) {
        const int i = modelo.indexOf(QLatin1String("%S"));
        if (i < 0) break;
        modelo.replace(i, 2, v);
    }
    return modelo;
}

// The working state of one call of ProcessaLeituraCaixa.
struct Leitura {
    CaixaLida caixa;
    QVariantMap ficha;  // sqlcaixa::kFichaCaixa
    QVariantMap produto;
    QVariantMap item;  // the found item's row (Q_Localiza)
    QVariantMap criterio;
    int esperado = 0;
    bool bookingFeito = false;
    QVariant idBooking;
    // The booking found the item changed by another station: decide again on the new figures.
    bool itemMudou = false;
    // The user who released a closed item (its log row is his).
    QString usuarioLiberacao;
};

// After a COMMIT whose answer was lost with the connection: the module's connection opened again
// (a server still out of reach raises the lost COMMIT again, for the guard to tell), and whether
// what the transaction wrote is there, as `consulta` (one number, above 0 when it is) finds it.
bool gravacaoConfirmada(const db::CommitIncerto& perdido, const QString& consulta,
                        const QVariantMap& binds);

// The first row of `sql`, columns by lower-case name; empty when there is none.
QVariantMap umaLinha(const QString& sql, const QVariantMap& binds);

// The read of the box's card (sqlcaixa::kFichaCaixa) for the box the session's code stands for,
// as the road runs it (to send it ahead from the code's first reads). Nothing when the code does
// not decode.
std::optional<db::LeituraAntecipada> LeituraFicha(SessaoDetalhe& s);

class EstradaCaixa {
public:
    EstradaCaixa(SessaoDetalhe& s, const QString& etiqueta = QString())
        : s(s), estoque(s), destino(s), etiqueta_(etiqueta) {}

    void expedir();
    void estornar();
    bool estornarSemEtiqueta(const QString& codigo);
    // The box was refused as one the road knows (shipped in this order, a product that moves
    // without labels): a "not found" of the reading would only contradict that message.
    bool recusaConhecida() const { return recusaConhecida_; }

private:
    // --- shared
    bool decodifica();
    bool cabecalho();  // return order, closed order, hook rack
    void lerFicha();
    // Inside an owner of the transaction (DonoTransacao): the road then neither opens nor ends one.
    bool lendoEmBloco() const { return s.donoTransacao() != nullptr; }
    bool blocoDoTipo(DonoTransacao::Tipo tipo) const {
        return s.donoTransacao() && s.donoTransacao()->tipo() == tipo;
    }
    // What the innermost owner says (all false without one).
    DonoTransacao::Propriedades dono() const {
        return s.donoTransacao() ? s.donoTransacao()->propriedades()
                                 : DonoTransacao::Propriedades{};
    }
    bool leituraPallet() const {
        return s.escolhas().leituraPalletsMarcado || blocoDoTipo(DonoTransacao::Tipo::PalletTendal);
    }
    // The items, totals and grids are refreshed once at the owner's end, not per box.
    bool leituraMultipla() const { return dono().totaisNoFim; }
    void recusa(const QString& texto, int fonte, OpcoesRecusa o = {}) { s.Recusa(texto, fonte, o); }
    void recusaMuda() {  // refused without a message
        s.FinalizaGravacao(false);
        s.CodBarra.clear();
        s.DesativaPesagemArquivo();
    }
    QVariant f(const char* coluna) const { return l.ficha.value(QString::fromLatin1(coluna)); }
    QVariant lote(const char* coluna) const {
        return linha(s.Q_LoteEntrada(), QString::fromLatin1(coluna));
    }
    QVariant pv(const char* coluna) const {
        return s.contexto()->parametroVenda(QString::fromLatin1(coluna));
    }
    QVariant prodDet(const char* coluna) const {
        return linha(s.Q_DetalhesProduto(), QString::fromLatin1(coluna));
    }
    void registraLog(const QVariant& item, const QString& texto, int liberacao,
                     const QString& usuario = QString());
    // The row of an item of the current order, read through the item query (Q_Localiza).
    QVariantMap leItem(const QVariant& sequencialItemPedido);
    // The read leItem runs (its parameters set), to send ahead of it.
    db::LeituraAntecipada leituraDoItem(const QVariant& sequencialItemPedido);
    void parametrosDoItem(const QVariant& sequencialItemPedido);
    // The reads that follow the product's for a box in stock (its shelf position, the order's
    // items of its product, the current item's row), to send ahead of them.
    QList<db::LeituraAntecipada> leiturasDoProduto(double codigoProduto,
                                                   const QVariant& idLoteEntrada);

    // Runs the reversal routine with `binds` inside `t` (when the reading owns one): true when it
    // reversed the box. Refused (rolled back, with its message) when another station holds the
    // box, or reversed it a moment ago (while this operator was, say, in the login window).
    bool executaEstorno(QSqlDatabase& base, std::optional<db::Transaction>& t,
                        const QVariantMap& binds);
    // Commits the reversal of booking `b` (when the reading owns the transaction). When the answer
    // to the COMMIT is lost with the connection, the booking is looked up after reconnecting: true
    // when the reversal stands (the operator is told), false when it did not (refused).
    bool confirmaEstorno(std::optional<db::Transaction>& t, const QVariantMap& b,
                         const QString& numero);

    // --- shipping
    bool produtoEPeso();
    bool pesoDaLeitura();
    bool dataProducao();
    bool validade();
    bool localizaItem();
    bool trocaProduto();
    bool criteriosItem();
    int limitesPeso();  // 0 refused, 1 go on, 2 booked or closed by the option dialog
    bool capacidadeVeiculo();
    bool itemFechado();
    bool pedidoAceita(char situacaoRecusada);
    bool faixa();
    // The booking (aceita: insert the box; encerra: close the item), with the item log rows
    // written in the same transaction (release flag 0 and 1).
    bool registra(bool aceita, bool encerra, const QStringList& logs,
                  const QStringList& logsLiberacao = {});
    void depoisDaGravacao();
    // The reads depoisDaGravacao refreshes the window with (the items, the load's totals, its
    // orders), their parameters set, to send ahead with the booking; none for a reading of
    // several boxes or of pallets, which refreshes once at its end.
    QList<db::LeituraAntecipada> leiturasDepoisDaGravacao();

    // The amount the decision books up to without asking (weight items: the maximum, or the
    // ordered weight when that is higher; unit items: the ordered quantity) and what this box adds
    // to the item, as the server counts it.
    double limiteDaDecisao() const;
    double acrescimoAoItem() const;
    // Weight limits, then the closed-item release or the range decision, decided again (at most
    // kTentativasItemAlterado times) while other stations change the item meanwhile.
    void decideEGrava();

    SessaoDetalhe& s;
    RegrasEstoque estoque;
    RegrasDestino destino;
    QString etiqueta_;
    bool recusaConhecida_ = false;
    Leitura l;
};

}  // namespace expedicao::estrada
