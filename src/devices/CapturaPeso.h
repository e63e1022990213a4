#pragma once

// The scale side of the detail window: the station's scales and the one chosen, the frames that
// arrive from its serial port or network connection, the weighing routines that decide whether a
// weight is stable and belongs to a new weighing, the confirmation lamp and button, the polled
// scale file and the weighing on/off switch. Holds no widgets: the window shows `visor` and the
// session's `tela` after each change.

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "devices/Balanca.h"

class QSerialPort;
class QTcpSocket;
class QTimer;

namespace expedicao {

class DeteccaoPortaBalanca;
class PacoteSerial;
class SessaoDetalhe;
struct LeituraBalanca;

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

class CapturaPeso : public QObject {
    Q_OBJECT
public:
    explicit CapturaPeso(SessaoDetalhe* sessao, QObject* parent = nullptr);
    ~CapturaPeso() override;

    // --- state -------------------------------------------------------------------------------
    TParametrizacaoPeriferico parametroPeriferico;  // the chosen scale
    TBalanca objBalanca;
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
    // confirm weighings yet, which the operator is told.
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

private:
    bool temProduto() const;
    bool linhaSelecionada() const;
    void abreQryBalanca();
    void confirma();
    void desarma();
    void reiniciaLeituras(int& contadorRotina);
    // Nothing, or only packaging, on the scale (at or below zero, or under the product's limit):
    // the next weighing may be confirmed.
    bool pesoRetirado(double bruto) const;
    // The weight of a frame as the station's routine type and model read it.
    LeituraBalanca leituraDoModelo(const QString& frame);
    // TOLEDO and DIGITRON: three equal readings at rest confirm.
    void rotinaTresLeituras(const LeituraBalanca& leitura, int& contadorRotina);
    void descartaQuadroPendente();
    void contaLeitura(int& contadorRotina, double bruto);
    void mostra(double bruto, double liquido, const QString& formato);
    void restauraVisor();
    void notifica();
    QVariant parametroVenda(const char* coluna) const;

    SessaoDetalhe* sessao_;
    QPointer<DeteccaoPortaBalanca> deteccao_;  // of the chosen serial scale's port
    QElapsedTimer ultimaLeituraGenerica_;
    QString quadroPendente_;
    bool temQuadroPendente_ = false;
};

// A weight written with a display mask of the "###0.000" / "#000.00" kind: the zeros before the
// point give the least digits of the integer part, those after it the decimals.
QString FormataPeso(double valor, const QString& mascara);

}  // namespace expedicao
