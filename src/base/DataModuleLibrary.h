#pragma once

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QVariant>
#include <memory>
#include <optional>

namespace expedicao {

// The module's connection component. It never logs in for the host: it adopts the host's open
// Qt SQL connection (by its connection name) and registers the alias "Data_Base" for it. Its
// parameter list ("NAME=value" lines) comes from the host through the session parameter table.
class TDatabase : public QObject {
    Q_OBJECT
public:
    explicit TDatabase(QObject* parent = nullptr);
    ~TDatabase() override;

    // Adopts the host's connection; throws when no open connection has that name.
    void adotar(const QString& nomeConexaoHost);
    // Lets go of the host's connection (the connection itself stays open).
    void liberar();
    bool conectado() const { return !nomeConexao_.isEmpty(); }
    QString nomeConexao() const { return nomeConexao_; }

    // Keeps the session values the host set that the module relies on (the session's company
    // and the record editors' permissions), so that a reopened session gets them again. DBSync
    // reads them once the host's connection is adopted.
    void guardarSessao();
    // Whether the client library still holds the connection as usable (no round trip).
    bool conexaoAtiva() const;
    // One round trip: false only when the server cannot be reached on this connection (an error
    // of the statement itself, a failed transaction for one, still means it answers).
    bool responde() const;
    // Opens the module's connection again after it was lost: the same connection (the host's,
    // when adopted) with its own parameters, then the module's session set-up
    // (Database1AfterConnect, with the company the session had) and the editors' permissions kept
    // by guardarSessao. Throws DbError when the server cannot be reached or the set-up fails; the
    // connection is then left closed, never half set up. Not while a transaction of the module
    // is open on it (db::transacoesEmCurso): that is refused with a ModuleError.
    void reconectar();

    QStringList& Params() { return params_; }
    const QStringList& Params() const { return params_; }
    // The value of "NAME=value" (case-insensitive name); empty when missing.
    QString parametro(const QString& nome) const;

private:
    QString nomeConexao_;
    QStringList params_;
    struct Sessao {
        QVariant empresa;  // null: the host set none
        QVariant noInsert, noUpdate, noDelete;
    };
    std::optional<Sessao> sessao_;
};

// The number and date formats of a language: 1 Portuguese of Brazil, 2 Spanish, 3 English (of the
// United States); anything else is 1.
QLocale LocaleDoIdioma(int idioma);

// Active language of the module's windows: 1 Portuguese (the source texts), 2 Spanish, 3 English.
// Setting it makes that language's formats the process's default locale, so that every number
// and date the windows show follows the language, not the machine's settings; the locale in force
// before the first setting comes back when the dispatcher goes (LibExit).
class TsiLangDispatcher : public QObject {
    Q_OBJECT
public:
    explicit TsiLangDispatcher(QObject* parent = nullptr);
    ~TsiLangDispatcher() override;
    int ActiveLanguage() const { return ativo_; }
    void setActiveLanguage(int idioma);

signals:
    void idiomaAlterado(int idioma);

private:
    int ativo_ = 1;
    std::unique_ptr<QTranslator> tradutor_;
    std::optional<QLocale> localeAnterior_;
};

// Texts of the grid and editor controls, loaded from "traducaodevexpress.ini" beside the host's
// executable when that file exists (section/key = text). Controls ask it for their captions.
class TcxLocalizer {
public:
    bool carregar(const QString& arquivo);
    bool ativo() const { return ativo_; }
    QString texto(const QString& chave, const QString& padrao) const;

private:
    bool ativo_ = false;
    QHash<QString, QString> textos_;
};

// The shared database context: the connection, the language dispatcher and the grid texts.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* parent = nullptr);

    TsiLangDispatcher* siLangDispatcher_Main;
    TDatabase* Database1;
    TcxLocalizer cxLocalizer;

    void DataModuleCreate();
};

// The module's own settings (settings file of the installation; see docs/DESIGN.md).
struct ConfiguracaoModulo {
    // Password that enables the database role VORTA_USER on connections the module opens itself.
    // Never built in and never logged.
    static QString senhaPapel();
    static QString arquivo();
};

// The module's session settings, in this one place: the date format of the session
// (vorta.set_nls_parameters) and whatever setting the module's sessions need. Applied by
// Database1AfterConnect (every connection the module opens itself, and its connection reopened
// after a loss) and by DBSync on the host's connection once adopted.
void ConfiguraSessao(QSqlDatabase& db);

// Runs on connections that the module opens by itself and on its connection reopened after a
// loss (not on the host's connection when DBSync adopts it): enables the role VORTA_USER with the
// installation's role password, applies ConfiguraSessao and sets the session's company
// ("DEFAULT COMPANY", 1 when missing or not a number).
void Database1AfterConnect(QSqlDatabase& db, const QString& empresaPadrao);

// The module's connection opened again after it was lost (TDatabase::reconectar). A caller that
// caught db::CommitIncerto reopens it with this, outside any transaction, and looks in the data
// for what its transaction wrote.
void ReconectaBanco();

// Opens a new connection with the parameters of Database1 ("SERVER NAME" = host[:port]/database),
// replacing the user and password when given. Returns the connection (open) or throws DbError.
// The caller removes it with QSqlDatabase::removeDatabase(nome) when done.
QSqlDatabase abrirConexaoPropria(const QString& nome, const QString& usuario = {},
                                 const QString& senha = {}, bool aposConectar = true);

// The module's shared database context, from the module's load (definirDataModule) until
// LibExit; null outside that time.
TDataModule_Library* DataModule_Library();
void definirDataModule(TDataModule_Library* modulo);

}  // namespace expedicao
