/*
 * Turns Qt's SQL errors into exceptions that keep the server's text, the SQLSTATE and whether the
 * connection was lost. Both from functions build a DbError, the one with a connection adding its
 * state after the failure. Callers then read the error through conexaoPerdida, mensagemPrincipal
 * or textoDoErro.
 */
#include "db/DbError.h"

#include <QRegularExpression>
#include <QStringList>

#include "db/Query.h"

namespace expedicao::db {

DbError::DbError(const QString& textoServidor, const QString& sqlState, bool conexaoPerdida)
    : std::runtime_error("database error"),
      texto_(textoServidor.trimmed()),
      sqlState_(sqlState),
      conexaoPerdida_(conexaoPerdida) {
    // Kept as a member because what() returns a pointer into it; a temporary would be gone by
    // then.
    what_ = textoTecnico().toStdString();
}

DbError DbError::from(const QSqlError& erro, const QString& contexto) {
    QString texto = erro.databaseText().trimmed();
    if (texto.isEmpty()) texto = erro.driverText().trimmed();
    if (texto.isEmpty()) texto = contexto;
    const QString estado = erro.nativeErrorCode().trimmed();
    // The driver appends the code as "(XXXXX)", "()" when the client library raised the error
    // itself; the technical text carries the code on its own line.
    const QString sufixo = QStringLiteral("(") + estado + QStringLiteral(")");
    // With state 42P01, "no table (42P01)" becomes "no table".
    if (texto.endsWith(sufixo)) texto = texto.chopped(sufixo.size()).trimmed();
    return DbError(texto, estado);
}

DbError DbError::from(const QSqlError& erro, const QSqlDatabase& db, const QString& contexto) {
    DbError e = from(erro, contexto);
    // what_ needs no rebuilding, since the technical text does not include this flag.
    e.conexaoPerdida_ = !conexaoAtiva(db);
    return e;
}

bool DbError::conexaoPerdida() const {
    static const QStringList sessaoEncerrada = {QStringLiteral("57P01"), QStringLiteral("57P02"),
                                                QStringLiteral("57P03"), QStringLiteral("57P05"),
                                                QStringLiteral("25P03")};
    return conexaoPerdida_ || sqlState_.startsWith(QLatin1String("08")) ||
           sessaoEncerrada.contains(sqlState_);
}

QString DbError::mensagemPrincipal() const {
    QString primeira = texto_.section('\n', 0, 0).trimmed();
    static const QRegularExpression prefixo(
        QStringLiteral("^(ERROR|FATAL|PANIC|ERRO|ERREUR):\\s+"));
    // "ERROR:  Caixa fechada" becomes "Caixa fechada"; a prefix outside the list stays in the
    // text.
    primeira.remove(prefixo);
    return primeira;
}

QString DbError::textoTecnico() const {
    if (sqlState_.isEmpty()) return texto_;
    return texto_ + QStringLiteral("\nSQLSTATE: ") + sqlState_;
}

ModuleError::ModuleError(const QString& texto)
    : std::runtime_error(texto.toStdString()), texto_(texto) {}

QString textoDoErro(const std::exception& e) {
    // A CommitIncerto is caught here too, as it derives from DbError.
    if (auto* d = dynamic_cast<const DbError*>(&e)) return d->textoTecnico();
    if (auto* m = dynamic_cast<const ModuleError*>(&e)) return m->texto();
    return QString::fromUtf8(e.what());
}

}  // namespace expedicao::db
