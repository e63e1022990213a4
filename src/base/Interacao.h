#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

class QDialog;
class QSerialPort;

namespace expedicao {

enum class TipoMensagem { Informacao, Aviso, Erro, Confirmacao };

// The kinds of login the logic asks for; each has its own dialog and keys.
enum class TipoLogin {
    Expedicao,      // the shift's login: opening a load's shipment, reversals (TF_ExpedicaoLogin)
    Aprovacao,      // approval of closing or reopening a load (TF_Login_Aprovacao)
    VerificaSenha,  // the check before an override (TF_Verifica_Senha)
};

// A search the operator answers by choosing a row: the statement's condition may use
// :wordsearch for the operator's text; every other value of the statement is in parametros,
// bound, never written into its text.
struct PedidoPesquisa {
    QString titulo;
    QString sql;
    QVariantMap parametros;
    int coluna = 1;  // the result column, from 1
};

// How many boxes will be reversed and why (ID_MOTIVO_ESTORNO_EXPEDICAO).
struct QuantidadeEstorno {
    int quantidade = 0;
    int motivo = 0;
};

// The one way the module's logic reaches the person at the station: messages, questions, typed
// requests (a login, a search, the reversal's quantity, the manual code, the port settings, the
// beep) and modal windows. The logic asks a request by its meaning and never builds a dialog
// itself. The module installs the Qt implementation (base/janelas/InteracaoQt.h) as the default;
// tests install a scripted one that answers from queues and records what was shown. The option
// questions of the shipping message window are loads/PerguntasExpedicao.h.
class Interacao {
public:
    virtual ~Interacao() = default;

    // A message box with a single OK button.
    virtual void mensagem(const QString& texto, TipoMensagem tipo) = 0;
    // The same box under a title of its own instead of the type's (".:: Advertência ::." boxes).
    // An interaction without titles shows it as a plain message.
    virtual void mensagemTitulada(const QString& texto, TipoMensagem tipo, const QString& titulo) {
        (void)titulo;
        mensagem(texto, tipo);
    }
    // A yes/no question; true for yes.
    virtual bool pergunta(const QString& texto) = 0;
    // The same question under a title of its own and with the icon of its kind (a warning for
    // a question whose answer changes how the station works). An interaction without titles
    // asks it plainly.
    virtual bool perguntaTitulada(const QString& texto, const QString& titulo, TipoMensagem tipo) {
        (void)titulo;
        (void)tipo;
        return pergunta(texto);
    }
    // A confirmation with "OK" and "Cancela" instead of "Sim" and "Não"; true for OK. An
    // interaction without it asks a yes/no question.
    virtual bool perguntaOkCancela(const QString& texto) { return pergunta(texto); }
    // Shows a modal window and returns its result code (QDialog::exec()).
    virtual int exibirModal(QDialog& janela) = 0;

    // A yes/no/cancel question: 1 yes, 0 no, -1 cancel (also when the box is closed).
    virtual int perguntaSimNaoCancela(const QString& texto) = 0;
    // Asks for one line of text; nothing when cancelled.
    virtual std::optional<QString> pedirValor(const QString& titulo, const QString& rotulo,
                                              const QString& inicial) = 0;

    // The shipping message window: big text (font size of the message panel), with the text in
    // the panel's label instead of its caption (etiqueta) and with the "&Detalhes" panel
    // (detalhes). The status bars show the message context in force.
    virtual void mostraMensagem(const QString& texto, int tamanhoFonte, bool etiqueta = false,
                                bool detalhes = false) = 0;

    // What the logic asks by its meaning; the Qt interaction opens the module's dialogs for it.
    //
    // A login of the kind: the user (upper case) whose password the database accepted, nothing
    // when the operator gave up. Whether that user may do the operation is the caller's check.
    virtual std::optional<QString> pedirLogin(TipoLogin tipo) = 0;
    // The value of the result column in the row the operator chose; nothing when cancelled (or
    // when that value is null).
    virtual std::optional<QVariant> pesquisar(const PedidoPesquisa& pesquisa) = 0;
    // The reversal's quantity (at most totalPermitido) and reason; nothing when cancelled.
    virtual std::optional<QuantidadeEstorno> pedirQuantidadeEstorno(int totalPermitido) = 0;
    // The manual code entry ("Estorno Manual" in reversal mode): every code the operator
    // confirms, trimmed and not empty, goes to aoInformar while the entry stays open for the
    // next one; returns when the operator ends the entry.
    virtual void pedirCodigosManuais(bool estorno,
                                     const std::function<void(const QString&)>& aoInformar) = 0;
    // The settings of a serial port: true when the operator confirmed them (applied to porta).
    virtual bool configurarPorta(QSerialPort& porta) = 0;
    // The station's alert beep. Asks nothing (see tocaAlerta()).
    virtual void somAlerta() = 0;
};

// The alert beep of the interaction in force. It decides nothing, so it never fails and, unlike
// interacao(), keeps the reads sent ahead: with no interaction installed nothing sounds.
void tocaAlerta();

// The interaction in force: the one installed (a test's script), else the default the module
// installs when it is assembled (the Qt windows). Without either there is nobody to answer: every
// call throws db::ModuleError.
Interacao& interacao();
// Installs an interaction over the default; nullptr goes back to the default. The caller keeps
// ownership.
void definirInteracao(Interacao* i);
// The interaction installed over the default (nullptr: none), and the default (without one, the
// interaction that refuses every call). For an interaction that passes the requests on to the
// one it was installed over; unlike interacao() they keep the reads sent ahead.
Interacao* interacaoInstalada();
Interacao& interacaoPadrao();
// The default interaction (the module's assembly sets InteracaoQt); nullptr removes it. The caller
// keeps ownership.
void definirInteracaoPadrao(Interacao* i);

}  // namespace expedicao
