#include "loads/PerguntasExpedicao.h"

#include <QString>

#include "db/DbError.h"
#include "db/Query.h"

namespace expedicao {

namespace {
PerguntasExpedicao* g_perguntas = nullptr;
PerguntasExpedicao* g_padrao = nullptr;

// Nobody to ask (see Interacao): answering in the operator's place could book a box nobody
// accepted, so every question fails.
class SemPerguntas : public PerguntasExpedicao {
public:
    int PerguntaLimite(bool) override { falha(); }
    bool PerguntaEncerrar() override { falha(); }
    bool PerguntaTroca() override { falha(); }
    bool PerguntaLiberacao() override { falha(); }
    int PerguntaPeso(bool) override { falha(); }
    bool PerguntaDiferenca() override { falha(); }
    int PerguntaCargaMaxima() override { falha(); }
    int PerguntaImportaArquivo() override { falha(); }

private:
    [[noreturn]] static void falha() {
        throw db::ModuleError(QStringLiteral("Nenhuma interação com o operador instalada."));
    }
};
}  // namespace

PerguntasExpedicao& perguntasExpedicao() {
    static SemPerguntas nenhuma;
    // The operator is asked: nothing read ahead of its turn is served after the answer.
    db::esquecerLeiturasAntecipadas();
    if (g_perguntas) return *g_perguntas;
    return g_padrao ? *g_padrao : nenhuma;
}

void definirPerguntasExpedicao(PerguntasExpedicao* p) { g_perguntas = p; }

void definirPerguntasExpedicaoPadrao(PerguntasExpedicao* p) { g_padrao = p; }

}  // namespace expedicao
