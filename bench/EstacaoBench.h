#pragma once

// The station of the benchmarks: its operator, which answers no to every question and cancels
// every request, keeping the last text shown so that a refused box can be told from a booked one;
// and the session set-up the host program makes before it loads the module.

#include <QCoreApplication>
#include <QDialog>
#include <QPair>
#include <QSerialPort>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <cstdio>
#include <functional>
#include <optional>

#include "Medicao.h"
#include "base/Interacao.h"
#include "loads/PerguntasExpedicao.h"

namespace bench {

class InteracaoBench : public expedicao::Interacao, public expedicao::PerguntasExpedicao {
public:
    QString ultimoTexto;
    int mensagens = 0;

    void mensagem(const QString& texto, expedicao::TipoMensagem) override { anota(texto); }
    bool pergunta(const QString& texto) override {
        anota(texto);
        return false;
    }
    int exibirModal(QDialog&) override { return QDialog::Rejected; }
    int perguntaSimNaoCancela(const QString& texto) override {
        anota(texto);
        return -1;
    }
    std::optional<QString> pedirValor(const QString&, const QString& rotulo,
                                      const QString&) override {
        anota(rotulo);
        return std::nullopt;
    }
    void mostraMensagem(const QString& texto, int, bool, bool) override { anota(texto); }
    std::optional<QString> pedirLogin(expedicao::TipoLogin) override { return std::nullopt; }
    std::optional<QVariant> pesquisar(const expedicao::PedidoPesquisa&) override {
        return std::nullopt;
    }
    std::optional<expedicao::QuantidadeEstorno> pedirQuantidadeEstorno(int) override {
        return std::nullopt;
    }
    void pedirCodigosManuais(bool, const std::function<void(const QString&)>&) override {}
    bool configurarPorta(QSerialPort&) override { return false; }
    void somAlerta() override {}
    int PerguntaLimite(bool) override { return 0; }
    bool PerguntaEncerrar() override { return false; }
    bool PerguntaTroca() override { return false; }
    bool PerguntaLiberacao() override { return false; }
    int PerguntaPeso(bool) override { return 0; }
    bool PerguntaDiferenca() override { return false; }
    int PerguntaCargaMaxima() override { return 0; }
    int PerguntaImportaArquivo() override { return 0; }

private:
    void anota(const QString& texto) {
        ultimoTexto = texto;
        ++mensagens;
    }
};

inline bool executar(QSqlDatabase& db, const QString& sql, const QVariantList& valores = {}) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : valores) q.addBindValue(v);
    if (q.exec()) return true;
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                 qUtf8Printable(q.lastError().text()));
    return false;
}

// As the host does on its session: the ERP's session set-up and the parameters the module takes
// over at DBSync ("SERVER NAME" is where the module opens connections of its own).
inline bool sessaoDoHost(QSqlDatabase& db, const QString& servidor, const QString& usuario,
                         const QString& senha) {
    if (!executar(db, QStringLiteral("select vorta.set_nls_parameters()")) ||
        !executar(db, QStringLiteral("select vorta.pkg_vorta_set_empresa(?)"), {1.0}))
        return false;
    const QList<QPair<QString, QString>> parametros = {
        {QStringLiteral("SERVER NAME"), servidor},
        {QStringLiteral("USER NAME"), usuario},
        {QStringLiteral("PASSWORD"), senha},
        {QStringLiteral("LANGUAGE"), QStringLiteral("1")},
        {QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1")},
    };
    int ordem = 0;
    for (const auto& [nome, valor] : parametros)
        if (!executar(
                db,
                QStringLiteral(
                    "insert into vorta.vorta_session (name, n_value, c_value) values (?, ?, ?)"),
                {QStringLiteral("*BDE*") + nome, ++ordem, valor}))
            return false;
    return true;
}

// The benchmark's connection, from PGHOST, PGPORT, PGDATABASE, PGUSER and PGPASSWORD.
struct ConexaoBench {
    QSqlDatabase db;
    QString host;
    int porta = 0;
    QString banco;
    QString usuario;
    QString senha;
};

// Opens the connection `nome` as the host program does and sets its session up for the module
// (sessaoDoHost); nothing, with the reason on standard error, when either fails.
inline std::optional<ConexaoBench> abreSessaoDoHost(const QString& nome) {
    ConexaoBench c;
    c.host = ambiente("PGHOST", QStringLiteral("127.0.0.1"));
    c.porta = ambiente("PGPORT", QStringLiteral("5432")).toInt();
    c.banco = ambiente("PGDATABASE", QStringLiteral("expedicao_bench"));
    c.usuario = ambiente("PGUSER", QStringLiteral("BENCH"));
    c.senha = qEnvironmentVariable("PGPASSWORD");
    c.db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
    c.db.setHostName(c.host);
    c.db.setPort(c.porta);
    c.db.setDatabaseName(c.banco);
    c.db.setUserName(c.usuario);
    c.db.setPassword(c.senha);
    if (!c.db.open()) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                     qUtf8Printable(c.db.lastError().text()));
        return std::nullopt;
    }
    if (!sessaoDoHost(c.db, QStringLiteral("%1:%2/%3").arg(c.host).arg(c.porta).arg(c.banco),
                      c.usuario, c.senha))
        return std::nullopt;
    return c;
}

}  // namespace bench
