/*
 * Shows the messages and questions of the logic as modal Qt boxes placed over the window in use.
 * Icon and title come from one table by kind of message, and a caller's own title replaces only
 * the title. The shorter calls pass through the titled ones, so buttons and default answers are
 * set in one place for each kind of box. Each box is built, run and read within a single call, and
 * nothing is kept between calls.
 */
#include "frame/InteracaoQt.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "loads/MensagemExpedicao.h"

namespace expedicao {

namespace {
// A modal window is preferred to the active one because it is the one that accepts input at that
// moment. Null is possible, and gives a box without a parent.
QWidget* janelaAtiva() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}
}  // namespace

void InteracaoQt::mensagem(const QString& texto, TipoMensagem tipo) {
    mensagemTitulada(texto, tipo, QString());
}

namespace {
// The icon of a kind of message and the title it has unless given one of its own.
std::pair<QMessageBox::Icon, QString> iconeETitulo(TipoMensagem tipo) {
    // No default branch: Informacao leaves the switch and takes the return at the end, as would a
    // value outside the enumeration.
    switch (tipo) {
        case TipoMensagem::Aviso:
            return {QMessageBox::Warning, QApplication::translate("Interacao", "Atenção")};
        case TipoMensagem::Erro:
            return {QMessageBox::Critical, QApplication::translate("Interacao", "Erro")};
        case TipoMensagem::Confirmacao:
            return {QMessageBox::Question, QApplication::translate("Interacao", "Confirmação")};
        case TipoMensagem::Informacao:
            break;
    }
    return {QMessageBox::Information, QApplication::translate("Interacao", "Informação")};
}
}  // namespace

void InteracaoQt::mensagemTitulada(const QString& texto, TipoMensagem tipo,
                                   const QString& tituloProprio) {
    // The pair is bound by value, so replacing the title below changes this call's copy only.
    auto [icone, titulo] = iconeETitulo(tipo);
    if (!tituloProprio.isEmpty()) titulo = tituloProprio;
    QMessageBox box(icone, titulo, texto, QMessageBox::NoButton, janelaAtiva());
    // The button is added by hand, with NoButton above, so that its text goes through the module's
    // own translation instead of Qt's standard caption.
    box.addButton(QApplication::translate("Interacao", "&OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool InteracaoQt::pergunta(const QString& texto) {
    // The empty title makes the box fall back to "Confirmação", the title of this kind.
    return perguntaTitulada(texto, QString(), TipoMensagem::Confirmacao);
}

bool InteracaoQt::perguntaTitulada(const QString& texto, const QString& tituloProprio,
                                   TipoMensagem tipo) {
    auto [icone, titulo] = iconeETitulo(tipo);
    if (!tituloProprio.isEmpty()) titulo = tituloProprio;
    QMessageBox box(icone, titulo, texto, QMessageBox::NoButton, janelaAtiva());
    QPushButton* sim =
        box.addButton(QApplication::translate("Interacao", "&Sim"), QMessageBox::YesRole);
    QPushButton* nao =
        box.addButton(QApplication::translate("Interacao", "&Não"), QMessageBox::NoRole);
    box.setDefaultButton(sim);
    // Escape and the window's close button count as "Não"; without this the box would have to
    // choose an escape button by itself.
    box.setEscapeButton(nao);
    box.exec();
    // Compares the button itself and not the code returned by exec(), which has no standard
    // meaning for buttons added with their own text.
    return box.clickedButton() == sim;
}

bool InteracaoQt::perguntaOkCancela(const QString& texto) {
    auto [icone, titulo] = iconeETitulo(TipoMensagem::Confirmacao);
    QMessageBox box(icone, titulo, texto, QMessageBox::NoButton, janelaAtiva());
    QPushButton* ok =
        box.addButton(QApplication::translate("Interacao", "&OK"), QMessageBox::AcceptRole);
    QPushButton* cancela =
        box.addButton(QApplication::translate("Interacao", "&Cancela"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    // Dismissing the box equals Cancela, so the caller gets false and an action waiting for OK
    // does not go ahead.
    box.setEscapeButton(cancela);
    box.exec();
    return box.clickedButton() == ok;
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
    // The third button takes over Escape here, unlike in the yes/no box, so that closing gives -1
    // and not 0.
    box.setEscapeButton(cancela);
    box.exec();
    if (box.clickedButton() == sim) return 1;
    if (box.clickedButton() == nao) return 0;
    // Reached for Cancela, for Escape and for a closed box.
    return -1;
}

std::optional<QString> InteracaoQt::pedirValor(const QString& titulo, const QString& rotulo,
                                               const QString& inicial) {
    // Set by the dialog. The text alone would not do, since a cancelled dialog and an emptied
    // field both give an empty string.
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

}  // namespace expedicao
