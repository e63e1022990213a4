// The user verification dialogs against a real server: login roles with real passwords.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QtTest>
#include <functional>
#include <memory>

#include "base/U_VORTA.h"
#include "base/janelas/InteracaoQt.h"
#include "base/janelas/VerificacaoUsuario.h"
#include "modulo/Modulo.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;

namespace {
// In capitals, since that is what the dialogs turn the typed name into: the tests type
// "conf_login" and expect this back.
const QString kPapel = QStringLiteral("CONF_LOGIN");
// A space and a quote: the password must reach the server exactly as typed.
const QString kSenhaPapel = QStringLiteral("conf d'Login 7");
// Compared word for word with the message raised by a failed verification.
const QString kMensagemFalha = QStringLiteral("Senha e usuário não combinam !");

using Fabrica = std::function<TF_VerificacaoUsuario*()>;
// Lets one test body run against each dialog. The data rows carry a position in this list, a plain
// number, and the test calls the function found there to get a new dialog that it then owns. The
// list is static, so the references returned stay valid.
const QList<QPair<const char*, Fabrica>>& dialogos() {
    static const QList<QPair<const char*, Fabrica>> lista = {
        {"TF_ExpedicaoLogin", [] { return new TF_ExpedicaoLogin; }},
        {"TF_Login_Aprovacao", [] { return new TF_Login_Aprovacao; }},
        {"TF_Verifica_Senha", [] { return new TF_Verifica_Senha; }},
    };
    return lista;
}

// Shows the dialog (not modally, so the test keeps running) and waits until it has the focus.
void exibir(QDialog& d) {
    d.show();
    // Focus checks mean nothing until the window is active, since QApplication reports no focus
    // widget before that. A failure here is recorded but returns from this helper alone; the
    // calling test goes on.
    QVERIFY(QTest::qWaitForWindowActive(&d));
}
}  // namespace

// The tests go from the bare verification, through the dialogs driven by mouse and keyboard, to
// the login as the module asks for it and the permissions of the verified user. They share one
// prepared database with a role of its own for the logins.
class TstLogin : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;

private slots:
    void initTestCase() {
        banco = new BancoTeste;
        banco->prepararModulo();
        // A real server role, so that a login succeeds or fails by the server's decision. The rows
        // seeded next are what the permission tests read.
        BancoTeste::criarPapel(kPapel, kSenhaPapel);
        banco->semear(QStringLiteral("login.sql"));
    }
    void cleanupTestCase() {
        // The module goes first, while its database is still there.
        Modulo::instancia().LibExit();
        delete banco;
    }

    // The rows change one thing at a time: the case of the name, the last character of the
    // password, the owner of the password, an unknown name and empty values.
    void verificarSenhaBanco_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("papel com a sua senha") << kPapel << kSenhaPapel << true;
        QTest::newRow("minúsculas viram maiúsculas")
            << QStringLiteral("conf_login") << kSenhaPapel << true;
        QTest::newRow("senha errada") << kPapel << QStringLiteral("conf d'Login 8") << false;
        // This password is right for the test's own user, so the row shows that name and password
        // are checked as a pair.
        QTest::newRow("senha de outro papel")
            << kPapel << QString::fromLatin1(BancoTeste::kSenha) << false;
        QTest::newRow("usuário desconhecido")
            << QStringLiteral("NINGUEM_AQUI") << kSenhaPapel << false;
        // An empty user would otherwise log in with the module's own user.
        QTest::newRow("usuário vazio")
            << QString() << QString::fromLatin1(BancoTeste::kSenha) << false;
        // An empty password must be refused even for a role that exists.
        QTest::newRow("senha vazia") << kPapel << QString() << false;
    }
    void verificarSenhaBanco() {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(bool, esperado);
        // Taken before the call, so that a connection left registered by the verification shows up
        // as a difference.
        const QStringList antes = QSqlDatabase::connectionNames();
        // The namespace has to be written out: the test method has the same name and would
        // otherwise hide the function.
        QCOMPARE(expedicao::verificarSenhaBanco(usuario, senha), esperado);
        // The verification connection is gone, whatever the outcome.
        QCOMPARE(QSqlDatabase::connectionNames(), antes);
    }

    // "&OK" runs the same verification in every dialog.
    void confirmacao_data() {
        QTest::addColumn<int>("dialogo");
        // The row is named after the dialog's class and carries its position in the list.
        for (int i = 0; i < dialogos().size(); ++i) QTest::newRow(dialogos()[i].first) << i;
    }
    void confirmacao() {
        QFETCH(int, dialogo);
        InteracaoRoteirizada roteiro;
        std::unique_ptr<TF_VerificacaoUsuario> d(dialogos()[dialogo].second());
        exibir(*d);
        // The dialogs open with the module's own user filled in and nobody verified.
        QCOMPARE(d->Edit_Usuario->text(), QStringLiteral("EXPEDICAO_TESTE"));
        QVERIFY(!d->Conectou);

        d->Edit_Usuario->setText(QStringLiteral("conf_login"));
        d->Edit_Senha->setText(QStringLiteral("errada"));
        // After a refusal there is one message, the dialog stays open and the focus returns to the
        // password, ready for another try.
        QTest::mouseClick(d->B_OK, Qt::LeftButton);
        QCOMPARE(roteiro.mensagens.size(), 1);
        QCOMPARE(roteiro.mensagens[0].texto, kMensagemFalha);
        QCOMPARE(roteiro.mensagens[0].tipo, TipoMensagem::Erro);
        QVERIFY(d->isVisible());
        QVERIFY(!d->Conectou);
        QCOMPARE(QApplication::focusWidget(), d->Edit_Senha);

        d->Edit_Senha->setText(kSenhaPapel);
        // The second try must add no message: the count is still the 1 left by the first.
        QTest::mouseClick(d->B_OK, Qt::LeftButton);
        QCOMPARE(roteiro.mensagens.size(), 1);
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(d->Conectou);
        // Typed in small letters, handed on in capitals.
        QCOMPARE(d->Usuario, kPapel);
        // The password does not stay in the field after the dialog is done.
        QVERIFY(d->Edit_Senha->text().isEmpty());
    }

    void cancelaDeixaDesconectado() {
        InteracaoRoteirizada roteiro;
        TF_Login_Aprovacao d;
        exibir(d);
        // The password is the role's real one and not a wrong one, yet cancelling must leave the
        // dialog unconnected, clear the field and raise no message.
        d.Edit_Senha->setText(kSenhaPapel);
        QTest::mouseClick(d.B_Cancela, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!d.Conectou);
        QVERIFY(d.Edit_Senha->text().isEmpty());
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    // Enter in the user field goes to the password; Enter there confirms. Another user's name
    // with that user's password: the permissions are then that user's.
    void verificaSenhaPeloTeclado() {
        InteracaoRoteirizada roteiro;
        TF_Verifica_Senha d;
        exibir(d);
        // This dialog starts in the user field, while the other two start in the password.
        QCOMPARE(QApplication::focusWidget(), d.Edit_Usuario);
        d.Edit_Usuario->clear();
        QTest::keyClicks(d.Edit_Usuario, QStringLiteral("conf_login"));
        QTest::keyClick(d.Edit_Usuario, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d.Edit_Senha);
        // Enter also turns the name into capitals on its way to the password, without confirming
        // anything yet.
        QCOMPARE(d.Edit_Usuario->text(), kPapel);
        QVERIFY(d.isVisible());

        QTest::keyClicks(d.Edit_Senha, kSenhaPapel);
        // One asterisk for each character typed: "conf d'Login 7" has 14, spaces and quote
        // included.
        QCOMPARE(d.Edit_Senha->displayText(), QString(kSenhaPapel.size(), QLatin1Char('*')));
        // Key_Enter is the key on the numeric pad and Key_Return the main one; this test uses
        // both.
        QTest::keyClick(d.Edit_Senha, Qt::Key_Enter);
        QVERIFY(roteiro.mensagens.isEmpty());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.Conectou);
        QVERIFY(d.Edit_Senha->text().isEmpty());
        QVERIFY(
            d.Usuario_Liberado());  // CONF_LOGIN may release loads; the module's user has no row
    }

    void escCancela_data() {
        QTest::addColumn<int>("dialogo");
        QTest::addColumn<bool>("noUsuario");
        // Two rows for each dialog, one per field, because a key press goes to the field that has
        // the focus.
        for (int i = 0; i < dialogos().size(); ++i) {
            QTest::addRow("%s, campo usuário", dialogos()[i].first) << i << true;
            QTest::addRow("%s, campo senha", dialogos()[i].first) << i << false;
        }
    }
    void escCancela() {
        QFETCH(int, dialogo);
        QFETCH(bool, noUsuario);
        InteracaoRoteirizada roteiro;
        std::unique_ptr<TF_VerificacaoUsuario> d(dialogos()[dialogo].second());
        exibir(*d);
        // A password that would be accepted makes the check strict. The shipment login also
        // verifies when the focus leaves this field, so closing with Esc must not set that off.
        d->Edit_Senha->setText(kSenhaPapel);
        QTest::keyClick(noUsuario ? d->Edit_Usuario : d->Edit_Senha, Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QVERIFY(!d->Conectou);
        QVERIFY(d->Edit_Senha->text().isEmpty());
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    // The approval dialog confirms with Enter from either field.
    void aprovacaoEnterNoUsuario() {
        InteracaoRoteirizada roteiro;
        TF_Login_Aprovacao d;
        exibir(d);
        QCOMPARE(QApplication::focusWidget(), d.Edit_Senha);
        d.Edit_Usuario->setText(kPapel);
        d.Edit_Senha->setText(kSenhaPapel);
        // The key is sent straight to the user field, although the focus is in the password. In
        // this dialog Enter there confirms at once instead of moving on.
        QTest::keyClick(d.Edit_Usuario, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.Conectou);
    }

    // The shipment login also confirms when the focus leaves a typed password for another
    // field; leaving an empty password, or the dialog losing the focus, does not.
    void expedicaoLoginAoSairDaSenha() {
        InteracaoRoteirizada roteiro;
        TF_ExpedicaoLogin d;
        exibir(d);
        QCOMPARE(QApplication::focusWidget(), d.Edit_Senha);
        // The password is still empty, so Tab is an ordinary move to the user field, with no
        // verification and no message.
        QTest::keyClick(d.Edit_Senha, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.Edit_Usuario);
        QVERIFY(d.isVisible());
        QVERIFY(roteiro.mensagens.isEmpty());

        d.Edit_Usuario->setText(kPapel);
        d.Edit_Senha->setFocus();
        // Typing alone must not verify anything; that waits until the focus leaves the field.
        QTest::keyClicks(d.Edit_Senha, QStringLiteral("errada"));
        QVERIFY(roteiro.mensagens.isEmpty());

        // Another window taking the focus (the error message box itself, for one) is not a move
        // to another field.
        {
            // Lives in a block of its own so that it is closed before the dialog is activated
            // again.
            QWidget outra;
            outra.show();
            outra.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&outra));
        }
        QVERIFY(roteiro.mensagens.isEmpty());
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(QApplication::focusWidget(), d.Edit_Senha);

        // Now the focus leaves a typed password for another field: it is verified, refused with
        // one message, and the focus is brought back.
        QTest::keyClick(d.Edit_Senha, Qt::Key_Tab);
        QCOMPARE(roteiro.textos(), QStringList{kMensagemFalha});
        QCOMPARE(QApplication::focusWidget(), d.Edit_Senha);
        QVERIFY(d.isVisible());

        d.Edit_Senha->setText(kSenhaPapel);
        // A click on another field counts as leaving, just like Tab. This time the password is
        // right, so the dialog closes as accepted and the message count stays at 1.
        QTest::mouseClick(d.Edit_Usuario, Qt::LeftButton);
        QCOMPARE(roteiro.mensagens.size(), 1);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.Conectou);
        QCOMPARE(d.Usuario, kPapel);
    }

    // The shipment login stands on the way to every shipment when the settings ask for it: Enter
    // in the user field goes to the password, Enter there confirms, as in the other logins.
    void expedicaoLoginPeloTeclado() {
        InteracaoRoteirizada roteiro;
        TF_ExpedicaoLogin d;
        exibir(d);
        // This dialog opens in the password field, so the test moves to the user first. The
        // password is empty at that point, and leaving it verifies nothing.
        d.Edit_Usuario->setFocus();
        d.Edit_Usuario->clear();
        QTest::keyClicks(d.Edit_Usuario, QStringLiteral("conf_login"));
        QTest::keyClick(d.Edit_Usuario, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d.Edit_Senha);
        QCOMPARE(d.Edit_Usuario->text(), kPapel);
        QVERIFY(roteiro.mensagens.isEmpty());

        QTest::keyClicks(d.Edit_Senha, QStringLiteral("errada"));
        QTest::keyClick(d.Edit_Senha, Qt::Key_Return);
        // Exactly one message: Enter and the rule about leaving the field must not both report the
        // same refusal.
        QCOMPARE(roteiro.textos(), QStringList{kMensagemFalha});
        QVERIFY(d.isVisible());
        QCOMPARE(QApplication::focusWidget(), d.Edit_Senha);

        d.Edit_Senha->setText(kSenhaPapel);
        QTest::keyClick(d.Edit_Senha, Qt::Key_Enter);
        QCOMPARE(roteiro.mensagens.size(), 1);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.Conectou);
        QCOMPARE(d.Usuario, kPapel);
        QVERIFY(d.Edit_Senha->text().isEmpty());
    }

    // The login the logic asks for opens the dialog of its kind and answers the verified user;
    // a wrong password (after its message) or "&Cancela" answers nothing.
    void pedidoDeLogin_data() {
        // The kind travels as a plain number and is turned back into the enumeration in the test.
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("senha");  // empty: "&Cancela"
        QTest::addColumn<QString>("usuario");
        const QList<QPair<TipoLogin, QString>> tipos = {
            {TipoLogin::Expedicao, QStringLiteral("TF_ExpedicaoLogin")},
            {TipoLogin::Aprovacao, QStringLiteral("TF_Login_Aprovacao")},
            {TipoLogin::VerificaSenha, QStringLiteral("TF_Verifica_Senha")}};
        // Three rows for each kind: the right pair, a wrong password and a cancelled dialog. In
        // the last two the expected user is empty, which stands for no answer.
        for (const auto& [tipo, classe] : tipos) {
            QTest::addRow("%s, its pair", qPrintable(classe))
                << int(tipo) << classe << kSenhaPapel << kPapel;
            QTest::addRow("%s, wrong password", qPrintable(classe))
                << int(tipo) << classe << QStringLiteral("errada") << QString();
            QTest::addRow("%s, cancelled", qPrintable(classe))
                << int(tipo) << classe << QString() << QString();
        }
    }
    void pedidoDeLogin() {
        QFETCH(int, tipo);
        QFETCH(QString, classe);
        QFETCH(QString, senha);
        QFETCH(QString, usuario);
        InteracaoRoteirizada roteiro;
        QString aberto;
        // Plays the operator once the dialog has been created: it notes which class was opened,
        // fills it in and answers with a dialog result.
        roteiro.aoExibir = [&](QDialog& d) {
            aberto =
                QString::fromLatin1(d.metaObject()->className()).section(QLatin1String("::"), -1);
            // The cast to a reference throws if the dialog is of another kind, so a wrong window
            // cannot pass unnoticed.
            auto& login = dynamic_cast<TF_VerificacaoUsuario&>(d);
            if (senha.isEmpty()) return int(QDialog::Rejected);
            login.Edit_Usuario->setText(QStringLiteral("conf_login"));
            login.Edit_Senha->setText(senha);
            // Calls the verification directly, without a click on the button, so the result has to
            // be derived from Conectou here.
            login.VerificaSenhaBanco();
            return login.Conectou ? int(QDialog::Accepted) : int(QDialog::Rejected);
        };
        const std::optional<QString> resposta = InteracaoQt().pedirLogin(TipoLogin(tipo));
        QCOMPARE(aberto, classe);
        QCOMPARE(resposta.value_or(QString()), usuario);
        // Checked apart from the value: the line above reads a missing answer as an empty name,
        // and this one makes sure that it really is missing.
        QCOMPARE(resposta.has_value(), !usuario.isEmpty());
        QCOMPARE(roteiro.textos(),
                 senha == QLatin1String("errada") ? QStringList{kMensagemFalha} : QStringList{});
    }

    // The two flags are crossed on purpose: CONF_LOGIN may release but not close an item,
    // ENCARREGADO the reverse. Reading the wrong flag would therefore fail in both directions. The
    // last rows refuse a flag other than 1 and a user without an employee.
    void usuarioLiberado_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("encerraItem");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("libera: flag 1") << kPapel << false << true;
        QTest::newRow("encerra item: flag 0") << kPapel << true << false;
        QTest::newRow("encerra item: flag 1") << QStringLiteral("ENCARREGADO") << true << true;
        QTest::newRow("libera: flag 0") << QStringLiteral("ENCARREGADO") << false << false;
        QTest::newRow("flag diferente de 1") << QStringLiteral("AUXILIAR") << false << false;
        QTest::newRow("sem funcionário") << QStringLiteral("EXPEDICAO_TESTE") << false << false;
    }
    void usuarioLiberado() {
        QFETCH(QString, usuario);
        QFETCH(bool, encerraItem);
        QFETCH(bool, esperado);
        TF_Verifica_Senha d;
        QVERIFY(!d.encerra_item);
        // The user is set by hand, without a login, because the permission depends on the name
        // alone and these users need no role on the server.
        d.Usuario = usuario;
        d.encerra_item = encerraItem;
        QCOMPARE(d.Usuario_Liberado(), esperado);
        // The dialog's method and the free function must give the same answer for the same user
        // and flag.
        QCOMPARE(UsuarioLiberado(usuario, encerraItem), esperado);
    }
};

// Runs the tests in a widget application, which the focus and key events need.
QTEST_MAIN(TstLogin)
#include "tst_login.moc"
