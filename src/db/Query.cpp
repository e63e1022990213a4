#include "db/Query.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QTime>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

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

// A value as it is bound (valorParaBind: numbers are already doubles) that travels as text and
// holds a NUL: the server's text types cannot hold one, and the client library would send the
// text cut at it ("ABC<NUL>DEF" as "ABC"). Bytes go as binary and may hold any byte; numbers,
// dates and times are written by the module, never with a NUL.
bool textoComNul(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    switch (v.typeId()) {
        case QMetaType::QByteArray:
        case QMetaType::Double:
        case QMetaType::QDate:
        case QMetaType::QTime:
        case QMetaType::QDateTime:
            return false;
        default:
            return v.canConvert<QString>() && v.toString().contains(QChar(0));
    }
}

DbError erroTextoComNul() {
    // 22021: what the server answers for a NUL in a text it receives whole.
    return DbError(QCoreApplication::translate(
                       "db::Query",
                       "Um texto informado contém o caractere nulo (NUL), que o banco de dados "
                       "não aceita."),
                   QStringLiteral("22021"));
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

// The statement as libpq takes it: each named parameter becomes $n (a name used twice is the
// same $n), and the names in the order of their numbers. Kept per text: the module runs the same
// statements over and over.
struct TextoPg {
    QByteArray sql;
    QStringList nomes;  // with the ':'
};

TextoPg converterParaPg(const QString& sql) {
    static QMutex mutex;
    static QHash<QString, TextoPg> feitos;
    {
        QMutexLocker l(&mutex);
        const auto it = feitos.constFind(sql);
        if (it != feitos.constEnd()) return *it;
    }
    TextoPg t;
    QString r;
    r.reserve(sql.size() + 16);
    qsizetype i = 0;
    for (const ParametroSql& p : parametrosSql(sql)) {
        r += QStringView(sql).mid(i, p.posicao - i);
        const QString nome = QLatin1Char(':') + p.nome;
        qsizetype n = t.nomes.indexOf(nome);
        if (n < 0) {
            t.nomes.append(nome);
            n = t.nomes.size() - 1;
        }
        r += QLatin1Char('$') + QString::number(n + 1);
        i = p.posicao + p.tamanho;
    }
    r += QStringView(sql).mid(i);
    t.sql = r.toUtf8();
    QMutexLocker l(&mutex);
    if (feitos.size() > 4096) feitos.clear();  // texts built from user filters must not pile up
    feitos.insert(sql, t);
    return t;
}

// A bound value as the text (or, for bytes, the binary) libpq sends; nothing for a null.
std::optional<QByteArray> textoDoParametro(const QVariant& v, int& formato) {
    formato = 0;
    // A null text or byte array is null, as the driver binds it (Qt 6 no longer calls such a
    // variant null).
    if (!v.isValid() || v.isNull()) return std::nullopt;
    if (v.typeId() == QMetaType::QString && v.toString().isNull()) return std::nullopt;
    if (v.typeId() == QMetaType::QByteArray && v.toByteArray().isNull()) return std::nullopt;
    switch (v.typeId()) {
        case QMetaType::Double: {
            const double d = v.toDouble();
            if (std::isnan(d)) return QByteArray("NaN");
            if (std::isinf(d)) return QByteArray(d < 0 ? "-Infinity" : "Infinity");
            if (d == std::trunc(d) && std::fabs(d) < 9.2e18)
                return QByteArray::number(static_cast<qlonglong>(d));
            return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        }
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            if (!d.isValid()) return std::nullopt;
            return d.toString(Qt::ISODate).toLatin1();
        }
        case QMetaType::QTime: {
            const QTime t = v.toTime();
            if (!t.isValid()) return std::nullopt;
            return t.toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
        }
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            if (!dt.isValid()) return std::nullopt;
            const int desvio = dt.offsetFromUtc();
            const int minutos = std::abs(desvio) / 60;
            return (dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
                    (desvio < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
                    QStringLiteral("%1:%2")
                        .arg(minutos / 60, 2, 10, QLatin1Char('0'))
                        .arg(minutos % 60, 2, 10, QLatin1Char('0')))
                .toLatin1();
        }
        case QMetaType::QByteArray:
            formato = 1;
            return v.toByteArray();
        default:
            return v.toString().toUtf8();
    }
}

// The values of one run of a statement as libpq takes them, and the key a read sent ahead is
// kept under (the text and the values, byte for byte).
struct ParametrosPg {
    std::vector<QByteArray> valores;
    std::vector<const char*> ponteiros;
    std::vector<int> tamanhos;
    std::vector<int> formatos;
    QByteArray chave;

    ParametrosPg(const TextoPg& texto, const QVariantMap& binds) {
        const auto n = static_cast<size_t>(texto.nomes.size());
        valores.resize(n);
        ponteiros.assign(n, nullptr);
        tamanhos.assign(n, 0);
        formatos.assign(n, 0);
        chave = texto.sql;
        for (size_t k = 0; k < n; ++k) {
            const std::optional<QByteArray> v = textoDoParametro(
                binds.value(texto.nomes.at(static_cast<qsizetype>(k))), formatos[k]);
            chave += '\0';
            if (!v) {
                chave += 'N';
                continue;
            }
            valores[k] = *v;
            ponteiros[k] = valores[k].constData();
            tamanhos[k] = static_cast<int>(valores[k].size());
            chave += formatos[k] ? 'B' : 'T';
            chave += QByteArray::number(tamanhos[k]);
            chave += ':';
            chave += valores[k];
        }
    }
    ParametrosPg(const ParametrosPg&) = delete;
    ParametrosPg& operator=(const ParametrosPg&) = delete;
    int quantidade() const { return static_cast<int>(valores.size()); }
};

// Type identifiers of the server's built-in types, as the server reports them for a column.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kTimeTz = 1266,
    kNumeric = 1700,
};

QMetaType tipoDaColuna(Oid tipo) {
    switch (tipo) {
        case kBool:
            return QMetaType(QMetaType::Bool);
        case kInt8:
            return QMetaType(QMetaType::LongLong);
        case kInt2:
        case kInt4:
            return QMetaType(QMetaType::Int);
        case kNumeric:
        case kFloat4:
        case kFloat8:
            return QMetaType(QMetaType::Double);
        case kDate:
            return QMetaType(QMetaType::QDate);
        case kTime:
        case kTimeTz:
            return QMetaType(QMetaType::QTime);
        case kTimestamp:
        case kTimestampTz:
            return QMetaType(QMetaType::QDateTime);
        case kBytea:
            return QMetaType(QMetaType::QByteArray);
        default:
            return QMetaType(QMetaType::QString);
    }
}

// A timestamp without time zone as the server writes it ("2026-01-02 03:04:05.678901"): the
// same local date-time the general reading gives, without its cost (the list reads thousands).
// Anything else (an offset, "infinity", a year past 9999) is left to the general reading.
std::optional<QDateTime> dataHoraSemFuso(const QByteArray& t) {
    if (t.size() < 19 || t.size() > 26 || t[4] != '-' || t[7] != '-' || t[10] != ' ' ||
        t[13] != ':' || t[16] != ':')
        return std::nullopt;
    auto numero = [&t](int de, int ate, int& n) {
        n = 0;
        for (int i = de; i < ate; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            n = n * 10 + (t[i] - '0');
        }
        return true;
    };
    int ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0, ms = 0;
    if (!numero(0, 4, ano) || !numero(5, 7, mes) || !numero(8, 10, dia) || !numero(11, 13, hora) ||
        !numero(14, 16, minuto) || !numero(17, 19, segundo))
        return std::nullopt;
    if (t.size() > 19) {
        if (t[19] != '.') return std::nullopt;
        int fracao = 0;
        if (!numero(20, static_cast<int>(t.size()), fracao)) return std::nullopt;
        // Milliseconds, rounded as the general reading does (a carry into the next second is
        // left to it).
        const int digitos = static_cast<int>(t.size()) - 20;
        ms = static_cast<int>(std::lround(fracao * std::pow(10.0, 3 - digitos)));
        if (ms > 999) return std::nullopt;
    }
    const QDate data(ano, mes, dia);
    const QTime hora_(hora, minuto, segundo, ms);
    if (!data.isValid() || !hora_.isValid()) return std::nullopt;
    return QDateTime(data, hora_);
}

QVariant valorDaCelula(const char* texto, int tamanho, QMetaType tipo) {
    const QByteArray bruto = QByteArray::fromRawData(texto, tamanho);
    switch (tipo.id()) {
        case QMetaType::Bool:
            return QVariant(texto[0] == 't');
        case QMetaType::LongLong:
            if (texto[0] == '-') return QVariant(bruto.toLongLong());
            return QVariant(bruto.toULongLong());
        case QMetaType::Int:
            return QVariant(bruto.toInt());
        case QMetaType::Double:
            if (bruto == "NaN") return QVariant(std::numeric_limits<double>::quiet_NaN());
            if (bruto == "Infinity") return QVariant(std::numeric_limits<double>::infinity());
            if (bruto == "-Infinity") return QVariant(-std::numeric_limits<double>::infinity());
            return QVariant(bruto.toDouble());
        case QMetaType::QDate:
            return QVariant(QDate::fromString(QString::fromLatin1(bruto), Qt::ISODate));
        case QMetaType::QTime:
            return QVariant(QTime::fromString(QString::fromLatin1(bruto), Qt::ISODate));
        case QMetaType::QDateTime:
            if (const std::optional<QDateTime> local = dataHoraSemFuso(bruto))
                return QVariant(*local);
            return QVariant(
                QDateTime::fromString(QString::fromLatin1(bruto), Qt::ISODate).toLocalTime());
        case QMetaType::QByteArray: {
            size_t n = 0;
            unsigned char* bytes =
                PQunescapeBytea(reinterpret_cast<const unsigned char*>(texto), &n);
            if (!bytes) return QVariant(QByteArray());
            QByteArray r(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(n));
            PQfreemem(bytes);
            return QVariant(r);
        }
        default:
            return QVariant(QString::fromUtf8(bruto));
    }
}

// The error of a failed statement as the module reports it. A connection the server ended: the
// connection's text keeps the server's last words ("terminating connection ...") before the
// client library's own.
DbError erroDoServidor(PGconn* c, PGresult* r, const QSqlDatabase& db, const QString& sql) {
    const bool quebrada = PQstatus(c) != CONNECTION_OK;
    QString mensagem =
        QString::fromUtf8(r && !quebrada ? PQresultErrorMessage(r) : PQerrorMessage(c));
    if (mensagem.trimmed().isEmpty()) mensagem = QString::fromUtf8(PQerrorMessage(c));
    const char* codigo = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const QString sqlState = codigo ? QString::fromLatin1(codigo) : QString();
    return DbError(mensagem.trimmed().isEmpty() ? sql : mensagem, sqlState, !conexaoAtiva(db));
}

// The statements prepared on each connection's session, by text. A session is known by its
// client connection and its server process: a connection opened again is a new session, whose
// server has none of the old statements.
struct Preparadas {
    PGconn* conexao = nullptr;
    int processo = 0;
    QHash<QByteArray, QByteArray> nomes;  // text -> name on the server
};

QMutex& mutexPreparadas() {
    static QMutex m;
    return m;
}

QHash<QString, Preparadas>& preparadasPorConexao() {
    static QHash<QString, Preparadas> mapa;
    return mapa;
}

// So many texts on one session come only from statements built from the operator's filters:
// the module's own statements are all deallocated, and the ones still used prepared again.
constexpr int kMaximoPreparadas = 2000;

// The name of the statement prepared for `texto` on this session, preparing it on first use (one
// round trip, once per session). Nothing when it cannot be prepared apart (a failed
// transaction refuses it; the statement then runs unprepared and gets the same refusal).
std::optional<QByteArray> preparada(PGconn* c, const QSqlDatabase& db, const TextoPg& texto,
                                    int n) {
    static std::atomic<quint64> sequencia{0};
    // A failed transaction refuses everything: the statement runs unprepared for its refusal.
    if (PQtransactionStatus(c) == PQTRANS_INERROR) return std::nullopt;
    QByteArray nome;
    QList<QByteArray> esquecer;
    {
        QMutexLocker l(&mutexPreparadas());
        auto& mapa = preparadasPorConexao();
        Preparadas& p = mapa[db.connectionName()];
        const int processo = PQbackendPID(c);
        if (p.conexao != c || p.processo != processo) {
            p = Preparadas();
            p.conexao = c;
            p.processo = processo;
            // Connections removed since (the integrations open one per shipment posted).
            for (auto it = mapa.begin(); it != mapa.end();)
                it = QSqlDatabase::contains(it.key()) ? std::next(it) : mapa.erase(it);
        }
        Preparadas& atual = mapa[db.connectionName()];
        const auto it = atual.nomes.constFind(texto.sql);
        if (it != atual.nomes.constEnd()) return *it;
        if (atual.nomes.size() >= kMaximoPreparadas) {
            esquecer = atual.nomes.values();
            atual.nomes.clear();
        }
        nome = "expq_" + QByteArray::number(++sequencia);
    }
    if (!esquecer.isEmpty()) {
        // Only the module's own: the host's statements on the same session stay.
        QByteArray comando;
        for (const QByteArray& antigo : esquecer) comando += "DEALLOCATE " + antigo + ";";
        PQclear(PQexec(c, comando.constData()));
    }
    PGresult* r = PQprepare(c, nome.constData(), texto.sql.constData(), n, nullptr);
    const bool ok = r && PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok) {
        const DbError erro = erroDoServidor(c, r, db, QString::fromUtf8(texto.sql));
        PQclear(r);
        throw erro;
    }
    PQclear(r);
    QMutexLocker l(&mutexPreparadas());
    preparadasPorConexao()[db.connectionName()].nomes.insert(texto.sql, nome);
    return nome;
}

void esquecerPreparada(const QSqlDatabase& db, const QByteArray& sql) {
    QMutexLocker l(&mutexPreparadas());
    preparadasPorConexao()[db.connectionName()].nomes.remove(sql);
}

// Reads sent ahead (anteciparLeituras), per connection: the ones queued for the next statement
// and the results kept, for one session.
struct Antecipacao {
    PGconn* conexao = nullptr;
    int processo = 0;
    QList<LeituraAntecipada> fila;
    struct Guardada {
        QByteArray chave;  // ParametrosPg::chave
        PGresult* resultado;
        std::chrono::steady_clock::time_point lida;
    };
    std::vector<Guardada> guardadas;
    // anteciparNaTransacao: reads also travel inside a transaction.
    bool naTransacao = false;

    void limparGuardadas() {
        for (auto& g : guardadas) PQclear(g.resultado);
        guardadas.clear();
    }
};

// How long a kept result may wait for its Query: a chain of reads asks for its results at once,
// and a result nobody asked for by then is read again rather than served late (a refresh that
// comes later, from a timer, must see the data as they are then).
constexpr std::chrono::milliseconds kValidadeLeituraAntecipada{1000};

QMutex& mutexAntecipadas() {
    static QMutex m;
    return m;
}

QHash<QString, Antecipacao>& antecipadasPorConexao() {
    static QHash<QString, Antecipacao> mapa;
    return mapa;
}

// The connection's reads, for its current session (those of an earlier session are dropped).
// Called with the mutex held.
Antecipacao& antecipacaoDaSessao(const QSqlDatabase& db, PGconn* c) {
    Antecipacao& a = antecipadasPorConexao()[db.connectionName()];
    const int processo = PQbackendPID(c);
    if (a.conexao != c || a.processo != processo) {
        a.limparGuardadas();
        a.fila.clear();
        a.naTransacao = false;
        a.conexao = c;
        a.processo = processo;
    }
    return a;
}

// The kept result of the same text with the same values, taken out of the store; null when there
// is none.
PGresult* retirarGuardada(const QSqlDatabase& db, PGconn* c, const QByteArray& chave) {
    QMutexLocker l(&mutexAntecipadas());
    if (!antecipadasPorConexao().contains(db.connectionName())) return nullptr;
    Antecipacao& a = antecipacaoDaSessao(db, c);
    const auto agora = std::chrono::steady_clock::now();
    PGresult* achada = nullptr;
    for (auto it = a.guardadas.begin(); it != a.guardadas.end();) {
        const bool vencida = agora - it->lida > kValidadeLeituraAntecipada;
        if (!vencida && !achada && it->chave == chave) {
            achada = it->resultado;
            it = a.guardadas.erase(it);
        } else if (vencida) {
            PQclear(it->resultado);
            it = a.guardadas.erase(it);
        } else {
            ++it;
        }
    }
    return achada;
}

// Whether a statement may carry reads in the connection's state: outside a transaction, or inside
// one whose owner allows it (not a failed one).
bool podeLevar(PGconn* c, bool naTransacao) {
    const PGTransactionStatusType estado = PQtransactionStatus(c);
    return estado == PQTRANS_IDLE || (naTransacao && estado == PQTRANS_INTRANS);
}

// A statement runs on the connection: what was kept is dropped (unless the statement only
// reads), and the reads queued go with it (none inside a transaction: they are dropped).
QList<LeituraAntecipada> levarFila(const QSqlDatabase& db, PGconn* c, bool somenteLeitura) {
    QMutexLocker l(&mutexAntecipadas());
    if (!antecipadasPorConexao().contains(db.connectionName())) return {};
    Antecipacao& a = antecipacaoDaSessao(db, c);
    if (!somenteLeitura) a.limparGuardadas();
    QList<LeituraAntecipada> fila;
    fila.swap(a.fila);
    if (!podeLevar(c, a.naTransacao)) fila.clear();
    return fila;
}

bool leiturasNaTransacao(const QSqlDatabase& db) {
    QMutexLocker l(&mutexAntecipadas());
    const auto it = antecipadasPorConexao().constFind(db.connectionName());
    return it != antecipadasPorConexao().constEnd() && it->naTransacao;
}

void guardarLeitura(const QSqlDatabase& db, PGconn* c, const QByteArray& chave, PGresult* r) {
    QMutexLocker l(&mutexAntecipadas());
    antecipacaoDaSessao(db, c).guardadas.push_back({chave, r, std::chrono::steady_clock::now()});
}

// Everything queued or kept for the connection (a statement through the Qt driver, a
// transaction's start or end).
void esquecerAntecipadasDaConexao(const QSqlDatabase& db) {
    QMutexLocker l(&mutexAntecipadas());
    auto& mapa = antecipadasPorConexao();
    const auto it = mapa.find(db.connectionName());
    if (it == mapa.end()) return;
    it->limparGuardadas();
    it->fila.clear();
}

// The result libpq hands next in pipeline mode, or null; never waits on a broken connection.
PGresult* proximoResultado(PGconn* c) {
    if (PQstatus(c) != CONNECTION_OK) return nullptr;
    return PQgetResult(c);
}

// Reads to the end of one statement's results in pipeline mode (up to the null that ends them).
void descartarAteOFim(PGconn* c) {
    for (int i = 0; i < 8; ++i) {
        PGresult* r = proximoResultado(c);
        if (!r) return;
        PQclear(r);
    }
}

// Reads up to the sync point; false when the connection broke on the way.
bool esperarSincronia(PGconn* c) {
    for (int i = 0; i < 8; ++i) {
        PGresult* r = proximoResultado(c);
        if (!r) {
            if (PQstatus(c) != CONNECTION_OK) return false;
            continue;
        }
        const bool sincronia = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
        PQclear(r);
        if (sincronia) return true;
    }
    return false;
}

// A read's binds, named and valued as Query::bind takes them.
QVariantMap bindsDaLeitura(const LeituraAntecipada& leitura) {
    QVariantMap binds;
    for (auto it = leitura.binds.cbegin(); it != leitura.binds.cend(); ++it)
        binds.insert(nomeBind(it.key()), valorParaBind(it.value()));
    return binds;
}

// Runs a statement and, in the same round trip, the reads queued for it (one pipeline, one sync
// point, so that nothing waits in between). The statement and the reads are then one implicit
// transaction: when a read fails, the server undoes the statement too, so nothing is kept and
// null is returned, for the caller to run the statement alone as if nothing had been sent. The
// same when the pipeline could not run. Otherwise returns the statement's result (its status for
// the caller to judge) and keeps the reads' results. `enviadas` counts the reads that went to the
// server.
PGresult* execComLeituras(PGconn* c, const QSqlDatabase& db, const std::optional<QByteArray>& nome,
                          const TextoPg& texto, const ParametrosPg& p,
                          const QList<LeituraAntecipada>& leituras, int& enviadas) {
    enviadas = 0;
    // Prepared beforehand (a text's first run on the session costs its preparation, once); a
    // read that cannot be prepared is dropped.
    struct Preparada {
        QByteArray nome;
        QByteArray sql;
        std::unique_ptr<ParametrosPg> parametros;
    };
    std::vector<Preparada> prontas;
    for (const LeituraAntecipada& leitura : leituras) {
        if (!preparavel(leitura.sql)) continue;
        const TextoPg textoLeitura = converterParaPg(leitura.sql);
        Preparada pr;
        pr.sql = textoLeitura.sql;
        try {
            const std::optional<QByteArray> n =
                preparada(c, db, textoLeitura, static_cast<int>(textoLeitura.nomes.size()));
            if (!n) continue;
            pr.nome = *n;
        } catch (const DbError&) {
            if (PQstatus(c) != CONNECTION_OK) return nullptr;
            continue;
        }
        pr.parametros = std::make_unique<ParametrosPg>(textoLeitura, bindsDaLeitura(leitura));
        prontas.push_back(std::move(pr));
    }
    const bool naTransacao = PQtransactionStatus(c) == PQTRANS_INTRANS;
    if (prontas.empty() || !podeLevar(c, leiturasNaTransacao(db))) return nullptr;
    if (!PQenterPipelineMode(c)) return nullptr;
    bool enviado =
        nome ? PQsendQueryPrepared(c, nome->constData(), p.quantidade(), p.ponteiros.data(),
                                   p.tamanhos.data(), p.formatos.data(), 0)
             : PQsendQueryParams(c, texto.sql.constData(), p.quantidade(), nullptr,
                                 p.ponteiros.data(), p.tamanhos.data(), p.formatos.data(), 0);
    for (const Preparada& pr : prontas) {
        if (!enviado) break;
        const ParametrosPg& q = *pr.parametros;
        enviado = PQsendQueryPrepared(c, pr.nome.constData(), q.quantidade(), q.ponteiros.data(),
                                      q.tamanhos.data(), q.formatos.data(), 0);
        if (enviado) ++enviadas;
    }
    enviado = enviado && PQpipelineSync(c);
    if (!enviado) {
        // In blocking mode nothing left unless the connection broke: the caller runs the
        // statement alone, or finds the connection broken.
        PQexitPipelineMode(c);
        enviadas = 0;
        return nullptr;
    }
    // One result per statement sent (each followed by the null that ends it), then the sync.
    std::vector<PGresult*> resultados;
    for (int i = 0; i <= enviadas; ++i) {
        PGresult* r = proximoResultado(c);
        if (!r) break;
        descartarAteOFim(c);
        resultados.push_back(r);
    }
    const bool completa = resultados.size() == static_cast<size_t>(enviadas) + 1;
    const bool sincronizada = completa && esperarSincronia(c);
    PQexitPipelineMode(c);
    auto liberar = [&resultados](size_t de) {
        for (size_t i = de; i < resultados.size(); ++i) PQclear(resultados[i]);
    };
    if (resultados.empty()) return PQmakeEmptyPGresult(c, PGRES_FATAL_ERROR);  // connection lost
    PGresult* resultado = resultados.front();
    const ExecStatusType estado = PQresultStatus(resultado);
    if (estado != PGRES_TUPLES_OK && estado != PGRES_COMMAND_OK && estado != PGRES_EMPTY_QUERY) {
        // The statement failed (the reads after it were aborted): its own error is what counts.
        liberar(1);
        return resultado;
    }
    bool lidas = sincronizada;
    for (size_t i = 1; i < resultados.size(); ++i) {
        if (PQresultStatus(resultados[i]) == PGRES_TUPLES_OK) continue;
        lidas = false;
        // A read the session lost or whose table changed shape is prepared again on its turn.
        const char* codigo = PQresultErrorField(resultados[i], PG_DIAG_SQLSTATE);
        if (codigo && (qstrcmp(codigo, "26000") == 0 || qstrcmp(codigo, "0A000") == 0))
            esquecerPreparada(db, prontas[i - 1].sql);
    }
    if (!lidas) {
        // Inside a transaction a read that failed has failed the transaction, the statement's
        // work with it: its error is the statement's (the caller's transaction is spoilt, as the
        // read would have spoilt it on its turn).
        if (naTransacao && sincronizada) {
            for (size_t i = 1; i < resultados.size(); ++i) {
                if (PQresultStatus(resultados[i]) == PGRES_TUPLES_OK) continue;
                PGresult* falha = resultados[i];
                resultados[i] = nullptr;
                liberar(0);
                return falha;
            }
        }
        // A read failed, and the server undid the statement with it (or the connection broke).
        liberar(0);
        return nullptr;
    }
    for (size_t i = 1; i < resultados.size(); ++i)
        guardarLeitura(db, c, prontas[i - 1].parametros->chave, resultados[i]);
    return resultado;
}

// The key a read's result is kept and looked for by (ParametrosPg::chave); none for a statement
// that does not go through libpq.
std::optional<QByteArray> chaveDaLeitura(const LeituraAntecipada& leitura) {
    if (!preparavel(leitura.sql)) return std::nullopt;
    return ParametrosPg(converterParaPg(leitura.sql), bindsDaLeitura(leitura)).chave;
}

}  // namespace

void anteciparLeituras(const QSqlDatabase& db, const QList<LeituraAntecipada>& leituras) {
    const std::optional<PGconn*> c = conexaoPg(db);
    if (!c || !*c || !db.isOpen() || leituras.isEmpty()) return;
    QMutexLocker l(&mutexAntecipadas());
    Antecipacao& a = antecipacaoDaSessao(db, *c);
    // What is already on its way or kept would be read twice and served once.
    QSet<QByteArray> esperadas;
    for (const LeituraAntecipada& f : a.fila)
        if (const auto chave = chaveDaLeitura(f)) esperadas.insert(*chave);
    const auto agora = std::chrono::steady_clock::now();
    for (const auto& g : a.guardadas)
        if (agora - g.lida <= kValidadeLeituraAntecipada) esperadas.insert(g.chave);
    for (const LeituraAntecipada& leitura : leituras) {
        // Its Query refuses it (Query::bind); sent ahead it would be read cut at the NUL.
        if (std::any_of(leitura.binds.cbegin(), leitura.binds.cend(), textoComNul)) continue;
        const std::optional<QByteArray> chave = chaveDaLeitura(leitura);
        if (chave && esperadas.contains(*chave)) continue;
        if (chave) esperadas.insert(*chave);
        a.fila.append(leitura);
    }
}

void anteciparNaTransacao(const QSqlDatabase& db, bool sim) {
    const std::optional<PGconn*> c = conexaoPg(db);
    if (!c || !*c || !db.isOpen()) return;
    QMutexLocker l(&mutexAntecipadas());
    antecipacaoDaSessao(db, *c).naTransacao = sim;
}

void esquecerLeiturasAntecipadas() {
    QMutexLocker l(&mutexAntecipadas());
    for (Antecipacao& a : antecipadasPorConexao()) {
        a.limparGuardadas();
        a.fila.clear();
    }
}

int leiturasAntecipadasGuardadas(const QSqlDatabase& db) {
    QMutexLocker l(&mutexAntecipadas());
    const auto it = antecipadasPorConexao().constFind(db.connectionName());
    return it == antecipadasPorConexao().constEnd() ? 0 : static_cast<int>(it->guardadas.size());
}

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

// The whole result of a statement run through libpq, and the row the caller is on.
struct Query::ResultadoPg {
    PGresult* resultado = nullptr;
    int linhas = 0;
    int linha = -1;  // before the first row
    QStringList nomes;
    std::vector<QMetaType> tipos;

    explicit ResultadoPg(PGresult* r) : resultado(r), linhas(PQntuples(r)) {
        const int colunas = PQnfields(r);
        for (int i = 0; i < colunas; ++i) {
            nomes.append(QString::fromUtf8(PQfname(r, i)));
            tipos.push_back(tipoDaColuna(PQftype(r, i)));
        }
    }
    ~ResultadoPg() { PQclear(resultado); }
    ResultadoPg(const ResultadoPg&) = delete;
    ResultadoPg& operator=(const ResultadoPg&) = delete;

    QVariant valor(int coluna) const {
        if (linha < 0 || linha >= linhas || coluna < 0 || coluna >= static_cast<int>(tipos.size()))
            return {};
        const QMetaType tipo = tipos[static_cast<size_t>(coluna)];
        if (PQgetisnull(resultado, linha, coluna)) return QVariant(tipo);
        return valorDaCelula(PQgetvalue(resultado, linha, coluna),
                             PQgetlength(resultado, linha, coluna), tipo);
    }
    int indice(const QString& coluna) const {
        for (int i = 0; i < nomes.size(); ++i)
            if (nomes.at(i).compare(coluna, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
};

Query::Query(const QString& alias, const QString& sql) : Query(conexao(alias), sql) {}

// Not forward-only: the PostgreSQL driver then reads the whole result at once, so another
// statement may run on the same connection while this one's rows are being read (forward-only
// results stream row by row and are lost when the connection runs something else).
Query::Query(const QSqlDatabase& db, const QString& sql) : db_(db), sql_(sql), query_(db) {}

void Query::setSql(const QString& sql) {
    sql_ = sql;
    preparado_ = false;
    pg_.reset();
    binds_.clear();
}

Query& Query::bind(const QString& nome, const QVariant& valor) {
    const QVariant v = valorParaBind(valor);
    if (textoComNul(v)) throw erroTextoComNul();
    binds_.insert(nomeBind(nome), v);
    return *this;
}

Query& Query::bind(const QVariantMap& binds) {
    for (auto it = binds.cbegin(); it != binds.cend(); ++it) bind(it.key(), it.value());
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

// One round trip: the text, its parameters apart, and the whole result back; none when the
// result was read ahead.
bool Query::execPg() {
    const std::optional<PGconn*> c = conexaoPg(db_);
    if (!c || !*c || !db_.isOpen()) return false;
    pg_.reset();
    const TextoPg texto = converterParaPg(sql_);
    const int n = static_cast<int>(texto.nomes.size());
    const ParametrosPg p(texto, binds_);
    if (PGresult* pronto = retirarGuardada(db_, *c, p.chave)) {
        pg_ = std::make_shared<ResultadoPg>(pronto);
        return true;
    }
    const QList<LeituraAntecipada> junto = levarFila(db_, *c, somenteLeitura_);
    // Outside a transaction a refused statement has done nothing, so one the session no longer
    // has, or whose plan no longer fits its tables, is prepared again and run once more.
    const bool foraDeTransacao = PQtransactionStatus(*c) == PQTRANS_IDLE;
    PGresult* r = nullptr;
    for (int tentativa = 0;; ++tentativa) {
        const std::optional<QByteArray> nome =
            planejarACadaVez_ ? std::nullopt : preparada(*c, db_, texto, n);
        contador_.fetch_add(1, std::memory_order_relaxed);
        r = nullptr;
        if (tentativa == 0 && !junto.isEmpty()) {
            int enviadas = 0;
            r = execComLeituras(*c, db_, nome, texto, p, junto, enviadas);
            contador_.fetch_add(static_cast<quint64>(enviadas), std::memory_order_relaxed);
        }
        if (!r)
            r = nome ? PQexecPrepared(*c, nome->constData(), n, p.ponteiros.data(),
                                      p.tamanhos.data(), p.formatos.data(), 0)
                     : PQexecParams(*c, texto.sql.constData(), n, nullptr, p.ponteiros.data(),
                                    p.tamanhos.data(), p.formatos.data(), 0);
        const ExecStatusType estado = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (estado == PGRES_TUPLES_OK || estado == PGRES_COMMAND_OK || estado == PGRES_EMPTY_QUERY)
            break;
        const DbError erro = erroDoServidor(*c, r, db_, sql_);
        PQclear(r);
        const bool planoVencido =
            erro.sqlState() == QLatin1String("26000") || erro.sqlState() == QLatin1String("0A000");
        if (!nome || !planoVencido) throw erro;
        esquecerPreparada(db_, texto.sql);
        if (!foraDeTransacao || tentativa > 0) throw erro;
    }
    pg_ = std::make_shared<ResultadoPg>(r);
    return true;
}

Query& Query::exec() {
    if (preparavel(sql_) && execPg()) return *this;
    pg_.reset();
    // Through the Qt driver: it may write, so nothing read ahead on the connection stays.
    esquecerAntecipadasDaConexao(db_);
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

bool Query::next() {
    if (!pg_) return query_.next();
    if (pg_->linha >= pg_->linhas) return false;
    ++pg_->linha;
    return pg_->linha < pg_->linhas;
}

bool Query::first() {
    if (!pg_) return query_.first();
    pg_->linha = pg_->linhas > 0 ? 0 : pg_->linhas;
    return pg_->linhas > 0;
}

QVariant Query::value(const QString& coluna) const {
    const int i = pg_ ? pg_->indice(coluna) : query_.record().indexOf(coluna);
    if (i < 0)
        throw DbError(QStringLiteral("Campo \"%1\" não encontrado na consulta.").arg(coluna));
    return value(i);
}

QVariant Query::value(int coluna) const { return pg_ ? pg_->valor(coluna) : query_.value(coluna); }

bool Query::isNull(const QString& coluna) const { return value(coluna).isNull(); }

int Query::numRowsAffected() const {
    return pg_ ? QByteArray(PQcmdTuples(pg_->resultado)).toInt() : query_.numRowsAffected();
}

int Query::columnCount() const {
    return pg_ ? static_cast<int>(pg_->nomes.size()) : query_.record().count();
}

QString Query::columnName(int i) const {
    return pg_ ? pg_->nomes.value(i) : query_.record().fieldName(i);
}

QMetaType Query::columnType(int i) const {
    if (!pg_) return query_.record().field(i).metaType();
    return i >= 0 && i < static_cast<int>(pg_->tipos.size()) ? pg_->tipos[static_cast<size_t>(i)]
                                                             : QMetaType();
}

void executar(const QString& alias, const QString& sql, const QVariantMap& binds) {
    Query(alias, sql).bind(binds).exec();
}

QVariant valorUnico(const QString& alias, const QString& sql, const QVariantMap& binds) {
    Query q(alias, sql);
    if (q.bind(binds).exec().next()) return q.value(0);
    return {};
}

namespace {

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

bool transacaoAberta(const QString& alias) {
    QString nome;
    {
        QMutexLocker l(&mutexAliases());
        nome = aliases().value(alias.toLower());
    }
    if (nome.isEmpty() || !QSqlDatabase::contains(nome)) return false;
    const QSqlDatabase db = QSqlDatabase::database(nome, false);
    return db.isOpen() && transacaoAberta(db);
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
    esquecerAntecipadasDaConexao(db_);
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
    esquecerAntecipadasDaConexao(db_);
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
