/*
 * Shows messages, questions and dialogs modally and reduces the operator's choice to a bool, an
 * int or an optional. The plain message and the plain yes/no question pass on to their titled
 * variants, which take icon and default title from iconeETitulo. A cancelled input, search or
 * login comes back as nullopt, so a caller can tell it from an empty answer. The login and manual
 * code dialogs are run through interacao() instead of directly, so the installed interaction
 * decides how they are shown.
 */
#include "base/janelas/InteracaoQt.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

#include "base/janelas/VerificacaoUsuario.h"
#include "detail/janelas/QtdeEstorno.h"
#include "detail/janelas/TF_CodigoManual.h"
#include "devices/janelas/TF_ConfiguracaoPorta.h"
#include "framework/PesquisaGlobal.h"
#include "loads/janelas/MensagemExpedicao.h"

namespace expedicao {

namespace {
// The parent for a new box. A modal window comes first because it blocks the others: a box tied to
// a blocked window could end up behind it. With no window active the result is null and the box
// simply has no parent.
QWidget* janelaAtiva() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}
}  // namespace

// The empty title makes mensagemTitulada keep the default of the kind, so Aviso is headed
// "Atenção".
void InteracaoQt::mensagem(const QString& texto, TipoMensagem tipo) {
    mensagemTitulada(texto, tipo, QString());
}

namespace {
// The icon of a kind of message and the title it has unless given one of its own.
std::pair<QMessageBox::Icon, QString> iconeETitulo(TipoMensagem tipo) {
    // Informacao leaves the switch and shares the last return, which also serves a value outside
    // the enumeration.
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
    // The pair is returned by value, so titulo is a local copy that the next line may overwrite.
    auto [icone, titulo] = iconeETitulo(tipo);
    if (!tituloProprio.isEmpty()) titulo = tituloProprio;
    // NoButton keeps Qt's standard buttons out; the one added below carries the module's own
    // translated label.
    QMessageBox box(icone, titulo, texto, QMessageBox::NoButton, janelaAtiva());
    box.addButton(QApplication::translate("Interacao", "&OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool InteracaoQt::pergunta(const QString& texto) {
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
    // Enter answers Sim; Escape or closing the window answers Não, so a dismissed question never
    // counts as consent.
    box.setDefaultButton(sim);
    box.setEscapeButton(nao);
    box.exec();
    // The buttons belong to the box, so the comparison has to be made while the box still exists.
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
    // Closing the window counts as Cancela, and the result is then false.
    box.setEscapeButton(cancela);
    box.exec();
    return box.clickedButton() == ok;
}

int InteracaoQt::exibirModal(QDialog& janela) { return janela.exec(); }

// Returns 1 for Sim, 0 for Não and -1 for Cancela. A caller must compare the value: used as a
// bool, -1 would read as true.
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
    // Escape means Cancela here, not Não, so closing the window gives -1 and not 0.
    box.setEscapeButton(cancela);
    box.exec();
    if (box.clickedButton() == sim) return 1;
    if (box.clickedButton() == nao) return 0;
    return -1;
}

std::optional<QString> InteracaoQt::pedirValor(const QString& titulo, const QString& rotulo,
                                               const QString& inicial) {
    bool ok = false;
    const QString valor =
        QInputDialog::getText(janelaAtiva(), titulo, rotulo, QLineEdit::Normal, inicial, &ok);
    // ok separates the two empty cases: Cancel gives nullopt, while confirming an empty field
    // gives an optional that holds an empty string.
    if (!ok) return std::nullopt;
    return valor;
}

void InteracaoQt::mostraMensagem(const QString& texto, int tamanhoFonte, bool etiqueta,
                                 bool detalhes) {
    TF_MensagemExpedicaoNovo::MostraMensagem(texto, tamanhoFonte, etiqueta, detalhes);
}

namespace {
// Expedicao leaves the switch and takes the last return, as would a value outside the enumeration.
std::unique_ptr<TF_VerificacaoUsuario> dialogoLogin(TipoLogin tipo) {
    switch (tipo) {
        case TipoLogin::Aprovacao:
            return std::make_unique<TF_Login_Aprovacao>();
        case TipoLogin::VerificaSenha:
            return std::make_unique<TF_Verifica_Senha>();
        case TipoLogin::Expedicao:
            break;
    }
    return std::make_unique<TF_ExpedicaoLogin>();
}
}  // namespace

std::optional<QString> InteracaoQt::pedirLogin(TipoLogin tipo) {
    const std::unique_ptr<TF_VerificacaoUsuario> login = dialogoLogin(tipo);
    interacao().exibirModal(*login);
    // The modal result is ignored: Conectou alone tells whether the password was accepted. The
    // name is copied into the optional before the dialog is destroyed.
    return login->Conectou ? std::optional<QString>(login->Usuario) : std::nullopt;
}

std::optional<QVariant> InteracaoQt::pesquisar(const PedidoPesquisa& pesquisa) {
    TF_PesquisaGlobal dialogo;
    dialogo.setWindowTitle(pesquisa.titulo);
    dialogo.Query = pesquisa.sql;
    dialogo.Parametros = pesquisa.parametros;
    dialogo.ResultField = pesquisa.coluna;
    const QVariant escolhido = dialogo.Open();
    // A null value is reported as no choice, so the optional never carries a null QVariant.
    if (escolhido.isNull()) return std::nullopt;
    return escolhido;
}

std::optional<QuantidadeEstorno> InteracaoQt::pedirQuantidadeEstorno(int totalPermitido) {
    QuantidadeEstorno q;
    // q goes back only when the call reports true; otherwise whatever was left in it is discarded.
    if (!PedirQuantidadeEstornoPadrao(totalPermitido, q.quantidade, q.motivo)) return std::nullopt;
    return q;
}

void InteracaoQt::pedirCodigosManuais(bool estorno,
                                      const std::function<void(const QString&)>& aoInformar) {
    TF_CodigoManual janela(estorno, QApplication::activeWindow());
    // Set before the modal loop starts: the function returns nothing, so this callback is the only
    // way the codes reach the caller.
    janela.AoInformar = aoInformar;
    interacao().exibirModal(janela);
}

bool InteracaoQt::configurarPorta(QSerialPort& porta) {
    return TF_ConfiguracaoPorta::Configurar(porta);
}

void InteracaoQt::somAlerta() { QApplication::beep(); }

}  // namespace expedicao
