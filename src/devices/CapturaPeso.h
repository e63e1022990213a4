#pragma once

// The scale side of the detail window: the station's scales and the one chosen, the frames that
// arrive from its serial port or network connection, the weighing routines that decide whether a
// weight is stable and belongs to a new weighing, the confirmation lamp and button, the polled
// scale file and the weighing on/off switch. Holds no widgets and knows nothing of the detail's
// session: it reads the window's state through `EntradaPesagem` and reports through its signals
// (src/detail/LigacaoDispositivos wires both to the session). The window shows `visor` after each
// change.
//
// Errors: a frame or scale file that cannot be read changes nothing (see the routines). Anything
// else, a database error of the confirmation above all, leaves the call for the guard of the event
// that brought the weight (the port's packet, the file poller's timer): it is never reported as a
// scale fault nor swallowed.

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

#include "devices/Balanca.h"
#include "devices/ProtocoloBalanca.h"

class QSerialPort;
class QTcpSocket;
class QTimer;

namespace expedicao {

class DataSetEdicao;
class DeteccaoPortaBalanca;
class PacoteSerial;

// How often the scale file is read, and how long "Peso Confirmado!" stays.
inline constexpr int kIntervaloArquivoBalancaMs = 500;
inline constexpr int kPesoConfirmadoMs = 5000;

// The weighing figures and controls of the window.
struct VisorPesagem {
    QString legendaBruto;
    QString legendaTara;
    QString legendaLiquido;
    QString bruto;              // gross weight shown
    QString tara;               // tare shown
    QString liquido;            // net weight shown
    bool ledConfirma = false;   // the confirmation lamp
    bool pesagemLigada = true;  // B_Desativa reads "Desativar - F6" (else "Ativar - F6")
    QString pesagemDesativada;  // label_pesagem_desativada
};

// What the weighing reads of the window's state. Each entry is read at the moment it is needed:
// the state changes in many places between two frames, and a copy would go stale. An entry left
// as it is reads as a station with nothing chosen (no product, no line, switches off).
struct EntradaPesagem {
    // The station's scale rows (the picker's dataset: indice, id_parametro_balanca_item,
    // descricao_balanca); opened here with the company and the station when it is closed.
    DataSetEdicao* balancas = nullptr;
    std::function<QVariant()> codigoEmpresa = [] { return QVariant(); };
    // A product is in the weighing area, and its weight limit (kg; the weight under which the
    // scale counts as empty).
    std::function<bool()> temProduto = [] { return false; };
    std::function<double()> limitePeso = [] { return 0.0; };
    std::function<double()> tara = [] { return 0.0; };
    std::function<bool()> linhaSelecionada = [] { return false; };  // a production line chosen
    std::function<bool()> estorno = [] { return false; };           // reversal: frames ignored
    std::function<bool()> pesaAutomatico = [] { return false; };    // confirm without the button
    std::function<bool()> modoBalanca = [] { return false; };       // scale loading mode
    std::function<QString()> produtoCodigo = [] { return QString(); };
    // The sales parameters: stabilisation switched off (the operator confirms what is shown),
    // and traceability labels in use (no weighing without a product read).
    std::function<bool()> semEstabilizacao = [] { return false; };
    std::function<bool()> etiquetaRastreabilidade = [] { return false; };
    // The load list's scale-file mode and the file it polls (empty: none).
    std::function<bool()> modoArquivoBalanca = [] { return false; };
    std::function<QString()> arquivoBalanca = [] { return QString(); };
    // The station row says the terminal has no scale port (TERMINAL_SEM_PORTA_SERIAL = 1).
    std::function<bool()> terminalSemBalanca = [] { return false; };
    std::function<QString()> metodo = [] { return QString(); };  // "METODO_C": product first
    std::function<bool()> confirmacaoHabilitada = [] { return false; };  // B_Confirma enabled
    // The box comes from the hanging rail (origin "T"): its weight is the scale's net weight.
    std::function<bool()> origemTrilho = [] { return false; };
    // The port settings dialog ("Porta") on the port, which it may change; given by the window
    // (TF_ConfiguracaoPorta). Unset: the port keeps its settings.
    std::function<void(QSerialPort& porta)> configuraPorta = [](QSerialPort&) {};
};

class CapturaPeso : public QObject {
    Q_OBJECT
public:
    explicit CapturaPeso(QObject* parent = nullptr);
    ~CapturaPeso() override;

    EntradaPesagem entrada;

    // --- state -------------------------------------------------------------------------------
    TParametrizacaoPeriferico parametroPeriferico;  // the chosen scale
    // The generic interpreter of the station (routine type "G"); it keeps its state between
    // frames and across a change of scale.
    ProtocoloGenerico generico;
    QList<QSerialPort*> FListaDeBalanca;  // one port per scale address of the station (owned)
    QSerialPort* ComPortBalanca = nullptr;
    PacoteSerial* ComDataPacketBalanca = nullptr;
    QTcpSocket* ssClientBalanca = nullptr;
    PacoteSerial* pacoteSocket = nullptr;  // frames of the network scale
    QTimer* TimerArquivoBalanca = nullptr;
    // Holds a frame of the generic routine that came within the scale's TempoEspera.
    QTimer* TimerEsperaBalanca = nullptr;
    QTimer* TmrPesoConfirmado = nullptr;

    bool pesagemAtiva = false;
    bool Nova_Pesagem = false;
    double nPeso1 = 1, nPeso2 = 2, nPeso3 = 3;
    int contadorLider = 0, contadorToledo = 0, contadorDigitron = 0, contadorArquivoBalanca = 0;
    int ligou = 0, habilita_botao = 0, contador = 0;
    QString numeroLote;  // the weighing area's lot field
    VisorPesagem visor;

    // What confirming a weighing books; true when it was booked. Unset: the station cannot
    // confirm weighings yet, which the operator is told. What it throws leaves the confirmation
    // as it is.
    std::function<bool()> ConfirmaPesagem;

    // --- the station's scales ---------------------------------------------------------------
    void CarregarListaBalancas();
    QSerialPort* PortaBalancaDoIndice(int indice) const;
    void ConectarBalanca(const TParametrizacaoPeriferico& parametro);
    void ConfigurarObjetoBalanca();
    // The scale of row `linha` of qryBalanca chosen in the picker.
    void cmbBalancaClick(int linha);
    // The picker: enabled only with more than one scale.
    bool seletorHabilitado() const;
    // "&Balança": the serial port's settings.
    void B_Porta_BalancaClick();
    // Start-up: the station's default scale's parameters (connected only by the scale mode).
    void PreparaBalanca();
    // Loading mode: scale (scales listed, first one connected, weighing on) or reader (off).
    void AtivaModoBalanca();
    void AtivaModoLeitor();
    // The window closes: connections closed, failures ignored.
    void Fechar();

    // --- frames --------------------------------------------------------------------------------
    void ComDataPacketBalancaPacket(const QString& frame);
    void ssClientBalancaRead();
    void ProcessarLeituraBalanca(const QString& frame);
    void RotinaPesagemGenerica(const QString& frame);
    void RotinaPesagemLider(const QString& frame);
    void RotinaPesagemToledo(const QString& frame);
    void RotinaPesagemDigitron(const QString& frame);
    void RotinaPesagemSemEstabilizacao(const QString& frame);
    void TimerEsperaBalancaTimer();

    // --- scale file and switches --------------------------------------------------------------
    QString arquivoBalanca() const;
    void LerArquivoBalanca();
    void ConfirmarPesagemArquivo();
    void Liga();
    void Desliga();
    void B_DesativaClick();
    void B_ConfirmaClick();
    void TmrPesoConfirmadoTimer();

    // The current product's weight limit (0 without a product).
    double limitePeso() const;

signals:
    // The weighing figures, the lamp, B_Confirma or the switches changed.
    void visorAlterado();
    void focoProduto();
    void focoLote();
    // B_Confirma enabled or not; B_UltimaEtiqueta ("Última Etiqueta") enabled or not.
    void confirmacaoHabilitadaAlterada(bool habilitada);
    void ultimaEtiquetaHabilitada(bool habilitada);
    // A weight to be confirmed, gross and net (kg): set before the confirmation is asked for.
    void pesoEstabilizado(double bruto, double liquido);
    // The generic routine's stable net weight of a hanging-rail box: the box's weight.
    void pesoDaCaixa(double liquido);
    // Whether the last confirmation booked the weighing.
    void confirmacaoGravada(bool gravou);
    // "Peso Confirmado!" shown or hidden.
    void pesoConfirmadoVisivel(bool visivel);
    // The scale-file switch: enabled, and on or off.
    void interruptorHabilitado(bool habilitado);
    void interruptorLigado(bool ligado);
    // The weighing was switched on again: the area is refreshed for the current product.
    void pesagemReativada();
    // The scale loading mode starts: the serial readers stop feeding readings.
    void modoBalancaIniciado();

private:
    bool temProduto() const;
    bool linhaSelecionada() const;
    void abreQryBalanca();
    // `bruto`: the weight just stabilised (pesoEstabilizado).
    void confirma(double bruto);
    // Asks the confirmation; whether it booked.
    bool confirmaPesagem();
    void habilitaConfirmacao(bool habilitada);
    void desarma();
    void reiniciaLeituras(int& contadorRotina);
    // Nothing, or only packaging, on the scale (at or below zero, or under the product's limit):
    // the next weighing may be confirmed.
    bool pesoRetirado(double bruto) const;
    // A frame read by the station's own protocol (its routine type and model), for weighing
    // without stabilisation.
    LeituraBalanca leituraSemEstabilizacao(const QString& frame);
    // TOLEDO and DIGITRON: three equal readings at rest confirm.
    void rotinaTresLeituras(const LeituraBalanca& leitura, int& contadorRotina);
    void descartaQuadroPendente();
    void contaLeitura(int& contadorRotina, double bruto);
    void mostra(double bruto, double liquido, const QString& formato);
    void restauraVisor();
    void notifica();
    QPointer<DeteccaoPortaBalanca> deteccao_;  // of the chosen serial scale's port
    QElapsedTimer ultimaLeituraGenerica_;
    QString quadroPendente_;
    bool temQuadroPendente_ = false;
};

// A weight written with a display mask of the "###0.000" / "#000.00" kind: the zeros before the
// point give the least digits of the integer part, those after it the decimals.
QString FormataPeso(double valor, const QString& mascara);

}  // namespace expedicao
