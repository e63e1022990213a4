#pragma once

// The state tax registry status of a taxpayer, obtained through the company's electronic-document
// manager service (an HTTP service on the company's network that talks to the tax authority) and
// kept for a day in vorta.cache_cadastro.

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace expedicao {

// One registry reply, as far as the module reads it.
struct TXMLCadastro {
    QString XML;               // the whole reply
    QString SituacaoCadastro;  // cSit: "1" enabled
    QString SituacaoRetorno;   // cStat: "111" one registration, "112" several
    QString MotivoRetorno;     // xMotivo, or what went wrong
    QString Nome;
    QString Fantasia;
    QString CNPJ;
    QString IE;
    QString Endereco;
    QString Numero;
    QString Bairro;
    QString Cidade;
    QString UF;
    QString CEP;
    QString RegimeApuracao;
    QString CNAE;
};

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };

// The text between the first "<tag>" and the first "</tag>" of the XML; empty when either is
// missing. No attributes, namespaces or nesting are considered: the replies are read this way.
QString GetValueTag(const QString& sTag, const QString& sXML);
// Whether the first text occurs in the second (case-sensitive).
bool FindString(const QString& sSubString, const QString& sString);
// Character entities (XML, numeric and the HTML Latin-1 names such as "&ccedil;") replaced by
// their characters. A text that cannot be decoded comes back as it is.
QString DecodificaHtml(const QString& texto);

class ConsultaCadastro;

// Judges the registry status of one CNPJ. Used without being shown: the progress texts go to
// LProgresso and to aoProgresso when set.
class TF_SEFAZ {
    Q_DECLARE_TR_FUNCTIONS(TF_SEFAZ)
public:
    // Verdicts.
    static constexpr int kHabilitado = 0;
    static constexpr int kNaoHabilitado = 1;
    // Registration without a judgement of its own ("ISENTO"). No consultation gives it: a reply
    // that judges nothing means the taxpayer was not consulted.
    static constexpr int kSemResposta = -1;
    // Not consulted: no parameters for the service, the service not reached, an HTTP error
    // status, a time-out, an exception reply, a cStat other than 111 and 112, or a cancelled
    // consultation. The order may then pass only when a permitted user releases it.
    static constexpr int kNaoConsultado = 9;

    TF_SEFAZ();
    ~TF_SEFAZ();
    TF_SEFAZ(const TF_SEFAZ&) = delete;
    TF_SEFAZ& operator=(const TF_SEFAZ&) = delete;

    double CodigoEmpresa = 0;
    TTipoDocumentoConsulta TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    QString Documento;
    int Resultado = -1;
    TXMLCadastro XMLCadastro;
    QString LProgresso;
    std::function<void(const QString&)> aoProgresso;

    // How long one request may take, from the moment it is sent, before it is abandoned.
    int tempoLimiteMs = 12000;

    void Inicializa();

    // Starts the consultation of a CNPJ and UF on the event loop and returns at once; the
    // caller owns the object and connects to its signals before control returns to the event
    // loop (nothing is emitted earlier). Consultations of one TF_SEFAZ share its network access,
    // so several may be in flight at a time.
    std::unique_ptr<ConsultaCadastro> Consultar(const QString& cnpj, const QString& uf);

    // 0 enabled, 1 not enabled, 9 not consulted. Waits for the consultation on a local event
    // loop that ignores the operator's input, for at most tempoLimiteMs.
    int ConsultaCNPJ(const QString& cnpj, const QString& uf, double codigoEmpresa);

private:
    void progresso(const QString& texto);

    std::unique_ptr<QNetworkAccessManager> rede_;
};

// One consultation of a CNPJ and UF: the service parameters, the one-day cache, the request to
// the document manager and the judgement of its reply. It runs on the event loop and never
// blocks it: its database statements run when it starts and when the reply arrives, each a
// single statement or a short transaction of its own, so nothing is left open across the wait.
// It emits concluida exactly once; veredito() and cadastro() then hold the outcome. Destroying
// it abandons a request in flight without emitting anything.
class ConsultaCadastro : public QObject {
    Q_OBJECT
public:
    ~ConsultaCadastro() override;

    bool concluiu() const { return concluiu_; }
    int veredito() const { return veredito_; }
    // The reply and the fields read from it; MotivoRetorno says what went wrong, if anything.
    const TXMLCadastro& cadastro() const { return cadastro_; }

    // Abandons the consultation: it concludes as not consulted, with motivo as the reason.
    // Nothing happens when it has already concluded.
    void cancelar(const QString& motivo);

signals:
    void progresso(const QString& texto);
    void concluida();

private:
    friend class TF_SEFAZ;
    ConsultaCadastro(QNetworkAccessManager& rede, const QString& cnpj, const QString& uf,
                     int tempoLimiteMs);

    // Parameters and cache; sends the request when the cache has no usable reply.
    void iniciar();
    void respostaRecebida();
    void gravarCache(const QString& xml) const;
    // Reads a reply (from the service or the cache) and concludes with its verdict.
    void lerResposta(const QString& xml);
    int julgar(const TXMLCadastro& lido);
    // Concludes as not consulted: the service was not asked or gave no reply to read.
    void falhar(const QString& motivo);
    void falhaInesperada(const std::exception& e);
    void concluir(int veredito);
    void abandonarRequisicao();

    QPointer<QNetworkAccessManager> rede_;
    QString cnpj_;
    QString uf_;
    int tempoLimiteMs_;
    QPointer<QNetworkReply> resposta_;
    QTimer* limite_;
    bool concluiu_ = false;
    int veredito_ = TF_SEFAZ::kNaoConsultado;
    TXMLCadastro cadastro_;
};

namespace detalhe {
// The fields of a registration block (an infCad text) into cadastro; endereco: the address
// fields too.
void lerBlocoCadastro(const QString& bloco, bool endereco, TXMLCadastro& cadastro);
// 8 digits become 5 + "-" + 3; shorter texts get the "-" at their end.
QString formataCep(const QString& cep);
// The query string of the consultation, every value percent-encoded.
QString consultaCadastroQuery(const QString& grupo, const QString& cnpjEmpresa, const QString& cnpj,
                              const QString& uf);
}  // namespace detalhe

}  // namespace expedicao
