/*
 * Stands in for the person at the station so that a run never waits for input: each callback
 * returns at once with a fixed answer. Those that receive a text or label to show pass it through
 * one private recorder, which updates the shared last text and count; the rest leave both
 * untouched.
 */
#pragma once

// The operator of the benchmarks: answers no to every question and cancels every request,
// keeping the last text shown, so a refused box can be told from a booked one.

#include <QDialog>
#include <QSerialPort>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "base/Interacao.h"
#include "loads/PerguntasExpedicao.h"

namespace bench {

class InteracaoBench : public expedicao::Interacao, public expedicao::PerguntasExpedicao {
public:
    // Nothing in this class clears it, so a caller clears it before each box, or a text from an
    // earlier box would be taken for this one's.
    QString ultimoTexto;
    int mensagens = 0;

    void mensagem(const QString& texto, expedicao::TipoMensagem) override { anota(texto); }
    bool pergunta(const QString& texto) override {
        anota(texto);
        return false;
    }
    // The dialog is never executed, so no nested event loop holds up the run.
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
    // The callback is never called, so no code is delivered.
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
    // Two texts during one box leave only the second here, while the count rises by 2.
    void anota(const QString& texto) {
        ultimoTexto = texto;
        ++mensagens;
    }
};

}  // namespace bench
