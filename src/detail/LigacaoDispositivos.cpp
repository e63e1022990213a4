/*
 * Wires the devices to the session in both directions. State is pulled through callables stored in
 * `entrada`, which hold a QPointer and fall back to a default after the session is destroyed;
 * results are pushed by signal handlers that use the session as context object, so Qt drops them
 * with it. Screen changes copy the TelaDetalhe, alter one field and hand it back. The two devices
 * meet only in the session's LigacoesDetalhe: a signal of the weight capture calls a hook that
 * LigaLeitorCodigo installs. Hooks are looked up when the signal arrives, so the two functions can
 * run in either order.
 */
#include "detail/LigacaoDispositivos.h"

#include <QPointer>

#include "base/Interacao.h"
#include "detail/SessaoDetalhe.h"
#include "detail/Valores.h"
#include "devices/CapturaPeso.h"
#include "devices/LeitorCodigo.h"
#include "loads/ContextoMensagem.h"

namespace expedicao {

namespace {

// A reading of the session, or `padrao` once it is gone.
template <typename T, typename F>
std::function<T()> le(const QPointer<SessaoDetalhe>& s, F leitura, T padrao = T()) {
    // The pointer is tested at each call, so a device that asks late gets `padrao`: 0 for a
    // double, false for a bool, an empty QString. The caller has to spell out T, as in le<double>,
    // because it cannot be deduced from a lambda.
    return [s, leitura, padrao]() -> T { return s ? leitura(*s) : padrao; };
}

// An open dataset is not enough: with rows but a current line of -1 there is still no product, and
// `valor` would have no row to read.
bool temProduto(const SessaoDetalhe& s) {
    const DataSetEdicao* p = s.Q_DetalhesProduto();
    return p->ativo() && p->quantidade() > 0 && p->linhaAtual() >= 0;
}

}  // namespace

void LigaCapturaPeso(SessaoDetalhe& sessao, CapturaPeso& captura) {
    using val::num;
    using val::texto;
    const QPointer<SessaoDetalhe> s(&sessao);
    EntradaPesagem& e = captura.entrada;
    e.configuraPorta = [](QSerialPort& porta) { interacao().configurarPorta(porta); };
    // Fetched once, while wiring, unlike the callables around it: what qryBalanca() returns later
    // does not reach the capture.
    e.balancas = sessao.qryBalanca();
    e.codigoEmpresa = le<QVariant>(s, [](const SessaoDetalhe& x) { return x.CodigoEmpresa(); });
    e.temProduto = le<bool>(s, temProduto);
    // Reads the current row, so the limit follows the product line selected at the moment of the
    // call.
    e.limitePeso = le<double>(s, [](const SessaoDetalhe& x) {
        return num(x.Q_DetalhesProduto()->valor(QStringLiteral("limite_peso")));
    });
    e.tara = le<double>(s, [](const SessaoDetalhe& x) { return x.valorTara(); });
    // Only an unset or null line counts as not selected; a stored 0 is a selection.
    e.linhaSelecionada = le<bool>(s, [](const SessaoDetalhe& x) {
        const QVariant& linha = x.tela().rastreabilidade.linhaProducao;
        return linha.isValid() && !linha.isNull();
    });
    e.estorno = le<bool>(s, [](const SessaoDetalhe& x) { return x.Estorno(); });
    e.pesaAutomatico =
        le<bool>(s, [](const SessaoDetalhe& x) { return x.escolhas().pesaAutomaticoMarcado; });
    e.modoBalanca = le<bool>(s, [](const SessaoDetalhe& x) { return x.escolhas().modoBalanca; });
    e.produtoCodigo =
        le<QString>(s, [](const SessaoDetalhe& x) { return x.tela().codigo.produtoCodigo; });
    // The parameter is phrased as a switch-off, so 1 means weighing without stabilization.
    e.semEstabilizacao = le<bool>(s, [](const SessaoDetalhe& x) {
        return num(x.parametroVenda(QStringLiteral("desab_estabilizacao_pesagem"))) == 1;
    });
    e.etiquetaRastreabilidade = le<bool>(s, [](const SessaoDetalhe& x) {
        return num(x.parametroVenda(QStringLiteral("utiliza_etiqueta_rast"))) == 1;
    });
    e.modoArquivoBalanca =
        le<bool>(s, [](const SessaoDetalhe& x) { return x.modoArquivoBalanca(); });
    e.arquivoBalanca = le<QString>(s, [](const SessaoDetalhe& x) {
        return texto(x.contexto()->configuracao(QStringLiteral("arquivo_balanca")));
    });
    e.terminalSemBalanca = le<bool>(s, [](const SessaoDetalhe& x) {
        return num(x.contexto()->parametroBalanca(QStringLiteral("TERMINAL_SEM_PORTA_SERIAL"))) ==
               1;
    });
    e.metodo = le<QString>(s, [](const SessaoDetalhe& x) { return x.config().metodo; });
    e.confirmacaoHabilitada =
        le<bool>(s, [](const SessaoDetalhe& x) { return x.tela().janela.B_Confirma; });
    e.origemTrilho = le<bool>(
        s, [](const SessaoDetalhe& x) { return x.leitura().origemOp == QLatin1String("T"); });

    // Direct connections: the session holds the new state before the routine goes on.
    SessaoDetalhe* p = &sessao;
    // defineTela takes the whole state, so the copy must be fresh at each signal; one kept from
    // wiring time would undo fields changed since. The capture reads this same flag back through
    // `confirmacaoHabilitada`, which is why the new value has to be stored before the emission
    // returns.
    QObject::connect(&captura, &CapturaPeso::confirmacaoHabilitadaAlterada, p, [p](bool v) {
        {
            TelaDetalhe tela = p->tela();
            tela.janela.B_Confirma = v;
            p->defineTela(tela);
        }
    });
    QObject::connect(&captura, &CapturaPeso::ultimaEtiquetaHabilitada, p, [p](bool v) {
        {
            TelaDetalhe tela = p->tela();
            tela.janela.B_UltimaEtiqueta = v;
            p->defineTela(tela);
        }
    });
    QObject::connect(&captura, &CapturaPeso::pesoEstabilizado, p,
                     [p](double bruto, double liquido) {
                         p->definePesoBrutoEstabilizado(bruto);
                         p->definePesoLiquidoEstabilizado(liquido);
                     });
    // Written in place through the reference that leitura() returns; no TelaDetalhe is involved.
    QObject::connect(&captura, &CapturaPeso::pesoDaCaixa, p,
                     [p](double liquido) { p->leitura().peso = liquido; });
    QObject::connect(&captura, &CapturaPeso::confirmacaoGravada, p, [p](bool v) { p->gravou = v; });
    QObject::connect(&captura, &CapturaPeso::pesoConfirmadoVisivel, p, [p](bool v) {
        {
            TelaDetalhe tela = p->tela();
            tela.pesagem.pesoConfirmado = v;
            p->defineTela(tela);
        }
    });
    QObject::connect(&captura, &CapturaPeso::interruptorHabilitado, p, [p](bool v) {
        {
            TelaDetalhe tela = p->tela();
            tela.pesagem.pesagemHabilitada = v;
            p->defineTela(tela);
        }
    });
    QObject::connect(&captura, &CapturaPeso::interruptorLigado, p, [p](bool v) {
        {
            TelaDetalhe tela = p->tela();
            tela.pesagem.pesagemLigada = v;
            p->defineTela(tela);
        }
    });
    // The hook may not be installed, or may have been replaced, so it is tested and called at
    // signal time and not captured here.
    QObject::connect(&captura, &CapturaPeso::pesagemReativada, p, [p] {
        if (p->ligacoes().AtualizaPesagem) p->ligacoes().AtualizaPesagem();
    });
    QObject::connect(&captura, &CapturaPeso::modoBalancaIniciado, p, [p] {
        if (p->ligacoes().LeitorDescartaNulos) p->ligacoes().LeitorDescartaNulos();
    });
}

void LigaLeitorCodigo(SessaoDetalhe& sessao, LeitorCodigo& leitor) {
    const QPointer<SessaoDetalhe> s(&sessao);
    EntradaLeitor& e = leitor.entrada;
    e.configuraPorta = [](QSerialPort& porta) { interacao().configurarPorta(porta); };
    // Built by hand because `le` only makes callables without arguments; with the session gone the
    // answer is an invalid QVariant.
    e.parametroEstacao = [s](const QString& coluna) {
        return s ? s->contexto()->parametroBalanca(coluna) : QVariant();
    };
    e.modoBalanca = le<bool>(s, [](const SessaoDetalhe& x) { return x.escolhas().modoBalanca; });
    e.painelRastreabilidade = le<bool>(
        s, [](const SessaoDetalhe& x) { return x.tela().rastreabilidade.painelRastreabilidade; });
    e.manualMarcado =
        le<bool>(s, [](const SessaoDetalhe& x) { return x.escolhas().checkManualMarcado; });
    e.enviarFeedbackLeitorSerial =
        le<int>(s, [](const SessaoDetalhe& x) { return x.enviarFeedbackLeitorSerial(); });
    e.alerta = [](const QString& tipo, int feedback, QIODevice* porta) {
        DefineLeitorAlerta(tipo, feedback, porta);
    };

    SessaoDetalhe* p = &sessao;
    QObject::connect(&leitor, &LeitorCodigo::codigoLido, p, [p](const QString& codigo) {
        if (p->ligacoes().ProcessaCodigoLeitor) p->ligacoes().ProcessaCodigoLeitor(codigo);
    });
    // The hooks are stored in the session and can be called after the reader is destroyed, so they
    // hold a guarded pointer and not the reference.
    const QPointer<LeitorCodigo> l(&leitor);
    // Starts from the hooks already set: defineLigacoes replaces the whole set, and a blank one
    // would erase AtualizaPesagem and ProcessaCodigoLeitor.
    LigacoesDetalhe ligacoes = sessao.ligacoes();
    ligacoes.LeitorDescartaNulos = [l] {
        if (l) l->LeitorDescartaNulos();
    };
    ligacoes.LeitorLimpaBuffers = [l] {
        if (l) l->LeitorLimpaBuffers();
    };
    ligacoes.SomOK = [l] {
        if (l) l->SomOK();
    };
    ligacoes.SomPedido = [l] {
        if (l) l->SomPedido();
    };
    sessao.defineLigacoes(std::move(ligacoes));
    // Empties the four reader hooks so that tests such as `if (LeitorDescartaNulos)` fail once
    // there is no reader. It clears them whoever set them, which assumes one reader per session.
    // The set is copied again here to keep hooks added after the wiring.
    QObject::connect(&leitor, &QObject::destroyed, p, [p] {
        LigacoesDetalhe semLeitor = p->ligacoes();
        semLeitor.LeitorDescartaNulos = nullptr;
        semLeitor.LeitorLimpaBuffers = nullptr;
        semLeitor.SomOK = nullptr;
        semLeitor.SomPedido = nullptr;
        p->defineLigacoes(std::move(semLeitor));
    });
}

}  // namespace expedicao
