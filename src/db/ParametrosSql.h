#pragma once

// The one scanner of the named parameters (":NOME") of a statement's text, for the code that
// needs to know them before the driver does: the data sets bind the parameters their statements
// name, and statements the server cannot prepare get their values written in as literals.
//
// What counts as a parameter:
// - ':' followed by one or more letters, digits or '_' (letters and digits of any script); the
//   name is those characters, without the ':', and may start with a digit (":1").
// - "::" is a cast and is passed over whole, so "x::text" names nothing and ":::x" names x.
// - A ':' followed by anything else (a blank, the end of the text) names nothing.
// What is passed over, so that a ':' inside it names nothing:
// - Text between single quotes ('...'): from a quote to the next one. A doubled quote ('it''s')
//   ends the text and opens it again, which passes over the same characters. A quote left open
//   runs to the end of the statement.
// - Text between double quotes ("..."): quoted identifiers, the same way.
// - Dollar-quoted text: "$$...$$" or "$tag$...$tag$" (a tag of letters and '_'), up to the same
//   marker again; left open, to the end. A '$' that does not open such a marker ("$1") is an
//   ordinary character.
// Comments are NOT passed over: "-- :x" and "/* :x */" name x. The module's statements keep
// ':' out of their comments.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace expedicao::db {

struct ParametroSql {
    qsizetype posicao = 0;  // index of the ':'
    qsizetype tamanho = 0;  // the ':' and the name
    QString nome;           // without the ':'
};

// Every parameter of the text, in order, repeats included.
QList<ParametroSql> parametrosSql(const QString& sql);
// The names of the parameters, in order of first appearance, without repeats.
QStringList nomesParametros(const QString& sql);
// The values whose names are parameters of the text, each under the text's own spelling of the
// name: names are matched without regard to case (":numero_caixa" takes "NUMERO_CAIXA"), and a
// leading ':' in a value's name is ignored. Values the text does not name are left out; a
// parameter no value matches is absent (null when the statement runs).
QVariantMap valoresDosParametros(const QString& sql, const QVariantMap& valores);

}  // namespace expedicao::db
