/*
 * Fills, checks and saves the header of a load without touching a widget. Values are read from and
 * written to one edit record, while what the window should show, lock or mask is gathered in a
 * state object. Iniciar() runs first and sets that state from the company's settings and the load;
 * after it, each lookup field has a leave step that reads its code, writes the name or plate back
 * and adjusts the locks. Typed dates that cannot be parsed are held apart by column and block the
 * save. Gravar() joins it all: texts, record validation, then write-back and webhook in one
 * transaction.
 */
#include "loads/CabecalhoRomaneio.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QTime>

#include "base/DataSetEdicao.h"
#include "base/Formatacao.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "integrations/Expedicao.h"
#include "loads/ValidacaoRomaneio.h"

namespace expedicao {

using db::kDataBase;
using db::Query;
using Papel = VerificacoesRomaneio::Papel;
using Ocasiao = VerificacoesRomaneio::Ocasiao;

namespace {

std::optional<qlonglong> inteiro(const QVariant& valor) {
    return VerificacoesRomaneio::codigoInteiro(valor);
}

// An invalid QVariant, for which isNull() is true: writing it to a column clears it.
QVariant nulo() { return {}; }

const QString kFormatoHora = QStringLiteral("hh:mm");

// What Qt's input mask gives a meaning to: a literal of the legacy mask that is one of these
// is escaped.
bool reservadoNoQt(QChar c) { return QStringLiteral("AaNnXx90Dd#HhBb><!\\;[]{}").contains(c); }

// A text of a masked field with nothing typed: only its separators, blanks and spaces.
bool semDigitos(const QString& texto, QChar separador) {
    // A single other character makes the text count as typed: "  /  /    " is empty, "1 /  /    "
    // is not. An empty string never enters the loop and is empty too.
    for (QChar c : texto)
        if (c != separador && c != QLatin1Char('_') && !c.isSpace()) return false;
    return true;
}

}  // namespace

// Works in two passes: the first splits the legacy text into mask, save flag and blank, the second
// translates the mask character by character. "LLLL 000000-0;1;_" becomes "AAAA 999999-9;_" with
// the literals saved.
CabecalhoRomaneio::MascaraEntrada CabecalhoRomaneio::TraduzMascara(const QString& legada) {
    MascaraEntrada r;
    // Without this return an empty mask would leave as ";_", since the blank's suffix is appended
    // at the end in every other case, and the window could not tell that there is no mask.
    if (legada.isEmpty()) return r;
    // "mask;save;blank": the fields are the unescaped semicolons'.
    QStringList campos{QString()};
    for (qsizetype i = 0; i < legada.size(); ++i) {
        const QChar c = legada.at(i);
        // An escaped pair is copied whole, backslash included, so that an escaped semicolon does
        // not split the fields and the second pass still sees the next character as a literal.
        if (c == QLatin1Char('\\') && i + 1 < legada.size()) {
            campos.last() += c;
            campos.last() += legada.at(++i);
        } else if (c == QLatin1Char(';') && campos.size() < 3) {
            // Three fields at most: a further semicolon is added to the third one, of which just
            // the first character is read.
            campos << QString();
        } else {
            campos.last() += c;
        }
    }
    const QString& mascara = campos.at(0);
    // A missing or empty save field keeps the default, literals saved; it takes a leading "0" to
    // turn it off.
    if (campos.size() > 1 && campos.at(1).startsWith(QLatin1Char('0'))) r.salvaLiterais = false;
    const QChar branco =
        campos.size() > 2 && !campos.at(2).isEmpty() ? campos.at(2).at(0) : QLatin1Char('_');

    // Adds a character that stands for itself. A legacy literal D would be a digit position to Qt,
    // so it goes out as "\D"; a hyphen has no meaning there and goes out bare.
    const auto literal = [&r](QChar c) {
        if (reservadoNoQt(c)) r.qt += QLatin1Char('\\');
        r.qt += c;
    };
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara.at(i);
        switch (c.unicode()) {
            case 'L':
                r.qt += QLatin1Char('A');
                break;
            case 'l':
                r.qt += QLatin1Char('a');
                break;
            case 'A':
                r.qt += QLatin1Char('N');
                break;
            case 'a':
                r.qt += QLatin1Char('n');
                break;
            case 'C':
                r.qt += QLatin1Char('X');
                break;
            case 'c':
                r.qt += QLatin1Char('x');
                break;
            // The two digit marks swap meaning between the notations: legacy 0 is a required
            // digit, which Qt writes as 9, and legacy 9 is an optional one, which Qt writes as 0.
            // Copying them unchanged would turn required digits into optional ones.
            case '0':
                r.qt += QLatin1Char('9');
                break;
            case '9':
                r.qt += QLatin1Char('0');
                break;
            case '#':
                r.qt += QLatin1Char('#');
                break;
            case '>':
                r.qt += QLatin1Char('>');
                break;
            case '<':
                // "<>" turns the case conversion off.
                if (i + 1 < mascara.size() && mascara.at(i + 1) == QLatin1Char('>')) {
                    // Qt's "!" ends the case conversion. The ">" of the pair is skipped as well,
                    // or the next round would read it as the start of upper case.
                    r.qt += QLatin1Char('!');
                    ++i;
                } else {
                    r.qt += QLatin1Char('<');
                }
                break;
            case '!':
                break;  // leading blanks: Qt keeps none anyway
            case '_':
                // A plain space is no mask character in Qt, so it needs no escape.
                r.qt += QLatin1Char(' ');
                break;
            case '\\':
                // A backslash at the very end has nothing to protect and is dropped.
                if (i + 1 < mascara.size()) literal(mascara.at(++i));
                break;
            default:
                literal(c);
        }
    }
    // The blank is written even when it is the default, so SemLiterais() can read it back from the
    // mask itself.
    r.qt += QLatin1Char(';');
    r.qt += branco;
    return r;
}

// Walks mask and display text side by side and keeps the characters that stand at input positions.
// With "AAAA 999999-9;_" the text "ABCU 123456-7" gives "ABCU1234567", and the half-filled "AB__
// 12____-_" gives "AB12": gaps close up, so the result does not tell where they were.
QString CabecalhoRomaneio::SemLiterais(const QString& exibido, const QString& mascaraQt) {
    QString mascara = mascaraQt;
    QChar branco = QLatin1Char(' ');
    const qsizetype separador = mascara.lastIndexOf(QLatin1Char(';'));
    // A semicolon behind a backslash is a literal of the mask, not the start of the blank's
    // suffix. A mask without the suffix keeps the space as its blank.
    if (separador >= 0 && (separador == 0 || mascara.at(separador - 1) != QLatin1Char('\\'))) {
        if (separador + 1 < mascara.size()) branco = mascara.at(separador + 1);
        mascara.truncate(separador);
    }
    // One display position per mask position; the case marks take none.
    QString r;
    qsizetype posicao = 0;
    for (qsizetype i = 0; i < mascara.size() && posicao < exibido.size(); ++i) {
        const QChar c = mascara.at(i);
        if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')) continue;
        // An escaped literal is two characters in the mask but one on the display, so both indexes
        // move on by one here and the loop's own step completes the mask's second.
        if (c == QLatin1Char('\\')) {
            ++i;
            ++posicao;
            continue;
        }
        // The display position is consumed before the test: an unescaped literal such as "-" also
        // takes a place on the screen, and skipping it would shift all that follows.
        const QChar e = exibido.at(posicao++);
        if (QStringLiteral("AaNnXx90Dd#HhBb").contains(c) && e != branco) r += e;
    }
    return r;
}

// Reads the lengths from the database catalogue. Columns without a declared length, such as
// numbers and dates, are absent from the result, so a missing key means that no limit is known.
QHash<QString, int> CabecalhoRomaneio::TamanhosTexto(const QString& tabela) {
    // The name needs its schema: "vorta_ven.romaneio" is split at the first dot into "vorta_ven"
    // and "romaneio".
    const qsizetype ponto = tabela.indexOf(QLatin1Char('.'));
    Query q(kDataBase, QStringLiteral("SELECT upper(column_name), character_maximum_length\n"
                                      "  FROM information_schema.columns\n"
                                      " WHERE table_schema = :ESQUEMA AND table_name = :TABELA\n"
                                      "   AND character_maximum_length IS NOT NULL"));
    // PostgreSQL keeps unquoted names in lower case, so both parts are lowered for the comparison,
    // while the keys returned are upper case like the column names used on the record.
    q.bind(QStringLiteral("ESQUEMA"), tabela.left(ponto).toLower())
        .bind(QStringLiteral("TABELA"), tabela.mid(ponto + 1).toLower());
    q.exec();
    QHash<QString, int> r;
    while (q.next()) r.insert(q.value(0).toString(), q.value(1).toInt());
    return r;
}

bool CabecalhoRomaneio::DefineData(const QString& coluna, const QString& texto) {
    // The earlier bad text is forgotten first, so a corrected or emptied field no longer blocks
    // the save.
    invalidos_.remove(coluna);
    if (semDigitos(texto, QLatin1Char('/'))) {
        define(qPrintable(coluna), nulo());
        return true;
    }
    const QDate d = QDate::fromString(texto.trimmed(), formatoDataCurta());
    if (!d.isValid()) {
        // The column itself keeps its former value, which is why the save has to look at this
        // table and not at the record alone.
        invalidos_.insert(coluna, texto);
        return false;
    }
    // Stored as a date with time, at midnight of that day.
    define(qPrintable(coluna), QDateTime(d, QTime(0, 0)));
    return true;
}

// Leave step of the seal time. The column holds a full date and time, so the typed hour and minute
// need a day to go with them.
bool CabecalhoRomaneio::DefineHorarioLacre(const QString& texto) {
    const QString coluna = QStringLiteral("HORARIO_LACRE");
    invalidos_.remove(coluna);
    if (semDigitos(texto, QLatin1Char(':'))) {
        define("HORARIO_LACRE", nulo());
        return true;
    }
    const QTime t = QTime::fromString(texto.trimmed(), kFormatoHora);
    if (!t.isValid()) {
        invalidos_.insert(coluna, texto);
        return false;
    }
    // The seal's time on the departure day, else today.
    const QVariant saida = valor("DATA_SAIDA");
    // The departure day is read at this moment, so a departure date has to be in the record before
    // the time is typed. With departure on the 5th, "14:30" is stored as the 5th at 14:30;
    // DefineData() does not move it afterwards.
    const QDate dia = saida.isNull() ? QDate::currentDate() : saida.toDate();
    define("HORARIO_LACRE", QDateTime(dia, t));
    return true;
}

QString CabecalhoRomaneio::ColunaInvalida() const {
    // The fixed list sets the order: a hash has none of its own, and the same field should be
    // reported first each time.
    for (const char* coluna : {"DATA", "DATA_SAIDA", "HORARIO_LACRE"})
        if (invalidos_.contains(QString::fromLatin1(coluna))) return QString::fromLatin1(coluna);
    return {};
}

// Reports one text per call. With both dates wrong the operator sees DATA first, and DATA_SAIDA at
// the next attempt.
bool CabecalhoRomaneio::ValidarTextos() {
    const QString coluna = ColunaInvalida();
    if (coluna.isEmpty()) return true;
    const QString texto = invalidos_.value(coluna);
    interacao().mensagem(coluna == QLatin1String("HORARIO_LACRE")
                             ? tr("Horário inválido: %1").arg(texto)
                             : tr("Data inválida: %1").arg(texto),
                         TipoMensagem::Aviso);
    return false;
}

// The record is held by reference and must outlive this object. A user of blanks becomes empty
// here, and Iniciar() then puts the database user in its place.
CabecalhoRomaneio::CabecalhoRomaneio(DataSetEdicao& romaneio, const QString& usuario)
    : romaneio_(romaneio), usuario_(usuario.trimmed()) {}

// Reads the record as it stands now, so a step sees what an earlier step has written with
// define().
QVariant CabecalhoRomaneio::valor(const char* coluna) const {
    return romaneio_.valor(QString::fromLatin1(coluna));
}

// Outside an edit this does nothing, without a message. The steps can therefore run on a record
// that is merely shown: they still set the state flags, but a value read back after define() is
// then the old one.
void CabecalhoRomaneio::define(const char* coluna, const QVariant& v) {
    if (romaneio_.editando()) romaneio_.setValor(QString::fromLatin1(coluna), v);
}

// Reads one setting of the load's company. The result is null both when the company has no
// settings row and when the column is null, so callers need a single test. The column name becomes
// part of the statement and must not come from typed text.
QVariant CabecalhoRomaneio::parametro(const char* coluna) const {
    // The column names are this file's constants.
    Query q(kDataBase, QStringLiteral("SELECT %1 FROM vorta_ven.parametros\n"
                                      " WHERE codigo_empresa = :EMPRESA")
                           .arg(QString::fromLatin1(coluna)));
    q.bind(QStringLiteral("EMPRESA"), inteiro(valor("CODIGO_EMPRESA")).value_or(0));
    return q.exec().next() ? q.value(0) : QVariant();
}

void CabecalhoRomaneio::falha(const FalhaRomaneio& f) { interacao().mensagem(f.texto, f.tipo); }

QList<CabecalhoRomaneio::ModalidadeFrete> CabecalhoRomaneio::ModalidadesFrete(
    const QString& versaoXmlNFE) {
    const QString versao =
        versaoXmlNFE.trimmed().isEmpty() ? QStringLiteral("3.10") : versaoXmlNFE.trimmed();
    // The empty version was replaced above, so there is a first character to read. A version that
    // does not begin with a digit gets the short list.
    const bool todas = versao.at(0).isDigit() && versao.at(0).digitValue() > 3;
    Query q(kDataBase,
            QStringLiteral("SELECT codigo_modalidade_frete,\n"
                           "       codigo_modalidade_frete || ' - ' || substr(descricao, 1, 120)\n"
                           "  FROM vorta_fis.modalidade_frete_nfe\n"
                           " WHERE CAST(:TODAS AS integer) = 1\n"
                           "    OR codigo_modalidade_frete IN (0, 1, 2, 9)\n"
                           " ORDER BY codigo_modalidade_frete"));
    // Bound as 1 or 0, so that one constant statement serves both lists: with 1 the first
    // condition holds for each row and the code filter no longer matters.
    q.bind(QStringLiteral("TODAS"), todas ? 1 : 0);
    q.exec();
    QList<ModalidadeFrete> r;
    while (q.next()) r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

// Later steps rest on earlier ones: the default carrier goes in before the carrier's leave step,
// the layout version is read before the freight modes, and the user is settled before the
// permissions. The results of the leave steps are not looked at here, so a refusal shows its
// message and the start-up goes on.
void CabecalhoRomaneio::Iniciar() {
    const QVariant sequencial = valor("SEQUENCIAL_ROMANEIO");
    const qlonglong empresa = inteiro(valor("CODIGO_EMPRESA")).value_or(0);

    // Containers of the load's orders.
    {
        Query q(kDataBase, QStringLiteral("SELECT c.numero_container\n"
                                          "  FROM vorta_ven.container c\n"
                                          "  JOIN vorta_ven.pedido p\n"
                                          "    ON p.sequencial_pedido = c.sequencial_pedido\n"
                                          " WHERE p.sequencial_romaneio = :ROMANEIO\n"
                                          " ORDER BY c.id_container\n"
                                          " LIMIT 1"));
        q.bind(QStringLiteral("ROMANEIO"), sequencial);
        // The result of next() is both the flag and the guard: the number is read just when there
        // is a row.
        estado_.containerVisivel = q.exec().next();
        if (estado_.containerVisivel) {
            define("NUMERO_CONTAINER", q.value(0));
            estado_.lacresNavioVisiveis =
                ValorConfiguracao(QStringLiteral("codigo_pais_empresa")).toString().trimmed() ==
                QLatin1String("5860");
        } else {
            estado_.lacresNavioVisiveis = false;
        }
    }

    // Freight and transport defaults, and the company's default carrier.
    if (romaneio_.editando()) {
        // In an edit these values replace what the load held, and a default carrier of the company
        // replaces the load's carrier too. Without such a default the carrier stays.
        define("FRETE", QStringLiteral("E"));
        define("TIPO_TRANSPORTE", QStringLiteral("TE"));
        const QVariant padrao = parametro("sequencial_transportadora");
        if (!padrao.isNull()) {
            define("SEQUENCIAL_TRANSPORTADORA", padrao);
            SaiTransportadora();
        }
    }

    // The container mask of the export parameters.
    {
        Query q(
            kDataBase,
            QStringLiteral("SELECT mascara_numero_container FROM vorta_ven.parametro_exportacao\n"
                           " WHERE codigo_empresa = :EMPRESA"));
        q.bind(QStringLiteral("EMPRESA"), empresa);
        // No parameter row, a null or a blank mask all end as an empty text, which TraduzMascara()
        // turns into "no mask".
        const MascaraEntrada m =
            TraduzMascara(q.exec().next() ? q.value(0).toString().trimmed() : QString());
        estado_.mascaraContainer = m.qt;
        estado_.containerSalvaLiterais = m.salvaLiterais;
    }
    estado_.tamanhos = TamanhosTexto(QStringLiteral("vorta_ven.romaneio"));

    // Plates of another country: a company outside Brazil, or a foreign customer on the load.
    {
        Query q(kDataBase,
                QStringLiteral(
                    "SELECT (SELECT pa.codigo_pais FROM vorta_fis.empresa em\n"
                    "          JOIN vorta_fis.pais pa ON pa.id_pais = em.id_pais\n"
                    "         WHERE em.codigo_empresa = :EMPRESA) AS codigo_pais,\n"
                    "       EXISTS (SELECT 1 FROM vorta_ven.pedido p\n"
                    "                 JOIN vorta_fin.cliente c ON c.codigo_cliente = "
                    "p.codigo_cliente\n"
                    "                 JOIN vorta_ven.entidade e ON e.id_entidade = c.id_entidade\n"
                    "                WHERE p.sequencial_romaneio = :ROMANEIO\n"
                    "                  AND e.tipo_entidade = 'E') AS estrangeiro"));
        q.bind(QStringLiteral("EMPRESA"), empresa).bind(QStringLiteral("ROMANEIO"), sequencial);
        // The result of next() needs no test: a SELECT without FROM yields exactly one row, with a
        // null country when the company is not found.
        q.exec().next();
        const QVariant pais = q.value(0);
        // All conditions must hold for the national mask: a known country, the code 55 and no
        // foreign customer. An unknown country leaves the plate free.
        estado_.mascaraPlaca = !pais.isNull() && pais.toInt() == 55 && !q.value(1).toBool();
    }

    // CSN control and the invoice layout version; the tax stamp.
    {
        Query q(kDataBase,
                QStringLiteral("SELECT utiliza_controle_csn, versao_xml_nfe, utiliza_selo_fiscal,\n"
                               "       solicita_placa_expedicao\n"
                               "  FROM vorta_ven.parametros WHERE codigo_empresa = :EMPRESA"));
        q.bind(QStringLiteral("EMPRESA"), empresa);
        // Each value below is guarded by this flag, so a company without a settings row gets no
        // CSN page, no tax stamp, no plate request and version "3.10".
        const bool linha = q.exec().next();
        estado_.csnVisivel = linha && q.value(0).toInt() == 1;
        const QString versao = linha ? q.value(1).toString().trimmed() : QString();
        versaoXmlNFE_ = versao.isEmpty() ? QStringLiteral("3.10") : versao;
        estado_.seloFiscalVisivel = linha && q.value(2).toInt() == 1;
        const bool solicitaPlaca = linha && q.value(3).toInt() == 1;

        // The weighing locks plate and UF; a load without a plate takes the weighing's.
        if (VerificacoesRomaneio::vazio(valor("ID_PESAGEM"))) {
            estado_.placaEditavel = estado_.ufEditavel = true;
        } else {
            // Locked first, then possibly opened: SaiPesagem() runs just for a load without a
            // plate and sets the locks again from what the weighing holds. A load that already has
            // its plate keeps both fields locked.
            estado_.placaEditavel = estado_.ufEditavel = false;
            if (VerificacoesRomaneio::vazio(valor("PLACA_VEICULO"))) SaiPesagem();
        }

        // Also needed outside an edit, where the block of defaults above was skipped: the
        // visibility of the CT-e fields comes from the carrier's leave step.
        if (!VerificacoesRomaneio::vazio(valor("SEQUENCIAL_TRANSPORTADORA")))
            SaiTransportadora();
        else
            estado_.pedidoCTeVisivel = false;

        // Has to follow the weighing's step, which may have reopened the plate or the UF; placed
        // before it, this lock would be lost. Without a weighing the field stays open so that one
        // can be entered.
        if (solicitaPlaca && !VerificacoesRomaneio::vazio(valor("ID_PESAGEM"))) {
            estado_.pesagemEditavel = false;
            estado_.placaEditavel = false;
            estado_.ufEditavel = false;
        }
    }

    // The approver's hook and pallet permissions.
    if (usuario_.isEmpty()) usuario_ = UsuarioAtual().trimmed();
    {
        Query q(
            kDataBase,
            QStringLiteral("SELECT permite_inf_qtde_ganchos_roman, permite_inf_qtde_pallet_roman\n"
                           "  FROM vorta_rh.funcionario\n"
                           " WHERE trim(username) = trim(:USUARIO)"));
        q.bind(QStringLiteral("USUARIO"), usuario_);
        const bool linha = q.exec().next();
        // A user without an employee row has neither permission; a null counts as no.
        estado_.ganchoEditavel = linha && q.value(0).toInt() != 0;
        estado_.palletEditavel = linha && q.value(1).toInt() != 0;
    }

    // The UF and freight-mode lists.
    {
        Query q(kDataBase, QStringLiteral("SELECT uf FROM vorta_mat.estado WHERE uf <> '.'\n"
                                          " ORDER BY uf"));
        q.exec();
        // Assigned, not appended to, so a second start-up does not double the entries.
        ufs_ = QStringList{QString()};
        while (q.next()) ufs_ << q.value(0).toString();
    }
    modalidades_ = ModalidadesFrete(versaoXmlNFE_);
    // The list is sorted by code, so the first entry is the lowest code offered. A mode already in
    // the load is kept.
    if (valor("CODIGO_MODALIDADE_FRETE").isNull() && !modalidades_.isEmpty())
        define("CODIGO_MODALIDADE_FRETE", modalidades_.first().codigo);
}

// The name and the CT-e visibility are set before the check for an active entity, so after a
// refusal the window shows which carrier was refused. An unknown code is no refusal: it clears the
// fields and lets the focus go.
bool CabecalhoRomaneio::SaiTransportadora() {
    const std::optional<qlonglong> codigo = inteiro(valor("SEQUENCIAL_TRANSPORTADORA"));
    // Shared by the empty and the unknown carrier. The CT-e order is cleared along with the name
    // because it is checked against the carrier.
    const auto limpa = [this] {
        define("RAZAO_SOCIAL_TRANSPORTADORA", nulo());
        define("ID_CTE_PEDIDO", nulo());
        estado_.pedidoCTeVisivel = false;
    };
    if (!codigo) {
        limpa();
        return true;
    }
    Query q(kDataBase,
            QStringLiteral("SELECT razao_social, gerar_conhecimento_transporte\n"
                           "  FROM vorta_ven.transportadora WHERE sequencial_transportadora = :C"));
    q.bind(QStringLiteral("C"), *codigo);
    if (!q.exec().next()) {
        limpa();
        return true;
    }
    define("RAZAO_SOCIAL_TRANSPORTADORA", q.value(0));
    estado_.pedidoCTeVisivel = q.value(1).toInt() == 1;
    if (const auto f = VerificacoesRomaneio::VerificaEntidadeAtiva(Papel::Transportadora, *codigo,
                                                                   Ocasiao::SaidaDoCampo)) {
        falha(*f);
        return false;
    }
    return true;
}

// Common part of the driver and the two deliverers: `codigo` is the column read, `nome` the column
// written, `papel` the role handed to the entity check.
bool CabecalhoRomaneio::saiFuncionario(const char* codigo, const char* nome, Papel papel) {
    const std::optional<qlonglong> c = inteiro(valor(codigo));
    QVariant achado;
    if (c) {
        Query q(kDataBase, QStringLiteral("SELECT nome FROM vorta_rh.funcionario\n"
                                          " WHERE codigo_funcionario = :C"));
        q.bind(QStringLiteral("C"), *c);
        if (q.exec().next()) achado = q.value(0);
    }
    // Written in each case, so the name of the previous employee does not remain beside an empty
    // or unknown code.
    define(nome, achado);
    // Nothing found, nothing to check. Past this line a name was read, which also proves that the
    // code is set and may be dereferenced below.
    if (achado.isNull()) return true;
    if (const auto f =
            VerificacoesRomaneio::VerificaEntidadeAtiva(papel, *c, Ocasiao::SaidaDoCampo)) {
        falha(*f);
        return false;
    }
    return true;
}

bool CabecalhoRomaneio::SaiMotorista() {
    return saiFuncionario("CODIGO_MOTORISTA", "MOTORISTA_NOME", Papel::Motorista);
}

bool CabecalhoRomaneio::SaiEntregador(int qual) {
    // Any number other than 2 means deliverer 1.
    return qual == 2 ? saiFuncionario("CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2", Papel::Entregador2)
                     : saiFuncionario("CODIGO_ENTREGADOR", "ENTREGADOR_NOME", Papel::Entregador1);
}

bool CabecalhoRomaneio::SaiLacre() {
    // Only the name is read again: the seal fields carry no check of their own.
    const std::optional<qlonglong> c = inteiro(valor("CODIGO_ENTREGADOR"));
    QVariant nome;
    if (c) {
        Query q(kDataBase, QStringLiteral("SELECT nome FROM vorta_rh.funcionario\n"
                                          " WHERE codigo_funcionario = :C"));
        q.bind(QStringLiteral("C"), *c);
        if (q.exec().next()) nome = q.value(0);
    }
    // A null here clears the name when the code is empty or unknown.
    define("ENTREGADOR_NOME", nome);
    return true;
}

bool CabecalhoRomaneio::SaiSetorEntrega() {
    const QVariant codigo = valor("CODIGO_SETOR_ENTREGA");
    QVariant descricao;
    if (!VerificacoesRomaneio::vazio(codigo)) {
        Query q(kDataBase, QStringLiteral("SELECT descricao FROM vorta_ven.setor_entrega\n"
                                          " WHERE codigo_setor_entrega = :C"));
        // Bound as trimmed text and not as a whole number, unlike the other codes, so a sector
        // code may hold letters.
        q.bind(QStringLiteral("C"), codigo.toString().trimmed());
        if (q.exec().next()) descricao = q.value(0);
    }
    define("DESCRICAO_SETOR_ENTREGA", descricao);
    return true;
}

// Checks the weighing first, then reads it, then copies plate and UF and sets the locks. The two
// refusals differ: after a message of ValidaPesagem() the id stays as typed, while an id that is
// not found is cleared.
bool CabecalhoRomaneio::SaiPesagem() {
    const QVariant id = valor("ID_PESAGEM");
    if (VerificacoesRomaneio::vazio(id)) {
        estado_.placaEditavel = estado_.ufEditavel = true;
        return true;
    }
    const std::optional<qlonglong> pesagem = inteiro(id);
    // An id that is no whole number skips both the validation and the query and so ends as "not
    // found".
    if (pesagem) {
        QString erro;
        const QString mensagens = ValidaPesagem(valor("SEQUENCIAL_ROMANEIO").toDouble(),
                                                static_cast<double>(*pesagem), erro);
        if (!mensagens.isEmpty()) {
            interacao().mensagem(mensagens, TipoMensagem::Aviso);
            // Leaves before plate, UF and locks are touched.
            return false;
        }
    }
    QVariant placa, uf;
    bool achou = false;
    if (pesagem) {
        Query q(kDataBase,
                QStringLiteral("SELECT placa, uf_placa FROM vorta_pec.pesagem\n"
                               " WHERE id_pesagem = :ID AND coalesce(cancelado, 0) = 0"));
        // A weighing whose cancelled mark is null counts as valid, through the coalesce in the
        // statement.
        q.bind(QStringLiteral("ID"), *pesagem);
        achou = q.exec().next();
        if (achou) {
            placa = q.value(0);
            uf = q.value(1);
        }
    }
    if (!achou) {
        interacao().mensagem(tr("Id da Pesagem não localizado! Verifique as Pesagens efetuadas no "
                                "Balanção!"),
                             TipoMensagem::Aviso);
        define("ID_PESAGEM", nulo());
        return false;
    }
    // Replaces a plate typed earlier, also with null when the weighing has none.
    define("PLACA_VEICULO", placa);
    define("UF_PLACA", uf);
    // The plate is read back from the record, the UF taken from the weighing. A weighing with a
    // plate but no UF locks the plate and leaves the UF open.
    estado_.placaEditavel = VerificacoesRomaneio::vazio(valor("PLACA_VEICULO"));
    estado_.ufEditavel = VerificacoesRomaneio::vazio(uf);
    return true;
}

// Runs in two parts: the vehicle's own description and plate first, then, for a load still without
// a driver, the driver and UF configured for that vehicle.
bool CabecalhoRomaneio::SaiVeiculo() {
    const QVariant codigo = valor("CODIGO_VEICULO");
    // Whether the load had a plate before this vehicle: the vehicle's own plate, put in below,
    // does not count as one, so that its UF comes with it.
    const bool semPlaca = VerificacoesRomaneio::vazio(valor("PLACA_VEICULO"));
    if (!VerificacoesRomaneio::vazio(codigo)) {
        VerificacoesRomaneio::Veiculo lido;
        // On a refusal nothing has been written yet: description and plate are still those from
        // before.
        if (const auto f = VerificacoesRomaneio::VerificaVeiculo(codigo, &lido)) {
            falha(*f);
            return false;
        }
        define("VEICULO_DESCRICAO", lido.descricao);
        // An empty plate is stored as null, not as an empty text.
        define("PLACA_VEICULO",
               lido.numeroPlaca.isEmpty() ? QVariant() : QVariant(lido.numeroPlaca));
    } else {
        define("PLACA_VEICULO", nulo());
        define("VEICULO_DESCRICAO", nulo());
    }

    const std::optional<qlonglong> veiculo = inteiro(valor("CODIGO_VEICULO"));
    // A driver already chosen is not replaced by the vehicle's; the UF is left alone in that case
    // as well.
    if (!VerificacoesRomaneio::vazio(valor("CODIGO_MOTORISTA")) || !veiculo) return true;
    // The left joins keep the vehicle's row when no driver is configured. The driver then comes as
    // 0, which means none below, while the plate and UF can still be used.
    Query q(kDataBase,
            QStringLiteral("SELECT coalesce(f.codigo_funcionario, 0) AS codigo_motorista, f.nome,\n"
                           "       replace(e.numero_placa, '-', ' ') AS placa, e.uf_placa\n"
                           "  FROM vorta_fro.equipamento e\n"
                           "  LEFT JOIN vorta_ven.parametro_equipamento pe\n"
                           "    ON pe.codigo_equipamento = e.codigo_equipamento\n"
                           "  LEFT JOIN vorta_rh.funcionario f ON f.codigo_funcionario = "
                           "pe.codigo_funcionario\n"
                           " WHERE e.codigo_equipamento = :V"));
    q.bind(QStringLiteral("V"), *veiculo);
    const bool linha = q.exec().next();
    const qlonglong motorista = linha ? q.value(0).toLongLong() : 0;
    if (motorista != 0) {
        define("CODIGO_MOTORISTA", motorista);
        // Reads the driver's name. A refusal shows its message but does not hold the focus in the
        // vehicle field.
        SaiMotorista();
    } else {
        define("CODIGO_MOTORISTA", nulo());
        define("MOTORISTA_NOME", nulo());
    }
    // Example: a load without a plate and a vehicle with "ABC-1234" of SP. The plate was stored
    // above with its hyphen and stays so, and SP is added here. Had the load brought its own
    // plate, its UF would stay.
    if (semPlaca && linha) {
        // The plate as the vehicle's record writes it stays; the configuration's (with a blank
        // for the hyphen) only fills an empty one.
        if (VerificacoesRomaneio::vazio(valor("PLACA_VEICULO")))
            define("PLACA_VEICULO", q.value(2));
        define("UF_PLACA", q.value(3));
    }
    return true;
}

bool CabecalhoRomaneio::SaiPedidoCTe() {
    if (VerificacoesRomaneio::vazio(valor("ID_CTE_PEDIDO"))) return true;
    // The order is checked together with the carrier and the load the record holds at this moment,
    // so the carrier has to be filled in first.
    if (const auto f = VerificacoesRomaneio::VerificaPedidoCTe(valor("ID_CTE_PEDIDO"),
                                                               valor("SEQUENCIAL_TRANSPORTADORA"),
                                                               valor("SEQUENCIAL_ROMANEIO"))) {
        falha(*f);
        return false;
    }
    return true;
}

// The answer is inverted against the leave steps: an empty result means that the record passed, a
// field means that it was refused there.
std::optional<CampoRomaneio> CabecalhoRomaneio::Validar() {
    ValidacaoRomaneio::Tela tela;
    tela.placaVisivel = true;
    tela.pedidoCTeVisivel = estado_.pedidoCTeVisivel;
    // The plate setting is read afresh at each validation and not kept from the start-up.
    ValidacaoRomaneio v(romaneio_, tela, parametro("solicita_placa_expedicao"));
    const std::optional<FalhaRomaneio> f = v.Validar();
    if (!f) return std::nullopt;
    return f->campo;
}

// Runs after the write-back and before the commit, so an exception thrown here undoes the
// write-back as well.
void CabecalhoRomaneio::PassoCommit() {
    EnviaExpedicaoWebhook(valor("SEQUENCIAL_ROMANEIO").toString(), QStringLiteral("I"));
}

bool CabecalhoRomaneio::Gravar() {
    // Without an edit there is nothing to save; no message is shown.
    if (!romaneio_.editando()) return false;
    // The typed texts come first: a column with a bad text still holds its former value, and the
    // record's validation would judge that one.
    if (!ValidarTextos() || Validar()) return false;
    romaneio_.post();
    QSqlDatabase db = romaneio_.conexao();
    try {
        // A transaction already open on this connection is joined, not started again. The commit
        // or rollback below then ends it as a whole, with whatever was done in it before.
        if (!db::transacaoAberta(db) && !db.transaction())
            throw db::DbError::from(db.lastError(), QStringLiteral("BEGIN"));
        romaneio_.aplicar();
        PassoCommit();
        if (!db.commit()) throw db::DbError::from(db.lastError(), QStringLiteral("COMMIT"));
    } catch (const std::exception& e) {
        // Rolled back before the message appears, so no transaction stays open while the operator
        // reads it.
        db.rollback();
        // The operator's data stays, ready to be saved again.
        romaneio_.editar();
        interacao().mensagem(db::textoDoErro(e), TipoMensagem::Erro);
        return false;
    }
    // Reached just after a successful commit. Confirming earlier would treat changes as stored
    // that a failing commit had undone.
    romaneio_.confirmarAplicacao();
    return true;
}

}  // namespace expedicao
