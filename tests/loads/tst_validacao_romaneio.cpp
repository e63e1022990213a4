// The validation of the load record before it is saved, on the load list's own row in edit,
// against a real database (fixtures/validacao_romaneio.sql), and the header checks its lookup
// fields share: entity active per role, CT-e order and its balance, vehicle.

#include <QtTest>
#include <memory>

#include "db/Query.h"
#include "loads/ListaRomaneios.h"
#include "loads/ValidacaoRomaneio.h"
#include "loads/VerificacoesRomaneio.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;
using Papel = VerificacoesRomaneio::Papel;
using Ocasiao = VerificacoesRomaneio::Ocasiao;

// Both types travel through test data columns, which store values as QVariant, so they have to be
// declared as metatypes. The macro must stay at global scope with fully qualified names, hence its
// place before the unnamed namespace.
Q_DECLARE_METATYPE(expedicao::TipoMensagem)
Q_DECLARE_METATYPE(expedicao::VerificacoesRomaneio::Papel)

namespace {

// The expected messages are compared character by character, so their spelling, punctuation,
// trailing blanks and line breaks all belong to what is tested; tidying one here makes its cases
// fail.
const QString kPlaca = QStringLiteral("É necessário digitar a Placa do Veículo !");
const QString kLacre = QStringLiteral("É necessário digitar o Lacre !");
const QString kTransportadora = QStringLiteral("É necessário selecionar a Transportadora !");
const QString kUfComPlaca = QStringLiteral(
    "Atenção: Para Romaneio que possui Placa Veículo é necessário informar a UF! Por favor, "
    "verifique!");
const QString kMarca = QStringLiteral("É necessário informar a Marca do Veículo!");
const QString kSemCarneComOsso = QStringLiteral(
    "Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não possue "
    "carregamento de carne com osso!");
// The placeholder takes the load's limit, so the cases also check which number the user is shown:
// 12 for load 111 and 3 for load 112.
const QString kGanchosAcima = QStringLiteral(
    "Operação não permitida! Quantidade de ganchos maior que o carregamento de "
    "carne c/ osso (%1)!");
const QString kExigeCTe = QStringLiteral(
    "Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de "
    "Transporte.\r\nÉ necessário informar o Pedido CT-e. ");
// Expected in two situations: an order number that does not exist, and an order whose issuer is no
// registered carrier.
const QString kCTeNaoCadastrado = QStringLiteral("Atenção! Pedido CT-e não cadastrado.");
const QString kCTeOutroEmitente =
    QStringLiteral("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.");
const QString kCTeFechado = QStringLiteral("Atenção! O Pedido CT-e informado já está Fechado.");
const QString kCTeCancelado = QStringLiteral("Atenção! O Pedido CT-e informado foi Cancelado.");
const QString kCTeSemSaldo =
    QStringLiteral("Atenção! O Saldo do Pedido CT-e deve ser maior que zero.");
const QString kPesagem = QStringLiteral("É necessário informar uma pesagem para este romaneio.");
const QString kTranspInativa = QStringLiteral(
    "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
    "Entidades! ");
// The driver's text when the record is saved. It differs in one word from kMotoristaInativo, the
// text on leaving the field, and entidadeAtiva expects each on its own occasion, so the two cannot
// be merged.
const QString kMototristaInativo = QStringLiteral(
    "Atenção! Esse Mototrista encontra-se inativada no Sistema. Verificar o Cadastro de "
    "Entidades! ");
const QString kMotoristaInativo = QStringLiteral(
    "Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de "
    "Entidades! ");
const QString kEntregador1Inativo = QStringLiteral(
    "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de "
    "Entidades! ");
const QString kEntregador2Inativo = QStringLiteral(
    "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de "
    "Entidades! ");
const QString kVeiculoNaoLocalizado = QStringLiteral("Atenção! Veículo não localizado. Verifique!");
const QString kVeiculoInativo =
    QStringLiteral("Atenção! Veículo encontra-se Inativo no sistema. Verifique!");

using Erro = TipoMensagem;

// Builds the column changes of a case from a braced list. If a column is given twice the later
// value wins, and editar applies the changes in key order, not in the order written.
QVariantMap m(std::initializer_list<std::pair<QString, QVariant>> pares) {
    QVariantMap r;
    for (const auto& [k, v] : pares) r.insert(k, v);
    return r;
}

}  // namespace

// One list is loaded once and shared by the tests. Those that validate a record put a row of that
// list in edit through editar, change some columns and run ValidacaoRomaneio on the buffer without
// posting it, so the database keeps its seeded rows. The others call VerificacoesRomaneio, or the
// balance routine, directly with codes from the same seed.
class TstValidacaoRomaneio : public QObject {
    Q_OBJECT
    std::unique_ptr<BancoTeste> banco;
    // Declared after banco so that it is also destroyed before it, the same order cleanupTestCase
    // follows explicitly.
    std::unique_ptr<ListaRomaneios> lista;

    // The load's row of the list, in edit, with the changes made to it.
    DataSetEdicao& editar(int romaneio, const QVariantMap& alteracoes) {
        DataSetEdicao& d = lista->Q_Romaneio();
        // validacao leaves its row in edit, so the previous case's changes are dropped here before
        // moving to another load. Without this, cases would build on each other's edits.
        if (d.editando()) d.cancelar();
        // A missing load means that the seed or the list filter is wrong, which would make each
        // later case meaningless, so the run is aborted.
        if (!d.localizar(romaneio)) qFatal("load %d not in the list", romaneio);
        d.editar();
        for (auto it = alteracoes.cbegin(); it != alteracoes.cend(); ++it)
            d.setValor(it.key(), it.value());
        return d;
    }

private slots:
    // The order matters: module and seed first, then the list, its companies, the selected
    // company, the filter and finally the refresh that loads the rows editar searches.
    void initTestCase() {
        banco = std::make_unique<BancoTeste>();
        banco->prepararModulo();
        banco->semear(QStringLiteral("validacao_romaneio.sql"));
        lista = std::make_unique<ListaRomaneios>();
        lista->AbrirEmpresas();
        QVERIFY(lista->SelecionaEmpresa(1));
        // The window runs from yesterday to tomorrow and all three situations are ticked below, so
        // that the filter does not hide a load the cases refer to; editar aborts when one is
        // missing.
        lista->filtro.dataInicial = QDate::currentDate().addDays(-1);
        lista->filtro.dataFinal = QDate::currentDate().addDays(1);
        lista->filtro.pendente = lista->filtro.processo = lista->filtro.concluido = true;
        QCOMPARE(lista->AtualizaRomaneio(), ListaRomaneios::ResultadoAtualizacao::Aberta);
    }
    void cleanupTestCase() {
        // The list goes before the database its rows were read from.
        lista.reset();
        banco.reset();
    }

    // One row per case: a load of the list, the columns changed in its edit, what the header
    // window shows, the weighing parameter, and the first failure (an empty text: it passes).
    void validacao_data() {
        QTest::addColumn<int>("romaneio");
        QTest::addColumn<QVariantMap>("alteracoes");
        QTest::addColumn<bool>("placaVisivel");
        QTest::addColumn<bool>("cteVisivel");
        QTest::addColumn<int>("solicitaPlaca");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<TipoMensagem>("tipo");
        // An invalid QVariant, which the cases use to empty a column. It is kept distinct from ""
        // and blanks, which some rows test separately.
        const QVariant nulo;
        // The defaults describe a load that passes with both groups of fields visible and no
        // weighing asked for. The message type is ignored when the text is empty; passing rows
        // that set a later argument only name it to reach that argument.
        const auto caso = [](const char* nome, int romaneio, const QVariantMap& alt,
                             const QString& texto = {}, Erro tipo = Erro::Erro,
                             bool placaVisivel = true, bool cteVisivel = true,
                             int solicitaPlaca = 0) {
            QTest::newRow(nome) << romaneio << alt << placaVisivel << cteVisivel << solicitaPlaca
                                << texto << tipo;
        };

        // Load 100 is valid as seeded. Each case below that uses it therefore fails, or passes,
        // because of the columns it changes.
        caso("base passa", 100, {});
        // Plate, seal, carrier, plate state and brand, in this order.
        caso("sem placa", 100, m({{"PLACA_VEICULO", nulo}, {"NUMERO_LACRE", nulo}}), kPlaca);
        // Blanks alone count as no plate, and so does the lone dash in the next case.
        caso("placa em branco", 100, m({{"PLACA_VEICULO", "  "}}), kPlaca);
        caso("placa tracinho", 100, m({{"PLACA_VEICULO", "-"}}), kPlaca);
        // The carrier is missing too, yet only the seal is reported. Several cases break two rules
        // at once in this way to pin down which check comes first.
        caso("sem lacre", 100, m({{"NUMERO_LACRE", ""}, {"SEQUENCIAL_TRANSPORTADORA", nulo}}),
             kLacre);
        caso("sem transportadora", 100,
             m({{"SEQUENCIAL_TRANSPORTADORA", nulo}, {"UF_PLACA", nulo}}), kTransportadora);
        // The plate's state is demanded even with the plate fields hidden, unlike the brand, which
        // the next two cases show is only required while those fields are visible.
        caso("placa sem uf", 100, m({{"UF_PLACA", " "}}), kUfComPlaca, Erro::Erro, false);
        caso("sem marca, campos de placa visiveis", 100, m({{"MARCA_VEICULO", ""}}), kMarca);
        caso("sem marca, campos de placa ocultos", 100, m({{"MARCA_VEICULO", ""}}), {}, Erro::Erro,
             false);
        // Freight modes 2 and 9: only the seal is required.
        caso("modalidade 2 sem placa nem transportadora", 100,
             m({{"CODIGO_MODALIDADE_FRETE", 2},
                {"PLACA_VEICULO", nulo},
                {"UF_PLACA", nulo},
                {"MARCA_VEICULO", nulo},
                {"SEQUENCIAL_TRANSPORTADORA", nulo},
                {"RAZAO_SOCIAL_TRANSPORTADORA", nulo},
                {"ID_CTE_PEDIDO", nulo}}));
        // With the dash standing for no plate, the missing state is not demanded either. The CT-e
        // order is emptied as well, because one left on the row would still be checked against the
        // missing carrier.
        caso("modalidade 9 sem placa nem transportadora", 100,
             m({{"CODIGO_MODALIDADE_FRETE", 9},
                {"PLACA_VEICULO", "-"},
                {"UF_PLACA", nulo},
                {"SEQUENCIAL_TRANSPORTADORA", nulo},
                {"RAZAO_SOCIAL_TRANSPORTADORA", nulo},
                {"ID_CTE_PEDIDO", nulo}}));
        caso("modalidade 9 sem lacre", 100,
             m({{"CODIGO_MODALIDADE_FRETE", 9}, {"PLACA_VEICULO", nulo}, {"NUMERO_LACRE", nulo}}),
             kLacre);
        // Freight mode 1 keeps the full set of requirements, so the exemption does not apply
        // merely because a mode is filled in.
        caso("modalidade 1 sem placa", 100,
             m({{"CODIGO_MODALIDADE_FRETE", 1}, {"PLACA_VEICULO", nulo}}), kPlaca);
        // Hooks against the load's bone-in meat.
        caso("ganchos sem pedido", 110, m({{"QUANTIDADE_GANCHO", 5}}), kSemCarneComOsso);
        // An order that has not been shipped does not count: the message is the one for no bone-in
        // meat at all, not the one about the limit.
        caso("ganchos, pedido nao expedido", 113, m({{"QUANTIDADE_GANCHO", 1}}), kSemCarneComOsso);
        // The limit is inclusive. Load 111 allows 12 hooks, so 12 passes and 13 in the next case
        // is refused with 12 in the text.
        caso("ganchos ate a quantidade expedida", 111, m({{"QUANTIDADE_GANCHO", 12}}));
        caso("ganchos acima da quantidade expedida", 111, m({{"QUANTIDADE_GANCHO", 13}}),
             kGanchosAcima.arg(12));
        // The magnitude is what counts: -13 is treated as 13 and exceeds 12, so a minus sign does
        // not get round the limit.
        caso("ganchos negativos acima", 111, m({{"QUANTIDADE_GANCHO", -13}}),
             kGanchosAcima.arg(12));
        // Load 112 takes its limit from the reservations, 3 here; again the limit itself passes
        // and one more is refused.
        caso("ganchos ate as reservas", 112, m({{"QUANTIDADE_GANCHO", 3}}));
        caso("ganchos acima das reservas", 112, m({{"QUANTIDADE_GANCHO", 4}}),
             kGanchosAcima.arg(3));
        // Zero hooks skips the check, so a load without bone-in meat can still be saved.
        caso("sem ganchos, sem carne com osso", 110, m({{"QUANTIDADE_GANCHO", 0}}));
        // The CT-e order.
        caso("transportadora exige CT-e", 100, m({{"ID_CTE_PEDIDO", nulo}}), kExigeCTe,
             Erro::Informacao);
        // Same data as the case before, but with the CT-e field hidden the order is not demanded,
        // since the user would have no place to enter it.
        caso("CT-e exigido, campo oculto", 100, m({{"ID_CTE_PEDIDO", nulo}}), {}, Erro::Erro, true,
             false);
        caso("frota propria nao exige CT-e", 110, m({{"ID_CTE_PEDIDO", nulo}}));
        caso("CT-e inexistente", 100, m({{"ID_CTE_PEDIDO", 999}}), kCTeNaoCadastrado,
             Erro::Informacao);
        // Order 508 differs from 999 in that it exists, but with no carrier behind its issuer it
        // gets the same answer as an unknown order.
        caso("CT-e de emitente sem transportadora", 100, m({{"ID_CTE_PEDIDO", 508}}),
             kCTeNaoCadastrado, Erro::Informacao);
        caso("CT-e de outra transportadora", 100, m({{"ID_CTE_PEDIDO", 501}}), kCTeOutroEmitente,
             Erro::Confirmacao);
        // Mode 9 lifts the demand for a carrier, not the check of the CT-e order still on the row:
        // its issuer cannot match an empty carrier.
        caso("CT-e, carga sem transportadora", 100,
             m({{"CODIGO_MODALIDADE_FRETE", 9}, {"SEQUENCIAL_TRANSPORTADORA", nulo}}),
             kCTeOutroEmitente, Erro::Confirmacao);
        caso("CT-e fechado", 100, m({{"ID_CTE_PEDIDO", 502}}), kCTeFechado, Erro::Confirmacao);
        caso("CT-e cancelado", 100, m({{"ID_CTE_PEDIDO", 503}}), kCTeCancelado, Erro::Confirmacao);
        caso("CT-e sem saldo", 100, m({{"ID_CTE_PEDIDO", 504}}), kCTeSemSaldo, Erro::Informacao);
        // A cancelled load does not use up the balance. saldoPedidoCTe expects 300 for this order,
        // so it passes.
        caso("CT-e so de carga cancelada", 100, m({{"ID_CTE_PEDIDO", 505}}));
        // An order without an amount has a balance of 0 and not null, so it is refused for lack of
        // balance.
        caso("CT-e sem valor", 110, m({{"ID_CTE_PEDIDO", 507}}), kCTeSemSaldo, Erro::Informacao);
        // The weighing the company asks for.
        caso("pesagem exigida", 100, {}, kPesagem, Erro::Aviso, true, true, 1);
        // The same parameter 1 as the case before, now satisfied by a weighing id on the row.
        caso("pesagem informada", 100, m({{"ID_PESAGEM", 77}}), {}, Erro::Erro, true, true, 1);
        // Entities, in order: carrier, driver, deliverers.
        caso("transportadora inativa", 100,
             m({{"SEQUENCIAL_TRANSPORTADORA", 11}, {"ID_CTE_PEDIDO", nulo}}), kTranspInativa,
             Erro::Erro, true, false);
        // The active check depends on the carrier's name being filled in: with the name blank, the
        // inactive carrier 11 is not refused. The CT-e field is hidden in both carrier cases so
        // that its demand does not answer first.
        caso("transportadora inativa sem nome", 100,
             m({{"SEQUENCIAL_TRANSPORTADORA", 11},
                {"RAZAO_SOCIAL_TRANSPORTADORA", ""},
                {"ID_CTE_PEDIDO", nulo}}),
             {}, Erro::Erro, true, false);
        // Driver and first deliverer are both inactive and the driver is the one reported. The
        // expected text is the one for saving.
        caso("motorista inativo", 100,
             m({{"CODIGO_MOTORISTA", 21},
                {"MOTORISTA_NOME", "PEDRO"},
                {"CODIGO_ENTREGADOR", 23},
                {"ENTREGADOR_NOME", "PAULO"}}),
             kMototristaInativo);
        // A driver without an entity counts as inactive. The name is left as the load has it, and
        // the next case shows that a null name would switch this check off.
        caso("motorista sem entidade", 100, m({{"CODIGO_MOTORISTA", 22}}), kMototristaInativo);
        caso("motorista inativo sem nome", 100,
             m({{"CODIGO_MOTORISTA", 21}, {"MOTORISTA_NOME", nulo}}));
        caso("entregador 1 inativo", 100,
             m({{"CODIGO_ENTREGADOR", 21},
                {"ENTREGADOR_NOME", "PEDRO"},
                {"CODIGO_ENTREGADOR2", 23},
                {"ENTREGADOR_NOME2", "PAULO"}}),
             kEntregador1Inativo);
        caso("entregador 2 inativo", 100,
             m({{"CODIGO_ENTREGADOR", 20},
                {"ENTREGADOR_NOME", "JOAO"},
                {"CODIGO_ENTREGADOR2", 23},
                {"ENTREGADOR_NOME2", "PAULO"}}),
             kEntregador2Inativo);
        // Code 0 means that no deliverer was chosen, even with a name on the row.
        caso("entregador codigo 0", 100, m({{"CODIGO_ENTREGADOR", 0}, {"ENTREGADOR_NOME", "X"}}));
        // The vehicle last.
        caso("veiculo inexistente", 100, m({{"CODIGO_VEICULO", 99}}), kVeiculoNaoLocalizado,
             Erro::Aviso);
        caso("veiculo inativo", 100, m({{"CODIGO_VEICULO", 31}}), kVeiculoInativo, Erro::Aviso);
        // The vehicle is optional: a null code passes, whereas an unknown one such as 99 is
        // refused.
        caso("sem veiculo", 100, m({{"CODIGO_VEICULO", nulo}}));
    }
    void validacao() {
        QFETCH(int, romaneio);
        QFETCH(QVariantMap, alteracoes);
        QFETCH(bool, placaVisivel);
        QFETCH(bool, cteVisivel);
        QFETCH(int, solicitaPlaca);
        QFETCH(QString, texto);
        QFETCH(TipoMensagem, tipo);

        DataSetEdicao& d = editar(romaneio, alteracoes);
        // Collects the messages shown while it exists. It is not handed to the validation, so it
        // has to be created before Validar() runs.
        InteracaoRoteirizada roteiro;
        ValidacaoRomaneio v(d, {placaVisivel, cteVisivel}, solicitaPlaca);
        const std::optional<FalhaRomaneio> falha = v.Validar();
        // A passing case must also have shown nothing; the checks on the failure below would have
        // no failure to look at, hence the return.
        if (texto.isEmpty()) {
            QVERIFY2(!falha, qPrintable(falha ? falha->texto : QString()));
            QVERIFY(roteiro.mensagens.isEmpty());
            return;
        }
        QVERIFY(falha);
        // Exactly one message, even in the cases that break several rules: validation stops at the
        // first failure.
        QCOMPARE(roteiro.mensagens.size(), 1);
        QCOMPARE(roteiro.mensagens.first().texto, texto);
        QCOMPARE(roteiro.mensagens.first().tipo, tipo);
        QCOMPARE(falha->texto, texto);
        // The CT-e checks name their field, so that the window can put the focus on it.
        const bool doCTe = texto == kExigeCTe || texto.contains(QStringLiteral("Pedido CT-e"));
        // Compared in both directions, so a failure that has nothing to do with the CT-e order
        // must not claim its field.
        QCOMPARE(falha->campo == CampoRomaneio::PedidoCTe, doCTe);
        // The save hook validates again and must report the same refusal. It comes last because a
        // failing call shows its message once more, which would upset the count above.
        QCOMPARE(v.Q_RomaneioBeforePost(), false);
    }

    // The delivery sector's id follows its code in the edit buffer, and nothing reaches the
    // database; a failure before it leaves the id alone.
    void setorEntrega() {
        // Reads the stored row and not the edit buffer; the test needs both to tell a changed
        // buffer from a saved record.
        const auto idNoBanco = [] {
            return valor(
                QStringLiteral("select id_setor_entrega from vorta_ven.romaneio "
                               "where sequencial_romaneio = 100"));
        };
        InteracaoRoteirizada roteiro;
        DataSetEdicao& d = editar(100, m({{"CODIGO_SETOR_ENTREGA", "SUL"}}));
        QVERIFY(ValidacaoRomaneio(d, {true, true}, 0).Q_RomaneioBeforePost());
        // Sector SUL has id 8. The hook writes it into the row being edited, which must still be
        // in edit afterwards.
        QCOMPARE(d.valor(QStringLiteral("ID_SETOR_ENTREGA")).toLongLong(), 8);
        QVERIFY(d.editando());
        QVERIFY(idNoBanco().isNull());

        d.setValor(QStringLiteral("CODIGO_SETOR_ENTREGA"), QStringLiteral("NORTE"));
        d.setValor(QStringLiteral("NUMERO_LACRE"), QVariant());
        QVERIFY(!ValidacaoRomaneio(d, {true, true}, 0).Q_RomaneioBeforePost());
        // Still SUL's 8 although the code now says NORTE: the missing seal stopped the save before
        // the id was looked up.
        QCOMPARE(d.valor(QStringLiteral("ID_SETOR_ENTREGA")).toLongLong(), 8);
        // The list covers the whole test so far, so this also shows that the first, successful
        // call displayed nothing.
        QCOMPARE(roteiro.textos(), QStringList{kLacre});

        // A code that is no sector's (here one written to widen the match) leaves no id.
        d.setValor(QStringLiteral("NUMERO_LACRE"), QStringLiteral("L-123"));
        d.setValor(QStringLiteral("CODIGO_SETOR_ENTREGA"), QStringLiteral("NENHUM' or '1'='1"));
        QVERIFY(ValidacaoRomaneio(d, {true, true}, 0).Q_RomaneioBeforePost());
        // The earlier 8 must be cleared and not merely left alone, or the load would keep an id
        // that does not belong to its code.
        QVERIFY(d.valor(QStringLiteral("ID_SETOR_ENTREGA")).isNull());
        d.cancelar();
        QVERIFY(idNoBanco().isNull());
    }

    // The entity check of each role, as the leave steps and the save run it: only the driver's
    // text differs between the two.
    void entidadeAtiva_data() {
        QTest::addColumn<Papel>("papel");
        QTest::addColumn<QVariant>("codigo");
        // Text expected on leaving the field, with the text on saving in the next column; empty
        // means that the check accepts the code.
        QTest::addColumn<QString>("saida");
        QTest::addColumn<QString>("gravacao");
        const auto linha = [](const char* n, Papel p, const QVariant& c, const QString& s,
                              const QString& g) { QTest::newRow(n) << p << c << s << g; };
        linha("transportadora ativa", Papel::Transportadora, 10, {}, {});
        linha("transportadora inativa", Papel::Transportadora, 11, kTranspInativa, kTranspInativa);
        // An unknown code is not this check's business and passes; only a record that was found
        // can be refused as inactive.
        linha("transportadora inexistente", Papel::Transportadora, 98, {}, {});
        // The code may arrive as typed text, and the blanks around it do not matter.
        linha("motorista ativo (texto)", Papel::Motorista, QStringLiteral(" 20 "), {}, {});
        linha("motorista inativo", Papel::Motorista, 21, kMotoristaInativo, kMototristaInativo);
        // Code 22 exists but has no entity and is refused like an inactive one, unlike the unknown
        // 97 below, which passes.
        linha("motorista sem entidade", Papel::Motorista, 22, kMotoristaInativo,
              kMototristaInativo);
        linha("motorista inexistente", Papel::Motorista, 97, {}, {});
        linha("motorista nulo", Papel::Motorista, QVariant(), {}, {});
        linha("motorista 0", Papel::Motorista, 0, {}, {});
        // The same person, 21, refused above as driver, is now checked as deliverer; the role
        // decides the wording.
        linha("entregador 1 inativo", Papel::Entregador1, 21, kEntregador1Inativo,
              kEntregador1Inativo);
        linha("entregador 2 inativo", Papel::Entregador2, 23, kEntregador2Inativo,
              kEntregador2Inativo);
        linha("entregador 2 ativo", Papel::Entregador2, 20, {}, {});
    }
    void entidadeAtiva() {
        QFETCH(Papel, papel);
        QFETCH(QVariant, codigo);
        QFETCH(QString, saida);
        QFETCH(QString, gravacao);
        InteracaoRoteirizada roteiro;
        const auto texto = [&](Ocasiao o) {
            const auto f = VerificacoesRomaneio::VerificaEntidadeAtiva(papel, codigo, o);
            // On failure QCOMPARE executes a bare return, which is not allowed in a lambda that
            // returns a QString, so it sits in an inner one returning nothing. A mismatch is
            // recorded and the outer lambda carries on.
            if (f) [&] { QCOMPARE(f->tipo, TipoMensagem::Erro); }();
            return f ? f->texto : QString();
        };
        QCOMPARE(texto(Ocasiao::SaidaDoCampo), saida);
        QCOMPARE(texto(Ocasiao::Gravacao), gravacao);
        // The check hands its failure back and shows nothing itself; displaying it is left to the
        // caller.
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    // The vehicle: its description cut to 30 characters, the plate, and the refusals; a code
    // that is no whole number is not found (it never reaches the statement's text).
    void veiculo_data() {
        QTest::addColumn<QVariant>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("placa");
        // The expected description is exactly 30 characters long, cut in the middle of the last
        // word.
        QTest::newRow("ativo") << QVariant(30) << QString()
                               << QStringLiteral("CAMINHAO BAU TRES EIXOS REFRIG")
                               << QStringLiteral("ABC1D23");
        QTest::newRow("codigo em texto")
            << QVariant(QStringLiteral("30")) << QString()
            << QStringLiteral("CAMINHAO BAU TRES EIXOS REFRIG") << QStringLiteral("ABC1D23");
        QTest::newRow("sem descricao nem placa")
            << QVariant(32) << QString() << QStringLiteral("TRUCK REFRIGERADO") << QString();
        // A refused vehicle leaves the output untouched, so description and plate are expected
        // empty here and for the codes that are not found.
        QTest::newRow("inativo") << QVariant(31) << kVeiculoInativo << QString() << QString();
        QTest::newRow("inexistente")
            << QVariant(99) << kVeiculoNaoLocalizado << QString() << QString();
        // The whole text has to be a number: the leading 30, a valid vehicle, must not be picked
        // out of it.
        QTest::newRow("nao numerico") << QVariant(QStringLiteral("30 or 1=1"))
                                      << kVeiculoNaoLocalizado << QString() << QString();
        // 30.5 must not be truncated to the existing vehicle 30.
        QTest::newRow("fracao") << QVariant(30.5) << kVeiculoNaoLocalizado << QString()
                                << QString();
        // A blank code means no vehicle was given: no refusal, and nothing filled in.
        QTest::newRow("em branco")
            << QVariant(QStringLiteral(" ")) << QString() << QString() << QString();
    }
    void veiculo() {
        QFETCH(QVariant, codigo);
        QFETCH(QString, texto);
        QFETCH(QString, descricao);
        QFETCH(QString, placa);
        VerificacoesRomaneio::Veiculo lido;
        const auto f = VerificacoesRomaneio::VerificaVeiculo(codigo, &lido);
        QCOMPARE(f ? f->texto : QString(), texto);
        if (f) QCOMPARE(f->tipo, TipoMensagem::Aviso);
        QCOMPARE(lido.descricao, descricao);
        QCOMPARE(lido.numeroPlaca, placa);
    }

    // The CT-e order's balance: its amount less the freight of the loads that use it, cancelled
    // loads and the load named left out; null for an order that does not exist.
    void saldoPedidoCTe_data() {
        QTest::addColumn<QVariant>("pedido");
        QTest::addColumn<QVariant>("romaneio");
        QTest::addColumn<QVariant>("saldo");
        // Load 100 uses order 500. Leaving that load out gives 1000, while counting it in the next
        // row gives 0. Without the exclusion, saving the load again would be refused because of
        // its own freight.
        QTest::newRow("usado pela propria carga")
            << QVariant(500) << QVariant(100) << QVariant(1000.0);
        QTest::newRow("usado por uma carga") << QVariant(500) << QVariant() << QVariant(0.0);
        // Leaving out load 100 does not help here, because it is another load that uses order 504.
        QTest::newRow("usado por outra carga") << QVariant(504) << QVariant(100) << QVariant(0.0);
        QTest::newRow("so carga cancelada") << QVariant(505) << QVariant() << QVariant(300.0);
        QTest::newRow("sem valor") << QVariant(507) << QVariant() << QVariant(0.0);
        QTest::newRow("inexistente") << QVariant(999) << QVariant() << QVariant();
    }
    void saldoPedidoCTe() {
        QFETCH(QVariant, pedido);
        QFETCH(QVariant, romaneio);
        QFETCH(QVariant, saldo);
        const QVariant lido =
            valor(QStringLiteral("select vorta_fis.pkg_cte_pedido_saldo_pedido_cte(:P, :R)"),
                  m({{"P", pedido}, {"R", romaneio}}));
        // Compared before the numbers because a null converts to 0.0, which would make an order
        // that does not exist look like one without balance.
        QCOMPARE(lido.isNull(), saldo.isNull());
        if (!saldo.isNull()) QCOMPARE(lido.toDouble(), saldo.toDouble());
        // The leave step judges the order for the load the same way.
        if (pedido.toInt() == 500) {
            // Carrier 10 is passed as the load's carrier, so only the balance can decide: with
            // load 100 left out the 1000 is accepted, and without it the 0 gives the no-balance
            // text.
            const auto f = VerificacoesRomaneio::VerificaPedidoCTe(pedido, 10, romaneio);
            QCOMPARE(f ? f->texto : QString(), saldo.toDouble() > 0 ? QString() : kCTeSemSaldo);
        }
    }

    // Whether a carrier must issue its own transport document: a registered carrier whose CNPJ
    // (digits) is no company's of the group.
    void transportadoraGeraCTe() {
        // Carrier 10 must issue its own document, whether the code comes as a number or as text.
        // Carrier 12 does not, nor do the unregistered 98 and a null code.
        QVERIFY(VerificacoesRomaneio::TransportadoraGeraCTe(10));
        QVERIFY(VerificacoesRomaneio::TransportadoraGeraCTe(QStringLiteral("10")));
        QVERIFY(!VerificacoesRomaneio::TransportadoraGeraCTe(12));
        QVERIFY(!VerificacoesRomaneio::TransportadoraGeraCTe(98));
        QVERIFY(!VerificacoesRomaneio::TransportadoraGeraCTe(QVariant()));
    }
};

QTEST_MAIN(TstValidacaoRomaneio)
#include "tst_validacao_romaneio.moc"
