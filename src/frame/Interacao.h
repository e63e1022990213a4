#pragma once

#include <QString>
#include <optional>

class QDialog;

namespace expedicao {

enum class TipoMensagem { Informacao, Aviso, Erro, Confirmacao };

// The one way the module's logic reaches the person at the station: messages, questions and
// modal windows. Windows install the Qt implementation; tests install a scripted one that answers
// from a list and records what was shown.
class Interacao {
public:
    virtual ~Interacao() = default;

    // A message box with a single OK button.
    virtual void mensagem(const QString& texto, TipoMensagem tipo) = 0;
    // The same box under a title of its own instead of the type's (".:: Advertência ::." boxes).
    // An interaction without titles shows it as a plain message.
    virtual void mensagemTitulada(const QString& texto, TipoMensagem tipo, const QString& titulo) {
        (void)titulo;
        mensagem(texto, tipo);
    }
    // A yes/no question; true for yes.
    virtual bool pergunta(const QString& texto) = 0;
    // The same question under a title of its own and with the icon of its kind (a warning for
    // a question whose answer changes how the station works). An interaction without titles
    // asks it plainly.
    virtual bool perguntaTitulada(const QString& texto, const QString& titulo, TipoMensagem tipo) {
        (void)titulo;
        (void)tipo;
        return pergunta(texto);
    }
    // Shows a modal window and returns its result code (QDialog::exec()).
    virtual int exibirModal(QDialog& janela) = 0;

    // A yes/no/cancel question: 1 yes, 0 no, -1 cancel (also when the box is closed).
    virtual int perguntaSimNaoCancela(const QString& texto) = 0;
    // Asks for one line of text; nothing when cancelled.
    virtual std::optional<QString> pedirValor(const QString& titulo, const QString& rotulo,
                                              const QString& inicial) = 0;

    // The shipping message window: big text (font size of the message panel), with the text in
    // the panel's label instead of its caption (etiqueta) and with the "&Detalhes" panel
    // (detalhes). The status bars show the message context in force.
    virtual void mostraMensagem(const QString& texto, int tamanhoFonte, bool etiqueta = false,
                                bool detalhes = false) = 0;

    // The option questions of the shipping message window; results:
    // weight/quantity above the limit: 0 refuse and continue, 1 refuse and end, 2 accept and end.
    virtual int PerguntaLimite(bool peso) = 0;
    // Minimum reached: true to end the item.
    virtual bool PerguntaEncerrar() = 0;
    // Product of another order: true to exchange it for another.
    virtual bool PerguntaTroca() = 0;
    // Item already complete: true to release its shipment.
    virtual bool PerguntaLiberacao() = 0;
    // Weight outside the allowed range: 0 refuse and continue, 1 refuse and end (offered only
    // with exibeNaoAceitaEncerra), 3 accept and continue.
    virtual int PerguntaPeso(bool exibeNaoAceitaEncerra) = 0;
    // Label of another product than the one chosen; always false.
    virtual bool PerguntaDiferenca() = 0;
    // Vehicle capacity reached: 3 to release the load, 0 to go back.
    virtual int PerguntaCargaMaxima() = 0;
    // Imported file with errors: 3 to show the error report, 1 to cancel the operation, 0 closed.
    virtual int PerguntaImportaArquivo() = 0;
};

// The interaction in force (the Qt one unless another was installed).
Interacao& interacao();
// Installs an interaction; nullptr goes back to the Qt one. The caller keeps ownership.
void definirInteracao(Interacao* i);

class InteracaoQt : public Interacao {
public:
    void mensagem(const QString& texto, TipoMensagem tipo) override;
    void mensagemTitulada(const QString& texto, TipoMensagem tipo, const QString& titulo) override;
    bool pergunta(const QString& texto) override;
    bool perguntaTitulada(const QString& texto, const QString& titulo, TipoMensagem tipo) override;
    int exibirModal(QDialog& janela) override;
    int perguntaSimNaoCancela(const QString& texto) override;
    std::optional<QString> pedirValor(const QString& titulo, const QString& rotulo,
                                      const QString& inicial) override;
    void mostraMensagem(const QString& texto, int tamanhoFonte, bool etiqueta,
                        bool detalhes) override;
    int PerguntaLimite(bool peso) override;
    bool PerguntaEncerrar() override;
    bool PerguntaTroca() override;
    bool PerguntaLiberacao() override;
    int PerguntaPeso(bool exibeNaoAceitaEncerra) override;
    bool PerguntaDiferenca() override;
    int PerguntaCargaMaxima() override;
    int PerguntaImportaArquivo() override;
};

}  // namespace expedicao
