#include "support/InteracaoRoteirizada.h"

#include <QSerialPort>
#include <QTest>
#include <stdexcept>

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

void InteracaoRoteirizada::inesperado(const QString& pedido) {
    const QString texto =
        QStringLiteral("unexpected %1: the script has no answer for it").arg(pedido);
    QTest::qFail(qPrintable(texto), __FILE__, __LINE__);
    throw std::logic_error(texto.toStdString());
}

namespace {
QString nomeLogin(expedicao::TipoLogin tipo) {
    switch (tipo) {
        case expedicao::TipoLogin::Expedicao:
            return QStringLiteral("shift login");
        case expedicao::TipoLogin::Aprovacao:
            return QStringLiteral("approval login");
        case expedicao::TipoLogin::VerificaSenha:
            return QStringLiteral("password check");
    }
    return QString();
}
}  // namespace

std::optional<QString> InteracaoRoteirizada::pedirLogin(expedicao::TipoLogin tipo) {
    loginsPedidos.append(tipo);
    if (aoPedirLogin) aoPedirLogin(tipo);
    QList<std::optional<QString>>& fila = respostasLogin[tipo];
    if (fila.isEmpty()) inesperado(nomeLogin(tipo));
    return fila.takeFirst();
}

std::optional<QVariant> InteracaoRoteirizada::pesquisar(const expedicao::PedidoPesquisa& pesquisa) {
    pesquisas.append(pesquisa);
    if (respostasPesquisa.isEmpty())
        inesperado(QStringLiteral("search \"%1\"").arg(pesquisa.titulo));
    return respostasPesquisa.takeFirst();
}

std::optional<expedicao::QuantidadeEstorno> InteracaoRoteirizada::pedirQuantidadeEstorno(
    int totalPermitido) {
    quantidadesEstornoPermitidas.append(totalPermitido);
    if (respostasQuantidadeEstorno.isEmpty()) inesperado(QStringLiteral("reversal quantity"));
    return respostasQuantidadeEstorno.takeFirst();
}

void InteracaoRoteirizada::pedirCodigosManuais(
    bool estorno, const std::function<void(const QString&)>& aoInformar) {
    entradasManuais.append(estorno);
    if (codigosManuais.isEmpty()) inesperado(QStringLiteral("manual code entry"));
    for (const QString& codigo : codigosManuais.takeFirst()) {
        if (aoInformarCodigo) aoInformarCodigo(codigo);
        aoInformar(codigo);
    }
}

bool InteracaoRoteirizada::configurarPorta(QSerialPort& porta) {
    portasConfiguradas.append(porta.portName());
    return false;
}

void InteracaoRoteirizada::somAlerta() { ++alertas; }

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
