#pragma once

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace expedicao {

class TDataModule_Library;
class TF_Erro;
class TF_ExpedicaoNovo;

// The module's application object: it owns the singletons from library load to LibExit and
// carries out the three entry points.
class Modulo {
public:
    static Modulo& instancia();

    // Load-time steps; safe to call again (they run once, as soon as a QApplication exists).
    void carregar();
    bool carregado() const { return carregado_; }

    void DBSync(const QString& nomeConexaoHost);
    void Ex_F_ExpedicaoNovo(bool modal);
    void LibExit();

    TDataModule_Library* dataModule() const { return dataModule_; }
    TF_Erro* erro() const { return erro_; }
    TF_ExpedicaoNovo* F_ExpedicaoNovo() const { return expedicaoNovo_; }

    // The local computer's clock; tests replace it.
    void definirRelogioLocal(std::function<QDateTime()> relogio);
    QDateTime relogioLocal() const;

    // Server and local clocks may differ by at most this (3 hours, an eighth of a day).
    static constexpr qint64 kDiferencaMaximaRelogioMs = 3LL * 60 * 60 * 1000;
    static bool relogiosCompativeis(const QDateTime& servidor, const QDateTime& local);

private:
    Modulo() = default;

    bool carregado_ = false;
    TDataModule_Library* dataModule_ = nullptr;
    TF_Erro* erro_ = nullptr;
    TF_ExpedicaoNovo* expedicaoNovo_ = nullptr;
    QList<QPointer<QWidget>> janelasSemModal_;
    std::function<QDateTime()> relogio_;
};

}  // namespace expedicao
