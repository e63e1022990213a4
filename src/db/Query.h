#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <atomic>
#include <memory>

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
//
// On a PostgreSQL connection a statement the server can prepare (SELECT, INSERT, UPDATE, DELETE,
// WITH, VALUES, MERGE) costs one round trip: it is prepared on the server the first time its
// text runs on a session (one more round trip, once), and then runs by name with its parameters
// apart; the whole result comes back at once. The server keeps the statement's plan, so a
// statement run over and over is not planned over and over. A statement whose tables changed
// shape under it (or that the session forgot) is prepared again and run once more when it ran
// outside a transaction; inside one it fails with the server's error, as any statement there,
// and is prepared again on its next run.
//
// The values read keep the types Qt's PostgreSQL driver gives them (int2/int4: int; int8:
// qlonglong, or qulonglong when not negative; numeric and floats: double; bool; date; time;
// timestamps: local date-time; bytea: bytes; the rest: text; a null is a null of the column's
// type). Parameters are sent as text, untyped, so the server infers their types from the
// statement as it would for a prepared statement:
// - a whole number (also as a double) is written in digits, anything else in the shortest form
//   that reads back the same (a non-whole number where the statement wants an integer is an
//   error, not a rounding);
// - a date-time is its wall-clock time with its offset from UTC ("2026-01-02T03:04:05.678-03:00"):
//   a timestamp with time zone gets the exact instant, one without gets the wall-clock time;
// - bytes go as binary; a null text or byte array, or a parameter the statement names but
//   nothing bound, is null; bound names are matched with their case;
// - a text holding a NUL character is refused by bind() (DbError, SQLSTATE 22021, worded for the
//   operator): no text type of the server holds one, and it would be sent cut at the NUL.
// Other statements (CALL, DO, SET, ...) and connections of other drivers go through the Qt
// driver.
class Query {
public:
    Query(const QString& alias, const QString& sql);
    Query(const QSqlDatabase& db, const QString& sql);

    Query& bind(const QString& nome, const QVariant& valor);
    Query& bindNull(const QString& nome);
    // Each entry of `binds` as bind(nome, valor).
    Query& bind(const QVariantMap& binds);
    // The statement is planned for its values at each run instead of being kept prepared: for a
    // statement whose best plan depends on the values (a list of a large table filtered by a date
    // range), where a plan kept for any value costs more than planning again.
    Query& planejarACadaVez() {
        planejarACadaVez_ = true;
        return *this;
    }
    // The statement only reads (a plain SELECT, no routine that writes): running it does not
    // drop what was read ahead on the connection (anteciparLeituras).
    Query& somenteLeitura() {
        somenteLeitura_ = true;
        return *this;
    }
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
    // The type of the values of column i (what a null of that column carries).
    QMetaType columnType(int i) const;
    const QString& sql() const { return sql_; }
    void setSql(const QString& sql);

    // Statements executed by this process since start (benchmarks report statements per task).
    static quint64 contador() { return contador_.load(std::memory_order_relaxed); }

private:
    struct ResultadoPg;
    void prepararSeNecessario();
    bool execPg();

    QSqlDatabase db_;
    QString sql_;
    QSqlQuery query_;
    QVariantMap binds_;
    bool preparado_ = false;
    bool planejarACadaVez_ = false;
    bool somenteLeitura_ = false;
    std::shared_ptr<ResultadoPg> pg_;  // the result of the last statement run through libpq
    static std::atomic<quint64> contador_;
};

// A read sent ahead of its turn (anteciparLeituras): a statement and its binds, named and valued
// as Query::bind takes them.
struct LeituraAntecipada {
    QString sql;
    QVariantMap binds;
};

// Reads sent ahead, so that a chain of reads whose values are known before their turn costs one
// round trip instead of one each. The reads are queued on the connection and go to the server
// with the next statement the connection runs through libpq, in the same round trip (after it,
// so they see what it wrote). Each result is kept and handed, once, to the first Query that runs
// the same text with the same values on that session; that Query makes no round trip. A read that
// is never asked for is only a wasted read. A read already queued, or kept and not yet served, is
// not queued again (it would be read twice and served once).
//
// Only for reads the caller would run anyway, with nothing to undo: a failed one is dropped (its
// Query runs it itself and gets the error), and so is one whose carrier failed. Nothing is sent
// ahead inside a transaction (a read there could fail the transaction), unless its owner allows
// it (anteciparNaTransacao): a statement carrying reads must run outside one, or the reads are
// dropped. Kept results are dropped, so that nothing stale is served:
// - when the connection runs any statement not served from them (it may change what was read),
//   unless the Query says it only reads (Query::somenteLeitura);
// - when a transaction begins, commits or rolls back on the connection;
// - by esquecerLeiturasAntecipadas(), whenever the operator is spoken to (the interaction calls
//   it: the world may change while a window is open);
// - when nobody asked for them within a second (a later refresh reads the data as they are then).
void anteciparLeituras(const QSqlDatabase& db, const QList<LeituraAntecipada>& leituras);
// Whether reads sent ahead also travel inside a transaction on the connection: for the owner of a
// transaction whose reads would fail it on their turn anyway (the box road's owner). There a
// read that fails fails the statement that carried it with the read's error, and the
// transaction with it. Off until asked; the owner switches it off when it ends.
void anteciparNaTransacao(const QSqlDatabase& db, bool sim);
// Drops every read queued or kept, on every connection.
void esquecerLeiturasAntecipadas();
// Reads kept and not yet asked for on the connection (for tests and the benchmark).
int leiturasAntecipadasGuardadas(const QSqlDatabase& db);

// Runs one statement without result rows.
void executar(const QString& alias, const QString& sql, const QVariantMap& binds = {});
// The first column of the first row, or a null QVariant when there is no row.
QVariant valorUnico(const QString& alias, const QString& sql, const QVariantMap& binds = {});

// Whether the connection is inside an explicit transaction, also one the server has failed.
// Asked of the client library, with no round trip (a connection of another driver asks the
// server). A closed or lost connection has none: the server ended it with the session.
bool transacaoAberta(const QSqlDatabase& db);
// The same for the connection an alias stands for; false when the alias stands for no open
// connection (no session, so no transaction). Never throws for an unknown alias: it is asked
// where no connection may exist yet (before the operator is spoken to).
bool transacaoAberta(const QString& alias);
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
