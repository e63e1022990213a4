#pragma once

#include <QSqlError>
#include <QString>
#include <stdexcept>

namespace expedicao::db {

// An error raised by the database server or by the connection to it. It keeps the server's
// own text and the SQLSTATE, so that the error window can have the server word it for the user.
class DbError : public std::runtime_error {
public:
    DbError(const QString& textoServidor, const QString& sqlState = {});
    static DbError from(const QSqlError& erro, const QString& contexto = {});

    // The server's whole text, as the driver handed it over ("ERROR:  ..." lines included).
    const QString& textoServidor() const { return texto_; }
    const QString& sqlState() const { return sqlState_; }
    // The first line of the server's text without its severity prefix: what a routine raised.
    QString mensagemPrincipal() const;
    // The technical text kept for support: the server's text and, on its own line, the SQLSTATE.
    QString textoTecnico() const;
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString texto_;
    QString sqlState_;
    std::string what_;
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
