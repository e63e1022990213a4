#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "frame/Interacao.h"

// Answers the module's questions from a script and records everything it showed, so that tests
// assert the exact texts. Install it for the scope of a test.
class InteracaoRoteirizada : public expedicao::Interacao {
public:
    InteracaoRoteirizada();
    ~InteracaoRoteirizada() override;

    struct Mensagem {
        QString texto;
        expedicao::TipoMensagem tipo;
    };
    QList<Mensagem> mensagens;
    QStringList perguntas;
    QStringList janelas;  // window titles shown modally

    QList<bool> respostas;  // answers to questions, in order (an empty list answers "no")
    // What a modally shown window does (it sees the window, returns the result); default: accept.
    std::function<int(QDialog&)> aoExibir;

    void mensagem(const QString& texto, expedicao::TipoMensagem tipo) override;
    bool pergunta(const QString& texto) override;
    int exibirModal(QDialog& janela) override;

    QStringList textos() const;

private:
    expedicao::Interacao* anterior_ = nullptr;
};
