// The shipping label of a weighed box and of a box read at the scale, against a real server
// (fixtures caixa.sql and etiqueta_pesagem.sql), the box road and a simulated network label
// printer: the box is booked first and its label reaches the printer after; a printer that fails
// leaves the box booked and its label can be printed again; the refusals book nothing.

#include <QDir>
#include <QFile>
#include <QtTest>

#include "SimuladorImpressora.h"
#include "detail/EtiquetaPesagem.h"
#include "detail/LayoutCodigoBarras.h"
#include "detail/LeituraEmBloco.h"
#include "detail/SessaoDetalhe.h"
#include "labels/EtiquetaExpedicao.h"
#include "loads/ListaRomaneios.h"
#include "modulo/Modulo.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"
#include "support/ContextoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;

namespace {

const QDate kProducao(2026, 12, 1);

// The job of layout 61: "CX" and the label number, then the net weight and the box's 40-character
// code, joined, with one CR LF at the end.
QByteArray trabalho(const QString& etiqueta, const QString& codigo, const QString& peso) {
    return (QStringLiteral("CX ") + etiqueta + peso + codigo).toUtf8() + "\r\n";
}

// The code a weighed box of product 201 gets: box, factory, EAN, grams, 3 decimals, the date.
QString codigo40(const QString& caixa8, double peso) {
    return caixa8 + QStringLiteral("007") + QStringLiteral("7890000002019") +
           QStringLiteral("%1").arg(qRound(peso * 1000), 7, 10, QLatin1Char('0')) +
           QStringLiteral("3") + kProducao.toString(QStringLiteral("yyMMdd")) +
           QStringLiteral("00");
}

int reservas(const QString& numero) {
    return valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote "
                                "where numero_caixa = :N"),
                 {{QStringLiteral("N"), numero}})
        .toInt();
}

}  // namespace

class TstEtiquetaPesagem : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    ContextoTeste contexto;
    sim::SimuladorImpressora impressora;

    QString portaSimulador() const {
        return QStringLiteral("127.0.0.1:%1").arg(impressora.porta());
    }

    // A session on order 1000, item 3001 (product 201), in scale mode with "Confirma" enabled,
    // the scale at `peso` net / `peso` + 1.5 gross, line 2, the production date field set.
    std::unique_ptr<SessaoDetalhe> abrir(const QString& produto = QStringLiteral("201"),
                                         double peso = 10.5) {
        auto s = abrirSessao(contexto);
        selecionarPedido(*s, 1000);
        selecionarItem(*s, 3001);
        EscolhasOperador escolhas = s->escolhas();
        escolhas.modoBalanca = true;
        s->defineEscolhas(escolhas);
        {
            TelaDetalhe tela = s->tela();
            tela.janela.B_Confirma = true;
            s->defineTela(tela);
        }
        escolhas = s->escolhas();
        escolhas.imprimeEtiquetaMarcado = true;
        s->defineEscolhas(escolhas);
        {
            TelaDetalhe tela = s->tela();
            tela.codigo.produtoCodigo = produto;
            tela.codigo.pecas = 1;
            tela.rastreabilidade.linhaProducao = 2;
            tela.rastreabilidade.dataProducao = kProducao;
            s->defineTela(tela);
        }
        s->definePesoLiquidoEstabilizado(peso);
        s->definePesoBrutoEstabilizado(peso + 1.5);
        s->defineValorTara(1);
        return s;
    }
    static EntradaEtiquetaPesagem entrada() {
        EntradaEtiquetaPesagem e;
        e.numeroLote = QStringLiteral("L9");
        e.taraCaixa = 0.5;
        return e;
    }
    // The jobs the printer received within `ms` after the last one.
    QList<QByteArray> trabalhos(int ms = 400) {
        QTest::qWait(ms);
        return impressora.trabalhos();
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        banco = new BancoTeste;
        banco->prepararModulo();
        banco->semear(QStringLiteral("caixa.sql"));
        banco->semear(QStringLiteral("etiqueta_pesagem.sql"));
        impressora.silencioMs = 200;
        QVERIFY(impressora.iniciar());
    }
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }
    void init() {
        contexto.configuracoes = {{QStringLiteral("versao_controle_estoque"), 1},
                                  {QStringLiteral("porta_impressora"), portaSimulador()}};
        layoutcodigo::EsqueceLayouts();
        impressora.limpar();
        banco->admin(QStringLiteral(
            "delete from vorta_ven.item_pedido_lote where sequencial_item_pedido = 3001;"
            "update vorta_ven.item_pedido set expedido = 0 where sequencial_item_pedido = 3001;"
            "select vorta_ven.pkg_item_pedido_lote_atualiza_item_pedido(3001);"
            "update vorta_ven.layout_exp set data_utilizacao = null;"
            "update vorta_ven.parametros set utiliza_etiqueta_rast = 0"));
    }

    // A weighed box: its code (with the box number, the factory, the product's EAN, the weight
    // and the date) is booked first, then the label goes to the printer, the layout's use is
    // recorded and the traceability panel goes back to reading labels. Unchecked "Imprimir
    // Etiqueta": the box is booked all the same and nothing is printed.
    void pesagemReservaEImprime() {
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        {
            TelaDetalhe tela = s->tela();
            tela.rastreabilidade.painelRastreabilidade = true;
            s->defineTela(tela);
        }
        EtiquetaPesagem etiqueta(*s);
        const ResultadoEtiquetaPesagem r = etiqueta.ImprimeEtiquetaExpedicao(entrada(), 1234);
        QVERIFY2(roteiro.mensagens.isEmpty(), qPrintable(roteiro.textos().join(QLatin1Char('|'))));
        QVERIFY(r.etiqueta && r.reservada && r.enviada);
        QCOMPARE(valor(QStringLiteral("select string_agg(numero_caixa || ' ' || peso || ' ' || "
                                      "id_lote, ';') from vorta_ven.item_pedido_lote "
                                      "where sequencial_item_pedido = 3001"))
                     .toString(),
                 QStringLiteral("00001234 10.500 ") + codigo40(QStringLiteral("00001234"), 10.5));
        const QList<QByteArray> jobs = trabalhos();
        QCOMPARE(jobs.size(), 1);
        // The company does not print its factory code in box numbers: the label's number is the
        // box's, in eight digits.
        QCOMPARE(jobs.first(),
                 trabalho(QStringLiteral("00001234"), codigo40(QStringLiteral("00001234"), 10.5),
                          QStringLiteral("10,5  ")));
        QFile arquivo(
            QDir(ListaRomaneios::PastaTrabalho()).filePath(QStringLiteral("etiqueta.txt")));
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QVERIFY(arquivo.readAll().startsWith("CX 00001234"));
        QVERIFY(!valor(QStringLiteral("select data_utilizacao from vorta_ven.layout_exp "
                                      "where id_layout_exp = 61"))
                     .isNull());
        QVERIFY(s->escolhas().lerEtiquetaMarcado);
        QVERIFY(!s->ExpedicaoPesando());

        // The road refuses the same box again (a repeated reading): no label for a box it did
        // not book.
        impressora.limpar();
        const ResultadoEtiquetaPesagem repetida =
            etiqueta.ImprimeEtiquetaExpedicao(entrada(), 1234);
        QVERIFY(!repetida.reservada && !repetida.enviada);
        QCOMPARE(reservas(QStringLiteral("00001234")), 1);
        QVERIFY(trabalhos().isEmpty());
        roteiro.mensagens.clear();

        impressora.limpar();
        EscolhasOperador escolhas = s->escolhas();
        escolhas.imprimeEtiquetaMarcado = false;
        s->defineEscolhas(escolhas);
        s->definePesoLiquidoEstabilizado(9.75);
        const ResultadoEtiquetaPesagem semEtiqueta =
            etiqueta.ImprimeEtiquetaExpedicao(entrada(), 1235);
        QVERIFY(semEtiqueta.reservada && !semEtiqueta.enviada);
        QCOMPARE(reservas(QStringLiteral("00001235")), 1);
        QVERIFY(trabalhos().isEmpty());
    }

    // The number of a new box: the company's mask (eight digits without one), then its factory
    // code in three digits when the company prints it.
    void numeroCaixaNovo_data() {
        QTest::addColumn<qint64>("sequencial");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<bool>("imprimeEmpresa");
        QTest::addColumn<QVariant>("fabrica");
        QTest::addColumn<QString>("numero");  // empty: none (the factory code is missing)
        QTest::newRow("no mask, factory printed")
            << qint64(1234) << "" << true << QVariant(7) << "00001234007";
        QTest::newRow("no mask, factory not printed")
            << qint64(1234) << "" << false << QVariant(7) << "00001234";
        QTest::newRow("factory of two digits")
            << qint64(5) << "" << true << QVariant(12.0) << "00000005012";
        QTest::newRow("mask of nine zeros")
            << qint64(1234) << "000000000" << false << QVariant() << "000001234";
        QTest::newRow("optional digits and a literal")
            << qint64(1234) << "#####-0" << false << QVariant() << "123-4";
        QTest::newRow("number longer than the mask")
            << qint64(123456789) << "00000000" << false << QVariant() << "123456789";
        QTest::newRow("factory printed but missing")
            << qint64(1234) << "" << true << QVariant() << "";
    }
    void numeroCaixaNovo() {
        QFETCH(qint64, sequencial);
        QFETCH(QString, formato);
        QFETCH(bool, imprimeEmpresa);
        QFETCH(QVariant, fabrica);
        QFETCH(QString, numero);
        QCOMPARE(layoutcodigo::FormataNumeroCaixa(sequencial, {formato, imprimeEmpresa}, fabrica)
                     .value_or(QString()),
                 numero);
    }
    // The rule is the company's (PARAMETRO_NUMERO_ETIQUETA), and the weighed label takes it.
    void numeroCaixaNovoDaEmpresa() {
        banco->admin(
            QStringLiteral("insert into vorta_pcp.parametro_numero_etiqueta"
                           " (codigo_empresa, imprime_empresa, formato_numero_caixa)"
                           " values (1, 1, '0000000000')"));
        const auto restaura = qScopeGuard([this] {
            banco->admin(QStringLiteral(
                "delete from vorta_pcp.parametro_numero_etiqueta where codigo_empresa = 1"));
        });
        QCOMPARE(layoutcodigo::NumeroCaixaNovo(1, 7, 77).value_or(QString()),
                 QStringLiteral("0000000077007"));
        const QString novo = layoutcodigo::NumeroCaixaNovo(1, 7).value_or(QString());
        QCOMPARE(novo.size(), 13);
        QVERIFY(novo.endsWith(QStringLiteral("007")));
    }

    // Inside an owner of the transaction (a weighing confirmation) the weighed box's label goes
    // to the printer once the owner commits; an owner that does not conclude books nothing and
    // prints nothing.
    void etiquetaDepoisDoDono_data() {
        QTest::addColumn<bool>("conclui");
        QTest::newRow("commits: printed after it") << true;
        QTest::newRow("rolled back: no label") << false;
    }
    void etiquetaDepoisDoDono() {
        QFETCH(bool, conclui);
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        EtiquetaPesagem etiqueta(*s);
        {
            DonoTransacao dono(*s, DonoTransacao::Tipo::ConfirmacaoPesagem);
            const ResultadoEtiquetaPesagem r = etiqueta.ImprimeEtiquetaExpedicao(entrada(), 1301);
            QVERIFY2(r.reservada, qPrintable(roteiro.textos().join(QLatin1Char('|'))));
            QVERIFY(!r.enviada);
            QVERIFY(trabalhos(250).isEmpty());
            if (conclui) QVERIFY(dono.conclui());
        }
        QCOMPARE(reservas(QStringLiteral("00001301")), conclui ? 1 : 0);
        QCOMPARE(trabalhos().size(), conclui ? 1 : 0);
        QVERIFY2(roteiro.mensagens.isEmpty(), qPrintable(roteiro.textos().join(QLatin1Char('|'))));
    }

    // The printer is not there when the box is booked: the box stays booked, the operator is
    // told the label is missing, and "&Última Etiqueta" prints that box's label afterwards.
    void impressoraForaDepoisDaReserva() {
        InteracaoRoteirizada roteiro;
        contexto.configuracoes[QStringLiteral("porta_impressora")] = QStringLiteral("127.0.0.1:1");
        auto s = abrir();
        EtiquetaPesagem etiqueta(*s);
        const ResultadoEtiquetaPesagem r = etiqueta.ImprimeEtiquetaExpedicao(entrada(), 1240);
        QVERIFY(r.reservada && !r.enviada);
        QCOMPARE(reservas(QStringLiteral("00001240")), 1);
        QCOMPARE(roteiro.mensagens.size(), 1);
        QVERIFY2(roteiro.mensagens.first().texto.startsWith(QStringLiteral(
                     "Problemas ao abrir conexão com a porta 127.0.0.1:1 da impressora !")),
                 qPrintable(roteiro.mensagens.first().texto));
        QVERIFY(roteiro.mensagens.first().texto.endsWith(
            QStringLiteral("\rA caixa foi expedida sem etiqueta: reimprima com \"Última "
                           "Etiqueta\".")));
        QCOMPARE(roteiro.mensagens.first().tamanhoFonte, 18);

        contexto.configuracoes[QStringLiteral("porta_impressora")] = portaSimulador();
        roteiro.mensagens.clear();
        s->B_UltimaEtiquetaClick(QStringLiteral("L9"));
        QVERIFY2(roteiro.mensagens.isEmpty(), qPrintable(roteiro.textos().join(QLatin1Char('|'))));
        const QList<QByteArray> jobs = trabalhos();
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.first(),
                 trabalho(QStringLiteral("00001240007"), codigo40(QStringLiteral("00001240"), 10.5),
                          QStringLiteral("10,5  ")));
        QCOMPARE(reservas(QStringLiteral("00001240")), 1);
    }

    // What stops a weighed box before it is booked: each says why (or, with "Confirma" disabled,
    // nothing), and neither a booking nor a label comes out.
    void recusas_data() {
        QTest::addColumn<QString>("produto");
        QTest::addColumn<int>("linha");
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<bool>("imprimir");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("fonte");
        QTest::newRow("layout inativo")
            << "204" << 2 << true << true
            << "O Layout (62) parametrizado no Material, encontra-se \"Inativo\", alterar o "
               "Layout no cadastro de Materiais!"
            << 20;
        QTest::newRow("linha sem fábrica")
            << "201" << 3 << true << true
            << "\r\nÉ necessário parametrizar o Código de Fábrica no Cadastro de Linha de "
               "Produção (Linha: Balança sem fábrica)! "
            << 20;
        QTest::newRow("código sem layout")
            << "203" << 2 << true << true
            << "É necessário parametrizar o Código de Barras no Parâmetros de Código de Barra "
               "!\rChave: 39\rCampo: "
            << 19;
        QTest::newRow("layout inativo, sem imprimir etiqueta")
            << "204" << 2 << true << false
            << "O Layout (62) parametrizado no Material, encontra-se \"Inativo\", alterar o "
               "Layout no cadastro de Materiais!"
            << 20;
        QTest::newRow("confirma desabilitado") << "201" << 2 << false << true << QString() << 0;
    }
    void recusas() {
        QFETCH(QString, produto);
        QFETCH(int, linha);
        QFETCH(bool, confirma);
        QFETCH(bool, imprimir);
        QFETCH(QString, mensagem);
        QFETCH(int, fonte);
        InteracaoRoteirizada roteiro;
        auto s = abrir(produto);
        {
            TelaDetalhe tela = s->tela();
            tela.rastreabilidade.linhaProducao = linha;
            tela.janela.B_Confirma = confirma;
            s->defineTela(tela);
        }
        EscolhasOperador escolhas = s->escolhas();
        escolhas.imprimeEtiquetaMarcado = imprimir;
        s->defineEscolhas(escolhas);
        const int antes =
            valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote")).toInt();
        EtiquetaPesagem etiqueta(*s);
        const ResultadoEtiquetaPesagem r = etiqueta.ImprimeEtiquetaExpedicao(entrada(), 1250);
        QVERIFY(!r.reservada && !r.enviada);
        if (mensagem.isEmpty()) {
            QVERIFY(roteiro.mensagens.isEmpty());
        } else {
            QCOMPARE(roteiro.mensagens.size(), 1);
            QCOMPARE(roteiro.mensagens.first().texto, mensagem);
            QCOMPARE(roteiro.mensagens.first().tamanhoFonte, fonte);
        }
        QCOMPARE(valor(QStringLiteral("select count(*) from vorta_ven.item_pedido_lote")).toInt(),
                 antes);
        QVERIFY(trabalhos().isEmpty());
    }

    // A box a confirmation just created at the scale: its own number is booked and printed,
    // not a new code, and the carcass field is emptied. With the list asking for it, the label
    // carries the carcass's slaughter day as its production date.
    void caixaCriadaNaConfirmacao() {
        banco->admin(
            QStringLiteral("update vorta_ven.parametros set imprimir_data_abate_etiqueta = 1"));
        const auto restaura = qScopeGuard([this] {
            banco->admin(
                QStringLiteral("update vorta_ven.parametros set imprimir_data_abate_etiqueta = 0"));
        });
        inserirCaixa(*banco, NovaCaixa{QStringLiteral("100000009007"), 201, 8}
                                 .com(QStringLiteral("codigo_almoxarifado"), QStringLiteral("10"))
                                 .com(QStringLiteral("quantidade"), QStringLiteral("1")));
        InteracaoRoteirizada roteiro;
        auto s = abrir(QStringLiteral("201"), 8);
        EtiquetaPesagem etiqueta(*s);
        int carcacaLimpa = 0;
        etiqueta.LimpaCampoCarcaca = [&] { ++carcacaLimpa; };
        EntradaEtiquetaPesagem e = entrada();
        e.caixaCriada = QStringLiteral("100000009007");
        e.dataAbate = QDate(2026, 11, 28);
        const ResultadoEtiquetaPesagem r = etiqueta.ImprimeEtiquetaExpedicao(e);
        QVERIFY2(r.reservada && r.enviada, qPrintable(roteiro.textos().join(QLatin1Char('|'))));
        QCOMPARE(reservas(QStringLiteral("100000009007")), 1);
        QCOMPARE(carcacaLimpa, 1);
        const QList<QByteArray> jobs = trabalhos();
        QCOMPARE(jobs.size(), 1);
        QVERIFY2(jobs.first().startsWith("CX 100000009007"), jobs.first().constData());
        QVERIFY2(jobs.first().endsWith("326112800\r\n"), jobs.first().constData());
    }

    // A box read at the scale in traceability mode: the box's own values make the label, it is
    // booked and printed. A box that is not in stock is refused; outside scale mode the carcass
    // field is only emptied.
    void caixaLida() {
        banco->admin(QStringLiteral("update vorta_ven.parametros set utiliza_etiqueta_rast = 1"));
        inserirCaixa(
            *banco, NovaCaixa{QStringLiteral("100000009107"), 201, 6.25}
                        .com(QStringLiteral("codigo_almoxarifado"), QStringLiteral("10"))
                        .com(QStringLiteral("quantidade"), QStringLiteral("1"))
                        .com(QStringLiteral("tara_total"), QStringLiteral("1.25"))
                        .com(QStringLiteral("data_producao"), QStringLiteral("date '2026-11-20'")));
        InteracaoRoteirizada roteiro;
        auto s = abrir();
        EtiquetaPesagem etiqueta(*s);
        int carcacaLimpa = 0, carcacaFocada = 0;
        etiqueta.LimpaCampoCarcaca = [&] { ++carcacaLimpa; };
        etiqueta.FocaCampoCarcaca = [&] { ++carcacaFocada; };

        s->CodBarra = QStringLiteral("100000009107");
        ResultadoEtiquetaPesagem r = etiqueta.ImprimeEtiquetaCaixaLida(entrada());
        QVERIFY2(r.reservada && r.enviada, qPrintable(roteiro.textos().join(QLatin1Char('|'))));
        QCOMPARE(valor(QStringLiteral("select peso from vorta_ven.item_pedido_lote "
                                      "where numero_caixa = '100000009107'"))
                     .toDouble(),
                 6.25);
        QList<QByteArray> jobs = trabalhos();
        QCOMPARE(jobs.size(), 1);
        QVERIFY2(jobs.first().startsWith("CX 100000009107"), jobs.first().constData());
        QVERIFY2(jobs.first().contains("6,2"), jobs.first().constData());

        impressora.limpar();
        s->CodBarra = QStringLiteral("100000009207");
        r = etiqueta.ImprimeEtiquetaCaixaLida(entrada());
        QVERIFY(!r.reservada);
        QCOMPARE(roteiro.mensagens.size(), 1);
        QCOMPARE(roteiro.mensagens.first().texto,
                 QStringLiteral("Carcaça expedida, ou não foi passada pela Pesagem de Quarteio !"));
        QCOMPARE(roteiro.mensagens.first().tamanhoFonte, 18);
        QCOMPARE(carcacaFocada, 1);

        roteiro.mensagens.clear();
        EscolhasOperador escolhas = s->escolhas();
        escolhas.modoBalanca = false;
        s->defineEscolhas(escolhas);
        r = etiqueta.ImprimeEtiquetaCaixaLida(entrada());
        QVERIFY(!r.reservada);
        QCOMPARE(carcacaLimpa, 1);
        QVERIFY(roteiro.mensagens.isEmpty());
        QVERIFY(trabalhos().isEmpty());
    }
};

QTEST_MAIN(TstEtiquetaPesagem)
#include "tst_etiqueta_pesagem.moc"
