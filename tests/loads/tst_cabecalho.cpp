// The load header (where a load is closed) without its window, against a real database
// (fixtures/cabecalho.sql) and a local webhook service: what its start-up decides, each leave
// step of the lookup fields, and the save with its refusals.

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "PeerIntegracao.h"
#include "ServidorHttp.h"
#include "base/DataModuleLibrary.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "framework/PesquisaGlobal.h"
#include "loads/CabecalhoRomaneio.h"
#include "loads/CertificadosRomaneio.h"
#include "loads/ListaRomaneios.h"
#include "loads/janelas/TF_ExpedicaoNovoRomaneioDetalhe.h"
#include "modulo/Modulo.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;

namespace {

// This pair goes both to the simulated peer in initTestCase and into the integracao_api row the
// module reads, so the two sides hold the same credentials from one definition. Changing it here
// changes both.
const QByteArray kUsuarioServico = "webhook";
const QByteArray kSenhaServico = "w3bh00k-senha";

// The expected messages are compared as whole strings, so the trailing space after "Entidades!" is
// part of the expectation here and in the two constants below. Trimming it makes the matching rows
// of passos fail.
const QString kTranspInativa = QStringLiteral(
    "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
    "Entidades! ");
const QString kMotoristaInativo = QStringLiteral(
    "Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de "
    "Entidades! ");
const QString kEntregador2Inativo = QStringLiteral(
    "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de "
    "Entidades! ");
const QString kVeiculoNaoLocalizado = QStringLiteral("Atenção! Veículo não localizado. Verifique!");
const QString kVeiculoInativo =
    QStringLiteral("Atenção! Veículo encontra-se Inativo no sistema. Verifique!");
// The closing "\r\n" is compared too: passos joins the messages shown and expects exactly this
// text.
const QString kPesagemAntiga = QStringLiteral(
    "A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma nova "
    "pesagem!\r\n");
const QString kCTeNaoCadastrado = QStringLiteral("Atenção! Pedido CT-e não cadastrado.");
const QString kLacre = QStringLiteral("É necessário digitar o Lacre !");

// Builds the column maps of the tests. A QVariantMap is sorted by key, so editar applies the
// columns alphabetically, not in the order written: in a map with SEQUENCIAL_TRANSPORTADORA and
// ID_CTE_PEDIDO, the CT-e order is set first. A column given twice keeps its last value.
QVariantMap m(std::initializer_list<std::pair<QString, QVariant>> pares) {
    QVariantMap r;
    for (const auto& [k, v] : pares) r.insert(k, v);
    return r;
}

}  // namespace

using Passo = std::function<bool(CabecalhoRomaneio&)>;
// Lets a Qt Test data column hold a Passo, so that a leave step can be a cell of the passos table
// and come back through QFETCH.
Q_DECLARE_METATYPE(Passo)
Q_DECLARE_METATYPE(expedicao::TipoMensagem)

class TstCabecalho : public QObject {
    Q_OBJECT
    std::unique_ptr<BancoTeste> banco;
    // One list serves the whole run. The tests edit its dataset in place through references, so
    // what one test saves on a load is what the next one finds there.
    std::unique_ptr<ListaRomaneios> lista;
    sim::ServidorHttp servidor;
    // Read by the service's handler at each request. A test that sets it to false has to set it
    // back before its own checks, otherwise the saves of later tests are refused as well.
    bool servicoAceita = true;
    // Counts the requests that reached the service, refused ones included. It runs on across
    // tests, so a test takes its value beforehand and compares the difference.
    int documentos = 0;

    // Opens the list on company 1 with a window of one day either side of today and with all three
    // situations on, so that a load is not left out for its status. On the 10th the range is the
    // 9th to the 11th. A load outside this filter cannot be used by editar or janela, which look
    // it up in these rows.
    void reabrirLista() {
        lista = std::make_unique<ListaRomaneios>();
        lista->AbrirEmpresas();
        QVERIFY(lista->SelecionaEmpresa(1));
        lista->filtro.dataInicial = QDate::currentDate().addDays(-1);
        lista->filtro.dataFinal = QDate::currentDate().addDays(1);
        lista->filtro.pendente = lista->filtro.processo = lista->filtro.concluido = true;
        // The list must really be open before a test asks for a load; another result stops here
        // instead of showing up later as a load that cannot be found.
        QCOMPARE(lista->AtualizaRomaneio(), ListaRomaneios::ResultadoAtualizacao::Aberta);
    }

    // The load's row of the list, in edit, with the changes made to it.
    DataSetEdicao& editar(int romaneio, const QVariantMap& alteracoes = {}) {
        DataSetEdicao& d = lista->Q_Romaneio();
        // A test that stopped at a failed check leaves its row in edit. The pending edit is
        // cancelled and then discarded before moving, so that its values do not reach the next
        // test.
        if (d.editando()) d.cancelar();
        d.descartar();
        // The function returns a reference, so QVERIFY, which leaves with a plain return, cannot
        // be used here. A load absent from the list is an error of the fixture or the filter, and
        // qFatal ends the run.
        if (!d.localizar(romaneio)) qFatal("load %d not in the list", romaneio);
        d.editar();
        // The values go straight into the record, as typed text would, but without running a leave
        // step. The test calls the step itself when it wants its effect.
        for (auto it = alteracoes.cbegin(); it != alteracoes.cend(); ++it)
            d.setValor(it.key(), it.value());
        // The caller gets the list's own dataset, not a copy. The CabecalhoRomaneio built on it
        // works on the same record, which is why the tests can read the header's results through
        // d.
        return d;
    }

    // The header window opened as the closing opens it, on the load's row of the list; `operador`
    // acts on the shown window (a search dialog shown meanwhile is cancelled).
    void janela(int romaneio, const std::function<void(TF_ExpedicaoNovoRomaneioDetalhe&)>& operador,
                InteracaoRoteirizada& roteiro) {
        // Same clean start as in editar, but the row is not put in edit here: the window receives
        // the dataset through AlteraRegistro and takes it from there.
        DataSetEdicao& d = lista->Q_Romaneio();
        if (d.editando()) d.cancelar();
        d.descartar();
        QVERIFY(d.localizar(romaneio));
        // The handler runs while AlteraRegistro is showing the window, so operador acts on a live
        // window and the call returns once it is closed. It captures locals by reference, which is
        // why it is removed at the end of janela: the roteiro outlives them.
        roteiro.aoExibir = [&](QDialog& dialogo) {
            auto* j = qobject_cast<TF_ExpedicaoNovoRomaneioDetalhe*>(&dialogo);
            if (!j) return int(QDialog::Rejected);
            j->show();
            // Several tests compare QApplication::focusWidget() or send keys to it. That needs an
            // active window, and show() alone does not guarantee one.
            QApplication::setActiveWindow(j);
            operador(*j);
            // A failed check inside operador returns from operador alone, so control still comes
            // here and the window is closed in that case too. After a successful save the window
            // is already hidden and this branch is skipped.
            if (j->isVisible()) {
                // Left without saving.
                roteiro.respostasSimNaoCancela << 0;
                // The answer is queued just above, before this call, so that it is ready if
                // closing asks about the unsaved edit.
                j->reject();
            }
            return j->result();
        };
        TF_ExpedicaoNovoRomaneioDetalhe w;
        // The approver has to be set before AlteraRegistro, because the permissions that lock the
        // fields are decided while the window starts.
        w.usuario = QStringLiteral("APROVADOR");
        w.AlteraRegistro(&d);
        roteiro.aoExibir = nullptr;
    }

    // The argument is pasted into the statement as its SET list, so it must be valid SQL with its
    // own quotes, such as "versao_xml_nfe = '4.00'". Columns not named keep their value, and the
    // change stays in the database until a test writes the old value back.
    void parametros(const QString& set) {
        banco->admin(QStringLiteral("update vorta_ven.parametros set ") + set +
                     QStringLiteral(" where codigo_empresa = 1"));
    }

private slots:
    // The order matters: the database and module come first, then the seed, then the service,
    // whose address is stored in the database, and the list last, because it reads the seeded
    // loads.
    void initTestCase() {
        banco = std::make_unique<BancoTeste>();
        banco->prepararModulo();
        banco->semear(QStringLiteral("cabecalho.sql"));
        // The count goes up before the decision, so a refused request is counted as well. With
        // servicoAceita false the answer is a 500 with an error body; otherwise the simulated peer
        // gets the request, set up with the credentials and path that the integration rows below
        // carry.
        servidor.definirTratador([this](const sim::Requisicao& r) {
            ++documentos;
            if (!servicoAceita) {
                sim::Resposta resposta;
                resposta.status = 500;
                resposta.corpo = "{\"status\":\"Erro\",\"message\":\"servico recusou\"}";
                return resposta;
            }
            return sim::peerIntegracao(
                {kUsuarioServico, kSenhaServico, QStringLiteral("/webhooks/expedicao")})(r);
        });
        // The service has to be running before the insert below, which stores servidor.url() as
        // the address the module will call.
        QVERIFY(servidor.iniciar());
        banco->admin(QStringLiteral("insert into vorta_mat.integracao_api (id_integracao_api, "
                                    "nome, url, usuario, senha) "
                                    "values (1, 'QuorvaneWebhooks', ?, ?, ?)"),
                     {servidor.url(), QString::fromLatin1(kUsuarioServico),
                      QString::fromLatin1(kSenhaServico)});
        // The resource points to integration 1 through id_integracao_api. Its path is the one
        // given to the peer above, there with a leading slash, and it is kept in the
        // stored_procedure column.
        banco->admin(QStringLiteral(
            "insert into vorta_mat.integracao_recurso (id_integracao_recurso, "
            "id_integracao_api, nome_recurso, stored_procedure) values (10, 1, 'Expedicao', "
            "'webhooks/expedicao')"));
        reabrirLista();
    }
    void cleanupTestCase() {
        // The list goes before the database it reads from. The members are declared in the order
        // that gives the same result on destruction, banco first and lista after it.
        lista.reset();
        banco.reset();
    }

    // A load without container, weighing or carrier, approved by a user with hook permission
    // only: the defaults of an edit and what the window locks and offers.
    void inicioSemContainerNemPesagem() {
        InteracaoRoteirizada roteiro;
        DataSetEdicao& d = editar(700);
        // The approver is passed with spaces around it on purpose; the check of usuario() further
        // down expects them trimmed.
        CabecalhoRomaneio c(d, QStringLiteral(" APROVADOR "));
        c.Iniciar();
        QVERIFY2(roteiro.textos().isEmpty(), qPrintable(roteiro.textos().join('|')));
        const CabecalhoRomaneio::Estado& e = c.estado();
        QVERIFY(!e.containerVisivel);
        QVERIFY(!e.lacresNavioVisiveis);
        QVERIFY(e.mascaraPlaca);
        // The mask comes translated from the export parameters. The stored value, as
        // janelaMascaraContainer puts it back, is ">AAAA9999999;_": the legacy A (letter or digit)
        // becomes Qt's N, and the legacy 9 (optional digit) becomes Qt's 0.
        QCOMPARE(e.mascaraContainer, QStringLiteral(">NNNN0000000;_"));
        QVERIFY(!e.csnVisivel);
        QVERIFY(!e.seloFiscalVisivel);
        QVERIFY(!e.pedidoCTeVisivel);
        QVERIFY(e.placaEditavel && e.ufEditavel && e.pesagemEditavel);
        // The two permissions are separate: for this approver the hook count is open while the
        // pallet count is locked. gravacaoRecusadaPeloServicoEDepoisAceita relies on the second.
        QVERIFY(e.ganchoEditavel);
        QVERIFY(!e.palletEditavel);
        QCOMPARE(c.usuario(), QStringLiteral("APROVADOR"));
        QCOMPARE(c.versaoXmlNFE(), QStringLiteral("3.10"));
        // The list starts with an empty entry, ahead of the states in the database.
        QCOMPARE(c.ufs(), (QStringList{QString(), QStringLiteral("MG"), QStringLiteral("SP")}));
        // Iniciar writes these defaults into the record being edited, not just into the state, so
        // they are saved with it. Load 703 later shows them in the database as "E" and "TE".
        QCOMPARE(d.valor(QStringLiteral("FRETE")).toString(), QStringLiteral("E"));
        QCOMPARE(d.valor(QStringLiteral("TIPO_TRANSPORTE")).toString(), QStringLiteral("TE"));
        // No freight mode: the list's first entry.
        QCOMPARE(d.valor(QStringLiteral("CODIGO_MODALIDADE_FRETE")).toInt(), 0);
        // This has to be the last check on the first edit: the editar(700) below works on the same
        // dataset and cancels it before opening a new one.
        QVERIFY(d.valor(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).isNull());

        // Without an approver the database user's row counts: it has none, so nothing is
        // editable.
        CabecalhoRomaneio semAprovador(editar(700), QString());
        // An empty approver makes the header fall back to the database user, which the next line
        // checks by name.
        semAprovador.Iniciar();
        QCOMPARE(semAprovador.usuario(), QStringLiteral("EXPEDICAO_TESTE"));
        QVERIFY(!semAprovador.estado().ganchoEditavel);
        QVERIFY(!semAprovador.estado().palletEditavel);
    }

    // A container on one of the orders and a foreign customer: the container number copied, the
    // plates without mask; the ship seals only for a company of country 5860.
    void inicioComContainerEClienteEstrangeiro() {
        InteracaoRoteirizada roteiro;
        DataSetEdicao& d = editar(701);
        // Load 701 is the one with container and foreign customer; the window tests use it too
        // whenever they need the container fields or a plate without mask.
        CabecalhoRomaneio c(d, QStringLiteral("APROVADOR"));
        c.Iniciar();
        QVERIFY(c.estado().containerVisivel);
        QVERIFY(!c.estado().lacresNavioVisiveis);
        QVERIFY(!c.estado().mascaraPlaca);
        // The number was not typed on the load: Iniciar brought it over from the order into the
        // record, where the window's container field reads it.
        QCOMPARE(d.valor(QStringLiteral("NUMERO_CONTAINER")).toString(),
                 QStringLiteral("MSKU1234567"));

        banco->admin(QStringLiteral("update vorta.config_vorta set codigo_pais_empresa = '5860'"));
        CabecalhoRomaneio paraguai(editar(701), QStringLiteral("APROVADOR"));
        paraguai.Iniciar();
        // Put back before the check, not after it: a failing QVERIFY returns at once and would
        // leave the country set for the tests that follow. The state was already computed by
        // Iniciar, so the check is not affected.
        banco->admin(QStringLiteral("update vorta.config_vorta set codigo_pais_empresa = null"));
        QVERIFY(paraguai.estado().lacresNavioVisiveis);
    }

    // The company's settings: default carrier (its leave step runs), CSN, tax stamp, weighing
    // demanded; a weighing without plate on the load fills plate and UF and locks them.
    void inicioComParametrosDaEmpresa() {
        InteracaoRoteirizada roteiro;
        // The settings are written before the header is built because Iniciar reads them. They
        // stay on through the second half of the test, which changes just two columns more.
        parametros(
            QStringLiteral("sequencial_transportadora = 10, utiliza_controle_csn = 1, "
                           "utiliza_selo_fiscal = 1, versao_xml_nfe = '4.00'"));
        DataSetEdicao& d = editar(702);
        CabecalhoRomaneio c(d, QStringLiteral("APROVADOR"));
        c.Iniciar();
        QVERIFY2(roteiro.textos().isEmpty(), qPrintable(roteiro.textos().join('|')));
        QCOMPARE(d.valor(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).toInt(), 10);
        QCOMPARE(d.valor(QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")).toString(),
                 QStringLiteral("TRANSPORTES RAPIDO LTDA"));
        // Follows from the default carrier: carrier 10 is the one with CT-e in the passos table.
        // Without a carrier, as on load 700 in the first test, the CT-e order stays hidden.
        QVERIFY(c.estado().pedidoCTeVisivel);
        QVERIFY(c.estado().csnVisivel);
        QVERIFY(c.estado().seloFiscalVisivel);
        QCOMPARE(c.versaoXmlNFE(), QStringLiteral("4.00"));
        // Version 4.00 has the modes 0, 1, 2, 3, 4 and 9, two more than 3.10; modalidadesFrete
        // checks the codes themselves.
        QCOMPARE(c.modalidadesFrete().size(), 6);
        QCOMPARE(d.valor(QStringLiteral("PLACA_VEICULO")).toString(), QStringLiteral("QWE4R56"));
        QCOMPARE(d.valor(QStringLiteral("UF_PLACA")).toString(), QStringLiteral("MG"));
        // The plate came from the weighing, so it and its UF are locked, while the weighing itself
        // can still be changed. Only with solicita_placa_expedicao on, below, is that field locked
        // as well.
        QVERIFY(!c.estado().placaEditavel);
        QVERIFY(!c.estado().ufEditavel);
        QVERIFY(c.estado().pesagemEditavel);

        // The weighing demanded: the weighing field is locked too. An inactive default carrier
        // is reported as its leave step reports it.
        parametros(QStringLiteral("solicita_placa_expedicao = 1, sequencial_transportadora = 11"));
        // editar cancels the first edit, so this header starts from the stored row and not from
        // the carrier and plate that the first one filled in.
        CabecalhoRomaneio exigida(editar(702), QStringLiteral("APROVADOR"));
        exigida.Iniciar();
        // The company goes back to the state the other tests expect before anything is checked, so
        // a failure below does not spill over into them.
        parametros(QStringLiteral(
            "solicita_placa_expedicao = 0, sequencial_transportadora = null, "
            "utiliza_controle_csn = 0, utiliza_selo_fiscal = 0, versao_xml_nfe = '3.10'"));
        QVERIFY(!exigida.estado().pesagemEditavel);
        QVERIFY(!exigida.estado().placaEditavel);
        QVERIFY(!exigida.estado().ufEditavel);
        QVERIFY(roteiro.textos().contains(kTranspInativa));
    }

    // An empty version behaves as 3.10. The modes 3 and 4 exist with 4.00 alone, and 9 closes the
    // list in both.
    void modalidadesFrete_data() {
        QTest::addColumn<QString>("versao");
        QTest::addColumn<QList<int>>("codigos");
        QTest::newRow("3.10") << QStringLiteral("3.10") << QList<int>{0, 1, 2, 9};
        QTest::newRow("vazia") << QString() << QList<int>{0, 1, 2, 9};
        QTest::newRow("4.00") << QStringLiteral("4.00") << QList<int>{0, 1, 2, 3, 4, 9};
    }
    void modalidadesFrete() {
        QFETCH(QString, versao);
        QFETCH(QList<int>, codigos);
        QList<int> lidos;
        // ModalidadesFrete is static and depends on the version alone, so no load is opened. The
        // local name hides the member lista inside this test.
        const auto lista = CabecalhoRomaneio::ModalidadesFrete(versao);
        for (const auto& mf : lista) lidos << mf.codigo;
        QCOMPARE(lidos, codigos);
        QCOMPARE(lista.first().texto, QStringLiteral("0 - Emitente"));
    }

    // One row per case: a load, the columns typed in, the leave step, whether it lets the focus
    // go, the message shown (none: empty), and the columns it must leave.
    void passos_data() {
        QTest::addColumn<int>("romaneio");
        QTest::addColumn<QVariantMap>("digitado");
        QTest::addColumn<Passo>("passo");
        QTest::addColumn<bool>("passa");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QVariantMap>("esperado");
        // An invalid QVariant stands for "this column must be null". passos tells it apart with
        // isNull() and does not compare it as text.
        const QVariant nulo;
        // Each step is wrapped in a lambda with one signature, so a single test function can drive
        // them all. They run on the header that passos builds, not on one that exists here.
        const Passo transportadora = [](CabecalhoRomaneio& c) { return c.SaiTransportadora(); };
        const Passo motorista = [](CabecalhoRomaneio& c) { return c.SaiMotorista(); };
        const Passo entregador2 = [](CabecalhoRomaneio& c) { return c.SaiEntregador(2); };
        const Passo lacre = [](CabecalhoRomaneio& c) { return c.SaiLacre(); };
        const Passo setor = [](CabecalhoRomaneio& c) { return c.SaiSetorEntrega(); };
        const Passo pesagem = [](CabecalhoRomaneio& c) { return c.SaiPesagem(); };
        const Passo veiculo = [](CabecalhoRomaneio& c) { return c.SaiVeiculo(); };
        const Passo cte = [](CabecalhoRomaneio& c) { return c.SaiPedidoCTe(); };
        // The typed parameters are what allows "{}" in the rows below: it becomes an empty message
        // or an empty map here. Streamed straight into QTest::newRow it would have no type, and Qt
        // Test needs the exact type of the column.
        const auto caso = [](const char* nome, int romaneio, const QVariantMap& digitado,
                             const Passo& p, bool passa, const QString& mensagem,
                             const QVariantMap& esperado) {
            QTest::newRow(nome) << romaneio << digitado << p << passa << mensagem << esperado;
        };

        caso("transportadora com CT-e", 700, m({{"SEQUENCIAL_TRANSPORTADORA", "10"}}),
             transportadora, true, {},
             m({{"RAZAO_SOCIAL_TRANSPORTADORA", "TRANSPORTES RAPIDO LTDA"}}));
        // A refusal does not undo the lookup: the inactive carrier's name is filled in, so the
        // operator sees whom the message is about. The inactive driver and delivery man below
        // behave alike; an inactive vehicle does not.
        caso("transportadora inativa", 700, m({{"SEQUENCIAL_TRANSPORTADORA", "11"}}),
             transportadora, false, kTranspInativa,
             m({{"RAZAO_SOCIAL_TRANSPORTADORA", "TRANSPORTES PARADO LTDA"}}));
        // An unknown carrier is not refused. The step lets the focus go without a message, empties
        // the name and drops the CT-e order, which belonged to the carrier.
        caso("transportadora inexistente limpa o pedido CT-e", 700,
             m({{"SEQUENCIAL_TRANSPORTADORA", "99"}, {"ID_CTE_PEDIDO", 500}}), transportadora, true,
             {}, m({{"RAZAO_SOCIAL_TRANSPORTADORA", nulo}, {"ID_CTE_PEDIDO", nulo}}));
        caso("motorista ativo", 700, m({{"CODIGO_MOTORISTA", "20"}}), motorista, true, {},
             m({{"MOTORISTA_NOME", "JOAO MOTORISTA"}}));
        caso("motorista inativo", 700, m({{"CODIGO_MOTORISTA", "21"}}), motorista, false,
             kMotoristaInativo, m({{"MOTORISTA_NOME", "PEDRO ENTREGADOR"}}));
        // The old name is put in beforehand to show that the step clears it; without it the column
        // could be null just because nothing had written to it.
        caso("motorista inexistente", 700,
             m({{"CODIGO_MOTORISTA", "99"}, {"MOTORISTA_NOME", "ANTIGO"}}), motorista, true, {},
             m({{"MOTORISTA_NOME", nulo}}));
        caso("entregador 2 inativo", 700, m({{"CODIGO_ENTREGADOR2", "21"}}), entregador2, false,
             kEntregador2Inativo, m({{"ENTREGADOR_NOME2", "PEDRO ENTREGADOR"}}));
        // The seal's step has a second job: it looks up delivery man 1 again. Here the code was
        // set without its own step, and the name still arrives.
        caso("lacre relê o entregador 1", 700,
             m({{"CODIGO_ENTREGADOR", 20}, {"NUMERO_LACRE", "L-1"}}), lacre, true, {},
             m({{"ENTREGADOR_NOME", "JOAO MOTORISTA"}}));
        caso("setor de entrega", 700, m({{"CODIGO_SETOR_ENTREGA", "NORTE"}}), setor, true, {},
             m({{"DESCRICAO_SETOR_ENTREGA", "Setor Norte"}}));
        caso("setor de entrega inexistente", 700,
             m({{"CODIGO_SETOR_ENTREGA", "OESTE"}, {"DESCRICAO_SETOR_ENTREGA", "X"}}), setor, true,
             {}, m({{"DESCRICAO_SETOR_ENTREGA", nulo}}));
        caso("pesagem de hoje", 700, m({{"ID_PESAGEM", "6001"}}), pesagem, true, {},
             m({{"PLACA_VEICULO", "QWE4R56"}, {"UF_PLACA", "MG"}}));
        // The refused number stays in the record for the operator to correct, and the plate stays
        // empty because nothing is taken from a weighing that is too old.
        caso("pesagem de mais de 3 dias", 700, m({{"ID_PESAGEM", "6002"}}), pesagem, false,
             kPesagemAntiga, m({{"ID_PESAGEM", "6002"}, {"PLACA_VEICULO", nulo}}));
        // One code fills five columns: description, plate, UF, and the vehicle's configured driver
        // with his name. The description joins the vehicle's name and its plate.
        caso("veiculo com motorista configurado", 700, m({{"CODIGO_VEICULO", "30"}}), veiculo, true,
             {},
             m({{"VEICULO_DESCRICAO", "CAMINHAO BAU - ABC-1D23"},
                {"PLACA_VEICULO", "ABC-1D23"},
                {"UF_PLACA", "SP"},
                {"CODIGO_MOTORISTA", 20},
                {"MOTORISTA_NOME", "JOAO MOTORISTA"}}));
        // A vehicle without driver also clears a driver's name left over on the load, and a
        // missing plate gives null while the UF is still taken over. The description is then the
        // name alone, without a dash.
        caso("veiculo sem motorista configurado nem placa", 700,
             m({{"CODIGO_VEICULO", "33"}, {"MOTORISTA_NOME", "ANTIGO"}}), veiculo, true, {},
             m({{"VEICULO_DESCRICAO", "CARRETA"},
                {"PLACA_VEICULO", nulo},
                {"UF_PLACA", "PR"},
                {"CODIGO_MOTORISTA", nulo},
                {"MOTORISTA_NOME", nulo}}));
        // Same vehicle as above, but on load 703, which already has a driver when the step runs.
        caso("veiculo com motorista na carga mantem o motorista", 703,
             m({{"CODIGO_VEICULO", "30"}}), veiculo, true, {},
             m({{"PLACA_VEICULO", "ABC-1D23"}, {"UF_PLACA", "SP"}, {"CODIGO_MOTORISTA", 20}}));
        // Unlike the carrier and driver cases, a refused vehicle leaves its description empty.
        caso("veiculo inativo", 700, m({{"CODIGO_VEICULO", "31"}}), veiculo, false, kVeiculoInativo,
             m({{"VEICULO_DESCRICAO", nulo}}));
        // An unknown vehicle holds the focus with a message, whereas an unknown carrier or driver
        // is let through with the name cleared.
        caso("veiculo inexistente", 700, m({{"CODIGO_VEICULO", "99"}}), veiculo, false,
             kVeiculoNaoLocalizado, m({{"VEICULO_DESCRICAO", nulo}}));
        // A single space counts as no vehicle: the step passes without looking it up and clears
        // the plate and description that load 703 had.
        caso("veiculo em branco limpa placa", 703, m({{"CODIGO_VEICULO", " "}}), veiculo, true, {},
             m({{"PLACA_VEICULO", nulo}, {"VEICULO_DESCRICAO", nulo}}));
        // The wrong order number is kept in the record, so the operator can correct it in place.
        caso("pedido CT-e nao cadastrado", 700,
             m({{"SEQUENCIAL_TRANSPORTADORA", 10}, {"ID_CTE_PEDIDO", "999"}}), cte, false,
             kCTeNaoCadastrado, m({{"ID_CTE_PEDIDO", "999"}}));
        caso("sem pedido CT-e", 700, m({{"ID_CTE_PEDIDO", nulo}}), cte, true, {}, {});
    }
    void passos() {
        QFETCH(int, romaneio);
        QFETCH(QVariantMap, digitado);
        QFETCH(Passo, passo);
        QFETCH(bool, passa);
        QFETCH(QString, mensagem);
        QFETCH(QVariantMap, esperado);
        InteracaoRoteirizada roteiro;
        DataSetEdicao& d = editar(romaneio, digitado);
        // Iniciar is not called, so its defaults and lookups do not mix with the step under test:
        // the record holds the stored row plus the typed columns.
        CabecalhoRomaneio c(d, QStringLiteral("APROVADOR"));
        QCOMPARE(passo(c), passa);
        // Joining the texts checks count and content together: no message gives an empty string,
        // and an unexpected second one would give "a|b".
        QCOMPARE(roteiro.textos().join('|'), mensagem);
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
            const QVariant v = d.valor(it.key());
            // A null is checked apart because toString() would make it equal to an empty text.
            // Other values are compared as text, since a column typed as "20" may come back as the
            // number 20.
            if (it.value().isNull())
                QVERIFY2(v.isNull(), qPrintable(it.key() + QStringLiteral(" = ") + v.toString()));
            else
                QCOMPARE(v.toString(), it.value().toString());
        }
        d.cancelar();
    }

    // The leave steps' effect on what the window locks: a weighing locks the plate only once it
    // gave one, and its UF when it gave one; no weighing unlocks both.
    void pesagemTravaPlacaEUf() {
        InteracaoRoteirizada roteiro;
        DataSetEdicao& d = editar(700, m({{"ID_PESAGEM", 6001}}));
        CabecalhoRomaneio c(d, QStringLiteral("APROVADOR"));
        // The step both fills the record and updates the state, so the locks can be read right
        // after it, without Iniciar.
        QVERIFY(c.SaiPesagem());
        QVERIFY(!c.estado().placaEditavel);
        QVERIFY(!c.estado().ufEditavel);
        // The weighing is emptied but the leave step has to run again: the locks are decided in
        // the step, not when the column changes.
        d.setValor(QStringLiteral("ID_PESAGEM"), QVariant());
        QVERIFY(c.SaiPesagem());
        QVERIFY(c.estado().placaEditavel);
        QVERIFY(c.estado().ufEditavel);
        d.cancelar();
    }

    // What the window shows and locks, from the header's state: the container fields, the CSN
    // page, the hook count locked for this approver, the plate fields without mask for a load
    // with a foreign customer; the orders page with its count.
    void janelaMostraOEstado() {
        InteracaoRoteirizada roteiro;
        janela(
            701,
            [](TF_ExpedicaoNovoRomaneioDetalhe& j) {
                QCOMPARE(j.windowTitle(), QStringLiteral("Detalhes Romaneio"));
                // The window opens with the focus on its first date field, which is also where the
                // Tab order tests start or end.
                QCOMPARE(QApplication::focusWidget(), j.DBDateEdit1);
                QVERIFY(j.DBEdit11->isVisibleTo(&j));
                QCOMPARE(j.DBEdit11->text(), QStringLiteral("MSKU1234567"));
                QVERIFY(!j.dbEdtLacreNavio->isVisibleTo(&j));
                // The certificates page is hidden as a tab, not removed, so indexOf still finds
                // it. CSN control is off for the company at this point.
                QVERIFY(!j.PageControl->isTabVisible(j.PageControl->indexOf(j.TabCertificado)));
                QVERIFY(!j.DBEditCarregamento->isVisibleTo(&j));
                QVERIFY(!j.edtPedidoCTe->isVisibleTo(&j));
                // For this approver inicioSemContainerNemPesagem finds ganchoEditavel true and
                // palletEditavel false. In the window that shows as one field open for typing and
                // another read-only.
                QVERIFY(!j.DBEdit4->isReadOnly());
                QVERIFY(j.DBEdit7->isReadOnly());
                // The company is on version 3.10 here, which has the four modes 0, 1, 2 and 9.
                QCOMPARE(j.dblkModalidadeFrete->count(), 4);
                QCOMPARE(j.Q_Pedido()->quantidade(), 2);
                // The orders' total as money, in the station's language.
                const QLocale antes;
                // The amount is formatted with the default locale, so the expected "300,00" needs
                // Brazilian Portuguese whatever the machine uses. The default in force was copied
                // just above and is put back after the check.
                QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
                const QAbstractItemModel* m = j.GradePedidos->model();
                int coluna = 0;
                // The column is found by its title, so reordering the grid does not break the
                // test. If no title matches, coluna ends at columnCount(), where there is no cell,
                // and the comparison below fails.
                while (coluna < m->columnCount() &&
                       m->headerData(coluna, Qt::Horizontal).toString() !=
                           QLatin1String("Valor Total"))
                    ++coluna;
                QCOMPARE(m->index(0, coluna).data().toString(), QStringLiteral("300,00"));
                QLocale::setDefault(antes);
                // Only the end of the caption is compared, which leaves its wording free and still
                // checks the count of two orders.
                QVERIFY(j.findChild<QLabel*>(QStringLiteral("L_QuantidadePedidos"))
                            ->text()
                            .endsWith(QStringLiteral(": 2")));
            },
            roteiro);
        QVERIFY2(roteiro.textos().isEmpty(), qPrintable(roteiro.textos().join('|')));
    }

    // The header panel is 287 pixels high, 346 with the container fields; Tab goes through the
    // fields row by row as they are shown.
    void janelaAlturaEOrdemDosCampos() {
        InteracaoRoteirizada roteiro;
        const auto altura = [](TF_ExpedicaoNovoRomaneioDetalhe& j) {
            return j.findChild<QWidget*>(QStringLiteral("PanelCabecalho"))->height();
        };
        janela(
            700,
            [&](TF_ExpedicaoNovoRomaneioDetalhe& j) {
                QCOMPARE(altura(j), 287);
                QList<QWidget*> ordem;
                // Once round the chain (it is a ring), the shown fields in the order met.
                QWidget* w = j.DBDateEdit1;
                // The walk keeps line edits and combo boxes that accept Tab and are shown, and
                // skips the rest of the chain, such as buttons and labels. It stops on returning
                // to the first date or at 19 fields, the length of the expected list, so an extra
                // field shows up as a wrong order and not as a longer list.
                do {
                    if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) &&
                        (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&j) &&
                        !ordem.contains(w))
                        ordem << w;
                    w = w->nextInFocusChain();
                } while (w != j.DBDateEdit1 && ordem.size() < 19);
                const QList<QWidget*> esperada{
                    j.DBDateEdit1, j.DBDateEdit2, j.DBEdit2,          j.dblkModalidadeFrete,
                    j.edt_veiculo, j.DBEdit8,     j.dbEdtPlaca,       j.cmbUF,
                    j.DBEdit10,    j.DBEdit13,    j.DBEdit14,         j.DBEdit1,
                    j.DBEdit5,     j.DBEdit4,     j.DBEditEntregador, j.DBE_Entregador2,
                    j.DBEdit3,     j.DBEdit6,     j.cxDBTimeEdit1};
                QCOMPARE(ordem, esperada);
            },
            roteiro);
        // The container fields of load 701 take 346 - 287 = 59 pixels more.
        janela(
            701, [&](TF_ExpedicaoNovoRomaneioDetalhe& j) { QCOMPARE(altura(j), 346); }, roteiro);
    }

    // F3 in a lookup field runs its search button (the search dialog is shown); leaving a field
    // whose step refuses shows the message and keeps the focus there.
    void janelaF3ESaidaRecusada() {
        InteracaoRoteirizada roteiro;
        QStringList dialogos;
        janela(
            700,
            [&](TF_ExpedicaoNovoRomaneioDetalhe& j) {
                // janela's own handler would cancel the search dialog without recording it. For
                // the key press it is replaced by one that notes the title and also cancels, then
                // the former one is put back.
                const auto anterior = roteiro.aoExibir;
                roteiro.aoExibir = [&](QDialog& d) {
                    dialogos << d.windowTitle();
                    return int(QDialog::Rejected);
                };
                j.DBEdit2->setFocus();
                QTest::keyClick(j.DBEdit2, Qt::Key_F3);
                roteiro.aoExibir = anterior;
                // Exactly one dialog with this title: F3 ran the search of the field that had the
                // focus, and ran it once.
                QCOMPARE(dialogos, QStringList{QStringLiteral("Transportadora")});

                QTest::keyClicks(j.DBEdit2, QStringLiteral("11"));
                // Moving the focus is what runs the leave step of DBEdit2. Carrier 11 is inactive,
                // so the step refuses, and the focus asked for here goes back to the carrier.
                j.DBEdit6->setFocus();
                QCOMPARE(roteiro.textos(), QStringList{kTranspInativa});
                QCOMPARE(QApplication::focusWidget(), j.DBEdit2);
                // The name field is found as "nome_" plus the name of the code field. It already
                // shows the refused carrier, matching the row "transportadora inativa" of passos.
                QCOMPARE(j.findChild<QLineEdit*>(QStringLiteral("nome_DBEdit2"))->text(),
                         QStringLiteral("TRANSPORTES PARADO LTDA"));
            },
            roteiro);
    }

    // "&Grava" without a seal: the validation's message, the window stays open with the
    // operator's data; nothing is written.
    void janelaGravaRecusada() {
        InteracaoRoteirizada roteiro;
        janela(
            703,
            [&](TF_ExpedicaoNovoRomaneioDetalhe& j) {
                j.DBEdit10->setFocus();
                j.DBEdit10->selectAll();
                QTest::keyClicks(j.DBEdit10, QStringLiteral("IVECO"));
                // trigger() does not move the focus, so the save starts with the cursor still in
                // DBEdit10. The check of MARCA_VEICULO below shows that the text had reached the
                // record all the same.
                j.B_Grava->trigger();
                QVERIFY(j.isVisible());
                QCOMPARE(roteiro.textos(), QStringList{kLacre});
                QCOMPARE(j.MainTable->valor(QStringLiteral("MARCA_VEICULO")).toString(),
                         QStringLiteral("IVECO"));
            },
            roteiro);
        // Read from the database after janela has closed the window without saving. The record in
        // the window held IVECO; the table must not.
        QVERIFY(valor(QStringLiteral("select marca_veiculo from vorta_ven.romaneio where "
                                     "sequencial_romaneio = 703"))
                    .toString() != QLatin1String("IVECO"));
    }

    // The certificates of a load, without the grid: what is written when, and what a refused
    // write leaves for the operator.
    void certificados() {
        // Gives the stored certificates of the load in the order they were created, such as
        // "CSN-1A,CSN-2". Without rows string_agg returns null, which coalesce turns into an empty
        // text.
        const auto csns = [this] {
            return valor(
                       QStringLiteral("select coalesce(string_agg(certificado_sanitario_nacional, "
                                      "',' order by id_romaneio_certificado), '') from "
                                      "vorta_ven.romaneio_certificado where "
                                      "sequencial_romaneio = 701"))
                .toString();
        };
        // The class is used alone, without a window. Its dataset is reached through dados(), and
        // the test plays the grid's part by setting values and posting.
        CertificadosRomaneio c;
        DataSetEdicao& d = *c.dados();
        c.abrir(701);
        QCOMPARE(d.quantidade(), 0);

        // A new row is written once posted; an empty new row is kept, not multiplied.
        c.adicionar();
        d.setValor(CertificadosRomaneio::coluna(), QStringLiteral("CSN-1"));
        // The first of these two calls posts CSN-1 and opens a blank row; the second finds that
        // row still blank and keeps it. That leaves two rows in the dataset and one in the table.
        c.adicionar();
        c.adicionar();
        QCOMPARE(csns(), QStringLiteral("CSN-1"));
        QCOMPARE(d.quantidade(), 2);
        QCOMPARE(d.estado(), DataSetEdicao::Estado::Insercao);
        // Posting it blank abandons it.
        d.setValor(CertificadosRomaneio::coluna(), QStringLiteral("   "));
        // Three spaces count as blank, so the new row is dropped instead of being written, and the
        // dataset goes back from two rows to one.
        c.postar();
        QCOMPARE(d.quantidade(), 1);
        QVERIFY(!d.editando());

        // An existing row changed is updated; cleared, it keeps what is stored.
        d.irPara(0);
        d.editar();
        d.setValor(CertificadosRomaneio::coluna(), QStringLiteral("CSN-1A"));
        c.postar();
        QCOMPARE(csns(), QStringLiteral("CSN-1A"));
        // Clearing a stored certificate is not a way to delete it: the post restores the stored
        // text in the row and leaves the table alone. Deleting goes through excluir.
        d.editar();
        d.setValor(CertificadosRomaneio::coluna(), QString());
        c.postar();
        QCOMPARE(d.valor(CertificadosRomaneio::coluna()).toString(), QStringLiteral("CSN-1A"));
        QCOMPARE(csns(), QStringLiteral("CSN-1A"));

        // A write the database refuses (longer than the column) throws; the text stays in edit
        // on its row, nothing is written, and once mended it is.
        const QString longo(61, QLatin1Char('X'));
        // The text has 61 characters and the column takes 60, the limit that tamanhosDasColunas
        // checks in the cell's editor. Set directly on the dataset, it gets past that limit and
        // reaches the database.
        c.adicionar();
        d.setValor(CertificadosRomaneio::coluna(), longo);
        // The exception comes out of postar, so a caller has to be ready to show it. The checks
        // that follow are what it may count on afterwards: same row, same text, still inserting.
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.postar());
        QCOMPARE(d.estado(), DataSetEdicao::Estado::Insercao);
        QCOMPARE(d.valor(CertificadosRomaneio::coluna()).toString(), longo);
        QCOMPARE(d.quantidade(), 2);
        QCOMPARE(csns(), QStringLiteral("CSN-1A"));
        d.setValor(CertificadosRomaneio::coluna(), QStringLiteral("CSN-2"));
        // Saving the load also writes a certificate still in edit.
        // janelaGravaComCertificadoEmDigitacao follows the same path from the window.
        c.aoGravarRomaneio();
        QCOMPARE(csns(), QStringLiteral("CSN-1A,CSN-2"));

        // Deleting a new row never written only drops it; a stored row is deleted at once; with
        // no row left, deleting is refused.
        using Exclusao = CertificadosRomaneio::Exclusao;
        // From here the rows go 3, 2, 1, 0: the first excluir drops the blank new row, the second
        // deletes CSN-2, the third CSN-1A, and the fourth finds nothing. excluir works on the
        // current row and reports the outcome, leaving the message to the caller.
        c.adicionar();
        QCOMPARE(c.excluir(), Exclusao::Excluida);
        QCOMPARE(d.quantidade(), 2);
        QCOMPARE(c.excluir(), Exclusao::Excluida);
        QCOMPARE(csns(), QStringLiteral("CSN-1A"));
        QCOMPARE(c.excluir(), Exclusao::Excluida);
        QCOMPARE(c.excluir(), Exclusao::SemRegistro);
        QCOMPARE(csns(), QString());
    }

    // The certificates page (CSN control on), by keyboard: Insert opens a new row for typing,
    // Enter writes it and opens the next, Enter on an empty row writes nothing, Esc drops it;
    // Ctrl+Del deletes at once, and with no row left warns under its own title.
    void janelaCertificados() {
        InteracaoRoteirizada roteiro;
        parametros(QStringLiteral("utiliza_controle_csn = 1"));
        // The guard switches the control off again however the test ends, a failed check included.
        const auto restaura =
            qScopeGuard([&] { parametros(QStringLiteral("utiliza_controle_csn = 0")); });
        const auto csns = [this] {
            return valor(
                       QStringLiteral("select coalesce(string_agg(certificado_sanitario_nacional, "
                                      "',' order by id_romaneio_certificado), '') from "
                                      "vorta_ven.romaneio_certificado where "
                                      "sequencial_romaneio = 700"))
                .toString();
        };
        janela(
            700,
            [&](TF_ExpedicaoNovoRomaneioDetalhe& j) {
                QVERIFY(j.PageControl->isTabVisible(j.PageControl->indexOf(j.TabCertificado)));
                QVERIFY(j.DBEditCarregamento->isVisibleTo(&j));
                j.PageControl->setCurrentWidget(j.TabCertificado);
                j.GradeCertificado->setFocus();
                // Asked anew each time, because Enter closes one cell editor and opens another; a
                // pointer kept from before could refer to an editor that no longer exists.
                const auto editor = [] { return QApplication::focusWidget(); };

                QTest::keyClick(j.GradeCertificado, Qt::Key_Insert);
                QVERIFY(qobject_cast<QLineEdit*>(editor()));
                QTest::keyClicks(editor(), QStringLiteral("CSN-0001"));
                QTest::keyClick(editor(), Qt::Key_Return);
                QCOMPARE(csns(), QStringLiteral("CSN-0001"));
                // Two rows: the certificate just written and the blank one that Enter opened,
                // where the cursor already is.
                QCOMPARE(j.Q_Certificado()->quantidade(), 2);
                QVERIFY(qobject_cast<QLineEdit*>(editor()));
                QCOMPARE(j.GradeCertificado->currentIndex().row(), 1);
                QTest::keyClick(editor(), Qt::Key_Return);
                QCOMPARE(j.Q_Certificado()->quantidade(), 2);
                // The text goes into the blank row left by the previous Enter. This Enter writes
                // it and opens a third row, which Esc drops, so the count is two again.
                QTest::keyClicks(editor(), QStringLiteral("CSN-0002"));
                QTest::keyClick(editor(), Qt::Key_Return);
                QTest::keyClick(editor(), Qt::Key_Escape);
                QCOMPARE(j.Q_Certificado()->quantidade(), 2);
                QCOMPARE(csns(), QStringLiteral("CSN-0001,CSN-0002"));

                // Typing over a stored row updates it.
                j.GradeCertificado->setCurrentIndex(j.GradeCertificado->model()->index(
                    0, j.Q_Certificado()->colunas().indexOf(
                           *j.Q_Certificado()->coluna(CertificadosRomaneio::coluna()))));
                // F2 opens the editor on the cell chosen above. The cell's column is found by its
                // place in the dataset's columns, which is also its place in the grid's model.
                QTest::keyClick(j.GradeCertificado, Qt::Key_F2);
                QVERIFY(qobject_cast<QLineEdit*>(editor()));
                qobject_cast<QLineEdit*>(editor())->selectAll();
                QTest::keyClicks(editor(), QStringLiteral("CSN-0009"));
                // Moving the focus from the editor to the grid is enough to write the change; no
                // Enter is needed. The updated row keeps its place because csns orders by id.
                j.GradeCertificado->setFocus();
                QCOMPARE(csns(), QStringLiteral("CSN-0009,CSN-0002"));

                QTest::keyClick(j.GradeCertificado, Qt::Key_Delete, Qt::ControlModifier);
                QCOMPARE(csns(), QStringLiteral("CSN-0002"));
                QTest::keyClick(j.GradeCertificado, Qt::Key_Delete, Qt::ControlModifier);
                QCOMPARE(csns(), QString());
                // Checked before the third deletion to show that the two real ones raised no
                // message. The warning that follows is therefore the first and only one.
                QVERIFY(roteiro.mensagens.isEmpty());
                QTest::keyClick(j.GradeCertificado, Qt::Key_Delete, Qt::ControlModifier);
                QCOMPARE(roteiro.mensagens.size(), 1);
                QCOMPARE(roteiro.mensagens.first().texto,
                         QStringLiteral("Não existe nenhum registro para ser excluído!"));
                QCOMPARE(roteiro.mensagens.first().titulo, QStringLiteral(".:: Advertência ::."));
            },
            roteiro);
    }

    // The validation refuses a load without seal: nothing written, the record still in edit.
    void gravacaoRecusadaPelaValidacao() {
        InteracaoRoteirizada roteiro;
        // The request count is taken first: a refusal by the validation must come before anything
        // is sent to the service, so the number has to stay the same.
        const int antes = documentos;
        DataSetEdicao& d = editar(703, m({{"MARCA_VEICULO", "SCANIA"}}));
        CabecalhoRomaneio c(d, QStringLiteral("APROVADOR"));
        c.Iniciar();
        QVERIFY(!c.Gravar());
        QCOMPARE(roteiro.textos(), QStringList{kLacre});
        QVERIFY(d.editando());
        QCOMPARE(d.valor(QStringLiteral("MARCA_VEICULO")).toString(), QStringLiteral("SCANIA"));
        QCOMPARE(documentos, antes);
        // VOLVO is the stored value; SCANIA lives only in the record still in edit.
        QCOMPARE(valor(QStringLiteral(
                           "select marca_veiculo from vorta_ven.romaneio where sequencial_romaneio "
                           "= 703"))
                     .toString(),
                 QStringLiteral("VOLVO"));
        d.cancelar();
    }

    // The service refuses the report: the save is rolled back (the database unchanged), the
    // error shown and the record left in edit with the operator's data; saved again once the
    // service accepts, the seal, its time and the pallet count the approver could not change
    // are written.
    void gravacaoRecusadaPeloServicoEDepoisAceita() {
        InteracaoRoteirizada roteiro;
        DataSetEdicao& d = editar(703);
        CabecalhoRomaneio c(d, QStringLiteral("APROVADOR"));
        c.Iniciar();
        QVERIFY(!c.estado().palletEditavel);
        // The time is built without seconds, so that it can be compared whole with what comes back
        // from the timestamp column.
        const QDateTime horario(QDate::currentDate(), QTime(14, 30));
        d.setValor(QStringLiteral("NUMERO_LACRE"), QStringLiteral("L-703"));
        d.setValor(QStringLiteral("HORARIO_LACRE"), horario);

        servicoAceita = false;
        const int antes = documentos;
        QVERIFY(!c.Gravar());
        // Accepted again right after the call, before any check that could end the test with the
        // service still refusing.
        servicoAceita = true;
        QCOMPARE(roteiro.mensagens.size(), 1);
        // Only the beginning is fixed, including the "\r" before the line break; what follows
        // depends on the answer of the service.
        QVERIFY2(roteiro.mensagens.first().texto.startsWith(
                     QStringLiteral("Erro ao comunicar com o WebHooks \r")),
                 qPrintable(roteiro.mensagens.first().texto));
        // One request more: the refused report is not sent again on its own. When the count is
        // wrong, the text of the message is printed to show how far the save got.
        QVERIFY2(documentos == antes + 1, qPrintable(roteiro.mensagens.first().texto));
        QCOMPARE(roteiro.mensagens.first().tipo, TipoMensagem::Erro);
        QVERIFY(d.editando());
        QCOMPARE(d.valor(QStringLiteral("NUMERO_LACRE")).toString(), QStringLiteral("L-703"));
        // The seal is in the record, as checked just above, but null in the table, so what the
        // save had written was undone with the refusal.
        QVERIFY(valor(QStringLiteral("select numero_lacre from vorta_ven.romaneio where "
                                     "sequencial_romaneio = 703"))
                    .isNull());

        // The same header saves again without a new Iniciar or retyped values. This leaves load
        // 703 with a seal, and tests further down depend on it: Qt Test runs the slots in the
        // order they are declared.
        QVERIFY(c.Gravar());
        QVERIFY(!d.editando());
        QCOMPARE(documentos, antes + 2);
        QCOMPARE(valor(QStringLiteral("select numero_lacre from vorta_ven.romaneio where "
                                      "sequencial_romaneio = 703"))
                     .toString(),
                 QStringLiteral("L-703"));
        QCOMPARE(valor(QStringLiteral("select horario_lacre from vorta_ven.romaneio where "
                                      "sequencial_romaneio = 703"))
                     .toDateTime(),
                 horario);
        QCOMPARE(valor(QStringLiteral("select quantidade_pallet from vorta_ven.romaneio where "
                                      "sequencial_romaneio = 703"))
                     .toInt(),
                 7);
        // Frete "E" followed by tipo_transporte "TE" gives "ETE": the defaults that Iniciar set in
        // the record were saved with the rest.
        QCOMPARE(valor(QStringLiteral("select frete || tipo_transporte from vorta_ven.romaneio "
                                      "where sequencial_romaneio = 703"))
                     .toString(),
                 QStringLiteral("ETE"));
    }

    // "&Grava" with a certificate still being typed in its cell: the load is saved, then the
    // certificate written. (After the save above, load 703 passes the validation.)
    void janelaGravaComCertificadoEmDigitacao() {
        InteracaoRoteirizada roteiro;
        parametros(QStringLiteral("utiliza_controle_csn = 1"));
        const auto restaura =
            qScopeGuard([&] { parametros(QStringLiteral("utiliza_controle_csn = 0")); });
        const int antes = documentos;
        janela(
            703,
            [&](TF_ExpedicaoNovoRomaneioDetalhe& j) {
                j.PageControl->setCurrentWidget(j.TabCertificado);
                j.GradeCertificado->setFocus();
                QTest::keyClick(j.GradeCertificado, Qt::Key_Insert);
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("CSN-0703"));
                // The certificate is still in the cell's editor at this point, neither posted nor
                // left with Enter, so the save itself has to collect it.
                j.B_Grava->trigger();
                // A successful save closes the window. If it stays open, the messages shown are
                // printed as the reason.
                QVERIFY2(!j.isVisible(), qPrintable(roteiro.textos().join(QLatin1Char('|'))));
            },
            roteiro);
        // Saving the load sent one report; writing the certificate afterwards sent none.
        QCOMPARE(documentos, antes + 1);
        QCOMPARE(valor(QStringLiteral("select string_agg(certificado_sanitario_nacional, ',') "
                                      "from vorta_ven.romaneio_certificado where "
                                      "sequencial_romaneio = 703"))
                     .toString(),
                 QStringLiteral("CSN-0703"));
    }

    // The container mask of the export parameters is written in the legacy notation (L letter,
    // A letter or digit, 0 digit, 9 optional digit, C any character; ";0" does not save the
    // literals, the last field is the blank): what the field's input mask makes of it.
    void mascaraContainer_data() {
        // Each row gives the legacy mask, the Qt mask expected, and whether the literals are
        // saved. Without a blank of its own the mask gets ";_" at the end, and without a second
        // field the literals are saved.
        QTest::addColumn<QString>("legada");
        QTest::addColumn<QString>("qt");
        QTest::addColumn<bool>("salvaLiterais");
        QTest::newRow("container")
            << QStringLiteral("LLLL 000000-0") << QStringLiteral("AAAA 999999-9;_") << true;
        // The second field "0" does not appear in the Qt mask, which has no place for it; it comes
        // back through salvaLiterais instead.
        QTest::newRow("sem gravar literais")
            << QStringLiteral("LLLL 000000-0;0;_") << QStringLiteral("AAAA 999999-9;_") << false;
        QTest::newRow("branco proprio")
            << QStringLiteral("LLLL 000000-0;1;*") << QStringLiteral("AAAA 999999-9;*") << true;
        // Traced by character: l gives a, a gives n, the optional 9 gives 0, "<>" (end of the case
        // rule) gives "!", and c gives x. The leading ">" is the same in both notations.
        QTest::newRow("opcionais e caixa")
            << QStringLiteral(">llaa99<>cc") << QStringLiteral(">aann00!xx;_") << true;
        // This mask has a single field after the pattern, "_", which sits where the save flag
        // goes. It is not "0", so the literals are saved, and the blank is the usual one.
        QTest::newRow("maiusculas, campo de gravar")
            << QStringLiteral(">AAAA9999999;_") << QStringLiteral(">NNNN0000000;_") << true;
        // "\L" is a plain L, which means nothing to Qt and loses its backslash. X and N are plain
        // text in the legacy notation but mask characters in Qt, so they gain one. "#" passes
        // unchanged and 0 becomes 9.
        QTest::newRow("literais que o Qt reserva")
            << QStringLiteral("\\LXN-#0") << QStringLiteral("L\\X\\N-#9;_") << true;
        // The leading "!" is dropped and the "_" inside the pattern becomes a space, while "/" and
        // ":" stay as literals.
        QTest::newRow("sublinhado e brancos iniciais")
            << QStringLiteral("!00/00 00:00_0") << QStringLiteral("99/99 99:99 9;_") << true;
        QTest::newRow("vazia") << QString() << QString() << true;
    }
    void mascaraContainer() {
        QFETCH(QString, legada);
        QFETCH(QString, qt);
        QFETCH(bool, salvaLiterais);
        const CabecalhoRomaneio::MascaraEntrada m = CabecalhoRomaneio::TraduzMascara(legada);
        QCOMPARE(m.qt, qt);
        QCOMPARE(m.salvaLiterais, salvaLiterais);
    }

    // The text is read against the mask position by position. In "MSKU 123456-7" the space and the
    // hyphen fall on literals and go, leaving MSKU1234567. Blanks go too, so half a number gives
    // "MS" and an untouched field an empty text.
    void semLiterais_data() {
        QTest::addColumn<QString>("exibido");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("valor");
        QTest::newRow("completo") << QStringLiteral("MSKU 123456-7")
                                  << QStringLiteral("AAAA 999999-9;_")
                                  << QStringLiteral("MSKU1234567");
        QTest::newRow("pela metade") << QStringLiteral("MS__ ______-_")
                                     << QStringLiteral("AAAA 999999-9;_") << QStringLiteral("MS");
        QTest::newRow("vazio") << QStringLiteral("____ ______-_")
                               << QStringLiteral("AAAA 999999-9;_") << QString();
        // "\X" takes two characters in the mask but one in the text. L and X are literals there,
        // so only the 7 on the 9 is left.
        QTest::newRow("literal escapado")
            << QStringLiteral("LX7") << QStringLiteral("L\\X9;_") << QStringLiteral("7");
    }
    void semLiterais() {
        QFETCH(QString, exibido);
        QFETCH(QString, mascara);
        QFETCH(QString, valor);
        QCOMPARE(CabecalhoRomaneio::SemLiterais(exibido, mascara), valor);
    }

    // The container field with the mask of the database: the load's number shown with its
    // letters, and what the operator types saved as the mask says.
    void janelaMascaraContainer_data() {
        // Both rows type the same number and show it the same way. The middle field of the mask
        // decides whether the space and the hyphen reach the record.
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("com literais")
            << QStringLiteral("LLLL 000000-0") << QStringLiteral("TGHU 765432-1");
        QTest::newRow("sem literais")
            << QStringLiteral("LLLL 000000-0;0;_") << QStringLiteral("TGHU7654321");
    }
    void janelaMascaraContainer() {
        QFETCH(QString, mascara);
        QFETCH(QString, gravado);
        InteracaoRoteirizada roteiro;
        banco->admin(
            QStringLiteral("update vorta_ven.parametro_exportacao set mascara_numero_container = ? "
                           "where codigo_empresa = 1"),
            {mascara});
        // The guard writes back the mask the other tests count on; the first test expects its
        // translation, ">NNNN0000000;_".
        const auto restaura = qScopeGuard([this] {
            banco->admin(QStringLiteral(
                "update vorta_ven.parametro_exportacao set mascara_numero_container = "
                "'>AAAA9999999;_' where codigo_empresa = 1"));
        });
        janela(
            701,
            [&](TF_ExpedicaoNovoRomaneioDetalhe& j) {
                // The stored number has no literals, MSKU1234567. The field lays it over the mask
                // whichever way it will be saved.
                QCOMPARE(j.DBEdit11->text(), QStringLiteral("MSKU 123456-7"));
                j.DBEdit11->setFocus();
                j.DBEdit11->selectAll();
                QTest::keyClick(j.DBEdit11, Qt::Key_Delete);
                // Deleting in a masked field empties the positions but keeps the mask, and typing
                // starts at the cursor, so the cursor goes back to the start first. The literals
                // are stepped over while typing.
                j.DBEdit11->home(false);
                QTest::keyClicks(j.DBEdit11, QStringLiteral("TGHU7654321"));
                QCOMPARE(j.DBEdit11->text(), QStringLiteral("TGHU 765432-1"));
                QCOMPARE(j.MainTable->valor(QStringLiteral("NUMERO_CONTAINER")).toString(),
                         gravado);
                // An emptied field must give null, not the mask's blanks and literals as text.
                j.DBEdit11->selectAll();
                QTest::keyClick(j.DBEdit11, Qt::Key_Delete);
                QVERIFY(j.MainTable->valor(QStringLiteral("NUMERO_CONTAINER")).isNull());
            },
            roteiro);
    }

    // A date or time that does not exist is refused with a message and nothing is saved; a real
    // one is saved. Load 703 passes the validation (saved above).
    void datasInvalidas_data() {
        // Each row names the column, the text typed, the message expected and the value expected
        // in the table. A refused row has an empty QDateTime because its stored value is compared
        // with the one read before.
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QDateTime>("gravado");
        const QDate hoje = QDate::currentDate();
        QTest::newRow("31 de fevereiro")
            << QStringLiteral("DATA") << QStringLiteral("31/02/2026")
            << QStringLiteral("Data inválida: 31/02/2026") << QDateTime();
        QTest::newRow("mes 13") << QStringLiteral("DATA_SAIDA") << QStringLiteral("10/13/2026")
                                << QStringLiteral("Data inválida: 10/13/2026") << QDateTime();
        // A date left half typed arrives with the mask's blanks in it and is refused and quoted as
        // it stands, not taken for an empty date.
        QTest::newRow("pela metade") << QStringLiteral("DATA_SAIDA") << QStringLiteral("10/1_/____")
                                     << QStringLiteral("Data inválida: 10/1_/____") << QDateTime();
        QTest::newRow("25:61") << QStringLiteral("HORARIO_LACRE") << QStringLiteral("25:61")
                               << QStringLiteral("Horário inválido: 25:61") << QDateTime();
        QTest::newRow("data que existe") << QStringLiteral("DATA") << QStringLiteral("28/02/2026")
                                         << QString() << QDateTime(QDate(2026, 2, 28), QTime(0, 0));
        // The field holds hours and minutes only; the date stored with them is today's.
        QTest::newRow("horario que existe")
            << QStringLiteral("HORARIO_LACRE") << QStringLiteral("23:59") << QString()
            << QDateTime(hoje, QTime(23, 59));
    }
    void datasInvalidas() {
        QFETCH(QString, coluna);
        QFETCH(QString, texto);
        QFETCH(QString, mensagem);
        QFETCH(QDateTime, gravado);
        InteracaoRoteirizada roteiro;
        const QString consulta = QStringLiteral("select ") + coluna.toLower() +
                                 QStringLiteral(
                                     " from vorta_ven.romaneio where "
                                     "sequencial_romaneio = 703");
        // Read before the edit, so that a refused row can show the table did not change.
        const QVariant antes = valor(consulta);
        DataSetEdicao& d = editar(703, m({{"DATA_SAIDA", QVariant()}}));
        CabecalhoRomaneio c(d, QStringLiteral("APROVADOR"));
        c.Iniciar();
        // The seal time has its own method because it joins a date to the time typed. Both methods
        // return whether the text was accepted, which here is the same as no message being
        // expected.
        if (coluna == QLatin1String("HORARIO_LACRE"))
            QCOMPARE(c.DefineHorarioLacre(texto), mensagem.isEmpty());
        else
            QCOMPARE(c.DefineData(coluna, texto), mensagem.isEmpty());
        // A refused text also holds back the save, even though the other columns are in order. The
        // message is compared after both calls, so it must appear once in all, not once for each.
        QCOMPARE(c.Gravar(), mensagem.isEmpty());
        QCOMPARE(roteiro.textos().join('|'), mensagem);
        if (mensagem.isEmpty()) {
            QCOMPARE(valor(consulta).toDateTime(), gravado);
        } else {
            QVERIFY(d.editando());
            QCOMPARE(valor(consulta), antes);
            // The header remembers which column refused its text, so the window can tell where to
            // send the operator.
            QCOMPARE(c.ColunaInvalida(), coluna);
            d.cancelar();
        }
    }

    // In the window: the refused date stays shown through the other fields' leave steps, the save
    // is refused with the focus on it; once the edit is cancelled, the discarded text no longer
    // holds a save of the other fields.
    void janelaDataInvalida_data() {
        // Both rows type the same impossible date. The first tries to save it; the second cancels
        // the edit and then saves another field.
        QTest::addColumn<bool>("cancela");
        QTest::newRow("gravada como digitada") << false;
        QTest::newRow("cancelada, depois o lacre gravado") << true;
    }
    void janelaDataInvalida() {
        QFETCH(bool, cancela);
        InteracaoRoteirizada roteiro;
        const QVariant antes = valor(
            QStringLiteral("select data from vorta_ven.romaneio where sequencial_romaneio = 703"));
        janela(
            703,
            [&](TF_ExpedicaoNovoRomaneioDetalhe& j) {
                j.DBDateEdit1->setFocus();
                j.DBDateEdit1->selectAll();
                QTest::keyClick(j.DBDateEdit1, Qt::Key_Delete);
                j.DBDateEdit1->home(false);
                // Only the digits are typed; the mask supplies the slashes, and the field shows
                // 31/02/2026.
                QTest::keyClicks(j.DBDateEdit1, QStringLiteral("31022026"));
                // These two moves run the leave steps of the date and of the carrier. Neither may
                // refresh the date field from the record, which would wipe the text the operator
                // still has to correct.
                j.DBEdit2->setFocus();
                j.DBEdit10->setFocus();
                QCOMPARE(j.DBDateEdit1->displayText(), QStringLiteral("31/02/2026"));
                if (cancela) {
                    j.Cancela();
                    QVERIFY(j.DBDateEdit1->displayText() != QLatin1String("31/02/2026"));
                    // Cancela ended the edit, so a new one is opened by hand. If the discarded
                    // date still counted, the save below would be refused with its message.
                    j.MainTable->editar();
                    j.DBEdit6->setFocus();
                    j.DBEdit6->selectAll();
                    QTest::keyClicks(j.DBEdit6, QStringLiteral("L-703-C"));
                    j.B_Grava->trigger();
                    QVERIFY2(roteiro.textos().isEmpty(), qPrintable(roteiro.textos().join('|')));
                    // Leaves operador only; janela goes on and returns, and the checks after it
                    // run for both rows.
                    return;
                }
                j.B_Grava->trigger();
                QVERIFY(j.isVisible());
                // One message in all, counting the two focus moves and the save.
                QCOMPARE(roteiro.textos(),
                         QStringList{QStringLiteral("Data inválida: 31/02/2026")});
                QCOMPARE(QApplication::focusWidget(), j.DBDateEdit1);
            },
            roteiro);
        // The date is the same as before in both cases: the first save was refused, and the second
        // changed only the seal.
        QCOMPARE(valor(QStringLiteral(
                     "select data from vorta_ven.romaneio where sequencial_romaneio = 703")),
                 antes);
        if (cancela)
            QCOMPARE(valor(QStringLiteral("select numero_lacre from vorta_ven.romaneio where "
                                          "sequencial_romaneio = 703"))
                         .toString(),
                     QStringLiteral("L-703-C"));
    }

    // Without change permission the certificates are read-only in the logic too: adding, typing
    // and deleting are refused with the editor's message and nothing is written.
    void certificadosSemPermissao() {
        InteracaoRoteirizada roteiro;
        // Sets the permission through the module's own database function. With 1 the changes below
        // are refused, and the guard returns to 0, the state of the other tests.
        const auto permissoes = [](int alteracao) {
            db::executar(QString::fromLatin1(db::kDataBase),
                         QStringLiteral("select vorta.pkg_vorta_set_permissoes(0, :u, 0)"),
                         {{QStringLiteral("u"), alteracao}});
        };
        // Inserted directly in the table, because with the permission gone the class under test
        // could not create it. It gives excluir and postar a real row to be refused on.
        banco->admin(QStringLiteral(
            "insert into vorta_ven.romaneio_certificado (id_romaneio_certificado, "
            "sequencial_romaneio, certificado_sanitario_nacional) values (7020, 702, 'CSN-702')"));
        const auto csns = [] {
            return valor(QStringLiteral(
                             "select coalesce(string_agg(certificado_sanitario_nacional, ','), "
                             "'') from vorta_ven.romaneio_certificado where "
                             "sequencial_romaneio = 702"))
                .toString();
        };
        permissoes(1);
        const auto restaura = qScopeGuard([&] { permissoes(0); });
        const QString semAlteracao =
            QStringLiteral("Usuário sem permissão para alterar registros.");

        CertificadosRomaneio c;
        DataSetEdicao& d = *c.dados();
        c.abrir(702);
        QVERIFY(!c.adicionar());
        QVERIFY(!d.editando());
        QCOMPARE(c.excluir(), CertificadosRomaneio::Exclusao::Recusada);
        // The dataset itself still takes the edit and the new text; the refusal comes in postar,
        // which ends the edit without writing.
        d.editar();
        d.setValor(CertificadosRomaneio::coluna(), QStringLiteral("CSN-MUDADO"));
        c.postar();
        QVERIFY(!d.editando());
        // Three refusals, three equal messages: one from adicionar, one from excluir and one from
        // postar.
        QCOMPARE(roteiro.textos(), QStringList(3, semAlteracao));
        QCOMPARE(csns(), QStringLiteral("CSN-702"));

        // The window opened read-only offers neither button.
        parametros(QStringLiteral("utiliza_controle_csn = 1"));
        // The permission is still withdrawn while the window opens. This second guard restores the
        // CSN control, which has to be on for the page and its buttons to matter.
        const auto csn =
            qScopeGuard([&] { parametros(QStringLiteral("utiliza_controle_csn = 0")); });
        janela(
            702,
            [&](TF_ExpedicaoNovoRomaneioDetalhe& j) {
                QVERIFY(j.SomenteLeitura());
                QVERIFY(!j.btn_Adiciona->isEnabled());
                QVERIFY(!j.btn_excluir->isEnabled());
                // The methods are called directly, past the disabled buttons, and the final query
                // shows that they wrote nothing.
                j.AdicionaCertificado();
                j.ExcluiCertificado();
            },
            roteiro);
        QCOMPARE(csns(), QStringLiteral("CSN-702"));
    }

    // The plates are upper case, with the national mask and without it (a foreign customer).
    void janelaPlacaMaiuscula_data() {
        // The hyphen is kept when typed and not added when absent. Load 701, with its foreign
        // customer, also accepts spaces and other lengths, as "AB 12 CD" shows.
        QTest::addColumn<int>("romaneio");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("placa");
        QTest::newRow("nacional") << 700 << QStringLiteral("abc1d23") << QStringLiteral("ABC1D23");
        QTest::newRow("nacional antiga")
            << 700 << QStringLiteral("abc-1234") << QStringLiteral("ABC-1234");
        QTest::newRow("estrangeira")
            << 701 << QStringLiteral("ab 12 cd") << QStringLiteral("AB 12 CD");
    }
    void janelaPlacaMaiuscula() {
        QFETCH(int, romaneio);
        QFETCH(QString, digitado);
        QFETCH(QString, placa);
        InteracaoRoteirizada roteiro;
        janela(
            romaneio,
            [&](TF_ExpedicaoNovoRomaneioDetalhe& j) {
                // The three plate fields follow the same rule, so each is emptied and typed into
                // in turn. The text is checked in the field first and then, for two of them, in
                // the record.
                for (QLineEdit* e : {j.dbEdtPlaca, j.DBEdit13, j.DBEdit14}) {
                    e->setFocus();
                    e->clear();
                    QTest::keyClicks(e, digitado);
                    QCOMPARE(e->text(), placa);
                }
                QCOMPARE(j.MainTable->valor(QStringLiteral("PLACA_VEICULO")).toString(), placa);
                QCOMPARE(j.MainTable->valor(QStringLiteral("PLACA_CARRETA2")).toString(), placa);
            },
            roteiro);
    }

    // Every text field takes no more than its column holds: a seal of 31 characters keeps 30.
    void tamanhosDasColunas() {
        InteracaoRoteirizada roteiro;
        CabecalhoRomaneio c(editar(700), QStringLiteral("APROVADOR"));
        c.Iniciar();
        // The lengths are keyed by column name. The window applies them to its fields, which the
        // list further down checks one by one.
        QCOMPARE(c.estado().tamanhos.value(QStringLiteral("NUMERO_LACRE")), 30);
        QCOMPARE(c.estado().tamanhos.value(QStringLiteral("SELO_FISCAL_DIGITO")), 5);
        lista->Q_Romaneio().cancelar();
        parametros(QStringLiteral("utiliza_selo_fiscal = 1, utiliza_controle_csn = 1"));
        const auto restaura = qScopeGuard([&] {
            parametros(QStringLiteral("utiliza_selo_fiscal = 0, utiliza_controle_csn = 0"));
        });
        janela(
            701,
            [&](TF_ExpedicaoNovoRomaneioDetalhe& j) {
                // The optional fields are in the list as well, which is why the tax stamp and the
                // CSN control were switched on above. A failure prints the name of the field.
                const QList<QPair<QLineEdit*, int>> campos{
                    {j.dbEdtPlaca, 10},     {j.DBEdit10, 60},
                    {j.DBEdit13, 10},       {j.DBEdit14, 10},
                    {j.DBEdit6, 30},        {j.DBEdit3, 60},
                    {j.DBEdit12, 30},       {j.dbEdtLacreNavio, 30},
                    {j.dbEdtLacreInsp, 30}, {j.DBEditCarregamento, 60},
                    {j.DBEdit15, 20},       {j.DBEdit16, 10},
                    {j.DBEdit17, 5}};
                for (const auto& [campo, tamanho] : campos)
                    QVERIFY2(campo->maxLength() == tamanho, qPrintable(campo->objectName()));
                j.DBEdit6->setFocus();
                // The 31st character is refused while typing, so the record never holds a seal the
                // column could not store.
                QTest::keyClicks(j.DBEdit6, QString(31, QLatin1Char('7')));
                QCOMPARE(j.MainTable->valor(QStringLiteral("NUMERO_LACRE")).toString(),
                         QString(30, QLatin1Char('7')));

                // The certificate's cell too.
                j.PageControl->setCurrentWidget(j.TabCertificado);
                j.GradeCertificado->setFocus();
                QTest::keyClick(j.GradeCertificado, Qt::Key_Insert);
                auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                QVERIFY(editor);
                // The same 60 that certificados exceeds by one to make the database refuse a
                // write.
                QCOMPARE(editor->maxLength(), 60);
                // Drops the row opened for the check, so closing the window finds no certificate
                // in edit.
                QTest::keyClick(editor, Qt::Key_Escape);
            },
            roteiro);
    }

    // With every optional row shown (CT-e order, tax stamp, container with the ship seals), Tab
    // goes on through them in their order after the seal time, and back to the date.
    void janelaOrdemDasLinhasOpcionais() {
        InteracaoRoteirizada roteiro;
        // Carrier 10 brings the CT-e order, the tax stamp setting its three fields, and country
        // 5860 the ship seals; the container comes with load 701.
        parametros(QStringLiteral("sequencial_transportadora = 10, utiliza_selo_fiscal = 1"));
        banco->admin(QStringLiteral("update vorta.config_vorta set codigo_pais_empresa = '5860'"));
        const auto restaura = qScopeGuard([&] {
            parametros(QStringLiteral("sequencial_transportadora = null, utiliza_selo_fiscal = 0"));
            banco->admin(
                QStringLiteral("update vorta.config_vorta set codigo_pais_empresa = null"));
        });
        janela(
            701,
            [&](TF_ExpedicaoNovoRomaneioDetalhe& j) {
                QVERIFY(j.edtPedidoCTe->isVisibleTo(&j));
                QVERIFY(j.dbEdtLacreInsp->isVisibleTo(&j));
                QList<QWidget*> ordem;
                // Starts where the fixed fields end in janelaAlturaEOrdemDosCampos, so the
                // optional ones come first.
                QWidget* w = j.cxDBTimeEdit1;
                // Ten fields are expected: eight optional ones and the two dates where the ring
                // begins again. The limit of 200 steps ends the walk if fewer are found, and the
                // comparison then shows which are absent.
                for (int i = 0; i < 200 && ordem.size() < 10; ++i) {
                    w = w->nextInFocusChain();
                    if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) &&
                        (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&j) &&
                        !ordem.contains(w))
                        ordem << w;
                }
                const QList<QWidget*> esperada{j.edtPedidoCTe,    j.DBEdit15,       j.DBEdit16,
                                               j.DBEdit17,        j.DBEdit11,       j.DBEdit12,
                                               j.dbEdtLacreNavio, j.dbEdtLacreInsp, j.DBDateEdit1,
                                               j.DBDateEdit2};
                QCOMPARE(ordem, esperada);
            },
            roteiro);
    }

    // The orders page: "Chegada" as the module writes a date and time, every column as wide as
    // its title and its values.
    void janelaPaginaDaCarga() {
        InteracaoRoteirizada roteiro;
        // A fixed moment with a one-digit day, month and hour, so the expected text shows both the
        // leading zeros and the day-first order.
        banco->admin(
            QStringLiteral("update vorta_ven.pedido set data_chegada = "
                           "'2027-01-04 07:05:00' where sequencial_pedido = 7011"));
        janela(
            701,
            [&](TF_ExpedicaoNovoRomaneioDetalhe& j) {
                const QAbstractItemModel* m = j.GradePedidos->model();
                for (int c = 0; c < m->columnCount(); ++c) {
                    if (j.GradePedidos->isColumnHidden(c)) continue;
                    const QString titulo = m->headerData(c, Qt::Horizontal).toString();
                    if (titulo == QLatin1String("Chegada"))
                        QCOMPARE(m->index(0, c).data().toString(),
                                 QStringLiteral("04/01/2027 07:05"));
                    // The width needed starts as the header's own hint and grows with the widest
                    // cell of the column, as measured by the delegate that draws it.
                    int precisa = j.GradePedidos->horizontalHeader()->sectionSizeHint(c);
                    QStyleOptionViewItem opcao;
                    // Takes font and style from the grid; with a default option the hints would
                    // measure another font than the one on screen.
                    opcao.initFrom(j.GradePedidos);
                    for (int r = 0; r < m->rowCount(); ++r)
                        precisa = qMax(precisa, j.GradePedidos->itemDelegate()
                                                    ->sizeHint(opcao, m->index(r, c))
                                                    .width());
                    QVERIFY2(j.GradePedidos->columnWidth(c) >= precisa, qPrintable(titulo));
                }
            },
            roteiro);
    }

    // The weighing search reads the company's weighings of the last days with the company bound
    // (today's weighing offered, the one of five days ago not), and the CT-e search its orders
    // with company and carrier bound.
    void janelaPesquisasComBinds() {
        InteracaoRoteirizada roteiro;
        QList<ResultadoPesquisa> lidos;
        QList<QVariantMap> binds;
        janela(
            703,
            [&](TF_ExpedicaoNovoRomaneioDetalhe& j) {
                const auto anterior = roteiro.aoExibir;
                // Each search dialog is read while it is open, its rows and its bound values, and
                // then cancelled so that nothing changes on the load.
                roteiro.aoExibir = [&](QDialog& d) {
                    if (auto* p = qobject_cast<TF_PesquisaGlobal5*>(&d)) {
                        lidos << p->Dados();
                        binds << p->Consulta().binds();
                    }
                    return int(QDialog::Rejected);
                };
                j.PesquisaPesagem();
                j.PesquisaPedidoCTe();
                roteiro.aoExibir = anterior;
            },
            roteiro);
        // One entry per search in the order called: 0 is the weighing, 1 the CT-e order. The check
        // comes before the at() calls below, which need both entries.
        QCOMPARE(lidos.size(), 2);
        QList<qlonglong> pesagens;
        // Found by title, so the query may change its column order. If the title is missing the
        // index is -1, value() gives an empty variant, and the list holds 0 instead of 6001.
        const qsizetype coluna = lidos.at(0).colunas.indexOf(QStringLiteral("Pesagem"));
        for (const QVariantList& linha : lidos.at(0).linhas)
            pesagens << linha.value(coluna).toLongLong();
        QCOMPARE(pesagens, QList<qlonglong>{6001});
        QCOMPARE(binds.at(0).value(QStringLiteral("EMPRESA")).toLongLong(), 1);
        QCOMPARE(binds.at(1).value(QStringLiteral("EMPRESA")).toLongLong(), 1);
        // 12 is the carrier of load 703, so the search is bound to the load's own carrier and not
        // to a company default.
        QCOMPARE(binds.at(1).value(QStringLiteral("TRANSPORTADORA")).toLongLong(), 12);
    }

    // In each language the header's captions, choices and the orders grid's titles have the room
    // their texts need.
    void janelaTextosInteiros_data() {
        QTest::addColumn<int>("idioma");
        QTest::newRow("portugues") << 1;
        QTest::newRow("espanhol") << 2;
        QTest::newRow("ingles") << 3;
    }
    void janelaTextosInteiros() {
        QFETCH(int, idioma);
        InteracaoRoteirizada roteiro;
        TsiLangDispatcher* idiomas = Modulo::instancia().dataModule()->siLangDispatcher_Main;
        // Set before the window is created, so that its texts and widths are those of this
        // language from the start.
        idiomas->setActiveLanguage(idioma);
        const auto restaura = qScopeGuard([&] {
            idiomas->setActiveLanguage(1);
            parametros(
                QStringLiteral("sequencial_transportadora = null, utiliza_selo_fiscal = 0, "
                               "utiliza_controle_csn = 0"));
        });
        // Switches the optional rows on, because a hidden caption is skipped by the check below.
        parametros(QStringLiteral(
            "sequencial_transportadora = 10, utiliza_selo_fiscal = 1, utiliza_controle_csn = 1"));
        janela(
            701,
            [&](TF_ExpedicaoNovoRomaneioDetalhe& j) {
                // The cut texts are gathered and reported together, so one run shows every caption
                // to widen in that language and not just the first.
                QStringList cortados;
                for (QWidget* w : j.findChildren<QWidget*>()) {
                    if (!w->isVisibleTo(&j)) continue;
                    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
                        // For labels and buttons the minimum size hint is the room their text
                        // needs; a narrower widget would cut it.
                        if (w->width() < w->minimumSizeHint().width())
                            cortados << w->objectName() + QLatin1Char('=') +
                                            (qobject_cast<QLabel*>(w)
                                                 ? qobject_cast<QLabel*>(w)->text()
                                                 : qobject_cast<QAbstractButton*>(w)->text());
                    }
                }
                // The masked fields show their whole mask.
                for (QLineEdit* e : {j.DBDateEdit1, j.DBDateEdit2, j.cxDBTimeEdit1, j.DBEdit11})
                    if (e->width() - 8 < e->fontMetrics().horizontalAdvance(e->displayText()))
                        cortados << e->objectName() + QLatin1Char('=') + e->displayText();
                // Only titles are measured here, as they are what changes with the language;
                // janelaPaginaDaCarga measures the values too.
                const QAbstractItemModel* m = j.GradePedidos->model();
                for (int c = 0; c < m->columnCount(); ++c)
                    if (!j.GradePedidos->isColumnHidden(c) &&
                        j.GradePedidos->columnWidth(c) <
                            j.GradePedidos->horizontalHeader()->sectionSizeHint(c))
                        cortados << m->headerData(c, Qt::Horizontal).toString();
                QVERIFY2(cortados.isEmpty(), qPrintable(cortados.join(QLatin1String(" | "))));
            },
            roteiro);
    }

    // The delivery sector's description has the room of a usual description beside its code.
    void janelaDescricaoDoSetor() {
        InteracaoRoteirizada roteiro;
        // A description of 26 characters replaces the short one of the fixture, to have a text of
        // realistic length to measure.
        banco->admin(
            QStringLiteral("update vorta_ven.setor_entrega set descricao = "
                           "'Zona Norte - Capital e ABC' where codigo_setor_entrega = "
                           "'NORTE'"));
        janela(
            700,
            [&](TF_ExpedicaoNovoRomaneioDetalhe& j) {
                j.DBEdit1->setFocus();
                QTest::keyClicks(j.DBEdit1, QStringLiteral("NORTE"));
                // Leaving the code field runs the sector's step, which fills the description
                // beside it.
                j.DBEdit5->setFocus();
                auto* nome = j.findChild<QLineEdit*>(QStringLiteral("nome_DBEdit1"));
                QCOMPARE(nome->text(), QStringLiteral("Zona Norte - Capital e ABC"));
                // Eight pixels of the width are not counted as room for text, as in
                // janelaTextosInteiros. The code field next to it is held to the same measure, so
                // one cannot be widened at the cost of the other.
                QVERIFY2(nome->width() - 8 >= nome->fontMetrics().horizontalAdvance(nome->text()),
                         qPrintable(QString::number(nome->width())));
                QVERIFY(j.DBEdit1->width() - 8 >=
                        j.DBEdit1->fontMetrics().horizontalAdvance(j.DBEdit1->text()));
            },
            roteiro);
    }
};

// Creates the QApplication the window tests need and runs the slots of the class. The moc include
// after it is required because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TstCabecalho)
#include "tst_cabecalho.moc"
