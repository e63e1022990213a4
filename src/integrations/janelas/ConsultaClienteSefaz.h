#pragma once

// The registry check of the customers of a load before its counting starts: every company
// customer of the orders that ask for it is judged by TF_SEFAZ, the outcome is written to the
// order, the customer's occurrences and, for a registration that is not enabled, to the customer
// block history, and shown as a table.

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/BaseWindows.h"
#include "integrations/Sefaz.h"

class QAction;
class QEventLoop;
class QLabel;
class QProgressBar;
class QTextEdit;

namespace expedicao {

// What the window decides, without widgets. The window binds the callbacks to its label,
// progress bar and result box.
//
// The walk runs on the event loop: the customers that need the registry are consulted a few at a
// time (kConsultasSimultaneas, one request per CNPJ and UF of the load), and each order is
// written when its customer's reply arrives, in a short transaction of its own on the module's
// connection. Nothing waits for a reply while a transaction is open, so the caller must not hold
// one either. Lines reach the table in the orders' sequence; the progress bar counts the orders
// done.
class ConsultaClienteSefaz {
    Q_DECLARE_TR_FUNCTIONS(TF_ExpedicaoNovoConsultaClienteSefaz)
public:
    enum class Cor { Padrao, Verde, Vermelho };
    struct Linha {
        QString texto;
        Cor cor;
    };

    // Requests in flight at a time: a service that does not answer costs one time-out per round.
    static constexpr int kConsultasSimultaneas = 4;

    ConsultaClienteSefaz();
    ~ConsultaClienteSefaz();
    ConsultaClienteSefaz(const ConsultaClienteSefaz&) = delete;
    ConsultaClienteSefaz& operator=(const ConsultaClienteSefaz&) = delete;

    double romaneioConsulta = 0;
    bool bloqueado = false;     // at least one customer is blocked
    int qtdeNaoConsultado = 0;  // orders whose customer could not be consulted
    QString sMsg;               // codes of the blocked customers, separated by carriage returns

    QList<Linha> linhas;  // the result box, line by line

    std::function<void(const QString&)> aoRotulo;
    std::function<void(int maximo)> aoIniciarProgresso;
    std::function<void()> aoAvancarProgresso;  // one more order done
    std::function<void(const Linha&)> aoAdicionarLinha;
    std::function<void()> aoConcluir;  // the walk is over: the outcome above is final

    TF_SEFAZ& sefaz() { return *sefaz_; }

    // The sum over the load's orders of their category's consultation flag (1 when not set).
    double ExistePedidoParaConsulta(double romaneio) const;

    // Starts the walk of a load and returns; ignored while a walk runs. A load with nothing to
    // consult, or whose customers need no request, may be over before it returns.
    void iniciarConsulta(double romaneio);
    bool consultando() const { return consultando_; }
    // Ends a running walk at once: the consultations in flight are abandoned and, with those not
    // started, count as not consulted (written and shown as such).
    void cancelar();
    // Waits for a running walk to end, on a local event loop that ignores the operator's input.
    void aguardarConclusao();

    // The whole walk of a load, waiting for it.
    void ConsultaPedidosRomaneio(double romaneio);
    void executaConsultaSefaz() { ConsultaPedidosRomaneio(romaneioConsulta); }

    // The latest block row's TIPO of a customer; "N" without any.
    static QString SituacaoBloqueioCliente(double codigoCliente);

    // Release of a load with orders not consulted: the operator's permission, then a login.
    // False when either is refused; the refusal is the only message shown.
    static bool validarPedidosSemConsulta();

    void limparResultado() { linhas.clear(); }

private:
    struct Pedido {
        double pedido = 0;
        double cliente = 0;
        QString cgc;
        QString uf;
        QString tipoPessoa;
        QString prefixo;                // the row's order and customer cells
        std::optional<Linha> linha;     // set when the order is done
        bool clienteBloqueado = false;  // its customer goes to sMsg
    };
    // One CNPJ and UF to ask the registry, and the orders waiting for it.
    struct Cliente {
        QString cgc;
        QString uf;
        QList<int> pedidos;
        std::unique_ptr<ConsultaCadastro> consulta;
        bool iniciada = false;
    };

    void iniciarProximas();
    void consultaConcluida(int cliente);
    // Judges and writes one order whose customer's verdict is known.
    void registrarPedido(int pedido, int veredito, const QString& xml);
    void concluirPedido(int pedido, const QString& texto, Cor cor, bool clienteBloqueado = false);
    void verificarFim();

    void AdicionaLinhaResultado(const QString& texto, Cor cor);
    void RegistraOcorrenciaCliente(double codigoCliente, const QString& cnpj, const QString& xml,
                                   const QString& historico);
    void BloqueiaClienteSefaz(double codigoCliente);
    void AtualizaSituacaoSefazPedido(double pedido, const QString& situacao);
    void adicionarBloqueado(double codigoCliente);

    std::unique_ptr<TF_SEFAZ> sefaz_;
    QList<Pedido> pedidos_;
    std::vector<Cliente> clientes_;  // declared after sefaz_: abandoned before its network
    int proximoCliente_ = 0;         // the next customer to consult
    int emAndamento_ = 0;            // consultations in flight
    int proximaLinha_ = 0;           // the next order whose line goes to the table
    bool consultando_ = false;
    bool cancelado_ = false;
    QEventLoop* espera_ = nullptr;
};

// The consultation window, caption "Consulta Cliente Sefaz". It stays responsive while the
// customers are consulted: "&Cancelar" stops the walk and leaves the table to read; closing the
// window during the walk stops it too.
class TF_ExpedicaoNovoConsultaClienteSefaz : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(QWidget* parent = nullptr);
    ~TF_ExpedicaoNovoConsultaClienteSefaz() override;

    QLabel* lblConsultandoRomaneio;
    QProgressBar* barraProgressoConsulta;
    QTextEdit* redtResultado;
    QAction* B_Cancelar;  // enabled while the walk runs

    ConsultaClienteSefaz& logica() { return logica_; }

    // Consults the customers of a load: shows the window modally when the load has orders to
    // consult (the consultation starts as soon as it is shown), otherwise leaves the outcome
    // clear. The outcome is final when it returns.
    void gerenciaConsultaClienteSefaz(double romaneio);
    // Starts the walk, once per showing.
    void executaConsultaSefaz();

    bool bloqueado() const { return logica_.bloqueado; }
    int qtdeNaoConsultado() const { return logica_.qtdeNaoConsultado; }
    const QString& sMsg() const { return logica_.sMsg; }
    bool validarPedidosSemConsulta() { return ConsultaClienteSefaz::validarPedidosSemConsulta(); }

    void done(int resultado) override;

protected:
    // Each showing clears the result box and, the first time, starts the consultation.
    void FormShow() override;
    void changeEvent(QEvent* e) override;

private:
    void retranslateUi();
    void adicionarLinha(const ConsultaClienteSefaz::Linha& linha);

    ConsultaClienteSefaz logica_;
    bool consultou_ = false;
};

// What the load list runs before the counting of a load with orders: the consultation of its
// customers, the refusal of a load with blocked customers ("OPERAÇÃO NÃO PERMITIDA! ...") and,
// when orders could not be consulted, the question whether to release the load, followed by the
// permission and login check. True when the counting may go on.
bool ConsultaSefazLiberaRomaneio(double romaneio, QWidget* parent = nullptr);

}  // namespace expedicao
