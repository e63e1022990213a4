/*
 * Decodes one scale frame into a reading, with one function per model. Each locates the frame by
 * its delimiter characters, checks the fields it needs and returns the untouched initial reading
 * as soon as something does not fit. Weight, sign and stability are filled in only after those
 * checks, and lido is set last, so a rejected frame never carries a partial weight.
 */
#include "devices/QuadroBalanca.h"

#include <algorithm>
#include <cmath>

#include "devices/UtilBalanca.h"

namespace expedicao {

using balanca::copia;
using balanca::numeroQuadro;
using balanca::semSinal;
using balanca::sinalNegativo;

namespace {

// A configured frame character (a code; 0 or out of range: none).
bool caractere(int codigo, QChar& c) {
    // On failure c keeps its value; LerQuadroToledo relies on this for its default delimiters.
    if (codigo <= 0 || codigo > 0xFFFF) return false;
    c = QChar(char16_t(codigo));
    return true;
}

bool estavelPelaPosicao(const QString& texto, const TParametrizacaoPeriferico& p) {
    // Without the empty test, a position that yields no text would equal an unset character and
    // read as stable.
    return !p.CaracterEstab.isEmpty() && copia(texto, p.PosicoesInicioEstab, 1) == p.CaracterEstab;
}

// Six digits of a TOLEDO field; leading blanks stand for zeros.
bool campoToledo(QStringView campo, double& valor) {
    if (campo.size() != 6) return false;
    double v = 0;
    bool digito = false;
    for (QChar c : campo) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            v = v * 10 + (c.unicode() - u'0');
            // Once a digit is seen, a blank is an error: "  1250" gives 1250, but "12  50" and six
            // blanks are refused.
            digito = true;
        } else if (c != QLatin1Char(' ') || digito) {
            return false;
        }
    }
    if (!digito) return false;
    valor = v;
    return true;
}

namespace toledo {
constexpr int kSempreUm = 0x20;     // bit 5 of the three status words
constexpr int kSempreZeroA = 0x40;  // bit 6 of SWA
constexpr int kDecimais = 0x07;     // SWA
constexpr int kLiquido = 0x01;      // SWB
constexpr int kNegativo = 0x02;
constexpr int kForaDeFaixa = 0x04;
constexpr int kMovimento = 0x08;
constexpr int kQuilo = 0x10;
constexpr int kNaoZerada = 0x40;
constexpr int kUnidade = 0x07;  // SWC
constexpr int kExpandido = 0x10;
constexpr int kTamanho = 17;  // STX, three status words, 6 + 6 digits, CR
}  // namespace toledo

}  // namespace

LeituraBalanca LerQuadroLider(const QString& quadro, const TParametrizacaoPeriferico& p) {
    LeituraBalanca r;
    QChar inicio, fim;
    if (!caractere(p.CaracterInicio, inicio) || !caractere(p.CaracterFim, fim)) return r;
    const QString pedaco = RetornaValor(inicio, fim, quadro);
    if (pedaco.isEmpty()) return r;
    double valor = 0;
    if (!numeroQuadro(semSinal(copia(pedaco, p.PosicoesInicioPeso, p.TamanhoString)), valor))
        return r;
    // The sign is decided separately by sinalNegativo, so the magnitude must be positive here or a
    // minus could be applied twice.
    valor = std::fabs(valor);
    r.bruto = sinalNegativo(pedaco, p.PosicoesInicioPeso, p.TamanhoString) ? -valor : valor;
    r.estavel = estavelPelaPosicao(pedaco, p);
    r.lido = true;
    return r;
}

LeituraBalanca LerQuadroDigitron(const QString& quadro, const TParametrizacaoPeriferico& p) {
    LeituraBalanca r;
    QChar inicio, fim;
    if (!caractere(p.CaracterInicio, inicio) || !caractere(p.CaracterFim, fim)) return r;
    const qsizetype a = quadro.indexOf(inicio);
    if (a < 0) return r;
    // Searching after the start skips an end character left from a previous frame and lets both
    // delimiters be the same character.
    const qsizetype b = quadro.indexOf(fim, a + 1);
    if (b < 0) return r;
    const QString corpo = quadro.mid(a, b - a);
    const QString campo = copia(corpo, p.PosicoesInicioPeso, p.TamanhoString);
    double conferido = 0;
    // The number parsed here only proves that the field is well formed; the weight is built below
    // from its digits. A field cut by the end of the body fails the size test.
    if (p.TamanhoString < 1 || campo.size() != p.TamanhoString ||
        !numeroQuadro(semSinal(campo), conferido))
        return r;
    double valor = 0;
    if (!numeroQuadro(ApenasDigitos(campo), valor)) return r;
    // With NumeroDecimais 2, "012.50" becomes 01250 and then 12.5.
    valor /= std::pow(10.0, p.NumeroDecimais);
    // A very negative NumeroDecimais makes the power 0, and the division then gives infinity or
    // NaN.
    if (!std::isfinite(valor)) return r;
    r.bruto = sinalNegativo(corpo, p.PosicoesInicioPeso, p.TamanhoString) ? -valor : valor;
    r.estavel = estavelPelaPosicao(corpo, p);
    r.lido = true;
    return r;
}

LeituraBalanca LerQuadroToledo(const QString& quadro, const TParametrizacaoPeriferico& p) {
    using namespace toledo;
    LeituraBalanca r;
    QChar inicio(char16_t(2)), fim(char16_t(13));
    // The result is ignored on purpose: an unset code leaves STX or CR in place.
    caractere(p.CaracterInicio, inicio);
    caractere(p.CaracterFim, fim);
    const qsizetype a = quadro.indexOf(inicio);
    if (a < 0 || quadro.size() - a < kTamanho || quadro.at(a + kTamanho - 1) != fim) return r;
    auto palavra = [&](int i) { return int(quadro.at(a + i).unicode() & 0x7F); };
    // The mask in palavra drops the high bits, so without this test a character such as 0x0130
    // would pass for 0x30.
    if (quadro.at(a + 1).unicode() > 0xFF || quadro.at(a + 2).unicode() > 0xFF ||
        quadro.at(a + 3).unicode() > 0xFF)
        return r;
    const int swa = palavra(1), swb = palavra(2), swc = palavra(3);
    if ((swa & (kSempreUm | kSempreZeroA)) != kSempreUm || !(swb & kSempreUm) || !(swc & kSempreUm))
        return r;
    if ((swb & (kForaDeFaixa | kNaoZerada)) || !(swb & kQuilo) || (swc & (kUnidade | kExpandido)))
        return r;
    double peso = 0, tara = 0;
    if (!campoToledo(QStringView(quadro).mid(a + 4, 6), peso) ||
        !campoToledo(QStringView(quadro).mid(a + 10, 6), tara))
        return r;
    // Code 2 shows the digits as they are; each code below puts a zero after them, each above a
    // decimal place among them.
    const double fator = std::pow(10.0, (swa & kDecimais) - 2);
    // Code 4 gives a factor of 100, so 001250 reads 12.5; code 0 gives 0.01, so it reads 125000.
    double mostrado = peso / fator;
    if (swb & kNegativo) mostrado = -mostrado;
    // The sign goes on before the tare is added: net -20 with tare 50 is gross 30, not -70.
    r.bruto = (swb & kLiquido) ? mostrado + tara / fator : mostrado;
    r.estavel = !(swb & kMovimento);
    r.lido = true;
    return r;
}

}  // namespace expedicao
