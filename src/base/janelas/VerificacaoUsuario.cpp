/*
 * Asks for a user name and a password and tests them by opening a separate database connection
 * with them. The OK button, Enter and, in the shipping login, leaving the password field all lead
 * to VerificaSenhaBanco, which sets Usuario and Conectou and closes the dialog only on success.
 * The base class owns the fields and filters their events; the derived dialogs vary the
 * accelerators, the first focus and the handling of keys. After the dialog closes, Conectou has to
 * be read before Usuario is relied on.
 */
#include "base/janelas/VerificacaoUsuario.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QVBoxLayout>
#include <atomic>
#include <exception>

#include "base/DataModuleLibrary.h"
#include "base/Guard.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/Query.h"

namespace expedicao {

using db::kDataBase;
using db::Query;

// The database is the judge: the pair is right when a connection opens with it. Any exception
// while opening gives false, whatever its cause.
bool verificarSenhaBanco(const QString& usuario, const QString& senha) {
    // The name is trimmed and put in capitals, so " maria " is tried as "MARIA"; the password is
    // used exactly as typed. If either is empty the answer is false without contacting the server.
    const QString papel = usuario.trimmed().toUpper();
    if (papel.isEmpty() || senha.isEmpty()) return false;

    // A name of its own for every verification, so that two dialogs never share a connection.
    static std::atomic<quint64> sequencia{0};
    const QString nome = QStringLiteral("Database_Login_%1").arg(++sequencia);
    try {
        QSqlDatabase db = abrirConexaoPropria(nome, papel, senha, /*aposConectar=*/false);
        // The connection object keeps its settings after closing, so the password is taken out of
        // it first.
        db.setPassword(QString());
        db.close();
    } catch (const std::exception&) {
        // abrirConexaoPropria has already discarded the connection.
        return false;
    }
    // Must stay outside the try block: the handle has gone out of scope by now, and Qt warns when
    // a connection is removed while a handle to it still exists.
    QSqlDatabase::removeDatabase(nome);
    return true;
}

// --- TF_VerificacaoUsuario ---------------------------------------------------------------------

TF_VerificacaoUsuario::TF_VerificacaoUsuario(bool atalhos, bool focoNaSenha, QWidget* parent)
    : QDialog(parent), atalhos_(atalhos), focoNaSenha_(focoNaSenha) {
    setModal(true);

    // The buttons behave as toolbar buttons: they never take the focus, so clicking one does not
    // count as leaving a field.
    B_OK = new QPushButton(this);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_Cancela = new QPushButton(this);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    for (QPushButton* b : {B_OK, B_Cancela}) {
        // Otherwise QDialog could click a button by itself on Enter, besides the handling of the
        // key done here.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    conectar(B_OK, &QPushButton::clicked, this, [this] { VerificaSenhaBanco(); });
    connect(B_Cancela, &QPushButton::clicked, this, &QDialog::reject);

    Label_Titulo = new QLabel(this);
    Label_Titulo->setObjectName(QStringLiteral("Label_Titulo"));
    Label_Usuario = new QLabel(this);
    Label_Usuario->setObjectName(QStringLiteral("Label_Usuario"));
    Label_Senha = new QLabel(this);
    Label_Senha->setObjectName(QStringLiteral("Label_Senha"));

    Edit_Usuario = new QLineEdit(this);
    Edit_Usuario->setObjectName(QStringLiteral("Edit_Usuario"));
    Edit_Usuario->setMaxLength(63);
    Edit_Senha = new QLineEdit(this);
    Edit_Senha->setObjectName(QStringLiteral("Edit_Senha"));
    Edit_Senha->setEchoMode(QLineEdit::Password);
    // 42 is the character code of the asterisk that masks the password.
    Edit_Senha->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    Label_Usuario->setBuddy(Edit_Usuario);
    Label_Senha->setBuddy(Edit_Senha);
    // Brings the key presses and focus changes of both fields to eventFilter.
    Edit_Usuario->installEventFilter(this);
    Edit_Senha->installEventFilter(this);
    setTabOrder(Edit_Usuario, Edit_Senha);

    auto* barra = new QHBoxLayout;
    barra->addWidget(B_OK);
    barra->addWidget(B_Cancela);
    barra->addStretch();
    auto* campos = new QGridLayout;
    campos->addWidget(Label_Usuario, 0, 0);
    campos->addWidget(Edit_Usuario, 0, 1);
    campos->addWidget(Label_Senha, 1, 0);
    campos->addWidget(Edit_Senha, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(Label_Titulo);
    layout->addLayout(campos);
    retranslateUi();
}

void TF_VerificacaoUsuario::retranslateUi() {
    setWindowTitle(tr("Login"));
    Label_Titulo->setText(tr("Digite o nome do usuário e a senha"));
    // The & works with the label's buddy: with atalhos_ set, Alt+U and Alt+S jump to the fields.
    Label_Usuario->setText(atalhos_ ? tr("&Usuário") : tr("Usuário"));
    Label_Senha->setText(atalhos_ ? tr("&Senha") : tr("Senha"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
}

void TF_VerificacaoUsuario::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslateUi();
    QDialog::changeEvent(e);
}

void TF_VerificacaoUsuario::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A spontaneous event comes from the window system, for instance on restoring a minimized
    // window, and must not overwrite a name already typed.
    if (e->spontaneous()) return;
    executarProtegido(this, [this] {
        // A dialog shown again must not carry over the success of its last use.
        Conectou = false;
        Edit_Usuario->setText(UsuarioAtual());
        (focoNaSenha_ ? Edit_Senha : Edit_Usuario)->setFocus(Qt::OtherFocusReason);
    });
}

// accept and reject both end here, so the field is cleared on either way out. VerificaSenhaBanco
// has already read the password by then.
void TF_VerificacaoUsuario::done(int resultado) {
    // The typed password does not outlive the dialog.
    Edit_Senha->clear();
    QDialog::done(resultado);
}

void TF_VerificacaoUsuario::garantirConexaoModulo() { db::conexao(QString::fromLatin1(kDataBase)); }

void TF_VerificacaoUsuario::VerificaSenhaBanco() {
    // Comes first so that trouble with the module's own connection can surface before the password
    // is judged.
    garantirConexaoModulo();
    // Set on failure too, so it names a verified user only while Conectou is true. The field is
    // rewritten with it to show the name that was really tested.
    Usuario = Edit_Usuario->text().trimmed().toUpper();
    Edit_Usuario->setText(Usuario);
    Conectou = verificarSenhaBanco(Usuario, Edit_Senha->text());
    if (Conectou) {
        accept();
        return;
    }
    interacao().mensagem(tr("Senha e usuário não combinam !"), TipoMensagem::Erro);
    // The dialog stays open with the password selected, so typing replaces it at once.
    Edit_Senha->setFocus(Qt::OtherFocusReason);
    Edit_Senha->selectAll();
}

bool TF_VerificacaoUsuario::teclaEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

bool TF_VerificacaoUsuario::teclaNoCampo(QLineEdit*, QKeyEvent*) { return false; }

// Enter walks through the form: from the name it goes to the password, and from the password it
// starts the verification.
void TF_VerificacaoUsuario::enterNoCampo(QLineEdit* campo) {
    if (campo == Edit_Usuario)
        Edit_Senha->setFocus(Qt::TabFocusReason);
    else
        VerificaSenhaBanco();
}

bool TF_VerificacaoUsuario::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo != Edit_Usuario && alvo != Edit_Senha) return QDialog::eventFilter(alvo, e);
    auto* campo = static_cast<QLineEdit*>(alvo);
    bool tratado = false;
    switch (e->type()) {
        case QEvent::KeyPress:
            // tratado stays false unless teclaNoCampo finishes and returns true, so an interrupted
            // handler lets the key go on to the field.
            executarProtegido(this,
                              [&] { tratado = teclaNoCampo(campo, static_cast<QKeyEvent*>(e)); });
            break;
        case QEvent::FocusOut:
            executarProtegido(this, [&] {
                if (campo == Edit_Usuario) {
                    // Capitals only; blanks at the ends are left for VerificaSenhaBanco to trim.
                    Edit_Usuario->setText(Edit_Usuario->text().toUpper());
                    return;
                }
                // Only a move to another field of this dialog counts as leaving the password;
                // the dialog losing the focus (a message box, another window) does not.
                QWidget* novo = QApplication::focusWidget();
                if (novo && novo != Edit_Senha && isAncestorOf(novo)) saiuDaSenha();
            });
            break;
        default:
            break;
    }
    // True stops the event here. A FocusOut never sets tratado, so the field still does its own
    // work on losing the focus.
    return tratado || QDialog::eventFilter(alvo, e);
}

// --- TF_ExpedicaoLogin --------------------------------------------------------------------------

TF_ExpedicaoLogin::TF_ExpedicaoLogin(QWidget* parent) : TF_VerificacaoUsuario(true, true, parent) {
    setObjectName(QStringLiteral("F_ExpedicaoLogin"));
}

// Takes only Enter; other keys go on to the field, and Escape reaches QDialog, which rejects.
bool TF_ExpedicaoLogin::teclaNoCampo(QLineEdit* campo, QKeyEvent* e) {
    if (!teclaEnter(e)) return false;
    enterNoCampo(campo);
    return true;
}

void TF_ExpedicaoLogin::saiuDaSenha() {
    // An empty password is skipped, so the operator can go back to the name without getting an
    // error message.
    if (!Edit_Senha->text().isEmpty()) VerificaSenhaBanco();
}

// --- TF_Login_Aprovacao -------------------------------------------------------------------------

TF_Login_Aprovacao::TF_Login_Aprovacao(QWidget* parent)
    : TF_VerificacaoUsuario(false, true, parent) {
    setObjectName(QStringLiteral("F_Login_Aprovacao"));
}

// Enter verifies from either field, without stopping at the password: the line edits do not
// consume the key, so it arrives here.
void TF_Login_Aprovacao::keyPressEvent(QKeyEvent* e) {
    if (teclaEnter(e)) {
        executarProtegido(this, [this] { VerificaSenhaBanco(); });
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    TF_VerificacaoUsuario::keyPressEvent(e);
}

// --- TF_Verifica_Senha --------------------------------------------------------------------------

TF_Verifica_Senha::TF_Verifica_Senha(QWidget* parent)
    : TF_VerificacaoUsuario(false, false, parent) {
    setObjectName(QStringLiteral("F_Verifica_Senha"));
}

// Runs a real statement where the base class only asks for the connection, so the server has to
// answer before the password is tested.
void TF_Verifica_Senha::garantirConexaoModulo() {
    Query q(kDataBase, QStringLiteral("select 1"));
    q.exec().next();
}

bool TF_Verifica_Senha::teclaNoCampo(QLineEdit* campo, QKeyEvent* e) {
    // Returning true after reject keeps the same Escape from travelling on to the dialog and
    // rejecting a second time.
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (!teclaEnter(e)) return false;
    enterNoCampo(campo);
    return true;
}

// Meaningful only after a successful verification has set Usuario. encerra_item must be set
// beforehand, as it selects the permission: closing an item when true, releasing a load when
// false.
bool TF_Verifica_Senha::Usuario_Liberado() const { return UsuarioLiberado(Usuario, encerra_item); }

}  // namespace expedicao
