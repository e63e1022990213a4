#pragma once

// Field label layouts: a label whose text is built by the database from the fields of a shipping
// layout (vorta_ven.layout_exp, its records and their fields) over the layout's data query, and
// the label file written from it.
//
// The statement (TempSQL) has one column per field, records in `ordem`, fields of a record in
// their `ordem`:
// - a constant field (TIPO other than "V") is its text, right-padded with blanks to its width;
// - a variable field (TIPO "V") names a column of the data query in CONTEUDO:
//   - a number (integer, numeric, floating point) is written with its mask, with a decimal
//     comma and a point between thousands whatever the server's locale (mascaraNumerica), the
//     blanks around it trimmed, then right-padded to the width;
//   - a date, time or date-time is written with its mask (to_char), then right-padded;
//   - a text is right-padded;
//   - a column of another type (boolean, bytes) adds nothing.
// Padding cuts a longer text to the width (rpad). A field without width (TAMANHO null) is not
// padded nor cut. A null value, a null mask or a null constant text adds nothing to its line:
// the fields after it move left, as labels configured for these layouts have always printed.
//
// What comes from the layout tables never becomes SQL text, except column names: texts, masks
// and widths travel as bind values, and a column name is accepted only when it is a column of
// the data query (matched exactly, else without regard to case when that leaves one column) and
// is then written as the data query's own name, double-quoted. Any other name is refused with a
// ModuleError naming the layout and the name, before the statement exists. The data query text
// is the layout's own, configured by the plant's staff, and runs as it stands; its column types
// are learnt by running it once with its bind values under LIMIT 0.
//
// The columns are aliased "X" + the record's `ordem`, the second field of a record "X<ordem>_1",
// the third "X<ordem>_2", and so on; a column's group is its name up to the first "_", so that
// the fields of one record make one line. Records sharing an `ordem` share a line.
//
// Lines: for every row of the statement, in order, its columns are walked left to right;
// consecutive columns of one group are concatenated, and a change of group, and the last column,
// write the text collected so far as one line, with the blanks and control characters at both
// ends removed (every character up to U+0020, as the label texts have always been trimmed). Each
// row gives its own set of lines, from an empty text. A layout without fields gives one empty
// line per row; a data query without rows gives no line.
//
// Printer commands in the data: the values of variable fields are guarded as the templates'
// values are (ProtegeDadosEtiqueta, EtiquetaZPL.h), over all the lines together as the printer
// reads them, the constants being the template: in a ZPL field a value with '^' or '~' is
// written with hexadecimal escapes (the field gets ^FH), elsewhere it loses them.
//
// Everything runs on the connection alias given (the module's "Data_Base" by default), outside or
// inside the caller's transaction.

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

#include "db/Query.h"

namespace expedicao {

class LayoutCampos {
    Q_DECLARE_TR_FUNCTIONS(LayoutCampos)

public:
    // The file name of the label file, written inside the folder the caller gives.
    static constexpr const char* kArquivoEtiqueta = "etiqueta.txt";

    // A function applied to the text of the line being collected, after each column is added;
    // what it returns is the text collected from then on (the reprint puts the production date
    // typed at the station in place of the stored one this way).
    using AjusteTexto = std::function<QString(const QString& textoColetado)>;

    // `sqlDados` is the layout's data query and `bindsDados` its bind values ("NOME" or ":NOME"),
    // used to learn its column types and again to run the label statement. A value's name is
    // matched to the query's parameters without regard to case (":numero_caixa" takes
    // "NUMERO_CAIXA"); a parameter no value matches is null.
    LayoutCampos(qint64 idLayoutExp, const QString& sqlDados, const QVariantMap& bindsDados,
                 const QString& alias = QString::fromLatin1(db::kDataBase));

    void setAjusteTexto(AjusteTexto ajuste) { ajuste_ = std::move(ajuste); }

    // Reads the layout's description and fields and the data query's columns, and builds the
    // statement. A field naming no column of the data query throws ModuleError (refusedColuna);
    // a failure of those reads (the data query's own error among them) throws db::DbError.
    void MontaSql();
    // The statement built (empty until MontaSql succeeds) and every bind value it takes: the data
    // query's and the fields' own.
    const QString& TempSQL() const { return tempSql_; }
    const QVariantMap& binds() const { return binds_; }
    // The layout's description, as read by MontaSql.
    const QString& descricao() const { return descricao_; }

    // Runs the statement (building it first when MontaSql has not run) and returns the lines of
    // every row. A failure of the statement throws ModuleError with "Erro ao formatar campo do
    // arquivo! Verifique Lay-Out de Exportação : <description>'!'"; the server's own text stays
    // in erroOriginal().
    QStringList linhas();
    // linhas(), also written to <pasta>/etiqueta.txt: UTF-8, each line followed by "\n", the file
    // replaced as a whole (an empty file when there is no line). A file that cannot be written
    // throws ModuleError.
    QStringList GeraArquivoEtiqueta(const QString& pasta);
    static QString caminhoArquivo(const QString& pasta);

    // The server's text of the last failure of the statement (empty when none).
    const QString& erroOriginal() const { return erroOriginal_; }

    // --- the rules above, on their own.

    // A column's group: its name up to the first "_" (the whole name without one).
    static QString grupoDaColuna(const QString& nome);
    // The text without the characters up to U+0020 at both ends.
    static QString aparar(const QString& texto);
    // A number mask as the statement passes it to to_char: the locale's decimal and group
    // markers 'D' and 'G' become '.' and ',' (to_char's own markers, which do not follow the
    // server's locale); the statement then swaps '.' and ',' in the result. So '999G990D000' and
    // '999,990.000' both print 1234.5 as "1.234,500", and '99990.000' prints "1234,500". Text
    // between double quotes and the sign marker "SG" are kept as they are; a null mask stays null.
    static QVariant mascaraNumerica(const QVariant& formato);

private:
    struct Campo {
        int ordemRegistro = 0;
        QString tipo;
        QVariant formato;
        QVariant tamanho;
        QVariant conteudo;
    };
    struct Coluna {
        QString nome;
        QMetaType tipo;
    };

    // Appends the column of one field to the statement (nothing for a column type that prints
    // nothing).
    void MontaCampoLayout(const Campo& campo);
    QString nomeDaColuna(const QVariant& conteudo) const;
    QString novoBind(const QString& papel, const QVariant& valor);
    QString comLargura(const QString& expressao, const QVariant& tamanho);

    qint64 idLayoutExp_;
    QString sqlDados_;
    QVariantMap bindsDados_;
    QString alias_;
    AjusteTexto ajuste_;

    QString descricao_;
    QList<Coluna> colunas_;
    QString prefixoBind_;
    QHash<QString, int> repeticoesAlias_;
    QStringList expressoes_;
    QList<bool> dados_;  // per column of the statement: a value of the data (a variable field)
    QString tempSql_;
    QVariantMap binds_;
    QString erroOriginal_;
};

}  // namespace expedicao
