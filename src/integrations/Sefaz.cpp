#include "integrations/Sefaz.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtDebug>
#include <exception>
#include <iterator>

#include "base/Guard.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace expedicao {

using db::kDataBase;
using db::Query;

namespace {

// The HTML names of the Latin-1 characters 160 to 255, in code order.
constexpr const char* kEntidadesLatin1[] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};
// The code of a name is 160 plus its index, so a missing or extra name would shift those after it.
// This catches a wrong count but not two names swapped.
static_assert(std::size(kEntidadesLatin1) == 96);

// A document type that declares the HTML names, so that the XML reader expands them too.
const QString& declaracaoEntidades() {
    // Built on the first call and reused. Index 0 declares nbsp as 160 and index 95 declares yuml
    // as 255; euro is added apart because its code, 8364, lies outside that run.
    static const QString dtd = [] {
        QString d = QStringLiteral("<!DOCTYPE t [");
        for (int i = 0; i < 96; ++i)
            d += QStringLiteral("<!ENTITY %1 \"&#%2;\">")
                     .arg(QLatin1String(kEntidadesLatin1[i]))
                     .arg(160 + i);
        d += QStringLiteral("<!ENTITY euro \"&#8364;\">]>");
        return d;
    }();
    return dtd;
}

// Compares with the ASCII digits, since QChar::isDigit would also accept the digits of other
// scripts.
QString soDigitos(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
    return r;
}

// Header values come from the settings; a line break would start another header.
QByteArray valorCabecalho(const QString& valor) {
    QByteArray r = valor.toUtf8();
    // The cast matters where char is signed: the bytes of an accented UTF-8 letter would be
    // negative there, and so would be dropped as control characters.
    r.removeIf([](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    return r;
}

// Reads the body with the charset named in the Content-Type header, quoted or not, and as UTF-8
// when none is named or Qt has no decoder for it. readAll consumes the body, so a second call on
// the same reply would give an empty text.
QString textoCorpo(const QNetworkReply& reply) {
    const QByteArray corpo = const_cast<QNetworkReply&>(reply).readAll();
    const QString tipo = reply.header(QNetworkRequest::ContentTypeHeader).toString();
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*\"?([^\";\\s]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = charset.match(tipo);
    if (m.hasMatch()) {
        QStringDecoder dec(m.captured(1).toLatin1().constData());
        if (dec.isValid()) return dec(corpo);
    }
    return QString::fromUtf8(corpo);
}

}  // namespace

QString GetValueTag(const QString& sTag, const QString& sXML) {
    const QString abre = QLatin1Char('<') + sTag + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + sTag + QLatin1Char('>');
    const qsizetype i = sXML.indexOf(abre);
    const qsizetype j = sXML.indexOf(fecha);
    if (i < 0 || j < 0) return {};
    const qsizetype inicio = i + abre.size();
    // Both searches start at the beginning of the text, so the closing tag found may come before
    // the opening one. That gives an empty result instead of a negative length.
    if (j < inicio) return {};
    return sXML.mid(inicio, j - inicio);
}

bool FindString(const QString& sSubString, const QString& sString) {
    return sString.contains(sSubString, Qt::CaseSensitive);
}

// Wraps the text in a small XML document that declares the HTML names and lets the XML reader
// expand them. With "A & B", the lone "&" is escaped first and comes back as itself. If the reader
// stops on an error, such as a reference to a character XML forbids, the result is the original
// text and not the part read so far.
QString DecodificaHtml(const QString& texto) {
    if (!texto.contains(QLatin1Char('&'))) return texto;
    // Markup inside the value and a lone "&" are text, not structure.
    static const QRegularExpression ampersandSolto(
        QStringLiteral("&(?!(#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);)"));
    QString corpo = texto;
    corpo.replace(ampersandSolto, QStringLiteral("&amp;"));
    corpo.replace(QLatin1Char('<'), QStringLiteral("&lt;"));

    QXmlStreamReader leitor(declaracaoEntidades() + QStringLiteral("<t>") + corpo +
                            QStringLiteral("</t>"));
    QString saida;
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isCharacters()) saida += leitor.text();
        if (leitor.tokenType() == QXmlStreamReader::EntityReference) return texto;  // unknown name
    }
    if (leitor.hasError()) return texto;
    return saida;
}

namespace detalhe {

// "01310100" becomes "01310-100" and "123" becomes "123-". It expects bare digits: a value that
// already has its hyphen would get a second one, "01310--100".
QString formataCep(const QString& cep) {
    if (cep.isEmpty()) return cep;
    QString r = cep;
    if (r.size() >= 5)
        r.insert(5, QLatin1Char('-'));
    else
        r += QLatin1Char('-');
    return r;
}

// Encoding each value keeps it inside its own parameter: a grupo of "A&B" goes out as "A%26B" and
// does not start a new one.
QString consultaCadastroQuery(const QString& grupo, const QString& cnpjEmpresa, const QString& cnpj,
                              const QString& uf) {
    const auto cod = [](const QString& v) {
        return QString::fromLatin1(QUrl::toPercentEncoding(v));
    };
    return QStringLiteral("grupo=") + cod(grupo) + QStringLiteral("&cnpj=") + cod(cnpjEmpresa) +
           QStringLiteral("&CNPJConsCad=") + cod(cnpj) + QStringLiteral("&UF=") + cod(uf);
}

// Only the names and the address texts are decoded; codes and numbers are taken as they stand.
// Without endereco it returns early and leaves the address fields of c as they were. A failing
// city lookup raises, and the callers' handlers turn that into a verdict of not consulted.
void lerBlocoCadastro(const QString& bloco, bool endereco, TXMLCadastro& c) {
    c.SituacaoCadastro = GetValueTag(QStringLiteral("cSit"), bloco);
    c.Nome = DecodificaHtml(GetValueTag(QStringLiteral("xNome"), bloco));
    c.Fantasia = DecodificaHtml(GetValueTag(QStringLiteral("xFant"), bloco));
    c.CNPJ = GetValueTag(QStringLiteral("CNPJ"), bloco);
    c.IE = GetValueTag(QStringLiteral("IE"), bloco);
    c.UF = GetValueTag(QStringLiteral("UF"), bloco);
    c.RegimeApuracao = GetValueTag(QStringLiteral("xRegApur"), bloco);
    c.CNAE = GetValueTag(QStringLiteral("CNAE"), bloco);
    if (!endereco) return;

    c.Endereco = DecodificaHtml(GetValueTag(QStringLiteral("xLgr"), bloco));
    const QString complemento = DecodificaHtml(GetValueTag(QStringLiteral("xCpl"), bloco));
    // The complement has no field of its own: "Rua A" with "Sala 2" gives "Rua A, Sala 2".
    if (!complemento.isEmpty()) c.Endereco += QStringLiteral(", ") + complemento;
    c.Numero = GetValueTag(QStringLiteral("nro"), bloco);
    c.Bairro = DecodificaHtml(GetValueTag(QStringLiteral("xBairro"), bloco));
    c.Cidade.clear();
    if (FindString(QStringLiteral("<xMun>"), bloco))
        c.Cidade = DecodificaHtml(GetValueTag(QStringLiteral("xMun"), bloco));
    // The city name in the reply comes first; the municipality code is looked up only when that
    // name is missing, empty or "-". The query also uses c.UF, so the UF must have been read
    // before this point.
    if ((c.Cidade.isEmpty() || c.Cidade == QLatin1String("-")) &&
        FindString(QStringLiteral("<cMun>"), bloco)) {
        // The municipality code is a number; anything else names no city.
        bool numero = false;
        const qint64 municipio =
            GetValueTag(QStringLiteral("cMun"), bloco).trimmed().toLongLong(&numero);
        if (numero) {
            Query q(kDataBase,
                    QStringLiteral("select descricao from vorta_fin.cidade "
                                   "where codigo_municipio_ibge = :MUNICIPIO and uf = :UF "
                                   "limit 1"));
            q.bind(QStringLiteral("MUNICIPIO"), municipio).bind(QStringLiteral("UF"), c.UF);
            if (q.exec().next()) c.Cidade = q.value(0).toString();
        }
    }
    // Kept as digits, the form formataCep expects; julgar adds the hyphen later.
    c.CEP = soDigitos(GetValueTag(QStringLiteral("CEP"), bloco));
}

}  // namespace detalhe

// --- TF_SEFAZ ----------------------------------------------------------------------------------

TF_SEFAZ::TF_SEFAZ() = default;
TF_SEFAZ::~TF_SEFAZ() = default;

// Clears what an earlier consultation left, so that an old verdict cannot pass for the new one.
// LProgresso keeps its last text.
void TF_SEFAZ::Inicializa() {
    XMLCadastro = TXMLCadastro{};
    Resultado = -1;
}

void TF_SEFAZ::progresso(const QString& texto) {
    LProgresso = texto;
    if (aoProgresso) aoProgresso(texto);
}

std::unique_ptr<ConsultaCadastro> TF_SEFAZ::Consultar(const QString& cnpj, const QString& uf) {
    // Created on first use and then shared. It belongs to this object, and a consultation that
    // outlives it notices that through its QPointer.
    if (!rede_) rede_ = std::make_unique<QNetworkAccessManager>();
    // The constructor is private and open to this class as a friend, so std::make_unique could not
    // call it.
    return std::unique_ptr<ConsultaCadastro>(new ConsultaCadastro(*rede_, cnpj, uf, tempoLimiteMs));
}

int TF_SEFAZ::ConsultaCNPJ(const QString& cnpj, const QString& uf, double codigoEmpresa) {
    Inicializa();
    CodigoEmpresa = codigoEmpresa;
    TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    Documento = cnpj;

    const std::unique_ptr<ConsultaCadastro> consulta = Consultar(cnpj, uf);
    QEventLoop espera;
    // Connecting here is early enough, because the consultation does nothing until an event loop
    // runs. With consulta as context, the connection ends together with it.
    QObject::connect(consulta.get(), &ConsultaCadastro::progresso, consulta.get(),
                     [this](const QString& t) { progresso(t); });
    QObject::connect(consulta.get(), &ConsultaCadastro::concluida, &espera, &QEventLoop::quit);
    // The window thread waits here; nothing the operator does reaches the module meanwhile.
    if (!consulta->concluiu()) espera.exec(QEventLoop::ExcludeUserInputEvents);
    XMLCadastro = consulta->cadastro();
    return Resultado = consulta->veredito();
}

// --- ConsultaCadastro --------------------------------------------------------------------------

ConsultaCadastro::ConsultaCadastro(QNetworkAccessManager& rede, const QString& cnpj,
                                   const QString& uf, int tempoLimiteMs)
    : rede_(&rede), cnpj_(cnpj), uf_(uf), tempoLimiteMs_(tempoLimiteMs), limite_(new QTimer(this)) {
    limite_->setSingleShot(true);
    conectar(limite_, &QTimer::timeout, this, [this] {
        // On a time-out, falhar also aborts the request, so a late reply cannot change the
        // outcome.
        falhar(TF_SEFAZ::tr("Tempo limite de %1 ms esgotado na consulta ao eDoc.")
                   .arg(tempoLimiteMs_));
    });
    // From the event loop: the caller is connected by then.
    QTimer::singleShot(0, this, [this] { executarProtegido(this, [this] { iniciar(); }); });
}

ConsultaCadastro::~ConsultaCadastro() { abandonarRequisicao(); }

void ConsultaCadastro::cancelar(const QString& motivo) {
    if (!concluiu_) falhar(motivo);
}

void ConsultaCadastro::iniciar() {
    // cancelar may have been called between the construction and this first turn of the event
    // loop.
    if (concluiu_) return;
    emit progresso(TF_SEFAZ::tr("Incializando variáveis de ambiente"));
    emit progresso(TF_SEFAZ::tr("Manager eDoc Consultando Sefaz"));
    try {
        Query p(kDataBase,
                QStringLiteral("select p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario, "
                               "p.edoc_senha, e.cgc "
                               "from vorta_nfe.parametros p "
                               "join vorta_fis.empresa e on e.codigo_empresa = p.codigo_empresa "
                               "where p.codigo_empresa = vorta.pkg_vorta_get_empresa()"));
        if (!p.exec().next()) {
            falhar(TF_SEFAZ::tr("Parametros NFE não configurado para a empresa"));
            return;
        }
        const QString host = p.value(0).toString().trimmed();
        const QString porta = p.value(1).toString().trimmed();
        const QString grupo = p.value(2).toString();
        const QString usuario = p.value(3).toString();
        const QString senha = p.value(4).toString();
        const QString cnpjEmpresa = p.value(5).toString();

        {
            Query cache(kDataBase, QStringLiteral("select xml from vorta.cache_cadastro "
                                                  "where cnpj = :CNPJ and uf = :UF "
                                                  "and data >= localtimestamp - interval '1 day'"));
            cache.bind(QStringLiteral("CNPJ"), cnpj_).bind(QStringLiteral("UF"), uf_);
            if (cache.exec().next()) {
                const QString xml = cache.value(0).toString();
                // A stored text without a cStat is passed over and the service is asked instead. A
                // usable one concludes the consultation here, without any network access.
                if (!GetValueTag(QStringLiteral("cStat"), xml).isEmpty()) {
                    lerResposta(xml);
                    return;
                }
            }
        }

        // A host that already starts with "http" keeps its own scheme, which allows https; a bare
        // name gets plain http.
        const QString endereco = host.startsWith(QLatin1String("http"))
                                     ? host + QLatin1Char(':') + porta
                                     : QStringLiteral("http://") + host + QLatin1Char(':') + porta;
        QUrl url(endereco + QStringLiteral("/ManagerAPIWeb/nfe/conscad"));
        // The values are percent-encoded already, so the query is parsed strictly instead of
        // letting QUrl correct it.
        url.setQuery(detalhe::consultaCadastroQuery(grupo, cnpjEmpresa, cnpj_, uf_),
                     QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty()) {
            falhar(TF_SEFAZ::tr("Endereço do eDoc inválido: %1").arg(endereco));
            return;
        }
        if (!rede_) {  // the TF_SEFAZ that started it is gone
            falhar(TF_SEFAZ::tr("Conexão com eDoc falhou"));
            return;
        }

        QNetworkRequest req(url);
        req.setRawHeader("encode", "true");
        req.setRawHeader("cnpj", valorCabecalho(cnpjEmpresa));
        req.setRawHeader("grupo", valorCabecalho(grupo));
        // Sent with the first request: the service does not challenge.
        req.setRawHeader("Authorization",
                         "Basic " + (usuario + QLatin1Char(':') + senha).toUtf8().toBase64());
        // A redirect would carry the credentials elsewhere: it counts as a failure instead.
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
        resposta_ = rede_->get(req);
        conectar(resposta_.data(), &QNetworkReply::finished, this, [this] { respostaRecebida(); });
        // The time limit starts with the request, so the database work above does not count
        // towards it.
        limite_->start(tempoLimiteMs_);
    } catch (const std::exception& e) {
        falhaInesperada(e);
    }
}

void ConsultaCadastro::respostaRecebida() {
    if (concluiu_ || !resposta_) return;
    limite_->stop();
    // Taking the reply out of resposta_ first keeps concluir from aborting it later through
    // abandonarRequisicao. It is released with deleteLater because this runs within its own
    // finished signal, and it stays readable until control returns to the event loop.
    QNetworkReply* reply = resposta_;
    resposta_ = nullptr;
    reply->deleteLater();
    try {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Without any HTTP answer, such as on a refused connection, the attribute is absent and
        // converts to 0, so the network error text becomes the reason.
        if (status == 0) {
            falhar(reply->errorString());
            return;
        }
        // Redirects end here too, since they are not followed: a 302 fails with "HTTP 302" and the
        // service's reason phrase.
        if (status < 200 || status > 299) {
            falhar(
                QStringLiteral("HTTP %1 %2")
                    .arg(status)
                    .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
            return;
        }
        const QString xml = textoCorpo(*reply);
        // A reply over 4000 characters, or one without a cStat, is still read but not stored.
        // Storing comes before lerResposta, because that ends in concluida, whose receiver may
        // release this object.
        if (xml.size() <= 4000 && !GetValueTag(QStringLiteral("cStat"), xml).isEmpty())
            gravarCache(xml);
        lerResposta(xml);
    } catch (const std::exception& e) {
        falhaInesperada(e);
    }
}

void ConsultaCadastro::gravarCache(const QString& xml) const {
    // The cache only saves requests: a reply that could not be kept is still used.
    try {
        // The purge drops rows at least two days old, which the one-day lookup in iniciar would no
        // longer accept. The pair's own row is then replaced by deleting and inserting in one
        // transaction. The insert does not set data, so the date that lookup compares has to come
        // from the database.
        db::Transaction t(kDataBase);
        db::executar(kDataBase, QStringLiteral("delete from vorta.cache_cadastro "
                                               "where data <= current_date - 2"));
        db::executar(
            kDataBase,
            QStringLiteral("delete from vorta.cache_cadastro where cnpj = :CNPJ and uf = :UF"),
            {{QStringLiteral("CNPJ"), cnpj_}, {QStringLiteral("UF"), uf_}});
        db::executar(kDataBase,
                     QStringLiteral("insert into vorta.cache_cadastro (cnpj, uf, xml) "
                                    "values (:CNPJ, :UF, :XML)"),
                     {{QStringLiteral("CNPJ"), cnpj_},
                      {QStringLiteral("UF"), uf_},
                      {QStringLiteral("XML"), xml}});
        t.commit();
    } catch (const std::exception& e) {
        qWarning("registry reply not cached: %s", e.what());
    }
}

void ConsultaCadastro::lerResposta(const QString& xml) {
    TXMLCadastro lido;
    lido.XML = xml;
    if (FindString(QStringLiteral("EXCEPTION"), xml) ||
        FindString(QStringLiteral("EspdManNFeException"), xml)) {
        QString motivo = xml;
        // The order matters because matching ignores case: removing "EXCEPTION" first would cut
        // "EspdManNFeException" down to "EspdManNFe", which the longer marker no longer matches.
        // "EXCEPTION|EspdManNFeException;Servico parado" ends as "Servico parado".
        for (const char* s : {"EspdManNFeException", "EXCEPTION", "|", ";"})
            motivo.remove(QLatin1String(s), Qt::CaseInsensitive);
        lido.MotivoRetorno = motivo;
    } else {
        lido.SituacaoRetorno = GetValueTag(QStringLiteral("cStat"), xml);
        lido.MotivoRetorno = GetValueTag(QStringLiteral("xMotivo"), xml);
        detalhe::lerBlocoCadastro(GetValueTag(QStringLiteral("infCad"), xml), true, lido);
    }
    // Set before julgar runs, which replaces cadastro_ as a whole only for "111". For "112" it
    // fills in the registration fields alone, and for other replies nothing, so the text and the
    // reason must already be there.
    cadastro_.XML = xml;
    cadastro_.SituacaoRetorno = lido.SituacaoRetorno;
    cadastro_.MotivoRetorno = lido.MotivoRetorno;
    emit progresso(TF_SEFAZ::tr("Analisando retorno"));
    emit progresso(TF_SEFAZ::tr("Retorno: ") + lido.SituacaoRetorno + QStringLiteral(" - ") +
                   lido.MotivoRetorno);
    concluir(julgar(lido));
}

// Turns the reply's status into one of the TF_SEFAZ verdicts and completes cadastro_ to match. A
// database failure raises, and the caller's handler then concludes through falhaInesperada.
int ConsultaCadastro::julgar(const TXMLCadastro& lido) {
    const QString& situacao = lido.SituacaoRetorno;
    if (situacao == QLatin1String("111")) {
        cadastro_ = lido;
        cadastro_.CEP = detalhe::formataCep(cadastro_.CEP);
        return cadastro_.SituacaoCadastro == QLatin1String("1") ? TF_SEFAZ::kHabilitado
                                                                : TF_SEFAZ::kNaoHabilitado;
    }
    if (situacao == QLatin1String("112")) {
        const QString ieCliente =
            db::valorUnico(kDataBase,
                           QStringLiteral("select vorta.so_numero(inscricao_estadual) "
                                          "from vorta_fin.cliente "
                                          "where vorta.so_numero(cgc) = vorta.so_numero(:CNPJ) "
                                          "order by codigo_cliente limit 1"),
                           {{QStringLiteral("CNPJ"), cnpj_}})
                .toString();
        const QString& xml = lido.XML;
        const QString abre = QStringLiteral("<infCad>");
        const QString fecha = QStringLiteral("</infCad>");
        int veredito = TF_SEFAZ::kHabilitado;
        qsizetype pos = 0;
        // Reads the infCad blocks in order, each overwriting the registration fields, so cadastro_
        // describes the block that gave the verdict. It stops at the customer's own IE, enabled or
        // not, or at the first enabled block. With a disabled block of another IE, then the
        // customer's disabled one, then an enabled one, it stops at the second with
        // kNaoHabilitado.
        for (;;) {
            const qsizetype i = xml.indexOf(abre, pos);
            if (i < 0) break;
            const qsizetype j = xml.indexOf(fecha, i + abre.size());
            if (j < 0) break;
            const QString bloco = xml.mid(i + abre.size(), j - i - abre.size());
            pos = j + fecha.size();
            const bool endereco = FindString(QStringLiteral("<ender>"), bloco);
            detalhe::lerBlocoCadastro(bloco, endereco, cadastro_);
            // Formatted only when this block supplied a new CEP; one kept from an earlier block
            // already has its hyphen.
            if (endereco) cadastro_.CEP = detalhe::formataCep(cadastro_.CEP);
            veredito = cadastro_.SituacaoCadastro == QLatin1String("1") ? TF_SEFAZ::kHabilitado
                                                                        : TF_SEFAZ::kNaoHabilitado;
            if (cadastro_.IE == ieCliente || veredito == TF_SEFAZ::kHabilitado) break;
        }
        return veredito;
    }
    // No registration was judged (an exception reply, a rejection): nothing is known of this
    // taxpayer either.
    return TF_SEFAZ::kNaoConsultado;
}

// An empty SituacaoRetorno marks a consultation without a usable answer; MotivoRetorno then
// carries the reason in place of the service's own text. The fields are set before the signals, so
// a receiver already sees them.
void ConsultaCadastro::falhar(const QString& motivo) {
    cadastro_.SituacaoCadastro.clear();
    cadastro_.SituacaoRetorno.clear();
    cadastro_.MotivoRetorno = motivo;
    abandonarRequisicao();
    emit progresso(TF_SEFAZ::tr("Analisando retorno"));
    emit progresso(TF_SEFAZ::tr("Retorno: ") + QStringLiteral(" - ") + motivo);
    concluir(TF_SEFAZ::kNaoConsultado);
}

// Reached from the catch blocks, possibly after lerResposta has stored a cStat, so both status
// fields are cleared to agree with the verdict.
void ConsultaCadastro::falhaInesperada(const std::exception& e) {
    cadastro_.SituacaoCadastro.clear();
    cadastro_.SituacaoRetorno.clear();
    cadastro_.MotivoRetorno = db::textoDoErro(e);
    abandonarRequisicao();
    emit progresso(TF_SEFAZ::tr("Conexão com eDoc falhou"));
    concluir(TF_SEFAZ::kNaoConsultado);
}

// The single way out: the first call wins and later ones return at once, which keeps concluida to
// one emission. Flag and verdict are set before it, so a receiver can read the outcome directly.
void ConsultaCadastro::concluir(int veredito) {
    if (concluiu_) return;
    concluiu_ = true;
    veredito_ = veredito;
    limite_->stop();
    abandonarRequisicao();
    emit concluida();  // last: a receiver may release this object (deleteLater)
}

void ConsultaCadastro::abandonarRequisicao() {
    if (!resposta_) return;
    QNetworkReply* reply = resposta_;
    resposta_ = nullptr;
    // abort makes the reply emit finished at once, so the connection to this object is cut first;
    // otherwise respostaRecebida would be called in the middle of the cleanup.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

}  // namespace expedicao
