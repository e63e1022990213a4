/*
 * Shows the alerts and questions of the shipping screens in a modal dialog and turns the
 * operator's answer into a small result code. One window holds a panel per question besides the
 * message panel; a prepare step shows the panel for the variant and sizes the window, and the
 * pressed button leaves its tag in ResultadoTag. Resultado then translates that tag by variant, so
 * tags and result codes are two different number sets. The entry points build a window per call,
 * prepare it, fill the two bars, sound the alert and block in exec, in that order. Closing without
 * a choice leaves tag 0, which gives result 0 in every variant.
 */
#include "loads/janelas/MensagemExpedicao.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QIODevice>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSerialPort>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QVBoxLayout>
#include <exception>

#include "base/DataModuleLibrary.h"
#include "base/Guard.h"
#include "db/Query.h"

namespace expedicao {

namespace {

// The sound file of the alert: key "arquivo_som" of section [alerta] of the module's settings.
QString arquivoSomConfigurado() {
    // A missing key yields an empty string, which tocaSom takes as "no file" and answers with the
    // application beep.
    QSettings ini(ConfiguracaoModulo::arquivo(), QSettings::IniFormat);
    return ini.value(QStringLiteral("alerta/arquivo_som")).toString();
}

// Tries the configured file first and falls back to the beep when the path is empty, is not a
// file, or no player could be started. At most one player is started, because the first success
// returns.
void tocaSom(const QString& arquivo) {
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile()) {
        // No audio library is linked: a command-line player plays the file when installed.
        for (const char* nome : {"paplay", "aplay"}) {
            const QString player = QStandardPaths::findExecutable(QString::fromLatin1(nome));
            if (player.isEmpty()) continue;
            // Detached, so the message does not wait for the sound to end. True means that the
            // player started, not that it has played the file.
            if (QProcess::startDetached(player, {arquivo})) return;
        }
    }
    QApplication::beep();
}

// Inside a transaction the server has already failed (a refusal shown before its rollback) a
// read can only fail again: the bar is left empty.
bool transacaoFalhou() {
    // An error while asking for the connection's state counts as "not failed": the caller then
    // tries its read, and that read reports its own error.
    try {
        return db::transacaoComErro(db::conexao(QString::fromLatin1(db::kDataBase)));
    } catch (const std::exception&) {
        return false;
    }
}

// Sends five BEL characters to the reader, but only for reader type "S" with feedback set to 1 and
// a port that is open for writing. A null port is accepted and ignored.
void bipaLeitor(const QString& tipoLeitor, int feedBack, QIODevice* porta) {
    if (tipoLeitor != QLatin1String("S") || feedBack != 1) return;
    if (!porta || !porta->isOpen() || !porta->isWritable()) return;
    // Null for a device that is not a serial port; the characters are still written then, just
    // without the flush.
    auto* serial = qobject_cast<QSerialPort*>(porta);
    for (int i = 0; i < 5; ++i) {
        porta->write("\x07", 1);
        // One write of the port per character, as the reader expects.
        if (serial) serial->flush();
    }
}

}  // namespace

// --- the window ---------------------------------------------------------------------------------

TF_MensagemExpedicaoNovo::TF_MensagemExpedicaoNovo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_MensagemExpedicaoNovo"));
    setWindowTitle(tr("Mensagem"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    // The window sizes itself in fixaTamanho; with the default constraint the layout would set the
    // window's minimum size as well.
    layout->setSizeConstraint(QLayout::SetNoConstraint);

    // Variant 1: the message, in the panel's caption or in its label, and the details panel.
    PanelMsg = new QFrame(this);
    PanelMsg->setObjectName(QStringLiteral("PanelMsg"));
    PanelMsg->setFrameShape(QFrame::StyledPanel);
    // A plain frame takes no focus by default. The message variant needs it here, so that Enter
    // closes the message instead of pressing the details button.
    PanelMsg->setFocusPolicy(Qt::StrongFocus);
    auto* lm = new QVBoxLayout(PanelMsg);
    PanelMsgCaption = new QLabel(PanelMsg);
    PanelMsgCaption->setObjectName(QStringLiteral("PanelMsgCaption"));
    LabelMsg = new QLabel(PanelMsg);
    LabelMsg->setObjectName(QStringLiteral("LabelMsg"));
    // The two labels share the panel and PreparaMensagem shows one of them at a time; word wrap
    // makes their height depend on the width, which fixaTamanho allows for.
    for (QLabel* l : {PanelMsgCaption, LabelMsg}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        lm->addWidget(l);
    }
    layout->addWidget(PanelMsg, 1);
    PanelDetalhes = new QFrame(this);
    PanelDetalhes->setObjectName(QStringLiteral("PanelDetalhes"));
    auto* ld = new QHBoxLayout(PanelDetalhes);
    ld->setContentsMargins(0, 0, 0, 0);
    BtnDetalhes = new QPushButton(tr("&Detalhes"), PanelDetalhes);
    BtnDetalhes->setObjectName(QStringLiteral("BtnDetalhes"));
    BtnDetalhes->setAutoDefault(false);
    ld->addStretch();
    ld->addWidget(BtnDetalhes);
    layout->addWidget(PanelDetalhes);
    // Opens the label details over this dialog and leaves it open, with ResultadoTag unchanged.
    // Without a registered source the click does nothing.
    conectar(BtnDetalhes, &QPushButton::clicked, this, [this] {
        if (FonteMensagemExpedicao* f = fonteMensagem()) f->AbrirDetalheEtiqueta(this);
    });

    const QString opcoes = tr("Opções :");
    // The number beside each option is its tag, not the result of the question; a changed tag
    // needs the matching change in Resultado. This title is replaced whenever PreparaPergunta
    // shows the panel.
    layout->addWidget(criarPainel(Variante::Limite, QStringLiteral("PanelMsgOpcao"), opcoes,
                                  {{tr("Não aceita o produto e Continua ?"), 1},
                                   {tr("Não aceita o produto e Encerra ?"), 2},
                                   {tr("Aceita o produto e Encerra ?"), 3}}));
    layout->addWidget(criarPainel(Variante::Encerrar, QStringLiteral("PanelMsgEncerrar"),
                                  tr("O peso desse produto atingiu o limite mínimo ! "),
                                  {{tr("Deseja Continuar ?"), 0}, {tr("Deseja Encerrar ?"), 1}}));
    layout->addWidget(criarPainel(
        Variante::Troca, QStringLiteral("PanelMsgTroca"),
        tr("Este produto não pertence a este Pedido !"),
        {{tr("Deseja Cancelar ?"), 0}, {tr("Deseja substituir este produto por outro ?"), 1}}));
    layout->addWidget(criarPainel(
        Variante::Liberacao, QStringLiteral("PanelMsgLiberacao"),
        tr("A quantidade total desse produto já foi atingida !"),
        {{tr("Deseja Cancelar ?"), 0}, {tr("Deseja liberar expedição deste produto ?"), 1}}));
    layout->addWidget(criarPainel(Variante::Peso, QStringLiteral("PanelOpcaoPeso"),
                                  tr("Peso menor que o mínimo ou maior que o máximo permitido! "),
                                  {{tr("Não aceita o produto e Continua ?"), 1},
                                   {tr("Não aceita o produto e Encerra ?"), 2},
                                   {tr("Aceita o produto e Continua ?"), 3}}));
    // The single option has tag 0, so pressing it and closing the dialog give the same result.
    layout->addWidget(criarPainel(Variante::Diferenca, QStringLiteral("PanelMsgDiferenca"),
                                  tr("O produto lido na etiqueta é diferente do informado"),
                                  {{tr("Retorna"), 0}}));
    layout->addWidget(criarPainel(Variante::CargaMaxima, QStringLiteral("PanelOpcaoCargaMaxima"),
                                  tr("Peso da carga atingiu a Capacidade do veículo"),
                                  {{tr("Voltar"), 1}, {tr("Liberar carga"), 2}}));
    layout->addWidget(
        criarPainel(Variante::ImportaArquivo, QStringLiteral("pnlPanelMsgImportaArquivo"),
                    tr("O Arquivo importado possue erros !"),
                    {{tr("Exibir relatório de erros ?"), 1}, {tr("Cancelar operação ?"), 2}}));

    StatusBarQuantidade = new QStatusBar(this);
    StatusBarQuantidade->setObjectName(QStringLiteral("StatusBarQuantidade"));
    StatusBarProduto = new QStatusBar(this);
    StatusBarProduto->setObjectName(QStringLiteral("StatusBarProduto"));
    // Each bar gets four labels, and MostraDadosLeitura fills them by index; keep the count and
    // the order in step with its lists.
    for (QStatusBar* barra : {StatusBarQuantidade, StatusBarProduto}) {
        barra->setSizeGripEnabled(false);
        QList<QLabel*>& paineis = barra == StatusBarQuantidade ? PaineisQuantidade : PaineisProduto;
        for (int i = 0; i < 4; ++i) {
            auto* l = new QLabel(barra);
            barra->addWidget(l, 1);
            paineis << l;
        }
        layout->addWidget(barra);
    }
    // Has to come last: it touches the labels, the details panel and the layout built above, and
    // leaves the window in a valid message state.
    PreparaMensagem(QString(), 12, false, false);
}

// Builds a hidden panel with a title and one button per option, and files both under the variant's
// number. The buttons keep the order of `opcoes`: focoInicial relies on the first one and the
// weight question on the second.
QFrame* TF_MensagemExpedicaoNovo::criarPainel(Variante v, const QString& nome, const QString& texto,
                                              const QList<QPair<QString, int>>& opcoes) {
    auto* painel = new QFrame(this);
    painel->setObjectName(nome);
    painel->setFrameShape(QFrame::StyledPanel);
    auto* l = new QVBoxLayout(painel);
    auto* titulo = new QLabel(texto, painel);
    QFont f = titulo->font();
    f.setPointSize(14);
    f.setBold(true);
    titulo->setFont(f);
    titulo->setWordWrap(true);
    l->addWidget(titulo);
    for (const auto& [rotulo, tag] : opcoes) {
        auto* b = new QPushButton(rotulo, painel);
        // This property also marks the button as an option for keyPressEvent; BtnDetalhes has
        // none.
        b->setProperty("tag", tag);
        // Enter is handled by the window: it presses the button with the focus.
        b->setAutoDefault(false);
        QFont fb = b->font();
        fb.setPointSize(12);
        b->setFont(fb);
        b->setMinimumHeight(36);
        l->addWidget(b);
        Botoes[int(v)] << b;
        conectar(b, &QPushButton::clicked, this, [this, b] { CliqueOpcao(b); });
    }
    l->addStretch();
    Paineis.insert(int(v), painel);
    painel->hide();
    return painel;
}

// The tag must be stored before the dialog closes, since Resultado reads it after exec. Whether
// the dialog was accepted or rejected plays no part in the result.
void TF_MensagemExpedicaoNovo::CliqueOpcao(QPushButton* botao) {
    ResultadoTag = botao->property("tag").toInt();
    accept();
}

// `etiqueta` moves the text from the caption label to LabelMsg and, like `detalhes`, raises the
// minimum height from 180 to 250. A font size of zero or less becomes 12, as a point size must be
// positive.
void TF_MensagemExpedicaoNovo::PreparaMensagem(const QString& texto, int tamanhoFonte,
                                               bool etiqueta, bool detalhes) {
    variante = Variante::Mensagem;
    ID = 1;
    // Clears an earlier answer, so that a window prepared again cannot return it.
    ResultadoTag = 0;
    for (QFrame* p : std::as_const(Paineis)) p->hide();
    PanelMsg->show();
    QFont f = PanelMsgCaption->font();
    f.setPointSize(tamanhoFonte > 0 ? tamanhoFonte : 12);
    f.setBold(true);
    PanelMsgCaption->setFont(f);
    LabelMsg->setFont(f);
    PanelMsgCaption->setText(etiqueta ? QString() : texto);
    LabelMsg->setText(etiqueta ? texto : QString());
    PanelMsgCaption->setVisible(!etiqueta);
    LabelMsg->setVisible(etiqueta);
    PanelDetalhes->setVisible(detalhes);
    fixaTamanho((etiqueta || detalhes) ? 250 : 180);
}

// `opcao` matters to two variants only: in Limite it selects the weight title over the quantity
// title, in Peso it shows the second button. The others ignore it.
void TF_MensagemExpedicaoNovo::PreparaPergunta(Variante v, bool opcao) {
    if (v == Variante::Mensagem) return PreparaMensagem(PanelMsgCaption->text(), 12, false, false);
    variante = v;
    ResultadoTag = 0;
    PanelMsg->hide();
    PanelDetalhes->hide();
    // Shows the panel of this variant and hides the rest, whichever was visible before.
    for (auto it = Paineis.cbegin(); it != Paineis.cend(); ++it)
        it.value()->setVisible(it.key() == int(v));
    // Minimum height for the variants that set none of their own below: Limite, Peso, CargaMaxima
    // and ImportaArquivo.
    int altura = 320;
    switch (v) {
        case Variante::Limite: {
            ID = 2;
            // The title is the only label in the panel, so the lookup by type finds it.
            auto* titulo = Paineis[int(v)]->findChild<QLabel*>();
            titulo->setText((opcao
                                 ? tr("O peso desse produto ultrapassou o limite máximo! ")
                                 : tr("A quantidade desse produto ultrapassou o limite máximo! ")) +
                            QLatin1Char('\n') + tr("Opções :"));
            break;
        }
        case Variante::Encerrar:
            ID = 3;
            altura = 250;
            break;
        case Variante::Troca:
            ID = 4;
            altura = 280;
            break;
        case Variante::Liberacao:
            ID = 5;
            altura = 280;
            break;
        case Variante::Peso:
            ID = 6;
            // Index 1 is "Não aceita o produto e Encerra ?", the option with tag 2. With it
            // hidden, the question can return 0 or 3 but not 1.
            Botoes[int(v)][1]->setVisible(opcao);
            break;
        case Variante::Diferenca:
            ID = 7;
            altura = 240;
            break;
        // Both share ID 8, so ID alone does not tell them apart; Resultado goes by `variante`.
        case Variante::CargaMaxima:
        case Variante::ImportaArquivo:
            ID = 8;
            break;
        case Variante::Mensagem:
            break;
    }
    fixaTamanho(altura);
}

// Treats `altura` as a minimum: asked for 180 with contents needing 230, the window becomes 230
// high; with contents needing 150 it stays at 180. The width likewise never falls below kLargura.
void TF_MensagemExpedicaoNovo::fixaTamanho(int altura) {
    // Kept so that showEvent can measure again with the same minimum.
    alturaVariante_ = altura;
    // The bars' own layouts take their new texts on their layout requests: let them run first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QLayout* l = layout();
    // Drops the cached sizes, which may still belong to the previous texts and panels.
    l->invalidate();
    const int largura = qMax(kLargura, l->totalMinimumSize().width());
    // With wrapped labels the height depends on the width, so it is asked for the width just
    // chosen; the plain minimum could cut off lines of text.
    const int precisa =
        l->hasHeightForWidth() ? l->totalHeightForWidth(largura) : l->totalMinimumSize().height();
    setFixedSize(largura, qMax(altura, precisa));
}

// In every question except ImportaArquivo the first option leads to result 0, so an immediate
// Enter picks the neutral answer. In ImportaArquivo it asks for the error report, result 3.
QWidget* TF_MensagemExpedicaoNovo::focoInicial() const {
    if (variante == Variante::Mensagem) return PanelMsg;
    const QList<QPushButton*> botoes = Botoes.value(int(variante));
    return botoes.isEmpty() ? nullptr : botoes.first();
}

void TF_MensagemExpedicaoNovo::showEvent(QShowEvent* e) {
    // The bars lay their panels out only once shown: measure again with them.
    fixaTamanho(alturaVariante_);
    QDialog::showEvent(e);
    // Done at each show, when the variant is already chosen and its panel is visible.
    if (QWidget* w = focoInicial()) w->setFocus(Qt::OtherFocusReason);
}

// Keys other than Enter go to QDialog, where Esc rejects and leaves tag 0. Enter is kept from it,
// as QDialog would look for a default button. In a question with no button focused, Enter does
// nothing, except in Troca.
void TF_MensagemExpedicaoNovo::keyPressEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return QDialog::keyPressEvent(e);
    executarProtegido(this, [this] {
        auto* botao = qobject_cast<QPushButton*>(focusWidget());
        if (botao && botao != BtnDetalhes && botao->property("tag").isValid()) {
            botao->click();
            return;
        }
        if (botao == BtnDetalhes) {
            BtnDetalhes->click();
            return;
        }
        // The message and the exchange question close on Enter.
        if (variante == Variante::Mensagem || variante == Variante::Troca) reject();
    });
}

// Fills both bars from the current message context: the amounts come straight from it, the product
// data from a read by its code. With no source, a failed transaction or a failing read, the second
// bar shows its captions without values.
void TF_MensagemExpedicaoNovo::MostraDadosLeitura() {
    const ContextoMensagem& c = contextoMensagem();
    const QStringList quantidade = {tr(" Quantia Pedida : "), tr(" Quantia Expedida : "),
                                    tr(" Quantia Mínima : "), tr(" Quantia Máxima : ")};
    const double valores[] = {c.pedida, c.expedida, c.minima, c.maxima};
    for (int i = 0; i < 4; ++i)
        PaineisQuantidade[i]->setText(quantidade[i] + FormataNumero(valores[i], c.formato));

    std::optional<DadosLeitura> dados;
    if (FonteMensagemExpedicao* f = fonteMensagem()) {
        // The bar is a courtesy: a failing read goes to the error window, and the message or
        // question the operator must see is shown all the same, with the bar empty.
        executarProtegido(this, [&] {
            // The check sits inside the guarded block, so a failed transaction skips the read
            // quietly instead of raising another error window.
            if (!transacaoFalhou()) dados = f->DadosProdutoLeitura(c.codigo);
        });
    }
    const DadosLeitura d = dados.value_or(DadosLeitura{});
    const QStringList produto = {tr(" Código : "), tr(" Produto : "), tr(" Peso : "),
                                 tr(" Data : ")};
    const QString valoresProduto[] = {d.codigo, d.produto, d.peso, d.data};
    for (int i = 0; i < 4; ++i) PaineisProduto[i]->setText(produto[i] + valoresProduto[i]);
}

// Examples: in Limite tags 1, 2 and 3 give 0, 1 and 2, while in Peso they give 0, 1 and 3. Tag 3
// differs because it accepts and closes in the first but accepts and continues in the second.
int TF_MensagemExpedicaoNovo::Resultado() const {
    const int t = ResultadoTag;
    switch (variante) {
        case Variante::Limite:
            return t == 2 ? 1 : t == 3 ? 2 : 0;
        case Variante::Encerrar:
        case Variante::Troca:
        case Variante::Liberacao:
            return t == 1 ? 1 : 0;
        case Variante::Peso:
            return t == 2 ? 1 : t == 3 ? 3 : 0;
        // "Liberar carga" has tag 2 and gives 3; "Voltar" gives 0, the same as closing the window.
        case Variante::CargaMaxima:
            return t == 2 ? 3 : 0;
        // The order is not that of the tags: the error report (1) gives 3, cancelling (2) gives 1,
        // and closing without a choice gives 0.
        case Variante::ImportaArquivo:
            return t == 1 ? 3 : t == 2 ? 1 : 0;
        case Variante::Diferenca:
        case Variante::Mensagem:
            return 0;
    }
    return 0;
}

void TF_MensagemExpedicaoNovo::TocaAlerta(const QString& arquivoSom, const QString& tipoLeitor,
                                          int feedBackLeitorSerial, QIODevice* portaLeitor) {
    // The alert is a courtesy: nothing of it may keep the message from showing.
    try {
        tocaSom(arquivoSom);
    } catch (...) {
    }
    // A separate block, so that a failure of the sound does not also silence the reader.
    try {
        bipaLeitor(tipoLeitor, feedBackLeitorSerial, portaLeitor);
    } catch (...) {
    }
}

// If the settings cannot be read the path stays empty, and the alert still sounds as a beep.
void TF_MensagemExpedicaoNovo::TocaAlerta() {
    QString arquivo;
    try {
        arquivo = arquivoSomConfigurado();
    } catch (...) {
    }
    const LeitorAlerta& l = leitorAlerta();
    TocaAlerta(arquivo, l.tipoLeitor, l.feedBack, l.porta.data());
}

// Runs one question from start to end. The alert comes before exec, because exec returns only
// after the dialog has closed.
int TF_MensagemExpedicaoNovo::executar(Variante v, bool opcao) {
    // The window over which it opens may be freed while it runs: watch it instead of owning it
    // through a plain pointer.
    QPointer<TF_MensagemExpedicaoNovo> janela =
        new TF_MensagemExpedicaoNovo(QApplication::activeWindow());
    // If the parent has already destroyed the window, the QPointer is null and the delete does
    // nothing; a plain pointer would be deleted twice.
    const auto libera = aoSair([&janela] { delete janela.data(); });
    janela->PreparaPergunta(v, opcao);
    janela->MostraDadosLeitura();
    TocaAlerta();
    janela->exec();
    // A window destroyed while open counts as closed without a choice.
    return janela ? janela->Resultado() : 0;
}

void TF_MensagemExpedicaoNovo::MostraMensagem(const QString& texto, int tamanhoFonte, bool etiqueta,
                                              bool detalhes) {
    QPointer<TF_MensagemExpedicaoNovo> janela =
        new TF_MensagemExpedicaoNovo(QApplication::activeWindow());
    const auto libera = aoSair([&janela] { delete janela.data(); });
    janela->PreparaMensagem(texto, tamanhoFonte, etiqueta, detalhes);
    janela->MostraDadosLeitura();
    TocaAlerta();
    janela->exec();
}

// Returns 0 to refuse the product and continue, 1 to refuse it and close, 2 to accept it and
// close.
int TF_MensagemExpedicaoNovo::PerguntaLimite(bool peso) { return executar(Variante::Limite, peso); }
bool TF_MensagemExpedicaoNovo::PerguntaEncerrar() {
    return executar(Variante::Encerrar, false) == 1;
}
// False also covers Esc and an Enter pressed with no button focused.
bool TF_MensagemExpedicaoNovo::PerguntaTroca() { return executar(Variante::Troca, false) == 1; }
bool TF_MensagemExpedicaoNovo::PerguntaLiberacao() {
    return executar(Variante::Liberacao, false) == 1;
}
// Returns 0 to refuse and continue, 1 to refuse and close, 3 to accept and continue; 1 is possible
// only when the parameter is true.
int TF_MensagemExpedicaoNovo::PerguntaPeso(bool exibeNaoAceitaEncerra) {
    return executar(Variante::Peso, exibeNaoAceitaEncerra);
}
// There is nothing to choose: the dialog makes the operator acknowledge the difference, and the
// answer is always false.
bool TF_MensagemExpedicaoNovo::PerguntaDiferenca() {
    executar(Variante::Diferenca, false);
    return false;
}
int TF_MensagemExpedicaoNovo::PerguntaCargaMaxima() {
    return executar(Variante::CargaMaxima, false);
}
int TF_MensagemExpedicaoNovo::PerguntaImportaArquivo() {
    return executar(Variante::ImportaArquivo, false);
}

// These methods forward unchanged, so callers get the result codes described at the dialog's own
// functions.
int PerguntasExpedicaoQt::PerguntaLimite(bool peso) {
    return TF_MensagemExpedicaoNovo::PerguntaLimite(peso);
}
bool PerguntasExpedicaoQt::PerguntaEncerrar() {
    return TF_MensagemExpedicaoNovo::PerguntaEncerrar();
}
bool PerguntasExpedicaoQt::PerguntaTroca() { return TF_MensagemExpedicaoNovo::PerguntaTroca(); }
bool PerguntasExpedicaoQt::PerguntaLiberacao() {
    return TF_MensagemExpedicaoNovo::PerguntaLiberacao();
}
int PerguntasExpedicaoQt::PerguntaPeso(bool exibeNaoAceitaEncerra) {
    return TF_MensagemExpedicaoNovo::PerguntaPeso(exibeNaoAceitaEncerra);
}
bool PerguntasExpedicaoQt::PerguntaDiferenca() {
    return TF_MensagemExpedicaoNovo::PerguntaDiferenca();
}
int PerguntasExpedicaoQt::PerguntaCargaMaxima() {
    return TF_MensagemExpedicaoNovo::PerguntaCargaMaxima();
}
int PerguntasExpedicaoQt::PerguntaImportaArquivo() {
    return TF_MensagemExpedicaoNovo::PerguntaImportaArquivo();
}

}  // namespace expedicao
