/*
 * Builds, edits and runs the SQL of the search dialogs. ConsultaPesquisa holds a statement as a
 * list of lines in which marker comments show where the condition and the sort line go, so filtrar
 * and ordenar replace their own part and leave the other in place. Both accept only columns
 * already recorded in colunas_, which abrir or definirColunas must fill after each new text.
 * Statements run through executarPesquisa on the module's database alias, with the searched value
 * as a bind. The functions at the end serve queries kept as one plain string and share only the
 * identifier quoting.
 */
#include "base/ConsultaPesquisa.h"

#include <QRegularExpression>

#include "db/Query.h"

namespace expedicao {

// filtrar asks this to know when an uncast column must become text, since PostgreSQL has no LIKE
// for numbers or dates.
bool operadorLike(OperadorPesquisa operador) {
    return operador == OperadorPesquisa::Contendo || operador == OperadorPesquisa::Iniciado ||
           operador == OperadorPesquisa::Finalizado;
}

// The wildcards go into the bound value and not into the SQL: Iniciado with "AB" gives the
// condition "LIKE :PESQUISA_VALOR" and the value "AB%".
CondicaoPesquisa Predicado(OperadorPesquisa operador, const QString& valor) {
    const QString parametro = QStringLiteral(":") + QLatin1String(kParametroPesquisa);
    switch (operador) {
        case OperadorPesquisa::Contendo:
            return {QStringLiteral("LIKE ") + parametro,
                    QStringLiteral("%") + valor + QStringLiteral("%")};
        case OperadorPesquisa::Iniciado:
            return {QStringLiteral("LIKE ") + parametro, valor + QStringLiteral("%")};
        case OperadorPesquisa::Finalizado:
            return {QStringLiteral("LIKE ") + parametro, QStringLiteral("%") + valor};
        case OperadorPesquisa::Igual:
            return {QStringLiteral("= ") + parametro, valor};
        case OperadorPesquisa::Menor:
            return {QStringLiteral("< ") + parametro, valor};
        case OperadorPesquisa::MenorIgual:
            return {QStringLiteral("<= ") + parametro, valor};
        case OperadorPesquisa::Maior:
            return {QStringLiteral("> ") + parametro, valor};
        case OperadorPesquisa::MaiorIgual:
            return {QStringLiteral(">= ") + parametro, valor};
        case OperadorPesquisa::Diferente:
            return {QStringLiteral("<> ") + parametro, valor};
    }
    return {};
}

// A quoted name keeps its exact case in PostgreSQL, and doubling an inner quote stops it from
// ending the identifier early: a"b becomes "a""b".
QString identificadorSql(const QString& coluna) {
    QString nome = coluna;
    nome.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + nome + QLatin1Char('"');
}

// Column names are taken before the first row is read, so a statement that returns no rows still
// reports its columns.
ResultadoPesquisa executarPesquisa(const QString& sql, const QVariantMap& binds) {
    db::Query q(QString::fromLatin1(db::kDataBase), sql);
    q.bind(binds);
    q.exec();
    ResultadoPesquisa r;
    const int n = q.columnCount();
    for (int i = 0; i < n; ++i) r.colunas << q.columnName(i);
    while (q.next()) {
        QVariantList linha;
        linha.reserve(n);
        for (int i = 0; i < n; ++i) linha << q.value(i);
        r.linhas << linha;
    }
    return r;
}

// The caller's text keeps lines of its own, so a "--" comment on its last line cannot swallow the
// closing parenthesis.
void ConsultaPesquisa::envolver(const QString& texto, Forma forma) {
    QStringList l;
    // PostgreSQL wants a name for every subquery in FROM.
    if (forma == Forma::MultiplaSelecao) {
        // The extra SEL column starts at 0 in each row. The alias V is what ordenar relies on to
        // name the sort column in this form.
        l << QStringLiteral("SELECT 0 SEL, V.* FROM (") << QStringLiteral("SELECT * FROM (");
        l << texto.split('\n');
        l << QStringLiteral(") Q) V");
    } else {
        l << QStringLiteral("SELECT * FROM (");
        l << texto.split('\n');
        l << QStringLiteral(") Q");
    }
    l << QLatin1String(kMarcaWhere) << QLatin1String(kMarcaOrderBy);
    definirLinhas(l, forma);
}

// Binds and columns belong to the old text, so both go with it. definirParametros and
// definirColunas therefore have to be called after this, and until columns are known filtrar and
// ordenar return false.
void ConsultaPesquisa::definirLinhas(const QStringList& linhas, Forma forma) {
    linhas_ = linhas;
    forma_ = forma;
    binds_.clear();
    colunas_.clear();
}

// The exact spelling is tried first because quoted names may differ only in case: with columns
// "Nome" and "NOME", asking for "NOME" finds the second and "nome" finds the first.
std::optional<QString> ConsultaPesquisa::coluna(const QString& nome) const {
    const QString procurado = nome.trimmed();
    for (const QString& c : colunas_)
        if (c == procurado) return c;
    for (const QString& c : colunas_)
        if (c.compare(procurado, Qt::CaseInsensitive) == 0) return c;
    return std::nullopt;
}

// The last line holding the marker before line `ate`: the wrapping lines come after the caller's
// text, so a marker the caller's own text happens to hold is never taken for ours.
qsizetype ConsultaPesquisa::linhaDaMarca(const char* marca, qsizetype ate) const {
    for (qsizetype i = qMin(ate, linhas_.size()) - 1; i >= 0; --i)
        if (linhas_.at(i).contains(QLatin1String(marca))) return i;
    return -1;
}

// Rewrites the lines between the two markers, so a new search replaces the previous one instead of
// adding to it, and the sort line survives.
bool ConsultaPesquisa::filtrar(const QString& nomeColuna, OperadorPesquisa operador,
                               CaixaPesquisa caixa, const QString& texto) {
    const std::optional<QString> c = coluna(nomeColuna);
    if (!c) return false;
    QString expressao = identificadorSql(*c);
    QString valor = texto.trimmed();
    // Comparisons as text, so that a number or date column can be searched by its digits too.
    switch (caixa) {
        // Column and value are folded the same way, so "abc" is found whatever its case. The cast
        // also makes the order operators compare text, where "10" comes before "9".
        case CaixaPesquisa::Maiusculas:
            expressao = QStringLiteral("Upper(%1::text)").arg(expressao);
            valor = valor.toUpper();
            break;
        case CaixaPesquisa::Minusculas:
            expressao = QStringLiteral("Lower(%1::text)").arg(expressao);
            valor = valor.toLower();
            break;
        case CaixaPesquisa::Identico:
            // Only LIKE needs the cast here; the other operators leave the column in its own type.
            if (operadorLike(operador)) expressao += QStringLiteral("::text");
            break;
    }
    const CondicaoPesquisa p = Predicado(operador, valor);

    // The sort marker is located first because it bounds the search for the WHERE marker and the
    // removal below.
    qsizetype ordem = linhaDaMarca(kMarcaOrderBy, linhas_.size());
    qsizetype where = linhaDaMarca(kMarcaWhere, ordem < 0 ? linhas_.size() : ordem);
    if (where < 0) {
        // No marker: the condition goes before the sort marker, else at the end.
        where = ordem < 0 ? linhas_.size() : ordem;
        linhas_.insert(where, QLatin1String(kMarcaWhere));
        // The new marker was inserted at the sort marker's position and pushed it down by one
        // line.
        if (ordem >= 0) ++ordem;
    }
    const qsizetype fim = ordem < 0 ? linhas_.size() : ordem;
    for (qsizetype i = fim - 1; i > where; --i) linhas_.removeAt(i);
    linhas_.insert(where + 1, QStringLiteral("WHERE ") + expressao + QLatin1Char(' ') + p.condicao);
    // The name is fixed, so a later search overwrites the earlier value while the caller's own
    // binds stay.
    binds_.insert(QLatin1String(kParametroPesquisa), p.valor);
    return true;
}

bool ConsultaPesquisa::ordenar(const QString& nomeColuna) {
    const std::optional<QString> c = coluna(nomeColuna);
    if (!c) return false;
    const qsizetype ordem = linhaDaMarca(kMarcaOrderBy, linhas_.size());
    // The sort part is the tail of the statement, so cutting from its marker leaves the search
    // condition untouched.
    if (ordem >= 0) linhas_.erase(linhas_.begin() + ordem, linhas_.end());
    linhas_ << QLatin1String(kMarcaOrderBy);
    linhas_ << (forma_ == Forma::MultiplaSelecao ? QStringLiteral("ORDER BY V.")
                                                 : QStringLiteral("ORDER BY ")) +
                   identificadorSql(*c);
    return true;
}

// The result is only returned, not recorded: the caller passes it to definirColunas before
// filtering or sorting.
QStringList ConsultaPesquisa::descreverColunas() const {
    return executarPesquisa(sql() + QStringLiteral("\nLIMIT 0"), binds_).colunas;
}

ResultadoPesquisa ConsultaPesquisa::abrir() {
    ResultadoPesquisa r = executarPesquisa(sql(), binds_);
    colunas_ = r.colunas;
    return r;
}

// The text is trimmed and upper-cased before the wildcards are added: " abc " with IniciadoPor
// gives "ABC%".
QString padraoWordSearch(ModoWordSearch modo, const QString& texto) {
    const QString t = texto.trimmed().toUpper();
    switch (modo) {
        case ModoWordSearch::Conteudo:
            return QStringLiteral("%") + t + QStringLiteral("%");
        case ModoWordSearch::IniciadoPor:
            return t + QStringLiteral("%");
        case ModoWordSearch::FinalizadoPor:
            return QStringLiteral("%") + t;
    }
    return t;
}

QString parametroWordSearch(const QString& sql) {
    // The look-behind rejects a "::wordsearch" cast, and the look-ahead rejects longer names such
    // as ":wordsearch2". The capture leaves the colon out, so the result is the bare name as the
    // text spells it.
    static const QRegularExpression re(QStringLiteral("(?<![:\\w]):(wordsearch)(?!\\w)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Cuts the text into head, condition and old sort, then joins them again with the new sort.
QString OrdenaPorColuna(const QString& sql, const QString& coluna) {
    const QString minusculo = sql.toLower();
    qsizetype posOrdem = minusculo.indexOf(QLatin1String("order by"));
    qsizetype posWhere = minusculo.indexOf(QLatin1String("where"));
    // A "where" that comes after the sort clause is not taken as the condition.
    if (posOrdem >= 0 && posWhere > posOrdem) posWhere = -1;

    auto semQuebraFinal = [](QString s) {
        while (s.endsWith('\n') || s.endsWith('\r')) s.chop(1);
        return s;
    };
    const qsizetype fimCabeca = posWhere >= 0 ? posWhere : (posOrdem >= 0 ? posOrdem : sql.size());
    QString cabeca = sql.left(fimCabeca);
    while (!cabeca.isEmpty() && cabeca.back().isSpace()) cabeca.chop(1);
    QString condicao;
    if (posWhere >= 0) {
        // 5 is the length of "where"; the 8 used for the old sort is that of "order by".
        const qsizetype inicio = posWhere + 5;
        condicao =
            semQuebraFinal(sql.mid(inicio, (posOrdem >= 0 ? posOrdem : sql.size()) - inicio));
    }
    const QString ordemAntiga = posOrdem >= 0 ? semQuebraFinal(sql.mid(posOrdem + 8)) : QString();

    const QString nome = identificadorSql(coluna);
    QString r = cabeca;
    if (!condicao.trimmed().isEmpty()) r += QStringLiteral(" where ") + condicao.trimmed();
    if (ordemAntiga.trimmed() != nome) {
        const bool jaAscendente =
            ordemAntiga.contains(nome + QStringLiteral(" ASC /* ORDER ASC */"));
        r += QStringLiteral(" order by ") + nome +
             (jaAscendente ? QStringLiteral(" DESC /* ORDER DESC */")
                           : QStringLiteral(" ASC /* ORDER ASC */"));
    }
    return r;
}

}  // namespace expedicao
