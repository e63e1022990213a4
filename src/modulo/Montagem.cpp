/*
 * Fills the callbacks through which the load list reaches the windows, so that its logic calls
 * functions and names no window class. A dialog shown through interacao().exibirModal lives on the
 * stack of its callback; its fields are read once it has closed and become the return value, an
 * empty optional meaning that nothing was granted or chosen. The detail window goes further: its
 * session gets a link back to the list's release callbacks, and two of its actions open dialogs of
 * their own.
 */
#include "modulo/Montagem.h"

#include <QApplication>
#include <QLineEdit>

#include "base/Guard.h"
#include "base/Interacao.h"
#include "base/janelas/VerificacaoUsuario.h"
#include "detail/EtapasEstrada.h"
#include "detail/SessaoDetalhe.h"
#include "detail/janelas/TF_ExpedicaoNovoDetalhe.h"
#include "framework/PesquisaGlobal.h"
#include "integrations/janelas/ConsultaClienteSefaz.h"
#include "labels/janelas/DialogoEtiquetaCliente.h"
#include "labels/janelas/DialogosImpressora.h"
#include "loads/ListaRomaneios.h"
#include "loads/janelas/DialogosExpedicao.h"
#include "loads/janelas/TF_ExpedicaoNovoRomaneioDetalhe.h"

namespace expedicao {

// No window is built here, only when a callback runs. Those that need the list keep a reference to
// it, so it must stay alive and in place while they can be called.
void montarListaRomaneios(ListaRomaneios& lista) {
    lista.janelas.senhaExpedicao = [](QWidget* parent) {
        TF_ExpedicaoLogin login(parent);
        interacao().exibirModal(login);
        return login.Conectou;
    };
    lista.janelas.pesagemCaminhao = [](QWidget* parent, double sequencialRomaneio,
                                       const std::optional<QString>& placaAtual) {
        TF_ExpedicaoPlaca placa(parent);
        placa.sequencial_romaneio = sequencialRomaneio;
        if (placaAtual) placa.EditPlaca->setText(*placaAtual);
        interacao().exibirModal(placa);
        // The weighing flag decides, not the way the dialog was closed: without it the id is left
        // behind and the caller gets nullopt.
        return placa.pesagem_ok ? std::optional<QVariant>(placa.id_pesagem) : std::nullopt;
    };
    lista.janelas.consultaSefaz = [](double sequencialRomaneio, QWidget* parent) {
        return ConsultaSefazLiberaRomaneio(sequencialRomaneio, parent);
    };
    lista.janelas.detalhe = [&lista](ContextoExpedicao& contexto, QWidget* parent) {
        // The detail window reads the list as its context while it is open and is freed on
        // closing.
        TF_ExpedicaoNovoDetalhe janela(&contexto, parent);
        janela.Sessao()->defineEstorno(false);
        // The capacity check of the box road may release the load above its vehicle's capacity.
        LigacoesDetalhe ligacoes = janela.Sessao()->ligacoes();
        // Works on a copy of the links the session already has and replaces one, so the others
        // survive when the set is put back. The load's number is read when the release is asked
        // for.
        ligacoes.LiberaCargaMaxima = [&lista, &contexto] {
            return LiberacaoCarga(lista.janelas.liberacao)
                .Libera(contexto.romaneio(QStringLiteral("SEQUENCIAL_ROMANEIO")).toDouble());
        };
        janela.Sessao()->defineLigacoes(std::move(ligacoes));
        // "I&mpressora": the station's label printer port, the list's, kept for the next start.
        conectar(janela.b_impressora, &QAction::triggered, &janela, [&lista, &janela] {
            TF_ExpedicaoNovoDetalheImpressora impressora(lista.porta_impressora, {}, &janela);
            interacao().exibirModal(impressora);
        });
        // "E&tiqueta Cliente": the customer label of the current order, on demand.
        conectar(janela.btnEtiquetaCliente, &QAction::triggered, &janela, [&janela] {
            // A trigger made from code reaches a hidden action too, so visibility is checked again
            // here.
            if (!janela.btnEtiquetaCliente->isVisible()) return;
            SessaoDetalhe& s = *janela.Sessao();
            ImpressaoEtiquetaCliente::Pedido pedido;
            pedido.codigoCliente = s.pedido(QStringLiteral("codigo_cliente")).toString();
            pedido.cliente = s.pedido(QStringLiteral("cliente")).toString();
            pedido.sequencialPedido = s.pedido(QStringLiteral("sequencial_pedido")).toDouble();
            pedido.numeroPedido = s.pedido(QStringLiteral("numero_pedido")).toString();
            // Passed on unconverted, unlike the texts around it, so that a null layout is still a
            // null.
            pedido.layoutCliente = s.pedido(QStringLiteral("layout_etq_cliente_expedicao"));
            const ImpressaoEtiquetaCliente impressao(pedido, EstacaoEtiquetaCliente(s));
            TF_ExpedicaoNovoImprimeEtiquetaCliente dialogo(
                impressao, pedido, EstacaoEtiquetaCliente(s).porta, &janela);
            dialogo.codigoProduto = ProdutoEtiquetaCliente(s);
            const QDate data = s.tela().rastreabilidade.dataProducao;
            // Without a valid production date the label takes today's; the time is midnight either
            // way.
            dialogo.dataProducao =
                QDateTime(data.isValid() ? data : QDate::currentDate(), QTime(0, 0));
            dialogo.peso = s.peso_liquido_estabilizado();
            interacao().exibirModal(dialogo);
        });
        // Blocks until the window closes, which keeps the references captured by the handlers
        // above valid.
        interacao().exibirModal(janela);
    };
    lista.janelas.fechamento.loginAprovacao = []() -> std::optional<QString> {
        TF_Login_Aprovacao login(QApplication::activeWindow());
        interacao().exibirModal(login);
        return login.Conectou ? std::optional<QString>(login.Usuario) : std::nullopt;
    };
    lista.janelas.fechamento.cabecalho = [&lista](const QString& usuario) {
        // The header edits the list's own row: its update statement writes the header back.
        TF_ExpedicaoNovoRomaneioDetalhe janela(QApplication::activeWindow());
        janela.usuario = usuario;
        janela.AlteraRegistro(&lista.Q_Romaneio());
    };
    lista.janelas.fechamento.escolheRomaneio = [](const QString& sql) -> std::optional<QVariant> {
        TF_PesquisaGlobal2 pesquisa(QApplication::activeWindow());
        QVariant escolhido;
        // A search closed without a choice must not pass for a null value chosen, hence the empty
        // optional.
        if (!pesquisa.Open(sql, 1, escolhido)) return std::nullopt;
        return escolhido;
    };
    // This callback and the next are what the detail window hands to LiberacaoCarga. It reads them
    // at that moment, so it does not matter that they are assigned after it.
    lista.janelas.liberacao.verificaSenha = []() -> std::optional<QString> {
        TF_Verifica_Senha senha(QApplication::activeWindow());
        interacao().exibirModal(senha);
        return senha.Conectou ? std::optional<QString>(senha.Usuario) : std::nullopt;
    };
    lista.janelas.liberacao.justificativa =
        [](double sequencialRomaneio,
           const LiberacaoCarga::Registro& r) -> std::optional<LiberacaoCarga::Justificativa> {
        TF_ExpedicaoNovoJustificativaLiberacaoCarga dialogo(QApplication::activeWindow());
        dialogo.Abrir(sequencialRomaneio,
                      {r.idLogPermissaoCargaExp, r.descricaoRomaneio, r.usuario, r.dataLiberacao});
        if (interacao().exibirModal(dialogo) != QDialog::Accepted) return std::nullopt;
        // Refers into the dialog, so the result has to be built before the dialog goes out of
        // scope.
        const DadosVeiculo& v = dialogo.Q_DadosVeiculo;
        return LiberacaoCarga::Justificativa{dialogo.Motivo(),  v.numeroPlaca,    v.taraKg,
                                             v.capacidadeCarga, v.carregadoCarga, v.restanteCarga};
    };
}

}  // namespace expedicao
