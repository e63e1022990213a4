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

#include "framework/BaseWindows.h"
#include "integrations/Sefaz.h"

class QLabel;
class QProgressBar;
class QTextEdit;

namespace expedicao {

// What the window decides, without widgets. The window binds the callbacks to its label,
// progress bar and result box.
class ConsultaClienteSefaz {
    Q_DECLARE_TR_FUNCTIONS(TF_ExpedicaoNovoConsultaClienteSefaz)
public:
    enum class Cor { Padrao, Verde, Vermelho };
    struct Linha {
        QString texto;
        Cor cor;
    };

    ConsultaClienteSefaz();
    ~ConsultaClienteSefaz();

    double romaneioConsulta = 0;
    bool bloqueado = false;     // at least one customer is blocked
    int qtdeNaoConsultado = 0;  // orders whose customer could not be consulted
    QString sMsg;               // codes of the blocked customers, separated by carriage returns

    QList<Linha> linhas;  // the result box, line by line

    std::function<void(const QString&)> aoRotulo;
    std::function<void(int maximo)> aoIniciarProgresso;
    std::function<void()> aoAvancarProgresso;
    std::function<void(const Linha&)> aoAdicionarLinha;

    TF_SEFAZ& sefaz() { return *sefaz_; }

    // The sum over the load's orders of their category's consultation flag (1 when not set).
    double ExistePedidoParaConsulta(double romaneio) const;
    void ConsultaPedidosRomaneio(double romaneio);
    void executaConsultaSefaz() { ConsultaPedidosRomaneio(romaneioConsulta); }

    // The latest block row's TIPO of a customer; "N" without any.
    static QString SituacaoBloqueioCliente(double codigoCliente);

    // Release of a load with orders not consulted: the operator's permission, then a login.
    // False when either is refused; the refusal is the only message shown.
    static bool validarPedidosSemConsulta();

    void limparResultado() { linhas.clear(); }

private:
    void AdicionaLinhaResultado(const QString& texto, Cor cor);
    void RegistraOcorrenciaCliente(double codigoCliente, const QString& cnpj, const QString& xml,
                                   const QString& historico);
    void BloqueiaClienteSefaz(double codigoCliente);
    void AtualizaSituacaoSefazPedido(double pedido, const QString& situacao);
    void adicionarBloqueado(double codigoCliente);

    std::unique_ptr<TF_SEFAZ> sefaz_;
};

// The consultation window, caption "Consulta Cliente Sefaz".
class TF_ExpedicaoNovoConsultaClienteSefaz : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(QWidget* parent = nullptr);
    ~TF_ExpedicaoNovoConsultaClienteSefaz() override;

    QLabel* lblConsultandoRomaneio;
    QProgressBar* barraProgressoConsulta;
    QTextEdit* redtResultado;

    ConsultaClienteSefaz& logica() { return logica_; }

    // Consults the customers of a load: shows the window modally when the load has orders to
    // consult (the consultation runs as soon as it is shown), otherwise leaves the outcome clear.
    void gerenciaConsultaClienteSefaz(double romaneio);
    void executaConsultaSefaz();

    bool bloqueado() const { return logica_.bloqueado; }
    int qtdeNaoConsultado() const { return logica_.qtdeNaoConsultado; }
    const QString& sMsg() const { return logica_.sMsg; }
    bool validarPedidosSemConsulta() { return ConsultaClienteSefaz::validarPedidosSemConsulta(); }

    void reject() override;

protected:
    // Each showing clears the result box and, the first time, starts the consultation.
    void FormShow() override;
    void changeEvent(QEvent* e) override;

private:
    void retranslateUi();
    void adicionarLinha(const ConsultaClienteSefaz::Linha& linha);

    ConsultaClienteSefaz logica_;
    bool consultou_ = false;
    bool consultando_ = false;
};

// What the load list runs before the counting of a load with orders: the consultation of its
// customers, the refusal of a load with blocked customers ("OPERAÇÃO NÃO PERMITIDA! ...") and,
// when orders could not be consulted, the question whether to release the load, followed by the
// permission and login check. True when the counting may go on.
bool ConsultaSefazLiberaRomaneio(double romaneio, QWidget* parent = nullptr);

}  // namespace expedicao
