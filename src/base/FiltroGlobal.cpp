/*
 * Turns a selection criterion and an ordering, both kept as lists of terms, into a parameterised
 * statement around a list query. Preparar runs the query once without rows to learn its columns,
 * and the later steps check names and types against those columns, so it has to come first.
 * Compara, Conecta, Adiciona and Remove then edit the lists, and OK builds the condition, tries it
 * on the server and keeps the resulting command. AplicaComandoFiltro puts such a command into a
 * data set. The free functions hold no state between calls, while the class carries the query, its
 * parameters, the columns and the lists.
 */
#include "base/FiltroGlobal.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "base/ConsultaPesquisa.h"
#include "base/DataSetEdicao.h"
#include "base/Guard.h"
#include "base/Interacao.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace expedicao {

using db::ModuleError;

namespace {

// Shared by the prompt (pedeValor) and by the binding step (valorDoBind), so a bad date reads the
// same whether it was typed or came from a criterion built by code.
QString textoDataInvalida() {
    return QCoreApplication::translate("TF_FiltroGlobal",
                                       "Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
}

// The operators that become LIKE. Periodo is not among them: like these it has no single SQL
// operator, but it is handled in a branch of its own.
bool padrao(OperadorFiltro o) {
    return o == OperadorFiltro::IniciadoPor || o == OperadorFiltro::Contendo ||
           o == OperadorFiltro::FinalizadoPor;
}

// The SQL operator of a plain comparison.
QString operadorSql(OperadorFiltro o) {
    // Patterns and Periodo fall to the empty default, so callers must branch them off before
    // asking for an operator.
    switch (o) {
        case OperadorFiltro::Igual:
            return QStringLiteral("=");
        case OperadorFiltro::Diferente:
            return QStringLiteral("<>");
        case OperadorFiltro::Menor:
            return QStringLiteral("<");
        case OperadorFiltro::Maior:
            return QStringLiteral(">");
        case OperadorFiltro::MenorIgual:
            return QStringLiteral("<=");
        case OperadorFiltro::MaiorIgual:
            return QStringLiteral(">=");
        default:
            return {};
    }
}

// The pattern around a value (already escaped for the SQL, or as typed for the memo).
QString comPadrao(OperadorFiltro o, const QString& valor) {
    // The value must be escaped before it comes here; escaping afterwards would turn the added
    // wildcards into literal characters. With "abc" the three results are "abc%", "%abc" and
    // "%abc%".
    const QString p = QStringLiteral("%");
    if (o == OperadorFiltro::IniciadoPor) return valor + p;
    if (o == OperadorFiltro::FinalizadoPor) return p + valor;
    return p + valor + p;
}

// The blanks on both sides let the words be appended directly to whatever precedes them. A
// comparison gives an empty text, and both callers deal with comparisons before calling.
QString conectorTexto(TipoTermo t) {
    switch (t) {
        case TipoTermo::E:
            return QStringLiteral(" AND ");
        case TipoTermo::Ou:
            return QStringLiteral(" OR ");
        case TipoTermo::AbreParentese:
            return QStringLiteral(" ( ");
        case TipoTermo::FechaParentese:
            return QStringLiteral(" ) ");
        case TipoTermo::Comparacao:
            break;
    }
    return {};
}

// Quotes inside the value are not doubled, so the result is for display in the memo and must not
// go into a statement that runs.
QString entreAspas(const QString& valor) { return QLatin1Char('\'') + valor + QLatin1Char('\''); }

// The class chosen here decides how a typed value is checked and bound. A type not listed, such as
// a boolean or a time, becomes Outro and its values go through unchecked, as typed.
TipoColunaFiltro tipoDe(QMetaType tipo) {
    switch (tipo.id()) {
        case QMetaType::QString:
            return TipoColunaFiltro::Texto;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            return TipoColunaFiltro::Data;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return TipoColunaFiltro::Numero;
        default:
            return TipoColunaFiltro::Outro;
    }
}

// A heading that the callers extend with the cause: the parenthesis message in MontaCondicao, or
// the server's own message in OK.
QString textoErroFiltro() {
    return QCoreApplication::translate(
        "TF_FiltroGlobal",
        "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r");
}

// The two-argument form of arg replaces both places in one pass, so a "%2" inside the column name
// is not replaced by the value.
QString textoNumeroInvalido(const QString& coluna, const QString& valor) {
    return QCoreApplication::translate("TF_FiltroGlobal",
                                       "Valor inválido para \"%1\": \"%2\" não é um número.")
        .arg(coluna, valor.trimmed());
}

// The value bound for a column of the given type.
QVariant valorDoBind(const ColunaFiltro& coluna, const QString& valor) {
    // Repeats the checks of pedeValor because a criterion set by code has not passed through a
    // prompt. A date is bound as a QDate; a number stays text, such as "12.5", and MontaCondicao
    // wraps its parameter in a cast to numeric.
    switch (coluna.tipo) {
        case TipoColunaFiltro::Data: {
            const std::optional<QDate> d = LerDataFiltro(valor);
            if (!d) throw ModuleError(textoDataInvalida());
            return *d;
        }
        case TipoColunaFiltro::Numero: {
            const std::optional<QString> n = LerNumeroFiltro(valor);
            if (!n) throw ModuleError(textoNumeroInvalido(coluna.nome, valor));
            return *n;
        }
        case TipoColunaFiltro::Texto:
        case TipoColunaFiltro::Outro:
            break;
    }
    // The text is not trimmed here, so leading and trailing blanks take part in an equality,
    // unlike in the pattern operators.
    return valor;
}

}  // namespace

// The final value stays empty except for a range, where it is the upper end.
TermoFiltro TermoFiltro::comparacao(const QString& coluna, OperadorFiltro operador,
                                    const QString& valor, const QString& valorFinal) {
    return {TipoTermo::Comparacao, coluna, operador, valor, valorFinal};
}

QString TextoCriterio(const CriterioFiltro& criterio) {
    // Works from the terms alone, without column types or escaping. Contendo with " 50% " on
    // descricao shows like '%50%%', whereas the condition that runs escapes the typed percent
    // sign.
    QString t;
    for (const TermoFiltro& termo : criterio) {
        if (termo.tipo != TipoTermo::Comparacao) {
            t += conectorTexto(termo.tipo);
            continue;
        }
        t += QLatin1Char(' ') + identificadorSql(termo.coluna);
        if (padrao(termo.operador))
            t += QStringLiteral(" like ") +
                 entreAspas(comPadrao(termo.operador, termo.valor.trimmed()));
        else if (termo.operador == OperadorFiltro::Periodo)
            t += QStringLiteral(" BETWEEN ") + entreAspas(termo.valor) + QStringLiteral(" AND ") +
                 entreAspas(termo.valorFinal);
        else
            t += QLatin1Char(' ') + operadorSql(termo.operador) + QLatin1Char(' ') +
                 entreAspas(termo.valor);
    }
    return t;
}

CondicaoFiltro MontaCondicao(const CriterioFiltro& criterio, const QList<ColunaFiltro>& colunas,
                             const QString& prefixo, int* contador) {
    CondicaoFiltro c;
    // The counter is raised before use, so with the prefix "FILTRO_" and a counter of 0 the first
    // name is "FILTRO_1" and the SQL receives ":FILTRO_1". The counter belongs to the caller,
    // which lets a second criterion go on numbering without reusing names.
    auto bind = [&](const QVariant& valor) {
        const QString nome = prefixo + QString::number(++*contador);
        c.binds.insert(nome, valor);
        return QLatin1Char(':') + nome;
    };
    // Every ")" closes a "(" of the criterion's own, and none is left open: the criterion is
    // then one condition, and the one around it (the caller's extra condition) holds whatever it
    // says.
    int abertos = 0;
    // Stopping at the first negative depth matters: ") (" would end at zero if only the total were
    // checked, but here it leaves -1 and is refused below.
    for (const TermoFiltro& termo : criterio) {
        if (termo.tipo == TipoTermo::AbreParentese) ++abertos;
        if (termo.tipo == TipoTermo::FechaParentese && --abertos < 0) break;
    }
    if (abertos != 0)
        throw ModuleError(
            textoErroFiltro() +
            QCoreApplication::translate("TF_FiltroGlobal",
                                        "Os parênteses do critério não estão balanceados."));
    for (const TermoFiltro& termo : criterio) {
        if (termo.tipo != TipoTermo::Comparacao) {
            c.sql += conectorTexto(termo.tipo);
            continue;
        }
        // An exact spelling wins over one that differs only in case, so a query with both "Nome"
        // and "nome" resolves each to itself. The pointer refers into the caller's list, which
        // does not change during the call.
        const ColunaFiltro* coluna = nullptr;
        for (const ColunaFiltro& k : colunas)
            if (k.nome == termo.coluna) coluna = &k;
        if (!coluna)
            for (const ColunaFiltro& k : colunas)
                if (!coluna && k.nome.compare(termo.coluna, Qt::CaseInsensitive) == 0) coluna = &k;
        if (!coluna)
            throw ModuleError(QCoreApplication::translate(
                                  "TF_FiltroGlobal", "Campo \"%1\" não encontrado na consulta.")
                                  .arg(termo.coluna));
        // Uses the list's spelling rather than the term's, since a double-quoted SQL name is
        // matched with its case.
        const QString nome = identificadorSql(coluna->nome);
        c.sql += QLatin1Char(' ');
        // The order is trim, escape, then add wildcards: Contendo with "50%" binds %50\%%, where
        // only the outer percent signs are wildcards. Values here skip valorDoBind, so a fragment
        // such as "12/" is accepted on a date column, which is compared as text.
        if (padrao(termo.operador)) {
            // Backslash is LIKE's escape by default.
            c.sql += (coluna->tipo == TipoColunaFiltro::Texto
                          ? nome
                          : QStringLiteral("CAST(") + nome + QStringLiteral(" AS text)")) +
                     QStringLiteral(" LIKE ") +
                     bind(comPadrao(termo.operador, EscapaLike(termo.valor.trimmed())));
        } else {
            // A number column compares as numbers: "> 12.5" on a whole-number column is a
            // comparison, not a value the column's type cannot read.
            const auto valorSql = [&](const QString& valor) {
                // Each call takes a new bind name and may throw for an unreadable value, which
                // abandons the whole condition.
                const QString p = bind(valorDoBind(*coluna, valor));
                return coluna->tipo == TipoColunaFiltro::Numero
                           ? QStringLiteral("CAST(") + p + QStringLiteral(" AS numeric)")
                           : p;
            };
            // The ends are built in two separate statements because C++ does not fix the order in
            // which the operands of + are evaluated; this way the start always gets the lower bind
            // number. BETWEEN includes both ends.
            if (termo.operador == OperadorFiltro::Periodo) {
                const QString inicio = valorSql(termo.valor);
                const QString fim = valorSql(termo.valorFinal);
                c.sql +=
                    nome + QStringLiteral(" BETWEEN ") + inicio + QStringLiteral(" AND ") + fim;
            } else {
                c.sql += nome + QLatin1Char(' ') + operadorSql(termo.operador) + QLatin1Char(' ') +
                         valorSql(termo.valor);
            }
        }
    }
    return c;
}

QString PrefixoBinds(const QStringList& parametrosDaLista) {
    // Ends because a finite list can only block finitely many prefixes. With a list parameter
    // "filtro_x", "FILTRO_" is taken and the result is "FILTRO1_".
    for (int n = 0;; ++n) {
        const QString prefixo =
            QStringLiteral("FILTRO") + (n ? QString::number(n) : QString()) + QLatin1Char('_');
        bool usado = false;
        for (const QString& p : parametrosDaLista)
            usado = usado || p.startsWith(prefixo, Qt::CaseInsensitive);
        if (!usado) return prefixo;
    }
}

std::optional<QDate> LerDataFiltro(const QString& valor) {
    // Compiled once and reused. The anchors refuse extra text around the date, and the year needs
    // four digits, so "1/2/24" does not read.
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = forma.match(valor.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    // The captures are day, month, year, while QDate takes year, month, day. The pattern checks
    // only the shape: "31/02/2024" matches it and is turned down by isValid.
    const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid()) return std::nullopt;
    return d;
}

std::optional<QString> LerNumeroFiltro(const QString& valor) {
    // At most one separator is accepted, with digits on at least one side: "12", "12.", ",5" and
    // "-3,5" pass, while "1.234,56", "1e5" and an empty text do not. The replacement below
    // therefore cannot produce a second decimal point.
    static const QRegularExpression forma(QStringLiteral("^[+-]?(\\d+[.,]?\\d*|[.,]\\d+)$"));
    QString n = valor.trimmed();
    if (!forma.match(n).hasMatch()) return std::nullopt;
    n.replace(QLatin1Char(','), QLatin1Char('.'));
    return n;
}

QString EscapaLike(const QString& valor) {
    QString r;
    r.reserve(valor.size());
    // A single pass over the input keeps the added backslashes from being escaped again; chained
    // replacements would depend on their order. For example, a_b becomes a\_b.
    for (const QChar ch : valor) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += ch;
    }
    return r;
}

// --- ordering -----------------------------------------------------------------------------------

QString ItemOrdenacao::texto() const {
    // The name is left unquoted: this is the form that LerOrdenacao reads back, not SQL.
    // ConverteOrdenacao builds the SQL form.
    return decrescente ? coluna + QStringLiteral(" desc") : coluna;
}

QString TextoVirgulas(const QStringList& itens) {
    QStringList partes;
    for (const QString& item : itens) {
        // An empty item needs its quotes, because the reader yields nothing after a final comma
        // and a last empty item would vanish. The item "nome desc" is quoted for its blank.
        const bool aspas = item.isEmpty() || item.contains(QLatin1Char(' ')) ||
                           item.contains(QLatin1Char(',')) || item.contains(QLatin1Char('"'));
        if (!aspas) {
            partes << item;
            continue;
        }
        QString q = item;
        q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        partes << QLatin1Char('"') + q + QLatin1Char('"');
    }
    return partes.join(QLatin1Char(','));
}

QStringList LerTextoVirgulas(const QString& texto) {
    QStringList itens;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n) {
        while (i < n && texto.at(i).isSpace()) ++i;
        // Only blanks are left, so no item is added. For the same reason "a," reads as one item,
        // not two.
        if (i >= n) break;
        QString item;
        // Inside quotes, commas and blanks belong to the item. A quote that is not closed runs to
        // the end of the text.
        if (texto.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (texto.at(i) == QLatin1Char('"')) {
                    // Two quotes in a row stand for one inside the item and do not end it.
                    if (i + 1 < n && texto.at(i + 1) == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    // Past the closing quote; anything between it and the next comma is skipped,
                    // so "a"x,b reads as a and b.
                    ++i;
                    break;
                }
                item += texto.at(i++);
            }
            while (i < n && texto.at(i) != QLatin1Char(',')) ++i;
        } else {
            while (i < n && texto.at(i) != QLatin1Char(',')) item += texto.at(i++);
            // Blanks inside an unquoted item survive, so nome desc, codigo gives "nome desc" and
            // "codigo".
            item = item.trimmed();
        }
        ++i;  // the comma
        itens << item;
    }
    return itens;
}

QList<ItemOrdenacao> LerOrdenacao(const QString& textoVirgulas,
                                  const QList<ColunaFiltro>& colunas) {
    // Returns the name in the list's spelling, trying an exact match before one without regard to
    // case. Later comparisons of ordering items with columns can then be exact.
    auto achar = [&](const QString& nome) -> std::optional<QString> {
        for (const ColunaFiltro& c : colunas)
            if (c.nome == nome) return c.nome;
        for (const ColunaFiltro& c : colunas)
            if (c.nome.compare(nome, Qt::CaseInsensitive) == 0) return c.nome;
        return std::nullopt;
    };
    const QString desc = QStringLiteral(" desc");
    QList<ItemOrdenacao> itens;
    for (const QString& item : LerTextoVirgulas(textoVirgulas)) {
        // A column whose own name ends in " desc" is that column, ascending.
        std::optional<QString> coluna = achar(item);
        bool decrescente = false;
        // The suffix is cut only after the whole item has failed as a name: "valor desc" is looked
        // up first, then "valor", which is marked descending.
        if (!coluna && item.endsWith(desc, Qt::CaseInsensitive)) {
            coluna = achar(item.chopped(desc.size()));
            decrescente = true;
        }
        if (!coluna) continue;
        // The first mention of a column decides its direction: "a,a desc" gives a single ascending
        // item.
        bool repetida = false;
        for (const ItemOrdenacao& i : itens) repetida = repetida || i.coluna == *coluna;
        if (!repetida) itens << ItemOrdenacao{*coluna, decrescente};
    }
    return itens;
}

// Round-trips with LerOrdenacao: a ascending and b descending are written as a,"b desc" and read
// back to the same items, provided the columns still exist.
QString TextoOrdenacao(const QList<ItemOrdenacao>& itens) {
    QStringList t;
    for (const ItemOrdenacao& i : itens) t << i.texto();
    return TextoVirgulas(t);
}

QString ConverteOrdenacao(const QList<ItemOrdenacao>& itens) {
    // Only the name is quoted and the direction stays outside. An empty list gives an empty text,
    // which the statement builders take as no ORDER BY.
    QStringList t;
    for (const ItemOrdenacao& i : itens)
        t << identificadorSql(i.coluna) + (i.decrescente ? QStringLiteral(" desc") : QString());
    return t.join(QStringLiteral(", "));
}

// --- statements ---------------------------------------------------------------------------------

namespace {
// The list's text on lines of its own, so that a closing comment of it cannot swallow the rest.
QString envolve(const QString& sqlLista) {
    // Wrapping makes the filter act on the query's output columns, so it can use their names
    // whatever joins or WHERE the inner text has.
    return QStringLiteral("SELECT * FROM ( ") + sqlLista + QStringLiteral("\n) X");
}
}  // namespace

QString ComandoTesteFiltro(const QString& sqlLista, const QString& condicao,
                           const QString& ordenacao) {
    // A condition passed in must already be parenthesised, as OK does. AND binds tighter than OR,
    // so a bare "A OR B" followed by "and 1 = 0" would still return the rows of A. The ordering is
    // included so that the server checks it too.
    QString s = envolve(sqlLista);
    s += condicao.isEmpty() ? QStringLiteral(" where 1 = 0")
                            : QStringLiteral(" where ") + condicao + QStringLiteral(" and 1 = 0");
    if (!ordenacao.isEmpty())
        s += QLatin1Char('\n') + QLatin1String(kMarcaOrderBy) + QStringLiteral(" order by ") +
             ordenacao;
    return s;
}

QString ComandoResultadoFiltro(const QString& sqlLista, const QString& condicao,
                               const QString& ordenacao) {
    // Must combine the same parts as the test statement, apart from "1 = 0", for a passed test to
    // say anything about this one.
    QString s = envolve(sqlLista);
    if (!condicao.isEmpty()) s += QStringLiteral(" where ") + condicao;
    // The marker also without an ordering: a title click then sorts the filtered list instead of
    // cutting the text at the list query's own marker.
    s += QLatin1Char('\n') + QLatin1String(kMarcaOrderBy);
    if (!ordenacao.isEmpty()) s += QStringLiteral(" order by ") + ordenacao;
    return s;
}

bool AplicaComandoFiltro(DataSetEdicao& lista, const ComandoFiltro& comando) {
    // An inactive data set counts as different even with the same text, so it gets opened. Only
    // the parameters named in the command are compared; others in the data set are ignored.
    bool mesmo = lista.ativo() && lista.sql() == comando.sql;
    for (auto i = comando.binds.cbegin(); mesmo && i != comando.binds.cend(); ++i) {
        // The types are compared as well because QVariant equality can convert between types,
        // making a number equal to its text.
        const QVariant atual = lista.parametros().value(i.key());
        mesmo = atual.metaType() == i.value().metaType() && atual == i.value();
    }
    if (mesmo) return false;
    // Both copies are taken before anything is changed, since the restore step below depends on
    // them.
    const QString antigo = lista.sql();
    const QVariantMap antigos = lista.parametros();
    // Runs when the function is left, unless dispensar() has been called. If opening throws, the
    // old text and values go back, and a parameter the old statement lacked gets an empty
    // QVariant. It does not open the data set.
    auto restaura = aoSair([&] {
        lista.setSql(antigo);
        for (auto i = comando.binds.cbegin(); i != comando.binds.cend(); ++i)
            lista.setParametro(i.key(), antigos.value(i.key()));
    });
    lista.setSql(comando.sql);
    for (auto i = comando.binds.cbegin(); i != comando.binds.cend(); ++i)
        lista.setParametro(i.key(), i.value());
    // Both calls may throw, so the restore step is dismissed only after them.
    if (lista.ativo())
        lista.reabrir();
    else
        lista.abrir();
    restaura.dispensar();
    return true;
}

// --- FiltroGlobal -------------------------------------------------------------------------------

void FiltroGlobal::Preparar(const DataSetEdicao& MTable, const QString& SQL_MAINTABLE) {
    alias_ = MTable.alias();
    sql_ = SQL_MAINTABLE;
    parametros_.clear();
    const QStringList nomes = DataSetEdicao::nomesParametros(sql_);
    // Copies just the parameters the text names and the data set holds; the rest of the data set's
    // parameters stay out of the filter's statements.
    for (const QString& nome : nomes)
        if (MTable.parametros().contains(nome))
            parametros_.insert(nome, MTable.parametros().value(nome));
    prefixo_ = PrefixoBinds(nomes);
    // The "1 = 0" statement returns no rows, but its result still describes the column names and
    // types, which are read below.
    db::Query q(alias_, ComandoTesteFiltro(sql_, {}, {}));
    q.somenteLeitura();
    q.bind(parametros_);
    q.exec();
    colunas_.clear();
    for (int i = 0; i < q.columnCount(); ++i)
        colunas_ << ColunaFiltro{q.columnName(i), tipoDe(q.columnType(i))};
    // Writes the kept ordering as text and reads it against the new columns, which drops items the
    // new query does not have. The criterion is not filtered this way: an unknown column in it is
    // reported at OK.
    ordenacao_ = LerOrdenacao(TextoOrdenacao(ordenacao_), colunas_);
}

QStringList FiltroGlobal::CamposDisponiveis() const {
    QStringList nomes;
    for (const ColunaFiltro& c : colunas_) nomes << c.nome;
    return nomes;
}

QStringList FiltroGlobal::CamposOrdenacaoDisponiveis() const {
    QStringList nomes;
    for (const ColunaFiltro& c : colunas_) {
        // An exact comparison is enough because the ordering items took their names from these
        // columns.
        bool escolhida = false;
        for (const ItemOrdenacao& i : ordenacao_) escolhida = escolhida || i.coluna == c.nome;
        if (!escolhida) nomes << c.nome;
    }
    return nomes;
}

void FiltroGlobal::DefinirCriterio(const CriterioFiltro& criterio) {
    // Sets both the working criterion and the copy that Restaurar returns to. Compara and Conecta
    // change only the working one.
    criterio_ = criterio;
    inicial_ = criterio;
}

void FiltroGlobal::DefinirOrdenacao(const QString& textoVirgulas) {
    // Needs the columns learned by Preparar; before that every item is dropped.
    ordenacao_ = LerOrdenacao(textoVirgulas, colunas_);
}

std::optional<ColunaFiltro> FiltroGlobal::coluna(const QString& nome) const {
    // Exact match only. An empty name, meaning nothing selected, normally finds no column, and
    // Compara treats that as no choice.
    for (const ColunaFiltro& c : colunas_)
        if (c.nome == nome) return c;
    return std::nullopt;
}

std::optional<QString> FiltroGlobal::pedeValor(const QString& titulo, const ColunaFiltro& coluna) {
    // A cancelled prompt, an empty value and a refused value all give nullopt, so the caller
    // appends nothing in each case. The accepted value is returned as typed, for the memo to show,
    // and is converted again when the condition is built.
    const std::optional<QString> valor = interacao().pedirValor(titulo, titulo, {});
    if (!valor || valor->isEmpty()) return std::nullopt;
    if (coluna.tipo == TipoColunaFiltro::Data && !LerDataFiltro(*valor)) {
        interacao().mensagem(textoDataInvalida(), TipoMensagem::Erro);
        return std::nullopt;
    }
    if (coluna.tipo == TipoColunaFiltro::Numero && !LerNumeroFiltro(*valor)) {
        interacao().mensagem(textoNumeroInvalido(coluna.nome, *valor), TipoMensagem::Erro);
        return std::nullopt;
    }
    return valor;
}

bool FiltroGlobal::Compara(const QString& nomeColuna, OperadorFiltro operador) {
    const std::optional<ColunaFiltro> c = coluna(nomeColuna);
    if (padrao(operador)) {
        if (!c)
            throw ModuleError(
                QCoreApplication::translate("TF_FiltroGlobal", "Nenhum campo foi selecionado !"));
        const QString titulo =
            operador == OperadorFiltro::IniciadoPor
                ? QCoreApplication::translate("TF_FiltroGlobal", "Iniciado por")
            : operador == OperadorFiltro::Contendo
                ? QCoreApplication::translate("TF_FiltroGlobal", "Contendo")
                : QCoreApplication::translate("TF_FiltroGlobal", "Finalizado por");
        // Asks directly instead of through pedeValor, whose checks would refuse partial dates or
        // numbers that are valid as a pattern.
        const std::optional<QString> valor = interacao().pedirValor(titulo, titulo, {});
        if (!valor || valor->isEmpty()) return false;
        criterio_ << TermoFiltro::comparacao(c->nome, operador, *valor);
        return true;
    }
    if (!c) {
        interacao().mensagem(
            QCoreApplication::translate("TF_FiltroGlobal", "Selecione um campo disponível!"),
            TipoMensagem::Erro);
        return false;
    }
    // Both ends are read before the term is appended, so cancelling the second prompt leaves the
    // criterion as it was.
    if (operador == OperadorFiltro::Periodo) {
        const std::optional<QString> inicio =
            pedeValor(QCoreApplication::translate("TF_FiltroGlobal", "Valor Inicial"), *c);
        if (!inicio) return false;
        const std::optional<QString> fim =
            pedeValor(QCoreApplication::translate("TF_FiltroGlobal", "Valor Final"), *c);
        if (!fim) return false;
        criterio_ << TermoFiltro::comparacao(c->nome, operador, *inicio, *fim);
        return true;
    }
    QString titulo;
    switch (operador) {
        case OperadorFiltro::Igual:
            titulo = QCoreApplication::translate("TF_FiltroGlobal", "Valor igual a");
            break;
        case OperadorFiltro::Diferente:
            titulo = QCoreApplication::translate("TF_FiltroGlobal", "Diferente de");
            break;
        case OperadorFiltro::Menor:
            titulo = QCoreApplication::translate("TF_FiltroGlobal", "Menor que");
            break;
        case OperadorFiltro::Maior:
            titulo = QCoreApplication::translate("TF_FiltroGlobal", "Maior que");
            break;
        case OperadorFiltro::MenorIgual:
            titulo = QCoreApplication::translate("TF_FiltroGlobal", "Menor ou igual a");
            break;
        // Only MaiorIgual arrives here, as the patterns and Periodo have already returned.
        default:
            titulo = QCoreApplication::translate("TF_FiltroGlobal", "Maior ou igual a");
            break;
    }
    const std::optional<QString> valor = pedeValor(titulo, *c);
    if (!valor) return false;
    criterio_ << TermoFiltro::comparacao(c->nome, operador, *valor);
    return true;
}

void FiltroGlobal::Conecta(TipoTermo conector) {
    // Comparacao is ignored because it would append a comparison without a column. Parentheses may
    // be unbalanced while the criterion is being composed; the pairing is checked at OK.
    if (conector != TipoTermo::Comparacao) criterio_ << TermoFiltro::conector(conector);
}

bool FiltroGlobal::Adiciona(const QString& nomeColuna, bool decrescente) {
    // One test refuses both an unknown column and one already chosen, which keeps each column at
    // most once in the ordering.
    if (!CamposOrdenacaoDisponiveis().contains(nomeColuna)) return false;
    ordenacao_ << ItemOrdenacao{nomeColuna, decrescente};
    return true;
}

bool FiltroGlobal::Remove(int indice) {
    // Covers -1, the usual index for no selection, and an index past the end, neither of which
    // removeAt accepts.
    if (indice < 0 || indice >= ordenacao_.size()) return false;
    ordenacao_.removeAt(indice);
    return true;
}

bool FiltroGlobal::OK() {
    // One counter serves both conditions: if the criterion uses FILTRO_1 and FILTRO_2, the extra
    // condition starts at FILTRO_3, and merging the binds overwrites nothing.
    int contador = 0;
    CondicaoFiltro condicao;
    try {
        const CondicaoFiltro criterio = MontaCondicao(criterio_, colunas_, prefixo_, &contador);
        const CondicaoFiltro extra = MontaCondicao(extra_, colunas_, prefixo_, &contador);
        condicao.binds = criterio.binds;
        condicao.binds.insert(extra.binds);
        // Each side gets its own parentheses, so "A OR B" with the extra C becomes (A OR B) AND
        // (C) and the extra condition limits both branches. With one side empty, the concatenation
        // is just the other side; with both empty there is no condition.
        if (!criterio.sql.isEmpty() && !extra.sql.isEmpty())
            condicao.sql = QStringLiteral("(") + criterio.sql + QStringLiteral(") AND (") +
                           extra.sql + QStringLiteral(")");
        else if (!criterio.sql.isEmpty() || !extra.sql.isEmpty())
            condicao.sql = QStringLiteral("(") + criterio.sql + extra.sql + QStringLiteral(")");
    } catch (const ModuleError& e) {
        interacao().mensagem(e.texto(), TipoMensagem::Erro);
        return false;
    }
    const QString ordenacao = ConverteOrdenacao(ordenacao_);
    // The prefix chosen in Preparar keeps the two sets of names apart, so the filter's binds do
    // not replace the list's own values.
    QVariantMap binds = parametros_;
    binds.insert(condicao.binds);
    try {
        db::Query q(alias_, ComandoTesteFiltro(sql_, condicao.sql, ordenacao));
        q.somenteLeitura();
        q.bind(binds);
        q.exec();
    } catch (const db::DbError& e) {
        // A lost connection says nothing about the criterion, so it is passed on instead of being
        // shown as a filter error.
        if (e.conexaoPerdida()) throw;
        interacao().mensagem(textoErroFiltro() + e.mensagemPrincipal(), TipoMensagem::Erro);
        return false;
    }
    // Set only after the test has passed, with the same condition, ordering and binds. A failed OK
    // leaves the earlier result in place, so callers must look at the return value.
    resultado_ = {ComandoResultadoFiltro(sql_, condicao.sql, ordenacao), binds};
    return true;
}

}  // namespace expedicao
