/*
 * Gathers the data of the load report: for each chosen load its header, its order items, their
 * shipping criteria when asked for, and totals per product. Chosen families, groups and loads
 * reach the statements through the table vorta.clausula_in, one key per list, so a key must be
 * filled before a statement reading it runs: PreparaPesquisaGrupos before the group search,
 * PreparaFiltros before Le when a filter is on. Le writes the load key itself, reads headers,
 * items and criteria in that order, and ends with Resume. Each item keeps its raw values, from
 * which DoItem derives the printed line and DoResumo the share in the totals.
 */
#include "loads/RelatorioExpedicao.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <cmath>

#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace expedicao {

namespace {

const QString kAlias = QString::fromLatin1(db::kDataBase);

// A value of the database (three decimals at most) in thousandths.
std::optional<qint64> milesimos(const QVariant& v) {
    // Null stays apart from zero here, so each formula decides for itself what a missing value
    // means.
    if (v.isNull() || !v.isValid()) return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    // Rounding, not truncating, undoes the binary error of the product: 1.005 * 1000 is slightly
    // under 1005 as a double and would be cut to 1004.
    return std::llround(d * 1000.0);
}

// The formulas multiply thousandths by up to 10000 and then by other factors, which could overflow
// 64 bits; __extension__ keeps pedantic builds from warning about the non-standard type.
__extension__ typedef __int128 Inteiro128;

// n / d rounded half away from zero (d > 0).
qint64 arredonda(Inteiro128 n, Inteiro128 d) {
    // Adding half the divisor before the integer division rounds: 5/2 gives (10 + 2) / 4 = 3.
    // Division truncates toward zero, so a negative n is rounded as its positive mirror; the same
    // formula on -5/2 would give -2 instead of -3.
    if (n >= 0) return static_cast<qint64>((2 * n + d) / (2 * d));
    return -static_cast<qint64>((-2 * n + d) / (2 * d));
}

// Zero counts as no value, just like null, and so does text that does not convert to a number.
bool temValor(const QVariant& v) { return !v.isNull() && v.isValid() && v.toDouble() != 0; }

// The filter flags and IN-list keys every item statement binds.
#define RELEXP_FILTRO_ITENS                                                   \
    "   AND (:P_FILTRAR_FAMILIA = 0 OR m.codigo_familia IN\n"                 \
    "        (SELECT k.numero FROM vorta.clausula_in k WHERE k.chave = 8))\n" \
    "   AND (:P_FILTRAR_GRUPO = 0 OR m.codigo_grupo IN\n"                     \
    "        (SELECT k.numero FROM vorta.clausula_in k WHERE k.chave = 9))\n"

// The loads chosen, under key :CHAVE_ROMANEIOS.
#define RELEXP_ROMANEIOS \
    "(SELECT k.numero::bigint FROM vorta.clausula_in k WHERE k.chave = :CHAVE_ROMANEIOS)"

}  // namespace

// --- formulas ------------------------------------------------------------------------------------

namespace formulas_relatorio {

// Whole boxes needed for an ordered weight, nearly a ceiling. With boxes of 15 kg, 60 kg gives 4 +
// 0.4999, rounded to 4, while 61 kg gives 4.0667 + 0.4999 = 4.5666, rounded to 5. An excess under
// 0.0001 of a box adds none. A null quantity counts as zero; a net weight that is null, zero or
// negative gives a null result.
QVariant CaixasPrevistas(const QVariant& quantidade, const QVariant& pesoLiquido) {
    const auto q = milesimos(quantidade);
    const auto p = milesimos(pesoLiquido);
    if (!p || *p <= 0) return {};
    // q/p + 0.4999 = (10000 q + 4999 p) / (10000 p)
    const Inteiro128 n = Inteiro128(10000) * q.value_or(0) + Inteiro128(4999) * *p;
    // The sum is done in integers so that cases right at the rounding limit do not depend on
    // floating-point error.
    return QVariant::fromValue<qint64>(arredonda(n, Inteiro128(10000) * *p));
}

// The same division as CaixasPrevistas but kept to two decimals and without the push upwards: 100
// kg at 15 kg a unit is 10000000 / 15000, rounded to 667, hence 6.67. Null when there is no
// positive net weight.
QVariant UnidadesDoPeso(const QVariant& quantidade, const QVariant& pesoLiquido) {
    const auto q = milesimos(quantidade);
    const auto p = milesimos(pesoLiquido);
    if (!p || *p <= 0) return {};
    return static_cast<double>(arredonda(Inteiro128(100) * q.value_or(0), *p)) / 100.0;
}

// Under mode "L" the item's own flag decides, even with no shipped quantity recorded; under other
// modes a shipped quantity other than zero is what marks the item as shipped.
bool Expedido(const ValoresItem& v) {
    if (v.modoEmbarque == QLatin1String("L")) return v.expedido != 0;
    return temValor(v.quantidadeExpedido);
}

// For unit type "P" the ordered quantity already is a weight; otherwise it is multiplied by the
// net weight. Nulls convert to 0, so a unit item without net weight weighs 0.
double PesoPedido(const ValoresItem& v) {
    const double q = v.quantidade.toDouble();
    if (v.tipoUnidade == QLatin1String("P")) return q;
    return q * v.pesoLiquido.toDouble();
}

// Values of the item's printed line: the shipped quantity once shipped, else the forecast. A "P"
// item not yet shipped shows whole boxes, and its quantity stays null when the product has no net
// weight to divide by.
QuantidadePeso DoItem(const ValoresItem& v) {
    QuantidadePeso r;
    const bool expedido = Expedido(v);
    // The null test matters for mode "L", where the flag alone can mark an item as shipped: its
    // missing quantity then becomes 0 instead of staying null.
    if (expedido)
        r.quantidade = v.quantidadeExpedido.isNull() ? QVariant(0.0)
                                                     : QVariant(v.quantidadeExpedido.toDouble());
    else if (v.tipoUnidade == QLatin1String("P"))
        r.quantidade = CaixasPrevistas(v.quantidade, v.pesoLiquido);
    else
        r.quantidade = v.quantidade.toDouble();
    // Under mode "L" a recorded weight is used only once the item is flagged as shipped; until
    // then the ordered weight stands. Example: 10 units of 4 kg, recorded weight 50, flag 0, gives
    // 40 in mode "L" and 50 in other modes.
    const bool pesoProprio = v.modoEmbarque == QLatin1String("L")
                                 ? expedido && temValor(v.quantidadePeso)
                                 : temValor(v.quantidadePeso);
    r.peso = pesoProprio ? v.quantidadePeso.toDouble() : PesoPedido(v);
    return r;
}

// Share of the item in the product totals. It differs from DoItem on purpose of summing: unshipped
// "P" items count fractional units, and a recorded weight is taken whatever the mode. Without one,
// a unit item weighs the quantity chosen here times the net weight, so 8 shipped of 10 ordered at
// 4 kg add 32, where DoItem shows 40.
QuantidadePeso DoResumo(const ValoresItem& v) {
    QuantidadePeso r;
    const bool expedido = Expedido(v);
    double quantidade = 0;
    if (expedido) {
        quantidade = v.quantidadeExpedido.toDouble();
    } else if (v.tipoUnidade == QLatin1String("P")) {
        // A null result, when there is no net weight, becomes 0 here, so the item adds no units
        // but can still add weight.
        quantidade = UnidadesDoPeso(v.quantidade, v.pesoLiquido).toDouble();
    } else {
        quantidade = v.quantidade.toDouble();
    }
    r.quantidade = quantidade;
    if (temValor(v.quantidadePeso))
        r.peso = v.quantidadePeso.toDouble();
    else if (v.tipoUnidade == QLatin1String("P"))
        r.peso = v.quantidade.toDouble();
    else
        r.peso = quantidade * v.pesoLiquido.toDouble();
    return r;
}

// Codes other than "U" and "P" give an empty text, not an error.
QString UnidadeMedida(const QString& tipoUnidade) {
    if (tipoUnidade == QLatin1String("U")) return QStringLiteral("UN");
    if (tipoUnidade == QLatin1String("P")) return QStringLiteral("KG");
    return {};
}

QString TipoEmbarque(const QString& modoEmbarque) {
    return modoEmbarque == QLatin1String("B") ? QStringLiteral("(S/LEITOR)") : QString();
}

// Marks the ends of the load's sequence. With a lowest order of 1 and a highest of 3, the texts
// are "1 - FUNDO", "2" and "3 - PORTA"; a null order gives an empty text.
QString DescricaoOrdemCarregamento(const QVariant& ordem, const QVariant& menor,
                                   const QVariant& maior) {
    if (ordem.isNull() || !ordem.isValid()) return {};
    const qint64 o = ordem.toLongLong();
    QString t = QString::number(o);
    // The lowest is tested first, so a load with a single loading order is marked FUNDO and not
    // PORTA.
    if (!menor.isNull() && o == menor.toLongLong())
        t += QStringLiteral(" - FUNDO");
    else if (!maior.isNull() && o == maior.toLongLong())
        t += QStringLiteral(" - PORTA");
    return t;
}

// The common reading of the memo boxes: a run of line breaks is one separator, each line is
// trimmed and blank ones are dropped. "10", an empty line and " 20 " give 10 and 20.
QStringList Linhas(const QString& memo) {
    QStringList r;
    for (const QString& l : memo.split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
        const QString t = l.trimmed();
        // A break at the start or end of the memo still produces an empty piece, which must not
        // reach the number conversion as an invalid code.
        if (!t.isEmpty()) r << t;
    }
    return r;
}

}  // namespace formulas_relatorio

// Chooses which columns a criterion line prints. The quantity is shown for every criterion; a code
// other than "P", "V" or "C", an empty one included, falls to the lot number.
ColunasCriterio ColunasCriterio::Do(const QString& criterio) {
    ColunasCriterio c;
    c.quantidade = true;
    if (criterio == QLatin1String("P") || criterio == QLatin1String("V")) {
        c.dataInicial = c.dataFinal = true;
    } else if (criterio == QLatin1String("C")) {
        c.classificacao = c.qualidade = true;
    } else {
        c.numeroLote = true;
    }
    return c;
}

// Decides the shading and the customer columns of one item band. It remembers the previous item,
// so it must be called exactly once per item and in print order; an extra call would flip the
// shading and hide the customer columns.
RegrasBandaItem::Estado RegrasBandaItem::Item(qint64 pedido, const QVariant& ordemCarregamento) {
    Estado e;
    // Restarting at each new order gives its first item the shaded state: orders 7, 7, 8 following
    // another order give true, false, true.
    if (pedido != v_pedido_anterior_) fundo_ = false;
    fundo_ = !fundo_;
    v_pedido_anterior_ = pedido;
    e.fundo = fundo_;
    // Null loading orders are one loading order, as two nulls of one column are one value.
    const QVariant ordem =
        ordemCarregamento.isNull() ? QVariant() : QVariant(ordemCarregamento.toLongLong());
    // Compared by loading order, not by order number, so consecutive orders sharing one loading
    // order show the customer columns once. An empty carregamento_ means no item came before,
    // which differs even from a null loading order.
    e.colunasCliente = !carregamento_ || *carregamento_ != ordem;
    carregamento_ = ordem;
    return e;
}

// --- filters -------------------------------------------------------------------------------------

QString RelatorioExpedicao::SqlFamilias() {
    // EXISTS keeps a family to one row however many materials of type 'P' it has.
    return QStringLiteral(
        "SELECT f.codigo_familia AS \"Código\", f.nome AS \"Nome\"\n"
        "  FROM vorta_mat.familia f\n"
        " WHERE EXISTS (SELECT 1 FROM vorta_mat.material m\n"
        "                WHERE m.codigo_familia = f.codigo_familia AND m.tipo_material = 'P')");
}

// Lists the groups of the families held under key 8, so PreparaPesquisaGrupos must succeed first.
// The literal 8 has to stay equal to kChaveFamilias, the key that method writes.
QString RelatorioExpedicao::SqlGrupos() {
    return QStringLiteral(
        "SELECT g.codigo_grupo AS \"Grupo\", g.descricao AS \"Descrição Grupo\",\n"
        "       f.codigo_familia AS \"Família\", f.nome AS \"Descrição Família\"\n"
        "  FROM vorta_mat.grupo g\n"
        "  JOIN vorta_mat.familia f ON f.codigo_familia = g.codigo_familia\n"
        " WHERE g.codigo_familia IN (SELECT k.numero FROM vorta.clausula_in k WHERE k.chave = 8)\n"
        " ORDER BY f.codigo_familia, g.codigo_grupo");
}

// Adds the picked codes below those already typed, cleaning the memo of blank lines on the way.
// Codes already present are not filtered out, so a repeated pick appears twice.
QString RelatorioExpedicao::Acrescenta(const QString& memo, const QStringList& codigos) {
    QStringList linhas = formulas_relatorio::Linhas(memo);
    linhas << codigos;
    return linhas.join(QLatin1Char('\n'));
}

namespace {
// The numbers under a key of the IN-list table, in place of what it held: one statement however
// many numbers, all of them in one bound array.
void guardaNumeros(int chave, const QList<qint64>& numeros) {
    QStringList lista;
    lista.reserve(numeros.size());
    for (qint64 n : numeros) lista << QString::number(n);
    // Delete and insert form one statement, so a failure leaves the old numbers in place. An empty
    // list binds "{}", which unnest turns into no rows, while the delete still runs: this is how a
    // key is emptied.
    db::Query q(kAlias,
                QStringLiteral("WITH apagadas AS (DELETE FROM vorta.clausula_in WHERE chave = "
                               ":CHAVE)\n"
                               "INSERT INTO vorta.clausula_in (chave, numero)\n"
                               "SELECT :CHAVE, unnest(CAST(:NUMEROS AS numeric[]))"));
    // PostgreSQL array text such as {3,7}. The elements come from integers, so they need no
    // quoting.
    q.bind(QStringLiteral("CHAVE"), chave)
        .bind(QStringLiteral("NUMEROS"),
              QStringLiteral("{") + lista.join(QLatin1Char(',')) + QStringLiteral("}"))
        .exec();
}

// Stores the lines of a memo under a key as whole numbers. When a line is not one, it is
// returned and the key is left empty.
std::optional<QString> guardaCodigos(int chave, const QStringList& linhas) {
    // All lines are converted before anything is stored, so a list is never kept in part. Text
    // such as "12a" or "3.5", or a number too large for 64 bits, is rejected.
    QList<qint64> codigos;
    for (const QString& l : linhas) {
        bool ok = false;
        const qlonglong codigo = l.toLongLong(&ok);
        if (!ok) {
            // Clearing the key keeps a later statement from filtering by the numbers of an
            // earlier, valid list.
            guardaNumeros(chave, {});
            return l;
        }
        codigos << codigo;
    }
    guardaNumeros(chave, codigos);
    return std::nullopt;
}
}  // namespace

// Validates the family memo and stores it for SqlGrupos; the search should open only on true.
bool RelatorioExpedicao::PreparaPesquisaGrupos() {
    const QStringList familias = formulas_relatorio::Linhas(memoFamilia);
    // A family is required here, since with an empty key the group search would return nothing.
    // This exit leaves the key as it was.
    if (familias.isEmpty()) {
        interacao().mensagem(tr("Atenção! Informe a Família"), TipoMensagem::Aviso);
        return false;
    }
    if (const auto errada = guardaCodigos(kChaveFamilias, familias)) {
        interacao().mensagem(tr("Família inválida: %1").arg(*errada), TipoMensagem::Aviso);
        return false;
    }
    return true;
}

// Stores both filters and builds their captions for the report header. Unlike the group search, it
// accepts an empty family memo, which means no restriction. On false the captions keep their
// previous texts, but the family key may already have been rewritten.
bool RelatorioExpedicao::PreparaFiltros() {
    const QStringList familias = formulas_relatorio::Linhas(memoFamilia);
    const QStringList grupos = formulas_relatorio::Linhas(memoGrupo);
    // A memo holding just blank lines is reduced to an empty one, the same state as no family
    // chosen.
    if (familias.isEmpty()) memoFamilia.clear();
    if (const auto errada = guardaCodigos(kChaveFamilias, familias)) {
        interacao().mensagem(tr("Família inválida: %1").arg(*errada), TipoMensagem::Aviso);
        return false;
    }
    // An empty group list is stored as well, which removes the numbers left by a previous run.
    if (const auto errada = guardaCodigos(kChaveGrupos, grupos)) {
        interacao().mensagem(tr("Grupo inválido: %1").arg(*errada), TipoMensagem::Aviso);
        return false;
    }
    pplblFamilia = tr("< Todas > ");
    pplblGrupo = tr("< Todos > ");
    // The caption is built from the families found in the table, so a well-formed code that does
    // not exist stays in the key but is missing from the caption.
    if (!familias.isEmpty()) {
        pplblFamilia =
            db::valorUnico(kAlias, QStringLiteral("SELECT string_agg(f.codigo_familia || ' - ' "
                                                  "|| coalesce(f.nome, ''), ','\n"
                                                  "                  ORDER BY f.codigo_familia)\n"
                                                  "  FROM vorta_mat.familia f\n"
                                                  " WHERE f.codigo_familia IN (SELECT k.numero "
                                                  "FROM vorta.clausula_in k WHERE k.chave = 8)"))
                .toString();
    }
    // DISTINCT prints a repeated code and description once. PostgreSQL then requires the ordering
    // expression to be the aggregated text itself, so the groups sort as text, with 10 before 2.
    // The families limit the caption only when some were given.
    if (!grupos.isEmpty()) {
        pplblGrupo =
            db::valorUnico(kAlias,
                           QStringLiteral("SELECT string_agg(DISTINCT g.codigo_grupo || ' - ' "
                                          "|| coalesce(g.descricao, ''), ',' ORDER BY "
                                          "g.codigo_grupo || ' - ' || coalesce(g.descricao, "
                                          "''))\n"
                                          "  FROM vorta_mat.grupo g\n"
                                          " WHERE g.codigo_grupo IN (SELECT k.numero FROM "
                                          "vorta.clausula_in k WHERE k.chave = 9)\n"
                                          "   AND (:P_FILTRAR_FAMILIA = 0 OR g.codigo_familia IN "
                                          "(SELECT k.numero FROM vorta.clausula_in k WHERE "
                                          "k.chave = 8))"),
                           {{QStringLiteral("P_FILTRAR_FAMILIA"), familias.isEmpty() ? 0 : 1}})
                .toString();
    }
    return true;
}

// --- data ----------------------------------------------------------------------------------------

QList<qint64> RelatorioExpedicao::NumerosRomaneio(const QString& clausulaIn) {
    // Reads the comma-separated load numbers, keeping the first position of each: "12, 7,,12"
    // gives 12 and 7. Empty parts are skipped, but a part that is not a whole number throws
    // instead of leaving a load out of the report unnoticed.
    QList<qint64> r;
    for (const QString& parte : clausulaIn.split(QLatin1Char(','))) {
        const QString t = parte.trimmed();
        if (t.isEmpty()) continue;
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (!ok) throw db::ModuleError(tr("Romaneio inválido: %1").arg(t));
        if (!r.contains(n)) r << n;
    }
    return r;
}

// This and the three totals below read the running sums of the last summary row, so they hold only
// after Resume has filled the lists; an empty list totals 0.
double RelatorioExpedicao::Carga::totalCaixas() const {
    return caixas.isEmpty() ? 0 : caixas.last().quantidadeAcumulada;
}
double RelatorioExpedicao::Carga::totalPecas() const {
    return pecas.isEmpty() ? 0 : pecas.last().quantidadeAcumulada;
}
double RelatorioExpedicao::Carga::pesoCaixas() const {
    return caixas.isEmpty() ? 0 : caixas.last().pesoAcumulado;
}
double RelatorioExpedicao::Carga::pesoPecas() const {
    return pecas.isEmpty() ? 0 : pecas.last().pesoAcumulado;
}

// Rebuilds the three product summaries of a load from its items: one list of ordered units for all
// products, and the quantities and weights split between boxes and pieces. Only items already in
// the load count, so a family or group filter narrows the totals too.
void RelatorioExpedicao::Resume(Carga& carga) {
    struct Soma {
        QVariant codigo;
        QString descricao;
        double unidades = 0;  // Q_Produto
        double quantidade = 0;
        double peso = 0;
        bool peca = false;
    };
    // The map's key order makes the summaries come out by ascending product code. A null code
    // converts to 0, so such items are summed together.
    QMap<qint64, Soma> porProduto;
    for (const Item& i : carga.itens) {
        Soma& s = porProduto[i.codigoProduto.toLongLong()];
        s.codigo = i.codigoProduto;
        s.descricao = i.descricaoProduto;
        // Description and kind are overwritten by each item, so the product's last item decides
        // them.
        s.peca = i.especieVolume == QLatin1String("PC");
        const ValoresItem& v = i.valores;
        if (v.tipoUnidade == QLatin1String("P")) {
            const auto p = milesimos(v.pesoLiquido);
            // Ordered units are summed unrounded, and a "P" item without a positive net weight
            // adds none, which also avoids dividing by zero.
            if (p && *p > 0) s.unidades += v.quantidade.toDouble() / v.pesoLiquido.toDouble();
        } else {
            s.unidades += v.quantidade.toDouble();
        }
        const QuantidadePeso r = formulas_relatorio::DoResumo(v);
        s.quantidade += r.quantidade.toDouble();
        s.peso += r.peso;
    }
    // Clearing first lets the method run again on the same load without doubling the rows.
    carga.produtos.clear();
    carga.caixas.clear();
    carga.pecas.clear();
    double acumuladoUnidades = 0;
    for (const Soma& s : std::as_const(porProduto)) {
        LinhaResumo p;
        p.codigoProduto = s.codigo;
        p.descricaoProduto = s.descricao;
        // Rounding comes after the sum: three items of 100 kg at 15 kg a unit total 20, whereas
        // rounding each one to 7 first would give 21.
        p.quantidade = std::round(s.unidades);
        // The running total adds the rounded quantities, so it agrees with the figures printed
        // above it.
        acumuladoUnidades += p.quantidade;
        p.quantidadeAcumulada = acumuladoUnidades;
        carga.produtos << p;

        // Each product goes to just one of the two lists, and the stripes and running sums below
        // follow that list alone.
        QList<LinhaResumo>& lista = s.peca ? carga.pecas : carga.caixas;
        LinhaResumo l;
        l.codigoProduto = s.codigo;
        l.descricaoProduto = s.descricao;
        l.quantidade = s.quantidade;
        l.peso = s.peso;
        // Alternates the row's stripe flag from the size before appending: 1, 0, 1 and so on,
        // starting again at 1 in each list.
        l.linha = (lista.size() % 2 == 0) ? 1 : 0;
        // The previous row's sum plus this row: quantities 5 and 3 accumulate to 5 and 8. The
        // total methods of the load rely on this.
        l.quantidadeAcumulada =
            (lista.isEmpty() ? 0 : lista.last().quantidadeAcumulada) + l.quantidade;
        l.pesoAcumulado = (lista.isEmpty() ? 0 : lista.last().pesoAcumulado) + l.peso;
        lista << l;
    }
}

// Reads everything the report prints for the chosen loads. Although const, it replaces the numbers
// stored under the load key. Loads come back by ascending number, not in the order they were
// given.
QList<RelatorioExpedicao::Carga> RelatorioExpedicao::Le(const QString& clausulaIn) const {
    // The text is parsed before the key is touched, so an invalid load number throws with the
    // stored list unchanged. Every statement below reads this key.
    guardaNumeros(kChaveRomaneios, NumerosRomaneio(clausulaIn));

    QList<Carga> cargas;
    // Positions are kept instead of pointers, because appending to the list can move its elements.
    QHash<qint64, int> indiceCarga;
    {
        // :CHAVE_ROMANEIOS the IN-list key of the chosen loads.
        db::Query q(
            kAlias,
            QStringLiteral(
                "SELECT r.sequencial_romaneio,\n"
                "       substr(r.observacoes, 1, 200) AS observacoes,\n"
                "       date_trunc('day', r.data) AS data,\n"
                "       r.data_saida,\n"
                "       substr(vorta_ven.pkg_romaneio_concatena_agente(r.sequencial_romaneio), 1, "
                "250) AS agente,\n"
                "       (SELECT count(*) FROM vorta_ven.pedido p\n"
                "         WHERE p.sequencial_romaneio = r.sequencial_romaneio\n"
                "           AND p.situacao NOT IN ('E', 'C')\n"
                "           AND (p.id_equipe_venda IS NULL OR EXISTS\n"
                "                (SELECT 1 FROM vorta_ven.equipe_venda_usuario e\n"
                "                  WHERE e.id_equipe_venda = p.id_equipe_venda\n"
                "                    AND e.usuario = trim(current_user)))) AS pedido,\n"
                "       r.placa_veiculo,\n"
                "       coalesce(pe.data_peso_bruto,\n"
                "                (SELECT max(coalesce(nf.data_autorizacao, nf.data_contingencia))\n"
                "                   FROM vorta_mat.nota_saida ns\n"
                "                   JOIN vorta_nfe.nota_fiscal nf ON nf.sq_nota_saida = "
                "ns.sq_nota_saida\n"
                "                  WHERE ns.sequencial_romaneio = r.sequencial_romaneio),\n"
                "                (SELECT max(l.data_movimentacao)\n"
                "                   FROM vorta_ven.pedido p\n"
                "                   JOIN vorta_ven.item_pedido ip ON ip.sequencial_pedido = "
                "p.sequencial_pedido\n"
                "                   JOIN vorta_ven.item_pedido_lote l\n"
                "                     ON l.sequencial_item_pedido = ip.sequencial_item_pedido\n"
                "                  WHERE p.sequencial_romaneio = r.sequencial_romaneio)) AS "
                "data_hora_saida,\n"
                "       t.razao_social AS transportadora,\n"
                "       rep.nome AS nome_agente, rep.cidade AS cidade_agente, rep.uf AS "
                "uf_agente,\n"
                "       CASE WHEN ag.quantos = 1 THEN rep.nome_fantasia ELSE 'DIVERSOS' END AS "
                "nome_fantasia,\n"
                "       trim(current_user) AS usuario,\n"
                "       f1.nome AS nome_entregador1, f2.nome AS nome_entregador2,\n"
                "       fm.nome AS nome_motorista\n"
                "  FROM vorta_ven.romaneio r\n"
                "  JOIN (SELECT p.sequencial_romaneio, min(p.codigo_representante) AS codigo,\n"
                "               count(DISTINCT p.codigo_representante) AS quantos\n"
                "          FROM vorta_ven.pedido p\n"
                "         WHERE p.codigo_representante IS NOT NULL AND p.situacao <> 'C'\n"
                "           AND p.sequencial_romaneio IN " RELEXP_ROMANEIOS "\n"
                "         GROUP BY p.sequencial_romaneio) ag\n"
                "    ON ag.sequencial_romaneio = r.sequencial_romaneio\n"
                "  JOIN vorta_fin.representante rep ON rep.codigo_representante = ag.codigo\n"
                "  LEFT JOIN vorta_pec.pesagem pe ON pe.id_pesagem = r.id_pesagem\n"
                "  LEFT JOIN vorta_ven.transportadora t\n"
                "    ON t.sequencial_transportadora = r.sequencial_transportadora\n"
                "  LEFT JOIN vorta_rh.funcionario f1 ON f1.codigo_funcionario = "
                "r.codigo_entregador\n"
                "  LEFT JOIN vorta_rh.funcionario f2 ON f2.codigo_funcionario = "
                "r.codigo_entregador2\n"
                "  LEFT JOIN vorta_rh.funcionario fm ON fm.codigo_funcionario = "
                "r.codigo_motorista\n"
                " WHERE r.sequencial_romaneio IN " RELEXP_ROMANEIOS "\n"
                " ORDER BY r.sequencial_romaneio"));
        // The inner join on the representatives leaves out a load unless it has an order with a
        // representative and a status other than 'C'. Such a load is missing from the result, not
        // returned empty.
        q.bind(QStringLiteral("CHAVE_ROMANEIOS"), kChaveRomaneios);
        q.exec();
        while (q.next()) {
            Carga c;
            c.sequencialRomaneio = q.value(QStringLiteral("sequencial_romaneio")).toLongLong();
            c.observacoes = q.value(QStringLiteral("observacoes")).toString();
            c.data = q.value(QStringLiteral("data"));
            c.dataSaida = q.value(QStringLiteral("data_saida"));
            c.agente = q.value(QStringLiteral("agente")).toString();
            // Counts orders whose status is neither 'E' nor 'C'; an order tied to a sales team
            // counts only when the database user belongs to that team.
            c.pedido = q.value(QStringLiteral("pedido")).toLongLong();
            c.placaVeiculo = q.value(QStringLiteral("placa_veiculo")).toString();
            // The first value found wins: the gross weighing time, then the latest authorisation
            // or contingency time of the load's invoices, then the latest lot movement of its
            // items.
            c.dataHoraSaida = q.value(QStringLiteral("data_hora_saida"));
            c.transportadora = q.value(QStringLiteral("transportadora")).toString();
            // With several representatives, name, city and state are those of the lowest code,
            // while nomeFantasia reads "DIVERSOS".
            c.nomeAgente = q.value(QStringLiteral("nome_agente")).toString();
            c.cidadeAgente = q.value(QStringLiteral("cidade_agente")).toString();
            c.ufAgente = q.value(QStringLiteral("uf_agente")).toString();
            c.nomeFantasia = q.value(QStringLiteral("nome_fantasia")).toString();
            c.usuario = q.value(QStringLiteral("usuario")).toString();
            c.nomeEntregador1 = q.value(QStringLiteral("nome_entregador1")).toString();
            c.nomeEntregador2 = q.value(QStringLiteral("nome_entregador2")).toString();
            c.nomeMotorista = q.value(QStringLiteral("nome_motorista")).toString();
            // Taken before the append, the size is the position this load is about to get.
            indiceCarga.insert(c.sequencialRomaneio, static_cast<int>(cargas.size()));
            cargas << c;
        }
    }
    // Without headers there is nothing to attach items to, so the other statements are not run.
    if (cargas.isEmpty()) return cargas;

    // A flag of 0 switches its condition off. With 1 the statement relies on the numbers
    // PreparaFiltros stored, as this method does not write those keys.
    const QVariantMap filtros = {
        {QStringLiteral("CHAVE_ROMANEIOS"), kChaveRomaneios},
        {QStringLiteral("P_FILTRAR_FAMILIA"), filtrarFamilia() ? 1 : 0},
        {QStringLiteral("P_FILTRAR_GRUPO"), filtrarGrupo() ? 1 : 0},
    };
    QHash<qint64, QPair<int, int>> posicaoItem;  // item -> (load, item)
    {
        // The lowest and highest loading orders are taken over the whole load, apart from the item
        // filters, so FUNDO and PORTA do not shift when items are filtered out. The sorting keeps
        // the items of an order together, as RegrasBandaItem needs. Items with a rotulo are left
        // out, and with a filter on, so are those whose product has no material.
        db::Query q(
            kAlias,
            QStringLiteral(
                "SELECT p.sequencial_romaneio, p.sequencial_pedido, ip.sequencial_item_pedido,\n"
                "       p.ordem_carregamento, oc.menor, oc.maior,\n"
                "       p.codigo_cliente, c.nome_fantazia,\n"
                "       pr.codigo_produto, pr.descricao AS descricao_produto, "
                "pr.especie_volume,\n"
                "       coalesce(ip.tipo_unidade_medida, pr.tipo_unidade_medida) AS tipo,\n"
                "       ip.quantidade, ip.quantidade_expedido, ip.quantidade_peso, "
                "ip.expedido,\n"
                "       ip.modo_embarque, pr.peso_liquido,\n"
                "       replace(p.observacao, chr(13), '') AS observacao_expedicao\n"
                "  FROM vorta_ven.pedido p\n"
                "  JOIN (SELECT o.sequencial_romaneio, min(o.ordem_carregamento) AS menor,\n"
                "               max(o.ordem_carregamento) AS maior\n"
                "          FROM vorta_ven.pedido o\n"
                "         WHERE o.situacao NOT IN ('E', 'C')\n"
                "           AND o.sequencial_romaneio IN " RELEXP_ROMANEIOS "\n"
                "         GROUP BY o.sequencial_romaneio) oc\n"
                "    ON oc.sequencial_romaneio = p.sequencial_romaneio\n"
                "  JOIN vorta_ven.item_pedido ip ON ip.sequencial_pedido = p.sequencial_pedido\n"
                "  JOIN vorta_ven.produto pr ON pr.sequencial_produto = ip.sequencial_produto\n"
                "  LEFT JOIN vorta_mat.material m ON m.codigo_material = pr.codigo_material\n"
                "  LEFT JOIN vorta_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
                " WHERE p.situacao NOT IN ('E', 'C')\n"
                "   AND ip.rotulo IS NULL\n"
                "   AND p.sequencial_romaneio IN " RELEXP_ROMANEIOS "\n" RELEXP_FILTRO_ITENS
                " ORDER BY p.sequencial_romaneio, p.ordem_carregamento, c.nome_fantazia,\n"
                "          p.sequencial_pedido, ip.sequencial_item_pedido"));
        q.bind(filtros);
        q.exec();
        while (q.next()) {
            const auto it =
                indiceCarga.constFind(q.value(QStringLiteral("sequencial_romaneio")).toLongLong());
            // The item statement does not require a representative, so it can return items of
            // loads that the header statement left out.
            if (it == indiceCarga.constEnd()) continue;
            Item i;
            i.sequencialPedido = q.value(QStringLiteral("sequencial_pedido")).toLongLong();
            i.sequencialItemPedido = q.value(QStringLiteral("sequencial_item_pedido")).toLongLong();
            i.ordemCarregamento = q.value(QStringLiteral("ordem_carregamento"));
            i.descricaoOrdemCarregamento = formulas_relatorio::DescricaoOrdemCarregamento(
                i.ordemCarregamento, q.value(QStringLiteral("menor")),
                q.value(QStringLiteral("maior")));
            i.codigoCliente = q.value(QStringLiteral("codigo_cliente"));
            i.nomeFantazia = q.value(QStringLiteral("nome_fantazia")).toString();
            i.codigoProduto = q.value(QStringLiteral("codigo_produto"));
            i.descricaoProduto = q.value(QStringLiteral("descricao_produto")).toString();
            i.especieVolume = q.value(QStringLiteral("especie_volume")).toString();
            i.observacaoExpedicao = q.value(QStringLiteral("observacao_expedicao")).toString();
            ValoresItem& v = i.valores;
            // The item's own unit type takes precedence over the product's, and the formulas
            // follow this choice.
            v.tipoUnidade = q.value(QStringLiteral("tipo")).toString();
            v.modoEmbarque = q.value(QStringLiteral("modo_embarque")).toString();
            v.expedido = q.value(QStringLiteral("expedido")).toInt();
            v.quantidade = q.value(QStringLiteral("quantidade"));
            v.quantidadeExpedido = q.value(QStringLiteral("quantidade_expedido"));
            v.quantidadePeso = q.value(QStringLiteral("quantidade_peso"));
            v.pesoLiquido = q.value(QStringLiteral("peso_liquido"));
            i.codigoUnidadeMedida = formulas_relatorio::UnidadeMedida(v.tipoUnidade);
            i.tipoEmbarque = formulas_relatorio::TipoEmbarque(v.modoEmbarque);
            // The line's values are fixed here, while the raw ones stay in the item for Resume to
            // apply its own rules.
            i.mostrado = formulas_relatorio::DoItem(v);
            // The reference stays valid because no load is added to the list any more; the item's
            // position is again recorded before the append.
            QList<Item>& itens = cargas[*it].itens;
            posicaoItem.insert(i.sequencialItemPedido, {*it, static_cast<int>(itens.size())});
            itens << i;
        }
    }

    // The criteria are read in one statement for all loads and skipped when no item was kept to
    // receive them.
    if (imprimeCriterio && !posicaoItem.isEmpty()) {
        db::Query q(kAlias,
                    QStringLiteral(
                        "SELECT ce.sequencial_item_pedido, ce.criterio, ce.data_inicial, "
                        "ce.data_final,\n"
                        "       ce.quantidade, ce.numero_lote, q.descricao AS desc_qualidade,\n"
                        "       cl.descricao AS desc_classificacao\n"
                        "  FROM vorta_ven.criterio_expedicao ce\n"
                        "  JOIN vorta_ven.item_pedido ip\n"
                        "    ON ip.sequencial_item_pedido = ce.sequencial_item_pedido\n"
                        "  JOIN vorta_ven.pedido p ON p.sequencial_pedido = ip.sequencial_pedido\n"
                        "  LEFT JOIN vorta_pec.qualidade_carcaca q\n"
                        "    ON q.id_qualidade_carcaca = ce.id_qualidade_carcaca\n"
                        "  LEFT JOIN vorta_pec.classificacao_pesagem cl\n"
                        "    ON cl.id_classificacao_pesagem = ce.id_classificacao_pesagem\n"
                        " WHERE p.sequencial_romaneio IN " RELEXP_ROMANEIOS "\n"
                        " ORDER BY ce.sequencial_item_pedido, ce.id_criterio_expedicao"));
        q.bind(QStringLiteral("CHAVE_ROMANEIOS"), kChaveRomaneios);
        q.exec();
        while (q.next()) {
            const auto it = posicaoItem.constFind(
                q.value(QStringLiteral("sequencial_item_pedido")).toLongLong());
            // This statement does not apply the family and group filters, so criteria of items
            // filtered out arrive here and are dropped.
            if (it == posicaoItem.constEnd()) continue;
            Criterio c;
            c.criterio = q.value(QStringLiteral("criterio")).toString();
            c.dataInicial = q.value(QStringLiteral("data_inicial"));
            c.dataFinal = q.value(QStringLiteral("data_final"));
            c.quantidade = q.value(QStringLiteral("quantidade"));
            c.numeroLote = q.value(QStringLiteral("numero_lote")).toString();
            c.qualidade = q.value(QStringLiteral("desc_qualidade")).toString();
            c.classificacao = q.value(QStringLiteral("desc_classificacao")).toString();
            // The first number is the load's position and the second the item's within it.
            // Criteria are appended in the order of their ids.
            cargas[it->first].itens[it->second].criterios << c;
        }
    }

    // The summaries come last because they need each load's complete item list.
    for (Carga& c : cargas) Resume(c);
    return cargas;
}

}  // namespace expedicao
