/*
 * Gathers the database lookups, small writes and text helpers that the module's logic shares.
 * Nearly all the database functions follow one path: build a Query on kDataBase, bind the values,
 * execute, and read the first row, with a fallback when there is none. Names that cannot be bound
 * enter the statement's text, and the two patterns here define which names are well formed. Larger
 * operations build on the small ones: the integration call turns an enumerator into a resource
 * name, finds the configured procedure and runs it, and a wrapper shows its failure to the
 * operator. State that outlives a call lives in database tables, such as the list values stored by
 * key and the session parameters, which are deleted once read.
 */
#include "base/U_VORTA.h"

#include <QCoreApplication>
#include <QDir>
#include <QHostInfo>
#include <QRegularExpression>
#include <QSysInfo>

#include "base/Interacao.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace expedicao {

using db::DbError;
using db::kDataBase;
using db::ModuleError;
using db::Query;

namespace {

// Ends the messages of ValidaPesagem, which can collect several of them in one text.
const QString kCrLf = QStringLiteral("\r\n");

// A simple (unqualified) SQL name: what BuscaValor and ValorConfiguracao accept for tables and
// columns, so that a wrong constant fails loudly instead of becoming part of a statement.
bool nomeSimples(const QString& nome) {
    // Compiled once and kept for later calls. "config_vorta" matches; "vorta.config_vorta" does
    // not, because a dot is accepted only by the qualified form.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    return re.match(nome).hasMatch();
}

// Must run before the name is pasted into a statement: it throws, so the caller never gets as far
// as building the SQL. With qualificado, a schema may precede the name.
void exigirNome(const QString& nome, bool qualificado) {
    const bool ok = qualificado ? detalhe::identificadorQualificado(nome) : nomeSimples(nome);
    if (!ok) throw ModuleError(QStringLiteral("Nome inválido em instrução SQL: %1").arg(nome));
}

}  // namespace

// The enumerator's integer value is the index, so the array must keep the order and the length of
// the enum: a value inserted in one has to be inserted at the same place in the other. The "ri"
// prefix belongs to the text, and ChamaRecursoIntegracao cuts it off.
QString nomeRecurso(TRecursoIntegracaoProtheus r) {
    static const char* const nomes[] = {"riGRUPO",
                                        "riFAMILIA",
                                        "riPRODUTO",
                                        "riRECEBIMENTOANIMAIS",
                                        "riACERTOPECUARISTA",
                                        "riABATE",
                                        "riQUARTEIO",
                                        "riDESOSSA",
                                        "riRECLASSIFICACAO",
                                        "riREPROCESSO",
                                        "riINVENTARIO",
                                        "riROMANEIOEXPEDICAO",
                                        "riDEVOLUCAOFISICA",
                                        "riRECEPCAOPRODUTO"};
    return QString::fromLatin1(nomes[static_cast<int>(r)]);
}

QString nomeProcesso(TLogEtiquetaProcesso p) {
    switch (p) {
        case TLogEtiquetaProcesso::EXPEDICAO:
            return QStringLiteral("EXPEDICAO");
        case TLogEtiquetaProcesso::RECEPCAO:
            return QStringLiteral("RECEPCAO");
        case TLogEtiquetaProcesso::DEVOLUCAO:
            return QStringLiteral("DEVOLUCAO");
    }
    // Reached only by a value outside the three enumerators. The switch has no default, so a
    // compiler that warns about unhandled enumerators can point here when one is added.
    return {};
}

// A missing row throws instead of returning an invalid date, so callers never have to test the
// result for that case.
QDateTime DataHoraServidor() {
    // The server's wall clock now (not the transaction's start), to the second.
    Query q(kDataBase,
            QStringLiteral("SELECT date_trunc('second', clock_timestamp())::timestamp \"Data\""));
    if (!q.exec().next()) throw DbError(QStringLiteral("Data do servidor indisponível."));
    return q.value(0).toDateTime();
}

// In SQL, user is a keyword for the connection's current role, so the answer follows the database
// login and not the account of the operating system.
QString UsuarioAtual() {
    Query q(kDataBase, QStringLiteral("select user \"USER\""));
    q.exec().next();
    return q.value(0).toString();
}

// The two permissions are read together and encerraItem picks the column: 0 for closing an item, 1
// for releasing the shipment. Only the value 1 grants it; an unknown user, a null or another
// number is a refusal.
bool UsuarioLiberado(const QString& usuario, bool encerraItem) {
    Query q(kDataBase, QStringLiteral("select encerrar_item_expedicao, liberar_expedicao "
                                      "from vorta_rh.funcionario where username = :USERNAME"));
    q.bind(QStringLiteral("USERNAME"), usuario);
    if (!q.exec().next()) return false;
    return q.value(encerraItem ? 0 : 1).toInt() == 1;
}

// A null from the database function converts to 0, a code that NomeEmpresa words as all companies.
int EmpresaAtual() {
    Query q(kDataBase, QStringLiteral("select vorta.pkg_vorta_get_empresa() empresa"));
    q.exec().next();
    return q.value(0).toInt();
}

// Zero and negative codes stand for no particular company and are answered without a query. An
// unknown positive code gives a null string, so the caller can tell it from "<Todas>".
QString NomeEmpresa(double codigoEmpresa) {
    if (codigoEmpresa <= 0) return QStringLiteral("<Todas>");
    Query q(kDataBase, QStringLiteral("select razao_social from vorta_fis.empresa "
                                      "where codigo_empresa = :empresa"));
    q.bind(QStringLiteral("empresa"), codigoEmpresa);
    if (!q.exec().next()) return {};
    return q.value(0).toString().toUpper();
}

// A logo never stops the caller's work: no row, a null column, bytes that are not a readable image
// and a database exception all end in a null QImage. Test isNull() before drawing.
QImage LogotipoEmpresa() {
    try {
        Query q(kDataBase, QStringLiteral("select logotipo from vorta_fis.empresa "
                                          "where codigo_empresa = vorta.pkg_vorta_get_empresa()"));
        if (!q.exec().next() || q.value(0).isNull()) return {};
        return QImage::fromData(q.value(0).toByteArray());
    } catch (const std::exception&) {
        return {};
    }
}

// Both sides are trimmed, so a name stored or passed with padding still matches: "ANA  " finds
// "ANA". Without a matching employee the result is an invalid QVariant.
QVariant ValorFuncionario(const QString& coluna, const QString& usuario) {
    Query q(kDataBase, QStringLiteral("select %1 from vorta_rh.funcionario\n"
                                      " where trim(username) = trim(:U) limit 1")
                           .arg(coluna));
    q.bind(QStringLiteral("U"), usuario);
    return q.exec().next() ? q.value(0) : QVariant();
}

// The return value tells whether a row exists, and resultado carries the column. The two differ
// when the row is there but its column is null: the call returns true with a null result.
bool BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                const QVariant& valorChave, QVariant& resultado, const QString& condicao) {
    exigirNome(tabela, true);
    exigirNome(coluna, false);
    exigirNome(colunaChave, false);
    QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1").arg(coluna, tabela, colunaChave);
    // The parentheses keep an "or" inside the condition from escaping the key test: with "a = 1 or
    // b = 2", rows of another key still do not match.
    if (!condicao.trimmed().isEmpty()) sql += QStringLiteral("\nAND (%1)").arg(condicao);
    Query q(kDataBase, sql);
    // The key travels as text whatever its type, except that a null stays null; an SQL comparison
    // with null is not true, so such a key finds no row.
    q.bind(QStringLiteral("1"), valorChave.isNull() ? QVariant() : QVariant(valorChave.toString()));
    // Cleared before the query runs, so a search that finds nothing does not leave the caller's
    // previous value in place.
    resultado = QVariant();
    if (!q.exec().next()) return false;
    resultado = q.value(0);
    return true;
}

// The statement has no condition, so the settings table is treated as a single row with one column
// for each setting. An empty table gives an invalid QVariant.
QVariant ValorConfiguracao(const QString& coluna) {
    exigirNome(coluna, false);
    Query q(kDataBase, QStringLiteral("SELECT %1 FROM vorta.config_vorta").arg(coluna));
    if (!q.exec().next()) return {};
    return q.value(0);
}

// A number drawn with nextval is not given back when the transaction rolls back, so callers must
// accept gaps in the numbering.
qint64 ProximoSequencial(const QString& nomeSequencia) {
    const QString nome = nomeSequencia.trimmed();
    try {
        // The name travels as a value: nextval resolves it, nothing is pasted into the text.
        Query q(kDataBase, QStringLiteral("SELECT nextval(:nome) SEQUENCIAL"));
        q.bind(QStringLiteral("nome"), nome.toLower());
        if (!q.exec().next()) throw DbError(QStringLiteral("no row"));
        return q.value(0).toLongLong();
    } catch (const std::exception&) {
        // Whatever std::exception was raised, including the "no row" one above, leaves as a single
        // ModuleError that names the sequence, so callers have one type to handle and a text fit
        // for the operator.
        throw ModuleError(QStringLiteral("Sequence ") + nome +
                          QCoreApplication::translate("U_VORTA", " não existe!"));
    }
}

QString SubstituiTexto(const QString& texto, const QString& procura, const QString& troca) {
    // An empty search text would be found at the same position again and again, and the loop below
    // would never end.
    if (procura.isEmpty()) return texto;
    QString resultado;
    resultado.reserve(texto.size());
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype i = texto.indexOf(procura, inicio, Qt::CaseSensitive);
        if (i < 0) break;
        resultado += QStringView(texto).mid(inicio, i - inicio);
        resultado += troca;
        // The search resumes after the match in the source text, so the replacement is never
        // searched itself and matches do not overlap. Replacing "aa" by "b" in "aaa" takes
        // positions 0 and 1, finds nothing from 2 on, and gives "ba".
        inicio = i + procura.size();
    }
    resultado += QStringView(texto).mid(inicio);
    return resultado;
}

// Each line is replaced on its own, so a search text that contains a line break never matches.
// Splitting and joining on the same character keeps the number of lines.
QString SubstituiNoSQL(const QString& sql, const QString& procura, const QString& troca) {
    QStringList linhas = sql.split('\n');
    for (QString& l : linhas) l = SubstituiTexto(l, procura, troca);
    return linhas.join('\n');
}

// A missing, closed or empty record has nothing to save and counts as unchanged. Otherwise the
// first changed field settles the answer.
bool RegistroAlterado(const RegistroEdicao* registro) {
    using E = RegistroEdicao::Estado;
    if (!registro || registro->estado == E::Fechado || registro->estado == E::Vazio) return false;
    for (const CampoRegistro& c : registro->campos) {
        // Blobs are judged by their flag alone, in any open state; their contents are not
        // compared.
        if (c.blob) {
            if (c.blobModificado) return true;
            continue;
        }
        // Values are compared as text, so the number 5 equals the text "5", and a null equals an
        // empty string: clearing a field that was already empty is no change.
        if (registro->estado == E::Edicao && c.novo.toString() != c.antigo.toString()) return true;
        // A new record has no earlier values to compare with, so one field that is not null is
        // enough, even when it holds an empty text.
        if (registro->estado == E::Insercao && !c.novo.isNull()) return true;
    }
    return false;
}

// InsereClausulaIn only adds rows, so values left by an earlier use of the same key stay in the
// list until this removes them.
void LimpaClausulaIn(int chave) {
    Query q(kDataBase, QStringLiteral("DELETE FROM vorta.clausula_in WHERE chave = :Chave"));
    q.bind(QStringLiteral("Chave"), chave).exec();
}

// Stores one value of a list under its key, in the column that fits the value's type. The value
// goes as text and the statement casts it back, which lets one INSERT shape serve numbers, dates
// and texts. A type outside the switch, an invalid QVariant included, throws before anything is
// written.
void InsereClausulaIn(int chave, const QVariant& valor) {
    QString coluna;
    QString texto;
    switch (valor.typeId()) {
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::UChar:
        case QMetaType::SChar:
            coluna = QStringLiteral("numero");
            texto = valor.toString();
            break;
        case QMetaType::Float:
        case QMetaType::Double:
            coluna = QStringLiteral("numero");
            // Seventeen significant digits are enough to restore the same double: 0.1 is sent as
            // "0.10000000000000001". Fewer could store a neighbouring value that no longer equals
            // the original.
            texto = QString::number(valor.toDouble(), 'g', 17);
            break;
        case QMetaType::QDate:
            coluna = QStringLiteral("data");
            // A fixed year-first form, independent of the station's locale. Cast to timestamp, a
            // plain date becomes midnight of that day.
            texto = valor.toDate().toString(QStringLiteral("yyyy-MM-dd"));
            break;
        case QMetaType::QDateTime:
            coluna = QStringLiteral("data");
            // The format has no fraction of a second, so milliseconds are dropped.
            texto = valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            break;
        case QMetaType::QString:
            coluna = QStringLiteral("caracter");
            texto = valor.toString();
            break;
        default:
            throw ModuleError(QCoreApplication::translate("U_VORTA", "Tipo de dado inválido!"));
    }
    // The column and the cast type are literals chosen by the switch, so a new column there also
    // needs its type in this chain; otherwise it falls to text.
    Query q(kDataBase,
            QStringLiteral("INSERT INTO vorta.clausula_in (chave, %1) "
                           "VALUES (:CHAVE, CAST(:DADOS AS %2))")
                .arg(coluna, coluna == QLatin1String("numero") ? QStringLiteral("numeric")
                             : coluna == QLatin1String("data") ? QStringLiteral("timestamp")
                                                               : QStringLiteral("text")));
    q.bind(QStringLiteral("CHAVE"), chave).bind(QStringLiteral("DADOS"), texto).exec();
}

namespace detalhe {

// Prefers the client's name and falls back to the computer's. An unset variable arrives as an
// empty array and takes the fallback. The tests look at the trimmed name: " ab " has only 2
// characters left and is refused.
QString escolherNomeEstacao(const QByteArray& clientName, const QString& nomeComputador) {
    const QString cliente = QString::fromLocal8Bit(clientName);
    const QString aparado = cliente.trimmed();
    const bool usarCliente = !aparado.isEmpty() && aparado != QLatin1String("Console") &&
                             aparado != QLatin1String("MS Sans Serif") && aparado.size() >= 4 &&
                             !aparado.contains('?') && !aparado.contains(QChar(0x00FF));
    if (usarCliente) return cliente.toUpper();
    // Only the fallback is shortened: "estacao-expedicao" becomes "ESTACAO-EXPEDIC", while an
    // accepted client name keeps its full length.
    return nomeComputador.left(15).toUpper();
}

// One or more simple names joined by dots: "vorta_ven.romaneio" matches, while "a..b", a trailing
// dot, spaces, quotes and parentheses do not.
bool identificadorQualificado(const QString& nome) {
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*)*$"));
    return re.match(nome).hasMatch();
}

}  // namespace detalhe

QString NomeEstacao() {
    return detalhe::escolherNomeEstacao(qgetenv("ClientName"), QHostInfo::localHostName());
}

QString PastaTemporaria() { return QDir::tempPath().left(260); }

// Runs on the connection the caller names, not on kDataBase. The database routine is a function,
// hence the select; its result is not read.
void RegistraUsoLayout(const QString& alias, double idLayout) {
    Query q(alias, QStringLiteral(
                       "select vorta_ven.pkg_layout_exp_setar_data_utilizacao(:id_layout_exp)"));
    q.bind(QStringLiteral("id_layout_exp"), idLayout).exec();
}

// The same text is returned and left in erro; empty means that the weighing can be used. Three
// findings end the check at once: an unknown weighing, one that the main query does not return,
// and one tied to another romaneio. The others add up, so the operator can see several problems
// together.
QString ValidaPesagem(double sequencialRomaneio, double idPesagem, QString& erro) {
    erro.clear();
    {
        Query q(kDataBase,
                QStringLiteral("select 1 from vorta_pec.pesagem where id_pesagem = :id_pesagem"));
        q.bind(QStringLiteral("id_pesagem"), idPesagem);
        if (!q.exec().next()) {
            erro =
                QCoreApplication::translate("U_VORTA", "A Pesagem informada não está cadastrada!") +
                kCrLf;
            return erro;
        }
    }
    // The date window includes both ends: on the 10th, weighings created from the 7th to the 10th
    // pass and one from the 6th does not. Tare and cancellation turn null into 0 here, while the
    // other columns keep their nulls for the tests below.
    Query p(kDataBase,
            QStringLiteral(
                "select coalesce(p.tara, 0) tara, coalesce(p.cancelado, 0) cancelado,\n"
                "       c.confere_faturamento, p.peso_bruto, pa.desabilitar_pesagem_balancao,\n"
                "       pa.permite_pesagem_mult_romaneio\n"
                "  from vorta_pec.pesagem p\n"
                "  join vorta_pec.categoria_pesagem c on c.id_categoria_pesagem = "
                "p.id_categoria_pesagem\n"
                "  join vorta_ven.parametros pa on pa.codigo_empresa = p.codigo_empresa\n"
                " where p.id_pesagem = :id_pesagem\n"
                "   and p.data_criacao::date between localtimestamp::date - 3 and "
                "localtimestamp::date"));
    p.bind(QStringLiteral("id_pesagem"), idPesagem);
    if (!p.exec().next()) {
        erro = QCoreApplication::translate(
                   "U_VORTA",
                   "A Pesagem informada foi criada a mais de 3 dias e não pode ser "
                   "utilizada! Efetue uma nova pesagem!") +
               kCrLf;
        return erro;
    }
    if (p.value(QStringLiteral("cancelado")).toDouble() == 1)
        erro += QCoreApplication::translate("U_VORTA", "Esta Pesagem está cancelada!") + kCrLf;

    const QVariant multiplos = p.value(QStringLiteral("permite_pesagem_mult_romaneio"));
    // Only an explicit 0 forbids sharing a weighing between romaneios; a null parameter leaves it
    // allowed and skips the search.
    if (!multiplos.isNull() && multiplos.toDouble() == 0) {
        // Looks for another romaneio that uses this weighing. The two "not exists" do not refer to
        // r, so either one empties the whole search: the first when a romaneio under this one
        // carries the weighing, the second when this one's master does. If romaneio 20 has master
        // 10 and the weighing is on 10, checking 20 reports no conflict. The query p must stay on
        // its row meanwhile, since its columns are read again afterwards.
        Query o(
            kDataBase,
            QStringLiteral(
                "select r.sequencial_romaneio\n"
                "  from vorta_ven.romaneio r\n"
                " where r.id_pesagem = :id_pesagem\n"
                "   and r.sequencial_romaneio <> :romaneio\n"
                "   and not exists (select 1 from vorta_ven.romaneio s\n"
                "                    where s.id_pesagem = :id_pesagem\n"
                "                      and s.sequencial_romaneio_mestre = :romaneio)\n"
                "   and not exists (select 1 from vorta_ven.romaneio g\n"
                "                     join vorta_ven.romaneio m\n"
                "                       on m.sequencial_romaneio = g.sequencial_romaneio_mestre\n"
                "                    where g.sequencial_romaneio = :romaneio\n"
                "                      and m.id_pesagem = :id_pesagem)\n"
                " order by r.sequencial_romaneio\n"
                " limit 1"));
        o.bind(QStringLiteral("id_pesagem"), idPesagem)
            .bind(QStringLiteral("romaneio"), sequencialRomaneio);
        if (o.exec().next()) {
            erro += QCoreApplication::translate(
                        "U_VORTA", "A Pesagem informada já está relacionada ao Romaneio: ") +
                    o.value(0).toString() + QCoreApplication::translate("U_VORTA", ". Verifique!") +
                    kCrLf;
            return erro;
        }
    }
    if (p.value(QStringLiteral("tara")).toDouble() == 0)
        erro +=
            QCoreApplication::translate("U_VORTA", "Esta Pesagem não possui a tara informada!") +
            kCrLf;
    const QVariant confere = p.value(QStringLiteral("confere_faturamento"));
    const QVariant desabilitar = p.value(QStringLiteral("desabilitar_pesagem_balancao"));
    // Both settings must be explicitly 0 for the message: a null in either one, or weighing
    // disabled for the company, lets the category pass.
    if (!confere.isNull() && confere.toDouble() == 0 && !desabilitar.isNull() &&
        desabilitar.toDouble() == 0)
        erro +=
            QCoreApplication::translate("U_VORTA",
                                        "A categoria desta Pesagem não está configurada para estar "
                                        "disponível no Fechamento de Expedição! Verifique!");
    return erro;
}

// An unknown entity and a null flag both give 0, so a caller cannot tell them apart; any other
// stored number is returned as it is.
int EntidadeAtiva(double idEntidade) {
    Query q(
        kDataBase,
        QStringLiteral("select ativa from vorta_ven.entidade where id_entidade = :id_entidade"));
    q.bind(QStringLiteral("id_entidade"), idEntidade);
    if (!q.exec().next()) return 0;
    return q.value(0).toInt();
}

// An integration counts as present only when its address is filled in. ChamaRecursoIntegracao
// applies the same condition, so the two must change together.
bool PossuiIntegracaoProtheus() {
    Query q(kDataBase, QStringLiteral("select 1 from vorta_mat.integracao_api\n"
                                      " where upper(nome) like '%PROTHEUS%' and url is not null\n"
                                      " limit 1"));
    return q.exec().next();
}

// Returns nothing on success and the text to show on failure. Only the procedure call is covered
// by the try: an exception from the lookup of its name reaches the caller.
std::optional<QString> ChamaRecursoIntegracao(TRecursoIntegracaoProtheus recurso,
                                              const QString& chave, int operacao,
                                              const QString& extra) {
    // Drops the "ri" prefix: riABATE is looked up as "ABATE", with upper and lower case as
    // written.
    const QString nome = nomeRecurso(recurso).mid(2);
    Query q(
        kDataBase,
        QStringLiteral(
            "select ir.stored_procedure\n"
            "  from vorta_mat.integracao_recurso ir\n"
            "  join vorta_mat.integracao_api ia on ia.id_integracao_api = ir.id_integracao_api\n"
            " where ir.nome_recurso = :nome_recurso\n"
            "   and upper(ia.nome) like '%PROTHEUS%'\n"
            "   and ia.url is not null\n"
            " limit 1"));
    q.bind(QStringLiteral("nome_recurso"), nome);
    // A missing resource and one with a blank procedure get the same message, since neither leaves
    // anything to call.
    if (!q.exec().next() || q.value(0).toString().trimmed().isEmpty())
        return QCoreApplication::translate("U_VORTA", "Recurso (") + nome +
               QCoreApplication::translate("U_VORTA",
                                           ") não lozalizado no Console de Integração. "
                                           "Por favor verifique.");
    const QString procedimento = q.value(0).toString().trimmed();
    // 0 is an insert and 1 an update; every other number, not just 2, is sent as "D".
    const QString letra = operacao == 0   ? QStringLiteral("I")
                          : operacao == 1 ? QStringLiteral("U")
                                          : QStringLiteral("D");
    try {
        // The configured name is the only text that enters the statement, and only when it is a
        // plain (qualified) routine name; every value is bound.
        if (!detalhe::identificadorQualificado(procedimento))
            throw ModuleError(
                QStringLiteral("Nome de procedimento inválido: %1").arg(procedimento));
        // One flag decides both the third placeholder and its bind, which must agree. For the
        // other resources extra is ignored.
        const bool comExtra = recurso == TRecursoIntegracaoProtheus::riRECLASSIFICACAO;
        Query c(kDataBase,
                QStringLiteral("CALL %1(:chave, :operacao%2)")
                    .arg(procedimento, comExtra ? QStringLiteral(", :extra") : QString()));
        c.bind(QStringLiteral("chave"), chave).bind(QStringLiteral("operacao"), letra);
        if (comExtra) c.bind(QStringLiteral("extra"), extra);
        c.exec();
    } catch (const DbError& e) {
        // The two error types become text here, including the invalid name thrown above; other
        // exceptions pass through to the caller.
        return e.mensagemPrincipal();
    } catch (const ModuleError& e) {
        return e.texto();
    }
    return std::nullopt;
}

bool ExecutaRecursoIntegracao(TRecursoIntegracaoProtheus recurso, const QString& chave,
                              int operacao, const QString& extra) {
    const std::optional<QString> falha = ChamaRecursoIntegracao(recurso, chave, operacao, extra);
    if (!falha) return true;
    // interacao() is reached only on failure, which matters because it also discards the reads
    // sent ahead; a successful call keeps them.
    interacao().mensagem(*falha, TipoMensagem::Informacao);
    return false;
}

// Names are compared without regard to case, and nomeApi may be just a part of the API's name.
// With strpos, a "%" or "_" in it is an ordinary character, which like would treat as a wildcard.
bool RecursoIntegracaoCadastrado(const QString& nomeApi, const QString& nomeRecurso) {
    Query q(
        kDataBase,
        QStringLiteral(
            "select 1\n"
            "  from vorta_mat.integracao_recurso ir\n"
            "  join vorta_mat.integracao_api ia on ia.id_integracao_api = ir.id_integracao_api\n"
            " where upper(ir.nome_recurso) = upper(:recurso)\n"
            "   and strpos(upper(ia.nome), upper(:api)) > 0\n"
            "   and ia.url is not null\n"
            " limit 1"));
    q.bind(QStringLiteral("recurso"), nomeRecurso).bind(QStringLiteral("api"), nomeApi);
    return q.exec().next();
}

// The time is taken when the statement runs, so several readings in one transaction keep their own
// times instead of sharing its start.
void RegistraLeituraEtiqueta(const QString& chave, const QString& codigoBarras,
                             const QString& terminal, TLogEtiquetaProcesso processo) {
    // One statement: it commits at once outside a transaction and belongs to the caller's
    // transaction inside one, so a multi-box reading keeps its all-or-nothing booking.
    Query q(kDataBase,
            QStringLiteral(
                "insert into vorta.log_leitura_etiqueta\n"
                "  (id_log_leitura_etiqueta, usuario, data, terminal, codbar, chave, processo)\n"
                "values (nextval('vorta.sq_log_leitura_etiqueta'), trim(user),\n"
                "        date_trunc('second', clock_timestamp())::timestamp,\n"
                "        :terminal, :codbar, :chave, :processo)"));
    q.bind(QStringLiteral("terminal"), terminal)
        .bind(QStringLiteral("codbar"), codigoBarras)
        .bind(QStringLiteral("chave"), chave)
        .bind(QStringLiteral("processo"), nomeProcesso(processo))
        .exec();
}

// Hands over the prefixed session rows once and then deletes them, so a second call sees only what
// was written in between. A row named "*BDE*FILIAL" with value 3 becomes the line "FILIAL=3", and
// n_value sets the order of the lines.
void LerParametrosSessao(QString& parametros) {
    QStringList linhas;
    Query q(kDataBase, QStringLiteral("select name, c_value from vorta.vorta_session\n"
                                      " where name like :prefixo\n"
                                      " order by n_value"));
    q.bind(QStringLiteral("prefixo"), QStringLiteral("*BDE*%")).exec();
    while (q.next()) {
        QString nome = q.value(0).toString();
        nome.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        linhas << nome + QLatin1Char('=') + q.value(1).toString();
    }
    // Must come after the loop, which still needs the rows. The caller's text is assigned last, so
    // it stays as it was if the delete throws.
    Query d(kDataBase, QStringLiteral("delete from vorta.vorta_session where name like :prefixo"));
    d.bind(QStringLiteral("prefixo"), QStringLiteral("*BDE*%")).exec();
    parametros = linhas.join('\n');
}

// Asks the database for a friendlier wording. A null or empty answer returns the message
// unchanged, so the caller always has the original to show.
QString TextoErroBanco(const QString& mensagem) {
    try {
        Query q(kDataBase, QStringLiteral("select vorta.pkg_erro_mensagem_erro(:1)"));
        q.bind(QStringLiteral("1"), mensagem);
        if (q.exec().next() && !q.value(0).toString().isEmpty()) return q.value(0).toString();
    } catch (const std::exception&) {
        // Not worded: the technical text itself rather than lose it.
    }
    return mensagem;
}

// Decodes hexadecimal bytes as UTF-16 with the low byte first: "41004200" gives the bytes 41 00 42
// 00 and the text "AB". An odd digit or byte left at the end is ignored.
QString HexParaTexto(const QString& hex) {
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        bool ok = false;
        const uint b = QStringView(hex).mid(i, 2).toUInt(&ok, 16);
        // The first pair that is not hexadecimal ends the reading, and what was decoded before it
        // is kept.
        if (!ok) break;
        bytes.append(static_cast<char>(b));
    }
    QString texto;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        // The casts to uchar matter where char is signed: without them the byte E9 would extend to
        // FFE9 and spoil the high half, instead of giving 00E9 for the pair E9 00.
        const char16_t c = static_cast<char16_t>(static_cast<uchar>(bytes[i]) |
                                                 (static_cast<uchar>(bytes[i + 1]) << 8));
        texto.append(QChar(c));
    }
    return texto;
}

}  // namespace expedicao
