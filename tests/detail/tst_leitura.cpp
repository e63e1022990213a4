// Reading of raw label codes in the shipment detail against a real server: the values a label
// carries, the keyboard, serial and manual readings and where each hands the code, the
// production block, the label-reading log, the weighing limits of a hanging-rail box, the
// message window's product bar, and the code field of the window.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include "base/U_VORTA.h"
#include "base/janelas/InteracaoQt.h"
#include "db/Query.h"
#include "detail/LayoutCodigoBarras.h"
#include "detail/LeituraCodigo.h"
#include "detail/SessaoDetalhe.h"
#include "detail/janelas/TF_CodigoManual.h"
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

// Counts the bookings of a box over all orders, so 0 proves that a refused reading booked nothing
// and 1 that a repeated reading did not book twice. The number is spliced into the statement
// between quotes, so callers pass plain digits.
int reservas(const QString& caixa) {
    return valor(QStringLiteral(
                     "select count(*) from vorta_ven.item_pedido_lote where numero_caixa = '%1'")
                     .arg(caixa))
        .toInt();
}

// A 44-character label: factory (2), decimals (1), a filler, box number (12) at position 5,
// net weight (6), production date YYMMDD (6), EAN (13), quantity (3).
QString rotulo(const QString& fabrica, const QString& decimais, const QString& caixa,
               const QString& peso, const QString& data,
               const QString& ean = QStringLiteral("7891234500019"),
               const QString& quantidade = QStringLiteral("001")) {
    // The widths add up to 2 + 1 + 1 + 12 + 6 + 6 + 13 + 3 = 44, and callers pass each value at
    // its full width with its leading zeros. Weight "012345" with two decimals and factory "10" is
    // 123.45; a value of another width would no longer match the field positions of the layout.
    return etiqueta44(fabrica, decimais, caixa, peso, data, ean, quantidade);
}

// The key is the length of the code whose layout was looked up: 12 for a box number taken from a
// label, 5 for the typed "12345", 0 when the label's layout yields no box number at all. The field
// name after "Campo: " stays empty in these cases.
QString semLayout(int chave) {
    return QStringLiteral(
               "É necessário parametrizar o Código de Barras no Parâmetros de Código de Barra !\r"
               "Chave: %1\rCampo: ")
        .arg(chave);
}

// This text also serves as a marker: seeing it proves that the code was classed as a pallet and
// got as far as the pallet reader.
const QString kPallets = QStringLiteral("Leitura de pallets ainda não disponível nesta estação.");
// Marker of a reading that went through its checks and stopped where the box waits for the scale.
const QString kPesagem =
    QStringLiteral("Pesagem de caixas etiquetadas ainda não disponível nesta estação.");
// Goes with result 1 of ValidaBloqueioProducao(), the cold room that is not for sale. The literal
// is compared whole, so where its pieces are split has no effect.
const QString kBloqueio1 = QStringLiteral(
    "Esta etiqueta não pode ser expedida, pois está endereçada em uma câmara marcada como \"Não "
    "disponível "
    "para venda\". Verifique Cadastro de Camara!");
// Goes with result 2 of ValidaBloqueioProducao(), the release time that has not been reached.
const QString kBloqueio2 = QStringLiteral(
    "Esta etiqueta não pode ser expedida, pois não atingiu o tempo de liberação para venda "
    "(Bloqueio "
    "Produção). Verifique o cadastro de produtos, aba Informações Complementares/Produção!");

}  // namespace

// Qt Test runs the slots in the order they are declared, and init() deletes no bookings, so a box
// booked by one test is still booked in the following ones. That is why the tests that expect no
// booking of box 100000000002 stand before caixaLidaEReservada(), which books it, and why the
// labels of boxes not in stock use different numbers. Tests that change tables init() does not
// reset put the values back themselves.
class TstLeitura : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    // Shared by every session and window of the class. init() replaces the whole settings map, so
    // a key a test adds, such as "arquivo_balanca", is gone in the next one. Tests change it
    // before they open their session.
    ContextoTeste contexto;

    // Runs the statements one by one in list order, which matters when rows refer to each other:
    // quarteioNaExpedicao() inserts the scale before its item and deletes them the other way
    // round.
    void admin(const QStringList& comandos) {
        for (const QString& c : comandos) banco->admin(c);
    }
    // The test user's employee row with the flags given ("coluna=valor, ...").
    void funcionario(const QString& flags) { ::funcionario(*banco, flags); }
    // The text goes into the SET clause as it is, so one call can change several columns,
    // separated by commas, as init() does. Company 1 is the one affected.
    void parametroVenda(const QString& atribuicao) {
        banco->admin(QStringLiteral("update vorta_ven.parametros set %1 where codigo_empresa = 1")
                         .arg(atribuicao));
    }
    // Opening a session reads the barcode layouts again and takes some settings from the database
    // once, so a test has to change those before it calls this.
    std::unique_ptr<SessaoDetalhe> abrir() { return abrirSessao(contexto); }

    // A session with its reading; the window's part records what the reading asked of it.
    struct Leitura {
        // Declared before the reading, which holds a reference to the session: members are
        // destroyed in reverse order, so the reading goes first and its reference stays valid to
        // the end.
        std::unique_ptr<SessaoDetalhe> s;
        std::unique_ptr<LeituraCodigo> l;
        QStringList campo;   // "limpa", "carcaca", "foco"
        QStringList leitor;  // "suspende", "retoma"
        // One reading, its result shown as the window would.
        ResultadoLeitura le(const QString& codigo, OrigemLeitura origem) {
            // A direct reading returns its result, while B_ManualClick() delivers the result of
            // each typed code through MostraResultado. Both ways end in mostra(), so resultados
            // gets one entry per reading: one keyboard, one serial and one manual reading give
            // three in caixaLidaEReservada().
            const ResultadoLeitura x = l->le(codigo, origem);
            mostra(x);
            return x;
        }
        // The three shortcuts differ in the origin they pass, and the origin changes the outcome:
        // "p77" is a box code from the keyboard but a pallet from the serial reader. They drop the
        // returned result, which stays available in resultados.
        void teclado(const QString& codigo) { le(codigo, OrigemLeitura::CampoCodigo); }
        void serial(const QString& codigo) { le(codigo, OrigemLeitura::LeitorSerial); }
        void manual(const QString& codigo) { le(codigo, OrigemLeitura::EntradaManual); }
        QList<ResultadoLeitura> resultados;  // every reading's, in order
        // One result may ask for several things, and they are noted in the fixed order "limpa",
        // "carcaca", "foco". The message is not noted here, because the tests check it in the
        // scripted interaction and in the result itself.
        void mostra(const ResultadoLeitura& x) {
            resultados << x;
            if (x.limpaCampoCodigo) campo << QStringLiteral("limpa");
            if (x.limpaCampoCarcaca) campo << QStringLiteral("carcaca");
            if (x.focoCampoCodigo) campo << QStringLiteral("foco");
        }
    };
    // Builds a session with its reading and hooks the recorders in. A test that needs a setting
    // read at opening can change it, call this and put it back at once, as limitesDePesoDoTendal()
    // does.
    std::unique_ptr<Leitura> leitura() {
        auto r = std::make_unique<Leitura>();
        r->s = abrir();
        r->l = std::make_unique<LeituraCodigo>(*r->s);
        // The callbacks keep this plain pointer because the owning pointer is moved out to the
        // caller. The object itself stays at the same heap address, so the pointer remains valid
        // as long as the returned Leitura lives.
        Leitura* p = r.get();
        r->l->MostraResultado = [p](const ResultadoLeitura& x) { p->mostra(x); };
        // Works on a copy of the session's links: two are replaced, the others keep what the
        // session was opened with, and nothing takes effect until defineLigacoes() hands the set
        // back.
        LigacoesDetalhe ligacoes = r->s->ligacoes();
        ligacoes.LeitorDescartaNulos = [p] { p->leitor << QStringLiteral("suspende"); };
        ligacoes.LeitorLimpaBuffers = [p] { p->leitor << QStringLiteral("retoma"); };
        r->s->defineLigacoes(std::move(ligacoes));
        return r;
    }

private slots:
    void initTestCase() {
        // The expected texts use Brazilian number formatting, such as "20,500" and "1.234,500", so
        // the default locale is fixed before anything is formatted, whatever the machine is set
        // to.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        banco = new BancoTeste;
        // The module has to be prepared before the seed is loaded and before the first session
        // opens.
        banco->prepararModulo();
        banco->semear(QStringLiteral("leitura.sql"));
    }
    void cleanupTestCase() {
        // The module is shut down while the test database object still exists; the other order
        // would leave it running over an object already deleted.
        Modulo::instancia().LibExit();
        delete banco;
    }
    // Puts back the settings, the user's flags and the sales parameters the tests switch most.
    // Barcode layouts, product flags and the general configuration row are not covered, so a test
    // that changes those restores them before it ends.
    void init() {
        contexto.configuracoes = {{QStringLiteral("versao_controle_estoque"), 1}};
        funcionario(QStringLiteral("permite_expedicao_manual=1"));
        parametroVenda(
            QStringLiteral("utiliza_etiqueta_rast = 0, ativa_controle_log_etiqueta = 0, "
                           "confirma_peso_expedicao_tendal = 0"));
        // Layouts are kept in memory after the first use. Tests that call the layoutcodigo
        // functions without opening a session would otherwise work with layouts left over from an
        // earlier test.
        layoutcodigo::EsqueceLayouts();
    }

    // --- what a label says -----------------------------------------------------------------------

    void valoresDoRotulo_data() {
        QTest::addColumn<QString>("codigo");
        // An invalid QVariant stands for "no weight", which is different from a weight of zero.
        QTest::addColumn<QVariant>("peso");  // invalid: the weight cannot be read
        QTest::addColumn<QDate>("data");     // invalid: no date
        const QString c = QStringLiteral("100000000001");
        // For factory 90 the decimals digit 2 is taken as one decimal: "012345" gives 1234.5 and
        // not 123.45. The next row shows digit 1 giving the same value, so the two are alike for
        // this factory.
        QTest::newRow("factory 90, two decimals")
            << rotulo("90", "2", c, "012345", "240131") << QVariant(1234.5) << QDate(2024, 1, 31);
        QTest::newRow("factory 90, one decimal")
            << rotulo("90", "1", c, "012345", "240131") << QVariant(1234.5) << QDate(2024, 1, 31);
        // Digit 3 keeps its meaning for factory 90: 12345 / 1000 = 12.345.
        QTest::newRow("factory 90, three decimals")
            << rotulo("90", "3", c, "012345", "240131") << QVariant(12.345) << QDate(2024, 1, 31);
        // For any factory other than the special one the digit counts as written: 12345 / 100 =
        // 123.45. Together with the first row this pins down that the factory changes the weight.
        QTest::newRow("other factory, two decimals")
            << rotulo("10", "2", c, "012345", "240131") << QVariant(123.45) << QDate(2024, 1, 31);
        // A decimals field that is no number counts as zero decimals, so the weight stays 12345.
        // The row also shows that the two-digit year belongs to the 2000s: "99" is 2099, not 1999.
        QTest::newRow("decimals not a number: none")
            << rotulo("10", "x", c, "012345", "991231") << QVariant(12345.0) << QDate(2099, 12, 31);
        // One letter makes the whole weight unreadable, so there is no value instead of a partial
        // number. The date is read on its own and still comes out right.
        QTest::newRow("weight not a number")
            << rotulo("10", "2", c, "01A345", "240131") << QVariant() << QDate(2024, 1, 31);
        // "AB" as the year counts 1, which gives 2001, while month 01 and day 31 are read
        // normally. The weight "000100" with two decimals is 1.0.
        QTest::newRow("parts of the date not numbers count 1")
            << rotulo("10", "2", c, "000100", "AB0131") << QVariant(1.0) << QDate(2001, 1, 31);
        // "241399" has only digits, but month 13 and day 99 make no date: the result is an invalid
        // QDate, and not a date rolled over into the next year.
        QTest::newRow("impossible date")
            << rotulo("10", "2", c, "000100", "241399") << QVariant(1.0) << QDate();
        // Without NUMERO_DECIMAIS two decimals are taken.
        QTest::newRow("label without decimals field")
            << QStringLiteral("600000000001001250240229000000") << QVariant(12.5)
            << QDate(2024, 2, 29);
    }
    void valoresDoRotulo() {
        QFETCH(QString, codigo);
        QFETCH(QVariant, peso);
        QFETCH(QDate, data);
        // The presence of a value is compared before the value is used, because "letters in the
        // weight" returns none. The value is then read only when there is one.
        const std::optional<double> p = layoutcodigo::PesoDoCodigo(codigo);
        QCOMPARE(p.has_value(), peso.isValid());
        if (p) QCOMPARE(*p, peso.toDouble());
        const layoutcodigo::DataCodigo d = layoutcodigo::DataProducaoDoCodigo(codigo);
        // The date comes with a flag of its own: temCampo stays true for an impossible date, so
        // callers can tell a label with a bad date from a layout that has no date field.
        QVERIFY(d.temCampo);
        QCOMPARE(d.data, data);
    }

    void semCamposNoRotulo() {
        // A layout with neither weight nor date: weight 0 (refused later as zero), no date field.
        const QString c = QStringLiteral("00200000000000000000");
        // Zero and "no value" lead to different refusals later on: pesoDoRotuloIlegivel() shows
        // "inválido" for an unreadable weight and "maior que zero" for a zero one.
        QCOMPARE(layoutcodigo::PesoDoCodigo(c), std::optional<double>(0.0));
        QVERIFY(!layoutcodigo::DataProducaoDoCodigo(c).temCampo);
    }

    // The class of a code by its first character, as it stands (only the readers that upper-case
    // the code make "p" a pallet).
    void classeDoCodigo_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("classe");
        // The class is stored as an int because a test data column needs a type known to Qt's
        // meta-type system; the test converts its result the same way before comparing.
        const auto row = [](const char* nome, const char* codigo, leitura::ClasseCodigo c) {
            QTest::newRow(nome) << QString::fromUtf8(codigo) << int(c);
        };
        using C = leitura::ClasseCodigo;
        row("pallet", "P77", C::Pallet);
        // Blanks around the code are skipped before its first character is looked at.
        row("pallet, blanks around", "  P77 ", C::Pallet);
        row("hook rack", "G00000000001", C::Gancheira);
        row("quarter", "R0000000012345A3", C::Quarto);
        row("box", "100000000002", C::Caixa);
        row("lower-case letters are boxes", "p77", C::Caixa);
        row("lower-case r", "r0000000012345a3", C::Caixa);
        row("the letter only counts first", "1P77", C::Caixa);
        row("another letter", "X123", C::Caixa);
        // A blank code is still classed as a box, so the class does not tell an empty reading from
        // a real one; the reading has to stop an empty code before it gets here.
        row("empty", "   ", C::Caixa);
    }
    void classeDoCodigo() {
        QFETCH(QString, codigo);
        QFETCH(int, classe);
        QCOMPARE(int(leitura::ClassificaCodigo(codigo)), classe);
    }

    // After the first letter come the slaughter record with leading zeros, the side and the piece
    // type: "0000000012345", "A", "3" give 12345, 1 and 3. "B" is side 2, another letter or a
    // missing piece type makes the label invalid. The split accepts a lower-case "r", although
    // ClassificaCodigo() classes such a code as a box.
    void etiquetaDeQuarto() {
        const leitura::EtiquetaQuarto a =
            leitura::SeparaEtiquetaQuarto(QStringLiteral("r0000000012345a3"));
        QVERIFY(a.valida);
        QCOMPARE(a.registroAbate, 12345);
        QCOMPARE(a.banda, 1);
        QCOMPARE(a.tipoPeca, 3);
        QCOMPARE(leitura::SeparaEtiquetaQuarto(QStringLiteral("R0000000012345B7")).banda, 2);
        QVERIFY(!leitura::SeparaEtiquetaQuarto(QStringLiteral("R0000000012345C3")).valida);
        QVERIFY(!leitura::SeparaEtiquetaQuarto(QStringLiteral("R0000000012345A")).valida);
    }

    // --- the keyboard ----------------------------------------------------------------------------

    // Readings that end before the box chain, with the message they end with.
    void tecladoAteOnde_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("fonte");
        QTest::addColumn<bool>("pallets");  // "Leitura de Pallets" checked afterwards
        // This layout has a length that is known, but it names no box number. The number comes out
        // empty, and the next lookup fails with key 0 and not with the length of the label.
        QTest::newRow("layout without NUMERO_CAIXA: key 0")
            << QStringLiteral("00200000000000000000") << semLayout(0) << 19 << false;
        QTest::newRow("cold room not for sale")
            << QStringLiteral("200000000001") << kBloqueio1 << 18 << false;
        // The blanks around the number must be dropped before the box is looked up, or the block
        // would not find it.
        QTest::newRow("release time not reached")
            << QStringLiteral(" 200000000002 ") << kBloqueio2 << 18 << false;
        // The block is looked up with the 12 characters taken out of the label; the 44 characters
        // as read would match no box.
        QTest::newRow("block read through the label's box number")
            << rotulo("90", "2", QStringLiteral("200000000001"), "012345", "240131") << kBloqueio1
            << 18 << false;
        QTest::newRow("pallet") << QStringLiteral("P77") << kPallets << 20 << true;
        QTest::newRow("hook rack") << QStringLiteral("G00000000001")
                                   << QStringLiteral(
                                          "Para ler Etiqueta de Gancheira é Necessário informar a "
                                          "Opção Balança!")
                                   << 19 << false;
        // The box is known, but it needs the scale mode: serialRastreabilidade() reads the same
        // box with the scale on and gets further.
        QTest::newRow("composed product of a third party")
            << QStringLiteral("400000000001")
            << QStringLiteral(
                   "Esta etiqueta não é permitida para o Modo de Embarque leitor , é necessário "
                   "informar "
                   "Leitor/Balança , pois foi feita uma recepção de terceiro com produto composto.")
            << 19 << false;
    }
    void tecladoAteOnde() {
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        QFETCH(int, fonte);
        QFETCH(bool, pallets);
        // Created before the reading, so it collects whatever message the reading shows and, being
        // destroyed in reverse order, outlives it.
        InteracaoRoteirizada roteiro;
        auto r = leitura();
        EscolhasOperador escolhas = r->s->escolhas();
        escolhas.leituraPalletsMarcado = !pallets;  // the code's class sets the box either way
        r->s->defineEscolhas(escolhas);
        const ResultadoLeitura x = r->le(codigo, OrigemLeitura::CampoCodigo);
        // The whole list is compared, so a second message would fail the test too. A failed
        // QCOMPARE leaves the function, which is why first() on the next line is not reached with
        // an empty list.
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QCOMPARE(roteiro.mensagens.first().tamanhoFonte, fonte);
        // The result says it too.
        QVERIFY(x.recusada && !x.feita);
        QCOMPARE(x.mensagem, mensagem);
        QCOMPARE(x.tamanhoFonte, fonte);
        QCOMPARE(r->s->escolhas().leituraPalletsMarcado, pallets);
        // A refused reading leaves no current box behind, and a keyboard reading does not suspend
        // the serial reader.
        QVERIFY(r->s->CodBarra.isEmpty());
        QVERIFY(r->leitor.isEmpty());
        // Counts cannot be negative, so a sum of 0 proves that neither box was booked.
        QCOMPARE(
            reservas(QStringLiteral("200000000001")) + reservas(QStringLiteral("400000000001")), 0);
    }

    void rotuloLongoPedeLayoutDoNumero() {
        // The 44-character label gives the 12 characters from the fifth; those need a layout of
        // their own length.
        const QString codigo =
            rotulo("90", "2", QStringLiteral("100000000001"), "012345", "240131");
        // First shows that the number itself is extracted correctly, so the refusal below can be
        // put down to the missing layout for its 12 characters.
        QCOMPARE(layoutcodigo::DecodificaNumeroCaixa(codigo, false, 1),
                 QStringLiteral("100000000001"));
        // Moving the layout from key 12 to key 13 leaves no layout for a 12-character number,
        // while the layout of the 44-character label stays as it was.
        banco->admin(
            QStringLiteral("update vorta_pcp.parametro_codigo_barras set campo_chave = 13 "
                           "where id_parametro_codigo_barras = 1"));
        layoutcodigo::EsqueceLayouts();
        {
            // In the list's scale-file mode the refusal also switches the weighing off.
            contexto.configuracoes[QStringLiteral("arquivo_balanca")] =
                QStringLiteral("/tmp/peso.txt");
            InteracaoRoteirizada roteiro;
            auto r = leitura();
            {
                // The weighing is switched on beforehand; otherwise the check that it is off
                // afterwards would pass without the refusal having done anything.
                TelaDetalhe tela = r->s->tela();
                tela.pesagem.pesagemLigada = true;
                r->s->defineTela(tela);
            }
            r->teclado(codigo);
            QCOMPARE(roteiro.textos(), QStringList{semLayout(12)});
            QCOMPARE(roteiro.mensagens.first().tamanhoFonte, 19);
            QCOMPARE(reservas(QStringLiteral("100000000001")), 0);
            QVERIFY(!r->s->tela().pesagem.pesagemHabilitada);
            QVERIFY(!r->s->tela().pesagem.pesagemLigada);
        }
        // The layout goes back to key 12 and the cached copy is dropped, because the tests that
        // follow read 12-character box numbers.
        banco->admin(
            QStringLiteral("update vorta_pcp.parametro_codigo_barras set campo_chave = 12 "
                           "where id_parametro_codigo_barras = 1"));
        layoutcodigo::EsqueceLayouts();
    }

    void registroDaLeituraDeEtiqueta() {
        parametroVenda(QStringLiteral("ativa_controle_log_etiqueta = 1"));
        InteracaoRoteirizada roteiro;
        auto r = leitura();
        r->teclado(QStringLiteral("P77 "));
        // A count of exactly 1 can be expected here because no earlier test of the class switches
        // this log on; codigosHostis(), which runs later, compares with the count before its
        // reading.
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta.log_leitura_etiqueta")).toInt(),
                 1);
        db::Query q(kDataBase, QStringLiteral("select codbar, chave, terminal, processo, usuario "
                                              "from vorta.log_leitura_etiqueta"));
        QVERIFY(q.exec().next());
        // The trailing blank is still there: the log keeps the code as it was read, before the
        // reading trims it.
        QCOMPARE(q.value(0).toString(), QStringLiteral("P77 "));
        QCOMPARE(q.value(1).toString(), QStringLiteral("1000"));
        QCOMPARE(q.value(2).toString(), NomeEstacao());
        QCOMPARE(q.value(3).toString(), QStringLiteral("EXPEDICAO"));
        QCOMPARE(q.value(4).toString(), QString::fromLatin1(BancoTeste::kUsuario));
        // Off: nothing is recorded.
        parametroVenda(QStringLiteral("ativa_controle_log_etiqueta = 0"));
        // The second reading is opened after the log is switched off, and the count below must
        // stay at the 1 left by the first.
        auto r2 = leitura();
        r2->teclado(QStringLiteral("P77"));
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta.log_leitura_etiqueta")).toInt(),
                 1);
        // An empty field does nothing at all.
        const int antes = int(roteiro.mensagens.size());
        // The message count is taken just before, because the pallet reading above has already
        // left messages in the list.
        r2->teclado(QStringLiteral("   "));
        QCOMPARE(int(roteiro.mensagens.size()), antes);
    }

    // --- upper case, the serial reader and the production block ----------------------------------

    void maiusculasSoNoLeitorSerial() {
        InteracaoRoteirizada roteiro;
        auto r = leitura();
        // Keyboard: "p" is not a pallet code.
        r->teclado(QStringLiteral("p00000000001"));
        // The keyboard reading may well end with a message of its own as a box code. What counts
        // is that the pallet box stays unchecked and the pallet message does not appear.
        QVERIFY(!r->s->escolhas().leituraPalletsMarcado);
        QVERIFY(!roteiro.textos().contains(kPallets));
        // Serial: upper-cased first, so "p77" is pallet 77; the reader is suspended around it.
        roteiro.mensagens.clear();
        // The packet arrives with a blank in front and a line end behind; both are removed and the
        // letter is upper-cased before the code is classed.
        r->serial(QStringLiteral(" p77\r\n"));
        QVERIFY(r->s->escolhas().leituraPalletsMarcado);
        QCOMPARE(roteiro.textos(), QStringList{kPallets});
        // The order matters: the reader is suspended before the reading and resumed after it, even
        // though the reading ended in a refusal.
        QCOMPARE(r->leitor, (QStringList{"suspende", "retoma"}));
        // A hook-rack code from the serial reader ends without a message and without a booking.
        roteiro.mensagens.clear();
        // The same class of code gives a message from the keyboard, as tecladoAteOnde() shows, but
        // ends silently here. The pallet box, left checked by the previous reading, is cleared by
        // the new code's class.
        r->serial(QStringLiteral("g00000000001"));
        QVERIFY(!r->s->escolhas().leituraPalletsMarcado);
        QVERIFY(roteiro.mensagens.isEmpty());
        // An empty packet is no reading.
        r->serial(QStringLiteral("\r\n"));
        QVERIFY(roteiro.mensagens.isEmpty());
    }

    // A box not yet released by the production block is refused on every path: keyboard,
    // serial reader (and Ctrl+Shift+E, which reads as the serial reader) and manual entry.
    void bloqueioDeProducaoEmTodosOsCaminhos_data() {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("keyboard, cold room") << "teclado"
                                             << "200000000001" << kBloqueio1;
        QTest::newRow("serial, cold room") << "serial"
                                           << "200000000001" << kBloqueio1;
        // The serial reader gets the full label here, so the block has to work on the box number
        // taken from it.
        QTest::newRow("serial, label of the box")
            << "serial" << rotulo("10", "2", QStringLiteral("200000000001"), "002000", "240131")
            << kBloqueio1;
        QTest::newRow("serial, release time") << "serial"
                                              << "200000000002" << kBloqueio2;
        QTest::newRow("manual, release time") << "manual"
                                              << "200000000002" << kBloqueio2;
    }
    void bloqueioDeProducaoEmTodosOsCaminhos() {
        QFETCH(QString, caminho);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        InteracaoRoteirizada roteiro;
        auto r = leitura();
        // The manual branch calls the reading directly and so does not pass through the permission
        // check of B_ManualClick(); the user set up by init() may not type codes.
        if (caminho == QLatin1String("teclado"))
            r->teclado(codigo);
        else if (caminho == QLatin1String("serial"))
            r->serial(codigo);
        else
            r->manual(codigo);
        QCOMPARE(roteiro.textos(), QStringList{mensagem});
        QCOMPARE(roteiro.mensagens.first().tamanhoFonte, 18);
        QVERIFY(r->s->CodBarra.isEmpty());
        QCOMPARE(
            reservas(QStringLiteral("200000000001")) + reservas(QStringLiteral("200000000002")), 0);
    }

    void bloqueioDeProducao() {
        InteracaoRoteirizada roteiro;
        auto r = leitura();
        // 1 is the cold room, 2 the release time and 0 no block. A box that is not in stock and an
        // empty number also give 0, so this check does not tell whether a box exists; that is left
        // to the later steps.
        QCOMPARE(r->l->ValidaBloqueioProducao(QStringLiteral("200000000001")), 1);
        QCOMPARE(r->l->ValidaBloqueioProducao(QStringLiteral("200000000002")), 2);
        QCOMPARE(r->l->ValidaBloqueioProducao(QStringLiteral("100000000001")), 0);
        QCOMPARE(r->l->ValidaBloqueioProducao(QStringLiteral("999999999999")), 0);
        QCOMPARE(r->l->ValidaBloqueioProducao(QString()), 0);
    }

    // Codes that no label carries (a NUL or another control character inside, more characters
    // than any layout) are refused plainly before any statement sees them, on every path.
    void codigosHostis_data() {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("codigo");
        // With the NUL the code is 6 + 1 + 5 = 12 characters long, a length that has a layout, so
        // the refusal comes from the character and not from the length. The code with the escape,
        // 7 + 1 + 4, is built the same way.
        const QString nul = QStringLiteral("100000") + QChar(0) + QStringLiteral("00002");
        const QString longo = QString(250, QLatin1Char('1'));
        const QString controle = QStringLiteral("1000000") + QChar(0x1b) + QStringLiteral("0002");
        // Three paths with three codes each give nine rows, so a check made on one path alone
        // would show up in the others.
        for (const char* c : {"teclado", "serial", "manual"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, NUL").arg(QLatin1String(c)))) << c << nul;
            QTest::newRow(qPrintable(QStringLiteral("%1, 250 characters").arg(QLatin1String(c))))
                << c << longo;
            QTest::newRow(qPrintable(QStringLiteral("%1, escape").arg(QLatin1String(c))))
                << c << controle;
        }
    }
    void codigosHostis() {
        QFETCH(QString, caminho);
        QFETCH(QString, codigo);
        // The log is switched on so that it can act as a witness: if its count does not grow, the
        // code was refused before even the log statement got it.
        parametroVenda(QStringLiteral("ativa_controle_log_etiqueta = 1"));
        const int logs =
            valor(QStringLiteral("select count(*) from vorta.log_leitura_etiqueta")).toInt();
        InteracaoRoteirizada roteiro;
        auto r = leitura();
        if (caminho == QLatin1String("teclado"))
            r->teclado(codigo);
        else if (caminho == QLatin1String("serial"))
            r->serial(codigo);
        else
            r->manual(codigo);
        QCOMPARE(roteiro.textos(), QStringList{QStringLiteral("Código de barra inválido !")});
        QCOMPARE(roteiro.mensagens.first().tamanhoFonte, 28);
        QVERIFY(r->s->CodBarra.isEmpty());
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta.log_leitura_etiqueta")).toInt(),
                 logs);
        // Checks the neighbouring real box number, which no earlier test has booked.
        QCOMPARE(reservas(QStringLiteral("100000000002")), 0);
    }

    // A full label of a box that is not in stock, read by the keyboard or the serial reader: the
    // readers keep the box number, and the chain still reads the product (EAN), the weight, the
    // production date and the quantity from the label as it was read.
    void rotuloCompletoForaDoEstoque_data() {
        // Each path has a box number of its own, because the booking made by the first row stays
        // in the database and would make the same box a repeat in the second.
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("caixa");
        QTest::newRow("keyboard") << "teclado"
                                  << "999999999990";
        QTest::newRow("serial") << "serial"
                                << "999999999989";
    }
    void rotuloCompletoForaDoEstoque() {
        QFETCH(QString, caminho);
        QFETCH(QString, caixa);
        // Product 101 is the one the label's default EAN leads to. The flag is set for this
        // reading, which books a box that is not in stock.
        banco->admin(QStringLiteral(
            "update vorta_ven.produto set permite_tendal = 1 where sequencial_produto = 101"));
        InteracaoRoteirizada roteiro;
        auto r = leitura();
        // With factory 10 and two decimals "002050" is 20.50; "240131" is 31 January 2024 and the
        // default quantity "001" is 1. These are the values expected in the booking below.
        const QString codigo = rotulo("10", "2", caixa, "002050", "240131");
        if (caminho == QLatin1String("teclado"))
            r->teclado(codigo);
        else
            r->serial(codigo);
        // Restored before the first check: a failed check returns from the function at once and
        // would leave the flag on for the following tests.
        banco->admin(QStringLiteral(
            "update vorta_ven.produto set permite_tendal = 0 where sequencial_produto = 101"));
        QVERIFY2(roteiro.mensagens.isEmpty(), qPrintable(roteiro.textos().join(QLatin1Char('|'))));
        QCOMPARE(
            valor(QStringLiteral("select sequencial_produto || '|' || peso::numeric(9,2) || '|' || "
                                 "to_char(data_producao, 'YYYY-MM-DD') || '|' || quantidade::int "
                                 "from vorta_ven.item_pedido_lote where numero_caixa = '%1'")
                      .arg(caixa))
                .toString(),
            QStringLiteral("101|20.50|2024-01-31|1"));
    }

    // An unreadable weight on the label is called invalid; a zero weight must be above zero.
    void pesoDoRotuloIlegivel_data() {
        QTest::addColumn<QString>("peso");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("fonte");
        // A letter gives no weight at all, six zeros give a weight of 0. Each has its own message
        // and font size.
        QTest::newRow("letters") << "01A345"
                                 << "Peso do produto inválido !" << 28;
        QTest::newRow("zero") << "000000"
                              << "Peso do produto deve ser maior que zero !" << 26;
    }
    void pesoDoRotuloIlegivel() {
        QFETCH(QString, peso);
        QFETCH(QString, mensagem);
        QFETCH(int, fonte);
        banco->admin(QStringLiteral(
            "update vorta_ven.produto set permite_tendal = 1 where sequencial_produto = 101"));
        InteracaoRoteirizada roteiro;
        auto r = leitura();
        // Another unused box number, since the two booked by the test before this one would no
        // longer be new.
        const ResultadoLeitura x =
            r->le(rotulo("10", "2", QStringLiteral("999999999988"), peso, "240131"),
                  OrigemLeitura::CampoCodigo);
        banco->admin(QStringLiteral(
            "update vorta_ven.produto set permite_tendal = 0 where sequencial_produto = 101"));
        // value(0) gives an empty text when there was no message, so that case fails as a plain
        // comparison.
        QCOMPARE(roteiro.textos().value(0), mensagem);
        QCOMPARE(roteiro.mensagens.first().tamanhoFonte, fonte);
        QCOMPARE(reservas(QStringLiteral("999999999988")), 0);
        // The road's refusal is the reading's result.
        QVERIFY(x.recusada && !x.feita);
        QCOMPARE(x.mensagem, mensagem);
        QCOMPARE(x.tamanhoFonte, fonte);
    }

    // The barcode layouts are read again each time the detail window opens.
    void layoutsRelidosAoAbrir() {
        auto a = abrir();
        QVERIFY(layoutcodigo::ExisteLayout(12));
        // The cached layouts are deliberately not dropped here: the change must be noticed through
        // the opening of the next session alone.
        banco->admin(
            QStringLiteral("update vorta_pcp.parametro_codigo_barras set campo_chave = 13 "
                           "where id_parametro_codigo_barras = 1"));
        auto b = abrir();
        // The answers are kept in variables and checked at the end, so that the layout is back at
        // key 12 before a failed check can leave the function.
        const bool existe12 = layoutcodigo::ExisteLayout(12);
        const bool existe13 = layoutcodigo::ExisteLayout(13);
        banco->admin(
            QStringLiteral("update vorta_pcp.parametro_codigo_barras set campo_chave = 12 "
                           "where id_parametro_codigo_barras = 1"));
        auto c = abrir();
        QVERIFY(!existe12);
        QVERIFY(existe13);
        QVERIFY(layoutcodigo::ExisteLayout(12));
    }

    // In scale mode with traceability labels, a new label while labels of a multiple or
    // hanging-rail-pallet reading wait for the scale asks whether to drop them.
    void etiquetasAguardandoPesagem_data() {
        QTest::addColumn<bool>("resposta");
        QTest::newRow("no: the reading ends") << false;
        QTest::newRow("yes: dropped, the new label goes on") << true;
    }
    void etiquetasAguardandoPesagem() {
        QFETCH(bool, resposta);
        parametroVenda(QStringLiteral("utiliza_etiqueta_rast = 1"));
        InteracaoRoteirizada roteiro;
        // The script holds a single answer, for the single question expected.
        roteiro.respostas = {resposta};
        auto r = leitura();
        EscolhasOperador escolhas = r->s->escolhas();
        escolhas.modoBalanca = true;
        r->s->defineEscolhas(escolhas);
        // One label is put into the waiting list by hand, in place of the multiple reading that
        // would normally fill it.
        r->s->aguardandoPesagem().etiquetas = {QStringLiteral("100000000003")};
        r->teclado(QStringLiteral("100000000002"));
        QCOMPARE(roteiro.perguntas, QStringList{QStringLiteral(
                                        "Existem Etiquetas Aguardando a Pesagem, Deseja Cancelar "
                                        "as mesmas e ler esta nova Etiqueta?")});
        // "No" keeps the waiting label and ends the reading without a message; "yes" empties the
        // list, and the new label goes on until it stops at the weighing.
        QCOMPARE(r->s->aguardandoPesagem().etiquetas.isEmpty(), resposta);
        QCOMPARE(roteiro.textos(), resposta ? QStringList{kPesagem} : QStringList{});
        QCOMPARE(reservas(QStringLiteral("100000000002")), 0);
    }

    // In scale mode with traceability labels every box waits for the scale: the reading stops
    // there, after the serial reading kept what the weighing needs.
    void serialRastreabilidade() {
        parametroVenda(QStringLiteral("utiliza_etiqueta_rast = 1"));
        InteracaoRoteirizada roteiro;
        auto r = leitura();
        EscolhasOperador escolhas = r->s->escolhas();
        // The choices are handed out as a copy here, so the change has no effect until
        // defineEscolhas() gives them back.
        escolhas.modoBalanca = true;
        r->s->defineEscolhas(escolhas);
        // A box of a composed product received from a third party: its data are kept.
        r->serial(QStringLiteral("400000000001"));
        QCOMPARE(roteiro.textos(), QStringList{kPesagem});
        // The weighing is a later step, so what it needs of the composed product must survive the
        // end of this reading: box, weight, quantity, warehouse and entry lot.
        QVERIFY(r->s->leitura().produtoCompostoBalanca);
        QCOMPARE(r->s->leitura().composto.V_NUMERO_CAIXA_COMPOSICAO,
                 QStringLiteral("400000000001"));
        QCOMPARE(r->s->leitura().composto.V_PESO_COMPOSICAO, 21.0);
        QCOMPARE(r->s->leitura().composto.V_QUANTIDADE_COMPOSICAO, 3.0);
        QCOMPARE(r->s->leitura().composto.codigo_almox.toInt(), 10);
        QCOMPARE(r->s->leitura().composto.V_CODIGO_ALMOXARIFADO_COMPOSICAO.toInt(), 10);
        QVERIFY(!r->s->leitura().composto.V_ID_LOTE_ENTRADA_COMPOSTO.isNull());
        // A plain box clears the flag.
        r->serial(QStringLiteral("100000000002"));
        // If the flag stayed on, the plain box would be weighed with the data of the composed
        // product read before it.
        QVERIFY(!r->s->leitura().produtoCompostoBalanca);
        // A quarter's traceability label stands for the box of the quarter that is not reversed.
        roteiro.mensagens.clear();
        r->serial(QStringLiteral("R0000000012345A3"));
        // The quarter's label has been replaced by the number of its stock box, and the session's
        // query stands on that box.
        QCOMPARE(r->s->Q_LoteEntrada()->valor(QStringLiteral("numero_caixa")).toString(),
                 QStringLiteral("300000000001"));
        QCOMPARE(roteiro.textos(), QStringList{kPesagem});
        // Unless the quarters get labels of their own.
        // (a setting the detail reads when it opens)
        banco->admin(QStringLiteral("update vorta.config_vorta set imprimir_etq_quarteio = 1"));
        // A new reading is needed because the setting is taken when the session opens; for the
        // same reason it can be put back in the database right after.
        r = leitura();
        banco->admin(QStringLiteral("update vorta.config_vorta set imprimir_etq_quarteio = 0"));
        // The new session starts with choices of its own, so the scale mode is set again.
        escolhas = r->s->escolhas();
        escolhas.modoBalanca = true;
        r->s->defineEscolhas(escolhas);
        r->serial(QStringLiteral("R0000000012345A3"));
        QCOMPARE(r->s->Q_LoteEntrada()->quantidade(), 0);
        // The list still holds the message of the earlier reading, so the last two are compared.
        // They show that an unknown quarter is reported and that the reading still goes on to the
        // weighing.
        QCOMPARE(
            roteiro.textos().mid(roteiro.textos().size() - 2),
            (QStringList{QStringLiteral("Etiqueta não localizada ou já Expedida!"), kPesagem}));
        QCOMPARE(
            reservas(QStringLiteral("300000000001")) + reservas(QStringLiteral("400000000001")), 0);
    }

    // --- hanging-rail boxes to be weighed (stock control version 2) ------------------------------

    void limitesDePesoDoTendal_data() {
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("maximo");
        QTest::addColumn<double>("minimo");
        // For these two methods the gross weight does not count: the minimum is 1 and the maximum
        // so high that it does not limit a real weight, whatever the quantity.
        QTest::newRow("METODO_E") << "METODO_E" << 2.0 << 99999999999.0 << 1.0;
        QTest::newRow("METODO_J") << "METODO_J" << 2.0 << 99999999999.0 << 1.0;
        // The limits grow with the quantity. With 1 piece they are 160 and 40, as the next row
        // shows, so 2 pieces give 2 x 160 = 320 and 2 x 40 = 80.
        QTest::newRow("other method: gross weight x quantity")
            << "METODO_A" << 2.0 << 320.0 << 80.0;
        QTest::newRow("no method") << QString() << 1.0 << 160.0 << 40.0;
    }
    void limitesDePesoDoTendal() {
        QFETCH(QString, metodo);
        QFETCH(double, quantidade);
        QFETCH(double, maximo);
        QFETCH(double, minimo);
        InteracaoRoteirizada roteiro;
        // An empty method is written as null without quotes, which covers the configuration that
        // has no method at all.
        banco->admin(QStringLiteral("update vorta.config_vorta set calculo_faturamento = %1")
                         .arg(metodo.isEmpty() ? QStringLiteral("null")
                                               : QLatin1Char('\'') + metodo + QLatin1Char('\'')));
        auto r = leitura();
        banco->admin(QStringLiteral("update vorta.config_vorta set calculo_faturamento = null"));
        // LimitesPesoTendal() works on the product open in the session and on the quantity of the
        // current reading. A reading would have prepared both; here the test does it by hand.
        r->s->Q_DetalhesProduto()->setParametro(QStringLiteral("codigo_produto"), 150);
        r->s->Q_DetalhesProduto()->abrir();
        r->s->leitura().quantidade = quantidade;
        r->l->LimitesPesoTendal();
        QCOMPARE(r->s->leitura().pesoMaximo, maximo);
        QCOMPARE(r->s->leitura().pesoMinimo, minimo);
    }

    void caixaDoTendalVaiParaAPesagem() {
        // The path to the weighing is tested with both conditions set: version 2 of the stock
        // control and the confirmation of hanging-rail weights. Each is set before the session
        // opens.
        contexto.configuracoes[QStringLiteral("versao_controle_estoque")] = 2;
        parametroVenda(QStringLiteral("confirma_peso_expedicao_tendal = 1"));
        banco->admin(
            QStringLiteral("update vorta.config_vorta set calculo_faturamento = 'METODO_A'"));
        InteracaoRoteirizada roteiro;
        auto r = leitura();
        r->teclado(QStringLiteral("500000000001"));
        QCOMPARE(r->s->leitura().origemOp, QStringLiteral("T"));
        QCOMPARE(r->s->item(QStringLiteral("sequencial_item_pedido")).toInt(), 2005);
        QCOMPARE(r->s->tela().codigo.produtoCodigo, QStringLiteral("150"));
        // The same 160 and 40 as for one piece in limitesDePesoDoTendal(), this time worked out by
        // the reading itself from the product of the box.
        QCOMPARE(r->s->leitura().pesoMaximo, 160.0);
        QCOMPARE(r->s->leitura().pesoMinimo, 40.0);
        QCOMPARE(roteiro.textos(), QStringList{kPesagem});
        QVERIFY(r->campo.contains(QStringLiteral("foco")));
        QCOMPARE(reservas(QStringLiteral("500000000001")), 0);
        banco->admin(QStringLiteral("update vorta.config_vorta set calculo_faturamento = null"));
    }

    void quarteioNaExpedicao() {
        // With a scale at the station the quartering at shipping may be on; a traceability label
        // then goes to it (not on this station yet).
        contexto.configuracoes[QStringLiteral("versao_controle_estoque")] = 2;
        // The scale is registered under the name of the machine running the test, since it must
        // count as this station's own. The scale goes in before the item that refers to it.
        admin(
            {QStringLiteral("update vorta_pcp.parametros set utiliza_quarteio_expedicao = 1"),
             QStringLiteral("insert into vorta_pcp.parametro_balanca (id_parametro_balanca, "
                            "codigo_empresa, estacao)"
                            " values (1, 1, '%1')")
                 .arg(NomeEstacao()),
             QStringLiteral(
                 "insert into vorta_pcp.parametro_balanca_item (id_parametro_balanca_item, "
                 "id_parametro_balanca, descricao_balanca, padrao) values (1, 1, 'Balança', 1)")});
        InteracaoRoteirizada roteiro;
        auto r = leitura();
        r->teclado(QStringLiteral("R0000000012345A3"));
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("Quarteio na expedição ainda não disponível nesta "
                                            "estação.")});
        QVERIFY(r->campo.contains(QStringLiteral("limpa")));
        // Removes the item before its scale and switches the quartering off again, because init()
        // does not touch these tables.
        admin({QStringLiteral("delete from vorta_pcp.parametro_balanca_item"),
               QStringLiteral("delete from vorta_pcp.parametro_balanca"),
               QStringLiteral("update vorta_pcp.parametros set utiliza_quarteio_expedicao = 0")});
    }

    // --- manual entry ----------------------------------------------------------------------------

    void manualPermissoes_data() {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<bool>("resultado");
        QTest::addColumn<QString>("mensagem");
        // The permission is taken away after the window has opened: the click returns false and
        // switches the button off, without a message.
        QTest::newRow("manual shipment withdrawn") << QString() << false << QString();
        // The user may ship manually but not type codes: the click returns true and the button
        // stays, yet the entry does not open and a message says why.
        QTest::newRow("may not type codes")
            << "permite_expedicao_manual=1" << true
            << "Atenção! O Usuário não tem permissão para informar Manualmente o Código de Barras";
    }
    void manualPermissoes() {
        QFETCH(QString, flags);
        QFETCH(bool, resultado);
        QFETCH(QString, mensagem);
        InteracaoRoteirizada roteiro;
        auto r = leitura();
        // Changed after leitura() on purpose, so that the click has to look at the permission as
        // it is now and not as it was when the session opened.
        funcionario(flags);
        QCOMPARE(r->l->B_ManualClick(), resultado);
        // In both cases the refusal comes before anything starts: no window, no suspended reader
        // and no manual mode left on.
        QVERIFY(roteiro.janelas.isEmpty());
        QVERIFY(r->leitor.isEmpty());
        QVERIFY(!r->s->ExpedicaoManual());
        if (mensagem.isEmpty()) {
            QVERIFY(roteiro.mensagens.isEmpty());
            QVERIFY(!r->s->tela().janela.B_Manual);
        } else {
            QCOMPARE(roteiro.textos(), QStringList{mensagem});
            QCOMPARE(roteiro.mensagens.first().tipo, TipoMensagem::Informacao);
        }
    }

    void manualEntrada() {
        funcionario(QStringLiteral("permite_expedicao_manual=1, codbar_manual_expedicao=1"));
        InteracaoRoteirizada roteiro;
        auto r = leitura();
        {
            TelaDetalhe tela = r->s->tela();
            // Zero pieces beforehand make the 1.0 checked at the end a real effect of the manual
            // entry.
            tela.codigo.pecas = 0;
            r->s->defineTela(tela);
        }
        QStringList estado;
        estado << QStringLiteral("manual=%1").arg(int(r->s->ExpedicaoManual()));
        // Called while the entry is open. The state is noted once, at the first code, when estado
        // still has its single starting entry; it shows that manual mode is on and the reader
        // suspended before any code is read.
        roteiro.aoInformarCodigo = [&](const QString&) {
            if (estado.size() == 1)
                estado << QStringLiteral("manual=%1").arg(int(r->s->ExpedicaoManual()))
                       << r->leitor.join(QLatin1Char(','));
        };
        // A pallet code, a code that matches no layout nor label-less booking, a lower-case
        // pallet code; the entry stays open for each next code.
        roteiro.codigosManuais = {
            {QStringLiteral("P77"), QStringLiteral("12345"), QStringLiteral("p77")}};
        QVERIFY(r->l->B_ManualClick());
        QCOMPARE(roteiro.entradasManuais, QList<bool>{false});
        QCOMPARE(estado, (QStringList{"manual=0", "manual=1", "suspende"}));
        // One message per code, in order. "12345" fails with key 5, its own length, and the
        // lower-case "p77" ends as a pallet, as with the serial reader and unlike the keyboard.
        QCOMPARE(roteiro.textos(), (QStringList{kPallets, semLayout(5), kPallets}));
        QVERIFY(!r->s->ExpedicaoManual());
        // The reader is suspended once for the whole entry and not once per code, so three codes
        // still leave a single pair.
        QCOMPARE(r->leitor, (QStringList{"suspende", "retoma"}));
        QCOMPARE(r->s->tela().codigo.pecas, 1.0);
        QVERIFY(r->s->CodBarra.isEmpty());
        // In reversal mode the entry is the reversal's.
        r->s->defineEstorno(true);
        roteiro.codigosManuais = {{}};
        r->l->B_ManualClick();
        // The flag handed to the entry is the reversal mode: false for the first opening and true
        // for the second.
        QCOMPARE(roteiro.entradasManuais, (QList<bool>{false, true}));
    }

    // The station's manual entry window: each confirmed code goes to the reading trimmed, the
    // field empties for the next one, an empty field hands nothing; the caption tells the mode.
    void manualJanela() {
        InteracaoRoteirizada roteiro;
        QStringList informados;
        QStringList campo;
        // Stands in for the operator while the real window is shown. The cast to a reference
        // throws if any other dialog appears, so a wrong window cannot pass unnoticed.
        roteiro.aoExibir = [&](QDialog& d) {
            auto& m = dynamic_cast<TF_CodigoManual&>(d);
            for (const QString& c : {QStringLiteral("P77"), QStringLiteral(" 12345 "),
                                     QStringLiteral("  "), QStringLiteral("p77")}) {
                m.EditCodigo->setText(c);
                m.ConfirmaCodigo();
                campo << m.EditCodigo->text();
            }
            // Closing as rejected ends the entry. The codes were handed over one by one as they
            // were confirmed, so they are not lost by it.
            return int(QDialog::Rejected);
        };
        InteracaoQt qt;
        qt.pedirCodigosManuais(false, [&](const QString& c) { informados << c; });
        QCOMPARE(roteiro.janelas, QStringList{QStringLiteral("Expedição Manual")});
        // Four confirmations give three codes: " 12345 " loses its blanks, the blank one is not
        // handed on, and "p77" keeps its lower case, because the upper-casing belongs to the
        // reading and not to the window.
        QCOMPARE(informados, (QStringList{"P77", "12345", "p77"}));
        QCOMPARE(campo, (QStringList{"", "", "", ""}));
        roteiro.aoExibir = nullptr;
        qt.pedirCodigosManuais(true, [](const QString&) {});
        QCOMPARE(roteiro.janelas.last(), QStringLiteral("Estorno Manual"));
    }

    // --- the booking chain takes over ------------------------------------------------------------

    void caixaLidaEReservada() {
        funcionario(QStringLiteral("permite_expedicao_manual=1, codbar_manual_expedicao=1"));
        InteracaoRoteirizada roteiro;
        // Ready "yes" answers for questions the readings may raise; the test does not check how
        // many are used.
        roteiro.respostas = {true, true, true};
        auto r = leitura();
        // The label of box 100000000004 read by the keyboard reader.
        r->teclado(rotulo("90", "2", QStringLiteral("100000000004"), "012345", "240131"));
        // The box number comes from the label, so the booking stands under 100000000004 and not
        // under the 44 characters read.
        QCOMPARE(reservas(QStringLiteral("100000000004")), 1);
        QVERIFY(r->s->CodBarra.isEmpty());
        QVERIFY(r->campo.contains(QStringLiteral("limpa")));
        QVERIFY(r->leitor.isEmpty());
        // The serial reader: suspended around the chain.
        r->serial(QStringLiteral("100000000002"));
        QCOMPARE(reservas(QStringLiteral("100000000002")), 1);
        QCOMPARE(r->leitor, (QStringList{"suspende", "retoma"}));
        // The manual entry: the box number itself.
        roteiro.codigosManuais = {{QStringLiteral("100000000003")}};
        r->l->B_ManualClick();
        QCOMPARE(reservas(QStringLiteral("100000000003")), 1);
        // Each path's result says the box was booked, refused by nobody.
        QCOMPARE(r->resultados.size(), 3);
        for (const ResultadoLeitura& x : std::as_const(r->resultados)) {
            QVERIFY(x.feita);
            QVERIFY(!x.recusada);
        }
        // Read again at once: this station's own repeat, refused in silence, neither done nor
        // refused.
        roteiro.mensagens.clear();
        // Another box was booked in between by the manual entry, so the repeat is recognised by
        // the box itself and not by its being the last one read.
        const ResultadoLeitura outra =
            r->le(QStringLiteral("100000000002"), OrigemLeitura::LeitorSerial);
        QVERIFY(!outra.feita && !outra.recusada);
        QVERIFY(roteiro.mensagens.isEmpty());
        QCOMPARE(reservas(QStringLiteral("100000000002")), 1);
    }

    // A reader defined on the session takes the codes of its kind in place of today's.
    void leitorDefinido_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("origem");
        QTest::addColumn<int>("tipo");
        // Empty for manual entries: a typed code is a number and not a label, so the reader finds
        // it in CodBarra alone.
        QTest::addColumn<QString>("etiqueta");  // what the reader is handed
        QTest::addColumn<QString>("numero");    // CodBarra while it reads
        const QString caixa = rotulo("90", "2", QStringLiteral("100000000001"), "012345", "240131");
        QTest::newRow("pallet, keyboard")
            << QStringLiteral("P77") << int(OrigemLeitura::CampoCodigo) << int(TipoLeitor::Pallet)
            << QStringLiteral("P77") << QStringLiteral("P77");
        QTest::newRow("pallet, serial upper-cased")
            << QStringLiteral("p77") << int(OrigemLeitura::LeitorSerial) << int(TipoLeitor::Pallet)
            << QStringLiteral("P77") << QStringLiteral("P77");
        QTest::newRow("pallet, manual")
            << QStringLiteral("P77") << int(OrigemLeitura::EntradaManual) << int(TipoLeitor::Pallet)
            << QString() << QStringLiteral("P77");
        QTest::newRow("box label, keyboard")
            << caixa << int(OrigemLeitura::CampoCodigo) << int(TipoLeitor::Caixa) << caixa
            << QStringLiteral("100000000001");
        QTest::newRow("box number, manual")
            << QStringLiteral("100000000001") << int(OrigemLeitura::EntradaManual)
            << int(TipoLeitor::Caixa) << QString() << QStringLiteral("100000000001");
    }
    void leitorDefinido() {
        QFETCH(QString, codigo);
        QFETCH(int, origem);
        QFETCH(int, tipo);
        QFETCH(QString, etiqueta);
        QFETCH(QString, numero);
        // Notes the label and CodBarra at the moment of the call, since the session's code may be
        // emptied once the reading ends. Setting feita is how a reader reports success, and it
        // comes back in the result.
        struct Registra : LeitorDeCodigo {
            SessaoDetalhe* s = nullptr;
            QStringList lidos;
            void le(LeituraDeCodigo& l) override {
                lidos << l.etiqueta << s->CodBarra;
                l.feita = true;
            }
        };
        InteracaoRoteirizada roteiro;
        auto r = leitura();
        auto proprio = std::make_unique<Registra>();
        proprio->s = r->s.get();
        // Ownership moves to the session on the next line, so a plain pointer is kept to look at
        // what was recorded. It is valid while the session lives.
        Registra* leitor = proprio.get();
        r->s->defineLeitor(TipoLeitor(tipo), std::move(proprio));
        const ResultadoLeitura x = r->le(codigo, OrigemLeitura(origem));
        QCOMPARE(leitor->lidos, (QStringList{etiqueta, numero}));
        QVERIFY(x.feita && !x.recusada);
        QVERIFY(roteiro.mensagens.isEmpty());
        // The defined reader replaces the usual box chain, so a successful reading books nothing
        // by itself.
        QCOMPARE(reservas(QStringLiteral("100000000001")), 0);
    }

    // Readings that end without a message: nothing done, nothing refused.
    void leituraSemMensagem_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("origem");
        QTest::newRow("empty field") << QStringLiteral("   ") << int(OrigemLeitura::CampoCodigo);
        QTest::newRow("empty packet") << QStringLiteral("\r\n") << int(OrigemLeitura::LeitorSerial);
        QTest::newRow("hook rack from the serial reader")
            << QStringLiteral("g00000000001") << int(OrigemLeitura::LeitorSerial);
    }
    void leituraSemMensagem() {
        QFETCH(QString, codigo);
        QFETCH(int, origem);
        InteracaoRoteirizada roteiro;
        auto r = leitura();
        const ResultadoLeitura x = r->le(codigo, OrigemLeitura(origem));
        QVERIFY(roteiro.mensagens.isEmpty());
        // A third outcome beside done and refused: both flags false and no message. A caller must
        // not take "not done" to mean "refused".
        QVERIFY(!x.feita && !x.recusada);
        QVERIFY(x.mensagem.isEmpty());
    }

    // --- the message window's product bar --------------------------------------------------------

    void barraDoProduto_data() {
        QTest::addColumn<bool>("pallets");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("esperado");  // code, product, weight, date; empty: nothing
        // A marker for the server's date, which is asked for only when the row is compared.
        const QString hoje = QStringLiteral("HOJE");
        QTest::newRow("box in stock") << false << QStringLiteral("100000000001")
                                      << QStringList{"100000000001", "101", "20,500", "05/03/2024"};
        // The box is unknown, so everything comes from the label: factory 90 turns "012345" into
        // 1234.5, shown as "1.234,500" with three decimals.
        QTest::newRow("label of a box not in stock, factory 90")
            << false << rotulo("90", "2", QStringLiteral("999999999999"), "012345", "240131")
            << QStringList{"999999999999", "101", "1.234,500", "31/01/2024"};
        // The label's EAN matches the beginning of the barcode stored for product 102. The weight
        // is 950 / 100 = 9.5.
        QTest::newRow("EAN at the start of the product's barcode")
            << false
            << rotulo("10", "2", QStringLiteral("999999999999"), "000950", "240229",
                      "7890000000002")
            << QStringList{"999999999999", "102", "9,500", "29/02/2024"};
        // The underscore is a wildcard in an SQL LIKE. Taken as one, "_891234500019" would match
        // 7891234500019 and bring product 101; as a plain character it matches nothing, so the
        // product stays empty.
        QTest::newRow("wildcards of the label are plain characters")
            << false
            << rotulo("10", "2", QStringLiteral("999999999999"), "000950", "240229",
                      "_891234500019")
            << QStringList{"999999999999", "", "9,500", "29/02/2024"};
        // The digits after the box number are zeros, which give neither a weight nor a date, so
        // the values shown are those stored with the box.
        QTest::newRow("label without EAN of a shipped box: the stored box")
            << false << QStringLiteral("600000000001000000000000000000")
            << QStringList{"600000000001", "102", "9,500", "01/12/2023"};
        // An unknown box still gives a bar, with the number, no product, zero weight and today's
        // date. An unknown pallet, further down, gives none at all.
        QTest::newRow("unknown box, nothing on the label")
            << false << QStringLiteral("999999999999")
            << QStringList{"999999999999", "", "0,000", hoje};
        QTest::newRow("pallet") << true << QStringLiteral("P77")
                                << QStringList{"77", "101", "15,000", hoje};
        QTest::newRow("unknown pallet") << true << QStringLiteral("P78") << QStringList{};
        QTest::newRow("no code") << false << QStringLiteral(" ") << QStringList{};
    }
    void barraDoProduto() {
        QFETCH(bool, pallets);
        QFETCH(QString, codigo);
        QFETCH(QStringList, esperado);
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        EscolhasOperador escolhas = s->escolhas();
        escolhas.leituraPalletsMarcado = pallets;
        s->defineEscolhas(escolhas);
        const std::optional<DadosLeitura> d = leitura::DadosProdutoLeitura(*s, codigo);
        // An empty expected list means that no data should come back. The return on the next line
        // is needed then, because the list has no elements to index.
        QCOMPARE(d.has_value(), !esperado.isEmpty());
        if (!d) return;
        const QString hoje = DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy"));
        QCOMPARE((QStringList{d->codigo, d->produto, d->peso, d->data}),
                 (QStringList{esperado[0], esperado[1], esperado[2],
                              esperado[3] == QLatin1String("HOJE") ? hoje : esperado[3]}));
    }

    void barraDoProdutoNaoMexeNaLeitura() {
        // A message shown in the middle of a reading leaves the reading's box where it was.
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        s->Q_LoteEntrada()->setParametro(QStringLiteral("numero_caixa"),
                                         QStringLiteral("500000000001"));
        s->Q_LoteEntrada()->setParametro(QStringLiteral("codigo_empresa"), 1);
        s->Q_LoteEntrada()->abrir();
        // The result does not matter here, just the side effect: the box looked up differs from
        // the one open in the session, so a shared query would show it in the check below.
        leitura::DadosProdutoLeitura(*s, QStringLiteral("100000000001"));
        QCOMPARE(s->Q_LoteEntrada()->valor(QStringLiteral("numero_caixa")).toString(),
                 QStringLiteral("500000000001"));
    }

    // --- the window ------------------------------------------------------------------------------

    void janelaCampoDoCodigo() {
        InteracaoRoteirizada roteiro;
        {
            // The inner block destroys the window at its end, so the check after it can show that
            // the message source is withdrawn together with the window.
            TF_ExpedicaoNovoDetalhe janela(&contexto);
            janela.show();
            // Key events and keyboard focus need an active window; without this wait the typing
            // below could go nowhere.
            QVERIFY(QTest::qWaitForWindowActive(&janela));
            // The window answers the message window's product bar while it is open.
            QCOMPARE(fonteMensagem(), static_cast<FonteMensagemExpedicao*>(&janela));
            // Gives the message window the code it should describe. The message window then asks
            // the registered source, here the detail window, for the product and weight.
            DefineContextoMensagem(QStringLiteral("100000000001"), QStringLiteral("0"), 0, 0, 0, 0);
            TF_MensagemExpedicaoNovo mensagem;
            mensagem.MostraDadosLeitura();
            QCOMPARE(mensagem.PaineisProduto.at(1)->text(), QStringLiteral(" Produto : 101"));
            QCOMPARE(mensagem.PaineisProduto.at(2)->text(), QStringLiteral(" Peso : 20,500"));

            // This user may not type codes: what a person types is wiped 620 ms after the first
            // key (the field is enabled here as a keyboard reader's station has it).
            {
                TelaDetalhe tela = janela.Sessao()->tela();
                tela.codigo.codigoHabilitado = true;
                janela.Sessao()->defineTela(tela);
            }
            // defineTela() changed the session's state; this carries it over to the widgets, so
            // the field is enabled before it gets the focus.
            janela.AplicaTela();
            janela.EditCodBarra->setFocus();
            QTest::keyClicks(janela.EditCodBarra, QStringLiteral("1000"));
            QVERIFY(janela.TimerLeitorUSB->isActive());
            // QTRY_COMPARE keeps checking for several seconds by default, well beyond the 620 ms
            // of the timer.
            QTRY_COMPARE(janela.EditCodBarra->text(), QString());
            // A reader's code and Enter within that time is read.
            QTest::keyClicks(janela.EditCodBarra, QStringLiteral("P77"));
            QTest::keyClick(janela.EditCodBarra, Qt::Key_Return);
            // Enter stops the timer, so the code is read instead of being wiped.
            QVERIFY(!janela.TimerLeitorUSB->isActive());
            QCOMPARE(roteiro.textos(), QStringList{kPallets});
            QVERIFY(janela.EditCodBarra->text().isEmpty());
            QVERIFY(janela.cbLeituraDePallets->isChecked());
            // The focus is back in the code field after the message, ready for the next reading.
            QCOMPARE(QApplication::focusWidget(), janela.EditCodBarra);
            janela.close();
        }
        QVERIFY(fonteMensagem() == nullptr);

        // A user who may type codes keeps what he types; Ctrl+Shift+E reads as the serial reader.
        funcionario(QStringLiteral("permite_expedicao_manual=1, codbar_manual_expedicao=1"));
        roteiro.mensagens.clear();
        TF_ExpedicaoNovoDetalhe janela(&contexto);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        janela.EditCodBarra->setFocus();
        QTest::keyClicks(janela.EditCodBarra, QStringLiteral("1000"));
        QVERIFY(!janela.TimerLeitorUSB->isActive());
        // Waits longer than the 620 ms after which the text of the other user was wiped, so text
        // still present proves that no wipe is pending.
        QTest::qWait(700);
        QCOMPARE(janela.EditCodBarra->text(), QStringLiteral("1000"));
        janela.EditCodBarra->clear();
        // The shortcut asks the operator for a code, and this is the scripted answer. Ending as a
        // pallet in spite of the lower case shows that it was read as from the serial reader.
        roteiro.valores = {QStringLiteral("p77")};
        QTest::keyClick(janela.EditCodBarra, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(roteiro.textos(), QStringList{kPallets});
        QVERIFY(janela.cbLeituraDePallets->isChecked());
        // "&Manual" opens the manual entry.
        janela.B_Manual->setEnabled(true);
        roteiro.codigosManuais = {{}};
        janela.B_Manual->trigger();
        QCOMPARE(roteiro.entradasManuais, QList<bool>{false});
        janela.close();
    }
};

// Creates the application object that the window tests need and runs the slots in order of
// declaration.
QTEST_MAIN(TstLeitura)
#include "tst_leitura.moc"
