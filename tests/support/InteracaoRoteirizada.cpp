#include "support/InteracaoRoteirizada.h"

#include <QTest>

#include "db/Query.h"

InteracaoRoteirizada::InteracaoRoteirizada() {
    expedicao::definirInteracao(this);
    expedicao::definirPerguntasExpedicao(this);
}

InteracaoRoteirizada::~InteracaoRoteirizada() {
    expedicao::definirPerguntasExpedicao(nullptr);
    expedicao::definirInteracao(nullptr);
}

void InteracaoRoteirizada::foraDeTransacao(const char* pedido, const QString& texto) {
    if (!expedicao::db::transacaoAberta(QString::fromLatin1(expedicao::db::kDataBase))) return;
    pedidosEmTransacao.append(QStringLiteral("%1: %2").arg(QLatin1String(pedido), texto));
    const QString falha =
        QStringLiteral("%1 shown inside a transaction: \"%2\"").arg(QLatin1String(pedido), texto);
    QTest::qFail(qPrintable(falha), __FILE__, __LINE__);
}

void InteracaoRoteirizada::mensagem(const QString& texto, expedicao::TipoMensagem tipo) {
    foraDeTransacao("message", texto);
    mensagens.append({texto, tipo});
}

void InteracaoRoteirizada::mensagemTitulada(const QString& texto, expedicao::TipoMensagem tipo,
                                            const QString& titulo) {
    foraDeTransacao("message", texto);
    mensagens.append({texto, tipo});
    mensagens.last().titulo = titulo;
}

bool InteracaoRoteirizada::simOuNao(const QString& texto) {
    perguntas.append(texto);
    return respostas.isEmpty() ? false : respostas.takeFirst();
}

bool InteracaoRoteirizada::perguntaTitulada(const QString& texto, const QString& titulo,
                                            expedicao::TipoMensagem tipo) {
    foraDeTransacao("question", texto);
    perguntasTituladas.append({texto, titulo, tipo});
    return simOuNao(texto);
}

bool InteracaoRoteirizada::pergunta(const QString& texto) {
    foraDeTransacao("question", texto);
    return simOuNao(texto);
}

bool InteracaoRoteirizada::perguntaOkCancela(const QString& texto) {
    foraDeTransacao("question", texto);
    perguntasOkCancela.append(texto);
    return simOuNao(texto);
}

int InteracaoRoteirizada::exibirModal(QDialog& janela) {
    foraDeTransacao("window", janela.windowTitle());
    janelas.append(janela.windowTitle());
    if (aoExibir) return aoExibir(janela);
    return QDialog::Accepted;
}

int InteracaoRoteirizada::perguntaSimNaoCancela(const QString& texto) {
    foraDeTransacao("question", texto);
    perguntas.append(texto);
    return respostasSimNaoCancela.isEmpty() ? -1 : respostasSimNaoCancela.takeFirst();
}

std::optional<QString> InteracaoRoteirizada::pedirValor(const QString&, const QString& rotulo,
                                                        const QString&) {
    foraDeTransacao("value", rotulo);
    valoresPedidos.append(rotulo);
    return valores.isEmpty() ? std::nullopt : valores.takeFirst();
}

void InteracaoRoteirizada::mostraMensagem(const QString& texto, int tamanhoFonte, bool etiqueta,
                                          bool detalhes) {
    foraDeTransacao("message", texto);
    mensagens.append({texto, expedicao::TipoMensagem::Aviso, tamanhoFonte, etiqueta, detalhes});
}

int InteracaoRoteirizada::opcao(const QString& nome) {
    foraDeTransacao("question", nome);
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
