/*
 * Fills the window hooks of the list of romaneios with functions that build the real dialogs, so
 * the list itself needs no knowledge of them. The dialogs opened here go through interacao(),
 * which lets an installed interaction answer in place of a person. Each lives on the stack of its
 * hook, and its result is read from its fields after the modal call.
 */
#include "frame/Montagem.h"

#include <QLineEdit>

#include "detail/TF_ExpedicaoNovoDetalhe.h"
#include "frame/Interacao.h"
#include "frame/VerificacaoUsuario.h"
#include "integrations/ConsultaClienteSefaz.h"
#include "loads/DialogosExpedicao.h"
#include "loads/ListaRomaneios.h"

namespace expedicao {

void montarListaRomaneios(ListaRomaneios& lista) {
    lista.janelas.senhaExpedicao = [](QWidget* parent) {
        TF_ExpedicaoLogin login(parent);
        interacao().exibirModal(login);
        // The answer is the login's own flag, not the dialog's result code.
        return login.Conectou;
    };
    lista.janelas.pesagemCaminhao = [](QWidget* parent, double sequencialRomaneio,
                                       const std::optional<QString>& placaAtual) {
        TF_ExpedicaoPlaca placa(parent);
        placa.sequencial_romaneio = sequencialRomaneio;
        // Without a current plate the field stays as the dialog built it.
        if (placaAtual) placa.EditPlaca->setText(*placaAtual);
        interacao().exibirModal(placa);
        // No value means the weighing was not completed; otherwise the id is returned.
        return placa.pesagem_ok ? std::optional<QVariant>(placa.id_pesagem) : std::nullopt;
    };
    lista.janelas.consultaSefaz = [](double sequencialRomaneio, QWidget* parent) {
        return ConsultaSefazLiberaRomaneio(sequencialRomaneio, parent);
    };
    lista.janelas.detalhe = [](ContextoExpedicao& contexto, QWidget* parent) {
        // The detail window reads the list as its context while it is open and is freed on
        // closing.
        TF_ExpedicaoNovoDetalhe janela(&contexto, parent);
        // Set before the window is shown, so it already opens with Estorno off.
        janela.Sessao()->Estorno = false;
        interacao().exibirModal(janela);
    };
}

}  // namespace expedicao
