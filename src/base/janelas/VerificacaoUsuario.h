#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QKeyEvent;

namespace expedicao {

// True when a database connection opens with this user (put in upper case, as login roles are
// named) and password, using every other parameter of the module's own connection. The
// connection only proves the pair: it is closed and discarded at once and nothing of it is kept.
// An empty user or password never counts as a match (the connection would otherwise fall back
// to the module's own login, or to the station's stored credentials).
bool verificarSenhaBanco(const QString& usuario, const QString& senha);

// What the three user verification dialogs share: a user and a password field, "&OK" and
// "&Cancela", and the check against the database. After the modal run the caller reads Conectou
// and, when true, Usuario (the typed user in upper case). The typed password is cleared when the
// dialog closes.
class TF_VerificacaoUsuario : public QDialog {
    Q_OBJECT
public:
    bool Conectou = false;
    QString Usuario;

    QLabel* Label_Titulo;
    QLabel* Label_Usuario;
    QLabel* Label_Senha;
    QLineEdit* Edit_Usuario;
    QLineEdit* Edit_Senha;
    QPushButton* B_OK;
    QPushButton* B_Cancela;

    // Run by "&OK": Conectou and Usuario from the typed pair; closes the dialog when they match,
    // otherwise shows "Senha e usuário não combinam !" and goes back to the password.
    void VerificaSenhaBanco();

    void done(int resultado) override;

protected:
    // atalhos: the field labels carry mnemonics (Alt+U, Alt+S).
    TF_VerificacaoUsuario(bool atalhos, bool focoNaSenha, QWidget* parent);

    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

    // A key pressed in one of the two fields; true when the dialog handled it.
    virtual bool teclaNoCampo(QLineEdit* campo, QKeyEvent* e);
    // Enter: from the user field to the password, from the password a confirmation.
    void enterNoCampo(QLineEdit* campo);
    // Focus moved from the password field to another field of the dialog.
    virtual void saiuDaSenha() {}
    // Makes sure the module's own connection is there before verifying.
    virtual void garantirConexaoModulo();

    static bool teclaEnter(const QKeyEvent* e);

private:
    void retranslateUi();
    bool atalhos_;
    bool focoNaSenha_;
};

// Login asked before the shipment of a load is opened, when the settings ask for it, and before
// reversals. Enter in the user field moves to the password and Enter in the password confirms;
// leaving the password field for the user field with a password typed confirms too.
class TF_ExpedicaoLogin : public TF_VerificacaoUsuario {
    Q_OBJECT
public:
    explicit TF_ExpedicaoLogin(QWidget* parent = nullptr);

protected:
    bool teclaNoCampo(QLineEdit* campo, QKeyEvent* e) override;
    void saiuDaSenha() override;
};

// Approval of the closing or reopening of a load: Enter confirms and Esc cancels anywhere.
class TF_Login_Aprovacao : public TF_VerificacaoUsuario {
    Q_OBJECT
public:
    explicit TF_Login_Aprovacao(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// Verification before an override; the caller then asks Usuario_Liberado whether the typed user
// may do it. Enter in the user field moves to the password, Enter in the password confirms.
class TF_Verifica_Senha : public TF_VerificacaoUsuario {
    Q_OBJECT
public:
    explicit TF_Verifica_Senha(QWidget* parent = nullptr);

    // Set by the caller before showing: the override closes a shipment item (otherwise it
    // releases a load).
    bool encerra_item = false;

    // After a successful verification: whether the typed user's employee row allows the
    // operation (ENCERRAR_ITEM_EXPEDICAO or LIBERAR_EXPEDICAO = 1); false without a row.
    bool Usuario_Liberado() const;

protected:
    bool teclaNoCampo(QLineEdit* campo, QKeyEvent* e) override;
    void garantirConexaoModulo() override;
};

}  // namespace expedicao
