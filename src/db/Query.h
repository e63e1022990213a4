#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <atomic>

namespace expedicao::db {

// The database alias every statement of the module names.
inline constexpr const char* kDataBase = "Data_Base";

// Registers the Qt SQL connection that an alias resolves to (aliases are matched without regard
// to case). The module's connection component registers "Data_Base" when it adopts the host's
// connection.
void registrarAlias(const QString& alias, const QString& nomeConexao);
void removerAlias(const QString& alias);
// The open connection an alias stands for; throws DbError when the alias is unknown or closed.
QSqlDatabase conexao(const QString& alias);

// One statement with named bind parameters (":NOME"). Every value travels as a bind parameter;
// numbers are bound as floating-point values. Errors are thrown as DbError.
class Query {
public:
    Query(const QString& alias, const QString& sql);
    Query(const QSqlDatabase& db, const QString& sql);

    Query& bind(const QString& nome, const QVariant& valor);
    Query& bindNull(const QString& nome);
    // Runs the statement; returns *this so that a single-row read reads as q.exec().next().
    Query& exec();
    bool next();
    bool first();

    QVariant value(const QString& coluna) const;
    QVariant value(int coluna) const;
    bool isNull(const QString& coluna) const;
    int numRowsAffected() const;
    int columnCount() const;
    QString columnName(int i) const;
    const QString& sql() const { return sql_; }
    void setSql(const QString& sql);

    // Statements executed by this process since start (benchmarks report statements per task).
    static quint64 contador() { return contador_.load(std::memory_order_relaxed); }

    QSqlQuery& raw() { return query_; }

private:
    void prepararSeNecessario();

    QSqlDatabase db_;
    QString sql_;
    QSqlQuery query_;
    QVariantMap binds_;
    bool preparado_ = false;
    static std::atomic<quint64> contador_;
};

// Runs one statement without result rows.
void executar(const QString& alias, const QString& sql, const QVariantMap& binds = {});
// The first column of the first row, or a null QVariant when there is no row.
QVariant valorUnico(const QString& alias, const QString& sql, const QVariantMap& binds = {});

// Whether the connection is inside an explicit transaction, also one the server has failed.
// Asked of the client library, with no round trip (a connection of another driver asks the
// server). A closed or lost connection has none: the server ended it with the session.
bool transacaoAberta(const QSqlDatabase& db);
// Whether that transaction has failed: the server refuses every statement until it is rolled
// back.
bool transacaoComErro(const QSqlDatabase& db);
// Whether the connection is usable as far as the client knows: open, and not found broken by
// the client library. A session the server ended while the connection was idle is only found
// broken by the next statement.
bool conexaoAtiva(const QSqlDatabase& db);
// Transactions of this process (Transaction objects) still open on the connection. A lost
// connection is not opened again while one is: the code that opened it would carry on outside
// any transaction on the new session.
int transacoesEmCurso(const QSqlDatabase& db);

// An explicit transaction on one connection: rolled back when it goes out of scope uncommitted.
// commit() throws CommitIncerto when the connection is lost while the COMMIT runs (the server may
// have committed), and a plain DbError when the server refused the commit (nothing committed).
class Transaction {
public:
    explicit Transaction(const QString& alias);
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool ativa() const { return ativa_; }

private:
    void terminar();

    QSqlDatabase db_;
    bool ativa_ = false;
};

}  // namespace expedicao::db
