#include "support/InteracaoRoteirizada.h"

InteracaoRoteirizada::InteracaoRoteirizada() { expedicao::definirInteracao(this); }

InteracaoRoteirizada::~InteracaoRoteirizada() { expedicao::definirInteracao(nullptr); }

void InteracaoRoteirizada::mensagem(const QString& texto, expedicao::TipoMensagem tipo) {
    mensagens.append({texto, tipo});
}

bool InteracaoRoteirizada::pergunta(const QString& texto) {
    perguntas.append(texto);
    return respostas.isEmpty() ? false : respostas.takeFirst();
}

int InteracaoRoteirizada::exibirModal(QDialog& janela) {
    janelas.append(janela.windowTitle());
    if (aoExibir) return aoExibir(janela);
    return QDialog::Accepted;
}

QStringList InteracaoRoteirizada::textos() const {
    QStringList t;
    for (const Mensagem& m : mensagens) t << m.texto;
    return t;
}
