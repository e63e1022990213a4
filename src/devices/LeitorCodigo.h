#pragma once

// The station's barcode readers as the detail window drives them: a serial reader (reader type
// "S") whose lines become codes, an optional second serial reader, and the guard of keyboard
// readers that type into the code field. It knows nothing of the detail's session: it reads the
// station's parameters and the window's state through `EntradaLeitor` and hands each code over
// with `codigoLido` (src/detail/LigacaoDispositivos wires both to the session).

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

class QIODevice;
class QSerialPort;
class QTimer;

namespace expedicao {

class PacoteSerial;

// What the readers read of the station and the window, each at the moment it is needed. An
// entry left as it is reads as a station without a serial reader.
struct EntradaLeitor {
    // A column of the load list's station row (tipo_leitor, porta_leitor, bits_segundos_leitor,
    // ..., the second reader's with "_2").
    std::function<QVariant(const QString& coluna)> parametroEstacao = [](const QString&) {
        return QVariant();
    };
    // The window: scale loading mode, traceability panel shown, "Manual <F10>" checked.
    std::function<bool()> modoBalanca = [] { return false; };
    std::function<bool()> painelRastreabilidade = [] { return false; };
    std::function<bool()> manualMarcado = [] { return false; };
    std::function<int()> enviarFeedbackLeitorSerial = [] { return 0; };
    // The message window beeps on the reader while its port is open: told the reader type, the
    // feedback option and the open port (null: none). Called from the destructor too, so it must
    // not reach into objects that may be gone.
    std::function<void(const QString& tipoLeitor, int feedback, QIODevice* porta)> alerta =
        [](const QString&, int, QIODevice*) {};
    // The port settings dialog ("Porta") on the port, which it may change; given by the window
    // (TF_ConfiguracaoPorta). Unset: the port keeps its settings.
    std::function<void(QSerialPort& porta)> configuraPorta = [](QSerialPort&) {};
};

// The reader ports' settings file in the current folder, loaded when manual carcass entry ends.
inline constexpr const char* kArquivoConfiguracaoLeitor = "PORTLEITOR.INI";
// A keyboard reader types a whole code within this time; hand typing is wiped after it.
inline constexpr int kGuardaLeitorTecladoMs = 620;

class LeitorCodigo : public QObject {
    Q_OBJECT
public:
    explicit LeitorCodigo(QObject* parent = nullptr);
    ~LeitorCodigo() override;

    EntradaLeitor entrada;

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

    // One line of a serial reader: handed over as a code (codigoLido).
    void ComDataPacket1Packet(const QString& codigo);

signals:
    // A code read by a serial reader, to be processed as the reader's packet.
    void codigoLido(const QString& codigo);
    // The code field must be emptied (keyboard guard).
    void limpaCodigo();
    // The carcass field changed state.
    void carcacaAlterada();

private:
    void configurarLinha(QSerialPort& porta, bool segundo);
    void atualizaPlayers();
    void registraAlerta();
    QVariant parametro(const char* coluna) const;
};

}  // namespace expedicao
