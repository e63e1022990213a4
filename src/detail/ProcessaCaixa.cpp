// The road of one box through the shipment detail: the chain of checks, the booking and what
// follows it, and the reversal of a booked box. Reads first, writes last: a refusal leaves the
// database as it was.

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlRecord>
#include <cmath>
#include <optional>

#include "db/DbError.h"
#include "db/Query.h"
#include "detail/CaixaLida.h"
#include "detail/LayoutCodigoBarras.h"
#include "detail/LeituraEmBloco.h"
#include "detail/RegrasEstoque.h"
#include "detail/SessaoDetalhe.h"
#include "detail/Valores.h"
#include "frame/DataModuleLibrary.h"
#include "frame/Interacao.h"
#include "frame/U_VORTA.h"
#include "frame/VerificacaoUsuario.h"
#include "framework/PesquisaGlobal.h"
#include "loads/MensagemExpedicao.h"
#include "loads/PerguntasExpedicao.h"

namespace expedicao {

using val::num;
using val::texto;

namespace sqlcaixa {

// Everything the chain needs to know about a box number in one read: its stock row in any
// warehouse (unshipped and uncancelled first), the hook rack, the warehouse and its owner, the
// return process, the inspection-mark restriction, the leftover lot, a composed-product
// reception, the block message, bookings of the number elsewhere and in the current order, and
// an earlier reversal of the number.
const char* const kFichaCaixa = R"(
select cx.id_lote_entrada, cx.id_gancheira, cx.codigo_almoxarifado as almox_caixa,
       al.codigo_empresa as empresa_almox, coalesce(al.terceiros, 0) as terceiros,
       al.descricao as descricao_almox, ent.nome as dono_almox,
       (select count(*) from vorta_pcp.item_lote_devolucao d
         where d.id_item_lote_devolucao = cx.id_item_lote_devolucao and d.liberado = 0) as devolucao_aberta,
       (select count(*) from vorta_pcp.item_lote_devolucao d
         where d.id_lote_entrada = cx.id_lote_entrada and d.data_fim_processo is null) as processos_devolucao,
       case when cx.codigo_sif is not null
             and exists (select 1 from vorta_ven.restricao_sif_cliente r
                          where r.codigo_sif = cx.codigo_sif
                            and r.codigo_cliente = prm.cliente
                            and r.sequencial_linha = pr.sequencial_linha)
             and not exists (select 1 from vorta_ven.liberacao_sif s
                              where s.sequencial_pedido = prm.pedido
                                and s.sequencial_produto = cx.sequencial_produto)
            then cx.codigo_sif end as sif_restrito,
       coalesce(pl.sobra_producao, 0) as sobra_producao,
       coalesce(pl.permiti_expedir_sobra, case when pl.id_parametro_lote is null then 1 else 0 end)
         as permiti_expedir_sobra,
       coalesce(pl.permiti_expedir_sobra, 0) as lote_permite_sobra,
       case when exists (select 1 from vorta_ven.item_recepcao_produto irp
                          where (irp.id_lote_entrada = cx.id_lote_entrada
                                 or irp.numero_caixa = cx.numero_caixa)
                            and irp.sequencial_produto_origem is not null) then 1 else 0 end
         as produto_composto,
       hb.mensagem_erro as mensagem_bloqueio,
       ex.numero_pedido as exp_numero_pedido, ex.sequencial_romaneio as exp_romaneio,
       ex.data_movimentacao as exp_data,
       case when ex.data_movimentacao is not null
             and clock_timestamp()::timestamp(0) - ex.data_movimentacao > interval '10 seconds'
            then 1 else 0 end as exp_antigo,
       (select count(*) from vorta_ven.item_pedido_lote l
          join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = l.sequencial_item_pedido
         where l.numero_caixa = prm.numero and ip.sequencial_pedido = prm.pedido) as no_pedido,
       est.data_estorno, est.usuario_estorno,
       (select count(*) from vorta_ven.item_pedido_lote l
          join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = l.sequencial_item_pedido
         where ip.sequencial_pedido = prm.pedido and l.importado = 1) as contem_caixas_lidas_pedido
  from (select cast(:NUMERO as varchar) as numero, cast(:EMPRESA as bigint) as empresa,
               cast(:PEDIDO as bigint) as pedido, cast(:CLIENTE as bigint) as cliente,
               cast(:REMESSA as integer) as remessa) prm
  left join lateral (
        select le.* from vorta_pcp.lote_entrada le
         where le.numero_caixa = prm.numero and le.expedido = 0 and le.cancelado = 0
         order by (select case when a.codigo_empresa = prm.empresa then 0 else 1 end
                     from vorta_mat.almoxarifado a
                    where a.codigo_almoxarifado = le.codigo_almoxarifado), le.id_lote_entrada desc
         limit 1) cx on true
  left join vorta_mat.v_almoxarifado al on al.codigo_almoxarifado = cx.codigo_almoxarifado
  left join vorta_ven.entidade ent on ent.id_entidade = al.id_entidade
  left join vorta_ven.produto pr on pr.sequencial_produto = cx.sequencial_produto
  left join vorta_pcp.parametro_lote pl on pl.id_parametro_lote = cx.id_parametro_lote
  left join lateral (
        -- the latest block-history row of the box, when it blocks (the message of
        -- vorta_pcp.v_hist_bloqueio_lote_entrada, read for this box alone)
        select 'Operação não permitida! Esse produto foi bloqueado pelo Setor: '
                   || coalesce(h.id_setor::text, '') || '-' || coalesce(st.descricao, '')
                   || '! Pelo motivo: '
                   || coalesce(h.id_motivo_bloqueio::text, '') || '-' || coalesce(mb.descricao, '')
                   || '! Verifique!' as mensagem_erro, h.bloqueado
          from vorta_pcp.hist_bloqueio_lote_entrada h
          left join vorta_pcp.setor st on st.id_setor = h.id_setor
          left join vorta_pcp.motivo_bloqueio mb on mb.id_motivo_bloqueio = h.id_motivo_bloqueio
         where h.id_lote_entrada = cx.id_lote_entrada
         order by h.data_operacao desc, h.id_hist_bloqueio_lote_entrada desc
         limit 1) hb on hb.bloqueado = 1
  left join lateral (
        select pe.numero_pedido, pe.sequencial_romaneio, l.data_movimentacao
          from vorta_ven.item_pedido_lote l
          join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = l.sequencial_item_pedido
          join vorta_ven.pedido pe on pe.sequencial_pedido = ip.sequencial_pedido
         where l.numero_caixa = prm.numero
           and pe.codigo_empresa = prm.empresa
           and l.id_item_recepcao_produto is null
           and exists (select 1 from vorta_pcp.lote_entrada s
                        where s.id_item_pedido_lote = l.id_item_pedido_lote and s.expedido = 1)
           and not exists (select 1 from vorta_pcp.lote_entrada c
                             join vorta_mat.almoxarifado a
                               on a.codigo_almoxarifado = c.codigo_almoxarifado
                            where c.numero_caixa = prm.numero and c.expedido = 0
                              and c.cancelado = 0 and a.codigo_empresa = prm.empresa
                              and (prm.remessa = 0 or c.item_pedido_lote_armazenagem is null))
         order by l.data_movimentacao desc, l.id_item_pedido_lote desc
         limit 1) ex on true
  left join lateral (
        select e.data_estorno, e.usuario_estorno from vorta_pcp.lote_entrada_estorno e
         where e.numero_caixa = prm.numero
         order by e.data_estorno desc limit 1) est on true)";

// The return reception of the order's return invoice holds the box.
const char* const kRecepcaoDevolucao = R"(
select count(*)
  from vorta_mat.nota_devolucao nd
  join vorta_ven.recepcao_produto rp
    on rp.sq_nota_entrada = nd.sq_nota_entrada
   and (nd.codigo_fornecedor is null or rp.codigo_fornecedor = nd.codigo_fornecedor)
  join vorta_ven.item_recepcao_produto irp on irp.id_recepcao_produto = rp.id_recepcao_produto
 where nd.sq_nota_saida = :NOTA
   and irp.numero_caixa = :NUMERO)";

// The product of a code, with what the weight and validity rules read of it.
const char* const kProduto = R"(
select pr.sequencial_produto, pr.codigo_produto, pr.descricao, coalesce(pr.peso_bruto, 0) as peso_bruto,
       pr.validar_limite_peso, pr.tipo_limite_peso, pr.peso_exped_maximo, pr.peso_exped_minimo,
       pr.dias_validade, pr.sexo, pr.permite_tendal, pr.apuracao_quantidade_expedida,
       case when pr.movimentacao_producao = 'A' and pr.forma_movimentacao = 'S' then 1 else 0
       end as produto_sem_etiqueta
  from vorta_ven.produto pr
 where pr.codigo_produto = :CODIGO)";

// The product of a box not in stock, by the EAN digits of its label: a registered EAN that ends
// with them, else one that starts with them. The label's characters are compared as they stand
// (no pattern: a "%" or "_" on a label matches only itself).
const char* const kProdutoEan = R"(
select pr.codigo_produto
  from vorta_ven.produto_ean e
  join vorta_ven.produto pr on pr.sequencial_produto = e.sequencial_produto
 where e.codigo_empresa = :EMPRESA
   and (right(e.codigo_ean, length(:EAN)) = :EAN or left(e.codigo_ean, length(:EAN)) = :EAN)
 order by case when right(e.codigo_ean, length(:EAN)) = :EAN then 0 else 1 end, pr.codigo_produto
 limit 1)";

// The order's items of the box's product or of a product it may replace (Q_LocalizaSimilares),
// open ones first, the box's own product before its replacements.
const char* const kLocalizaSimilares = R"(
select ip.sequencial_item_pedido
  from vorta_ven.item_pedido ip
  join vorta_ven.produto pr on pr.sequencial_produto = ip.sequencial_produto
 where ip.sequencial_pedido = :PEDIDO
   and ip.modo_embarque = 'L'
   and pr.romaneio_composicao = 0
   and (pr.codigo_produto = :CODIGO
        or exists (select 1 from vorta_ven.grupo_produto g
                     join vorta_ven.produto px on px.sequencial_produto = g.produto_substituido
                    where g.sequencial_produto = ip.sequencial_produto
                      and px.codigo_produto = :CODIGO))
 order by ip.expedido, case when pr.codigo_produto = :CODIGO then 0 else 1 end,
          ip.sequencial_item_pedido)";

// What the item's own criteria fix (Q_ItemPedidoCriterio).
const char* const kItemCriterio = R"(
select ip.id_tabela_pcp, coalesce(ip.peso_minimo_expedicao, 0) as peso_minimo_expedicao,
       ip.data_validade, ip.id_destino_abate, ip.desativar_contrato
  from vorta_ven.item_pedido ip
 where ip.sequencial_item_pedido = :ITEM)";

// Gives 1 when two conditions hold together: the customer may receive expired products, and this
// product has a release row for this order. An order without a customer row counts as not
// permitted.
const char* const kLiberacaoVencidos = R"(
select case when coalesce(c.permite_expedir_prod_vencido, 0) = 1
             and exists (select 1 from vorta_ven.liberacao_vencidos v
                          where v.sequencial_pedido = pe.sequencial_pedido
                            and v.sequencial_produto = :PRODUTO) then 1 else 0 end
  from vorta_ven.pedido pe
  left join vorta_fin.cliente c on c.codigo_cliente = pe.codigo_cliente
 where pe.sequencial_pedido = :PEDIDO)";

// Books the box, closes the item, or both: registra sends ACEITA 1 with ENCERRA 0 to book and
// leave the item open, 1 and 1 to book and close it, 0 and 1 to close it without the box. The
// first column of the result is kept as the booking's id. TETO is the ceiling computed at the top
// of registra.
const char* const kRegistraCaixa = R"(
select vorta_ven.pkg_item_pedido_lote_registra_caixa(
         :ACEITA, :ENCERRA, :ITEM, :ID_LOTE, :PESO, :NUMERO_CAIXA, :DATA_PRODUCAO, :CODIGO_PRODUTO,
         :QUANTIDADE, :ALMOXARIFADO, :IMPORTADO, :TERMINAL, :CAPOTE, :TARA, :LENDO_GANCHEIRA,
         :TARA_TOTAL, :EMPRESA, :TETO))";

// A hanging-rail box weighed at shipping keeps the scale's weight as its shipped weight.
const char* const kPesoExpedido = R"(
update vorta_pcp.lote_entrada set peso_expedido = :PESO where id_lote_entrada = :ID)";

// clock_timestamp() is the time of this statement, not of the transaction's start, so several log
// rows of one long multi-box transaction keep their own times. The row goes with the transaction
// it is written in and disappears if that is rolled back.
const char* const kLogItem = R"(
insert into vorta_ven.item_pedido_log (sequencial_item_pedido, data, username, descricao, liberacao)
values (:ITEM, clock_timestamp()::timestamp(0), :USUARIO, :DESCRICAO, :LIBERACAO))";

// Both updates form one statement: the shelf position that held the lot is emptied and its id is
// kept in the booking, from where estornar takes it to put the box back. The closing `exists`
// leaves the booking untouched when the lot was on no shelf, instead of overwriting its position
// with null.
const char* const kLiberaPrateleira = R"(
with pos as (
  update vorta_pcp.item_prateleira set id_lote_entrada = null
   where id_lote_entrada = :LOTE
  returning id_item_prateleira)
update vorta_ven.item_pedido_lote l set id_item_prateleira = (select min(id_item_prateleira) from pos)
 where l.id_item_pedido_lote = :BOOKING and exists (select 1 from pos))";

// Returns no row when the lot has no pallet or the pallet is not marked for automatic dismantling,
// so a null result means there is nothing to take apart.
const char* const kPalletAutomatico = R"(
select p.id_pallet
  from vorta_pcp.lote_entrada le
  join vorta_pcp.pallet p on p.id_pallet = le.id_pallet
 where le.id_lote_entrada = :LOTE
   and coalesce(p.desmontar_automatico, 0) = 1)";

// The condition on data_final makes it harmless to run for each box read: a stoppage that has
// already ended keeps its original end time.
const char* const kFechaParalisacao = R"(
update vorta_pcp.paralisacao set data_final = clock_timestamp()::timestamp(0)
 where sequencial_romaneio = :ROMANEIO and data_final is null)";

// `exists` yields a boolean row even when the load has no release, so the caller can read it
// directly. One release row lifts the capacity limit for the whole load, not for a single box.
const char* const kDadosVeiculoCarga = R"(
select exists (select 1 from vorta_ven.log_permissao_carga_exp g
                where g.sequencial_romaneio = :ROMANEIO) as liberada)";

// Bookings of the box number on the current order (Q_NumeroCaixaEstorno), with the data of a
// composed product received from a third party that the shipped box was made from.
const char* const kNumeroCaixaEstorno = R"(
select l.id_item_pedido_lote, l.sequencial_item_pedido, l.numero_caixa, pr.codigo_produto,
       l.id_item_prateleira, l.id_registro_abate_capote,
       case when ant.id_lote_entrada is not null then 1 else 0 end as produto_composto_estorno,
       ant.id_lote_entrada as id_lote_entrada_composto,
       ant.especie_movimento as esp_movimento_composicao, ant.peso as peso_composicao,
       ant.tipo_movimento as tipo_movimento_composto, ant.numero_caixa as numero_caixa_composicao,
       ant.id_parametro_lote as id_parametro_lote_composicao,
       ant.quantidade as quantidade_composicao,
       ant.codigo_almoxarifado as codigo_almoxarifado_composicao,
       ant.sequencial_produto as sequencial_produto_composicao,
       (select le.id_lote_entrada from vorta_pcp.lote_entrada le
         where le.id_item_pedido_lote = l.id_item_pedido_lote
         order by le.id_lote_entrada limit 1) as id_lote_booking
  from vorta_ven.item_pedido_lote l
  join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = l.sequencial_item_pedido
  left join vorta_ven.produto pr on pr.sequencial_produto = l.sequencial_produto
  left join lateral (
        select a.* from vorta_pcp.lote_entrada s
          join vorta_pcp.lote_entrada a on a.id_lote_entrada = s.id_lote_anterior
         where s.id_item_pedido_lote = l.id_item_pedido_lote
           and exists (select 1 from vorta_ven.item_recepcao_produto irp
                        where irp.id_lote_entrada = a.id_lote_entrada
                          and irp.sequencial_produto_origem is not null)
         limit 1) ant on true
 where l.numero_caixa = :NUMERO
   and ip.sequencial_pedido = :PEDIDO
 order by l.id_item_pedido_lote)";

// The result is a number that executaEstorno tests: 0, a negative value or no row means there was
// nothing left to reverse. The placeholder names must match the keys built by bindsEstorno, which
// are bound one by one in a loop.
const char* const kEstornaCaixa = R"(
select vorta_ven.pkg_item_pedido_lote_estorna_caixa(
         :NUMERO, :CODIGO_PRODUTO, :COMPOSTO, :ID_LOTE_COMPOSTO, :ESP_MOVIMENTO, :PESO_COMPOSICAO,
         :TIPO_MOVIMENTO, :NUMERO_COMPOSICAO, :PARAMETRO_LOTE, :QUANTIDADE_COMPOSICAO,
         :ALMOX_COMPOSICAO, :PRODUTO_COMPOSICAO, :ITEM, :USUARIO, :DATA, :QUANTIDADE, :MOTIVO,
         :QUARTEIO, :EMPRESA))";

// The booking of a product moved without labels whose lot code was typed by hand.
const char* const kBookingSemEtiqueta = R"(
select l.id_item_pedido_lote, l.sequencial_item_pedido, l.numero_caixa, pr.codigo_produto,
       pe.numero_pedido
  from vorta_ven.item_pedido_lote l
  join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = l.sequencial_item_pedido
  join vorta_ven.pedido pe on pe.sequencial_pedido = ip.sequencial_pedido
  join vorta_ven.produto pr on pr.sequencial_produto = l.sequencial_produto
 where l.id_lote = :CODIGO
   and pr.forma_movimentacao = 'S' and pr.movimentacao_producao = 'A'
   and pe.sequencial_romaneio = :ROMANEIO
 order by l.id_item_pedido_lote desc
 limit 1)";

// A lot may have several rows; the one with the lowest id decides. estornar sends QUARTEIO 1 when
// its origin is something other than "Q".
const char* const kQuarteioBooking = R"(
select q.origem
  from vorta_pcp.quarteio q
 where q.id_lote_entrada = :LOTE
 order by q.id_quarteio
 limit 1)";

// The row is returned even when the position is occupied, because estornar distinguishes three
// cases: free (null lot), taken by another box, and a position that no longer exists (no row).
const char* const kReposicaoPrateleira = R"(
select ip.id_item_prateleira, ip.id_lote_entrada
  from vorta_pcp.item_prateleira ip
 where ip.id_item_prateleira = :POSICAO)";

}  // namespace sqlcaixa

namespace {

// The refusal by the server booking routine when the box was booked meanwhile by another station.
constexpr const char* kJaExpedidoSqlState = "VX001";
// The server gave up waiting for a box (or item, or campaign) another station is booking or
// reversing.
constexpr const char* kCaixaOcupadaSqlState = "55P03";
// The item's figures under its lock no longer allow the booking the station decided.
constexpr const char* kItemAlteradoSqlState = "VX002";
// A weight item offered without weight.
constexpr const char* kSemPesoSqlState = "VX003";
// How many times a reading decides again when other stations keep changing its item.
constexpr int kTentativasItemAlterado = 3;

// Reading a column of a query that is not open is avoided here, so the callers treat "not open"
// and "null" in the same way.
QVariant linha(DataSetEdicao* d, const QString& coluna) {
    return d->ativo() ? d->valor(coluna) : QVariant();
}

QString dataBr(const QDateTime& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QString formata(double v, const QString& formato) { return FormataNumero(v, formato); }

// "%S" placeholders of the item log texts, in order.
QString comValores(QString modelo, const QStringList& valores) {
    // Each value replaces the first placeholder still present: "PRODUTO : %S - PEDIDO : %S" with
    // 12 and 34 becomes "PRODUTO : 12 - PEDIDO : 34". Values beyond the number of placeholders are
    // dropped, and the list must follow the order of the text.
    for (const QString& v : valores) {
        const int i = modelo.indexOf(QLatin1String("%S"));
        if (i < 0) break;
        modelo.replace(i, 2, v);
    }
    return modelo;
}

}  // namespace

// --- the reading's shared steps
// --------------------------------------------------------------------

namespace {

// The working state of one call of ProcessaLeituraCaixa.
struct Leitura {
    // What decoding and the later checks learn about the box, passed on to the stock and
    // destination rules.
    CaixaLida caixa;
    QVariantMap ficha;  // sqlcaixa::kFichaCaixa
    QVariantMap produto;
    // Read again by pedidoAceita just before a booking and by decideEGrava after a conflict, so
    // its figures can differ between two steps of the same reading.
    QVariantMap item;  // the found item's row (Q_Localiza)
    QVariantMap criterio;
    // The length the box number must have according to the layout; decodifica refuses a shorter
    // result.
    int esperado = 0;
    // Stays false when the item was merely closed without the box, and during a reversal;
    // depoisDaGravacao uses it to tell a real booking from those.
    bool bookingFeito = false;
    // Needed after the booking to link the freed shelf position and, when the answer to the COMMIT
    // is lost, to look up whether the booking exists.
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
                        const QVariantMap& binds) {
    // Only the reconnection is inside the try: an error of the lookup itself is passed on as it
    // is, while a failed reconnection is turned back into the lost COMMIT.
    try {
        ReconectaBanco();
    } catch (const db::DbError&) {
        throw perdido;  // still out of reach: the outcome stays unknown, and the guard says so
    }
    // The lookup runs outside the lost transaction, so it sees the row only if the COMMIT took
    // effect on the server.
    return num(db::valorUnico(QString::fromLatin1(db::kDataBase), consulta, binds)) > 0;
}

// Reads at most the first row. Column names become lower-case keys, which the lookups rely on, and
// a query without rows gives an empty map, so callers test isEmpty() for "not found".
QVariantMap umaLinha(const QString& sql, const QVariantMap& binds) {
    db::Query q(QString::fromLatin1(db::kDataBase), sql);
    for (auto it = binds.begin(); it != binds.end(); ++it) q.bind(it.key(), it.value());
    QVariantMap r;
    if (q.exec().next())
        for (int i = 0; i < q.columnCount(); ++i) r.insert(q.columnName(i).toLower(), q.value(i));
    return r;
}

// Carries one box from its code to its booking or reversal. An object is made for a single
// reading: the steps share `l`, each relying on what earlier ones put there, and talk to the rest
// of the window through the session. A step that returns false has normally already told the
// session of the refusal, so its caller just stops. The order is decoding, header checks, product
// and weight, item, rules and, last, the write.
class EstradaCaixa {
public:
    // Without a label text, as in a code entered by hand, decodifica falls back to the session's
    // CodBarra as the source of the label's fields.
    EstradaCaixa(SessaoDetalhe& s, const QString& etiqueta = QString())
        : s(s), estoque(s), destino(s), etiqueta_(etiqueta) {}

    void expedir();
    void estornar();
    // Answers whether the code was recognised as such a booking, not whether it was reversed.
    bool estornarSemEtiqueta(const QString& codigo);

private:
    // --- shared
    bool decodifica();
    bool cabecalho();  // return order, closed order, hook rack
    void lerFicha();
    // True for each kind of block, including the cover without label; the steps that must treat a
    // kind differently ask blocoDoTipo as well.
    bool lendoEmBloco() const { return s.leituraEmBloco() != nullptr; }
    bool blocoDoTipo(LeituraEmBloco::Tipo tipo) const {
        return s.leituraEmBloco() && s.leituraEmBloco()->tipo() == tipo;
    }
    // Pallet reading has two sources: the operator's option in the window, and a hanging-rail
    // pallet block, which counts as one even when the option is off.
    bool leituraPallet() const {
        return s.tela.codigo.leituraPalletsMarcado ||
               blocoDoTipo(LeituraEmBloco::Tipo::PalletTendal);
    }
    bool leituraMultipla() const { return s.leituraEmBloco() && s.leituraEmBloco()->multipla(); }
    void recusa(const QString& texto, int fonte, OpcoesRecusa o = {}) { s.Recusa(texto, fonte, o); }
    // Used where the operator has just cancelled a dialog or read the same label twice, so a
    // further message would tell nothing new. The code is emptied so that it does not stay pending
    // in the session.
    void recusaMuda() {  // refused without a message
        s.FinalizaGravacao(false);
        s.CodBarra.clear();
        s.DesativaPesagemArquivo();
    }
    // Valid after cabecalho has called lerFicha; before that the map is empty and each column
    // reads as null.
    QVariant f(const char* coluna) const { return l.ficha.value(QString::fromLatin1(coluna)); }
    // Reads the row on which Q_LoteEntrada stands, which expedir opens for the box being read. In
    // a reversal the query is not reopened, so this must not be used there.
    QVariant lote(const char* coluna) const {
        return linha(s.Q_LoteEntrada, QString::fromLatin1(coluna));
    }
    // The sales parameters, as opposed to the station's settings in s.config().
    QVariant pv(const char* coluna) const {
        return s.contexto()->parametroVenda(QString::fromLatin1(coluna));
    }
    // The product selected in the window, which need not be the product of the box just read;
    // l.produto holds the latter.
    QVariant prodDet(const char* coluna) const {
        return linha(s.Q_DetalhesProduto, QString::fromLatin1(coluna));
    }
    void registraLog(const QVariant& item, const QString& texto, int liberacao,
                     const QString& usuario = QString());
    // The row of an item of the current order, read through the item query (Q_Localiza).
    QVariantMap leItem(const QVariant& sequencialItemPedido);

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
    // Needs l.produto, the stock data and the tare already filled in, so produtoEPeso calls it
    // near its end.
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

    // The amount the decision books up to without asking (weight items: the maximum, or the
    // ordered weight when that is higher; unit items: the ordered quantity) and what this box adds
    // to the item, as the server counts it.
    double limiteDaDecisao() const;
    // The ceiling sent to the server adds this amount to what the item already has, so it must be
    // counted in the item's own unit.
    double acrescimoAoItem() const;
    // Weight limits, then the closed-item release or the range decision, decided again (at most
    // kTentativasItemAlterado times) while other stations change the item meanwhile.
    void decideEGrava();

    // Owned by the caller; the road itself never outlives the call that creates it, which is why
    // the delayed work in registra captures the session and not this object.
    SessaoDetalhe& s;
    RegrasEstoque estoque;
    RegrasDestino destino;
    QString etiqueta_;
    Leitura l;
};

// Turns CodBarra into the box number and keeps the label text apart, since weight, date, EAN and
// quantity are later read from the label. It must come first: the box number is the key of the
// later lookups.
bool EstradaCaixa::decodifica() {
    CaixaLida& c = l.caixa;
    c.codigo = s.CodBarra;
    c.etiqueta = etiqueta_.trimmed().isEmpty() ? s.CodBarra : etiqueta_;
    c.numeroCaixa =
        layoutcodigo::DecodificaNumeroCaixa(s.CodBarra, true, s.CodigoEmpresa(), &l.esperado);
    // A number shorter than its layout demands comes from a truncated reading; letting it through
    // could match another box.
    if (c.numeroCaixa.isEmpty() || c.numeroCaixa.size() < l.esperado) {
        recusa(SessaoDetalhe::tr("Código de barra inválido !"), 28);
        return false;
    }
    const QString cod = s.CodBarra.trimmed();
    // The fifteenth character is the side of a traceability label: after "R" and 13 digits, index
    // 14. A code with "2" there gives side 2; a code shorter than 15 characters counts as side 1.
    c.banda = cod.size() >= 15 ? val::inteiro(cod.mid(14, 1), 1) : 1;
    s.leitura().banda = c.banda;
    return true;
}

// Sets the three parameters on each call, because the query object is shared and would otherwise
// keep the values of an earlier search. The product filter is cleared so that the item alone
// selects the row. The result is a copy, so later moves of the query do not change it; it is empty
// when the item is not found.
QVariantMap EstradaCaixa::leItem(const QVariant& sequencialItemPedido) {
    s.Q_Localiza->setParametro(QStringLiteral("SEQUENCIAL_PEDIDO"),
                               s.pedido(QStringLiteral("sequencial_pedido")));
    s.Q_Localiza->setParametro(QStringLiteral("CODIGO_PRODUTO"), QVariant());
    s.Q_Localiza->setParametro(
        QStringLiteral("Sequencial_Item_Pedido"),
        sequencialItemPedido.isNull() ? QVariant() : QVariant(num(sequencialItemPedido)));
    s.Q_Localiza->abrir();
    QVariantMap r;
    if (s.Q_Localiza->quantidade() > 0)
        for (const QString& coluna : s.Q_Localiza->colunas())
            r.insert(coluna.toLower(), s.Q_Localiza->valor(coluna));
    return r;
}

// The query starts from its own parameters and joins the rest with left joins, so it gives a row
// even for an unknown box. A null almox_caixa then means that no unshipped, uncancelled stock row
// exists in any warehouse.
void EstradaCaixa::lerFicha() {
    l.ficha =
        umaLinha(QString::fromUtf8(sqlcaixa::kFichaCaixa),
                 {{QStringLiteral("NUMERO"), l.caixa.numeroCaixa},
                  {QStringLiteral("EMPRESA"), num(s.CodigoEmpresa())},
                  {QStringLiteral("PEDIDO"), num(s.pedido(QStringLiteral("sequencial_pedido")))},
                  {QStringLiteral("CLIENTE"), num(s.pedido(QStringLiteral("codigo_cliente")))},
                  {QStringLiteral("REMESSA"), num(pv("UTILIZA_REMESSA_ARMAZENAGEM"))}});
}

// Shared by shipping and reversal. It also loads the box's record, so nothing may use f() before
// it has returned true.
bool EstradaCaixa::cabecalho() {
    const QVariant nota = s.pedido(QStringLiteral("sq_nota_saida_devolucao"));
    // An order that returns goods to a supplier accepts just the boxes received with the invoice
    // being returned; other orders have no such invoice and skip the check.
    if (!nota.isNull()) {
        const double achou = num(db::valorUnico(QString::fromLatin1(db::kDataBase),
                                                QString::fromUtf8(sqlcaixa::kRecepcaoDevolucao),
                                                {{QStringLiteral("NOTA"), num(nota)},
                                                 {QStringLiteral("NUMERO"), l.caixa.numeroCaixa}}));
        if (achou <= 0) {
            recusa(SessaoDetalhe::tr("Esta etiqueta não pertence a Recepção Física da Nota Entrada "
                                     "que está sendo devolvida!"),
                   12);
            return false;
        }
    }
    if (num(s.pedido(QStringLiteral("fechado"))) == 0) {
        recusa(
            SessaoDetalhe::tr("Atenção o pedido não esta fechado, varifique o Cadastro do Pedido!"),
            14);
        return false;
    }
    lerFicha();
    // A box hanging on a rack must go with its whole rack, so it passes here only inside a
    // hook-rack block, where the rack's code was read and its boxes follow together.
    if (!blocoDoTipo(LeituraEmBloco::Tipo::Gancheira) && !f("id_gancheira").isNull()) {
        recusa(SessaoDetalhe::tr("Esta etiqueta pertence a uma gancheira, desmonte a mesma ou "
                                 "informe a etiqueta da gancheira!"),
               12);
        return false;
    }
    return true;
}

// Goes through the module's connection, so a row written between the opening of a transaction and
// its commit stands or falls with the booking it describes.
void EstradaCaixa::registraLog(const QVariant& item, const QString& texto, int liberacao,
                               const QString& usuario) {
    s.RegistraLogItemPedido(item, texto, liberacao, usuario);
}

}  // namespace

// --- shipping
// ----------------------------------------------------------------------------------------

namespace {

// The checks run from the box itself to the order's rules, and the booking comes last in
// decideEGrava. The order matters: product and weight fill the fields that the item search needs,
// the item search tells whether an exchange is necessary, and the criteria and limits need both
// the weight and the item.
void EstradaCaixa::expedir() {
    CaixaLida& c = l.caixa;
    if (!decodifica() || !cabecalho()) return;

    // Reading again means the loading goes on: an open stoppage of the load ends now.
    db::executar(QString::fromLatin1(db::kDataBase), QString::fromUtf8(sqlcaixa::kFechaParalisacao),
                 {{QStringLiteral("ROMANEIO"), num(s.SequencialRomaneio())}});

    // A true answer ends the reading here, before the quantity of the session or anything else of
    // the box is touched.
    if (destino.VerificaAnaliseLaboratorial(c.numeroCaixa,
                                            s.pedido(QStringLiteral("sequencial_pedido"))))
        return;

    // In a manual or weighed shipment the quantity already in the reading is kept. Otherwise it
    // comes from the label, and a layout without a quantity field, or a zero in it, counts as 1.
    // For a box in stock produtoEPeso replaces it later with the stock's quantity.
    if (!s.ExpedicaoManual && !s.ExpedicaoPesando) {
        s.leitura().quantidade = layoutcodigo::QuantidadeDoCodigo(c.etiqueta).value_or(1);
        if (s.leitura().quantidade <= 0) s.leitura().quantidade = 1;
    }
    // Never below 1: a manual or weighed reading right after a booking (which leaves 0) too.
    if (s.leitura().quantidade < 1) s.leitura().quantidade = 1;

    // Filled when the box has a shipped stock row and no unshipped one in this company. A box that
    // was reversed and is back in stock therefore does not stop here.
    if (!f("exp_data").isNull()) {
        // Separates a reader that fires twice from a real second attempt: a box booked 4 seconds
        // ago is refused silently, one booked 11 seconds ago with the order, load and time of its
        // shipment.
        if (num(f("exp_antigo")) == 1)
            recusa(SessaoDetalhe::tr("Este produto já foi expedido no Pedido: ") +
                       val::textoNumero(f("exp_numero_pedido")) +
                       SessaoDetalhe::tr(", Romaneio: ") + val::textoNumero(f("exp_romaneio")) +
                       SessaoDetalhe::tr(" em: ") +
                       f("exp_data").toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                       QStringLiteral("!"),
                   12);
        else
            recusaMuda();  // the same label read twice within ten seconds of its booking
        return;
    }
    // Catches bookings of the number on this order that the previous check leaves out, such as one
    // whose box also has an unshipped stock row.
    if (num(f("no_pedido")) > 0) {
        s.vErro = true;
        recusa(SessaoDetalhe::tr("Este produto já foi expedido no Pedido: ") +
                   val::textoNumero(s.pedido(QStringLiteral("sequencial_pedido"))) +
                   QStringLiteral(" !"),
               12);
        return;
    }

    // The ownership checks need a stock row; a box that is not in stock has no warehouse and goes
    // on to be judged by its label.
    if (!f("almox_caixa").isNull()) {
        const QString almox = val::textoNumero(f("almox_caixa"));
        const bool terceiro = num(f("terceiros")) == 1;
        const bool retorno = num(s.pedido(QStringLiteral("retorno_benef_terceiro"))) == 1;
        // Goods stored for a third party may leave only on an order whose category returns
        // processed goods to third parties.
        if (terceiro && !retorno) {
            recusa(
                SessaoDetalhe::tr("\r\rAtenção! Etiqueta pertence ao Almoxarifado de Terceiro ") +
                    almox +
                    SessaoDetalhe::tr(" Utilize Categoria de Pedido configurada como \"Retorno "
                                      "Beneficiamento para Terceiros\""),
                16);
            return;
        }
        // The reverse rule for such an order: the box must lie in the warehouse of precisely that
        // third party, so one owner's goods are not sent to another.
        if (retorno && num(f("almox_caixa")) !=
                           num(s.pedido(QStringLiteral("codigo_almoxarifado_terceiro")))) {
            // The warehouse may have no registered owner; the message then names the order's
            // customer.
            QString dono = texto(f("dono_almox"));
            if (dono.isEmpty()) dono = texto(s.pedido(QStringLiteral("cliente")));
            recusa(SessaoDetalhe::tr("\r\rNão é possível expedir esta etiqueta, pois a mesma não "
                                     "pertence ao \ralmoxarifado ") +
                       almox + SessaoDetalhe::tr(" do terceiro ") + dono,
                   16);
            return;
        }
        // The record looks in the warehouses of all companies, with this company's first, so a
        // foreign warehouse here means the box has no unshipped row in the station's own company.
        if (num(f("empresa_almox")) != num(s.CodigoEmpresa())) {
            recusa(SessaoDetalhe::tr("A caixa não pode ser expedida! Pertence ao Almoxarifado ") +
                       almox + SessaoDetalhe::tr(" da empresa ") +
                       val::textoNumero(f("empresa_almox")) + QStringLiteral(" !"),
                   10);
            return;
        }
    }

    // Once an order holds boxes booked from a storage-shipment file, further boxes must come from
    // a file too. ArquivoImportacao marks that the present reading is itself such an import.
    // estornar applies the same rule.
    if (num(pv("UTILIZA_REMESSA_ARMAZENAGEM")) == 1 && !s.ArquivoImportacao &&
        num(f("contem_caixas_lidas_pedido")) > 0) {
        recusa(SessaoDetalhe::tr("Não foi possivel expedir a caixa: ") + c.numeroCaixa +
                   SessaoDetalhe::tr(". Pois existem caixas expedidas pelo arquivo de remessa "
                                     "armazenagem. Utilize a opção importação de caixas !"),
               18);
        return;
    }

    // Opened afresh for this box: lote() reads from it until the end of the reading, including the
    // pallet check after the booking.
    s.Q_LoteEntrada->setParametro(QStringLiteral("numero_caixa"), c.numeroCaixa);
    s.Q_LoteEntrada->setParametro(QStringLiteral("codigo_empresa"), s.CodigoEmpresa());
    s.Q_LoteEntrada->abrir();
    // Narrower than a filled almox_caixa: it reflects the result of the query for this company.
    // The later steps choose between stock data and label data by this flag.
    c.emEstoque = s.Q_LoteEntrada->quantidade() > 0;
    if (c.emEstoque) {
        l.produto = umaLinha(QString::fromUtf8(sqlcaixa::kProduto),
                             {{QStringLiteral("CODIGO"), num(lote("codigo_produto"))}});
        // A product moved without labels should have no readable label of its own; a lot with
        // origin "E" is exempt from that rule.
        if (texto(lote("origem")) != QLatin1String("E") &&
            num(l.produto.value(QStringLiteral("produto_sem_etiqueta"))) == 1) {
            s.vErro = true;
            recusa(SessaoDetalhe::tr("Atenção! Operação não permitida, o produto ") +
                       val::textoNumero(l.produto.value(QStringLiteral("codigo_produto"))) +
                       QStringLiteral("-") + texto(l.produto.value(QStringLiteral("descricao"))) +
                       SessaoDetalhe::tr(" não está configurado para utilizar etiquetas!"),
                   18);
            return;
        }
    }
    const QString codigo = s.CodBarra.trimmed();
    // A carcass-quarter label that matches no stock row has to be weighed, so it is accepted only
    // in scale mode under this version of stock control.
    if (s.versaoControleEstoque() == 1 && !c.emEstoque && codigo.startsWith(QLatin1Char('R')) &&
        !s.tela.modo.modoBalanca) {
        recusa(SessaoDetalhe::tr("Para leitura de etiqueta de Rastreabilidade é necessário "
                                 "informar a opção Balança!"),
               14);
        return;
    }
    // Set before produtoEPeso, which compares it with "T" to decide whether the scale's weight
    // becomes the shipped weight and whether the chill-loss rule applies.
    s.leitura().origemOp = texto(lote("origem_op"));

    // An open return normally holds the box back. With EXPEDIR_COM_UMA_DEV_PENDENTE switched on,
    // one unfinished process is tolerated: a count of 1 passes and a count of 2 is refused.
    if (c.emEstoque && num(f("devolucao_aberta")) > 0 &&
        (num(pv("EXPEDIR_COM_UMA_DEV_PENDENTE")) == 0 || num(f("processos_devolucao")) > 1)) {
        recusa(SessaoDetalhe::tr("Operação não permitida! Esta etiqueta é de origem \"Devolução\" "
                                 "e a mesma encontra-se em aberto! É necessário concluir a "
                                 "Devolução para efetuar a saida desta etiqueta!"),
               20);
        return;
    }
    // The query has already weighed the customer's restriction, the product line and a release for
    // this order; a value here means that the restriction applies and nothing lifted it.
    if (!f("sif_restrito").isNull()) {
        recusa(SessaoDetalhe::tr("Não é permitido enviar produtos do SIF ") +
                   val::textoNumero(f("sif_restrito")) + SessaoDetalhe::tr(" para o cliente ") +
                   texto(s.pedido(QStringLiteral("cliente"))),
               20);
        return;
    }
    // permiti_expedir_sobra reads as 1 when the lot has no parameter row and as 0 when the row
    // leaves it empty, so a lot without parameters is not blocked.
    if (num(f("sobra_producao")) == 1 && num(f("permiti_expedir_sobra")) == 0) {
        recusa(SessaoDetalhe::tr("Não é possível expedir este produto, ele foi produzido como "
                                 "\"Sobra de Produção\", só pode ser lido na Entrada da Desossa!"),
               20);
        return;
    }
    // Read from the stricter column, which is 0 for a lot without parameters. It exempts a
    // leftover lot from the minimum percentage in limitesPeso, and that exemption needs an
    // explicit permission.
    c.permiteSobra = num(f("lote_permite_sobra")) == 1;
    s.leitura().produtoCompostoBalanca = num(f("produto_composto")) == 1;

    // Fills the product code, weight and quantity on which the remaining steps depend.
    if (!produtoEPeso()) return;
    // validade judges the expiry date that dataProducao works out, so the two cannot be swapped.
    if (!dataProducao() || !validade()) return;
    if (!localizaItem()) return;
    // These rules are given the box after its item is known; a false answer ends the reading
    // without any write.
    if (!estoque.Rodizio(c) || !estoque.Palletizacao(c)) return;
    if (!destino.ExigenciasDestino(c)) return;

    // Placed after the stock and destination rules so that the operator is not asked about an
    // exchange for a box that those rules refuse.
    if (!trocaProduto()) return;
    if (!destino.ContratoOrdemVenda(c)) return;
    if (!criteriosItem()) return;
    decideEGrava();
}

// limitesPeso returns 0 when it refused, 1 to go on, and 2 when its own dialog already booked or
// closed the item. With 1, a closed item needs a release and an open one goes through the range
// decision. The follow-up work runs once, after a successful write and outside its transaction.
void EstradaCaixa::decideEGrava() {
    for (int tentativa = 1;; ++tentativa) {
        l.itemMudou = false;
        const int limites = limitesPeso();
        bool gravado = limites == 2;
        if (limites == 1)
            gravado = num(l.item.value(QStringLiteral("expedido"))) == 1 ? itemFechado() : faixa();
        // Nothing changed underneath: the result is final. A refusal has already been reported by
        // the step that made it, so it just ends here.
        if (!l.itemMudou) {
            if (gravado) depoisDaGravacao();
            return;
        }
        // Another station booked on the item between this reading's decision and its booking.
        if (tentativa >= kTentativasItemAlterado) {
            recusa(SessaoDetalhe::tr("O item foi alterado por outra estação durante a leitura. "
                                     "Leia a caixa novamente."),
                   12);
            return;
        }
        // The new decision must start from the new figures, and the item may also have been closed
        // meanwhile, which sends the next round to itemFechado. With a limit of 3, the first two
        // conflicts lead here and the third is refused above.
        l.item = leItem(num(l.caixa.sequencialItemPedido));
        if (l.item.isEmpty()) {
            recusaMuda();
            return;
        }
    }
}

// Example for a weight item: ordered 1000 and maximum 1050 give 1050; ordered 1000 and maximum 980
// give 1000. A unit item ordered with 10 gives 10, since units have no tolerance here.
double EstradaCaixa::limiteDaDecisao() const {
    const double pedido = num(l.item.value(QStringLiteral("quantidade_pedido")));
    if (texto(l.item.value(QStringLiteral("tipo_unidade_medida"))) == QLatin1String("U"))
        return pedido;
    // The range decision books without asking up to the maximum, and below the ordered amount.
    return qMax(num(l.item.value(QStringLiteral("quantidade_maxima"))), pedido);
}

// A weight item grows by the weight of the box. For a unit item it depends on the product: a box
// of 12 pieces adds 12 when the shipped quantity is counted in pieces and 1 when it is counted in
// boxes.
double EstradaCaixa::acrescimoAoItem() const {
    if (texto(l.item.value(QStringLiteral("tipo_unidade_medida"))) != QLatin1String("U"))
        return s.leitura().peso;
    return num(l.item.value(QStringLiteral("apuracao_quantidade_expedida"))) == 1
               ? s.leitura().quantidade
               : 1;
}

// Takes product, quantity and stock data from one of three sources: the stock row, the label when
// the box is not in stock, or the product selected in the window when it moves without labels. The
// three branches meet again at codigoProduto, after which the weight is determined in common.
bool EstradaCaixa::produtoEPeso() {
    CaixaLida& c = l.caixa;
    // Taken from the product selected in the window, because a product without labels gives the
    // reading no code from which to find it.
    const bool semEtiqueta = num(prodDet("produto_sem_etiqueta")) == 1;
    c.produtoSemEtiqueta = semEtiqueta;
    const QString codigo = s.CodBarra.trimmed();
    if (!semEtiqueta && c.emEstoque) {
        if (num(lote("cancelado")) == 1) {
            recusa(SessaoDetalhe::tr("Esta etiqueta está cancelada no sistema. Será necessário "
                                     "fazer o reprocessamento desta caixa!"),
                   20);
            return false;
        }
        // A value of 0 or less means that no return warehouse is configured, so the comparison is
        // skipped.
        const double almoxDevolucao = num(pv("ALMOXARIFADO_DEVOLUCAO"));
        if (almoxDevolucao > 0 && num(lote("codigo_almoxarifado")) == almoxDevolucao &&
            num(s.parametroVenda(QStringLiteral("devolucao"))) == 1) {
            recusa(
                SessaoDetalhe::tr(
                    "Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: \"") +
                    texto(s.parametroVenda(QStringLiteral("descricao"))) + QStringLiteral("\".") +
                    QStringLiteral("\r") +
                    SessaoDetalhe::tr("É Necessário Finalizar o Controle de Qualidade para "
                                      "Transferir esta Etiqueta para o Almoxarifado de Produção!"),
                18);
            return false;
        }
        if (num(lote("bloqueado")) == 1) {
            // The text with sector and reason comes from the latest block-history row; a box
            // marked as blocked without such a row gets the general message.
            QString m = texto(f("mensagem_bloqueio"));
            if (m.isEmpty())
                m = SessaoDetalhe::tr(
                    "Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio "
                    "Produção! Verifique!");
            recusa(m, 20);
            return false;
        }
        // Replaces the quantity taken from the label. A product counted in pieces uses the stock's
        // quantity, with at least 1: a stock row with 0 gives 1 and one with 12 gives 12.
        s.leitura().quantidade =
            num(l.produto.value(QStringLiteral("apuracao_quantidade_expedida"))) == 1
                ? qMax(num(lote("quantidade")), 1.0)
                : 1.0;
        // Kept in the box because the booking later needs the lot's id to write the shipped weight
        // and to free the shelf.
        c.idLoteEntrada = lote("id_lote_entrada");
        c.idParametroLote = lote("id_parametro_lote");
        c.numeroLote = texto(lote("numero_lote"));
        c.codigoAlmoxarifado = num(lote("codigo_almoxarifado"));
        c.taraTotal = num(lote("tara_total"));
        if (!estoque.Prateleira(c)) return false;
    } else if (!semEtiqueta) {
        // The stock knows nothing of the box, so its product is found through the EAN digits that
        // the layout places in the label.
        const QString ean =
            layoutcodigo::TextoCampo(c.etiqueta, QString::fromLatin1(layoutcodigo::kEan13))
                .trimmed();
        QVariant codigoProduto;
        // Without EAN digits there is nothing to search for; codigoProduto stays null and the box
        // is refused just below.
        if (!ean.isEmpty())
            codigoProduto = db::valorUnico(QString::fromLatin1(db::kDataBase),
                                           QString::fromUtf8(sqlcaixa::kProdutoEan),
                                           {{QStringLiteral("EMPRESA"), num(s.CodigoEmpresa())},
                                            {QStringLiteral("EAN"), ean}});
        if (codigoProduto.isNull()) {
            recusa(
                SessaoDetalhe::tr("É necessário informar o Código EAN no Cadastro de Produtos !"),
                18);
            return false;
        }
        // A box outside the stock that has an earlier reversal is not new: the operator is told
        // when and by whom it was reversed, and it does not enter through its label.
        if (!f("data_estorno").isNull()) {
            recusa(
                SessaoDetalhe::tr("Caixa Estornada no dia ") +
                    f("data_estorno").toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                    SessaoDetalhe::tr(" por ") + texto(f("usuario_estorno")),
                14);
            return false;
        }
        // Read by the product found, since the lookup by EAN returns just the code and the weight
        // and validity rules need the rest of the row.
        l.produto = umaLinha(QString::fromUtf8(sqlcaixa::kProduto),
                             {{QStringLiteral("CODIGO"), num(codigoProduto)}});
        if (l.produto.isEmpty()) {
            recusa(SessaoDetalhe::tr("Código do produto inválido !"), 28);
            return false;
        }
        // A labelled box that is not in stock passes in scale mode, or when its product may go on
        // the hanging rail or moves without labels; otherwise its absence from stock is an error.
        if (!s.tela.modo.modoBalanca &&
            num(l.produto.value(QStringLiteral("permite_tendal"))) == 0 &&
            num(l.produto.value(QStringLiteral("produto_sem_etiqueta"))) == 0) {
            recusa(SessaoDetalhe::tr("Etiqueta não Localizada no Estoque!"), 21);
            return false;
        }
        c.numeroLote.clear();
    } else {
        l.produto = umaLinha(QString::fromUtf8(sqlcaixa::kProduto),
                             {{QStringLiteral("CODIGO"), num(prodDet("codigo_produto"))}});
    }
    // Common to the three branches: the item search, the validity check and the booking read the
    // product from these fields and not from l.produto.
    c.codigoProduto = num(l.produto.value(QStringLiteral("codigo_produto")));
    c.sequencialProduto = num(l.produto.value(QStringLiteral("sequencial_produto")));
    c.diasValidade = int(num(l.produto.value(QStringLiteral("dias_validade"))));
    if (!pesoDaLeitura()) return false;
    // Chill loss is worked out from a weighing at shipping, so a hanging-rail quarter with an "R"
    // label cannot be shipped from its stored weight when that option is in use.
    if (s.config().utiliza_quebra_frio == 1 && s.versaoControleEstoque() == 1 &&
        !s.tela.modo.modoBalanca && s.leitura().origemOp == QLatin1String("T") &&
        codigo.startsWith(QLatin1Char('R'))) {
        recusa(
            SessaoDetalhe::tr(
                "É Necessário informar o Modo de Embarque Balança, para Utilizar a Quebra Frio!"),
            14);
        return false;
    }
    return true;
}

// Decides the net weight with which the box is booked. Within a block the weight is already in the
// reading and is left as it is, except for a cover without label, which is treated like a single
// box here.
bool EstradaCaixa::pesoDaLeitura() {
    CaixaLida& c = l.caixa;
    const bool emBloco = lendoEmBloco() && !blocoDoTipo(LeituraEmBloco::Tipo::CapoteSemEtiqueta);
    // A hanging-rail box is weighed at shipping: the scale's weight becomes its shipped weight. It
    // is written with the booking (reads first, writes last); a reading without a scale weight
    // (the manual entry) keeps the shipped weight the box has.
    if (c.emEstoque && s.leitura().origemOp == QLatin1String("T") &&
        s.config().v_confirma_peso_expedicao == 1 && !leituraPallet() &&
        s.peso_liquido_estabilizado > 0)
        c.pesoExpedidoBalanca = s.peso_liquido_estabilizado;
    // Overwrites the weight of the session's reading, so nothing from the previous box can remain
    // in it.
    if (!emBloco) {
        if (c.emEstoque) {
            // The order of preference is the scale's weight, then the shipped weight already
            // stored, then the stock weight. With no scale weight, a stored shipped weight of 82.4
            // and a stock weight of 84.0, the box goes with 82.4. A cover without label skips the
            // first two and uses the stock weight.
            const double expedido =
                c.pesoExpedidoBalanca > 0 ? c.pesoExpedidoBalanca : num(lote("peso_expedido"));
            s.leitura().peso =
                (expedido > 0 && !blocoDoTipo(LeituraEmBloco::Tipo::CapoteSemEtiqueta))
                    ? expedido
                    : num(lote("peso"));
        } else {
            // A product without labels depends on the scale. For a labelled box outside the stock,
            // 0 is a temporary value that the label's weight replaces further down.
            s.leitura().peso = c.produtoSemEtiqueta ? s.peso_liquido_estabilizado : 0;
        }
    }
    // For these readings the weight is final and no gross weight is derived; a unit item may go
    // without any weight.
    if (c.produtoSemEtiqueta || emBloco) {
        c.peso = s.leitura().peso;
        // A product without labels is booked with the scale's weight: none, no booking (weight
        // items).
        if (!emBloco && s.leitura().peso <= 0 &&
            texto(s.item(QStringLiteral("tipo_unidade_medida"))) != QLatin1String("U")) {
            recusa(SessaoDetalhe::tr("Peso do produto deve ser maior que zero !"), 26);
            return false;
        }
        return true;
    }
    if (c.emEstoque) {
        // The stored weight is net, so the gross is rebuilt with the lot's total tare: 25.0 plus
        // 0.8 gives 25.8. limitesPeso compares this value when the product's limit is set on gross
        // weight.
        s.leitura().pesoBruto = s.leitura().peso + c.taraTotal;
        c.pesoBruto = s.leitura().pesoBruto;
        c.peso = s.leitura().peso;
        if (s.leitura().peso <= 0) {
            recusa(SessaoDetalhe::tr("Peso do produto deve ser maior que zero !"), 26);
            return false;
        }
        return true;
    }
    // A box not in stock: the weight printed in its label.
    const std::optional<double> p = layoutcodigo::PesoDoCodigo(c.etiqueta);
    // No value means that the weight could not be read from the label; a readable zero is a
    // different mistake and has its own message below.
    if (!p) {
        recusa(SessaoDetalhe::tr("Peso do produto inválido !"), 28);
        return false;
    }
    if (*p <= 0) {
        recusa(SessaoDetalhe::tr("Peso do produto deve ser maior que zero !"), 26);
        return false;
    }
    // The label carries a single weight, so net and gross start equal; limitesPeso adds the
    // session's tare when it needs the gross of a box outside the stock.
    s.leitura().peso = c.peso = *p;
    s.leitura().pesoBruto = c.pesoBruto = *p;
    return true;
}

// Sets the production date from the best source available, and then the expiry date, which depends
// on it.
bool EstradaCaixa::dataProducao() {
    CaixaLida& c = l.caixa;
    if (c.emEstoque) {
        // The date printed on the label takes precedence over the recorded production date, so the
        // check agrees with what can be read on the box.
        const QVariant impressa = lote("data_impressa");
        c.dataProducao = (impressa.isNull() ? lote("data_producao") : impressa).toDateTime();
    } else if (!c.produtoSemEtiqueta) {
        const layoutcodigo::DataCodigo d = layoutcodigo::DataProducaoDoCodigo(c.etiqueta);
        // A layout without a date field is acceptable and falls back to today; a layout that has
        // the field but yields no real date is a bad reading and is refused.
        if (d.temCampo) {
            if (!d.data.isValid()) {
                recusa(SessaoDetalhe::tr("Data inválida !"), 28);
                return false;
            }
            c.dataProducao = QDateTime(d.data, QTime(0, 0));
        } else {
            // The server's date, not the station's clock, so that stations with different clocks
            // book the same day.
            c.dataProducao = QDateTime(DataHoraServidor().date(), QTime(0, 0));
        }
    } else {
        c.dataProducao = QDateTime(DataHoraServidor().date(), QTime(0, 0));
    }
    // A date entered in the traceability panel replaces whichever source was used above. It has to
    // come before the expiry calculation so that the calculation uses it.
    if (s.tela.rastreabilidade.dataProducaoHabilitada &&
        s.tela.rastreabilidade.dataProducao.isValid())
        c.dataProducao = QDateTime(s.tela.rastreabilidade.dataProducao, QTime(0, 0));
    // The stock's own expiry date wins when there is one. Otherwise it is calculated: a box
    // produced on day 10 with 30 days of validity expires on day 40.
    const QVariant validade = c.emEstoque ? lote("data_validade") : QVariant();
    c.dataValidade =
        validade.isNull() ? c.dataProducao.addDays(c.diasValidade) : validade.toDateTime();
    return true;
}

// Applies only when the sales parameter turns the lock on. It requires that at least
// LIMITE_DIAS_ENTREGA days of validity remain.
bool EstradaCaixa::validade() {
    const CaixaLida& c = l.caixa;
    if (num(pv("TRAVA_DATA_VALIDADE_EXPEDICAO")) != 1) return true;
    // With the lock on, a product without validity days cannot be judged, so it is refused instead
    // of being let through.
    if (c.diasValidade < 1) {
        recusa(SessaoDetalhe::tr("Produto não possui dias de validade!"), 25);
        return false;
    }
    const int limite = int(num(pv("LIMITE_DIAS_ENTREGA")));
    const QDate hoje = QDate::currentDate();
    // With a limit of 10 days, a box expiring in 8 days is late, because 10 days before its expiry
    // was 2 days ago; one expiring in exactly 10 days still passes. Products whose whole validity
    // is shorter than the limit are exempt, since they could never satisfy it.
    if (c.diasValidade >= limite && c.dataValidade.date().addDays(-limite) < hoje) {
        const bool liberado =
            num(db::valorUnico(
                QString::fromLatin1(db::kDataBase), QString::fromUtf8(sqlcaixa::kLiberacaoVencidos),
                {{QStringLiteral("PEDIDO"), num(s.pedido(QStringLiteral("sequencial_pedido")))},
                 {QStringLiteral("PRODUTO"), c.sequencialProduto}})) == 1;
        if (liberado) return true;
        recusa(SessaoDetalhe::tr("Data Validade ") + dataBr(c.dataValidade) +
                   SessaoDetalhe::tr(" atingiu o prazo de entrega ") +
                   hoje.addDays(limite).toString(QStringLiteral("dd/MM/yyyy")) +
                   QStringLiteral(" !"),
               17);
        return false;
    }
    return true;
}

}  // namespace

namespace {

// Chooses the order item on which the box will be booked. An item of the same product or of one it
// may replace is preferred; failing that, the current item is taken provisionally and trocaProduto
// must get the operator's consent.
bool EstradaCaixa::localizaItem() {
    CaixaLida& c = l.caixa;
    if (s.Q_Itens->ativo() && s.Q_Itens->quantidade() > 0 &&
        num(s.item(QStringLiteral("composicao"))) > 0) {
        recusa(SessaoDetalhe::tr(
                   "A expedição de itens de composição ainda não está disponível nesta estação."),
               20);
        return false;
    }
    // The item on which the operator stands. It is null when the item query is not open, and then
    // only the search in the order can supply an item.
    const QVariant atual =
        s.Q_Itens->ativo() ? s.item(QStringLiteral("sequencial_item_pedido")) : QVariant();
    // The rows come with open items first and the box's own product before replacements, so the
    // first one is the natural choice.
    db::Query q(QString::fromLatin1(db::kDataBase),
                QString::fromUtf8(sqlcaixa::kLocalizaSimilares));
    q.bind(QStringLiteral("PEDIDO"), num(s.pedido(QStringLiteral("sequencial_pedido"))));
    q.bind(QStringLiteral("CODIGO"), c.codigoProduto);
    q.exec();
    QList<double> itens;
    while (q.next()) itens << q.value(0).toDouble();
    QVariant achado;
    if (!itens.isEmpty()) {
        // Tells trocaProduto that the order itself allows this product, so no question is needed.
        c.itemDeSimilares = true;
        // The current item while it has something left to ship, else the first open one.
        const bool atualServe = !atual.isNull() && itens.contains(num(atual)) &&
                                num(s.item(QStringLiteral("restante"))) > 0;
        // Keeps the operator's item when it fits. If items 7 and 9 both take the product, the
        // operator stands on 9 and 9 still has something left, the box goes to 9; once 9 is
        // complete, it goes to the first of the list.
        achado = atualServe ? QVariant(num(atual)) : QVariant(itens.first());
    } else {
        achado = atual;  // not in the order: the current item, if the operator exchanges products
    }
    // Reached when the order has no item for the product and no item is selected either, so there
    // is nothing to exchange it against.
    if (achado.isNull()) {
        recusa(SessaoDetalhe::tr("Este produto não pertence a este Pedido !"), 20);
        return false;
    }
    c.sequencialItemPedido = achado;
    l.item = leItem(num(achado));
    return !l.item.isEmpty();
}

// Does nothing when localizaItem found a proper item. Otherwise the box's product would be booked
// on an item ordered for another one, which the operator has to confirm.
bool EstradaCaixa::trocaProduto() {
    CaixaLida& c = l.caixa;
    if (c.itemDeSimilares) return true;
    if (!perguntasExpedicao().PerguntaTroca()) {
        recusaMuda();
        return false;
    }
    const double produtoItem = num(l.item.value(QStringLiteral("codigo_produto_item")));
    // Choosing from the list of substitutes is asked for single boxes; when several labels or a
    // pallet are read, the answer to the first question is enough, so the window does not open for
    // each box.
    if (!leituraMultipla() && !leituraPallet()) {
        TF_PesquisaGlobal pesquisa;
        pesquisa.setWindowTitle(SessaoDetalhe::tr("Produtos Substitutos"));
        // The item's product is converted to an integer before it enters the text, so it can add
        // nothing but digits to the statement. :wordsearch is left for the search window to fill.
        pesquisa.Query =
            QStringLiteral(
                "select px.codigo_produto as \"Produto\", px.descricao as \"Descricao\""
                "  from vorta_ven.grupo_produto g"
                "  join vorta_ven.produto pi on pi.sequencial_produto = g.sequencial_produto"
                "  join vorta_ven.produto px on px.sequencial_produto = g.produto_substituido"
                " where pi.codigo_produto = %1"
                "   and upper(px.descricao) like upper(:wordsearch)"
                " order by px.codigo_produto")
                .arg(qint64(produtoItem));
        // A null result means that the window was closed without a choice, which counts as giving
        // up the box.
        const QVariant escolhido = pesquisa.Open();
        if (escolhido.isNull()) {
            recusaMuda();
            return false;
        }
        // The choice confirms the box in the operator's hand and does not select another: when it
        // differs from the product read, the box is refused.
        if (num(escolhido) != c.codigoProduto) {
            perguntasExpedicao().PerguntaDiferenca();
            recusaMuda();
            return false;
        }
    }
    // From here on registra adds a log row that names both the ordered and the shipped product.
    c.trocaProduto = true;
    c.produtoTroca = produtoItem;
    return true;
}

// Checks what was fixed on the item when the order was taken. It also loads l.criterio, whose
// minimum weight limitesPeso reads again, so it has to run before that step.
bool EstradaCaixa::criteriosItem() {
    const CaixaLida& c = l.caixa;
    l.criterio = umaLinha(QString::fromUtf8(sqlcaixa::kItemCriterio),
                          {{QStringLiteral("ITEM"), num(c.sequencialItemPedido)}});
    // Items that still refer to a production-order table use a criterion this chain does not
    // evaluate, so they are refused instead of being shipped unchecked.
    if (!l.criterio.value(QStringLiteral("id_tabela_pcp")).isNull()) {
        recusa(SessaoDetalhe::tr(
                   "Critério de expedição usado no item é obsoleto! (Ordem de Produção)"),
               26);
        return false;
    }
    // Zero means that the order sets no minimum. The comparison is made per box and not on the
    // item's total.
    const double minimo = num(l.criterio.value(QStringLiteral("peso_minimo_expedicao")));
    if (minimo > 0 && s.leitura().peso < minimo) {
        recusa(SessaoDetalhe::tr("Peso(") + formata(s.leitura().peso, QStringLiteral("0.000")) +
                   SessaoDetalhe::tr(") inferior ao Peso Mínimo(") +
                   formata(minimo, QStringLiteral("0.000")) +
                   SessaoDetalhe::tr(") especificado no Pedido!"),
               25);
        return false;
    }
    // Despite its column name, the value is compared with the production date: it is the earliest
    // production day the order accepts. faixa applies the same rule to the item row it holds.
    const QVariant fixada = l.criterio.value(QStringLiteral("data_validade"));
    if (!fixada.isNull() && c.dataProducao.date() < fixada.toDate()) {
        recusa(SessaoDetalhe::tr("Data de Produção(") + dataBr(c.dataProducao) +
                   SessaoDetalhe::tr(") da Etiqueta não permitida !") + QStringLiteral("\r") +
                   SessaoDetalhe::tr("Foi fixado no Pedido datas à partir de ") +
                   dataBr(fixada.toDateTime()),
               25);
        return false;
    }
    return estoque.CriteriosExpedicao(c);
}

// Whether the new shipped amount of the found item reaches what was ordered.
bool atingePedido(const QVariantMap& item, double peso, double xquantidade) {
    // Uses the same count as acrescimoAoItem. With 480 shipped of 500 ordered, a box of 25 makes
    // 505, so the item is reached and will be closed; a box of 15 makes 495 and leaves it open.
    const bool unidade =
        texto(item.value(QStringLiteral("tipo_unidade_medida"))) == QLatin1String("U");
    const double q = unidade ? (num(item.value(QStringLiteral("apuracao_quantidade_expedida"))) == 1
                                    ? xquantidade
                                    : 1)
                             : peso;
    return num(item.value(QStringLiteral("pesado"))) + q >=
           num(item.value(QStringLiteral("quantidade_pedido")));
}

// Goes from hard limits, which refuse at once, to the configurable maximum, which lets the
// operator decide. Vehicle capacity is checked last, once the weight itself has been accepted.
int EstradaCaixa::limitesPeso() {
    const CaixaLida& c = l.caixa;
    const double x = s.leitura().quantidade > 0 ? s.leitura().quantidade : 1;
    // The registered gross weight of one unit times the quantity: 20 kg times 2 gives an expected
    // 40 kg, the base of the three percentages below.
    const double esperado = num(l.produto.value(QStringLiteral("peso_bruto"))) * x;
    const QString rodape =
        QStringLiteral(".") + QStringLiteral("\r") +
        SessaoDetalhe::tr(
            "Verifique Cadastro de Produtos aba \"Geral\" - \"Expedição\", ou o Percentual de "
            "Tolerância nos Parâmetros de Vendas, aba \"Expedição\"");
    // A product with its own weight limits is judged by those, and the general minimum of the
    // sales parameters is then left out.
    const bool validaProprio = num(l.produto.value(QStringLiteral("validar_limite_peso"))) == 1;
    if (!validaProprio && num(pv("UTILIZA_PESO_MINIMO")) == 1) {
        const double minimoItem = num(l.criterio.value(QStringLiteral("peso_minimo_expedicao")));
        if (minimoItem > 0 && s.leitura().peso < minimoItem) {
            recusa(SessaoDetalhe::tr("O PESO MÍNIMO PARA ESTE PRODUTO É ") +
                       formata(minimoItem, QStringLiteral("0.00")) + SessaoDetalhe::tr(" KG!"),
                   18);
            return 0;
        }
    }
    if (validaProprio) {
        const bool liquido =
            texto(l.produto.value(QStringLiteral("tipo_limite_peso"))) == QLatin1String("L");
        // For a gross limit, a box in stock uses the gross weight rebuilt from the lot's tare,
        // while a box outside the stock adds the session's tare to its net weight.
        const double comparado =
            liquido ? s.leitura().peso
                    : (c.emEstoque ? s.leitura().pesoBruto : s.leitura().peso + s.valorTara);
        const QString tipo = liquido ? SessaoDetalhe::tr("Produto com Peso Liquido ")
                                     : SessaoDetalhe::tr("Produto com Peso Bruto ");
        // Either limit may be missing from the product's registration; a null one is not checked.
        // A weight equal to a limit is accepted.
        const QVariant maximo = l.produto.value(QStringLiteral("peso_exped_maximo"));
        const QVariant minimo = l.produto.value(QStringLiteral("peso_exped_minimo"));
        if (!maximo.isNull() && comparado > num(maximo)) {
            recusa(tipo + SessaoDetalhe::tr("acima do limite de ") +
                       formata(num(maximo), QStringLiteral("0.00")) + SessaoDetalhe::tr(" KG ") +
                       QStringLiteral("\r\n") +
                       SessaoDetalhe::tr("estipulado no cadastro de produtos!"),
                   18);
            return 0;
        }
        if (!minimo.isNull() && comparado < num(minimo)) {
            recusa(tipo + SessaoDetalhe::tr("abaixo do limite de ") +
                       formata(num(minimo), QStringLiteral("0.00")) + SessaoDetalhe::tr(" KG ") +
                       QStringLiteral("\r\n") +
                       SessaoDetalhe::tr("estipulado no cadastro de produtos!"),
                   18);
            return 0;
        }
    }
    // Percentages of the sales parameters around the product's expected weight; a percentage
    // that is not configured sets no limit.
    if (esperado > 0) {
        const QVariant pLimite = pv("PESO_LIMITE_EXPEDICAO"), pMinimo = pv("PESO_MINIMO_EXPEDICAO"),
                       pMaximo = pv("PESO_MAXIMO_EXPEDICAO");
        if (!pLimite.isNull()) {
            // A tolerance above the expected weight: with 40 kg expected and a parameter of 10,
            // the limit is 44 kg. The tiny margin in the comparison keeps a box of exactly 44 kg
            // from failing through floating-point rounding.
            const double h = (num(pLimite) / 100.0 + 1) * esperado;
            if (s.leitura().peso > h + 1e-9) {
                recusa(SessaoDetalhe::tr("PESO INVÁLIDO !\rAcima do Limite de ") +
                           formata(h, QStringLiteral("0.00")) + rodape,
                       19);
                return 0;
            }
        }
        if (!pMinimo.isNull() && !c.permiteSobra) {
            // Here the parameter is a share of the expected weight, not a deduction from it: 90
            // with 40 kg expected gives a minimum of 36 kg.
            const double m = num(pMinimo) / 100.0 * esperado;
            if (s.leitura().peso < m - 1e-9) {
                recusa(SessaoDetalhe::tr("PESO INVÁLIDO !\rAbaixo do Limite de ") +
                           formata(m, QStringLiteral("0.00")) + rodape,
                       19);
                return 0;
            }
        }
        // A closed item is left out because itemFechado will ask the operator about it anyway.
        // Unlike the two limits above, exceeding this one is not final.
        if (!pMaximo.isNull() && num(l.item.value(QStringLiteral("expedido"))) == 0) {
            const double a = (num(pMaximo) / 100.0 + 1) * esperado;
            if (s.leitura().peso > a + 1e-9) {
                // The question window takes the code and the item's figures from this context, so
                // it has to be set before the question is asked.
                DefineContextoMensagem(s.CodBarra.trimmed(), QStringLiteral("0.00"),
                                       num(l.item.value(QStringLiteral("quantidade_pedido"))),
                                       num(l.item.value(QStringLiteral("pesado"))),
                                       num(l.item.value(QStringLiteral("quantidade_minima"))),
                                       num(l.item.value(QStringLiteral("quantidade_maxima"))));
                // The parameter decides whether the window offers the choice that closes the item
                // without taking the box.
                const int r = perguntasExpedicao().PerguntaPeso(
                    num(pv("EXIBE_OPCAO_NAO_ACEITA_ENCERRA")) == 1);
                const QString produto = val::textoNumero(c.codigoProduto);
                const QString pedido =
                    val::textoNumero(l.item.value(QStringLiteral("numero_pedido")));
                // The item is closed and the box stays behind. Vehicle capacity is not checked,
                // since nothing is loaded.
                if (r == 1) {
                    if (!registra(false, true,
                                  {comValores(
                                      QStringLiteral("(ENCERRAMENTO) - PRODUTO : %S - PEDIDO : %S"),
                                      {produto, pedido})}))
                        return 0;
                    s.gravou = false;
                    return 2;
                }
                // The box is taken although it is outside the range. This path does not pass
                // through the range decision, so atingePedido determines here whether the item is
                // closed as well, and the log keeps the expected and the actual weight.
                if (r == 3) {
                    if (!capacidadeVeiculo()) return 0;
                    if (!registra(true,
                                  atingePedido(l.item, s.leitura().peso, s.leitura().quantidade),
                                  {comValores(
                                      QStringLiteral("(PESO FORA DA FAIXA) - PRODUTO : %S - PEDIDO "
                                                     ": %S - PESO_MEDIO : %S - PESO : %S"),
                                      {produto, pedido, formata(esperado, QStringLiteral("0.000")),
                                       formata(s.leitura().peso, QStringLiteral("0.000"))})}))
                        return 0;
                    return 2;
                }
                recusaMuda();
                return 0;
            }
        }
    }
    return capacidadeVeiculo() ? 1 : 0;
}

// Runs when the station validates the load's capacity. A missing weighbridge record or a zero tare
// refuses the box, because without them the vehicle's figures mean nothing.
bool EstradaCaixa::capacidadeVeiculo() {
    if (!s.utilizaValidacaoCapacidadeCarga()) return true;
    // Opened again for each box: other stations may be loading the same vehicle, so an earlier
    // total could be too low.
    s.Q_DadosVeiculo->setParametro(QStringLiteral("SEQUENCIAL_ROMANEIO"), s.SequencialRomaneio());
    s.Q_DadosVeiculo->abrir();
    if (s.Q_DadosVeiculo->quantidade() == 0 ||
        linha(s.Q_DadosVeiculo, QStringLiteral("id_pesagem")).isNull()) {
        recusa(
            SessaoDetalhe::tr(
                "ATENÇÃO! Pesagem Balanção não foi informado no Romaneio !\rPor favor verifique."),
            28);
        return false;
    }
    if (num(linha(s.Q_DadosVeiculo, QStringLiteral("tara_kg"))) == 0) {
        recusa(SessaoDetalhe::tr(
                   "ATENÇÃO! A Tara do Veículo está com valor igual a Zero!\rPor favor verifique."),
               28);
        return false;
    }
    const double capacidade = num(linha(s.Q_DadosVeiculo, QStringLiteral("capacidade_carga")));
    const double carregado = num(linha(s.Q_DadosVeiculo, QStringLiteral("carregado_carga")));
    const double tolerancia = num(pv("PERCENTUAL_TOLERANCIA_CARGA"));
    // With a capacity of 10000 kg and a tolerance of 2 percent, the limit is 10200 kg. At 10150 kg
    // loaded, a box of 40 kg passes and one of 60 kg needs a release.
    if (carregado + s.leitura().peso <= capacidade * (1 + tolerancia / 100.0)) return true;
    const bool liberada =
        db::valorUnico(QString::fromLatin1(db::kDataBase),
                       QString::fromUtf8(sqlcaixa::kDadosVeiculoCarga),
                       {{QStringLiteral("ROMANEIO"), num(s.SequencialRomaneio())}})
            .toBool();
    if (liberada) return true;
    // Both are needed: the operator's answer 3 and a successful release through the session's
    // hook. Without an installed hook the box is refused.
    if (perguntasExpedicao().PerguntaCargaMaxima() == 3 && s.LiberaCargaMaxima &&
        s.LiberaCargaMaxima())
        return true;
    recusaMuda();
    return false;
}

// Reads the found item's row again; false (refused) when its order is blocked by the taxpayer
// consultation, in the refused situation given ('F' invoiced, 'C' cancelled) or, with billing
// form "P", already released for invoicing.
bool EstradaCaixa::pedidoAceita(char situacaoRecusada) {
    // The order may have been invoiced or cancelled on another machine while dialogs were open, so
    // its state is read again shortly before the write.
    l.item = leItem(num(l.caixa.sequencialItemPedido));
    if (texto(l.item.value(QStringLiteral("situacao_sefaz_expedicao"))) == QLatin1String("B")) {
        recusa(SessaoDetalhe::tr(
                   "Cliente com Restrição na Sefaz! Não é possível expedir este pedido!"),
               14);
        return false;
    }
    // The caller chooses the state: itemFechado asks about "F" and registra about "C", so the
    // release of a closed item passes through both checks.
    if (texto(l.item.value(QStringLiteral("situacao_pedido"))) ==
        QString(QLatin1Char(situacaoRecusada))) {
        recusa(situacaoRecusada == 'F'
                   ? SessaoDetalhe::tr("Pedido Faturado. Impossível expedir !")
                   : SessaoDetalhe::tr("Pedido Cancelado. Impossível expedir !"),
               28);
        return false;
    }
    // With this form of billing, an order released for invoicing must first be put back into
    // shipping; an imported file is exempt.
    if (s.config().v_forma_faturamento == QLatin1String("P") && !s.ArquivoImportacao &&
        num(l.item.value(QStringLiteral("pedido_expedido"))) == 1) {
        recusa(SessaoDetalhe::tr("O Pedido ") +
                   val::textoNumero(l.item.value(QStringLiteral("numero_pedido"))) +
                   SessaoDetalhe::tr(" foi liberado para faturamento.") + QStringLiteral("\r\n") +
                   SessaoDetalhe::tr(
                       "Será necessário voltar o pedido para expedição antes de expedir!"),
               20);
        return false;
    }
    return true;
}

// A box for an item that is already closed needs the operator's wish and an authorised user. An
// import runs unattended and gets neither question nor login.
bool EstradaCaixa::itemFechado() {
    if (!s.ArquivoImportacao && !perguntasExpedicao().PerguntaLiberacao()) {
        recusaMuda();
        return false;
    }
    // Placed before the login so that nobody is asked for a password for an order that could not
    // be shipped anyway.
    if (!pedidoAceita('F')) return false;
    if (s.ArquivoImportacao) return registra(true, true, {});
    TF_Verifica_Senha senha;
    senha.encerra_item = false;
    interacao().exibirModal(senha);
    // Conectou says that the login succeeded; whether that user may release items is a separate
    // question, asked next.
    if (!senha.Conectou) {
        recusaMuda();
        return false;
    }
    if (!senha.Usuario_Liberado()) {
        interacao().mensagem(
            SessaoDetalhe::tr("Usuário não tem permissão para executar essa operação!"),
            TipoMensagem::Erro);
        recusaMuda();
        return false;
    }
    // Set before registra, which signs the release row with this user and not with the one logged
    // in at the station.
    l.usuarioLiberacao = senha.Usuario;
    // The item is sent as closed again, so the extra box does not reopen it. The text goes in the
    // second list, which is written with release flag 1.
    return registra(
        true, true, {},
        {comValores(QStringLiteral("(LIBERACAO) - PRODUTO : %S - PEDIDO : %S"),
                    {val::textoNumero(l.caixa.codigoProduto),
                     val::textoNumero(l.item.value(QStringLiteral("numero_pedido")))})});
}

// Decides by the item's new total whether the box is booked and whether the item is closed. Take a
// weight item with 1000 ordered, a minimum of 950 and a maximum of 1050: 925 is booked and left
// open, 960 asks whether to close, 1010 is booked and closed, and 1060 goes to the limit question.
bool EstradaCaixa::faixa() {
    const CaixaLida& c = l.caixa;
    const QVariant fixada = l.item.value(QStringLiteral("data_validade"));
    if (!fixada.isNull() && fixada.toDate() > c.dataProducao.date()) {
        recusa(SessaoDetalhe::tr("Data produção deve ser igual ou maior que %s !")
                   .replace(QLatin1String("%s"), dataBr(fixada.toDateTime())),
               20);
        return false;
    }
    const double pedido = num(l.item.value(QStringLiteral("quantidade_pedido")));
    const double minima = num(l.item.value(QStringLiteral("quantidade_minima")));
    const double maxima = num(l.item.value(QStringLiteral("quantidade_maxima")));
    const double pesado = num(l.item.value(QStringLiteral("pesado")));
    const bool unidade =
        texto(l.item.value(QStringLiteral("tipo_unidade_medida"))) == QLatin1String("U");
    // Set before either branch, since both can end in a question that shows these figures.
    DefineContextoMensagem(s.CodBarra.trimmed(), QStringLiteral("0.00"), pedido, pesado, minima,
                           maxima);
    if (!unidade) {
        const double novo = pesado + s.leitura().peso;
        // Below the minimum the item clearly expects more boxes, so nothing is asked.
        if (novo < minima) return registra(true, false, {});
        if (novo >= pedido && novo <= maxima) return registra(true, true, {});
        // Enough to satisfy the order but less than was asked for: the box is booked whatever the
        // answer, and the answer only settles whether the item is closed.
        if (novo >= minima && novo < pedido)
            return registra(true, perguntasExpedicao().PerguntaEncerrar(), {});
    } else {
        const double q = num(l.item.value(QStringLiteral("apuracao_quantidade_expedida"))) == 1
                             ? s.leitura().quantidade
                             : 1;
        const double novo = pesado + q;
        // Units have no tolerance. With 10 ordered, going from 8 to 9 books and leaves the item
        // open, 10 books and closes it, and 11 falls through to the question.
        if (novo <= pedido) return registra(true, novo >= pedido, {});
    }
    // Above what the item may take.
    const int r = perguntasExpedicao().PerguntaLimite(!unidade);
    // The operator leaves this box out but considers the item complete, so it is closed without a
    // booking.
    if (r == 1) {
        if (!registra(false, true, {})) return false;
        s.gravou = false;
        return true;
    }
    // The excess is accepted. registra then raises the ceiling to this total, otherwise the server
    // would refuse what the operator has just allowed.
    if (r == 2) return registra(true, true, {});
    recusaMuda();
    return false;
}

}  // namespace

namespace {

// Writes the decision in one transaction: the booking, its log rows, the shipped weight and the
// freed shelf position. It returns true when the write stands. On false the box has been refused,
// or l.itemMudou asks decideEGrava to decide again.
bool EstradaCaixa::registra(bool aceita, bool encerra, const QStringList& logs,
                            const QStringList& logsLiberacao) {
    CaixaLida& c = l.caixa;
    // The most the item may have shipped after this box, from the figures the decision was taken
    // on: its bound, or what the operator accepted beyond it. The server refuses the booking when
    // another station's bookings meanwhile would carry the item past it.
    QVariant teto;
    // With a maximum of 1050, 1040 shipped and an accepted box of 25, the ceiling is 1065. If
    // another station books 20 meanwhile, the total would be 1085 and the server answers with the
    // item-changed state. It stays null when the item is just closed.
    if (aceita)
        teto = qMax(limiteDaDecisao(),
                    num(l.item.value(QStringLiteral("pesado"))) + acrescimoAoItem());
    // Must come after the ceiling is computed, because it reads l.item again: the ceiling has to
    // rest on the figures the operator decided on, not on newer ones.
    if (!pedidoAceita('C')) return false;

    // The caller of a multi-box reading owns the transaction; otherwise the booking is its own.
    QSqlDatabase base = db::conexao(QString::fromLatin1(db::kDataBase));
    // A second transaction cannot be opened on a connection that already has one, so the booking
    // joins it and leaves commit and rollback to the owner.
    const bool proprio = !lendoEmBloco() && !db::transacaoAberta(base);
    std::optional<db::Transaction> t;
    if (proprio) t.emplace(base);
    // A result of 0 means that no particular warehouse is prescribed; it is bound as null further
    // down.
    const double almox = estoque.AlmoxarifadoRodizio(c);
    std::optional<ReservaCampanha> reserva;
    try {
        db::Query q(base, QString::fromUtf8(sqlcaixa::kRegistraCaixa));
        q.bind(QStringLiteral("ACEITA"), aceita ? 1 : 0);
        q.bind(QStringLiteral("ENCERRA"), encerra ? 1 : 0);
        q.bind(QStringLiteral("ITEM"), num(c.sequencialItemPedido));
        // The code as it stands in CodBarra, whereas NUMERO_CAIXA receives the number decoded from
        // it; the two differ for a full label.
        q.bind(QStringLiteral("ID_LOTE"), s.CodBarra);
        q.bind(QStringLiteral("PESO"), s.leitura().peso);
        q.bind(QStringLiteral("NUMERO_CAIXA"), c.numeroCaixa);
        q.bind(QStringLiteral("DATA_PRODUCAO"), c.dataProducao);
        q.bind(QStringLiteral("CODIGO_PRODUTO"), c.codigoProduto);
        q.bind(QStringLiteral("QUANTIDADE"), s.leitura().quantidade);
        q.bind(QStringLiteral("ALMOXARIFADO"), almox != 0 ? QVariant(almox) : QVariant());
        q.bind(QStringLiteral("IMPORTADO"), s.ArquivoImportacao ? 1 : 0);
        q.bind(QStringLiteral("TERMINAL"), s.config().nomeTerminal);
        q.bind(QStringLiteral("CAPOTE"), QVariant());
        q.bind(QStringLiteral("TARA"), s.valorTara);
        // Set for each kind of block, not just for hook racks, despite the name of the
        // placeholder.
        q.bind(QStringLiteral("LENDO_GANCHEIRA"), lendoEmBloco() ? 1 : 0);
        q.bind(QStringLiteral("TARA_TOTAL"), 0.0);
        q.bind(QStringLiteral("EMPRESA"), num(s.CodigoEmpresa()));
        q.bind(QStringLiteral("TETO"), teto);
        // A box this reading let pass the campaign check is judged again under the campaign's lock.
        if (aceita) reserva = estoque.ReservaNaGravacao();
        // A reservation means that the box is held for the campaign, so nothing is written; the
        // answer is shown after the transaction is closed.
        if (!reserva) {
            q.exec();
            // Has to be known before the shelf update, which needs the booking's id, and is used
            // again if the COMMIT is lost.
            if (q.next()) l.idBooking = q.value(0);
            const QVariant item = c.sequencialItemPedido;
            // Written before the commit, so there can be no booking without its log row and no log
            // row for a booking that failed.
            for (const QString& texto : logs) registraLog(item, texto, 0);
            for (const QString& texto : logsLiberacao)
                registraLog(item, texto, 1, l.usuarioLiberacao);
            if (aceita && c.trocaProduto)
                registraLog(
                    item,
                    comValores(QStringLiteral("(TROCA PRODUTO) - PRODUTO PEDIDO : %S - PRODUTO "
                                              "EXPEDIDO : %S - PEDIDO : %S"),
                               {val::textoNumero(c.produtoTroca), val::textoNumero(c.codigoProduto),
                                val::textoNumero(l.item.value(QStringLiteral("numero_pedido")))}),
                    0);
            // Recorded with the booking and not when the scale was read, so a box refused by a
            // later check keeps its old shipped weight.
            if (aceita && c.pesoExpedidoBalanca > 0)
                db::Query(base, QString::fromUtf8(sqlcaixa::kPesoExpedido))
                    .bind(QStringLiteral("PESO"), c.pesoExpedidoBalanca)
                    .bind(QStringLiteral("ID"), num(c.idLoteEntrada))
                    .exec();
            // The shelf is freed together with the booking. Without a booking id there would be
            // nothing to keep the position in, and a reversal could not put the box back.
            if (aceita && c.prateleira && !l.idBooking.isNull())
                db::Query(base, QString::fromUtf8(sqlcaixa::kLiberaPrateleira))
                    .bind(QStringLiteral("LOTE"), num(c.idLoteEntrada))
                    .bind(QStringLiteral("BOOKING"), num(l.idBooking))
                    .exec();
            // Within a block nothing is committed here; LeituraEmBloco::conclui does it once for
            // all its boxes.
            if (t) t->commit();
        }
    } catch (const db::CommitIncerto& e) {
        // The connection dropped while the booking's COMMIT ran: the data say whether it stands.
        const bool gravada =
            aceita ? gravacaoConfirmada(
                         e,
                         QStringLiteral("select count(*) from vorta_ven.item_pedido_lote"
                                        " where id_item_pedido_lote = :ID"),
                         {{QStringLiteral("ID"), num(l.idBooking)}})
                   : gravacaoConfirmada(
                         e,
                         QStringLiteral("select count(*) from vorta_ven.item_pedido"
                                        " where sequencial_item_pedido = :ITEM and expedido = 1"),
                         {{QStringLiteral("ITEM"), num(c.sequencialItemPedido)}});
        // The booking was looked up on the new connection by its id or, when the item was just
        // closed, by the item's closed flag. If it is missing, the server discarded the
        // transaction and the box can simply be read again.
        if (!gravada) {
            recusa(SessaoDetalhe::tr("A conexão com o servidor caiu durante a gravação e foi "
                                     "restabelecida. A caixa %1 não "
                                     "foi expedida: leia a caixa novamente.")
                       .arg(c.numeroCaixa),
                   14);
            return false;
        }
        // The booking exists, so the reading goes on as after a normal commit: the counter, the
        // sound and the follow-up work below must still happen.
        interacao().mostraMensagem(
            SessaoDetalhe::tr("A conexão com o servidor caiu durante a gravação e foi "
                              "restabelecida. A caixa %1 foi expedida.")
                .arg(c.numeroCaixa),
            14);
    } catch (const db::DbError& e) {
        // Another station booked the box a moment ago, holds it (or its item, or its campaign)
        // right now, or changed the item since this reading decided; or the box has no weight.
        const QString estado = e.sqlState();
        // Four expected answers become messages or a new decision. Any other error leaves this
        // method: the local transaction is rolled back while the exception passes, and
        // ProcessaLeituraCaixa resets the session's state.
        if (estado != QLatin1String(kJaExpedidoSqlState) &&
            estado != QLatin1String(kCaixaOcupadaSqlState) &&
            estado != QLatin1String(kItemAlteradoSqlState) &&
            estado != QLatin1String(kSemPesoSqlState))
            throw;
        // Rolled back before any message appears, so the locks are not held while the operator
        // reads it.
        if (t) t->rollback();
        // Decided again on the new figures; not inside a reading of several boxes, whose
        // transaction the refusal has spoilt (the reading is refused, and its owner rolls back).
        if (estado == QLatin1String(kItemAlteradoSqlState) && t) {
            // Nothing is reported to the operator yet: decideEGrava reads the item again and
            // repeats the decision.
            l.itemMudou = true;
            return false;
        }
        // The routine's own text is shown. A missing weight uses the same message number as the
        // weight check in pesoDaLeitura.
        recusa(e.mensagemPrincipal(), estado == QLatin1String(kSemPesoSqlState) ? 26 : 12);
        return false;
    }
    // Reached with nothing written: the statement was not executed, so the rollback merely ends
    // the transaction and releases its locks before the message.
    if (reserva) {
        // Another station took a box of the campaign meanwhile: this one is held now.
        if (t) t->rollback();
        estoque.MostraReserva(*reserva);
        s.FinalizaGravacao(false);
        s.CodBarra.clear();
        return false;
    }
    // From here on the write stands or belongs to the block. The flag tells a booked box from an
    // item that was closed without one.
    l.bookingFeito = aceita;
    s.gravou = aceita;

    if (aceita) {
        ++s.contador_caixas;
        // The block counts its own boxes, besides the session's counter, so its owner can tell how
        // many it booked.
        if (s.leituraEmBloco()) s.leituraEmBloco()->contaCaixa();
        // Shown with six digits and leading zeros: 42 becomes 000042.
        s.tela.codigo.contador =
            QStringLiteral("%1").arg(s.contador_caixas, 6, 10, QLatin1Char('0'));
    }
    // Cleared after the statement has used it, so the quantity of this box cannot pass to the next
    // one.
    s.leitura().quantidade = 0;
    // Closing an item without a box moves no goods: no pallet is taken apart, no sound is played
    // and the vehicle's load does not change.
    if (!aceita) return true;

    if (!leituraPallet()) {
        if (s.CodBarra.trimmed().startsWith(QLatin1Char('P'), Qt::CaseInsensitive)) {
            interacao().mostraMensagem(
                SessaoDetalhe::tr("É necessário habilitar a opção \"Leitura de Pallets\" !"), 20);
            return true;
        }
        // Only a box on a pallet can take its pallet apart.
        const QVariant pallet =
            (c.idLoteEntrada.isNull() || lote("id_pallet").isNull())
                ? QVariant()
                : db::valorUnico(QString::fromLatin1(db::kDataBase),
                                 QString::fromUtf8(sqlcaixa::kPalletAutomatico),
                                 {{QStringLiteral("LOTE"), num(c.idLoteEntrada)}});
        // Not done within a block, whose transaction is still open and might yet be rolled back;
        // the pallet would then have been taken apart for a box that never left.
        if (!pallet.isNull() && !lendoEmBloco()) {
            try {
                // A transaction of its own, so that a failure here undoes the dismantling and not
                // the booking already made.
                db::Transaction tp(base);
                db::Query(base,
                          QStringLiteral("select vorta_pcp.pkg_pallet_desmontar_pallet(:P, 1)"))
                    .bind(QStringLiteral("P"), num(pallet))
                    .exec();
                tp.commit();
            } catch (const db::DbError& e) {
                // The booking is already committed: say what failed and go on.
                interacao().mensagem(e.mensagemPrincipal() + QStringLiteral("\r") +
                                         SessaoDetalhe::tr("Desmontagem de Pallet comprometida."),
                                     TipoMensagem::Erro);
            }
        }
    }
    s.TocaSomOK();
    s.tela.codigo.etiquetaExpedida = true;
    // The lambda takes the session and not this object, which is gone long before the three
    // seconds are over. With the session as the timer's context, Qt drops the call if the session
    // is destroyed first.
    SessaoDetalhe* sessao = &s;
    QTimer::singleShot(3000, &s, [sessao] {
        sessao->tela.codigo.etiquetaExpedida = false;
        emit sessao->telaAlterada();
    });
    // Brings the loaded weight up to date with this box, so that the window shows the new total.
    if (s.utilizaValidacaoCapacidadeCarga()) s.Q_DadosVeiculo->reabrir();
    return true;
}

// Brings the window in line with the database after a booking, a closing without box or a
// reversal. l.item and l.caixa.sequencialItemPedido must be set; estornar fills them itself before
// calling.
void EstradaCaixa::depoisDaGravacao() {
    // In a reversal or a closing without box bookingFeito is false, so the notice does not appear
    // for them.
    if (l.bookingFeito && s.tela.rastreabilidade.etiquetaClienteVisivel &&
        s.tela.rastreabilidade.etiquetaClienteMarcado)
        interacao().mostraMensagem(
            SessaoDetalhe::tr(
                "A impressão da etiqueta do cliente ainda não está disponível nesta estação."),
            14);
    const QVariant pedido = l.item.value(QStringLiteral("sequencial_pedido"));
    // The item list is reloaded for single readings; for several labels or a pallet this would be
    // repeated for each box, so the block below refreshes the totals instead.
    if (!leituraMultipla() && !leituraPallet()) {
        s.AbreItensPedido();
        const QVariant item = l.caixa.sequencialItemPedido;
        int achado = -1;
        // The list has been reopened, so the item is found again by its key and not by its old row
        // number. Looking up the column once avoids a search by name in each row.
        const int col = s.Q_Itens->colunas().indexOf(QStringLiteral("sequencial_item_pedido"));
        for (int i = 0; i < s.Q_Itens->quantidade() && achado < 0; ++i)
            if (num(s.Q_Itens->valor(i, col)) == num(item)) achado = i;
        // Remembers where reopening left the list, to avoid refreshing the details a second time
        // if the position ends up the same.
        const int reaberto = s.Q_Itens->linhaAtual();
        if (achado >= 0) {
            s.Q_Itens->irPara(achado);
            // A safety net for an item with nothing left to ship that is still open, for example
            // when it was completed by a box that was booked without closing it.
            if (num(s.item(QStringLiteral("restante"))) <= 0 &&
                num(s.item(QStringLiteral("expedido"))) == 0)
                s.EncerraItemPedido(item);
            // Evaluated after the possible closing above, which reloads the items. A finished item
            // gives way to the first row, where the next item to ship is expected.
            if (num(s.item(QStringLiteral("expedido"))) == 1 && s.Q_Itens->quantidade() > 0)
                s.Q_Itens->irPara(0);
        }
        // Reopening the items already showed the row it stands on.
        if (s.Q_Itens->linhaAtual() != reaberto) s.Q_ItensAfterScroll();
    }
    // Runs after the items are settled, because closing the last item can complete the order and
    // move the window on to the next one.
    s.AvancaPedidoExpedido(pedido);
    s.CodigoComposicao.clear();
    if (leituraMultipla() || leituraPallet()) s.AtualizaTotalizacaoRomaneio();
}

}  // namespace

// --- reversal
// ----------------------------------------------------------------------------------------

namespace {

// Builds the parameters of the reversal routine from a booking row. kBookingSemEtiqueta selects no
// composition columns, so for its rows they are absent from the map and are bound as null, which
// is why estornarSemEtiqueta passes false for `composto`.
QVariantMap bindsEstorno(const QVariantMap& b, const QVariant& codigoProduto, bool composto,
                         int quarteio, const SessaoDetalhe& s) {
    // Keeps null as null: a plain conversion would turn a missing lot or warehouse into 0, which
    // the routine would receive as a real value.
    auto n = [](const QVariant& v) { return v.isNull() ? QVariant() : QVariant(v.toDouble()); };
    return {
        {QStringLiteral("NUMERO"), b.value(QStringLiteral("numero_caixa")).toString()},
        {QStringLiteral("CODIGO_PRODUTO"), n(codigoProduto)},
        {QStringLiteral("COMPOSTO"), composto ? 1 : 0},
        {QStringLiteral("ID_LOTE_COMPOSTO"),
         n(b.value(QStringLiteral("id_lote_entrada_composto")))},
        {QStringLiteral("ESP_MOVIMENTO"), b.value(QStringLiteral("esp_movimento_composicao"))},
        {QStringLiteral("PESO_COMPOSICAO"), n(b.value(QStringLiteral("peso_composicao")))},
        {QStringLiteral("TIPO_MOVIMENTO"), n(b.value(QStringLiteral("tipo_movimento_composto")))},
        {QStringLiteral("NUMERO_COMPOSICAO"), b.value(QStringLiteral("numero_caixa_composicao"))},
        {QStringLiteral("PARAMETRO_LOTE"),
         n(b.value(QStringLiteral("id_parametro_lote_composicao")))},
        {QStringLiteral("QUANTIDADE_COMPOSICAO"),
         n(b.value(QStringLiteral("quantidade_composicao")))},
        {QStringLiteral("ALMOX_COMPOSICAO"),
         n(b.value(QStringLiteral("codigo_almoxarifado_composicao")))},
        {QStringLiteral("PRODUTO_COMPOSICAO"),
         n(b.value(QStringLiteral("sequencial_produto_composicao")))},
        {QStringLiteral("ITEM"), n(b.value(QStringLiteral("sequencial_item_pedido")))},
        {QStringLiteral("USUARIO"), s.UsuarioEstorno.isEmpty() ? UsuarioAtual() : s.UsuarioEstorno},
        {QStringLiteral("DATA"), DataHoraServidor()},
        {QStringLiteral("QUANTIDADE"), double(s.quantidadeEstorno)},
        {QStringLiteral("MOTIVO"),
         s.codigoMotivoEstorno == 0 ? QVariant() : QVariant(double(s.codigoMotivoEstorno))},
        {QStringLiteral("QUARTEIO"), quarteio},
        {QStringLiteral("EMPRESA"), num(s.CodigoEmpresa())}};
}

// One reversal is done: count it and go back to shipping when the stated number is reached.
void contaEstorno(SessaoDetalhe& s) {
    // The operator states beforehand how many boxes to reverse. With 3 stated, the third reversal
    // leaves the mode and asks the manual entry window to close, so the next box read is shipped
    // again. A reversal made from shipping mode is counted but changes no mode.
    ++s.quantidadeEstornada;
    if (s.Estorno && s.quantidadeEstornada >= s.quantidadeEstorno) {
        s.ModoEstorno(false);
        emit s.fechaEntradaManual();
    }
}

// Shared by both kinds of reversal. On false the transaction has been rolled back if this reading
// owns it and the operator has been told, so the callers just leave.
bool EstradaCaixa::executaEstorno(QSqlDatabase& base, std::optional<db::Transaction>& t,
                                  const QVariantMap& binds) {
    db::Query q(base, QString::fromUtf8(sqlcaixa::kEstornaCaixa));
    for (auto it = binds.begin(); it != binds.end(); ++it) q.bind(it.key(), it.value());
    try {
        q.exec();
    } catch (const db::DbError& e) {
        // A box locked by another station is an everyday case and gets a message; other errors go
        // on to the caller.
        if (e.sqlState() != QLatin1String(kCaixaOcupadaSqlState)) throw;
        if (t) t->rollback();
        recusa(e.mensagemPrincipal(), 12);
        return false;
    }
    // The result has to be examined as well, because a reversal that found nothing raises no
    // error. Without this test a second station would count and log the same reversal again.
    if (!q.next() || num(q.value(0)) <= 0) {
        // Nothing left to reverse: another station reversed the box a moment ago.
        if (t) t->rollback();
        recusa(SessaoDetalhe::tr("Este produto não foi expedido !"), 28);
        return false;
    }
    return true;
}

// Called after the log row is written, so that both are committed together. Without a transaction
// of its own it does nothing and answers true, since the commit belongs to the owner.
bool EstradaCaixa::confirmaEstorno(std::optional<db::Transaction>& t, const QVariantMap& b,
                                   const QString& numero) {
    try {
        if (t) t->commit();
    } catch (const db::CommitIncerto& e) {
        // The test is the opposite of the one for a booking: the reversal removes the booking row,
        // so finding it on the new connection means that the reversal was lost.
        if (gravacaoConfirmada(
                e,
                QStringLiteral("select count(*) from vorta_ven.item_pedido_lote"
                               " where id_item_pedido_lote = :ID"),
                {{QStringLiteral("ID"), num(b.value(QStringLiteral("id_item_pedido_lote")))}})) {
            recusa(SessaoDetalhe::tr("A conexão com o servidor caiu durante a gravação e foi "
                                     "restabelecida. A caixa %1 não "
                                     "foi estornada: leia a caixa novamente.")
                       .arg(numero),
                   14);
            return false;
        }
        interacao().mostraMensagem(
            SessaoDetalhe::tr("A conexão com o servidor caiu durante a gravação e foi "
                              "restabelecida. A caixa %1 foi estornada.")
                .arg(numero),
            14);
    }
    return true;
}

// Finds the booking of the box on the current order, puts the box back on its shelf when the place
// is free, reverses the booking and writes the log, all in one transaction. Messages about the
// result and the refresh of the window come after the commit.
void EstradaCaixa::estornar() {
    CaixaLida& c = l.caixa;
    if (!decodifica() || !cabecalho()) return;
    const QVariantMap atual = leItem(num(s.item(QStringLiteral("sequencial_item_pedido"))));
    // The state read just now through the item is preferred; the order row in the window may be
    // older and serves when the item cannot be read.
    const QString situacao = atual.isEmpty()
                                 ? texto(s.pedido(QStringLiteral("situacao")))
                                 : texto(atual.value(QStringLiteral("situacao_pedido")));
    if (situacao == QLatin1String("F")) {
        recusa(SessaoDetalhe::tr("Pedido Faturado. Impossível estornar !"), 28);
        return;
    }
    // Rows are copied into maps so that the query is finished before the transaction starts and
    // the statements that follow.
    QList<QVariantMap> bookings;
    {
        db::Query q(QString::fromLatin1(db::kDataBase),
                    QString::fromUtf8(sqlcaixa::kNumeroCaixaEstorno));
        q.bind(QStringLiteral("NUMERO"), c.numeroCaixa);
        q.bind(QStringLiteral("PEDIDO"), num(s.pedido(QStringLiteral("sequencial_pedido"))));
        q.exec();
        while (q.next()) {
            QVariantMap r;
            for (int i = 0; i < q.columnCount(); ++i)
                r.insert(q.columnName(i).toLower(), q.value(i));
            bookings << r;
        }
    }
    if (num(pv("UTILIZA_REMESSA_ARMAZENAGEM")) == 1 && !s.ArquivoImportacao &&
        num(f("contem_caixas_lidas_pedido")) > 0) {
        recusa(SessaoDetalhe::tr("Não foi possivel estornar a caixa: ") + c.numeroCaixa +
                   SessaoDetalhe::tr(". Pois existem caixas expedidas pelo arquivo de remessa "
                                     "armazenagem. Utilize a opção importação de caixas !"),
               18);
        return;
    }
    // Stays null except for an "R" label while the cover composition is active; then the product
    // of the current item is sent along with the number.
    QVariant codigoProduto;
    if (s.vComposicaoCapote && s.CodBarra.trimmed().startsWith(QLatin1Char('R')))
        codigoProduto = s.item(QStringLiteral("codigo_produto"));
    if (bookings.isEmpty()) {
        recusa(SessaoDetalhe::tr("Este produto não foi expedido !"), 28);
        return;
    }
    // The rows are sorted by booking id, so when the number was booked more than once on this
    // order the earliest booking is reversed.
    const QVariantMap b = bookings.first();
    QSqlDatabase base = db::conexao(QString::fromLatin1(db::kDataBase));
    // The same rule as in registra: inside a block or an already open transaction the reversal
    // takes part in it and does not commit by itself.
    const bool proprio = !lendoEmBloco() && !db::transacaoAberta(base);
    std::optional<db::Transaction> t;
    if (proprio) t.emplace(base);
    // A shelf position another box took meanwhile: the box must be reprocessed. Said once the
    // reversal stands (no message while the transaction holds the box and its item).
    bool reprocessar = false;
    // The booking remembers the shelf position freed at shipping. A position that no longer exists
    // is ignored, a free one takes the box back, and an occupied one leads to the reprocessing
    // message.
    if (!b.value(QStringLiteral("id_item_prateleira")).isNull()) {
        const QVariantMap pos = umaLinha(
            QString::fromUtf8(sqlcaixa::kReposicaoPrateleira),
            {{QStringLiteral("POSICAO"), num(b.value(QStringLiteral("id_item_prateleira")))}});
        if (!pos.isEmpty() && pos.value(QStringLiteral("id_lote_entrada")).isNull()) {
            // Part of the same transaction as the reversal: if executaEstorno is refused and rolls
            // back, the position becomes free again.
            db::executar(
                QString::fromLatin1(db::kDataBase),
                QStringLiteral("update vorta_pcp.item_prateleira set id_lote_entrada = :LOTE where "
                               "id_item_prateleira = :P"),
                {{QStringLiteral("LOTE"),
                  b.value(QStringLiteral("id_lote_booking")).isNull()
                      ? QVariant()
                      : QVariant(num(b.value(QStringLiteral("id_lote_booking"))))},
                 {QStringLiteral("P"), num(b.value(QStringLiteral("id_item_prateleira")))}});
        } else if (!pos.isEmpty()) {
            reprocessar = true;
        }
    }
    // Asked only at stations that confirm the weight at shipping and use traceability labels or
    // quartering. An origin of "Q", or a lot without a quartering row, leaves 0; any other origin
    // gives 1.
    int quarteio = 0;
    if ((num(s.parametroVenda(QStringLiteral("utiliza_etiqueta_rast"))) == 1 ||
         num(s.parametroProducao(QStringLiteral("utiliza_quarteio_expedicao"))) == 1) &&
        s.config().v_confirma_peso_expedicao == 1 &&
        !b.value(QStringLiteral("id_lote_booking")).isNull()) {
        const QVariant origem = db::valorUnico(
            QString::fromLatin1(db::kDataBase), QString::fromUtf8(sqlcaixa::kQuarteioBooking),
            {{QStringLiteral("LOTE"), num(b.value(QStringLiteral("id_lote_booking")))}});
        quarteio = (!origem.isNull() && origem.toString() != QLatin1String("Q")) ? 1 : 0;
    }
    if (!executaEstorno(base, t,
                        bindsEstorno(b, codigoProduto,
                                     num(b.value(QStringLiteral("produto_composto_estorno"))) == 1,
                                     quarteio, s)))
        return;
    // Written before the commit, and only once the routine has confirmed that it reversed
    // something.
    registraLog(
        b.value(QStringLiteral("sequencial_item_pedido")),
        comValores(QStringLiteral("(ESTORNO) - PRODUTO : %S - PEDIDO : %S - NUMERO CAIXA : %S"),
                   {val::textoNumero(b.value(QStringLiteral("codigo_produto"))),
                    val::textoNumero(s.pedido(QStringLiteral("numero_pedido"))), c.numeroCaixa}),
        0);
    if (!confirmaEstorno(t, b, c.numeroCaixa)) return;
    if (reprocessar)
        interacao().mostraMensagem(
            SessaoDetalhe::tr("A caixa deve ser Reprocessada antes de voltar ao estoque !"), 18);
    // Committed: the reversal is done, also when the shelf position was taken (the operator was
    // told to reprocess the box).
    s.gravou = true;
    // The counter belongs to the session, while the box may have been booked in an earlier one, so
    // it is kept from falling below zero.
    if (s.contador_caixas > 0) --s.contador_caixas;
    s.tela.codigo.contador = QStringLiteral("%1").arg(s.contador_caixas, 6, 10, QLatin1Char('0'));
    s.TocaSomOK();
    // The vehicle's load has become lighter; the query is refreshed only if it was already in use.
    if (s.utilizaValidacaoCapacidadeCarga() && s.Q_DadosVeiculo->ativo())
        s.Q_DadosVeiculo->reabrir();
    // May switch the session back to shipping, so the reading must not consult the reversal mode
    // after this point.
    contaEstorno(s);
    // depoisDaGravacao expects the item and its key in the reading's state. They are taken from
    // the reversed booking, which may belong to another item than the one selected.
    l.item = leItem(num(b.value(QStringLiteral("sequencial_item_pedido"))));
    c.sequencialItemPedido = b.value(QStringLiteral("sequencial_item_pedido"));
    depoisDaGravacao();
}

// Reverses a booking that has no box label, found by the lot code and the current load. False
// means that the code is no such booking, so the caller may try to read it as something else. True
// means that the code was dealt with here, also when the login was refused or the reversal failed.
bool EstradaCaixa::estornarSemEtiqueta(const QString& codigo) {
    const QVariantMap b = umaLinha(QString::fromUtf8(sqlcaixa::kBookingSemEtiqueta),
                                   {{QStringLiteral("CODIGO"), codigo.trimmed()},
                                    {QStringLiteral("ROMANEIO"), num(s.SequencialRomaneio())}});
    if (b.isEmpty()) return false;
    if (!s.Estorno) {
        // In shipping mode the reversal needs the same authorisation as the reversal mode.
        TF_ExpedicaoLogin login;
        interacao().exibirModal(login);
        // A closed login, a missing authorisation hook or a user without the right all end here,
        // before any transaction is opened.
        if (!login.Conectou || !s.AutorizaEstorno || !s.AutorizaEstorno(login.Usuario)) return true;
        // bindsEstorno prefers this name over the station's user, so the reversal is recorded
        // under the person who authorised it.
        s.UsuarioEstorno = login.Usuario;
    }
    QSqlDatabase base = db::conexao(QString::fromLatin1(db::kDataBase));
    // This entry does not ask about a block separately: a block keeps its transaction open on the
    // same connection, so an active one is noticed here as well.
    const bool proprio = !db::transacaoAberta(base);
    std::optional<db::Transaction> t;
    if (proprio) t.emplace(base);
    QVariant codigoProduto;
    if (s.vComposicaoCapote && codigo.trimmed().startsWith(QLatin1Char('R')))
        codigoProduto = s.item(QStringLiteral("codigo_produto"));
    // The booking is known to exist, so a refusal still answers true; with false the caller would
    // go on to treat the code as something else.
    if (!executaEstorno(base, t, bindsEstorno(b, codigoProduto, false, 0, s))) return true;
    registraLog(
        b.value(QStringLiteral("sequencial_item_pedido")),
        comValores(QStringLiteral("(ESTORNO) - PRODUTO : %S - PEDIDO : %S - NUMERO CAIXA : %S"),
                   {val::textoNumero(b.value(QStringLiteral("codigo_produto"))),
                    val::textoNumero(b.value(QStringLiteral("numero_pedido"))), codigo.trimmed()}),
        0);
    if (!confirmaEstorno(t, b, codigo.trimmed())) return true;
    s.gravou = true;
    s.AbreItensPedido();
    const int col = s.Q_Itens->colunas().indexOf(QStringLiteral("sequencial_item_pedido"));
    // Returns the window to the item whose booking was reversed. The scroll handler is called
    // explicitly so that the details shown belong to that row.
    for (int i = 0; i < s.Q_Itens->quantidade(); ++i)
        if (num(s.Q_Itens->valor(i, col)) ==
            num(b.value(QStringLiteral("sequencial_item_pedido")))) {
            s.Q_Itens->irPara(i);
            s.Q_ItensAfterScroll();
            break;
        }
    // The lines from here on take the place of depoisDaGravacao: nothing was shipped, so neither
    // the closing of items nor the move to the next order applies.
    s.TocaSomOK();
    contaEstorno(s);
    s.AtualizaTotalizacaoRomaneio();
    emit s.telaAlterada();
    return true;
}

}  // namespace

// --- the session's entries
// ---------------------------------------------------------------------------

void SessaoDetalhe::ProcessaLeituraCaixa(const QString& etiquetaLida) {
    // The entry for each box, alone or in a block. CodBarra carries the code and `etiquetaLida`
    // the full label; the result is left in `gravou`.
    const bool emBloco = emBloco_ != nullptr;
    if (!emBloco) FinalizaGravacao(true);
    // Cleared before the first exit, so that a reading which stops early is not taken for a
    // success because of the previous box.
    gravou = false;
    if (CodBarra.trimmed().isEmpty()) return;
    if (emBloco && emBloco_->falhou()) {  // the block already failed: nothing more is booked in it
        CodBarra.clear();
        emit telaAlterada();
        return;
    }
    // Resets the item's figures, so that a refusal early in the chain does not show those of the
    // previous box.
    DefineContextoMensagem(CodBarra.trimmed(), QStringLiteral("0"), 0, 0, 0, 0);
    EstradaCaixa estrada(*this, etiquetaLida);
    try {
        if (Estorno)
            estrada.estornar();
        else
            estrada.expedir();
    } catch (...) {
        // An error may come from any step, after parts of the session were already changed. Code,
        // weight and result are cleared so that the next box starts from nothing.
        gravou = false;
        CodBarra.clear();
        leitura_.peso = 0;
        // In a block the rollback is left to its owner object, which also marks the block as
        // failed so that the remaining boxes are not booked. Alone, a transaction still open on
        // the connection is ended here, since later readings would otherwise join it and never be
        // committed.
        if (emBloco) {
            emBloco_->falha();
        } else {
            QSqlDatabase base = db::conexao(QString::fromLatin1(db::kDataBase));
            if (db::transacaoAberta(base)) base.rollback();
        }
        emit telaAlterada();
        // The state is tidy, but the error has still to be reported by the caller.
        throw;
    }
    emit telaAlterada();
}

// Uses a road of its own without label text; the code is matched against the booking's lot code
// and is not decoded by a barcode layout.
bool SessaoDetalhe::EstornaProdutoSemEtiqueta(const QString& codigo) {
    EstradaCaixa estrada(*this);
    return estrada.estornarSemEtiqueta(codigo);
}

// Takes part in a transaction that is already open, or runs in one of its own. The item list is
// reopened afterwards, so its row position and values must be read again by the caller, as
// depoisDaGravacao does.
void SessaoDetalhe::EncerraItemPedido(const QVariant& sequencialItemPedido) {
    QSqlDatabase base = db::conexao(QString::fromLatin1(db::kDataBase));
    const bool proprio = !db::transacaoAberta(base);
    std::optional<db::Transaction> t;
    if (proprio) t.emplace(base);
    db::Query(base, QStringLiteral("select vorta_ven.pkg_item_pedido_lote_encerra_item(:ITEM)"))
        .bind(QStringLiteral("ITEM"), num(sequencialItemPedido))
        .exec();
    if (t) t->commit();
    Q_Itens->reabrir();
}

// Moves the window to the next order when the given one is fully shipped. With orders A, B and C
// in the list, completing B sounds the order signal and selects C; completing C leaves the
// selection where it is.
void SessaoDetalhe::AvancaPedidoExpedido(const QVariant& sequencialPedido) {
    if (Q_Pedidos->quantidade() == 0 || sequencialPedido.isNull()) return;
    // Whether the order is complete is determined by the database, so the list is read again and
    // the order is looked up by key, since its row may have changed.
    Q_Pedidos->reabrir();
    const int col = Q_Pedidos->colunas().indexOf(QStringLiteral("sequencial_pedido"));
    int linhaPedido = -1;
    for (int i = 0; i < Q_Pedidos->quantidade() && linhaPedido < 0; ++i)
        if (num(Q_Pedidos->valor(i, col)) == num(sequencialPedido)) linhaPedido = i;
    // The order can have left the list meanwhile; without a row to start from, no next one is
    // chosen.
    if (linhaPedido < 0) return;
    Q_Pedidos->irPara(linhaPedido);
    if (num(pedido(QStringLiteral("expedidos"))) == 1 &&
        linhaPedido + 1 < Q_Pedidos->quantidade()) {
        TocaSomPedido();
        SelecionaPedido(linhaPedido + 1);
    }
}

// The hook is installed by LigaLeitorCodigo and emptied when the reader is destroyed, so a station
// without a reader still gets an audible confirmation.
void SessaoDetalhe::TocaSomOK() {
    if (SomOK)
        SomOK();
    else
        QApplication::beep();
}

void SessaoDetalhe::TocaSomPedido() {
    if (SomPedido)
        SomPedido();
    else
        QApplication::beep();
}

// Writes on the module's connection without a transaction of its own: inside an open one the row
// shares its fate, otherwise it is stored at once. An empty `usuario` stands for the current user,
// and the text is cut to 2000 characters.
void SessaoDetalhe::RegistraLogItemPedido(const QVariant& sequencialItemPedido,
                                          const QString& descricao, int liberacao,
                                          const QString& usuario) {
    db::executar(QString::fromLatin1(db::kDataBase), QString::fromUtf8(sqlcaixa::kLogItem),
                 {{QStringLiteral("ITEM"), num(sequencialItemPedido)},
                  {QStringLiteral("USUARIO"), usuario.isEmpty() ? UsuarioAtual() : usuario},
                  {QStringLiteral("DESCRICAO"), descricao.left(2000)},
                  {QStringLiteral("LIBERACAO"), liberacao}});
}

}  // namespace expedicao
