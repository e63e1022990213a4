// Customer labels against a real database (fixtures/etiqueta_cliente.sql) and a simulated
// network label printer: the layout chosen for a client, product and company, what reaches the
// printer for a template layout and a field layout, and the refusals.

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

#include "SimuladorImpressora.h"
#include "db/DbError.h"
#include "labels/EtiquetaCliente.h"
#include "labels/janelas/DialogoEtiquetaCliente.h"
#include "modulo/Modulo.h"
#include "support/Auxiliares.h"
#include "support/BancoTeste.h"
#include "support/InteracaoRoteirizada.h"

using namespace expedicao;

namespace {

const QString kInativo = QStringLiteral(
    "O Layout de etiqueta (%1) parametrizado nos Parâmetros de Venda, está "
    "\"Inativo\"!");

EtiquetaCliente::Dados dados(const QString& cliente, const QString& produto = {}) {
    EtiquetaCliente::Dados d;
    d.codigoCliente = cliente;
    d.quantidadeEtiqueta = QStringLiteral("1");
    d.sequencialPedido = 10;
    d.dataProducao = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    d.codigoProduto = produto;
    d.numeroCaixa = QStringLiteral("0000123");
    return d;
}

}  // namespace

class TstEtiquetaCliente : public QObject {
    Q_OBJECT
    BancoTeste* banco = nullptr;
    sim::SimuladorImpressora impressora;

    EtiquetaCliente::Estacao estacao(const QVariant& layoutCliente) {
        EtiquetaCliente::Estacao e;
        e.porta = QStringLiteral("127.0.0.1:%1").arg(impressora.porta());
        e.empresa = 1;
        e.layoutCliente = layoutCliente;
        return e;
    }
    // Prints and returns the one job the printer received (empty when none came).
    QByteArray imprime(const EtiquetaCliente::Dados& d, const EtiquetaCliente::Estacao& e) {
        impressora.limpar();
        EtiquetaCliente::Imprime(d, e);
        if (!QTest::qWaitFor([this] { return !impressora.trabalhos().isEmpty(); }, 5000)) return {};
        return impressora.trabalhos().size() == 1 ? impressora.trabalhos().first() : QByteArray();
    }
    template <typename F>
    static QString erroDe(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            return db::textoDoErro(e);
        }
        return {};
    }

private slots:
    void initTestCase() {
        banco = new BancoTeste;
        banco->prepararModulo();
        banco->semear(QStringLiteral("etiqueta_cliente.sql"));
        impressora.silencioMs = 300;
        QVERIFY(impressora.iniciar());
    }
    void cleanupTestCase() {
        Modulo::instancia().LibExit();
        delete banco;
    }

    // The client's layout, else the company's; a bone-in product takes the company's bone-in
    // layout over both while the company uses one; the on-demand dialog's layout ignores it.
    void layoutEscolhido_data() {
        QTest::addColumn<QVariant>("layoutCliente");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<bool>("carneOsso");
        QTest::addColumn<qint64>("layout");
        const QVariant nenhum;
        QTest::newRow("do cliente") << QVariant(22) << "5001" << true << qint64(22);
        QTest::newRow("da empresa") << nenhum << "5001" << true << qint64(21);
        QTest::newRow("sem produto") << nenhum << "" << true << qint64(21);
        QTest::newRow("carne com osso sobre o cliente")
            << QVariant(22) << "5002" << true << qint64(23);
        QTest::newRow("carne com osso desligada") << QVariant(22) << "5002" << false << qint64(22);
    }
    void layoutEscolhido() {
        QFETCH(QVariant, layoutCliente);
        QFETCH(QString, produto);
        QFETCH(bool, carneOsso);
        QFETCH(qint64, layout);
        banco->admin(
            QStringLiteral("update vorta_ven.parametros set utiliza_layout_carne_osso_exp = ") +
            (carneOsso ? QStringLiteral("1") : QStringLiteral("0")));
        const auto restaura = qScopeGuard([this] {
            banco->admin(QStringLiteral(
                "update vorta_ven.parametros set utiliza_layout_carne_osso_exp = 1"));
        });
        QCOMPARE(EtiquetaCliente::Layout(produto, layoutCliente, 1), layout);
        QCOMPARE(EtiquetaCliente::LayoutSemClassificacao(layoutCliente, 1),
                 layoutCliente.isNull() ? qint64(21) : layoutCliente.toLongLong());
    }

    // A template layout: the label filled with the binds its query names (the product code null
    // when there is none) reaches the printer as one job, followed by a line break.
    void modeloNaImpressora() {
        QCOMPARE(imprime(dados(QStringLiteral("2")), estacao(QVariant())),
                 QByteArray("^XA^FO20,20^FD2 0000123 x1 -^FS^XZ\r\n"));
        QCOMPARE(imprime(dados(QStringLiteral("2"), QStringLiteral("5001")), estacao(QVariant())),
                 QByteArray("^XA^FO20,20^FD2 0000123 x1 5001^FS^XZ\r\n"));
        QCOMPARE(imprime(dados(QStringLiteral("2"), QStringLiteral("5002")), estacao(QVariant())),
                 QByteArray("^XA^FO20,20^FDOSSO 0000123^FS^XZ\r\n"));
    }

    // A field layout: its lines, each followed by a line break, as one job; NOME_FANTASIA is the
    // client's trade name, not its legal name. A line that shows
    // exactly the box's stored production date shows the station's date instead while the date
    // field is enabled; a line holding the date with other text is left as it is.
    void camposNaImpressora() {
        EtiquetaCliente::Dados d = dados(QStringLiteral("1"), QStringLiteral("5001"));
        d.idLoteEntrada = 900;
        EtiquetaCliente::Estacao e = estacao(22);
        QCOMPARE(imprime(d, e), QByteArray("MERCADO\r\n01/12/2026\r\n000009000001/12/2026\r\n"));

        e.dataProducaoHabilitada = true;
        e.dataProducaoInformada = [](const QDateTime&) {
            return QDateTime(QDate(2026, 12, 15), QTime(0, 0));
        };
        QCOMPARE(imprime(d, e), QByteArray("MERCADO\r\n15/12/2026\r\n000009000001/12/2026\r\n"));
    }

    // Printer commands in the client's data: a ZPL field of a field layout writes them as data.
    void camposProtegidos() {
        banco->admin(QStringLiteral(
            "insert into vorta_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, "
            "ordem, tipo, formato, tamanho, conteudo) values (2210, 221, 0, 'C', null, null, "
            "'^FD'), (2212, 221, 2, 'C', null, null, '^FS')"));
        banco->admin(QStringLiteral(
            "update vorta_fin.cliente set nome_fantazia = 'MERC^FS~JA' where codigo_cliente = 1"));
        const auto restaura = qScopeGuard([this] {
            banco->admin(
                QStringLiteral("delete from vorta_ven.layout_exp_campo "
                               "where id_layout_exp_campo in (2210, 2212)"));
            banco->admin(
                QStringLiteral("update vorta_fin.cliente set nome_fantazia = 'MERCADO' "
                               "where codigo_cliente = 1"));
        });
        EtiquetaCliente::Dados d = dados(QStringLiteral("1"), QStringLiteral("5001"));
        d.idLoteEntrada = 900;
        QCOMPARE(imprime(d, estacao(22)),
                 QByteArray("^FH_^FDMERC_5EFS_7EJA          ^FS\r\n01/12/2026\r\n"
                            "000009000001/12/2026\r\n"));
    }

    // Refusals: nothing reaches the printer.
    void recusas() {
        impressora.limpar();
        QCOMPARE(erroDe([&] { EtiquetaCliente::Imprime(dados(QStringLiteral("1")), estacao(24)); }),
                 kInativo.arg(24));
        banco->admin(
            QStringLiteral("update vorta_ven.parametros set layout_etq_cliente_expedicao = null"));
        const QString semLayout = erroDe(
            [&] { EtiquetaCliente::Imprime(dados(QStringLiteral("2")), estacao(QVariant())); });
        banco->admin(
            QStringLiteral("update vorta_ven.parametros set layout_etq_cliente_expedicao = 21"));
        QCOMPARE(semLayout, kInativo.arg(0));

        // A printer that is not there: the port's own message, naming it.
        EtiquetaCliente::Estacao e = estacao(QVariant());
        e.porta = QStringLiteral("127.0.0.1:1");
        QVERIFY2(
            erroDe([&] { EtiquetaCliente::Imprime(dados(QStringLiteral("2")), e); })
                .startsWith(QStringLiteral("Problemas ao abrir conexão com a porta 127.0.0.1:1 da "
                                           "impressora !")),
            "the port's message");
        QTest::qWait(100);
        QVERIFY(impressora.trabalhos().isEmpty());
    }

    // "Impressão Etiquetas Cliente": the company's layout asks for a box, so the box field shows;
    // an empty number and a box of another order are refused with the suffix (the unknown number
    // cleared) and nothing printed; a box of the order prints with the quantity asked, and the
    // dialog closes.
    void dialogo() {
        ImpressaoEtiquetaCliente::Pedido pedido{QStringLiteral("2"),
                                                QStringLiteral("Casa de Carnes"), 10,
                                                QStringLiteral("5000"), QVariant()};
        const ImpressaoEtiquetaCliente impressao(pedido, estacao(QVariant()));
        InteracaoRoteirizada roteiro;
        impressora.limpar();
        TF_ExpedicaoNovoImprimeEtiquetaCliente d(impressao, pedido);
        d.codigoProduto = QStringLiteral("5001");
        d.show();
        QVERIFY(d.edtNumeroEtiqueta->isVisible());
        QCOMPARE(d.txtRazaoSocial->text(), QStringLiteral("CASA"));
        QCOMPARE(d.snQuantidadeEtiqueta->minimum(), 1);
        QCOMPARE(d.snQuantidadeEtiqueta->maximum(), 999);

        const QString sufixo = QStringLiteral("\rErro na impressão da Etiqueta Cliente.");
        d.B_OK->trigger();
        QCOMPARE(roteiro.textos(),
                 QStringList{QStringLiteral("Informe o NÚMERO DA ETIQUETA") + sufixo});
        d.edtNumeroEtiqueta->setText(QStringLiteral("9999"));
        d.B_OK->trigger();
        QCOMPARE(
            roteiro.textos().last(),
            QStringLiteral("Etiqueta não localizada! Não Foi expedida neste pedido. Verifique!") +
                sufixo);
        QVERIFY(d.edtNumeroEtiqueta->text().isEmpty());
        QVERIFY(d.isVisible());
        QTest::qWait(100);
        QVERIFY(impressora.trabalhos().isEmpty());

        d.edtNumeroEtiqueta->setText(QStringLiteral("0000123"));
        d.snQuantidadeEtiqueta->setValue(3);
        d.B_OK->trigger();
        QCOMPARE(roteiro.mensagens.size(), 2);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QTRY_COMPARE(impressora.trabalhos().size(), 1);
        QCOMPARE(impressora.trabalhos().first(),
                 QByteArray("^XA^FO20,20^FD2 0000123 x3 5001^FS^XZ\r\n"));

        // "&Carregar GRF" lists the product's shipping layout, the client's (none: 0) and the
        // company's under IN-list key 99, for the GRF packages' dialog.
        impressao.ListaLayoutsGRF(QStringLiteral("5001"));
        QCOMPARE(valor(QStringLiteral("select string_agg(numero::text, ',' order by numero) from "
                                      "vorta.clausula_in where chave = 99"))
                     .toString(),
                 QStringLiteral("0,21,23"));
    }
};

QTEST_MAIN(TstEtiquetaCliente)
#include "tst_etiqueta_cliente.moc"
