#pragma once

// Reading of a raw label code in the shipment detail: a code typed into the code field by a
// keyboard-emulating reader, a packet of the serial reader (also the Ctrl+Shift+E box), a code of
// the manual entry window, each one call of le(). A code is classified by its first character
// (ClassificaCodigo), decoded through the barcode layout of its length and handed to the reader
// of its kind registered on the session (LeitorDeCodigo.h; the box reader runs the road of one
// box). Holds no widgets: the operator is reached through the interaction, the window applies
// the reading's result.

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <optional>

#include "detail/LeitorDeCodigo.h"
#include "loads/ContextoMensagem.h"

namespace expedicao {

class SessaoDetalhe;

namespace leitura {

// What a label code is, by the first character of the trimmed code: "P" a pallet, "G" a hook
// rack, "R" the traceability label of a carcass quarter, anything else (an empty code too) a box.
// The character is compared as it stands: the serial reader and the manual entry upper-case the
// code before they ask, the code field does not.
enum class ClasseCodigo { Caixa, Pallet, Gancheira, Quarto };
ClasseCodigo ClassificaCodigo(const QString& codigo);

// A traceability label of a carcass quarter: "R", 13 digits of the slaughter record, the side
// ("A"/"1" = 1, "B"/"2" = 2) and the piece type.
struct EtiquetaQuarto {
    bool valida = false;
    qint64 registroAbate = 0;
    int banda = 0;
    int tipoPeca = 0;
};
EtiquetaQuarto SeparaEtiquetaQuarto(const QString& codigo);

// The product bar of the message window for the code of the message context: the pallet's
// values while pallet reading is on; otherwise the box decoded through the station's layouts,
// looked up in stock, else read from the label itself. Nothing for an empty code or an unknown
// pallet.
std::optional<DadosLeitura> DadosProdutoLeitura(SessaoDetalhe& s, const QString& codigo);

}  // namespace leitura

// Where a code came from. The code field is a keyboard-emulating reader (or a permitted user
// typing); the serial reader's packets and the Ctrl+Shift+E box are upper-cased first; the manual
// entry window's codes are box numbers already (or pallet codes, or the lot code of a product
// without label).
enum class OrigemLeitura { CampoCodigo, LeitorSerial, EntradaManual };

// What one reading leaves for the window. The messages were shown through the interaction when
// the reading decided them (several can be shown, and the box road shows its own); `mensagem` is
// the last one of the message window, with its font size.
struct ResultadoLeitura {
    bool feita = false;     // a box was booked or reversed
    bool recusada = false;  // nothing was done and a message says why
    QString mensagem;
    int tamanhoFonte = 0;
    bool limpaCampoCodigo = false;
    bool limpaCampoCarcaca = false;
    bool focoCampoCodigo = false;
    bool telaAlterada = false;  // the screen state (SessaoDetalhe::tela) changed
};

class LeituraCodigo {
    Q_DECLARE_TR_FUNCTIONS(LeituraCodigo)
public:
    // Installs itself as the session's reader-packet handler (ProcessaCodigoLeitor) for as long
    // as it lives.
    explicit LeituraCodigo(SessaoDetalhe& sessao);
    ~LeituraCodigo();
    LeituraCodigo(const LeituraCodigo&) = delete;
    LeituraCodigo& operator=(const LeituraCodigo&) = delete;

    // One reading: the code as it came from `origem`, classified, decoded and handed to the
    // reader of its class (see LeitorDeCodigo). An empty code is no reading (an empty result).
    ResultadoLeitura le(const QString& codigo, OrigemLeitura origem);
    // "&Manual": checks the permissions, then opens the manual entry window until the operator
    // closes it; each code is one reading whose result goes to MostraResultado. False when the
    // user may no longer ship by hand (the button goes off).
    bool B_ManualClick();
    // Production block of a box: 1 cold room not available for sale, 2 release time after
    // production not reached, 0 free (also for a box that is not known).
    int ValidaBloqueioProducao(const QString& numeroCaixa);
    // The weight range of a hanging-rail box about to be weighed, by the billing method.
    void LimitesPesoTendal();
    // EditCodBarraKeyPress: the keyboard guard runs (a person who may not type codes is typing).
    bool GuardaTeclado() const;

    // The missing-layout message (the key is the length of the code that found no layout).
    static QString MensagemSemLayout(int chave, const QString& campo);
    // What a reader or keyboard delivered can be a label at all: no control character inside (a
    // NUL would cut the statements that carry the code) and at most kMaximoCaracteres characters
    // (the label-reading log keeps that many). Anything else is refused as an invalid barcode on
    // every path before any statement sees it.
    static constexpr int kMaximoCaracteres = 200;
    static bool CodigoLegivel(const QString& codigo);

    // The window's part for the readings it did not start (the serial reader's packets, the
    // codes of the manual entry window): shows their result.
    std::function<void(const ResultadoLeitura&)> MostraResultado;

private:
    enum class Origem { Teclado, Serial };
    class EmLeitura;

    void EditCodBarraExit(const QString& texto);
    void ComDataPacket1Packet(const QString& pacote);
    void ExecutaLeituraManual(const QString& codigo);
    // After the box road: whether it booked or reversed.
    void Feita();

    void LeituraBox(Origem origem, leitura::ClasseCodigo classe);
    // The refusal of an unreadable code; true when refused.
    bool RecusaIlegivel(const QString& codigo);
    // The production block of the box in CodBarra, on every path: true when refused.
    bool RecusaBloqueioProducao();
    bool CompostoTerceiroLeitor();
    void CompostoTerceiroSerial();
    void TrocaPorCaixaDoQuarto(const QString& codigo);
    void AbreLoteEntrada();
    void Rastreabilidade(Origem origem, leitura::ClasseCodigo classe);
    void PreparaPesagemTendal(Origem origem);
    void LeituraPallet();
    void SemLayout();
    // Hands the code to the session's reader of `tipo` (a serial reader suspended around what it
    // runs when `serial`) and takes what it did into the reading's result.
    LeituraDeCodigo Entrega(TipoLeitor tipo, bool serial);
    void Suspende();
    void Retoma();
    void MarcaPallets(bool marcado);
    void LimpaCodigo();
    void LimpaCarcaca();

    SessaoDetalhe& s_;
    // The result of the reading in progress (none between readings).
    ResultadoLeitura* resultado_ = nullptr;
    // The code as the reader delivered it (trimmed; upper-cased for the serial reader): the box
    // chain reads the label's fields from it. Empty for manual codes (box numbers already).
    QString etiqueta_;
};

}  // namespace expedicao
