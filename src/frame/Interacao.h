#pragma once

#include <QString>
#include <optional>

class QDialog;

namespace expedicao {

enum class TipoMensagem { Informacao, Aviso, Erro, Confirmacao };

// The one way the module's logic reaches the person at the station: messages, questions and
// modal windows. The module installs the Qt implementation (frame/InteracaoQt.h) as the default;
// tests install a scripted one that answers from a list and records what was shown. The option
// questions of the shipping message window are loads/PerguntasExpedicao.h.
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
    // A confirmation with "OK" and "Cancela" instead of "Sim" and "Não"; true for OK. An
    // interaction without it asks a yes/no question.
    virtual bool perguntaOkCancela(const QString& texto) { return pergunta(texto); }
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
};

// The interaction in force: the one installed (a test's script), else the default the module
// installs when it is assembled (the Qt windows). Without either there is nobody to answer: every
// call throws db::ModuleError.
Interacao& interacao();
// Installs an interaction over the default; nullptr goes back to the default. The caller keeps
// ownership.
void definirInteracao(Interacao* i);
// The default interaction (the module's assembly sets InteracaoQt); nullptr removes it. The caller
// keeps ownership.
void definirInteracaoPadrao(Interacao* i);

}  // namespace expedicao
