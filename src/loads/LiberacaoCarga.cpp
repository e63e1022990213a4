/*
 * Lets a load leave above capacity once a permitted user has given a reason, and queues the e-mail
 * notice about it. Libera drives the flow: it looks for a release that still counts, checks the
 * user, prepares the row, hands it to the justification callback and only then calls
 * notificaDivergencia. The Justificativa returned by that callback carries the weights, plate and
 * reason that CorpoDivergencia puts into the message template. Nothing is kept between calls
 * except the callbacks, so each call reads the load's state from the database again.
 */
#include "loads/LiberacaoCarga.h"

#include <QLocale>

#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/Query.h"

namespace expedicao {

namespace {
const QString kBase = QStringLiteral("Data_Base");
// The notification process of load divergences.
constexpr int kProcessoDivergencia = 5;
}  // namespace

// The coalesce makes a load without a master its own master, so one query serves both cases. The
// release must carry the master's present id_pesagem: after a new weighing, an older release no
// longer counts. A master with a null id_pesagem matches nothing, because SQL equality with null
// is not true, so the answer is false.
bool LiberacaoCarga::PossuiLiberacao(double sequencialRomaneio) {
    return !db::valorUnico(
                kBase,
                QStringLiteral(
                    "SELECT 1 FROM vorta_ven.romaneio R\n"
                    "  JOIN vorta_ven.romaneio M\n"
                    "    ON M.sequencial_romaneio = coalesce(R.sequencial_romaneio_mestre,\n"
                    "                                        R.sequencial_romaneio)\n"
                    "  JOIN vorta_ven.log_permissao_carga_exp L\n"
                    "    ON L.sequencial_romaneio = M.sequencial_romaneio\n"
                    "   AND L.id_pesagem = M.id_pesagem\n"
                    " WHERE R.sequencial_romaneio = :SEQUENCIAL_ROMANEIO\n"
                    " LIMIT 1"),
                {{QStringLiteral("SEQUENCIAL_ROMANEIO"), sequencialRomaneio}})
                .isNull();
}

bool LiberacaoCarga::Libera(double sequencialRomaneio) {
    // An existing release ends the call here, so the operator is not asked for a password again
    // and no second notice is queued.
    if (PossuiLiberacao(sequencialRomaneio)) return true;
    const std::optional<QString> usuario =
        janelas_.verificaSenha ? janelas_.verificaSenha() : std::nullopt;
    if (!usuario) return false;
    // The permission is that of the user who typed the password, not of the station's current
    // user. Only the value 1 passes; a null converts to 0 and is refused.
    if (ValorFuncionario(QStringLiteral("permite_liberar_carga_exp"), *usuario).toInt() != 1) {
        interacao().mensagem(tr("ATENÇÃO! O Usuário ") + *usuario +
                                 tr(" não possui permissão para Liberação de Carga Máxima na "
                                    "Expedição. Por favor verifique."),
                             TipoMensagem::Erro);
        return false;
    }
    Registro r;
    // The key is drawn before the dialog opens because the dialog inserts the row with it. Leaving
    // the dialog means this number is not used for a release.
    r.idLogPermissaoCargaExp =
        ProximoSequencial(QStringLiteral("VORTA_VEN.SQ_LOG_PERMISSAO_CARGA_EXP"));
    const QVariant saida = db::valorUnico(
        kBase,
        QStringLiteral("select data_saida from vorta_ven.romaneio where sequencial_romaneio = :R"),
        {{QStringLiteral("R"), sequencialRomaneio}});
    // The cast to an integer keeps large numbers readable: QString::number on the double 1234567
    // would give "1.23457e+06". With no departure date the text simply ends after the label.
    r.descricaoRomaneio =
        QString::number(static_cast<qlonglong>(sequencialRomaneio)) + tr(" - Data Saída: ") +
        (saida.isNull()
             ? QString()
             : QLocale().toString(saida.toDateTime(), QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    r.usuario = *usuario;
    r.dataLiberacao = DataHoraServidor();
    if (!janelas_.justificativa) return false;
    const std::optional<Justificativa> j = janelas_.justificativa(sequencialRomaneio, r);
    if (!j) return false;
    // The release row already exists at this point, so the notice comes last and its outcome does
    // not alter the result.
    notificaDivergencia(sequencialRomaneio, *j);
    return true;
}

QString LiberacaoCarga::CorpoDivergencia(const QString& modelo, const Justificativa& j) {
    // Numbers as the station writes them (its locale, two decimals).
    auto f = [](double v) { return QLocale().toString(v, 'f', 2); };
    // The order matters, since text inserted for one marker is still searched for the markers
    // after it. The free-text reason comes last, so a marker typed inside it stays as typed.
    const QList<QPair<QString, QString>> marcas{
        {QStringLiteral("<DIFERENCA_PESO_ROMANEIO>"), f(j.restanteCarga)},
        {QStringLiteral("<CAPACIDADE_CARGA_VEICULO>"), f(j.capacidadeCarga)},
        {QStringLiteral("<PESO_ROMANEIO>"), f(j.carregadoCarga)},
        {QStringLiteral("<TARA_VEICULO>"), f(j.taraKg)},
        {QStringLiteral("<PLACA_VEICULO>"), j.placa},
        {QStringLiteral("<MOTIVO_LIBERACAO>"), j.motivo},
    };
    QString corpo = modelo;
    // One pass per marker, left to right; a replacement's own text is never scanned again.
    for (const auto& [marca, valor] : marcas) {
        QString novo;
        qsizetype de = 0;
        // With "Placa <placa_veiculo>." and plate "ABC1234", the match is at 6, novo becomes
        // "Placa ABC1234" and de moves to 21, leaving "." for the tail. Without a match de stays 0
        // and the whole body is copied unchanged.
        for (qsizetype i; (i = corpo.indexOf(marca, de, Qt::CaseInsensitive)) >= 0;
             de = i + marca.size())
            novo += corpo.mid(de, i - de) + valor;
        corpo = novo + corpo.mid(de);
    }
    return corpo;
}

void LiberacaoCarga::notificaDivergencia(double sequencialRomaneio, const Justificativa& j) {
    const QVariant empresa = db::valorUnico(
        kBase,
        QStringLiteral(
            "select codigo_empresa from vorta_ven.romaneio where sequencial_romaneio = :R"),
        {{QStringLiteral("R"), sequencialRomaneio}});
    db::Query p(kBase,
                QStringLiteral("select p.id_auto_texto_exped_logistica,\n"
                               "       p.email_dest_exped_logistica, a.assunto, a.mensagem\n"
                               "  from vorta_ven.parametros p\n"
                               "  left join vorta.auto_texto a\n"
                               "         on a.id_auto_texto = p.id_auto_texto_exped_logistica\n"
                               " where p.codigo_empresa = :E"));
    // No parameter row for the company, or a null or zero template id, means no notice is wanted,
    // and the method ends silently. The left join keeps the row when the template itself is not
    // found; subject and message are then null.
    if (!p.bind(QStringLiteral("E"), empresa).exec().next() || p.value(0).toDouble() == 0) return;
    // The process's default sender has ordem 1 and wins over the current user's own e-mail, which
    // has ordem 2.
    const QString remetente =
        db::valorUnico(
            kBase,
            QStringLiteral(
                "select remetente from (\n"
                "  select pn.remetente_default as remetente, 1 as ordem\n"
                "    from vorta.processo_notificacao pn\n"
                "   where pn.id_processo_notificacao = :P and pn.remetente_default is not null\n"
                "  union all\n"
                "  select ee.email, 2\n"
                "    from vorta_rh.funcionario f\n"
                "    join vorta_ven.entidade_email ee on ee.id_entidade = f.id_entidade\n"
                "   where trim(f.username) = trim(:U)) x\n"
                " order by ordem limit 1"),
            {{QStringLiteral("P"), kProcessoDivergencia}, {QStringLiteral("U"), UsuarioAtual()}})
            .toString();
    if (remetente.isEmpty()) {
        interacao().mensagem(
            tr("Email do Remetente não configurado para envio das Divergências de Carga, "
               "verifique as configurações no \"Notify\"!"),
            TipoMensagem::Aviso);
        return;
    }
    // A database error in the insert stops here as a warning, so Libera still returns true for the
    // release already recorded.
    try {
        db::executar(
            kBase,
            QStringLiteral(
                "insert into vorta.notificacao\n"
                "  (id_notificacao, id_processo_notificacao, data_criacao, usuario_criacao, tipo,\n"
                "   remetente, destinatario, assunto, mensagem, enviado, tabela, chave,\n"
                "   codigo_empresa)\n"
                "values (nextval('vorta.sq_notificacao'), :P, current_date, trim(user), 'E',\n"
                "        :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, null, :CHAVE,\n"
                "        :EMPRESA)"),
            {{QStringLiteral("P"), kProcessoDivergencia},
             {QStringLiteral("REMETENTE"), remetente},
             {QStringLiteral("DESTINATARIO"), p.value(1)},
             {QStringLiteral("ASSUNTO"), p.value(2)},
             {QStringLiteral("MENSAGEM"), CorpoDivergencia(p.value(3).toString(), j)},
             {QStringLiteral("CHAVE"), QString::number(static_cast<qlonglong>(sequencialRomaneio))},
             {QStringLiteral("EMPRESA"), empresa}});
    } catch (const db::DbError&) {
        interacao().mensagem(tr("Erro no Envio de Email!"), TipoMensagem::Aviso);
    }
}

}  // namespace expedicao
