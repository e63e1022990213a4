#pragma once

// The shipping message window: one large window for the messages and the option questions that
// decide what happens to a box, with the reading's data in two status bars and a sound (and a
// beep on a serial reader) so that an operator away from the screen notices it.

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "frame/Formatacao.h"

class QFrame;
class QIODevice;
class QLabel;
class QPushButton;
class QStatusBar;

namespace expedicao {

// What the next message or question is about; it stays until set again.
struct ContextoMensagem {
    QString codigo;                            // the code just read
    QString formato = QStringLiteral("0.00");  // number format of the quantities
    double pedida = 0;
    double expedida = 0;
    double minima = 0;
    double maxima = 0;
};
void DefineContextoMensagem(const QString& codigo, const QString& formato, double pedida,
                            double expedida, double minima, double maxima);
const ContextoMensagem& contextoMensagem();

// The values of the product status bar for one reading (already formatted for display).
struct DadosLeitura {
    QString codigo;
    QString produto;
    QString peso;
    QString data;  // dd/MM/yyyy
};

// What the message window needs from the shipping detail window, which implements it and
// installs itself while it is open.
class FonteMensagemExpedicao {
public:
    virtual ~FonteMensagemExpedicao() = default;
    // The product bar's values for the code of the message context; nothing leaves them empty.
    // (With pallet reading on, DadosLeituraPallet answers; otherwise the box is decoded with the
    // station's barcode layouts.)
    virtual std::optional<DadosLeitura> DadosProdutoLeitura(const QString& codigo) = 0;
    // "&Detalhes": the label details of the product in question, opened modally over `pai`.
    virtual void AbrirDetalheEtiqueta(QWidget* pai) = 0;
};
// nullptr: no detail window (the product bar shows its captions only).
void definirFonteMensagem(FonteMensagemExpedicao* fonte);
FonteMensagemExpedicao* fonteMensagem();

// The product bar for a pallet code ("P" + pallet id, or the id alone): the pallet id, its
// product code ("Misto" for a mixed pallet), the weight of its boxes and the server's date.
// Nothing when the pallet is unknown.
std::optional<DadosLeitura> DadosLeituraPallet(const QString& codigo);

// The station's reader, for the beep on the reader: reader type ("S" serial), the feedback
// option (1 beeps) and the reader's open port (not owned; it may go away at any time).
void DefineLeitorAlerta(const QString& tipoLeitor, int feedBackLeitorSerial, QIODevice* porta);

class TF_MensagemExpedicaoNovo : public QDialog {
    Q_OBJECT
public:
    enum class Variante {
        Mensagem = 1,
        Limite,
        Encerrar,
        Troca,
        Liberacao,
        Peso,
        Diferenca,
        CargaMaxima,
        ImportaArquivo,
    };

    explicit TF_MensagemExpedicaoNovo(QWidget* parent = nullptr);

    // The operations: each fills the status bars, sounds the alert, shows its variant modally
    // and frees the window.
    static void MostraMensagem(const QString& texto, int tamanhoFonte, bool etiqueta,
                               bool detalhes);
    static int PerguntaLimite(bool peso);
    static bool PerguntaEncerrar();
    static bool PerguntaTroca();
    static bool PerguntaLiberacao();
    static int PerguntaPeso(bool exibeNaoAceitaEncerra);
    static bool PerguntaDiferenca();
    static int PerguntaCargaMaxima();
    static int PerguntaImportaArquivo();

    // The sound (the configured file, else the system beep) and, for a serial reader whose
    // feedback option is 1 and whose port is open, BEL written five times to the reader.
    // Never fails.
    static void TocaAlerta();
    static void TocaAlerta(const QString& arquivoSom, const QString& tipoLeitor,
                           int feedBackLeitorSerial, QIODevice* portaLeitor);

    // Sets the window up for a variant (`opcao`: the weight flag of the limit question, the
    // "refuse and end" option of the weight question).
    void PreparaMensagem(const QString& texto, int tamanhoFonte, bool etiqueta, bool detalhes);
    void PreparaPergunta(Variante variante, bool opcao = false);
    // Fills the status bars from the message context.
    void MostraDadosLeitura();
    // The operation's result for the tag of the button pressed (0 when closed otherwise).
    int Resultado() const;

    int ID = 1;
    Variante variante = Variante::Mensagem;
    int ResultadoTag = 0;

    QFrame* PanelMsg = nullptr;
    QLabel* PanelMsgCaption = nullptr;
    QLabel* LabelMsg = nullptr;
    QFrame* PanelDetalhes = nullptr;
    QPushButton* BtnDetalhes = nullptr;
    QStatusBar* StatusBarQuantidade = nullptr;
    QStatusBar* StatusBarProduto = nullptr;
    QList<QLabel*> PaineisQuantidade;
    QList<QLabel*> PaineisProduto;
    // The option panels by variant, and the option buttons (their tag in the property "tag").
    QHash<int, QFrame*> Paineis;
    QHash<int, QList<QPushButton*>> Botoes;

    static constexpr int kLargura = 720;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void CliqueOpcao(QPushButton* botao);
    QFrame* criarPainel(Variante v, const QString& nome, const QString& texto,
                        const QList<QPair<QString, int>>& opcoes);
    QWidget* focoInicial() const;
    static int executar(Variante v, bool opcao);
};

}  // namespace expedicao
