#pragma once

// What the shipment load list decides, without widgets: the companies the user may see, the
// list of loads with its computed state columns, the settings read when the list is shown, the
// row colours, the enabling of the buttons and every check that runs before the detail of a
// load opens. The window TF_ExpedicaoNovo only shows what this class holds.

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "base/DataSetEdicao.h"
#include "loads/ContextoExpedicao.h"
#include "loads/FechamentoRomaneio.h"
#include "loads/LiberacaoCarga.h"

class QWidget;

namespace expedicao {

class ListaRomaneios : public ContextoExpedicao {
    Q_DECLARE_TR_FUNCTIONS(TF_ExpedicaoNovo)
public:
    ListaRomaneios();
    ~ListaRomaneios() override;
    ListaRomaneios(const ListaRomaneios&) = delete;
    ListaRomaneios& operator=(const ListaRomaneios&) = delete;

    // --- settings read when the list is shown ------------------------------------------------

    QString arquivo_balanca;
    bool BalancaParametrizada = false;
    bool utilizaValidacaoCapacidadeCarga = false;
    int versao_controle_estoque = 1;
    QString porta_impressora;
    // Load numbers of the rows selected for the report, separated by ",".
    QString clausula_in;
    // "&Fechamento" is offered only when billing is not by order.
    bool fechamentoVisivel = true;

    enum class EspecieEmbarque { Misto = 0, Caixas = 1, Tendal = 2 };
    EspecieEmbarque especieEmbarque = EspecieEmbarque::Misto;

    // Reads the global settings (scale file, capacity check, stock control version, billing).
    void LeConfiguracoes();
    // The station's label printer port for the selected company: the scale parameters' port,
    // overridden by key "PORT" of section "F_ExpedicaoNovo" of "PORT.INI" in the work folder.
    void LePortaImpressora(const QString& pastaTrabalho);
    // The module's work folder (<temp>/QUORVANE/, created when missing).
    static QString PastaTrabalho();

    // --- companies -------------------------------------------------------------------------------

    struct Empresa {
        qint64 codigo = 0;
        QString razaoSocial;  // "( 1) NAME"
    };
    QList<Empresa> empresas;
    // Q_Empresa: the companies the user may see, ordered by their text.
    void AbrirEmpresas();
    // The selected company (the key of the company box); 0 when none.
    qint64 empresaSelecionada = 0;
    // Selects a company when the user may see it; false otherwise.
    bool SelecionaEmpresa(qint64 codigo);

    // --- the load list ---------------------------------------------------------------------------

    struct Filtro {
        QDate dataInicial;
        QDate dataFinal;
        bool pendente = true;
        bool processo = true;
        bool concluido = false;
    };
    Filtro filtro;

    enum class ResultadoAtualizacao { Aberta, SemEstado, SemDatas, DatasInvertidas };
    // AtualizaRomaneio: checks the filter (showing its message), reopens the list, the sales
    // parameters and the scale parameters. With no state or inverted dates the list is closed.
    ResultadoAtualizacao AtualizaRomaneio();
    // Reopens the list and goes back to the row that was current.
    void RecarregaRomaneio();
    // Sorts by one of the list's own columns, ascending; false (nothing run) for any other name.
    bool OrdenaPorColuna(const QString& coluna);

    DataSetEdicao& Q_Romaneio() { return *romaneios_; }
    const DataSetEdicao& Q_Romaneio() const { return *romaneios_; }
    // The statement of the list as first written.
    static QString SqlRomaneio();
    // The header's write-back (Upd_Romaneio's update).
    static QString SqlAlteracaoRomaneio();

    // Q_Parametros and Q_ParametroBalanca for the selected company.
    void AbrirParametros();
    void AbrirParametroBalanca();
    QVariantMap Q_Parametros;
    QList<QVariantMap> Q_ParametroBalanca;

    // --- rows ------------------------------------------------------------------------------------

    enum class CorLinha { Preto, Verde, Azul };
    // The text colour of a row that is not selected.
    static CorLinha Cor(const QVariant& pedidos, const QVariant& expedidos,
                        const QVariant& faturados, const QVariant& temItemLote);
    CorLinha CorDaLinha(int linha) const;

    // What the buttons offer for the current row.
    struct EstadoBotoes {
        bool fechamento = false;            // "&Fechamento" enabled
        bool liberarCarga = false;          // "&Liberar Carga" enabled (when visible)
        bool encerrar = false;              // "Encerrar &Romaneio" enabled
        bool desfazerEncerramento = false;  // the ending button reads "Desfazer Encerramento"
        bool detalhes = false;              // a load is current
    };
    EstadoBotoes EstadoDosBotoes() const;
    // The load has no order item still to ship.
    static bool RomaneioSemItemPendente(const QVariant& sequencialRomaneio);
    // The current load, or its master, has a truck weighing.
    bool possuiPesagemCadastrada() const;
    // The current load (a master) or its master has a maximum-load release for its weighing.
    bool possuiLiberacaoCargaMaxima() const;

    // --- the windows the list opens --------------------------------------------------------------

    // The list holds no window: the module's assembly (modulo/Montagem.h) gives it the windows it
    // opens, each shown through the interaction. One not given refuses what it would allow.
    struct Janelas {
        // The shipment login (TF_ExpedicaoLogin) over `parent`: true when the typed user and
        // password matched.
        std::function<bool(QWidget* parent)> senhaExpedicao;
        // The truck plate (TF_ExpedicaoPlaca) of the load, the plate of its current weighing
        // typed in when it has one: the weighing found, nothing when the truck was not weighed.
        std::function<std::optional<QVariant>(QWidget* parent, double sequencialRomaneio,
                                              const std::optional<QString>& placa)>
            pesagemCaminhao;
        // The registry consultation of the load's customers (ConsultaSefazLiberaRomaneio): true
        // when the load may ship.
        std::function<bool(double sequencialRomaneio, QWidget* parent)> consultaSefaz;
        // The detail window (TF_ExpedicaoNovoDetalhe) of the current load, modal over `parent`;
        // it reads the list as its context while it is open.
        std::function<void(ContextoExpedicao& contexto, QWidget* parent)> detalhe;
        // Closing and reopening (approval login, header window, closed-load search) and the
        // release above capacity (password, justification).
        FechamentoRomaneio::Janelas fechamento;
        LiberacaoCarga::Janelas liberacao;
    };
    Janelas janelas;

    // --- opening the detail of a load ------------------------------------------------------------

    // PossuiBalancaParametrizada: false, after the warning, when the station has no scale.
    bool PossuiBalancaParametrizada() const;
    // The checks of "&Detalhes", in order, each showing its message and stopping.
    bool VerificaLiberadoParaExpedir() const;
    bool VerificaParametrosProducao() const;
    bool VerificaSenhaExpedicao(QWidget* parent) const;
    bool VerificaPesagemCaminhao(QWidget* parent);
    bool VerificaConsultaSefaz(QWidget* parent) const;
    // Every check above; true when the detail may open.
    bool VerificaAberturaDetalhe(QWidget* parent);
    // The load's log row, written the first time its detail opens.
    void RegistraInicioExpedicao() const;
    // b_contarClick: the checks, the log row, the detail window, then the list reopened where
    // it was. True when the detail was reached.
    bool b_contarClick(QWidget* parent);

    // Items of a truck weighing with their weight difference (Q_ValidaItem).
    struct ItemPesagem {
        double pesoSaida = 0;
        double pesoEntrada = 0;
        QString justificativa;
        double diferenca = 0;
        bool divergente = false;
    };
    QList<ItemPesagem> Q_ValidaItem(const QVariant& idPesagem) const;

    // b_imprimirClick's selection: the load numbers of the selected rows, in list order, into
    // clausula_in. False, after the message, when no row is selected.
    bool SelecionaRelatorio(const QList<int>& linhasSelecionadas);

    // --- ContextoExpedicao -----------------------------------------------------------------------
    QVariant romaneio(const QString& coluna) const override;
    QVariant parametroVenda(const QString& coluna) const override;
    QVariant parametroBalanca(const QString& coluna) const override;
    QVariant empresa(const QString& coluna) const override;
    QVariant configuracao(const QString& nome) const override;

private:
    std::unique_ptr<DataSetEdicao> romaneios_;
};

}  // namespace expedicao
