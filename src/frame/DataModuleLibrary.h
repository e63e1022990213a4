#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <memory>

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

    // Asks every dataset attached to this connection to close (before it is let go).
    void fecharDatasets();

    QStringList& Params() { return params_; }
    const QStringList& Params() const { return params_; }
    // The value of "NAME=value" (case-insensitive name); empty when missing.
    QString parametro(const QString& nome) const;

signals:
    void fechandoDatasets();

private:
    QString nomeConexao_;
    QStringList params_;
};

// Active language of the module's windows: 1 Portuguese (the source texts), 2 Spanish, 3 English.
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

// Runs on connections that the module opens by itself (never on the adopted host connection):
// enables the role VORTA_USER with the installation's role password, sets the session's
// formats and its company ("DEFAULT COMPANY", 1 when missing or not a number).
void Database1AfterConnect(QSqlDatabase& db, const QString& empresaPadrao);

// Opens a new connection with the parameters of Database1 ("SERVER NAME" = host[:port]/database),
// replacing the user and password when given. Returns the connection (open) or throws DbError.
// The caller removes it with QSqlDatabase::removeDatabase(nome) when done.
QSqlDatabase abrirConexaoPropria(const QString& nome, const QString& usuario = {},
                                 const QString& senha = {}, bool aposConectar = true);

TDataModule_Library* DataModule_Library();

}  // namespace expedicao
