/*
 * Chooses the layout of a customer label, gathers its bind values and prints it by one of two
 * routes. The layout choice starts from the client's own layout or the company's sales parameters,
 * and the product's classification may then replace it. Imprime reads those parameters once and
 * uses them both for that choice and for the production date, whereas Layout reads them on each
 * call. The layout's row is checked before the binds are built, so a refused layout sends nothing
 * to the port. No state is kept between calls: what one label needs comes from its arguments and
 * the database.
 */
#include "labels/EtiquetaCliente.h"

#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "devices/PortaImpressora.h"
#include "labels/EtiquetaZPL.h"
#include "labels/LayoutCampos.h"

namespace expedicao {

namespace {

const QString kAlias = QString::fromLatin1(db::kDataBase);

// A date as the label texts carry it: the date alone at midnight, else with its time.
QString textoData(const QDateTime& d) {
    // An invalid or null date becomes empty text, which Imprime later takes as no stored date to
    // replace.
    if (!d.isValid()) return {};
    return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                   : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Reverses textoData. The format must match the whole text, so "05/03/2024" fails the first format
// and is read by the second as midnight; text matching neither gives an invalid date.
QDateTime lerData(const QString& texto) {
    for (const QString& formato :
         {QStringLiteral("dd/MM/yyyy HH:mm:ss"), QStringLiteral("dd/MM/yyyy")}) {
        const QDateTime d = QDateTime::fromString(texto.trimmed(), formato);
        if (d.isValid()) return d;
    }
    return {};
}

// These defaults stand when the company has no parameter row: null layouts and both flags off. The
// layouts stay QVariant so that a null can still be told from a stored 0.
struct ParametrosVenda {
    QVariant layout;
    bool usaLayoutCarneOsso = false;
    QVariant layoutCarneOsso;
    bool solicitaDataAbate = false;
};

ParametrosVenda parametrosVenda(double empresa) {
    db::Query q(kAlias, QStringLiteral(
                            "SELECT layout_etq_cliente_expedicao, utiliza_layout_carne_osso_exp,\n"
                            "       layout_cliente_carne_osso, solicita_data_abate\n"
                            "  FROM vorta_ven.parametros WHERE codigo_empresa = :EMPRESA"));
    q.bind(QStringLiteral("EMPRESA"), empresa);
    ParametrosVenda p;
    if (q.exec().next()) {
        p.layout = q.value(0);
        p.usaLayoutCarneOsso = q.value(1).toInt() == 1;
        p.layoutCarneOsso = q.value(2);
        p.solicitaDataAbate = q.value(3).toInt() == 1;
    }
    return p;
}

qint64 comoLayout(const QVariant& v) { return v.isNull() ? 0 : v.toLongLong(); }

// The layout for the product, with the sales parameters already read.
qint64 layoutDoProduto(const QString& codigoProduto, const QVariant& layoutCliente,
                       const ParametrosVenda& p) {
    // Only a null falls back to the company: a client layout stored as 0 is kept as 0.
    qint64 layout = layoutCliente.isNull() ? comoLayout(p.layout) : comoLayout(layoutCliente);
    bool numerico = false;
    const qint64 produto = codigoProduto.trimmed().toLongLong(&numerico);
    // The product is queried only when its class could change the result. With client layout 12,
    // company layout 5 and bone-in layout 30, a "CCO" product gets 30 and another gets 12; a code
    // that is not a number also keeps 12.
    if (p.usaLayoutCarneOsso && !p.layoutCarneOsso.isNull() && numerico) {
        db::Query q(kAlias, QStringLiteral("SELECT tipo_classificacao FROM vorta_ven.produto\n"
                                           " WHERE codigo_produto = :PRODUTO"));
        q.bind(QStringLiteral("PRODUTO"), produto);
        if (q.exec().next() && q.value(0).toString().trimmed() == QLatin1String("CCO"))
            layout = comoLayout(p.layoutCarneOsso);
    }
    return layout;
}

}  // namespace

qint64 EtiquetaCliente::LayoutSemClassificacao(const QVariant& layoutCliente, double empresa) {
    // Returns before the parameters are read, so a client with its own layout costs no query.
    if (!layoutCliente.isNull()) return comoLayout(layoutCliente);
    return comoLayout(parametrosVenda(empresa).layout);
}

qint64 EtiquetaCliente::Layout(const QString& codigoProduto, const QVariant& layoutCliente,
                               double empresa) {
    return layoutDoProduto(codigoProduto, layoutCliente, parametrosVenda(empresa));
}

QVariant EtiquetaCliente::NomeFantasia(const QString& codigoCliente) {
    bool numero = false;
    const qint64 cliente = codigoCliente.trimmed().toLongLong(&numero);
    // A code that is empty or not a number gives a null of string type without a query.
    if (!numero) return QVariant(QMetaType(QMetaType::QString));
    db::Query q(kAlias, QStringLiteral("SELECT nome_fantazia FROM vorta_fin.cliente\n"
                                       " WHERE codigo_cliente = :CLIENTE"));
    q.bind(QStringLiteral("CLIENTE"), cliente);
    if (!q.exec().next() || q.isNull(QStringLiteral("nome_fantazia")))
        return QVariant(QMetaType(QMetaType::QString));
    return q.value(0).toString();
}

QVariantMap EtiquetaCliente::Binds(const Dados& d) {
    QVariantMap b;
    b.insert(QStringLiteral("CODIGO_CLIENTE"), d.codigoCliente);
    b.insert(QStringLiteral("NOME_FANTASIA"), NomeFantasia(d.codigoCliente));
    b.insert(QStringLiteral("QUANTIDADE_ETIQUETA"), d.quantidadeEtiqueta);
    b.insert(QStringLiteral("SEQUENCIAL_PEDIDO"), d.sequencialPedido);
    b.insert(QStringLiteral("DATA_PRODUCAO"), d.dataProducao);
    b.insert(QStringLiteral("CODIGO_PRODUTO"), d.codigoProduto.isEmpty()
                                                   ? QVariant(QMetaType(QMetaType::QString))
                                                   : QVariant(d.codigoProduto));
    b.insert(QStringLiteral("NUMERO_CAIXA"), d.numeroCaixa);
    b.insert(QStringLiteral("TARA"), d.tara);
    b.insert(QStringLiteral("ID_LOTE_ENTRADA"), d.idLoteEntrada);
    // Bound as a whole number: the cast drops a fraction, so 12.9 becomes 12.
    b.insert(QStringLiteral("QUANTIDADE_PECAS"), static_cast<qint64>(d.quantidadePecas));
    b.insert(QStringLiteral("PESO"), d.peso);
    return b;
}

void EtiquetaCliente::Imprime(const Dados& d, const Estacao& e) {
    // The company's sales parameters, read once for the layout and the production date.
    const ParametrosVenda parametros = parametrosVenda(e.empresa);
    const qint64 layout = layoutDoProduto(d.codigoProduto, e.layoutCliente, parametros);
    const QString id = QString::number(layout);

    db::Query l(kAlias, QStringLiteral("SELECT ativo, novo_layout, sql FROM vorta_ven.layout_exp\n"
                                       " WHERE id_layout_exp = :LAYOUT"));
    l.bind(QStringLiteral("LAYOUT"), layout);
    const bool existe = l.exec().next();
    // The row's existence is tested first, so no value is read from an empty result. A null in
    // ativo converts to 0 and is refused too.
    if (!existe || l.value(0).toInt() != 1)
        throw db::ModuleError(
            tr("O Layout de etiqueta (%1) parametrizado nos Parâmetros de Venda, está "
               "\"Inativo\"!")
                .arg(id));
    const bool modelo = l.value(1).toInt() == 1;
    const QString sql = l.value(2).toString();

    const QVariantMap binds = Binds(d);
    if (modelo) {
        // This route ends here, so neither the date replacement nor the usage record below is
        // reached.
        ImprimeEtiquetaZPL(binds, e.porta, QString(), static_cast<double>(layout));
        return;
    }

    LayoutCampos campos(layout, sql, binds);
    // The stored production date of a box, printed as the one typed at the station.
    if (d.idLoteEntrada != 0 && e.dataProducaoHabilitada && e.dataProducaoInformada &&
        parametros.solicitaDataAbate) {
        db::Query q(kAlias, QStringLiteral("SELECT data_producao FROM vorta_pcp.lote_entrada\n"
                                           " WHERE id_lote_entrada = :LOTE"));
        q.bind(QStringLiteral("LOTE"), d.idLoteEntrada);
        // A missing box or a null date leaves this empty, which turns the replacement off.
        const QString guardada = q.exec().next() ? textoData(q.value(0).toDateTime()) : QString();
        const auto informada = e.dataProducaoInformada;
        campos.setAjusteTexto([guardada, informada](const QString& texto) {
            // The comparison includes the time: a box stored as "05/03/2024 14:30:00" does not
            // match a line holding just "05/03/2024".
            if (guardada.isEmpty() || !texto.contains(QLatin1Char('/')) || texto != guardada)
                return texto;
            // The matched text is parsed back into a date for the station's function; if that
            // returns an invalid date, the line prints empty.
            return textoData(informada(lerData(texto)));
        });
    }
    // The adjustment has to be set before the lines are taken, since they are used as they come
    // from here.
    const QStringList linhas = campos.linhas();
    QByteArray bytes;
    for (const QString& linha : linhas) bytes += linha.toUtf8() + kQuebraLinhaImpressora;
    EnviaBytesImpressora(bytes, e.porta);
    // Reached only once the send has returned, so a send that throws records no use of the layout.
    RegistraUsoLayout(kAlias, static_cast<double>(layout));
}

}  // namespace expedicao
