#include "db/Query.h"

#include <libpq-fe.h>

#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <optional>

#include "db/DbError.h"
#include "db/ParametrosSql.h"

namespace expedicao::db {

std::atomic<quint64> Query::contador_{0};

namespace {

QMutex& mutexAliases() {
    static QMutex m;
    return m;
}

QHash<QString, QString>& aliases() {
    static QHash<QString, QString> mapa;
    return mapa;
}

QString nomeBind(const QString& nome) {
    return nome.startsWith(':') ? nome : QStringLiteral(":") + nome;
}

// Numbers travel as floating-point values, as the module's statements expect.
QVariant valorParaBind(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return v;
    switch (v.typeId()) {
        case QMetaType::Bool:
            return QVariant(v.toBool() ? 1.0 : 0.0);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Float:
            return QVariant(v.toDouble());
        default:
            return v;
    }
}

// PostgreSQL prepares only these statements; others (CALL, DO, SET, ...) run as simple queries.
bool preparavel(const QString& sql) {
    qsizetype i = 0;
    const qsizetype n = sql.size();
    for (;;) {
        while (i < n && sql.at(i).isSpace()) ++i;
        if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? n : fim + 2;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype fim = sql.indexOf('\n', i);
            i = fim < 0 ? n : fim + 1;
        } else {
            break;
        }
    }
    qsizetype j = i;
    while (j < n && sql.at(j).isLetter()) ++j;
    const QString palavra = sql.mid(i, j - i).toLower();
    static const QStringList comandos = {QStringLiteral("select"), QStringLiteral("insert"),
                                         QStringLiteral("update"), QStringLiteral("delete"),
                                         QStringLiteral("with"),   QStringLiteral("values"),
                                         QStringLiteral("merge")};
    return comandos.contains(palavra);
}

// For statements the server cannot prepare: the named parameters become literals written by the
// driver's own escaping (the same escaping the driver uses for the values of prepared statements).
QString expandirBinds(const QString& sql, const QVariantMap& binds, const QSqlDriver* driver) {
    QString r;
    r.reserve(sql.size() + 32);
    qsizetype i = 0;
    for (const ParametroSql& p : parametrosSql(sql)) {
        r += QStringView(sql).mid(i, p.posicao - i);
        const QString nome = QLatin1Char(':') + p.nome;
        if (!binds.contains(nome))
            throw DbError(QStringLiteral("Parâmetro %1 sem valor.").arg(nome));
        const QVariant v = binds.value(nome);
        QSqlField campo(QString(), v.metaType());
        campo.setValue(v);
        r += driver->formatValue(campo);
        i = p.posicao + p.tamanho;
    }
    r += QStringView(sql).mid(i);
    return r;
}

}  // namespace

void registrarAlias(const QString& alias, const QString& nomeConexao) {
    QMutexLocker l(&mutexAliases());
    aliases().insert(alias.toLower(), nomeConexao);
}

void removerAlias(const QString& alias) {
    QMutexLocker l(&mutexAliases());
    aliases().remove(alias.toLower());
}

QSqlDatabase conexao(const QString& alias) {
    QString nome;
    {
        QMutexLocker l(&mutexAliases());
        nome = aliases().value(alias.toLower());
    }
    if (nome.isEmpty() || !QSqlDatabase::contains(nome))
        throw DbError(QStringLiteral("Banco de dados \"%1\" não está conectado.").arg(alias));
    QSqlDatabase db = QSqlDatabase::database(nome, false);
    if (!db.isOpen())
        throw DbError(QStringLiteral("Banco de dados \"%1\" não está conectado.").arg(alias),
                      QStringLiteral("08003"));
    return db;
}

Query::Query(const QString& alias, const QString& sql) : Query(conexao(alias), sql) {}

// Not forward-only: the PostgreSQL driver then reads the whole result at once, so another
// statement may run on the same connection while this one's rows are being read (forward-only
// results stream row by row and are lost when the connection runs something else).
Query::Query(const QSqlDatabase& db, const QString& sql) : db_(db), sql_(sql), query_(db) {}

void Query::setSql(const QString& sql) {
    sql_ = sql;
    preparado_ = false;
    binds_.clear();
}

Query& Query::bind(const QString& nome, const QVariant& valor) {
    binds_.insert(nomeBind(nome), valorParaBind(valor));
    return *this;
}

Query& Query::bindNull(const QString& nome) {
    binds_.insert(nomeBind(nome), QVariant());
    return *this;
}

void Query::prepararSeNecessario() {
    if (preparado_) return;
    query_.finish();
    if (!query_.prepare(sql_)) throw DbError::from(query_.lastError(), db_, sql_);
    preparado_ = true;
}

Query& Query::exec() {
    if (!preparavel(sql_)) {
        const QString texto = binds_.isEmpty() ? sql_ : expandirBinds(sql_, binds_, db_.driver());
        contador_.fetch_add(1, std::memory_order_relaxed);
        if (!query_.exec(texto)) throw DbError::from(query_.lastError(), db_, sql_);
        return *this;
    }
    prepararSeNecessario();
    for (auto it = binds_.cbegin(); it != binds_.cend(); ++it)
        query_.bindValue(it.key(), it.value());
    contador_.fetch_add(1, std::memory_order_relaxed);
    if (!query_.exec()) throw DbError::from(query_.lastError(), db_, sql_);
    return *this;
}

bool Query::next() { return query_.next(); }
bool Query::first() { return query_.first(); }

QVariant Query::value(const QString& coluna) const {
    const int i = query_.record().indexOf(coluna);
    if (i < 0)
        throw DbError(QStringLiteral("Campo \"%1\" não encontrado na consulta.").arg(coluna));
    return query_.value(i);
}

QVariant Query::value(int coluna) const { return query_.value(coluna); }

bool Query::isNull(const QString& coluna) const { return value(coluna).isNull(); }

int Query::numRowsAffected() const { return query_.numRowsAffected(); }
int Query::columnCount() const { return query_.record().count(); }
QString Query::columnName(int i) const { return query_.record().fieldName(i); }

void executar(const QString& alias, const QString& sql, const QVariantMap& binds) {
    Query q(alias, sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it) q.bind(it.key(), it.value());
    q.exec();
}

QVariant valorUnico(const QString& alias, const QString& sql, const QVariantMap& binds) {
    Query q(alias, sql);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it) q.bind(it.key(), it.value());
    if (q.exec().next()) return q.value(0);
    return {};
}

namespace {

// The libpq connection behind a connection of Qt's PostgreSQL driver (null when it is closed);
// nothing for any other driver.
std::optional<PGconn*> conexaoPg(const QSqlDatabase& db) {
    const QSqlDriver* driver = db.driver();
    if (!driver || driver->dbmsType() != QSqlDriver::PostgreSQL) return std::nullopt;
    const QVariant h = driver->handle();
    // The driver hands its connection over as a PGconn*. Qt 6 names that type after the
    // structure the typedef stands for ("pg_conn*"); earlier versions used the typedef's name.
    const QByteArray tipo(h.metaType().name() ? h.metaType().name() : "");
    if (!h.isValid() || (tipo != "pg_conn*" && tipo != "PGconn*")) return std::nullopt;
    return *static_cast<PGconn* const*>(h.constData());
}

// The transaction state the client library knows, without a round trip; nothing for a
// connection of another driver.
std::optional<PGTransactionStatusType> estadoTransacao(const QSqlDatabase& db) {
    const std::optional<PGconn*> c = conexaoPg(db);
    if (!c) return std::nullopt;
    if (!*c || !db.isOpen()) return PQTRANS_UNKNOWN;
    return PQtransactionStatus(*c);
}

// Another driver: the server is asked. Inside a transaction every later statement starts after
// the transaction did; inside a failed one the server refuses the question itself.
bool perguntaAoServidor(const QSqlDatabase& db, bool& comErro) {
    comErro = false;
    try {
        Query q(db, QStringLiteral("SELECT statement_timestamp() <> transaction_timestamp()"));
        return q.exec().next() && q.value(0).toBool();
    } catch (const DbError& e) {
        if (e.sqlState() != QLatin1String("25P02")) throw;
        comErro = true;
        return true;
    }
}

QMutex& mutexTransacoes() {
    static QMutex m;
    return m;
}

QHash<QString, int>& transacoesPorConexao() {
    static QHash<QString, int> mapa;
    return mapa;
}

void contarTransacao(const QSqlDatabase& db, int delta) {
    QMutexLocker l(&mutexTransacoes());
    int& n = transacoesPorConexao()[db.connectionName()];
    n += delta;
    if (n <= 0) transacoesPorConexao().remove(db.connectionName());
}

}  // namespace

bool transacaoAberta(const QSqlDatabase& db) {
    if (const auto estado = estadoTransacao(db))
        return *estado == PQTRANS_INTRANS || *estado == PQTRANS_INERROR;
    bool comErro = false;
    return perguntaAoServidor(db, comErro);
}

bool transacaoComErro(const QSqlDatabase& db) {
    if (const auto estado = estadoTransacao(db)) return *estado == PQTRANS_INERROR;
    bool comErro = false;
    perguntaAoServidor(db, comErro);
    return comErro;
}

bool conexaoAtiva(const QSqlDatabase& db) {
    if (!db.isOpen()) return false;
    if (const std::optional<PGconn*> c = conexaoPg(db)) return *c && PQstatus(*c) == CONNECTION_OK;
    return true;
}

int transacoesEmCurso(const QSqlDatabase& db) {
    QMutexLocker l(&mutexTransacoes());
    return transacoesPorConexao().value(db.connectionName());
}

Transaction::Transaction(const QString& alias) : Transaction(conexao(alias)) {}

Transaction::Transaction(const QSqlDatabase& db) : db_(db) {
    if (!db_.transaction()) throw DbError::from(db_.lastError(), db_, QStringLiteral("BEGIN"));
    ativa_ = true;
    contarTransacao(db_, +1);
}

Transaction::~Transaction() {
    if (!ativa_) return;
    terminar();
    // A connection that is gone took its transaction with it: nothing left to roll back.
    if (conexaoAtiva(db_)) db_.rollback();
}

void Transaction::terminar() {
    ativa_ = false;
    contarTransacao(db_, -1);
}

void Transaction::commit() {
    if (!ativa_) return;
    terminar();
    if (!db_.commit()) {
        const DbError erro = DbError::from(db_.lastError(), db_, QStringLiteral("COMMIT"));
        // The answer was lost with the connection: the server may have committed or not.
        if (erro.conexaoPerdida()) throw CommitIncerto(erro);
        db_.rollback();
        throw erro;
    }
}

void Transaction::rollback() {
    if (!ativa_) return;
    terminar();
    if (!db_.rollback()) throw DbError::from(db_.lastError(), db_, QStringLiteral("ROLLBACK"));
}

}  // namespace expedicao::db
