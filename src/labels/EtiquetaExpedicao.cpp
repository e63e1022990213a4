/*
 * Turns one box's values into a printed label: the product's layout is checked, the station's data
 * query runs, the layout's statement fills a text file, and that file goes to the printer port.
 * Prepara leaves its result in two places, the file and layout_, and Envia reads both back, so
 * Envia belongs after a Prepara on the same object that returned a value. Binds feeds both Prepara
 * and CodigoBarra, so a barcode read without printing starts from the same values as a printed
 * label. A reprint rebuilds the values from the database in UltimaEtiqueta and then takes the same
 * path as a new label.
 */
#include "labels/EtiquetaExpedicao.h"

#include <QDir>
#include <QFile>

#include "base/U_VORTA.h"
#include "db/ParametrosSql.h"
#include "db/Query.h"
#include "devices/PortaImpressora.h"
#include "labels/LayoutCampos.h"

namespace expedicao {

namespace {

const QString kAlias = QString::fromLatin1(db::kDataBase);

constexpr int kFonteLayout = 20;
constexpr int kFonteFormato = 19;
constexpr int kFonteInexistente = 28;

// The product's layout (Q_Layout): 0 when its material names none.
const char* const kLayout = R"(
select m.id_layout_exp, coalesce(l.ativo, 0) as layout_ativo, l.descricao
  from vorta_ven.produto p
  left join vorta_mat.material m on m.codigo_material = p.codigo_material
  left join vorta_ven.layout_exp l on l.id_layout_exp = m.id_layout_exp
 where p.sequencial_produto = :SEQUENCIAL_PRODUTO)";

// The user's last booking in the company (Q_UltimaEtiqueta), with its box's tares and the factory
// code of the box's production line, else of the station's.
const char* const kUltimaEtiqueta = R"(
select ipl.numero_caixa, ipl.peso, ipl.quantidade,
       coalesce(ipl.data_producao, le.data_producao) as data_producao,
       coalesce(ipl.data_producao, le.data_producao)
         + coalesce(p.dias_validade, 0) * interval '1 day' as data_validade,
       coalesce(le.tara_embalagem, ipl.tara, 0) as tara_embalagem,
       case when le.id_lote_entrada is null then 0 else coalesce(le.tara_caixa, 0) end as tara_caixa,
       case when le.id_lote_entrada is null then coalesce(ipl.tara, 0)
            else coalesce(le.tara_total,
                          coalesce(le.tara_embalagem, 0) + coalesce(le.tara_caixa, 0)) end
         as tara_total,
       le.numero_lote, p.sequencial_produto, p.codigo_produto, p.descricao,
       coalesce(p.emitir_etiqueta, 1) as emitir_etiqueta, p.dias_validade,
       pe.codigo_cliente, pe.sequencial_pedido, pe.ordem_carregamento,
       lp.codigo_fabrica, lp.descricao as linha_descricao
  from vorta_ven.item_pedido_lote ipl
  join vorta_ven.item_pedido ip on ip.sequencial_item_pedido = ipl.sequencial_item_pedido
  join vorta_ven.pedido pe on pe.sequencial_pedido = ip.sequencial_pedido
  join vorta_ven.produto p on p.sequencial_produto = coalesce(ipl.sequencial_produto,
                                                            ip.sequencial_produto)
  left join vorta_pcp.lote_entrada le on le.id_item_pedido_lote = ipl.id_item_pedido_lote
  left join vorta_pcp.linha_producao lp
    on lp.id_linha_producao = coalesce(le.id_linha_producao, cast(:LINHA_ESTACAO as bigint))
 where ipl.usuario = current_user
   and pe.codigo_empresa = :CODIGO_EMPRESA
 order by ipl.id_item_pedido_lote desc
 limit 1)";

// Tests isNull, not isEmpty: an empty but non-null string is bound as text, and just a null
// QString becomes a database null. The null carries its type, so the bind is still a string one.
QVariant textoOuNulo(const QString& s) {
    return s.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
}

QVariant dataOuNula(const QDateTime& d) {
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDateTime));
}

}  // namespace

// The base class gets the summary and cause joined, while resumo_ and causa_ keep them apart for a
// caller that shows them separately. The translation context is spelled out because this class has
// no tr of its own.
ErroEtiquetaExpedicao::ErroEtiquetaExpedicao(const QString& resumo, int tamanhoFonte,
                                             const QString& causa)
    : db::ModuleError(resumo + QStringLiteral("\r") +
                      QCoreApplication::translate("EtiquetaExpedicao", "Erro original : ") + causa),
      tamanhoFonte_(tamanhoFonte),
      resumo_(resumo),
      causa_(causa) {}

EtiquetaExpedicao::EtiquetaExpedicao(Valores valores, Destino destino)
    : valores_(std::move(valores)), destino_(std::move(destino)) {}

QString EtiquetaExpedicao::NumeroEtiqueta(int versaoControleEstoque, const QString& numeroCaixa,
                                          const QVariant& codigoFabrica) {
    // Trimming comes first, so a padded box number gives the same label number as an unpadded one
    // in both modes.
    const QString caixa = numeroCaixa.trimmed();
    if (versaoControleEstoque == 2) return caixa;
    bool numero = false;
    const qint64 n = caixa.toLongLong(&numero);
    // An empty box number also fails the conversion and comes back empty, with no factory code
    // appended.
    if (!numero) return caixa;
    // The widths are minimums and cut nothing: box 123456789 with factory 7 gives "123456789007",
    // twelve characters instead of eleven. A null factory code converts to 0 and would end the
    // number in "000".
    return QStringLiteral("%1%2")
        .arg(n, 8, 10, QLatin1Char('0'))
        .arg(codigoFabrica.toLongLong(), 3, 10, QLatin1Char('0'));
}

QVariantMap EtiquetaExpedicao::Binds() const {
    const Valores& v = valores_;
    QVariantMap b;
    // A label number already set wins over the computed one, so the version and factory code do
    // not alter it.
    b.insert(QStringLiteral("NUMERO_CAIXA"),
             !v.numeroEtiqueta.isEmpty()
                 ? v.numeroEtiqueta
                 : NumeroEtiqueta(destino_.versaoControleEstoque, v.numeroCaixa, v.codigoFabrica));
    b.insert(QStringLiteral("CODIGO_EMPRESA"), v.empresa);
    b.insert(QStringLiteral("DATA_PRODUCAO"), dataOuNula(v.dataProducao));
    b.insert(QStringLiteral("DATA_VALIDADE"), dataOuNula(v.dataValidade));
    b.insert(QStringLiteral("DATA_IMPRESSA"),
             dataOuNula(v.dataImpressa.isValid() ? v.dataImpressa : v.dataProducao));
    b.insert(QStringLiteral("PESO"), v.peso);
    b.insert(QStringLiteral("NUMERO_LOTE"), textoOuNulo(v.numeroLote));
    b.insert(QStringLiteral("QUANTIDADE"), v.quantidade);
    b.insert(QStringLiteral("CODIGO_PRODUTO"), v.codigoProduto);
    b.insert(QStringLiteral("TARA_EMBALAGEM"), v.taraEmbalagem);
    b.insert(QStringLiteral("TARA_CAIXA"), v.taraCaixa);
    b.insert(QStringLiteral("PESO_BRUTO"), v.pesoBruto);
    b.insert(QStringLiteral("PESO_LIQUIDO"), v.pesoLiquido);
    b.insert(QStringLiteral("SEQUENCIAL_PRODUTO"), v.sequencialProduto);
    b.insert(QStringLiteral("CLIENTE"), v.cliente);
    b.insert(QStringLiteral("CODIGO_FABRICA"), v.codigoFabrica);
    b.insert(QStringLiteral("PRODUTO_SIMILAR"), v.produtoSimilar);
    // Zero stands for no similar product, so the query then receives the product's own key rather
    // than 0.
    b.insert(QStringLiteral("SEQUENCIAL_PRODUTO_SIMILAR"),
             v.sequencialProdutoSimilar != 0 ? v.sequencialProdutoSimilar : v.sequencialProduto);
    b.insert(QStringLiteral("SEQUENCIAL_PEDIDO"), v.sequencialPedido);
    b.insert(QStringLiteral("ORDEM_CARREGAMENTO"), v.ordemCarregamento);
    // The map returned is keyed by the parameter names as the query spells them, so callers must
    // look a key up without regard to case.
    return db::valoresDosParametros(destino_.sqlDados, b);
}

bool EtiquetaExpedicao::Imprime() {
    // This tests whether the optional holds a value, not whether the barcode has text: a label
    // whose query has no barcode column is still sent.
    if (!Prepara()) return false;
    Envia();
    return true;
}

EtiquetaExpedicao::LayoutProduto EtiquetaExpedicao::ConfereLayout() const {
    db::Query ql(kAlias, QString::fromLatin1(kLayout));
    ql.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), valores_.sequencialProduto);
    LayoutProduto l;
    bool ativo = false;
    if (ql.exec().next()) {
        l.id = ql.isNull(QStringLiteral("id_layout_exp"))
                   ? 0
                   : ql.value(QStringLiteral("id_layout_exp")).toLongLong();
        ativo = ql.value(QStringLiteral("layout_ativo")).toInt() == 1;
        l.descricao = ql.value(QStringLiteral("descricao")).toString();
    }
    // Three cases end here: no product row or no layout on the material (both id 0), a layout id
    // without a layout row (the join's coalesce makes it 0, inactive), and a layout whose flag is
    // not 1. The id in the message tells the first from the others.
    if (l.id == 0 || !ativo)
        throw ErroEtiquetaExpedicao(
            tr("O Layout (%1) parametrizado no Material, encontra-se \"Inativo\", alterar o "
               "Layout no cadastro de Materiais!")
                .arg(l.id),
            kFonteLayout);
    return l;
}

std::optional<QString> EtiquetaExpedicao::Prepara() {
    // Cleared before anything can throw, so after a failed or empty run the object does not still
    // report the layout of an earlier label.
    layout_ = 0;
    const LayoutProduto produto = ConfereLayout();
    const qint64 layout = produto.id;
    const QString& descricao = produto.descricao;

    // Without this check a null code would pass through NumeroEtiqueta as zero and box 1234 would
    // be numbered "00001234000". A code that is set to 0 is accepted.
    if (valores_.codigoFabrica.isNull() || !valores_.codigoFabrica.isValid())
        throw ErroEtiquetaExpedicao(
            tr("\r\nÉ necessário parametrizar o Código de Fábrica no Cadastro de Linha de "
               "Produção (Linha: %1)! ")
                .arg(valores_.linhaDescricao),
            kFonteLayout);

    // Builds the exception and leaves the throw to the caller. It captures layout and descricao by
    // reference, so it is usable just within this call.
    const auto falhaFormato = [&](const QString& causa) {
        return ErroEtiquetaExpedicao(
            tr("Erro ao formatar Etiqueta! Verifique Lay-Out de Exportação : ") +
                QString::number(layout) + QStringLiteral(" - ") + descricao + QStringLiteral("!"),
            kFonteFormato, causa);
    };

    QDir().mkpath(destino_.pasta);
    const QString arquivo = LayoutCampos::caminhoArquivo(destino_.pasta);
    // Kept as a modifiable copy: the data query needs the computed label number, and the layout's
    // statement needs the one that query returns.
    QVariantMap binds = Binds();
    QStringList linhas;
    QString codigoBarra;
    try {
        db::Query qd(kAlias, destino_.sqlDados);
        qd.bind(binds).exec();
        if (!qd.next()) {
            // Removes what an earlier label may have left under this same path, so the folder does
            // not hold a label that is not this box's.
            QFile::remove(arquivo);
            return std::nullopt;
        }
        const QVariant etiqueta = qd.value(QStringLiteral("etiqueta"));
        // The columns are searched by name because a station's query may have no barcode column;
        // codigoBarra then stays empty, which is not an error.
        for (int i = 0; i < qd.columnCount(); ++i)
            if (qd.columnName(i).compare(QLatin1String("codigo_barra"), Qt::CaseInsensitive) == 0)
                codigoBarra = qd.value(i).toString().trimmed();
        // Done after the data query has run, since its own parameter must be the original number.
        // If the query does not name NUMERO_CAIXA, the map has no such key and nothing is
        // replaced.
        for (auto it = binds.begin(); it != binds.end(); ++it)
            if (it.key().compare(QLatin1String("NUMERO_CAIXA"), Qt::CaseInsensitive) == 0)
                it.value() = etiqueta;
        LayoutCampos campos(layout, destino_.sqlDados, binds);
        try {
            linhas = campos.GeraArquivoEtiqueta(destino_.pasta);
        } catch (const db::ModuleError&) {
            // The label statement's own failure: its cause is the server's reason.
            if (!campos.erroOriginal().isEmpty()) throw falhaFormato(campos.erroOriginal());
            // With no server reason recorded, the error goes on to the outer handlers as it is,
            // and its own text becomes the cause.
            throw;
        }
        if (linhas.isEmpty()) {
            QFile::remove(arquivo);
            return std::nullopt;
        }
    } catch (const ErroEtiquetaExpedicao&) {
        // The error thrown by the inner handler passes through here already formatted. Without
        // this clause, placed before the general one, it would be wrapped again and show the
        // summary twice.
        throw;
    } catch (const std::exception& e) {
        throw falhaFormato(db::textoDoErro(e));
    }
    // Set once the lines are written, so a non-zero layout_ means there is a label ready for
    // Envia.
    layout_ = layout;
    return codigoBarra;
}

QString EtiquetaExpedicao::CodigoBarra() const {
    // Called for its exception alone; the layout it returns is not needed. The factory code is not
    // required on this path, unlike in Prepara.
    ConfereLayout();
    db::Query qd(kAlias, destino_.sqlDados);
    qd.somenteLeitura();
    qd.bind(Binds()).exec();
    if (!qd.next()) return {};
    for (int i = 0; i < qd.columnCount(); ++i)
        if (qd.columnName(i).compare(QLatin1String("codigo_barra"), Qt::CaseInsensitive) == 0)
            return qd.value(i).toString().trimmed();
    return {};
}

void EtiquetaExpedicao::Envia() {
    // The path depends on the folder alone, so another label prepared in the same folder before
    // this call would take this one's place. If sending throws, the layout's use is not recorded.
    EnviaArquivoImpressora(LayoutCampos::caminhoArquivo(destino_.pasta), destino_.porta);
    RegistraUsoLayout(kAlias, static_cast<double>(layout_));
}

qint64 EtiquetaExpedicao::IdiomaDoLayout(qint64 idLayout) {
    const QVariant v =
        db::valorUnico(kAlias,
                       QStringLiteral("select coalesce(id_idioma, 0) from vorta_ven.layout_exp "
                                      "where id_layout_exp = :ID_LAYOUT_EXP"),
                       {{QStringLiteral("ID_LAYOUT_EXP"), idLayout}});
    // The coalesce in the query covers a layout without a language; this test covers a null
    // result, as when no layout matches.
    return v.isNull() ? 0 : v.toLongLong();
}

std::optional<EtiquetaExpedicao::Valores> EtiquetaExpedicao::UltimaEtiqueta(
    double empresa, const QVariant& linhaEstacao) {
    db::Query q(kAlias, QString::fromLatin1(kUltimaEtiqueta));
    q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa);
    // An absent station line is bound as a typed null. If the box has no line either, the join
    // finds none, codigo_fabrica is null, and printing stops at Prepara's factory code message.
    q.bind(QStringLiteral("LINHA_ESTACAO"),
           linhaEstacao.isValid() ? linhaEstacao : QVariant(QMetaType(QMetaType::Double)));
    q.somenteLeitura();
    if (!q.exec().next()) return std::nullopt;
    const auto n = [&q](const char* c) {
        const QVariant v = q.value(QString::fromLatin1(c));
        return v.isNull() ? 0.0 : v.toDouble();
    };
    // The print date, the label number and the similar product are left at their defaults, so
    // Binds falls back to the production date, the computed number and the product itself.
    Valores v;
    v.numeroCaixa = q.value(QStringLiteral("numero_caixa")).toString().trimmed();
    v.dataProducao = q.value(QStringLiteral("data_producao")).toDateTime();
    v.dataValidade = q.value(QStringLiteral("data_validade")).toDateTime();
    v.peso = n("peso");
    v.pesoLiquido = v.peso;
    // The booked weight counts as net and the tare is added to it: 10 with a packaging tare of
    // 0.2, a box tare of 1.5 and no stored total gives 11.7. When the box is not found, a booking
    // tare of 0.5 gives 10.5.
    v.pesoBruto = v.peso + n("tara_total");
    v.quantidade = n("quantidade");
    v.numeroLote = q.value(QStringLiteral("numero_lote")).toString();
    v.codigoProduto = n("codigo_produto");
    v.sequencialProduto = n("sequencial_produto");
    v.taraEmbalagem = n("tara_embalagem");
    v.taraCaixa = n("tara_caixa");
    v.cliente = q.value(QStringLiteral("codigo_cliente"));
    v.codigoFabrica = q.value(QStringLiteral("codigo_fabrica"));
    v.linhaDescricao = q.value(QStringLiteral("linha_descricao")).toString();
    v.empresa = empresa;
    v.sequencialPedido = q.value(QStringLiteral("sequencial_pedido"));
    v.ordemCarregamento = q.value(QStringLiteral("ordem_carregamento"));
    return v;
}

bool EtiquetaExpedicao::ReimprimeUltimaEtiqueta(double empresa, const QVariant& linhaEstacao,
                                                const Destino& destino) {
    std::optional<Valores> v = UltimaEtiqueta(empresa, linhaEstacao);
    if (!v) throw ErroEtiquetaExpedicao(tr("Etiqueta Inexistente !"), kFonteInexistente);
    EtiquetaExpedicao etiqueta(std::move(*v), destino);
    // False here means a booking was found but the data query or the layout gave nothing to print;
    // a missing booking has already thrown above.
    return etiqueta.Imprime();
}

}  // namespace expedicao
