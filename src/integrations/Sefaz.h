#pragma once

// The state tax registry status of a taxpayer, obtained through the company's electronic-document
// manager service (an HTTP service on the company's network that talks to the tax authority) and
// kept for a day in vorta.cache_cadastro.

#include <QCoreApplication>
#include <QString>
#include <functional>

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

// Judges the registry status of one CNPJ. Used without being shown: the progress texts go to
// LProgresso and to aoProgresso when set.
class TF_SEFAZ {
    Q_DECLARE_TR_FUNCTIONS(TF_SEFAZ)
public:
    // Verdicts of ConsultaCNPJ.
    static constexpr int kHabilitado = 0;
    static constexpr int kNaoHabilitado = 1;
    // Registration without a judgement of its own ("ISENTO"). ConsultaCNPJ does not give it: a
    // reply that judges nothing means the taxpayer was not consulted.
    static constexpr int kSemResposta = -1;
    // Not consulted: no parameters for the service, the service not reached, an HTTP error
    // status, a time-out, an exception reply, or a cStat other than 111 and 112. The order may
    // then pass only when a permitted user releases it.
    static constexpr int kNaoConsultado = 9;

    double CodigoEmpresa = 0;
    TTipoDocumentoConsulta TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    QString Documento;
    int Resultado = -1;
    TXMLCadastro XMLCadastro;
    QString LProgresso;
    std::function<void(const QString&)> aoProgresso;

    // How long one request may take before it is abandoned.
    int tempoLimiteMs = 12000;

    void Inicializa();

    // Obtains the registry reply of a CNPJ and UF (from the cache or the service) and parses it
    // into cadastro. Returns false when the service could not be asked or did not answer (network
    // failure, time-out, HTTP error status); MotivoRetorno then holds the reason.
    bool ConsultaManagerEDoc(const QString& cnpj, const QString& uf, TXMLCadastro& cadastro);

    // 0 enabled, 1 not enabled, 9 not consulted (so the order cannot pass as if it had been
    // checked).
    int ConsultaCNPJ(const QString& cnpj, const QString& uf, double codigoEmpresa);

private:
    void progresso(const QString& texto);
    // The service's reply body, or false with the failure text in motivo.
    bool requisitar(const QString& endereco, const QString& grupo, const QString& cnpjEmpresa,
                    const QString& usuario, const QString& senha, const QString& cnpj,
                    const QString& uf, QString& xml, QString& motivo) const;
    void gravarCache(const QString& cnpj, const QString& uf, const QString& xml) const;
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
