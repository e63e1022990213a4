/*
 * Keeps the module's shared database context: the connection it works on, the active language and
 * the texts of the grid controls. TDatabase registers an adopted connection under an alias that
 * queries use, remembers session values through guardarSessao, and applies them again when
 * reconectar reopens the connection. Connections opened by abrirConexaoPropria take their
 * parameters from the same object and normally go through the same set-up, Database1AfterConnect.
 * The free functions reach the context through one module-wide pointer, so definirDataModule must
 * have run before them.
 */
#include "base/DataModuleLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlError>
#include <QStandardPaths>

#include "base/Guard.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace expedicao {

using db::DbError;

TDatabase::TDatabase(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("Database1"));
}

// The alias is removed with the object, so it does not stay registered after its owner is gone.
TDatabase::~TDatabase() { liberar(); }

// Both checks come before any change, so a refused adoption leaves the previous connection and
// alias as they were.
void TDatabase::adotar(const QString& nomeConexaoHost) {
    if (nomeConexaoHost.isEmpty() || !QSqlDatabase::contains(nomeConexaoHost))
        throw DbError(
            QStringLiteral("Conexão \"%1\" não pertence à sessão padrão do banco de dados.")
                .arg(nomeConexaoHost));
    // The false stops Qt from opening a closed connection as a side effect, which would hide the
    // very state tested here. 08003 is the SQL state for a connection that does not exist.
    if (!QSqlDatabase::database(nomeConexaoHost, false).isOpen())
        throw DbError(QStringLiteral("Conexão \"%1\" não está aberta.").arg(nomeConexaoHost),
                      QStringLiteral("08003"));
    nomeConexao_ = nomeConexaoHost;
    db::registrarAlias(QString::fromLatin1(db::kDataBase), nomeConexao_);
}

void TDatabase::liberar() {
    // Nothing adopted, nothing to do: an explicit call followed by the destructor's is harmless.
    if (nomeConexao_.isEmpty()) return;
    db::removerAlias(QString::fromLatin1(db::kDataBase));
    nomeConexao_.clear();
}

// Reads through the alias, so adotar has to come first.
void TDatabase::guardarSessao() {
    db::Query q(
        db::conexao(QString::fromLatin1(db::kDataBase)),
        QStringLiteral("select vorta.pkg_vorta_get_empresa(), vorta.pkg_vorta_get_no_insert(),\n"
                       "       vorta.pkg_vorta_get_no_update(), vorta.pkg_vorta_get_no_delete()"));
    // Without a row, the values kept from an earlier call stay.
    if (!q.exec().next()) return;
    // Filled by position: the order of the functions in the select must match the order of the
    // fields in Sessao.
    sessao_ = Sessao{q.value(0), q.value(1), q.value(2), q.value(3)};
}

bool TDatabase::conexaoAtiva() const {
    // The host owns the connection and may have removed it since it was adopted, so its name is
    // looked up again each time.
    return !nomeConexao_.isEmpty() && QSqlDatabase::contains(nomeConexao_) &&
           db::conexaoAtiva(QSqlDatabase::database(nomeConexao_, false));
}

bool TDatabase::responde() const {
    if (!conexaoAtiva()) return false;
    try {
        db::Query(QSqlDatabase::database(nomeConexao_, false), QStringLiteral("select 1")).exec();
    } catch (const DbError& e) {
        return !e.conexaoPerdida();
    }
    return true;
}

// Works in a fixed order: check, close, open, session set-up, permissions. The guard set after the
// opening closes the connection again if a later step throws.
void TDatabase::reconectar() {
    if (nomeConexao_.isEmpty() || !QSqlDatabase::contains(nomeConexao_))
        throw DbError(QStringLiteral("Módulo não conectado ao banco de dados."));
    QSqlDatabase db = QSqlDatabase::database(nomeConexao_, false);
    // Closing the connection would make the server roll back the open transaction behind its
    // owner's back.
    if (db::transacoesEmCurso(db) > 0)
        throw db::ModuleError(
            QStringLiteral("A conexão não é reaberta com uma transação em curso."));
    // The same Qt connection is closed and opened, so its name, its parameters and the alias
    // registered for it stay valid.
    db.close();
    if (!db.open()) throw DbError::from(db.lastError(), db, QStringLiteral("connect"));
    // A set-up that fails leaves the connection closed, never half set up.
    auto fecha = aoSair([&db] { db.close(); });
    {
        QString empresa = parametro(QStringLiteral("DEFAULT COMPANY"));
        // The company the session had wins over "DEFAULT COMPANY": with 7 kept and a default of 1,
        // the session comes back as 7.
        if (sessao_ && !sessao_->empresa.isNull()) empresa = sessao_->empresa.toString();
        Database1AfterConnect(db, empresa);
        // If guardarSessao never stored anything, there are no permissions to restore and the step
        // is left out.
        if (sessao_)
            db::Query(
                db,
                QStringLiteral(
                    "select vorta.pkg_vorta_set_permissoes(:no_insert, :no_update, :no_delete)"))
                .bind(QStringLiteral("no_insert"), sessao_->noInsert)
                .bind(QStringLiteral("no_update"), sessao_->noUpdate)
                .bind(QStringLiteral("no_delete"), sessao_->noDelete)
                .exec();
    }
    // Reached only when each step passed; from here on the connection stays open.
    fecha.dispensar();
}

// The first line with the name wins, and the split is at the first "=", so a value may hold more
// of them: "NAME=a=b" gives "a=b". Spaces around the name are not trimmed, and lines without "="
// are skipped.
QString TDatabase::parametro(const QString& nome) const {
    for (const QString& linha : params_) {
        const qsizetype igual = linha.indexOf('=');
        if (igual < 0) continue;
        if (linha.left(igual).compare(nome, Qt::CaseInsensitive) == 0) return linha.mid(igual + 1);
    }
    return {};
}

TsiLangDispatcher::TsiLangDispatcher(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("siLangDispatcher_Main"));
}

QLocale LocaleDoIdioma(int idioma) {
    switch (idioma) {
        case 2:
            return QLocale(QLocale::Spanish, QLocale::Spain);
        case 3:
            return QLocale(QLocale::English, QLocale::UnitedStates);
        default:
            return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
}

TsiLangDispatcher::~TsiLangDispatcher() {
    if (tradutor_) QCoreApplication::removeTranslator(tradutor_.get());
    // Empty when no language was ever set, in which case the process's locale was never touched.
    if (localeAnterior_) QLocale::setDefault(*localeAnterior_);
}

void TsiLangDispatcher::setActiveLanguage(int idioma) {
    // Folded before use, so ActiveLanguage and the signal report 1 for an unknown number, not the
    // number given.
    if (idioma < 1 || idioma > 3) idioma = 1;
    if (tradutor_) {
        // The old translator goes before the new one is loaded, so the texts of two languages
        // never mix. Language 1 installs none, since the source texts are already Portuguese.
        QCoreApplication::removeTranslator(tradutor_.get());
        tradutor_.reset();
    }
    if (idioma != 1) {
        auto t = std::make_unique<QTranslator>();
        const QString arquivo = idioma == 2 ? QStringLiteral(":/i18n/expedicao_es.qm")
                                            : QStringLiteral(":/i18n/expedicao_en.qm");
        // A file that does not load leaves the source texts showing, but the formats and the
        // active language still change below.
        if (t->load(arquivo)) {
            QCoreApplication::installTranslator(t.get());
            tradutor_ = std::move(t);
        }
    }
    // Saved on the first call only. After setting 2 and then 3, the value kept is still the locale
    // from before the 2, not the Spanish one.
    if (!localeAnterior_) localeAnterior_ = QLocale();
    QLocale::setDefault(LocaleDoIdioma(idioma));
    ativo_ = idioma;
    // Emitted last, so a connected slot already finds the new translator, locale and active
    // language in place.
    emit idiomaAlterado(idioma);
}

// Old texts are dropped before the file is looked for, so a failed load leaves the localizer
// inactive rather than with the previous captions.
bool TcxLocalizer::carregar(const QString& arquivo) {
    textos_.clear();
    ativo_ = false;
    if (!QFileInfo::exists(arquivo)) return false;
    QSettings ini(arquivo, QSettings::IniFormat);
    for (const QString& chave : ini.allKeys()) textos_.insert(chave, ini.value(chave).toString());
    ativo_ = true;
    return true;
}

QString TcxLocalizer::texto(const QString& chave, const QString& padrao) const {
    if (!ativo_) return padrao;
    // The default serves only for a missing key; a key present with an empty text returns that
    // empty text.
    return textos_.value(chave, padrao);
}

// The dispatcher and the database are children of this object, so Qt deletes them with it.
TDataModule_Library::TDataModule_Library(QObject* parent)
    : QObject(parent),
      siLangDispatcher_Main(new TsiLangDispatcher(this)),
      Database1(new TDatabase(this)) {
    setObjectName(QStringLiteral("DataModule_Library"));
    DataModuleCreate();
}

void TDataModule_Library::DataModuleCreate() {
    // applicationDirPath needs an application object; without one the current folder is used. The
    // result of the load is ignored, as a missing file just means default captions.
    const QString pasta =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    cxLocalizer.carregar(QDir(pasta).filePath(QStringLiteral("traducaodevexpress.ini")));
}

// The first that applies is used: the environment variable, the user's file if it exists, then the
// system-wide one. The first and the last are returned without checking that the file exists.
QString ConfiguracaoModulo::arquivo() {
    const QByteArray env = qgetenv("EXPEDICAO_CONFIG");
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    const QString usuario =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(QStringLiteral("expedicao/expedicao.ini"));
    if (QFileInfo::exists(usuario)) return usuario;
    return QStringLiteral("/etc/expedicao/expedicao.ini");
}

// Looked up at each call and not kept in a member; a missing file or key gives an empty text.
QString ConfiguracaoModulo::senhaPapel() {
    QSettings ini(arquivo(), QSettings::IniFormat);
    return ini.value(QStringLiteral("banco/senha_papel")).toString();
}

void ConfiguraSessao(QSqlDatabase& conexao) {
    // A station frozen inside a transaction is ended by the server after this long; the others
    // wait at most their lock time-out for it meanwhile. It covers the transactions that wait on
    // an outside service (a load's closing calls its partners inside its transaction); one that
    // holds a box ends after 10 s idle (vorta_ven.pkg_item_pedido_lote_trava_caixa).
    db::Query(conexao,
              QStringLiteral("select vorta.set_nls_parameters(),"
                             " set_config('idle_in_transaction_session_timeout', :OCIOSO, false)"))
        .bind(QStringLiteral("OCIOSO"), QStringLiteral("2min"))
        .exec();
}

// Enables the role, then applies the session settings, then sets the company. These are session
// values, so a reopened connection needs all three again.
void Database1AfterConnect(QSqlDatabase& conexao, const QString& empresaPadrao) {
    {
        db::Query q(conexao, QStringLiteral("select vorta.pkg_vorta_habilitar_papel(:senha)"));
        q.bind(QStringLiteral("senha"), ConfiguracaoModulo::senhaPapel()).exec();
    }
    ConfiguraSessao(conexao);
    bool ok = false;
    // An empty or non-numeric text falls back to company 1, while " 7 " is accepted as 7.
    double empresa = empresaPadrao.trimmed().toDouble(&ok);
    if (!ok) empresa = 1;
    db::Query(conexao, QStringLiteral("select vorta.pkg_vorta_set_empresa(:empresa)"))
        .bind(QStringLiteral("empresa"), empresa)
        .exec();
}

// Splits "SERVER NAME" from the outside in: "db1:5433/expedicao" gives the database "expedicao",
// port 5433 and host "db1". Without a port it uses 5432, and without a host 127.0.0.1.
QSqlDatabase abrirConexaoPropria(const QString& nome, const QString& usuario, const QString& senha,
                                 bool aposConectar) {
    TDatabase* base = DataModule_Library() ? DataModule_Library()->Database1 : nullptr;
    if (!base) throw DbError(QStringLiteral("Módulo não conectado ao banco de dados."));
    QString servidor = base->parametro(QStringLiteral("SERVER NAME"));
    QString banco;
    const qsizetype barra = servidor.indexOf('/');
    // The database is cut off first, so a colon in its name is not read as the start of a port.
    if (barra >= 0) {
        banco = servidor.mid(barra + 1);
        servidor = servidor.left(barra);
    }
    int porta = 5432;
    const qsizetype doisPontos = servidor.lastIndexOf(':');
    if (doisPontos >= 0) {
        porta = servidor.mid(doisPontos + 1).toInt();
        servidor = servidor.left(doisPontos);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
    db.setHostName(servidor.isEmpty() ? QStringLiteral("127.0.0.1") : servidor);
    db.setPort(porta);
    db.setDatabaseName(banco);
    // User and password go together: when usuario is empty both come from Database1's parameters,
    // and a senha passed alone is ignored.
    db.setUserName(usuario.isEmpty() ? base->parametro(QStringLiteral("USER NAME")) : usuario);
    db.setPassword(usuario.isEmpty() ? base->parametro(QStringLiteral("PASSWORD")) : senha);
    // Limits the wait for a server that does not answer to about 10 seconds, since open() blocks
    // the caller.
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!db.open()) {
        // The error is copied first because the handle is about to go. Qt wants no QSqlDatabase
        // object still using a connection when removeDatabase is called, hence the empty
        // assignment.
        const QSqlError e = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome);
        throw DbError::from(e);
    }
    if (aposConectar) {
        // A connection whose set-up failed is not left behind.
        auto remove = aoSair([&] {
            // Same order as above: close, release the handle, then remove the name, which leaves
            // it free for another attempt.
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(nome);
        });
        // Uses the configured default company, not the one guardarSessao may have kept.
        Database1AfterConnect(db, base->parametro(QStringLiteral("DEFAULT COMPANY")));
        remove.dispensar();
    }
    return db;
}

void ReconectaBanco() {
    TDataModule_Library* modulo = DataModule_Library();
    if (!modulo) throw DbError(QStringLiteral("Módulo não conectado ao banco de dados."));
    modulo->Database1->reconectar();
}

namespace {
// A plain pointer that owns nothing: definirDataModule only stores it, so it has to be set back to
// null before the object is deleted.
TDataModule_Library* g_dataModule = nullptr;
}  // namespace

void definirDataModule(TDataModule_Library* modulo) { g_dataModule = modulo; }

TDataModule_Library* DataModule_Library() { return g_dataModule; }

}  // namespace expedicao
