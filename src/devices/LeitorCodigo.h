#pragma once

// The station's barcode readers as the detail window drives them: a serial reader (reader type
// "S") whose lines become codes, an optional second serial reader, and the guard of keyboard
// readers that type into the code field. Codes go to the session's ProcessaCodigoLeitor, as a
// packet of the serial reader is processed.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QSerialPort;
class QTimer;

namespace expedicao {

class PacoteSerial;
class SessaoDetalhe;

// The reader ports' settings file in the current folder, loaded when manual carcass entry ends.
inline constexpr const char* kArquivoConfiguracaoLeitor = "PORTLEITOR.INI";
// A keyboard reader types a whole code within this time; hand typing is wiped after it.
inline constexpr int kGuardaLeitorTecladoMs = 620;

class LeitorCodigo : public QObject {
    Q_OBJECT
public:
    explicit LeitorCodigo(SessaoDetalhe* sessao, QObject* parent = nullptr);
    ~LeitorCodigo() override;

    QSerialPort* ComPortLeitor = nullptr;
    PacoteSerial* ComDataPacket1 = nullptr;
    QSerialPort* ComPortLeitor2 = nullptr;
    PacoteSerial* ComDataPacket2 = nullptr;
    QTimer* TimerLeitorUSB = nullptr;

    // The station's reader type ("S" serial) as the load list holds it now.
    QString TipoLeitor() const;
    bool leitorSerial() const;

    // Opens a reader port from the station's parameters when it is closed: line settings, a
    // packet per line (CR LF, which the code does not keep), buffers cleared. A station without
    // a reader port gets the message; other failures are silent (the port stays closed).
    void abrirConexaoLeitor(QSerialPort& porta, PacoteSerial& pacote);
    // The detail window's readers: the first, and the second when the station enables it.
    void AbreLeitores();
    // Closes the readers (`gravar`: the first port stores its settings in PORT.INI first).
    void FechaLeitores(bool gravar = false);
    // The loading mode was chosen (or the window opened): the serial readers follow the session's
    // screen. In reader mode they are open; in scale mode only with the traceability panel, whose
    // carcass labels they read, and not while "Manual <F10>" is checked; otherwise a connected
    // serial reader is closed.
    void AjustaModoEmbarque();

    // Around a reading that further reader input must not feed.
    void LeitorDescartaNulos();
    void LeitorLimpaBuffers();

    // "&Leitor": the port settings dialog over PORT.INI of the current folder.
    void B_PortaClick();
    // "Manual <F10>" checked or not: the carcass field's state and the serial reader closed or
    // (re)opened.
    void CheckBoxManualClick(bool manualMarcado);
    bool carcacaEditavel = false;  // Edit_Carcaca: white, writable (and emptied when it became so)

    // A key in the code field while the user may not type codes: starts the guard timer unless
    // it is running.
    void TeclaCodigo();
    void TimerLeitorUSBTimer();

    // Success and next-order sounds: the player's file when it exists, else the system beep.
    void SomOK();
    void SomPedido();
    bool PlayerOK = false;  // enabled: its file exists
    bool PlayerPedido = false;
    QString arquivoSomOK() const;
    QString arquivoSomPedido() const;

    // One line of a serial reader: handed to the session as a code.
    void ComDataPacket1Packet(const QString& codigo);

signals:
    // The code field must be emptied (keyboard guard).
    void limpaCodigo();
    // The carcass field changed state.
    void carcacaAlterada();

private:
    void configurarLinha(QSerialPort& porta, bool segundo);
    void atualizaPlayers();
    void registraAlerta();
    QVariant parametro(const char* coluna) const;

    // The window's session; it may be freed first when the window closes.
    QPointer<SessaoDetalhe> sessao_;
};

}  // namespace expedicao
