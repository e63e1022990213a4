#pragma once

// The filter builder of the entry lists, without widgets: the selection criterion and the
// ordering the operator composes for a list query, and the statement they give.
//
// The criterion is a list of terms, never SQL text. A comparison names one of the list query's
// own columns (written double-quoted in the query's own spelling), one of a fixed set of
// operators and the values the operator typed; connectors and parentheses are fixed words. Every
// value travels as a bind parameter. The memo of the dialog shows the terms as readable text
// (values in single quotes, as typed); that text is never executed.
//
// Edge cases:
// - A value is typed by its column. Text: the text as typed. Date and date-time: "DD/MM/AAAA"
//   read as a date and bound as one (a date-time column compares with the day's midnight); a
//   value that is not such a date is refused before anything is appended. Numbers: the trimmed
//   value, a decimal comma read as a point, compared as a number (numeric), so "> 12.5" on a
//   whole-number column means what it says; a value that is not a number is refused before
//   anything is appended (and at OK, in a criterion built by code). Any other type: as typed.
// - "Iniciado por", "Contendo" and "Finalizado por" take the trimmed value; '%', '_' and '\' in
//   it are escaped, so "Contendo 50%" matches the literal text "50%". A column that is not text
//   is compared as text.
// - A value left empty (or a cancelled prompt) appends nothing.
// - Parentheses must pair: a ")" that closes no "(" of the criterion, or a "(" left open, is
//   refused at OK with the filter's error message (a criterion "A ) OU ( B" would otherwise move
//   the caller's extra condition into one branch of its OR). Terms are not checked further: a
//   dangling connector makes a statement the server refuses at OK, and that refusal is the
//   filter's error message.
// - Bind names start with a prefix that no parameter of the list query starts with, so the list's
//   own parameters keep their values; they travel with the filter's binds.
// - The ordering is the list's own columns, each ascending or descending; names that are not
//   columns of the list (an ordering kept from another text) are dropped.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace expedicao {

class DataSetEdicao;

enum class OperadorFiltro {
    Igual,
    Diferente,
    Menor,
    Maior,
    MenorIgual,
    MaiorIgual,
    IniciadoPor,
    Contendo,
    FinalizadoPor,
    Periodo,
};

enum class TipoTermo { Comparacao, E, Ou, AbreParentese, FechaParentese };

struct TermoFiltro {
    TipoTermo tipo = TipoTermo::Comparacao;
    QString coluna;  // comparisons only
    OperadorFiltro operador = OperadorFiltro::Igual;
    QString valor;       // as typed
    QString valorFinal;  // "Período": the end of the range

    static TermoFiltro comparacao(const QString& coluna, OperadorFiltro operador,
                                  const QString& valor, const QString& valorFinal = {});
    static TermoFiltro conector(TipoTermo tipo) { return {tipo, {}, {}, {}, {}}; }
    bool operator==(const TermoFiltro&) const = default;
};
using CriterioFiltro = QList<TermoFiltro>;

enum class TipoColunaFiltro { Texto, Data, Numero, Outro };
struct ColunaFiltro {
    QString nome;
    TipoColunaFiltro tipo = TipoColunaFiltro::Texto;
};

// The criterion as the memo shows it (" \"descricao\" = 'X' AND  ( ...").
QString TextoCriterio(const CriterioFiltro& criterio);

// A condition as it runs: fixed words, quoted column names and ":NAME" parameters.
struct CondicaoFiltro {
    QString sql;
    QVariantMap binds;
};
// Builds the condition of a criterion over the list's columns; bind names are prefixo + a number
// counted on from *contador. Throws db::ModuleError for a column that is not one of the list's
// or a date that does not read.
CondicaoFiltro MontaCondicao(const CriterioFiltro& criterio, const QList<ColunaFiltro>& colunas,
                             const QString& prefixo, int* contador);
// "FILTRO_", or the first of "FILTRO1_", "FILTRO2_", ... that none of the names starts with
// (compared without regard to case).
QString PrefixoBinds(const QStringList& parametrosDaLista);
// "DD/MM/AAAA" (day and month may have one digit); nothing when it is not a date.
std::optional<QDate> LerDataFiltro(const QString& valor);
// A number as the operator types it (trimmed, an optional sign, one decimal point or comma), in
// the form the server reads ("12,5" gives "12.5"); nothing when it is not one.
std::optional<QString> LerNumeroFiltro(const QString& valor);
// The value of a LIKE pattern with '\', '%' and '_' escaped (backslash is the escape).
QString EscapaLike(const QString& valor);

// Ordering: "Classificar por" items are the column name, followed by " desc" when descending.
struct ItemOrdenacao {
    QString coluna;
    bool decrescente = false;
    QString texto() const;
    bool operator==(const ItemOrdenacao&) const = default;
};
// Comma text: items holding a blank, a comma or a double quote are written in double quotes
// (inner quotes doubled), the others as they are; reading takes both forms.
QString TextoVirgulas(const QStringList& itens);
QStringList LerTextoVirgulas(const QString& texto);
// The ordering kept as comma text, read over the list's columns (in their spelling); items that
// name no column are dropped.
QList<ItemOrdenacao> LerOrdenacao(const QString& textoVirgulas, const QList<ColunaFiltro>& colunas);
QString TextoOrdenacao(const QList<ItemOrdenacao>& itens);
// The ORDER BY list: every column double-quoted, " desc" after a descending one
// ("\"a\", \"b\" desc").
QString ConverteOrdenacao(const QList<ItemOrdenacao>& itens);

// The statement a filter gives, and the values of its parameters (the list's own and the
// filter's).
struct ComandoFiltro {
    QString sql;
    QVariantMap binds;
};
// The test statement (never returns a row) and the statement of the list.
QString ComandoTesteFiltro(const QString& sqlLista, const QString& condicao,
                           const QString& ordenacao);
QString ComandoResultadoFiltro(const QString& sqlLista, const QString& condicao,
                               const QString& ordenacao);
// Puts a filter's statement and its values into the list's data set and opens it again. False, and
// nothing run, when the data set already has that statement with those values. A failure to open
// puts the previous statement back and is passed on.
bool AplicaComandoFiltro(DataSetEdicao& lista, const ComandoFiltro& comando);

// What the dialog decides, for its window and for the hidden filter. The operator is reached
// through interacao(): the value prompts and the error messages.
class FiltroGlobal {
public:
    // The list query being filtered (its text before any filter, SQL_MAINTABLE) on the alias of
    // the list's data set, with the data set's parameters that the text names. Learns the
    // columns by running the text under "where 1 = 0".
    void Preparar(const DataSetEdicao& MTable, const QString& SQL_MAINTABLE);

    const QList<ColunaFiltro>& Colunas() const { return colunas_; }
    // Criterion page: every column; ordering page: those not in "Classificar por".
    QStringList CamposDisponiveis() const;
    QStringList CamposOrdenacaoDisponiveis() const;

    // The criterion when the dialog opens; "&Restaurar" returns to it.
    void DefinirCriterio(const CriterioFiltro& criterio);
    const CriterioFiltro& Criterio() const { return criterio_; }
    QString TextoMemo() const { return TextoCriterio(criterio_); }
    // From the caller's code, never from the operator; combined with the criterion at OK.
    void DefinirCondicaoExtra(const CriterioFiltro& extra) { extra_ = extra; }
    const CriterioFiltro& CondicaoExtra() const { return extra_; }
    void DefinirOrdenacao(const QString& textoVirgulas);
    const QList<ItemOrdenacao>& Ordenacao() const { return ordenacao_; }

    // An operator button with the column chosen in "Campos disponíveis" (empty: none). Asks
    // the value(s) and appends the comparison; false when nothing was appended. Without a
    // column: "Selecione um campo disponível!" (the patterns throw "Nenhum campo foi
    // selecionado !").
    bool Compara(const QString& coluna, OperadorFiltro operador);
    // "E", "OU", "(", ")".
    void Conecta(TipoTermo conector);
    void Limpar() { criterio_.clear(); }
    void Restaurar() { criterio_ = inicial_; }

    // "&Adiciona >>": an available column to "Classificar por"; "<< &Remove": an item back.
    bool Adiciona(const QString& coluna, bool decrescente);
    bool Remove(int indice);

    // OK: builds the condition (criterion and extra condition), the ordering and the statements,
    // and runs the test statement. True with Resultado() set; false with the error shown (the
    // dialog stays open). A lost connection is passed on.
    bool OK();
    const ComandoFiltro& Resultado() const { return resultado_; }

private:
    std::optional<ColunaFiltro> coluna(const QString& nome) const;
    std::optional<QString> pedeValor(const QString& titulo, const ColunaFiltro& coluna);

    QString alias_;
    QString sql_;
    QVariantMap parametros_;
    QString prefixo_;
    QList<ColunaFiltro> colunas_;
    CriterioFiltro criterio_;
    CriterioFiltro inicial_;
    CriterioFiltro extra_;
    QList<ItemOrdenacao> ordenacao_;
    ComandoFiltro resultado_;
};

}  // namespace expedicao
