#include "base/Interacao.h"

#include "db/DbError.h"
#include "db/Query.h"

namespace expedicao {

namespace {
Interacao* g_interacao = nullptr;
Interacao* g_padrao = nullptr;

// Nobody to ask: the module was not assembled and no script was installed. Answering in the
// person's place could book or throw away what nobody decided, so every call fails.
class SemInteracao : public Interacao {
public:
    void mensagem(const QString&, TipoMensagem) override { falha(); }
    bool pergunta(const QString&) override { falha(); }
    int exibirModal(QDialog&) override { falha(); }
    int perguntaSimNaoCancela(const QString&) override { falha(); }
    std::optional<QString> pedirValor(const QString&, const QString&, const QString&) override {
        falha();
    }
    void mostraMensagem(const QString&, int, bool, bool) override { falha(); }
    std::optional<QString> pedirLogin(TipoLogin) override { falha(); }
    std::optional<QVariant> pesquisar(const PedidoPesquisa&) override { falha(); }
    std::optional<QuantidadeEstorno> pedirQuantidadeEstorno(int) override { falha(); }
    void pedirCodigosManuais(bool, const std::function<void(const QString&)>&) override { falha(); }
    bool configurarPorta(QSerialPort&) override { falha(); }
    void somAlerta() override {}

private:
    [[noreturn]] static void falha() {
        throw db::ModuleError(QStringLiteral("Nenhuma interação com o operador instalada."));
    }
};
}  // namespace

Interacao& interacaoPadrao() {
    static SemInteracao nenhuma;
    return g_padrao ? *g_padrao : nenhuma;
}

Interacao* interacaoInstalada() { return g_interacao; }

Interacao& interacao() {
    // The operator is spoken to: while the window is open the data may change, so nothing read
    // ahead of its turn is served after it.
    db::esquecerLeiturasAntecipadas();
    if (g_interacao) return *g_interacao;
    return interacaoPadrao();
}

void tocaAlerta() {
    if (Interacao* i = g_interacao ? g_interacao : g_padrao) i->somAlerta();
}

void definirInteracao(Interacao* i) { g_interacao = i; }

void definirInteracaoPadrao(Interacao* i) { g_padrao = i; }

}  // namespace expedicao
