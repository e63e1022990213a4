#pragma once

// The interaction of the station: Qt message boxes, input dialogs and the shipping message window.
// The module's assembly installs it as the default interaction.

#include "frame/Interacao.h"

namespace expedicao {

class InteracaoQt : public Interacao {
public:
    void mensagem(const QString& texto, TipoMensagem tipo) override;
    void mensagemTitulada(const QString& texto, TipoMensagem tipo, const QString& titulo) override;
    bool pergunta(const QString& texto) override;
    bool perguntaTitulada(const QString& texto, const QString& titulo, TipoMensagem tipo) override;
    bool perguntaOkCancela(const QString& texto) override;
    int exibirModal(QDialog& janela) override;
    int perguntaSimNaoCancela(const QString& texto) override;
    std::optional<QString> pedirValor(const QString& titulo, const QString& rotulo,
                                      const QString& inicial) override;
    void mostraMensagem(const QString& texto, int tamanhoFonte, bool etiqueta,
                        bool detalhes) override;
};

}  // namespace expedicao
