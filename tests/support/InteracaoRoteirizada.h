#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "base/Interacao.h"
#include "loads/PerguntasExpedicao.h"

// Answers the module's questions (the interaction and the shipping questions) from a script and
// records everything it showed, so that tests assert the exact texts. Install it for the scope of
// a test.
//
// Nothing is shown to the operator while the module's connection holds a transaction: a message,
// a question, a modal window or a value asked for there fails the running test (naming what was
// asked), and is then answered from the script as usual. Every answering method starts with
// foraDeTransacao().
class InteracaoRoteirizada : public expedicao::Interacao, public expedicao::PerguntasExpedicao {
public:
    InteracaoRoteirizada();
    ~InteracaoRoteirizada() override;

    struct Mensagem {
        QString texto;
        expedicao::TipoMensagem tipo;
        // Messages of the shipping message window: its font size (0 for a plain message box)
        // and flags.
        int tamanhoFonte = 0;
        bool etiqueta = false;
        bool detalhes = false;
        QString titulo;  // the box's own title (mensagemTitulada); empty otherwise
    };
    QList<Mensagem> mensagens;
    QStringList perguntas;  // texts of yes/no and yes/no/cancel questions
    // Questions asked under a title of their own (perguntaTitulada), in order; their texts are
    // in perguntas too and they take their answers from respostas.
    struct PerguntaTitulada {
        QString texto;
        QString titulo;
        expedicao::TipoMensagem tipo;
    };
    QList<PerguntaTitulada> perguntasTituladas;
    // Questions asked with "OK" and "Cancela" (perguntaOkCancela), in order; their texts are in
    // perguntas too and they take their answers from respostas.
    QStringList perguntasOkCancela;
    QStringList janelas;  // window titles shown modally
    // Option questions of the message window, by name ("PerguntaLimite", ...), in order.
    QStringList perguntasOpcao;
    QStringList valoresPedidos;  // labels of pedirValor
    // What was asked while the module's connection held a transaction, as "kind: text" (each one
    // also failed the test).
    QStringList pedidosEmTransacao;

    QList<bool> respostas;  // answers to questions, in order (an empty list answers "no")
    QList<int> respostasSimNaoCancela;  // 1, 0, -1; an empty list answers -1 (cancel)
    // Answers to the option questions by name, as the question returns them (bool questions:
    // non-zero is true). An empty queue answers as the window's close box would (0 / false).
    QHash<QString, QList<int>> respostasOpcao;
    QList<std::optional<QString>> valores;  // answers to pedirValor; empty: cancelled
    // What a modally shown window does (it sees the window, returns the result); default: accept.
    std::function<int(QDialog&)> aoExibir;
    // Runs when an option question is asked, before it is answered (the name is given): what
    // another station does while this operator is looking at the question.
    std::function<void(const QString&)> aoPerguntarOpcao;

    // The typed requests, answered from one queue per kind; a request whose queue is empty
    // fails the test ("unexpected ...") and throws, so that the road stops where it was.
    // Logins by kind: the approved user, or nothing (the operator gave up, or the password did
    // not match). The kinds asked, in order, are in loginsPedidos.
    QHash<expedicao::TipoLogin, QList<std::optional<QString>>> respostasLogin;
    QList<expedicao::TipoLogin> loginsPedidos;
    // Runs when a login is asked, before it is answered: what another station does while this
    // operator types the password.
    std::function<void(expedicao::TipoLogin)> aoPedirLogin;
    // Searches: the value of the chosen row's result column, or nothing. What was asked is in
    // pesquisas.
    QList<std::optional<QVariant>> respostasPesquisa;
    QList<expedicao::PedidoPesquisa> pesquisas;
    // The reversal's quantity and reason, or nothing; the most allowed of each request is in
    // quantidadesEstornoPermitidas.
    QList<std::optional<expedicao::QuantidadeEstorno>> respostasQuantidadeEstorno;
    QList<int> quantidadesEstornoPermitidas;
    // The manual code entries: the codes the operator confirms in each one (as the entry hands
    // them: trimmed, not empty). The mode of each entry (true: reversal) is in entradasManuais;
    // aoInformarCodigo runs before each code is handed over.
    QList<QStringList> codigosManuais;
    QList<bool> entradasManuais;
    std::function<void(const QString&)> aoInformarCodigo;
    // Port settings asked (their port names); the operator keeps the settings as they are.
    QStringList portasConfiguradas;
    int alertas = 0;  // alert beeps

    void mensagem(const QString& texto, expedicao::TipoMensagem tipo) override;
    void mensagemTitulada(const QString& texto, expedicao::TipoMensagem tipo,
                          const QString& titulo) override;
    bool pergunta(const QString& texto) override;
    bool perguntaTitulada(const QString& texto, const QString& titulo,
                          expedicao::TipoMensagem tipo) override;
    bool perguntaOkCancela(const QString& texto) override;
    int exibirModal(QDialog& janela) override;
    int perguntaSimNaoCancela(const QString& texto) override;
    std::optional<QString> pedirValor(const QString& titulo, const QString& rotulo,
                                      const QString& inicial) override;
    void mostraMensagem(const QString& texto, int tamanhoFonte, bool etiqueta,
                        bool detalhes) override;
    std::optional<QString> pedirLogin(expedicao::TipoLogin tipo) override;
    std::optional<QVariant> pesquisar(const expedicao::PedidoPesquisa& pesquisa) override;
    std::optional<expedicao::QuantidadeEstorno> pedirQuantidadeEstorno(int totalPermitido) override;
    void pedirCodigosManuais(bool estorno,
                             const std::function<void(const QString&)>& aoInformar) override;
    bool configurarPorta(QSerialPort& porta) override;
    void somAlerta() override;
    int PerguntaLimite(bool peso) override;
    bool PerguntaEncerrar() override;
    bool PerguntaTroca() override;
    bool PerguntaLiberacao() override;
    int PerguntaPeso(bool exibeNaoAceitaEncerra) override;
    bool PerguntaDiferenca() override;
    int PerguntaCargaMaxima() override;
    int PerguntaImportaArquivo() override;

    QStringList textos() const;

private:
    int opcao(const QString& nome);
    bool simOuNao(const QString& texto);
    // Fails the running test when the module's connection is inside a transaction (asked of the
    // client library, no round trip): `pedido` and `texto` name what was asked.
    void foraDeTransacao(const char* pedido, const QString& texto);
    [[noreturn]] static void inesperado(const QString& pedido);
};
