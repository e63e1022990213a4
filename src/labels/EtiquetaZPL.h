#pragma once

// Label templates: a layout of vorta_ven.layout_exp marked as a new layout (novo_layout = 1)
// holds a data query and a printer-language template per printer resolution; printing fills the
// template once per row of the data query and sends each label to a printer port.
//
// Filling (PreencheLayoutEtiqueta) is apart from sending (ImprimeLayoutEtiqueta), so that what
// would reach the printer can be read without one. Every error is a db::ModuleError with the
// operator's text, or the server's db::DbError for a data query that fails.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

namespace expedicao {

// One value the caller offers to the data query of a layout.
struct TParametrosEtiqueta {
    QString nome;         // matched with the query's parameter names without regard to case
    QVariant valor;       // a null value binds a null
    QMetaType tipoDados;  // the type the value is converted to before binding; an invalid
                          // QMetaType binds the value as it is
};

// The values of one print, in the order they were added.
class TParametrosEtiquetaList {
public:
    void Add(const TParametrosEtiqueta& parametro) { itens_.append(parametro); }
    void Add(const QString& nome, const QVariant& valor, QMetaType tipoDados = {}) {
        itens_.append({nome, valor, tipoDados});
    }
    // The entry at index i (0 <= i < Count()).
    const TParametrosEtiqueta& Get(qsizetype i) const { return itens_.at(i); }
    // The first entry whose name equals `nome` ignoring case; nullptr when there is none. The
    // pointer is valid until the next Add.
    const TParametrosEtiqueta* GetParam(const QString& nome) const;
    qsizetype Count() const { return itens_.size(); }

private:
    QList<TParametrosEtiqueta> itens_;
};

// A column of a row of the data query: its name as the server reports it and its value as text.
struct ColunaEtiqueta {
    QString nome;
    QString texto;
};

// The template filled with one row. For each column, in order:
// - the marker "<<NAME>>" is looked for with the column's name exactly as the server reports it
//   (PostgreSQL reports unquoted names in lower case: a template that writes <<PESO>> needs a
//   column reported as PESO, i.e. `... as "PESO"` in the layout's query); when present, every
//   occurrence of it, in any case, is replaced by the column's text;
// - "<<UNICODE NAME>>" likewise, by the column's text read as hexadecimal digits and decoded by
//   HexParaTexto.
// A marker that two columns would both match (names equal but for case) takes the first
// column's value. Values are never searched for markers again: a value that reads "<<X>>" prints
// as that text.
//
// A value cannot add printer commands to a ZPL template (one that holds a ^FD or ^FV field):
// - in a field's data (after ^FD/^FV, up to the next command) a value holding '^' or '~' is
//   written with the field's hexadecimal escapes: the field gets "^FH_" right before its ^FD
//   when it has no ^FH yet, and then the value's '^', '~' and '_' are written as _5E, _7E, _5F,
//   as are the '_' of the template's own text and of the other values in that field (they
//   would otherwise be read as escapes). In a field that already has ^FH, the values' '^', '~'
//   and escape character are always escaped, with the field's own escape character;
// - anywhere else (a command's parameters, graphic data) a value loses its '^' and '~'.
// A template without ^FD/^FV is no ZPL: its values lose '^' and '~', and their line breaks
// become blanks (line-based printer languages take a line as a command).
// Values without those characters are written as they are, so an ordinary label prints byte
// for byte as its template and data say. The escapes assume the default command prefixes
// ('^' and '~'): a template that changes them (^CC, ^CT) is outside what is guarded.
QString SubstituiMarcadores(const QString& modelo, const QList<ColunaEtiqueta>& colunas);

// A piece of a label as it goes to the printer: the layout's own printer-language text (a
// template's text, a constant field of a field layout), or a value from the data.
struct TrechoEtiqueta {
    QString texto;
    bool dado = false;
};
// The one guard of every label against printer commands from the data: the pieces with their
// values written as SubstituiMarcadores describes, the layout's own texts read as the template
// (values never count as commands). One text per piece, in order, so that a caller can put the
// pieces back where they go (the lines of a field layout); a layout's text changes only where a
// field gets ^FH ("^FH_" before its command, its data's '_' escaped).
QStringList ProtegeDadosEtiqueta(const QList<TrechoEtiqueta>& trechos);

// The printer resolution code of this station ("1" 203 dpi, "2" 300 dpi, "3" 600 dpi):
// resolucao_impressora_zebra of vorta_pcp.parametro_balanca for the current company and the
// station (NomeEstacao, compared without regard to case); "1" when the station has no row or
// the row sets none.
QString ResolucaoImpressoraEstacao();

// The labels of layout `idLayout`, one filled template per row of the data query, in the rows'
// order. The template is the one of `resolucao` (blank: the station's); the data query is `sql`
// (blank: the layout's own). Each parameter of the data query is bound from `parametros` (by
// name, ignoring case), converted to the entry's type. Raises, with the layout's id as text:
// - "Layout Etiqueta (L) não localizado. Por favor verifique." (no layout with novo_layout = 1);
// - "O campo Comando SQL do Layout Etiqueta (L) está vazio. Por favor verifique.";
// - "O campo Código ZPL 203|300|600 dpi do Layout Etiqueta (L) está vazio. Por favor
//   verifique." for a blank template of resolution "1", "2" or "3" (another code has no
//   template: its labels are empty);
// - "Parâmetro (P) informado no SQL do Layout de Etiqueta (L) não previsto na Rotina de
//   Impressão" for a parameter of the query the list lacks;
// - "Atenção Problemas no parâmetro P com valor V e tipo de dados N" when the value does not
//   convert to the entry's type (N: the type's id).
QStringList PreencheLayoutEtiqueta(const TParametrosEtiquetaList& parametros, const QString& sql,
                                   const QString& resolucao, double idLayout);

// How a filled label reaches a printer port. The module installs the printer ports' sender;
// there is none until then.
using EnvioEtiqueta = std::function<void(const QString& texto, const QString& porta)>;
void definirEnvioEtiqueta(EnvioEtiqueta envio);

// Fills the layout's labels (PreencheLayoutEtiqueta), then sends each one to `porta` and records
// the layout's use (RegistraUsoLayout) after it. A blank label is not sent (a port ignores it),
// but its use is recorded. Raises what filling raises, what the sender raises (the labels before
// it were printed), and "Nenhum envio de etiquetas foi configurado no módulo." when no sender is
// installed. Returns true.
bool ImprimeLayoutEtiqueta(const TParametrosEtiquetaList& parametros, const QString& porta,
                           const QString& sql, const QString& resolucao, double idLayout);

// The same with the values of a statement's binds (name -> value, the type being the value's
// own), at the station's resolution.
bool ImprimeEtiquetaZPL(const QVariantMap& parametros, const QString& porta, const QString& sql,
                        double idLayout);

}  // namespace expedicao
