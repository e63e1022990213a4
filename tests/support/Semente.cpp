/*
 * Splits SQL text into single statements in one left-to-right pass and resolves seed file names to
 * paths. The scan copies nothing while it reads: it remembers where the current statement began
 * and cuts that slice from the source at a ';' or at the end of the text. Comments, quoted text
 * and dollar-quoted bodies are each jumped over whole, so a ';' inside them is never examined. The
 * line counter must pass each newline exactly once, since both results and errors report it.
 */
#include "support/Semente.h"

#include <QDir>

#ifndef EXPEDICAO_TEST_FIXTURES
#error "EXPEDICAO_TEST_FIXTURES must name the tests/fixtures folder (tests/CMakeLists.txt)"
#endif

namespace {

bool letraDeNome(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

[[noreturn]] void aberto(const char* oque, int linha) {
    throw ErroDivisao(linha, QStringLiteral("%1 left open").arg(QLatin1String(oque)));
}

// The tag of a dollar-quoted body starting at i ("$$" or "$name$"), or an empty string.
QString etiquetaDolar(const QString& t, qsizetype i) {
    // For "$ab$" at i = 0, j stops at 3 and the four characters "$ab$" are returned; for "$$" the
    // loop does not run and j is already on the second '$'.
    qsizetype j = i + 1;
    if (j < t.size() && (t[j].isDigit())) return {};  // $1: a parameter
    while (j < t.size() && letraDeNome(t[j]) && t[j] != QLatin1Char('$')) ++j;
    if (j < t.size() && t[j] == QLatin1Char('$')) return t.mid(i, j - i + 1);
    return {};
}

}  // namespace

QList<ComandoSql> dividirComandos(const QString& t) {
    QList<ComandoSql> comandos;
    int linha = 1;
    qsizetype inicio = -1;  // first character of the statement being read
    int linhaInicio = 0;
    // With inicio at -1 nothing is appended, which is why ";;" yields no empty statement.
    const auto fechar = [&](qsizetype fim) {
        if (inicio >= 0) comandos.append({t.mid(inicio, fim - inicio).trimmed(), linhaInicio});
        inicio = -1;
    };
    // Walks to `fim` counting lines.
    const auto avancar = [&](qsizetype de, qsizetype ate) {
        // This moves only the line counter; the caller must then set i to the same end, or
        // newlines would be counted twice.
        for (qsizetype k = de; k < ate; ++k)
            if (t[k] == QLatin1Char('\n')) ++linha;
    };
    const auto comecar = [&](qsizetype i) {
        if (inicio < 0) {
            inicio = i;
            linhaInicio = linha;
        }
    };

    qsizetype i = 0;
    while (i < t.size()) {
        const QChar c = t[i];
        const QChar prox = i + 1 < t.size() ? t[i + 1] : QChar();
        if (c == QLatin1Char('\n')) {
            ++linha;
            ++i;
        } else if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && prox == QLatin1Char('-')) {
            while (i < t.size() && t[i] != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && prox == QLatin1Char('*')) {
            const int abertura = linha;
            int nivel = 0;
            qsizetype k = i;
            // The first pass always meets the opening mark, raising nivel from 0 to 1, so the loop
            // has to test at the bottom. With one comment nested in another, nivel runs 1, 2, 1,
            // 0.
            do {
                if (k + 1 >= t.size()) aberto("comment", abertura);
                if (t[k] == QLatin1Char('/') && t[k + 1] == QLatin1Char('*')) {
                    ++nivel;
                    k += 2;
                } else if (t[k] == QLatin1Char('*') && t[k + 1] == QLatin1Char('/')) {
                    --nivel;
                    k += 2;
                } else {
                    ++k;
                }
            } while (nivel > 0);
            avancar(i, k);
            i = k;
        } else if (c == QLatin1Char(';')) {
            fechar(i);
            ++i;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            comecar(i);
            // E'...' (the E just read as part of a word) takes backslash escapes.
            const bool barra = c == QLatin1Char('\'') && i > 0 &&
                               (t[i - 1] == QLatin1Char('E') || t[i - 1] == QLatin1Char('e')) &&
                               (i < 2 || !letraDeNome(t[i - 2]));
            const int abertura = linha;
            qsizetype k = i + 1;
            for (;;) {
                if (k >= t.size())
                    aberto(c == QLatin1Char('"') ? "identifier" : "string", abertura);
                if (barra && t[k] == QLatin1Char('\\')) {
                    // Skipping the escaped character keeps \' from closing the string. If this
                    // jumps past the end, the size check above throws.
                    k += 2;
                } else if (t[k] == c) {
                    if (k + 1 < t.size() && t[k + 1] == c) {
                        k += 2;  // a doubled quote
                    } else {
                        ++k;
                        break;
                    }
                } else {
                    ++k;
                }
            }
            avancar(i, k);
            i = k;
        } else if (c == QLatin1Char('$') && (i == 0 || !letraDeNome(t[i - 1]))) {
            comecar(i);
            const QString etiqueta = etiquetaDolar(t, i);
            if (etiqueta.isEmpty()) {
                // Only the '$' is consumed, so the digits of $1 are then read as ordinary
                // characters.
                ++i;
                continue;
            }
            // The search starts after the opening tag, which would otherwise match itself.
            const qsizetype fim = t.indexOf(etiqueta, i + etiqueta.size());
            if (fim < 0) aberto("dollar-quoted body", linha);
            // Counting can stop at the closing tag because a tag never contains a newline.
            avancar(i, fim);
            i = fim + etiqueta.size();
        } else {
            comecar(i);
            ++i;
        }
    }
    // Closes a last statement that has no ';', and does nothing if none is open.
    fechar(t.size());
    // A statement that ended in a comment keeps it; one that is only blanks cannot happen, as a
    // statement starts at a character that is neither blank nor comment.
    return comandos;
}

QString caminhoSemente(const QString& nome) {
    if (QDir::isAbsolutePath(nome)) return nome;
    return QDir(QStringLiteral(EXPEDICAO_TEST_FIXTURES)).filePath(nome);
}
