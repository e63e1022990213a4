#include "db/DbError.h"

#include <QRegularExpression>

namespace expedicao::db {

DbError::DbError(const QString& textoServidor, const QString& sqlState)
    : std::runtime_error("database error"), texto_(textoServidor.trimmed()), sqlState_(sqlState) {
    what_ = textoTecnico().toStdString();
}

DbError DbError::from(const QSqlError& erro, const QString& contexto) {
    QString texto = erro.databaseText().trimmed();
    if (texto.isEmpty()) texto = erro.driverText().trimmed();
    if (texto.isEmpty()) texto = contexto;
    const QString estado = erro.nativeErrorCode().trimmed();
    // The driver appends the code as "(XXXXX)"; the technical text carries it on its own line.
    const QString sufixo = QStringLiteral("(") + estado + QStringLiteral(")");
    if (!estado.isEmpty() && texto.endsWith(sufixo)) texto = texto.chopped(sufixo.size()).trimmed();
    return DbError(texto, estado);
}

QString DbError::mensagemPrincipal() const {
    QString primeira = texto_.section('\n', 0, 0).trimmed();
    static const QRegularExpression prefixo(
        QStringLiteral("^(ERROR|FATAL|PANIC|ERRO|ERREUR):\\s+"));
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
    if (auto* d = dynamic_cast<const DbError*>(&e)) return d->textoTecnico();
    if (auto* m = dynamic_cast<const ModuleError*>(&e)) return m->texto();
    return QString::fromUtf8(e.what());
}

}  // namespace expedicao::db
