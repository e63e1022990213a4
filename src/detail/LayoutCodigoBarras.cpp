/*
 * Interprets box barcodes by layouts kept in the database and builds the numbers of new boxes. A
 * code's trimmed length selects its layout, whose rows give the position and digits of each field;
 * the decoding functions cut their text out through that lookup. Layout rows and the company's
 * factory-code flag are kept in one process-wide cache behind a mutex, until EsqueceLayouts
 * empties it. The numbering rule for new boxes is read from the database on each call.
 */
#include "detail/LayoutCodigoBarras.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <cmath>

#include "base/U_VORTA.h"
#include "db/Query.h"

namespace expedicao::layoutcodigo {

namespace {

struct Linha {
    QString campo;
    CampoLayout valor;
};

// Shared by the whole process; trava must be held while it is read or changed.
struct Cache {
    bool carregado = false;
    QHash<int, QList<Linha>> porChave;  // rows of every layout with that key, in key order
    QHash<qint64, bool> imprimeEmpresa;
};

Cache& cache() {
    static Cache c;
    return c;
}
QMutex& trava() {
    static QMutex m;
    return m;
}

// The caller must already hold trava. The flag is set last, so when exec throws the cache still
// counts as not loaded and the next call queries again.
void carregar(Cache& c) {
    if (c.carregado) return;
    db::Query q(
        QString::fromLatin1(db::kDataBase),
        QStringLiteral("select p.campo_chave, i.coluna_relacionada, i.posicao, i.qtd_digitos"
                       "  from vorta_pcp.parametro_codigo_barras p"
                       "  join vorta_pcp.item_parametro_codigo_barras i"
                       "    on i.id_parametro_codigo_barras = p.id_parametro_codigo_barras"
                       " order by p.id_parametro_codigo_barras, i.posicao, i.coluna_relacionada"));
    q.exec();
    while (q.next()) {
        Linha l;
        l.campo = q.value(1).toString().trimmed().toUpper();
        l.valor.posicao = q.value(2).toInt();
        l.valor.digitos = q.value(3).toInt();
        c.porChave[q.value(0).toInt()].append(l);
    }
    c.carregado = true;
}

}  // namespace

// An empty campo returns the first row of the key, which shows whether a layout exists and where
// it starts. If several layouts share a length, the one with the lowest id wins for a repeated
// field. A result with zero digits means not found.
CampoLayout LocalizaParametros(int chave, const QString& campo) {
    QMutexLocker l(&trava());
    Cache& c = cache();
    carregar(c);
    const auto it = c.porChave.constFind(chave);
    if (it == c.porChave.constEnd() || it->isEmpty()) return {};
    if (campo.isEmpty()) return it->first().valor;
    const QString nome = campo.trimmed().toUpper();
    for (const Linha& linha : *it)
        if (linha.campo == nome) return linha.valor;
    return {};
}

bool ExisteLayout(int chave) {
    QMutexLocker l(&trava());
    Cache& c = cache();
    carregar(c);
    return !c.porChave.value(chave).isEmpty();
}

bool ImprimeEmpresa(const QVariant& codigoEmpresa) {
    const qint64 empresa = codigoEmpresa.isNull() ? 0 : qint64(codigoEmpresa.toDouble());
    {
        // The lock covers just the lookup and is taken again for the insert, so other threads
        // don't wait for the query. Two threads may both ask for the same company, and the second
        // insert replaces the first.
        QMutexLocker l(&trava());
        const auto it = cache().imprimeEmpresa.constFind(empresa);
        if (it != cache().imprimeEmpresa.constEnd()) return *it;
    }
    const QVariant v = db::valorUnico(
        QString::fromLatin1(db::kDataBase),
        QStringLiteral("select imprime_empresa from vorta_pcp.parametro_numero_etiqueta"
                       " where codigo_empresa = :E"),
        {{QStringLiteral("E"), double(empresa)}});
    // A company without a row counts as not printing the code, and that answer is cached too.
    const bool imprime = !v.isNull() && v.toInt() == 1;
    QMutexLocker l(&trava());
    cache().imprimeEmpresa.insert(empresa, imprime);
    return imprime;
}

RegraNumeroCaixa RegraNumeroCaixaDaEmpresa(const QVariant& codigoEmpresa) {
    RegraNumeroCaixa r;
    db::Query q(QString::fromLatin1(db::kDataBase),
                QStringLiteral("select formato_numero_caixa, imprime_empresa"
                               "  from vorta_pcp.parametro_numero_etiqueta"
                               " where codigo_empresa = :E"));
    q.somenteLeitura();
    q.bind(QStringLiteral("E"), codigoEmpresa.toDouble());
    if (q.exec().next()) {
        r.formato = q.value(0).toString().trimmed();
        r.imprimeEmpresa = !q.value(1).isNull() && q.value(1).toInt() == 1;
    }
    return r;
}

// Fills the mask from right to left: 1234 in "00-000" gives "01-234". With no digits left, a 0 in
// the mask becomes a zero and a # adds nothing. Digits beyond the mask are kept in front, so 1234
// in "000" stays "1234" and is not cut to a number another box could have.
std::optional<QString> FormataNumeroCaixa(qint64 sequencial, const RegraNumeroCaixa& regra,
                                          const QVariant& codigoFabrica) {
    const QString mascara = regra.formato.isEmpty() ? QStringLiteral("00000000") : regra.formato;
    QString digitos = QString::number(sequencial < 0 ? -sequencial : sequencial);
    QString numero;
    for (qsizetype i = mascara.size() - 1; i >= 0; --i) {
        const QChar c = mascara.at(i);
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!digitos.isEmpty()) {
                numero.prepend(digitos.back());
                digitos.chop(1);
            } else if (c == QLatin1Char('0')) {
                numero.prepend(QLatin1Char('0'));
            }
        } else {
            numero.prepend(c);
        }
    }
    numero.prepend(digitos);  // what the mask had no room for
    if (!regra.imprimeEmpresa) return numero;
    bool ok = false;
    const double fabrica = codigoFabrica.isNull() ? 0 : codigoFabrica.toDouble(&ok);
    // A null code leaves ok false, so a missing factory is refused just like text, a negative
    // value or 7.5. Three digits is a minimum width: factory 1234 is added with all four.
    if (!ok || fabrica < 0 || fabrica != std::floor(fabrica)) return std::nullopt;
    return numero + QStringLiteral("%1").arg(qint64(fabrica), 3, 10, QLatin1Char('0'));
}

std::optional<QString> NumeroCaixaNovo(const QVariant& codigoEmpresa, const QVariant& codigoFabrica,
                                       std::optional<qint64> sequencial) {
    // The sequence is advanced only when the caller brings no number of its own.
    const qint64 n =
        sequencial ? *sequencial : ProximoSequencial(QStringLiteral("VORTA_PCP.SQ_NUMERO_CAIXA"));
    return FormataNumeroCaixa(n, RegraNumeroCaixaDaEmpresa(codigoEmpresa), codigoFabrica);
}

QString DecodificaNumeroCaixa(const QString& codigo, bool comFabrica, const QVariant& codigoEmpresa,
                              int* esperado) {
    const QString c = codigo.trimmed();
    const int chave = int(c.size());
    const CampoLayout caixa = LocalizaParametros(chave, QString::fromLatin1(kNumeroCaixa));
    int n = caixa.digitos;
    // The factory digits are taken as following the box number directly: position 3 with 8 + 3
    // digits cuts characters 3 to 13. The factory field's own position is not consulted.
    if (comFabrica && ImprimeEmpresa(codigoEmpresa))
        n += LocalizaParametros(chave, QString::fromLatin1(kCodigoFabrica)).digitos;
    if (esperado) *esperado = n;
    if (n <= 0) return {};
    const int inicio = qMax(caixa.posicao, 1) - 1;
    return c.mid(inicio, n);
}

QString TextoCampo(const QString& codigo, const QString& campo) {
    const QString c = codigo.trimmed();
    const CampoLayout f = LocalizaParametros(int(c.size()), campo);
    // Positions count from 1, so zero or less means the layout lacks the field.
    if (f.posicao <= 0 || f.digitos <= 0) return {};
    return c.mid(f.posicao - 1, f.digitos);
}

void EsqueceLayouts() {
    QMutexLocker l(&trava());
    // Drops the layouts and the company flags together; the next lookup reads them again.
    cache() = Cache{};
}

namespace {
int inteiro(const QString& s, int padrao) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : padrao;
}
// Label fields are read as plain digits, whatever the station's locale.
std::optional<double> numero(const QString& s) {
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}
}  // namespace

// A code without a weight gives 0, while an unreadable weight gives no value, so callers can tell
// the two apart. Without a decimals field two places are assumed: "002540" gives 25.40.
std::optional<double> PesoDoCodigo(const QString& codigo) {
    const QString c = codigo.trimmed();
    const QString peso = TextoCampo(c, QString::fromLatin1(kPesoLiquido)).trimmed();
    if (peso.isEmpty()) return 0.0;
    const std::optional<double> n = numero(peso);
    if (!n) return std::nullopt;
    const int fabrica = inteiro(TextoCampo(c, QString::fromLatin1(kCodigoFabrica)), 0);
    const bool temDecimais =
        LocalizaParametros(int(c.size()), QString::fromLatin1(kNumeroDecimais)).posicao > 0;
    const int decimais =
        temDecimais ? inteiro(TextoCampo(c, QString::fromLatin1(kNumeroDecimais)), 0) : 2;
    // Factory 90 prints grams over a thousand, times a hundred: tenths of a kilogram.
    if (fabrica == 90 && (decimais == 1 || decimais == 2)) return *n / 10.0;
    return *n / std::pow(10.0, decimais);
}

DataCodigo DataProducaoDoCodigo(const QString& codigo) {
    const QString c = codigo.trimmed();
    const CampoLayout f = LocalizaParametros(int(c.size()), QString::fromLatin1(kDataProducao));
    DataCodigo r;
    if (f.posicao <= 0) return r;
    r.temCampo = true;
    const int p = f.posicao - 1;
    // Reads six digits as year, month and day whatever width the layout states: "240315" is 15
    // March 2024. An unreadable part counts as 1, while month 13 gives a null date with temCampo
    // still true.
    r.data = QDate(2000 + inteiro(c.mid(p, 2), 1), inteiro(c.mid(p + 2, 2), 1),
                   inteiro(c.mid(p + 4, 2), 1));
    if (!r.data.isValid()) r.data = QDate();
    return r;
}

std::optional<double> QuantidadeDoCodigo(const QString& codigo) {
    const QString q = TextoCampo(codigo, QString::fromLatin1(kQuantidade));
    // A missing quantity and an unreadable one both come back without a value, unlike the weight,
    // where a missing field means 0.
    if (q.trimmed().isEmpty()) return std::nullopt;
    return numero(q);
}

}  // namespace expedicao::layoutcodigo
