/*
 * Closes a load once its items are shipped and its seal is typed, and reopens a closed one. A load
 * counts as closed while numero_lacre is filled, so both directions turn on that column. Closing
 * works on the list's current row and commits in several steps, reading the seal from the shared
 * dataset after the header window returns. Reopening works on a load picked from a search, runs
 * its checks and questions first, and then makes its database changes in a single transaction.
 */
#include "loads/FechamentoRomaneio.h"

#include <QList>

#include "db/DbError.h"
#include "db/Query.h"
#include "frame/Interacao.h"
#include "frame/U_VORTA.h"
#include "integrations/Expedicao.h"
#include "loads/ListaRomaneios.h"

namespace expedicao {

namespace {

constexpr const char* kBase = "Data_Base";

QString base() { return QString::fromLatin1(kBase); }

// The orders of a load that are not cancelled, in order.
QList<double> pedidosNaoCancelados(double romaneio) {
    // The numbers are read into a list before the caller runs a routine on any of them, so its
    // loop does not depend on an open query. An order whose situacao is null is left out too,
    // because the comparison with 'C' is then not true.
    db::Query q(base(), QStringLiteral("select sequencial_pedido from vorta_ven.pedido\n"
                                       " where sequencial_romaneio = :R and situacao <> 'C'\n"
                                       " order by sequencial_pedido"));
    q.bind(QStringLiteral("R"), romaneio).exec();
    QList<double> r;
    while (q.next()) r << q.value(0).toDouble();
    return r;
}

}  // namespace

// The list is kept by reference and must outlive this object; the callbacks are moved in and owned
// here.
FechamentoRomaneio::FechamentoRomaneio(ListaRomaneios& lista, Janelas janelas)
    : lista_(lista), janelas_(std::move(janelas)) {}

std::optional<QVariant> FechamentoRomaneio::pedidoComItemPendente(double romaneio) {
    // The coalesce matters for items without a label: null <> 'CANCELADO' is not true in SQL, so
    // without it they would drop out and the load could close with them unshipped. With orders 501
    // and 498 both pending, the ordering and the limit give 498, the one named in the message.
    const QVariant pedido =
        db::valorUnico(base(),
                       QStringLiteral("select ip.sequencial_pedido from vorta_ven.item_pedido ip\n"
                                      "  join vorta_ven.pedido p on p.sequencial_pedido = "
                                      "ip.sequencial_pedido\n"
                                      " where p.sequencial_romaneio = :R and ip.expedido = 0\n"
                                      "   and coalesce(ip.rotulo, 'X') <> 'CANCELADO'\n"
                                      " group by ip.sequencial_pedido\n"
                                      " order by ip.sequencial_pedido limit 1"),
                       {{QStringLiteral("R"), romaneio}});
    if (pedido.isNull()) return std::nullopt;
    return pedido;
}

void FechamentoRomaneio::atualizaPedidosSimilares(double romaneio) {
    // Each order on its own, committed as it runs: one that fails leaves the others done.
    for (const double pedido : pedidosNaoCancelados(romaneio))
        db::executar(
            base(),
            QStringLiteral("select vorta_ven.pkg_item_pedido_lote_atualiza_pedido_similar(:P)"),
            {{QStringLiteral("P"), pedido}});
}

bool FechamentoRomaneio::integracaoErp(double romaneio, int operacao) {
    // The cast keeps the key in plain digits: QString::number on the double 1234567 would give
    // "1.23457e+06".
    const QString chave = QString::number(static_cast<qlonglong>(romaneio));
    // The && stops at the first failure, so the second call is made only when the first one
    // succeeded.
    return ExecutaRecursoIntegracao(TRecursoIntegracaoProtheus::riROMANEIOEXPEDICAO, chave,
                                    operacao) &&
           ExecutaRecursoIntegracao(TRecursoIntegracaoProtheus::riRECLASSIFICACAO, chave, operacao,
                                    QStringLiteral("EX"));
}

void FechamentoRomaneio::Fecha() {
    // The header callback is tested before the login because calling an empty std::function
    // throws, and without that window no seal could be typed. These exits show no message.
    if (!lista_.fechamentoVisivel || !lista_.EstadoDosBotoes().fechamento || !janelas_.cabecalho)
        return;
    // This is a reference to the list's own dataset, not a copy, so the seal typed in the header
    // window can be read from it afterwards. The load number is taken now, before that window
    // opens.
    DataSetEdicao& linha = lista_.Q_Romaneio();
    const double romaneio = lista_.romaneio(QStringLiteral("SEQUENCIAL_ROMANEIO")).toDouble();
    if (const std::optional<QVariant> pedido = pedidoComItemPendente(romaneio)) {
        interacao().mensagem(tr("Atenção! Operação não permitida!\rA Expedição do pedido ") +
                                 QString::number(pedido->toLongLong()) + tr(" não foi encerrada!"),
                             TipoMensagem::Aviso);
        return;
    }
    // A missing callback and a cancelled or failed login both arrive as nullopt and end the
    // closing with nothing written.
    const std::optional<QString> usuario =
        janelas_.loginAprovacao ? janelas_.loginAprovacao() : std::nullopt;
    if (!usuario) return;
    // Control comes back when the window closes, without saying whether it was saved; the seal
    // test further down finds that out.
    janelas_.cabecalho(usuario->trimmed());

    // Saved or not, the orders and the log row are brought up to date.
    try {
        atualizaPedidosSimilares(romaneio);
        // The SQL word user is the database session's user, not the approver who logged in above.
        // The argument 0 drops the fractions of a second.
        db::executar(base(),
                     QStringLiteral("update vorta_ven.romaneio_log\n"
                                    "   set data_termino = localtimestamp(0), usuario_termino = "
                                    "user\n"
                                    " where sequencial_romaneio = :R"),
                     {{QStringLiteral("R"), romaneio}});
    } catch (const db::DbError& e) {
        interacao().mensagem(e.mensagemPrincipal(), TipoMensagem::Erro);
        // Leaving here skips the ERP calls and keeps the row in the list, although order updates
        // that had already run stay committed.
        return;
    }

    // A null seal converts to an empty string and one of blanks is trimmed to it, so both mean the
    // load was not closed and its row stays. The row index is tested first because the value is
    // read from the current row.
    if (linha.linhaAtual() < 0 ||
        linha.valor(QStringLiteral("NUMERO_LACRE")).toString().trimmed().isEmpty())
        return;
    try {
        if (PossuiIntegracaoProtheus()) {
            if (integracaoErp(romaneio, 0)) return;  // the row stays until the next refresh
            // The outside ERP refused the load: it stays open.
            db::Transaction t(base());
            // Only the seal goes back to null; the other header data saved by the window is kept.
            // confirmarAplicacao waits until commit has returned, and a failure before that goes
            // to the handlers below, which call descartar instead.
            linha.editar();
            linha.setValor(QStringLiteral("NUMERO_LACRE"), QVariant());
            linha.post();
            linha.aplicar();
            t.commit();
            linha.confirmarAplicacao();
            return;
        }
        // Off the list; the delete statement keeps the seal.
        db::Transaction t(base());
        linha.excluir();
        linha.aplicar();
        t.commit();
        linha.confirmarAplicacao();
    } catch (const db::DbError& e) {
        // The edit or deletion was made in the dataset before the database accepted it, so it is
        // discarded here to keep the list in step with what is stored.
        linha.descartar();
        interacao().mensagem(e.mensagemPrincipal(), TipoMensagem::Erro);
    } catch (const db::ModuleError& e) {
        linha.descartar();
        interacao().mensagem(e.texto(), TipoMensagem::Erro);
    }
}

QString FechamentoRomaneio::SqlRomaneiosFechados() {
    // The not exists drops a load as soon as one of its orders is invoiced: with two orders and
    // one invoiced, it cannot be picked. The left join keeps loads that have no sales region.
    return QStringLiteral(
        "select r.sequencial_romaneio as \"Romaneio\", rv.nome as \"Região de Venda\",\n"
        "       r.placa_veiculo as \"Placa\", r.numero_lacre as \"Lacre\",\n"
        "       r.data_saida as \"Data\"\n"
        "  from vorta_ven.romaneio r\n"
        "  left join vorta_fin.regiao_venda rv\n"
        "         on rv.sequencial_regiao_venda = r.sequencial_regiao_venda\n"
        " where r.numero_lacre is not null\n"
        "   and vorta.permissao_empresa(r.codigo_empresa) = 1\n"
        "   and not exists (select 1 from vorta_ven.pedido p\n"
        "                    where p.sequencial_romaneio = r.sequencial_romaneio\n"
        "                      and p.data_faturamento is not null)");
}

void FechamentoRomaneio::EstornaFechamento() {
    // The list is reopened where it was, whatever happens below.
    struct Recarrega {
        ListaRomaneios& l;
        // Being a destructor, it runs on each return below its declaration, after any message
        // there was closed. The DbError is swallowed because an exception leaving a destructor
        // would end the program.
        ~Recarrega() {
            try {
                l.RecarregaRomaneio();
            } catch (const db::DbError&) {
            }
        }
    };
    const std::optional<QString> aprovador =
        janelas_.loginAprovacao ? janelas_.loginAprovacao() : std::nullopt;
    if (!aprovador) {
        interacao().mensagem(tr("Usuário sem permissão para esta operação!"),
                             TipoMensagem::Informacao);
        return;
    }
    // The approver's own flags: the one who typed the password is the one who is allowed.
    if (ValorFuncionario(QStringLiteral("permite_estorno_fech_expedicao"), *aprovador).toInt() ==
        0) {
        interacao().mensagem(tr("Usuário não possui permissão para estornar o fechamento !"),
                             TipoMensagem::Informacao);
        return;
    }
    if (ValorFuncionario(QStringLiteral("alterar_nota_saida"), *aprovador).toInt() != 1) {
        interacao().mensagem(tr("Usuário sem permissão para esta operação!"),
                             TipoMensagem::Informacao);
        return;
    }
    // Declared after the login and permission checks, so a refusal above does not reload the list,
    // while each exit from here on does.
    Recarrega recarrega{lista_};
    if (!janelas_.escolheRomaneio) return;
    const std::optional<QVariant> escolhido = janelas_.escolheRomaneio(SqlRomaneiosFechados());
    if (!escolhido || escolhido->isNull()) return;
    const double romaneio = escolhido->toDouble();
    if (!interacao().pergunta(tr("Deseja estornar o fechamento do Romaneio Selecionado? "))) return;

    // The audit row with the lowest id decides. A load without an audit gives a null value, whose
    // text is empty and differs from "F", so the reopening goes on.
    if (db::valorUnico(base(),
                       QStringLiteral("select situacao from vorta_pec.pesagem_auditoria\n"
                                      " where sequencial_romaneio = :R\n"
                                      " order by id_pesagem_auditoria limit 1"),
                       {{QStringLiteral("R"), romaneio}})
            .toString() == QLatin1String("F")) {
        interacao().mensagem(
            tr("OPERAÇÃO NÃO PERMITIDA! O Romaneio possui Auditoria Fechada. Por favor verifique."),
            TipoMensagem::Erro);
        return;
    }
    // A load without a weighing yields no row, and the null converts to 0. Then zeraPesagem is
    // false, the second question is skipped and estorna leaves the weighing alone; a gross weight
    // of 18500 asks first and resets it afterwards.
    const double pesoBruto =
        db::valorUnico(base(),
                       QStringLiteral("select coalesce(p.peso_bruto, 0) from vorta_pec.pesagem p\n"
                                      "  join vorta_ven.romaneio r on r.id_pesagem = p.id_pesagem\n"
                                      " where r.sequencial_romaneio = :R"),
                       {{QStringLiteral("R"), romaneio}})
            .toDouble();
    const bool zeraPesagem = pesoBruto > 0;
    if (zeraPesagem &&
        !interacao().pergunta(
            tr("Este Romaneio já possui uma Pesagem Balanção fechada! Ao estornar o fechamento do "
               "Romaneio será necessário pesar o caminhão novamente antes do Faturamento! Deseja "
               "continuar?")))
        return;
    // The outside ERP first: when it refuses, nothing here has changed.
    if (PossuiIntegracaoProtheus() && !integracaoErp(romaneio, 2)) return;
    // The result can be ignored because estorna shows its own message on each path that returns
    // false.
    estorna(romaneio, zeraPesagem);
}

bool FechamentoRomaneio::estorna(double romaneio, bool zeraPesagem) {
    const QVariantMap r{{QStringLiteral("R"), romaneio}};
    try {
        // The calls below are not handed t; they take part in it by using the same base().
        db::Transaction t(base());
        // The load stays locked until the end: a second station reopening it waits, then finds
        // it open.
        if (db::valorUnico(base(),
                           QStringLiteral("select 1 from vorta_ven.romaneio\n"
                                          " where sequencial_romaneio = :R\n"
                                          "   and numero_lacre is not null for update"),
                           r)
                .isNull()) {
            // The transaction is ended before the message, so it does not stay open while the
            // operator reads.
            t.rollback();
            interacao().mensagem(tr("O fechamento do Romaneio ") +
                                     QString::number(static_cast<qlonglong>(romaneio)) +
                                     tr(" já foi estornado por outra estação."),
                                 TipoMensagem::Aviso);
            return false;
        }
        // Told while the load still has its seal.
        EnviaExpedicaoWebhook(QString::number(static_cast<qlonglong>(romaneio)),
                              QStringLiteral("D"));
        db::executar(base(),
                     QStringLiteral("update vorta_ven.romaneio set numero_lacre = null\n"
                                    " where sequencial_romaneio = :R"),
                     r);
        // Unlike atualizaPedidosSimilares, these calls share the open transaction: if the third
        // order fails, the first two and the cleared seal are undone as well.
        for (const double pedido : pedidosNaoCancelados(romaneio))
            db::executar(
                base(),
                QStringLiteral("select vorta_ven.pkg_item_pedido_lote_desfazer_pedido_similar(:P)"),
                {{QStringLiteral("P"), pedido}});
        // The weighing is reached through the load's id_pesagem. Net weight and the gross check
        // fields are cleared along with the gross weight, since they belong to the weighing that
        // has to be repeated.
        if (zeraPesagem)
            db::executar(base(),
                         QStringLiteral("update vorta_pec.pesagem p\n"
                                        "   set peso_bruto = 0, data_peso_bruto = null,\n"
                                        "       peso_liquido = 0, peso_bruto_conferencia = 0,\n"
                                        "       data_conferencia_bruto = null,\n"
                                        "       usuario_conferencia_bruto = null\n"
                                        "  from vorta_ven.romaneio r\n"
                                        " where r.sequencial_romaneio = :R\n"
                                        "   and p.id_pesagem = r.id_pesagem"),
                         r);
        // The undo has its own columns, so the finishing stamp written by Fecha is still there
        // beside it.
        db::executar(base(),
                     QStringLiteral("update vorta_ven.romaneio_log\n"
                                    "   set data_desfazer_termino = localtimestamp(0),\n"
                                    "       usuario_desfazer_termino = user\n"
                                    " where sequencial_romaneio = :R"),
                     r);
        t.commit();
        return true;
    } catch (const db::DbError& e) {
        // By the time a handler runs, t has left its scope uncommitted, so the rollback comes
        // before the message is shown.
        interacao().mensagem(e.mensagemPrincipal(), TipoMensagem::Erro);
    } catch (const db::ModuleError& e) {
        interacao().mensagem(e.texto(), TipoMensagem::Erro);
    }
    return false;
}

}  // namespace expedicao
