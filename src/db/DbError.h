#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <stdexcept>

namespace expedicao::db {

// An error raised by the database server or by the connection to it. It keeps the server's
// own text and the SQLSTATE, so that the error window can have the server word it for the user.
class DbError : public std::runtime_error {
public:
    DbError(const QString& textoServidor, const QString& sqlState = {},
            bool conexaoPerdida = false);
    static DbError from(const QSqlError& erro, const QString& contexto = {});
    // The same, judged also by the state of the connection after the failure: a connection the
    // client library found broken counts as lost, whatever the text says (the client library's
    // own errors carry no SQLSTATE).
    static DbError from(const QSqlError& erro, const QSqlDatabase& db, const QString& contexto);

    // The server's whole text, as the driver handed it over ("ERROR:  ..." lines included).
    const QString& textoServidor() const { return texto_; }
    const QString& sqlState() const { return sqlState_; }
    // The first line of the server's text without its severity prefix: what a routine raised.
    QString mensagemPrincipal() const;
    // The technical text kept for support: the server's text and, on its own line, the SQLSTATE.
    QString textoTecnico() const;
    // The session is gone: the connection broke (SQLSTATE class 08, or the client library found
    // it broken) or the server ended the session (57P01 administrator or shutdown, 57P02 crash,
    // 57P03 not accepting connections yet, 57P05 idle session, 25P03 idle in a transaction). Its
    // settings and its transaction went with it, and a statement under way may or may not have
    // run; the module's connection must be opened again.
    bool conexaoPerdida() const;
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString texto_;
    QString sqlState_;
    bool conexaoPerdida_ = false;
    std::string what_;
};

// A COMMIT whose answer never came: the connection was lost while it ran, so the transaction may
// have been committed or not, and only the data can tell. A caller that must know reopens the
// connection (ReconectaBanco) and looks for what its transaction wrote. conexaoPerdida() is true.
class CommitIncerto : public DbError {
public:
    explicit CommitIncerto(const DbError& causa) : DbError(causa) {}
};

// An error the module raises itself, with a text meant for the operator.
class ModuleError : public std::runtime_error {
public:
    explicit ModuleError(const QString& texto);
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

// The text an exception carries for the error window.
QString textoDoErro(const std::exception& e);

}  // namespace expedicao::db
