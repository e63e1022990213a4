#pragma once

// The shipping message window: one large window for the messages and the option questions that
// decide what happens to a box, with the reading's data in two status bars and a sound (and a
// beep on a serial reader) so that an operator away from the screen notices it.

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "base/Formatacao.h"
#include "loads/ContextoMensagem.h"
#include "loads/PerguntasExpedicao.h"

class QFrame;
class QIODevice;
class QLabel;
class QPushButton;
class QStatusBar;

namespace expedicao {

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
    // Fixes the window at its width and the variant's height, or wider and taller when the texts
    // shown need more (a long message in a large font, the longer translations, large figures in
    // the reading bars).
    void fixaTamanho(int altura);
    int alturaVariante_ = 180;
    static int executar(Variante v, bool opcao);
};

// The questions answered by the message window; the module's assembly installs them as the
// default.
class PerguntasExpedicaoQt : public PerguntasExpedicao {
public:
    int PerguntaLimite(bool peso) override;
    bool PerguntaEncerrar() override;
    bool PerguntaTroca() override;
    bool PerguntaLiberacao() override;
    int PerguntaPeso(bool exibeNaoAceitaEncerra) override;
    bool PerguntaDiferenca() override;
    int PerguntaCargaMaxima() override;
    int PerguntaImportaArquivo() override;
};

}  // namespace expedicao
