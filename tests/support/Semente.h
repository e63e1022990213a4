#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

// Scenario seeds: the .sql files under tests/fixtures that a test program runs to set up its
// scenario, one statement at a time (the driver reports only the last result of a
// multi-statement text, so an earlier failure would go unnoticed).
//
// Splitting follows PostgreSQL's own lexing, so a ';' ends a statement only outside:
//   'text' (a doubled '' inside), E'text' (backslash escapes too), "identifiers" (a doubled ""),
//   $$bodies$$ and $tag$bodies$tag$ (a '$' after a letter, digit or '_' is part of a name, and
//   $1 is a parameter, not a body), -- comments to the end of the line, and /* comments */
//   (nested).
// Each statement is handed back without its ';' and without surrounding blanks, with the line of
// the file (from 1) where it starts; comments before it are not part of it, comments inside it
// are kept (the server skips them). A text with only blanks and comments between two ';' is no
// statement. The last statement needs no ';'. A quote, body or comment left open at the end of
// the text throws ErroDivisao with the line where it opened.
struct ErroDivisao : std::runtime_error {
    ErroDivisao(int linha, const QString& texto)
        : std::runtime_error(texto.toStdString()), linha(linha) {}
    int linha;
};
struct ComandoSql {
    QString texto;
    int linha = 0;
};
QList<ComandoSql> dividirComandos(const QString& texto);

// The path of a seed: a relative name is taken inside the fixtures folder of the source tree
// (compiled in, so a clean checkout finds it wherever the build runs); an absolute path is kept.
QString caminhoSemente(const QString& nome);
