#pragma once

// The load header window ("Detalhes Romaneio"), where a load is closed: the seal, truck and
// transport data of the load list's current row, edited in place (AlteraRegistro on the list's
// Q_Romaneio) and saved by "&Grava" through the record editor: the load's validation just before
// the post, the write-back and the shipment webhook inside one transaction. Every decision is
// CabecalhoRomaneio's; the window shows its state and runs its leave steps.
//
// Keyboard first: the date has the focus first; F3 in a lookup field runs its search button;
// Enter moves to the next control. A leave step that refuses keeps the focus in its field.

#include <QVariant>
#include <memory>

#include "framework/RecordEditor.h"
#include "loads/CabecalhoRomaneio.h"
#include "loads/CertificadosRomaneio.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;

namespace expedicao {

class DelegadoCertificado;
class ModeloDataSet;

class TF_ExpedicaoNovoRomaneioDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_ExpedicaoNovoRomaneioDetalhe(QWidget* parent = nullptr);
    ~TF_ExpedicaoNovoRomaneioDetalhe() override;

    // The user who approved the closing (the database user when empty); set before showing.
    QString usuario;

    CabecalhoRomaneio* Cabecalho() const { return cabecalho_.get(); }

    QTabWidget* PageControl = nullptr;
    QWidget* TabCarga = nullptr;
    QWidget* TabCertificado = nullptr;

    QLineEdit* DBDateEdit1 = nullptr;  // DATA
    QLineEdit* DBDateEdit2 = nullptr;  // DATA_SAIDA
    QLineEdit* DBEdit2 = nullptr;      // SEQUENCIAL_TRANSPORTADORA
    QToolButton* b_transportadora = nullptr;
    QLineEdit* edt_veiculo = nullptr;  // CODIGO_VEICULO
    QToolButton* b_veiculo = nullptr;
    QLineEdit* dbEdtPlaca = nullptr;  // PLACA_VEICULO
    QComboBox* cmbUF = nullptr;       // UF_PLACA
    QToolButton* SpeedButton1 = nullptr;
    QLineEdit* DBEdit10 = nullptr;             // MARCA_VEICULO
    QLineEdit* DBEdit13 = nullptr;             // PLACA_CARRETA
    QLineEdit* DBEdit14 = nullptr;             // PLACA_CARRETA2
    QRadioButton* radioTerceiros = nullptr;    // TIPO_TRANSPORTE 'TE'
    QRadioButton* radioProprio = nullptr;      // TIPO_TRANSPORTE 'PR'
    QComboBox* dblkModalidadeFrete = nullptr;  // CODIGO_MODALIDADE_FRETE
    QLineEdit* DBEdit5 = nullptr;              // CODIGO_MOTORISTA
    QToolButton* b_motorista = nullptr;
    QLineEdit* DBEditEntregador = nullptr;  // CODIGO_ENTREGADOR
    QToolButton* b_entregador = nullptr;
    QLineEdit* DBE_Entregador2 = nullptr;  // CODIGO_ENTREGADOR2
    QToolButton* b_entregador2 = nullptr;
    QLineEdit* DBEdit6 = nullptr;        // NUMERO_LACRE
    QLineEdit* cxDBTimeEdit1 = nullptr;  // HORARIO_LACRE (hh:mm)
    QLineEdit* DBEdit3 = nullptr;        // NUMERO_CERTIFICADO
    QLineEdit* DBEdit4 = nullptr;        // QUANTIDADE_GANCHO
    QLineEdit* DBEdit7 = nullptr;        // QUANTIDADE_PALLET
    QLineEdit* DBEdit11 = nullptr;       // NUMERO_CONTAINER
    QLineEdit* DBEdit12 = nullptr;       // NUMERO_LACRE_AGENCIA
    QLineEdit* dbEdtLacreNavio = nullptr;
    QLineEdit* dbEdtLacreInsp = nullptr;
    QLineEdit* DBEditCarregamento = nullptr;
    QLineEdit* DBEdit1 = nullptr;  // CODIGO_SETOR_ENTREGA
    QToolButton* b_setor_entrega = nullptr;
    QLineEdit* DBEdit8 = nullptr;  // ID_PESAGEM
    QToolButton* btn_pesagem = nullptr;
    QLineEdit* edtPedidoCTe = nullptr;  // ID_CTE_PEDIDO
    QToolButton* btnPesquisaPedidoCTe = nullptr;
    QLineEdit* DBEdit15 = nullptr;  // SELO_FISCAL_NUMERO
    QLineEdit* DBEdit16 = nullptr;  // SELO_FISCAL_SERIE
    QLineEdit* DBEdit17 = nullptr;  // SELO_FISCAL_DIGITO

    QTableView* GradePedidos = nullptr;
    QLabel* L_QuantidadePedidos = nullptr;
    QTableView* GradeCertificado = nullptr;
    QAction* btn_Adiciona = nullptr;
    QAction* btn_excluir = nullptr;

    DataSetEdicao* Q_Pedido() const { return pedidos_; }
    DataSetEdicao* Q_Certificado() const { return certificados_->dados(); }

    // The search buttons: the global search dialogs, the chosen code into the field and its leave
    // step run.
    void PesquisaTransportadora();
    void PesquisaVeiculo();
    void PesquisaUF();
    void PesquisaMotorista();
    void PesquisaEntregador(int qual);
    void PesquisaSetorEntrega();
    void PesquisaPesagem();
    void PesquisaPedidoCTe();

    // The certificates grid ("&Adiciona"/Insert, "&Exclui"/Ctrl+Del): a new row with its cell
    // open for typing; the current row deleted. Each change is written at once
    // (CertificadosRomaneio).
    void AdicionaCertificado();
    void ExcluiCertificado();

protected:
    void FormShow() override;
    bool ValidaRegistro() override;
    void OnCommit(bool exclusao) override;
    // The edit was thrown away: so are the texts typed into the dates, and the fields show the
    // record as it was.
    void OnCancel() override;
    void DepoisDeGravar() override;
    bool TeclaEnter(QWidget* w) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    QWidget* campoLookup(QLineEdit*& campo, QToolButton*& botao, QLineEdit* nome,
                         const char* nomeCampo, const char* nomeBotao, const QString& colunaNome,
                         const QString& coluna, std::function<bool()> saida,
                         std::function<void()> pesquisa);
    void mostrarEstado();
    // The grid's current cell on the data set's current row; with editar, its editor opened.
    void focarCertificado(bool editar);
    // The header panel's height for the fields shown.
    void ajustarAltura();
    void fecharEditorCertificado();
    void lerControles();
    void definirColuna(const QString& coluna, const QVariant& valor);
    QLineEdit* campoDe(CampoRomaneio campo) const;
    // Runs a search dialog and, with a row chosen, stores its value in the field's column and
    // runs the field's leave step.
    void escolher(QLineEdit* campo, const QString& coluna, const std::optional<QVariant>& valor,
                  const std::function<bool()>& saida);

    std::unique_ptr<CabecalhoRomaneio> cabecalho_;
    DataSetEdicao* pedidos_ = nullptr;
    CertificadosRomaneio* certificados_ = nullptr;
    ModeloDataSet* modeloPedidos_ = nullptr;
    ModeloDataSet* modeloCertificados_ = nullptr;
    DelegadoCertificado* delegadoCertificado_ = nullptr;
    QWidget* painelCabecalho_ = nullptr;
    QWidget* painelContainer_ = nullptr;
    QWidget* painelLacresNavio_ = nullptr;
    QWidget* painelSelo_ = nullptr;
    QWidget* painelCTe_ = nullptr;
    QLabel* L_Carregamento = nullptr;
    bool mostrando_ = false;
};

}  // namespace expedicao
