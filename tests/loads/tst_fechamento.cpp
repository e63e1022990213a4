// Closing, reopening, ending and releasing loads against a real database and a local webhook
// service: what each writes, what each refuses, and that a refusal writes nothing.

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QtTest>
#include <memory>

#include "PeerIntegracao.h"
#include "ServidorHttp.h"
#include "base/janelas/TF_Erro.h"
#include "db/Query.h"
#include "integrations/Expedicao.h"
#include "loads/EncerramentoRomaneio.h"
#include "loads/FechamentoRomaneio.h"
#include "loads/LiberacaoCarga.h"
#include "loads/ListaRomaneios.h"
#include "loads/janelas/DialogosExpedicao.h"
#include "loads/janelas/TF_ExpedicaoNovoRomaneioDetalhe.h"
#include "modulo/Modulo.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;

namespace {

// The user and password below go both into the webhook's configuration row and into the simulated
// service that checks requests, so the two sides agree. A change made in one place alone would
// turn accepted sends into refusals.
const QByteArray kUsuarioServico = "webhook";
const QByteArray kSenhaServico = "w3bh00k-senha";
const QString kAprovador = QStringLiteral("APROVADOR");

// A null value converts to 0 here, so a comparison with 0 does not tell null from zero. Where null
// is the expected outcome, the cases test isNull() on valor() instead.
qlonglong numero(const QString& sql, const QVariantMap& binds = {}) {
    return valor(sql, binds).toLongLong();
}

// A null value reads as an empty string, so this suits columns expected to hold text; a cleared
// seal is checked through valor().isNull().
QString texto(const QString& sql, const QVariantMap& binds = {}) {
    return valor(sql, binds).toString();
}

// The script of an operator who, at the first message or error window shown, notes what the
// partners had received by then (the box still open: a station killed now goes no further).
struct RoteiroQueAnota : InteracaoRoteirizada {
    // Optional callback, run at most once per script. The cases use it to count calls and
    // documents, or to try a lock, at the moment the first box appears.
    std::function<void()> aoMostrar;
    bool mostrou = false;
    void anota() {
        // The flag is set even when no callback was given, and it keeps later boxes from
        // overwriting what was noted at the first one.
        if (!mostrou && aoMostrar) aoMostrar();
        mostrou = true;
    }
    // The note is taken before the message is passed on to the base script, so it shows the state
    // that existed when the operator was first told something.
    void mensagem(const QString& t, TipoMensagem tipo) override {
        anota();
        InteracaoRoteirizada::mensagem(t, tipo);
    }
    // Only the error window counts as telling the operator something. Other dialogs, such as the
    // header window, go straight to the base script without using up the single note.
    int exibirModal(QDialog& janela) override {
        if (qobject_cast<TF_Erro*>(&janela)) anota();
        return InteracaoRoteirizada::exibirModal(janela);
    }
};

}  // namespace

// The slots share one database that is seeded once and not reset between cases. Qt Test runs them
// in the order they are declared, and several build on what earlier ones left: load 301 is refused
// twice before it is reopened, and 204 must still be open when the outside ERP case closes it.
// Moving a case, or reusing another case's load, can change results far from the edit.
class TstFechamento : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    // Local HTTP service standing for the webhook partner. Its request handler, set in
    // initTestCase, captures this object and reads servicoAceita on each request.
    sim::ServidorHttp servidor;
    QList<QByteArray> documentos;  // what the webhook service received
    // Decides how the next request is answered: true goes to the normal simulated partner, false
    // gives an error status. init() puts it back to true, so a case that turns it off does not
    // affect the next.
    bool servicoAceita = true;

    // Each call builds an independent list that reads its own copy of the rows. Two lists opened
    // one after the other therefore act as two stations, each holding the values it read. The
    // filter must be filled before AtualizaRomaneio, which loads the rows.
    std::unique_ptr<ListaRomaneios> abrirLista() {
        auto l = std::make_unique<ListaRomaneios>();
        l->LeConfiguracoes();
        l->AbrirEmpresas();
        l->SelecionaEmpresa(1);
        // Starting from yesterday keeps the seeded loads in range when the run crosses midnight: a
        // load stamped 23:59 is still found by a list opened at 00:01.
        l->filtro.dataInicial = QDate::currentDate().addDays(-1);
        l->filtro.dataFinal = QDate::currentDate();
        // All three situations are switched on so that a load stays visible while a case ends it
        // or undoes the ending. A load missing from the list then points to a completed closing
        // rather than to the filter.
        l->filtro.pendente = l->filtro.processo = l->filtro.concluido = true;
        l->AtualizaRomaneio();
        return l;
    }
    // Moves the list's current row as well as reporting whether the load is there. The closing and
    // the header window work on the current row, so callers check the result before going on.
    static bool irPara(ListaRomaneios& l, qlonglong romaneio) {
        return l.Q_Romaneio().localizar(romaneio);
    }

    // The header window on the list's row, as the closing opens it: the operator picks the
    // freight mode "Sem frete" (no plate or carrier needed), types the seal and saves. The save
    // validates, writes the row back and reports the load with "I" in one transaction.
    // True when the header was saved.
    static bool salvarCabecalho(ListaRomaneios& l, const QString& lacre,
                                const QString& usuario = kAprovador) {
        // The window is driven through the scripted interaction's hook, so an InteracaoRoteirizada
        // must be the current interaction before this is called. Without one the answer is false
        // and no window is opened.
        auto* roteiro = dynamic_cast<InteracaoRoteirizada*>(&interacao());
        if (!roteiro) return false;
        bool salvo = false;
        // The hook already in place is kept, so that windows other than the header still reach it
        // while this one is installed.
        const auto anterior = roteiro->aoExibir;
        roteiro->aoExibir = [&](QDialog& d) {
            auto* janela = qobject_cast<TF_ExpedicaoNovoRomaneioDetalhe*>(&d);
            // A window that is not the header goes to the earlier hook. With no earlier hook it
            // gets 0, the value of QDialog::Rejected, as if the operator had dismissed it.
            if (!janela) return anterior ? anterior(d) : 0;
            janela->show();
            // End moves a combo box to its last entry, so the choice rests on the order of the
            // list. A freight mode that sorted after "Sem frete" in the seed would be picked in
            // its place.
            QTest::keyClick(janela->dblkModalidadeFrete, Qt::Key_End);
            janela->DBEdit6->setFocus();
            // The seal is typed as key events into the focused field instead of being set by code,
            // so the field's own editing behaviour takes part in the test.
            QTest::keyClicks(janela->DBEdit6, lacre);
            janela->B_Grava->trigger();
            // Success is read from the window itself: a save that goes through closes it, while a
            // refused or failed one leaves it open.
            salvo = !janela->isVisible();
            if (!salvo) {
                // Not saved: the operator leaves and does not save the changes.
                roteiro->respostasSimNaoCancela << 0;
                // Leaving with unsaved changes asks a question, so its answer has to be queued
                // before reject() is called.
                janela->reject();
            }
            // The window was shown without its own event loop, so the hook returns the dialog's
            // result in place of what exec() would have given.
            return janela->result();
        };
        // The hook holds references to locals of this function. Putting the earlier one back on
        // every way out keeps a later window from calling into variables that no longer exist.
        const auto restaura = qScopeGuard([&] { roteiro->aoExibir = anterior; });
        TF_ExpedicaoNovoRomaneioDetalhe janela;
        janela.usuario = usuario;
        // The window edits the row as this list read it, even if the database has moved on since.
        // The two-station cases depend on that: the save has to notice the difference by itself.
        janela.AlteraRegistro(&l.Q_Romaneio());
        return salvo;
    }

    // The outside ERP for the scope of a test: both resources call public.erp_registra, which
    // counts every call (public.erp_chamadas_seq, outside any transaction) and keeps the calls
    // that were committed (public.erp_chamadas); a resource named in public.erp_recusa refuses.
    auto comErp() {
        // The returned guard removes this configuration again, so the caller must keep it in a
        // variable. If the result were dropped, the ERP would be gone before the first call.
        banco->admin(QStringLiteral(
            "insert into vorta_mat.integracao_api (id_integracao_api, nome, url) values (2, "
            "'PROTHEUS', 'http://127.0.0.1:1')"));
        // Both resources lead to the same procedure, which tells them apart by whether a third
        // argument is given. Id 20 is also the key by which the compensation case looks up the
        // pending log entry.
        banco->admin(QStringLiteral(
            "insert into vorta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
            "nome_recurso, stored_procedure) values (20, 2, 'ROMANEIOEXPEDICAO', "
            "'public.erp_registra'), (21, 2, 'RECLASSIFICACAO', 'public.erp_registra')"));
        // Restarting the sequence also marks it as not yet called, which is the state
        // chamadasErp() reads as zero. Counts therefore begin anew in each case and in each data
        // row that calls this function.
        banco->admin(QStringLiteral("alter sequence public.erp_chamadas_seq restart"));
        banco->admin(QStringLiteral("delete from public.erp_chamadas"));
        banco->admin(QStringLiteral("delete from public.erp_recusa"));
        // Only the configuration is taken away. The procedure, its tables and the counter stay for
        // the next case, which empties them when it sets the ERP up again.
        return qScopeGuard([this] {
            // The resources are deleted before the API row whose id they carry.
            banco->admin(QStringLiteral(
                "delete from vorta_mat.integracao_recurso where id_integracao_api = 2"));
            banco->admin(
                QStringLiteral("delete from vorta_mat.integracao_api where id_integracao_api = 2"));
        });
    }
    // Every call the outside ERP received, committed or not.
    static qlonglong chamadasErp() {
        // A fresh sequence already shows last_value 1 with is_called false, so last_value alone
        // would report one call too many. The case expression gives 0 before the first nextval, 1
        // after it and 2 after the second. Sequence steps survive a rollback, which is why refused
        // and undone calls are counted too.
        return numero(QStringLiteral(
            "select case when is_called then last_value else 0 end from public.erp_chamadas_seq"));
    }
    // The calls that stand: "load operation [extra]", in order.
    static QStringList chamadasErpGravadas() {
        QStringList r;
        // Joining text with a null gives null in SQL, so coalesce is needed for calls without a
        // third argument. A call for load 210 reads "210 I", and the one carrying the extra value
        // reads "210 I EX".
        db::Query q(QStringLiteral("Data_Base"),
                    QStringLiteral("select chave || ' ' || operacao || coalesce(' ' || extra, '') "
                                   "from public.erp_chamadas order by id"));
        q.exec();
        while (q.next()) r << q.value(0).toString();
        return r;
    }
    // Another station: its own connection, holding one row of a table until it lets go.
    struct OutraEstacao {
        // Handle to the second connection. It has to be emptied before the connection is removed,
        // as the destructor does.
        QSqlDatabase db;
        explicit OutraEstacao(const BancoTeste& b) {
            // The connection name is fixed, so only one such station can exist at a time within
            // the process.
            db = b.conectar(QStringLiteral("ESTACAO2"));
            // A row lock lasts until its transaction ends. Without an open transaction, the lock
            // taken by segura() would be released as soon as its select finished.
            db.transaction();
        }
        // Table and column names cannot be bound as parameters, so they are put into the SQL text;
        // the key value is bound. The lock conflicts with updates and with other "for update"
        // reads of the same row, while plain reads go on.
        void segura(const QString& tabela, const QString& chave, qlonglong valor) {
            consultar(db,
                      QStringLiteral("select 1 from %1 where %2 = ? for update").arg(tabela, chave),
                      {valor});
        }
        ~OutraEstacao() {
            // Ending the transaction is what releases the held row, so the scope of this object is
            // exactly the time the other station blocks the load.
            db.rollback();
            db.close();
            // Qt warns that a connection is still in use if a QSqlDatabase copy exists when it is
            // removed. Assigning an empty handle drops this copy first.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("ESTACAO2"));
        }
    };
    // The text the error window showed last (it words database errors for the operator).
    static QString textoJanelaErro() { return Modulo::instancia().erro()->Memo1->toPlainText(); }
    // A lock another station holds makes this session's statements give up after a second (the
    // module's own bounded waits are the subject of other cases).
    static auto esperaCurta() {
        // The last argument, false, makes the setting last for the whole session rather than for
        // one transaction, so it has to be undone explicitly. The guard sets it to 0, which in
        // PostgreSQL means waiting without limit, and must be kept in a variable for as long as
        // the short wait is wanted.
        exec(QStringLiteral("select set_config('lock_timeout', '1s', false)"));
        return qScopeGuard(
            [] { exec(QStringLiteral("select set_config('lock_timeout', '0', false)")); });
    }

    // Builds the answers that the closing and the reopening would get from their windows. No
    // approver stands for a cancelled login, an empty seal for an operator who leaves the header
    // alone, and no chosen load for a cancelled pick. The list is held by reference and must
    // outlive the returned object.
    FechamentoRomaneio::Janelas janelas(std::optional<QString> aprovador, ListaRomaneios& l,
                                        const QString& lacre = QString(),
                                        std::optional<QVariant> escolhido = std::nullopt) {
        FechamentoRomaneio::Janelas j;
        j.loginAprovacao = [aprovador] { return aprovador; };
        j.cabecalho = [&l, lacre](const QString&) {
            // The result of the save is dropped on purpose of the interface: the callback returns
            // nothing, so the closing has to find out from the data whether the header was saved.
            // The refused-service case relies on this path.
            if (!lacre.isEmpty()) salvarCabecalho(l, lacre);
        };
        j.escolheRomaneio = [escolhido](const QString&) { return escolhido; };
        return j;
    }

private slots:
    // The database and the module come first, then the user's permission, then the running
    // service, and last the rows that point to it. The seed is written through the administrator's
    // connection, while the code under test works through the module's own.
    void initTestCase() {
        banco = new BancoTeste;
        banco->prepararModulo();
        // Gives the test user the permission to end loads. encerramentoSemPermissao takes it away
        // for its own duration and puts it back.
        funcionario(*banco, QStringLiteral("permite_encerrar_romaneio_exp=1"));
        // The document is recorded before the answer is chosen, so documentos counts attempts,
        // refused ones included. A size of 1 with servicoAceita false means that the report was
        // sent and turned down.
        servidor.definirTratador([this](const sim::Requisicao& r) {
            documentos << r.corpo;
            sim::Resposta resposta;
            if (!servicoAceita) {
                resposta.status = 500;
                resposta.corpo = "{\"status\":\"Erro\",\"message\":\"servico recusou\"}";
                return resposta;
            }
            // Accepted requests go to the shared simulated partner, set up with the same user,
            // password and path as the configuration rows.
            return sim::peerIntegracao(
                {kUsuarioServico, kSenhaServico, QStringLiteral("/webhooks/expedicao")})(r);
        });
        // The service has to be listening before the next statement stores its address in the
        // configuration.
        QVERIFY(servidor.iniciar());
        banco->admin(QStringLiteral("insert into vorta_mat.integracao_api (id_integracao_api, "
                                    "nome, url, usuario, senha) "
                                    "values (1, 'QuorvaneWebhooks', ?, ?, ?)"),
                     {servidor.url(), QString::fromLatin1(kUsuarioServico),
                      QString::fromLatin1(kSenhaServico)});
        // Some rows exist in order to be left out or refused. Load 305 has an invoiced order and
        // 306 belongs to company 2, for which the user has no permission row, so neither may be
        // offered for reopening. Load 302 is sealed but has a closed audit. Employee 90 holds all
        // three permission flags, while 91 may undo a closing but neither alter the invoice nor
        // release a load.
        banco->admin(QStringLiteral(
            "insert into vorta_mat.integracao_recurso (id_integracao_recurso, "
            "id_integracao_api, nome_recurso, stored_procedure) values (10, 1, 'Expedicao', "
            "'webhooks/expedicao');"
            "insert into vorta_fis.empresa (codigo_empresa, razao_social) values (1, "
            "'Frigorífico Teste'), (2, 'Outra Planta');"
            "insert into vorta.permissao_usuario_empresa (username, codigo_empresa) values "
            "('EXPEDICAO_TESTE', 1);"
            "insert into vorta.config_vorta (forma_faturamento) values ('R');"
            "insert into vorta_ven.parametros (codigo_empresa) values (1);"
            "insert into vorta_fis.modalidade_frete_nfe (codigo_modalidade_frete, descricao) "
            "values (0, 'Emitente'), (1, 'Destinatário'), (2, 'Terceiros'), (9, 'Sem frete');"
            "insert into vorta_fin.cliente (codigo_cliente, razao_social) values (1, "
            "'Cliente');"
            "insert into vorta_ven.produto (sequencial_produto, codigo_produto, descricao) "
            "values (1, 5001, 'Picanha');"
            "insert into vorta_ven.entidade (id_entidade, nome, ativa) values (90, "
            "'Aprovador', 1);"
            "insert into vorta_ven.entidade_email (id_entidade, email) values (90, "
            "'aprovador@frigorifico.test');"
            "insert into vorta_pec.pesagem (id_pesagem, codigo_empresa, tara, peso_bruto, "
            "peso_liquido, data_peso_bruto) values "
            "(3001, 1, 9000, 15000, 6000, localtimestamp(0)), (5001, 1, 9000, null, null, "
            "null);"
            // Loads of today: 201 all shipped; 202 held by a cancelled order's unshipped
            // item; 204 all shipped (outside ERP); 301..304 closed; 401..403 open items;
            // 501 a master with a weighing, 502 its sub-load, 503 another master.
            "insert into vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, "
            "situacao_romaneio, local_expedicao, expedido, numero_lacre, id_pesagem, "
            "sequencial_romaneio_mestre) values "
            "(201, 1, localtimestamp(0), 'A', 'L', 1, null, null, null),"
            "(202, 1, localtimestamp(0), 'A', 'L', 1, null, null, null),"
            "(204, 1, localtimestamp(0), 'A', 'L', 1, null, null, null),"
            "(205, 1, localtimestamp(0), 'A', 'L', 1, null, null, null),"
            "(301, 1, localtimestamp(0), 'A', 'L', 1, 'L-301', 3001, null),"
            "(302, 1, localtimestamp(0), 'A', 'L', 1, 'L-302', null, null),"
            "(303, 1, localtimestamp(0), 'A', 'L', 1, 'L-303', null, null),"
            "(305, 1, localtimestamp(0), 'A', 'L', 1, 'L-305', null, null),"
            "(306, 2, localtimestamp(0), 'A', 'L', 1, 'L-306', null, null),"
            "(401, 1, localtimestamp(0), 'A', 'L', 1, null, null, null),"
            "(402, 1, localtimestamp(0), 'A', 'L', 1, null, null, null),"
            "(403, 1, localtimestamp(0), 'A', 'L', 1, null, null, null),"
            "(501, 1, localtimestamp(0), 'A', 'L', 1, null, 5001, null),"
            "(502, 1, localtimestamp(0), 'A', 'L', 1, null, null, 501),"
            "(503, 1, localtimestamp(0), 'A', 'L', 1, null, 3001, null);"
            "insert into vorta_ven.romaneio_log (sequencial_romaneio, data_inicio, "
            "usuario_inicio) values (201, localtimestamp(0), 'X'), (301, localtimestamp(0), "
            "'X');"
            "insert into vorta_ven.pedido (sequencial_pedido, sequencial_romaneio, "
            "codigo_empresa, situacao, expedido, codigo_cliente) values "
            "(2011, 201, 1, 'A', 1, 1), (2021, 202, 1, 'C', 0, 1), (2022, 202, 1, 'A', 1, 1),"
            "(2041, 204, 1, 'A', 1, 1), (2051, 205, 1, 'A', 1, 1), (3011, 301, 1, 'A', 1, 1), "
            "(3021, 302, 1, 'A', 1, 1),"
            "(3031, 303, 1, 'A', 1, 1), (4011, 401, 1, 'A', 0, 1), (4021, 402, 1, 'A', 0, 1),"
            "(4031, 403, 1, 'A', 0, 1), (3051, 305, 1, 'F', 1, 1), (3061, 306, 2, 'A', 1, 1);"
            "update vorta_ven.pedido set data_faturamento = localtimestamp(0) where "
            "sequencial_pedido = 3051;"
            "insert into vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
            "sequencial_produto, expedido, rotulo) values "
            "(20111, 2011, 1, 1, null), (20211, 2021, 1, 0, null), (20221, 2022, 1, 1, null),"
            "(20411, 2041, 1, 1, null), (20511, 2051, 1, 1, null), (30111, 3011, 1, 1, null), "
            "(30211, 3021, 1, 1, null),"
            "(30311, 3031, 1, 1, null), (40111, 4011, 1, 0, null), (40211, 4021, 1, 0, null),"
            "(40311, 4031, 1, 0, null);"
            "insert into vorta_pec.pesagem_auditoria (id_pesagem, sequencial_romaneio, "
            "situacao) values (null, 302, 'F');"
            "insert into vorta_rh.funcionario (codigo_funcionario, nome, username, "
            "id_entidade, permite_estorno_fech_expedicao, alterar_nota_saida, "
            "permite_liberar_carga_exp) values (90, 'Aprovador', 'APROVADOR', 90, 1, 1, 1),"
            "(91, 'Sem Nota', 'SEMNOTA', null, 1, 0, 0);"));
        // Loads of the two-station and partner cases: 210 to 231 open and shipped, 310 already
        // reopened by another station, 311 to 313 closed, 410 with an item to end.
        banco->admin(QStringLiteral(
            "insert into vorta_pec.pesagem (id_pesagem, codigo_empresa, tara, peso_bruto, "
            "peso_liquido, data_peso_bruto) values (3110, 1, 9000, 14000, 5000, "
            "localtimestamp(0)), (5002, 1, 9100, 16100, 7000, localtimestamp(0))"));
        // Each case that changes a load for good has one of its own here. Load 220 begins with
        // weighing 5001 so that another station can switch it to 5002, and 311 has a weighing
        // whose gross weight, 14000, can be checked for staying untouched.
        banco->admin(QStringLiteral(
            "insert into vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, "
            "situacao_romaneio, local_expedicao, expedido, numero_lacre, id_pesagem) values "
            "(210, 1, localtimestamp(0), 'A', 'L', 1, null, null),"
            "(220, 1, localtimestamp(0), 'A', 'L', 1, null, 5001),"
            "(230, 1, localtimestamp(0), 'A', 'L', 1, null, null),"
            "(231, 1, localtimestamp(0), 'A', 'L', 1, null, null),"
            "(310, 1, localtimestamp(0), 'A', 'L', 1, null, null),"
            "(311, 1, localtimestamp(0), 'A', 'L', 1, 'L-311', 3110),"
            "(312, 1, localtimestamp(0), 'A', 'L', 1, 'L-312', null),"
            "(313, 1, localtimestamp(0), 'A', 'L', 1, 'L-313', null),"
            "(410, 1, localtimestamp(0), 'A', 'L', 1, null, null),"
            "(240, 1, localtimestamp(0), 'A', 'L', 1, null, null),"
            "(314, 1, localtimestamp(0), 'A', 'L', 1, 'L-314', null)"));
        // Log rows are given to the loads whose closing or reopening stamps are checked, so that a
        // null stamp means "not stamped" rather than "no row".
        banco->admin(QStringLiteral(
            "insert into vorta_ven.romaneio_log (sequencial_romaneio, data_inicio, "
            "usuario_inicio) values (210, localtimestamp(0), 'X'), (311, localtimestamp(0), "
            "'X')"));
        banco->admin(QStringLiteral(
            "insert into vorta_ven.pedido (sequencial_pedido, sequencial_romaneio, "
            "codigo_empresa, situacao, expedido, codigo_cliente) values "
            "(2101, 210, 1, 'A', 1, 1), (2201, 220, 1, 'A', 1, 1), (2301, 230, 1, 'A', 1, 1),"
            "(2311, 231, 1, 'A', 1, 1), (3101, 310, 1, 'A', 1, 1), (3111, 311, 1, 'A', 1, 1),"
            "(3121, 312, 1, 'A', 1, 1), (3131, 313, 1, 'A', 1, 1), (4101, 410, 1, 'A', 0, 1),"
            // 240 and 314: an order without items, which no webhook document can carry.
            "(2401, 240, 1, 'A', 1, 1), (3141, 314, 1, 'A', 1, 1)"));
        // Item 41011 is the one left unshipped, because load 410 serves the ending, which needs
        // something to end. The other items are shipped, so nothing about them holds back a
        // closing.
        banco->admin(QStringLiteral(
            "insert into vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
            "sequencial_produto, expedido, rotulo) values "
            "(21011, 2101, 1, 1, null), (22011, 2201, 1, 1, null), (23011, 2301, 1, 1, null),"
            "(23111, 2311, 1, 1, null), (31011, 3101, 1, 1, null), (31111, 3111, 1, 1, null),"
            "(31211, 3121, 1, 1, null), (31311, 3131, 1, 1, null), (41011, 4101, 1, 0, null)"));
        // Counting with a sequence makes calls visible even when the transaction they ran in is
        // rolled back, which a table row could not do.
        banco->admin(QStringLiteral("create sequence public.erp_chamadas_seq"));
        // Rows here live and die with the caller's transaction. Comparing them with the sequence
        // shows which calls were made and then undone.
        banco->admin(QStringLiteral(
            "create table public.erp_chamadas (id serial, chave text, operacao text, extra text)"));
        // Each row names a resource to refuse. A null operation refuses every operation on that
        // resource; otherwise just the one given.
        banco->admin(
            QStringLiteral("create table public.erp_recusa (recurso text, operacao text)"));
        // The counter advances before the refusal is checked, so a refused call is still counted.
        // A null extra selects ROMANEIOEXPEDICAO and any other value RECLASSIFICACAO. With the row
        // ('RECLASSIFICACAO', 'D') in erp_recusa, a "D" call carrying an extra value raises the
        // error, while the same call without it is recorded. The parameters share names with
        // columns, so the condition qualifies both sides.
        banco->admin(QStringLiteral(
            "create procedure public.erp_registra(chave text, operacao text, extra text default "
            "null) language plpgsql as $$ begin perform nextval('public.erp_chamadas_seq'); "
            "if exists (select 1 from public.erp_recusa where recurso = case when extra is null "
            "then 'ROMANEIOEXPEDICAO' else 'RECLASSIFICACAO' end and coalesce(erp_recusa.operacao, "
            "erp_registra.operacao) = erp_registra.operacao) then raise exception "
            "'ERP recusou %', operacao; end if; insert into public.erp_chamadas (chave, "
            "operacao, extra) values (chave, operacao, extra); end $$"));
        // The procedure runs with its caller's rights, so the module's database user needs access
        // to everything it touches. That includes the sequence behind the serial id, without which
        // the insert into erp_chamadas would fail.
        banco->admin(
            QStringLiteral("grant execute on procedure public.erp_registra to vorta_user; "
                           "grant usage, update, select on sequence public.erp_chamadas_seq, "
                           "public.erp_chamadas_id_seq to vorta_user; "
                           "grant select, insert on public.erp_chamadas to vorta_user; "
                           "grant select on public.erp_recusa to vorta_user"));
    }
    // The module is shut down while the database it works on is still there; the test database
    // object goes last.
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }
    // Qt Test calls this before each slot and before each row of a data-driven one, so document
    // counts start at zero every time. The database keeps its contents.
    void init() {
        documentos.clear();
        servicoAceita = true;
    }

    // The loads a reopening may pick: closed, nothing invoiced, of a company the user may see.
    void romaneiosParaEstornar() {
        // Must stay ahead of the cases that close or reopen loads, since these add and remove
        // seals and would change the expected list.
        QList<qlonglong> romaneios;
        db::Query q(QStringLiteral("Data_Base"), QStringLiteral("select \"Romaneio\" from (") +
                                                     FechamentoRomaneio::SqlRomaneiosFechados() +
                                                     QStringLiteral(") x order by 1"));
        q.exec();
        while (q.next()) romaneios << q.value(0).toLongLong();
        // Load 302 is offered although its audit is closed: the audit is checked after the choice,
        // in estornoRecusado. Load 310 is missing because it has no seal, 305 because it is
        // invoiced and 306 because of its company.
        QCOMPARE(romaneios, (QList<qlonglong>{301, 302, 303, 311, 312, 313, 314}));
    }

    // An unshipped item of a cancelled order still holds the closing; a missing approval stops it
    // before anything is written.
    void fechamentoRecusado() {
        InteracaoRoteirizada roteiro;
        auto l = abrirLista();
        QVERIFY(irPara(*l, 202));
        bool cabecalhoAberto = false;
        auto j = janelas(kAprovador, *l, QStringLiteral("L-202"));
        // The header stub is replaced by a flag, which shows that the refusal comes before the
        // header would be opened and not merely before it is saved.
        j.cabecalho = [&](const QString&) { cabecalhoAberto = true; };
        FechamentoRomaneio(*l, j).Fecha();
        // Load 202 also has the shipped order 2022, so the check has to go through the orders one
        // by one; the message names 2021, the one that holds the closing.
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("Atenção! Operação não permitida!\rA Expedição do "
                                            "pedido 2021 não foi encerrada!")});
        QVERIFY(!cabecalhoAberto);

        QVERIFY(irPara(*l, 201));
        // No approver is returned, although a seal is on offer. If the header were opened
        // regardless, L-201 would be stored and the last check below would fail.
        FechamentoRomaneio(*l, janelas(std::nullopt, *l, QStringLiteral("L-201"))).Fecha();
        // Load 201 was seeded with a log row that has a start but no end, so null here means that
        // the closing did not stamp it.
        QVERIFY(valor(QStringLiteral("select data_termino from vorta_ven.romaneio_log where "
                                     "sequencial_romaneio = 201"))
                    .isNull());
        QVERIFY(valor(QStringLiteral("select numero_lacre from vorta_ven.romaneio where "
                                     "sequencial_romaneio = 201"))
                    .isNull());
    }

    // The approved closing: the header saved with its seal, the load reported to the service,
    // the log stamped, the row off the list with its seal kept.
    void fechamentoCompleto() {
        InteracaoRoteirizada roteiro;
        auto l = abrirLista();
        QVERIFY(irPara(*l, 201));
        QString usuarioDoCabecalho;
        auto j = janelas(kAprovador, *l, QStringLiteral("L-201"));
        // The stub from janelas() ignores the user it is handed. This one keeps it, to check that
        // the approver's login is what the closing passes to the header window.
        j.cabecalho = [&](const QString& u) {
            usuarioDoCabecalho = u;
            salvarCabecalho(*l, QStringLiteral("L-201"));
        };
        FechamentoRomaneio(*l, j).Fecha();
        // Comparing through the joined texts puts any unexpected message into the failure report.
        QVERIFY2(roteiro.textos().isEmpty(), qPrintable(roteiro.textos().join('|')));
        QCOMPARE(usuarioDoCabecalho, kAprovador);
        // One document for the whole closing: the report made by the header's save. The steps
        // after it send nothing more to the service.
        QCOMPARE(documentos.size(), 1);
        QVERIFY(documentos.first().contains("201"));
        QCOMPARE(
            texto(QStringLiteral(
                "select numero_lacre from vorta_ven.romaneio where sequencial_romaneio = 201")),
            QStringLiteral("L-201"));
        QVERIFY(!valor(QStringLiteral("select data_termino from vorta_ven.romaneio_log where "
                                      "sequencial_romaneio = 201"))
                     .isNull());
        // The closing refreshes the list it was given, so the finished load is gone without the
        // list being opened again.
        QVERIFY(!l->Q_Romaneio().localizar(201));
    }

    // The service refuses the header's report: the save is rolled back, the load stays open, and
    // the closing's own steps (orders, log) still run as they do when the header is left.
    void fechamentoComServicoRecusando() {
        InteracaoRoteirizada roteiro;
        servicoAceita = false;
        auto l = abrirLista();
        QVERIFY(irPara(*l, 204));
        FechamentoRomaneio(*l, janelas(kAprovador, *l, QStringLiteral("L-204"))).Fecha();
        // The refused request was received, which places the failure at the service's answer and
        // not at an earlier step.
        QCOMPARE(documentos.size(), 1);
        QVERIFY(valor(QStringLiteral("select numero_lacre from vorta_ven.romaneio where "
                                     "sequencial_romaneio = 204"))
                    .isNull());
        // The load remains open and unsealed, and fechamentoDesfeitoPeloErp starts from that
        // state.
        QVERIFY(l->Q_Romaneio().localizar(204));
    }

    // Two stations saving the header of one load: the second finds the seal changed and writes
    // nothing.
    void fechamentoConcorrente() {
        InteracaoRoteirizada roteiro;
        auto primeira = abrirLista();
        // Both lists are loaded before either one saves, so both hold the same empty seal. A list
        // opened after the first save would read L-205-A and there would be no conflict.
        auto segunda = abrirLista();
        QVERIFY(irPara(*primeira, 205));
        QVERIFY(irPara(*segunda, 205));
        QVERIFY(salvarCabecalho(*primeira, QStringLiteral("L-205-A")));
        // The second save still carries the empty seal it read, finds another value in the row and
        // gives up.
        QVERIFY(!salvarCabecalho(*segunda, QStringLiteral("L-205-B")));
        QCOMPARE(
            texto(QStringLiteral(
                "select numero_lacre from vorta_ven.romaneio where sequencial_romaneio = 205")),
            QStringLiteral("L-205-A"));
        // One document means that the losing station did not report its seal to the service
        // either.
        QCOMPARE(documentos.size(), 1);
    }

    // With the outside ERP configured and refusing, the closing is undone: the seal is cleared.
    void fechamentoDesfeitoPeloErp() {
        InteracaoRoteirizada roteiro;
        // A separate procedure that fails on every call, used here in place of erp_registra
        // because this case watches the webhook's documents and not the ERP's call count.
        banco->admin(QStringLiteral(
            "create procedure public.erp_fora_do_ar(chave text, operacao text, extra text "
            "default null) language plpgsql as $$ begin raise exception 'ERP fora do ar'; end $$;"
            "grant execute on procedure public.erp_fora_do_ar to vorta_user;"
            "insert into vorta_mat.integracao_api (id_integracao_api, nome, url) values (2, "
            "'PROTHEUS', 'http://127.0.0.1:1');"
            "insert into vorta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
            "nome_recurso, stored_procedure) values (20, 2, 'ROMANEIOEXPEDICAO', "
            "'public.erp_fora_do_ar')"));
        // The configuration is removed before the procedure it names, so no resource is left
        // pointing to a procedure that does not exist.
        const auto limpa = qScopeGuard([this] {
            banco->admin(QStringLiteral(
                "delete from vorta_mat.integracao_recurso where id_integracao_api = 2;"
                "delete from vorta_mat.integracao_api where id_integracao_api = 2;"
                "drop procedure public.erp_fora_do_ar"));
        });
        // This script is created after the plain one above and takes its place as the one the
        // windows talk to.
        RoteiroQueAnota anotado;
        // Both starting values are failing ones: -1 documents and "still locked". If no box were
        // ever shown, the callback would not run and the checks below would fail instead of
        // passing unnoticed.
        qsizetype enviadosAoMostrar = -1;
        bool travadoAoMostrar = true;
        anotado.aoMostrar = [&] {
            enviadosAoMostrar = documentos.size();
            // Committed: another station may take the load as soon as the box is shown.
            OutraEstacao outra(*banco);
            // With "nowait" PostgreSQL raises an error at once if the row is locked, instead of
            // waiting inside the callback. The exception leaves travadoAoMostrar at true, which
            // the check after the closing reports.
            try {
                consultar(outra.db, QStringLiteral("select 1 from vorta_ven.romaneio where "
                                                   "sequencial_romaneio = 204 for update nowait"));
                travadoAoMostrar = false;
            } catch (const std::runtime_error&) {
            }
        };
        auto l = abrirLista();
        QVERIFY(irPara(*l, 204));
        FechamentoRomaneio(*l, janelas(kAprovador, *l, QStringLiteral("L-204"))).Fecha();
        // The header was saved and reported ("I"); the refusal takes it back ("D") before the
        // operator is told, while the load is still locked.
        QCOMPARE(enviadosAoMostrar, 2);
        QVERIFY(!travadoAoMostrar);
        // The same count as when the box was shown, so nothing more was sent after the operator
        // had been told.
        QCOMPARE(documentos.size(), 2);
        QVERIFY(documentos.at(0).contains("\"operacao\":\"insert\""));
        QVERIFY(documentos.at(1).contains("\"operacao\":\"delete\""));
        // The withdrawal still names the seal, although the row ends up without one, so the
        // document has to reflect the load as it was before the seal was cleared.
        QVERIFY(documentos.at(1).contains("\"numero_lacre\":\"L-204\""));
        // The ERP's own error text reaches the operator.
        QVERIFY(anotado.textos().contains(QStringLiteral("ERP fora do ar")));
        QVERIFY(valor(QStringLiteral("select numero_lacre from vorta_ven.romaneio where "
                                     "sequencial_romaneio = 204"))
                    .isNull());
        QVERIFY(l->Q_Romaneio().localizar(204));
    }

    // Who may reopen: the approver's own flags, found by the trimmed name.
    void estornoPermissoes_data() {
        QTest::addColumn<QString>("aprovador");
        QTest::addColumn<QString>("mensagem");
        // An empty name in this column stands for a cancelled login; the test turns it into "no
        // value" before handing it over.
        QTest::newRow("sem login") << QString() << "Usuário sem permissão para esta operação!";
        QTest::newRow("sem funcionário")
            << "NINGUEM"
            << "Usuário não possui permissão para estornar o fechamento !";
        QTest::newRow("sem alterar nota") << "SEMNOTA"
                                          << "Usuário sem permissão para esta operação!";
    }
    // Load 301 is sealed and otherwise free to be reopened, so the approver is the only reason for
    // refusal in each row.
    void estornoPermissoes() {
        QFETCH(QString, aprovador);
        QFETCH(QString, mensagem);
        InteracaoRoteirizada roteiro;
        auto l = abrirLista();
        FechamentoRomaneio(
            *l, janelas(aprovador.isEmpty() ? std::nullopt : std::optional<QString>(aprovador), *l,
                        QString(), QVariant(301)))
            .EstornaFechamento();
        // Exactly one message is expected, and no answers are scripted, because the permission
        // check comes before any confirmation is asked.
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QCOMPARE(
            texto(QStringLiteral(
                "select numero_lacre from vorta_ven.romaneio where sequencial_romaneio = 301")),
            QStringLiteral("L-301"));
    }

    // A closed audit refuses; a refused report to the service leaves everything as it was,
    // weighing included.
    void estornoRecusado() {
        {
            // The inner block ends this script before the next one is created, so each refusal is
            // checked against its own messages.
            InteracaoRoteirizada roteiro;
            // One answer, for the reopening question: the closed audit stops the work before the
            // question about the weighing. The second part queues two because load 301 has a
            // weighing.
            roteiro.respostas = {true};
            auto l = abrirLista();
            FechamentoRomaneio(*l, janelas(kAprovador, *l, QString(), QVariant(302)))
                .EstornaFechamento();
            QCOMPARE(roteiro.textos().last(),
                     QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio possui Auditoria "
                                    "Fechada. Por favor verifique."));
            QCOMPARE(texto(QStringLiteral("select numero_lacre from vorta_ven.romaneio where "
                                          "sequencial_romaneio = 302")),
                     QStringLiteral("L-302"));
        }
        InteracaoRoteirizada roteiro;
        roteiro.respostas = {true, true};
        servicoAceita = false;
        auto l = abrirLista();
        FechamentoRomaneio(*l, janelas(kAprovador, *l, QString(), QVariant(301)))
            .EstornaFechamento();
        QCOMPARE(documentos.size(), 1);
        // Only the start is compared, since the rest of the text depends on what the service
        // answered.
        QVERIFY(
            roteiro.textos().last().startsWith(QStringLiteral("Erro ao comunicar com o "
                                                              "WebHooks")));
        QCOMPARE(
            texto(QStringLiteral(
                "select numero_lacre from vorta_ven.romaneio where sequencial_romaneio = 301")),
            QStringLiteral("L-301"));
        // 15000 is the seeded gross weight. The reopening resets it to 0 in the same transaction,
        // so finding it unchanged shows that the rollback covered the weighing too.
        QCOMPARE(numero(QStringLiteral(
                     "select peso_bruto from vorta_pec.pesagem where id_pesagem = 3001")),
                 15000);
        QVERIFY(valor(QStringLiteral("select data_desfazer_termino from vorta_ven.romaneio_log "
                                     "where sequencial_romaneio = 301"))
                    .isNull());
    }

    // The reopening in one transaction: reported with "D", seal cleared, weighing's gross weight
    // reset, log stamped. A second station reopening the same load after it finds it open.
    void estornoCompleto() {
        InteracaoRoteirizada roteiro;
        roteiro.respostas = {true, true};
        auto l = abrirLista();
        FechamentoRomaneio(*l, janelas(kAprovador, *l, QString(), QVariant(301)))
            .EstornaFechamento();
        QVERIFY2(roteiro.textos().isEmpty(), qPrintable(roteiro.textos().join('|')));
        // Load 301 has weighing 3001, hence a second question after the confirmation. Loads
        // without a weighing are reopened with a single answer.
        QCOMPARE(roteiro.perguntas.size(), 2);  // the reopening, the weighing to weigh again
        QCOMPARE(documentos.size(), 1);
        QVERIFY(valor(QStringLiteral("select numero_lacre from vorta_ven.romaneio where "
                                     "sequencial_romaneio = 301"))
                    .isNull());
        QCOMPARE(numero(QStringLiteral(
                     "select peso_bruto from vorta_pec.pesagem where id_pesagem = 3001")),
                 0);
        QVERIFY(!valor(QStringLiteral("select data_desfazer_termino from vorta_ven.romaneio_log "
                                      "where sequencial_romaneio = 301"))
                     .isNull());

        InteracaoRoteirizada segunda;
        segunda.respostas = {true};
        // The stub returns 301 again although a closed-loads query would no longer offer it. This
        // copies a station that picked the load before the other one finished, so the refusal has
        // to come from checking the load again after the choice.
        FechamentoRomaneio(*l, janelas(kAprovador, *l, QString(), QVariant(301)))
            .EstornaFechamento();
        QCOMPARE(segunda.textos().last(),
                 QStringLiteral("O fechamento do Romaneio 301 já foi estornado por outra "
                                "estação."));
        // Still the single document of the first reopening: the second attempt ended before
        // reaching the service.
        QCOMPARE(documentos.size(), 1);
    }

    // A load another station reopened a moment ago: this one is told so before any partner is
    // called.
    void estornoJaEstornadoNaoChamaParceiros() {
        const auto erp = comErp();
        InteracaoRoteirizada roteiro;
        roteiro.respostas = {true};
        auto l = abrirLista();
        FechamentoRomaneio(*l, janelas(kAprovador, *l, QString(), QVariant(310)))
            .EstornaFechamento();
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("O fechamento do Romaneio 310 já foi estornado por "
                                            "outra estação.")});
        // The counter includes calls that were refused or rolled back, so zero means the ERP was
        // not called at all, not merely that nothing was kept.
        QCOMPARE(chamadasErp(), 0);
        QCOMPARE(documentos.size(), 0);
    }

    // A step of the reopening fails (another station holds an order of the load): nothing is
    // written, no partner was told anything, and the server's refusal reaches the operator
    // worded by the error window.
    void estornoFalhaLocalNaoAvisaParceiros() {
        const auto erp = comErp();
        // The guards are undone in reverse order: the other station lets go first, then the wait
        // limit is lifted, then the ERP is removed.
        const auto espera = esperaCurta();
        OutraEstacao outra(*banco);
        // Order 3111 belongs to load 311, whose own row stays free. The reopening therefore gets
        // past the check for a busy load and fails later, on its local steps.
        outra.segura(QStringLiteral("vorta_ven.pedido"), QStringLiteral("sequencial_pedido"), 3111);
        InteracaoRoteirizada roteiro;
        roteiro.respostas = {true, true};
        auto l = abrirLista();
        FechamentoRomaneio(*l, janelas(kAprovador, *l, QString(), QVariant(311)))
            .EstornaFechamento();
        // Zero calls and zero documents show the order that must be kept: all local writes come
        // before the first partner, since a rollback cannot take back what a partner has already
        // been told.
        QCOMPARE(chamadasErp(), 0);
        QCOMPARE(documentos.size(), 0);
        QCOMPARE(
            texto(QStringLiteral(
                "select numero_lacre from vorta_ven.romaneio where sequencial_romaneio = 311")),
            QStringLiteral("L-311"));
        QCOMPARE(numero(QStringLiteral(
                     "select peso_bruto from vorta_pec.pesagem where id_pesagem = 3110")),
                 14000);
        QVERIFY(valor(QStringLiteral("select data_desfazer_termino from vorta_ven.romaneio_log "
                                     "where sequencial_romaneio = 311"))
                    .isNull());
        QVERIFY(roteiro.janelas.contains(QStringLiteral("Mensagem")));
        QCOMPARE(textoJanelaErro(),
                 QStringLiteral("O registro está sendo alterado por outro usuário. Aguarde "
                                "alguns instantes e tente novamente."));
        // The error window is the only thing shown; no plain message repeats the failure.
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    // The webhook's document is built only when the resource is enabled as the send sees it (a
    // service with an empty address is off), and a document that cannot be built is a failure
    // to talk to the service.
    void documentoSoComWebhookHabilitado_data() {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<int>("romaneio");
        QTest::addColumn<bool>("urlVazia");
        QTest::addColumn<bool>("concluido");
        QTest::addColumn<QString>("mensagem");  // its start
        // Load 314 has an order without items, so its document cannot be built. Success with an
        // empty address shows that building it was not even tried.
        QTest::newRow("estorno, serviço sem endereço") << "estorno" << 314 << true << true << "";
        // The same load with the address present: the attempt to build the document fails, and the
        // reopening is refused with the communication message.
        QTest::newRow("estorno, documento incompleto")
            << "estorno" << 314 << false << false << "Erro ao comunicar com o WebHooks \r";
        QTest::newRow("fechamento, serviço sem endereço")
            << "fechamento" << 240 << true << true << "";
    }
    void documentoSoComWebhookHabilitado() {
        QFETCH(QString, acao);
        QFETCH(int, romaneio);
        QFETCH(bool, urlVazia);
        QFETCH(bool, concluido);
        QFETCH(QString, mensagem);
        const auto erp = comErp();
        if (urlVazia)
            banco->admin(QStringLiteral(
                "update vorta_mat.integracao_api set url = '' where id_integracao_api = 1"));
        // Puts the service's address back after each row, including rows that did not clear it,
        // because the later cases need the webhook switched on.
        const auto volta = qScopeGuard([&] {
            banco->admin(QStringLiteral("update vorta_mat.integracao_api set url = ? where "
                                        "id_integracao_api = 1"),
                         {servidor.url()});
        });
        // The first reopening row clears the seal of 314. Setting it again lets every row start
        // from a closed load, whatever ran before.
        if (acao == QLatin1String("estorno"))
            exec(
                QStringLiteral("update vorta_ven.romaneio set numero_lacre = 'L-314' where "
                               "sequencial_romaneio = 314"));
        InteracaoRoteirizada roteiro;
        // One answer is enough, as load 314 has no weighing to ask about.
        roteiro.respostas = {true};
        auto l = abrirLista();
        if (acao == QLatin1String("estorno")) {
            FechamentoRomaneio(*l, janelas(kAprovador, *l, QString(), QVariant(romaneio)))
                .EstornaFechamento();
            // The seal is gone exactly when the reopening went through, so its absence is compared
            // directly with the expected outcome.
            QCOMPARE(valor(QStringLiteral("select numero_lacre from vorta_ven.romaneio where "
                                          "sequencial_romaneio = :R"),
                           {{QStringLiteral("R"), romaneio}})
                         .isNull(),
                     concluido);
        } else {
            QVERIFY(irPara(*l, romaneio));
            FechamentoRomaneio(*l, janelas(kAprovador, *l, QStringLiteral("L-240"))).Fecha();
            // The closing tells the ERP about the load and then about its reclassification, in
            // that order, even while the webhook is off.
            QCOMPARE(chamadasErpGravadas(), (QStringList{"240 I", "240 I EX"}));
            // A completed closing leaves the pending flag off; a closing that stops after the
            // header keeps it on, so the load can be found and finished.
            QCOMPARE(valor(QStringLiteral("select fechamento_pendente from vorta_ven.romaneio "
                                          "where sequencial_romaneio = :R"),
                           {{QStringLiteral("R"), romaneio}})
                         .toBool(),
                     !concluido);
        }
        // Zero in every row: with no address nothing is sent, and with an incomplete document the
        // failure comes before the request.
        QCOMPARE(documentos.size(), 0);
        if (mensagem.isEmpty())
            QVERIFY2(roteiro.textos().isEmpty(), qPrintable(roteiro.textos().join('|')));
        else
            QVERIFY2(roteiro.textos().size() == 1 && roteiro.textos().first().startsWith(mensagem),
                     qPrintable(roteiro.textos().join('|')));
    }

    // A partner refuses the reopening after another took it: the one that took it is told the
    // load is closed again, the load stays closed; a compensation refused in its turn is logged
    // as pending and shown.
    void estornoRecusadoCompensa_data() {
        QTest::addColumn<bool>("servicoRecusa");
        QTest::addColumn<QStringList>("erpRecusa");  // "RESOURCE operation"
        QTest::addColumn<int>("chamadas");
        QTest::addColumn<QStringList>("gravadas");
        QTest::addColumn<int>("enviados");
        QTest::addColumn<int>("logPendente");
        // Four calls: two "D" for load and reclassification, then, after the service refuses, two
        // "I" to compensate. The "D" records vanish with the rollback, so the two "I" remain, and
        // the service saw one document.
        QTest::newRow("serviço recusa")
            << true << QStringList{} << 4 << QStringList{"312 I", "312 I EX"} << 1 << 0;
        // The first "D" is accepted and the second refused, and a single "I" takes back the
        // accepted one, which makes three calls. The service got no document because its turn
        // comes after both ERP resources.
        QTest::newRow("reclassificação recusa")
            << false << QStringList{"RECLASSIFICACAO D"} << 3 << QStringList{"312 I"} << 0 << 0;
        // As in the first row, four calls are made, but the "I" for the load is refused in its
        // turn. Only the reclassification's "I" is kept, and the refused one leaves one pending
        // log entry. One failed compensation does not stop the other.
        QTest::newRow("compensação recusada")
            << true << QStringList{"ROMANEIOEXPEDICAO I"} << 4 << QStringList{"312 I EX"} << 1 << 1;
    }
    void estornoRecusadoCompensa() {
        QFETCH(bool, servicoRecusa);
        QFETCH(QStringList, erpRecusa);
        QFETCH(int, chamadas);
        QFETCH(QStringList, gravadas);
        QFETCH(int, enviados);
        QFETCH(int, logPendente);
        const auto erp = comErp();
        // Each entry is split at the space: "RECLASSIFICACAO D" becomes the resource
        // RECLASSIFICACAO and the operation D.
        for (const QString& r : erpRecusa)
            banco->admin(QStringLiteral("insert into public.erp_recusa values (?, ?)"),
                         {r.section(' ', 0, 0), r.section(' ', 1, 1)});
        servicoAceita = !servicoRecusa;
        RoteiroQueAnota roteiro;
        roteiro.respostas = {true};
        // Starts at a count that cannot occur, so the comparison below fails if no box was shown.
        qlonglong chamadasAoMostrar = -1;
        roteiro.aoMostrar = [&] { chamadasAoMostrar = chamadasErp(); };
        auto l = abrirLista();
        FechamentoRomaneio(*l, janelas(kAprovador, *l, QString(), QVariant(312)))
            .EstornaFechamento();
        // The compensations went before the operator was shown anything.
        QCOMPARE(chamadasAoMostrar, chamadas);
        // The same number as when the box appeared: nothing further was sent to the ERP after the
        // operator was told.
        QCOMPARE(chamadasErp(), chamadas);
        QCOMPARE(chamadasErpGravadas(), gravadas);
        QCOMPARE(documentos.size(), enviados);
        QCOMPARE(
            texto(QStringLiteral(
                "select numero_lacre from vorta_ven.romaneio where sequencial_romaneio = 312")),
            QStringLiteral("L-312"));
        // The pending entry is written under the load's resource, 20, as an inclusion still to be
        // resolved. It must outlive the rollback of the reopening, or the ERP would stay out of
        // step with no trace of it.
        QCOMPARE(numero(QStringLiteral("select count(*) from vorta_mat.integracao_log where "
                                       "id_integracao_recurso = 20 and chave = '312' and "
                                       "identificador = 'INCLUSÃO' and resolve_integracao = 1")),
                 logPendente);
        if (logPendente)
            QVERIFY2(roteiro.textos().last().contains(QStringLiteral("ERP recusou I")),
                     qPrintable(roteiro.textos().join('|')));
        // Removes the entry so that each data row counts from zero, whatever the order of the
        // rows.
        banco->admin(QStringLiteral("delete from vorta_mat.integracao_log where chave = '312'"));
    }

    // The closing stops after the header was saved (another station holds an order of the
    // load): the sealed load stays in the list, and closing it again completes it, each step
    // once.
    void fechamentoInterrompidoSeCompleta() {
        const auto erp = comErp();
        {
            const auto espera = esperaCurta();
            OutraEstacao outra(*banco);
            // Order 2101 is held, but not the row of load 210, so the header can be saved and the
            // closing stops at the step that touches the orders.
            outra.segura(QStringLiteral("vorta_ven.pedido"), QStringLiteral("sequencial_pedido"),
                         2101);
            InteracaoRoteirizada roteiro;
            auto l = abrirLista();
            QVERIFY(irPara(*l, 210));
            FechamentoRomaneio(*l, janelas(kAprovador, *l, QStringLiteral("L-210"))).Fecha();
            QCOMPARE(documentos.size(), 1);  // the header was saved and reported
            QVERIFY(roteiro.janelas.contains(QStringLiteral("Mensagem")));
            QCOMPARE(textoJanelaErro(),
                     QStringLiteral("O registro está sendo alterado por outro usuário. Aguarde "
                                    "alguns instantes e tente novamente."));
            // The ERP had not been called when the closing stopped, so there is nothing to
            // compensate; the second run makes its calls for the first time.
            QCOMPARE(chamadasErp(), 0);
        }
        QVERIFY(valor(QStringLiteral("select data_termino from vorta_ven.romaneio_log where "
                                     "sequencial_romaneio = 210"))
                    .isNull());
        // The block above has ended by now, so the order is free and the wait limit is back to
        // normal.
        InteracaoRoteirizada roteiro;
        auto l = abrirLista();
        QVERIFY(irPara(*l, 210));
        // Run again; the operator leaves the header as it was saved.
        FechamentoRomaneio(*l, janelas(kAprovador, *l)).Fecha();
        QVERIFY2(roteiro.textos().isEmpty(), qPrintable(roteiro.textos().join('|')));
        // Two calls were made and the next line finds two recorded, so none was refused, undone or
        // repeated.
        QCOMPARE(chamadasErp(), 2);
        QCOMPARE(chamadasErpGravadas(), (QStringList{"210 I", "210 I EX"}));
        // documentos is not emptied between the two runs of one slot, so 1 is still the document
        // of the first run. A header left as it was is not reported again.
        QCOMPARE(documentos.size(), 1);
        QVERIFY(!valor(QStringLiteral("select data_termino from vorta_ven.romaneio_log where "
                                      "sequencial_romaneio = 210"))
                     .isNull());
        // Complete: it leaves the list.
        QVERIFY(!irPara(*abrirLista(), 210));
    }

    // Another station gave the load a weighing after this one read it: the header's save does
    // not put the weighing it read back, nor report its weights.
    void cabecalhoNaoDesfazOutraEstacao() {
        InteracaoRoteirizada roteiro;
        auto l = abrirLista();
        QVERIFY(irPara(*l, 220));
        // The change goes in after the list was read and stands for the other station's work: the
        // list still holds weighing 5001 while the row has 5002.
        exec(QStringLiteral(
            "update vorta_ven.romaneio set id_pesagem = 5002 where sequencial_romaneio = 220"));
        // The window would write back the whole row it read, so saving just the seal would also
        // restore 5001. The save has to be refused as a whole.
        QVERIFY(!salvarCabecalho(*l, QStringLiteral("L-220")));
        QCOMPARE(numero(QStringLiteral(
                     "select id_pesagem from vorta_ven.romaneio where sequencial_romaneio = 220")),
                 5002);
        QVERIFY(valor(QStringLiteral("select numero_lacre from vorta_ven.romaneio where "
                                     "sequencial_romaneio = 220"))
                    .isNull());
        // The conflict is found before the report is sent, so the service does not receive weights
        // from the outdated weighing.
        QCOMPARE(documentos.size(), 0);
        QCOMPARE(textoJanelaErro(),
                 QStringLiteral("O registro não foi gravado: ele foi alterado ou excluído por "
                                "outro usuário."));
    }

    // Another station is closing or reopening the load (its row held while its webhook call
    // hangs): this one is told so within a few seconds, and nothing is written or sent.
    void romaneioOcupadoEmOutraEstacao_data() {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<int>("romaneio");
        // The three rows use different loads, so an unexpected change in one cannot hide behind
        // the others.
        QTest::newRow("gravação do cabeçalho") << "cabecalho" << 230;
        QTest::newRow("fechamento") << "fechamento" << 231;
        QTest::newRow("estorno") << "estorno" << 313;
    }
    void romaneioOcupadoEmOutraEstacao() {
        QFETCH(QString, acao);
        QFETCH(int, romaneio);
        const auto erp = comErp();
        // A wait longer than this shows as a failure instead of a hang.
        exec(QStringLiteral("select set_config('statement_timeout', '20s', false)"));
        // The limit holds for the session, like the one in esperaCurta(), and a value of 0 removes
        // it.
        const auto volta = qScopeGuard(
            [] { exec(QStringLiteral("select set_config('statement_timeout', '0', false)")); });
        OutraEstacao outra(*banco);
        // esperaCurta() is not used here, because the wait limit being tested is the module's own.
        // The load's row is what is held, so the check for a busy load is the step that meets the
        // lock.
        outra.segura(QStringLiteral("vorta_ven.romaneio"), QStringLiteral("sequencial_romaneio"),
                     romaneio);
        InteracaoRoteirizada roteiro;
        roteiro.respostas = {true};
        auto l = abrirLista();
        const QString ocupado = QStringLiteral(
                                    "O Romaneio %1 está sendo fechado ou estornado em "
                                    "outra estação. Tente novamente.")
                                    .arg(romaneio);
        QElapsedTimer relogio;
        relogio.start();
        if (acao == QLatin1String("estorno")) {
            FechamentoRomaneio(*l, janelas(kAprovador, *l, QString(), QVariant(romaneio)))
                .EstornaFechamento();
            QCOMPARE(roteiro.textos(), QStringList{ocupado});
        } else {
            QVERIFY(irPara(*l, romaneio));
            if (acao == QLatin1String("cabecalho")) {
                QVERIFY(!salvarCabecalho(*l, QStringLiteral("L-OCUPADO")));
                // The header window reports the busy load through the error window, whereas the
                // closing and the reopening show it as an ordinary message; hence the different
                // checks for one text.
                QCOMPARE(textoJanelaErro(), ocupado);
            } else {
                // No seal is passed, so the header stub does nothing and the message can come only
                // from the closing itself.
                FechamentoRomaneio(*l, janelas(kAprovador, *l)).Fecha();
                QCOMPARE(roteiro.textos(), QStringList{ocupado});
            }
        }
        // Ten seconds is half the server's limit of 20, so a wait ended by that limit instead of
        // by the module's own would fail here.
        QVERIFY2(relogio.elapsed() < 10000, qPrintable(QString::number(relogio.elapsed())));
        QCOMPARE(chamadasErp(), 0);
        QCOMPARE(documentos.size(), 0);
    }

    // A database error of the ending reaches the error window, which words it.
    void encerramentoComErroDoBanco() {
        const auto espera = esperaCurta();
        OutraEstacao outra(*banco);
        outra.segura(QStringLiteral("vorta_ven.romaneio"), QStringLiteral("sequencial_romaneio"),
                     410);
        InteracaoRoteirizada roteiro;
        roteiro.respostas = {true};
        auto l = abrirLista();
        QVERIFY(irPara(*l, 410));
        // The result is Executado even though the database refused the work: it tells that the
        // action was confirmed and run, not that it succeeded. The failure shows in the error
        // window and in the unchanged item.
        QCOMPARE(EncerramentoRomaneio(*l).Executa({l->Q_Romaneio().linhaAtual()}),
                 EncerramentoRomaneio::Resultado::Executado);
        QVERIFY(roteiro.janelas.contains(QStringLiteral("Mensagem")));
        QCOMPARE(textoJanelaErro(),
                 QStringLiteral("O registro está sendo alterado por outro usuário. Aguarde "
                                "alguns instantes e tente novamente."));
        QVERIFY(roteiro.mensagens.isEmpty());
        QCOMPARE(numero(QStringLiteral(
                     "select expedido from vorta_ven.item_pedido where sequencial_item_pedido = "
                     "41011")),
                 0);
    }

    // Ending acts on exactly the selected loads, in list order; undoing likewise.
    void encerramentoDosSelecionados() {
        InteracaoRoteirizada roteiro;
        roteiro.respostas = {true};
        auto l = abrirLista();
        QList<int> linhas;
        for (const qlonglong r : {403, 401}) {
            QVERIFY(irPara(*l, r));
            // The ending takes row positions of the list, not load numbers, so each load is
            // located first and its position kept.
            linhas << l->Q_Romaneio().linhaAtual();
        }
        // The current row decides whether the action ends or undoes, and the selection decides
        // which loads it touches. Load 401 is still open here, so the action ends.
        QVERIFY(irPara(*l, 401));
        QCOMPARE(EncerramentoRomaneio(*l).Executa(linhas),
                 EncerramentoRomaneio::Resultado::Executado);
        QCOMPARE(roteiro.perguntas,
                 QStringList{QStringLiteral("Confirma Encerramento do(s) Romaneio(s) "
                                            "selecionado(s)?")});
        // The confirmation is expected in its OK/Cancel form, so every question asked has to be in
        // that list as well.
        QCOMPARE(roteiro.perguntasOkCancela, roteiro.perguntas);
        // Counts the items of a load not yet shipped. Each of these loads has one item, so 1 means
        // open and 0 means ended.
        auto pendentes = [](int romaneio) {
            return numero(QStringLiteral("select count(*) from vorta_ven.item_pedido i join "
                                         "vorta_ven.pedido p using (sequencial_pedido) where "
                                         "p.sequencial_romaneio = :R and i.expedido = 0"),
                          {{QStringLiteral("R"), romaneio}});
        };
        QCOMPARE(pendentes(401), 0);
        // Load 402 was left out of the selection and keeps its open item, which shows that the
        // ending does not spread to the rest of the list.
        QCOMPARE(pendentes(402), 1);
        QCOMPARE(pendentes(403), 0);

        // The current row (401) is now ended: the button undoes, for the selected loads.
        InteracaoRoteirizada desfaz;
        desfaz.respostas = {true};
        QVERIFY(irPara(*l, 401));
        QVERIFY(l->EstadoDosBotoes().desfazerEncerramento);
        // The same row positions are used again. This holds while the list keeps both loads, in
        // the same order, after they were ended; a narrower filter would break it.
        QCOMPARE(EncerramentoRomaneio(*l).Executa(linhas),
                 EncerramentoRomaneio::Resultado::Executado);
        QCOMPARE(desfaz.perguntasOkCancela,
                 QStringList{QStringLiteral("Confirma a ação Desfazer Encerramento do(s) "
                                            "Romaneio(s) selecionado(s)?")});
        QCOMPARE(pendentes(401), 1);
        QCOMPARE(pendentes(403), 1);

        // A fresh script shows that an empty selection is answered with a message and no earlier
        // texts are mixed in.
        InteracaoRoteirizada semSelecao;
        QCOMPARE(EncerramentoRomaneio(*l).Executa({}), EncerramentoRomaneio::Resultado::SemSelecao);
        QCOMPARE(
            semSelecao.textos(),
            QStringList{QStringLiteral("ATENÇÃO: É necessário selecionar o(s) romaneio(s) !")});
    }

    void encerramentoSemPermissao() {
        // Writes the flag of the user who is logged in, so that the action has to look the
        // permission up in the database.
        const auto permissao = [this](int valor) {
            banco->admin(QStringLiteral("update vorta_rh.funcionario set "
                                        "permite_encerrar_romaneio_exp = ? where username = ?"),
                         {valor, QString::fromLatin1(BancoTeste::kUsuario)});
        };
        permissao(0);
        // The permission is restored even when a check fails midway, because Qt Test leaves the
        // slot by an early return.
        const auto volta = qScopeGuard([&] { permissao(1); });
        InteracaoRoteirizada roteiro;
        auto l = abrirLista();
        QVERIFY(irPara(*l, 402));
        // Load 402 is still open from the case before, so the missing permission is what stops the
        // ending.
        QCOMPARE(EncerramentoRomaneio(*l).Executa({l->Q_Romaneio().linhaAtual()}),
                 EncerramentoRomaneio::Resultado::NadaFeito);
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O usuário (") +
                             QString::fromLatin1(BancoTeste::kUsuario) +
                             QStringLiteral(") não possui permissão para esta operação. Por "
                                            "favor verifique.")});
    }

    // Release above capacity: a sub-load counts its master's release; a new release needs the
    // password, the verified user's permission and a confirmed reason, and queues the notice.
    void liberacaoCargaMaxima() {
        // The last insert releases master 501, not its sub-load 502. Load 502 points to 501 as its
        // master, which is how it can count as released without a row of its own.
        banco->admin(QStringLiteral(
            "insert into vorta.auto_texto (id_auto_texto, assunto, mensagem) values (7, "
            "'Divergência de carga', 'Placa <placa_veiculo>: <MOTIVO_LIBERACAO> (<TARA_VEICULO> "
            "kg)');"
            "update vorta_ven.parametros set id_auto_texto_exped_logistica = 7, "
            "email_dest_exped_logistica = 'logistica@frigorifico.test';"
            "insert into vorta.processo_notificacao (id_processo_notificacao, descricao, "
            "remetente_default) values (5, 'Divergência de carga', "
            "'expedicao@frigorifico.test');"
            "insert into vorta_ven.log_permissao_carga_exp (id_pesagem, sequencial_romaneio, "
            "usuario, motivo_liberacao) values (5001, 501, 'X', 'liberada antes')"));
        // Counts the password prompts, to show that a load already released is let through without
        // asking.
        int senhas = 0;
        LiberacaoCarga::Janelas j;
        // Starts empty, as when the operator cancels the password, and is changed between the
        // calls below. The lambdas read it by reference.
        std::optional<QString> verificado;
        j.verificaSenha = [&] {
            ++senhas;
            return verificado;
        };
        QString motivo;
        j.justificativa =
            [&](double romaneio,
                const LiberacaoCarga::Registro& r) -> std::optional<LiberacaoCarga::Justificativa> {
            // An empty reason stands for an operator who closes the window without confirming.
            if (motivo.isEmpty()) return std::nullopt;
            // The real window is filled in and confirmed, so the reason passes through its own
            // handling before it is returned.
            TF_ExpedicaoNovoJustificativaLiberacaoCarga d;
            d.Abrir(romaneio,
                    {r.idLogPermissaoCargaExp, r.descricaoRomaneio, r.usuario, r.dataLiberacao});
            d.mmMotivo->setPlainText(motivo);
            d.Confirmar();
            // The weighing figures are fixed values, the last being the difference 20000 - 21000 =
            // -1000, a load above capacity. The 9000 comes back as the vehicle's tare in the
            // notice.
            return LiberacaoCarga::Justificativa{
                d.Motivo(), QStringLiteral("ABC1D23"), 9000, 20000, 21000, -1000};
        };
        InteracaoRoteirizada roteiro;
        QVERIFY(LiberacaoCarga(j).Libera(502));  // its master's release
        QCOMPARE(senhas, 0);

        QVERIFY(!LiberacaoCarga(j).Libera(503));  // no password
        verificado = QStringLiteral("SEMNOTA");
        // The password was accepted but employee 91 lacks the release flag, so knowing a valid
        // login is not enough.
        QVERIFY(!LiberacaoCarga(j).Libera(503));
        QCOMPARE(roteiro.textos().last(),
                 QStringLiteral("ATENÇÃO! O Usuário SEMNOTA não possui permissão para Liberação "
                                "de Carga Máxima na Expedição. Por favor verifique."));
        verificado = kAprovador;
        QVERIFY(!LiberacaoCarga(j).Libera(503));  // the reason was not confirmed
        // Three attempts have failed by now, for three different reasons, and none of them left a
        // release behind.
        QCOMPARE(numero(QStringLiteral("select count(*) from vorta_ven.log_permissao_carga_exp "
                                       "where sequencial_romaneio = 503")),
                 0);
        motivo = QStringLiteral("Carga de exportação com prazo de embarque");
        QVERIFY(LiberacaoCarga(j).Libera(503));
        // The release is recorded under the verified user rather than the one logged in at the
        // station, together with weighing 3001 taken from the load.
        QCOMPARE(texto(QStringLiteral("select usuario || '|' || id_pesagem || '|' || "
                                      "motivo_liberacao from vorta_ven.log_permissao_carga_exp "
                                      "where sequencial_romaneio = 503")),
                 QStringLiteral("APROVADOR|3001|") + motivo);
        QVERIFY(LiberacaoCarga::PossuiLiberacao(503));
        // The notice comes from the template: the plate, the reason and the tare replace its three
        // markers, and sender and recipient come from the settings written at the start. The tare
        // is formatted through QLocale in the expected text too, so the comparison holds under any
        // decimal separator.
        QCOMPARE(texto(QStringLiteral("select remetente || '|' || destinatario || '|' || "
                                      "chave || '|' || mensagem from vorta.notificacao "
                                      "where chave = '503'")),
                 QStringLiteral("expedicao@frigorifico.test|logistica@frigorifico.test|503|"
                                "Placa ABC1D23: ") +
                     motivo + QStringLiteral(" (") + QLocale().toString(9000.0, 'f', 2) +
                     QStringLiteral(" kg)"));
    }
};

// The cases show real windows, so they need the widget application that this macro creates. The
// moc include below is required because the Q_OBJECT class is declared in a source file and not in
// a header.
QTEST_MAIN(TstFechamento)
#include "tst_fechamento.moc"
