#include "support/InteracaoRoteirizada.h"

InteracaoRoteirizada::InteracaoRoteirizada() {
    expedicao::definirInteracao(this);
    expedicao::definirPerguntasExpedicao(this);
}

InteracaoRoteirizada::~InteracaoRoteirizada() {
    expedicao::definirPerguntasExpedicao(nullptr);
    expedicao::definirInteracao(nullptr);
}

void InteracaoRoteirizada::mensagem(const QString& texto, expedicao::TipoMensagem tipo) {
    mensagens.append({texto, tipo});
}

void InteracaoRoteirizada::mensagemTitulada(const QString& texto, expedicao::TipoMensagem tipo,
                                            const QString& titulo) {
    mensagem(texto, tipo);
    mensagens.last().titulo = titulo;
}

bool InteracaoRoteirizada::perguntaTitulada(const QString& texto, const QString& titulo,
                                            expedicao::TipoMensagem tipo) {
    perguntasTituladas.append({texto, titulo, tipo});
    return pergunta(texto);
}

bool InteracaoRoteirizada::pergunta(const QString& texto) {
    perguntas.append(texto);
    return respostas.isEmpty() ? false : respostas.takeFirst();
}

bool InteracaoRoteirizada::perguntaOkCancela(const QString& texto) {
    perguntasOkCancela.append(texto);
    return pergunta(texto);
}

int InteracaoRoteirizada::exibirModal(QDialog& janela) {
    janelas.append(janela.windowTitle());
    if (aoExibir) return aoExibir(janela);
    return QDialog::Accepted;
}

int InteracaoRoteirizada::perguntaSimNaoCancela(const QString& texto) {
    perguntas.append(texto);
    return respostasSimNaoCancela.isEmpty() ? -1 : respostasSimNaoCancela.takeFirst();
}

std::optional<QString> InteracaoRoteirizada::pedirValor(const QString&, const QString& rotulo,
                                                        const QString&) {
    valoresPedidos.append(rotulo);
    return valores.isEmpty() ? std::nullopt : valores.takeFirst();
}

void InteracaoRoteirizada::mostraMensagem(const QString& texto, int tamanhoFonte, bool etiqueta,
                                          bool detalhes) {
    mensagens.append({texto, expedicao::TipoMensagem::Aviso, tamanhoFonte, etiqueta, detalhes});
}

int InteracaoRoteirizada::opcao(const QString& nome) {
    perguntasOpcao.append(nome);
    if (aoPerguntarOpcao) aoPerguntarOpcao(nome);
    QList<int>& fila = respostasOpcao[nome];
    return fila.isEmpty() ? 0 : fila.takeFirst();
}

int InteracaoRoteirizada::PerguntaLimite(bool) { return opcao(QStringLiteral("PerguntaLimite")); }
bool InteracaoRoteirizada::PerguntaEncerrar() {
    return opcao(QStringLiteral("PerguntaEncerrar")) != 0;
}
bool InteracaoRoteirizada::PerguntaTroca() { return opcao(QStringLiteral("PerguntaTroca")) != 0; }
bool InteracaoRoteirizada::PerguntaLiberacao() {
    return opcao(QStringLiteral("PerguntaLiberacao")) != 0;
}
int InteracaoRoteirizada::PerguntaPeso(bool) { return opcao(QStringLiteral("PerguntaPeso")); }
bool InteracaoRoteirizada::PerguntaDiferenca() {
    opcao(QStringLiteral("PerguntaDiferenca"));
    return false;
}
int InteracaoRoteirizada::PerguntaCargaMaxima() {
    return opcao(QStringLiteral("PerguntaCargaMaxima"));
}
int InteracaoRoteirizada::PerguntaImportaArquivo() {
    return opcao(QStringLiteral("PerguntaImportaArquivo"));
}

QStringList InteracaoRoteirizada::textos() const {
    QStringList t;
    for (const Mensagem& m : mensagens) t << m.texto;
    return t;
}
