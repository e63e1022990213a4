// The shipment detail session against a real server: start-up, orders and items, the item a box
// goes to, the mode switch, colours and hot keys of the window.

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "base/U_VORTA.h"
#include "base/janelas/VerificacaoUsuario.h"
#include "db/Query.h"
#include "detail/SessaoDetalhe.h"
#include "detail/janelas/TF_ExpedicaoNovoDetalhe.h"
#include "loads/janelas/MensagemExpedicao.h"
#include "modulo/Modulo.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"
#include "support/ContextoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;
using db::kDataBase;

namespace {

// Reads one column as text, row by row by index, so a test can compare the order and the number of
// rows in one step. An empty data set gives an empty list.
QStringList coluna(const DataSetEdicao* d, const QString& nome) {
    QStringList r;
    // The position is looked up once by exact name; a name the query does not return gives -1, not
    // a column.
    const int c = d->colunas().indexOf(nome);
    for (int i = 0; i < d->quantidade(); ++i) r << d->valor(i, c).toString();
    return r;
}

}  // namespace

// One database, seeded once in initTestCase, serves every slot, and the slots run in the order
// declared. init() resets only the settings, the context and the employee, so a test that changes
// seeded rows others rely on has to put them back itself, as categoriaSemEmpresaDoCliente and
// composicaoDoProduto do.
class TstDetalhe : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    // Every session opened here works on this one context, so a test changes it before calling
    // abrir().
    ContextoTeste contexto;  // the station's scale row read from the database

    // Sets the column in every row, as there is no where clause. The column name is pasted into
    // the SQL, so pass only literal names.
    void config(const QString& coluna, int v) {
        banco->admin(QStringLiteral("update vorta.config_vorta set %1 = %2").arg(coluna).arg(v));
    }
    // Empty flags mean a user with no employee row; otherwise the text is a "column=value" setting
    // such as "permite_estorno_expedicao=1". The leading :: is needed because this member hides
    // the support function of the same name.
    void funcionario(const QString& flags) {
        if (flags.isEmpty())
            semFuncionario(*banco);
        else
            ::funcionario(*banco, flags);
    }
    // Each call builds a new session, so one test can hold two side by side, as
    // capacidadeDoVeiculo does.
    std::unique_ptr<SessaoDetalhe> abrir() { return abrirSessao(contexto); }
    // Positions the session on the order with that key.
    static void pedido(SessaoDetalhe& s, double seq) {
        // QFAIL records the failure and returns from this helper only; the calling slot carries on
        // with its next line.
        if (!selecionarPedido(s, seq)) QFAIL("order not listed");
    }

private slots:
    // Runs once. The module is prepared on the new database before the rows of detalhe.sql are
    // loaded, and the scale source set here is the one context setting that init() leaves alone.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        banco = new BancoTeste;
        banco->prepararModulo();
        banco->semear(QStringLiteral("detalhe.sql"));
        contexto.balanca = ContextoTeste::Balanca::Banco;
    }
    // The module was prepared through banco, so it is shut down first and the database object is
    // deleted last.
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }
    // Runs before every slot and before every data row, so rows of one table do not inherit each
    // other's settings. The baseline is load 100, stock version 1, ascending orders, no line
    // filter and an employee who may ship manually but not type codes. The whole map is replaced,
    // which also drops keys a previous test added.
    void init() {
        contexto.romaneioAtual = 100;
        contexto.configuracoes = {{QStringLiteral("versao_controle_estoque"), 1}};
        config(QStringLiteral("ordem_carregamento_romaneio"), 0);
        config(QStringLiteral("filtra_tipo_embarque_expedicao"), 0);
        funcionario(QStringLiteral("permite_expedicao_manual=1"));
    }

    void ordemDosPedidos_data() {
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QStringList>("pedidos");
        QTest::newRow("0 ascending") << 0 << QStringList{"P1000", "P1001", "P1002"};
        QTest::newRow("1 descending") << 1 << QStringList{"P1002", "P1001", "P1000"};
    }
    // The setting is written before abrir() because the sort clause belongs to the text of the
    // orders query, which is put together when the session opens.
    void ordemDosPedidos() {
        QFETCH(int, ordem);
        QFETCH(QStringList, pedidos);
        config(QStringLiteral("ordem_carregamento_romaneio"), ordem);
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        // Comparing the full list also proves that load 100 has exactly these three orders.
        QCOMPARE(coluna(s->Q_Pedidos(), QStringLiteral("numero_pedido")), pedidos);
        // The items of the first order listed are open, open ones before closed ones.
        QCOMPARE(s->item(QStringLiteral("sequencial_pedido")).toString(),
                 s->pedido(QStringLiteral("sequencial_pedido")).toString());
    }

    // The row order checked first is the base for the row numbers used here and in later tests:
    // for order 1000, row 0 is item 2002, row 1 is 2004, row 3 is 2001 and row 4 is 2003.
    void itensETotais() {
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        pedido(*s, 1000);
        // Ordered by shipped flag, description, unit: the closed Picanha comes last.
        QCOMPARE(coluna(s->Q_Itens(), QStringLiteral("sequencial_item_pedido")),
                 (QStringList{"2002", "2004", "2005", "2001", "2003"}));
        // Cells of a given row are read by column index, so the name is resolved first; row 3 is
        // item 2001, the open Picanha.
        const int i = s->Q_Itens()->colunas().indexOf(QStringLiteral("restante"));
        QCOMPARE(s->Q_Itens()->valor(3, i).toDouble(), 80.0);  // 100 kg ordered, 20 kg shipped
        // Load totals: four bookings of 20 kg; gross adds the 0.5 kg box of each.
        QCOMPARE(s->Q_Totalizacao_Romaneio()->valor(QStringLiteral("quantidade_etiqueta")).toInt(),
                 4);
        // Net weight is 4 x 20 = 80 kg. The totals cover the whole load and not just the selected
        // order.
        QCOMPARE(s->Q_Totalizacao_Romaneio()
                     ->valor(QStringLiteral("peso_liquido_total_romaneio"))
                     .toDouble(),
                 80.0);
        // Gross weight is 80 + 4 x 0.5 = 82 kg.
        QCOMPARE(s->Q_Totalizacao_Romaneio()
                     ->valor(QStringLiteral("peso_bruto_total_romaneio"))
                     .toDouble(),
                 82.0);
        QCOMPARE(s->Q_Totalizacao_Romaneio()
                     ->valor(QStringLiteral("quantidade_total_romaneio"))
                     .toDouble(),
                 4.0);
        // A composition item shows its components.
        s->SelecionaItem(1);
        // Row 1 is item 2004, the kit, so selecting it has to open and show the composition list.
        QVERIFY(s->tela().carga.composicaoVisivel);
        QCOMPARE(coluna(s->Q_Composicao(), QStringLiteral("codigo_produto")),
                 (QStringList{"111", "112"}));
        // With a composition selected, the product shown beside the code field is its first
        // component, 111.
        QCOMPARE(s->tela().codigo.produtoCodigo, QStringLiteral("111"));
    }

    void filtroPorLocalDeEmbarque_data() {
        QTest::addColumn<int>("filtra");
        QTest::addColumn<bool>("balanca");
        QTest::addColumn<int>("versao");
        QTest::addColumn<QStringList>("itens");
        QTest::newRow("reader: line 1 or none") << 1 << false << 1 << QStringList{"2012"};
        QTest::newRow("scale: line 2") << 1 << true << 1 << QStringList{"2011"};
        QTest::newRow("stock version 2: all") << 1 << false << 2 << QStringList{"2012", "2011"};
        QTest::newRow("filter off") << 0 << true << 1 << QStringList{"2012", "2011"};
    }
    // The setting and the stock version go in before the session opens, while the scale or reader
    // mode is changed on the open session. Selecting order 1001 afterwards reads its items under
    // the new mode.
    void filtroPorLocalDeEmbarque() {
        QFETCH(int, filtra);
        QFETCH(bool, balanca);
        QFETCH(int, versao);
        QFETCH(QStringList, itens);
        config(QStringLiteral("filtra_tipo_embarque_expedicao"), filtra);
        contexto.configuracoes[QStringLiteral("versao_controle_estoque")] = versao;
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        // The choices are copied, changed in one field and handed back, so the operator's other
        // choices stay as the session set them.
        EscolhasOperador escolhas = s->escolhas();
        escolhas.modoBalanca = balanca;
        s->defineEscolhas(escolhas);
        pedido(*s, 1001);
        QCOMPARE(coluna(s->Q_Itens(), QStringLiteral("sequencial_item_pedido")), itens);
    }

    // Each row gives the item selected before the reading and the item that must be current after
    // it. With box 5101 the product stands on items 2001 (open) and 2003 (closed), and the move
    // goes from 2002 to 2001. Unknown and already shipped boxes neither move the selection nor
    // raise a message at this step; only a product foreign to the order is an error.
    void setaItemPedido_data() {
        QTest::addColumn<int>("itemInicial");  // row of Q_Itens of order 1000
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("itemFinal");
        QTest::addColumn<bool>("erro");
        // Maminha is both a component of the kit and an item of its own: the kit keeps it.
        QTest::newRow("component of the current composition") << 1 << "5112"
                                                              << "2004" << false;
        QTest::newRow("replacement of a component") << 1 << "5130"
                                                    << "2004" << false;
        QTest::newRow("product twice: the open item") << 0 << "5101"
                                                      << "2001" << false;
        QTest::newRow("unit item") << 0 << "5102"
                                   << "2002" << false;
        QTest::newRow("already shipped box") << 0 << "5199"
                                             << "2002" << false;
        QTest::newRow("unknown box") << 0 << "0000"
                                     << "2002" << false;
        QTest::newRow("not in the order") << 0 << "5120"
                                          << "2002" << true;
    }
    // SetaItemPedido returns true when the reading may go on and false when it must stop. On the
    // error path the selection stays where it was.
    void setaItemPedido() {
        QFETCH(int, itemInicial);
        QFETCH(QString, caixa);
        QFETCH(QString, itemFinal);
        QFETCH(bool, erro);
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        pedido(*s, 1000);
        s->SelecionaItem(itemInicial);
        // The blanks around the code check that it is trimmed: the box must still be found, and
        // the error context further down must hold the bare number.
        s->CodBarra = QStringLiteral(" ") + caixa + QStringLiteral(" ");
        const bool segue = s->SetaItemPedido();
        QCOMPARE(s->item(QStringLiteral("sequencial_item_pedido")).toString(), itemFinal);
        QCOMPARE(!segue, erro);
        if (erro) {
            QCOMPARE(roteiro.mensagens.size(), 1);
            QCOMPARE(roteiro.mensagens.first().texto,
                     QStringLiteral("O produto 120 - Alcatra não Pertence a este Pedido"));
            QCOMPARE(roteiro.mensagens.first().tamanhoFonte, 19);
            // Besides the text, the refusal leaves the box number and format in the shared message
            // context, so both are checked along with it.
            QCOMPARE(contextoMensagem().codigo, caixa);
            QCOMPARE(contextoMensagem().formato, QStringLiteral("0"));
        } else {
            QVERIFY(roteiro.mensagens.isEmpty());
        }
    }

    // Red for a blocked order overrides the progress colours in both grids: the order's own row
    // and each of its items.
    void pedidoBloqueadoPintaTudoDeVermelho() {
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        pedido(*s, 1002);
        // Without this count the loop below would pass on an empty item list.
        QCOMPARE(s->Q_Itens()->quantidade(), 2);
        for (int i = 0; i < s->Q_Itens()->quantidade(); ++i)
            QCOMPARE(s->corItem(i), CorLinha::Vermelha);
        QCOMPARE(s->corPedido(s->Q_Pedidos()->linhaAtual()), CorLinha::Vermelha);
        // The other orders keep the progress colours: 1000 has bookings, 1001 none.
        pedido(*s, 1000);
        // Rows 0 and 1 are P1000 and P1001 because init() set ascending order. Order colours can
        // be asked for any row, whereas item colours refer to the order now selected, hence the
        // selection of 1000 just before.
        QCOMPARE(s->corPedido(0), CorLinha::Azul);
        QCOMPARE(s->corPedido(1), CorLinha::Preta);
        QCOMPARE(s->corItem(4), CorLinha::Verde);  // the closed Picanha
        QCOMPARE(s->corItem(3), CorLinha::Azul);   // the open Picanha with a booking
        QCOMPARE(s->corItem(0), CorLinha::Preta);
    }

    // A release is a log row with liberacao = 1. Opening a load through the normal path sets none
    // of them aside for later: the flags are cleared in the database, and the item falls back to
    // its progress colour.
    void liberacoesLimpasAoAbrir() {
        banco->admin(
            QStringLiteral("insert into vorta_ven.item_pedido_log (sequencial_item_pedido, "
                           "descricao, liberacao) values"
                           " (2003, '(LIBERACAO)', 1)"));
        {
            // The inner block ends the first session and its script before the second pair is
            // created.
            InteracaoRoteirizada roteiro;
            auto s = abrir();
            pedido(*s, 1000);
            QCOMPARE(
                valor(QStringLiteral(
                          "select count(*) from vorta_ven.item_pedido_log where liberacao = 1"))
                    .toInt(),
                0);
            QCOMPARE(s->corItem(4), CorLinha::Verde);  // "Liberado" gone
        }
        // A release made while the window is open shows until the load is opened again.
        db::executar(kDataBase,
                     QStringLiteral("update vorta_ven.item_pedido_log set liberacao = 1"));
        InteracaoRoteirizada roteiro;
        // This session is built by hand, without FormShow, since the normal opening would clear
        // the release before its colour could be seen.
        auto s = std::make_unique<SessaoDetalhe>(&contexto);
        // The query text has a placeholder for its sort clause, which must be filled before the
        // load number is bound and the query opened.
        s->Q_Pedidos()->setSql(QString::fromUtf8(sqldetalhe::kPedidos)
                                   .arg(QLatin1String(sqldetalhe::kOrdemAscendente)));
        s->Q_Pedidos()->setParametro(QStringLiteral("SEQUENCIAL_ROMANEIO"), 100);
        s->Q_Pedidos()->abrir();
        s->AbreItensPedido();
        // Item 2003 is still closed, so brown here shows that a release takes precedence over the
        // green of a closed item.
        QCOMPARE(s->corItem(4), CorLinha::Marrom);
        // FormShow clears the flag again, and the same row returns to green once the order is
        // selected anew.
        s->FormShow();
        pedido(*s, 1000);
        QCOMPARE(s->corItem(4), CorLinha::Verde);
    }

    // The two permissions are independent: neither flag grants the other, and a user without an
    // employee row gets neither.
    void permissoesDoFuncionario_data() {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("codigo");
        QTest::newRow("no employee row") << QString() << false << false;
        QTest::newRow("manual only") << "permite_expedicao_manual=1" << true << false;
        QTest::newRow("types codes only") << "codbar_manual_expedicao=1" << false << true;
    }
    // Replaces the employee that init() created, then follows each permission from the database to
    // the window state and to what the keys and buttons do.
    void permissoesDoFuncionario() {
        QFETCH(QString, flags);
        QFETCH(bool, manual);
        QFETCH(bool, codigo);
        funcionario(flags);
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        QCOMPARE(s->tela().janela.B_Manual, manual);
        QCOMPARE(s->tela().codigo.codigoHabilitado, codigo);
        QCOMPARE(s->PermiteCodigoBarrasManual(), codigo);
        // Ctrl+Shift+E takes a code only from a user who may type codes.
        QStringList lidos;
        {
            // Only the handler for read codes is swapped, to collect what would be processed; the
            // other links are copied over unchanged.
            LigacoesDetalhe ligacoes = s->ligacoes();
            ligacoes.ProcessaCodigoLeitor = [&](const QString& c) { lidos << c; };
            s->defineLigacoes(std::move(ligacoes));
        }
        // Two answers for two key presses: the first passes 5101 on, the second is only blanks and
        // ends in the cancellation message.
        roteiro.valores = {QStringLiteral("5101"), QStringLiteral("  ")};
        s->FormKeyDown(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier, {});
        s->FormKeyDown(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier, {});
        if (codigo) {
            QCOMPARE(lidos, QStringList{QStringLiteral("5101")});
            QCOMPARE(roteiro.valoresPedidos,
                     (QStringList{"Código de Barras:", "Código de Barras:"}));
            QCOMPARE(roteiro.mensagens.last().texto,
                     QStringLiteral("Código de Barras não informado. Processo cancelado !"));
            QCOMPARE(roteiro.mensagens.last().tamanhoFonte, 22);
        } else {
            // Without the permission the shortcut stops before the prompt, so no value was even
            // asked for and both answers stay queued.
            QVERIFY(lidos.isEmpty());
            QVERIFY(roteiro.valoresPedidos.isEmpty());
        }
        // A revoked permission takes "&Manual" away at the next order change.
        if (manual) {
            // The row is removed while the session is open. The permission is read again when
            // order 1001 is selected, and the click handler refuses too, rather than relying on
            // the button state alone.
            funcionario(QString());
            pedido(*s, 1001);
            QVERIFY(!s->tela().janela.B_Manual);
            QVERIFY(!s->B_ManualClick());
        }
    }

    // An order of category 2 is accepted only if its client is one of the companies. Client 1 is
    // not, so the order gives one message, its items stay closed and the mode buttons are
    // disabled.
    void categoriaSemEmpresaDoCliente() {
        banco->admin(
            QStringLiteral("update vorta_ven.pedido set sequencial_categoria_pedido = 2 "
                           "where sequencial_pedido = 1001"));
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        pedido(*s, 1001);
        QCOMPARE(roteiro.mensagens.size(), 1);
        // Only the closing sentence is compared; the reason given ahead of it is left free.
        QVERIFY(roteiro.mensagens.first().texto.endsWith(
            QStringLiteral("O pedido P1001 não será expedido.")));
        QVERIFY(!s->Q_Itens()->ativo());
        QVERIFY(!s->tela().modo.botoesModoHabilitados);
        // A client whose tax number, reduced to digits, is a company's is accepted.
        banco->admin(QStringLiteral(
            "update vorta_ven.pedido set codigo_cliente = 2 where sequencial_pedido = 1001"));
        // The orders list still holds the former client, so it is reopened before the order is
        // selected again.
        s->Q_Pedidos()->reabrir();
        pedido(*s, 1001);
        QVERIFY(s->Q_Itens()->ativo());
        QVERIFY(s->tela().modo.botoesModoHabilitados);
        // Puts category and client back to 1, because the rows are seeded only once and later
        // slots use the same order.
        banco->admin(QStringLiteral(
            "update vorta_ven.pedido set sequencial_categoria_pedido = 1, codigo_cliente = 1 "
            "where sequencial_pedido = 1001"));
    }

    // The gates are tried in the order of the rows: login, reversal permission, quantity. Each row
    // but the last closes one gate, and only the missing permission is explained with a message.
    void trocaDeModo_data() {
        QTest::addColumn<QString>("usuario");  // the login's approved user; empty: none
        QTest::addColumn<int>("permissao");
        QTest::addColumn<bool>("quantidade");  // the quantity dialog confirms
        QTest::addColumn<bool>("estorno");
        QTest::addColumn<QString>("mensagem");
        const QString usuario = QString::fromLatin1(BancoTeste::kUsuario);
        QTest::newRow("no approved user (wrong password)")
            << QString() << 1 << true << false << QString();
        QTest::newRow("no reversal permission")
            << usuario << 0 << true << false
            << "O Usuário não tem permissão para efetuar a operação de Estorno!";
        QTest::newRow("quantity cancelled") << usuario << 1 << false << false << QString();
        QTest::newRow("accepted") << usuario << 1 << true << true << QString();
    }
    // Enters reversal mode through all its dialogs, then leaves it again if the row expects it to
    // be reached.
    void trocaDeModo() {
        QFETCH(QString, usuario);
        QFETCH(int, permissao);
        QFETCH(bool, quantidade);
        QFETCH(bool, estorno);
        QFETCH(QString, mensagem);
        funcionario(QStringLiteral("permite_estorno_expedicao=%1").arg(permissao));
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        // All answers are queued before the click, since B_ProcessoClick goes through question,
        // login and quantity in one call. QuantidadeEstorno{2, 7} is two boxes with reason 7, read
        // back from the session below.
        roteiro.respostasQuantidadeEstorno = {
            quantidade ? std::optional<QuantidadeEstorno>(QuantidadeEstorno{2, 7}) : std::nullopt};
        roteiro.respostas = {true};
        roteiro.respostasLogin[TipoLogin::Expedicao] = {
            usuario.isEmpty() ? std::nullopt : std::optional<QString>(usuario)};
        s->B_ProcessoClick();
        QCOMPARE(roteiro.perguntas,
                 QStringList{QStringLiteral("Deseja realmente passar para o modo \"ESTORNO\" ?")});
        QCOMPARE(roteiro.perguntasTituladas.size(), 1);
        QCOMPARE(roteiro.perguntasTituladas[0].titulo, QStringLiteral(".:: Confirmação ::."));
        QCOMPARE(roteiro.perguntasTituladas[0].tipo, TipoMensagem::Aviso);
        // Exactly one login of this kind is requested in each row, including the rows that are
        // refused later on.
        QCOMPARE(roteiro.loginsPedidos, QList<TipoLogin>{TipoLogin::Expedicao});
        QCOMPARE(s->Estorno(), estorno);
        if (!mensagem.isEmpty()) QCOMPARE(roteiro.mensagens.last().texto, mensagem);
        QCOMPARE(s->tela().janela.tituloJanela, estorno ? QStringLiteral("Detalhes do Estorno")
                                                        : QStringLiteral("Detalhes da Expedição"));
        // The button is labelled with the mode it leads to, so it reads "E&xpedir" while the
        // session is in reversal mode.
        QCOMPARE(s->tela().janela.legendaProcesso,
                 estorno ? QStringLiteral("E&xpedir") : QStringLiteral("E&stornar"));
        QCOMPARE(s->tela().janela.pnlEstorno, estorno);
        // For a refused row the unchanged title, label and panel were the last things to check.
        if (!estorno) return;
        // bookings of the whole load
        QCOMPARE(roteiro.quantidadesEstornoPermitidas, QList<int>{4});
        QCOMPARE(s->UsuarioEstorno(), QString::fromLatin1(BancoTeste::kUsuario));
        QCOMPARE(s->quantidadeEstorno(), 2);
        QCOMPARE(s->codigoMotivoEstorno(), 7);
        // Back to shipping on the confirmation alone; "no" keeps the mode.
        roteiro.respostas = {false, true};
        // The first click consumes the "no" and must leave the mode as it is; the second consumes
        // the "yes".
        s->B_ProcessoClick();
        QVERIFY(s->Estorno());
        s->B_ProcessoClick();
        QVERIFY(!s->Estorno());
        QCOMPARE(roteiro.perguntas.last(),
                 QStringLiteral("Deseja realmente passar para o modo \"EXPEDIÇÃO\" ?"));
        // Still one login in total: going back to shipping asks for neither user nor quantity.
        QCOMPARE(roteiro.loginsPedidos.size(), 1);
    }

    // The weighing has the plate as 'abc-1d23' and the vehicle as 'ABC 1D23'; they must match
    // despite case and separator, and the title shows the vehicle's spelling. With 1000 kg
    // capacity and 4 x 20 = 80 kg booked, 920 kg remain.
    void capacidadeDoVeiculo() {
        banco->admin(QStringLiteral(
            "insert into vorta_pec.pesagem (id_pesagem, tara, placa) values (700, 15000, "
            "'abc-1d23');"
            "insert into vorta_fro.equipamento (codigo_equipamento, numero_placa, capacidade_carga)"
            " values (1, 'ABC 1D23', 1000);"
            "update vorta_ven.romaneio set id_pesagem = 700 where sequencial_romaneio = 100;"));
        // Set before the session opens; with the key absent the plate area stays hidden although
        // the load still has its weighing.
        contexto.configuracoes[QStringLiteral("utilizaValidacaoCapacidadeCarga")] = true;
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        QVERIFY(s->tela().carga.placaVisivel);
        QCOMPARE(s->tela().carga.placaTitulo, QStringLiteral("Placa ABC 1D23"));
        QCOMPARE(s->Q_DadosVeiculo()->valor(QStringLiteral("carregado_carga")).toDouble(), 80.0);
        QCOMPARE(s->Q_DadosVeiculo()->valor(QStringLiteral("restante_carga")).toDouble(), 920.0);
        QCOMPARE(s->Q_DadosVeiculo()->valor(QStringLiteral("tara_kg")).toDouble(), 15000.0);
        // The second session uses the same load and data, so the missing key alone accounts for
        // the hidden plate.
        contexto.configuracoes.remove(QStringLiteral("utilizaValidacaoCapacidadeCarga"));
        auto sem = abrir();
        QVERIFY(!sem->tela().carga.placaVisivel);
    }

    // The seed has 111 and 112 under product 110. The added rows put 120 under 111 and 110 under
    // 120, which closes the loop 110, 111, 120, 110.
    void composicaoDoProduto() {
        // Two levels and a loop in the composition data: the tree stops at the loop.
        banco->admin(QStringLiteral(
            "insert into vorta_ven.composicao (sequencial_produto, sequencial_produto_filho) values"
            " (111, 120), (120, 110)"));
        QStringList arvore;
        db::Query q(kDataBase, QStringLiteral("select sequencial_produto, nivel from "
                                              "vorta_ven.pkg_produto_ppl_composicao(110, 10, 1)"));
        q.exec();
        while (q.next()) arvore << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
        // Each entry is product/level. The levels come one after the other, so 112/1 precedes
        // 120/2, and 110 is not listed again below 120.
        QCOMPARE(arvore, (QStringList{"111/1", "112/1", "120/2"}));
        // Removes the added rows, so that the kit has its seeded components again for whatever
        // runs next.
        banco->admin(QStringLiteral(
            "delete from vorta_ven.composicao where sequencial_produto in (111, 120)"));
    }

    // --- the window, offscreen -----------------------------------------------------------------

    void janelaTeclasECores() {
        // The code field is enabled only for a user who may type codes, and the first F12 check
        // needs it enabled.
        funcionario(QStringLiteral("codbar_manual_expedicao=1"));
        InteracaoRoteirizada roteiro;
        TF_ExpedicaoNovoDetalhe janela(&contexto);
        janela.show();
        // Focus is tracked only in an active window; before that, focusWidget() may be null and
        // the key presses below would have no target.
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        QCOMPARE(janela.windowTitle(), QStringLiteral("Detalhes da Expedição"));
        QVERIFY(!janela.pnlEstorno->isVisible());
        // The items grid shows its columns in the window's order, whatever the query's order.
        QStringList titulos;
        // The header is walked by visual position and mapped to the model's column, skipping
        // hidden sections. This gives the titles from left to right as the operator sees them.
        QHeaderView* cabecalho = janela.DBGrid1->horizontalHeader();
        for (int v = 0; v < cabecalho->count(); ++v) {
            const int logica = cabecalho->logicalIndex(v);
            if (!cabecalho->isSectionHidden(logica))
                titulos << janela.DBGrid1->model()->headerData(logica, Qt::Horizontal).toString();
        }
        QCOMPARE(titulos,
                 (QStringList{QStringLiteral("Produto"), QStringLiteral("Descrição"),
                              QStringLiteral("Tipo"), QStringLiteral("Expedido"),
                              QStringLiteral("Pedido"), QStringLiteral("Restante"),
                              QStringLiteral("Qtde Total"), QStringLiteral("Peso Total")}));
        // F11: the orders grid; F12: the code field (visible and enabled for this user).
        janela.EditCodBarra->setFocus();
        // Keys go to whichever widget has the focus, not to the window, so this also shows that
        // the shortcuts work from inside the grids and fields.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
        QCOMPARE(QApplication::focusWidget(), janela.DBGrid2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        QCOMPARE(QApplication::focusWidget(), janela.EditCodBarra);
        // F9 and F8 reach the weighing fields (the weighing area shows for shipment type "B").
        QVERIFY(janela.AreaPesagem->isVisible());
        // A disabled widget cannot take the focus, so F9 would have nowhere to go.
        janela.EditTara->setEnabled(true);  // as the weighing enables it
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        QCOMPARE(QApplication::focusWidget(), janela.EditTara);
        // Colours as the grid draws them: the blocked order's row in red.
        const int bloqueado = 2;
        // Row 2 is P1002, the blocked order, under the ascending order set by init().
        const QModelIndex i = janela.DBGrid2->model()->index(bloqueado, 1);
        QStyleOptionViewItem opcao;
        opcao.initFrom(janela.DBGrid2);
        // The selected state is removed so that the row's own text colour is tested and not that
        // of a selection.
        opcao.state &= ~QStyle::State_Selected;
        // The delegate is asked directly for the style it would paint with, which avoids reading
        // pixels. The cast requires this grid to keep a DelegadoCorDetalhe as its delegate.
        static_cast<DelegadoCorDetalhe*>(janela.DBGrid2->itemDelegate())
            ->initStyleOption(&opcao, i);
        QCOMPARE(opcao.palette.color(QPalette::Text), QColor(Qt::red));
        // F12 without an enabled code field goes to the items grid.
        {
            // The state is copied, changed and stored back in the session; the widgets follow only
            // when AplicaTela() is called.
            TelaDetalhe tela = janela.Sessao()->tela();
            tela.codigo.codigoHabilitado = false;
            janela.Sessao()->defineTela(tela);
        }
        janela.AplicaTela();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        QCOMPARE(QApplication::focusWidget(), janela.DBGrid1);
        // The counter button resets the display.
        janela.Sessao()->defineContadorCaixas(12);
        // The counter was set to 12, so the six zeros can only come from the click.
        janela.btnContador->click();
        QCOMPARE(janela.txtContador->text(), QStringLiteral("000000"));
        janela.close();
    }
};

// The window test needs a QApplication, which this macro creates in a build with widgets. The moc
// include below is required because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TstDetalhe)
#include "tst_detalhe.moc"
