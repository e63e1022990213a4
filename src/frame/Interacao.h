#pragma once

#include <QString>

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
    // A yes/no question; true for yes.
    virtual bool pergunta(const QString& texto) = 0;
    // Shows a modal window and returns its result code (QDialog::exec()).
    virtual int exibirModal(QDialog& janela) = 0;
};

// The interaction in force (the Qt one unless another was installed).
Interacao& interacao();
// Installs an interaction; nullptr goes back to the Qt one. The caller keeps ownership.
void definirInteracao(Interacao* i);

class InteracaoQt : public Interacao {
public:
    void mensagem(const QString& texto, TipoMensagem tipo) override;
    bool pergunta(const QString& texto) override;
    int exibirModal(QDialog& janela) override;
};

}  // namespace expedicao
