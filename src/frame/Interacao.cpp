/*
 * Keeps the interaction in force and holds the Qt windows behind it. A caller asks interacao() for
 * the object to talk to: the one installed through definirInteracao(), or a local InteracaoQt when
 * none is. Plain boxes are built here over the window in use, and each blocks until it is
 * answered, so the caller can act on the reply at once. The shipping questions are passed on to
 * TF_MensagemExpedicaoNovo.
 */
#include "frame/Interacao.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "loads/MensagemExpedicao.h"

namespace expedicao {

namespace {
// Not owned; null selects the default. Whoever installs an object must replace it or set null
// before destroying it.
Interacao* g_interacao = nullptr;

// The open modal window comes first, so a box raised from a dialog sits over that dialog. With no
// active window the result is null and the box opens without a parent.
QWidget* janelaAtiva() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}
}  // namespace

Interacao& interacao() {
    static InteracaoQt qt;
    // The choice is made on each call, so a reference kept from before definirInteracao() still
    // names the earlier object.
    return g_interacao ? *g_interacao : qt;
}

void definirInteracao(Interacao* i) { g_interacao = i; }

void InteracaoQt::mensagem(const QString& texto, TipoMensagem tipo) { mensagemTitulada(texto, tipo, QString()); }

void InteracaoQt::mensagemTitulada(const QString& texto, TipoMensagem tipo, const QString& tituloProprio) {
    // These starting values serve Informacao, whose case below changes nothing.
    QMessageBox::Icon icone = QMessageBox::Information;
    QString titulo = QApplication::translate("Interacao", "Informação");
    switch (tipo) {
        case TipoMensagem::Aviso:
            icone = QMessageBox::Warning;
            titulo = QApplication::translate("Interacao", "Atenção");
            break;
        case TipoMensagem::Erro:
            icone = QMessageBox::Critical;
            titulo = QApplication::translate("Interacao", "Erro");
            break;
        case TipoMensagem::Confirmacao:
            icone = QMessageBox::Question;
            titulo = QApplication::translate("Interacao", "Confirmação");
            break;
        case TipoMensagem::Informacao:
            break;
    }
    // An empty title means "use the one of the type", which is how mensagem() gets its heading.
    if (!tituloProprio.isEmpty()) titulo = tituloProprio;
    QMessageBox box(icone, titulo, texto, QMessageBox::NoButton, janelaAtiva());
    box.addButton(QApplication::translate("Interacao", "&OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool InteracaoQt::pergunta(const QString& texto) {
    QMessageBox box(QMessageBox::Question, QApplication::translate("Interacao", "Confirmação"),
                    texto, QMessageBox::NoButton, janelaAtiva());
    QPushButton* sim =
        box.addButton(QApplication::translate("Interacao", "&Sim"), QMessageBox::YesRole);
    QPushButton* nao =
        box.addButton(QApplication::translate("Interacao", "&Não"), QMessageBox::NoRole);
    // Enter answers yes, while Escape or closing the box counts as no, so the result is true only
    // for an explicit yes.
    box.setDefaultButton(sim);
    box.setEscapeButton(nao);
    box.exec();
    return box.clickedButton() == sim;
}

int InteracaoQt::exibirModal(QDialog& janela) { return janela.exec(); }

int InteracaoQt::perguntaSimNaoCancela(const QString& texto) {
    QMessageBox box(QMessageBox::Question, QApplication::translate("Interacao", "Confirmação"),
                    texto, QMessageBox::NoButton, janelaAtiva());
    QPushButton* sim =
        box.addButton(QApplication::translate("Interacao", "&Sim"), QMessageBox::YesRole);
    QPushButton* nao =
        box.addButton(QApplication::translate("Interacao", "&Não"), QMessageBox::NoRole);
    QPushButton* cancela =
        box.addButton(QApplication::translate("Interacao", "&Cancela"), QMessageBox::RejectRole);
    box.setDefaultButton(sim);
    // Leaving the box unanswered must not pass for a no: Escape leads to Cancela and so to -1.
    box.setEscapeButton(cancela);
    box.exec();
    if (box.clickedButton() == sim) return 1;
    if (box.clickedButton() == nao) return 0;
    return -1;
}

std::optional<QString> InteracaoQt::pedirValor(const QString& titulo, const QString& rotulo,
                                               const QString& inicial) {
    // Tells a confirmed empty text, returned as an empty string, from a cancelled dialog, returned
    // as no value.
    bool ok = false;
    const QString valor =
        QInputDialog::getText(janelaAtiva(), titulo, rotulo, QLineEdit::Normal, inicial, &ok);
    if (!ok) return std::nullopt;
    return valor;
}

void InteracaoQt::mostraMensagem(const QString& texto, int tamanhoFonte, bool etiqueta,
                                 bool detalhes) {
    TF_MensagemExpedicaoNovo::MostraMensagem(texto, tamanhoFonte, etiqueta, detalhes);
}

// This question and the ones below hand back the answer of the message window unchanged.
int InteracaoQt::PerguntaLimite(bool peso) {
    return TF_MensagemExpedicaoNovo::PerguntaLimite(peso);
}
bool InteracaoQt::PerguntaEncerrar() { return TF_MensagemExpedicaoNovo::PerguntaEncerrar(); }
bool InteracaoQt::PerguntaTroca() { return TF_MensagemExpedicaoNovo::PerguntaTroca(); }
bool InteracaoQt::PerguntaLiberacao() { return TF_MensagemExpedicaoNovo::PerguntaLiberacao(); }
int InteracaoQt::PerguntaPeso(bool exibeNaoAceitaEncerra) {
    return TF_MensagemExpedicaoNovo::PerguntaPeso(exibeNaoAceitaEncerra);
}
bool InteracaoQt::PerguntaDiferenca() { return TF_MensagemExpedicaoNovo::PerguntaDiferenca(); }
int InteracaoQt::PerguntaCargaMaxima() { return TF_MensagemExpedicaoNovo::PerguntaCargaMaxima(); }
int InteracaoQt::PerguntaImportaArquivo() {
    return TF_MensagemExpedicaoNovo::PerguntaImportaArquivo();
}

}  // namespace expedicao
