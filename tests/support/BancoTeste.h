#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// A private database for one test program, cloned from the template that tools/test.sh builds
// from sql/, and dropped again at the end. Connections log in over TCP as an ordinary login role
// (member of vorta_user), as the ERP's stations do.
class BancoTeste {
public:
    static constexpr const char* kUsuario = "EXPEDICAO_TESTE";
    static constexpr const char* kSenha = "teste-expedicao";

    // The template the database is cloned from: the schema alone, or the schema with the demo
    // data of sql/demo (whose login roles OPERADOR and SUPERVISOR it also creates).
    enum class Modelo { Esquema, Demo };
    explicit BancoTeste(Modelo modelo = Modelo::Esquema);
    ~BancoTeste();
    BancoTeste(const BancoTeste&) = delete;
    BancoTeste& operator=(const BancoTeste&) = delete;

    const QString& nome() const { return nome_; }
    static QString host();
    static int porta();

    // Opens a new connection to the test database (Qt connection name given) as a login role.
    QSqlDatabase conectar(const QString& nomeConexao,
                          const QString& usuario = QString::fromLatin1(kUsuario),
                          const QString& senha = QString::fromLatin1(kSenha)) const;
    // The same as the test's login role, through a relay on 127.0.0.1:porta (a ProxyTcp the test
    // runs), without TLS so that the relay sees the protocol.
    QSqlDatabase conectarPela(int porta, const QString& nomeConexao) const;
    // Runs one statement as the cluster's superuser (fixtures that need it). One statement per
    // call: the driver reports only the last result of a multi-statement text, so an earlier
    // failure would go unnoticed.
    void admin(const QString& sql, const QVariantList& valores = {}) const;
    // Runs a scenario seed (support/Semente.h: a name inside tests/fixtures, or an absolute path)
    // as the cluster's superuser, one statement at a time, each committed on its own. The first
    // statement that fails stops the run: tentarSemear hands back "<file>:<line>: <server's
    // error>" followed by the statement (an unreadable file or a quote left open is reported the
    // same way), and an empty text when every statement ran; semear ends the program with that
    // report.
    void semear(const QString& semente) const;
    QString tentarSemear(const QString& semente) const;
    // Creates a login role (idempotent), member of vorta_user.
    static void criarPapel(const QString& usuario, const QString& senha);

    // The connection name of the "host" connection that the module adopted, after prepararModulo.
    static constexpr const char* kConexaoHost = "HOST";
    // Opens the host connection, leaves the *BDE* parameters and runs DBSync, as the host does,
    // logged in as the given login role.
    void prepararModulo(int idioma = 1, int empresa = 1,
                        const QString& usuario = QString::fromLatin1(kUsuario),
                        const QString& senha = QString::fromLatin1(kSenha)) const;
    // The same with the host connection reaching the server through another port of this machine
    // (a relay the test runs), without TLS.
    void prepararModuloPela(int porta, int idioma = 1, int empresa = 1) const;
    // The "SERVER NAME" parameter for this database.
    QString servidor() const;

private:
    QSqlDatabase conexaoAdmin(const QString& banco) const;
    void deixarParametrosEDbSync(QSqlDatabase& db, int idioma, int empresa, const QString& usuario,
                                 const QString& senha) const;
    QString nome_;
};

// Runs one statement on a connection and returns the first column of the first row.
QVariant consultar(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {});
