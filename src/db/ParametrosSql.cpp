/*
 * Finds named parameters in one pass from left to right, jumping over quoted text whole.
 * parametrosSql gives positions, nomesParametros reduces them to distinct names, and
 * valoresDosParametros picks the values for those names.
 */
#include "db/ParametrosSql.h"

namespace expedicao::db {

namespace {
bool caractereDeNome(QChar c) { return c.isLetterOrNumber() || c == '_'; }
}  // namespace

QList<ParametroSql> parametrosSql(const QString& sql) {
    QList<ParametroSql> parametros;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == '\'' || c == '"') {
            const qsizetype fim = sql.indexOf(c, i + 1);
            i = fim < 0 ? n : fim + 1;
        } else if (c == '$') {
            qsizetype j = i + 1;
            while (j < n && caractereDeNome(sql.at(j)) && !sql.at(j).isDigit()) ++j;
            // For "$a$ :x $a$" the marker is "$a$" and the scan resumes after its second copy. In
            // "$1" the digit stops the tag, so only the '$' is passed.
            if (j < n && sql.at(j) == '$') {
                const QString marca = sql.mid(i, j - i + 1);
                const qsizetype fim = sql.indexOf(marca, j + 1);
                i = fim < 0 ? n : fim + marca.size();
            } else {
                ++i;
            }
        } else if (c == ':' && i + 1 < n && sql.at(i + 1) == ':') {
            i += 2;
        } else if (c == ':' && i + 1 < n && caractereDeNome(sql.at(i + 1))) {
            qsizetype j = i + 1;
            while (j < n && caractereDeNome(sql.at(j))) ++j;
            // In "a=:id" the ':' is at 2 and j ends at 5, giving position 2, length 3 and name
            // "id".
            parametros.append({i, j - i, sql.mid(i + 1, j - i - 1)});
            i = j;
        } else {
            ++i;
        }
    }
    return parametros;
}

QStringList nomesParametros(const QString& sql) {
    QStringList nomes;
    // The comparison is case-sensitive: ":a" and ":A" stay two names, and one value can fill both.
    for (const ParametroSql& p : parametrosSql(sql))
        if (!nomes.contains(p.nome)) nomes << p.nome;
    return nomes;
}

QVariantMap valoresDosParametros(const QString& sql, const QVariantMap& valores) {
    QVariantMap r;
    for (const QString& nome : nomesParametros(sql)) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
            const QString chave =
                it.key().startsWith(QLatin1Char(':')) ? it.key().mid(1) : it.key();
            if (chave.compare(nome, Qt::CaseInsensitive) == 0) {
                r.insert(nome, it.value());
                // When several keys match, the first in the map's order wins.
                break;
            }
        }
    }
    return r;
}

}  // namespace expedicao::db
