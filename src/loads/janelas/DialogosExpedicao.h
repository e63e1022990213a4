#pragma once

// The small dialogs of the shipping windows: the justification of a load released above the
// vehicle's capacity, the plate entry with its truck weighing, the bookings of an order item,
// the shipped volumes of a load and the stoppage of a shipment. Keyboard first.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

#include "framework/BaseWindows.h"

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStandardItemModel;
class QTableView;

namespace expedicao {

// --- release above the vehicle's capacity ------------------------------------------------------

// The vehicle of a load's truck weighing and what its loads carry (`Q_DadosVeiculo`). Always for
// the master load (the load itself when it has none): its weighing, the fleet vehicle with the
// weighing's plate, and the booked weight of the master's orders and of its sub-loads' orders.
struct DadosVeiculo {
    bool encontrado = false;      // the load exists
    QVariant sequencialRomaneio;  // the master load
    QVariant idPesagem;           // null when the master has no weighing
    QString numeroPlaca;          // the vehicle's plate; empty when no vehicle has it
    double taraKg = 0;
    double capacidadeCarga = 0;
    double carregadoCarga = 0;
    double restanteCarga = 0;
};
DadosVeiculo LeDadosVeiculo(double sequencialRomaneio);

// The release row being inserted, as the caller prepared it (its code, the load's description,
// the verified user, the server's time).
struct RegistroLiberacaoCarga {
    qint64 idLogPermissaoCargaExp = 0;
    QString descricaoRomaneio;
    QString usuario;
    QDateTime dataLiberacao;
};

// The reason for releasing a load above its vehicle's capacity. "&Confirmar" refuses a reason of
// fewer than 20 characters (blanks around it do not count); otherwise it inserts the release row
// of vorta_ven.log_permissao_carga_exp (the load and weighing of the vehicle data, the reason)
// and closes with OK. The insert runs on the module's connection: inside the caller's
// transaction when one is open, otherwise committed at once. The caller owns the checks before
// (password, permission), the row's header values and what follows (list flag, mail).
// "&Sair" (Esc) closes with Cancel.
class TF_ExpedicaoNovoJustificativaLiberacaoCarga : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ExpedicaoNovoJustificativaLiberacaoCarga(QWidget* parent = nullptr);

    static constexpr int kMinimoCaracteresMotivo = 20;

    // Reads the vehicle data of the load and shows the row and the data.
    void Abrir(double sequencialRomaneio, const RegistroLiberacaoCarga& registro);
    // "&Confirmar".
    void Confirmar();
    QString Motivo() const;

    DadosVeiculo Q_DadosVeiculo;
    RegistroLiberacaoCarga Registro;

    QLabel* LabelCodigo;
    QLabel* LabelRomaneio;
    QLabel* LabelUsuario;
    QLabel* LabelData;
    QPlainTextEdit* mmMotivo;
    QLabel* LabelPlaca;
    QLabel* LabelTara;
    QLabel* LabelCapacidade;
    QLabel* LabelCarregado;
    QLabel* LabelRestante;
    QAction* BtnConfirmar;
};

// --- plate entry --------------------------------------------------------------------------------

// The truck weighing that a load may use for a plate: a tare-only weighing (no gross weight), not
// cancelled, created in the last three days, with a tare, whose plate is LIKE the typed plate
// (a bound value), used by no load or by this one; the oldest first (then the highest id).
std::optional<qint64> BuscaPesagemPlaca(const QString& placa, double sequencialRomaneio);

// "&OK" and Enter in the plate confirm; "&Cancela" and Esc close with Cancel.
class TF_ExpedicaoPlaca : public TFilter {
    Q_OBJECT
public:
    explicit TF_ExpedicaoPlaca(QWidget* parent = nullptr);

    // Set by the caller: the load the weighing is for.
    double sequencial_romaneio = 0;
    // After the dialog: OK with a plate whose weighing was found.
    bool pesagem_ok = false;
    QVariant id_pesagem;

    // The typed plate: three letters, a blank, a digit, a letter or digit, two digits.
    QString Placa() const;
    // OK (Enter): looks the weighing up and closes.
    void Confirmar();

    QLabel* Label1;
    QLineEdit* EditPlaca;

    void done(int resultado) override;

protected:
    void B_OKClick() override;
    bool TeclaEnter(QWidget* w) override;
};

// --- bookings of an order item ------------------------------------------------------------------

struct TotaisItensExpedidos {
    double quantidadeTotal = 0;
    double pesoTotal = 0;
    double pesoMedio = 0;  // 0 when nothing was booked
    double quantidadeRestante = 0;
    double pesoRestante = 0;
};
// The totals of an item's bookings and what remains of it (`restante` is in the item's unit:
// weight unless the unit type is 'U').
TotaisItensExpedidos CalculaTotaisItens(double quantidadeTotal, double pesoTotal,
                                        const QString& tipoUnidadeMedida, double restante);

class TF_ExpedicaoNovoDetalheItens : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_ExpedicaoNovoDetalheItens(QWidget* parent = nullptr);

    // The detail window's current item: its id, product ("code - description"), unit type and
    // remaining amount.
    void Abrir(double sequencialItemPedido, const QString& codigoDescricaoProduto,
               const QString& tipoUnidadeMedida, double restante);

    TotaisItensExpedidos Totais;

    QLabel* LabelProduto;
    QTableView* Grid;
    QStandardItemModel* Modelo;
    QLabel* LabelQuantidadeTotal;
    QLabel* LabelPesoTotal;
    QLabel* LabelPesoMedio;
    QLabel* LabelQuantidadeRestante;
    QLabel* LabelPesoRestante;
};

// --- shipped volumes ----------------------------------------------------------------------------

class TF_Expedidos : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Expedidos(QWidget* parent = nullptr);

    double vSequencialRomaneio = 0;
    // Reads the bookings of the load's orders by volume kind.
    void Abrir();

    double TotalExpedido = 0;
    QTableView* Grid;
    QStandardItemModel* Modelo;
    QLabel* LabelTotal;
};

// --- stoppage of a shipment ---------------------------------------------------------------------

// A single form, not a record editor: its caller hands it only the order, and "&Grava" inserts
// one row of its own and closes; there is no caller's record to edit, keep or ask about.
class TF_ExpedicaoParalisacao : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ExpedicaoParalisacao(QWidget* parent = nullptr);

    double vSequencialPedido = 0;
    // Reads the order's load, the server's date and the user (`Q_Paralisacao`).
    void Abrir();
    // The leave step of the reason field: shows the reason's description.
    void SaiMotivo();
    // F3: the reason search, then the leave step.
    void PesquisaMotivo();
    // F4: the stoppage-reason register over the dialog.
    void AbrirMotivos();
    // "&Grava": inserts the stoppage and closes.
    void Grava();

    QVariant SequencialRomaneio;
    QDateTime Data;
    QString Usuario;

    QLabel* LabelRomaneio;
    QLabel* LabelPedido;
    QLabel* LabelData;
    QLabel* LabelUsuario;
    QLineEdit* NumEdit1;
    QLabel* LabelDescricaoMotivo;
    QAction* BtnGrava;
    QAction* BtnFecha;  // the form's closing button (Esc)

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    // Enter in the reason field runs its leave step and keeps the focus there.
    bool TeclaEnter(QWidget* w) override;
};

}  // namespace expedicao
