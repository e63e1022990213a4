#pragma once

// What the search dialogs decide, without widgets: the statement text built around the caller's
// query, the search condition and its bound value, the sort line, and the rows a statement returns.
// Columns named in a condition or a sort line are only ever taken from the columns the query
// itself returns; the operator's text only ever travels as a bind value.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace expedicao {

inline constexpr const char* kMarcaWhere = "/* Clausula WHERE */";
inline constexpr const char* kMarcaOrderBy = "/* Clausula ORDER BY */";
// The bind parameter that carries the operator's text in a search condition.
inline constexpr const char* kParametroPesquisa = "PESQUISA_VALOR";

enum class OperadorPesquisa {
    Contendo,
    Iniciado,
    Finalizado,
    Igual,
    Menor,
    MenorIgual,
    Maior,
    MaiorIgual,
    Diferente
};
enum class CaixaPesquisa { Maiusculas, Minusculas, Identico };

// The condition for an operator ("LIKE :PESQUISA_VALOR", "<= :PESQUISA_VALOR") and the value to
// bind for it ("%" + valor + "%" for "Contendo", ...).
struct CondicaoPesquisa {
    QString condicao;
    QString valor;
};
CondicaoPesquisa Predicado(OperadorPesquisa operador, const QString& valor);
bool operadorLike(OperadorPesquisa operador);

// A column name as a quoted identifier ("nome", embedded quotes doubled).
QString identificadorSql(const QString& coluna);

// The rows of one statement, read at once.
struct ResultadoPesquisa {
    QStringList colunas;
    QList<QVariantList> linhas;
};
ResultadoPesquisa executarPesquisa(const QString& sql, const QVariantMap& binds);

// The statement of a search dialog as a list of lines, with the two marker lines after which the
// search condition and the sort line go.
class ConsultaPesquisa {
public:
    enum class Forma {
        Simples,          // SELECT * FROM ( <texto> ) ...
        MultiplaSelecao,  // SELECT 0 SEL, V.* FROM ( SELECT * FROM ( <texto> ) ) V ...
    };

    ConsultaPesquisa() = default;

    // Wraps the caller's text; the sort line is added by ordenar() once the columns are known.
    void envolver(const QString& texto, Forma forma);
    // Any statement as it stands (with or without the marker lines).
    void definirLinhas(const QStringList& linhas, Forma forma = Forma::Simples);

    const QStringList& linhas() const { return linhas_; }
    QString sql() const { return linhas_.join('\n'); }
    const QVariantMap& binds() const { return binds_; }
    // Binds of the caller's own parameters, kept until the text is replaced.
    void definirParametros(const QVariantMap& parametros) { binds_.insert(parametros); }

    // The columns the statement returns; conditions and sort lines accept only these.
    void definirColunas(const QStringList& colunas) { colunas_ = colunas; }
    const QStringList& colunas() const { return colunas_; }
    // The query's own spelling of a column (names match without regard to case), if it has one.
    std::optional<QString> coluna(const QString& nome) const;

    // Replaces the search condition. False, and nothing changed, when the column is not one of
    // the query's columns.
    bool filtrar(const QString& coluna, OperadorPesquisa operador, CaixaPesquisa caixa,
                 const QString& texto);
    // Replaces the sort line (always ascending). False, and nothing changed, for an unknown column.
    bool ordenar(const QString& coluna);

    // The columns of the statement without reading its rows.
    QStringList descreverColunas() const;
    // Runs the statement with its binds and remembers the columns it returned.
    ResultadoPesquisa abrir();

private:
    qsizetype linhaDaMarca(const char* marca, qsizetype ate) const;

    QStringList linhas_;
    QVariantMap binds_;
    QStringList colunas_;
    Forma forma_ = Forma::Simples;
};

// The search of the dialog that takes a whole query with a :wordsearch parameter.
enum class ModoWordSearch { Conteudo, IniciadoPor, FinalizadoPor };
QString padraoWordSearch(ModoWordSearch modo, const QString& texto);
// The parameter's spelling in the text (":wordsearch", ":WORDSEARCH", ...), empty when absent.
QString parametroWordSearch(const QString& sql);
// The query text sorted by a column, the second click on the same column reversing the order.
// The column must be one the query returns (the caller checks); it is written as a quoted name.
QString OrdenaPorColuna(const QString& sql, const QString& coluna);

}  // namespace expedicao
