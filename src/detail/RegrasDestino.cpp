/*
 * Decides whether a box that was read may ship against an order item, judging its laboratory
 * analyses, the destination market's demands on the animal it came from, and its sales order. Each
 * check runs its queries in sequence, and the first rule that fails reports through the session's
 * Recusa and ends that check. The return values differ: ExigenciasDestino and ContratoOrdemVenda
 * give true to let the box through, VerificaAnaliseLaboratorial gives true when it has refused.
 * The first two share the item's criteria, cached by criterioDoItem. LeituraDestinoOrdemVenda and
 * LeiturasDoItem hand out, as SQL plus binds, statements that these checks also use, so a change
 * to one of them affects both uses.
 */
#include <QLocale>

#include "db/Query.h"
#include "detail/RegrasEstoque.h"
#include "detail/SessaoDetalhe.h"
#include "detail/Valores.h"

namespace expedicao {

namespace {

using val::num;
using val::texto;

QString alias() { return QString::fromLatin1(db::kDataBase); }
QString sql(const char* s) { return QString::fromUtf8(s); }
// Drops the fraction, so 12.9 prints as 12; meant for ids, codes and months, while `numero` keeps
// the decimals.
QString inteiro(const QVariant& v) { return QString::number(static_cast<qlonglong>(num(v))); }
// A measured value as the operator reads it (6,1 / 24 / 5,55), in the module's locale.
QString numero(const QVariant& v) {
    return QLocale().toString(num(v), 'f', QLocale::FloatingPointShortest);
}

// Destination market of the sales order behind the order's container.
const char* const kDestinoOrdemVenda = R"(
select ov.id_destino_abate, da.descricao
  from vorta_ven.container ct
  join vorta_ven.invoice iv on iv.id_invoice = ct.id_invoice
  join vorta_ven.ordem_venda ov on ov.id_ordem_venda = iv.id_ordem_venda
  left join vorta_pec.destino_abate da on da.id_destino_abate = ov.id_destino_abate
 where ct.sequencial_pedido = cast(:SEQUENCIAL_PEDIDO as bigint)
   and ov.id_destino_abate is not null
 order by ct.id_container
 limit 1)";

// Analyses of the box's production order, of a type the destination requires, not released.
const char* const kAnaliseLaboratorial = R"(
select le.id_tabela_pcp, al.resultado, t.descricao as tipo
  from vorta_pcp.lote_entrada le
  join vorta_mat.almoxarifado a on a.codigo_almoxarifado = le.codigo_almoxarifado
  join vorta_pcp.analise_laboratorial_op op on op.id_tabela_pcp = le.id_tabela_pcp
  join vorta_pcp.analise_laboratorial al on al.id_analise_laboratorial = op.id_analise_laboratorial
  join vorta_pcp.analise_tipo_destino td on td.id_analise_tipo = al.id_analise_tipo
                                        and td.id_destino_abate = cast(:ID_DESTINO_ABATE as bigint)
  left join vorta_pcp.analise_tipo t on t.id_analise_tipo = al.id_analise_tipo
 where le.numero_caixa = cast(:NUMERO_CAIXA as text)
   and le.cancelado = 0
   and a.codigo_empresa = cast(:CODIGO_EMPRESA as bigint)
   and al.resultado in ('N', 'P')
 order by al.id_analise_laboratorial, le.id_lote_entrada
 limit 1)";

// A null flag becomes 0, the same as not enabled.
const char* const kHabilitadoUe = R"(
select coalesce(p.habilitado_ue, 0) from vorta_pec.parametros p
 where p.codigo_empresa = cast(:CODIGO_EMPRESA as bigint))";

// The database function does the judging. Its text matters: empty means the lot is accepted,
// anything else is quoted in the refusal.
const char* const kDesclassificaLote = R"(
select vorta_pec.desclassifica_destino_abate(:ID_LOTE_ABATE, 0, :ID_DESTINO_ABATE))";

// The item's criteria row.
const char* const kItemPedidoCriterio = R"(
select ip.id_destino_abate, coalesce(ip.desativar_contrato, 0) as desativar_contrato
  from vorta_ven.item_pedido ip
 where ip.sequencial_item_pedido = cast(:SEQUENCIAL_ITEM_PEDIDO as bigint))";

// Nulls become 0, so a requirement that was never filled in is not enforced. The letters of
// modelo_rastreabilidade become numbers used by the pH check: S is 3 and B is 2, which both demand
// "EX"; N is 1, which only rejects "NE"; anything else is 0 and demands nothing. The spelling
// mes_minino_cronologia is the column's own name and has to be matched when reading it.
const char* const kVerificaDestino = R"(
select d.id_destino_abate, d.sigla, d.descricao,
       coalesce(d.ph, 0) as ph, coalesce(d.tempo_maturacao, 0) as tempo_maturacao,
       coalesce(d.quantidade_tempo, 0) as quantidade_tempo,
       coalesce(d.classificado_abate, 0) as classificado_abate,
       case d.modelo_rastreabilidade when 'S' then 3 when 'B' then 2 when 'N' then 1 else 0 end
         as modelo_rastreabilidade,
       coalesce(d.exigencia_cronologia, 0) as exigencia_cronologia,
       coalesce(d.mes_minino_cronologia, 0) as mes_minino_cronologia,
       coalesce(d.mes_maximo_cronologia, 0) as mes_maximo_cronologia,
       coalesce(d.minimo_ph, 0) as minimo_ph, coalesce(d.limite_ph, 0) as limite_ph,
       coalesce(d.minimo_ph_maturado, 0) as minimo_ph_maturado,
       coalesce(d.limite_ph_maturado, 0) as limite_ph_maturado
  from vorta_pec.destino_abate d
 where d.id_destino_abate = cast(:ID_DESTINO_ABATE as bigint))";

// The animal a box of quartering came from.
const char* const kLocalizaRegistroAbate = R"(
select ra.id_registro_abate, ra.id_lote_abate, ra.resultado_classificacao,
       coalesce(le.procedencia, ra.procedencia_final, la.id_destino_abate) as procedencia,
       coalesce(i.meses_inicio, 0) as meses_inicio, coalesce(i.meses_fim, 0) as meses_fim,
       ra.classificacao_chile_a, ra.classificacao_chile_b
  from vorta_pcp.lote_entrada le
  join vorta_pcp.quarteio q on q.id_lote_entrada = le.id_lote_entrada
  join vorta_pec.registro_abate ra on ra.id_registro_abate = q.id_registro_abate
  left join vorta_pec.lote_abate la on la.id_lote_abate = ra.id_lote_abate
  left join vorta_pec.idade i on i.id_idade = ra.id_idade
 where le.id_lote_entrada = cast(:ID_LOTE_ENTRADA as bigint)
 order by q.id_quarteio
 limit 1)";

// One row per pair of destination and origin. No row means the pair was never set up, which is
// reported differently from a row with permitir at 0. A null origin matches nothing and so also
// ends as not set up.
const char* const kProcedencia = R"(
select p.permitir, p.exige_classificacao_chile, p.classificacoes_permitidas,
       o.sigla, o.descricao
  from vorta_pec.destino_abate_procedencia p
  left join vorta_pec.destino_abate o on o.id_destino_abate = p.id_destino_procedencia
 where p.id_destino_abate = cast(:ID_DESTINO_ABATE as bigint)
   and p.id_destino_procedencia = cast(:PROCEDENCIA as bigint))";

// Chamber data of an animal, one row per reading: the pH entries of the chamber openings, then
// the tracked receptions of the animal.
const char* const kVerificaPh = R"(
select x.camara, x.resultado_classificacao, x.horas, x.maturado, x.valor_ph
  from (select 1 as origem, h.data_abertura_camara as data, h.id_historico_abertura_camara as id,
               coalesce(cm.numero_camara::text, '') || ' - ' || coalesce(cm.descricao, '') as camara,
               hi.resultado_classificacao,
               trunc(vorta.horas(vorta.diferenca_data_hora(h.data_fechamento_camara,
                                                           h.data_abertura_camara))) as horas,
               coalesce(h.maturacao, 0) as maturado, hi.valor_ph
          from vorta_pec.historico_abertura_camara_item hi
          join vorta_pec.historico_abertura_camara h
            on h.id_historico_abertura_camara = hi.id_historico_abertura_camara
          left join vorta_mat.camara cm on cm.id_camara = h.id_camara
         where hi.id_registro_abate = cast(:ID_REGISTRO_ABATE as bigint)
        union all
        select 2, r.data_abate, r.id_recepcao_item_rastreado, null, null,
               r.maturacao_sanitaria,
               case when r.maturacao_sanitaria is not null then 1 else 0 end, r.valor_ph
          from vorta_pcp.recepcao_item_rastreado r
         where r.id_registro_abate = cast(:ID_REGISTRO_ABATE as bigint)) x
 order by x.origem, x.data, x.id)";

// An anomaly of the animal counts only if this destination lists its motive with desclassifica =
// 1. `distinct` keeps a motive recorded several times from being repeated in the message.
const char* const kAnomalias = R"(
select distinct h.motivo_desclassificacao
  from vorta_pec.historico_anomalia h
  join vorta_pec.destino_abate_motivo m on m.motivo_desclassificacao = h.motivo_desclassificacao
                                       and m.id_destino_abate = cast(:ID_DESTINO_ABATE as bigint)
                                       and m.desclassifica = 1
 where h.id_registro_abate = cast(:ID_REGISTRO_ABATE as bigint)
 order by 1)";

// A null here means the box was produced without a sales order.
const char* const kOrdemVendaCaixa = R"(
select le.id_ordem_venda from vorta_pcp.lote_entrada le
 where le.id_lote_entrada = cast(:ID_LOTE_ENTRADA as bigint))";

// One row of kVerificaPh. Rows from tracked receptions carry no chamber and no classification, so
// those two strings are empty there.
struct LeituraPh {
    QString camara;
    QString classificacao;
    double horas = 0;
    bool maturado = false;
    QVariant ph;
};

// Keeps the order of the query, and callers depend on it: first() is the earliest chamber opening,
// or the earliest reception when the animal has no opening. An animal without readings gives an
// empty list. Each call queries again.
QList<LeituraPh> LeDadosCamara(const QVariant& idRegistroAbate) {
    QList<LeituraPh> r;
    db::Query q(alias(), sql(kVerificaPh));
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), idRegistroAbate);
    q.exec();
    while (q.next()) {
        LeituraPh l;
        l.camara = texto(q.value(QStringLiteral("camara")));
        // Trimmed because it is later compared exactly with "EX" and "NE"; padding from the column
        // would break the match.
        l.classificacao = texto(q.value(QStringLiteral("resultado_classificacao"))).trimmed();
        l.horas = num(q.value(QStringLiteral("horas")));
        l.maturado = num(q.value(QStringLiteral("maturado"))) == 1;
        l.ph = q.value(QStringLiteral("valor_ph"));
        r << l;
    }
    return r;
}

}  // namespace

// The return value is constant so that a check can refuse and leave in one statement, `return
// Recusa(...)`. Only for checks where false means refused.
bool RegrasDestino::Recusa(const QString& mensagem, int tamanhoFonte) {
    OpcoesRecusa o;
    o.etiqueta = true;
    o.limpaCodigo = false;
    o.desligaPesagem = false;
    s_.Recusa(mensagem, tamanhoFonte, o);
    return false;
}

// --- laboratory analysis -------------------------------------------------------------------------

db::LeituraAntecipada RegrasDestino::LeituraDestinoOrdemVenda(const QVariant& sequencialPedido) {
    // VerificaAnaliseLaboratorial builds its first query from this same function, so text and
    // binds cannot drift apart.
    return {sql(kDestinoOrdemVenda), {{QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido}}};
}

// Lists only reads that have a key to look up: a box outside stock with an item yields one entry,
// a box in stock with both ids yields two, and a box with neither yields an empty list. The SQL
// constants and bind names are those of criterioDoItem and ContratoOrdemVenda and must change
// together with them.
QList<db::LeituraAntecipada> RegrasDestino::LeiturasDoItem(const CaixaLida& caixa) {
    QList<db::LeituraAntecipada> r;
    if (!caixa.sequencialItemPedido.isNull())
        r.append({sql(kItemPedidoCriterio),
                  {{QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), caixa.sequencialItemPedido}}});
    // The same condition guards the lookup in ContratoOrdemVenda, which does not ask for the order
    // of a box outside stock.
    if (caixa.emEstoque && !caixa.idLoteEntrada.isNull())
        r.append(
            {sql(kOrdemVendaCaixa), {{QStringLiteral("ID_LOTE_ENTRADA"), caixa.idLoteEntrada}}});
    return r;
}

// Returns true when the box was refused and the message already shown, false when nothing stands
// in the way. Only one analysis is reported, the one with the lowest id, even if several are open.
bool RegrasDestino::VerificaAnaliseLaboratorial(const QString& numeroCaixa,
                                                const QVariant& sequencialPedido) {
    const db::LeituraAntecipada leitura = LeituraDestinoOrdemVenda(sequencialPedido);
    db::Query destino(alias(), leitura.sql);
    destino.somenteLeitura();
    destino.bind(leitura.binds);
    // The query leaves out null destinations, so no row means the order leads to no destination
    // market, and there is no required analysis to look for.
    if (!destino.exec().next()) return false;
    db::Query q(alias(), sql(kAnaliseLaboratorial));
    q.bind(QStringLiteral("ID_DESTINO_ABATE"), destino.value(QStringLiteral("id_destino_abate")));
    q.bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), s_.CodigoEmpresa());
    if (!q.exec().next()) return false;
    const QString op = inteiro(q.value(QStringLiteral("id_tabela_pcp")));
    const QString tipo = texto(q.value(QStringLiteral("tipo")));
    const QString descricao = texto(destino.value(QStringLiteral("descricao")));
    // The query admits only 'P' and 'N', so whatever is not "P" here is an analysis that was not
    // released.
    const QString mensagem = texto(q.value(QStringLiteral("resultado"))) == QLatin1String("P")
                                 ? tr("A caixa não pode ser expedida! A OP ") + op +
                                       tr(" está em processo de Análise Laboratorial [") + tipo +
                                       tr("] para o destino ") + descricao + QStringLiteral(" !")
                                 : tr("A caixa não pode ser expedida! A OP ") + op +
                                       tr(" não foi liberada na Análise Laboratorial [") + tipo +
                                       tr("] para o destino ") + descricao + QStringLiteral(" !");
    // Calls the session directly because the Recusa of this class returns false and also sets
    // limpaCodigo and desligaPesagem; here those two stay at their defaults.
    OpcoesRecusa o;
    o.etiqueta = true;
    s_.Recusa(mensagem, 14, o);
    return true;
}

// Queries at each call. ExigenciasDestino therefore keeps the answer, which it needs twice: to
// choose the pH rule and to force the anomaly check.
bool RegrasDestino::verifica_habilitado_ue() {
    return num(db::valorUnico(alias(), sql(kHabilitadoUe),
                              {{QStringLiteral("CODIGO_EMPRESA"), s_.CodigoEmpresa()}})) == 1;
}

// Returns the text to show in the refusal, or an empty string when the lot is not disqualified for
// the destination.
QString RegrasDestino::VerificaDesclassificacaoLote(const QVariant& idLoteAbate,
                                                    const QVariant& idDestino) {
    return texto(db::valorUnico(alias(), sql(kDesclassificaLote),
                                {{QStringLiteral("ID_LOTE_ABATE"), idLoteAbate},
                                 {QStringLiteral("ID_DESTINO_ABATE"), idDestino}}));
}

// Remembers the last item only, since consecutive boxes tend to ask about the same one. The
// reference points into the cache and is valid until a call that queries again, so copy what must
// live longer. While the item stays the same, a change to its row in the database is not seen
// through a cache hit.
const RegrasDestino::CriterioDoItem& RegrasDestino::criterioDoItem(
    const QVariant& sequencialItemPedido) {
    const double item = num(sequencialItemPedido);
    // A null item is excluded because it is turned into a number for the key and could otherwise
    // pick up the criteria of another item.
    if (criterio_ && criterio_->first == item && !sequencialItemPedido.isNull())
        return criterio_->second;
    CriterioDoItem c;
    db::Query q(alias(), sql(kItemPedidoCriterio));
    q.somenteLeitura();
    q.bind(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), sequencialItemPedido);
    if (q.exec().next()) {
        c.achado = true;
        c.idDestinoAbate = q.value(QStringLiteral("id_destino_abate"));
        c.desativarContrato = num(q.value(QStringLiteral("desativar_contrato")));
    }
    // Stored even when no row was found, with `achado` false, so an absent item is not queried
    // again for each box. Replacing the value ends the life of references returned earlier.
    criterio_.emplace(item, c);
    return criterio_->second;
}

// --- destination-market requirements -------------------------------------------------------------

bool RegrasDestino::ExigenciasDestino(const CaixaLida& caixa) {
    // Moves the composition to the product of the box. It stands before the early return so that
    // the row also follows boxes whose item has no destination.
    if (s_.tela().carga.composicaoVisivel && s_.Q_Composicao()->ativo())
        s_.Q_Composicao()->localizar(caixa.codigoProduto);
    // Copied out of the cache and not held by reference, since a later criterioDoItem call may
    // replace the entry.
    const QVariant idDestino =
        criterioDoItem(s_.item(QStringLiteral("sequencial_item_pedido"))).idDestinoAbate;
    // An item without a destination market makes no demands, so the box passes without the animal
    // being looked up.
    if (idDestino.isNull()) return true;

    db::Query mercado(alias(), sql(kVerificaDestino));
    mercado.bind(QStringLiteral("ID_DESTINO_ABATE"), idDestino);
    mercado.exec().next();
    // Reads from the current row of `mercado` when called, so that query has to stay alive and on
    // its row until the end of the method. The same holds for `a` and `animal` below.
    auto m = [&mercado](const char* coluna) { return mercado.value(QString::fromLatin1(coluna)); };
    const bool habilitadoUe = verifica_habilitado_ue();

    db::Query animal(alias(), sql(kLocalizaRegistroAbate));
    animal.bind(QStringLiteral("ID_LOTE_ENTRADA"), caixa.idLoteEntrada);
    // The order of the tests matters: the animal is queried only for a box in stock with a lot
    // entry. A box with no quartering record cannot be traced to an animal, and every rule below
    // depends on one, so it is refused instead of skipped.
    if (!caixa.emEstoque || caixa.idLoteEntrada.isNull() || !animal.exec().next())
        return Recusa(
            tr("A etiqueta lida não foi gerada pela pesagem de Quarteio!\rNão é possível obter "
               "dados necessários para validação de exigências do destino informado no Item do "
               "Pedido !\rEsta etiqueta não pode ser expedida!"),
            16);
    auto a = [&animal](const char* coluna) { return animal.value(QString::fromLatin1(coluna)); };
    const QVariant registro = a("id_registro_abate");

    const QString desclassificacao = VerificaDesclassificacaoLote(a("id_lote_abate"), idDestino);
    if (!desclassificacao.isEmpty())
        return Recusa(
            tr("Operação não permitida!\rEsta carcaça pertence a um lote desclassificado para o "
               "Mercado de Destino ") +
                desclassificacao + QStringLiteral("!"),
            16);

    db::Query origem(alias(), sql(kProcedencia));
    origem.bind(QStringLiteral("ID_DESTINO_ABATE"), idDestino);
    origem.bind(QStringLiteral("PROCEDENCIA"), a("procedencia"));
    // The origin searched for is the first one filled in among the box entry, the animal and the
    // animal's lot. A missing pair is a registration gap, so the message sends the operator to the
    // register.
    if (!origem.exec().next())
        return Recusa(
            tr("Não está parametrizado as procedências do Mercado Destino Informado no Item deste "
               "Pedido.\rAcesse o cadastro de \"Destino Abate\" e informe as procedências "
               "permitidas!!!"),
            18);
    if (num(origem.value(QStringLiteral("permitir"))) == 0)
        return Recusa(
            tr("O Mercado Destino \"") + texto(m("sigla")) + QStringLiteral("\" - ") +
                texto(m("descricao")) + tr(" da O.V. não permite carcaça habilitada para ") +
                QStringLiteral("\"") + texto(origem.value(QStringLiteral("sigla"))) +
                QStringLiteral("\" - ") + texto(origem.value(QStringLiteral("descricao"))),
            16);

    if (num(origem.value(QStringLiteral("exige_classificacao_chile"))) == 1) {
        // The two halves of the carcass are classified separately: banda 1 takes the A column, any
        // other value the B column.
        const QString classificacao =
            texto(caixa.banda == 1 ? a("classificacao_chile_a") : a("classificacao_chile_b"))
                .trimmed();
        // The list is separated by semicolons and tolerates spaces and gaps: "A; B;;C" gives A, B
        // and C. The match is exact, including case. An empty list, or an animal without a
        // classification, refuses the box.
        QStringList permitidas;
        for (const QString& c : texto(origem.value(QStringLiteral("classificacoes_permitidas")))
                                    .split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!c.trimmed().isEmpty()) permitidas << c.trimmed();
        if (classificacao.isEmpty() || !permitidas.contains(classificacao))
            return Recusa(tr("O Mercado Destino \"") + texto(m("descricao")) +
                              tr("\" da O.V. não permite a Classificação Chile \"") +
                              classificacao + QStringLiteral("\""),
                          16);
    }

    // Two ways of judging pH. A company enabled for the UE compares the measured values with the
    // market's range; any other looks at the classification typed with the reading and ignores the
    // values.
    if (num(m("ph")) == 1) {
        const QList<LeituraPh> leituras = LeDadosCamara(registro);
        if (habilitadoUe) {
            // In this branch an animal without readings passes the pH step, as there is no value
            // to compare.
            if (!leituras.isEmpty()) {
                // The first reading decides between the matured and the normal range, and that
                // range then applies to all readings, whatever their own maturity.
                const bool maturado = leituras.first().maturado;
                const QVariant minimo = maturado ? m("minimo_ph_maturado") : m("minimo_ph");
                const QVariant limite = maturado ? m("limite_ph_maturado") : m("limite_ph");
                for (const LeituraPh& l : leituras) {
                    const double ph = num(l.ph);
                    // Both ends are accepted, and one reading outside is enough to refuse. With a
                    // range of 5.4 to 5.9, readings of 5.6 and 5.9 pass, while 5.6 and 6.1 refuse
                    // the box on the second.
                    if (ph < num(minimo) || ph > num(limite))
                        return Recusa(
                            tr("Esta carcaça não está classificada por PH!\rPH Carcaça = ") +
                                numero(l.ph) + QStringLiteral("\r") + tr("PH Mercado Destino = ") +
                                numero(minimo) + tr(" e ") + numero(limite),
                            16);
                }
            }
        } else {
            const int modelo = static_cast<int>(num(m("modelo_rastreabilidade")));
            // Without readings the classification is empty, which fails models 2 and 3 because
            // they demand "EX", but passes model 1, which only rejects "NE".
            const QString classificacao =
                leituras.isEmpty() ? QString() : leituras.first().classificacao;
            if ((modelo == 2 || modelo == 3) && classificacao != QLatin1String("EX"))
                return Recusa(
                    tr("Esta carcaça não está classificada como \"EX\" - Exportável na Digitação "
                       "de PH. \rE o destino informado no Item do Pedido exige que o PH seja "
                       "verificado.!!"),
                    16);
            if (modelo == 1 && classificacao == QLatin1String("NE"))
                return Recusa(
                    tr("Esta carcaça não está classificada como \"EX\" ou \"NR\" - Exportável ou "
                       "Não Exportável na Digitação de PH. \rE o destino informado no Item do "
                       "Pedido exige que o PH seja verificado.!!"),
                    16);
        }
    }

    // Independent of the pH rule, so it reads the chamber data again: a market may ask for
    // maturation without asking for pH. Only the first reading counts, and it must be marked as
    // matured before its hours are looked at.
    if (num(m("tempo_maturacao")) == 1) {
        const QList<LeituraPh> leituras = LeDadosCamara(registro);
        if (leituras.isEmpty() || !leituras.first().maturado)
            return Recusa(
                tr("A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na "
                   "Digitação "
                   "de PH!!\rE o destino informado no Item do Pedido exige o tempo de maturação!"),
                16);
        const LeituraPh& l = leituras.first();
        // Equal is enough: with 24 required, 24 passes and 23 is refused. For chamber openings the
        // query has already cut the hours to a whole number, so 23.8 arrives here as 23.
        if (l.horas < num(m("quantidade_tempo")))
            return Recusa(
                tr("A quantidade de tempo de maturação - ") + numero(m("quantidade_tempo")) +
                    tr(" hora(s) -  é maior que o intervalo entre o fechamento e a abertura da "
                       "câmara (") +
                    l.camara + QStringLiteral(") - ") + numero(l.horas) + tr(" hora(s) -. ") +
                    QStringLiteral("\r") +
                    tr("E o destino informado no Item do Pedido exige que seja maior ou igual.!!"),
                16);
    }

    if (num(m("exigencia_cronologia")) == 1) {
        const double minima = num(a("meses_inicio"));
        const double maxima = num(a("meses_fim"));
        // The whole age range of the animal must fit inside the market's range; overlapping is not
        // enough. For a market of 0 to 30 months, an animal of 24 to 30 passes and one of 24 to 36
        // is refused. An animal without an age reads as 0 to 0, so it fails as soon as the
        // market's minimum is above 0.
        if (minima < num(m("mes_minino_cronologia")) || maxima > num(m("mes_maximo_cronologia")))
            return Recusa(
                tr("Esta carcaça possui uma cronologia(") + inteiro(minima) +
                    QStringLiteral(" - ") + inteiro(maxima) +
                    tr(") não válida para o Destino informado no Item do Pedido ") +
                    tr("que prevê Cronologia de \"") + inteiro(m("mes_minino_cronologia")) +
                    tr(" à ") + inteiro(m("mes_maximo_cronologia")) + QStringLiteral("\". ") +
                    QStringLiteral("\r") +
                    tr("O destino informado no Item do Pedido exige que a Cronologia seja "
                       "válida!!"),
                16);
    }

    // Being enabled for the UE forces this check even if the market does not ask for it.
    if (num(m("classificado_abate")) == 1 || habilitadoUe) {
        db::Query q(alias(), sql(kAnomalias));
        q.bind(QStringLiteral("ID_DESTINO_ABATE"), idDestino);
        q.bind(QStringLiteral("ID_REGISTRO_ABATE"), registro);
        q.exec();
        QStringList motivos;
        while (q.next()) motivos << inteiro(q.value(0));
        // The message shows the motive codes in ascending order, for example "3, 7", and not their
        // descriptions.
        if (!motivos.isEmpty())
            return Recusa(tr("Esta carcaça foi desclassificada para o Mercado Destino \"") +
                              texto(m("sigla")) + QStringLiteral("\" !") + QStringLiteral("\r") +
                              tr("Motivos: ") + motivos.join(QStringLiteral(", ")),
                          16);
    }
    return true;
}

// --- sales contract and sales order --------------------------------------------------------------

bool RegrasDestino::ContratoOrdemVenda(const CaixaLida& caixa) {
    const CriterioDoItem& criterio =
        criterioDoItem(s_.item(QStringLiteral("sequencial_item_pedido")));
    // The item can switch the whole check off, and this comes before the parameter test so that
    // such an item is not held up by it. An item whose row was not found is still checked.
    if (criterio.achado && criterio.desativarContrato != 0) return true;

    if (s_.config().contrato_exportacao.trimmed() == QLatin1String("C"))
        return Recusa(
            tr("Sistema de validação de Ordem de Venda está com problemas de parametrização!") +
                QStringLiteral("\r") + tr("Entre em contato com o suporte técnico com urgência!") +
                QStringLiteral("\r") +
                tr("Parâmetro \"Contrato Exportação\" deve ser igual a \"O\""),
            16);

    // A box outside stock, or without a lot entry, is treated like one produced without an order.
    const QVariant ovCaixa =
        caixa.emEstoque && !caixa.idLoteEntrada.isNull()
            ? db::valorUnico(alias(), sql(kOrdemVendaCaixa),
                             {{QStringLiteral("ID_LOTE_ENTRADA"), caixa.idLoteEntrada}})
            : QVariant();
    const QVariant ovItem = s_.item(QStringLiteral("id_ordem_venda"));
    if (ovItem.isNull()) {
        if (ovCaixa.isNull()) return true;
        return Recusa(
            tr("Etiqueta não pode ser expedida pois pertence a Ordem de Venda ") + inteiro(ovCaixa),
            20);
    }
    // Compared as numbers, so the two ids match even if their QVariants hold different types.
    if (num(ovCaixa) == num(ovItem)) return true;
    const QString origem = ovCaixa.isNull()
                               ? tr("Etiqueta lida foi produzida SEM CONTRATO")
                               : tr("Etiqueta lida foi produzida para a O.V. ") + inteiro(ovCaixa);
    // The cut at 60 applies only to the sentence about the box. Its untranslated text for an order
    // takes 40 characters, which leaves 20 for the number; a longer translation loses its end.
    return Recusa(tr("Etiqueta não pertence a Ordem Venda ") + inteiro(ovItem) +
                      QStringLiteral(" - ") + texto(s_.item(QStringLiteral("descricao_destino"))) +
                      QStringLiteral("\r") + QStringLiteral("\r") + origem.left(60),
                  20);
}

}  // namespace expedicao
