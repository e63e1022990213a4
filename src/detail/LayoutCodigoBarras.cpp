#include "detail/LayoutCodigoBarras.h"

#include <QHash>
#include <QList>
#include <QMutex>

#include "db/Query.h"

namespace expedicao::layoutcodigo {

namespace {

struct Linha {
    QString campo;
    CampoLayout valor;
};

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

void carregar(Cache& c) {
    if (c.carregado) return;
    db::Query q(QString::fromLatin1(db::kDataBase),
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
        QMutexLocker l(&trava());
        const auto it = cache().imprimeEmpresa.constFind(empresa);
        if (it != cache().imprimeEmpresa.constEnd()) return *it;
    }
    const QVariant v = db::valorUnico(
        QString::fromLatin1(db::kDataBase),
        QStringLiteral("select imprime_empresa from vorta_pcp.parametro_numero_etiqueta"
                       " where codigo_empresa = :E"),
        {{QStringLiteral("E"), double(empresa)}});
    const bool imprime = !v.isNull() && v.toInt() == 1;
    QMutexLocker l(&trava());
    cache().imprimeEmpresa.insert(empresa, imprime);
    return imprime;
}

QString DecodificaNumeroCaixa(const QString& codigo, bool comFabrica, const QVariant& codigoEmpresa,
                              int* esperado) {
    const QString c = codigo.trimmed();
    const int chave = int(c.size());
    const CampoLayout caixa = LocalizaParametros(chave, QString::fromLatin1(kNumeroCaixa));
    int n = caixa.digitos;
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
    if (f.posicao <= 0 || f.digitos <= 0) return {};
    return c.mid(f.posicao - 1, f.digitos);
}

void EsqueceLayouts() {
    QMutexLocker l(&trava());
    cache() = Cache{};
}

}  // namespace expedicao::layoutcodigo
