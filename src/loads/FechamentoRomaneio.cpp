#include "loads/FechamentoRomaneio.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

#include "base/Guard.h"
#include "base/Interacao.h"
#include "base/U_VORTA.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "integrations/Conexao.h"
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

QString chaveDe(double romaneio) { return QString::number(static_cast<qlonglong>(romaneio)); }

// Another station holds the load (it is closing or reopening it) longer than the bounded wait.
struct RomaneioOcupado {};
// The outside ERP refused a call: its text, shown as ExecutaRecursoIntegracao shows it.
struct RecusaErp {
    QString texto;
};

// The load, locked for the rest of the transaction (vorta_ven.pkg_romaneio_trava_fechamento:
// a bounded wait, which the transaction keeps for its other locks). False when it is gone.
bool travaRomaneio(double romaneio) {
    try {
        return db::valorUnico(base(),
                              QStringLiteral("select vorta_ven.pkg_romaneio_trava_fechamento(:R)"),
                              {{QStringLiteral("R"), romaneio}})
            .toBool();
    } catch (const db::DbError& e) {
        if (e.sqlState() == QLatin1String("55P03")) throw RomaneioOcupado{};
        throw;
    }
}

struct EstadoFechamento {
    QVariant lacre;  // as stored
    bool lacrado = false;
    bool pendente = false;
};
EstadoFechamento estadoFechamento(double romaneio) {
    db::Query q(base(),
                QStringLiteral("select numero_lacre, nullif(trim(numero_lacre), '') is not null,\n"
                               "       fechamento_pendente\n"
                               "  from vorta_ven.romaneio where sequencial_romaneio = :R"));
    q.bind(QStringLiteral("R"), romaneio).exec();
    EstadoFechamento e;
    if (q.next()) {
        e.lacre = q.value(0);
        e.lacrado = q.value(1).toBool();
        e.pendente = q.value(2).toBool();
    }
    return e;
}

// A failure of a closing or reopening: the database's through the module's error handler (the
// error window words it for the operator), the module's own texts as they are.
void mostraFalha(const std::exception& e) {
    if (dynamic_cast<const db::DbError*>(&e)) {
        tratarErroNaoTratado(nullptr, e);
        return;
    }
    interacao().mensagem(db::textoDoErro(e), TipoMensagem::Erro);
}

// The webhook's document of the load, read now: nothing when the resource is not enabled as the
// send sees it (a service without an address is off). A document that cannot be built fails as
// a refused send does ("Erro ao comunicar com o WebHooks").
std::optional<JsonOrdenado> documentoWebhook(const QString& chave, const QString& operacao) {
    try {
        TConexao conexao;
        if (!conexao.RecursoHabilitado(QString::fromLatin1(TExpedicao::kApi),
                                       QString::fromLatin1(TExpedicao::kRecurso)))
            return std::nullopt;
        return TExpedicao::MontaDocumento(chave, operacao);
    } catch (const std::exception& e) {
        throw db::ModuleError(TExpedicao::tr("Erro ao comunicar com o WebHooks ") +
                              QLatin1Char('\r') + db::textoDoErro(e));
    }
}

void mostraTextos(const QStringList& textos) {
    for (const QString& t : textos) interacao().mensagem(t, TipoMensagem::Erro);
}

}  // namespace

QStringList FechamentoRomaneio::desfazAvisos(Avisados& avisados, double romaneio, int operacao,
                                             const std::optional<JsonOrdenado>& documento,
                                             bool naTransacao) {
    const QString chave = chaveDe(romaneio);
    const QString letra = operacao == 0 ? QStringLiteral("I") : QStringLiteral("D");
    QStringList falhas;
    const auto falhou = [&](const QString& integracao, const QString& texto) {
        falhas << tr("Não foi possível desfazer o envio do Romaneio %1 à integração %2 "
                     "(pendente no log de integração): %3")
                      .arg(chave, integracao, texto);
    };
    // True when the partner took the opposite call.
    const auto erp = [&](TRecursoIntegracaoProtheus recurso, const QString& extra) {
        // Inside the caller's transaction a refused call must not take the transaction with it.
        if (naTransacao) db::executar(base(), QStringLiteral("savepoint desfaz_erp"));
        const std::optional<QString> falha =
            ChamaRecursoIntegracao(recurso, chave, operacao, extra);
        if (naTransacao)
            db::executar(base(), falha ? QStringLiteral("rollback to savepoint desfaz_erp")
                                       : QStringLiteral("release savepoint desfaz_erp"));
        if (!falha) return true;
        const QString nome = nomeRecurso(recurso).mid(2);
        QJsonObject envio{{QStringLiteral("chave"), chave}, {QStringLiteral("operacao"), letra}};
        if (!extra.isEmpty()) envio.insert(QStringLiteral("extra"), extra);
        try {
            TConexao conexao;
            conexao.RegistraFalha(
                QStringLiteral("PROTHEUS"), nome, letra, chave,
                QString::fromUtf8(QJsonDocument(envio).toJson(QJsonDocument::Compact)), *falha);
        } catch (const std::exception& e) {
            falhou(nome, *falha + QStringLiteral("\n") + db::textoDoErro(e));
            return false;
        }
        falhou(nome, *falha);
        return false;
    };
    if (avisados.erpRomaneio)
        avisados.erpRomaneio = !erp(TRecursoIntegracaoProtheus::riROMANEIOEXPEDICAO, QString());
    if (avisados.erpReclassificacao)
        avisados.erpReclassificacao =
            !erp(TRecursoIntegracaoProtheus::riRECLASSIFICACAO, QStringLiteral("EX"));
    if (avisados.webhook && documento) {
        // The service's log has the attempt, whatever its outcome.
        try {
            EnviaDocumentoWebhook(chave, letra, *documento);
            avisados.webhook = false;
        } catch (const std::exception& e) {
            falhou(QString::fromLatin1(TExpedicao::kRecurso), db::textoDoErro(e));
        }
    }
    return falhas;
}

QString FechamentoRomaneio::TextoOcupado(double romaneio) {
    return tr("O Romaneio ") + chaveDe(romaneio) +
           tr(" está sendo fechado ou estornado em outra estação. Tente novamente.");
}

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

void FechamentoRomaneio::Fecha() {
    if (!lista_.fechamentoVisivel || !lista_.EstadoDosBotoes().fechamento || !janelas_.cabecalho)
        return;
    const double romaneio = lista_.romaneio(QStringLiteral("SEQUENCIAL_ROMANEIO")).toDouble();
    if (const std::optional<QVariant> pedido = pedidoComItemPendente(romaneio)) {
        interacao().mensagem(tr("Atenção! Operação não permitida!\rA Expedição do pedido ") +
                                 QString::number(pedido->toLongLong()) + tr(" não foi encerrada!"),
                             TipoMensagem::Aviso);
        return;
    }
    const std::optional<QString> usuario =
        janelas_.loginAprovacao ? janelas_.loginAprovacao() : std::nullopt;
    if (!usuario) return;
    janelas_.cabecalho(usuario->trimmed());
    concluiFechamento(romaneio);
}

void FechamentoRomaneio::concluiFechamento(double romaneio) {
    DataSetEdicao& linha = lista_.Q_Romaneio();
    // The list's row of the load, when it is still the current one and not being edited.
    const auto linhaDoRomaneio = [&] {
        return linha.linhaAtual() >= 0 && !linha.editando() &&
               linha.valor(QStringLiteral("SEQUENCIAL_ROMANEIO")).toDouble() == romaneio;
    };
    const QString chave = chaveDe(romaneio);
    const bool erp = PossuiIntegracaoProtheus();
    Avisados avisados;
    // After the outside ERP's refusal the webhook is told "D" inside the transaction; should the
    // commit then fail, the load stays sealed and the webhook is told "I" of it again.
    std::optional<JsonOrdenado> documentoRetoma;
    bool retomaWebhook = false;
    QStringList falhasDesfazer;
    std::optional<QString> recusaErp;
    bool foraDaLista = false;
    try {
        db::Transaction t(base());
        if (!travaRomaneio(romaneio)) return;
        const EstadoFechamento estado = estadoFechamento(romaneio);
        const bool lacrado = estado.lacrado;
        // Completed already (at another station): nothing is done twice.
        if (lacrado && !estado.pendente) return;

        // Saved or not, the orders and the log row are brought up to date.
        for (const double pedido : pedidosNaoCancelados(romaneio))
            db::executar(
                base(),
                QStringLiteral("select vorta_ven.pkg_item_pedido_lote_atualiza_pedido_similar(:P)"),
                {{QStringLiteral("P"), pedido}});
        db::executar(base(),
                     QStringLiteral("update vorta_ven.romaneio_log\n"
                                    "   set data_termino = localtimestamp(0), usuario_termino = "
                                    "user\n"
                                    " where sequencial_romaneio = :R"),
                     {{QStringLiteral("R"), romaneio}});
        if (lacrado) {
            if (erp) {
                db::executar(base(), QStringLiteral("savepoint fechamento_erp"));
                recusaErp = ChamaRecursoIntegracao(TRecursoIntegracaoProtheus::riROMANEIOEXPEDICAO,
                                                   chave, 0);
                if (!recusaErp) {
                    avisados.erpRomaneio = true;
                    recusaErp =
                        ChamaRecursoIntegracao(TRecursoIntegracaoProtheus::riRECLASSIFICACAO, chave,
                                               0, QStringLiteral("EX"));
                    avisados.erpReclassificacao = !recusaErp;
                }
                if (recusaErp) {
                    // The outside ERP refused the load: it stays open. The webhook holds the
                    // header's "I" and is told "D" of the load as it stands, sealed, and the
                    // ERP's call that went through is taken back, all before the commit and
                    // while the load is locked: no other station closes it in between.
                    db::executar(base(), QStringLiteral("rollback to savepoint fechamento_erp"));
                    const std::optional<JsonOrdenado> documentoDesfaz =
                        documentoWebhook(chave, QStringLiteral("D"));
                    if (documentoDesfaz)
                        documentoRetoma = documentoWebhook(chave, QStringLiteral("I"));
                    db::executar(base(),
                                 QStringLiteral("update vorta_ven.romaneio\n"
                                                "   set numero_lacre = null, "
                                                "fechamento_pendente = false\n"
                                                " where sequencial_romaneio = :R"),
                                 {{QStringLiteral("R"), romaneio}});
                    avisados.webhook = documentoDesfaz.has_value();
                    falhasDesfazer = desfazAvisos(avisados, romaneio, 2, documentoDesfaz, true);
                    retomaWebhook = documentoDesfaz && !avisados.webhook;
                    // What could not be taken back is pending in the integration log.
                    avisados = Avisados{};
                }
            }
            if (!recusaErp) {
                db::executar(base(),
                             QStringLiteral("update vorta_ven.romaneio set fechamento_pendente = "
                                            "false\n where sequencial_romaneio = :R"),
                             {{QStringLiteral("R"), romaneio}});
                if (!erp && linhaDoRomaneio()) {
                    // Off the list; the delete statement keeps the seal.
                    linha.definirArmazenados({{QStringLiteral("NUMERO_LACRE"), estado.lacre}});
                    linha.excluir();
                    linha.aplicar();
                    foraDaLista = true;
                }
            }
        }
        t.commit();
    } catch (const RomaneioOcupado&) {
        interacao().mensagem(TextoOcupado(romaneio), TipoMensagem::Aviso);
        return;
    } catch (const db::CommitIncerto& e) {
        // Whether it was committed only the data can tell: the error window says so.
        if (foraDaLista) linha.descartar();
        tratarErroNaoTratado(nullptr, e);
        mostraTextos(falhasDesfazer);
        return;
    } catch (const std::exception& e) {
        if (foraDaLista) linha.descartar();
        // The partners first, the operator after: a box left open holds nothing back.
        if (retomaWebhook) {
            Avisados webhook;
            webhook.webhook = true;
            falhasDesfazer << desfazAvisos(webhook, romaneio, 0, documentoRetoma);
        } else {
            falhasDesfazer << desfazAvisos(avisados, romaneio, 2, std::nullopt);
        }
        mostraFalha(e);
        mostraTextos(falhasDesfazer);
        return;
    }
    if (foraDaLista) linha.confirmarAplicacao();
    if (!recusaErp) return;  // with the outside ERP the row stays until the next refresh
    if (linhaDoRomaneio()) linha.definirArmazenados({{QStringLiteral("NUMERO_LACRE"), QVariant()}});
    interacao().mensagem(*recusaErp, TipoMensagem::Informacao);
    mostraTextos(falhasDesfazer);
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
    Recarrega recarrega{lista_};
    if (!janelas_.escolheRomaneio) return;
    const std::optional<QVariant> escolhido = janelas_.escolheRomaneio(SqlRomaneiosFechados());
    if (!escolhido || escolhido->isNull()) return;
    const double romaneio = escolhido->toDouble();
    if (!interacao().pergunta(tr("Deseja estornar o fechamento do Romaneio Selecionado? "))) return;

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
    estorna(romaneio, zeraPesagem);
}

bool FechamentoRomaneio::estorna(double romaneio, bool zeraPesagem) {
    const QVariantMap r{{QStringLiteral("R"), romaneio}};
    const QString chave = chaveDe(romaneio);
    const bool erp = PossuiIntegracaoProtheus();
    Avisados avisados;
    std::optional<JsonOrdenado> documentoDesfaz;
    try {
        db::Transaction t(base());
        // The load stays locked until the end: a second station reopening it waits (a few
        // seconds at most), then finds it open, before any partner is called.
        const EstadoFechamento estado =
            travaRomaneio(romaneio) ? estadoFechamento(romaneio) : EstadoFechamento{};
        if (!estado.lacrado) {
            t.rollback();
            interacao().mensagem(tr("O fechamento do Romaneio ") + chave +
                                     tr(" já foi estornado por outra estação."),
                                 TipoMensagem::Aviso);
            return false;
        }
        // The load as the partners know it, sealed: the report of its reopening, and the one
        // that takes the reopening back should anything after it fail.
        const std::optional<JsonOrdenado> documento = documentoWebhook(chave, QStringLiteral("D"));
        if (documento) documentoDesfaz = documentoWebhook(chave, QStringLiteral("I"));

        // Every step here that can fail, before any partner is told.
        db::executar(base(),
                     QStringLiteral("update vorta_ven.romaneio\n"
                                    "   set numero_lacre = null, fechamento_pendente = false\n"
                                    " where sequencial_romaneio = :R"),
                     r);
        for (const double pedido : pedidosNaoCancelados(romaneio))
            db::executar(
                base(),
                QStringLiteral("select vorta_ven.pkg_item_pedido_lote_desfazer_pedido_similar(:P)"),
                {{QStringLiteral("P"), pedido}});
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
        db::executar(base(),
                     QStringLiteral("update vorta_ven.romaneio_log\n"
                                    "   set data_desfazer_termino = localtimestamp(0),\n"
                                    "       usuario_desfazer_termino = user\n"
                                    " where sequencial_romaneio = :R"),
                     r);

        // The partners last, just before the commit. A closing left pending never reached the
        // outside ERP, which has nothing to undo.
        if (erp && !estado.pendente) {
            if (auto f = ChamaRecursoIntegracao(TRecursoIntegracaoProtheus::riROMANEIOEXPEDICAO,
                                                chave, 2))
                throw RecusaErp{*f};
            avisados.erpRomaneio = true;
            if (auto f = ChamaRecursoIntegracao(TRecursoIntegracaoProtheus::riRECLASSIFICACAO,
                                                chave, 2, QStringLiteral("EX")))
                throw RecusaErp{*f};
            avisados.erpReclassificacao = true;
        }
        if (documento) {
            EnviaDocumentoWebhook(chave, QStringLiteral("D"), *documento);
            avisados.webhook = true;
        }
        t.commit();
        return true;
    } catch (const RomaneioOcupado&) {
        interacao().mensagem(TextoOcupado(romaneio), TipoMensagem::Aviso);
        return false;
    } catch (const RecusaErp& e) {
        // Rolled back: the load is closed again, and so the partners that took the reopening are
        // told, before the operator sees anything (a box left open holds nothing back).
        const QStringList falhas = desfazAvisos(avisados, romaneio, 0, documentoDesfaz);
        interacao().mensagem(e.texto, TipoMensagem::Informacao);
        mostraTextos(falhas);
    } catch (const db::CommitIncerto& e) {
        // Whether it was committed only the data can tell: the error window says so, and the
        // partners keep what they were told.
        tratarErroNaoTratado(nullptr, e);
    } catch (const std::exception& e) {
        const QStringList falhas = desfazAvisos(avisados, romaneio, 0, documentoDesfaz);
        mostraFalha(e);
        mostraTextos(falhas);
    }
    return false;
}

}  // namespace expedicao
