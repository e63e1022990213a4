#pragma once

// The shipment detail window: the orders of one load, the items of the current order and the
// reading area. Thin: every control calls the detail state (SessaoDetalhe) and shows its `tela`.

#include <QStyledItemDelegate>
#include <memory>

#include "detail/SessaoDetalhe.h"
#include "framework/BaseWindows.h"
#include "loads/janelas/MensagemExpedicao.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;

namespace expedicao {

class LeituraCodigo;
struct ResultadoLeitura;
class CapturaPeso;
class LeitorCodigo;

// Draws a grid row in the colour the state gives it (white text on a selected cell of the
// focused grid; the info background for composition items).
class DelegadoCorDetalhe : public QStyledItemDelegate {
public:
    enum class Grade { Pedidos, Itens, Composicao };
    DelegadoCorDetalhe(SessaoDetalhe* sessao, Grade grade, QObject* parent);
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    SessaoDetalhe* sessao_;
    Grade grade_;
};

class TF_ExpedicaoNovoDetalhe : public TF_Single_Form, public FonteMensagemExpedicao {
    Q_OBJECT
public:
    explicit TF_ExpedicaoNovoDetalhe(ContextoExpedicao* contexto, QWidget* parent = nullptr);
    ~TF_ExpedicaoNovoDetalhe() override;

    SessaoDetalhe* Sessao() const { return sessao_; }
    LeituraCodigo* Leitura() const { return leitura_.get(); }
    // The scale and the readers of the station.
    CapturaPeso* Captura() const { return captura_; }
    LeitorCodigo* Leitor() const { return leitor_; }

    // Copies the state's `tela` onto the controls.
    void AplicaTela();

    // Toolbar buttons (and popup entries).
    QAction* b_detalhe = nullptr;
    QAction* SpeedButton1 = nullptr;
    QAction* b_impressora = nullptr;
    QAction* B_EstoqueFisico = nullptr;
    QAction* B_Manual = nullptr;
    QAction* B_Encerra = nullptr;
    QAction* B_Processo = nullptr;
    QAction* btnPalletsGanchos = nullptr;
    QAction* btnEtiquetaCliente = nullptr;
    QPushButton* B_Porta_Balanca = nullptr;
    QPushButton* B_Porta = nullptr;
    QPushButton* B_Paralisacao = nullptr;
    QPushButton* B_UltimaEtiqueta = nullptr;

    QLabel* LabelRomaneio = nullptr;
    QLabel* LabelRegiao = nullptr;
    QLabel* LabelPlaca = nullptr;
    QGroupBox* GrupoModoEmbarque = nullptr;
    QRadioButton* rbEmbarqueLeitor = nullptr;
    QRadioButton* rbEmbarqueBalanca = nullptr;
    QCheckBox* cbLeituraDePallets = nullptr;
    QCheckBox* cbImprimeEtqAut = nullptr;
    QCheckBox* cbPesaAutomatico = nullptr;
    QCheckBox* cbImprimeEtiquetaCliente = nullptr;
    QComboBox* DBLookupLinhaProducao = nullptr;
    QLabel* LabelLinha = nullptr;
    QComboBox* cmbBalanca = nullptr;
    QFrame* PanelCodBarra = nullptr;
    QLabel* LabelCodBarra = nullptr;
    QLineEdit* EditCodBarra = nullptr;
    QFrame* panel_rastreabilidade = nullptr;
    QCheckBox* CheckBoxManual = nullptr;
    QCheckBox* CheckBox_LerEtiqueta = nullptr;
    QLineEdit* Edit_Carcaca = nullptr;
    QLabel* pnlEstorno = nullptr;
    QLabel* pnlEtiquetaExpedida = nullptr;
    QTimer* TimerEtiquetaLida = nullptr;
    QFrame* pnlContador = nullptr;
    QLabel* txtContador = nullptr;
    QPushButton* btnContador = nullptr;
    QLabel* LabelProduto = nullptr;

    QFrame* AreaPesagem = nullptr;
    QLineEdit* EditLote = nullptr;
    QDateEdit* EditDataProducao = nullptr;
    QDoubleSpinBox* EditTara = nullptr;
    QDoubleSpinBox* EditPecas = nullptr;
    QLabel* LabelPesoBruto = nullptr;
    QLabel* LabelPesoTara = nullptr;
    QLabel* LabelPesoLiquido = nullptr;
    QPushButton* B_Confirma = nullptr;
    QPushButton* B_Desativa = nullptr;
    QCheckBox* chktarafixa = nullptr;
    QLabel* LampadaConfirmacao = nullptr;  // on while a weight waits for confirmation
    QLabel* LabelPesoConfirmado = nullptr;
    // Devices: the weight captions, the "Pesagem Desativada" notice and the scale-file switch.
    QLabel* LegendaPesoBruto = nullptr;
    QLabel* LegendaPesoTara = nullptr;
    QLabel* LegendaPesoLiquido = nullptr;
    QLabel* label_pesagem_desativada = nullptr;
    QCheckBox* b_Liga = nullptr;

    QGroupBox* GrupoPedidos = nullptr;
    QTableView* DBGrid2 = nullptr;
    QGroupBox* GrupoItens = nullptr;
    QTableView* DBGrid1 = nullptr;
    QGroupBox* GrupoComposicao = nullptr;
    QTableView* DBGrid3 = nullptr;

    QGroupBox* GrupoTotalPedido = nullptr;
    QLabel* LabelPedidoUnidades = nullptr;
    QLabel* LabelPedidoExpedidoUnidades = nullptr;
    QLabel* LabelPedidoPeso = nullptr;
    QGroupBox* GrupoTotalRomaneio = nullptr;
    QLabel* LabelRomaneioUnidades = nullptr;
    QLabel* LabelRomaneioLiquido = nullptr;
    QLabel* LabelRomaneioBruto = nullptr;
    QLabel* LabelCarregado = nullptr;
    QGroupBox* GrupoPlaca = nullptr;
    QLabel* LabelCapacidade = nullptr;
    QLabel* LabelCarregadoVeiculo = nullptr;
    QLabel* LabelRestanteVeiculo = nullptr;
    QFrame* PainelLiberacao = nullptr;
    QPushButton* B_Liberacao = nullptr;
    QFrame* PainelArquivo = nullptr;

    // --- code reading: the code field, the manual entry, the message window's status bars ----
    // Empties the code field 620 ms after the first key when the user may not type codes.
    QTimer* TimerLeitorUSB = nullptr;
    void EditCodBarraExit();
    void MostraLeitura(const ResultadoLeitura& r);
    void FocoCampoCodigo();
    void EditCodBarraKeyPress();
    std::optional<DadosLeitura> DadosProdutoLeitura(const QString& codigo) override;
    void AbrirDetalheEtiqueta(QWidget* pai) override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool TeclaEnter(QWidget* w) override;

private:
    void montar();
    void montarLeitura();
    void AplicaTelaLeitura();
    void AtualizaTotais();
    void TeclaDetalhe(QKeyEvent* e, bool& tratada);
    // Devices: scale, readers and weighing controls wired to their logic, and shown.
    void ConectaDispositivos();
    void AplicaPesagem();

    SessaoDetalhe* sessao_;
    std::unique_ptr<LeituraCodigo> leitura_;
    ModeloDataSet* modeloPedidos_ = nullptr;
    ModeloDataSet* modeloItens_ = nullptr;
    ModeloDataSet* modeloComposicao_ = nullptr;
    bool aplicando_ = false;
    CapturaPeso* captura_ = nullptr;
    LeitorCodigo* leitor_ = nullptr;
};

}  // namespace expedicao
