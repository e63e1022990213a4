/*
 * Answers the context's questions from fields that a test sets, or from one-value queries on the
 * module's connection. Nothing is cached here, so a changed field or row shows at the next call.
 * Column names pass through nomeDeColuna before they enter a statement, while keys are bound.
 */
#include "support/ContextoTeste.h"

#include <QRegularExpression>

#include "base/U_VORTA.h"
#include "db/Query.h"

namespace {

// The column as it goes into the statement: a plain SQL name, in lower case.
QString nomeDeColuna(const QString& coluna) {
    // A column name cannot be a bound parameter, so it is checked before being spliced in:
    // "peso_1" passes, "1x" or "a.b" ends the program.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!nome.match(coluna).hasMatch())
        qFatal("ContextoTeste: \"%s\" is not a column name", qUtf8Printable(coluna));
    return coluna.toLower();
}

QVariant ler(const QString& sql, const QVariantMap& binds) {
    return expedicao::db::valorUnico(QString::fromLatin1(expedicao::db::kDataBase), sql, binds);
}

}  // namespace

QVariant ContextoTeste::romaneio(const QString& coluna) const {
    // With no current romaneio the answer is null and no query runs.
    if (romaneioAtual.isNull()) return {};
    return ler(QStringLiteral("select %1 from vorta_ven.v_romaneio where sequencial_romaneio = :R")
                   .arg(nomeDeColuna(coluna)),
               {{QStringLiteral("R"), romaneioAtual}});
}

QVariant ContextoTeste::parametroVenda(const QString& coluna) const {
    if (!parametrosDeVenda || empresaAtual.isNull()) return {};
    return ler(QStringLiteral("select %1 from vorta_ven.parametros where codigo_empresa = :C")
                   .arg(nomeDeColuna(coluna)),
               {{QStringLiteral("C"), empresaAtual}});
}

QVariant ContextoTeste::parametroBalanca(const QString& coluna) const {
    switch (balanca) {
        case Balanca::Nenhuma:
            return {};
        case Balanca::Mapa:
            // The map is searched in lower case, so a test must store its keys that way: "PESO"
            // finds "peso".
            return estacao.value(coluna.toLower());
        case Balanca::Banco:
            break;
    }
    // An empty nomeEstacao falls back to the station name that NomeEstacao() reports.
    const QString nome = nomeEstacao.isEmpty() ? expedicao::NomeEstacao() : nomeEstacao;
    // With CaseInsensitive, "Doca1" finds a row stored as "DOCA1"; otherwise the spelling must
    // match exactly.
    const QString filtro = casoEstacao == Qt::CaseInsensitive
                               ? QStringLiteral("upper(estacao) = upper(:E)")
                               : QStringLiteral("estacao = :E");
    return ler(QStringLiteral("select %1 from vorta_pcp.parametro_balanca where codigo_empresa = "
                              ":C and %2")
                   .arg(nomeDeColuna(coluna), filtro),
               {{QStringLiteral("C"), empresaAtual}, {QStringLiteral("E"), nome}});
}

QVariant ContextoTeste::empresa(const QString& coluna) const {
    // Only the company code is known here, in upper or lower case; another column gives an invalid
    // QVariant.
    return coluna.compare(QStringLiteral("CODIGO_EMPRESA"), Qt::CaseInsensitive) == 0 ? empresaAtual
                                                                                      : QVariant();
}

QVariant ContextoTeste::configuracao(const QString& nome) const {
    // The name is looked up as given, without the lower-casing used for the scale's map.
    return configuracoes.value(nome);
}
