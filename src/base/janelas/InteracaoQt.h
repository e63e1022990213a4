#pragma once

// The interaction of the station: Qt message boxes, input dialogs, the shipping message window and
// the module's dialogs for logins, searches, the reversal's quantity, the manual code and the port
// settings. The module's assembly installs it as the default interaction.

#include "base/Interacao.h"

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
    std::optional<QString> pedirLogin(TipoLogin tipo) override;
    std::optional<QVariant> pesquisar(const PedidoPesquisa& pesquisa) override;
    std::optional<QuantidadeEstorno> pedirQuantidadeEstorno(int totalPermitido) override;
    void pedirCodigosManuais(bool estorno,
                             const std::function<void(const QString&)>& aoInformar) override;
    bool configurarPorta(QSerialPort& porta) override;
    void somAlerta() override;
};

}  // namespace expedicao
