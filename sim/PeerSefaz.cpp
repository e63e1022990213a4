/*
 * Answers taxpayer registry queries over HTTP from a small table in memory. A request passes
 * through responder, which checks method, path and credentials, picks the matching rows of
 * cadastros and has xmlRetConsCad write them out as XML. The constructor fills that table and
 * definirHabilitado changes it, so a change shows in the next query.
 */
#include "PeerSefaz.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>

namespace expedicao::sim {

namespace {

// Characters outside ASCII as numeric entities, markup characters as XML entities.
QString codificar(const QString& texto) {
    // Each character is converted once into a new string, so the ampersand of an entity just
    // written is not escaped again. For example, Ã has code 195 and goes out as numeric entity
    // 195.
    QString r;
    for (QChar c : texto) {
        if (c == QLatin1Char('&'))
            r += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            r += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            r += QStringLiteral("&gt;");
        else if (c.unicode() > 127)
            r += QStringLiteral("&#%1;").arg(c.unicode());
        else
            r += c;
    }
    return r;
}

// The value goes in as given, which is why names and streets pass through codificar first. Both
// arguments are filled in by a single arg call, so a "%1" inside the value stays as it is.
QString tag(const char* nome, const QString& valor) {
    return QStringLiteral("<%1>%2</%1>").arg(QLatin1String(nome), valor);
}

Resposta xml(int status, const QByteArray& corpo) {
    Resposta r;
    r.status = status;
    r.tipo = "application/xml; charset=utf-8";
    r.corpo = corpo;
    return r;
}

// A state outside the table gets 35, the code of SP.
QString codigoUf(const QString& uf) {
    static const QMap<QString, QString> codigos = {
        {QStringLiteral("SP"), QStringLiteral("35")}, {QStringLiteral("MG"), QStringLiteral("31")},
        {QStringLiteral("MT"), QStringLiteral("51")}, {QStringLiteral("GO"), QStringLiteral("52")},
        {QStringLiteral("MS"), QStringLiteral("50")}, {QStringLiteral("PR"), QStringLiteral("41")},
        {QStringLiteral("RJ"), QStringLiteral("33")}, {QStringLiteral("RS"), QStringLiteral("43")}};
    return codigos.value(uf, QStringLiteral("35"));
}

}  // namespace

QByteArray xmlRetConsCad(const QString& cnpj, const QString& uf,
                         const QList<CadastroContribuinte>& cadastros) {
    // Local time in ISO form, without a zone offset.
    const QString agora = QDateTime::currentDateTime().toString(Qt::ISODate);
    QString cStat, xMotivo;
    // The number of matches picks the status code: none gives 259, one gives 111, two or more give
    // 112. With none, the reply has only the header fields and no infCad.
    if (cadastros.isEmpty()) {
        cStat = QStringLiteral("259");
        xMotivo =
            QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF");
    } else if (cadastros.size() == 1) {
        cStat = QStringLiteral("111");
        xMotivo = QStringLiteral("Consulta cadastro com uma ocorrência");
    } else {
        cStat = QStringLiteral("112");
        xMotivo = QStringLiteral("Consulta cadastro com mais de uma ocorrência");
    }
    QString s = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>");
    s += tag("verAplic", QStringLiteral("SVRS2024010101"));
    s += tag("cStat", cStat);
    s += tag("xMotivo", xMotivo);
    s += tag("UF", uf);
    s += tag("CNPJ", cnpj);
    s += tag("dhCons", agora);
    s += tag("cUF", codigoUf(uf));
    for (const CadastroContribuinte& c : cadastros) {
        s += QStringLiteral("<infCad>");
        s += tag("IE", c.ie) + tag("CNPJ", c.cnpj) + tag("UF", c.uf) + tag("cSit", c.situacao);
        // Follows the registration status: 1 for an enabled taxpayer, 0 for any other value.
        s += tag("indCredNFe",
                 c.situacao == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
        s += tag("indCredCTe", QStringLiteral("4"));
        s += tag("xNome", codificar(c.nome));
        // Optional fields are left out when empty instead of being sent as empty elements; the
        // same goes for xCpl and xMun.
        if (!c.fantasia.isEmpty()) s += tag("xFant", codificar(c.fantasia));
        s += tag("xRegApur", QStringLiteral("NORMAL - REGIME PERIÓDICO DE APURAÇÃO"));
        s += tag("CNAE", QStringLiteral("4632001"));
        s += tag("dIniAtiv", QStringLiteral("2004-03-15"));
        s += tag("dUltSit", QStringLiteral("2019-08-01"));
        s += QStringLiteral("<ender>");
        s += tag("xLgr", codificar(c.logradouro)) + tag("nro", c.numero);
        if (!c.complemento.isEmpty()) s += tag("xCpl", codificar(c.complemento));
        s += tag("xBairro", codificar(c.bairro)) + tag("cMun", c.codigoMunicipio);
        if (!c.municipio.isEmpty()) s += tag("xMun", codificar(c.municipio));
        s += tag("CEP", c.cep);
        s += QStringLiteral("</ender></infCad>");
    }
    s += QStringLiteral("</infCons></retConsCad>");
    // The encoding must agree with the XML declaration above: the accents in xMotivo and xRegApur
    // go out as UTF-8 bytes, while those in names are already numeric entities.
    return s.toUtf8();
}

PeerSefaz::PeerSefaz() {
    // Values are matched to fields by position and are all strings, so a swapped pair would still
    // compile. An empty QString() holds the place of a missing complement.
    cadastros = {
        {QStringLiteral("12736458000192"), QStringLiteral("110482736115"), QStringLiteral("SP"),
         QStringLiteral("1"), QStringLiteral("SUPERMERCADOS BOA COMPRA LTDA"),
         QStringLiteral("BOA COMPRA"), QStringLiteral("AVENIDA PAULISTA"), QStringLiteral("1578"),
         QStringLiteral("LOJA 2"), QStringLiteral("BELA VISTA"), QStringLiteral("3550308"),
         QStringLiteral("SÃO PAULO"), QStringLiteral("01310200")},
        {QStringLiteral("90581734000102"), QStringLiteral("582114093117"), QStringLiteral("SP"),
         QStringLiteral("1"), QStringLiteral("CHURRASCARIA PAMPA GRILL LTDA"),
         QStringLiteral("PAMPA GRILL"), QStringLiteral("RUA DOS GAÚCHOS"), QStringLiteral("45"),
         QString(), QStringLiteral("CENTRO"), QStringLiteral("3505500"), QStringLiteral("BARRETOS"),
         QStringLiteral("14780010")},
        {QStringLiteral("33456127000179"), QStringLiteral("7023481560087"), QStringLiteral("MG"),
         QStringLiteral("1"), QStringLiteral("DISTRIBUIDORA DE CARNES TRIÂNGULO LTDA"),
         QStringLiteral("DIST. TRIÂNGULO"), QStringLiteral("RODOVIA BR-050 KM 68"),
         QStringLiteral("S/N"), QStringLiteral("GALPÃO 3"), QStringLiteral("DISTRITO INDUSTRIAL"),
         QStringLiteral("3170206"), QStringLiteral("UBERLÂNDIA"), QStringLiteral("38402336")},
        // Not enabled: the demo's blocked customer.
        {QStringLiteral("71092846000147"), QStringLiteral("133720518"), QStringLiteral("MT"),
         QStringLiteral("0"), QStringLiteral("CASA DE CARNES SÃO JORGE LTDA"),
         QStringLiteral("CASA SÃO JORGE"), QStringLiteral("AVENIDA FERNANDO CORRÊA DA COSTA"),
         QStringLiteral("2210"), QString(), QStringLiteral("JARDIM DAS AMÉRICAS"),
         QStringLiteral("5103403"), QStringLiteral("CUIABÁ"), QStringLiteral("78060900")},
    };
}

// Changes every row with this CNPJ, whatever its state; an unknown CNPJ changes nothing.
void PeerSefaz::definirHabilitado(const QString& cnpj, bool habilitado) {
    for (CadastroContribuinte& c : cadastros)
        if (c.cnpj == cnpj) c.situacao = habilitado ? QStringLiteral("1") : QStringLiteral("0");
}

Resposta PeerSefaz::responder(const Requisicao& r) const {
    // The request carries only path and query; the made-up host turns them into an absolute URL,
    // so that QUrl can separate the two.
    const QUrl url(QStringLiteral("http://peer") + r.caminho);
    if (r.metodo != QLatin1String("GET") ||
        url.path() != QLatin1String("/ManagerAPIWeb/nfe/conscad"))
        return xml(404, "<erro>recurso inexistente</erro>");
    // An empty user turns authentication off. Otherwise the header must equal the expected text
    // exactly.
    if (!usuario.isEmpty()) {
        const QByteArray esperado =
            "Basic " + (usuario + QLatin1Char(':') + senha).toUtf8().toBase64();
        if (r.cabecalho("authorization") != esperado) {
            Resposta negado = xml(401, "<erro>acesso negado</erro>");
            negado.cabecalhos.insert("WWW-Authenticate", "Basic realm=\"ManagerEDoc\"");
            return negado;
        }
    }
    const QUrlQuery consulta(url);
    const QString cnpj = consulta.queryItemValue(QStringLiteral("CNPJConsCad"), QUrl::FullyDecoded);
    const QString uf = consulta.queryItemValue(QStringLiteral("UF"), QUrl::FullyDecoded);
    // This error goes out with HTTP status 200 and plain text, so a client can tell it from a
    // result only by the body.
    if (cnpj.isEmpty() || uf.isEmpty())
        return xml(200, "EspdManNFeException|Parametros CNPJConsCad e UF obrigatorios;");
    QList<CadastroContribuinte> encontrados;
    // Both fields must match exactly: a CNPJ registered in MG but queried with SP finds nothing
    // and gets code 259.
    for (const CadastroContribuinte& c : cadastros)
        if (c.cnpj == cnpj && c.uf == uf) encontrados.append(c);
    return xml(200, xmlRetConsCad(cnpj, uf, encontrados));
}

std::function<Resposta(const Requisicao&)> PeerSefaz::tratador() const {
    // The handler holds a pointer to this object, not a copy. The object must outlive the handler,
    // and changes made to it later, such as a new user or blocked customer, take effect at once.
    return [this](const Requisicao& r) { return responder(r); };
}

}  // namespace expedicao::sim
