/*
 * Stands in for the operator while a test runs: each request is recorded in a list and answered
 * from queues the test filled beforehand. Requests first pass through foraDeTransacao, which fails
 * the test if a transaction is open but lets the call go on. Yes/no style questions then share
 * simOuNao and option questions share opcao, both with a default for an empty queue. Logins,
 * searches, reversal quantities and manual codes have no default and end in inesperado, which
 * throws. Answers are consumed from the front, so the script must follow the order in which the
 * module asks.
 */
#include "support/InteracaoRoteirizada.h"

#include <QSerialPort>
#include <QTest>
#include <stdexcept>

#include "db/Query.h"

InteracaoRoteirizada::InteracaoRoteirizada() {
    expedicao::definirInteracao(this);
    expedicao::definirPerguntasExpedicao(this);
}

// Registers nullptr, not whichever object was installed earlier, so two instances must not have
// overlapping lifetimes: the end of one also uninstalls the other.
InteracaoRoteirizada::~InteracaoRoteirizada() {
    expedicao::definirPerguntasExpedicao(nullptr);
    expedicao::definirInteracao(nullptr);
}

void InteracaoRoteirizada::foraDeTransacao(const char* pedido, const QString& texto) {
    if (!expedicao::db::transacaoAberta(QString::fromLatin1(expedicao::db::kDataBase))) return;
    pedidosEmTransacao.append(QStringLiteral("%1: %2").arg(QLatin1String(pedido), texto));
    const QString falha =
        QStringLiteral("%1 shown inside a transaction: \"%2\"").arg(QLatin1String(pedido), texto);
    // Called as a function because the QFAIL macro would also return from here; the failure is
    // recorded and the caller still gets its scripted answer.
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
    // Set after the append because titulo is the last member of Mensagem, behind the font size and
    // flags, which keep their defaults.
    mensagens.last().titulo = titulo;
}

// One queue serves plain, titled and OK/cancel questions, so answers are matched by overall order,
// not by kind. With respostas = {true}, the first question gets true and the second false.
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
    // The window is never executed here; without the aoExibir hook it counts as accepted with its
    // fields untouched.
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
    // This request carries no message type, so it is recorded as Aviso.
    mensagens.append({texto, expedicao::TipoMensagem::Aviso, tamanhoFonte, etiqueta, detalhes});
}

void InteracaoRoteirizada::inesperado(const QString& pedido) {
    const QString texto =
        QStringLiteral("unexpected %1: the script has no answer for it").arg(pedido);
    QTest::qFail(qPrintable(texto), __FILE__, __LINE__);
    // Recording the failure does not stop the code, so the throw is what keeps callers from
    // reaching takeFirst() on an empty list.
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
    foraDeTransacao("login", nomeLogin(tipo));
    loginsPedidos.append(tipo);
    if (aoPedirLogin) aoPedirLogin(tipo);
    // The reference is taken after the hook has run, so the hook may add answers, even for a new
    // kind, without leaving it dangling.
    QList<std::optional<QString>>& fila = respostasLogin[tipo];
    if (fila.isEmpty()) inesperado(nomeLogin(tipo));
    return fila.takeFirst();
}

std::optional<QVariant> InteracaoRoteirizada::pesquisar(const expedicao::PedidoPesquisa& pesquisa) {
    foraDeTransacao("search", pesquisa.titulo);
    pesquisas.append(pesquisa);
    if (respostasPesquisa.isEmpty())
        inesperado(QStringLiteral("search \"%1\"").arg(pesquisa.titulo));
    return respostasPesquisa.takeFirst();
}

std::optional<expedicao::QuantidadeEstorno> InteracaoRoteirizada::pedirQuantidadeEstorno(
    int totalPermitido) {
    foraDeTransacao("reversal quantity", QString::number(totalPermitido));
    quantidadesEstornoPermitidas.append(totalPermitido);
    if (respostasQuantidadeEstorno.isEmpty()) inesperado(QStringLiteral("reversal quantity"));
    // The limit is only recorded; the scripted quantity is returned without being compared with
    // it.
    return respostasQuantidadeEstorno.takeFirst();
}

void InteracaoRoteirizada::pedirCodigosManuais(
    bool estorno, const std::function<void(const QString&)>& aoInformar) {
    foraDeTransacao("manual code entry", QString());
    entradasManuais.append(estorno);
    if (codigosManuais.isEmpty()) inesperado(QStringLiteral("manual code entry"));
    // The whole list leaves the queue before its first code is delivered. With {{"A", "B"},
    // {"C"}}, the first entry delivers A then B, the next one C; an empty inner list is an entry
    // with no codes.
    for (const QString& codigo : codigosManuais.takeFirst()) {
        if (aoInformarCodigo) aoInformarCodigo(codigo);
        aoInformar(codigo);
    }
}

bool InteracaoRoteirizada::configurarPorta(QSerialPort& porta) {
    foraDeTransacao("port settings", porta.portName());
    portasConfiguradas.append(porta.portName());
    return false;
}

void InteracaoRoteirizada::somAlerta() { ++alertas; }

// Each name has its own queue, so different option questions may come in any order. With {2}
// queued for "PerguntaPeso", the first call returns 2 and later ones 0.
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

// Texts come in the order shown, with titles, types and flags left out.
QStringList InteracaoRoteirizada::textos() const {
    QStringList t;
    for (const Mensagem& m : mensagens) t << m.texto;
    return t;
}
