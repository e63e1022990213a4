/*
 * Clones a uniquely named database from a template, hands out connections to it and drops it in
 * the destructor. Superuser connections are kept in Qt's registry under "admin-" plus the database
 * name; the constructor opens "admin-postgres", which criarPapel and the destructor later look up
 * by that name. Test and host connections are opened afresh under the name given. To prepare the
 * module, the host connection is opened, its parameters are written through it, and DBSync runs
 * last. Most setup errors end the program, but consultar throws and tentarSemear returns a text.
 */
#include "support/BancoTeste.h"

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <stdexcept>

#include "modulo/Modulo.h"
#include "support/Semente.h"

namespace {

QString variavel(const char* nome) {
    // A variable set to an empty text counts as missing.
    const QString v = qEnvironmentVariable(nome);
    if (v.isEmpty())
        qFatal("%s is not set: run the tests through tools/test.sh, which starts the database",
               nome);
    return v;
}

void exigir(bool ok, const QString& oque, const QSqlError& e) {
    if (!ok) qFatal("%s: %s", qUtf8Printable(oque), qUtf8Printable(e.text()));
}

}  // namespace

// Throws std::runtime_error with the driver's text when preparing or executing fails, so a test
// can catch a refused statement, which it cannot do with admin. Values bind to the ? marks by
// position. No row gives an invalid QVariant, and rows after the first are ignored.
QVariant consultar(const QSqlDatabase& db, const QString& sql, const QVariantList& valores) {
    QSqlQuery q(db);
    if (!q.prepare(sql)) throw std::runtime_error(q.lastError().text().toStdString());
    for (const QVariant& v : valores) q.addBindValue(v);
    if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
    if (q.next()) return q.value(0);
    return {};
}

QString BancoTeste::host() { return variavel("EXPEDICAO_PG_HOST"); }
int BancoTeste::porta() { return variavel("EXPEDICAO_PG_PORT").toInt(); }

QSqlDatabase BancoTeste::conexaoAdmin(const QString& banco) const {
    const QString nomeConexao = QStringLiteral("admin-") + banco;
    // A known name is reused, because addDatabase with an existing name would replace that
    // connection. Each database has its own admin connection, since a PostgreSQL session cannot
    // switch databases.
    QSqlDatabase db = QSqlDatabase::contains(nomeConexao)
                          ? QSqlDatabase::database(nomeConexao)
                          : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nomeConexao);
    if (!db.isOpen()) {
        db.setHostName(host());
        db.setPort(porta());
        db.setDatabaseName(banco);
        db.setUserName(variavel("EXPEDICAO_PG_ADMIN_USER"));
        db.setPassword(variavel("EXPEDICAO_PG_ADMIN_PASSWORD"));
        exigir(db.open(), QStringLiteral("admin connection"), db.lastError());
    }
    return db;
}

void BancoTeste::criarPapel(const QString& usuario, const QString& senha) {
    // Only looks the connection up, so a BancoTeste must have been constructed before this static
    // method is called.
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("admin-postgres"));
    QSqlQuery q(db);
    // Roles belong to the cluster: another test program may be creating the same one.
    const QString ident = QString(usuario).replace('"', QStringLiteral("\"\""));
    // DO takes no bound parameters, so the texts are quoted by hand: a single quote is doubled in
    // a literal, a double quote in an identifier. O'Neil becomes 'O''Neil'.
    const QString lit = QString(senha).replace('\'', QStringLiteral("''"));
    // Two programs can both pass the NOT EXISTS check, and then one CREATE ROLE fails. After 50 ms
    // the next try finds the role and succeeds without creating anything. A role that already
    // exists keeps its password; senha is not applied to it.
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        if (q.exec(
                QStringLiteral(
                    "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%1') THEN "
                    "CREATE ROLE \"%2\" LOGIN PASSWORD '%3' IN ROLE vorta_user; END IF; END $$")
                    .arg(QString(usuario).replace('\'', QStringLiteral("''")), ident, lit)))
            return;
        QTest::qWait(50);
    }
    qFatal("cannot create role %s: %s", qUtf8Printable(usuario),
           qUtf8Printable(q.lastError().text()));
}

BancoTeste::BancoTeste(Modelo modelo) {
    // The process id separates programs running at the same time, and the random number (0 to
    // 99999) separates several databases of one program. Process 4711 could get t_name_4711_52.
    nome_ = QStringLiteral("t_%1_%2_%3")
                .arg(QCoreApplication::applicationName().toLower())
                .arg(QCoreApplication::applicationPid())
                .arg(QRandomGenerator::global()->bounded(100000));
    // Creating and dropping run from the "postgres" database, because PostgreSQL refuses to drop
    // the database a session is connected to.
    QSqlDatabase adm = conexaoAdmin(QStringLiteral("postgres"));
    QSqlQuery q(adm);
    const QString origem =
        variavel(modelo == Modelo::Demo ? "EXPEDICAO_PG_TEMPLATE_DEMO" : "EXPEDICAO_PG_TEMPLATE");
    bool ok = false;
    // At most 20 tries with 250 ms after each failure, so about 5 seconds pass before the program
    // ends with the server's error.
    for (int tentativa = 0; tentativa < 20 && !ok; ++tentativa) {
        // Two programs cloning the template at the same moment: the second waits and retries.
        ok = q.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(nome_, origem));
        if (!ok) QTest::qWait(250);
    }
    exigir(ok, QStringLiteral("CREATE DATABASE ") + nome_, q.lastError());
    // Roles belong to the cluster, so this one outlives the database and is usually found already
    // there by later runs.
    criarPapel(QString::fromLatin1(kUsuario), QString::fromLatin1(kSenha));
}

BancoTeste::~BancoTeste() {
    // Closes every other Qt connection of the program, not just those to this database, so no
    // other BancoTeste should be in use by then. The false argument keeps database() from
    // reopening a closed connection merely to close it.
    for (const QString& c : QSqlDatabase::connectionNames()) {
        if (c == QLatin1String("admin-postgres")) continue;
        QSqlDatabase::database(c, false).close();
    }
    QSqlDatabase adm = QSqlDatabase::database(QStringLiteral("admin-postgres"));
    QSqlQuery q(adm);
    // FORCE ends sessions still attached on the server, which would otherwise make the drop fail.
    q.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(nome_));
}

namespace {
QSqlDatabase abrirConexao(const QString& nomeConexao, const QString& host, int porta,
                          const QString& banco, const QString& usuario, const QString& senha,
                          const QString& opcoes) {
    // A name already in use is closed and removed first, so the caller gets a new server session
    // with none of the old session's settings. Handles still held under that name stop working.
    if (QSqlDatabase::contains(nomeConexao)) {
        QSqlDatabase::database(nomeConexao, false).close();
        QSqlDatabase::removeDatabase(nomeConexao);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nomeConexao);
    db.setHostName(host);
    db.setPort(porta);
    db.setDatabaseName(banco);
    db.setUserName(usuario);
    db.setPassword(senha);
    // Options take effect only when the connection opens, so they are set before open().
    if (!opcoes.isEmpty()) db.setConnectOptions(opcoes);
    exigir(db.open(), QStringLiteral("connect as ") + usuario, db.lastError());
    return db;
}
}  // namespace

QSqlDatabase BancoTeste::conectar(const QString& nomeConexao, const QString& usuario,
                                  const QString& senha) const {
    return abrirConexao(nomeConexao, host(), porta(), nome_, usuario, senha, QString());
}

QSqlDatabase BancoTeste::conectarPela(int porta, const QString& nomeConexao) const {
    return abrirConexao(nomeConexao, QStringLiteral("127.0.0.1"), porta, nome_,
                        QString::fromLatin1(kUsuario), QString::fromLatin1(kSenha),
                        QStringLiteral("sslmode=disable;gssencmode=disable"));
}

// With values, the statement is prepared and they bind to the ? marks by position. Without values
// the text goes to the server as it stands, so a statement with ? marks needs its list filled.
void BancoTeste::admin(const QString& sql, const QVariantList& valores) const {
    QSqlDatabase db = conexaoAdmin(nome_);
    QSqlQuery q(db);
    if (valores.isEmpty()) {  // DDL cannot be prepared
        exigir(q.exec(sql), sql, q.lastError());
        return;
    }
    exigir(q.prepare(sql), sql, q.lastError());
    for (const QVariant& v : valores) q.addBindValue(v);
    exigir(q.exec(), sql, q.lastError());
}

QString BancoTeste::tentarSemear(const QString& semente) const {
    const QString caminho = caminhoSemente(semente);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: cannot read: %2").arg(caminho, arquivo.errorString());
    // The whole file is split before anything runs. A splitting error therefore leaves the
    // database untouched, while a failing statement leaves the effects of those before it.
    QList<ComandoSql> comandos;
    try {
        comandos = dividirComandos(QString::fromUtf8(arquivo.readAll()));
    } catch (const ErroDivisao& e) {
        return QStringLiteral("%1:%2: %3")
            .arg(caminho)
            .arg(e.linha)
            .arg(QString::fromUtf8(e.what()));
    }
    QSqlDatabase db = conexaoAdmin(nome_);
    for (const ComandoSql& c : comandos) {
        QSqlQuery q(db);
        if (!q.exec(c.texto))
            return QStringLiteral("%1:%2: %3\n%4")
                .arg(caminho)
                .arg(c.linha)
                .arg(q.lastError().text(), c.texto);
    }
    return {};
}

void BancoTeste::semear(const QString& semente) const {
    const QString erro = tentarSemear(semente);
    if (!erro.isEmpty()) qFatal("%s", qUtf8Printable(erro));
}

QString BancoTeste::servidor() const {
    // Has the form host:port/database, for example localhost:5433/t_name_4711_52. It names the
    // server's own port even when the host connection goes through another one.
    return QStringLiteral("%1:%2/%3").arg(host()).arg(porta()).arg(nome_);
}

void BancoTeste::prepararModulo(int idioma, int empresa, const QString& usuario,
                                const QString& senha) const {
    QSqlDatabase db = conectar(QString::fromLatin1(kConexaoHost), usuario, senha);
    deixarParametrosEDbSync(db, idioma, empresa, usuario, senha);
}

void BancoTeste::prepararModuloPela(int porta, int idioma, int empresa) const {
    const QString nome = QString::fromLatin1(kConexaoHost);
    // Drops the host connection of an earlier call, so that the new port and options apply.
    if (QSqlDatabase::contains(nome)) {
        QSqlDatabase::database(nome, false).close();
        QSqlDatabase::removeDatabase(nome);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setPort(porta);
    db.setDatabaseName(nome_);
    db.setUserName(QString::fromLatin1(kUsuario));
    db.setPassword(QString::fromLatin1(kSenha));
    db.setConnectOptions(QStringLiteral("sslmode=disable;gssencmode=disable"));
    exigir(db.open(), QStringLiteral("connect through port %1").arg(porta), db.lastError());
    deixarParametrosEDbSync(db, idioma, empresa, QString::fromLatin1(kUsuario),
                            QString::fromLatin1(kSenha));
}

void BancoTeste::deixarParametrosEDbSync(QSqlDatabase& db, int idioma, int empresa,
                                         const QString& usuario, const QString& senha) const {
    // These calls act on the session of db, so they must run on the same connection that DBSync is
    // given by name below.
    consultar(db, QStringLiteral("select vorta.set_nls_parameters()"));
    consultar(db, QStringLiteral("select vorta.pkg_vorta_set_empresa(?)"), {double(empresa)});
    const QList<QPair<QString, QString>> parametros = {
        {QStringLiteral("SERVER NAME"), servidor()},
        {QStringLiteral("USER NAME"), usuario},
        {QStringLiteral("PASSWORD"), senha},
        {QStringLiteral("LANGUAGE"), QString::number(idioma)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(empresa)},
    };
    // Numbers the rows from 1 in list order: "*BDE*SERVER NAME" gets 1 and "*BDE*DEFAULT COMPANY"
    // gets 5. A failed insert throws from consultar, and DBSync is then not reached.
    int ordem = 0;
    for (const auto& [nome, valor] : parametros)
        consultar(db,
                  QStringLiteral(
                      "insert into vorta.vorta_session (name, n_value, c_value) values (?, ?, ?)"),
                  {QStringLiteral("*BDE*") + nome, ++ordem, valor});
    expedicao::Modulo::instancia().DBSync(QString::fromLatin1(kConexaoHost));
}
